// The statistics window's four kinds over one month of a large database.
//
//   statistics [FOLDER] [--runs N]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions and
// prints, for November 2026, the median of the runs of each kind as the window runs it
// (statistics::dayStatistics for Admissions with the age bands and for Discharges,
// statistics::activitySummary, statistics::patientList), each beside the bare statement that only
// reads the period's rows (the date column of the month's admissions or discharges).

#include "BenchSupport.h"
#include "datagen.h"

#include "reports/MonthlyStatistics.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>

using namespace benchsupport;

namespace {

const census::Period kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};

// The period's rows read and nothing else.
int bareRead(const QSqlDatabase& d, const QString& field)
{
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT ") + field + QStringLiteral(" FROM Patient_Data.tbPatient WHERE ") +
                               field + QStringLiteral(" >= ? AND ") + field + QStringLiteral(" < ? ORDER BY ") + field,
                           {db::toDb(kMonth.start()), db::toDb(kMonth.end())});
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void line(QTextStream& out, const char* kind, double ms, const char* bareName, double bareMs, const QString& figures)
{
    out << "  " << qSetFieldWidth(16) << Qt::left << kind << qSetFieldWidth(0) << QString::number(ms, 'f', 1)
        << " ms   (" << bareName << " bare: " << QString::number(bareMs, 'f', 1) << " ms)   " << figures
        << (ms < 1000.0 ? "" : "   OVER 1 s") << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args;
    const int runs = args.takeRuns(kRuns);
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    try {
        const db::ConnectionSettings settings = generatedDatabase(scratch.folder, datagen::Sizes{}, out);
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        out << "Statistics window, " << census::dateText(kMonth.from) << " to " << census::dateText(kMonth.to)
            << ", median of " << runs << " runs:" << Qt::endl;

        int admitted = 0;
        const double bareAdm = medianMs([&] { admitted = bareRead(d, QStringLiteral("AdmDate")); }, runs);
        int discharged = 0;
        const double bareDcr = medianMs([&] { discharged = bareRead(d, QStringLiteral("DcrDate")); }, runs);

        statistics::DayRun adm;
        const double admMs = medianMs(
            [&] { adm = statistics::dayStatistics(d, {statistics::Kind::Admissions, true, kMonth, {}}); }, runs);
        int admCount = 0;
        for (const auto& r : adm.rows)
            admCount += r.count;
        line(out, "Admissions", admMs, "AdmDate", bareAdm,
             QStringLiteral("%1 days, %2 admissions (bare %3)").arg(adm.rows.size()).arg(admCount).arg(admitted));

        statistics::DayRun dcr;
        const double dcrMs = medianMs(
            [&] { dcr = statistics::dayStatistics(d, {statistics::Kind::Discharges, false, kMonth, {}}); }, runs);
        int dcrCount = 0;
        for (const auto& r : dcr.rows)
            dcrCount += r.count;
        line(out, "Discharges", dcrMs, "DcrDate", bareDcr,
             QStringLiteral("%1 days, %2 discharges (bare %3)").arg(dcr.rows.size()).arg(dcrCount).arg(discharged));

        statistics::ActivitySummary s;
        const double actMs = medianMs([&] { s = statistics::activitySummary(d, kMonth); }, runs);
        QStringList counts;
        for (const auto& r : s.rows)
            counts << (r.count ? QString::number(*r.count) : statistics::kFailedCount);
        line(out, "Activity Report", actMs, "AdmDate", bareAdm, QStringLiteral("A B C a) b) D: ") + counts.join(' '));

        statistics::PatientListRun list;
        const double listMs = medianMs(
            [&] { list = statistics::patientList(d, {statistics::Kind::PatientList, false, kMonth, {}}); }, runs);
        line(out, "Patient List", listMs, "AdmDate", bareAdm, QStringLiteral("%1 rows").arg(list.rows.size()));
        const bool errors = !adm.error.isEmpty() || !dcr.error.isEmpty() || !list.error.isEmpty();
        if (errors)
            out << "  failed: " << adm.error << dcr.error << list.error << Qt::endl;
        return errors ? 1 : 0;
    } catch (const std::exception& e) {
        out << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
