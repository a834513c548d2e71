// The admission form's data services without widgets: the single-value look-ups (names from the
// program, the value bound), the server's clock as the form reads it, and the procedures of one
// admission the save calls: closing the visit taken over, and moving an admission to a new number;
// the mother's details a newborn's form takes from her admission.
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/FormData.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Init() hands this instant to the clock override, so what CurrentDate returns and the closing
// date of a visit can be compared exactly. It is in whole seconds, so the comparison does not rest
// on how finely a column stores time.
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15, 30));

// The statement must hold exactly one placeholder, for value. A count of 0 and an answer that is
// no number both come back as 0.
int countOf(const QSqlDatabase& d, const QString& sql, const QString& value)
{
    return db::scalar(d, sql, {value}).toInt();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row of one.
// No row sees what another wrote, and the seeded counts hold at the start of each.
class tst_formdata : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void getData_data();
    void getData();
    void blankKeySendsNothing();
    void namesThatAreNotTheProgramsAreRefused_data();
    void namesThatAreNotTheProgramsAreRefused();
    void getDataSqlBindsItsValues();
    void currentDateNeedsTheHospitalRow();
    void dischargeOutPatient_data();
    void dischargeOutPatient();
    void updateIDNumMovesTheAdmission();
    void updateIDNumRefusesATakenNumber();
    void motherDetailsFromHerAdmission();
    void motherNotFoundGivesNothing_data();
    void motherNotFoundGivesNothing();

private:
    // Usable only between init() and cleanup(), while m_db is set. The QSqlDatabase returned is a
    // handle to the one connection, so copies of it share the same transaction.
    QSqlDatabase db() const { return m_db->db(); }
    // Owns the database of the running test. It is made anew in init() and given up in cleanup().
    std::unique_ptr<TestDb> m_db;
};

// Seeds what the look-up tests share: three companies and two doctors.
// namesThatAreNotTheProgramsAreRefused() counts the companies, so a fourth one here has to change
// its expected 3.
void tst_formdata::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Set before any test body runs, because CurrentDate() and the closing of a visit take their
    // time from this clock.
    db::setClockOverride([] { return kNow; });
    const QSqlDatabase d = db();
    seed::company(d, QStringLiteral("MAXICARE"), QStringLiteral("MAXICARE HEALTHCARE"));
    seed::company(d, QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL & SONS"));
    seed::company(d, QStringLiteral("EMPTY"), QString());
    // The value is set to NULL explicitly, so that the row EMPTY exists but has no value. This is
    // a different case from a key without a row.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoCompany SET Company = NULL WHERE AccountNum = 'EMPTY'"));
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON", .middleName = "CRUZ"});
    // Has no middle name, unlike DR001. The rows on joined names use the pair to show what a
    // missing part does to the whole.
    seed::doctor(d, QStringLiteral("DR002"), {.lastName = "SANTOS", .firstName = "LIZA"});
}

void tst_formdata::cleanup()
{
    // The override is global to the process, not part of the test database, so it has to be taken
    // back here or it would outlast the test.
    db::setClockOverride(nullptr);
    m_db.reset();
}

// Each row is one look-up and the text expected from it. An empty expected value stands for three
// outcomes: no such key, a NULL value, or a joined name with a part missing.
void tst_formdata::getData_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The hospital's way of naming a table, and the program's.
    QTest::newRow("company") << "Build_file..tbcoCompany"
                             << "Company"
                             << "AccountNum"
                             << "MAXICARE"
                             << "MAXICARE HEALTHCARE";
    QTest::newRow("the program's name") << "Build_File.tbCoCompany"
                                        << "Company"
                                        << "AccountNum"
                                        << "MAXICARE"
                                        << "MAXICARE HEALTHCARE";
    // The key goes in as typed: an apostrophe is a letter of it, blanks around it are kept.
    QTest::newRow("apostrophe in the key") << "Build_file..tbcoCompany"
                                           << "Company"
                                           << "AccountNum"
                                           << "O'NEIL"
                                           << "O'NEIL & SONS";
    // Put into the statement as text, this key would read AccountNum = 'X' OR '1'='1' and match
    // every company. As a bound value it is one long key that no company has, so the answer is
    // empty.
    QTest::newRow("apostrophe, no such key") << "Build_file..tbcoCompany"
                                             << "Company"
                                             << "AccountNum"
                                             << "X' OR '1'='1"
                                             << "";
    // Only a key made wholly of blanks counts as blank. This one has letters, so it is looked up
    // with its leading blank and does not equal the stored MAXICARE.
    QTest::newRow("blanks around the key") << "Build_file..tbcoCompany"
                                           << "Company"
                                           << "AccountNum"
                                           << " MAXICARE"
                                           << "";
    QTest::newRow("no row") << "Build_file..tbcoCompany"
                            << "Company"
                            << "AccountNum"
                            << "NONE"
                            << "";
    // Gives the same empty text as the row before it, so a caller cannot tell a NULL value from a
    // missing key.
    QTest::newRow("null value") << "Build_file..tbcoCompany"
                                << "Company"
                                << "AccountNum"
                                << "EMPTY"
                                << "";
    // A doctor's name as the loader joins it, "+" between the parts; a missing part empties it all.
    QTest::newRow("name joined") << "Build_file..tbcoDoctor"
                                 << "Lastname + ',  ' + FirstName + ' ' + MiddleName "
                                 << "DoctorID"
                                 << "DR001"
                                 << "VILLANUEVA,  RAMON CRUZ";
    QTest::newRow("name with a part missing") << "Build_file..tbcoDoctor"
                                              << "Lastname + ', ' + FirstName + ' ' + MiddleName "
                                              << "DoctorID"
                                              << "DR002"
                                              << "";
    // With ISNULL the missing middle name becomes an empty text and the rest survives. The blank
    // joined before it stays, hence the expected value ends in one: SANTOS, then a comma and a
    // blank, LIZA, a blank, and nothing.
    QTest::newRow("isnull of a part") << "Build_file..tbcoDoctor"
                                      << "Lastname + ', ' + FirstName + ' ' + ISNULL(MiddleName, '')"
                                      << "DoctorID"
                                      << "DR002"
                                      << "SANTOS, LIZA ";
}

// Asks for each row twice, alone and among other look-ups, so that GetData and GetDataAll are held
// to the same answers.
void tst_formdata::getData()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyColumn);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(admission::GetData(db(), table, column, keyColumn, key), value);
    // The same look-up in one read with others of other tables gives the same, each its own.
    const QStringList all = admission::GetDataAll(
        db(), {admission::DataLookUpOf(QStringLiteral("Build_File.tbCoCompany"), QStringLiteral("Company"),
                                       QStringLiteral("AccountNum"), QStringLiteral("MAXICARE")),
               admission::DataLookUpOf(table, column, keyColumn, key), admission::StationOfRoomLookUp(QStringLiteral("NONE")),
               admission::DataLookUpOf(table, column, keyColumn, QStringLiteral("  "))});
    // Results stand in the order of the look-ups. The first is a fixed company, the second the row
    // under test, the third a room that does not exist, the fourth a blank key. The last two still
    // take a place, so a caller can read the list by position. QString() equals an empty text in
    // this comparison, so null and empty are not told apart.
    QCOMPARE(all, QStringList({QStringLiteral("MAXICARE HEALTHCARE"), value, QString(), QString()}));
}

// Uses a table the database lacks as a probe: silence means that no statement was sent, and an
// error means that one was.
void tst_formdata::blankKeySendsNothing()
{
    // A table that does not exist would fail if anything were sent.
    QCOMPARE(admission::GetData(db(), QStringLiteral("Build_File.tbNothing"), QStringLiteral("X"), QStringLiteral("Y"),
                                QStringLiteral("   ")),
             QString(""));
    // The counter-check: the same names with a key that is not blank do fail. Without it, the
    // empty answer above could also come from errors being swallowed.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             admission::GetData(db(), QStringLiteral("Build_File.tbNothing"), QStringLiteral("X"),
                                                QStringLiteral("Y"), QStringLiteral("1")));
    // Several look-ups in one read: nothing sent while every key is blank.
    const auto nothing = [](const QString& key) {
        // Only the key varies, so whether the read fails depends on nothing else.
        return admission::DataLookUpOf(QStringLiteral("Build_File.tbNothing"), QStringLiteral("X"), QStringLiteral("Y"),
                                       key);
    };
    QCOMPARE(admission::GetDataAll(db(), {nothing(QStringLiteral("  ")), nothing(QString())}),
             QStringList({QString(), QString()}));
    // One key that is not blank is enough for the read to be sent, even when the look-up before it
    // is blank.
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::GetDataAll(db(), {nothing(QString()), nothing(QStringLiteral("1"))}));
}

// Names of tables and columns cannot be bound as values in SQL; they have to stand in the text of
// the statement. Each row spoils one of the three names and leaves the other two in order, except
// the catalogue row, whose names are all well formed.
void tst_formdata::namesThatAreNotTheProgramsAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyColumn");
    QTest::newRow("statement after the table") << "Build_File.tbCoCompany; DELETE FROM Build_File.tbCoCompany"
                                               << "Company"
                                               << "AccountNum";
    // Well formed as a name, so a check of the spelling alone would let it pass. What is refused
    // is the database it belongs to.
    QTest::newRow("not a hospital database") << "pg_catalog.pg_user"
                                             << "usename"
                                             << "usename";
    QTest::newRow("table without its database") << "tbCoCompany"
                                                << "Company"
                                                << "AccountNum";
    // Two dashes start a comment in SQL. Placed after the column, they would cut off the FROM and
    // the WHERE that follow on the same line.
    QTest::newRow("comment in the column") << "Build_File.tbCoCompany"
                                           << "Company --"
                                           << "AccountNum";
    QTest::newRow("statement in the column") << "Build_File.tbCoCompany"
                                             << "Company FROM Build_File.tbCoCompany; DELETE"
                                             << "AccountNum";
    // With the comparison added behind it, this would end in OR 1 = and the key, a condition no
    // longer tied to the one account.
    QTest::newRow("condition in the key column") << "Build_File.tbCoCompany"
                                                 << "Company"
                                                 << "AccountNum = AccountNum OR 1";
    // A column of blanks is refused with an error. A blank key, by contrast, gives an empty
    // answer.
    QTest::newRow("empty column") << "Build_File.tbCoCompany"
                                  << " "
                                  << "AccountNum";
}

void tst_formdata::namesThatAreNotTheProgramsAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyColumn);
    // The key is a company that exists and is not blank. The refusal therefore has to come from
    // the names, not from the shortcut for blank keys.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             admission::GetData(db(), table, column, keyColumn, QStringLiteral("MAXICARE")));
    // The three companies of init() must all be there still. A refusal that came only after the
    // DELETE in the first row had run would leave none.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoCompany")).toInt(), 3);
}

void tst_formdata::getDataSqlBindsItsValues()
{
    const QSqlDatabase d = db();
    // Room 212 belongs to station NS2, whose name is stored with the station, so the answer needs
    // the join from room to station.
    seed::room(d, QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.stationName = QStringLiteral("NURSE STATION 2")});
    // The text begins at the column, without the word SELECT, and marks the room with a
    // placeholder. Values for the placeholders travel separately in the list.
    const QString station =
        QStringLiteral("S.Station FROM Build_File.tbCoRoom R LEFT OUTER JOIN Build_File.tbCoStation "
                       "S ON R.StationID = S.StationID WHERE R.RoomID = ?");
    QCOMPARE(admission::GetDataSql(d, station, {QStringLiteral("212")}), QStringLiteral("NURSE STATION 2"));
    // The quotes in this value stay part of the room number, so it matches no room, where spliced
    // text would match room 212 and every other one.
    QCOMPARE(admission::GetDataSql(d, station, {QStringLiteral("212' OR '1'='1")}), QString(""));
    QCOMPARE(admission::GetDataSql(d, station, {QStringLiteral("999")}), QString(""));
    // The form's reading of a room's station is this statement.
    QCOMPARE(admission::StationOfRoom(d, QStringLiteral("212")), QStringLiteral("NURSE STATION 2"));
    // StationOfRoom() takes the room as a plain argument, so the test repeats the value with
    // quotes to show that it too is bound.
    QCOMPARE(admission::StationOfRoom(d, QStringLiteral("212' OR '1'='1")), QString(""));
}

void tst_formdata::currentDateNeedsTheHospitalRow()
{
    // Fails although the clock override is already set: the form's clock needs the hospital's row
    // as well, and a missing row is an error, not an empty date.
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::CurrentDate(db()));
    seed::hospital(db());
    // Once the row is there, the result is the overridden time to the second.
    QCOMPARE(admission::CurrentDate(db()), kNow);
}

// Each row gives the closing date the visit already has and whether the procedure should close it.
void tst_formdata::dischargeOutPatient_data()
{
    QTest::addColumn<QDateTime>("dcrDate"); // of the visit before
    QTest::addColumn<bool>("closed");
    QTest::newRow("open visit") << QDateTime() << true;
    // The first of January 1900 stands for no date here, so such a visit counts as open, just like
    // one whose date is null.
    QTest::newRow("the other programs' empty date") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << true;
    // A real closing date from the day before. It must come through unchanged, and no clerk may be
    // entered.
    QTest::newRow("visit already closed") << QDateTime(QDate(2026, 12, 6), QTime(8, 0)) << false;
}

// Closes the visit twice, first in a transaction that is given up and then in one that commits.
// This shows both the returned row count and that the procedure does not commit by itself.
void tst_formdata::dischargeOutPatient()
{
    QFETCH(QDateTime, dcrDate);
    QFETCH(bool, closed);
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d);
    seed::outPatientVisit(d, QStringLiteral("ER-1"), hospNum, {.dcrDate = dcrDate});
    // Reads the closing date and clerk anew at each call, so the same lambda shows the state after
    // the rollback and after the commit.
    const auto visit = [&d] {
        QSqlQuery q = db::exec(
            d, QStringLiteral("SELECT DcrDate, DischargeClerk FROM Patient_Data.tbOutPatient WHERE IDNum = 'ER-1'"));
        q.next();
        return std::pair{db::fromDb(q.value(0)), q.value(1).toString()};
    };

    // Inside the save's transaction: a rollback opens the visit again.
    {
        // This block ends without commit(), so the destructor of tx rolls the closing back before
        // the next check.
        db::Transaction tx(d);
        QCOMPARE(Patient_Data::sp_Adm_DischargeOutPatient(d, QStringLiteral("ER-1"), QStringLiteral("1001")),
                 closed ? 1 : 0);
    }
    // The date is the seeded one again in all three rows. Had the procedure committed on its own,
    // an open visit would show kNow here.
    QCOMPARE(visit().first, dcrDate);

    db::Transaction tx(d);
    Patient_Data::sp_Adm_DischargeOutPatient(d, QStringLiteral("ER-1"), QStringLiteral("1001"));
    // An unknown visit number changes no row and is reported as 0, not as an error. It does not
    // disturb the closing made just before it in the same transaction.
    QCOMPARE(Patient_Data::sp_Adm_DischargeOutPatient(d, QStringLiteral("NO-SUCH"), QStringLiteral("1001")), 0);
    tx.commit();
    // An open visit takes the time of the overridden clock, and a closed one keeps its earlier
    // date.
    QCOMPARE(visit().first, closed ? kNow : dcrDate);
    QCOMPARE(visit().second, closed ? QStringLiteral("1001") : QString());
}

void tst_formdata::updateIDNumMovesTheAdmission()
{
    const QSqlDatabase d = db();
    // The newborn is admitted to this room, so it has to exist first.
    seed::room(d, QStringLiteral("NUR"), QStringLiteral("NS4"), QStringLiteral("NUR"), 4);
    const QString mother = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "ANA"}));
    const QString baby =
        seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "BABY GIRL"}), QStringLiteral("NUR"));
    const QString other = seed::admit(d, seed::patient(d, {.lastName = "SANTOS", .firstName = "LUIS"}));
    // Links the baby to the mother by admission number. This reference sits in another patient's
    // row, so moving only the mother's own rows would leave it pointing at a number that is gone.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET MotherIDNum = ? WHERE IDNum = ?"), {mother, baby});
    // The unrelated admission gets the same rows as the mother. If the move were not limited to
    // her number, its counts would change too.
    for (const QString& id : {mother, other}) {
        seed::patientProblem(d, id, QStringLiteral("P01"));
        seed::billingLine(d, id, QStringLiteral("D"), QStringLiteral("1500"));
        seed::dischargeNotice(d, id);
    }
    const QString to = QStringLiteral("NB00000099");
    {
        db::Transaction tx(d);
        // The new number comes first and the old one second. The blanks around the old number show
        // that it is trimmed before the rows are sought.
        Patient_Data::sp_Adm_UpdateIDNum(d, to, QStringLiteral(" ") + mother + QStringLiteral(" "));
        tx.commit();
    }
    // The first two tables are filled by the admission itself and the other three by the loop
    // above. For each, the new number must have one row, the old one none, and the other admission
    // still its own.
    for (const char* table : {"Patient_Data.tbPatient", "Patient_Data.tbPatient2", "Station.tbPatientProblem",
                              "Station.tbNurseDischargeNotice", "Billing.BillingOthersSOA"}) {
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE IDNum = ?");
        QVERIFY2(countOf(d, sql, to) == 1, table);
        QVERIFY2(countOf(d, sql, mother) == 0, table);
        QVERIFY2(countOf(d, sql, other) == 1, table);
    }
    // The baby's own number is unchanged; only the reference to the mother has followed her.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT MotherIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {baby})
                 .toString(),
             to);
}

// Covers both refusals: a new number that already belongs to an admission, and an old number that
// has none.
void tst_formdata::updateIDNumRefusesATakenNumber()
{
    const QSqlDatabase d = db();
    const QString first = seed::admit(d, seed::patient(d, {.lastName = "REYES", .firstName = "ANA"}));
    const QString second = seed::admit(d, seed::patient(d, {.lastName = "SANTOS", .firstName = "LUIS"}));
    // Gives the first admission a dependent row, so that a move stopped halfway would show in the
    // count at the end.
    seed::patientProblem(d, first, QStringLiteral("P01"));
    {
        db::Transaction tx(d);
        // Asks to move first onto second. Carrying this out would merge the records of two
        // patients under one number.
        QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_Adm_UpdateIDNum(d, second, first));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 Patient_Data::sp_Adm_UpdateIDNum(d, QStringLiteral("NB1"), QStringLiteral("NONE")));
    }
    // The transaction was never committed, and both the admission and its problem row still stand
    // under the old number.
    QCOMPARE(countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"), first), 1);
    QCOMPARE(countOf(d, QStringLiteral("SELECT COUNT(*) FROM Station.tbPatientProblem WHERE IDNum = ?"), first), 1);
}

void tst_formdata::motherDetailsFromHerAdmission()
{
    // The patient's record holds only the zip code. Town and province come from this table, so
    // without the row the addresses expected below could not be built.
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) "
                                  "VALUES ('1100', 'QUEZON CITY', 'METRO MANILA')"));
    const QString hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "MARIA", .middleName = "LOPEZ",
                                                 .sex = "F", .houseStreet = "12 MABINI ST", .barangay = "SAN ROQUE",
                                                 .zipCode = "1100"});
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET Occupation = 'TEACHER', TelNum = '555-0101' "
                                  "WHERE HospNum = ?"),
             {hospNum});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID, Spouse, "
                                  "SpousePosition, Employer, ContactName, ContactTelNum) "
                                  "VALUES (?, 'FIL', 'RC', 'REYES, JOSE', 'DRIVER', 'DEPED', 'LOPEZ, ANA', '555-0102')"),
             {hospNum});
    // Admitted only now because the informant and guarantor rows hang on the admission number,
    // while the rows before it hang on the hospital number.
    const QString idNum = seed::admit(db(), hospNum);
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, "
                                  "InformantRelation) VALUES (?, 'REYES, JOSE', 'HUSBAND')"),
             {idNum});
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, "
                                  "GuarantorEmployer) VALUES (?, 'REYES, JOSE', 'GRAB')"),
             {idNum});

    const admission::MotherDetails m = admission::ReadMotherDetails(db(), QStringLiteral(" ") + idNum + QStringLiteral(" "));
    // The middle name is cut to its initial: LOPEZ becomes L with a full stop.
    QCOMPARE(m.MothersName, QStringLiteral("REYES, MARIA L."));
    QVERIFY(m.found);
    // The address as the patient's address is written everywhere; the town box takes town and province.
    QCOMPARE(m.MotherAddress, QStringLiteral("12 MABINI ST, SAN ROQUE, QUEZON CITY, METRO MANILA"));
    // Town and province are joined by a bare comma here, without the blank that the full address
    // has after each comma.
    QCOMPARE(m.BabyAddress, QStringLiteral("QUEZON CITY,METRO MANILA"));
    QCOMPARE(m.HouseStreet, QStringLiteral("12 MABINI ST"));
    QCOMPARE(m.Barangay, QStringLiteral("SAN ROQUE"));
    QCOMPARE(m.ZipCode, QStringLiteral("1100"));
    QCOMPARE(m.Occupation, QStringLiteral("TEACHER"));
    QCOMPARE(m.TelNum, QStringLiteral("555-0101"));
    QCOMPARE(m.Employer, QStringLiteral("DEPED"));
    QCOMPARE(m.Spouse, QStringLiteral("REYES, JOSE"));
    QCOMPARE(m.SpousePosition, QStringLiteral("DRIVER"));
    QCOMPARE(m.ContactName, QStringLiteral("LOPEZ, ANA"));
    // The contact's number ends in 0102 and the mother's own in 0101, so taking one for the other
    // would fail one of the two checks.
    QCOMPARE(m.ContactTelNum, QStringLiteral("555-0102"));
    QCOMPARE(m.InformantRelation, QStringLiteral("HUSBAND"));
    QCOMPARE(m.GuarantorEmployer, QStringLiteral("GRAB"));
    QCOMPARE(m.NationalityID, QStringLiteral("FIL"));
    QCOMPARE(m.ReligionID, QStringLiteral("RC"));
}

void tst_formdata::motherNotFoundGivesNothing_data()
{
    QTest::addColumn<QString>("motherIDNum");
    QTest::newRow("no number") << "";
    QTest::newRow("blank number") << "   ";
    QTest::newRow("an admission that is not there") << "99999999";
}

// A mother who cannot be found is no error: the reader returns empty details, and found tells this
// apart from an admission that merely has blanks in it.
void tst_formdata::motherNotFoundGivesNothing()
{
    QFETCH(QString, motherIDNum);
    const admission::MotherDetails m = admission::ReadMotherDetails(db(), motherIDNum);
    QVERIFY(!m.found);
    QVERIFY(m.MothersName.isEmpty() && m.MotherAddress.isEmpty() && m.BabyAddress.isEmpty());
    QVERIFY(m.Spouse.isEmpty() && m.NationalityID.isEmpty() && m.ReligionID.isEmpty() && m.GuarantorName.isEmpty());
}

// Starts the tests with a core application only, as nothing here needs a window. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(tst_formdata)
#include "tst_formdata.moc"
