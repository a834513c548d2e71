// Quorvande: the admitting section's desk program.
//
//   quorvande                  start on the workstation's database (QSettings group "Database")
//   quorvande --demo           start on the demo database in the user's data folder (made when missing)
//   quorvande --init-db FOLDER create the hospital databases as SQLite files in FOLDER
//   quorvande --init-db        create them as schemas on the workstation's PostgreSQL database
//   quorvande --init-db [FOLDER] --with-demo
//                              either of these, with the demo hospital and its clerks in them
//   quorvande --upgrade-db [FOLDER]  run the schema migrations an existing database has not had yet
//   quorvande --help           print these lines

#include "admission/frmAdmitPatient.h"
#include "admission/frmDefaults.h"
#include "admission/frmSeafarerInfo.h"
#include "discharge/frmDischarge.h"
// ---- discharge orders ----
#include "discharge/frmDischargeInfo.h"
#include "discharge/frmViewHBPS.h"
#include "handover/frmER_Communication.h"
// ---- end of discharge orders ----
// ---- rooms ----
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmRoomTransferRequest.h"
// ---- end of rooms ----
#include "handover/frmMotherList.h"
#include "handover/frmNicuAdmittingCommunication.h"
#include "mainwindow/frmMainNew.h"
#include "platform/classlib/qt/frmBrowse.h"
#include "platform/classlib/qt/frmCF4Entries.h"
#include "platform/classlib/qt/frmInsuranceDays.h"
#include "platform/classlib/qt/frmPatientProblems.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/db/LocalZone.h"
#include "platform/db/Schema.h"
#include "platform/report/qt/frmReportViewer.h"
#include "platform/ui/qt/QtBoxes.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reports/ReportSources.h"
#include "reports/windows/frmReportDate.h"
#include "reports/windows/frmReportMonth.h"
#include "reports/windows/frmReportPeriod.h"
#include "reports/windows/frmReportRange.h"
#include "reports/windows/frmReportYear.h"
#include "reports/windows/frmSelectReligion.h"
#include "admin/frmUserLog.h"
#include "admin/frmUserRights.h"
#include "reports/windows/frmMonthlyReport.h"
#include "reservations/ReservationWindows.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
// ---- entry settings ----
#include "settings/frmLabelEntrySettings.h"
#include "settings/frmReqEntrySettings2.h"
// ---- end of entry settings ----
#include "services/windows/ReportWindows.h"
#include "services/windows/frmSearcher.h"
#include "startup/modAdmitPatient_Startup.h"
#include "watchers/frmRoomClean.h"
#include "watchers/frmRoomsAvailable.h"
#include "watchers/frmWatcher.h"

#include <QApplication>
#include <QTextStream>

namespace {

int initDatabase(const QStringList& args, const QString& option)
{
    QTextStream err(stderr);
    const int at = args.indexOf(option);
    QString folder = at + 1 < args.size() ? args.at(at + 1) : QString();
    if (folder.startsWith(QStringLiteral("--")))
        folder.clear();
    try {
        db::ConnectionSettings s =
            folder.isEmpty() ? db::ConnectionSettings::fromWorkstation() : db::prepareSqliteFolder(folder);
        if (folder.isEmpty() && s.engine != db::Engine::PostgreSQL) {
            err << "Give a folder for SQLite, or set the workstation's PostgreSQL settings.\n";
            return 2;
        }
        const QString where = s.engine == db::Engine::PostgreSQL
                                  ? QStringLiteral("the database \"%1\" on %2:%3").arg(s.name, s.host).arg(s.port)
                                  : QStringLiteral("the folder %1").arg(s.folder);
        QTextStream out(stdout);
        if (option != u"--upgrade-db" && db::ensurePostgresDatabase(s))
            out << "Created " << where << ".\n";
        auto conn = db::Connection::open(s);
        if (option == u"--upgrade-db") {
            err << db::upgradeSchema(conn->database()) << " migration(s) run.\n";
        } else if (args.contains(QStringLiteral("--with-demo"))) {
            demo::make(conn->database(), QDate::currentDate());
            out << "Made the eight hospital databases with the demo hospital in " << where << " (clerks "
                << demo::ClerkCode << ", " << demo::SecondClerkCode << " and " << demo::RestrictedClerkCode
                << "; the demo's day is today).\n";
        } else {
            db::createSchema(conn->database());
            out << "Made the eight hospital databases, empty, in " << where << ".\n";
        }
    } catch (const std::exception& e) {
        err << "Cannot create the databases: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

void registerWindows()
{
    // The class library's own windows.
    frmPatientSearch::registerAsSearchWindow();
    frmPatientProblems::registerAsProblemsWindow();
    frmBrowse::registerAsBrowseWindow();
    frmCF4Entries::registerAsEntryWindow();
    frmInsuranceDays::registerAsInsuranceWindow();
    // The registration object's seafarer window ("Member Info" of the admission form and the inquiry).
    frmSeafarerInfo::registerAsSeafarerWindow();
    ui::registerPiecewisePreparer(QStringLiteral("frmMainNew"), &frmMainNew::preparePiece, &frmMainNew::discardPrepared);
    ui::registerOpener(QStringLiteral("frmMainNew"), [] {
        auto* w = frmMainNew::create();
        w->showMaximized();
        // The admission form is built ahead, hidden, while the clerk looks at the list.
        frmAdmitPatient::keepOneAhead(true);
        // So is the pick window of the "..." look-ups, and what the first report of the session would
        // wait for, a little later, each in a turn of its own.
        frmSearcher::prepareAhead(1000);
        frmReportViewer::prepareAhead(1500);
        return static_cast<QWidget*>(w);
    });
    // Without an opening of its own the admission form comes to the front when it is open, else
    // opens for a new patient; the admission commands open it through frmAdmitPatient::open.
    frmAdmitPatient::registerAsAdmissionFormOpener();
    // Maintenance, "Default Admission Values": the clerk's fast defaults.
    frmDefaults::registerAsOpener();
    ui::registerOpener(QStringLiteral("frmAdmitPatient"), [] {
        if (frmAdmitPatient* open = frmAdmitPatient::current()) {
            open->raise();
            open->activateWindow();
            return static_cast<QWidget*>(open);
        }
        return static_cast<QWidget*>(frmAdmitPatient::open(AdmissionOpening::newPatient()));
    });
    // The discharge window, modal on the admission the main window opened in CurrentAdmission.
    frmDischarge::registerAsOpener();
    // ---- Watchers and bed boards: the watcher window (not for a patient who is not confined), the
    // cleaning board and the available beds, each without waiting.
    frmWatcher::registerAsOpener();
    frmRoomClean::registerAsOpener();
    frmRoomsAvailable::registerAsOpener();
    // ---- rooms: the transfer window and the request list without blocking, room status and
    // information modally on the room the main window loaded ----
    frmRoomTransfer::registerAsOpener();
    frmRoomTransferRequest::registerAsOpener();
    frmRoomStatus::registerAsOpener();
    frmRoomInfo::registerAsOpener();
    // ---- end of rooms ----
    // ---- discharge orders: the list of discharge orders modally, the status board without waiting ----
    frmViewHBPS::registerAsOpener();
    frmDischargeInfo::registerAsOpener();
    // ---- end of discharge orders ----
    // Room reservations: the list, the reservation window and the recommended rooms, without waiting.
    reservations::registerWindows();
    // The report viewer, the progress dialog of a preparation, the report caller and grid printing.
    modAdmitPatient::RegisterReportWindows();
    // The Report menu's date and period dialogs, modal, each given its report code before it loads.
    frmReportDate::registerAsOpener();
    frmReportPeriod::registerAsOpener();
    // ---- month report dialog: one window, modal, or without blocking for the two items that ask
    // for it; opened again while it is up, it takes the new report name ----
    frmReportMonth::registerAsOpener();
    // ---- end of month report dialog ----
    // ---- year, user statistics and religion report dialogs: the year dialog and the statistics by
    // user modal, each given its ReportType before it loads; the religion dialog without waiting ----
    frmReportYear::registerAsOpener();
    frmReportRange::registerAsOpener();
    frmSelectReligion::registerAsOpener();
    // ---- end of year, user statistics and religion report dialogs ----
    // ---- statistics window: "Monthly Report", one window, without blocking ----
    frmMonthlyReport::registerAsOpener();
    // ---- end of statistics window ----
    // Hand-over inboxes, opened without waiting: the ER/OPD requests (tool-bar button 9) and the
    // nursery's newborn registrations (tool-bar button 10); the mother pick list, modal, from the
    // admission form's newborn service.
    frmER_Communication::registerAsOpener();
    frmNicuAdmittingCommunication::registerAsOpener();
    frmMotherList::registerAsOpener();
    // ---- user rights and user log: both modal, from the Maintenance menu ----
    frmUserRights::registerAsOpener();
    frmUserLog::registerAsOpener();
    // ---- end of user rights and user log ----
    // ---- entry settings: the required entries and the field labels, modal, from the Maintenance menu ----
    frmReqEntrySettings2::registerAsOpener();
    frmLabelEntrySettings::registerAsOpener();
    // ---- end of entry settings ----
}

} // namespace

const char* const kUsage =
    "Usage:\n"
    "  quorvande                        start on the workstation's database (settings group \"Database\")\n"
    "  quorvande --demo                 start on the demo database in the user's data folder (made when missing)\n"
    "  quorvande --init-db FOLDER       create the hospital databases as SQLite files in FOLDER\n"
    "  quorvande --init-db              create them as schemas on the workstation's PostgreSQL database\n"
    "  quorvande --init-db [FOLDER] --with-demo\n"
    "                                   either of these, with the demo hospital and its clerks in them\n"
    "  quorvande --upgrade-db [FOLDER]  run the schema migrations an existing database has not had yet\n"
    "  quorvande --help                 print these lines\n";

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvande"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvande"));
    QCoreApplication::setApplicationVersion(modAdmitPatient::ProgramVersion());
}

int main(int argc, char* argv[])
{
    db::readLocalZoneOnce();
    // The database commands and the usage need no display.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--help" || a == u"-h") {
            QTextStream(stdout) << kUsage;
            return 0;
        }
        if (a == u"--init-db" || a == u"--upgrade-db") {
            QCoreApplication app(argc, argv);
            nameTheApplication();
            return initDatabase(QCoreApplication::arguments(), a);
        }
    }

    QApplication app(argc, argv);
    nameTheApplication();
    ui::installQtBoxes();
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--demo"))) {
        try {
            user::clsWenlocke::setConnectionSettings(demo::ensureSqliteDemo(demo::defaultDemoFolder()));
        } catch (const std::exception& e) {
            QTextStream(stderr) << "Cannot prepare the demo database: " << e.what() << '\n';
            return 1;
        }
    }

    registerWindows();
    // The report sources the report definitions name.
    reports::registerSources();
    QApplication::setQuitOnLastWindowClosed(true);
    if (!modAdmitPatient::Main())
        return 0;
    const int rc = QApplication::exec();
    // The shared objects are released while the application still stands.
    modAdmitPatient::ResetSharedState();
    return rc;
}
