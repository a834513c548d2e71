// New admission numbers drawn by several workstations at once: 4 processes draw 1,000 numbers each,
// every draw in its own transaction as a save does, against one SQLite folder and against one
// PostgreSQL database. Prints numbers per second, the longest single draw (its wait behind the other
// workstations included) and the failures that reached the caller, with the text a clerk would
// read; checks that all numbers are distinct.
//
//   build/bench/numbers [--processes N[,N...]] [--count N]     e.g. --processes 4,8,16
//
// PostgreSQL settings come from the environment (QUORVANDE_PG_HOST, QUORVANDE_PG_PORT, QUORVANDE_PG_USER,
// QUORVANDE_PG_PASSWORD); the benchmark makes and empties its own database "qv_bench_numbers" there.
// Without QUORVANDE_PG_PORT the PostgreSQL run is skipped.

#include "BenchUsage.h"
#include "CommandLine.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// A database of the benchmark's own: prepare() drops the schemas in it before each PostgreSQL run,
// so it must never name one that holds data to keep.
const QString kPgDatabase = QStringLiteral("qv_bench_numbers");

// Engine and name are set after the environment is read, so they hold whatever it says of them.
db::ConnectionSettings pgSettings(const QString& name)
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment({});
    s.engine = db::Engine::PostgreSQL;
    s.name = name;
    return s;
}

// The meaning of where depends on the engine: a database name for "postgresql", a folder for
// SQLite. Any other engine text is taken as SQLite.
db::ConnectionSettings settingsFor(const QString& engine, const QString& where)
{
    return engine == u"postgresql" ? pgSettings(where) : db::prepareSqliteFolder(where);
}

// A worker process: draws its numbers and prints them, framed by its start and end times.
int worker(const QString& engine, const QString& where, int count)
{
    QTextStream out(stdout);
    try {
        auto conn = db::Connection::open(settingsFor(engine, where));
        const QSqlDatabase d = conn->database();
        QStringList numbers, errors;
        numbers.reserve(count);
        qint64 longest = 0;
        // Taken after the connection is open, so connecting stays out of the drawing time. It is
        // clock time since the epoch because the parent compares the times of different processes.
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < count; ++i) {
            QElapsedTimer draw;
            draw.start();
            try {
                db::Transaction tx(d);
                const QString n = Patient_Data::sp_adm_GetNewIDNum(d).toString();
                tx.commit();
                // Kept only once the commit has returned: a draw whose commit throws DbError
                // counts as an error, not as a number drawn.
                numbers << n;
            } catch (const db::DbError& e) {
                // What the clerk would read; the next draw goes on, as the clerk would press Retry.
                errors << db::describe(e);
            }
            // Outside the inner try, so the wait of a failed draw counts too.
            longest = std::max(longest, draw.elapsed());
        }
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        // Nothing is printed until the drawing is over, so output costs no drawing time.
        out << "START " << start << '\n' << "END " << end << '\n' << "LONGEST " << longest << '\n';
        // Each error must stay on one line: the parent reads line by line and would count the rest
        // of a broken text as a drawn number.
        for (const QString& e : errors)
            out << "ERROR " << QString(e).replace(u'\n', u' ') << '\n';
        for (const QString& n : numbers)
            out << n << '\n';
    } catch (const std::exception& e) {
        QTextStream(stderr) << "worker: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// The PostgreSQL database outlasts a run, so the schemas of the run before are dropped first.
// SQLite needs no such step, as main() gives each run a new folder.
void prepare(const db::ConnectionSettings& s)
{
    auto conn = db::Connection::open(s);
    const QSqlDatabase d = conn->database();
    if (s.engine == db::Engine::PostgreSQL)
        db::dropPostgresSchemas(d);
    db::createSchema(d);
}

// Starts all workers before it waits for the first, so that they draw against each other. Failed
// draws alone do not make the result false; a worker's error exit, a repeat or a missing number
// does.
bool run(QTextStream& out, const QString& engine, const QString& where, int processes, int count)
{
    QList<QProcess*> workers;
    QElapsedTimer wall;
    wall.start();
    for (int p = 0; p < processes; ++p) {
        auto* proc = new QProcess();
        proc->setProcessChannelMode(QProcess::SeparateChannels);
        // The benchmark starts its own executable again; main() sees "--worker" and goes straight
        // to worker().
        proc->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--worker"), engine, where, QString::number(count)});
        workers << proc;
    }
    // The starting values give way to the first time read. If no worker reports one, last - first
    // is negative and the drawing time below becomes 1 ms.
    qint64 first = std::numeric_limits<qint64>::max(), last = 0, longest = 0;
    QStringList all;
    QMap<QString, int> errors;
    bool ok = true;
    for (QProcess* proc : workers) {
        // No time limit, since a draw may wait long behind the others. Waiting in turn does not
        // distort the drawing time, as each worker takes its own start and end.
        proc->waitForFinished(-1);
        if (proc->exitCode() != 0) {
            out << "  a worker failed: " << proc->readAllStandardError() << '\n';
            ok = false;
        }
        const QStringList lines = QString::fromLatin1(proc->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& l : lines) {
            if (l.startsWith(QStringLiteral("START ")))
                first = std::min(first, l.mid(6).toLongLong());
            else if (l.startsWith(QStringLiteral("END ")))
                last = std::max(last, l.mid(4).toLongLong());
            else if (l.startsWith(QStringLiteral("LONGEST ")))
                longest = std::max(longest, l.mid(8).toLongLong());
            else if (l.startsWith(QStringLiteral("ERROR ")))
                ++errors[l.mid(6)];
            else
                all << l;
        }
        delete proc;
    }
    const qint64 wallMs = wall.elapsed();
    const QSet<QString> distinct(all.begin(), all.end());
    // From the earliest start to the latest end, at least 1 ms so that the rate never divides by
    // zero. Starts from 10,000 and ends up to 12,500 give 2.5 s; 4,000 numbers are then 1,600 per
    // second.
    const double drawSeconds = std::max<qint64>(1, last - first) / 1000.0;
    int failed = 0;
    for (int n : errors)
        failed += n;
    // With 4 x 1,000, 3,997 distinct numbers and 3 failures add up to 4,000 and pass; 4,000 drawn
    // with 3,999 distinct is a repeat, and 3,999 drawn without a failure is a loss.
    const bool complete = distinct.size() == all.size() && all.size() + failed == processes * count;
    out << "  " << processes << " processes x " << count << " numbers: " << all.size() << " drawn, " << distinct.size()
        << " distinct" << (complete ? " (OK)" : " (REPEATS OR LOSSES!)") << '\n';
    out << "  longest draw " << longest << " ms; failures that reached the caller: " << failed << '\n';
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        out << "    " << it.value() << " x \"" << it.key() << "\"\n";
    out << "  drawing time " << QString::number(drawSeconds, 'f', 2)
        << " s: " << QString::number(all.size() / drawSeconds, 'f', 0) << " numbers per second"
        << " (wall time with process start " << QString::number(wallMs / 1000.0, 'f', 2) << " s)\n";
    if (!all.isEmpty()) {
        QStringList sorted = all;
        // Sorted as text, which is the order of the numbers only while they have the same length.
        std::sort(sorted.begin(), sorted.end());
        out << "  first " << sorted.first() << ", last " << sorted.last() << '\n';
    }
    out.flush();
    return ok && complete;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Checked before the command line is parsed, because these arguments come from run() and not
    // from a user.
    if (arguments.size() >= 5 && arguments.at(1) == u"--worker")
        return worker(arguments.at(2), arguments.at(3), arguments.at(4).toInt());

    benchsupport::CommandLine args(kBenchUsage, benchsupport::CommandLine::Folder::None);
    QList<int> runs{4};
    int count = 1000;
    // "4,8,16" makes three runs, one after another. An entry that is zero, negative or not a
    // number becomes 1.
    if (const std::optional<QString> p = args.take(QStringLiteral("--processes"))) {
        runs.clear();
        for (const QString& n : p->split(u','))
            runs << std::max(1, n.toInt());
    }
    if (const std::optional<QString> c = args.take(QStringLiteral("--count")))
        count = std::max(1, c->toInt());
    if (const std::optional<int> exit = args.finish())
        return *exit;

    QTextStream out(stdout);
    bool ok = true;

    out << "SQLite (one folder, busy timeout, BEGIN IMMEDIATE per draw):\n";
    out.flush();
    {
        for (int processes : runs) {
            // A new folder for each run, removed at the end of the loop's turn, when run() has
            // already waited for its workers.
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("db"));
            prepare(db::prepareSqliteFolder(folder));
            // run() stands left of && so that a failed run does not keep the later ones from
            // starting.
            ok = run(out, QStringLiteral("sqlite"), folder, processes, count) && ok;
        }
    }

    out << "PostgreSQL (one database):\n";
    out.flush();
    // Set but empty counts as not set. Skipping leaves the exit code to the SQLite runs.
    if (qEnvironmentVariableIsEmpty("QUORVANDE_PG_PORT")) {
        out << "  skipped: QUORVANDE_PG_PORT is not set\n";
    } else {
        try {
            // Must come before prepare(), which connects to this database.
            db::ensurePostgresDatabase(pgSettings(kPgDatabase));
            for (int processes : runs) {
                prepare(pgSettings(kPgDatabase));
                ok = run(out, QStringLiteral("postgresql"), kPgDatabase, processes, count) && ok;
            }
        } catch (const std::exception& e) {
            out << "  failed: " << e.what() << '\n';
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
