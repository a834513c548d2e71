// The main window's four polls on a large database.
//
//   polls [FOLDER]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions, gives
// its shared request tables 50,000 rows of each kind (hand-over requests, newborn registrations,
// discharge notices, room-transfer requests; all of them dealt with), logs in and prints the median
// of 20 rounds of the four checks as the main window runs them: asked on the window's thread, each
// run on the polls' own thread and connection, the four answers taken in on the window's thread
// (target under 20 ms); how long the window's thread spends asking; the four checks in turn on the
// user's connection; and each check's statements (recorded as sqlite ran them, the discharge-notice
// check's clock read among them) alone through sqlite directly. All of it once with nothing
// waiting and once with one request of each kind waiting. The waiting rows are taken away again,
// so the folder can be used for the next run.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "mainwindow/rules/Polls.h"
#include "platform/db/Transaction.h"
#include "services/modAdmitPatient.h"

#include <QCoreApplication>
#include <QTextStream>
#include <array>

using namespace benchsupport;
using polls::Poll;

namespace {

constexpr int kPerKind = 50000;
// The employee who "asks" for the waiting rows this benchmark adds, so it can take them away again.
const QString kBench = QStringLiteral("BENCHWAIT");

const char* const kPollNames[polls::kPollCount] = {"hand-over requests waiting", "newborns registered",
                                                   "discharge notices billed or paid today",
                                                   "transfer requests waiting"};

// One request of each kind waiting (waiting true), or none of this benchmark's.
void setWaiting(const QSqlDatabase& d, const datagen::Sizes& sizes, bool waiting)
{
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbEr_Admitting_Communication WHERE RequestBy = ?"), {kBench});
    db::exec(d, QStringLiteral("DELETE FROM Station.tbNewBornRegistration WHERE AdmittingNurse = ?"), {kBench});
    db::exec(d, QStringLiteral("DELETE FROM Station.tbNurseDischargeNotice WHERE NurseID = ?"), {kBench});
    db::exec(d, QStringLiteral("DELETE FROM Station.tbRoomTransferRequest WHERE RequestBy = ?"), {kBench});
    if (waiting) {
        const QVariant now = db::toDb(db::serverNow(d));
        // The last admission of the generated data is confined.
        const QString idNum = QStringLiteral("%1").arg(sizes.admissions, 8, 10, QLatin1Char('0'));
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                "RequestDate, RecordStatus) VALUES ('00000001', 'ER-BENCH', ?, ?, NULL)"),
                 {kBench, now});
        db::exec(
            d,
            QStringLiteral("INSERT INTO Station.tbNewBornRegistration (IDNum, Status, LastName, Firstname, Gender, "
                           "AdmissionDateTime, AdmittingNurse, MotherIDnum) "
                           "VALUES ('NB-BENCH', 'X', 'BENCH', 'BABY GIRL', 'F', ?, ?, ?)"),
            {now, kBench, idNum});
        db::exec(d,
                 QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, "
                                "BilledDate, NurseID) VALUES (?, ?, 'A', ?, ?)"),
                 {idNum, now, now, kBench});
        db::exec(d,
                 QStringLiteral("INSERT INTO Station.tbRoomTransferRequest (IDNum, NewRoomID, RequestDate, RequestBy, "
                                "RecordStatus) VALUES (?, '0101', ?, ?, 'P')"),
                 {idNum, now, kBench});
    }
    tx.commit();
}

struct Figures {
    double round = 0;   // one round of the four checks, as the window runs them
    double asking = 0;  // of which the window's thread asking
    double inTurn = 0;  // the four checks in turn on the user's connection
    double bareAll = 0; // the four queries alone
    std::array<double, polls::kPollCount> bare{};
    int found = 0; // polls that found work (through the board, in every round)
    int foundInTurn = 0;
    QString notAsRun; // why the bare does not run the checks' statements as they ran, when it does not
};

Figures measure(polls::PollBoard& board, RawSqlite& raw, int& answers)
{
    Figures f;
    const auto user = [] { return modAdmitPatient::ActiveUser->sqlconnection(); };
    std::vector<double> asking;
    f.round = medianMs([&] {
        answers = 0;
        QElapsedTimer t;
        t.start();
        board.checkAll();
        asking.push_back(double(t.nsecsElapsed()) / 1e6);
        while (answers < polls::kPollCount)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    asking.erase(asking.begin()); // the warm-up
    f.asking = median(asking);
    for (Poll p : polls::kAllPolls)
        f.found += board.isSignalling(p) ? 1 : 0;

    f.inTurn = medianMs([&] {
        f.foundInTurn = 0;
        for (Poll p : polls::kAllPolls)
            f.foundInTurn += polls::HasWork(user(), p) ? 1 : 0;
    });

    // Each check's statements, recorded as it ran them, run bare.
    QList<Statement> all;
    for (Poll p : polls::kAllPolls) {
        const QList<Statement> sent = recorded(user(), [&] { (void)polls::HasWork(user(), p); });
        f.bare[static_cast<int>(p)] = medianMs([&] {
            for (const Statement& st : sent)
                raw.run(st);
        });
        all << sent;
    }
    f.notAsRun = notAsRun(all);
    f.bareAll = medianMs([&] {
        for (const Statement& st : all)
            raw.run(st);
    });
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    {
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        if (db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Station.tbNewBornRegistration")).toInt() == 0) {
            out << "Adding " << kPerKind << " requests of each kind ..." << Qt::endl;
            out << "  " << datagen::addRequests(d, sizes, kPerKind) << " ms" << Qt::endl;
        }
    }
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        return 1;
    using namespace modAdmitPatient;
    // The connection is fetched at each use, as the program does, so none is held when it closes.
    const auto user = [] { return ActiveUser->sqlconnection(); };
    const auto rows = [&](const char* table) {
        return db::scalar(user(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };

    // The polls as the main window makes them: checks go to the database of the user's connection.
    polls::PollBoard board([]() -> std::optional<db::ConnectionSettings> {
        if (!ActiveUser || !ActiveUser->connectionHandle())
            return std::nullopt;
        return ActiveUser->connectionHandle()->settings();
    });
    int answers = 0;
    int failures = 0;
    QObject::connect(&board, &polls::PollBoard::checked, &board, [&answers](Poll) { ++answers; });
    QObject::connect(&board, &polls::PollBoard::failed, &board, [&](Poll p, const QString& why) {
        ++failures;
        out << "check failed: " << polls::info(p).handler << ' ' << why << Qt::endl;
    });

    RawSqlite raw(scratch.folder);
    setWaiting(user(), sizes, false);
    const Figures idle = measure(board, raw, answers);
    setWaiting(user(), sizes, true);
    const Figures busy = measure(board, raw, answers);
    setWaiting(user(), sizes, false);

    auto line = [&](const QString& what, double a, double b, double target) {
        out << what.leftJustified(46) << QString::number(a, 'f', 3).rightJustified(12) << " ms"
            << QString::number(b, 'f', 3).rightJustified(18) << " ms"
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2")
                                 .arg(target)
                                 .arg(a < target && b < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the statements alone through " << raw.how() << Qt::endl;
    if (!idle.notAsRun.isEmpty() || !busy.notAsRun.isEmpty())
        out << "bare: not as the program ran them: " << (idle.notAsRun.isEmpty() ? busy.notAsRun : idle.notAsRun)
            << Qt::endl;
    out << "median of " << kRuns << " rounds; database " << rows("Patient_Data.tbMaster") << " patients, "
        << rows("Patient_Data.tbPatient")
        << " admissions; request rows: " << rows("Patient_Data.tbEr_Admitting_Communication") << " hand-over, "
        << rows("Station.tbNewBornRegistration") << " newborn, " << rows("Station.tbNurseDischargeNotice")
        << " discharge notices, " << rows("Station.tbRoomTransferRequest") << " transfer" << Qt::endl;
    out << QString().leftJustified(48) << "nothing waiting"
        << "  one of each waiting" << Qt::endl;
    line(QStringLiteral("one round of the four checks"), idle.round, busy.round, 20);
    line(QStringLiteral("  of which the window's thread asking"), idle.asking, busy.asking, 0);
    line(QStringLiteral("the four checks in turn, user's connection"), idle.inTurn, busy.inTurn, 0);
    line(QStringLiteral("bare: the four checks' statements"), idle.bareAll, busy.bareAll, 0);
    for (Poll p : polls::kAllPolls)
        line(QStringLiteral("bare: ") + QString::fromLatin1(kPollNames[static_cast<int>(p)]),
             idle.bare[static_cast<int>(p)], busy.bare[static_cast<int>(p)], 0);
    out << "polls that found work: " << idle.found << " and " << busy.found << " (in turn: " << idle.foundInTurn
        << " and " << busy.foundInTurn << ")" << (idle.found == 0 && busy.found == 4 ? "" : ", NOT AS EXPECTED")
        << Qt::endl;

    board.stop();
    ResetSharedState();
    return failures == 0 ? 0 : 1;
}
