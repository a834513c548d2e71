/*
 * Turns stored admissions into the figures of the census reports: rates, bed counts, and patients'
 * movements by station or place. readStays fetches a period's admissions in one query and their
 * room moves in a second, sorts the moves, and returns a vector that the counting functions then
 * go over in memory. A stay's room at a moment comes from its sorted moves, and RoomFile turns
 * that room into a station. The vector must have been read for a period that covers the days
 * counted, since a stay outside it is simply absent. Reading day d alone also serves the census of
 * d-1, because whoever was confined at that midnight was not discharged before d began.
 */
#include "reports/CensusFigures.h"

#include "platform/db/Dialect.h"
#include "platform/db/Rows.h"
#include "platform/report/Progress.h"
#include "services/modAdmitPatient.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace census {

namespace {

// The stations' codes of a day's rows: an admission whose room is not on file counts under "".
QString stationKey(const RoomFile& rooms, const QString& roomId)
{
    return rooms.stationOf(roomId);
}

} // namespace

// ---- Ratios ----

std::optional<double> quotient(double numerator, double divisor)
{
    // Written as a negated test so that a NaN divisor is refused along with zero and negative
    // ones.
    if (!(divisor > 0))
        return std::nullopt;
    return numerator / divisor;
}

QVariant figureValue(const std::optional<double>& ratio)
{
    // A ratio without a divisor shows the NotApplicable mark, so a period without discharges does
    // not read as a rate of 0.
    return ratio ? QVariant(*ratio) : QVariant(NotApplicable);
}

std::optional<double> percentOf(double part, double whole)
{
    // 1 of 4 gives 100 / 4 = 25.
    return quotient(part * 100.0, whole);
}

std::optional<double> averageDailyCensus(qint64 patientDays, int days)
{
    return quotient(double(patientDays), days);
}

std::optional<double> bedOccupancyRate(qint64 patientDays, int beds, int days)
{
    // Each factor is tested by itself: two negative ones would multiply to a positive divisor that
    // quotient accepts. With 600 patient-days, 100 beds and 30 days the rate is 60000 / 3000 = 20.
    if (beds <= 0 || days <= 0)
        return std::nullopt;
    return quotient(double(patientDays) * 100.0, double(beds) * double(days));
}

std::optional<double> occupancyRate(int census, int beds)
{
    // Not capped: 55 patients in 50 beds give 110.
    return quotient(double(census) * 100.0, beds);
}

std::optional<double> averageLengthOfStay(qint64 lengthsOfStay, int discharges)
{
    return quotient(double(lengthsOfStay), discharges);
}

std::optional<double> grossDeathRate(int deaths, int discharges)
{
    return quotient(double(deaths) * 100.0, discharges);
}

std::optional<double> netDeathRate(int deaths, int deathsWithin48h, int discharges)
{
    // Early deaths leave both sides of the ratio. With 5 deaths, 2 of them within 48 hours, and 52
    // discharges, it is 300 / 50 = 6. When the discharges were all early deaths the divisor is 0
    // and there is no rate.
    return quotient(double(deaths - deathsWithin48h) * 100.0, discharges - deathsWithin48h);
}

int vacantBeds(int beds, int occupied)
{
    // More patients than beds gives 0 vacant beds, not a negative count.
    return std::max(beds - occupied, 0);
}

// ---- Deaths and ages ----

QDateTime timeOfDeath(const QDateTime& dateOfDeath, const QDateTime& dcrDate)
{
    return dateOfDeath.isValid() ? dateOfDeath : dcrDate;
}

bool diedWithin48Hours(const QDateTime& admDate, const QDateTime& timeOfDeath)
{
    // The limit itself is outside: a death exactly 172800 seconds after admission is not within 48
    // hours. A missing date gives false, so such a death stays in the net rate.
    return admDate.isValid() && timeOfDeath.isValid() && admDate.secsTo(timeOfDeath) < 48 * 3600;
}

double hoursConfined(const QDateTime& admDate, const QDateTime& timeOfDeath)
{
    if (!admDate.isValid() || !timeOfDeath.isValid())
        return 0;
    // 360 seconds are a tenth of an hour, so this rounds to one decimal: 5000 s is 13.9 tenths,
    // rounded to 14, which gives 1.4 hours.
    return std::round(double(admDate.secsTo(timeOfDeath)) / 360.0) / 10.0;
}

bool isAdult(const QDate& birthDate, const QDate& admDate, int pediaAgeLimit)
{
    // An unknown age counts as adult, so that each non-newborn still falls in one of the two
    // groups.
    if (!birthDate.isValid() || !admDate.isValid())
        return true;
    // The limit is the last pediatric age: with 18, a patient of 18 is pediatric and one of 19 is
    // adult.
    return modAdmitPatient::ComputeAgeInYears(birthDate, admDate) > pediaAgeLimit;
}

int pediaAgeLimit(const QSqlDatabase& db)
{
    const QVariant v =
        db::scalar(db, QStringLiteral("SELECT PediaAgeLimit FROM Patient_Data.tbHospitalInfo ORDER BY HospitalID") +
                           db::Dialect(db).limit(1));
    // Only a missing setting falls back to 18; a stored 0 is kept and makes patients under one
    // year the only pediatric ones.
    return v.isNull() || !v.isValid() ? 18 : v.toInt();
}

// ---- The discharge record ----

QString dischargeRecordId(const QString& alias)
{
    // The record with the highest DischargeID stands for the admission, which may have several.
    // Without a record the subquery is NULL. The alias must name a row of the enclosing query that
    // has IDNum.
    return QStringLiteral("(SELECT MAX(XD.DischargeID) FROM Patient_Data.tbAdmDischarge XD WHERE XD.idNum = %1.IDNum)")
        .arg(alias);
}

QString joinDischargeRecord(const db::Dialect& dialect, const QString& record, const QStringList& columns,
                            const QString& alias)
{
    // PostgreSQL reads the record by the admission's number for each row only when told so (LATERAL):
    // joined by its number worked out in the join, it hashed the whole discharge file. SQLite has no
    // LATERAL and goes from each row to the record's number, then to the record by its key.
    if (dialect.isPostgres()) {
        // Only the listed columns can be read through the record's alias here, while the SQLite
        // join offers the whole row. A column used by the caller but left out of the list
        // therefore works on SQLite and fails on PostgreSQL.
        QStringList read;
        for (const QString& c : columns)
            read << QStringLiteral("XD.") + c;
        // Descending order with LIMIT 1 picks the same record as MAX(DischargeID) in the other
        // branch. At most one row comes back, so the join cannot multiply admissions, and the
        // outer join keeps those without a record.
        return QStringLiteral(" LEFT OUTER JOIN LATERAL (SELECT ") + read.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Patient_Data.tbAdmDischarge XD WHERE XD.idNum = ") + alias +
               QStringLiteral(".IDNum ORDER BY XD.DischargeID DESC LIMIT 1) ") + record + QStringLiteral(" ON TRUE");
    }
    return QStringLiteral(" LEFT OUTER JOIN Patient_Data.tbAdmDischarge ") + record + QStringLiteral(" ON ") + record +
           QStringLiteral(".DischargeID = ") + dischargeRecordId(alias);
}

QString dischargeDispositionId(const QString& alias)
{
    // The admission's own DispositionID answers when there is no discharge record or the record's
    // value is NULL. The row behind the alias must have both IDNum and DispositionID.
    return QStringLiteral("COALESCE((SELECT XR.DispositionID FROM Patient_Data.tbAdmDischarge XR "
                          "WHERE XR.DischargeID = %1), %2.DispositionID)")
        .arg(dischargeRecordId(alias), alias);
}

QString isAbsconded(const QString& alias)
{
    // Recognised by the disposition's text, in any letter case and with blanks around it, so the
    // rule does not depend on which code the site gave it.
    return QStringLiteral("(") + alias +
           QStringLiteral(".DcrDate IS NOT NULL AND EXISTS (SELECT 1 FROM Patient_Data.tbAdmDisposition XS "
                          "WHERE XS.DispositionID = ") +
           dischargeDispositionId(alias) + QStringLiteral(" AND LOWER(TRIM(XS.Disposition)) = 'absconded'))");
}

QString isTransferredToAnotherHospital(const QString& alias)
{
    // COALESCE makes a missing disposition compare as false instead of NULL, so a query that
    // negates the condition still keeps those discharges.
    return QStringLiteral("(") + alias + QStringLiteral(".DcrDate IS NOT NULL AND TRIM(COALESCE(") +
           dischargeDispositionId(alias) + QStringLiteral(", '')) = '2')");
}

// ---- Rooms ----

const RoomInfo* RoomFile::room(const QString& roomId) const
{
    // The pointer returned leads into the hash itself, so it must not be kept across a change to
    // rooms.
    const auto it = rooms.constFind(roomId.trimmed());
    return it == rooms.constEnd() ? nullptr : &*it;
}

QString RoomFile::stationOf(const QString& roomId) const
{
    const RoomInfo* r = room(roomId);
    return r ? r->stationId : QString();
}

QString RoomFile::accommodationOf(const QString& roomId) const
{
    const RoomInfo* r = room(roomId);
    return r ? r->accommodationId : QString();
}

int RoomFile::beds() const
{
    // A room for which countsBeds() is false adds nothing, whatever its totalBeds says; the two
    // sums below keep the same rule.
    int beds = 0;
    for (const RoomInfo& r : rooms)
        if (r.countsBeds())
            beds += r.totalBeds;
    return beds;
}

int RoomFile::bedsOfStation(const QString& stationId) const
{
    // An empty stationId sums the rooms filed under no station, the same key that stationDays uses
    // for them.
    int beds = 0;
    for (const RoomInfo& r : rooms)
        if (r.countsBeds() && r.stationId == stationId)
            beds += r.totalBeds;
    return beds;
}

int RoomFile::bedsOfAccommodation(const QString& accommodationId) const
{
    int beds = 0;
    for (const RoomInfo& r : rooms)
        if (r.countsBeds() && r.accommodationId == accommodationId)
            beds += r.totalBeds;
    return beds;
}

namespace {
// The room file, or the rooms of the codes in `only` when it is given.
RoomFile readRooms(const QSqlDatabase& db, const std::optional<QStringList>& only)
{
    QString marks; // a bound value for each code asked for
    for (qsizetype i = 0; only && i < only->size(); ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    // The special-care mark is a column the accommodation file may not have yet: without it no
    // accommodation is a special-care unit.
    const QString specialCare =
        db::columnExists(db, QStringLiteral("Build_File.tbCoAccomodation"), QStringLiteral("IsSpecialCare"))
            ? QStringLiteral("A.IsSpecialCare")
            : QStringLiteral("NULL");
    // Outer joins keep a room whose station, accommodation or class is not on file; an inner join
    // would drop its beds from the totals. The filter compares trimmed room codes, so the bound
    // codes must be trimmed too, as readRoomsOf sees to.
    db::Rows q = db::read(db, QStringLiteral("SELECT R.RoomID, R.StationID, S.Station, R.AccomodationID, "
                                              "A.Accomodation, RC.RoomClass, ") +
                                   specialCare +
                                   QStringLiteral(", R.RoomRate, R.TotalBeds, R.Status, R.HKStatus "
                                                  "FROM Build_File.tbCoRoom R "
                                                  "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                                  "LEFT OUTER JOIN Build_File.tbCoAccomodation A "
                                                  "ON A.AccomodationID = R.AccomodationID "
                                                  "LEFT OUTER JOIN Build_File.TbCoRoomClass RC "
                                                  "ON RC.RoomClassID = R.RoomClassID") +
                                   (only ? QStringLiteral(" WHERE TRIM(R.RoomID) IN (") + marks + QLatin1Char(')')
                                         : QString()),
                          only ? QVariantList(only->cbegin(), only->cend()) : QVariantList());
    RoomFile f;
    while (q.next()) {
        RoomInfo r;
        r.roomId = q.text(0);
        r.stationId = q.text(1);
        r.station = q.text(2);
        // A station without a name is shown by its code; accommodations follow the same rule
        // below.
        if (r.station.isEmpty())
            r.station = r.stationId;
        r.accommodationId = q.text(3);
        r.accommodation = q.text(4);
        if (r.accommodation.isEmpty())
            r.accommodation = r.accommodationId;
        r.roomClass = q.text(5);
        const QVariant careMark = q.value(6);
        // NULL, which is also what the query selects when the column does not exist, means not
        // special care.
        r.specialCare = !careMark.isNull() && (careMark.toBool() || careMark.toInt() != 0);
        r.rate = q.value(7).toDouble();
        r.totalBeds = q.value(8).toInt();
        r.status = q.text(9).toUpper();
        r.hkStatus = q.text(10).toUpper();
        // The station list is built from the rooms, so a station that no room read here refers to
        // does not appear in it, and a file read for a few rooms lists only their stations.
        f.stations.insert(r.stationId, r.station);
        f.accommodations.insert(r.accommodationId, r.accommodation);
        f.rooms.insert(r.roomId, r);
    }
    return f;
}
} // namespace

RoomFile readRoomFile(const QSqlDatabase& db)
{
    return readRooms(db, std::nullopt);
}

RoomFile readRoomsOf(const QSqlDatabase& db, const QStringList& roomIds)
{
    QStringList codes;
    // Blank and repeated codes are dropped: " 201", "201" and "" ask for the single code 201.
    for (const QString& id : roomIds) {
        const QString code = db::trimBlanks(id);
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    // Without codes the filter would become "IN ()", which is not valid SQL on PostgreSQL, so an
    // empty file is returned without a query.
    if (codes.isEmpty())
        return {};
    return readRooms(db, codes);
}

namespace {

// The room after the last of the moves (in order) that madeByThen accepts; before the first, the
// room it left; without moves, the admission's room.
template <class MadeByThen>
QString roomAfterMoves(const QVector<Move>& moves, const QString& admissionRoomId, MadeByThen madeByThen)
{
    // Searched from the newest move back, so the moves must be in ascending order, as readStays
    // leaves them. With 101 to 102 at 10:00 and 102 to 103 at 15:00, noon gives 102 and 09:00
    // gives 101.
    for (auto it = moves.crbegin(); it != moves.crend(); ++it)
        if (madeByThen(*it)) {
            // A move with no new room ends the search; it does not go on to an earlier move, and
            // the answer comes from the lines below the loop.
            if (!it->newRoomId.isNull())
                return it->newRoomId;
            break;
        }
    // The room that the first move left takes precedence over the admission's own RoomID, which
    // serves only when there are no moves or that old room is NULL.
    if (!moves.isEmpty() && !moves.first().oldRoomId.isNull())
        return moves.first().oldRoomId;
    return admissionRoomId;
}

} // namespace

QString roomAtMoment(const QVector<Move>& moves, const QString& admissionRoomId, const QDateTime& moment)
{
    // A move made exactly at the moment already counts, so the answer is the new room.
    return roomAfterMoves(moves, admissionRoomId, [&moment](const Move& m) { return m.when <= moment; });
}

QString Stay::roomAtEndOf(const QDate& d) const
{
    // The room at d+1 00:00 minus one second: the last move made on d or before (times are whole
    // seconds), found on dates alone.
    return roomAfterMoves(moves, roomId, [&d](const Move& m) { return m.when.date() <= d; });
}

// ---- Stays ----

namespace {
// A long read asks whether the report goes on (report::checkProgress) every so many rows.
constexpr int kRowsBetweenChecks = 512;
} // namespace


Clause confinedDuringRows(const QSqlDatabase& db, const Period& p, const QString& columns)
{
    const QString select =
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ");
    // An empty period still yields a valid statement with the same columns, so a caller can use it
    // as a subquery and get no rows.
    if (p.isEmpty())
        return {select + QStringLiteral("1 = 0"), {}};
    // Admitted before the period ends, and: not discharged; discharged in the period; discharged
    // after it. The admission date only filters (the discharge date's index finds the rows).
    const QVariant start = midnightValue(p.from);
    // The first midnight after the period, used as an exclusive bound: for 03/01 to 03/31 it is
    // 04/01 00:00, which takes in the whole of the 31st.
    const QVariant end = midnightValue(p.to.addDays(1));
    const QString admittedBefore = db::Dialect(db).withoutIndex(QStringLiteral("P.AdmDate")) + QStringLiteral(" < ?");
    // The three branches cannot overlap, so UNION ALL neither repeats an admission nor spends work
    // on removing duplicates. The values follow the marks in order: one for the first branch,
    // three for the second, two for the third. The column list is repeated in each branch, so it
    // must contain no "?" of its own.
    return {select + QStringLiteral("P.DcrDate IS NULL AND ") + admittedBefore + QStringLiteral(" UNION ALL ") +
                select + QStringLiteral("P.DcrDate >= ? AND P.DcrDate < ? AND ") + admittedBefore +
                QStringLiteral(" UNION ALL ") + select + QStringLiteral("P.DcrDate >= ? AND ") + admittedBefore,
            {end, start, end, end, end, end}};
}

QVector<Stay> readStays(const QSqlDatabase& db, const Period& p)
{
    QVector<Stay> stays;
    if (p.isEmpty())
        return stays;
    // Read once before the loop, so that one limit applies to the whole list and no query runs per
    // row.
    const int limit = pediaAgeLimit(db);
    // The stays with what the census rules say of them, then their patients, results and discharge
    // records joined.
    const Clause during = confinedDuringRows(
        db, p,
        QStringLiteral("P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.ServiceID, P.RoomID, P.ResultID, P.HospPlan, "
                       "P.AttendingDr1, P.isWellBaby, ") +
            sourceOfAdmission() + QStringLiteral(" AS Source, ") + newOld() + QStringLiteral(" AS NewOld, ") +
            isPhilHealth() + QStringLiteral(" AS PHIC, P.DispositionID, P.AccountNumII, P.MedicareType"));
    // The joins are written once around the union instead of in each branch. The loop reads the
    // columns by position, so a new one belongs at the end of this list; inserted earlier, it
    // would shift the numbers after it.
    db::Rows q = db::read(
        db,
        QStringLiteral("SELECT X.IDNum, X.HospNum, X.AdmDate, X.DcrDate, X.ServiceID, X.RoomID, X.ResultID, "
                       "X.HospPlan, X.AttendingDr1, X.isWellBaby, X.Source, X.NewOld, X.PHIC, M.BirthDate, "
                       "RS.Result, DR.DispositionID, DR.HowDischargeID, DR.Dateofdeath, X.DispositionID, "
                       "P2.AdmissionTypeID, X.AccountNumII, X.MedicareType, P2.PatientClass, M.PatientType FROM (") +
            during.sql + QStringLiteral(") X") +
            joinDischargeRecord(db::Dialect(db), QStringLiteral("DR"),
                                {QStringLiteral("DispositionID"), QStringLiteral("HowDischargeID"),
                                 QStringLiteral("Dateofdeath")},
                                QStringLiteral("X")) +
            QStringLiteral(" "
                           "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = X.HospNum "
                           "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = X.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbAdmResult RS ON RS.ResultID = X.ResultID"),
        during.params);
    QHash<QString, int> byId;
    while (q.next()) {
        if (stays.size() % kRowsBetweenChecks == 0)
            report::checkProgress();
        Stay s;
        s.idNum = db::trimmedText(q.value(0));
        s.hospNum = db::trimmedText(q.value(1));
        s.admDate = db::fromDb(q.value(2));
        s.dcrDate = db::fromDb(q.value(3));
        // A missing date becomes a null day, which the day rules read as not discharged when it is
        // the discharge day.
        s.admDay = s.admDate.isValid() ? s.admDate.date() : QDate();
        s.dcrDay = s.dcrDate.isValid() ? s.dcrDate.date() : QDate();
        s.serviceId = db::trimmedText(q.value(4));
        s.roomId = db::trimmedText(q.value(5));
        s.newborn = isNewbornService(s.serviceId);
        s.hospPlan = db::trimmedText(q.value(7)).toUpper();
        s.attendingDr = db::trimmedText(q.value(8));
        // -1 stands for unknown: NULL, or a value other than 0 and 1.
        s.wellBaby = q.value(9).isNull() ? -1 : (q.value(9).toInt() == 1 ? 1 : (q.value(9).toInt() == 0 ? 0 : -1));
        s.source = q.value(10).toString();
        s.isNew = q.value(11).toString() == u"N";
        s.philHealth = q.value(12).toInt() == 1;
        // A newborn is never adult whatever the birth date says; newborns are counted apart from
        // adults and pediatric patients.
        s.adult = !s.newborn && isAdult(db::fromDb(q.value(13)).date(), s.admDate.date(), limit);
        s.admissionTypeId = db::trimmedText(q.value(19));
        s.accountNumII = db::trimmedText(q.value(20));
        s.medicareType = db::trimmedText(q.value(21));
        s.patientClass = db::trimmedText(q.value(22));
        // The admission's own class comes first; the patient's master record answers only when it
        // is blank.
        if (s.patientClass.isEmpty())
            s.patientClass = db::trimmedText(q.value(23));
        // Result, disposition and death are filled in for discharged stays only, so a result code
        // on the row of a patient still confined has no effect and a death always has a discharge
        // date.
        if (s.dcrDate.isValid()) {
            s.resultId = db::trimmedText(q.value(6));
            s.death = isDeathResult(s.resultId, db::textOf(q.value(14)));
            const QString recordDisposition = db::trimmedText(q.value(15));
            // The discharge record goes before the admission row, and a blank value counts as
            // missing here.
            s.dispositionId = recordDisposition.isEmpty() ? db::trimmedText(q.value(18)) : recordDisposition;
            s.howDischargeId = db::trimmedText(q.value(16));
            if (s.death) {
                // The time of death must be set first, because the 48-hour test on the next line
                // uses it.
                s.timeOfDeath = timeOfDeath(db::fromDb(q.value(17)), s.dcrDate);
                s.within48h = diedWithin48Hours(s.admDate, s.timeOfDeath);
            }
        }
        // Done before the append: the size is then the index this stay will get, and its idNum has
        // not been moved away yet.
        byId.insert(s.idNum, int(stays.size()));
        stays.append(std::move(s));
    }

    // The moves of those admissions, put in order per admission.
    const Clause ids = confinedDuringRows(db, p, QStringLiteral("P.IDNum"));
    // The same selection serves as a subquery, so that only moves of these admissions are read
    // without listing their numbers. Transfers without a date are left out because they have no
    // place in the order of moves.
    db::Rows m = db::read(db,
                           QStringLiteral("SELECT T.IDNum, T.TransferID, T.TransferDate, T.OldRoomID, T.NewRoomID "
                                          "FROM (") +
                               ids.sql +
                               QStringLiteral(") X JOIN Patient_Data.tbAdmRoomTransfer T ON T.IDNum = X.IDNum "
                                              "WHERE T.TransferDate IS NOT NULL"),
                           ids.params);
    while (m.next()) {
        const auto it = byId.constFind(db::trimmedText(m.value(0)));
        // A move whose admission is not among the stays read above has nowhere to go.
        if (it == byId.constEnd())
            continue;
        Move mv;
        mv.transferId = m.value(1).toLongLong();
        mv.when = db::fromDb(m.value(2));
        // NULL stays a null string, apart from a blank code, because roomAfterMoves tests isNull()
        // to tell a room not recorded from one recorded as blank.
        mv.oldRoomId = m.value(3).isNull() ? QString() : db::trimmedText(m.value(3));
        mv.newRoomId = m.value(4).isNull() ? QString() : db::trimmedText(m.value(4));
        stays[*it].moves.append(mv);
    }
    for (Stay& s : stays)
        std::sort(s.moves.begin(), s.moves.end(), [](const Move& a, const Move& b) {
            // Moves at the same time go by transfer number, so the later entry decides the room;
            // without the tie-break the result could depend on the order the rows arrived in.
            return a.when != b.when ? a.when < b.when : a.transferId < b.transferId;
        });
    return stays;
}

QVector<StayDates> readStayDates(const QSqlDatabase& db, const Period& p)
{
    QVector<StayDates> stays;
    if (p.isEmpty())
        return stays;
    // The light form of readStays for counts by date: the same admissions, without joins or moves,
    // so it can say nothing of rooms, results or deaths.
    const Clause during = confinedDuringRows(db, p, QStringLiteral("P.AdmDate, P.DcrDate, P.ServiceID"));
    db::Rows q = db::read(db, during.sql, during.params);
    while (q.next()) {
        if (stays.size() % kRowsBetweenChecks == 0)
            report::checkProgress();
        StayDates s;
        s.admDay = storedDay(q.value(0));
        s.dcrDay = storedDay(q.value(1));
        s.newborn = isNewbornService(q.text(2));
        stays.append(std::move(s));
    }
    return stays;
}

namespace {
bool countsHere(const StayDates& s, Newborns newborns)
{
    // The templates below also pass a Stay here, so Stay must remain usable as a StayDates.
    return newborns == Newborns::Counted || !s.newborn;
}

template <typename S>
int censusOfStays(const QVector<S>& stays, const QDate& d, Newborns newborns)
{
    return int(std::count_if(stays.cbegin(), stays.cend(),
                             [&](const S& s) { return countsHere(s, newborns) && s.confinedAtEndOf(d); }));
}

template <typename S>
qint64 patientDaysOfStays(const QVector<S>& stays, const Period& p, Newborns newborns)
{
    qint64 days = 0;
    for (const S& s : stays)
        if (countsHere(s, newborns))
            days += s.patientDays(p);
    return days;
}

// The discharges of the period without newborns; each one's deaths counted by countDeath.
template <typename S, typename CountDeath>
DischargeFigures dischargeFiguresOf(const QVector<S>& stays, const Period& p, CountDeath countDeath)
{
    DischargeFigures f;
    for (const S& s : stays) {
        // Newborns are left out whatever the caller wants, so these totals can differ from
        // dischargedOf, which counts them when asked to.
        if (s.newborn || !s.dischargedIn(p))
            continue;
        ++f.discharges;
        f.lengthsOfStay += s.lengthOfStay();
        // Counting deaths is left to the caller because StayDates holds no result to judge by.
        countDeath(s, f);
    }
    return f;
}
} // namespace

int censusOf(const QVector<Stay>& stays, const QDate& d, Newborns newborns)
{
    return censusOfStays(stays, d, newborns);
}

int censusOf(const QVector<StayDates>& stays, const QDate& d, Newborns newborns)
{
    return censusOfStays(stays, d, newborns);
}

int admittedOf(const QVector<Stay>& stays, const Period& p, Newborns newborns)
{
    return int(std::count_if(stays.cbegin(), stays.cend(),
                             [&](const Stay& s) { return countsHere(s, newborns) && s.admittedIn(p); }));
}

int dischargedOf(const QVector<Stay>& stays, const Period& p, Newborns newborns)
{
    return int(std::count_if(stays.cbegin(), stays.cend(),
                             [&](const Stay& s) { return countsHere(s, newborns) && s.dischargedIn(p); }));
}

qint64 patientDaysOf(const QVector<Stay>& stays, const Period& p, Newborns newborns)
{
    return patientDaysOfStays(stays, p, newborns);
}

qint64 patientDaysOf(const QVector<StayDates>& stays, const Period& p, Newborns newborns)
{
    return patientDaysOfStays(stays, p, newborns);
}

DischargeFigures dischargeFigures(const QVector<Stay>& stays, const Period& p)
{
    return dischargeFiguresOf(stays, p, [](const Stay& s, DischargeFigures& f) {
        // Early deaths are counted only inside this test, so they cannot exceed the deaths, which
        // netDeathRate needs in order not to go negative.
        if (s.death) {
            ++f.deaths;
            if (s.within48h)
                ++f.deathsWithin48h;
        }
    });
}

DischargeFigures dischargeFigures(const QVector<StayDates>& stays, const Period& p)
{
    // The death counts keep their starting values here, so death rates must be worked out from the
    // Stay form.
    return dischargeFiguresOf(stays, p, [](const StayDates&, DischargeFigures&) {});
}

// ---- Stations over a day ----

QMap<QString, StationDay> stationDays(const QVector<Stay>& stays, const RoomFile& rooms, const QDate& d)
{
    QMap<QString, StationDay> days;
    // Stations of the room file get an entry even on a day without patients, so that a report can
    // print them with empty figures.
    for (auto it = rooms.stations.cbegin(); it != rooms.stations.cend(); ++it)
        days[it.key()].stationId = it.key();
    // Creates the entry for a station the room file does not list, including "" for rooms not on
    // file, so no patient drops out of the day.
    const auto day = [&days](const QString& station) -> StationDay& {
        StationDay& sd = days[station];
        sd.stationId = station;
        return sd;
    };
    const Period today = Period::day(d);
    for (int i = 0; i < stays.size(); ++i) {
        // The lists of a StationDay hold positions in stays, not copies, so the result is usable
        // only with this same vector, in the same order.
        const Stay& s = stays.at(i);
        if (s.confinedAtEndOf(d.addDays(-1)))
            day(stationKey(rooms, s.roomAtEndOf(d.addDays(-1)))).previous.append(i);
        if (s.admittedIn(today))
            day(stationKey(rooms, s.admissionRoom())).admissions.append(i);
        // Moves of the day while confined: after the admission and not after the discharge.
        for (const Move& mv : s.moves) {
            if (mv.when.date() != d || !s.movedWhileConfined(mv))
                continue;
            const QString from = stationKey(rooms, mv.oldRoomId);
            const QString to = stationKey(rooms, mv.newRoomId);
            // A change of room within one station is not a transfer between stations.
            if (from == to)
                continue;
            // One move is filed on both sides, as leaving one station and entering the other, so
            // over the stations together the two numbers agree.
            const StationMove sm{i, mv, from, to};
            day(from).transfersOut.append(sm);
            day(to).transfersIn.append(sm);
        }
        if (s.dischargedIn(today)) {
            // The discharge belongs to the station of the last room held, which after a transfer
            // is not the one that admitted the patient.
            StationDay& sd = day(stationKey(rooms, s.roomAt(s.dcrDate)));
            (s.death ? sd.deaths : sd.dischargedAlive).append(i);
            // A same-day stay counts one patient-day where it left from.
            if (!s.newborn && s.admittedIn(today))
                ++sd.patientDays;
        }
        // Remaining includes newborns, while the station's patient-days do not. With 12 remaining,
        // 2 of them newborns, this adds 10 patient-days, split between adult and pedia.
        if (s.confinedAtEndOf(d)) {
            StationDay& sd = day(stationKey(rooms, s.roomAtEndOf(d)));
            sd.remaining.append(i);
            if (s.newborn)
                ++sd.newborn;
            else {
                ++(s.adult ? sd.adult : sd.pedia);
                ++sd.patientDays;
            }
        }
    }
    // The movements in the order they happened.
    const auto byTime = [&stays](QVector<int>& list, QDateTime Stay::*when) {
        // The member pointer chooses the date to sort by. Being stable, the sort keeps stays with
        // equal times in the order they were read.
        std::stable_sort(list.begin(), list.end(),
                         [&](int a, int b) { return stays.at(a).*when < stays.at(b).*when; });
    };
    const auto movesByTime = [](QVector<StationMove>& list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const StationMove& a, const StationMove& b) { return a.move.when < b.move.when; });
    };
    // Previous and remaining are not sorted and keep the order of stays.
    for (StationDay& sd : days) {
        byTime(sd.admissions, &Stay::admDate);
        byTime(sd.dischargedAlive, &Stay::dcrDate);
        byTime(sd.deaths, &Stay::dcrDate);
        movesByTime(sd.transfersIn);
        movesByTime(sd.transfersOut);
    }
    return days;
}

// ---- Places over a period ----

Movements& Movements::operator+=(const Movements& o)
{
    // A field added to Movements must be added to this list as well, or totals built with += leave
    // it out.
    return addEach(*this, o, &Movements::admissions, &Movements::transfersIn, &Movements::transfersOut,
                   &Movements::dischargedAlive, &Movements::deaths, &Movements::patientDays, &Movements::lengthsOfStay);
}

QHash<QString, Movements> movementsByPlace(const QVector<Stay>& stays, const Period& p, const PlaceOfRoom& placeOf)
{
    QHash<QString, Movements> out;
    if (p.isEmpty())
        return out;
    // Newborns count in each of these figures, unlike in dischargeFigures, so a caller who wants
    // them left out must pass stays without them. A place appears in the result only once
    // something is counted there.
    for (const Stay& s : stays) {
        if (!s.admDate.isValid())
            continue;
        if (s.admittedIn(p))
            ++out[placeOf(s.admissionRoom())].admissions;
        if (s.dischargedIn(p)) {
            // The reference is finished with before the next out[...], because an insertion may
            // rehash the table and leave it dangling.
            Movements& m = out[placeOf(s.roomAt(s.dcrDate))];
            ++(s.death ? m.deaths : m.dischargedAlive);
            m.lengthsOfStay += s.lengthOfStay();
        }
        for (const Move& mv : s.moves) {
            if (!p.contains(mv.when.date()) || !s.movedWhileConfined(mv))
                continue;
            const QString from = placeOf(mv.oldRoomId);
            const QString to = placeOf(mv.newRoomId);
            if (from == to)
                continue;
            ++out[from].transfersOut;
            ++out[to].transfersIn;
        }
        // Patient-days: the midnight censuses of the period that count the stay, each in the place
        // of the room held then; a stay that begins and ends on one day of the period counts one
        // day where it ended.
        const QDate admitted = s.admDate.date();
        // Admitted 03/30 and discharged 04/03, in a period 04/01 to 04/30: the days run from 04/01
        // to 04/02, two patient-days, since the day of discharge has no midnight census. A move on
        // 04/02 puts that day in the new room's place.
        const QDate first = std::max(p.from, admitted);
        // A stay without a discharge counts up to the period's last day, so a period reaching past
        // today should first be cut with Period::countedTo, or nights still to come are counted.
        const QDate last = s.dcrDate.isValid() ? std::min(p.to, s.dcrDate.date().addDays(-1)) : p.to;
        for (QDate d = first; d <= last; d = d.addDays(1))
            ++out[placeOf(s.roomAtEndOf(d))].patientDays;
        // For such a stay the loop above ran no times, its last day being the day before its
        // first, so the day is not counted twice.
        if (s.dcrDate.isValid() && s.dcrDate.date() == admitted && p.contains(admitted))
            ++out[placeOf(s.roomAt(s.dcrDate))].patientDays;
    }
    return out;
}

} // namespace census
