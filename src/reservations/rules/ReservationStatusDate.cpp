/*
 * Turns a reservation's status date into text and back through one format built from the locale,
 * so that shown text can be parsed again.
 */
#include "reservations/rules/ReservationStatusDate.h"

#include "services/modFunctions.h"

#include <QRegularExpression>

namespace reservations {

QString statusDateFormat(const QLocale& locale)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QLatin1String("yyyy"))) {
        static const QRegularExpression shortYear(QStringLiteral("y+"));
        // M/d/yy becomes M/d/yyyy; Qt would by default read a two-digit year back as 19xx.
        date.replace(shortYear, QStringLiteral("yyyy"));
    }
    return date + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat);
}

QString statusDateText(const QDateTime& when, const QLocale& locale)
{
    return when.isValid() ? locale.toString(when, statusDateFormat(locale)) : QString();
}

QDateTime statusDateFromText(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Tried before ParseDate so that a day-first locale's 03/04/2025 stays 3 April.
    const QDateTime own = locale.toDateTime(t, statusDateFormat(locale));
    if (own.isValid())
        return own;
    return modFunctions::ParseDate(t);
}

} // namespace reservations
