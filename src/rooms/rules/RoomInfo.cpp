/*
 * Turns a room's status letter into an option number, that number back into a letter, and the
 * letter into words, and writes a new status and its log entry in one transaction. StatusOption
 * and StatusLetter must stay inverses: "D" gives 1 and 1 gives "D".
 */
#include "rooms/rules/RoomInfo.h"

#include "platform/db/Transaction.h"
#include "services/clsAccountStatus.h"

namespace rooms {

int StatusOption(const QString& status)
{
    if (status == QLatin1String("A"))
        return 0;
    if (status == QLatin1String("D"))
        return 1;
    if (status == QLatin1String("I"))
        return 2;
    return -1;
}

QString StatusLetter(int option)
{
    switch (option) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("D");
    case 2: return QStringLiteral("I");
    // The -1 that StatusOption gives for an unknown status ends here as an empty letter.
    default: return {};
    }
}

QString StatusText(const QString& status)
{
    if (status == QLatin1String("I"))
        return QStringLiteral("Inactive");
    if (status == QLatin1String("D"))
        return QStringLiteral("Defective");
    // An unknown status reads "Active" here although StatusOption selects no option for it.
    return QStringLiteral("Active");
}

QList<db::BoxText> statusBoxTexts(const QString& remarks)
{
    return {{QStringLiteral("txtRemarks"), QStringLiteral("Remarks"), remarks, 200}};
}

bool SaveRoomStatus(const QSqlDatabase& db, classlib::clsRoom& room, const QString& letter, const QString& remarks,
                    const QString& logEmployeeCode, qint64 loginSequence)
{
    db::Transaction tx(db);
    // Leaving before the commit rolls back, so a refused status adds no log entry either.
    if (!room.UpdateStatus(db, letter, remarks))
        return false;
    clsAccountStatus::Update_LogFile(db, logEmployeeCode, loginSequence, LogRemark::RoomStatusUpdated);
    tx.commit();
    return true;
}

QString Amenities(const QSqlDatabase& db, const QString& roomID)
{
    const QVariant v =
        db::scalar(db, QStringLiteral("SELECT Amenities FROM Build_File.tbCoRoom WHERE RoomID = ?"), {roomID});
    return v.isNull() ? QString() : v.toString();
}

} // namespace rooms
