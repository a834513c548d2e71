// The main window's windows for looking things up: the patient inquiry and the update log.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmPatientInfo.h"
#include "mainwindow/rules/PatientInfo.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "services/windows/frmUserUpdate.h"

using namespace frmMainNew_detail;

void frmMainNew::mnuAdmissionViewPxInfo_Click()
{
    GetRowData();
    // Only a patient of the list shown now: a room list or an empty list has none.
    const patientlist::PatientRow* row =
        m_isPatientView && m_ui->grdPatient->isEnabled() ? m_model->patient(currentGridRow()) : nullptr;
    if (!row || m_ui->txtIDNum->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    if (!patientinfo::MayView(row->masked, m_rights)) {
        ui::msgBox(patientinfo::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                   patientinfo::NoPermissionTitle);
        return;
    }
    bool blacklisted = false;
    if (!ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuAdmissionViewPxInfo_Click"), 2,
                     [&] { blacklisted = IsPatientBlacklisted(); }))
        return;
    patientinfo::Opening opening;
    opening.patientName = m_ui->txtPatientName->text();
    opening.hospNum = m_ui->txtHospNum->text();
    opening.idNum = m_ui->txtIDNum->text();
    opening.room = m_ui->txtRoomID->text();
    opening.admDate = m_ui->txtAdmDate->text();
    opening.dcrDate = m_ui->txtDCRDate->text();
    opening.attendingDoctor = patientlist::patientCellText(*row, patientlist::colDoctor);
    opening.confidential = row->masked;
    frmPatientInfo::Open(this, opening, blacklisted);
}

void frmMainNew::mnuUserUpdates_Click()
{
    // Modal, without filters; the start date is today.
    auto* log = new frmUserUpdate(this);
    log->setWindowModality(Qt::ApplicationModal);
    log->show();
}
