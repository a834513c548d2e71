// The room transfer on a large database, on SQLite and on PostgreSQL, and a race for the last bed.
//
//   transfer [FOLDER] [--runs N] [--rounds N] [--reuse-pg] [--statements]
//
// Makes (or reuses) the generated database of 200,000 patients and times, median of 50 runs (after
// one to warm up), a transfer saved end to end as the room-transfer window saves it once the clerk has
// confirmed: rooms::SaveTransfer in one transaction (the admission's row locked, the move with the
// old bed given back and a new one taken through the room ledger, the move's row and its reason, the
// log row, the rooming-in flag, a transfer fee, the audit row, the remark of the log-in row). Each run
// moves another confined patient into a room with a free bed. Beside it, the statements that save ran,
// recorded as it ran (sqlite's trace on SQLite, the database layer's on PostgreSQL), run bare in the
// save's own transactions with the two rooms changing places (which moves the patient back), each with
// the values it bound and kept prepared or prepared anew as the program's connection ran it: on SQLite
// through sqlite itself (or Qt's driver without sqlite's headers), on PostgreSQL through Qt's driver on
// the program's connection; the gap between the two is what the program adds. --statements prints the
// last run's statements as the program ran them and, on SQLite, as sqlite ran the bare ones.
//
// With PostgreSQL (QUORVANDE_PG_PORT and the other QUORVANDE_PG_* set) it also runs the race: two
// processes of this program move, round after round, one patient each into the one free bed of the
// round's room; afterwards no room may hold more patients than its beds plus the additional beds
// granted, and the counters must agree with the occupants. Target: under 20 ms on SQLite.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/RoomLedger.h"
#include "rooms/rules/TransferSave.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <optional>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_transfer");

struct Move {
    QString idNum;
    QString hospNum;
    QString oldRoom;
    QString newRoom;
};

// Confined patients on a regular bed of their own (none rooming in with a mother), each with a room
// that has a free bed other than its own: a move whose statements, the rooms changing places, are also
// the move back.
QList<Move> plannedMoves(const QSqlDatabase& d, int wanted)
{
    QList<Move> moves;
    QSqlQuery free = db::exec(d, QStringLiteral("SELECT RoomID, BedsLeft FROM Build_File.tbCoRoom WHERE BedsLeft > 0 "
                                                "AND Status = 'A' ORDER BY RoomID"));
    QStringList beds;
    while (free.next() && beds.size() < wanted)
        for (int i = 0; i < free.value(1).toInt() && beds.size() < wanted; ++i)
            beds << free.value(0).toString();
    free.finish();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, HospNum, RoomID FROM Patient_Data.tbPatient WHERE "
                                             "DcrDate IS NULL AND RoomID IS NOT NULL AND BedKind = 'R' AND "
                                             "COALESCE(\"room-in\", 0) = 0 ORDER BY IDNum "
                                             "LIMIT %1")
                                  .arg(wanted * 2));
    while (q.next() && moves.size() < beds.size()) {
        const QString room = q.value(2).toString();
        const QString target = beds.at(moves.size());
        if (room == target)
            continue;
        moves << Move{q.value(0).toString(), q.value(1).toString(), room, target};
    }
    if (moves.size() < wanted)
        throw std::runtime_error("Not enough confined patients or free beds in the generated database.");
    return moves;
}

rooms::TransferRecord recordOf(const Move& m, int run)
{
    rooms::TransferRecord r;
    r.idNum = m.idNum;
    r.hospNum = m.hospNum;
    r.lastName = QStringLiteral("BENCH");
    r.firstName = QStringLiteral("PATIENT");
    r.oldRoom = m.oldRoom;
    r.oldRoomRate = QStringLiteral("2200");
    r.newRoom = m.newRoom;
    r.newRoomRate = QStringLiteral("3500");
    const QDateTime at = QDateTime(QDate(2026, 12, 13), QTime(11, 0)).addSecs(60 * run);
    r.transferDateText = at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    r.fee = Money::fromCentavos(15000);
    r.feeText = QStringLiteral("150");
    r.reason = QStringLiteral("NEEDS A PRIVATE ROOM");
    r.employeeCode = kClerk;
    r.employeeName = QStringLiteral("SANTOS, MARIA");
    r.logEmployeeCode = kClerk;
    r.hostName = QStringLiteral("BENCH");
    return r;
}

struct Timing {
    double save = 0;
    double bare = 0;
    int saveStatements = 0; // what one save runs, run bare as well
    int commits = 0;        // the transactions it commits
    QString notAsRun;       // why the bare cannot run the program's way, when it cannot
    QString how;
};

Timing timeTransfers(const QString& engine, const db::ConnectionSettings& settings, int runs, bool show,
                     QTextStream& out)
{
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    benchHospital(d);
    openClerkLogin(d);
    const QList<Move> moves = plannedMoves(d, runs + 1);
    Bare bare(d, settings.folder, true);
    Timing timing;
    timing.how = bare.how();
    std::vector<double> saves;
    std::vector<double> bares;
    // Each run another patient: moved as the window moves it, its statements recorded (untimed, as the
    // trace costs time); those statements then run bare with the two rooms changing places, which moves
    // the patient back; then the move saved again, timed.
    for (int i = 0; i <= runs; ++i) {
        classlib::Admission& a = *modAdmitPatient::CurrentAdmission;
        const Move& m = moves.at(i);
        const rooms::TransferRecord r = recordOf(m, i);
        const auto save = [&] {
            if (rooms::SaveTransfer(d, a, r).outcome != rooms::TransferOutcome::Saved)
                throw std::runtime_error("A transfer was not saved.");
        };
        const QList<Statement> sent = recorded(d, save);
        // The recorded move run bare with the rooms changing places: the patient moved back.
        const double bareMs =
            timedRecorded(bare, sent, {{m.oldRoom, m.newRoom}, {m.newRoom, m.oldRoom}},
                          show && i == runs ? &out : nullptr, engine + QStringLiteral(": the transfer"));
        if (db::scalar(d, QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m.idNum})
                .toString() != m.oldRoom)
            throw std::runtime_error("The bare statements did not move the patient back.");
        QElapsedTimer t;
        t.start();
        save();
        const double saveMs = double(t.nsecsElapsed()) / 1e6;
        timing.saveStatements = statementsOutsideTransactionControl(sent);
        timing.commits = commits(sent);
        timing.notAsRun = notAsRun(sent);
        if (i > 0) { // the first warms up
            saves.push_back(saveMs);
            bares.push_back(bareMs);
        }
    }
    timing.save = median(saves);
    timing.bare = median(bares);
    return timing;
}

// ---- The race for the last bed ----

QString raceRoom(int round)
{
    return QStringLiteral("RC%1").arg(round, 4, 10, QLatin1Char('0'));
}

// The rooms of the race (one bed each, free) and the two patients of each round, written down in a
// table of the race so the two processes find them.
void prepareRace(const QSqlDatabase& d, int rounds)
{
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("CREATE TABLE IF NOT EXISTS Patient_Data.tbBenchRace (Round INTEGER NOT NULL, "
                               "Worker INTEGER NOT NULL, IDNum VARCHAR(20) NOT NULL, PRIMARY KEY (Round, Worker))"));
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbBenchRace"));
    const QString station =
        db::scalar(d, QStringLiteral("SELECT StationID FROM Build_File.tbCoStation LIMIT 1")).toString();
    const QString accommodation =
        db::scalar(d, QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoAccomodation LIMIT 1")).toString();
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND "
                                   "RoomID IS NOT NULL AND RoomID NOT LIKE 'RC%' ORDER BY IDNum DESC LIMIT %1")
                        .arg(rounds * 2));
    QStringList patients;
    while (q.next())
        patients << q.value(0).toString();
    q.finish();
    if (patients.size() < rounds * 2)
        throw std::runtime_error("Not enough confined patients for the race.");
    for (int r = 0; r < rounds; ++r) {
        const QString room = raceRoom(r);
        if (db::scalar(d, QStringLiteral("SELECT 1 FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room}).isValid()) {
            // A room of an earlier race: its occupants go back out (untimed), and it is free again.
            db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = NULL WHERE RoomID = ?"), {room});
            db::exec(d,
                     QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 1, AdditionalBed = 0 WHERE RoomID = ?"),
                     {room});
        } else {
            db::exec(
                d,
                QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                               "TotalBeds, BedsLeft, AdditionalBed, Status) VALUES (?, ?, ?, 3500, 1, 1, 0, 'A')"),
                {room, station, accommodation});
        }
        for (int w = 0; w < 2; ++w)
            db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbBenchRace (Round, Worker, IDNum) VALUES (?, ?, ?)"),
                     {r, w, patients.at(r * 2 + w)});
    }
    tx.commit();
}

// One of the two processes: every round, its patient into the round's room, on a regular bed.
int raceWorker(const db::ConnectionSettings& settings, int worker, int rounds)
{
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    classlib::Admission a([d] { return d; });
    int won = 0;
    int refused = 0;
    for (int r = 0; r < rounds; ++r) {
        const QString idNum =
            db::scalar(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbBenchRace WHERE Round = ? AND Worker = ?"),
                       {r, worker})
                .toString();
        Move m{idNum, {}, {}, raceRoom(r)};
        rooms::TransferRecord rec = recordOf(m, r);
        rec.fee = Money();
        rec.feeText.clear();
        try {
            if (rooms::SaveTransfer(d, a, rec).outcome == rooms::TransferOutcome::Saved)
                ++won;
            else
                ++refused;
        } catch (const db::DbError&) {
            ++refused; // no bed left: the transfer is rolled back whole
        }
    }
    QTextStream(stdout) << won << ' ' << refused << Qt::endl;
    return 0;
}

struct RaceResult {
    int rounds = 0;
    int won = 0;
    int refused = 0;
    int overfull = 0; // rooms holding more patients than beds plus additional beds
    int drifted = 0;  // rooms whose counters disagree with their occupants
};

RaceResult race(const db::ConnectionSettings& settings, int rounds, const QString& program)
{
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    prepareRace(d, rounds);
    QList<QProcess*> workers;
    for (int w = 0; w < 2; ++w) {
        auto* p = new QProcess;
        p->start(program, {QStringLiteral("--race-worker"), QString::number(w), QStringLiteral("--rounds"),
                           QString::number(rounds)});
        workers << p;
    }
    RaceResult out;
    out.rounds = rounds;
    for (QProcess* p : workers) {
        p->waitForFinished(-1);
        const QStringList parts = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        out.won += parts.value(0).toInt();
        out.refused += parts.value(1).toInt();
        delete p;
    }
    for (int r = 0; r < rounds; ++r) {
        const QString room = raceRoom(r);
        const Build_File::RoomLedger::Occupancy o = Build_File::RoomLedger::occupancy(d, room);
        QSqlQuery q = db::exec(d,
                               QStringLiteral("SELECT TotalBeds, AdditionalBed, BedsLeft FROM Build_File.tbCoRoom "
                                              "WHERE RoomID = ?"),
                               {room});
        q.next();
        if (o.occupied() > q.value(0).toInt() + q.value(1).toInt())
            ++out.overfull;
        if (q.value(2).toInt() != o.freeBeds() || q.value(1).toInt() != o.additional)
            ++out.drifted;
    }
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(50);
    const std::optional<QString> roundsArg = args.take(QStringLiteral("--rounds"));
    const int rounds = roundsArg ? std::max(1, roundsArg->toInt()) : 200;
    const int worker = args.take(QStringLiteral("--race-worker")).value_or(QStringLiteral("-1")).toInt();
    const bool reusePg = args.takeReusePg();
    const bool show = args.takeFlag(QStringLiteral("--statements"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    if (worker >= 0)
        return raceWorker(pgSettings(kPgDatabase), worker, rounds);

    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.billingLines = 0;

    struct Figure {
        QString engine;
        Timing t;
    };
    std::optional<RaceResult> raced;
    const std::optional<QList<Figure>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          Figure f{engine, timeTransfers(engine, settings, runs, show, out)};
                          if (settings.engine == db::Engine::PostgreSQL) // and the race for the last bed
                              raced = race(settings, rounds, QCoreApplication::applicationFilePath());
                          return f;
                      });
    if (!figures)
        return 1;
    out << "median of " << runs << " runs each; a transfer saved as the room-transfer window saves it" << Qt::endl;
    for (const Figure& f : *figures) {
        out << "  " << f.engine.leftJustified(12) << QString::number(f.t.save, 'f', 3).rightJustified(9) << " ms"
            << (f.engine == u"SQLite" ? QStringLiteral("   target < 20 ms: %1").arg(f.t.save < 20 ? "met" : "MISSED")
                                      : QString())
            << Qt::endl;
        if (!f.t.notAsRun.isEmpty()) {
            out << "  bare: not measured: " << f.t.notAsRun << Qt::endl;
            continue;
        }
        out << "  " << QStringLiteral("bare").leftJustified(12) << QString::number(f.t.bare, 'f', 3).rightJustified(9)
            << " ms   the save's " << f.t.saveStatements << " statements and " << f.t.commits << " commit(s), as the "
            << "program ran them (" << f.t.how << "; each kept prepared or prepared anew as the program's connection "
            << "ran it); the save takes " << QString::number(f.t.save / f.t.bare, 'f', 2)
            << "x (target 1.5x: " << (f.t.save <= 1.5 * f.t.bare ? "met" : "MISSED") << ")" << Qt::endl;
    }
    if (raced)
        out << "race on PostgreSQL, two processes, " << raced->rounds << " rounds for one free bed each: " << raced->won
            << " moved, " << raced->refused << " refused; rooms over their beds: " << raced->overfull
            << ", rooms whose counters drifted: " << raced->drifted
            << (raced->overfull == 0 && raced->drifted == 0 && raced->won == raced->rounds ? "  (sound)" : "  (FAULT)")
            << Qt::endl;
    return raced && (raced->overfull || raced->drifted) ? 2 : 0;
}
