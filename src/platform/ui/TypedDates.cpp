/*
 * Reads a date typed by hand against a display format, and words the messages for one that cannot
 * be taken. The format is reduced to its order of month, day and year, the text is split into
 * groups of digits, and the two are matched by position. Any of the three separators is taken,
 * whichever the format shows. typedDateState builds on readTypedDate to tell a finished date from
 * one still being typed.
 */
#include "platform/ui/TypedDates.h"

#include <QList>

namespace ui {

namespace {

struct Section {
    QChar letter; // 'M', 'd' or 'y'
    int width;    // its full width in digits
};

QList<Section> sectionsOf(const QString& displayFormat)
{
    QList<Section> sections;
    for (qsizetype i = 0; i < displayFormat.size(); ++i) {
        const QChar c = displayFormat.at(i);
        if (c != u'M' && c != u'd' && c != u'y')
            continue;
        // A run of one letter is one section, so "MM/dd/yyyy" gives M, d and y with widths 2, 2
        // and 4.
        if (i > 0 && displayFormat.at(i - 1) == c)
            continue;
        // The width goes by the letter, not the run: "yy" also asks for four digits.
        sections.append({c, c == u'y' ? 4 : 2});
    }
    return sections;
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.';
}

// The typed groups of digits, split at single separators; empty when the text holds anything else.
QStringList groupsOf(const QString& text)
{
    if (text.isEmpty() || isSeparator(text.front()) || isSeparator(text.back()))
        return {};
    QStringList groups{QString()};
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts; the bound keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            groups.last().append(c);
        } else if (isSeparator(c)) {
            if (groups.last().isEmpty())
                return {};
            groups.append(QString());
        } else {
            return {};
        }
    }
    return groups;
}

} // namespace

std::optional<QDate> readTypedDate(const QString& typed, const QString& displayFormat)
{
    const QList<Section> sections = sectionsOf(displayFormat);
    const QString text = typed.trimmed();
    if (sections.isEmpty() || text.isEmpty())
        return std::nullopt;

    QStringList groups = groupsOf(text);
    // For "MM/dd/yyyy" the widths add up to 8, so "03152024" is cut into "03", "15" and "2024",
    // while "3152024" with its 7 digits is refused as ambiguous.
    if (groups.size() == 1 && sections.size() > 1) {
        // Digits only: every section at its full width.
        qsizetype full = 0;
        for (const Section& s : sections)
            full += s.width;
        if (text.size() != full)
            return std::nullopt;
        groups.clear();
        qsizetype at = 0;
        for (const Section& s : sections) {
            groups.append(text.mid(at, s.width));
            at += s.width;
        }
    }
    // Also refuses text that groupsOf turned down, since its empty list never matches a format
    // with sections.
    if (groups.size() != sections.size())
        return std::nullopt;

    // Month and day start at 1 for formats that lack them: "03/2024" under "MM/yyyy" reads as 1
    // March 2024. A format without a year leaves 0, which is refused below.
    int year = 0, month = 1, day = 1;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString& g = groups.at(i);
        const Section& s = sections.at(i);
        // A year has all its digits; a month or a day one or two.
        if (s.letter == u'y' ? g.size() != 4 : (g.size() < 1 || g.size() > 2))
            return std::nullopt;
        const int n = g.toInt();
        if (s.letter == u'y')
            year = n;
        else if (s.letter == u'M')
            month = n;
        else
            day = n;
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

TypedDate typedDateState(const QString& typed, const QString& displayFormat)
{
    // Comes before the length test, so a readable date longer than its format still counts:
    // "12/15/2024" has 10 characters, "M/d/yyyy" 8.
    if (readTypedDate(typed, displayFormat))
        return TypedDate::Whole;
    const QString text = typed.trimmed();
    if (text.size() > displayFormat.size())
        return TypedDate::Foreign;
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && !isSeparator(c))
            return TypedDate::Foreign;
    }
    // Empty text ends here, and so does an impossible date such as "02/30/2024", as its characters
    // and length pass.
    return TypedDate::Partial;
}

QString typingPattern(const QString& displayFormat)
{
    return displayFormat.toLower();
}

QString notAWholeDateText(const QString& caption, const QString& typed, const QString& displayFormat)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QStringLiteral("%1: no date was typed.\nType it as %2.").arg(caption, typingPattern(displayFormat));
    // One arg() call fills the places in a single pass, so a "%1" within the typed text stays as
    // typed.
    return QStringLiteral("%1: \"%2\" is not a whole date.\nType it as %3.")
        .arg(caption, text, typingPattern(displayFormat));
}

QString dateOutsideText(const QString& caption, const QString& typed, const QDate& first, const QDate& last,
                        const QString& displayFormat)
{
    return QStringLiteral("%1: \"%2\" is outside the dates it takes (%3 to %4).")
        .arg(caption, typed.trimmed(), first.toString(displayFormat), last.toString(displayFormat));
}

} // namespace ui
