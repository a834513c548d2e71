// The room transfer without its window: what one save writes, in one transaction that a failing step
// or another workstation undoes whole; the bed given back by the kind held and taken by the bed option
// chosen; the request closed only while pending, and its revoke guarded the same way; the last bed
// of a room taken once, and the bed kind of the window's room check only while the new room is as it
// found it; the window's reads and small rules; the request list; the room object's status.
#include "Counts.h"
#include "HostileTexts.h"
#include "LoginRemark.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Transfers.h"
#include "platform/db/procedures/RoomLedger.h"
#include "rooms/rules/RoomInfo.h"
#include "rooms/rules/TransferRequests.h"
#include "rooms/rules/TransferRules.h"
#include "rooms/rules/TransferSave.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>

using namespace testsupport;
using namespace rooms;

namespace {
// The clock is pinned to this moment in init(), so the log's TransferDate, the request's
// ProcessDate and RevokeDate can be compared exactly. The record's own transfer date is the
// afternoon before, which lets a test tell the date the clerk gave from the date of the save.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));
// Room 208 has two beds and the fixture's patient holds one of them, so its counters start at {1,
// 0}: one regular bed left, no additional bed in use.
const QString kOld = QStringLiteral("208");
// Room 305 has a single bed. One seeded admission is enough to fill it, which is how the tests
// reach the additional bed, the refusals and the race for the last bed.
const QString kNew = QStringLiteral("305");
const QString kClerk = QStringLiteral("3001");

} // namespace

// The test class keeps one patient, confined in room 208, in a database that init() builds anew
// before a test function, and again before each of its data rows. QtTest pairs a slot named X_data
// with the slot X, so the two names must be changed together.
class tst_transfersave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void writesTheTransfer_data();
    void writesTheTransfer();
    void remarkGoesToTheLogInRowNamed_data();
    void remarkGoesToTheLogInRowNamed();
    void givesBackTheKindOfBedHeld();
    void noRegularBedLeftRefuses();
    void failingStepRollsEverythingBack_data();
    void failingStepRollsEverythingBack();
    void requestServedOrRevokedElsewhereRefuses_data();
    void requestServedOrRevokedElsewhereRefuses();
    void saveAndRevokeOnTwoWorkstations();
    void lastBedTakenOnceOnTwoWorkstations();
    void roomChangedSinceItsCheckIsRefused_data();
    void roomChangedSinceItsCheckIsRefused();
    void twoTransfersOfOnePatientLogWhereTheyCameFrom();
    void revokeOnlyWhilePending();
    void admissionObjectRefuses_data();
    void admissionObjectRefuses();
    void roomingInOnlyForANewbornInItsMothersRoom_data();
    void roomingInOnlyForANewbornInItsMothersRoom();
    void roomingInWaitsForTheMothersTransferAtAnotherDesk();
    void admissionGoneIsNotMoved_data();
    void admissionGoneIsNotMoved();
    void requestListAndLogBook();
    void windowReads();
    void textsPastTheirColumnAreRefused_data();
    void textsPastTheirColumnAreRefused();
    void feeLineKeepsTheAmountOrIsRefused_data();
    void feeLineKeepsTheAmountOrIsRefused();
    void highestRoomRate_data();
    void highestRoomRate();
    void dateTextOfThePick_data();
    void dateTextOfThePick();
    void pickedDateWithinTheStay_data();
    void pickedDateWithinTheStay();
    void typedFee_data();
    void typedFee();
    void rateShown_data();
    void rateShown();
    void roomStatus_data();
    void roomStatus();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Only builds the record and writes nothing. It is const and reads just the fixture's members,
    // so the workers of the two-workstation tests can call it for their own copies.
    TransferRecord record(const QString& idNum) const;
    // A default-constructed connection is not valid and stands for the fixture's own. A test that
    // plays a second desk has to pass that desk's connection, or both saves would run on the same
    // one.
    TransferResult save(const TransferRecord& r, const QSqlDatabase& on = {});
    // Reads the stored room rather than trusting the save's outcome, trimmed so that a padded
    // column still equals the plain room number.
    QString roomOf(const QString& idNum) const
    {
        return db::trimmedText(
            db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}));
    }
    // The fixture's patient made a newborn whose mother is confined in the room given (she takes a bed
    // there), so that it may room in with her.
    void newbornOfAMotherIn(const QString& room)
    {
        // The mother is admitted first because her IDNum goes into the newborn's row. When the
        // room is 305 she takes its only bed, so its counters are already {0, 0} before the
        // transfer under test.
        const QString mother =
            seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "LIZA", .sex = "F"}), room);
        // Both columns matter to the save: without this service the patient is refused as no
        // newborn, and without a mother confined in the new room the rooming in is refused as
        // well.
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET ServiceID = '13', MotherIDNum = ? "
                                      "WHERE IDNum = ?"),
                 {mother, m_idNum});
    }
    // The column name is joined into the statement because an identifier can't be bound as a
    // parameter; pass literals only. A name with a hyphen must come with its own double quotes, as
    // "room-in" does, or SQL would read it as a subtraction.
    QVariant patientColumn(const QString& column) const
    {
        return db::scalar(
            db(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Patient_Data.tbPatient WHERE IDNum = ?"),
            {m_idNum});
    }

    // Owns the test's database. db() dereferences it, so it can be called only between init() and
    // cleanup().
    std::unique_ptr<TestDb> m_db;
    // The hospital number names the person and m_idNum the stay. record() fills in this number
    // whatever stay it is given, so a test that moves somebody else and cares about it must
    // replace it.
    QString m_hospNum;
    QString m_idNum;
};

// Builds the starting state the numbers in the tests rest on: 208 with one of two beds held, 305
// with its one bed free, and one log-in row for the clerk. A change here shifts the expected
// counters throughout the class.
void tst_transfersave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Set before anything is seeded or saved, so that the times written during the test come from
    // kNow and not from the real clock.
    db::setClockOverride([] { return kNow; });
    // The rooms differ in station, rate and number of beds, so a save that swapped the old and the
    // new room would show in the transfer row, in the log and in the counters.
    seed::room(db(), kOld, QStringLiteral("NS2"), QStringLiteral("SPR"), 2, {.rate = 2200, .stationName = "STATION 2"});
    seed::room(db(), kNew, QStringLiteral("NS3"), QStringLiteral("PRV"), 1, {.rate = 3500, .stationName = "STATION 3"});
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    m_idNum = seed::admit(db(), m_hospNum, kOld, {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
    // Gives the stay the rate of its room. The save records the rate the patient leaves, so 2200
    // has to be in the row for the expected old rate and highest rate to hold.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomRate = 2200 WHERE IDNum = ?"), {m_idNum});
    // The save adds its remark to a log-in row. This is the only one the fixture seeds, which is
    // why a test can read the Remarks back without a WHERE.
    seed::loginRow(db(), kClerk);
}

void tst_transfersave::cleanup()
{
    // The override is set through a free function and doesn't belong to the database object, so it
    // would outlive m_db and reach into later tests if it weren't cleared here.
    db::setClockOverride({});
    m_db.reset();
}

// The usual save of the window: 208 to 305 at 3500, on a regular bed, with no fee, request or
// reservation. Tests change only the fields they are about. The old room must match where the
// patient really is, or the save answers MovedMeanwhile.
TransferRecord tst_transfersave::record(const QString& idNum) const
{
    TransferRecord r;
    r.idNum = idNum;
    r.hospNum = m_hospNum;
    r.lastName = QStringLiteral("REYES");
    r.firstName = QStringLiteral("ANA");
    r.middleName = QStringLiteral("CRUZ");
    r.oldRoom = kOld;
    r.oldRoomRate = QStringLiteral("2200");
    r.newRoom = kNew;
    r.newRoomRate = QStringLiteral("3500");
    r.transferDateText = QStringLiteral("12/12/2026 03:05 PM");
    // The blanks at both ends are deliberate: the transfer row and the log are expected to hold
    // the reason without them.
    r.reason = QStringLiteral(" WANTS A PRIVATE ROOM ");
    r.employeeCode = kClerk;
    r.employeeName = QStringLiteral("SANTOS, MARIA");
    r.logEmployeeCode = kClerk;
    r.hostName = QStringLiteral("ADMIT-01");
    return r;
}

TransferResult tst_transfersave::save(const TransferRecord& r, const QSqlDatabase& on)
{
    const QSqlDatabase c = on.isValid() ? on : db();
    // The object asks for its connection through a callable. The lambda holds a copy of c, so the
    // object works on the same connection, and so in the same transaction, as SaveTransfer.
    classlib::Admission admission([c] { return c; });
    // The object may hold another admission: the one named by the record is moved.
    return SaveTransfer(c, admission, r);
}

// The four rows cover the ways a save can take a bed, or take none, together with the optional
// steps: a fee, a request to close, a reservation to revoke. The fee is the text the clerk typed,
// not a number.
void tst_transfersave::writesTheTransfer_data()
{
    QTest::addColumn<bool>("additionalBed");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<bool>("fromRequest");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<bool>("roomingIn");
    QTest::newRow("regular bed, no fee") << false << "" << false << false << false;
    QTest::newRow("additional bed, fee, from a request") << true << "150.50" << true << false << false;
    QTest::newRow("reserved room, fee 0") << false << "0" << false << true << false;
    QTest::newRow("rooming in: a bassinet, no bed taken") << false << "" << false << false << true;
}

// Runs one save and then reads back every table it should have touched. The expectations are
// computed from the row's flags, so a new kind of transfer needs a new column here as well as a
// new row.
void tst_transfersave::writesTheTransfer()
{
    QFETCH(bool, additionalBed);
    QFETCH(QString, fee);
    QFETCH(bool, fromRequest);
    QFETCH(bool, reserved);
    QFETCH(bool, roomingIn);
    TransferRecord r = record(m_idNum);
    // Fills 305 before the save. The additional bed then gives counters of {0, 1}: no regular bed
    // left and one additional bed in use.
    if (additionalBed) {
        // The room is full: the clerk shares it on an additional bed at the additional rate.
        const QString other = seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"});
        seed::admit(db(), other, kNew);
        r.newRoomRate = QStringLiteral("1750");
    }
    r.additionalBed = additionalBed;
    r.feeText = fee;
    // The text goes through the same parser the window's fee rules use. "150.50" becomes 15050
    // centavos, while no text and "0" both give zero and must leave no line on the bill.
    r.fee = feeOf(fee).value_or(Money());
    r.roomingIn = roomingIn;
    // The mother holds the one bed of 305, so this save succeeds only because rooming in asks for
    // no bed. The same transfer without the flag would be refused for want of one.
    if (roomingIn)
        newbornOfAMotherIn(kNew);
    const QString request = fromRequest ? seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew}) : QString();
    r.requestID = request;
    const QString reservation = reserved ? seed::reservation(db(), kNew) : QString();
    r.reservationNum = reservation;

    QCOMPARE(save(r).outcome, TransferOutcome::Saved);
    // Depth 0 shows that the save closed its own transaction. One left open would keep its locks
    // and make the reads below see uncommitted rows.
    QCOMPARE(db::Transaction::depth(db()), 0);

    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), kNew);
    QCOMPARE(patientColumn(QStringLiteral("RoomRate")).toDouble(), r.newRoomRate.toDouble());
    QCOMPARE(patientColumn(QStringLiteral("BedKind")).toString(),
             additionalBed ? QStringLiteral("A") : QStringLiteral("R"));
    QCOMPARE(patientColumn(QStringLiteral("\"room-in\"")).toInt(), roomingIn ? 1 : 0);
    // The patient was the only one in 208, so giving his bed back brings it from {1, 0} to its
    // full two beds.
    QCOMPARE(counters(db(), kOld), (Counters{2, 0}));
    // A bassinet beside the mother takes none of the room's beds (its one bed is hers); the bed left
    // behind is given back.
    QCOMPARE(counters(db(), kNew), additionalBed ? (Counters{0, 1}) : (Counters{0, 0}));

    QSqlQuery t = db::exec(db(),
                           QStringLiteral("SELECT OldRoomID, OldStationID, NewRoomID, NewStationID, TransferDate, "
                                          "AdmitClerk, OldRoomRate, NewRoomRate, Reason, BedKind "
                                          "FROM Patient_Data.tbAdmRoomTransfer WHERE IDNum = ?"),
                           {m_idNum});
    QVERIFY(t.next());
    QCOMPARE(t.value(0).toString(), kOld);
    QCOMPARE(t.value(1).toString(), QStringLiteral("NS2"));
    QCOMPARE(t.value(2).toString(), kNew);
    QCOMPARE(t.value(3).toString(), QStringLiteral("NS3"));
    // The transfer row keeps the date of the record, 12/12/2026 03:05 PM, while the log row below
    // keeps the moment of the save from the clock.
    QCOMPARE(db::fromDb(t.value(4)), QDateTime(QDate(2026, 12, 12), QTime(15, 5)));
    QCOMPARE(t.value(5).toString(), kClerk);
    QCOMPARE(t.value(6).toDouble(), 2200.0);
    QCOMPARE(t.value(7).toDouble(), r.newRoomRate.toDouble());
    QCOMPARE(t.value(8).toString(), QStringLiteral("WANTS A PRIVATE ROOM"));
    QCOMPARE(t.value(9).toString(), additionalBed ? QStringLiteral("A") : QStringLiteral("R"));
    // A single transfer row per save. A second one would mean the move was recorded twice.
    QVERIFY(!t.next());
    // Releases the statement before the next one runs on the same connection, since some drivers
    // refuse or block further work while a result is still open.
    t.finish();

    QSqlQuery l = db::exec(db(),
                           QStringLiteral("SELECT OldStationID, CurrentStationID, TransferDate, HighestRoomRate, "
                                          "HostName, Reason FROM Patient_Data.tbAdmRoomTransferLog WHERE IDNum = ?"),
                           {m_idNum});
    QVERIFY(l.next());
    QCOMPARE(l.value(0).toString(), QStringLiteral("NS2"));
    QCOMPARE(l.value(1).toString(), QStringLiteral("NS3"));
    QCOMPARE(db::fromDb(l.value(2)), kNow);
    // The higher of the two rates. For a regular bed that is the new one, 3500 over 2200; for the
    // additional bed at 1750 the old rate of 2200 stays the highest.
    QCOMPARE(l.value(3).toDouble(), std::max(2200.0, r.newRoomRate.toDouble()));
    QCOMPARE(l.value(4).toString(), QStringLiteral("ADMIT-01"));
    QCOMPARE(l.value(5).toString(), QStringLiteral("WANTS A PRIVATE ROOM"));
    l.finish();

    // A fee of zero posts nothing at all rather than a line of 0.00, so the count is 0 both for no
    // text and for "0".
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ?"), {m_idNum}),
             r.fee.isZero() ? 0 : 1);
    if (!r.fee.isZero())
        QCOMPARE(
            db::scalar(db(), QStringLiteral("SELECT Amount FROM Billing.BillingOthersSOA WHERE IDNum = ?"), {m_idNum})
                .toDouble(),
            150.5);
    // The audit text is compared letter for letter, its spelling and closing blank included, so
    // any change to the wording in the save has to be made here too.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ?"),
                        {m_idNum})
                 .toString(),
             QStringLiteral("Patient REYES,ANA CRUZ was transfered from room 208 to 305 by SANTOS, MARIA "));
    // The remark is appended to what the row already holds, so the "LogIn:" from the opening of
    // the row must still stand before it.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin")).toString(),
             QStringLiteral("LogIn:Save Room Transfer; "));
    // Serving a request sets its status to S and stamps the clerk and the time. It belongs to the
    // same transaction as the move, so the request can't be closed without the patient being
    // moved.
    if (fromRequest) {
        QSqlQuery q = db::exec(db(),
                               QStringLiteral("SELECT RecordStatus, ProcessBy, ProcessDate FROM "
                                              "Station.tbRoomTransferRequest WHERE TransID = ?"),
                               {request.toLongLong()});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S"));
        QCOMPARE(q.value(1).toString(), kClerk);
        QCOMPARE(db::fromDb(q.value(2)), kNow);
    }
    // The reservation that was used up is marked Revoked, so the waiting list no longer offers it
    // as an open one for this room.
    if (reserved)
        QCOMPARE(db::scalar(db(),
                            QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList "
                                           "WHERE ReservationNum = ?"),
                            {reservation})
                     .toString(),
                 QStringLiteral("Revoked"));
}

void tst_transfersave::remarkGoesToTheLogInRowNamed_data()
{
    // The rows are shared with other saves that write a log-in remark, so the rule is tested the
    // same way for each. The columns are read by checkLoginRemark, not by the function below.
    loginRemarkRows();
}

// The remark goes to the log-in row the record names (the one start-up opened), not to the clerk's
// latest; one no open row takes comes back in the result for the window to log, and the transfer is
// saved all the same.
void tst_transfersave::remarkGoesToTheLogInRowNamed()
{
    // The helper arranges the log-in rows and calls back with the sequence to put in the record.
    // What the save could not write goes back through notWritten for the helper to check.
    checkLoginRemark(db(), kClerk, kNow, QStringLiteral("Save Room Transfer; "),
                     [this](qint64 loginSequence, QString& notWritten) {
                         // A fresh record for the call, with only the log-in sequence changed. A
                         // failing QCOMPARE in here returns from the lambda alone, so the test
                         // function itself goes on to the helper's own checks.
                         TransferRecord r = record(m_idNum);
                         r.loginSequence = loginSequence;
                         const TransferResult saved = save(r);
                         QCOMPARE(saved.outcome, TransferOutcome::Saved);
                         notWritten = saved.remarkNotWritten;
                         QCOMPARE(roomOf(m_idNum), kNew);
                     });
}

// Shows that the kind of bed given back comes from the stay and not from the bed option of the
// transfer, which here asks for a regular bed.
void tst_transfersave::givesBackTheKindOfBedHeld()
{
    // The old room is full; a third patient holds an additional bed there and moves out.
    const QString second = seed::patient(db(), {.lastName = "CRUZ", .firstName = "LEA"});
    // With the fixture's patient this fills both regular beds of 208, so the third one can only be
    // on an additional bed: {0, 1}.
    seed::admit(db(), second, kOld);
    const QString third = seed::patient(db(), {.lastName = "GO", .firstName = "TOM"});
    const QString idNum = seed::admit(db(), third, kOld, {.additionalBed = true});
    QCOMPARE(counters(db(), kOld), (Counters{0, 1}));
    TransferRecord r = record(idNum);
    r.hospNum = third;
    QCOMPARE(save(r).outcome, TransferOutcome::Saved);
    // The additional bed is the one that goes: {0, 1} becomes {0, 0}. Had the save given back a
    // regular bed instead, this would read {1, 1} and the room would seem to have space it hasn't
    // got.
    QCOMPARE(counters(db(), kOld), (Counters{0, 0}));
    QCOMPARE(counters(db(), kNew), (Counters{0, 0}));
}

// The record doesn't say what the room check found, and a full room is then an exception. When the
// record says the check found a free bed, the same full room comes back as the outcome RoomChanged
// instead.
void tst_transfersave::noRegularBedLeftRefuses()
{
    const QString other = seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"});
    seed::admit(db(), other, kNew);
    // A regular bed asked of a full room: the rate given for a regular bed never lands on an extra bed.
    QVERIFY_THROWS_EXCEPTION(db::DbError, save(record(m_idNum)));
    // The patient's row, both rooms' counters and the transfer table are checked, because a
    // refusal after the old bed was given back would otherwise leave 208 with one bed too many.
    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), kOld);
    QCOMPARE(counters(db(), kOld), (Counters{1, 0}));
    QCOMPARE(counters(db(), kNew), (Counters{0, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
}

// The tables stand at different steps of the save, so dropping one makes the save fail with a
// different amount of work already done, all of which must be undone.
void tst_transfersave::failingStepRollsEverythingBack_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::newRow("the log") << "Patient_Data.tbAdmRoomTransferLog";
    QTest::newRow("the fee") << "Billing.BillingOthersSOA";
    QTest::newRow("the audit row") << "Patient_Data.tbAdmPatientInfoUpdate";
    QTest::newRow("the log-in row") << "Patient_Data.tbAdm_UserLogin";
}

// Each optional step is switched on (a fee, a request, a reservation, rooming in) so that
// whichever table is missing, there is something from every kind of step to roll back.
void tst_transfersave::failingStepRollsEverythingBack()
{
    QFETCH(QString, dropped);
    const QString request = seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew});
    const QString reservation = seed::reservation(db(), kNew);
    newbornOfAMotherIn(kNew);
    // The table is dropped after the seeding and before the save, so the failure comes from inside
    // the save's own transaction. A table name can't be bound, hence the joined text.
    db::exec(db(), QStringLiteral("DROP TABLE ") + dropped);
    TransferRecord r = record(m_idNum);
    r.fee = Money::fromCentavos(10000);
    r.feeText = QStringLiteral("100");
    r.roomingIn = true;
    r.requestID = request;
    r.reservationNum = reservation;
    QVERIFY_THROWS_EXCEPTION(db::DbError, save(r));

    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), kOld);
    QCOMPARE(patientColumn(QStringLiteral("RoomRate")).toDouble(), 2200.0);
    QCOMPARE(patientColumn(QStringLiteral("BedKind")).toString(), QStringLiteral("R"));
    // A NULL reads as 0 here, so the check holds whether the flag was never set or was set back.
    QVERIFY(patientColumn(QStringLiteral("\"room-in\"")).toInt() == 0);
    QCOMPARE(counters(db(), kOld), (Counters{1, 0}));
    QCOMPARE(counters(db(), kNew), (Counters{0, 0})); // the mother's bed
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    // Still pending, so the request can be served again once the cause of the failure is gone.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest")).toString(),
             QStringLiteral("P"));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList")).toString(),
             QString());
}

void tst_transfersave::requestServedOrRevokedElsewhereRefuses_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("served") << "S";
    QTest::newRow("revoked") << "R";
}

// The save must look at the request's status itself, since the window accepted it earlier and may
// hold an old view. A request that is no longer pending gives an outcome, not an exception, and
// the move is not made.
void tst_transfersave::requestServedOrRevokedElsewhereRefuses()
{
    QFETCH(QString, status);
    const QString request = seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew});
    // Another workstation changes the request after this one accepted it.
    auto other = m_db->openAnother();
    // Sent on a second connection and finished before the save starts, so the save meets a change
    // that is already in the table, not one it has to wait for.
    db::exec(other->database(),
             QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = ? WHERE TransID = ?"),
             {status, request.toLongLong()});
    TransferRecord r = record(m_idNum);
    r.requestID = request;
    QCOMPARE(save(r).outcome, TransferOutcome::RequestNotPending);
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), kOld);
    // The bed of 305 is still free: the refusal leaves no bed taken for a transfer that didn't
    // happen.
    QCOMPARE(counters(db(), kNew), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")), 0);
    // The status the other workstation set is left as it was. The save must not turn a revoked
    // request into a served one.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest")).toString(),
             status);
}

void tst_transfersave::saveAndRevokeOnTwoWorkstations()
{
    // One workstation serves the request while another revokes it: exactly one of them wins, and the
    // patient is moved only when the request was served.
    for (int round = 0; round < 10; ++round) {
        const QString room = kOld;
        // Read anew each round, because the winner of the round before decides where the patient
        // is now. If the save won he is in the other room, and if the revoke won he has stayed.
        const QString current = patientColumn(QStringLiteral("RoomID")).toString();
        const QString target = current == kOld ? kNew : kOld;
        const QString request = seed::roomTransferRequest(db(), m_idNum, {.newRoom = target});
        // Counted by the two workers at the same time, hence atomic; a plain int could lose an
        // increment.
        std::atomic<int> saved{0};
        std::atomic<int> revoked{0};
        // Worker 0 serves and worker 1 revokes, both on the same request. The records are made
        // inside the worker, so nothing but the counters is written by both.
        const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
            if (worker == 0) {
                TransferRecord r = record(m_idNum);
                r.oldRoom = current;
                r.newRoom = target;
                r.requestID = request;
                // Saves on the worker's own connection c. Without it the save would fall back to
                // the fixture's connection and there would be no second workstation in the race.
                if (save(r, c).outcome == TransferOutcome::Saved)
                    ++saved;
            } else if (RevokeRequest(c, request, QStringLiteral("3002"))) {
                ++revoked;
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // A sum of 2 would mean that both believed they had closed the request, a sum of 0 that
        // neither did.
        QCOMPARE(saved + revoked, 1);
        // Picked by its TransID because the requests of earlier rounds are still in the table.
        const QString status = db::scalar(db(),
                                          QStringLiteral("SELECT RecordStatus FROM Station.tbRoomTransferRequest "
                                                         "WHERE TransID = ?"),
                                          {request.toLongLong()})
                                   .toString();
        QCOMPARE(status, saved ? QStringLiteral("S") : QStringLiteral("R"));
        QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), saved ? target : current);
        Q_UNUSED(room)
    }
}

// Both patients are in 208 and want the one bed of 305. One bed must go to one patient, and the
// loser must keep the bed he had.
void tst_transfersave::lastBedTakenOnceOnTwoWorkstations()
{
    const QString other = seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"});
    const QString otherId = seed::admit(db(), other, kOld);
    std::atomic<int> saved{0};
    std::atomic<int> refused{0};
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
        // Only the stay differs between the two records; the name and hospital number remain those
        // of the fixture's patient.
        TransferRecord r = record(worker == 0 ? m_idNum : otherId);
        try {
            if (save(r, c).outcome == TransferOutcome::Saved)
                ++saved;
        } catch (const db::DbError&) {
            // The room check's finding isn't in the record, so the loser meets the full room as a
            // DbError rather than as an outcome.
            ++refused;
        }
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(saved.load(), 1);
    QCOMPARE(refused.load(), 1);
    QCOMPARE(counters(db(), kNew), (Counters{0, 0}));
    // Counts the patients in the room besides its counters: {0, 0} alone would also be true with
    // two patients in the one bed.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE RoomID = ?"), {kNew}), 1);
    // 208 started this test full at {0, 0}. One bed came back from the winner, and the loser still
    // holds the other.
    QCOMPARE(counters(db(), kOld), (Counters{1, 0}));
}

// Lets the test table carry this enum in a column and QFETCH read it back. The macro has to stand
// outside any namespace and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Build_File::RoomLedger::RoomFound)

void tst_transfersave::roomChangedSinceItsCheckIsRefused_data()
{
    using Build_File::RoomLedger::RoomFound;
    // The columns are filled by position, so the order of the values in the rows below must follow
    // the order of these calls.
    QTest::addColumn<bool>("occupied");     // room 305 (one bed) has an occupant at the check
    QTest::addColumn<bool>("additional");   // the bed option
    QTest::addColumn<RoomFound>("found");   // what the window's room check found of 305
    QTest::addColumn<QString>("meanwhile"); // at another desk: "discharge" the occupant, "admit" one
    QTest::addColumn<bool>("waits");        // the other desk commits while this save waits for it
    QTest::addColumn<TransferOutcome>("outcome");
    QTest::addColumn<QString>("why");
    QTest::addColumn<Counters>("after"); // 305's counters at the end
    // The expected texts come from the same functions the save uses, so the test checks which
    // reason is given for which room and not its wording.
    const QString freed = Build_File::RoomLedger::RoomFreedMeanwhileText(kNew);
    const QString filled = Build_File::RoomLedger::RoomFilledMeanwhileText(kNew);
    // The clerk agreed to an additional bed because 305 was full. With the occupant gone the
    // regular bed is free, {1, 0}, and the save must not put the patient on an additional one
    // unasked.
    QTest::newRow("found full, its occupant discharged at another desk")
        << true << true << RoomFound::Full << "discharge" << false << TransferOutcome::RoomChanged << freed
        << Counters{1, 0};
    QTest::newRow("found full, its occupant discharged at another desk while the save waits")
        << true << true << RoomFound::Full << "discharge" << true << TransferOutcome::RoomChanged << freed
        << Counters{1, 0};
    // The opposite case: the check promised a regular bed and an admission took it. The counters
    // end at {0, 0}, with the newcomer in the bed and no additional bed used.
    QTest::newRow("found with its bed free, the bed taken at another desk")
        << false << false << RoomFound::FreeBed << "admit" << false << TransferOutcome::RoomChanged << filled
        << Counters{0, 0};
    QTest::newRow("found with its bed free, the bed taken at another desk while the save waits")
        << false << false << RoomFound::FreeBed << "admit" << true << TransferOutcome::RoomChanged << filled
        << Counters{0, 0};
    // Nothing happened meanwhile, so the check still holds and the transfer is saved: the regular
    // bed stays with its occupant and one additional bed is in use, {0, 1}.
    QTest::newRow("found full and still full: an additional bed")
        << true << true << RoomFound::Full << "" << false << TransferOutcome::Saved << QString() << Counters{0, 1};
    // The room is as it was found, free, and the additional bed is the clerk's own choice. The
    // regular bed stays open beside it: {1, 1}.
    QTest::newRow("an additional bed chosen by hand in the free room")
        << false << true << RoomFound::FreeBed << "" << false << TransferOutcome::Saved << QString() << Counters{1, 1};
}

// The bed kind the window's room check gave is taken only while the new room is as the check found it:
// a bed freed since the clerk agreed to an additional bed, or the last bed taken since, at another
// desk (committed before, or while the save waits for the room), refuses the transfer with the room's
// state now and writes nothing. An additional bed the clerk chose by hand in a free room is saved.
void tst_transfersave::roomChangedSinceItsCheckIsRefused()
{
    QFETCH(bool, occupied);
    QFETCH(bool, additional);
    QFETCH(Build_File::RoomLedger::RoomFound, found);
    QFETCH(QString, meanwhile);
    QFETCH(bool, waits);
    QFETCH(TransferOutcome, outcome);
    QFETCH(QString, why);
    QFETCH(Counters, after);
    const QString occupant =
        occupied ? seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"}), kNew) : QString();
    TransferRecord r = record(m_idNum);
    r.additionalBed = additional;
    // This field makes the save compare the room under its lock with what the window saw. The
    // other tests leave it at its default.
    r.roomFound = found;
    // Does nothing when the column is empty, which gives the rows where the room is unchanged. It
    // takes the connection as an argument so that the same step can run before the save or while
    // the save is held up.
    const auto atAnotherDesk = [&](const QSqlDatabase& c) {
        if (meanwhile == u"discharge")
            seed::discharge(c, occupant);
        else if (meanwhile == u"admit")
            seed::admit(c, seed::patient(c, {.lastName = "DIZON", .firstName = "JOSE"}), kNew);
    };
    TransferResult result;
    if (waits) {
        // The other desk's change is still uncommitted when the save starts, so the save has to
        // wait and must then judge the room by what was committed, not by what it could read
        // before. The text returned tells what went wrong, if anything.
        const QString problem = whileAnotherHolds(*m_db, atAnotherDesk, [&] { result = save(r); });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    } else {
        const auto other = m_db->openAnother();
        atAnotherDesk(other->database());
        // Here the other desk is done before the save begins, so the save sees the new state of
        // the room at once and has nothing to wait for.
        result = save(r);
    }
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.why, why);
    QCOMPARE(counters(db(), kNew), after);
    QCOMPARE(db::transactionDepth(db()), 0);
    const bool saved = outcome == TransferOutcome::Saved;
    QCOMPARE(roomOf(m_idNum), saved ? kNew : kOld);
    // After a refusal the stay still has its regular bed in 208, even where the record asked for
    // an additional one.
    QCOMPARE(patientColumn(QStringLiteral("BedKind")).toString(),
             saved && additional ? QStringLiteral("A") : QStringLiteral("R"));
    // Saved, the patient's bed goes back and 208 has both free; refused, he still holds it.
    QCOMPARE(counters(db(), kOld), saved ? (Counters{2, 0}) : (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), saved ? 1 : 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")), saved ? 1 : 0);
}

// Two transfers of one patient, each window opened while the patient was in the old room: each log row
// names the room, station and rate the patient left, as they stood under the save's lock.
void tst_transfersave::twoTransfersOfOnePatientLogWhereTheyCameFrom()
{
    // 410 and 411 share a station, so it is their rates, 900 and 950, and their numbers that tell
    // in the log which of the two the patient left.
    seed::room(db(), QStringLiteral("410"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4,
               {.rate = 900, .stationName = "STATION 4"});
    seed::room(db(), QStringLiteral("411"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4,
               {.rate = 950, .stationName = "STATION 4"});
    const QString log = QStringLiteral("SELECT OldRoomID, OldStationID, OldRoomRate, CurrentRoomId FROM "
                                       "Patient_Data.tbAdmRoomTransferLog ORDER BY LogID");
    // Turns each log row into one text, old room/old station/old rate>new room, such as
    // "208/NS2/2200>410". The query sorts by LogID, so the list is in the order of the moves.
    auto rows = [&] {
        QStringList out;
        QSqlQuery q = db::exec(db(), log);
        while (q.next())
            out << QStringLiteral("%1/%2/%3>%4")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toString().trimmed());
        return out;
    };
    // The transfer table is counted beside the log, as a refused save must leave a row in neither.
    auto moves = [&] {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")).toInt();
    };
    // One after the other: the second window still shows the old room and rate. The patient is not
    // moved again on that old view; nothing of the second transfer is written.
    TransferRecord first = record(m_idNum);
    first.newRoom = QStringLiteral("410");
    first.newRoomRate = QStringLiteral("900");
    // Made before the first save, so it still names 208 as the old room, just as a window opened
    // earlier would.
    TransferRecord second = record(m_idNum);
    second.newRoom = QStringLiteral("411");
    second.newRoomRate = QStringLiteral("950");
    QCOMPARE(save(first).outcome, TransferOutcome::Saved);
    {
        auto other = m_db->openAnother();
        const TransferResult refused = save(second, other->database());
        // The save compares the record's old room with the one in the patient's row. It found 410
        // where the record says 208, refused, and gave 410 back so the window can say where the
        // patient is.
        QCOMPARE(refused.outcome, TransferOutcome::MovedMeanwhile);
        QCOMPARE(refused.why, QStringLiteral("410"));
    }
    QCOMPARE(rows(), (QStringList{QStringLiteral("208/NS2/2200>410")}));
    QCOMPARE(moves(), 1);
    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString().trimmed(), QStringLiteral("410"));
    // The window that shows where the patient is now moves him.
    second.oldRoom = QStringLiteral("410");
    second.oldRoomRate = QStringLiteral("900");
    QCOMPARE(save(second).outcome, TransferOutcome::Saved);
    // The second row starts from 410 at 900: the old room and rate now in the record agree with
    // those in the patient's row.
    QCOMPARE(rows(), (QStringList{QStringLiteral("208/NS2/2200>410"), QStringLiteral("410/NS4/900>411")}));

    // At once on two workstations, both windows showing 411: one moves the patient, the other is told.
    std::array<TransferOutcome, 2> outcomes{};
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
        TransferRecord r = record(m_idNum);
        r.oldRoom = QStringLiteral("411");
        r.oldRoomRate = QStringLiteral("950");
        // The targets differ, so the loser isn't refused for want of a bed: what stops him is that
        // the patient is no longer in 411.
        r.newRoom = worker == 0 ? QStringLiteral("410") : kOld;
        r.newRoomRate = worker == 0 ? QStringLiteral("900") : QStringLiteral("2200");
        outcomes[worker] = save(r, c).outcome;
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(std::count(outcomes.begin(), outcomes.end(), TransferOutcome::Saved), 1);
    QCOMPARE(std::count(outcomes.begin(), outcomes.end(), TransferOutcome::MovedMeanwhile), 1);
    // Three moves in the whole test, two made one after the other and one from the race. The row
    // of a refused save would show here as a fourth.
    const QStringList all = rows();
    QCOMPARE(all.size(), 3);
    QCOMPARE(moves(), 3);
    // Each move starts where the one before it ended.
    for (int i = 1; i < all.size(); ++i)
        QCOMPARE(all.at(i).section(u'/', 0, 0), all.at(i - 1).section(u'>', 1));
}

// Revoking is guarded by the status in the same way as serving: it returns true only for the call
// that changed a pending request, and false otherwise.
void tst_transfersave::revokeOnlyWhilePending()
{
    const QString request = seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew});
    QVERIFY(RevokeRequest(db(), request, QStringLiteral("3002")));
    // There is one request in the table at this point, so no WHERE is needed. The served request
    // is seeded only after the last of these reads.
    QSqlQuery q =
        db::exec(db(), QStringLiteral("SELECT RecordStatus, RevokeBy, RevokeDate FROM Station.tbRoomTransferRequest"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("R"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("3002"));
    QCOMPARE(db::fromDb(q.value(2)), kNow);
    q.finish();
    // A second revoke, or one of a served request, changes nothing.
    QVERIFY(!RevokeRequest(db(), request, QStringLiteral("3003")));
    // The first clerk's code is still there, so the second revoke didn't overwrite who revoked it.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RevokeBy FROM Station.tbRoomTransferRequest")).toString(),
             QStringLiteral("3002"));
    const QString served = seed::roomTransferRequest(db(), m_idNum, {.recordStatus = "S"});
    QVERIFY(!RevokeRequest(db(), served, QStringLiteral("3003")));
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// The save itself lets a patient room in, without a bed, only as a newborn whose mother is confined in
// the new room, whatever the window sent; the counters equal the occupants after each.
void tst_transfersave::roomingInOnlyForANewbornInItsMothersRoom_data()
{
    // In the rows named as refused the flag is sent all the same. It is the save that decides,
    // from the patient's service and from where the mother is.
    QTest::addColumn<QString>("who");    // "adult" (the fixture's patient), "newborn"
    QTest::addColumn<QString>("mother"); // where the newborn's mother is: "new" (its room), "old", "left", ""
    QTest::addColumn<bool>("saved");
    QTest::newRow("an adult sent with the flag") << "adult" << "" << false;
    QTest::newRow("a newborn whose mother is in another room") << "newborn" << "old" << false;
    QTest::newRow("a newborn whose mother has gone home") << "newborn" << "left" << false;
    QTest::newRow("a newborn with no mother named") << "newborn" << "" << false;
    QTest::newRow("a newborn into its mother's full room") << "newborn" << "new" << true;
}

void tst_transfersave::roomingInOnlyForANewbornInItsMothersRoom()
{
    QFETCH(QString, who);
    QFETCH(QString, mother);
    QFETCH(bool, saved);
    // A nursery with four beds. The newborn holds one of them, so a transfer that succeeds has a
    // bed to give back here.
    seed::room(db(), QStringLiteral("NUR1"), QStringLiteral("NS4"), QStringLiteral("NUR"), 4, {.rate = 800});
    QString motherId;
    if (!mother.isEmpty()) {
        // For "left" she is admitted to 305 first and discharged just below, so the newborn names
        // a real mother whose stay is over. The bed of 305 is free then, and the refusal can't
        // come from a full room.
        motherId = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}),
                               mother == u"old" ? kOld : kNew);
        if (mother == u"left")
            seed::discharge(db(), motherId, kNow);
    }
    QString moved = m_idNum;
    if (who == u"newborn")
        moved = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY BOY"}),
                            QStringLiteral("NUR1"), {.service = "13", .motherIDNum = motherId});
    // Taken before the save because the starting numbers depend on the row: the nursery, for one,
    // has a bed less when there is a newborn.
    const Counters nursery = counters(db(), QStringLiteral("NUR1"));
    const Counters newRoom = counters(db(), kNew);
    TransferRecord r = record(moved);
    // The newborn is in NUR1 and not in the 208 that record() fills in. Left as it is, the save
    // would refuse for the wrong old room and never come to the mother.
    r.oldRoom = roomOf(moved);
    r.roomingIn = true;
    const TransferResult result = save(r);
    QCOMPARE(result.outcome, saved ? TransferOutcome::Saved : TransferOutcome::RoomingInRefused);
    if (saved) {
        QCOMPARE(roomOf(moved), kNew);
        QCOMPARE(db::scalar(db(), QStringLiteral("SELECT \"room-in\" FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                            {moved})
                     .toInt(),
                 1);
        // The new room's counters don't move: the mother's bed is the only one and it stays hers.
        // The nursery gets one bed back.
        QCOMPARE(counters(db(), kNew), newRoom);
        QCOMPARE(counters(db(), QStringLiteral("NUR1")), (Counters{nursery.bedsLeft + 1, 0}));
    } else {
        // An adult is told that only a newborn rooms in; a newborn, that its mother is not in the room.
        const QString service = db::trimmedText(
            db::scalar(db(), QStringLiteral("SELECT ServiceID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {moved}));
        QCOMPARE(result.why, who == u"adult" ? Build_File::RoomLedger::NotANewbornRefusedText(service)
                                             : Build_File::RoomLedger::RoomingInRefusedText(kNew));
        QCOMPARE(roomOf(moved), r.oldRoom);
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
        QCOMPARE(counters(db(), kNew), newRoom);
    }
    // Compares the stored counters of all the rooms with the stays that hold their beds, so a
    // wrong count in a room the test doesn't name is found as well.
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// Another desk moves the mother out of her room and has not committed yet when the baby's transfer into
// that room is saved here: the baby's save waits for hers, then sees her gone and refuses.
void tst_transfersave::roomingInWaitsForTheMothersTransferAtAnotherDesk()
{
    seed::room(db(), QStringLiteral("NUR1"), QStringLiteral("NS4"), QStringLiteral("NUR"), 4, {.rate = 800});
    seed::room(db(), QStringLiteral("410"), QStringLiteral("NS4"), QStringLiteral("WRD"), 4, {.rate = 900});
    const QString motherId =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}), kNew);
    const QString baby = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "BABY BOY"}),
                                     QStringLiteral("NUR1"), {.service = "13", .motherIDNum = motherId});
    // record() assumes a patient in 208, so the old room has to be set to the nursery for the save
    // to get as far as the mother.
    TransferRecord r = record(baby);
    r.oldRoom = QStringLiteral("NUR1");
    r.roomingIn = true;
    TransferResult result;
    const QString problem = whileAnotherHolds(
        *m_db,
        [&](const QSqlDatabase& c) {
            // The mother leaves 305 for 410 by an ordinary transfer on the other desk's
            // connection, with no rooming in of her own.
            TransferRecord m = record(motherId);
            m.oldRoom = kNew;
            m.newRoom = QStringLiteral("410");
            classlib::Admission admission([c] { return c; });
            // Throws so that a failed preparation is reported as such. If her move were quietly
            // refused she would still be in 305, and the baby's save would go through and look
            // like the fault.
            if (SaveTransfer(c, admission, m).outcome != TransferOutcome::Saved)
                throw std::runtime_error("the mother's transfer was not saved");
        },
        [&] { result = save(r); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Had the save read the mother's room without waiting, it would have found her in 305 and let
    // the baby into a room she was leaving.
    QCOMPARE(result.outcome, TransferOutcome::RoomingInRefused);
    QCOMPARE(roomOf(motherId), QStringLiteral("410"));
    QCOMPARE(roomOf(baby), QStringLiteral("NUR1"));
    for (const Build_File::RoomLedger::RoomCount& c : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!c.drifted(), qPrintable(c.roomID));
}

// Refusals that come back with the outcome NotRecorded and a reason. The last column changes 305
// itself; the other rows leave it active.
void tst_transfersave::admissionObjectRefuses_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("discharged");
    QTest::addColumn<QString>("status"); // the new room's, set after the window took it
    QTest::newRow("unknown room") << "999"
                                  << "12/12/2026 03:05 PM" << false << "A";
    QTest::newRow("its own room") << kOld << "12/12/2026 03:05 PM" << false << "A";
    QTest::newRow("not a date") << kNew << "13/45/2026 03:05 PM" << false << "A";
    QTest::newRow("discharged meanwhile") << kNew << "12/12/2026 03:05 PM" << true << "A";
    QTest::newRow("room closed meanwhile") << kNew << "12/12/2026 03:05 PM" << false << "I";
    QTest::newRow("room found defective meanwhile") << kNew << "12/12/2026 03:05 PM" << false << "D";
}

void tst_transfersave::admissionObjectRefuses()
{
    QFETCH(QString, room);
    QFETCH(QString, date);
    QFETCH(bool, discharged);
    QFETCH(QString, status);
    if (discharged)
        seed::discharge(db(), m_idNum, kNow);
    // Done after the fixture has seeded the room and before the save, like a room closed while the
    // window is open. For the rows with A it changes nothing.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ? WHERE RoomID = ?"), {status, kNew});
    TransferRecord r = record(m_idNum);
    r.newRoom = room;
    r.transferDateText = date;
    const TransferResult result = save(r);
    QCOMPARE(result.outcome, TransferOutcome::NotRecorded);
    // The wording is left open except for the closed room, where the next check asks for the
    // ledger's own text.
    QVERIFY(!result.why.isEmpty());
    if (status != u"A")
        QCOMPARE(result.why, Build_File::RoomLedger::RoomClosedMeanwhileText(kNew));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    QCOMPARE(counters(db(), kNew), (Counters{1, 0}));
    // A discharged patient has already given his bed back, so 208 is checked only for the rows
    // where he still holds it.
    if (!discharged)
        QCOMPARE(counters(db(), kOld), (Counters{1, 0})); // the bed given back is taken again
    // Outside a transaction the object refuses to move anything.
    classlib::Admission a([c = db()] { return c; });
    QVERIFY_THROWS_EXCEPTION(db::DbError, a.RoomTransfer(m_idNum, kNew, r.transferDateText, kClerk, "3500", "0"));
}

// The save tells a revoked admission, which existed when the window loaded it, from a number that
// was never given out. The reasons hold %1 for the IDNum, which is filled in by the test.
void tst_transfersave::admissionGoneIsNotMoved_data()
{
    QTest::addColumn<bool>("revoked"); // at another workstation, after the window loaded it; else never admitted
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("why");
    QTest::newRow("revoked at another workstation")
        << true << int(TransferOutcome::Revoked)
        << "Admission %1 was revoked at another workstation. Nothing was saved.";
    QTest::newRow("never admitted") << false << int(TransferOutcome::NotRecorded) << "There is no admission %1.";
}

void tst_transfersave::admissionGoneIsNotMoved()
{
    QFETCH(bool, revoked);
    QFETCH(int, outcome);
    QFETCH(QString, why);
    QString idNum = QStringLiteral("00009999");
    if (revoked) {
        idNum = m_idNum;
        // Revoking removes the stay through the procedure itself, so the save meets the state a
        // real revocation leaves and not one made up here.
        Patient_Data::sp_Adm_RevokeAdmission(db(), idNum, QStringLiteral("1002"), QStringLiteral("1.0.1"));
    }
    const TransferResult result = save(record(idNum));
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.why, why.arg(idNum));
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")), 0);
    // The bed of 305 is still free, so nothing was reserved for an admission that isn't there.
    QCOMPARE(counters(db(), kNew), (Counters{1, 0}));
}

// The list shows only pending room transfer requests, with the names and room details joined in.
// The second half covers the nurse requests, which are kept apart from them.
void tst_transfersave::requestListAndLogBook()
{
    seed::clerk(db(), QStringLiteral("N023"), QStringLiteral("nursepass"), {.lastName = "PASCUAL", .firstName = "JOY"});
    const QString pending = seed::roomTransferRequest(db(), m_idNum, {.newRoom = kNew, .reason = "NEEDS ISOLATION"});
    // A served request for the same patient. It must not show, so the list has one row and not
    // two.
    seed::roomTransferRequest(db(), m_idNum, {.recordStatus = "S"});
    const QList<QStringList> rows = LoadRequestList(db(), false);
    QCOMPARE(rows.size(), 1);
    const QStringList& row = rows.first();
    // The columns are read by the enum's positions, so the row must have exactly as many cells as
    // the enum counts.
    QCOMPARE(row.size(), int(RequestColumnCount));
    QCOMPARE(row.at(colIDNum), m_idNum);
    QCOMPARE(row.at(colPatientName), QStringLiteral("REYES, ANA CRUZ"));
    // Only the first 13 characters are compared, the name and the blank after it; what follows in
    // that cell is not part of this check.
    QCOMPARE(row.at(colRequestingNurse).left(13), QStringLiteral("PASCUAL, JOY "));
    QCOMPARE(row.at(colNewRoomID), kNew);
    QCOMPARE(row.at(colStation), QStringLiteral("STATION 3"));
    QCOMPARE(row.at(colRoomRate), QStringLiteral("3500"));
    QCOMPARE(row.at(colAccommodation), QStringLiteral("PRV"));
    QCOMPARE(row.at(colReason), QStringLiteral("NEEDS ISOLATION"));
    QCOMPARE(row.at(colTransID), pending);

    // A pending room transfer request is in the database already, yet there is no answer: only
    // nurse requests count here. One already served, seeded next, doesn't count either.
    QVERIFY(!Patient_Data::pendingRequestStation(db(), m_idNum));
    seed::nurseRequest(db(), m_idNum, {.recordStatus = "S"});
    QVERIFY(!Patient_Data::pendingRequestStation(db(), m_idNum));
    seed::nurseRequest(db(), m_idNum);
    // value_or turns a missing answer into a failed comparison with a readable text; reading an
    // empty optional would be undefined.
    QCOMPARE(Patient_Data::pendingRequestStation(db(), m_idNum).value_or(QStringLiteral("none")),
             QStringLiteral("STATION 2"));
}

void tst_transfersave::windowReads()
{
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomInRate = 1800 WHERE RoomID = ?"), {kNew});
    QCOMPARE(GetRoomInRate(db(), kNew), 1800.0);
    // No rate stored and no such room both read as 0.0 here. The two checks after the next one
    // show that LoadRoomRates keeps them apart: a null rate in the first case, no result in the
    // second.
    QCOMPARE(GetRoomInRate(db(), kOld), 0.0);
    QCOMPARE(GetRoomInRate(db(), QStringLiteral("999")), 0.0);
    QVERIFY(LoadRoomRates(db(), kOld)->roomInRate.isNull());
    QVERIFY(!LoadRoomRates(db(), QStringLiteral("999")));
    QVERIFY(!IsRoomingIn(db(), m_idNum));
    // Set straight in the row, so this reads the flag alone, without the rules a save puts before
    // it.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET \"room-in\" = 1 WHERE IDNum = ?"), {m_idNum});
    QVERIFY(IsRoomingIn(db(), m_idNum));
    QVERIFY(!IsRoomingIn(db(), QStringLiteral("NOSUCH")));
    QVERIFY(!firstOpenReservation(db(), kNew));
    // A cancelled reservation is passed over. The one of TORRES added afterwards is found although
    // the cancelled one came first.
    seed::reservation(db(), kNew, {.status = "Cancelled"});
    QVERIFY(!firstOpenReservation(db(), kNew));
    seed::reservation(db(), kNew, {.lastName = "TORRES", .firstName = "MIGUEL"});
    QCOMPARE(firstOpenReservation(db(), kNew)->firstName, QStringLiteral("MIGUEL"));
    QCOMPARE(readAdmissionRate(db(), m_idNum)->roomRate.toDouble(), 2200.0);
}

void tst_transfersave::textsPastTheirColumnAreRefused_data()
{
    hostile::addColumns();
    // The limit of 200 characters is that of the reason's column, and the box name is what the
    // window needs to put the cursor there. If the column changes, this number and the message
    // below change with it.
    hostile::addRows(QStringLiteral("txtReason"), 200);
}

// A reason its column holds is stored exactly; one past it is refused naming the box, before anything
// is written, on either engine.
void tst_transfersave::textsPastTheirColumnAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    TransferRecord r = record(m_idNum);
    r.reason = text;
    if (fits) {
        QCOMPARE(save(r).outcome, TransferOutcome::Saved);
        QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Reason FROM Patient_Data.tbAdmRoomTransferLog")).toString(),
                 text);
        // Ends the row here; what follows expects a refusal.
        return;
    }
    // Runs the save and hands back the fault it was refused with, so the box and the message can
    // be checked separately.
    const db::LengthFault fault = hostile::refusal([&] { save(r); });
    QCOMPARE(fault.box, box);
    QVERIFY2(fault.message.startsWith(QStringLiteral("Reason holds at most 200 characters")),
             qPrintable(fault.message));
    QCOMPARE(patientColumn(QStringLiteral("RoomID")).toString(), kOld);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransferLog")), 0);
    QCOMPARE(db::Transaction::depth(db()), 0);
}

// The line keeps thirteen digits before the point and two after. The amounts are texts, so no
// rounding in a double can blur the step from 9999999999999.99 to one digit more.
void tst_transfersave::feeLineKeepsTheAmountOrIsRefused_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("posted"); // "": refused, nothing posted
    QTest::newRow("the largest amount the line keeps") << "9999999999999.99"
                                                       << "1"
                                                       << "9999999999999.99";
    QTest::newRow("one digit more") << "10000000000000"
                                    << "1"
                                    << "";
    QTest::newRow("three decimals") << "150.255"
                                    << "1"
                                    << "";
    QTest::newRow("an exponent") << "1e20"
                                 << "1"
                                 << "";
    // The amount fits by itself; twice that, 19999999999999.98, does not. The limit is on the
    // product and not only on the amount typed.
    QTest::newRow("a quantity that takes it past the line") << "9999999999999.99"
                                                            << "2"
                                                            << "";
}

// The fee's line of the bill, whoever asks for it: posted exactly as given, or refused with nothing
// written; no engine is left to round or overflow it.
void tst_transfersave::feeLineKeepsTheAmountOrIsRefused()
{
    QFETCH(QString, amount);
    QFETCH(QString, quantity);
    QFETCH(QString, posted);
    // Calls the procedure directly, past the checks of the window and the save, to show that the
    // procedure holds the limit by itself.
    const auto charge = [&] {
        return Patient_Data::sp_Adm_RoomTranferCharge(db(), QStringLiteral("I"), m_idNum, m_hospNum, kNew, {}, {},
                                                      quantity, amount, kClerk, kNew, QStringLiteral("D"), {});
    };
    if (posted.isEmpty())
        QVERIFY_THROWS_EXCEPTION(db::DbError, charge());
    else
        QVERIFY(charge());
    // An empty list for a refusal shows that no line was written, not even a rounded one such as
    // 150.26 for 150.255.
    QCOMPARE(testsupport::postedOtherCharges(db(), m_idNum), posted.isEmpty() ? QStringList() : QStringList{posted});
}

// A rate that is empty or not a number counts as 0, so "ABC" against "900.5" gives 900.5 and two
// empty texts give 0.0.
void tst_transfersave::highestRoomRate_data()
{
    QTest::addColumn<QString>("newRate");
    QTest::addColumn<QString>("oldRate");
    QTest::addColumn<double>("highest");
    QTest::newRow("old higher") << "1200"
                                << "1500" << 1500.0;
    QTest::newRow("new higher") << "3500"
                                << "2200" << 3500.0;
    QTest::newRow("both empty") << ""
                                << "" << 0.0;
    QTest::newRow("not a number") << "ABC"
                                  << "900.5" << 900.5;
}

void tst_transfersave::highestRoomRate()
{
    QFETCH(QString, newRate);
    QFETCH(QString, oldRate);
    QFETCH(double, highest);
    QCOMPARE(HighestRoomRate(newRate, oldRate), highest);
}

// The month comes first and the hours run to twelve, so 15:05 is 03:05 PM and half past midnight
// is 12:30 AM, not 00:30. The save reads its date back from text of this form.
void tst_transfersave::dateTextOfThePick_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QTime(15, 5) << "08/07/2025 03:05 PM";
    QTest::newRow("half past midnight") << QTime(0, 30) << "08/07/2025 12:30 AM";
}

void tst_transfersave::dateTextOfThePick()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(rooms::transferDateText(QDate(2025, 8, 7), time), text);
}

void tst_transfersave::pickedDateWithinTheStay_data()
{
    // Admitted 12/01/2026 22:00; the workstation's day is 12/13/2026.
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("the day of the admission") << QDate(2026, 12, 1) << true;
    QTest::newRow("today") << QDate(2026, 12, 13) << true;
    QTest::newRow("the day before the admission") << QDate(2026, 11, 30) << false;
    QTest::newRow("tomorrow") << QDate(2026, 12, 14) << false;
}

void tst_transfersave::pickedDateWithinTheStay()
{
    QFETCH(QDate, picked);
    QFETCH(bool, inRange);
    // Days are compared, not times: the patient came at 22:00, and the day of the admission is
    // still a day that can be picked. Both ends of the range are allowed.
    QCOMPARE(transferDateInRange(picked, QDateTime(QDate(2026, 12, 1), QTime(22, 0)), QDate(2026, 12, 13)), inRange);
}

// No text is a valid fee of zero, which is different from a refused one. That is why the refused
// rows are marked with -1 and not with 0.
void tst_transfersave::typedFee_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("centavos"); // -1: refused
    QTest::newRow("empty: no fee") << QString() << qint64(0);
    QTest::newRow("blanks around") << " 150.5 " << qint64(15050);
    QTest::newRow("two points") << "1.5.0" << qint64(-1);
    QTest::newRow("pasted past the key filter: never a credit") << "-150" << qint64(-1);
    // Qt's own number parsing accepts "inf" and "nan", so a plain conversion to double would let
    // both through as numbers. The fee has to refuse them.
    QTest::newRow("infinity") << "inf" << qint64(-1);
    QTest::newRow("not a number") << "nan" << qint64(-1);
}

void tst_transfersave::typedFee()
{
    QFETCH(QString, text);
    QFETCH(qint64, centavos);
    const std::optional<Money> fee = rooms::feeOf(text);
    // First whether there is a fee at all, then its amount. " 150.5 " gives 15050 centavos, with
    // the blanks dropped.
    QCOMPARE(fee.has_value(), centavos >= 0);
    if (fee)
        QCOMPARE(*fee, Money::fromCentavos(centavos));
}

void tst_transfersave::rateShown_data()
{
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<bool>("held"); // a number as the window holds it (else a rate as a row stores it)
    QTest::addColumn<QString>("text");
    QTest::newRow("a number with a fraction") << QVariant(1237.5) << true << "1237.5";
    QTest::newRow("a whole stored rate") << QVariant(1500.0) << false << "1500";
    // A null of type double would turn into 0 if it were converted. Shown as no text, it stays
    // apart from a rate that really is 0.
    QTest::newRow("no rate stored") << QVariant(QMetaType::fromType<double>()) << false << QString();
}

void tst_transfersave::rateShown()
{
    QFETCH(QVariant, rate);
    QFETCH(bool, held);
    QFETCH(QString, text);
    // The two calls pick different overloads: a double for a number the window holds, a QVariant
    // for a stored value that may be null.
    QCOMPARE(held ? rooms::rateText(rate.toDouble()) : rooms::rateText(rate), text);
}

void tst_transfersave::roomStatus_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("stored");
    QTest::newRow("defective") << "D" << true;
    QTest::newRow("inactive") << "I" << true;
    QTest::newRow("active") << "A" << true;
    QTest::newRow("no status") << "" << false;
    QTest::newRow("another letter") << "X" << false;
}

void tst_transfersave::roomStatus()
{
    QFETCH(QString, letter);
    QFETCH(bool, stored);
    // Starts from D with a remark of its own, so a refused update can be seen from both columns.
    // In the row that stores D again it is the remark that shows the write took place.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = 'D', Remarks = 'OLD' WHERE RoomID = ?"),
             {kNew});
    classlib::clsRoom room([c = db()] { return c; });
    QVERIFY(room.LoadRoom(kNew));
    // LoadRoom has to come first: it picks the room that UpdateStatus, which is given no room
    // number, then writes to.
    QCOMPARE(room.RoomStatus, QStringLiteral("D"));
    QCOMPARE(room.Accomodation.Description, QStringLiteral("PRV"));
    QCOMPARE(room.BedCapacity, 1);
    QCOMPARE(room.UpdateStatus(letter, QStringLiteral("AIRCON FIXED")), stored);
    QSqlQuery q =
        db::exec(db(), QStringLiteral("SELECT Status, Remarks FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kNew});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), stored ? letter : QStringLiteral("D"));
    QCOMPARE(q.value(1).toString(), stored ? QStringLiteral("AIRCON FIXED") : QStringLiteral("OLD"));
    q.finish();
    // The words and options the windows show for it.
    QCOMPARE(StatusText(letter), letter == u"I"   ? QStringLiteral("Inactive")
                                 : letter == u"D" ? QStringLiteral("Defective")
                                                  : QStringLiteral("Active"));
    QCOMPARE(StatusLetter(StatusOption(letter)), stored ? letter : QString());
    // The fixture seeds no amenities for 305, so the text is empty.
    QCOMPARE(Amenities(db(), kNew), QString());
}

// Runs the tests without a GUI application, so they need no display. The class with Q_OBJECT is in
// this .cpp, and the moc output must therefore be included after it.
QTEST_GUILESS_MAIN(tst_transfersave)
#include "tst_transfersave.moc"
