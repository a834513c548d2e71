// A new admission taken over from an emergency-room or out-patient visit: the visit's service,
// informant, history, plan and account, doctor, date, height and weight, its vital signs, and the
// hand-over request's diet order; and the "use" button that takes the visit's date as the admission's.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/VisitConsolidation.h"
#include "admission/rules/VisitHandOver.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ExactText.h"
#include "ui_frmAdmitPatient.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {
// The visit's date as the ER Date box shows it, and the forms it is read back in.
const QString kERDateFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
const QStringList kERDateForms{kERDateFormat, QStringLiteral("MM/dd/yyyy hh:mm AP"), QStringLiteral("MM/dd/yyyy HH:mm:ss"),
                               QStringLiteral("MM/dd/yyyy HH:mm"), QStringLiteral("MM/dd/yyyy")};
} // namespace

void frmAdmitPatient::LoadInfoFromER()
{
    const QString procedure = QStringLiteral("LoadInfoFromER");
    Ui::frmAdmitPatient& u = *m_ui;
    std::optional<admission::VisitHandOver> visit;
    if (!ui::guarded(kWindow, procedure, 1, [&] { visit = admission::ReadVisitHandOver(db(), u.txtOPDIDNum->text()); }) ||
        !visit)
        return;
    const admission::VisitHandOver& v = *visit;
    ui::guarded(kWindow, procedure, 3, [&] {
        if (!v.erNum.isEmpty()) {
            optPxType[0]->setChecked(true);
            optPxType[1]->setChecked(false);
        }
    });
    // The service comes with the emergency-room record; a visit without one keeps the clerk's.
    ui::guarded(kWindow, procedure, 4, [&] {
        if (!v.hasERRecord)
            return;
        txtService[0]->setText(v.serviceId);
        txtService[1]->setText(GetData(QStringLiteral("Build_File.tbCoService"), QStringLiteral("Service"),
                                       QStringLiteral("ServiceID"), v.serviceId));
    });
    ui::guarded(kWindow, procedure, 5, [&] {
        ctlContact* informant = u.ctlContactInformant;
        informant->ContactName(v.informant.Name);
        informant->Address(v.informant.Address);
        informant->Occupation(v.informant.Occupation);
        informant->Relationship(v.informant.Relation);
        informant->Tel(v.informant.Tel);
    });
    ui::guarded(kWindow, procedure, 6, [&] {
        ui::setExactText(u.txtPrecautions, v.precautions);
        ui::setExactText(u.txtChiefComplaint, v.chiefComplaints);
        ui::setExactText(u.txtDiagnosis, v.admDiagnosis);
        ui::setExactText(u.txtImpression, v.findings);
    });
    // The plan and account of the visit when it has them: a company's on account I, an insurer's or
    // HMO's on account II; Self-Pay with the patient's own number when it has none.
    ui::guarded(kWindow, procedure, 7, [&] {
        const bool account = !v.accountNum.trimmed().isEmpty();
        if (v.plan == u"C" && account) {
            optHospPlan[1]->setChecked(true);
            txtAccount[0]->setText(v.accountNum);
            txtAccount[1]->setText(v.company);
        } else if (v.plan == u"I" && account) {
            optHospPlan[2]->setChecked(true);
            txtAccountII[0]->setText(v.accountNum);
            txtAccountII[1]->setText(v.company);
        } else if (v.plan == u"O" && account) {
            optHospPlan[3]->setChecked(true);
            txtAccount[0]->setText(v.accountNum);
            txtAccount[1]->setText(v.company);
        } else {
            optHospPlan[0]->setChecked(true);
            txtAccount[0]->setText(u.txtHospNum->text());
            txtAccount[1]->setText(QStringLiteral("Personal"));
        }
    });
    // The visit's doctor in slot 5, with the type slot 5 takes; slot 0's type is its own.
    ui::guarded(kWindow, procedure, 8, [&] {
        txtDoctor[5]->setText(v.doctorId);
        txtDoctor[16]->setText(v.doctorName);
        if (mnuDoctorsType)
            for (const QAction* a : mnuDoctorsType->actions())
                if (a->objectName() == u"mnuAdmDr")
                    cmdDrType[5]->setText(a->text());
    });
    ui::guarded(kWindow, procedure, 9, [&] {
        u.txtERDate->setText(v.visitDate.isValid() ? v.visitDate.toString(kERDateFormat) : QString());
        u.txtHeight->setText(v.height);
        u.txtWeight->setText(v.weight);
    });
    GetVitalSignsFromOPD(u.txtOPDIDNum->text());
}

void frmAdmitPatient::GetVitalSignsFromOPD(const QString& visitNumber)
{
    Ui::frmAdmitPatient& u = *m_ui;
    try {
        const std::optional<admission::VisitVitalSigns> s = admission::ReadVisitVitalSigns(db(), visitNumber);
        if (!s)
            return;
        u.txtRespRate->setText(s->respiratoryRate);
        u.txtPulse->setText(s->pulseRate);
        u.txtTemp->setText(s->temperature);
        u.txtBP->setText(s->bloodPressure);
        u.txtO2Stat->setText(s->oxygenSaturation);
        u.txtNInitial->setText(s->userId);
        u.txtTransDate->setText(s->takenAt.isValid() ? s->takenAt.toString(kERDateFormat) : QString());
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("GetVitalSignsFromOPD ") + ui::errorDescription(e));
    }
}

// The request's diet order where the clerk has none yet; the request's diagnosis where the visit
// gave none. A failure is the loader's to report.
void frmAdmitPatient::LoadDietFromERCommunication()
{
    Ui::frmAdmitPatient& u = *m_ui;
    if (const std::optional<admission::HandOverDiet> d = admission::ReadHandOverDiet(db(), u.txtOPDIDNum->text())) {
        if (u.txtDietID->text().isEmpty())
            u.txtDietID->setText(d->dietId);
        u.txtDietRemarks->setToolTip(d->requestDate.isValid() ? d->requestDate.toString(kERDateFormat) : QString());
        if (u.txtDietRemarks->text().isEmpty())
            u.txtDietRemarks->setText(d->dietRemarks);
        if (ui::exactText(u.txtDiagnosis).isEmpty())
            ui::setExactText(u.txtDiagnosis, d->diagnosis);
    }
    if (!u.txtDietID->text().isEmpty())
        u.txtDiet->setText(GetData(QStringLiteral("Build_File.tbCoDiet"), QStringLiteral("Diet"),
                                   QStringLiteral("DietID"), u.txtDietID->text()));
}

// "use": the visit's date and time become the admission's. A box that holds no date changes nothing.
void frmAdmitPatient::cmdUseER_Click()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const QString text = u.txtERDate->text().trimmed();
    if (text.isEmpty())
        return;
    QDateTime when;
    for (const QString& form : kERDateForms) {
        when = QDateTime::fromString(text, form);
        if (when.isValid())
            break;
    }
    if (!when.isValid()) {
        ui::msgBox(QStringLiteral("The ER Date is not a date and time (mm/dd/yyyy hh:mm AM/PM)."));
        return;
    }
    u.dtpAdmDate->setDate(when.date());
    u.txtAdmTime->setTime(when.time());
}

QDateTime frmAdmitPatient::dietRequestDate() const
{
    const QString text = m_ui->txtDietRemarks->toolTip().trimmed();
    for (const QString& form : kERDateForms)
        if (const QDateTime when = QDateTime::fromString(text, form); when.isValid())
            return when;
    return {};
}

void frmAdmitPatient::cmdDetectOPD_Click()
{
    Ui::frmAdmitPatient& u = *m_ui;
    u.cmdDetectOPD->setVisible(false);
    QList<admission::NearbyVisit> visits;
    try {
        visits = admission::VisitsAroundAdmission(db(), u.txtHospNum->text(), u.dtpAdmDate->date().startOfDay());
    } catch (const std::exception& e) {
        // Nothing was linked; the button stays for another try.
        ui::msgBox(QStringLiteral("Detect OPD ") + ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
        u.cmdDetectOPD->setVisible(true);
        return;
    }
    for (const admission::NearbyVisit& v : visits)
        if (ui::msgBox(QStringLiteral("Use ") + v.idNum + QStringLiteral(" from OPD Date ") +
                           v.admDate.toString(kERDateFormat),
                       ui::Buttons::YesNo) == ui::Answer::Yes) {
            u.txtOPDIDNum->setText(v.idNum);
            break;
        }
    if (!u.txtOPDIDNum->text().isEmpty())
        state().OPDVisitLinked = true;
}
