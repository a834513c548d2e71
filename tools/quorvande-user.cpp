// Adds a user of the admitting program, sets a user's password, or marks a user as a supervisor.
//
//   quorvande-user [--folder SQLITE_FOLDER] add CODE LASTNAME FIRSTNAME [--settings] [--supervisor]
//   quorvande-user [--folder SQLITE_FOLDER] passwd CODE
//   quorvande-user [--folder SQLITE_FOLDER] supervisor CODE yes|no
//
// add refuses a code that is taken (exit status 1); passwd changes the password of an existing user.
// The password is read from standard input (one line) and kept only as an argon2id hash. A supervisor
// may confirm the save of an edited admission where the hospital asks for that confirmation;
// supervisor reads no password.
// Without --folder the workstation's database settings are used.

#include "platform/db/Transaction.h"
#include "platform/user/PasswordHash.h"

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace {
// The terminal as it was before the password prompt turned its echo off. A signal that ends the tool
// at the prompt (Ctrl-C, a closed terminal) puts it back first, so the shell is not left blind.
termios savedTerminal{};
volatile sig_atomic_t echoIsOff = 0;

void restoreTerminalAndEnd(int sig)
{
    if (echoIsOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
} // namespace

static QString readPassword()
{
    QTextStream in(stdin);
    QTextStream err(stderr);
    const bool tty = isatty(STDIN_FILENO);
    struct sigaction previous[std::size(kEndingSignals)] = {};
    if (tty) {
        err << "Password: " << Qt::flush;
        tcgetattr(STDIN_FILENO, &savedTerminal);
        struct sigaction restore = {};
        restore.sa_handler = restoreTerminalAndEnd;
        sigemptyset(&restore.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &restore, &previous[i]);
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        echoIsOff = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString pw = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoIsOff = 0;
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &previous[i], nullptr);
        err << '\n';
    }
    return pw;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvande"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvande"));
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);

    db::ConnectionSettings settings = db::ConnectionSettings::fromWorkstation();
    const int f = args.indexOf(QStringLiteral("--folder"));
    if (f >= 0 && f + 1 < args.size()) {
        settings = db::ConnectionSettings{};
        settings.engine = db::Engine::SQLite;
        settings.folder = args.at(f + 1);
        args.remove(f, 2);
    }
    const bool allowSettings = args.removeAll(QStringLiteral("--settings")) > 0;
    const bool supervisor = args.removeAll(QStringLiteral("--supervisor")) > 0;
    // Codes and names are kept without the blanks around them, as the log-in reads a typed code.
    for (QString& a : args)
        a = a.trimmed();
    const bool add = args.size() == 4 && args.at(0) == u"add";
    const bool passwd = args.size() == 2 && args.at(0) == u"passwd";
    const bool mark = args.size() == 3 && args.at(0) == u"supervisor" && (args.at(2) == u"yes" || args.at(2) == u"no");
    if ((!add && !passwd && !mark) || args.at(1).isEmpty()) {
        err << "usage: quorvande-user [--folder FOLDER] add CODE LASTNAME FIRSTNAME [--settings] [--supervisor]\n"
               "       quorvande-user [--folder FOLDER] passwd CODE\n"
               "       quorvande-user [--folder FOLDER] supervisor CODE yes|no\n";
        return 2;
    }
    const QString code = args.at(1).toUpper();
    try {
        auto conn = db::Connection::open(settings);
        const QSqlDatabase db = conn->database();
        if (mark) {
            user::setSupervisor(db, code, args.at(2) == u"yes");
            err << "Done.\n";
            return 0;
        }
        // A taken code is refused before the password is asked (addUser refuses it too).
        if (add && user::userExists(db, code))
            throw user::EmployeeCodeTaken(code);
        const QString password = readPassword();
        if (password.size() < 6) {
            err << "A password needs at least 6 characters.\n";
            return 2;
        }
        db::Transaction tx(db);
        if (add)
            user::addUser(db, code, args.at(2).toUpper(), args.at(3).toUpper(), password, QStringLiteral("1"),
                          allowSettings, supervisor);
        else
            user::setUserPassword(db, code, password);
        tx.commit();
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    err << "Done.\n";
    return 0;
}
