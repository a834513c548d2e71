// The user tool (tools/quorvande-user), run as a clerk's administrator runs it: add a new clerk, a
// taken code refused, passwd on an existing and an unknown code.
#include "SourcePaths.h"
#include "TestDb.h"
#include "platform/user/PasswordHash.h"
#include "services/DemoDatabase.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <csignal>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace testsupport;

// Each data row of addAndPasswd runs the built tool once as a child process and judges it by
// standard error, exit code and the rows left in the database, with no call into the tool's own
// functions. The terminal test stands apart because a pipe has no echo to lose.
class tst_quorvandeuser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }

    void addAndPasswd_data();
    void addAndPasswd();
    void anInterruptedPromptGivesTheEchoBack();
};

void tst_quorvandeuser::addAndPasswd_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("typed"); // the password line on standard input
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // standard error, whole
    QTest::addColumn<QString>("code");
    // An empty lastName means that the code must have no row at all afterwards. addAndPasswd then
    // skips the password and supervisor columns, so their values in such a row are not looked at.
    QTest::addColumn<QString>("lastName"); // of the code afterwards
    QTest::addColumn<QString>("password"); // that the code's stored hash takes afterwards
    QTest::addColumn<bool>("supervisor");  // the code is a supervisor afterwards
    // The name is typed "Lim" and expected as "LIM": the tool stores a new clerk's last name in
    // capitals.
    QTest::newRow("add a new code") << QStringList{QStringLiteral("add"), QStringLiteral("3001"), QStringLiteral("Lim"),
                                                   QStringLiteral("Ana")}
                                    << QStringLiteral("ward3pass") << 0 << QStringLiteral("Done.\n")
                                    << QStringLiteral("3001") << QStringLiteral("LIM") << QStringLiteral("ward3pass")
                                    << false;
    // The refusal must leave the old row whole: the last name is still Santos and the demo
    // password still verifies, so neither "Lim" nor "ward3pass" got in.
    QTest::newRow("add a taken code") << QStringList{QStringLiteral("add"), demo::ClerkCode, QStringLiteral("Lim"),
                                                     QStringLiteral("Ana")}
                                      << QStringLiteral("ward3pass") << 1
                                      << QStringLiteral("Employee code 1001 already exists; use passwd to change its "
                                                        "password.\n")
                                      << demo::ClerkCode << QStringLiteral("Santos") << demo::ClerkPassword << false;
    // Only the hash may change here. The last name and the supervisor mark are expected as the
    // demo data has them.
    QTest::newRow("passwd of a clerk") << QStringList{QStringLiteral("passwd"), demo::ClerkCode}
                                       << QStringLiteral("ward3pass") << 0 << QStringLiteral("Done.\n")
                                       << demo::ClerkCode << QStringLiteral("Santos") << QStringLiteral("ward3pass")
                                       << false;
    // passwd must not create the user it cannot find, hence the empty lastName.
    QTest::newRow("passwd of an unknown code")
        << QStringList{QStringLiteral("passwd"), QStringLiteral("9999")} << QStringLiteral("ward3pass") << 1
        << QStringLiteral("No user has the code 9999.\n") << QStringLiteral("9999") << QString() << QString() << false;
    QTest::newRow("add a supervisor") << QStringList{QStringLiteral("add"), QStringLiteral("3002"),
                                                     QStringLiteral("Tan"), QStringLiteral("Leo"),
                                                     QStringLiteral("--supervisor")}
                                      << QStringLiteral("ward3pass") << 0 << QStringLiteral("Done.\n")
                                      << QStringLiteral("3002") << QStringLiteral("TAN") << QStringLiteral("ward3pass")
                                      << true;
    // Codes are kept as the log-in reads them, without the blanks around them.
    QTest::newRow("add a code typed with blanks")
        << QStringList{QStringLiteral("add"), QStringLiteral(" 3003 "), QStringLiteral(" Go "), QStringLiteral("Mia")}
        << QStringLiteral("ward3pass") << 0 << QStringLiteral("Done.\n") << QStringLiteral("3003")
        << QStringLiteral("GO") << QStringLiteral("ward3pass") << false;
    // The check for a taken code has to use the trimmed code. Compared as typed, " 1001" would
    // look new and be added beside 1001; the message also quotes it without the blank.
    QTest::newRow("add a taken code typed with a blank")
        << QStringList{QStringLiteral("add"), QStringLiteral(" ") + demo::ClerkCode, QStringLiteral("Lim"),
                       QStringLiteral("Ana")}
        << QStringLiteral("ward3pass") << 1
        << QStringLiteral("Employee code 1001 already exists; use passwd to change its password.\n") << demo::ClerkCode
        << QStringLiteral("Santos") << demo::ClerkPassword << false;
    // No password is read: the clerk's stays.
    QTest::newRow("make a clerk a supervisor")
        << QStringList{QStringLiteral("supervisor"), demo::ClerkCode, QStringLiteral("yes")} << QString() << 0
        << QStringLiteral("Done.\n") << demo::ClerkCode << QStringLiteral("Santos") << demo::ClerkPassword << true;
    // As with passwd, an unknown code ends with exit code 1 and no row made for it.
    QTest::newRow("supervisor of an unknown code")
        << QStringList{QStringLiteral("supervisor"), QStringLiteral("9999"), QStringLiteral("yes")} << QString() << 1
        << QStringLiteral("No user has the code 9999.\n") << QStringLiteral("9999") << QString() << QString() << false;
}

void tst_quorvandeuser::addAndPasswd()
{
    QFETCH(QStringList, args);
    QFETCH(QString, typed);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, code);
    QFETCH(QString, lastName);
    QFETCH(QString, password);
    QFETCH(bool, supervisor);
    // Built anew for every data row. The passwd row changes the demo clerk's password, and later
    // rows expect the old one again.
    TestDb t;

    // SQLite through --folder; PostgreSQL through the workstation's settings, as at a desk.
    QTemporaryDir home;
    // The variable goes into the child's environment only. QSettings looks for user settings under
    // XDG_CONFIG_HOME, so the tool reads the temporary folder and not the settings of whoever runs
    // the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    if (t.settings.engine == db::Engine::SQLite) {
        // The folder option goes in front of the command, giving for example: --folder, the path,
        // add, 3001, Lim, Ana.
        args = QStringList{QStringLiteral("--folder"), t.settings.folder} + args;
    } else {
        // The path is the config folder set above, then organisation and application name, where
        // QSettings looks on Unix. The object must go out of scope before the tool starts, since
        // its destructor writes the values to disk.
        QSettings s(home.filePath(QStringLiteral("config/Quorvande/Quorvande.conf")), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Database"));
        s.setValue(QStringLiteral("Engine"), QStringLiteral("postgresql"));
        s.setValue(QStringLiteral("Host"), t.settings.host);
        s.setValue(QStringLiteral("Port"), t.settings.port);
        s.setValue(QStringLiteral("Name"), t.settings.name);
        s.setValue(QStringLiteral("User"), t.settings.user);
        s.setValue(QStringLiteral("Password"), t.settings.password);
    }

    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(sourcepaths::userTool(), args);
    QVERIFY(tool.waitForStarted());
    // One line is written even for the supervisor command, where typed is empty and a bare newline
    // goes out. Closing the channel then gives end of file, so a tool that asked for more input
    // would not sit waiting for it.
    tool.write((typed + QLatin1Char('\n')).toUtf8());
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // Compared whole and before the exit code, so a failure shows the tool's own message. No row
    // expects "Password: ", so the prompt must stay away when standard input is a pipe.
    QCOMPARE(QString::fromUtf8(tool.readAllStandardError()), said);
    QCOMPARE(tool.exitCode(), exitCode);

    QSqlQuery q = db::exec(t.db(),
                           QStringLiteral("SELECT LastName, PasswordHash, IsSupervisor FROM Password.tbPasswordMain "
                                          "WHERE EmployeeID = ?"),
                           {code});
    // A row must be found exactly when the data row names a last name.
    QCOMPARE(q.next(), !lastName.isEmpty());
    if (!lastName.isEmpty()) {
        QCOMPARE(q.value(0).toString(), lastName);
        // The password is checked against the stored hash through the platform's own function, so
        // the test does not depend on the hash's text.
        QVERIFY(user::verifyPassword(q.value(1).toString(), password));
        QCOMPARE(q.value(2).toInt() == 1, supervisor);
        // Ends the SELECT, which is still active after one next(), before the next statement runs
        // on the connection.
        q.finish();
        // One access row for each code, whether just added or already there: neither a refused add
        // nor passwd may leave a second.
        QCOMPARE(db::scalar(t.db(),
                            QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordAccess WHERE EmployeeID = ?"),
                            {code})
                     .toInt(),
                 1);
    }
}

// Ctrl-C at the password prompt of a terminal: the tool ends, and the terminal has its echo again.
void tst_quorvandeuser::anInterruptedPromptGivesTheEchoBack()
{
    TestDb t(TestDb::SchemaOnly);
    if (t.settings.engine != db::Engine::SQLite)
        QSKIP("The prompt is the same on either engine.");
    int master = -1;
    int terminal = -1;
    QVERIFY(::openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
    // QVERIFY returns from the function on failure, so the descriptors are closed by a guard and
    // not at the end.
    auto closeBoth = qScopeGuard([&] {
        ::close(master);
        ::close(terminal);
    });
    // The echo must be on to begin with, or finding it on at the end would prove nothing.
    termios before{};
    QVERIFY(::tcgetattr(terminal, &before) == 0);
    QVERIFY(before.c_lflag & ECHO);

    QProcess tool;
    // Runs in the child just before the tool is executed. Only standard input becomes the
    // terminal; standard error stays a pipe, so the prompt can be read here. The terminal is not
    // made the child's controlling one, so SIGINT is sent with kill further down.
    tool.setChildProcessModifier([terminal] { ::dup2(terminal, STDIN_FILENO); });
    tool.start(sourcepaths::userTool(),
               {QStringLiteral("--folder"), t.settings.folder, QStringLiteral("add"), QStringLiteral("3004"),
                QStringLiteral("Lim"), QStringLiteral("Ana")});
    QVERIFY(tool.waitForStarted());
    // The prompt comes just before the echo goes off: wait for both.
    QByteArray said;
    termios during{};
    // At most 300 rounds of 100 ms, about 30 seconds. The loop ends early once the prompt has been
    // read and the terminal reports its echo off.
    for (int i = 0;
         i < 300 && !(said.contains("Password: ") && ::tcgetattr(terminal, &during) == 0 && !(during.c_lflag & ECHO));
         ++i) {
        tool.waitForReadyRead(100);
        said += tool.readAllStandardError();
    }
    // This check has to come first. Without the prompt, tcgetattr was never reached and during is
    // still all zero, which the next check would take for an echo switched off.
    QVERIFY2(said.contains("Password: "), said.constData());
    QVERIFY(!(during.c_lflag & ECHO));
    ::kill(pid_t(tool.processId()), SIGINT);
    QVERIFY(tool.waitForFinished(30000));
    // QProcess reports a death by signal as CrashExit. A tool that caught SIGINT and then left
    // through a normal exit would fail here.
    QCOMPARE(tool.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
    termios after{};
    // The echo setting belongs to the terminal and outlives the process, so it can be read through
    // the test's own descriptor after the tool has gone.
    QVERIFY(::tcgetattr(terminal, &after) == 0);
    QVERIFY(after.c_lflag & ECHO);
    // The interrupted add must not have written the clerk.
    QVERIFY(!user::userExists(t.db(), QStringLiteral("3004")));
}

QTEST_MAIN(tst_quorvandeuser)
#include "tst_quorvandeuser.moc"
