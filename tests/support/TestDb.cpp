#include "TestDb.h"

#include "platform/db/Schema.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QStandardPaths>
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
}

bool usingPostgres()
{
    return qEnvironmentVariable("QUORVANDE_DB_ENGINE").toLower().startsWith(QStringLiteral("postgres"));
}

static QString pgDatabaseName()
{
    // One database per test program, so test programs may run side by side.
    return QStringLiteral("qt_") + QCoreApplication::applicationName().toLower() + QLatin1Char('_') +
           QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
}

static db::ConnectionSettings pgSettings(const QString& dbName)
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment({});
    s.engine = db::Engine::PostgreSQL;
    s.name = dbName;
    return s;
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
    static bool created = false;
    if (created)
        return true;
    try {
        auto admin = db::Connection::open(pgSettings(QStringLiteral("postgres")));
        const QString name = pgDatabaseName();
        if (!db::scalar(admin->database(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})
                 .isValid())
            db::exec(admin->database(), QStringLiteral("CREATE DATABASE ") + name);
        created = true;
        return true;
    } catch (const std::exception& e) {
        if (why)
            *why = QStringLiteral("PostgreSQL test server: ") + QString::fromUtf8(e.what());
        return false;
    }
}

// SQLite demo databases are made once per test program and copied for each test.
static QString sqliteTemplate(TestDb::Contents contents)
{
    static QTemporaryDir templates;
    const QString folder =
        templates.filePath(contents == TestDb::Demo ? QStringLiteral("demo") : QStringLiteral("schema"));
    if (!QDir(folder).exists()) {
        const db::ConnectionSettings s = db::prepareSqliteFolder(folder);
        auto conn = db::Connection::open(s);
        if (contents == TestDb::Demo)
            demo::fill(conn->database());
        else
            db::createSchema(conn->database());
    }
    return folder;
}

TestDb::TestDb(Contents contents)
{
    if (usingPostgres()) {
        settings = pgSettings(pgDatabaseName());
        connection = db::Connection::open(settings);
        db::dropPostgresSchemas(connection->database());
        if (contents == Demo)
            demo::fill(connection->database());
        else
            db::createSchema(connection->database());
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

QStringList onTwoWorkstations(const TestDb& t, const std::function<void(const QSqlDatabase&, int worker)>& work)
{
    QStringList errors[2];
    auto run = [&](int w) {
        try {
            auto conn = t.openAnother();
            work(conn->database(), w);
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
