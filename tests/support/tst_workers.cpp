// The worker processes that the multi-process tests start: each gets its own arguments and place, they
// set off together only once every one is ready, their output and exit codes come back in order, and a
// worker that fails, crashes, ends before it was ready or outlives the time given fails the run with
// every worker's output instead of leaving the test to hang.
#include "Seed.h"
#include "TestDb.h"
#include "Workers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <stdexcept>

using namespace testsupport;

namespace {

// Waits (polling) for a file another worker makes; false after a minute.
bool waitForFile(const QString& path)
{
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    return true;
}

// A worker: its first argument says what it does.
int workerMain(const Worker& w, QTextStream& out)
{
    QTextStream err(stderr);
    const QString what = w.arguments.value(0);
    if (what == u"echo") {
        w.ready();
        out << w.index << '/' << w.count << ':' << w.arguments.mid(1).join(u'#') << Qt::endl;
        err << "to stderr " << w.index << Qt::endl;
        return 0;
    }
    if (what == u"first") {
        // Tells the other worker it is about to wait, then looks whether the other was ready first.
        QFile(w.arguments.at(1) + QStringLiteral("/waiting")).open(QIODevice::WriteOnly);
        w.ready();
        out << (QFile::exists(w.arguments.at(1) + QStringLiteral("/late")) ? "AFTER" : "BEFORE") << Qt::endl;
        return 0;
    }
    if (what == u"late") {
        // Becomes ready only once the other worker waits.
        if (!waitForFile(w.arguments.at(1) + QStringLiteral("/waiting")))
            return 4;
        QFile(w.arguments.at(1) + QStringLiteral("/late")).open(QIODevice::WriteOnly);
        w.ready();
        out << "READY" << Qt::endl;
        return 0;
    }
    if (what == u"fail") {
        w.ready();
        out << "the save went wrong" << Qt::endl;
        err << "details of what went wrong" << Qt::endl;
        return 3;
    }
    if (what == u"gone") {
        out << "GONE" << Qt::endl;
        return 0;
    }
    if (what == u"released") {
        try {
            w.ready();
            out << "NOT RELEASED" << Qt::endl;
        } catch (const std::runtime_error& e) {
            out << "RELEASED " << e.what() << Qt::endl;
        }
        return 0;
    }
    if (what == u"throw") {
        w.ready();
        throw std::runtime_error("no bed in the test room");
    }
    if (what == u"crash") {
        w.ready();
        out << "READY" << Qt::endl;
        ::raise(SIGKILL);
        return 0;
    }
    if (what == u"stay") {
        // Never ends by itself: waits for a file nobody makes.
        waitForFile(QStringLiteral("/nonexistent/never"));
        return 0;
    }
    if (what == u"room") {
        auto conn = w.connect();
        w.ready();
        out << db::scalar(conn->database(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                          {w.arguments.at(1)})
                   .toInt()
            << Qt::endl;
        return 0;
    }
    return 2;
}

} // namespace

class tst_workers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void eachWorkerHasItsArgumentsAndOutput();
    void readyWaitsForEveryWorker();
    void aFailingWorkerFailsTheRunWithItsOutput_data();
    void aFailingWorkerFailsTheRunWithItsOutput();
    void aWorkerEndedBeforeReadyReleasesTheOthers();
    void aWorkerStillRunningAtTheEndIsKilled();
    void workersConnectToTheTestsDatabase();
};

// Three workers, the arguments with spaces and the characters other helpers used to join them with:
// each worker gets its own, in order, with its place among the others; both outputs come back.
void tst_workers::eachWorkerHasItsArgumentsAndOutput()
{
    const WorkerRun run = runWorkers({}, {{QStringLiteral("echo"), QStringLiteral("a b"), QStringLiteral("c|d")},
                                          {QStringLiteral("echo")},
                                          {QStringLiteral("echo"), QStringLiteral("x,y;z"), QString()}});
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QCOMPARE(run.lines(),
             (QStringList{QStringLiteral("0/3:a b#c|d"), QStringLiteral("1/3:"), QStringLiteral("2/3:x,y;z#")}));
    QCOMPARE(run.workers.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(run.workers.at(i).finished);
        QVERIFY(!run.workers.at(i).crashed);
        QCOMPARE(run.workers.at(i).exitCode, 0);
        QCOMPARE(run.workers.at(i).err.trimmed(), QStringLiteral("to stderr %1").arg(i));
    }
    QCOMPARE(run.workers.at(1).arguments, QStringList{QStringLiteral("echo")});
}

// Worker 0 says it is ready while worker 1 is not yet; it goes on only after worker 1 is.
void tst_workers::readyWaitsForEveryWorker()
{
    QTemporaryDir shared;
    const WorkerRun run =
        runWorkers({}, {{QStringLiteral("first"), shared.path()}, {QStringLiteral("late"), shared.path()}});
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QCOMPARE(run.lines(), (QStringList{QStringLiteral("AFTER"), QStringLiteral("READY")}));
}

void tst_workers::aFailingWorkerFailsTheRunWithItsOutput_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed"); // on its standard output
    QTest::addColumn<QString>("errors");  // on its standard error
    QTest::newRow("an exit code other than 0") << "fail" << "worker 1 exited with code 3" << false << 3
                                               << "the save went wrong" << "details of what went wrong";
    QTest::newRow("an exception") << "throw" << "worker 1 exited with code 1" << false << 1
                                  << "FAILED no bed in the test room" << QString();
    QTest::newRow("a crash") << "crash" << "worker 1 crashed" << true << -1 << "READY" << QString();
}

// The other worker's good run does not hide it: the run fails, naming the worker and what happened,
// with what each worker printed.
void tst_workers::aFailingWorkerFailsTheRunWithItsOutput()
{
    QFETCH(QString, what);
    QFETCH(QString, problem);
    QFETCH(bool, crashed);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    QFETCH(QString, errors);
    const WorkerRun run = runWorkers({}, {{QStringLiteral("echo"), QStringLiteral("fine")}, {what}});
    QVERIFY2(run.failure.startsWith(problem + u'\n'), qPrintable(run.failure));
    QVERIFY2(run.failure.contains(QStringLiteral("0/2:fine")), qPrintable(run.failure));
    QVERIFY2(run.failure.contains(printed), qPrintable(run.failure));
    QVERIFY2(run.failure.contains(errors), qPrintable(run.failure));
    QVERIFY(run.workers.at(1).finished);
    QCOMPARE(run.workers.at(1).crashed, crashed);
    QCOMPARE(run.workers.at(1).exitCode, exitCode);
    QCOMPARE(run.workers.at(1).out.trimmed(), printed);
    QCOMPARE(run.workers.at(0).exitCode, 0);
}

// Worker 1 ends without ever saying it is ready: worker 0 stops waiting at once, told which worker it
// waited for, rather than at the end of its time-out.
void tst_workers::aWorkerEndedBeforeReadyReleasesTheOthers()
{
    QElapsedTimer took;
    took.start();
    const WorkerRun run = runWorkers({}, {{QStringLiteral("released")}, {QStringLiteral("gone")}});
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QCOMPARE(run.lines().at(1), QStringLiteral("GONE"));
    QVERIFY2(run.lines().at(0).startsWith(QStringLiteral("RELEASED worker 1 ended before it was ready")),
             qPrintable(run.lines().at(0)));
    QVERIFY2(took.elapsed() < 50000, qPrintable(QString::number(took.elapsed())));
}

// A worker that would never end is killed when the time given is up (here none), and the run fails
// saying so; the worker that ended is reported as it ended.
void tst_workers::aWorkerStillRunningAtTheEndIsKilled()
{
    const WorkerRun run = runWorkers({}, {{QStringLiteral("stay")}}, 0);
    QVERIFY2(run.failure.startsWith(QStringLiteral("worker 0 did not end within 0 s and was killed")),
             qPrintable(run.failure));
    QVERIFY(!run.workers.at(0).finished);
}

// Each worker connects to the test's own database (on either engine) and reads what the test wrote.
void tst_workers::workersConnectToTheTestsDatabase()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::SchemaOnly);
    seed::room(t.db(), QStringLiteral("207"), QStringLiteral("NS2"), QStringLiteral("WRD"), 5);
    const QStringList room{QStringLiteral("room"), QStringLiteral("207")};
    const WorkerRun run = runWorkers(t.settings, {room, room});
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QCOMPARE(run.lines(), (QStringList{QStringLiteral("5"), QStringLiteral("5")}));
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (isWorkerProcess())
        return runAsWorker(workerMain);
    tst_workers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workers.moc"
