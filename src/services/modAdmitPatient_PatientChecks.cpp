#include "services/modAdmitPatient_PatientChecks.h"
#include "services/UserConnection.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Patients.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

#include <stdexcept>

namespace modAdmitPatient {

namespace {

// The whole number a code begins with (0 when it begins with no digit): "13" is 13, "MED" is 0.
int wholeNumber(const QString& code)
{
    const QString t = code.trimmed();
    int n = 0;
    int i = 0;
    for (; i < t.size() && t.at(i).isDigit() && i < 9; ++i)
        n = n * 10 + t.at(i).digitValue();
    return n;
}

} // namespace

namespace PatientCheckText {
QString NameNotOnFile(const QString& paddedName, bool isLastName)
{
    return QStringLiteral("The ") + (isLastName ? QStringLiteral("last name") : QStringLiteral("middle name")) +
           QStringLiteral(" '") + paddedName +
           QStringLiteral("' may not be spelled correctly. Select the 'Yes' button if correct or 'No' button if "
                          "not...");
}
QString RoomOccupiedAsk(const QString& patientName, const QString& idNum)
{
    return QStringLiteral("Warning! The room is already occupied by ") + patientName + QStringLiteral(" (") + idNum +
           QStringLiteral("). Do you want to continue?");
}
QString RoomOccupiedRefused(const QString& patientName, const QString& idNum)
{
    return QStringLiteral("Warning! The room is already occupied by ") + patientName + QStringLiteral(" (") + idNum +
           QStringLiteral("). Room not available");
}
QString RoomReserved(const QString& firstName, const QString& lastName)
{
    return QStringLiteral("This room is reserved by ") + firstName + QStringLiteral("  ") + lastName +
           QStringLiteral(" . Do you want to continue?  (Reservation will now be revoked) ");
}
} // namespace PatientCheckText

bool ValidateNameSpelling(QString& name, bool blankResult, bool isLastName)
{
    if (TrimmedLength(name) == 0)
        return blankResult;
    name = QLatin1Char(' ') + name + QLatin1Char(' ');
    // A last name that begins with IV or II is caught too.
    for (const char* label : {" SR ", " JR ", " II", " IV"}) {
        if (name.contains(QLatin1String(label), Qt::CaseSensitive)) {
            ui::msgBox(PatientCheckText::NameLabels, ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
    }
    const QSqlDatabase db = CurrentPatientClass ? CurrentPatientClass->connection() : userConnection();
    QSqlQuery onFile = Patient_Data::sp_Adm_ValidateLastName(db, name.trimmed());
    if (onFile.next())
        return true;
    return ui::msgBox(PatientCheckText::NameNotOnFile(name, isLastName), ui::Buttons::YesNo, ui::Icon::Critical) ==
           ui::Answer::Yes;
}

RoomCheck CheckRoomAvailability(const QString& admNum, QString& reservationToRevoke, QString* sharingAgreed)
{
    if (!ActiveUser)
        throw std::runtime_error("Nobody is logged in.");
    return CheckRoomAvailability(ActiveUser->TAVRENClasses().clsPatientSearch.Room.RoomID, admNum, reservationToRevoke,
                                 sharingAgreed);
}

RoomCheck CheckRoomAvailability(const QString& roomID, const QString& admNum, QString& reservationToRevoke,
                                QString* sharingAgreed)
{
    const QString agreedBefore = reservationToRevoke;
    reservationToRevoke.clear();
    const QSqlDatabase db = userConnection();
    const QString room = roomID.trimmed();
    const QString allowed = admNum.trimmed();

    // The room the admission edited is confined in now (the clerk passing through its room box): it
    // keeps its bed there, of the kind it holds, and a reservation of the room is not put to it. A
    // newborn's bassinet is no bed of the room: a stay that rooms in no more is checked as any other.
    if (!allowed.isEmpty() && !room.isEmpty()) {
        const Build_File::RoomLedger::Bed own = Build_File::RoomLedger::bedHeld(db, allowed);
        if (!own.roomID.isEmpty() && own.kind != Build_File::RoomLedger::BedKind::None &&
            own.roomID.compare(room, Qt::CaseInsensitive) == 0)
            return {true, own.kind == Build_File::RoomLedger::BedKind::Additional,
                    Build_File::RoomLedger::RoomFound::NotChecked};
    }

    // A room closed to newcomers (inactive or defective) takes nobody new, whoever would come in.
    if (!Build_File::RoomLedger::takesNewcomers(db, room)) {
        ui::msgBox(Build_File::RoomLedger::RoomDeactivatedText, ui::Buttons::OK, ui::Icon::Information);
        return {};
    }

    // Every room is looked at, also the room of the admission the main window loaded last: a new
    // admission of another patient may not take it unnoticed. A free room goes on to its reservation:
    // whoever comes in (a new admission, a stay moved, a watcher) takes the reserved bed.
    // The bed kind is this call's own, kept here until it returns: a question below may wait while
    // other code runs (a timer under the box), and nothing that code does reaches it.
    bool additionalBed = false;
    Build_File::RoomLedger::RoomFound found = Build_File::RoomLedger::RoomFound::FreeBed;
    const QList<Patient_Data::RoomOccupant> occupants = Patient_Data::sp_Adm_GetRoomStatus(db, room);
    // The admission edited among its occupants: its own bed.
    for (const Patient_Data::RoomOccupant& o : occupants)
        if (o.idNum == allowed)
            return {true, false, Build_File::RoomLedger::RoomFound::NotChecked};
    if (!occupants.isEmpty()) {
        const Patient_Data::RoomOccupant& first = occupants.first();
        if (!IsAllowAdmitOnOccupiedRoom) {
            ui::msgBox(PatientCheckText::RoomOccupiedRefused(first.patientName, first.idNum));
            return {};
        }
        // Agreed to at an earlier check of the same window: not asked again.
        const bool agreed = sharingAgreed && !sharingAgreed->isEmpty() &&
                            sharingAgreed->compare(room, Qt::CaseInsensitive) == 0;
        if (!agreed && ui::msgBox(PatientCheckText::RoomOccupiedAsk(first.patientName, first.idNum),
                                  ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return {};
        additionalBed = true;
        found = Build_File::RoomLedger::RoomFound::Full;
        if (sharingAgreed)
            *sharingAgreed = room;
    }

    // An open reservation of the room is revoked when the clerk takes the room anyway: by the save that
    // takes the room, inside its transaction (a cancelled or failed save leaves the reservation open).
    QSqlQuery reserved =
        db::exec(db,
                 QStringLiteral("SELECT ReservationNum, FirstName, LastName FROM Patient_Data.tbAdmWaitingList "
                                "WHERE RoomID = ? AND (ReservationStatus IS NULL OR ReservationStatus = '') "
                                "ORDER BY DateReserved, ReservationNum") +
                     db::Dialect(db).limit(1),
                 {room});
    if (reserved.next()) {
        const QString number = reserved.value(0).toString();
        const QString first = reserved.value(1).isNull() ? QString() : reserved.value(1).toString();
        const QString last = reserved.value(2).isNull() ? QString() : reserved.value(2).toString();
        reserved.finish();
        // Agreed to at an earlier check of the same window: not asked again.
        if (number != agreedBefore && ui::msgBox(PatientCheckText::RoomReserved(first, last), ui::Buttons::YesNo,
                                                 ui::Icon::Question) != ui::Answer::Yes)
            return {};
        reservationToRevoke = number;
    }
    return {true, additionalBed, found};
}

void RevokeReservationTakenBy(const QSqlDatabase& db, const QString& reservationNum, const QString& roomID)
{
    if (reservationNum.trimmed().isEmpty() || roomID.trimmed().isEmpty())
        return;
    db::execute(db,
                QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET ReservationStatus = 'Revoked' "
                               "WHERE ReservationNum = ? AND UPPER(RoomID) = UPPER(?) "
                               "AND (ReservationStatus IS NULL OR ReservationStatus = '')"),
                {reservationNum.trimmed(), roomID.trimmed()});
}

bool ValidateServiceForPatient(const QString& serviceCode, const QString& sex, const QString& age)
{
    const int s = wholeNumber(serviceCode);
    const double a = age.trimmed().isEmpty() ? 0 : NumericValue(QVariant(age));
    if (sex == QLatin1String("M") && (s == 9 || s == 16)) {
        ui::msgBox(PatientCheckText::ServiceMale, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (a > 0 && s == 13) {
        ui::msgBox(PatientCheckText::ServiceNewborn, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (a > PediaAgeLimit && s == 14) {
        ui::msgBox(PatientCheckText::ServicePediatrics, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (s == 16 && a < 15)
        return ui::msgBox(PatientCheckText::ServiceObstetricsAsk, ui::Buttons::YesNo, ui::Icon::Question) ==
               ui::Answer::Yes;
    return true;
}

} // namespace modAdmitPatient
