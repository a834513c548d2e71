#pragma once
// The sources of the year dialog's reports (frmReportYear), registered by name for the report run
// time. Each reads the first and last day "mm/dd/yyyy" (pFrom, pTo) strictly and takes both days
// whole; a date it cannot read gives the header and the one body line "Invalid report date"; a first
// day after the last is a period without a day (no rows, counts 0, rates "n/a").
//
//   "sp_adm_YearlyPatientPerArea"  YearlyPatientPerArea.rpt (pFrom, pTo, pAddress, pCompany)
//       Rows: Province, Town, SortKey, TownKey, Jan ... Dec, Total: one row per town, the month of
//       the admission date deciding its column. Values: HeaderLine ("For the year yyyy"),
//       Admissions, Areas.
//   "NewAndReturningPatient"       NewAndReturningPatient.rpt (pFrom, pTo, pAddress, pCompany, pYear)
//       Rows, one per month of the period: Quarter ("1st Quarter" ...), QuarterNo, Month, MonthNo,
//       New, Returning, Total, PercentReturning, and the month's quarter's TotalPercentReturning.
//       Values: HeaderLine ("For the year " + pYear), TotalNew, TotalReturning, TotalAdmissions,
//       TotalPercentReturning (of the whole period), Newborns (counted among the new and returning).
//   "OccupancyRate"                OccupancyRate.rpt (the same parameters)
//       Rows, one per month: Quarter, QuarterNo, Month, MonthNo, Days, Beds, PatientDays, ADC, BOR,
//       Discharges, LengthsOfStay, ALOS, and the month's quarter's TotalADC, TotalBOR, TotalALOS.
//       Values: HeaderLine, Beds, TotalADC, TotalBOR, TotalALOS (of the whole period), CountedTo
//       (the last day counted), Partial (the period runs past that day).
//
// A quarter's line, and the line of the whole period, are worked out from their sums (never averages
// of the months' rates). Each month row carries its quarter's rates under the names of the whole
// period's values, so that the report's quarter lines and its last line read the same names.
//
// Occupancy leaves newborns out and takes today's beds for every month (the room file keeps no
// history). Its days stop at the day the report runs: a month that has not begun has no day, and
// the month in progress counts its days up to today, so that patients confined now are not counted
// into days still to come.

#include "platform/report/Sources.h"

#include <QString>

namespace reports {

namespace YearSourceName {
inline const QString YearlyPatientPerArea = QStringLiteral("sp_adm_YearlyPatientPerArea");
inline const QString NewAndReturningPatient = QStringLiteral("NewAndReturningPatient");
inline const QString OccupancyRate = QStringLiteral("OccupancyRate");
} // namespace YearSourceName

// The quarter of a month (1 to 12): "1st Quarter" ... "4th Quarter".
QString quarterText(int month);

// Registers every source above (called by registerSources()).
void registerYearReportSources();

report::SourceResult yearlyPatientPerArea(const report::SourceContext& ctx);
report::SourceResult newAndReturningPatients(const report::SourceContext& ctx);
report::SourceResult occupancyRate(const report::SourceContext& ctx);

} // namespace reports
