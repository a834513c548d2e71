// The GUI thread's turns while windows open and the clerk types on a generated hospital (offscreen):
// the ER/OPD inbox with requests waiting in it, and the reservation list, each opened as the main
// window's tool bar opens it, then, in the list, a click in Last Name and a search typed a letter at
// a time; then the yearly reports and the monthly statistical report from the clerk's OK in their
// dialog until the report is ready for its viewer.
//
//   windowturns [FOLDER] [--runs N] [--requests N] [--pending N] [--type TEXT] [--key-gap MS]
//
// FOLDER: a generated SQLite database, reused (made with 200,000 patients when missing; the bench
// adds its clerk). --requests: rows of each kind in the shared request tables when the database is
// made (default 150,000), every one of them dealt with; --pending: the ER/OPD requests waiting for
// the admitting section (default 300, one patient in ten with two), added to the database when it
// holds fewer, so that the inbox opens full. --type: the search typed in the list (default "domi"),
// a key every --key-gap ms (default 200).
// Each run opens the window in a turn of its own, lets the loop run 3 s and keeps every turn of 1 ms
// or more; the list then gets the click and the keys, each posted as the window system hands them
// out, and the loop runs until a second after the last key. For each window it prints the longest
// turn (clock / thread CPU ms) over all runs, min, median and max, and judges the longest against
// the window's 100 ms; when the rows were on screen (the first opening apart: the windows share one
// worker, as they share the main window's in the program, whose connection the first read finds
// cold); for each key its own turn, the longest turn until the next key and when its rows were on
// screen (-1: not before the next key), in the first run (the first search of the process) and the
// later ones (max), and whether the rows shown at the end are those of the whole text typed; the
// statement that the opening turn held before it was read aside (the read alone, on the GUI thread,
// and on a connection just opened), and the opening of a connection.
// Timing runs belong on two cores (taskset -c 2,3) and say whether the machine was shared.
// For a report the OK runs nested loops (the progress dialog's), so the bench prints the GUI thread's
// longest hold (the longest stretch between two moments it was in a loop, GuiTurns.h) from the OK
// until the viewer is asked for, min, median and max, the longest against 100 ms, when the progress
// dialog showed and when the report was ready; the years and month are those of bench/reports (2026,
// November 2026).

#include "SourcePaths.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QPointer>
#include <QTextStream>
#include <QTreeWidget>
#include <functional>

using namespace benchsupport;

namespace {

constexpr double kAimMs = 100;

// The clerk's search in the list after it opened: a click in Last Name, then the text a key at a time.
struct Typing {
    QString text;
    int gapMs = 200;
};

struct Key {
    double postedMs = 0;  // since the recording began
    double ownMs = 0;     // the key's own turn (0: under 1 ms)
    double longestMs = 0; // the longest turn from the key until the next one (the last: until the end)
    double shownMs = -1;  // its rows on screen, after the key; -1: not before the next key
};

struct Walk {
    double longestMs = 0, longestCpuMs = 0; // opening and typing
    double openingMs = 0;                   // the longest turn before the click in Last Name
    double rowsAfterMs = -1; // since the opening turn began; -1: never within the run
    int rows = 0;
    std::vector<Key> keys;
    int typedRows = -1;    // the rows on screen after the last key's rows came
    int expectedRows = -1; // the rows of the whole text typed, read on the clerk's connection
};

// Posts the events of a key, as the window system hands them out: each is a turn of its own.
void postKey(QWidget* to, QChar c)
{
    const int key = c.toUpper().unicode();
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
}

// A click at the middle of the box, pressed and released.
void postClick(QWidget* on)
{
    const QPointF at = QRectF(on->rect()).center();
    const QPointF global = on->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(on, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                         : Qt::NoButton,
                                                        Qt::NoModifier));
}

// Clicks in the list's Last Name and types the text a key every gap, runs the loop until a second after
// the last key (and on until the list has read the last search, at most 10 s more), and reads each
// key's turns. origin: when the turns' recording began.
void typeIn(TimedApplication& app, double origin, frmPendingRoomReservation* list, const Typing& typing, Walk& w)
{
    auto* search = list->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    const auto sinceOrigin = [origin] { return clockNowMs(CLOCK_MONOTONIC) - origin; };
    const double clickedMs = sinceOrigin();
    postClick(search);
    app.runFor(typing.gapMs);
    w.keys.assign(typing.text.size(), {});
    int posted = -1; // the last key posted
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The key's rows are on screen once the box holds the key and the list reads nothing more (a
        // key read on the GUI thread shows them in its own turn).
        if (posted >= 0 && w.keys[posted].shownMs < 0 && search->text().size() == posted + 1 && !list->isReading())
            w.keys[posted].shownMs = sinceOrigin() - w.keys[posted].postedMs;
    });
    poll.start();
    for (int i = 0; i < typing.text.size(); ++i)
        QTimer::singleShot(i * typing.gapMs, [&, i] {
            w.keys[i].postedMs = sinceOrigin();
            posted = i;
            postKey(search, typing.text.at(i));
        });
    app.runFor(int(typing.text.size() - 1) * typing.gapMs + 1000);
    QElapsedTimer waited;
    waited.start();
    while (list->isReading() && waited.elapsed() < 10000)
        app.runFor(10);
    poll.stop();
    const double endMs = sinceOrigin();
    for (const Turn& t : app.turns()) {
        if (t.startMs < clickedMs)
            w.openingMs = std::max(w.openingMs, t.wallMs);
        for (size_t i = 0; i < w.keys.size(); ++i) {
            Key& k = w.keys[i];
            const double until = i + 1 < w.keys.size() ? w.keys[i + 1].postedMs : endMs;
            if (t.startMs < k.postedMs || t.startMs >= until)
                continue;
            k.longestMs = std::max(k.longestMs, t.wallMs);
            if (t.type == QEvent::KeyPress)
                k.ownMs = std::max(k.ownMs, t.wallMs);
        }
    }
    w.typedRows = list->isReading() ? -1 : list->model()->rowCount();
    const reservations::ListFilter typed{
        .search = typing.text, .status = reservations::kStatusFilters.value(0), .initials = false};
    w.expectedRows = reservations::readReservationList(modAdmitPatient::userConnection(), typed).rows();
}

// Opens the window in a turn of its own, runs the loop 3 s and reads the turns; with typing, then
// types in it (typeIn). rowsShown: the rows on screen once the list is filled (0 for an empty list
// read back), -1 before.
Walk walk(TimedApplication& app, const QString& window, const std::function<int(QWidget*)>& rowsShown,
          const std::optional<Typing>& typing = std::nullopt)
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
    const double origin = clockNowMs(CLOCK_MONOTONIC);
    QTimer::singleShot(0, [&] {
        since.start();
        opened = ui::openWindow(window);
        poll.start();
    });
    app.runFor(3000);
    poll.stop();
    if (typing && opened)
        typeIn(app, origin, static_cast<frmPendingRoomReservation*>(opened.data()), *typing, w);
    for (const Turn& t : app.turns())
        if (t.wallMs > w.longestMs) {
            w.longestMs = t.wallMs;
            w.longestCpuMs = t.cpuMs;
        }
    if (!typing)
        w.openingMs = w.longestMs;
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

double minOf(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double maxOf(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

QString ms(double v)
{
    return QString::number(v, 'f', 1);
}

// The longest of the runs' figures judged against the window's aim.
QString judged(const std::vector<double>& v)
{
    return maxOf(v) <= kAimMs ? QStringLiteral("within") : QStringLiteral("OVER");
}

void print(QTextStream& out, const QString& name, const std::vector<Walk>& walks, double readMs, double coldMs,
           const std::optional<Typing>& typing = std::nullopt)
{
    std::vector<double> longest, cpu, opening, rowsAfter;
    int rows = 0;
    for (const Walk& w : walks) {
        longest.push_back(w.longestMs);
        cpu.push_back(w.longestCpuMs);
        opening.push_back(w.openingMs);
        rowsAfter.push_back(w.rowsAfterMs);
        rows = std::max(rows, w.rows);
    }
    const std::vector<double> later =
        rowsAfter.size() > 1 ? std::vector<double>(rowsAfter.begin() + 1, rowsAfter.end()) : rowsAfter;
    out << name << " (" << rows << " rows)\n"
        << QStringLiteral("  longest GUI turn%1 min %2 / median %3 / max %4 ms (thread CPU max %5 ms); the "
                          "longest against %6 ms: %7\n")
               .arg(typing ? QStringLiteral(", opening and typing,") : QString(), ms(minOf(longest)),
                    ms(median(longest)), ms(maxOf(longest)), ms(maxOf(cpu)), ms(kAimMs), judged(longest));
    if (typing)
        out << QStringLiteral("  longest GUI turn opening alone min %1 / median %2 / max %3 ms\n")
                   .arg(ms(minOf(opening)), ms(median(opening)), ms(maxOf(opening)));
    out << QStringLiteral("  rows on screen    first opening %1 ms; later openings min %2 / median %3 ms after the "
                          "opening turn began\n")
               .arg(ms(rowsAfter.front()), ms(minOf(later)), ms(median(later)))
        << QStringLiteral("  its read alone on the GUI thread (what the opening turn held before): median %1 ms; "
                          "on a connection just opened: median %2 ms\n")
               .arg(ms(readMs), ms(coldMs));
    if (typing) {
        out << QStringLiteral("  typing \"%1\", a key every %2 ms after a click in Last Name (first run: the "
                              "process's first search; later runs: max)\n")
                   .arg(typing->text)
                   .arg(typing->gapMs);
        for (int i = 0; i < typing->text.size(); ++i) {
            std::vector<double> own, until, shown;
            for (size_t r = 1; r < walks.size(); ++r)
                if (i < int(walks[r].keys.size())) {
                    own.push_back(walks[r].keys[i].ownMs);
                    until.push_back(walks[r].keys[i].longestMs);
                    shown.push_back(walks[r].keys[i].shownMs);
                }
            const Key first = i < int(walks.front().keys.size()) ? walks.front().keys[i] : Key{};
            const auto later = [](const std::vector<double>& v) {
                return v.empty() ? QStringLiteral("-") : ms(maxOf(v));
            };
            out << QStringLiteral("    key \"%1\": its own turn first %2 / later %3 ms; longest turn until the next "
                                  "key first %4 / later %5 ms; its rows on screen after first %6 / later %7 ms\n")
                       .arg(typing->text.left(i + 1), ms(first.ownMs), later(own), ms(first.longestMs), later(until),
                            ms(first.shownMs), later(shown));
        }
        for (size_t r = 0; r < walks.size(); ++r) {
            const Walk& w = walks[r];
            if (w.typedRows != w.expectedRows)
                out << QStringLiteral("    run %1: WRONG rows after the last key: %2 on screen, the search \"%3\" "
                                      "lists %4 (-1: still reading after 10 s)\n")
                           .arg(r + 1)
                           .arg(w.typedRows)
                           .arg(typing->text)
                           .arg(w.expectedRows);
        }
        out << QStringLiteral("    rows after the last key: %1 (the search \"%2\" lists %3)\n")
                   .arg(walks.front().typedRows)
                   .arg(typing->text)
                   .arg(walks.front().expectedRows);
    }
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
    out << name << "\n"
        << QStringLiteral("  longest GUI hold  min %1 / median %2 / max %3 ms; the longest against %4 ms: %5\n")
               .arg(ms(minOf(hold)), ms(median(hold)), ms(maxOf(hold)), ms(kAimMs), judged(hold))
        << QStringLiteral("  progress dialog   min %1 / median %2 ms after the OK (-1: not shown)\n")
               .arg(ms(minOf(progress)), ms(median(progress)))
        << QStringLiteral("  report ready      min %1 / median %2 ms after the OK\n")
               .arg(ms(minOf(ready)), ms(median(ready)));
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
    const int pending = std::max(0, args.take(QStringLiteral("--pending")).value_or(QStringLiteral("300")).toInt());
    Typing typing;
    typing.text = args.take(QStringLiteral("--type")).value_or(QStringLiteral("domi"));
    typing.gapMs = std::max(1, args.take(QStringLiteral("--key-gap")).value_or(QStringLiteral("200")).toInt());
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.requests = requestsArg ? std::max(0, requestsArg->toInt()) : 150000;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    {
        // The inbox opens with the requests waiting that it is given, whatever the database held.
        const auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        const QString where = QStringLiteral(" FROM Patient_Data.tbEr_Admitting_Communication WHERE RecordStatus IS "
                                             "NULL OR RecordStatus = ''");
        const int held = db::scalar(d, QStringLiteral("SELECT COUNT(*)") + where).toInt();
        if (held < pending)
            out << "ER/OPD requests waiting added: " << pending - held << ", "
                << datagen::addPendingRequests(d, sizes, pending - held) << " ms" << Qt::endl;
        out << "ER/OPD requests waiting: " << db::scalar(d, QStringLiteral("SELECT COUNT(*)") + where).toInt()
            << " of " << db::scalar(d, QStringLiteral("SELECT COUNT(DISTINCT HospNum)") + where).toInt()
            << " patients"
            << Qt::endl;
    }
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
        list.push_back(walk(
            app, QStringLiteral("frmPendingRoomReservation"),
            [](QWidget* w) {
                const int rows = static_cast<frmPendingRoomReservation*>(w)->model()->rowCount();
                return rows > 0 ? rows : -1;
            },
            typing));
    }
    // The reports from their dialogs, with the program's progress dialog, the definitions of the source
    // tree and the patients' addresses of bench/reports.
    report::setProgressFactory(report::progressDialogFactory());
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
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
    print(out, QStringLiteral("reservation list"), list, listRead, listCold, typing);
    out << QStringLiteral("the worker's connection opened (its first read aside): median %1 ms\n").arg(openMs, 0, 'f', 1);
    for (const ReportCase& c : reportCases)
        printReport(out, c.name, c.walks);
    for (const ui::Box& b : sb.boxes.shown)
        out << "a box was shown: " << b.text << "\n";
    return 0;
}
