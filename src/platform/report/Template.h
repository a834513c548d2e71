#pragma once
// The small template language of report definitions: literal text with "{name}" and
// "{name|format}" fields ("{{" prints a brace). Templates are compiled once and evaluated per row.

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>

namespace report {

enum class Format : quint8 {
    None, Date, DateTime, Time, Money, Count, Percent, Dec2, Dec1, Upper, DayName, MonthYear, YesNo
};

struct TemplateError : std::runtime_error {
    explicit TemplateError(const QString& what) : std::runtime_error(what.toStdString()) { }
};

// Reads "date", "money" ... ; throws TemplateError for an unknown name.
Format formatFromName(const QString& name);
bool isNumericFormat(Format f);

// A value as printed in that format. A value that does not suit the format (a text under "money")
// prints as it is; null prints empty.
QString formatValue(const QVariant& value, Format format);

// A value held as a number (not a text that reads as one).
bool isNumberType(const QVariant& value);
// value.toDouble(), read straight from the value for the kinds of number sources hold (sorting a
// list compares its numbers many times, and Qt's general conversion is slow).
double numberOf(const QVariant& value);
// A text as a comparison without regard to case sees it, when every character is ASCII: its letters
// lowered. Two such texts compare case-sensitively in the order QString::compare with
// Qt::CaseInsensitive gives the texts themselves, without folding each character at every
// comparison. None for a text with other characters.
std::optional<QString> caselessAscii(const QString& text);

// A value as a condition: null, empty, "0", "false", "N" and zero are false.
bool isTrue(const QVariant& value);

// Dates as sources give them: QDateTime, QDate, or the stored text forms.
QDateTime toDateTime(const QVariant& value);

class Template {
public:
    Template() = default;
    // Throws TemplateError (an unclosed brace, an empty name, an unknown format).
    explicit Template(const QString& text);

    struct Part {
        QString text; // literal text, or the field's name
        bool field = false;
        Format format = Format::None;
    };

    using Lookup = std::function<QVariant(const QString& name)>;
    QString evaluate(const Lookup& lookup) const;
    bool isEmpty() const { return m_parts.isEmpty(); }
    // The one field a template consists of, when it is nothing but "{name|format}".
    const Part* soleField() const;
    const QVector<Part>& parts() const { return m_parts; }

private:
    QVector<Part> m_parts;
};

} // namespace report
