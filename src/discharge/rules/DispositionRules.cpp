/*
 * Reads the result and disposition rows in use and interprets their texts for callers that hold
 * plain strings. The two loaders differ only in their SQL and share one reader. The recognisers
 * trim and lower-case a text before comparing it, except the transfer check, which compares it as
 * it stands. The date helpers build on one another and use the same format for writing and reading
 * back. Nothing is kept between calls.
 */
#include "discharge/rules/DispositionRules.h"

#include "discharge/rules/DischargeTexts.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace discharge {

namespace {
// The order of the SELECT list matters: column 0 becomes the id, trimmed, and column 1 the text,
// kept as stored.
QList<ListEntry> readList(const QSqlDatabase& db, const QString& sql)
{
    QList<ListEntry> out;
    QSqlQuery q = db::exec(db, sql);
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

QString lower(const QString& text)
{
    return text.trimmed().toLower();
}
} // namespace

QList<ListEntry> LoadResults(const QSqlDatabase& db)
{
    // The cast puts id "10" after "9"; sorted as text it would come before "2". A null id is read
    // as "0".
    return readList(db, QStringLiteral("SELECT COALESCE(ResultID, '0') AS ResultID, COALESCE(Result, '') AS Result "
                                       "FROM Patient_Data.tbAdmResult WHERE Status = 1 "
                                       "ORDER BY CAST(ResultID AS INTEGER)"));
}

QList<ListEntry> LoadDispositions(const QSqlDatabase& db)
{
    return readList(db, QStringLiteral("SELECT COALESCE(DispositionID, '') AS DispositionID, "
                                       "COALESCE(Disposition, '') AS Disposition "
                                       "FROM Patient_Data.tbAdmDisposition WHERE Status = 1 "
                                       "ORDER BY CAST(DispositionID AS INTEGER)"));
}

bool isDeath(const QString& text)
{
    const QString t = lower(text);
    return t == u"died" || t == u"expired";
}

bool isAutopsied(const QString& text)
{
    return lower(text) == u"autopsied";
}

bool suitsADeath(const QString& disposition)
{
    const QString d = lower(disposition);
    return d == u"discharged" || d == u"expired" || d == u"autopsied";
}

bool enablesTransferTo(const QString& disposition)
{
    return disposition == u"Transfered" || disposition == u"Transferred";
}

int findByText(const QStringList& entries, const QString& text)
{
    const QString wanted = lower(text);
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).toLower() == wanted)
            return i;
    return -1;
}

QString HowDischargeID(int option)
{
    // The upper bound is the number of captions: option 5 gives "6", option 6 an empty text.
    return option >= 0 && option < HowDischargedCaptions.size() ? QString::number(option + 1) : QString();
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString timeText(const QTime& t)
{
    return t.toString(QStringLiteral("hh:mm AP"));
}

QString dateTimeText(const QDate& d, const QTime& t)
{
    return dateText(d) + QLatin1Char(' ') + timeText(t);
}

QDateTime fromDateTimeText(const QString& text)
{
    // Reads back what dateTimeText writes: "08/07/2025 03:05 PM" becomes 15:05 on 7 August 2025,
    // with zero seconds.
    return QDateTime::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

QString Text::AuditRemark(const QString& lastName, const QString& firstName, const QString& middleName,
                          const QString& idNum, const QString& hospNum)
{
    return QStringLiteral("Discharge Patient: ") + lastName + QLatin1Char(',') + firstName + QLatin1Char(' ') +
           middleName + QStringLiteral(" with IDNum: ") + idNum.trimmed() + QStringLiteral(" and Hospnum: ") +
           hospNum.trimmed() + QLatin1Char(' ');
}

} // namespace discharge
