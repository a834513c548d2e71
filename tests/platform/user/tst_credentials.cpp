// The one password check of every password box (user::checkCredentials): its outcome, the hashes it
// runs and the failure count it leaves, and the two procedures that answer on it.
#include "Seed.h"
#include "TestDb.h"
#include "platform/user/Credentials.h"
#include "platform/user/DepartmentAccess.h"
#include "platform/user/LoginFailures.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/SupervisorConfirmation.h"
#include "platform/user/clsWenlocke.h"

#include <QtTest>

using namespace testsupport;
using Outcome = user::CredentialCheck::Outcome;

namespace {
// Each clerk seeded in these tests gets this password; the wrong one in the rows, "admit2025",
// differs only in its last digit.
const QString kPassword = QStringLiteral("admit2026");

// The failures counted for the code on this workstation (0: none on record).
int failuresOf(const QSqlDatabase& db, const QString& code)
{
    // The count is kept per code and workstation, so both must match; toInt() turns an empty
    // answer into the 0 that the rows expect.
    return db::scalar(db,
                      QStringLiteral("SELECT Failures FROM Password.tbAdmLoginFailure "
                                     "WHERE EmployeeID = ? AND Workstation = ?"),
                      {code, user::clsWenlocke::workstation()})
        .toInt();
}

// Records the failures through the program's own function instead of inserting a row, so the count
// and its time are stored as the check will read them. With times 0 nothing is written.
void fail(const QSqlDatabase& db, const QString& code, int times)
{
    for (int i = 0; i < times; ++i)
        user::recordLoginFailure(db, code, user::clsWenlocke::workstation());
}
} // namespace

class tst_credentials : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls this before each data row, not once per test function.
    void init() { QUORVANDE_REQUIRE_ENGINE(); }

    void theCheck_data();
    void theCheck();
    void theProceduresAnswerOnTheCheck_data();
    void theProceduresAnswerOnTheCheck();
    void aCodeTheDatabaseCannotLookForNamesNoUser_data();
    void aCodeTheDatabaseCannotLookForNamesNoUser();
};

void tst_credentials::theCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("failuresBefore"); // of the code typed (trimmed)
    QTest::addColumn<bool>("inactiveIsUnknown");
    QTest::addColumn<int>("outcome"); // Outcome
    QTest::addColumn<int>("failuresAfter");
    QTest::addColumn<int>("hashes"); // argon2id verifications run
    // The outcome travels as an int, so the enum needs no metatype for the data table.
    const int refused = int(Outcome::Refused), waiting = int(Outcome::Waiting), accepted = int(Outcome::Accepted);
    // The spaces around the code must not matter: it is accepted as 1001.
    QTest::newRow("right") << " 1001 " << kPassword << 0 << true << accepted << 0 << 1;
    QTest::newRow("right, failures cleared") << "1001" << kPassword << 2 << true << accepted << 0 << 1;
    QTest::newRow("wrong") << "1001" << "admit2025" << 2 << true << refused << 3 << 1;
    // A code nobody has costs one hash and counts one failure, just as a wrong password does.
    QTest::newRow("unknown code") << "7777" << kPassword << 0 << true << refused << 1 << 1;
    // Only spaces: trimmed, no code is left to count a failure for, yet one hash is still run.
    QTest::newRow("empty code") << "  " << kPassword << 0 << true << refused << 0 << 1;
    // Nine failures make the code wait, so even the right password is refused without a hash and
    // the count stays at 9.
    QTest::newRow("locked out") << "1001" << kPassword << 9 << true << waiting << 9 << 0;
    QTest::newRow("inactive, as unknown") << "1003" << kPassword << 0 << true << refused << 1 << 1;
    // With inactiveIsUnknown false the right password of an inactive clerk is accepted and clears
    // the two failures; the caller has to look at check.active itself.
    QTest::newRow("inactive, checked") << "1003" << kPassword << 2 << false << accepted << 0 << 1;
}

void tst_credentials::theCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(int, failuresBefore);
    QFETCH(bool, inactiveIsUnknown);
    QFETCH(int, outcome);
    QFETCH(int, failuresAfter);
    QFETCH(int, hashes);
    TestDb t(TestDb::SchemaOnly);
    seed::clerk(t.db(), QStringLiteral("1001"), kPassword, {.lastName = "SANTOS", .allowSettings = true});
    seed::clerk(t.db(), QStringLiteral("1003"), kPassword, {.status = "I"});
    // Must come right before the check: the wait runs from the last failure, so the nine of the
    // locked-out row hold only for a limited time.
    fail(t.db(), code.trimmed(), failuresBefore);

    // The counter runs on from row to row, so only its difference around this one call is
    // compared.
    const quint64 before = user::passwordVerifications();
    const user::CredentialCheck check =
        user::checkCredentials(t.db(), code, password,
                               {.columns = QStringLiteral("M.LastName, M.AllowSettings"),
                                .inactiveIsUnknown = inactiveIsUnknown});
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(int(user::passwordVerifications() - before), hashes);
    QCOMPARE(failuresOf(t.db(), code.trimmed()), failuresAfter);
    // Compares two truths: a wait is given when the outcome is Waiting, and in no other case.
    QCOMPARE(check.waitSeconds > 0, check.outcome == Outcome::Waiting);
    if (check.accepted()) {
        // Of the rows only 1001 and 1003 are ever accepted, and 1003 is seeded with status I.
        QCOMPARE(check.active, code.trimmed() == u"1001");
        QVERIFY(user::verifyPassword(check.storedHash, password));
        // The caller's own columns, in its order.
        QCOMPARE(check.row.count(), 2);
        // Clerk 1003 is seeded without a last name, so its accepted row relies on SANTOS being the
        // seed's default too.
        QCOMPARE(check.row.value(0).toString().trimmed(), QStringLiteral("SANTOS"));
        QCOMPARE(check.row.value(1).toInt() != 0, code.trimmed() == u"1001");
    }
}

void tst_credentials::theProceduresAnswerOnTheCheck_data()
{
    QTest::addColumn<bool>("supervisorCheck"); // false: the admitting section's access
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("failuresAfter"); // two failures are on record before
    QTest::newRow("access: admitting clerk") << false << "1001" << kPassword << true << 0;
    // The password is right, so the two failures are cleared although the answer is no.
    QTest::newRow("access: another department") << false << "2001" << kPassword << false << 0;
    // An inactive clerk counts as unknown here: even the right password adds a third failure.
    QTest::newRow("access: inactive admitting clerk") << false << "1003" << kPassword << false << 3;
    QTest::newRow("access: wrong password") << false << "1001" << "admit2025" << false << 3;
    QTest::newRow("supervisor") << true << "2002" << kPassword << true << 0;
    QTest::newRow("supervisor: a clerk who is none") << true << "1001" << kPassword << false << 0;
    QTest::newRow("supervisor: inactive supervisor") << true << "2003" << kPassword << false << 3;
    QTest::newRow("supervisor: wrong password") << true << "2002" << "admit2025" << false << 3;
}

// Each procedure refuses what it must; a right password starts the count again whatever it answers.
void tst_credentials::theProceduresAnswerOnTheCheck()
{
    QFETCH(bool, supervisorCheck);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, answer);
    QFETCH(int, failuresAfter);
    TestDb t(TestDb::SchemaOnly);
    // All five clerks are seeded for each row, so rows differ only in the code, password and
    // procedure asked. 1001 keeps the seed's defaults and has to pass as an admitting clerk.
    seed::clerk(t.db(), QStringLiteral("1001"), kPassword);
    seed::clerk(t.db(), QStringLiteral("1003"), kPassword, {.status = "I"});
    seed::clerk(t.db(), QStringLiteral("2001"), kPassword, {.deptCode = "2"});
    seed::clerk(t.db(), QStringLiteral("2002"), kPassword, {.supervisor = true});
    seed::clerk(t.db(), QStringLiteral("2003"), kPassword, {.status = "I", .supervisor = true});
    // Two failures bring no wait yet, so the password is still checked, and the result is telling:
    // 3 means counted, 0 cleared, 2 left alone.
    fail(t.db(), code, 2);
    QCOMPARE(supervisorCheck ? Patient_Data::sp_Adm_SupervisorConfirmation(t.db(), code, password)
                             : Patient_Data::sp_Adm_User_Department_Access(t.db(), code, password),
             answer);
    QCOMPARE(failuresOf(t.db(), code), failuresAfter);
}

void tst_credentials::aCodeTheDatabaseCannotLookForNamesNoUser_data()
{
    QTest::addColumn<QString>("code");
    // QString::trimmed() removes none of these three characters, so trimming alone would not turn
    // the code into 2002.
    QTest::newRow("a NUL pasted after the code") << QStringLiteral("2002") + QChar(0);
    QTest::newRow("U+FFFF after the code") << QStringLiteral("2002") + QChar(0xFFFF);
    QTest::newRow("U+FEFF before the code") << QChar(0xFEFF) + QStringLiteral("2002");
}

// A user code the database cannot look for as it is (pasted into the log-in, the supervisor's or the
// duplicate-patient confirmation) names no user: refused as an empty code is, with the same work and
// without a read or a failure counted, so no box ever shows the database's answer.
void tst_credentials::aCodeTheDatabaseCannotLookForNamesNoUser()
{
    QFETCH(QString, code);
    TestDb t(TestDb::SchemaOnly);
    // The supervisor 2002 exists with this very password, so a code cut short or stripped of its
    // odd character would be accepted and fail the test.
    seed::clerk(t.db(), QStringLiteral("2002"), kPassword, {.supervisor = true});
    const quint64 before = user::passwordVerifications();
    QCOMPARE(int(user::checkCredentials(t.db(), code, kPassword).outcome), int(Outcome::Refused));
    QCOMPARE(int(user::passwordVerifications() - before), 1);
    QVERIFY(!Patient_Data::sp_Adm_SupervisorConfirmation(t.db(), code, kPassword));
    QVERIFY(!Patient_Data::sp_Adm_User_Department_Access(t.db(), code, kPassword));
    // Counts the whole table after all three calls, so a failure stored under any spelling of the
    // code would show.
    QCOMPARE(db::scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM Password.tbAdmLoginFailure")).toInt(), 0);
}

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_credentials)
#include "tst_credentials.moc"
