// New control and admission numbers, the audit rows of patient-information changes and the remarks
// of the log-in row.
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/Counters.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QFile>
#include <QSet>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
// An unreadable or absent log comes back as an empty text, not as a failure, so a caller's
// contains() check then fails and prints nothing of the log.
QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Reads the remark straight from the table by its sequence, past the code under test. A NULL
// remark comes out as an empty text here, so this helper cannot tell the two apart.
QString remarksOf(const QSqlDatabase& d, qint64 seq)
{
    return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                      {seq})
        .toString();
}

// Chooses which of the three kinds of number a data row works on, so one test body can serve all
// of them.
enum class Op { FileNum, IDNum, NewBornIDNum };
} // namespace

// Lets Op be a column of test data and be fetched again with QFETCH. The macro specialises a
// template of Qt, so it has to stand outside the unnamed namespace and after the enum.
Q_DECLARE_METATYPE(Op)

class tst_numbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void numbersAreDrawnInTheSavingTransaction();
    void anAdmissionNumberOnFileIsSkipped();
    void emptyOrFailingNumbers_data();
    void emptyOrFailingNumbers();
    void numbersNeverRepeatAcrossConnections();
    void auditRowCarriesUserModuleAndVersion();
    void remarksAppendWithNothingBetween();
    void remarksGoToTheStartUpRowElseTheEmployeesOpenRow();
    void remarkWithoutAnOpenRowGoesToTheTechnicalLog();
    void remarksAppendedAtOnceLoseNothing();
    void remarkTexts_data();
    void remarkTexts();

private:
    // Replaced before each test function and each data row, so counters moved by one row are not
    // seen by the next.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

// Qt Test calls this before each test function and again before each data row. The database must
// exist before signIn, which takes it as its argument, and the sign-in must come before ActiveUser
// is read.
void tst_numbers::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    signIn(*m_db);
    // The log-in row tests use this global both to seed rows and to name the employee of a remark,
    // so it must match the signed-in user.
    UserEmployeeCode = ActiveUser->employeecode();
}

// Runs after a failed check as well, because a failing QVERIFY merely returns from its test
// function. The globals and hooks changed by a test are therefore undone here and not at the end
// of that test.
void tst_numbers::cleanup()
{
    // emptyOrFailingNumbers replaces one of the number procedures; left in place, the substitute
    // would feed the tests that run later in the same process.
    ResetNumberProcedures();
    NewFileNum.clear();
    NewIDNum.clear();
    // An empty function takes the place of the fixed time that auditRowCarriesUserModuleAndVersion
    // sets.
    db::setClockOverride({});
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// The digits are padded to eight places, so 99999999 is the last number that fits and 100000000,
// with nine digits, has to be refused and not cut or widened.
void tst_numbers::formats_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected"); // empty: refused
    // 42 has two digits, so six zeros go in front.
    QTest::newRow("control number") << Op::FileNum << qint64(42) << QStringLiteral("00000042");
    QTest::newRow("control number, last") << Op::FileNum << qint64(99999999) << QStringLiteral("99999999");
    QTest::newRow("control number, used up") << Op::FileNum << qint64(100000000) << QString();
    QTest::newRow("admission number") << Op::IDNum << qint64(1234) << QStringLiteral("00001234");
    // The prefix comes on top of the eight digits: 7 becomes NB and 00000007, ten characters in
    // all. The limit therefore counts the digits alone, as the used-up row shows.
    QTest::newRow("newborn number") << Op::NewBornIDNum << qint64(7) << QStringLiteral("NB00000007");
    QTest::newRow("newborn number, used up") << Op::NewBornIDNum << qint64(100000000) << QString();
}

void tst_numbers::formats()
{
    QFETCH(Op, op);
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    const auto format = [op](qint64 v) {
        switch (op) {
        case Op::FileNum: return Patient_Data::formatFileNum(v);
        case Op::IDNum: return Patient_Data::formatIDNum(v);
        case Op::NewBornIDNum: return Patient_Data::formatNewBornIDNum(v);
        }
        // Satisfies the compiler after a switch that already returns for each value of Op.
        return QString();
    };
    // The refusal has to be a db::DbError; another exception type fails the row. The return keeps
    // the comparison below from calling format(n) again, where the throw would escape the test.
    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, format(n));
        return;
    }
    QCOMPARE(format(n), expected);
}

void tst_numbers::anAdmissionNumberOnFileIsSkipped()
{
    // A counter behind the numbers on file (rows another program wrote, a counter set back): the draw
    // goes on past the history's 00026100 and the demo's 00026101 to 00026160 to the first free number.
    const QSqlDatabase d = ActiveUser->sqlconnection();
    // The next draw would give 26100, which is taken. With 26100 to 26160 in use, 61 numbers are
    // passed over before 26161.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET IDNum = 26099 WHERE ID = 1"));
    QVERIFY(GetNewIDNum());
    QCOMPARE(NewIDNum, QStringLiteral("00026161"));
    // The second draw shows that the counter itself moved to the number found: it goes on with
    // 26162 and does not return 26161 again.
    QVERIFY(GetNewIDNum());
    QCOMPARE(NewIDNum, QStringLiteral("00026162"));
    // Passing over used numbers is not reported to the clerk.
    QVERIFY(m_boxes->boxes.shown.empty());
}

// The draws take no connection argument, so the transaction is opened on ActiveUser's own
// connection. The test depends on the draws using that same connection; otherwise the rollback
// would not reach the counters.
void tst_numbers::numbersAreDrawnInTheSavingTransaction()
{
    const QSqlDatabase d = ActiveUser->sqlconnection();
    {
        // The block ends without commit(), so the transaction is rolled back when tx goes out of
        // scope, and the three counter changes go with it.
        db::Transaction tx(d);
        QVERIFY(GetNewIDNum());
        QCOMPARE(NewIDNum, QStringLiteral("00000001"));
        QVERIFY(GetNewFileNum());
        QCOMPARE(NewFileNum, QStringLiteral("00000001"));
        // A newborn number is delivered in NewIDNum too and overwrites the admission number drawn
        // before. Its series is separate: it starts at 1 although admission number 1 has been
        // drawn.
        QVERIFY(GetNewBornIDNum());
        QCOMPARE(NewIDNum, QStringLiteral("NB00000001"));
        // not committed: the save failed, the numbers go back
    }
    {
        // Getting 00000001 a second time proves the rollback; a counter kept outside the
        // transaction would give 00000002 here.
        db::Transaction tx(d);
        QVERIFY(GetNewIDNum());
        QCOMPARE(NewIDNum, QStringLiteral("00000001"));
        // A second draw in the same transaction sees the first one's uncommitted change, so one
        // save may draw several numbers.
        QVERIFY(GetNewIDNum());
        QCOMPARE(NewIDNum, QStringLiteral("00000002"));
        QVERIFY(GetNewBornIDNum());
        QCOMPARE(NewIDNum, QStringLiteral("NB00000001"));
        // Makes admission numbers 1 and 2 permanent, which is why the draw after the block gives
        // 3.
        tx.commit();
    }
    QVERIFY(GetNewIDNum()); // outside a transaction it commits by itself
    QCOMPARE(NewIDNum, QStringLiteral("00000003"));
    QVERIFY(m_boxes->boxes.shown.empty());
}

// The three kinds differ in what they accept and what they show, so the rows must not be levelled
// out: an empty text passes as a control number but is refused for the other two.
void tst_numbers::emptyOrFailingNumbers_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("given"); // 0 empty text, 1 null, 2 failure
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");   // empty: none
    QTest::addColumn<bool>("errorBox"); // critical icon, title "Error"

    const QString control = QStringLiteral("Unable to assign a new Control Number");
    const QString admission = QStringLiteral("Unable to assign a new Admission Number");
    // Counts as success without a box, and NewFileNum ends up empty. A caller that needs a control
    // number cannot rely on the return value alone.
    QTest::newRow("control, empty") << Op::FileNum << 0 << true << QString() << false;
    QTest::newRow("control, null") << Op::FileNum << 1 << false << control << true;
    QTest::newRow("control, failure") << Op::FileNum << 2 << false << control << true;
    QTest::newRow("admission, empty") << Op::IDNum << 0 << false << admission << true;
    QTest::newRow("admission, null") << Op::IDNum << 1 << false << admission << true;
    QTest::newRow("admission, failure") << Op::IDNum << 2 << false << admission << true;
    QTest::newRow("newborn, empty") << Op::NewBornIDNum << 0 << false << admission << true;
    // Here the clerk sees the exception's own text, in a box without an icon and under the
    // program's title. The other two kinds replace that text with their fixed message and show the
    // error icon.
    QTest::newRow("newborn, failure") << Op::NewBornIDNum << 2 << false << QStringLiteral("counter is gone") << false;
}

void tst_numbers::emptyOrFailingNumbers()
{
    QFETCH(Op, op);
    QFETCH(int, given);
    QFETCH(bool, result);
    QFETCH(QString, box);
    QFETCH(bool, errorBox);

    // Stands in for the database procedure, so each outcome can be produced without damaging the
    // counter table.
    const auto procedure = [given](const QSqlDatabase&) -> QVariant {
        if (given == 2)
            throw db::DbError(QStringLiteral("counter is gone"));
        // An empty text and a null are different results here. In Qt 6 a QVariant holding a null
        // QString is not null itself, so the null case is built from the type alone.
        return given == 0 ? QVariant(QStringLiteral("")) : QVariant(QMetaType::fromType<QString>());
    };
    // A marker that no draw would produce; it shows afterwards whether the global was written or
    // left alone.
    NewFileNum = QStringLiteral("before");
    NewIDNum = QStringLiteral("before");
    bool ok = false;
    switch (op) {
    case Op::FileNum:
        NumberProcedures().fileNum = procedure;
        ok = GetNewFileNum();
        break;
    case Op::IDNum:
        NumberProcedures().idNum = procedure;
        ok = GetNewIDNum();
        break;
    case Op::NewBornIDNum:
        NumberProcedures().newBornIDNum = procedure;
        ok = GetNewBornIDNum();
        break;
    }
    QCOMPARE(ok, result);
    // The empty result really was stored: the marker has been replaced, not kept.
    if (op == Op::FileNum && result)
        QCOMPARE(NewFileNum, QString());
    // A failed draw leaves the number of an earlier draw standing. Callers must go by the returned
    // bool, since the global may still hold a plausible but old number.
    if (!result)
        QCOMPARE(op == Op::FileNum ? NewFileNum : NewIDNum, QStringLiteral("before"));
    if (box.isEmpty()) {
        QVERIFY(m_boxes->boxes.shown.empty());
        return;
    }
    QCOMPARE(m_boxes->boxes.texts(), QStringList{box});
    // Taking the front element is valid because the comparison above has just established that
    // exactly one box was shown.
    const ui::Box& shown = m_boxes->boxes.shown.front();
    QCOMPARE(shown.icon, errorBox ? ui::Icon::Critical : ui::Icon::None);
    QCOMPARE(shown.title, errorBox ? QStringLiteral("Error") : ui::programTitle());
}

void tst_numbers::numbersNeverRepeatAcrossConnections()
{
    // Two workstations save admissions at once: each draws its number inside its own saving
    // transaction and stores it in a column with a unique index.
    const QSqlDatabase d = m_db->db();
    // Kind records who stored the row: the worker's index for admission and newborn numbers, F for
    // control numbers. NOT NULL makes a null number fail at the insert.
    db::exec(d,
             QStringLiteral("CREATE TABLE Patient_Data.tbTestNumbers (IDNum VARCHAR(20) NOT NULL, Kind VARCHAR(1))"));
    // With this index a number drawn twice breaks the second insert, so a repeat shows up as an
    // error and not just as a wrong count.
    db::exec(d, db::Dialect(d).translateSchema(
                    QStringLiteral("CREATE UNIQUE INDEX ux_tbTestNumbers ON Patient_Data.tbTestNumbers (IDNum)")));
    constexpr int perWorker = 30;
    // Each worker uses the connection it is handed, not the one outside, because a Qt connection
    // belongs to the thread that opened it.
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int w) {
        for (int i = 0; i < perWorker; ++i) {
            db::Transaction tx(c);
            // With 30 rounds, i = 2, 5, up to 29 draw newborn numbers: 10 for each worker, leaving
            // 20 admission numbers each.
            const QVariant idNum =
                (i % 3 == 2) ? Patient_Data::sp_Adm_GetNewBornIDNum(c) : Patient_Data::sp_adm_GetNewIDNum(c);
            db::exec(c, QStringLiteral("INSERT INTO Patient_Data.tbTestNumbers (IDNum, Kind) VALUES (?, ?)"),
                     {idNum, QString::number(w)});
            const QVariant fileNum = Patient_Data::sp_Adm_GetNewFileNum(c);
            // Control and admission numbers have the same eight-digit form and both start at
            // 00000001. The added F keeps the two series from clashing in the one unique index.
            db::exec(c, QStringLiteral("INSERT INTO Patient_Data.tbTestNumbers (IDNum, Kind) VALUES (?, 'F')"),
                     {QStringLiteral("F") + fileNum.toString()});
            tx.commit();
        }
    });
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    // Two workers, 30 rounds, two rows a round: 120 rows.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbTestNumbers")).toInt(), 4 * perWorker);
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbTestNumbers WHERE IDNum LIKE 'NB%'")).toInt(),
        2 * (perWorker / 3));
    // The counters went up by exactly what was drawn: no gap, no repeat.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT MAX(IDNum) FROM Patient_Data.tbTestNumbers WHERE IDNum LIKE '0%'"))
                 .toString(),
             Patient_Data::formatIDNum(2 * (perWorker - perWorker / 3)));
    // Zero padding makes the highest text also the highest number. Two workers with 30 draws each
    // must end at F00000060, just as the admission numbers above must end at 00000040.
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT MAX(IDNum) FROM Patient_Data.tbTestNumbers WHERE Kind = 'F'")).toString(),
        QStringLiteral("F") + Patient_Data::formatFileNum(2 * perWorker));
}

void tst_numbers::auditRowCarriesUserModuleAndVersion()
{
    const QDateTime now(QDate(2024, 3, 7), QTime(14, 5, 9));
    // With the time held still, TransDate can be compared for equality and not just for a range.
    db::setClockOverride([now] { return now; });
    // The rows written here are those after the demo's own.
    const int before =
        db::scalar(m_db->db(), QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM Patient_Data.tbAdmPatientInfoUpdate"))
            .toInt();
    // The blanks around the two numbers are there to be trimmed, while the blank and line break
    // around the remark have to survive; the checks below tell these apart.
    LogPatientInfoUpdate(m_db->db(), ActiveUser->employeecode(), QStringLiteral("  000123 "),
                         QStringLiteral(" 00004567  "), QStringLiteral(" Room from `101` to `203`\n"));
    QSqlQuery q = db::exec(m_db->db(),
                           QStringLiteral("SELECT Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version "
                                          "FROM Patient_Data.tbAdmPatientInfoUpdate WHERE ID > ?"),
                           {before});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("000123"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("00004567"));
    QCOMPARE(db::fromDb(q.value(2)), now);
    QCOMPARE(q.value(3).toString(), demo::ClerkCode);
    QCOMPARE(q.value(4).toString(), QStringLiteral(" Room from `101` to `203`\n"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("Quorvande"));
    QCOMPARE(q.value(6).toString(), ProgramVersion());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(q.value(6).toString()).hasMatch());
    // One call writes one row, no more.
    QVERIFY(!q.next());

    // A text with an apostrophe is stored as it is.
    LogPatientInfoUpdate(m_db->db(), ActiveUser->employeecode(), QStringLiteral("000124"), QStringLiteral("00004568"),
                         QStringLiteral("O'Brien's room"));
    QCOMPARE(db::scalar(m_db->db(),
                        QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate "
                                       "WHERE Hospnum = ?"),
                        {QStringLiteral("000124")})
                 .toString(),
             QStringLiteral("O'Brien's room"));
}

void tst_numbers::remarksAppendWithNothingBetween()
{
    const QSqlDatabase d = m_db->db();
    // The seeded row starts with the text LogIn: which the expected remarks below therefore carry
    // in front.
    LoginSequence = seed::loginRow(d, UserEmployeeCode);
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, LogRemark::WatcherSaved);
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, LogRemark::RoomTransferSaved);
    // The blanks around the number are dropped when the remark is built, so the row shows 00000042
    // with one blank before it.
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence,
                                     LogRemark::DischargeSaved(QStringLiteral(" 00000042 ")));
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, QStringLiteral("O'Neil's bed; "));
    QCOMPARE(remarksOf(d, LoginSequence),
             QStringLiteral("LogIn:Save Watcher; Save Room Transfer; Save Discharge Patient 00000042; O'Neil's bed; "));

    // A row whose remarks are NULL starts from an empty text.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET Remarks = NULL WHERE LogSequence = ?"),
             {LoginSequence});
    // In SQL, joining a text to NULL gives NULL, so without special care this remark would be
    // lost. The result has no LogIn: in front because the update above removed it.
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, LogRemark::ReservationSaved);
    QCOMPARE(remarksOf(d, LoginSequence), QStringLiteral("Saving Room Reservation; "));
}

void tst_numbers::remarksGoToTheStartUpRowElseTheEmployeesOpenRow()
{
    const QSqlDatabase d = m_db->db();
    // The order of these rows matters: the start-up row is neither the employee's first nor the
    // last, so picking a row by age instead of by sequence would be caught.
    const qint64 older = seed::loginRow(d, UserEmployeeCode);
    const qint64 startUp = seed::loginRow(d, UserEmployeeCode);
    const qint64 other = seed::loginRow(d, demo::SecondClerkCode);
    const qint64 latest = seed::loginRow(d, UserEmployeeCode);

    // The row start-up opened, also when the remark names another employee (after an unlock).
    LoginSequence = startUp;
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, LogRemark::WatcherSaved);
    // The sequence outweighs the employee code: the second clerk has an open row, yet the remark
    // goes to the start-up row.
    clsAccountStatus::Update_LogFile(d, demo::SecondClerkCode, LoginSequence, LogRemark::RoomStatusUpdated);
    QCOMPARE(remarksOf(d, startUp), QStringLiteral("LogIn:Save Watcher; Update Room Status; "));
    QCOMPARE(remarksOf(d, older), QStringLiteral("LogIn:"));
    QCOMPARE(remarksOf(d, other), QStringLiteral("LogIn:"));
    QCOMPARE(remarksOf(d, latest), QStringLiteral("LogIn:"));

    // Without a start-up row: the employee's latest open row.
    LoginSequence = 0;
    // Three rows of this employee are open; the last one opened is taken, not the start-up row
    // used a moment ago.
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence, LogRemark::Admitted(QStringLiteral("000777")));
    QCOMPARE(remarksOf(d, latest), QStringLiteral("LogIn:000777 Admitted; "));
    clsAccountStatus::Update_LogFile(d, demo::SecondClerkCode, LoginSequence,
                                     LogRemark::InformationUpdated(QStringLiteral("000778")));
    QCOMPARE(remarksOf(d, other), QStringLiteral("LogIn:000778 information was Updated; "));
    QCOMPARE(remarksOf(d, older), QStringLiteral("LogIn:"));
}

void tst_numbers::remarkWithoutAnOpenRowGoesToTheTechnicalLog()
{
    const QSqlDatabase d = m_db->db();
    const qint64 closed = seed::loginRow(d, UserEmployeeCode);
    LoginSequence = closed;
    // Closes the row the way a log-out does, so the sequence still points to an existing row but
    // no longer to an open one.
    Patient_Data::SP_Adm_UserLogin_Update(d, UserEmployeeCode, QString::number(closed));
    // Removes what earlier tests logged; otherwise an old entry could satisfy the contains()
    // checks below.
    QFile::remove(user::clsWenlocke::logFilePath());

    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence,
                                     QStringLiteral("Save Watcher; ")); // the start-up row is closed
    LoginSequence = 0;
    // Second way to find no row: no sequence is given and the employee has no open row left to
    // fall back on.
    clsAccountStatus::Update_LogFile(d, UserEmployeeCode, LoginSequence,
                                     LogRemark::ContinueWithUnpaidBill(QStringLiteral("000321")));

    QCOMPARE(remarksOf(d, closed), QStringLiteral("LogIn:"));
    const QString log = technicalLog();
    QVERIFY2(log.contains(QStringLiteral("Save Watcher; ")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Continue with unpaid bill for 000321; ")), qPrintable(log));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_numbers::remarksAppendedAtOnceLoseNothing()
{
    const QSqlDatabase d = m_db->db();
    // Starts with no remark text, so each semicolon counted at the end comes from the workers.
    const qint64 seq = seed::loginRow(d, UserEmployeeCode, QString());
    constexpr int perWindow = 40;
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int w) {
        for (int i = 0; i < perWindow; ++i) {
            const int changed = Patient_Data::sp_Adm_UpdateLogRemarks(c, UserEmployeeCode,
                                                                      QStringLiteral("W%1-%2; ").arg(w).arg(i), seq);
            // Throwing ends the worker and brings the fault back through errors; a QVERIFY inside
            // the lambda would return from the lambda alone.
            if (changed != 1)
                throw std::runtime_error("no row changed");
        }
    });
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    const QString remarks = remarksOf(d, seq);
    // The "; " belongs to the text searched for: without it W0-1 would also be found inside W0-10,
    // and a lost remark could go unnoticed.
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < perWindow; ++i)
            QVERIFY2(remarks.contains(QStringLiteral("W%1-%2; ").arg(w).arg(i)), qPrintable(remarks));
    // Two workers with 40 remarks each give 80 semicolons. The loop above shows that none is
    // missing, and the count that none was written twice.
    QCOMPARE(remarks.count(u';'), 2 * perWindow);
}

// Each text brings its own closing "; " because the append adds no separator. Leaving it out of
// one would run that remark into the next.
void tst_numbers::remarkTexts_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("expected");
    QTest::newRow("admitted") << LogRemark::Admitted(QStringLiteral("000123")) << QStringLiteral("000123 Admitted; ");
    QTest::newRow("updated") << LogRemark::InformationUpdated(QStringLiteral("000123"))
                             << QStringLiteral("000123 information was Updated; ");
    QTest::newRow("discharge") << LogRemark::DischargeSaved(QStringLiteral(" 00000042 "))
                               << QStringLiteral("Save Discharge Patient 00000042; ");
    QTest::newRow("transfer") << LogRemark::RoomTransferSaved << QStringLiteral("Save Room Transfer; ");
    QTest::newRow("room status") << LogRemark::RoomStatusUpdated << QStringLiteral("Update Room Status; ");
    QTest::newRow("watcher") << LogRemark::WatcherSaved << QStringLiteral("Save Watcher; ");
    QTest::newRow("reservation") << LogRemark::ReservationSaved << QStringLiteral("Saving Room Reservation; ");
    QTest::newRow("unpaid bill") << LogRemark::ContinueWithUnpaidBill(QStringLiteral("000123"))
                                 << QStringLiteral("Continue with unpaid bill for 000123; ");
}

void tst_numbers::remarkTexts()
{
    QFETCH(QString, remark);
    QFETCH(QString, expected);
    QCOMPARE(remark, expected);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
QTEST_MAIN(tst_numbers)
#include "tst_numbers.moc"
