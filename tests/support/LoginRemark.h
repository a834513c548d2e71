#pragma once
// Where a save's remark goes among the clerk's log-in rows: the row the saved record names (the one
// start-up opened), else the clerk's latest open row; a remark no open row takes comes back in the
// save's result for the window to log. The rows and the check are shared by the saves that write one
// (the transfer, the discharge); each test gives its save and the remark it writes.

#include "Seed.h"

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QtTest>
#include <functional>

namespace testsupport {

// The rows of a remark test: call from its _data function.
inline void loginRemarkRows()
{
    QTest::addColumn<bool>("named");  // the record names the start-up row (else: none)
    QTest::addColumn<bool>("closed"); // the start-up row is logged out
    QTest::addColumn<int>("taken");   // the row that takes the remark: 1 the start-up row, 2 the latest, 0 none
    QTest::newRow("the start-up row named") << true << false << 1;
    QTest::newRow("none named: the clerk's latest open row") << false << false << 2;
    QTest::newRow("the row named is closed: back to the window") << true << true << 0;
}

// Runs the current row of loginRemarkRows. The database's latest log-in row is the start-up row; the
// clerk gets a later open row of his own, and the start-up row is logged out at loggedOut where the row
// says so. save(loginSequence, notWritten) then saves a record that names loginSequence (0: none),
// checks what it saved besides the remark, and gives back the remark the result says was not written.
// Each row ends with `remark` after "LogIn:" in the row that takes it, and nothing added to the other.
inline void checkLoginRemark(const QSqlDatabase& d, const QString& clerk, const QDateTime& loggedOut,
                             const QString& remark,
                             const std::function<void(qint64 loginSequence, QString& notWritten)>& save)
{
    QFETCH(bool, named);
    QFETCH(bool, closed);
    QFETCH(int, taken);
    const qint64 first =
        db::scalar(d, QStringLiteral("SELECT MAX(LogSequence) FROM Patient_Data.tbAdm_UserLogin")).toLongLong();
    const qint64 second = seed::loginRow(d, clerk);
    if (closed)
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ? WHERE LogSequence = ?"),
                 {db::toDb(loggedOut), first});

    QString notWritten;
    save(named ? first : 0, notWritten);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(notWritten, taken == 0 ? remark : QString());
    const auto remarksOf = [&d](qint64 row) {
        return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                          {row})
            .toString();
    };
    const QString logIn = QStringLiteral("LogIn:");
    QCOMPARE(remarksOf(first), taken == 1 ? logIn + remark : logIn);
    QCOMPARE(remarksOf(second), taken == 2 ? logIn + remark : logIn);
}

} // namespace testsupport
