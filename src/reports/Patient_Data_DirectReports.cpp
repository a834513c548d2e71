/*
 * Builds three report row sets: the company accounts with their confined patients, the rooms with
 * their free beds, and the stays of one admission. Each function names its columns first and then
 * appends value lists in the same order, so a column and its value must be moved together. Room
 * availability joins several reads in memory by trimmed room code and takes its reservation flags
 * from roomsReservedOn, while confinedByRoom is a separate count that the other functions here do
 * not use. Availability and the transfer summary work from the moment passed in and turn to the
 * server clock when they need a moment and that one is invalid.
 */
#include "reports/Patient_Data_DirectReports.h"

#include "platform/db/Rows.h"
#include "platform/db/procedures/RoomLedger.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace Patient_Data {

namespace {

// An invalid date-time becomes a null value, so the row holds an empty cell and not an invalid
// date-time wrapped in a variant.
QVariant stayMoment(const QDateTime& dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

// The day is taken as the half-open span from its midnight to the next. For 10 March, a
// reservation made on 8 March and ending at 10 March 00:00 is found, one made on 8 March without
// an end is not, and one made on 10 March at 23:59 without an end is.
QSet<QString> roomsReservedOn(const QSqlDatabase& db, const QDate& day)
{
    const QVariant start = db::toDb(QDateTime(day, QTime(0, 0)));
    const QVariant next = db::toDb(QDateTime(day.addDays(1), QTime(0, 0)));
    QSet<QString> reserved;
    // The values are bound in the order of the question marks: the next midnight for the first,
    // the day's own midnight for the other two. COALESCE makes a null status count as open, like a
    // blank one.
    db::Rows q = db::read(db,
                           QStringLiteral("SELECT W.RoomID FROM Patient_Data.tbAdmWaitingList W "
                                          "WHERE COALESCE(TRIM(W.ReservationStatus), '') = '' AND W.DateReserved < ? "
                                          "AND (W.EndDateReserved >= ? OR (W.EndDateReserved IS NULL AND "
                                          "W.DateReserved >= ?))"),
                           {next, start, start});
    while (q.next())
        reserved.insert(db::trimmedText(q.value(0)));
    return reserved;
}

// A room without a counted occupant has no entry in the result, so a lookup must treat a missing
// key as 0.
QHash<QString, int> confinedByRoom(const QSqlDatabase& db)
{
    QHash<QString, int> byRoom;
    db::Rows q = db::read(db, QStringLiteral("SELECT TRIM(P.RoomID), COUNT(*) FROM Patient_Data.tbPatient P WHERE ") +
                                   census::confinedNow() + QStringLiteral(" AND NOT (") + census::isNewborn() +
                                   QStringLiteral(") AND P.RoomID IS NOT NULL GROUP BY TRIM(P.RoomID)"));
    while (q.next())
        byRoom[q.value(0).toString()] += q.value(1).toInt();
    return byRoom;
}

// Each confined admission is first reduced to one paying account, and these are counted by account
// before the join. A company thus meets at most one count row and is not repeated for each
// patient; the outer join keeps companies without patients, whose missing count becomes 0.
report::RowSet sp_Adm_CompanyList(const QSqlDatabase& db)
{
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("AccountNum"), QStringLiteral("Company"), QStringLiteral("AccountType"),
                               QStringLiteral("InPatientsNow")};
    // The paying account of each confined admission, by the census's plan rule, counted by account.
    const QString plan = census::hospPlan();
    // The CASE has no ELSE, so other plans, and patients who are their own account, give NULL and
    // are dropped by the outer WHERE. With plan 'C', HospNum '1001' and AccountNum '1001' the
    // admission counts for no company; with AccountNum 'C20' it counts for C20.
    const QString account =
        QStringLiteral("CASE WHEN ") + plan + QStringLiteral(" = 'I' THEN TRIM(P.AccountNumII) WHEN ") + plan +
        QStringLiteral(" IN ('C', 'O') AND TRIM(COALESCE(P.AccountNum, '')) <> TRIM(COALESCE(P.HospNum, '')) "
                       "THEN TRIM(P.AccountNum) END");
    db::Rows q = db::read(
        db, QStringLiteral("SELECT C.AccountNum, C.Company, C.AccountType, COALESCE(N.Patients, 0) "
                           "FROM Build_File.tbCoCompany C LEFT OUTER JOIN (SELECT A.Account, COUNT(*) AS Patients "
                           "FROM (SELECT ") +
                account + QStringLiteral(" AS Account FROM Patient_Data.tbPatient P WHERE ") + census::confinedNow() +
                QStringLiteral(") A WHERE A.Account IS NOT NULL GROUP BY A.Account) N "
                               "ON N.Account = TRIM(C.AccountNum) ORDER BY C.Company, C.AccountNum"));
    while (q.next())
        rows.rows.append(QVariantList{db::trimmedText(q.value(0)), db::trimmedText(q.value(1)),
                                      db::trimmedText(q.value(2)).toUpper(), q.value(3).toInt()});
    return rows;
}

// The room file decides which rooms are listed; the ledger counts, the extra beds and the
// reservations are only looked up by room code. A room absent from one of those maps gets 0, or
// false for Reserved.
report::RowSet sp_Adm_RoomAvailability(const QSqlDatabase& db, const QDateTime& now)
{
    report::RowSet rows;
    rows.columns = QStringList{
        QStringLiteral("StationID"), QStringLiteral("Station"),         QStringLiteral("AccommodationID"),
        QStringLiteral("Accommodation"), QStringLiteral("RoomClass"),   QStringLiteral("RoomID"),
        QStringLiteral("RoomRate"),  QStringLiteral("TotalBeds"),       QStringLiteral("Occupied"),
        QStringLiteral("AdditionalInUse"), QStringLiteral("Available"), QStringLiteral("Status"),
        QStringLiteral("HKStatus"),  QStringLiteral("Reserved")};
    // The moment passed decides only which day's reservations are flagged. The bed counts below
    // take no moment, so an earlier or later `now` does not change them.
    const QDate today = (now.isValid() ? now : db::serverNow(db)).date();
    const census::RoomFile rooms = census::readRoomFile(db);
    // The regular beds in use, as the room ledger counts them for BedsLeft (admissions and watchers).
    QHash<QString, int> occupied;
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db))
        occupied[c.roomID.trimmed()] += c.counted.regular;
    const QSet<QString> reserved = roomsReservedOn(db, today);
    QHash<QString, int> additional;
    {
        db::Rows q = db::read(db, QStringLiteral("SELECT RoomID, AdditionalBed FROM Build_File.tbCoRoom"));
        while (q.next())
            additional.insert(db::trimmedText(q.value(0)), q.value(1).toInt());
    }
    // The list holds pointers into `rooms`, which must stay alive and unchanged until the last row
    // is appended.
    QList<const census::RoomInfo*> listed;
    for (const census::RoomInfo& r : rooms.rooms)
        if (r.countsBeds())
            listed.append(&r);
    // Names are compared in capitals, and each name is followed by its ID. Two stations with the
    // same name therefore stay in separate groups, and the room code settles the order within an
    // accommodation.
    std::sort(listed.begin(), listed.end(), [](const census::RoomInfo* a, const census::RoomInfo* b) {
        return std::tuple(a->station.toUpper(), a->stationId, a->accommodation.toUpper(), a->accommodationId,
                          a->roomId) <
               std::tuple(b->station.toUpper(), b->stationId, b->accommodation.toUpper(), b->accommodationId,
                          b->roomId);
    });
    for (const census::RoomInfo* r : listed) {
        const int inRoom = occupied.value(r->roomId);
        // A defective room offers no bed even when it is empty, though its TotalBeds and Occupied
        // are still reported as they are. Otherwise 4 beds with 3 in use leave 1.
        const int available = r->status == u"D" ? 0 : census::vacantBeds(r->totalBeds, inRoom);
        // Reserved is only a flag: a reservation does not lower Available. AdditionalInUse is
        // likewise shown beside the regular beds and takes no part in the subtraction.
        rows.rows.append(QVariantList{r->stationId, r->station, r->accommodationId, r->accommodation, r->roomClass,
                                      r->roomId, r->rate, r->totalBeds, inRoom, additional.value(r->roomId),
                                      available, r->status, r->hkStatus, reserved.contains(r->roomId)});
    }
    return rows;
}

// Every transfer closes one stay and opens the next, so n transfers give n + 1 rows. The old rate
// on a transfer belongs to the stay it closes, its reason and clerk to the stay it opens.
report::RowSet sp_Adm_SummaryOfRoomTransfer(const QSqlDatabase& db, const QString& idNum, const QDateTime& now)
{
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("StayNo"), QStringLiteral("RoomID"), QStringLiteral("Station"),
                               QStringLiteral("Accommodation"), QStringLiteral("From"), QStringLiteral("To"),
                               QStringLiteral("Days"), QStringLiteral("Rate"), QStringLiteral("Reason"),
                               QStringLiteral("Clerk")};
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return rows;
    const db::RowRead admission = db::readRow(
        db, QStringLiteral("SELECT AdmDate, DcrDate, RoomID, RoomRate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
        {id});
    if (!admission.found)
        return rows;
    const QDateTime admDate = db::fromDb(admission.record.value(0));
    const QDateTime dcrDate = db::fromDb(admission.record.value(1));
    // The discharge date wins over `now`, so a past admission gives the same stays whenever it is
    // read. The server is asked only when neither is valid.
    const QDateTime end = dcrDate.isValid() ? dcrDate : (now.isValid() ? now : db::serverNow(db));

    struct Transfer {
        QDateTime when;
        QString oldRoom;
        QString newRoom;
        QVariant oldRate;
        QString reason;
        QString clerk;
    };
    QList<Transfer> transfers;
    {
        // Moves without a date are left out, as the rule of the room at a moment leaves them out.
        db::Rows q = db::read(db,
                               QStringLiteral("SELECT T.TransferDate, T.OldRoomID, T.NewRoomID, T.OldRoomRate, T.Reason, "
                                              "T.AdmitClerk, U.EmployeeID, U.LastName, U.FirstName "
                                              "FROM Patient_Data.tbAdmRoomTransfer T "
                                              "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = T.AdmitClerk "
                                              "WHERE T.IDNum = ? AND T.TransferDate IS NOT NULL "
                                              "ORDER BY T.TransferDate, T.TransferID"),
                               {id});
        while (q.next()) {
            const QString code = db::trimmedText(q.value(5));
            // The outer join keeps a transfer whose clerk is no longer a user. The null test on
            // EmployeeID tells census::userName whether the user was found; a blank clerk code
            // skips it and leaves the name empty.
            transfers.append({db::fromDb(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                              q.value(3),
                              db::trimmedText(q.value(4)),
                              code.isEmpty() ? QString()
                                             : census::userName(code, !q.value(6).isNull(), db::textOf(q.value(7)),
                                                                db::textOf(q.value(8)))});
        }
    }
    // Only the rooms of the stay are named: the room file is read for them alone.
    QStringList stayRooms{db::trimmedText(admission.record.value(2))};
    for (const Transfer& t : transfers)
        stayRooms << t.oldRoom << t.newRoom;
    const census::RoomFile roomFile = census::readRoomsOf(db, stayRooms);
    auto add = [&](const QString& room, const QDateTime& from, const QDateTime& to, const QVariant& rate,
                   const QString& reason, const QString& clerk) {
        // A room that is not on file keeps its code in the row, with station and accommodation
        // left empty.
        const census::RoomInfo* r = roomFile.room(room);
        // Only the dates count, not the hours: 1 March 23:00 to 2 March 01:00 is 1 day, and 08:00
        // to 20:00 on one day is 0. A missing end or a reversed pair also gives 0.
        const int days = from.isValid() && to.isValid() ? std::max(0, int(from.date().daysTo(to.date()))) : 0;
        rows.rows.append(QVariantList{int(rows.rows.size()) + 1, room, r ? r->station : QString(),
                                      r ? r->accommodation : QString(), stayMoment(from), stayMoment(to), days,
                                      rate.isNull() ? QVariant() : QVariant(rate.toDouble()), reason, clerk});
    };
    const QVariant lastRate = admission.record.value(3);
    // This case must return before the code below, which takes the first transfer and may not do
    // so on an empty list.
    if (transfers.isEmpty()) {
        add(db::trimmedText(admission.record.value(2)), admDate, end, lastRate, QString(), QString());
        return rows;
    }
    // The first room comes from the first transfer's old room, because the admission row has one
    // room only, which is used above when there was no transfer. No transfer started this stay, so
    // its reason and clerk are empty.
    add(transfers.first().oldRoom, admDate, transfers.first().when, transfers.first().oldRate, QString(), QString());
    for (int i = 0; i < transfers.size(); ++i) {
        const Transfer& t = transfers.at(i);
        const bool last = i + 1 == transfers.size();
        // The end and the rate of a stay are both found on the next transfer; the last stay has
        // none and takes the closing moment and the admission's own rate. Admitted to A on 1
        // March, moved to B on the 3rd and to C on the 6th, discharged on the 10th: A has 2 days,
        // B 3 and C 4.
        add(t.newRoom, t.when, last ? end : transfers.at(i + 1).when, last ? lastRate : transfers.at(i + 1).oldRate,
            t.reason, t.clerk);
    }
    return rows;
}

} // namespace Patient_Data
