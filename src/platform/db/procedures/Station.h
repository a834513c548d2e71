#pragma once
// The Station procedures the admission save runs: the diet orders the dietary serves
// (Station.tbDietCommunication, with the admission's diet history in Station.tbDietHistory), and the
// one reading of an open item of the nursing stations' communication file. They run on the caller's
// connection, inside the save's transaction; failures throw db::DbError.

#include "platform/db/Database.h"

#include <QDateTime>

namespace Station {

// True when the admission has an open item in the nursing stations' communication file
// (Station.tbNurseCommunicationFile): one whose RecordStatus is NULL, empty or blanks only. The
// admission number is taken without the blanks around it, and an item stored under it with blanks
// after it counts (db::Dialect::paddedKeyCondition). The one rule of every save that waits for those
// items (a room transfer, a newborn's renumbering), the same on both engines.
bool hasOpenCommunicationItem(const QSqlDatabase& db, const QString& idNum);

// The admission's latest diet order, or found false when it has none.
struct DietOrder {
    bool found = false;
    QString DietID;
    QString DietRemarks;
};
DietOrder LatestDietOrder(const QSqlDatabase& db, const QString& idNum);

// Writes one diet order of the admission as it is given, blank diet code included: the order (dated
// orderDate), its diet-history line (dated historyDate; a null date stays null) and the admission's
// diet in Patient_Data.tbPatient2 (the row is added when missing).
void InsertDietOrder(const QSqlDatabase& db, const QString& hospNum, const QString& idNum, const QString& dietID,
                     const QString& dietRemarks, const QDateTime& orderDate, const QDateTime& historyDate,
                     const QString& userID, const QString& source);

// Writes a diet order of the admission (the order, a diet-history line) and makes it the admission's
// diet in Patient_Data.tbPatient2 (the row is added when missing). source: "ADM" the admission form,
// "ER" a hand-over request. Nothing is written, and false returned, when the diet code is blank or
// the admission's latest order is already this diet with these remarks: the writers of one save
// each write only what the save has not yet written.
bool WriteDietOrder(const QSqlDatabase& db, const QString& hospNum, const QString& idNum, const QString& dietID,
                    const QString& dietRemarks, const QDateTime& requestDate, const QString& userID,
                    const QString& source);

} // namespace Station
