/*
 * Ties the names that reports ask for to the functions that produce their data, and holds the
 * shared way of reading a report day. onDay hands openSource a reader, built on readDay, and the
 * body that works on the day; readDay fills the header line or the error message into the same
 * result the body later adds to.
 */
#include "reports/DateReportSources.h"

#include "reports/Census.h"
#include "reports/ReportSources.h"

namespace reports {

void registerDateReportSources()
{
    using namespace dates;
    // The names are lookup keys, so renaming one here cuts off the reports that ask for it.
    const std::initializer_list<std::pair<const char*, report::Source>> sources{
        {"sp_Adm_DailyDischarges", dailyDischargeList},
        {"sp_Adm_CensusByStation", censusByStation},
        {"sp_Adm_CensusTotal", censusTotal},
        {"CensusAllPatient", censusAllPatient},
        {"sp_Adm_GrandCensus", grandCensus},
        {"sp_Adm_Statistics", statistics},
        {"DeathCounts", deathCounts},
        {"DailySummaryOfRoomTransfer", roomTransfers},
        {"ListOfReservations", reservations},
        {"DailyAdmissionLogbook", admissionLogbook},
        {"NarrativeReport", narrative},
        {"AccommodationOccupancy", accommodationOccupancy},
        {"DoctorsPatients", doctorsPatients},
        {"FinancialStatus", financialStatus},
        {"AdmissionTypeCensus", admissionTypeCensus},
        {"AccommodationCensus", accommodationCensus},
        {"FinancialSummary", financialSummary},
        {"DailyPatientCaseReport", patientCaseReport},
        {"CensusWithDeposits", censusWithDeposits},
        {"Admission_Summary", admissionSummary},
        {"Nursing_Statistics", nursingStatistics},
        {"DischargesForTheDay", dischargesForTheDay},
        {"CensusByRoomStatus", censusByRoomStatus},
    };
    for (const auto& [name, source] : sources)
        report::registerSource(QString::fromLatin1(name), source);
}

namespace dates {

QString asOfMidnight(const QDate& d)
{
    return DayHeader::AsOfMidnight + census::dateText(d);
}

QString hoursEnding(const QDate& d)
{
    return DayHeader::HoursEnding + census::dateText(d);
}

std::optional<QDate> readDay(const report::SourceContext& ctx, const QString& name, report::SourceResult& r,
                             const QString& headerPrefix)
{
    // Trimmed once, so the text parsed and the text shown in the header are the same.
    const QString passed = ctx.text(name).trimmed();
    const std::optional<QDate> d = census::parseReportDate(passed);
    // The header line names the day as read, or as passed when it cannot be read.
    if (!headerPrefix.isEmpty() || !d)
        r.values.insert(QStringLiteral("HeaderLine"), headerPrefix + (d ? census::dateText(*d) : passed));
    // An empty return always comes with this message, so callers only need to stop and give back
    // the result.
    if (!d)
        r.message = SourceText::InvalidReportDate;
    return d;
}

report::SourceResult onDay(const report::SourceContext& ctx, const QString& headerPrefix,
                           const std::function<void(const QDate&, report::SourceResult&)>& body)
{
    // Fixes the parameter to pDate. An empty prefix leaves out the header line of a readable day,
    // but an unreadable one still shows its text.
    const auto read = [&](const report::SourceContext& c, report::SourceResult& r) {
        return readDay(c, QStringLiteral("pDate"), r, headerPrefix);
    };
    return openSource(ctx, read, body);
}

} // namespace dates

} // namespace reports
