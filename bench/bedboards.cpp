// The two bed boards on a large database, on SQLite and on PostgreSQL.
//
//   bedboards [FOLDER] [--runs N] [--reuse-pg]
//
// Makes (or reuses) the generated database of 200,000 patients, 300,000 admissions, 600 rooms and
// 1,000 confined patients, adds once what the boards show beside the patients (staying watchers on a
// regular or an additional bed, housekeeping states, rooms inactive and under repair), logs the bench
// clerk in and prints the median of 20 runs (--runs N: N runs; after one to warm up) of:
//   - the cleaning board ("Clean Rooms", offscreen) refreshed for the accommodation with the most rooms,
//     as Show_Room runs it (read, filled, coloured), and once more with the paint that follows;
//   - the available beds ("Available Beds", offscreen) read again, as its Refresh button runs it, and once
//     more with the paint;
//   - the two room lists read through the rules alone (no grid);
// beside the statements each board sent (recorded as it ran: sqlite's own trace on SQLite, the database
// layer's on PostgreSQL) run bare. Target: each board under 30 ms.
// On SQLite "bare" is sqlite itself; on PostgreSQL each statement sent as the database layer sent it
// (through libpq or Qt's driver, kept prepared or not); a board whose statements cannot be recorded or
// sent that way gets no ratio.
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_bedboards" there and fills it anew (--reuse-pg keeps
// one that already holds the patients).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "platform/db/Transaction.h"
#include "watchers/frmRoomClean.h"
#include "watchers/frmRoomsAvailable.h"
#include "watchers/rules/RoomBoards.h"
#include "watchers/rules/WatcherSave.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTextStream>
#include <optional>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_bedboards");
// The accommodation with the most rooms in the generated database (nine of every station's thirty).
const QString kAccommodation = QStringLiteral("WARD");
constexpr int kWatchers = 200;

// What the boards show beside the confined patients, added once: staying watchers of the first
// confined admissions in their patients' rooms (a regular bed where one is left, else an additional
// one), housekeeping states, and rooms inactive ('I') or under repair ('D').
void prepare(const QSqlDatabase& d)
{
    if (db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")).toInt() > 0)
        return;
    {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET HKStatus = CASE "
                                   "WHEN RoomID LIKE '%3' THEN 'C' WHEN RoomID LIKE '%7' THEN 'H' "
                                   "WHEN RoomID LIKE '%9' THEN 'D' ELSE NULL END"));
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'I' WHERE RoomID LIKE '%11'"));
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'D' WHERE RoomID LIKE '%24'"));
        tx.commit();
    }
    QList<std::pair<QString, QString>> confined; // IDNum, RoomID
    {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, HospNum, RoomID FROM Patient_Data.tbPatient "
                                                 "WHERE DcrDate IS NULL AND RoomID IS NOT NULL ORDER BY IDNum"));
        while (q.next() && confined.size() < kWatchers)
            confined.append({q.value(0).toString() + QLatin1Char('|') + q.value(1).toString(), q.value(2).toString()});
    }
    for (const auto& [ids, room] : confined) {
        watchers::WatcherEntry w;
        w.idNum = ids.section(QLatin1Char('|'), 0, 0);
        w.hospNum = ids.section(QLatin1Char('|'), 1, 1);
        w.lastName = QStringLiteral("BANTAY");
        w.firstName = QStringLiteral("ROSA");
        w.sex = QStringLiteral("F");
        w.roomID = room;
        w.roomRate = 450;
        w.admDate = QDateTime(QDate(2026, 12, 12), QTime(18, 0));
        w.relation = QStringLiteral("MOTHER");
        try {
            watchers::AdmitWatcher(d, w);
        } catch (const db::DbError&) { // no regular bed left: the watcher shares one
            w.additionalBed = true;
            watchers::AdmitWatcher(d, w);
        }
    }
}

struct Figure {
    QString what;
    double ms = 0;
    int rows = 0;
    double bare = 0;
    double target = 0; // 0: none
};

struct Figures {
    QString engine;
    QString how;
    QString noRatio; // why no ratio to the bare is printed; empty: ratios printed
    qint64 patients = 0;
    int watchers = 0;
    QList<Figure> lines;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, QTextStream& out)
{
    using namespace modAdmitPatient;
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = ActiveUser->sqlconnection();
    prepare(d);
    Figures f;
    f.engine = engine;
    f.patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
    f.watchers =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL"))
            .toInt();

    Bare bare(d, settings.folder);
    f.how = bare.how();
    // The statements a run of work sends, recorded as the program sent them, then run bare: the median
    // of runs of them all, in order; rows: the rows they read.
    const auto bareOf = [&](auto&& work, const char* what, int& rows) {
        const QList<Statement> sent = recorded(d, work);
        if (sent.isEmpty()) {
            f.noRatio = QStringLiteral("no ratio: the statements of %1 could not be recorded").arg(QLatin1String(what));
            return 0.0;
        }
        return medianMs(
            [&] {
                rows = 0;
                for (const Statement& st : sent)
                    rows += bare.run(st);
            },
            runs);
    };

    // The cleaning board, the accommodation picked.
    auto* board = new frmRoomClean();
    board->Form_Load();
    board->resize(1000, 700);
    board->show();
    board->findChild<QComboBox*>(QStringLiteral("cboAccomodation"))->setCurrentText(kAccommodation);
    QApplication::processEvents();
    auto* cleanGrid = board->findChild<QTableWidget*>(QStringLiteral("grdRoom"));
    int bareCleanRows = 0;
    const double bareClean = bareOf([&] { board->Show_Room(); }, "Show_Room", bareCleanRows);
    const double clean = medianMs([&] { board->Show_Room(); }, runs);
    const double cleanDrawn = medianMs(
        [&] {
            board->Show_Room();
            QApplication::processEvents();
        },
        runs);
    const int cleanRows = cleanGrid->rowCount();
    int cleanRead = 0;
    const double cleanRules = medianMs([&] { cleanRead = int(bedboards::cleanRooms(d, kAccommodation).size()); }, runs);
    delete board;

    // The available beds, as the Refresh button reads them again.
    auto* available = new frmRoomsAvailable();
    available->show();
    QApplication::processEvents();
    auto* availableGrid = available->findChild<QTableWidget*>(QStringLiteral("grdR"));
    int bareAvailableRows = 0;
    const double bareAvailable = bareOf([&] { available->LoadReservations(); }, "Refresh", bareAvailableRows);
    const double avail = medianMs([&] { available->LoadReservations(); }, runs);
    const double availDrawn = medianMs(
        [&] {
            available->LoadReservations();
            QApplication::processEvents();
        },
        runs);
    const int availRows = availableGrid->rowCount();
    int availRead = 0;
    const double availRules = medianMs([&] { availRead = int(bedboards::availableBeds(d).size()); }, runs);
    delete available;

    if (cleanRows != bareCleanRows || cleanRead != bareCleanRows || availRows != bareAvailableRows ||
        availRead != bareAvailableRows)
        out << "note: the windows, rules and bare statements disagree on the rows (" << cleanRows << "/" << cleanRead
            << "/" << bareCleanRows << ", " << availRows << "/" << availRead << "/" << bareAvailableRows << ")"
            << Qt::endl;
    if (f.noRatio.isEmpty() && !bare.refusal().isEmpty())
        f.noRatio = bare.noRatio();
    if (!sb.boxes.shown.empty())
        out << "note: a box showed: " << sb.boxes.shown.front().text << Qt::endl;

    f.lines = {
        {QStringLiteral("cleaning board (%1), Show_Room").arg(kAccommodation), clean, cleanRows, bareClean, 30},
        {QStringLiteral("  and drawn on screen"), cleanDrawn, cleanRows, bareClean, 30},
        {QStringLiteral("  of which reading the rooms (rules)"), cleanRules, cleanRead, bareClean, 0},
        {QStringLiteral("available beds, Refresh"), avail, availRows, bareAvailable, 30},
        {QStringLiteral("  and drawn on screen"), availDrawn, availRows, bareAvailable, 30},
        {QStringLiteral("  of which reading the rooms (rules)"), availRules, availRead, bareAvailable, 0},
    };
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    const bool reusePg = args.takeReusePg();
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          Figures f = run(engine, settings, runs, out);
                          modAdmitPatient::ResetSharedState(); // the clerk logs out before the next run
                          return f;
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << " runs each; " << sizes.rooms << " rooms, " << sizes.confined
        << " confined admissions" << Qt::endl;
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients, " << f.watchers << " staying watchers (bare: " << f.how
            << ")" << Qt::endl;
        for (const Figure& l : f.lines)
            out << ("  " + l.what).leftJustified(42) << QString::number(l.ms, 'f', 2).rightJustified(8) << " ms  "
                << QString::number(l.rows).rightJustified(4) << " rows   bare "
                << QString::number(l.bare, 'f', 2).rightJustified(6) << " ms   "
                << (f.noRatio.isEmpty() ? QStringLiteral("x") + QString::number(l.ms / l.bare, 'f', 2) : f.noRatio)
                << (l.target > 0
                        ? QStringLiteral("   target < %1 ms: %2").arg(l.target).arg(l.ms < l.target ? "met" : "MISSED")
                        : QString())
                << Qt::endl;
    }
    return 0;
}
