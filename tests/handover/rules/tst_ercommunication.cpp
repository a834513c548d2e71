// The ER/OPD inbox's rules on the database: the list (one line per patient with his newest request,
// the limit counted after that rule), the admit check and the revoke, which changes only a pending
// request of a patient who is not confined, also when two workstations revoke at once.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "handover/rules/ERCommunication.h"
#include "platform/db/Transaction.h"

#include <QtTest>

using namespace testsupport;
using handover::AdmitVerdict;
using handover::RevokeOutcome;

namespace {
QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}
// A time in December 2026, on the hour: at(5) is 5 December 09:00, which the list shows as
// 12/05/2026.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0));
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and again around each data row, so
// no test sees another's rows. The tests seed their rows, call the rule once or twice and then
// compare its result or read the tables back.
class tst_ercommunication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void listsEachPatientOnceWithHisNewestRequest();
    void limitCountsPatientsNotRequests();
    void missingRowsLeaveTheirCellsEmpty();
    void admitCheck_data();
    void admitCheck();
    void revoke_data();
    void revoke();
    void twoWorkstationsRevokeOnce();

private:
    // Dereferences m_db, so it may be called only between init() and cleanup().
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_ercommunication::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    // Employee 1001 is the one who revokes in revoke(). Employee 2003 has a name because the list
    // must turn the code in RequestBy into "GARCIA, ROSA".
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(db(), QStringLiteral("2003"), QStringLiteral("er2026"), {.lastName = "GARCIA", .firstName = "ROSA"});
}

void tst_ercommunication::listsEachPatientOnceWithHisNewestRequest()
{
    const QSqlDatabase d = db();
    const QString yap = seed::patient(d, {.lastName = "YAP", .firstName = "LINO", .middleName = "CHUA"});
    const QString ong = seed::patient(d, {.lastName = "ONG", .firstName = "IDA"});
    const QString tan = seed::patient(d, {.lastName = "TAN", .firstName = "EVA"});
    // The last character of the visit number makes the ER number: ER-2 gets E2. Each visit has its
    // own, so the E2 expected below proves that the cell comes from the visit of the newest
    // request.
    for (const QString v : {"ER-1", "ER-2", "ER-3"})
        seed::outPatientVisit(d, v, yap, {.erNum = QStringLiteral("E") + v.right(1)});
    seed::outPatientVisit(d, "OPD-4", ong);
    // Three requests of YAP: the middle one is the newest.
    seed::admissionRequest(d, yap, {.opdIdNum = "ER-1", .requestBy = "2003", .requestDate = at(3)});
    // The days run 3, 5, 4, so the newest request is neither the first nor the last one inserted,
    // and picking by insertion order would fail.
    seed::admissionRequest(d, yap, {.opdIdNum = "ER-2", .requestBy = "2003", .requestDate = at(5)});
    seed::admissionRequest(d, yap, {.opdIdNum = "ER-3", .requestBy = "2003", .requestDate = at(4)});
    // 10:00 on the 4th lies between YAP's ER-2 (the 5th) and his ER-3 (the 4th, 09:00). ONG
    // therefore ranks second now and first once ER-2 is served.
    seed::admissionRequest(d, ong, {.opdIdNum = "OPD-4", .requestDate = at(4, 10)});
    // Served and revoked requests are not listed.
    seed::admissionRequest(d, tan, {.opdIdNum = "ER-8", .requestDate = at(9), .recordStatus = "S"});
    // Both of TAN's requests are dated the 9th, later than the others, so they would head the list
    // if the status were not looked at.
    seed::admissionRequest(d, tan, {.opdIdNum = "ER-9", .requestDate = at(9), .recordStatus = "R"});

    QList<handover::PendingRequest> rows = handover::LoadPendingRequests(d, false);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].hospNum, yap);
    QCOMPARE(rows[0].opdIdNum, QStringLiteral("ER-2"));
    QCOMPARE(rows[0].patientName, QStringLiteral("YAP, LINO CHUA"));
    QCOMPARE(rows[0].requestBy, QStringLiteral("GARCIA, ROSA"));
    QCOMPARE(rows[0].requestDate, QStringLiteral("12/05/2026"));
    QCOMPARE(rows[0].erNum, QStringLiteral("E2"));
    QCOMPARE(rows[1].hospNum, ong);

    // Once the newest is served, the next-newest takes its place (and its date its rank: after ONG's).
    db::execute(d, "UPDATE Patient_Data.tbEr_Admitting_Communication SET RecordStatus = 'S' WHERE OPDIDNum = 'ER-2'");
    rows = handover::LoadPendingRequests(d, false);
    QCOMPARE(rows.size(), 2);
    // ONG's 10:00 and YAP's 09:00 fall on the same day, so the order needs the time of day even
    // though the list shows only the date.
    QCOMPARE(rows[0].hospNum, ong);
    QCOMPARE(rows[1].hospNum, yap);
    QCOMPARE(rows[1].opdIdNum, QStringLiteral("ER-3"));
}

// A patient with many requests never pushes another patient off the list.
void tst_ercommunication::limitCountsPatientsNotRequests()
{
    const QSqlDatabase d = db();
    const QString busy = seed::patient(d, {.lastName = "YAP"});
    const QString other = seed::patient(d, {.lastName = "ONG"});
    const QString oldest = seed::patient(d, {.lastName = "LIM"});
    // ER-0 to ER-4 are dated the 10th to the 14th, all newer than the other patients' requests. A
    // limit of 2 applied to requests would return ER-4 and ER-3, both of the same patient.
    for (int i = 0; i < 5; ++i)
        seed::admissionRequest(d, busy, {.opdIdNum = QStringLiteral("ER-%1").arg(i), .requestDate = at(10 + i)});
    seed::admissionRequest(d, other, {.opdIdNum = "OPD-1", .requestDate = at(5)});
    seed::admissionRequest(d, oldest, {.opdIdNum = "OPD-2"}); // no date: last
    db::execute(d, "UPDATE Patient_Data.tbEr_Admitting_Communication SET RequestDate = NULL WHERE OPDIDNum = 'OPD-2'");

    // The limit of 2 must leave two different patients: the busy one with ER-4 and then the one
    // with OPD-1.
    const QList<handover::PendingRequest> two = handover::LoadPendingRequests(d, false, 2);
    QCOMPARE(two.size(), 2);
    QCOMPARE(two[0].hospNum, busy);
    QCOMPARE(two[0].opdIdNum, QStringLiteral("ER-4"));
    QCOMPARE(two[1].hospNum, other);
    // Without the limit argument the third patient appears as well, so it was the limit that kept
    // him out above.
    const QList<handover::PendingRequest> all = handover::LoadPendingRequests(d, false);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[2].hospNum, oldest);
    // A NULL request date sorts after the dated ones and reads as an empty text.
    QCOMPARE(all[2].requestDate, QString());
}

// The request points to a patient, a visit and a clerk that this test does not seed. It must still
// be listed with the columns it holds itself, so a lookup that finds nothing may not drop the row.
void tst_ercommunication::missingRowsLeaveTheirCellsEmpty()
{
    const QSqlDatabase d = db();
    seed::admissionRequest(d, "999999", {.opdIdNum = "ER-7", .requestBy = "X9", .requestDate = at(2)});
    const QList<handover::PendingRequest> rows = handover::LoadPendingRequests(d, false);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].hospNum, QStringLiteral("999999"));
    QCOMPARE(rows[0].patientName, QString());
    QCOMPARE(rows[0].requestBy, QString());
    QCOMPARE(rows[0].erNum, QString());
    QCOMPARE(rows[0].requestDate, QStringLiteral("12/02/2026"));
}

// An empty status is a pending request. The enum travels as int, and firstTime counts only in the
// rows whose verdict is Open; in the others the test does not compare it.
void tst_ercommunication::admitCheck_data()
{
    QTest::addColumn<QString>("history"); // none, discharged, confined
    QTest::addColumn<QString>("status");  // the request's status now
    QTest::addColumn<int>("verdict");
    QTest::addColumn<bool>("firstTime");
    QTest::newRow("never admitted: a first-time patient") << "none" << "" << int(AdmitVerdict::Open) << true;
    QTest::newRow("only closed admissions: a returning patient") << "discharged" << "" << int(AdmitVerdict::Open) << false;
    QTest::newRow("still confined: not opened") << "confined" << "" << int(AdmitVerdict::AlreadyAdmitted) << false;
    // The patient has no admission in this row or the next, so the request's status alone must
    // cause the refusal.
    QTest::newRow("served at another workstation") << "none" << "S" << int(AdmitVerdict::NotPending) << false;
    QTest::newRow("revoked at another workstation") << "none" << "R" << int(AdmitVerdict::NotPending) << false;
}

void tst_ercommunication::admitCheck()
{
    QFETCH(QString, history);
    QFETCH(QString, status);
    QFETCH(int, verdict);
    QFETCH(bool, firstTime);
    const QSqlDatabase d = db();
    seed::room(d, "212", "NS2", "WRD", 2);
    const QString hospNum = seed::patient(d);
    // "none" leaves the patient without an admission, "discharged" gives him one that is closed,
    // and "confined" one that is still open.
    if (history != u"none") {
        const QString idNum = seed::admit(d, hospNum, "212");
        if (history == u"discharged")
            seed::discharge(d, idNum, at(1));
    }
    seed::admissionRequest(d, hospNum, {.opdIdNum = "ER-1", .recordStatus = status});
    const handover::AdmitCheck check = handover::CheckRequestForAdmission(d, hospNum, "ER-1", false);
    QCOMPARE(int(check.verdict), verdict);
    // firstTimePat is compared only for an opened request; the test sets no expectation for it
    // after a refusal.
    if (check.verdict == AdmitVerdict::Open)
        QCOMPARE(check.firstTimePat, firstTime);
}

// An empty status is stored as NULL, which is why the refused row for a confined patient expects
// "<null>" afterwards: the request must stay pending, not merely avoid "R".
void tst_ercommunication::revoke_data()
{
    QTest::addColumn<QString>("status"); // the request's status when the clerk revokes
    QTest::addColumn<bool>("confined");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("statusAfter");
    QTest::newRow("pending: revoked, visit open again") << "" << false << int(RevokeOutcome::Revoked) << "R";
    QTest::newRow("accepted by a save: kept") << "S" << false << int(RevokeOutcome::NotPending) << "S";
    QTest::newRow("revoked before: kept") << "R" << false << int(RevokeOutcome::NotPending) << "R";
    QTest::newRow("patient confined: refused") << "" << true << int(RevokeOutcome::AlreadyAdmitted) << "<null>";
}

void tst_ercommunication::revoke()
{
    QFETCH(QString, status);
    QFETCH(bool, confined);
    QFETCH(int, outcome);
    QFETCH(QString, statusAfter);
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d);
    // The department closed the visit when it asked for the admission.
    seed::outPatientVisit(d, "ER-1", hospNum, {.dcrDate = at(2, 10), .status = "D"});
    seed::admissionRequest(d, hospNum, {.opdIdNum = "ER-1", .recordStatus = status});
    if (confined) {
        seed::room(d, "212", "NS2", "WRD", 2);
        seed::admit(d, hospNum, "212");
    }
    // The revoke adds its note to the Remarks of this login row, so the row has to exist before
    // the call. The check below finds it by employee, and the returned number is not needed.
    const qint64 login = seed::loginRow(d, "1001");
    Q_UNUSED(login);

    QCOMPARE(int(handover::RevokeRequest(d, hospNum, "ER-1", "1001")), outcome);
    // Depth 0 means that no transaction is left open on the connection, which must hold for the
    // refusals as well as for the success.
    QCOMPARE(db::Transaction::depth(d), 0);
    QCOMPARE(text(d, "SELECT RecordStatus FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = 'ER-1'"),
             statusAfter);
    // One flag drives the checks that follow: the visit's status, its discharge date and the login
    // remark must change together with the request or not at all.
    const bool revoked = outcome == int(RevokeOutcome::Revoked);
    QCOMPARE(text(d, "SELECT OPDStatus FROM Patient_Data.tbOutPatient WHERE IDNum = 'ER-1'"),
             revoked ? QStringLiteral("A") : QStringLiteral("D"));
    // Compares two truths, so it works both ways: the date is NULL after a revoke and still there
    // after a refusal.
    QCOMPARE(text(d, "SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = 'ER-1'") == u"<null>", revoked);
    QCOMPARE(text(d, "SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE EmployeeID = '1001'")
                 .contains(QStringLiteral("Revoke ER Request ER-1; ")),
             revoked);
}

void tst_ercommunication::twoWorkstationsRevokeOnce()
{
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d);
    seed::outPatientVisit(d, "ER-1", hospNum);
    seed::admissionRequest(d, hospNum, {.opdIdNum = "ER-1"});
    // Each workstation writes only the element of its own index, so the two calls share no
    // variable that they both change.
    RevokeOutcome outcomes[2];
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& conn, int w) {
        outcomes[w] = handover::RevokeRequest(conn, hospNum, "ER-1", w == 0 ? "1001" : "1002");
    });
    // Checked before the outcomes are read, because a workstation that failed may not have set its
    // element.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    // Either workstation may win, so the test counts outcomes instead of expecting one from a
    // given index. The loser must get NotPending, an ordinary answer and not an error.
    QCOMPARE(int(outcomes[0] == RevokeOutcome::Revoked) + int(outcomes[1] == RevokeOutcome::Revoked), 1);
    QCOMPARE(int(outcomes[0] == RevokeOutcome::NotPending) + int(outcomes[1] == RevokeOutcome::NotPending), 1);
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Data.tbEr_Admitting_Communication WHERE RecordStatus = 'R'"), 1);
}

// These tests need no GUI, so the application object is a QCoreApplication. The moc file is
// included below because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_ercommunication)
#include "tst_ercommunication.moc"
