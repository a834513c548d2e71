/*
 * Reads the watchers who stay with admitted patients, and draws the numbers for new ones. Both
 * list functions go through watcherList, which shows only watchers not yet discharged and lets the
 * confidential rule decide the order and the name search as well as the flag on each row. The
 * single-record loads return an empty optional when nothing fits. A watcher counts as staying as
 * long as his DCRDate is NULL, and the list and WatcherStaying both rest on that.
 */
#include "platform/db/procedures/Patient_Data_Watchers.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"

#include <QSqlQuery>

namespace Patient_Data {

namespace {

// A blank name gives the admission's full list. The confidential expression is built once and used
// in the select, the name condition and the order, so that the three agree on which rows are
// masked.
QList<WatcherListRow> watcherList(const QSqlDatabase& db, const QString& name, const QString& idNum,
                                  bool mayViewConfidential)
{
    const db::Dialect d(db);
    // A watcher names his patient: he is masked as the patient's rows are (the admission marked, or the
    // patient confidential by the patient rule).
    const QString confidential =
        MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("WP.HospNum"));
    QString sql = QStringLiteral("SELECT W.watcherID, W.LastName, W.FirstName, W.MiddleName, W.Relation, W.RoomID, "
                                 "W.AdmDate, ") +
                  confidential +
                  QStringLiteral(" FROM Patient_Data.tbAdmWatcherMaster W "
                                 "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = W.IDNum "
                                 "LEFT OUTER JOIN Patient_Data.tbPatient WP ON WP.IDNum = W.IDNum "
                                 "WHERE W.IDNum = ? AND W.DCRDate IS NULL");
    // The ? marks are filled by position, so each value is appended in the order in which its mark
    // enters the text.
    QVariantList params{idNum.trimmed()};
    if (!name.trimmed().isEmpty()) {
        // The name is matched as typed: the LIKE wildcards in it stand for themselves.
        sql += QStringLiteral(" AND UPPER(W.LastName) LIKE ? ESCAPE '\\'");
        params << db::Dialect::likePrefixValue(name.trimmed().toUpper());
        appendWholeNameCondition(d, {confidential, QStringLiteral("W.LastName"), QStringLiteral("W.FirstName")}, name,
                                 QString(), mayViewConfidential, sql, params);
    }
    // By the names as the clerk is shown them (a confidential admission's watchers masked), then the
    // watcher's number.
    sql += QStringLiteral(" ORDER BY ") + ShownNameOrder(d, confidential,
                                                         {QStringLiteral("W.LastName"), QStringLiteral("W.FirstName")},
                                                         QStringLiteral("W.watcherID"), !mayViewConfidential);
    QList<WatcherListRow> out;
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        WatcherListRow r;
        r.watcherID = db::trimmedText(q.value(0));
        r.lastName = db::trimmedText(q.value(1));
        r.firstName = db::trimmedText(q.value(2));
        r.middleName = db::trimmedText(q.value(3));
        r.relation = db::trimmedText(q.value(4));
        r.roomID = db::trimmedText(q.value(5));
        const QDateTime came = db::fromDb(q.value(6));
        r.admDate = came.isValid() ? came.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
        // The names in the row are as stored, not masked; this flag goes with them so that whoever
        // shows them can mask them.
        r.confidential = q.value(7).toInt() == 1;
        out.append(r);
    }
    return out;
}

} // namespace

// Picks the patient's open admission; should there be several, the latest by date wins, then the
// highest IDNum. The left joins keep an admission that has no master or tbPatient2 row: its names
// are then empty and it is not confidential.
std::optional<WatchersPatient> sp_Adm_LoadWatchersPatient(const QSqlDatabase& db, const QString& hospNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT P.IDNum, P.HospNum, P.RoomID, M.LastName, M.FirstName, "
                                          "M.MiddleName, M.BirthDate, M.Sex, COALESCE(P2.Confidential, 0) "
                                          "FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                                          "WHERE P.HospNum = ? AND P.DcrDate IS NULL "
                                          "ORDER BY P.AdmDate DESC, P.IDNum DESC") +
                               db::Dialect(db).limit(1),
                           {hospNum.trimmed()});
    if (!q.next())
        return std::nullopt;
    WatchersPatient p;
    p.idNum = db::trimmedText(q.value(0));
    p.hospNum = db::trimmedText(q.value(1));
    p.roomID = db::trimmedText(q.value(2));
    p.lastName = db::trimmedText(q.value(3));
    p.firstName = db::trimmedText(q.value(4));
    p.middleName = db::trimmedText(q.value(5));
    p.birthDate = db::fromDb(q.value(6)).date();
    p.sex = db::trimmedText(q.value(7));
    p.confidential = q.value(8).toInt() == 1;
    q.finish();
    // Without a valid birth date the age stays empty rather than 0. Today is the server's date, so
    // a workstation's wrong clock does not change the age.
    if (p.birthDate.isValid()) {
        const QDate today = db::serverNow(db).date();
        int years = today.year() - p.birthDate.year();
        // One year less until the birthday is reached: born 15 August 2000, on 14 August 2024 the
        // difference of 24 becomes 23, and on the 15th it stays 24.
        if (today.month() < p.birthDate.month() ||
            (today.month() == p.birthDate.month() && today.day() < p.birthDate.day()))
            --years;
        // A birth date after today would give a negative age and is shown as 0.
        p.age = QString::number(years < 0 ? 0 : years);
    }
    return p;
}

// Finds a watcher by number whether he is still staying or discharged, as the statement does not
// test DCRDate.
std::optional<WatcherRow> sp_Adm_LoadWatcher(const QSqlDatabase& db, const QString& watcherID)
{
    bool ok = false;
    const qint64 number = watcherID.trimmed().toLongLong(&ok);
    // Text that is no whole number, blank included, cannot name a watcher, so it ends here without
    // a query.
    if (!ok)
        return std::nullopt;
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT W.watcherID, W.IDNum, W.HospNum, W.LastName, W.FirstName, "
                                          "W.MiddleName, W.Sex, W.AdmDate, W.DCRDate, W.RoomID, S.Station, "
                                          "W.RoomRate, W.Relation, W.AdditionalBed, COALESCE(P2.Confidential, 0) "
                                          "FROM Patient_Data.tbAdmWatcherMaster W "
                                          "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = W.RoomID "
                                          "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = W.IDNum "
                                          "WHERE W.watcherID = ?"),
                           {number});
    if (!q.next())
        return std::nullopt;
    WatcherRow w;
    w.watcherID = q.value(0).toLongLong();
    w.idNum = db::trimmedText(q.value(1));
    w.hospNum = db::trimmedText(q.value(2));
    w.lastName = db::trimmedText(q.value(3));
    w.firstName = db::trimmedText(q.value(4));
    w.middleName = db::trimmedText(q.value(5));
    w.sex = db::trimmedText(q.value(6));
    w.admDate = db::fromDb(q.value(7));
    // An invalid date-time means that the watcher has not been discharged.
    w.dcrDate = q.value(8).isNull() ? QDateTime() : db::fromDb(q.value(8));
    w.roomID = db::trimmedText(q.value(9));
    w.station = db::trimmedText(q.value(10));
    w.roomRate = q.value(11).toDouble();
    // Kept as stored, blanks included, unlike the other texts of the row.
    w.relation = q.value(12).isNull() ? QString() : q.value(12).toString();
    w.additionalBed = db::trimmedText(q.value(13)) == QLatin1String("1");
    w.confidential = q.value(14).toInt() == 1;
    return w;
}

QList<WatcherListRow> sp_Adm_Loadwatcherlist(const QSqlDatabase& db, const QString& idNum, bool mayViewConfidential)
{
    return watcherList(db, QString(), idNum, mayViewConfidential);
}

QList<WatcherListRow> sp_Adm_LoadwatcherlistByName(const QSqlDatabase& db, const QString& name, const QString& idNum,
                                                   bool mayViewConfidential)
{
    return watcherList(db, name, idNum, mayViewConfidential);
}

// One row is enough for the answer, so the read stops at the first.
bool WatcherStaying(const QSqlDatabase& db, const QString& idNum)
{
    return db::scalar(db,
                      QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? "
                                     "AND DCRDate IS NULL") +
                          db::Dialect(db).limit(1),
                      {idNum.trimmed()})
        .isValid();
}

// The number is used up once the caller's work is committed, so a caller that draws one and then
// saves no watcher leaves a gap.
qint64 NextWatcherID(const QSqlDatabase& db)
{
    // Raising the counter and reading it back are one statement, so two workstations do not read
    // the same value before either writes. The counter also jumps past numbers already in the
    // table: at 40 with a highest watcher of 45 it gives 46, at 45 with a highest of 40 it gives
    // 46 too, and at 40 with a highest of 40 it gives 41.
    const QString draw =
        QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET WatcherID = CASE "
                       "WHEN (SELECT COALESCE(MAX(watcherID), 0) FROM Patient_Data.tbAdmWatcherMaster) >= WatcherID "
                       "THEN (SELECT COALESCE(MAX(watcherID), 0) FROM Patient_Data.tbAdmWatcherMaster) + 1 "
                       "ELSE WatcherID + 1 END WHERE ID = 1 RETURNING WatcherID");
    QVariant v = db::scalar(db, draw);
    // No value means that the UPDATE met no row with ID 1. ON CONFLICT lets the insert pass
    // quietly if another workstation has just made the row, and the second draw then takes its
    // number from it.
    if (!v.isValid()) {
        // A database without the counter row: it is made, as the other counters make it.
        db::exec(
            db, QStringLiteral("INSERT INTO Patient_Data.tbAdmLastNumber (ID) VALUES (1) ON CONFLICT (ID) DO NOTHING"));
        v = db::scalar(db, draw);
    }
    // Stops here rather than return 0, which a caller would take for a real number.
    if (!v.isValid())
        throw db::DbError(QStringLiteral("The counter table gave no watcher number."), draw);
    return v.toLongLong();
}

} // namespace Patient_Data
