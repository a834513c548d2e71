#pragma once
// The date and time a window hands the admission object as text, "08/07/2025 03:05 PM" (seconds
// may follow the minutes), read the one way for the discharge and the room transfer.

#include <QDateTime>
#include <QString>

namespace classlib {

// The moment of the text, the blanks around it ignored; an invalid moment for any other text.
inline QDateTime parseHandedDateTime(const QString& text)
{
    QDateTime at = QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    if (!at.isValid())
        at = QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return at;
}

} // namespace classlib
