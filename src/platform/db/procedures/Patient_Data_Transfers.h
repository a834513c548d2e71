#pragma once
// Patient_Data procedure of the room transfer: the transfer fee. It runs on the connection given,
// inside the caller's transaction when there is one. (The rooming-in flag is written with the move
// itself, by classlib::Admission::RoomTransfer.)

#include "platform/db/Database.h"

namespace Patient_Data {

// Posts or takes back a room-transfer fee as a line of the admission's bill
// (Billing.BillingOthersSOA, revenue TransferFeeRevenueID, reference the room):
//   mode "I" posts it, any other mode posts nothing;
//   idNum, hospNum: the admission and its patient (the admission must be confined);
//   roomID: the room moved to, named in the line's description;
//   itemID, itemDescription: not used by the transfer fee (empty);
//   quantity: how many, a whole number (the transfer posts "1"); amount: the fee, an amount as a box
//   takes it (db::amountOf: digits, at most two decimals);
//   userID: the clerk; refRoom: the line's reference (the room again);
//   drcr: "D" a charge, "C" a credit (stored negative);
//   remarks: added to the description when not empty.
// The line's amount is the fee times the quantity, exactly. A fee that is no such amount, a quantity
// that is no whole number, a line the bill's amount column would round or could not hold, or an
// admission that is not confined, throws a db::DbError; returns whether a line was posted.
inline const QString TransferFeeRevenueID = QStringLiteral("RT");
bool sp_Adm_RoomTranferCharge(const QSqlDatabase& db, const QString& mode, const QString& idNum, const QString& hospNum,
                              const QString& roomID, const QString& itemID, const QString& itemDescription,
                              const QString& quantity, const QString& amount, const QString& userID,
                              const QString& refRoom, const QString& drcr, const QString& remarks);

} // namespace Patient_Data
