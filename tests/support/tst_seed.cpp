// The seed helpers: on an empty hospital they write rows that the program reads as its own. Start-up
// opens on the seeded hospital, the seeded clerk signs in, an admission takes a bed and shows in the
// main window's confined list, and a discharge gives the bed back and takes it out of the list.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/PatientList.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_Startup.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace testsupport;

namespace {

// init() hands this moment to the clock override, so rows dated by the clock can be compared
// exactly instead of within a tolerance.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30));

// For queries that give one number. A NULL also comes out as 0, because QVariant::toInt() gives 0
// for a null value, so a result of 0 does not prove that a zero is stored.
int count(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(db, sql, params).toInt();
}

// Reads the stored counter of free beds and does not count the admitted patients, so the tests see
// whether admissions and discharges really moved it.
int bedsLeft(const QSqlDatabase& db, const QString& roomId)
{
    return count(db, QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {roomId});
}

// The main window's patient list, as a tree node and the View options ask for it, with each row's
// cells as the grid shows them.
struct ShownList {
    // One entry per patient, each holding its cells in column order, so a patientlist::col
    // constant is also the index into a row.
    QList<QStringList> rows;
};

// Goes through the same steps as a list request of the program: build the request for the engine
// in use, run it, then turn each cell into text. The day of now matters to CurrentDischarge: a
// discharge on December 13 is listed for kNow and no longer for a day later.
ShownList patientList(const QSqlDatabase& db, patientlist::PatientFilter filter, const QDateTime& now = kNow)
{
    patientlist::ListInput in;
    in.filter = filter;
    in.now = now;
    in.engine = db::engineOf(db);
    const patientlist::ResultRows result = patientlist::runListRequest(db, patientlist::buildListRequest(in));
    ShownList shown;
    for (const patientlist::PatientRow& row : result.patients) {
        QStringList cells;
        // The headings set the width of a row, so each row has a cell for every column, even where
        // the text is empty.
        for (int c = 0; c < result.headings.size(); ++c)
            cells << patientlist::patientCellText(row, c);
        shown.rows << cells;
    }
    return shown;
}

} // namespace

// Each test seeds just the rows it needs into the schema-only database that init() made, then
// checks them through the program's own queries or by reading the tables. The tests share no rows,
// so they can run in any order or alone.
class tst_seed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first init(); the test environment has to stand before a
    // database is made.
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls init() and cleanup() around each test function and, for a test with data,
    // around each of its rows.
    void init();
    void cleanup();

    void emptyHospitalHasNoRows();
    void startUpOpensOnTheSeededHospital();
    void unknownSettingIsRefusedAndNothingWritten();
    void seededClerkSignsIn();
    void clerkWhoMayNotSignIn_data();
    void clerkWhoMayNotSignIn();
    void roomBringsItsStationAndAccommodation();
    void patientNumbersComeFromTheCounter();
    void admissionTakesABedAndIsConfined();
    void dischargeGivesTheBedBackAndLeavesTheConfinedList();
    void fullRoomRefusesAndGivesTheNumberBack();
    void admissionNeedsAPatientAndARoom();
    void lastBedGoesToOneWorkstation();
    void listColumnsFollowTheSeededRows_data();
    void listColumnsFollowTheSeededRows();
    void mainWindowListsOnlyTheSeededAdmission();
    void sharedDatabaseNoticesEveryChange_data();
    void sharedDatabaseNoticesEveryChange();
    void nextTestGetsTheDatabaseAsCopied_data();
    void nextTestGetsTheDatabaseAsCopied();

private:
    // Usable only while m_db holds a database. nextTestGetsTheDatabaseAsCopied() resets m_db early
    // and must not call this afterwards.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    // Holds the answers queued for the program's boxes and records the ones shown, so a test can
    // run without a user and still check that no box came up.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null when the window is destroyed some other way, which keeps cleanup()
    // from deleting it twice.
    QPointer<frmMainNew> m_window;
};

// The engine check stands first, ahead of any step that makes a database. The clock is overridden
// before the test seeds anything, because admissions and discharges without a date take theirs
// from it.
void tst_seed::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
}

// Also runs after a test that stopped at a failed comparison, so the tests leave their clearing up
// to it. It undoes process-wide state as well as members: the shared values of modAdmitPatient,
// the clock and the openers would otherwise reach the next test.
void tst_seed::cleanup()
{
    // The window goes first, while the shared state and the database it was loaded from still
    // exist. The pointer is null in the tests that make no window.
    if (m_window)
        delete m_window.data();
    modAdmitPatient::ResetSharedState();
    // An empty function takes the override away again.
    db::setClockOverride({});
    ui::clearOpeners();
    m_boxes.reset();
    m_db.reset();
}

void tst_seed::emptyHospitalHasNoRows()
{
    // The counter table tbAdmLastNumber is not in this list, because a schema-only database
    // already holds a row there, from which the numbers are drawn.
    for (const char* table : {"Patient_Data.tbHospitalInfo", "Patient_Data.tbAdmittingSetup", "Patient_Data.tbMaster",
                              "Patient_Data.tbPatient", "Build_File.tbCoRoom", "Build_File.tbCoStation",
                              "Build_File.tbCoDoctor", "Password.tbPasswordMain"})
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0);
}

// Runs the program's real Main() on seeded rows and then checks the shared values it loaded. The
// settings given here differ on purpose from the ones left to the seed's defaults, so both ways
// are covered.
void tst_seed::startUpOpensOnTheSeededHospital()
{
    using namespace modAdmitPatient;
    seed::Hospital h;
    // Only the named switches are overridden; 0 must come back as false in IsAllowCreditLine, and
    // likewise for the report flag below.
    h.admittingSwitches[QStringLiteral("IsAllowCreditLine")] = 0;
    h.reportSwitches[QStringLiteral("DailyAdmSummary")] = 0;
    // Entry 1 comes back as RequiredLastName and entry 28 in RequiredEntryExtra[28]. An entry
    // given as false and one not listed at all both read as not required.
    h.requiredEntries = {{1, true}, {3, false}, {28, true}};
    seed::hospital(db(), h);
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
    int opened = 0;
    // Stands in for the main window: it counts the request and returns no widget, so start-up can
    // be followed to its end without building the window. The counter is captured by reference,
    // which holds because Main() is called inside this function.
    ui::registerOpener(QStringLiteral("frmMainNew"), [&opened]() -> QWidget* {
        ++opened;
        return nullptr;
    });

    // The answers must be queued before Main() is called, since the sign-in happens within that
    // call and the test gets no turn in between.
    queueLogin(m_boxes->boxes, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    QVERIFY(Main());
    // Every step found what it reads: no box, and the main window was asked for.
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QCOMPARE(opened, 1);
    QCOMPARE(UserEmployeeCode, QStringLiteral("3001"));
    // The test sets neither these names nor the age limit and the rate below; they are the
    // defaults of seed::Hospital, so a change to those defaults has to be made here too.
    QCOMPARE(HospitalCompany, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    QCOMPARE(ClientName, QStringLiteral("SIGH"));
    QCOMPARE(PediaAgeLimit, qint16(18));
    QCOMPARE(AdditionalRate, 0.5);
    // Start-up takes the date from the overridden clock, so it equals kNow to the second.
    QCOMPARE(ServerCurDate, kNow);
    QVERIFY(TransferBlockedByPendingRequests());
    QVERIFY(!IsAllowEclaimsChecking);
    QVERIFY(!IsAllowSupervisorConfirmation);
    QVERIFY(!IsAllowCreditLine);
    QVERIFY(isAllowBarcode); // a switch not given keeps its column default
    QVERIFY(AutoChargeAdmissionPackageID.isEmpty());
    QVERIFY(!ReportFlag(QStringLiteral("DailyAdmSummary")));
    QVERIFY(ReportFlag(QStringLiteral("DailyAdmList")));
    QVERIFY(RequiredLastName && !RequiredMiddleName && !RequiredFirstName && RequiredEntryExtra[28]);
    QVERIFY(!SeaFarerEnabled);
    // Signing in also leaves exactly one row in the login table for this employee.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin WHERE EmployeeID = ?"),
                   {QStringLiteral("3001")}),
             1);
}

// Covers both maps of switches, since each is checked by name. A refusal must come before any row
// is kept, otherwise a hospital with half its settings would stay behind and spoil the next
// seeding.
void tst_seed::unknownSettingIsRefusedAndNothingWritten()
{
    seed::Hospital h;
    h.admittingSwitches[QStringLiteral("isAllowEverything")] = 1;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, seed::hospital(db(), h));
    seed::Hospital r;
    // The key begins with the name of a real switch, so this passes only if the whole key has to
    // match and not just its start.
    r.reportSwitches[QStringLiteral("DailyAdmList; DROP TABLE x")] = 0;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, seed::hospital(db(), r));
    // Both tables are counted because seeding a hospital writes to each of them.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbHospitalInfo")), 0);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmittingSetup")), 0);
    seed::hospital(db()); // the refused ones left nothing in the way
}

// Signs in through testsupport::signIn() rather than through Main(), and checks the user object,
// the shared ActiveUser and the stored password row.
void tst_seed::seededClerkSignsIn()
{
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"),
                {.lastName = "LIM", .firstName = "ANA", .allowSettings = true});
    const auto u = signIn(*m_db, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    QCOMPARE(u->employeecode(), QStringLiteral("3001"));
    // The name is put together with the first name in front: ANA and LIM give ANA LIM.
    QCOMPARE(u->employeename(), QStringLiteral("ANA LIM"));
    QCOMPARE(modAdmitPatient::ActiveUser, u);
    // Only the hash is stored.
    const QString hash = db::scalar(db(),
                                    QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain "
                                                   "WHERE EmployeeID = ?"),
                                    {QStringLiteral("3001")})
                             .toString();
    // An Argon2id hash in this text form carries its own salt, so it cannot be compared with a
    // fixed string. The test checks the prefix, that the password is not in it, and that
    // verifyPassword() accepts the pair.
    QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!hash.contains(QLatin1String("ward3pass")));
    QVERIFY(user::verifyPassword(hash, QStringLiteral("ward3pass")));
    QCOMPARE(count(db(), QStringLiteral("SELECT AllowSettings FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                   {QStringLiteral("3001")}),
             1);
    // A refused sign-in reaches the test as a std::runtime_error, with the same clerk who was
    // accepted above, so the password alone makes the difference.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, signIn(*m_db, QStringLiteral("3001"), QStringLiteral("wrong")));
}

// The test signs in with the correct password in each row, so the refusal can come only from the
// department code or the status.
void tst_seed::clerkWhoMayNotSignIn_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QString>("status");
    QTest::newRow("no admitting access") << QString() << QStringLiteral("A");
    QTest::newRow("another department only") << QStringLiteral("7") << QStringLiteral("A");
    // The department code is filled in here, which leaves the status as the only reason for the
    // refusal.
    QTest::newRow("inactive") << QStringLiteral("1") << QStringLiteral("I");
}

// Each row runs on a database of its own, so the same employee number can be seeded again each
// time.
void tst_seed::clerkWhoMayNotSignIn()
{
    QFETCH(QString, deptCode);
    QFETCH(QString, status);
    seed::clerk(db(), QStringLiteral("3002"), QStringLiteral("ward3pass"), {.deptCode = deptCode, .status = status});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, signIn(*m_db, QStringLiteral("3002"), QStringLiteral("ward3pass")));
}

// seed::room() also writes the station and the accommodation a room refers to, but only when they
// are not there yet. The second call gives another station name to show that the first one stays.
void tst_seed::roomBringsItsStationAndAccommodation()
{
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.rate = 950, .stationName = "NURSE STATION 2", .accommodationName = "WARD"});
    // A second room of the same station and accommodation leaves them as they are.
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.stationName = "ANOTHER NAME"});
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoStation")), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoAccomodation")), 1);

    // Filters by station only, so both rooms come back, 212 before 213.
    const Patient_Data::ResultRows rooms =
        Patient_Data::sp_Adm_LoadRooms(db(), QStringLiteral("NS2"), QString(), QString(), QStringLiteral("Y"));
    QCOMPARE(rooms.rows.size(), 2);
    // The cells are compared as the program shows them: the rate 950 becomes 950.00, and the beds
    // read as free of total. The empty cell after the beds is where an occupant's name would
    // stand.
    QCOMPARE(rooms.rows.at(0), (QStringList{QString(), "212", "NURSE STATION 2", "WARD", "950.00", "4 of 4", QString(),
                                            "VC", QString()}));
    QCOMPARE(rooms.rows.at(1).at(5), QStringLiteral("2 of 2"));
    // Still the name from the first call, although the second room was seeded with another one.
    QCOMPARE(rooms.rows.at(1).at(2), QStringLiteral("NURSE STATION 2"));
}

// Without a number of its own, a patient gets the next one from the counter, padded to six digits:
// 000001, then 000002. A number that is given, such as 000101, is used as it stands.
void tst_seed::patientNumbersComeFromTheCounter()
{
    QCOMPARE(seed::patient(db()), QStringLiteral("000001"));
    const QString hospNum = seed::patient(db(), {.lastName = "REYES",
                                                 .firstName = "ANA",
                                                 .middleName = "CRUZ",
                                                 .birthDate = QDate(1990, 1, 30),
                                                 .sex = "F",
                                                 .patientStatus = "B",
                                                 .cardNumber = "SC-005000"});
    QCOMPARE(hospNum, QStringLiteral("000002"));
    QCOMPARE(seed::patient(db(), {.hospNum = "000101"}), QStringLiteral("000101"));

    // CivilStatus is read along with the given fields to show what a field that was left out looks
    // like in the table.
    QSqlQuery q = db::exec(db(),
                           QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Sex, PatientStatus, "
                                          "CardNumber, CivilStatus FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                           {hospNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("REYES"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ANA"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("CRUZ"));
    // db::fromDb() gives a date and time, so the expected birth date is raised to the start of its
    // day before the two are compared.
    QCOMPARE(db::fromDb(q.value(3)), QDate(1990, 1, 30).startOfDay());
    QCOMPARE(q.value(4).toString(), QStringLiteral("F"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("B"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("SC-005000"));
    QVERIFY(q.value(7).isNull()); // not given: NULL
}

// Follows one admission through all the places where it must show: the bed counter, the patient
// list and the room list. A second one then takes the last bed and the default date.
void tst_seed::admissionTakesABedAndIsConfined()
{
    seed::room(db(), QStringLiteral("108"), QStringLiteral("NS1"), QStringLiteral("SPR"), 2);
    seed::doctor(db(), QStringLiteral("DR001"));
    const QString hospNum =
        seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .birthDate = QDate(1990, 1, 30), .sex = "F"});
    // The date is earlier than kNow, so the list below proves that the given date was stored and
    // not the clock's.
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("108"),
                                      {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)),
                                       .doctor = "DR001",
                                       .service = "MED",
                                       .admitClerk = "3001"});
    // Admission numbers have a counter and a width of their own: eight digits here against the six
    // of the patient number.
    QCOMPARE(idNum, QStringLiteral("00000001"));
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 1);

    const ShownList list = patientList(db(), patientlist::PatientFilter::Confined);
    QCOMPARE(list.rows.size(), 1);
    const QStringList& row = list.rows.at(0);
    // With no mark set, the cell is empty rather than blank-filled.
    QCOMPARE(row.at(patientlist::colMarks), QString());
    QCOMPARE(row.at(patientlist::colIDNum), idNum);
    QCOMPARE(row.at(patientlist::colLastName), QStringLiteral("REYES"));
    QCOMPARE(row.at(patientlist::colFirstName), QStringLiteral("ANA"));
    QCOMPARE(row.at(patientlist::colRoom), QStringLiteral("108"));
    QCOMPARE(row.at(patientlist::colBirthDate), QStringLiteral("01/30/1990"));
    QCOMPARE(row.at(patientlist::colSex), QStringLiteral("F"));
    // Day and hour are padded with a space to two places, so December 1 at 9:05 has two spaces in
    // front of the 1 and two in front of the 9.
    QCOMPARE(row.at(patientlist::colAdmDate), QStringLiteral("Dec  1 2026  9:05AM"));
    QCOMPARE(row.at(patientlist::colDcrDate), QString());
    QCOMPARE(row.at(patientlist::colHospNum), hospNum);
    // The admission gives only the doctor's code; the list looks up the name, here the default of
    // seed::doctor().
    QCOMPARE(row.at(patientlist::colDoctor), QStringLiteral("VILLANUEVA, RAMON"));
    QCOMPARE(row.at(patientlist::colMayGoHome), QStringLiteral("0"));

    // The room list counts the occupant.
    const Patient_Data::ResultRows rooms =
        Patient_Data::sp_Adm_LoadRooms(db(), QString(), QString(), QStringLiteral("108"), QStringLiteral("Y"));
    // Free beds of all beds: the room has 2 and one is taken.
    QCOMPARE(rooms.rows.at(0).at(5), QStringLiteral("1 of 2"));
    QCOMPARE(rooms.rows.at(0).at(6), QStringLiteral("REYES, ANA"));

    // Without a date given, the admission is dated by the server clock.
    const QString second = seed::admit(db(), seed::patient(db()), QStringLiteral("108"));
    QCOMPARE(db::fromDb(db::scalar(db(), QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                   {second})),
             kNow);
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 0);
}

// The bed counter runs 2, 0 after two admissions, 1 after the first discharge, still 1 after the
// refused repeat, and 2 at the end. One patient stays in the room at first, so the lists must tell
// the two apart.
void tst_seed::dischargeGivesTheBedBackAndLeavesTheConfinedList()
{
    seed::room(db(), QStringLiteral("108"), QStringLiteral("NS1"), QStringLiteral("SPR"), 2);
    const QString stays = seed::admit(db(), seed::patient(db(), {.lastName = "SANTOS"}), QStringLiteral("108"));
    const QString goes = seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), QStringLiteral("108"));
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 0);

    // Earlier than kNow but on the same day: it can be told from the clock's time and still counts
    // as a current discharge.
    const QDateTime when(QDate(2026, 12, 13), QTime(8, 15));
    seed::discharge(db(), goes, when, {.clerk = "3001"});
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 1);

    const ShownList confined = patientList(db(), patientlist::PatientFilter::Confined);
    QCOMPARE(confined.rows.size(), 1);
    QCOMPARE(confined.rows.at(0).at(patientlist::colIDNum), stays);

    const ShownList discharged = patientList(db(), patientlist::PatientFilter::Discharged);
    QCOMPARE(discharged.rows.size(), 1);
    QCOMPARE(discharged.rows.at(0).at(patientlist::colIDNum), goes);
    // The asterisk marks the discharged admission; the confined one above in the other list is
    // found by its number.
    QCOMPARE(discharged.rows.at(0).at(patientlist::colMarks), QStringLiteral("*"));
    QCOMPARE(discharged.rows.at(0).at(patientlist::colDcrDate), QStringLiteral("Dec 13 2026  8:15AM"));
    // The same row is asked for on two days: on December 13 it is a current discharge, on December
    // 14 it no longer is.
    QCOMPARE(patientList(db(), patientlist::PatientFilter::CurrentDischarge).rows.size(), 1);
    QCOMPARE(patientList(db(), patientlist::PatientFilter::CurrentDischarge, kNow.addDays(1)).rows.size(), 0);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT DischargeClerk FROM Patient_Data.tbPatient WHERE IDNum = ?"), {goes})
            .toString(),
        QStringLiteral("3001"));

    // A discharged admission is not discharged again, and its bed is not given back twice.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, seed::discharge(db(), goes));
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 1);
    // No date is given, so the discharge is dated by the clock, which the last comparison checks.
    seed::discharge(db(), stays);
    QCOMPARE(bedsLeft(db(), QStringLiteral("108")), 2);
    QCOMPARE(db::fromDb(db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                   {stays})),
             kNow);
}

// A refused admission must leave nothing behind: no row, no change to the bed counter and no gap
// in the numbers.
void tst_seed::fullRoomRefusesAndGivesTheNumberBack()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("SUI"), 1);
    const QString first = seed::admit(db(), seed::patient(db()), QStringLiteral("101"));
    const QString waiting = seed::patient(db(), {.lastName = "REYES"});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, seed::admit(db(), waiting, QStringLiteral("101")));
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 0);
    // An admission writes one row to each of these tables, so both are counted; a row left in only
    // one of them would show here.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient2")), 1);

    // Frees the only bed, so that the patient refused before can now be admitted to the same room.
    seed::discharge(db(), first);
    // The refused admission drew no number.
    QCOMPARE(seed::admit(db(), waiting, QStringLiteral("101")), QStringLiteral("00000002"));
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 0);
}

// Each refusal has a single cause: first an unknown patient with a real room, then a real patient
// with an unknown room.
void tst_seed::admissionNeedsAPatientAndARoom()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("SUI"), 1);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, seed::admit(db(), QStringLiteral("999999"), QStringLiteral("101")));
    const QString hospNum = seed::patient(db());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, seed::admit(db(), hospNum, QStringLiteral("999")));
    // Checked after both refusals, so neither may have taken the bed of the room that does exist.
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 1);
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), 0);
    // Without a room (an admission not yet given a bed), no room counter moves.
    const QString idNum = seed::admit(db(), hospNum);
    // The missing room is stored as NULL, not as an empty text.
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                .isNull());
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 1);
    // Discharging an admission without a room must not add a bed anywhere; room 101 stays at 1.
    seed::discharge(db(), idNum);
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 1);
}

// Two admissions compete for one bed over two connections. One must win and the other must be
// refused, whichever comes first, so the test does not say which patient gets in.
void tst_seed::lastBedGoesToOneWorkstation()
{
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("SUI"), 1);
    // Both patients are seeded beforehand, so the workers compete only for the bed and not for
    // patient numbers.
    const QStringList patients{seed::patient(db(), {.lastName = "SANTOS"}), seed::patient(db(), {.lastName = "REYES"})};
    // The worker's number, 0 or 1, picks its patient. The work has to go through c, the connection
    // handed to that worker, and not through db().
    const QStringList errors = onTwoWorkstations(
        *m_db, [&](const QSqlDatabase& c, int worker) { seed::admit(c, patients.at(worker), QStringLiteral("101")); });
    // One message means one worker failed and the other got through; its text is checked next, so
    // that a failure for another reason, such as a lock, does not pass.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).contains(QLatin1String("no bed left")), qPrintable(errors.at(0)));
    QCOMPARE(bedsLeft(db(), QStringLiteral("101")), 0);
    QCOMPARE(patientList(db(), patientlist::PatientFilter::Confined).rows.size(), 1);
}

// Each row changes one thing about the admission or its notice and names the single column where
// that must show, which keeps a failure easy to place.
void tst_seed::listColumnsFollowTheSeededRows_data()
{
    QTest::addColumn<seed::Admission>("admission");
    QTest::addColumn<seed::DischargeNotice>("notice"); // remarks empty: none
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // The remarks are emptied explicitly because a default notice has some. The test takes empty
    // remarks to mean that no notice is seeded at all.
    const seed::DischargeNotice none{.remarks = QString()};
    QTest::newRow("plain marks") << seed::Admission{} << none << int(patientlist::colMarks) << QString();
    QTest::newRow("confidential marks") << seed::Admission{.confidential = true} << none << int(patientlist::colMarks)
                                        << QStringLiteral("!");
    // For a confidential admission the list keeps only the first letter of the name: REYES is
    // shown as R****.
    QTest::newRow("confidential name") << seed::Admission{.confidential = true} << none << int(patientlist::colLastName)
                                       << QStringLiteral("R****");
    // One billing date shows in two columns, as a mark here and as Y in the next row.
    QTest::newRow("billed marks") << seed::Admission{.billingDate = kNow} << none << int(patientlist::colMarks)
                                  << QStringLiteral("B");
    QTest::newRow("billed") << seed::Admission{.billingDate = kNow} << none << int(patientlist::colBilled)
                            << QStringLiteral("Y");
    QTest::newRow("insured") << seed::Admission{.accountNumII = "MAXICARE"} << none << int(patientlist::colInsurance)
                             << QStringLiteral("Y");
    QTest::newRow("cash basis") << seed::Admission{.askCashBasis = true} << none << int(patientlist::colCashBasis)
                                << QStringLiteral("YES");
    // A default notice is enough for the flag. The two rows after it each spoil one thing, the
    // date or the record status, and the flag falls back to 0.
    QTest::newRow("may go home") << seed::Admission{} << seed::DischargeNotice{} << int(patientlist::colMayGoHome)
                                 << QStringLiteral("1");
    QTest::newRow("undated notice") << seed::Admission{} << seed::DischargeNotice{.withoutDate = true}
                                    << int(patientlist::colMayGoHome) << QStringLiteral("0");
    QTest::newRow("recalled notice") << seed::Admission{} << seed::DischargeNotice{.recordStatus = "R"}
                                     << int(patientlist::colMayGoHome) << QStringLiteral("0");
}

// The order of seeding is fixed by the numbers: the admission needs the room and the patient, and
// the notice needs the number that admit() returns.
void tst_seed::listColumnsFollowTheSeededRows()
{
    QFETCH(seed::Admission, admission);
    QFETCH(seed::DischargeNotice, notice);
    QFETCH(int, column);
    QFETCH(QString, expected);
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    // The confidential row expects this very name in its masked form.
    const QString hospNum = seed::patient(db(), {.lastName = "REYES"});
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("212"), admission);
    // Keeps apart an admission without a notice and one whose notice does not count; both give 0
    // for going home, but by different ways.
    if (!notice.remarks.isEmpty())
        seed::dischargeNotice(db(), idNum, notice);
    const ShownList list = patientList(db(), patientlist::PatientFilter::Confined);
    QCOMPARE(list.rows.size(), 1);
    QCOMPARE(list.rows.at(0).at(column), expected);
}

// Builds the real main window over seeded rows. Main() is not run here, so the test signs the
// clerk in and sets the shared values itself.
void tst_seed::mainWindowListsOnlyTheSeededAdmission()
{
    using namespace modAdmitPatient;
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 2", .accommodationName = "WARD"});
    const QString idNum =
        seed::admit(db(), seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"}), QStringLiteral("212"));

    const auto u = signIn(*m_db, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    // These are set before the window is made, so they are in place for its constructor as well as
    // for the loading. cleanup() resets the shared state afterwards.
    UserEmployeeCode = u->employeecode();
    CurrentPatientClass = u->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = u->TAVRENClasses().clsPatientSearch.Admission;
    m_window = new frmMainNew();
    // Stopped so that no tick of the timer can fall between loading the list and comparing it.
    m_window->Timer1->stop();
    m_window->LoadPatientList(QStringLiteral("ADD"));
    QCOMPARE(m_window->model()->rowCount(), 1);
    QCOMPARE(m_window->model()->text(0, patientlist::colIDNum), idNum);
    QCOMPARE(m_window->model()->text(0, patientlist::colLastName), QStringLiteral("REYES"));
    // The panel's count has to agree with the rows of the model.
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlRecord"))->text(), QStringLiteral("Tot.Rec.: 1"));
    // The clerk was seeded without a name, so the panel shows the default one of the seed.
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("pnlUser"))->text(), QStringLiteral("User: MARIA SANTOS"));
}

// A database shared by read-only tests is compared after each test with what its seeding left: every
// kind of change a test could leave behind is told, by name, and the next test gets the seeded state.
void tst_seed::sharedDatabaseNoticesEveryChange_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("elsewhere"); // written through another connection (the program's own)
    QTest::addColumn<QString>("sqliteSays"); // what the message names, without case; empty: not this engine
    QTest::addColumn<QString>("serverSays");
    QTest::newRow("a seeded row changed") << "UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1" << false
                                          << "build_file.tbcoroom" << "\"build_file\".\"tbcoroom\"";
    QTest::newRow("a seeded row removed") << "DELETE FROM Build_File.tbCoRoom" << false << "build_file.tbcoroom"
                                          << "\"build_file\".\"tbcoroom\"";
    QTest::newRow("a row added by another connection")
        << "INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('S1')" << true << "patient_data.tbmaster"
        << "\"patient_data\".\"tbmaster\"";
    QTest::newRow("a table made") << "CREATE TABLE Patient_Data.tbScratch (x INTEGER)" << false
                                  << "patient_data (schema)" << "(columns)";
    QTest::newRow("a column added") << "ALTER TABLE Patient_Data.tbMaster ADD COLUMN Scratch INTEGER" << false
                                    << "patient_data (schema)" << "(columns)";
    // The placeholders take the schema prefix, which the test puts in the place the engine wants.
    QTest::newRow("an index made") << "CREATE INDEX %1ixScratch ON %2tbMaster (HospNum)" << false
                                   << "patient_data (schema)" << "(indexes)";
    QTest::newRow("a temporary table on the shared connection") << "CREATE TEMP TABLE scratch (x INTEGER)" << false
                                                               << "temp (schema)" << "(columns)";
    // A setting belongs to the session and not to the data, so the expected message names the
    // session. SQLite has no such statement, hence its empty text.
    QTest::newRow("a session setting") << "SET datestyle = 'SQL, DMY'" << false << "" << "(session)";
}

// Makes one change to a shared database, checks that changes() names it, and then that the next
// get() hands out the seeded state again.
void tst_seed::sharedDatabaseNoticesEveryChange()
{
    QFETCH(QString, statement);
    QFETCH(bool, elsewhere);
    QFETCH(QString, sqliteSays);
    QFETCH(QString, serverSays);
    const QString says = usingPostgres() ? serverSays : sqliteSays;
    if (says.isEmpty())
        QSKIP("Not a change this engine keeps.");
    // SQLite names an attached file's index by the file, the server by the table's schema.
    if (statement.contains(QStringLiteral("%1")))
        statement = usingPostgres() ? statement.arg(QString(), QStringLiteral("Patient_Data."))
                                    : statement.arg(QStringLiteral("Patient_Data."), QString());
    // The seeding writes through the connection it is handed. Its one room is the row that the
    // first two data rows change or remove.
    SharedTestDb shared(TestDb::SchemaOnly, [](const QSqlDatabase& d) {
        seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    });
    // Taken before the change, as the state that the second get() has to bring back.
    const QMap<QString, QByteArray> seeded = databaseDigest(shared.get().db());
    QCOMPARE(db::scalar(shared.get().db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom")).toInt(), 1);
    QCOMPARE(shared.changes(), QString()); // reading changes nothing
    // Used only up to the next call of get(), which may put another database in its place.
    TestDb* first = &shared.get();

    if (elsewhere) {
        // This handle is let go at the end of the block, before the changes are looked for.
        auto other = first->openAnother();
        db::exec(other->database(), statement);
    } else {
        db::exec(first->db(), statement);
    }
    const QString told = shared.changes();
    // The message is lowered because the expected texts are written in lower case, which makes the
    // comparison independent of how an engine spells the names.
    QVERIFY2(told.toLower().contains(says), qPrintable(told));
    QVERIFY2(told.startsWith(QStringLiteral("The test changed the database")), qPrintable(told));

    // The next test gets the database as the seeding left it, on a session of its own.
    TestDb& next = shared.get();
    // Comparing digests covers more than the one row: anything the statement left behind would
    // make the maps differ.
    QCOMPARE(databaseDigest(next.db()), seeded);
    QCOMPARE(shared.changes(), QString());
}

// The last column expects whether PostgreSQL can keep the session. Changed rows can be put back in
// place; an added column, a temporary table or a session setting calls for a new session.
void tst_seed::nextTestGetsTheDatabaseAsCopied_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("elsewhere"); // through another connection, left open when the test ends
    QTest::addColumn<bool>("inPlace");   // PostgreSQL: put back on the same session, not made anew
    const QString add = QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('S1')");
    QTest::newRow("a row added") << QStringList{add} << false << true;
    QTest::newRow("a row added by another connection") << QStringList{add} << true << true;
    QTest::newRow("a row added and removed again")
        << QStringList{add, QStringLiteral("DELETE FROM Patient_Data.tbMaster")} << false << true;
    QTest::newRow("a copied row changed")
        << QStringList{QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET HospNum = HospNum + 1")} << false << true;
    QTest::newRow("a copied row changed back")
        << QStringList{QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET HospNum = HospNum + 1"),
                       QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET HospNum = HospNum - 1")}
        << true << true;
    QTest::newRow("a copied row removed") << QStringList{QStringLiteral("DELETE FROM Patient_Data.tbAdmLastNumber")}
                                          << false << true;
    // The row itself is gone again, so the interesting part is what drawing its number may have
    // left behind.
    QTest::newRow("a numbered row added and removed")
        << QStringList{QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (HospNum) VALUES ('S1')"),
                       QStringLiteral("DELETE FROM Patient_Data.tbAdmPatientInfoUpdate")}
        << false << true;
    QTest::newRow("a column added") << QStringList{QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN Scratch INTEGER")}
                                    << false << false;
    // Unlike the added column above, the schema ends as it began, so the session is expected to
    // stay.
    QTest::newRow("a table made and dropped")
        << QStringList{QStringLiteral("CREATE TABLE Patient_Data.tbScratch (x INTEGER)"),
                       QStringLiteral("DROP TABLE Patient_Data.tbScratch")}
        << false << true;
    // In PostgreSQL a temporary table lives as long as its session, so a new session is expected
    // here.
    QTest::newRow("a temporary table") << QStringList{QStringLiteral("CREATE TEMP TABLE scratch (x INTEGER)")} << false
                                       << false;
    QTest::newRow("a session setting") << QStringList{QStringLiteral("SET datestyle = 'SQL, DMY'")} << false << false;
}

// Each test gets the database exactly as the template was copied, whatever the one before did to it
// (on PostgreSQL a program's tests take turns on one database, put back in place where it can be).
void tst_seed::nextTestGetsTheDatabaseAsCopied()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, elsewhere);
    QFETCH(bool, inPlace);
    if (!usingPostgres() && statements.first().startsWith(QStringLiteral("SET ")))
        QSKIP("Not a statement of this engine.");
    // init() has already made a database, and on PostgreSQL the tests of a program take turns on
    // one. It is given up first so that the three below follow each other; cleanup() can reset the
    // empty pointer again without harm.
    m_db.reset(); // the program's database is this test's to use
    QMap<QString, QByteArray> copied;
    QVariant session;
    // Declared outside the block so that it outlives first: the connection is still open when that
    // test database ends.
    std::shared_ptr<db::Connection> other;
    {
        TestDb first(TestDb::SchemaOnly);
        copied = databaseDigest(first.db());
        if (usingPostgres())
            session = db::scalar(first.db(), QStringLiteral("SELECT pg_backend_pid()"));
        if (elsewhere)
            other = first.openAnother();
        for (const QString& statement : std::as_const(statements))
            db::exec(elsewhere ? other->database() : first.db(), statement);
        // A single statement must leave a visible change, or the row would prove nothing. With two
        // statements the second may cancel the first, so an equal digest is allowed.
        QVERIFY(databaseDigest(first.db()) != copied || statements.size() > 1);
    }
    // Closed only after first is gone and before next is made, so the database ended with a
    // foreign connection still on it.
    other.reset();
    {
        TestDb next(TestDb::SchemaOnly);
        QCOMPARE(databaseDigest(next.db()), copied);
        if (usingPostgres())
            QCOMPARE(db::scalar(next.db(), QStringLiteral("SELECT pg_backend_pid()")) == session, inPlace);
        // Once more: a database put back is told apart from a changed one as the copy was.
        db::exec(next.db(), QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET IDNum = IDNum + 1"));
    }
    // The counter changed through next must be back as well, so the digest is compared with the
    // first copy and not with that of next.
    TestDb third(TestDb::SchemaOnly);
    QCOMPARE(databaseDigest(third.db()), copied);
}

// The tests use widgets, for which QTEST_MAIN makes a QApplication when Qt Widgets is linked. The
// moc output has to be included after it because the Q_OBJECT class is declared in this source and
// not in a header.
QTEST_MAIN(tst_seed)
#include "tst_seed.moc"
