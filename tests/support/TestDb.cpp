#include "TestDb.h"

#include "platform/db/ConnectionState.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <exception>
#include <thread>

namespace testsupport {

static QTemporaryDir& environmentDir()
{
    static QTemporaryDir d;
    return d;
}

void initTestEnvironment()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvandeTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvande"));
    const QString base = environmentDir().path();
    qputenv("XDG_CONFIG_HOME", QDir(base).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(base).filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(base).filePath(QStringLiteral("cache")).toUtf8());
    qputenv("QUORVANDE_LOCK_FILE", QDir(base).filePath(QStringLiteral("instance.lock")).toUtf8());
    // The fixtures' clerks are hashed at libsodium's least cost (the cost is kept in each hash, so
    // checking them is as cheap); the program's own cost is tested where log-ins renew a hash.
    user::setHashCost(user::minimumHashCost());
    // A clerk's session closed by one case serves the next case's log-in (emptied as a new one).
    if (usingPostgres())
        db::detail::keepClosedSessions(true);
}

bool usingPostgres()
{
    return qEnvironmentVariable("QUORVANDE_DB_ENGINE").toLower().startsWith(QStringLiteral("postgres"));
}

// The build tree the tests run from, as a short tag: several checkouts of the program may test on one
// server at once without meeting in each other's databases.
static QString buildTreeTag()
{
    const QString tree = qEnvironmentVariable("QUORVANDE_TEST_TEMPLATES", QCoreApplication::applicationDirPath());
    return QString::number(qChecksum(tree.toUtf8()), 16); // stable from one run to the next
}

static QString pgDatabaseName()
{
    // One database per test program, so test programs may run side by side; within the server's
    // limit of 63 characters for a name, with room for the numbers added to it.
    const QString program = QCoreApplication::applicationName().toLower() + QLatin1Char('_') +
                            QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    const QString name = QStringLiteral("qt_") + buildTreeTag() + QLatin1Char('_') + program;
    if (name.size() <= 52)
        return name;
    return QStringLiteral("qt_") + buildTreeTag() + QLatin1Char('_') + program.left(30) + QLatin1Char('_') +
           QString::number(qChecksum(program.toUtf8()), 16);
}

static db::ConnectionSettings pgSettings(const QString& dbName)
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment({});
    s.engine = db::Engine::PostgreSQL;
    s.name = dbName;
    return s;
}

// The server's own database, through which the test databases are made and dropped; opened once.
static std::shared_ptr<db::Connection>& pgAdmin()
{
    static std::shared_ptr<db::Connection> admin;
    if (!admin)
        admin = db::Connection::open(pgSettings(QStringLiteral("postgres")));
    return admin;
}

// Drops a test database. DROP DATABASE waits in steps of a tenth of a second for the sessions it
// ends (or that are still closing) to go, so they are ended first and their end awaited here.
static void dropPgDatabase(const QString& name)
{
    db::detail::closeParkedSessions(name);
    const QSqlDatabase admin = pgAdmin()->database();
    db::exec(admin,
             QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                            "WHERE datname = ? AND pid <> pg_backend_pid()"),
             {name});
    QElapsedTimer waited;
    waited.start();
    while (db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"), {name})
                   .toInt() > 0 &&
           waited.elapsed() < 5000)
        QThread::usleep(500);
    db::exec(admin, QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

bool engineAvailable(QString* why)
{
    if (!usingPostgres())
        return true;
    if (qEnvironmentVariable("QUORVANDE_PG_PORT").isEmpty()) {
        if (why)
            *why = QStringLiteral("No PostgreSQL test server (QUORVANDE_PG_PORT is not set).");
        return false;
    }
    try {
        pgAdmin();
        return true;
    } catch (const std::exception& e) {
        if (why)
            *why = QStringLiteral("PostgreSQL test server: ") + QString::fromUtf8(e.what());
        return false;
    }
}

// The demo clerks' hashes in schema/demo.sql are made at the program's cost; the copies the tests
// log in with get the same password at the fixtures' cost (see initTestEnvironment), so that a log-in
// neither pays for a full hash nor renews it.
static void cheapenDemoHashes(const QSqlDatabase& d)
{
    QStringList renew;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT DISTINCT PasswordHash FROM Password.tbPasswordMain "
                                             "WHERE PasswordHash IS NOT NULL"));
    while (q.next()) {
        const QString h = q.value(0).toString();
        if (user::needsRehash(h) && user::verifyPassword(h, demo::ClerkPassword))
            renew << h;
    }
    for (const QString& h : renew)
        db::exec(d, QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ? WHERE PasswordHash = ?"),
                 {user::hashPassword(demo::ClerkPassword), h});
}

static void fillTemplate(const QSqlDatabase& d, TestDb::Contents contents)
{
    if (contents == TestDb::Demo) {
        demo::fill(d);
        cheapenDemoHashes(d);
    } else {
        db::createSchema(d);
    }
}

// The fixture's databases are made once, as templates, and copied for each test: SQLite copies the
// files of a template folder, PostgreSQL makes a database from a template database. Under ctest the
// templates are made once for the whole run (makeSharedTemplates, named by QUORVANDE_TEST_TEMPLATES);
// a test program run alone makes its own.
static QString sharedTemplates()
{
    return qEnvironmentVariable("QUORVANDE_TEST_TEMPLATES");
}

static QString contentsName(TestDb::Contents contents)
{
    return contents == TestDb::Demo ? QStringLiteral("demo") : QStringLiteral("schema");
}

static void makeSqliteTemplate(const QString& folder, TestDb::Contents contents)
{
    const db::ConnectionSettings s = db::prepareSqliteFolder(folder);
    auto conn = db::Connection::open(s);
    fillTemplate(conn->database(), contents);
}

static QString sqliteTemplate(TestDb::Contents contents)
{
    const QString shared = sharedTemplates();
    if (!shared.isEmpty()) {
        const QString folder = QDir(shared).filePath(QStringLiteral("sqlite-") + contentsName(contents));
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Patient_Data.db"))))
            return folder;
    }
    static QTemporaryDir templates;
    const QString folder = templates.filePath(contentsName(contents));
    if (!QDir(folder).exists())
        makeSqliteTemplate(folder, contents);
    return folder;
}

static bool pgDatabaseExists(const QString& name)
{
    return db::scalar(pgAdmin()->database(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})
        .isValid();
}

static void makePgTemplate(const QString& name, TestDb::Contents contents)
{
    dropPgDatabase(name);
    db::exec(pgAdmin()->database(), QStringLiteral("CREATE DATABASE ") + name);
    {
        auto conn = db::Connection::open(pgSettings(name));
        fillTemplate(conn->database(), contents);
    } // a template takes no connections while it is copied
    db::detail::closeParkedSessions(name);
}

static QString sharedPgTemplateName(TestDb::Contents contents)
{
    return QStringLiteral("qt_template_") + buildTreeTag() + QLatin1Char('_') + contentsName(contents);
}

static QString pgTemplate(TestDb::Contents contents)
{
    static QString made[2];
    QString& name = made[contents == TestDb::Demo ? 1 : 0];
    if (!name.isEmpty())
        return name;
    if (!sharedTemplates().isEmpty() && pgDatabaseExists(sharedPgTemplateName(contents))) {
        name = sharedPgTemplateName(contents);
        return name;
    }
    const QString own = pgDatabaseName() + QStringLiteral("_t") + contentsName(contents);
    makePgTemplate(own, contents);
    name = own;
    return name;
}

void makeSharedTemplates(const QString& folder)
{
    for (const TestDb::Contents c : {TestDb::SchemaOnly, TestDb::Demo}) {
        if (usingPostgres()) {
            makePgTemplate(sharedPgTemplateName(c), c);
        } else {
            const QString to = QDir(folder).filePath(QStringLiteral("sqlite-") + contentsName(c));
            QDir(to).removeRecursively();
            makeSqliteTemplate(to, c);
        }
    }
}


// ---- The kept database (PostgreSQL) ----

namespace {

// What a kept database held when it was copied from its template, and the session that stays on it.
struct KeptDatabase {
    QString name;
    std::shared_ptr<db::Connection> connection;
    qint64 backend = 0; // the kept session's server process
    bool inUse = false;
    qint64 since = 0;   // a transaction after the copy was made or last put back
    QString catalog;    // catalogPrint as of `since`
    QString session;    // the kept session's settings and what else a session may hold
    QStringList filled; // the tables that held any page: their rows are checked one by one
    QMap<QString, QString> counts;           // their row counts
    QMap<QString, QStringList> rows;         // their rows as text, in stored order
    QMap<QString, QString> digests;          // and a digest of them
    QMap<QString, QStringList> referencedBy; // table -> the tables whose foreign keys point at it
    QMap<QString, QString> sequences;        // sequence -> its last value and whether it was called
    int commandTimeoutS = 0, lockTimeoutMs = 0, answerGraceMs = 0;
};

KeptDatabase& keptDatabase(TestDb::Contents contents)
{
    static KeptDatabase kept[2];
    return kept[contents == TestDb::Demo ? 1 : 0];
}

bool keepingDatabases()
{
    return qEnvironmentVariable("QUORVANDE_TEST_KEEP_DATABASE") != u"0";
}

// The statements below go straight through Qt, not the database layer: they leave its session state
// (its prepared statements, its counters) as the tests left it.
QSqlQuery plain(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q(d);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(("kept database: " + q.lastError().text() + " [" + sql + "]").toStdString());
    return q;
}

QString plainText(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q = plain(d, sql);
    return q.next() ? q.value(0).toString() : QString();
}

QMap<QString, QString> plainPairs(const QSqlDatabase& d, const QString& sql)
{
    QMap<QString, QString> out;
    if (sql.isEmpty())
        return out;
    QSqlQuery q = plain(d, sql);
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

QStringList names(const QSqlDatabase& d, const QString& sql)
{
    QStringList out;
    QSqlQuery q = plain(d, sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

const QString kOwnSchemas = QStringLiteral("NOT IN ('pg_catalog', 'information_schema', 'pg_toast')");

// Whether the schema changed since the transaction `since` (but for the transaction `own`, which put
// the rows back): every catalog row a change writes is newer than it, and a change that only removes
// rows leaves fewer. (Catalog rows are never updated
// in place but for the planner's figures and the freezing of old rows; the test cluster freezes
// nothing, and figures a test gathered show as rows of pg_statistic.) The database's own settings
// are compared as they are: pg_database is shared by every database of the server.
QString catalogPrint(const QSqlDatabase& d, qint64 since, qint64 own = 0)
{
    static const char* const catalogs[] = {"pg_class",     "pg_attribute", "pg_attrdef",       "pg_constraint",
                                           "pg_index",     "pg_proc",      "pg_trigger",       "pg_rewrite",
                                           "pg_type",      "pg_namespace", "pg_policy",        "pg_statistic",
                                           "pg_inherits",  "pg_sequence",  "pg_extension",     "pg_largeobject_metadata",
                                           "pg_event_trigger", "pg_statistic_ext", "pg_default_acl"};
    // age() counts back from the newest transaction: a row is newer than `since` when its age is less.
    QStringList parts;
    for (const char* c : catalogs)
        parts << QStringLiteral("(SELECT COUNT(*) || CASE WHEN bool_or(age(xmin) < (SELECT age('%1'::xid)) AND "
                                "xmin <> '%3'::xid) THEN '+' ELSE '' END FROM %2)")
                     .arg(since)
                     .arg(QLatin1String(c))
                     .arg(own);
    parts << QStringLiteral("(SELECT datallowconn || ' ' || datconnlimit || ' ' || datistemplate || ' ' || "
                            "COALESCE(datacl::text, '') FROM pg_database WHERE datname = current_database())");
    parts << QStringLiteral("COALESCE((SELECT setconfig::text FROM pg_db_role_setting WHERE setdatabase = "
                            "(SELECT oid FROM pg_database WHERE datname = current_database())), '')");
    return plainText(d, QStringLiteral("SELECT ") + parts.join(QStringLiteral(" || ' ' || ")));
}

// A transaction of its own, after which every row written is newer.
qint64 newestTransaction(const QSqlDatabase& d)
{
    return plainText(d, QStringLiteral("SELECT txid_current()")).toLongLong();
}

// The tables (of the template's) that hold any page now: a table of no pages holds no rows.
QStringList tablesWithPages(const QSqlDatabase& d)
{
    return names(d, QStringLiteral("SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'r' AND n.nspname ") +
                        kOwnSchemas + QStringLiteral(" AND pg_relation_size(c.oid) > 0"));
}

// For tables that hold rows: their count, and whether any row is newer than the transaction `since`
// (a row written or changed since; one removed shows in the count).
QString rowsPrintQuery(const QStringList& tables, qint64 since)
{
    QStringList parts;
    for (const QString& t : tables)
        parts << QStringLiteral("SELECT %1, COUNT(*) || CASE WHEN bool_or(age(xmin) < (SELECT age('%3'::xid))) "
                                "THEN '+' ELSE '' END FROM %2")
                     .arg(literal(t), t)
                     .arg(since);
    return parts.join(QStringLiteral(" UNION ALL "));
}

// What the kept session holds beside its settings: prepared statements, cursors, advisory locks,
// channels listened to, a transaction.
QString sessionPrint(const QSqlDatabase& d)
{
    return plainText(d, QStringLiteral(
        "SELECT COALESCE((SELECT string_agg(name || '=' || setting, ',' ORDER BY name) FROM pg_settings "
        "  WHERE source <> 'default' AND source <> 'override'), '') || ' ' || "
        "(SELECT COUNT(*) FROM pg_prepared_statements) || ' ' || (SELECT COUNT(*) FROM pg_cursors) || ' ' || "
        "(SELECT COUNT(*) FROM pg_locks WHERE pid = pg_backend_pid() AND locktype = 'advisory') || ' ' || "
        "(SELECT COUNT(*) FROM pg_listening_channels()) || ' ' || COALESCE(pg_current_xact_id_if_assigned()::text, '-')"));
}

QString contentsQuery(const QStringList& tables)
{
    QStringList parts;
    for (const QString& t : tables)
        parts << QStringLiteral("SELECT %1, (SELECT COALESCE(md5(string_agg(x::text, E'\\n' ORDER BY x::text)), '') "
                                "FROM %2 x)")
                     .arg(literal(t), t);
    return parts.join(QStringLiteral(" UNION ALL "));
}

QString sequencesQuery(const QStringList& sequences)
{
    QStringList parts;
    for (const QString& s : sequences)
        parts << QStringLiteral("SELECT %1, last_value || ' ' || is_called FROM %2").arg(literal(s), s);
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Records what a freshly copied database holds.
void recordKept(KeptDatabase& k)
{
    const QSqlDatabase d = k.connection->database();
    const auto* st = db::detail::state(d);
    k.commandTimeoutS = st->commandTimeoutS;
    k.lockTimeoutMs = st->lockTimeoutMs;
    k.answerGraceMs = st->answerGraceMs;
    k.backend = plainText(d, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    k.since = newestTransaction(d);
    k.catalog = catalogPrint(d, k.since);
    k.session = sessionPrint(d);
    k.filled = tablesWithPages(d);
    k.counts = plainPairs(d, rowsPrintQuery(k.filled, k.since));
    k.digests = plainPairs(d, contentsQuery(k.filled));
    for (const QString& t : std::as_const(k.filled))
        k.rows.insert(t, names(d, QStringLiteral("SELECT x::text FROM %1 x ORDER BY ctid").arg(t)));
    QSqlQuery fk = plain(d, QStringLiteral("SELECT format('%I.%I', n.nspname, c.relname), format('%I.%I', rn.nspname, rc.relname) "
                                           "FROM pg_constraint k JOIN pg_class c ON c.oid = k.confrelid "
                                           "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_class rc ON rc.oid = k.conrelid "
                                           "JOIN pg_namespace rn ON rn.oid = rc.relnamespace WHERE k.contype = 'f'"));
    while (fk.next())
        k.referencedBy[fk.value(0).toString()] << fk.value(1).toString();
    const QStringList seqs = names(d, QStringLiteral("SELECT format('%I.%I', schemaname, sequencename) FROM pg_sequences"));
    k.sequences = plainPairs(d, sequencesQuery(seqs));
}

// An array literal of the rows' texts, for one INSERT that puts them all back in their order.
QString arrayLiteral(const QStringList& rows)
{
    QString out = QStringLiteral("{");
    for (int i = 0; i < rows.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        QString r = rows.at(i);
        r.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        out += QLatin1Char('"') + r + QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

// Puts the kept database back as it was made; false when that cannot be done exactly.
bool putBack(KeptDatabase& k)
{
    if (k.connection.use_count() > 1) // still held beside the kept one
        return false;
    const QSqlDatabase d = k.connection->database();
    auto* st = db::detail::state(d);
    if (!d.isOpen() || st->lost || st->depth != 0 || st->saving != 0 || st->commandTimeoutS != k.commandTimeoutS ||
        st->lockTimeoutMs != k.lockTimeoutMs || st->answerGraceMs != k.answerGraceMs)
        return false;
    if (plainText(d, QStringLiteral("SELECT pg_backend_pid()")).toLongLong() != k.backend)
        return false;
    // The other sessions on it (a clerk's, another workstation's) end with the test, as a dropped
    // database would end them.
    // The sessions kept for the next case's log-in are no one's and stay.
    QStringList spared{QString::number(k.backend)};
    for (const qint64 pid : db::detail::parkedSessionPids())
        spared << QString::number(pid);
    const QString others = QStringLiteral(" AND pid NOT IN (") + spared.join(QLatin1Char(',')) + QLatin1Char(')');
    const QSqlDatabase admin = pgAdmin()->database();
    db::exec(admin, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?") + others,
             {k.name});
    QElapsedTimer waited;
    waited.start();
    while (db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?") + others, {k.name})
                   .toInt() > 0) {
        if (waited.elapsed() > 5000)
            return false;
        QThread::usleep(500);
    }
    // The layer's statements kept for the session go, as with a new session.
    st->prepared.clear();
    st->namedReads.clear();
    st->held.clear();
    st->transactionNow = {};
    // A table the template left empty has changed when it holds a page; one that held rows, when it
    // holds another count of rows or a row newer than the copy.
    QStringList changed;
    for (const QString& t : tablesWithPages(d))
        if (!k.filled.contains(t))
            changed << t;
    const QMap<QString, QString> counts = plainPairs(d, rowsPrintQuery(k.filled, k.since));
    for (const QString& t : std::as_const(k.filled))
        if (counts.value(t) != k.counts.value(t))
            changed << t;
    // A table emptied takes with it the tables whose foreign keys point at it.
    for (int i = 0; i < changed.size(); ++i)
        for (const QString& r : k.referencedBy.value(changed.at(i)))
            if (!changed.contains(r))
                changed << r;
    QStringList changedSequences;
    const QMap<QString, QString> seqNow = plainPairs(d, sequencesQuery(k.sequences.keys()));
    for (auto it = k.sequences.cbegin(); it != k.sequences.cend(); ++it)
        if (seqNow.value(it.key()) != it.value())
            changedSequences << it.key();
    if (changed.isEmpty() && changedSequences.isEmpty())
        return sessionPrint(d) == k.session && catalogPrint(d, k.since) == k.catalog;
    QStringList refilled;
    qint64 own = 0;
    if (!changed.isEmpty()) {
        plain(d, QStringLiteral("BEGIN"));
        try {
            own = newestTransaction(d);
            // The rows go back as they were stored, with no trigger or foreign key check on the way.
            plain(d, QStringLiteral("SET LOCAL session_replication_role = replica"));
            plain(d, QStringLiteral("TRUNCATE ") + changed.join(QStringLiteral(", ")));
            for (const QString& t : std::as_const(changed)) {
                if (k.rows.value(t).isEmpty())
                    continue;
                refilled << t;
                QSqlQuery q(d);
                q.prepare(QStringLiteral("INSERT INTO %1 SELECT (CAST(r AS %1)).* FROM unnest(CAST(? AS text[])) "
                                         "WITH ORDINALITY AS u(r, i) ORDER BY i").arg(t));
                q.addBindValue(arrayLiteral(k.rows.value(t)));
                if (!q.exec())
                    throw std::runtime_error(q.lastError().text().toStdString());
            }
            plain(d, QStringLiteral("COMMIT"));
        } catch (...) {
            QSqlQuery(d).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
    for (const QString& s : std::as_const(changedSequences)) {
        const QStringList v = k.sequences.value(s).split(QLatin1Char(' '));
        plain(d, QStringLiteral("SELECT setval(%1, %2, %3)").arg(literal(s), v.value(0), v.value(1)));
    }
    // Checked: the rows put back, the sequences, the schema (nothing newer than the copy but the rows
    // put back, which rewrote the emptied tables' catalog rows) and the session.
    for (const QString& t : std::as_const(refilled))
        if (plainPairs(d, contentsQuery({t})).value(t) != k.digests.value(t))
            return false;
    if (plainPairs(d, sequencesQuery(k.sequences.keys())) != k.sequences || catalogPrint(d, k.since, own) != k.catalog ||
        sessionPrint(d) != k.session)
        return false;
    const qint64 now = newestTransaction(d);
    k.since = now;
    return true;
}

// The kept databases go with the program, while Qt's connections still exist.
void dropKeptDatabases()
{
    for (const TestDb::Contents c : {TestDb::SchemaOnly, TestDb::Demo}) {
        KeptDatabase& k = keptDatabase(c);
        if (k.name.isEmpty())
            continue;
        const QString name = k.name;
        k = KeptDatabase{};
        try {
            dropPgDatabase(name);
        } catch (const std::exception& e) {
            qWarning("Test database %s was not dropped: %s", qPrintable(name), e.what());
        }
    }
}

} // namespace

TestDb::TestDb(Contents contents)
{
    if (usingPostgres()) {
        KeptDatabase& k = keptDatabase(contents);
        const bool keep = keepingDatabases() && !k.inUse;
        if (keep && k.connection) {
            settings = pgSettings(k.name);
            connection = k.connection;
            k.inUse = m_kept = true;
            return;
        }
        static int made = 0;
        const QString tpl = pgTemplate(contents);
        settings = pgSettings(pgDatabaseName() + QLatin1Char('_') + QString::number(++made));
        const QSqlDatabase admin = pgAdmin()->database();
        dropPgDatabase(settings.name);
        // A file copy: quicker than the default (which writes every page of the copy to the log).
        db::exec(admin, QStringLiteral("CREATE DATABASE ") + settings.name + QStringLiteral(" TEMPLATE ") + tpl +
                            QStringLiteral(" STRATEGY FILE_COPY"));
        connection = db::Connection::open(settings);
        if (keep) {
            static const bool dropAtExit = (qAddPostRoutine(dropKeptDatabases), true);
            Q_UNUSED(dropAtExit)
            k.name = settings.name;
            k.connection = connection;
            try {
                recordKept(k);
                k.inUse = m_kept = true;
            } catch (const std::exception& e) { // this test keeps the copy for itself, as without keeping
                qWarning("Test database %s is not kept: %s", qPrintable(k.name), e.what());
                k = KeptDatabase{};
            }
        }
        return;
    }
    const QString from = sqliteTemplate(contents);
    const QString to = m_dir.filePath(QStringLiteral("db"));
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f));
    settings = db::prepareSqliteFolder(to);
    connection = db::Connection::open(settings);
}

TestDb::~TestDb()
{
    user::clsWenlocke::setConnectionSettings(std::nullopt);
    if (m_kept) {
        KeptDatabase& k = keptDatabase(settings.name == keptDatabase(Demo).name ? Demo : SchemaOnly);
        connection.reset();
        bool back = false;
        try {
            back = putBack(k);
        } catch (const std::exception& e) {
            qWarning("Test database %s is made anew: %s", qPrintable(k.name), e.what());
        }
        k.inUse = false;
        if (back)
            return;
        k = KeptDatabase{};
    }
    if (usingPostgres() && !settings.name.isEmpty()) {
        connection.reset();
        try {
            // Whatever the test left open on it (another workstation's connection) is ended with it.
            dropPgDatabase(settings.name);
        } catch (const std::exception& e) {
            qWarning("Test database %s was not dropped: %s", qPrintable(settings.name), e.what());
        }
    }
}

// The rows a statement returns, in an order of their own: each value as text (bytes in hexadecimal,
// NULL marked apart from an empty text), the rows sorted, and the whole hashed.
static QByteArray rowsDigest(const QSqlDatabase& d, const QString& select)
{
    QList<QByteArray> rows;
    {
        QSqlQuery q = db::exec(d, select);
        while (q.next()) {
            const QSqlRecord r = q.record();
            QByteArray row;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                if (v.isNull())
                    row += QByteArrayLiteral("\\N");
                else if (v.typeId() == QMetaType::QByteArray)
                    row += v.toByteArray().toHex();
                else
                    row += v.toString().toUtf8();
                row += '\x1f';
            }
            rows << row;
        }
    }
    std::sort(rows.begin(), rows.end());
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QByteArray& row : rows) {
        h.addData(row);
        h.addData(QByteArrayView("\x1e"));
    }
    return h.result();
}

QMap<QString, QByteArray> databaseDigest(const QSqlDatabase& d)
{
    QMap<QString, QByteArray> digest;
    QStringList tables;
    if (db::engineOf(d) == db::Engine::SQLite) {
        // The main file and the session's temporary tables too: nothing a test makes escapes.
        for (const QString& schema : QStringList{QStringLiteral("main"), QStringLiteral("temp")} + db::hospitalDatabases()) {
            const QString master = schema + QStringLiteral(".sqlite_master");
            digest.insert(schema + QStringLiteral(" (schema)"),
                          rowsDigest(d, QStringLiteral("SELECT type, name, tbl_name, sql FROM ") + master));
            QSqlQuery q = db::exec(d, QStringLiteral("SELECT name FROM ") + master + QStringLiteral(" WHERE type = 'table'"));
            while (q.next())
                tables << schema + QLatin1Char('.') + q.value(0).toString();
        }
    } else {
        const QString own = QStringLiteral(" NOT IN ('pg_catalog', 'information_schema', 'pg_toast')");
        digest.insert(QStringLiteral("(columns)"),
                      rowsDigest(d, QStringLiteral("SELECT table_schema, table_name, column_name, data_type, "
                                                   "column_default, is_nullable FROM information_schema.columns "
                                                   "WHERE table_schema") + own));
        digest.insert(QStringLiteral("(indexes)"),
                      rowsDigest(d, QStringLiteral("SELECT schemaname, tablename, indexname, indexdef FROM pg_indexes "
                                                   "WHERE schemaname") + own));
        digest.insert(QStringLiteral("(sequences)"),
                      rowsDigest(d, QStringLiteral("SELECT schemaname, sequencename, last_value FROM pg_sequences")));
        // The shared session itself: a setting a test changed would reach the tests after it.
        digest.insert(QStringLiteral("(session)"),
                      rowsDigest(d, QStringLiteral("SELECT name, setting FROM pg_settings WHERE source = 'session'")));
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT table_schema, table_name FROM information_schema.tables "
                                                 "WHERE table_type <> 'VIEW' AND table_schema") + own);
        while (q.next())
            tables << QLatin1Char('"') + q.value(0).toString() + QStringLiteral("\".\"") + q.value(1).toString() +
                          QLatin1Char('"');
    }
    for (const QString& table : tables)
        digest.insert(table, rowsDigest(d, QStringLiteral("SELECT * FROM ") + table));
    return digest;
}

SharedTestDb::SharedTestDb(TestDb::Contents contents, Seed seed) : m_contents(contents), m_seed(std::move(seed)) { }

SharedTestDb::~SharedTestDb() = default;

TestDb& SharedTestDb::get()
{
    if (!m_db) {
        auto fresh = std::make_unique<TestDb>(m_contents);
        if (m_seed)
            m_seed(fresh->db());
        m_seeded = databaseDigest(fresh->db());
        m_db = std::move(fresh);
    }
    return *m_db;
}

QString SharedTestDb::changes()
{
    if (!m_db)
        return {};
    const QMap<QString, QByteArray> now = databaseDigest(m_db->db());
    QStringList changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_seeded.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = m_seeded.cbegin(); it != m_seeded.cend(); ++it)
        if (!now.contains(it.key()))
            changed << it.key();
    if (changed.isEmpty())
        return {};
    release();
    return QStringLiteral("The test changed the database that its program's tests share: ") +
           changed.join(QStringLiteral(", ")) + QLatin1Char('.');
}

void SharedTestDb::release()
{
    m_db.reset();
    m_seeded.clear();
}

std::shared_ptr<db::Connection> TestDb::openAnother() const
{
    return db::Connection::open(settings);
}

void TestDb::useForLogins() const
{
    user::clsWenlocke::setConnectionSettings(settings);
}

void queueLogin(ui::ScriptedBoxes& boxes, const QString& code, const QString& password)
{
    boxes.logins.push_back(ui::Credentials{code, password});
}

} // namespace testsupport

namespace testsupport {

std::shared_ptr<user::clsWenlocke> signIn(const TestDb& t, const QString& code, const QString& password)
{
    t.useForLogins();
    ui::ScriptedBoxes boxes;
    queueLogin(boxes, code, password);
    ui::Boxes* previous = &ui::boxes();
    ui::setBoxes(&boxes);
    auto u = std::make_shared<user::clsWenlocke>();
    u->PasswordDeptCode = QStringLiteral("1");
    u->ShowMain();
    ui::setBoxes(previous);
    if (!u->Connected())
        throw std::runtime_error("The test log-in was refused.");
    modAdmitPatient::ActiveUser = u;
    return u;
}

LockWaitWatch::LockWaitWatch() : m_before(db::sqliteLockWaits()) { }

bool LockWaitWatch::anotherWaits(const QSqlDatabase& holder, int waiting) const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (db::engineOf(holder) == db::Engine::SQLite) {
            if (db::sqliteLockWaits() >= m_before + quint64(waiting))
                return true;
        } else {
            // The server's view of its sessions is kept for the whole transaction unless dropped.
            db::exec(holder, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            if (db::scalar(holder, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                  "current_database() AND wait_event_type = 'Lock' AND "
                                                  "pid <> pg_backend_pid()"))
                    .toInt() >= waiting)
                return true;
        }
        QThread::usleep(200);
    }
    return false;
}

QString whileAnotherHolds(const TestDb& t, const std::function<void(const QSqlDatabase&)>& hold,
                          const std::function<void()>& here,
                          const std::function<void(const QSqlDatabase&)>& afterTheWait)
{
    QSemaphore holding;
    QString problem;
    std::thread other([&] {
        bool released = false;
        try {
            const auto conn = t.openAnother();
            const QSqlDatabase c = conn->database();
            db::Transaction tx(c);
            hold(c);
            const LockWaitWatch watch;
            holding.release();
            released = true;
            if (!watch.anotherWaits(c))
                problem = QStringLiteral("this workstation did not wait for the other's locks");
            if (afterTheWait)
                afterTheWait(c);
            tx.commit();
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
            if (!released)
                holding.release();
        }
    });
    holding.acquire();
    std::exception_ptr thrown;
    try {
        here();
    } catch (...) {
        thrown = std::current_exception();
    }
    other.join();
    if (thrown)
        std::rethrow_exception(thrown);
    return problem;
}

QStringList onTwoWorkstations(const TestDb& t, const std::function<void(const QSqlDatabase&, int worker)>& work)
{
    QStringList errors[2];
    auto run = [&](int w) {
        try {
            auto conn = t.openAnother();
            work(conn->database(), w);
        } catch (const db::DbError& e) {
            errors[w] << QStringLiteral("workstation %1: %2 [%3]").arg(w).arg(e.message(), e.statement());
        } catch (const std::exception& e) {
            errors[w] << QStringLiteral("workstation %1: %2").arg(w).arg(QString::fromUtf8(e.what()));
        }
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    return errors[0] + errors[1];
}

} // namespace testsupport
