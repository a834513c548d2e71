// Watchers and the bed boards without their windows: a watcher's admission and discharge in one
// transaction, the bed of the kind on the watcher's row (the kind of the window's room check only while
// the room is as it found it), the admission's watcher columns, the watcher
// numbers, the date checks and the rate; the boards and the main window's room list counting
// patients and watchers through the room ledger.
#include "Counts.h"
#include "HostileTexts.h"
#include "LoginRemark.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/clsAccountStatus.h"
#include "watchers/rules/RoomBoards.h"
#include "watchers/rules/WatcherRules.h"
#include "watchers/rules/WatcherSave.h"
#include "watchers/rules/WatcherTexts.h"

#include <QSqlRecord>
#include <QtTest>

using namespace testsupport;
using namespace watchers;

namespace {

// entry() gives its watchers kCame and the discharges pass kLeft, 37.5 hours later, so the stays
// have fixed dates.
const QDateTime kCame(QDate(2026, 12, 10), QTime(19, 0));
const QDateTime kLeft(QDate(2026, 12, 12), QTime(8, 30));

// What the patient's own row says of watchers: a flag, and the sum of the rates of those staying.
// Two watchers at 1350 and 1500 give 1 and 2850.
struct WatcherColumns {
    int withWatcher = 0;
    double rate = 0;
};

// A NULL column reads as 0, so a patient who never had a watcher and one whose last watcher has
// left compare alike.
WatcherColumns watcherColumns(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT WithWatcher, WatcherRate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

// Builds an entry the save accepts as long as the room has the kind of bed asked for. The default
// rate of 1350 is one and a half times the 900 of room 213; tests in room 103 mostly pass 5250,
// from 3500. roomFound, the reservation and the log-in stay at their defaults for the tests that
// need them to set.
WatcherEntry entry(const QString& idNum, const QString& hospNum, const QString& room, double rate = 1350,
                   bool additional = false, const QString& lastName = QStringLiteral("LIM"))
{
    WatcherEntry w;
    w.idNum = idNum;
    w.hospNum = hospNum;
    w.lastName = lastName;
    w.firstName = QStringLiteral("TERESA");
    w.sex = QStringLiteral("F");
    w.roomID = room;
    w.roomRate = rate;
    w.admDate = kCame;
    w.relation = QStringLiteral("SISTER");
    w.additionalBed = additional;
    return w;
}

// An empty hk is bound as a typed null, so HKStatus becomes NULL and not an empty string. Only the
// two status columns change; the bed counters stay as they are.
void setRoom(const QSqlDatabase& db, const QString& room, const QString& status, const QString& hk)
{
    db::exec(db, QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ?, HKStatus = ? WHERE RoomID = ?"),
             {status, hk.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(hk), room});
}

} // namespace

// Every test works on the rooms and the patient that init() has just seeded and may change them
// freely. The saves are called directly, and their effect is read back in three places that must
// agree: the watcher's row, the room's counters and the patient's watcher columns.
class tst_watchersave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    // Qt Test calls this after each data row, failed ones too, so a half-finished test leaves
    // nothing to the next.
    void cleanup() { m_db.reset(); }

    void textsPastTheirColumnAreRefused_data();
    void textsPastTheirColumnAreRefused();
    void watcherHoldsTheKindOfBedOnItsRow_data();
    void watcherHoldsTheKindOfBedOnItsRow();
    void fullRoomRefusesARegularBedAndWritesNothing();
    void roomChangedSinceItsCheckIsRefused_data();
    void roomChangedSinceItsCheckIsRefused();
    void withWatcherStaysWhileAnotherWatcherStays();
    void dischargeOfAWatcherNotStayingChangesNothing_data();
    void dischargeOfAWatcherNotStayingChangesNothing();
    void patientNoLongerConfinedGetsNoWatcher();
    void numbersComeFromTheCounter_data();
    void numbersComeFromTheCounter();
    void twoWorkstationsDrawDifferentNumbers();
    void pickListListsTheWatchersStaying();
    void dateChecks_data();
    void dateChecks();
    void rateRule_data();
    void rateRule();
    void cleaningBoard_data();
    void cleaningBoard();
    void availableBedsCountPatientsAndWatchers();
    void roomListsAgreeOnBedsLeft();
    void roomListsOfferTheBedOfAWatcherWhosePatientLeft();
    void admissionRemarkGoesWhereTheSaveIsGiven();
    void dischargeRemarkGoesWhereTheSaveIsGiven();

private:
    // Valid only between init() and cleanup(), because m_db is null outside them.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    // The patient REYES and the admission to room 213 that init() makes. Saves need both numbers,
    // and m_idNum is the key by which the watcher columns are read.
    QString m_hospNum;
    QString m_idNum;
};

// The starting point the expected numbers rest on: room 213 has two beds with REYES in one, and
// room 103 has a single bed, free. As Counters, which read free regular beds and then additional
// beds, both rooms begin at {1, 0}.
void tst_watchersave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.rate = 900, .accommodationName = QStringLiteral("WARD")});
    seed::room(db(), QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.rate = 3500, .accommodationName = QStringLiteral("PRIVATE")});
    m_hospNum = seed::patient(db(), {.lastName = QStringLiteral("REYES"), .firstName = QStringLiteral("ANA")});
    m_idNum = seed::admit(db(), m_hospNum, QStringLiteral("213"));
}

// Crosses the four text boxes of the watcher window with the hostile texts, each against a column
// of 50 characters.
void tst_watchersave::textsPastTheirColumnAreRefused_data()
{
    hostile::addColumns();
    for (const char* box : {"txtPatientName_4", "txtPatientName_5", "txtPatientName_3", "txtRelation"})
        hostile::addRows(QString::fromLatin1(box), 50);
}

// A name or relation its column holds is stored exactly; one past it is refused naming the box by its
// caption, before anything is written (no watcher, no bed taken), on either engine.
void tst_watchersave::textsPastTheirColumnAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // Box name to database column and to the caption that the refusal must quote.
    const QHash<QString, std::pair<QString, QString>> columns{
        {QStringLiteral("txtPatientName_4"), {QStringLiteral("LastName"), QStringLiteral("Last Name")}},
        {QStringLiteral("txtPatientName_5"), {QStringLiteral("FirstName"), QStringLiteral("First Name")}},
        {QStringLiteral("txtPatientName_3"), {QStringLiteral("MiddleName"), QStringLiteral("Middle Name")}},
        {QStringLiteral("txtRelation"), {QStringLiteral("Relation"), QStringLiteral("Relation")}}};
    // The conditional below yields one field of w itself, not a copy, so the text is assigned into
    // that field while the others keep their valid values. The box must be one of the four: an
    // unknown name would fall through to the relation.
    WatcherEntry w = entry(m_idNum, m_hospNum, QStringLiteral("213"));
    (box == u"txtPatientName_4"   ? w.lastName
     : box == u"txtPatientName_5" ? w.firstName
     : box == u"txtPatientName_3" ? w.middleName
                                  : w.relation) = text;
    if (fits) {
        QCOMPARE(AdmitWatcher(db(), w).outcome, AdmitOutcome::Admitted);
        // A column name cannot be bound as a value, so it is joined into the statement from the
        // fixed table above. No WHERE is needed, as this watcher is the only one on file.
        QCOMPARE(db::scalar(db(), QStringLiteral("SELECT ") + columns.value(box).first +
                                      QStringLiteral(" FROM Patient_Data.tbAdmWatcherMaster"))
                     .toString(),
                 text);
        return;
    }
    // The same save as in the fitting case, differing only in the length of one text, so the
    // refusal can have no other cause.
    const db::LengthFault fault = hostile::refusal([&] { AdmitWatcher(db(), w); });
    QCOMPARE(fault.box, box);
    QVERIFY2(fault.message.startsWith(columns.value(box).second + QStringLiteral(" holds at most 50 characters")),
             qPrintable(fault.message));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    // One bed left is the state from init(): two beds less the one REYES holds.
    QCOMPARE(count(db(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '213'")), 1);
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 0);
}

void tst_watchersave::watcherHoldsTheKindOfBedOnItsRow_data()
{
    QTest::addColumn<bool>("fullRoom");
    // Free regular beds, then additional beds. A watcher in the free room takes its one bed, {0,
    // 0}; a watcher sharing the full room leaves the regular count at 0 and adds one, {0, 1}.
    QTest::addColumn<Counters>("whileStaying");
    QTest::addColumn<QString>("kindOnRow");
    // Room 103 has one bed; in the full case a patient holds it and the watcher shares the room.
    QTest::newRow("free room: a regular bed") << false << Counters{0, 0} << QStringLiteral("0");
    QTest::newRow("full room shared: an additional bed") << true << Counters{0, 1} << QStringLiteral("1");
}

void tst_watchersave::watcherHoldsTheKindOfBedOnItsRow()
{
    QFETCH(bool, fullRoom);
    QFETCH(Counters, whileStaying);
    QFETCH(QString, kindOnRow);
    const QString hospNum = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    // In the free case the patient is admitted with an empty room, so that room 103 keeps its bed
    // for the watcher. In the full case the patient holds that bed.
    const QString idNum = seed::admit(db(), hospNum, fullRoom ? QStringLiteral("103") : QString());
    const Counters before = counters(db(), QStringLiteral("103"));

    // fullRoom is passed as the additional-bed answer: a watcher who shares a full room asks for
    // an additional bed, otherwise for the regular one.
    const AdmitResult admitted = AdmitWatcher(db(), entry(idNum, hospNum, QStringLiteral("103"), 5250, fullRoom));
    QCOMPARE(admitted.outcome, AdmitOutcome::Admitted);
    QCOMPARE(counters(db(), QStringLiteral("103")), whileStaying);
    // Discharge depends on this value. Without the kind on the row, nothing would tell which of
    // the two counters to move back.
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT AdditionalBed FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
                        {admitted.watcherID})
                 .toString(),
             kindOnRow);
    // The ledger's count and the counters agree while the watcher stays.
    const Build_File::RoomLedger::Occupancy o = Build_File::RoomLedger::occupancy(db(), QStringLiteral("103"));
    QCOMPARE((Counters{o.freeBeds(), o.additional}), whileStaying);
    // The recomputation must come back empty, since the counters already match the occupants.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());

    // The caller does not say which kind of bed to give back, so the result shows that it was
    // taken from the watcher's row.
    const DischargeResult left = DischargeWatcher(db(), admitted.watcherID, idNum, kLeft, QStringLiteral("1001"));
    QCOMPARE(left.outcome, DischargeOutcome::Discharged);
    QCOMPARE(left.bed.kind,
             fullRoom ? Build_File::RoomLedger::BedKind::Additional : Build_File::RoomLedger::BedKind::Regular);
    // Giving back the wrong kind would show here: the full room would end at {1, 1} instead of {0,
    // 0}.
    QCOMPARE(counters(db(), QStringLiteral("103")), before);
    QSqlQuery row = db::exec(db(),
                             QStringLiteral("SELECT DCRDate, UserDischarge FROM Patient_Data.tbAdmWatcherMaster "
                                            "WHERE watcherID = ?"),
                             {admitted.watcherID});
    QVERIFY(row.next());
    QCOMPARE(db::fromDb(row.value(0)), kLeft);
    QCOMPARE(row.value(1).toString(), QStringLiteral("1001"));
}

void tst_watchersave::fullRoomRefusesARegularBedAndWritesNothing()
{
    const QString other = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    seed::admit(db(), other, QStringLiteral("103"));
    const Counters before = counters(db(), QStringLiteral("103"));
    // The room's reservation the clerk agreed to revoke stays open with the refused save.
    const QString reserved = seed::reservation(db(), QStringLiteral("103"));
    // Asks for a regular bed in room 103, whose only one CRUZ holds. No roomFound is set, so the
    // refusal arrives as a DbError and not as the RoomChanged outcome.
    WatcherEntry refused = entry(m_idNum, m_hospNum, QStringLiteral("103"));
    refused.reservationToRevoke = reserved;
    QVERIFY_THROWS_EXCEPTION(db::DbError, AdmitWatcher(db(), refused));
    QCOMPARE(counters(db(), QStringLiteral("103")), before);
    const QString status = QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList WHERE "
                                          "ReservationNum = ?");
    // A reservation still open has no status. NULL reads as an empty string, which equals
    // QString() here.
    QCOMPARE(db::scalar(db(), status, {reserved}).toString(), QString());
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 0);
    QCOMPARE(watcherColumns(db(), m_idNum).rate, 0.0);
    // The number drawn went back with the rest; a save that goes through revokes the reservation agreed to.
    const QString other213 = seed::reservation(db(), QStringLiteral("213"));
    // Room 213 still has a free bed, so the same kind of request goes through there.
    WatcherEntry saved = entry(m_idNum, m_hospNum, QStringLiteral("213"));
    saved.reservationToRevoke = other213;
    // Number 1 shows that the refused save used none up: its draw was undone together with its
    // other writes.
    QCOMPARE(AdmitWatcher(db(), saved).watcherID, 1);
    QCOMPARE(db::scalar(db(), status, {other213}).toString(), QStringLiteral("Revoked"));
}

// Two cases, each in two timings. A change committed before the save tests the comparison itself;
// one committed while the save waits tests that the room is read after the wait and not before it.
void tst_watchersave::roomChangedSinceItsCheckIsRefused_data()
{
    QTest::addColumn<bool>("freed"); // the check found room 103 full (else with its bed free)
    QTest::addColumn<bool>("waits"); // the other desk commits while this save waits for it
    QTest::newRow("found full, its occupant discharged at another desk") << true << false;
    QTest::newRow("found full, its occupant discharged at another desk while the save waits") << true << true;
    QTest::newRow("found with its bed free, the bed taken at another desk") << false << false;
    QTest::newRow("found with its bed free, the bed taken at another desk while the save waits") << false << true;
}

// The watcher's bed kind is the answer to the window's room check: a bed of room 103 (one bed) freed
// since the clerk agreed to share it, or its bed taken since it was found free, at another desk (committed
// before, or while the save waits for the room), refuses the watcher with the room's state now and writes
// nothing.
void tst_watchersave::roomChangedSinceItsCheckIsRefused()
{
    using Build_File::RoomLedger::RoomFound;
    QFETCH(bool, freed);
    QFETCH(bool, waits);
    const QString room = QStringLiteral("103");
    // Only the freed case starts with an occupant. In the other, room 103 stays empty until the
    // other desk fills it.
    const QString occupant =
        freed ? seed::admit(db(), seed::patient(db(), {.lastName = QStringLiteral("CRUZ")}), room) : QString();
    // The entry matches what the clerk was told: a full room means an additional bed at 5250, a
    // free one the regular bed, here at 3500. Both answers are out of date by the time the save
    // has the room.
    WatcherEntry w = entry(m_idNum, m_hospNum, room, freed ? 5250 : 3500, freed);
    w.roomFound = freed ? RoomFound::Full : RoomFound::FreeBed;
    w.reservationToRevoke = seed::reservation(db(), room);
    w.logEmployeeCode = QStringLiteral("1001");
    // The log-in row is there so that the end of the test can show no remark was added to it.
    const qint64 login = seed::loginRow(db(), w.logEmployeeCode);
    w.loginSequence = login;
    // Takes its connection as a parameter because the change must come from another one than the
    // save's. It makes the opposite of what the check found: the occupant leaves, or DIZON takes
    // the bed.
    const auto atAnotherDesk = [&](const QSqlDatabase& c) {
        if (freed)
            seed::discharge(c, occupant);
        else
            seed::admit(c, seed::patient(c, {.lastName = QStringLiteral("DIZON")}), room);
    };
    AdmitResult result;
    if (waits) {
        // The save runs while the other connection still holds the room. The helper's text is
        // empty when that went as planned, so it is checked before the result is.
        const QString problem = whileAnotherHolds(*m_db, atAnotherDesk, [&] { result = AdmitWatcher(db(), w); });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    } else {
        // Here the other desk has finished before the save begins, so nothing has to wait.
        const auto other = m_db->openAnother();
        atAnotherDesk(other->database());
        result = AdmitWatcher(db(), w);
    }
    QCOMPARE(result.outcome, AdmitOutcome::RoomChanged);
    // The reason tells the room's state now: freed if it was found full, filled if it was found
    // free.
    QCOMPARE(result.why, freed ? Build_File::RoomLedger::RoomFreedMeanwhileText(room)
                               : Build_File::RoomLedger::RoomFilledMeanwhileText(room));
    // These are the other desk's counters alone: {1, 0} after the occupant left, {0, 0} after
    // DIZON came. The inner parentheses keep the macro from splitting the braces at their comma.
    QCOMPARE(counters(db(), room), freed ? (Counters{1, 0}) : (Counters{0, 0}));
    // This refusal is a returned outcome and no exception, so the save itself has to end its
    // transaction. One left open would keep the later work on this connection inside it.
    QCOMPARE(db::transactionDepth(db()), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 0);
    QCOMPARE(db::scalar(db(),
                        QStringLiteral("SELECT COALESCE(ReservationStatus, '') FROM Patient_Data.tbAdmWaitingList "
                                       "WHERE ReservationNum = ?"),
                        {w.reservationToRevoke})
                 .toString(),
             QString());
    // The remark belongs to a completed save, so the text must be just what the log-in wrote.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                        {login})
                 .toString(),
             QStringLiteral("LogIn:"));
}

void tst_watchersave::withWatcherStaysWhileAnotherWatcherStays()
{
    // The first watcher takes the last regular bed of room 213, so the second has to ask for an
    // additional one. Their different rates show whose share is taken off later.
    const AdmitResult first = AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350));
    const AdmitResult second =
        AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1500, true, QStringLiteral("REYES")));
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 1);
    // 1350 and 1500 together.
    QCOMPARE(watcherColumns(db(), m_idNum).rate, 2850.0);
    QVERIFY(CheckWatcher(db(), m_idNum));

    QCOMPARE(DischargeWatcher(db(), first.watcherID, m_idNum, kLeft, QStringLiteral("1001")).outcome,
             DischargeOutcome::Discharged);
    // The flag must follow the watchers still staying, not the one leaving. Clearing it at the
    // first discharge would hide the second watcher, whose 1500 remains.
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 1);
    QCOMPARE(watcherColumns(db(), m_idNum).rate, 1500.0);

    QCOMPARE(DischargeWatcher(db(), second.watcherID, m_idNum, kLeft, QStringLiteral("1001")).outcome,
             DischargeOutcome::Discharged);
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, 0);
    QCOMPARE(watcherColumns(db(), m_idNum).rate, 0.0);
    QVERIFY(!CheckWatcher(db(), m_idNum));
    // Both kinds of bed are back and the patient still holds one of the two regular beds.
    QCOMPARE(counters(db(), QStringLiteral("213")), (Counters{1, 0}));
}

void tst_watchersave::dischargeOfAWatcherNotStayingChangesNothing_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("already discharged") << QStringLiteral("discharged");
    QTest::newRow("watcher of another admission") << QStringLiteral("other");
    QTest::newRow("no such watcher") << QStringLiteral("unknown");
}

// A watcher who does stay is on file in every case. A discharge that ignored the number, or went
// by the admission alone, would close that row and be noticed.
void tst_watchersave::dischargeOfAWatcherNotStayingChangesNothing()
{
    QFETCH(QString, which);
    const AdmitResult staying = AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213")));
    QVERIFY(staying.watcherID > 0);
    // No watcher has this number, as the counter begins at 1; the other two cases replace it.
    qint64 number = 999;
    QString otherIdNum;
    if (which == u"discharged") {
        // An additional bed, because the patient and the staying watcher fill both regular ones.
        const AdmitResult gone = AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1500, true));
        DischargeWatcher(db(), gone.watcherID, m_idNum, kLeft, QStringLiteral("1001"));
        number = gone.watcherID;
    } else if (which == u"other") {
        const QString hospNum = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
        otherIdNum = seed::admit(db(), hospNum, QStringLiteral("103"));
        // The number is a real one and its watcher is staying, but under another admission. The
        // discharge below still passes m_idNum, so number and admission do not belong together.
        number = AdmitWatcher(db(), entry(otherIdNum, hospNum, QStringLiteral("103"), 5250, true)).watcherID;
    }
    // A watcher's whole row as it stands (none: an empty list).
    const auto rowOf = [this](qint64 watcherID) {
        // Reads every column, so a change to any of them shows, not only to the discharge date.
        QSqlQuery q = db::exec(
            db(), QStringLiteral("SELECT * FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"), {watcherID});
        QVariantList row;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
        return row;
    };
    const QVariantList named = rowOf(number);
    const QVariantList stayingRow = rowOf(staying.watcherID);
    // Checks the setup: the number names a row in every case but the unknown one.
    QCOMPARE(named.isEmpty(), which == u"unknown");
    const WatcherColumns otherBefore = otherIdNum.isEmpty() ? WatcherColumns{} : watcherColumns(db(), otherIdNum);
    const Counters room213 = counters(db(), QStringLiteral("213"));
    const Counters room103 = counters(db(), QStringLiteral("103"));
    const WatcherColumns before = watcherColumns(db(), m_idNum);
    const int open =
        count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL"));

    // The number is refused by its outcome, without an exception. For the watcher already gone,
    // going on would give the bed back twice and take the rate off a second time.
    QCOMPARE(DischargeWatcher(db(), number, m_idNum, kLeft, QStringLiteral("1001")).outcome,
             DischargeOutcome::NotStaying);
    QCOMPARE(counters(db(), QStringLiteral("213")), room213);
    QCOMPARE(counters(db(), QStringLiteral("103")), room103);
    QCOMPARE(watcherColumns(db(), m_idNum).withWatcher, before.withWatcher);
    QCOMPARE(watcherColumns(db(), m_idNum).rate, before.rate);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL")),
             open);
    // The watcher named and the one staying keep their rows as they were, and another admission's
    // watcher its admission's counters.
    QCOMPARE(rowOf(number), named);
    QCOMPARE(rowOf(staying.watcherID), stayingRow);
    if (!otherIdNum.isEmpty()) {
        QCOMPARE(watcherColumns(db(), otherIdNum).withWatcher, otherBefore.withWatcher);
        QCOMPARE(watcherColumns(db(), otherIdNum).rate, otherBefore.rate);
    }
}

void tst_watchersave::patientNoLongerConfinedGetsNoWatcher()
{
    // Before the counters are read, so that the bed the patient gives back is already part of the
    // state to compare with.
    seed::discharge(db(), m_idNum);
    const Counters before = counters(db(), QStringLiteral("213"));
    // The room has a free bed, so only the ended admission can be the reason for the refusal.
    QCOMPARE(AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"))).outcome, AdmitOutcome::NotConfined);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster")), 0);
    QCOMPARE(counters(db(), QStringLiteral("213")), before);
}

void tst_watchersave::numbersComeFromTheCounter_data()
{
    QTest::addColumn<QList<int>>("onFile");
    QTest::addColumn<qint64>("next");
    QTest::newRow("empty table") << QList<int>{} << qint64(1);
    // The next number is one above the highest, 41 + 1 = 42. The free numbers between 3 and 41 are
    // not filled in.
    QTest::newRow("gaps below the highest") << QList<int>{3, 41} << qint64(42);
    // 32767 is the largest signed 16-bit number, so both the column and the code must be wider to
    // take 32768.
    QTest::newRow("beyond a 16-bit number") << QList<int>{32767} << qint64(32768);
}

void tst_watchersave::numbersComeFromTheCounter()
{
    QFETCH(QList<int>, onFile);
    QFETCH(qint64, next);
    // Rows another program wrote, without moving the counter.
    for (int n : onFile)
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, LastName, FirstName, "
                                "DCRDate) VALUES (?, 'X', 'OLD', 'ROW', ?)"),
                 {n, db::toDb(kLeft)});
    // The old rows carry a discharge date and name another admission and no room, so they take no
    // bed from room 213.
    const qint64 first = AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"))).watcherID;
    QCOMPARE(first, next);
    // The second draw must go on from the first, although the counter began behind the rows on
    // file. The watcher takes an additional bed, the regular ones being gone.
    QCOMPARE(AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350, true)).watcherID, next + 1);
}

void tst_watchersave::twoWorkstationsDrawDifferentNumbers()
{
    // Ten watchers need ten regular beds. TotalBeds and BedsLeft are raised together, 20 less the
    // one REYES holds, so the room stays consistent.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET TotalBeds = 20, BedsLeft = 19 WHERE RoomID = '213'"));
    // Each workstation saves five watchers on its own connection for the same patient and room, so
    // the draws of the number and the updates of the shared rows compete.
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& conn, int) {
        for (int i = 0; i < 5; ++i)
            AdmitWatcher(conn, entry(m_idNum, m_hospNum, QStringLiteral("213")));
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // With ten different numbers and a highest of 10, the numbers are 1 to 10: no duplicate and no
    // gap.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(DISTINCT watcherID) FROM Patient_Data.tbAdmWatcherMaster")), 10);
    QCOMPARE(count(db(), QStringLiteral("SELECT MAX(watcherID) FROM Patient_Data.tbAdmWatcherMaster")), 10);
    // 19 beds less ten watchers leaves 9. A lost update would leave more.
    QCOMPARE(counters(db(), QStringLiteral("213")), (Counters{9, 0}));
    // Ten times 1350; a sum read by one workstation before the other's commit would come out
    // lower.
    QCOMPARE(watcherColumns(db(), m_idNum).rate, 13500.0);
}

void tst_watchersave::pickListListsTheWatchersStaying()
{
    AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350, false, QStringLiteral("LIM")));
    // LIMBO begins like LIM and is discharged below, so a search that forgot the discharge date
    // would list both.
    const qint64 gone =
        AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350, true, QStringLiteral("LIMBO")))
            .watcherID;
    AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350, true, QStringLiteral("O'NEIL")));
    AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"), 1350, true, QStringLiteral("L_M")));
    DischargeWatcher(db(), gone, m_idNum, kLeft, QStringLiteral("1001"));

    auto names = [](const QList<Patient_Data::WatcherListRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << watchers::listedName(r, true);
        out.sort(); // the engines' collations order '_' differently
        return out;
    };
    // LIMBO is missing because of the discharge. The order is that of the character codes, in
    // which "I" comes before "_".
    QCOMPARE(
        names(Patient_Data::sp_Adm_Loadwatcherlist(db(), m_idNum, true)),
        (QStringList{QStringLiteral("LIM, TERESA"), QStringLiteral("L_M, TERESA"), QStringLiteral("O'NEIL, TERESA")}));
    // The typed text is trimmed and matched without regard to case: " li " finds LIM.
    QCOMPARE(names(Patient_Data::sp_Adm_LoadwatcherlistByName(db(), QStringLiteral(" li "), m_idNum, false)),
             (QStringList{QStringLiteral("LIM, TERESA")}));
    // An apostrophe typed in the search must reach the query as part of the name and not end a
    // string in it.
    QCOMPARE(names(Patient_Data::sp_Adm_LoadwatcherlistByName(db(), QStringLiteral("o'n"), m_idNum, false)),
             (QStringList{QStringLiteral("O'NEIL, TERESA")}));
    // A wildcard typed stands for itself.
    QCOMPARE(names(Patient_Data::sp_Adm_LoadwatcherlistByName(db(), QStringLiteral("L_"), m_idNum, false)),
             (QStringList{QStringLiteral("L_M, TERESA")}));
    QVERIFY(Patient_Data::sp_Adm_Loadwatcherlist(db(), QStringLiteral("NOBODY"), true).isEmpty());
}

void tst_watchersave::dateChecks_data()
{
    QTest::addColumn<bool>("discharge");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("birth");
    // Used by the discharge rows only. A null date, as in "discharge tomorrow", stands for no
    // admission date to compare with.
    QTest::addColumn<QDate>("admitted");
    // The text the window would show; empty when the date is accepted.
    QTest::addColumn<QString>("fault");
    const QDate today(2026, 12, 13);
    const QDate born(1990, 5, 1);
    QTest::newRow("admission today") << false << today << born << QDate() << QString();
    QTest::newRow("admission tomorrow") << false << today.addDays(1) << born << QDate() << Text::AdmissionLater;
    // The date is past and after 1979, so only the birth date of 1990/05/01 can refuse it.
    QTest::newRow("admission before birth")
        << false << QDate(1989, 1, 1) << born << QDate() << Text::AdmissionBeforeBirth;
    QTest::newRow("admission 1979/12/31, no birth date")
        << false << QDate(1979, 12, 31) << QDate() << QDate() << Text::AdmissionInvalid;
    // The date lies after the birth in 1950 and is refused all the same, so the lower limit holds
    // whatever the birth date is.
    QTest::newRow("admission 1979/12/31, born before")
        << false << QDate(1979, 12, 31) << QDate(1950, 1, 1) << QDate() << Text::AdmissionInvalid;
    QTest::newRow("discharge today") << true << today << born << QDate(2026, 12, 10) << QString();
    QTest::newRow("discharge tomorrow") << true << today.addDays(1) << born << QDate() << Text::DischargeLater;
    QTest::newRow("discharge before birth")
        << true << QDate(1989, 1, 1) << born << QDate() << Text::DischargeBeforeBirth;
    QTest::newRow("discharge 1979/12/31")
        << true << QDate(1979, 12, 31) << QDate() << QDate() << Text::DischargeInvalid;
    // One day before the watcher came. The next row shows the boundary: the same day is accepted.
    QTest::newRow("discharge before the watcher came")
        << true << QDate(2026, 12, 9) << born << QDate(2026, 12, 10) << Text::DischargeBeforeAdmission;
    QTest::newRow("discharge the day the watcher came")
        << true << QDate(2026, 12, 10) << born << QDate(2026, 12, 10) << QString();
}

void tst_watchersave::dateChecks()
{
    QFETCH(bool, discharge);
    QFETCH(QDate, date);
    QFETCH(QDate, birth);
    QFETCH(QDate, admitted);
    QFETCH(QString, fault);
    // Must be the same day as in the data function, whose "today" and "tomorrow" are counted from
    // it. Being passed in, it keeps the results the same whatever day the test runs.
    const QDate today(2026, 12, 13);
    QCOMPARE(discharge ? dischargeDateFault(date, today, birth, admitted) : admissionDateFault(date, today, birth),
             fault);
}

void tst_watchersave::rateRule_data()
{
    QTest::addColumn<double>("roomRate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1000") << 1000.0 << QStringLiteral("1500");
    // 1234.5 × 1.5 = 1851.75. The text keeps the decimals it needs, while 1500 and 1350 are shown
    // without any.
    QTest::newRow("1234.5") << 1234.5 << QStringLiteral("1851.75");
    QTest::newRow("900") << 900.0 << QStringLiteral("1350");
    QTest::newRow("no rate") << 0.0 << QStringLiteral("0");
}

void tst_watchersave::rateRule()
{
    QFETCH(double, roomRate);
    QFETCH(QString, shown);
    QCOMPARE(rateText(watcherRate(roomRate)), shown);
    // The way back: the shown text must give the same rate again, so a rate read from its box is
    // not changed by having been displayed.
    QCOMPARE(rateValue(shown), watcherRate(roomRate));
}

void tst_watchersave::cleaningBoard_data()
{
    QTest::addColumn<QString>("accommodation");
    QTest::addColumn<QString>("prefix");
    // In the order the board gives them, since the test compares the lists without sorting.
    QTest::addColumn<QStringList>("rooms");
    // The ward: 213 (one patient, one bed free), 214 full of a patient and a watcher, 215 inactive,
    // 216 defective with a free bed, 217 waiting for cleaning, 301 another ward room.
    QTest::newRow("the ward") << QStringLiteral("WARD") << QString()
                              << QStringList{QStringLiteral("213"), QStringLiteral("216"), QStringLiteral("217"),
                                             QStringLiteral("301")};
    // The name is trimmed before it is compared, and the prefix 21 leaves out 301. Rooms 214 and
    // 215 begin with 21 as well but are full and inactive.
    QTest::newRow("blanks around the name")
        << QStringLiteral(" WARD ") << QStringLiteral("21")
        << QStringList{QStringLiteral("213"), QStringLiteral("216"), QStringLiteral("217")};
    QTest::newRow("rooms beginning with 30")
        << QStringLiteral("WARD") << QStringLiteral("30") << QStringList{QStringLiteral("301")};
    // No accommodation means an empty board and not the rooms of every kind, even with a prefix
    // that would match some.
    QTest::newRow("no accommodation picked") << QString() << QStringLiteral("21") << QStringList{};
    // The one private room, 103, is taken by DIZON in the test.
    QTest::newRow("all rooms full") << QStringLiteral("PRIVATE") << QString() << QStringList{};
}

void tst_watchersave::cleaningBoard()
{
    QFETCH(QString, accommodation);
    QFETCH(QString, prefix);
    QFETCH(QStringList, rooms);
    for (const char* r : {"214", "215", "216", "217", "301"})
        seed::room(db(), QString::fromLatin1(r), QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    const QString other = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    const QString idNum = seed::admit(db(), other, QStringLiteral("214"));
    // The watcher takes the second bed of room 214. A board that counted patients only would still
    // list it.
    AdmitWatcher(db(), entry(idNum, other, QStringLiteral("214")));
    seed::admit(db(), seed::patient(db(), {.lastName = QStringLiteral("DIZON")}), QStringLiteral("103"));
    // Room status first, then housekeeping status. Only the "I" of room 215 takes a room off this
    // board; 216 and 217 stay on it and differ in their housekeeping state.
    setRoom(db(), QStringLiteral("215"), QStringLiteral("I"), QString());
    setRoom(db(), QStringLiteral("216"), QStringLiteral("D"), QStringLiteral("D"));
    setRoom(db(), QStringLiteral("217"), QStringLiteral("A"), QStringLiteral("C"));

    const QList<bedboards::CleanRoom> board = bedboards::cleanRooms(db(), accommodation, prefix);
    QStringList listed;
    for (const auto& r : board)
        listed << r.roomID;
    QCOMPARE(listed, rooms);
    // The list itself has been compared already, so the checks here apply to whichever of these
    // rooms the row expects.
    for (const auto& r : board) {
        if (r.roomID == u"216")
            QCOMPARE(bedboards::housekeepingOf(r.hkStatus), bedboards::Housekeeping::Defective);
        if (r.roomID == u"217")
            QCOMPARE(bedboards::housekeepingOf(r.hkStatus), bedboards::Housekeeping::Cleaning);
        if (r.roomID == u"213") {
            QCOMPARE(bedboards::housekeepingOf(r.hkStatus), bedboards::Housekeeping::Ready);
            QCOMPARE(r.freeBeds, 1);
            // The room's own rate, not the watcher's 1350.
            QCOMPARE(r.roomRate, 900.0);
        }
    }
}

void tst_watchersave::availableBedsCountPatientsAndWatchers()
{
    // 213: a patient and a watcher fill its two beds; 103: free; a defective room with free beds is
    // not active, nor an inactive one.
    AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213")));
    seed::room(db(), QStringLiteral("216"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    seed::room(db(), QStringLiteral("217"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    seed::room(db(), QStringLiteral("218"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    // Both rooms have four free beds, so their status alone must keep them off the list.
    setRoom(db(), QStringLiteral("216"), QStringLiteral("D"), QString());
    setRoom(db(), QStringLiteral("217"), QStringLiteral("I"), QString());
    const QString other = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    const QString idNum = seed::admit(db(), other, QStringLiteral("218"));
    // Room 218 now has a patient and a watcher in its four beds, expected as 2/4.
    AdmitWatcher(db(), entry(idNum, other, QStringLiteral("218")));

    const QList<bedboards::AvailableRoom> rooms = bedboards::availableBeds(db());
    QStringList listed;
    for (const auto& r : rooms)
        listed << QStringLiteral("%1 %2 %3/%4").arg(r.accommodationType, r.roomID).arg(r.occupiedBeds).arg(r.totalBeds);
    // Room 213 is missing because its two beds are full. Counting patients alone would list it as
    // 1/2, and 218 as 1/4.
    QCOMPARE(listed, (QStringList{QStringLiteral("PRIVATE 103 0/1"), QStringLiteral("WARD 218 2/4")}));
}

void tst_watchersave::roomListsAgreeOnBedsLeft()
{
    // A watcher alone fills the one bed of room 103: no list offers it.
    const QString other = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    const QString idNum = seed::admit(db(), other);
    // The patient was admitted with no room, so the watcher is the only occupant of room 103.
    AdmitWatcher(db(), entry(idNum, other, QStringLiteral("103"), 5250));
    // The counter was never moved: the lists count from the occupants all the same.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 1 WHERE RoomID = '103'"));

    QCOMPARE(Build_File::RoomLedger::occupancy(db(), QStringLiteral("103")).freeBeds(), 0);
    // With "N" the list leaves out full rooms, so only 213 may remain. The room is the second
    // column of a row.
    const Patient_Data::ResultRows main = Patient_Data::sp_Adm_LoadRooms(db(), {}, {}, {}, QStringLiteral("N"));
    QStringList mainRooms;
    for (const QStringList& r : main.rows)
        mainRooms << r.at(1);
    QCOMPARE(mainRooms, QStringList{QStringLiteral("213")});
    QVERIFY(bedboards::cleanRooms(db(), QStringLiteral("PRIVATE")).isEmpty());
    QCOMPARE(bedboards::availableBeds(db()).size(), 1);
    // With "Y" the full room is listed too, marked "*" in the first column and with its beds left
    // in the sixth.
    const Patient_Data::ResultRows all =
        Patient_Data::sp_Adm_LoadRooms(db(), {}, {}, QStringLiteral("103"), QStringLiteral("Y"));
    QCOMPARE(all.rows.size(), 1);
    QCOMPARE(all.rows.at(0).at(0), QStringLiteral("*"));
    QCOMPARE(all.rows.at(0).at(5), QStringLiteral("0 of 1"));
}

// A watcher's row left open when his patient went home, as older programs left it: he holds no bed, so
// every list offers the one bed of room 103 again, counted from the occupants whatever the counter says.
void tst_watchersave::roomListsOfferTheBedOfAWatcherWhosePatientLeft()
{
    const QString other = seed::patient(db(), {.lastName = QStringLiteral("CRUZ")});
    const QString idNum = seed::admit(db(), other);
    AdmitWatcher(db(), entry(idNum, other, QStringLiteral("103"), 5250));
    // Written straight into the patient's row, because this state is one in which nothing closes
    // the watcher's row.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
             {db::toDb(kLeft), idNum});
    // Checks the setup: the watcher's row is still open, so the free bed below comes from how
    // occupants are counted.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS NULL")),
             1);

    QCOMPARE(Build_File::RoomLedger::occupancy(db(), QStringLiteral("103")).freeBeds(), 1);
    const Patient_Data::ResultRows main = Patient_Data::sp_Adm_LoadRooms(db(), {}, {}, {}, QStringLiteral("N"));
    QStringList mainRooms;
    for (const QStringList& r : main.rows)
        mainRooms << r.at(1);
    // Compare roomListsAgreeOnBedsLeft, where the same watcher with a confined patient keeps room
    // 103 off this list.
    QCOMPARE(mainRooms, (QStringList{QStringLiteral("103"), QStringLiteral("213")}));
    QCOMPARE(bedboards::cleanRooms(db(), QStringLiteral("PRIVATE")).size(), 1);
    // Rooms 103 and 213, each with one bed free.
    QCOMPARE(bedboards::availableBeds(db()).size(), 2);
    const Patient_Data::ResultRows all =
        Patient_Data::sp_Adm_LoadRooms(db(), {}, {}, QStringLiteral("103"), QStringLiteral("Y"));
    QCOMPARE(all.rows.size(), 1);
    QCOMPARE(all.rows.at(0).at(5), QStringLiteral("1 of 1"));
}

// The admission's remark is written with it, through the connection and to the log-in row it is given.
void tst_watchersave::admissionRemarkGoesWhereTheSaveIsGiven()
{
    checkRemarkGoesWhereTheSaveIsGiven(*m_db, LogRemark::WatcherSaved,
                                       [this](const QSqlDatabase& d, const QString& clerk, qint64 loginSequence) {
                                           // The entry takes the clerk and log-in row it is
                                           // handed, and the save runs on d, not on db(), so a
                                           // remark written through some other connection or to
                                           // another row would be noticed.
                                           WatcherEntry w = entry(m_idNum, m_hospNum, QStringLiteral("213"));
                                           w.logEmployeeCode = clerk;
                                           w.loginSequence = loginSequence;
                                           QCOMPARE(AdmitWatcher(d, w).outcome, AdmitOutcome::Admitted);
                                       });
}

// The discharge's too.
void tst_watchersave::dischargeRemarkGoesWhereTheSaveIsGiven()
{
    // The watcher is admitted beforehand and without a log-in, so the only remark to be found is
    // the discharge's.
    const qint64 watcherID = AdmitWatcher(db(), entry(m_idNum, m_hospNum, QStringLiteral("213"))).watcherID;
    checkRemarkGoesWhereTheSaveIsGiven(
        *m_db, LogRemark::WatcherSaved,
        [this, watcherID](const QSqlDatabase& d, const QString& clerk, qint64 loginSequence) {
            // The clerk is passed twice: first as the one stored in UserDischarge, then with the
            // log-in row for the remark. The other tests leave out the last two arguments.
            QCOMPARE(DischargeWatcher(d, watcherID, m_idNum, kLeft, clerk, clerk, loginSequence).outcome,
                     DischargeOutcome::Discharged);
        });
}

QTEST_MAIN(tst_watchersave)
#include "tst_watchersave.moc"
