// The main window's printing commands of the Admission menu: the name tag, the discharge summary and
// the certification of the selected admission through the report engine and its viewer, and the room
// label with the attending doctor on the label printer. Every command runs under an error handler:
// a failure is told in a box and the program goes on.
#include "mainwindow/frmMainNew.h"
#include "ui_frmMainNew.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/RoomLabelPrinter.h"
#include "mainwindow/rules/PatientList.h"
#include "mainwindow/rules/PrintCommands.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <optional>

using namespace printcommands;

namespace {

// The busy pointer while a report is prepared. It is given back before the viewer opens: the clerk
// reads, prints and closes the viewer with the ordinary pointer.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

void frmMainNew::connectPrintingCommands()
{
    connect(m_ui->mnuPrintNameTag, &QAction::triggered, this, &frmMainNew::mnuPrintNameTag_Click);
    connect(m_ui->mnuDischargeSummary, &QAction::triggered, this, &frmMainNew::mnuDischargeSummary_Click);
    connect(m_ui->mnuCertification, &QAction::triggered, this, &frmMainNew::mnuCertification_Click);
    connect(m_ui->mnuPrintRoomLabel, &QAction::triggered, this, &frmMainNew::mnuPrintRoomLabel_Click);
}

// ---- The reports of one admission ----

namespace {

// Opens the report file with the admission number as its one parameter and shows it, waiting for the
// viewer. A report that cannot be opened was told by the engine and is not shown; a viewer that
// fails is told here, and its report let go.
void showAdmissionReport(const QString& window, const QString& procedure, const QString& file, const QString& idNum,
                         const QString& caption, const QString& outputCode, bool busyPointer)
{
    using namespace modAdmitPatient;
    bool opened = false;
    ui::guarded(window, procedure, 1, [&] {
        ReportFileName = file;
        std::optional<BusyPointer> pointer;
        if (busyPointer)
            pointer.emplace();
        opened = OpenMainReport(ReportFileName, {idNum});
    });
    if (!opened)
        return;
    if (!ui::guarded(window, procedure, 2, [&] { ShowReportViewer(false, caption, PrintsAtOnce(outputCode), false); }))
        CurrentReport.reset();
}

} // namespace

void frmMainNew::PrintNameTag(const QString& idNum, const QString& outputCode)
{
    showAdmissionReport(kWindow, QStringLiteral("PrintNameTag"), ReportFile::NameTag, idNum, Caption::NameTag,
                        outputCode, true);
}

void frmMainNew::PrintDischargeSummary(const QString& idNum, const QString& outputCode)
{
    showAdmissionReport(kWindow, QStringLiteral("PrintDischargeSummary"), ReportFile::DischargeSummary, idNum,
                        Caption::DischargeSummary, outputCode, false);
}

void frmMainNew::PrintPatientCertification(const QString& idNum, const QString& outputCode)
{
    showAdmissionReport(kWindow, QStringLiteral("PrintPatientCertification"), ReportFile::Certification, idNum,
                        Caption::Certification, outputCode, false);
}

void frmMainNew::mnuPrintNameTag_Click()
{
    ui::guarded(kWindow, QStringLiteral("mnuPrintNameTag_Click"), 1, [this] {
        GetRowData();
        const ui::Answer answer = ui::msgBox(Text::NameTagQuestion, ui::Buttons::YesNoCancel, ui::Icon::None);
        // Cancel, or the box closed, ends the command.
        if (answer != ui::Answer::Yes && answer != ui::Answer::No)
            return;
        PrintNameTag(m_ui->txtIDNum->text(), answer == ui::Answer::Yes ? OutputCode::Print : OutputCode::Screen);
    });
}

void frmMainNew::mnuDischargeSummary_Click()
{
    ui::guarded(kWindow, QStringLiteral("mnuDischargeSummary_Click"), 1, [this] {
        GetRowData();
        if (!MayViewSelectedPatient())
            return;
        PrintDischargeSummary(m_ui->txtIDNum->text(), OutputCode::Screen);
    });
}

void frmMainNew::mnuCertification_Click()
{
    ui::guarded(kWindow, QStringLiteral("mnuCertification_Click"), 1, [this] {
        GetRowData();
        if (!MayViewSelectedPatient())
            return;
        PrintPatientCertification(m_ui->txtIDNum->text(), OutputCode::Screen);
    });
}

// ---- The room label ----

void frmMainNew::mnuPrintRoomLabel_Click()
{
    // One handler for the whole command: what fails is told with its description alone.
    try {
        // The attending doctor's cell of the current row becomes the list's current cell; the list
        // stays where the clerk scrolled it (a current cell off screen would scroll it sideways).
        QString doctor;
        const int row = currentGridRow();
        if (row >= 0) {
            QScrollBar* across = m_ui->grdPatient->horizontalScrollBar();
            const int scrolled = across->value();
            m_ui->grdPatient->selectionModel()->setCurrentIndex(m_model->index(row, patientlist::colDoctor),
                                                                QItemSelectionModel::NoUpdate);
            across->setValue(scrolled);
            doctor = m_model->text(row, patientlist::colDoctor);
        }
        const QString printer = LabelPrinterOf(installedPrinters());
        if (printer.isEmpty()) {
            ui::msgBox(Text::NoLabelPrinter, ui::Buttons::OK, ui::Icon::None);
            return;
        }
        PrintLabel(printer, LabelLine(doctor));
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::None);
    }
}
