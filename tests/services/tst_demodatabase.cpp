// The demo database: its dates move so that the demo's day falls on the day it is made, and it is
// made anew on another day; the tests' own demo keeps the dates as written. Its history before the
// demo's day holds every kind of stay the reports count, fits the hospital's beds at every midnight,
// keeps the census identity, and is the same at every fill.
#include "TestDb.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Counters.h"
#include "platform/db/Schema.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "reports/Census.h"
#include "services/DemoDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using namespace testsupport;

namespace {

// Reads the first value of a query as a date and time. Callers that expect a date check that it is
// valid, or compare it with one that is.
QDateTime dateOf(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::fromDb(db::scalar(db, sql, params));
}

QDateTime admitted(const QSqlDatabase& db, const QString& idNum)
{
    return dateOf(db, QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
}

// A confined admission with every row the admission form reads for it: P the admission, P2 its extras,
// M and M2 the patient's master record, H the clinical history, G the guarantor, I the informant.
const QString kConfinedRows = QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P "
                                             "JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                             "LEFT OUTER JOIN Patient_Data.tbMaster2 M2 ON M2.HospNum = P.HospNum "
                                             "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                                             "LEFT OUTER JOIN Patient_Data.tbPatientHistory H ON H.IDNum = P.IDNum "
                                             "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor G ON G.IDNum = P.IDNum "
                                             "LEFT OUTER JOIN Patient_Data.tbPatientInformant I ON I.IDNum = P.IDNum "
                                             "WHERE P.DcrDate IS NULL");

// True for NULL, for empty text and for blanks alone. A row that a left join did not find reads as
// NULL, so it counts as blank too. The column goes into the SQL as it stands and needs its table
// alias.
QString blank(const char* column)
{
    return QStringLiteral("TRIM(COALESCE(%1, '')) = ''").arg(QLatin1String(column));
}

// Blank, or a code its table does not hold.
QString noCode(const char* column, const char* table, const char* key)
{
    // The result is two conditions joined by OR, without brackets round them. A caller that puts
    // AND before it must add the brackets, or the AND would bind to the first half alone.
    return blank(column) + QStringLiteral(" OR NOT EXISTS (SELECT 1 FROM %1 C WHERE C.%2 = %3)")
                               .arg(QLatin1String(table), QLatin1String(key), QLatin1String(column));
}

// A contact the form counts as given: a name, an address and a relation.
QString noContact(const char* name, const char* address, const char* relation)
{
    // One blank part of the three is enough for the contact to count as not given.
    return blank(name) + QStringLiteral(" OR ") + blank(address) + QStringLiteral(" OR ") + blank(relation);
}

// The sixty days before the demo's day, which the history fills.
const census::Period kSixtyDays{demo::Today.addDays(-60), demo::Today.addDays(-1)};
// Every day of the history.
const census::Period kHistory{demo::Today.addDays(demo::HistoryFirstDay), demo::Today.addDays(-1)};

// The newest discharge record of an admission (alias D), as the reports read it.
const QString kDischargeRecord =
    QStringLiteral("JOIN Patient_Data.tbAdmDischarge D ON D.DischargeID = (SELECT MAX(X.DischargeID) FROM "
                   "Patient_Data.tbAdmDischarge X WHERE X.idNum = P.IDNum) ");

// Every row of a table, each row's values joined, in the order of its first columns.
QStringList tableRows(const QSqlDatabase& db, const QString& table)
{
    QStringList rows;
    // The order is given by column position because the tables have different column names. Two
    // fills can be compared row by row only when both are read in the same order.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1, 2"));
    const int columns = q.record().count(); // once: a record per row would convert every value
    while (q.next()) {
        // NULL gets a text of its own, so that a NULL in one fill and an empty text in the other
        // count as a difference.
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

// The confined admissions that meet the condition, by number.
QStringList confinedWhere(const QSqlDatabase& db, const QString& condition)
{
    // The brackets keep an OR in the condition from reaching past the DcrDate test, which would
    // let discharged admissions in. The left joins keep an admission that lacks one of the side
    // rows, so that it is found as missing its entries instead of dropping out.
    QSqlQuery q =
        db::exec(db, kConfinedRows + QStringLiteral(" AND (") + condition + QStringLiteral(") ORDER BY P.IDNum"));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    return found;
}

} // namespace

// The class has no members to hold a database: a test makes the demo it reads, either through
// TestDb or in a temporary SQLite folder. QtTest runs the tests in the order the slots are
// declared here.
class tst_demodatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void testsKeepTheWrittenDates();
    void everyDateMoves_data();
    void everyDateMoves();
    void demoIsMadeForTheDay();
    void everyWayMakesTheDemoAlike();
    void demoHospitalHasALogo();
    void demoShowsTheDischargeAndTransferChecks();
    void confinedAdmissionsHoldTheRequiredEntries();
    void historyHoldsEveryKind_data();
    void historyHoldsEveryKind();
    void historyHasDeathsWithinAndAfter48Hours();
    void everyDayHasAdmissions();
    void noRoomHoldsMorePatientsThanBedsAtAMidnight();
    void censusFollowsAdmissionsAndDischarges_data();
    void censusFollowsAdmissionsAndDischarges();
    void historyIsTheSameAtEveryFill();
    void specialCareIsMarked();
    void everyAdmissionHoldsItsAge();
};

void tst_demodatabase::testsKeepTheWrittenDates()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    // An admission twenty minutes after midnight shows a shift in either direction, since it lies
    // close to the edge of the day.
    QCOMPARE(admitted(t.db(), QStringLiteral("00026109")), QDateTime(demo::Today, QTime(0, 20)));
}

// The same checks run for a move back, a move forward and no move, where every date must come out
// as it went in.
void tst_demodatabase::everyDateMoves_data()
{
    QTest::addColumn<int>("days");
    QTest::newRow("back") << -400;
    QTest::newRow("forward across a leap day") << 800;
    QTest::newRow("not at all") << 0;
}

void tst_demodatabase::everyDateMoves()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(int, days);
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    // One query and the date it gave before the move. The same query is run again afterwards and
    // the two dates are compared.
    struct Probe {
        QString sql;
        QVariantList params;
        QDateTime before;
    };
    // The probes cover admissions, discharges, billing, birth dates, bills and discharge notices.
    // Where a probe takes the MIN of a table no key is needed: when all dates move by the same
    // number of days, the earliest stays the earliest and moves by that number as well.
    QList<Probe> probes{{QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026109")},
                         {}},
                        {QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026155")},
                         {}},
                        {QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026106")},
                         {}},
                        {QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                         {QStringLiteral("000139")},
                         {}},
                        {QStringLiteral("SELECT MIN(TransDate) FROM Billing.BillingOthersSOA"), {}, {}},
                        {QStringLiteral("SELECT MIN(TransDate) FROM Billing.BillingDrugsSOA"), {}, {}},
                        {QStringLiteral("SELECT MIN(NoticeDate) FROM Station.tbNurseDischargeNotice"), {}, {}},
                        {QStringLiteral("SELECT MIN(BilledDate) FROM Station.tbNurseDischargeNotice"), {}, {}}};
    for (Probe& p : probes) {
        // A probe that finds no date would compare nothing with nothing after the move and pass,
        // so each must find a date first.
        p.before = dateOf(d, p.sql, p.params);
        QVERIFY2(p.before.isValid(), qPrintable(p.sql));
    }
    // Taken before the move. If the shift wrote a date into an empty DcrDate, the count afterwards
    // would be lower.
    const int confined =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt();

    demo::shiftDates(d, days);

    // addDays() keeps the time of day, so the move must be by whole days: 16:05 is still 16:05
    // after 800 days.
    for (const Probe& p : probes)
        QCOMPARE(dateOf(d, p.sql, p.params), p.before.addDays(days));
    // An empty date stays empty: the confined patients are still confined.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt(),
             confined);
}

// Opens the same folder three times: for a day, for that day again and for the next day. A change
// made in the first opening tells whether the later ones kept the demo or made it anew.
void tst_demodatabase::demoIsMadeForTheDay()
{
    // Declared before the connections, so it is destroyed after them and the folder is removed
    // when no connection to it is open.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QDate day(2027, 3, 1);
    // The day is passed in, so the test does not depend on the date it runs on.
    auto openDemo = [&](const QDate& today) { return db::Connection::open(demo::ensureSqliteDemo(folder, today)); };
    {
        // The connection lives in its own block and is released at the end of it, before the next
        // opening asks for the same folder.
        auto c = openDemo(day);
        // The demo's day is today: an admission of its early morning is of this morning.
        QCOMPARE(admitted(c->database(), QStringLiteral("00026109")), QDateTime(day, QTime(0, 20)));
        // An admission of an earlier day keeps its distance from the demo's day: it was two days
        // before it at 16:05, and is so after the move.
        QCOMPARE(admitted(c->database(), QStringLiteral("00026106")), QDateTime(day.addDays(-2), QTime(16, 5)));
        // A clerk's new patient and admission follow the demo's own numbers: the history's patients come
        // after the demo's own, its admissions before them.
        QCOMPARE(Patient_Data::sp_adm_GetNewIDNum(c->database()).toString(), QStringLiteral("00026161"));
        QCOMPARE(
            db::scalar(c->database(), QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1"))
                .toLongLong(),
            745);
        // Leaves a mark such as a clerk's work would leave. The demo as filled has 1001 here, so
        // KEPT can come from this update alone.
        db::exec(c->database(),
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmittingClerk = 'KEPT' WHERE IDNum = ?"),
                 {QStringLiteral("00026109")});
    }
    QFile stamp(QDir(folder).filePath(QStringLiteral("schema.stamp")));
    // The stamp ends with the day the demo was made for, in ISO form after a blank.
    QVERIFY(stamp.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(stamp.readAll()).endsWith(QStringLiteral(" 2027-03-01")));
    // Closed before the folder is opened again, as the last opening makes the demo anew and
    // Windows does not let a file be replaced while it is held open.
    stamp.close();
    // Takes the database as a parameter because every opening has a connection of its own.
    auto clerkOf = [](const QSqlDatabase& d) {
        return db::scalar(d, QStringLiteral("SELECT AdmittingClerk FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                          {QStringLiteral("00026109")})
            .toString();
    };
    {
        // The same day: the demo is kept as the clerk left it.
        auto c = openDemo(day);
        QCOMPARE(clerkOf(c->database()), QStringLiteral("KEPT"));
    }
    {
        // The next day: made anew, for that day.
        auto c = openDemo(day.addDays(1));
        // The filled value is back, so the rows were written again and not merely moved by a day.
        QCOMPARE(clerkOf(c->database()), QStringLiteral("1001"));
        QCOMPARE(admitted(c->database(), QStringLiteral("00026109")), QDateTime(day.addDays(1), QTime(0, 20)));
    }
}

void tst_demodatabase::everyWayMakesTheDemoAlike()
{
    // --init-db --with-demo on either engine makes the demo as the program's --demo does: dates moved
    // to the day, counters past the demo's numbers, the user log's week, and each admission's bed
    // option beside its bed kind.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::SchemaOnly);
    // Declared before c, so the connection is let go first and the folder is removed after it.
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c;
    // On PostgreSQL the test's own connection is used again, with its schemas dropped so that the
    // demo is made from nothing. On SQLite a new folder gives the same start, and the database in
    // t is left unused.
    if (usingPostgres()) {
        db::dropPostgresSchemas(t.db());
        c = t.connection;
    } else {
        c = db::Connection::open(db::prepareSqliteFolder(dir.filePath(QStringLiteral("made"))));
    }
    const QDate day(2027, 3, 1);
    demo::make(c->database(), day);
    const QSqlDatabase d = c->database();
    QCOMPARE(admitted(d, QStringLiteral("00026109")), QDateTime(day, QTime(0, 20)));
    // The same numbers that demoIsMadeForTheDay expects, so the two ways of making the demo are
    // held to one result. If the demo gains admissions or patients, both tests have to change
    // together.
    QCOMPARE(Patient_Data::sp_adm_GetNewIDNum(d).toString(), QStringLiteral("00026161"));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1")).toLongLong(),
             745);
    const QString newborn = Patient_Data::sp_Adm_GetNewBornIDNum(d).toString();
    // The newborn's number must be free: the query gives a value when an admission already has it,
    // and no valid value otherwise.
    QVERIFY(!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {newborn}).isValid());
    QVERIFY(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin")).toInt() >= 14);
    // The next log-in follows the user log's week.
    QCOMPARE(db::nextNumber(d, db::Counter::LogSequence),
             db::scalar(d, QStringLiteral("SELECT MAX(LogSequence) FROM Patient_Data.tbAdm_UserLogin")).toLongLong() + 1);
    // Admissions and revoked admissions are kept in separate tables, and both must carry the bed
    // option.
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbPatient_Revoke"}) {
        const QString from = QString::fromLatin1(table);
        // Without rows the count of wrong ones below would be zero for no good reason.
        QVERIFY(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt() > 0);
        // Counts the rows that disagree: bed kind A needs option 1 and any other kind, or none,
        // needs 0. NULL is asked for apart, since NULL compared with '1' is neither true nor false
        // and the row would not be counted.
        QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM ") + from +
                                   QStringLiteral(" WHERE AdditionalBed IS NULL OR AdditionalBed <> CASE WHEN "
                                                  "BedKind = 'A' THEN '1' ELSE '0' END"))
                     .toInt(),
                 0);
    }
}

void tst_demodatabase::demoHospitalHasALogo()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    // Compared byte for byte with what the program draws or holds as the logo, which shows that
    // the database column returns the picture unchanged.
    const QByteArray stored =
        db::scalar(t.db(), QStringLiteral("SELECT Logo FROM Patient_Data.tbHospitalInfo")).toByteArray();
    QCOMPARE(stored, demo::hospitalLogo());
    QImage logo;
    // The format is named, so a picture of another kind does not load and the test fails.
    QVERIFY(logo.loadFromData(stored, "PNG"));
    QCOMPARE(logo.size(), QSize(96, 96));
    // A white cross on a teal disc; the corners are see-through.
    QCOMPARE(logo.pixelColor(48, 48), QColor(255, 255, 255));
    // This point is 18 pixels left of the centre and 18 above it, about 25 pixels away, which is
    // inside the disc and beside the arms of the cross.
    QCOMPARE(logo.pixelColor(30, 30), QColor(14, 124, 123));
    // Opposite corners, some 68 pixels from the centre of a picture that is 96 wide. Only the
    // alpha is compared, as the colour of a see-through pixel does not show.
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(logo.pixelColor(95, 95).alpha(), 0);
}

// The tests whose bodies stand below this line run as well: QtTest takes them from the slots
// declared in the class, not from where they are defined.
QTEST_MAIN(tst_demodatabase)
#include "tst_demodatabase.moc"

void tst_demodatabase::demoShowsTheDischargeAndTransferChecks()
{
    // The rows the README names for the checks of Discharge Patient and Room Transfer.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    // Counts the CF4 sections an admission still lacks, as the program's own reader finds them.
    auto missing = [&](const char* idNum) {
        return classlib::MissingCF4Sections(classlib::ReadCF4(d, QString::fromLatin1(idNum))).size();
    };
    // The three admissions give the discharge check its cases: four sections missing, two missing
    // and none.
    QCOMPARE(missing("00026101"), 4);
    QCOMPARE(missing("00026105"), 2);
    QCOMPARE(missing("00026126"), 0);
    for (const char* member : {"00026101", "00026105", "00026126"})
        QVERIFY(classlib::ReadMemberData(d, QString::fromLatin1(member)).member);
    // An admission counts as billed when its billing date is filled.
    auto billed = [&](const char* idNum) {
        return !db::scalar(d, QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {QString::fromLatin1(idNum)})
                    .isNull();
    };
    for (const char* idNum : {"00026106", "00026118", "00026127"})
        QVERIFY(billed(idNum));
    // This admission has all its CF4 sections but no billing date, so the two checks can be seen
    // apart from each other.
    QVERIFY(!billed("00026126"));
    // Counts an admission's log book rows that have no status yet. Two of the admissions below
    // have one such row and the third has none, so a transfer can be tried with and without a
    // pending request.
    auto pending = [&](const char* idNum) {
        return db::scalar(d,
                          QStringLiteral("SELECT COUNT(*) FROM Station.tbNurseLogBook WHERE IDNum = ? "
                                         "AND RecordStatus = ''"),
                          {QString::fromLatin1(idNum)})
            .toInt();
    };
    QCOMPARE(pending("00026113"), 1);
    QCOMPARE(pending("00026130"), 1);
    QCOMPARE(pending("00026120"), 0);
    // The setting is off, so the pending rows above matter for a transfer.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT IsAllowRoomTransferWithPendingRequest FROM "
                                          "Patient_Data.tbHospitalInfo"))
                 .toInt(),
             0);
    // Reads the transfers the way the browse window does, by table, field and date range, instead
    // of by a query of the test's own.
    classlib::BrowseRequest log;
    log.databaseName = QStringLiteral("PATIENT_DATA");
    log.table = QStringLiteral("tbAdmRoomTransfer");
    log.fieldList = QStringLiteral("[IDNum]");
    log.dateFilterField = QStringLiteral("TransferDate");
    // The count is exact, so a transfer added to the demo within these thirty days, or taken out
    // of them, changes it.
    QCOMPARE(
        classlib::ReadBrowseRows(d, classlib::ResolveBrowse(log), demo::Today.addDays(-30), demo::Today).rows.size(),
        24);
}

void tst_demodatabase::confinedAdmissionsHoldTheRequiredEntries()
{
    // Every confined admission opens for Edit and saves as it stands: each entry the demo hospital
    // requires is filled as the admission form reads it back, a coded one with a code of its table.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    // The checks below look for admissions that lack something and pass when there are none. This
    // makes sure that there are confined admissions to look through.
    QVERIFY(confinedWhere(d, QStringLiteral("1 = 1")).size() >= 40);

    // What the form shows for each required entry, missing (the entries' numbers are the hospital's).
    const std::map<int, QString> missing{
        {1, blank("M.LastName")},
        {2, blank("M.FirstName")},
        {3, blank("M.MiddleName")},
        {4, QStringLiteral("M.BirthDate IS NULL")},
        {5, blank("M.Sex")},
        {6, noCode("M.CivilStatus", "Build_File.tbCoCivilStatus", "CivilStatusID")},
        {7, noCode("M.ZipCode", "Build_File.tbCoAddress", "ZipCode")},
        {8, noCode("M2.NationalityID", "Build_File.tbCoNationality", "NationalityID")},
        {9, noCode("M2.ReligionID", "Build_File.tbCoReligion", "ReligionID")},
        {10, noContact("M2.ContactName", "M2.ContactAddress", "M2.ContactRelation")},
        {11, noContact("I.InformantName", "I.InformantAddress", "I.InformantRelation")},
        {12, noContact("G.GuarantorName", "G.GuarantorAddress", "G.GuarantorRelation")},
        {13, QStringLiteral("P.HospPlan = 'C' AND (") + noCode("P.AccountNum", "Build_File.tbCoCompany", "AccountNum") +
                 QStringLiteral(")")},
        {14, noCode("COALESCE(P2.PatientClass, M.PatientType)", "Build_File.tbCoPatientClass", "PatientClassID")},
        {15, noCode("P2.AdmissionTypeID", "Build_File.tbCoAdmissionType", "AdmissionTypeID")},
        {16, noCode("P2.NoticeOfAdmID", "Build_File.tbCoNoticeOfAdm", "NoticeOfAdmID")},
        {17, noCode("P.RoomID", "Build_File.tbCoRoom", "RoomID")},
        {18, noCode("P.ServiceID", "Build_File.tbCoService", "ServiceID")},
        {19, noCode("P.AttendingDr1", "Build_File.tbCoDoctor", "DoctorID")},
        // The four clinical entries are not asked of a newborn (service 13).
        {20, QStringLiteral("P.ServiceID <> '13' AND ") + blank("H.AdmDiagnosis")},
        {21, QStringLiteral("P.ServiceID <> '13' AND ") + blank("H.ChiefComplaint")},
        {22, QStringLiteral("P.ServiceID <> '13' AND ") + blank("H.Precautions")},
        {23, QStringLiteral("P.ServiceID <> '13' AND ") + blank("H.AdmImpression")},
        {26, blank("M.HouseStreet") + QStringLiteral(" AND ") + blank("M.Barangay")},
        {27, QStringLiteral("COALESCE(P.IsNobalanceBilling, 0) <> 1 AND ") + blank("P.isNobalanceBillingSetBy")},
        {28, blank("M.CellNum")}};
    // Entries 24 (type of stay, asked only of a foreigner where the nationality is required) and 25 (the
    // CF4, which the discharge asks for) are not the admission form's to check.
    const QSet<int> notTheFormsEntries{24, 25};
    QList<std::pair<int, QString>> required; // read whole before the checks run their own queries
    // Status 1 marks the entries the demo hospital has switched on. The others are not checked.
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT EntryID, Entry FROM Patient_Data.tbAdmReqEntrySettings WHERE Status = 1"));
    while (q.next())
        required.append({q.value(0).toInt(), q.value(1).toString()});
    // Counts the entries really checked, so that an empty settings table does not pass for a
    // complete one.
    int checked = 0;
    for (const auto& [entry, name] : required) {
        // Skipped before the lookup, as these two have no condition in the map.
        if (notTheFormsEntries.contains(entry))
            continue;
        const auto it = missing.find(entry);
        // An entry that is switched on but has no condition here fails under its own name. Whoever
        // makes another entry required must add its condition above, or list it among those the
        // form does not check.
        QVERIFY2(it != missing.end(), qPrintable(name));
        // Returns the admission numbers, not a count, so that a failure names the admissions to
        // mend.
        const QStringList without = confinedWhere(d, it->second);
        QVERIFY2(without.isEmpty(), qPrintable(name + QStringLiteral(" is missing in ") + without.join(u' ')));
        ++checked;
    }
    QVERIFY(checked >= 15);

    // What the form checks whatever the settings: a role for the doctors of the first two slots, the
    // tags of a newborn, and a claimant's membership type.
    // A slot is empty when it holds nothing but blanks, as the form stores it.
    for (const char* slot : {"P.AttendingDr1", "P.AttendingDr2"})
        QCOMPARE(confinedWhere(d, QStringLiteral("NOT (%1) AND NOT EXISTS (SELECT 1 FROM "
                                                 "Patient_Data.tbAdmDoctor R WHERE R.IDNum = P.IDNum AND "
                                                 "R.DoctorID = %2)")
                                      .arg(blank(slot), QLatin1String(slot))),
                 QStringList());
    // One tag of the three is enough: a newborn fails when all of them are NULL. A tag set to 0
    // counts as given.
    QCOMPARE(confinedWhere(d, QStringLiteral("P.ServiceID = '13' AND P.isWellBaby IS NULL AND P.isOutborn IS NULL "
                                             "AND P.isCaesarianDelivery IS NULL")),
             QStringList());
    // Asked of claimants alone. The brackets keep the OR of noCode() behind isPHIC = 1, without
    // which patients who claim nothing could be reported.
    QCOMPARE(confinedWhere(d, QStringLiteral("P.isPHIC = 1 AND (") +
                                  noCode("P.MedicareType", "Patient_Data.tbAdmPHICTable", "PHICCode") +
                                  QStringLiteral(")")),
             QStringList());
}

void tst_demodatabase::historyHoldsEveryKind_data()
{
    // Each row counts what it names among the admissions (P, with P2 their extras) of the sixty days
    // before the demo's day; its SQL has the period's two bounds as its only values.
    QTest::addColumn<QString>("sql");
    // P2 is joined from the left, so an admission without extras is still counted.
    const QString admissions = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P "
                                              "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum ");
    // The first bound is part of the period and the second is not, so an admission at the very
    // start of the day after it is left out.
    const QString inPeriod = QStringLiteral(" P.AdmDate >= ? AND P.AdmDate < ? ");
    // Wraps a condition so that an OR in it cannot get past the period.
    auto where = [&](const QString& condition) {
        return admissions + QStringLiteral("WHERE") + inPeriod + QStringLiteral("AND (") + condition + QLatin1Char(')');
    };
    // Like where(), with the newest discharge record joined as D. It is an inner join, so
    // admissions that have no discharge record drop out.
    auto discharged = [&](const QString& condition) {
        return admissions + kDischargeRecord + QStringLiteral("WHERE") + inPeriod + QStringLiteral("AND (") +
               condition + QLatin1Char(')');
    };
    // An SQL expression shared with the reports, so the kinds below are told apart by the same
    // rule that the reports use.
    const QString source = census::sourceOfAdmission();
    QTest::newRow("from the emergency room, its record naming the admission")
        << where(source + QStringLiteral(" = 'ER' AND EXISTS (SELECT 1 FROM Patient_Data.tbERMaster E WHERE "
                                         "E.IDNum = P.IDNum AND E.AdmDate = P.AdmDate)"));
    // This row and the next divide the emergency room's admissions by OPDIDNum: filled here, blank
    // there. The history must hold both.
    QTest::newRow("from the emergency room, its visit taken over")
        << where(source + QStringLiteral(" = 'ER' AND TRIM(COALESCE(P.OPDIDNum, '')) <> ''"));
    QTest::newRow("from the emergency room without a visit number")
        << where(source + QStringLiteral(" = 'ER' AND TRIM(COALESCE(P.OPDIDNum, '')) = ''"));
    QTest::newRow("from an out-patient visit") << where(source + QStringLiteral(" = 'OPD'"));
    QTest::newRow("walk-in, direct to a room") << where(source + QStringLiteral(" = 'DIRECT'"));
    QTest::newRow("new patient") << where(QStringLiteral("P.AdmType = 'N'"));
    QTest::newRow("readmission") << where(QStringLiteral("P.AdmType = 'O'"));
    QTest::newRow("discharged alive") << where(QStringLiteral("P.DcrDate IS NOT NULL AND NOT ") + census::isDeath());
    // This row and the next divide the deaths by how they are told: here the result's number is 4,
    // there it is another number and the death is told by its text. A report that looked at the
    // number alone would miss the second kind.
    QTest::newRow("died, result 4") << where(QStringLiteral("P.DcrDate IS NOT NULL AND P.ResultID = '4'"));
    QTest::newRow("died, told by the result's text")
        << where(census::isDeath() + QStringLiteral(" AND P.ResultID <> '4'"));
    QTest::newRow("transferred to another hospital")
        << discharged(QStringLiteral("D.DispositionID = '2' AND P.HospID IS NOT NULL AND P.ReferredTo IS NOT NULL"));
    // Looks the disposition up by its text, without regard to capitals or outer blanks, so the row
    // does not depend on the number it has.
    QTest::newRow("absconded") << discharged(
        QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbAdmDisposition X WHERE "
                       "X.DispositionID = D.DispositionID AND LOWER(TRIM(X.Disposition)) = 'absconded')"));
    QTest::newRow("home against the doctor's advice") << discharged(QStringLiteral("D.HowDischargeID = '6'"));
    // Compares the stations of the old and the new room, so a move between two rooms of one
    // station does not count. The next row does the same for accommodations, and one transfer may
    // meet both.
    QTest::newRow("moved to another station")
        << where(QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer T "
                                "JOIN Build_File.tbCoRoom A ON A.RoomID = T.OldRoomID "
                                "JOIN Build_File.tbCoRoom B ON B.RoomID = T.NewRoomID "
                                "WHERE T.IDNum = P.IDNum AND A.StationID <> B.StationID)"));
    QTest::newRow("moved to another accommodation")
        << where(QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer T "
                                "JOIN Build_File.tbCoRoom A ON A.RoomID = T.OldRoomID "
                                "JOIN Build_File.tbCoRoom B ON B.RoomID = T.NewRoomID "
                                "WHERE T.IDNum = P.IDNum AND A.AccomodationID <> B.AccomodationID)"));
    // Looks at the room that was left: its accommodation must be marked as special care. Where the
    // patient went is not asked.
    QTest::newRow("moved out of special care")
        << where(QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbAdmRoomTransfer T "
                                "JOIN Build_File.tbCoRoom A ON A.RoomID = T.OldRoomID "
                                "JOIN Build_File.tbCoAccomodation C ON C.AccomodationID = A.AccomodationID "
                                "WHERE T.IDNum = P.IDNum AND C.IsSpecialCare = 1)"));
    // A newborn with weight and height written down and a mother whose admission has a room. The
    // text ends with AND, so the three rows below must add a condition to it.
    const QString newborn =
        census::isNewborn() + QStringLiteral(" AND EXISTS (SELECT 1 FROM Patient_Data.tbPatientHistory H WHERE "
                                             "H.IDNum = P.IDNum AND TRIM(COALESCE(H.Weight, '')) <> '' AND "
                                             "TRIM(COALESCE(H.Height, '')) <> '') AND EXISTS (SELECT 1 FROM "
                                             "Patient_Data.tbPatient M WHERE M.IDNum = P.MotherIDNum AND "
                                             "M.RoomID IS NOT NULL) AND ");
    QTest::newRow("newborn, well baby") << where(newborn + QStringLiteral("P.isWellBaby = 1"));
    QTest::newRow("newborn, sick baby") << where(newborn + QStringLiteral("P.isWellBaby = 0"));
    // The tag has three states, and NULL is neither well nor sick. The reports have to cope with
    // all three, so the history must hold this one as well.
    QTest::newRow("newborn, not tagged") << where(newborn + QStringLiteral("P.isWellBaby IS NULL"));
    QTest::newRow("HMO with its letter of authority")
        << where(QStringLiteral("P.HospPlan = 'I' AND TRIM(COALESCE(P.AccountNumII, '')) <> '' AND "
                                "TRIM(COALESCE(P.HMONum, '')) <> ''"));
    QTest::newRow("company") << where(
        QStringLiteral("P.HospPlan = 'C' AND EXISTS (SELECT 1 FROM Build_File.tbCoCompany C WHERE "
                       "C.AccountNum = P.AccountNum)"));
    QTest::newRow("package") << where(
        QStringLiteral("EXISTS (SELECT 1 FROM Build_File.tbCoPackage K WHERE K.PackageID = P2.PackageID)"));
    QTest::newRow("PhilHealth member") << where(census::isPhilHealth() + QStringLiteral(" = 1"));
    // The class must be on the admission and also be in the table of classes, so a code without a
    // name does not count.
    for (const char* patientClass : {"H", "P", "S"})
        QTest::addRow("patient class %s", patientClass)
            << where(QStringLiteral("P2.PatientClass = '%1' AND EXISTS (SELECT 1 FROM Build_File.tbCoPatientClass C "
                                    "WHERE C.PatientClassID = P2.PatientClass)")
                         .arg(QLatin1String(patientClass)));
    QTest::newRow("confidential") << where(QStringLiteral("P2.Confidential = 1"));
    // Both lines must be on the bill of the same admission. A deposit on one bill and a payment on
    // another do not make this kind.
    QTest::newRow("a deposit and a payment on the bill")
        << where(QStringLiteral("EXISTS (SELECT 1 FROM Billing.BillingOthersSOA B WHERE B.IDNum = P.IDNum AND "
                                "B.RevenueID = 'DE') AND EXISTS (SELECT 1 FROM Billing.BillingOthersSOA B WHERE "
                                "B.IDNum = P.IDNum AND B.RevenueID = 'PY')"));
    QTest::newRow("medicines on the bill")
        << where(QStringLiteral("EXISTS (SELECT 1 FROM Billing.BillingDrugsSOA B WHERE B.IDNum = P.IDNum)"));
    // Counted from the revoked tables, as a revoked admission must no longer be in tbPatient,
    // which the last condition checks. The period is that of the admission, not of the revoking.
    QTest::newRow("revoked admission, with its report's remarks")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke R "
                          "JOIN Patient_Data.tbPatient2_Revoke R2 ON R2.IDNum = R.IDNum "
                          "JOIN Patient_Data.tbpatient_Revoke_Report RR ON RR.IDNum = R.IDNum "
                          "WHERE R.AdmDate >= ? AND R.AdmDate < ? AND R.RevokeDate > R.AdmDate AND "
                          "TRIM(COALESCE(R.RevokedBy, '')) <> '' AND TRIM(COALESCE(RR.Remarks, '')) <> '' AND "
                          "NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = R.IDNum)");
    // The dates must run in order: the first discharge, its revoking, then the discharge that
    // stands. Discharged on the 3rd, revoked on the 4th and discharged on the 5th counts, with
    // exactly two discharge records for the admission.
    QTest::newRow("revoked discharge, discharged again later")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_RevokeDischarge R "
                          "JOIN Patient_Data.tbPatient P ON P.IDNum = R.IDNum "
                          "WHERE P.AdmDate >= ? AND P.AdmDate < ? AND R.RevokeDate > R.DcrDate AND "
                          "P.DcrDate > R.RevokeDate AND (SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge X "
                          "WHERE X.idNum = P.IDNum) = 2");
    // The statuses are compared as they are stored, with the spelling used here. The period is
    // that of the day of reservation.
    for (const char* status : {"Accomodated", "Cancelled", "Revoked"})
        QTest::addRow("reservation %s", status)
            << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList W WHERE W.DateReserved >= ? AND "
                              "W.DateReserved < ? AND W.ReservationStatus = '%1'")
                   .arg(QLatin1String(status));
}

void tst_demodatabase::historyHoldsEveryKind()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, sql);
    TestDb t(TestDb::Demo);
    // Binds the period's start and end in that order, which is why every query of the data
    // function has exactly two question marks.
    const int found = db::scalar(t.db(), sql, {db::toDb(kSixtyDays.start()), db::toDb(kSixtyDays.end())}).toInt();
    QVERIFY2(found >= 1, qPrintable(sql));
}

void tst_demodatabase::historyHasDeathsWithinAndAfter48Hours()
{
    // The time of death is the discharge record's, else the discharge's.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    // The condition on deaths comes last and binds nothing, so the two bounds are the query's only
    // values.
    QSqlQuery q = db::exec(t.db(),
                           QStringLiteral("SELECT P.AdmDate, COALESCE(D.Dateofdeath, P.DcrDate) FROM "
                                          "Patient_Data.tbPatient P ") +
                               kDischargeRecord + QStringLiteral("WHERE P.AdmDate >= ? AND P.AdmDate < ? AND ") +
                               census::isDeath(),
                           {db::toDb(kSixtyDays.start()), db::toDb(kSixtyDays.end())});
    int early = 0;
    int later = 0;
    while (q.next()) {
        const qint64 seconds = db::fromDb(q.value(0)).secsTo(db::fromDb(q.value(1)));
        // A death at or before the admission would be counted as early and hide a wrong date.
        QVERIFY(seconds > 0);
        // 48 hours are 172800 seconds. A death after 172799 seconds counts as early, and one after
        // exactly 172800 counts as later.
        ++(seconds < 48 * 3600 ? early : later);
    }
    QVERIFY(early >= 1);
    QVERIFY(later >= 1);
}

void tst_demodatabase::everyDayHasAdmissions()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    // Both ends belong to the period: from sixty days before the demo's day to the day before it.
    for (QDate d = kSixtyDays.from; d <= kSixtyDays.to; d = d.addDays(1))
        QVERIFY2(census::admittedCount(t.db(), census::Period::day(d)) >= 1, qPrintable(d.toString(Qt::ISODate)));
    // The history is behind the demo's day: every stay of it is discharged.
    QCOMPARE(db::scalar(t.db(),
                        QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE AdmDate >= ? AND "
                                       "AdmDate < ? AND IDNum < '00026101' AND (DcrDate IS NULL OR DcrDate >= ?)"),
                        {db::toDb(kHistory.start()), db::toDb(kHistory.end()), db::toDb(kHistory.end())})
                 .toInt(),
             0);
}

void tst_demodatabase::noRoomHoldsMorePatientsThanBedsAtAMidnight()
{
    // Each midnight's patients by the room they held at the census's moment (their room transfers
    // counted); a newborn rooms in with its mother in a bassinet, which is not a bed.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    for (QDate d = kHistory.from; d <= kHistory.to; d = d.addDays(1)) {
        // One second before midnight, that is 23:59:59 of day d. A transfer made later than that
        // belongs to the next day's count.
        const census::Clause room = census::roomAt(QDateTime(d.addDays(1), QTime(0, 0)).addSecs(-1));
        const census::Clause confined = census::confinedAtEndOf(d);
        // The inner query gives the room of every confined patient who is not a newborn, and the
        // outer one counts them by room. HAVING keeps the rooms with more patients than beds, so a
        // day that fits gives no rows. The room's values are bound before those of the stay, as
        // its clause stands first in the text.
        QSqlQuery q = db::exec(t.db(),
                               QStringLiteral("SELECT X.RoomID, R.TotalBeds, COUNT(*) FROM (SELECT ") + room.sql +
                                   QStringLiteral(" AS RoomID FROM Patient_Data.tbPatient P WHERE ") + confined.sql +
                                   QStringLiteral(" AND NOT (") + census::isNewborn() +
                                   QStringLiteral(")) X JOIN Build_File.tbCoRoom R ON R.RoomID = X.RoomID "
                                                  "GROUP BY X.RoomID, R.TotalBeds HAVING COUNT(*) > R.TotalBeds"),
                               room.params + confined.params);
        // Collects all the rooms of the night before failing, so one run shows them together, for
        // instance as "OB1 (4 beds, 5 patients)".
        QStringList overfilled;
        while (q.next())
            overfilled << QStringLiteral("%1 (%2 beds, %3 patients)")
                              .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        QVERIFY2(overfilled.isEmpty(),
                 qPrintable(d.toString(Qt::ISODate) + QStringLiteral(": ") + overfilled.join(QStringLiteral(", "))));
    }
}

void tst_demodatabase::censusFollowsAdmissionsAndDischarges_data()
{
    // The identity must hold for both ways of counting, since newborns are admitted and discharged
    // like others but may be left out of a census.
    QTest::addColumn<bool>("withoutNewborns");
    QTest::newRow("the hospital") << false;
    QTest::newRow("without newborns") << true;
}

void tst_demodatabase::censusFollowsAdmissionsAndDischarges()
{
    // census(d) = census(d-1) + admitted(d) - discharged(d) on every day of the history, and the
    // hospital is never empty in its sixty days.
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(bool, withoutNewborns);
    // The same choice goes to all three counts below. Newborns counted in one and left out of
    // another would break the sum.
    const census::Newborns newborns = withoutNewborns ? census::Newborns::LeftOut : census::Newborns::Counted;
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    // The census of the day before the history begins, from which the first day is reckoned.
    int before = census::censusAt(d, kHistory.from.addDays(-1), newborns);
    for (QDate day = kHistory.from; day <= kHistory.to; day = day.addDays(1)) {
        const census::Period p = census::Period::day(day);
        const int now = census::censusAt(d, day, newborns);
        // With 30 patients the night before, 5 admitted and 4 discharged during the day, the
        // census must be 31.
        QCOMPARE(now, before + census::admittedCount(d, p, newborns) - census::dischargedCount(d, p, newborns));
        // The lower limit holds for the last sixty days alone. The identity is checked over the
        // whole history, which may start with fewer patients.
        if (kSixtyDays.contains(day))
            QVERIFY2(now >= 20, qPrintable(day.toString(Qt::ISODate)));
        // Carries the census just read, not a sum, so a failure points at the day where it arises.
        before = now;
    }
}

// Fills two separate databases and compares them table by table. Anything in the filling that
// hangs on chance or on the clock shows up as a difference.
void tst_demodatabase::historyIsTheSameAtEveryFill()
{
    QTemporaryDir dir;
    // Fills without moving the dates, in an SQLite folder of its own whichever engine the other
    // tests use.
    auto made = [&](const QString& name) {
        auto c = db::Connection::open(db::prepareSqliteFolder(dir.filePath(name)));
        demo::fill(c->database());
        return c;
    };
    auto first = made(QStringLiteral("first"));
    auto second = made(QStringLiteral("second"));
    for (const char* table :
         {"Patient_Data.tbMaster", "Patient_Data.tbMaster2", "Patient_Data.tbPatient", "Patient_Data.tbPatient2",
          "Patient_Data.tbPatientHistory", "Patient_Data.tbAdmDischarge", "Patient_Data.tbAdmRoomTransfer",
          "Patient_Data.tbPatient_Revoke", "Patient_Data.tbpatient_Revoke_Report",
          "Patient_Data.tbPatient_RevokeDischarge", "Patient_Data.tbOutPatient", "Patient_Data.tbERMaster",
          "Patient_Data.tbAdmWaitingList", "Billing.BillingOthersSOA", "Billing.BillingDrugsSOA"}) {
        const QStringList rows = tableRows(first->database(), QString::fromLatin1(table));
        // Two empty tables would be equal as well, so each must hold rows.
        QVERIFY2(!rows.isEmpty(), table);
        QCOMPARE(tableRows(second->database(), QString::fromLatin1(table)), rows);
    }
}

void tst_demodatabase::specialCareIsMarked()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    QStringList marked;
    QSqlQuery q = db::exec(t.db(), QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoAccomodation WHERE "
                                                  "IsSpecialCare = 1 ORDER BY AccomodationID"));
    while (q.next())
        marked << q.value(0).toString();
    // Exactly one accommodation is marked, so a second mark fails the test too.
    QCOMPARE(marked, QStringList{QStringLiteral("Z")});
    // The rest must hold a 0. One whose mark is NULL is in neither count and leaves this one short
    // of four.
    QCOMPARE(db::scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoAccomodation WHERE "
                                               "IsSpecialCare = 0"))
                 .toInt(),
             4);
}

// Works out the age from the dates for every admission and compares it with the one stored.
void tst_demodatabase::everyAdmissionHoldsItsAge()
{
    // The statistics' age bands read the age written at the admission; the demo's rows carry it as
    // the admission form writes it: whole years at the day of admission.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    // P.Age is the age written at the admission, and M.Age the one on the patient's master record.
    QSqlQuery q = db::exec(t.db(), QStringLiteral("SELECT P.IDNum, P.AdmDate, M.BirthDate, P.Age, M.Age "
                                                  "FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M "
                                                  "ON M.HospNum = P.HospNum"));
    int checked = 0;
    bool sawChild = false;
    while (q.next()) {
        const QDate admitted = db::fromDb(q.value(1)).date();
        const QDate birth = db::fromDb(q.value(2)).date();
        int years = admitted.year() - birth.year();
        // Takes a year off when the birthday had not yet come. It is built from the first of the
        // month because 29 February does not exist in most years: born on 29 February 2004 and
        // admitted on 28 February 2025, the birthday falls on 1 March 2025, so the age is 20 and
        // not 21.
        if (QDate(admitted.year(), birth.month(), 1).addDays(birth.day() - 1) > admitted)
            --years;
        QCOMPARE(db::trimmedText(q.value(3)), QString::number(years));
        // The master record has one age for all the patient's admissions, so it is not compared
        // with this one. It just has to be filled.
        QVERIFY2(!db::trimmedText(q.value(4)).isEmpty(), qPrintable(q.value(0).toString()));
        sawChild = sawChild || years < 15;
        ++checked;
    }
    // Guards against a join that finds few rows or none, where the loop would have little to
    // compare.
    QVERIFY(checked > 100);
    // Some patient must be under 15, so that the age bands of the children are not left empty.
    QVERIFY(sawChild);
}
