// Quorvande: the admitting section's desk program.
//
//   quorvande                  start on the workstation's database (QSettings group "Database")
//   quorvande --demo           start on the demo database in the user's data folder (made when missing)
//   quorvande --init-db FOLDER create the hospital databases as SQLite files in FOLDER
//   quorvande --init-db        create them as schemas on the workstation's PostgreSQL database

#include "mainwindow/frmMainNew.h"
#include "platform/db/Schema.h"
#include "platform/ui/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "startup/DemoDatabase.h"
#include "startup/modAdmitPatient.h"

#include <QApplication>
#include <QTextStream>

namespace {

int initDatabase(const QStringList& args)
{
    QTextStream err(stderr);
    const int at = args.indexOf(QStringLiteral("--init-db"));
    const QString folder = at + 1 < args.size() ? args.at(at + 1) : QString();
    try {
        db::ConnectionSettings s = folder.isEmpty() ? db::ConnectionSettings::fromWorkstation()
                                                    : db::prepareSqliteFolder(folder);
        if (folder.isEmpty() && s.engine != db::Engine::PostgreSQL) {
            err << "Give a folder for SQLite, or set the workstation's PostgreSQL settings.\n";
            return 2;
        }
        auto conn = db::Connection::open(s);
        if (args.contains(QStringLiteral("--with-demo")))
            demo::fill(conn->database());
        else
            db::createSchema(conn->database());
    } catch (const std::exception& e) {
        err << "Cannot create the databases: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

void registerWindows()
{
    ui::registerOpener(QStringLiteral("frmMainNew"), [] {
        auto* w = new frmMainNew();
        w->showMaximized();
        return static_cast<QWidget*>(w);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvande"));
    QApplication::setOrganizationName(QStringLiteral("Quorvande"));
    QApplication::setApplicationVersion(modAdmitPatient::ProgramVersion());
    const QStringList args = QApplication::arguments();

    if (args.contains(QStringLiteral("--init-db")))
        return initDatabase(args);
    if (args.contains(QStringLiteral("--demo"))) {
        try {
            user::clsWenlocke::setConnectionSettings(demo::ensureSqliteDemo(demo::defaultDemoFolder()));
        } catch (const std::exception& e) {
            QTextStream(stderr) << "Cannot prepare the demo database: " << e.what() << '\n';
            return 1;
        }
    }

    registerWindows();
    QApplication::setQuitOnLastWindowClosed(true);
    if (!modAdmitPatient::Main())
        return 0;
    const int rc = QApplication::exec();
    modAdmitPatient::ReleaseInstanceLock();
    return rc;
}
