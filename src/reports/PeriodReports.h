#pragma once
// The catalogue of the period report dialog (frmReportPeriod): for each report code the menus set,
// the source procedure (with the first date F and the last date T), the report file with its
// parameters, the sub-report, and the viewer's caption; only "A" shows the viewer's group tree.
// Codes are compared whole and exactly. F after T is accepted as it is: the dates go in that order,
// and the day count is then zero or less.

#include "reports/ReportCall.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

namespace PeriodReportText {
inline const QString WindowCaption = QStringLiteral("Report by Range");
inline const QString ForThePeriod = QStringLiteral("for the period ");
inline const QString To = QStringLiteral(" to ");
inline const QString StatisticsTitle = QStringLiteral("Hospital Statistical Report");
} // namespace PeriodReportText

// The window's caption: "Hospital Statistical Report" for "A", "Type of Admission Summary Report"
// for "B", else "Report by Range".
QString periodReportWindowCaption(const QString& code);

// N, the days from F to T, both counted (T - F + 1), as the 16-bit count the statistics report takes:
// a count past that range stays at its bound (-32768 or 32767).
int periodDayCount(const QDate& from, const QDate& to);

// The report of the code on the period; std::nullopt for a code outside the catalogue.
std::optional<ReportCall> periodReportCall(const QString& code, const QDate& from, const QDate& to,
                                           const HospitalTexts& hospital);

} // namespace reports
