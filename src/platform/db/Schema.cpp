#include "platform/db/Schema.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace db {

namespace {
QMap<int, QString> migrations();
}

QString schemaFile(const QString& name)
{
    initSchemaResources();
    QFile f(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The schema file %1 is missing from the program.").arg(name));
    return QString::fromUtf8(f.readAll());
}

QString schemaFingerprint()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& name : hospitalDatabases())
        h.addData(schemaFile(name).toUtf8());
    h.addData(schemaFile(QStringLiteral("demo")).toUtf8());
    // The migrations by name and text: a demo or test database made from an earlier text is stale.
    for (const QString& m : migrations()) {
        h.addData(m.toUtf8());
        QFile f(QStringLiteral(":/schema/migrations/") + m);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

namespace {
const QString kVersionTable = QStringLiteral("Patient_Data.tbQuorvandeSchema");

void ensureVersionTable(const QSqlDatabase& db)
{
    if (!tableExists(db, kVersionTable))
        exec(db, QStringLiteral("CREATE TABLE Patient_Data.tbQuorvandeSchema (Version INTEGER NOT NULL PRIMARY KEY, "
                                "Name VARCHAR(100), AppliedOn TIMESTAMP)"));
}

// The built-in migrations, by number.
QMap<int, QString> migrations()
{
    initSchemaResources();
    QMap<int, QString> out;
    const QDir dir(QStringLiteral(":/schema/migrations"));
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        bool ok = false;
        const int n = f.left(4).toInt(&ok);
        if (ok && n > 0)
            out.insert(n, f);
    }
    return out;
}

// An index the migration builds CONCURRENTLY: its schema and name.
const QRegularExpression& concurrentIndex()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+CONCURRENTLY\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)\\s+ON\\s+(\\w+)\\."),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A migration that only builds indexes CONCURRENTLY. On PostgreSQL it runs outside a transaction (the
// only way such a build runs), so the workstations go on saving into the tables while it runs; each
// statement says IF NOT EXISTS, so a run cut short is simply run again.
bool buildsIndexesOnly(const QStringList& statements)
{
    return !statements.isEmpty() && std::all_of(statements.cbegin(), statements.cend(), [](const QString& s) {
        return concurrentIndex().match(s).hasMatch();
    });
}

// Builds the indexes one statement at a time, outside a transaction (PostgreSQL). A build that was cut
// short leaves its index behind marked invalid, which IF NOT EXISTS would take for done: such an index
// is dropped first and built again.
void buildIndexesConcurrently(const QSqlDatabase& db, const QStringList& statements)
{
    for (const QString& stmt : statements) {
        const QRegularExpressionMatch m = concurrentIndex().match(stmt);
        const QString name = m.captured(1).toLower();
        const QString schema = m.captured(2).toLower();
        if (scalar(db,
                   QStringLiteral("SELECT 1 FROM pg_index I JOIN pg_class C ON C.oid = I.indexrelid "
                                  "JOIN pg_namespace N ON N.oid = C.relnamespace "
                                  "WHERE N.nspname = ? AND C.relname = ? AND NOT I.indisvalid"),
                   {schema, name})
                .isValid())
            exec(db, QStringLiteral("DROP INDEX CONCURRENTLY IF EXISTS ") + schema + u'.' + name);
        exec(db, stmt);
    }
}
} // namespace

void createSchema(const QSqlDatabase& db)
{
    const Dialect d(db);
    {
        Transaction tx(db);
        if (d.isPostgres())
            for (const QString& name : hospitalDatabases())
                exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name);
        for (const QString& name : hospitalDatabases())
            execScript(db, d.translateSchema(schemaFile(name)));
        ensureVersionTable(db);
        tx.commit();
    }
    upgradeSchema(db);
}

int schemaVersion(const QSqlDatabase& db)
{
    if (!tableExists(db, kVersionTable))
        return 0;
    return scalar(db, QStringLiteral("SELECT COALESCE(MAX(Version), 0) FROM Patient_Data.tbQuorvandeSchema")).toInt();
}

int upgradeSchema(const QSqlDatabase& db)
{
    const Dialect d(db);
    {
        Transaction tx(db);
        ensureVersionTable(db);
        tx.commit();
    }
    const int current = schemaVersion(db);
    int ran = 0;
    const auto all = migrations();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.key() <= current)
            continue;
        QFile f(QStringLiteral(":/schema/migrations/") + it.value());
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The migration %1 cannot be read.").arg(it.value()));
        const QStringList statements = splitScript(d.translateSchema(QString::fromUtf8(f.readAll())));
        const bool concurrently = d.isPostgres() && buildsIndexesOnly(statements);
        if (concurrently)
            buildIndexesConcurrently(db, statements);
        Transaction tx(db);
        if (!concurrently)
            for (const QString& stmt : statements)
                exec(db, stmt);
        exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbQuorvandeSchema (Version, Name, AppliedOn) VALUES (?, ?, ?)"),
             {it.key(), it.value(), toDb(serverNow(db))});
        tx.commit();
        ++ran;
    }
    // Every counter row is there before the first number is drawn (older databases lacked it).
    exec(db, QStringLiteral("INSERT INTO Patient_Data.tbAdmLastNumber (ID) VALUES (1) ON CONFLICT (ID) DO NOTHING"));
    return ran;
}

void loadDemoData(const QSqlDatabase& db)
{
    Transaction tx(db);
    execScript(db, Dialect(db).translateSchema(schemaFile(QStringLiteral("demo"))));
    tx.commit();
}

ConnectionSettings prepareSqliteFolder(const QString& folder)
{
    // A folder made here is the owner's alone (the Password database holds the users' hashes).
    // To share it with a group of local users, an administrator makes it group-writable; files
    // made in it later then keep the group's access (see Connection::open).
    if (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(QDir::cleanPath(QDir(folder).absolutePath())).absolutePath();
        if (!QDir().mkpath(parent) ||
            !QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw DbError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    }
    if (!QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.folder = QDir(folder).absolutePath();
    return s;
}

bool ensurePostgresDatabase(const ConnectionSettings& settings)
{
    if (settings.engine != Engine::PostgreSQL || settings.name.isEmpty())
        return false;
    ConnectionSettings maintenance = settings;
    maintenance.name = QStringLiteral("postgres");
    std::shared_ptr<Connection> admin;
    try {
        admin = Connection::open(maintenance);
    } catch (const DbError&) {
        // An account that may not reach the maintenance database: the database's own connection says
        // whether it is there.
        return false;
    }
    if (scalar(admin->database(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {settings.name})
            .isValid())
        return false;
    // A name is an identifier, not a value: it is quoted, its quotes doubled.
    QString quoted = settings.name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    exec(admin->database(), QStringLiteral("CREATE DATABASE \"") + quoted + QStringLiteral("\""));
    return true;
}

void dropPostgresSchemas(const QSqlDatabase& db)
{
    for (const QString& name : hospitalDatabases())
        exec(db, QStringLiteral("DROP SCHEMA IF EXISTS ") + name + QStringLiteral(" CASCADE"));
}

} // namespace db
