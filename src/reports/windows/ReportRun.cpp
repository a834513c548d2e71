/*
 * Drives the report engine through the shared state in modAdmitPatient, from opening the report to
 * showing its viewer. The outcome of each guarded step decides whether the next one runs, and a
 * failed step ends in clearing that shared state.
 */
#include "reports/windows/ReportRun.h"

#include "platform/ui/Guarded.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient_Reports.h"

#include <QDialog>

namespace reports {

namespace {

// A run that stopped leaves no report behind for a later viewer.
void dropReport()
{
    modAdmitPatient::CurrentReport.reset();
    modAdmitPatient::ShowViewerLater = false;
}

} // namespace

bool clerkMayReport()
{
    return workrights::MayDo(workrights::Work::Reports);
}

void runReport(const ReportCall& call, QDialog& dialog, const QString& window, const QString& procedure, int firstLine,
               std::shared_ptr<report::ReadCache> reads)
{
    using namespace modAdmitPatient;
    if (call.showViewerLater())
        ShowViewerLater = true;
    // Handed over before OpenMainReport, which prepares the report; an empty pointer also replaces
    // the reads of an earlier run.
    SourceReads = std::move(reads);
    bool opened = false;
    ui::guarded(window, procedure, firstLine, [&] { opened = OpenMainReport(call.reportFile, call.params); });
    // The first sub-report that fails ends the loop, since opened then turns false.
    for (const SubreportCall& sub : call.subreports) {
        if (!opened)
            break;
        opened = ui::guarded(window, procedure, firstLine + 1, [&] { OpenSubReport(sub.name, sub.params); });
    }
    dialog.accept();
    if (!opened) {
        dropReport();
        return;
    }
    if (!ui::guarded(window, procedure, firstLine + 2,
                     [&] { ShowReportViewer(call.groupTree, call.viewerCaption, false, false); }))
        dropReport();
}

} // namespace reports
