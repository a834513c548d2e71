// The month report dialog as the clerk gets it: its look, the caption as the menu wrote the name,
// the server's today, Cancel and Esc, a name outside the catalogue, OK handing the month's report and
// its sub-report with their lists to the engine and the viewer, every failure told in a box while the
// program goes on, and the one dialog taking a second opening while it is up (shown without
// blocking); and the Report menu's items that open it with their names and case letters. The viewer
// is a recorder (the engine's viewer hook); the definitions are the repository's statistics and
// small ones written here, whose source records the lists it is given.
#include "MainWindowFixture.h"
#include "ReadAsideWatch.h"
#include "ReportDialogFixture.h"
#include "ReportDialogSupport.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/frmMainNew.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/ReportSources.h"
#include "reports/windows/frmReportMonth.h"
#include "services/modAdmitPatient.h"
#include "platform/db/Transaction.h"
#include "services/AsideReads.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// A definition on this test's source.
QByteArray definition(const QStringList& params, const QList<std::pair<QString, QStringList>>& subreports = {})
{
    // The source's name must match the one registered in initTestCase; it is what leads a report
    // opened from such a definition to monthSource.
    return testDefinition(QStringLiteral("test_month"), params, subreports);
}

// The clerk's login, used to start the fixture for each test and again to open the main window.
const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
// The server's date as the fixture sets it. A test that leaves the picker alone therefore runs
// March 2024, while those that check figures or lists pick another month, so today's date cannot
// pass for the clerk's.
const QDate kToday(2024, 3, 14);

// What the test source was given, call by call: the first parameter's name and the list.
QStringList g_sourceCalls;
// The source fails for the report or sub-report whose first parameter has this name.
QString g_failFor;

// Records each call before it may fail, so a report that throws still leaves its entry in
// g_sourceCalls. Integers get the "#" mark, which keeps N apart from a text with the same digits.
report::SourceResult monthSource(const report::SourceContext& ctx)
{
    QStringList params;
    for (const QVariant& v : ctx.params)
        params << (v.typeId() == QMetaType::Int ? u'#' + QString::number(v.toInt()) : v.toString());
    // The first parameter's name labels the entry, for example "pFrom: 01/01/2024|01/31/2024|W".
    // value(0) gives an empty name when there are no parameters, where at(0) would go out of
    // range.
    g_sourceCalls << ctx.paramNames.value(0) + QStringLiteral(": ") + params.join(u'|');
    // Matching on the first parameter's name lets a test fail the sub-report alone: with "pFirst"
    // the main report, whose list starts with "pHeader", still succeeds. An empty g_failFor
    // switches failing off.
    if (!g_failFor.isEmpty() && ctx.paramNames.value(0) == g_failFor)
        throw std::runtime_error("The census table cannot be read.");
    // One set named "rows" with a single row, enough for a report to have a result. The tests look
    // at the lists the source was given, not at this row.
    report::SourceResult r;
    report::RowSet rows;
    rows.columns = {QStringLiteral("Name")};
    rows.rows = {{QStringLiteral("CRUZ, ANA")}};
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// The month dialogs up now.
QList<frmReportMonth*> visibleMonthDialogs()
{
    // Walks all top-level widgets of the application, since a dialog opened through the opener has
    // no parent to search from. A dialog that has closed but still waits for its deletion is
    // hidden, and so is left out.
    QList<frmReportMonth*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmReportMonth*>(w); d && d->isVisible())
            out << d;
    return out;
}

} // namespace

// Each row starts from the state init builds and ends in cleanup: a started fixture, fresh
// definitions, a recording viewer and no openers. Tests that go through ui::openWindow or the
// menus register their opener themselves.
class tst_monthdialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dialogAsDesigned();
    void captionIsTheNameAsWritten_data();
    void captionIsTheNameAsWritten();
    void cancelAndEscapeRunNothing_data();
    void cancelAndEscapeRunNothing();
    void nameOutsideTheCatalogueKeepsTheDialogOpen_data();
    void nameOutsideTheCatalogueKeepsTheDialogOpen();
    void reportsAndSubreportsGetTheirLists_data();
    void reportsAndSubreportsGetTheirLists();
    void monthlyStatisticsReachTheViewer();
    void monthlyStatisticsAreReadBesideTheWindow_data();
    void monthlyStatisticsAreReadBesideTheWindow();
    void aPreparationReadsWhereItsRowsAre_data();
    void aPreparationReadsWhereItsRowsAre();
    void failureIsToldAndTheProgramGoesOn_data();
    void failureIsToldAndTheProgramGoesOn();
    void openerShowsItModallyOrWithoutBlocking();
    void openingAgainWhileOpenTakesTheNewReport_data();
    void openingAgainWhileOpenTakesTheNewReport();
    void closedDialogIsOpenedAnew();

    void menuItemsOpenTheMonthDialog_data();
    void menuItemsOpenTheMonthDialog();
    void menuItemsWaitForTheDialog();
    void secondMenuItemWhileTheFirstIsUp();

private:
    QSqlDatabase db() const { return m_fixture.db(); }
    ui::ScriptedBoxes& boxes() { return m_fixture.boxes(); }
    void writeDefinition(const QString& name, const QByteArray& json);
    frmMainNew* openMainWindow();
    // A new dialog with its properties written, loaded and shown (without waiting for it).
    std::unique_ptr<frmReportMonth> shownDialog(const ui::WindowProperties& properties);

    testsupport::ReportDialogFixture m_fixture;
    // A guarded pointer, because a test may delete the window itself, as menuItemsWaitForTheDialog
    // does; it then reads as null and cleanup does not delete it twice.
    QPointer<frmMainNew> m_window;
    // The requests the recording viewer accepted, in order. It stays empty when no viewer was
    // asked for or when the viewer was told to fail.
    QList<ReportViewerRequest> m_shown;
    // Taken at the moment the viewer is called; asking after the click would miss a dialog that
    // closed too late.
    bool m_dialogVisibleAtTheViewer = false;
    bool m_viewerFails = false;
    QList<QStringList> m_openings; // the recording opener's property lists
};

void tst_monthdialog::initTestCase()
{
    initTestEnvironment();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Clears first, then registers the program's sources and the test's own. Both are needed: the
    // repository's statistics read through the program's sources, the small definitions through
    // monthSource.
    report::clearSources();
    reports::registerSources();
    report::registerSource(QStringLiteral("test_month"), monthSource);
}

void tst_monthdialog::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_fixture.start(kToday, kClerk, kPassword);
    // The repository's statistics, and small definitions of the other files the tests open.
    m_fixture.copyRepositoryDefinition(QStringLiteral("Statistics"));
    // The name is the catalogue's report file without its ".rpt". The parameter names are this
    // test's own; what has to agree with the catalogue is their number and order, here heading,
    // title and N.
    writeDefinition(QStringLiteral("Membership"),
                    definition({QStringLiteral("pHeading"), QStringLiteral("pTitle"), QStringLiteral("pDays")}));
    writeDefinition(QStringLiteral("OccupanyReport"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pAddress"),
                                QStringLiteral("pDays")}));
    writeDefinition(QStringLiteral("HMOAdmission"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pAddress"),
                                QStringLiteral("pCompany"), QStringLiteral("pMonth"), QStringLiteral("pYear")}));
    // ADMISSION BY COMPANY deliberately gets no definition among these:
    // failureIsToldAndTheProgramGoesOn needs a report whose file is absent.
    writeDefinition(QStringLiteral("MonthlyAdmissionLogbook"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pAddress")}));
    writeDefinition(QStringLiteral("MonthlyPatientCaseReport"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pCaseType")}));
    writeDefinition(QStringLiteral("DailyCensus_by_Service"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pTo")}));

    // These two are globals that outlive a row, so the last row's calls or its failure would
    // otherwise carry over into the next one.
    g_sourceCalls.clear();
    g_failFor.clear();
    m_shown.clear();
    m_dialogVisibleAtTheViewer = false;
    m_viewerFails = false;
    m_openings.clear();
    // Replaces the viewer window for the test. The function captures this object, and cleanup
    // takes it out again.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        // Noted before the possible throw, so the value is known for a failing viewer too.
        m_dialogVisibleAtTheViewer = !visibleMonthDialogs().isEmpty();
        if (m_viewerFails)
            throw std::runtime_error("The viewer cannot be shown.");
        // Comes after the throw: a viewer that fails records nothing, which is how the failure
        // test tells that none was shown.
        m_shown << r;
        // No window stays open to hold the report, so its release is signalled at once. The tests
        // then expect CurrentReport to be empty as soon as the click returns.
        if (r.released)
            r.released();
    });
}

void tst_monthdialog::cleanup()
{
    // A check that fails returns from its test at once and may leave a dialog up. Rejecting it
    // here keeps it from being counted by visibleMonthDialogs in the next row.
    for (frmReportMonth* d : visibleMonthDialogs())
        d->reject();
    // A dialog shown without blocking is removed by a deferred delete, which needs an event loop
    // to run. None runs between tests, so it is delivered by hand before the window and the
    // fixture go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_window)
        delete m_window.data();
    m_shown.clear();
    // The recorder captured this object; an empty function takes it out of the shared hook.
    SetReportViewerWindow({});
    // Leaves no opener for the month dialog. menuItemsWaitForTheDialog counts on that when it
    // expects the items to be off.
    ui::clearOpeners();
    ResetSharedState();
    // Last, because the dialogs and the main window must be gone before the database they work on.
    m_fixture.stop();
}

void tst_monthdialog::writeDefinition(const QString& name, const QByteArray& json)
{
    m_fixture.writeDefinition(name, json);
}

frmMainNew* tst_monthdialog::openMainWindow()
{
    // The report setup (every report item on), as start-up reads it: a hidden item is a disabled one.
    AdmittingReportSetup();
    m_window = testsupport::openMainWindow(m_fixture.testDb(), kClerk, kPassword);
    // Boxes shown while the window opened are dropped, so an empty list later on speaks for the
    // menu item or dialog under test.
    boxes().shown.clear();
    return m_window;
}

std::unique_ptr<frmReportMonth> tst_monthdialog::shownDialog(const ui::WindowProperties& properties)
{
    // Keeps the opener's order: properties first, then Form_Load, which needs them for the caption
    // and sets the picker to today. A month chosen by a test has to be set after this function, or
    // loading would replace it.
    auto w = std::make_unique<frmReportMonth>();
    ui::applyProperties(w.get(), properties);
    w->Form_Load();
    // show() returns at once where exec() would wait, so the caller can click and type. The caller
    // owns the dialog, which goes with the returned pointer.
    w->show();
    return w;
}

// ---------------------------------------------------------------- the window

void tst_monthdialog::dialogAsDesigned()
{
    auto w = shownDialog({{"ReportType", QStringLiteral("MONTHLY STATISTICAL REPORT")}});
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblReportMonth"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Report Month"));
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSize(), 12);
    QVERIFY(label->font().bold());
    auto* picker = w->findChild<QDateEdit*>(QStringLiteral("dtpReportDate"));
    QVERIFY(picker);
    QCOMPARE(picker->displayFormat(), QStringLiteral("MM/yyyy"));
    QCOMPARE(picker->date(), kToday); // the server's today, its day kept
    QCOMPARE(w->cmdOptions.size(), 2);
    QCOMPARE(w->cmdOptions.at(0)->text(), QStringLiteral("&OK"));
    // The default button is what the Return key presses from the date field; several tests run a
    // report that way instead of clicking.
    QVERIFY(w->cmdOptions.at(0)->isDefault());
    QCOMPARE(w->cmdOptions.at(1)->text(), QStringLiteral("&Cancel"));
    QVERIFY(!w->cmdOptions.at(1)->isDefault());
    // Modal by its own setting, even though shownDialog used show(). The opener has to lift this
    // when asked to show the dialog without blocking.
    QVERIFY(w->isModal());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal limits mean the dialog cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // Integer division gives a smallest size of 225 by 78 pixels; a larger dialog passes, a
    // smaller one does not.
    QVERIFY(w->width() >= 3375 / 15 && w->height() >= 1170 / 15);
    // Before it loads, the caption of its design.
    QCOMPARE(frmReportMonth().windowTitle(), QStringLiteral("Monthly Report"));
}

void tst_monthdialog::captionIsTheNameAsWritten_data()
{
    // The caption does not depend on the catalogue: a name that opens no report is shown as well,
    // and the letter case stays as written.
    QTest::addColumn<QString>("name");
    QTest::newRow("mixed case") << "DirectToRoomAdm";
    QTest::newRow("capitals") << "MONTHLY STATISTICAL REPORT";
    QTest::newRow("small letters") << "membership";
    QTest::newRow("outside the catalogue") << "Monthly Census";
    QTest::newRow("no name") << "";
}

void tst_monthdialog::captionIsTheNameAsWritten()
{
    QFETCH(QString, name);
    // With no name the caption becomes empty and does not fall back to the design's "Monthly
    // Report".
    QCOMPARE(shownDialog({{"ReportType", name}})->windowTitle(), name);
}

void tst_monthdialog::cancelAndEscapeRunNothing_data()
{
    QTest::addColumn<bool>("escape"); // else the Cancel button
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void tst_monthdialog::cancelAndEscapeRunNothing()
{
    QFETCH(bool, escape);
    auto w = shownDialog({{"ReportType", QStringLiteral("Membership")}});
    // Both ways have to end in the same state. Esc goes to the dialog itself, Cancel is the second
    // of the two buttons.
    if (escape)
        QTest::keyClick(w.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(w->cmdOptions.at(1), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(boxes().shown.empty());
    // CurrentReport is the program's shared report; still empty here means that OK's path was not
    // entered at all, beyond no viewer having opened.
    QVERIFY(!CurrentReport);
}

void tst_monthdialog::nameOutsideTheCatalogueKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no name") << "";
    QTest::newRow("CENSUS spelt right") << "DAILY CENSUS BY SERVICE";
    QTest::newRow("a code of the date dialog") << "A";
}

// The refusal is silent: no box, no source call, and the dialog stays up for the clerk. That
// differs from a failing report, which tells its error and closes the dialog.
void tst_monthdialog::nameOutsideTheCatalogueKeepsTheDialogOpen()
{
    QFETCH(QString, name);
    auto w = shownDialog({{"ReportType", name}});
    // Return in the date field presses OK, the default button, so the name is tried as on a click.
    QTest::keyClick(w->findChild<QDateEdit*>(QStringLiteral("dtpReportDate")), Qt::Key_Return);
    QVERIFY(w->isVisible());
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(boxes().shown.empty());
    QVERIFY(!CurrentReport);
}

void tst_monthdialog::reportsAndSubreportsGetTheirLists_data()
{
    // The entry in "calls" is written as monthSource records it. Each of these reports has no
    // sub-report, so exactly one call is expected; a second run or a stray sub-report would
    // lengthen the list.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QStringList>("calls"); // "first parameter: values", main report first
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("groupTree");
    QTest::newRow("membership in small letters: the heading, the title as it is spelt, N")
        << "membership" << "" << QDate(2024, 2, 29)
        << QStringList{"pHeading: Report Month: February, 2024|Mothly Statistical Report|#29"} << "Membership" << false;
    // February 2023, so N is 28 where the membership row above, in a leap year, has 29.
    QTest::newRow("occupancy: N an integer after the address")
        << "MONTHLY OCCUPANCY REPORT" << "" << QDate(2023, 2, 10)
        << QStringList{"pFrom: 02/01/2023|02/28/2023|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|#28"}
        << "Monthly Occupancy Report" << false;
    // The last day of the year: the month stays 12 and the year 2024, although the day after it
    // belongs to 2025.
    QTest::newRow("HMO admissions: December, the month as two digits")
        << "HMOAdm" << "" << QDate(2024, 12, 31)
        << QStringList{"pFrom: 12/01/2024|12/31/2024|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|GENERAL HOSPITAL, INC.|12|2024"}
        << "List of HMO Admission" << false;
    QTest::newRow("admission logbook: the first day and the address")
        << "Monthly Admission Logbook" << "" << QDate(2024, 4, 30)
        << QStringList{"pFrom: 04/01/2024|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ"} << "Monthly Admission Logbook" << false;
    QTest::newRow("patient type: the case letter last") << "Monthly Report of Patient Type" << "W" << QDate(2024, 1, 1)
                                                        << QStringList{"pFrom: 01/01/2024|01/31/2024|W"}
                                                        << "Monthly Report of Patient Type" << false;
    QTest::newRow("daily census by service: with its group tree")
        << "DAILY CENCUS BY SERVICE" << "" << QDate(2024, 2, 14) << QStringList{"pFrom: 02/01/2024|02/29/2024"}
        << "Daily Census By Service" << true;
}

void tst_monthdialog::reportsAndSubreportsGetTheirLists()
{
    QFETCH(QString, name);
    QFETCH(QString, caseType);
    QFETCH(QDate, picked);
    QFETCH(QStringList, calls);
    QFETCH(QString, caption);
    QFETCH(bool, groupTree);
    auto w = shownDialog({{"ReportType", name}, {"CaseType", caseType}});
    // After loading, because Form_Load puts the server's today into the picker.
    w->setReportDate(picked);
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    // On failure the texts of the boxes are printed, since they say why the report did not run.
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(g_sourceCalls, calls);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(m_shown.size(), 1);
    // The dialog has to be hidden before the viewer is called, not merely by the time the click
    // returns.
    QVERIFY(!m_dialogVisibleAtTheViewer);
    QCOMPARE(m_shown.at(0).caption, caption);
    QCOMPARE(m_shown.at(0).showGroupTree, groupTree);
    // The request asks for an ordinary viewer window: no direct printing and no bare viewer.
    QVERIFY(!m_shown.at(0).directPrint && !m_shown.at(0).bareViewer);
    QVERIFY(!CurrentReport);
}

// The repository's statistics on a leap February: the heading, the title as the hospital's reports
// spell it, the month's figures, and the death counts after them; at QVJ the title spelled right and
// no death counts.
void tst_monthdialog::monthlyStatisticsReachTheViewer()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    // Two stays that are still open at the month's end. The first counts for the 10th to the 29th,
    // 20 days, the second for the 29th alone: 21 patient days, and 21 / 29 = 0.72 as the average
    // checked below.
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"}), QStringLiteral("101"),
                {.admDate = QDateTime(QDate(2024, 2, 10), QTime(9, 0)), .service = "MED"});
    // Admitted in the last second of the month. An upper bound at midnight of the 29th would lose
    // this patient and give "Admitted|1".
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"}), QStringLiteral("101"),
                {.admDate = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), .service = "MED"});
    // Runs the report once for a site. The list of requests is emptied first, so each run is
    // expected to leave exactly one. A QVERIFY in here returns from the lambda alone; the checks
    // after each call are what stop the test.
    const auto statisticsAt = [&](const QString& client) {
        ClientName = client;
        m_shown.clear();
        auto w = shownDialog({{"ReportType", QStringLiteral("MONTHLY STATISTICAL REPORT")}});
        w->setReportDate(QDate(2024, 2, 14));
        QTest::keyClick(w->findChild<QDateEdit*>(QStringLiteral("dtpReportDate")), Qt::Key_Return);
        QVERIFY(!w->isVisible());
    };
    statisticsAt(QStringLiteral("SIGH"));
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!m_dialogVisibleAtTheViewer);
    // Refers to an element of m_shown, so it holds only until the next statisticsAt, which clears
    // the list. The QVJ part below reads m_shown anew.
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.caption, QStringLiteral("Monthly Statistical Report"));
    QVERIFY(r.showGroupTree);
    QCOMPARE(r.document->reportName, QStringLiteral("Statistics.rpt"));
    QCOMPARE(r.document->title, QStringLiteral("Mothly Statistical Report"));
    QCOMPARE(r.document->headerLines, QStringList{QStringLiteral("Report Month: February, 2024")});
    // Flattens the document to block headings and detail rows with their cells joined by "|",
    // which gives lines such as "Admitted|2". Rows of another kind, such as totals or column
    // heads, are left out.
    QStringList lines;
    for (const report::Block& b : r.document->blocks) {
        if (!b.heading.isEmpty())
            lines << b.heading;
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::Detail)
                lines << l.cells.join(u'|');
    }
    QVERIFY2(lines.contains(QStringLiteral("Admitted|2")), qPrintable(lines.join(u'\n'))); // the last second too
    QVERIFY2(lines.contains(QStringLiteral("Average daily census|0.72")), qPrintable(lines.join(u'\n'))); // 21 / 29
    QVERIFY(lines.contains(QStringLiteral("Deaths, 02/01/2024 to 02/29/2024")));

    statisticsAt(QStringLiteral("QVJ"));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).document->title, QStringLiteral("Monthly Statistical Report"));
    // The death counts would show as a block whose heading starts with "Deaths", as in the run
    // before. No block may have one here.
    for (const report::Block& b : m_shown.at(0).document->blocks)
        QVERIFY(!b.heading.startsWith(QStringLiteral("Deaths")));
}

void tst_monthdialog::monthlyStatisticsAreReadBesideTheWindow_data()
{
    QTest::addColumn<ReadAsideWatch::Clerk>("clerk"); // what the clerk does once the progress dialog is up
    // The watch plays the clerk while the report is being read, because the key press that starts
    // the report does not return until the reading has ended.
    QTest::newRow("waits: the same figures reach the viewer") << ReadAsideWatch::Clerk::Waits;
    QTest::newRow("clicks Cancel: nothing opens") << ReadAsideWatch::Clerk::Cancels;
    QTest::newRow("closes the progress dialog: as Cancel") << ReadAsideWatch::Clerk::ClosesTheDialog;
}

// With the program's progress dialog the statistics' rows are read on a thread of their own while the
// window keeps its loop (ReadAsideWatch.h); waited for, the viewer gets the figures read on the
// window's thread; cancelled or closed, the dialog closes, no viewer opens and nothing is said.
void tst_monthdialog::monthlyStatisticsAreReadBesideTheWindow()
{
    QFETCH(ReadAsideWatch::Clerk, clerk);
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"}), QStringLiteral("101"),
                {.admDate = QDateTime(QDate(2024, 2, 10), QTime(9, 0)), .service = "MED"});
    // Returns the dialog so that the test can still ask whether it closed. Used twice, first
    // without the watch for the expected figures and then with it.
    const auto run = [this] {
        auto w = shownDialog({{"ReportType", QStringLiteral("MONTHLY STATISTICAL REPORT")}});
        w->setReportDate(QDate(2024, 2, 14));
        QTest::keyClick(w->findChild<QDateEdit*>(QStringLiteral("dtpReportDate")), Qt::Key_Return);
        return w;
    };
    run();
    QCOMPARE(m_shown.size(), 1);
    // Copied out as texts before m_shown is cleared, since the document may go with its request.
    const QStringList expected = everyLine(*m_shown.at(0).document);
    // One patient was admitted, so the figures must say 1. Without this check two empty documents
    // would also count as equal.
    QVERIFY2(expected.join(u'\n').contains(QStringLiteral("|Admitted|1")), qPrintable(expected.join(u'\n')));
    m_shown.clear();

    // Held in an optional so that reset() can end the watch before the checks on what it leaves
    // behind.
    std::optional<ReadAsideWatch> watch(std::in_place, clerk);
    const auto w = run();
    QVERIFY(watch->waitedForTheDialog);
    // No read may have run on the window's thread; one there would freeze the window for as long
    // as it took.
    QCOMPARE(watch->readsOnTheWindowsThread.load(), 0);
    watch.reset();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QVERIFY(!ReadAsideWatch::progressDialogShown());
    QVERIFY(!w->isVisible());
    QVERIFY(!CurrentReport);
    // Cancelling must not leave a transaction open on the clerk's connection, so this is checked
    // for each way the reading can end.
    QCOMPARE(db::transactionDepth(db()), 0);
    if (clerk == ReadAsideWatch::Clerk::Waits) {
        // Waiting gives one viewer with the same lines as the plain run. Both ways of cancelling
        // give none, and the empty box list above shows that this is not reported as an error.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(everyLine(*m_shown.at(0).document), expected);
    } else {
        QVERIFY(m_shown.isEmpty());
    }
}

void tst_monthdialog::aPreparationReadsWhereItsRowsAre_data()
{
    QTest::addColumn<bool>("inATransaction");
    QTest::newRow("beside the window, on the shared worker's connection") << false;
    QTest::newRow("inside the clerk's transaction, on his connection") << true;
}

// Under the program's progress dialog a report's rows are read on the connection the clerk's windows
// share (the same one, warm, from one report to the next) beside the window's thread; within a
// transaction of the clerk's, on his own connection, which sees what the transaction wrote (another
// connection would wait for its locks).
void tst_monthdialog::aPreparationReadsWhereItsRowsAre()
{
    QFETCH(bool, inATransaction);
    QObject mainWindow;
    // Sets up the shared worker with this object as its owner; the row without a transaction is
    // expected to read over the worker's connection.
    QVERIFY(shareAsideWorker(&mainWindow));
    report::setProgressFactory(report::progressDialogFactory([] { return qint64(0); }));
    const QSqlDatabase clerk = userConnection();
    std::optional<db::Transaction> tx;
    // Begun before the patient is written, so that the row exists inside the clerk's transaction
    // while it is being read.
    if (inATransaction)
        tx.emplace(clerk);
    seed::patient(clerk, {.lastName = "CRUZ", .firstName = "ANA"});
    // What each reading saw, noted inside the callback itself: which connection it was given,
    // whether it ran on the window's thread, and how many patients it found.
    struct Read {
        QString connection;
        bool onTheWindowsThread = false;
        int patients = 0;
    };
    QList<Read> reads;
    // Two readings, because one could not show that the connection is kept from one report to the
    // next.
    for (int i = 0; i < 2; ++i)
        PrepareAside(QStringLiteral("Statistics.rpt"), [&](const QSqlDatabase& d, const report::ProgressCheck&) {
            reads << Read{d.connectionName(), QThread::currentThread() == qApp->thread(),
                          db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt()};
        });
    // Taken off before the checks: a failing QCOMPARE returns at once and would leave the progress
    // dialog switched on for later tests.
    report::setProgressFactory({});
    QCOMPARE(reads.size(), 2);
    for (const Read& r : reads) {
        // One flag answers both questions. Inside the transaction the reading is on the window's
        // thread and the clerk's connection; outside it, on neither. A count of 1 in both cases
        // shows that the patient is visible from there.
        QCOMPARE(r.onTheWindowsThread, inATransaction);
        QCOMPARE(r.connection == clerk.connectionName(), inATransaction);
        QCOMPARE(r.patients, 1);
    }
    // Holds in both rows, but it tells most for the worker: a connection opened anew for each
    // report would have another name.
    QCOMPARE(reads.at(1).connection, reads.at(0).connection);
}

void tst_monthdialog::failureIsToldAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failFor"); // the source fails for this first parameter
    QTest::addColumn<bool>("viewerFails");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start"); // the box's text begins so
    QTest::addColumn<QString>("end");   // and ends so
    QTest::newRow("a report file not there") << "ADMISSION BY COMPANY"
                                             << "" << false << "Quorvande"
                                             << "OpenMainReport "
                                             << "/reports/rptAdmissionByCompany.json";
    QTest::newRow("the source procedure fails")
        << "MONTHLY OCCUPANCY REPORT"
        << "pFrom" << false << "Quorvande"
        << "OpenMainReport The report's source \"test_month\" failed: The census table cannot be read."
        << "/reports/OccupanyReport.json";
    QTest::newRow("the statistics' death counts fail")
        << "MONTHLY STATISTICAL REPORT"
        << "pFirst" << false << "Application Error"
        << "The report's source \"test_month\" failed: The census table cannot be read.\n"
        << "in Quorvande.frmReportMonth.cmdOptions_Click at line 2";
    QTest::newRow("the viewer fails") << "Membership"
                                      << "" << true << "Application Error"
                                      << "The viewer cannot be shown."
                                      << "in Quorvande.frmReportMonth.cmdOptions_Click at line 3";
}

void tst_monthdialog::failureIsToldAndTheProgramGoesOn()
{
    QFETCH(QString, name);
    QFETCH(QString, failFor);
    QFETCH(bool, viewerFails);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(QString, end);
    g_failFor = failFor;
    m_viewerFails = viewerFails;
    // The repository's statistics do not read through monthSource, so g_failFor could not reach
    // them. This smaller definition replaces the copy made by init and gives the sub-report the
    // catalogue's name, DeathCounts, with "pFirst" as the parameter to fail on.
    if (failFor == u"pFirst")
        writeDefinition(QStringLiteral("Statistics"),
                        definition({QStringLiteral("pHeader"), QStringLiteral("pTitle"), QStringLiteral("pDays")},
                                   {{QStringLiteral("DeathCounts"), {QStringLiteral("pFirst"), QStringLiteral("pLast")}}}));
    auto w = shownDialog({{"ReportType", name}});
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    // Exactly one box: an error told by both the report step and the click handler would make two.
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, title);
    QVERIFY2(boxes().shown.at(0).text.startsWith(start), qPrintable(boxes().shown.at(0).text));
    QVERIFY2(boxes().shown.at(0).text.endsWith(end), qPrintable(boxes().shown.at(0).text));
    // A failed run closes the dialog, unlike a name outside the catalogue, which leaves it up.
    QVERIFY(!w->isVisible());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);
    // The statistics set this shared flag while their sub-report is still to come. It has to be
    // down again after a failure, or the next report would start with it raised.
    QVERIFY(!ShowViewerLater);

    // The next report runs as usual.
    g_failFor.clear();
    // Both failures are switched off and the boxes emptied, so the second report shows whether the
    // first one left anything behind in the shared state.
    m_viewerFails = false;
    boxes().shown.clear();
    auto again = shownDialog({{"ReportType", QStringLiteral("Membership")}});
    QTest::mouseClick(again->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Membership"));
}

// Modally, without an owner: the opener returns once the dialog has closed. Without blocking: it
// returns the dialog, up and usable beside the main window.
void tst_monthdialog::openerShowsItModallyOrWithoutBlocking()
{
    // Needed in each test that opens by name, because cleanup removes the openers.
    frmReportMonth::registerAsOpener();
    QString seenCaption, seenCase;
    // The start values are the wrong answers, so a timer that never reached the dialog makes the
    // checks fail.
    bool modal = false, owned = true;
    // Has to be set before openWindow: the modal opening does not return until the dialog closes,
    // and this timer fires inside the dialog's own loop.
    QTimer::singleShot(0, this, [&] {
        const QList<frmReportMonth*> up = visibleMonthDialogs();
        if (up.size() != 1) {
            // If something other than the one dialog is up, it is closed so that the modal loop
            // ends and the test fails instead of hanging.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        seenCaption = up.at(0)->windowTitle();
        seenCase = up.at(0)->caseType();
        modal = QApplication::activeModalWidget() == up.at(0);
        owned = up.at(0)->parentWidget() != nullptr;
        up.at(0)->reject();
    });
    // The modal opening gives back no dialog, since it has closed by then; the opening without
    // blocking further down returns the live one.
    QCOMPARE(ui::openWindow(QStringLiteral("frmReportMonth"),
                            {{"ReportType", QStringLiteral("Monthly Report of Patient Type")},
                             {"CaseType", QStringLiteral("H")}}),
             nullptr);
    QCOMPARE(seenCaption, QStringLiteral("Monthly Report of Patient Type"));
    QCOMPARE(seenCase, QStringLiteral("H"));
    QVERIFY(modal);
    QVERIFY(!owned);
    QVERIFY(visibleMonthDialogs().isEmpty());

    QWidget* up = ui::openWindow(QStringLiteral("frmReportMonth"), {{"ReportType", QStringLiteral("Membership")},
                                                                    {ui::ShowWithoutBlocking, true}});
    auto* dialog = qobject_cast<frmReportMonth*>(up);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Membership"));
    QVERIFY(!dialog->property(ui::ShowWithoutBlocking.constData()).isValid()); // read, never written
    // The class keeps hold of the one dialog that is up. A second opening finds it there instead
    // of making another.
    QCOMPARE(frmReportMonth::current(), dialog);
}

// A second opening while the dialog is up without blocking: no second dialog, no wait, the program
// goes on; the open one takes the new name, case letter and caption, keeps the clerk's month and
// runs the new report.
void tst_monthdialog::openingAgainWhileOpenTakesTheNewReport_data()
{
    QTest::addColumn<bool>("withoutBlocking"); // how the second opening asks to show it
    QTest::newRow("asked modally") << false;
    QTest::newRow("asked without blocking") << true;
}

void tst_monthdialog::openingAgainWhileOpenTakesTheNewReport()
{
    QFETCH(bool, withoutBlocking);
    frmReportMonth::registerAsOpener();
    auto* first = qobject_cast<frmReportMonth*>(ui::openWindow(
        QStringLiteral("frmReportMonth"),
        {{"ReportType", QStringLiteral("DirectToRoomAdm")}, {ui::ShowWithoutBlocking, true}}));
    QVERIFY(first);
    // Not today's month, so the later check can tell a month that was kept from one that was
    // loaded again.
    first->setReportDate(QDate(2024, 1, 20)); // the clerk's month
    // Follows the dialog's life: it must still be set after the second opening and be null once
    // the closed dialog has been deleted.
    QPointer<frmReportMonth> guard(first);

    // Modal or not, nothing blocks: a dialog that stayed modal would be closed here, and noted.
    bool blocked = false;
    // Runs in whichever event loop comes first. If the second opening blocks, that is the dialog's
    // modal loop, where the timer closes it and notes the fact; otherwise it is processEvents
    // below, with no modal widget to find.
    QTimer::singleShot(0, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            blocked = true;
            modal->close();
        }
    });
    ui::WindowProperties again{{"ReportType", QStringLiteral("Monthly Report of Patient Type")},
                               {"CaseType", QStringLiteral("W")}};
    // The row without this property asks for an ordinary modal opening, and the dialog that is
    // already up must still not turn modal.
    if (withoutBlocking)
        again.append(ui::WindowProperty(ui::ShowWithoutBlocking, true));
    QWidget* second = ui::openWindow(QStringLiteral("frmReportMonth"), again);
    QCoreApplication::processEvents();
    QVERIFY(!blocked);
    QVERIFY(guard);
    // The opening returns the same object, not a second dialog with equal values.
    QCOMPARE(second, first);
    QCOMPARE(visibleMonthDialogs(), QList<frmReportMonth*>{first});
    QCOMPARE(first->reportType(), QStringLiteral("Monthly Report of Patient Type"));
    QCOMPARE(first->caseType(), QStringLiteral("W"));
    QCOMPARE(first->windowTitle(), QStringLiteral("Monthly Report of Patient Type"));
    QCOMPARE(first->reportDate(), QDate(2024, 1, 20));
    QVERIFY(!first->isModal());
    QVERIFY(boxes().shown.empty());

    // OK runs the new report on the clerk's month.
    QTest::mouseClick(first->cmdOptions.at(0), Qt::LeftButton);
    // One call, for the new report: the name and letter come from the second opening, the month
    // from the clerk's pick of January 20th. The first report, DirectToRoomAdm, was never run.
    QCOMPARE(g_sourceCalls, QStringList{QStringLiteral("pFrom: 01/01/2024|01/31/2024|W")});
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Monthly Report of Patient Type"));
    QVERIFY(visibleMonthDialogs().isEmpty());
    // Delivers the deferred delete by hand, as the test does not go back to an event loop before
    // it looks at the guard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard); // a dialog shown without blocking goes once it has closed
}

// Once closed, the next opening is a new dialog with its own name and today's month.
void tst_monthdialog::closedDialogIsOpenedAnew()
{
    frmReportMonth::registerAsOpener();
    auto* first = qobject_cast<frmReportMonth*>(ui::openWindow(
        QStringLiteral("frmReportMonth"), {{"ReportType", QStringLiteral("Membership")}, {ui::ShowWithoutBlocking, true}}));
    QVERIFY(first);
    // June 2023 is far from kToday, so a picker that had kept its old value would show it in the
    // last check.
    first->setReportDate(QDate(2023, 6, 1));
    QTest::keyClick(first, Qt::Key_Escape);
    // Already empty after closing, before the object is deleted. A new opening in between must not
    // pick up the closed dialog.
    QVERIFY(!frmReportMonth::current());
    // Removes the first dialog for good, so the one counted at the end is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* second = qobject_cast<frmReportMonth*>(ui::openWindow(
        QStringLiteral("frmReportMonth"),
        {{"ReportType", QStringLiteral("DirectToRoomAdm")}, {ui::ShowWithoutBlocking, true}}));
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("DirectToRoomAdm"));
    QCOMPARE(second->reportDate(), kToday);
    QCOMPARE(visibleMonthDialogs().size(), 1);
}

// ---------------------------------------------------------------- the Report menu

void tst_monthdialog::menuItemsOpenTheMonthDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemCaption");
    QTest::addColumn<QStringList>("properties"); // as the dialog's opener gets them, in order
    // One menu item: its object name, the caption as the clerk reads it, and the properties it
    // hands to the opener as "name=value" texts.
    struct Row {
        const char* item;
        const char* caption;
        QStringList properties;
    };
    // Added for two items, mnuDirectToRoomAdm and mnuMembership. The others open the dialog
    // modally and must not pass the property at all, not even as false.
    const QString without = QStringLiteral("ShowWithoutBlocking=true");
    // Names are compared with their letter case, so "MnuDailyCensusByService" keeps its capital M.
    // Two Walk In Case items lead to the same report with the letter W. The report names have to
    // be those in the catalogue, "CENCUS" included, or OK would find no report.
    const QList<Row> rows{
        {"mnuDailyRepWalkInCase", "Walk In Case", {"ReportType=Monthly Report of Patient Type", "CaseType=W"}},
        {"mnuDailyCensusTotalHMO", "Daily Census Total HMO", {"ReportType=DAILY CENCUS TOTAL HMO"}},
        {"mnuReportStatisticsMonthly", "Monthly Hospital Statistical Report", {"ReportType=MONTHLY STATISTICAL REPORT"}},
        {"mnuAdmissionByCompany", "Monthly Admission By Company", {"ReportType=ADMISSION BY COMPANY"}},
        {"mnuMonthlyAdmissionAndReAdmission",
         "Monthly Admission And Re-Admission",
         {"ReportType=Monthly Admission And Re-Admission"}},
        {"mnuMonSumHospStat",
         "Monthly Summary of Hospital Statistics",
         {"ReportType=MONTHLY SUMMARY OF HOSPITAL STATISTICS"}},
        {"mnuMonthlyMonitoringPhicMember", "Monthly Monitoring of Philhealth Member", {"ReportType=MONTHLY PHIC REPORT"}},
        {"mnuReportHMOCompany", "Monthly InPatient  (HMO & Company)", {"ReportType=MONTHLY HMO & COMPANY"}},
        {"mnuMonthlyAdmLogbook", "Monthly Admission Logbook", {"ReportType=Monthly Admission Logbook"}},
        {"mnuMonthlySummaryAdmLogbook",
         "Monthly Summary Admission Logbook",
         {"ReportType=Monthly Summary Admission Logbook"}},
        {"mnuMonthlyRepHouseCase", "House Case", {"ReportType=Monthly Report of Patient Type", "CaseType=H"}},
        {"mnuMonthlyRepPrivateCase", "Private Case", {"ReportType=Monthly Report of Patient Type", "CaseType=P"}},
        {"mnuMonthlyRepServiceCase", "Service Case", {"ReportType=Monthly Report of Patient Type", "CaseType=S"}},
        {"mnuMonthlyWalkInCase", "Walk In Case", {"ReportType=Monthly Report of Patient Type", "CaseType=W"}},
        {"mnuDailyCensusByPatientType", "Monthly Report By Patient Type", {"ReportType=DAILY CENCUS BY PATIENT TYPE"}},
        {"MnuDailyCensusByService", "Monthly Report By Service", {"ReportType=DAILY CENCUS BY SERVICE"}},
        {"mnuHMOAdmission", "HMO Admission", {"ReportType=HMOAdm"}},
        {"mnuDirectToRoomAdm", "List of Direct to Room Admission", {"ReportType=DirectToRoomAdm", without}},
        {"mnuMembership", "Membership", {"ReportType=Membership", without}},
        {"mnuMonthlyDoctorsInvolvement",
         "Monthly Doctor's Involvement Report",
         {"ReportType=MONTHLY DOCTOR'S INVOLVEMENT REPORT"}},
        {"mnuMonthlyOccupancy", "Monthly Occupancy Report", {"ReportType=MONTHLY OCCUPANCY REPORT"}},
        {"mnuTotalAdmBasedOnAdm", "Total Admission based on Admitting", {"ReportType=ListOfAdmBasedOnAdm"}},
    };
    for (const Row& r : rows)
        QTest::addRow("%s", r.item) << QString::fromLatin1(r.item) << QString::fromUtf8(r.caption) << r.properties;
}

void tst_monthdialog::menuItemsOpenTheMonthDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, itemCaption);
    QFETCH(QStringList, properties);
    // Registered before the main window opens, because the month items are off in a window opened
    // without an opener. It records the properties and opens nothing, so triggering a modal item
    // does not block the test.
    ui::registerPropertyOpener(QStringLiteral("frmReportMonth"), [this](const ui::WindowProperties& p) -> QWidget* {
        m_openings.append(propertyTexts(p));
        return nullptr;
    });
    QVERIFY(openMainWindow());
    auto* a = m_window->findChild<QAction*>(item);
    QVERIFY(a);
    QCOMPARE(shownCaption(a->text()), itemCaption);
    // Checked before the trigger, since a disabled action ignores it and the failure would then
    // show only as a missing opening.
    QVERIFY(a->isEnabled());
    QVERIFY(a->isVisible());
    a->trigger();
    // Compares the whole list of openings, so a second opening or an extra property fails as well.
    QCOMPARE(m_openings, QList<QStringList>{properties});
    QVERIFY(boxes().shown.empty());
}

// The month items stay off until the month dialog can be opened.
void tst_monthdialog::menuItemsWaitForTheDialog()
{
    const auto enabled = [this](const char* item) {
        return m_window->findChild<QAction*>(QString::fromLatin1(item))->isEnabled();
    };
    // No opener is registered at this point, as cleanup removed the last test's. The three items
    // checked include one of the two that open without blocking.
    QVERIFY(openMainWindow());
    QVERIFY(!enabled("mnuMembership"));
    QVERIFY(!enabled("mnuMonthlyAdmLogbook"));
    QVERIFY(!enabled("mnuDailyRepWalkInCase"));
    // The items are checked again in a new window. The guarded pointer becomes null here and
    // openMainWindow sets it anew.
    delete m_window.data();

    frmReportMonth::registerAsOpener();
    QVERIFY(openMainWindow());
    QVERIFY(enabled("mnuMembership"));
    QVERIFY(enabled("mnuMonthlyAdmLogbook"));
    QVERIFY(enabled("mnuDailyRepWalkInCase"));
}

// The whole way: "Membership" leaves the dialog up beside the main window; "Monthly Hospital
// Statistical Report" then brings that dialog forward with its own name, and OK runs it.
void tst_monthdialog::secondMenuItemWhileTheFirstIsUp()
{
    frmReportMonth::registerAsOpener();
    QVERIFY(openMainWindow());
    m_window->show();
    m_window->findChild<QAction*>(QStringLiteral("mnuMembership"))->trigger();
    // The trigger has returned with the dialog still up, as this item opens it without blocking.
    // The list is kept to compare with the dialogs that are up after the second item.
    const QList<frmReportMonth*> up = visibleMonthDialogs();
    QCOMPARE(up.size(), 1);
    QCOMPARE(up.at(0)->windowTitle(), QStringLiteral("Membership"));
    QVERIFY(!QApplication::activeModalWidget());
    // The clerk's month is February while today lies in March, so the heading at the end shows
    // which of the two the report used.
    up.at(0)->setReportDate(QDate(2024, 2, 3));

    bool blocked = false;
    // Set before the trigger, because the statistics item asks for a modal opening. Should it
    // block, this closes the dialog and the test fails instead of waiting for ever.
    QTimer::singleShot(0, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            blocked = true;
            modal->close();
        }
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuReportStatisticsMonthly"))->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!blocked);
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(!QApplication::activeModalWidget()); // the main window stays usable
    // The same single dialog as before, now under the second item's name.
    QCOMPARE(visibleMonthDialogs(), up);
    QCOMPARE(up.at(0)->windowTitle(), QStringLiteral("MONTHLY STATISTICAL REPORT"));
    QVERIFY(boxes().shown.empty());
    // The last use of the dialog: one shown without blocking is deleted after it closes, so the
    // pointers in the list are not touched again.
    QTest::mouseClick(up.at(0)->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Monthly Statistical Report"));
    // The repository's statistics are run here, so the whole path is covered from the menu item to
    // the document, with the month picked under the first item's name.
    QCOMPARE(m_shown.at(0).document->headerLines, QStringList{QStringLiteral("Report Month: February, 2024")});
}

QTEST_MAIN(tst_monthdialog)
#include "tst_monthdialog.moc"
