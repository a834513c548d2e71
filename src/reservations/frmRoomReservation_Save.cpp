// The reservation window's status buttons, "Available Rooms" and the save.
#include "reservations/frmRoomReservation.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/TimeEntry.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/rules/ReservationRights.h"
#include "reservations/rules/ReservationRules.h"
#include "reservations/rules/ReservationStatusDate.h"
#include "reservations/rules/ReservationTexts.h"
#include "reservations/rules/RoomReservationTexts.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRoomReservation.h"

#include <QApplication>
#include <QMetaObject>
#include <stdexcept>

using namespace modAdmitPatient;
namespace texts = reservations::texts;

void frmRoomReservation::cmdRevoke_Click(int index)
{
    if (index < 0 || index >= cmdRevoke.size())
        return;
    // The button's tool tip is the status it sets ("" for Pending: open again).
    m_ui->txtReservationStatus->setText(cmdRevoke[index]->toolTip());
    m_statusDate = db::workstationNow();
    m_statusDateText = reservations::statusDateText(m_statusDate);
    m_ui->txtDateAccomodated->setText(m_statusDateText);
}

void frmRoomReservation::cmdOptions_Click(int index)
{
    if (index == 5)
        ui::openWindow(QStringLiteral("frmRoomsAvailable"));
}

bool frmRoomReservation::ValidateReservationNames()
{
    const QString fault = reservations::ValidateReservationNames(m_ui->txtLastName->text(), m_ui->txtFirstName->text());
    if (fault.isEmpty())
        return true;
    ui::msgBox(fault);
    return false;
}

// A room that is not the reservation's own and was not checked yet: a room the opener handed over
// (the discharge orders' room, a recommended room) is checked as a picked one, its opener having
// asked about a full room already; another person's open reservation of it is still asked about.
bool frmRoomReservation::checkRoomBeforeSave(const QString& room)
{
    if (room != m_presetRoom)
        return lookupRoom(false);
    QString accepted;
    if (!checkRoom(room, RoomSource::Picker, &accepted))
        return false;
    m_ui->txtRoom->setText(accepted);
    m_roomChecked = accepted;
    return true;
}

bool frmRoomReservation::cmdOK_Click()
{
    if (!ValidateReservationNames())
        return false;
    // A code typed and not looked up yet (the clerk went from the box straight to "&Save") is looked
    // up now, as leaving the box would have done.
    const QString admissionType = txtAdmissionType[0]->text().trimmed();
    if (!admissionType.isEmpty() && admissionType != m_admissionTypeTaken && !lookupAdmissionType(false)) {
        refocus(txtAdmissionType[0]);
        return false;
    }
    const QString service = txtService[0]->text().trimmed();
    if (!service.isEmpty() && service != m_serviceTaken && !lookupService(false)) {
        refocus(txtService[0]);
        return false;
    }
    const QString room = m_ui->txtRoom->text().trimmed();
    if (!room.isEmpty() && room != m_roomStored && room != m_roomChecked && !checkRoomBeforeSave(room)) {
        refocus(m_ui->txtRoom);
        return false;
    }
    if (!ui::typedDatesTaken({m_ui->dtpReservationDate, m_ui->dtpEndReservationDate}))
        return false;
    if (!ui::typedTimesTaken({m_ui->txtReservationTime, m_ui->dtpEndReservationTime}))
        return false;
    if (!saveReservation())
        return false;
    // The reservation list that opened the window shows the row as saved.
    if (m_parentForm)
        QMetaObject::invokeMethod(m_parentForm.data(), "LoadReservations");
    m_closing = true;
    close();
    return true;
}

bool frmRoomReservation::saveReservation()
{
    // Every statement of the save, its checks before the transaction too, is given up as soon as a
    // statement inside the transaction would be when the server stops answering.
    const db::SaveScope saving(modAdmitPatient::userConnection());
    reservations::Reservation r;
    // A new reservation draws its number at each attempt, inside the save.
    r.number = m_mode == QLatin1String("NEW") ? QString() : m_reservationNum;
    r.readAs = m_mode == QLatin1String("NEW") ? QStringList() : m_readAs;
    r.lastName = m_ui->txtLastName->text();
    r.firstName = m_ui->txtFirstName->text();
    r.middleName = m_ui->txtMiddleName->text();
    r.roomID = m_ui->txtRoom->text().trimmed();
    r.accommodation = m_ui->txtAccomodation->text();
    r.start = startDateTime();
    r.end = m_endSet ? endDateTime() : QDateTime();
    r.remarks = ui::exactText(m_ui->txtRemarks);
    r.serviceID = txtService[0]->text().trimmed();
    r.admissionType = txtAdmissionType[0]->text().trimmed();
    r.status = m_ui->txtReservationStatus->text();
    const QString statusDate = m_ui->txtDateAccomodated->text().trimmed();
    if (!statusDate.isEmpty() && statusDate == m_statusDateText.trimmed()) {
        r.statusDate = m_statusDate;
    } else if (!statusDate.isEmpty()) {
        r.statusDate = reservations::statusDateFromText(statusDate);
        if (!r.statusDate.isValid()) {
            ui::msgBox(texts::StatusDateInvalid);
            refocus(m_ui->txtDateAccomodated);
            return false;
        }
    }
    // A text its column cannot hold is refused at its box before anything is written.
    if (ui::showRefusal(this, db::firstTooLong(reservations::boxTexts(r))))
        return false;
    // The rights again, as the clerk logged in now holds them (after Lock, the one who unlocked),
    // before the transaction: the mode's, and the right of the status the save stores when it changes
    // it (a cancel needs Cancel Reservation, however the status was set).
    for (const workrights::Work work : reservations::worksOfSave(m_mode, m_statusWas, r.status))
        if (!workrights::MayDo(work))
            return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        r.clerk = ActiveUser->employeecode();
        r.logEmployeeCode = UserEmployeeCode;
        r.loginSequence = LoginSequence;
        m_reservationNum = reservations::SaveReservation(ActiveUser->sqlconnection(), r);
        QApplication::restoreOverrideCursor();
        m_ui->txtEditBY->setText(r.clerk);
        return true;
    } catch (const db::TooLongError& e) {
        QApplication::restoreOverrideCursor();
        ui::showRefusal(this, e.fault());
        return false;
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        if (e.message() == texts::NoNumber) {
            ui::msgBox(texts::NoNumber, ui::Buttons::OK, ui::Icon::Critical, texts::ErrorTitle);
        } else if (e.message() == texts::EndDate) {
            // The save refuses a reservation that would end before it starts; the pickers warned when changed.
            ui::msgBox(texts::EndDate);
            refocus(m_ui->dtpEndReservationDate);
        } else {
            ui::msgBox(ui::errorDescription(e));
        }
        return false;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::msgBox(ui::errorDescription(e));
        return false;
    }
}
