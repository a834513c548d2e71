// The reports of the period dialog on one small hospital and one week, 12/01 to 12/07/2026, whose
// figures are counted by hand below: what each source lists and counts, the lines of its summaries,
// the identities its figures keep (the sources of admission add up, a station's census moves by its
// admissions, discharges and transfers), a first day after the last, an unreadable date, the
// discharge record the lists print of an admission discharged again, and each definition prepared into
// its printed lines.
//
// The week (rooms 101 and 102 of NURSE STATION 1, 6 beds; 201 of NURSE STATION 2, 4 beds; 901 of
// station 2 inactive, its 3 beds not counted; N new, O old):
//   A  12/01 08:00 101, ER visit, MEDICINE, DR001 + DR002 (slot 2), admitting DR002, EMERGENCY, HMO
//      MAXICARE with LOA, PhilHealth, N; moved to 201 on 12/03 10:00; discharged 12/05 10:00 (LOS 4)
//   B  12/02 09:00 102, OPD visit, SURGERY, DR002 in slots 1 and 3, admitting DR001, ELECTIVE,
//      company ACME, package MATERNITY PACKAGE, class PRIVATE / PAYING, O; confined
//   C  12/03 14:00 101, walk-in, MEDICINE, DR001, confidential, package PKG2 (not on file), N;
//      absconded 12/06 11:00 (LOS 3) owing 1,500.00
//   D  12/04 07:00 201, walk-in, MEDICINE, DR001, ELECTIVE, class SERVICE / CHARITY, O; absconded
//      at 18:00, that discharge revoked at 19:00, transferred to PGH at 20:00 (a same-day stay)
//   E  12/05 22:00 102, ER record, MEDICINE, DR001, admitting DR002, EMERGENCY, HMO MAXICARE
//      without LOA, O; died 12/06 20:00 (LOS 1)
//   F  12/02 06:00 201, newborn well baby of B, DR002, N; discharged 12/04 10:00
//   G  12/06 03:00 201, newborn sick baby, outborn, caesarian, DR002, N; confined
//   N3 12/07 23:59:59 201, newborn not tagged, DR002, N; confined
//   H  11/28 10:00 101, MEDICINE, DR001 in slots 1 and 2; discharged 11/30, that discharge revoked
//      on 12/03 09:00; moved to 102 (the same station) on 12/02 15:00; confined
//   Z  11/25 09:00 201, SURGERY, DR002; discharged 12/01 00:00:00 (LOS 6)
//   R  12/03 10:00 101, revoked on 12/03 12:00; R2 11/20, revoked on 11/21; X 12/08 00:00:00
// Patient-days in the week: NS1 A 2 + B 6 + C 3 + E 1 + H 7 = 19; NS2 A 2 + D 1 = 3; newborns F 2 +
// G 2 + N3 1 = 5.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/PeriodReportSources.h"
#include "reports/ReportSources.h"

#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

// The week is held twice, as dates here and as text below, because the sources take text
// parameters while the census comparison steps through QDate values. Both pairs must name the same
// days. The hand-counted figures hold for 12/01 to 12/07 with both end days included, so moving
// either end changes most of the expected numbers.
const QDate kFrom(2026, 12, 1);
const QDate kTo(2026, 12, 7);
// The text form is MM/dd/yyyy with leading zeros. The zeros matter: the last case of
// definitionPrepares passes 7/12/2026 and expects it to be refused as an unreadable date.
const QString kWeekFrom = QStringLiteral("12/01/2026");
const QString kWeekTo = QStringLiteral("12/07/2026");

// Minutes and seconds default to zero, so at(d, 9) is exactly 09:00:00. The boundary cases of the
// fixture rely on such exact times.
QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}
// Takes a day of December 2026. The two edges of the week's end are dec(7, 23, 59, 59), the last
// second inside it, and dec(8, 0), the first midnight outside it.
QDateTime dec(int day, int h, int m = 0, int s = 0)
{
    return at(QDate(2026, 12, day), h, m, s);
}

// A value as the reports print it, near enough: numbers with two decimals, the rest as text.
QString figure(const QVariant& v)
{
    // The type is compared exactly, so the expected strings check it too. A double 25 prints as
    // "25.00", while an integer 3 falls through to the last line and prints as "3"; a count
    // returned as a double would print "3.00" and fail against "LOS=3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    // Seconds are dropped, so two times within the same minute compare as equal in the expected
    // cells.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    // A null value converts to an empty string, so an expectation such as "OPDVisit=" is met by
    // null and by empty text alike. Rates that cannot be computed are expected as the text "n/a",
    // which passes through here unchanged.
    return v.toString();
}

// The daily discharge list, which the period dialog runs for its period too.
const QString kDailyDischarges = QStringLiteral("sp_Adm_DailyDischarges");

// The names of a report's parameters, by position.
QStringList paramNames(const QString& source)
{
    using namespace reports::PeriodSourceName;
    // The newborn list takes its period as one parameter, which is why periodParams joins the two
    // dates for it. The names returned here are matched to the values by position, so their order
    // has to follow the order in which the values are passed.
    if (source == NewbornAdmissions)
        return {QStringLiteral("pPeriod")};
    if (source == kDailyDischarges)
        return {QStringLiteral("pDate")};
    // Three names are given here although periodParams supplies two values, so the tests that call
    // the sources directly run without an address. The address is exercised by definitionPrepares,
    // which passes it as the third value.
    if (source == WalkIn || source == AdmissionLogbookByPeriod)
        return {QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pAddress")};
    // The company comes before the address. definitionPrepares passes four values in this order
    // and expects the third on the first header line and the fourth on the second.
    if (source == DoctorPatientLoad || source == PackageCensus)
        return {QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pCompany"), QStringLiteral("pAddress")};
    return {QStringLiteral("pFrom"), QStringLiteral("pTo")};
}

// Drives unreadableDate_data, which makes two cases from each name. A source added to the period
// dialog gets its date checks by being listed here. The daily discharge list is left out; it is
// run by printsTheLatestDischargeRecord alone.
QStringList everySource()
{
    using namespace reports::PeriodSourceName;
    return {TypeOfAdmissionSummary,
            WalkIn,
            RevokeDischarges,
            Absconded,
            TransferredToOtherHospital,
            AdmissionLogbookByPeriod,
            NewbornAdmissions,
            HmoLoaMonitoring,
            StatisticsByStation,
            DoctorPatientLoad,
            RevokedAdmissions,
            PackageCensus,
            AdmissionSummaryByRange,
            AdmittingDoctors,
            CensusByService};
}

// The period as the dialog passes it to that report.
QVariantList periodParams(const QString& source, const QString& from, const QString& to)
{
    // Joins the dates with a hyphen, as in "12/01/2026-12/07/2026". An empty last day leaves
    // "12/01/2026-", which unreadableDate expects to be refused just like an empty second
    // parameter of the other sources.
    if (source == reports::PeriodSourceName::NewbornAdmissions || source == kDailyDischarges)
        return {from + QLatin1Char('-') + to};
    return {from, to};
}

// The one way the tests call a source directly, without a report definition or any printing. It
// looks the source up by name, fills a context and returns what the source gives: header values,
// row sets and a message that is empty when the period could be read.
report::SourceResult run(const QString& name, const QSqlDatabase& db, const QVariantList& params)
{
    // The lookup goes through the registry that initTestCase fills, so calling run before
    // registerSources ends in the exception below rather than in an empty result.
    const report::Source source = report::findSource(name);
    if (!source)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db;
    ctx.database = QStringLiteral("Patient_Data");
    ctx.paramNames = paramNames(name);
    ctx.params = params;
    // The run is fixed at 12/08/2026 10:00, the morning after the week. Figures that depend on the
    // moment of the run need this: B is still confined, and its expected 7 days so far equal the
    // calendar days 12/02 through 12/08 with both counted.
    ctx.now = dec(8, 10);
    return source(ctx);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. initTestCase builds the
// database once, the tests share it, and cleanupTestCase drops it. A slot named with the suffix
// _data fills the table of cases for the test of the same name, which then runs once per case and
// reads its columns with QFETCH. Because the data is shared, a test that writes has to undo its
// changes.
class tst_periodreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void listsTheAdmissionsOfTheWeek_data();
    void listsTheAdmissionsOfTheWeek();
    void countsOfTheWeek_data();
    void countsOfTheWeek();
    void summaryLines_data();
    void summaryLines();
    void describesEachRow_data();
    void describesEachRow();
    void printsTheLatestDischargeRecord_data();
    void printsTheLatestDischargeRecord();
    void sourcesOfAdmissionAddUp();
    void stationCensusMovesByItsFigures_data();
    void stationCensusMovesByItsFigures();
    void firstDayAfterTheLast_data();
    void firstDayAfterTheLast();
    void unreadableDate_data();
    void unreadableDate();
    void newbornListOfOneDay_data();
    void newbornListOfOneDay();
    void definitionPrepares_data();
    void definitionPrepares();

private:
    // Dereferences m_db, so it is valid from the point in initTestCase where the database is
    // created until cleanupTestCase. The method shares its name with the namespace db; db::exec
    // still finds the namespace, because lookup of a name before :: passes functions over.
    QSqlDatabase db() const { return m_db->db(); }
    void seedWeek();
    QString admit(const QString& name, const seed::Patient& p, const QString& room, seed::Admission a);
    void dischargeRecord(const QString& name, const QDateTime& when, const QString& disposition, const QString& result,
                         const QString& clerk);
    void update(const QString& name, const QString& sql, QVariantList params = {});
    QStringList idsOf(const QStringList& names) const;
    // Owns the test database for the whole run. It is created in initTestCase rather than in the
    // constructor, after the check that an engine is there.
    std::unique_ptr<TestDb> m_db;
    // Filled by admit. Tests name an admission by its letter and translate it through this map, so
    // no expectation depends on the numbers the database hands out. QMap::value gives an empty
    // string for a name that was not admitted.
    QMap<QString, QString> m_id; // the week's admissions by name
    // Kept beside the admission numbers because some columns live in the patient's master record,
    // which is found by hospital number and not by admission.
    QMap<QString, QString> m_hospNum;
    // The time that code asking the database layer for the clock is given. seedWeek moves it
    // before each revocation, so revocations fall on chosen moments of the week, and sets it back
    // to the moment of the run at its end.
    QDateTime m_clock = dec(8, 10);
};

// The reports only read: the week is written once, in one transaction, and every test reads it.
void tst_periodreports::initTestCase()
{
    initTestEnvironment();
    // The registry is emptied before it is filled, so the tests look up their sources among those
    // registered on the next line.
    report::clearSources();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Installed before the seeding, because the revocation procedures are called without a time
    // and the expected "RevokeDate=12/03/2026 09:00" is the value m_clock has at that call. The
    // lambda reads the member at the time of the call, so a later assignment to m_clock takes
    // effect without installing it again.
    db::setClockOverride([this] { return m_clock; });
    db::Transaction tx(db());
    seedWeek();
    tx.commit();
    m_clock = dec(8, 10);
}

void tst_periodreports::cleanupTestCase()
{
    // The override holds a pointer to this object, so it is taken away before the object ends. The
    // reset that follows does nothing when initTestCase stopped before it made a database, since
    // the pointer is then still empty.
    db::setClockOverride({});
    m_db.reset();
}

// Creates a patient and one admission for it, and files both numbers under the fixture's name. The
// admission is taken by value so that the missing clerk can be filled in here. A name used twice
// would replace the earlier entry in both maps, so names have to be unique.
QString tst_periodreports::admit(const QString& name, const seed::Patient& p, const QString& room, seed::Admission a)
{
    // Clerk 1001 admits unless the caller names another. The logbook and the revoked admissions
    // list expect this clerk's name, while the revocations of the week are made by 1002, so a
    // report that mixed up the two roles would print the wrong name.
    if (a.admitClerk.isEmpty())
        a.admitClerk = QStringLiteral("1001");
    const QString hospNum = seed::patient(db(), p);
    const QString id = seed::admit(db(), hospNum, room, a);
    m_id.insert(name, id);
    m_hospNum.insert(name, hospNum);
    return id;
}

// The discharge window's record of a discharge (Patient_Data.tbAdmDischarge).
void tst_periodreports::dischargeRecord(const QString& name, const QDateTime& when, const QString& disposition,
                                        const QString& result, const QString& clerk)
{
    // This row is separate from what seed::discharge writes on the admission, and the fixture
    // calls both where a list needs the record. F gets no such row. How the patient left is fixed
    // to '3' here; printsTheLatestDischargeRecord gives the records distinct values of its own. A
    // null result, as for C, is passed on as it is.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, ResultID, "
                            "DispositionID, HowDischargeID, userid) VALUES (?, ?, ?, ?, ?, '3', ?)"),
             {m_hospNum.value(name), m_id.value(name), db::toDb(when), result, disposition, clerk});
}

void tst_periodreports::update(const QString& name, const QString& sql, QVariantList params)
{
    // The admission number is appended after the caller's parameters, so it has to be the last
    // placeholder of the statement. That is why the INSERT statements passed here name IDNum as
    // their last column, and why F's update has the mother's number first and its own after it.
    params << m_id.value(name);
    db::exec(db(), sql, params);
}

// Keeps the order of the names. The result is compared directly where one admission at most is
// expected, and sorted by the caller where the order of the list is not being tested.
QStringList tst_periodreports::idsOf(const QStringList& names) const
{
    QStringList out;
    for (const QString& n : names)
        out << m_id.value(n);
    return out;
}

// Writes the reference tables first and then the admissions, which refer to them by code. Most
// blocks stand alone, but B has to come before F, whose record carries B's admission number as its
// mother's, and within a block the order of discharge, revocation and second discharge builds the
// state the reports read.
void tst_periodreports::seedWeek()
{
    const QSqlDatabase d = db();
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("second2026"), {.lastName = "REYES", .firstName = "JOSE"});
    // With room 102 this makes 4 + 2 = 6 beds in station 1. The station's bed occupancy is counted
    // against 6 beds times 7 days, that is 42.
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 1"});
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::room(d, QStringLiteral("201"), QStringLiteral("NS2"), QStringLiteral("PRV"), 4,
               {.stationName = "NURSE STATION 2"});
    // Three beds that must not appear in a total. If they were counted, station 2 would have 7
    // beds instead of 4 and its occupancy would be 3 of 49 patient-days instead of 3 of 28, or
    // 6.12 instead of the expected 10.71.
    seed::room(d, QStringLiteral("901"), QStringLiteral("NS2"), QStringLiteral("PRV"), 3);
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID = '901'"));
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    seed::doctor(d, QStringLiteral("DR002"), {.lastName = "ABAD", .firstName = "CARMEN"});
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::service(d, QStringLiteral("SUR"), QStringLiteral("SURGERY"));
    // F, G and N3 are admitted on this service. They are kept apart from the station figures and
    // shown on a line of their own there, but they count as admissions in the other summaries.
    seed::service(d, QStringLiteral("13"), QStringLiteral("NEWBORN"));
    seed::company(d, QStringLiteral("ACME"), QStringLiteral("ACME CORPORATION"));
    seed::company(d, QStringLiteral("HMO1"), QStringLiteral("MAXICARE"));
    seed::company(d, QStringLiteral("PKG1"), QStringLiteral("MATERNITY PACKAGE"));
    seed::patientClass(d, QStringLiteral("PAY"), QStringLiteral("PRIVATE / PAYING"));
    seed::patientClass(d, QStringLiteral("SVC"), QStringLiteral("SERVICE / CHARITY"));
    // The disposition ' ABSCONDED ' is stored with spaces around it on purpose: the lists must
    // still recognise it and print it trimmed. The spelling 'Transfered' is likewise data, and the
    // expected cells repeat it exactly as stored.
    for (const char* sql :
         {"INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('EL', 'ELECTIVE')",
          "INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('EM', 'EMERGENCY')",
          "INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('1', 'Recovered')",
          "INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('3', 'Unimproved')",
          "INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('4', 'Died')",
          "INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES ('1', 'Discharged')",
          "INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES ('2', 'Transfered')",
          "INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES ('4', ' ABSCONDED ')",
          "INSERT INTO Patient_Data.tbAdmPHICTable (PHICCode, PHICDescription) VALUES ('EP', "
          "'EMPLOYED - PRIVATE SECTOR')",
          "INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom) VALUES ('PGH', "
          "'PHILIPPINE GENERAL HOSPITAL')",
          "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('1003', 'STA. CRUZ', 'MANILA')",
          "INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('M', 'MARRIED')",
          "INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES ('RC', 'ROMAN CATHOLIC')"})
        db::exec(d, QString::fromLatin1(sql));

    // Z, before the week, out at its first midnight.
    admit(QStringLiteral("Z"), {.lastName = "UY", .firstName = "LINA", .sex = "F"}, QStringLiteral("201"),
          {.admDate = at(QDate(2026, 11, 25), 9), .doctor = "DR002", .service = "SUR", .admType = "O"});
    // The discharge falls on the very first moment of the period. It counts as a discharge of the
    // week with a stay of 6 days, from 11/25 to 12/01, but adds no patient-day, because Z is
    // already out at the end of 12/01. DR002 therefore has Z among the patients without any days
    // for it.
    seed::discharge(d, m_id.value(QStringLiteral("Z")), dec(1, 0),
                    {.clerk = "1001", .disposition = "1", .result = "1"});
    dischargeRecord(QStringLiteral("Z"), dec(1, 0), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1001"));

    // H: discharged on 11/30, the discharge revoked on 12/03; moved within station 1.
    admit(QStringLiteral("H"), {.lastName = "GARCIA", .firstName = "ELENA", .sex = "F"}, QStringLiteral("101"),
          {.admDate = at(QDate(2026, 11, 28), 10), .doctor = "DR001", .service = "MED", .admType = "O"});
    // The same doctor now stands in two slots of one admission. DR001 must still have H once, as
    // attending 1, with no co-attending patient: the expected line is 5 patients, 5 attending and
    // 0 co-attending.
    update(QStringLiteral("H"),
           QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = 'DR001' WHERE IDNum = ?"));
    seed::discharge(d, m_id.value(QStringLiteral("H")), at(QDate(2026, 11, 30), 10),
                    {.clerk = "1001", .disposition = "1", .result = "1"});
    dischargeRecord(QStringLiteral("H"), at(QDate(2026, 11, 30), 10), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1001"));
    // The revocation takes its time from the clock, so the clock is set first. The discharge lies
    // before the week and its revocation inside it, which shows that the list of revoked
    // discharges goes by the day of revocation.
    m_clock = dec(3, 9);
    Patient_Data::sp_Adm_RevokeDischarge(d, m_id.value(QStringLiteral("H")), QStringLiteral("1002"));
    // A move between two rooms of the same station must not count as a transfer in or out. The
    // expected totals of 1 in and 1 out belong to A alone.
    seed::roomTransfer(d, m_id.value(QStringLiteral("H")),
                       {.oldRoom = "101", .newRoom = "102", .transferDate = dec(2, 15)});
    // The patient's present room is set to agree with the move above, so H is found in room 102
    // both by the transfer ledger and by the admission row.
    update(QStringLiteral("H"), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = '102' WHERE IDNum = ?"));

    // A: from the ER, HMO with its LOA, PhilHealth, moved to station 2, home on 12/05.
    seed::outPatientVisit(d, QStringLiteral("ER-1"), QStringLiteral("000900"), {.erNum = "ER-0001"});
    // The admission points at visit ER-1, which carries an emergency room number, and so counts as
    // coming from the ER. B points at a visit without such a number and counts as OPD, and E
    // reaches the ER through a record in tbERMaster instead.
    admit(QStringLiteral("A"),
          {.lastName = "ZAMORA",
           .firstName = "JOSE",
           .birthDate = {1981, 3, 2},
           .civilStatus = "M",
           .houseStreet = "12 MABINI ST.",
           .zipCode = "1003"},
          QStringLiteral("101"),
          {.admDate = dec(1, 8),
           .doctor = "DR001",
           .service = "MED",
           .admType = "N",
           .accountNumII = "HMO1",
           .opdIDNum = "ER-1"});
    // One admission carries nearly all the codes the logbook and the HMO list print. HMONum is
    // what makes the letter "ON FILE" for A; E has the same plan without it and is expected as
    // "NONE".
    update(QStringLiteral("A"),
           QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'I', AttendingDr2 = 'DR002', AdmittingDr = "
                          "'DR002', HMONum = 'LOA-1', PrincipalCardHolderName = 'ZAMORA, JOSE', "
                          "PrincipalCardHolderNumber = 'MX-100', Used_PHICMemberNumber = '19-000965737-1', "
                          "MedicareType = 'EP' WHERE IDNum = ?"));
    update(QStringLiteral("A"),
           QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EM' WHERE IDNum = ?"));
    // Occupation and religion belong to the patient and not to the admission, so these two
    // statements go by hospital number and cannot use update.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET Occupation = 'ENGINEER' WHERE HospNum = ?"),
             {m_hospNum.value(QStringLiteral("A"))});
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES (?, 'RC')"),
             {m_hospNum.value(QStringLiteral("A"))});
    update(QStringLiteral("A"), QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (AdmDiagnosis, IDNum) "
                                               "VALUES ('PNEUMONIA', ?)"));
    update(QStringLiteral("A"), QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (InformantName, "
                                               "InformantRelation, IDNum) VALUES ('ZAMORA, MARIA', 'WIFE', ?)"));
    update(QStringLiteral("A"), QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (GuarantorName, IDNum) "
                                               "VALUES ('ZAMORA, MARIA', ?)"));
    // The one move between stations in the week. A's four patient-days split there: the ends of
    // 12/01 and 12/02 belong to station 1, those of 12/03 and 12/04 to station 2. Lists that print
    // the room of admission still show 101.
    seed::roomTransfer(d, m_id.value(QStringLiteral("A")),
                       {.oldRoom = "101", .newRoom = "201", .transferDate = dec(3, 10)});
    seed::discharge(d, m_id.value(QStringLiteral("A")), dec(5, 10),
                    {.clerk = "1001", .disposition = "1", .result = "1"});
    // The room the move took the patient to (after the discharge gave the bed back to the room the
    // ledger holds it in).
    update(QStringLiteral("A"), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = '201' WHERE IDNum = ?"));
    dischargeRecord(QStringLiteral("A"), dec(5, 10), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1001"));
    const QString a = m_id.value(QStringLiteral("A"));
    // These four lines give the HMO row: charges 10,000.00, professional fees 2,000.00, and
    // deposits with payments 3,000.00 + 1,000.00 = 4,000.00. The expected balance is 10,000.00 -
    // 4,000.00 = 6,000.00; the professional fees are shown but are not part of it. Deposits and
    // payments are stored as negative amounts and printed as positive ones.
    seed::billingLine(d, a, QStringLiteral("D"), QStringLiteral("10000.00"), {.revenueId = "RM"});
    seed::billingLine(d, a, QStringLiteral("P"), QStringLiteral("2000.00"), {.revenueId = "MD"});
    seed::billingLine(d, a, QStringLiteral("C"), QStringLiteral("-3000.00"), {.revenueId = "DE"});
    seed::billingLine(d, a, QStringLiteral("C"), QStringLiteral("-1000.00"), {.revenueId = "PY"});

    // B: from the OPD, a company's, on a package; the mother of F.
    seed::outPatientVisit(d, QStringLiteral("OPD-1"), QStringLiteral("000901"));
    admit(QStringLiteral("B"), {.lastName = "ABAD", .firstName = "LUZ", .birthDate = {1990, 5, 5}, .sex = "F"},
          QStringLiteral("102"),
          {.admDate = dec(2, 9), .doctor = "DR002", .service = "SUR", .admType = "O", .opdIDNum = "OPD-1"});
    // DR002 is in slots 1 and 3 and must count once for this patient. The admitting doctor differs
    // from the attending one, so the admitting doctors list and the doctors' load put B under
    // different names.
    update(QStringLiteral("B"), QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'ACME', "
                                               "AttendingDr3 = 'DR002', AdmittingDr = 'DR001' WHERE IDNum = ?"));
    // The class is written on the admission here. D has it on the master record instead, and the
    // summary by patient class has to find both.
    update(QStringLiteral("B"), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EL', "
                                               "PackageID = 'PKG1', PatientClass = 'PAY' WHERE IDNum = ?"));

    // F: B's well baby, home on 12/04.
    admit(QStringLiteral("F"), {.lastName = "ABAD", .firstName = "BABY BOY", .birthDate = {2026, 12, 2}},
          QStringLiteral("201"), {.admDate = dec(2, 6), .doctor = "DR002", .service = "13", .admType = "N"});
    // The mother's number fills the first placeholder, and update adds F's own for the second. The
    // newborn list follows it to print the mother's name, admission number and room 102, while F
    // itself lies in room 201.
    update(QStringLiteral("F"),
           QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 1, isOutborn = 0, "
                          "isCaesarianDelivery = 0, MotherIDNum = ? WHERE IDNum = ?"),
           {m_id.value(QStringLiteral("B"))});
    // The seed takes a birth date without a time, so the time of birth is written afterwards. The
    // newborn list prints it as 12/02/2026 05:30, half an hour before the admission.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
             {db::toDb(dec(2, 5, 30)), m_hospNum.value(QStringLiteral("F"))});
    update(QStringLiteral("F"), QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (Weight, Height, IDNum) "
                                               "VALUES ('3.1 kg', '50 cm', ?)"));
    // No clerk, no disposition and no discharge record are given. The discharge still counts on
    // the newborn line of the station statistics and in the doctors' total of 6.
    seed::discharge(d, m_id.value(QStringLiteral("F")), dec(4, 10), {.result = "1"});

    // C: a confidential walk-in on a package not on file, absconded owing 1,500.00.
    admit(QStringLiteral("C"), {.lastName = "REYES", .firstName = "PEDRO"}, QStringLiteral("101"),
          {.admDate = dec(3, 14), .doctor = "DR001", .service = "MED", .admType = "N", .confidential = true});
    // PKG2 is not among the companies seeded above, so there is no description to find. The
    // package census must keep the admission and print the code itself instead of dropping the
    // row.
    update(QStringLiteral("C"),
           QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PackageID = 'PKG2' WHERE IDNum = ?"));
    // Disposition 4 makes this the one absconding that stands. The stay from 12/03 14:00 to 12/06
    // 11:00 counts as 3 days although it is less than 72 hours, so the length of stay goes by
    // dates and not by full days elapsed.
    seed::discharge(d, m_id.value(QStringLiteral("C")), dec(6, 11), {.clerk = "1001", .disposition = "4"});
    dischargeRecord(QStringLiteral("C"), dec(6, 11), QStringLiteral("4"), QString(), QStringLiteral("1001"));
    const QString c = m_id.value(QStringLiteral("C"));
    // The balance expected for C is 2,000.00 - 500.00 = 1,500.00. The 300.00 of professional fees
    // stays out of it, as with A; including it would give 1,800.00.
    seed::billingLine(d, c, QStringLiteral("D"), QStringLiteral("2000.00"), {.revenueId = "RM"});
    seed::billingLine(d, c, QStringLiteral("P"), QStringLiteral("300.00"), {.revenueId = "MD"});
    seed::billingLine(d, c, QStringLiteral("C"), QStringLiteral("-500.00"), {.revenueId = "PY"});

    // R: revoked the day it was made.
    admit(QStringLiteral("R"), {.lastName = "TORRES", .firstName = "MIGUEL"}, QStringLiteral("101"),
          {.admDate = dec(3, 10), .doctor = "DR001", .service = "MED"});
    // Both calls below take their time from the clock. Two hours after the admission is still the
    // same day, so R would count on 12/03 if a list failed to leave out revoked admissions.
    m_clock = dec(3, 12);
    // The row for the report is written first, its remarks are added to it, and the admission
    // itself is revoked last. The list of revoked admissions is expected to print the admission as
    // it was, with room, service and doctor, together with those remarks.
    Patient_Data::sp_adm_RevokeAdmission_Report(d, m_id.value(QStringLiteral("R")));
    update(QStringLiteral("R"), QStringLiteral("UPDATE Patient_Data.tbpatient_Revoke_Report SET Remarks = "
                                               "'WRONG PATIENT CHOSEN' WHERE IDNum = ?"));
    Patient_Data::sp_Adm_RevokeAdmission(d, m_id.value(QStringLiteral("R")), QStringLiteral("1002"), QString());

    // D: its absconding revoked, then transferred to another hospital the same evening.
    admit(QStringLiteral("D"), {.lastName = "DIZON", .firstName = "RAUL"}, QStringLiteral("201"),
          {.admDate = dec(4, 7), .doctor = "DR001", .service = "MED", .admType = "O"});
    update(QStringLiteral("D"),
           QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EL' WHERE IDNum = ?"));
    // The class is put on the master record and left off the admission. The summary by class is
    // expected to fall back on it and show one admission under SERVICE / CHARITY.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET PatientType = 'SVC' WHERE HospNum = ?"),
             {m_hospNum.value(QStringLiteral("D"))});
    // The first of two discharges of D. It is revoked an hour later, so D must be missing from the
    // absconded list while this discharge, with its disposition and its time of 18:00, still
    // appears in the list of revoked ones.
    seed::discharge(d, m_id.value(QStringLiteral("D")), dec(4, 18),
                    {.clerk = "1001", .disposition = "4", .result = "1"});
    dischargeRecord(QStringLiteral("D"), dec(4, 18), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1001"));
    // The clock is moved between the two discharges, so the revocation lies after the first and
    // before the second. The list of revoked discharges prints this time as the day of revocation.
    m_clock = dec(4, 19);
    Patient_Data::sp_Adm_RevokeDischarge(d, m_id.value(QStringLiteral("D")), QStringLiteral("1002"));
    // The discharge that stands: another clerk, disposition and result than the first, so a report
    // that picked the wrong one shows it. Admitted at 07:00 and out at 20:00 on the same day, D
    // counts one patient-day and a stay of 1.
    seed::discharge(d, m_id.value(QStringLiteral("D")), dec(4, 20),
                    {.clerk = "1002", .disposition = "2", .result = "3"});
    dischargeRecord(QStringLiteral("D"), dec(4, 20), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1002"));
    // The destination is stored as a code and as a name, and the list prints both as one cell, the
    // name followed by the code in brackets.
    update(QStringLiteral("D"),
           QStringLiteral("UPDATE Patient_Data.tbPatient SET HospID = 'PGH', ReferredTo = "
                          "'PHILIPPINE GENERAL HOSPITAL', ReasonReferredTo = 'FOR DIALYSIS', "
                          "TransferDate = ? WHERE IDNum = ?"),
           {db::toDb(dec(4, 20))});

    // E: through the ER record, HMO without an LOA, died within the day.
    admit(QStringLiteral("E"), {.lastName = "CRUZ", .firstName = "ANA", .birthDate = {1940, 1, 15}, .sex = "F"},
          QStringLiteral("102"),
          {.admDate = dec(5, 22), .doctor = "DR001", .service = "MED", .admType = "O", .accountNumII = "HMO1"});
    // E has no visit number on its admission; this record alone ties it to the emergency room.
    // Without it the sources of admission would be 1 from the ER and 6 direct instead of 2 and 5.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum) VALUES ('ER-0002', ?, ?)"),
             {m_hospNum.value(QStringLiteral("E")), m_id.value(QStringLiteral("E"))});
    update(QStringLiteral("E"),
           QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'I', AdmittingDr = 'DR002' "
                          "WHERE IDNum = ?"));
    update(QStringLiteral("E"),
           QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EM' WHERE IDNum = ?"));
    // Result 4 makes this a death although the disposition is the ordinary 1. Station 1 therefore
    // shows one discharge, C, and one death, E; the two are separate columns, but both stays enter
    // the average, (3 + 1) / 2 = 2.00.
    seed::discharge(d, m_id.value(QStringLiteral("E")), dec(6, 20),
                    {.clerk = "1001", .disposition = "1", .result = "4"});
    dischargeRecord(QStringLiteral("E"), dec(6, 20), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1001"));
    seed::billingLine(d, m_id.value(QStringLiteral("E")), QStringLiteral("D"), QStringLiteral("500.00"),
                      {.revenueId = "RM"});

    // G and N3: a sick outborn baby and one not tagged, the last second of the week.
    admit(QStringLiteral("G"), {.lastName = "LIM", .firstName = "BABY GIRL", .birthDate = {2026, 12, 5}, .sex = "F"},
          QStringLiteral("201"), {.admDate = dec(6, 3), .doctor = "DR002", .service = "13", .admType = "N"});
    // The three flags are the reverse of F's, so well and sick, inborn and outborn, normal and
    // caesarian are each covered. G was born on 12/05 and admitted on 12/06, a difference
    // newbornListOfOneDay uses.
    update(QStringLiteral("G"), QStringLiteral("UPDATE Patient_Data.tbPatient SET isWellBaby = 0, isOutborn = 1, "
                                               "isCaesarianDelivery = 1 WHERE IDNum = ?"));
    // None of the three flags is set, which the newborn list must print as "Not tagged" with empty
    // birth and delivery cells rather than as a sick baby. The admission time tests that the last
    // day is included up to its final second.
    admit(QStringLiteral("N3"), {.lastName = "SY", .firstName = "BABY BOY", .birthDate = {2026, 12, 7}},
          QStringLiteral("201"), {.admDate = dec(7, 23, 59, 59), .doctor = "DR002", .service = "13", .admType = "N"});

    // Outside the week: R2 revoked on 11/21; X admitted the midnight after it.
    admit(QStringLiteral("R2"), {.lastName = "LIM", .firstName = "ROSA"}, QStringLiteral("101"),
          {.admDate = at(QDate(2026, 11, 20), 10), .doctor = "DR001", .service = "MED"});
    // The clock goes back before the week here, after the later revocations are already written.
    // R2 must stay out of both the admissions and the revoked list of the week.
    m_clock = at(QDate(2026, 11, 21), 8);
    Patient_Data::sp_Adm_RevokeAdmission(d, m_id.value(QStringLiteral("R2")), QStringLiteral("1001"), QString());
    // One second after N3, and outside the week. A period whose end were compared as less than or
    // equal to the next midnight would let X in and make 9 admissions.
    admit(QStringLiteral("X"), {.lastName = "SY", .firstName = "HENRY"}, QStringLiteral("201"),
          {.admDate = dec(8, 0), .doctor = "DR001", .service = "MED"});
    // Back to the moment of the run. Later calls that ask for the clock must not get the November
    // time set above.
    m_clock = dec(8, 10);
}

// ---- What each list holds ----

void tst_periodreports::listsTheAdmissionsOfTheWeek_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("rowSet");
    QTest::addColumn<QStringList>("admissions"); // by fixture name, in any order
    using namespace reports::PeriodSourceName;
    // The eight admissions that stand in the week. H and Z were admitted before it, X after it,
    // and R was revoked, though each of these takes part in some other figure.
    const QStringList week{"A", "B", "C", "D", "E", "F", "G", "N3"};
    QTest::newRow("walk-ins and OPD: the ER's left out")
        << WalkIn << "rows" << QStringList{"B", "C", "D", "F", "G", "N3"};
    // H was discharged on 11/30, before the week, and is listed because the revocation fell on
    // 12/03. Selecting by the date of discharge would leave D alone here.
    QTest::newRow("revoked discharges: by the day of revocation")
        << RevokeDischarges << "rows" << QStringList{"H", "D"};
    QTest::newRow("absconded: a revoked absconding does not count") << Absconded << "rows" << QStringList{"C"};
    QTest::newRow("transferred to another hospital") << TransferredToOtherHospital << "rows" << QStringList{"D"};
    QTest::newRow("logbook: the week's admissions, revoked absent") << AdmissionLogbookByPeriod << "rows" << week;
    QTest::newRow("newborns by admission date") << NewbornAdmissions << "rows" << QStringList{"F", "G", "N3"};
    QTest::newRow("HMO admissions") << HmoLoaMonitoring << "rows" << QStringList{"A", "E"};
    QTest::newRow("revoked admissions: by the day of revocation") << RevokedAdmissions << "rows" << QStringList{"R"};
    QTest::newRow("admissions on a package") << PackageCensus << "rows" << QStringList{"B", "C"};
    QTest::newRow("admitting doctors") << AdmittingDoctors << "rows" << week;
}

void tst_periodreports::listsTheAdmissionsOfTheWeek()
{
    QFETCH(QString, source);
    QFETCH(QString, rowSet);
    QFETCH(QStringList, admissions);
    const report::SourceResult r = run(source, db(), periodParams(source, kWeekFrom, kWeekTo));
    // An empty message means the source accepted the period. It is checked first, because a
    // refused period gives no rows and would otherwise fail further down with a less helpful
    // difference.
    QCOMPARE(r.message, QString());
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(),
             QStringLiteral("Period: 12/01/2026 to 12/07/2026"));
    const report::RowSet rows = r.sets.value(rowSet);
    QStringList found;
    for (int i = 0; i < rows.rows.size(); ++i)
        found << rows.value(i, QStringLiteral("IDNum")).toString();
    // Both sides are sorted, so this test checks which admissions a list holds and how often, but
    // not their order. An admission listed twice makes the lists differ in length and fails.
    found.sort();
    QStringList expected = idsOf(admissions);
    expected.sort();
    QCOMPARE(found, expected);
}

void tst_periodreports::countsOfTheWeek_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("values"); // "Name=figure"
    using namespace reports::PeriodSourceName;
    // The eight admissions divide twice: by source into A and E from the ER, B from the OPD and
    // five direct, and by status into five new (A, C, F, G, N3) and three old (B, D, E).
    QTest::newRow("type of admission") << TypeOfAdmissionSummary << QStringList{"Admissions=8",       "ER=2",  "OPD=1",
                                                                                "Direct=5",           "New=5", "Old=3",
                                                                                "TotalPercent=100.00"};
    QTest::newRow("walk-ins and OPD") << WalkIn << QStringList{"Admissions=6", "Direct=5", "OPD=1", "ER=0"};
    QTest::newRow("revoked discharges") << RevokeDischarges << QStringList{"RevokedDischarges=2"};
    QTest::newRow("absconded: what they owe") << Absconded << QStringList{"Discharges=1", "TotalBalance=1500.00"};
    QTest::newRow("transferred") << TransferredToOtherHospital << QStringList{"Discharges=1"};
    QTest::newRow("logbook") << AdmissionLogbookByPeriod
                             << QStringList{"Admissions=8", "New=5", "Old=3", "ER=2", "OPD=1", "Direct=5"};
    QTest::newRow("newborns: male and female") << NewbornAdmissions << QStringList{"Newborns=3", "Male=2", "Female=1"};
    // The totals add A and E: charges 10,000.00 + 500.00, and a balance of 6,000.00 + 500.00 =
    // 6,500.00. The fees of 2,000.00 are A's and again stay out of the balance.
    QTest::newRow("HMO: patients without LOA, the accounts")
        << HmoLoaMonitoring << QStringList{"Patients=2",
                                           "WithoutLOA=1",
                                           "TotalCharges=10500.00",
                                           "TotalPF=2000.00",
                                           "TotalDepositsPayments=4000.00",
                                           "TotalBalance=6500.00"};
    // From 22 patient-days over 7 days and 10 beds come an average census of 22 / 7 = 3.14 and an
    // occupancy of 22 / 70 = 31.43 percent. The average stay covers the discharged and the dead: Z
    // 6, A 4, C 3, D 1 and E 1 make 15 / 5 = 3.00.
    QTest::newRow("statistics by station: the hospital without newborns") << StatisticsByStation
                                                                          << QStringList{"Days=7",
                                                                                         "TotalBeds=10",
                                                                                         "TotalAdmissions=5",
                                                                                         "TotalTransfersIn=1",
                                                                                         "TotalTransfersOut=1",
                                                                                         "TotalDischarged=4",
                                                                                         "TotalDeaths=1",
                                                                                         "TotalPatientDays=22",
                                                                                         "TotalADC=3.14",
                                                                                         "TotalBOR=31.43",
                                                                                         "TotalALOS=3.00"};
    // The totals count distinct patients and are not the sums of the two doctors' lines. The lines
    // have 5 + 6 = 11 patients and 16 + 15 = 31 days, because A with its 4 days stands under both
    // doctors; the totals are 10 and 27.
    QTest::newRow("doctors' load: distinct patients")
        << DoctorPatientLoad << QStringList{"TotalPatients=10", "TotalAttending1=10", "TotalCoAttending=1",
                                            "TotalAdmitted=8",  "TotalDischarged=6",  "TotalPatientDays=27"};
    QTest::newRow("revoked admissions") << RevokedAdmissions << QStringList{"RevokedAdmissions=1"};
    QTest::newRow("packages") << PackageCensus << QStringList{"Admissions=2"};
    QTest::newRow("summary") << AdmissionSummaryByRange
                             << QStringList{"Admissions=8", "Newborns=3", "TotalPercent=100.00"};
    QTest::newRow("admitting doctors") << AdmittingDoctors << QStringList{"Admissions=8"};
    // Newborns are part of these totals: 22 patient-days of the stations and 5 of the newborns
    // make 27. The returning share is 3 of 8, or 37.50 percent.
    QTest::newRow("census by service: newborns included")
        << CensusByService
        << QStringList{"TotalNew=5", "TotalReturning=3", "TotalAdmissions=8", "TotalPercentReturning=37.50",
                       "TotalPatientDays=27"};
}

void tst_periodreports::countsOfTheWeek()
{
    QFETCH(QString, source);
    QFETCH(QStringList, values);
    const report::SourceResult r = run(source, db(), periodParams(source, kWeekFrom, kWeekTo));
    QCOMPARE(r.message, QString());
    for (const QString& v : values) {
        const QString name = v.section(QLatin1Char('='), 0, 0);
        // Checked before the comparison because a value that is not there would read as an empty
        // string. The failure then names the missing value instead of showing an empty figure.
        QVERIFY2(r.values.contains(name), qPrintable(name));
        QCOMPARE(name + QLatin1Char('=') + figure(r.values.value(name)), v);
    }
}

// ---- The lines of the summaries ----

void tst_periodreports::summaryLines_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("labelColumn");
    QTest::addColumn<QString>("label");     // "Dimension|Label" for the summary by dimension
    QTest::addColumn<QStringList>("cells"); // "Column=figure"
    using namespace reports::PeriodSourceName;
    const QString f = kWeekFrom;
    const QString t = kWeekTo;
    QTest::newRow("type: ELECTIVE") << TypeOfAdmissionSummary << f << t << "AdmissionType"
                                    << "ELECTIVE" << QStringList{"ER=0",  "OPD=1", "Direct=1",     "Total=2",
                                                                 "New=0", "Old=2", "Percent=25.00"};
    QTest::newRow("type: EMERGENCY") << TypeOfAdmissionSummary << f << t << "AdmissionType"
                                     << "EMERGENCY" << QStringList{"ER=2",  "OPD=0", "Direct=0",     "Total=2",
                                                                   "New=1", "Old=1", "Percent=25.00"};
    QTest::newRow("type: none, newborns among them")
        << TypeOfAdmissionSummary << f << t << "AdmissionType"
        << "(none)" << QStringList{"ER=0", "OPD=0", "Direct=4", "Total=4", "New=4", "Old=0", "Percent=50.00"};
    // Admissions A, B, C and E; A leaves for station 2. The 19 patient-days give 19 / 7 = 2.71 and
    // 19 / 42 = 45.24 percent.
    QTest::newRow("station 1: out to station 2, a death")
        << StatisticsByStation << f << t << "Station"
        << "NURSE STATION 1"
        << QStringList{"Beds=6",   "Admissions=4",   "TransfersIn=0", "TransfersOut=1", "Discharged=1",
                       "Deaths=1", "PatientDays=19", "ADC=2.71",      "BOR=45.24",      "ALOS=2.00"};
    // The three discharges are Z, A and D, although A was admitted in station 1: a discharge
    // belongs to the station the patient leaves from. Their stays of 6, 4 and 1 days average 11 /
    // 3 = 3.67. D's single day is a same-day stay, counted so that it does not vanish from the
    // census days.
    QTest::newRow("station 2: the inactive room's beds left out, a same-day stay")
        << StatisticsByStation << f << t << "Station"
        << "NURSE STATION 2"
        << QStringList{"Beds=4",   "Admissions=1",  "TransfersIn=1", "TransfersOut=0", "Discharged=3",
                       "Deaths=0", "PatientDays=3", "ADC=0.43",      "BOR=10.71",      "ALOS=3.67"};
    // Newborns have no beds of their own in the count, so the beds and the two rates that depend
    // on them are empty rather than zero or "n/a".
    QTest::newRow("station: newborns on their own line")
        << StatisticsByStation << f << t << "Station"
        << "Newborns"
        << QStringList{"Beds=", "Admissions=3", "Discharged=1", "Deaths=0", "PatientDays=5", "ADC=", "BOR="};
    // With the dates reversed the period has no days. The station is still listed with its beds,
    // the counts are 0, and the rates, which would divide by zero, are "n/a".
    QTest::newRow("station: a first day after the last")
        << StatisticsByStation << kWeekTo << kWeekFrom << "Station"
        << "NURSE STATION 1"
        << QStringList{"Beds=6", "Admissions=0", "PatientDays=0", "ADC=n/a", "BOR=n/a", "ALOS=n/a"};
    // The patients are A, C, D, E and H. H was admitted before the week, so 4 are admitted, and it
    // is still confined, so 4 are discharged. The days are 4 + 3 + 1 + 1 + 7 = 16.
    QTest::newRow("doctor: two slots of one admission count once")
        << DoctorPatientLoad << f << t << "Doctor"
        << "VILLANUEVA, RAMON"
        << QStringList{"Patients=5", "Attending1=5", "CoAttending=0", "Admitted=4", "Discharged=4", "PatientDays=16"};
    // A is the co-attended patient; B, F, G, N3 and Z are attended in slot 1. Z was admitted
    // before the week, which leaves 5 admitted, and A, F and Z are discharged. The days are 4 + 6
    // + 2 + 2 + 1 + 0 = 15.
    QTest::newRow("doctor: co-attending of one")
        << DoctorPatientLoad << f << t << "Doctor"
        << "ABAD, CARMEN"
        << QStringList{"Patients=6", "Attending1=5", "CoAttending=1", "Admitted=5", "Discharged=3", "PatientDays=15"};
    // Admissions and patient-days cover different patients here. The 4 admissions are A, C, D and
    // E, and their days make 9; the other 7 are those of H, who was admitted before the week but
    // was in bed throughout it.
    QTest::newRow("service: MEDICINE, a stay from before the week")
        << CensusByService << f << t << "Service"
        << "MEDICINE" << QStringList{"New=2", "Returning=2", "Total=4", "PercentReturning=50.00", "PatientDays=16"};
    QTest::newRow("service: SURGERY") << CensusByService << f << t << "Service"
                                      << "SURGERY"
                                      << QStringList{"New=0", "Returning=1", "Total=1", "PercentReturning=100.00",
                                                     "PatientDays=6"};
    QTest::newRow("service: newborns") << CensusByService << f << t << "Service"
                                       << "Newborns"
                                       << QStringList{"New=3", "Returning=0", "Total=3", "PercentReturning=0.00",
                                                      "PatientDays=5"};
    // Shortens the cases of the summary by dimension. The same label, such as "(none)" or "Total",
    // occurs under several dimensions, so the dimension is written in front of it with a bar and
    // the test splits the two again.
    const auto summary = [&](const char* name, const char* label, const QStringList& cells) {
        QTest::newRow(name) << AdmissionSummaryByRange << f << t << "Label" << QString::fromUtf8(label) << cells;
    };
    // The room of admission decides the station: A counts here although its admission row now says
    // room 201. Going by the present room would give station 1 three admissions and station 2
    // five.
    summary("summary: station 1", "By Station|NURSE STATION 1", {"New=2", "Old=2", "Total=4", "Percent=50.00"});
    summary("summary: station 2, newborns in it", "By Station|NURSE STATION 2",
            {"New=3", "Old=1", "Total=4", "Percent=50.00"});
    summary("summary: service", "By Service|NEWBORN", {"New=3", "Old=0", "Total=3", "Percent=37.50"});
    summary("summary: no admission type", "By Admission Type|(none)", {"New=4", "Old=0", "Total=4", "Percent=50.00"});
    summary("summary: plan", "By Hospitalization Plan|Self-Pay", {"New=4", "Old=1", "Total=5", "Percent=62.50"});
    summary("summary: plan HMO", "By Hospitalization Plan|HMO/Insurance",
            {"New=1", "Old=1", "Total=2", "Percent=25.00"});
    summary("summary: source", "By Source|DIRECT", {"New=4", "Old=1", "Total=5", "Percent=62.50"});
    summary("summary: PhilHealth", "By PhilHealth|PhilHealth", {"New=1", "Old=0", "Total=1", "Percent=12.50"});
    summary("summary: class from the master record", "By Patient Class|SERVICE / CHARITY",
            {"New=0", "Old=1", "Total=1", "Percent=12.50"});
    summary("summary: no class", "By Patient Class|(none)", {"New=5", "Old=1", "Total=6", "Percent=75.00"});
    summary("summary: a day", "By Date|12/02/2026", {"New=1", "Old=1", "Total=2", "Percent=25.00"});
    summary("summary: the last second of the week", "By Date|12/07/2026",
            {"New=1", "Old=0", "Total=1", "Percent=12.50"});
    // Each dimension ends in a total of the same eight admissions, so one of them stands for the
    // others here; sourcesOfAdmissionAddUp checks the rest.
    summary("summary: a dimension's total", "By Source|Total", {"New=5", "Old=3", "Total=8", "Percent=100.00"});
}

void tst_periodreports::summaryLines()
{
    QFETCH(QString, source);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, labelColumn);
    QFETCH(QString, label);
    QFETCH(QStringList, cells);
    const report::SourceResult r = run(source, db(), periodParams(source, from, to));
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // The search stops at the first matching row, and -1 stays when there is none. A label with a
    // bar has to match in both its parts; one without a bar is compared whole, and the Dimension
    // column is then not looked at.
    int row = -1;
    for (int i = 0; i < rows.rows.size() && row < 0; ++i) {
        const bool dimension = label.contains(QLatin1Char('|'));
        if (rows.value(i, labelColumn).toString() == label.section(QLatin1Char('|'), dimension ? 1 : 0) &&
            (!dimension ||
             rows.value(i, QStringLiteral("Dimension")).toString() == label.section(QLatin1Char('|'), 0, 0)))
            row = i;
    }
    QVERIFY2(row >= 0, qPrintable(label));
    for (const QString& c : cells) {
        // Cuts at the first equals sign and keeps the name. The comparison then puts the name back
        // in front of the value found, so a failure shows which column differs and not just two
        // numbers.
        const QString column = c.section(QLatin1Char('='), 0, 0);
        // The column is looked for first, since a mistyped or renamed column could otherwise pass
        // where an empty cell is expected, as with "Beds=".
        QVERIFY2(rows.column(column) >= 0, qPrintable(column));
        QCOMPARE(column + QLatin1Char('=') + figure(rows.value(row, column)), c);
    }
}

// ---- What a row says of its admission ----

void tst_periodreports::describesEachRow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QStringList>("cells"); // "Column=figure"; "@B" stands for B's admission number
    using namespace reports::PeriodSourceName;
    // Room 101 is the room of admission, although A has since moved to 201. The age is taken from
    // the birth date 03/02/1981, which makes 45 at the admission on 12/01/2026.
    QTest::newRow("logbook: the admission's people and codes")
        << AdmissionLogbookByPeriod << "A"
        << QStringList{"No=1",
                       "PatientName=ZAMORA, JOSE",
                       "AgeSex=45/M",
                       "CivilStatus=MARRIED",
                       "Address=12 MABINI ST., STA. CRUZ, MANILA",
                       "RoomID=101",
                       "Religion=ROMAN CATHOLIC",
                       "Occupation=ENGINEER",
                       "AdmissionType=EMERGENCY",
                       "PlanAccount=HMO/Insurance / MAXICARE",
                       "PHICMembership=Y / EMPLOYED - PRIVATE SECTOR",
                       "NewOld=N",
                       "Source=ER",
                       "AdmittingDr=ABAD, CARMEN",
                       "Diagnosis=PNEUMONIA",
                       "Informant=ZAMORA, MARIA / WIFE",
                       "Guarantor=ZAMORA, MARIA",
                       "Clerk=SANTOS, MARIA"};
    QTest::newRow("logbook: numbered in print order")
        << AdmissionLogbookByPeriod << "N3" << QStringList{"No=8", "PHICMembership=N / NON-PHIC", "NewOld=N"};
    // The number follows the time of admission: N3, in the last second of the week, is the eighth.
    // It also covers the texts printed for a patient without PhilHealth.
    QTest::newRow("walk-in: its visit only for the OPD")
        << WalkIn << "B" << QStringList{"SourceGroup=OPD", "OPDVisit=OPD-1", "Plan=Company"};
    // C is confidential, so the name is masked to the first letter of each part. The visit cell
    // stays empty for a direct admission.
    QTest::newRow("walk-in: direct") << WalkIn << "C"
                                     << QStringList{"SourceGroup=WALK-IN (DIRECT)",
                                                    "OPDVisit=", "PatientName=R****, P****"};
    QTest::newRow("revoked discharge: still confined")
        << RevokeDischarges << "H"
        << QStringList{"RevokeDate=12/03/2026 09:00", "DcrDate=11/30/2026 10:00",   "Result=Recovered",
                       "Disposition=Discharged",      "DischargedBy=SANTOS, MARIA", "RevokedBy=REYES, JOSE",
                       "PresentStatus=CONFINED"};
    // The row describes the discharge that was revoked, at 18:00 with the disposition of that
    // time, while the present status comes from the second discharge of the same day.
    QTest::newRow("revoked discharge: discharged again")
        << RevokeDischarges << "D"
        << QStringList{"RevokeDate=12/04/2026 19:00", "DcrDate=12/04/2026 18:00", "Disposition=ABSCONDED",
                       "PresentStatus=DISCHARGED 12/04/2026"};
    QTest::newRow("absconded: unpaid at the run") << Absconded << "C"
                                                  << QStringList{"Balance=1500.00", "LOS=3", "PresentRoomID=101",
                                                                 "PlanAccount=Self-Pay", "PatientName=R****, P****"};
    QTest::newRow("transferred: where to and why") << TransferredToOtherHospital << "D"
                                                   << QStringList{"TransferredToWithCode=PHILIPPINE GENERAL HOSPITAL (PGH)",
                                                                  "ReasonReferredTo=FOR DIALYSIS",
                                                                  "TransferDate=12/04/2026 20:00",
                                                                  "LOS=1",
                                                                  "Disposition=Transfered",
                                                                  "DcrDate=12/04/2026 20:00"};
    QTest::newRow("newborn: well, inborn, its mother in her room") << NewbornAdmissions << "F"
                                                                   << QStringList{"WellSick=Well Baby",
                                                                                  "Born=INBORN",
                                                                                  "Delivery=NORMAL",
                                                                                  "Weight=3.1 kg",
                                                                                  "Length=50 cm",
                                                                                  "BirthDate=12/02/2026 05:30",
                                                                                  "Mother=ABAD, LUZ (@B, Room 102)",
                                                                                  "RoomID=201",
                                                                                  "AttendingDr=ABAD, CARMEN"};
    QTest::newRow("newborn: sick, outborn, caesarian")
        << NewbornAdmissions << "G"
        << QStringList{"WellSick=Sick Baby", "Born=OUTBORN", "Delivery=CAESARIAN", "Mother=", "Sex=F"};
    QTest::newRow("newborn: not tagged") << NewbornAdmissions << "N3"
                                         << QStringList{"WellSick=Not tagged", "Born=", "Delivery="};
    QTest::newRow("HMO: with LOA, its account") << HmoLoaMonitoring << "A"
                                                << QStringList{"HMO=MAXICARE",
                                                               "DcrText=12/05/2026",
                                                               "RoomID=101",
                                                               "HMONum=LOA-1",
                                                               "CardHolder=ZAMORA, JOSE (MX-100)",
                                                               "LOA=ON FILE",
                                                               "Charges=10000.00",
                                                               "PF=2000.00",
                                                               "DepositsPayments=4000.00",
                                                               "Balance=6000.00"};
    QTest::newRow("HMO: without LOA") << HmoLoaMonitoring << "E"
                                      << QStringList{"LOA=NONE", "HMONum=", "Charges=500.00", "Balance=500.00"};
    QTest::newRow("revoked admission: as it was, with the remarks") << RevokedAdmissions << "R"
                                                                    << QStringList{"RevokeDate=12/03/2026 12:00",
                                                                                   "AdmDate=12/03/2026 10:00",
                                                                                   "RoomID=101",
                                                                                   "Service=MEDICINE",
                                                                                   "AttendingDr=VILLANUEVA, RAMON",
                                                                                   "Clerk=SANTOS, MARIA",
                                                                                   "RevokedBy=REYES, JOSE",
                                                                                   "PatientName=TORRES, MIGUEL",
                                                                                   "Remarks=WRONG PATIENT CHOSEN"};
    // For a confined patient the days are counted up to the run, 12/02 through 12/08, and the
    // discharge date is empty. The next case, C, is discharged and shows its length of stay
    // instead.
    QTest::newRow("package: confined, its days so far")
        << PackageCensus << "B" << QStringList{"Package=MATERNITY PACKAGE", "LOSDays=7", "Plan=Company", "DcrDate="};
    QTest::newRow("package: not on file, its code; discharged, its LOS")
        << PackageCensus << "C" << QStringList{"Package=PKG2", "LOSDays=3"};
    QTest::newRow("admitting doctor") << AdmittingDoctors << "E"
                                      << QStringList{"Doctor=ABAD, CARMEN", "DoctorLast=0", "Source=ER"};
    // Only the attending doctor is on file for D, so the admitting doctor reads "(none)".
    // DoctorLast is 1 there and 0 for named doctors, and the printed report accordingly has the
    // group without a doctor at the end.
    QTest::newRow("admitting doctor: none") << AdmittingDoctors << "D" << QStringList{"Doctor=(none)", "DoctorLast=1"};
}

void tst_periodreports::describesEachRow()
{
    QFETCH(QString, source);
    QFETCH(QString, admission);
    QFETCH(QStringList, cells);
    // B's number is known only once the week is seeded, so the expected text carries a mark that
    // is replaced here in each of the cells.
    cells.replaceInStrings(QStringLiteral("@B"), m_id.value(QStringLiteral("B")));
    const report::SourceResult r = run(source, db(), periodParams(source, kWeekFrom, kWeekTo));
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // Looks the row up by admission number, so the test does not depend on the order of the list.
    // The check that follows keeps a missing row from being read at index -1.
    const int row = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(admission));
    QVERIFY(row >= 0);
    for (const QString& c : cells) {
        const QString column = c.section(QLatin1Char('='), 0, 0);
        QVERIFY2(rows.column(column) >= 0, qPrintable(column));
        QCOMPARE(column + QLatin1Char('=') + figure(rows.value(row, column)), c);
    }
}

// ---- The discharge record of an admission discharged again ----

// D's absconding was revoked and D transferred the same evening; E's death was saved, revoked and saved
// again with another time of death. Each admission has two discharge records whose every column read
// differs: a list prints the later record's, and the admission once.
void tst_periodreports::printsTheLatestDischargeRecord_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QStringList>("cells"); // "Column=figure"
    using namespace reports::PeriodSourceName;
    // The clerk expected is that of the later record, 1001, whereas the admission row keeps 1002.
    // Each value differs from that of the earlier record, so a single cell taken from the wrong
    // record fails.
    const QStringList transferred{"Disposition=Transfered", "HowDischarged=Strecher",
                                  "DischargeRemarks=FOR DIALYSIS", "DischargeClerk=SANTOS, MARIA",
                                  "TransferredTo=PHILIPPINE GENERAL HOSPITAL"};
    // The time of death is 21 hours and 40 minutes after the admission on 12/05 at 22:00, hence
    // the class under 48 hours. The earlier record has 19:00 as the time, so the minutes tell the
    // two apart.
    const QStringList died{"TimeOfDeath=12/06/2026 19:40", "Class48h=< 48 h", "HowDischarged=In Arms",
                           "DischargeRemarks=CARDIAC ARREST", "DischargeClerk=REYES, JOSE", "Disposition=Discharged"};
    // The discharge list has a Clerk column besides the one of the discharge record. The extra
    // cell is added to a copy, because the logbook case below uses the same list without it.
    QTest::newRow("discharge list: transferred after the revoked absconding")
        << kDailyDischarges << "D" << (QStringList(transferred) << "Clerk=SANTOS, MARIA");
    QTest::newRow("discharge list: the death saved again") << kDailyDischarges << "E" << died;
    QTest::newRow("logbook: transferred after the revoked absconding") << AdmissionLogbookByPeriod << "D" << transferred;
    QTest::newRow("logbook: the death saved again") << AdmissionLogbookByPeriod << "E" << died;
}

void tst_periodreports::printsTheLatestDischargeRecord()
{
    QFETCH(QString, source);
    QFETCH(QString, admission);
    QFETCH(QStringList, cells);
    const QSqlDatabase d = db();
    // The week stays as seeded for the other tests: the records are changed for this run alone.
    db::Transaction tx(d);
    // Returns the ids in ascending order, so the first is the older record and the last the newer
    // one. The indexes used below depend on that order.
    const auto records = [&](const char* name) {
        QStringList ids;
        db::Rows q = db::read(d,
                              QStringLiteral("SELECT DischargeID FROM Patient_Data.tbAdmDischarge WHERE idNum = ? "
                                             "ORDER BY DischargeID"),
                              {m_id.value(QLatin1String(name))});
        while (q.next())
            ids << q.text(0);
        return ids;
    };
    // Overwrites the columns the lists read from a discharge record. An invalid QVariant as the
    // time of death stores NULL, as for D, who did not die.
    const auto setRecord = [&](const QString& id, const QString& how, const QString& remarks, const QString& clerk,
                               const QVariant& death) {
        db::exec(d,
                 QStringLiteral("UPDATE Patient_Data.tbAdmDischarge SET HowDischargeID = ?, Remarks = ?, userid = ?, "
                                "Dateofdeath = ? WHERE DischargeID = ?"),
                 {how, remarks, clerk, death, id.toLongLong()});
    };
    // D: the absconding (disposition 4, by 1001), then the transfer (disposition 2, by 1002, which the
    // admission row keeps as its discharge clerk): the later record named another clerk.
    const QStringList d2 = records("D");
    // Makes sure the fixture wrote one record for the absconding and one for the transfer. Without
    // this check a change to seedWeek would have the next lines read past the end of the list.
    QCOMPARE(d2.size(), 2);
    setRecord(d2.at(0), QStringLiteral("6"), QStringLiteral("LEFT WITHOUT NOTICE"), QStringLiteral("1002"),
              QVariant());
    setRecord(d2.at(1), QStringLiteral("2"), QStringLiteral("FOR DIALYSIS"), QStringLiteral("1001"), QVariant());
    // E: the first death record revoked, the second saved by 1002.
    const QStringList e1 = records("E");
    QCOMPARE(e1.size(), 1);
    setRecord(e1.at(0), QStringLiteral("1"), QStringLiteral("SAVED BY MISTAKE"), QStringLiteral("1001"),
              db::toDb(dec(6, 19)));
    dischargeRecord(QStringLiteral("E"), dec(6, 20), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1002"));
    // The ids are read again because the second record of E was inserted just above; it is the
    // newer one and therefore at index 1.
    setRecord(records("E").at(1), QStringLiteral("4"), QStringLiteral("CARDIAC ARREST"), QStringLiteral("1002"),
              db::toDb(dec(6, 19, 40)));

    // Runs on the same connection as the changes, so the source sees them although they are not
    // committed. No commit follows in this test.
    const report::SourceResult r = run(source, d, periodParams(source, kWeekFrom, kWeekTo));
    QCOMPARE(r.message, QString());
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    // Two discharge records joined to one admission could yield two rows. The count must be 1, and
    // this is checked before any cell, since the row lookup alone would not notice a duplicate.
    QCOMPARE(columnOf(rows, QStringLiteral("IDNum")).count(m_id.value(admission)), 1);
    const int row = rowWhere(rows, QStringLiteral("IDNum"), m_id.value(admission));
    for (const QString& c : cells) {
        const QString column = c.section(QLatin1Char('='), 0, 0);
        QVERIFY2(rows.column(column) >= 0, qPrintable(column));
        QCOMPARE(column + QLatin1Char('=') + figure(rows.value(row, column)), c);
    }
}

// ---- Identities ----

void tst_periodreports::sourcesOfAdmissionAddUp()
{
    using namespace reports::PeriodSourceName;
    const QVariantList week{kWeekFrom, kWeekTo};
    const auto n = [](const report::RowSet& rows, int row, const char* column) {
        return rows.value(row, QLatin1String(column)).toInt();
    };
    // Types: ER + OPD + Direct = New + Old = Total on every line; the lines add up to the week.
    const report::SourceResult types = run(TypeOfAdmissionSummary, db(), week);
    const report::RowSet t = types.sets.value(QStringLiteral("rows"));
    int all = 0;
    for (int i = 0; i < t.rows.size(); ++i) {
        QCOMPARE(n(t, i, "ER") + n(t, i, "OPD") + n(t, i, "Direct"), n(t, i, "Total"));
        QCOMPARE(n(t, i, "New") + n(t, i, "Old"), n(t, i, "Total"));
        all += n(t, i, "Total");
    }
    // The header figure and the lines are compared with each other. A difference means that an
    // admission is counted at the top but has no line, or the other way round.
    QCOMPARE(all, types.values.value(QStringLiteral("Admissions")).toInt());
    QCOMPARE(types.values.value(QStringLiteral("ER")).toInt() + types.values.value(QStringLiteral("OPD")).toInt() +
                 types.values.value(QStringLiteral("Direct")).toInt(),
             all);

    // The summary: every dimension's values add up to the week's admissions.
    const report::SourceResult summary = run(AdmissionSummaryByRange, db(), week);
    const report::RowSet s = summary.sets.value(QStringLiteral("rows"));
    QMap<QString, int> byDimension;
    int totals = 0;
    for (int i = 0; i < s.rows.size(); ++i) {
        QCOMPARE(n(s, i, "New") + n(s, i, "Old"), n(s, i, "Total"));
        // The summary mixes value lines and total lines in one row set, told apart by Style. They
        // must not be added together: with its total line included, each dimension would come to
        // 16 instead of 8.
        if (s.value(i, QStringLiteral("Style")).toString() == u"total") {
            ++totals;
            QCOMPARE(n(s, i, "Total"), 8);
        } else {
            byDimension[s.value(i, QStringLiteral("Dimension")).toString()] += n(s, i, "Total");
        }
    }
    // Two different eights meet here. There are 8 dimensions, each with one total line, and by
    // coincidence the week has 8 admissions too, which is the figure compared inside the loop.
    QCOMPARE(totals, 8);
    QCOMPARE(byDimension.size(), 8);
    for (auto it = byDimension.cbegin(); it != byDimension.cend(); ++it)
        QVERIFY2(it.value() == 8, qPrintable(it.key()));

    // Services: new + returning = total, adding up to the week; a doctor's patients are attending 1
    // or co-attending, never both.
    const report::SourceResult services = run(CensusByService, db(), week);
    const report::RowSet v = services.sets.value(QStringLiteral("rows"));
    all = 0;
    for (int i = 0; i < v.rows.size(); ++i) {
        QCOMPARE(n(v, i, "New") + n(v, i, "Returning"), n(v, i, "Total"));
        all += n(v, i, "Total");
    }
    QCOMPARE(all, 8);
    const report::RowSet d = run(DoctorPatientLoad, db(), week).sets.value(QStringLiteral("rows"));
    // One line for each of the two seeded doctors. The count is checked first because the loop
    // below would pass without comparing anything if the list were empty.
    QCOMPARE(d.rows.size(), 2);
    for (int i = 0; i < d.rows.size(); ++i)
        QCOMPARE(n(d, i, "Attending1") + n(d, i, "CoAttending"), n(d, i, "Patients"));
}

void tst_periodreports::stationCensusMovesByItsFigures_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Station 1 starts with H alone and ends with B and H: 1 + 4 admitted - 1 discharged - 1 death
    // - 1 moved out = 2. Station 2 starts with Z and ends empty: 1 + 1 admitted - 3 discharged + 1
    // moved in = 0.
    QTest::newRow("the week") << kFrom << kTo;
    // A single day, on which A changes station. Station 1 holds A, B and H before it; with C
    // admitted and A moved out it again has 3. R, admitted and revoked that day, must not show on
    // either side.
    QTest::newRow("the day of A's move and H's revoked discharge") << QDate(2026, 12, 3) << QDate(2026, 12, 3);
    QTest::newRow("D's same-day stay to E's death") << QDate(2026, 12, 4) << QDate(2026, 12, 6);
    QTest::newRow("across the month end") << QDate(2026, 11, 28) << QDate(2026, 12, 2);
    // Runs from before the first admission to after the run, so the census starts at zero and X is
    // included. Station 2 then ends with X alone: 3 admitted (Z, D, X) + 1 moved in - 3 discharged
    // = 1.
    QTest::newRow("everything") << QDate(2026, 11, 1) << QDate(2026, 12, 31);
}

void tst_periodreports::stationCensusMovesByItsFigures()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // The midnight census by station, by the SQL rule of the room at a moment, without newborns.
    const auto censusByStation = [&](const QDate& d) {
        // The room is asked for at 23:59:59 of the day, one second before the midnight at which
        // the census is taken. A patient admitted exactly at that midnight, such as X, therefore
        // belongs to the next day.
        const census::Clause room = census::roomAt(QDateTime(d.addDays(1), QTime(0, 0)).addSecs(-1));
        const census::Clause confined = census::confinedAtEndOf(d);
        // The parameters are bound by position, so those of the room clause come first: its text
        // stands in the SELECT list, ahead of the WHERE clause that holds the confined condition.
        // Swapping the two lists would bind the values to the wrong places without changing the
        // statement.
        QSqlQuery q = db::exec(db(),
                               QStringLiteral("SELECT R.StationID FROM (SELECT ") + room.sql +
                                   QStringLiteral(" AS RoomID FROM Patient_Data.tbPatient P WHERE ") + confined.sql +
                                   QStringLiteral(" AND NOT (") + census::isNewborn() +
                                   QStringLiteral(")) X LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = X.RoomID"),
                               room.params + confined.params);
        QMap<QString, int> out;
        // A station that has not been met yet starts from 0. One without patients gets no entry,
        // and the value() calls below read it as 0 as well.
        while (q.next())
            ++out[db::trimmedText(q.value(0))];
        return out;
    };
    // The opening census is that of the day before the period, taken at its end, so that
    // admissions on the first day count as movement and not as patients already there.
    const QMap<QString, int> before = censusByStation(from.addDays(-1));
    const QMap<QString, int> after = censusByStation(to);
    const report::SourceResult r =
        run(reports::PeriodSourceName::StatisticsByStation, db(), {census::dateText(from), census::dateText(to)});
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    int stations = 0;
    for (int i = 0; i < rows.rows.size(); ++i) {
        // The census query leaves the newborns out, so their line has no counterpart in it and is
        // skipped.
        if (rows.value(i, QStringLiteral("IsNewborn")).toBool())
            continue;
        ++stations;
        const QString id = rows.value(i, QStringLiteral("StationID")).toString();
        const auto n = [&](const char* column) { return rows.value(i, QLatin1String(column)).toInt(); };
        // The identity of the daily census: what was there, plus those who came, less those who
        // left. Deaths are subtracted separately because the statistics do not include them among
        // the discharged.
        QVERIFY2(after.value(id) == before.value(id) + n("Admissions") - n("Discharged") - n("Deaths") +
                                        n("TransfersIn") - n("TransfersOut"),
                 qPrintable(id));
    }
    QCOMPARE(stations, 2);
    // The stations share the hospital's patient-days; the newborns have the rest. A period that runs
    // past the day of the run (12/08) counts its midnights up to that day.
    const census::Period p = census::Period{from, to}.countedTo(dec(8, 10).date());
    QCOMPARE(r.values.value(QStringLiteral("TotalPatientDays")).toLongLong(),
             census::patientDaysIn(db(), p, census::Newborns::LeftOut));
    QCOMPARE(
        rows.value(rowWhere(rows, QStringLiteral("Station"), QStringLiteral("Newborns")), QStringLiteral("PatientDays"))
            .toLongLong(),
        census::patientDaysIn(db(), p) - census::patientDaysIn(db(), p, census::Newborns::LeftOut));
    // In the hospital as a whole a move between stations is one transfer out and one in, so the
    // two totals must agree whatever the period.
    QCOMPARE(r.values.value(QStringLiteral("TotalTransfersIn")), r.values.value(QStringLiteral("TotalTransfersOut")));
}

// ---- Edges ----

void tst_periodreports::firstDayAfterTheLast_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("values");
    using namespace reports::PeriodSourceName;
    QTest::newRow("type of admission") << TypeOfAdmissionSummary << 0
                                       << QStringList{"Admissions=0", "TotalPercent=n/a"};
    QTest::newRow("walk-ins") << WalkIn << 0 << QStringList{"Admissions=0"};
    QTest::newRow("revoked discharges") << RevokeDischarges << 0 << QStringList{"RevokedDischarges=0"};
    QTest::newRow("absconded") << Absconded << 0 << QStringList{"Discharges=0", "TotalBalance=0.00"};
    QTest::newRow("transferred") << TransferredToOtherHospital << 0 << QStringList{"Discharges=0"};
    QTest::newRow("logbook") << AdmissionLogbookByPeriod << 0 << QStringList{"Admissions=0", "Direct=0"};
    QTest::newRow("newborns") << NewbornAdmissions << 0 << QStringList{"Newborns=0", "Male=0"};
    QTest::newRow("HMO") << HmoLoaMonitoring << 0 << QStringList{"Patients=0", "TotalBalance=0.00"};
    // Three rows remain, the two stations and the newborn line, because they come from the
    // stations and not from the admissions. The beds are still 10, but with 0 days the rates
    // cannot be computed.
    QTest::newRow("statistics: the stations with nothing, rates n/a")
        << StatisticsByStation << 3
        << QStringList{"Days=0", "TotalBeds=10", "TotalPatientDays=0", "TotalADC=n/a", "TotalBOR=n/a", "TotalALOS=n/a"};
    QTest::newRow("doctors") << DoctorPatientLoad << 0 << QStringList{"TotalPatients=0", "TotalPatientDays=0"};
    QTest::newRow("revoked admissions") << RevokedAdmissions << 0 << QStringList{"RevokedAdmissions=0"};
    QTest::newRow("packages") << PackageCensus << 0 << QStringList{"Admissions=0"};
    // The eight rows are the total lines of the eight dimensions; no value line is left beneath
    // the headings.
    QTest::newRow("summary: each dimension's total of 0")
        << AdmissionSummaryByRange << 8 << QStringList{"Admissions=0", "TotalPercent=n/a"};
    QTest::newRow("admitting doctors") << AdmittingDoctors << 0 << QStringList{"Admissions=0"};
    QTest::newRow("census by service: the newborn line")
        << CensusByService << 1 << QStringList{"TotalAdmissions=0", "TotalPercentReturning=n/a"};
}

void tst_periodreports::firstDayAfterTheLast()
{
    QFETCH(QString, source);
    QFETCH(int, rows);
    QFETCH(QStringList, values);
    // The two ends are passed in reverse. Such a period can be read, so it is not an error: the
    // message stays empty and the report is printed with nothing in it, unlike with an unreadable
    // date.
    const report::SourceResult r = run(source, db(), periodParams(source, kWeekTo, kWeekFrom));
    QCOMPARE(r.message, QString());
    QCOMPARE(r.sets.value(QStringLiteral("rows")).rows.size(), rows);
    for (const QString& v : values) {
        const QString name = v.section(QLatin1Char('='), 0, 0);
        QCOMPARE(name + QLatin1Char('=') + figure(r.values.value(name)), v);
    }
    // The admitting doctors report is expected to print a closing table, which has to be empty as
    // well. The check is made where a source has such a set and passed over for the others.
    if (r.sets.contains(QStringLiteral("doctors")))
        QCOMPARE(r.sets.value(QStringLiteral("doctors")).rows.size(), 0);
}

void tst_periodreports::unreadableDate_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    for (const QString& s : everySource()) {
        // The first case breaks the first date and the second leaves the last one empty, so both
        // ends are checked for every source in the list. For the newborn list the two become one
        // joined text.
        QTest::newRow(qPrintable(s + QStringLiteral(": no such day"))) << s << "12/32/2026" << kWeekTo;
        QTest::newRow(qPrintable(s + QStringLiteral(": no last day"))) << s << kWeekFrom << "";
    }
}

void tst_periodreports::unreadableDate()
{
    QFETCH(QString, source);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const report::SourceResult r = run(source, db(), periodParams(source, from, to));
    QCOMPARE(r.message, QStringLiteral("Invalid report date"));
    // The header line is still filled, so the printed page can say which period was asked for. No
    // row set is returned at all, which is different from returning an empty one.
    QVERIFY(r.values.value(QStringLiteral("HeaderLine")).toString().startsWith(QStringLiteral("Period: ")));
    QVERIFY(r.sets.isEmpty());
}

void tst_periodreports::newbornListOfOneDay_data()
{
    QTest::addColumn<QString>("pPeriod");
    QTest::addColumn<QString>("headerLine");
    QTest::addColumn<QStringList>("newborns");
    QTest::newRow("a period of one day") << "12/02/2026-12/02/2026"
                                         << "Date: 12/02/2026" << QStringList{"F"};
    // A single date without a hyphen is accepted and means that one day. It gives the same kind of
    // header as a period that starts and ends on one day, "Date:" instead of "Period:".
    QTest::newRow("one date") << "12/07/2026"
                              << "Date: 12/07/2026" << QStringList{"N3"};
    // G was born on this day but admitted on 12/06. A list that went by the date of birth would
    // show G here.
    QTest::newRow("the admission date decides, not the birth date") << "12/05/2026-12/05/2026"
                                                                    << "Date: 12/05/2026" << QStringList{};
}

void tst_periodreports::newbornListOfOneDay()
{
    QFETCH(QString, pPeriod);
    QFETCH(QString, headerLine);
    QFETCH(QStringList, newborns);
    const report::SourceResult r = run(reports::PeriodSourceName::NewbornAdmissions, db(), {pPeriod});
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), headerLine);
    const report::RowSet rows = r.sets.value(QStringLiteral("rows"));
    QStringList found;
    for (int i = 0; i < rows.rows.size(); ++i)
        found << rows.value(i, QStringLiteral("IDNum")).toString();
    // Compared without sorting, since no case expects more than one newborn.
    QCOMPARE(found, idsOf(newborns));
}

// ---- The definitions ----

void tst_periodreports::definitionPrepares_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("headerLines"); // the hospital's name and address, then lines 4 and below
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<int>("details");
    QTest::addColumn<QStringList>("texts"); // printed beside the details, in this order (others may come between)

    const QString hospital = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    const QString address = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    const QString week = QStringLiteral("Period: 12/01/2026 to 12/07/2026");
    const QVariantList period{kWeekFrom, kWeekTo};
    // A printed table line is compared as one text with its cells joined by bars. Empty cells
    // therefore matter: a figure printed one column further left or right no longer matches.
    const auto cells = [](const QStringList& c) { return c.join(QLatin1Char('|')); };
    const QString empty;
    QTest::newRow("type of admission") << "TypeOfAdmissionSummary.rpt" << period << "TYPE OF ADMISSION SUMMARY REPORT"
                                       << false << QStringList{hospital, address, week} << "Admission Type" << 3
                                       << QStringList{cells({"Total", "2", "1", "5", "8", "100.00%"})};
    QTest::newRow("walk-ins: the address passed on line 2")
        << "WalkIn.rpt" << QVariantList{kWeekFrom, kWeekTo, "12 RIZAL ST."} << "WALK-IN AND OPD ADMISSIONS" << true
        << QStringList{hospital, "12 RIZAL ST.", week} << "Date/Time" << 6
        << QStringList{"WALK-IN (DIRECT)", "Admissions: 5", "OPD", "Admissions: 1", "Total admissions: 6"};
    QTest::newRow("revoked discharges") << "RevokeDischarges.rpt" << period << "LIST OF REVOKED DISCHARGES" << true
                                        << QStringList{hospital, address, week} << "Revoked On" << 2
                                        << QStringList{"Total revoked discharges: 2"};
    QTest::newRow("absconded") << "Absconded.rpt" << period << "LIST OF ABSCONDED PATIENTS" << true
                               << QStringList{hospital, address, week} << "Dcr. Date/Time" << 1
                               << QStringList{cells({"Total", empty, empty, empty, empty, empty, empty, empty, empty,
                                                     empty, empty, "1,500.00"}),
                                              "Total absconded patients: 1", "Total balance: 1,500.00"};
    QTest::newRow("transferred") << "TransfertoOtherHospital.rpt" << period << "TRANSFERRED TO OTHER HOSPITAL REPORT"
                                 << true << QStringList{hospital, address, week} << "Dcr. Date/Time" << 1
                                 << QStringList{"Total transferred to other hospitals: 1"};
    // A selection of the day groups is enough, because the test looks for these lines in order and
    // lets others stand between them. The groups of 12/04, 12/05 and 12/06 are passed over in this
    // way.
    QTest::newRow("logbook: a group a day, two print lines")
        << "AdmissionLogbookbyPeriod.rpt" << QVariantList{kWeekFrom, kWeekTo, "12 RIZAL ST."} << "ADMISSION LOGBOOK"
        << true << QStringList{hospital, "12 RIZAL ST.", week} << "No." << 8
        << QStringList{"12/01/2026 Tuesday",  "Admissions: 1",    "12/02/2026 Wednesday",        "Admissions: 2",
                       "12/03/2026 Thursday", "Admissions: 1",    "12/07/2026 Monday",           "Admissions: 1",
                       "Total admissions: 8", "New: 5    Old: 3", "ER: 2    OPD: 1    Direct: 5"};
    QTest::newRow("newborns") << "NewBornAdmissionList.rpt" << QVariantList{"12/01/2026-12/07/2026"}
                              << "NEWBORN ADMISSION LIST" << true << QStringList{hospital, address, week}
                              << "Adm. Date/Time" << 3
                              << QStringList{"Well Baby",  "Newborns: 1", "Sick Baby",         "Newborns: 1",
                                             "Not tagged", "Newborns: 1", "Total newborns: 3", "Male: 2    Female: 1"};
    // Seven empty cells and then the four amounts. The week has one HMO, so the sums of the group
    // and of the report are the same figures and share this list; the leading word tells the two
    // lines apart.
    const QStringList hmoTotal{empty, empty,       empty,      empty,      empty,     empty,
                               empty, "10,500.00", "2,000.00", "4,000.00", "6,500.00"};
    QTest::newRow("HMO: group sums and grand totals")
        << "HMOLOAMonitoringSummary.rpt" << period << "HMO LOA MONITORING SUMMARY" << true
        << QStringList{hospital, address, week} << "Adm.#" << 2
        << QStringList{"MAXICARE", cells(QStringList{"Total"} + hmoTotal), "Patients: 2    Without LOA: 1",
                       cells(QStringList{"Grand total"} + hmoTotal), "Patients: 2    Without LOA: 1"};
    QTest::newRow("statistics by station") << "StatisticsByStation.rpt" << period << "STATISTICS BY STATION" << true
                                           << QStringList{hospital, address, week} << "Station" << 3
                                           << QStringList{cells({"Hospital total (without newborns)", "10", "5", "1",
                                                                 "1", "4", "1", "22", "3.14", "31.43%", "3.00"}),
                                                          "Days in the period: 7"};
    QTest::newRow("statistics by station: no day")
        << "StatisticsByStation.rpt" << QVariantList{kWeekTo, kWeekFrom} << "STATISTICS BY STATION" << true
        << QStringList{hospital, address, "Period: 12/07/2026 to 12/01/2026"} << "Station" << 3
        << QStringList{
               cells({"Hospital total (without newborns)", "10", "0", "0", "0", "0", "0", "0", "n/a", "n/a", "n/a"}),
               "Days in the period: 0"};
    QTest::newRow("doctors' load: the company and address passed")
        << "DoctorPatientLoadByPeriod.rpt" << QVariantList{kWeekFrom, kWeekTo, "SIGH MEDICAL CENTER", "12 RIZAL ST."}
        << "DOCTOR'S PATIENT LOAD" << false << QStringList{"SIGH MEDICAL CENTER", "12 RIZAL ST.", week} << "Doctor" << 2
        << QStringList{cells({"Total (distinct patients)", "10", "10", "1", "8", "6", "27"})};
    QTest::newRow("revoked admissions") << "ListOfRevokeAdmission.rpt" << period << "LIST OF REVOKED ADMISSIONS" << true
                                        << QStringList{hospital, address, week} << "Revoked On" << 1
                                        << QStringList{"Total revoked admissions: 1"};
    QTest::newRow("packages") << "rptPackageCensusReport.rpt"
                              << QVariantList{kWeekFrom, kWeekTo, "SIGH MEDICAL CENTER", "12 RIZAL ST."}
                              << "PACKAGE CENSUS REPORT" << true
                              << QStringList{"SIGH MEDICAL CENTER", "12 RIZAL ST.", week} << "Adm.#" << 2
                              << QStringList{"MATERNITY PACKAGE", "Admissions: 1", "PKG2", "Admissions: 1",
                                             "Total admissions: 2"};
    // The 34 lines are the values of each dimension with their totals: stations 3, services 4,
    // admission types 4, plans 4, sources 4, PhilHealth 3, classes 4 and dates 7 + 1 = 8. Another
    // day or another class in the fixture changes this number.
    QTest::newRow("summary: the dimensions as headings")
        << "Admission_SummaryByRange.rpt" << period << "SUMMARY OF ADMISSION" << false
        << QStringList{hospital, address, week} << "Description" << 34
        << QStringList{"By Station",          "By Service",          "By Admission Type", "By Hospitalization Plan",
                       "By Source",           "By PhilHealth",       "By Patient Class",  "By Date",
                       "Total admissions: 8", "Of which newborns: 3"};
    // The 11 detail lines are the 8 admissions and the 3 lines of the closing table: two doctors
    // and "(none)". The groups of 2, 1 and 5 admissions add up to the 8 on the last line.
    QTest::newRow("admitting doctors: the closing table")
        << "ListofAdmittingDoctor.rpt" << period << "ADMITTING DOCTOR PATIENT LOAD" << true
        << QStringList{hospital, address, week} << "Date/Time" << 11
        << QStringList{"ABAD, CARMEN",
                       "Admissions: 2",
                       "VILLANUEVA, RAMON",
                       "Admissions: 1",
                       "(none)",
                       "Admissions: 5",
                       "Total admissions: 8",
                       "Admissions by admitting doctor",
                       cells({"Total", "8"})};
    QTest::newRow("census by service") << "CensusByService.rpt" << period << "NEW / RETURNING PATIENT CENSUS BY SERVICE"
                                       << false << QStringList{hospital, address, week} << "Service" << 3
                                       << QStringList{
                                              cells({"Total (newborns included)", "5", "3", "8", "37.50%", "27"})};
    // The second date lacks its leading zero. The report keeps its title and header and prints the
    // message in place of the table, so there is no heading and no detail line.
    QTest::newRow("an unreadable date") << "CensusByService.rpt" << QVariantList{"12/01/2026", "7/12/2026"}
                                        << "NEW / RETURNING PATIENT CENSUS BY SERVICE" << false
                                        << QStringList{hospital, address, "Period: 12/01/2026 to 7/12/2026"} << "" << 0
                                        << QStringList{"Invalid report date"};
}

void tst_periodreports::definitionPrepares()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QStringList, headerLines);
    QFETCH(QString, firstHeading);
    QFETCH(int, details);
    QFETCH(QStringList, texts);

    // Loads the actual definition file by its name, so this test covers the columns, groups and
    // texts of the definition together with its source. The next check catches a definition that
    // names a source nobody registered.
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    QVERIFY(report::hasSource(def.source));
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    // The hospital's name and address are given as a caller would give them. Reports that receive
    // a company or an address as parameters are expected to print those instead, which the header
    // comparison below shows.
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = dec(8, 10);
    const report::Document doc = report::prepare(def, in);

    QCOMPARE(doc.title, title);
    QCOMPARE(doc.page.landscape, landscape);
    QVERIFY(doc.standardHeader);
    QVERIFY(doc.standardFooter);
    QCOMPARE(QStringList({doc.hospitalName, doc.hospitalAddress}) + doc.headerLines, headerLines);
    QString heading;
    // Takes the first non-empty heading of a table: once one is found, the condition keeps later
    // tables from replacing it. value(0) gives a default cell when a layout line is empty, so
    // nothing is read out of range.
    for (const report::Block& b : doc.blocks)
        if (heading.isEmpty() && b.kind == report::Block::Table && !b.layout.isEmpty())
            heading = b.layout.first().value(0).heading;
    QCOMPARE(heading, firstHeading);
    QCOMPARE(records(doc), details);
    // The expected lines, in their order.
    const QStringList printed = printedTexts(doc);
    // Each search starts after the line found before. That checks the order, and it makes repeated
    // texts such as "Newborns: 1" match separate lines instead of the same one several times.
    qsizetype from = 0;
    for (const QString& t : texts) {
        const qsizetype at = printed.indexOf(t, from);
        // On failure the message lists all the printed texts below the one that was looked for,
        // which usually shows at once whether it is missing, differs slightly or stands in another
        // order.
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral("\n  in: ") + printed.join(QStringLiteral("\n       "))));
        from = at + 1;
    }
}

// Generates the main function that runs the slots of the class. The moc file is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header; its name has to
// follow that of the source file.
QTEST_MAIN(tst_periodreports)
#include "tst_periodreports.moc"
