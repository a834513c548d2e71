/*
 * Holds an amount as a signed count of centavos, so sums stay exact where binary fractions would
 * drift. Text and database values come in through parse and fromDb, which answer nullopt for
 * whatever is not a whole number of centavos within qint64. The three text writers go through
 * partsOf, and the operators throw when a result does not fit.
 */
#include "services/Money.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void outOfRange()
{
    throw std::overflow_error("An amount of money is out of range.");
}

// The whole pesos and the centavos of an amount, without its sign.
struct Parts {
    bool negative;
    quint64 pesos;
    int centavos;
};

// Splits off the sign, because a whole-peso part of 0 cannot carry it: -5 becomes {true, 0, 5} and
// -1234 becomes {true, 12, 34}.
Parts partsOf(qint64 centavos)
{
    const bool negative = centavos < 0;
    // Computed unsigned so that the smallest qint64 has a magnitude too.
    const quint64 magnitude = negative ? quint64(0) - quint64(centavos) : quint64(centavos);
    return {negative, magnitude / 100, int(magnitude % 100)};
}

} // namespace

std::optional<Money> Money::parse(const QString& text)
{
    // [blanks] [sign] digits [. digits] [e|E [sign] up to 4 digits] [blanks], with a digit before or
    // after the point. Read by hand: statements of hundreds of lines are read this way.
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    QString digits;
    digits.reserve(n);
    qsizetype wholeDigits = 0, fractionDigits = 0;
    // isDigit also accepts digits of other scripts, so the bound of 128 keeps this to 0 to 9.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        digits += t[i++];
        ++wholeDigits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            digits += t[i++];
            ++fractionDigits;
        }
    }
    if (wholeDigits + fractionDigits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            negativeExponent = t[i++] == u'-';
        const qsizetype from = i;
        // A fifth digit is read just so that the next check can refuse it; the exponent therefore
        // stays far from overflowing an int.
        while (i < n && i - from < 5 && t[i].isDigit() && t[i].unicode() < 128)
            exponent = exponent * 10 + t[i++].digitValue();
        if (i == from || i - from > 4)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // The digits read as one integer count 10^(exponent - fraction digits) each; in centavos that
    // is 10^shift.
    const qsizetype shift = exponent - fractionDigits + 2;
    // "1.5e2" gives digits 15 and shift 2 - 1 + 2 = 3, so 15000 centavos. "12.340" gives 12340 and
    // shift -1: the last digit is cut, which is allowed because it is 0. "0.005" would lose its 5
    // and is refused.
    if (shift >= 0) {
        digits += QString(shift, QLatin1Char('0'));
    } else {
        // The cut may exceed the digits there are: "0e-9" has shift -7 but one digit, which leaves
        // the text empty and is read as 0 below.
        const qsizetype cut = qMin<qsizetype>(-shift, digits.size());
        for (qsizetype k = digits.size() - cut; k < digits.size(); ++k)
            if (digits.at(k) != QLatin1Char('0'))
                return std::nullopt; // a fraction of a centavo
        digits.chop(cut);
    }
    qsizetype first = 0;
    // Leading zeros must not count towards the length limit, or "0e9999" would be refused instead
    // of giving 0. One digit is kept for the conversion.
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    if (digits.size() - first > 18 + 1)
        return std::nullopt; // beyond any qint64
    bool ok = true;
    // Nineteen digits can still exceed the largest qint64, which has nineteen itself, so the
    // conversion has the last word.
    const qint64 magnitude = digits.isEmpty() ? 0 : QStringView(digits).mid(first).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Money(negative ? -magnitude : magnitude);
}

// Integers are whole pesos (25 becomes 2500 centavos), while reals and other types go through
// parse. A NULL and an unreadable value both answer nullopt, so a caller cannot tell them apart.
std::optional<Money> Money::fromDb(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        qint64 centavos = 0;
        if (__builtin_mul_overflow(value.toLongLong(), qint64(100), &centavos))
            return std::nullopt;
        return Money(centavos);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        qint64 centavos = 0;
        // The product is computed from unsigned factors but checked against the signed result, so
        // a value too large for qint64 is caught here too.
        if (__builtin_mul_overflow(value.toULongLong(), quint64(100), &centavos))
            return std::nullopt;
        return Money(centavos);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same real is the decimal that was stored.
        return parse(QString::number(d, 'g', QLocale::FloatingPointShortest));
    }
    default: return parse(value.toString());
    }
}

// Drops needless zeros: 1200 centavos give "12", 1250 give "12.5" and 1205 give "12.05".
QString Money::toPlainText() const
{
    const Parts p = partsOf(m_centavos);
    QString out = (p.negative ? QStringLiteral("-") : QString()) + QString::number(p.pesos);
    if (p.centavos != 0) {
        QString cents = QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
        // The centavos are not 0 here, so at most one trailing zero can be there to drop.
        if (cents.endsWith(QLatin1Char('0')))
            cents.chop(1);
        out += QLatin1Char('.') + cents;
    }
    return out;
}

QString Money::toFixedText() const
{
    const Parts p = partsOf(m_centavos);
    return (p.negative ? QStringLiteral("-") : QString()) + QString::number(p.pesos) + QLatin1Char('.') +
           QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
}

QString Money::toGroupedText() const
{
    const Parts p = partsOf(m_centavos);
    const QString pesos = QString::number(p.pesos);
    QString grouped;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 before the 2
        // (six left) and the 5 (three left). parse refuses such commas, so this text is for
        // display.
        if (i > 0 && (pesos.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += pesos.at(i);
    }
    return (p.negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.') +
           QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
}

Money Money::operator-() const
{
    qint64 out = 0;
    // Only the smallest qint64 fails here, as it has no positive counterpart.
    if (__builtin_sub_overflow(qint64(0), m_centavos, &out))
        outOfRange();
    return Money(out);
}

Money Money::operator+(Money other) const
{
    qint64 out = 0;
    if (__builtin_add_overflow(m_centavos, other.m_centavos, &out))
        outOfRange();
    return Money(out);
}

Money Money::operator-(Money other) const
{
    qint64 out = 0;
    if (__builtin_sub_overflow(m_centavos, other.m_centavos, &out))
        outOfRange();
    return Money(out);
}
