// The database layer when things go wrong: failed commits, busy databases and timeouts, the kinds
// of failure and their texts, a lost server connection, a clean PostgreSQL session, new files.
#include "TestDb.h"
#include "platform/db/ConnectionState.h"
#include "platform/db/Counters.h"
#include "platform/db/Dialect.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/ui/DatabaseErrors.h"
#include "services/modAdmitPatient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSettings>
#include <QSqlDriver>
#include <QUrl>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>
#include <thread>

using namespace testsupport;

namespace {

int count(const QSqlDatabase& d, const QString& table)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// A table whose foreign key is checked only at COMMIT, so the COMMIT itself fails.
void makeDeferredTables(const QSqlDatabase& d)
{
    db::exec(d, QStringLiteral("CREATE TABLE Patient_Data.tbTestParent (ID INTEGER NOT NULL PRIMARY KEY)"));
    // SQLite names the parent within the child's own database file; PostgreSQL by its schema.
    const QString parent =
        usingPostgres() ? QStringLiteral("Patient_Data.tbTestParent") : QStringLiteral("tbTestParent");
    db::exec(d,
             QStringLiteral("CREATE TABLE Patient_Data.tbTestChild (ID INTEGER NOT NULL PRIMARY KEY, ParentID INTEGER "
                            "REFERENCES ") +
                 parent + QStringLiteral(" (ID) DEFERRABLE INITIALLY DEFERRED)"));
}

// Collects the warnings Qt prints while it lives.
struct WarningCatcher {
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
    WarningCatcher()
    {
        lines().clear();
        previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { lines() << msg; });
    }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
};

struct WaitCounter {
    static int& begins()
    {
        static int n = 0;
        return n;
    }
    static int& ends()
    {
        static int n = 0;
        return n;
    }
    WaitCounter()
    {
        begins() = ends() = 0;
        db::setWaitObserver([](bool waiting) { ++(waiting ? begins() : ends()); });
    }
    ~WaitCounter() { db::setWaitObserver({}); }
};

} // namespace

class tst_dbfailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }

    void aFailedCommitEndsTheTransaction();
    void aBusyCommitIsRetriedThenRolledBack_data();
    void aBusyCommitIsRetriedThenRolledBack();
    void aSaveThatSwallowedAFailureIsNotCommitted();
    void failureKinds_data();
    void failureKinds();
    void aTakenNumberReadsAsSuch();
    void aFileOpenedReadOnlySavesAgainOnceWritable();
    void aFullOrReadOnlyDatabaseIsSaidSo_data();
    void aFullOrReadOnlyDatabaseIsSaidSo();
    void busyFailuresOfferRetry();
    void timeoutsReachTheSession();
    void theWaitIsShownAndEnds();
    void aLostConnectionIsReopened();
    void aSessionKeptForTheNextCaseStartsEmpty();
    void aLostConnectionInsideASaveIsReportedUndone();
    void aServerThatCannotBeReachedAgainIsSaidSo();
    void aSilentServerIsGivenUpInsideASave_data();
    void aSilentServerIsGivenUpInsideASave();
    void aLockWaitThatRunsOutIsBusy_data();
    void aLockWaitThatRunsOutIsBusy();
    void aStoppedSaveHoldsTheOthersOnlyUntilTheServerEndsIt();
    void theTimeoutSettings_data();
    void theTimeoutSettings();
    void thePageCostSetting_data();
    void thePageCostSetting();
    void failedStatementsLeaveTheSessionClean();
    void preparedReadsFollowAddedColumns();
    void aColumnAddedByAnotherWorkstationDoesNotFailASave();
    void twoFirstDrawsWithoutTheCounterRowDoNotCollide();
    void newFilesAreTheOwnersOnly();
    void staleSuperJournalsAreRemovedWhenNobodyHoldsTheDatabase();
};

void tst_dbfailures::aFailedCommitEndsTheTransaction()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    makeDeferredTables(d);
    try {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbTestChild (ID, ParentID) VALUES (?, ?)"), {1, 99});
        tx.commit();
        QFAIL("the COMMIT of a broken foreign key succeeded");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::CheckViolation);
        QVERIFY(e.transactionUndone);
    }
    QCOMPARE(db::Transaction::depth(d), 0);
    QCOMPARE(count(d, QStringLiteral("Patient_Data.tbTestChild")), 0);
    // The connection takes a new transaction, and another workstation can write at once.
    {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbTestParent (ID) VALUES (1)"));
        tx.commit();
    }
    auto other = t.openAnother();
    other->setLockTimeoutMs(200);
    db::Transaction tx(other->database());
    db::exec(other->database(), QStringLiteral("INSERT INTO Patient_Data.tbTestParent (ID) VALUES (2)"));
    tx.commit();
    QCOMPARE(count(d, QStringLiteral("Patient_Data.tbTestParent")), 2);
}

void tst_dbfailures::aBusyCommitIsRetriedThenRolledBack_data()
{
    QTest::addColumn<bool>("letsGoInTime");
    QTest::addColumn<int>("lockTimeoutMs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("reader lets go within the lock timeout") << true << 30000 << true;
    QTest::newRow("reader holds past the lock timeout") << false << 100 << false;
}

// SQLite: a COMMIT waits for the readers of the files it writes. When it fails it keeps the
// transaction and its locks, so the guard must end it or every later save fails.
void tst_dbfailures::aBusyCommitIsRetriedThenRolledBack()
{
    QFETCH(bool, letsGoInTime);
    QFETCH(int, lockTimeoutMs);
    QFETCH(bool, saved);
    if (usingPostgres())
        QSKIP("PostgreSQL readers do not block a COMMIT.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    t.connection->setLockTimeoutMs(lockTimeoutMs);
    QSemaphore reading, writerDone, done;
    QString readerProblem;
    std::thread reader([&] {
        auto conn = t.openAnother();
        const QSqlDatabase r = conn->database();
        db::exec(r, QStringLiteral("BEGIN"));
        db::scalar(r, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster"));
        const LockWaitWatch watch;
        reading.release();
        if (!letsGoInTime)
            writerDone.acquire();        // until the writer has given up
        else if (!watch.anotherWaits(r)) // once the writer's COMMIT waits for this reader
            readerProblem = QStringLiteral("the COMMIT never waited for the reader");
        db::exec(r, QStringLiteral("COMMIT"));
        done.release();
    });
    reading.acquire();
    QString failure;
    try {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('C1')"));
        tx.commit();
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::Busy);
        QVERIFY(e.transactionUndone);
        QCOMPARE(db::describe(e), db::kBusyText);
        failure = e.message();
    }
    writerDone.release();
    // No lock is left behind: as soon as the reader is done, another workstation writes without waiting.
    done.acquire();
    reader.join();
    QVERIFY2(readerProblem.isEmpty(), qPrintable(readerProblem));
    QCOMPARE(failure.isEmpty(), saved);
    QCOMPARE(db::Transaction::depth(d), 0);
    auto other = t.openAnother();
    other->setLockTimeoutMs(0);
    db::exec(other->database(), QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('C2')"));
    QCOMPARE(count(d, QStringLiteral("Patient_Data.tbMaster")), saved ? 2 : 1);
    // And this connection goes on saving.
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('C3')"));
    tx.commit();
}

void tst_dbfailures::aSaveThatSwallowedAFailureIsNotCommitted()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('D0')"));
    try {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('D1')"));
        try {
            db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('D0')"));
        } catch (const db::DbError&) {
            // a careless caller goes on as if nothing happened
        }
        tx.commit();
        QFAIL("a save with a failed statement was committed");
    } catch (const db::DbError& e) {
        QVERIFY(e.transactionUndone);
    }
    QCOMPARE(count(d, QStringLiteral("Patient_Data.tbMaster")), 1);
    // A failure inside tolerate() is undone by its savepoint and does not stop the save.
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('D2')"));
    QVERIFY(!db::tolerate(
        d, [&] { db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('D0')")); }));
    tx.commit();
    QCOMPARE(count(d, QStringLiteral("Patient_Data.tbMaster")), 2);
}

void tst_dbfailures::failureKinds_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("transient");
    QTest::newRow("duplicate key") << "unique" << int(db::ErrorKind::UniqueViolation) << false;
    QTest::newRow("missing value") << "notnull" << int(db::ErrorKind::CheckViolation) << false;
    QTest::newRow("unknown column") << "syntax" << int(db::ErrorKind::Other) << false;
    QTest::newRow("row locked elsewhere")
        << "locked" << int(usingPostgres() ? db::ErrorKind::LockTimeout : db::ErrorKind::Busy) << true;
    if (usingPostgres())
        QTest::newRow("statement too long") << "slow" << int(db::ErrorKind::StatementTimeout) << true;
}

void tst_dbfailures::failureKinds()
{
    QFETCH(QString, what);
    QFETCH(int, kind);
    QFETCH(bool, transient);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('E1')"));
    auto holder = t.openAnother();
    std::optional<db::Transaction> held;
    if (what == u"locked") {
        held.emplace(holder->database());
        db::exec(holder->database(),
                 QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = 'X' WHERE HospNum = 'E1'"));
        t.connection->setLockTimeoutMs(200);
    }
    if (what == u"slow")
        t.connection->setCommandTimeout(1);
    QElapsedTimer timer;
    timer.start();
    try {
        if (what == u"unique")
            db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"),
                     {QStringLiteral("E1")});
        else if (what == u"notnull")
            db::exec(d,
                     QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID) VALUES (?, ?)"),
                     {1, QVariant(QMetaType::fromType<QString>())});
        else if (what == u"syntax")
            db::exec(d, QStringLiteral("SELECT NoSuchColumn FROM Patient_Data.tbMaster"));
        else if (what == u"locked")
            db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ? WHERE HospNum = 'E1'"),
                     {QStringLiteral("Y")});
        else if (what == u"slow")
            db::exec(d, QStringLiteral("SELECT pg_sleep(5)"));
        QFAIL("no failure");
    } catch (const db::DbError& e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.isTransient(), transient);
        QVERIFY(!e.message().isEmpty());
        if (transient)
            QVERIFY2(timer.elapsed() < 4000, "the wait did not end at its timeout");
        if (what == u"locked")
            QCOMPARE(db::describe(e), db::kBusyText);
    }
}

void tst_dbfailures::aFullOrReadOnlyDatabaseIsSaidSo_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("full disk") << "full" << int(db::ErrorKind::DiskFull) << "The disk that holds the database is full";
    QTest::newRow("read-only") << "readonly" << int(db::ErrorKind::ReadOnly) << "The database takes no changes now";
}

void tst_dbfailures::aFullOrReadOnlyDatabaseIsSaidSo()
{
    // SQLite ends the transaction itself when the disk is full: the save's rollback then finds none,
    // and must not put "cannot rollback - no transaction is active" in place of the cause. A size limit
    // reached (max_page_count) is a full disk without touching the machine.
    if (usingPostgres())
        QSKIP("SQLite's own failures");
    QFETCH(QString, what);
    QFETCH(int, kind);
    QFETCH(QString, says);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('KEPT')"));
    if (what == u"full") {
        const int pages = db::scalar(d, QStringLiteral("PRAGMA Patient_Data.page_count")).toInt();
        db::exec(d, QStringLiteral("PRAGMA Patient_Data.max_page_count = %1").arg(pages));
    }
    const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, ?)");
    std::optional<db::Transaction> save;
    try {
        save.emplace(d);
        if (what == u"readonly")
            db::exec(d, QStringLiteral("PRAGMA query_only = 1"));
        for (int i = 0; i < 100000; ++i)
            db::exec(d, insert, {QStringLiteral("F%1").arg(i), QString(200, QLatin1Char('X'))});
        QFAIL("no failure");
    } catch (const db::DbError& e) {
        // The save's own rollback (as a refused save does it) neither throws nor hides the cause.
        try {
            save->rollback();
        } catch (const db::DbError& r) {
            QFAIL(qPrintable(QStringLiteral("the rollback failed: ") + r.message()));
        }
        QCOMPARE(int(e.kind()), kind);
        QVERIFY2(db::describe(e).startsWith(says), qPrintable(db::describe(e)));
        QVERIFY(db::describe(e).contains(QStringLiteral("nothing was saved")));
    }
    db::exec(d, QStringLiteral("PRAGMA query_only = 0"));
    QCOMPARE(db::Transaction::depth(d), 0);
    // Nothing of the failed save stayed; the connection saves again once there is room.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt(), 1);
    db::exec(d, QStringLiteral("PRAGMA Patient_Data.max_page_count = 1073741823"));
    db::Transaction tx(d);
    db::exec(d, insert, {QStringLiteral("AFTER"), QStringLiteral("ROOM")});
    tx.commit();
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt(), 2);
}

// The workstation's connection was opened while the database's file was read-only: SQLite then keeps
// the file read-only for the connection's life. A save is refused with the read-only text; once the
// file may be written again, the next save goes through without the program being started again.
void tst_dbfailures::aFileOpenedReadOnlySavesAgainOnceWritable()
{
    if (usingPostgres())
        QSKIP("SQLite's own files");
    TestDb t(TestDb::SchemaOnly);
    const QString file = QDir(t.settings.folder).filePath(QStringLiteral("Patient_Data.db"));
    const QFileDevice::Permissions writable = QFile::permissions(file);
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    auto restore = qScopeGuard([&] { QFile::setPermissions(file, writable); });
    auto workstation = db::Connection::open(t.settings);
    const QSqlDatabase d = workstation->database();
    const auto readOnly = [&d] {
        return sqlite3_db_readonly(*static_cast<sqlite3* const*>(d.driver()->handle().data()), "Patient_Data") == 1;
    };
    if (!readOnly()) {
        // Run by root, whom a file's permissions do not stop: the file is attached as SQLite attaches
        // one it may not write.
        db::exec(d, QStringLiteral("DETACH DATABASE Patient_Data"));
        db::exec(d, QStringLiteral("ATTACH DATABASE ? AS Patient_Data"),
                 {QUrl::fromLocalFile(file).toString() + QStringLiteral("?mode=ro")});
    }
    QVERIFY(readOnly());
    const auto save = [&d](const QString& hospNum) {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {hospNum});
        tx.commit();
    };
    try {
        save(QStringLiteral("R1"));
        QFAIL("a read-only file took a save");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::ReadOnly);
        QVERIFY2(db::describe(e).startsWith(QStringLiteral("The database takes no changes now")),
                 qPrintable(db::describe(e)));
    }
    QCOMPARE(db::Transaction::depth(d), 0);

    restore.dismiss();
    QVERIFY(QFile::setPermissions(file, writable));
    QStringList problems;
    db::setProblemLog([&problems](const QString& text) { problems << text; });
    auto unlogged = qScopeGuard([] { db::setProblemLog({}); });
    try {
        save(QStringLiteral("R2"));
    } catch (const db::DbError& e) {
        QFAIL(qPrintable(QStringLiteral("the save once the file was writable failed: ") + e.message()));
    }
    QVERIFY(!readOnly());
    QCOMPARE(problems,
             QStringList{QStringLiteral("The database files were opened again after a save found them read-only.")});
    QCOMPARE(db::scalar(t.db(), QStringLiteral("SELECT group_concat(HospNum) FROM Patient_Data.tbMaster")).toString(),
             QStringLiteral("R2"));
}

void tst_dbfailures::aTakenNumberReadsAsSuch()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString insert =
        QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)");
    const QVariant admitted = db::toDb(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    db::exec(d, insert, {QStringLiteral("00000007"), QStringLiteral("H1"), admitted});
    try {
        db::Transaction tx(d);
        db::exec(d, insert, {QStringLiteral("00000007"), QStringLiteral("H2"), admitted});
        tx.commit();
        QFAIL("a taken admission number was accepted");
    } catch (const db::DbError& e) {
        QCOMPARE(db::describe(e),
                 QStringLiteral("This admission number was just taken by another workstation; the save was undone."));
    }
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, FileNum) VALUES (?, ?)"),
             {QStringLiteral("H1"), QStringLiteral("00000001")});
    try {
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, FileNum) VALUES (?, ?)"),
                 {QStringLiteral("H2"), QStringLiteral("00000001")});
        QFAIL("a taken control number was accepted");
    } catch (const db::DbError& e) {
        QCOMPARE(db::describe(e),
                 QStringLiteral("This control number was just taken by another workstation; the save was undone."));
    }
}

void tst_dbfailures::busyFailuresOfferRetry()
{
    ui::ScopedScriptedBoxes sb;
    sb.boxes.answers = {ui::Answer::Retry, ui::Answer::Cancel};
    int runs = 0;
    const bool done = ui::retrying([&] {
        ++runs;
        throw db::DbError(QStringLiteral("database is locked"), QStringLiteral("COMMIT"), db::ErrorKind::Busy,
                          QStringLiteral("5"));
    });
    QVERIFY(!done);
    QCOMPARE(runs, 2);
    QCOMPARE(sb.boxes.shown.size(), size_t(2));
    QCOMPARE(sb.boxes.shown[0].text, db::kBusyText);
    QCOMPARE(sb.boxes.shown[0].buttons, ui::Buttons::RetryCancel);

    // A failure that will not pass by waiting is shown once, with OK only.
    sb.boxes.shown.clear();
    runs = 0;
    QVERIFY(!ui::retrying([&] {
        ++runs;
        throw db::DbError(QStringLiteral("UNIQUE constraint failed: tbPatient.IDNum"), {},
                          db::ErrorKind::UniqueViolation);
    }));
    QCOMPARE(runs, 1);
    QCOMPARE(sb.boxes.shown.size(), size_t(1));
    QCOMPARE(sb.boxes.shown[0].buttons, ui::Buttons::OK);
    QVERIFY(sb.boxes.shown[0].text.startsWith(QStringLiteral("This admission number was just taken")));
}

void tst_dbfailures::timeoutsReachTheSession()
{
    TestDb t(TestDb::SchemaOnly);
    t.connection->setCommandTimeout(120);
    t.connection->setLockTimeoutMs(7000);
    QCOMPARE(t.connection->commandTimeout(), 120);
    QCOMPARE(db::lockTimeoutMs(t.db()), 7000);
    if (usingPostgres()) {
        QCOMPARE(db::scalar(t.db(), QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("2min"));
        QCOMPARE(db::scalar(t.db(), QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("7s"));
        QCOMPARE(db::scalar(t.db(), QStringLiteral("SHOW idle_in_transaction_session_timeout")).toString(),
                 QStringLiteral("10s"));
        // The lock wait never runs past the statement's own limit.
        t.connection->setCommandTimeout(5);
        QCOMPARE(db::scalar(t.db(), QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("5s"));
    }
    // A new connection takes the workstation's lock timeout.
    db::ConnectionSettings s = t.settings;
    s.lockTimeoutSeconds = 3;
    auto other = db::Connection::open(s);
    QCOMPARE(other->lockTimeoutMs(), 3000);
}

void tst_dbfailures::theWaitIsShownAndEnds()
{
    TestDb t(TestDb::SchemaOnly);
    WaitCounter waits;
    {
        db::Transaction tx(t.db());
        db::Transaction inner(t.db());
        QCOMPARE(WaitCounter::begins(), 1); // nested guards are one wait
        inner.commit();
        tx.commit();
    }
    QCOMPARE(WaitCounter::ends(), 1);
    // A statement that waits for another workstation's lock shows the wait and ends it, also when it fails.
    QSemaphore holding, finish;
    std::thread holder([&] {
        auto conn = t.openAnother();
        db::exec(conn->database(), usingPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        db::exec(conn->database(), QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('F1')"));
        holding.release();
        finish.acquire();
        db::exec(conn->database(), QStringLiteral("ROLLBACK"));
    });
    holding.acquire();
    t.connection->setLockTimeoutMs(150);
    QVERIFY_THROWS_EXCEPTION(db::DbError, {
        db::Transaction tx(t.db());
        db::exec(t.db(), QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('F1')"));
        tx.commit();
    });
    finish.release();
    holder.join();
    QCOMPARE(WaitCounter::begins(), 2);
    QCOMPARE(WaitCounter::ends(), 2);
}

void tst_dbfailures::aLostConnectionIsReopened()
{
    if (!usingPostgres())
        QSKIP("A file database is not dropped by a server.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QVariant pid = db::scalar(d, QStringLiteral("SELECT pg_backend_pid()"));
    auto admin = t.openAnother();
    db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    try {
        db::scalar(d, QStringLiteral("SELECT 1"));
        QFAIL("the dropped session still answered");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::LostConnection);
        QVERIFY(!e.message().isEmpty());
        QVERIFY(!e.transactionUndone);
        QVERIFY(db::describe(e).startsWith(QStringLiteral("The connection to the database was lost.")));
    }
    // The next statement runs on a new session, with the session's settings put back.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT 1")).toInt(), 1);
    QVERIFY(db::scalar(d, QStringLiteral("SELECT pg_backend_pid()")) != pid);
    QCOMPARE(db::scalar(d, QStringLiteral("SHOW lock_timeout")).toString(),
             QStringLiteral("%1s").arg(t.connection->lockTimeoutMs() / 1000));
}

// Test runs keep a closed clerk's session for the next case's log-in: what the next case gets must be
// as empty as a new session, and one the server ended meanwhile must not be handed out.
void tst_dbfailures::aSessionKeptForTheNextCaseStartsEmpty()
{
    if (!usingPostgres())
        QSKIP("SQLite has no server sessions to keep.");
    TestDb t(TestDb::SchemaOnly);
    auto pidOf = [](const std::shared_ptr<db::Connection>& c) {
        return db::scalar(c->database(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    };
    auto first = t.openAnother();
    const QSqlDatabase d = first->database();
    const qint64 pid = pidOf(first);
    db::exec(d, QStringLiteral("CREATE TEMP TABLE leftover (x INT)"));
    db::scalar(d, QStringLiteral("SELECT pg_advisory_lock(4242)"));
    db::exec(d, QStringLiteral("SET work_mem = '7MB'"));
    db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {QStringLiteral("1")});
    first->setLockTimeoutMs(1000);
    first.reset();

    auto next = t.openAnother();
    const QSqlDatabase n = next->database();
    QCOMPARE(pidOf(next), pid);
    QVERIFY(db::scalar(n, QStringLiteral("SELECT to_regclass('pg_temp.leftover') IS NULL")).toBool());
    QCOMPARE(db::scalar(n, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = ?"), {pid})
                 .toInt(),
             0);
    QCOMPARE(db::scalar(n, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement ILIKE '%tbPatient%'"))
                 .toInt(),
             0);
    QCOMPARE(db::scalar(n, QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'work_mem'")).toString(),
             db::scalar(n, QStringLiteral("SELECT boot_val FROM pg_settings WHERE name = 'work_mem'")).toString());
    QCOMPARE(db::scalar(n, QStringLiteral("SHOW lock_timeout")).toString(),
             QStringLiteral("%1s").arg(t.settings.lockTimeoutSeconds));
    QCOMPARE(db::scalar(n, QStringLiteral("SHOW bytea_output")).toString(), QStringLiteral("escape"));
    QVERIFY(db::scalar(n, QStringLiteral("SHOW DateStyle")).toString().startsWith(QStringLiteral("ISO")));
    QCOMPARE(db::scalar(n, QStringLiteral("SELECT 'Ñ'")).toString(), QStringLiteral("Ñ"));

    // Ended by the server while it was kept: the next opening gets a session of its own.
    auto admin = t.openAnother();
    next.reset();
    db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    QElapsedTimer waited;
    waited.start();
    while (db::scalar(admin->database(), QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                   .toInt() > 0 &&
           waited.elapsed() < 5000)
        QThread::msleep(1);
    auto fresh = t.openAnother();
    QVERIFY(pidOf(fresh) != pid);
    QCOMPARE(db::scalar(fresh->database(), QStringLiteral("SELECT 1")).toInt(), 1);

    // A session left inside a transaction on the server is not kept.
    const qint64 inTransaction = pidOf(fresh);
    QVERIFY(QSqlQuery(fresh->database()).exec(QStringLiteral("BEGIN")));
    fresh.reset();
    auto after = t.openAnother();
    QVERIFY(pidOf(after) != inTransaction);
}

void tst_dbfailures::aLostConnectionInsideASaveIsReportedUndone()
{
    if (!usingPostgres())
        QSKIP("A file database is not dropped by a server.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    auto admin = t.openAnother();
    try {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("G1")});
        db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"),
                   {db::scalar(d, QStringLiteral("SELECT pg_backend_pid()"))});
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("G2")});
        tx.commit();
        QFAIL("the save went on without its session");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::LostConnection);
        QVERIFY(e.transactionUndone);
        QVERIFY(db::describe(e).contains(QStringLiteral("undone")));
    }
    QCOMPARE(db::Transaction::depth(d), 0);
    QCOMPARE(count(admin->database(), QStringLiteral("Patient_Data.tbMaster")), 0);
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("G3")});
    tx.commit();
    QCOMPARE(count(admin->database(), QStringLiteral("Patient_Data.tbMaster")), 1);
}

// The session is dropped and the server then refuses the new one: the clerk reads that the connection
// could not be opened again, not that it was.
void tst_dbfailures::aServerThatCannotBeReachedAgainIsSaidSo()
{
    if (!usingPostgres())
        QSKIP("A file database is not dropped by a server.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString name = t.settings.name;
    db::ConnectionSettings maintenance = t.settings; // a database may not refuse its own sessions
    maintenance.name = QStringLiteral("postgres");
    auto admin = db::Connection::open(maintenance);
    db::exec(admin->database(), QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(name));
    db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"),
               {db::scalar(d, QStringLiteral("SELECT pg_backend_pid()"))});
    QStringList attempts;
    for (int i = 0; i < 2; ++i) {
        try {
            db::scalar(d, QStringLiteral("SELECT 1"));
            QFAIL("the refused server still answered");
        } catch (const db::DbError& e) {
            QCOMPARE(e.kind(), db::ErrorKind::LostConnection);
            attempts << db::describe(e);
        }
    }
    // The first failure finds the session gone; the second is the reconnection the server refuses.
    QVERIFY(attempts[1].contains(QStringLiteral("could not be opened again")));
    QVERIFY(!attempts[1].contains(QStringLiteral("is opened again")));
    db::exec(admin->database(), QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(name));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT 1")).toInt(), 1);
}

// A backend that stops answering in the middle of a save (frozen here with SIGSTOP; a cut link looks
// the same) is given up past the lock timeout and its grace: the save fails as a lost connection with
// its work undone, and the next save runs on a new session.
void tst_dbfailures::aSilentServerIsGivenUpInsideASave_data()
{
    // Where the server stops answering: inside the save's transaction, at its BEGIN (the first
    // statement after the workstation sat idle), or at a check the save makes before it begins.
    QTest::addColumn<QString>("at");
    QTest::newRow("inside the transaction") << "inside";
    QTest::newRow("at the BEGIN") << "begin";
    QTest::newRow("at a check before the transaction") << "check";
}

void tst_dbfailures::aSilentServerIsGivenUpInsideASave()
{
    if (!usingPostgres())
        QSKIP("Only a server can stop answering.");
    QFETCH(QString, at);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    QVERIFY(d.connectOptions().contains(QStringLiteral("connect_timeout=")));
    QVERIFY(d.connectOptions().contains(QStringLiteral("keepalives=1")));
    QVERIFY(d.connectOptions().contains(QStringLiteral("tcp_user_timeout=")));
    t.connection->setLockTimeoutMs(300);
    t.connection->setAnswerGraceMs(200);
    const qint64 pid = db::scalar(d, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    auto admin = t.openAnother();
    // Should the client not give up, the backend is let go after a while, so the run fails instead of
    // hanging with a frozen server.
    QSemaphore done;
    std::thread rescue([&] {
        if (!done.tryAcquire(1, 20000))
            ::kill(pid_t(pid), SIGCONT);
    });
    auto release = qScopeGuard([&] {
        done.release();
        rescue.join();
    });
    QElapsedTimer clock;
    bool frozen = false;
    auto freeze = [&] {
        if (::kill(pid_t(pid), SIGSTOP) != 0)
            return false;
        frozen = true;
        clock.start();
        return true;
    };
    try {
        db::SaveScope save(d);
        if (at != u"inside" && !freeze())
            QSKIP("This test cannot signal the server's processes.");
        if (at == u"check")
            db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                       {QStringLiteral("S1")});
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("S1")});
        if (at == u"inside" && !freeze())
            QSKIP("This test cannot signal the server's processes.");
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("S2")});
        tx.commit();
        ::kill(pid_t(pid), SIGCONT);
        QFAIL("the frozen server answered");
    } catch (const db::DbError& e) {
        if (frozen)
            ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(e.kind(), db::ErrorKind::LostConnection);
        QCOMPARE(e.transactionUndone, at == u"inside");
        QVERIFY2(e.message().contains(QStringLiteral("did not answer")), qPrintable(e.message()));
        QVERIFY(db::describe(e).contains(at == u"inside" ? QStringLiteral("undone") : QStringLiteral("try again")));
    }
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    QCOMPARE(db::Transaction::depth(d), 0);
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("S3")});
    tx.commit();
    QCOMPARE(db::scalar(admin->database(), QStringLiteral("SELECT string_agg(HospNum, ',') FROM Patient_Data.tbMaster"))
                 .toString(),
             QStringLiteral("S3"));
}

void tst_dbfailures::aLockWaitThatRunsOutIsBusy_data()
{
    QTest::addColumn<int>("waiting");
    QTest::newRow("one save waiting") << 1;
    QTest::newRow("three saves queued") << 3;
}

// Saves at other workstations wait for the counter row that one save holds. Each gives up as busy,
// with the busy text, however many wait in line: on PostgreSQL the second in line waits for the first
// to give up before its own wait for the row begins, and that longer wait is not a server that stopped
// answering.
void tst_dbfailures::aLockWaitThatRunsOutIsBusy()
{
    QFETCH(int, waiting);
    constexpr int lockTimeoutMs = 1000;
    constexpr int graceMs = 300;
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase holder = t.db();
    db::Transaction held(holder);
    db::nextNumber(holder, db::Counter::IDNum);
    LockWaitWatch watch;
    std::vector<std::optional<db::DbError>> failures(size_t(waiting), std::nullopt);
    std::vector<qint64> took(size_t(waiting), 0);
    std::vector<std::thread> saves;
    QSemaphore go;
    bool queued = true;
    for (int w = 0; w < waiting; ++w) {
        saves.emplace_back([&, w] {
            auto conn = t.openAnother();
            conn->setLockTimeoutMs(lockTimeoutMs);
            conn->setAnswerGraceMs(graceMs);
            go.acquire();
            QElapsedTimer clock;
            clock.start();
            try {
                db::Transaction tx(conn->database());
                db::nextNumber(conn->database(), db::Counter::IDNum);
                tx.commit();
            } catch (const db::DbError& e) {
                failures[size_t(w)].emplace(e);
            }
            took[size_t(w)] = clock.elapsed();
        });
        // Each save starts once the one before it waits, so that they stand in line.
        go.release();
        queued = queued && watch.anotherWaits(holder, w + 1);
    }
    for (std::thread& save : saves)
        save.join();
    held.rollback();
    QVERIFY(queued);
    for (int w = 0; w < waiting; ++w) {
        const auto& failure = failures[size_t(w)];
        QVERIFY2(failure, qPrintable(QStringLiteral("save %1 went through while the row was held").arg(w)));
        QVERIFY2(failure->isTransient(), qPrintable(QStringLiteral("save %1: %2").arg(w).arg(failure->message())));
        QCOMPARE(db::describe(*failure), db::kBusyText);
        // Given up near its limit, not left to wait for the others' turns.
        QVERIFY2(took[size_t(w)] < lockTimeoutMs + 2 * graceMs + 1000, qPrintable(QString::number(took[size_t(w)])));
    }
    QCOMPARE(db::Transaction::depth(holder), 0);
}

// A workstation stopped in the middle of a save, after it drew a new number (the counter row locked
// by its open transaction). Another workstation logs in at once; its new admission waits only until
// the server has ended the stopped session (the stopped one's idle timeout, 1 s here) and gets the
// number the stopped save drew and never used. The stopped workstation, resumed, reads that its work
// was undone, and its next save runs on a new session.
void tst_dbfailures::aStoppedSaveHoldsTheOthersOnlyUntilTheServerEndsIt()
{
    if (!usingPostgres())
        QSKIP("The server ends a stopped workstation's session; a file database has none.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::ConnectionSettings stoppedSettings = t.settings;
    stoppedSettings.idleInTransactionSeconds = 1;
    auto stoppedConnection = db::Connection::open(stoppedSettings);
    const QSqlDatabase stopped = stoppedConnection->database();
    QCOMPARE(db::scalar(stopped, QStringLiteral("SHOW idle_in_transaction_session_timeout")).toString(),
             QStringLiteral("1s"));
    std::optional<db::Transaction> stoppedSave(std::in_place, stopped);
    const QString drawn = Patient_Data::sp_adm_GetNewIDNum(stopped).toString();

    // The log-in: its number waits behind nothing the stopped save holds, not even for half a second.
    t.connection->setLockTimeoutMs(500);
    modAdmitPatient::LoginConnection = t.connection;
    modAdmitPatient::UserEmployeeCode = QStringLiteral("1001");
    auto loggedOut = qScopeGuard([] {
        modAdmitPatient::LoginConnection.reset();
        modAdmitPatient::LoginSequence = 0;
    });
    try {
        modAdmitPatient::WriteLoginRow();
    } catch (const db::DbError& e) {
        QFAIL(qPrintable(QStringLiteral("the log-in waited behind the stopped save: ") + db::describe(e)));
    }
    QCOMPARE(modAdmitPatient::LoginSequence, qint64(1));

    // The new admission, as a save draws its number: inside its transaction.
    t.connection->setLockTimeoutMs(10000);
    const QString insert =
        QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)");
    const QVariant admitted = db::toDb(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    {
        db::Transaction save(d);
        QCOMPARE(Patient_Data::sp_adm_GetNewIDNum(d).toString(), drawn);
        db::exec(d, insert, {drawn, QStringLiteral("H2"), admitted});
        save.commit();
    }

    try {
        db::exec(stopped, insert, {drawn, QStringLiteral("H1"), admitted});
        stoppedSave->commit();
        QFAIL("the stopped save went on after the server ended it");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::ErrorKind::LostConnection);
        QVERIFY(e.transactionUndone);
        QCOMPARE(db::describe(e),
                 QStringLiteral("The connection to the database was lost, and the work in progress was undone. The "
                                "connection is opened again for your next step; please do the work again."));
    }
    stoppedSave.reset();
    QCOMPARE(db::Transaction::depth(stopped), 0);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {drawn})
                 .toString(),
             QStringLiteral("H2"));
    db::Transaction again(stopped);
    QVERIFY(Patient_Data::sp_adm_GetNewIDNum(stopped).toString() != drawn);
    again.commit();
}

namespace {
// The workstation's connection settings read with one setting stored as given (none when invalid);
// the setting is taken away again. Checks that reading them logged one problem naming the setting
// exactly when `logged`.
db::ConnectionSettings settingsWith(const QString& key, const QVariant& stored, bool logged)
{
    QSettings s;
    s.remove(key);
    if (stored.isValid())
        s.setValue(key, stored);
    s.sync();
    QStringList problems;
    db::setProblemLog([&problems](const QString& text) { problems << text; });
    const db::ConnectionSettings c = db::ConnectionSettings::fromWorkstation();
    db::setProblemLog({});
    s.remove(key);
    if (problems.size() != (logged ? 1 : 0) || (logged && !problems[0].contains(key.section(u'/', 1))))
        QTest::qFail(qPrintable(QStringLiteral("logged for %1: %2").arg(key, problems.join(u'|'))), __FILE__, __LINE__);
    return c;
}
} // namespace

void tst_dbfailures::theTimeoutSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("logged");
    const QString lock = QStringLiteral("Database/LockTimeout");
    QTest::newRow("none") << lock << QVariant() << 15 << false;
    QTest::newRow("whole seconds") << lock << QVariant(QStringLiteral("20")) << 20 << false;
    QTest::newRow("blanks around") << lock << QVariant(QStringLiteral(" 8 ")) << 8 << false;
    QTest::newRow("with a unit") << lock << QVariant(QStringLiteral("15s")) << 15 << true;
    QTest::newRow("zero") << lock << QVariant(QStringLiteral("0")) << 15 << true;
    QTest::newRow("negative") << lock << QVariant(QStringLiteral("-3")) << 15 << true;
    QTest::newRow("words") << lock << QVariant(QStringLiteral("fifteen")) << 15 << true;
    const QString idle = QStringLiteral("Database/IdleInTransactionTimeout");
    QTest::newRow("idle: none") << idle << QVariant() << 10 << false;
    QTest::newRow("idle: whole seconds") << idle << QVariant(QStringLiteral(" 25 ")) << 25 << false;
    QTest::newRow("idle: zero") << idle << QVariant(QStringLiteral("0")) << 10 << true;
    QTest::newRow("idle: with a unit") << idle << QVariant(QStringLiteral("10s")) << 10 << true;
}

// A limit that cannot be read keeps the default (read as 0 it would switch PostgreSQL's limit off: every
// save would wait behind another workstation, or a stopped workstation hold its rows for ever) and the
// technical log says so.
void tst_dbfailures::theTimeoutSettings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, seconds);
    QFETCH(bool, logged);
    const db::ConnectionSettings c = settingsWith(key, stored, logged);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(key.endsWith(u"LockTimeout") ? c.lockTimeoutSeconds : c.idleInTransactionSeconds, seconds);
}

void tst_dbfailures::thePageCostSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("logged");
    QTest::newRow("none") << QVariant() << QStringLiteral("1.1") << false;
    QTest::newRow("a number") << QVariant(QStringLiteral(" 2.5 ")) << QStringLiteral("2.5") << false;
    QTest::newRow("empty: the server's") << QVariant(QString()) << QString() << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << QStringLiteral("1.1") << true;
    QTest::newRow("words") << QVariant(QStringLiteral("low; SET role x")) << QStringLiteral("1.1") << true;
}

// The planner's page cost of the program's sessions: a number above 0, or empty for the server's own;
// anything else keeps the default and is logged. On PostgreSQL the session runs with it, and with
// statements never compiled to machine code (the compiling cost a report more than its statement).
void tst_dbfailures::thePageCostSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, cost);
    QFETCH(bool, logged);
    const db::ConnectionSettings c = settingsWith(QStringLiteral("Database/RandomPageCost"), stored, logged);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c.randomPageCost, cost);

    if (!usingPostgres())
        return;
    TestDb t(TestDb::SchemaOnly);
    db::ConnectionSettings settings = db::ConnectionSettings::fromEnvironment(QString());
    settings.name = t.connection->settings().name;
    const QString serverDefault =
        db::scalar(t.db(), QStringLiteral("SELECT boot_val FROM pg_settings WHERE name = 'random_page_cost'")).toString();
    settings.randomPageCost = c.randomPageCost;
    const auto session = db::Connection::open(settings);
    const double shown = db::scalar(session->database(), QStringLiteral("SELECT current_setting('random_page_cost')")).toDouble();
    QCOMPARE(shown, (cost.isEmpty() ? serverDefault : cost).toDouble());
    // Whatever the page cost, the program's statements are never compiled first.
    QCOMPARE(db::scalar(session->database(), QStringLiteral("SELECT current_setting('jit')")).toString(),
             QStringLiteral("off"));
}

// A failed statement inside a transaction must not leave PostgreSQL's prepared statements
// behind (Qt's "Unable to free statement"), whichever query goes first. A write run through
// db::execute stays prepared for the session, once, however often it fails.
void tst_dbfailures::failedStatementsLeaveTheSessionClean()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString countPrepared = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("H1")});
    const int before = usingPostgres() ? db::scalar(d, countPrepared).toInt() : 0;
    WarningCatcher warnings;
    for (int i = 0; i < 4; ++i) {
        try {
            db::Transaction tx(d);
            QSqlQuery open = db::exec(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                      {QStringLiteral("H1")});
            const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)");
            if (i % 2 == 0)
                db::exec(d, insert, {QStringLiteral("H1")});
            else
                db::execute(d, insert, {QStringLiteral("H1")});
            tx.commit();
        } catch (const db::DbError&) {
        }
    }
    QCOMPARE(WarningCatcher::lines(), QStringList());
    if (usingPostgres())
        QCOMPARE(db::scalar(d, countPrepared).toInt(), before + 1);
    // The kept statement serves the next write after the failures.
    QCOMPARE(db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"),
                         {QStringLiteral("H2")}),
             1);
}

// A row read kept prepared for the session still reads after a column was added to its table, by
// another workstation (outside a transaction: read again at once) or by this connection inside a
// save (the added column and the read commit together).
void tst_dbfailures::preparedReadsFollowAddedColumns()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("J1")});
    const QString read = QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?");
    const int columns = db::readRow(d, read, {QStringLiteral("J1")}).record.count();

    auto other = t.openAnother();
    db::exec(other->database(), QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN ExtraOne TEXT"));
    db::RowRead row = db::readRow(d, read, {QStringLiteral("J1")});
    QVERIFY(row.found);
    QCOMPARE(row.record.count(), columns + 1);

    {
        db::Transaction tx(d);
        QVERIFY(db::readRow(d, read, {QStringLiteral("J1")}).found);
        db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN ExtraTwo TEXT"));
        db::execute(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET ExtraTwo = ? WHERE HospNum = ?"),
                    {QStringLiteral("two"), QStringLiteral("J1")});
        row = db::readRow(d, read, {QStringLiteral("J1")});
        tx.commit();
    }
    QCOMPARE(row.record.count(), columns + 2);
    QCOMPARE(row.record.value(QStringLiteral("ExtraTwo")).toString(), QStringLiteral("two"));
}

// Another workstation adds a column (the program's self-adding setter does) between two saves of this
// one, and gives the row a value in it: the second save reads every column of the row again, the row
// it finds with the new column's value and the one it does not find with the new column named, and
// goes through.
void tst_dbfailures::aColumnAddedByAnotherWorkstationDoesNotFailASave()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString read = QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?");
    const QString lock = read + db::Dialect(d).forUpdate();
    const QString write = QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ? WHERE HospNum = ?");
    int columns = 0;
    QString extra;
    auto save = [&](const QString& name) {
        db::Transaction tx(d);
        const db::RowRead row = db::readRow(d, read, {QStringLiteral("K1")});
        QVERIFY(row.found);
        const db::RowRead locked = db::readRow(d, lock, {QStringLiteral("K1")});
        QVERIFY(locked.found);
        const db::RowRead none = db::readRow(d, lock, {QStringLiteral("K2")});
        QVERIFY(!none.found);
        QCOMPARE(locked.record.count(), row.record.count());
        QCOMPARE(none.record.count(), row.record.count());
        columns = row.record.count();
        extra = locked.record.value(QStringLiteral("ExtraThree")).toString();
        db::execute(d, write, {name, QStringLiteral("K1")});
        tx.commit();
    };
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"), {QStringLiteral("K1")});
    save(QStringLiteral("FIRST"));
    const int before = columns;
    auto other = t.openAnother();
    db::exec(other->database(), QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN ExtraThree TEXT"));
    db::execute(other->database(), QStringLiteral("UPDATE Patient_Data.tbMaster SET ExtraThree = ? WHERE HospNum = ?"),
                {QStringLiteral("three"), QStringLiteral("K1")});
    save(QStringLiteral("SECOND"));
    QCOMPARE(columns, before + 1);
    QCOMPARE(extra, QStringLiteral("three"));
    QCOMPARE(db::scalar(other->database(),
                        QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                        {QStringLiteral("K1")})
                 .toString(),
             QStringLiteral("SECOND"));
}

void tst_dbfailures::twoFirstDrawsWithoutTheCounterRowDoNotCollide()
{
    TestDb t(TestDb::SchemaOnly);
    QCOMPARE(count(t.db(), QStringLiteral("Patient_Data.tbAdmLastNumber")), 1); // every new database has its row
    db::exec(t.db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmLastNumber"));
    QMutex mutex;
    QList<qint64> drawn;
    const QStringList errors = onTwoWorkstations(t, [&](const QSqlDatabase& d, int) {
        for (int i = 0; i < 20; ++i) {
            db::Transaction tx(d);
            const qint64 n = db::nextNumber(d, db::Counter::IDNum);
            tx.commit();
            QMutexLocker lock(&mutex);
            drawn << n;
        }
    });
    QCOMPARE(errors, QStringList());
    std::sort(drawn.begin(), drawn.end());
    QCOMPARE(drawn.size(), 40);
    QCOMPARE(drawn.first(), qint64(1));
    QCOMPARE(drawn.last(), qint64(40));
    // An upgrade puts the row back on a database that lacks it.
    db::exec(t.db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmLastNumber"));
    db::upgradeSchema(t.db());
    QCOMPARE(count(t.db(), QStringLiteral("Patient_Data.tbAdmLastNumber")), 1);
}

void tst_dbfailures::newFilesAreTheOwnersOnly()
{
    if (usingPostgres())
        QSKIP("Files are SQLite's.");
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("hospital"));
    db::prepareSqliteFolder(folder);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(QFileInfo(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             ownerOnly | QFileDevice::ExeOwner);
    {
        auto conn = db::Connection::open(db::prepareSqliteFolder(folder));
        db::createSchema(conn->database());
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QVERIFY(files.contains(QStringLiteral("Password.db")));
    for (const QString& f : files)
        QCOMPARE(QFileInfo(QDir(folder).filePath(f)).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 ownerOnly);

    // A folder an administrator shares with a group keeps the group's access on new files.
    const QString shared = base.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QFile::setPermissions(shared, ownerOnly | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                      QFileDevice::ExeGroup);
    {
        auto conn = db::Connection::open(db::prepareSqliteFolder(shared));
    }
    QVERIFY(QFileInfo(QDir(shared).filePath(QStringLiteral("Password.db")))
                .permissions()
                .testFlag(QFileDevice::WriteGroup));
    QVERIFY(!QFileInfo(QDir(shared).filePath(QStringLiteral("Password.db")))
                 .permissions()
                 .testFlag(QFileDevice::ReadOther));
}

void tst_dbfailures::staleSuperJournalsAreRemovedWhenNobodyHoldsTheDatabase()
{
    if (usingPostgres())
        QSKIP("Super-journals are SQLite's.");
    TestDb t(TestDb::SchemaOnly);
    const QString stale = QDir(t.settings.folder).filePath(QStringLiteral("Quorvande.db-mj1A2B3C4D"));
    auto leave = [&] {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("leftover");
    };
    // While a workstation is reading, the file may still belong to a save in progress: kept.
    leave();
    {
        db::Transaction reading(t.db());
        db::scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster"));
        auto second = t.openAnother();
        QVERIFY(QFileInfo::exists(stale));
    }
    // Nobody holds the database: the next start removes it.
    auto third = t.openAnother();
    QVERIFY(!QFileInfo::exists(stale));
}

QTEST_MAIN(tst_dbfailures)
#include "tst_dbfailures.moc"
