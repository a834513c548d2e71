/*
 * Writes the SQL and does the arithmetic behind the census of a period. staysDuring reads the
 * admissions that confinedDuringRows selects, with their room moves, into stays; movementsByPlace
 * then walks those stays without the database, asking roomAt for the room at a moment and the
 * caller's placeOf for that room's place. The period functions return early for a period without a
 * day. The rates take finished sums and give a text where they cannot divide; the room file is
 * read apart and supplies bed counts.
 */
#include "reports/CensusPeriods.h"

#include "platform/db/Dialect.h"

#include <QSqlQuery>
#include <algorithm>

namespace census {

// ---- Averages and rates ----

QVariant ratio(double numerator, double divisor, double factor)
{
    // The test is negated so that a divisor that is not a number gives the text too, like zero and
    // below.
    if (!(divisor > 0))
        return NotApplicable;
    return numerator * factor / divisor;
}

QVariant averageDailyCensus(qint64 patientDays, int days)
{
    return ratio(double(patientDays), double(days));
}

// Beds and days are tested one by one, since two negative numbers would multiply to a divisor
// above zero. Example: 450 patient-days in 20 beds over 30 days is 450 * 100 / 600 = 75.
QVariant bedOccupancyRate(qint64 patientDays, qint64 beds, int days)
{
    // Beds * days is not above zero when either is not: no day, or no bed.
    return beds > 0 && days > 0 ? ratio(double(patientDays), double(beds) * double(days), 100)
                                : QVariant(NotApplicable);
}

QVariant averageLengthOfStay(qint64 sumOfLengthsOfStay, int discharges)
{
    return ratio(double(sumOfLengthsOfStay), double(discharges));
}

// ---- The discharge record ----

namespace {
// A column of the admission's newest discharge record.
QString ofDischargeRecord(const char* column, const QString& alias)
{
    // Column and alias become part of the SQL text, so they must be names fixed in code. Without a
    // discharge record the subquery is null, which the COALESCE of both callers turns into the
    // admission's own value.
    return QStringLiteral("(SELECT XD.%1 FROM Patient_Data.tbAdmDischarge XD WHERE XD.idNum = %2.IDNum "
                          "ORDER BY XD.DischargeID DESC LIMIT 1)")
        .arg(QLatin1String(column), alias);
}
} // namespace

// The admission's own code also steps in when the newest record has a null DispositionID; older
// records are not consulted.
QString dischargeDispositionId(const QString& alias)
{
    return QStringLiteral("COALESCE(") + ofDischargeRecord("DispositionID", alias) + QStringLiteral(", ") + alias +
           QStringLiteral(".DispositionID)");
}

QString dischargeClerkId(const QString& alias)
{
    return QStringLiteral("COALESCE(") + ofDischargeRecord("userid", alias) + QStringLiteral(", ") + alias +
           QStringLiteral(".DischargeClerk)");
}

QString isAbsconded(const QString& alias)
{
    // EXISTS is true or false even when no disposition matches, so the condition can be negated
    // without a null getting in the way.
    return QStringLiteral("(") + alias +
           QStringLiteral(".DcrDate IS NOT NULL AND EXISTS (SELECT 1 FROM Patient_Data.tbAdmDisposition XS "
                          "WHERE XS.DispositionID = ") +
           dischargeDispositionId(alias) + QStringLiteral(" AND LOWER(TRIM(XS.Disposition)) = 'absconded'))");
}

QString isTransferredToAnotherHospital(const QString& alias)
{
    // The inner COALESCE turns a missing code into '', so the comparison is false instead of null
    // and still works under NOT.
    return QStringLiteral("(") + alias + QStringLiteral(".DcrDate IS NOT NULL AND TRIM(COALESCE(") +
           dischargeDispositionId(alias) + QStringLiteral(", '')) = '2')");
}

// ---- Stays ----

QString Stay::roomAt(const QDateTime& moment) const
{
    // The moves are in order of date, then number; those without a date never decide.
    const Move* last = nullptr;
    const Move* first = nullptr;
    // Example: moves from A to B on the 5th and from B to C on the 8th. Asked for the 6th, last is
    // the first move and the room is B; for the 9th it is C; for the 3rd there is no last, and
    // first gives A.
    for (const Move& m : moves) {
        if (!m.when.isValid())
            continue;
        if (!first)
            first = &m;
        if (m.when <= moment)
            last = &m;
    }
    if (last)
        return last->newRoom;
    if (first)
        return first->oldRoom;
    // Without a dated move the room stored on the admission holds for the whole stay.
    return roomId;
}

Clause confinedDuringRows(const QSqlDatabase& db, const Period& p, const QString& columns)
{
    // This text is used three times below, so columns must hold no placeholder of its own: the
    // parameter list counts only those of the conditions.
    const QString select =
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ");
    if (p.isEmpty())
        return {select + QStringLiteral("1 = 0"), {}};
    // Admitted before the period ends, and: not discharged; discharged in the period; discharged
    // after it. The admission date only filters (the discharge date's index finds the rows).
    const QVariant start = db::toDb(p.start());
    // The end is compared with "<", so it is the first moment after the period.
    const QVariant end = db::toDb(p.end());
    const QString admittedBefore = db::Dialect(db).withoutIndex(QStringLiteral("P.AdmDate")) + QStringLiteral(" < ?");
    // The discharge dates of the three parts exclude one another, so UNION ALL gives no admission
    // twice. The parameters follow the question marks from left to right: one in the first part,
    // three in the second (start, end, end), two in the third.
    return {select + QStringLiteral("P.DcrDate IS NULL AND ") + admittedBefore + QStringLiteral(" UNION ALL ") +
                select + QStringLiteral("P.DcrDate >= ? AND P.DcrDate < ? AND ") + admittedBefore +
                QStringLiteral(" UNION ALL ") + select + QStringLiteral("P.DcrDate >= ? AND ") + admittedBefore,
            {end, start, end, end, end, end}};
}

QVector<Stay> staysDuring(const QSqlDatabase& db, const Period& p)
{
    QVector<Stay> stays;
    if (p.isEmpty())
        return stays;
    // The admissions confined during the period, each joined to its moves (one row per move, or one
    // row without a move) and to its result's text for the death rule. Grouped here, not sorted by
    // the statement.
    const Clause during =
        confinedDuringRows(db, p, QStringLiteral("P.IDNum, P.AdmDate, P.DcrDate, P.RoomID, P.ServiceID, P.ResultID"));
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT X.IDNum, X.AdmDate, X.DcrDate, X.RoomID, X.ServiceID, X.ResultID, "
                                          "R.Result, T.TransferID, T.TransferDate, T.OldRoomID, T.NewRoomID FROM (") +
                               during.sql +
                               QStringLiteral(") X "
                                              "LEFT OUTER JOIN Patient_Data.tbAdmResult R ON R.ResultID = X.ResultID "
                                              "LEFT OUTER JOIN Patient_Data.tbAdmRoomTransfer T ON T.IDNum = X.IDNum"),
                           during.params);
    // Where each admission stands in stays, since its rows need not come one after another. A
    // position stays good when the vector grows; a pointer would not.
    QHash<QString, int> index;
    while (q.next()) {
        const QString idNum = q.value(0).toString();
        auto it = index.constFind(idNum);
        if (it == index.constEnd()) {
            Stay s;
            s.idNum = idNum;
            s.admDate = db::fromDb(q.value(1));
            s.dcrDate = db::fromDb(q.value(2));
            s.roomId = db::trimmedText(q.value(3));
            s.serviceId = db::trimmedText(q.value(4));
            s.newborn = isNewbornService(s.serviceId);
            s.death = s.dcrDate.isValid() && isDeathResult(db::textOf(q.value(5)), db::textOf(q.value(6)));
            it = index.insert(idNum, int(stays.size()));
            stays.append(std::move(s));
        }
        // A null TransferID is the row the outer join gives an admission without a move.
        if (!q.value(7).isNull()) {
            Move m;
            m.id = q.value(7).toLongLong();
            m.when = db::fromDb(q.value(8));
            m.oldRoom = db::trimmedText(q.value(9));
            m.newRoom = db::trimmedText(q.value(10));
            stays[*it].moves.append(m);
        }
    }
    for (Stay& s : stays)
        if (s.moves.size() > 1)
            std::sort(s.moves.begin(), s.moves.end(), [](const Move& a, const Move& b) {
                // Moves without a date last (they never decide), the others by date, then number.
                if (a.when.isValid() != b.when.isValid())
                    return a.when.isValid();
                // At equal times the higher number sorts later, so roomAt takes it as the move
                // that decides.
                return a.when != b.when ? a.when < b.when : a.id < b.id;
            });
    return stays;
}

// ---- Movements ----

Movements& Movements::operator+=(const Movements& o)
{
    // A figure added to Movements must be added here too, or sums over places would miss it.
    admissions += o.admissions;
    transfersIn += o.transfersIn;
    transfersOut += o.transfersOut;
    dischargedAlive += o.dischargedAlive;
    deaths += o.deaths;
    patientDays += o.patientDays;
    sumOfLengthsOfStay += o.sumOfLengthsOfStay;
    return *this;
}

QHash<QString, Movements> movementsByPlace(const QVector<Stay>& stays, const Period& p, const PlaceOfRoom& placeOf)
{
    QHash<QString, Movements> out;
    if (p.isEmpty())
        return out;
    for (const Stay& s : stays) {
        if (!s.admDate.isValid())
            continue;
        if (s.admittedIn(p))
            ++out[placeOf(s.admissionRoom())].admissions;
        if (s.dischargedIn(p)) {
            // The whole length of stay goes to the place at discharge, including days before the
            // period or in other places.
            Movements& m = out[placeOf(s.roomAt(s.dcrDate))];
            ++(s.death ? m.deaths : m.dischargedAlive);
            m.sumOfLengthsOfStay += lengthOfStay(s.admDate, s.dcrDate);
        }
        for (const Move& mv : s.moves) {
            if (!mv.when.isValid() || !p.contains(mv.when.date()))
                continue;
            const QString from = placeOf(mv.oldRoom);
            const QString to = placeOf(mv.newRoom);
            // A move inside one place is no transfer. Each counted move adds one out and one in,
            // so over all places the two sums are equal.
            if (from == to)
                continue;
            ++out[from].transfersOut;
            ++out[to].transfersIn;
        }
        // Patient-days: the midnight censuses of the period that count the stay, each in the place of
        // the room held at that midnight; a stay that begins and ends on one day of the period counts
        // one day where it ended.
        const QDate admitted = s.admDate.date();
        const QDate first = std::max(p.from, admitted);
        // The day of discharge has no midnight census. Example: period March 1 to 31, admitted
        // February 28, discharged March 3: first is March 1, last is March 2, two patient-days.
        const QDate last = s.dcrDate.isValid() ? std::min(p.to, s.dcrDate.date().addDays(-1)) : p.to;
        // The midnight that ends d is asked for as 23:59:59 of d, so a move at 00:00:00 of the
        // next day does not yet count.
        for (QDate d = first; d <= last; d = d.addDays(1))
            ++out[placeOf(s.roomAt(QDateTime(d.addDays(1), QTime(0, 0)).addSecs(-1)))].patientDays;
        // For such a stay last lies before first and the loop above adds nothing, so this day is
        // not counted twice.
        if (s.dcrDate.isValid() && s.dcrDate.date() == admitted && p.contains(admitted))
            ++out[placeOf(s.roomAt(s.dcrDate))].patientDays;
    }
    return out;
}

// ---- The room file ----

QHash<QString, qint64> RoomFile::bedsByStation() const
{
    // Rooms without a station add up under the empty key.
    QHash<QString, qint64> out;
    for (const Room& r : rooms)
        out[r.stationId] += r.beds;
    return out;
}

qint64 RoomFile::beds() const
{
    qint64 n = 0;
    for (const Room& r : rooms)
        n += r.beds;
    return n;
}

RoomFile readRoomFile(const QSqlDatabase& db)
{
    RoomFile f;
    QSqlQuery s = db::exec(db, QStringLiteral("SELECT StationID, Station FROM Build_File.tbCoStation"));
    while (s.next()) {
        const QString id = db::trimmedText(s.value(0));
        const QString name = db::trimmedText(s.value(1));
        f.stations.insert(id, name.isEmpty() ? id : name);
    }
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT RoomID, StationID, AccomodationID, TotalBeds, Status "
                                              "FROM Build_File.tbCoRoom"));
    while (q.next()) {
        RoomFile::Room r;
        r.stationId = db::trimmedText(q.value(1));
        r.accommodationId = db::trimmedText(q.value(2));
        // An inactive room stays in the map with 0 beds, so the station of a stay in it can still
        // be found.
        r.beds = db::trimmedText(q.value(4)).toUpper() == u"I" ? 0 : q.value(3).toInt();
        f.rooms.insert(db::trimmedText(q.value(0)), r);
        // A station code that only the rooms know gets itself as its name, so each room's station
        // can be printed.
        if (!r.stationId.isEmpty() && !f.stations.contains(r.stationId))
            f.stations.insert(r.stationId, r.stationId);
    }
    return f;
}

} // namespace census
