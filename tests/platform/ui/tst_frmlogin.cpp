// The log-in dialog: where the cursor goes after a refusal, and what it says of a code it cannot look
// for. The real dialog is opened by the current-user component's log-in, typed into and answered by
// the real check.
#include "ClerkPaste.h"
#include "TestDb.h"
#include "platform/ui/qt/QtBoxes.h"
#include "platform/ui/qt/frmLogin.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

struct Seen {
    QString message;
    QString focus; // objectName of the dialog's focus box
    QString codeText;
    QString passwordText;
};

ui::frmLogin* openLoginDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<ui::frmLogin*>(w); dlg && dlg->isVisible())
            return dlg;
    return nullptr;
}

// Types into the open dialog, presses OK, notes what the dialog shows, then cancels it.
void typeAndNote(const QString& code, const QString& password, Seen* seen, int triesLeft = 200)
{
    ui::frmLogin* dlg = openLoginDialog();
    if (!dlg) {
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { typeAndNote(code, password, seen, triesLeft - 1); });
        return;
    }
    auto* txtEmployeeCode = dlg->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"));
    auto* txtPassword = dlg->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    // A code no key types, or one longer than the box, is pasted.
    if (code.contains(QChar(0)) || code.size() > 10)
        pasteOver(txtEmployeeCode, code);
    else
        QTest::keyClicks(txtEmployeeCode, code);
    QTest::keyClicks(txtPassword, password);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    seen->message = dlg->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    seen->focus = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
    seen->codeText = txtEmployeeCode->text();
    seen->passwordText = txtPassword->text();
    dlg->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

} // namespace

class tst_frmlogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        ui::installQtBoxes(); // the real log-in dialog, as the program has it
    }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }
    void cleanup() { db::setClockOverride({}); }

    void cursorGoesToTheBoxTheRefusalNames_data();
    void cursorGoesToTheBoxTheRefusalNames();
    void aFixedCodeKeepsTheCursorInThePassword();
};

void tst_frmlogin::cursorGoesToTheBoxTheRefusalNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("failedBefore"); // failed tries of the code on this workstation, just now
    const QString code = QStringLiteral("txtEmployeeCode");
    const QString pass = QStringLiteral("txtPassword");
    QTest::newRow("both boxes empty") << QString() << QString() << QStringLiteral("Please type your employee code.")
                                      << code << 0;
    QTest::newRow("password only") << QString() << demo::ClerkPassword
                                   << QStringLiteral("Please type your employee code.") << code << 0;
    QTest::newRow("wrong password") << demo::ClerkCode << QStringLiteral("admit2025")
                                    << QStringLiteral("Invalid employee code or password.") << pass << 0;
    QTest::newRow("unknown code") << QStringLiteral("7777") << demo::ClerkPassword
                                  << QStringLiteral("Invalid employee code or password.") << pass << 0;
    QTest::newRow("account not active") << QStringLiteral("2005") << demo::ClerkPassword
                                        << QStringLiteral("This user account is not active.") << code << 0;
    QTest::newRow("no access to admitting")
        << demo::SecondClerkCode << demo::ClerkPassword << QStringLiteral("You have no access to the admitting module.")
        << code << 0;
    // Said as the empty code is: no code whose existence to hide. Never read, so never the database's
    // own answer.
    QTest::newRow("a NUL pasted in the code")
        << demo::ClerkCode + QChar(0) << demo::ClerkPassword
        << QStringLiteral("Employee Code holds a character that cannot be searched for.") << code << 0;
    // Not taken whole by the box of ten, nor cut: the box stays empty and says so.
    QTest::newRow("a code pasted past the box's ten characters")
        << QStringLiteral("10011001100") << demo::ClerkPassword << QStringLiteral("Please type your employee code.")
        << code << 0;
    QTest::newRow("waiting after failures")
        << demo::ClerkCode << demo::ClerkPassword
        << QStringLiteral("Too many failed tries for this employee code. Try again in 4 seconds.") << pass << 5;
}

void tst_frmlogin::cursorGoesToTheBoxTheRefusalNames()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, failedBefore);
    TestDb t;
    t.useForLogins();
    user::setUserPassword(t.db(), QStringLiteral("2005"), demo::ClerkPassword); // an inactive clerk
    db::exec(t.db(), QStringLiteral("DELETE FROM Password.tbPasswordAccess WHERE EmployeeID = ?"),
             {demo::SecondClerkCode});
    const QDateTime now = db::serverNow(t.db());
    db::setClockOverride([now] { return now; });
    if (failedBefore > 0)
        db::exec(t.db(),
                 QStringLiteral("INSERT INTO Password.tbAdmLoginFailure (EmployeeID, Workstation, Failures, "
                                "LastFailure) VALUES (?, ?, ?, ?)"),
                 {code, user::clsWenlocke::workstation(), failedBefore, db::toDb(now)});

    Seen seen;
    QTimer::singleShot(0, [&] { typeAndNote(code, password, &seen); });
    user::clsWenlocke u;
    u.PasswordDeptCode = QStringLiteral("1");
    u.ShowMain(); // the real dialog, until the note-taker cancels it
    QVERIFY(!u.Connected());
    QCOMPARE(seen.message, message);
    QCOMPARE(seen.focus, focus);
    QCOMPARE(seen.codeText, code.size() > 10 ? QString() : code);
    QVERIFY(seen.passwordText.isEmpty());
}

// A password re-check shows its clerk's code read-only: whatever a refusal names, the cursor stays
// in the password box.
void tst_frmlogin::aFixedCodeKeepsTheCursorInThePassword()
{
    ui::frmLogin dlg(
        QStringLiteral("Quorvande - Confirm Password"),
        [](const ui::Credentials&) {
            return ui::CheckAnswer{QStringLiteral("This user account is not active."), ui::LoginBox::EmployeeCode};
        },
        demo::ClerkCode);
    dlg.show();
    QTest::keyClicks(dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword")), QStringLiteral("x"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.focusWidget()->objectName(), QStringLiteral("txtPassword"));
}

QTEST_MAIN(tst_frmlogin)
#include "tst_frmlogin.moc"
