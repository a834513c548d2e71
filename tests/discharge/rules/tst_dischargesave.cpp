// The discharge without its window: what one save writes, once, in one transaction that a failing
// step or another workstation undoes whole; the bed given back by the kind the admission holds; the
// room board's snapshot; the checks of the entries; the texts the rules recognise; and the class
// library's searcher of doctors.
#include "../DischargeSeed.h"
#include "Counts.h"
#include "HostileTexts.h"
#include "LoginRemark.h"
#include "Seed.h"
#include "TestDb.h"

#include "discharge/rules/DischargeChecks.h"
#include "discharge/rules/DischargeSave.h"
#include "discharge/rules/DischargeTexts.h"
#include "discharge/rules/DispositionRules.h"
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/ui/Boxes.h"

#include <QtTest>
#include <array>

using namespace testsupport;
using namespace discharge;

namespace {
// The override installed in init() answers with this moment, so "today" is 13 December 2026 for
// the rules. The usual discharge text, 09:45 AM of that day, lies a quarter of an hour before it
// and therefore passes as neither future nor stale.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));
// Seeded with two beds. Counters for it are written as {regular beds free, additional beds in
// use}: {1, 0} with one regular patient, {0, 1} with two regular patients and one in an additional
// bed.
const QString kRoom = QStringLiteral("208");
const QString kClerk = QStringLiteral("3001");
} // namespace

// Each test function, and each data row of one, runs on its own database: init() builds it with
// one patient admitted to kRoom, cleanup() drops it. A test therefore starts at counters {1, 0}
// with an open admission and may damage tables freely without affecting the next one. Most tests
// take record() as a valid discharge, change the fields they are about, pass it through save() and
// read the tables back.
class tst_dischargesave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void writesTheDischarge_data();
    void writesTheDischarge();
    void remarkGoesToTheLogInRowNamed_data();
    void remarkGoesToTheLogInRowNamed();
    void givesBackTheKindOfBedHeld_data();
    void givesBackTheKindOfBedHeld();
    void patientIsDischargedOnce();
    void twoWorkstationsDischargeTheSamePatient();
    void aTransferMeanwhileIsTheRoomRecorded();
    void openWatcherStopsTheDischarge_data();
    void openWatcherStopsTheDischarge();
    void failingStepRollsEverythingBack();
    void deathTimeIsKeptOncePerPatient();
    void roomBoardSnapshot_data();
    void roomBoardSnapshot();
    void admissionObjectRecordsOnlyInsideATransaction();
    void admissionGoneIsNotDischarged_data();
    void admissionGoneIsNotDischarged();
    void revokedDischargeTakesItsResultAndTransferAlong();
    void textsPastTheirColumnAreRefused_data();
    void textsPastTheirColumnAreRefused();
    void entryChecks_data();
    void entryChecks();
    void textsTheRulesRecognise();
    void searcherFindsDoctors_data();
    void searcherFindsDoctors();

private:
    // Valid only between init() and cleanup(), while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    DischargeRecord record(const QString& idNum) const;
    // The column name is joined into the statement because a placeholder can stand for a value but
    // not for an identifier. Pass fixed names from the test code only; the admission number is
    // bound.
    QVariant patientColumn(const QString& column, const QString& idNum) const
    {
        return db::scalar(
            db(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Patient_Data.tbPatient WHERE IDNum = ?"),
            {idNum});
    }
    SaveResult save(const DischargeRecord& r);

    std::unique_ptr<TestDb> m_db;
    // The patient's number, which the death certificate is kept by. m_idNum is the number of one
    // stay, which the admission, the discharge record, the history steps and the room board are
    // kept by. Mixing them up makes a lookup find no row.
    QString m_hospNum;
    QString m_idNum;
};

void tst_dischargesave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Set before anything is seeded, so code that asks this clock while seeding or saving gets the
    // same moment and the expected values do not depend on the day the tests run.
    db::setClockOverride([] { return kNow; });
    dischargeseed::lists(db());
    // Two beds rather than one, so that giving back a bed too often or not at all shows in the
    // count while another patient is still in the room.
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "DIMACULANGAN", .firstName = "TERESITA"});
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .sex = "F"});
    // Comes after the room, the doctor and the patient because it refers to all three. It takes
    // one regular bed, which leaves the counters at {1, 0}, the starting point the tests reckon
    // from.
    m_idNum = seed::admit(db(), m_hospNum, kRoom,
                          {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)), .doctor = QStringLiteral("DR001")});
    // The clerk's open log-in row, which gets the remark.
    seed::loginRow(db(), kClerk);
}

void tst_dischargesave::cleanup()
{
    // The clock override and the pick window are static and outlive the test object’s database, so
    // they are taken back here for the next test.
    db::setClockOverride({});
    // The pick window set by searcherFindsDoctors() captures that function's local variables by
    // reference; left in place, it would refer to variables that no longer exist.
    classlib::clsSearcher::setPickWindow({});
    m_db.reset();
}

// A complete record that saves as it stands: recovered, discharged, no death. Only the admission
// number comes from the caller. The hospital number, the names and the room stay those of the
// patient seeded in init(), even when a test passes another patient's admission.
DischargeRecord tst_dischargesave::record(const QString& idNum) const
{
    DischargeRecord r;
    r.idNum = idNum;
    r.hospNum = m_hospNum;
    r.lastName = QStringLiteral("REYES");
    r.firstName = QStringLiteral("ANA");
    r.middleName = QStringLiteral("CRUZ");
    r.birthDate = QStringLiteral("01/15/1980");
    r.age = QStringLiteral("46");
    r.sex = QStringLiteral("F");
    r.admStatus = QStringLiteral("Confined");
    r.doctorCode = QStringLiteral("DR001");
    r.roomID = kRoom;
    // The blank at each end is deliberate: it tells the discharge record, which keeps the remarks
    // as typed, from the transfer reason on the admission, which is stored trimmed.
    r.remarks = QStringLiteral(" GOES HOME WITH HER SON ");
    // Filled in every case: only a transfer to another hospital writes them.
    r.transferCode = QStringLiteral("PGH");
    r.transferHospital = QStringLiteral("PHILIPPINE GENERAL HOSPITAL");
    r.resultID = QStringLiteral("1");
    r.dispositionID = QStringLiteral("1");
    // An id, not a list position: HowDischargeID() adds one to the position, so "3" stands for the
    // third choice, at position 2.
    r.howDischargeID = QStringLiteral("3");
    r.dischargeText = QStringLiteral("12/13/2026 09:45 AM");
    r.admissionText = QStringLiteral("12/01/2026 09:05 AM");
    // Filled although the record is no death by default. The save may use it only when the death
    // flag is set, which writesTheDischarge() checks by expecting no time of death in its other
    // rows.
    r.deathText = QStringLiteral("12/13/2026 03:10 AM");
    r.transferDate = kNow.date();
    r.employeeCode = kClerk;
    r.logEmployeeCode = kClerk;
    return r;
}

// Opens a new admission object for each call, as a freshly opened window would. The object and
// SaveDischarge() get the same connection, so what both write belongs to one transaction. The
// answer of OpenAdmission() is not looked at, which lets a test send an unknown or revoked
// admission on to the save and see how that reacts.
SaveResult tst_dischargesave::save(const DischargeRecord& r)
{
    const QSqlDatabase c = db();
    classlib::Admission admission([c] { return c; });
    admission.OpenAdmission(r.idNum);
    return SaveDischarge(c, admission, r);
}

void tst_dischargesave::writesTheDischarge_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<bool>("death");
    QTest::newRow("recovered, discharged") << "1"
                                           << "1" << false;
    QTest::newRow("transfered to another hospital") << "2"
                                                    << "2" << false;
    // The ids alone do not make this a death: the test passes the third column on as the record's
    // death flag, and the time of death and the certificate are expected by that flag.
    QTest::newRow("died, expired") << "4"
                                   << "5" << true;
}

// Reads back the tables one save touches: the admission, the room, the discharge record, the death
// certificate, the history, the room board and the log-in row. Columns that must stay empty are
// checked as well as those that must be filled, so a value written in the wrong case fails too.
void tst_dischargesave::writesTheDischarge()
{
    QFETCH(QString, result);
    QFETCH(QString, disposition);
    QFETCH(bool, death);
    // True for the row with disposition 2 alone. The four transfer columns below are expected
    // filled or empty by this, though the record carries a hospital code and name in all three
    // rows.
    const bool transfer = disposition == TransferDispositionID;
    // Two steps, so that the count of 2 further down shows the confirming clerk on both and not
    // just on the latest one.
    dischargeseed::historyStep(db(), m_idNum, QStringLiteral("NOTICE"));
    dischargeseed::historyStep(db(), m_idNum, QStringLiteral("BILLED"));
    seed::dischargeNotice(db(), m_idNum,
                          {.noticeDate = QDateTime(QDate(2026, 12, 13), QTime(7, 30)),
                           .billedDate = QDateTime(QDate(2026, 12, 13), QTime(8, 0))});
    // Fixes the starting point: {2, 0} after the save is then known to be the save's doing.
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));

    DischargeRecord r = record(m_idNum);
    r.resultID = result;
    r.dispositionID = disposition;
    r.death = death;
    QCOMPARE(save(r).outcome, SaveOutcome::Saved);

    // The admission: discharged at the minute the clerk saved, by the clerk, with its result.
    const QDateTime dischargedAt(QDate(2026, 12, 13), QTime(9, 45));
    QCOMPARE(db::fromDb(patientColumn(QStringLiteral("DcrDate"), m_idNum)), dischargedAt);
    QCOMPARE(patientColumn(QStringLiteral("ResultID"), m_idNum).toString(), result);
    QCOMPARE(patientColumn(QStringLiteral("DispositionID"), m_idNum).toString(), disposition);
    QCOMPARE(patientColumn(QStringLiteral("DischargeClerk"), m_idNum).toString(), kClerk);
    // A null column also reads as 0 here, so this holds both for a cleared flag and for one never
    // set.
    QCOMPARE(patientColumn(QStringLiteral("RefuseDischarge"), m_idNum).toInt(), 0);
    // The transfer columns only for a transfer to another hospital.
    QCOMPARE(patientColumn(QStringLiteral("HospID"), m_idNum).toString(), transfer ? QStringLiteral("PGH") : QString());
    QCOMPARE(patientColumn(QStringLiteral("ReferredTo"), m_idNum).isNull(), !transfer);
    // The record's " GOES HOME WITH HER SON " loses its outer blanks on the way into this column.
    // A null column reads as an empty text, so the same comparison serves the rows without a
    // transfer.
    QCOMPARE(patientColumn(QStringLiteral("ReasonReferredTo"), m_idNum).toString(),
             transfer ? QStringLiteral("GOES HOME WITH HER SON") : QString());
    // The record holds a date without a time, which comes back as midnight of that day: 13
    // December 2026, 00:00. A null column comes back as an invalid QDateTime, equal to the default
    // one expected otherwise.
    QCOMPARE(db::fromDb(patientColumn(QStringLiteral("TransferDate"), m_idNum)),
             transfer ? kNow.date().startOfDay() : QDateTime());
    // The bed is free again.
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));

    // The discharge record, with the time of death only for a death.
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT hospNum, AdmStatus, LastName, BirthDate, Sex, AttendingDr1, DcrDate, "
                                          "RoomID, AdmDate, ResultID, DispositionID, HowDischargeID, Remarks, userid, "
                                          "Dateofdeath FROM Patient_Data.tbAdmDischarge WHERE idNum = ?"),
                           {m_idNum});
    // Must come before the values are read, since the query stands in front of its first row until
    // next() is called. The second call below, expected to fail, proves that there is just one
    // discharge record.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), m_hospNum);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Confined"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("REYES"));
    // The record carries the birth date as text, month first: "01/15/1980" must arrive as 15
    // January 1980.
    QCOMPARE(db::fromDb(q.value(3)), QDate(1980, 1, 15).startOfDay());
    QCOMPARE(q.value(4).toString(), QStringLiteral("F"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("DR001"));
    QCOMPARE(db::fromDb(q.value(6)), dischargedAt);
    QCOMPARE(q.value(7).toString(), kRoom);
    QCOMPARE(db::fromDb(q.value(8)), QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
    QCOMPARE(q.value(9).toString(), result);
    QCOMPARE(q.value(10).toString(), disposition);
    QCOMPARE(q.value(11).toString(), QStringLiteral("3"));
    QCOMPARE(q.value(12).toString(), QStringLiteral(" GOES HOME WITH HER SON ")); // as typed
    QCOMPARE(q.value(13).toString(), kClerk);
    QCOMPARE(db::fromDb(q.value(14)), death ? QDateTime(QDate(2026, 12, 13), QTime(3, 10)) : QDateTime());
    QVERIFY(!q.next());
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMasterDeathCertificate WHERE HospNum = ?"),
                   {m_hospNum}),
             death ? 1 : 0);

    // Every step of the way out names the confirming clerk; the room board keeps the notice's dates;
    // the clerk's log-in row has the remark.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbadmdischargehistory WHERE IDnum = ? "
                                  "AND confirminguser = ?"),
                   {m_idNum, kClerk}),
             2);
    // The snapshot takes the time of the notice seeded above, 07:30, and not the time of the
    // discharge or of the clock.
    QCOMPARE(db::fromDb(db::scalar(db(),
                                   QStringLiteral("SELECT NoticeDate FROM Patient_Data.tbAdmRoomStatus "
                                                  "WHERE IdNum = ?"),
                                   {m_idNum})),
             QDateTime(QDate(2026, 12, 13), QTime(7, 30)));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 1"))
                 .toString(),
             QStringLiteral("LogIn:Save Discharge Patient ") + m_idNum + QStringLiteral("; "));
}

void tst_dischargesave::remarkGoesToTheLogInRowNamed_data()
{
    loginRemarkRows();
}

// The remark goes to the log-in row the record names (the one start-up opened), not to the clerk's
// latest; one no open row takes comes back in the result for the window to log, and the patient is
// discharged all the same.
void tst_dischargesave::remarkGoesToTheLogInRowNamed()
{
    // The shared helper picks the log-in sequence for the row, calls the lambda to do the save and
    // judges the remark and the returned text itself. The lambda only has to hand over the
    // sequence and report what could not be written.
    checkLoginRemark(db(), kClerk, kNow, QStringLiteral("Save Discharge Patient ") + m_idNum + QStringLiteral("; "),
                     [this](qint64 loginSequence, QString& notWritten) {
                         DischargeRecord r = record(m_idNum);
                         r.loginSequence = loginSequence;
                         const SaveResult saved = save(r);
                         // A failing check in here leaves the lambda, not the test function;
                         // notWritten is then not filled in, so the helper may report a second
                         // failure that merely follows from this one.
                         QCOMPARE(saved.outcome, SaveOutcome::Saved);
                         QVERIFY(!patientColumn(QStringLiteral("DcrDate"), m_idNum).isNull());
                         notWritten = saved.remarkNotWritten;
                     });
}

void tst_dischargesave::givesBackTheKindOfBedHeld_data()
{
    QTest::addColumn<bool>("additionalBed");
    QTest::addColumn<Counters>("before");
    QTest::addColumn<Counters>("after");
    // Room 208 has two beds; the patient of the test holds one, the third patient an additional bed.
    QTest::newRow("a regular bed") << false << Counters{0, 1} << Counters{1, 1};
    // Both rows start from the same full room. Giving back a regular bed raises the first figure,
    // {0, 1} to {1, 1}; giving back an additional one lowers the second, {0, 1} to {0, 0}, and
    // must not make a regular bed look free.
    QTest::newRow("an additional bed") << true << Counters{0, 1} << Counters{0, 0};
}

void tst_dischargesave::givesBackTheKindOfBedHeld()
{
    QFETCH(bool, additionalBed);
    QFETCH(Counters, before);
    QFETCH(Counters, after);
    // The second patient takes the last regular bed, {1, 0} to {0, 0}; the next one then gets an
    // additional bed, {0, 0} to {0, 1}. Which kind the leaving patient holds is known from the
    // admission alone: the record has no field set for it.
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    const QString extra = seed::admit(db(), seed::patient(db(), {.lastName = "TAN"}), kRoom, {.additionalBed = true});
    QCOMPARE(counters(db(), kRoom), before);
    const QString leaving = additionalBed ? extra : m_idNum;
    QCOMPARE(save(record(leaving)).outcome, SaveOutcome::Saved);
    QCOMPARE(counters(db(), kRoom), after);
}

void tst_dischargesave::patientIsDischargedOnce()
{
    QCOMPARE(save(record(m_idNum)).outcome, SaveOutcome::Saved);
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));
    // A second save of the same patient (a window still open elsewhere) writes nothing more.
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    // Five minutes later than the first save, so that a second write would show in the discharge
    // date checked at the end.
    DischargeRecord again = record(m_idNum);
    again.dischargeText = QStringLiteral("12/13/2026 09:50 AM");
    QCOMPARE(save(again).outcome, SaveOutcome::AlreadyDischarged);
    // The patient admitted in between holds one of the two beds. If the second save gave a bed
    // back again, this would read {2, 0}; with the room empty, a count held at two could have
    // hidden that.
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 1);
    QCOMPARE(db::fromDb(patientColumn(QStringLiteral("DcrDate"), m_idNum)),
             QDateTime(QDate(2026, 12, 13), QTime(9, 45)));
}

// Another workstation transfers the patient while the discharge window is open: the discharge records
// the room the patient is in when it saves, not the one the window loaded, and gives that bed back.
void tst_dischargesave::aTransferMeanwhileIsTheRoomRecorded()
{
    seed::room(db(), QStringLiteral("215"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    // Taken before the transfer, as the window would have loaded it; it keeps naming the old room
    // from here on.
    const DischargeRecord loaded = record(m_idNum); // names kRoom
    {
        // A second connection plays the other workstation. The block ends before the save, so the
        // transfer is committed and its transaction gone by then, and the save cannot be held up
        // by it.
        auto other = m_db->openAnother();
        const QSqlDatabase o = other->database();
        db::Transaction tx(o);
        const Build_File::RoomLedger::Bed from{kRoom, Build_File::RoomLedger::BedKind::Regular, true};
        // The bed counts and the patient's room change in one transaction, so that the save sees
        // either the old room with its bed taken or the new one. This brings room 208 from 1 free
        // bed to 2 and room 215 from 2 to 1.
        Build_File::RoomLedger::move(o, m_idNum, from, QStringLiteral("215"), Build_File::RoomLedger::BedKind::Regular);
        db::exec(o, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = '215' WHERE IDNum = ?"), {m_idNum});
        tx.commit();
    }
    QCOMPARE(save(loaded).outcome, SaveOutcome::Saved);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbAdmDischarge WHERE IDNum = ?"), {m_idNum})
            .toString()
            .trimmed(),
        QStringLiteral("215"));
    // The save must return the bed in room 215, 1 back to 2, and leave room 208 at the 2 the
    // transfer gave it. Going by the loaded record would leave room 215 at 1.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '215'")).toInt(),
             2);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {kRoom}).toInt(),
        2);
}

void tst_dischargesave::twoWorkstationsDischargeTheSamePatient()
{
    // Both start at an outcome that is not counted below, so a worker that never got its answer
    // cannot pass for a saved or a refused discharge.
    std::array<SaveOutcome, 2> outcomes{SaveOutcome::NotRecorded, SaveOutcome::NotRecorded};
    const DischargeRecord r = record(m_idNum);
    // Each worker has its own connection and its own admission object and writes only its own
    // element of outcomes; the record is shared but only read. Both open the admission before
    // saving, so either may still believe the patient is confined when the other has already
    // saved.
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
        classlib::Admission admission([c] { return c; });
        admission.OpenAdmission(r.idNum);
        outcomes[worker] = SaveDischarge(c, admission, r).outcome;
    });
    // Looked at first because an error in a worker explains wrong counts. Which of the two wins is
    // left to chance, so the outcomes are counted and not compared by position.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(std::count(outcomes.begin(), outcomes.end(), SaveOutcome::Saved), 1);
    QCOMPARE(std::count(outcomes.begin(), outcomes.end(), SaveOutcome::AlreadyDischarged), 1);
    // One discharge record, and the bed given back once (never past the room's two beds).
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 1);
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));
}

void tst_dischargesave::openWatcherStopsTheDischarge_data()
{
    QTest::addColumn<QDateTime>("watcherLeft");
    QTest::addColumn<bool>("saved");
    // An invalid date is stored as no discharge date, which makes the watcher an open one.
    QTest::newRow("watcher still in") << QDateTime() << false;
    QTest::newRow("watcher gone") << QDateTime(QDate(2026, 12, 12), QTime(8, 0)) << true;
}

void tst_dischargesave::openWatcherStopsTheDischarge()
{
    QFETCH(QDateTime, watcherLeft);
    QFETCH(bool, saved);
    // The watcher came at another desk after the window was opened: the save itself looks again.
    dischargeseed::watcher(db(), 1, m_idNum, watcherLeft);
    // CheckWatcher() answers true while a watcher is still in, the opposite of the saved column.
    // The save is then expected to reach the same decision by itself, without being told of this
    // answer.
    QCOMPARE(CheckWatcher(db(), m_idNum), !saved);
    QCOMPARE(save(record(m_idNum)).outcome, saved ? SaveOutcome::Saved : SaveOutcome::WatcherStillIn);
    QCOMPARE(patientColumn(QStringLiteral("DcrDate"), m_idNum).isNull(), !saved);
    QCOMPARE(counters(db(), kRoom), saved ? (Counters{2, 0}) : (Counters{1, 0}));
    // A refused discharge must leave no snapshot on the room board either; together with the
    // untouched date and bed this shows that nothing was kept.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomStatus")), saved ? 1 : 0);
}

// Lets the save get as far as possible before it fails and then looks for traces of the earlier
// steps: on the admission, the room, the room board, the history and the log-in row.
void tst_dischargesave::failingStepRollsEverythingBack()
{
    dischargeseed::historyStep(db(), m_idNum, QStringLiteral("BILLED"));
    // The discharge record cannot be written: the step after the bed, the snapshot and the remark.
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmDischarge"));
    DischargeRecord r = record(m_idNum);
    // A transfer, so that the transfer columns would be filled as well and their rollback can be
    // checked through HospID.
    r.dispositionID = TransferDispositionID;
    QVERIFY_THROWS_EXCEPTION(db::DbError, save(r));

    QVERIFY(patientColumn(QStringLiteral("DcrDate"), m_idNum).isNull());
    QVERIFY(patientColumn(QStringLiteral("DispositionID"), m_idNum).isNull());
    QVERIFY(patientColumn(QStringLiteral("HospID"), m_idNum).isNull());
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomStatus")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbadmdischargehistory "
                                        "WHERE confirminguser IS NOT NULL")),
             0);
    // The seeded row begins with this text alone; a remark that survived the rollback would follow
    // it.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin")).toString(),
             QStringLiteral("LogIn:"));
    // The exception must not leave a transaction open on the connection, or later work on it would
    // run inside the abandoned one.
    QCOMPARE(db::Transaction::depth(db()), 0);
}

void tst_dischargesave::deathTimeIsKeptOncePerPatient()
{
    // A certificate of the same patient with an older time, 2 January 04:00. The save must replace
    // that time with 13 December 03:10 in this row and not add a second one.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)"),
             {m_hospNum, db::toDb(QDateTime(QDate(2026, 1, 2), QTime(4, 0)))});
    DischargeRecord r = record(m_idNum);
    r.resultID = QStringLiteral("4");
    r.death = true;
    QCOMPARE(save(r).outcome, SaveOutcome::Saved);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMasterDeathCertificate")), 1);
    QCOMPARE(
        db::fromDb(db::scalar(db(), QStringLiteral("SELECT DeathTime FROM Patient_Data.tbMasterDeathCertificate"))),
        QDateTime(QDate(2026, 12, 13), QTime(3, 10)));
}

void tst_dischargesave::roomBoardSnapshot_data()
{
    QTest::addColumn<int>("notices"); // 0 none; 1 one; 2 one, then a later one that was recalled
    QTest::addColumn<bool>("snapshotBefore");
    QTest::addColumn<QDateTime>("noticeDate");
    QTest::addColumn<QDateTime>("paidDate");
    const QDateTime first(QDate(2026, 12, 13), QTime(7, 0));
    const QDateTime paid(QDate(2026, 12, 13), QTime(9, 30));
    QTest::newRow("no notice") << 0 << false << QDateTime() << QDateTime();
    QTest::newRow("a notice") << 1 << false << first << paid;
    // The recalled notice is the later of the two, 08:00 against 07:00. Simply taking the latest
    // would give 08:00 and no paid date, so the expected 07:00 and 09:30 show that it was passed
    // over.
    QTest::newRow("a recalled notice does not count") << 2 << false << first << paid;
    QTest::newRow("an earlier snapshot is replaced") << 1 << true << first << paid;
}

// Calls the snapshot step on its own, without a discharge around it, to vary what it reads: the
// notices, the patient's billing columns and a row left from before.
void tst_dischargesave::roomBoardSnapshot()
{
    QFETCH(int, notices);
    QFETCH(bool, snapshotBefore);
    QFETCH(QDateTime, noticeDate);
    QFETCH(QDateTime, paidDate);
    if (notices >= 1)
        seed::dischargeNotice(db(), m_idNum,
                              {.noticeDate = QDateTime(QDate(2026, 12, 13), QTime(7, 0)),
                               .paidDate = QDateTime(QDate(2026, 12, 13), QTime(9, 30))});
    if (notices >= 2)
        seed::dischargeNotice(db(), m_idNum,
                              {.noticeDate = QDateTime(QDate(2026, 12, 13), QTime(8, 0)), .recordStatus = "R"});
    // The old row has a room and a clerk that occur nowhere else, so a value left standing from it
    // would show. The count of 1 further down tells replacing it from adding a second row.
    if (snapshotBefore)
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomStatus (IdNum, RoomID, BillingClerk) "
                                "VALUES (?, '999', 'OLD')"),
                 {m_idNum});
    // Billing date, billing clerk and printing user come from the admission and not from a notice;
    // they are therefore expected in the row without a notice too, where the notice and paid dates
    // stay empty.
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = ?, BillingClerk = 'B014', "
                            "PrintedBy = 'B020' WHERE IDNum = ?"),
             {db::toDb(QDateTime(QDate(2026, 12, 13), QTime(9, 0))), m_idNum});

    UpdateRoomStatus(db(), m_idNum);
    UpdateRoomStatus(db(), QStringLiteral("99999999")); // no such admission: nothing

    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomStatus")), 1);
    QSqlQuery q =
        db::exec(db(),
                 QStringLiteral("SELECT NoticeDate, PaidDate, BilledDate, BillingClerk, RoomID, HBPSPrintedBy "
                                "FROM Patient_Data.tbAdmRoomStatus WHERE IdNum = ?"),
                 {m_idNum});
    QVERIFY(q.next());
    QCOMPARE(db::fromDb(q.value(0)), noticeDate);
    QCOMPARE(db::fromDb(q.value(1)), paidDate);
    QCOMPARE(db::fromDb(q.value(2)), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QCOMPARE(q.value(3).toString(), QStringLiteral("B014"));
    QCOMPARE(q.value(4).toString(), kRoom);
    QCOMPARE(q.value(5).toString(), QStringLiteral("B020"));
}

// Uses the admission object directly to check its own guards. Without a transaction it throws,
// because its writes belong together; inside one, a refusal is a false answer with the reason in
// DischargeError.
void tst_dischargesave::admissionObjectRecordsOnlyInsideATransaction()
{
    const QSqlDatabase c = db();
    classlib::Admission admission([c] { return c; });
    QVERIFY(admission.OpenAdmission(m_idNum));
    QString when = QStringLiteral("12/13/2026 09:45 AM");
    QString result = QStringLiteral("1");
    QString disposition = QStringLiteral("1");
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             admission.DischargePatient(m_idNum, when, result, disposition, kClerk, kRoom, QString()));
    {
        db::Transaction tx(c);
        QString notADate = QStringLiteral("13/45/2026");
        // Month 13 and day 45 cannot be read as a date. The call must refuse before it writes,
        // since the same transaction goes on to make the valid discharge two lines below.
        QVERIFY(!admission.DischargePatient(m_idNum, notADate, result, disposition, kClerk, kRoom, QString()));
        QVERIFY(admission.DischargeError.contains(notADate));
        QVERIFY(admission.DischargePatient(m_idNum, when, result, disposition, kClerk, kRoom, QStringLiteral("DR002")));
        // Repeats the call inside the same, still uncommitted transaction: the object must notice
        // the discharge it has just made. The refusal leaves that first discharge intact, as the
        // checks after the commit show.
        QVERIFY(!admission.DischargePatient(m_idNum, when, result, disposition, kClerk, kRoom, QString()));
        QCOMPARE(admission.DischargeError, QStringLiteral("Admission %1 is already discharged.").arg(m_idNum));
        tx.commit();
    }
    QCOMPARE(admission.DischargeDate, QDateTime(QDate(2026, 12, 13), QTime(9, 45)));
    // The doctor code given as the last argument replaces the attending doctor of the admission,
    // DR001 from init().
    QCOMPARE(patientColumn(QStringLiteral("AttendingDr1"), m_idNum).toString(), QStringLiteral("DR002"));
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));
}

void tst_dischargesave::admissionGoneIsNotDischarged_data()
{
    QTest::addColumn<bool>("revoked"); // at another workstation, after the window loaded it; else never admitted
    QTest::addColumn<QString>("why");
    // The texts keep %1 for the admission number, which the test fills in once it knows which
    // admission it is using.
    QTest::newRow("revoked at another workstation")
        << true << "Admission %1 was revoked at another workstation. Nothing was saved.";
    QTest::newRow("never admitted") << false << "There is no admission %1.";
}

// The save says which of the two it was (a revoked stay as its own outcome, the other as a failure), and
// so does the admission object, on its own, inside a transaction; nothing is written either way.
void tst_dischargesave::admissionGoneIsNotDischarged()
{
    QFETCH(bool, revoked);
    QFETCH(QString, why);
    QString idNum = QStringLiteral("00009999");
    if (revoked) {
        idNum = m_idNum;
        Patient_Data::sp_Adm_RevokeAdmission(db(), idNum, QStringLiteral("1002"), QStringLiteral("1.0.1"));
    }
    // The two cases end in different ways: a revoked stay comes back as an outcome, an unknown
    // number as an exception. Each branch also checks that it belongs to the current row, so a
    // case that takes the other's way fails.
    try {
        QCOMPARE(save(record(idNum)).outcome, SaveOutcome::Revoked);
        QVERIFY(revoked);
    } catch (const db::DbError& e) {
        QVERIFY2(!revoked, qPrintable(e.message()));
        QCOMPARE(e.message(), why.arg(idNum));
    }
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 0);
    // Revoking freed the bed of the only patient, {2, 0}. In the other row that patient is still
    // confined and the unknown number must not change the room, {1, 0}.
    QCOMPARE(counters(db(), kRoom), (Counters{revoked ? 2 : 1, 0})); // a revoked stay gave its bed back

    const QSqlDatabase c = db();
    classlib::Admission admission([c] { return c; });
    QString when = QStringLiteral("12/13/2026 09:45 AM");
    QString result = QStringLiteral("1");
    QString disposition = QStringLiteral("1");
    // Needed for the call below to get as far as looking for the admission, since without a
    // transaction it throws. It is never committed, as nothing is to be written.
    db::Transaction tx(c);
    QVERIFY(!admission.DischargePatient(idNum, when, result, disposition, kClerk, kRoom, QString()));
    QCOMPARE(admission.DischargeError, why.arg(idNum));
    QCOMPARE(admission.AdmissionRevoked, revoked);
}

void tst_dischargesave::revokedDischargeTakesItsResultAndTransferAlong()
{
    DischargeRecord r = record(m_idNum);
    // Result 4 together with a transfer fills the six columns that are expected null after the
    // revocation; an ordinary discharge would leave the transfer ones null from the start and
    // prove nothing about them.
    r.resultID = QStringLiteral("4");
    r.dispositionID = TransferDispositionID;
    QCOMPARE(save(r).outcome, SaveOutcome::Saved);
    Patient_Data::sp_Adm_RevokeDischarge(db(), m_idNum, QStringLiteral("1002"));
    // Confined again: no result left to call the patient deceased, no hospital transferred to.
    for (const char* column : {"DcrDate", "ResultID", "DispositionID", "HospID", "ReferredTo", "TransferDate"})
        QVERIFY2(patientColumn(QString::fromLatin1(column), m_idNum).isNull(), column);
    // The result is not lost: it moves to the table of revoked discharges, while the admission
    // itself is cleared.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT ResultID FROM Patient_Data.tbPatient_RevokeDischarge WHERE IDNum = ?"),
                        {m_idNum})
                 .toString(),
             QStringLiteral("4"));
    // The revocation takes the bed again, {2, 0} back to {1, 0}, so the next discharge has one to
    // give back.
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    // And it may be discharged again.
    QCOMPARE(save(record(m_idNum)).outcome, SaveOutcome::Saved);
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));
}

void tst_dischargesave::textsPastTheirColumnAreRefused_data()
{
    hostile::addColumns();
    // Each call names a box and the number of characters its column holds; the helper makes the
    // rows from that and says in the fits column whether the text must be accepted.
    hostile::addRows(QStringLiteral("txtTranferedTo_0"), 10);
    hostile::addRows(QStringLiteral("txtTranferedTo_1"), 100);
    hostile::addRows(QStringLiteral("txtRemarks"), 500);
}

// A transfer to another hospital: a text its column holds is stored exactly; one past it is refused
// naming the box by its caption, before anything is written, on either engine.
void tst_dischargesave::textsPastTheirColumnAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    DischargeRecord r = record(m_idNum);
    r.dispositionID = TransferDispositionID;
    // The box decides two things: the column read back here and, in the next statement, the field
    // of the record that gets the text. Anything but the two transfer boxes is taken as the
    // remarks, so a new box needs a branch in both places.
    const QString column = box == u"txtTranferedTo_0"   ? QStringLiteral("HospID")
                           : box == u"txtTranferedTo_1" ? QStringLiteral("ReferredTo")
                                                        : QStringLiteral("ReasonReferredTo");
    (box == u"txtTranferedTo_0" ? r.transferCode : box == u"txtTranferedTo_1" ? r.transferHospital : r.remarks) = text;
    if (fits) {
        QCOMPARE(save(r).outcome, SaveOutcome::Saved);
        QCOMPARE(patientColumn(column, m_idNum).toString(), text);
        return;
    }
    // Runs the save, which has to refuse, and hands back the fault it raised, so that its box and
    // message can be checked.
    const db::LengthFault fault = hostile::refusal([&] { save(r); });
    QCOMPARE(fault.box, box);
    // The two transfer boxes share one caption, so the message alone cannot tell them apart; the
    // box name checked above does.
    const QString caption = box == u"txtRemarks" ? QStringLiteral("Remarks / Reason of Transfer holds at most")
                                                 : QStringLiteral("Transfer To holds at most");
    QVERIFY2(fault.message.startsWith(caption), qPrintable(fault.message));
    QVERIFY(patientColumn(QStringLiteral("DcrDate"), m_idNum).isNull());
    QVERIFY(patientColumn(column, m_idNum).isNull());
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDischarge")), 0);
}

void tst_dischargesave::entryChecks_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("disposition");
    // A position in the choices counted from 0; -1 means that none is chosen.
    QTest::addColumn<int>("how");
    QTest::addColumn<QDateTime>("admitted");
    QTest::addColumn<QDateTime>("discharged");
    QTest::addColumn<QStringList>("messages");
    const QDateTime admitted(QDate(2026, 12, 1), QTime(9, 5));
    const QDateTime sameDay(QDate(2026, 12, 1), QTime(9, 5));
    QTest::newRow("all good") << "Recovered"
                              << "Discharged" << 2 << admitted << QDateTime(QDate(2026, 12, 13), QTime(9, 0))
                              << QStringList();
    QTest::newRow("no result") << ""
                               << "Discharged" << 2 << admitted << QDateTime(QDate(2026, 12, 13), QTime(9, 0))
                               << QStringList{Text::ResultMissing};
    // A single blank counts as no disposition. Position 0 is a real choice and must not be taken
    // for a missing one.
    QTest::newRow("no disposition") << "Recovered"
                                    << " " << 0 << admitted << QDateTime(QDate(2026, 12, 13), QTime(9, 0))
                                    << QStringList{Text::DispositionMissing};
    QTest::newRow("not how") << "Recovered"
                             << "Discharged" << -1 << admitted << QDateTime(QDate(2026, 12, 13), QTime(9, 0))
                             << QStringList{Text::HowDischargedMissing};
    // One wrong day gives two messages. The time, 23:00, is later than the 09:05 of the admission,
    // but times matter only on the day of admission, so there is no third.
    QTest::newRow("a day before the admission")
        << "Recovered"
        << "Discharged" << 5 << admitted << QDateTime(QDate(2026, 11, 30), QTime(23, 0))
        << QStringList{Text::DateBeforeAdmission, Text::InvalidDischargeDate};
    // 09:04 against 09:05 on the day of admission: the day itself is allowed, so only the message
    // about the time appears.
    QTest::newRow("same day, a minute before")
        << "Recovered"
        << "Discharged" << 5 << admitted << sameDay.addSecs(-60) << QStringList{Text::TimeBeforeAdmission};
    QTest::newRow("same day, the same minute") << "Recovered"
                                               << "Discharged" << 5 << admitted << sameDay.addSecs(30) << QStringList();
    // Five minutes past midnight is enough to be refused: the comparison goes by the day, and
    // today is the 13th.
    QTest::newRow("after the server's today")
        << "Recovered"
        << "Discharged" << 5 << admitted << QDateTime(QDate(2026, 12, 14), QTime(0, 5))
        << QStringList{Text::InvalidDischargeDate};
    // Result, disposition and the way of discharge are all missing, yet only the result is
    // reported: the entry checks stop at the first gap. The date checks run regardless and add
    // their own messages after it.
    QTest::newRow("entry and date messages together")
        << ""
        << "" << -1 << admitted << QDateTime(QDate(2026, 11, 30), QTime(9, 0))
        << QStringList{Text::ResultMissing, Text::DateBeforeAdmission, Text::InvalidDischargeDate};
}

void tst_dischargesave::entryChecks()
{
    QFETCH(QString, result);
    QFETCH(QString, disposition);
    QFETCH(int, how);
    QFETCH(QDateTime, admitted);
    QFETCH(QDateTime, discharged);
    QFETCH(QStringList, messages);
    DischargeEntries e;
    e.result = result;
    e.disposition = disposition;
    e.howDischarged = how;
    e.admissionDate = admitted.date();
    e.admissionTime = admitted.time();
    e.dischargeDate = discharged.date();
    e.dischargeTime = discharged.time();
    // The current day is handed in and not looked up by the checks, so the caller decides whose
    // clock counts.
    e.today = kNow.date();
    // Compares the whole list, so the order of the messages matters as well as their number.
    QCOMPARE(CheckEntries(e), messages);
}

void tst_dischargesave::textsTheRulesRecognise()
{
    // Letter case and outer blanks do not count, but the word must be one of the known ones:
    // "Dead" in the next list is no death.
    for (const char* death : {"Died", "EXPIRED", " died "})
        QVERIFY2(isDeath(QString::fromLatin1(death)), death);
    for (const char* other : {"Recovered", "Dead", ""})
        QVERIFY2(!isDeath(QString::fromLatin1(other)), other);
    for (const char* suits : {"Discharged", "expired", "AUTOPSIED"})
        QVERIFY2(suitsADeath(QString::fromLatin1(suits)), suits);
    QVERIFY(!suitsADeath(QStringLiteral("Transfered")));
    // The transfer-to fields: the two spellings exactly, letter case counting.
    QVERIFY(enablesTransferTo(QStringLiteral("Transfered")));
    QVERIFY(enablesTransferTo(QStringLiteral("Transferred")));
    QVERIFY(!enablesTransferTo(QStringLiteral("TRANSFERED")));
    QVERIFY(!enablesTransferTo(QStringLiteral("transferred")));
    const QStringList results{QStringLiteral("Recovered"), QStringLiteral("Died")};
    // The search ignores case and outer blanks and answers with a position, here 1 for the second
    // entry. An unknown text and an empty one both give -1.
    QCOMPARE(findByText(results, QStringLiteral(" DIED ")), 1);
    QCOMPARE(findByText(results, QStringLiteral("expired")), -1);
    QCOMPARE(findByText(results, QString()), -1);
    // The stored id is the position plus one, as text: 0 gives "1" and 5 gives "6". No choice, -1,
    // gives an empty text and not "0".
    QCOMPARE(HowDischargeID(0), QStringLiteral("1"));
    QCOMPARE(HowDischargeID(5), QStringLiteral("6"));
    QCOMPARE(HowDischargeID(-1), QString());
    // Seconds are dropped, not rounded: 15:05:40 becomes 03:05 PM. Discharge times are therefore
    // kept to the minute.
    QCOMPARE(dateTimeText(QDate(2025, 8, 7), QTime(15, 5, 40)), QStringLiteral("08/07/2025 03:05 PM"));
    // Twelve o'clock AM is the hour 0, so 12:05 AM must be read as five past midnight and not as
    // noon.
    QCOMPARE(fromDateTimeText(QStringLiteral("08/07/2025 12:05 AM")), QDateTime(QDate(2025, 8, 7), QTime(0, 5)));
    // The lists: in use only, in the numeric order of their ids.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result, Status) VALUES ('10', 'Ten', 1)"));
    // The added id 10 shows the numeric order: sorted as text it would stand right after 1. "Not
    // Treated" is missing because its status is 0.
    const QList<ListEntry> loaded = LoadResults(db());
    QStringList texts;
    for (const ListEntry& e : loaded)
        texts << e.id + QLatin1Char(' ') + e.text;
    QCOMPARE(texts, (QStringList{"1 Recovered", "2 Improved", "3 Unimproved", "4 Died", "10 Ten"}));
    QCOMPARE(LoadDispositions(db()).at(1).text, QStringLiteral("Transfered"));
}

void tst_dischargesave::searcherFindsDoctors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picked"); // what the pick window answers; empty: closed without a pick
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pickCriteria"); // the pick window's criteria; "-": not opened
    QTest::addColumn<QStringList>("boxes");
    // Blanks and small letters in the key do not matter. With a single match the doctor is taken
    // at once and the pick window stays closed.
    QTest::newRow("a code") << " dr002 "
                            << "" << true << "DR002"
                            << "-" << QStringList();
    QTest::newRow("a name") << "VILLA"
                            << "" << true << "DR001"
                            << "-" << QStringList();
    QTest::newRow("nothing") << "ZZZ"
                             << "" << false << ""
                             << "-" << QStringList{"Invalid Code!"};
    // Both seeded codes begin with this key, so the pick window opens with it as its criteria and
    // the doctor picked there becomes the result.
    QTest::newRow("several") << "DR"
                             << "DR002" << true << "DR002"
                             << "DR" << QStringList();
    QTest::newRow("empty key lists all") << ""
                                         << "DR001" << true << "DR001"
                                         << "" << QStringList();
    // Leaving the window without a pick is no error: the search answers false without the message
    // box that a key without a match brings up.
    QTest::newRow("closed without a pick") << ""
                                           << "" << false << ""
                                           << "" << QStringList();
}

void tst_dischargesave::searcherFindsDoctors()
{
    QFETCH(QString, key);
    QFETCH(QString, picked);
    QFETCH(bool, found);
    QFETCH(QString, code);
    QFETCH(QString, pickCriteria);
    QFETCH(QStringList, boxes);
    // Collects the message boxes instead of showing them, so the test does not wait for an answer
    // and can compare their texts.
    ui::ScopedScriptedBoxes scripted;
    QString criteria = QStringLiteral("-");
    QString lookup;
    // Stands in for the real pick window. It notes what it was asked, so criteria still holds "-"
    // afterwards if it was never called, and an empty criteria means it was opened to list all
    // doctors.
    classlib::clsSearcher::setPickWindow([&](const classlib::ListingPickRequest& r) {
        criteria = r.criteria;
        lookup = r.lookup;
        return picked.isEmpty() ? std::nullopt : std::optional<classlib::ListingPick>({picked, QString()});
    });
    const QSqlDatabase c = db();
    classlib::clsSearcher searcher([c] { return c; });
    QCOMPARE(searcher.SearchListing(key, 1), found);
    QCOMPARE(criteria, pickCriteria);
    // The lookup is filled only when the window was opened; in the other rows there is nothing to
    // compare.
    if (pickCriteria != u"-")
        QCOMPARE(lookup, QStringLiteral("Patient_Data..sp_Adm_SearchDoctor '##'"));
    QCOMPARE(scripted.boxes.texts(), boxes);
    if (found) {
        QCOMPARE(searcher.DoctorRecord.ResultCode, code);
        QCOMPARE(searcher.DoctorRecord.LastName,
                 code == u"DR001" ? QStringLiteral("VILLANUEVA") : QStringLiteral("DIMACULANGAN"));
    }
    // An unknown kind of listing is a mistake of the calling code, so it throws and does not
    // answer false as a search without a match does.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, searcher.SearchListing(key, 99));
}

// Runs the tests with a QCoreApplication only, so nothing exercised here may create a widget;
// message boxes and the pick window have to be replaced as above. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_dischargesave)
#include "tst_dischargesave.moc"
