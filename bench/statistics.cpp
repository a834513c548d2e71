// The statistics window's four kinds over one month of a large database.
//
//   statistics [FOLDER] [--runs N]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions and
// prints, for November 2026, the median of the runs of each kind as the window runs it
// (statistics::dayStatistics for Admissions with the age bands and for Discharges,
// statistics::activitySummary, statistics::patientList), each beside the statements that kind really
// runs (recorded as sqlite runs them, with their values), run again bare through sqlite itself on a
// connection of the program's session settings (on PostgreSQL the reads through libpq, as the
// statistics read).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "reports/MonthlyStatistics.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace benchsupport;

namespace {

const census::Period kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};

// The statements work runs, recorded on its first run; then the median of the runs of work and of
// those statements run bare (each distinct statement once, every value of every row read).
struct Timed {
    double ms = 0;
    double bareMs = 0;
    int statements = 0;
};
template <typename Work> Timed timed(const QSqlDatabase& d, Bare& bare, int runs, Work&& work)
{
    StatementTrace trace(d);
    trace.start();
    work();
    trace.stop();
    const QList<Statement> statements = trace.distinct();
    Timed t;
    t.statements = int(statements.size());
    t.ms = medianMs(work, runs);
    t.bareMs = medianMs(
        [&] {
            for (const Statement& st : statements)
                bare.run(st);
        },
        runs);
    return t;
}

void line(QTextStream& out, const char* kind, const Timed& t, const Bare& bare, const QString& figures)
{
    const bool honest = bare.refusal().isEmpty();
    const double ratio = honest && t.bareMs > 0 ? t.ms / t.bareMs : 0;
    out << "  " << qSetFieldWidth(16) << Qt::left << kind << qSetFieldWidth(0) << QString::number(t.ms, 'f', 1)
        << " ms   (its " << t.statements << " statements bare: " << QString::number(t.bareMs, 'f', 1) << " ms, "
        << (honest ? QStringLiteral("x") + QString::number(ratio, 'f', 1) : bare.noRatio()) << ")   " << figures
        << (t.ms < 1000.0 ? "" : "   OVER 1 s") << (ratio <= 3.0 ? "" : "   OVER 3x") << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    try {
        const db::ConnectionSettings settings = generatedDatabase(scratch.folder, datagen::Sizes{}, out);
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        out << "Statistics window, " << census::dateText(kMonth.from) << " to " << census::dateText(kMonth.to)
            << ", median of " << runs << " runs:" << Qt::endl;

        Bare bare(d, scratch.folder, false, PgReads::Read);
        out << "bare: " << bare.how() << Qt::endl;
        statistics::DayRun adm;
        const Timed admT = timed(d, bare, runs, [&] {
            adm = statistics::dayStatistics(d, {statistics::Kind::Admissions, true, kMonth, {}});
        });
        int admCount = 0;
        for (const auto& r : adm.rows)
            admCount += r.count;
        line(out, "Admissions", admT, bare,
             QStringLiteral("%1 days, %2 admissions").arg(adm.rows.size()).arg(admCount));

        statistics::DayRun dcr;
        const Timed dcrT = timed(d, bare, runs, [&] {
            dcr = statistics::dayStatistics(d, {statistics::Kind::Discharges, false, kMonth, {}});
        });
        int dcrCount = 0;
        for (const auto& r : dcr.rows)
            dcrCount += r.count;
        line(out, "Discharges", dcrT, bare,
             QStringLiteral("%1 days, %2 discharges").arg(dcr.rows.size()).arg(dcrCount));

        statistics::ActivitySummary s;
        const Timed actT = timed(d, bare, runs, [&] { s = statistics::activitySummary(d, kMonth); });
        QStringList counts;
        for (const auto& r : s.rows)
            counts << (r.count ? QString::number(*r.count) : statistics::kFailedCount);
        line(out, "Activity Report", actT, bare, QStringLiteral("A B C a) b) D: ") + counts.join(' '));

        statistics::PatientListRun list;
        const Timed listT = timed(d, bare, runs, [&] {
            list = statistics::patientList(d, {statistics::Kind::PatientList, false, kMonth, {}});
        });
        line(out, "Patient List", listT, bare, QStringLiteral("%1 rows").arg(list.rows.size()));
        const bool errors = !adm.error.isEmpty() || !dcr.error.isEmpty() || !list.error.isEmpty();
        if (errors)
            out << "  failed: " << adm.error << dcr.error << list.error << Qt::endl;
        return errors ? 1 : 0;
    } catch (const std::exception& e) {
        out << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
