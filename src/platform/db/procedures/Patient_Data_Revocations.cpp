/*
 * Undoes an admission or a discharge in the database, and builds and reads the remark logged for a
 * watcher whose stay ends that way. Revoking an admission locks its row, ends the open watcher
 * stays, gives beds back through the room ledger, then moves the rows to their revoke tables by
 * copy and delete. Revoking a discharge reads the discharge values, clears them, takes a bed again
 * and stores what it read. The report has to be written before the admission is revoked, because
 * it selects from the tbPatient row that the revocation deletes. Each procedure commits only after
 * its last write, so a thrown error leaves before the commit.
 */
#include "platform/db/procedures/Patient_Data_Revocations.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Stays.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace Patient_Data {

namespace {

using namespace Build_File;

// The columns of a table that are copied whole into its revoke table. They come from the catalog
// of the program's own schema; each must be a plain name (or one of words joined by dashes, as the
// hospital's "room-in", written in double quotes) and have its place in the revoke table, else the
// revocation stops rather than lose a column.
QString copiedColumns(const QSqlDatabase& db, const QString& from, const QString& to)
{
    // Column names cannot be bound as parameters, so they are joined into the SQL text; these two
    // patterns decide which names may go there. "RoomID" fits the first, "room-in" only the
    // second.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression dashed(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(-[A-Za-z0-9_]+)+$"));
    const QStringList source = db::tableColumns(db, from);
    const QStringList target = db::tableColumns(db, to);
    if (source.isEmpty())
        throw db::DbError(QStringLiteral("The table %1 is missing.").arg(from));
    QStringList names;
    for (const QString& c : source) {
        const bool isPlain = plain.match(c).hasMatch();
        if (!isPlain && !dashed.match(c).hasMatch())
            throw db::DbError(QStringLiteral("The table %1 has a column with an unexpected name.").arg(from));
        // Only the source's columns are looked for, ignoring case; the revoke table may have more,
        // such as RevokeDate and RevokedBy, which moveRow fills itself.
        if (!target.contains(c, Qt::CaseInsensitive))
            throw db::DbError(
                QStringLiteral("The table %1 has no column %2 to keep the revoked row's value in.").arg(to, c));
        // Without the quotes SQL would read room-in as the subtraction of two columns.
        names << (isPlain ? c : QLatin1Char('"') + c + QLatin1Char('"'));
    }
    return names.join(QStringLiteral(", "));
}

// Moves the admission's row of `from` into `to`, stamped; false when there was none.
bool moveRow(const QSqlDatabase& db, const QString& from, const QString& to, const QString& idNum,
             const QVariant& revokeDate, const QString& revokedBy)
{
    // The one list serves both the INSERT and the SELECT, so values are paired by column name and
    // the physical column order of the two tables does not matter.
    const QString columns = copiedColumns(db, from, to);
    // The values are bound in the order their placeholders stand in the text: the two stamps in
    // the select list, then the number in the WHERE.
    const int copied = db::exec(db,
                                QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (") + columns +
                                    QStringLiteral(", RevokeDate, RevokedBy) SELECT ") + columns +
                                    QStringLiteral(", ") + db::Dialect(db).timestampParameter() +
                                    QStringLiteral(", ? FROM ") + from + QStringLiteral(" WHERE IDNum = ?"),
                                {revokeDate, revokedBy, idNum})
                           .numRowsAffected();
    if (copied == 0)
        return false;
    // The delete comes after the copy has reported a row, and both run in the caller's
    // transaction, so the row is not lost between the two tables.
    db::exec(db, QStringLiteral("DELETE FROM ") + from + QStringLiteral(" WHERE IDNum = ?"), {idNum});
    return true;
}

// Turns a column's value into text for binding, while NULL stays a NULL of string type instead of
// becoming an empty string.
QVariant orNull(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
}

// A watcher still staying with the admission, as the revocation ends his stay.
struct StayingWatcher {
    qint64 watcherID = 0;
    QString name; // "LAST, FIRST MIDDLE"
    // Taken from the watcher's own row, so it need not be the room of the patient.
    QString roomID;
};

// The admission's staying watchers, their rows locked for the rest of the transaction.
QList<StayingWatcher> lockStayingWatchers(const QSqlDatabase& db, const QString& idNum)
{
    QList<StayingWatcher> out;
    // The filter on DCRDate leaves out watchers whose stay has already ended, so their end date
    // and clerk are not overwritten. Ordering by watcherID gives the rows, and the audit entries
    // made from them, a fixed order.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT watcherID, LastName, FirstName, MiddleName, RoomID "
                                          "FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND DCRDate IS NULL "
                                          "ORDER BY watcherID") +
                               db::Dialect(db).forUpdate(),
                           {idNum});
    while (q.next()) {
        StayingWatcher w;
        w.watcherID = q.value(0).toLongLong();
        w.name = db::trimmedText(q.value(1)) + QStringLiteral(", ") + db::trimmedText(q.value(2));
        const QString middle = db::trimmedText(q.value(3));
        // The space is added only with a middle name, so "LIM" and "TERESA" give "LIM, TERESA"
        // with nothing trailing.
        if (!middle.isEmpty())
            w.name += QLatin1Char(' ') + middle;
        w.roomID = db::trimmedText(q.value(4));
        out.append(w);
    }
    return out;
}

} // namespace

// The three texts go in with a single arg() call, which replaces all markers at once; with chained
// calls a name containing "%2" would itself be filled in. WatcherLeftAuditTextShown matches this
// exact wording, so the two must change together.
QString WatcherLeftAuditText(const QString& watcherName, const QString& roomID, const QString& idNum)
{
    return QStringLiteral("Watcher %1 left room %2: admission %3 was revoked.").arg(watcherName, roomID, idNum);
}

// Splits the remark into the words before the name, the name, and the rest, and passes only the
// name to shownName. From "Watcher LIM, TERESA GO left room 213: admission 00026105 was revoked."
// the callback receives "LIM, TERESA GO". The dot also matches line breaks, so a name holding one
// is still found.
QString WatcherLeftAuditTextShown(const QString& remarks, const std::function<QString(const QString&)>& shownName)
{
    // The remark as WatcherLeftAuditText writes it, the whole text; the name runs to its last " left room ".
    static const QRegularExpression written(
        QStringLiteral("^(Watcher )(.+)( left room \\S*: admission \\S* was revoked\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = written.match(remarks);
    if (!m.hasMatch())
        return remarks;
    return m.captured(1) + shownName(m.captured(2)) + m.captured(3);
}

void sp_adm_RevokeAdmission_Report(const QSqlDatabase& db, const QString& idNum)
{
    const QString id = idNum.trimmed();
    db::Transaction tx(db);
    const QString columns = QStringLiteral(
        "IDNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, AdmDate, AdmitClerk, ServiceID, "
        "AttendingDr1, AttendingDoctor, OPDIDNum, RoomID, StationID, Station, AccomodationID, Accomodation, "
        "RoomRate, ReportDate");
    // Builds the assignments for a row that already exists: "HospNum = excluded.HospNum, LastName
    // = excluded.LastName, ...". IDNum is left out because it is the key the conflict is found by.
    QString update;
    for (const QString& c : columns.split(QStringLiteral(", ")))
        if (c != u"IDNum")
            update += (update.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = excluded.") + c;
    // The select list must keep the order of the columns above, since INSERT pairs them by
    // position; a new column needs its place in both. The outer joins keep the admission in the
    // result when its doctor, room or station is not found, leaving those fields NULL. The clock
    // value is bound before the number because its placeholder stands first.
    const int written =
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbpatient_Revoke_Report (") + columns +
                     QStringLiteral(") "
                                    "SELECT P.IDNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Sex, "
                                    "M.BirthDate, P.AdmDate, P.AdmittingClerk, P.ServiceID, P.AttendingDr1, "
                                    "CASE WHEN D.DoctorID IS NULL THEN NULL ELSE "
                                    "COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '') END, "
                                    "P.OPDIDNum, P.RoomID, R.StationID, S.Station, R.AccomodationID, A.Accomodation, "
                                    "R.RoomRate, ") +
                     db::Dialect(db).timestampParameter() +
                     QStringLiteral(" FROM Patient_Data.tbPatient P "
                                    "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                    "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
                                    "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
                                    "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                    "LEFT OUTER JOIN Build_File.tbCoAccomodation A "
                                    "ON A.AccomodationID = R.AccomodationID "
                                    "WHERE P.IDNum = ? "
                                    "ON CONFLICT (IDNum) DO UPDATE SET ") +
                     update,
                 {db::toDb(db::serverNow(db)), id})
            .numRowsAffected();
    // Insert and update both count as a written row, so zero means that the SELECT found no such
    // admission.
    if (written == 0)
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(id));
    tx.commit();
}

void sp_Adm_RevokeAdmission(const QSqlDatabase& db, const QString& idNum, const QString& employeeCode,
                            const QString& programVersion)
{
    const QString id = idNum.trimmed();
    db::Transaction tx(db);
    // The admission's row first, as every save that shares it locks it (a watcher's admission or
    // discharge, a transfer); then its staying watchers' rows; then the rooms whose counters move.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT DcrDate, HospNum, RoomID, \"room-in\" FROM Patient_Data.tbPatient "
                                          "WHERE IDNum = ?") +
                               db::Dialect(db).forUpdate(),
                           {id});
    if (!q.next())
        throw db::DbError(StayText::NoAdmission(id));
    const bool confined = q.value(0).isNull();
    const QString hospNum = db::trimmedText(q.value(1));
    // With room-in equal to 1 the name stays empty, so the patient's RoomID is not put on the list
    // of rooms to lock on his account.
    const QString room = q.value(3).toInt() == 1 ? QString() : db::trimmedText(q.value(2));
    // The values needed are already copied out, so the query can be closed before further
    // statements run on the connection.
    q.finish();
    const QList<StayingWatcher> watchers = lockStayingWatchers(db, id);
    // A confined admission and its watchers hold beds; a discharged one gave its bed back when it left,
    // and a watcher it left behind holds none.
    if (confined) {
        // The list may hold an empty name or the same room several times: a patient in 213 with
        // two watchers there gives 213 three times.
        QStringList rooms{room};
        for (const StayingWatcher& w : watchers)
            rooms << w.roomID;
        RoomLedger::lockRooms(db, rooms);
        // Runs while the admission's row is still in tbPatient and after its rooms are locked; the
        // ledger gets only the admission number.
        RoomLedger::release(db, id);
    }
    // One reading of the server's clock stamps the revocation and the end of every watcher's stay.
    const QVariant now = db::toDb(db::serverNow(db));
    const QString by = employeeCode.trimmed();
    for (const StayingWatcher& w : watchers) {
        db::execute(db,
                    QStringLiteral("UPDATE Patient_Data.tbAdmWatcherMaster SET DCRDate = ?, UserDischarge = ? "
                                   "WHERE watcherID = ? AND DCRDate IS NULL"),
                    {now, db::trimmedOrNull(by), w.watcherID});
        // The watcher's row is closed first, then his bed is released by his number. The log entry
        // that follows uses the name and room read at the start.
        RoomLedger::releaseWatcher(db, w.watcherID);
        addPatientInfoUpdate(db, hospNum, id, now, by, WatcherLeftAuditText(w.name, w.roomID, id), programVersion);
    }
    // The result is ignored because an admission may have no tbPatient2 row. For tbPatient below,
    // a missing row is an error that stops the whole revocation.
    moveRow(db, QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("Patient_Data.tbPatient2_Revoke"), id, now,
            by);
    if (!moveRow(db, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbPatient_Revoke"), id, now,
                 by))
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(id));
    tx.commit();
}

// Reads the discharge first, since the update that reopens the admission wipes the same columns,
// then takes a bed, and last writes the kept values together with the kind of bed obtained. The
// returned bed tells the caller where the patient ended up.
RoomLedger::Bed sp_Adm_RevokeDischarge(const QSqlDatabase& db, const QString& idNum, const QString& employeeCode)
{
    const QString id = idNum.trimmed();
    db::Transaction tx(db);
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT HospNum, RoomID, DcrDate, DischargeClerk, ConditionID, DispositionID, "
                                "ResultID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                 {id});
    if (!q.next())
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(id));
    // A NULL date comes out as an invalid QDateTime, which is how an admission still confined is
    // recognised.
    const QDateTime dcrDate = db::fromDb(q.value(2));
    if (!dcrDate.isValid())
        throw db::DbError(QStringLiteral("Admission %1 is not discharged.").arg(id));
    // These follow the first seven columns of the INSERT below, IDNum to ConditionID and
    // DispositionID; the result is held apart because ResultID is that statement's last column.
    const QVariantList kept{id,
                            q.value(0).toString(),
                            orNull(q.value(1)),
                            db::toDb(dcrDate),
                            orNull(q.value(3)),
                            orNull(q.value(4)),
                            orNull(q.value(5))};
    const QVariant result = orNull(q.value(6));
    q.finish();

    // Only a row still discharged is restored: two workstations never both restore it.
    const int restored = db::exec(db,
                                  // The discharge's result and transfer go with it (a died result would
                                  // otherwise mark the patient as deceased).
                                  QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = NULL, "
                                                 "DischargeClerk = NULL, ConditionID = NULL, DispositionID = NULL, "
                                                 "ResultID = NULL, HospID = NULL, ReferredTo = NULL, "
                                                 "TransferDate = NULL, ReasonReferredTo = NULL "
                                                 "WHERE IDNum = ? AND DcrDate IS NOT NULL"),
                                  {id})
                             .numRowsAffected();
    // When another workstation has cleared the date since the read above, the WHERE matches no
    // row, the count is 0 and no bed is taken a second time.
    if (restored != 1)
        throw db::DbError(QStringLiteral("Admission %1 is not discharged.").arg(id));
    // Called once DcrDate is cleared, so the ledger meets the admission as a confined one.
    const RoomLedger::Bed bed = RoomLedger::occupy(db, id, RoomLedger::WhenFull::AdditionalBed);

    QVariantList values = kept;
    // An empty roomID means that no bed was taken, and BedKind is then stored as NULL. With kind,
    // clock, employee and result the seven kept values become the eleven the INSERT expects.
    values << (bed.roomID.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(RoomLedger::code(bed.kind)))
           << db::toDb(db::serverNow(db)) << employeeCode.trimmed() << result;
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient_RevokeDischarge (IDNum, HospNum, RoomID, DcrDate, "
                            "DischargeClerk, ConditionID, DispositionID, BedKind, RevokeDate, RevokedBy, ResultID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
    tx.commit();
    return bed;
}

} // namespace Patient_Data
