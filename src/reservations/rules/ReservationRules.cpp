#include "reservations/rules/ReservationRules.h"

#include "platform/db/Dialect.h"
#include <QSqlRecord>

#include "reservations/rules/ReservationRights.h"
#include "reservations/rules/ReservationTexts.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/clsAccountStatus.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace reservations {

namespace {

// A number on file as a whole number: one that is not digits only counts as 0.
bool isWholeNumber(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

namespace {
// The written columns as the edit check compares them, from their values in the order of
// storedReservation's columns; dates in their stored form, whichever type the engine hands back.
QStringList comparableRow(const QVariantList& values)
{
    QStringList out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        const bool date = i == 6 || i == 8 || i == 12;
        out << (v.isNull() ? QStringLiteral("<null>") : date ? db::toDb(db::fromDb(v)).toString() : v.toString());
    }
    return out;
}
} // namespace

QStringList storedReservation(const QSqlDatabase& db, const QString& number)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT LastName, FirstName, MiddleName, RoomID, Accomodation, Clerk, "
                                          "DateReserved, Remarks, EndDateReserved, ServiceID, AdmissionType, "
                                          "ReservationStatus, DateAccomodated FROM Patient_Data.tbAdmWaitingList "
                                          "WHERE ReservationNum = ?") +
                               db::Dialect(db).forUpdate(),
                           {number.trimmed()});
    if (!q.next())
        return {};
    QVariantList values;
    const int columns = q.record().count();
    for (int i = 0; i < columns; ++i)
        values << q.value(i);
    return comparableRow(values);
}

std::optional<Reservation> LoadReservation(const QSqlDatabase& db, const QString& number)
{
    QSqlQuery q = db::exec(
        db,
        QStringLiteral("SELECT w.LastName, w.FirstName, w.MiddleName, w.RoomID, w.Accomodation, w.DateReserved, "
                       "w.EndDateReserved, w.Clerk, w.Remarks, w.ServiceID, s.Service, w.AdmissionType, "
                       "t.AdmissionType, w.TraveskID, w.ReservationStatus, w.DateAccomodated "
                       "FROM Patient_Data.tbAdmWaitingList w "
                       "LEFT OUTER JOIN Build_File.tbCoService s ON s.ServiceID = w.ServiceID "
                       "LEFT OUTER JOIN Build_File.tbCoAdmissionType t ON t.AdmissionTypeID = w.AdmissionType "
                       "WHERE w.ReservationNum = ?"),
        {number.trimmed()});
    if (!q.next())
        return std::nullopt;
    Reservation r;
    r.number = number.trimmed();
    // The same row as the edit check will read it, from this one read.
    QVariantList written;
    for (int column : {0, 1, 2, 3, 4, 7, 5, 8, 6, 9, 11, 14, 15})
        written << q.value(column);
    r.readAs = comparableRow(written);
    r.lastName = q.value(0).toString();
    r.firstName = q.value(1).toString();
    r.middleName = q.value(2).toString();
    r.roomID = q.value(3).toString();
    r.accommodation = q.value(4).toString();
    r.start = db::fromDb(q.value(5));
    r.end = db::fromDb(q.value(6)); // invalid for NULL
    r.clerk = q.value(7).toString();
    r.remarks = q.value(8).toString();
    r.serviceID = q.value(9).toString();
    r.serviceName = q.value(10).toString();
    r.admissionType = q.value(11).toString();
    r.admissionTypeName = q.value(12).toString();
    r.traveskID = q.value(13).toString();
    r.status = q.value(14).toString();
    r.statusDate = q.value(15).isNull() ? QDateTime() : db::fromDb(q.value(15));
    return r;
}

qint64 NextReservationNumber(const QSqlDatabase& db)
{
    // The highest number on file, read as integers; a number that is not digits only is left out.
    qint64 highest = 0;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmWaitingList"));
    while (q.next()) {
        const QString n = q.value(0).toString().trimmed();
        if (isWholeNumber(n))
            highest = std::max(highest, n.toLongLong());
    }
    const QString draw = QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET ReservationNum = CASE "
                                        "WHEN ReservationNum < ? THEN ? ELSE ReservationNum + 1 END "
                                        "WHERE ID = 1 RETURNING ReservationNum");
    QVariant v = db::scalar(db, draw, {highest + 1, highest + 1});
    if (!v.isValid()) {
        // A database without the counter row: it is made, as the other counters make it.
        db::exec(
            db, QStringLiteral("INSERT INTO Patient_Data.tbAdmLastNumber (ID) VALUES (1) ON CONFLICT (ID) DO NOTHING"));
        v = db::scalar(db, draw, {highest + 1, highest + 1});
    }
    if (!v.isValid())
        throw db::DbError(texts::NoNumber, draw);
    return v.toLongLong();
}

QList<db::BoxText> boxTexts(const Reservation& r)
{
    return {{QStringLiteral("txtLastName"), QStringLiteral("LastName"), r.lastName, 50},
            {QStringLiteral("txtFirstName"), QStringLiteral("First Name"), r.firstName, 50},
            {QStringLiteral("txtMiddleName"), QStringLiteral("MiddleName"), r.middleName, 50},
            {QStringLiteral("txtAdmissionType_0"), QStringLiteral("Type"), r.admissionType, 10},
            {QStringLiteral("txtService_0"), QStringLiteral("Service"), r.serviceID, 10},
            {QStringLiteral("txtAccomodation"), QStringLiteral("Accomodation"), r.accommodation, 50},
            {QStringLiteral("txtRoom"), QStringLiteral("Room"), r.roomID, 10},
            {QStringLiteral("txtRemarks"), QStringLiteral("Remarks"), r.remarks, 1000},
            {QStringLiteral("txtReservationStatus"), QStringLiteral("Reservation Status"), r.status, 100}};
}

QString changedElsewhereText(const QStringList& readAs, const QStringList& now)
{
    // The row's clerk is the one who saved it last from a reservation window; a cancel there sets
    // it, a transfer or an admission that revokes the reservation leaves it. Only a clerk other than
    // the one read here names who changed it.
    const auto clerkOf = [](const QStringList& row) {
        const QString c = row.size() > 5 ? row.at(5).trimmed() : QString();
        return c == u"<null>" ? QString() : c;
    };
    const QString by = clerkOf(now);
    const QString who = by.isEmpty() || by == clerkOf(readAs) ? QStringLiteral(" at another workstation")
                                                              : QStringLiteral(" by ") + by;
    return QStringLiteral("The reservation was changed%1 after it was opened here. Nothing was saved; open it again "
                          "to see the changes.")
        .arg(who);
}

QString SaveReservation(const QSqlDatabase& db, const Reservation& r)
{
    // A reservation that would end before it starts holds its room for no time at all.
    if (r.end.isValid() && endsBeforeItStarts(r.start, r.end))
        throw db::DbError(texts::EndDate);
    db::refuseTooLong(boxTexts(r));
    db::Transaction tx(db);
    QString number = r.number.trimmed();
    // A status of blanks reads as pending, so it is stored as the open reservation's empty one, which
    // every test for an open reservation looks for.
    const QString status = statusOf(r.status) == Status::Pending && !r.status.isEmpty() ? QStringLiteral("") : r.status;
    const QVariantList values{r.lastName,
                              r.firstName,
                              r.middleName,
                              r.roomID,
                              r.accommodation,
                              r.clerk,
                              db::toDb(r.start),
                              r.remarks,
                              db::toDb(r.end),
                              r.serviceID,
                              r.admissionType,
                              status,
                              db::toDb(r.statusDate)};
    int updated = 0;
    if (!number.isEmpty()) {
        if (!isWholeNumber(number))
            throw db::DbError(QStringLiteral("Reservation number %1 is not a whole number.").arg(number));
        // Another desk may have cancelled it, or a transfer or an admission revoked it, since this window
        // read it: written back, the old status would undo that.
        if (!r.readAs.isEmpty()) {
            const QStringList now = storedReservation(db, number);
            // Deleted there ("Delete older than 48 hours"): an insert here would bring it back.
            if (now.isEmpty())
                throw db::DbError(texts::RemovedElsewhere);
            if (now != r.readAs)
                throw db::DbError(changedElsewhereText(r.readAs, now));
        }
        QVariantList params = values;
        params << number;
        updated = db::execute(db,
                              QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET LastName = ?, FirstName = ?, "
                                             "MiddleName = ?, RoomID = ?, Accomodation = ?, Clerk = ?, "
                                             "DateReserved = ?, Remarks = ?, EndDateReserved = ?, ServiceID = ?, "
                                             "AdmissionType = ?, ReservationStatus = ?, DateAccomodated = ? "
                                             "WHERE ReservationNum = ?"),
                              params);
    } else {
        number = QString::number(NextReservationNumber(db));
    }
    if (updated == 0) {
        // A plain INSERT: the key refuses a number already on file.
        QVariantList params{number};
        params << values;
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                                "MiddleName, RoomID, Accomodation, Clerk, DateReserved, Remarks, EndDateReserved, "
                                "ServiceID, AdmissionType, ReservationStatus, DateAccomodated) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 params);
    }
    clsAccountStatus::Update_LogFile(db, r.logEmployeeCode, r.loginSequence, texts::SavedRemark);
    tx.commit();
    return number;
}

QString ValidateReservationNames(const QString& lastName, const QString& firstName)
{
    if (!lastName.isEmpty() && !firstName.isEmpty())
        return {};
    return texts::EnterNames + (firstName.isEmpty() ? QStringLiteral("First Name") : QStringLiteral("Last Name"));
}

QString checkReservationDates(ChangedPicker changed, const QDateTime& start, const QDateTime& end, const QDateTime& now)
{
    const QTime startTime = start.time();
    const QTime endTime = end.time();
    switch (changed) {
    case ChangedPicker::StartDate: return start.date() < now.date() ? texts::StartDate : QString();
    case ChangedPicker::StartTime:
        return start.date() == now.date() && QTime(startTime.hour(), startTime.minute(), startTime.second()) <
                                                 QTime(now.time().hour(), now.time().minute(), now.time().second())
                   ? texts::StartTime
                   : QString();
    case ChangedPicker::EndDate: return end.date() < start.date() ? texts::EndDate : QString();
    case ChangedPicker::EndTime:
        return end.date() == start.date() && QTime(endTime.hour(), endTime.minute(), endTime.second()) <
                                                 QTime(startTime.hour(), startTime.minute(), startTime.second())
                   ? texts::StartTime
                   : QString();
    }
    return {};
}

bool endsBeforeItStarts(const QDateTime& start, const QDateTime& end)
{
    return !checkReservationDates(ChangedPicker::EndDate, start, end, start).isEmpty() ||
           !checkReservationDates(ChangedPicker::EndTime, start, end, start).isEmpty();
}

RoomCheck checkReservationRoom(const QSqlDatabase& db, const QString& roomID, const QString& ownNumber)
{
    RoomCheck c;
    const QString room = roomID.trimmed();
    if (room.isEmpty())
        return c;
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT RoomID, Status FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    if (!q.next())
        return c;
    c.roomID = q.value(0).toString().trimmed();
    const QString status = q.value(1).toString().trimmed();
    q.finish(); // the next reads touch other files: a read left open here could meet a save in a deadlock
    if (status.compare(QStringLiteral("I"), Qt::CaseInsensitive) == 0) {
        c.outcome = RoomCheck::Outcome::Inactive;
        return c;
    }
    c.outcome = RoomCheck::Outcome::Usable;
    c.bedsLeft = Build_File::RoomLedger::occupancy(db, c.roomID).freeBeds();
    // The reservation being edited is no rival of itself.
    QString sql = QStringLiteral("SELECT ReservationNum, FirstName, LastName FROM Patient_Data.tbAdmWaitingList "
                                 "WHERE RoomID = ? AND (ReservationStatus = '' OR ReservationStatus IS NULL)");
    QVariantList params{c.roomID};
    if (!ownNumber.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ReservationNum <> ?");
        params << ownNumber.trimmed();
    }
    QSqlQuery open = db::exec(db, sql + QStringLiteral(" ORDER BY LENGTH(ReservationNum), ReservationNum"), params);
    if (open.next())
        c.reservedFor = QStringLiteral("%1 %2 (#%3)")
                            .arg(open.value(1).toString().trimmed(), open.value(2).toString().trimmed(),
                                 open.value(0).toString().trimmed());
    return c;
}

} // namespace reservations
