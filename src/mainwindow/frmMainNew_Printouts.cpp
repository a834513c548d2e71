// The main window's printouts through the class library, for the patient selected in the list: the
// data sheet (Ctrl+P and tool-bar button 2), the patient card, the wrist band and the room barcode.
// Each prints the patient's whole name: a confidential patient's only for a user who may see him.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/SelectedPatient.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/PatientListModel.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QAction>
#include <stdexcept>

using namespace frmMainNew_detail;

namespace {

classlib::TAVRENClasses& library()
{
    if (!modAdmitPatient::ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return modAdmitPatient::ActiveUser->TAVRENClasses();
}

QString describe(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

void frmMainNew::connectPrintoutCommands()
{
    connect(m_ui->mnuAdmissionDataSheet, &QAction::triggered, this, &frmMainNew::mnuAdmissionDataSheet_Click);
    connect(m_ui->mnuPrintSmartCard, &QAction::triggered, this, &frmMainNew::mnuPrintSmartCard_Click);
    connect(m_ui->mnuPrintWristBand, &QAction::triggered, this, &frmMainNew::mnuWristBandLong_Click);
    connect(m_ui->mnuPrintRoomBarcode, &QAction::triggered, this, &frmMainNew::mPrintRoomBarcode_Click);
}

void frmMainNew::mnuAdmissionDataSheet_Click()
{
    if (!workrights::MayDo(workrights::Work::PrintDataSheet))
        return;
    using namespace modAdmitPatient;
    // With "Trace Mode" checked each step is named before it runs.
    const auto trace = [this](const QString& step) {
        if (m_ui->mTest->isChecked())
            ui::msgBox(step);
    };
    trace(QStringLiteral("GetRowData"));
    // Nothing is printed for no patient (the data sheet of the boxes' last patient is not printed in
    // its place).
    if (!TakeSelectedPatient() || !MayViewSelectedPatient())
        return;
    if (isAllowBarcode)
        trace(QStringLiteral("blnAllowBarcode")); // the sheet makes its barcodes of its own numbers
    trace(QStringLiteral("PrintDataSheet"));
    if (PrintDataSheetShared())
        return;
    // A second attempt, through the shared data-sheet printer; its failure is told.
    try {
        PrintAdmissionDataSheet(m_ui->txtIDNum->text(), PatientAgeText(), QStringLiteral("S"),
                                m_ui->txtHospNum->text());
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("The data sheet was not printed: ") + describe(e));
    }
}

bool frmMainNew::PrintDataSheetShared()
{
    if (m_ui->mTest->isChecked())
        ui::msgBox(QStringLiteral("PrintDataSheet_Tavrenclasses"));
    try {
        classlib::TAVRENClasses& lib = library();
        lib.tracemode = m_ui->mTest->isChecked();
        lib.clsAdmission.PrintDataSheet(m_ui->txtIDNum->text(), m_ui->txtHospNum->text());
        return true;
    } catch (const std::exception& e) {
        if (modAdmitPatient::ActiveUser)
            modAdmitPatient::ActiveUser->addlog(QStringLiteral("Data sheet of admission %1: %2")
                                                    .arg(m_ui->txtIDNum->text(), describe(e)));
        ui::msgBox(QStringLiteral("Update tavrenclasses."));
        return false;
    }
}

void frmMainNew::mnuPrintSmartCard_Click()
{
    if (!MayViewSelectedPatient())
        return;
    ui::guarded(kWindow, QStringLiteral("mnuPrintSmartCard_Click"), __LINE__, [this] {
        const PatientRow* p = m_isPatientView ? m_model->patient(currentGridRow()) : nullptr;
        const QString idNum = p ? p->idNum.trimmed() : QString();
        // The hospital number as the admission stores it (empty when the admission is not found:
        // the card printer then says so).
        const QString hospNum = selectedpatient::HospNumOfAdmission(modAdmitPatient::userConnection(), idNum);
        classlib::clsCardPrinter card;
        card.SetTavrenUser(modAdmitPatient::ActiveUser ? modAdmitPatient::ActiveUser->employeename() : QString());
        card.PrintPatientCard(hospNum);
    });
}

void frmMainNew::mnuWristBandLong_Click()
{
    if (!MayViewSelectedPatient())
        return;
    ui::guarded(kWindow, QStringLiteral("mnuWristBandLong_Click"), __LINE__, [this] {
        const PatientRow* p = m_isPatientView ? m_model->patient(currentGridRow()) : nullptr;
        library().objBarcode.PrintBarcode(p ? p->hospNum : QString(), p ? p->idNum.trimmed() : QString());
    });
}

void frmMainNew::mPrintRoomBarcode_Click()
{
    if (!MayViewSelectedPatient())
        return;
    ui::guarded(kWindow, QStringLiteral("mPrintRoomBarcode_Click"), __LINE__, [this] {
        const PatientRow* p = m_isPatientView ? m_model->patient(currentGridRow()) : nullptr;
        const QString hospNum = p ? p->hospNum : QString();
        const QString idNum = p ? p->idNum.trimmed() : QString();
        classlib::clsBarcode& bar = library().objBarcode;
        bar.SetTavrenUser(modAdmitPatient::ActiveUser->employeename());
        bar.SetBarcodeType = QStringLiteral("I");
        bar.AutoGetPatientDetails(hospNum, idNum);
        bar.PrintBarcodeValue(idNum);
    });
}
