// The discharge window's two buttons (cmdOptions: 0 Save/Discharge, 1 Exit) and the checks of the
// Save: ValidateData, CheckWatcher and UpdateRoomStatus.
//
// The Save, in order: the doctor or hospital code typed last is looked up; a watcher still in stops
// it; the entries are checked; for a transfer to another hospital, its name and the reason are
// asked for; the clerk confirms and gives the password again; then the discharge is written in one
// transaction (discharge::SaveDischarge). A failure there rolls everything back, is shown, and the
// clerk may try again (a new transaction, from the beginning) or cancel; the patient stays confined.
// Only after the commit: "Patient successfully discharged...", the audit row, and the window closes.
#include "discharge/frmDischarge.h"

#include "discharge/rules/DischargeChecks.h"
#include "discharge/rules/DischargeSave.h"
#include "discharge/rules/DischargeTexts.h"
#include "discharge/rules/DispositionRules.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/StayNotes.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "ui_frmDischarge.h"

#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

const QString kSave = QStringLiteral("cmdOptions_Click");

void colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

void frmDischarge::cmdOptions_Click(int index)
{
    if (index == 1) {
        if (ui::msgBox(discharge::Text::ConfirmExit, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
            m_closing = true;
            TimerDischargeTime->stop();
            done(QDialog::Rejected);
        }
        return;
    }
    if (index != 0)
        return;
    try {
        saveDischarge();
    } catch (const std::exception& e) {
        ui::applicationError(ui::errorDescription(e), kWindow, kSave, 0);
    }
}

bool frmDischarge::saveDischarge()
{
    using namespace discharge;
    // Every statement of the save, its checks before the transaction too, is given up as soon as a
    // statement inside the transaction would be when the server stops answering.
    const db::SaveScope saving(modAdmitPatient::userConnection());
    if (!lookUpBeforeSave())
        return false;
    if (CheckWatcher()) {
        ui::msgBox(Text::WatcherStillIn, ui::Buttons::OK, ui::Icon::None, Text::WatcherTitle);
        return false;
    }
    if (!ui::typedDatesTaken({m_ui->dtpAdmDate, m_ui->dtpDcrDate, m_ui->dtpDeathDate}))
        return false;
    if (!ValidateData())
        return false;
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    ActiveUser->PasswordDeptCode = QStringLiteral("1");
    if (!ActiveUser->Connected())
        return false;

    const DischargeRecord r = record();
    if (r.dispositionID == TransferDispositionID) {
        if (r.transferHospital.trimmed().isEmpty()) {
            ui::msgBox(Text::TransferHospitalMissing);
            colour(m_ui->labelTransferTo, Qt::red);
            return false;
        }
        colour(m_ui->labelTransferTo, Qt::black);
        if (r.remarks.trimmed().isEmpty()) {
            ui::msgBox(Text::TransferReasonMissing);
            colour(m_ui->fraRemarks, Qt::red);
            return false;
        }
        colour(m_ui->fraRemarks, Qt::black);
    }

    // A text its column cannot hold is refused at its box before anything is asked or written.
    if (ui::showRefusal(this, db::firstTooLong(boxTexts(r))))
        return false;

    if (ui::msgBox(Text::ConfirmDischarge, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return false;
    const QString clerk = ActiveUser->employeecode();
    if (ActiveUser->ConfirmPassword(clerk) != clerk)
        return false;

    // The right again, as the clerk logged in now holds it, before the transaction.
    if (!workrights::MayDo(workrights::Work::Discharge))
        return false;
    // One transaction per try; a retry begins again from the locked admission row.
    QList<Build_File::RoomLedger::BabyRoomingIn> babiesLeft;
    for (;;) {
        QString why;
        try {
            const SaveResult saved = SaveDischarge(modAdmitPatient::userConnection(), *CurrentAdmission, r);
            switch (saved.outcome) {
            case SaveOutcome::Saved: break;
            case SaveOutcome::WatcherStillIn:
                ui::msgBox(Text::WatcherStillIn, ui::Buttons::OK, ui::Icon::None, Text::WatcherTitle);
                return false;
            case SaveOutcome::AlreadyDischarged:
                ui::msgBox(Text::AlreadyDischarged, ui::Buttons::OK, ui::Icon::Critical);
                return false;
            case SaveOutcome::Revoked:
                ui::msgBox(Patient_Data::StayText::RevokedElsewhere(r.idNum), ui::Buttons::OK, ui::Icon::Critical);
                return false;
            case SaveOutcome::NotRecorded: why = saved.why; break;
            }
            if (saved.outcome == SaveOutcome::Saved) {
                babiesLeft = saved.babiesLeft;
                if (!saved.remarkNotWritten.isEmpty())
                    clsAccountStatus::keepUnwrittenRemark(r.logEmployeeCode, saved.remarkNotWritten);
                break;
            }
        } catch (const db::TooLongError& e) {
            ui::showRefusal(this, e.fault());
            return false;
        } catch (const std::exception& e) {
            why = ui::errorDescription(e);
            ui::applicationError(why, kWindow, kSave, 10);
        }
        if (ui::msgBox(Text::DischargeFailed + why, ui::Buttons::RetryCancel, ui::Icon::Critical) != ui::Answer::Retry)
            return false;
    }

    ui::msgBox(Text::Discharged_OK, ui::Buttons::OK, ui::Icon::Information);
    // Committed: her newborns rooming in stay in their room, the clerk's to transfer or discharge.
    if (!babiesLeft.isEmpty())
        ui::guarded(kWindow, kSave, 13, [&babiesLeft] {
            ui::msgBox(modAdmitPatient::BabiesStayTexts(babiesLeft, modAdmitPatient::clerkMayViewConfidential())
                           .join(QStringLiteral("\n\n")),
                       ui::Buttons::OK, ui::Icon::Information);
        });
    ui::guarded(kWindow, kSave, 14, [&r] { AuditDischarge(modAdmitPatient::userConnection(), r); });
    m_closing = true;
    TimerDischargeTime->stop();
    done(QDialog::Accepted);
    return true;
}

int frmDischarge::howDischarged() const
{
    for (int i = 0; i < OptMDischarge.size(); ++i)
        if (OptMDischarge.at(i)->isChecked())
            return i;
    return -1;
}

discharge::DischargeRecord frmDischarge::record() const
{
    using namespace discharge;
    DischargeRecord r;
    r.idNum = m_ui->txtIDNum->text().trimmed();
    r.hospNum = m_ui->txtHospNum->text();
    r.lastName = m_patientName.at(0);
    r.firstName = m_patientName.at(1);
    r.middleName = m_patientName.at(2);
    r.birthDate = m_ui->txtBirthDate->text();
    r.age = m_ui->txtAge->text();
    r.sex = optSex.at(0)->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    r.admStatus = m_ui->txtAdmStatus->text();
    r.doctorCode = m_ui->txtDoctorID->text();
    r.roomID = CurrentAdmission ? CurrentAdmission->Room.RoomID : m_ui->txtRoom->text();
    r.remarks = ui::exactText(m_ui->txtRemarks);
    r.transferCode = txtTranferedTo.at(0)->text();
    r.transferHospital = txtTranferedTo.at(1)->text();
    r.howDischargeID = HowDischargeID(howDischarged());
    const int result = m_ui->cmbResult->currentIndex();
    r.resultID = result < 0 ? QString() : QString::number(m_ui->cmbResult->itemData(result).toInt());
    r.dispositionID =
        m_ui->cmbDisposition->currentText().isEmpty() ? QString() : m_ui->cmbDispositionID->currentText().trimmed();
    r.death = !m_ui->fraDeathDate->isHidden();
    // Formed once: the clock moving the pickers afterwards changes nothing of this save.
    r.deathText = dateTimeText(m_ui->dtpDeathDate->date(), m_ui->dtpDeathTime->time());
    r.dischargeText = dateTimeText(m_ui->dtpDcrDate->date(), m_ui->dtpDcrTime->time());
    r.admissionText = dateTimeText(m_ui->dtpAdmDate->date(), m_ui->dtpAdmTime->time());
    // The server's date, carried by the window's clock (as GetServerDate would have refreshed it).
    ServerCurDate = m_clock.now();
    r.transferDate = ServerCurDate.date();
    r.employeeCode = ActiveUser ? ActiveUser->employeecode() : QString();
    r.logEmployeeCode = UserEmployeeCode;
    r.loginSequence = LoginSequence;
    return r;
}

bool frmDischarge::ValidateData()
{
    discharge::DischargeEntries e;
    e.result = m_ui->cmbResult->currentText();
    e.disposition = m_ui->cmbDisposition->currentText();
    e.howDischarged = howDischarged();
    e.admissionDate = m_ui->dtpAdmDate->date();
    e.admissionTime = m_ui->dtpAdmTime->time();
    e.dischargeDate = m_ui->dtpDcrDate->date();
    e.dischargeTime = m_ui->dtpDcrTime->time();
    e.today = serverToday();
    const QStringList messages = discharge::CheckEntries(e);
    for (const QString& m : messages)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Critical);
    return messages.isEmpty();
}

bool frmDischarge::CheckWatcher()
{
    bool open = true; // a check that cannot be made stops the Save with the watcher's message
    ui::guarded(kWindow, QStringLiteral("CheckWatcher"), 1, [this, &open] {
        open = discharge::CheckWatcher(modAdmitPatient::userConnection(), m_ui->txtIDNum->text());
    });
    return open;
}

void frmDischarge::UpdateRoomStatus()
{
    ui::guarded(kWindow, QStringLiteral("UpdateRoomStatus"), 1,
                [this] { discharge::UpdateRoomStatus(modAdmitPatient::userConnection(), m_ui->txtIDNum->text()); });
}
