// The year, user statistics and religion dialogs as the clerk gets them: their windows, captions and
// first dates, Cancel and Esc, a code outside the catalogue, OK handing the report and its list to
// the engine and the viewer, the user and religion look-ups and what sets them off, every failure
// told in a box while the program goes on; and the Report menu's items that open them. The viewer is
// a recorder (the engine's viewer hook); the reports are the repository's definitions, except the
// new and returning patients, written here on a source that records its list and fails on demand.
#include "MainWindowFixture.h"
#include "ReadAsideWatch.h"
#include "ReportDialogFixture.h"
#include "ReportDialogSupport.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/frmMainNew.h"
#include "platform/classlib/Searcher.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/Progress.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/ReportSources.h"
#include "reports/windows/frmReportRange.h"
#include "reports/windows/frmReportYear.h"
#include "reports/windows/frmSelectReligion.h"
#include "services/WorkRights.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/modAdmitPatient_SearchButton.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>
#include <stdexcept>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QDate kToday(2026, 12, 14);     // the server's
const QDate kWorkstation(2027, 1, 4); // the workstation's, another year

// The new and returning patients' test source: the lists it was given; it fails on demand.
QList<QStringList> g_sourceCalls;
bool g_sourceFails = false;

report::SourceResult recordingSource(const report::SourceContext& ctx)
{
    QStringList params;
    for (const QVariant& v : ctx.params)
        params << v.toString();
    g_sourceCalls << params;
    if (g_sourceFails)
        throw std::runtime_error("The census table cannot be read.");
    report::SourceResult r;
    report::RowSet rows;
    rows.columns = {QStringLiteral("Name")};
    rows.rows = {{QStringLiteral("CRUZ, ANA")}};
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// "Name=value:type" for each property the opener was given, in order.
QStringList typedPropertyTexts(const ui::WindowProperties& properties)
{
    QStringList out;
    for (const auto& [name, value] : properties)
        out << QString::fromLatin1(name) + u'=' + value.toString() + u':' + QString::fromLatin1(value.typeName());
    return out;
}

template <typename T> T* child(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

// One of the three dialogs shown now, if any.
QDialog* visibleDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if ((qobject_cast<frmReportYear*>(w) || qobject_cast<frmReportRange*>(w) ||
             qobject_cast<frmSelectReligion*>(w)) &&
            w->isVisible())
            return static_cast<QDialog*>(w);
    return nullptr;
}

// A click on an option button's round, where the clerk clicks (a wide button takes no click far
// right of its caption).
void clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void renameTable(const QSqlDatabase& d, const QString& table, const QString& to)
{
    db::exec(d, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") + to);
}

} // namespace

class tst_yeardialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The year dialog.
    void yearDialogAsDesigned();
    void yearCaptionFollowsTheCode_data();
    void yearCaptionFollowsTheCode();
    void yearReportReachesTheViewer_data();
    void yearReportReachesTheViewer();
    void yearProcedureRunsWatched_data();
    void yearProcedureRunsWatched();
    void yearReportIsReadBesideTheWindow_data();
    void yearReportIsReadBesideTheWindow();
    void yearCodeOutsideTheCatalogueClosesTheDialog_data();
    void yearCodeOutsideTheCatalogueClosesTheDialog();

    // The user statistics dialog.
    void rangeDialogAsDesigned();
    void userLookUp_data();
    void userLookUp();
    void userStatisticsReachTheViewer_data();
    void userStatisticsReachTheViewer();
    void okWithAUserCodeOfNoUserIsNotTaken();
    void leavingTheNameBoxLooksTheCodeUp();

    // The religion dialog.
    void religionDialogAsDesigned();
    void religionLookUpRunsOnLeavingOrEnterNotWhileTyping_data();
    void religionLookUpRunsOnLeavingOrEnterNotWhileTyping();
    void religionSearchButtonListsThemAll();
    void religionOkWithoutAReligion();
    void religionOkRightAfterTypingACode_data();
    void religionOkRightAfterTypingACode();
    void religionDialogIsOneWindowThatDoesNotBlock();

    // All three.
    void cancelAndEscape_data();
    void cancelAndEscape();
    void failureIsToldAndTheProgramGoesOn_data();
    void failureIsToldAndTheProgramGoesOn();
    void okAsksTheReportsRightOfTheClerkNow_data();
    void okAsksTheReportsRightOfTheClerkNow();

    // The Report menu.
    void menuItemsOpenTheirDialog_data();
    void menuItemsOpenTheirDialog();
    void menuItemsWaitForTheirDialog();
    void yearlyPatientsByAreaFromTheMenu();

private:
    QSqlDatabase db() const { return m_fixture.db(); }
    ui::ScriptedBoxes& boxes() { return m_fixture.boxes(); }
    void writeDefinition(const QString& name, const QByteArray& json);
    frmMainNew* openMainWindow();
    template <typename Dialog> std::unique_ptr<Dialog> shownDialog(const ui::WindowProperties& properties);
    std::unique_ptr<frmSelectReligion> shownReligionDialog();
    QStringList boxTexts() { return boxes().texts(); }

    testsupport::ReportDialogFixture m_fixture;
    QPointer<frmMainNew> m_window;
    QList<ReportViewerRequest> m_shown;
    bool m_dialogVisibleAtTheViewer = false;
    bool m_viewerFails = false;
    QList<std::pair<QString, QStringList>> m_openings;
    QList<classlib::ListingPickRequest> m_religionPicks;
    QList<clsSearch::PickRequest> m_userPicks;
};

void tst_yeardialogs::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
    report::registerSource(QStringLiteral("test_year_dialogs"), recordingSource);
}

void tst_yeardialogs::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_fixture.start(kToday, kClerk, kPassword);
    db::setWorkstationClockOverride([] { return QDateTime(kWorkstation, QTime(8, 0)); });
    const QSqlDatabase d = db();
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("second2026"), {.lastName = "REYES", .firstName = "JOSE"});
    seed::clerk(d, QStringLiteral("A100"), QStringLiteral("third2026"), {.lastName = "LIM", .firstName = "ROSA"});

    // A patient of Sta. Cruz, Roman Catholic, admitted by 1002 on 03/02/2025 at 15:00.
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES "
                               "('1003', 'STA. CRUZ', 'METRO MANILA')"));
    for (const auto& [code, text] : {std::pair{"RC", "ROMAN CATHOLIC"}, std::pair{"INC", "IGLESIA NI CRISTO"}})
        db::exec(
            d, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES (?, ?, 'A')"),
            {QLatin1String(code), QLatin1String(text)});
    const QString hospNum = seed::patient(d, {.lastName = "CRUZ", .firstName = "ANA", .zipCode = "1003"});
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, ReligionID) VALUES (?, 'RC')"), {hospNum});
    seed::admit(d, hospNum, {},
                {.admDate = QDateTime(QDate(2025, 3, 2), QTime(15, 0)),
                 .service = QStringLiteral("MED"),
                 .admitClerk = QStringLiteral("1002")});

    for (const char* name : {"YearlyPatientPerArea", "OccupancyRate", "StatisticByShifting", "Patient_By_Religion"})
        m_fixture.copyRepositoryDefinition(QString::fromLatin1(name));
    writeDefinition(QStringLiteral("NewAndReturningPatient"), R"({
  "title": "TEST",
  "params": ["pFrom", "pTo", "pAddress", "pCompany", "pYear"],
  "source": "test_year_dialogs",
  "sections": [{"type": "table", "columns": [{"id": "name", "heading": "Name", "value": "{Name}"}]}]
})");

    g_sourceCalls.clear();
    g_sourceFails = false;
    m_shown.clear();
    m_dialogVisibleAtTheViewer = false;
    m_viewerFails = false;
    m_openings.clear();
    m_religionPicks.clear();
    m_userPicks.clear();
    SearchButtonPressed = false;
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        m_dialogVisibleAtTheViewer = visibleDialog() != nullptr;
        if (m_viewerFails)
            throw std::runtime_error("The viewer cannot be shown.");
        m_shown << r;
        if (r.released)
            r.released();
    });
    // The pick lists answer with the second religion, and with 1002 among the users.
    classlib::clsSearcher::setPickWindow([this](const classlib::ListingPickRequest& r) {
        m_religionPicks << r;
        return std::optional<classlib::ListingPick>(classlib::ListingPick{QStringLiteral("INC"), QString()});
    });
    clsSearch::setPickWindow([this](const clsSearch::PickRequest& r) {
        m_userPicks << r;
        return std::optional<clsSearch::Picked>(
            clsSearch::Picked{QStringLiteral("1002"), QStringLiteral("REYES, JOSE")});
    });
}

void tst_yeardialogs::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSelectReligion*>(w))
            delete w;
    if (m_window)
        delete m_window.data();
    m_shown.clear();
    SetReportViewerWindow({});
    classlib::clsSearcher::setPickWindow({});
    clsSearch::setPickWindow({});
    ui::clearOpeners();
    report::setProgressFactory({});
    db::setWorkstationClockOverride({});
    SearchButtonPressed = false;
    ResetSharedState();
    m_fixture.stop();
}

void tst_yeardialogs::writeDefinition(const QString& name, const QByteArray& json)
{
    m_fixture.writeDefinition(name, json);
}

frmMainNew* tst_yeardialogs::openMainWindow()
{
    AdmittingReportSetup();
    m_window = testsupport::openMainWindow(m_fixture.testDb(), kClerk, kPassword);
    boxes().shown.clear();
    return m_window;
}

template <typename Dialog> std::unique_ptr<Dialog> tst_yeardialogs::shownDialog(const ui::WindowProperties& properties)
{
    auto w = std::make_unique<Dialog>();
    ui::applyProperties(w.get(), properties);
    w->Form_Load();
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

std::unique_ptr<frmSelectReligion> tst_yeardialogs::shownReligionDialog()
{
    auto w = std::make_unique<frmSelectReligion>();
    w->Form_Load();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->txtReligionID->setFocus();
    return w;
}

// ---------------------------------------------------------------- the year dialog

void tst_yeardialogs::yearDialogAsDesigned()
{
    auto w = shownDialog<frmReportYear>({{"ReportType", QStringLiteral("OccupancyRate")}});
    QCOMPARE(w->windowTitle(), QStringLiteral("Report Year"));
    QCOMPARE(child<QLabel>(w.get(), "lblReportYear")->text(), QStringLiteral("Report Year"));
    QVERIFY(child<QLabel>(w.get(), "lblReportYear")->font().bold());
    QCOMPARE(w->dtpReportMonth->objectName(), QStringLiteral("dtpReportMonth"));
    QCOMPARE(w->dtpReportMonth->displayFormat(), QStringLiteral("yyyy"));
    // The server's date, not the workstation's (which is in another year).
    QCOMPARE(w->pickedDate(), kToday);
    QCOMPARE(w->cmdOptions.size(), 2);
    QCOMPARE(w->cmdOptions.at(0)->text(), QStringLiteral("&OK"));
    QVERIFY(w->cmdOptions.at(0)->isDefault());
    QCOMPARE(w->cmdOptions.at(1)->text(), QStringLiteral("&Cancel"));
    QVERIFY(!w->cmdOptions.at(1)->isDefault());
    QVERIFY(w->isModal());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->width() >= 2850 / 15 && w->height() >= 1260 / 15);
}

void tst_yeardialogs::yearCaptionFollowsTheCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("A") << "A"
                       << "Total Outcome of Treatment";
    QTest::newRow("NewAndReturning") << "NewAndReturning"
                                     << "Report Year";
    QTest::newRow("OccupancyRate") << "OccupancyRate"
                                   << "Report Year";
    QTest::newRow("a in small letters") << "a"
                                        << "Report Year";
    QTest::newRow("no code") << ""
                             << "Report Year";
}

void tst_yeardialogs::yearCaptionFollowsTheCode()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QCOMPARE(shownDialog<frmReportYear>({{"ReportType", code}})->windowTitle(), caption);
}

void tst_yeardialogs::yearReportReachesTheViewer_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("sourceCalls"); // the test source's lists
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<int>("tree"); // the group tree's entries
    QTest::newRow("A: the patients of a town")
        << "A"
        << "Yearly Patient By Area"
        << "YearlyPatientPerArea.rpt" << QStringList{} << QStringList{"For the year 2025"} << 1;
    QTest::newRow("NewAndReturning: five parameters, the year alone last")
        << "NewAndReturning"
        << "New and returning patients"
        << "NewAndReturningPatient.rpt"
        << QStringList{"01/01/2025|12/31/2025|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|GENERAL HOSPITAL, INC.|2025"}
        << QStringList{} << 0;
    QTest::newRow("OccupancyRate: the quarters in the tree")
        << "OccupancyRate"
        << "Occupancy Rate Report"
        << "OccupancyRate.rpt" << QStringList{} << QStringList{"For the year 2025"} << 4;
}

void tst_yeardialogs::yearReportReachesTheViewer()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, report);
    QFETCH(QStringList, sourceCalls);
    QFETCH(QStringList, headerLines);
    QFETCH(int, tree);
    auto w = shownDialog<frmReportYear>({{"ReportType", code}});
    w->setPickedDate(QDate(2025, 8, 17)); // any day of the year
    // Enter presses OK, the default button.
    QTest::keyClick(w->dtpReportMonth, Qt::Key_Return);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!m_dialogVisibleAtTheViewer);
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.caption, caption);
    QVERIFY(r.showGroupTree);
    QVERIFY(!r.directPrint && !r.bareViewer);
    QCOMPARE(r.document->reportName, report);
    QStringList calls;
    for (const QStringList& c : g_sourceCalls)
        calls << c.join(u'|');
    QCOMPARE(calls, sourceCalls);
    QCOMPARE(r.document->headerLines, headerLines);
    QCOMPARE(r.document->tree.size(), tree);
    QVERIFY(!CurrentReport);
}

namespace {

// A progress watch that answers the clerk's Cancel from its check number cancelAt on (0: never), and
// counts the checks of every watch.
class CountingWatch : public report::ProgressWatch {
public:
    CountingWatch(int cancelAt, int& checks) : m_cancelAt(cancelAt), m_checks(checks) { }
    bool check() override { return m_cancelAt == 0 || ++m_checks < m_cancelAt; }

private:
    int m_cancelAt;
    int& m_checks;
};

} // namespace

void tst_yeardialogs::yearProcedureRunsWatched_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("run to the viewer") << 0;
    QTest::newRow("cancelled while the procedure runs") << 1;
}

// The patients by area: the dialog's own procedure runs under a progress watch of its own before the
// report's; Cancel there keeps the dialog open, says nothing and opens no viewer.
void tst_yeardialogs::yearProcedureRunsWatched()
{
    QFETCH(int, cancelAt);
    QStringList captions;
    int checks = 0;
    report::setProgressFactory([&](const QString& caption) -> std::unique_ptr<report::ProgressWatch> {
        captions << caption;
        return std::make_unique<CountingWatch>(cancelAt, checks);
    });
    auto w = shownDialog<frmReportYear>({{"ReportType", QStringLiteral("A")}});
    w->setPickedDate(QDate(2025, 8, 17));
    QTest::keyClick(w->dtpReportMonth, Qt::Key_Return);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    if (cancelAt) {
        QCOMPARE(captions, QStringList{QStringLiteral("Preparing YearlyPatientPerArea.rpt")});
        QVERIFY(w->isVisible());
        QVERIFY(m_shown.isEmpty());
        QVERIFY(!CurrentReport);
        QVERIFY(!SourceReads);
        return;
    }
    QCOMPARE(captions, QStringList(2, QStringLiteral("Preparing YearlyPatientPerArea.rpt")));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!SourceReads); // handed to the report, not kept for another
}

void tst_yeardialogs::yearReportIsReadBesideTheWindow_data()
{
    QTest::addColumn<ReadAsideWatch::Clerk>("clerk"); // what the clerk does once the progress dialog is up
    QTest::newRow("waits: the same report reaches the viewer") << ReadAsideWatch::Clerk::Waits;
    QTest::newRow("clicks Cancel: nothing opens, the dialog stays") << ReadAsideWatch::Clerk::Cancels;
    QTest::newRow("closes the progress dialog: as Cancel") << ReadAsideWatch::Clerk::ClosesTheDialog;
}

// With the program's progress dialog, the patients by area are read on a thread of their own while
// the window keeps its loop: the first read waits until the progress dialog is on screen (it can
// only get there if the GUI thread is free), and the dialog's Cancel or its closing stops the work
// with nothing opened, no box, and the year dialog still open. Waited for, the viewer gets the same
// report as when it is read on the window's thread.
void tst_yeardialogs::yearReportIsReadBesideTheWindow()
{
    QFETCH(ReadAsideWatch::Clerk, clerk);
    const auto run = [this] {
        auto w = shownDialog<frmReportYear>({{"ReportType", QStringLiteral("A")}});
        w->setPickedDate(QDate(2025, 8, 17));
        QTest::keyClick(w->dtpReportMonth, Qt::Key_Return);
        return w;
    };
    // The report read on the window's thread (no progress dialog installed).
    run();
    QCOMPARE(m_shown.size(), 1);
    const QStringList expected = everyLine(*m_shown.at(0).document);
    QVERIFY(expected.join(u'\n').contains(QStringLiteral("STA. CRUZ")));
    m_shown.clear();

    std::optional<ReadAsideWatch> watch(std::in_place, clerk);
    const auto w = run();
    QVERIFY(watch->waitedForTheDialog);
    QCOMPARE(watch->readsOnTheWindowsThread.load(), 0);
    QVERIFY(watch->readsAside > 0);
    watch.reset();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QVERIFY(!ReadAsideWatch::progressDialogShown());
    QVERIFY(!CurrentReport);
    QCOMPARE(db::transactionDepth(db()), 0);
    if (clerk == ReadAsideWatch::Clerk::Waits) {
        QVERIFY(!w->isVisible());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(everyLine(*m_shown.at(0).document), expected);
    } else {
        QVERIFY(w->isVisible());
        QVERIFY(m_shown.isEmpty());
    }
    // The clerk's connection still reads.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 1);
}

void tst_yeardialogs::yearCodeOutsideTheCatalogueClosesTheDialog_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("a in small letters") << "a";
    QTest::newRow("NewAndReturning in capitals") << "NEWANDRETURNING";
    QTest::newRow("no code") << "";
}

void tst_yeardialogs::yearCodeOutsideTheCatalogueClosesTheDialog()
{
    QFETCH(QString, code);
    auto w = shownDialog<frmReportYear>({{"ReportType", code}});
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(boxes().shown.empty());
    QVERIFY(!CurrentReport);
    QVERIFY(!QApplication::overrideCursor()); // the pointer is the default again
}

// ---------------------------------------------------------------- the user statistics dialog

void tst_yeardialogs::rangeDialogAsDesigned()
{
    auto w = shownDialog<frmReportRange>({{"ReportType", 1}});
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->isModal());
    QCOMPARE(child<QLabel>(w.get(), "lblBand")->text(), QStringLiteral("Admitting Statistic"));
    QCOMPARE(child<QFrame>(w.get(), "picBand")->palette().color(QPalette::Window), QColor(16, 97, 156));
    QCOMPARE(child<QLabel>(w.get(), "lblReportDate")->text(), QStringLiteral("Report Date"));
    QCOMPARE(child<QLabel>(w.get(), "lblEndDate")->text(), QStringLiteral("Ending Date:"));
    // The workstation's date.
    QCOMPARE(w->dtpReportDate->date(), kWorkstation);
    QCOMPARE(w->dtpEndDate->date(), kWorkstation);
    QCOMPARE(w->dtpReportDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(w->optButton.at(0)->text(), QStringLiteral("All"));
    QVERIFY(w->optButton.at(0)->isChecked());
    QCOMPARE(w->optButton.at(1)->text(), QStringLiteral("Specific"));
    QVERIFY(!w->txtUserID.at(0)->isEnabled());
    QVERIFY(!w->cmdHelp.at(0)->isEnabled());
    QCOMPARE(w->cmdHelp.at(0)->text(), QStringLiteral("..."));
    QVERIFY(w->txtUserID.at(1)->isReadOnly());
    QCOMPARE(w->txtUserID.at(1)->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(w->cmdOptions.at(0)->text(), QStringLiteral("&OK"));
    QCOMPARE(w->cmdOptions.at(1)->text(), QStringLiteral("&Cancel"));
    QVERIFY(!w->cmdOptions.at(0)->isDefault() && !w->cmdOptions.at(0)->autoDefault());
    QVERIFY(w->width() >= 6420 / 15 && w->height() >= 3105 / 15);
    // "Specific" opens the code box and "..."; "All" closes them again and keeps what they hold.
    clickOption(w->optButton.at(1));
    QVERIFY(w->txtUserID.at(0)->isEnabled() && w->cmdHelp.at(0)->isEnabled());
    w->txtUserID.at(0)->setText(QStringLiteral("1002"));
    clickOption(w->optButton.at(0));
    QVERIFY(!w->txtUserID.at(0)->isEnabled() && !w->cmdHelp.at(0)->isEnabled());
    QCOMPARE(w->txtUserID.at(0)->text(), QStringLiteral("1002"));
}

void tst_yeardialogs::userLookUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");    // "tab", "enter", "help" ("...")
    QTest::addColumn<QString>("code");   // the code box after
    QTest::addColumn<QString>("name");   // the name box after (it held "SOMEBODY BEFORE")
    QTest::addColumn<QString>("box");    // the look-up's box, if any
    QTest::addColumn<QString>("picked"); // the pick list's search text, "-" when it did not open
    QTest::addColumn<bool>("focusStays");
    QTest::newRow("one user, left by Tab") << "1002"
                                           << "tab"
                                           << "1002"
                                           << "REYES, JOSE"
                                           << ""
                                           << "-" << false;
    QTest::newRow("small letters go in as capitals, Enter moves on") << "a100"
                                                                     << "enter"
                                                                     << "A100"
                                                                     << "LIM, ROSA"
                                                                     << ""
                                                                     << "-" << false;
    QTest::newRow("several users: the pick list") << "100"
                                                  << "tab"
                                                  << "1002"
                                                  << "REYES, JOSE"
                                                  << ""
                                                  << "100" << false;
    QTest::newRow("no such user: told, the focus stays") << "9999"
                                                         << "tab"
                                                         << "9999"
                                                         << "SOMEBODY BEFORE"
                                                         << "Invalid Code!"
                                                         << "-" << true;
    QTest::newRow("... lists them all, whatever is typed") << "9999"
                                                           << "help"
                                                           << "1002"
                                                           << "REYES, JOSE"
                                                           << ""
                                                           << "" << false;
    QTest::newRow("blanks only: no look-up, the name emptied") << "   "
                                                               << "tab"
                                                               << "   "
                                                               << ""
                                                               << ""
                                                               << "-" << false;
}

void tst_yeardialogs::userLookUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, box);
    QFETCH(QString, picked);
    QFETCH(bool, focusStays);
    auto w = shownDialog<frmReportRange>({{"ReportType", 1}});
    clickOption(w->optButton.at(1));
    QLineEdit* codeBox = w->txtUserID.at(0);
    w->txtUserID.at(1)->setText(QStringLiteral("SOMEBODY BEFORE"));
    codeBox->setFocus();
    QTest::keyClicks(codeBox, typed);
    if (how == u"tab")
        QTest::keyClick(codeBox, Qt::Key_Tab);
    else if (how == u"enter")
        QTest::keyClick(codeBox, Qt::Key_Return);
    else
        QTest::mouseClick(w->cmdHelp.at(0), Qt::LeftButton);
    QCoreApplication::processEvents(); // a refused box takes the focus back
    QCOMPARE(codeBox->text(), code);
    QCOMPARE(w->txtUserID.at(1)->text(), name);
    QCOMPARE(boxTexts().join(u'|'), box);
    if (picked == u"-") {
        QVERIFY(m_userPicks.isEmpty());
    } else {
        QCOMPARE(m_userPicks.size(), 1);
        QCOMPARE(m_userPicks.at(0).criteria, picked);
        QCOMPARE(m_userPicks.at(0).caption, QStringLiteral("Employee"));
    }
    QCOMPARE(QApplication::focusWidget() == codeBox, focusStays);
    QVERIFY(w->isVisible());
    QVERIFY(m_shown.isEmpty());
}

// Leaving the name box beside the code looks the code up too.
void tst_yeardialogs::leavingTheNameBoxLooksTheCodeUp()
{
    auto w = shownDialog<frmReportRange>({{"ReportType", 1}});
    clickOption(w->optButton.at(1));
    w->dtpReportDate->setFocus();
    w->txtUserID.at(0)->setText(QStringLiteral("1002"));
    w->txtUserID.at(1)->setFocus(); // from the date: nothing looked up yet
    QCOMPARE(w->txtUserID.at(1)->text(), QString());
    w->dtpEndDate->setFocus();
    QCOMPARE(w->txtUserID.at(1)->text(), QStringLiteral("REYES, JOSE"));
}

void tst_yeardialogs::userStatisticsReachTheViewer_data()
{
    QTest::addColumn<QVariant>("reportType");
    QTest::addColumn<bool>("specific");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QStringList>("users"); // the group headers printed
    QTest::newRow("All, whatever the code box holds")
        << QVariant(1) << false << "1001" << true << QStringList{"Period: 03/01/2025 to 03/02/2025", "All users"}
        << QStringList{"1002 - REYES, JOSE"};
    QTest::newRow("Specific") << QVariant(1) << true << "1002" << true
                              << QStringList{"Period: 03/01/2025 to 03/02/2025", "User: 1002 - REYES, JOSE"}
                              << QStringList{"1002 - REYES, JOSE"};
    QTest::newRow("Specific, another user: nobody")
        << QVariant(1) << true << "1001" << true
        << QStringList{"Period: 03/01/2025 to 03/02/2025", "User: 1001 - SANTOS, MARIA"} << QStringList{};
    QTest::newRow("the code written as a text")
        << QVariant(QStringLiteral("1")) << false << "" << true
        << QStringList{"Period: 03/01/2025 to 03/02/2025", "All users"} << QStringList{"1002 - REYES, JOSE"};
    QTest::newRow("code 2: OK does nothing") << QVariant(2) << false << "" << false << QStringList{} << QStringList{};
}

void tst_yeardialogs::userStatisticsReachTheViewer()
{
    QFETCH(QVariant, reportType);
    QFETCH(bool, specific);
    QFETCH(QString, code);
    QFETCH(bool, runs);
    QFETCH(QStringList, headerLines);
    QFETCH(QStringList, users);
    auto w = shownDialog<frmReportRange>({{"ReportType", reportType}});
    w->dtpReportDate->setDate(QDate(2025, 3, 1));
    w->dtpEndDate->setDate(QDate(2025, 3, 2));
    w->txtUserID.at(0)->setText(code);
    if (specific)
        clickOption(w->optButton.at(1));
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QCOMPARE(w->isVisible(), !runs);
    QCOMPARE(m_shown.size(), runs ? 1 : 0);
    if (!runs)
        return;
    QVERIFY(!m_dialogVisibleAtTheViewer);
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.caption, QStringLiteral("Admission Statistics by User"));
    QVERIFY(!r.showGroupTree);
    QCOMPARE(r.document->headerLines, headerLines);
    QStringList groups;
    for (const report::Block& b : r.document->blocks)
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::GroupHeader)
                groups << l.text;
    QCOMPARE(groups, users);
}

// A code of no user keeps the focus in the box, and the click on OK that left it is not taken.
void tst_yeardialogs::okWithAUserCodeOfNoUserIsNotTaken()
{
    auto w = shownDialog<frmReportRange>({{"ReportType", 1}});
    clickOption(w->optButton.at(1));
    w->txtUserID.at(0)->setFocus();
    QTest::keyClicks(w->txtUserID.at(0), QStringLiteral("9999"));
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Invalid Code!")});
    QVERIFY(w->isVisible());
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(QApplication::focusWidget(), w->txtUserID.at(0));
    // Corrected, OK runs.
    boxes().shown.clear();
    w->txtUserID.at(0)->setText(QStringLiteral("1002"));
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).document->headerLines.value(1), QStringLiteral("User: 1002 - REYES, JOSE"));
}

// ---------------------------------------------------------------- the religion dialog

void tst_yeardialogs::religionDialogAsDesigned()
{
    auto w = shownReligionDialog();
    QCOMPARE(w->windowTitle(), QStringLiteral("Report by Range"));
    QVERIFY(!w->isModal());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(w->width() >= 4605 / 15 && w->height() >= 1605 / 15);
    QCOMPARE(w->cmdSearchReligion->text(), QStringLiteral("..."));
    QVERIFY(!w->txtReligion->isEnabled());
    QVERIFY(w->txtReligion->isReadOnly());
    QCOMPARE(child<QLabel>(w.get(), "lblPeriod")->text(), QStringLiteral("Report Period: "));
    QCOMPARE(child<QLabel>(w.get(), "lblTo")->text(), QStringLiteral("to"));
    QCOMPARE(w->dtpPeriod.size(), 2);
    for (QDateEdit* picker : w->dtpPeriod) {
        QCOMPARE(picker->displayFormat(), QStringLiteral("MM/dd/yyyy"));
        QCOMPARE(picker->date(), kWorkstation);
    }
    QCOMPARE(w->Command2->text(), QStringLiteral("OK"));
    QCOMPARE(w->Command1->text(), QStringLiteral("Cancel"));
    QVERIFY(!w->Command2->isDefault() && !w->Command2->autoDefault());
    QVERIFY(!w->Command1->isDefault() && !w->Command1->autoDefault());
}

void tst_yeardialogs::religionLookUpRunsOnLeavingOrEnterNotWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then"); // "", "tab", "enter"
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("picks");
    QTest::addColumn<QString>("focus"); // "code", "first date", "search"
    QTest::newRow("typing a code looks nothing up") << "rc"
                                                    << ""
                                                    << ""
                                                    << "" << 0 << "code";
    QTest::newRow("typing a code of no religion tells nothing") << "XX"
                                                                << ""
                                                                << ""
                                                                << "" << 0 << "code";
    QTest::newRow("Enter looks it up and moves to the first date") << "RC"
                                                                   << "enter"
                                                                   << "ROMAN CATHOLIC"
                                                                   << "" << 0 << "first date";
    QTest::newRow("leaving looks it up") << "INC"
                                         << "tab"
                                         << "IGLESIA NI CRISTO"
                                         << "" << 0 << "search";
    QTest::newRow("Enter on a code of no religion: told once, the focus stays") << "XX"
                                                                                << "enter"
                                                                                << ""
                                                                                << "Invalid Code!" << 0 << "code";
    QTest::newRow("leaving with a code of no religion: told once, the focus comes back")
        << "XX"
        << "tab"
        << ""
        << "Invalid Code!" << 0 << "code";
    QTest::newRow("several religions: the pick list") << "R"
                                                      << "enter"
                                                      << "IGLESIA NI CRISTO"
                                                      << "" << 1 << "first date";
}

void tst_yeardialogs::religionLookUpRunsOnLeavingOrEnterNotWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QString, description);
    QFETCH(QString, box);
    QFETCH(int, picks);
    QFETCH(QString, focus);
    auto w = shownReligionDialog();
    QTest::keyClicks(w->txtReligionID, typed);
    if (then == u"tab")
        QTest::keyClick(w->txtReligionID, Qt::Key_Tab);
    else if (then == u"enter")
        QTest::keyClick(w->txtReligionID, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w->txtReligion->text(), description);
    QCOMPARE(boxTexts().join(u'|'), box);
    QCOMPARE(m_religionPicks.size(), picks);
    QWidget* expected = focus == u"code"     ? static_cast<QWidget*>(w->txtReligionID)
                        : focus == u"search" ? static_cast<QWidget*>(w->cmdSearchReligion)
                                             : static_cast<QWidget*>(w->dtpPeriod.at(0));
    QCOMPARE(QApplication::focusWidget(), expected);
    QVERIFY(w->isVisible()); // neither Enter nor Tab presses a button
    QVERIFY(m_shown.isEmpty());
}

void tst_yeardialogs::religionSearchButtonListsThemAll()
{
    auto w = shownReligionDialog();
    QTest::keyClicks(w->txtReligionID, QStringLiteral("XX"));
    QTest::mouseClick(w->cmdSearchReligion, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n'))); // "XX" was not looked up
    QCOMPARE(m_religionPicks.size(), 1);
    QCOMPARE(m_religionPicks.at(0).criteria, QString());
    QCOMPARE(w->txtReligionID->text(), QStringLiteral("INC"));
    QCOMPARE(w->txtReligion->text(), QStringLiteral("IGLESIA NI CRISTO"));
    QVERIFY(!SearchButtonPressed);
    // Emptied, and left: no look-up, the description emptied.
    w->txtReligionID->setFocus();
    w->txtReligionID->clear();
    QTest::keyClick(w->txtReligionID, Qt::Key_Tab);
    QCOMPARE(w->txtReligion->text(), QString());
    QCOMPARE(m_religionPicks.size(), 1);
}

void tst_yeardialogs::religionOkWithoutAReligion()
{
    auto w = shownReligionDialog();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).text, QStringLiteral("Please fill up religion ID box"));
    // The program's title, no icon, OK only.
    QVERIFY(boxes().shown.at(0).title.isEmpty() || boxes().shown.at(0).title == u"Quorvande");
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::None);
    QCOMPARE(boxes().shown.at(0).buttons, ui::Buttons::OK);
    QVERIFY(w->isVisible());
    QVERIFY(m_shown.isEmpty());
}

void tst_yeardialogs::religionOkRightAfterTypingACode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("runs");
    QTest::newRow("a religion: looked up as OK takes the focus, then the report") << "RC"
                                                                                  << "" << true;
    QTest::newRow("no such religion: told, the focus stays, no report") << "XX"
                                                                        << "Invalid Code!" << false;
}

void tst_yeardialogs::religionOkRightAfterTypingACode()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(bool, runs);
    auto w = shownReligionDialog();
    w->dtpPeriod.at(0)->setDate(QDate(2025, 3, 1));
    w->dtpPeriod.at(1)->setDate(QDate(2025, 3, 31));
    QTest::keyClicks(w->txtReligionID, typed);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(boxTexts().join(u'|'), box);
    QCOMPARE(w->isVisible(), !runs);
    QCOMPARE(m_shown.size(), runs ? 1 : 0);
    if (!runs) {
        QCOMPARE(QApplication::focusWidget(), w->txtReligionID);
        return;
    }
    QVERIFY(!m_dialogVisibleAtTheViewer);
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.caption, QStringLiteral("Patient By Religion"));
    QVERIFY(!r.showGroupTree);
    QCOMPARE(r.document->headerLines,
             (QStringList{"Religion: RC - ROMAN CATHOLIC", "Period: 03/01/2025 to 03/31/2025"}));
    // The hospital's texts and the clerk's name came as its parameters.
    QCOMPARE(r.document->hospitalName, QStringLiteral("GENERAL HOSPITAL, INC."));
    QCOMPARE(r.document->printedBy, ActiveUser->employeename());
    int listed = 0;
    for (const report::Block& b : r.document->blocks)
        for (const report::TableLine& l : b.lines)
            listed += l.kind == report::TableLine::Detail ? 1 : 0;
    QCOMPARE(listed, 1);
}

void tst_yeardialogs::religionDialogIsOneWindowThatDoesNotBlock()
{
    frmSelectReligion::registerAsOpener();
    QWidget* first = ui::openWindow(QStringLiteral("frmSelectReligion"));
    QVERIFY(first && first->isVisible());
    QVERIFY(!QApplication::activeModalWidget()); // the main window stays usable
    QCOMPARE(ui::openWindow(QStringLiteral("frmSelectReligion")), first);
    // Closed, the next opening is a new window.
    QPointer<QWidget> closed(first);
    QTest::mouseClick(static_cast<frmSelectReligion*>(first)->Command1, Qt::LeftButton);
    QVERIFY(!first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    QWidget* second = ui::openWindow(QStringLiteral("frmSelectReligion"));
    QVERIFY(second && second->isVisible());
}

// ---------------------------------------------------------------- all three

void tst_yeardialogs::cancelAndEscape_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("escape"); // else the Cancel button
    QTest::addColumn<bool>("closes");
    QTest::newRow("year, Cancel") << "year" << false << true;
    QTest::newRow("year, Esc") << "year" << true << true;
    QTest::newRow("user statistics, Cancel") << "range" << false << true;
    QTest::newRow("user statistics, Esc") << "range" << true << true;
    QTest::newRow("religion, Cancel") << "religion" << false << true;
    QTest::newRow("religion, Esc is not Cancel") << "religion" << true << false;
}

void tst_yeardialogs::cancelAndEscape()
{
    QFETCH(QString, dialog);
    QFETCH(bool, escape);
    QFETCH(bool, closes);
    std::unique_ptr<QDialog> w;
    QPushButton* cancel = nullptr;
    if (dialog == u"year") {
        auto y = shownDialog<frmReportYear>({{"ReportType", QStringLiteral("A")}});
        cancel = y->cmdOptions.at(1);
        w = std::move(y);
    } else if (dialog == u"range") {
        auto r = shownDialog<frmReportRange>({{"ReportType", 1}});
        // A code of no user in the box: Cancel still closes without looking it up.
        clickOption(r->optButton.at(1));
        r->txtUserID.at(0)->setFocus();
        QTest::keyClicks(r->txtUserID.at(0), QStringLiteral("9999"));
        cancel = r->cmdOptions.at(1);
        w = std::move(r);
    } else {
        auto g = shownReligionDialog();
        QTest::keyClicks(g->txtReligionID, QStringLiteral("XX"));
        cancel = g->Command1;
        w = std::move(g);
    }
    if (escape)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(w->isVisible(), !closes);
    if (closes)
        QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);
}

void tst_yeardialogs::okAsksTheReportsRightOfTheClerkNow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("year, before its procedure") << "year";
    QTest::newRow("user statistics") << "range";
}

// The dialog is open when the clerk's Reports right is taken at another workstation: OK is refused,
// naming the right, and runs nothing (the year dialog's procedure neither); the dialog stays open.
// Given back, the same OK runs the report.
void tst_yeardialogs::okAsksTheReportsRightOfTheClerkNow()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> w;
    QPushButton* ok = nullptr;
    if (dialog == u"year") {
        auto y = shownDialog<frmReportYear>({{"ReportType", QStringLiteral("A")}});
        ok = y->cmdOptions.at(0);
        w = std::move(y);
    } else {
        auto r = shownDialog<frmReportRange>({{"ReportType", 1}});
        ok = r->cmdOptions.at(0);
        w = std::move(r);
    }
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|18"), kClerk);
    QStringList statements;
    db::setStatementObserver(
        [&statements](const QSqlDatabase&, const QString& sql, const QVariantList&) { statements << sql; });
    QTest::mouseClick(ok, Qt::LeftButton);
    db::setStatementObserver({});
    QCOMPARE(boxTexts(), QStringList{workrights::RefusalText(workrights::Work::Reports)});
    QVERIFY(w->isVisible());
    // Only the rights were read.
    for (const QString& sql : std::as_const(statements))
        QVERIFY2(sql.contains(QStringLiteral("Rights"), Qt::CaseInsensitive), qPrintable(sql));
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);

    boxes().shown.clear();
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|16|18"), kClerk);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
}

void tst_yeardialogs::failureIsToldAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("dialog"); // "year <code>", "range", "religion"
    QTest::addColumn<QString>("brokenTable");
    QTest::addColumn<bool>("sourceFails");
    QTest::addColumn<bool>("viewerFails");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");   // the box's text begins so
    QTest::addColumn<QString>("end");     // and ends so
    QTest::addColumn<bool>("stays");      // the dialog stays open
    QTest::addColumn<QString>("caption"); // of the viewer, once all is well again
    QTest::newRow("year A: its procedure fails before anything opens")
        << "year A"
        << "Build_File.tbCoAddress" << false << false << "Application Error"
        << ""
        << "\nin Quorvande.frmReportYear.cmdOptions_Click at line 1" << true << "Yearly Patient By Area";
    QTest::newRow("year: the report's source fails")
        << "year NewAndReturning"
        << "" << true << false << "Quorvande"
        << "OpenMainReport The report's source \"test_year_dialogs\" failed: The census table cannot be read."
        << "/reports/NewAndReturningPatient.json" << false << "New and returning patients";
    QTest::newRow("year: the viewer fails")
        << "year OccupancyRate"
        << "" << false << true << "Application Error"
        << "The viewer cannot be shown."
        << "in Quorvande.frmReportYear.cmdOptions_Click at line 4" << false << "Occupancy Rate Report";
    QTest::newRow("user statistics: the report's source fails")
        << "range"
        << "Patient_Data.tbAdmRoomTransfer" << false << false << "Quorvande"
        << "OpenMainReport "
        << "/reports/StatisticByShifting.json" << false << "Admission Statistics by User";
    QTest::newRow("user statistics: the viewer fails")
        << "range"
        << "" << false << true << "Application Error"
        << "The viewer cannot be shown."
        << "in Quorvande.frmReportRange.cmdOptions_Click at line 3" << false << "Admission Statistics by User";
    QTest::newRow("religion: the report's source fails")
        << "religion"
        << "Build_File.tbCoReligion" << false << false << "Quorvande"
        << "OpenMainReport "
        << "/reports/Patient_By_Religion.json" << false << "Patient By Religion";
    QTest::newRow("religion: the viewer fails")
        << "religion"
        << "" << false << true << "Application Error"
        << "The viewer cannot be shown."
        << "in Quorvande.frmSelectReligion.Command2_Click at line 3" << false << "Patient By Religion";
}

void tst_yeardialogs::failureIsToldAndTheProgramGoesOn()
{
    QFETCH(QString, dialog);
    QFETCH(QString, brokenTable);
    QFETCH(bool, sourceFails);
    QFETCH(bool, viewerFails);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, stays);
    QFETCH(QString, caption);
    // Each dialog made ready and OK pressed.
    const auto runDialog = [&]() -> std::unique_ptr<QDialog> {
        if (dialog.startsWith(u"year")) {
            auto w = shownDialog<frmReportYear>({{"ReportType", dialog.section(u' ', 1)}});
            QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
            return w;
        }
        if (dialog == u"range") {
            auto w = shownDialog<frmReportRange>({{"ReportType", 1}});
            QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
            return w;
        }
        auto w = shownReligionDialog();
        QTest::keyClicks(w->txtReligionID, QStringLiteral("RC"));
        QTest::keyClick(w->txtReligionID, Qt::Key_Return);
        if (!brokenTable.isEmpty())
            renameTable(db(), brokenTable, QStringLiteral("tbGoneForATest"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        return w;
    };
    const QString gone = brokenTable.section(u'.', 0, 0) + QStringLiteral(".tbGoneForATest");
    if (!brokenTable.isEmpty() && dialog != u"religion")
        renameTable(db(), brokenTable, QStringLiteral("tbGoneForATest"));
    g_sourceFails = sourceFails;
    m_viewerFails = viewerFails;

    std::unique_ptr<QDialog> w = runDialog();
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, title);
    QVERIFY2(boxes().shown.at(0).text.startsWith(start), qPrintable(boxes().shown.at(0).text));
    QVERIFY2(boxes().shown.at(0).text.endsWith(end), qPrintable(boxes().shown.at(0).text));
    QCOMPARE(w->isVisible(), stays);
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);
    QVERIFY(!ShowViewerLater);
    QVERIFY(!QApplication::overrideCursor());

    // The next report runs as usual.
    if (!brokenTable.isEmpty())
        renameTable(db(), gone, brokenTable.section(u'.', 1));
    g_sourceFails = false;
    m_viewerFails = false;
    boxes().shown.clear();
    if (stays) {
        QTest::mouseClick(static_cast<frmReportYear*>(w.get())->cmdOptions.at(0), Qt::LeftButton);
    } else {
        brokenTable.clear();
        w = runDialog();
    }
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, caption);
}

// ---------------------------------------------------------------- the Report menu

void tst_yeardialogs::menuItemsOpenTheirDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemCaption");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("properties"); // "Name=value:type"
    QTest::newRow("Yearly Patient by Area") << "mnuYearlyPxByArea"
                                            << "Yearly Patient by Area"
                                            << "frmReportYear" << QStringList{"ReportType=A:QString"};
    QTest::newRow("New and Returning Patient") << "mnuNewAndReturtingPx"
                                               << "New and Returning Patient"
                                               << "frmReportYear" << QStringList{"ReportType=NewAndReturning:QString"};
    QTest::newRow("Occupancy Rate Report") << "mnuOccupancyRateReport"
                                           << "Occupancy Rate Report"
                                           << "frmReportYear" << QStringList{"ReportType=OccupancyRate:QString"};
    QTest::newRow("Statistics By User: the integer 1") << "mnuStatisticByShifting"
                                                       << "Statistics By User"
                                                       << "frmReportRange" << QStringList{"ReportType=1:int"};
    QTest::newRow("Patient By Religion: nothing written") << "mnuPatientByReligion"
                                                          << "Patient By Religion"
                                                          << "frmSelectReligion" << QStringList{};
}

void tst_yeardialogs::menuItemsOpenTheirDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, itemCaption);
    QFETCH(QString, window);
    QFETCH(QStringList, properties);
    for (const QString& name :
         {QStringLiteral("frmReportYear"), QStringLiteral("frmReportRange"), QStringLiteral("frmSelectReligion")})
        ui::registerPropertyOpener(name, [this, name](const ui::WindowProperties& p) -> QWidget* {
            m_openings.append(std::make_pair(name, typedPropertyTexts(p)));
            return nullptr;
        });
    QVERIFY(openMainWindow());
    auto* a = m_window->findChild<QAction*>(item);
    QVERIFY(a);
    QCOMPARE(shownCaption(a->text()), itemCaption);
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(m_openings.size(), 1);
    QCOMPARE(m_openings.at(0).first, window);
    QCOMPARE(m_openings.at(0).second, properties);
    QVERIFY(boxes().shown.empty());
}

// An item stays off until its dialog can be opened.
void tst_yeardialogs::menuItemsWaitForTheirDialog()
{
    const char* items[] = {"mnuYearlyPxByArea", "mnuNewAndReturtingPx", "mnuOccupancyRateReport",
                           "mnuStatisticByShifting", "mnuPatientByReligion"};
    QVERIFY(openMainWindow());
    for (const char* item : items)
        QVERIFY2(!m_window->findChild<QAction*>(QString::fromLatin1(item))->isEnabled(), item);
    delete m_window.data();

    frmReportYear::registerAsOpener();
    QVERIFY(openMainWindow());
    for (const char* item : items)
        QCOMPARE(m_window->findChild<QAction*>(QString::fromLatin1(item))->isEnabled(),
                 QByteArray(item) != "mnuStatisticByShifting" && QByteArray(item) != "mnuPatientByReligion");
    delete m_window.data();

    frmReportRange::registerAsOpener();
    frmSelectReligion::registerAsOpener();
    QVERIFY(openMainWindow());
    for (const char* item : items)
        QVERIFY2(m_window->findChild<QAction*>(QString::fromLatin1(item))->isEnabled(), item);
}

// The whole way: the menu item, the dialog with its caption and the server's year, OK, the viewer.
void tst_yeardialogs::yearlyPatientsByAreaFromTheMenu()
{
    frmReportYear::registerAsOpener();
    QVERIFY(openMainWindow());
    QString caption;
    QDate shown;
    QTimer::singleShot(0, this, [&] {
        auto* d = qobject_cast<frmReportYear*>(QApplication::activeModalWidget());
        if (!d) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        caption = d->windowTitle();
        shown = d->pickedDate();
        d->setPickedDate(QDate(2025, 1, 1));
        QTest::mouseClick(d->cmdOptions.at(0), Qt::LeftButton);
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuYearlyPxByArea"))->trigger();
    QCOMPARE(caption, QStringLiteral("Total Outcome of Treatment"));
    QCOMPARE(shown, kToday);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxTexts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Yearly Patient By Area"));
    QVERIFY(m_shown.at(0).showGroupTree);
    QCOMPARE(m_shown.at(0).document->title, QStringLiteral("YEARLY PATIENTS BY AREA"));
    QCOMPARE(m_shown.at(0).document->hospitalName, QStringLiteral("GENERAL HOSPITAL, INC."));
    QStringList towns;
    for (const report::Block& b : m_shown.at(0).document->blocks)
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::Detail)
                towns << l.cells.value(0) + u'=' + l.cells.value(13);
    QCOMPARE(towns, QStringList{QStringLiteral("STA. CRUZ=1")});
    QVERIFY(!visibleDialog());
}

QTEST_MAIN(tst_yeardialogs)
#include "tst_yeardialogs.moc"
