#include "services/windows/ReportWindows.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/report/Progress.h"
#include "platform/report/qt/Printing.h"
#include "platform/report/qt/ProgressDialogWatch.h"
#include "platform/report/qt/frmReportViewer.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Reports.h"

#include <QApplication>

namespace modAdmitPatient {

void RegisterReportWindows()
{
    SetReportViewerWindow([](const ReportViewerRequest& r) {
        frmReportViewer::showModal(r.document, r.showGroupTree, r.caption, r.directPrint, r.bareViewer, r.released);
    });
    report::setProgressFactory(report::progressDialogFactory());
    classlib::TAVRENClasses::setReportCaller(RunReportCall);
    classlib::TAVRENClasses::setGridPrinter([](const report::Document& grid) {
        // The grid prints under the hospital's name, by the clerk, on the server's clock.
        report::Document doc = grid;
        doc.hospitalName = HospitalCompany;
        doc.hospitalAddress = HospitalAddress;
        if (ActiveUser)
            doc.printedBy = ActiveUser->employeename();
        try {
            doc.printedAt = ActiveUser ? db::serverNow(ActiveUser->sqlconnection()) : db::workstationNow();
        } catch (const std::exception&) {
            doc.printedAt = db::workstationNow(); // the grid prints even when the server's clock cannot be read
        }
        QString error;
        if (report::printDocument(doc, QApplication::activeWindow(), &error) == report::PrintOutcome::Failed)
            ui::msgBox(ReportViewerText::PrintFailed(error));
    });
    // The class library's printouts (data sheet, wrist band, room barcode, patient card): prepared by
    // the engine and printed at once on the printer the clerk picks. Printed to a file, the clerk is
    // told where it went, in the words the viewer's status line uses (no viewer shows here).
    classlib::setLayoutPrinter([](const QString& fileName, const QVariantList& params) {
        const std::shared_ptr<PreparedReport> prepared = PrepareReport(fileName, params);
        QString error;
        QString file;
        if (report::printDocument(prepared->document, QApplication::activeWindow(), &error, &file) ==
            report::PrintOutcome::Failed)
            throw std::runtime_error(error.toStdString());
        if (!file.isEmpty())
            ui::msgBox(ReportViewerText::PrintedToFile(file), ui::Buttons::OK, ui::Icon::Information);
    });
    // The class library's forms of one admission (the consent form): prepared by the engine and shown
    // in the viewer, as the main window shows a one-admission report.
    classlib::TAVRENClasses::setDiagramViewer([](const QString& fileName, const QVariantList& params,
                                                 const QString& caption) {
        ReportFileName = fileName;
        if (OpenMainReport(ReportFileName, params))
            ShowReportViewer(false, caption, false, false);
    });
    // The admission form's "Save && Print" and "Reprint Datasheet" print through the library.
    SetDataSheetPrinter([](const QString& idNum, const QString& hospNum) {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        ActiveUser->TAVRENClasses().clsAdmission.PrintDataSheet(idNum, hospNum);
    });
}

} // namespace modAdmitPatient
