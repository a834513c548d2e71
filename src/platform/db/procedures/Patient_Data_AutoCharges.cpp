/*
 * Posts the two automatic charges of an admission, the admission kit and the room, as debit lines
 * of its bill. Each procedure opens a transaction, reads the active charge setup, reads and locks
 * the admission, and looks for an earlier line of the same charge before it writes and commits.
 * The reference built from the charge's ID ties these steps together: it is written on the line
 * and is what the check for an earlier line searches for. A result of 1 means a line was posted
 * and 0 that there was nothing to post; a refusal is thrown as a db::DbError.
 */
#include "platform/db/procedures/Patient_Data_AutoCharges.h"

#include "platform/db/AmountLimits.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace Patient_Data {

namespace {

// These IDs both select the setup row and form the bill line's reference. Changing one would hide
// the lines already posted under it, and the admission could be charged again.
const QString kKit = QStringLiteral("ADMKIT");
const QString kRoom = QStringLiteral("ROOM");

// The room charge uses only the revenue ID and description from here; its amount comes from the
// room's rate.
struct ChargeSetup {
    QString revenueID;
    QString description;
    QVariant amount; // null: none set
};

// Only a setup row with Status 'A' counts; an inactive one is refused like a missing one. The text
// in what serves the error message alone.
ChargeSetup setupOf(const QSqlDatabase& db, const QString& chargeID, const QString& what)
{
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT RevenueID, Description, Amount FROM Billing.tbAutoMiscellaneousCharge "
                                "WHERE ChargeID = ? AND Status = 'A'"),
                 {chargeID});
    if (!q.next())
        throw db::DbError(QStringLiteral("No %1 is set up for the automatic charges.").arg(what));
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2)};
}

struct AdmissionRow {
    QString hospNum;
    QString roomID;
    QString bedKind;
};

// The confined admission, locked until the charge is posted.
AdmissionRow admissionOf(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT HospNum, RoomID, BedKind, DcrDate FROM Patient_Data.tbPatient "
                                          "WHERE IDNum = ?") +
                               db::Dialect(db).forUpdate(),
                           {idNum});
    if (!q.next())
        throw db::DbError(QStringLiteral("Admission %1 is not on file; nothing was charged.").arg(idNum));
    // Any discharge date at all closes the admission to automatic charges.
    if (!q.value(3).isNull())
        throw db::DbError(QStringLiteral("Admission %1 is discharged; nothing was charged.").arg(idNum));
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}

// Looks for the reference alone, whatever the amount or description of the line. Call it after
// admissionOf: with the admission's row locked, a second posting for the same admission waits
// there and then finds the first one's line.
bool alreadyCharged(const QSqlDatabase& db, const QString& idNum, const QString& chargeID)
{
    return db::scalar(db, QStringLiteral("SELECT 1 FROM Billing.BillingOthersSOA WHERE IDNum = ? AND RefNum = ?"),
                      {idNum, autoChargeRef(chargeID)})
        .isValid();
}

// A stored amount read as Money (a third decimal rounds half away from zero, as every bill rounds);
// one that is no number is not charged at all, and the refusal names the charge.
Money amountOf(const QVariant& stored, const QString& what)
{
    if (const std::optional<Money> m = Money::fromDb(stored))
        return *m;
    throw db::DbError(QStringLiteral("The %1 is not a number; the charge was not posted.").arg(what));
}

// The number AdditionalRate begins with ("0.5", "1.5 of the rate"); 1 when it is 0 or missing.
double additionalRate(const QSqlDatabase& db)
{
    const QVariant v = db::scalar(db, QStringLiteral("SELECT AdditionalRate FROM Patient_Data.tbHospitalInfo"));
    // Only the leading number is taken: "1.5 of the rate" gives 1.5 and ".5" gives 0.5. A text
    // that starts with a sign or a word does not match, becomes 0 and so ends as the factor 1,
    // which leaves the rate unchanged.
    static const QRegularExpression leading(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch m = leading.match(v.isNull() ? QString() : v.toString());
    const double rate = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    return rate == 0.0 ? 1.0 : rate;
}

void postLine(const QSqlDatabase& db, const QString& idNum, const ChargeSetup& setup, const QString& description,
              const Money& amount, const QString& chargeID, const QString& clerk)
{
    // Posted to the centavo, and only an amount the bill's column keeps as it is.
    const Money line = Money::fromCentavos(amount.centavos());
    if (!db::fitsAmountColumn(line, db::kAmountDigits))
        throw db::DbError(QStringLiteral("%1 of %2 is more than a line of the bill keeps; the charge was not posted.")
                              .arg(description, line.toGroupedText()));
    // The amount travels as fixed decimal text and is cast to NUMERIC by the database, so it does
    // not pass through a binary floating-point value on the way. A blank clerk is stored as NULL
    // rather than as an empty text.
    db::execute(db,
                QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                               "Amount, RefNum, UserID) VALUES (?, ?, 'D', ?, ?, CAST(? AS NUMERIC(18,2)), ?, ?)"),
                {idNum, db::toDb(db::serverNow(db)), setup.revenueID, description, line.toFixedText(),
                 autoChargeRef(chargeID),
                 clerk.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(clerk)});
}

} // namespace

// "ADMKIT" becomes "AUTO-ADMKIT". The posting and the check for an earlier line both call this, so
// the two cannot drift apart.
QString autoChargeRef(const QString& chargeID)
{
    return QStringLiteral("AUTO-") + chargeID;
}

int sp_Adm_AutoMiscellaneousChargeAdmissionKit(const QSqlDatabase& db, const QString& idNum, const QString& hospNum,
                                               const QString& employeeCode)
{
    const QString admission = idNum.trimmed();
    db::Transaction tx(db);
    const ChargeSetup setup = setupOf(db, kKit, QStringLiteral("admission kit"));
    // A missing price is refused here, before the admission is read and locked, with a message of
    // its own; amountOf would report it as not being a number.
    if (setup.amount.isNull())
        throw db::DbError(QStringLiteral("The admission kit of the automatic charges has no price."));
    const AdmissionRow a = admissionOf(db, admission);
    // Guards against charging another patient's bill when the two numbers handed in do not belong
    // together.
    if (a.hospNum != hospNum.trimmed())
        throw db::DbError(QStringLiteral("Admission %1 is not on file for patient %2; nothing was charged.")
                              .arg(admission, hospNum.trimmed()));
    // Calling this again for the same admission is harmless: the earlier line is found and nothing
    // is written.
    if (alreadyCharged(db, admission, kKit))
        return 0;
    postLine(db, admission, setup, setup.description,
             amountOf(setup.amount, QStringLiteral("admission kit's amount in the automatic charges")), kKit,
             employeeCode.trimmed());
    tx.commit();
    return 1;
}

int sp_Adm_AutoMiscellaneousChargeRoom(const QSqlDatabase& db, const QString& idNum, const QString& employeeCode)
{
    const QString admission = idNum.trimmed();
    db::Transaction tx(db);
    const ChargeSetup setup = setupOf(db, kRoom, QStringLiteral("room charge"));
    const AdmissionRow a = admissionOf(db, admission);
    // An admission without a room has nothing to charge yet, which is a result of 0 and not an
    // error; it can still be charged by a later call once it has a room.
    if (a.roomID.isEmpty() || alreadyCharged(db, admission, kRoom))
        return 0;
    const QVariant rate =
        db::scalar(db, QStringLiteral("SELECT RoomRate FROM Build_File.tbCoRoom WHERE RoomID = ?"), {a.roomID});
    // An unknown room and a room whose rate is NULL are refused alike; a rate of 0 passes this
    // test.
    if (!rate.isValid() || rate.isNull())
        throw db::DbError(QStringLiteral("Room %1 has no rate; the room charge was not posted.").arg(a.roomID));
    Money amount = amountOf(rate, QStringLiteral("rate of room %1").arg(a.roomID));
    if (a.bedKind == u"A") {
        // The hospital's additional rate is a factor, not an amount: the product is rounded to the
        // centavo.
        const double product = std::round(double(amount.centavos()) * additionalRate(db));
        // Written as a negated comparison so that a product that is not a number is refused too.
        // Below 1e15 a double holds whole centavos exactly and the conversion to qint64 cannot
        // overflow.
        if (!(std::fabs(product) < 1e15))
            throw db::DbError(
                QStringLiteral("The additional bed's rate of room %1 is more than a line of the bill keeps; the room "
                               "charge was not posted.")
                    .arg(a.roomID));
        amount = Money::fromCentavos(qint64(product));
    }
    // The room goes into the description, for example "Room - 203", but not into the reference. A
    // later move to another room therefore still counts as charged.
    postLine(db, admission, setup, setup.description + QStringLiteral(" - ") + a.roomID, amount, kRoom,
             employeeCode.trimmed());
    tx.commit();
    return 1;
}

} // namespace Patient_Data
