#pragma once
// An amount of money in whole centavos. Bills are summed and compared with it exactly: no amount is
// ever held as a binary fraction, rounded or cut. A sum that would leave the range (about
// 92 trillion pesos) throws std::overflow_error rather than wrap.

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 centavos) { return Money(centavos); }

    // Reads a decimal text: an optional sign, digits with an optional decimal point, an optional
    // exponent ("1500", "-1000.50", ".25", "1.0e+15"), blanks around it allowed. Digits past the
    // centavos must be zeros ("100.250" is read, "100.255" is not). std::nullopt when the text is
    // not such a number or does not fit.
    static std::optional<Money> parse(const QString& text);
    // Reads a value from the database: a decimal text, an integer, or a real taken at its shortest
    // decimal form (0.1 is ten centavos). std::nullopt for a null, an empty text or anything else
    // parse() refuses.
    static std::optional<Money> fromDb(const QVariant& value);

    constexpr qint64 centavos() const { return m_centavos; }
    constexpr bool isZero() const { return m_centavos == 0; }
    // For a reader that needs a number (a report parameter); never for sums.
    double toDouble() const { return double(m_centavos) / 100.0; }

    // The plain text form: no thousands separators, as many decimals as needed ("1500", "1500.5",
    // "-0.25", "0").
    QString toPlainText() const;
    // Two decimals, no separators ("1500.00"): the amounts of a grid.
    QString toFixedText() const;
    // The hospital's money format "###,###,##0.00" ("1,500.00", "-250.75", "0.00").
    QString toGroupedText() const;

    Money operator-() const;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 centavos) : m_centavos(centavos) { }
    qint64 m_centavos = 0;
};

Q_DECLARE_METATYPE(Money)
