#pragma once
// The start-up log-in row written on a connection given: start-up hands it to a thread with a
// connection of its own, so that its commit never holds the window.

#include <QSqlDatabase>
#include <QString>

namespace modAdmitPatient {

// The values of a log-in row, read on the window's thread for a writer on another.
struct LoginRowValues {
    QString employeeCode;
    QString remark;
    QString loginDateText;
    QString workstation;
};
LoginRowValues CurrentLoginRowValues();
// Writes a log-in row on the connection given, in its own transaction, and answers its number; it
// touches no shared state, so a thread with a connection of its own may run it.
qint64 WriteLoginRowOn(const QSqlDatabase& c, const LoginRowValues& values);

} // namespace modAdmitPatient
