// The seed helpers: on an empty hospital they write rows that the program reads as its own. Start-up
// opens on the seeded hospital, the seeded clerk signs in, and a room lists with its station.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QtTest>

using namespace testsupport;

namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));

int count(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(db, sql, params).toInt();
}

} // namespace

class tst_seed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void emptyHospitalHasNoRows();
    void startUpOpensOnTheSeededHospital();
    void unknownSettingIsRefusedAndNothingWritten();
    void seededClerkSignsIn();
    void clerkWhoMayNotSignIn_data();
    void clerkWhoMayNotSignIn();
    void roomBringsItsStationAndAccommodation();

private:
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_seed::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
}

void tst_seed::cleanup()
{
    modAdmitPatient::ResetSharedState();
    db::setClockOverride({});
    ui::clearOpeners();
    m_boxes.reset();
    m_db.reset();
}

void tst_seed::emptyHospitalHasNoRows()
{
    for (const char* table : {"Patient_Data.tbHospitalInfo", "Patient_Data.tbAdmittingSetup", "Patient_Data.tbMaster",
                              "Patient_Data.tbPatient", "Build_File.tbCoRoom", "Build_File.tbCoStation",
                              "Build_File.tbCoDoctor", "Password.tbPasswordMain"})
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0);
}

void tst_seed::startUpOpensOnTheSeededHospital()
{
    using namespace modAdmitPatient;
    seed::Hospital h;
    h.admittingSwitches[QStringLiteral("IsAllowCreditLine")] = 0;
    h.reportSwitches[QStringLiteral("DailyAdmSummary")] = 0;
    h.requiredEntries = {{1, true}, {3, false}, {28, true}};
    seed::hospital(db(), h);
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
    int opened = 0;
    ui::registerOpener(QStringLiteral("frmMainNew"), [&opened]() -> QWidget* { ++opened; return nullptr; });

    queueLogin(m_boxes->boxes, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    QVERIFY(Main());
    // Every step found what it reads: no box, and the main window was asked for.
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QCOMPARE(opened, 1);
    QCOMPARE(UserEmployeeCode, QStringLiteral("3001"));
    QCOMPARE(HospitalCompany, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QCOMPARE(ClientName, QStringLiteral("SIGH"));
    QCOMPARE(PediaAgeLimit, qint16(18));
    QCOMPARE(AdditionalRate, 0.5);
    QCOMPARE(ServerCurDate, kNow);
    QVERIFY(TransferBlockedByPendingRequests());
    QVERIFY(!IsAllowEclaimsChecking);
    QVERIFY(!IsAllowSupervisorConfirmation);
    QVERIFY(!IsAllowCreditLine);
    QVERIFY(isAllowBarcode);          // a switch not given keeps its column default
    QVERIFY(AutoChargeAdmissionPackageID.isEmpty());
    QVERIFY(!ReportFlag(QStringLiteral("DailyAdmSummary")));
    QVERIFY(ReportFlag(QStringLiteral("DailyAdmList")));
    QVERIFY(RequiredLastName && !RequiredMiddleName && !RequiredFirstName && RequiredEntryExtra[28]);
    QVERIFY(!SeaFarerEnabled);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin WHERE EmployeeID = ?"),
                   {QStringLiteral("3001")}),
             1);
}

void tst_seed::unknownSettingIsRefusedAndNothingWritten()
{
    seed::Hospital h;
    h.admittingSwitches[QStringLiteral("isAllowEverything")] = 1;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, seed::hospital(db(), h));
    seed::Hospital r;
    r.reportSwitches[QStringLiteral("DailyAdmList; DROP TABLE x")] = 0;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, seed::hospital(db(), r));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbHospitalInfo")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmittingSetup")), 0);
    seed::hospital(db());   // the refused ones left nothing in the way
}

void tst_seed::seededClerkSignsIn()
{
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"),
                {.lastName = "LIM", .firstName = "ANA", .allowSettings = true});
    const auto u = signIn(*m_db, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    QCOMPARE(u->employeecode(), QStringLiteral("3001"));
    QCOMPARE(u->employeename(), QStringLiteral("ANA LIM"));
    QCOMPARE(modAdmitPatient::ActiveUser, u);
    // Only the hash is stored.
    const QString hash = db::scalar(db(), QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain "
                                                         "WHERE EmployeeID = ?"),
                                    {QStringLiteral("3001")})
                             .toString();
    QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!hash.contains(QLatin1String("ward3pass")));
    QVERIFY(user::verifyPassword(hash, QStringLiteral("ward3pass")));
    QCOMPARE(count(db(), QStringLiteral("SELECT AllowSettings FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                   {QStringLiteral("3001")}),
             1);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, signIn(*m_db, QStringLiteral("3001"), QStringLiteral("wrong")));
}

void tst_seed::clerkWhoMayNotSignIn_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QString>("status");
    QTest::newRow("no admitting access") << QString() << QStringLiteral("A");
    QTest::newRow("another department only") << QStringLiteral("7") << QStringLiteral("A");
    QTest::newRow("inactive") << QStringLiteral("1") << QStringLiteral("I");
}

void tst_seed::clerkWhoMayNotSignIn()
{
    QFETCH(QString, deptCode);
    QFETCH(QString, status);
    seed::clerk(db(), QStringLiteral("3002"), QStringLiteral("ward3pass"), {.deptCode = deptCode, .status = status});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, signIn(*m_db, QStringLiteral("3002"), QStringLiteral("ward3pass")));
}

void tst_seed::roomBringsItsStationAndAccommodation()
{
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.rate = 950, .stationName = "NURSE STATION 2", .accommodationName = "WARD"});
    // A second room of the same station and accommodation leaves them as they are.
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.stationName = "ANOTHER NAME"});
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoStation")), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoAccomodation")), 1);

    const Patient_Data::ResultRows rooms =
        Patient_Data::sp_Adm_LoadRooms(db(), QStringLiteral("NS2"), QString(), QString(), QStringLiteral("Y"));
    QCOMPARE(rooms.rows.size(), 2);
    QCOMPARE(rooms.rows.at(0),
             (QStringList{QString(), "212", "NURSE STATION 2", "WARD", "950.00", "4 of 4", QString(), "VC",
                          QString()}));
    QCOMPARE(rooms.rows.at(1).at(5), QStringLiteral("2 of 2"));
    QCOMPARE(rooms.rows.at(1).at(2), QStringLiteral("NURSE STATION 2"));
}

QTEST_MAIN(tst_seed)
#include "tst_seed.moc"
