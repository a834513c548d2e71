// The procedures behind the revocations: a revoked admission leaves tbPatient and tbPatient2 whole for
// their revoke tables and gives its bed back, and its staying watchers leave with it; the report row
// holds the patient, the admission and the room; a revoked discharge is kept in its history and the
// patient takes a bed again, an additional one in a full room; an unconsolidation puts a visit's lines
// back under the visit.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Billing.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlRecord>
#include <QtTest>

using namespace testsupport;

// Runs the revocation procedures against a fresh test database with a fixed clock, then reads the
// tables and the room counters back. A test seeds its admissions through the seed helpers, which
// move the same counters as the procedures, so a Counters pair such as {0, 1} (beds left,
// additional beds in use) can be traced from the seeding order. rowOf turns a row into a text map,
// which lets a row taken before a call be compared with its copy in a revoke table. The expected
// values rest on what init sets up: room 208 with two beds, doctor DR001 and the clock at kNow.
// Declaring Counters as a metatype lets the data tables carry it as a column.
Q_DECLARE_METATYPE(testsupport::Counters)

namespace {

// The time the overridden clock gives. Seeded times are offsets from it, so stamps can be compared
// for equality rather than within a tolerance.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));
const QString kRoom = QStringLiteral("208");
const QString kVersion = QStringLiteral("1.0.1");

// The row of a table, column name (lower case) to value as text.
QMap<QString, QString> rowOf(const QSqlDatabase& db, const QString& table, const QString& idNum)
{
    // A table name can't be bound as a parameter, so it is joined into the text; callers pass
    // names written in this file. Only the first row found is read.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE IDNum = ?"), {idNum});
    QMap<QString, QString> out;
    // An empty map means there is no such row; the tests use isEmpty() to check that a row has
    // gone.
    if (!q.next())
        return out;
    const QSqlRecord r = q.record();
    // Lower-case keys make lookups independent of how the schema spells a column. NULL becomes
    // "<null>", which keeps it apart from an empty string and from a column that isn't there, for
    // which value() gives an empty string.
    for (int i = 0; i < r.count(); ++i)
        out.insert(r.fieldName(i).toLower(), q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return out;
}

} // namespace

class tst_revokeprocedures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void revokeTablesHaveEveryColumn();
    void revokeAdmission_data();
    void revokeAdmission();
    void revokeEndsTheWatchersStays_data();
    void revokeEndsTheWatchersStays();
    void failingRevokeLeavesTheWatchersStaying_data();
    void failingRevokeLeavesTheWatchersStaying();
    void reportRowHoldsPatientAdmissionAndRoom();
    void unknownAdmissionIsRefused();
    void revokeDischarge_data();
    void revokeDischarge();
    void confinedAdmissionHasNoDischargeToRevoke();
    void unconsolidationPutsTheVisitLinesBack();

private:
    // Usable only between init and cleanup, while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

// Qt Test calls this before each data row as well as each plain test, so no row sees the
// admissions or counters another one left.
void tst_revokeprocedures::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    db::setClockOverride([] { return kNow; });
    // Two beds and nobody in them: the counters of room 208 start at {2, 0}. The rate and the two
    // names are read back by the report test.
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2,
               {.rate = 2200, .stationName = "NURSE STATION 2", .accommodationName = "SEMI-PRIVATE"});
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
}

void tst_revokeprocedures::cleanup()
{
    // Replaces the clock set by init or by the test itself, so that a test's own clock does not
    // outlive it.
    db::setClockOverride({});
    m_db.reset();
}

// Guards the copying of whole rows: a column added to a patient table but not to its revoke table
// fails here, with the column named. The check runs one way, since the revoke tables have columns
// of their own.
void tst_revokeprocedures::revokeTablesHaveEveryColumn()
{
    for (const auto& [table, revoke] :
         {std::pair{QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("Patient_Data.tbPatient_Revoke")},
          std::pair{QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("Patient_Data.tbPatient2_Revoke")}}) {
        const QStringList kept = db::tableColumns(db(), revoke);
        for (const QString& c : db::tableColumns(db(), table))
            QVERIFY2(kept.contains(c, Qt::CaseInsensitive), qPrintable(revoke + QStringLiteral(" lacks ") + c));
        QVERIFY(kept.contains(QStringLiteral("RevokeDate"), Qt::CaseInsensitive));
        QVERIFY(kept.contains(QStringLiteral("RevokedBy"), Qt::CaseInsensitive));
    }
}

void tst_revokeprocedures::revokeAdmission_data()
{
    // Picks one of the admissions that revokeAdmission seeds; any value other than "regular" and
    // "additional" falls to the discharged one.
    QTest::addColumn<QString>("which"); // the admission revoked
    QTest::addColumn<bool>("withExtras");
    QTest::addColumn<Counters>("after");
    // Room 208 holds two patients on its beds and a third on an additional bed: {0, 1}.
    QTest::newRow("on one of the room's beds") << "regular" << true << Counters{1, 1};
    // The row's own bed kind decides which counter moves: {0, 1} becomes {0, 0}, and no regular
    // bed appears free.
    QTest::newRow("on an additional bed") << "additional" << true << Counters{0, 0};
    // The discharge gave the bed back already. Giving it back again would make {1, 1} of a room
    // whose two beds are both taken.
    QTest::newRow("already discharged: no bed to give") << "discharged" << true << Counters{0, 1};
    QTest::newRow("without further details") << "regular" << false << Counters{1, 1};
}

void tst_revokeprocedures::revokeAdmission()
{
    QFETCH(QString, which);
    QFETCH(bool, withExtras);
    QFETCH(Counters, after);
    // The order of seeding matters. SANTOS takes a bed and leaves again ({1, 0}, then {2, 0}),
    // REYES and LIM take both beds ({0, 0}) and CRUZ gets an additional one ({0, 1}). Without the
    // early discharge the room would be full before LIM.
    const QString gone = seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS"}), kRoom);
    seed::discharge(db(), gone, kNow.addSecs(-3600), {.clerk = "3001"});
    // Many fields are filled so that the column-by-column comparison below has real values to
    // compare, not just NULLs.
    const QString regular = seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), kRoom,
                                        {.admDate = kNow.addSecs(-7200),
                                         .doctor = "DR001",
                                         .service = "MED",
                                         .admitClerk = "3001",
                                         .opdIDNum = "ER-2026-001",
                                         .admDiagnosis = "FEVER",
                                         .confidential = true,
                                         .creditLine = 15000});
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    const QString additional =
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), kRoom, {.additionalBed = true});
    QCOMPARE(counters(db(), kRoom), (Counters{0, 1}));
    const QString idNum = which == u"regular" ? regular : which == u"additional" ? additional : gone;
    // Leaves an admission with no tbPatient2 row: the revocation must still go through and write
    // no tbPatient2_Revoke row.
    if (!withExtras)
        db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatient2 WHERE IDNum = ?"), {idNum});
    // Both rows are read before the call because the revocation deletes them.
    const QMap<QString, QString> before = rowOf(db(), QStringLiteral("Patient_Data.tbPatient"), idNum);
    const QMap<QString, QString> before2 = rowOf(db(), QStringLiteral("Patient_Data.tbPatient2"), idNum);

    // The spaces around the number and after the clerk are deliberate: the admission must still be
    // found, and RevokedBy is expected below as "3001" without the space.
    Patient_Data::sp_Adm_RevokeAdmission(db(), QLatin1Char(' ') + idNum + QLatin1Char(' '), QStringLiteral("3001 "),
                                         kVersion);

    QCOMPARE(counters(db(), kRoom), after);
    QVERIFY(rowOf(db(), QStringLiteral("Patient_Data.tbPatient"), idNum).isEmpty());
    QVERIFY(rowOf(db(), QStringLiteral("Patient_Data.tbPatient2"), idNum).isEmpty());
    const QMap<QString, QString> kept = rowOf(db(), QStringLiteral("Patient_Data.tbPatient_Revoke"), idNum);
    // Goes by the columns of the original row, so the revoke table's additional columns don't
    // matter, while one that was not copied differs from the original value, NULL included.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(kept.value(it.key()), it.value());
    QCOMPARE(db::fromDb(kept.value(QStringLiteral("revokedate"))), kNow);
    QCOMPARE(kept.value(QStringLiteral("revokedby")), QStringLiteral("3001"));
    const QMap<QString, QString> kept2 = rowOf(db(), QStringLiteral("Patient_Data.tbPatient2_Revoke"), idNum);
    // The second revoke row exists exactly when the admission had a tbPatient2 row; without one,
    // before2 is empty and the loop below compares nothing.
    QCOMPARE(kept2.isEmpty(), !withExtras);
    for (auto it = before2.cbegin(); it != before2.cend(); ++it)
        QCOMPARE(kept2.value(it.key()), it.value());
    // The other admissions stay as they were.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), 3);
}

void tst_revokeprocedures::revokeEndsTheWatchersStays_data()
{
    QTest::addColumn<bool>("additional"); // the watcher in room R4 is on an additional bed of the full room
    QTest::addColumn<Counters>("r4Before");
    QTest::addColumn<Counters>("r4After");
    // Room 208: the patient and a watcher on its two beds. Room R4 (two beds): another patient, whose own
    // watcher stays on an additional bed, and the revoked patient's second watcher.
    QTest::newRow("on one of the room's beds") << false << Counters{0, 1} << Counters{1, 1};
    // In R4, SY takes a bed ({1, 0}), TAN an additional one ({1, 1}), CRUZ the last bed ({0, 1})
    // and LIM a second additional one ({0, 2}). The revocation takes back LIM's only, leaving {0,
    // 1}. In the row above CRUZ is absent and LIM has the last regular bed: {0, 1}, then {1, 1}.
    QTest::newRow("on an additional bed") << true << Counters{0, 2} << Counters{0, 1};
}

// The revoked stay's watchers leave with it, at the revocation's own time: their beds go back by the
// kind each row holds, so the counters stay equal to the occupants; another stay's watcher stays, and
// the update log names each watcher who left and his room.
void tst_revokeprocedures::revokeEndsTheWatchersStays()
{
    QFETCH(bool, additional);
    QFETCH(Counters, r4Before);
    QFETCH(Counters, r4After);
    // Each reading of the server's clock a second later than the one before.
    db::setClockOverride([reads = std::make_shared<int>(0)] { return kNow.addSecs((*reads)++); });
    const QString r4 = QStringLiteral("R4");
    seed::room(db(), r4, QStringLiteral("NS4"), QStringLiteral("WRD"), 2);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES"});
    const QString idNum = seed::admit(db(), hospNum, kRoom);
    const QString other = seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), r4);
    // This watcher belongs to another admission but stays in the same room as LIM, so a release
    // that went by room instead of by admission would send him away too.
    const qint64 staysOn = seed::watcher(db(), other, r4, {.lastName = "TAN", .additionalBed = true});
    // Fills the last regular bed of R4, so that LIM's additional bed is taken in a full room.
    if (additional)
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), r4);
    seed::watcher(db(), idNum, kRoom, {.lastName = "DIZON", .firstName = "PEDRO"});
    seed::watcher(db(), idNum, r4,
                  {.lastName = "LIM", .firstName = "TERESA", .middleName = "GO", .additionalBed = additional});
    QCOMPARE(counters(db(), kRoom), (Counters{0, 0}));
    QCOMPARE(counters(db(), r4), r4Before);

    Patient_Data::sp_Adm_RevokeAdmission(db(), idNum, QStringLiteral("3001"), kVersion);

    // The patient and DIZON each held a regular bed of 208, so both come back: {0, 0} becomes {2,
    // 0}.
    QCOMPARE(counters(db(), kRoom), (Counters{2, 0}));
    QCOMPARE(counters(db(), r4), r4After);
    // Compares every room's counters with its counted occupants, which also catches a bed given
    // back to the wrong room.
    for (const Build_File::RoomLedger::RoomCount& r : Build_File::RoomLedger::occupancyOfAllRooms(db()))
        QVERIFY2(!r.drifted(), qPrintable(r.roomID));
    // The recount returns the rooms it had to correct; an empty list means that it changed none.
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(db()).isEmpty());
    // No watcher of the stay is left open; each left at the moment the revocation was stamped.
    const QString revoked = db::scalar(db(),
                                       QStringLiteral("SELECT RevokeDate FROM Patient_Data.tbPatient_Revoke "
                                                      "WHERE IDNum = ?"),
                                       {idNum})
                                .toString();
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND "
                                  "DCRDate IS NULL"),
                   {idNum}),
             0);
    QSqlQuery w = db::exec(db(),
                           QStringLiteral("SELECT DCRDate, UserDischarge FROM Patient_Data.tbAdmWatcherMaster "
                                          "WHERE IDNum = ? ORDER BY watcherID"),
                           {idNum});
    // The loop would pass without checking anything if no row came back, so the rows are counted
    // and compared with two afterwards.
    int left = 0;
    while (w.next()) {
        ++left;
        // The clock of this test moves on a second with each reading, so the times agree only if
        // the revocation uses one reading for the watchers and for RevokeDate.
        QCOMPARE(db::fromDb(w.value(0)), db::fromDb(revoked));
        QCOMPARE(w.value(1).toString(), QStringLiteral("3001"));
    }
    w.finish();
    QCOMPARE(left, 2);
    // TAN's patient is still confined, so his stay must remain open.
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT DCRDate FROM Patient_Data.tbAdmWatcherMaster WHERE watcherID = ?"),
                       {staysOn})
                .isNull());
    // One update-log row for each, at the same moment.
    QSqlQuery a = db::exec(db(),
                           QStringLiteral("SELECT Hospnum, TransDate, UserID, Remarks, Module, Version "
                                          "FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ? ORDER BY Remarks"),
                           {idNum});
    QStringList remarks;
    while (a.next()) {
        QCOMPARE(a.value(0).toString(), hospNum);
        QCOMPARE(db::fromDb(a.value(1)), db::fromDb(revoked));
        QCOMPARE(a.value(2).toString(), QStringLiteral("3001"));
        // The rows come sorted by their remark, which puts DIZON before LIM whatever order they
        // were written in.
        remarks << a.value(3).toString();
        QCOMPARE(a.value(4).toString(), QStringLiteral("Quorvande"));
        QCOMPARE(a.value(5).toString(), kVersion);
    }
    a.finish();
    // Comparing the whole list also fixes the number of log rows at two. Each remark names the
    // watcher's own room, R4 for LIM although the patient was in 208, and DIZON, who has no middle
    // name, gets no stray space before "left".
    QCOMPARE(
        remarks,
        (QStringList{QStringLiteral("Watcher DIZON, PEDRO left room 208: admission %1 was revoked.").arg(idNum),
                     QStringLiteral("Watcher LIM, TERESA GO left room R4: admission %1 was revoked.").arg(idNum)}));
}

void tst_revokeprocedures::failingRevokeLeavesTheWatchersStaying_data()
{
    // The table dropped before the call. Each row makes a different write of the revocation fail,
    // so the undoing is checked from several points.
    QTest::addColumn<QString>("dropped");
    QTest::newRow("the update-log row of a watcher") << "Patient_Data.tbAdmPatientInfoUpdate";
    QTest::newRow("the revoked admission's row") << "Patient_Data.tbPatient_Revoke";
    QTest::newRow("the revoked admission's other row") << "Patient_Data.tbPatient2_Revoke";
}

// A step of the revocation that fails after the watchers' stays were ended undoes the whole of it: the
// patient and both watchers stay, on the beds they held.
void tst_revokeprocedures::failingRevokeLeavesTheWatchersStaying()
{
    QFETCH(QString, dropped);
    const QString r4 = QStringLiteral("R4");
    seed::room(db(), r4, QStringLiteral("NS4"), QStringLiteral("WRD"), 2);
    // REYES and SY fill 208 ({0, 0}), DIZON adds an additional bed ({0, 1}), and LIM takes one of
    // the two beds in R4 ({1, 0}). The same counters are expected after the failure.
    const QString idNum = seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), kRoom);
    seed::admit(db(), seed::patient(db(), {.lastName = "SY"}), kRoom);
    seed::watcher(db(), idNum, kRoom, {.lastName = "DIZON", .additionalBed = true});
    seed::watcher(db(), idNum, r4, {.lastName = "LIM"});
    db::exec(db(), QStringLiteral("DROP TABLE ") + dropped);

    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             Patient_Data::sp_Adm_RevokeAdmission(db(), idNum, QStringLiteral("3001"), kVersion));

    // Depth 0 means that the failed call left no transaction open on this connection; the reads
    // below would otherwise see its unfinished work.
    QCOMPARE(db::Transaction::depth(db()), 0);
    QCOMPARE(counters(db(), kRoom), (Counters{0, 1}));
    QCOMPARE(counters(db(), r4), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}), 1);
    // UserDischarge is checked along with DCRDate, so a watcher's row that was only half restored
    // is not counted.
    QCOMPARE(count(db(),
                   QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND "
                                  "DCRDate IS NULL AND UserDischarge IS NULL"),
                   {idNum}),
             2);
    // The dropped table can't be counted. In the other two rows it exists, and any log rows
    // written before the failure must be gone.
    if (dropped != u"Patient_Data.tbAdmPatientInfoUpdate")
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate")), 0);
}

void tst_revokeprocedures::reportRowHoldsPatientAdmissionAndRoom()
{
    const QString hospNum = seed::patient(
        db(),
        {.lastName = "REYES", .firstName = "ANA", .middleName = "CRUZ", .birthDate = QDate(1990, 1, 30), .sex = "F"});
    const QString idNum = seed::admit(db(), hospNum, kRoom,
                                      {.admDate = kNow.addSecs(-7200),
                                       .doctor = "DR001",
                                       .service = "MED",
                                       .admitClerk = "3001",
                                       .opdIDNum = "ER-2026-001"});
    // The report is written while the admission is still in tbPatient; nothing has been revoked in
    // this test.
    Patient_Data::sp_adm_RevokeAdmission_Report(db(), idNum);
    QMap<QString, QString> r = rowOf(db(), QStringLiteral("Patient_Data.tbpatient_Revoke_Report"), idNum);
    QCOMPARE(r.value(QStringLiteral("hospnum")), hospNum);
    QCOMPARE(r.value(QStringLiteral("lastname")), QStringLiteral("REYES"));
    QCOMPARE(r.value(QStringLiteral("firstname")), QStringLiteral("ANA"));
    QCOMPARE(r.value(QStringLiteral("middlename")), QStringLiteral("CRUZ"));
    QCOMPARE(r.value(QStringLiteral("sex")), QStringLiteral("F"));
    // The birth date comes back as a date with a time, so it is compared with the start of that
    // day.
    QCOMPARE(db::fromDb(r.value(QStringLiteral("birthdate"))), QDate(1990, 1, 30).startOfDay());
    QCOMPARE(db::fromDb(r.value(QStringLiteral("admdate"))), kNow.addSecs(-7200));
    QCOMPARE(r.value(QStringLiteral("admitclerk")), QStringLiteral("3001"));
    QCOMPARE(r.value(QStringLiteral("serviceid")), QStringLiteral("MED"));
    QCOMPARE(r.value(QStringLiteral("attendingdr1")), QStringLiteral("DR001"));
    // Built from the seeded doctor's last and first names, while attendingdr1 holds only the code.
    QCOMPARE(r.value(QStringLiteral("attendingdoctor")), QStringLiteral("VILLANUEVA, RAMON"));
    QCOMPARE(r.value(QStringLiteral("opdidnum")), QStringLiteral("ER-2026-001"));
    QCOMPARE(r.value(QStringLiteral("roomid")), kRoom);
    QCOMPARE(r.value(QStringLiteral("stationid")), QStringLiteral("NS2"));
    QCOMPARE(r.value(QStringLiteral("station")), QStringLiteral("NURSE STATION 2"));
    QCOMPARE(r.value(QStringLiteral("accomodation")), QStringLiteral("SEMI-PRIVATE"));
    // Compared as a number, because the text of a rate can differ in its decimals.
    QCOMPARE(r.value(QStringLiteral("roomrate")).toDouble(), 2200.0);
    QCOMPARE(db::fromDb(r.value(QStringLiteral("reportdate"))), kNow);
    QCOMPARE(r.value(QStringLiteral("remarks")), QStringLiteral("<null>"));
    // Written again, the admission keeps one row, and its remarks.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbpatient_Revoke_Report SET Remarks = ? WHERE IDNum = ?"),
             {QStringLiteral("WRONG PATIENT"), idNum});
    Patient_Data::sp_adm_RevokeAdmission_Report(db(), idNum);
    // Counts the whole table, so a second row would show up under whatever number it was written.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbpatient_Revoke_Report")), 1);
    r = rowOf(db(), QStringLiteral("Patient_Data.tbpatient_Revoke_Report"), idNum);
    QCOMPARE(r.value(QStringLiteral("remarks")), QStringLiteral("WRONG PATIENT"));
}

// All three procedures must throw for a number that no admission has, and none may leave a row
// behind in its table.
void tst_revokeprocedures::unknownAdmissionIsRefused()
{
    const QString idNum = QStringLiteral("00009999");
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_adm_RevokeAdmission_Report(db(), idNum));
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             Patient_Data::sp_Adm_RevokeAdmission(db(), idNum, QStringLiteral("3001"), kVersion));
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_Adm_RevokeDischarge(db(), idNum, QStringLiteral("3001")));
    for (const char* table : {"tbpatient_Revoke_Report", "tbPatient_Revoke", "tbPatient_RevokeDischarge"})
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.") + QLatin1String(table)), 0);
}

void tst_revokeprocedures::revokeDischarge_data()
{
    QTest::addColumn<bool>("roomFilledSince");
    QTest::addColumn<QString>("bedKind");
    QTest::addColumn<Counters>("after");
    QTest::newRow("back to a free bed") << false << "R" << Counters{0, 0};
    // The bed that REYES left has gone to CRUZ, so the counters stand at {0, 0} when he returns:
    // he gets an additional bed, {0, 1}. In the row above his old bed is still free, and {1, 0}
    // becomes {0, 0}.
    QTest::newRow("the room is full: an additional bed") << true << "A" << Counters{0, 1};
}

void tst_revokeprocedures::revokeDischarge()
{
    QFETCH(bool, roomFilledSince);
    QFETCH(QString, bedKind);
    QFETCH(Counters, after);
    const QString hospNum = seed::patient(db(), {.lastName = "REYES"});
    const QString idNum = seed::admit(db(), hospNum, kRoom);
    seed::admit(db(), seed::patient(db(), {.lastName = "LIM"}), kRoom);
    const QDateTime discharged = kNow.addSecs(-5400);
    // The condition and disposition are set so that the history row can be checked for them; the
    // clerk differs from the one who revokes, so the two can't be mixed up unnoticed.
    seed::discharge(db(), idNum, discharged, {.clerk = "3001", .condition = "IMP", .disposition = "DIS"});
    if (roomFilledSince)
        seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ"}), kRoom);

    const Build_File::RoomLedger::Bed bed = Patient_Data::sp_Adm_RevokeDischarge(db(), idNum, QStringLiteral("3002"));

    QCOMPARE(bed.roomID, kRoom);
    // moved tells that a room counter really changed, not just that a room and a kind were worked
    // out.
    QVERIFY(bed.moved);
    QCOMPARE(Build_File::RoomLedger::code(bed.kind), bedKind);
    QCOMPARE(counters(db(), kRoom), after);
    const QMap<QString, QString> row = rowOf(db(), QStringLiteral("Patient_Data.tbPatient"), idNum);
    // The discharge must be cleared from the admission's row, or the patient would still count as
    // gone.
    QCOMPARE(row.value(QStringLiteral("dcrdate")), QStringLiteral("<null>"));
    QCOMPARE(row.value(QStringLiteral("dischargeclerk")), QStringLiteral("<null>"));
    QCOMPARE(row.value(QStringLiteral("bedkind")), bedKind);
    QSqlQuery h =
        db::exec(db(),
                 QStringLiteral("SELECT HospNum, RoomID, DcrDate, DischargeClerk, ConditionID, DispositionID, "
                                "BedKind, RevokeDate, RevokedBy FROM Patient_Data.tbPatient_RevokeDischarge "
                                "WHERE IDNum = ?"),
                 {idNum});
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toString(), hospNum);
    QCOMPARE(h.value(1).toString(), kRoom);
    QCOMPARE(db::fromDb(h.value(2)), discharged);
    QCOMPARE(h.value(3).toString(), QStringLiteral("3001"));
    QCOMPARE(h.value(4).toString(), QStringLiteral("IMP"));
    QCOMPARE(h.value(5).toString(), QStringLiteral("DIS"));
    // The history holds the kind of bed taken on the return, not the one held before the
    // discharge: in the full room he was admitted on "R" and the row says "A".
    QCOMPARE(h.value(6).toString(), bedKind);
    QCOMPARE(db::fromDb(h.value(7)), kNow);
    QCOMPARE(h.value(8).toString(), QStringLiteral("3002"));
    // One revocation writes exactly one history row.
    QVERIFY(!h.next());
    h.finish();
    // Confined again, the patient leaves again the way any patient does, with the kind of bed held.
    seed::discharge(db(), idNum);
    // He gives back the kind he holds now: {0, 1} becomes {0, 0} from the additional bed, {0, 0}
    // becomes {1, 0} from the regular one.
    QCOMPARE(counters(db(), kRoom), (roomFilledSince ? Counters{0, 0} : Counters{1, 0}));
}

void tst_revokeprocedures::confinedAdmissionHasNoDischargeToRevoke()
{
    const QString idNum = seed::admit(db(), seed::patient(db()), kRoom);
    // Written as try and catch because the message is checked as well as the type; QFAIL ends the
    // test if nothing is thrown.
    try {
        Patient_Data::sp_Adm_RevokeDischarge(db(), idNum, QStringLiteral("3001"));
        QFAIL("A confined admission had its discharge revoked.");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("Admission %1 is not discharged.").arg(idNum));
    }
    // The refusal must not take a second bed for a patient who already has one: the room stays at
    // {1, 0}.
    QCOMPARE(counters(db(), kRoom), (Counters{1, 0}));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_RevokeDischarge")), 0);
}

void tst_revokeprocedures::unconsolidationPutsTheVisitLinesBack()
{
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum, kRoom, {.opdIDNum = "ER-2026-001"});
    const QString visit = QStringLiteral("ER-2026-001");
    // The admission's own charge, which must stay with it when the visit's lines go back.
    seed::billingLine(db(), idNum, QStringLiteral("D"), QStringLiteral("900.00"), {.revenueId = "RM"});
    seed::billingLine(db(), visit, QStringLiteral("D"), QStringLiteral("1500.00"), {.revenueId = "ER"});
    seed::billingLine(db(), visit, QStringLiteral("D"), QStringLiteral("320.50"), {.revenueId = "PH", .drug = true});
    // A line of a visit that is never consolidated; it must not move in either direction.
    seed::billingLine(db(), QStringLiteral("ER-2026-002"), QStringLiteral("D"), QStringLiteral("75.00"));
    seed::consolidate(db(), idNum, visit, hospNum);
    // Adds up both billing tables, since the visit has a drug line as well as another charge and
    // the two are kept apart.
    auto linesOf = [this](const QString& number) {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ?"), {number}) +
               count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingDrugsSOA WHERE IDNum = ?"), {number});
    };
    // One line of the admission's own and two of the visit's; the visit's number has none left.
    QCOMPARE(linesOf(idNum), 3);
    QCOMPARE(linesOf(visit), 0);

    // Another patient's number undoes nothing.
    QCOMPARE(Billing::sp_BILLING_UnConsolidate(db(), idNum, QStringLiteral("999999"), QStringLiteral("3001")), 0);
    // The call with a patient number that does not match the admission returned 0 and must have
    // left all three lines in place.
    QCOMPARE(linesOf(idNum), 3);

    // The result is the number of lines put back: the 1500.00 charge and the 320.50 drug line.
    QCOMPARE(Billing::sp_BILLING_UnConsolidate(db(), idNum, hospNum, QStringLiteral("3001")), 2);
    QCOMPARE(linesOf(idNum), 1);
    QCOMPARE(linesOf(visit), 2);
    QCOMPARE(linesOf(QStringLiteral("ER-2026-002")), 1);
    // The mark of where a line came from must be cleared too, or the line would still look
    // consolidated under its own visit.
    QCOMPARE(
        count(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE ConsolidatedFrom IS NOT NULL")),
        0);
    // The record of the consolidation is kept and stamped with who undid it and when, rather than
    // deleted.
    QSqlQuery q =
        db::exec(db(),
                 QStringLiteral("SELECT UnconsolidatedBy, UnconsolidatedOn FROM Billing.tbConsolidatedAccount "
                                "WHERE IDNum = ? AND VisitIDNum = ?"),
                 {idNum, visit});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("3001"));
    QCOMPARE(db::fromDb(q.value(1)), kNow);
    q.finish();
    // Done once: a second call finds nothing open.
    QCOMPARE(Billing::sp_BILLING_UnConsolidate(db(), idNum, hospNum, QStringLiteral("3001")), 0);
    QCOMPARE(linesOf(visit), 2);
}

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(tst_revokeprocedures)
#include "tst_revokeprocedures.moc"
