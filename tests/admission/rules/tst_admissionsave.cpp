// Saving the admission row: every column with its value, the numbers and the renumbering of a
// newborn, the account rule, the beds of the rooms, edits that meet, other writers' columns, the
// self-adding columns, and texts stored as typed or refused by name; the last bed taken by two
// workstations at once, on two connections and in two processes; the bed kind of the form's room check
// refused when another workstation frees or takes a bed of the room before the save.
#include "NewbornBeds.h"
#include "Seed.h"
#include "TestDb.h"
#include "Workers.h"

#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/SaveAdmission.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/RoomLedger.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QtTest>

using namespace testsupport;
using namespace admission;
namespace RoomLedger = Build_File::RoomLedger;
using Build_File::RoomLedger::BedKind;
using Build_File::RoomLedger::RoomingInRefusedText;

namespace {

const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));
const QString kRoomA = QStringLiteral("W212");
const QString kRoomB = QStringLiteral("W305");
const QString kSmall = QStringLiteral("W101"); // one bed

QList<int> counters(const QSqlDatabase& d, const QString& room)
{
    QSqlQuery q = db::exec(
        d, QStringLiteral("SELECT BedsLeft, AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

QVariant column(const QSqlDatabase& d, const QString& idNum, const QString& name)
{
    // Column names reach the SQL only from the program's own list of the table (and BedKind).
    if (!PatientTable().column(name) && name != u"BedKind" && name != u"DischargeClerk" && name != u"WithWatcher" &&
        name != u"WatcherRate")
        throw std::invalid_argument(name.toStdString() + " is not listed");
    const QString sql = name.contains(u'-') ? QLatin1Char('"') + name + QLatin1Char('"') : name;
    return db::scalar(
        d, QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
}

int admissionsOf(const QSqlDatabase& d, const QString& hospNum)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE HospNum = ?"), {hospNum})
        .toInt();
}

AdmissionRecord aRecord(const QString& hospNum, const QString& room = kRoomA)
{
    AdmissionRecord r;
    r.IDNum = QStringLiteral("NEW");
    r.HospNum = hospNum;
    r.AdmType = QStringLiteral("N");
    r.AdmDate = QDateTime(QDate(2026, 12, 7), QTime(9, 30, 15));
    r.ServiceID = QStringLiteral("MED");
    r.Age = QStringLiteral("46");
    r.RoomID = room;
    r.RoomRate = QStringLiteral("1350");
    r.AdmLocation = QStringLiteral("R");
    r.Doctors[0] = QStringLiteral("DR001");
    return r;
}

AdmissionSaveInput newAdmission()
{
    AdmissionSaveInput in;
    in.NewAdmission = true;
    in.optHospPlan = 0;
    in.employeecode = QStringLiteral("1001");
    in.AppVersion = QStringLiteral("1.4.2");
    in.WorkstationNow = kNow;
    in.RegistrationStarted = kNow.addSecs(-95);
    return in;
}

AdmissionSaveInput editing(const QString& by = QStringLiteral("1001"))
{
    AdmissionSaveInput in = newAdmission();
    in.NewAdmission = false;
    in.employeecode = by;
    return in;
}

// Saves in a transaction of its own, as the admission save does around it.
AdmissionSaveResult saved(const QSqlDatabase& d, const AdmissionRecord& r, const AdmissionSaveInput& in,
                          QString* log = nullptr)
{
    QString lines;
    db::Transaction tx(d);
    const AdmissionSaveResult out = SaveAdmission(d, r, in, lines);
    tx.commit();
    if (log)
        *log = lines;
    return out;
}

// The stored admission, as an edit of the form would start from it.
AdmissionRecord reread(const QSqlDatabase& d, const QString& idNum)
{
    const std::optional<AdmissionRecord> r = ReadAdmissionRecord(d, idNum);
    if (!r)
        throw std::runtime_error("the admission is not stored");
    return *r;
}


// A worker process: one new admission of the patient into the room (its arguments), begun once every
// worker is connected; prints "SAVED <number>" or "REFUSED <message>".
int workerMain(const Worker& w, QTextStream& out)
{
    if (w.arguments.size() != 2)
        return 2;
    const QString hospNum = w.arguments.at(0);
    const QString room = w.arguments.at(1);
    auto conn = w.connect();
    ui::ScopedScriptedBoxes boxes;
    w.ready();
    try {
        const AdmissionSaveResult r = saved(conn->database(), aRecord(hospNum, room), newAdmission());
        out << "SAVED " << r.IDNum << Qt::endl;
    } catch (const db::DbError& e) {
        out << "REFUSED " << e.message() << Qt::endl;
    }
    return 0;
}

} // namespace

class tst_admissionsave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void newAdmissionWritesEveryColumn();
    void numbers_data();
    void numbers();
    void numberThatCannotBeDrawn();
    void numberOfAnotherAdmissionIsSkipped();
    void renumbering_data();
    void renumbering();
    void accountRule_data();
    void accountRule();
    void newbornAnswersAndAge_data();
    void newbornAnswersAndAge();
    void noBalanceBillingKeepsWhoSetIt();
    void roomRateAsShown_data();
    void roomRateAsShown();
    void changeTextListsWhatChanged();
    void beds_data();
    void beds();
    void noBedLeft();
    void lastBedOnTwoWorkstations();
    void lastBedInTwoProcesses();
    void roomChangedSinceItsCheckIsRefused_data();
    void roomChangedSinceItsCheckIsRefused();
    void editsDoNotOverwriteEachOther();
    void anEditOfAStayDischargedMeanwhileIsRefused();
    void aRoomingInStayEdited_data();
    void aRoomingInStayEdited();
    void theMotherMovedAtAnotherWorkstationBeforeTheSave();
    void aMotherMovedToAnotherRoomLeavesHerBabiesNamed();
    void otherWritersColumnsAreLeftAlone();
    void selfAddingColumnsCommitOrRollBackWithTheSave_data();
    void selfAddingColumnsCommitOrRollBackWithTheSave();
    void textsAsTypedOrRefusedByName_data();
    void textsAsTypedOrRefusedByName();

private:
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QString m_hospNum;
};

void tst_admissionsave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
    const QSqlDatabase d = db();
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("ward2pass"),
                {.lastName = QStringLiteral("Bautista"), .firstName = QStringLiteral("Ramon")});
    seed::room(d, kRoomA, QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(d, kRoomB, QStringLiteral("NS3"), QStringLiteral("PRV"), 2);
    seed::room(d, kSmall, QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    m_hospNum = seed::patient(d, {.lastName = "REYES", .firstName = "ANA"});
}

void tst_admissionsave::cleanup()
{
    db::setClockOverride(nullptr);
    modAdmitPatient::ResetNumberProcedures();
    m_boxes.reset();
    m_db.reset();
}

void tst_admissionsave::newAdmissionWritesEveryColumn()
{
    const QSqlDatabase d = db();
    AdmissionRecord r = aRecord(m_hospNum);
    r.OPDIDNum = QStringLiteral("OPD-77");
    r.Used_PHICMemberNumber = QStringLiteral("19-000000001-1");
    r.IsNobalanceBilling = true;
    r.isOutborn = false;
    r.isWellBaby = true;
    r.isCaesarianDelivery = true;
    r.AccountNumII = QStringLiteral("MAXICARE");
    r.MedicareType = QStringLiteral("NN");
    r.ServiceClassID = QStringLiteral("SC1");
    r.ReferredFrom = QStringLiteral("RF1");
    r.RoomID = QStringLiteral("w212"); // the room list's code, whatever the letter case typed
    r.RoomRate = QStringLiteral("675.5");
    r.RoomIn = false; // rooming in needs a newborn in its confined mother's room (the inbox window tests it)
    r.cardnum = QStringLiteral("CARD-9");
    r.SMSnotification = QStringLiteral("1004");
    r.WithAdmissionKit = true;
    r.MotherIDNum = QStringLiteral("00000042");
    r.WithTransferFee = true;
    r.HMONum = QStringLiteral("HMO-5");
    r.StayTypeID = QStringLiteral("ST1");
    r.isPHIC = true;
    r.AdmLocation = QStringLiteral("H");
    r.ReasonReferredBy = QStringLiteral("NO ICU BED");
    for (int slot = 0; slot < 11; ++slot)
        r.Doctors[slot] = QStringLiteral("DR%1").arg(slot, 3, 10, QLatin1Char('0'));
    r.SocialClass = QStringLiteral("B");
    r.PrincipalCardHolderName = QStringLiteral("REYES, JOSE");
    r.PrincipalCardHolderNumber = QStringLiteral("PCH-1");
    r.PreviousConfinements = QStringLiteral("2025, ST. LUKE'S, 15000");
    AdmissionSaveInput in = newAdmission();
    in.Transdate = kNow.addSecs(30);

    QString log = QStringLiteral("master lines\r\n");
    db::Transaction tx(d);
    const AdmissionSaveResult out = SaveAdmission(d, r, in, log);
    tx.commit();

    // The first regular number; the first bed of the room.
    const QString idNum = QStringLiteral("00000001");
    QCOMPARE(out.IDNum, idNum);
    QCOMPARE(out.RoomID, kRoomA);
    QCOMPARE(counters(d, kRoomA), (QList<int>{1, 0}));
    QCOMPARE(column(d, idNum, QStringLiteral("BedKind")).toString(), QStringLiteral("R"));

    const QMap<QString, QString> expected{
        {"HospNum", m_hospNum},
        {"AdmittingClerk", "1001"},
        {"AdmType", "N"},
        {"UserID", "1001"},
        {"RegistrationDuration", "95"},
        {"OPDIDNum", "OPD-77"},
        {"Used_PHICMemberNumber", "19-000000001-1"},
        {"Version", "1.4.2"},
        {"IsNobalanceBilling", "1"},
        {"isNobalanceBillingSetBy", "1001"},
        {"isNobalanceBillingSetOn", "12/7/2026 10:15:00 AM"},
        {"isOutborn", "0"},
        {"isWellBaby", "1"},
        {"isCaesarianDelivery", "1"},
        {"AccountNum", m_hospNum}, // Self-Pay: the patient's own account
        {"HospPlan", "P"},
        {"MedicareType", "NN"},
        {"ServiceClassID", "SC1"},
        {"ServiceID", "MED"},
        {"ReferredFrom", "RF1"},
        {"Age", "46"},
        {"RoomID", kRoomA},
        {"room-in", "0"},
        {"cardnum", "CARD-9"},
        {"SMSnotification", "1004"},
        {"WithAdmissionKit", "1"},
        {"MotherIDNum", "00000042"},
        {"WithTransferFee", "1"},
        {"AccountNumII", "MAXICARE"},
        {"HMONum", "HMO-5"},
        {"StayTypeID", "ST1"},
        {"isPHIC", "1"},
        {"AdmLocation", "H"},
        {"ReasonReferredBy", "NO ICU BED"},
        {"AttendingDr1", "DR000"},
        {"AttendingDr2", "DR001"},
        {"AttendingDr3", "DR002"},
        {"AttendingDr4", "DR003"},
        {"AttendingDr5", "DR004"},
        {"AdmittingDr", "DR005"},
        {"ReferringDr", "DR006"},
        {"ReferringDr2", "DR007"},
        {"ReferringDr3", "DR008"},
        {"ReferringDr4", "DR009"},
        {"ReferringDr5", "DR010"},
        {"SocialClass", "B"},
        {"PrincipalCardHolderName", "REYES, JOSE"},
        {"PrincipalCardHolderNumber", "PCH-1"},
        {"EditBy", "1001"},
        // Written as given (no tracked setter): the apostrophe stays.
        {"PreviousConfinements", "2025, ST. LUKE'S, 15000"},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(column(d, idNum, it.key()).toString() == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + column(d, idNum, it.key()).toString()));
    QCOMPARE(column(d, idNum, QStringLiteral("RoomRate")).toDouble(), 675.5);
    QCOMPARE(db::fromDb(column(d, idNum, QStringLiteral("AdmDate"))), r.AdmDate);
    QCOMPARE(db::fromDb(column(d, idNum, QStringLiteral("EditDate"))), in.Transdate);
    QCOMPARE(out.stamp, (AdmissionStamp{true, in.Transdate, QStringLiteral("1001")}));

    // The reader gives the record back.
    const AdmissionRecord back = reread(d, idNum);
    QCOMPARE(back.Doctors, r.Doctors);
    QCOMPARE(back.isWellBaby, std::optional<bool>(true));
    QCOMPARE(back.AdditionalBed, false);
    QCOMPARE(back.stamp, out.stamp);

    // The row was added: each value written is a change from nothing, after what the text held.
    QVERIFY(log.startsWith(QStringLiteral("master lines\r\nAdmittingClerk from `` to `1001`\r\n")));
    QVERIFY(log.contains(QStringLiteral("RoomID from `` to `W212`\r\n")));
    QVERIFY(log.endsWith(QStringLiteral("AdditionalBed from `` to `0`\r\n")));
    QVERIFY(!log.contains(QStringLiteral("EditDate")));
}

void tst_admissionsave::numbers_data()
{
    QTest::addColumn<bool>("fromNursery");
    QTest::addColumn<int>("wellBaby"); // 1 well, 0 sick, -1 neither
    QTest::addColumn<bool>("newbornNumbers");
    QTest::addColumn<QString>("number");
    QTest::newRow("well baby from the nursery") << true << 1 << true << "NB00000001";
    QTest::newRow("sick baby from the nursery") << true << 0 << true << "00000001";
    QTest::newRow("no well or sick choice") << true << -1 << true << "00000001";
    QTest::newRow("newborn numbers not in use") << true << 1 << false << "00000001";
    QTest::newRow("not from the nursery") << false << 1 << true << "00000001";
}

void tst_admissionsave::numbers()
{
    QFETCH(bool, fromNursery);
    QFETCH(int, wellBaby);
    QFETCH(bool, newbornNumbers);
    QFETCH(QString, number);
    AdmissionRecord r = aRecord(m_hospNum);
    if (wellBaby >= 0)
        r.isWellBaby = wellBaby == 1;
    AdmissionSaveInput in = newAdmission();
    in.isNewBorn = fromNursery;
    in.isAllowNewbornID = newbornNumbers;
    QCOMPARE(saved(db(), r, in).IDNum, number);
    QCOMPARE(column(db(), number, QStringLiteral("HospNum")).toString(), m_hospNum);
}

void tst_admissionsave::numberThatCannotBeDrawn()
{
    const QSqlDatabase d = db();
    modAdmitPatient::NumberProcedures().idNum = [](const QSqlDatabase&) { return QVariant(QString()); };
    QString log;
    // Inside the save's transaction nothing is shown: the refusal carries the box for after the rollback.
    {
        db::Transaction tx(d);
        try {
            SaveAdmission(d, aRecord(m_hospNum), newAdmission(), log);
            QFAIL("an admission was saved without a number");
        } catch (const NumberRefused& e) {
            QCOMPARE(e.refusal.text, QStringLiteral("Unable to assign a new Admission Number"));
            QCOMPARE(e.refusal.icon, ui::Icon::Critical);
            QCOMPARE(e.refusal.title, QStringLiteral("Error"));
        }
    }
    QVERIFY(m_boxes->boxes.shown.empty());
    QCOMPARE(log, QString());
    QCOMPARE(admissionsOf(d, m_hospNum), 0);
    QCOMPARE(counters(d, kRoomA), (QList<int>{2, 0}));
}

// The counter gives a number that an admission already holds (rows brought in from elsewhere): the
// draw goes on to the next free number, and the other patient's admission is as it was.
void tst_admissionsave::numberOfAnotherAdmissionIsSkipped()
{
    const QSqlDatabase d = db();
    const QString other = seed::patient(d, {.lastName = "SANTOS", .firstName = "LUIS"});
    const QString taken = QStringLiteral("00000001");
    seed::admit(d, other, kRoomB, {.service = QStringLiteral("SUR"), .idNum = taken});
    const AdmissionRecord before = reread(d, taken);

    QCOMPARE(saved(d, aRecord(m_hospNum), newAdmission()).IDNum, QStringLiteral("00000002"));
    const AdmissionRecord after = reread(d, taken);
    QCOMPARE(after.HospNum, other);
    QCOMPARE(after.ServiceID, before.ServiceID);
    QCOMPARE(after.RoomID, kRoomB);
    QCOMPARE(after.stamp, before.stamp);
    QCOMPARE(admissionsOf(d, m_hospNum), 1);
    QCOMPARE(counters(d, kRoomB), (QList<int>{1, 0}));
}

void tst_admissionsave::renumbering_data()
{
    QTest::addColumn<bool>("newbornNumbers");
    QTest::addColumn<QString>("storedTag");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("number"); // the admission's number after the save ("" the same)
    QTest::newRow("sick to well, Yes: a newborn number") << true << "N"
                                                         << "Y" << true << "NB00000001";
    QTest::newRow("well to sick, Yes: a regular number") << true << "Y"
                                                         << "N" << true << "00000002";
    QTest::newRow("changed, No: the number stays") << true << "N"
                                                   << "Y" << false << "";
    QTest::newRow("unchanged: no question") << true << "Y"
                                            << "Y" << true << "";
    QTest::newRow("newborn numbers not in use") << false << "N"
                                                << "Y" << true << "";
}

void tst_admissionsave::renumbering()
{
    QFETCH(bool, newbornNumbers);
    QFETCH(QString, storedTag);
    QFETCH(QString, tag);
    QFETCH(bool, answer);
    QFETCH(QString, number);
    const QSqlDatabase d = db();
    AdmissionRecord r = aRecord(m_hospNum);
    r.isWellBaby = storedTag == u"Y";
    const QString first = saved(d, r, newAdmission()).IDNum;
    QCOMPARE(first, QStringLiteral("00000001"));
    // Rows that name the admission by its number go with it.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum) VALUES (?)"), {first});
    seed::patientProblem(d, first, QStringLiteral("P01"));

    AdmissionRecord edit = reread(d, first);
    edit.isWellBaby = tag == u"Y";
    AdmissionSaveInput in = editing();
    in.isAllowNewbornID = newbornNumbers;
    in.StoredWellBabyTag = storedTag;
    in.WellBabyTag = tag;
    in.RenumberAnswer = answer;
    const AdmissionSaveResult out = saved(d, edit, in);
    const QString now = number.isEmpty() ? first : number;
    QCOMPARE(out.IDNum, now);
    QCOMPARE(out.OldIDNum, number.isEmpty() ? QString() : first);
    QCOMPARE(column(d, now, QStringLiteral("isWellBaby")).toInt(), tag == u"Y" ? 1 : 0);
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient2 WHERE IDNum = ?"), {now}).toInt(),
        1);
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Station.tbPatientProblem WHERE IDNum = ?"), {now}).toInt(),
        1);
    QCOMPARE(admissionsOf(d, m_hospNum), 1);
    // The admission keeps its bed.
    QCOMPARE(counters(d, kRoomA), (QList<int>{1, 0}));
}

void tst_admissionsave::accountRule_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<bool>("newCondition");
    QTest::addColumn<QString>("account");   // "H": the hospital number
    QTest::addColumn<QString>("accountII"); // "H": the hospital number
    QTest::addColumn<QString>("planCode");
    QTest::newRow("Self-Pay") << 0 << false << "H"
                              << "SECOND"
                              << "P";
    QTest::newRow("Company") << 1 << false << "COMPANY"
                             << "SECOND"
                             << "C";
    QTest::newRow("Insurance/HMO") << 2 << false << "H"
                                   << "SECOND"
                                   << "I";
    QTest::newRow("Others") << 3 << false << "COMPANY"
                            << "SECOND"
                            << "O";
    QTest::newRow("no plan") << -1 << false << "COMPANY"
                             << "SECOND"
                             << "";
    QTest::newRow("new condition, Company") << 1 << true << "COMPANY"
                                            << "COMPANY"
                                            << "C";
    QTest::newRow("new condition, Insurance/HMO") << 2 << true << "H"
                                                  << "SECOND"
                                                  << "I";
    QTest::newRow("new condition, Others") << 3 << true << "H"
                                           << "SECOND"
                                           << "O";
}

void tst_admissionsave::accountRule()
{
    QFETCH(int, plan);
    QFETCH(bool, newCondition);
    QFETCH(QString, account);
    QFETCH(QString, accountII);
    QFETCH(QString, planCode);
    AdmissionRecord r = aRecord(m_hospNum);
    r.AccountNum = QStringLiteral("COMPANY");
    r.AccountNumII = QStringLiteral("SECOND");
    AdmissionSaveInput in = newAdmission();
    in.optHospPlan = plan;
    in.isAllowNewInsuranceHMOcondition = newCondition;
    const QString idNum = saved(db(), r, in).IDNum;
    const auto expect = [this](const QString& v) { return v == u"H" ? m_hospNum : v; };
    QCOMPARE(column(db(), idNum, QStringLiteral("AccountNum")).toString(), expect(account));
    QCOMPARE(column(db(), idNum, QStringLiteral("AccountNumII")).toString(), expect(accountII));
    QCOMPARE(column(db(), idNum, QStringLiteral("HospPlan")).toString(), planCode);
}

void tst_admissionsave::newbornAnswersAndAge_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("stored");
    QTest::newRow("whole years") << "7"
                                 << "7";
    QTest::newRow("months and years") << "1Y 2M"
                                      << "0";
    QTest::newRow("ending in M") << "3M"
                                 << "0";
    QTest::newRow("days") << "15D"
                          << "15D";
}

// No answer in the newborn frame stores NULL, also over stored answers; an age under one year that
// ends in a year or month letter is stored as 0.
void tst_admissionsave::newbornAnswersAndAge()
{
    QFETCH(QString, age);
    QFETCH(QString, stored);
    const QSqlDatabase d = db();
    AdmissionRecord r = aRecord(m_hospNum);
    r.isOutborn = true;
    r.isWellBaby = false;
    r.isCaesarianDelivery = false;
    const QString idNum = saved(d, r, newAdmission()).IDNum;
    QCOMPARE(column(d, idNum, QStringLiteral("isOutborn")).toInt(), 1);

    AdmissionRecord edit = reread(d, idNum);
    edit.isOutborn.reset();
    edit.isWellBaby.reset();
    edit.isCaesarianDelivery.reset();
    edit.Age = age;
    saved(d, edit, editing());
    for (const char* c : {"isOutborn", "isWellBaby", "isCaesarianDelivery"})
        QVERIFY2(column(d, idNum, QLatin1String(c)).isNull(), c);
    QCOMPARE(column(d, idNum, QStringLiteral("Age")).toString(), stored);
}

void tst_admissionsave::noBalanceBillingKeepsWhoSetIt()
{
    const QSqlDatabase d = db();
    // Neither answer: the tag is not written.
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;
    QVERIFY(column(d, idNum, QStringLiteral("IsNobalanceBilling")).isNull());
    QVERIFY(column(d, idNum, QStringLiteral("isNobalanceBillingSetBy")).isNull());

    AdmissionRecord edit = reread(d, idNum);
    edit.IsNobalanceBilling = true;
    AdmissionSaveInput first = editing();
    first.WorkstationNow = QDateTime(QDate(2026, 12, 7), QTime(14, 5, 9));
    saved(d, edit, first);
    QCOMPARE(column(d, idNum, QStringLiteral("IsNobalanceBilling")).toInt(), 1);
    QCOMPARE(column(d, idNum, QStringLiteral("isNobalanceBillingSetBy")).toString(), QStringLiteral("1001"));
    QCOMPARE(column(d, idNum, QStringLiteral("isNobalanceBillingSetOn")).toString(),
             QStringLiteral("12/7/2026 2:05:09 PM"));

    // Another clerk turns it off: the tag changes, the first setter and time stay.
    edit = reread(d, idNum);
    edit.IsNobalanceBilling = false;
    saved(d, edit, editing(QStringLiteral("1002")));
    QCOMPARE(column(d, idNum, QStringLiteral("IsNobalanceBilling")).toInt(), 0);
    QCOMPARE(column(d, idNum, QStringLiteral("isNobalanceBillingSetBy")).toString(), QStringLiteral("1001"));
    QCOMPARE(column(d, idNum, QStringLiteral("isNobalanceBillingSetOn")).toString(),
             QStringLiteral("12/7/2026 2:05:09 PM"));
}

void tst_admissionsave::roomRateAsShown_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("stored"); // invalid: NULL
    QTest::newRow("the room's rate") << "1350" << QVariant(1350.0);
    QTest::newRow("an additional bed's rate") << "675.1234" << QVariant(675.1234);
    QTest::newRow("no rate shown yet") << "Room Rate" << QVariant();
    QTest::newRow("empty") << "" << QVariant();
}

// The rate label's caption is stored as its number; a caption that is no number stores none, and an
// admission stored without a rate saves again.
void tst_admissionsave::roomRateAsShown()
{
    QFETCH(QString, caption);
    QFETCH(QVariant, stored);
    const QSqlDatabase d = db();
    AdmissionRecord r = aRecord(m_hospNum);
    r.RoomRate = caption;
    const QString idNum = saved(d, r, newAdmission()).IDNum;
    const QVariant rate = column(d, idNum, QStringLiteral("RoomRate"));
    QCOMPARE(rate.isNull(), !stored.isValid());
    if (stored.isValid())
        QCOMPARE(rate.toDouble(), stored.toDouble());
    AdmissionRecord again = reread(d, idNum);
    again.ServiceID = QStringLiteral("SUR");
    saved(d, again, editing());
    QCOMPARE(column(d, idNum, QStringLiteral("RoomRate")).isNull(), !stored.isValid());
}

void tst_admissionsave::changeTextListsWhatChanged()
{
    const QSqlDatabase d = db();
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;

    // Nothing changed: no line (the stamp is not tracked).
    QString log;
    saved(d, reread(d, idNum), editing(), &log);
    QCOMPARE(log, QString());

    AdmissionRecord edit = reread(d, idNum);
    edit.ServiceID = QStringLiteral("SUR");
    edit.AdmDate = edit.AdmDate.addSecs(1);
    edit.ReasonReferredBy = QStringLiteral("  3 O'CLOCK ");
    edit.AdditionalBed = true;
    saved(d, edit, editing(), &log);
    QCOMPARE(log, QStringLiteral("AdmDate from 12/7/2026 9:30:15 AM to 12/7/2026 9:30:16 AM\r\n"
                                 "ServiceID from `MED` to `SUR`\r\n"
                                 "ReasonReferredBy from `` to `3 O`CLOCK`\r\n"
                                 "AdditionalBed from `0` to `1`\r\n"));
    QCOMPARE(column(d, idNum, QStringLiteral("ReasonReferredBy")).toString(), QStringLiteral("3 O`CLOCK"));
}

void tst_admissionsave::beds_data()
{
    QTest::addColumn<bool>("fromAdditional");
    QTest::addColumn<QString>("toRoom"); // as typed
    QTest::addColumn<bool>("toAdditional");
    QTest::addColumn<bool>("discharged");
    QTest::addColumn<QList<int>>("roomA"); // BedsLeft, AdditionalBed of W212 after the edit
    QTest::addColumn<QList<int>>("roomB"); // of W305
    QTest::addColumn<QString>("bedKind");
    // Before the edit the admission holds a bed of W212 (2 beds): a regular one {1, 0}, or an
    // additional one {2, 1}; W305 (2 beds) is free {2, 0}.
    QTest::newRow("same room, same bed") << false << "W212" << false << false << QList<int>{1, 0} << QList<int>{2, 0}
                                         << "R";
    QTest::newRow("same room in small letters")
        << false << "w212" << false << false << QList<int>{1, 0} << QList<int>{2, 0} << "R";
    QTest::newRow("regular bed to another room")
        << false << "W305" << false << false << QList<int>{2, 0} << QList<int>{1, 0} << "R";
    QTest::newRow("regular bed to an additional bed elsewhere")
        << false << "W305" << true << false << QList<int>{2, 0} << QList<int>{2, 1} << "A";
    QTest::newRow("additional bed to a regular bed elsewhere")
        << true << "W305" << false << false << QList<int>{2, 0} << QList<int>{1, 0} << "R";
    QTest::newRow("additional bed kept in the same room")
        << true << "W212" << true << false << QList<int>{2, 1} << QList<int>{2, 0} << "A";
    QTest::newRow("same room, regular to additional")
        << false << "W212" << true << false << QList<int>{2, 1} << QList<int>{2, 0} << "A";
    QTest::newRow("same room, additional to regular")
        << true << "W212" << false << false << QList<int>{1, 0} << QList<int>{2, 0} << "R";
    QTest::newRow("room emptied") << false << "" << false << false << QList<int>{2, 0} << QList<int>{2, 0} << "R";
    QTest::newRow("additional bed, room emptied")
        << true << "" << false << false << QList<int>{2, 0} << QList<int>{2, 0} << "R";
    // A discharged admission gave its bed back when it left: an edit moves nothing.
    QTest::newRow("discharged, room changed")
        << false << "W305" << false << true << QList<int>{2, 0} << QList<int>{2, 0} << "R";
}

void tst_admissionsave::beds()
{
    QFETCH(bool, fromAdditional);
    QFETCH(QString, toRoom);
    QFETCH(bool, toAdditional);
    QFETCH(bool, discharged);
    QFETCH(QList<int>, roomA);
    QFETCH(QList<int>, roomB);
    QFETCH(QString, bedKind);
    const QSqlDatabase d = db();
    AdmissionRecord r = aRecord(m_hospNum, kRoomA);
    r.AdditionalBed = fromAdditional;
    const QString idNum = saved(d, r, newAdmission()).IDNum;
    QCOMPARE(counters(d, kRoomA), fromAdditional ? (QList<int>{2, 1}) : (QList<int>{1, 0}));
    if (discharged)
        seed::discharge(d, idNum, kNow);

    AdmissionRecord edit = reread(d, idNum);
    edit.RoomID = toRoom;
    edit.AdditionalBed = toAdditional;
    saved(d, edit, editing());
    QCOMPARE(counters(d, kRoomA), roomA);
    QCOMPARE(counters(d, kRoomB), roomB);
    if (!discharged)
        QCOMPARE(column(d, idNum, QStringLiteral("BedKind")).toString(), bedKind);
    // The counters agree with the admissions the ledger counts.
    if (!discharged)
        for (const QString& room : {kRoomA, kRoomB}) {
            const Build_File::RoomLedger::Occupancy o = Build_File::RoomLedger::occupancy(d, room);
            QCOMPARE(counters(d, room), (QList<int>{o.freeBeds(), o.additional}));
        }
}

void tst_admissionsave::noBedLeft()
{
    const QSqlDatabase d = db();
    const QString other = seed::patient(d, {.lastName = "SANTOS", .firstName = "LUIS"});
    seed::admit(d, other, kSmall);
    QCOMPARE(counters(d, kSmall), (QList<int>{0, 0}));

    // The room's reservation the clerk agreed to give up: revoked only by a save that goes through.
    const QString reserved = seed::reservation(d, kSmall);
    const QString status =
        QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?");
    AdmissionSaveInput taking = newAdmission();
    taking.ReservationToRevoke = reserved;
    QString log = QStringLiteral("kept\r\n");
    {
        db::Transaction tx(d);
        try {
            SaveAdmission(d, aRecord(m_hospNum, kSmall), taking, log);
            QFAIL("a regular bed was taken in a full room");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Room W101 has no bed left. Another workstation may have just taken "
                                                 "the last bed. Nothing was saved; choose another room or an "
                                                 "additional bed."));
        }
    }
    QCOMPARE(log, QStringLiteral("kept\r\n"));
    QCOMPARE(admissionsOf(d, m_hospNum), 0);
    QCOMPARE(counters(d, kSmall), (QList<int>{0, 0}));
    QCOMPARE(db::scalar(d, status, {reserved}).toString(), QString());

    // An additional bed may be put in.
    AdmissionRecord r = aRecord(m_hospNum, kSmall);
    r.AdditionalBed = true;
    const QString idNum = saved(d, r, taking).IDNum;
    QCOMPARE(db::scalar(d, status, {reserved}).toString(), QStringLiteral("Revoked"));
    QCOMPARE(counters(d, kSmall), (QList<int>{0, 1}));
    // Its discharge gives back the additional bed, never a regular one.
    seed::discharge(d, idNum, kNow);
    QCOMPARE(counters(d, kSmall), (QList<int>{0, 0}));
}

void tst_admissionsave::lastBedOnTwoWorkstations()
{
    const QString second = seed::patient(db(), {.lastName = "SANTOS", .firstName = "LUIS"});
    const QStringList patients{m_hospNum, second};
    QStringList saves;
    QMutex lock;
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& d, int w) {
        const AdmissionSaveResult r = saved(d, aRecord(patients.at(w), kSmall), newAdmission());
        QMutexLocker l(&lock);
        saves << r.IDNum;
    });
    QCOMPARE(saves.size(), 1);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).contains(QStringLiteral("Room W101 has no bed left.")), qPrintable(errors.at(0)));
    QCOMPARE(counters(db(), kSmall), (QList<int>{0, 0}));
    QCOMPARE(admissionsOf(db(), m_hospNum) + admissionsOf(db(), second), 1);
    QCOMPARE(Build_File::RoomLedger::occupancy(db(), kSmall).regular, 1);
}

Q_DECLARE_METATYPE(Build_File::RoomLedger::RoomFound)

void tst_admissionsave::roomChangedSinceItsCheckIsRefused_data()
{
    using RoomLedger::RoomFound;
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("additional");     // the bed option saved
    QTest::addColumn<RoomFound>("found");     // what the form's room check found of the room
    QTest::addColumn<bool>("discharge");      // the other desk discharges the room's occupant (else admits one)
    QTest::addColumn<RoomFound>("refusedAs"); // NotChecked: saved
    QTest::addColumn<QList<int>>("after");    // the room's BedsLeft and AdditionalBed at the end
    // W101 has one bed: occupied when the check found it full, free when it found a bed free.
    QTest::newRow("found full, its occupant discharged at another desk")
        << kSmall << true << RoomFound::Full << true << RoomFound::FreeBed << QList<int>{1, 0};
    QTest::newRow("found with its bed free, the bed taken at another desk")
        << kSmall << false << RoomFound::FreeBed << false << RoomFound::Full << QList<int>{0, 0};
    // W212 has two beds, one of them occupied: an additional bed chosen by hand is the clerk's own.
    QTest::newRow("an additional bed chosen by hand, an occupant discharged at another desk")
        << kRoomA << true << RoomFound::FreeBed << true << RoomFound::NotChecked << QList<int>{2, 1};
}

// Another workstation discharges an occupant of the room, or takes its bed, and has not committed when
// the admission is saved with the bed kind its room check gave: the save waits for the room, then refuses
// with the room's state now, and writes nothing.
void tst_admissionsave::roomChangedSinceItsCheckIsRefused()
{
    using RoomLedger::RoomFound;
    QFETCH(QString, room);
    QFETCH(bool, additional);
    QFETCH(RoomFound, found);
    QFETCH(bool, discharge);
    QFETCH(RoomFound, refusedAs);
    QFETCH(QList<int>, after);
    const QString occupant =
        discharge ? seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS", .firstName = "LUIS"}), room)
                  : QString();
    AdmissionRecord r = aRecord(m_hospNum, room);
    r.AdditionalBed = additional;
    AdmissionSaveInput in = newAdmission();
    in.roomFound = found;
    std::optional<RoomFound> refused;
    QString message;
    QString idNum;
    const QString problem = whileAnotherHolds(
        *m_db,
        [&](const QSqlDatabase& c) {
            if (discharge)
                seed::discharge(c, occupant, kNow);
            else
                seed::admit(c, seed::patient(c, {.lastName = "LIM", .firstName = "ROSA"}), room);
        },
        [&] {
            try {
                idNum = saved(db(), r, in).IDNum;
            } catch (const RoomLedger::RoomChangedError& e) {
                refused = e.now();
                message = e.message();
            }
        });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(counters(db(), room), after);
    QCOMPARE(db::transactionDepth(db()), 0);
    if (refusedAs == RoomFound::NotChecked) {
        QVERIFY(!refused);
        QCOMPARE(column(db(), idNum, QStringLiteral("BedKind")).toString(),
                 additional ? QStringLiteral("A") : QStringLiteral("R"));
        return;
    }
    QCOMPARE(refused, std::optional<RoomFound>(refusedAs));
    QCOMPARE(message, refusedAs == RoomFound::FreeBed ? RoomLedger::RoomFreedMeanwhileText(room)
                                                      : RoomLedger::RoomFilledMeanwhileText(room));
    QCOMPARE(admissionsOf(db(), m_hospNum), 0);
}

void tst_admissionsave::lastBedInTwoProcesses()
{
    const QString second = seed::patient(db(), {.lastName = "SANTOS", .firstName = "LUIS"});
    const WorkerRun run = runWorkers(m_db->settings, {{m_hospNum, kSmall}, {second, kSmall}}, 60000);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    const QStringList lines = run.lines();
    QCOMPARE(lines.filter(QStringLiteral("SAVED ")).size(), 1);
    const QStringList refused = lines.filter(QStringLiteral("REFUSED "));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.at(0).contains(QStringLiteral("Room W101 has no bed left.")), qPrintable(refused.at(0)));
    QCOMPARE(counters(db(), kSmall), (QList<int>{0, 0}));
    QCOMPARE(admissionsOf(db(), m_hospNum) + admissionsOf(db(), second), 1);
}

// Another workstation discharges the stay while it is open for editing here (a discharge does not move
// the edit stamp): the edit, which would name a room where the stay holds no bed, is refused, naming
// who discharged it and when.
void tst_admissionsave::anEditOfAStayDischargedMeanwhileIsRefused()
{
    const QSqlDatabase d = db();
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;
    AdmissionRecord edited = reread(d, idNum);
    {
        auto other = m_db->openAnother();
        seed::Discharge by;
        by.clerk = QStringLiteral("1002");
        seed::discharge(other->database(), idNum, QDateTime(QDate(2026, 12, 7), QTime(11, 30)), by);
    }
    const QList<int> roomA = counters(d, kRoomA);
    edited.RoomID = kRoomB;
    QString log;
    {
        db::Transaction tx(d);
        try {
            SaveAdmission(d, edited, editing(), log);
            QFAIL("an edit went over a discharge");
        } catch (const RecordChangedError& e) {
            QCOMPARE(e.message(), QStringLiteral("The admission was discharged by BAUTISTA, RAMON (1002) on 12/07/2026 "
                                                 "11:30 AM after it was opened here. Nothing was saved."));
        }
        tx.commit();
    }
    QCOMPARE(column(d, idNum, QStringLiteral("RoomID")).toString(), kRoomA);
    QCOMPARE(counters(d, kRoomA), roomA);
    // Opened again after the discharge, the stay may be edited (its bed stays given back).
    AdmissionRecord reopened = reread(d, idNum);
    reopened.ServiceID = QStringLiteral("SUR");
    saved(d, reopened, editing(), &log);
    QCOMPARE(column(d, idNum, QStringLiteral("ServiceID")).toString(), QStringLiteral("SUR"));
}

void tst_admissionsave::editsDoNotOverwriteEachOther()
{
    const QSqlDatabase d = db();
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;

    // Two clerks open the admission; the other one saves first (moving it to room W305).
    const AdmissionRecord mine = reread(d, idNum);
    AdmissionRecord theirs = mine;
    theirs.RoomID = kRoomB;
    AdmissionSaveInput them = editing(QStringLiteral("1002"));
    them.Transdate = kNow.addSecs(60);
    {
        auto other = m_db->openAnother();
        saved(other->database(), theirs, them);
    }

    // Mine is refused before anything is written, naming who saved and when.
    AdmissionRecord edited = mine;
    edited.ServiceID = QStringLiteral("SUR");
    edited.RoomID = QStringLiteral("W101");
    QString log = QStringLiteral("kept\r\n");
    {
        db::Transaction tx(d);
        try {
            SaveAdmission(d, edited, editing(), log);
            QFAIL("an edit went over another clerk's save");
        } catch (const RecordChangedError& e) {
            QCOMPARE(e.message(), QStringLiteral("The admission was changed by BAUTISTA, RAMON (1002) on 12/07/2026 "
                                                 "10:16 AM after it was opened here. Nothing was saved; open it "
                                                 "again to see the changes."));
            QCOMPARE(e.editedBy(), QStringLiteral("1002"));
        }
        tx.commit(); // nothing was written to keep
    }
    QCOMPARE(log, QStringLiteral("kept\r\n"));
    QCOMPARE(column(d, idNum, QStringLiteral("ServiceID")).toString(), QStringLiteral("MED"));
    QCOMPARE(column(d, idNum, QStringLiteral("RoomID")).toString(), kRoomB);
    QCOMPARE(counters(d, kRoomA), (QList<int>{2, 0}));
    QCOMPARE(counters(d, kRoomB), (QList<int>{1, 0}));
    QCOMPARE(counters(d, kSmall), (QList<int>{1, 0}));

    // Opened again, the edit goes through on top of theirs.
    AdmissionRecord reopened = reread(d, idNum);
    reopened.ServiceID = QStringLiteral("SUR");
    saved(d, reopened, editing(), &log);
    QCOMPARE(log, QStringLiteral("ServiceID from `MED` to `SUR`\r\n"));

    // Two saves in one second still move the stamp: a form that read the first is refused.
    const AdmissionRecord first = reread(d, idNum);
    AdmissionRecord second = first;
    second.Age = QStringLiteral("47");
    AdmissionSaveInput sameSecond = editing(QStringLiteral("1001"));
    sameSecond.Transdate = first.stamp.EditDate; // the clock has not moved on
    const AdmissionSaveResult moved = saved(d, second, sameSecond);
    QCOMPARE(moved.stamp.EditDate, first.stamp.EditDate.addSecs(1));
    AdmissionRecord stale = first;
    stale.Age = QStringLiteral("48");
    QVERIFY_THROWS_EXCEPTION(RecordChangedError, saved(d, stale, sameSecond));
    QCOMPARE(column(d, idNum, QStringLiteral("Age")).toString(), QStringLiteral("47"));

    // An admission taken away after it was opened (a revocation) is not made again.
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    try {
        saved(d, reopened, editing());
        QFAIL("a removed admission was written again");
    } catch (const RecordChangedError& e) {
        QCOMPARE(e.message(), QStringLiteral("The admission was removed after it was opened here. Nothing was saved."));
    }
    QCOMPARE(admissionsOf(d, m_hospNum), 0);
}

// Discharge and the watcher window write their own columns without the form's stamp: an open form's
// save goes through and leaves their columns as they wrote them.
void tst_admissionsave::aRoomingInStayEdited_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("roomingIn"); // Rooming-In as the edit saves it
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QList<int>>("roomA"); // BedsLeft and AdditionalBed of the room after the save
    QTest::newRow("service edited, Rooming-In kept: refused") << "service" << true << true << QList<int>{1, 0};
    QTest::newRow("service edited, Rooming-In unticked: a bed of the room")
        << "service" << false << false << QList<int>{0, 0};
    QTest::newRow("mother changed to one in another room, Rooming-In kept: refused")
        << "mother elsewhere" << true << true << QList<int>{1, 0};
    QTest::newRow("mother changed to another mother of the room: still rooming in")
        << "mother here" << true << false << QList<int>{0, 0};
    QTest::newRow("nothing of those changed, the mother gone home: stands")
        << "age" << true << false << QList<int>{2, 0};
}

// A newborn rooming in beside its mother, edited: a save that changes its service or its mother checks
// again that it is a newborn of a mother confined in the room, inside the transaction; refused with
// Rooming-In kept, it takes a bed with Rooming-In unticked. An edit that changes none of them stands
// wherever the mother is. Two adults admitted then never put the room over its beds.
void tst_admissionsave::aRoomingInStayEdited()
{
    QFETCH(QString, change);
    QFETCH(bool, roomingIn);
    QFETCH(bool, refused);
    QFETCH(QList<int>, roomA);
    const QSqlDatabase d = db();
    const QString mother = seed::admit(d, m_hospNum, kRoomA);
    const QString baby = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "BABY GIRL"}), kRoomA,
                                     {.service = "13", .motherIDNum = mother, .roomingIn = true});
    AdmissionRecord edited = reread(d, baby);
    QVERIFY(edited.RoomIn);
    edited.RoomIn = roomingIn;
    if (change == u"service") {
        edited.ServiceID = QStringLiteral("MED");
    } else if (change == u"mother elsewhere") {
        edited.MotherIDNum =
            seed::admit(d, seed::patient(d, {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}), kRoomB);
    } else if (change == u"mother here") {
        edited.MotherIDNum =
            seed::admit(d, seed::patient(d, {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}), kRoomA);
    } else {
        seed::discharge(d, mother, kNow.addSecs(-600));
        edited.Age = QStringLiteral("0");
    }
    QString log;
    try {
        saved(d, edited, editing(), &log);
        QVERIFY2(!refused, "saved");
    } catch (const SaveNotAllowed& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        // The reason: a service that is no newborn's, or a mother who is not in the room.
        QCOMPARE(e.message(), change == u"service"
                                  ? Build_File::RoomLedger::NotANewbornRefusedText(QStringLiteral("MED"))
                                  : RoomingInRefusedText(kRoomA));
    }
    const AdmissionRecord after = reread(d, baby);
    QCOMPARE(after.RoomIn, refused ? true : roomingIn);
    QCOMPARE(after.ServiceID, refused ? QStringLiteral("13") : edited.ServiceID);
    QCOMPARE(column(d, baby, QStringLiteral("BedKind")).toString(), QStringLiteral("R"));
    QCOMPARE(counters(d, kRoomA), roomA);

    for (const char* name : {"SANTOS", "DIZON"}) {
        try {
            saved(d, aRecord(seed::patient(d, {.lastName = name, .firstName = "LUIS"}), kRoomA), newAdmission());
        } catch (const db::DbError&) {
            // the room was full
        }
    }
    QVERIFY2(nonNewbornsOverBeds(d, kRoomA).isEmpty(), qPrintable(nonNewbornsOverBeds(d, kRoomA)));
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(d).isEmpty());
}

// The baby's form read its mother's admission in room A; before its save, another workstation moved her to
// room B. The save that links the baby to her and keeps it rooming in, in room A, is refused.
void tst_admissionsave::theMotherMovedAtAnotherWorkstationBeforeTheSave()
{
    const QSqlDatabase d = db();
    const QString first = seed::admit(d, m_hospNum, kRoomA);
    const QString baby = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "BABY GIRL"}), kRoomA,
                                     {.service = "13", .motherIDNum = first, .roomingIn = true});
    const QString mother =
        seed::admit(d, seed::patient(d, {.lastName = "CRUZ", .firstName = "LIZA", .sex = "F"}), kRoomA);
    AdmissionRecord edited = reread(d, baby);
    edited.MotherIDNum = mother; // the clerk links the baby to its right mother, in the same room
    {
        auto other = m_db->openAnother();
        const QSqlDatabase o = other->database();
        db::Transaction tx(o);
        RoomLedger::move(o, mother, RoomLedger::Bed{kRoomA, BedKind::Regular, false}, kRoomB, BedKind::Regular);
        db::exec(o, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"), {kRoomB, mother});
        tx.commit();
    }
    QString log;
    try {
        saved(d, edited, editing(), &log);
        QFAIL("the baby rooms in without its mother");
    } catch (const SaveNotAllowed& e) {
        QCOMPARE(e.message(), RoomingInRefusedText(kRoomA));
    }
    QCOMPARE(reread(d, baby).MotherIDNum, first);
    QCOMPARE(counters(d, kRoomA), (QList<int>{1, 0}));
    QVERIFY2(nonNewbornsOverBeds(d, kRoomA).isEmpty(), qPrintable(nonNewbornsOverBeds(d, kRoomA)));
    QVERIFY(Patient_Data::sp_Adm_RecomputeRoom(d).isEmpty());
}

// The mother's room edited on her admission: her bed moves, her babies rooming in stay in the room she left
// and the save names them (those in her new room are not left behind).
void tst_admissionsave::aMotherMovedToAnotherRoomLeavesHerBabiesNamed()
{
    const QSqlDatabase d = db();
    const QString mother = seed::admit(d, m_hospNum, kRoomA);
    const QString baby = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "BABY GIRL"}), kRoomA,
                                     {.service = "13", .motherIDNum = mother, .roomingIn = true});
    AdmissionRecord edited = reread(d, mother);
    edited.RoomID = kRoomB;
    const AdmissionSaveResult out = saved(d, edited, editing());
    QCOMPARE(out.babiesLeft.size(), 1);
    QCOMPARE(out.babiesLeft.at(0).idNum, baby);
    QCOMPARE(out.babiesLeft.at(0).roomID, kRoomA);
    QCOMPARE(counters(d, kRoomA), (QList<int>{2, 0}));
    QCOMPARE(counters(d, kRoomB), (QList<int>{1, 0}));
    // An edit that leaves her room names nobody.
    edited = reread(d, mother);
    edited.Age = QStringLiteral("31");
    QVERIFY(saved(d, edited, editing()).babiesLeft.isEmpty());
}

void tst_admissionsave::otherWritersColumnsAreLeftAlone()
{
    const QSqlDatabase d = db();
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;
    const AdmissionRecord opened = reread(d, idNum);
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET WithWatcher = 1, WatcherRate = 250, "
                            "DischargeClerk = '1002', BillingDate = ? WHERE IDNum = ?"),
             {db::toDb(kNow), idNum});

    AdmissionRecord edited = opened;
    edited.HMONum = QStringLiteral("HMO-9");
    saved(d, edited, editing());
    QCOMPARE(column(d, idNum, QStringLiteral("HMONum")).toString(), QStringLiteral("HMO-9"));
    QCOMPARE(column(d, idNum, QStringLiteral("WithWatcher")).toInt(), 1);
    QCOMPARE(column(d, idNum, QStringLiteral("WatcherRate")).toDouble(), 250.0);
    QCOMPARE(column(d, idNum, QStringLiteral("DischargeClerk")).toString(), QStringLiteral("1002"));
    QCOMPARE(db::fromDb(db::scalar(d, QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                   {idNum})),
             kNow);
    QVERIFY(db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NULL"),
                       {idNum})
                .isValid());
}

void tst_admissionsave::selfAddingColumnsCommitOrRollBackWithTheSave_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("committed") << true;
    QTest::newRow("rolled back") << false;
}

// A database older than the form's edit stamp: the first save adds the columns and writes them, and the
// columns and their values stay or go with the save.
void tst_admissionsave::selfAddingColumnsCommitOrRollBackWithTheSave()
{
    QFETCH(bool, commit);
    const QSqlDatabase d = db();
    const QString table = QStringLiteral("Patient_Data.tbPatient");
    for (const char* c : {"EditDate", "EditBy", "PreviousConfinements"}) {
        db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN ") + QLatin1String(c));
        QVERIFY(!db::columnExists(d, table, QLatin1String(c)));
    }
    AdmissionRecord r = aRecord(m_hospNum);
    r.PreviousConfinements = QStringLiteral("2024, PGH");
    QString idNum;
    {
        db::Transaction tx(d);
        QString log;
        idNum = SaveAdmission(d, r, newAdmission(), log).IDNum;
        if (commit)
            tx.commit();
    }
    for (const char* c : {"EditDate", "EditBy", "PreviousConfinements"})
        QCOMPARE(db::columnExists(d, table, QLatin1String(c)), commit);
    QCOMPARE(admissionsOf(d, m_hospNum), commit ? 1 : 0);
    QCOMPARE(counters(d, kRoomA), commit ? (QList<int>{1, 0}) : (QList<int>{2, 0}));
    if (commit) {
        QCOMPARE(column(d, idNum, QStringLiteral("EditBy")).toString(), QStringLiteral("1001"));
        QCOMPARE(column(d, idNum, QStringLiteral("PreviousConfinements")).toString(), QStringLiteral("2024, PGH"));
        QCOMPARE(db::fromDb(column(d, idNum, QStringLiteral("EditDate"))), kNow);
    }
}

void tst_admissionsave::textsAsTypedOrRefusedByName_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<QString>("reason");
    QTest::newRow("quotes") << "PrincipalCardHolderName"
                            << "DELA CRUZ \"JUN\""
                            << "DELA CRUZ \"JUN\""
                            << "";
    QTest::newRow("apostrophe becomes a backquote") << "PrincipalCardHolderName"
                                                    << "O'HARA, ANNE"
                                                    << "O`HARA, ANNE"
                                                    << "";
    QTest::newRow("backquote") << "ReasonReferredBy"
                               << "`NO BED`"
                               << "`NO BED`"
                               << "";
    QTest::newRow("accents") << "PrincipalCardHolderName"
                             << "PEÑA, JOSÉ MARÍA"
                             << "PEÑA, JOSÉ MARÍA"
                             << "";
    QTest::newRow("other scripts") << "ReasonReferredBy"
                                   << "転院 — перевод — μεταφορά"
                                   << "転院 — перевод — μεταφορά"
                                   << "";
    QTest::newRow("emoji") << "HMONum"
                           << "HMO 🙂 7"
                           << "HMO 🙂 7"
                           << "";
    QTest::newRow("the column's size") << "HMONum" << QString(29, u'9') + QStringLiteral("🙂")
                                       << QString(29, u'9') + QStringLiteral("🙂") << "";
    QTest::newRow("too long") << "HMONum" << QString(31, u'9') << ""
                              << "HMONum holds at most 30 characters; this text has 31.";
    QTest::newRow("too long by an emoji") << "SocialClass" << QStringLiteral("ABCDEFGHIJ🙂") << ""
                                          << "SocialClass holds at most 10 characters; this text has 11.";
    QTest::newRow("no such room") << "RoomID"
                                  << "Z999"
                                  << ""
                                  << "There is no room Z999.";
}

void tst_admissionsave::textsAsTypedOrRefusedByName()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, reason);
    const QSqlDatabase d = db();
    const QString idNum = saved(d, aRecord(m_hospNum), newAdmission()).IDNum;
    AdmissionRecord edit = reread(d, idNum);
    const QHash<QString, QString*> members{{QStringLiteral("PrincipalCardHolderName"), &edit.PrincipalCardHolderName},
                                           {QStringLiteral("ReasonReferredBy"), &edit.ReasonReferredBy},
                                           {QStringLiteral("HMONum"), &edit.HMONum},
                                           {QStringLiteral("SocialClass"), &edit.SocialClass},
                                           {QStringLiteral("RoomID"), &edit.RoomID}};
    *members.value(field) = typed;
    edit.ServiceID = QStringLiteral("SUR");
    QString log = QStringLiteral("kept\r\n");
    if (stored.isEmpty()) {
        try {
            saved(d, edit, editing(), &log);
            QFAIL("a value that cannot be stored was saved");
        } catch (const FieldError& e) {
            QCOMPARE(e.field(), field);
            QCOMPARE(e.message(), QStringLiteral("Cannot update ") + field + QStringLiteral(" to ") + typed +
                                      QStringLiteral(". ") + reason);
        }
        // Nothing of the save stays, and the change text lists nothing.
        QCOMPARE(log, QStringLiteral("kept\r\n"));
        QCOMPARE(column(d, idNum, QStringLiteral("ServiceID")).toString(), QStringLiteral("MED"));
        QCOMPARE(counters(d, kRoomA), (QList<int>{1, 0}));
        return;
    }
    saved(d, edit, editing(), &log);
    QCOMPARE(column(d, idNum, field).toString(), stored);
    QCOMPARE(*members.value(field), typed);
    QVERIFY(log.contains(field + QStringLiteral(" from `` to `") + stored + QStringLiteral("`\r\n")));
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (isWorkerProcess())
        return runAsWorker(workerMain);
    tst_admissionsave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_admissionsave.moc"
