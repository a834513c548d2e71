// Patient list and room tree on a large database.
//
//   patientlist [FOLDER]
//
// Makes (or reuses) a SQLite database of 200,000 patients, 300,000 admissions, 600 rooms and
// 1,000 confined patients, opens the main window on it (offscreen) and prints the median of 20
// runs of: the confined list loaded into the grid (and once more with the paint that follows), the
// room tree built, the room availability list; each next to the same statements run alone through
// sqlite directly.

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
    const double list = medianMs([&] { w->LoadPatientList(QStringLiteral("Refresh")); });
    const double listDrawn = medianMs([&] {
        w->LoadPatientList(QStringLiteral("Refresh"));
        QApplication::processEvents();
    });
    const int listRows = w->model()->rowCount();
    // The same list read through the program's database layer alone (no grid).
    const double listRead = medianMs([&] { (void)patientlist::RunListRequest(ActiveUser->sqlconnection(), confined); });

    // The tree of stations, accommodations and services.
    const double tree = medianMs([&] {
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
    const int roomRows = w->model()->rowCount();

    // The same statements alone.
    RawSqlite raw(scratch.folder);
    int bareRows = 0;
    const double bareList = medianMs([&] { bareRows = raw.run(confined.sql, confined.params); });
    const QStringList treeQueries{patientlist::TreeStatement(patientlist::TreeSource::Stations),
                                  patientlist::TreeStatement(patientlist::TreeSource::Accomodations),
                                  patientlist::TreeStatement(patientlist::TreeSource::Services)};
    const double bareTree = medianMs([&] {
        // Stations three times (patients, availability, status), accommodations twice, services once.
        for (int i : {0, 1, 2, 0, 1, 0})
            raw.run(treeQueries.at(i));
    });
    const double bareRooms = medianMs([&] {
        raw.run(QStringLiteral(
            "SELECT R.RoomID, S.Station, A.Accomodation, R.RoomRate, R.TotalBeds, R.BedsLeft, R.AdditionalBed, "
            "R.RoomStatus, R.Remarks FROM Build_File.tbCoRoom R "
            "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
            "LEFT OUTER JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
            "WHERE 1 = 1 AND R.BedsLeft > 0 ORDER BY R.RoomID"));
        raw.run(QStringLiteral(
            "SELECT P.RoomID, M.LastName, M.FirstName, COALESCE(P2.Confidential, 0) FROM Patient_Data.tbPatient P "
            "INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
            "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
            "WHERE P.DcrDate IS NULL AND P.RoomID IS NOT NULL ORDER BY P.RoomID, M.LastName, M.FirstName"));
    });

    auto line = [&](const char* what, double ms, int rows, double bare, double target) {
        out << QString::fromLatin1(what).leftJustified(34) << QString::number(ms, 'f', 2).rightJustified(8) << " ms  "
            << QString::number(rows).rightJustified(5) << " rows   bare "
            << QString::number(bare, 'f', 2).rightJustified(7) << " ms   x" << QString::number(ms / bare, 'f', 2)
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2").arg(target).arg(ms < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the same statements through " << RawSqlite::how() << Qt::endl;
    out << "median of " << kRuns << " runs; database " << sizes.patients << " patients, " << sizes.admissions
        << " admissions, " << sizes.rooms << " rooms, " << sizes.confined << " confined" << Qt::endl;
    line("confined list into the grid", list, listRows, bareList, 50);
    line("  of which reading the rows", listRead, listRows, bareList, 0);
    line("  and drawn on screen", listDrawn, listRows, bareList, 50);
    line("room tree", tree, treeNodes, bareTree, 30);
    line("room availability list (R)", roomList, roomRows, bareRooms, 0);
    if (bareRows != listRows)
        out << "note: the bare query gave " << bareRows << " rows" << Qt::endl;

    sb.boxes.answers.push_back(ui::Answer::Yes);
    delete w;
    ResetSharedState();
    return 0;
}
