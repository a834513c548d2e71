#pragma once
// The OK of a report dialog, once its catalogue has given the report: the report engine's steps in
// their one order (services/modAdmitPatient_Reports.h), each guarded.
//
//   1. ShowViewerLater is set when sub-reports follow.
//   2. OpenMainReport with the report file and its list; OpenSubReport for each sub-report.
//   3. The dialog closes (it is gone before the viewer shows).
//   4. ShowReportViewer with the group tree and caption, no direct print, the normal viewer.
//
// The source procedures of the call are not run here. Each is a report source without side effects
// (the C++ function of the procedure's name), and the report's definition takes its rows from that
// source with the same date arguments while the engine prepares the report: running it before would
// read the same rows twice and throw them away. Its failure shows as the report's own
// ("OpenMainReport ..."), and no viewer opens.
//
// A step that throws shows the "Application Error" box with the window, the procedure and the step
// (1 the main report, 2 a sub-report, 3 the viewer; counted from firstLine where a dialog numbers a
// step of its own before them) and the program goes on: a report that did not open, or lost a
// sub-report, closes the dialog and opens no viewer; the engine is left without a report.

#include "reports/ReportCall.h"

#include "platform/report/Sources.h"

#include <QString>
#include <memory>

class QDialog;

namespace reports {

// Whether the clerk logged in now (after a Lock, the one who unlocked) holds the Report menu's right
// (Reports), read again at every run, print and export of a report of that menu: a window of it left
// open does no report for a clerk who could not open it herself. A refusal is told in a box that
// names the right.
bool clerkMayReport();

// reads: what the dialog's own source procedures read (reports::runSourceProcedures), for the report's
// source to use again; empty when the dialog ran none.
void runReport(const ReportCall& call, QDialog& dialog, const QString& window, const QString& procedure,
               int firstLine = 1, std::shared_ptr<report::ReadCache> reads = {});

} // namespace reports
