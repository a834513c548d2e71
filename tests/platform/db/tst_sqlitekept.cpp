// SQLite: the reads kept through sqlite itself go with their handle, before it closes, whichever way the
// connection closes and whichever close Qt's driver uses; nothing is closed twice or used once freed.
//
// sqlite says so itself: a call on a handle it does not hold open (closed again, or after its memory
// was freed) is refused as a misuse and written to sqlite's log, which this program reads; its count of
// the memory it holds comes back to where it was once a connection is gone; and the connection's files
// are closed. sqlite3_close_v2 as the driver's close is had by putting this program's sqlite3_close before
// the library's for the whole process (Qt's driver plugin included). And a connection is used only when
// the program's own sqlite library opened its handle.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteKept.h"

#include <QDir>
#include <QProcess>
#include <QSqlDriver>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sqlite3.h>

using namespace testsupport;

namespace {

// sqlite's log: the calls it refused as a misuse.
std::atomic<int> misuses{0};
void sqliteLog(void*, int code, const char* message)
{
    if ((code & 0xff) == SQLITE_MISUSE) {
        ++misuses;
        std::fprintf(stderr, "sqlite: %s\n", message);
    }
}

// Every close of a handle in the process; with closeLater, each one is a sqlite3_close_v2.
std::atomic<bool> closeLater{false};
std::atomic<int> closes{0};

qint64 sqliteMemory()
{
    sqlite3_int64 now = 0;
    sqlite3_int64 highest = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 0);
    return now;
}

// The process's open files in the folder.
int openFiles(const QString& folder)
{
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            ++n;
    return n;
}

// A read of each kind the layer keeps through sqlite: a row, its values, one value.
void useKeptReads(const QSqlDatabase& d)
{
    db::readRow(d, QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?"), {QStringLiteral("K1")});
    db::scalar(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
               {QStringLiteral("K1")});
    db::readRowValues(d, QStringLiteral("SELECT Station FROM Build_File.tbCoStation WHERE StationID = ?"),
                      {QStringLiteral("S1")});
}

// The process's end, in a process of its own (this program, started with "--held-until-exit FOLDER
// CLOSE"): a connection with kept reads is held until the process ends, and closed when Qt's table of
// connections goes then. Once it has gone, what is left is printed: "FILES MISUSES CLOSES MEMORY".
QString heldFolder;
qint64 heldMemoryBefore = 0;
void printWhatIsLeft()
{
    std::printf("%d %d %d %lld\n", openFiles(heldFolder), misuses.load(), closes.load(),
                static_cast<long long>(sqliteMemory() - heldMemoryBefore));
    std::fflush(stdout);
}
std::shared_ptr<db::Connection> heldUntilExit;

int holdUntilExit(int argc, char** argv)
{
    // Registered before Qt's table of connections is made, so run after it has gone.
    std::atexit(&printWhatIsLeft);
    QCoreApplication app(argc, argv);
    heldFolder = QString::fromLocal8Bit(argv[2]);
    closeLater = qstrcmp(argv[3], "sqlite3_close_v2") == 0;
    db::detail::watchSqliteOpenings(); // (what it keeps stays to the end)
    heldMemoryBefore = sqliteMemory();
    db::ConnectionSettings settings;
    settings.folder = heldFolder;
    heldUntilExit = db::Connection::open(settings);
    useKeptReads(heldUntilExit->database());
    return 0;
}

} // namespace

// Qt's driver plugin and this program's own calls find this sqlite3_close first.
extern "C" int sqlite3_close(sqlite3* handle)
{
    using Close = int (*)(sqlite3*);
    static const auto libraryClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "sqlite3_close"));
    ++closes;
    return closeLater ? sqlite3_close_v2(handle) : libraryClose(handle);
}

class tst_sqlitekept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }

    void keptReadsGoBeforeTheirHandleCloses_data();
    void keptReadsGoBeforeTheirHandleCloses();
    void aHandleThisLibraryDidNotOpenIsRefused();
};

void tst_sqlitekept::keptReadsGoBeforeTheirHandleCloses_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("later");
    for (const bool later : {false, true}) {
        const char* close = later ? "sqlite3_close_v2" : "sqlite3_close";
        QTest::addRow("the connection let go, %s", close) << "let go" << later;
        QTest::addRow("QSqlDatabase::close, %s", close) << "closed" << later;
        QTest::addRow("its files opened again, %s", close) << "opened again" << later;
        QTest::addRow("removeDatabase while open, %s", close) << "removed" << later;
        QTest::addRow("the process's end, %s", close) << "process end" << later;
    }
}

void tst_sqlitekept::keptReadsGoBeforeTheirHandleCloses()
{
    if (usingPostgres())
        QSKIP("SQLite's handles");
    QFETCH(QString, closing);
    QFETCH(bool, later);
    TestDb t(TestDb::SchemaOnly);
    const QString folder = QFileInfo(t.settings.folder).canonicalFilePath();
    const int filesBefore = openFiles(folder);
    QVERIFY(filesBefore > 0);

    if (closing == u"process end") {
        QProcess held;
        held.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        held.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--held-until-exit"), folder,
                    later ? QStringLiteral("sqlite3_close_v2") : QStringLiteral("sqlite3_close")});
        QVERIFY(held.waitForFinished(60000));
        QCOMPARE(held.exitStatus(), QProcess::NormalExit);
        QCOMPARE(held.exitCode(), 0);
        const QStringList left = QString::fromLatin1(held.readAllStandardOutput()).split(QLatin1Char(' '));
        QCOMPARE(left.size(), 4);
        QCOMPARE(left.at(0).toInt(), 0);                // files
        QCOMPARE(left.at(1).toInt(), 0);                // misuses
        QVERIFY(left.at(2).toInt() > 0);                // the driver's close was made
        QCOMPARE(left.at(3).trimmed().toLongLong(), 0); // memory
        return;
    }

    const qint64 memoryBefore = sqliteMemory();
    misuses = 0;
    closes = 0;
    closeLater = later;
    const auto closeAsQtDoes = qScopeGuard([] { closeLater = false; });
    {
        auto other = t.openAnother();
        useKeptReads(other->database());
        QVERIFY(openFiles(folder) > filesBefore);
        if (closing == u"let go") {
            other.reset();
        } else if (closing == u"closed") {
            QSqlDatabase d = other->database();
            d.close();
            QCOMPARE(openFiles(folder), filesBefore);
        } else if (closing == u"opened again") {
            for (int i = 0; i < 3; ++i) { // the files it had open are closed each time
                QVERIFY(other->reopen());
                useKeptReads(other->database());
                QCOMPARE(openFiles(folder), 2 * filesBefore);
            }
        } else if (closing == u"removed") {
            QSqlDatabase::removeDatabase(other->name());
            QCOMPARE(openFiles(folder), filesBefore);
        }
    }
    QCOMPARE(openFiles(folder), filesBefore);
    QVERIFY(closes > 0);
    QCOMPARE(misuses.load(), 0);
    QCOMPARE(sqliteMemory(), memoryBefore);
}

// The library check knows the driver's handle as the program's own only when the program's library has
// just opened it; a handle it did not open (here: one opened before another connection was) is refused
// even with the same version and source id, as a driver carrying a copy of the library of its own is.
void tst_sqlitekept::aHandleThisLibraryDidNotOpenIsRefused()
{
    if (usingPostgres())
        QSKIP("SQLite's handles");
    TestDb t(TestDb::SchemaOnly);
    const QString file = QDir(t.settings.folder).filePath(QStringLiteral("Quorvande.db"));
    db::detail::watchSqliteOpenings();
    {
        QSqlDatabase first = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("second"));
        first.setDatabaseName(file);
        second.setDatabaseName(file);
        QVERIFY(first.open());
        QVERIFY(second.open());
        db::detail::checkSqliteLibrary(second);
        try {
            db::detail::checkSqliteLibrary(first);
            QFAIL("a handle the library did not open was taken");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("a copy of its own; the program runs SQLite ") +
                                          QString::fromLatin1(sqlite3_libversion())),
                     qPrintable(e.message()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    QSqlDatabase::removeDatabase(QStringLiteral("second"));
}

int main(int argc, char** argv)
{
    // Before sqlite starts: its log is set only then.
    sqlite3_config(SQLITE_CONFIG_LOG, &sqliteLog, nullptr);
    if (argc == 4 && qstrcmp(argv[1], "--held-until-exit") == 0)
        return holdUntilExit(argc, argv);
    QCoreApplication app(argc, argv);
    tst_sqlitekept test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqlitekept.moc"
