// Start-up time: from the accepted log-in to the main window painted on the screen, on the demo SQLite
// database. Prints the median (and spread) of 20 runs.
//
//   build/bench/startup [--runs N] [--typing MS] [--patients N [--folder DIR | --pg NAME]] [--compare] [--ahead]
//                       [--trace]
//
// A fresh demo database is made in a temporary folder; with --patients the data generator makes one
// of that many patients (1.5 admissions each) instead, with the demo hospital's settings and clerks
// (in DIR when given, kept there and used again by the next run; with --pg, the PostgreSQL database
// NAME on the server QUORVANDE_PG_HOST/PORT/USER point at, made when it holds fewer patients and
// kept for the next run). Prints beside it the time from OK (Return in the log-in box: the password
// check starting) to the main window painted, against its 300 ms, and the first list's arrival in the
// grid (read aside, the window live meanwhile), and beside OK -> painted the password's hash alone
// (argon2id on its own thread) and the rest of the log-in path (OK -> painted less the hash) against
// its 50 ms, the main window built ahead in pieces, each its own turn, while the log-in box waits for
// the clerk (their sum and the longest piece; what is left at OK is built then, before the hash), and
// the GUI thread's longest block from OK to painted against the window's 100 ms, the first run (a fresh
// process, as the clerk meets it) and all runs: a thread posts a call to the GUI thread every 2 ms, and
// a block is the longest wait of a call delivered from OK to painted (the GUI thread away from every
// loop: the log-in box's, the wait's beside the hash, the start-up's; to within the 2 ms). Beside it the
// longest block while the box waited, the window built meanwhile. Then the GUI thread's turns from OK to
// painted, each the stretch between two moments its event dispatcher was in a loop (awake or about to
// wait, in any loop), the waits left out: the turn that took the most of the GUI thread's own CPU time
// (read on the thread at each such moment), against 50 ms, its time on the clock beside it and the
// machine's load (/proc/loadavg, the last minute's, at the end of the run); on an idle machine (a load
// below one a core) its clock time is held to the window's 100 ms as well. The first run and all runs,
// and a verdict line.
// The clerk takes --typing MS (1000 unless given: a code and a password typed) at the box before OK, the
// GUI thread's loop running meanwhile as the real box's does; --typing 0 presses OK the moment the box
// is asked for, and whatever the program does while the box waits is then done after OK.
// "Painted" is the main window's first paint while shown (maximized, as the program shows it) and the
// end of that turn, in which Qt hands the painted window to the platform (taken by a call queued at
// the paint: the next turn after it).
// The platform is Qt's offscreen one unless QT_QPA_PLATFORM says otherwise: with QT_QPA_PLATFORM=xcb
// and DISPLAY on an X server (Xvfb), the window is mapped and its pixels sent to the server, as the
// clerk's are. The log-in row is written on the turns after the paint, and its time to the commit is
// printed as well. --compare runs each start-up twice,
// once with the main window's widgets built ahead (while the box waits) and once without.
// --trace prints the statements the GUI thread sends from OK to painted, each with its moment after OK,
// and its turns of 1 ms or more (clock and CPU); the statements' count is printed in any case.
// --ahead: one start-up as the program has it, the admission form and the report viewer then made
// ahead; prints the GUI thread's turns and the probe's delays of 10 ms or more from OK to 2.5 s after
// the main window shows (the log-in, the first list, the form built and painted, the viewer's steps),
// and the longest delay against the window's 100 ms.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "CommandLine.h"
#include "GuiTurns.h"
#include "datagen.h"
#include "admission/frmAdmitPatient.h"
#include "platform/report/qt/frmReportViewer.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>

namespace {

// The hospital, its settings and the demo clerks on a generated database; the clerk's password there
// (the benchmarks' on a database another benchmark made with its clerk).
QString prepareForLogIn(const db::ConnectionSettings& settings)
{
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    benchsupport::startupRows(d);
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Password.tbPasswordMain WHERE EmployeeID = ?"), {demo::ClerkCode})
             .isValid())
        user::addUser(d, demo::ClerkCode, QStringLiteral("Santos"), QStringLiteral("Maria"), demo::ClerkPassword);
    return benchsupport::clerkPasswordOn(d);
}

// Answers the log-in and notes the moment it was accepted.
class TimedBoxes : public ui::ScriptedBoxes {
public:
    QElapsedTimer* clock = nullptr;
    benchsupport::TimedApplication* app = nullptr; // with --ahead: its turns counted from OK
    qint64 okAt = -1;
    double okAtMs = 0; // the same moment on the probe's clock
    qint64 acceptedAt = -1;
    int typingMs = 0;      // the clerk's time at the box before OK
    double boxAtMs = 0;    // the box asked for, on the probe's clock
    bool login(const QString& title, const ui::CredentialCheck& check) override
    {
        boxAtMs = benchsupport::clockNowMs(CLOCK_MONOTONIC);
        if (typingMs > 0) {
            QEventLoop typing;
            QTimer::singleShot(typingMs, &typing, &QEventLoop::quit);
            typing.exec();
        }
        const bool ok = ScriptedBoxes::login(title, [&](const ui::Credentials& c) {
            okAt = clock->nsecsElapsed(); // the clerk pressed OK
            okAtMs = benchsupport::clockNowMs(CLOCK_MONOTONIC);
            if (app)
                app->record(10);
            return check(c);
        });
        acceptedAt = clock->nsecsElapsed();
        return ok;
    }
};

// The machine's load over the last minute, and its cores.
double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toDouble();
}

// Runs the GUI thread's loop, waiting for its messages (the probe's calls come every 2 ms), until done
// answers true or limitMs have passed.
template <typename Done> void waitUntil(Done done, int limitMs = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A run's turn that took the GUI thread's CPU the longest, and the one longest on the clock.
struct RunTurns {
    benchsupport::Turn mostCpu;
    benchsupport::Turn longestWall;
    double load = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchsupport::TimedApplication app(argc, argv);
    benchsupport::CommandLine args(kBenchUsage, benchsupport::CommandLine::Folder::None);
    const std::optional<QString> runsArg = args.take(QStringLiteral("--runs"));
    const std::optional<QString> typingArg = args.take(QStringLiteral("--typing"));
    const std::optional<QString> patientsArg = args.take(QStringLiteral("--patients"));
    const std::optional<QString> folderArg = args.take(QStringLiteral("--folder"));
    const std::optional<QString> pgArg = args.take(QStringLiteral("--pg"));
    // --compare: every other run builds the window whole after the log-in, for the two ways side by side.
    const bool compare = args.takeFlag(QStringLiteral("--compare"));
    const bool ahead = args.takeFlag(QStringLiteral("--ahead"));
    // --trace: the statements the GUI thread sends from OK to the first paint, each with its moment.
    const bool trace = args.takeFlag(QStringLiteral("--trace"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    if (pgArg && !patientsArg) {
        QTextStream(stderr) << "startup: --pg needs --patients N\n";
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
    QApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QUORVANDE_LOCK_FILE", scratch.filePath(QStringLiteral("lock")).toUtf8());

    int runs = runsArg ? std::max(1, runsArg->toInt()) : 20;
    const int typingMs = typingArg ? std::max(0, typingArg->toInt()) : 1000;
    QTextStream out(stdout);
    QString folder = scratch.filePath(QStringLiteral("demo"));
    QString password = demo::ClerkPassword;
    if (patientsArg) {
        datagen::Sizes sizes;
        sizes.patients = std::max(1, patientsArg->toInt());
        sizes.admissions = sizes.patients * 3 / 2;
        sizes.confined = std::min(1000, sizes.admissions);
        folder = scratch.filePath(QStringLiteral("generated"));
        if (folderArg)
            folder = *folderArg;
        if (pgArg) {
            db::ConnectionSettings pg = db::ConnectionSettings::fromEnvironment({});
            pg.engine = db::Engine::PostgreSQL;
            pg.name = *pgArg;
            db::ensurePostgresDatabase(pg);
            bool filled = false;
            {
                auto conn = db::Connection::open(pg);
                const QSqlDatabase d = conn->database();
                conn->setCommandTimeout(3600);
                filled = db::tableExists(d, QStringLiteral("Patient_Data.tbMaster")) &&
                         db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong() >=
                             sizes.patients;
                if (!filled) {
                    db::dropPostgresSchemas(d);
                    const auto made = datagen::fill(d, sizes);
                    db::exec(d, QStringLiteral("ANALYZE"));
                    out << "generated " << made.patients << " patients, " << made.admissions << " admissions\n";
                }
            }
            password = prepareForLogIn(pg);
            user::clsWenlocke::setConnectionSettings(pg);
            folder = QStringLiteral("the PostgreSQL database ") + *pgArg;
        } else {
            if (!QFile::exists(QDir(folder).filePath(QStringLiteral("Patient_Data.db")))) {
                const auto made = datagen::makeSqlite(folder, sizes);
                out << "generated " << made.patients << " patients, " << made.admissions << " admissions\n";
            }
            password = prepareForLogIn(db::prepareSqliteFolder(folder));
            user::clsWenlocke::setConnectionSettings(db::prepareSqliteFolder(folder));
        }
    } else {
        user::clsWenlocke::setConnectionSettings(demo::ensureSqliteDemo(folder));
    }

    QPointer<frmMainNew> window;
    QPointer<benchsupport::PaintedWatch> painted;
    QElapsedTimer* runClock = nullptr;
    bool buildAhead = true;
    QList<double> builtMs;      // the GUI thread's work ahead of the hash: the main window built, in pieces
    QList<double> pieceMs;      // the longest of those pieces, a run
    double builtNow = 0, longestPieceNow = 0;
    QList<double> piecesNow, firstPieces; // each piece of a run, and of the first run
    ui::registerPiecewisePreparer(
        QStringLiteral("frmMainNew"),
        [&buildAhead, &builtNow, &longestPieceNow, &piecesNow] {
            if (!buildAhead)
                return false;
            QElapsedTimer built;
            built.start();
            const bool more = frmMainNew::preparePiece();
            const double took = built.nsecsElapsed() / 1e6;
            builtNow += took;
            longestPieceNow = std::max(longestPieceNow, took);
            piecesNow << took;
            return more;
        },
        &frmMainNew::discardPrepared);
    if (ahead)
        runs = 1;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&window, &painted, &runClock, ahead] {
        window = frmMainNew::create();
        painted = new benchsupport::PaintedWatch(window, [&runClock] { return double(runClock->nsecsElapsed()); });
        window->showMaximized(); // as the program shows it
        if (ahead) {
            frmAdmitPatient::keepOneAhead(true);
            frmReportViewer::prepareAhead(1500);
        }
        return static_cast<QWidget*>(window.data());
    });

    QList<double> ms;
    QList<double> fromOk;
    QList<double> listIn;
    QList<double> msWhole;
    QList<double> fromOkWhole;
    QList<double> hashMs;
    QList<double> restMs;
    QList<double> rowMs;
    QList<double> statementCounts;
    QList<double> holdMs; // the GUI thread's longest block from OK to painted, a run
    QList<double> boxHoldMs; // and while the box waited for the clerk
    QList<RunTurns> runTurns; // the GUI thread's turns from OK to painted, a run
    benchsupport::DeliveryProbe probe(2);
    benchsupport::DispatcherTurns guiTurns;
    // The statements the GUI thread sends on the log-in path (each one a round trip on PostgreSQL).
    struct Sent {
        qint64 at;
        QString sql;
    };
    QList<Sent> sent;
    std::mutex sentLock;
    QElapsedTimer* traceClock = nullptr;
    QThread* guiThread = QThread::currentThread();
    db::setStatementObserver([&](const QSqlDatabase&, const QString& sql, const QVariantList&) {
        if (QThread::currentThread() != guiThread || !traceClock)
            return;
        const std::lock_guard<std::mutex> hold(sentLock);
        sent.push_back(Sent{traceClock->nsecsElapsed(), sql});
    });
    for (int i = 0; i < (compare ? 2 * runs : runs); ++i) {
        buildAhead = !compare || i % 2 == 0;
        QElapsedTimer clock;
        runClock = &clock;
        traceClock = &clock;
        sent.clear();
        TimedBoxes boxes;
        boxes.clock = &clock;
        boxes.typingMs = typingMs;
        if (ahead)
            boxes.app = &app;
        builtNow = longestPieceNow = 0;
        piecesNow.clear();
        boxes.logins.push_back(ui::Credentials{demo::ClerkCode, password});
        ui::setBoxes(&boxes);
        clock.start();
        if (!modAdmitPatient::Main()) {
            out << "start-up failed\n";
            return 1;
        }
        // Painted: the window's first paint shown and its turn over; the log-in row follows on the turns
        // after.
        waitUntil([&] { return !painted || painted->flushedAt >= 0; });
        const qint64 shownAt = painted && painted->flushedAt >= 0 ? qint64(painted->flushedAt) : clock.nsecsElapsed();
        // The turn under way when the paint was through has ended at the loop's next contact.
        const double shownMs = boxes.okAtMs + (shownAt - boxes.okAt) / 1e6;
        waitUntil([&] { return guiTurns.contactAfter(shownMs); });
        const std::vector<benchsupport::Turn> turnsNow = guiTurns.turns(boxes.okAtMs, shownMs);
        if (buildAhead) {
            RunTurns t;
            for (const benchsupport::Turn& turn : turnsNow) {
                if (turn.cpuMs > t.mostCpu.cpuMs)
                    t.mostCpu = turn;
                if (turn.wallMs > t.longestWall.wallMs)
                    t.longestWall = turn;
            }
            t.mostCpu.startMs -= boxes.okAtMs; // told after OK
            t.longestWall.startMs -= boxes.okAtMs;
            runTurns << t;
        }
        if (trace) {
            out << "  the GUI thread's turns of 1 ms or more from OK (at ms after OK: clock / thread CPU, ms):\n";
            for (const benchsupport::Turn& t : turnsNow)
                if (t.wallMs >= 1)
                    out << QStringLiteral("    at %1: %2 / %3\n")
                               .arg(t.startMs - boxes.okAtMs, 7, 'f', 1)
                               .arg(t.wallMs, 6, 'f', 1)
                               .arg(t.cpuMs, 6, 'f', 1);
        }
        if (buildAhead) {
            holdMs << probe.longestDelayMs(boxes.okAtMs, boxes.okAtMs + (shownAt - boxes.okAt) / 1e6);
            boxHoldMs << probe.longestDelayMs(boxes.boxAtMs, boxes.okAtMs);
            builtMs << builtNow;
            pieceMs << longestPieceNow;
            if (firstPieces.isEmpty())
                firstPieces = piecesNow;
        }
        {
            const std::lock_guard<std::mutex> hold(sentLock);
            int onPath = 0;
            for (const Sent& s : sent)
                if (s.at >= boxes.okAt && s.at <= shownAt) {
                    ++onPath;
                    if (trace)
                        out << QStringLiteral("  +%1 ms  %2\n")
                                   .arg((s.at - boxes.okAt) / 1e6, 6, 'f', 1)
                                   .arg(s.sql.simplified().left(110));
                }
            if (trace)
                out << QStringLiteral("  painted at +%1 ms\n").arg((shownAt - boxes.okAt) / 1e6, 6, 'f', 1);
            if (buildAhead)
                statementCounts << onPath;
        }
        waitUntil([] { return modAdmitPatient::LoginSequence != 0; }, int(20000 - clock.elapsed()));
        if (buildAhead) {
            hashMs << user::lastVerificationMs();
            restMs << (shownAt - boxes.okAt) / 1e6 - user::lastVerificationMs();
            rowMs << (clock.nsecsElapsed() - shownAt) / 1e6;
        }
        if (!boxes.shown.empty())
            out << "boxes shown during start-up: " << boxes.texts().join(QStringLiteral(" | ")) << '\n';
        (buildAhead ? ms : msWhole) << (shownAt - boxes.acceptedAt) / 1e6;
        (buildAhead ? fromOk : fromOkWhole) << (shownAt - boxes.okAt) / 1e6;
        // The first list: the window's first tick starts its read; the rows come in through the queue.
        QElapsedTimer listClock;
        listClock.start();
        waitUntil([&] { return !window || window->model()->rowCount() > 0; });
        if (buildAhead)
            listIn << (clock.nsecsElapsed() - boxes.acceptedAt) / 1e6;
        if (ahead) {
            app.runFor(2500 - int(listClock.elapsed()));
            out << QStringLiteral("the GUI thread's turns of 10 ms or more from OK (the main window painted at "
                                  "%1 ms; at ms after OK: clock / thread CPU, ms):\n")
                       .arg((shownAt - boxes.okAt) / 1e6, 0, 'f', 1);
            for (const benchsupport::Turn& t : app.turns())
                out << QStringLiteral("  at %1: %2 / %3 (message %4)\n")
                           .arg(t.startMs, 7, 'f', 1)
                           .arg(t.wallMs, 6, 'f', 1)
                           .arg(t.cpuMs, 6, 'f', 1)
                           .arg(t.type);
            out << "the probe's calls delayed 10 ms or more from OK (the GUI thread away from its loop):\n";
            const double end = benchsupport::clockNowMs(CLOCK_MONOTONIC);
            for (const auto& d : probe.delays(boxes.okAtMs, end, 10))
                out << QStringLiteral("  at %1: %2 ms\n")
                           .arg(d.postedMs - boxes.okAtMs, 7, 'f', 1)
                           .arg(d.deliveredMs - d.postedMs, 6, 'f', 1);
            const double longest = probe.longestDelayMs(boxes.okAtMs, end);
            out << QStringLiteral("  longest %1 ms against 100 ms: %2\n")
                       .arg(longest, 0, 'f', 1)
                       .arg(longest <= 100 ? QStringLiteral("within") : QStringLiteral("OVER"));
            frmAdmitPatient::keepOneAhead(false);
        }
        if (buildAhead)
            runTurns.last().load = loadAverage();
        boxes.answers.push_back(ui::Answer::Yes); // "Are you sure you want to exit?"
        if (window)
            window->close();
        QApplication::processEvents();
        modAdmitPatient::ResetSharedState();
        ui::setBoxes(nullptr);
    }
    auto spread = [&out](QList<double> v, const QString& aim, const QString& unit = QStringLiteral(" ms")) {
        std::sort(v.begin(), v.end());
        out << QStringLiteral("  median %1%5   min %2%5   max %3%5   %4\n")
                   .arg(v.at(v.size() / 2), 0, 'f', 1)
                   .arg(v.first(), 0, 'f', 1)
                   .arg(v.last(), 0, 'f', 1)
                   .arg(aim, unit);
    };
    out << QStringLiteral("start-up (log-in accepted -> main window painted), %1 runs on %2 (platform %3)\n")
               .arg(runs)
               .arg(folder, QGuiApplication::platformName());
    spread(ms, QStringLiteral("(target < 25 ms)"));
    out << QStringLiteral("log-in OK (password check starts) -> main window painted\n");
    spread(fromOk, QStringLiteral("(target < 300 ms)"));
    out << QStringLiteral("  the password's hash alone (argon2id at the interactive level, its own thread)\n");
    spread(hashMs, QString());
    out << QStringLiteral("  the main window built ahead while the box waits (%1 ms of typing; what is left at OK, "
                          "before the hash), its pieces together\n")
               .arg(typingMs);
    spread(builtMs, QString());
    out << QStringLiteral("    the longest piece (a turn of its own)\n");
    spread(pieceMs, QString());
    QStringList first;
    for (double p : std::as_const(firstPieces))
        first << QString::number(p, 'f', 1);
    out << QStringLiteral("    the pieces of the first run, in order: %1 ms\n").arg(first.join(QStringLiteral(", ")));
    out << QStringLiteral("  the rest of the log-in path (OK -> painted, less the hash)\n");
    spread(restMs, QStringLiteral("(aim < 50 ms)"));
    out << QStringLiteral("  the GUI thread's longest block from OK to painted (a probe's call every 2 ms, its "
                          "longest wait; the window's 100 ms)\n");
    spread(holdMs, QString());
    out << QStringLiteral("    first run (a fresh process): %1 ms, %2; all runs: %3\n")
               .arg(holdMs.value(0), 0, 'f', 1)
               .arg(holdMs.value(0) <= 100 ? QStringLiteral("within") : QStringLiteral("OVER"))
               .arg(*std::max_element(holdMs.begin(), holdMs.end()) <= 100 ? QStringLiteral("within")
                                                                           : QStringLiteral("OVER"));
    out << QStringLiteral("  the GUI thread's longest block while the box waited for the clerk (the window built "
                          "meanwhile; the window's 100 ms)\n");
    spread(boxHoldMs, QString());
    out << QStringLiteral("    first run: %1 ms; all runs: %2\n")
               .arg(boxHoldMs.value(0), 0, 'f', 1)
               .arg(*std::max_element(boxHoldMs.begin(), boxHoldMs.end()) <= 100 ? QStringLiteral("within")
                                                                                 : QStringLiteral("OVER"));
    {
        // The GUI thread's turns from OK to painted: the one that took its CPU the longest.
        const int cores = std::max(1, QThread::idealThreadCount());
        const double cpuAim = 50, wallAim = 100;
        auto idle = [cores](double load) { return load >= 0 && load < cores; };
        auto within = [&](const RunTurns& t) {
            return t.mostCpu.cpuMs < cpuAim && (!idle(t.load) || t.mostCpu.wallMs < wallAim);
        };
        auto line = [&](const RunTurns& t) {
            return QStringLiteral("CPU %1 ms, clock %2 ms (at %3 ms after OK; the turn longest on the clock: "
                                  "%4 ms, CPU %5 ms), load %6 (%7 cores%8)")
                .arg(t.mostCpu.cpuMs, 0, 'f', 1)
                .arg(t.mostCpu.wallMs, 0, 'f', 1)
                .arg(t.mostCpu.startMs, 0, 'f', 0)
                .arg(t.longestWall.wallMs, 0, 'f', 1)
                .arg(t.longestWall.cpuMs, 0, 'f', 1)
                .arg(t.load, 0, 'f', 2)
                .arg(cores)
                .arg(idle(t.load) ? QStringLiteral(", idle") : QString());
        };
        out << QStringLiteral("  the GUI thread's longest turn from OK to painted (the GUI thread's CPU time "
                              "against %1 ms; on an idle machine its clock time against %2 ms as well)\n")
                   .arg(cpuAim)
                   .arg(wallAim);
        QList<double> cpu, wall;
        for (const RunTurns& t : std::as_const(runTurns)) {
            cpu << t.mostCpu.cpuMs;
            wall << t.mostCpu.wallMs;
        }
        out << QStringLiteral("    its CPU time\n");
        spread(cpu, QString());
        out << QStringLiteral("    its clock time\n");
        spread(wall, QString());
        const RunTurns first = runTurns.value(0);
        const auto worst = std::max_element(runTurns.begin(), runTurns.end(), [](const RunTurns& a, const RunTurns& b) {
            return a.mostCpu.cpuMs < b.mostCpu.cpuMs;
        });
        const bool firstWithin = within(first);
        const bool allWithin = std::all_of(runTurns.begin(), runTurns.end(), within);
        out << QStringLiteral("    first run (a fresh process): %1: %2\n")
                   .arg(line(first), firstWithin ? QStringLiteral("within") : QStringLiteral("OVER"));
        out << QStringLiteral("    all runs, the most: %1: %2\n")
                   .arg(line(*worst), allWithin ? QStringLiteral("within") : QStringLiteral("OVER"));
        out << QStringLiteral("  verdict (the longest turn from OK to painted): %1\n")
                   .arg(firstWithin && allWithin ? QStringLiteral("OK") : QStringLiteral("OVER"));
    }
    out << QStringLiteral("  statements the GUI thread sends from OK to painted (a round trip each on PostgreSQL)\n");
    spread(statementCounts, QString(), QString());
    out << QStringLiteral("main window painted -> log-in row committed (on the turns after the paint)\n");
    spread(rowMs, QString());
    out << QStringLiteral("log-in accepted -> first list in the grid (read aside)\n");
    spread(listIn, QString());
    if (compare) {
        out << QStringLiteral("the same, the window built whole after the log-in (every other run)\n");
        spread(msWhole, QStringLiteral("accepted -> shown"));
        spread(fromOkWhole, QStringLiteral("OK -> shown"));
    }
    return 0;
}
