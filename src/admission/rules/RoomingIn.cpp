/*
 * Reads one room's rate by its trimmed number, turning a value that yields no amount into zero
 * money.
 */
#include "admission/rules/RoomingIn.h"

#include "platform/db/Database.h"

namespace admission {

Money roomInRate(const QSqlDatabase& db, const QString& roomID)
{
    return Money::fromDb(db::scalar(db, QStringLiteral("SELECT RoomInRate FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                                    {roomID.trimmed()}))
        .value_or(Money());
}

} // namespace admission
