#pragma once
// The Patient_Data procedures the admission save runs at its end: the diet order of the admission
// form and the newborn admission log. They run on the caller's connection, inside the save's
// transaction; failures throw db::DbError.

#include "platform/db/Database.h"

#include <QDateTime>

namespace Patient_Data {

// The admission form's diet order: mode "2" a new admission, "1" an edit. The order goes to the
// dietary (Station::WriteDietOrder) unless the admission's latest order already is this diet with
// these remarks, so one save never sends the same order twice and an edit that keeps the diet sends
// none. An empty diet code sends nothing. True when an order was written.
bool sp_Adm_DietaryCommunication(const QSqlDatabase& db, const QString& mode, const QString& hospNum,
                                 const QString& idNum, const QString& dietID, const QDateTime& requestDate,
                                 const QString& dietRemarks, const QString& userID);

// The newborn admission log of the admission, one row per admission (added, or updated by a later
// save): Remarks "SickBaby" for the tag "N", "WellBaby" for "Y", "" otherwise.
void sp_Adm_SaveAdmitBabyLogs(const QSqlDatabase& db, const QString& hospNum, const QString& idNum,
                              const QString& wellBabyTag, const QString& userID = {});

// The remarks the baby log keeps for a well/sick tag.
QString BabyLogRemarks(const QString& wellBabyTag);

} // namespace Patient_Data
