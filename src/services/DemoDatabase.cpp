#include "services/DemoDatabase.h"

#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace demo {

void fill(const QSqlDatabase& db)
{
    db::createSchema(db);
    db::loadDemoData(db); // the demo clerks come with it, their password as its hash
}

QString defaultDemoFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("demo"));
}

db::ConnectionSettings ensureSqliteDemo(const QString& folder)
{
    QDir dir(folder);
    const QString stampPath = dir.filePath(QStringLiteral("schema.stamp"));
    const QString fingerprint = db::schemaFingerprint();
    QFile stamp(stampPath);
    if (stamp.open(QIODevice::ReadOnly) && QString::fromLatin1(stamp.readAll()).trimmed() == fingerprint)
        return db::prepareSqliteFolder(folder);
    stamp.close();
    // Missing or made by another version of the program: made anew.
    if (dir.exists())
        dir.removeRecursively();
    const db::ConnectionSettings s = db::prepareSqliteFolder(folder);
    {
        auto conn = db::Connection::open(s);
        fill(conn->database());
    }
    QFile out(stampPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(fingerprint.toLatin1());
    return s;
}

} // namespace demo
