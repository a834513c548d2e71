// The room-transfer window's two buttons (cmdOptions: 0 Save/Transfer, 1 Cancel).
//
// The Save, in order: the transfer date, said why when refused (before the admission, after today);
// the watchers the transfer would leave in another room, named, and the clerk's Yes to go on all the
// same (No leaves her free to move them first); the clerk's password again; open nurse items stop it
// (when the hospital checks them); a room taken from a request, or typed and not checked since,
// passes the room check; the room, the fee and the reason are checked; then the transfer is written in
// one transaction (rooms::SaveTransfer) for the admission the window was loaded for. A failure there
// rolls everything back and is shown; the clerk may try again (a new transaction, from the reason's
// check) or cancel. A new room whose beds changed since its check found it (a bed freed since the clerk
// agreed to an additional bed, or the last one taken) is said so and checked again at once. Only after
// the commit: "Patient successfully transferred...", then whoever stays behind
// and was not named before (a newborn rooming in, a watcher admitted meanwhile), the main window's
// lists reloaded, and the window closes.
#include "rooms/frmRoomTransfer.h"

#include "platform/db/Database.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "rooms/rules/RoomTexts.h"
#include "rooms/rules/TransferRules.h"
#include "rooms/rules/TransferSave.h"
#include "services/StayNotes.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "ui_frmRoomTransfer.h"

#include <QSysInfo>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {
const QString kSave = QStringLiteral("cmdOptions_Click");

} // namespace

void frmRoomTransfer::cmdOptions_Click(int index)
{
    if (index == 1) {
        if (ui::msgBox(rooms::Text::ConfirmCancel, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
            m_closing = true;
            close();
        }
        return;
    }
    if (index != 0)
        return;
    try {
        saveTransfer();
    } catch (const std::exception& e) {
        ui::applicationError(ui::errorDescription(e), kWindow, kSave, 0);
    }
}

bool frmRoomTransfer::saveTransfer()
{
    using namespace rooms;
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    // Every statement of the save, its checks before the transaction too, is given up as soon as a
    // statement inside the transaction would be when the server stops answering.
    const db::SaveScope saving(modAdmitPatient::userConnection());
    if (m_idNum.isEmpty()) {
        ui::msgBox(Text::NoIDNum);
        return false;
    }
    // The date is checked when the picker is left; a save checks it again, since the picker may
    // never have had the focus.
    if (!ui::typedDatesTaken({m_ui->dtpDateTransfer}))
        return false;
    if (const QString why = dateRefusal(); !why.isEmpty()) {
        ui::msgBox(why, ui::Buttons::OK, ui::Icon::Warning);
        m_ui->dtpDateTransfer->setFocus();
        return false;
    }
    // A watcher who would stay behind is named before the clerk confirms, so that she can move him first.
    QStringList toldOf;
    if (!watchersLeftAgreed(&toldOf))
        return false;
    const QString clerk = ActiveUser->employeecode().trimmed();
    if (ActiveUser->ConfirmPassword(clerk).trimmed() != clerk)
        return false;
    if (IsAllowCheckPendingRequestOnRoomTransfer && HasPendingNurseRequests()) {
        ui::msgBox(Text::PendingNurseRequests);
        return false;
    }
    if (m_ui->txtRoom->text().trimmed().isEmpty()) {
        ui::msgBox(Text::EnterRoom, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    // A room from a request, or one typed and not checked since, is checked now like a typed one.
    if (!m_roomChecked) {
        bool ok = false;
        m_inCheck = true;
        ui::guarded(kWindow, QStringLiteral("txtRoom_Validate"), 1,
                    [this, &ok] { ok = ValidateNewRoom(m_ui->txtRoom->text().trimmed()); });
        m_inCheck = false;
        if (!ok) {
            m_ui->txtRoom->setFocus();
            return false;
        }
    }
    // The fee again, however the box was given its text: refused at its box.
    if (ui::showRefusal(this, db::firstUnfitAmount(amountBoxes(record()))))
        return false;
    // The right again, as the clerk logged in now holds it, before the transaction.
    if (!workrights::MayDo(workrights::Work::RoomTransfer))
        return false;
    TransferResult done;
    for (;;) {
        if (db::trimBlanks(ui::exactText(m_ui->txtReason)).isEmpty()) {
            ui::msgBox(Text::EnterReason, ui::Buttons::OK, ui::Icon::Information);
            return false;
        }
        const TransferRecord r = record();
        // A text its column cannot hold is refused at its box before anything is written.
        if (ui::showRefusal(this, db::firstTooLong(boxTexts(r))))
            return false;
        QString why;
        bool busy = false; // another station holds what the save needs
        try {
            if (!CurrentAdmission)
                throw std::runtime_error("No admission object.");
            const TransferResult saved = SaveTransfer(modAdmitPatient::userConnection(), *CurrentAdmission, r);
            if (saved.outcome == TransferOutcome::Saved) {
                done = saved;
                if (!saved.remarkNotWritten.isEmpty())
                    clsAccountStatus::keepUnwrittenRemark(r.logEmployeeCode, saved.remarkNotWritten);
                break;
            }
            if (saved.outcome == TransferOutcome::RoomingInRefused) {
                ui::msgBox(saved.why, ui::Buttons::OK, ui::Icon::Critical);
                return false;
            }
            if (saved.outcome == TransferOutcome::RequestNotPending) {
                ui::msgBox(Text::RequestNoLongerPending, ui::Buttons::OK, ui::Icon::Critical);
                return false;
            }
            if (saved.outcome == TransferOutcome::MovedMeanwhile) {
                ui::msgBox(Text::MovedMeanwhile(saved.why), ui::Buttons::OK, ui::Icon::Critical);
                return false;
            }
            if (saved.outcome == TransferOutcome::Revoked) {
                ui::msgBox(Patient_Data::StayText::RevokedElsewhere(r.idNum), ui::Buttons::OK, ui::Icon::Critical);
                return false;
            }
            if (saved.outcome == TransferOutcome::RoomChanged) {
                // A bed freed, or the last one taken, since the room was checked: the clerk is told the
                // room's state, and the room is checked again now (asked again when it is full); one she
                // does not take is checked once more by the next save.
                ui::msgBox(saved.why, ui::Buttons::OK, ui::Icon::Information);
                m_roomChecked = false;
                m_inCheck = true;
                ui::guarded(kWindow, QStringLiteral("txtRoom_Validate"), 1,
                            [this] { ValidateNewRoom(m_ui->txtRoom->text().trimmed()); });
                m_inCheck = false;
                return false;
            }
            why = saved.why;
        } catch (const db::TooLongError& e) {
            ui::showRefusal(this, e.fault());
            return false;
        } catch (const db::DbError& e) {
            why = ui::errorDescription(e);
            busy = e.isTransient();
        } catch (const std::exception& e) {
            why = ui::errorDescription(e);
        }
        QString text = busy ? Text::TransferFailed : Text::TransferNotSaved;
        if (!why.isEmpty())
            text += QStringLiteral("\n\n") + why;
        if (ui::msgBox(text, ui::Buttons::RetryCancel, ui::Icon::Critical) != ui::Answer::Retry)
            return false;
    }
    ui::msgBox(Text::Transferred, ui::Buttons::OK, ui::Icon::Information);
    // Committed: a watcher left in the old room, and a newborn rooming in there with the patient, are the
    // clerk's to move or discharge; one box names them all.
    // Each named as the clerk may see the patient: a watcher's surname is often the patient's.
    QStringList leftBehind;
    if (!done.watchersLeft.isEmpty() || !done.babiesLeft.isEmpty())
        ui::guarded(kWindow, kSave, 15, [&] {
            const bool mayView = modAdmitPatient::clerkMayViewConfidential();
            // Those she agreed to leave are not named again.
            for (const rooms::WatcherLeftBehind& w : done.watchersLeft)
                if (const QString stays = Text::WatcherStays(w.shownName(mayView), w.roomID); !toldOf.contains(stays))
                    leftBehind << stays;
            leftBehind << modAdmitPatient::BabiesStayTexts(done.babiesLeft, mayView);
        });
    if (!leftBehind.isEmpty())
        ui::msgBox(leftBehind.join(QStringLiteral("\n\n")), ui::Buttons::OK, ui::Icon::Information);
    // The patient shows under the new room at once.
    ui::guarded(kWindow, kSave, 16, [] {
        if (LoadPatientListHook)
            LoadPatientListHook(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    });
    m_closing = true;
    close();
    return true;
}

bool frmRoomTransfer::watchersLeftAgreed(QStringList* toldOf)
{
    const QString room = m_ui->txtRoom->text().trimmed();
    if (room.isEmpty())
        return true; // no transfer yet: the save refuses it further on
    // A failing read stops the save as any statement of it does (cmdOptions_Click says why, once).
    const QList<rooms::WatcherLeftBehind> staying =
        rooms::watchersStaying(modAdmitPatient::userConnection(), m_idNum, room);
    if (staying.isEmpty())
        return true;
    const bool mayView = modAdmitPatient::clerkMayViewConfidential();
    for (const rooms::WatcherLeftBehind& w : staying)
        *toldOf << rooms::Text::WatcherStays(w.shownName(mayView), w.roomID);
    const QString question =
        toldOf->join(QStringLiteral("\n\n")) + QStringLiteral("\n\n") + rooms::Text::TransferAllTheSame;
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

rooms::TransferRecord frmRoomTransfer::record() const
{
    rooms::TransferRecord r;
    r.idNum = m_idNum;
    r.hospNum = m_hospNum;
    r.lastName = m_patientName.at(0);
    r.firstName = m_patientName.at(1);
    r.middleName = m_patientName.at(2);
    r.oldRoom = m_ui->txtOldRoom->text().trimmed();
    r.oldRoomRate = m_ui->txtOldRoomRate->text().trimmed();
    r.newRoom = m_ui->txtRoom->text().trimmed();
    r.newRoomRate = m_ui->txtRoomRate->text().trimmed();
    r.additionalBed = optAdditionalBed.at(1)->isChecked();
    r.roomFound = m_roomFound;
    r.roomingIn = m_ui->chkRoomingIn->isChecked();
    r.transferDateText = rooms::transferDateText(m_ui->dtpDateTransfer->date(), m_ui->dtpTimeTransfer->time());
    r.feeText = m_ui->txtTransferFee->text().trimmed();
    r.fee = rooms::feeOf(r.feeText).value_or(Money());
    r.reason = db::trimBlanks(ui::exactText(m_ui->txtReason));
    r.employeeCode = ActiveUser ? ActiveUser->employeecode().trimmed() : QString();
    r.employeeName = ActiveUser ? ActiveUser->employeename() : QString();
    r.logEmployeeCode = UserEmployeeCode;
    r.loginSequence = LoginSequence;
    r.requestID = m_roomTransferID;
    r.reservationNum = m_reservationNum;
    r.hostName = QSysInfo::machineHostName();
    return r;
}
