// The menu items that run a report at once, without a dialog (the Report menu's lists of doctors,
// companies, guarantors, watchers, birthdays, doctors' patients, room availability and room status,
// each asking the Reports right again as it runs, and the Admission menu's "Summary Of Room
// Transfer/Patient", given every clerk, refused for a confidential admission to a clerk without View
// Patient Info), and the two items that do nothing on purpose: "Defective Rooms"
// and "Printer Setup " (printing is set up in the print dialog of each report). What each report is,
// is mainwindow/rules/DirectReports.h; here its steps run in order.
//
// Every step is guarded: a procedure, a report or a viewer that fails shows the "Application Error"
// box with the step ("at line 1" the procedure, 2 the report, 3 the viewer), no report is shown and
// the program goes on. The pointer is back to the default before any box or viewer shows: an
// hourglass over a window that waits for the clerk would say the program is busy when it is not.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/ui/Guarded.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <functional>

using namespace frmMainNew_detail;

namespace {

// The pointer a direct report shows until its viewer opens; the default again when it goes.
class ReportPointer {
public:
    explicit ReportPointer(directreports::Pointer pointer)
    {
        if (pointer == directreports::Pointer::Unchanged)
            return;
        QApplication::setOverrideCursor(pointer == directreports::Pointer::Busy ? Qt::WaitCursor : Qt::ArrowCursor);
        m_set = true;
    }
    ~ReportPointer() { release(); }
    ReportPointer(const ReportPointer&) = delete;
    ReportPointer& operator=(const ReportPointer&) = delete;
    void release()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = false;
};

// The items that are shown and enabled but carry no command. The hidden "Reports" menu's item has
// none either.
const char* const kItemsWithoutCommand[] = {"mnublnDefectiveRooms", "mnuPrinterSetup",
                                            "mnuPhilhealthMemberMonitoring"};

} // namespace

bool frmMainNew::IsDirectReportItem(const QString& actionName)
{
    for (const char* item : kItemsWithoutCommand)
        if (actionName == QLatin1String(item))
            return true;
    return directreports::items().contains(actionName);
}

bool frmMainNew::IsDirectReportBuilt(const QString& actionName)
{
    const std::optional<directreports::DirectReport> r = directreports::directReport(actionName, {});
    if (!r)
        return true; // an item without a command
    return modAdmitPatient::HasReportViewerWindow() &&
           (r->procedure.isEmpty() || directreports::procedureAvailable(r->procedure));
}

void frmMainNew::connectDirectReportCommands()
{
    // The "Reports" menu is hidden in the window's design; its item follows its flag unseen.
    m_ui->mnuReports->menuAction()->setVisible(false);
    for (const QString& item : directreports::items()) {
        auto* a = findChild<QAction*>(item);
        if (!a)
            continue;
        connect(a, &QAction::triggered, this, [this, item] { runDirectReport(item); });
    }
    // Defective Rooms, Printer Setup and Philhealth Member Monitoring: clicking them does nothing.
}

void frmMainNew::runDirectReport(const QString& item)
{
    using namespace modAdmitPatient;
    const QString procedure = item + QStringLiteral("_Click");
    // A report of the Report menu asks its right again, as the clerk logged in now holds it.
    if (!directreports::givenEveryClerk(item) && !workrights::MayDo(workrights::Work::Reports))
        return;
    // The summary of one patient reports on the row selected now. It prints his whole name: a
    // confidential admission only for a clerk who may see it (the viewer, its print and its exports
    // all come after this one check).
    if (directreports::readsSelectedRow(item)) {
        GetRowData();
        if (!MayViewSelectedPatient())
            return;
    }
    const std::optional<directreports::DirectReport> r = directreports::directReport(
        item, {HospitalCompany, HospitalAddress, db::workstationNow(), m_ui->txtIDNum->text()});
    if (!r)
        return;

    ReportPointer pointer(r->pointer);
    // A step that fails puts the pointer back before its box shows.
    const auto step = [&](int line, const std::function<void()>& work) {
        return ui::guarded(kWindow, procedure, line, [&] {
            try {
                work();
            } catch (...) {
                pointer.release();
                throw;
            }
        });
    };
    bool opened = false;
    std::shared_ptr<report::ReadCache> reads;
    const bool prepared = step(1,
                               [&] {
                                   if (!r->procedure.isEmpty())
                                       reads = directreports::runProcedure(connection(), r->procedure,
                                                                           r->procedureArguments);
                               }) &&
                          step(2, [&] {
                              ReportFileName = r->reportFile;
                              // The report takes the procedure's rows rather than running it again.
                              SourceReads = std::move(reads);
                              opened = OpenMainReport(ReportFileName, r->params);
                          });
    pointer.release();
    // A run that stopped leaves no report behind for a later viewer.
    const auto dropReport = [] {
        CurrentReport.reset();
        ShowViewerLater = false;
    };
    if (!prepared || !opened) {
        dropReport(); // the failure was told (OpenMainReport tells its own)
        return;
    }
    if (!step(3, [&] { ShowReportViewer(r->groupTree, r->viewerCaption, false, false); }))
        dropReport();
}
