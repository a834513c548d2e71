// The admission form's hand-over pieces: the newborn frame and the service that switches it, the
// patient-problem label, and what the save takes from them: the diet order, a hand-over request to
// close, the nursery's newborn registration and the audit line (collectHandOver, for
// admission::runAdmissionSave), then after the commit the card's barcode text and the seafarer panel's
// numbers. The nursery's height and weight are put into the history's boxes when the form opens, and
// the history writer stores the boxes as the clerk left them.
//
// A request another workstation admitted or revoked meanwhile makes the save's transaction refuse with
// the message the clerk sees; nothing of the save is kept.
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/ClinicalHistory.h"
#include "admission/rules/HandOverClosing.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_HandOver.h"
#include "platform/db/procedures/Station.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"
#include "ui_frmAdmitPatient.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using namespace modAdmitPatient;

namespace {

const QColor kDisabledGrey(0x80, 0x80, 0x80); // &H808080

void paintFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QString userID()
{
    return ActiveUser ? ActiveUser->UserID() : QString();
}

} // namespace

void frmAdmitPatient::connectHandOver()
{
    Ui::frmAdmitPatient& u = *m_ui;
    connect(txtService[0], &QLineEdit::editingFinished, this, [this] {
        if (!m_unloaded)
            ui::guarded(QStringLiteral("frmAdmitPatient"), QStringLiteral("txtService_Validate"), 0,
                        [this] { NewBornFrameFollowsService(); });
    });
    connect(u.cmdLoadHistorical, &QPushButton::clicked, this, [this] { cmdLoadHistorical_Click(); });
    connect(u.cmdOpenFile, &QPushButton::clicked, this, [this] { cmdOpenFile_Click(); });
    connect(u.cmdDeleteImage, &QPushButton::clicked, this, [this] { DeleteImagetoDB(); });
}

// ---------------------------------------------------------------- the newborn frame

void frmAdmitPatient::DisableNewBornFrame()
{
    Ui::frmAdmitPatient& u = *m_ui;
    u.fraNewBornBaby->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(u.lblNewBorn1), static_cast<QWidget*>(u.lblNewBorn2),
                       static_cast<QWidget*>(u.lblNewBorn3), static_cast<QWidget*>(lblBirthTime[70]),
                       static_cast<QWidget*>(u.lineNewBorn)})
        paintFore(w, kDisabledGrey);
    for (const QList<QRadioButton*>* group : {&optWellBaby, &optInborn, &optNormal})
        for (QRadioButton* o : *group)
            paintFore(o, kDisabledGrey);
    u.BirthTime->setEnabled(false);
}

void frmAdmitPatient::NewBornFrameFollowsService()
{
    if (txtService[0]->text().trimmed() == u"13")
        EnableNewBornFrame();
    else
        DisableNewBornFrame();
}

void frmAdmitPatient::LoadPPCodeDescription()
{
    m_ui->lblPPCodeDesc->setText(admission::PatientProblemDescription(db(), m_ui->txtIDNum->text()));
}

// ---------------------------------------------------------------- the steps of SaveAdmission

// The diet order, the hand-over request of a new admission, a newborn's registration and what the
// audit line says besides the numbers and changes.
void frmAdmitPatient::collectHandOver(admission::AdmissionSaveRecords& r) const
{
    const FormState& s = state();
    const Ui::frmAdmitPatient& u = *m_ui;
    r.dietID = u.txtDietID->text();
    r.dietRemarks = u.txtDietRemarks->text();
    r.admittedAt = QDateTime(u.dtpAdmDate->date(), u.txtAdmTime->time());
    r.fromHandOver = s.NewAdmission && s.IsFromERCommunication;
    r.visitNumber = u.txtOPDIDNum->text();
    r.dietRequestDate = dietRequestDate();
    r.roomID = txtRoom[0]->text();
    r.newbornRegistration = s.NewBornIDCommunication;
    r.userID = userID();
    admission::AuditInput& in = r.audit;
    in.NewAdmission = s.NewAdmission;
    in.NewPatient = s.NewPatient;
    in.IsFromERCommunication = s.IsFromERCommunication;
    in.visitNumber = u.txtOPDIDNum->text();
    in.DoctorAccreditationExpired = s.DoctorAccreditationExpired;
    in.employeeName = ActiveUser ? ActiveUser->employeename() : QString();
    in.firstDoctor = txtDoctor[0]->text();
}

void frmAdmitPatient::SaveCardBarcode()
{
    const QString card = m_ui->txtSmartCardNo->text();
    m_ui->barCardNo->setText(card.trimmed().isEmpty() ? QString() : card);
}

void frmAdmitPatient::SaveSeafarer()
{
    if (!SeaFarerEnabled)
        return;
    ctlSeaFarer* panel = m_ui->ctlSeaFarer1;
    panel->HospNum(m_ui->txtHospNum->text());
    panel->IdNum(m_ui->txtIDNum->text());
    panel->Doctor1(txtDoctor[0]->text());
    panel->Doctor2(txtDoctor[1]->text());
}
