#pragma once
// Where a save's remark goes among the clerk's log-in rows: the row the saved record names (the one
// start-up opened), else the clerk's latest open row; a remark no open row takes comes back in the
// save's result for the window to log. The rows and the check are shared by the saves that write one
// (the transfer, the discharge); each test gives its save and the remark it writes.

#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "services/modAdmitPatient.h"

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

// A save given a connection other than the one of the user logged in, and a clerk and log-in row
// other than the start-up ones the module holds (UserEmployeeCode, LoginSequence), writes its remark
// through that connection to that row: rolled back with the caller's transaction on that connection,
// nothing is left; committed, the remark is in the row given, and the start-up row and the given
// clerk's later open row are as they were.
// save(db, clerk, loginSequence) saves once on db, handing it that clerk and row.
inline void checkRemarkGoesWhereTheSaveIsGiven(
    const TestDb& testDb, const QString& remark,
    const std::function<void(const QSqlDatabase& db, const QString& clerk, qint64 loginSequence)>& save)
{
    const QSqlDatabase d = testDb.db();
    const QString startUpClerk = QStringLiteral("1001");
    const QString givenClerk = QStringLiteral("1002");
    const qint64 startUp = seed::loginRow(d, startUpClerk);
    const qint64 given = seed::loginRow(d, givenClerk);
    const qint64 givenClerksLatest = seed::loginRow(d, givenClerk); // not the row given
    modAdmitPatient::UserEmployeeCode = startUpClerk;
    modAdmitPatient::LoginSequence = startUp;
    const auto remarksOf = [&d](qint64 row) {
        return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                          {row})
            .toString();
    };
    const QString logIn = QStringLiteral("LogIn:");
    const auto other = testDb.openAnother();
    {
        db::Transaction outer(other->database());
        save(other->database(), givenClerk, given);
        outer.rollback();
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(remarksOf(given), logIn);
    save(other->database(), givenClerk, given);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(remarksOf(given), logIn + remark);
    QCOMPARE(remarksOf(startUp), logIn);
    QCOMPARE(remarksOf(givenClerksLatest), logIn);
    modAdmitPatient::UserEmployeeCode.clear();
    modAdmitPatient::LoginSequence = 0;
}

} // namespace testsupport
