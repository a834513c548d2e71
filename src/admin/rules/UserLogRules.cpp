/*
 * Reads the log-in records for the log window and works out what its print options pass to the
 * report. SearchUserLog builds one parameterised query from the filter and turns each record into
 * display texts, with logDateText forming both times. logPrintRequest touches no database: it
 * returns either the three report values or a refusal.
 */
#include "admin/rules/UserLogRules.h"

#include "admin/rules/AdminTexts.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Rights.h"

#include <QLocale>

namespace admin {

QString logDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // The C locale keeps the month names English whatever the workstation's language is.
    const QLocale c = QLocale::c();
    // Hours 0 and 12 both show as 12: 00:05 on 8 March 2026 gives "Mar  8 2026 12:05AM", and 13:05
    // gives " 1:05PM".
    const int h12 = dt.time().hour() % 12 == 0 ? 12 : dt.time().hour() % 12;
    return c.monthName(dt.date().month(), QLocale::ShortFormat) +
           QStringLiteral(" %1 %2 %3:%4%5")
               .arg(dt.date().day(), 2)
               .arg(dt.date().year())
               .arg(h12, 2)
               .arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
               .arg(dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<UserLogRow> SearchUserLog(const QSqlDatabase& db, const UserLogFilter& filter)
{
    // The outer join keeps log-ins whose employee has no row in the password table. "WHERE 1 = 1"
    // lets each filter be appended as another AND; the values must be added to params in the order
    // of their question marks.
    QString sql = QStringLiteral("SELECT A.LogSequence, A.EmployeeID, B.LastName, B.FirstName, B.MiddleInitial, "
                                 "A.LogInDate, A.LogOutDate, A.Remarks FROM Patient_Data.tbAdm_UserLogin A "
                                 "LEFT OUTER JOIN Password.tbPasswordMain B ON A.EmployeeID = B.EmployeeID "
                                 "WHERE 1 = 1");
    QVariantList params;
    if (!filter.userID.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.EmployeeID = ?");
        params << filter.userID.trimmed();
    }
    if (filter.byLogDate) {
        sql += QStringLiteral(" AND A.LogInDate >= ? AND A.LogInDate < ?");
        // The upper bound is the start of the day after filter.end and is itself excluded: an end
        // of 8 March takes everything before 9 March 00:00, fractions of the last second included.
        params << db::toDb(filter.start.startOfDay()) << db::toDb(filter.end.addDays(1).startOfDay());
    }
    sql += QStringLiteral(" ORDER BY A.LogSequence DESC");
    QList<UserLogRow> out;
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        UserLogRow r;
        r.logSequence = db::trimmedText(q.value(0));
        r.employeeID = db::trimmedText(q.value(1));
        r.name = Patient_Data::userLogName(db::textOf(q.value(2)), db::textOf(q.value(3)), db::textOf(q.value(4)));
        r.loginDate = logDateText(db::fromDb(q.value(5)));
        r.logoutDate = logDateText(db::fromDb(q.value(6)));
        r.remarks = db::textOf(q.value(7));
        out << r;
    }
    return out;
}

LogPrintRequest logPrintRequest(LogPrint option, const QString& userIdBox, const QString* currentLogSequence)
{
    LogPrintRequest r;
    switch (option) {
    case LogPrint::None:
        // Refused without a text, unlike the refusals below, which carry a message.
        r.refused = true;
        break;
    case LogPrint::All:
        r.params = {QStringLiteral("3"), QString(), QString()};
        break;
    case LogPrint::User:
        if (userIdBox.isEmpty()) {
            r.refused = true;
            r.refusal = Text::UserIdBlank;
        } else {
            r.params = {QStringLiteral("1"), userIdBox.trimmed(), QString()};
        }
        break;
    case LogPrint::Selected:
        // A null pointer stands for "no current row".
        if (!currentLogSequence) {
            r.refused = true;
            r.refusal = Text::NoUserChosen;
        } else {
            r.params = {QStringLiteral("2"), *currentLogSequence, QString()};
        }
        break;
    }
    return r;
}

} // namespace admin
