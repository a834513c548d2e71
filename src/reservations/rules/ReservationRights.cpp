/*
 * Works out the rights a save needs from the window's mode and from the status before and after.
 * Status texts are compared trimmed and case folded, so " Revoked" and "revoked" count as no
 * change.
 */
#include "reservations/rules/ReservationRights.h"

namespace reservations {

namespace {

QString readAs(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

} // namespace

Status statusOf(const QString& text)
{
    const QString s = readAs(text);
    if (s.isEmpty())
        return Status::Pending;
    if (s == u"cancelled")
        return Status::Cancelled;
    if (s == u"accomodated")
        return Status::Accomodated;
    if (s == u"revoked")
        return Status::Revoked;
    return Status::Other;
}

bool sameStatus(const QString& a, const QString& b)
{
    return readAs(a) == readAs(b);
}

workrights::Work workOfMode(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m == QLatin1String("EDIT"))
        return workrights::Work::EditReservation;
    if (m == QLatin1String("CANCEL"))
        return workrights::Work::CancelReservation;
    // Any other mode, an empty one too, asks for the right of a new reservation.
    return workrights::Work::NewReservation;
}

QList<workrights::Work> worksOfSave(const QString& mode, const QString& statusWas, const QString& status)
{
    const workrights::Work modeWork = workOfMode(mode);
    QList<workrights::Work> works{modeWork};
    // An unchanged status adds nothing: EDIT on a reservation already "Cancelled" needs
    // EditReservation alone.
    if (sameStatus(status, statusWas))
        return works;
    switch (statusOf(status)) {
    case Status::Pending:
    case Status::Accomodated: break;
    case Status::Cancelled:
    case Status::Revoked:
    case Status::Other:
        // EDIT from "" to "Revoked" gives EditReservation and CancelReservation; in CANCEL mode
        // the right is already listed.
        if (modeWork != workrights::Work::CancelReservation)
            works << workrights::Work::CancelReservation;
        break;
    }
    return works;
}

} // namespace reservations
