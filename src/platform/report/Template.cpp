/*
 * Turns values into the text a report prints and runs the small template language on top of that.
 * A template is parsed once into literal and field parts; evaluating it asks the caller's lookup
 * for each field's value and passes that value through the formatter. The formatter relies on two
 * readers, one for numbers and one for dates, and falls back to the value's own text when a reader
 * refuses it. Nothing here keeps state between calls except constant tables and a fixed US English
 * locale, so output does not follow the machine's regional settings.
 */
#include "platform/report/Template.h"

#include "platform/db/Database.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace report {

namespace {
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool isNumber(const QVariant& v, double* out)
{
    if (isNumberType(v)) {
        *out = v.toDouble();
        return true;
    }
    // Texts are read in the C locale, which takes no thousands separators: " 12.5 " gives 12.5,
    // while "1,234.50" is refused and the caller prints it unchanged. After a refusal the result
    // is not to be used.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString number(double v, int decimals)
{
    // "-0.00" never prints.
    const double rounded = std::round(v * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // Negative zero compares equal to 0, so this test catches it: -0.004 at two decimals rounds to
    // -0 and is replaced by plain 0.0, printing "0.00".
    return english().toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

// A day, and its time when one is given, as the patterns "MM/dd/yyyy" and "MM/dd/yyyy hh:mm AP"
// write them in English, without reading the pattern for each value of a list. Null for a year
// that is not of four digits: the pattern itself decides there.
QString dayText(const QDate& d, const QTime* t = nullptr)
{
    const int y = d.year();
    if (y < 1000 || y > 9999)
        return {};
    // Ten characters for the day and nine more for a space, hh:mm, a space and AM or PM. There is
    // no terminator, so the length is passed each time a string is made.
    char16_t text[19];
    const auto two = [&text](int at, int n) {
        text[at] = char16_t(u'0' + n / 10);
        text[at + 1] = char16_t(u'0' + n % 10);
    };
    two(0, d.month());
    text[2] = u'/';
    two(3, d.day());
    text[5] = u'/';
    two(6, y / 100);
    two(8, y % 100);
    if (!t)
        return QString(reinterpret_cast<const QChar*>(text), 10);
    // The twelve-hour clock has no hour 0: 00:05 becomes "12:05 AM", 12:05 becomes "12:05 PM" and
    // 13:05 becomes "01:05 PM".
    const int h = t->hour() % 12;
    text[10] = u' ';
    two(11, h == 0 ? 12 : h);
    text[13] = u':';
    two(14, t->minute());
    text[16] = u' ';
    text[17] = t->hour() < 12 ? u'A' : u'P';
    text[18] = u'M';
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString dayText(const QDateTime& dt, bool withTime, const QString& pattern)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // An invalid date and a year outside 1000 to 9999 both leave this text null, and the locale's
    // slower pattern formatting then decides what is printed.
    QString text = dt.isValid() ? dayText(d, withTime ? &t : nullptr) : QString();
    return text.isNull() ? english().toString(dt, pattern) : text;
}
} // namespace

double numberOf(const QVariant& v)
{
    // Each cast is sound only because the case label has just proved the stored type; a new case
    // must pair its label with exactly that C++ type. Kinds without a case take Qt's general
    // conversion.
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong: return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double: return *static_cast<const double*>(v.constData());
    case QMetaType::Bool: return *static_cast<const bool*>(v.constData()) ? 1 : 0;
    default: return v.toDouble();
    }
}

std::optional<QString> caselessAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return std::nullopt;
    // On ASCII, toLower lowers A to Z alone, as case folding does (and gives the text itself back
    // when it has no capital).
    return text.toLower();
}

bool isNumberType(const QVariant& v)
{
    // Bool is not in the list, although numberOf reads it as 1 or 0. A Bool under the money format
    // therefore prints as the text "true" or "false", not as "1.00".
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

Format formatFromName(const QString& name)
{
    static const QHash<QString, Format> names{
        {QStringLiteral("date"), Format::Date},         {QStringLiteral("datetime"), Format::DateTime},
        {QStringLiteral("time"), Format::Time},         {QStringLiteral("money"), Format::Money},
        {QStringLiteral("count"), Format::Count},       {QStringLiteral("percent"), Format::Percent},
        {QStringLiteral("dec2"), Format::Dec2},         {QStringLiteral("dec1"), Format::Dec1},
        {QStringLiteral("upper"), Format::Upper},       {QStringLiteral("dayname"), Format::DayName},
        {QStringLiteral("monthyear"), Format::MonthYear}, {QStringLiteral("yesno"), Format::YesNo}};
    // Spaces around the name are dropped but case counts: " money " is found, "Money" throws.
    const auto it = names.constFind(name.trimmed());
    if (it == names.constEnd())
        throw TemplateError(QStringLiteral("unknown format \"%1\"").arg(name));
    return *it;
}

bool isNumericFormat(Format f)
{
    return f == Format::Money || f == Format::Count || f == Format::Percent || f == Format::Dec2 ||
           f == Format::Dec1;
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    // A text that opens with neither a digit nor a year's sign is a date in none of the forms read
    // below ("CONFINED", a label): a list's column of such texts is not parsed six times a row.
    if (!text.front().isDigit() && text.front() != u'-' && text.front() != u'+')
        return {};
    // "MM/dd/yyyy", the form the sources print days in, read directly: the same midnight the
    // "MM/dd/yyyy" form below gives, without first failing the five forms before it.
    if (text.size() == 10 && text.at(2) == u'/' && text.at(5) == u'/') {
        // Holds the digits in the order MMddyyyy, with the slashes at 2 and 5 skipped:
        // "11/20/2026" fills 1 1 2 0 2 0 2 6, giving month 11, day 20, year 2026. A character that
        // is no digit stops the loop early, so n stays below 8.
        int digits[8];
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            if (i == 2 || i == 5)
                continue;
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            digits[n++] = c - u'0';
        }
        if (n == 8) {
            const QDate day(digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7], digits[0] * 10 + digits[1],
                            digits[2] * 10 + digits[3]);
            // A day that does not exist, such as 02/30/2026, is not refused here but goes on to
            // the general forms below.
            if (day.isValid())
                return QDateTime(day, QTime(0, 0));
        }
    }
    QDateTime dt = db::fromDb(text);
    if (dt.isValid())
        return dt;
    for (const char* form : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy hh:mm AP", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        dt = english().toDateTime(text, QString::fromLatin1(form));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QString formatValue(const QVariant& value, Format format)
{
    if (value.isNull() || !value.isValid())
        return {};
    double n = 0;
    switch (format) {
    case Format::None:
        // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints "0.3". The
        // locale's grouping commas are taken out again: an unformatted 1234567.5 prints without
        // separators.
        if (value.typeId() == QMetaType::Double)
            return english().toString(value.toDouble(), 'g', 15).remove(QLatin1Char(','));
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            const QString text = dt.isValid() ? dayText(d, &t) : QString();
            return text.isNull() ? dt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : text;
        }
        if (value.typeId() == QMetaType::QDate) {
            const QString text = dayText(value.toDate());
            return text.isNull() ? value.toDate().toString(QStringLiteral("MM/dd/yyyy")) : text;
        }
        return value.toString();
    case Format::Money:
        return isNumber(value, &n) ? number(n, 2) : value.toString();
    case Format::Count:
        return isNumber(value, &n) ? number(n, 0) : value.toString();
    case Format::Percent:
        // The value is already a percentage and is not multiplied: 12.5 prints "12.50%".
        return isNumber(value, &n) ? number(n, 2) + QLatin1Char('%') : value.toString();
    case Format::Dec2:
        // Unlike money, the decimal formats print no thousands separators: 1234.5 gives "1234.50"
        // here and "1,234.50" under money.
        return isNumber(value, &n) ? QString::number(n, 'f', 2) : value.toString();
    case Format::Dec1:
        return isNumber(value, &n) ? QString::number(n, 'f', 1) : value.toString();
    case Format::Upper:
        return value.toString().toUpper();
    case Format::YesNo:
        // Only a value that is present reaches this test; a null has already returned empty, so it
        // prints blank and not "N".
        return isTrue(value) ? QStringLiteral("Y") : QStringLiteral("N");
    case Format::Date:
    case Format::DateTime:
    case Format::Time:
    case Format::DayName:
    case Format::MonthYear: {
        const QDateTime dt = toDateTime(value);
        // A text that reads as no date, a label for instance, is printed as it stands.
        if (!dt.isValid())
            return value.toString();
        switch (format) {
        case Format::Date: {
            const QString text = dayText(dt.date());
            return text.isNull() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : text;
        }
        case Format::DateTime: return dayText(dt, true, QStringLiteral("MM/dd/yyyy hh:mm AP"));
        case Format::Time:
            return english().toString(dt, QStringLiteral("hh:mm AP"));
        case Format::DayName:
            return english().toString(dt, QStringLiteral("dddd"));
        // Stands for MonthYear, the one format of the outer group without a case of its own here.
        // A date format added to that group would print as month and year until it gets its case.
        default:
            return english().toString(dt, QStringLiteral("MMMM yyyy"));
        }
    }
    }
    return value.toString();
}

bool isTrue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    double n = 0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A QString is kept from the numeric test and judged by its spelling below, so the double 0.0
    // is false but the text "0.00" is true. In that spelling test "false" matches in any case, "N"
    // only as a capital.
    if (value.typeId() != QMetaType::QString && isNumber(value, &n))
        return n != 0;
    const QString t = value.toString().trimmed();
    return !(t.isEmpty() || t == u"0" || t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"N");
}

Template::Template(const QString& text)
{
    QString literal;
    // One pass from left to right, with plain text gathered in literal until a field or the end
    // flushes it. "Age: {age|count} yrs" gives three parts: the literal "Age: ", the field age
    // with Count, and the literal " yrs".
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Doubled braces must be tested before a field is looked for, or "{{" would open one. Each
        // pair yields a single brace; a lone "}" outside a field is kept as ordinary text.
        if (c == u'{' && i + 1 < text.size() && text.at(i + 1) == u'{') {
            literal += c;
            ++i;
            continue;
        }
        if (c == u'}' && i + 1 < text.size() && text.at(i + 1) == u'}') {
            literal += c;
            ++i;
            continue;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        // The field ends at the first "}", so neither a name nor a format can contain one.
        const int end = text.indexOf(u'}', i + 1);
        if (end < 0)
            throw TemplateError(QStringLiteral("\"%1\" has a \"{\" that is not closed").arg(text));
        const QString inner = text.mid(i + 1, end - i - 1);
        const int bar = inner.indexOf(u'|');
        Part field;
        field.field = true;
        field.text = (bar < 0 ? inner : inner.left(bar)).trimmed();
        if (field.text.isEmpty())
            throw TemplateError(QStringLiteral("\"%1\" has a field without a name").arg(text));
        if (bar >= 0)
            field.format = formatFromName(inner.mid(bar + 1));
        // The text before the field has to go in first, because evaluation joins the parts in list
        // order.
        if (!literal.isEmpty())
            m_parts.append(Part{literal, false, Format::None});
        literal.clear();
        m_parts.append(field);
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = end;
    }
    if (!literal.isEmpty())
        m_parts.append(Part{literal, false, Format::None});
}

QString Template::evaluate(const Lookup& lookup) const
{
    // A template that is a single literal returns its text without calling lookup, which may then
    // be empty.
    if (m_parts.size() == 1 && !m_parts.first().field)
        return m_parts.first().text;
    QString out;
    // Lookup runs once for each field as it is met, so a name written twice is asked for twice.
    for (const Part& p : m_parts)
        out += p.field ? formatValue(lookup(p.text), p.format) : p.text;
    return out;
}

const Template::Part* Template::soleField() const
{
    // The pointer leads into this template's own parts: it must not outlive the template or be
    // kept across an assignment to it.
    return m_parts.size() == 1 && m_parts.first().field ? &m_parts.first() : nullptr;
}

} // namespace report
