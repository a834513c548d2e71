/*
 * Converts the four notification choices to and from their stored digits, and reads them for one
 * admission.
 */
#include "admission/rules/SmsChoices.h"

#include "platform/db/Database.h"

namespace admission {

QString SmsChoices::text() const
{
    QString t;
    for (int d : digits)
        t += QString::number(d);
    return t;
}

SmsChoices SmsChoices::fromStored(const QString& stored)
{
    SmsChoices c;
    for (int k = 0; k < 4 && k < stored.size(); ++k) {
        const QChar ch = stored.at(k);
        // A digit from 1 to 9 counts as chosen, but choose() keeps the place's own digit, so
        // "0900" comes back from text() as "0200".
        c.choose(static_cast<Choice>(k), ch >= QLatin1Char('1') && ch <= QLatin1Char('9'));
    }
    return c;
}

SmsChoices ReadSmsChoices(const QSqlDatabase& db, const QString& idNum)
{
    const QString number = idNum.trimmed();
    if (number.isEmpty())
        return {};
    const QVariant v =
        db::scalar(db, QStringLiteral("SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?"), {number});
    return v.isValid() && !v.isNull() ? SmsChoices::fromStored(v.toString()) : SmsChoices{};
}

} // namespace admission
