#pragma once
// A small hospital over one month, February 2028 (a leap year: 29 days), for the month dialog's
// reports; every figure of their tests is counted by hand from the list below.
//
// Rooms (station, accommodation, beds): 101 NS1 WARD 2; 102 NS1 PRIVATE 1; 201 NS2 WARD 2; 901 NS2
// WARD 3, inactive (its beds not counted). Beds: WARD 4, PRIVATE 1, the hospital 5.
//
// Admissions (N new, O old; source ER, OPD or walk-in; class H/P/S; plan):
//   H  01/20 10:00 201 MEDICINE O walk-in, class H, HMO MAXICARE; moved to 102 on 02/14 12:00;
//      confined the whole month (29 patient-days: 13 in WARD, 16 in PRIVATE)
//   Z  01/25 09:00 101 MEDICINE O walk-in, no class; discharged 02/01 00:00:00 (LOS 7, no day in
//      February)
//   A  01/30 10:00 101 MEDICINE O walk-in, class H, HMO MAXICARE; discharged 02/03 09:00 (LOS 4, 2 days)
//   B  02/05 08:00 102 SURGERY  N walk-in, class P, company ACME, PhilHealth EP with its number,
//      claimant; discharged 02/10 14:00 (LOS 5, 5 days); DR001 attending, DR002 admitting, DR003 surgeon
//   R  02/08 10:00 101 revoked
//   C  02/10 20:00 201 MEDICINE O walk-in, no class; died 02/11 06:00, within 48 hours (LOS 1, 1 day)
//   G  02/12 10:00 102 MEDICINE O walk-in, class P; discharged 02/12 18:00, a same-day stay (LOS 1,
//      1 day); DR001 in attending slots 1 and 2
//   F  02/15 06:00 201 NEWBORN  N walk-in, well baby; discharged 02/17 10:00 (2 days)
//   D  02/20 09:00 101 MEDICINE N from the ER, class S, HMO MAXICARE, membership "NN"; died 02/25
//      10:00, after 48 hours (LOS 5, 5 days); DR002 attending (co-management on record), DR001
//      referring
//   E  02/29 23:59:59 201 SURGERY O from the OPD, class H, a PhilHealth number without a membership;
//      confined (1 day)
//   X  03/01 00:00:00 101, the next month
//
// February without newborns: in hospital at the start 3 (H, Z, A), admitted 5 (B, C, G, D, E),
// discharged 6 (Z, A, B, C, G, D) with 2 deaths (C < 48 h, D >= 48 h), in hospital at the end 2 (H,
// E); patient-days 44 (WARD 22, PRIVATE 22); lengths of stay 23; BOR 44 x 100 / (5 x 29) = 30.34 %;
// ADC 1.52; ALOS 3.83; gross death rate 33.33 %, net 20.00 %. Newborns: 1 admitted, 1 discharged,
// 2 patient-days.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"

#include <QMap>
#include <functional>

namespace monthreports {

using namespace testsupport;

inline const QDate kFirst(2028, 2, 1);
inline const QDate kLast(2028, 2, 29);

inline QDateTime feb(int day, int h, int m = 0, int s = 0)
{
    return QDateTime(QDate(2028, 2, day), QTime(h, m, s));
}

struct Fixture {
    QMap<QString, QString> id; // admissions by letter
};

// Writes the month. setClock sets the server clock (the revocation takes its date from it).
inline Fixture seedMonth(const QSqlDatabase& d, const std::function<void(const QDateTime&)>& setClock)
{
    Fixture f;
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    seed::doctor(d, QStringLiteral("DR002"), {.lastName = "BAUTISTA", .firstName = "LINA"});
    seed::doctor(d, QStringLiteral("DR003"), {.lastName = "AQUINO", .firstName = "CELSO"});
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(d, QStringLiteral("SUR"), QStringLiteral("SURGERY"));
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::company(d, QStringLiteral("ACME"), QStringLiteral("ACME CORPORATION"));
    seed::company(d, QStringLiteral("HMO1"), QStringLiteral("MAXICARE"));
    seed::patientClass(d, QStringLiteral("H"), QStringLiteral("HOUSE CASE"));
    seed::patientClass(d, QStringLiteral("P"), QStringLiteral("PRIVATE CASE"));
    seed::patientClass(d, QStringLiteral("S"), QStringLiteral("SERVICE CASE"));
    for (const char* sql :
         {"INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('1', 'Recovered')",
          "INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('4', 'Died')",
          "INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES ('1', 'Discharged')",
          "INSERT INTO Patient_Data.tbAdmPHICTable (PHICCode, PHICDescription) VALUES ('EP', "
          "'EMPLOYED - PRIVATE SECTOR')"})
        db::exec(d, QString::fromLatin1(sql));
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2,
               {.stationName = "NURSE STATION 1", .accommodationName = "WARD"});
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.rate = 1500, .accommodationName = "PRIVATE"});
    seed::room(d, QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.stationName = "NURSE STATION 2"});
    seed::room(d, QStringLiteral("901"), QStringLiteral("NS2"), QStringLiteral("WRD"), 3);
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '901'"));

    const auto admit = [&](const char* letter, const seed::Patient& p, const char* room, seed::Admission a) {
        a.admitClerk = QStringLiteral("1001");
        const QString id = seed::admit(d, seed::patient(d, p), QLatin1String(room), a);
        f.id.insert(QLatin1String(letter), id);
        return id;
    };
    const auto update = [&](const char* letter, const char* sql) {
        db::exec(d, QString::fromLatin1(sql), {f.id.value(QLatin1String(letter))});
    };
    const auto leave = [&](const char* letter, const QDateTime& when, const char* result) {
        seed::discharge(d, f.id.value(QLatin1String(letter)), when,
                        {.clerk = "1001", .disposition = "1", .result = QLatin1String(result)});
    };

    // In the order things happened, so that every bed is free when it is taken.
    admit("H", {.lastName = "HIZON", .firstName = "HILDA", .sex = "F"}, "201",
          {.admDate = QDateTime(QDate(2028, 1, 20), QTime(10, 0)), .doctor = "DR001", .service = "MED",
           .admType = "O", .accountNumII = "HMO1"});
    update("H", "UPDATE Patient_Data.tbPatient SET HospPlan = 'I' WHERE IDNum = ?");
    update("H", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'H' WHERE IDNum = ?");
    admit("Z", {.lastName = "ZALDIVAR", .firstName = "ZENAIDA", .sex = "F"}, "101",
          {.admDate = QDateTime(QDate(2028, 1, 25), QTime(9, 0)), .doctor = "DR002", .service = "MED",
           .admType = "O"});
    admit("A", {.lastName = "ABAD", .firstName = "ANTONIO"}, "101",
          {.admDate = QDateTime(QDate(2028, 1, 30), QTime(10, 0)), .doctor = "DR001", .service = "MED",
           .admType = "O", .accountNumII = "HMO1"});
    update("A", "UPDATE Patient_Data.tbPatient SET HospPlan = 'I' WHERE IDNum = ?");
    update("A", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'H' WHERE IDNum = ?");
    leave("Z", feb(1, 0), "1");
    leave("A", feb(3, 9), "1");

    admit("B", {.lastName = "BAUTISTA", .firstName = "BENITO"}, "102",
          {.admDate = feb(5, 8), .doctor = "DR001", .service = "SUR", .admType = "N"});
    update("B", "UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'ACME', MedicareType = 'EP', "
                "Used_PHICMemberNumber = '19-000965737-1', isPHIC = 1, AdmittingDr = 'DR002' WHERE IDNum = ?");
    update("B", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'P' WHERE IDNum = ?");
    update("B", "INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, 'DR003', 'S')");

    admit("R", {.lastName = "REYES", .firstName = "ROSA", .sex = "F"}, "101",
          {.admDate = feb(8, 10), .doctor = "DR001", .service = "MED", .admType = "N"});
    setClock(feb(8, 11));
    Patient_Data::sp_Adm_RevokeAdmission(d, f.id.value(QStringLiteral("R")), QStringLiteral("1001"), QString());

    leave("B", feb(10, 14), "1");
    admit("C", {.lastName = "CRUZ", .firstName = "CARLOS"}, "201",
          {.admDate = feb(10, 20), .doctor = "DR001", .service = "MED", .admType = "O"});
    leave("C", feb(11, 6), "4");
    admit("G", {.lastName = "GARCIA", .firstName = "GLORIA", .sex = "F"}, "102",
          {.admDate = feb(12, 10), .doctor = "DR001", .service = "MED", .admType = "O"});
    update("G", "UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DR001' WHERE IDNum = ?");
    update("G", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'P' WHERE IDNum = ?");
    leave("G", feb(12, 18), "1");

    seed::roomTransfer(d, f.id.value(QStringLiteral("H")),
                       {.oldRoom = "201", .newRoom = "102", .transferDate = feb(14, 12)});
    update("H", "UPDATE Patient_Data.tbPatient SET RoomID = '102' WHERE IDNum = ?");

    admit("F", {.lastName = "CRUZ", .firstName = "BABY BOY", .birthDate = {2028, 2, 15}}, "201",
          {.admDate = feb(15, 6), .doctor = "DR002", .service = "13", .admType = "N"});
    update("F", "UPDATE Patient_Data.tbPatient SET isWellBaby = 1 WHERE IDNum = ?");
    leave("F", feb(17, 10), "1");

    admit("D", {.lastName = "DIMAGIBA", .firstName = "DANILO", .birthDate = {1940, 5, 1}}, "101",
          {.admDate = feb(20, 9), .doctor = "DR002", .service = "MED", .admType = "N", .accountNumII = "HMO1"});
    update("D", "UPDATE Patient_Data.tbPatient SET HospPlan = 'I', MedicareType = 'NN', ReferringDr = 'DR001' "
                "WHERE IDNum = ?");
    update("D", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'S' WHERE IDNum = ?");
    update("D", "INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, 'DR002', 'C')");
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum) "
                               "SELECT 'ER-0001', HospNum, IDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"),
             {f.id.value(QStringLiteral("D"))});
    leave("D", feb(25, 10), "4");

    const QString eHospNum = seed::patient(d, {.lastName = "ESPIRITU", .firstName = "EDGAR"});
    seed::outPatientVisit(d, QStringLiteral("OPD-0001"), eHospNum, {.admDate = feb(29, 20)});
    f.id.insert(QStringLiteral("E"),
                seed::admit(d, eHospNum, QStringLiteral("201"),
                            {.admDate = feb(29, 23, 59, 59), .doctor = "DR002", .service = "SUR",
                             .admitClerk = "1001", .admType = "O", .opdIDNum = "OPD-0001"}));
    update("E", "UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = '19-000123456-7' WHERE IDNum = ?");
    update("E", "UPDATE Patient_Data.tbPatient2 SET PatientClass = 'H' WHERE IDNum = ?");

    admit("X", {.lastName = "XAVIER", .firstName = "XENA", .sex = "F"}, "101",
          {.admDate = QDateTime(QDate(2028, 3, 1), QTime(0, 0)), .doctor = "DR001", .service = "MED",
           .admType = "N"});
    return f;
}

} // namespace monthreports
