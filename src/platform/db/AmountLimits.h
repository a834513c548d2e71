#pragma once
// Amounts of money as a box takes them and an amount column keeps them, on both engines alike.
//
// A box takes an amount as the clerk writes one: digits, a point and at most two digits after it
// (blanks around it allowed), never a sign, an exponent or a thousands separator. The digits before
// the point are limited to what the column keeps exactly: NUMERIC(p, s) holds p - s of them on
// PostgreSQL, but SQLite keeps an amount with centavos as a REAL, and this program reads
// PostgreSQL's numerics as reals too, both exact to 15 significant digits; so at most 13 digits
// before the two after. An amount a box takes is therefore stored and read back as typed on either
// engine, and none is rounded or refused by the database.
//
// A save checks every amount before its transaction, as it checks texts against their columns
// (TextLimits.h): the refusal names the box and says what is wrong in the clerk's words.

#include "platform/db/Money.h"
#include "platform/db/TextLimits.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

namespace db {

// The digits before the point a box of an amount column NUMERIC(precision, scale) takes.
constexpr int amountDigits(int precision, int scale)
{
    return std::min(precision - scale, 13);
}
// The bills' amounts and the rates (NUMERIC(18, 2)).
inline constexpr int kAmountDigits = amountDigits(18, 2);

// Whether a text is an amount of at most wholeDigits digits before the point, or the start of one as
// the clerk goes on typing ("", "150", "150.", ".5").
bool amountInProgress(const QString& text, int wholeDigits);

// The amount a box's text stands for: a blank text is none (zero); nullopt when the text is not an
// amount of at most wholeDigits digits before the point and two after.
std::optional<Money> amountOf(const QString& text, int wholeDigits);

// Whether an amount is stored and read back as it is by a column whose boxes take wholeDigits before
// the point: whole centavos, and no more digits before the point.
bool fitsAmountColumn(const Money& amount, int wholeDigits);

// One money box of a window as its save writes it: the box's object name, its text, the digits
// before the point it takes, and the sentence that refuses a text that is not such an amount.
struct BoxAmount {
    QString box;
    QString text;
    int wholeDigits = kAmountDigits;
    QString refusal;
};

// The first box of the list whose text is not an amount its column keeps, in the list's order.
std::optional<LengthFault> firstUnfitAmount(const QList<BoxAmount>& amounts);

// Throws TooLongError (a value its column cannot hold) for the first such box of the list.
void refuseUnfitAmounts(const QList<BoxAmount>& amounts);

} // namespace db
