#include "platform/db/Money.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

__extension__ typedef __int128 Wide;

constexpr Wide kPerCentavo = 1000000; // the units of a centavo (Money::kUnitsPerCentavo)
constexpr int kUnitDecimals = 8;      // decimals of a peso the units hold
constexpr Wide kMaxUnits = Wide(std::numeric_limits<qint64>::max()) * kPerCentavo;
constexpr Wide kMinUnits = Wide(std::numeric_limits<qint64>::min()) * kPerCentavo;

[[noreturn]] void outOfRange()
{
    throw std::overflow_error("An amount of money is out of range.");
}

bool inRange(Wide units)
{
    return units >= kMinUnits && units <= kMaxUnits;
}

// The whole pesos and the centavos of an amount of centavos, without its sign.
struct Parts {
    bool negative;
    quint64 pesos;
    int centavos;
};

Parts partsOf(qint64 centavos)
{
    const bool negative = centavos < 0;
    // Computed unsigned so that the smallest qint64 has a magnitude too.
    const quint64 magnitude = negative ? quint64(0) - quint64(centavos) : quint64(centavos);
    return {negative, magnitude / 100, int(magnitude % 100)};
}

enum class Past { Refused, Kept }; // digits past the centavos

// [blanks] [sign] digits [. digits] [e|E [sign] up to 4 digits] [blanks], with a digit before or after
// the point, as units. Read by hand: statements of hundreds of lines are read this way.
std::optional<Wide> readUnits(const QString& text, Past past)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    QString digits;
    digits.reserve(n);
    qsizetype wholeDigits = 0, fractionDigits = 0;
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
        while (i < n && i - from < 5 && t[i].isDigit() && t[i].unicode() < 128)
            exponent = exponent * 10 + t[i++].digitValue();
        if (i == from || i - from > 4)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // The digits read as one integer count 10^(exponent - fraction digits) pesos each; in centavos
    // that is 10^(shift - 6) and in units 10^shift.
    const qsizetype shift = exponent - fractionDigits + kUnitDecimals;
    bool roundUp = false;
    if (past == Past::Refused) {
        // Nothing but zeros past the centavos: the six places of units below them and any beyond.
        const qsizetype belowCentavos = qMin<qsizetype>(qMax<qsizetype>(6 - shift, 0), digits.size());
        for (qsizetype k = digits.size() - belowCentavos; k < digits.size(); ++k)
            if (digits.at(k) != QLatin1Char('0'))
                return std::nullopt; // a fraction of a centavo
    }
    if (shift >= 0) {
        digits += QString(shift, QLatin1Char('0'));
    } else {
        // Past a millionth of a centavo: rounded, half away from zero.
        const qsizetype cut = qMin<qsizetype>(-shift, digits.size());
        roundUp = cut == -shift && digits.at(digits.size() - cut) >= QLatin1Char('5');
        digits.chop(cut);
    }
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    if (digits.size() - first > 27)
        return std::nullopt; // beyond the range, whatever the digits
    Wide magnitude = 0;
    for (qsizetype k = first; k < digits.size(); ++k)
        magnitude = magnitude * 10 + digits.at(k).digitValue();
    if (roundUp)
        ++magnitude;
    const Wide units = negative ? -magnitude : magnitude;
    if (!inRange(units))
        return std::nullopt;
    return units;
}

} // namespace

Money Money::checked(Units units)
{
    if (!inRange(units))
        outOfRange();
    return Money(units);
}

std::optional<Money> Money::parse(const QString& text)
{
    const std::optional<Wide> units = readUnits(text, Past::Refused);
    return units ? std::optional<Money>(Money(*units)) : std::nullopt;
}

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
        const Wide units = Wide(value.toLongLong()) * 100 * kPerCentavo;
        return inRange(units) ? std::optional<Money>(Money(units)) : std::nullopt;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const Wide units = Wide(value.toULongLong()) * 100 * kPerCentavo;
        return inRange(units) ? std::optional<Money>(Money(units)) : std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same real is the decimal that was stored.
        const std::optional<Wide> units =
            readUnits(QString::number(d, 'g', QLocale::FloatingPointShortest), Past::Kept);
        return units ? std::optional<Money>(Money(*units)) : std::nullopt;
    }
    default: {
        const std::optional<Wide> units = readUnits(value.toString(), Past::Kept);
        return units ? std::optional<Money>(Money(*units)) : std::nullopt;
    }
    }
}

qint64 Money::centavos() const
{
    const Wide magnitude = m_units < 0 ? -m_units : m_units;
    const Wide rounded = (magnitude + kPerCentavo / 2) / kPerCentavo;
    // Within the range a rounded amount of centavos fits; the smallest one rounds to itself.
    return m_units < 0 ? qint64(-rounded) : qint64(rounded);
}

QString Money::toPlainText() const
{
    const Parts p = partsOf(centavos());
    QString out = (p.negative ? QStringLiteral("-") : QString()) + QString::number(p.pesos);
    if (p.centavos != 0) {
        QString cents = QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
        if (cents.endsWith(QLatin1Char('0')))
            cents.chop(1);
        out += QLatin1Char('.') + cents;
    }
    return out;
}

QString Money::toFixedText() const
{
    const Parts p = partsOf(centavos());
    return (p.negative ? QStringLiteral("-") : QString()) + QString::number(p.pesos) + QLatin1Char('.') +
           QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
}

QString Money::toGroupedText() const
{
    const Parts p = partsOf(centavos());
    const QString pesos = QString::number(p.pesos);
    QString grouped;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        if (i > 0 && (pesos.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += pesos.at(i);
    }
    return (p.negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.') +
           QStringLiteral("%1").arg(p.centavos, 2, 10, QLatin1Char('0'));
}

Money Money::operator-() const
{
    return checked(-m_units);
}

Money Money::operator+(Money other) const
{
    return checked(m_units + other.m_units);
}

Money Money::operator-(Money other) const
{
    return checked(m_units - other.m_units);
}
