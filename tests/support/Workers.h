#pragma once
// Worker processes of a test program: workstations that are separate processes, each with its own
// connection to the test's database. The test starts N copies of its own program; each copy runs as
// a worker (runAsWorker), reads its arguments, connects, says it is ready and waits until every
// worker is, so that their saves begin together. The test then reads what each printed.
//
//     int main(int argc, char* argv[])
//     {
//         QCoreApplication app(argc, argv);
//         if (isWorkerProcess())
//             return runAsWorker([](const Worker& w, QTextStream& out) {
//                 auto conn = w.connect();
//                 w.ready();
//                 ... save, print what happened to out ...
//                 return 0;
//             });
//         ... the tests ...
//     }
//     ...
//     const WorkerRun run = runWorkers(m_db->settings, {{"A", "201"}, {"B", "202"}});
//     QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
//     QCOMPARE(run.lines(), ...);

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

namespace testsupport {

// ---- In the test ----

// What one worker left.
struct WorkerResult {
    QStringList arguments;
    bool finished = false; // ended by itself within the time given (else it was killed)
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

struct WorkerRun {
    QList<WorkerResult> workers; // in the order of their arguments
    // Empty when every worker started, ended within the time given and exited with code 0; otherwise
    // what went wrong, followed by every worker's output.
    QString failure;
    // Each worker's standard output, trimmed, in the workers' order.
    QStringList lines() const;
};

// Starts one worker of this test program for each list of arguments, on the test's database (its
// settings: the SQLite folder or the PostgreSQL database), and waits up to timeoutMs in all for them to
// end; a worker still running then is killed. A worker that ends before it said it was ready releases
// the others from their wait, which then fails.
WorkerRun runWorkers(const db::ConnectionSettings& database, const QList<QStringList>& arguments,
                     int timeoutMs = 120000);

// ---- In a worker ----

// True in a process that runWorkers started: main then runs the test's worker instead of its tests.
bool isWorkerProcess();

class Worker {
public:
    int index = 0; // 0 .. count - 1, in the order of runWorkers' arguments
    int count = 0;
    QStringList arguments;

    // A connection of its own to the test's database.
    std::shared_ptr<db::Connection> connect() const;
    // Says this worker is ready and waits until every worker has said so. Throws std::runtime_error,
    // naming the workers it waited for, when one ended before it was ready or when they are not all
    // ready within timeoutMs.
    void ready(int timeoutMs = 60000) const;

private:
    friend Worker thisWorker();
    QString m_handshake;
    QString m_database;
};

// This process's worker (throws std::runtime_error outside a worker process).
Worker thisWorker();

// Runs work as this process's worker, once the application is made: the test environment set up as
// initTestEnvironment() does, work given the worker and its standard output. Returns work's exit code;
// an exception that leaves work is printed as "FAILED <what>" and ends the worker with exit code 1.
int runAsWorker(const std::function<int(const Worker&, QTextStream& out)>& work);

} // namespace testsupport
