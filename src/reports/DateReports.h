#pragma once
// The catalogue of the date report dialog (frmReportDate): for each report code the menus set, the
// window's caption, the source procedures, the report file with its parameters, the sub-reports, and
// the viewer's caption and group tree. Codes are compared whole and exactly: "a" or "Pp" is no code.
//
// d is the picked date as "mm/dd/yyyy", D8 the same date as "yyyy/mm/dd". Site differences (the
// census summary and the death counts at some hospitals) come from the site rules table
// (services/SiteRules.h) by the hospital's client code.

#include "reports/ReportCall.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

namespace DateReportText {
inline const QString WindowCaption = QStringLiteral("Report Date Entry");
inline const QString ReportDatePrefix = QStringLiteral("Report Date: ");
inline const QString DailyStatisticsTitle = QStringLiteral("Daily Hospital Statistics");
} // namespace DateReportText

// The window's caption for the code: the report's name, or "Report Date Entry" for a code that names
// none ("P", "Q" and every code outside the catalogue).
QString dateReportWindowCaption(const QString& code);

// The report of the code on the date; std::nullopt for a code outside the catalogue. caseType is
// read by "M" only and passed on as it is (empty when the caller set none).
std::optional<ReportCall> dateReportCall(const QString& code, const QString& caseType, const QDate& date,
                                         const HospitalTexts& hospital);

} // namespace reports
