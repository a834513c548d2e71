// The reports of the user statistics and religion dialogs on one small hospital and two days, 03/01
// and 03/02/2026, counted by hand below: each user's admissions, discharges and room transfers by
// shift (both shift boundaries in the shift that ends there), one user alone, users without events
// left out, revoked admissions and discharges not counted; the patients of one religion; unreadable
// dates; and both definitions prepared.
//
// Clerks: 1001 SANTOS, MARIA; 1002 REYES, JOSE; 1003 has no account (named by its code).
// Admissions (clerk, admission date):
//   1001 03/01 00:00:00 (night), 03/01 06:00:00 (night), 03/01 06:00:01 (AM), 03/01 14:00:00 (AM),
//        03/02 14:00:01 (PM); 02/28 23:59:59 and 03/03 00:00:00 (outside the days)
//   1002 03/02 23:59:59 (PM); 03/01 10:00 revoked (not counted)
// Discharges: by 1002 (its record) 03/01 07:00 (AM); by 1001 (no record, DischargeClerk)
//   03/02 20:00 (PM); one by 1002 at 03/01 09:00 revoked (not counted).
// Room transfers (of the patient whose discharge was revoked): 1002 03/01 05:00 (night); 1001 03/02
//   13:00 (AM); 1003 03/01 15:00 (PM); one of the revoked admission by 1001 (not counted).
// Religions: RC of the patients of the 03/01 00:00 and 06:00:01 admissions (ABAD, CRUZ); INC of the
//   06:00:00 one (BAUTISTA); the others none.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "reports/RangeReportSources.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/Shifts.h"

#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace reportrows;
using namespace testsupport;

namespace {

// The defaulted minutes and seconds make mar(1, 6) exactly 06:00:00, the last second of the night
// shift, so a case just past a boundary writes its second out, as in mar(1, 6, 0, 1).
QDateTime mar(int day, int h, int m = 0, int s = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s));
}

// run() pairs these names with the values by position, so this order and the callers' lists have
// to change together. The two dates come first for the statistics source but fifth and sixth for
// the religion source. A source other than StatisticByShifting gets the religion list.
QStringList names(const QString& source)
{
    if (source == reports::RangeSourceName::StatisticByShifting)
        return {QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pUser")};
    return {QStringLiteral("pReligionID"), QStringLiteral("pCompany"), QStringLiteral("pAddress"),
            QStringLiteral("pUserName"),   QStringLiteral("pFrom"),    QStringLiteral("pTo")};
}

} // namespace

// initTestCase seeds the database once and the test functions insert nothing themselves, so each
// can run alone. An event added to the fixture changes several expectations at once: one more
// admission on 03/02 alters the user rows, the grand totals and the prepared statistics report.
class tst_rangereports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void shiftBoundaries_data();
    void shiftBoundaries();
    void eventsByUserAndShift_data();
    void eventsByUserAndShift();
    void grandTotalByKind();
    void patientsOfAReligion_data();
    void patientsOfAReligion();
    void unreadableDates_data();
    void unreadableDates();
    void definitionsPrepare_data();
    void definitionsPrepare();

private:
    // QSqlDatabase is a handle, and a copy of it shares the connection instead of opening another.
    QSqlDatabase db() const { return m_db->db(); }
    report::SourceResult run(const QString& source, const QVariantList& params) const;
    QString admit(const char* lastName, const QString& clerk, const QDateTime& when, const QString& religion = {});
    // Empty until initTestCase creates it, and db() dereferences it, so db(), run() and admit()
    // must not be called earlier.
    std::unique_ptr<TestDb> m_db;
};

void tst_rangereports::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    // Registration has to come before the first run(), which throws for a source it cannot find.
    reports::registerSources();
    // definitionsPrepare asks for the report files by bare name, such as StatisticByShifting.rpt,
    // so the folder they belong to is set here.
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    const QSqlDatabase d = db();
    // The same moment that run() and definitionsPrepare pass as now, so the two clocks agree and
    // the results do not depend on the day the test runs. The lambda captures nothing and can
    // outlive this function; cleanupTestCase replaces it.
    db::setClockOverride([] { return mar(14, 9); });
    // The whole fixture goes in under one transaction, and an exception from a seed call leaves
    // before the commit at the end.
    db::Transaction tx(d);
    seed::hospital(d);
    // No name is given for 1001, so the label "1001 - SANTOS, MARIA" in the expected rows relies
    // on the default name of seed::clerk. No clerk 1003 is seeded, which is why its label repeats
    // the code.
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("second2026"), {.lastName = "REYES", .firstName = "JOSE"});
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 20);
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 20);
    // Only these two codes are put on file. XX is left out on purpose of the later case that
    // expects the bare code in ReligionLine.
    for (const auto& [code, text] : {std::pair{"RC", "ROMAN CATHOLIC"}, std::pair{"INC", "IGLESIA NI CRISTO"}})
        db::exec(
            d, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES (?, ?, 'A')"),
            {QLatin1String(code), QLatin1String(text)});

    // The id is kept because this admission is discharged below. Midnight belongs to the day it
    // opens, so the admission counts for 03/01, in the night shift.
    const QString a = admit("ABAD", QStringLiteral("1001"), mar(1, 0), QStringLiteral("RC"));
    admit("BAUTISTA", QStringLiteral("1001"), mar(1, 6), QStringLiteral("INC"));
    admit("CRUZ", QStringLiteral("1001"), mar(1, 6, 0, 1), QStringLiteral("RC"));
    const QString d14 = admit("DIAZ", QStringLiteral("1001"), mar(1, 14));
    admit("ESTRADA", QStringLiteral("1001"), mar(2, 14, 0, 1));
    // FLORES and GARCIA sit one second before the two days and on the midnight that ends them.
    // Both are RC, so a range bound that is off by a second shows up in the religion list as well
    // as in the admissions of 1001.
    admit("FLORES", QStringLiteral("1001"), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), QStringLiteral("RC"));
    admit("GARCIA", QStringLiteral("1001"), mar(3, 0), QStringLiteral("RC"));
    // The last second of 03/02 still counts. A range that stopped at 03/02 00:00:00 would lose
    // this admission and leave 1002 with none.
    admit("HERNANDEZ", QStringLiteral("1002"), mar(2, 23, 59, 59));
    // IBARRA is RC and falls inside the days, so ignoring the revocation would be seen twice: 1002
    // would have 2 admissions instead of 1, and the RC list a third name.
    const QString revoked = admit("IBARRA", QStringLiteral("1002"), mar(1, 10), QStringLiteral("RC"));
    // Placed in the morning shift under 1001. If transfers of a revoked admission were counted,
    // the expected "Room Transfers|0|1|0|1" of 1001 would become 0|2|0|2.
    seed::roomTransfer(d, revoked, {.oldRoom = "101", .newRoom = "102", .transferDate = mar(1, 11), .clerk = "1001"});
    Patient_Data::sp_Adm_RevokeAdmission(d, revoked, QStringLiteral("1002"), QString());

    // Discharges: the record's user, else the admission's discharge clerk; a revoked one.
    seed::discharge(d, a, mar(1, 7), {.clerk = QStringLiteral("1001")});
    // The date is copied from the admission, so seed::discharge has to run first. The two sources
    // of the user differ on purpose: the admission says 1001 and this record says 1002, and the
    // expected rows give the 07:00 discharge to 1002, so the record wins.
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, userid) "
                            "SELECT HospNum, IDNum, DcrDate, '1002' FROM Patient_Data.tbPatient WHERE IDNum = ?"),
             {a});
    // DIAZ gets no tbAdmDischarge record, so the clerk given here is the one who must be credited:
    // the single PM discharge of 1001.
    seed::discharge(d, d14, mar(2, 20), {.clerk = QStringLiteral("1001")});
    // Admitted on 02/20, before the earliest range any test asks for, so this patient adds
    // discharges and transfers to the fixture but no admission to a row.
    const QString undone = admit("JACINTO", QStringLiteral("1002"), QDateTime(QDate(2026, 2, 20), QTime(9, 0)));
    seed::discharge(d, undone, mar(1, 9), {.clerk = QStringLiteral("1002")});
    // The undone discharge gets a record too, so the count has to leave it out even though
    // tbAdmDischarge was written for it. Counting it would raise the AM discharges of 1002 from 1
    // to 2.
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, userid) "
                            "SELECT HospNum, IDNum, DcrDate, '1002' FROM Patient_Data.tbPatient WHERE IDNum = ?"),
             {undone});
    // Called after the date and the record both exist, so that there is a complete discharge to
    // revoke.
    Patient_Data::sp_Adm_RevokeDischarge(d, undone, QStringLiteral("1002"));

    // Room transfers of a patient confined over both days (its discharge was revoked).
    seed::roomTransfer(d, undone, {.oldRoom = "101", .newRoom = "102", .transferDate = mar(1, 5), .clerk = "1002"});
    // Each of these transfers starts in the room where the call before it ended. The three fall in
    // different shifts and under different clerks, so a transfer put in the wrong column or under
    // the wrong user changes the expected rows.
    seed::roomTransfer(d, undone, {.oldRoom = "102", .newRoom = "101", .transferDate = mar(2, 13), .clerk = "1001"});
    seed::roomTransfer(d, undone, {.oldRoom = "101", .newRoom = "102", .transferDate = mar(1, 15), .clerk = "1003"});
    tx.commit();
}

// The clock override is lifted before the database goes. Resetting m_db does nothing if
// initTestCase stopped before creating it.
void tst_rangereports::cleanupTestCase()
{
    db::setClockOverride({});
    m_db.reset();
}

// Returns the IDNum of the new admission, the key that the discharges, transfers and revocations
// take. The clerks, the service MED and room 101 are seeded before the first call. Without a
// religion no tbMaster2 row is written here, and the statistics still have to count such a
// patient, as they do DIAZ and ESTRADA.
QString tst_rangereports::admit(const char* lastName, const QString& clerk, const QDateTime& when,
                                const QString& religion)
{
    const QString hospNum = seed::patient(db(), {.lastName = lastName, .firstName = "ANA"});
    if (!religion.isEmpty())
        db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES (?, ?)"),
                 {hospNum, religion});
    return seed::admit(db(), hospNum, QStringLiteral("101"),
                       {.admDate = when, .service = QStringLiteral("MED"), .admitClerk = clerk});
}

// Runs one source directly, with no report definition in between, so the tests see its raw values
// and row sets. It throws where a test function would use QVERIFY, because that macro returns
// without a value and this function has to return a result.
report::SourceResult tst_rangereports::run(const QString& source, const QVariantList& params) const
{
    const report::Source s = report::findSource(source);
    if (!s)
        throw std::runtime_error("The source is not registered.");
    report::SourceContext ctx;
    ctx.db = db();
    ctx.paramNames = names(source);
    ctx.params = params;
    ctx.now = mar(14, 9);
    return s(ctx);
}

// ---------------------------------------------------------------- statistics by user

void tst_rangereports::shiftBoundaries_data()
{
    // The shift travels as an int, which QTest can store and print without the enum being declared
    // to the meta-type system.
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("shift");
    QTest::newRow("midnight") << QTime(0, 0, 0) << int(census::Shift::Night);
    QTest::newRow("06:00:00 ends the night") << QTime(6, 0, 0) << int(census::Shift::Night);
    QTest::newRow("06:00:01") << QTime(6, 0, 1) << int(census::Shift::AM);
    QTest::newRow("14:00:00 ends the morning") << QTime(14, 0, 0) << int(census::Shift::AM);
    QTest::newRow("14:00:01") << QTime(14, 0, 1) << int(census::Shift::PM);
    QTest::newRow("the day's last second") << QTime(23, 59, 59) << int(census::Shift::PM);
}

// Tests the rule on its own. The fixture has admissions at these same six times of day, so
// eventsByUserAndShift checks it again through the counts of the source.
void tst_rangereports::shiftBoundaries()
{
    QFETCH(QTime, time);
    QFETCH(int, shift);
    QCOMPARE(int(census::shiftOf(time)), shift);
}

void tst_rangereports::eventsByUserAndShift_data()
{
    QTest::addColumn<QString>("user"); // pUser
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("userLine");
    QTest::addColumn<QStringList>("rows"); // "label|kind|night|AM|PM|total", in print order
    // Users are ordered by name, not by code: 1003 has only its code for a name, and digits sort
    // before letters, so it precedes REYES and SANTOS. A listed user has a row for each of the
    // three kinds, zeros included, so the slices below step by three: mid(0, 3) is 1003 and mid(3,
    // 3) is 1002.
    const QStringList all{"1003 - 1003|Admissions|0|0|0|0",
                          "1003 - 1003|Discharges|0|0|0|0",
                          "1003 - 1003|Room Transfers|0|0|1|1",
                          "1002 - REYES, JOSE|Admissions|0|0|1|1",
                          "1002 - REYES, JOSE|Discharges|0|1|0|1",
                          "1002 - REYES, JOSE|Room Transfers|1|0|0|1",
                          "1001 - SANTOS, MARIA|Admissions|2|2|1|5",
                          "1001 - SANTOS, MARIA|Discharges|0|0|1|1",
                          "1001 - SANTOS, MARIA|Room Transfers|0|1|0|1"};
    QTest::newRow("every user, both days whole") << ""
                                                 << "03/01/2026"
                                                 << "03/02/2026"
                                                 << "All users" << all;
    QTest::newRow("one user") << "1002"
                              << "03/01/2026"
                              << "03/02/2026"
                              << "User: 1002 - REYES, JOSE" << all.mid(3, 3);
    // The one event of 1003 is on 03/01, so that user disappears, while 1002 stays for the
    // 23:59:59 admission and still shows two rows of zeros.
    QTest::newRow("one day: users without events left out")
        << ""
        << "03/02/2026"
        << "03/02/2026"
        << "All users"
        << QStringList{"1002 - REYES, JOSE|Admissions|0|0|1|1",     "1002 - REYES, JOSE|Discharges|0|0|0|0",
                       "1002 - REYES, JOSE|Room Transfers|0|0|0|0", "1001 - SANTOS, MARIA|Admissions|0|0|1|1",
                       "1001 - SANTOS, MARIA|Discharges|0|0|1|1",   "1001 - SANTOS, MARIA|Room Transfers|0|1|0|1"};
    QTest::newRow("a user with no account") << "1003"
                                            << "03/01/2026"
                                            << "03/02/2026"
                                            << "User: 1003 - 1003" << all.mid(0, 3);
    // Reversed dates are an empty period and not an error: no message, no rows, and the header
    // still shows both dates in the order given.
    QTest::newRow("the ending date before the report date") << ""
                                                            << "03/02/2026"
                                                            << "03/01/2026"
                                                            << "All users" << QStringList{};
}

void tst_rangereports::eventsByUserAndShift()
{
    QFETCH(QString, user);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, userLine);
    QFETCH(QStringList, rows);
    const report::SourceResult r = run(reports::RangeSourceName::StatisticByShifting, {from, to, user});
    // Checked first, so that a source that refuses its parameters fails with its own text and not
    // with a puzzling difference in the rows.
    QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
    QCOMPARE(r.values.value(QStringLiteral("UserLine")).toString(), userLine);
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(),
             QStringLiteral("Period: ") + from + QStringLiteral(" to ") + to);
    report::RowSet set = r.sets.value(QStringLiteral("rows"));
    // In the order the report prints them: by name, then the kinds in order.
    QStringList got;
    // The source may deliver its rows in another order than the report prints them, so the row
    // numbers are sorted by SortKey and then KindOrder. Numbers are sorted and not the rows
    // because set.value() reads a cell by row number and column name.
    QList<int> order(set.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&set](int a, int b) {
        const auto key = [&set](int i) {
            return std::make_pair(set.value(i, QStringLiteral("SortKey")).toString(),
                                  set.value(i, QStringLiteral("KindOrder")).toInt());
        };
        return key(a) < key(b);
    });
    for (int i : order) {
        QStringList cells;
        for (const char* c : {"UserLabel", "Kind", "Night", "AM", "PM", "Total"})
            cells << set.value(i, QLatin1String(c)).toString();
        got << cells.join(u'|');
    }
    QCOMPARE(got, rows);
    // Three kinds to a user: 9 expected rows mean 3 users, and no rows mean 0.
    QCOMPARE(r.values.value(QStringLiteral("Users")).toInt(), int(rows.size() / 3));
}

// The totals are the sums of the nine user rows. Admissions by night are 0 + 0 + 2 = 2 and in the
// PM 0 + 1 + 1 = 2. Down the kinds, the night column gives 2 + 0 + 1 = 3, and across the shifts 3
// + 4 + 4 gives the same 11 events as 6 + 2 + 3.
void tst_rangereports::grandTotalByKind()
{
    const report::SourceResult r = run(reports::RangeSourceName::StatisticByShifting,
                                       {QStringLiteral("03/01/2026"), QStringLiteral("03/02/2026"), QString()});
    const report::RowSet totals = r.sets.value(QStringLiteral("totals"));
    QStringList got;
    for (int i = 0; i < totals.rows.size(); ++i) {
        QStringList cells;
        for (const char* c : {"Kind", "Night", "AM", "PM", "Total"})
            cells << totals.value(i, QLatin1String(c)).toString();
        got << cells.join(u'|');
    }
    QCOMPARE(got, (QStringList{"Admissions|2|2|2|6", "Discharges|0|1|1|2", "Room Transfers|1|1|1|3"}));
    QCOMPARE(r.values.value(QStringLiteral("TotalNight")).toInt(), 3);
    QCOMPARE(r.values.value(QStringLiteral("TotalAM")).toInt(), 4);
    QCOMPARE(r.values.value(QStringLiteral("TotalPM")).toInt(), 4);
    QCOMPARE(r.values.value(QStringLiteral("TotalEvents")).toInt(), 11);
}

// ---------------------------------------------------------------- patients by religion

void tst_rangereports::patientsOfAReligion_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("religionLine");
    QTest::addColumn<QStringList>("patients"); // by name
    QTest::newRow("RC over both days: not the revoked one, nor those of other days")
        << "RC"
        << "03/01/2026"
        << "03/02/2026"
        << "Religion: RC - ROMAN CATHOLIC" << QStringList{"ABAD, ANA", "CRUZ, ANA"};
    // Moving the first date back one day brings in FLORES of 02/28 23:59:59. By name FLORES comes
    // last although admitted first, so the row also shows that the list is not in order of
    // admission.
    QTest::newRow("RC from the day before")
        << "RC"
        << "02/28/2026"
        << "03/01/2026"
        << "Religion: RC - ROMAN CATHOLIC" << QStringList{"ABAD, ANA", "CRUZ, ANA", "FLORES, ANA"};
    // The range runs to the end of the month, so here the religion alone has to keep the others
    // out.
    QTest::newRow("INC") << "INC"
                         << "03/01/2026"
                         << "03/31/2026"
                         << "Religion: INC - IGLESIA NI CRISTO" << QStringList{"BAUTISTA, ANA"};
    QTest::newRow("a code not on file: the code alone, nobody") << "XX"
                                                                << "03/01/2026"
                                                                << "03/31/2026"
                                                                << "Religion: XX" << QStringList{};
    QTest::newRow("the second date before the first: nobody") << "RC"
                                                              << "03/02/2026"
                                                              << "03/01/2026"
                                                              << "Religion: RC - ROMAN CATHOLIC" << QStringList{};
}

void tst_rangereports::patientsOfAReligion()
{
    QFETCH(QString, code);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, religionLine);
    QFETCH(QStringList, patients);
    // The values follow the order of names(): the code, three texts for the heading and footer,
    // then the dates. The test compares the list of patients without sorting it, so the source
    // itself must return them by name.
    const report::SourceResult r =
        run(reports::RangeSourceName::PatientByReligion,
            {code, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"), QStringLiteral("1450 Rizal Avenue"),
             QStringLiteral("SANTOS, MARIA"), from, to});
    QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
    QCOMPARE(r.values.value(QStringLiteral("ReligionLine")).toString(), religionLine);
    QCOMPARE(columnOf(r.sets.value(QStringLiteral("rows")), QStringLiteral("PatientName")), patients);
    QCOMPARE(r.values.value(QStringLiteral("Patients")).toInt(), int(patients.size()));
}

// Three ways to be unreadable: well formed but not in the calendar, empty, and in another order of
// year, month and day. The header repeats the text as it was typed, which shows the user what was
// refused.
void tst_rangereports::unreadableDates_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("header");
    using namespace reports::RangeSourceName;
    QTest::newRow("statistics, a day that does not exist") << StatisticByShifting << "02/30/2026"
                                                           << "03/01/2026"
                                                           << "Period: 02/30/2026 to 03/01/2026";
    QTest::newRow("statistics, no date") << StatisticByShifting << "03/01/2026"
                                         << ""
                                         << "Period: 03/01/2026 to ";
    QTest::newRow("religion, the year first") << PatientByReligion << "2026/03/01"
                                              << "03/02/2026"
                                              << "Period: 2026/03/01 to 03/02/2026";
}

void tst_rangereports::unreadableDates()
{
    QFETCH(QString, source);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, header);
    // The dates have to land at the positions names() gives them, first and second or fifth and
    // sixth. The other values stay empty or valid, so a date is what the source objects to.
    const QVariantList params = source == reports::RangeSourceName::StatisticByShifting
                                    ? QVariantList{from, to, QString()}
                                    : QVariantList{QStringLiteral("RC"), QString(), QString(), QString(), from, to};
    const report::SourceResult r = run(source, params);
    QCOMPARE(r.message, QStringLiteral("Invalid report date"));
    QCOMPARE(r.values.value(QStringLiteral("HeaderLine")).toString(), header);
    QVERIFY(r.sets.value(QStringLiteral("rows")).rows.isEmpty());
}

// ---------------------------------------------------------------- the definitions

void tst_rangereports::definitionsPrepare_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QString>("printedBy");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("texts"); // group headers, totals and footers, in print order
    // The last three detail lines are the totals by kind, not a third user: admissions 1 + 1 = 2
    // in the PM. "All events|0|1|3|4" adds them up: one AM transfer, then two admissions and one
    // discharge in the PM.
    QTest::newRow("statistics by user, one day")
        << "StatisticByShifting.rpt" << QVariantList{"03/02/2026", "03/02/2026", ""} << "ADMISSION STATISTICS BY USER"
        << QStringList{"Period: 03/02/2026 to 03/02/2026", "All users"} << "SANTOS, MARIA"
        << QStringList{"Admissions|0|0|1|1", "Discharges|0|0|0|0", "Room Transfers|0|0|0|0",
                       "Admissions|0|0|1|1", "Discharges|0|0|1|1", "Room Transfers|0|1|0|1",
                       "Admissions|0|0|2|2", "Discharges|0|0|1|1", "Room Transfers|0|1|0|1"}
        << QStringList{"1002 - REYES, JOSE",
                       "1001 - SANTOS, MARIA",
                       "Night: up to 06:00:00    AM: up to 14:00:00    PM: after 14:00:00",
                       "Grand total",
                       "All events|0|1|3|4",
                       "Users: 2"};
    // The clerk in the parameters, REYES, differs from the SANTOS that definitionsPrepare sets as
    // the user of every report, so the expected REYES proves that the parameter takes precedence.
    // The statistics report has no such parameter and prints SANTOS.
    QTest::newRow("patients by religion: the clerk of the parameters in the footer")
        << "Patient_By_Religion.rpt"
        << QVariantList{"INC",       "SAN ISIDRO GENERAL HOSPITAL", "1450 Rizal Avenue", "REYES, JOSE", "03/01/2026",
                        "03/02/2026"}
        << "PATIENTS BY RELIGION"
        << QStringList{"Religion: INC - IGLESIA NI CRISTO", "Period: 03/01/2026 to 03/02/2026"} << "REYES, JOSE"
        << QStringList{} << QStringList{"Total patients: 1"};
}

// Takes a report the whole way, from its file through the registered source to the finished
// document, without opening a viewer.
void tst_rangereports::definitionsPrepare()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QString, title);
    QFETCH(QStringList, headerLines);
    QFETCH(QString, printedBy);
    QFETCH(QStringList, details);
    QFETCH(QStringList, texts);
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue");
    in.userName = QStringLiteral("SANTOS, MARIA");
    in.now = mar(14, 9);
    const report::Document doc = report::prepare(def, in);
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.headerLines, headerLines);
    QCOMPARE(doc.printedBy, printedBy);
    QVERIFY(doc.tree.isEmpty()); // neither viewer shows a group tree
    // An empty list of details does not mean that none are expected. It replaces the comparison of
    // lines by a count of exactly one record, here BAUTISTA, so a new case without details has to
    // yield one record too.
    if (!details.isEmpty())
        QCOMPARE(detailLines(doc), details);
    else
        QCOMPARE(records(doc), 1);
    QCOMPARE(printedTexts(doc), texts);
}

QTEST_MAIN(tst_rangereports)
#include "tst_rangereports.moc"
