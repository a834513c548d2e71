// The report engine of the admitting module: which definition a report file opens, what its source
// is given (the parameter list by position, the database, the clerk's connection), the texts, the
// failure box that opens no viewer, the report caller's way ("Report Caller v2") and ShowViewerLater,
// and what the viewer is asked to show. The viewer itself is tst_reportviewer's; here a recorder
// stands in its place.
#include "Seed.h"
#include "TestDb.h"

#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/user/clsWenlocke.h"
#include "services/PollPause.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// What the test source was given, call by call.
struct SourceCall {
    QString database;
    QVariantList params;
    QStringList paramNames;
    // Noted while the source runs, as the connection could be in another state by the time a test
    // looks.
    bool connectionOpen = false;
};
// Kept outside the test class because engineSource() is a free function. It lives on from test to
// test, so init() has to empty it.
QList<SourceCall> g_sourceCalls;
// When set, the source asks whether to go on and stops when told so.
bool g_sourceWatchesProgress = false;

// Stands in for a real data source: it notes what it was given and returns a single fixed row, so
// the tests depend on how the engine calls it and not on stored data.
report::SourceResult engineSource(const report::SourceContext& ctx)
{
    // Noted before the question whether to go on, so a run that is stopped is recorded too.
    g_sourceCalls << SourceCall{ctx.database, ctx.params, ctx.paramNames, ctx.db.isOpen()};
    if (g_sourceWatchesProgress && !ctx.keepGoing())
        throw report::Cancelled();
    report::SourceResult r;
    report::RowSet rows;
    // The name has to match the {Name} in the table that definition() writes.
    rows.columns = {QStringLiteral("Name")};
    rows.rows = {{QStringLiteral("CRUZ, ANA")}};
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// A definition whose body prints its parameters, so a test can read them back.
QByteArray definition(const QString& title, const QStringList& params)
{
    // Builds the two lists side by side: pFrom and pTo become "pFrom", "pTo" for the params and
    // {pFrom}|{pTo} for the header line. With one value given the header then reads '12/01/2026|'.
    // Nothing is escaped, so a title or parameter name must not contain a quote or a backslash.
    QStringList quoted;
    QStringList fields;
    for (const QString& p : params) {
        quoted << u'"' + p + u'"';
        fields << u'{' + p + u'}';
    }
    // The three texts go in with a single arg() call, so a percent sign in one of them is not
    // taken for another placeholder. The braces are left for the report engine to fill. The
    // sub-report Summary takes one parameter, which lets a test pass it one too many.
    return QStringLiteral(R"({
  "title": "%1",
  "params": [%2],
  "source": "test_engine",
  "headerLines": ["%3"],
  "sections": [{"type": "table", "columns": [{"id": "name", "heading": "Name", "value": "{Name}"}]}],
  "subreports": {"Summary": {"params": ["pDay"], "source": "test_engine", "heading": "Summary of {pDay}",
                              "sections": [{"type": "text", "paragraphs": ["Day {pDay}"]}]}}
})")
        .arg(title, quoted.join(QStringLiteral(", ")), fields.join(u'|'))
        .toUtf8();
}

// A watch that says "stop" at its first check.
struct StoppingWatch : report::ProgressWatch {
    bool check() override { return false; }
};

} // namespace

// init() gives each test a database, a program folder of its own and a recorder in place of the
// viewer. The tests then call the module's report functions and read the result from
// CurrentReport, from g_sourceCalls and from m_shown.
class tst_reportengine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void customizedCopyComesFirst();
    void missingFileSaysSoAndShowsNoViewer();
    void failedOpenForgetsTheReportBefore();
    void parameterListFillsTheFieldsInOrder_data();
    void parameterListFillsTheFieldsInOrder();
    void reportTextsAndTheClerksConnection();
    void billingReportOnBillingInProperCase();
    void billingReportFailureReachesTheCaller();
    void subreportAddsItsSections();
    void viewerGetsTheReportAndClosingLetsItGo();
    void cancelledPreparationSaysNothing();
    void showViewerLaterIsLeftAloneByTheEngine();
    void reportCallerPassesEveryParameter_data();
    void reportCallerPassesEveryParameter();
    void reportCallerWithSubreportsShowsOnce();
    void reportCallerFailureSaysSo();
    void handOverPollPausesWhileTheViewerIsOpen_data();
    void handOverPollPausesWhileTheViewerIsOpen();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    void writeDefinition(const QString& folder, const QString& name, const QByteArray& json);
    QString folder() const { return m_folder->path(); }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Stands for the program folder, with its reports and customized folders; deleted with
    // everything in it when the pointer is reset.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Each request shares the document it shows, so a document lives on here after CurrentReport
    // is empty.
    QList<ReportViewerRequest> m_shown;
    // The pause count of the Communication poll at the moment each viewer was shown; it cannot be
    // read afterwards, when the pause is over.
    QList<int> m_pausesWhileShown;
    // Read by the hook at each call, so a test can switch to the report caller's way after init()
    // has run.
    bool m_callerMode = false;
};

void tst_reportengine::initTestCase()
{
    initTestEnvironment();
    // Once is enough for all tests; the definitions written later name the source by this same
    // string.
    report::registerSource(QStringLiteral("test_engine"), engineSource);
}

void tst_reportengine::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // In capitals, so that the billing report's change to proper case can be seen. The same two
    // texts go into the shared variables below.
    seed::hospital(db(), {.company = QStringLiteral("GENERAL HOSPITAL, INC."),
                          .address1 = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ")});
    // signIn() is called below without a number or password, so the clerk seeded here has to be
    // the one it signs in by default.
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"),
                {.lastName = QStringLiteral("SANTOS"), .firstName = QStringLiteral("MARIA")});
    signIn(*m_db);
    HospitalCompany = QStringLiteral("GENERAL HOSPITAL, INC.");
    HospitalAddress = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ");

    m_folder = std::make_unique<QTemporaryDir>();
    // Both folders have to exist before writeDefinition() opens a file in them. customized stays
    // empty until a test puts a copy there, so the standard one is found first.
    QDir(folder()).mkpath(QStringLiteral("reports"));
    QDir(folder()).mkpath(QStringLiteral("customized"));
    report::setProgramFolder(folder());
    // The definition most tests open: two parameters, so lists of none, one, two or three values
    // cover too few, just enough and too many.
    writeDefinition(QStringLiteral("reports"), QStringLiteral("Statistics"),
                    definition(QStringLiteral("STANDARD"), {QStringLiteral("pFrom"), QStringLiteral("pTo")}));

    // These are globals or members of an object that serves all the tests, so what one test leaves
    // has to be cleared for the next.
    g_sourceCalls.clear();
    g_sourceWatchesProgress = false;
    m_shown.clear();
    m_pausesWhileShown.clear();
    m_callerMode = false;
    // Holds a pointer to this object and looks at the flag only when it is called; cleanup() takes
    // the hook away again.
    ReportCallerV2Hook = [this] { return m_callerMode; };
    // The number comes back as 'IDnum' among the named values of the report caller.
    MainAdmissionNumberHook = [] { return QStringLiteral("00026104"); };
    // The recorder runs in the place of the open window, so the pause count it reads is the one
    // that holds while a viewer is up. It returns at once, which amounts to the window closing.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        m_shown << r;
        m_pausesWhileShown << polls::pauseCount(polls::Poll::Communication);
    });
    // Ties the class library's report calls to the module's own function, the way the tests with
    // m_callerMode take.
    classlib::TAVRENClasses::setReportCaller(RunReportCall);
}

void tst_reportengine::cleanup()
{
    m_shown.clear(); // the reports shown hold the clerk's connection
    // The recorder refers to this test object, so it is taken out before the rest goes.
    SetReportViewerWindow({});
    classlib::TAVRENClasses::setReportCaller({});
    // The factory of the cancelling test refers to a local variable of that test, so it must not
    // stay in place after it.
    report::setProgressFactory({});
    ReportCallerV2Hook = {};
    MainAdmissionNumberHook = {};
    // Set by the poll test and shared by the whole module; left on, it would change the pauses of
    // the tests that follow.
    isAllowShowNewMainForm = false;
    ResetSharedState();
    // The engine forgets the folder before the next line deletes it.
    report::setProgramFolder({});
    m_folder.reset();
    m_boxes.reset();
    m_db.reset();
}

// Opening for writing empties a file that is already there, so a second call with the same name
// replaces the definition. The file is closed as the function returns, and the engine then reads
// it complete.
void tst_reportengine::writeDefinition(const QString& sub, const QString& name, const QByteArray& json)
{
    QFile f(QDir(folder()).filePath(sub + u'/' + name + QStringLiteral(".json")));
    // Leaves this helper only: the test is marked as failed, but its remaining lines still run.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json);
}

void tst_reportengine::customizedCopyComesFirst()
{
    // The caller names an .rpt file and the engine opens the .json of the same name.
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    QCOMPARE(CurrentReport->definition.fileName, folder() + QStringLiteral("/reports/Statistics.json"));
    QCOMPARE(CurrentReport->document.title, QStringLiteral("STANDARD"));

    // Written after the first opening, so the second proves that the folders are searched each
    // time and customized wins over reports. It has one parameter to the standard's two.
    writeDefinition(QStringLiteral("customized"), QStringLiteral("Statistics"),
                    definition(QStringLiteral("OUR OWN"), {QStringLiteral("pFrom")}));
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    QCOMPARE(CurrentReport->definition.fileName, folder() + QStringLiteral("/customized/Statistics.json"));
    QCOMPARE(CurrentReport->document.title, QStringLiteral("OUR OWN"));
    // The report keeps the name the caller used, not that of the file found.
    QCOMPARE(CurrentReport->document.reportName, QStringLiteral("Statistics.rpt"));
    QVERIFY(boxes().shown.empty());
}

void tst_reportengine::missingFileSaysSoAndShowsNoViewer()
{
    ReportFileName = QStringLiteral("DailyAdmissionList.rpt");
    // A missing file gives false and a box, not an exception, so the caller needs no handler.
    QVERIFY(!OpenMainReport(ReportFileName, {QStringLiteral("12/14/2026")}));

    QCOMPARE(boxes().shown.size(), size_t(1));
    const ui::Box& box = boxes().shown.front();
    const QString path = folder() + QStringLiteral("/reports/DailyAdmissionList.json");
    // Only the two ends of the text are checked, the function's name and the path that was tried;
    // the reason between them is left open.
    QVERIFY2(box.text.startsWith(QStringLiteral("OpenMainReport ")), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(u' ' + path), qPrintable(box.text));
    QCOMPARE(box.title, ui::programTitle());
    QCOMPARE(box.icon, ui::Icon::None);
    QCOMPARE(box.buttons, ui::Buttons::OK);
    QVERIFY(!CurrentReport);

    // The caller goes on as it always does: nothing more is said and nothing is shown.
    OpenSubReport(QStringLiteral("Summary"), {QStringLiteral("12/14/2026")});
    // With no report open, both the sub-report and the viewer do nothing, and do it silently: the
    // box count stays at one.
    ShowReportViewer(false, QStringLiteral("Daily Admission List"), false, false);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(boxes().shown.size(), size_t(1));
    // The file is missed before any source is run, for the main report and for the sub-report.
    QVERIFY(g_sourceCalls.isEmpty());
}

void tst_reportengine::failedOpenForgetsTheReportBefore()
{
    // A good report is opened first, so that there is something for the failed opening to forget.
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    QVERIFY(CurrentReport);
    // Cut off after the title's colon, so the file is found but cannot be parsed.
    writeDefinition(QStringLiteral("reports"), QStringLiteral("Broken"), QByteArray("{\"title\": "));
    QVERIFY(!OpenMainReport(QStringLiteral("Broken.rpt"), {}));
    QVERIFY(!CurrentReport);
    QCOMPARE(boxes().shown.size(), size_t(1));
    const QString text = boxes().shown.front().text;
    QVERIFY2(text.startsWith(QStringLiteral("OpenMainReport it is not valid JSON")), qPrintable(text));
    QVERIFY2(text.endsWith(u' ' + folder() + QStringLiteral("/reports/Broken.json")), qPrintable(text));
    // If the earlier report were still held, it would now be shown under the caption 'Broken'.
    ShowReportViewer(false, QStringLiteral("Broken"), false, false);
    QVERIFY(m_shown.isEmpty());
}

void tst_reportengine::parameterListFillsTheFieldsInOrder_data()
{
    QTest::addColumn<QVariantList>("list");
    // What the source receives: the list cut to the number of fields, but not filled up when it is
    // shorter.
    QTest::addColumn<QVariantList>("given");
    QTest::addColumn<QString>("header");
    // The header is {pFrom}|{pTo}, so with both fields empty only the bar between them is left.
    QTest::newRow("empty list: no field set") << QVariantList{} << QVariantList{} << "|";
    QTest::newRow("shorter: the second field stays empty")
        << QVariantList{"12/01/2026"} << QVariantList{"12/01/2026"} << "12/01/2026|";
    QTest::newRow("as many as the fields") << QVariantList{"12/01/2026", "12/31/2026"}
                                           << QVariantList{"12/01/2026", "12/31/2026"} << "12/01/2026|12/31/2026";
    // The definition has two fields, so 'X' is dropped before the source is called and does not
    // cause an error.
    QTest::newRow("longer: the third is not used")
        << QVariantList{"12/01/2026", "12/31/2026", "X"} << QVariantList{"12/01/2026", "12/31/2026"}
        << "12/01/2026|12/31/2026";
}

void tst_reportengine::parameterListFillsTheFieldsInOrder()
{
    QFETCH(QVariantList, list);
    QFETCH(QVariantList, given);
    QFETCH(QString, header);
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), list));
    QCOMPARE(g_sourceCalls.size(), 1);
    QCOMPARE(g_sourceCalls.at(0).params, given);
    // The source gets all the field names even when fewer values came with them: with one value it
    // still sees both pFrom and pTo.
    QCOMPARE(g_sourceCalls.at(0).paramNames, (QStringList{"pFrom", "pTo"}));
    QCOMPARE(CurrentReport->document.headerLines, QStringList{header});
    QVERIFY(boxes().shown.empty());
}

void tst_reportengine::reportTextsAndTheClerksConnection()
{
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    // A reference into the open report, valid only as long as CurrentReport holds that report.
    const report::Document& doc = CurrentReport->document;
    QCOMPARE(doc.hospitalName, QStringLiteral("GENERAL HOSPITAL, INC."));
    QCOMPARE(doc.hospitalAddress, QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ"));
    QCOMPARE(doc.printedBy, ActiveUser->employeename());
    // Two empty names would also be equal, so the comparison above needs this line to mean
    // anything.
    QVERIFY(!doc.printedBy.isEmpty());
    // The database given to a main report; a billing report gets 'Billing' instead.
    QCOMPARE(g_sourceCalls.at(0).database, QStringLiteral("Patient_Data"));
    QVERIFY(g_sourceCalls.at(0).connectionOpen);
    // The clerk's own connection: no other is opened for the report.
    QCOMPARE(CurrentReport->input.db.connectionName(), ActiveUser->sqlconnection().connectionName());
}

void tst_reportengine::billingReportOnBillingInProperCase()
{
    // The report caller's choice does not count for a billing report.
    m_callerMode = true;
    writeDefinition(QStringLiteral("reports"), QStringLiteral("ConfinementBalances"),
                    definition(QStringLiteral("STATEMENT OF UNPAID ACCOUNTS"),
                               {"pHospNum", "pIDNum", "pWithPF", "pName", "pAddress"}));
    // The second value is empty on purpose. It has to keep its place, or the values after it would
    // move up into the wrong fields.
    const QVariantList params{QStringLiteral("000321"), QString(), QStringLiteral("false"),
                              QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("12 MABINI ST.")};
    QVERIFY(OpenBillingReport(QStringLiteral("ConfinementBalances.rpt"), params));
    QVERIFY(CurrentReport);
    QCOMPARE(g_sourceCalls.size(), 1);
    QCOMPARE(g_sourceCalls.at(0).database, QStringLiteral("Billing"));
    QCOMPARE(g_sourceCalls.at(0).params, params);
    const report::Document& doc = CurrentReport->document;
    // Each word gets a capital and the rest small letters, the part after a hyphen included:
    // 'GOMEZ-STA. CRUZ' becomes 'Gomez-Sta. Cruz'.
    QCOMPARE(doc.hospitalName, QStringLiteral("General Hospital, Inc."));
    QCOMPARE(doc.hospitalAddress, QStringLiteral("Rizal Ave. Cor. P. Gomez-Sta. Cruz"));
    QCOMPARE(doc.printedBy, ActiveUser->employeename()); // a statement, too, says who printed it
    // Shows that the report caller was left out although m_callerMode is on: no report is waiting
    // in the class library.
    QVERIFY(!ActiveUser->TAVRENClasses().hasPendingReport());
    QVERIFY(boxes().shown.empty());
}

// Unlike OpenMainReport(), which shows a box and returns false, OpenBillingReport() throws and
// leaves it to the caller to tell the user.
void tst_reportengine::billingReportFailureReachesTheCaller()
{
    // Opened first so that the end of the test can show it has been dropped.
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    bool thrown = false;
    try {
        OpenBillingReport(QStringLiteral("ConfinementBalances.rpt"), {});
    } catch (const std::exception& e) {
        // Without the flag the test would pass if nothing were thrown, as the handler with its
        // check would then be skipped.
        thrown = true;
        QVERIFY2(QString::fromUtf8(e.what()).endsWith(folder() + QStringLiteral("/reports/ConfinementBalances.json")),
                 e.what());
    }
    QVERIFY(thrown);
    QVERIFY(!CurrentReport); // emptied as the billing report is opened
    QVERIFY(boxes().shown.empty());
}

void tst_reportengine::subreportAddsItsSections()
{
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {QStringLiteral("12/01/2026")}));
    // Taken before the sub-report is added: its blocks go after the existing ones, so this count
    // is also the index of its first block.
    const int blocks = CurrentReport->document.blocks.size();
    // Summary has one parameter, so the second value is cut off just as in a main report.
    OpenSubReport(QStringLiteral("Summary"), {QStringLiteral("12/14/2026"), QStringLiteral("not used")});
    // One call for the main report and one for the sub-report, each with its own parameters.
    QCOMPARE(g_sourceCalls.size(), 2);
    QCOMPARE(g_sourceCalls.at(1).params, QVariantList{QStringLiteral("12/14/2026")});
    QCOMPARE(g_sourceCalls.at(1).database, QStringLiteral("Patient_Data"));
    // Has to come before the next line, which reads the block at that index.
    QVERIFY(CurrentReport->document.blocks.size() > blocks);
    QCOMPARE(CurrentReport->document.blocks.at(blocks).heading, QStringLiteral("Summary of 12/14/2026"));

    // A sub-report the file does not have reaches the caller.
    QVERIFY_THROWS_EXCEPTION(std::exception, OpenSubReport(QStringLiteral("Nothing"), {}));
}

void tst_reportengine::viewerGetsTheReportAndClosingLetsItGo()
{
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    // The address is kept to prove that the viewer receives this very document and not a copy.
    const report::Document* doc = &CurrentReport->document;
    // The arguments appear in the request as showGroupTree, caption, directPrint and bareViewer,
    // in that order. The two true values and the false one let the checks below tell most of them
    // apart.
    ShowReportViewer(true, QStringLiteral("Statistics"), true, false);
    QCOMPARE(m_shown.size(), 1);
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.document.get(), doc);
    QVERIFY(r.showGroupTree);
    QCOMPARE(r.caption, QStringLiteral("Statistics"));
    QVERIFY(r.directPrint);
    QVERIFY(!r.bareViewer);
    QVERIFY(CurrentReport);
    // The viewer calls this when it closes, and only then is CurrentReport emptied; showing the
    // report alone leaves it in place, as the line above checks.
    r.released(); // the window closes
    QVERIFY(!CurrentReport);
    QCOMPARE(r.document->title, QStringLiteral("STANDARD")); // the window keeps what it drew until it goes
}

void tst_reportengine::cancelledPreparationSaysNothing()
{
    // Makes the source ask keepGoing(), which here leads to the watch that says stop, and then
    // throw report::Cancelled.
    g_sourceWatchesProgress = true;
    int watches = 0;
    // Counts the watches made, so the test can tell that one was used for the report. The counter
    // is a local taken by reference; cleanup() removes the factory before another test could call
    // it.
    report::setProgressFactory([&watches](const QString&) -> std::unique_ptr<report::ProgressWatch> {
        ++watches;
        return std::make_unique<StoppingWatch>();
    });
    QVERIFY(!OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    QCOMPARE(watches, 1);
    QVERIFY(!CurrentReport);
    // The user stopped it himself, so unlike a missing or broken file it brings no box, although
    // OpenMainReport() returns false as well.
    QVERIFY(boxes().shown.empty());
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QVERIFY(m_shown.isEmpty());
}

// On the engine's own way the flag changes nothing: the viewer opens at ShowReportViewer() and the
// flag is still set afterwards. The report caller's way, tested further down, uses it and clears
// it.
void tst_reportengine::showViewerLaterIsLeftAloneByTheEngine()
{
    ShowViewerLater = true;
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    OpenSubReport(QStringLiteral("Summary"), {QStringLiteral("12/14/2026")});
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(ShowViewerLater);
}

void tst_reportengine::reportCallerPassesEveryParameter_data()
{
    QTest::addColumn<QVariantList>("list");
    // The first two values also travel under the names StartDate and EndDate; a third or fourth
    // has no name and is passed by position only. With one value EndDate is left out, not sent
    // empty.
    QTest::addColumn<QStringList>("namedDates");
    QTest::newRow("four values") << QVariantList{"12/01/2026", "12/31/2026", "A", "B"}
                                 << QStringList{"StartDate=12/01/2026", "EndDate=12/31/2026"};
    QTest::newRow("one value") << QVariantList{"12/01/2026"} << QStringList{"StartDate=12/01/2026"};
    QTest::newRow("no value") << QVariantList{} << QStringList{};
}

void tst_reportengine::reportCallerPassesEveryParameter()
{
    QFETCH(QVariantList, list);
    QFETCH(QStringList, namedDates);
    // Has to be set before the report is opened, as OpenMainReport() chooses its way by it.
    m_callerMode = true;
    // The caller's customized copy is found by the caller itself, from the bare name.
    writeDefinition(QStringLiteral("customized"), QStringLiteral("Statistics"),
                    definition(QStringLiteral("OUR OWN"), {"pFrom", "pTo", "pThree", "pFour"}));
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), list));

    const classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
    QVERIFY(lib.AutoParameter);
    QCOMPARE(lib.AutoParameterVer, qint16(1));
    QVERIFY(!lib.showviewerlater);
    // The bare name as the caller gave it, without a folder; the copy in customized is found later
    // from this name.
    QCOMPARE(lib.pendingReport().fileName, QStringLiteral("Statistics.rpt"));
    QStringList named;
    for (const auto& [name, value] : lib.pendingReport().named)
        named << name + u'=' + value.toString();
    // The order counts too, as whole lists are compared: the hospital, the user and the admission
    // first, then the dates of the row, and the clerk's name last.
    QStringList expected{"HospitalName=" + ActiveUser->CompanyName(), "HospitalAddress=" + ActiveUser->companyaddress(),
                         "user=1001", "IDnum=00026104"};
    expected << namedDates << "userName=" + ActiveUser->employeename();
    QCOMPARE(named, expected);

    // Shown at once, every element by position; the engine's own report is not touched.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).document->title, QStringLiteral("OUR OWN"));
    QCOMPARE(g_sourceCalls.size(), 1);
    // Fills the list up to the four fields of this definition: one value becomes that value and
    // three empty ones. The engine's own way does not do this and passes a short list as it is.
    QVariantList byPosition = list;
    while (byPosition.size() < 4)
        byPosition << QVariant(); // a field past the end of the list stays empty
    QCOMPARE(g_sourceCalls.at(0).params, byPosition);
    QVERIFY(!CurrentReport);
    // The report was already shown when it was opened, so the usual call that follows must not
    // open a second viewer.
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(boxes().shown.empty());
}

void tst_reportengine::reportCallerWithSubreportsShowsOnce()
{
    m_callerMode = true;
    // Set before the opening, because the report caller would otherwise show the report at once,
    // before the sub-report could be added.
    ShowViewerLater = true;
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {QStringLiteral("12/01/2026")}));
    QVERIFY(ActiveUser->TAVRENClasses().showviewerlater);
    QVERIFY(m_shown.isEmpty());
    // Reaches the waiting report and still shows nothing; the viewer has to wait for
    // ShowReportViewer().
    OpenSubReport(QStringLiteral("Summary"), {QStringLiteral("12/14/2026")});
    QVERIFY(m_shown.isEmpty());
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QCOMPARE(m_shown.size(), 1);
    // Cleared once the report is shown, so the next report is not held back by it.
    QVERIFY(!ShowViewerLater);
    bool summary = false;
    // Looks through all the blocks for the heading, so the test does not depend on where the
    // sub-report's part stands.
    for (const report::Block& b : m_shown.at(0).document->blocks)
        summary = summary || b.heading == QLatin1String("Summary of 12/14/2026");
    QVERIFY(summary);
    // Nothing is waiting any more, so calling it again shows nothing.
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QCOMPARE(m_shown.size(), 1);
}

void tst_reportengine::reportCallerFailureSaysSo()
{
    m_callerMode = true;
    QVERIFY(!OpenMainReport(QStringLiteral("Census.rpt"), {}));
    QCOMPARE(boxes().shown.size(), size_t(1));
    const QString text = boxes().shown.front().text;
    QVERIFY2(text.startsWith(QStringLiteral("OpenMainReport ")), qPrintable(text));
    // Here the path is inside the text and the report's own name ends it, while the engine's own
    // box ends with the path.
    QVERIFY2(text.contains(folder() + QStringLiteral("/reports/Census.json")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(" Census.rpt")), qPrintable(text));
    QVERIFY(m_shown.isEmpty());
}

void tst_reportengine::handOverPollPausesWhileTheViewerIsOpen_data()
{
    QTest::addColumn<bool>("allow");
    QTest::newRow("isAllowShowNewMainForm on") << true;
    QTest::newRow("isAllowShowNewMainForm off") << false;
}

// The pause is wanted only with isAllowShowNewMainForm on, so the count is 1 during the viewer in
// one row and 0 in the other.
void tst_reportengine::handOverPollPausesWhileTheViewerIsOpen()
{
    QFETCH(bool, allow);
    isAllowShowNewMainForm = allow;
    QVERIFY(OpenMainReport(QStringLiteral("Statistics.rpt"), {}));
    ShowReportViewer(false, QStringLiteral("Statistics"), false, false);
    QCOMPARE(m_pausesWhileShown, QList<int>{allow ? 1 : 0});
    // Each pause has to be taken back when the viewer call returns; a count left above zero would
    // keep the poll paused.
    QCOMPARE(polls::pauseCount(polls::Poll::Communication), 0);
}

// Supplies main(). The .moc file is included below it because a class with Q_OBJECT defined in a
// .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_reportengine)
#include "tst_reportengine.moc"
