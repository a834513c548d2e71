#include "admission/rules/RoomingIn.h"

#include "platform/db/Database.h"

namespace admission {

QString motherRoom(const QSqlDatabase& db, const QString& motherIDNum)
{
    const QString mother = motherIDNum.trimmed();
    if (mother.isEmpty())
        return {};
    return db::trimmedText(db::scalar(
        db, QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"), {mother}));
}

bool roomsInWithMother(const QSqlDatabase& db, const QString& serviceID, const QString& motherIDNum,
                       const QString& roomID)
{
    if (serviceID.trimmed() != kNewbornServiceCode || roomID.trimmed().isEmpty())
        return false;
    const QString room = motherRoom(db, motherIDNum);
    return !room.isEmpty() && room.compare(roomID.trimmed(), Qt::CaseInsensitive) == 0;
}

Money roomInRate(const QSqlDatabase& db, const QString& roomID)
{
    return Money::fromDb(db::scalar(db, QStringLiteral("SELECT RoomInRate FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                                    {roomID.trimmed()}))
        .value_or(Money());
}

QString RoomingInRefusedText(const QString& roomID)
{
    return QStringLiteral("A newborn rooms in only in the room its mother is confined in, and room %1 is not "
                          "hers. Nothing was saved: untick Rooming-In or choose her room.")
        .arg(roomID.trimmed());
}

} // namespace admission
