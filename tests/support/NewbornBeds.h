#pragma once
// A check the tests of rooming in make after a save: no patient who is no newborn is left without a bed.

#include "platform/db/Database.h"

#include <QString>

namespace testsupport {

// What is wrong with the room's patients who are no newborns (service 13): one of them (anywhere) kept
// "room-in" 1 and holds no bed, or more of them stay in the room than it has beds, regular and
// additional. Empty when neither.
inline QString nonNewbornsOverBeds(const QSqlDatabase& db, const QString& roomID)
{
    const int roomingIn = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate "
                                                        "IS NULL AND \"room-in\" = 1 AND ServiceID <> '13'"))
                              .toInt();
    if (roomingIn > 0)
        return QStringLiteral("%1 patients who are no newborns room in").arg(roomingIn);
    const int staying = db::scalar(db,
                                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL "
                                                  "AND RoomID = ? AND ServiceID <> '13'"),
                                   {roomID})
                            .toInt();
    const int beds = db::scalar(db,
                                QStringLiteral("SELECT TotalBeds + AdditionalBed FROM Build_File.tbCoRoom "
                                               "WHERE RoomID = ?"),
                                {roomID})
                         .toInt();
    if (staying > beds)
        return QStringLiteral("%1 patients in the %2 beds of room %3").arg(staying).arg(beds).arg(roomID);
    return {};
}

} // namespace testsupport
