#include "platform/db/TextLimits.h"

namespace db {

QString tooLongMessage(const QString& caption, int characters, qsizetype has)
{
    return QStringLiteral("%1 holds at most %2 characters; this text has %3.").arg(caption).arg(characters).arg(has);
}

std::optional<LengthFault> firstTooLong(const QList<BoxText>& texts)
{
    for (const BoxText& t : texts) {
        if (t.text.contains(QChar(0)) || !t.text.isValidUtf16())
            return LengthFault{t.box, QStringLiteral("%1 holds a character that cannot be stored.").arg(t.caption)};
        const qsizetype n = characterCount(t.text);
        if (n > t.characters)
            return LengthFault{t.box, tooLongMessage(t.caption, t.characters, n)};
    }
    return std::nullopt;
}

TooLongError::TooLongError(const LengthFault& fault) : DbError(fault.message), m_fault(fault) {}

void refuseTooLong(const QList<BoxText>& texts)
{
    if (const std::optional<LengthFault> fault = firstTooLong(texts))
        throw TooLongError(*fault);
}

} // namespace db
