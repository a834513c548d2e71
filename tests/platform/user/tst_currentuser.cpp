// The current-user component: log-in against argon2id hashes, re-checks and the technical log.
#include "TestDb.h"
#include "platform/db/ErrorText.h"
#include "platform/db/SqliteKept.h"
#include "platform/db/Transaction.h"
#include "platform/user/LoginFailures.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <sodium.h>

using namespace testsupport;

namespace {
// A hash of the password made with the given algorithm and settings.
QString hashMadeWith(int algorithm, unsigned long long opsLimit, size_t memLimit, const QString& password)
{
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), opsLimit, memLimit, algorithm) != 0)
        qFatal("libsodium could not hash");
    return QString::fromLatin1(out);
}

QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class tst_currentuser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }
    void cleanup() { db::setClockOverride({}); }

    void hashesAreSaltedAndVerified();
    void addUserRefusesATakenCode();
    void logIn_data();
    void logIn();
    void aRefusedAttemptCanBeFollowedByARightOne();
    void everyRefusalChecksOnePassword_data();
    void everyRefusalChecksOnePassword();
    void unknownCodeIsRefusedNoFaster();
    void waitAfterFailures_data();
    void waitAfterFailures();
    void repeatedFailuresMakeTheCodeWait_data();
    void repeatedFailuresMakeTheCodeWait();
    void waitHoldsForOneCodeOnOneWorkstation_data();
    void waitHoldsForOneCodeOnOneWorkstation();
    void oldHashIsRenewedAtAGoodLogIn_data();
    void oldHashIsRenewedAtAGoodLogIn();
    void refusalsAreWrittenToTheTechnicalLog_data();
    void refusalsAreWrittenToTheTechnicalLog();
    void passwordReCheck_data();
    void passwordReCheck();
    void settingsRightNeedsPasswordAndRight();
    void thePasswordCheckLeavesTheWindowsAlive();
    void workAheadOfTheCheckTakesATurnAPiece_data();
    void workAheadOfTheCheckTakesATurnAPiece();
    void aPieceThatFailsEndsTheWorkAndTheCheckSaysSo();
    void technicalLogHasOneStampedLinePerCall();
    void technicalLogIsTheUsersAlone_data();
    void technicalLogIsTheUsersAlone();
    void unwritableLogLineGoesToStandardError();
    void unreadableHospitalNameIsLogged();
    void aSqliteDriverOnAnotherLibraryIsRefused();
    void databaseWithoutALogoStillGivesTheName();
    void storedPasswordsAreNeverClear();
    void reconnectKeepsTheSameConnection();
    void logInWhileAnotherWorkstationSaves();
};

void tst_currentuser::hashesAreSaltedAndVerified()
{
    const QString a = user::hashPassword(QStringLiteral("s3cret!"));
    const QString b = user::hashPassword(QStringLiteral("s3cret!"));
    QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(a != b); // salted
    QVERIFY(user::verifyPassword(a, QStringLiteral("s3cret!")));
    QVERIFY(!user::verifyPassword(a, QStringLiteral("s3cret")));
    QVERIFY(!user::verifyPassword(QString(), QString()));

    // A missing hash is checked against a stand-in of the same cost as a stored one (so a refusal of
    // an unknown code takes as long as a wrong password): libsodium reads it as a hash it need not
    // renew, at the fixtures' cost and at the program's own.
    const user::HashCost fixtures = user::hashCost();
    auto restore = qScopeGuard([&] { user::setHashCost(fixtures); });
    for (const user::HashCost cost : {fixtures, user::defaultHashCost()}) {
        user::setHashCost(cost);
        const QString standIn = user::standInHash();
        QVERIFY(standIn.startsWith(QStringLiteral("$argon2id$v=19$")));
        QVERIFY2(!user::needsRehash(standIn), qPrintable(standIn));
        QCOMPARE(user::standInHash(), standIn); // made once for a cost
    }
    QVERIFY(!user::verifyPassword(QStringLiteral("not a hash"), QString()));
}

void tst_currentuser::addUserRefusesATakenCode()
{
    TestDb t;
    const auto row = [&](const QString& code) {
        QSqlQuery q =
            db::exec(t.db(),
                     QStringLiteral("SELECT LastName, PasswordHash, AllowSettings FROM Password.tbPasswordMain "
                                    "WHERE EmployeeID = ?"),
                     {code});
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2).toInt()} : QVariantList();
    };
    const QVariantList before = row(demo::ClerkCode);
    QVERIFY(!before.isEmpty());
    try {
        user::addUser(t.db(), demo::ClerkCode, QStringLiteral("LIM"), QStringLiteral("ANA"),
                      QStringLiteral("ward3pass"));
        QFAIL("a taken code was accepted");
    } catch (const user::EmployeeCodeTaken& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Employee code 1001 already exists; use passwd to change its password."));
    }
    QCOMPARE(row(demo::ClerkCode), before);

    user::addUser(t.db(), QStringLiteral("3001"), QStringLiteral("LIM"), QStringLiteral("ANA"),
                  QStringLiteral("ward3pass"));
    const QVariantList added = row(QStringLiteral("3001"));
    QCOMPARE(added.value(0).toString(), QStringLiteral("LIM"));
    QVERIFY(user::verifyPassword(added.value(1).toString(), QStringLiteral("ward3pass")));
}

void tst_currentuser::logIn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<ui::LoginBox>("box"); // the box the refusal names
    QTest::newRow("right") << demo::ClerkCode << demo::ClerkPassword << true << QString() << ui::LoginBox::Password;
    QTest::newRow("wrong password") << demo::ClerkCode << QStringLiteral("admit2025") << false
                                    << QStringLiteral("Invalid employee code or password.") << ui::LoginBox::Password;
    QTest::newRow("unknown code") << QStringLiteral("7777") << demo::ClerkPassword << false
                                  << QStringLiteral("Invalid employee code or password.") << ui::LoginBox::Password;
    QTest::newRow("empty code") << QString() << demo::ClerkPassword << false
                                << QStringLiteral("Please type your employee code.") << ui::LoginBox::EmployeeCode;
}

void tst_currentuser::logIn()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, connected);
    QFETCH(QString, refusal);
    QFETCH(ui::LoginBox, box);
    TestDb t;
    t.useForLogins();
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, code, password);
    user::clsWenlocke u;
    u.PasswordDeptCode = QStringLiteral("1");
    u.ShowMain();
    QCOMPARE(u.Connected(), connected);
    if (connected) {
        QCOMPARE(u.employeecode(), code);
        QCOMPARE(u.employeename(), QStringLiteral("Maria Santos"));
        QCOMPARE(u.CompanyName(), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
        QCOMPARE(u.Logo, demo::hospitalLogo());
        QVERIFY(u.sqlconnection().isOpen());
        QVERIFY(sb.boxes.loginMessages.isEmpty());
    } else {
        QCOMPARE(sb.boxes.loginMessages, QStringList{refusal});
        QCOMPARE(sb.boxes.loginBoxes, QList<ui::LoginBox>{box});
        QVERIFY(!u.sqlconnection().isValid());
        QVERIFY(u.employeecode().isEmpty());
    }
    // Nothing is written by a log-in attempt.
    QCOMPARE(db::scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin")).toInt(), 0);
}

void tst_currentuser::aRefusedAttemptCanBeFollowedByARightOne()
{
    TestDb t;
    t.useForLogins();
    // A user without the admitting department's access is refused.
    db::exec(t.db(), QStringLiteral("DELETE FROM Password.tbPasswordAccess WHERE EmployeeID = ?"),
             {demo::SecondClerkCode});
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::SecondClerkCode, demo::ClerkPassword);
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.PasswordDeptCode = QStringLiteral("1");
    u.ShowMain();
    QVERIFY(u.Connected());
    QCOMPARE(u.employeecode(), demo::ClerkCode);
    QCOMPARE(sb.boxes.loginMessages, QStringList{QStringLiteral("You have no access to the admitting module.")});
    QCOMPARE(sb.boxes.loginBoxes, QList<ui::LoginBox>{ui::LoginBox::EmployeeCode});
}

void tst_currentuser::everyRefusalChecksOnePassword_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("storedHash"); // the clerk's stored hash is replaced unless "keep"; "NULL": none
    QTest::newRow("wrong password") << demo::ClerkCode << QStringLiteral("admit2025") << QStringLiteral("keep");
    QTest::newRow("unknown code") << QStringLiteral("7777") << demo::ClerkPassword << QStringLiteral("keep");
    QTest::newRow("no stored hash") << demo::ClerkCode << demo::ClerkPassword << QStringLiteral("NULL");
    QTest::newRow("password stored in clear") << demo::ClerkCode << demo::ClerkPassword << demo::ClerkPassword;
}

// A refusal costs one argon2id check whatever the code, so its time does not tell which codes exist.
void tst_currentuser::everyRefusalChecksOnePassword()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, storedHash);
    TestDb t;
    t.useForLogins();
    if (storedHash == u"NULL")
        db::exec(t.db(), QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = NULL WHERE EmployeeID = ?"),
                 {demo::ClerkCode});
    else if (storedHash != u"keep")
        db::exec(t.db(), QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ? WHERE EmployeeID = ?"),
                 {storedHash, demo::ClerkCode});
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, code, password);
    user::clsWenlocke u;
    const quint64 before = user::passwordVerifications();
    u.ShowMain();
    QCOMPARE(user::passwordVerifications() - before, quint64(1));
    QVERIFY(!u.Connected());
    QCOMPARE(sb.boxes.loginMessages, QStringList{QStringLiteral("Invalid employee code or password.")});
}

namespace {
// Times each log-in check, by the code it was for.
// Each try starts with no failures on record: otherwise a try that follows the third failure of its
// code within the wait is refused without a password check (by design), and whether it does depends on
// how fast a loaded machine gets there.
class TimedBoxes : public ui::ScriptedBoxes {
public:
    explicit TimedBoxes(const QSqlDatabase& db) : m_db(db) {}
    QHash<QString, qint64> fastestNs;
    bool login(const QString& title, const ui::CredentialCheck& check) override
    {
        return ScriptedBoxes::login(title, [&](const ui::Credentials& c) {
            db::exec(m_db, QStringLiteral("DELETE FROM Password.tbAdmLoginFailure"));
            QElapsedTimer clock;
            clock.start();
            auto answer = check(c);
            const qint64 ns = clock.nsecsElapsed();
            fastestNs[c.employeeCode] =
                fastestNs.contains(c.employeeCode) ? std::min(fastestNs[c.employeeCode], ns) : ns;
            return answer;
        });
    }

private:
    QSqlDatabase m_db;
};
} // namespace

// The same through the clock, with a margin that a loaded machine keeps (a wrong password also
// writes its failure, which a busy server slows): the fastest of five refusals of an unknown code
// takes at least a twentieth of the fastest of five wrong passwords (a refusal without a password
// check takes about 1/400).
void tst_currentuser::unknownCodeIsRefusedNoFaster()
{
    TestDb t;
    t.useForLogins();
    TimedBoxes boxes(t.db());
    for (int i = 0; i < 5; ++i) {
        queueLogin(boxes, demo::ClerkCode, QStringLiteral("wrong%1").arg(i));
        queueLogin(boxes, QStringLiteral("7777"), QStringLiteral("wrong%1").arg(i));
    }
    ui::setBoxes(&boxes);
    user::clsWenlocke u;
    u.ShowMain();
    ui::setBoxes(nullptr);
    QCOMPARE(boxes.loginMessages.size(), 10);
    const qint64 known = boxes.fastestNs.value(demo::ClerkCode);
    const qint64 unknown = boxes.fastestNs.value(QStringLiteral("7777"));
    QVERIFY2(
        unknown * 20 >= known,
        qPrintable(QStringLiteral("unknown code %1 ms, wrong password %2 ms").arg(unknown / 1e6).arg(known / 1e6)));
}

void tst_currentuser::waitAfterFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("seconds");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 2;
    QTest::newRow("5") << 5 << 4;
    QTest::newRow("8") << 8 << 32;
    QTest::newRow("9: at most a minute") << 9 << 60;
    QTest::newRow("40") << 40 << 60;
    QTest::newRow("100000") << 100000 << 60;
}

void tst_currentuser::waitAfterFailures()
{
    QFETCH(int, failures);
    QFETCH(int, seconds);
    QCOMPARE(user::loginWaitAfter(failures), seconds);
}

void tst_currentuser::repeatedFailuresMakeTheCodeWait_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("known");
    QTest::newRow("known code") << demo::ClerkCode << true;
    QTest::newRow("unknown code") << QStringLiteral("7777") << false;
}

// Each try is made by a newly started program (a new current-user object and connection): the count
// lives in the database. An unknown code goes through the same steps, so the count tells nothing.
void tst_currentuser::repeatedFailuresMakeTheCodeWait()
{
    QFETCH(QString, code);
    QFETCH(bool, known);
    TestDb t;
    t.useForLogins();
    const QDateTime start(QDate(2024, 3, 7), QTime(9, 0, 0));
    QDateTime now = start;
    db::setClockOverride([&now] { return now; });
    const QString invalid = QStringLiteral("Invalid employee code or password.");
    const auto waitText = [](int s) {
        return QStringLiteral("Too many failed tries for this employee code. Try again in %1 %2.")
            .arg(s)
            .arg(s == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
    };
    struct Step {
        int atMs; // from the start
        bool rightPassword;
        QString refusal;     // empty: accepted
        int checks;          // password checks run
        int failures;        // stored afterwards (0: no row)
        int lastFailureAtMs; // stored afterwards
    };
    const QList<Step> steps{
        {0, false, invalid, 1, 1, 0},
        {0, false, invalid, 1, 2, 0},
        {0, false, invalid, 1, 3, 0},       // from here a wait of 1 s
        {0, true, waitText(1), 0, 3, 0},    // not checked, not counted
        {500, true, waitText(1), 0, 3, 0},  // part of a second left: rounded up
        {1000, false, invalid, 1, 4, 1000}, // a wait of 2 s
        {2000, false, waitText(1), 0, 4, 1000},
        {3000, false, invalid, 1, 5, 3000}, // a wait of 4 s
        {3000, true, waitText(4), 0, 5, 3000},
        {6999, true, waitText(1), 0, 5, 3000},
        {7000, true, known ? QString() : invalid, 1, known ? 0 : 6, 7000},
    };
    for (int i = 0; i < steps.size(); ++i) {
        const Step& s = steps.at(i);
        now = start.addMSecs(s.atMs);
        ui::ScopedScriptedBoxes sb;
        queueLogin(sb.boxes, code, s.rightPassword ? demo::ClerkPassword : QStringLiteral("wrong%1").arg(i));
        user::clsWenlocke u;
        const quint64 before = user::passwordVerifications();
        u.ShowMain();
        const QString where = QStringLiteral("step %1").arg(i);
        QVERIFY2(user::passwordVerifications() - before == quint64(s.checks), qPrintable(where));
        QCOMPARE(u.Connected(), s.refusal.isEmpty());
        QCOMPARE(sb.boxes.loginMessages, s.refusal.isEmpty() ? QStringList() : QStringList{s.refusal});
        QCOMPARE(sb.boxes.loginBoxes,
                 s.refusal.isEmpty() ? QList<ui::LoginBox>() : QList<ui::LoginBox>{ui::LoginBox::Password});
        QSqlQuery q =
            db::exec(t.db(),
                     QStringLiteral("SELECT Failures, LastFailure, Workstation FROM Password.tbAdmLoginFailure "
                                    "WHERE EmployeeID = ?"),
                     {code});
        QCOMPARE(q.next(), s.failures > 0);
        if (s.failures > 0) {
            QVERIFY2(q.value(0).toInt() == s.failures, qPrintable(where));
            QCOMPARE(db::fromDb(q.value(1)), start.addMSecs(s.lastFailureAtMs));
            QCOMPARE(q.value(2).toString(), user::clsWenlocke::workstation());
        }
    }
}

void tst_currentuser::waitHoldsForOneCodeOnOneWorkstation_data()
{
    QTest::addColumn<QString>("failedCode");
    QTest::addColumn<bool>("onThisWorkstation");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("refusal");
    const QString wait = QStringLiteral("Too many failed tries for this employee code. Try again in 60 seconds.");
    QTest::newRow("this code here") << demo::ClerkCode << true << 9 << wait;
    QTest::newRow("at most a minute") << demo::ClerkCode << true << 500 << wait;
    QTest::newRow("this code elsewhere") << demo::ClerkCode << false << 9 << QString();
    QTest::newRow("another code here") << demo::SecondClerkCode << true << 9 << QString();
    QTest::newRow("two failures here") << demo::ClerkCode << true << 2 << QString();
}

void tst_currentuser::waitHoldsForOneCodeOnOneWorkstation()
{
    QFETCH(QString, failedCode);
    QFETCH(bool, onThisWorkstation);
    QFETCH(int, failures);
    QFETCH(QString, refusal);
    TestDb t;
    t.useForLogins();
    const QDateTime now(QDate(2024, 3, 7), QTime(9, 0, 0));
    db::setClockOverride([now] { return now; });
    db::exec(t.db(),
             QStringLiteral("INSERT INTO Password.tbAdmLoginFailure (EmployeeID, Workstation, Failures, LastFailure) "
                            "VALUES (?, ?, ?, ?)"),
             {failedCode, onThisWorkstation ? user::clsWenlocke::workstation() : QStringLiteral("WARD-3-DESK"),
              failures, db::toDb(now)});
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QCOMPARE(u.Connected(), refusal.isEmpty());
    QCOMPARE(sb.boxes.loginMessages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // A good log-in clears the count of its code on this workstation only.
    const int rowsLeft = db::scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Password.tbAdmLoginFailure")).toInt();
    QCOMPARE(rowsLeft, refusal.isEmpty() && failedCode == demo::ClerkCode && onThisWorkstation ? 0 : 1);
}

void tst_currentuser::oldHashIsRenewedAtAGoodLogIn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<bool>("renewed");
    const QString weakest = hashMadeWith(crypto_pwhash_ALG_ARGON2ID13, crypto_pwhash_OPSLIMIT_MIN,
                                         crypto_pwhash_MEMLIMIT_MIN, demo::ClerkPassword);
    const QString argon2i = hashMadeWith(crypto_pwhash_ALG_ARGON2I13, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE, demo::ClerkPassword);
    QTest::newRow("weakest settings, right password") << weakest << true << true;
    QTest::newRow("weakest settings, wrong password") << weakest << false << false;
    QTest::newRow("argon2i, right password") << argon2i << true << true;
    const user::HashCost program = user::defaultHashCost();
    QTest::newRow("current settings, right password")
        << hashMadeWith(crypto_pwhash_ALG_ARGON2ID13, program.ops, program.mem, demo::ClerkPassword) << true << false;
}

void tst_currentuser::oldHashIsRenewedAtAGoodLogIn()
{
    QFETCH(QString, stored);
    QFETCH(bool, rightPassword);
    QFETCH(bool, renewed);
    // The program's own cost, not the fixtures' (restored when the test ends).
    const user::HashCost fixtures = user::hashCost();
    user::setHashCost(user::defaultHashCost());
    const auto restore = qScopeGuard([&] { user::setHashCost(fixtures); });
    TestDb t;
    t.useForLogins();
    const auto storedNow = [&] {
        return db::scalar(t.db(),
                          QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                          {demo::ClerkCode})
            .toString();
    };
    db::exec(t.db(), QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ? WHERE EmployeeID = ?"),
             {stored, demo::ClerkCode});
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, rightPassword ? demo::ClerkPassword : QStringLiteral("admit2025"));
    {
        user::clsWenlocke u;
        u.ShowMain();
        QCOMPARE(u.Connected(), rightPassword);
    }
    const QString after = storedNow();
    QCOMPARE(after != stored, renewed);
    if (renewed) {
        QVERIFY(after.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!user::needsRehash(after));
        QVERIFY(user::verifyPassword(after, demo::ClerkPassword));
        // The renewed hash lets the clerk in again.
        queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
        user::clsWenlocke u;
        u.ShowMain();
        QVERIFY(u.Connected());
        QCOMPARE(storedNow(), after);
    }
}

void tst_currentuser::refusalsAreWrittenToTheTechnicalLog_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("userListGone");
    QTest::addColumn<QString>("why"); // how the logged reason starts
    QTest::newRow("wrong password") << demo::ClerkCode << QStringLiteral("Wrong-Pass-1") << false
                                    << QStringLiteral("Invalid employee code or password.");
    QTest::newRow("unknown code") << QStringLiteral("7777") << QStringLiteral("Wrong-Pass-2") << false
                                  << QStringLiteral("Invalid employee code or password.");
    QTest::newRow("no code") << QString() << QStringLiteral("Wrong-Pass-3") << false
                             << QStringLiteral("Please type your employee code.");
    QTest::newRow("inactive account") << QStringLiteral("2005") << QStringLiteral("Wrong-Pass-4") << false
                                      << QStringLiteral("This user account is not active.");
    QTest::newRow("user list unreadable")
        << demo::ClerkCode << QStringLiteral("Wrong-Pass-5") << true << QStringLiteral("the check failed: ");
}

// Each refused log-in leaves one line: the code typed and the workstation, never the password.
void tst_currentuser::refusalsAreWrittenToTheTechnicalLog()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, userListGone);
    QFETCH(QString, why);
    TestDb t;
    t.useForLogins();
    user::setUserPassword(t.db(), QStringLiteral("2005"), QStringLiteral("Wrong-Pass-4")); // right, but inactive
    if (userListGone)
        db::exec(t.db(), QStringLiteral("ALTER TABLE Password.tbPasswordMain RENAME TO tbPasswordGone"));
    QFile::remove(user::clsWenlocke::logFilePath());
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, code, password);
    if (!userListGone)
        queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword); // accepted: not a refusal
    user::clsWenlocke u;
    u.ShowMain();
    QCOMPARE(u.Connected(), !userListGone);

    const QString log = technicalLog();
    QVERIFY(!log.contains(password));
    QVERIFY(!log.contains(demo::ClerkPassword));
    const QString refusal = QStringLiteral("Log-in refused for employee code \"%1\" on workstation %2: ")
                                .arg(code, user::clsWenlocke::workstation());
    QCOMPARE(log.count(QStringLiteral("Log-in refused")), 1);
    QVERIFY2(log.contains(refusal + why), qPrintable(log));
}

void tst_currentuser::passwordReCheck_data()
{
    QTest::addColumn<QString>("askedFor");
    QTest::addColumn<QVariant>("typed"); // a QString, or invalid for Cancel
    QTest::addColumn<QString>("expected");
    QTest::newRow("right") << demo::ClerkCode << QVariant(demo::ClerkPassword) << demo::ClerkCode;
    QTest::newRow("wrong") << demo::ClerkCode << QVariant(QStringLiteral("nope")) << QString();
    QTest::newRow("cancelled") << demo::ClerkCode << QVariant() << QString();
    QTest::newRow("other clerk") << demo::SecondClerkCode << QVariant(demo::ClerkPassword) << demo::SecondClerkCode;
}

void tst_currentuser::passwordReCheck()
{
    QFETCH(QString, askedFor);
    QFETCH(QVariant, typed);
    QFETCH(QString, expected);
    TestDb t;
    t.useForLogins();
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected());
    sb.boxes.passwords.push_back(typed.isValid() ? std::optional<QString>(typed.toString()) : std::nullopt);
    QFile::remove(user::clsWenlocke::logFilePath());
    QCOMPARE(u.ValidateUserID(askedFor), expected);
    // A wrong password at a re-check is a refused log-in too.
    QCOMPARE(technicalLog().contains(QStringLiteral("Log-in refused for employee code \"%1\"").arg(askedFor)),
             typed.isValid() && expected.isEmpty());
}

// The password confirmation of a save, at the program's own cost: the hash is checked on another thread
// while the main thread goes on (timers run, windows paint), and a click that comes meanwhile is
// swallowed, not held back to start the action again afterwards.
void tst_currentuser::thePasswordCheckLeavesTheWindowsAlive()
{
    TestDb t;
    t.useForLogins();
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected());
    const user::HashCost fixtures = user::hashCost();
    auto restore = qScopeGuard([&] { user::setHashCost(fixtures); });
    user::setHashCost(user::defaultHashCost());
    user::setUserPassword(t.db(), demo::ClerkCode, demo::ClerkPassword);

    QPushButton save(QStringLiteral("Save"));
    save.show();
    int clicks = 0;
    connect(&save, &QPushButton::clicked, this, [&] { ++clicks; });
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start(1);
    // The clerk clicks Save again while the password is being checked.
    const QPointF centre(save.rect().center());
    QCoreApplication::postEvent(&save, new QMouseEvent(QEvent::MouseButtonPress, centre, save.mapToGlobal(centre),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&save, new QMouseEvent(QEvent::MouseButtonRelease, centre, save.mapToGlobal(centre),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    const quint64 aside = user::passwordChecksAside();
    sb.boxes.passwords.push_back(demo::ClerkPassword);
    QCOMPARE(u.ValidateUserID(demo::ClerkCode), demo::ClerkCode);
    QCOMPARE(user::passwordChecksAside(), aside + 1);
    QVERIFY(ticks > 0); // the main thread went on meanwhile
    QCoreApplication::processEvents();
    QCOMPARE(clicks, 0);
}

void tst_currentuser::workAheadOfTheCheckTakesATurnAPiece_data()
{
    QTest::addColumn<int>("piecesBeforeOk"); // done while the log-in box waits for the clerk
    QTest::newRow("OK before any piece") << 0;
    QTest::newRow("OK after two pieces") << 2;
    QTest::newRow("OK after the last piece") << 4;
}

// The work handed ahead of the check runs a piece a turn of the main thread's loop from the moment it is
// given (the log-in box's loop, while the clerk types): a timer runs between any two pieces. A check
// that comes before the last piece runs the pieces left, still a turn each, and its hash starts only
// after the last one, so that the main thread leaves the process's memory alone while the hash runs.
void tst_currentuser::workAheadOfTheCheckTakesATurnAPiece()
{
    QFETCH(int, piecesBeforeOk);
    const QString hash = user::hashPassword(demo::ClerkPassword);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start(0);
    std::atomic<int> pieces{0};
    std::atomic<int> piecesAtHash{-1};
    std::atomic<bool> hashStarted{false};
    QSemaphore lastPieceDone;
    user::setHashHold([&] {
        piecesAtHash = pieces.load();
        hashStarted = true;
        // Held until the last piece while pieces are left (not a wait on the clock: the guard only ends
        // a broken test), so that a piece run beside the hash would see it started.
        if (piecesAtHash < 4)
            lastPieceDone.tryAcquire(1, 10000);
    });
    const auto noHold = qScopeGuard([] { user::setHashHold({}); });
    QList<int> ticksAtPiece;
    int piecesBesideTheHash = 0;
    QEventLoop boxWaits;
    user::runBeforePasswordCheck([&] {
        ticksAtPiece << ticks;
        if (hashStarted)
            ++piecesBesideTheHash;
        ++pieces;
        if (pieces == piecesBeforeOk)
            boxWaits.quit();
        if (pieces < 4)
            return true;
        lastPieceDone.release();
        return false;
    });
    const auto clear = qScopeGuard([] { user::runBeforePasswordCheck({}); });
    if (piecesBeforeOk > 0) {
        QTimer::singleShot(10000, &boxWaits, &QEventLoop::quit); // only ends a broken test
        boxWaits.exec();
    }
    QCOMPARE(pieces.load(), piecesBeforeOk);
    QVERIFY(user::verifyPasswordAside(hash, demo::ClerkPassword));
    QCOMPARE(pieces.load(), 4);
    QCOMPARE(piecesAtHash.load(), 4);
    QCOMPARE(piecesBesideTheHash, 0);
    for (int i = 1; i < ticksAtPiece.size(); ++i)
        QVERIFY2(ticksAtPiece[i] > ticksAtPiece[i - 1], qPrintable(QStringLiteral("no turn before piece %1").arg(i)));
    // Given once: the next check has nothing to do ahead of it.
    QVERIFY(user::verifyPasswordAside(hash, demo::ClerkPassword));
    QCOMPARE(pieces.load(), 4);
}

// A piece that throws ends the work (no piece after it runs); the check still runs its hash, then
// throws what the piece threw.
void tst_currentuser::aPieceThatFailsEndsTheWorkAndTheCheckSaysSo()
{
    const QString hash = user::hashPassword(demo::ClerkPassword);
    int pieces = 0;
    user::runBeforePasswordCheck([&]() -> bool {
        if (++pieces == 2)
            throw db::DbError(QStringLiteral("the second piece failed"));
        return true;
    });
    const quint64 before = user::passwordVerifications();
    QString thrown;
    try {
        user::verifyPasswordAside(hash, demo::ClerkPassword);
    } catch (const db::DbError& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, QStringLiteral("the second piece failed"));
    QCOMPARE(pieces, 2);
    QCOMPARE(user::passwordVerifications(), before + 1);
}

void tst_currentuser::settingsRightNeedsPasswordAndRight()
{
    TestDb t;
    t.useForLogins();
    ui::ScopedScriptedBoxes sb;
    {
        queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword); // may change settings
        user::clsWenlocke u;
        u.ShowMain();
        sb.boxes.passwords.push_back(demo::ClerkPassword);
        QVERIFY(u.CheckUserSettings());
        sb.boxes.passwords.push_back(QStringLiteral("wrong"));
        QVERIFY(!u.CheckUserSettings());
    }
    {
        queueLogin(sb.boxes, demo::SecondClerkCode, demo::ClerkPassword); // may not
        user::clsWenlocke u;
        u.ShowMain();
        sb.boxes.passwords.push_back(demo::ClerkPassword);
        QVERIFY(!u.CheckUserSettings());
    }
}

void tst_currentuser::technicalLogHasOneStampedLinePerCall()
{
    QFile::remove(user::clsWenlocke::logFilePath());
    user::clsWenlocke u;
    u.addlog(QStringLiteral("first"));
    u.addlog(QStringLiteral("two\nlines"));
    QFile f(user::clsWenlocke::logFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\t")).match(lines[0]).hasMatch());
    QVERIFY(lines[0].endsWith(QStringLiteral("\tfirst")));
    QVERIFY(lines[1].endsWith(QStringLiteral("\ttwo lines")));
}

void tst_currentuser::technicalLogIsTheUsersAlone_data()
{
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<bool>("logThere"); // made open to all, as earlier versions made it
    QTest::newRow("nothing there yet") << false << false;
    QTest::newRow("folder there") << true << false;
    QTest::newRow("log open to all") << true << true;
}

void tst_currentuser::technicalLogIsTheUsersAlone()
{
    QFETCH(bool, folderThere);
    QFETCH(bool, logThere);
    const QString path = user::clsWenlocke::logFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir(folder).removeRecursively();
    const auto openToAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (folderThere)
        QVERIFY(QDir().mkpath(folder));
    if (logThere) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly, openToAll));
        QVERIFY(f.setPermissions(openToAll));
    }
    const QFileDevice::Permissions folderBefore = QFileInfo(folder).permissions();
    user::clsWenlocke u;
    u.addlog(QStringLiteral("first"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions file = QFileInfo(path).permissions();
    QVERIFY(file.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(file & others, QFileDevice::Permissions());
    QCOMPARE(file & (QFileDevice::ExeOwner | QFileDevice::ExeUser), QFileDevice::Permissions());
    // A folder made here is the user's alone; one that was there is left as it was.
    const QFileDevice::Permissions dir = QFileInfo(folder).permissions();
    if (folderThere) {
        QCOMPARE(dir, folderBefore);
    } else {
        QCOMPARE(dir & others, QFileDevice::Permissions());
        QVERIFY(dir.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QVERIFY(technicalLog().endsWith(QStringLiteral("\tfirst\n")));
}

void tst_currentuser::unwritableLogLineGoesToStandardError()
{
    // A folder where the log file should be: the log cannot be opened.
    const QString path = user::clsWenlocke::logFilePath();
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    QVERIFY(QDir().mkpath(path));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^The technical log .* cannot be written: \\d{4}-\\d\\d-\\d\\d "
                                                        "\\d\\d:\\d\\d:\\d\\d\t-\tkept all the same$")));
    user::clsWenlocke u;
    u.addlog(QStringLiteral("kept all the same"));
    QVERIFY(QDir(path).removeRecursively());
}

void tst_currentuser::unreadableHospitalNameIsLogged()
{
    TestDb t;
    t.useForLogins();
    db::exec(t.db(), QStringLiteral("ALTER TABLE Patient_Data.tbHospitalInfo RENAME TO tbHospitalGone"));
    QFile::remove(user::clsWenlocke::logFilePath());
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected()); // the log-in stands without the name
    QVERIFY(u.CompanyName().isEmpty());
    QVERIFY(u.Logo.isEmpty());
    QVERIFY2(technicalLog().contains(QStringLiteral("\t1001\tThe hospital's name and address cannot be read: ")),
             qPrintable(technicalLog()));
}

// Qt's SQLite driver must run on the SQLite library the program links (it reads the driver's handle
// through it): when the two differ, the log-in box is not shown; the clerk reads why and what to install
// instead, and the technical log keeps it.
void tst_currentuser::aSqliteDriverOnAnotherLibraryIsRefused()
{
    if (usingPostgres())
        QSKIP("SQLite's driver");
    TestDb t;
    t.useForLogins();
    const QString driverVersion = db::scalar(t.db(), QStringLiteral("SELECT sqlite_version()")).toString();
    QFile::remove(user::clsWenlocke::logFilePath());
    db::detail::setSqliteLibraryForTests(QStringLiteral("3.99.0"), QStringLiteral("2099-01-01 00:00:00 0123abcd"));
    const auto sameLibrary = qScopeGuard([] { db::detail::setSqliteLibraryForTests({}, {}); });
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(!u.Connected());
    QCOMPARE(sb.boxes.logins.size(), size_t(1)); // the log-in box did not ask
    QCOMPARE(sb.boxes.shown.size(), size_t(1));
    const ui::Box box = sb.boxes.shown.front();
    QCOMPARE(box.icon, ui::Icon::Critical);
    const QString why = QStringLiteral("Qt's SQLite driver does not use the SQLite library of this program.");
    QVERIFY2(box.text.startsWith(QStringLiteral("Cannot connect to the hospital database.\n") + why),
             qPrintable(box.text));
    for (const QString& told :
         {QStringLiteral("libqsqlite"), QStringLiteral("runs SQLite ") + driverVersion + QStringLiteral(" ("),
          QStringLiteral("the program runs SQLite 3.99.0 (2099-01-01 00:00:00 0123abcd)"),
          QStringLiteral("the package libqt6sql6-sqlite")})
        QVERIFY2(box.text.contains(told), qPrintable(told + QStringLiteral(" | ") + box.text));
    QVERIFY2(technicalLog().contains(QStringLiteral("Log-in: cannot connect: ") + why), qPrintable(technicalLog()));

    // With the same library on both sides the workstation connects.
    db::detail::setSqliteLibraryForTests({}, {});
    u.ShowMain();
    QVERIFY(u.Connected());
}

void tst_currentuser::databaseWithoutALogoStillGivesTheName()
{
    TestDb t;
    t.useForLogins();
    db::exec(t.db(), QStringLiteral("ALTER TABLE Patient_Data.tbHospitalInfo DROP COLUMN Logo"));
    QFile::remove(user::clsWenlocke::logFilePath());
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected());
    QCOMPARE(u.CompanyName(), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QVERIFY(u.Logo.isEmpty());
    QVERIFY2(technicalLog().contains(QStringLiteral("\t1001\tThe hospital's logo cannot be read: ")),
             qPrintable(technicalLog()));
    QVERIFY(sb.boxes.shown.empty());
}

void tst_currentuser::storedPasswordsAreNeverClear()
{
    TestDb t;
    t.useForLogins();
    QFile::remove(user::clsWenlocke::logFilePath());
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, QStringLiteral("WrongPassword77"));
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected());
    QSqlQuery q = db::exec(t.db(), QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain"));
    while (q.next()) {
        QVERIFY(q.value(0).toString().startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!q.value(0).toString().contains(demo::ClerkPassword));
    }
    QFile f(user::clsWenlocke::logFilePath());
    if (f.open(QIODevice::ReadOnly)) {
        const QString log = QString::fromUtf8(f.readAll());
        QVERIFY(!log.contains(demo::ClerkPassword));
        QVERIFY(!log.contains(QStringLiteral("WrongPassword77")));
    }
    for (const QString& text : sb.boxes.texts() + sb.boxes.loginMessages)
        QVERIFY(!text.contains(QStringLiteral("WrongPassword77")));
}

// After the server ended the session, Reconnect opens the same connection again in place: whoever
// holds it (the class library, the log-in row's connection) goes on with it.
void tst_currentuser::reconnectKeepsTheSameConnection()
{
    TestDb t;
    auto u = signIn(t);
    const QString name = u->sqlconnection().connectionName();
    u->connectionHandle()->setCommandTimeout(120);
    if (usingPostgres()) {
        auto admin = t.openAnother();
        db::scalar(admin->database(), QStringLiteral("SELECT pg_terminate_backend(?)"),
                   {db::scalar(u->sqlconnection(), QStringLiteral("SELECT pg_backend_pid()"))});
    }
    QVERIFY(u->Reconnect());
    QCOMPARE(u->sqlconnection().connectionName(), name);
    QCOMPARE(db::scalar(u->sqlconnection(), QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain")).toInt() > 0,
             true);
    QCOMPARE(u->connectionHandle()->commandTimeout(), 120);
    if (usingPostgres())
        QCOMPARE(db::scalar(u->sqlconnection(), QStringLiteral("SHOW statement_timeout")).toString(),
                 QStringLiteral("2min"));
    modAdmitPatient::ActiveUser.reset();
}

// A good log-in writes nothing when there is nothing to clear, so a save in progress elsewhere does
// not hold it up; a refused one that cannot be counted says the database is busy, not the engine's words.
void tst_currentuser::logInWhileAnotherWorkstationSaves()
{
    TestDb t;
    db::ConnectionSettings s = t.settings;
    s.lockTimeoutSeconds = 0;
    user::clsWenlocke::setConnectionSettings(s);
    auto other = t.openAnother();
    db::Transaction saving(other->database());
    db::exec(other->database(), QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET IDNum = IDNum + 1"));
    ui::ScopedScriptedBoxes sb;
    queueLogin(sb.boxes, demo::ClerkCode, QStringLiteral("wrong"));
    queueLogin(sb.boxes, demo::ClerkCode, demo::ClerkPassword);
    user::clsWenlocke u;
    u.ShowMain();
    QVERIFY(u.Connected());
    if (!usingPostgres())
        QCOMPARE(sb.boxes.loginMessages, QStringList{db::kBusyText});
}

QTEST_MAIN(tst_currentuser)
#include "tst_currentuser.moc"
