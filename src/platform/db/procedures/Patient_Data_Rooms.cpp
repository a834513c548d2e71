/*
 * Lists rooms with their beds and occupants, recounts the stored bed counters, and masks the names
 * of confidential patients. Two sources of bed numbers are in play: the room list and the occupant
 * lookup use the ledger's live count, while the room status list shows the counters stored in
 * tbCoRoom. The recompute procedures bring the second in line with the first. Names pass through
 * the masking function before they reach a result, so code that adds another name column has to do
 * the same.
 */
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace Patient_Data {

namespace {

// The fixed English locale gives the same text on every workstation: 1234.5 becomes "1,234.50". A
// NULL rate stays blank instead of showing as 0.00.
QString money(const QVariant& v)
{
    if (v.isNull())
        return {};
    return QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
}

// The confined patients of the listed rooms, by room: "LAST, FIRST" joined with "; ".
QHash<QString, QString> occupantsByRoom(const QSqlDatabase& db)
{
    QHash<QString, QString> out;
    // The occupants as the room ledger defines them, each room's by their names as shown: masked as the
    // patient lists mask them (the admission marked, or the patient confidential), in the place of the
    // masked names.
    const QString confidential =
        ConfidentialRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("P.HospNum"));
    // One query covers the occupants of all rooms, which spares a query per room. The inner join
    // leaves out an admission without a tbMaster row, as it has no name to show.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT P.RoomID, M.LastName, M.FirstName, ") + confidential +
                                   QStringLiteral(" FROM Patient_Data.tbPatient P "
                                                  "INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                                  "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                                                  "WHERE ") +
                                   Build_File::RoomLedger::occupiesBedCondition(QStringLiteral("P")) +
                                   QStringLiteral(" ORDER BY P.RoomID, ") +
                                   ShownNameOrder(db::Dialect(db), confidential,
                                                  {QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")},
                                                  QStringLiteral("P.IDNum"), true));
    while (q.next()) {
        const QString room = db::trimmedText(q.value(0));
        QString last = db::trimmedText(q.value(1));
        QString first = db::trimmedText(q.value(2));
        if (q.value(3).toInt() == 1) {
            last = ReplaceCharsAsterisks(last);
            first = ReplaceCharsAsterisks(first);
        }
        // The first patient of a room creates an empty entry here; later ones are added to the
        // same text through the reference, in the order of the query.
        QString& names = out[room];
        if (!names.isEmpty())
            names += QStringLiteral("; ");
        names += first.isEmpty() ? last : last + QStringLiteral(", ") + first;
    }
    return out;
}

} // namespace

ResultRows sp_Adm_LoadRooms(const QSqlDatabase& db, const QString& station, const QString& accommodation,
                            const QString& room, const QString& allRooms)
{
    // The beds left and the additional beds as the room ledger counts them (admissions and watchers).
    const QString free = Build_File::RoomLedger::freeBedsExpression(QStringLiteral("R"), QStringLiteral("O"));
    // A room nobody occupies may have no row in the occupancy subquery, so its additional beds are
    // read as 0 through COALESCE. "WHERE 1 = 1" lets each filter below simply append its own AND.
    QString sql = QStringLiteral("SELECT R.RoomID, S.Station, A.Accomodation, R.RoomRate, R.TotalBeds, ") + free +
                  QStringLiteral(", COALESCE(O.Additional, 0), R.RoomStatus, R.Remarks "
                                 "FROM Build_File.tbCoRoom R "
                                 "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                 "LEFT OUTER JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
                                 "LEFT OUTER JOIN ") +
                  Build_File::RoomLedger::occupancyByRoomSelect() +
                  QStringLiteral(" O ON O.RoomID = R.RoomID WHERE 1 = 1");
    QVariantList params;
    // Each filter adds its placeholder and its value together, which keeps the parameters in the
    // order of the text. A blank argument means no restriction.
    if (!station.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R.StationID = ?");
        params << station.trimmed();
    }
    if (!accommodation.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R.AccomodationID = ?");
        params << accommodation.trimmed();
    }
    if (!room.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R.RoomID = ?");
        params << room.trimmed();
    }
    // The rooms offered as available: an inactive room (closed) takes nobody, whatever beds it has.
    if (allRooms.trimmed().toUpper() != QLatin1String("Y"))
        sql += QStringLiteral(" AND UPPER(TRIM(COALESCE(R.Status, ''))) <> 'I' AND ") + free + QStringLiteral(" > 0");
    sql += QStringLiteral(" ORDER BY R.RoomID");

    ResultRows out;
    // The headings and the cells of each row must stay in step: the first, unnamed column holds
    // the full mark and index 6 holds the patients.
    out.headings = {QString(),
                    QStringLiteral("Room"),
                    QStringLiteral("Station"),
                    QStringLiteral("Accomodation"),
                    QStringLiteral("Rate"),
                    QStringLiteral("Beds"),
                    QStringLiteral("Patients"),
                    QStringLiteral("Room Status"),
                    QStringLiteral("Remarks")};
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        const int total = q.value(4).toInt();
        const int left = q.value(5).toInt();
        const int extra = q.value(6).toInt();
        // A room of 4 beds with 1 left reads "1 of 4"; when full with 2 additional beds it reads
        // "0 of 4 +2".
        QString beds = QStringLiteral("%1 of %2").arg(left).arg(total);
        if (extra > 0)
            beds += QStringLiteral(" +%1").arg(extra);
        // The "*" marks a room without a free bed, which appears only when all rooms were asked
        // for. The empty seventh cell is filled once the occupants are known.
        out.rows.append({left <= 0 ? QStringLiteral("*") : QString(), db::trimmedText(q.value(0)),
                         db::trimmedText(q.value(1)), db::trimmedText(q.value(2)), money(q.value(3)), beds, QString(),
                         db::trimmedText(q.value(7)), db::trimmedText(q.value(8))});
    }
    // The occupants are fetched only when there is a room to show. Both the hash keys and the cell
    // at index 1 are trimmed room numbers, so they match; a room without patients gets an empty
    // text.
    if (!out.rows.isEmpty()) {
        const QHash<QString, QString> occupants = occupantsByRoom(db);
        for (QStringList& r : out.rows)
            r[6] = occupants.value(r.at(1));
    }
    return out;
}

// Shows BedsLeft and AdditionalBed as stored in tbCoRoom, without counting anyone, so a counter
// that has drifted shows here until it is recomputed. Blank room and station arguments select all
// rooms.
ResultRows sp_adm_RoomStatus(const QSqlDatabase& db, const QString& room, const QString& station)
{
    QString sql = QStringLiteral(
        "SELECT R.RoomID, S.Station, A.Accomodation, R.TotalBeds, R.BedsLeft, R.AdditionalBed, R.RoomStatus, "
        "R.RoomRate, R.Remarks "
        "FROM Build_File.tbCoRoom R "
        "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
        "LEFT OUTER JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
        "WHERE 1 = 1");
    QVariantList params;
    if (!room.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R.RoomID = ?");
        params << room.trimmed();
    }
    if (!station.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R.StationID = ?");
        params << station.trimmed();
    }
    sql += QStringLiteral(" ORDER BY R.RoomID");

    ResultRows out;
    out.headings = {QStringLiteral("Room"),       QStringLiteral("Station"),   QStringLiteral("Accomodation"),
                    QStringLiteral("Total Beds"), QStringLiteral("Beds Left"), QStringLiteral("Add'l Beds"),
                    QStringLiteral("Status"),     QStringLiteral("Rate"),      QStringLiteral("Remarks")};
    // The cells follow the order of the select list and the headings; only the rate is formatted
    // as an amount.
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next())
        out.rows.append({db::trimmedText(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                         db::trimmedText(q.value(3)), db::trimmedText(q.value(4)), db::trimmedText(q.value(5)),
                         db::trimmedText(q.value(6)), money(q.value(7)), db::trimmedText(q.value(8))});
    return out;
}

// Overwrites one room's two counters with a fresh count and returns that count. Counting and
// writing share a transaction, and the room number is used exactly as passed.
Build_File::RoomLedger::Occupancy sp_Adm_RecomputeRoom(const QSqlDatabase& db, const QString& roomID)
{
    db::Transaction tx(db);
    const Build_File::RoomLedger::Occupancy o = Build_File::RoomLedger::occupancy(db, roomID);
    db::exec(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ?, AdditionalBed = ? WHERE RoomID = ?"),
             {o.freeBeds(), o.additional, roomID});
    tx.commit();
    return o;
}

QList<Build_File::RoomLedger::RoomCount> sp_Adm_RecomputeRoom(const QSqlDatabase& db)
{
    db::Transaction tx(db);
    // PostgreSQL: the rooms are held until the commit, so an admission saved meanwhile moves its
    // counter after the recount (SQLite's transaction holds the whole database already).
    const db::Dialect d(db);
    // The lock has to be taken before the count below: a count made first could be out of date by
    // the time it is written.
    if (d.isPostgres())
        db::exec(db, QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom ORDER BY RoomID") + d.forUpdate());
    QList<Build_File::RoomLedger::RoomCount> corrected;
    // Rooms whose stored counters agree with the count are skipped, so the result lists just the
    // rooms that were changed, each with its counted figures.
    for (const Build_File::RoomLedger::RoomCount& r : Build_File::RoomLedger::occupancyOfAllRooms(db)) {
        if (!r.drifted())
            continue;
        db::exec(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ?, AdditionalBed = ? WHERE RoomID = ?"),
                 {r.counted.freeBeds(), r.counted.additional, r.roomID});
        corrected.append(r);
    }
    tx.commit();
    return corrected;
}

// Answers who fills a room: as long as a bed is free the list is empty, even if the room has
// patients. Occupants come in the order of their admission, with the admission number deciding
// between equal dates.
QList<RoomOccupant> sp_Adm_GetRoomStatus(const QSqlDatabase& db, const QString& roomID)
{
    const QString room = roomID.trimmed();
    QList<RoomOccupant> out;
    if (Build_File::RoomLedger::occupancy(db, room).freeBeds() > 0)
        return out;
    // Here tbMaster is joined with an outer join, so an occupant without a master row is still
    // listed, his name then being only the comma and space.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT P.IDNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, "
                                          "COALESCE(P2.Confidential, 0) "
                                          "FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum WHERE ") +
                               Build_File::RoomLedger::occupiesBedCondition(QStringLiteral("P")) +
                               QStringLiteral(" AND P.RoomID = ? ORDER BY P.AdmDate, P.IDNum"),
                           {room});
    while (q.next()) {
        RoomOccupant o;
        o.idNum = db::trimmedText(q.value(0));
        o.hospNum = db::trimmedText(q.value(1));
        // A confidential occupant's name is masked, as the room lists show it.
        const bool masked = q.value(5).toInt() == 1;
        // Masks each name part separately, so every part keeps its own first letter: "CRUZ", "ANA"
        // becomes "C***, A**".
        const auto part = [&](int i) {
            const QString t = db::trimmedText(q.value(i));
            return masked ? ReplaceCharsAsterisks(t) : t;
        };
        o.patientName = part(2) + QStringLiteral(", ") + part(3);
        const QString middle = part(4);
        if (!middle.isEmpty())
            o.patientName += QLatin1Char(' ') + middle;
        out.append(o);
    }
    return out;
}

// Keeps the first letter and everything that is not a letter, and turns each later letter into an
// asterisk. "DELA CRUZ" becomes "D*** ****": the space stays, but the second word does not get a
// first letter of its own.
QString ReplaceCharsAsterisks(const QString& name)
{
    // Character by character (a pair of UTF-16 surrogates is one character, and one asterisk): a
    // character that counts as a letter is an ASCII letter or digit or any character beyond ASCII.
    // The database's expression of the mask (db::Dialect::replaceCharsAsterisks) makes the same test,
    // so that a list ordered by it orders by the text it shows.
    QString out;
    out.reserve(name.size());
    bool first = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A high surrogate counts as two units only when a low one follows; the bounds test comes
        // first, so a lone one at the end of the text is not read past.
        const qsizetype units = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const char16_t u = c.unicode();
        const bool letter =
            u > 0x7F || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (letter && !first) {
            out += u'*';
        } else {
            // Stays true through leading signs and turns false at the first letter, for good: in
            // "-ANA" the dash is copied, the first A is kept, and the result is "-A**".
            first = first && !letter;
            out.append(name.constData() + i, units);
        }
        // Steps over the second half of a surrogate pair, which would otherwise be taken as a
        // character of its own and add a second asterisk.
        i += units - 1;
    }
    return out;
}

} // namespace Patient_Data
