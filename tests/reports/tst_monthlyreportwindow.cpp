// The statistics window as the clerk uses it: its first period and the periods the options set, each
// kind filling the grid, the print title, a run stopped by Stop or by closing the window, Refresh
// refused while a run goes on, a failing run told and marked incomplete, a failing count shown as
// failed; and the Report menu's "Monthly Report" opening one window without blocking.
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/user/clsWenlocke.h"
#include "platform/report/Document.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/windows/frmMonthlyReport.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QDate kWorkstation(2027, 1, 4);

QDateTime at(int y, int mo, int d, int h, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// The visible cells of a grid row, joined by "|".
QString rowText(const QTableWidget* grid, int row)
{
    // A note that spans the row (a run that did not end normally) is its one cell.
    if (grid->columnSpan(row, 0) > 1)
        return grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QTableWidgetItem* item = grid->item(row, c);
        cells << (item ? item->text() : QString());
    }
    return cells.join(QLatin1Char('|'));
}

QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList gridTexts(const QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << rowText(grid, r);
    return rows;
}

} // namespace

class tst_monthlyreportwindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void opensOnTheLastDayOfThePreviousMonth();
    void eachKindFillsTheGrid_data();
    void eachKindFillsTheGrid();
    void printTitle_data();
    void printTitle();
    void printSendsTheGridAsItStands();
    void stopEndsTheRunAndTheGridSaysItIsIncomplete();
    void refreshCannotStartASecondRun();
    void closingDuringARunStopsItFirst();
    void failingRunIsToldAndMarked();
    void failingCountRowShowsAsFailed();
    void rowsShowWhileTheRunGoesOn_data();
    void rowsShowWhileTheRunGoesOn();
    void activityTextsShowWhole();
    void menuItemOpensOneWindowWithoutBlocking();

private:
    QSqlDatabase db() const { return m_db->db(); }
    frmMonthlyReport* openWindow();
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMonthlyReport> m_window;
};

void tst_monthlyreportwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return at(2027, 1, 4, 9); });
    db::setWorkstationClockOverride([] { return QDateTime(kWorkstation, QTime(8, 0)); });
    const QSqlDatabase d = db();
    seed::clerk(d, kClerk, kPassword);
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|16"), kClerk); // the Report menu
    modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
    // Three admissions in December 2026: a walk-in newborn at night, one from an out-patient visit
    // in the morning (discharged 12/20 in the afternoon), a confined one on the 31st in the evening.
    seed::Admission a;
    a.admDate = at(2026, 12, 2, 5);
    a.service = QStringLiteral("13");
    seed::admit(d, seed::patient(d, {.lastName = "SANTOS", .firstName = "ANA"}), {}, a);
    seed::Admission b;
    b.admDate = at(2026, 12, 2, 9);
    b.opdIDNum = QStringLiteral("OPD-1");
    const QString second = seed::admit(d, seed::patient(d, {.lastName = "CRUZ", .firstName = "JOSE"}), {}, b);
    seed::discharge(d, second, at(2026, 12, 20, 15));
    seed::Admission c;
    c.admDate = at(2026, 12, 31, 20);
    seed::admit(d, seed::patient(d, {.lastName = "LIM", .firstName = "ROSA"}), {}, c);
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET Age = '30'"));
}

void tst_monthlyreportwindow::cleanup()
{
    delete m_window.data();
    modAdmitPatient::ActiveUser.reset();
    m_boxes.reset();
    db::setClockOverride({});
    db::setWorkstationClockOverride({});
    m_db.reset();
}

frmMonthlyReport* tst_monthlyreportwindow::openWindow()
{
    m_window = new frmMonthlyReport();
    m_window->Form_Load();
    m_window->show();
    return m_window;
}

void tst_monthlyreportwindow::opensOnTheLastDayOfThePreviousMonth()
{
    frmMonthlyReport* w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Monthly Report"));
    QCOMPARE(w->dtpPeriod[0]->date(), QDate(2026, 12, 31));
    QCOMPARE(w->dtpPeriod[1]->date(), QDate(2026, 12, 31));
    for (QRadioButton* o : w->optAdmissions)
        QVERIFY(!o->isChecked());
    // Activity Report and Patient List take the whole previous month; Admissions keeps it.
    w->dtpPeriod[0]->setDate(QDate(2026, 11, 5));
    w->optAdmissions[0]->click();
    QCOMPARE(w->dtpPeriod[0]->date(), QDate(2026, 11, 5));
    w->optAdmissions[2]->click();
    QCOMPARE(w->dtpPeriod[0]->date(), QDate(2026, 12, 1));
    QCOMPARE(w->dtpPeriod[1]->date(), QDate(2026, 12, 31));
    w->dtpPeriod[0]->setDate(QDate(2026, 11, 5));
    w->optAdmissions[3]->click();
    QCOMPARE(w->dtpPeriod[0]->date(), QDate(2026, 12, 1));
    QCOMPARE(w->dtpPeriod[1]->date(), QDate(2026, 12, 31));
}

void tst_monthlyreportwindow::eachKindFillsTheGrid_data()
{
    QTest::addColumn<int>("option"); // -1: none chosen
    QTest::addColumn<bool>("age");
    QTest::addColumn<QStringList>("rows");
    // Admissions: DAY Count Night AM PM Baby Cancelled ER Direct.
    QTest::newRow("Admissions") << 0 << false << QStringList{"2|2|1|1|0|1|0|0|1", "31|1|0|0|1|0|0|0|1"};
    QTest::newRow("Admissions with ages")
        << 0 << true << QStringList{"2|2|1|1|0|1|0|0|1|0|0|0|0|0|2|0|0", "31|1|0|0|1|0|0|0|1|0|0|0|0|0|1|0|0"};
    QTest::newRow("Discharges: DAY Count Night AM PM Baby") << 1 << false << QStringList{"20|1|0|0|1|0"};
    QTest::newRow("No option: DAY and Count") << -1 << false << QStringList{"2|2", "31|1"};
    QTest::newRow("Activity Report")
        << 2 << false
        << QStringList{"|Summary of Activities from 12/01/2026 to 12/31/2026|",
                       "|A Number of patients remaining forwarded from the previous month|0",
                       "|B Number of patients admitted for the month|3",
                       "|C Number of patients discharged for the month|1",
                       "|     a) PhilHealth Members / Beneficiaries|0", "|     b) non-PhilHealth|1",
                       "|D Number of patients remaining to be forwarded to the succeeding month|2"};
    QTest::newRow("Patient List") << 3 << false
                                  << QStringList{"12/02/2026 05:00:00 AM|SANTOS ANA|||Y",
                                                 "12/02/2026 09:00:00 AM|CRUZ JOSE|||",
                                                 "12/31/2026 08:00:00 PM|LIM ROSA|||Y"};
}

void tst_monthlyreportwindow::eachKindFillsTheGrid()
{
    QFETCH(int, option);
    QFETCH(bool, age);
    QFETCH(QStringList, rows);
    frmMonthlyReport* w = openWindow();
    if (option >= 0)
        w->optAdmissions[option]->click();
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    w->dtpPeriod[1]->setDate(QDate(2026, 12, 31));
    w->chkType->setChecked(age);
    w->cmdOK->click();
    QCOMPARE(gridTexts(w->Grid1), rows);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
}

void tst_monthlyreportwindow::printTitle_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("age");
    QTest::addColumn<QString>("title");
    QTest::newRow("Discharges with Age") << 1 << true << "Discharge Age Report for 12/01/2026 to 12/31/2026";
    QTest::newRow("Admissions") << 0 << false << "Admission Report for 12/01/2026 to 12/31/2026";
    QTest::newRow("Activity Report: no kind word") << 2 << false << "Report for 12/01/2026 to 12/31/2026";
    QTest::newRow("Patient List with Age") << 3 << true << "Age Report for 12/01/2026 to 12/31/2026";
}

void tst_monthlyreportwindow::printTitle()
{
    QFETCH(int, option);
    QFETCH(bool, age);
    QFETCH(QString, title);
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[option]->click();
    w->chkType->setChecked(age);
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    w->dtpPeriod[1]->setDate(QDate(2026, 12, 31));
    QCOMPARE(w->printTitle(), title);
}

void tst_monthlyreportwindow::printSendsTheGridAsItStands()
{
    QList<report::Document> printed;
    classlib::TAVRENClasses::setGridPrinter([&printed](const report::Document& doc) { printed << doc; });
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[1]->click();
    w->chkType->setChecked(true);
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    w->cmdOK->click();
    w->cmdPrint->click();
    classlib::TAVRENClasses::setGridPrinter({});
    QCOMPARE(printed.size(), 1);
    const report::Document& doc = printed.at(0);
    QCOMPARE(doc.title, QStringLiteral("Discharge Age Report for 12/01/2026 to 12/31/2026"));
    // Discharges with Age: DAY, Count, Night, AM, PM, Baby and the eight bands, one day.
    QStringList headings;
    for (const report::ColumnLayout& c : doc.blocks.at(0).layout.at(0))
        headings << c.heading;
    QCOMPARE(headings, (QStringList{"DAY", "Count", "Night ", "AM", "PM", "Baby ", "<1yo", "1 to 4", "5 to 9",
                                    "10 to 14", "15 to 19", "20 to 44", "45 to 64", "65 up"}));
    QVERIFY(doc.page.landscape);
    QCOMPARE(doc.blocks.at(0).lines.size(), 1);
    QVERIFY(m_boxes->boxes.texts().isEmpty());
}

void tst_monthlyreportwindow::stopEndsTheRunAndTheGridSaysItIsIncomplete()
{
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[0]->click();
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    // Stop is clicked as soon as the run yields after its first record: the day in progress is not
    // made, and the grid says the figures are incomplete.
    QTimer::singleShot(0, w, [w] { w->cmdStop->click(); });
    w->cmdOK->click();
    QCOMPARE(gridTexts(w->Grid1), QStringList{frmMonthlyReport::kIncomplete});
    QVERIFY(!w->isRunning());
    QVERIFY(w->cmdOK->isEnabled());
    // The next Refresh starts afresh.
    w->cmdOK->click();
    QCOMPARE(w->Grid1->rowCount(), 2);
}

void tst_monthlyreportwindow::refreshCannotStartASecondRun()
{
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[0]->click();
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    bool refreshEnabled = true;
    bool optionsEnabled = true;
    QTimer::singleShot(0, w, [&] {
        refreshEnabled = w->cmdOK->isEnabled();
        optionsEnabled = w->optAdmissions[1]->isEnabled() || w->chkType->isEnabled();
        w->cmdOK_Click(); // even called directly, no run starts inside the run
    });
    w->cmdOK->click();
    QVERIFY(!refreshEnabled);
    QVERIFY(!optionsEnabled);
    QCOMPARE(gridTexts(w->Grid1), (QStringList{"2|2|1|1|0|1|0|0|1", "31|1|0|0|1|0|0|0|1"}));
    QVERIFY(w->cmdOK->isEnabled());
    QVERIFY(w->optAdmissions[1]->isEnabled());
}

void tst_monthlyreportwindow::closingDuringARunStopsItFirst()
{
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[3]->click();
    bool visibleWhileStopping = false;
    QTimer::singleShot(0, w, [&] {
        w->close();
        visibleWhileStopping = w->isVisible();
    });
    w->cmdOK->click();
    // The close waited for the run to stop, then the window closed (and goes).
    QVERIFY(visibleWhileStopping);
    QVERIFY(!w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window.isNull());
}

void tst_monthlyreportwindow::failingRunIsToldAndMarked()
{
    db::execute(db(), QStringLiteral("DROP TABLE Patient_Data.tbERMaster"));
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[0]->click();
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    w->cmdOK->click();
    QCOMPARE(gridTexts(w->Grid1), QStringList{frmMonthlyReport::kFailed});
    const QStringList told = m_boxes->boxes.texts();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("in Quorvande.frmMonthlyReport.cmdOk_Click ")), qPrintable(told[0]));
    QVERIFY(w->cmdOK->isEnabled());
    // The technical log names the part of the run that failed: the ER visits' count.
    QVERIFY2(technicalLog().contains(QStringLiteral("Error on ER. ")), qPrintable(technicalLog()));
}

void tst_monthlyreportwindow::failingCountRowShowsAsFailed()
{
    db::execute(db(), QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN Used_PHICMemberNumber"));
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[2]->click();
    w->cmdOK->click();
    const QStringList rows = gridTexts(w->Grid1);
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows[4], QStringLiteral("|     a) PhilHealth Members / Beneficiaries|failed"));
    QCOMPARE(rows[5], QStringLiteral("|     b) non-PhilHealth|failed"));
    QCOMPARE(rows[6], QStringLiteral("|D Number of patients remaining to be forwarded to the succeeding month|2"));
}

void tst_monthlyreportwindow::rowsShowWhileTheRunGoesOn_data()
{
    // The rows the grid shows when the run yields after the last record (the day statistics: the
    // day of that record is made only when the run ends).
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("shownBeforeTheEnd");
    QTest::newRow("admissions") << 0 << QStringList{"2|2|1|1|0|1|0|0|1"};
    QTest::newRow("patient list") << 3
                                  << QStringList{"12/02/2026 05:00:00 AM|SANTOS ANA|||Y",
                                                 "12/02/2026 09:00:00 AM|CRUZ JOSE|||",
                                                 "12/31/2026 08:00:00 PM|LIM ROSA|||Y"};
}

void tst_monthlyreportwindow::rowsShowWhileTheRunGoesOn()
{
    QFETCH(int, option);
    QFETCH(QStringList, shownBeforeTheEnd);
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[option]->click();
    w->dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    w->dtpPeriod[1]->setDate(QDate(2026, 12, 31));
    // Each time the run yields, what the grid shows then is kept; the last look is after the last
    // record, before the run has ended.
    QStringList lastSeen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, w, [&] {
        if (w->isRunning())
            lastSeen = gridTexts(w->Grid1);
    });
    poll.start(0);
    w->cmdOK->click();
    poll.stop();
    QCOMPARE(lastSeen, shownBeforeTheEnd);
}

void tst_monthlyreportwindow::activityTextsShowWhole()
{
    frmMonthlyReport* w = openWindow();
    w->optAdmissions[2]->click();
    w->cmdOK->click();
    const QFontMetrics metrics(w->Grid1->font());
    for (int r = 0; r < w->Grid1->rowCount(); ++r) {
        const QString text = w->Grid1->item(r, 1)->text();
        QVERIFY2(metrics.horizontalAdvance(text) < w->Grid1->columnWidth(1), qPrintable(text));
    }
}

void tst_monthlyreportwindow::menuItemOpensOneWindowWithoutBlocking()
{
    frmMonthlyReport::registerAsOpener();
    QVERIFY(frmMainNew::IsCommandBuilt(QStringLiteral("mnuMonthlyReport")));
    std::unique_ptr<frmMainNew> main(openMainWindow(*m_db, kClerk, kPassword));
    auto* item = main->findChild<QAction*>(QStringLiteral("mnuMonthlyReport"));
    QVERIFY(item);
    item->trigger(); // returns: the window does not block
    frmMonthlyReport* first = frmMonthlyReport::current();
    QVERIFY(first);
    m_window = first;
    QVERIFY(!first->isModal());
    QVERIFY(first->isVisible());
    first->optAdmissions[1]->click();
    item->trigger();
    QCOMPARE(frmMonthlyReport::current(), first);
    QVERIFY(first->optAdmissions[1]->isChecked());
}

QTEST_MAIN(tst_monthlyreportwindow)
#include "tst_monthlyreportwindow.moc"
