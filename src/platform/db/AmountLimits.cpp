#include "platform/db/AmountLimits.h"

namespace db {

namespace {

// The digits before and after the point of an amount as a box takes it, or nullopt when the text is
// something else (a sign, an exponent, a separator, a letter, a second point).
struct Digits {
    qsizetype whole = 0;
    qsizetype fraction = 0;
};

std::optional<Digits> digitsOf(const QString& text)
{
    const QString t = text.trimmed();
    Digits d;
    bool point = false;
    for (const QChar c : t) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            ++(point ? d.fraction : d.whole);
        } else {
            return std::nullopt;
        }
    }
    return d;
}

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

bool amountInProgress(const QString& text, int wholeDigits)
{
    const std::optional<Digits> d = digitsOf(text);
    return d && d->whole <= wholeDigits && d->fraction <= 2;
}

std::optional<Money> amountOf(const QString& text, int wholeDigits)
{
    if (text.trimmed().isEmpty())
        return Money();
    const std::optional<Digits> d = digitsOf(text);
    if (!d || d->whole + d->fraction == 0 || d->whole > wholeDigits || d->fraction > 2)
        return std::nullopt;
    return Money::parse(text);
}

bool fitsAmountColumn(const Money& amount, int wholeDigits)
{
    // Centavos below 10^(digits + 2): at most wholeDigits digits before the point.
    const qint64 limit = powerOfTen(wholeDigits + 2);
    const qint64 c = amount.centavos();
    return amount.isWholeCentavos() && c > -limit && c < limit;
}

std::optional<LengthFault> firstUnfitAmount(const QList<BoxAmount>& amounts)
{
    for (const BoxAmount& a : amounts)
        if (!amountOf(a.text, a.wholeDigits))
            return LengthFault{a.box, a.refusal};
    return std::nullopt;
}

void refuseUnfitAmounts(const QList<BoxAmount>& amounts)
{
    if (const std::optional<LengthFault> fault = firstUnfitAmount(amounts))
        throw TooLongError(*fault);
}

} // namespace db
