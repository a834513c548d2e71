// Different saves that meet on the same rooms at two workstations: a watcher's admission racing an
// admission or a transfer for the last bed, and two processes mixing transfers, discharges and
// watcher saves on two rooms. Beds are never counted twice or lost, and no save fails for a deadlock.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"
#include "Workers.h"

#include "admission/rules/SaveAdmission.h"
#include "discharge/rules/DischargeSave.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/ui/Boxes.h"
#include "rooms/rules/TransferSave.h"
#include "watchers/rules/WatcherSave.h"

#include <QtTest>
#include <atomic>

using namespace testsupport;

namespace {

const QString kOne = QStringLiteral("103"); // one bed
const QString kX = QStringLiteral("201");   // eight beds each, for the mixed run
const QString kY = QStringLiteral("202");
const QString kClerk = QStringLiteral("1001");
const QDateTime kCame(QDate(2026, 12, 10), QTime(19, 0));

// The rounds of each worker process of the mixed run (see workerMain).
const int kRounds = 40;

watchers::WatcherEntry watcherOf(const QString& idNum, const QString& hospNum, const QString& room)
{
    watchers::WatcherEntry w;
    w.idNum = idNum;
    w.hospNum = hospNum;
    w.lastName = QStringLiteral("LIM");
    w.firstName = QStringLiteral("TERESA");
    w.sex = QStringLiteral("F");
    w.roomID = room;
    w.roomRate = 900;
    w.admDate = kCame;
    w.relation = QStringLiteral("SISTER");
    return w;
}

rooms::TransferRecord transferOf(const QString& idNum, const QString& hospNum, const QString& from, const QString& to)
{
    rooms::TransferRecord r;
    r.idNum = idNum;
    r.hospNum = hospNum;
    r.lastName = QStringLiteral("REYES");
    r.firstName = QStringLiteral("ANA");
    r.oldRoom = from;
    r.oldRoomRate = QStringLiteral("900");
    r.newRoom = to;
    r.newRoomRate = QStringLiteral("900");
    r.transferDateText = QStringLiteral("12/12/2026 03:05 PM");
    r.reason = QStringLiteral("MOVED");
    r.employeeCode = kClerk;
    r.employeeName = QStringLiteral("SANTOS, MARIA");
    r.logEmployeeCode = kClerk;
    r.hostName = QStringLiteral("ADMIT-01");
    return r;
}

rooms::TransferResult transfer(const QSqlDatabase& c, const rooms::TransferRecord& r)
{
    classlib::Admission admission([c] { return c; });
    return rooms::SaveTransfer(c, admission, r);
}

discharge::DischargeRecord dischargeOf(const QString& idNum, const QString& hospNum, const QString& room)
{
    discharge::DischargeRecord r;
    r.idNum = idNum;
    r.hospNum = hospNum;
    r.lastName = QStringLiteral("CRUZ");
    r.firstName = QStringLiteral("JUAN");
    r.sex = QStringLiteral("M");
    r.admStatus = QStringLiteral("Confined");
    r.roomID = room;
    r.resultID = QStringLiteral("1");
    r.dispositionID = QStringLiteral("1");
    r.howDischargeID = QStringLiteral("3");
    r.dischargeText = QStringLiteral("12/13/2026 09:45 AM");
    r.admissionText = QStringLiteral("12/01/2026 09:05 AM");
    r.transferDate = QDate(2026, 12, 13);
    r.employeeCode = kClerk;
    r.logEmployeeCode = kClerk;
    return r;
}

discharge::SaveResult dischargeNow(const QSqlDatabase& c, const discharge::DischargeRecord& r)
{
    classlib::Admission admission([c] { return c; });
    return discharge::SaveDischarge(c, admission, r);
}

admission::AdmissionRecord admissionOf(const QString& hospNum, const QString& room)
{
    admission::AdmissionRecord r;
    r.IDNum = QStringLiteral("NEW");
    r.HospNum = hospNum;
    r.AdmType = QStringLiteral("N");
    r.AdmDate = QDateTime(QDate(2026, 12, 7), QTime(9, 30, 15));
    r.ServiceID = QStringLiteral("MED");
    r.Age = QStringLiteral("46");
    r.RoomID = room;
    r.RoomRate = QStringLiteral("900");
    r.AdmLocation = QStringLiteral("R");
    r.Doctors[0] = QStringLiteral("DR001");
    return r;
}

void admitNew(const QSqlDatabase& c, const QString& hospNum, const QString& room)
{
    admission::AdmissionSaveInput in;
    in.NewAdmission = true;
    in.optHospPlan = 0;
    in.employeecode = kClerk;
    db::Transaction tx(c);
    QString log;
    admission::SaveAdmission(c, admissionOf(hospNum, room), in, log);
    tx.commit();
}

// Every room's counters agree with the stays and watchers that hold its beds.
QString drift(const QSqlDatabase& d)
{
    QStringList rooms;
    for (const Build_File::RoomLedger::RoomCount& c : Patient_Data::sp_Adm_RecomputeRoom(d))
        rooms << c.roomID;
    return rooms.join(u',');
}

// The mixed run's worker: worker 0 transfers patient A between the two rooms and brings a watcher of
// patient B in and out; worker 1 transfers patient C the other way, brings a watcher of C in and out
// and discharges one stay a round while there are stays left. Both begin once both are connected.
// The arguments: A idNum,hospNum; B idNum,hospNum; C idNum,hospNum; the stays to discharge
// (idNum,hospNum,room;...).
int workerMain(const Worker& w, QTextStream& out)
{
    if (w.arguments.size() != 4)
        return 2;
    const int worker = w.index;
    const QStringList a = w.arguments.at(0).split(u',');
    const QStringList b = w.arguments.at(1).split(u',');
    const QStringList c = w.arguments.at(2).split(u',');
    const QStringList stays = w.arguments.at(3).split(u';', Qt::SkipEmptyParts);
    auto conn = w.connect();
    const QSqlDatabase d = conn->database();
    ui::ScopedScriptedBoxes boxes;
    w.ready();
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QString from = round % 2 == 0 ? kX : kY;
        const QString to = round % 2 == 0 ? kY : kX;
        try {
            if (worker == 0) {
                transfer(d, transferOf(a.at(0), a.at(1), from, to));
                const watchers::AdmitResult w = watchers::AdmitWatcher(d, watcherOf(b.at(0), b.at(1), to));
                watchers::DischargeWatcher(d, w.watcherID, b.at(0), kCame.addSecs(3600), kClerk);
            } else {
                transfer(d, transferOf(c.at(0), c.at(1), to, from));
                const watchers::AdmitResult w = watchers::AdmitWatcher(d, watcherOf(c.at(0), c.at(1), to));
                watchers::DischargeWatcher(d, w.watcherID, c.at(0), kCame.addSecs(3600), kClerk);
                if (round < stays.size()) {
                    const QStringList st = stays.at(round).split(u',');
                    dischargeNow(d, dischargeOf(st.at(0), st.at(1), st.at(2)));
                }
            }
        } catch (const db::DbError& e) {
            ++failures;
            out << "FAILED " << e.message() << Qt::endl;
        }
    }
    out << "DONE " << failures << Qt::endl;
    return 0;
}

} // namespace

class tst_saveraces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void lastBedGoesToOneCommand_data();
    void lastBedGoesToOneCommand();
    void mixedSavesInTwoProcessesNeitherDeadlockNorDrift();

private:
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_saveraces::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::room(db(), kOne, QStringLiteral("NS1"), QStringLiteral("PRV"), 1, {.rate = 900});
    seed::room(db(), kX, QStringLiteral("NS2"), QStringLiteral("WRD"), 8, {.rate = 900});
    seed::room(db(), kY, QStringLiteral("NS3"), QStringLiteral("WRD"), 8, {.rate = 900});
    seed::doctor(db(), QStringLiteral("DR001"));
    seed::loginRow(db(), kClerk);
}

void tst_saveraces::lastBedGoesToOneCommand_data()
{
    QTest::addColumn<QString>("against");
    QTest::newRow("a watcher against an admission") << "admission";
    QTest::newRow("a watcher against a transfer") << "transfer";
}

// Room 103's one bed: a watcher of a patient in room 201 and either a new admission or the transfer of
// another patient want it at once. One gets it; the other is refused with nothing written.
void tst_saveraces::lastBedGoesToOneCommand()
{
    QFETCH(QString, against);
    const QString patient = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    const QString stay = seed::admit(db(), patient, kX);
    const QString other = seed::patient(db(), {.lastName = "CRUZ", .firstName = "JUAN"});
    const QString otherStay = against == u"transfer" ? seed::admit(db(), other, kY) : QString();
    std::atomic<int> saved{0};
    std::atomic<int> refused{0};
    std::atomic<int> otherwise{0}; // refused for another reason than the bed
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
        try {
            if (worker == 0) {
                watchers::AdmitWatcher(c, watcherOf(stay, patient, kOne));
                ++saved;
            } else if (against == u"admission") {
                admitNew(c, other, kOne);
                ++saved;
            } else if (transfer(c, transferOf(otherStay, other, kY, kOne)).outcome == rooms::TransferOutcome::Saved) {
                ++saved;
            }
        } catch (const db::DbError& e) {
            ++(e.message().contains(QStringLiteral("has no bed left")) ? refused : otherwise);
        }
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(otherwise.load(), 0);
    QCOMPARE(saved.load(), 1);
    QCOMPARE(refused.load(), 1);
    QCOMPARE(counters(db(), kOne), (Counters{0, 0}));
    const Build_File::RoomLedger::Occupancy o = Build_File::RoomLedger::occupancy(db(), kOne);
    QCOMPARE(o.regular, 1);
    QCOMPARE(drift(db()), QString());
}

// Two processes, each with its own connection, mix the saves that share rooms: transfers both ways
// between 201 and 202, a watcher in and out, discharges. Every save goes through (none is refused as
// busy after a deadlock), and the counters agree with the beds held.
void tst_saveraces::mixedSavesInTwoProcessesNeitherDeadlockNorDrift()
{
    const QString a = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    const QString aStay = seed::admit(db(), a, kX);
    const QString b = seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA"});
    const QString bStay = seed::admit(db(), b, kX);
    const QString c = seed::patient(db(), {.lastName = "CRUZ", .firstName = "JUAN"});
    const QString cStay = seed::admit(db(), c, kY);
    QStringList stays;
    for (int i = 0; i < 4; ++i) {
        const QString room = i % 2 == 0 ? kX : kY;
        const QString h = seed::patient(db(), {.lastName = "SANTOS", .firstName = QString(QChar(u'A' + i))});
        stays << QStringList{seed::admit(db(), h, room), h, room}.join(u',');
    }
    const QStringList arguments{aStay + u',' + a, bStay + u',' + b, cStay + u',' + c, stays.join(u';')};
    const WorkerRun run = runWorkers(m_db->settings, {arguments, arguments}, 120000);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    const QStringList lines = run.lines();
    QCOMPARE(lines, (QStringList{QStringLiteral("DONE 0"), QStringLiteral("DONE 0")}));
    // Each patient ended where the rounds left him; the four stays were discharged, the watchers left.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {aStay})
                 .toString(),
             kRounds % 2 == 0 ? kX : kY);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL"))
                 .toInt(),
             4);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWatcherMaster WHERE DCRDate IS "
                                             "NULL"))
                 .toInt(),
             0);
    QCOMPARE(counters(db(), kX), (Counters{6, 0}));
    QCOMPARE(counters(db(), kY), (Counters{7, 0}));
    QCOMPARE(drift(db()), QString());
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (isWorkerProcess())
        return runAsWorker(workerMain);
    tst_saveraces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saveraces.moc"
