#pragma once
// The connection to the hospital databases.
//
// SQLite: each hospital database is one file in a folder, attached under its own name to a
// small main file in the same folder (so that a commit over several of them is atomic).
// PostgreSQL: one database in which each hospital database is a schema.
// Either way "Patient_Data.tbMaster" names a table. Values always go in as bound parameters.

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// The eight hospital databases, in the order their schema files are created.
const QStringList& hospitalDatabases();

// A workstation's connection settings (QSettings group "Database").
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString folder;            // SQLite: the folder holding the hospital database files
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString name;              // PostgreSQL database name
    QString user;              // PostgreSQL account of the workstation
    QString password;          // may stay empty when the server trusts the workstation or ~/.pgpass has it

    static ConnectionSettings fromWorkstation();
    void saveToWorkstation() const;
    // Settings for a test or tool, from the environment (QUORVANDE_DB_ENGINE, QUORVANDE_PG_*).
    static ConnectionSettings fromEnvironment(const QString& sqliteFolder);
};

// A failed statement. message() is the engine's text; statement() is the SQL text alone,
// which holds only our own words (values are bound), so it is safe to log.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

// One open connection. Shared by whoever holds it; closed when the last holder lets go.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static std::shared_ptr<Connection> open(const ConnectionSettings& settings);

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    const QString& name() const { return m_name; }
    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }
    int commandTimeout = 30;   // seconds; kept for the callers that set it

private:
    explicit Connection(QString name, ConnectionSettings s)
        : m_name(std::move(name)), m_settings(std::move(s)) {}
    QString m_name;
    ConnectionSettings m_settings;
};

Engine engineOf(const QSqlDatabase& db);

// Runs a statement with bound values; throws DbError on failure.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
// Runs a script of statements separated by semicolons at line ends; "--" lines are comments.
void execScript(const QSqlDatabase& db, const QString& script);
QStringList splitScript(const QString& script);

// The server clock (GetDate() of the hospital's programs). Tests may set a clock of their own.
QDateTime serverNow(const QSqlDatabase& db);
void setClockOverride(std::function<QDateTime()> clock);

// The one conversion between dates and their stored form: "yyyy-MM-dd HH:mm:ss" text on both engines.
QVariant toDb(const QDateTime& dt);
QVariant toDb(const QDate& d);
QDateTime fromDb(const QVariant& v);

// Does a table exist ("Patient_Data.tbAdmLabelEntrySettings")? Does it have the column?
bool tableExists(const QSqlDatabase& db, const QString& qualifiedTable);
bool columnExists(const QSqlDatabase& db, const QString& qualifiedTable, const QString& column);

} // namespace db
