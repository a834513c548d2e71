#pragma once
// The report engine of the admitting module. Every report of the desk goes through it in one order:
// a caller that adds sub-reports sets ShowViewerLater, opens the main report (OpenMainReport, or
// OpenBillingReport for a report on the billing database), opens each sub-report (OpenSubReport),
// closes its own dialog, and shows the report (ShowReportViewer).
//
// Two modes, by the check mark of the main window's "Report Caller v2" item, read at every call:
//   the engine's own: the report file's definition (report::findReportFile's folders, "customized/"
//     before "reports/") is prepared with the hospital's name and address and the clerk's name, and
//     kept in CurrentReport until its viewer closes; with the program's progress dialog its rows are
//     read beside the GUI thread on a connection of its own (PrepareAside), else on the clerk's;
//   the report caller: the file name and its parameters go to the class library's report caller
//     (classlib/ReportCaller.h), which is another name for the same engine and viewer.
// The billing report always takes the engine's own way, on the database "Billing".
//
// A report that cannot be prepared says so ("OpenMainReport " + what failed + " " + the file) and
// is not shown: CurrentReport is emptied and OpenMainReport returns false; the sub-reports and the
// viewer that the caller goes on to ask for then do nothing. A preparation the clerk cancels in the
// progress dialog says nothing and shows nothing either. No box is shown while a transaction is open:
// the engine only reads.

#include "platform/classlib/ReportCaller.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/Prepare.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace modAdmitPatient {

// A report prepared by the engine: its definition, the document every renderer draws, and what it
// was prepared with (the sub-reports are prepared with the same connection, texts and clock).
struct PreparedReport {
    report::Definition definition;
    report::Document document;
    report::PrepareInput input;
};

// ---- The engine's state ----
inline QString ReportFileName;                        // the file the caller is about to open
inline std::shared_ptr<PreparedReport> CurrentReport; // the report prepared last, until its viewer closes
inline bool ShowViewerLater = false;                  // the caller adds sub-reports before the viewer
// What the caller's own source procedures read for the report it opens next (the year dialog runs its
// procedure first): the next OpenMainReport hands it to the preparation, so the source uses those rows
// instead of reading them again, and lets it go.
inline std::shared_ptr<report::ReadCache> SourceReads;

// The check mark of "Report Caller v2", set by the main window while it is open; without it the
// engine runs in its own mode.
inline std::function<bool()> ReportCallerV2Hook;
// The main window's admission number box, handed to the report caller as "IDnum".
inline std::function<QString()> MainAdmissionNumberHook;
bool ReportCallerMode();

// ---- The viewer window ----
struct ReportViewerRequest {
    std::shared_ptr<const report::Document> document;
    bool showGroupTree = false;
    QString caption;
    bool directPrint = false;       // printed as the window opens (the window stays open)
    bool bareViewer = false;        // the pages only, without the tool bar
    std::function<void()> released; // run when the window closes
};
// Shows the viewer modally and returns once the clerk closed it. The program registers the report
// viewer window (services/windows/ReportWindows.h); without one nothing is shown.
using ReportViewerWindow = std::function<void(const ReportViewerRequest& request)>;
void SetReportViewerWindow(ReportViewerWindow window);
bool HasReportViewerWindow();

// ---- The operations ----
// Opens the report file with its parameter list (element i fills parameter field i; fields past the
// end of a shorter list stay empty, elements past the last field are not used). True when the report
// is ready for ShowReportViewer (or, with the report caller, shown or kept for ShowViewer); false
// after the failure box, or when the clerk cancelled the preparation.
bool OpenMainReport(const QString& fileName, const QVariantList& params);
// Adds the named sub-report of the report opened last, with its own list. Nothing without an open
// report (its failure was told). Failures reach the caller.
void OpenSubReport(const QString& name, const QVariantList& params);
// Opens a report of the billing database: the engine's own way whatever the mode, the hospital's
// name and address in proper case, no user name. False when the clerk cancelled the preparation;
// failures reach the caller (CurrentReport is then empty).
bool OpenBillingReport(const QString& fileName, const QVariantList& params);
// Shows CurrentReport in a new viewer window, modally (nothing when no report is current). While it
// is open the hand-over poll pauses when isAllowShowNewMainForm is on; closing it empties
// CurrentReport. With the report caller: shows the report kept for ShowViewer when ShowViewerLater
// is set, and clears it; otherwise nothing (the report was shown when it was opened).
void ShowReportViewer(bool showGroupTree, const QString& caption, bool directPrint, bool bareViewer);
// Prepares a report file the engine's own way whatever the mode (the class library's printouts),
// with the hospital's name and address and the clerk's name; throws what failed, the file named.
std::shared_ptr<PreparedReport> PrepareReport(const QString& fileName, const QVariantList& params);
// Runs the reads of a preparation of fileName under its progress watch ("Preparing " + the file):
// work gets the connection to read on and the check to call between rows. With the program's progress
// dialog it runs beside the GUI thread on a connection of its own opened with the clerk's settings, so
// the window is never held while the rows are read (the dialog shows after a tenth of a second and its
// Cancel stops the work at its next row); else (tests, benches, no clerk logged in) here, on the
// clerk's connection. What work throws reaches the caller, on this thread, report::Cancelled among it.
void PrepareAside(const QString& fileName,
                  const std::function<void(const QSqlDatabase& db, const report::ProgressCheck& check)>& work);
// Whether the file exists.
bool FileExists(const QString& path);
// The definition file that stands for a report file: the hospital's customized copy when FileExists
// says it is there, else the standard one in "reports/", whether or not it is there.
QString FindReportFile(const QString& fileName);

// The class library's report caller runs through this (the program registers it): the file by its
// name, field i from element i of the list or else from the named parameter of the field's name, the
// texts from the named parameters "HospitalName", "HospitalAddress" and "userName"; then the
// sub-reports, and the viewer. Returns what failed, with the file, or empty.
QString RunReportCall(const classlib::ReportCall& call);

namespace ReportText {
QString OpenMainReportFailed(const QString& description, const QString& file);
} // namespace ReportText

} // namespace modAdmitPatient
