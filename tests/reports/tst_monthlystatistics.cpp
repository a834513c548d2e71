// The statistics window's figures without the window: the day rows of each kind over a small
// December (hand-counted), days of two months kept apart, the ages and their log lines, the summary
// of activities with patients confined across both month ends, the patient list with its filter
// bound and its confidential names masked, stopping and failing runs.
#include "Seed.h"
#include "TestDb.h"

#include "reports/MonthlyStatistics.h"

#include <QtTest>

using namespace testsupport;
using statistics::Kind;

namespace {

// Seconds can be given because several cases sit one second either side of a limit, such as
// 06:00:00 against 06:00:01.
QDateTime at(int y, int mo, int d, int h, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Both dates belong to the period: a stay admitted on 12/31 at 23:59:30 counts, one admitted on
// 01/01/2027 at 00:00:00 does not.
const census::Period kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

// One day row as "date count night am pm baby cancelled er direct | bands".
QString rowText(const statistics::DayRow& r)
{
    // The bands are joined in index order, so the text after the bar reads from under one year
    // (index 0) to 65 and up (index 7).
    QStringList bands;
    for (int b : r.bands)
        bands << QString::number(b);
    // QString::arg fills the lowest numbered marker left and reads two-digit numbers, so %10 is
    // not taken for %1 followed by a zero. The order of the calls must match the order of the
    // columns.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 | %10")
        .arg(r.date.toString(Qt::ISODate))
        .arg(r.count)
        .arg(r.night)
        .arg(r.am)
        .arg(r.pm)
        .arg(r.baby)
        .arg(r.cancelled)
        .arg(r.er)
        .arg(r.direct)
        .arg(bands.join(QLatin1Char(' ')));
}

// Turning the rows into text lets a single QCOMPARE check the number of rows, their order and each
// figure, and a mismatch prints a readable row.
QStringList rowTexts(const QVector<statistics::DayRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << rowText(r);
    return out;
}

// The tests fill this by position, so inserting or reordering a field silently shifts the values
// in their brace lists. The two ages are separate because they land in different tables: patAge in
// tbPatient, masAge in tbMaster.
struct Stay {
    QDateTime admitted;
    QDateTime discharged; // invalid: still confined
    QString service;
    QString patAge;
    QVariant masAge;
    QString opdIdNum;
    bool erRecord = false;
};

// Builds a stay in steps: patient, admission, both ages, then the optional discharge and ER
// record. The updates find their rows by the numbers the seed calls return, so they must follow
// those calls. The IDNum is returned for callers that need to change the stay further.
QString admitStay(const QSqlDatabase& d, const Stay& s)
{
    const QString hospNum = seed::patient(d);
    seed::Admission a;
    a.admDate = s.admitted;
    a.service = s.service;
    a.opdIDNum = s.opdIdNum;
    const QString idNum = seed::admit(d, hospNum, {}, a);
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET Age = ? WHERE IDNum = ?"),
                {db::textOrNull(s.patAge), idNum});
    // An invalid masAge is replaced by a null variant typed as QString, so the statement binds
    // NULL with a known type.
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = ? WHERE HospNum = ?"),
                {s.masAge.isValid() ? s.masAge : QVariant(QMetaType::fromType<QString>()), hospNum});
    if (s.discharged.isValid())
        seed::discharge(d, idNum, s.discharged);
    // The ER record carries the admission's own IDNum, which ties the two together: such a stay
    // counts under er and not under direct. Deriving ERNum from the IDNum gives each stay its own
    // number.
    if (s.erRecord)
        db::execute(d,
                    QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum, AdmDate) "
                                   "VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("ER-") + idNum, hospNum, idNum, db::toDb(s.admitted)});
    return idNum;
}

// RevokeDate falls one hour after AdmDate, which shows the date that counts: R3, admitted 12/31
// 23:00, is revoked at 01/01/2027 00:00 yet appears as cancelled in the row of 12/31.
void revocation(const QSqlDatabase& d, const QString& idNum, const QDateTime& admitted)
{
    db::execute(d,
                QStringLiteral("INSERT INTO Patient_Data.tbPatient_Revoke (IDNum, HospNum, AdmDate, RevokeDate) "
                               "VALUES (?, ?, ?, ?)"),
                {idNum, QStringLiteral("999999"), db::toDb(admitted), db::toDb(admitted.addSecs(3600))});
}

// With neither IDNum nor HospNum there is nothing to link the visit to an admission. It still adds
// to the er figure of its day, and leaves that day's direct figure alone.
void erVisitWithoutAdmission(const QSqlDatabase& d, const QString& erNum, const QDateTime& when)
{
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, AdmDate) VALUES (?, ?)"),
                {erNum, db::toDb(when)});
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per data
// row, with init() and cleanup() around every run. Each run therefore has its own database, which
// is why a test may drop a table or column without restoring it.
class tst_monthlystatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void recordAge_data();
    void recordAge();
    void dayRowsOfEachKind_data();
    void dayRowsOfEachKind();
    void daysOfTwoMonthsStayApart();
    void stoppedRunKeepsTheDaysMadeSoFar();
    void failingStatementEndsTheRunWithItsError();
    void activityRowsCountWhatTheirCaptionsSay();
    void failingCountRowShowsAsFailed();
    void patientListRows_data();
    void patientListRows();
    void defaultPeriodsAreTheWholePreviousMonth();

private:
    // This shares its name with the namespace db. Before :: the compiler ignores functions, so
    // db::execute inside a method still reaches the namespace. It dereferences m_db and so may be
    // called only between init() and cleanup().
    QSqlDatabase db() const { return m_db->db(); }
    void seedDecember();
    std::unique_ptr<TestDb> m_db;
};

void tst_monthlystatistics::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // The clock is pinned to 5 January 2027, 10:00, so code that asks for the current time gets
    // the same answer whenever the tests run.
    db::setClockOverride([] { return at(2027, 1, 5, 10); });
}

void tst_monthlystatistics::cleanup()
{
    // The override is global to the process, so it is taken off after each run and does not carry
    // over into later ones.
    db::setClockOverride({});
    m_db.reset();
}

// The cases sit on the band limits: 4 is still band 1, 64 is band 6 and 65 is band 7. An empty
// logged text means that no line may be written.
void tst_monthlystatistics::recordAge_data()
{
    QTest::addColumn<QVariant>("patAge");
    QTest::addColumn<QVariant>("masAge");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("logged");
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("PatAge 0 takes MasAge 30") << QVariant("0") << QVariant("30") << 5 << "";
    // The two spaces in the expected line are compared literally, and the unreadable text itself
    // does not appear in it.
    QTest::newRow("PatAge unreadable, MasAge NULL: logged, <1yo")
        << QVariant("abc") << null << 0 << "Age is 0 for  FOR IDNum A1";
    QTest::newRow("64 is 45 to 64") << QVariant("64") << null << 6 << "";
    QTest::newRow("65 is 65 up") << QVariant("65") << null << 7 << "";
    QTest::newRow("200 is 65 up") << QVariant("200") << null << 7 << "";
    // 200 is the highest age accepted as it stands. One more is logged and falls to band 0 instead
    // of the top band.
    QTest::newRow("201 logged, <1yo") << QVariant("201") << null << 0 << "Age is 201 check IDNum A1";
    QTest::newRow("2.5 rounds to the even 2") << QVariant("2.5") << null << 1 << "";
    // The surrounding blanks also check that padded text is still read as a number.
    QTest::newRow("4.5 rounds to the even 4, not 5") << QVariant(" 4.5 ") << null << 1 << "";
    // Unlike 201, a negative age reaches band 0 without a log line.
    QTest::newRow("negative is <1yo") << QVariant("-3") << null << 0 << "";
}

void tst_monthlystatistics::recordAge()
{
    QFETCH(QVariant, patAge);
    QFETCH(QVariant, masAge);
    QFETCH(int, band);
    QFETCH(QString, logged);
    QStringList log;
    const int age = statistics::recordAge(patAge, masAge, QStringLiteral("A1"), [&](const QString& l) { log << l; });
    // The age is checked through its band, since the band is what the day rows count.
    QCOMPARE(statistics::ageBand(age), band);
    // Joining the lines also catches a surplus one: two lines would give a text with a line break
    // that matches no expected value.
    QCOMPARE(log.join(QLatin1Char('\n')), logged);
}

// December 2026, hand-counted:
//  a1 12/02 00:00:00 service 13, PatAge 0 MasAge 30, direct; discharged 12/05 06:00:01
//  a2 12/02 06:00:00 PatAge 64, out-patient visit;         discharged 12/05 14:00:00
//  a3 12/02 06:00:01 PatAge unreadable, an ER record;      discharged 12/05 14:00:01
//  a4 12/02 14:00:00 service 12, PatAge 65, direct
//  a5 12/02 14:00:01 PatAge 201, direct
//  a6 12/31 23:59:30 PatAge 2.5, direct (the end day's last minute counts)
//  outside: 11/30 23:59:59 and 01/01/2027 00:00:00
//  revocations 12/02 10:00, 12/15 09:00 (a day without records), 12/31 23:00; 11/30 23:00 outside
//  an ER visit without admission 12/31 08:00
void tst_monthlystatistics::seedDecember()
{
    // The times straddle the shift limits, whose upper ends are inclusive. On 12/02, a1 at
    // 00:00:00 and a2 at 06:00:00 are night, a3 at 06:00:01 and a4 at 14:00:00 are am, a5 at
    // 14:00:01 is pm, giving 2 2 1. Service 13 counts as a baby and 12 does not, so that day has
    // one.
    const QSqlDatabase d = db();
    const QVariant null;
    admitStay(d, {at(2026, 12, 2, 0), at(2026, 12, 5, 6, 0, 1), "13", "0", "30", {}, false});
    admitStay(d, {at(2026, 12, 2, 6), at(2026, 12, 5, 14), "10", "64", null, "OPD-1", false});
    admitStay(d, {at(2026, 12, 2, 6, 0, 1), at(2026, 12, 5, 14, 0, 1), "10", "abc", null, {}, true});
    admitStay(d, {at(2026, 12, 2, 14), {}, "12", "65", null, {}, false});
    admitStay(d, {at(2026, 12, 2, 14, 0, 1), {}, "10", "201", null, {}, false});
    admitStay(d, {at(2026, 12, 31, 23, 59, 30), {}, "10", "2.5", null, {}, false});
    admitStay(d, {at(2026, 11, 30, 23, 59, 59), {}, "10", "30", null, {}, false});
    admitStay(d, {at(2027, 1, 1, 0), {}, "10", "30", null, {}, false});
    revocation(d, QStringLiteral("R1"), at(2026, 12, 2, 10));
    revocation(d, QStringLiteral("R2"), at(2026, 12, 15, 9));
    revocation(d, QStringLiteral("R3"), at(2026, 12, 31, 23));
    revocation(d, QStringLiteral("R4"), at(2026, 11, 30, 23));
    erVisitWithoutAdmission(d, QStringLiteral("ER-X"), at(2026, 12, 31, 8));
}

void tst_monthlystatistics::dayRowsOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withAge");
    QTest::addColumn<QStringList>("rows");
    // On 12/02, direct is 3 (a1, a4, a5), because a2 has an out-patient number and a3 an ER
    // record. Its bands are 2 in band 0 (a3 and a5), then a1 at 30, a2 at 64 and a4 at 65 in bands
    // 5 to 7. The revocation of 12/15 makes no row, as a day needs at least one record.
    QTest::newRow("Admissions with ages")
        << int(Kind::Admissions) << true
        << QStringList{"2026-12-02 5 2 2 1 1 1 1 3 | 2 0 0 0 0 1 1 1", "2026-12-31 1 0 0 1 0 1 1 1 | 0 1 0 0 0 0 0 0"};
    QTest::newRow("Admissions without ages leave the bands 0")
        << int(Kind::Admissions) << false
        << QStringList{"2026-12-02 5 2 2 1 1 1 1 3 | 0 0 0 0 0 0 0 0", "2026-12-31 1 0 0 1 0 1 1 1 | 0 0 0 0 0 0 0 0"};
    // All three discharges fall on 12/05: a1 at 06:00:01 and a2 at 14:00:00 are am, a3 at 14:00:01
    // is pm, so night stays 0. The baby is a1 again.
    QTest::newRow("Discharges: by DcrDate, no cancelled, ER or direct")
        << int(Kind::Discharges) << false << QStringList{"2026-12-05 3 0 2 1 1 0 0 0 | 0 0 0 0 0 0 0 0"};
    QTest::newRow("No option: admissions, count, baby and bands only")
        << int(Kind::None) << true
        << QStringList{"2026-12-02 5 0 0 0 1 0 0 0 | 2 0 0 0 0 1 1 1", "2026-12-31 1 0 0 0 0 0 0 0 | 0 1 0 0 0 0 0 0"};
}

void tst_monthlystatistics::dayRowsOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(bool, withAge);
    QFETCH(QStringList, rows);
    seedDecember();
    QStringList log;
    // The first callback is asked whether to go on, and returning true lets the run reach its end.
    // The second receives the log lines about ages.
    const statistics::DayRun run = statistics::dayStatistics(
        db(), {Kind(kind), withAge, kDecember, {}}, [] { return true; }, [&](const QString& l) { log << l; });
    QVERIFY2(run.complete(), qPrintable(run.error));
    QCOMPARE(rowTexts(run.rows), rows);
    if (withAge) // a3's unreadable age and a5's 201
        QCOMPARE(log.size(), 2);
}

void tst_monthlystatistics::daysOfTwoMonthsStayApart()
{
    // The 2nd of November and the 2nd of December, with nothing in between: two rows, each with its date.
    admitStay(db(), {at(2026, 11, 2, 8), {}, "10", "30", {}, {}, false});
    admitStay(db(), {at(2026, 12, 2, 8), {}, "10", "30", {}, {}, false});
    const census::Period twoMonths{QDate(2026, 11, 1), QDate(2026, 12, 31)};
    const statistics::DayRun run = statistics::dayStatistics(db(), {Kind::Admissions, false, twoMonths, {}});
    QCOMPARE(run.rows.size(), 2);
    QCOMPARE(run.rows[0].date, QDate(2026, 11, 2));
    QCOMPARE(run.rows[1].date, QDate(2026, 12, 2));
    // The text of a day depends on the period: a period over two months needs the full date, while
    // within one month the day number is enough.
    QCOMPARE(statistics::dayText(run.rows[1].date, twoMonths), QStringLiteral("12/02/2026"));
    QCOMPARE(statistics::dayText(run.rows[1].date, kDecember), QStringLiteral("2"));
}

void tst_monthlystatistics::stoppedRunKeepsTheDaysMadeSoFar()
{
    seedDecember();
    // The callback is asked once per record and counts its own calls. Five records belong to
    // 12/02, so the sixth call is the first to return false.
    int records = 0;
    // Stopped after the sixth record (a6, the only one of 12/31): the 2nd is made, the 31st is not.
    const statistics::DayRun run =
        statistics::dayStatistics(db(), {Kind::Admissions, false, kDecember, {}}, [&] { return ++records < 6; });
    QVERIFY(run.stopped);
    QVERIFY(!run.complete());
    // Exactly six calls also show that the callback is not asked again once it has refused.
    QCOMPARE(records, 6);
    QCOMPARE(run.rows.size(), 1);
    QCOMPARE(run.rows[0].date, QDate(2026, 12, 2));

    int listed = 0;
    const statistics::PatientListRun list =
        statistics::patientList(db(), {Kind::PatientList, false, kDecember, {}}, [&] { return ++listed < 2; });
    QVERIFY(list.stopped);
    // The list keeps the record at which it was stopped: the second call returns false, yet two
    // rows remain. The day rows above differ, as the day in progress is left out.
    QCOMPARE(list.rows.size(), 2);
}

void tst_monthlystatistics::failingStatementEndsTheRunWithItsError()
{
    // Seeding has to come before the drop, because it inserts ER records into that very table.
    seedDecember();
    db::execute(db(), QStringLiteral("DROP TABLE Patient_Data.tbERMaster"));
    const statistics::DayRun admissions = statistics::dayStatistics(db(), {Kind::Admissions, false, kDecember, {}});
    QVERIFY(!admissions.error.isEmpty());
    QVERIFY(!admissions.complete());
    QVERIFY(admissions.rows.isEmpty());
    // The list needs the ER table too, since its direct column depends on whether an ER record
    // names the stay.
    const statistics::PatientListRun list = statistics::patientList(db(), {Kind::PatientList, false, kDecember, {}});
    QVERIFY(!list.error.isEmpty());
}

// Confined across both month ends of December 2026 (A | B | C | a) b) | D):
//  p1 11/20, still confined                               A           D
//  p2 11/25 - 12/10 23:00, PhilHealth                     A   C a)
//  p3 12/31 15:00, still confined (admitted on the end day)   B       D
//  p4 12/05 - 12/31 23:30                                     B C b)
//  p5 10/15, still confined (before the previous month)   A           D
//  p6 12/20 - 01/01/2027 00:00                                B       D
//  p7 01/01/2027 00:00 (not in the month)
//  p8 11/10 - 11/30 23:59:59
//  p9 11/30 22:00 - 12/01 00:00                           A   C b)
void tst_monthlystatistics::activityRowsCountWhatTheirCaptionsSay()
{
    // A stay discharged exactly at midnight still counts as confined before that moment. So p9,
    // discharged 12/01 00:00, is in both A and C, while p6, discharged 01/01/2027 00:00, is not in
    // C but in D. One second earlier, p8 is already gone from A.
    const QSqlDatabase d = db();
    admitStay(d, {at(2026, 11, 20, 8), {}, "10", {}, {}, {}, false});
    const QString p2 = admitStay(d, {at(2026, 11, 25, 8), at(2026, 12, 10, 23), "10", {}, {}, {}, false});
    // Only p2 gets a member number, so of the three discharges one counts under a) and two, p4 and
    // p9, under b).
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = '190000000001' "
                                  "WHERE IDNum = ?"),
                {p2});
    admitStay(d, {at(2026, 12, 31, 15), {}, "10", {}, {}, {}, false});
    admitStay(d, {at(2026, 12, 5, 8), at(2026, 12, 31, 23, 30), "10", {}, {}, {}, false});
    admitStay(d, {at(2026, 10, 15, 8), {}, "10", {}, {}, {}, false});
    admitStay(d, {at(2026, 12, 20, 8), at(2027, 1, 1, 0), "10", {}, {}, {}, false});
    admitStay(d, {at(2027, 1, 1, 0), {}, "10", {}, {}, {}, false});
    admitStay(d, {at(2026, 11, 10, 8), at(2026, 11, 30, 23, 59, 59), "10", {}, {}, {}, false});
    admitStay(d, {at(2026, 11, 30, 22), at(2026, 12, 1, 0), "10", {}, {}, {}, false});

    const statistics::ActivitySummary s = statistics::activitySummary(d, kDecember);
    QCOMPARE(s.title, QStringLiteral("Summary of Activities from 12/01/2026 to 12/31/2026"));
    QStringList got;
    // A row without a count shows the failure text instead of a number, so a failed query cannot
    // pass for a zero here.
    for (const auto& r : s.rows)
        got << r.text + QLatin1Char('=') + (r.count ? QString::number(*r.count) : statistics::kFailedCount);
    QCOMPARE(got, (QStringList{"A Number of patients remaining forwarded from the previous month=4",
                               "B Number of patients admitted for the month=3",
                               "C Number of patients discharged for the month=3",
                               "     a) PhilHealth Members / Beneficiaries=1", "     b) non-PhilHealth=2",
                               "D Number of patients remaining to be forwarded to the succeeding month=4"}));
    // A + B - C = D
    QCOMPARE(*s.rows[0].count + *s.rows[1].count - *s.rows[2].count, *s.rows[5].count);
}

void tst_monthlystatistics::failingCountRowShowsAsFailed()
{
    // Only the two PhilHealth rows use this column. Dropping it makes them fail while the other
    // four keep their counts, which shows that one failing count does not end the summary.
    db::execute(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN Used_PHICMemberNumber"));
    QStringList log;
    const statistics::ActivitySummary s =
        statistics::activitySummary(db(), kDecember, [&](const QString& l) { log << l; });
    QCOMPARE(s.rows.size(), 6);
    // These test that a count is present, not its value: no stays are seeded, so a count of 0 must
    // pass as well.
    QVERIFY(s.rows[0].count && s.rows[1].count && s.rows[2].count && s.rows[5].count);
    QVERIFY(!s.rows[3].count);
    QVERIFY(!s.rows[4].count);
    // Each failed row writes one line, made of a fixed prefix and the statement that failed.
    QCOMPARE(log.size(), 2);
    QVERIFY(log[0].startsWith(QStringLiteral("check : SELECT COUNT(*) FROM Patient_Data.tbPatient")));
}

void tst_monthlystatistics::patientListRows_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("rows");
    // The confidential name keeps the first letter of each word and one star for each further
    // letter, so REYNOSO MIA becomes R****** M**. The third stay has neither an admission type nor
    // a notice, and still appears with those fields empty. Times are on the 12-hour clock:
    // 14:30:05 reads 02:30:05 PM.
    const QStringList all{"12/02/2026 08:00:00 AM|SANTOS ANA|Emergency|Walk-in|Y",
                          "12/10/2026 02:30:05 PM|R****** M**|Elective||",
                          "12/31/2026 11:59:30 PM|DELA CRUZ JUAN|||"};
    QTest::newRow("no filter: the whole month, the end day's last minute too") << "" << all;
    // The filter is compared with the type's ID, EM, and not with the name Emergency that the row
    // displays.
    QTest::newRow("one admission type") << "EM" << QStringList{all[0]};
    // Spliced into the statement, this text would add a condition true for every row. Bound as a
    // value, it equals no type ID, so the list is empty.
    QTest::newRow("the filter is a value, never SQL") << "EM' OR '1'='1" << QStringList{};
}

void tst_monthlystatistics::patientListRows()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, rows);
    const QSqlDatabase d = db();
    db::execute(d, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) "
                                  "VALUES ('EM', 'Emergency'), ('EL', 'Elective')"));
    db::execute(d, QStringLiteral("INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) "
                                  "VALUES ('W', 'Walk-in')"));
    seed::Patient ana;
    ana.lastName = QStringLiteral("SANTOS");
    ana.firstName = QStringLiteral("ANA");
    seed::Admission a;
    a.admDate = at(2026, 12, 2, 8);
    const QString first = seed::admit(d, seed::patient(d, ana), {}, a);
    // This is an UPDATE, so it relies on the admission already having its tbPatient2 row.
    db::execute(d,
                QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EM', NoticeOfAdmID = 'W' "
                               "WHERE IDNum = ?"),
                {first});
    seed::Patient hidden;
    hidden.lastName = QStringLiteral("REYNOSO");
    hidden.firstName = QStringLiteral("MIA");
    seed::Admission b;
    b.admDate = at(2026, 12, 10, 14, 30, 5);
    b.confidential = true;
    // The out-patient number is what leaves the direct column of this row empty.
    b.opdIDNum = QStringLiteral("OPD-9");
    const QString second = seed::admit(d, seed::patient(d, hidden), {}, b);
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient2 SET AdmissionTypeID = 'EL' WHERE IDNum = ?"),
                {second});
    // An ER record names the third: not direct.
    admitStay(d, {at(2026, 12, 31, 23, 59, 30), {}, "10", {}, {}, {}, true});
    // Admitted at the first moment after the period, this stay must be missing from every expected
    // list.
    admitStay(d, {at(2027, 1, 1, 0), {}, "10", {}, {}, {}, false});

    const statistics::PatientListRun run = statistics::patientList(d, {Kind::PatientList, false, kDecember, filter});
    QVERIFY2(run.complete(), qPrintable(run.error));
    QStringList got;
    for (const auto& r : run.rows)
        got << QStringList{r.admDate, r.patientName, r.admissionType, r.noticeOfAdmission, r.direct}.join('|');
    QCOMPARE(got, rows);
}

void tst_monthlystatistics::defaultPeriodsAreTheWholePreviousMonth()
{
    // A date in January has to step back into December of the year before.
    const census::Period activity = statistics::activityDefaultPeriod(QDate(2027, 1, 5));
    QCOMPARE(activity.from, QDate(2026, 12, 1));
    QCOMPARE(activity.to, QDate(2026, 12, 31));
    // February has no 31st, so the period must come from whole months: its first day and its own
    // last day, the 28th in 2026.
    const census::Period list = statistics::patientListDefaultPeriod(QDate(2026, 3, 31));
    QCOMPARE(list.from, QDate(2026, 2, 1));
    QCOMPARE(list.to, QDate(2026, 2, 28));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class it refers to.
QTEST_MAIN(tst_monthlystatistics)
#include "tst_monthlystatistics.moc"
