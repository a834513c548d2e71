// The reports the main window runs at once, without a dialog, on one small hospital counted by hand
// below (the server clock: 12/14/2026 09:00): their procedures and sources, and each definition
// prepared into its printed lines, groups and totals.
//
// Stations NS1 "STATION ONE", NS2 "STATION TWO"; accommodations WRD "WARD", PRV "PRIVATE".
// Rooms: 101 NS1 WRD 2 beds 900; 102 NS1 PRV 1 bed 2,500 defective (housekeeping defective, remarks
// "BROKEN BED"); 201 NS2 WRD 3 beds 800, waiting for cleaning, one additional bed in use, remarks
// "AIRCON BEING FIXED"; 202 NS2 PRV 1 bed inactive; 203 NS2 PRV 1 bed 1,500 on hold, reserved for
// today, amenities "TV, REFRIGERATOR"; 204 NS2 WRD 2 beds 700, status "X" (reads active).
// Accounts: MAXI "MAXICARE" (I), ZETA "ZETA INSURANCE" ("i"), SMC "SAN MIGUEL CORPORATION" (C),
// ACME "ACME TRADING" (no type), SIGHEMP "SIGH EMPLOYEES MEDICINE" (S).
// Doctors: DR1 VILLANUEVA (internal medicine: MEDICINE; licence expired yesterday, accreditation
// ends today), DR2 DIMACULANGAN (pediatrics, visiting), DR3 MAGBANUA (inactive), DR4 LACSON (status
// "a", no specialisation), DR5 OCAMPO (nephrology: no service), DR6 HIZON (orthopedics: a service
// code not on file).
// Admissions (confined unless said):
//   a1 00030001 ABAD, ANA (born 12/14/1980) 101, 12/10 08:00, DR1 and DR2, company SMC, rate 900;
//      guarantor ABAD, BEN, other guarantor ABAD, CARLA; watcher 1 ABAD, BEN.
//   a2 00030002 BAUTISTA, BEN, confidential, 101, 12/12 10:00, DR2 and (slot 3) DR1, HMO MAXI, rate
//      900; moved from 201 (rate 800) on 12/13 15:00 by 1001 "NEARER THE STATION"; guarantor BAUTISTA,
//      CORA P., other guarantor DELA PAZ, JUAN; watcher 4 LIM, ROSA (their names masked with his).
//   a3 00030003 CRUZ, CARLO, newborn born today, 201, 12/14 02:00, DR2; a guarantor row without a name.
//   a4 00030004 DIAZ, DINA (born 12/14/1985) 201, 12/11 09:00, company SMC; moved from 203 (rate
//      1,500) on 12/11 20:00 by 9999 (no such user), and once without a date; discharged 12/13
//      10:00; her watcher 2 still open, on an additional bed.
//   a5 00030005 ESTRADA, EMIL (born 12/14/1950) 201, 12/01 07:30, DR3, DRX (not on file) and DR3
//      again, others plan on his own account; guarantor ESTRADA, FE; watcher 3 gone.
//   a6 00030006 FLORES, FE (born 02/29/2000) 204, 12/13 13:00, no doctor.
//   a7 00030007 BAUTISTA, BEN 203, 11/01 to 11/05, HMO MAXI.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"
#include "XlsxRead.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Xlsx.h"
#include "reports/DirectReportSources.h"
#include "reports/Patient_Data_DirectReports.h"
#include "reports/ReportSources.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

// Local time with seconds at zero, so two moments built from the same numbers compare equal and
// print alike to the minute.
QDateTime at(int y, int m, int d, int h, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The one "now" of the tests: the clock override in initTestCase returns it, and the calls that
// take a time get it as an argument. The ages, days and "As of" lines expected below are counted
// from it, so moving it means counting them again.
const QDateTime kNow = at(2026, 12, 14, 9);

// The rows of a row set, their columns given joined by "|".
QStringList rowTexts(const report::RowSet& rows, const QStringList& columns)
{
    // Makes one text per row, so that a whole result is compared in a single QCOMPARE and a
    // difference shows as a readable line.
    QStringList out;
    for (int i = 0; i < rows.rows.size(); ++i) {
        QStringList cells;
        for (const QString& c : columns) {
            const QVariant v = rows.value(i, c);
            // The type decides the text: a date with time is cut to the minute, a double gets two
            // decimals (900 becomes "900.00"), and the rest goes through toString, so a boolean
            // reads "true" or "false" and a null reads empty. A plain QDate would come out in ISO
            // form.
            cells << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"))
                      : v.typeId() == QMetaType::Double  ? QString::number(v.toDouble(), 'f', 2)
                                                         : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// What printedTexts gives, with each field of a fields block as "label: value", in print order.
QStringList textsWithFields(const report::Document& doc)
{
    QStringList out;
    for (const report::Block& b : doc.blocks) {
        // Each block goes into a document of its own, because printedTexts takes a whole document.
        // The fields of a block can then be put directly before the other texts of that same
        // block, which keeps the print order.
        report::Document one;
        one.blocks = {b};
        for (const auto& [label, value] : b.fields)
            out << label + QStringLiteral(": ") + value;
        out << printedTexts(one);
    }
    return out;
}

} // namespace

// The tests share one database that is seeded once in initTestCase and not reset between them. A
// test that writes to it must either put things back or change something the later expectations do
// not depend on. Qt Test runs the slots in the order they are declared here, each _data slot
// directly before its test.
class tst_directreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void companyListCountsTheConfinedByPayingAccount();
    void roomAvailabilityCountsFromTheAdmissions();
    void roomAvailabilityIsTheBedsLeftOfEveryRoom();
    void staysOfAnAdmission_data();
    void staysOfAnAdmission();
    void summaryWithoutAnAdmission_data();
    void summaryWithoutAnAdmission();
    void birthdayFallsOn_data();
    void birthdayFallsOn();
    void birthdaysOnTheDayTheyFallOn_data();
    void birthdaysOnTheDayTheyFallOn();
    void birthdayAgesAreNumbersInTheSheet();
    void doctorsPatientListOfOneDoctor_data();
    void doctorsPatientListOfOneDoctor();
    void definitionPrepares_data();
    void definitionPrepares();
    void procedureRunsByNameOnTheConnection();

private:
    // Needs m_db, so it may be called only between initTestCase and cleanupTestCase. The
    // QSqlDatabase returned is a handle to the same connection, not a second one.
    QSqlDatabase db() const { return m_db->db(); }
    // Calls a registered source directly, without a definition or a printed document, so that a
    // test can look at its row sets, values and message.
    report::SourceResult run(const QString& source, const QVariantList& params, const QStringList& names,
                             const QDateTime& now = kNow) const;
    std::unique_ptr<TestDb> m_db;
    // The hospital number seed::patient returned for BAUTISTA, BEN. It is kept because two of his
    // admissions are made with it and because definitionPrepares has to find it in the printed
    // lines.
    QString m_hospNum2;
};

// Builds the hospital described at the top. The order matters: the sources are registered and the
// clock is fixed before anything is run, and master data comes before the admissions, transfers
// and discharges that refer to it.
void tst_directreports::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
    // Must come before the tests that ask findReportFile for a definition by its bare file name.
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    // Only the schema is created, without demo rows, because the expected lists below are
    // complete: one more room, account or doctor in the tables would break them.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    const QSqlDatabase d = db();
    // Set before the seeding. The procedures run by name in the last test are given no time of
    // their own. cleanupTestCase takes the override away again.
    db::setClockOverride([] { return kNow; });
    db::Transaction tx(d);
    seed::hospital(d);
    // User 1001 is on file, so the transfer he entered shows his name, "SANTOS, MARIA". Code 9999,
    // used for another transfer, is not seeded and shows as the bare code.
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    // Service 13 marks the newborn. Orthopedics has no row here, although a specialisation below
    // points to the code ORT, and so the doctors' list is expected to head that group with the
    // code itself.
    for (const auto& [id, name] : {std::pair{"MED", "MEDICINE"}, std::pair{"PED", "PEDIATRICS"}, std::pair{"13", "NEWBORN"}})
        seed::service(d, QLatin1String(id), QLatin1String(name));
    // The two cases without a service name differ: NEP stores NULL and its doctor falls under "(no
    // department)", while ORT stores a code that finds no service and is printed as it stands.
    for (const auto& [id, service] : {std::pair{"IM", "MED"}, std::pair{"PD", "PED"}, std::pair{"NEP", ""},
                                      std::pair{"ORT", "ORT"}})
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, "
                                "ServiceID) VALUES (?, ?, ?)"),
                 {QLatin1String(id), QLatin1String(id), *service ? QVariant(QLatin1String(service)) : QVariant()});

    // Rooms.
    auto room = [&](const char* id, const char* station, const char* accommodation, int beds, double rate,
                    const char* status, const char* hk, const QString& remarks = {}) {
        // The station and accommodation names are derived from the codes, with anything but NS1
        // read as "STATION TWO" and anything but WRD as "PRIVATE". A new code added to the calls
        // below needs its own name here.
        seed::room(d, QLatin1String(id), QLatin1String(station), QLatin1String(accommodation), beds,
                   {.rate = rate,
                    .remarks = remarks,
                    .stationName = QLatin1String(station) == u"NS1" ? QStringLiteral("STATION ONE")
                                                                   : QStringLiteral("STATION TWO"),
                    .accommodationName = QLatin1String(accommodation) == u"WRD" ? QStringLiteral("WARD")
                                                                               : QStringLiteral("PRIVATE")});
        // The room status and the housekeeping status are written afterwards by an update. An
        // empty housekeeping status is stored as NULL, which the reports are expected to print as
        // READY, as for 101 and 204.
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ?, HKStatus = ? WHERE RoomID = ?"),
                 {QLatin1String(status), *hk ? QVariant(QLatin1String(hk)) : QVariant(), QLatin1String(id)});
    };
    room("101", "NS1", "WRD", 2, 900, "A", "");
    room("102", "NS1", "PRV", 1, 2500, "D", "D", QStringLiteral("BROKEN BED"));
    room("201", "NS2", "WRD", 3, 800, "A", "C", QStringLiteral("AIRCON BEING FIXED"));
    // An inactive room separates two reports: room availability leaves 202 out and counts five
    // rooms, while the room status report lists it under INACTIVE and counts six.
    room("202", "NS2", "PRV", 1, 1200, "I", "");
    room("203", "NS2", "PRV", 1, 1500, "A", "H");
    // "X" is a status with no meaning of its own. The source hands it on unchanged, and both room
    // reports are expected to print the room under ACTIVE, which makes four active rooms with 101,
    // 201 and 203.
    room("204", "NS2", "WRD", 2, 700, "X", "");
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Amenities = 'TV, REFRIGERATOR' WHERE RoomID = '203'"));

    // Accounts.
    for (const auto& [account, name, type] :
         {std::tuple{"MAXI", "MAXICARE", "I"}, std::tuple{"ZETA", "ZETA INSURANCE", "i"},
          std::tuple{"SMC", "SAN MIGUEL CORPORATION", "C"}, std::tuple{"ACME", "ACME TRADING", ""},
          std::tuple{"SIGHEMP", "SIGH EMPLOYEES MEDICINE", "S"}}) {
        seed::company(d, QLatin1String(account), QLatin1String(name));
        // The type is stored as given, or as NULL when empty. Both irregular cases are read
        // leniently: "i" comes back as "I" and groups ZETA with the insurers, and ACME without a
        // type is grouped under COMPANY.
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoCompany SET AccountType = ? WHERE AccountNum = ?"),
                 {*type ? QVariant(QLatin1String(type)) : QVariant(), QLatin1String(account)});
    }

    // Doctors.
    auto doctor = [&](const char* id, const char* last, const char* first, const char* status, const char* spec) {
        seed::doctor(d, QLatin1String(id),
                     {.lastName = QLatin1String(last), .firstName = QLatin1String(first), .status = QLatin1String(status)});
        // An empty specialisation leaves the column as the seed made it, so DR4 has no department
        // to be grouped under.
        if (*spec)
            db::exec(d, QStringLiteral("UPDATE Build_File.tbCoDoctor SET SpecializationID = ? WHERE DoctorID = ?"),
                     {QLatin1String(spec), QLatin1String(id)});
    };
    doctor("DR1", "VILLANUEVA", "RAMON", "A", "IM");
    doctor("DR2", "DIMACULANGAN", "TERESITA", "A", "PD");
    // Being inactive keeps DR3 out of the list of active doctors, but he still heads a group in
    // the doctors' patient list, because that list follows the attending doctors of the confined
    // patients.
    doctor("DR3", "MAGBANUA", "ERNESTO", "I", "IM");
    // The lower-case status still counts as active: DR4 is one of the five doctors in the total.
    doctor("DR4", "LACSON", "CRISTINA", "a", "");
    doctor("DR5", "OCAMPO", "BENEDICT", "A", "NEP");
    doctor("DR6", "HIZON", "PATRICIA", "A", "ORT");
    // The two dates stand on either side of the limit. A licence that ended on 12/13 is printed
    // with the asterisk on 12/14, while an accreditation that ends on 12/14 is printed without
    // one, so the last day itself is still valid.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoDoctor SET CategoryID = 'R', PRC = '0101', PRCDateExpired = ?, "
                               "PhilhealthNum = '1102-001', PHICExpireDate = ? WHERE DoctorID = 'DR1'"),
             {db::toDb(at(2026, 12, 13, 0)), db::toDb(at(2026, 12, 14, 0))});
    // Category V is printed as VISITING, whereas the R of DR1 is printed as the letter. No
    // accreditation date is set here, and its column stays empty without an asterisk.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoDoctor SET CategoryID = 'V', PRC = '0102', PRCDateExpired = ? "
                               "WHERE DoctorID = 'DR2'"),
             {db::toDb(at(2028, 6, 30, 0))});

    // Patients and admissions.
    auto patient = [&](const char* last, const char* first, const char* sex, const QDate& birth) {
        // Returns the new hospital number, which the admissions below take as their patient.
        return seed::patient(d, {.lastName = QLatin1String(last),
                                 .firstName = QLatin1String(first),
                                 .birthDate = birth,
                                 .sex = QLatin1String(sex)});
    };
    const QString p1 = patient("ABAD", "ANA", "F", QDate(1980, 12, 14));
    m_hospNum2 = patient("BAUTISTA", "BEN", "M", QDate(1990, 5, 5));
    // Born on the test day. He shows the age in the form "0D0M0Y" in the doctors' patient list and
    // must not appear in the birthday list, since his first birthday is a year away.
    const QString p3 = patient("CRUZ", "CARLO", "M", QDate(2026, 12, 14));
    const QString p4 = patient("DIAZ", "DINA", "F", QDate(1985, 12, 14));
    const QString p5 = patient("ESTRADA", "EMIL", "M", QDate(1950, 12, 14));
    // Her birthday exists only in leap years, which the birthday tests use with the clock moved to
    // 2027 and 2028.
    const QString p6 = patient("FLORES", "FE", "F", QDate(2000, 2, 29));
    auto plan = [&](const char* id, const char* letter, const QString& account, double rate) {
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = ?, AccountNum = ?, RoomRate = ? "
                                   "WHERE IDNum = ?"),
                 {*letter ? QVariant(QLatin1String(letter)) : QVariant(),
                  account.isEmpty() ? QVariant() : QVariant(account), rate, QLatin1String(id)});
    };
    seed::admit(d, p1, QStringLiteral("101"),
                {.admDate = at(2026, 12, 10, 8), .doctor = "DR1", .service = "MED", .admDiagnosis = "PNEUMONIA",
                 .idNum = "00030001"});
    plan("00030001", "C", QStringLiteral("SMC"), 900);
    // The confidential flag is what masks his name in the lists of guarantors, watchers and
    // doctors' patients, and the names of his guarantors and watcher with it.
    seed::admit(d, m_hospNum2, QStringLiteral("101"),
                {.admDate = at(2026, 12, 12, 10), .doctor = "DR2", .service = "MED", .accountNumII = "MAXI",
                 .admDiagnosis = "DENGUE", .confidential = true, .idNum = "00030002"});
    plan("00030002", "I", {}, 900);
    // He is admitted straight into 101, and this row only records the earlier move. The stays are
    // rebuilt from it: the first takes the old room and the old rate of 800, the last takes the
    // room and the rate of 900 held by the admission itself.
    seed::roomTransfer(d, QStringLiteral("00030002"),
                       {.oldRoom = "201", .newRoom = "101", .transferDate = at(2026, 12, 13, 15), .clerk = "1001",
                        .reason = "NEARER THE STATION", .oldRoomRate = 800});
    // No plan is set for this admission, nor for 00030006, and both are expected to print as
    // Self-Pay.
    seed::admit(d, p3, QStringLiteral("201"),
                {.admDate = at(2026, 12, 14, 2), .doctor = "DR2", .service = "13", .idNum = "00030003"});
    seed::admit(d, p4, QStringLiteral("201"),
                {.admDate = at(2026, 12, 11, 9), .doctor = "DR1", .service = "MED", .idNum = "00030004"});
    plan("00030004", "C", QStringLiteral("SMC"), 800);
    seed::roomTransfer(d, QStringLiteral("00030004"),
                       {.oldRoom = "203", .newRoom = "201", .transferDate = at(2026, 12, 11, 20), .clerk = "9999",
                        .reason = "BED UNDER REPAIR", .oldRoomRate = 1500});
    // A transfer without a date cannot be placed between two stays. It is expected to be skipped,
    // so room 102 does not appear among the stays of this patient.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate) "
                               "VALUES ('00030004', '201', '102', NULL)"));
    // Comes after his transfers. From here on he counts neither for his company nor for a bed in
    // 201, and his last stay ends at the discharge and not at the present time.
    seed::discharge(d, QStringLiteral("00030004"), at(2026, 12, 13, 10));
    seed::admit(d, p5, QStringLiteral("201"),
                {.admDate = at(2026, 12, 1, 7, 30), .doctor = "DR3", .service = "MED", .admDiagnosis = "CHF",
                 .idNum = "00030005"});
    // Plan O with the patient's own hospital number as account: no company is behind it, so the
    // guarantors' list prints "Others / PERSONAL" and the company list counts him nowhere.
    plan("00030005", "O", p5, 800);
    seed::admit(d, p6, QStringLiteral("204"), {.admDate = at(2026, 12, 13, 13), .service = "MED", .idNum = "00030006"});
    // A second admission of the same patient, over since November. It belongs to the same HMO as
    // his present one, so MAXICARE would show 2 in-patients instead of 1 if discharged admissions
    // were counted.
    seed::admit(d, m_hospNum2, QStringLiteral("203"), {.admDate = at(2026, 11, 1, 8), .idNum = "00030007"});
    plan("00030007", "I", {}, 1500);
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = 'MAXI' WHERE IDNum = '00030007'"));
    seed::discharge(d, QStringLiteral("00030007"), at(2026, 11, 5, 8));
    // Slot 1 is the main doctor and the later slots print as Co-Attending. The list of active
    // doctors counts slot 1 alone: DR2 has 2 there (00030002 and 00030003), although he attends
    // 00030001 as well.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DR2' WHERE IDNum = '00030001'"));
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr3 = 'DR1' WHERE IDNum = '00030002'"));
    // Two irregular cases on one admission. DRX is not on file, so his group is headed by the
    // code. DR3 already stands in slot 1 and again in slot 4, and is expected once, with the role
    // of his first slot.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DRX', AttendingDr4 = 'DR3' "
                               "WHERE IDNum = '00030005'"));
    // Room 201 is expected with this additional bed apart from its regular ones: two of three
    // regular beds occupied, one additional bed in use, and one bed still available.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET AdditionalBed = 1 WHERE RoomID = '201'"));

    // Guarantors.
    auto guarantor = [&](const char* table, const char* id, const QVariant& name, const char* relation,
                         const char* address, const char* tel, const char* employer, const char* occupation) {
        auto orNull = [](const char* t) { return *t ? QVariant(QLatin1String(t)) : QVariant(); };
        // The table name has to be joined into the statement because SQL cannot bind it. It comes
        // from the literals below, and the data itself is bound. Empty texts become NULL through
        // orNull, while the name is passed as a QVariant so that it can be NULL as well.
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.") + QLatin1String(table) +
                     QStringLiteral(" (IDNum, GuarantorName, GuarantorRelation, GuarantorAddress, GuarantorTelNum, "
                                    "GuarantorEmployer, GuarantorOccupation) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QLatin1String(id), name, orNull(relation), orNull(address), orNull(tel), orNull(employer),
                  orNull(occupation)});
    };
    guarantor("tbPatientGuarantor", "00030001", QStringLiteral("ABAD, BEN"), "HUSBAND", "12 MAIN ST.", "0917-111",
              "SMC", "DRIVER");
    guarantor("tbPatientOtherGuarantor", "00030001", QStringLiteral("ABAD, CARLA"), "DAUGHTER", "12 MAIN ST.", "", "",
              "STUDENT");
    // A row exists but has no name. The report treats it as no guarantor: it prints NONE, leaves
    // out the relation and the address, and counts the patient, together with 00030006 who has no
    // row at all, in "Patients without a guarantor: 2".
    guarantor("tbPatientGuarantor", "00030003", QVariant(), "MOTHER", "5 ELM ST.", "", "", "");
    guarantor("tbPatientGuarantor", "00030005", QStringLiteral("ESTRADA, FE"), "WIFE", "", "", "", "NURSE");
    // This name shows how masking treats its parts: "BAUTISTA, CORA P." is expected as "B*******,
    // C*** P.", with the initial left as it is.
    guarantor("tbPatientGuarantor", "00030002", QStringLiteral("BAUTISTA, CORA P."), "WIFE", "7 ROSAS ST.", "0918-222",
              "", "TEACHER");
    // A surname of two words is masked with only its first letter left: "DELA PAZ, JUAN" becomes
    // "D*** ***, J***". The relation and the employer stay readable.
    guarantor("tbPatientOtherGuarantor", "00030002", QStringLiteral("DELA PAZ, JUAN"), "FRIEND", "", "", "ACME", "");

    // Watchers: 1 and 4 of confined patients, 2 of a patient who has gone home, 3 gone.
    auto watcher = [&](int id, const char* idNum, const char* last, const char* first, const char* sex,
                       const char* room, double rate, const QDateTime& since, const char* additional,
                       const char* relation, const QDateTime& left) {
        // The watcher number is given and not generated, because the watchers' list prints it. An
        // empty leaving date means that the watcher is still staying.
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, LastName, FirstName, "
                                "Sex, RoomID, RoomRate, AdmDate, AdditionalBed, Relation, DCRDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, QLatin1String(idNum), QLatin1String(last), QLatin1String(first), QLatin1String(sex),
                  QLatin1String(room), rate, db::toDb(since), QLatin1String(additional), QLatin1String(relation),
                  db::toDb(left)});
    };
    watcher(1, "00030001", "ABAD", "BEN", "M", "101", 350, at(2026, 12, 10, 20), "0", "HUSBAND", {});
    // Still open although the patient left on 12/13. The watchers' list shows the line with
    // "DISCHARGED 12/13/2026" after the patient's name, and the bed count gives this watcher no
    // regular bed.
    watcher(2, "00030004", "DIAZ", "ELY", "F", "201", 200, at(2026, 12, 11, 21), "1", "SISTER", {});
    // Left on 12/05, so absent from the list and from the beds in use, although the patient is
    // still confined.
    watcher(3, "00030005", "ESTRADA", "FE", "F", "201", 200, at(2026, 12, 2, 18), "0", "WIFE", at(2026, 12, 5, 8));
    watcher(4, "00030002", "LIM", "ROSA", "F", "101", 350, at(2026, 12, 12, 18), "0", "FRIEND", {});

    // Reservations: 203 open for today; 101 cancelled; 204 from the day after tomorrow.
    auto reservation = [&](const char* room, const QDateTime& from, const QDateTime& to, const char* status) {
        // The seed sets the start and the status, and the end of the period is written by the
        // update that follows, found by the reservation number returned here.
        const QString num = seed::reservation(d, QLatin1String(room), {.status = QLatin1String(status),
                                                                        .dateReserved = from});
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET EndDateReserved = ? WHERE ReservationNum = ?"),
                 {db::toDb(to), num});
    };
    // An empty status is an open reservation. The three calls differ in one respect each: this one
    // covers 12/14, the next has the same period but is cancelled, and the last is open but starts
    // on 12/16.
    reservation("203", at(2026, 12, 13, 8), at(2026, 12, 15, 18), "");
    reservation("101", at(2026, 12, 13, 8), at(2026, 12, 15, 18), "Cancelled");
    reservation("204", at(2026, 12, 16, 8), at(2026, 12, 17, 8), "");
    // The tests rely on everything above being committed before the first of them reads.
    tx.commit();
}

// The clock override is global to the program and is removed explicitly. Resetting m_db ends the
// life of the database, and db() must not be called after it.
void tst_directreports::cleanupTestCase()
{
    db::setClockOverride({});
    m_db.reset();
}

report::SourceResult tst_directreports::run(const QString& source, const QVariantList& params,
                                            const QStringList& names, const QDateTime& now) const
{
    // A source that was not registered gives an empty function here, and calling it would fail
    // without saying why. The exception ends the test with a clear reason instead.
    const report::Source s = report::findSource(source);
    if (!s)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db();
    ctx.params = params;
    // Names and values are two parallel lists matched by position. The names may be given without
    // values, which is how the case without any parameter is made.
    ctx.paramNames = names;
    // The time comes from the argument and not from the clock override, so the birthday test can
    // move to 2027 and 2028 while the shared clock stays where it is.
    ctx.now = now;
    return s(ctx);
}

// ---------------------------------------------------------------- the procedures

// Every account is listed, also without a patient; a confined admission counts for the account that
// pays: the HMO of plan I, the company of plan C; a discharged one, or the patient's own account of
// plan O, counts for none.
void tst_directreports::companyListCountsTheConfinedByPayingAccount()
{
    const report::RowSet rows = Patient_Data::sp_Adm_CompanyList(db());
    // The order is by company name and not by account number, as SMC before SIGHEMP shows. MAXI
    // has 1 from 00030002 and SMC has 1 from 00030001. The other admissions of both accounts,
    // 00030007 and 00030004, are discharged.
    QCOMPARE(rowTexts(rows, {"AccountNum", "Company", "AccountType", "InPatientsNow"}),
             (QStringList{"ACME|ACME TRADING||0", "MAXI|MAXICARE|I|1", "SMC|SAN MIGUEL CORPORATION|C|1",
                          "SIGHEMP|SIGH EMPLOYEES MEDICINE|S|0", "ZETA|ZETA INSURANCE|I|0"}));
}

// Occupancy is the regular beds in use, counted from the confined admissions and the staying
// watchers: 101 holds its two patients and their two watchers (more than its beds: none available),
// the newborn in 201 lies in a bed of its own beside the patient there, and the watcher who stayed on
// after his patient went home holds none. A defective room has nothing available; the inactive room
// is left out; only an open reservation covering today marks a room.
void tst_directreports::roomAvailabilityCountsFromTheAdmissions()
{
    // A counter out of step with the admissions changes nothing.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 0 WHERE RoomID = '204'"));
    // The changed counter of 204 is not put back. The room availability definition prepared later
    // reads the same table and still expects one bed available there, which holds only as long as
    // the figure is counted from the admissions.
    const report::RowSet rows = Patient_Data::sp_Adm_RoomAvailability(db(), kNow);
    // Rows come by station, accommodation and room. Available is the total less the occupied but
    // not below zero: 3 - 2 = 1 for 201, 2 - 4 gives 0 for 101. Room 102 has a free bed and still
    // shows 0 because it is defective.
    QCOMPARE(rowTexts(rows, {"Station", "Accommodation", "RoomID", "RoomRate", "TotalBeds", "Occupied",
                             "AdditionalInUse", "Available", "Status", "HKStatus", "Reserved"}),
             (QStringList{"STATION ONE|PRIVATE|102|2500.00|1|0|0|0|D|D|false",
                          "STATION ONE|WARD|101|900.00|2|4|0|0|A||false",
                          "STATION TWO|PRIVATE|203|1500.00|1|0|0|1|A|H|true",
                          "STATION TWO|WARD|201|800.00|3|2|1|1|A|C|false",
                          "STATION TWO|WARD|204|700.00|2|1|0|1|X||false"}));
    // The next day the reservation of 203 still covers; two days on, 204's begins and 203's has ended.
    const report::RowSet later = Patient_Data::sp_Adm_RoomAvailability(db(), at(2026, 12, 16, 9));
    // At 09:00 on 12/16 the reservation of 203 has been over since 12/15 18:00, and that of 204
    // began at 08:00 the same day.
    QCOMPARE(rowTexts(later, {"RoomID", "Reserved"}),
             (QStringList{"102|false", "101|false", "203|false", "201|false", "204|true"}));
}

// On the demo, after a watcher on a regular bed and one on an additional bed, a newborn rooming in
// with its mother and one in a bed of its own, and a patient on an additional bed of the room once it
// is full, each taken through the room ledger: every room that is not defective has available the
// beds its BedsLeft counter keeps, and a defective room none.
void tst_directreports::roomAvailabilityIsTheBedsLeftOfEveryRoom()
{
    // A second database of its own, filled with the demo, so that what this test writes does not
    // reach the hospital the other tests count by hand.
    TestDb demoDb(TestDb::Demo);
    const QSqlDatabase d = demoDb.db();
    // The room needs at least two free beds, because the regular watcher and the newborn in a bed
    // of its own take one each. The patient must not be a newborn, since she is used as the
    // mother, and the order by admission number makes the choice the same in each run.
    const db::RowRead mother =
        db::readRow(d, QStringLiteral("SELECT P.IDNum, R.RoomID FROM Patient_Data.tbPatient P "
                                      "JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
                                      "WHERE P.DcrDate IS NULL AND TRIM(COALESCE(P.ServiceID, '')) <> '13' "
                                      "AND R.Status = 'A' AND R.BedsLeft >= 2 ORDER BY P.IDNum"));
    QVERIFY(mother.found);
    const QString idNum = mother.record.value(0).toString();
    const QString room = mother.record.value(1).toString();
    {
        db::Transaction tx(d);
        // The first watcher takes a regular bed and lowers BedsLeft. The second is on an
        // additional bed and must leave it alone.
        seed::watcher(d, idNum, room);
        seed::watcher(d, idNum, room, {.lastName = QStringLiteral("REYES"), .additionalBed = true});
        // This newborn shares the mother's bed and takes none. The next one, admitted without the
        // roomingIn flag, takes a regular bed although it has the same mother.
        seed::admit(d, seed::patient(d, {.lastName = QStringLiteral("BABY ONE"), .birthDate = kNow.date()}), room,
                    {.service = "13", .motherIDNum = idNum, .roomingIn = true});
        seed::admit(d, seed::patient(d, {.lastName = QStringLiteral("BABY TWO"), .birthDate = kNow.date()}), room,
                    {.service = "13", .motherIDNum = idNum});
        // The counter is read again on each pass, inside the same transaction, so it includes the
        // admission just made. The loop ends because each regular admission takes one bed. With
        // exactly two beds free at the start it does not run at all.
        while (db::scalar(d, QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
                   .toInt() > 0)
            seed::admit(d, seed::patient(d), room);
        // Possible as a meaningful case only now that the room is full: this patient must raise
        // the additional beds without touching the regular ones.
        seed::admit(d, seed::patient(d), room, {.additionalBed = true});
        tx.commit();
    }
    QHash<QString, std::pair<int, QString>> counters; // BedsLeft and Status, by room
    {
        // COALESCE keeps a room whose status is NULL. A plain comparison with 'I' would give NULL
        // for it and drop the row, and the count of rooms below would no longer agree with the
        // report. The inner block closes the query before the report reads on the same connection.
        db::Rows q = db::read(d, QStringLiteral("SELECT RoomID, BedsLeft, Status FROM Build_File.tbCoRoom "
                                                "WHERE COALESCE(Status, '') <> 'I'"));
        while (q.next())
            counters.insert(q.text(0), {q.value(1).toInt(), q.text(2)});
    }
    const report::RowSet rows = Patient_Data::sp_Adm_RoomAvailability(d, kNow);
    // Compares the number of rooms first; the loop then checks that each room of the report is one
    // of those kept above.
    QCOMPARE(rows.rows.size(), counters.size());
    int watchedRooms = 0;
    for (int i = 0; i < rows.rows.size(); ++i) {
        const QString roomId = rows.value(i, QStringLiteral("RoomID")).toString();
        QVERIFY2(counters.contains(roomId), qPrintable(roomId));
        const auto [bedsLeft, status] = counters.value(roomId);
        // The counter of a defective room may still hold free beds, and the report must show none
        // of them, so the counter is compared only for rooms that are not defective.
        const int expected = status == u"D" ? 0 : bedsLeft;
        QVERIFY2(rows.value(i, QStringLiteral("Available")).toInt() == expected,
                 qPrintable(QStringLiteral("room %1: available %2, beds left %3")
                                .arg(roomId, rows.value(i, QStringLiteral("Available")).toString())
                                .arg(bedsLeft)));
        if (roomId == room) {
            ++watchedRooms;
            QCOMPARE(rows.value(i, QStringLiteral("Available")).toInt(), 0);
            QCOMPARE(rows.value(i, QStringLiteral("Occupied")), rows.value(i, QStringLiteral("TotalBeds")));
            // The second watcher and the last patient make at least two. The demo may already have
            // more additional beds in this room, so the number is not compared exactly.
            QCOMPARE(rows.value(i, QStringLiteral("AdditionalInUse")).toInt() >= 2, true);
        }
    }
    // Makes sure the stricter checks inside the loop were reached, and reached once. If the room
    // were missing from the report, they would be skipped without failing.
    QCOMPARE(watchedRooms, 1);
}

void tst_directreports::staysOfAnAdmission_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QStringList>("stays"); // No|Room|Station|Accommodation|From|To|Days|Rate|Reason|Clerk
    // The stay is still open, so its end is the time passed in. A first stay has neither a reason
    // nor a clerk, because both belong to the transfer that begins a stay.
    QTest::newRow("no transfer: one stay to now")
        << "00030001"
        << QStringList{"1|101|STATION ONE|WARD|12/10/2026 08:00|12/14/2026 09:00|4|900.00||"};
    // The spaces around the number check that it is trimmed. Days are counted by calendar date and
    // not by 24 hours: from 12/13 15:00 to 12/14 09:00 is 18 hours and counts as 1.
    QTest::newRow("one transfer: the room left, then the room now")
        << " 00030002 "
        << QStringList{"1|201|STATION TWO|WARD|12/12/2026 10:00|12/13/2026 15:00|1|800.00||",
                       "2|101|STATION ONE|WARD|12/13/2026 15:00|12/14/2026 09:00|1|900.00|NEARER THE STATION|"
                       "SANTOS, MARIA"};
    // The same count by date gives 0 for a move within 12/11 and 2 for 12/11 20:00 to 12/13 10:00,
    // although that is only 38 hours. The total equals the dates between admission and discharge.
    QTest::newRow("discharged; a move without a date left out; a clerk not on file by code")
        << "00030004"
        << QStringList{"1|203|STATION TWO|PRIVATE|12/11/2026 09:00|12/11/2026 20:00|0|1500.00||",
                       "2|201|STATION TWO|WARD|12/11/2026 20:00|12/13/2026 10:00|2|800.00|BED UNDER REPAIR|9999"};
    QTest::newRow("unknown admission: no stay") << "99999999" << QStringList{};
    QTest::newRow("no admission number: no stay") << "" << QStringList{};
}

void tst_directreports::staysOfAnAdmission()
{
    QFETCH(QString, idNum);
    QFETCH(QStringList, stays);
    // Calls the procedure itself and not the source, so an unknown admission is an empty row set
    // here. The message for that case comes from the source and is tested next.
    const report::RowSet rows = Patient_Data::sp_Adm_SummaryOfRoomTransfer(db(), idNum, kNow);
    QCOMPARE(rowTexts(rows, {"StayNo", "RoomID", "Station", "Accommodation", "From", "To", "Days", "Rate", "Reason",
                             "Clerk"}),
             stays);
}

void tst_directreports::summaryWithoutAnAdmission_data()
{
    QTest::addColumn<QVariantList>("params");
    // An unknown number, an empty one and a missing one must all end the same way, with a message
    // in place of the rows and without an exception.
    QTest::newRow("unknown number") << QVariantList{QStringLiteral("99999999")};
    QTest::newRow("empty number") << QVariantList{QString()};
    QTest::newRow("no parameter at all") << QVariantList{};
}

void tst_directreports::summaryWithoutAnAdmission()
{
    QFETCH(QVariantList, params);
    const report::SourceResult r =
        run(reports::DirectSourceName::SummaryOfRoomTransfer, params, {QStringLiteral("pIDNum")});
    // This text is what gets printed: the last case of definitionPrepares expects it as the only
    // line of the report.
    QCOMPARE(r.message, QStringLiteral("No admission found"));
    QVERIFY(r.sets.value(QStringLiteral("rows")).rows.isEmpty());
}

// ---------------------------------------------------------------- birthdays

void tst_directreports::birthdayFallsOn_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("an ordinary day") << QDate(1980, 12, 14) << 2026 << QDate(2026, 12, 14);
    // 2027 is not divisible by 4 and has no 29 February, so the birthday moves back to the 28th
    // and not on to 1 March.
    QTest::newRow("29 February in a common year: the 28th") << QDate(2000, 2, 29) << 2027 << QDate(2027, 2, 28);
    QTest::newRow("29 February in a leap year") << QDate(2000, 2, 29) << 2028 << QDate(2028, 2, 29);
    // The move works in one direction only: someone born on the 28th keeps that day in a leap year
    // too.
    QTest::newRow("28 February stays the 28th") << QDate(2001, 2, 28) << 2028 << QDate(2028, 2, 28);
    // An invalid date goes in and an invalid date comes out, so a patient without a birth date
    // matches no day.
    QTest::newRow("no birth date") << QDate() << 2026 << QDate();
}

void tst_directreports::birthdayFallsOn()
{
    QFETCH(QDate, birth);
    QFETCH(int, year);
    QFETCH(QDate, birthday);
    QCOMPARE(reports::birthdayIn(birth, year), birthday);
}

void tst_directreports::birthdaysOnTheDayTheyFallOn_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("patients"); // Station|Room|Name|Birth|Age today
    // Today: the newborn born today has no birthday yet; the discharged patient is not listed.
    QTest::newRow("today") << kNow
                           << QStringList{"STATION ONE|101|ABAD, ANA|12/14/1980 00:00|46",
                                          "STATION TWO|201|ESTRADA, EMIL|12/14/1950 00:00|76"};
    // The patient in 204 is not discharged in the seed and is therefore still confined under these
    // later clocks. Her age is the difference of the years, 2027 - 2000 = 27.
    QTest::newRow("28 February of a common year") << at(2027, 2, 28, 9)
                                                  << QStringList{"STATION TWO|204|FLORES, FE|02/29/2000 00:00|27"};
    // 2028 has a 29th, so nobody may be listed on the day before it. Otherwise she would appear on
    // two days in a row.
    QTest::newRow("28 February of a leap year") << at(2028, 2, 28, 9) << QStringList{};
    QTest::newRow("29 February of a leap year") << at(2028, 2, 29, 9)
                                                << QStringList{"STATION TWO|204|FLORES, FE|02/29/2000 00:00|28"};
}

void tst_directreports::birthdaysOnTheDayTheyFallOn()
{
    QFETCH(QDateTime, now);
    QFETCH(QStringList, patients);
    // The company and the address are named but get no values. They serve only the page header,
    // and the rows must not depend on them.
    const report::SourceResult r = run(reports::DirectSourceName::PatientsWithBirthdays, {},
                                       {QStringLiteral("pCompany"), QStringLiteral("pAddress")}, now);
    QStringList got;
    const report::RowSet& rows = r.sets[QStringLiteral("rows")];
    // The birth date is read as a plain date, which rowTexts would print in ISO form, so it is
    // formatted here. The "00:00" in the format is fixed text and not a time taken from the data.
    for (int i = 0; i < rows.rows.size(); ++i)
        got << rowTexts(rows, {"Station", "RoomID", "PatientName"}).at(i) + u'|' +
                   rows.value(i, QStringLiteral("BirthDate")).toDate().toString(QStringLiteral("MM/dd/yyyy 00:00")) +
                   u'|' + rows.value(i, QStringLiteral("AgeToday")).toString();
    QCOMPARE(got, patients);
    QCOMPARE(r.values.value(QStringLiteral("Patients")).toInt(), int(patients.size()));
    // The header line must follow the time handed to the source. With the moved clocks it would
    // otherwise show 12/14/2026.
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), now.date().toString(QStringLiteral("MM/dd/yyyy")));
}

// The ages of the birthday list go to Excel as numbers (a sort orders them as ages), the rooms as the
// codes they are.
void tst_directreports::birthdayAgesAreNumbersInTheSheet()
{
    const report::Definition def = report::Definition::load(report::findReportFile(u"Patient_WithBirthDays.rpt"_qs));
    report::PrepareInput in;
    in.db = db();
    in.reportName = QStringLiteral("Patient_WithBirthDays.rpt");
    // These two parameters take the place of the hospital name and address in the header, so
    // neither is set in the input here.
    in.params = {QStringLiteral("THE NAME GIVEN"), QStringLiteral("THE ADDRESS")};
    in.now = kNow;
    const report::Document doc = report::prepare(def, in);
    // Removed with its contents when the test ends, also when a check fails and returns early.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("birthdays.xlsx"));
    QString error;
    QVERIFY2(report::writeXlsx(doc, path, &error), qPrintable(error));
    // The cells are keyed by their reference, such as "B7". A hash has no useful order, so the two
    // columns are found by the text of their headings and not by a fixed position.
    const QHash<QString, testsupport::XlsxCell> cells = testsupport::xlsxCells(testsupport::unzip(path));
    QString ageColumn, roomColumn;
    int headingRow = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        // The part before the first digit is the column, "B" for "B7", and what is left after it
        // is the row number.
        const QString column = it.key().section(QRegularExpression(QStringLiteral("\\d")), 0, 0);
        if (it->text == u"Age Today") {
            ageColumn = column;
            headingRow = it.key().mid(column.size()).toInt();
        } else if (it->text == u"Room") {
            roomColumn = column;
        }
    }
    QVERIFY(!ageColumn.isEmpty() && !roomColumn.isEmpty());
    QStringList ages, rooms;
    // The range has to reach past the lines of two stations with one patient each. If more
    // birthdays are seeded for this day, it must grow with them.
    for (int row = headingRow + 1; row <= headingRow + 8; ++row) {
        const testsupport::XlsxCell age = cells.value(ageColumn + QString::number(row));
        if (age.text.isEmpty())
            continue; // a station's header or footer
        // The sign in front records the kind of cell: "#" for a number and "=" for a text.
        // Comparing the text alone would not show the difference, since "46" reads the same either
        // way.
        ages << (age.number ? u"#"_qs : u"="_qs) + age.text;
        const testsupport::XlsxCell room = cells.value(roomColumn + QString::number(row));
        rooms << (room.number ? u"#"_qs : u"="_qs) + room.text;
    }
    // The ages are 2026 - 1980 = 46 and 2026 - 1950 = 76. The rooms must stay text, so that a room
    // code is not treated as a quantity.
    QCOMPARE(ages, (QStringList{"#46", "#76"}));
    QCOMPARE(rooms, (QStringList{"=101", "=201"}));
}

// ---------------------------------------------------------------- the doctors' patient list

void tst_directreports::doctorsPatientListOfOneDoctor_data()
{
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QStringList>("rows"); // Doctor|Adm.#|Role
    QTest::addColumn<int>("patients");
    // An empty doctor number means all doctors. The seven rows cover only four patients, 00030001,
    // 00030002, 00030003 and 00030005, because a patient appears under each of his doctors.
    // 00030006 has no doctor and is in no group.
    QTest::newRow("every doctor")
        << ""
        << QStringList{"DIMACULANGAN, TERESITA|00030001|Co-Attending", "DIMACULANGAN, TERESITA|00030002|Attending 1",
                       "DIMACULANGAN, TERESITA|00030003|Attending 1", "DRX|00030005|Co-Attending",
                       "MAGBANUA, ERNESTO|00030005|Attending 1", "VILLANUEVA, RAMON|00030001|Attending 1",
                       "VILLANUEVA, RAMON|00030002|Co-Attending"}
        << 4;
    // The number is trimmed before it is compared. The patients shared with another doctor are
    // still listed, but only in the group of the doctor asked for.
    QTest::newRow("one doctor: his group only") << " DR1 "
                                                << QStringList{"VILLANUEVA, RAMON|00030001|Attending 1",
                                                               "VILLANUEVA, RAMON|00030002|Co-Attending"}
                                                << 2;
    // DR5 is on file and active, so an empty list is a normal result here, with a total of 0.
    QTest::newRow("a doctor with no confined patient") << "DR5" << QStringList{} << 0;
}

void tst_directreports::doctorsPatientListOfOneDoctor()
{
    QFETCH(QString, doctor);
    QFETCH(QStringList, rows);
    QFETCH(int, patients);
    // The "as of" text is passed in ready made and printed as it is behind the words "As of",
    // without being read as a date.
    const report::SourceResult r =
        run(reports::DirectSourceName::DoctorsPatientList, {doctor, QStringLiteral("Monday, December 14, 2026, 09:00 AM")},
            {QStringLiteral("pDoctorID"), QStringLiteral("pAsOf")});
    QCOMPARE(rowTexts(r.sets[QStringLiteral("rows")], {"Doctor", "IDNum", "Role"}), rows);
    // Counts different patients and not rows, which is why every doctor gives 4 and not 7.
    QCOMPARE(r.values.value(QStringLiteral("Patients")).toInt(), patients);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(),
             QStringLiteral("As of Monday, December 14, 2026, 09:00 AM"));
}

// ---------------------------------------------------------------- the definitions

void tst_directreports::definitionPrepares_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("hospitalLines"); // lines 1 and 2 of the header
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("texts"); // the group and report lines beside the details

    // The header of the reports that are given no name or address. The others put their parameters
    // over one line or both, as the guarantors' list does with the address alone.
    const QString hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL|1450 Rizal Avenue, Sta. Cruz, Manila");
    // Groups follow the department name, with the doctors without one at the end. The last figure
    // of a line counts confined patients with the doctor in slot 1: DR1 has 1, since 00030004 is
    // discharged and in 00030002 he stands in slot 3.
    QTest::newRow("list of active doctors")
        << "ListDoctors.rpt" << QVariantList{} << "LIST OF ACTIVE DOCTORS" << false << hospital
        << QStringList{"As of 12/14/2026"} << QStringList{"MEDICINE", "ORT", "PEDIATRICS", "(no department)"}
        << QStringList{"DR1|VILLANUEVA, RAMON|R|0101|12/13/2026 *|1102-001|12/14/2026|1",
                       "DR6|HIZON, PATRICIA||||||0",
                       "DR2|DIMACULANGAN, TERESITA|VISITING|0102|06/30/2028|||2",
                       "DR4|LACSON, CRISTINA||||||0",
                       "DR5|OCAMPO, BENEDICT||||||0"}
        << QStringList{"MEDICINE", "Doctors: 1", "ORT", "Doctors: 1", "PEDIATRICS", "Doctors: 1", "(no department)",
                       "Doctors: 2", "Total active doctors: 5", "* the licence or the accreditation has expired"};
    // The accounts are grouped by type and then ordered by name, so ACME comes before SMC.
    // Accounts without a patient are listed with 0.
    QTest::newRow("company list")
        << "CompanyList.rpt" << QVariantList{} << "COMPANY LIST" << false << hospital
        << QStringList{"As of 12/14/2026 09:00 AM"} << QStringList{"HMO / INSURANCE", "COMPANY", "EMPLOYEES' MEDICINE"}
        << QStringList{"MAXI|MAXICARE|1", "ZETA|ZETA INSURANCE|0", "ACME|ACME TRADING|0",
                       "SMC|SAN MIGUEL CORPORATION|1", "SIGHEMP|SIGH EMPLOYEES MEDICINE|0"}
        << QStringList{"HMO / INSURANCE", "Accounts: 2    In-patients now: 1", "COMPANY",
                       "Accounts: 2    In-patients now: 1", "EMPLOYEES' MEDICINE", "Accounts: 1    In-patients now: 0",
                       "Total accounts: 5    In-patients now: 2"};
    // One line for each of the five confined patients. Another guarantor follows on a line of its
    // own with an empty first cell. Employer and occupation are joined by a slash only when both
    // are there: "SMC / DRIVER", but "NURSE" alone.
    QTest::newRow("guarantors")
        << "GuarantorsList.rpt" << QVariantList{QStringLiteral("THE ADDRESS GIVEN")} << "DAILY GUARANTOR'S LIST"
        << true << "SAN ISIDRO GENERAL HOSPITAL|THE ADDRESS GIVEN" << QStringList{"As of 12/14/2026 09:00 AM"}
        << QStringList{}
        << QStringList{"101|00030001|ABAD, ANA|12/10/2026|Company / SAN MIGUEL CORPORATION|ABAD, BEN|HUSBAND|"
                       "12 MAIN ST.|0917-111|SMC / DRIVER",
                       "|Other guarantor: ABAD, CARLA (DAUGHTER), 12 MAIN ST., STUDENT",
                       "101|00030002|B*******, B**|12/12/2026|HMO/Insurance / MAXICARE|B*******, C*** P.|WIFE|"
                       "7 ROSAS ST.|0918-222|TEACHER",
                       "|Other guarantor: D*** ***, J*** (FRIEND), ACME",
                       "201|00030003|CRUZ, CARLO|12/14/2026|Self-Pay|NONE||||",
                       "201|00030005|ESTRADA, EMIL|12/01/2026|Others / PERSONAL|ESTRADA, FE|WIFE|||NURSE",
                       "204|00030006|FLORES, FE|12/13/2026|Self-Pay|NONE||||"}
        << QStringList{"Total patients: 5", "Patients without a guarantor: 2"};
    // The three watchers without a leaving date, including the one whose patient has gone home.
    // The masked lines keep the sex, relation, time and rate readable.
    QTest::newRow("watchers")
        << "WatchersList.rpt" << QVariantList{QStringLiteral("THE ADDRESS GIVEN")} << "DAILY WATCHER'S LIST" << true
        << "SAN ISIDRO GENERAL HOSPITAL|THE ADDRESS GIVEN" << QStringList{"As of 12/14/2026 09:00 AM"} << QStringList{}
        << QStringList{"101|ABAD, ANA|00030001|1|ABAD, BEN|M|HUSBAND|12/10/2026 08:00 PM|REGULAR|350.00",
                       "101|B*******, B**|00030002|4|L**, R***|F|FRIEND|12/12/2026 06:00 PM|REGULAR|350.00",
                       "201|DIAZ, DINA DISCHARGED 12/13/2026|00030004|2|DIAZ, ELY|F|SISTER|12/11/2026 09:00 PM|"
                       "ADDITIONAL|200.00"}
        << QStringList{"Total watchers: 3", "Of which on additional beds: 1"};
    QTest::newRow("birthdays")
        << "Patient_WithBirthDays.rpt" << QVariantList{QStringLiteral("THE NAME GIVEN"), QStringLiteral("THE ADDRESS")}
        << "PATIENTS WITH BIRTHDAY TODAY" << false << "THE NAME GIVEN|THE ADDRESS" << QStringList{"12/14/2026"}
        << QStringList{"STATION ONE", "STATION TWO"}
        << QStringList{"101|ABAD, ANA|12/14/1980|46|12/10/2026", "201|ESTRADA, EMIL|12/14/1950|76|12/01/2026"}
        << QStringList{"STATION ONE", "Patients: 1", "STATION TWO", "Patients: 1",
                       "Total patients with a birthday today: 2"};
    // The age here agrees with the admission date and not with today: ABAD is 45, admitted four
    // days before turning 46, while the birthday list shows 46. Days count both ends, so 12/10 to
    // 12/14 gives 5, one more than in the transfer summary.
    QTest::newRow("doctors' patients")
        << "DoctorPxList.rpt" << QVariantList{QString(), QStringLiteral("Monday, December 14, 2026, 09:00 AM")}
        << "DOCTOR'S PATIENT LIST" << true << hospital
        << QStringList{"As of Monday, December 14, 2026, 09:00 AM"}
        << QStringList{"DIMACULANGAN, TERESITA", "DRX", "MAGBANUA, ERNESTO", "VILLANUEVA, RAMON"}
        << QStringList{"101|00030001|ABAD, ANA|45/F|12/10/2026|5|MEDICINE|Co-Attending|PNEUMONIA",
                       "101|00030002|B*******, B**|36/M|12/12/2026|3|MEDICINE|Attending 1|DENGUE",
                       "201|00030003|CRUZ, CARLO|0D0M0Y/M|12/14/2026|1|NEWBORN|Attending 1|",
                       "201|00030005|ESTRADA, EMIL|75/M|12/01/2026|14|MEDICINE|Co-Attending|CHF",
                       "201|00030005|ESTRADA, EMIL|75/M|12/01/2026|14|MEDICINE|Attending 1|CHF",
                       "101|00030001|ABAD, ANA|45/F|12/10/2026|5|MEDICINE|Attending 1|PNEUMONIA",
                       "101|00030002|B*******, B**|36/M|12/12/2026|3|MEDICINE|Co-Attending|DENGUE"}
        << QStringList{"DIMACULANGAN, TERESITA", "Patients: 3", "DRX", "Patients: 1", "MAGBANUA, ERNESTO",
                       "Patients: 1", "VILLANUEVA, RAMON", "Patients: 2", "Total patients: 4"};
    // The totals add up the figures of the rows. Nine beds less seven occupied would be 2, but 101
    // with two too many counts as 0 and the free bed of defective 102 is not offered: 2 + 2 - 1 =
    // 3.
    QTest::newRow("room availability")
        << "RoomAvailability.rpt" << QVariantList{} << "ROOM AVAILABILITY REPORT" << false << hospital
        << QStringList{"As of 12/14/2026 09:00 AM"} << QStringList{"STATION ONE", "STATION TWO"}
        << QStringList{"102||2,500.00|1|0|0|0|DEFECTIVE|DEFECTIVE|", "101||900.00|2|4|0|0|ACTIVE|READY|",
                       "203||1,500.00|1|0|0|1|ACTIVE|ON HOLD|YES", "201||800.00|3|2|1|1|ACTIVE|FOR CLEANING|",
                       "204||700.00|2|1|0|1|ACTIVE|READY|"}
        << QStringList{"STATION ONE",
                       "PRIVATE",
                       "PRIVATE: beds 1    occupied 0    add'l 0    available 0",
                       "WARD",
                       "WARD: beds 2    occupied 4    add'l 0    available 0",
                       "STATION ONE total: beds 3    occupied 4    add'l 0    available 0",
                       "STATION TWO",
                       "PRIVATE",
                       "PRIVATE: beds 1    occupied 0    add'l 0    available 1",
                       "WARD",
                       "WARD: beds 5    occupied 3    add'l 1    available 2",
                       "STATION TWO total: beds 6    occupied 3    add'l 1    available 3",
                       "Rooms: 5    Beds: 9    Occupied: 7    Add'l: 1    Available: 3",
                       "Rooms reserved for today: 1"};
    // The second number counts patients and not beds in use: 101 shows 2 without its watchers, and
    // 201 shows 1 without the newborn, where the availability report has 4 and 2. Within a status
    // the housekeeping groups run from READY to ON HOLD.
    QTest::newRow("room status")
        << "rptRoomStatus.rpt" << QVariantList{} << "ROOM STATUS REPORT" << false << hospital
        << QStringList{"As of 12/14/2026 09:00 AM"} << QStringList{"ACTIVE", "DEFECTIVE", "INACTIVE"}
        << QStringList{"101|STATION ONE|WARD||2|2||", "204|STATION TWO|WARD||2|1||",
                       "201|STATION TWO|WARD||3|1|AIRCON BEING FIXED|", "203|STATION TWO|PRIVATE||1|0||TV, REFRIGERATOR",
                       "102|STATION ONE|PRIVATE||1|0|BROKEN BED|", "202|STATION TWO|PRIVATE||1|0||"}
        << QStringList{"ACTIVE",       "READY",   "READY: 2",          "FOR CLEANING",       "FOR CLEANING: 1",
                       "ON HOLD",      "ON HOLD: 1", "ACTIVE rooms: 4", "DEFECTIVE",          "DEFECTIVE",
                       "DEFECTIVE: 1", "DEFECTIVE rooms: 1", "INACTIVE",  "READY",              "READY: 1",
                       "INACTIVE rooms: 1", "Total rooms: 6"};
    // The total of 2 is the sum of the two stays. The patient's name is expected in full here,
    // while the lists above mask it. His hospital number is compared through a fixed word put in
    // its place by the test.
    QTest::newRow("summary of room transfer")
        << "SummaryOfRoomTransfer.rpt" << QVariantList{QStringLiteral("00030002")} << "SUMMARY OF ROOM TRANSFER"
        << false << hospital << QStringList{} << QStringList{}
        << QStringList{"1|201|STATION TWO|WARD|12/12/2026 10:00 AM|12/13/2026 03:00 PM|1|800.00||",
                       "2|101|STATION ONE|WARD|12/13/2026 03:00 PM|12/14/2026 09:00 AM|1|900.00|NEARER THE STATION|"
                       "SANTOS, MARIA"}
        << QStringList{"Patient Name: BAUTISTA, BEN", "Adm.#: 00030002", "Hosp.#: HOSPNUM2",
                       "Adm. Date: 12/12/2026 10:00 AM", "Dcr. Date: CONFINED", "Total days: 2"};
    QTest::newRow("summary of an unknown admission")
        << "SummaryOfRoomTransfer.rpt" << QVariantList{QStringLiteral("99999999")} << "SUMMARY OF ROOM TRANSFER"
        << false << hospital << QStringList{} << QStringList{} << QStringList{} << QStringList{"No admission found"};
}

// Loads each definition by its file name and prepares it as the program would, then compares from
// the title down to the printed lines. QCOMPARE leaves the test at the first difference, so a
// failure in the header hides those further down.
void tst_directreports::definitionPrepares()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QString, hospitalLines);
    QFETCH(QStringList, headerLines);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, details);
    QFETCH(QStringList, texts);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    // Name, address and user are the same for each case, so any other header line in the
    // expectations must come from the parameters of the report.
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = kNow;
    const report::Document doc = report::prepare(def, in);
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.page.landscape, landscape);
    QCOMPARE(doc.hospitalName + u'|' + doc.hospitalAddress, hospitalLines);
    QCOMPARE(doc.headerLines, headerLines);
    QStringList treeTexts;
    // Only the top entries of the tree are compared. The groups inside a station or a status are
    // checked through their printed lines instead.
    for (const report::TreeNode& n : doc.tree)
        treeTexts << n.label;
    QCOMPARE(treeTexts, tree);
    QCOMPARE(detailLines(doc), details);
    QStringList printed = textsWithFields(doc);
    // The number is given out by the seeding and is not fixed, so it is replaced by a constant
    // word before the comparison. Reports that do not print it are unchanged.
    for (QString& t : printed)
        t.replace(m_hospNum2, QStringLiteral("HOSPNUM2"));
    QCOMPARE(printed, texts);
}

// The menu's way to run a procedure: by its name, on the connection, with its arguments; a name the
// reports do not register is refused before anything runs.
void tst_directreports::procedureRunsByNameOnTheConnection()
{
    QVERIFY(directreports::procedureAvailable(QStringLiteral("sp_Adm_SummaryOfRoomTransfer")));
    // Nothing is returned to compare: the three calls pass when they do not throw. Their results
    // are checked by the tests that call the procedures directly.
    directreports::runProcedure(db(), QStringLiteral("sp_Adm_SummaryOfRoomTransfer"), {QStringLiteral("00030002")});
    directreports::runProcedure(db(), QStringLiteral("sp_Adm_CompanyList"), {});
    directreports::runProcedure(db(), QStringLiteral("sp_Adm_RoomAvailability"), {});
    QVERIFY(!directreports::procedureAvailable(QStringLiteral("sp_Adm_NoSuchList")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             directreports::runProcedure(db(), QStringLiteral("sp_Adm_NoSuchList"), {}));
    // A failing statement reaches the caller.
    db::exec(db(), QStringLiteral("ALTER TABLE Build_File.tbCoCompany RENAME TO tbGoneForATest"));
    QVERIFY_THROWS_EXCEPTION(std::exception, directreports::runProcedure(db(), QStringLiteral("sp_Adm_CompanyList"), {}));
    db::exec(db(), QStringLiteral("ALTER TABLE Build_File.tbGoneForATest RENAME TO tbCoCompany"));
}

// Supplies the main function that creates the application object and runs the slots. The include
// after it is needed because the class with Q_OBJECT is declared in this source and not in a
// header, so its generated code has to be compiled here.
QTEST_MAIN(tst_directreports)
#include "tst_directreports.moc"
