// The main window's Report menu as the clerk gets it: which items the report-setup flags show (a
// hidden submenu hides what is under it), the hidden "Reports" menu's item, the rights that open the
// menu, every item enabled once its window is there, the daily items that switch to the period
// dialog; and the reports the menus run at once: the viewer with its caption and group tree, the
// parameters each report is given, the pointer while it is prepared, the summary of the selected
// patient's room transfers, and a failing step told to the clerk while the program goes on.
//
// The report dialogs and windows are recorders (the window-opener registry); the viewer is a recorder
// (the engine's viewer hook); the direct reports are the repository's definitions on their real
// sources, which are wrapped to record what they were given and the pointer they ran under.
#include "SourcePaths.h"
#include "MainWindowFixture.h"
#include "../reports/ReportDialogSupport.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/DirectReports.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/DirectReportSources.h"
#include "reports/ReportSources.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {

// Seeded by init() with the Reports right 16, and the default user of openWindow(). The room
// transfer in the seed also names this number as its clerk.
const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QString kNoReports = QStringLiteral("1004"); // a clerk without right 16
// The two clocks differ, so a report's text shows which one it took: "09:00 AM" comes from the
// server's clock and "04:05 PM" from the workstation's.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(9, 0));
const QDateTime kWorkstationNow(QDate(2026, 12, 14), QTime(16, 5));

// The windows the Report menu opens, all recorded.
const char* const kReportWindows[] = {"frmReportDate", "frmReportPeriod", "frmReportMonth",  "frmReportYear",
                                      "frmReportRange", "frmSelectReligion", "frmMonthlyReport", "frmViewHBPS"};

// The items the report-setup flags govern, with their columns (the second read of
// OtherTypeOfAdmissionSummaryReport governs "Type Of Admission Summary Report" too).
const QList<std::pair<const char*, const char*>> kFlaggedItems = {
    {"mnuDailyLogbook", "DailyAdmLogBook"},
    {"mnuReportAdmissionList", "DailyAdmList"},
    {"mnuReportDischargeList", "DailyDcrList"},
    {"mnuDailySummaryofRoomTransfer", "DailySummaryOfRoomTransfer"},
    {"mnuDailyPatientType", "DailyReportOfPatientType"},
    {"mnuDailySummary", "DailyAdmSummary"},
    {"mnuWatchersList", "DailyWatchersList"},
    {"mnuNarrativeReport", "DailynarrativeReport"},
    {"mnuReportCensusAllPatient", "CensusReportAllpatient"},
    {"mnuReportCensusByStation", "CenusReportByStation"},
    {"mnuReportCensusByDeposits", "CensusReportbyDeposit"},
    {"mnuFinancialReport", "CensusFinancialStatusReport"},
    {"mnuReportGrandCensus", "CensusGrandCensusReport"},
    {"mnuPackageCensusReport", "CensusReportPackage"},
    {"mnuReportStatisticsDaily", "StatDailyHospitalStatistics"},
    {"mnuDailyCensusTotalHMO", "StatDailyCensusTotalHMO"},
    {"mnuDoctorsPatientLoad", "DoctorsPatientLoad"},
    {"mnuReportStatisticsPeriod", "StatReportByPeriod"},
    {"mnuStatisticsByStation", "StatMonthlyStatisticsByStation"},
    {"mnuReportStatisticsMonthly", "StatMonthlyStatisticalReport"},
    {"mnuAdmissionByCompany", "StatMonthlyAdmissionbyCompany"},
    {"mnuMonthlyAdmissionAndReAdmission", "StatMonthlyAdmissionAndReadmission"},
    {"mnuMonSumHospStat", "StatMonthlySummaryOfHospital"},
    {"mnuAdmLogbook", "StatAdmissionLogBook"},
    {"mnuReportHMOCompany", "CensusReportHMOandCompany"},
    {"mnuMonthlyRepPatientType", "StatMonthlyReportOfPatientType"},
    {"mnuDailyCensusByPatientType", "StatDailyCensusByPatientType"},
    {"MnuDailyCensusByService", "StatDailyCensusByService"},
    {"mnuStatisticByShifting", "StatByUser"},
    {"mnuSummaryHMOLOA", "CensusSummaryOfHMOLOA"},
    {"mnuAbsconded", "OtherAbscondedPatients"},
    {"mnuCompanyList", "OtherCompanyList"},
    {"mnublnDefectiveRooms", "OtherDefectiveRooms"},
    {"mnuReportDoctorPxList", "OtherDoctorsPatientList"},
    {"mnuListOfDischargeOrders", "OtherTypeOfAdmissionSummaryReport"},
    {"mnuListOfReservations", "OtherListofReservation"},
    {"mnuListOfRevokeDischarges", "OtherListOfRevokeDischarges"},
    {"mnuMembership", "OtherMembership"},
    {"mnuMonthlyDoctorsInvolvement", "OtherMonthlyDoctorsInvolvement"},
    {"mnuMonthlyOccupancy", "OthermnuMonthlyOccupancy"},
    {"NursingDeptStatistics", "OtherNursingStatistics"},
    {"mnuPatientByReligion", "OtherPatientByReligion"},
    {"MnuPatientWithBirthDate", "OtherPatientWithBirthdays"},
    {"mnuReportAvailability", "OtherRoomAvailabilityReport"},
    {"mnuRoomStatus", "OtherRoomStatusReport"},
    {"mnuTypeOfAdmission", "OtherTypeOfAdmissionSummaryReport"},
    {"mnu_Transferred", "OtherTransferedToOtherHospital"},
    {"mnuWalkIn", "OtherWalkInOPDFAdmission"},
    {"mnuWellBabyAdmList", "OtherWellBabyAdmissionList"},
    {"mnuYearlyPxByArea", "OtherYearlyPatientByArea"},
};

// The items no flag governs: always shown.
const char* const kAlwaysShown[] = {
    "mnuMonthlyReport",          "mnuDailyReports",      "mnuCensusReports",         "mnuStatisticalReports",
    "mnuOtherReports",           "mnuDailyGuarantorsList", "mnuDailyDischargeLogbook", "mnuCensusRoomStatus",
    "mNewOldCensusbyService",    "mnuMonthlyMonitoringPhicMember", "mnuSummaryAdmission", "mnuAdmPatientLoad",
    "mnuHMOAdmission",           "mnuListOfActiveDoctors", "mnuDirectToRoomAdm",       "mnuListOfRevokeAdmission",
    "mnuNewAndReturtingPx",      "mnuOccupancyRateReport", "mnuTotalAdmBasedOnAdm"};

// The sources of the direct reports, each wrapped to record what it was given and the pointer.
const QStringList kDirectSources = {
    reports::DirectSourceName::ListDoctors,           reports::DirectSourceName::CompanyList,
    reports::DirectSourceName::GuarantorsList,        reports::DirectSourceName::WatchersList,
    reports::DirectSourceName::PatientsWithBirthdays, reports::DirectSourceName::DoctorsPatientList,
    reports::DirectSourceName::RoomAvailability,      reports::DirectSourceName::RoomStatus,
    reports::DirectSourceName::SummaryOfRoomTransfer};

// Names the pointer the application is forcing at this moment. The source wrappers, the viewer
// hook and the message boxes all note it, so the tests can follow the pointer through a report's
// run.
QString pointerNow()
{
    // Qt keeps override cursors on a stack and returns the topmost one, or null when there is
    // none; null means the widgets show their ordinary pointers.
    const QCursor* c = QApplication::overrideCursor();
    if (!c)
        return QStringLiteral("default");
    return c->shape() == Qt::WaitCursor ? QStringLiteral("busy")
           : c->shape() == Qt::ArrowCursor ? QStringLiteral("arrow")
                                           : QStringLiteral("other");
}

// Scripted boxes that note the pointer each box was shown under.
struct PointerBoxes : ui::ScriptedBoxes {
    // One entry per box, in the order shown. openWindow() empties only the list of boxes, so a
    // pointer noted during sign-in would stay here and upset an exact comparison.
    QStringList pointers;
    ui::Answer message(const ui::Box& box) override
    {
        // Noted before the scripted answer is given, while the pointer is still the one the clerk
        // would see over the box.
        pointers << pointerNow();
        return ScriptedBoxes::message(box);
    }
};

} // namespace

// Four recorders tell what a click did: the windows asked for, the source runs, the viewer
// requests and the message boxes. Source wrappers are registered once for the run; the rest is set
// in init() and taken out in cleanup(), around every data row.
class tst_reportmenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void itemsFollowTheirFlags_data();
    void itemsFollowTheirFlags();
    void withoutReportSetupOnlyTheUngovernedItemsShow();
    void reportMenuNeedsRight16_data();
    void reportMenuNeedsRight16();
    void everyItemIsEnabledWithRight16();
    void directReportsWaitForTheViewer();
    void dailyItemsFollowThePeriodSetting_data();
    void dailyItemsFollowThePeriodSetting();
    void itemsWithoutCommandDoNothing_data();
    void itemsWithoutCommandDoNothing();
    void directReportReachesTheViewer_data();
    void directReportReachesTheViewer();
    void summaryReportsOnTheSelectedRow();
    void aDirectReportAsksTheReportsRightAsItRuns_data();
    void aDirectReportAsksTheReportsRightAsItRuns();
    void failingStepIsToldAndTheProgramGoesOn_data();
    void failingStepIsToldAndTheProgramGoesOn();

private:
    QSqlDatabase db() const { return m_db->db(); }
    PointerBoxes& boxes() { return *m_boxes; }
    frmMainNew* openWindow(const QString& code = kClerk);
    QAction* action(const QString& name) const;
    // Shown, and every menu above it shown too.
    bool reachable(QAction* a) const;
    void registerReportWindows();

    std::unique_ptr<TestDb> m_db;
    // ui::setBoxes() is given the raw pointer, so the object has to stay alive until cleanup() has
    // taken it out again.
    std::unique_ptr<PointerBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
    QList<ReportViewerRequest> m_shown;
    bool m_viewerFails = false;
    QStringList m_openings;            // "window: Name=value, ..."
    QStringList m_sourceCalls;         // "source(param, ...) pointer"
    // Written before the hook decides whether to fail, so it also holds the pointer of a viewer
    // that could not be shown.
    QString m_pointerAtTheViewer;
    // The admission number of REYES, who has a room transfer; the reports on a selected patient
    // use it.
    QString m_a1;
    // The admission number of SANTOS, used as the wrong number in the header box that the summary
    // has to replace.
    QString m_a2;
};

// Runs once: the real sources are registered, then those of the direct reports are put behind
// recording wrappers that stay for the whole run.
void tst_reportmenu::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
    for (const QString& name : kDirectSources) {
        // Looked up before the wrapper takes its name, and kept by the wrapper. A lookup at run
        // time would find the wrapper itself and call it without end.
        const report::Source real = report::findSource(name);
        report::registerSource(name, [this, name, real](const report::SourceContext& ctx) {
            QStringList params;
            // Parameters are noted as text, so an empty one shows as nothing before its comma:
            // "DoctorPxList(, Monday, December 14, 2026, 04:05 PM)" has an empty first parameter
            // and the time as its second.
            for (const QVariant& v : ctx.params)
                params << v.toString();
            // Noted before the real source runs, so a source that then fails has still left its
            // entry. A report without parameters reads like "ListDoctors() default".
            m_sourceCalls << name + u'(' + params.join(QStringLiteral(", ")) + QStringLiteral(") ") + pointerNow();
            return real(ctx);
        });
    }
    // Set once for the run; cleanup() leaves it in place, as no test here changes it.
    report::setProgramFolder(sourcepaths::sourceFolder());
}

// The database and the boxes come first, then the clocks, the seeded hospital, clerks, rooms and
// admissions, and at the end the recorders. A test changes rights or flags after this and before
// openWindow().
void tst_reportmenu::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<PointerBoxes>();
    ui::setBoxes(m_boxes.get());
    // Leftover settings of an earlier window would otherwise shape the next one.
    QSettings().clear();
    db::setClockOverride([] { return kServerNow; });
    db::setWorkstationClockOverride([] { return kWorkstationNow; });
    const QSqlDatabase d = db();
    // The same company and address are expected again in the documents' heading and as parameters
    // of some reports, so a change here has to be made in the expected texts too.
    seed::hospital(d, {.company = QStringLiteral("GENERAL HOSPITAL, INC."),
                       .address1 = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ")});
    seed::clerk(d, kClerk, kPassword);
    seed::clerk(d, kNoReports, kPassword, {.lastName = "CRUZ", .firstName = "ANA"});
    // Right 16 opens the Report menu. The second clerk gets the same list with 1 in its place, so
    // the two differ in what the menu asks for.
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|16|3|18"), kClerk);
    Patient_Data::sp_Adm_SaveUserRights(d, kNoReports, QStringLiteral("|1|3|18"), kClerk);
    // Two confined patients of room 101: REYES, moved in from 102 yesterday, and SANTOS.
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2,
               {.rate = 900, .stationName = "STATION ONE", .accommodationName = "WARD"});
    // Room 102 exists for the transfer alone: neither patient is admitted to it here, but it is
    // the room REYES is moved from.
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.rate = 2500, .stationName = "STATION ONE", .accommodationName = "PRIVATE"});
    m_a1 = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "ANA"}), QStringLiteral("101"),
                       {.admDate = QDateTime(QDate(2026, 12, 10), QTime(8, 0))});
    // The admission already stands in 101, and this record adds the earlier room. The summary of
    // transfers makes two stays from it: 102 until the move on the 13th, then 101.
    seed::roomTransfer(d, m_a1,
                       {.oldRoom = "102", .newRoom = "101", .transferDate = QDateTime(QDate(2026, 12, 13), QTime(15, 0)),
                        .clerk = "1001", .reason = "FAMILY REQUEST", .oldRoomRate = 2500});
    m_a2 = seed::admit(d, seed::patient(d, {.lastName = "SANTOS", .firstName = "JOSE"}), QStringLiteral("101"),
                       {.admDate = QDateTime(QDate(2026, 12, 12), QTime(10, 0))});
    // Set by hand because some reports take the name and address from these shared variables as
    // parameters, while ResetSharedState() runs after every test.
    HospitalCompany = QStringLiteral("GENERAL HOSPITAL, INC.");
    HospitalAddress = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ");

    m_shown.clear();
    m_viewerFails = false;
    m_openings.clear();
    m_sourceCalls.clear();
    m_pointerAtTheViewer.clear();
    // Works as a viewer closed at once: it notes the pointer, keeps the request and runs the
    // release callback, after which the command should hold no report any more.
    SetReportViewerWindow([this](const ReportViewerRequest& r) {
        m_pointerAtTheViewer = pointerNow();
        // Fails before the request is kept, so an empty m_shown means that no viewer was shown,
        // whichever step broke.
        if (m_viewerFails)
            throw std::runtime_error("The viewer cannot be shown.");
        m_shown << r;
        if (r.released)
            r.released();
    });
    // Needed before each test, since cleanup() clears the window openers.
    registerReportWindows();
}

// The window goes first, while its database, boxes and hooks are still there; the boxes are taken
// out of use before they are freed, and the database is closed last.
void tst_reportmenu::cleanup()
{
    if (m_window)
        delete m_window.data();
    SetReportViewerWindow({});
    // A test's observer refers to a variable of that test, so one left behind would write to
    // memory that is gone.
    db::setStatementObserver({});
    ui::clearOpeners();
    db::setClockOverride({});
    db::setWorkstationClockOverride({});
    ResetSharedState();
    // Each restore takes one cursor off the stack. A test that stopped in the middle may have left
    // some, and they would falsify the pointers noted by the next.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ui::setBoxes(nullptr);
    m_boxes.reset();
    m_db.reset();
}

// Every window of the Report menu is replaced by an opener that writes down its name and
// properties, so a click gives an entry like "frmReportDate: ReportType=I".
void tst_reportmenu::registerReportWindows()
{
    for (const char* name : kReportWindows)
        ui::registerPropertyOpener(QString::fromLatin1(name), [this, name](const ui::WindowProperties& p) -> QWidget* {
            m_openings << QString::fromLatin1(name) + QStringLiteral(": ") + propertyTexts(p).join(QStringLiteral(", "));
            // No window is made; the entry in m_openings is the whole result.
            return nullptr;
        });
}

// Signs the clerk in and reads the report setup before the window is built, so a change to the
// setup table or to saved rights has to be made before this call to show in the menus.
frmMainNew* tst_reportmenu::openWindow(const QString& code)
{
    ActiveUser = signIn(*m_db, code, kPassword);
    AdmittingReportSetup();
    m_window = testsupport::openMainWindow(*m_db, code, kPassword);
    // Leaves only the boxes that the test's own click brings up.
    boxes().shown.clear();
    return m_window;
}

// Finds an item by name whether it is a submenu or a plain item. A submenu's name belongs to its
// QMenu, and what is shown, hidden or enabled is that menu's action, so menus are looked for
// first. Null if neither exists.
QAction* tst_reportmenu::action(const QString& name) const
{
    if (auto* m = m_window->findChild<QMenu*>(name))
        return m->menuAction();
    return m_window->findChild<QAction*>(name);
}

// Climbs from the item to the menu bar and fails at the first hidden step. isVisible() of an
// action is a setting of its own, so it works on a window that has not been shown and says nothing
// about the menus above.
bool tst_reportmenu::reachable(QAction* a) const
{
    // A missing item counts as unreachable, so a misspelt name would pass a check for hidden items
    // but not one for shown items.
    if (!a || !a->isVisible())
        return false;
    // The top of the climb: the entry sits on the menu bar and was found visible just above.
    if (m_window->menuBar()->actions().contains(a))
        return true;
    // The menu that holds the item is found by searching them all, and the question is then asked
    // again for that menu's own entry. An item that no menu holds falls through to false.
    for (QMenu* m : m_window->findChildren<QMenu*>())
        if (m->actions().contains(a))
            return reachable(m->menuAction());
    return false;
}

// ---------------------------------------------------------------- visibility

void tst_reportmenu::itemsFollowTheirFlags_data()
{
    QTest::addColumn<QStringList>("off");         // report-setup columns set to 0
    QTest::addColumn<QStringList>("unreachable"); // items the clerk cannot see
    QTest::addColumn<QStringList>("reachable");   // items the clerk still sees
    // With no column switched off this row shows the starting point. The Philhealth item is
    // unreachable even so, because it lies under a menu that is hidden.
    QTest::newRow("every flag on") << QStringList{}
                                   << QStringList{"mnuPhilhealthMemberMonitoring"} // its menu is hidden
                                   << QStringList{"mnuDailySummary", "mnuDailyRepWalkInCase", "mnuReportHMOCompany",
                                                  "mnuMonthlyWalkInCase", "mnublnDefectiveRooms", "mnuCompanyList"};
    QTest::newRow("one flag, its item") << QStringList{"DailyAdmSummary"} << QStringList{"mnuDailySummary"}
                                        << QStringList{"mnuDailyLogbook", "mnuDailyRepHouseCase"};
    // One column hides five names: the submenu by its own flag, and the four cases under it only
    // because their parent is gone. The monthly walk-in item lies in another submenu and stays.
    QTest::newRow("daily patient type: its submenu and the four under it")
        << QStringList{"DailyReportOfPatientType"}
        << QStringList{"mnuDailyPatientType", "mnuDailyRepHouseCase", "mnuDailyRepPrivateCase",
                       "mnuDailyRepServiceCase", "mnuDailyRepWalkInCase"}
        << QStringList{"mnuMonthlyWalkInCase", "mnuDailySummary"};
    // mnuReportHMOCompany has a column of its own, CensusReportHMOandCompany, which stays on here;
    // it goes out of reach because it lies under the logbook's submenu.
    QTest::newRow("admission logbook: the submenu hides an item whose own flag is on")
        << QStringList{"StatAdmissionLogBook"}
        << QStringList{"mnuAdmLogbook", "mnuReportHMOCompany", "mnuMonthlyAdmLogbook", "mnuAdmLogbookbyRange",
                       "mnuMonthlySummaryAdmLogbook"}
        << QStringList{"mnuMonthlyRepPatientType", "mnuMonthlyMonitoringPhicMember"};
    QTest::newRow("monthly patient type") << QStringList{"StatMonthlyReportOfPatientType"}
                                          << QStringList{"mnuMonthlyRepHouseCase", "mnuMonthlyRepPrivateCase",
                                                         "mnuMonthlyRepServiceCase", "mnuMonthlyWalkInCase"}
                                          << QStringList{"mnuDailyRepWalkInCase", "mnuAdmLogbook"};
    // Both items read the same column, so a single 0 takes away two entries in one menu.
    QTest::newRow("one column, two items")
        << QStringList{"OtherTypeOfAdmissionSummaryReport"}
        << QStringList{"mnuListOfDischargeOrders", "mnuTypeOfAdmission"} << QStringList{"mnuWalkIn"};
    QTest::newRow("defective rooms") << QStringList{"OtherDefectiveRooms"} << QStringList{"mnublnDefectiveRooms"}
                                     << QStringList{"mnuRoomStatus"};
    // Six flags off at once, against three direct reports that have no flag and have to stay.
    QTest::newRow("the direct reports' flags")
        << QStringList{"DailyWatchersList", "OtherCompanyList", "OtherDoctorsPatientList", "OtherPatientWithBirthdays",
                       "OtherRoomAvailabilityReport", "OtherRoomStatusReport"}
        << QStringList{"mnuWatchersList", "mnuCompanyList", "mnuReportDoctorPxList", "MnuPatientWithBirthDate",
                       "mnuReportAvailability", "mnuRoomStatus"}
        << QStringList{"mnuDailyGuarantorsList", "mnuListOfActiveDoctors", "mnuSummaryRoomTransferPatient"};
}

void tst_reportmenu::itemsFollowTheirFlags()
{
    QFETCH(QStringList, off);
    QFETCH(QStringList, unreachable);
    QFETCH(QStringList, reachable);
    // The setup is read as the window is opened, so the columns are cleared before openWindow().
    for (const QString& column : off)
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET ") + column + QStringLiteral(" = 0"));
    QVERIFY(openWindow());
    // The list fetched from the row is also called reachable and hides the method, hence this->
    // here and below.
    for (const QString& name : unreachable)
        QVERIFY2(!this->reachable(action(name)), qPrintable(name));
    for (const QString& name : reachable)
        QVERIFY2(this->reachable(action(name)), qPrintable(name));
}

// With no report setup every flag reads false: each governed item is hidden, the others stay; the
// hidden menu's item follows its flag too.
void tst_reportmenu::withoutReportSetupOnlyTheUngovernedItemsShow()
{
    // The hidden menu's item follows its own flag, unseen while the menu stays hidden.
    QVERIFY(openWindow());
    // The item is visible by its own flag while the menu above it is not, which is the case where
    // isVisible() and reachable() give different answers.
    QVERIFY(action(QStringLiteral("mnuPhilhealthMemberMonitoring"))->isVisible());
    QVERIFY(!action(QStringLiteral("mnuReports"))->isVisible());
    // Deleting the window also empties the guarded pointer, and openWindow() then builds a second
    // one in the same test.
    delete m_window.data();

    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmReportSetup"));
    // As at a new start of the program.
    ReportSetupFlags.clear();
    // This flag is kept apart from ReportSetupFlags, so clearing those does not reset it; left
    // true, it would keep an item shown.
    OtherTypeOfAdmissionSummaryReport2 = false;
    QVERIFY(openWindow());
    // Goes through the whole table of governed items, then through those without a flag, so an
    // item added to the menu belongs in one of the two lists.
    for (const auto& [item, column] : kFlaggedItems)
        QVERIFY2(!reachable(action(QString::fromLatin1(item))), item);
    for (const char* item : kAlwaysShown)
        QVERIFY2(reachable(action(QString::fromLatin1(item))), item);
    // With its flag gone the item is hidden by itself, and not just by its menu as in the first
    // half.
    QVERIFY(!action(QStringLiteral("mnuPhilhealthMemberMonitoring"))->isVisible());
}

// ---------------------------------------------------------------- rights

void tst_reportmenu::reportMenuNeedsRight16_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("reportMenu");
    QTest::newRow("right 16") << "|16" << true;
    QTest::newRow("right 16 among others") << "|3|16|18" << true;
    QTest::newRow("other rights only") << "|1|3|9|15|17|18|19" << false;
    // "|160" begins with "|16" and would pass a plain text search; the right has to match a whole
    // entry between the bars.
    QTest::newRow("a right that reads like 16") << "|160|061" << false;
    QTest::newRow("no rights") << "" << false;
}

void tst_reportmenu::reportMenuNeedsRight16()
{
    QFETCH(QString, rights);
    QFETCH(bool, reportMenu);
    // Replaces the rights saved by init(), before the clerk signs in.
    Patient_Data::sp_Adm_SaveUserRights(db(), kNoReports, rights, kClerk);
    QVERIFY(openWindow(kNoReports));
    // The menu as a whole is switched, so its items need no check of their own here.
    QCOMPARE(action(QStringLiteral("mnuReport"))->isEnabled(), reportMenu);
    // "Summary Of Room Transfer/Patient" lies in the Admission menu and does not need the right.
    QVERIFY(action(QStringLiteral("mnuSummaryRoomTransferPatient"))->isEnabled());
    QVERIFY(action(QStringLiteral("mnuAdmission"))->isEnabled());
}

void tst_reportmenu::everyItemIsEnabledWithRight16()
{
    QVERIFY(openWindow());
    QVERIFY(action(QStringLiteral("mnuReport"))->isEnabled());
    // Every item of the menu and of its submenus, walked down from the menu.
    QStringList disabled;
    int items = 0;
    // A std::function, because the lambda has to call itself for the submenus.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // Submenu entries count as items too, and so do hidden ones, as actions() lists
            // whatever the menu holds.
            ++items;
            if (!a->isEnabled())
                disabled << a->objectName();
            if (a->menu())
                walk(a->menu());
        }
    };
    walk(m_window->findChild<QMenu*>(QStringLiteral("mnuReport")));
    // Comparing the list of names, and not just a count, makes a failure name the disabled items.
    QCOMPARE(disabled, QStringList{});
    // Has to be adjusted whenever an item is added to the menu or taken from it.
    QCOMPARE(items, 80); // "Monthly Report", the four groups and what they hold, submenus included
    for (const char* name : {"mnuSummaryRoomTransferPatient", "mnuPrinterSetup", "mnuPhilhealthMemberMonitoring"})
        QVERIFY2(action(QString::fromLatin1(name))->isEnabled(), name);
}

// A direct report's item stays off until the report viewer is there.
void tst_reportmenu::directReportsWaitForTheViewer()
{
    // Takes out the recorder set by init() before the window is built, so the window comes up with
    // no viewer to show a report in.
    SetReportViewerWindow({});
    QVERIFY(openWindow());
    // The names come from the direct reports' own list, so a report added there is checked here
    // without a change.
    for (const QString& item : directreports::items())
        QVERIFY2(!action(item)->isEnabled(), qPrintable(item));
    // The items without a command do not wait for anything.
    QVERIFY(action(QStringLiteral("mnublnDefectiveRooms"))->isEnabled());
    QVERIFY(action(QStringLiteral("mnuPrinterSetup"))->isEnabled());
}

// ---------------------------------------------------------------- the daily items and the period setting

void tst_reportmenu::dailyItemsFollowThePeriodSetting_data()
{
    QTest::addColumn<bool>("byPeriod");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opened");
    QTest::newRow("logbook, by day") << false << "mnuDailyLogbook"
                                     << "Daily Admission Logbook"
                                     << "frmReportDate: ReportType=I";
    QTest::newRow("logbook, by period") << true << "mnuDailyLogbook"
                                        << "Daily Admission Logbook"
                                        << "frmReportPeriod: ReportType=I";
    QTest::newRow("admission list, by day") << false << "mnuReportAdmissionList"
                                            << "Daily Admission List"
                                            << "frmReportDate: ReportType=A";
    // Here the letter changes with the dialog, A by day and M by period; likewise B and N for
    // discharges, G and AG for room transfers.
    QTest::newRow("admission list, by period") << true << "mnuReportAdmissionList"
                                               << "Daily Admission List"
                                               << "frmReportPeriod: ReportType=M";
    QTest::newRow("discharge list, by day") << false << "mnuReportDischargeList"
                                            << "Daily Discharge List"
                                            << "frmReportDate: ReportType=B";
    QTest::newRow("discharge list, by period") << true << "mnuReportDischargeList"
                                               << "Daily Discharge List"
                                               << "frmReportPeriod: ReportType=N";
    QTest::newRow("room transfers, by day") << false << "mnuDailySummaryofRoomTransfer"
                                            << "Daily Summary of Room Transfer"
                                            << "frmReportDate: ReportType=G";
    QTest::newRow("room transfers, by period") << true << "mnuDailySummaryofRoomTransfer"
                                               << "Daily Summary of Room Transfer"
                                               << "frmReportPeriod: ReportType=AG";
    // Not one of the four: the setting changes nothing.
    QTest::newRow("admission summary, by period setting") << true << "mnuDailySummary"
                                                          << "Daily Admission Summary"
                                                          << "frmReportDate: ReportType=O";
}

void tst_reportmenu::dailyItemsFollowThePeriodSetting()
{
    QFETCH(bool, byPeriod);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, opened);
    QVERIFY(openWindow());
    // Set after the window is open and just before the click, so the dialog has to be chosen when
    // the item is used and not when the menu is built.
    IsAllowByPeriodReport = byPeriod;
    QAction* a = action(item);
    QCOMPARE(shownCaption(a->text()), caption);
    a->trigger();
    // Exactly one opening, so the by-day and by-period dialogs cannot both have been asked for.
    QCOMPARE(m_openings, QStringList{opened});
    // The caption keeps saying "Daily" under either setting.
    QCOMPARE(shownCaption(a->text()), caption);
}

// ---------------------------------------------------------------- items without a command

void tst_reportmenu::itemsWithoutCommandDoNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Defective Rooms") << "mnublnDefectiveRooms"
                                     << "Defective Rooms";
    // The trailing space belongs to the caption, and the comparison is exact.
    QTest::newRow("Printer Setup") << "mnuPrinterSetup"
                                   << "Printer Setup ";
    QTest::newRow("Philhealth Member Monitoring") << "mnuPhilhealthMemberMonitoring"
                                                  << "Philhealth Member Monitoring";
}

void tst_reportmenu::itemsWithoutCommandDoNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QVERIFY(openWindow());
    QAction* a = action(item);
    QCOMPARE(shownCaption(a->text()), caption);
    QVERIFY(a->isEnabled());
    // The click has to pass without a trace: the four checks that follow cover windows, viewer,
    // sources and message boxes.
    a->trigger();
    QVERIFY(m_openings.isEmpty());
    QVERIFY(m_shown.isEmpty());
    QVERIFY(m_sourceCalls.isEmpty());
    QVERIFY(boxes().shown.empty());
}

// ---------------------------------------------------------------- the direct reports

void tst_reportmenu::directReportReachesTheViewer_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("itemCaption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("groupTree");
    // The source's run with the pointer: once, where the window runs the procedure first too (the
    // report takes the procedure's rows).
    QTest::addColumn<QStringList>("sourceCalls");
    // The three parts stand in one text with bars between them, and the test splits it again for
    // the comparison; a text here must not contain a bar of its own.
    QTest::addColumn<QString>("headerLines");     // hospital name | address | header lines
    QTest::newRow("List of Active Doctors")
        << "mnuListOfActiveDoctors"
        << "List of Active Doctors"
        << "ListDoctors.rpt"
        << "List Of Active Doctors" << true << QStringList{"ListDoctors() default"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026";
    // The one expected source call carries the procedure's name and not the report file's, and the
    // pointer noted during it is the arrow and not the default.
    QTest::newRow("Company List: the procedure once, under the arrow")
        << "mnuCompanyList"
        << "Company List"
        << "CompanyList.rpt"
        << "Company List" << true << QStringList{"sp_Adm_CompanyList() arrow"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026 09:00 AM";
    // The address is the report's only parameter; it appears in the source call and again in the
    // heading.
    QTest::newRow("Daily Guarantor's List: the address")
        << "mnuDailyGuarantorsList"
        << "Daily Guarantor's List"
        << "GuarantorsList.rpt"
        << "Daily Guarantor's List" << false
        << QStringList{"GuarantorsList(RIZAL AVE. COR. P. GOMEZ-STA. CRUZ) default"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026 09:00 AM";
    QTest::newRow("Daily Watcher's List: the address")
        << "mnuWatchersList"
        << "Daily Watcher's List"
        << "WatchersList.rpt"
        << "Daily Watcher's List" << false << QStringList{"WatchersList(RIZAL AVE. COR. P. GOMEZ-STA. CRUZ) default"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026 09:00 AM";
    // Both shared hospital texts are passed, the name first. The source runs under the busy
    // pointer, which has to be gone again by the time the viewer opens.
    QTest::newRow("Patient with BirthDays: name and address, under the hourglass")
        << "MnuPatientWithBirthDate"
        << "Patient with BirthDays"
        << "Patient_WithBirthDays.rpt"
        << "Patient With Birthday" << true
        << QStringList{"Patient_WithBirthDays(GENERAL HOSPITAL, INC., RIZAL AVE. COR. P. GOMEZ-STA. CRUZ) busy"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|12/14/2026";
    // The first parameter is empty, which stands for every doctor. The second is the click's time
    // from the workstation clock, 16:05 written as 04:05 PM, where most of the other headings
    // carry the server's 09:00 AM.
    QTest::newRow("Doctors Patient List: every doctor, the time of the click")
        << "mnuReportDoctorPxList"
        << "Doctors Patient List"
        << "DoctorPxList.rpt"
        << "Doctor's Patient List" << true
        << QStringList{"DoctorPxList(, Monday, December 14, 2026, 04:05 PM) busy"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of Monday, December 14, 2026, 04:05 PM";
    QTest::newRow("Room Availability Report: the procedure once")
        << "mnuReportAvailability"
        << "Room Availability Report"
        << "RoomAvailability.rpt"
        << "Room Availability" << true << QStringList{"sp_Adm_RoomAvailability() busy"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026 09:00 AM";
    QTest::newRow("Room Status Report")
        << "mnuRoomStatus"
        << "Room Status Report"
        << "rptRoomStatus.rpt"
        << "Room Status Report" << true << QStringList{"rptRoomStatus() busy"}
        << "GENERAL HOSPITAL, INC.|RIZAL AVE. COR. P. GOMEZ-STA. CRUZ|As of 12/14/2026 09:00 AM";
}

void tst_reportmenu::directReportReachesTheViewer()
{
    QFETCH(QString, item);
    QFETCH(QString, itemCaption);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(bool, groupTree);
    QFETCH(QStringList, sourceCalls);
    QFETCH(QString, headerLines);
    QVERIFY(openWindow());
    QAction* a = action(item);
    QCOMPARE(shownCaption(a->text()), itemCaption);
    QVERIFY(a->isEnabled());
    QList<QPair<QString, QVariantList>> statements;
    // Keeps each statement with its values from here on; the window is already open, so its own
    // reading is not included.
    db::setStatementObserver([&statements](const QSqlDatabase&, const QString& sql, const QVariantList& params) {
        statements.append({sql, params});
    });
    a->trigger();
    // Taken out before the checks, because a failed check returns at once and the observer refers
    // to the local list.
    db::setStatementObserver({});
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_sourceCalls, sourceCalls);
    // From the click to the viewer no statement runs twice with the same values.
    QVERIFY(!statements.isEmpty());
    // Text and values are compared together, so the same statement may run again with other values
    // but not with the same ones.
    for (const auto& st : std::as_const(statements))
        QVERIFY2(statements.count(st) == 1, qPrintable(QStringLiteral("%1 times: ").arg(statements.count(st)) + st.first));
    QCOMPARE(ReportFileName, file);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, caption);
    QCOMPARE(m_shown.at(0).showGroupTree, groupTree);
    QVERIFY(!m_shown.at(0).directPrint);
    QVERIFY(!m_shown.at(0).bareViewer);
    const report::Document& doc = *m_shown.at(0).document;
    QCOMPARE(doc.reportName, file);
    // The heading is put together as name, address and header lines and compared with the split
    // text: "name|address|As of 12/14/2026" gives three entries, the last being the only header
    // line.
    QCOMPARE(QStringList({doc.hospitalName, doc.hospitalAddress}) + doc.headerLines, headerLines.split(u'|'));
    // The pointer is the default again before the viewer shows, and stays so.
    QCOMPARE(m_pointerAtTheViewer, QStringLiteral("default"));
    QVERIFY(!QApplication::overrideCursor());
}

void tst_reportmenu::aDirectReportAsksTheReportsRightAsItRuns_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("runs");
    // The two refused reports lie in the Report menu; the third lies in the Admission menu and
    // runs without the right.
    QTest::newRow("the Report menu's Company List") << "mnuCompanyList" << false;
    QTest::newRow("the Report menu's Room Status Report") << "mnuRoomStatus" << false;
    QTest::newRow("Summary Of Room Transfer/Patient, given every clerk") << "mnuSummaryRoomTransferPatient" << true;
}

// The clerk's Reports right is taken at another workstation while her Report menu is still open to
// her: a report of that menu asks the right again as it runs, and is refused, naming it, before any
// procedure or report runs. The Admission menu's summary of one patient needs no such right.
void tst_reportmenu::aDirectReportAsksTheReportsRightAsItRuns()
{
    QFETCH(QString, item);
    QFETCH(bool, runs);
    // Opened while the clerk still has right 16, so the items are enabled and stay so after the
    // right is taken below.
    QVERIFY(openWindow());
    QAction* a = action(item);
    QVERIFY(a->isEnabled());
    // Needed by the summary, which reports on the selected patient; the other two rows do not
    // depend on it.
    QVERIFY(selectAdmission(m_window, m_a1));
    // Only the database changes. The open window is not told, so a refusal can come only from
    // asking again at the click.
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3|18"), kClerk);
    a->trigger();
    QCOMPARE(boxes().texts(), runs ? QStringList() : QStringList{workrights::RefusalText(workrights::Work::Reports)});
    // A refused report must leave no source call, which shows that the right is asked before any
    // data is read.
    QCOMPARE(m_sourceCalls.isEmpty(), !runs);
    QCOMPARE(m_shown.size(), runs ? 1 : 0);
    // Also after a refusal the pointer must not be left forced.
    QVERIFY(!QApplication::overrideCursor());
}

// "Summary Of Room Transfer/Patient" takes the row selected in the list into the header boxes first
// and reports on its admission number: the procedure gets it, and the report as its one parameter.
void tst_reportmenu::summaryReportsOnTheSelectedRow()
{
    QVERIFY(openWindow());
    QAction* a = action(QStringLiteral("mnuSummaryRoomTransferPatient"));
    QCOMPARE(shownCaption(a->text()), QStringLiteral("Summary Of Room Transfer/Patient"));
    // Selects REYES; the header box is then given the number of SANTOS, so the report shows which
    // of the two the command goes by.
    QVERIFY(selectAdmission(m_window, m_a1));
    // A header box out of step with the selection is filled again from the row.
    m_window->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->setText(m_a2);
    a->trigger();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    // The source was given the number of the selected row and not the one typed into the header
    // box.
    QCOMPARE(m_sourceCalls, QStringList{QStringLiteral("sp_Adm_SummaryOfRoomTransfer(%1) default").arg(m_a1)});
    // Builds the same report's description directly, to check its command text and parameters
    // apart from the run. The admission number is the last of the four values; this report needs
    // none of the others.
    const std::optional<directreports::DirectReport> r =
        directreports::directReport(QStringLiteral("mnuSummaryRoomTransferPatient"), {{}, {}, {}, m_a1});
    QCOMPARE(r->commandText(), QStringLiteral("Patient_Data..sp_Adm_SummaryOfRoomTransfer '%1'").arg(m_a1));
    QCOMPARE(r->params, QVariantList{m_a1});
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.at(0).caption, QStringLiteral("Summary of Room Transfer/Patient"));
    QVERIFY(!m_shown.at(0).showGroupTree);
    const report::Document& doc = *m_shown.at(0).document;
    // Fields are gathered over all blocks in document order, which puts the patient's name and
    // admission number first.
    QStringList fields;
    for (const report::Block& b : doc.blocks)
        for (const auto& [label, value] : b.fields)
            fields << label + QStringLiteral(": ") + value;
    QCOMPARE(fields.mid(0, 2), (QStringList{QStringLiteral("Patient Name: REYES, ANA"), QStringLiteral("Adm.#: ") + m_a1}));
    // Two stays: 102 until the move, 101 since.
    QStringList rooms;
    for (const report::Block& b : doc.blocks)
        for (const report::TableLine& l : b.lines)
            if (l.kind == report::TableLine::Detail)
                rooms << l.cells.value(1);
    // Oldest stay first: the room left on the 13th comes from the transfer record, and the present
    // room follows it.
    QCOMPARE(rooms, (QStringList{QStringLiteral("102"), QStringLiteral("101")}));
}

void tst_reportmenu::failingStepIsToldAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("brokenTable");
    QTest::addColumn<bool>("viewerFails");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start"); // the box's text begins so
    QTest::addColumn<QString>("end");   // and ends so
    QTest::addColumn<QString>("pointer"); // the pointer the box shows under
    // The text is left open at the start, because the database's own message stands there. The end
    // names the failing click procedure and is checked exactly.
    QTest::newRow("Company List: its procedure fails")
        << "mnuCompanyList"
        << "Build_File.tbCoCompany" << false << "Application Error"
        << ""
        << "\nin Quorvande.frmMainNew.mnuCompanyList_Click at line 1" << "default";
    // The hourglass is already taken back when the window tells the failure, hence "default".
    QTest::newRow("Room Availability Report: its procedure fails, under the hourglass")
        << "mnuReportAvailability"
        << "Patient_Data.tbAdmWaitingList" << false << "Application Error"
        << ""
        << "\nin Quorvande.frmMainNew.mnuReportAvailability_Click at line 1" << "default";
    QTest::newRow("Summary Of Room Transfer/Patient: its procedure fails")
        << "mnuSummaryRoomTransferPatient"
        << "Patient_Data.tbAdmRoomTransfer" << false << "Application Error"
        << ""
        << "\nin Quorvande.frmMainNew.mnuSummaryRoomTransferPatient_Click at line 1" << "default";
    // This failure is told by the report engine, not by the window's handler: the title is the
    // program's, and the text ends with the report definition that could not be run.
    QTest::newRow("List of Active Doctors: the report fails")
        << "mnuListOfActiveDoctors"
        << "Build_File.tbCoDoctor" << false << "Quorvande"
        << "OpenMainReport "
        << "/reports/ListDoctors.json" << "default";
    // The engine tells its failure while the command still holds the hourglass, so this box is the
    // one expected under "busy".
    QTest::newRow("Room Status Report: the report fails, under the hourglass")
        << "mnuRoomStatus"
        << "Build_File.tbCoRoom" << false << "Quorvande"
        << "OpenMainReport "
        << "/reports/rptRoomStatus.json" << "busy";
    // No table is broken here; the data is read and only the viewer throws, so the place named is
    // a later line of the procedure than in the rows above.
    QTest::newRow("Daily Watcher's List: the viewer fails")
        << "mnuWatchersList"
        << "" << true << "Application Error"
        << "The viewer cannot be shown."
        << "\nin Quorvande.frmMainNew.mnuWatchersList_Click at line 3" << "default";
}

void tst_reportmenu::failingStepIsToldAndTheProgramGoesOn()
{
    QFETCH(QString, item);
    QFETCH(QString, brokenTable);
    QFETCH(bool, viewerFails);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, pointer);
    QVERIFY(openWindow());
    QVERIFY(selectAdmission(m_window, m_a1));
    // The table's full name after the renaming, needed to rename it back: "Build_File.tbCoCompany"
    // becomes "Build_File.tbGoneForATest".
    const QString gone = brokenTable.section(u'.', 0, 0) + QStringLiteral(".tbGoneForATest");
    // Done after the window is open and the patient selected, so that only the report meets the
    // missing table. RENAME TO takes the bare name, and the table stays in its schema.
    if (!brokenTable.isEmpty())
        db::exec(db(), QStringLiteral("ALTER TABLE ") + brokenTable + QStringLiteral(" RENAME TO tbGoneForATest"));
    m_viewerFails = viewerFails;
    action(item)->trigger();
    QCOMPARE(boxes().shown.size(), size_t(1));
    QCOMPARE(boxes().shown.at(0).title, title);
    // An empty beginning matches any text, so rows that leave it empty check only the end.
    QVERIFY2(boxes().shown.at(0).text.startsWith(start), qPrintable(boxes().shown.at(0).text));
    QVERIFY2(boxes().shown.at(0).text.endsWith(end), qPrintable(boxes().shown.at(0).text));
    // The window's own box shows with the pointer back to the default; the report engine tells its
    // failure while the report is being prepared, under the pointer of the preparation.
    QCOMPARE(boxes().pointers, QStringList{pointer});
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!CurrentReport);
    // Whatever pointer the command had set has to be taken back on the failing path too.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_window);

    // The next run goes as usual.
    if (!brokenTable.isEmpty())
        db::exec(db(), QStringLiteral("ALTER TABLE ") + gone + QStringLiteral(" RENAME TO ") + brokenTable.section(u'.', 1));
    m_viewerFails = false;
    boxes().shown.clear();
    // The same command again, now expected to succeed, which shows that the failure left nothing
    // behind that blocks a later run.
    action(item)->trigger();
    QVERIFY2(boxes().shown.empty(), qPrintable(boxes().texts().join(u'\n')));
    QCOMPARE(m_shown.size(), 1);
}

// The test class has Q_OBJECT and is defined in this source file, so the moc output is included
// after it.
QTEST_MAIN(tst_reportmenu)
#include "tst_reportmenu.moc"
