// The reservation window's look-ups: admission type, service, room and accommodation, run when the
// focus leaves their box or from their "..." button (a list request: an empty key, the whole list).
#include "reservations/frmRoomReservation.h"

#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/frmAccomodation.h"
#include "reservations/rules/ReservationRules.h"
#include "reservations/rules/ReservationTexts.h"
#include "reservations/rules/RoomReservationTexts.h"
#include "services/UserConnection.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRoomReservation.h"

#include <stdexcept>

using namespace modAdmitPatient;
namespace texts = reservations::texts;

namespace {

frmRoomReservation::AccommodationPick& accommodationPick()
{
    static frmRoomReservation::AccommodationPick pick;
    return pick;
}

} // namespace

void frmRoomReservation::setAccommodationPick(AccommodationPick pick)
{
    accommodationPick() = std::move(pick);
}

// ---------------------------------------------------------------- admission type and service

bool frmRoomReservation::lookupAdmissionType(bool listRequest)
{
    const QString key = listRequest ? QString() : txtAdmissionType[0]->text().trimmed();
    if (key.isEmpty() && !listRequest) {
        txtAdmissionType[1]->clear();
        m_admissionTypeTaken.clear();
        return true;
    }
    bool found = false;
    ui::guarded(kWindow, QStringLiteral("txtAdmissionType_Validate"), 1, [&] {
        clsSearch search;
        found = search.SearchAdmissionType(key);
        if (found) {
            txtAdmissionType[0]->setText(search.code().trimmed());
            txtAdmissionType[1]->setText(search.Description());
            txtAdmissionType[1]->setCursorPosition(0);
            m_admissionTypeTaken = search.code().trimmed();
        }
    });
    return found;
}

bool frmRoomReservation::lookupService(bool listRequest)
{
    const QString key = listRequest ? QString() : txtService[0]->text().trimmed();
    if (key.isEmpty() && !listRequest) {
        // No service: no name beside it either.
        txtService[1]->clear();
        m_serviceTaken.clear();
        return true;
    }
    bool found = false;
    ui::guarded(kWindow, QStringLiteral("txtService_Validate"), 1, [&] {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsSearcher& searcher = ActiveUser->TAVRENClasses().clsSearcher;
        // A code the look-up does not know is refused (the searcher says so): the focus stays.
        found = searcher.SearchListing(key, static_cast<int>(classlib::ListingKind::Service));
        if (found) {
            txtService[0]->setText(searcher.ServiceRecord.ResultCode);
            txtService[1]->setText(searcher.ServiceRecord.Service);
            txtService[1]->setCursorPosition(0);
            m_serviceTaken = searcher.ServiceRecord.ResultCode;
        }
    });
    return found;
}

bool frmRoomReservation::txtAdmissionType_Validate()
{
    return lookupAdmissionType(false);
}

bool frmRoomReservation::txtService_Validate()
{
    return lookupService(false);
}

// ---------------------------------------------------------------- room and accommodation

bool frmRoomReservation::checkRoom(const QString& room, RoomSource source, QString* accepted)
{
    bool ok = false;
    ui::guarded(kWindow, QStringLiteral("txtRoom_Validate"), 1, [&] {
        using Outcome = reservations::RoomCheck::Outcome;
        const reservations::RoomCheck c =
            reservations::checkReservationRoom(modAdmitPatient::userConnection(), room, m_reservationNum);
        if (c.outcome == Outcome::Unknown) {
            ui::msgBox(texts::RoomUnknown(room), ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        if (c.outcome == Outcome::Inactive) {
            ui::msgBox(texts::RoomInactive(c.roomID), ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        // The accommodation picker has asked about a full room already.
        if (source == RoomSource::Typed && c.full() &&
            ui::msgBox(texts::RoomFull, ui::Buttons::YesNo, ui::Icon::Information, texts::NotificationTitle) !=
                ui::Answer::Yes)
            return;
        // Another person's open reservation stays as it is; the clerk only decides whether to
        // reserve the room beside it.
        if (!c.reservedFor.isEmpty() && ui::msgBox(texts::RoomReservedFor(c.roomID, c.reservedFor), ui::Buttons::YesNo,
                                                   ui::Icon::Question, texts::NotificationTitle) != ui::Answer::Yes)
            return;
        *accepted = c.roomID;
        ok = true;
    });
    return ok;
}

bool frmRoomReservation::lookupRoom(bool listRequest)
{
    const QString typed = m_ui->txtRoom->text().trimmed();
    if (!listRequest) {
        if (typed.isEmpty())
            return true;
        // A room already accepted, or (editing) the room the reservation holds, is not asked about again.
        if (typed == m_roomChecked || (m_mode == QLatin1String("EDIT") && typed == m_roomStored))
            return true;
    }
    QString room = typed;
    if (listRequest) {
        const std::optional<classlib::ListingPick> picked = classlib::clsSearcher::pick(classlib::ListingPickRequest{
            QStringLiteral("Rooms"), QString(), QStringLiteral("Patient_Data..sp_Adm_SearchRoom '##'")});
        if (!picked || picked->code.trimmed().isEmpty())
            return false;
        room = picked->code.trimmed();
    }
    QString accepted;
    if (!checkRoom(room, RoomSource::Typed, &accepted))
        return false;
    m_ui->txtRoom->setText(accepted);
    m_ui->txtAccomodation->clear();
    m_roomChecked = accepted;
    return true;
}

bool frmRoomReservation::lookupAccommodation(bool listRequest)
{
    if (m_mode == QLatin1String("EDIT") && !listRequest)
        return true;
    const QString text = listRequest ? QString() : m_ui->txtAccomodation->text();
    // Leaving the box again with the accommodation the picker gave does not open it again.
    if (!listRequest && !m_accommodationPicked.isNull() && text == m_accommodationPicked)
        return true;
    AccommodationChoice choice;
    if (accommodationPick()) {
        choice = accommodationPick()(text);
    } else {
        frmAccomodation picker(this);
        picker.setAccommodation(text);
        picker.exec();
        choice = {picker.Accomodation(), picker.RoomID()};
    }
    m_ui->txtAccomodation->setText(choice.accommodation);
    m_accommodationPicked = choice.accommodation;
    const QString room = choice.roomID.trimmed();
    if (room.isEmpty()) {
        // The picker was cancelled: no room.
        m_ui->txtRoom->clear();
        m_roomChecked.clear();
        return true;
    }
    QString accepted;
    if (!checkRoom(room, RoomSource::Picker, &accepted)) {
        m_ui->txtRoom->clear();
        m_accommodationPicked = QString(); // leaving the box again opens the picker again
        return false;
    }
    m_ui->txtRoom->setText(accepted);
    m_roomChecked = accepted;
    return true;
}

bool frmRoomReservation::txtRoom_Validate()
{
    return lookupRoom(false);
}

bool frmRoomReservation::txtAccomodation_Validate()
{
    return lookupAccommodation(false);
}

void frmRoomReservation::cmdSearch_Click(int index)
{
    QLineEdit* boxes[] = {m_ui->txtRoom, m_ui->txtAccomodation, txtAdmissionType[0], txtService[0]};
    if (index < 0 || index > 3 || !cmdSearch[index]->isEnabled())
        return;
    QLineEdit* box = boxes[index];
    // The "..." buttons do not run the look-up of the box the focus was in.
    m_refocusing = true;
    box->setFocus();
    m_refocusing = false;
    bool found = false;
    switch (index) {
    case 0: found = lookupRoom(true); break;
    case 1: found = lookupAccommodation(true); break;
    case 2: found = lookupAdmissionType(true); break;
    default: found = lookupService(true); break;
    }
    if (found && box->hasFocus()) {
        m_refocusing = true;
        focusNextChild();
        m_refocusing = false;
    }
}
