/*
 * Turns a room-transfer fee into one line of the admission's bill. The amount and quantity are
 * checked and multiplied in whole centavos first, then the admission is checked, and only then is
 * the line inserted, so a refusal leaves nothing written.
 */
#include "platform/db/procedures/Patient_Data_Transfers.h"

#include "platform/db/AmountLimits.h"

#include <QSqlQuery>

namespace Patient_Data {

bool sp_Adm_RoomTranferCharge(const QSqlDatabase& db, const QString& mode, const QString& idNum, const QString& hospNum,
                              const QString& roomID, const QString& itemID, const QString& itemDescription,
                              const QString& quantity, const QString& amount, const QString& userID,
                              const QString& refRoom, const QString& drcr, const QString& remarks)
{
    // The mode is tested before anything else, so another mode returns false even when the amount
    // or admission is wrong.
    Q_UNUSED(itemID)
    Q_UNUSED(itemDescription)
    if (mode.trimmed() != QLatin1String("I"))
        return false;
    // The fee is read and posted as a decimal: the line keeps exactly the amount given, or nothing
    // is posted (an amount the column would round or could not hold is refused here, whoever calls).
    const std::optional<Money> given = db::amountOf(amount, db::kAmountDigits);
    // A blank fee is refused, unlike a blank quantity, which counts as 1.
    if (amount.trimmed().isEmpty() || !given)
        throw db::DbError(QStringLiteral("The transfer fee \"%1\" is not an amount the bill keeps.").arg(amount));
    bool qtyOk = true;
    const qint64 qty = quantity.trimmed().isEmpty() ? 1 : quantity.trimmed().toLongLong(&qtyOk);
    // Zero passes and posts a line of 0.00; a negative quantity is refused, as the sign comes from
    // drcr alone.
    if (!qtyOk || qty < 0)
        throw db::DbError(QStringLiteral("The quantity \"%1\" is not a whole number.").arg(quantity));
    qint64 centavos = 0;
    // The overflow test comes first, since a wrapped product could look like an amount that fits.
    // A fee of 1500.00 times 2 is 150000 x 2 = 300000 centavos, or 3000.00.
    if (__builtin_mul_overflow(given->centavos(), qty, &centavos) ||
        !db::fitsAmountColumn(Money::fromCentavos(centavos), db::kAmountDigits))
        throw db::DbError(
            QStringLiteral("The transfer fee %1 times %2 is more than the bill keeps.").arg(amount.trimmed()).arg(qty));
    Money fee = Money::fromCentavos(centavos);
    const QString id = idNum.trimmed();
    QSqlQuery a =
        db::exec(db, QStringLiteral("SELECT HospNum, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {id});
    // A blank hospNum skips the comparison with the patient, and the admission number alone
    // decides.
    if (!a.next() || (!hospNum.trimmed().isEmpty() && a.value(0).toString().trimmed() != hospNum.trimmed()))
        throw db::DbError(QStringLiteral("There is no admission %1 of patient %2.").arg(id, hospNum.trimmed()));
    if (!a.value(1).isNull())
        throw db::DbError(QStringLiteral("Admission %1 is discharged; no transfer fee is posted.").arg(id));
    a.finish();
    const QString kind = drcr.trimmed().isEmpty() ? QStringLiteral("D") : drcr.trimmed().toUpper();
    if (kind == QLatin1String("C"))
        fee = -fee;
    QString description = QStringLiteral("ROOM TRANSFER FEE - ROOM %1").arg(roomID.trimmed());
    if (!remarks.trimmed().isEmpty())
        description += QStringLiteral(" ") + remarks.trimmed();
    // The amount travels as text and is cast to NUMERIC by the database, so it never passes
    // through a floating-point value.
    db::execute(db,
                QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                               "Amount, RefNum, UserID) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(18,2)), ?, ?)"),
                {id, db::toDb(db::serverNow(db)), kind, TransferFeeRevenueID, description, fee.toFixedText(),
                 refRoom.trimmed(), userID.trimmed()});
    return true;
}

} // namespace Patient_Data
