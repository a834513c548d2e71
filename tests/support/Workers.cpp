/*
 * Runs copies of the test's own executable as worker processes and gathers how each ended and what
 * it printed. The two sides share nothing but environment variables, which carry each worker's
 * place and database, and a temporary folder in which the existence of small files is the signal.
 * In the parent, runWorkers starts the processes, polls them and turns their ends into results. In
 * a child, runAsWorker builds the Worker from those variables; its work then calls connect() and
 * ready(), the latter holding it until every worker's file is there.
 */
#include "Workers.h"

#include "TestDb.h"

#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

// What runWorkers tells each worker: "index/count", the handshake folder and the database.
const char* const kWorkerVariable = "QUORVANDE_TEST_WORKER";
const char* const kHandshakeVariable = "QUORVANDE_TEST_WORKER_HANDSHAKE";
const char* const kDatabaseVariable = "QUORVANDE_TEST_WORKER_DATABASE";

// A worker says it is ready with ready-<index>; the test says a worker ended before that with
// ended-<index>, which releases the others from their wait.
QString readyFile(const QString& handshake, int index)
{
    return handshake + QStringLiteral("/ready-%1").arg(index);
}

QString endedFile(const QString& handshake, int index)
{
    return handshake + QStringLiteral("/ended-%1").arg(index);
}

// Only the file's existence counts, so it stays empty. A failure throws, since a signal lost
// silently would leave the others waiting until their time-out.
void touch(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, f.errorString())));
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0) + QStringLiteral(" s");
}

} // namespace

// One entry for each worker, even one that printed nothing, so positions match the argument lists.
QStringList WorkerRun::lines() const
{
    QStringList l;
    for (const WorkerResult& w : workers)
        l << w.out.trimmed();
    return l;
}

WorkerRun runWorkers(const db::ConnectionSettings& database, const QList<QStringList>& arguments, int timeoutMs)
{
    WorkerRun run;
    // Declared before the processes, so it is destroyed after them: the folder outlives every
    // worker that may still look into it.
    QTemporaryDir handshake;
    const int count = int(arguments.size());
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList problems;
    std::vector<bool> running(count, false);
    if (!handshake.isValid()) {
        run.failure = QStringLiteral("no handshake folder for the workers: %1").arg(handshake.errorString());
        return run;
    }
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Three argument lists give "0/3", "1/3" and "2/3", which thisWorker() splits again. The
        // rest of the environment is inherited.
        env.insert(QString::fromLatin1(kWorkerVariable), QStringLiteral("%1/%2").arg(i).arg(count));
        env.insert(QString::fromLatin1(kHandshakeVariable), handshake.path());
        env.insert(QString::fromLatin1(kDatabaseVariable), database.folder);
        env.insert(QStringLiteral("QUORVANDE_PG_DB"), database.name);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments(arguments.at(i));
        processes.push_back(std::move(p));
    }
    for (int i = 0; i < count; ++i) {
        QProcess& p = *processes[i];
        p.start();
        running[i] = p.waitForStarted(30000);
        if (!running[i]) {
            problems << QStringLiteral("worker %1 did not start: %2").arg(i).arg(p.errorString());
            // Workers started earlier may already be waiting in ready() for this one, which will
            // never write its own file.
            touch(endedFile(handshake.path(), i));
        }
    }
    // Wait for every worker, looking at each in turn; one that ended without saying it was ready
    // releases the others at once rather than leaving them to their time-out.
    const QDeadlineTimer deadline(timeoutMs);
    // The time given starts here, after all the starts, each of which may take up to 30 s of its
    // own.
    auto anyRunning = [&running] { return std::find(running.begin(), running.end(), true) != running.end(); };
    while (anyRunning() && !deadline.hasExpired()) {
        for (int i = 0; i < count; ++i) {
            if (!running[i])
                continue;
            QProcess& p = *processes[i];
            // The state is asked first because waitForFinished() returns false for a process that
            // has already ended. Its 10 ms also bound a pass: with four workers running, one takes
            // about 40 ms at most before the deadline is looked at again.
            if (p.state() == QProcess::NotRunning || p.waitForFinished(10)) {
                running[i] = false;
                // Looked at only once the process has ended, when its ready file can no longer
                // appear.
                if (!QFile::exists(readyFile(handshake.path(), i)))
                    touch(endedFile(handshake.path(), i));
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        QProcess& p = *processes[i];
        WorkerResult r;
        r.arguments = arguments.at(i);
        // A worker that never started is neither running nor finished: it keeps exit code -1, and
        // its problem was noted at the start.
        r.finished = !running[i] && p.error() != QProcess::FailedToStart;
        if (running[i]) {
            p.kill();
            p.waitForFinished(30000);
            problems << QStringLiteral("worker %1 did not end within %2 and was killed").arg(i).arg(seconds(timeoutMs));
        } else if (r.finished) {
            r.crashed = p.exitStatus() == QProcess::CrashExit;
            r.exitCode = r.crashed ? -1 : p.exitCode();
            if (r.crashed)
                problems << QStringLiteral("worker %1 crashed").arg(i);
            else if (r.exitCode != 0)
                problems << QStringLiteral("worker %1 exited with code %2").arg(i).arg(r.exitCode);
        }
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        run.workers << r;
    }
    if (!problems.isEmpty()) {
        QStringList text = problems;
        // One problem is enough to add the output of all workers, as the cause often shows in
        // another one's text.
        for (int i = 0; i < int(run.workers.size()); ++i) {
            const WorkerResult& r = run.workers.at(i);
            text << QStringLiteral("--- worker %1 (%2) standard output:").arg(i).arg(r.arguments.join(u' '))
                 << r.out.trimmed() << QStringLiteral("--- worker %1 standard error:").arg(i) << r.err.trimmed();
        }
        run.failure = text.join(u'\n');
    }
    return run;
}

bool isWorkerProcess()
{
    return qEnvironmentVariableIsSet(kWorkerVariable);
}

Worker thisWorker()
{
    // "1/3" becomes index 1 of 3. Anything that does not split into two parts is refused, as is a
    // call before the application exists, which arguments() needs.
    const QStringList place = qEnvironmentVariable(kWorkerVariable).split(u'/');
    if (place.size() != 2 || !QCoreApplication::instance())
        throw std::runtime_error("not a worker process of a test with its application made");
    Worker w;
    w.index = place.at(0).toInt();
    w.count = place.at(1).toInt();
    // Drops the program's own path, leaving the list that runWorkers was given.
    w.arguments = QCoreApplication::arguments().mid(1);
    w.m_handshake = qEnvironmentVariable(kHandshakeVariable);
    w.m_database = qEnvironmentVariable(kDatabaseVariable);
    return w;
}

int runAsWorker(const std::function<int(const Worker&, QTextStream& out)>& work)
{
    QTextStream out(stdout);
    try {
        initTestEnvironment();
        // thisWorker() is called inside the try, so its exception too ends as a FAILED line and
        // exit code 1, which runWorkers reports as a problem.
        return work(thisWorker(), out);
    } catch (const std::exception& e) {
        out << "FAILED " << e.what() << Qt::endl;
        return 1;
    }
}

std::shared_ptr<db::Connection> Worker::connect() const
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment(m_database);
    // SQLite is reached through the folder handed over; for other engines the settings from the
    // environment are used as they are.
    if (s.engine == db::Engine::SQLite)
        s = db::prepareSqliteFolder(m_database);
    return db::Connection::open(s);
}

void Worker::ready(int timeoutMs) const
{
    // Written before the first look at the others: if each waited first, none would ever be ready.
    // The loop below finds this worker's own file as well.
    touch(readyFile(m_handshake, index));
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QStringList waiting;
        for (int i = 0; i < count; ++i) {
            // A worker that ended after saying it was ready has no such file, so it does not fail
            // the others.
            if (QFile::exists(endedFile(m_handshake, i)))
                throw std::runtime_error(qPrintable(
                    QStringLiteral("worker %1 ended before it was ready; worker %2 waited for it").arg(i).arg(index)));
            if (!QFile::exists(readyFile(m_handshake, i)))
                waiting << QString::number(i);
        }
        if (waiting.isEmpty())
            return;
        if (deadline.hasExpired())
            throw std::runtime_error(qPrintable(QStringLiteral("worker %1 waited %2 for worker(s) %3 to be ready")
                                                    .arg(index)
                                                    .arg(seconds(timeoutMs), waiting.join(QStringLiteral(", ")))));
        // Short, so that the workers set off within a fraction of a millisecond of each other.
        QThread::usleep(200);
    }
}

} // namespace testsupport
