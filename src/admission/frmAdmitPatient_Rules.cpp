// The admission form's rules: each member asks admission/rules/AdmissionRules one question about the
// admission on the form and shows what the rule itself shows. Members whose callers decide what a
// failed read means (the validation, the save) let the failure go to them; those called from a field
// or a button report it in the "Application Error" box and answer the stricter way (the admission
// does not go on unasked).
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "platform/db/procedures/MEDICARE.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/db/procedures/Station.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "ui_frmAdmitPatient.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

using namespace modAdmitPatient;

namespace {

void reportFailure(const QString& procedure, const std::exception& e)
{
    ui::applicationError(ui::errorDescription(e), frmAdmitPatient::kWindow, procedure, 0);
}

} // namespace

// ---------------------------------------------------------------- room, doctor and the stored admission

bool frmAdmitPatient::IsIntensiveCareRoom()
{
    return admission::IsIntensiveCareRoom(db(), txtRoom[0]->text());
}

bool frmAdmitPatient::IsVisitingDoctor()
{
    return admission::IsVisitingDoctor(db(), txtDoctor[0]->text());
}

bool frmAdmitPatient::RoomChanged()
{
    return admission::RoomChanged(db(), m_ui->txtIDNum->text(), txtRoom[0]->text());
}

bool frmAdmitPatient::RoomWithPendingRequest()
{
    const std::optional<QString> station = Patient_Data::pendingRequestStation(db(), m_ui->txtIDNum->text());
    if (!station)
        return false;
    state().PendingRequestStation = *station;
    return true;
}

bool frmAdmitPatient::HasOpenNurseCommunication()
{
    return Station::hasOpenCommunicationItem(db(), m_ui->txtIDNum->text());
}

// The admission date-time later than the first charge: the error box, or under the validation timer
// (which shows no box) the same words among the findings.
bool frmAdmitPatient::CheckAdmDateTime_GreaterThenFirstCharge()
{
    const QTime t = m_ui->txtAdmTime->time();
    const QDateTime admission(m_ui->dtpAdmDate->date(), QTime(t.hour(), t.minute(), t.second()));
    const std::optional<QDateTime> first = admission::FirstCharge(db(), m_ui->txtIDNum->text());
    if (!first || !admission::AdmissionLaterThanCharge(admission, *first))
        return false;
    if (m_quietRun)
        state().ValidationList += QStringLiteral("\r\n") + admission::RuleText::LaterThanCharges;
    else
        ui::msgBox(admission::RuleText::LaterThanCharges, ui::Buttons::OK, ui::Icon::Critical);
    return true;
}

bool frmAdmitPatient::blnCheckAdmMonthEarlierAdmDate()
{
    return admission::AdmissionDateMovedMonthEarlier(db(), m_ui->txtIDNum->text(), m_ui->dtpAdmDate->date());
}

// ---------------------------------------------------------------- PhilHealth

// True: stop (a PhilHealth confinement within 90 days and the clerk did not answer Yes, or the check
// could not be made).
bool frmAdmitPatient::blnPrevious_PHICConfinementWithin90days()
{
    try {
        const QSqlDatabase d = db();
        const std::optional<QString> name =
            admission::PreviousPhicConfinementWithin90Days(d, m_ui->txtHospNum->text(), db::serverNow(d).date());
        if (!name)
            return false;
        return ui::msgBox(admission::RuleText::PreviousPhicConfinement(*name), ui::Buttons::YesNo,
                          ui::Icon::Question) != ui::Answer::Yes;
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral("blnPrevious_PHICConfinementWithin90days"), e);
        return true;
    }
}

bool frmAdmitPatient::GetPHICMemberFlag()
{
    return admission::GetPHICMemberFlag(db(), txtMedicareType[0]->text());
}

QString frmAdmitPatient::GetHospNumBySSSGSISNum()
{
    return admission::GetHospNumBySSSGSISNum(db(), m_ui->txtPHICNum->text());
}

// "Check" beside the PhilHealth numbers: the days only when the membership and both numbers are given.
void frmAdmitPatient::cmdCheckConsumedDays_Click()
{
    if (txtMedicareType[1]->text().isEmpty() || txtMedicareType[0]->text().isEmpty() ||
        m_ui->txtPHICNum->text().isEmpty() || m_ui->txtPHICPIN->text().isEmpty()) {
        ui::msgBox(admission::RuleText::CheckConsumedDaysIncomplete);
        return;
    }
    ShowPHICConsumedDays();
}

// The claim is the patient's own ("S") or in care of another claimant ("C", found by the PhilHealth
// number as SSS/GSIS number); until the claimant's entry has set the code, the claimant options say
// which, and with neither chosen the note asks for it.
void frmAdmitPatient::ShowPHICConsumedDays()
{
    // A number the database cannot look for as it is: refused at its box before anything is read.
    if (ui::showRefusal(this, db::firstUnsearchable(ruleKeyBoxes())))
        return;
    try {
        const bool member = GetPHICMemberFlag();
        QString code = state().PHICClaimantCode;
        if (code != u"S" && code != u"C")
            code = optPHIC_MedicareMember[0]->isChecked()   ? QStringLiteral("S")
                   : optPHIC_MedicareMember[1]->isChecked() ? QStringLiteral("C")
                                                            : QString();
        if (code.isEmpty()) {
            ui::msgBox(admission::RuleText::CheckConsumedDaysIncomplete);
            return;
        }
        const QString hospNum = code == u"S" ? m_ui->txtHospNum->text() : GetHospNumBySSSGSISNum();
        const int days = MEDICARE::fn_GetConsumedDays(db(), hospNum, member, m_ui->txtPHICNum->text().trimmed());
        ui::msgBox(admission::RuleText::ConsumedDays(QString::number(days)));
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral("ShowPHICConsumedDays"), e);
    }
}

// ---------------------------------------------------------------- civil status

bool frmAdmitPatient::CheckCivilStatus()
{
    switch (admission::CheckCivilStatus(m_ui->txtAge->text(), m_ui->cboCivilStatus->currentText(), PediaAgeLimit)) {
    case admission::CivilStatusCheck::ChildAbovePediatric:
        ui::msgBox(admission::RuleText::ChildAbovePediatricAge, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    case admission::CivilStatusCheck::AskBelowPediatric:
        return ui::msgBox(admission::RuleText::BelowPediatricAge, ui::Buttons::YesNo, ui::Icon::Question) ==
               ui::Answer::Yes;
    case admission::CivilStatusCheck::Allowed: break;
    }
    return true;
}

// A failed read switches the widow and widower checks on.
bool frmAdmitPatient::blnWidowerAdded()
{
    try {
        return admission::WidowerAdded(db());
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral("blnWidowerAdded"), e);
        return true;
    }
}

// ---------------------------------------------------------------- the first doctor

QString frmAdmitPatient::DoctorAccredited()
{
    const admission::DoctorAccreditation a = admission::DoctorAccredited(db(), txtDoctor[0]->text());
    state().DoctorAccreditationExpired = a.expired;
    return a.text;
}

void frmAdmitPatient::AutoSelectService()
{
    try {
        if (const std::optional<admission::DoctorService> s =
                admission::AutoSelectService(db(), txtDoctor[0]->text())) {
            txtService[0]->setText(s->serviceId);
            txtService[1]->setText(s->service);
            // The service chosen for the clerk passes the same check as one typed: the patient's sex
            // and age, and a newborn's frame and mother.
            // (A "..." pressed for the doctor is the doctor's: the service is looked up by its code.)
            if (!s->serviceId.trimmed().isEmpty()) {
                const bool searchButton = SearchButtonPressed;
                SearchButtonPressed = false;
                bool cancel = false;
                txtService_Validate(0, cancel);
                SearchButtonPressed = searchButton;
            }
        }
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("AutoSelectService ") + ui::errorDescription(e));
    }
}
