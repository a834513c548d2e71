// The admission form's clinical history and first vital signs (Load_PatientHistory,
// SavePatientHistory) and the master record's versions (MakeHistory, the version toggle).
//
// The history is written inside the save's transaction: a write that fails fails the save (a busy
// or lost database is passed on to the save's retry question). The tool tip of txtTransDate holds
// the entry number of the vital-sign entry the form shows, "" when none; the writer updates that
// entry. The versions are copied after the commit; a copy that fails is reported by the save under
// its own name.
#include "admission/frmAdmitPatient.h"
#include "admission/rules/ClinicalHistory.h"
#include "admission/rules/MasterVersions.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace modAdmitPatient;

namespace {

const QString kLoadHistorical = QStringLiteral("Load Master Data Historical Version");
const QString kUseCurrent = QStringLiteral("Use current version.");

QString plain(const QWidget* w)
{
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return ui::exactText(p);
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    return {};
}

void setPlain(QWidget* w, const QString& text)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        ui::setExactText(p, text);
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(text);
}

} // namespace

void frmAdmitPatient::Load_PatientHistory()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const QString idNum = u.txtIDNum->text();
    // A history or vital signs not read are not shown: the save would write the form's empty boxes over
    // them, so an edit is then not saved, as with the admission's own rows.
    bool complete = ui::guarded(kWindow, QStringLiteral("Load_PatientHistory"), 1, [&] {
        if (const auto h = admission::LoadClinicalHeader(db(), idNum)) {
            setPlain(u.txtDiagnosis, h->AdmDiagnosis);
            setPlain(u.txtChiefComplaint, h->ChiefComplaint);
            setPlain(u.txtImpression, h->AdmImpression);
            u.chkMedicoLegal->setChecked(h->MedicoLegal);
            setPlain(u.txtPrecautions, h->Precautions);
            u.txtHeight->setText(h->Height);
            u.txtWeight->setText(h->Weight);
            u.txtAlertTags->setText(h->AlertTags);
        }
    });
    u.txtTransDate->setToolTip(QString());
    complete &= ui::guarded(kWindow, QStringLiteral("Load_PatientHistory"), 4, [&] {
        if (const auto e = admission::LoadFirstVitalSigns(db(), idNum)) {
            u.txtRespRate->setText(e->RespRate);
            u.txtPulse->setText(e->PulseRate);
            u.txtTemp->setText(e->Temperature);
            u.txtBP->setText(e->BP);
            u.txtO2Stat->setText(e->O2Sat);
            u.txtNInitial->setText(e->NInitial);
            u.txtTransDate->setText(admission::VitalSignDateText(e->TransDate));
            u.txtTransDate->setToolTip(QString::number(e->TransNum));
        }
    });
    if (!complete)
        state().AdmissionRowShown = false;
}

// The history's header and first vital signs as the tab holds them.
void frmAdmitPatient::collectHistory(admission::AdmissionSaveRecords& r) const
{
    const Ui::frmAdmitPatient& u = *m_ui;
    admission::ClinicalHeader& h = r.history;
    h.AdmDiagnosis = plain(u.txtDiagnosis);
    h.ChiefComplaint = plain(u.txtChiefComplaint);
    h.AdmImpression = plain(u.txtImpression);
    h.Precautions = plain(u.txtPrecautions);
    h.MedicoLegal = u.chkMedicoLegal->isChecked();
    h.Height = u.txtHeight->text();
    h.Weight = u.txtWeight->text();
    h.AlertTags = u.txtAlertTags->text();
    admission::VitalSignEntry& e = r.vitalSigns;
    e.NInitial = u.txtNInitial->text();
    e.RespRate = u.txtRespRate->text();
    e.PulseRate = u.txtPulse->text();
    e.Temperature = u.txtTemp->text();
    e.BP = u.txtBP->text();
    e.O2Sat = u.txtO2Stat->text();
    r.vitalSignsShown = u.txtTransDate->toolTip().toLongLong();
    r.vitalSignsDate = u.txtTransDate->text();
}

void frmAdmitPatient::MakeHistory(const QString& hospNum, const QString& idNum, const QString& table)
{
    admission::CopyMasterVersion(db(), hospNum, idNum, table, [](const QString& line) {
        if (ActiveUser)
            ActiveUser->addlog(line);
    });
}

void frmAdmitPatient::cmdLoadHistorical_Click()
{
    Ui::frmAdmitPatient& u = *m_ui;
    if (u.lblHistorical->isHidden()) {
        u.lblHistorical->setVisible(true);
        state().IsHistorical = QStringLiteral("Hist");
        u.cmdLoadHistorical->setText(kUseCurrent);
    } else {
        u.lblHistorical->setVisible(false);
        state().IsHistorical.clear();
        u.cmdLoadHistorical->setText(kLoadHistorical);
        UnmarkHistoricalFields();
    }
    LoadTBMaster();
}
