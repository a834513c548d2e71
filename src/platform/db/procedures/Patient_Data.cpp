/*
 * Keeps the log-in rows and the patient-information update log, and looks up room rates, clerk
 * names, patient names and addresses. A log-in row is open while its LogOutDate is NULL: the
 * log-in inserts it so, and the log-out finds it by that and fills in the server's time. The
 * lookups distinguish a missing record from an empty value through the kind of QVariant they
 * return. Both forms of the address text go through one template, so a list and a single lookup
 * give the same line for the same parts.
 */
#include "platform/db/procedures/Patient_Data.h"

#include <QSqlRecord>
#include <algorithm>

namespace Patient_Data {

void SP_Adm_UserLogin(const QSqlDatabase& db, const QString& sequence, const QString& employeeCode,
                      const QString& remark, const QString& loginDateText, const QString& workstation)
{
    Q_UNUSED(loginDateText) // the row keeps the server's full clock instead of the day alone
    bool ok = false;
    // The whole text must be a number: a blank one or "12a" is refused before anything is written.
    const qint64 seq = sequence.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("A log-in needs a sequence number."));
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin "
                            "(LogSequence, EmployeeID, LogInDate, LogOutDate, Remarks, Workstation) "
                            "VALUES (?, ?, ?, NULL, ?, ?)"),
             {seq, employeeCode, db::toDb(db::serverNow(db)), remark, workstation});
}

// Either way only rows still open are touched, so a second log-out does not overwrite the time of
// the first.
void SP_Adm_UserLogin_Update(const QSqlDatabase& db, const QString& employeeCode, const QString& sequence)
{
    const QVariant now = db::toDb(db::serverNow(db));
    if (!sequence.trimmed().isEmpty()) {
        db::exec(db,
                 QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ? "
                                "WHERE LogSequence = ? AND LogOutDate IS NULL"),
                 {now, sequence.trimmed().toLongLong()});
        return;
    }
    // Without a sequence number, each row the employee still has open is closed with the same
    // time.
    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ? "
                            "WHERE EmployeeID = ? AND LogOutDate IS NULL"),
             {now, employeeCode});
}

// transDate is stored as the caller gives it, not read from the server here, so a save can put its
// own time on the log row.
void addPatientInfoUpdate(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                          const QVariant& transDate, const QString& userID, const QString& remarks,
                          const QString& version)
{
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate "
                            "(Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {hospNum.trimmed(), idNum.trimmed(), transDate, userID, remarks, QStringLiteral("Quorvande"), version});
}

// Falls back to the current RoomRate when the room has no OriginalRate. The caller can meet three
// results: an invalid QVariant for an unknown room, a null double for a room with neither rate, or
// the rate itself.
QVariant sp_Adm_CheckOriginalPrice(const QSqlDatabase& db, const QString& roomID)
{
    // Read at once, so the statement stays prepared for the next room.
    const db::RowRead row = db::readRow(db,
                                        QStringLiteral("SELECT COALESCE(OriginalRate, RoomRate) AS RoomRate "
                                                       "FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                                        {roomID});
    if (!row.found)
        return {};
    QVariant v = row.record.value(0);
    return v.isNull() ? QVariant(QMetaType::fromType<double>()) : v;
}

QVariant sp_Adm_GetClerkName(const QSqlDatabase& db, const QString& employeeCode)
{
    // COALESCE is needed because joining a NULL with || makes the whole text NULL in standard SQL;
    // TRIM then drops the blank left by a missing first or last name. A clerk on file without
    // names thus differs from an unknown code, which gives an invalid QVariant.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT TRIM(COALESCE(FirstName, '') || ' ' || "
                                          "COALESCE(LastName, '')) AS employeename "
                                          "FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                           {employeeCode});
    if (!q.next())
        return {};
    return q.value(0);
}

QVariant fn_GetPatientName(const QSqlDatabase& db, const QString& hospNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Patient_Data.tbMaster "
                                          "WHERE HospNum = ?"),
                           {hospNum});
    if (!q.next())
        return QVariant(QMetaType::fromType<QString>());
    const QString last = q.value(0).toString().trimmed();
    QStringList givenParts;
    // Collects first and middle name and skips empty ones, so a missing middle name leaves no
    // trailing blank.
    for (int i = 1; i <= 2; ++i)
        if (const QString part = q.value(i).toString().trimmed(); !part.isEmpty())
            givenParts << part;
    const QString given = givenParts.join(u' ');
    // The comma is written only between two present halves: "CRUZ" with "ANA" and "LIM" gives
    // "CRUZ, ANA LIM", "CRUZ" alone stays "CRUZ", and a missing last name gives "ANA LIM".
    if (given.isEmpty())
        return last;
    return last.isEmpty() ? given : last + QStringLiteral(", ") + given;
}

QVariant fn_GetCompleteAddress(const QSqlDatabase& db, const QString& hospNum)
{
    // The outer join keeps a patient whose ZipCode has no match in tbCoAddress; town and province
    // then come back NULL, turn into empty texts and are left out of the line.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT M.HouseStreet, M.Barangay, A.Town, A.Province "
                                          "FROM Patient_Data.tbMaster M "
                                          "LEFT OUTER JOIN Build_File.tbCoAddress A ON A.ZipCode = M.ZipCode "
                                          "WHERE M.HospNum = ?"),
                           {hospNum});
    if (!q.next())
        return QVariant(QMetaType::fromType<QString>());
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << q.value(i).toString();
    return completeAddressText(parts);
}

namespace {

// completeAddressText of parts (QStrings or views), put together in one text: the lists print an
// address on every row.
template <typename Parts>
QString joinedAddress(const Parts& parts)
{
    // An upper bound for the joined length, counting two characters of separator for each part, so
    // the text is usually allocated once.
    qsizetype room = 0;
    for (const QStringView part : parts)
        room += part.size() + 2;
    QString out;
    for (const QStringView part : parts) {
        const QStringView p = part.trimmed();
        if (p.isEmpty())
            continue;
        // A still-null text means that no part has been added, so the separator goes only before
        // the second and later non-empty parts: "12 Mabini St", "", "Cebu", "" gives "12 Mabini
        // St, Cebu". The reservation is capped because the result is cut to 100 characters anyway;
        // a longer text may still grow past it.
        if (out.isNull())
            out.reserve(std::min<qsizetype>(room, 102));
        else
            out.append(QLatin1String(", "));
        out.append(p);
    }
    // A plain cut that can fall inside a word; a shorter text is left as it is.
    out.truncate(100);
    return out;
}

} // namespace

QString completeAddressText(const QStringList& parts)
{
    return joinedAddress(parts);
}

// The views need to stay valid only during the call, since the returned text holds its own copy of
// the characters.
QString completeAddressText(std::initializer_list<QStringView> parts)
{
    return joinedAddress(parts);
}

} // namespace Patient_Data
