#pragma once
// The room-transfer window's reads and small rules: the rates of a room, the admission's rate,
// service and rooming-in flag, open nurse items, the room's occupants and open reservation, the
// higher of two rates, and the texts the window builds. Reads only; failures throw db::DbError.

#include "platform/db/AmountLimits.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace rooms {

// A rate as the window shows it: "1500", "1237.5"; a null rate an empty text.
QString rateText(const QVariant& rate);
QString rateText(double rate);

// Build_File.tbCoRoom's RoomRate and RoomInRate of a room (null when not set); nullopt without a row.
struct RoomRates {
    QVariant roomRate;
    QVariant roomInRate;
};
std::optional<RoomRates> LoadRoomRates(const QSqlDatabase& db, const QString& roomID);
// The room-in rate of a room; 0 without a row or rate.
double GetRoomInRate(const QSqlDatabase& db, const QString& roomID);

// The admission's stored rate and service, and a newborn's mother's admission (nullopt without the
// admission).
struct AdmissionRate {
    QVariant roomRate;
    QString serviceID;
    QString motherIDNum;
};
std::optional<AdmissionRate> readAdmissionRate(const QSqlDatabase& db, const QString& idNum);
inline const QString& NewbornServiceID = Build_File::RoomLedger::kNewbornServiceCode;
// True only when the admission exists and its rooming-in flag is set.
bool IsRoomingIn(const QSqlDatabase& db, const QString& idNum);

// The first open reservation of a room (ReservationStatus null or empty), if any.
struct OpenReservation {
    QString reservationNum;
    QString firstName;
    QString lastName;
};
std::optional<OpenReservation> firstOpenReservation(const QSqlDatabase& db, const QString& roomID);

// The larger of the two rates' numeric values (a text that is not a number counts 0).
double HighestRoomRate(const QString& newRate, const QString& oldRate);
// "08/07/2025 03:05 PM": the picked date and time as the admission object takes them.
QString transferDateText(const QDate& date, const QTime& time);
// The transfer date lies from the admission's day to today, both included.
bool transferDateInRange(const QDate& picked, const QDateTime& admissionDate, const QDate& today);
// Why the transfer date is refused (before the admission's day, or after today); empty when it is taken.
QString transferDateRefusal(const QDate& picked, const QDateTime& admissionDate, const QDate& today);
// The digits before the point the fee box takes: the fee is a line of the bill (Billing.BillingOthersSOA's
// Amount, NUMERIC(18, 2)), kept exactly on both engines.
inline constexpr int kFeeDigits = db::kAmountDigits;
// The fee box's text: empty (no fee) or an amount of at most kFeeDigits digits before the point and two
// after (the fee is then due when not 0); nullopt when it is neither (a sign, an exponent, a third
// decimal, one digit too many, anything else).
std::optional<Money> feeOf(const QString& text);

} // namespace rooms
