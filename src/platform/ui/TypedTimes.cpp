/*
 * Turns typed text into a QTime and sorts unfinished text from text that cannot be a time.
 * readTypedTime tries three patterns in turn and then checks the ranges, so it alone decides what
 * counts as a time. typedTimeState asks it first and looks at length and characters only when it
 * finds none.
 */
#include "platform/ui/TypedTimes.h"

#include <QRegularExpression>

namespace ui {

namespace {

// The longest text a time is typed as: "12:30 PM" and a blank or two to spare.
constexpr qsizetype kLongest = 10;

// "AM", "PM", "A" or "P" in any letters: 0 none, 1 AM, 2 PM.
int halfOfDay(const QString& suffix)
{
    if (suffix.isEmpty())
        return 0;
    return suffix.front().toUpper() == u'A' ? 1 : 2;
}

} // namespace

std::optional<QTime> readTypedTime(const QString& typed)
{
    static const QRegularExpression withColon(QStringLiteral("^(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm]?)?$"));
    // The minutes must have two digits, so the hour gives one back when needed: "230" reads as 2
    // and 30, "1430" as 14 and 30.
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{1,2})(\\d{2})\\s*([AaPp][Mm]?)?$"));
    static const QRegularExpression hourOnly(QStringLiteral("^(\\d{1,2})\\s*([AaPp][Mm]?)$"));
    const QString text = typed.trimmed();
    int hour = -1, minute = 0, half = 0;
    QRegularExpressionMatch m = withColon.match(text);
    if (!m.hasMatch())
        m = digitsOnly.match(text);
    if (m.hasMatch()) {
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
        half = halfOfDay(m.captured(3));
    } else if (const QRegularExpressionMatch h = hourOnly.match(text); h.hasMatch()) {
        hour = h.captured(1).toInt();
        half = halfOfDay(h.captured(2));
    } else {
        return std::nullopt;
    }
    if (minute > 59)
        return std::nullopt;
    if (half != 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half is added: 12 AM gives 0, 12 PM gives 12, 2
        // PM gives 14.
        hour = hour % 12 + (half == 2 ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

TypedTime typedTimeState(const QString& typed)
{
    // Asked before the length test, so a time padded with many blanks is still Whole.
    if (readTypedTime(typed))
        return TypedTime::Whole;
    if (typed.size() > kLongest)
        return TypedTime::Foreign;
    for (const QChar c : typed) {
        // QChar::isDigit also accepts digits of other scripts, which \d in the patterns does not
        // match.
        const bool digit = c.isDigit() && c.unicode() < 128;
        if (!digit && c != u':' && c != u' ' && !QStringLiteral("AaPpMm").contains(c))
            return TypedTime::Foreign;
    }
    return TypedTime::Partial;
}

QString notAWholeTimeText(const QString& caption, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QStringLiteral("%1: no time was typed.\nType it as hh:mm AM or PM, or as hh:mm on the 24-hour clock.")
            .arg(caption);
    return QStringLiteral("%1: \"%2\" is not a time.\nType it as hh:mm AM or PM, or as hh:mm on the 24-hour clock.")
        .arg(caption, text);
}

} // namespace ui
