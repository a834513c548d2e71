// Work done aside: in order, on one connection kept, answered on the window's thread; an answer for a
// window gone is dropped; a failure is the answer and the next piece starts afresh; a window that
// waits gets its answer once; a worker that goes drops what it had not begun.
#include "TestDb.h"
#include "platform/db/AsideWorker.h"
#include "platform/db/Database.h"

#include <QtTest>
#include <future>
#include <thread>

using namespace testsupport;

namespace {

// The name of the connection a piece ran on, and whether its database answers.
QString connectionOf(const QSqlDatabase& d)
{
    db::scalar(d, QStringLiteral("SELECT 1"));
    return d.connectionName();
}

} // namespace

class tst_asideworker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }
    void answersComeInOrderFromOneConnection();
    void anAnswerForAWindowGoneIsDropped();
    void aFailureIsTheAnswerAndTheNextPieceStartsAfresh();
    void aWindowThatWaitsGetsItsAnswerOnce();
    void aWorkerThatGoesDropsWhatItHadNotBegun();
    void aThreadThatWaitsGetsTheOutcome();
    void onlyTheLatestReadIsShown();
    void aReadSupersededBeforeItBeginsIsNotWanted();
};

void tst_asideworker::answersComeInOrderFromOneConnection()
{
    TestDb t(TestDb::SchemaOnly);
    QObject window;
    db::AsideWorker worker(*t.connection);
    QStringList answers;
    QSet<QString> connections;
    for (int i = 0; i < 3; ++i)
        worker.run<QString>(&window, connectionOf, [&, i](QString name, std::exception_ptr failure) {
            QVERIFY(!failure);
            QCOMPARE(QThread::currentThread(), window.thread());
            answers << QString::number(i);
            connections << name;
        });
    QCOMPARE(worker.pending(), 3);
    QTRY_COMPARE(worker.pending(), 0);
    QCOMPARE(answers, (QStringList{"0", "1", "2"}));
    QCOMPARE(connections.size(), 1); // opened once, kept
    QVERIFY(!connections.contains(t.db().connectionName()));
}

void tst_asideworker::anAnswerForAWindowGoneIsDropped()
{
    TestDb t(TestDb::SchemaOnly);
    db::AsideWorker worker(*t.connection);
    auto* window = new QObject;
    bool answered = false;
    worker.run<QString>(window, connectionOf, [&](QString, std::exception_ptr) { answered = true; });
    delete window;
    bool later = false;
    QObject stays;
    worker.run<QString>(&stays, connectionOf, [&](QString, std::exception_ptr) { later = true; });
    QTRY_COMPARE(worker.pending(), 0);
    QVERIFY(!answered);
    QVERIFY(later);
}

void tst_asideworker::aFailureIsTheAnswerAndTheNextPieceStartsAfresh()
{
    TestDb t(TestDb::SchemaOnly);
    QObject window;
    db::AsideWorker worker(*t.connection);
    QString first, failed, after;
    worker.run<QString>(&window, connectionOf, [&](QString name, std::exception_ptr) { first = name; });
    worker.run<QString>(
        &window,
        [](const QSqlDatabase& d) {
            db::scalar(d, QStringLiteral("SELECT Nothing FROM Patient_Data.tbNoSuchTable"));
            return QStringLiteral("read");
        },
        [&](QString value, std::exception_ptr failure) {
            QVERIFY(value.isEmpty());
            try {
                std::rethrow_exception(failure);
            } catch (const db::DbError& e) {
                failed = e.statement();
            }
        });
    worker.run<QString>(&window, connectionOf, [&](QString name, std::exception_ptr failure) {
        QVERIFY(!failure);
        after = name;
    });
    QTRY_COMPARE(worker.pending(), 0);
    QVERIFY(failed.contains(QStringLiteral("tbNoSuchTable")));
    QVERIFY(!after.isEmpty());
    QVERIFY(after != first);
}

void tst_asideworker::aWindowThatWaitsGetsItsAnswerOnce()
{
    TestDb t(TestDb::SchemaOnly);
    QObject window, other;
    db::AsideWorker worker(*t.connection);
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    int mine = 0, others = 0;
    worker.run<int>(&other, [gate](const QSqlDatabase&) { gate.wait(); return 1; },
                    [&](int, std::exception_ptr) { ++others; });
    worker.run<int>(&window, [](const QSqlDatabase&) { return 7; }, [&](int v, std::exception_ptr) { mine += v; });
    open.set_value();
    worker.waitFor(&window);
    QCOMPARE(mine, 7);    // handed over at once
    QCOMPARE(others, 0);  // another window's answer keeps to the event queue
    QTRY_COMPARE(worker.pending(), 0);
    QCOMPARE(mine, 7);    // not again
    QCOMPARE(others, 1);
}

void tst_asideworker::aWorkerThatGoesDropsWhatItHadNotBegun()
{
    TestDb t(TestDb::SchemaOnly);
    QObject window;
    std::atomic<int> ran{0};
    int answers = 0;
    {
        db::AsideWorker worker(*t.connection);
        for (int i = 0; i < 50; ++i)
            worker.run<int>(&window, [&ran](const QSqlDatabase&) { return ++ran; },
                            [&](int, std::exception_ptr) { ++answers; });
    }
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    QVERIFY(ran < 50);
}

// A thread that already waits on the window's behalf (a report's preparation under its progress
// dialog) runs its work on the worker's connection and waits there: its result, or what it threw.
void tst_asideworker::aThreadThatWaitsGetsTheOutcome()
{
    TestDb t(TestDb::SchemaOnly);
    db::AsideWorker worker(*t.connection);
    QString name, failed;
    std::thread waiting([&] {
        worker.runAndWait([&](const QSqlDatabase& d) { name = connectionOf(d); });
        try {
            worker.runAndWait([](const QSqlDatabase& d) { db::scalar(d, QStringLiteral("SELECT X FROM Nowhere")); });
        } catch (const db::DbError& e) {
            failed = e.statement();
        }
    });
    waiting.join();
    QVERIFY(!name.isEmpty());
    QVERIFY(name != t.db().connectionName());
    QVERIFY(failed.contains(QStringLiteral("Nowhere")));
    QCoreApplication::processEvents(); // their deliveries find nobody to answer
    QCOMPARE(worker.pending(), 0);
}

void tst_asideworker::onlyTheLatestReadIsShown()
{
    db::AsideAnswers a;
    QVERIFY(!a.waiting());
    const quint64 first = a.ask();
    const quint64 second = a.ask();
    QVERIFY(a.waiting());
    QVERIFY(!a.take(first)); // older than the read asked after it
    QVERIFY(a.take(second));
    QVERIFY(!a.waiting());
    const quint64 third = a.ask();
    a.dropPending(); // the window read on its own thread meanwhile
    QVERIFY(!a.waiting());
    QVERIFY(!a.take(third));
}

// The worker's thread asks before it begins a read whether its answer would still be shown.
void tst_asideworker::aReadSupersededBeforeItBeginsIsNotWanted()
{
    std::function<bool()> first, second, third;
    {
        db::AsideAnswers a;
        first = a.stillWanted(a.ask());
        QVERIFY(first());
        const quint64 n = a.ask();
        second = a.stillWanted(n);
        QVERIFY(!first()); // a later read was asked
        QVERIFY(second());
        QVERIFY(std::async(std::launch::async, second).get()); // from another thread too
        QVERIFY(a.take(n));
        third = a.stillWanted(a.ask());
        a.dropPending(); // the window read on its own thread meanwhile
        QVERIFY(!third());
        third = a.stillWanted(a.ask());
    }
    QVERIFY(!third()); // the window has gone
}

QTEST_MAIN(tst_asideworker)
#include "tst_asideworker.moc"
