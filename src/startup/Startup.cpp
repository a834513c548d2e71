// Program start-up: log-in, the welcome log, the settings loaders and the log-in row, in order. The
// steps that need no window are in services/modAdmitPatient_Startup.cpp.
#include "platform/db/Database.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/PasswordHash.h"
#include "services/AsideReads.h"
#include "services/LoginRow.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmSearcher.h"
#include "startup/frmWelcom.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextStream>
#include <exception>

namespace modAdmitPatient {

namespace {
QPointer<frmWelcom> welcome;

// One guarded statement of Main: a failure shows the error box and "Check <step>", then start-up
// goes on with the next statement.
template <typename F> bool guarded(int line, F&& work)
{
    if (ui::guarded(QStringLiteral("modAdmitPatient"), QStringLiteral("Main"), line, std::forward<F>(work), true))
        return true;
    ui::msgBox(QStringLiteral("Check ") + LastStartupStep);
    return false;
}

// Writes the log-in row aside, through the worker the clerk's windows share (a connection of its own),
// so that a slow commit never holds the window; the outcome comes back through the event queue to the
// window's thread, where a failure is shown as before: Retry and Cancel while another workstation
// holds the number, else the error. It starts on the turn after the window's first paint, and goes
// with the window.
class LoginRowWriter : public QObject {
public:
    explicit LoginRowWriter(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { start(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void start()
    {
        if (!LoginConnection) // logged out meanwhile
            return;
        // The shared worker is on the clerk's connection: the log-in row's when he is the one who
        // started the program.
        db::AsideWorker* worker = ActiveUser && ActiveUser->connectionHandle() == LoginConnection
                                      ? shareAsideWorker(parent())
                                      : nullptr;
        if (!worker) {
            guarded(27, [] { ui::retrying(WriteLoginRow); });
            return;
        }
        worker->run<qint64>(
            this, [values = CurrentLoginRowValues()](const QSqlDatabase& d) { return WriteLoginRowOn(d, values); },
            [this](qint64 sequence, std::exception_ptr failure) { finished(sequence, failure); });
    }

    void finished(qint64 sequence, const std::exception_ptr& failure)
    {
        bool again = false;
        guarded(27, [&] {
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const db::DbError& e) {
                    again = ui::showDatabaseError(e) == ui::Answer::Retry;
                    return;
                }
            }
            LoginSequence = sequence;
        });
        if (again)
            start();
    }
};

} // namespace

namespace {
const qint64 kStepPaintIntervalMs = 16; // one frame of a 60 Hz screen
qint64 stepFrameMs = kStepPaintIntervalMs;
QElapsedTimer sinceMessagesRan; // since the window messages last ran
} // namespace

void SetStartupStepFrameMs(qint64 ms)
{
    stepFrameMs = ms < 0 ? kStepPaintIntervalMs : ms;
}

void LogStartupStep(const QString& stepText)
{
    LastStartupStep = stepText;
    if (welcome) {
        QPlainTextEdit* log = welcome->txtLog();
        log->moveCursor(QTextCursor::End);
        log->insertPlainText(stepText + QLatin1Char('\n'));
        log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
    }
    // The window messages run at most once a screen frame, counted from the log-in's acceptance (the
    // welcome window made): the steps follow each other within milliseconds, and painting the welcome
    // window after each one cost the start-up a fifth of its time for pictures nobody could see. The
    // welcome window shows at the first frame that passes: a start-up that ends within a frame shows
    // the main window without having shown the welcome one at all (whose first paint came in the main
    // window's first turn, beside the main window's own).
    if (sinceMessagesRan.isValid() && sinceMessagesRan.elapsed() < stepFrameMs)
        return;
    if (welcome && welcome->isHidden())
        welcome->show();
    QCoreApplication::processEvents();
    sinceMessagesRan.start();
}

bool Main()
{
    ResetWindowsHook = [] { CloseWelcomeWindow(); };
    frmSearcher::registerAsPickWindow();
    frmSearcher::registerAsListingPickWindow();
    CursorLocation = 2;
    guarded(2, [] {
        ActiveUser = std::make_shared<user::clsWenlocke>();
        ActiveUser->SetExePath(QCoreApplication::applicationDirPath());
    });
    // What the database layer cannot hand to a caller goes to the technical log.
    db::setProblemLog([](const QString& text) {
        if (ActiveUser)
            ActiveUser->addlog(text);
        else
            QTextStream(stderr) << text << '\n';
    });
    // Every class-library object follows the user logged in now.
    classlib::setConnectionRedirect([] { return ActiveUser ? ActiveUser->sqlconnection() : QSqlDatabase(); });
    guarded(4, [] {
        ActiveUser->PasswordDeptCode = QStringLiteral("1");
        ActiveUser->TAVRENClasses().useclasses = true;
    });
    guarded(5, [] {
        StationName = QStringLiteral("Quorvande");
        ActiveUser->TAVRENClasses().Sstationname = QStringLiteral("Quorvande");
        ActiveUser->TAVRENClasses().SstationID = QStringLiteral("Quorvande");
    });

    if (!TakeInstanceLock()) {
        ui::msgBox(QStringLiteral("Program is already Loaded!"));
        return false;
    }

    // The main window's widgets are built while the log-in box waits for the clerk: they need no clerk
    // and read nothing from the database. Then the server opens the tables read after the check, on the
    // connection the check holds (a fresh session pays for the first touch of each table). Each piece
    // takes a turn of its own, the log-in box painted and the clerk's keys taken between them; what is
    // left at OK is done before the password's hash starts, so that the hash runs alone.
    user::runBeforePasswordCheck([windowBuilt = false]() mutable {
        if (!windowBuilt) {
            windowBuilt = !ui::prepareWindowPiece(QStringLiteral("frmMainNew"));
            return true;
        }
        if (ActiveUser)
            WarmStartupTables(ActiveUser->sqlconnection());
        return false;
    });
    ActiveUser->ShowMain();
    user::runBeforePasswordCheck({});
    LoginRemark = QStringLiteral("LogIn:");
    if (!ActiveUser->Connected()) {
        ui::discardPreparedWindow(QStringLiteral("frmMainNew"));
        ReleaseInstanceLock();
        return false;
    }

    guarded(8, [] {
        auto& lib = ActiveUser->TAVRENClasses();
        lib.initwithdb();
        lib.clsbilling.RevenueID = QStringLiteral("AD");
        lib.EXEPath = QCoreApplication::applicationDirPath();
        QCoreApplication::processEvents();
    });
    guarded(9, [] {
        UserEmployeeCode = ActiveUser->employeecode();
        LoginConnection = ActiveUser->connectionHandle();
    });
    guarded(10, [] {
        welcome = new frmWelcom(); // shown by the first step a frame after this (LogStartupStep)
        sinceMessagesRan.start();
    });

    LogStartupStep(QStringLiteral("Hospital Info"));
    guarded(11, ReadHospitalInfo);
    if (AdditionalRate == 0)
        AdditionalRate = 1;
    LoginDateText = ServerCurDate.isValid() ? ServerCurDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();

    LogStartupStep(QStringLiteral("Code Search"));
    guarded(12, [] { ActiveUser->TAVRENClasses().clsSearcher.SearchMode = true; });
    LogStartupStep(QStringLiteral("Get_ClientName"));
    guarded(13, [] { Get_ClientName(); });
    LogStartupStep(QStringLiteral("AdmittingSetup"));
    AdmittingSetup();
    LogStartupStep(QStringLiteral("CF4"));
    LogStartupStep(QStringLiteral("AdmittingReportSetup"));
    AdmittingReportSetup();
    LogStartupStep(QStringLiteral("Load_SeaFarerSetup"));
    guarded(17, Load_SeaFarerSetup);
    LogStartupStep(QStringLiteral("Load_RegistrationReqEntries"));
    guarded(18, Load_RegistrationReqEntries);
    LogStartupStep(QStringLiteral("Load_RegistrationLabelEntries"));
    guarded(19, Load_RegistrationLabelEntries);
    LogStartupStep(QStringLiteral("Kelvarsh.InitConnection"));

    LogStartupStep(QStringLiteral("EclaimsChecking"));
    guarded(21, [] {
        if (!IsAllowEclaimsChecking)
            return;
        // The component reads the membership tables on the connection of whoever is logged in.
        EClaims = std::make_shared<classlib::EClaims>(
            [] { return ActiveUser ? ActiveUser->sqlconnection() : QSqlDatabase(); });
        for (const char* name : {"EmployerList", "MedicareLookup", "PostalCodeLookup", "PostalCodeListLookup",
                                 "MemberTypeLookup", "MemberListLookup"})
            EClaims->Lookups.push_back(classlib::makeEClaimsLookup(QString::fromLatin1(name)));
    });
    LogStartupStep(QStringLiteral("EclaimsChecking"));
    guarded(22, [] {
        if (!IsAllowEclaimsChecking || !EClaims)
            return;
        // All six look-ups stay with the e-claims object; step 23 connects five of them.
        EClaims->MyLinkedMode = true;
        EClaims->Initialize();
    });
    guarded(23, RunEClaimsStep);
    LogStartupStep(QStringLiteral("AllowCF4Entries"));

    LogStartupStep(QStringLiteral("Cache tables"));
    CivilStatusList = CodeList{{QString(), QString()}};
    RelationshipList = CodeList{{QString(), QString()}};
    AccomodationList = CodeList{{QString(), QString()}};

    LogStartupStep(QStringLiteral("Showing form"));
    // The main window opens in a turn of its own: the steps' work ends here, and what waits (the
    // welcome window's paint, a click) is done before the window is built and shown, not with it.
    QCoreApplication::processEvents();
    QPointer<QWidget> mainWindow;
    guarded(26, [&mainWindow] { mainWindow = ui::openWindow(QStringLiteral("frmMainNew")); });

    // The log-in row follows the main window's first paint, written aside; with no window shown it is
    // written here at once.
    if (mainWindow && mainWindow->isVisible())
        new LoginRowWriter(mainWindow);
    else
        guarded(27, [] { ui::retrying(WriteLoginRow); });
    return true;
}

void CloseWelcomeWindow()
{
    if (welcome)
        welcome->close();
}

frmWelcom* WelcomeForm()
{
    return welcome.data();
}

} // namespace modAdmitPatient
