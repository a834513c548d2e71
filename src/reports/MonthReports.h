#pragma once
// The catalogue of the month report dialog (frmReportMonth): for each report name the menus set, the
// source procedure (with the first day F and the last day L of the picked month), the report file
// with its parameters, the sub-report, and the viewer's caption and group tree. The name is compared
// upper-cased and whole ("Membership", "membership" and "MEMBERSHIP" are one report); a name outside
// the catalogue gives no report.
//
// The month of a picked date: F its first day, L its last day, N its days (28 to 31). A report
// takes the month as whole days: from F 00:00:00 to the midnight after L (census::Period), so
// nothing of the last day is lost. The parameters come in the forms the month reports read:
//   F, L   "mm/dd/yyyy"
//   N      the day count, an integer (the only value that is not a text)
//   RM     "Report Month: " and the month "mmmm, yyyy", the month's name in the workstation's
//          language ("Report Month: February, 2024")
//   MM     the month of F as two digits ("02"), YYYY its year ("2024")
// Site differences (the monthly statistics' title and death counts) come from the site rules table
// (services/SiteRules.h) by the hospital's client code.

#include "reports/Census.h"
#include "reports/ReportCall.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace reports {

namespace MonthReportText {
inline const QString WindowCaption = QStringLiteral("Monthly Report"); // the window's caption before it loads
inline const QString ReportMonthPrefix = QStringLiteral("Report Month: ");
// The statistics' title as the hospital's reports have always printed it, and as the sites of the
// site rule get it.
inline const QString MothlyStatisticalReport = QStringLiteral("Mothly Statistical Report");
inline const QString MonthlyStatisticalReport = QStringLiteral("Monthly Statistical Report");
inline const QString DeathCounts = QStringLiteral("DeathCounts");
} // namespace MonthReportText

// The picked month.
struct ReportMonth {
    QDate first; // F
    QDate last;  // L
    int days = 0; // N
    // The month as whole days, the last one up to the midnight that ends it.
    census::Period period() const { return {first, last}; }
};
// The month that holds the picked date, whatever its day (an invalid date gives an invalid month).
ReportMonth reportMonthOf(const QDate& picked);

// RM: "Report Month: February, 2024", the month's name in the locale given (the workstation's).
QString reportMonthHeading(const QDate& first, const QLocale& locale = QLocale());
// The month an RM heading names, read back: its name in the workstation's language or in English, in
// any letter case; std::nullopt when the text names no month.
std::optional<census::Period> parseReportMonthHeading(const QString& heading);

// The report of the name on the month of the picked date; std::nullopt for a name outside the
// catalogue. caseType is read by "MONTHLY REPORT OF PATIENT TYPE" only and passed on as it is (an
// empty text when the caller set none).
std::optional<ReportCall> monthReportCall(const QString& reportType, const QString& caseType, const QDate& picked,
                                          const HospitalTexts& hospital);

} // namespace reports
