// The GUI thread's turns while windows open on a generated hospital (offscreen): the ER/OPD inbox
// and the reservation list, each opened as the main window's tool bar opens it; then the yearly
// reports and the monthly statistical report from the clerk's OK in their dialog until the report is
// ready for its viewer.
//
//   windowturns [FOLDER] [--runs N] [--requests N]
//
// FOLDER: a generated SQLite database, reused (made with 200,000 patients when missing; the bench
// adds its clerk). --requests: rows of each kind in the shared request tables when the database is
// made (default 150,000). Each run opens the window in a turn of its own, lets the loop run 3 s and
// keeps every turn of 1 ms or more; it prints, for each window, the longest turn (clock / thread CPU
// ms) min and median of the runs (default 3) against the window's 100 ms, when the rows were on
// screen (the first opening apart: the windows share one worker, as they share the main window's in
// the program, whose connection the first read finds cold), the statement that the opening turn held
// before it was read aside (the read alone, on the GUI thread, and on a connection just opened), and
// the opening of a connection. Timing runs belong on two cores (taskset -c 2,3) and say whether the
// machine was shared.
// For a report the OK runs nested loops (the progress dialog's), so the bench prints the GUI thread's
// longest hold (the longest stretch between two moments it was in a loop, GuiTurns.h) from the OK
// until the viewer is asked for, min and median against 100 ms, when the progress dialog showed and
// when the report was ready; the years and month are those of bench/reports (2026, November 2026).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "GuiTurns.h"

#include "handover/frmER_Communication.h"
#include "handover/rules/ERCommunication.h"
#include "platform/report/qt/ProgressDialogWatch.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/report/ReportFiles.h"
#include "reports/ReportSources.h"
#include "reports/windows/frmReportMonth.h"
#include "reports/windows/frmReportYear.h"
#include "reservations/ReservationListModel.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/rules/ReservationList.h"
#include "services/AsideReads.h"
#include "services/DemoDatabase.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QPointer>
#include <QTextStream>
#include <QTreeWidget>
#include <functional>

using namespace benchsupport;

namespace {

constexpr double kAimMs = 100;

struct Walk {
    double longestMs = 0, longestCpuMs = 0;
    double rowsAfterMs = -1; // since the opening turn began; -1: never within the run
    int rows = 0;
};

// Opens the window in a turn of its own, runs the loop 3 s and reads the turns. rowsShown: the rows
// on screen once the list is filled (0 for an empty list read back), -1 before.
Walk walk(TimedApplication& app, const QString& window, const std::function<int(QWidget*)>& rowsShown)
{
    Walk w;
    QPointer<QWidget> opened;
    QElapsedTimer since;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (w.rowsAfterMs < 0 && opened && rowsShown(opened) >= 0) {
            w.rowsAfterMs = double(since.nsecsElapsed()) / 1e6;
            w.rows = rowsShown(opened);
        }
    });
    app.record(1.0);
    QTimer::singleShot(0, [&] {
        since.start();
        opened = ui::openWindow(window);
        poll.start();
    });
    app.runFor(3000);
    poll.stop();
    for (const Turn& t : app.turns())
        if (t.wallMs > w.longestMs) {
            w.longestMs = t.wallMs;
            w.longestCpuMs = t.cpuMs;
        }
    if (opened)
        opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}

struct ReportWalk {
    double longestHoldMs = 0;
    double progressAtMs = -1; // the progress dialog on screen; -1: never
    double readyAtMs = -1;    // the viewer asked for; -1: not within the run
};

// Loads and shows a report dialog (made by make), lets it paint, then clicks its OK in a turn of its
// own and runs the loop until the report asks for its viewer (at most 120 s), keeping the holds.
ReportWalk reportWalk(TimedApplication& app, const std::function<QDialog*()>& make)
{
    ReportWalk w;
    QPointer<QDialog> dialog = make();
    dialog->show();
    app.runFor(200);
    QEventLoop loop;
    QElapsedTimer since;
    modAdmitPatient::SetReportViewerWindow([&](const modAdmitPatient::ReportViewerRequest& r) {
        w.readyAtMs = double(since.nsecsElapsed()) / 1e6;
        if (r.released)
            r.released();
        loop.quit();
    });
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (w.progressAtMs >= 0)
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"ReportProgress" && top->isVisible())
                w.progressAtMs = double(since.nsecsElapsed()) / 1e6;
    });
    // A report that fails or is refused closes its dialog without asking for the viewer.
    QObject::connect(dialog, &QDialog::finished, &loop, [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    app.record(1.0);
    poll.start();
    QTimer::singleShot(0, [&] {
        since.start();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOptions_0"))->click();
    });
    loop.exec();
    w.longestHoldMs = app.longestHoldMs();
    poll.stop();
    modAdmitPatient::SetReportViewerWindow({});
    delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w;
}

double minOf(std::vector<double> v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void print(QTextStream& out, const QString& name, const std::vector<Walk>& walks, double readMs, double coldMs)
{
    std::vector<double> longest, cpu, rowsAfter;
    int rows = 0;
    for (const Walk& w : walks) {
        longest.push_back(w.longestMs);
        cpu.push_back(w.longestCpuMs);
        rowsAfter.push_back(w.rowsAfterMs);
        rows = std::max(rows, w.rows);
    }
    const double med = median(longest);
    const std::vector<double> later =
        rowsAfter.size() > 1 ? std::vector<double>(rowsAfter.begin() + 1, rowsAfter.end()) : rowsAfter;
    out << name << " (" << rows << " rows)\n"
        << QStringLiteral("  longest GUI turn  min %1 / median %2 ms (thread CPU median %3 ms) against %4 ms: %5\n")
               .arg(minOf(longest), 0, 'f', 1)
               .arg(med, 0, 'f', 1)
               .arg(median(cpu), 0, 'f', 1)
               .arg(kAimMs, 0, 'f', 0)
               .arg(med <= kAimMs ? QStringLiteral("within") : QStringLiteral("OVER"))
        << QStringLiteral("  rows on screen    first opening %1 ms; later openings min %2 / median %3 ms after the "
                          "opening turn began\n")
               .arg(rowsAfter.front(), 0, 'f', 1)
               .arg(minOf(later), 0, 'f', 1)
               .arg(median(later), 0, 'f', 1)
        << QStringLiteral("  its read alone on the GUI thread (what the opening turn held before): median %1 ms; "
                          "on a connection just opened: median %2 ms\n")
               .arg(readMs, 0, 'f', 1)
               .arg(coldMs, 0, 'f', 1);
    out.flush();
}

void printReport(QTextStream& out, const QString& name, const std::vector<ReportWalk>& walks)
{
    std::vector<double> hold, progress, ready;
    for (const ReportWalk& w : walks) {
        hold.push_back(w.longestHoldMs);
        progress.push_back(w.progressAtMs);
        ready.push_back(w.readyAtMs);
    }
    const double med = median(hold);
    out << name << "\n"
        << QStringLiteral("  longest GUI hold  min %1 / median %2 ms against %3 ms: %4\n")
               .arg(minOf(hold), 0, 'f', 1)
               .arg(med, 0, 'f', 1)
               .arg(kAimMs, 0, 'f', 0)
               .arg(med <= kAimMs ? QStringLiteral("within") : QStringLiteral("OVER"))
        << QStringLiteral("  progress dialog   min %1 / median %2 ms after the OK (-1: not shown)\n")
               .arg(minOf(progress), 0, 'f', 1)
               .arg(median(progress), 0, 'f', 1)
        << QStringLiteral("  report ready      min %1 / median %2 ms after the OK\n")
               .arg(minOf(ready), 0, 'f', 1)
               .arg(median(ready), 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(3);
    const std::optional<QString> requestsArg = args.take(QStringLiteral("--requests"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.requests = requestsArg ? std::max(0, requestsArg->toInt()) : 150000;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    ui::ScopedScriptedBoxes sb;
    // A database made by bench/startup has the demo clerk's password: tried after the bench's own.
    sb.boxes.logins.push_back(ui::Credentials{demo::ClerkCode, demo::ClerkPassword});
    if (!logIn(settings, sb.boxes, out)) {
        for (const ui::Box& b : sb.boxes.shown)
            out << "  " << b.text << Qt::endl;
        return 1;
    }
    // The windows read aside through one worker, as they share the main window's in the program: the
    // first opening finds its connection cold, the later ones warm.
    QObject mainWindow;
    modAdmitPatient::shareAsideWorker(&mainWindow);
    frmER_Communication::registerAsOpener();
    frmPendingRoomReservation::registerAsOpener();
    out << "SQLite, " << runs << " runs; turns of the GUI thread, offscreen\n";

    std::vector<Walk> inbox, list;
    for (int i = 0; i < runs; ++i) {
        inbox.push_back(walk(app, QStringLiteral("frmER_Communication"), [](QWidget* w) {
            const auto* inbox = static_cast<frmER_Communication*>(w);
            return inbox->isReading() ? -1 : inbox->list()->topLevelItemCount();
        }));
        list.push_back(walk(app, QStringLiteral("frmPendingRoomReservation"), [](QWidget* w) {
            const int rows = static_cast<frmPendingRoomReservation*>(w)->model()->rowCount();
            return rows > 0 ? rows : -1;
        }));
    }
    // The reports from their dialogs, with the program's progress dialog, the definitions of the source
    // tree and the patients' addresses of bench/reports.
    report::setProgressFactory(report::progressDialogFactory());
    reports::registerSources();
    report::setProgramFolder(QStringLiteral(QUORVANDE_SOURCE_DIR));
    {
        const QSqlDatabase d = modAdmitPatient::userConnection();
        if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Build_File.tbCoAddress LIMIT 1")).isValid())
            out << "addresses given to the patients: " << datagen::addAddresses(d, sizes) << " ms" << Qt::endl;
    }
    const QDate year(2026, 12, 12), month(2026, 11, 12);
    struct ReportCase {
        QString name;
        std::function<QDialog*()> make;
        std::vector<ReportWalk> walks;
    };
    std::vector<ReportCase> reportCases;
    for (const char* code : {"A", "NewAndReturning", "OccupancyRate"})
        reportCases.push_back({QStringLiteral("year ") + QLatin1String(code), [code, year] {
                                   auto* d = new frmReportYear();
                                   d->setReportType(QLatin1String(code));
                                   d->Form_Load();
                                   d->setPickedDate(year);
                                   return static_cast<QDialog*>(d);
                               }, {}});
    reportCases.push_back({QStringLiteral("month MONTHLY STATISTICAL REPORT"), [month] {
                               auto* d = new frmReportMonth();
                               d->setReportType(QStringLiteral("MONTHLY STATISTICAL REPORT"));
                               d->Form_Load();
                               d->setReportDate(month);
                               return static_cast<QDialog*>(d);
                           }, {}});
    for (int i = 0; i < runs; ++i)
        for (ReportCase& c : reportCases)
            c.walks.push_back(reportWalk(app, c.make));

    const QSqlDatabase d = modAdmitPatient::userConnection();
    const bool mayView = modAdmitPatient::clerkMayViewConfidential();
    const double inboxRead = medianMs([&] { (void)handover::LoadPendingRequests(d, mayView); }, runs);
    const reservations::ListFilter all{.search = {}, .status = reservations::kStatusFilters.value(0), .initials = false};
    const double listRead = medianMs([&] { (void)reservations::readReservationList(d, all); }, runs);
    // What the worker's first read pays before its statement: its connection opened.
    const double openMs = medianMs([&] { (void)db::Connection::open(settings); }, runs);
    // The same reads on a connection just opened (its page cache empty): what the first read aside
    // of a session pays, before the shared worker's connection is warm.
    const double inboxCold = medianMs(
        [&] { (void)handover::LoadPendingRequests(db::Connection::open(settings)->database(), mayView); }, runs);
    const double listCold = medianMs(
        [&] { (void)reservations::readReservationList(db::Connection::open(settings)->database(), all); }, runs);
    print(out, QStringLiteral("ER/OPD inbox"), inbox, inboxRead, inboxCold);
    print(out, QStringLiteral("reservation list"), list, listRead, listCold);
    out << QStringLiteral("the worker's connection opened (its first read aside): median %1 ms\n").arg(openMs, 0, 'f', 1);
    for (const ReportCase& c : reportCases)
        printReport(out, c.name, c.walks);
    for (const ui::Box& b : sb.boxes.shown)
        out << "a box was shown: " << b.text << "\n";
    return 0;
}
