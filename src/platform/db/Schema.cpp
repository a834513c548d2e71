#include "platform/db/Schema.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace db {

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
    return QString::fromLatin1(h.result().toHex().left(16));
}

void createSchema(const QSqlDatabase& db)
{
    const Dialect d(db);
    Transaction tx(db);
    if (d.isPostgres())
        for (const QString& name : hospitalDatabases())
            exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name);
    for (const QString& name : hospitalDatabases())
        execScript(db, d.translateSchema(schemaFile(name)));
    tx.commit();
}

void loadDemoData(const QSqlDatabase& db)
{
    Transaction tx(db);
    execScript(db, Dialect(db).translateSchema(schemaFile(QStringLiteral("demo"))));
    tx.commit();
}

ConnectionSettings prepareSqliteFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.folder = QDir(folder).absolutePath();
    return s;
}

void dropPostgresSchemas(const QSqlDatabase& db)
{
    for (const QString& name : hospitalDatabases())
        exec(db, QStringLiteral("DROP SCHEMA IF EXISTS ") + name + QStringLiteral(" CASCADE"));
}

} // namespace db
