/*
 * Runs the statistics window, where four options choose day counts of admissions or of discharges,
 * an activity summary or a patient list, all shown in one grid. cmdOK_Click copies the controls
 * into an Options value, locks them and passes the value to one of three Run methods, each of
 * which first lays out the grid's columns anew. The day and patient runs receive keepGoing, which
 * lets Stop and closing be handled while the run is still on the stack. StopRequested, m_running
 * and m_closeAfterRun carry those events to the run and to its end.
 */
#include "reports/windows/frmMonthlyReport.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/report/qt/Printing.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ColumnFit.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reports/windows/ReportRun.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmMonthlyReport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <stdexcept>

namespace {

using statistics::Kind;

// Holds the one window of this kind. The window deletes itself on closing, and the QPointer then
// turns null by itself, so no caller meets a dangling pointer.
QPointer<frmMonthlyReport>& openStatisticsWindow()
{
    static QPointer<frmMonthlyReport> window;
    return window;
}

// Grid1's twenty columns: headings of the day statistics.
const QStringList kHeadings{QStringLiteral("DAY"),      QStringLiteral("Count"),    QStringLiteral("Night "),
                            QStringLiteral("AM"),       QStringLiteral("PM"),       QStringLiteral("Baby "),
                            QStringLiteral("Cancelled "), QStringLiteral("ER"),     QStringLiteral("Direct"),
                            QString(),                  QString(),                  QStringLiteral("<1yo"),
                            QStringLiteral("1 to 4"),   QStringLiteral("5 to 9"),   QStringLiteral("10 to 14"),
                            QStringLiteral("15 to 19"), QStringLiteral("20 to 44"), QStringLiteral("45 to 64"),
                            QStringLiteral("65 up"),    QString()};
constexpr int kColumns = 20;
// Band b goes into column 11 + b: "<1yo" is band 0 in column 11, and "65 up" is band 7 in column
// 18. The headings above have to keep that order.
constexpr int kFirstBand = 11;

const QStringList kListHeadings{QStringLiteral("AdmDate"), QStringLiteral("PatientName"),
                                QStringLiteral("AdmissionType "), QStringLiteral("Notice of Admission "),
                                QStringLiteral("Direct Admission")};

// Without a logged-in user the text is dropped silently, so callers need not check for one.
void technicalLog(const QString& text)
{
    if (modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser->addlog(text);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // The grid takes ownership of the new item and deletes the one it replaces. The row must
    // already exist, which is why callers go through appendRow first.
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// The patient list's filter as the window limits it and its run checks it.
QList<db::SearchBox> patientListFilterBoxes(const QString& text)
{
    return {{QStringLiteral("txtFilter"), statistics::kFilterCaption, text, statistics::kFilterCharacters}};
}

int appendRow(QTableWidget* grid)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    return row;
}

} // namespace

frmMonthlyReport::frmMonthlyReport(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmMonthlyReport>())
{
    // Creates the controls, so it has to come before every pointer and control array taken from
    // them below.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(ui::twips(11490), ui::twips(9735));
    // Counts, and a patient list that masks a confidential admission for every clerk: the window stays
    // as it is for a clerk who unlocks the program and holds the Report menu's right.
    ui::keepAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::Reports)));
    optAdmissions = ui::controlArray<QRadioButton>(this, "optAdmissions", 4);
    chkType = m_ui->chkType_2;
    txtFilter = m_ui->txtFilter;
    dtpPeriod = ui::controlArray<QDateEdit>(this, "dtpPeriod", 2);
    cmdOK = m_ui->cmdOK;
    cmdPrint = m_ui->cmdPrint;
    cmdStop = m_ui->cmdStop;
    cmdCancel = m_ui->cmdCancel;
    Grid1 = m_ui->Grid1;
    Grid1->verticalHeader()->hide();
    // Connected to clicked, not toggled: only a clerk's click sets the dates, not a change made by
    // code. The index is captured by value, so each button reports its own.
    for (int i = 0; i < optAdmissions.size(); ++i)
        connect(optAdmissions[i], &QRadioButton::clicked, this, [this, i] { optAdmissions_Click(i); });
    // Only the limits matter here, hence the empty text; cmdOK_Click builds the same list with the
    // real filter when it checks it.
    ui::limitBoxes(this, patientListFilterBoxes({}));
    connect(cmdOK, &QPushButton::clicked, this, &frmMonthlyReport::cmdOK_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMonthlyReport::cmdPrint_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmMonthlyReport::cmdStop_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMonthlyReport::cmdCancel_Click);
}

frmMonthlyReport::~frmMonthlyReport() = default;

// A window that exists but is hidden counts as none, so the opener then makes a new one.
frmMonthlyReport* frmMonthlyReport::current()
{
    frmMonthlyReport* w = openStatisticsWindow().data();
    return w && w->isVisible() ? w : nullptr;
}

void frmMonthlyReport::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        if (frmMonthlyReport* open = current()) {
            open->raise();
            open->activateWindow();
            return static_cast<QWidget*>(open);
        }
        auto* window = new frmMonthlyReport();
        // Stored before loading and showing, so that current() finds this window as soon as it is
        // visible.
        openStatisticsWindow() = window;
        window->Form_Load();
        window->show();
        return static_cast<QWidget*>(window);
    });
}

void frmMonthlyReport::setGridHeaders()
{
    // Removes the heading items along with the cells, so the labels must be set afterwards.
    // Showing the header again undoes the activity summary, which hides it.
    Grid1->clear();
    Grid1->setColumnCount(kColumns);
    Grid1->setHorizontalHeaderLabels(kHeadings);
    Grid1->horizontalHeader()->show();
}

void frmMonthlyReport::Form_Load()
{
    setGridHeaders();
    Grid1->setRowCount(1);
    // The period on opening is the last day of the previous month, by the workstation's clock.
    const QDate today = db::workstationNow().date();
    // Starting from the first of this month avoids any month length: on March 15, 2024 it goes to
    // March 1 and back one day to February 29.
    const QDate lastOfPrevious = QDate(today.year(), today.month(), 1).addDays(-1);
    dtpPeriod[0]->setDate(lastOfPrevious);
    dtpPeriod[1]->setDate(lastOfPrevious);
    Grid1->setColumnWidth(0, ui::twips(500));
    Grid1->setColumnWidth(1, ui::twips(800));
}

void frmMonthlyReport::optAdmissions_Click(int index)
{
    // The activity summary and the patient list take the whole previous month; the day statistics
    // keep the dates.
    const QDate today = db::workstationNow().date();
    census::Period p;
    if (index == 2)
        p = statistics::activityDefaultPeriod(today);
    else if (index == 3)
        p = statistics::patientListDefaultPeriod(today);
    else
        return;
    dtpPeriod[0]->setDate(p.from);
    dtpPeriod[1]->setDate(p.to);
}

statistics::Options frmMonthlyReport::readOptions() const
{
    statistics::Options o;
    // Listed in the order of the optAdmissions buttons, whose index picks the kind; a button added
    // or moved needs the same change here and in optAdmissions_Click.
    static constexpr Kind kinds[] = {Kind::Admissions, Kind::Discharges, Kind::ActivityReport, Kind::PatientList};
    for (int i = 0; i < optAdmissions.size(); ++i)
        if (optAdmissions[i]->isChecked())
            o.kind = kinds[i];
    o.withAge = chkType->isChecked();
    o.period = {dtpPeriod[0]->date(), dtpPeriod[1]->date()};
    o.admissionTypeFilter = txtFilter->text();
    return o;
}

// Locks the inputs because keepGoing handles clicks in the middle of a run. Stop and Cancel are
// left enabled, as they are the clerk's way to end it.
void frmMonthlyReport::setRunning(bool running)
{
    m_running = running;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdOK, chkType, txtFilter, dtpPeriod[0], dtpPeriod[1]})
        w->setEnabled(!running);
    for (QRadioButton* o : optAdmissions)
        o->setEnabled(!running);
}

// Handles waiting events first and reads the flag after, so a click on Stop that is already queued
// counts at once. Other slots of this window can therefore run inside a run, which is what
// m_running guards against.
bool frmMonthlyReport::keepGoing()
{
    QCoreApplication::processEvents();
    return !StopRequested;
}

void frmMonthlyReport::cmdOK_Click()
{
    // m_running is tested first, so an OK arriving during a run ends here before the rights check
    // can show its box.
    if (m_running || !reports::clerkMayReport() || !ui::typedDatesTaken(dtpPeriod))
        return;
    // A copy taken once: the whole run works from these values and not from the controls.
    const statistics::Options options = readOptions();
    // The patient list's filter, when the database cannot look for it as it is: refused at its box
    // before the run, and the grid stays as it was.
    if (options.kind == Kind::PatientList &&
        ui::showRefusal(this, db::firstUnsearchable(patientListFilterBoxes(options.admissionTypeFilter))))
        return;
    // Clears the stop of an earlier run; left set, it would end the new one at its first
    // keepGoing.
    StopRequested = false;
    setRunning(true);
    ui::guarded(kWindow, QStringLiteral("cmdOk_Click"), __LINE__, [&] {
        if (options.kind == Kind::ActivityReport)
            RunActivityReport(options);
        else if (options.kind == Kind::PatientList)
            RunPatientList(options);
        else
            RunDayStatistics(options);
        // Headings and values are shown whole on a clerk's desktop, whatever its font.
        ui::widenColumnsToFit(Grid1);
    });
    // Reached after a failed run as well, since guarded reports the exception itself. It must come
    // before close(), because closeEvent refuses to close while m_running is set.
    setRunning(false);
    if (m_closeAfterRun)
        close();
}

void frmMonthlyReport::RunDayStatistics(const statistics::Options& options)
{
    setGridHeaders();
    Grid1->setRowCount(0);
    const bool admissions = options.kind == Kind::Admissions;
    // Neither flag holds for the other two kinds, but cmdOK_Click sends those to their own
    // methods.
    const bool splitByTime = admissions || options.kind == Kind::Discharges;
    // DAY is wide enough for a date when the period reaches over two months.
    if (Grid1->columnWidth(0) < ui::twips(500))
        Grid1->setColumnWidth(0, ui::twips(500));
    // Up to two characters is a bare day number; anything longer is a date and needs the wider
    // column.
    if (statistics::dayText(options.period.to, options.period).size() > 2)
        Grid1->setColumnWidth(0, ui::twips(1200));
    Grid1->setColumnWidth(1, ui::twips(1000));
    for (int c = 2; c < kColumns; ++c) {
        // Discharges with ages, for example, show columns 2 to 5 and the age bands, while 6 to 8
        // stay hidden as they belong to admissions. Columns 9 and 10 match no condition and are
        // hidden in every day run. Each column is set both ways because the other two reports
        // unhide theirs.
        const bool shown = (c >= 2 && c <= 5 && splitByTime) || (c >= 6 && c <= 8 && admissions) ||
                           (c >= kFirstBand && c < kFirstBand + statistics::kBandCount && options.withAge);
        Grid1->setColumnHidden(c, !shown);
        if (shown)
            Grid1->setColumnWidth(c, ui::twips(800));
    }
    ui::widenColumnsToFit(Grid1);
    // Each day row shows as soon as its day is counted.
    auto showDay = [&](const statistics::DayRow& d) {
        const int r = appendRow(Grid1);
        // In the order of headings 1 to 8, since column c takes values[c - 1]. Hidden columns are
        // filled too; only their visibility depends on the options.
        const int values[] = {d.count, d.night, d.am, d.pm, d.baby, d.cancelled, d.er, d.direct};
        setCell(Grid1, r, 0, statistics::dayText(d.date, options.period));
        for (int c = 1; c <= 8; ++c)
            setCell(Grid1, r, c, QString::number(values[c - 1]));
        for (int b = 0; b < statistics::kBandCount; ++b)
            setCell(Grid1, r, kFirstBand + b, QString::number(d.bands[size_t(b)]));
    };
    // showDay and keepGoing are called back during this call, so the grid grows and the window
    // answers while the days are counted.
    const statistics::DayRun run = statistics::dayStatistics(
        modAdmitPatient::userConnection(), options, [this] { return keepGoing(); }, technicalLog, showDay);
    markIncomplete(run.stopped, run.error, run.step, QStringLiteral("cmdOk_Click"));
}

void frmMonthlyReport::RunActivityReport(const statistics::Options& options)
{
    Grid1->clear();
    Grid1->setRowCount(0);
    Grid1->setColumnCount(3);
    Grid1->setHorizontalHeaderLabels({QString(), QString(), QString()});
    Grid1->horizontalHeader()->hide(); // the summary has no heading row
    for (int c = 0; c < 3; ++c)
        Grid1->setColumnHidden(c, false);
    // Column 0 gets no text in this report and stands as a left margin; texts go into column 1 and
    // counts into column 2.
    Grid1->setColumnWidth(0, ui::twips(800));
    Grid1->setColumnWidth(2, ui::twips(1000));
    const statistics::ActivitySummary s =
        statistics::activitySummary(modAdmitPatient::userConnection(), options.period, technicalLog);
    setCell(Grid1, appendRow(Grid1), 1, s.title);
    for (const statistics::CountRow& c : s.rows) {
        const int r = appendRow(Grid1);
        setCell(Grid1, r, 1, c.text);
        // A count without a value shows the failure text in its own row, and the other rows keep
        // their numbers.
        setCell(Grid1, r, 2, c.count ? QString::number(*c.count) : statistics::kFailedCount);
    }
}

void frmMonthlyReport::RunPatientList(const statistics::Options& options)
{
    Grid1->clear();
    Grid1->setRowCount(0);
    Grid1->setColumnCount(kListHeadings.size());
    Grid1->setHorizontalHeaderLabels(kListHeadings);
    Grid1->horizontalHeader()->show();
    // In twips, one for each entry of kListHeadings; the loop runs over the headings, so a new
    // heading needs a width here and a cell in showPatient.
    const int widths[] = {1800, 4000, 1200, 1200, 1200};
    for (int c = 0; c < kListHeadings.size(); ++c) {
        Grid1->setColumnHidden(c, false);
        Grid1->setColumnWidth(c, ui::twips(widths[c]));
    }
    ui::widenColumnsToFit(Grid1);
    auto showPatient = [this](const statistics::PatientRow& p) {
        const int r = appendRow(Grid1);
        const QString cells[] = {p.admDate, p.patientName, p.admissionType, p.noticeOfAdmission, p.direct};
        for (int c = 0; c < 5; ++c)
            setCell(Grid1, r, c, cells[c]);
    };
    const statistics::PatientListRun run = statistics::patientList(
        modAdmitPatient::userConnection(), options, [this] { return keepGoing(); }, showPatient);
    markIncomplete(run.stopped, run.error, run.step, QStringLiteral("RunPatientList"));
}

// Adds a last row telling that the rows above are not the whole result; those rows stay in the
// grid. A run that ended normally adds nothing. When a run was both stopped and failed, the error
// decides the text, and only an error is logged and shown in a box.
void frmMonthlyReport::markIncomplete(bool stopped, const QString& error, const QString& step,
                                      const QString& procedure)
{
    if (!stopped && error.isEmpty())
        return;
    const int r = appendRow(Grid1);
    setCell(Grid1, r, 0, error.isEmpty() ? kIncomplete : kFailed);
    // Spans the full width so that the text is not cut off at the narrow first column.
    Grid1->setSpan(r, 0, 1, Grid1->columnCount());
    if (!error.isEmpty()) {
        technicalLog(QStringLiteral("Error on ") + step + QStringLiteral(". ") + error);
        ui::applicationError(error, kWindow, procedure, __LINE__);
    }
}

// Builds the title from optional words: admissions with ages for January 2024 give "Admission Age
// Report for 01/01/2024 to 01/31/2024". The activity summary and the patient list add no word of
// their own.
QString frmMonthlyReport::printTitle() const
{
    QString title;
    if (optAdmissions[0]->isChecked())
        title += QStringLiteral("Admission ");
    else if (optAdmissions[1]->isChecked())
        title += QStringLiteral("Discharge ");
    if (chkType->isChecked())
        title += QStringLiteral("Age ");
    return title + QStringLiteral("Report for ") + census::dateText(dtpPeriod[0]->date()) + QStringLiteral(" to ") +
           census::dateText(dtpPeriod[1]->date());
}

void frmMonthlyReport::cmdPrint_Click()
{
    if (!reports::clerkMayReport())
        return;
    ui::guarded(kWindow, QStringLiteral("cmdPrint_Click"), __LINE__, [this] {
        // The grid is printed through the user object, so there must be one; the exception reaches
        // the clerk as guarded's error box.
        if (!modAdmitPatient::ActiveUser)
            throw std::runtime_error("No user is logged in.");
        modAdmitPatient::ActiveUser->TAVRENClasses().PrintGrid(printTitle(), *Grid1->model(),
                                                               report::gridColumnWidths(Grid1));
    });
}

void frmMonthlyReport::cmdStop_Click()
{
    // Only sets the flag. The run ends when it next calls keepGoing, and the rows it has already
    // delivered stay.
    StopRequested = true;
}

void frmMonthlyReport::cmdCancel_Click()
{
    close();
}

void frmMonthlyReport::closeEvent(QCloseEvent* event)
{
    // A run in progress is stopped first; the window closes when it has ended.
    if (m_running) {
        // Destroying the window here would pull it from under the run, which is still on the
        // stack. The event is refused instead, and cmdOK_Click closes the window once the run has
        // returned.
        StopRequested = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmMonthlyReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through close() like the Cancel button, so Escape during a run also stops it first.
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
