// The polls of the shared request tables without the window: each poll's query and its index, the
// pauses windows take, and the board that runs the checks away from the window (work found, nothing
// left, pauses, a failing check told once, a check that waits on a lock).
#include "PollWork.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/Polls.h"
#include "services/PollPause.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using polls::Poll;

Q_DECLARE_METATYPE(polls::Poll)

namespace {

const QString kRoom = QStringLiteral("208");

QString pollName(Poll p)
{
    return QString::fromLatin1(polls::info(p).pollTimer);
}

} // namespace

class tst_polls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // Queries
    void queries_data();
    void queries();
    void eachQueryReadsThroughItsIndex_data();
    void eachQueryReadsThroughItsIndex();

    // Pauses
    void pausesAreCountedPerPoll();

    // The board
    void workFoundStopsThePollAndBlinks_data();
    void workFoundStopsThePollAndBlinks();
    void aPausedPollRunsAgainOnlyAfterItsLastPause();
    void aFailingPollIsToldOnce();
    void aCheckNeverHoldsUpTheWindow();
    void checksGoToTheDatabaseOfTheUserNow();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Makes work wait for the poll (one pending row among settled ones), or settles it all.
    void addWork(Poll p);
    void settleWork(Poll p) { testsupport::settleWork(db(), p); }
    std::unique_ptr<polls::PollBoard> board(int pollMs = 40, int blinkMs = 25);

    std::unique_ptr<TestDb> m_db;
    QString m_idNum;
};

void tst_polls::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .sex = "F"});
    m_idNum = seed::admit(db(), hospNum, kRoom);
}

void tst_polls::cleanup()
{
    m_db.reset();
}

std::unique_ptr<polls::PollBoard> tst_polls::board(int pollMs, int blinkMs)
{
    const db::ConnectionSettings settings = m_db->settings;
    auto b = std::make_unique<polls::PollBoard>([settings] { return std::optional(settings); });
    for (Poll p : polls::kAllPolls) {
        b->pollTimer(p)->setInterval(pollMs);
        b->blinkTimer(p)->setInterval(blinkMs);
    }
    return b;
}

void tst_polls::addWork(Poll p)
{
    const QDateTime now = db::serverNow(db());
    switch (p) {
    case Poll::Communication:
        seed::admissionRequest(db(), QStringLiteral("000001"), {.recordStatus = "S"});
        seed::admissionRequest(db(), QStringLiteral("000002"));
        break;
    case Poll::NicuRevisions:
        seed::newbornRegistration(db(), {.status = "O", .motherIdNum = m_idNum});
        seed::newbornRegistration(db(), {.motherIdNum = m_idNum});
        break;
    case Poll::DischargeNotice:
        seed::dischargeNotice(db(), m_idNum, {.noticeDate = now.addDays(-1), .billedDate = now.addDays(-1)});
        seed::dischargeNotice(db(), m_idNum, {.noticeDate = now, .billedDate = now});
        break;
    case Poll::RoomTransfer:
        seed::roomTransferRequest(db(), m_idNum, {.recordStatus = "S"});
        seed::roomTransferRequest(db(), m_idNum);
        break;
    }
}

// ---------------------------------------------------------------- queries

void tst_polls::queries_data()
{
    QTest::addColumn<Poll>("poll");
    QTest::addColumn<QString>("status");    // the row's status ("<null>": NULL); discharge notices: unused
    QTest::addColumn<int>("noticeDay");     // discharge notices: days from today (99: no date)
    QTest::addColumn<QString>("handledBy"); // discharge notices: "billed", "paid" or ""
    QTest::addColumn<bool>("found");
    const Poll er = Poll::Communication;
    QTest::newRow("ER request, no status") << er << "<null>" << 0 << "" << true;
    QTest::newRow("ER request, empty status") << er << "" << 0 << "" << true;
    QTest::newRow("ER request served") << er << "S" << 0 << "" << false;
    const Poll nb = Poll::NicuRevisions;
    QTest::newRow("newborn registered") << nb << "X" << 0 << "" << true;
    QTest::newRow("newborn accepted") << nb << "O" << 0 << "" << false;
    QTest::newRow("newborn revoked") << nb << "R" << 0 << "" << false;
    QTest::newRow("newborn without status") << nb << "<null>" << 0 << "" << false;
    const Poll dn = Poll::DischargeNotice;
    QTest::newRow("notice today, billed") << dn << "" << 0 << "billed" << true;
    QTest::newRow("notice today, paid") << dn << "" << 0 << "paid" << true;
    QTest::newRow("notice today, neither") << dn << "" << 0 << "" << false;
    QTest::newRow("notice tomorrow, paid") << dn << "" << 1 << "paid" << true;
    QTest::newRow("notice yesterday, billed") << dn << "" << -1 << "billed" << false;
    QTest::newRow("notice a year ago, paid") << dn << "" << -365 << "paid" << false;
    QTest::newRow("notice without date, billed") << dn << "" << 99 << "billed" << false;
    const Poll rt = Poll::RoomTransfer;
    QTest::newRow("transfer asked") << rt << "P" << 0 << "" << true;
    QTest::newRow("transfer served") << rt << "S" << 0 << "" << false;
    QTest::newRow("transfer revoked") << rt << "R" << 0 << "" << false;
}

void tst_polls::queries()
{
    QFETCH(Poll, poll);
    QFETCH(QString, status);
    QFETCH(int, noticeDay);
    QFETCH(QString, handledBy);
    QFETCH(bool, found);
    const QString stored = status == u"<null>" ? QString() : status;
    // The notice is dated at a minute past midnight of its day, the earliest a notice of that day can be.
    const QDateTime day(db::serverNow(db()).date().addDays(noticeDay), QTime(0, 1));
    for (Poll p : polls::kAllPolls)
        QVERIFY2(!polls::HasWork(db(), p), qPrintable(pollName(p))); // an empty hospital has no work
    switch (poll) {
    case Poll::Communication:
        seed::admissionRequest(db(), QStringLiteral("000001"), {.recordStatus = stored});
        // The seed stores empty text as NULL: an empty status is written as the ER program writes it.
        if (status.isEmpty())
            db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbEr_Admitting_Communication SET RecordStatus = ''"));
        break;
    case Poll::NicuRevisions: seed::newbornRegistration(db(), {.status = stored, .motherIdNum = m_idNum}); break;
    case Poll::DischargeNotice:
        seed::dischargeNotice(db(), m_idNum,
                              {.noticeDate = day,
                               .withoutDate = noticeDay == 99,
                               .billedDate = handledBy == u"billed" ? day : QDateTime(),
                               .paidDate = handledBy == u"paid" ? day : QDateTime()});
        break;
    case Poll::RoomTransfer: seed::roomTransferRequest(db(), m_idNum, {.recordStatus = stored}); break;
    }
    QCOMPARE(polls::HasWork(db(), poll), found);
    // Only its own poll sees the row.
    for (Poll p : polls::kAllPolls)
        if (p != poll)
            QVERIFY2(!polls::HasWork(db(), p), qPrintable(pollName(p)));
    // The named functions ask the same.
    const QDate today = db::serverNow(db()).date();
    const bool named = poll == Poll::Communication     ? polls::PendingHandOverRequests(db())
                       : poll == Poll::NicuRevisions   ? polls::PendingNewbornRegistrations(db())
                       : poll == Poll::DischargeNotice ? polls::BilledDischargeNotices(db(), today)
                                                       : polls::PendingRoomTransferRequests(db());
    QCOMPARE(named, found);
}

void tst_polls::eachQueryReadsThroughItsIndex_data()
{
    QTest::addColumn<Poll>("poll");
    QTest::addColumn<QString>("index");
    QTest::newRow("hand-over") << Poll::Communication << "ix_tbEr_Admitting_Communication_Status";
    QTest::newRow("newborn") << Poll::NicuRevisions << "ix_tbNewBornRegistration_Status";
    QTest::newRow("discharge notice") << Poll::DischargeNotice << "ix_tbNurseDischargeNotice_NoticeDate";
    QTest::newRow("transfer") << Poll::RoomTransfer << "ix_tbRoomTransferRequest_Status";
}

void tst_polls::eachQueryReadsThroughItsIndex()
{
    QFETCH(Poll, poll);
    QFETCH(QString, index);
    const bool pg = db::engineOf(db()) == db::Engine::PostgreSQL;
    // The plan of the statement as the poll runs it; today's date stands in the text for the value.
    QString sql = polls::PollStatement(poll, QDate(2026, 12, 13)).sql;
    sql.replace(QLatin1Char('?'), QStringLiteral("'2026-12-13 00:00:00'"));
    QStringList plan;
    if (pg) {
        // The test's tables are small: the planner is asked whether it can use the index at all.
        db::exec(db(), QStringLiteral("SET enable_seqscan = off"));
        QSqlQuery q = db::exec(db(), QStringLiteral("EXPLAIN ") + sql);
        while (q.next())
            plan << q.value(0).toString();
        db::exec(db(), QStringLiteral("RESET enable_seqscan"));
    } else {
        QSqlQuery q = db::exec(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (q.next())
            plan << q.value(3).toString();
    }
    const QString text = plan.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(index, Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Seq Scan")), qPrintable(text));
    for (const QString& step : plan)
        QVERIFY2(!step.trimmed().startsWith(QStringLiteral("SCAN ")) || step.contains(QStringLiteral("INDEX")),
                 qPrintable(text));
}

// ---------------------------------------------------------------- pauses

void tst_polls::pausesAreCountedPerPoll()
{
    QList<QPair<Poll, bool>> told;
    const int key = polls::addPauseObserver([&](Poll p, bool paused) { told << qMakePair(p, paused); });
    {
        polls::PollPause form(Poll::Communication);
        QCOMPARE(polls::pauseCount(Poll::Communication), 1);
        {
            polls::PollPause viewer(Poll::Communication);
            polls::PollPause inbox(Poll::NicuRevisions);
            QCOMPARE(polls::pauseCount(Poll::Communication), 2);
            QVERIFY(polls::isPaused(Poll::NicuRevisions));
            QVERIFY(!polls::isPaused(Poll::RoomTransfer));
            // Moved, a pause is still one pause; released early, its destructor gives nothing back.
            polls::PollPause moved(std::move(viewer));
            QVERIFY(!viewer.held());
            QCOMPARE(polls::pauseCount(Poll::Communication), 2);
            moved.release();
            moved.release();
            QCOMPARE(polls::pauseCount(Poll::Communication), 1);
        }
        QCOMPARE(polls::pauseCount(Poll::Communication), 1); // the viewer's going left the form's
        QVERIFY(!polls::isPaused(Poll::NicuRevisions));
    }
    QCOMPARE(polls::pauseCount(Poll::Communication), 0);
    // Observers hear only the first pause and the last release of each poll.
    const QList<QPair<Poll, bool>> expected{qMakePair(Poll::Communication, true), qMakePair(Poll::NicuRevisions, true),
                                            qMakePair(Poll::NicuRevisions, false),
                                            qMakePair(Poll::Communication, false)};
    QCOMPARE(told, expected);
    polls::removePauseObserver(key);
    polls::PollPause after(Poll::RoomTransfer);
    QCOMPARE(told.size(), 4); // a removed observer hears nothing
}

// ---------------------------------------------------------------- the board

void tst_polls::workFoundStopsThePollAndBlinks_data()
{
    QTest::addColumn<Poll>("poll");
    for (Poll p : polls::kAllPolls)
        QTest::newRow(qPrintable(pollName(p))) << p;
}

void tst_polls::workFoundStopsThePollAndBlinks()
{
    QFETCH(Poll, poll);
    auto b = board();
    QList<bool> colours;
    connect(b.get(), &polls::PollBoard::colourChanged, this, [&](Poll p, bool amber) {
        QCOMPARE(p, poll);
        colours << amber;
    });
    // At load every poll runs, none blinks, every button is white.
    for (Poll p : polls::kAllPolls) {
        QVERIFY(b->pollTimer(p)->isActive());
        QCOMPARE(b->pollTimer(p)->objectName(), pollName(p));
        QVERIFY(!b->isSignalling(p));
        QVERIFY(!b->isAmber(p));
    }
    QCOMPARE(polls::PollBoard(nullptr).pollTimer(poll)->interval(), 60000);
    QCOMPARE(polls::PollBoard(nullptr).blinkTimer(poll)->interval(), polls::info(poll).blinkMs);

    addWork(poll);
    QTRY_VERIFY(b->isSignalling(poll));
    QVERIFY(!b->pollTimer(poll)->isActive()); // it stopped itself
    for (Poll p : polls::kAllPolls)
        if (p != poll)
            QVERIFY(b->pollTimer(p)->isActive() && !b->isSignalling(p));
    // Amber and white in turn, amber first.
    QTRY_VERIFY(colours.size() >= 4);
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(colours.at(i), i % 2 == 0);

    // A check that still finds work changes nothing; one that finds none makes the button white and
    // lets the poll run again.
    b->check(poll);
    QTRY_VERIFY(!b->isChecking(poll));
    QVERIFY(b->isSignalling(poll) && !b->pollTimer(poll)->isActive());
    settleWork(poll);
    b->check(poll);
    QTRY_VERIFY(!b->isChecking(poll));
    QVERIFY(!b->isSignalling(poll));
    QVERIFY(!b->isAmber(poll));
    QVERIFY(b->pollTimer(poll)->isActive());
    // New work is seen by the running poll again.
    addWork(poll);
    QTRY_VERIFY(b->isSignalling(poll));

    // The window unloads: nothing runs any more.
    b->stop();
    for (Poll p : polls::kAllPolls)
        QVERIFY(!b->pollTimer(p)->isActive() && !b->blinkTimer(p)->isActive());
    // A check the running poll asked for just before may still be answered; after that none starts.
    QTRY_VERIFY(!b->isChecking(poll));
    b->check(poll);
    QVERIFY(!b->isChecking(poll));
}

void tst_polls::aPausedPollRunsAgainOnlyAfterItsLastPause()
{
    auto b = board();
    std::optional<polls::PollPause> form(Poll::Communication);
    std::optional<polls::PollPause> viewer(Poll::Communication);
    QVERIFY(!b->pollTimer(Poll::Communication)->isActive());
    QVERIFY(b->pollTimer(Poll::RoomTransfer)->isActive());
    // Work waits, but the paused poll does not look...
    addWork(Poll::Communication);
    QTest::qWait(200);
    QVERIFY(!b->isSignalling(Poll::Communication));
    // ...and one window closing does not undo the other's pause.
    viewer.reset();
    QVERIFY(!b->pollTimer(Poll::Communication)->isActive());
    form.reset();
    QVERIFY(b->pollTimer(Poll::Communication)->isActive());
    QTRY_VERIFY(b->isSignalling(Poll::Communication));

    // A poll paused while it signals work stays off after the pause until a check finds nothing.
    form.emplace(Poll::Communication);
    form.reset();
    QVERIFY(!b->pollTimer(Poll::Communication)->isActive());
    QVERIFY(b->isSignalling(Poll::Communication));
    settleWork(Poll::Communication);
    // A check asked while paused tells what waits, but the poll stays still until the pause goes.
    form.emplace(Poll::Communication);
    b->check(Poll::Communication);
    QTRY_VERIFY(!b->isChecking(Poll::Communication));
    QVERIFY(!b->isSignalling(Poll::Communication));
    QVERIFY(!b->pollTimer(Poll::Communication)->isActive());
    form.reset();
    QVERIFY(b->pollTimer(Poll::Communication)->isActive());
}

void tst_polls::aFailingPollIsToldOnce()
{
    auto b = board(30);
    QStringList told;
    connect(b.get(), &polls::PollBoard::failed, this, [&](Poll p, const QString& description) {
        QCOMPARE(p, Poll::RoomTransfer);
        told << description;
    });
    int answers = 0;
    connect(b.get(), &polls::PollBoard::checked, this, [&](Poll p) { answers += p == Poll::RoomTransfer; });
    const auto rename = [this](const char* from, const char* to) {
        db::exec(db(), QStringLiteral("ALTER TABLE Station.%1 RENAME TO %2")
                           .arg(QString::fromLatin1(from), QString::fromLatin1(to)));
    };

    rename("tbRoomTransferRequest", "tbRoomTransferRequestAway");
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.at(0).contains(QStringLiteral("tbRoomTransferRequest"), Qt::CaseInsensitive), qPrintable(told[0]));
    QVERIFY(b->isFailing(Poll::RoomTransfer));
    // The poll goes on every tick, quietly.
    const int before = answers;
    QTRY_VERIFY(answers >= before + 4);
    QCOMPARE(told.size(), 1);
    QVERIFY(b->pollTimer(Poll::RoomTransfer)->isActive());
    // The other polls are not affected.
    QVERIFY(!b->isFailing(Poll::Communication));

    // A check that succeeds again ends the quiet: the next failure is told again.
    rename("tbRoomTransferRequestAway", "tbRoomTransferRequest");
    QTRY_VERIFY(!b->isFailing(Poll::RoomTransfer));
    QCOMPARE(told.size(), 1);
    addWork(Poll::RoomTransfer);
    QTRY_VERIFY(b->isSignalling(Poll::RoomTransfer));
    rename("tbRoomTransferRequest", "tbRoomTransferRequestAway");
    b->check(Poll::RoomTransfer);
    QTRY_COMPARE(told.size(), 2);
    QVERIFY(b->isSignalling(Poll::RoomTransfer)); // a failure changes nothing it signals
    rename("tbRoomTransferRequestAway", "tbRoomTransferRequest");
}

void tst_polls::aCheckNeverHoldsUpTheWindow()
{
    auto b = board(60000);
    addWork(Poll::RoomTransfer);
    // Another workstation holds the table while the check runs.
    const bool pg = db::engineOf(db()) == db::Engine::PostgreSQL;
    auto other = m_db->openAnother();
    const QSqlDatabase o = other->database();
    db::exec(o, pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"));
    if (pg)
        db::exec(o, QStringLiteral("LOCK TABLE Station.tbRoomTransferRequest IN ACCESS EXCLUSIVE MODE"));

    QElapsedTimer asked;
    asked.start();
    b->check(Poll::RoomTransfer);
    QVERIFY(asked.elapsed() < 100);
    // The window's events go on while the check waits.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start(20);
    QTest::qWait(400);
    QVERIFY(b->isChecking(Poll::RoomTransfer));
    // Up to 20 ticks; a held-up window would give one at most. A loaded machine loses some.
    QVERIFY2(ticks >= 4, qPrintable(QString::number(ticks)));
    db::exec(o, QStringLiteral("ROLLBACK"));
    QTRY_VERIFY(!b->isChecking(Poll::RoomTransfer));
    QVERIFY(b->isSignalling(Poll::RoomTransfer));
    QVERIFY(!b->isFailing(Poll::RoomTransfer));
}

void tst_polls::checksGoToTheDatabaseOfTheUserNow()
{
    std::optional<db::ConnectionSettings> where;
    polls::PollBoard b([&] { return where; });
    addWork(Poll::NicuRevisions);
    // Nobody logged in: nothing is asked.
    b.check(Poll::NicuRevisions);
    QVERIFY(!b.isChecking(Poll::NicuRevisions));
    QTest::qWait(100);
    QVERIFY(!b.isSignalling(Poll::NicuRevisions));
    // A database that cannot be opened is a failing check.
    db::ConnectionSettings missing;
    missing.engine = db::Engine::SQLite;
    missing.folder = QStringLiteral("/nonexistent/quorvande");
    where = missing;
    bool failed = false;
    connect(&b, &polls::PollBoard::failed, this, [&] { failed = true; });
    b.check(Poll::NicuRevisions);
    QTRY_VERIFY(failed);
    // The user's database: the check opens it anew and finds the work.
    where = m_db->settings;
    b.check(Poll::NicuRevisions);
    QTRY_VERIFY(b.isSignalling(Poll::NicuRevisions));
    QVERIFY(!b.isFailing(Poll::NicuRevisions));
}

QTEST_MAIN(tst_polls)
#include "tst_polls.moc"
