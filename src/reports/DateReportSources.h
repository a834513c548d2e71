#pragma once
// The sources of the date dialog's reports (frmReportDate), registered by name for the report run
// time. Each reads its parameters strictly, runs its procedure or its own joined query on the
// caller's connection, and gives its row sets with the header lines and counts it computed as
// values; a date it cannot read gives the header and the one body line "Invalid report date". A
// period whose first day is after its last gives empty lists, counts of 0 and "n/a" for averages
// and rates. Report file, parameters by position, source:
//
//   DailyDischargeList.rpt        pDate (d or F-T)                "sp_Adm_DailyDischarges"
//   CensusByStation.rpt           pDate                           "sp_Adm_CensusByStation"
//     "Summary"                   pDate                           "sp_Adm_CensusTotal"
//   CensusAllPatient.rpt          pDate, pStation                 "CensusAllPatient"
//   GrandCensus.rpt               pDate                           "sp_Adm_GrandCensus"
//   Statistics.rpt                pHeading, pTitle, pDays, pFrom, pTo   "sp_Adm_Statistics"
//     "DeathCounts"               pFrom, pTo                      "DeathCounts"
//   DailySummaryOfRoomTransfer.rpt  pFrom, pTo (empty: pFrom)     "DailySummaryOfRoomTransfer"
//   ListOfReservations.rpt        pDate                           "ListOfReservations"
//   DailyAdmissionLogbook.rpt     pDate, pAddress                 "DailyAdmissionLogbook"
//   NarrativeReport.rpt           pDate                           "NarrativeReport"
//     "Occupancy"                 pDate                           "AccommodationOccupancy"
//     "Doctors"                   pDate (the day before)          "DoctorsPatients"
//   FinancialStatus.rpt           pDate, pAddress                 "FinancialStatus"
//     "Occupany"                  pDate                           "AccommodationOccupancy"
//     "AdmissionType"             pDate                           "AdmissionTypeCensus"
//     "AccomodationAdult"         pDate                           "AccommodationCensus" (rows "regular")
//     "SCUAccomodation"           pDate                           "AccommodationCensus" (rows "specialCare")
//     "Summary"                   pDate                           "FinancialSummary"
//   DailyPatientCaseReport.rpt    pFrom, pTo, pCaseType           "DailyPatientCaseReport"
//   CensusWithDeposits.rpt        pDate, pDateISO                 "CensusWithDeposits"
//   Admission_Summary.rpt         pDate, pDateISO                 "Admission_Summary"
//   Nursing_Statistics.rpt        pDate                           "Nursing_Statistics" (newborns in
//                                                                 its counts, marked on the hospital's)
//   DischargesForTheDay.rpt       pCompany, pDate                 "DischargesForTheDay"
//   CensusByRoomStatus.rpt        pDate                           "CensusByRoomStatus"

#include "platform/report/Sources.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace reports {

// Registers every source above (called by registerSources()).
void registerDateReportSources();

namespace dates {

namespace NursingText {
// The mark of the nursing statistics' hospital lines whose counts take in the newborns.
inline const QString NewbornsIncluded = QStringLiteral(" (newborns included)");
} // namespace NursingText

// The header lines' words before the day.
namespace DayHeader {
inline const QString AsOfMidnight = QStringLiteral("As of 12:00 midnight, ");
inline const QString HoursEnding = QStringLiteral("For the 24 hours ending 12:00 midnight, ");
inline const QString Date = QStringLiteral("Date: ");
} // namespace DayHeader

// "As of 12:00 midnight, mm/dd/yyyy".
QString asOfMidnight(const QDate& d);
// "For the 24 hours ending 12:00 midnight, mm/dd/yyyy".
QString hoursEnding(const QDate& d);
// A day parameter ("mm/dd/yyyy") read strictly. The result gets the header line headerPrefix and the
// day (when headerPrefix is not empty); when the day cannot be read, headerPrefix and the text as
// passed, and the message "Invalid report date".
std::optional<QDate> readDay(const report::SourceContext& ctx, const QString& name, report::SourceResult& r,
                             const QString& headerPrefix);
// The one way into a source of the day in pDate (openSource): the day read as readDay reads it,
// then body on it.
report::SourceResult onDay(const report::SourceContext& ctx, const QString& headerPrefix,
                           const std::function<void(const QDate&, report::SourceResult&)>& body);

// The sources of the census reports (DateReportSources_Census.cpp).
report::SourceResult censusByStation(const report::SourceContext& ctx);
report::SourceResult censusTotal(const report::SourceContext& ctx);
report::SourceResult censusAllPatient(const report::SourceContext& ctx);
report::SourceResult grandCensus(const report::SourceContext& ctx);
report::SourceResult statistics(const report::SourceContext& ctx);
report::SourceResult deathCounts(const report::SourceContext& ctx);
report::SourceResult narrative(const report::SourceContext& ctx);
report::SourceResult accommodationOccupancy(const report::SourceContext& ctx);
report::SourceResult doctorsPatients(const report::SourceContext& ctx);
report::SourceResult financialStatus(const report::SourceContext& ctx);
report::SourceResult admissionTypeCensus(const report::SourceContext& ctx);
report::SourceResult accommodationCensus(const report::SourceContext& ctx);
report::SourceResult financialSummary(const report::SourceContext& ctx);
report::SourceResult censusWithDeposits(const report::SourceContext& ctx);
report::SourceResult nursingStatistics(const report::SourceContext& ctx);
report::SourceResult censusByRoomStatus(const report::SourceContext& ctx);

// The sources of the lists (DateReportSources_Lists.cpp).
report::SourceResult dailyDischargeList(const report::SourceContext& ctx);
report::SourceResult dischargesForTheDay(const report::SourceContext& ctx);
report::SourceResult roomTransfers(const report::SourceContext& ctx);
report::SourceResult reservations(const report::SourceContext& ctx);
report::SourceResult admissionLogbook(const report::SourceContext& ctx);
report::SourceResult patientCaseReport(const report::SourceContext& ctx);
report::SourceResult admissionSummary(const report::SourceContext& ctx);

} // namespace dates

} // namespace reports
