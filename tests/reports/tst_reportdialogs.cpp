// The date and period report dialogs as the clerk gets them: captions and today's date, Cancel and
// Esc, a code outside the catalogue, OK handing the report, its sub-reports and their lists to the
// engine and the viewer, every failure told in a box while the program goes on; and the Report
// menu's items that open them with their codes. The viewer is a recorder (the engine's viewer hook);
// the report definitions are the repository's daily admission list and small ones written here,
// whose source records the lists it is given.
#include "MainWindowFixture.h"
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
#include "reports/windows/frmReportDate.h"
#include "reports/windows/frmReportPeriod.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// A definition on this test's source.
QByteArray definition(const QStringList& params, const QList<std::pair<QString, QStringList>>& subreports = {})
{
    // The source name has to match the one registered in initTestCase, or these definitions would
    // find no source.
    return testDefinition(QStringLiteral("test_dialogs"), params, subreports);
}

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
// The day the fixture is started with. The dialogs must show this date whatever the machine's own
// date is.
const QDate kToday(2026, 12, 14);

// What the test source was given, call by call: the first parameter's name and the list.
struct SourceCall {
    QString firstParam;
    QStringList params;
};
// Kept at file level because dialogSource is a plain function with no access to the test object;
// init empties it before each test.
QList<SourceCall> g_sourceCalls;
// The source fails for the report or sub-report whose first parameter has this name.
QString g_failFor;

// Stands in for a database query: it notes the parameters it was given, fails on request, and
// otherwise returns one fixed row. Main reports and sub-reports share it, so the name of the first
// parameter is what tells their calls apart.
report::SourceResult dialogSource(const report::SourceContext& ctx)
{
    QStringList params;
    // Whole numbers get a "#" in front, so a count passed as an integer (#30) cannot be mistaken
    // for the same digits passed as text (30).
    for (const QVariant& v : ctx.params)
        params << (v.typeId() == QMetaType::Int ? u'#' + QString::number(v.toInt()) : v.toString());
    // Noted before the failure below, so a call that fails is still on the list. A call without
    // parameters gets an empty name.
    g_sourceCalls << SourceCall{ctx.paramNames.value(0), params};
    // The empty check matters: without it a call with no parameters, whose first name is empty
    // too, would match an unset g_failFor and fail.
    if (!g_failFor.isEmpty() && ctx.paramNames.value(0) == g_failFor)
        throw std::runtime_error("The census table cannot be read.");
    report::SourceResult r;
    report::RowSet rows;
    rows.columns = {QStringLiteral("Name")};
    rows.rows = {{QStringLiteral("CRUZ, ANA")}};
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// Searches the whole tree under w by object name and returns null when there is no such child of
// type T. The callers use the result unchecked, so a renamed control shows up as a crash here and
// not as a failed comparison.
template <typename T> T* child(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

// The report dialog shown now (visible), if any.
QDialog* visibleReportDialog()
{
    // The two qobject_casts prove the widget is one of the report dialogs before the static_cast
    // treats it as a QDialog. Hidden dialogs are passed over, since a test may still own one that
    // has closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if ((qobject_cast<frmReportDate*>(w) || qobject_cast<frmReportPeriod*>(w)) && w->isVisible())
            return static_cast<QDialog*>(w);
    return nullptr;
}

} // namespace

// Drives the two report dialogs in three ways: directly through shownDialog, through the window
// openers, and through the main window's menu. What comes out is read from shared records:
// g_sourceCalls for the parameters that reached the test source, m_shown for the reports that
// reached the viewer, boxes() for the messages, and m_openings for the windows a menu item asked
// for. A test changes g_failFor, m_viewerFails or IsAllowByPeriodReport to steer a run; init and
// cleanup put these back, so tests do not depend on their order.
class tst_reportdialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dateDialogAsDesigned();
    void periodDialogAsDesigned();
    void captionFollowsTheCode_data();
    void captionFollowsTheCode();
    void cancelAndEscapeRunNothing_data();
    void cancelAndEscapeRunNothing();
    void codeOutsideTheCatalogueKeepsTheDialogOpen_data();
    void codeOutsideTheCatalogueKeepsTheDialogOpen();
    void okAsksTheReportsRightOfTheClerkNow_data();
    void okAsksTheReportsRightOfTheClerkNow();
    void dailyAdmissionListReachesTheViewer();
    void typedDateRunsAsTypedOrNotAtAll();
    void reportsAndSubreportsGetTheirLists_data();
    void reportsAndSubreportsGetTheirLists();
    void failureIsToldAndTheProgramGoesOn_data();
    void failureIsToldAndTheProgramGoesOn();
    void enterInAPickerMovesOnWithoutARun();
    void openerWritesTheCodesBeforeTheDialogLoads_data();
    void openerWritesTheCodesBeforeTheDialogLoads();

    void menuItemsOpenTheirDialog_data();
    void menuItemsOpenTheirDialog();
    void menuItemsWaitForTheirDialog();
    void dailyAdmissionListFromTheMenu();

private:
    QSqlDatabase db() const { return m_fixture.db(); }
    ui::ScriptedBoxes& boxes() { return m_fixture.boxes(); }
    void writeDefinition(const QString& name, const QByteArray& json);
    frmMainNew* openMainWindow();
    // A new dialog with its properties written, loaded and shown (without waiting for it).
    template <typename Dialog> std::unique_ptr<Dialog> shownDialog(const ui::WindowProperties& properties);

    testsupport::ReportDialogFixture m_fixture;
    // A guarded pointer: it turns null when the window is deleted, so a test may delete the window
    // itself and cleanup will not do it twice.
    QPointer<frmMainNew> m_window;
    // The requests in the order they reached the viewer; one refused by m_viewerFails is not
    // added.
    QList<ReportViewerRequest> m_shown;
    // Taken at the moment the viewer is called, because afterwards a test could no longer tell
    // whether the dialog closed before or after it.
    bool m_dialogVisibleAtTheViewer = false;
    bool m_viewerFails = false;
    QList<std::pair<QString, QStringList>> m_openings; // recording openers: window, properties
};

void tst_reportdialogs::initTestCase()
{
    initTestEnvironment();
    // The test's own source has to be registered after this, since clearing would take it away
    // again.
    report::clearSources();
    reports::registerSources();
    report::registerSource(QStringLiteral("test_dialogs"), dialogSource);
}

void tst_reportdialogs::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_fixture.start(kToday, kClerk, kPassword);
    // The repository's daily admission list, and small definitions of the other files the tests open.
    m_fixture.copyRepositoryDefinition(QStringLiteral("DailyAdmissionList"));
    // Both sub-reports call their parameter pDay, so setting g_failFor to "pDay" fails a
    // sub-report while the main report, with pDate, still runs.
    writeDefinition(QStringLiteral("NarrativeReport"),
                    definition({QStringLiteral("pDate")}, {{QStringLiteral("Occupancy"), {QStringLiteral("pDay")}},
                                                           {QStringLiteral("Doctors"), {QStringLiteral("pDay")}}}));
    // Five parameters are declared although one client's run passes only three; the sub-report
    // starts with pFirst, which keeps its calls apart from the main report's pHeader.
    writeDefinition(QStringLiteral("Statistics"),
                    definition({QStringLiteral("pHeader"), QStringLiteral("pTitle"), QStringLiteral("pDays"),
                                QStringLiteral("pFrom"), QStringLiteral("pTo")},
                               {{QStringLiteral("DeathCounts"), {QStringLiteral("pFirst"), QStringLiteral("pLast")}}}));
    // The parameters of the period report with code T: the two dates first, then the hospital's
    // name and address.
    writeDefinition(QStringLiteral("DoctorPatientLoadByPeriod"),
                    definition({QStringLiteral("pFrom"), QStringLiteral("pTo"), QStringLiteral("pCompany"),
                                QStringLiteral("pAddress")}));
    writeDefinition(QStringLiteral("DischargesForTheDay"),
                    definition({QStringLiteral("pCompany"), QStringLiteral("pDate")}));

    // The records and switches outlive a single test, so they are reset here before the hook below
    // starts to fill them.
    g_sourceCalls.clear();
    g_failFor.clear();
    m_shown.clear();
    m_dialogVisibleAtTheViewer = false;
    m_viewerFails = false;
    m_openings.clear();
    // The order inside the hook matters. Visibility is noted first so that it is known even for a
    // failing viewer; the failure comes before the request is kept, so m_shown stays empty then;
    // and released is called at once, as if the clerk had closed the viewer straight away, which
    // lets the tests check that CurrentReport is let go.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        m_dialogVisibleAtTheViewer = visibleReportDialog() != nullptr;
        if (m_viewerFails)
            throw std::runtime_error("The viewer cannot be shown.");
        m_shown << r;
        if (r.released)
            r.released();
    });
}

void tst_reportdialogs::cleanup()
{
    // The window goes first, while the fixture and its database are still there; the fixture is
    // stopped last.
    if (m_window)
        delete m_window.data();
    m_shown.clear();
    // The hook captures this test object, so it is taken out and not left behind for later
    // callers.
    SetReportViewerWindow({});
    // Some openers capture this object as well, and menuItemsWaitForTheirDialog relies on starting
    // with no opener registered.
    ui::clearOpeners();
    // A global that the menu tests switch on; left on, it would send the daily items of a later
    // test to the period dialog.
    IsAllowByPeriodReport = false;
    ResetSharedState();
    m_fixture.stop();
}

void tst_reportdialogs::writeDefinition(const QString& name, const QByteArray& json)
{
    m_fixture.writeDefinition(name, json);
}

frmMainNew* tst_reportdialogs::openMainWindow()
{
    // The report setup (every report item on), as start-up reads it: a hidden item is a disabled one.
    AdmittingReportSetup();
    // The qualified name is needed: inside the class a plain openMainWindow would find this member
    // and not the helper.
    m_window = testsupport::openMainWindow(m_fixture.testDb(), kClerk, kPassword);
    // Messages raised while the window opens are dropped, so a test that checks for no boxes sees
    // only those its own steps caused.
    boxes().shown.clear();
    // The pointer is lent, not given: m_window keeps track of the window and cleanup deletes it.
    return m_window;
}

template <typename Dialog>
std::unique_ptr<Dialog> tst_reportdialogs::shownDialog(const ui::WindowProperties& properties)
{
    // The caller owns the dialog and can go on examining it after it has closed.
    auto w = std::make_unique<Dialog>();
    // The properties have to be in place before Form_Load, because the loaded caption depends on
    // ReportType. The steps are done by hand and end in show, not in a modal loop, so the test
    // goes straight on to click and type.
    ui::applyProperties(w.get(), properties);
    w->Form_Load();
    w->show();
    return w;
}

// ---------------------------------------------------------------- the windows

void tst_reportdialogs::dateDialogAsDesigned()
{
    auto w = shownDialog<frmReportDate>({{"ReportType", QStringLiteral("A")}});
    QCOMPARE(child<QLabel>(w.get(), "lblReportDate")->text(), QStringLiteral("Report Date"));
    QCOMPARE(child<QLabel>(w.get(), "lblReportDate")->font().pointSize(), 12);
    QVERIFY(child<QLabel>(w.get(), "lblReportDate")->font().bold());
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->font().pointSize(), 9);
    auto* picker = child<QDateEdit>(w.get(), "dtpReportDate");
    QCOMPARE(picker->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(picker->date(), kToday); // the server's today, not the workstation's
    QCOMPARE(w->cmdOptions.size(), 2);
    QCOMPARE(w->cmdOptions.at(0)->text(), QStringLiteral("&OK"));
    // As the default button, OK is pressed by Enter from the date field;
    // dailyAdmissionListReachesTheViewer and typedDateRunsAsTypedOrNotAtAll depend on it.
    QVERIFY(w->cmdOptions.at(0)->isDefault());
    QCOMPARE(w->cmdOptions.at(1)->text(), QStringLiteral("&Cancel"));
    QVERIFY(!w->cmdOptions.at(1)->isDefault());
    QVERIFY(w->isModal());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean that the clerk cannot resize the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // The lower bounds come to 237 by 84. The window may be wider, since captionFollowsTheCode
    // asks for room for the whole caption.
    QVERIFY(w->width() >= 3555 / 15 && w->height() >= 1260 / 15);
}

// Checks the fixed looks of the period dialog. Code T is used because, unlike A or B, it leaves
// the general title "Report by Range" in place.
void tst_reportdialogs::periodDialogAsDesigned()
{
    auto w = shownDialog<frmReportPeriod>({{"ReportType", QStringLiteral("T")}});
    QCOMPARE(w->windowTitle(), QStringLiteral("Report by Range"));
    QCOMPARE(child<QLabel>(w.get(), "lblPeriod")->text(), QStringLiteral(" Report Period:"));
    QCOMPARE(child<QLabel>(w.get(), "lblTo")->text(), QStringLiteral("to"));
    QVERIFY(child<QLabel>(w.get(), "lblTo")->font().bold());
    QCOMPARE(w->dtpPeriod.size(), 2);
    // Both ends of the period start at the server's today, so an untouched dialog covers a single
    // day.
    for (QDateEdit* picker : w->dtpPeriod) {
        QCOMPARE(picker->displayFormat(), QStringLiteral("MM/dd/yyyy"));
        QCOMPARE(picker->date(), kToday);
    }
    auto* ok = child<QPushButton>(w.get(), "cmdOK");
    auto* cancel = child<QPushButton>(w.get(), "cmdCancel");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
    // Both flags have to be off. Qt makes push buttons in a dialog auto-default, and such a button
    // is pressed by Enter when it has the focus, which would start a report from the keyboard by
    // accident.
    QVERIFY(!ok->isDefault() && !ok->autoDefault());
    QVERIFY(w->isModal());
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // The lower bounds come to 388 by 88.
    QVERIFY(w->width() >= 5820 / 15 && w->height() >= 1320 / 15);
}

// The same letter can mean different reports in the two dialogs: A is the daily admission list in
// one and the hospital statistics in the other, so each row says which dialog it is for.
void tst_reportdialogs::captionFollowsTheCode_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("date A") << false << "A"
                            << "Daily Admission List";
    QTest::newRow("date C") << false << "C"
                            << "Census Report by Station";
    QTest::newRow("date D") << false << "D"
                            << "Census Report -All Patient";
    QTest::newRow("date G") << false << "G"
                            << "Daily Summary of RoomTransfer";
    QTest::newRow("date J") << false << "J"
                            << "Narrative Report";
    QTest::newRow("date M") << false << "M"
                            << "Daily Patient Case Report";
    QTest::newRow("date PP") << false << "PP"
                             << "Daily Discharge Logbook";
    // A code can be valid and still have no caption of its own: the Report menu opens this dialog
    // with P and with Q, and both keep the general title.
    QTest::newRow("date P keeps the caption") << false << "P"
                                              << "Report Date Entry";
    QTest::newRow("date Q keeps the caption") << false << "Q"
                                              << "Report Date Entry";
    // Codes are compared with their case, so a small "a" is not A and the caption stays as it was.
    QTest::newRow("date a in small letters") << false << "a"
                                             << "Report Date Entry";
    QTest::newRow("date, no code") << false << ""
                                   << "Report Date Entry";
    QTest::newRow("period A") << true << "A"
                              << "Hospital Statistical Report";
    QTest::newRow("period B") << true << "B"
                              << "Type of Admission Summary Report";
    QTest::newRow("period M") << true << "M"
                              << "Report by Range";
    QTest::newRow("period AdmPatientLoad") << true << "AdmPatientLoad"
                                           << "Report by Range";
}

void tst_reportdialogs::captionFollowsTheCode()
{
    QFETCH(bool, period);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    const ui::WindowProperties properties{{"ReportType", code}};
    // The window is wide enough for its whole caption in a title bar (bold type, with an icon and three
    // buttons beside it), so the window manager never shortens it to "Census R...y Station".
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The allowance beside the text is 3 * 24 + 24 = 96 pixels, added to the caption's width in
    // bold type.
    const int needed = QFontMetrics(bold).horizontalAdvance(caption) + 3 * 24 + 24;
    QWidget* shown = nullptr;
    // Owns the dialog beyond the branch that made it. Without it the window would be destroyed at
    // the closing brace and shown would point at nothing when its width is read below.
    std::unique_ptr<QWidget> keep;
    if (period) {
        auto w = shownDialog<frmReportPeriod>(properties);
        QCOMPARE(w->windowTitle(), caption);
        shown = w.get();
        keep = std::move(w);
    } else {
        auto w = shownDialog<frmReportDate>(properties);
        QCOMPARE(w->windowTitle(), caption);
        shown = w.get();
        keep = std::move(w);
    }
    QVERIFY2(shown->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(shown->width()).arg(needed)));
    QCOMPARE(shown->minimumSize(), shown->maximumSize());
}

void tst_reportdialogs::cancelAndEscapeRunNothing_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<bool>("escape"); // else the Cancel button
    QTest::newRow("date, Cancel") << false << false;
    QTest::newRow("date, Esc") << false << true;
    QTest::newRow("period, Cancel") << true << false;
    QTest::newRow("period, Esc") << true << true;
}

// Closes each dialog by button and by key and expects the same outcome: rejected, with no source
// call, no viewer, no message and no CurrentReport.
void tst_reportdialogs::cancelAndEscapeRunNothing()
{
    QFETCH(bool, period);
    QFETCH(bool, escape);
    std::unique_ptr<QDialog> w;
    QPushButton* cancel = nullptr;
    if (period) {
        w = shownDialog<frmReportPeriod>({{"ReportType", QStringLiteral("A")}});
        cancel = child<QPushButton>(w.get(), "cmdCancel");
    } else {
        w = shownDialog<frmReportDate>({{"ReportType", QStringLiteral("A")}});
        // The buttons are named after their place in cmdOptions: _0 is OK and _1 is Cancel.
        cancel = child<QPushButton>(w.get(), "cmdOptions_1");
    }
    if (escape)
        QTest::keyClick(w.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    // The date dialog's code A belongs to the repository's definition, which has a source of its
    // own, so for that dialog the viewer check on m_shown is the one that counts; the period
    // dialog's code A uses the test source.
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(boxes().shown.empty());
    QVERIFY(!CurrentReport);
}

// The codes that neither dialog may run: wrong case, empty, or belonging to the other dialog. AG,
// for instance, is what the room transfer item passes to the period dialog.
void tst_reportdialogs::codeOutsideTheCatalogueKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("code");
    QTest::newRow("date a in small letters") << false << "a";
    QTest::newRow("date pp in small letters") << false << "pp";
    QTest::newRow("date, no code") << false << "";
    QTest::newRow("date, a period code") << false << "AG";
    QTest::newRow("period a in small letters") << true << "a";
    QTest::newRow("period admpatientload in small letters") << true << "admpatientload";
    QTest::newRow("period, no code") << true << "";
}

// OK on an unknown code does nothing visible: the dialog stays, no message is shown and no report
// is started.
void tst_reportdialogs::codeOutsideTheCatalogueKeepsTheDialogOpen()
{
    QFETCH(bool, period);
    QFETCH(QString, code);
    std::unique_ptr<QDialog> w;
    QPushButton* ok = nullptr;
    if (period) {
        w = shownDialog<frmReportPeriod>({{"ReportType", code}});
        ok = child<QPushButton>(w.get(), "cmdOK");
    } else {
        w = shownDialog<frmReportDate>({{"ReportType", code}});
        ok = child<QPushButton>(w.get(), "cmdOptions_0");
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(w->isVisible());
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(boxes().shown.empty());
    QVERIFY(!CurrentReport);
}

// One report from each dialog, so that both OK handlers are shown to ask for the right.
void tst_reportdialogs::okAsksTheReportsRightOfTheClerkNow_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("code");
    QTest::newRow("date, the daily admission list") << false << "A";
    QTest::newRow("period, the doctors' patient load") << true << "T";
}

// The dialog is open when the clerk's Reports right is taken at another workstation: OK is refused,
// naming the right, and runs nothing; the dialog stays open. Given back, the same OK runs the report.
void tst_reportdialogs::okAsksTheReportsRightOfTheClerkNow()
{
    QFETCH(bool, period);
    QFETCH(QString, code);
    std::unique_ptr<QDialog> w;
    QPushButton* ok = nullptr;
    if (period) {
        w = shownDialog<frmReportPeriod>({{"ReportType", code}});
        ok = child<QPushButton>(w.get(), "cmdOK");
    } else {
        w = shownDialog<frmReportDate>({{"ReportType", code}});
        ok = child<QPushButton>(w.get(), "cmdOptions_0");
    }
    // The right is changed in the database alone and the open dialog is told nothing, so the
    // refusal shows that OK reads the rights at the click. This list differs from the one saved
    // below only in lacking 16.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|18"), kClerk);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(boxes().texts(), QStringList{workrights::RefusalText(workrights::Work::Reports)});
    QVERIFY(w->isVisible());
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);

    // The refusal is cleared away, so the check after the second click sees only what that click
    // caused.
    boxes().shown.clear();
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|16|18"), kClerk);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
}

// Enter presses OK, the default button: the repository's definition prepared on the day's admissions.
void tst_reportdialogs::dailyAdmissionListReachesTheViewer()
{
    // Two admissions on 12/13 and one on 12/14: the report is asked for 12/13, so a count of 3 or
    // 1 would mean that the chosen date was not the one used.
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"}), {},
                {.admDate = QDateTime(kToday.addDays(-1), QTime(9, 0))});
    seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "JOSE"}), {},
                {.admDate = QDateTime(kToday.addDays(-1), QTime(10, 30))});
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"}), {},
                {.admDate = QDateTime(kToday, QTime(8, 0))});
    auto w = shownDialog<frmReportDate>({{"ReportType", QStringLiteral("A")}});
    w->setReportDate(kToday.addDays(-1));
    // The key goes to the date field and not to the button, so this also covers the field passing
    // Enter on to the default button.
    QTest::keyClick(child<QDateEdit>(w.get(), "dtpReportDate"), Qt::Key_Return);

    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(!m_dialogVisibleAtTheViewer); // gone before the viewer shows
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.caption, QStringLiteral("Daily Admission List"));
    QVERIFY(!r.showGroupTree);
    QVERIFY(!r.directPrint);
    QVERIFY(!r.bareViewer);
    QCOMPARE(r.document->reportName, QStringLiteral("DailyAdmissionList.rpt"));
    QCOMPARE(r.document->title, QStringLiteral("DAILY ADMISSION LIST"));
    QCOMPARE(r.document->headerLines, QStringList{QStringLiteral("Date: 12/13/2026")});
    int listed = 0;
    for (const report::Block& b : r.document->blocks)
        for (const report::TableLine& l : b.lines)
            listed += l.kind == report::TableLine::Detail && l.printLine == 0 ? 1 : 0;
    QCOMPARE(listed, 2);
    QVERIFY(!CurrentReport); // let go when the viewer closed
}

// The date typed into the picker, Enter pressing OK: a text that is not a whole date is refused by
// name and runs nothing; the date typed with its slashes runs for that very day.
void tst_reportdialogs::typedDateRunsAsTypedOrNotAtAll()
{
    // CRUZ is admitted on the typed day and LIM on today's date, so a run that fell back to the
    // dialog's starting date would list LIM and be caught.
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"}), {},
                {.admDate = QDateTime(QDate(2026, 12, 5), QTime(9, 0))});
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"}), {},
                {.admDate = QDateTime(kToday, QTime(8, 0))});
    auto w = shownDialog<frmReportDate>({{"ReportType", QStringLiteral("A")}});
    // Keyboard focus belongs to the active window, so the window is made active before the focus
    // is set and later compared.
    QApplication::setActiveWindow(w.get());
    auto* picker = child<QDateEdit>(w.get(), "dtpReportDate");
    picker->setFocus(Qt::TabFocusReason);
    // The one-digit day and two-digit year are the point: the text could be read as a date, but it
    // has to be refused and not guessed at.
    QTest::keyClicks(picker, QStringLiteral("12/5/26"));
    QTest::keyClick(picker, Qt::Key_Return);

    QVERIFY(w->isVisible());
    QCOMPARE(boxes().texts(),
             QStringList{QStringLiteral("Report Date: \"12/5/26\" is not a whole date.\nType it as mm/dd/yyyy.")});
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(picker->text(), QStringLiteral("12/5/26")); // still there to mend
    QCOMPARE(QApplication::focusWidget(), picker);

    boxes().shown.clear();
    // Nothing is erased here first: typing again has to replace the refused text, or the header
    // line checked below would not read 12/05/2026.
    QTest::keyClicks(picker, QStringLiteral("12/05/2026"));
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!w->isVisible());
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    const ReportViewerRequest& r = m_shown.at(0);
    QCOMPARE(r.document->headerLines, QStringList{QStringLiteral("Date: 12/05/2026")});
    // The cells are kept as text and not merely counted, so the name shows that the one row is the
    // admission of the typed day.
    QStringList listed;
    for (const report::Block& b : r.document->blocks)
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::Detail && l.printLine == 0)
                listed << l.cells.join(u'|');
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed.at(0).contains(QStringLiteral("CRUZ")), qPrintable(listed.join(u'\n')));
}

// Each expected call is written as the first parameter's name, a colon and the values joined by
// "|", with whole numbers marked by "#". The order of the calls is part of the check.
void tst_reportdialogs::reportsAndSubreportsGetTheirLists_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");          // the period dialog's last date
    QTest::addColumn<QStringList>("calls"); // "first parameter: values", main report first
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("groupTree");
    // The two sub-reports use the same parameter name and are told apart by order: Occupancy gets
    // the day itself, Doctors the day before. 2024 is a leap year, so the day before 03/01 is
    // 02/29.
    QTest::newRow("date J: the doctors of the day before")
        << false << "J"
        << "SIGH" << QDate(2024, 3, 1) << QDate()
        << QStringList{"pDate: 03/01/2024", "pDay: 03/01/2024", "pDay: 02/29/2024"} << "Narrative Report" << false;
    QTest::newRow("date F: three parameters and the death counts")
        << false << "F"
        << "SIGH" << QDate(2024, 3, 14) << QDate()
        << QStringList{"pHeader: Report Date: 03/14/2024|Daily Hospital Statistics|#1", "pFirst: 03/14/2024|03/14/2024"}
        << "Daily  Hospital Statistics" << true;
    // For this client the two dates travel in the main report's own list, and no call for the
    // death counts is expected.
    QTest::newRow("date F at QVJ: five parameters")
        << false << "F"
        << "QVJ" << QDate(2024, 3, 14) << QDate()
        << QStringList{"pHeader: Report Date: 03/14/2024|Daily Hospital Statistics|#1|03/14/2024|03/14/2024"}
        << "Daily  Hospital Statistics" << true;
    QTest::newRow("date PP: the hospital's name first")
        << false << "PP"
        << "SIGH" << QDate(2024, 3, 14) << QDate() << QStringList{"pCompany: GENERAL HOSPITAL, INC.|03/14/2024"}
        << "Daily Discharge Logbook" << false;
    // Both ends count: 02/01 to 03/01/2024 is 29 days of February plus 1, which makes 30.
    QTest::newRow("period A: the day count")
        << true << "A"
        << "SIGH" << QDate(2024, 2, 1) << QDate(2024, 3, 1)
        << QStringList{"pHeader: for the period 02/01/2024 to 03/01/2024|Hospital Statistical Report|#30",
                       "pFirst: 02/01/2024|03/01/2024"}
        << "Hospital Statistical Report" << true;
    // Reversed dates are passed on as they are, without a message or a swap. The count follows the
    // same rule: 14 days back plus 1 gives -13.
    QTest::newRow("period A: the first date after the last")
        << true << "A"
        << "SIGH" << QDate(2024, 3, 15) << QDate(2024, 3, 1)
        << QStringList{"pHeader: for the period 03/15/2024 to 03/01/2024|Hospital Statistical Report|#-13",
                       "pFirst: 03/15/2024|03/01/2024"}
        << "Hospital Statistical Report" << true;
    QTest::newRow("period T: the name and the address")
        << true << "T"
        << "SIGH" << QDate(2024, 3, 1) << QDate(2024, 3, 15)
        << QStringList{"pFrom: 03/01/2024|03/15/2024|GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ"}
        << "DoctorPatientLoad" << false;
}

void tst_reportdialogs::reportsAndSubreportsGetTheirLists()
{
    QFETCH(bool, period);
    QFETCH(QString, code);
    QFETCH(QString, client);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, calls);
    QFETCH(QString, caption);
    QFETCH(bool, groupTree);
    // The client decides which parameters a report gets, so each row sets this shared value before
    // the dialog is opened.
    ClientName = client;
    std::unique_ptr<QDialog> w;
    if (period) {
        auto p = shownDialog<frmReportPeriod>({{"ReportType", code}});
        p->dtpPeriod.at(0)->setDate(from);
        p->dtpPeriod.at(1)->setDate(to);
        QTest::mouseClick(child<QPushButton>(p.get(), "cmdOK"), Qt::LeftButton);
        // Moved out of the branch so that the closed dialog still exists when its visibility is
        // checked below.
        w = std::move(p);
    } else {
        auto d = shownDialog<frmReportDate>({{"ReportType", code}});
        d->setReportDate(from);
        QTest::mouseClick(d->cmdOptions.at(0), Qt::LeftButton);
        w = std::move(d);
    }
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    // Turns the recorded calls into the notation of the data rows, for example "pFirst:
    // 02/01/2024|03/01/2024".
    QStringList seen;
    for (const SourceCall& c : g_sourceCalls)
        seen << c.firstParam + QStringLiteral(": ") + c.params.join(u'|');
    QCOMPARE(seen, calls);
    QVERIFY(!w->isVisible());
    QCOMPARE(m_shown.size(), 1);
    // The dialog must be hidden by the time the viewer is called, and not merely by the end of the
    // click.
    QVERIFY(!m_dialogVisibleAtTheViewer);
    QCOMPARE(m_shown.at(0).caption, caption);
    QCOMPARE(m_shown.at(0).showGroupTree, groupTree);
    QVERIFY(!m_shown.at(0).directPrint && !m_shown.at(0).bareViewer);
}

void tst_reportdialogs::failureIsToldAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("failFor"); // the source fails for this first parameter
    QTest::addColumn<bool>("viewerFails");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start"); // the box's text begins so
    QTest::addColumn<QString>("end");   // and ends so
    // Code B needs DailyDischargeList, which init does not write into the test's reports folder,
    // so the file is truly absent.
    QTest::newRow("a report file not written yet") << "B"
                                                   << "" << false << "Quorvande"
                                                   << "OpenMainReport "
                                                   << "/reports/DailyDischargeList.json";
    // A failing main report is told under the program's name, with OpenMainReport in front and the
    // definition's path at the end.
    QTest::newRow("the report's source fails")
        << "J"
        << "pDate" << false << "Quorvande"
        << "OpenMainReport The report's source \"test_dialogs\" failed: The census "
           "table cannot be read."
        << "/reports/NarrativeReport.json";
    // A sub-report fails after the main report has been opened, so the box is a different one:
    // titled "Application Error" and ending with the place in the click handler.
    QTest::newRow("a sub-report's source fails") << "J"
                                                 << "pDay" << false << "Application Error"
                                                 << "The report's source \"test_dialogs\" failed: The census table "
                                                    "cannot be read.\n"
                                                 << "in Quorvande.frmReportDate.cmdOptions_Click at line 2";
    // Both reports are prepared by now and only the viewer throws; the place in the handler is
    // therefore one line further on than for a failing sub-report.
    QTest::newRow("the viewer fails") << "J"
                                      << "" << true << "Application Error"
                                      << "The viewer cannot be shown."
                                      << "in Quorvande.frmReportDate.cmdOptions_Click at line 3";
}

// Makes one stage of a run fail, checks the single box and the state left behind, then runs a good
// report in a new dialog to show that nothing lingers.
void tst_reportdialogs::failureIsToldAndTheProgramGoesOn()
{
    QFETCH(QString, code);
    QFETCH(QString, failFor);
    QFETCH(bool, viewerFails);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(QString, end);
    g_failFor = failFor;
    m_viewerFails = viewerFails;
    auto w = shownDialog<frmReportDate>({{"ReportType", code}});
    QTest::mouseClick(w->cmdOptions.at(0), Qt::LeftButton);
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, title);
    // Only the two ends of the text are compared, because the file messages hold a folder path
    // that differs from run to run.
    QVERIFY2(boxes().shown.at(0).text.startsWith(start), qPrintable(boxes().shown.at(0).text));
    QVERIFY2(boxes().shown.at(0).text.endsWith(end), qPrintable(boxes().shown.at(0).text));
    QVERIFY(!w->isVisible());
    QVERIFY(m_shown.isEmpty());
    // Neither the report nor the request to show the viewer later may survive a failure, since
    // both are shared with the report that comes next.
    QVERIFY(!CurrentReport);
    QVERIFY(!ShowViewerLater);

    // The next report runs as usual.
    g_failFor.clear();
    m_viewerFails = false;
    boxes().shown.clear();
    auto again = shownDialog<frmReportDate>({{"ReportType", QStringLiteral("J")}});
    QTest::mouseClick(again->cmdOptions.at(0), Qt::LeftButton);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Narrative Report"));
}

// Enter walks from the first date to the second and then to OK, and stops there without running
// anything. Both the main Enter key (Key_Return) and the keypad's (Key_Enter) are tried.
void tst_reportdialogs::enterInAPickerMovesOnWithoutARun()
{
    auto w = shownDialog<frmReportPeriod>({{"ReportType", QStringLiteral("T")}});
    QApplication::setActiveWindow(w.get());
    w->dtpPeriod.at(0)->setFocus();
    QTest::keyClick(w->dtpPeriod.at(0), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->dtpPeriod.at(1));
    QTest::keyClick(w->dtpPeriod.at(1), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w.get(), "cmdOK"));
    // Enter on OK does not press it either: OK is not a default button.
    QTest::keyClick(child<QPushButton>(w.get(), "cmdOK"), Qt::Key_Return);
    QVERIFY(w->isVisible());
    QVERIFY(g_sourceCalls.isEmpty());
    QVERIFY(m_shown.isEmpty());
}

// Most properties end up in the caption, which shows that they arrived before loading; CaseType
// has no caption and is read back as a property.
void tst_reportdialogs::openerWritesTheCodesBeforeTheDialogLoads_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("properties"); // "Name=value", in order
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("caseType");
    QTest::newRow("date M, house case") << "frmReportDate" << QStringList{"ReportType=M", "CaseType=H"}
                                        << "Daily Patient Case Report"
                                        << "H";
    QTest::newRow("date A") << "frmReportDate" << QStringList{"ReportType=A"} << "Daily Admission List"
                            << "";
    QTest::newRow("period B") << "frmReportPeriod" << QStringList{"ReportType=B"} << "Type of Admission Summary Report"
                              << "";
}

void tst_reportdialogs::openerWritesTheCodesBeforeTheDialogLoads()
{
    QFETCH(QString, window);
    QFETCH(QStringList, properties);
    QFETCH(QString, caption);
    QFETCH(QString, caseType);
    // The real openers are registered here, since the test is about how they build, load and show
    // a dialog.
    frmReportDate::registerAsOpener();
    frmReportPeriod::registerAsOpener();
    ui::WindowProperties written;
    // Each text is cut at its first "=": "CaseType=H" gives the name CaseType and the value H, and
    // a further "=" would stay in the value.
    for (const QString& p : properties)
        written.append(ui::WindowProperty(p.section(u'=', 0, 0).toLatin1(), p.section(u'=', 1)));
    QString seenCaption;
    QString seenCase;
    // Both flags start at the opposite of what is expected, so the checks below fail if the timer
    // never finds a dialog.
    bool modal = false;
    bool owned = true;
    // Armed before the window is opened, because openWindow does not return while the dialog is
    // up; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        QDialog* d = visibleReportDialog();
        // If some other modal window came up instead, it is closed, so the test fails on its
        // checks and does not hang.
        if (!d) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        seenCaption = d->windowTitle();
        seenCase = d->property("CaseType").toString();
        modal = QApplication::activeModalWidget() == d;
        owned = d->parentWidget() != nullptr;
        // Ends the modal loop, which lets openWindow return. What the test needs was copied out
        // before this.
        d->reject();
    });
    QCOMPARE(ui::openWindow(window, written), nullptr); // returns once the dialog has closed
    QCOMPARE(seenCaption, caption);
    // The case letter belongs to the date dialog, so it is not compared for the period row.
    if (window == u"frmReportDate")
        QCOMPARE(seenCase, caseType);
    QVERIFY(modal);
    QVERIFY(!owned);
    QVERIFY(!visibleReportDialog());
    QVERIFY(m_shown.isEmpty());
}

// ---------------------------------------------------------------- the Report menu

void tst_reportdialogs::menuItemsOpenTheirDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemCaption");
    // The setup value written before the main window is opened; it changes the target of the four
    // daily items and of no other item listed here.
    QTest::addColumn<bool>("byPeriod"); // IsAllowByPeriodReport
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("properties");
    const QString date = QStringLiteral("frmReportDate");
    const QString period = QStringLiteral("frmReportPeriod");
    // A small table type, so the long list stays readable as one entry per item; item is the
    // action's object name and caption its text as the clerk sees it.
    struct Row {
        const char* item;
        const char* caption;
        bool byPeriod;
        QString window;
        QStringList properties;
    };
    const QList<Row> rows{
        // The four daily items with two codes.
        {"mnuDailyLogbook", "Daily Admission Logbook", false, date, {"ReportType=I"}},
        {"mnuDailyLogbook", "Daily Admission Logbook", true, period, {"ReportType=I"}},
        {"mnuReportAdmissionList", "Daily Admission List", false, date, {"ReportType=A"}},
        {"mnuReportAdmissionList", "Daily Admission List", true, period, {"ReportType=M"}},
        {"mnuReportDischargeList", "Daily Discharge List", false, date, {"ReportType=B"}},
        {"mnuReportDischargeList", "Daily Discharge List", true, period, {"ReportType=N"}},
        {"mnuDailySummaryofRoomTransfer", "Daily Summary of Room Transfer", false, date, {"ReportType=G"}},
        {"mnuDailySummaryofRoomTransfer", "Daily Summary of Room Transfer", true, period, {"ReportType=AG"}},
        // The patient case items: the case letter after the code, whatever the setup.
        {"mnuDailyRepHouseCase", "House Case", false, date, {"ReportType=M", "CaseType=H"}},
        {"mnuDailyRepPrivateCase", "Private Case", false, date, {"ReportType=M", "CaseType=P"}},
        {"mnuDailyRepServiceCase", "Service Case", true, date, {"ReportType=M", "CaseType=S"}},
        // The other date items, one of them with the period setup on.
        {"mnuDailySummary", "Daily Admission Summary", true, date, {"ReportType=O"}},
        {"mnuNarrativeReport", "Narrative Report", false, date, {"ReportType=J"}},
        {"mnuDailyDischargeLogbook", "Daily Discharge Logbook", false, date, {"ReportType=PP"}},
        {"mnuReportCensusAllPatient", "Census Report All Patient", false, date, {"ReportType=D"}},
        {"mnuReportCensusByStation", "Census Report by Station", false, date, {"ReportType=C"}},
        {"mnuCensusRoomStatus", "Census Report by Room Status", false, date, {"ReportType=Q"}},
        {"mnuReportCensusByDeposits", "Census Report by Deposits", false, date, {"ReportType=N"}},
        {"mnuFinancialReport", "Financial Status Report (Daily Census)", false, date, {"ReportType=K"}},
        {"mnuReportGrandCensus", "Grand Census Report", false, date, {"ReportType=E"}},
        {"mnuReportStatisticsDaily", "Daily Hospital Statistics", false, date, {"ReportType=F"}},
        {"mnuListOfReservations", "List of Reservations", false, date, {"ReportType=H"}},
        {"NursingDeptStatistics", "Nursing Department Statistics", false, date, {"ReportType=P"}},
        // The period items, one of them with the period setup on.
        {"mnuPackageCensusReport", "Package  Census Report", false, period, {"ReportType=W"}},
        {"mNewOldCensusbyService",
         "New/Returning Patient Census by Service",
         false,
         period,
         {"ReportType=NewOldCensusbyService"}},
        {"mnuDoctorsPatientLoad", "Doctors Patient Load", false, period, {"ReportType=T"}},
        {"mnuReportStatisticsPeriod", "Hospital Statistical Report  By Period", true, period, {"ReportType=A"}},
        {"mnuStatisticsByStation", "Monthly Statistics by Station", false, period, {"ReportType=P"}},
        {"mnuAdmLogbookbyRange", "Admission Logbook by Range", false, period, {"ReportType=I"}},
        {"mnuSummaryHMOLOA", "Summary of HMO LOA", false, period, {"ReportType=L"}},
        {"mnuSummaryAdmission", "Summary of Admission", false, period, {"ReportType=AH"}},
        {"mnuAbsconded", "Absconded Patients", false, period, {"ReportType=E"}},
        {"mnuAdmPatientLoad", "Admitting Doctor Patient Load", false, period, {"ReportType=AdmPatientLoad"}},
        {"mnuListOfRevokeAdmission", "List of Revoke Admission", false, period, {"ReportType=U"}},
        {"mnuListOfRevokeDischarges", "List of Revoke Discharges", false, period, {"ReportType=D"}},
        {"mnuTypeOfAdmission", "Type Of Admission Summary Report", false, period, {"ReportType=B"}},
        {"mnu_Transferred", "Transferred to Other Hospital Report", false, period, {"ReportType=H"}},
        {"mnuWalkIn", "Walk-In & OPDF Admission", false, period, {"ReportType=C"}},
        {"mnuWellBabyAdmList", "WellBaby Admission List", false, period, {"ReportType=K"}},
    };
    // The suffix keeps the row names apart, since the four daily items appear twice:
    // "mnuDailyLogbook" and "mnuDailyLogbook, by period".
    for (const Row& r : rows)
        QTest::addRow("%s%s", r.item, r.byPeriod ? ", by period" : "")
            << QString::fromLatin1(r.item) << QString::fromLatin1(r.caption) << r.byPeriod << r.window << r.properties;
}

void tst_reportdialogs::menuItemsOpenTheirDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, itemCaption);
    QFETCH(bool, byPeriod);
    QFETCH(QString, window);
    QFETCH(QStringList, properties);
    // These openers only note the request and show nothing. They are registered before the main
    // window is made because an item without an opener stays disabled. The name is captured by
    // value, as the loop variable is gone by the time an item is triggered.
    for (const QString& name : {QStringLiteral("frmReportDate"), QStringLiteral("frmReportPeriod")})
        ui::registerPropertyOpener(name, [this, name](const ui::WindowProperties& p) -> QWidget* {
            m_openings.append(std::make_pair(name, propertyTexts(p)));
            return nullptr;
        });
    // Also set before the window opens, because the dialog chosen for the four daily items decides
    // whether they are enabled.
    IsAllowByPeriodReport = byPeriod;
    QVERIFY(openMainWindow());
    auto* a = m_window->findChild<QAction*>(item);
    QVERIFY(a);
    QCOMPARE(shownCaption(a->text()), itemCaption);
    // Qt ignores trigger() on a disabled action, so this check tells a disabled item apart from
    // one that opens nothing.
    QVERIFY(a->isEnabled());
    a->trigger();
    // Exactly one opening: an item that asked for its dialog twice, or for both dialogs, would
    // fail here.
    QCOMPARE(m_openings.size(), 1);
    QCOMPARE(m_openings.at(0).first, window);
    QCOMPARE(m_openings.at(0).second, properties);
    QVERIFY(boxes().shown.empty());
}

// An item stays off until its dialog can be opened; the four daily items follow the dialog the setup
// gives them.
void tst_reportdialogs::menuItemsWaitForTheirDialog()
{
    // Looks the item up in the current m_window each time, so it goes on working after the window
    // has been replaced.
    auto enabled = [this](const char* item) {
        return m_window->findChild<QAction*>(QString::fromLatin1(item))->isEnabled();
    };
    // No opener is registered at this point, so neither a date item nor a period item can be on.
    QVERIFY(openMainWindow());
    QVERIFY(!enabled("mnuReportAdmissionList"));
    QVERIFY(!enabled("mnuReportStatisticsPeriod"));
    // Each stage opens a new main window after changing the openers or the setup; the old one is
    // deleted first, as m_window can follow only one.
    delete m_window.data();

    // With only the date dialog available, the date items come on and the period item stays off.
    ui::registerPropertyOpener(QStringLiteral("frmReportDate"),
                               [](const ui::WindowProperties&) -> QWidget* { return nullptr; });
    QVERIFY(openMainWindow());
    QVERIFY(enabled("mnuReportAdmissionList"));
    QVERIFY(enabled("mnuDailyRepHouseCase"));
    QVERIFY(!enabled("mnuReportStatisticsPeriod"));
    delete m_window.data();

    // The period setup now sends the admission list to the period dialog, which still has no
    // opener, so it goes off. The admission summary uses the date dialog under either setup and
    // stays on.
    IsAllowByPeriodReport = true;
    QVERIFY(openMainWindow());
    QVERIFY(!enabled("mnuReportAdmissionList"));
    QVERIFY(enabled("mnuDailySummary"));
}

// The whole way: the menu item, the dialog with its caption, OK, the viewer.
void tst_reportdialogs::dailyAdmissionListFromTheMenu()
{
    seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"}), {},
                {.admDate = QDateTime(kToday, QTime(9, 0))});
    // Registered before the main window is opened, or the menu item would be disabled and its
    // trigger ignored.
    frmReportDate::registerAsOpener();
    frmReportPeriod::registerAsOpener();
    QVERIFY(openMainWindow());
    QString caption;
    QDate shownDate;
    // Armed before the trigger, which blocks while the dialog is up. The lambda plays the clerk:
    // it reads the caption and date, then presses OK, which closes the dialog and lets the trigger
    // return.
    QTimer::singleShot(0, this, [&] {
        auto* d = qobject_cast<frmReportDate*>(QApplication::activeModalWidget());
        // Any other modal window is closed, so a wrong one leads to a failed check and not to a
        // hang; caption then stays empty.
        if (!d) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        caption = d->windowTitle();
        shownDate = d->reportDate();
        QTest::mouseClick(d->cmdOptions.at(0), Qt::LeftButton);
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuReportAdmissionList"))->trigger();
    QCOMPARE(caption, QStringLiteral("Daily Admission List"));
    QCOMPARE(shownDate, kToday);
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Daily Admission List"));
    QVERIFY(!m_shown.at(0).showGroupTree);
    // The date was never changed, so the report runs for the dialog's starting date, the server's
    // today.
    QCOMPARE(m_shown.at(0).document->headerLines, QStringList{QStringLiteral("Date: 12/14/2026")});
    QVERIFY(!visibleReportDialog());
}

QTEST_MAIN(tst_reportdialogs)
#include "tst_reportdialogs.moc"
