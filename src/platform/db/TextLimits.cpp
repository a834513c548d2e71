/*
 * Judges texts before they reach the database: first for characters it cannot take as they are,
 * then for length against the column. The list functions stop at the first fault and pair the box
 * with the clerk's sentence; an empty optional means none was found. refuseTooLong turns that
 * answer into an exception.
 */
#include "platform/db/TextLimits.h"

#include <algorithm>

namespace db {

QString tooLongMessage(const QString& caption, int characters, qsizetype has)
{
    return QStringLiteral("%1 holds at most %2 characters; this text has %3.").arg(caption).arg(characters).arg(has);
}

TextFault textFault(const QString& text)
{
    const auto unstorable = [](QChar c) { return c.isNull() || c == QChar(0xFFFE) || c == QChar(0xFFFF); };
    // Tested before the mark, so a text with both faults is reported as Unstorable.
    if (std::any_of(text.cbegin(), text.cend(), unstorable) || !text.isValidUtf16())
        return TextFault::Unstorable;
    if (text.startsWith(QChar(0xFEFF)))
        return TextFault::LeadingMark;
    return TextFault::None;
}

QString textFaultMessage(const QString& caption, TextFault fault, TextUse use)
{
    const QString done = use == TextUse::Searched ? QStringLiteral("searched for") : QStringLiteral("stored");
    switch (fault) {
    case TextFault::None: break;
    case TextFault::Unstorable: return QStringLiteral("%1 holds a character that cannot be %2.").arg(caption, done);
    case TextFault::LeadingMark:
        return QStringLiteral("%1 begins with an invisible character that cannot be %2.").arg(caption, done);
    }
    return {};
}

std::optional<LengthFault> firstTooLong(const QList<BoxText>& texts)
{
    for (const BoxText& t : texts) {
        if (const TextFault fault = textFault(t.text); fault != TextFault::None)
            return LengthFault{t.box, textFaultMessage(t.caption, fault)};
        const qsizetype n = characterCount(t.text);
        if (n > t.characters)
            return LengthFault{t.box, tooLongMessage(t.caption, t.characters, n)};
    }
    return std::nullopt;
}

std::optional<LengthFault> firstUnsearchable(const QList<SearchBox>& boxes)
{
    for (const SearchBox& b : boxes) {
        TextFault fault = textFault(b.text);
        // A blank in front hides a U+FEFF from the first test: the mark leads only once the blank
        // is cut.
        if (fault == TextFault::None)
            fault = textFault(b.text.trimmed());
        if (fault != TextFault::None)
            return LengthFault{b.box, textFaultMessage(b.caption, fault, TextUse::Searched)};
        // The untrimmed text is counted: with a limit of 5, "abcde" and one blank make 6 and are
        // refused.
        if (const qsizetype n = characterCount(b.text); b.characters > 0 && n > b.characters)
            return LengthFault{b.box, tooLongMessage(b.caption, b.characters, n)};
    }
    return std::nullopt;
}

bool unsearchable(const QString& text)
{
    // The characters stay 0, so length is not judged here, only faults.
    return firstUnsearchable({{QString(), QString(), text}}).has_value();
}

TooLongError::TooLongError(const LengthFault& fault) : DbError(fault.message), m_fault(fault) {}

void refuseTooLong(const QList<BoxText>& texts)
{
    if (const std::optional<LengthFault> fault = firstTooLong(texts))
        throw TooLongError(*fault);
}

} // namespace db
