#pragma once
// The Patient_Data procedure that the year report dialog (frmReportYear) runs before it opens the
// yearly patients by area. Like the other report procedures it only reads, runs its statement on the
// connection it is given (every value bound; once per month of the period, asking the report under
// way between months whether it goes on) and counts admissions by the census rules
// (reports/Census.h): an admission counts when its AdmDate lies in the period, both days whole, so
// the last day of a year counts up to its last second.

#include "platform/db/Database.h"
#include "platform/report/Sources.h"

#include <QDate>
#include <QString>

namespace Patient_Data {

namespace YearText {
inline const QString Foreign = QStringLiteral("FOREIGN");          // a foreign address without a zip code
inline const QString NoAddress = QStringLiteral("(no address)");   // no zip code on file, or one not in tbCoAddress
inline const QString NoProvince = QStringLiteral("(no province)"); // a zip code whose province is empty
} // namespace YearText

// The admissions admitted from the first day to the last (none when from is after to), counted by
// the area of the patient's address as the master record holds it now and by the month of the
// admission date. The area: the town and province of tbMaster.ZipCode in Build_File.tbCoAddress;
// "FOREIGN" (as both) when the zip code is empty and ForeignAddress is filled; "(no address)" (as
// both) otherwise. One row per area and month, in the order of SortKey, Town, Year, Month:
//   Province, Town, SortKey (the province in capitals, then FOREIGN, then "(no address)"), Year,
//   Month (1 to 12), Admissions.
report::RowSet sp_adm_YearlyPatientPerArea(const QSqlDatabase& db, const QDate& from, const QDate& to);
// The same rows read once per report run: kept in the run's reads (when there are any) for whoever
// asks next with the same days, the year dialog before it opens the report and the report's source.
report::RowSet sp_adm_YearlyPatientPerArea(report::ReadCache* reads, const QSqlDatabase& db, const QDate& from,
                                           const QDate& to);

} // namespace Patient_Data
