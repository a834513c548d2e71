#pragma once
// The reports of the two small range dialogs, each with a date range and one coded choice; neither
// runs a source procedure, and neither viewer shows a group tree.
//
//   frmReportRange ("Admitting Statistic"), report code 1 only:
//     StatisticByShifting.rpt (the report date, the ending date, U)   "Admission Statistics by User"
//     U is empty for all users ("All"), else the user code box's text without blanks around it.
//   frmSelectReligion ("Report by Range"):
//     Patient_By_Religion.rpt (the religion code as typed, the hospital's name, its address, the
//     clerk's name, the first date, the second date)                  "Patient By Religion"
//
// Dates are "mm/dd/yyyy" and go as they are, also when the second is before the first.

#include "reports/ReportCall.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

namespace RangeReportText {
inline const QString UserStatisticsBand = QStringLiteral("Admitting Statistic");
inline const QString ReligionCaption = QStringLiteral("Report by Range");
inline const QString FillUpReligion = QStringLiteral("Please fill up religion ID box");
} // namespace RangeReportText

// The user the statistics are for: empty for every user, else the code without blanks around it.
QString userParameter(bool specific, const QString& code);

// The statistics by user for report code 1; std::nullopt for any other code.
std::optional<ReportCall> userStatisticsReportCall(int reportType, const QDate& from, const QDate& to,
                                                   const QString& user);

// The patients of one religion admitted in the range.
ReportCall religionReportCall(const QString& religionCode, const HospitalTexts& hospital, const QString& userName,
                              const QDate& from, const QDate& to);

} // namespace reports
