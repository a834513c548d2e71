#pragma once
// A small hospital around one day, 12/13/2026, for the date dialog's reports; every figure of the
// reports' tests is counted by hand from the list below.
//
// Rooms (station, accommodation, beds): 101 NS1 WARD 2; 102 NS1 PRIVATE 1; 103 NS1 WARD 2; 104 NS1
// PRIVATE 1, defective; 105 NS1 PRIVATE 1, inactive (no beds counted); 201 NS2 WARD 2; 202 NS2
// INTENSIVE CARE UNIT 1 (a special-care unit). Beds: NS1 6, NS2 3, the hospital 9.
//
// Admissions (d = 12/13/2026):
//   E  d-10 09:00  202  MEDICINE  adult, died d 15:00 (date of death d 14:30): a death after 48 hours
//   C  d-5  08:00  102  MEDICINE  adult, discharged alive d 10:00
//   K  d-4  09:00  103  SURGERY   adult, discharged alive d 00:00:00, transferred to another hospital
//   A  d-3  10:00  101  MEDICINE  adult, confined; elective; class P; owes 4,000.00 after a deposit
//   B  d-2  09:00  101  SURGERY   adult, confined; moved to 201 (NS2) at d 14:00; credit line 2,000.00
//                                 against a balance of 3,000.00
//   D  d-1  20:00  201  MEDICINE  adult, died d 06:00: a death within 48 hours
//   F  d    08:00  201  NEWBORN   a well baby, new, confined
//   G  d    09:00  103  MEDICINE  revoked
//   H  d    11:00  102  SURGERY   a child (10), class H, discharged alive d 17:00 (a same-day stay),
//                                 against the doctor's advice
//   I  d    13:00  103  MEDICINE  a child (12), new, class H, from the emergency room, a company
//                                 patient with PhilHealth, emergency; moved to 102 (same station) at
//                                 d 20:00
//   J  d+1  00:00  103  MEDICINE  the next day
// Doctors: DR001 attends A, B, C, F, H, I; DR002 attends D, E, K, J.
// Reservations: 202 pending d-1 to d+1; 102 accommodated on d; one cancelled on d; one that ended d-1.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/procedures/Patient_Data_Revocations.h"

#include <QMap>

namespace datereports {

using namespace testsupport;

inline const QDate kDay(2026, 12, 13);

inline QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

struct Fixture {
    QMap<QString, QString> id; // admissions by fixture letter
};

inline Fixture seedDay(const QSqlDatabase& d)
{
    Fixture f;
    const QDate day = kDay;
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    seed::doctor(d, QStringLiteral("DR002"), {.lastName = "BAUTISTA", .firstName = "LINA"});
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(d, QStringLiteral("SURG"), QStringLiteral("SURGERY"));
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::company(d, QStringLiteral("ACME"), QStringLiteral("ACME CORPORATION"));
    seed::patientClass(d, QStringLiteral("H"), QStringLiteral("HOUSE CASE"));
    seed::patientClass(d, QStringLiteral("P"), QStringLiteral("PRIVATE CASE"));
    seed::patientClass(d, QStringLiteral("S"), QStringLiteral("SERVICE CASE"));
    for (const auto& [code, text] : {std::pair{"EL", "ELECTIVE"}, std::pair{"EM", "EMERGENCY"}})
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
                 {QLatin1String(code), QLatin1String(text)});
    for (const auto& [code, text] : {std::pair{"1", "Recovered"}, std::pair{"4", "Died"}})
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES (?, ?)"),
                 {QLatin1String(code), QLatin1String(text)});
    for (const auto& [code, text] : {std::pair{"1", "Discharged"}, std::pair{"2", "Transfered"}})
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES (?, ?)"),
                 {QLatin1String(code), QLatin1String(text)});

    const seed::Room ns1{.rate = 900, .stationName = "NURSE STATION 1", .accommodationName = "WARD"};
    const seed::Room ns2{.rate = 900, .stationName = "NURSE STATION 2", .accommodationName = "WARD"};
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2, ns1);
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.rate = 1000, .accommodationName = "PRIVATE"});
    seed::room(d, QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2, ns1);
    seed::room(d, QStringLiteral("104"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1, {.rate = 1000});
    seed::room(d, QStringLiteral("105"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1, {.rate = 1000});
    seed::room(d, QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2, ns2);
    seed::room(d, QStringLiteral("202"), QStringLiteral("NS2"), QStringLiteral("ICU"), 1,
               {.rate = 5000, .accommodationName = "INTENSIVE CARE UNIT"});
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'D', HKStatus = 'D' WHERE RoomID = '104'"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '105'"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET HKStatus = 'C' WHERE RoomID = '103'"));
    // The special-care mark of the accommodation file, where this database has it.
    if (db::columnExists(d, QStringLiteral("Build_File.tbCoAccomodation"), QStringLiteral("IsSpecialCare")))
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoAccomodation SET IsSpecialCare = 1 WHERE AccomodationID = 'ICU'"));

    const auto admit = [&](const char* letter, const seed::Patient& p, const char* room, seed::Admission a) {
        a.admitClerk = QStringLiteral("1001");
        f.id.insert(QLatin1String(letter), seed::admit(d, seed::patient(d, p), QLatin1String(room), a));
        return f.id.value(QLatin1String(letter));
    };
    const auto dischargeRecord = [&](const char* letter, const QString& result, const QString& disposition,
                                     const QString& how, const QDateTime& when, const QDateTime& dateOfDeath,
                                     const QString& remarks) {
        const QString idNum = f.id.value(QLatin1String(letter));
        seed::discharge(d, idNum, when, {.clerk = "1001", .disposition = disposition, .result = result});
        const QVariant hospNum =
            db::scalar(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, ResultID, "
                                "DispositionID, HowDischargeID, Remarks, userid, Dateofdeath) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, '1001', ?)"),
                 {hospNum, idNum, db::toDb(when), result, disposition, how, db::textOrNull(remarks),
                  db::toDb(dateOfDeath)});
    };
    const auto move = [&](const char* letter, const char* from, const char* to, const QDateTime& when, double rate) {
        const QString idNum = f.id.value(QLatin1String(letter));
        seed::roomTransfer(d, idNum,
                           {.oldRoom = QLatin1String(from), .newRoom = QLatin1String(to), .transferDate = when,
                            .oldRoomRate = rate});
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                 {QLatin1String(to), idNum});
    };

    // In the order things happened, so that every bed is free when it is taken.
    admit("E", {.lastName = "ESTRADA", .firstName = "EMILIO", .birthDate = {1950, 2, 1}}, "202",
          {.admDate = at(day.addDays(-10), 9), .doctor = "DR002", .service = "MED"});
    admit("C", {.lastName = "CORPUZ", .firstName = "CARMEN", .birthDate = {1970, 6, 1}, .sex = "F"}, "102",
          {.admDate = at(day.addDays(-5), 8), .doctor = "DR001", .service = "MED"});
    admit("K", {.lastName = "KATIGBAK", .firstName = "KARLO", .birthDate = {1965, 7, 1}}, "103",
          {.admDate = at(day.addDays(-4), 9), .doctor = "DR002", .service = "SURG"});
    admit("A", {.lastName = "ABAD", .firstName = "ANTONIO", .birthDate = {1960, 3, 1}}, "101",
          {.admDate = at(day.addDays(-3), 10), .doctor = "DR001", .service = "MED"});
    admit("B", {.lastName = "BAUTISTA", .firstName = "BENITO", .birthDate = {1975, 4, 1}}, "101",
          {.admDate = at(day.addDays(-2), 9), .doctor = "DR001", .service = "SURG", .creditLine = 2000});
    admit("D", {.lastName = "DIMAGIBA", .firstName = "DANILO", .birthDate = {1940, 5, 1}}, "201",
          {.admDate = at(day.addDays(-1), 20), .doctor = "DR002", .service = "MED"});
    dischargeRecord("K", QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), at(day, 0), {},
                    QStringLiteral("FOR DIALYSIS"));
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET HospID = 'PGH', ReferredTo = 'PHILIPPINE GENERAL "
                               "HOSPITAL' WHERE IDNum = ?"),
             {f.id.value(QStringLiteral("K"))});
    dischargeRecord("D", QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), at(day, 6), {}, QString());
    admit("F", {.lastName = "BAUTISTA", .firstName = "BABY BOY", .birthDate = day}, "201",
          {.admDate = at(day, 8), .doctor = "DR001", .service = "13", .admType = "N"});
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 1 WHERE IDNum = ?"),
             {f.id.value(QStringLiteral("F"))});
    admit("G", {.lastName = "GATCHALIAN", .firstName = "GINA"}, "103",
          {.admDate = at(day, 9), .doctor = "DR001", .service = "MED"});
    Patient_Data::sp_Adm_RevokeAdmission(d, f.id.value(QStringLiteral("G")), QStringLiteral("1001"), QString());
    dischargeRecord("C", QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"), at(day, 10), {}, QString());
    admit("H", {.lastName = "HERNANDEZ", .firstName = "HECTOR", .birthDate = {2016, 1, 10}}, "102",
          {.admDate = at(day, 11), .doctor = "DR001", .service = "SURG"});
    admit("I", {.lastName = "ILAGAN", .firstName = "IRMA", .birthDate = {2014, 2, 2}, .sex = "F"}, "103",
          {.admDate = at(day, 13), .doctor = "DR001", .service = "MED", .admType = "N"});
    move("B", "101", "201", at(day, 14), 900);
    dischargeRecord("E", QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), at(day, 15), at(day, 14, 30),
                    QStringLiteral("CARDIAC ARREST"));
    dischargeRecord("H", QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6"), at(day, 17), {}, QString());
    move("I", "103", "102", at(day, 20), 900);
    admit("J", {.lastName = "JACINTO", .firstName = "JOSE"}, "103",
          {.admDate = at(day.addDays(1), 0), .doctor = "DR002", .service = "MED"});

    // I: from the emergency room, a company patient with PhilHealth, an emergency; the rates.
    const QString i = f.id.value(QStringLiteral("I"));
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum) "
                               "SELECT 'ER-0001', HospNum, IDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"),
             {i});
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'ACME', "
                               "Used_PHICMemberNumber = '19-000965737-1', RoomRate = 1200 WHERE IDNum = ?"),
             {i});
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomRate = 1500 WHERE IDNum = ?"),
             {f.id.value(QStringLiteral("B"))});
    const auto classAndType = [&](const char* letter, const char* cls, const QString& type) {
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PatientClass = ?, AdmissionTypeID = ? WHERE IDNum = ?"),
                 {QLatin1String(cls), type.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(type),
                  f.id.value(QLatin1String(letter))});
    };
    classAndType("A", "P", QStringLiteral("EL"));
    classAndType("B", "S", QString());
    classAndType("H", "H", QString());
    classAndType("I", "H", QStringLiteral("EM"));

    // Accounts of the confined: A owes 4,000.00 after a deposit of 1,000.00; B owes 3,000.00 with no
    // deposit; I has paid its charges and owes its doctor 500.00; F has no account lines.
    seed::billingLine(d, f.id.value(QStringLiteral("A")), QStringLiteral("D"), QStringLiteral("5000.00"), {.revenueId = "RM"});
    seed::billingLine(d, f.id.value(QStringLiteral("A")), QStringLiteral("C"), QStringLiteral("-1000.00"), {.revenueId = "DE"});
    seed::billingLine(d, f.id.value(QStringLiteral("B")), QStringLiteral("D"), QStringLiteral("3000.00"), {.revenueId = "RM"});
    seed::billingLine(d, i, QStringLiteral("D"), QStringLiteral("2000.00"), {.revenueId = "RM"});
    seed::billingLine(d, i, QStringLiteral("P"), QStringLiteral("500.00"), {.revenueId = "MD"});
    seed::billingLine(d, i, QStringLiteral("C"), QStringLiteral("-2000.00"), {.revenueId = "PY"});

    // Reservations.
    const QString reservation =
        QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, RoomID, "
                       "Accomodation, DateReserved, EndDateReserved, ReservationStatus, Clerk) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1001')");
    db::exec(d, reservation,
             {QStringLiteral("1"), QStringLiteral("TORRES"), QStringLiteral("MIGUEL"), QStringLiteral("202"),
              QStringLiteral("ICU"), db::toDb(at(day.addDays(-1), 9)), db::toDb(at(day.addDays(1), 12)),
              QStringLiteral("")});
    db::exec(d, reservation,
             {QStringLiteral("2"), QStringLiteral("HERNANDEZ"), QStringLiteral("HECTOR"), QStringLiteral("102"),
              QStringLiteral("PRV"), db::toDb(at(day, 8)), db::toDb(QDateTime()), QStringLiteral("Accomodated")});
    db::exec(d, reservation,
             {QStringLiteral("3"), QStringLiteral("SANTOS"), QStringLiteral("ROSA"), QStringLiteral("101"),
              QStringLiteral("WRD"), db::toDb(at(day, 10)), db::toDb(QDateTime()), QStringLiteral("Cancelled")});
    db::exec(d, reservation,
             {QStringLiteral("4"), QStringLiteral("LOPEZ"), QStringLiteral("LITO"), QStringLiteral("103"),
              QStringLiteral("WRD"), db::toDb(at(day.addDays(-3), 9)), db::toDb(at(day.addDays(-1), 9)),
              QStringLiteral("")});
    return f;
}

} // namespace datereports
