#include "platform/db/Database.h"

#include <QAtomicInt>
#include <cstdlib>
#include <QDir>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace db {

const QStringList& hospitalDatabases()
{
    static const QStringList names{QStringLiteral("Patient_Data"), QStringLiteral("Build_File"),
                                   QStringLiteral("Station"),      QStringLiteral("Billing"),
                                   QStringLiteral("MEDICARE"),     QStringLiteral("Password"),
                                   QStringLiteral("Patient_Files"), QStringLiteral("Inventory")};
    return names;
}

static Engine engineFromText(const QString& t)
{
    const QString e = t.trimmed().toLower();
    return (e == u"postgresql" || e == u"psql" || e == u"postgres") ? Engine::PostgreSQL
                                                                     : Engine::SQLite;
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

DbError::DbError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

namespace {
// Set when the process is ending through exit(): Qt's table of connections may already be gone,
// so a connection released after that leaves it alone (the process closes the files itself).
bool processEnding = false;
void markProcessEnding()
{
    processEnding = true;
}
} // namespace

Connection::~Connection()
{
    if (processEnding)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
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
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The main file only carries the attachments; it must be a real file in the same folder
        // so that a transaction over several attached files commits atomically.
        db.setDatabaseName(dir.filePath(QStringLiteral("Quorvande.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw DbError(db.lastError().text());
        exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        for (const QString& hdb : hospitalDatabases()) {
            exec(db, QStringLiteral("ATTACH DATABASE ? AS ") + hdb,
                 {dir.filePath(hdb + QStringLiteral(".db"))});
            exec(db, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".journal_mode = DELETE"));
        }
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.name);
        db.setUserName(settings.user);
        if (!settings.password.isEmpty())
            db.setPassword(settings.password);
        if (!db.open())
            throw DbError(db.lastError().text());
        exec(db, QStringLiteral("SET client_min_messages = WARNING"));
    }
    return conn;
}

Engine engineOf(const QSqlDatabase& db)
{
    return db.driverName() == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite;
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        // Statements without values run directly (PostgreSQL cannot prepare SET, CREATE or ALTER).
        if (!q.exec(sql))
            throw DbError(q.lastError().text(), sql);
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(q.lastError().text(), sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text(), sql);
    return q;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(db, sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!inQuote && (line.isEmpty() || line.startsWith(QStringLiteral("--"))))
            continue;
        for (QChar ch : raw)
            if (ch == QLatin1Char('\''))
                inQuote = !inQuote;
        current += raw + QLatin1Char('\n');
        if (!inQuote && line.endsWith(QLatin1Char(';'))) {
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
    for (const QString& stmt : splitScript(script)) {
        QSqlQuery q(db);
        if (!q.exec(stmt))
            throw DbError(q.lastError().text(), stmt.left(200));
    }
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

QDateTime serverNow(const QSqlDatabase& db)
{
    if (clockOverride())
        return clockOverride()();
    const QString sql = engineOf(db) == Engine::PostgreSQL
                            ? QStringLiteral("SELECT CAST(LOCALTIMESTAMP(0) AS TEXT)")
                            : QStringLiteral("SELECT datetime('now','localtime')");
    const QDateTime dt = fromDb(scalar(db, sql));
    if (!dt.isValid())
        throw DbError(QStringLiteral("The server did not give its clock."), sql);
    return dt;
}

static const QString kStoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariant toDb(const QDateTime& dt)
{
    if (!dt.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return dt.toString(kStoredFormat);
}

QVariant toDb(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return d.startOfDay().toString(kStoredFormat);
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
    QDateTime dt = QDateTime::fromString(t, kStoredFormat);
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

bool tableExists(const QSqlDatabase& db, const QString& qualifiedTable)
{
    const auto [schema, table] = splitQualified(qualifiedTable);
    if (engineOf(db) == Engine::PostgreSQL) {
        return scalar(db,
                      QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ? "
                                     "AND table_name = ?"),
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
    QSqlQuery q = exec(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") + table +
                               QStringLiteral(")"));
    while (q.next())
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace db
