#pragma once
// The catalogue of the year report dialog (frmReportYear): for each report code the menus set, the
// window's caption, the source procedure (with the first and last day of the year), the report file
// with its parameters and the viewer's caption; every yearly report shows the viewer's group tree.
// Codes are compared whole, exactly and case-sensitively.
//
//   "A"                "Total Outcome of Treatment"  sp_adm_YearlyPatientPerArea (FY, LY)
//                      YearlyPatientPerArea.rpt (FY, LY, address, name)   "Yearly Patient By Area"
//   "NewAndReturning"  "Report Year"   NewAndReturningPatient.rpt (FY, LY, address, name, Y)
//                                      "New and returning patients"
//   "OccupancyRate"    "Report Year"   OccupancyRate.rpt (FY, LY, address, name, Y)
//                                      "Occupancy Rate Report"
//
// The year is the year of the picked date (its day and month do not matter): Y its four digits, FY
// "01/01/Y" and LY the first day plus one calendar year less one day, always "12/31/Y". The reports
// take both days whole (reports/Census.h), so December 31 counts up to its last second.

#include "reports/ReportCall.h"
#include "platform/report/Sources.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

namespace reports {

namespace YearReportText {
inline const QString WindowCaption = QStringLiteral("Report Year");
inline const QString YearlyPatientPerAreaCaption = QStringLiteral("Total Outcome of Treatment");
} // namespace YearReportText

// The year a picked date stands for.
struct YearBounds {
    QDate first;       // January 1
    QDate last;        // December 31
    QString year;      // Y, "2024"
    QString firstText; // FY, "01/01/2024"
    QString lastText;  // LY, "12/31/2024"
};
YearBounds yearBounds(const QDate& picked);

// The window's caption: "Total Outcome of Treatment" for "A", else "Report Year".
QString yearReportWindowCaption(const QString& code);

// The report of the code for the year of the picked date; std::nullopt for a code outside the
// catalogue.
std::optional<ReportCall> yearReportCall(const QString& code, const QDate& picked, const HospitalTexts& hospital);

// Runs the source procedures of a call on the connection, in their order, and answers what they read
// as the reads of the report's run (report::PrepareInput::reads): the dialog runs them before it opens
// the report, so that a procedure that fails stops the dialog before any report is opened, and the
// report's source then uses their rows instead of reading them again. progress is checked between
// the procedures (false: report::Cancelled). A procedure this catalogue does not know, or a date
// argument it cannot read, throws std::invalid_argument; database failures reach the caller.
std::shared_ptr<report::ReadCache> runSourceProcedures(const QSqlDatabase& db, const ReportCall& call,
                                                       const report::ProgressCheck& progress = {});

} // namespace reports
