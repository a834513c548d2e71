// The admission form's writers of the admission's extras row and of its three contact persons, which
// SaveAdmission runs right after the admission row, inside the save's transaction; and "Show
// Updates", the patient-information update list of the patient and admission shown.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionContacts.h"
#include "admission/rules/AdmissionExtras.h"
#include "admission/rules/PatientInfoUpdates.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"
#include "ui_frmAdmitPatient.h"

#include <QTextDocument>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

using namespace modAdmitPatient;

namespace {

// The code of the option chosen in a group ("" when none).
QString codeOf(const QList<QRadioButton*>& options, const QStringList& codes)
{
    for (int i = 0; i < options.size() && i < codes.size(); ++i)
        if (options[i]->isChecked())
            return codes[i];
    return QStringLiteral("");
}

admission::ContactRecord contactOf(const ctlContact* c)
{
    return {c->ContactName(), c->Address(), c->Tel(), c->Occupation(), c->Employer(), c->Relationship()};
}

} // namespace

// The account remarks as typed or loaded: every character kept.
QString frmAdmitPatient::accountRemarks() const
{
    return ui::exactText(m_ui->txtAccountRemarks);
}

// The extras row from the form: the tags, the remarks, the diet, the codes, how the patient came in
// and the patient type, the credit line of the room shown; the guarantor, the other guarantor and the
// informant, whatever they hold.
void frmAdmitPatient::collectExtras(admission::AdmissionSaveRecords& r) const
{
    const Ui::frmAdmitPatient& u = *m_ui;
    admission::ExtrasRecord& x = r.extras;
    x.CashBasis = u.chkPrescribed->isChecked();
    x.AdmissionTypeID = txtAdmissionType[0]->text();
    x.PatientClass = txtPatientClass[0]->text();
    x.PatientType = codeOf(optPxType, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    x.VIP = u.chkVIP->isChecked();
    x.Confidential = u.chkConfidential->isChecked();
    x.HowAdmitted =
        codeOf(optHowAdmitted, {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("W"), QStringLiteral("C")});
    x.WithDrOrder = u.chkWithDrOrder->isChecked();
    x.Remarks = accountRemarks();
    x.Transfered = u.chkTransfered->isChecked();
    x.DietID = u.txtDietID->text();
    x.DietRemarks = u.txtDietRemarks->text();
    x.PAD = u.chkPAD->isChecked();
    x.PackageID = txtPackage[0]->text();
    x.SeniorCitizen = u.chkSeniorCitizen->isChecked();
    x.NoticeOfAdmID = u.TxtNoticeOfAdmID->text();
    x.Transient = u.chkTransient->isChecked();
    x.DTR = u.chkDTR->isChecked();
    r.roomCreditLimit = modFunctions::GetRoomCreditLimit(txtRoom[0]->text().trimmed());
    r.guarantor = contactOf(u.ctlContactG);
    r.otherGuarantor = contactOf(u.ctlContactGO);
    r.informant = contactOf(u.ctlContactInformant);
}

// ---------------------------------------------------------------- Show Updates

void frmAdmitPatient::cmdShowUpdates_Click()
{
    ShowPatientInfoUpdates();
}

void frmAdmitPatient::ShowPatientInfoUpdates()
{
    QStringList lines;
    if (!ui::guarded(kWindow, QStringLiteral("ShowPatientInfoUpdates"), 0, [&] {
            lines = admission::PatientInfoUpdateLines(db(), m_ui->txtHospNum->text(), m_ui->txtIDNum->text());
        }))
        return;
    // The form stays responsive during a long list; it may close meanwhile.
    const QPointer<frmAdmitPatient> self(this);
    for (const QString& line : lines) {
        if (!self || !ActiveUser)
            return;
        ActiveUser->addlog(line);
        QCoreApplication::processEvents();
    }
}
