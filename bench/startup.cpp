// Start-up time: from the accepted log-in to the main window shown, on the demo SQLite database.
// Prints the median (and spread) of 20 runs.
//
//   build/bench/startup [--runs N] [--folder SQLITE_FOLDER]
//
// Without --folder a fresh demo database is made in a temporary folder.

#include "mainwindow/frmMainNew.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "startup/DemoDatabase.h"
#include "startup/modAdmitPatient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// Answers the log-in and notes the moment it was accepted.
class TimedBoxes : public ui::ScriptedBoxes {
public:
    QElapsedTimer* clock = nullptr;
    qint64 acceptedAt = -1;
    bool login(const QString& title, const ui::CredentialCheck& check) override
    {
        const bool ok = ScriptedBoxes::login(title, check);
        acceptedAt = clock->nsecsElapsed();
        return ok;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
    QApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QUORVANDE_LOCK_FILE", scratch.filePath(QStringLiteral("lock")).toUtf8());

    QStringList args = app.arguments();
    int runs = 20;
    const int r = args.indexOf(QStringLiteral("--runs"));
    if (r >= 0 && r + 1 < args.size())
        runs = std::max(1, args.at(r + 1).toInt());
    QString folder;
    const int f = args.indexOf(QStringLiteral("--folder"));
    if (f >= 0 && f + 1 < args.size())
        folder = args.at(f + 1);
    if (folder.isEmpty())
        folder = scratch.filePath(QStringLiteral("demo"));
    user::clsWenlocke::setConnectionSettings(demo::ensureSqliteDemo(folder));

    QPointer<frmMainNew> window;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&window] {
        window = new frmMainNew();
        window->show();
        return static_cast<QWidget*>(window.data());
    });

    QTextStream out(stdout);
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        TimedBoxes boxes;
        boxes.clock = &clock;
        boxes.logins.push_back(ui::Credentials{demo::ClerkCode, demo::ClerkPassword});
        ui::setBoxes(&boxes);
        clock.start();
        if (!modAdmitPatient::Main()) {
            out << "start-up failed\n";
            return 1;
        }
        QApplication::processEvents();
        const qint64 shownAt = clock.nsecsElapsed();
        if (!boxes.shown.empty())
            out << "boxes shown during start-up: " << boxes.texts().join(QStringLiteral(" | ")) << '\n';
        ms << (shownAt - boxes.acceptedAt) / 1e6;
        boxes.answers.push_back(ui::Answer::Yes);   // "Are you sure you want to exit?"
        if (window)
            window->close();
        QApplication::processEvents();
        modAdmitPatient::ResetSharedState();
        ui::setBoxes(nullptr);
    }
    std::sort(ms.begin(), ms.end());
    out << QStringLiteral("start-up (log-in accepted -> main window shown), %1 runs on %2\n").arg(runs).arg(folder);
    out << QStringLiteral("  median %1 ms   min %2 ms   max %3 ms   (target < 150 ms)\n")
               .arg(ms.at(ms.size() / 2), 0, 'f', 1)
               .arg(ms.first(), 0, 'f', 1)
               .arg(ms.last(), 0, 'f', 1);
    return 0;
}
