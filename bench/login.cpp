// Log-in: how long the check takes to refuse an unknown employee code, and a known code with a wrong
// password, on the demo SQLite database (the two should not tell each other apart); how long an
// accepted log-in takes from OK to the main window painted, as the first log-in of a fresh process
// (each run starts this program again for it); and the password asked again at the admission form's
// Save of an edit, from the clerk's OK in the password box to the next box ("Save Data?"), beside the
// password check alone. Prints the median (and spread) of each, the last against its aim of 300 ms.
// Beside the accepted log-in it prints the hash's own time (argon2id at libsodium's interactive level,
// on its own thread), the rest of the path (OK to painted, less the hash) against its 50 ms, and the
// GUI thread's longest block from OK to painted against the window's 100 ms (a thread posts a call to
// the GUI thread every 2 ms; a block is the longest wait of one, to within the 2 ms). The clerk takes a
// second at the box before OK (a code and a password typed), the GUI thread's loop running meanwhile as
// the real box's does: the main window is built then, as the program builds it while the box waits.
// "Painted" is the main window's first paint while shown (maximized, as the program shows it) and the
// end of that turn, in which Qt hands the painted window to the platform (taken by a call queued at
// the paint: the next turn after it). The platform is Qt's offscreen one unless QT_QPA_PLATFORM says
// otherwise: with QT_QPA_PLATFORM=xcb and DISPLAY on an X server (Xvfb), the window is mapped and its
// pixels sent to the server, as the clerk's are.
//
//   build/bench/login [--runs N] [--folder DIR | --pg NAME]
//
// --folder: the accepted log-ins run on the database in DIR (one made by bench/startup --patients N
// --folder DIR, with the demo clerk) instead of the demo; --pg: on the PostgreSQL database NAME on the
// server QUORVANDE_PG_HOST/PORT/USER point at (one made by bench/startup --patients N --pg NAME).
//
// Every refused try uses a code of its own, so no try is made to wait for an earlier failure.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "CommandLine.h"
#include "GuiTurns.h"
#include "admission/frmAdmitPatient.h"
#include "mainwindow/frmMainNew.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

// Times each check of the queued attempts; known codes start with K, unknown ones with U.
class TimedBoxes : public ui::ScriptedBoxes {
public:
    QList<double> knownMs;
    QList<double> unknownMs;
    bool login(const QString& title, const ui::CredentialCheck& check) override
    {
        return ScriptedBoxes::login(title, [&](const ui::Credentials& c) {
            QElapsedTimer clock;
            clock.start();
            auto answer = check(c);
            (c.employeeCode.startsWith(u'K') ? knownMs : unknownMs) << clock.nsecsElapsed() / 1e6;
            return answer;
        });
    }
};

QString spread(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("median %1 ms   min %2 ms   max %3 ms")
        .arg(ms.at(ms.size() / 2), 0, 'f', 2)
        .arg(ms.first(), 0, 'f', 2)
        .arg(ms.last(), 0, 'f', 2);
}

// The PostgreSQL database name on the server QUORVANDE_PG_* point at.
db::ConnectionSettings postgresDatabase(const QString& name)
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment({});
    s.engine = db::Engine::PostgreSQL;
    s.name = name;
    return s;
}

// One accepted log-in in this process, from OK (the check starts) to the main window shown, on the
// demo in folder, the generated database there (prepared) or the PostgreSQL database named there
// (postgres); prints the milliseconds.
int acceptedOnce(const QString& folder, const QString& kind)
{
    user::clsWenlocke::setConnectionSettings(kind == u"postgres"   ? postgresDatabase(folder)
                                             : kind == u"prepared" ? db::prepareSqliteFolder(folder)
                                                                   : demo::ensureSqliteDemo(folder));
    QPointer<frmMainNew> window;
    QPointer<benchsupport::PaintedWatch> painted;
    // Built ahead as the program builds it, a piece a turn while the log-in box waits.
    ui::registerPiecewisePreparer(QStringLiteral("frmMainNew"), &frmMainNew::preparePiece,
                                  &frmMainNew::discardPrepared);
    ui::registerOpener(QStringLiteral("frmMainNew"), [&window, &painted] {
        window = frmMainNew::create();
        painted = new benchsupport::PaintedWatch(window, [] { return benchsupport::clockNowMs(CLOCK_MONOTONIC); });
        window->showMaximized();
        return static_cast<QWidget*>(window.data());
    });
    benchsupport::DeliveryProbe probe(2);
    double okAtMs = 0;
    struct OkBoxes : ui::ScriptedBoxes {
        double* okAt;
        bool login(const QString& title, const ui::CredentialCheck& check) override
        {
            QEventLoop typing;
            QTimer::singleShot(1000, &typing, &QEventLoop::quit);
            typing.exec();
            return ScriptedBoxes::login(title, [&](const ui::Credentials& c) {
                *okAt = benchsupport::clockNowMs(CLOCK_MONOTONIC); // the clerk pressed OK
                return check(c);
            });
        }
    } ok;
    ok.okAt = &okAtMs;
    // The demo's clerk, or the generated database's (same code, the benchmarks' password).
    QString password = demo::ClerkPassword;
    if (kind == u"postgres" || kind == u"prepared") {
        auto conn = db::Connection::open(user::clsWenlocke::connectionSettings());
        benchsupport::startupRows(conn->database());
        password = benchsupport::clerkPasswordOn(conn->database());
    }
    ok.logins.push_back(ui::Credentials{demo::ClerkCode, password});
    ui::setBoxes(&ok);
    if (!modAdmitPatient::Main()) {
        QTextStream(stderr) << "the clerk " << demo::ClerkCode << " was not let in\n";
        return 1;
    }
    QElapsedTimer waited;
    waited.start();
    while (painted && painted->flushedAt < 0 && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!painted || painted->flushedAt < 0) {
        QTextStream(stderr) << "the main window was not painted\n";
        return 1;
    }
    QTextStream(stdout) << painted->flushedAt - okAtMs << ' ' << user::lastVerificationMs() << ' '
                        << probe.longestDelayMs(okAtMs, painted->flushedAt) << '\n';
    ok.answers.push_back(ui::Answer::Yes); // "Are you sure you want to exit?"
    if (window)
        window->close();
    QApplication::processEvents();
    ui::setBoxes(nullptr);
    return 0;
}

// The password asked again at the Save of an edit on the admission form: the clerk logged in, a
// confined admission of the demo opened for editing, its middle name changed, Save clicked; from the
// OK in the password box (the typed password handed back) to the next box, which is answered No.
// Returns the milliseconds of each run, or nothing when the save did not run as planned.
std::optional<QList<double>> passwordAskedAgain(const db::ConnectionSettings& settings, int runs, QTextStream& out)
{
    using namespace modAdmitPatient;
    struct ClockedBoxes : ui::ScriptedBoxes {
        QElapsedTimer clock;
        QList<double> ms;
        QStringList next;
        std::optional<QString> password(const QString& employeeCode, const QString& title) override
        {
            auto typed = ScriptedBoxes::password(employeeCode, title);
            clock.start(); // the clerk pressed OK
            return typed;
        }
        ui::Answer message(const ui::Box& box) override
        {
            if (clock.isValid()) {
                ms << clock.nsecsElapsed() / 1e6;
                next << box.text.section(u'\n', 0, 0).left(40);
                clock.invalidate();
            }
            return ScriptedBoxes::message(box);
        }
    } boxes;
    ui::setBoxes(&boxes);
    const auto boxesGone = qScopeGuard([] { ui::setBoxes(nullptr); });
    user::clsWenlocke::setConnectionSettings(settings);
    boxes.logins.push_back(ui::Credentials{demo::ClerkCode, demo::ClerkPassword});
    ActiveUser = std::make_shared<user::clsWenlocke>();
    ActiveUser->ShowMain();
    if (!ActiveUser->Connected())
        return std::nullopt;
    UserEmployeeCode = ActiveUser->employeecode();
    QSqlQuery q = db::exec(ActiveUser->sqlconnection(),
                           QStringLiteral("SELECT HospNum, IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL "
                                          "AND RoomID IS NOT NULL ORDER BY IDNum LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    const QString hospNum = q.value(0).toString();
    const QString idNum = q.value(1).toString();
    q.finish();
    QPointer<frmAdmitPatient> form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    if (!form)
        return std::nullopt;
    form->Timer1_Timer();
    boxes.shown.clear();
    const QString middle = form->txtPatientName[2]->text();
    for (int i = 0; i <= runs; ++i) {
        form->txtPatientName[2]->setText(middle + (i % 2 ? QStringLiteral("A") : QStringLiteral("B")));
        boxes.passwords.push_back(demo::ClerkPassword);
        form->cmdOptions_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!form || boxes.ms.size() != i + 1 || !boxes.next.last().startsWith(u"Save Data?")) {
            out << "the save did not ask as planned: " << boxes.texts().join(QStringLiteral(" / ")) << '\n';
            return std::nullopt;
        }
    }
    form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    boxes.ms.removeFirst(); // the warm-up
    ActiveUser.reset();
    return boxes.ms;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = (argc == 3 || argc == 4) && qstrcmp(argv[1], "--accepted-once") == 0;
    QApplication app(argc, argv);
    if (child) {
        QApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
        QApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
        const QString kind = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
        const QString lock = kind == u"postgres" ? QDir::temp().filePath(QStringLiteral("quorvande-login-bench"))
                                                 : QString::fromLocal8Bit(argv[2]);
        qputenv("QUORVANDE_LOCK_FILE", (lock + QStringLiteral(".lock")).toUtf8());
        return acceptedOnce(QString::fromLocal8Bit(argv[2]), kind);
    }
    benchsupport::CommandLine args(kBenchUsage, benchsupport::CommandLine::Folder::None);
    const std::optional<QString> runsArg = args.take(QStringLiteral("--runs"));
    const std::optional<QString> folderArg = args.take(QStringLiteral("--folder"));
    const std::optional<QString> pgArg = args.take(QStringLiteral("--pg"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    QCoreApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toUtf8());

    const int runs = runsArg ? std::clamp(runsArg->toInt(), 1, 9999) : 20;
    QTextStream out(stdout);

    const db::ConnectionSettings settings = demo::ensureSqliteDemo(scratch.filePath(QStringLiteral("demo")));
    {
        // Clerks K0001... with the demo clerk's stored hash.
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        db::Transaction tx(d);
        for (int i = 1; i <= runs; ++i)
            db::exec(d,
                     QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, "
                                    "PasswordHash, AllowSettings, Status) SELECT ?, LastName, FirstName, "
                                    "PasswordHash, 0, 'A' FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                     {QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), demo::ClerkCode});
        tx.commit();
    }
    user::clsWenlocke::setConnectionSettings(settings);

    TimedBoxes boxes;
    for (int i = 1; i <= runs; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        boxes.logins.push_back(ui::Credentials{QStringLiteral("K") + n, QStringLiteral("not-the-password")});
        boxes.logins.push_back(ui::Credentials{QStringLiteral("U") + n, QStringLiteral("not-the-password")});
    }
    ui::setBoxes(&boxes);
    user::clsWenlocke u;
    u.ShowMain();
    ui::setBoxes(nullptr);
    if (u.Connected() || boxes.knownMs.size() != runs || boxes.unknownMs.size() != runs) {
        out << "the refusals did not run as planned\n";
        return 1;
    }
    out << QStringLiteral("log-in refusals, %1 tries each\n").arg(runs);
    out << QStringLiteral("  known code, wrong password: %1\n").arg(spread(boxes.knownMs));
    out << QStringLiteral("  unknown code:               %1\n").arg(spread(boxes.unknownMs));

    // The accepted log-in, each the first of its process, on the same demo database.
    QList<double> acceptedMs;
    QList<double> acceptedHashMs;
    QList<double> acceptedRestMs;
    QList<double> acceptedBlockMs;
    const int starts = std::min(runs, 9);
    for (int i = 0; i < starts; ++i) {
        QProcess again;
        QStringList childArgs{QStringLiteral("--accepted-once"),
                              pgArg ? *pgArg : folderArg ? *folderArg : settings.folder};
        if (pgArg)
            childArgs << QStringLiteral("postgres");
        else if (folderArg)
            childArgs << QStringLiteral("prepared");
        again.start(QCoreApplication::applicationFilePath(), childArgs);
        if (!again.waitForFinished(60000) || again.exitCode() != 0) {
            out << "the accepted log-in did not run as planned: " << again.readAllStandardError() << '\n';
            return 1;
        }
        const QStringList figures = QString::fromLatin1(again.readAllStandardOutput()).trimmed().split(u' ');
        acceptedMs << figures.value(0).toDouble();
        acceptedHashMs << figures.value(1).toDouble();
        acceptedRestMs << figures.value(0).toDouble() - figures.value(1).toDouble();
        acceptedBlockMs << figures.value(2).toDouble();
    }
    out << QStringLiteral("  accepted, OK to main window painted (first log-in of a process, %1 runs%2, platform %4): %3\n")
               .arg(starts)
               .arg(pgArg       ? QStringLiteral(", on the PostgreSQL database ") + *pgArg
                    : folderArg ? QStringLiteral(", on ") + *folderArg
                                : QString())
               .arg(spread(acceptedMs), QGuiApplication::platformName());
    out << QStringLiteral("    the password's hash alone (argon2id, its own thread):       %1\n").arg(spread(acceptedHashMs));
    std::sort(acceptedRestMs.begin(), acceptedRestMs.end());
    out << QStringLiteral("    the rest of the log-in path (OK to painted, less the hash): %1   aim 50 ms: %2\n")
               .arg(spread(acceptedRestMs))
               .arg(acceptedRestMs.at(acceptedRestMs.size() / 2) <= 50 ? QStringLiteral("met") : QStringLiteral("MISSED"));
    const double longestBlock = *std::max_element(acceptedBlockMs.begin(), acceptedBlockMs.end());
    out << QStringLiteral("    the GUI thread's longest block, OK to painted:             %1   every run within 100 ms: %2\n")
               .arg(spread(acceptedBlockMs))
               .arg(longestBlock <= 100 ? QStringLiteral("yes") : QStringLiteral("NO"));

    // The password asked again at a save, and the password check alone beside it.
    const std::optional<QList<double>> again = passwordAskedAgain(settings, runs, out);
    if (!again)
        return 1;
    QList<double> checkMs;
    {
        auto conn = db::Connection::open(settings);
        const QString hash = db::scalar(conn->database(),
                                        QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain "
                                                       "WHERE EmployeeID = ?"),
                                        {demo::ClerkCode})
                                 .toString();
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (!user::verifyPassword(hash, demo::ClerkPassword))
                return 1;
            checkMs << clock.nsecsElapsed() / 1e6;
        }
    }
    // The same step with the cheapest hash: what it takes besides the hash.
    user::setHashCost(user::minimumHashCost());
    {
        auto conn = db::Connection::open(settings);
        user::setUserPassword(conn->database(), demo::ClerkCode, demo::ClerkPassword);
    }
    const std::optional<QList<double>> besides = passwordAskedAgain(settings, runs, out);
    if (!besides)
        return 1;
    QList<double> sorted = *again;
    std::sort(sorted.begin(), sorted.end());
    out << QStringLiteral("password asked again at the admission form's Save of an edit, %1 runs\n").arg(runs);
    out << QStringLiteral("  OK in the password box -> \"Save Data?\": %1   aim 300 ms: %2\n")
               .arg(spread(*again))
               .arg(sorted.at(sorted.size() / 2) <= 300 ? QStringLiteral("met") : QStringLiteral("MISSED"));
    out << QStringLiteral("  the password's hash alone (argon2id):         %1\n").arg(spread(checkMs));
    out << QStringLiteral("  the step with the cheapest hash (the rest):   %1\n").arg(spread(*besides));
    return 0;
}
