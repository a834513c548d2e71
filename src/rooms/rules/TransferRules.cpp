/*
 * Reads the rates, the admission and the reservation that a room transfer needs, and turns rates
 * and dates into the texts the window and the save use. The lookups run one query each, and those
 * that can miss return an empty optional. The remaining functions work on their arguments alone
 * and keep no state between calls. The date check and its refusal text share one test, so they
 * can't disagree on whether a date is taken.
 */
#include "rooms/rules/TransferRules.h"
#include "rooms/rules/RoomTexts.h"

#include <cmath>

#include "services/modAdmitPatient.h"

#include <QSqlQuery>

namespace rooms {

// Rounds to four decimals, then strips what carries no value: 1237.5 becomes "1237.5000", then
// "1237.5".
QString rateText(double rate)
{
    QString t = QString::number(rate, 'f', 4);
    // The fixed format guarantees a point, which stops this loop before the whole part:
    // "1500.0000" ends as "1500." and not as "15".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString rateText(const QVariant& rate)
{
    return rate.isNull() || !rate.isValid() ? QString() : rateText(rate.toDouble());
}

// The rates stay QVariants so that a rate not set remains distinct from 0.
std::optional<RoomRates> LoadRoomRates(const QSqlDatabase& db, const QString& roomID)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT RoomRate, RoomInRate FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                           {roomID.trimmed()});
    if (!q.next())
        return std::nullopt;
    return RoomRates{q.value(0), q.value(1)};
}

double GetRoomInRate(const QSqlDatabase& db, const QString& roomID)
{
    return db::scalar(db, QStringLiteral("SELECT COALESCE(RoomInRate, 0) FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                      {roomID.trimmed()})
        .toDouble();
}

std::optional<AdmissionRate> readAdmissionRate(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT RoomRate, ServiceID, MotherIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (!q.next())
        return std::nullopt;
    return AdmissionRate{q.value(0), q.value(1).toString().trimmed(), db::trimmedText(q.value(2))};
}

bool IsRoomingIn(const QSqlDatabase& db, const QString& idNum)
{
    return db::scalar(db, QStringLiteral("SELECT \"room-in\" FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                      {idNum.trimmed()})
               .toInt() != 0;
}

// The earliest DateReserved wins, and the lower ReservationNum breaks a tie, so repeated calls
// name the same reservation.
std::optional<OpenReservation> firstOpenReservation(const QSqlDatabase& db, const QString& roomID)
{
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT ReservationNum, FirstName, LastName FROM Patient_Data.tbAdmWaitingList "
                                "WHERE RoomID = ? AND (ReservationStatus IS NULL OR ReservationStatus = '') "
                                "ORDER BY DateReserved, ReservationNum LIMIT 1"),
                 {roomID.trimmed()});
    if (!q.next())
        return std::nullopt;
    return OpenReservation{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

double HighestRoomRate(const QString& newRate, const QString& oldRate)
{
    return std::max(modAdmitPatient::NumericValue(newRate), modAdmitPatient::NumericValue(oldRate));
}

QString transferDateText(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm AP"));
}

// Only the days are passed on, so a transfer picked for 9 AM on the day of an 11 PM admission
// isn't refused for its time.
bool transferDateInRange(const QDate& picked, const QDateTime& admissionDate, const QDate& today)
{
    const QString fmt = QStringLiteral("MM/dd/yyyy");
    return modAdmitPatient::IsDateInRange(picked.toString(fmt),
                                          admissionDate.isValid() ? admissionDate.date().toString(fmt) : QString(),
                                          today.toString(fmt), true);
}

QString transferDateRefusal(const QDate& picked, const QDateTime& admissionDate, const QDate& today)
{
    if (transferDateInRange(picked, admissionDate, today))
        return {};
    // The validity test keeps a missing admission date from being given as the reason.
    if (admissionDate.isValid() && picked < admissionDate.date())
        return Text::TransferDateBeforeAdmission(picked, admissionDate.date(), today);
    return Text::TransferDateAfterToday(picked, admissionDate.date(), today);
}

// SaveTransfer's amountBoxes uses the same kFeeDigits; change the limit for both together.
std::optional<Money> feeOf(const QString& text)
{
    // A fee is never a credit: an amount as the box takes it has no sign.
    return db::amountOf(text, kFeeDigits);
}

} // namespace rooms
