#pragma once
// An amount of money. Bills are summed with it exactly: no amount is ever held as a binary fraction.
// An amount is kept as read, to a millionth of a centavo, since the hospital's other programs store
// some with more decimals than centavos; it is shown and compared rounded to the centavo, half away
// from zero (0.005 shows as 0.01 and is not zero, 0.004 is zero). Sums are taken exactly and rounded
// only when shown or compared. A value beyond the range of qint64 centavos (about 92 trillion pesos)
// throws std::overflow_error rather than wrap.

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 centavos) { return Money(Units(centavos) * kUnitsPerCentavo); }

    // Reads a decimal text as typed: an optional sign, digits with an optional decimal point, an
    // optional exponent ("1500", "-1000.50", ".25", "1.0e+15"), blanks around it allowed. Digits past
    // the centavos must be zeros ("100.250" is read, "100.255" is not). std::nullopt when the text is
    // not such a number or does not fit.
    static std::optional<Money> parse(const QString& text);
    // Reads a value from the database: a decimal text, an integer, or a real taken at its shortest
    // decimal form (0.1 is ten centavos). Digits past the centavos are kept ("100.255" is read as it
    // stands), past a millionth of a centavo rounded. std::nullopt for a null, an empty text or
    // anything that is not a number or does not fit.
    static std::optional<Money> fromDb(const QVariant& value);

    // The amount rounded to the centavo, half away from zero.
    qint64 centavos() const;
    bool isZero() const { return centavos() == 0; }
    // Whether the amount is a number of whole centavos (nothing past them was read).
    bool isWholeCentavos() const { return m_units % kUnitsPerCentavo == 0; }
    // For a reader that needs a number (a report parameter), to the centavo; never for sums.
    double toDouble() const { return double(centavos()) / 100.0; }

    // The forms below show the amount rounded to the centavo.
    // The plain text form: no thousands separators, as many decimals as needed ("1500", "1500.5",
    // "-0.25", "0").
    QString toPlainText() const;
    // Two decimals, no separators ("1500.00"): the amounts of a grid, and the text bound to a column.
    QString toFixedText() const;
    // The hospital's money format "###,###,##0.00" ("1,500.00", "-250.75", "0.00").
    QString toGroupedText() const;

    Money operator-() const;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    // Compared as shown, to the centavo.
    bool operator==(const Money& other) const { return centavos() == other.centavos(); }
    std::strong_ordering operator<=>(const Money& other) const { return centavos() <=> other.centavos(); }

private:
    __extension__ typedef __int128 Units; // millionths of a centavo
    static constexpr Units kUnitsPerCentavo = 1000000;
    constexpr explicit Money(Units units) : m_units(units) { }
    static Money checked(Units units);
    Units m_units = 0;
};

Q_DECLARE_METATYPE(Money)
