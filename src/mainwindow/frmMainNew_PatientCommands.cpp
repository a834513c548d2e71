// The main window's commands on the selected patient: New Admission, Edit, Patient Problem, re-admit, revocations.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/ToolBarIcons.h"
#include "mainwindow/rules/PatientInfo.h"
#include "mainwindow/rules/Revocations.h"
#include "mainwindow/rules/SelectedPatient.h"
#include "mainwindow/rules/UserRights.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TextRefusals.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/SiteRules.h"
#include "services/StayNotes.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBalanceList.h"
#include "services/windows/frmBlocklisted.h"
#include "startup/frmStandBy.h"
#include "startup/modAdmitPatient_Startup.h"
#include "ui_frmMainNew.h"

#include "mainwindow/rules/PatientInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

using namespace patientlist;
using namespace frmMainNew_detail;

bool frmMainNew::TakeSelectedPatient()
{
    GetRowData();
    const PatientRow* row =
        m_isPatientView && m_ui->grdPatient->isEnabled() ? m_model->patient(currentGridRow()) : nullptr;
    if (!row || m_ui->txtIDNum->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    return true;
}

bool frmMainNew::MayViewSelectedPatient()
{
    const PatientRow* row =
        m_isPatientView && m_ui->grdPatient->isEnabled() ? m_model->patient(currentGridRow()) : nullptr;
    if (!row || patientinfo::MayView(row->masked, m_rights))
        return true;
    ui::msgBox(patientinfo::NoPermissionText, ui::Buttons::OK, ui::Icon::Information, patientinfo::NoPermissionTitle);
    return false;
}

// ---------------------------------------------------------------- new admission and edit

void frmMainNew::mnuFileNew_Click()
{
    if (!workrights::MayDo(workrights::Work::NewAdmission))
        return;
    using namespace modAdmitPatient;
    m_ui->txtHospNum->setText(QString());
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuFileNew_Click"), 2, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        // The search object is taken anew from the library on every run.
        classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
        search.AllowNewPat = true;
        search.AllowReg = true;
        search.MayViewConfidential = m_rights.contains(confidential::ViewPatientInfoRight);
        search.SearchPatient();
        if (search.selNewPatient)
            AdmitNewPatient(search.selLastName, search.selFirstName, search.selBirthDate, search.selGender);
        else
            AdmitExistingPatient(search.selHospNum, search.selLastName + QStringLiteral(", ") + search.selFirstName);
    });
}

void frmMainNew::mnuAdmissionEdit_Click()
{
    if (!workrights::MayDo(workrights::Work::EditAdmission))
        return;
    try {
        GetRowData();
        if (m_ui->txtIDNum->text().trimmed().isEmpty())
            return;
        // The form shows the whole record: a confidential patient only to a user who may see him.
        if (!MayViewSelectedPatient())
            return;
        if (!m_ui->txtDCRDate->text().isEmpty()) {
            ui::msgBox(QStringLiteral("This patient is already discharged. Cannot edit this record..."),
                       ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        modAdmitPatient::ShowAdmissionForm(false, false, m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QString(),
                                           false, false);
    } catch (const std::exception& e) {
        ui::msgBox(errorText(e));
    }
}

void frmMainNew::mnuPatientMenu_Click()
{
    using namespace modAdmitPatient;
    GetRowData();
    // A confidential patient's problems are shown only to a user who may see the patient.
    if (!MayViewSelectedPatient())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuPatientMenu_Click"), 2, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QString(), false);
        lib.PatientProblems();
    });
}

void frmMainNew::ReadmitPatient(const QString& hospNum, const QString& patientName)
{
    txtHospNumR->setText(hospNum);
    txtPatientNameR->setText(patientName);
    fraReadmit->show();
    fraReadmit->raise();
    tmrReadmit->start();
}

void frmMainNew::tmrReadmit_Timer()
{
    tmrReadmit->stop();
    const QString hospNum = txtHospNumR->text();
    const QString patientName = txtPatientNameR->text();
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("tmrReadmit_Timer"), 2,
                [&] { modAdmitPatient::AdmitExistingPatient(hospNum, patientName); });
    txtHospNumR->clear();
    txtPatientNameR->clear();
    fraReadmit->hide();
}

// ---------------------------------------------------------------- revocations

namespace {
// Runs a revocation, which writes in one transaction: a failure is shown with Retry; a refusal found
// inside the transaction (another workstation posted a payment or a charge, or revoked the stay, while
// the clerk was asked) is shown after it. True when the revocation was written.
bool revocationSaved(const std::function<void()>& revoke)
{
    std::optional<revocations::RevokeRefused> refused;
    if (!ui::retrying([&] {
            try {
                revoke();
            } catch (const revocations::RevokeRefused& e) {
                refused = e;
            }
        }))
        return false;
    if (refused) {
        ui::msgBox(refused->text, ui::Buttons::OK, refused->information ? ui::Icon::Information : ui::Icon::Critical);
        return false;
    }
    return true;
}
} // namespace

void frmMainNew::mnuAdmissionRevokeAdm_Click()
{
    if (!workrights::MayDo(workrights::Work::RevokeAdmission))
        return;
    using namespace modAdmitPatient;
    using namespace revocations;
    int line = 1;
    try {
        // The revoke's checks before its transaction are given up when the server stops answering as
        // soon as a statement inside it would be.
        const db::SaveScope saving(connection());
        // The name as the header box shows it before the admission is loaded.
        const QString patientName = m_ui->txtPatientName->text();
        line = 2;
        if (!LoadPatient())
            return;
        line = 3;
        // The 24 hours are counted to the server's clock as it is now.
        if (!WithinRevokeHours(CurrentAdmission->AdmissionDate, db::serverNow(connection()))) {
            ui::msgBox(Text::OlderThan24Hours, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        line = 4;
        const QString idNum = m_ui->txtIDNum->text();
        const QString hospNum = m_ui->txtHospNum->text();
        if (clsBalance.ComputeDebitCreditAndBalance(idNum, true)) {
            // The bill's breakdown stays open beside the messages that follow.
            auto* balance = new frmBalanceList(this);
            balance->Compute(idNum, clsBalance);
            const QString refusal = BalanceRefusal(clsBalance);
            if (!refusal.isEmpty()) {
                ui::msgBox(refusal, ui::Buttons::OK,
                           refusal == Text::WithPayment ? ui::Icon::Information : ui::Icon::Critical);
                return;
            }
        }
        line = 5;
        const bool unconsolidate = NeedsUnconsolidation(GetOPDIDNum(idNum), IsAllowAccountUnConsolidation);
        if (unconsolidate &&
            ui::msgBox(Text::AskUnconsolidate, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
            ui::msgBox(Text::MustUnconsolidate, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        line = 6;
        const std::optional<QString> typed = ui::boxes().input(Text::AskRemarks, QString(), QString());
        const std::optional<QString> remarks = AcceptedRemarks(typed);
        if (!remarks) {
            ui::msgBox(Text::EnterRemarks, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        // Remarks their column cannot keep as they are: said before anything more is asked.
        if (ui::tellRefusal(db::firstTooLong(remarksTexts(*remarks))))
            return;
        line = 7;
        if (ui::msgBox(ConfirmRevokeAdmissionText(*typed), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return;
        line = 8;
        const QString code = ActiveUser->employeecode();
        if (!PasswordAccepted(ActiveUser->ValidateUserID(code), code)) {
            ui::msgBox(Text::WrongPassword, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        line = 9;
        RevokeAdmissionRequest request;
        request.idNum = idNum;
        request.hospNum = hospNum;
        request.employeeCode = code;
        request.employeeName = ActiveUser->employeename();
        request.patientName = patientName;
        request.remarks = *remarks;
        request.unconsolidate = unconsolidate;
        QString note;
        QList<Build_File::RoomLedger::BabyRoomingIn> babiesLeft;
        // The right again, as the clerk logged in now holds it, before anything is written.
        if (!workrights::MayDo(workrights::Work::RevokeAdmission))
            return;
        // All of it in one transaction: a failure is shown and leaves the admission as it was.
        if (!revocationSaved([&] { note = RevokeAdmission(request, &babiesLeft); }))
            return;
        line = 14;
        CurrentAdmission->Clear();
        ui::msgBox(note + Text::AdmissionRevoked, ui::Buttons::OK, ui::Icon::Information);
        // Her newborns rooming in stay in their room, the clerk's to transfer or discharge.
        if (!babiesLeft.isEmpty())
            ui::msgBox(modAdmitPatient::BabiesStayTexts(babiesLeft, modAdmitPatient::clerkMayViewConfidential())
                           .join(QStringLiteral("\n\n")),
                       ui::Buttons::OK, ui::Icon::Information);
        line = 15;
        mnuViewRefresh_Click();
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), QStringLiteral("frmMainNew"), QStringLiteral("mnuAdmissionRevokeAdm_Click"),
                             line);
    }
}

void frmMainNew::mnuAdmissionRevokeDcr_Click()
{
    if (!workrights::MayDo(workrights::Work::RevokeDischarge))
        return;
    using namespace modAdmitPatient;
    using namespace revocations;
    int line = 1;
    try {
        const db::SaveScope saving(connection()); // as the revoke of an admission
        GetRowData();
        const PatientRow* row =
            m_isPatientView && m_ui->grdPatient->isEnabled() ? m_model->patient(currentGridRow()) : nullptr;
        if (!row || m_ui->txtIDNum->text().trimmed().isEmpty()) {
            ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
            return;
        }
        line = 2;
        if (m_ui->txtDCRDate->text().trimmed().isEmpty()) {
            ui::msgBox(Text::NotYetDischarged);
            return;
        }
        line = 3;
        // The day of the discharge against the server's calendar day as it is now.
        if (CheckRevokeDischarge(row->dcrDate, db::serverNow(connection())) != DischargeCheck::Allowed) {
            ui::msgBox(Text::NotOnDischargeDay, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        line = 4;
        const QString code = ActiveUser->employeecode().trimmed();
        if (!PasswordAccepted(ActiveUser->ValidateUserID(code, false), code))
            return;
        line = 5;
        if (ui::msgBox(Text::ConfirmRestore, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return;
        line = 6;
        RevokeDischargeRequest request;
        request.idNum = m_ui->txtIDNum->text();
        request.hospNum = m_ui->txtHospNum->text();
        request.employeeCode = ActiveUser->employeecode();
        request.employeeName = ActiveUser->employeename();
        request.patientName = m_ui->txtPatientName->text();
        RevokeDischargeResult result;
        // The right again, as the clerk logged in now holds it, before anything is written.
        if (!workrights::MayDo(workrights::Work::RevokeDischarge))
            return;
        if (!revocationSaved([&] { result = RevokeDischarge(request); }))
            return;
        line = 7;
        ui::msgBox(RestoredText(result), ui::Buttons::OK, ui::Icon::Information);
        line = 8;
        // The restored patient shows as confined again.
        mnuViewRefresh_Click();
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), QStringLiteral("frmMainNew"), QStringLiteral("mnuAdmissionRevokeDcr_Click"),
                             line);
    }
}
