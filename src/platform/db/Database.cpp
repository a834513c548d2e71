#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include "platform/db/AnswerWatch.h"
#include "platform/db/ConnectionState.h"
#include "platform/db/LocalZone.h"
#include "platform/db/Rows.h"
#include "platform/db/SqliteKept.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QMutex>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

// sqlite's values and handles (SqliteKept.h).
using detail::bindSqlite;
using detail::boundDirectly;
using detail::sqliteError;
using detail::sqliteHandle;
using detail::sqliteText;
using detail::sqliteValue;
using detail::utf8Text;

const QStringList& hospitalDatabases()
{
    static const QStringList names{QStringLiteral("Patient_Data"),  QStringLiteral("Build_File"),
                                   QStringLiteral("Station"),       QStringLiteral("Billing"),
                                   QStringLiteral("MEDICARE"),      QStringLiteral("Password"),
                                   QStringLiteral("Patient_Files"), QStringLiteral("Inventory")};
    return names;
}

static Engine engineFromText(const QString& t)
{
    const QString e = t.trimmed().toLower();
    return (e == u"postgresql" || e == u"psql" || e == u"postgres") ? Engine::PostgreSQL : Engine::SQLite;
}

ConnectionSettings ConnectionSettings::fromWorkstation()
{
    QSettings s;
    s.beginGroup(QStringLiteral("Database"));
    ConnectionSettings c;
    c.engine = engineFromText(s.value(QStringLiteral("Engine"), QStringLiteral("sqlite")).toString());
    c.folder = s.value(QStringLiteral("Folder")).toString();
    c.host = s.value(QStringLiteral("Host"), c.host).toString();
    c.port = s.value(QStringLiteral("Port"), c.port).toInt();
    c.name = s.value(QStringLiteral("Name")).toString();
    c.user = s.value(QStringLiteral("User")).toString();
    c.password = s.value(QStringLiteral("Password")).toString();
    // A limit that cannot be read as whole seconds keeps the default: read as 0 it would switch
    // PostgreSQL's limit off and leave every save waiting behind another workstation (the lock
    // timeout), or a stopped workstation holding its rows for ever (the idle timeout).
    const auto seconds = [&s](const QString& key, int* into) {
        const QVariant stored = s.value(key);
        if (!stored.isValid())
            return;
        bool ok = false;
        const int n = stored.toString().trimmed().toInt(&ok);
        if (ok && n > 0)
            *into = n;
        else
            logProblem(QStringLiteral("The workstation's setting Database/%1 \"%2\" is not a whole number of "
                                      "seconds above 0; %3 seconds are used.")
                           .arg(key, stored.toString())
                           .arg(*into));
    };
    seconds(QStringLiteral("LockTimeout"), &c.lockTimeoutSeconds);
    seconds(QStringLiteral("IdleInTransactionTimeout"), &c.idleInTransactionSeconds);
    const QVariant pageCost = s.value(QStringLiteral("RandomPageCost"));
    if (pageCost.isValid()) {
        const QString text = pageCost.toString().trimmed();
        bool ok = false;
        const double cost = text.toDouble(&ok);
        if (text.isEmpty() || (ok && cost > 0 && cost < 1e6))
            c.randomPageCost = text.isEmpty() ? QString() : QString::number(cost);
        else
            logProblem(QStringLiteral("The workstation's setting Database/RandomPageCost \"%1\" is not a number above "
                                      "0; %2 is used.")
                           .arg(pageCost.toString(), c.randomPageCost));
    }
    return c;
}

void ConnectionSettings::saveToWorkstation() const
{
    QSettings s;
    s.beginGroup(QStringLiteral("Database"));
    s.setValue(QStringLiteral("Engine"),
               engine == Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    s.setValue(QStringLiteral("Folder"), folder);
    if (engine == Engine::PostgreSQL) {
        s.setValue(QStringLiteral("Host"), host);
        s.setValue(QStringLiteral("Port"), port);
        s.setValue(QStringLiteral("Name"), name);
        s.setValue(QStringLiteral("User"), user);
    }
}

ConnectionSettings ConnectionSettings::fromEnvironment(const QString& sqliteFolder)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    ConnectionSettings c;
    c.engine = engineFromText(env.value(QStringLiteral("QUORVANDE_DB_ENGINE"), QStringLiteral("sqlite")));
    c.folder = sqliteFolder;
    c.host = env.value(QStringLiteral("QUORVANDE_PG_HOST"), QStringLiteral("127.0.0.1"));
    c.port = env.value(QStringLiteral("QUORVANDE_PG_PORT"), QStringLiteral("5432")).toInt();
    c.name = env.value(QStringLiteral("QUORVANDE_PG_DB"), QStringLiteral("quorvande"));
    c.user = env.value(QStringLiteral("QUORVANDE_PG_USER"), QStringLiteral("postgres"));
    c.password = env.value(QStringLiteral("QUORVANDE_PG_PASSWORD"));
    return c;
}

DbError::DbError(const QString& message, const QString& statement, ErrorKind kind, const QString& nativeCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_kind(kind),
      m_nativeCode(nativeCode)
{
}

QString DbError::refusedKey() const
{
    // SQLite: "UNIQUE constraint failed: tbPatient.IDNum"; PostgreSQL names the constraint:
    // "duplicate key value violates unique constraint "tbpatient_pkey"".
    static const QRegularExpression sqlite(QStringLiteral("constraint failed: ([A-Za-z0-9_.]+)"));
    static const QRegularExpression pg(QStringLiteral("constraint \"([^\"]+)\""));
    auto m = sqlite.match(m_message);
    if (m.hasMatch())
        return m.captured(1);
    m = pg.match(m_message);
    return m.hasMatch() ? m.captured(1) : QString();
}

// --- problem log and wait observer -------------------------------------------------------------

namespace {
std::function<void(const QString&)>& problemSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}
std::function<void(bool)>& waitObserver()
{
    static std::function<void(bool)> observer;
    return observer;
}
thread_local int waitNesting = 0;
SentStatementObserver& statementObserver()
{
    static SentStatementObserver observer;
    return observer;
}
void observe(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Sent how)
{
    if (statementObserver())
        statementObserver()(db, sql, params, how);
}
// A text holding a NUL never goes to the database, on either engine: PostgreSQL takes none, and Qt's
// driver would end the statement's text at it (a syntax error that names the statement). Saves and
// searches refuse such a text before they run, naming its box; this is the layer's own last word.
void refuseUnsendable(const QString& sql, const QVariantList& params)
{
    for (const QVariant& v : params)
        if (v.metaType().id() == QMetaType::QString && static_cast<const QString*>(v.constData())->contains(QChar(0)))
            throw DbError(QStringLiteral("A text holds a character that cannot be stored or searched for."), sql);
}
} // namespace

void setStatementObserver(StatementObserver observer)
{
    if (!observer) {
        statementObserver() = {};
        return;
    }
    statementObserver() = [observer = std::move(observer)](const QSqlDatabase& db, const QString& sql,
                                                           const QVariantList& params,
                                                           Sent) { observer(db, sql, params); };
}

void setSentStatementObserver(SentStatementObserver observer)
{
    statementObserver() = std::move(observer);
}

void setProblemLog(std::function<void(const QString&)> sink)
{
    problemSink() = std::move(sink);
}

void logProblem(const QString& text)
{
    if (problemSink())
        problemSink()(text);
    else
        QTextStream(stderr) << "Quorvande database: " << text << '\n';
}

void setWaitObserver(std::function<void(bool waiting)> observer)
{
    waitObserver() = std::move(observer);
}

namespace detail {
void waitBegin()
{
    if (waitNesting++ == 0 && waitObserver())
        waitObserver()(true);
}
void waitEnd()
{
    if (waitNesting > 0 && --waitNesting == 0 && waitObserver())
        waitObserver()(false);
}
} // namespace detail

WaitScope::WaitScope()
{
    detail::waitBegin();
}

WaitScope::~WaitScope()
{
    detail::waitEnd();
}

QByteArray numberedPlaceholders(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    QByteArray out;
    out.reserve(text.size() + 16);
    char quote = 0;
    int n = 0;
    for (const char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '?') {
            out += '$';
            out += QByteArray::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

// --- connection state ------------------------------------------------------------------------

namespace detail {

// Its driver has closed (or tried to close) the handle by now, which ended the kept reads' owner's
// hold on it (see SqliteKept.h).
ConnectionState::ConnectionState(QObject* driver, Engine e) : QObject(driver), engine(e) { }
ConnectionState::~ConnectionState() = default;

ConnectionState* state(const QSqlDatabase& db)
{
    QSqlDriver* driver = db.driver();
    auto* st = driver->findChild<ConnectionState*>(QString(), Qt::FindDirectChildrenOnly);
    if (!st)
        st = new ConnectionState(driver, engineOf(db));
    return st;
}

namespace {
std::atomic<quint64> lockWaits{0};

// SQLite's busy handler: waits in short steps while another connection holds the lock, for at most
// the lock timeout, and tells the wait observer on the first step.
int sqliteBusyHandler(void* arg, int count)
{
    auto* st = static_cast<ConnectionState*>(arg);
    if (count == 0) {
        ++lockWaits;
        st->busySince.start();
        if (!st->waitShown) {
            st->waitShown = true;
            waitBegin();
        }
    }
    if (st->busySince.elapsed() >= st->lockTimeoutMs)
        return 0;
    QThread::msleep(count < 50 ? 1 : 2);
    return 1;
}

// The hospital's database function ReplaceCharsAsterisks(text) for SQLite's statements: the program's
// own mask of a confidential name, so that a list ordered by it orders by what it shows.
void sqliteReplaceCharsAsterisks(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(args[0]));
    const int bytes = sqlite3_value_bytes16(args[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const QString masked =
        Patient_Data::ReplaceCharsAsterisks(QString::fromUtf16(text, bytes / qsizetype(sizeof(char16_t))));
    sqlite3_result_text16(context, masked.utf16(), int(masked.size() * qsizetype(sizeof(char16_t))), SQLITE_TRANSIENT);
}
} // namespace

} // namespace detail

quint64 sqliteLockWaits()
{
    return detail::lockWaits.load();
}

namespace detail {

// Puts the connection's session settings in place (again after a reconnection).
void applySession(const QSqlDatabase& db, ConnectionState* st)
{
    if (st->engine == Engine::SQLite) {
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            if (sqlite3* handle = *static_cast<sqlite3* const*>(h.data())) {
                sqlite3_busy_handler(handle, &sqliteBusyHandler, st);
                if (sqlite3_create_function_v2(handle, "ReplaceCharsAsterisks", 1,
                                               SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                               &sqliteReplaceCharsAsterisks, nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
            }
        return;
    }
    // The session's settings in one round trip. They are the session's own (never the database's or
    // the account's: the server is shared with the hospital's other programs).
    QList<std::pair<QString, QString>> settings{
        {QStringLiteral("client_min_messages"), QStringLiteral("warning")},
        {QStringLiteral("statement_timeout"), QString::number(st->commandTimeoutS * 1000)},
        {QStringLiteral("lock_timeout"), QString::number(std::min(st->lockTimeoutMs, st->commandTimeoutS * 1000))},
        {QStringLiteral("idle_in_transaction_session_timeout"), QString::number(st->idleInTransactionMs)},
        // No compiling of statements to machine code: a report's statement over a few thousand
        // admissions crosses the planner's cost for it, and the compiling took as long as running it
        // (300-400 ms of a daily list's 700 ms). Nothing the program sends runs long enough to win it back.
        {QStringLiteral("jit"), QStringLiteral("off")}};
    if (!st->randomPageCost.isEmpty())
        settings.append({QStringLiteral("random_page_cost"), st->randomPageCost});
    QString sql = QStringLiteral("SELECT ");
    for (qsizetype i = 0; i < settings.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("set_config(?, ?, false)");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    int at = 0;
    for (const auto& [name, value] : settings) {
        q.bindValue(at++, name);
        q.bindValue(at++, value);
    }
    if (!q.exec())
        throw DbError(q.lastError().databaseText(), sql);
    q.finish();
}

} // namespace detail

namespace {
// Set when the process is ending through exit(): Qt's table of connections may already be gone,
// so a connection released after that leaves it alone (the process closes the files itself).
bool processEnding = false;
void markProcessEnding()
{
    processEnding = true;
}

// New database files are for the owner only, unless the folder was set up to be shared by a
// group (group-writable): then the group keeps read and write on them too.
QFileDevice::Permissions newFilePermissions(const QString& folder)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (QFileInfo(folder).permissions().testFlag(QFileDevice::WriteGroup))
        p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return p;
}

void createMissingFile(const QString& path, const QString& folder)
{
    if (QFileInfo::exists(path))
        return;
    QFile f(path);
    const QFileDevice::Permissions p = newFilePermissions(folder);
    // Set again after creation: the process's umask would take the group's write away.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, p) || !f.setPermissions(p))
        throw DbError(QStringLiteral("Cannot create the database file \"%1\".").arg(path));
}

// A process killed while committing over several files can leave its super-journal
// ("Quorvande.db-mj…") behind. Once this connection holds every file exclusively, SQLite has rolled
// back any hot journal (which deletes the super-journals still in use), so what is left is stale.
// When another workstation holds the database, nothing is touched.
void removeStaleSuperJournals(const QSqlDatabase& db, detail::ConnectionState* st, const QDir& dir)
{
    const QStringList stale = dir.entryList({QStringLiteral("Quorvande.db-mj*")}, QDir::Files | QDir::Hidden);
    if (stale.isEmpty())
        return;
    const int lockTimeout = st->lockTimeoutMs;
    st->lockTimeoutMs = 0;
    QSqlQuery q(db);
    const bool locked = q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    st->lockTimeoutMs = lockTimeout;
    if (!locked)
        return;
    // Reading every file makes SQLite settle its hot journals before the leftovers go.
    for (const QString& hdb : hospitalDatabases())
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + hdb + QStringLiteral(".sqlite_master"));
    for (const QString& f : dir.entryList({QStringLiteral("Quorvande.db-mj*")}, QDir::Files | QDir::Hidden)) {
        if (QFile::remove(dir.filePath(f)))
            logProblem(QStringLiteral("Removed a stale super-journal left by an interrupted save: ") + f);
        else
            logProblem(QStringLiteral("Cannot remove the stale super-journal ") + f);
    }
    q.exec(QStringLiteral("COMMIT"));
}

// SQLite: opens the main file and attaches the hospital databases to it, with the session's settings.
void openSqliteFiles(QSqlDatabase& db, detail::ConnectionState* st, const QDir& dir)
{
    detail::watchSqliteOpenings();
    if (!db.open())
        throw DbError(db.lastError().text());
    detail::checkSqliteLibrary(db);
    detail::applySession(db, st);
    exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
    exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    for (const QString& hdb : hospitalDatabases()) {
        exec(db, QStringLiteral("ATTACH DATABASE ? AS ") + hdb, {dir.filePath(hdb + QStringLiteral(".db"))});
        exec(db, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".journal_mode = DELETE"));
        // SQLite's default page cache (2 MB a file) is small beside a hospital's files: a month's
        // list walks the patients' rows and indexes all over the 400 MB of Patient_Data at 200,000
        // patients, reading the same pages again and again. 32 MB a file keeps them for the statement
        // (and until another workstation writes); memory grows only as pages are read.
        exec(db, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".cache_size = -32768"));
        // A list of a large station reads a thousand patients' rows from all over the file, beside the
        // indexes it walks: more pages than the cache keeps, read from the system again on every
        // list. The files are mapped into memory instead (up to 1 GB each), so a page the system
        // already holds is read where it lies, shared by the clerk's connections, and costs no
        // memory of the program's own.
        exec(db, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".mmap_size = 1073741824"));
    }
}
} // namespace

namespace {
// Test runs only (detail::keepClosedSessions): a PostgreSQL session the program closes on the GUI
// thread is set aside, emptied, and handed to the next connection opened there with the same
// settings. Test programs open a clerk's session for nearly every case, and on the test machines a
// new server process costs more than the case's own statements.
struct ParkedSession {
    QString name; // the connection's name in Qt's table
    QString key;  // sessionKey of its settings
};
QMutex parkedMutex;
std::vector<ParkedSession> parkedSessions;
std::atomic<bool> keepingClosedSessions{false};

bool sessionAlive(const QSqlDatabase& db);

QString sessionKey(const ConnectionSettings& s)
{
    return QStringList{s.host, QString::number(s.port), s.name, s.user, s.password,
                       QString::number(s.lockTimeoutSeconds), QString::number(s.idleInTransactionSeconds),
                       s.randomPageCost}
        .join(QChar(0));
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Closes a session for good and takes it out of Qt's table.
void closeSession(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Empties a closing session as a new one would be (DISCARD ALL, then the settings Qt's driver makes at
// its opening) and sets it aside; false when it cannot be reused.
bool parkSession(const QString& name, const ConnectionSettings& settings)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return false;
    auto* st = detail::state(db);
    if (st->lost || st->depth != 0 || st->saving != 0 || !sessionAlive(db))
        return false;
    st->held.clear();
    st->forgetPrepared();
    st->namedReads.clear();
    {
        QSqlQuery q(db);
        for (const char* sql : {"DISCARD ALL", "SET CLIENT_ENCODING TO 'UNICODE'", "SET DATESTYLE TO 'ISO'",
                                "SET bytea_output TO escape"})
            if (!q.exec(QString::fromLatin1(sql)))
                return false;
    }
    delete st; // the next owner starts from a new state
    const QMutexLocker lock(&parkedMutex);
    parkedSessions.push_back({name, sessionKey(settings)});
    return true;
}

// A parked session with these settings, taken out of the pool; empty when there is none.
QString takeParkedSession(const ConnectionSettings& settings)
{
    const QString key = sessionKey(settings);
    const QMutexLocker lock(&parkedMutex);
    for (auto it = parkedSessions.begin(); it != parkedSessions.end(); ++it)
        if (it->key == key) {
            const QString name = it->name;
            parkedSessions.erase(it);
            return name;
        }
    return {};
}
} // namespace

namespace detail {
void keepClosedSessions(bool keep)
{
    keepingClosedSessions = keep;
    if (!keep)
        closeParkedSessions({});
}

QList<qint64> parkedSessionPids()
{
    QList<qint64> pids;
    const QMutexLocker lock(&parkedMutex);
    for (const ParkedSession& p : parkedSessions) {
        const QSqlDatabase db = QSqlDatabase::database(p.name, false);
        if (PGconn* conn = db.isValid() ? postgresConnection(db) : nullptr)
            pids << PQbackendPID(conn);
    }
    return pids;
}

void closeParkedSessions(const QString& database)
{
    std::vector<QString> closing;
    {
        const QMutexLocker lock(&parkedMutex);
        for (auto it = parkedSessions.begin(); it != parkedSessions.end();) {
            if (database.isEmpty() || QSqlDatabase::database(it->name, false).databaseName() == database) {
                closing.push_back(it->name);
                it = parkedSessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const QString& name : closing)
        closeSession(name);
}
} // namespace detail

Connection::~Connection()
{
    if (processEnding)
        return;
    if (m_settings.engine == Engine::PostgreSQL && keepingClosedSessions && onGuiThread() &&
        parkSession(m_name, m_settings))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid()) {
            detail::state(db)->held.clear();
            detail::state(db)->forgetPrepared();
        }
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

int Connection::commandTimeout() const
{
    return detail::state(database())->commandTimeoutS;
}

void Connection::setCommandTimeout(int seconds)
{
    const QSqlDatabase db = database();
    auto* st = detail::state(db);
    st->commandTimeoutS = std::max(1, seconds);
    if (db.isOpen() && !st->lost)
        detail::applySession(db, st);
}

int Connection::lockTimeoutMs() const
{
    return detail::state(database())->lockTimeoutMs;
}

void Connection::setLockTimeoutMs(int ms)
{
    const QSqlDatabase db = database();
    auto* st = detail::state(db);
    st->lockTimeoutMs = std::max(0, ms);
    if (db.isOpen() && !st->lost)
        detail::applySession(db, st);
}

void Connection::setAnswerGraceMs(int ms)
{
    detail::state(database())->answerGraceMs = std::max(0, ms);
}

bool Connection::reopen(QString* error)
{
    QSqlDatabase db = database();
    auto* st = detail::state(db);
    st->held.clear();
    st->forgetPrepared();
    st->cancelKey.reset();
    st->depth = 0;
    st->failedDepth = 0;
    if (m_settings.engine == Engine::SQLite) {
        // The files are opened anew: SQLite keeps a file it opened read-only (its permissions, or its
        // folder's, said so then) read-only for as long as the connection lasts.
        st->lost = false;
        st->reopenFiles = false;
        db.close();
        try {
            openSqliteFiles(db, st, QDir(m_settings.folder));
        } catch (const DbError& e) {
            if (error)
                *error = e.message();
            st->reopenFiles = true;
            return false;
        }
        return true;
    }
    db.close();
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        st->lost = true;
        return false;
    }
    try {
        detail::applySession(db, st);
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        st->lost = true;
        return false;
    }
    st->lost = false;
    return true;
}

std::shared_ptr<Connection> Connection::open(const ConnectionSettings& settings)
{
    static QAtomicInt counter;
    // Registered after Qt's connection table exists, so it runs before that table is destroyed.
    static const bool exitHook = (QSqlDatabase::connectionNames(), std::atexit(markProcessEnding) == 0);
    Q_UNUSED(exitHook)
    const QString name = QStringLiteral("quorvande-%1").arg(counter.fetchAndAddOrdered(1) + 1);
    std::shared_ptr<Connection> conn(new Connection(name, settings));

    if (settings.engine == Engine::SQLite) {
        QDir dir(settings.folder);
        if (settings.folder.isEmpty() || !dir.exists())
            throw DbError(QStringLiteral("The database folder \"%1\" does not exist.").arg(settings.folder));
        // Files made here get the folder's sharing (the owner only, unless the folder is a group's);
        // SQLite gives its journals the permissions of their database file.
        createMissingFile(dir.filePath(QStringLiteral("Quorvande.db")), settings.folder);
        for (const QString& hdb : hospitalDatabases())
            createMissingFile(dir.filePath(hdb + QStringLiteral(".db")), settings.folder);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The main file only carries the attachments; it must be a real file in the same folder
        // so that a transaction over several attached files commits atomically.
        db.setDatabaseName(dir.filePath(QStringLiteral("Quorvande.db")));
        auto* st = detail::state(db);
        st->owner = conn.get();
        st->lockTimeoutMs = std::max(0, settings.lockTimeoutSeconds) * 1000;
        openSqliteFiles(db, st, dir);
        removeStaleSuperJournals(db, st, dir);
    } else {
        if (keepingClosedSessions && onGuiThread())
            for (QString parked = takeParkedSession(settings); !parked.isEmpty(); parked = takeParkedSession(settings)) {
                std::shared_ptr<Connection> reused(new Connection(parked, settings));
                bool alive = true;
                {
                    const QSqlDatabase db = QSqlDatabase::database(parked, false);
                    auto* st = detail::state(db);
                    st->owner = reused.get();
                    st->lockTimeoutMs = std::max(0, settings.lockTimeoutSeconds) * 1000;
                    st->idleInTransactionMs = std::max(1, settings.idleInTransactionSeconds) * 1000;
                    st->randomPageCost = settings.randomPageCost;
                    try {
                        detail::applySession(db, st);
                    } catch (const DbError&) { // ended while it was kept
                        alive = false;
                        st->lost = true; // so that the connection closes rather than being kept again
                    }
                }
                if (alive)
                    return reused;
            }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.name);
        db.setUserName(settings.user);
        if (!settings.password.isEmpty())
            db.setPassword(settings.password);
        db.setConnectOptions(detail::postgresConnectOptions(settings.lockTimeoutSeconds));
        if (!db.open())
            throw DbError(db.lastError().text(), {}, ErrorKind::LostConnection);
        auto* st = detail::state(db);
        st->owner = conn.get();
        st->lockTimeoutMs = std::max(0, settings.lockTimeoutSeconds) * 1000;
        st->idleInTransactionMs = std::max(1, settings.idleInTransactionSeconds) * 1000;
        st->randomPageCost = settings.randomPageCost;
        detail::applySession(db, st);
    }
    return conn;
}

Engine engineOf(const QSqlDatabase& db)
{
    return db.driverName() == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite;
}

int transactionDepth(const QSqlDatabase& db)
{
    return db.isValid() ? detail::state(db)->depth : 0;
}

int lockTimeoutMs(const QSqlDatabase& db)
{
    return detail::state(db)->lockTimeoutMs;
}

namespace {

ErrorKind classify(Engine engine, const QSqlError& err, bool stillOpen)
{
    const QString code = err.nativeErrorCode();
    if (engine == Engine::SQLite) {
        const int n = code.toInt();
        switch (n & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return ErrorKind::Busy;
        case SQLITE_CONSTRAINT:
            return (n == SQLITE_CONSTRAINT_UNIQUE || n == SQLITE_CONSTRAINT_PRIMARYKEY) ? ErrorKind::UniqueViolation
                                                                                        : ErrorKind::CheckViolation;
        case SQLITE_FULL: return ErrorKind::DiskFull;
        case SQLITE_READONLY: return ErrorKind::ReadOnly;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: return ErrorKind::IoError;
        default: return ErrorKind::Other;
        }
    }
    if (code == u"40P01" || code == u"40001")
        return ErrorKind::Busy;
    if (code == u"55P03")
        return ErrorKind::LockTimeout;
    if (code == u"57014")
        return ErrorKind::StatementTimeout;
    // 25P03: the server ended a session that sat idle inside its transaction past the
    // idle_in_transaction_session_timeout (a workstation stopped in the middle of a save).
    if (code.startsWith(u"08") || code == u"57P01" || code == u"57P02" || code == u"57P03" || code == u"25P03" ||
        !stillOpen)
        return ErrorKind::LostConnection;
    if (code == u"23505")
        return ErrorKind::UniqueViolation;
    if (code == u"23514" || code == u"23502" || code == u"23503")
        return ErrorKind::CheckViolation;
    if (code == u"53100")
        return ErrorKind::DiskFull;
    if (code == u"25006")
        return ErrorKind::ReadOnly;
    if (code == u"58030")
        return ErrorKind::IoError;
    return ErrorKind::Other;
}

// PostgreSQL: whether libpq still has the session. The server may have ended it (an administrator, the
// idle-in-transaction timeout) while Qt's driver still counts the connection open.
bool sessionAlive(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return false;
    if (engineOf(db) != Engine::PostgreSQL)
        return true;
    PGconn* conn = postgresConnection(db);
    return conn && PQstatus(conn) == CONNECTION_OK;
}

DbError failure(const QSqlDatabase& db, detail::ConnectionState* st, const QSqlError& err, const QString& sql)
{
    const bool unanswered = detail::statementUnanswered(st);
    const bool cancelled = !unanswered && detail::statementCancelled(st);
    const bool alive = st->engine == Engine::SQLite ? db.isOpen() : sessionAlive(db);
    ErrorKind kind = unanswered ? ErrorKind::LostConnection : classify(st->engine, err, alive);
    QString text = err.databaseText().trimmed();
    if (text.isEmpty())
        text = err.text().trimmed();
    if (unanswered)
        text = QStringLiteral("The database server did not answer within %1 seconds.")
                   .arg((detail::answerLimitMs(st) + st->answerGraceMs + 999) / 1000);
    if (cancelled && kind == ErrorKind::StatementTimeout) {
        // The server was there and cancelled the statement when asked, past the limit. In a save the
        // limit is the lock timeout: a wait for a lock that stood in line behind other workstations'
        // waits for the same row, as busy as the first in line.
        const bool saving = st->depth > 0 || st->saving > 0;
        kind = saving ? ErrorKind::LockTimeout : ErrorKind::StatementTimeout;
        text = QStringLiteral("The statement did not end within %1 seconds and was cancelled%2.")
                   .arg((detail::answerLimitMs(st) + 999) / 1000)
                   .arg(saving ? QStringLiteral(" (a wait for a lock held by another workstation)") : QString());
    }
    DbError e(text, sql, kind, err.nativeErrorCode());
    if (kind == ErrorKind::LostConnection) {
        if (text.isEmpty())
            e = DbError(QStringLiteral("The connection to the database server was lost."), sql, kind);
        st->lost = true;
        e.transactionUndone = st->depth > 0;
        // The server's session is gone, and its prepared statements with it.
        st->held.clear();
        st->forgetPrepared();
        st->cancelKey.reset();
    } else if (st->depth > 0 && st->failedDepth == 0) {
        st->failedDepth = st->depth;
    }
    // SQLite: a file opened while it (or its folder) was read-only stays read-only for the connection's
    // life, whatever its permissions are now; the files are opened again before the next statement.
    if (kind == ErrorKind::ReadOnly && st->engine == Engine::SQLite)
        st->reopenFiles = true;
    return e;
}

// A PostgreSQL session dropped by the server is opened again before the next statement, unless a
// transaction was open on it: that transaction's guard must first see that its work is gone. SQLite's
// files are opened again after a save found them read-only, once no transaction is open.
void ensureConnected(const QSqlDatabase& db, detail::ConnectionState* st, const QString& sql)
{
    if (st->engine == Engine::SQLite) {
        if (!st->reopenFiles || st->depth > 0 || !st->owner)
            return;
        QString why;
        if (!const_cast<Connection*>(st->owner)->reopen(&why)) {
            logProblem(QStringLiteral("Opening the database files again failed: ") + why);
            throw DbError(QStringLiteral("The database files cannot be opened again: ") + why, sql,
                          ErrorKind::IoError);
        }
        logProblem(QStringLiteral("The database files were opened again after a save found them read-only."));
        return;
    }
    if (!st->lost)
        return;
    if (st->depth > 0) {
        DbError e(QStringLiteral("The connection to the database server was lost."), sql, ErrorKind::LostConnection);
        e.transactionUndone = true;
        throw e;
    }
    QString why;
    const bool ok = st->owner ? const_cast<Connection*>(st->owner)->reopen(&why) : false;
    if (!ok) {
        logProblem(QStringLiteral("Reconnecting to the database failed: ") + why);
        DbError e(QStringLiteral("The database server cannot be reached."), sql, ErrorKind::LostConnection);
        e.reopenFailed = true;
        throw e;
    }
    logProblem(QStringLiteral("The connection to the database server was lost and has been opened again."));
}

} // namespace

namespace {
struct WaitEnd {
    detail::ConnectionState* st;
    ~WaitEnd()
    {
        if (st->waitShown) {
            st->waitShown = false;
            detail::waitEnd();
        }
    }
};

// A statement that changes the tables' columns.
bool changesTables(const QString& sql)
{
    const QStringView head = QStringView(sql).trimmed();
    return head.startsWith(u"ALTER", Qt::CaseInsensitive) || head.startsWith(u"DROP", Qt::CaseInsensitive) ||
           head.startsWith(u"CREATE", Qt::CaseInsensitive);
}

// Before this connection changes a table's columns, its prepared reads go: the rows of a
// "SELECT *" planned before would no longer match. Inside a transaction they are held until it ends.
void forgetPreparedReads(detail::ConnectionState* st)
{
    for (auto it = st->prepared.begin(); it != st->prepared.end();) {
        if (it->first.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive)) {
            if (st->depth > 0)
                st->held.push_back(std::move(it->second.query));
            it = st->prepared.erase(it);
        } else {
            ++it;
        }
    }
}

// A read of every column ("SELECT *", "SELECT t.*"): its rows change shape when a column is added.
bool readsEveryColumn(const QString& sql)
{
    static const QRegularExpression everyColumn(QStringLiteral("SELECT\\s+(\\w+\\.)?\\*"),
                                                QRegularExpression::CaseInsensitiveOption);
    return sql.contains(QLatin1Char('*')) && sql.contains(everyColumn); // most statements have no '*'
}

// SQLite: a "SELECT *" whose table another connection has just given a new column. SQLite notices
// the change only when the statement runs and prepares it again with more columns, and Qt's driver,
// which sized the row by the columns it saw before, then writes past the row's end. A small read of
// each database the statement names lets SQLite notice first, so the statement is prepared afresh.
void refreshSqliteSchemas(const QSqlDatabase& db, const QString& sql)
{
    if (!readsEveryColumn(sql))
        return;
    for (const QString& hdb : hospitalDatabases()) {
        if (!sql.contains(hdb + QLatin1Char('.'), Qt::CaseInsensitive))
            continue;
        QSqlQuery probe(db);
        probe.exec(QStringLiteral("SELECT 1 FROM ") + hdb + QStringLiteral(".sqlite_master WHERE 0"));
    }
}

// SQLite: before a kept read of every column runs again, whether another connection has changed the
// schema of a database it reads since it was made (see refreshSqliteSchemas). A small read of each such
// database, kept too, notices: sqlite makes it anew by itself when the schema changed (which also loads
// the new schema), and counts that. Then the kept reads of every column go, and the read is made anew
// with the columns the table has now. A probe made anew (the first, or one that had to make room)
// cannot tell what changed before it, so the kept reads of every column go then too.
void checkSqliteSchemas(const QSqlDatabase& db, detail::ConnectionState* st, const QString& sql)
{
    for (const QString& hdb : hospitalDatabases()) {
        if (!sql.contains(hdb + QLatin1Char('.'), Qt::CaseInsensitive))
            continue;
        const QString probe = QStringLiteral("SELECT 1 FROM ") + hdb + QStringLiteral(".sqlite_master WHERE 0");
        auto it = st->prepared.find(probe);
        bool changed = false;
        if (it == st->prepared.end()) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(probe))
                throw failure(db, st, q.lastError(), probe);
            it = st->prepared.emplace(probe, detail::ConnectionState::Prepared{std::move(q), 0, 0}).first;
            changed = true;
        }
        it->second.lastRun = ++st->preparedRuns;
        QSqlQuery& q = it->second.query;
        if (!q.exec()) {
            const QSqlError err = q.lastError();
            st->prepared.erase(it);
            throw failure(db, st, err, probe);
        }
        const QVariant h = q.result()->handle();
        const int reprepared = h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0
                                   ? sqlite3_stmt_status(*static_cast<sqlite3_stmt* const*>(h.data()),
                                                         SQLITE_STMTSTATUS_REPREPARE, 0)
                                   : -1;
        q.finish();
        if (reprepared < 0 || reprepared != it->second.reprepared) {
            it->second.reprepared = reprepared;
            changed = true;
        }
        if (!changed)
            continue;
        for (auto kept = st->prepared.begin(); kept != st->prepared.end();) {
            if (readsEveryColumn(kept->first))
                kept = st->prepared.erase(kept);
            else
                ++kept;
        }
    }
}

void bindAll(QSqlQuery& q, const QVariantList& params)
{
    const bool sqlite = q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, sqlite ? sqliteText(params.at(i)) : params.at(i));
}

// Outside a transaction SQLite keeps a file's shared lock for as long as a read on it is unfinished.
// A second statement that then needs another file can wait on a save at another desk that in turn
// waits on that shared lock: both give up at the lock timeout. Reads are finished before the next
// statement runs; with QUORVANDE_STRICT_READS set (the tests set it) one that is not is a failure.
void checkNoOpenRead(const QSqlDatabase& db, const QString& sql)
{
    static const bool strict = qEnvironmentVariableIsSet("QUORVANDE_STRICT_READS");
    if (!strict)
        return;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    for (sqlite3_stmt* s = handle ? sqlite3_next_stmt(handle, nullptr) : nullptr; s; s = sqlite3_next_stmt(handle, s))
        if (sqlite3_stmt_busy(s))
            throw DbError(QStringLiteral("A read was left unfinished before the next statement: %1")
                              .arg(QString::fromUtf8(sqlite3_sql(s))),
                          sql);
}

// The opening steps of every statement, whichever of the five paths runs it (execUnkept, runPrepared,
// postgresRead, read's own SQLite statement and runKeptSqlite), in this order:
//   1. no connection: refused as a lost one;
//   2. a PostgreSQL session the server dropped, or SQLite files a save found read-only, are opened
//      again (ensureConnected);
//   3. a text holding a NUL is refused (refuseUnsendable);
//   4. the statement observer sees it (the tests' and the benches' count of statements);
//   5. a wait shown while it runs is taken down when it ends, however it ends (WaitEnd);
//   6. SQLite outside a transaction: no read is left unfinished before it (checkNoOpenRead);
//   7. SQLite, a read of every column: another connection's new column is noticed before it runs, by
//      the probe of a statement run on its own (refreshSqliteSchemas) or by the kept probes of the
//      prepared statements (checkSqliteSchemas).
// Each path then starts its answer watch (AnswerWatch) just before the statement goes.
// The exceptions are the SQLite statements of read and runKeptSqlite: they skip step 7, because their
// rows are read through sqlite3 itself, which counts a row's columns as it steps (and makes a kept
// statement again when the schema changed); the stale row size that step 7 keeps away is that of Qt's
// driver, which these reads do not use. They have no answer watch either: the watch does nothing on
// SQLite (the busy handler waits there).
class StatementOpening {
public:
    enum class Schemas { ProbeOnce, KeptProbes, NotNeeded };
    StatementOpening(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Schemas schemas, Sent how)
        : st(open(db, sql, params, how)), m_waitEnd{st}
    {
        if (st->engine != Engine::SQLite)
            return;
        if (st->depth == 0)
            checkNoOpenRead(db, sql);
        if (schemas == Schemas::ProbeOnce)
            refreshSqliteSchemas(db, sql);
        else if (schemas == Schemas::KeptProbes && readsEveryColumn(sql))
            checkSqliteSchemas(db, st, sql);
    }
    StatementOpening(const StatementOpening&) = delete;
    StatementOpening& operator=(const StatementOpening&) = delete;

    detail::ConnectionState* const st;

private:
    static detail::ConnectionState* open(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                                         Sent how)
    {
        if (!db.isValid())
            throw DbError(QStringLiteral("There is no database connection."), sql, ErrorKind::LostConnection);
        auto* st = detail::state(db);
        ensureConnected(db, st, sql);
        refuseUnsendable(sql, params);
        observe(db, sql, params, how);
        return st;
    }

    WaitEnd m_waitEnd;
};

// A statement run on its own: SQLite's statements, PostgreSQL's without values (which cannot all be
// prepared: SET, CREATE, ALTER) and its reads of every column (planned afresh each time).
QSqlQuery execUnkept(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    const StatementOpening opening(db, sql, params, StatementOpening::Schemas::ProbeOnce, Sent::Once);
    auto* const st = opening.st;
    const bool hold = st->engine == Engine::PostgreSQL && st->depth > 0;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        if (changesTables(sql))
            forgetPreparedReads(st);
        detail::AnswerWatch watch(db, st);
        if (!q.exec(sql))
            throw failure(db, st, q.lastError(), sql);
        return q;
    }
    detail::AnswerWatch watch(db, st); // PostgreSQL prepares on the server: both steps wait on it
    if (!q.prepare(sql))
        throw failure(db, st, q.lastError(), sql);
    bindAll(q, params);
    if (hold)
        st->held.push_back(q);
    if (!q.exec())
        throw failure(db, st, q.lastError(), sql);
    return q;
}

// A statement kept prepared goes, to make room or because its plan no longer fits its table. Inside
// a transaction it is held until the transaction ends (see ConnectionState::held).
void dropPrepared(detail::ConnectionState* st, decltype(detail::ConnectionState::prepared)::iterator it)
{
    if (st->depth > 0)
        st->held.push_back(std::move(it->second.query));
    st->prepared.erase(it);
}

// Of a connection's kept statements (by their text, each with its lastRun), the one run longest ago.
template <class Kept> auto runLongestAgo(Kept& kept)
{
    return std::min_element(kept.begin(), kept.end(),
                            [](const auto& a, const auto& b) { return a.second.lastRun < b.second.lastRun; });
}

// Once the connection keeps as many prepared statements as it may, the one run longest ago goes.
void makeRoomForPrepared(detail::ConnectionState* st)
{
    if (st->prepared.size() >= detail::ConnectionState::kPreparedLimit)
        dropPrepared(st, runLongestAgo(st->prepared));
}

// Whether a statement runs through the connection's prepared statements.
// PostgreSQL: its statements with values. A read of every column is kept only outside a transaction:
// another workstation may add a column to its table (the program does so itself), and the plan kept
// from before then fails with "cached plan must not change result type". Outside a transaction the
// read is prepared anew and run again at once; inside one the failure would take the whole save down
// with it, so there it is planned afresh each time, but for a row read of one table
// (readEveryColumn), which names the columns.
// SQLite: its statements with values whose rows are read at once (execute, readRow, scalar), which
// saves sqlite parsing them again at every call; a read whose rows the caller walks (exec) would hold
// the statement, and its file's lock, for as long as the caller walks. The reads among them go through
// sqlite itself (runKeptSqlite) when sqlite takes their values directly; the rest through Qt's driver.
// SQLite prepares a kept statement again by itself when another connection has changed the schema;
// the columns a statement names stay the same, but a "SELECT *" would come back with more columns than
// Qt's driver made room for (see refreshSqliteSchemas), so a read of every column kept in Qt's driver
// runs only after checkSqliteSchemas.
enum class RowUse { ReadAtOnce, Walked };
// PostgreSQL's part of it, for Qt's driver and for the reads libpq keeps alike.
bool postgresMayKeep(const detail::ConnectionState* st, const QString& sql)
{
    return st->depth == 0 || !readsEveryColumn(sql);
}
bool keptPrepared(const detail::ConnectionState* st, const QString& sql, const QVariantList& params,
                  RowUse rows = RowUse::ReadAtOnce)
{
    if (params.isEmpty())
        return false;
    if (st->engine == Engine::PostgreSQL)
        return postgresMayKeep(st, sql);
    return rows == RowUse::ReadAtOnce;
}

// Runs a statement with values through the connection's prepared statements on PostgreSQL (prepared
// on first use, kept for the session), and hands the executed query to `use`; `use` takes the rows
// it needs before the statement runs again. Other statements run on their own.
template <class Use> auto runPrepared(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Use use)
{
    if (!db.isValid())
        throw DbError(QStringLiteral("There is no database connection."), sql, ErrorKind::LostConnection);
    auto* st = detail::state(db);
    if (!keptPrepared(st, sql, params)) {
        QSqlQuery q = execUnkept(db, sql, params);
        return use(q);
    }
    const StatementOpening opening(db, sql, params, StatementOpening::Schemas::KeptProbes, Sent::Kept);
    detail::AnswerWatch watch(db, st);
    auto found = st->prepared.find(sql);
    if (found == st->prepared.end()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw failure(db, st, q.lastError(), sql);
        makeRoomForPrepared(st);
        found = st->prepared.emplace(sql, detail::ConnectionState::Prepared{std::move(q), 0, 0}).first;
    }
    found->second.lastRun = ++st->preparedRuns;
    QSqlQuery& q = found->second.query;
    bindAll(q, params);
    if (!q.exec()) {
        const QSqlError err = q.lastError();
        // Another workstation changed the table's columns, so the rows prepared before no longer
        // match its plan: the statement is prepared anew. Outside a transaction at once; inside one
        // the transaction has failed, so the next attempt prepares it.
        if (st->engine == Engine::PostgreSQL && err.nativeErrorCode() == QStringLiteral("0A000")) {
            dropPrepared(st, found);
            if (st->depth == 0)
                return runPrepared(db, sql, params, use);
        }
        // SQLite: a statement that failed is prepared anew next time (its table may have changed).
        if (st->engine == Engine::SQLite)
            dropPrepared(st, found);
        throw failure(db, st, err, sql);
    }
    return use(q);
}

// PostgreSQL, inside a transaction: a read of every column of one table's rows ("SELECT * FROM
// Patient_Data.tbMaster WHERE HospNum = ? FOR UPDATE"), as a save reads and locks the rows it is about
// to write. Kept prepared as written it would fail once another workstation added a column to the
// table ("cached plan must not change result type") and take the save's transaction down with it;
// prepared anew at every save it costs a PREPARE and a DEALLOCATE each time. So it is kept prepared
// with the table's columns named, which a column added since leaves as they are, and with the count
// of the table's columns beside the row, read by the same statement: when that count is not the one
// the names were taken with, the names are taken again and the row read again, in the same
// transaction.
struct EveryColumnRead {
    QString table; // "Patient_Data.tbMaster"
    QString rest;  // "WHERE ..." to the end
};

std::optional<EveryColumnRead> everyColumnOfOneTable(const QString& sql)
{
    static const QRegularExpression form(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\w+\\.\\w+)\\s+(WHERE\\s.*)$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    return EveryColumnRead{m.captured(1), m.captured(2)};
}

// The read with the table's columns named as the catalog has them now, and the count it gives.
detail::ConnectionState::NamedRead namedRead(const QSqlDatabase& db, const EveryColumnRead& read)
{
    const QString table = QLatin1Char('\'') + read.table + QStringLiteral("'::regclass");
    QSqlQuery q = execUnkept(db,
                             QStringLiteral("SELECT a.attname, c.relnatts FROM pg_catalog.pg_class c JOIN "
                                            "pg_catalog.pg_attribute a ON a.attrelid = c.oid WHERE c.oid = ") +
                                 table + QStringLiteral(" AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                             {});
    QStringList inner;
    QStringList outer;
    detail::ConnectionState::NamedRead named;
    while (q.next()) {
        QString name = q.value(0).toString();
        name = QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        inner << name;
        outer << QStringLiteral("t_.") + name;
        named.tableColumns = q.value(1).toInt();
    }
    // One row whether or not the table has the row: the count comes with it either way.
    named.sql = QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) +
                QStringLiteral(", t_.qv_found, c_.qv_columns FROM (SELECT relnatts AS qv_columns FROM "
                               "pg_catalog.pg_class WHERE oid = ") +
                table + QStringLiteral(") c_ LEFT JOIN (SELECT ") + inner.join(QStringLiteral(", ")) +
                QStringLiteral(", TRUE AS qv_found FROM ") + read.table + QLatin1Char(' ') + read.rest +
                QStringLiteral(") t_ ON TRUE");
    return named;
}

// The row q stands on as QSqlQuery::record gives it, made from the columns a read of the same
// statement described before (layout) when q's answer has the same columns in the same kinds: Qt's
// driver builds its description anew at every call, field by field, which costs a save more than the
// values themselves on a table of a hundred columns. Anything else, or no layout yet, is read as
// Qt's driver describes it.
QSqlRecord recordOf(QSqlQuery& q, const QSqlRecord& layout)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    const bool answer = h.isValid() && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0);
    const PGresult* result = answer ? *static_cast<PGresult* const*>(h.constData()) : nullptr;
    const int n = layout.count();
    bool same = n > 0 && result && q.isValid() && PQnfields(result) == n;
    for (int i = 0; same && i < n; ++i)
        same = int(PQftype(result, i)) == layout.field(i).typeID() &&
               layout.fieldName(i) == QLatin1StringView(PQfname(result, i));
    if (!same)
        return q.record();
    QSqlRecord record = layout;
    for (int i = 0; i < n; ++i)
        record.setValue(i, q.value(i));
    return record;
}

// The first row of such a read, as readRow gives it.
RowRead readEveryColumn(const QSqlDatabase& db, const QString& sql, const EveryColumnRead& read,
                        const QVariantList& params)
{
    auto* st = detail::state(db);
    // Named again at most twice; a table whose columns keep changing meanwhile is read as written.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto it = st->namedReads.find(sql);
        if (it == st->namedReads.end())
            it = st->namedReads.emplace(sql, namedRead(db, read)).first;
        const detail::ConnectionState::NamedRead named = it->second;
        std::optional<RowRead> row;
        QSqlRecord layout;
        try {
            row = runPrepared(db, named.sql, params, [&](QSqlQuery& q) -> std::optional<RowRead> {
                RowRead r;
                const bool any = q.next();
                r.record = recordOf(q, named.layout);
                if (named.layout.isEmpty() && any) {
                    layout = r.record;
                    layout.clearValues();
                }
                const int n = r.record.count();
                const int tableColumns = any ? q.value(n - 1).toInt() : -1;
                r.found = any && !q.value(n - 2).isNull();
                r.record.remove(n - 1);
                r.record.remove(n - 2);
                q.finish();
                if (tableColumns != named.tableColumns)
                    return std::nullopt;
                return r;
            });
        } catch (const DbError&) {
            st->namedReads.erase(sql); // a column gone or changed: named again next time
            throw;
        }
        if (row) {
            if (!layout.isEmpty())
                if (auto kept = st->namedReads.find(sql); kept != st->namedReads.end())
                    kept->second.layout = layout;
            return *row;
        }
        // The table's columns changed since they were named. The catalog read next is the same
        // transaction's, so it shows at least what the row read showed.
        st->namedReads.erase(sql);
    }
    QSqlQuery q = execUnkept(db, sql, params);
    RowRead r;
    r.found = q.next();
    r.record = q.record();
    q.finish();
    return r;
}

// The rows of a statement kept prepared, taken at once so that the statement is free for its next
// run while the caller walks them (two reads of one statement may be walked side by side). A read
// of more rows than kTaken takes the statement itself over for the rest: the connection forgets it,
// and prepares it again next time. Forward only, as the other queries of the database layer.
class TakenRows final : public QSqlResult {
public:
    static constexpr int kTaken = 1000;

    // Reads the rows of q, which has just run.
    TakenRows(const QSqlDatabase& db, QSqlQuery& q) : QSqlResult(db.driver())
    {
        setQuery(q.lastQuery());
        QSqlResult::setForwardOnly(true);
        setSelect(q.isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        if (q.isSelect()) {
            m_record = q.record();
            m_columns = m_record.count();
            while (q.next()) {
                if (m_count == kTaken) {
                    m_rest = std::move(q); // positioned on the first row not taken
                    break;
                }
                for (int c = 0; c < m_columns; ++c)
                    m_values.push_back(q.value(c));
                ++m_count;
            }
        }
        if (keepsStatement())
            return;
        m_affected = q.numRowsAffected();
        q.finish();
    }
    bool keepsStatement() const { return m_rest.isActive(); }
    const QSqlQuery& rest() const { return m_rest; }

protected:
    QVariant data(int i) override
    {
        if (i < 0 || i >= m_columns)
            return {};
        return at() < m_count ? m_values.at(qsizetype(at()) * m_columns + i) : m_rest.value(i);
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override
    {
        if (i < at())
            return false;
        while (at() < i)
            if (!fetchNext())
                return false;
        return true;
    }
    bool fetchNext() override
    {
        const int row = at() == QSql::BeforeFirstRow ? 0 : at() + 1;
        if (at() == QSql::AfterLastRow)
            return false;
        // The first row beyond those taken is where the taken statement stands.
        if (row < m_count || (row == m_count && m_rest.isActive() && m_rest.isValid()) ||
            (row > m_count && m_rest.next())) {
            setAt(row);
            return true;
        }
        return false;
    }
    bool fetchFirst() override { return at() == 0 || (at() == QSql::BeforeFirstRow && fetchNext()); }
    bool fetchLast() override
    {
        if (at() == QSql::AfterLastRow)
            return false;
        while (fetchNext()) { }
        return at() >= 0;
    }
    int size() override { return isSelect() && !m_rest.isActive() ? m_count : -1; }
    int numRowsAffected() override { return m_affected; }
    QSqlRecord record() const override { return m_record; }
    void detachFromResultSet() override
    {
        m_values = {};
        m_count = 0;
        m_rest = QSqlQuery();
    }

private:
    QSqlRecord m_record;
    int m_columns = 0;
    int m_count = 0;
    QList<QVariant> m_values; // m_count rows of m_columns values
    QSqlQuery m_rest;
    int m_affected = -1;
};
} // namespace

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    if (!db.isValid() || !keptPrepared(detail::state(db), sql, params, RowUse::Walked))
        return execUnkept(db, sql, params);
    return runPrepared(db, sql, params, [&](QSqlQuery& q) {
        auto* rows = new TakenRows(db, q);
        QSqlQuery out(rows);
        if (rows->keepsStatement()) {
            auto* st = detail::state(db);
            if (st->depth > 0)
                st->held.push_back(rows->rest());
            st->prepared.erase(sql);
        }
        return out;
    });
}

namespace {

[[noreturn]] void sqliteFailure(const QSqlDatabase& db, sqlite3* handle, sqlite3_stmt* statement, const QString& sql)
{
    const QSqlError err = sqliteError(handle);
    sqlite3_finalize(statement);
    throw failure(db, detail::state(db), err, sql);
}

// SQLite: runs a read with values through the connection's reads kept in sqlite itself (SqliteKept,
// which owns them), made on first use; `use` takes what it needs of the row stepped on (or of none:
// false) before the statement is reset, which ends its read. Values sqlite takes directly only
// (boundDirectly).
template <class Use> auto runKeptSqlite(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Use use)
{
    // A statement kept so holds the row it had read no longer (reset at once), so no schema probe is
    // needed: sqlite makes the statement again itself, and the columns are read from it each time.
    const StatementOpening opening(db, sql, params, StatementOpening::Schemas::NotNeeded, Sent::Kept);
    auto* const st = opening.st;
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        throw DbError(QStringLiteral("There is no database connection."), sql, ErrorKind::LostConnection);
    bool row = false;
    QSqlError error;
    detail::KeptStatement* const kept = detail::SqliteKept::of(st, handle).step(sql, params, &row, &error);
    if (!kept)
        throw failure(db, st, error, sql);
    const auto finished = qScopeGuard([kept] { kept->finish(); });
    return use(*kept, row);
}

// Narrows the bytes [*from, *to) of a stored text to leave out the spaces at both ends.
void cutSpaces(const char* text, int* from, int* to)
{
    while (*from < *to && text[*from] == ' ')
        ++*from;
    while (*to > *from && text[*to - 1] == ' ')
        --*to;
}

// utf8Text(text, bytes) put into out, whose space is used again; the text starts with no U+FEFF.
// Plain ASCII, as nearly every stored code and name is, is widened as it stands.
void utf8TextInto(const char* text, int bytes, QString& out)
{
    bool ascii = true;
    for (int i = 0; i < bytes && ascii; ++i)
        ascii = uchar(text[i]) < 0x80;
    if (ascii) {
        out.truncate(0);
        out.append(QLatin1StringView(text, bytes));
        if (out.isNull())
            out = QString(u""_qs); // as utf8Text: an empty text, not a null one
        return;
    }
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out.resize(decode.requiredSpace(bytes));
    const QChar* end = decode.appendToBuffer(out.data(), QByteArrayView(text, bytes));
    out.truncate(end - out.constData());
}

} // namespace

pg_conn* postgresConnection(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

bool postgresTextValue(const QVariant& value, QByteArray* text)
{
    if (value.isNull())
        return true; // *text stays null: NULL
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: *text = QByteArray::number(value.toLongLong()); return true;
    case QMetaType::UInt: *text = QByteArray::number(value.toULongLong()); return true;
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.contains(QChar(0)))
            return false;
        *text = s.toUtf8();
        return true;
    }
    default: return false;
    }
}

namespace {

// The kind of value Qt's driver makes of a column of this type (pg_type's numbers).
QMetaType postgresKind(Oid type)
{
    switch (type) {
    case 16: return QMetaType::fromType<bool>();
    case 20: return QMetaType::fromType<qlonglong>();
    case 21:
    case 23:
    case 24:
    case 26:
    case 28:
    case 29: return QMetaType::fromType<int>();
    case 700:
    case 701:
    case 1700: return QMetaType::fromType<double>();
    case 702:
    case 703:
    case 1082: return QMetaType::fromType<QDate>();
    case 1083:
    case 1266: return QMetaType::fromType<QTime>();
    case 1114:
    case 1184: return QMetaType::fromType<QDateTime>();
    case 17: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

// Digits of a fixed-width field, or -1.
int digitsAt(const char* text, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// A value of PostgreSQL's text form as Qt's driver makes it of its column's kind.
QVariant postgresValue(const char* text, int bytes, QMetaType kind)
{
    switch (kind.id()) {
    case QMetaType::Bool: return QVariant(text[0] == 't');
    case QMetaType::Int: return QVariant(std::atoi(text));
    case QMetaType::LongLong:
        if (text[0] == '-')
            return QByteArray::fromRawData(text, bytes).toLongLong();
        return QByteArray::fromRawData(text, bytes).toULongLong();
    case QMetaType::Double: {
        bool ok = false;
        const double d = QByteArray::fromRawData(text, bytes).toDouble(&ok);
        if (ok)
            return d;
        if (qstricmp(text, "NaN") == 0)
            return qQNaN();
        if (qstricmp(text, "Infinity") == 0)
            return qInf();
        if (qstricmp(text, "-Infinity") == 0)
            return -qInf();
        return {};
    }
    case QMetaType::QDate:
        if (bytes == 10 && text[4] == '-' && text[7] == '-') // yyyy-MM-dd, the form the session's dates take
            return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        return QDate::fromString(QString::fromLatin1(text, bytes), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(text, bytes), Qt::ISODate);
    case QMetaType::QDateTime: {
        if (bytes == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':') {
            const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
            const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time);
        }
        QString t = QString::fromLatin1(text, bytes);
        if (t.size() < 10)
            return QDateTime();
        const QChar sign = t.at(t.size() - 3);
        if (sign == u'-' || sign == u'+')
            t += QStringLiteral(":00");
        return QDateTime::fromString(t, Qt::ISODate).toLocalTime();
    }
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        const QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(length));
        PQfreemem(raw);
        return out;
    }
    default: return QString::fromUtf8(text, bytes);
    }
}

// Runs a read through the statement the session keeps prepared for its text (ConnectionState::
// keptReads), prepared on first use; once the session holds the limit, the one run longest ago makes
// room. When the server no longer has it or no longer can run it as prepared (the session was emptied,
// or a table's columns changed under it: "cached plan must not change result type"), it is prepared
// anew once, outside a transaction (inside one the failure has undone the transaction: it is told).
PGresult* keptPostgresRead(PGconn* conn, detail::ConnectionState* st, const QString& sql, const QByteArray& text,
                           const std::vector<const char*>& values)
{
    const auto forget = [&](std::unordered_map<QString, detail::ConnectionState::KeptRead>::iterator it) {
        PQclear(PQexec(conn, QByteArray("DEALLOCATE " + it->second.name).constData()));
        st->keptReads.erase(it);
    };
    for (int attempt = 0;; ++attempt) {
        auto kept = st->keptReads.find(sql);
        if (kept == st->keptReads.end()) {
            if (int(st->keptReads.size()) >= detail::ConnectionState::kKeptReadLimit)
                forget(runLongestAgo(st->keptReads));
            const QByteArray name = "quorvande_read_" + QByteArray::number(++st->keptReadsMade);
            PGresult* made = PQprepare(conn, name.constData(), text.constData(), int(values.size()), nullptr);
            if (PQresultStatus(made) != PGRES_COMMAND_OK)
                return made;
            PQclear(made);
            kept = st->keptReads.emplace(sql, detail::ConnectionState::KeptRead{name, 0}).first;
        }
        kept->second.lastRun = ++st->preparedRuns;
        PGresult* result =
            PQexecPrepared(conn, kept->second.name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || attempt > 0 ||
            PQtransactionStatus(conn) != PQTRANS_IDLE)
            return result;
        const QByteArray code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (code != "26000" && code != "0A000") // no such prepared statement; its plan's columns changed
            return result;
        PQclear(result);
        if (code == "26000")
            st->keptReads.erase(kept);
        else
            forget(kept);
    }
}

// Runs a read on PostgreSQL through libpq itself, every row in one answer: planned anew with its values,
// or (kept) through a statement the session keeps prepared. Null when the values are of a
// kind left to Qt's driver.
PGresult* postgresRead(const QSqlDatabase& db, PGconn* conn, const QString& sql, const QVariantList& params, bool kept)
{
    std::vector<QByteArray> texts(size_t(params.size()));
    std::vector<const char*> values(size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (!postgresTextValue(params.at(i), &texts[size_t(i)]))
            return nullptr;
        values[size_t(i)] = texts[size_t(i)].isNull() ? nullptr : texts[size_t(i)].constData();
    }
    // A read of every column is kept only outside a transaction, as Qt's driver's prepared reads are.
    const bool keep = kept && postgresMayKeep(detail::state(db), sql);
    const StatementOpening opening(db, sql, params, StatementOpening::Schemas::NotNeeded,
                                   keep ? Sent::KeptDirectly : Sent::Directly);
    auto* const st = opening.st;
    conn = postgresConnection(db); // opened again
    detail::AnswerWatch watch(db, st);
    // A walked read of Qt's driver still unfinished is given up, as the driver gives it up before
    // its own next statement.
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
    // Without values the text is sent as written, as the driver sends it: a "?" there is no placeholder.
    const QByteArray text = params.isEmpty() ? sql.toUtf8() : numberedPlaceholders(sql);
    PGresult* result =
        keep ? keptPostgresRead(conn, st, sql, text, values)
             : PQexecParams(conn, text.constData(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) == PGRES_TUPLES_OK || PQresultStatus(result) == PGRES_COMMAND_OK)
        return result;
    const QString code = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString message = QString::fromUtf8(PQerrorMessage(conn));
    if (result)
        message += QStringLiteral("(%1)").arg(code);
    PQclear(result);
    throw failure(db, st, QSqlError(QStringLiteral("QPSQL: Unable to create query"), message,
                                    QSqlError::StatementError, code),
                  sql);
}

} // namespace

Rows::Rows(Rows&& other) noexcept
    : m_db(std::move(other.m_db)), m_sql(std::move(other.m_sql)), m_query(std::move(other.m_query)),
      m_statement(std::exchange(other.m_statement, nullptr)), m_step(other.m_step), m_values(other.m_values),
      m_taken(other.m_taken),
      m_result(std::exchange(other.m_result, nullptr)), m_row(other.m_row), m_kinds(std::move(other.m_kinds))
{
}

Rows::~Rows()
{
    sqlite3_finalize(m_statement);
    PQclear(m_result);
}

void Rows::fail()
{
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    sqliteFailure(m_db, sqlite3_db_handle(statement), statement, m_sql);
}

bool Rows::next()
{
    if (m_query)
        return m_query->next();
    if (m_result) {
        if (++m_row < PQntuples(m_result))
            return true;
        PQclear(std::exchange(m_result, nullptr));
        return false;
    }
    if (!m_statement)
        return false;
    if (m_taken)
        step();
    m_taken = true;
    if (m_step == SQLITE_ROW)
        return true;
    if (m_step != SQLITE_DONE)
        fail();
    sqlite3_finalize(std::exchange(m_statement, nullptr));
    return false;
}

int Rows::columnCount() const
{
    if (m_query)
        return m_query->record().count();
    if (m_result)
        return PQnfields(m_result);
    if (!m_kinds.empty())
        return int(m_kinds.size());
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

void Rows::step()
{
    m_step = sqlite3_step(m_statement);
    m_values = m_step == SQLITE_ROW ? sqlite3_data_count(m_statement) : 0;
}

bool Rows::onRow(int column) const
{
    return m_statement && column >= 0 && column < m_values;
}

// A list reads tens of columns of thousands of rows: each value is taken from the statement once (one
// look-up under the connection's lock) and then asked its kind, text and length directly. The
// connection is used by one thread only, as Qt's own connections are.
sqlite3_value* Rows::cell(int column) const
{
    return onRow(column) ? sqlite3_column_value(m_statement, column) : nullptr;
}

bool Rows::onAnswerRow(int column) const
{
    return m_result && m_row >= 0 && m_row < PQntuples(m_result) && column >= 0 && column < int(m_kinds.size());
}

bool Rows::isNull(int column) const
{
    if (m_query)
        return m_query->isNull(column);
    if (m_result || !m_kinds.empty())
        return !onAnswerRow(column) || PQgetisnull(m_result, m_row, column);
    sqlite3_value* v = cell(column);
    return !v || sqlite3_value_type(v) == SQLITE_NULL;
}

QString Rows::text(int column) const
{
    if (onAnswerRow(column) && m_kinds[size_t(column)].id() == QMetaType::QString && !PQgetisnull(m_result, m_row, column)) {
        // The blanks cut from the text's bytes. A U+FEFF first in the stored text is dropped by
        // the driver's reading and one after blanks kept: those go the long way.
        const char* text = PQgetvalue(m_result, m_row, column);
        int from = 0;
        int to = PQgetlength(m_result, m_row, column);
        cutSpaces(text, &from, &to);
        if (to - from >= 3 && uchar(text[from]) == 0xEF && uchar(text[from + 1]) == 0xBB && uchar(text[from + 2]) == 0xBF)
            return trimmedText(value(column));
        return QString::fromUtf8(text + from, to - from);
    }
    sqlite3_value* v = m_query ? nullptr : cell(column);
    if (!v || sqlite3_value_type(v) != SQLITE_TEXT)
        return trimmedText(value(column));
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    int from = 0;
    int to = sqlite3_value_bytes(v);
    cutSpaces(text, &from, &to);
    return utf8Text(text + from, to - from);
}

QString Rows::string(int column) const
{
    if (onAnswerRow(column) && m_kinds[size_t(column)].id() == QMetaType::QString) {
        if (PQgetisnull(m_result, m_row, column))
            return {};
        return QString::fromUtf8(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
    }
    if (sqlite3_value* v = m_query ? nullptr : cell(column)) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return {};
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return utf8Text(text, sqlite3_value_bytes(v));
        }
        default: break;
        }
    }
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

bool Rows::storedText(int column, const char** text, int* bytes) const
{
    if (onAnswerRow(column)) {
        if (m_kinds[size_t(column)].id() != QMetaType::QString || PQgetisnull(m_result, m_row, column))
            return false;
        *text = PQgetvalue(m_result, m_row, column);
        *bytes = PQgetlength(m_result, m_row, column);
        return true;
    }
    sqlite3_value* v = m_query ? nullptr : cell(column);
    if (!v || sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    *text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    *bytes = sqlite3_value_bytes(v);
    return true;
}

void Rows::appendText(int column, QString& out) const
{
    const char* text = nullptr;
    int bytes = 0;
    if (!storedText(column, &text, &bytes)) {
        if (!isNull(column))
            out += value(column).toString();
        return;
    }
    // Decoded straight into out's own space: a text in UTF-8 never takes more UTF-16 units than bytes.
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype at = out.size();
    out.resize(at + decode.requiredSpace(bytes));
    const QChar* end = decode.appendToBuffer(out.data() + at, QByteArrayView(text, bytes));
    out.truncate(end - out.constData());
}

void Rows::textInto(int column, QString& out) const
{
    if (sqlite3_value* v = m_query ? nullptr : cell(column); v && sqlite3_value_type(v) == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        int from = 0;
        int to = sqlite3_value_bytes(v);
        cutSpaces(text, &from, &to);
        if (to - from >= 3 && uchar(text[from]) == 0xEF && uchar(text[from + 1]) == 0xBB &&
            uchar(text[from + 2]) == 0xBF) {
            out = utf8Text(text + from, to - from);
            return;
        }
        utf8TextInto(text + from, to - from, out);
        return;
    }
    out = text(column);
}

bool Rows::valueText(int column, QString& out) const
{
    out.truncate(0);
    if (sqlite3_value* v = m_query ? nullptr : cell(column)) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return false;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            if (bytes >= 3 && uchar(text[0]) == 0xEF && uchar(text[1]) == 0xBB && uchar(text[2]) == 0xBF) {
                out = utf8Text(text, bytes);
                return true;
            }
            utf8TextInto(text, bytes, out);
            return true;
        }
        default: break;
        }
    }
    if (isNull(column))
        return false;
    out = value(column).toString();
    return true;
}

QDateTime Rows::dateTime(int column) const
{
    if (sqlite3_value* v = m_query ? nullptr : cell(column); v && sqlite3_value_type(v) == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int bytes = sqlite3_value_bytes(v);
        // fromDb cuts the text at its first '.' and reads a 'T' between the date and the time as a blank.
        if ((bytes == 19 || (bytes > 19 && t[19] == '.')) && t[4] == '-' && t[7] == '-' &&
            (t[10] == ' ' || t[10] == 'T') && t[13] == ':' && t[16] == ':') {
            const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
            const int h = digitsAt(t, 11, 2), mi = digitsAt(t, 14, 2), sec = digitsAt(t, 17, 2);
            if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && sec >= 0) {
                const QDate date(y, mo, d);
                const QTime time(h, mi, sec);
                if (date.isValid() && time.isValid())
                    return QDateTime(date, time);
            }
        }
    }
    return fromDb(value(column));
}

int Rows::integer(int column) const
{
    if (sqlite3_value* v = m_query ? nullptr : cell(column); v && sqlite3_value_type(v) == SQLITE_INTEGER)
        return int(sqlite3_value_int64(v)); // as QVariant's toInt() makes an int of a qlonglong
    return value(column).toInt();
}

bool Rows::asciiText(int column, QLatin1StringView& out) const
{
    const char* text = nullptr;
    int bytes = 0;
    if (!storedText(column, &text, &bytes))
        return false;
    // Eight characters at a time: none has its high bit set.
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 eight;
        std::memcpy(&eight, text + i, 8);
        if (eight & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes; ++i)
        if (uchar(text[i]) >= 0x80)
            return false;
    out = QLatin1StringView(text, bytes);
    return true;
}

QVariant Rows::value(int column) const
{
    if (m_query)
        return m_query->value(column);
    if (m_result || !m_kinds.empty()) {
        if (!onAnswerRow(column))
            return {};
        const QMetaType kind = m_kinds[size_t(column)];
        if (PQgetisnull(m_result, m_row, column))
            return QVariant(kind, nullptr);
        return postgresValue(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column), kind);
    }
    sqlite3_value* v = cell(column);
    return v ? sqliteValue(v) : QVariant();
}

Rows read(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Planned planned)
{
    Rows rows(db, sql);
    if (db.isValid() && engineOf(db) == Engine::PostgreSQL) {
        if (PGconn* conn = postgresConnection(db))
            if (PGresult* result = postgresRead(db, conn, sql, params, planned == Planned::Kept)) {
                rows.m_result = result;
                const int columns = PQnfields(result);
                rows.m_kinds.reserve(size_t(columns));
                for (int c = 0; c < columns; ++c)
                    rows.m_kinds.push_back(postgresKind(PQftype(result, c)));
                if (PQntuples(result) == 0) // nothing of the read is kept
                    PQclear(std::exchange(rows.m_result, nullptr));
                return rows;
            }
    }
    // The files are opened again (if a save found them read-only) before their handle is taken; the
    // opening below then finds nothing to open again.
    if (db.isValid() && engineOf(db) == Engine::SQLite)
        ensureConnected(db, detail::state(db), sql);
    sqlite3* handle = db.isValid() && engineOf(db) == Engine::SQLite && boundDirectly(params) ? sqliteHandle(db) : nullptr;
    if (!handle) {
        rows.m_query.emplace(exec(db, sql, params));
        return rows;
    }
    // The exception of StatementOpening: no schema probe, no answer watch (said there).
    const StatementOpening opening(db, sql, params, StatementOpening::Schemas::NotNeeded, Sent::Directly);
    auto* const st = opening.st;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle, text.constData(), int(text.size()), 0, &statement, nullptr) != SQLITE_OK)
        sqliteFailure(db, handle, statement, sql);
    if (sqlite3_bind_parameter_count(statement) != params.size()) {
        sqlite3_finalize(statement);
        throw failure(db, st, QSqlError(QString(), QStringLiteral("Parameter count mismatch"), QSqlError::StatementError),
                      sql);
    }
    for (int i = 0; i < params.size(); ++i)
        if (!bindSqlite(statement, i + 1, params.at(i)))
            sqliteFailure(db, handle, statement, sql);
    rows.m_statement = statement;
    rows.step();
    rows.m_taken = false;
    if (rows.m_step != SQLITE_ROW && rows.m_step != SQLITE_DONE)
        rows.fail();
    if (rows.m_step == SQLITE_DONE) // no row: nothing of the read is left open
        rows.next();
    return rows;
}

int execute(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    return runPrepared(db, sql, params, [](QSqlQuery& q) {
        const int changed = q.numRowsAffected();
        // SQLite: a kept statement is reset at once (a RETURNING clause's rows may be left unread).
        if (q.driver()->dbmsType() == QSqlDriver::SQLite)
            q.finish();
        return changed;
    });
}

// SQLite: a read with values of one row or one value goes through sqlite's own statement, kept
// (runKeptSqlite), when sqlite takes its values directly.
static bool keptThroughSqlite(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    return db.isValid() && engineOf(db) == Engine::SQLite && keptPrepared(detail::state(db), sql, params) &&
           boundDirectly(params);
}

RowRead readRow(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    if (db.isValid() && !params.isEmpty() && readsEveryColumn(sql)) {
        const auto* st = detail::state(db);
        if (st->engine == Engine::PostgreSQL && st->depth > 0)
            if (const auto read = everyColumnOfOneTable(sql))
                return readEveryColumn(db, sql, *read, params);
    }
    if (keptThroughSqlite(db, sql, params))
        return runKeptSqlite(db, sql, params, [](detail::KeptStatement& kept, bool row) {
            RowRead r;
            r.found = row;
            r.record = kept.columns();
            if (row)
                for (int c = 0, n = r.record.count(); c < n; ++c)
                    r.record.setValue(c, sqliteValue(sqlite3_column_value(kept.statement(), c)));
            return r;
        });
    return runPrepared(db, sql, params, [](QSqlQuery& q) {
        RowRead r;
        r.found = q.next();
        r.record = q.record();
        q.finish();
        return r;
    });
}

RowValues readRowValues(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    if (keptThroughSqlite(db, sql, params))
        return runKeptSqlite(db, sql, params, [](detail::KeptStatement& kept, bool row) {
            RowValues r;
            r.found = row;
            r.columns = kept.columns();
            if (row) {
                const int n = r.columns.count();
                r.values.reserve(n);
                for (int c = 0; c < n; ++c)
                    r.values.append(sqliteValue(sqlite3_column_value(kept.statement(), c)));
            }
            return r;
        });
    RowValues r;
    const RowRead read = readRow(db, sql, params);
    r.found = read.found;
    r.columns = read.record;
    if (read.found) {
        r.values.reserve(read.record.count());
        for (int c = 0; c < read.record.count(); ++c)
            r.values.append(read.record.value(c));
    }
    r.columns.clearValues();
    return r;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    if (keptThroughSqlite(db, sql, params))
        return runKeptSqlite(db, sql, params, [](detail::KeptStatement& kept, bool row) {
            return row && sqlite3_column_count(kept.statement()) > 0
                       ? sqliteValue(sqlite3_column_value(kept.statement(), 0))
                       : QVariant();
        });
    return runPrepared(db, sql, params, [](QSqlQuery& q) {
        QVariant value;
        if (q.next())
            value = q.value(0);
        // The statement's rows go now (SQLite: its read ends); a prepared one stays for the next call.
        q.finish();
        return value;
    });
}

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    bool inDollarQuote = false; // a PostgreSQL function's body, between two $$
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!inQuote && !inDollarQuote && (line.isEmpty() || line.startsWith(QStringLiteral("--"))))
            continue;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (!inDollarQuote && raw.at(i) == QLatin1Char('\''))
                inQuote = !inQuote;
            else if (!inQuote && raw.at(i) == QLatin1Char('$') && i + 1 < raw.size() &&
                     raw.at(i + 1) == QLatin1Char('$')) {
                inDollarQuote = !inDollarQuote;
                ++i;
            }
        }
        current += raw + QLatin1Char('\n');
        // A trigger of SQLite holds its statements between BEGIN and END: it ends with its END.
        static const QRegularExpression triggerBody(QStringLiteral("^CREATE\\s+TRIGGER\\b.*\\bBEGIN\\b"),
                                                    QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::DotMatchesEverythingOption);
        const bool inTrigger = !line.endsWith(QStringLiteral("END;"), Qt::CaseInsensitive) &&
                               triggerBody.match(current.trimmed()).hasMatch();
        if (!inQuote && !inDollarQuote && !inTrigger && line.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            if (!stmt.trimmed().isEmpty())
                out << stmt;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void execScript(const QSqlDatabase& db, const QString& script)
{
    for (const QString& stmt : splitScript(script))
        exec(db, stmt);
}

static std::function<QDateTime()>& clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

void setClockOverride(std::function<QDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

namespace {
std::function<QDateTime()>& workstationClockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

void setWorkstationClockOverride(std::function<QDateTime()> clock)
{
    workstationClockOverride() = std::move(clock);
}

QDateTime workstationNow()
{
    if (workstationClockOverride())
        return workstationClockOverride()();
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

namespace {
// The server's clock, to the second, as stored text.
QString serverClock(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("CAST(LOCALTIMESTAMP(0) AS TEXT)")
                                        : QStringLiteral("datetime('now','localtime')");
}
} // namespace

QDateTime serverNow(const QSqlDatabase& db)
{
    if (clockOverride())
        return clockOverride()();
    const QString sql = QStringLiteral("SELECT ") + serverClock(engineOf(db));
    auto* st = detail::state(db);
    const bool inTransaction = st->engine == Engine::PostgreSQL && st->depth > 0;
    if (inTransaction && st->transactionNow.isValid())
        return st->transactionNow;
    const QDateTime dt = fromDb(scalar(db, sql));
    if (!dt.isValid())
        throw DbError(QStringLiteral("The server did not give its clock."), sql);
    if (inTransaction)
        st->transactionNow = dt;
    return dt;
}

QDateTime serverNowWithRowOf(const QSqlDatabase& db, const QString& table)
{
    const QString limit = Dialect(db).limit(1);
    auto* st = detail::state(db);
    if (clockOverride() || (st->engine == Engine::PostgreSQL && st->depth > 0)) {
        // A clock of the tests' own, or the transaction's: the row asked for apart.
        if (!scalar(db, QStringLiteral("SELECT 1 FROM ") + table + limit).isValid())
            return {};
        return serverNow(db);
    }
    const QString sql = QStringLiteral("SELECT ") + serverClock(st->engine) + QStringLiteral(" FROM ") + table + limit;
    const QVariant v = scalar(db, sql);
    if (!v.isValid())
        return {};
    const QDateTime dt = fromDb(v);
    if (!dt.isValid())
        throw DbError(QStringLiteral("The server did not give its clock."), sql);
    return dt;
}

static const QString kStoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The stored form written digit by digit for the years of four digits (the general formatter reads
// its format anew at every call, and a save writes several dates); other years go through it.
static QString storedFormOf(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (d.year() < 1000 || d.year() > 9999)
        return dt.toString(kStoredFormat);
    char16_t text[19];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    text[4] = u'-';
    put(5, d.month(), 2);
    text[7] = u'-';
    put(8, d.day(), 2);
    text[10] = u' ';
    put(11, t.hour(), 2);
    text[13] = u':';
    put(14, t.minute(), 2);
    text[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QVariant toDb(const QDateTime& dt)
{
    if (!dt.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return storedFormOf(dt);
}

QVariant toDb(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return storedFormOf(d.startOfDay());
}

// The stored form "yyyy-MM-dd HH:mm:ss" read digit by digit: the general parser takes tens of
// microseconds a value, and a report reads thousands.
bool readStoredForm(const QString& t, QDate* date, QTime* time)
{
    if (t.size() != 19 || t.at(4) != u'-' || t.at(7) != u'-' || t.at(10) != u' ' || t.at(13) != u':' ||
        t.at(16) != u':')
        return false;
    const auto number = [&t](int from, int length, int* out) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        *out = n;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!number(0, 4, &y) || !number(5, 2, &mo) || !number(8, 2, &d) || !number(11, 2, &h) || !number(14, 2, &mi) ||
        !number(17, 2, &sec))
        return false;
    *date = QDate(y, mo, d);
    *time = QTime(h, mi, sec);
    return date->isValid() && time->isValid();
}

// Invalid when the text is not exactly the stored form or names no real date and time (the general
// parser then decides).
static QDateTime fromStoredForm(const QString& t)
{
    QDate date;
    QTime time;
    if (!readStoredForm(t, &date, &time))
        return {};
    return QDateTime(date, time);
}

void readLocalZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

QDateTime fromDb(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot > 0)
        t = t.left(dot);
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime dt = fromStoredForm(t);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, kStoredFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

static QPair<QString, QString> splitQualified(const QString& qualified)
{
    const int dot = qualified.indexOf(QLatin1Char('.'));
    return {qualified.left(dot), qualified.mid(dot + 1)};
}

namespace {
// The catalogue read of tableExists on PostgreSQL from its FROM on, for the tables `which` picks.
QString postgresTableTest(const QString& which)
{
    return QStringLiteral("FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE ") +
           which +
           QStringLiteral(" AND c.relkind IN ('r', 'v', 'f', 'p') AND (pg_catalog.pg_has_role(c.relowner, "
                          "'USAGE') OR pg_catalog.has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, "
                          "DELETE, TRUNCATE, REFERENCES, TRIGGER') OR "
                          "pg_catalog.has_any_column_privilege(c.oid, 'SELECT, INSERT, UPDATE, REFERENCES'))");
}
} // namespace

void warmTables(const QSqlDatabase& db, const QStringList& qualifiedTables)
{
    if (!db.isValid() || qualifiedTables.isEmpty() || engineOf(db) != Engine::PostgreSQL || transactionDepth(db) > 0)
        return;
    PGconn* conn = postgresConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return;
    // A read of Qt's driver still unfinished is given up, as the driver gives it up before its own
    // next statement (see postgresRead).
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        return;
    // The names are the program's own; one simple-protocol text, run in order, ends at a missing table.
    // First tableExists's catalogue read, for no table (its first planning in a session costs 2-3 ms).
    QString sql = QStringLiteral("SELECT NULL ") + postgresTableTest(QStringLiteral("false")) + u';';
    for (const QString& table : qualifiedTables)
        sql += QStringLiteral("SELECT NULL FROM ") + table + QStringLiteral(" LIMIT 0;");
    observe(db, sql, {}, Sent::Once); // one text as written, the simple protocol's way
    PQclear(PQexec(conn, sql.toUtf8().constData()));
}

bool tableExists(const QSqlDatabase& db, const QString& qualifiedTable)
{
    const auto [schema, table] = splitQualified(qualifiedTable);
    if (engineOf(db) == Engine::PostgreSQL) {
        // The catalogue is read directly, with the view's own test (a table, view, foreign or
        // partitioned table that this user owns or holds a right on): information_schema.tables is a
        // view over many catalogues whose first use in a session costs the server 5-14 ms to plan, on
        // the log-in path of every start-up; this costs about 3 ms.
        return scalar(db, QStringLiteral("SELECT 1 ") + postgresTableTest(QStringLiteral("n.nspname = ? AND c.relname = ?")),
                      {schema.toLower(), table.toLower()})
            .isValid();
    }
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM ") + schema +
                      QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                  {table})
        .isValid();
}

bool columnExists(const QSqlDatabase& db, const QString& qualifiedTable, const QString& column)
{
    const auto [schema, table] = splitQualified(qualifiedTable);
    if (engineOf(db) == Engine::PostgreSQL) {
        return scalar(db,
                      QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = ? "
                                     "AND table_name = ? AND column_name = ?"),
                      {schema.toLower(), table.toLower(), column.toLower()})
            .isValid();
    }
    QSqlQuery q =
        exec(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") + table + QStringLiteral(")"));
    while (q.next())
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList tableColumns(const QSqlDatabase& db, const QString& qualifiedTable)
{
    const auto [schema, table] = splitQualified(qualifiedTable);
    QStringList out;
    if (engineOf(db) == Engine::PostgreSQL) {
        QSqlQuery q = exec(db,
                           QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? "
                                          "AND table_name = ? ORDER BY ordinal_position"),
                           {schema.toLower(), table.toLower()});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QSqlQuery q =
        exec(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") + table + QStringLiteral(")"));
    while (q.next())
        out << q.value(1).toString();
    return out;
}

} // namespace db
