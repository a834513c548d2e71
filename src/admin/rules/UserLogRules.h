#pragma once
// The user log as the log window reads and prints it: the search (by employee, by log-in date, the
// newest log-in first), the date form of its grid, and what each print option hands the report.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace admin {

struct UserLogFilter {
    QString userID;       // as typed; blanks only do not filter
    bool byLogDate = true;
    QDate start;
    QDate end;            // through 23:59:59 of this day
};

struct UserLogRow {
    QString logSequence;
    QString employeeID;
    QString name;
    QString loginDate;
    QString logoutDate;
    QString remarks;
};

// The log-ins that match, newest first (by log number). Failures reach the caller.
QList<UserLogRow> SearchUserLog(const QSqlDatabase& db, const UserLogFilter& filter);

// A time as the log grid shows it: "Mar  8 2026  9:05AM" (month abbreviation, day and hour in two
// places); empty for none.
QString logDateText(const QDateTime& dt);

// The print options of the log window.
enum class LogPrint { None, All, User, Selected };
struct LogPrintRequest {
    bool refused = false;
    QString refusal;     // the message when refused
    QVariantList params; // the report's three values
};
// What to print for the option: all users ("3"), the typed user ("1", the ID trimmed; refused when
// the box is empty), or the grid's current row ("2", its log number; refused when no row is current).
LogPrintRequest logPrintRequest(LogPrint option, const QString& userIdBox, const QString* currentLogSequence);

inline const QString UserLogReportFile = QStringLiteral("listuserlogs.rpt");
inline const QString UserLogCaption = QStringLiteral("User Logs");

} // namespace admin
