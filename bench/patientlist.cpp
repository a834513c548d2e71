// Patient list and room tree on a large database.
//
//   patientlist [FOLDER]
//
// Makes (or reuses) a SQLite database of 200,000 patients, 300,000 admissions, 600 rooms and
// 1,000 confined patients, opens the main window on it (offscreen) and prints the median of 20
// runs of: the confined list loaded into the grid (and once more with the paint that follows), the
// room tree built, the room availability list; each next to the statements it sent (recorded as
// sqlite ran them, with their values) run alone through sqlite directly on a connection of the
// program's session settings. The confined list also gives its minimum and its ratio to its own
// read among those statements, bare, against the aim of 1.5x.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>

using namespace benchsupport;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        return 1;
    using namespace modAdmitPatient;

    auto* w = new frmMainNew();
    w->Timer1->stop();
    w->resize(1600, 1000);
    w->show();
    QApplication::processEvents();

    // The confined list of all stations, as the first timer tick loads it.
    w->LoadPatientList(QStringLiteral("ADD"));
    const patientlist::ListRequest confined = w->QueryHistory().last();
    // Filled, coloured and laid out; then the same with the window's next paint.
    std::vector<double> listRuns;
    const double list = medianMs([&] {
        QElapsedTimer t;
        t.start();
        w->LoadPatientList(QStringLiteral("Refresh"));
        listRuns.push_back(double(t.nsecsElapsed()) / 1e6);
    });
    const QList<Statement> listSent = recorded(ActiveUser->sqlconnection(), [&] { w->LoadPatientList(QStringLiteral("Refresh")); });
    const double listDrawn = medianMs([&] {
        w->LoadPatientList(QStringLiteral("Refresh"));
        QApplication::processEvents();
    });
    const int listRows = w->model()->rowCount();
    // The same list read through the program's database layer alone (no grid).
    const double listRead = medianMs([&] { (void)patientlist::runListRequest(ActiveUser->sqlconnection(), confined); });

    // The tree of stations, accommodations and services.
    const double tree = medianMs([&] {
        w->loadTree();
        QApplication::processEvents();
    });
    const QList<Statement> treeSent = recorded(ActiveUser->sqlconnection(), [&] {
        w->loadTree();
        QApplication::processEvents();
    });
    const int treeNodes = [&] {
        int n = 0;
        for (QTreeWidgetItemIterator it(w->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"))); *it; ++it)
            ++n;
        return n;
    }();

    // Room availability of every station.
    w->tvTreeView_NodeClick(w->treeNode(QStringLiteral("R")));
    const double roomList = medianMs([&] { w->LoadPatientList(QStringLiteral("Refresh")); });
    const QList<Statement> roomSent = recorded(ActiveUser->sqlconnection(), [&] { w->LoadPatientList(QStringLiteral("Refresh")); });
    const int roomRows = w->model()->rowCount();

    // The statements alone, as each sent them.
    RawSqlite raw(scratch.folder);
    auto runAll = [&raw](const QList<Statement>& sent) {
        int rows = 0;
        for (const Statement& st : sent)
            rows += raw.run(st);
        return rows;
    };
    // The list's own read among what it sent: the recorded statement that is the request's text, its
    // values written in (the text up to its first value).
    const QString head = confined.sql.left(confined.sql.indexOf(QLatin1Char('?'))).simplified();
    const auto ownRead = std::find_if(listSent.begin(), listSent.end(), [&](const Statement& st) {
        return !head.isEmpty() && st.sql.simplified().startsWith(head);
    });
    if (ownRead == listSent.end()) {
        out << "The list's read is not among the statements it sent: no bare figure, no ratio." << Qt::endl;
        return 1;
    }
    int bareRows = 0;
    std::vector<double> bareListRuns;
    const double bareList = medianMs([&] {
        QElapsedTimer t;
        t.start();
        bareRows = raw.run(*ownRead);
        bareListRuns.push_back(double(t.nsecsElapsed()) / 1e6);
    });
    const double bareListSent = medianMs([&] { runAll(listSent); });
    const double bareTree = medianMs([&] { runAll(treeSent); });
    const double bareRooms = medianMs([&] { runAll(roomSent); });

    const QString why = notAsRun(listSent + treeSent + roomSent);
    auto line = [&](const char* what, double ms, int rows, double bare, double target) {
        out << QString::fromLatin1(what).leftJustified(34) << QString::number(ms, 'f', 2).rightJustified(8) << " ms  "
            << QString::number(rows).rightJustified(5) << " rows   bare "
            << QString::number(bare, 'f', 2).rightJustified(7) << " ms   "
            << (why.isEmpty() ? QStringLiteral("x") + QString::number(ms / bare, 'f', 2) : QStringLiteral("no ratio"))
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2").arg(target).arg(ms < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the same statements through " << raw.how() << Qt::endl;
    if (!why.isEmpty())
        out << "no ratio: " << why << Qt::endl;
    out << "median of " << kRuns << " runs; database " << sizes.patients << " patients, " << sizes.admissions
        << " admissions, " << sizes.rooms << " rooms, " << sizes.confined << " confined" << Qt::endl;
    line("confined list into the grid", list, listRows, bareList, 50);
    line("  of which reading the rows", listRead, listRows, bareList, 0);
    line("  and drawn on screen", listDrawn, listRows, bareList, 50);
    line("room tree", tree, treeNodes, bareTree, 30);
    line("room availability list (R)", roomList, roomRows, bareRooms, 0);
    // The confined list against its statement bare: min / median of the runs (the warm-up apart).
    listRuns.erase(listRuns.begin());
    bareListRuns.erase(bareListRuns.begin());
    const double listMin = *std::min_element(listRuns.begin(), listRuns.end());
    const double bareMin = *std::min_element(bareListRuns.begin(), bareListRuns.end());
    if (why.isEmpty())
        out << "confined list min / median " << QString::number(listMin, 'f', 2) << " / "
            << QString::number(list, 'f', 2) << " ms, its statement bare " << QString::number(bareMin, 'f', 2) << " / "
            << QString::number(bareList, 'f', 2) << " ms: x" << QString::number(listMin / bareMin, 'f', 2) << " / x"
            << QString::number(list / bareList, 'f', 2) << " (aim 1.5x: " << (list <= 1.5 * bareList ? "met" : "MISSED")
            << "); every statement the list sent (" << listSent.size() << ") bare "
            << QString::number(bareListSent, 'f', 2) << " ms" << Qt::endl;
    if (bareRows != listRows)
        out << "note: the bare query gave " << bareRows << " rows" << Qt::endl;

    sb.boxes.answers.push_back(ui::Answer::Yes);
    delete w;
    ResetSharedState();
    return 0;
}
