// Program start-up: the sequence, its welcome log, the settings loaders with their self-repair,
// the log-in row, a second copy, a cancelled log-in, and the lock window.
#include "TestDb.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/db/Transaction.h"
#include "platform/ui/qt/QtBoxes.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/frmLogin.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"
#include "startup/frmWelcom.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTreeWidget>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <pwd.h>
#include <unistd.h>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
const QStringList kSteps{QStringLiteral("Hospital Info"),
                         QStringLiteral("Code Search"),
                         QStringLiteral("Get_ClientName"),
                         QStringLiteral("AdmittingSetup"),
                         QStringLiteral("CF4"),
                         QStringLiteral("AdmittingReportSetup"),
                         QStringLiteral("Load_SeaFarerSetup"),
                         QStringLiteral("Load_RegistrationReqEntries"),
                         QStringLiteral("Load_RegistrationLabelEntries"),
                         QStringLiteral("Kelvarsh.InitConnection"),
                         QStringLiteral("EclaimsChecking"),
                         QStringLiteral("EclaimsChecking"),
                         QStringLiteral("AllowCF4Entries"),
                         QStringLiteral("Cache tables"),
                         QStringLiteral("Showing form")};

int logInRows(const QSqlDatabase& d)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin")).toInt();
}

// Scripted answers that first let the test act at the box (another workstation lets go of its lock).
class ActingBoxes : public ui::ScriptedBoxes {
public:
    std::function<void()> atBox;
    ui::Answer message(const ui::Box& box) override
    {
        if (atBox)
            atBox();
        return ScriptedBoxes::message(box);
    }
};

// Notes how many log-in rows there are when the main window paints for the first time (-1 before it;
// no database, just that it painted: 0).
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::optional<QSqlDatabase> d)
        : QObject(window)
        , m_db(std::move(d))
    {
        window->installEventFilter(this);
    }
    int rowsAtFirstPaint = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent() && rowsAtFirstPaint < 0)
            rowsAtFirstPaint = m_db ? logInRows(*m_db) : 0;
        return false;
    }

private:
    std::optional<QSqlDatabase> m_db;
};

// The main window at its first paint: whether it has painted, the rows its list held then, and which
// of the commands named were on.
class CommandsAtFirstPaint : public QObject {
public:
    CommandsAtFirstPaint(frmMainNew* window, QStringList commands)
        : QObject(window)
        , m_commands(std::move(commands))
    {
        window->installEventFilter(this);
    }
    bool painted = false;
    int rows = -1;
    QStringList on;

    static QAction* command(QWidget* window, const QString& name)
    {
        if (auto* menu = window->findChild<QMenu*>(name))
            return menu->menuAction();
        return window->findChild<QAction*>(name);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<frmMainNew*>(parent());
        if (event->type() == QEvent::Paint && watched == window && !painted) {
            painted = true;
            rows = window->model()->rowCount();
            for (const QString& name : std::as_const(m_commands))
                if (QAction* a = command(window, name); a && a->isEnabled())
                    on << name;
        }
        return false;
    }

private:
    QStringList m_commands;
};

QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class tst_startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void startsAndOpensTheLogInRow();
    void secondCopyIsRefusedBeforeTheLogIn();
    void lockIsInAFolderOfTheUsersOwn_data();
    void lockIsInAFolderOfTheUsersOwn();
    void cancelledLogInEndsSilently();
    void logInPathMeetsNoTableForTheFirstTime();
    void mainWindowIsBuiltBeforeThePasswordIsHashed_data();
    void mainWindowIsBuiltBeforeThePasswordIsHashed();
    void logInBoxStaysLiveWhileTheMainWindowIsBuilt_data();
    void logInBoxStaysLiveWhileTheMainWindowIsBuilt();
    void additionalRate_data();
    void additionalRate();
    void failingStepShowsThePairOfBoxesAndGoesOn_data();
    void failingStepShowsThePairOfBoxesAndGoesOn();
    void missingSwitchIsAddedAndHoldsAtOnce();
    void nullSwitchReadsOffAndIsNotRepaired();
    void missingPackageCodeIsAdded();
    void reportSetupRepairsAndKeepsReading();
    void emptySettingsTablesLeaveEverythingOff();
    void labelTableIsCreatedAndSeeded();
    void eClaimsStopsAtTheFirstRefusedLookUp();
    void logInNumbersFollowEachOther();
    void logInRowFollowsTheMainWindowsFirstPaint_data();
    void logInRowFollowsTheMainWindowsFirstPaint();
    void welcomeWindowShowsOnceTheStepsTakeAFrame_data();
    void welcomeWindowShowsOnceTheStepsTakeAFrame();
    void mainWindowPaintsWithTheClerksRightsBeforeItsList_data();
    void mainWindowPaintsWithTheClerksRightsBeforeItsList();
    void pendingRequestRule();
    void lockWindowUnlocksOnlyOnALogIn();

private:
    // Runs start-up with a queued log-in; returns Main's result.
    bool start(const QString& code = demo::ClerkCode);
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    int m_mainWindowsOpened = 0;
};

void tst_startup::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    m_mainWindowsOpened = 0;
    ui::registerOpener(QStringLiteral("frmMainNew"), [this]() -> QWidget* {
        ++m_mainWindowsOpened;
        return nullptr;
    });
    db::setClockOverride([] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)); });
    QFile::remove(user::clsWenlocke::logFilePath());
}

void tst_startup::cleanup()
{
    SetStartupStepFrameMs(-1);
    ResetSharedState();
    db::setClockOverride({});
    classlib::setEClaimsLookupFactory({});
    ui::clearOpeners();
    m_boxes.reset();
    m_db.reset();
}

bool tst_startup::start(const QString& code)
{
    queueLogin(m_boxes->boxes, code, demo::ClerkPassword);
    return Main();
}

void tst_startup::startsAndOpensTheLogInRow()
{
    QVERIFY(start());
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QVERIFY(WelcomeForm());
    QCOMPARE(WelcomeForm()->steps(), kSteps);
    QCOMPARE(m_mainWindowsOpened, 1);
    QCOMPARE(LastStartupStep, QStringLiteral("Showing form"));

    QCOMPARE(UserEmployeeCode, demo::ClerkCode);
    QVERIFY(LoginConnection && LoginConnection->database().isOpen());
    QCOMPARE(HospitalCompany, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QCOMPARE(HospitalAddress, QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila"));
    QCOMPARE(ServerCurDate, QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
    QCOMPARE(LoginDateText, QStringLiteral("03/07/2024"));
    QCOMPARE(AdditionalRate, 0.5);
    QCOMPARE(ClientName, QStringLiteral("SIGH"));
    QCOMPARE(PediaAgeLimit, qint16(18));
    QVERIFY(TransferBlockedByPendingRequests()); // stored 0: transfers wait for pending requests
    QVERIFY(IsAllowEclaimsChecking);             // the demo hospital checks members' eligibility
    QVERIFY(EClaims && EClaims->Initialized && EClaims->MyLinkedMode);
    QVERIFY(IsAllowCF4Entries);
    QVERIFY(!isAllowDischargewithoutBillingDate);
    QVERIFY(isAllowBarcode);
    QCOMPARE(AutoChargeAdmissionPackageID, QStringLiteral("ADMKIT"));
    QVERIFY(ReportFlag(QStringLiteral("DailyAdmSummary")));
    QVERIFY(RequiredLastName && !RequiredMiddleName && RequiredEntryExtra[28]);
    QCOMPARE(LabelSex, QStringLiteral("Sex"));
    QVERIFY(CurrentAdmission && CurrentPatientClass);
    QCOMPARE(CivilStatusList.size(), 1);
    QCOMPARE(ActiveUser->TAVRENClasses().clsbilling.RevenueID, QStringLiteral("AD"));
    QVERIFY(ActiveUser->TAVRENClasses().clsSearcher.SearchMode);

    QSqlQuery q = db::exec(m_db->db(), QStringLiteral("SELECT LogSequence, EmployeeID, LogInDate, LogOutDate, Remarks "
                                                      "FROM Patient_Data.tbAdm_UserLogin"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), demo::ClerkCode);
    QCOMPARE(db::fromDb(q.value(2)), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
    QVERIFY(q.value(3).isNull());
    QCOMPARE(q.value(4).toString(), QStringLiteral("LogIn:"));
    QVERIFY(!q.next());

    CloseLoginRow();
    QVERIFY(!db::scalar(m_db->db(), QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin")).isNull());
}

void tst_startup::secondCopyIsRefusedBeforeTheLogIn()
{
    QLockFile other(qEnvironmentVariable("QUORVANDE_LOCK_FILE"));
    QVERIFY(other.tryLock(0));
    queueLogin(m_boxes->boxes, demo::ClerkCode, demo::ClerkPassword);
    QVERIFY(!Main());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Program is already Loaded!")});
    QCOMPARE(m_boxes->boxes.shown.front().title, QStringLiteral("Quorvande"));
    QCOMPARE(m_boxes->boxes.logins.size(), size_t(1)); // no log-in dialog was shown
    QVERIFY(!WelcomeForm());
    QCOMPARE(m_mainWindowsOpened, 0);
    other.unlock();
}

void tst_startup::lockIsInAFolderOfTheUsersOwn_data()
{
    QTest::addColumn<bool>("soundRuntimeFolder"); // else it and Qt's stand-in for it are links
    QTest::newRow("runtime folder") << true;
    QTest::newRow("no sound runtime folder") << false;
}

// Not in the shared temporary folder, where another user could take the lock first: in the user's
// runtime folder when Qt finds it sound, else in the user's data folder.
void tst_startup::lockIsInAFolderOfTheUsersOwn()
{
    QFETCH(bool, soundRuntimeFolder);
    const QByteArray lockOverride = qgetenv("QUORVANDE_LOCK_FILE");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    QTemporaryDir scratch;
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    // Qt's stand-in for a runtime folder that is not sound: runtime-<user> in the temporary folder.
    const passwd* me = getpwuid(geteuid());
    QVERIFY(me);
    const QString standIn = scratch.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(me->pw_name));
    if (soundRuntimeFolder) {
        QVERIFY(QDir().mkdir(runtime, ownerOnly));
    } else {
        // Links to a sound folder, as another user could leave them in a shared folder.
        QVERIFY(QDir().mkdir(scratch.filePath(QStringLiteral("elsewhere")), ownerOnly));
        QVERIFY(QFile::link(scratch.filePath(QStringLiteral("elsewhere")), runtime));
        QVERIFY(QFile::link(scratch.filePath(QStringLiteral("elsewhere")), standIn));
    }
    qunsetenv("QUORVANDE_LOCK_FILE");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("TMPDIR", scratch.path().toUtf8());
    const QString path = lockFilePath();
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const bool started = start();
    QLockFile other(path);
    const bool otherCopyLocked = !other.tryLock(0);
    ReleaseInstanceLock();
    qputenv("QUORVANDE_LOCK_FILE", lockOverride);
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_RUNTIME_DIR", runtimeBefore);
    restore("TMPDIR", tmpBefore);

    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Quorvande.lock"));
    QCOMPARE(QFileInfo(path).absolutePath(), soundRuntimeFolder ? runtime : dataFolder);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    QCOMPARE(folder.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    QVERIFY(started);
    QVERIFY(otherCopyLocked); // the running copy holds it there
}

void tst_startup::mainWindowIsBuiltBeforeThePasswordIsHashed_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused, then cancelled") << false;
}

// A clerk who presses OK at once (before the main window could be built while the box waited): the
// window is built within the check, before the hash starts, and before any clerk is known.
void tst_startup::mainWindowIsBuiltBeforeThePasswordIsHashed()
{
    QFETCH(bool, accepted);
    std::atomic<int> prepared{0};
    int discarded = 0;
    quint64 checkUnderWay = 0;
    QString clerkWhenPrepared = QStringLiteral("not prepared");
    ui::registerPreparer(
        QStringLiteral("frmMainNew"),
        [&] {
            ++prepared;
            checkUnderWay = user::passwordChecksAside();
            clerkWhenPrepared = UserEmployeeCode;
        },
        [&] { ++discarded; });
    QList<int> preparedAtHash;
    user::setHashHold([&] { preparedAtHash << prepared.load(); }); // the check waits for its hash
    const auto noHold = qScopeGuard([] { user::setHashHold({}); });
    const quint64 checksBefore = user::passwordChecksAside();
    queueLogin(m_boxes->boxes, demo::ClerkCode, accepted ? demo::ClerkPassword : QStringLiteral("not-the-password"));
    QCOMPARE(Main(), accepted);
    // Once, within the first check (handed aside), before its hash and before any clerk was known.
    QCOMPARE(prepared.load(), 1);
    QCOMPARE(checkUnderWay, checksBefore + 1);
    QCOMPARE(preparedAtHash.value(0), 1);
    QVERIFY(clerkWhenPrepared.isEmpty());
    QCOMPARE(discarded, accepted ? 0 : 1);
    QCOMPARE(m_mainWindowsOpened, accepted ? 1 : 0);
}

void tst_startup::logInBoxStaysLiveWhileTheMainWindowIsBuilt_data()
{
    QTest::addColumn<QString>("refusedFirst"); // a code tried first with a wrong password, or none
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<QStringList>("on"); // commands the clerk's rights leave on
    QTest::addColumn<QStringList>("off");
    const QStringList restrictedOn{QStringLiteral("mnuFileNew"), QStringLiteral("mnuAdmissionEdit")};
    const QStringList restrictedOff{QStringLiteral("mnuAdmissionDischarge"), QStringLiteral("mnuAdmissionTransfer"),
                                    QStringLiteral("mnuReport")};
    QTest::newRow("every right") << QString() << demo::ClerkCode
                                 << QStringList{QStringLiteral("mnuFileNew"), QStringLiteral("mnuAdmissionEdit"),
                                                QStringLiteral("mnuAdmissionDischarge"), QStringLiteral("mnuReport")}
                                 << QStringList{};
    QTest::newRow("rights 1, 3, 9, 18 and 19")
        << QString() << demo::RestrictedClerkCode << restrictedOn << restrictedOff;
    QTest::newRow("every right refused, then rights 1, 3, 9, 18 and 19")
        << demo::ClerkCode << demo::RestrictedClerkCode << restrictedOn << restrictedOff;
}

// The main window is built while the real log-in box waits for the clerk, a piece a turn: its widgets
// are seen without their frame between two pieces, and the box repaints meanwhile. The clerk then types
// the code and password and presses Return (after a refused try by another code, when there is one).
// Each check's hash starts only with the window built, and is held (a slow hash, without waiting on the
// clock) until the box has repainted. Then the window built ahead opens whole, with the name and rights
// of the clerk let in.
void tst_startup::logInBoxStaysLiveWhileTheMainWindowIsBuilt()
{
    QFETCH(QString, refusedFirst);
    QFETCH(QString, clerk);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    // The real log-in box; every other box scripted.
    struct RealLogInBox : ui::ScriptedBoxes {
        bool login(const QString& title, const ui::CredentialCheck& check) override
        {
            return ui::QtBoxes().login(title, check);
        }
    } boxes;
    ui::setBoxes(&boxes);
    const auto backToScripted = qScopeGuard([this] { ui::setBoxes(&m_boxes->boxes); });
    bool built = false;
    ui::registerPiecewisePreparer(
        QStringLiteral("frmMainNew"),
        [&built] {
            built = !frmMainNew::preparePiece();
            return !built;
        },
        &frmMainNew::discardPrepared);
    QPointer<frmMainNew> opened;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&]() -> QWidget* {
        opened = frmMainNew::create();
        opened->show();
        return opened;
    });

    QSemaphore hashMayRun;
    std::atomic<bool> hashHeld{false};
    QList<bool> builtAtHash;
    user::setHashHold([&] {
        builtAtHash << built; // written by the main thread before the hash's thread began
        hashHeld = true;
        hashMayRun.tryAcquire(1, 10000); // not a wait on the clock: the guard only ends a broken test
        hashHeld = false;
    });
    const auto noHold = qScopeGuard([] { user::setHashHold({}); });

    // What the GUI thread sees at each turn of its loop.
    QPointer<QDialog> box;
    int boxPaints = 0;
    bool repaintAsked = false;
    bool repaintedWhileBuilding = false;
    bool repaintedWhileHashing = false;
    bool hashSeenHeld = false;
    bool widgetsSeenWithoutFrame = false;
    QPointer<frmMainNew> builtAhead;
    struct PaintCount : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } paintCount;
    paintCount.paints = &boxPaints;
    // Asks the box to repaint, and answers whether it has since it was last asked.
    const auto boxRepainted = [&] {
        if (!repaintAsked) {
            repaintAsked = true;
            boxPaints = 0;
            box->update();
            return false;
        }
        if (boxPaints == 0)
            return false;
        repaintAsked = false;
        return true;
    };
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&] {
        if (!box) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<ui::frmLogin*>(w); d && d->isVisible())
                    box = d;
            if (box)
                box->installEventFilter(&paintCount);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMainNew*>(w)) {
                builtAhead = m;
                if (!built && m->cmdToolBar.isEmpty())
                    widgetsSeenWithoutFrame = true;
            }
        if (!built && boxRepainted())
            repaintedWhileBuilding = true;
        // A check's hash held: it may run once the box has repainted (asked anew for each hash).
        if (!hashHeld) {
            hashSeenHeld = false;
            return;
        }
        if (!hashSeenHeld) {
            hashSeenHeld = true;
            repaintAsked = false;
        }
        if (boxRepainted()) {
            repaintedWhileHashing = true;
            hashMayRun.release();
        }
    });
    turn.start(0);
    // The clerk, on a timer of its own (a timer's slot is not run again while it is still running; the
    // check runs within the key's turn). She types once the window is built, or after ten seconds,
    // which only ends a broken test.
    QStringList tries{clerk};
    if (!refusedFirst.isEmpty())
        tries.prepend(refusedFirst);
    QString refusal;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTimer typing;
    connect(&typing, &QTimer::timeout, this, [&] {
        if (!box || (!built && sinceStart.elapsed() < 10000) || tries.isEmpty())
            return;
        const QString code = tries.takeFirst();
        auto* codeBox = box->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"));
        codeBox->setFocus();
        codeBox->selectAll();
        QTest::keyClicks(codeBox, code);
        auto* password = box->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        QTest::keyClicks(password, code == clerk ? demo::ClerkPassword : QStringLiteral("not-the-password"));
        QTest::keyClick(password, Qt::Key_Return);
        if (code != clerk && box)
            refusal = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    });
    typing.start(0);
    QVERIFY(Main());
    turn.stop();
    typing.stop();

    QVERIFY(tries.isEmpty());
    QVERIFY(widgetsSeenWithoutFrame);
    QVERIFY(repaintedWhileBuilding);
    QVERIFY(repaintedWhileHashing);
    QCOMPARE(builtAtHash, QList<bool>(refusedFirst.isEmpty() ? 1 : 2, true));
    QCOMPARE(refusal, refusedFirst.isEmpty() ? QString() : QStringLiteral("Invalid employee code or password."));
    QVERIFY(builtAhead);
    QCOMPARE(opened.data(), builtAhead.data()); // the window built ahead is the one opened
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowTitle(), frmMainNew::Caption());
    QCOMPARE(opened->findChild<QLabel*>(QStringLiteral("pnlUser"))->text(),
             QStringLiteral("User: ") + GetClerkName(clerk));
    QCOMPARE(opened->cmdToolBar.size(), 15);
    auto* tree = opened->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    QVERIFY(tree->topLevelItemCount() > 0);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Patient List"));
    const auto command = [&](const QString& name) -> QAction* {
        if (auto* menu = opened->findChild<QMenu*>(name))
            return menu->menuAction();
        return opened->findChild<QAction*>(name);
    };
    for (const QString& name : std::as_const(on))
        QVERIFY2(command(name) && command(name)->isEnabled(), qPrintable(name));
    for (const QString& name : std::as_const(off))
        QVERIFY2(command(name) && !command(name)->isEnabled(), qPrintable(name));
    QCOMPARE(UserEmployeeCode, clerk);
    delete opened.data();
}

// A fresh PostgreSQL session pays for the first touch of each table. The log-in check's tables are
// opened on the clerk's session before the log-in box shows, and the tables the start-up steps read
// after the check while the box waits (at the latest before the check's hash), so that no statement
// the clerk waits on after OK meets a table for the first time.
void tst_startup::logInPathMeetsNoTableForTheFirstTime()
{
    if (db::engineOf(m_db->db()) != db::Engine::PostgreSQL)
        QSKIP("PostgreSQL's sessions (SQLite keeps nothing per table for a connection)");
    struct Sent {
        QString connection;
        QString sql;
        bool afterBox;
    };
    QList<Sent> sent;
    bool boxShown = false;
    bool stepsDone = false;
    struct NotingBoxes : ui::ScriptedBoxes {
        bool* shown = nullptr;
        bool login(const QString& title, const ui::CredentialCheck& check) override
        {
            *shown = true;
            return ScriptedBoxes::login(title, check);
        }
    } boxes;
    boxes.shown = &boxShown;
    queueLogin(boxes, demo::ClerkCode, demo::ClerkPassword);
    ui::setBoxes(&boxes);
    const auto backToScripted = qScopeGuard([this] { ui::setBoxes(&m_boxes->boxes); });
    ui::registerOpener(QStringLiteral("frmMainNew"), [&]() -> QWidget* {
        stepsDone = true;
        return nullptr;
    });
    db::setStatementObserver([&](const QSqlDatabase& d, const QString& sql, const QVariantList&) {
        if (!stepsDone)
            sent.push_back(Sent{d.connectionName(), sql, boxShown});
    });
    const auto stopWatching = qScopeGuard([] { db::setStatementObserver({}); });
    QVERIFY(Main());

    static const QRegularExpression named(QStringLiteral(R"(\b(?:FROM|JOIN)\s+([A-Za-z_]+\.[A-Za-z_]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString session = LoginConnection->database().connectionName();
    QSet<QString> opened;
    QSet<QString> readAfterOk;
    for (const Sent& s : std::as_const(sent)) {
        if (s.connection != session)
            continue;
        // The openings themselves read no row ("... LIMIT 0;"); the one after OK runs before the hash.
        const bool opening = s.sql.contains(u" LIMIT 0;");
        for (auto m = named.globalMatch(s.sql); m.hasNext();) {
            const QString table = m.next().captured(1).toLower();
            if (s.afterBox && !opening) {
                readAfterOk.insert(table);
                QVERIFY2(opened.contains(table), qPrintable(table + QStringLiteral(" is first met after OK")));
            }
            opened.insert(table);
        }
    }
    for (const char* table : {"password.tbpasswordmain", "password.tbadmloginfailure", "password.tbpasswordaccess",
                              "patient_data.tbhospitalinfo", "pg_catalog.pg_class"})
        QVERIFY2(readAfterOk.contains(QLatin1String(table)), table);
}

void tst_startup::cancelledLogInEndsSilently()
{
    m_boxes->boxes.logins.push_back(std::nullopt);
    QVERIFY(!Main());
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(!WelcomeForm());
    QCOMPARE(m_mainWindowsOpened, 0);
    QCOMPARE(db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin")).toInt(), 0);
    // The lock is released, so the clerk can start again.
    QVERIFY(start());
}

void tst_startup::additionalRate_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("rate");
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 1.0;
    QTest::newRow("empty") << QVariant(QString(u""_qs)) << 1.0;
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << 1.0;
    QTest::newRow("one and a half") << QVariant(QStringLiteral("1.5")) << 1.5;
    QTest::newRow("thousands") << QVariant(QStringLiteral("1,250.50")) << 1250.5;
}

void tst_startup::additionalRate()
{
    QFETCH(QVariant, stored);
    QFETCH(double, rate);
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET AdditionalRate = ?"), {stored});
    QVERIFY(start());
    QCOMPARE(AdditionalRate, rate);
}

void tst_startup::failingStepShowsThePairOfBoxesAndGoesOn_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("line");
    QTest::newRow("hospital information") << "DELETE FROM Patient_Data.tbHospitalInfo"
                                          << "Hospital Info" << 11;
    QTest::newRow("client name") << "UPDATE Patient_Data.tbHospitalInfo SET ClientName = NULL"
                                 << "Get_ClientName" << 13;
    QTest::newRow("pediatric age limit") << "UPDATE Patient_Data.tbHospitalInfo SET PediaAgeLimit = NULL"
                                         << "Get_ClientName" << 13;
    QTest::newRow("required entries") << "DROP TABLE Patient_Data.tbAdmReqEntrySettings"
                                      << "Load_RegistrationReqEntries" << 18;
    QTest::newRow("required entry number")
        << "INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES ('X1', 'Odd', 1)"
        << "Load_RegistrationReqEntries" << 18;
}

void tst_startup::failingStepShowsThePairOfBoxesAndGoesOn()
{
    QFETCH(QString, breakage);
    QFETCH(QString, step);
    QFETCH(int, line);
    db::exec(m_db->db(), breakage);
    QVERIFY(start());
    const auto& shown = m_boxes->boxes.shown;
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].title, QStringLiteral("Application Error"));
    QCOMPARE(shown[0].icon, ui::Icon::Warning);
    QVERIFY2(shown[0].text.endsWith(QStringLiteral("\n in Quorvande.modAdmitPatient.Main at line %1").arg(line)),
             qPrintable(shown[0].text));
    QCOMPARE(shown[1].text, QStringLiteral("Check ") + step);
    QCOMPARE(shown[1].title, QStringLiteral("Quorvande"));
    // Start-up still reaches the main window and the log-in row.
    QCOMPARE(WelcomeForm()->steps(), kSteps);
    QCOMPARE(m_mainWindowsOpened, 1);
    QCOMPARE(db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin")).toInt(), 1);
    QVERIFY(CurrentAdmission && CurrentPatientClass);
    if (step == u"Hospital Info")
        QCOMPARE(AdditionalRate, 1.0);
    // A missing pediatric age limit leaves the limit 0 but keeps the site code that was read.
    if (breakage.contains(u"PediaAgeLimit")) {
        QCOMPARE(ClientName, QStringLiteral("SIGH"));
        QCOMPARE(PediaAgeLimit, qint16(0));
    }
}

void tst_startup::missingSwitchIsAddedAndHoldsAtOnce()
{
    db::exec(m_db->db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmittingSetup DROP COLUMN IsAllowCreditLine"));
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET IsAllowCF4Entries = 0"));
    QVERIFY(start());
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(IsAllowCreditLine); // its default, in this run already
    QVERIFY(IsAllowCF4Entries); // always on, whatever is stored
    QVERIFY(db::columnExists(m_db->db(), QStringLiteral("Patient_Data.tbAdmittingSetup"),
                             QStringLiteral("IsAllowCreditLine")));
    QCOMPARE(
        db::scalar(m_db->db(), QStringLiteral("SELECT IsAllowCreditLine FROM Patient_Data.tbAdmittingSetup")).toInt(),
        1);
    const QStringList log = technicalLog().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 2);
    QVERIFY(log[1].endsWith(QStringLiteral("\tIsAllowCreditLine")));

    // The next start reads the stored value.
    ResetSharedState();
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET IsAllowCreditLine = 0"));
    QVERIFY(start());
    QVERIFY(!IsAllowCreditLine);
}

void tst_startup::nullSwitchReadsOffAndIsNotRepaired()
{
    db::exec(m_db->db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmittingSetup DROP COLUMN isAllowBarcode"));
    db::exec(m_db->db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmittingSetup ADD isAllowBarcode SMALLINT NULL"));
    QVERIFY(start());
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(!isAllowBarcode);
    QVERIFY(technicalLog().isEmpty());
    QVERIFY(
        db::scalar(m_db->db(), QStringLiteral("SELECT isAllowBarcode FROM Patient_Data.tbAdmittingSetup")).isNull());
}

void tst_startup::missingPackageCodeIsAdded()
{
    db::exec(m_db->db(),
             QStringLiteral("ALTER TABLE Patient_Data.tbAdmittingSetup DROP COLUMN AutoChargeAdmissionPackageID"));
    QVERIFY(start());
    QVERIFY(m_boxes->boxes.shown.empty());
    QVERIFY(AutoChargeAdmissionPackageID.isEmpty());
    QVERIFY(db::columnExists(m_db->db(), QStringLiteral("Patient_Data.tbAdmittingSetup"),
                             QStringLiteral("AutoChargeAdmissionPackageID")));
    db::exec(m_db->db(),
             QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET AutoChargeAdmissionPackageID = 'PKG1'"));
}

void tst_startup::reportSetupRepairsAndKeepsReading()
{
    db::exec(m_db->db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmReportSetup DROP COLUMN DailyAdmSummary"));
    db::exec(m_db->db(),
             QStringLiteral("ALTER TABLE Patient_Data.tbAdmReportSetup DROP COLUMN OtherTypeOfAdmissionSummaryReport"));
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET OtherNursingStatistics = 0"));
    QVERIFY(start());
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QVERIFY(ReportFlag(QStringLiteral("DailyAdmSummary")));
    // Read twice: the second read does not try to add the column again, and the later reads go on.
    QVERIFY(ReportFlag(QStringLiteral("OtherTypeOfAdmissionSummaryReport")));
    QVERIFY(OtherTypeOfAdmissionSummaryReport2);
    QVERIFY(ReportFlag(QStringLiteral("OtherWalkInOPDFAdmission")));
    QVERIFY(!ReportFlag(QStringLiteral("OtherNursingStatistics")));
    QCOMPARE(ReportSetupFlags.size(), 51);
}

void tst_startup::emptySettingsTablesLeaveEverythingOff()
{
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmittingSetup"));
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmReportSetup"));
    QVERIFY(start());
    QVERIFY(m_boxes->boxes.shown.empty());
    for (const auto& s : AdmittingSwitches())
        QVERIFY2(!*s.flag, s.column);
    QVERIFY(AutoChargeAdmissionPackageID.isEmpty());
    QVERIFY(ReportSetupFlags.isEmpty());
}

void tst_startup::labelTableIsCreatedAndSeeded()
{
    QVERIFY(start());
    QCOMPARE(
        db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(),
        15);
    QCOMPARE(db::scalar(m_db->db(),
                        QStringLiteral("SELECT Entry FROM Patient_Data.tbAdmLabelEntrySettings WHERE EntryID = '6'"))
                 .toString(),
             QStringLiteral("Sex   "));
    QCOMPARE(LabelLastName, QStringLiteral("Last Name"));
    QCOMPARE(LabelHospitalizationPlan, QStringLiteral("Hospitalization Plan"));

    // A table holding one row is not filled up.
    ResetSharedState();
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmLabelEntrySettings WHERE EntryID <> '3'"));
    db::exec(m_db->db(),
             QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = 'Mother''s Maiden Name'"));
    QVERIFY(start());
    QCOMPARE(
        db::scalar(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(), 1);
    QCOMPARE(LabelMiddleName, QStringLiteral("Mother's Maiden Name"));
    QVERIFY(LabelLastName.isEmpty());
}

void tst_startup::eClaimsStopsAtTheFirstRefusedLookUp()
{
    db::exec(m_db->db(), QStringLiteral("UPDATE Patient_Data.tbAdmittingSetup SET IsAllowEclaimsChecking = 1"));
    struct Refusing : classlib::EClaimsLookup {
        using EClaimsLookup::EClaimsLookup;
        bool InitConnection(const QSqlDatabase&) override
        {
            Tried = true;
            return false;
        }
        bool Tried = false;
    };
    struct Counting : classlib::EClaimsLookup {
        using EClaimsLookup::EClaimsLookup;
        bool InitConnection(const QSqlDatabase& d) override
        {
            Tried = true;
            return EClaimsLookup::InitConnection(d);
        }
        bool Tried = false;
    };
    std::map<QString, std::shared_ptr<classlib::EClaimsLookup>> made;
    classlib::setEClaimsLookupFactory([&](const QString& name) -> std::shared_ptr<classlib::EClaimsLookup> {
        std::shared_ptr<classlib::EClaimsLookup> l;
        if (name == u"PostalCodeLookup")
            l = std::make_shared<Refusing>(name);
        else
            l = std::make_shared<Counting>(name);
        made[name] = l;
        return l;
    });
    QVERIFY(start());
    QVERIFY(m_boxes->boxes.shown.empty());
    QCOMPARE(WelcomeForm()->steps(), kSteps);
    QVERIFY(EClaims && EClaims->Initialized && EClaims->MyLinkedMode);
    QVERIFY(made.at(QStringLiteral("MemberTypeLookup"))->Connected);
    QVERIFY(static_cast<Refusing*>(made.at(QStringLiteral("PostalCodeLookup")).get())->Tried);
    for (const char* never : {"MedicareLookup", "MemberListLookup", "EmployerList", "PostalCodeListLookup"})
        QVERIFY2(!static_cast<Counting*>(made.at(QString::fromLatin1(never)).get())->Tried, never);
    // The e-claims object keeps all six look-ups, the zip-code list among them.
    QCOMPARE(EClaims->Lookups.size(), size_t(6));
    QVERIFY(std::any_of(EClaims->Lookups.begin(), EClaims->Lookups.end(),
                        [](const auto& l) { return l->Name == u"PostalCodeListLookup"; }));
    // The shared objects are there all the same.
    QVERIFY(CurrentAdmission && CurrentPatientClass);
    QCOMPARE(m_mainWindowsOpened, 1);
}

void tst_startup::logInNumbersFollowEachOther()
{
    QVERIFY(start());
    CloseLoginRow();
    ResetSharedState();
    QVERIFY(start(demo::SecondClerkCode));
    QSqlQuery q =
        db::exec(m_db->db(), QStringLiteral("SELECT LogSequence, EmployeeID FROM Patient_Data.tbAdm_UserLogin "
                                            "ORDER BY LogSequence"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toString(), demo::SecondClerkCode);
}

void tst_startup::logInRowFollowsTheMainWindowsFirstPaint_data()
{
    QTest::addColumn<QString>("failure"); // "", "busy" (another workstation holds the counter), "broken"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("boxButtons"); // the boxes shown, by their buttons
    QTest::addColumn<bool>("written");
    const int retryCancel = int(ui::Buttons::RetryCancel);
    QTest::newRow("written after the paint") << QString() << QList<int>{} << QList<int>{} << true;
    QTest::newRow("busy, tried again") << QStringLiteral("busy") << QList<int>{int(ui::Answer::Retry)}
                                       << QList<int>{retryCancel} << true;
    QTest::newRow("busy, cancelled") << QStringLiteral("busy") << QList<int>{int(ui::Answer::Cancel)}
                                     << QList<int>{retryCancel} << false;
    QTest::newRow("refused by the database") << QStringLiteral("broken") << QList<int>{}
                                             << QList<int>{int(ui::Buttons::OK)} << false;
}

// The main window is shown first and paints; the log-in row is written on the turns after, and a failure
// to write it offers Retry while another workstation holds the number, or is shown and left.
void tst_startup::logInRowFollowsTheMainWindowsFirstPaint()
{
    QFETCH(QString, failure);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, boxButtons);
    QFETCH(bool, written);
    const QSqlDatabase d = m_db->db();
    if (failure == QStringLiteral("broken"))
        db::exec(d, QStringLiteral("DROP TABLE Patient_Data.tbAdm_UserLogin"));
    std::shared_ptr<db::Connection> other;
    std::optional<db::Transaction> holding;
    ActingBoxes boxes;
    boxes.atBox = [&] { holding.reset(); }; // the other workstation ends its save
    for (int a : answers)
        boxes.answers.push_back(ui::Answer(a));
    queueLogin(boxes, demo::ClerkCode, demo::ClerkPassword);
    ui::setBoxes(&boxes);
    auto noBoxes = qScopeGuard([] { ui::setBoxes(nullptr); });

    QPointer<frmMainNew> window;
    FirstPaintWatch* watch = nullptr;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&]() -> QWidget* {
        window = frmMainNew::create();
        watch = new FirstPaintWatch(window, failure == QStringLiteral("broken") ? std::nullopt
                                                                                : std::optional<QSqlDatabase>(d));
        LoginConnection->setLockTimeoutMs(200);
        if (failure == QStringLiteral("busy")) { // another workstation draws a log-in number meanwhile
            other = db::Connection::open(m_db->settings);
            holding.emplace(other->database());
            db::exec(other->database(),
                     QStringLiteral("UPDATE Patient_Data.tbAdmLastLogSequence SET LogSequence = LogSequence + 0"));
        }
        window->show();
        return window;
    });
    QVERIFY(Main());
    QVERIFY(window && window->isVisible());
    if (failure != QStringLiteral("broken"))
        QCOMPARE(logInRows(d), 0); // shown, not painted yet: no row
    QTRY_VERIFY(watch->rowsAtFirstPaint >= 0);
    QCOMPARE(watch->rowsAtFirstPaint, 0);
    QTRY_VERIFY2(boxes.shown.size() >= size_t(boxButtons.size()), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(boxes.texts().size(), boxButtons.size());
    if (written)
        QTRY_COMPARE(LoginSequence, qint64(1));
    QList<int> shownButtons;
    for (const ui::Box& b : boxes.shown)
        shownButtons << int(b.buttons);
    QCOMPARE(shownButtons, boxButtons);
    QCOMPARE(LoginSequence, written ? qint64(1) : qint64(0));
    if (failure != QStringLiteral("broken")) {
        QCOMPARE(logInRows(d), written ? 1 : 0);
        if (written)
            QCOMPARE(db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin")).toString(),
                     QStringLiteral("LogIn:"));
    }
    QVERIFY(!holding);
    QVERIFY(window->isVisible()); // the clerk works on either way
    boxes.answers.push_back(ui::Answer::Yes); // "Are you sure you want to exit?"
    window->close();
    delete window;
}

void tst_startup::welcomeWindowShowsOnceTheStepsTakeAFrame_data()
{
    QTest::addColumn<qint64>("frameMs"); // the least time between two runs of the window messages
    QTest::addColumn<bool>("shown");
    QTest::newRow("the steps take longer than a frame") << qint64(0) << true;
    QTest::newRow("the steps end within a frame") << qint64(24 * 3600 * 1000) << false;
}

// The welcome window lists every step either way; it shows only once the steps have taken longer
// than a screen frame, so that a start-up that ends within one paints the main window alone.
void tst_startup::welcomeWindowShowsOnceTheStepsTakeAFrame()
{
    QFETCH(qint64, frameMs);
    QFETCH(bool, shown);
    SetStartupStepFrameMs(frameMs);
    QVERIFY(start());
    QCOMPARE(m_mainWindowsOpened, 1);
    QVERIFY(WelcomeForm());
    QCOMPARE(WelcomeForm()->steps(), kSteps);
    QCOMPARE(WelcomeForm()->isVisible(), shown);
    QPointer<frmWelcom> welcome = WelcomeForm();
    CloseWelcomeWindow(); // as the main window's first tick does
    QTRY_VERIFY(!welcome);
}

void tst_startup::mainWindowPaintsWithTheClerksRightsBeforeItsList_data()
{
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<QStringList>("on"); // commands the clerk's rights leave on
    QTest::addColumn<QStringList>("off");
    QTest::newRow("every right") << demo::ClerkCode
                                 << QStringList{QStringLiteral("mnuFileNew"), QStringLiteral("mnuAdmissionEdit"),
                                                QStringLiteral("mnuAdmissionDischarge"),
                                                QStringLiteral("mnuAdmissionTransfer"), QStringLiteral("mnuReport")}
                                 << QStringList{};
    QTest::newRow("rights 1, 3, 9, 18 and 19")
        << demo::RestrictedClerkCode << QStringList{QStringLiteral("mnuFileNew"), QStringLiteral("mnuAdmissionEdit")}
        << QStringList{QStringLiteral("mnuAdmissionDischarge"), QStringLiteral("mnuAdmissionTransfer"),
                       QStringLiteral("mnuReport")};
}

// The clerk logs in; the main window paints first with the commands as his rights have them (none
// on without its right, not for a turn), its list still empty; the list comes in on a later turn (the
// window's first tick, fired here), the commands as they were.
void tst_startup::mainWindowPaintsWithTheClerksRightsBeforeItsList()
{
    QFETCH(QString, clerk);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    QPointer<frmMainNew> window;
    CommandsAtFirstPaint* atFirstPaint = nullptr;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&]() -> QWidget* {
        window = frmMainNew::create();
        atFirstPaint = new CommandsAtFirstPaint(window, on + off);
        window->show();
        return window;
    });
    QVERIFY(start(clerk));
    QVERIFY(window && window->isVisible());
    QTRY_VERIFY(atFirstPaint->painted);
    QCOMPARE(atFirstPaint->rows, 0);
    QCOMPARE(atFirstPaint->on, on);

    QVERIFY(window->Timer1->isActive());
    window->Timer1->start(0); // the first tick, without its wait
    QTRY_VERIFY(window->model()->rowCount() > 0);
    QStringList onWithTheList;
    for (const QString& name : on + off)
        if (QAction* a = CommandsAtFirstPaint::command(window, name); a && a->isEnabled())
            onWithTheList << name;
    QCOMPARE(onWithTheList, on);
    m_boxes->boxes.answers.push_back(ui::Answer::Yes); // "Are you sure you want to exit?"
    window->close();
    delete window.data();
}

void tst_startup::pendingRequestRule()
{
    // NULL lets transfers go ahead; an empty hospital information table blocks them.
    db::exec(m_db->db(),
             QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET IsAllowRoomTransferWithPendingRequest = NULL"));
    QVERIFY(start());
    QVERIFY(!TransferBlockedByPendingRequests());
    ResetSharedState();
    db::exec(m_db->db(),
             QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET IsAllowRoomTransferWithPendingRequest = 1"));
    QVERIFY(start());
    QVERIFY(!TransferBlockedByPendingRequests());
    ResetSharedState();
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    QVERIFY(start());
    QVERIFY(TransferBlockedByPendingRequests());
    QVERIFY(ClientName.isEmpty());
}

void tst_startup::lockWindowUnlocksOnlyOnALogIn()
{
    QVERIFY(start());
    auto startupUser = ActiveUser;
    frmStandBy lock;
    lock.show();
    QCOMPARE(lock.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&Unlock"));

    // Cancelled, then refused: still locked, the same user.
    m_boxes->boxes.logins.push_back(std::nullopt);
    lock.cmdOK_Click();
    QVERIFY(lock.isVisible());
    queueLogin(m_boxes->boxes, demo::SecondClerkCode, QStringLiteral("wrong"));
    lock.cmdOK_Click();
    QVERIFY(lock.isVisible());
    QCOMPARE(ActiveUser, startupUser);
    QVERIFY(!lock.close());

    // Another clerk unlocks: later work is theirs, the start-up log-in row stays the start-up clerk's.
    queueLogin(m_boxes->boxes, demo::SecondClerkCode, demo::ClerkPassword);
    lock.cmdOK_Click();
    QVERIFY(!lock.isVisible());
    QCOMPARE(lock.result(), int(QDialog::Accepted));
    QCOMPARE(ActiveUser->employeecode(), demo::SecondClerkCode);
    QCOMPARE(UserEmployeeCode, demo::ClerkCode);
    QVERIFY(ActiveUser->sqlconnection().connectionName() != LoginConnection->name());
    QCOMPARE(CurrentAdmission->connection().connectionName(), ActiveUser->sqlconnection().connectionName());
    // The new user's class library works with the start-up settings.
    QCOMPARE(ActiveUser->TAVRENClasses().clsbilling.RevenueID, QStringLiteral("AD"));
    QVERIFY(ActiveUser->TAVRENClasses().clsSearcher.SearchMode);
    QVERIFY(ActiveUser->TAVRENClasses().useclasses);
    QCOMPARE(ActiveUser->TAVRENClasses().SstationID, QStringLiteral("Quorvande"));
    QCOMPARE(ActiveUser->ExePath(), startupUser->ExePath());
    startupUser.reset(); // the old user object is gone; its connection lives on for the log-in row
    QVERIFY(LoginConnection->database().isOpen());

    CloseLoginRow();
    QVERIFY(!db::scalar(m_db->db(),
                        QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 1"))
                 .isNull());
    QCOMPARE(db::scalar(m_db->db(),
                        QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin WHERE LogOutDate IS NULL"))
                 .toInt(),
             0);
}

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
