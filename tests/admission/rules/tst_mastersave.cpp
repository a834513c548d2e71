// Saving the patient master record: every member to its column in the form's order with its change
// line, the hospital number, the account and plan, the birth date, the control number, edits that
// meet, the versions, and texts stored as typed or refused by name.
#include "MasterRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveMaster.h"
#include "platform/db/Transaction.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
using namespace admission;

namespace {

// The clock is fixed here so that times can be compared exactly: EditedOn must equal this value,
// and the message for a changed record must spell it as 12/07/2026 10:15 AM.
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));

// Input for a first save under plan 0, which is expected to store the code P and the patient's own
// hospital number as the account. The clerk 1001 comes back in CreatedBy and EditedBy, so tests
// that compare those columns depend on this value.
MasterSaveInput newPatient()
{
    MasterSaveInput in;
    in.NewPatient = true;
    in.optHospPlan = 0;
    in.employeecode = QStringLiteral("1001");
    in.txtService = QStringLiteral("MED");
    return in;
}

// Differs from newPatient() in the one flag, so a test that saves with both sees the effect of
// that flag alone. Options such as chkFileNum have to be set again after each call, since a fresh
// input is built every time.
MasterSaveInput edit()
{
    MasterSaveInput in = newPatient();
    in.NewPatient = false;
    return in;
}

// Gives each of the three tables at least one value, so a row that was not written shows up when
// it is read back. HospNum stays empty for the save to draw. Members left out, such as Title and
// Age, are the ones tests later expect to change from an empty text.
MasterRecord aPatient()
{
    MasterRecord r;
    r.master.LastName = QStringLiteral("DELA CRUZ");
    r.master.FirstName = QStringLiteral("JUAN");
    r.master.Sex = QStringLiteral("M");
    r.master.BirthDate = QDateTime(QDate(1980, 1, 15), QTime(0, 0));
    r.master.HouseStreet = QStringLiteral("123 RIZAL AVE.");
    r.master.SeniorCitizen = QStringLiteral("0");
    r.master2.Father = QStringLiteral("DELA CRUZ, PEDRO");
    r.allergies.AllergyID1 = QStringLiteral("PEN");
    return r;
}

// Saves in a transaction of its own, as the admission save does around it.
MasterRecord saved(const QSqlDatabase& d, const MasterRecord& record, const MasterSaveInput& in, QString* log = nullptr,
                   modAdmitPatient::NumberRefusal* controlNumberRefused = nullptr)
{
    // The change text starts empty here and replaces the caller's only after the commit. A log
    // reused between two saves therefore holds the lines of the second one alone, and a save that
    // throws leaves it as it was. Tests about adding to an existing text, or about a refusal
    // leaving it alone, call SaveMaster directly.
    QString lines;
    db::Transaction tx(d);
    MasterRecord r = SaveMaster(d, record, in, lines, controlNumberRefused);
    tx.commit();
    if (log)
        *log = lines;
    return r;
}

// Reads a counter as it stands, without drawing from it. A column name cannot be bound as a
// parameter, so it is joined into the text; pass only a literal.
qint64 counter(const QSqlDatabase& d, const QString& column)
{
    // The column names are the counter table's own.
    return db::scalar(d, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Patient_Data.tbAdmLastNumber"))
        .toLongLong();
}

// Reads one column straight from its table, past ReadMasterRecord, so that a mistake made alike in
// writing and reading a record cannot hide. NULL and an empty text both come back as an empty
// string. The version table is not among the tables it accepts.
QString stored(const QSqlDatabase& d, const QString& table, const QString& column, const QString& hospNum)
{
    // Table and column names reach the SQL text only from the program's own lists.
    const TableDef* def = nullptr;
    // Looks the table up among the three definitions; def stays null when the name matches none of
    // them, and the check below then refuses it.
    for (const TableDef* t : {&MasterTable(), &Master2Table(), &AllergiesTable()})
        if (t->table == table)
            def = t;
    // The null test has to come first, as column() is called through def. Throwing makes a
    // misspelt name fail the test instead of reaching the SQL text.
    if (!def || !def->column(column))
        throw std::invalid_argument((table + QLatin1Char('.') + column).toStdString() + " is not listed");
    // Only the hospital number is a value, so it is bound; the two names were checked just above.
    return db::scalar(d,
                      QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                          QStringLiteral(" WHERE HospNum = ?"),
                      {hospNum})
        .toString();
}

// The text members a test sets by their column's name.
QString* member(MasterRecord& r, const QString& column)
{
    // Built on every call because the pointers lead into the record passed in. They are good only
    // while that record lives, and a copy of the record needs a call of its own.
    const QHash<QString, QString*> members{
        {QStringLiteral("LastName"), &r.master.LastName},
        {QStringLiteral("FirstName"), &r.master.FirstName},
        {QStringLiteral("MiddleName"), &r.master.MiddleName},
        {QStringLiteral("HouseStreet"), &r.master.HouseStreet},
        {QStringLiteral("Title"), &r.master.Title},
        {QStringLiteral("Father"), &r.master2.Father},
        {QStringLiteral("Mother"), &r.master2.Mother},
        {QStringLiteral("ContactName"), &r.master2.ContactName},
        {QStringLiteral("ContactAddress"), &r.master2.ContactAddress},
        {QStringLiteral("PatientFindUsOtherRemarks"), &r.master2.PatientFindUsOtherRemarks},
        {QStringLiteral("AllergyID2"), &r.allergies.AllergyID2},
    };
    // A column not listed gives a null pointer, which the callers dereference at once. A new row
    // in textsAsTypedOrRefusedByName_data() with another column needs its entry above first.
    return members.value(column);
}

// Finds the table for stored() from the column's name alone. A name that both tables list, such as
// BirthPlace, is taken as tbMaster's.
QString tableOf(const QString& column)
{
    // Tested first, by prefix, so that the allergy columns do not fall through to tbMaster2 below.
    if (column.startsWith(QStringLiteral("Allergy")))
        return QStringLiteral("Patient_Data.tbMasterAllergies");
    // An unknown name also ends up as tbMaster2; stored() then throws, since that table does not
    // list it.
    return MasterTable().column(column) ? QStringLiteral("Patient_Data.tbMaster")
                                        : QStringLiteral("Patient_Data.tbMaster2");
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each row
// starts with a new database, its counters at their start, and no row depends on one run before
// it. Within a test the saves do build on each other, and their order matters.
class tst_mastersave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init().
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void newPatientWritesEveryColumnInTheFormsOrder();
    void hospitalNumbers_data();
    void hospitalNumbers();
    void accountAndPlan_data();
    void accountAndPlan();
    void editListsOnlyWhatChanged();
    void birthDates_data();
    void birthDates();
    void controlNumberComesBackAndStays();
    void controlNumberThatCannotBeDrawn();
    void editsNeverOverwriteEachOther();
    void versionsOfAnAdmission();
    void textsAsTypedOrRefusedByName_data();
    void textsAsTypedOrRefusedByName();
    void aWarmSavePreparesNothingAgain_data();
    void aWarmSavePreparesNothingAgain();

private:
    // Made anew by init() for each row. Every connection a test takes from it must be done with
    // before cleanup() drops it.
    std::unique_ptr<TestDb> m_db;
    // Stands in for message boxes during a test and records their texts, so a test can show that a
    // save opened none.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

// Prepares one row: an empty schema, the hospital's own rows, scripted boxes and the fixed clock.
// The hospital rows bring the number picture and the counter row that the number tests then
// update.
void tst_mastersave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(m_db->db());
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
}

// Undoes what outlives the test object's members. The clock override and the number procedures are
// shared by the whole run, and controlNumberThatCannotBeDrawn() replaces one of the procedures;
// left in place, it would make later draws fail.
void tst_mastersave::cleanup()
{
    db::setClockOverride(nullptr);
    modAdmitPatient::ResetNumberProcedures();
    m_boxes.reset();
    m_db.reset();
}

// Makes a source patient with a distinct text in each column, reads it as a record and saves that
// as a new patient. As no two members share a value, a member written to the wrong column changes
// the comparison; equal or empty values would let such a swap pass.
void tst_mastersave::newPatientWritesEveryColumnInTheFormsOrder()
{
    const QSqlDatabase d = m_db->db();
    // The account that everyText() gives the source row is made a known company, so the save has a
    // name to find for out.Company.
    seed::company(d, QStringLiteral("AccountNum/m"), QStringLiteral("SOME HMO"));
    // A record with a value of its own in every member, read from rows another program wrote.
    const QString source = QStringLiteral("SRC");
    // The suffixes m, m2 and a keep the three tables' texts apart. BirthPlace, for one, is in both
    // tbMaster and tbMaster2, and the suffix shows which of the two values was stored.
    QVariantMap row = masterrows::everyText(MasterTable(), QStringLiteral("m"));
    row.insert(QStringLiteral("HospNum"), source);
    // Put in as a date-time because the column is not a text one; it is compared separately
    // further down.
    row.insert(QStringLiteral("BirthDate"), QDateTime(QDate(1958, 3, 14), QTime(0, 0)));
    masterrows::put(d, MasterTable(), row);
    QVariantMap row2 = masterrows::everyText(Master2Table(), QStringLiteral("m2"));
    row2.insert(QStringLiteral("HospNum"), source);
    masterrows::put(d, Master2Table(), row2);
    QVariantMap rowA = masterrows::everyText(AllergiesTable(), QStringLiteral("a"));
    rowA.insert(QStringLiteral("HospNum"), source);
    masterrows::put(d, AllergiesTable(), rowA);
    // The record still carries the number SRC. With NewPatient set the save must give it a new
    // one, which the check on 000001 confirms.
    const auto record = ReadMasterRecord(d, source);
    QVERIFY(record);
    // (Its control number is unique to a patient: the rows go before the record is saved again.)
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbMaster WHERE HospNum = ?"), {source});

    // A company plan keeps the account as typed even with the setting on. Another plan would swap
    // in the hospital number, as the rows of accountAndPlan_data() show, and the comparison of
    // AccountNum would fail.
    MasterSaveInput in = newPatient();
    in.optHospPlan = 1;
    in.IsCompanyPlan = true;
    in.isAllowNewInsuranceHMOcondition = true;
    // The lines are added to what the change text already holds.
    QString log = QStringLiteral("earlier\r\n");
    // SaveMaster is called directly here, since saved() starts from an empty change text and could
    // not show that the earlier line is kept.
    db::Transaction tx(d);
    const MasterRecord out = SaveMaster(d, *record, in, log);
    tx.commit();
    const QString hospNum = QStringLiteral("000001"); // the first number, with the picture "000000"
    QCOMPARE(out.master.HospNum, hospNum);
    QCOMPARE(counter(d, QStringLiteral("hospnum")), qint64(1));

    // What is written: the record's values, with the plan's code, the clerk who created it, and the
    // boxes that go to two columns; the blacklist tag is not the form's to write.
    QVariantMap master = masterrows::everyText(MasterTable(), QStringLiteral("m"));
    // Plan 1 is stored as C, in place of the text the source row had in HospPlan.
    master[QStringLiteral("HospPlan")] = QStringLiteral("C");
    master[QStringLiteral("CreatedBy")] = QStringLiteral("1001");
    // The spouse's employer goes from the second table's SpouseEmpName into tbMaster as well, so
    // the source row's own SpouseEmployer must be gone.
    master[QStringLiteral("SpouseEmployer")] = row2.value(QStringLiteral("SpouseEmpName"));
    // The source row had a text here. The new patient must have none, and no change line may
    // mention the column.
    master[QStringLiteral("PatientStatus")] = QString();
    QVariantMap master2 = masterrows::everyText(Master2Table(), QStringLiteral("m2"));
    // These two go the other way: the values of BirthPlace and SSSGSISNum in tbMaster replace what
    // the source row held in tbMaster2's BirthPlace and PhicNum.
    master2[QStringLiteral("BirthPlace")] = master.value(QStringLiteral("BirthPlace"));
    master2[QStringLiteral("PhicNum")] = master.value(QStringLiteral("SSSGSISNum"));
    const QVariantMap allergies = masterrows::everyText(AllergiesTable(), QStringLiteral("a"));

    // Read back from the tables, so the comparisons below cover what was stored and not only what
    // SaveMaster returned.
    const auto back = ReadMasterRecord(d, hospNum);
    QVERIFY(back);
    QCOMPARE(masterrows::texts(back->master), master);
    QCOMPARE(masterrows::texts(back->master2), master2);
    QCOMPARE(masterrows::texts(back->allergies), allergies);
    QCOMPARE(back->master.BirthDate, QDateTime(QDate(1958, 3, 14), QTime(0, 0)));
    // The record handed back is the record as stored, with the new rows' stamps.
    QCOMPARE(masterrows::texts(out.master), master);
    QCOMPARE(masterrows::texts(out.master2), master2);
    QCOMPARE(out.Company, QStringLiteral("SOME HMO"));
    // A new row starts at stamp 1, and each table counts for itself. Later edits are checked
    // against these stamps, so all three rows must have one from the start.
    for (const auto* g : {&back->master.EditStamp, &back->master2.EditStamp, &back->allergies.EditStamp})
        QCOMPARE(*g, qint64(1));
    QCOMPARE(back->master.EditedBy, QStringLiteral("1001"));
    QCOMPARE(back->master.EditedOn, kNow);
    // The returned stamps must match the stored ones, or the next save from this record would be
    // refused as changed by someone else.
    QCOMPARE(out.master.EditStamp, qint64(1));
    QCOMPARE(out.master2.EditStamp, qint64(1));
    QCOMPARE(out.allergies.EditStamp, qint64(1));
    QVERIFY(out.master.found && out.master2.found && out.allergies.found);

    // One line for every column given a text, in the form's order (the column name as the form passes
    // it), none for the birth date.
    const QStringList masterOrder{"LastName",
                                  "FirstName",
                                  "MiddleName",
                                  "AccountNum",
                                  "HouseStreet",
                                  "Barangay",
                                  "ZipCode",
                                  "Sex",
                                  "Occupation",
                                  "Age",
                                  "TelNum",
                                  "SSSGSISNum",
                                  "BloodType",
                                  "OPDNum",
                                  "BirthPlace",
                                  "Title",
                                  "NameSuffix",
                                  "isBDayEstimated",
                                  "Own_PHICMemberNumber",
                                  "CivilStatus",
                                  "SeniorCitizen",
                                  "SeniorCitizenID",
                                  "Cellnum",
                                  "EmailAddress",
                                  "SpouseEmployer",
                                  "GSISNum",
                                  "SSSNum",
                                  "HospPlan",
                                  "CardNumber",
                                  "ForeignAddress",
                                  "Country",
                                  "FileNum",
                                  "PWDID",
                                  "PatientType",
                                  "CreatedBy"};
    // These lines follow all of tbMaster's. The two columns filled from tbMaster, BirthPlace and
    // PhicNum, stand first and last and are listed although no box of their own feeds them.
    const QStringList master2Order{"BirthPlace",
                                   "NationalityID",
                                   "ReligionID",
                                   "Father",
                                   "FatherAddress",
                                   "FatherTelNum",
                                   "FatherEmployer",
                                   "FatherOccupation",
                                   "Mother",
                                   "MotherAddress",
                                   "MotherTelNum",
                                   "MotherEmployer",
                                   "MotherOccupation",
                                   "Spouse",
                                   "SpouseAddress",
                                   "SpouseTelNum",
                                   "SpousePosition",
                                   "SpouseEmpName",
                                   "ContactName",
                                   "ContactAddress",
                                   "ContactTelNum",
                                   "ContactRelation",
                                   "Employer",
                                   "EmployerAddress",
                                   "EmployerTelNum",
                                   "Employerposition",
                                   "BarangayCaptain",
                                   "PatientFindUs",
                                   "PatientFindUsOtherRemarks",
                                   "PhicNum"};
    // The whole text is compared at the end, so a missing line, an extra one or two in the wrong
    // order fails the test. A column added to the form needs its place in the lists above.
    QString expected = QStringLiteral("earlier\r\n");
    // Builds a line the way the save does for a new patient, where the old value is empty: a name
    // and a value give "Sex from `` to `value`" and a line end.
    const auto line = [&](const QString& name, const QVariant& value) {
        expected += name + QStringLiteral(" from `` to `") + value.toString() + QStringLiteral("`\r\n");
    };
    // The change line spells this column Cellnum while the table has CellNum. Map keys are
    // case-sensitive, so without the swap the lookup would find nothing and expect an empty value.
    for (const QString& name : masterOrder)
        line(name, master.value(name.compare(QStringLiteral("Cellnum")) == 0 ? QStringLiteral("CellNum") : name));
    // The same holds for Employerposition, which the table spells EmployerPosition.
    for (const QString& name : master2Order)
        line(name,
             master2.value(name.compare(QStringLiteral("Employerposition")) == 0 ? QStringLiteral("EmployerPosition")
                                                                                 : name));
    // The allergies come last, AllergyID1 to AllergyID5, after both other tables.
    for (int i = 1; i <= 5; ++i)
        line(QStringLiteral("AllergyID%1").arg(i), allergies.value(QStringLiteral("AllergyID%1").arg(i)));
    QCOMPARE(log, expected);
}

void tst_mastersave::hospitalNumbers_data()
{
    // Held as a QVariant so that a row can tell NULL from an empty text; a QString column would
    // blur the two.
    QTest::addColumn<QVariant>("picture");  // HospNumFormat (an invalid QVariant: NULL)
    QTest::addColumn<bool>("hospitalRow");  // tbHospitalInfo has its row
    QTest::addColumn<qint64>("last");       // the counter before the save
    QTest::addColumn<QStringList>("taken"); // numbers tbMaster already holds
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qint64>("counterAfter");

    const QVariant null;
    // The counter holds the last number given, so 124 leads to 125. With no usable picture the
    // digits are stored as they are; the next three rows expect the same for NULL, for the text
    // False and for a missing hospital row.
    QTest::newRow("no picture") << QVariant("") << true << qint64(124) << QStringList{} << "125" << qint64(125);
    QTest::newRow("a Null picture") << null << true << qint64(124) << QStringList{} << "125" << qint64(125);
    QTest::newRow("a picture of False") << QVariant("False") << true << qint64(124) << QStringList{} << "125"
                                        << qint64(125);
    QTest::newRow("no hospital row") << null << false << qint64(124) << QStringList{} << "125" << qint64(125);
    // A zero always fills its place: 125 in six places gives 000125.
    QTest::newRow("six zeros keep the leading zeros")
        << QVariant("000000") << true << qint64(124) << QStringList{} << "000125" << qint64(125);
    // A number sign shows a digit only where there is one, so the three places before 125 leave
    // nothing behind.
    QTest::newRow("number signs drop them")
        << QVariant("#####0") << true << qint64(124) << QStringList{} << "125" << qint64(125);
    // The dash takes no digit. The six zeros turn 125 into 000125, and the dash is set after the
    // second digit: 00-0125.
    QTest::newRow("other characters are copied")
        << QVariant("00-0000") << true << qint64(124) << QStringList{} << "00-0125" << qint64(125);
    // 1234566 plus one has seven digits for six places. The extra digit is kept in front, since
    // cutting it off would give another patient's number.
    QTest::newRow("more digits than places go in front")
        << QVariant("000000") << true << qint64(1234566) << QStringList{} << "1234567" << qint64(1234567);
    // From 124 the save draws 125 and 126, finds both taken and settles on 127. The counter must
    // end at 127 too, so the numbers passed over are not tried again by the next save.
    QTest::newRow("numbers already taken are passed")
        << QVariant("000000") << true << qint64(124) << QStringList{"000125", "000126"} << "000127" << qint64(127);
}

// Sets the picture, the counter and the numbers taken, then saves one new patient and checks the
// number, the counter and how many reads it took to find the number.
void tst_mastersave::hospitalNumbers()
{
    QFETCH(QVariant, picture);
    QFETCH(bool, hospitalRow);
    QFETCH(qint64, last);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    QFETCH(qint64, counterAfter);
    const QSqlDatabase d = m_db->db();
    // An invalid QVariant has no type to bind, so the NULL is passed as a null of type QString.
    if (hospitalRow)
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET HospNumFormat = ?"),
                 {picture.isValid() ? picture : QVariant(QMetaType::fromType<QString>())});
    else
        db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    // Set after the hospital row is dealt with and before the save, so that the draw starts from
    // this row's value.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = ?"), {last});
    for (const QString& number : taken)
        seed::patient(d, {.hospNum = number});

    // Each number drawn is looked for by the read of its master row, the one the save locks and
    // writes by: one read of tbMaster's rows per number.
    int masterReads = 0;
    // The blank after tbMaster in the pattern matters: it keeps reads of tbMaster2 and
    // tbMasterAllergies, whose names begin the same way, out of the count.
    db::setStatementObserver([&](const QSqlDatabase&, const QString& sql, const QVariantList&) {
        if (sql.startsWith(u"SELECT") && sql.contains(u"FROM Patient_Data.tbMaster "))
            ++masterReads;
    });
    const MasterRecord out = saved(d, aPatient(), newPatient());
    // Taken off at once, because the lambda holds a reference to a local variable and the checks
    // below read tbMaster themselves.
    db::setStatementObserver({});
    QCOMPARE(out.master.HospNum, expected);
    QCOMPARE(counter(d, QStringLiteral("hospnum")), counterAfter);
    // One read for each number found taken and one for the free number: with 000125 and 000126
    // taken, three.
    QCOMPARE(masterReads, int(taken.size()) + 1);
    // Looked up under the expected number, so the rows of both tables must have been stored with
    // it and not with one of the numbers passed over.
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("LastName"), expected),
             QStringLiteral("DELA CRUZ"));
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("Father"), expected),
             QStringLiteral("DELA CRUZ, PEDRO"));

    // The same patient saved again keeps the number, and the counter stays.
    const MasterRecord again = saved(d, out, edit());
    QCOMPARE(again.master.HospNum, expected);
    QCOMPARE(counter(d, QStringLiteral("hospnum")), counterAfter);
}

void tst_mastersave::accountAndPlan_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<bool>("condition"); // isAllowNewInsuranceHMOcondition
    QTest::addColumn<bool>("companyPlan");
    QTest::addColumn<QString>("account"); // "#": the patient's hospital number
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("company");

    // The patient's number is not known until the save has drawn it, so the rows carry this mark
    // and the test puts the number in afterwards.
    const QString own = QStringLiteral("#");
    const QString maxi = QStringLiteral("MAXICARE");
    const QString name = QStringLiteral("MAXICARE HEALTHCARE CORPORATION");
    // Self-pay gives the patient's own account whatever the setting, although the test types
    // MAXICARE in every row. An account that is the patient's own number reads as PERSONAL.
    QTest::newRow("self-pay, setting on") << 0 << true << false << own << "P"
                                          << "PERSONAL";
    QTest::newRow("self-pay, setting off") << 0 << false << false << own << "P"
                                           << "PERSONAL";
    // With the company plan flag the typed account stays under either setting.
    QTest::newRow("company, setting on") << 1 << true << true << maxi << "C" << name;
    QTest::newRow("company, setting off") << 1 << false << true << maxi << "C" << name;
    // For insurance and for others the setting decides: on, the typed account gives way to the
    // patient's own; off, it is kept.
    QTest::newRow("insurance, setting on: the patient's own account") << 2 << true << false << own << "I"
                                                                      << "PERSONAL";
    QTest::newRow("insurance, setting off: the account typed") << 2 << false << false << maxi << "I" << name;
    QTest::newRow("others, setting on") << 3 << true << false << own << "O"
                                        << "PERSONAL";
    QTest::newRow("others, setting off") << 3 << false << false << maxi << "O" << name;
    // With no option chosen (-1) the code is stored empty, and the typed account still stands.
    QTest::newRow("no plan chosen") << -1 << false << false << maxi << "" << name;
}

void tst_mastersave::accountAndPlan()
{
    QFETCH(int, plan);
    QFETCH(bool, condition);
    QFETCH(bool, companyPlan);
    QFETCH(QString, account);
    QFETCH(QString, code);
    QFETCH(QString, company);
    const QSqlDatabase d = m_db->db();
    // Needed for the rows that keep the typed account: the company name is found through it.
    seed::company(d, QStringLiteral("MAXICARE"), QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));
    MasterRecord r = aPatient();
    r.master.AccountNum = QStringLiteral("MAXICARE");
    MasterSaveInput in = newPatient();
    in.optHospPlan = plan;
    in.isAllowNewInsuranceHMOcondition = condition;
    in.IsCompanyPlan = companyPlan;
    const MasterRecord out = saved(d, r, in);
    // Puts the number just drawn in place of the mark.
    const QString expected = account == QStringLiteral("#") ? out.master.HospNum : account;
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("AccountNum"), out.master.HospNum),
             expected);
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospPlan"), out.master.HospNum), code);
    QCOMPARE(out.master.AccountNum, expected);
    QCOMPARE(out.master.HospPlan, code);
    QCOMPARE(out.Company, company);
    // The name is checked on a fresh read too, so the record handed back and one opened later
    // agree.
    QCOMPARE(ReadMasterRecord(d, out.master.HospNum)->Company, company);
}

// Edits four members across the three tables and expects exactly four lines, in table order.
void tst_mastersave::editListsOnlyWhatChanged()
{
    const QSqlDatabase d = m_db->db();
    const MasterRecord first = saved(d, aPatient(), newPatient());
    // Read again rather than taken from the save, the way a form opens a patient.
    MasterRecord r = *ReadMasterRecord(d, first.master.HospNum);
    // The blanks around the name are dropped before it is stored and listed, so the line ends in
    // `DELA CRUZ-REYES` without them.
    r.master.LastName = QStringLiteral("  DELA CRUZ-REYES ");
    // The apostrophe becomes a backquote, the same sign the change lines put around values, which
    // is why the line reads `O`NEIL`.
    r.master.Title = QStringLiteral("O'NEIL");
    r.master2.Father = QStringLiteral("DELA CRUZ, PEDRO SR.");
    r.allergies.AllergyID2 = QStringLiteral("SEAFD");
    QString log;
    const MasterRecord out = saved(d, r, edit(), &log);
    QCOMPARE(log, QStringLiteral("LastName from `DELA CRUZ` to `DELA CRUZ-REYES`\r\n"
                                 "Title from `` to `O`NEIL`\r\n"
                                 "Father from `DELA CRUZ, PEDRO` to `DELA CRUZ, PEDRO SR.`\r\n"
                                 "AllergyID2 from `` to `SEAFD`\r\n"));
    QCOMPARE(out.master.LastName, QStringLiteral("DELA CRUZ-REYES"));
    QCOMPARE(out.master.Title, QStringLiteral("O`NEIL"));
    // From 1 at the first save to 2 for this edit. Allergies count on their own stamp, and their
    // row changed as well.
    QCOMPARE(out.master.EditStamp, qint64(2));
    QCOMPARE(out.allergies.EditStamp, qint64(2));

    // Saved again as it stands: nothing to list, nothing changed.
    const MasterRecord again = saved(d, out, edit(), &log);
    // Since saved() replaces the log, the four lines from before are gone, and an empty text means
    // that this save listed nothing.
    QCOMPARE(log, QString());
    QCOMPARE(masterrows::texts(again.master), masterrows::texts(out.master));
    QCOMPARE(masterrows::texts(ReadMasterRecord(d, first.master.HospNum)->master), masterrows::texts(out.master));
}

void tst_mastersave::birthDates_data()
{
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QDateTime>("given");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QString>("lines");

    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    const QDateTime born(QDate(2024, 3, 5), QTime(14, 30));
    // Birth date lines have no backquotes, and a cleared date leaves the text after "to" empty.
    QTest::newRow("a stored birth date cleared is listed")
        << day << QDateTime() << "MED" << QDateTime() << "BirthDate from 3/5/2024 to \r\n";
    // Under service 13 the time of birth is stored. The old value at midnight is listed without a
    // time, the new one with it.
    QTest::newRow("a newborn keeps the time of birth, as a date") << day << born << "13" << born
                                                                  << "BirthDate from 3/5/2024 to 3/5/2024 2:30:00 "
                                                                     "PM\r\n";
    QTest::newRow("a newborn saved again: nothing changed") << born << born << "13" << born << "";
    // The same input under another service loses its time. What remains equals the stored date, so
    // no line is expected.
    QTest::newRow("another service stores the date alone") << day << born << "MED" << day << "";
    // Here the form gives 3/5/2024 at midnight while 14:30 is stored. The dates agree, so the
    // stored time must survive; writing the given value would lose the time of birth.
    QTest::newRow("a time of birth stored, the date kept under another service: kept")
        << born << day << "MED" << born << "";
    // Once the date itself differs, the stored time no longer belongs to it and goes. The line
    // still shows the old value with its time, 2:30:00 PM.
    QTest::newRow("a time of birth stored, another date under another service: the date alone")
        << born << day.addDays(1) << "MED" << day.addDays(1) << "BirthDate from 3/5/2024 2:30:00 PM to 3/6/2024\r\n";
    QTest::newRow("another date") << day << day.addMonths(1) << "PED" << day.addMonths(1)
                                  << "BirthDate from 3/5/2024 to 4/5/2024\r\n";
    // The date is stored but gets no line, just as the first save of a patient lists none for it.
    QTest::newRow("a date where there was none: not listed") << QDateTime() << day << "MED" << day << "";
}

// Saves twice: the first save puts the "before" value in place, the second is the one under test.
void tst_mastersave::birthDates()
{
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, given);
    QFETCH(QString, service);
    QFETCH(QDateTime, after);
    QFETCH(QString, lines);
    const QSqlDatabase d = m_db->db();
    MasterRecord r = aPatient();
    r.master.BirthDate = before;
    MasterSaveInput in = newPatient();
    // Under any other service expected here, a "before" of 14:30 would already lose its time in
    // this first save, and the rows about a stored time of birth would test nothing.
    in.txtService = QStringLiteral("13"); // the first save keeps the date as given
    r = saved(d, r, in);

    r.master.BirthDate = given;
    in = edit();
    // Only now does the row's own service apply, to the second save.
    in.txtService = service;
    QString log;
    const MasterRecord out = saved(d, r, in, &log);
    QCOMPARE(log, lines);
    QCOMPARE(out.master.BirthDate, after);
    // Stored as a date-time value that both engines compare as such.
    const QVariant value = db::scalar(
        d, QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"), {out.master.HospNum});
    // A cleared date must be stored as NULL, not as some empty or zero value.
    QCOMPARE(value.isNull(), !after.isValid());
    QCOMPARE(db::fromDb(value), after);
    // The bound date must find exactly the one patient there is, which shows that value and column
    // have the same form. Rows without a date are left out, since in SQL nothing equals NULL.
    if (after.isValid())
        QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE BirthDate = ?"),
                            {db::toDb(after)})
                     .toInt(),
                 1);
}

// Follows one patient through the stages of the control number. Each step uses the record from an
// earlier one, so the steps cannot be reordered.
void tst_mastersave::controlNumberComesBackAndStays()
{
    const QSqlDatabase d = m_db->db();
    MasterSaveInput in = newPatient();
    // The box that asks for a number. It stays ticked in every save here, so where no number is
    // drawn another rule must be the cause.
    in.chkFileNum = true;
    // The first save of a new patient: there was no stored record to give a number to.
    QString log;
    const MasterRecord first = saved(d, aPatient(), in, &log);
    QCOMPARE(first.master.FileNum, QString());
    QCOMPARE(counter(d, QStringLiteral("FileNum")), qint64(0));

    // The next save gives one, and the record handed back carries it for the form to show.
    in = edit();
    // Set again because edit() has just built a new input.
    in.chkFileNum = true;
    const MasterRecord second = saved(d, first, in, &log);
    QCOMPARE(second.master.FileNum, QStringLiteral("00000001"));
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("FileNum"), first.master.HospNum),
             QStringLiteral("00000001"));
    QCOMPARE(log, QStringLiteral("FileNum from `` to `00000001`\r\n"));

    // Saved again from that record: the number stays, and no other is drawn.
    const MasterRecord third = saved(d, second, in, &log);
    QCOMPARE(third.master.FileNum, QStringLiteral("00000001"));
    QCOMPARE(log, QString());
    // The counter proves that no number was used up; comparing the record alone would miss one
    // drawn and thrown away.
    QCOMPARE(counter(d, QStringLiteral("FileNum")), qint64(1));

    // A form still holding the record from before the number cannot write its empty box over it.
    QString untouched = QStringLiteral("untouched");
    {
        // SaveMaster is called directly so that the change text it gets can be checked. The record
        // "first" holds the stamp from before the second save, and that is what the refusal goes
        // by. The transaction ends without a commit.
        db::Transaction tx(d);
        QVERIFY_THROWS_EXCEPTION(RecordChangedError, SaveMaster(d, first, in, untouched));
    }
    QCOMPARE(untouched, QStringLiteral("untouched"));
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("FileNum"), first.master.HospNum),
             QStringLiteral("00000001"));

    // A version of an admission never draws one.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET FileNum = NULL"));
    in.IsHistorical = true;
    in.txtIDNum = QStringLiteral("00000007");
    const MasterRecord version = saved(d, *ReadMasterRecord(d, first.master.HospNum), in);
    QCOMPARE(version.master.FileNum, QString());
    QCOMPARE(counter(d, QStringLiteral("FileNum")), qint64(1));
}

// Checks that a failed draw costs the patient the number only, and not the rest of the edit.
void tst_mastersave::controlNumberThatCannotBeDrawn()
{
    const QSqlDatabase d = m_db->db();
    MasterRecord r = saved(d, aPatient(), newPatient());
    // The draw fails inside the save's transaction; the save goes on without a number, and hands back
    // the box that says so for after the transaction, showing none itself.
    modAdmitPatient::NumberProcedures().fileNum = [](const QSqlDatabase& on) -> QVariant {
        // A statement that really fails, run on the save's own connection. PostgreSQL refuses
        // further statements in a transaction after an error until it is rolled back, at least to
        // a savepoint, so an exception thrown without any SQL would not test whether the save can
        // go on. The text returned below would appear as FileNum if the failure went unnoticed.
        db::exec(on, QStringLiteral("SELECT no_such_column FROM Patient_Data.tbAdmLastNumber"));
        return QStringLiteral("never");
    };
    // Typed by hand, to show that the failed draw does not empty the box.
    r.master.FileNum = QStringLiteral("TYPED-7");
    r.master.LastName = QStringLiteral("DELA CRUZ-REYES");
    MasterSaveInput in = edit();
    in.chkFileNum = true;
    QString log;
    modAdmitPatient::NumberRefusal refused;
    const MasterRecord out = saved(d, r, in, &log, &refused);
    // No box may open while the transaction is held, as its locks would then wait for somebody to
    // press a button. The text comes back in "refused" instead.
    QCOMPARE(m_boxes->boxes.texts(), QStringList());
    QCOMPARE(refused.text, QStringLiteral("Unable to assign a new Control Number"));
    QCOMPARE(refused.icon, ui::Icon::Critical);
    QCOMPARE(refused.title, QStringLiteral("Error"));
    QCOMPARE(out.master.FileNum, QStringLiteral("TYPED-7"));
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("FileNum"), r.master.HospNum),
             QStringLiteral("TYPED-7"));
    // The name edited in the same save is stored, so the writes around the failed draw were
    // committed.
    QCOMPARE(stored(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("LastName"), r.master.HospNum),
             QStringLiteral("DELA CRUZ-REYES"));
}

// Covers a save refused because another came first, the same edit made after reopening, and a save
// tried again after a rollback.
void tst_mastersave::editsNeverOverwriteEachOther()
{
    const QSqlDatabase d = m_db->db();
    // The refusal names the clerk, so 1002 needs a row of its own. Bautista and Ramon are seeded
    // in mixed case and expected in capitals.
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("ward2pass"),
                {.lastName = QStringLiteral("Bautista"), .firstName = QStringLiteral("Ramon")});
    MasterRecord base = aPatient();
    // Together with the delete below, this makes both clerks open a patient who has no tbMaster2
    // row, so the other clerk's save has to add that row and not just update one.
    base.master2 = {}; // no second row yet
    const QString hospNum = saved(d, base, newPatient()).master.HospNum;
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbMaster2"));

    // Two clerks open the same patient; the other one saves first.
    const MasterRecord mine = *ReadMasterRecord(d, hospNum);
    // A copy with the same stamps as "mine", as if both had read the patient at the same moment.
    MasterRecord theirs = mine;
    theirs.master.LastName = QStringLiteral("DELA CRUZ-LIM");
    theirs.master2.Mother = QStringLiteral("LIM, ROSA");
    MasterSaveInput them = edit();
    them.employeecode = QStringLiteral("1002");
    {
        // Runs on a connection of its own and commits before mine starts, as another workstation
        // would. The block closes it again.
        auto other = m_db->openAnother();
        QString log;
        saved(other->database(), theirs, them, &log);
    }

    // Mine is refused before anything is written, naming who saved and when.
    MasterRecord edited = mine;
    edited.master.Title = QStringLiteral("DR.");
    QString log = QStringLiteral("kept\r\n");
    {
        db::Transaction tx(d);
        try {
            // "mine" still has the stamps read at the start, while the stored row has moved on by
            // one save.
            SaveMaster(d, edited, edit(), log);
            QFAIL("an edit went over another clerk's save");
        } catch (const RecordChangedError& e) {
            QCOMPARE(e.message(), QStringLiteral("The patient record was changed by BAUTISTA, RAMON (1002) on "
                                                 "12/07/2026 10:15 AM after it was opened here. Nothing was saved; "
                                                 "open it again to see the changes."));
            QCOMPARE(e.editedBy(), QStringLiteral("1002"));
        }
    }
    QCOMPARE(log, QStringLiteral("kept\r\n"));
    // Read after the refusal: the other clerk's name and mother are in place and my title is not,
    // so no part of my edit got in.
    auto now = ReadMasterRecord(d, hospNum);
    QCOMPARE(now->master.LastName, QStringLiteral("DELA CRUZ-LIM"));
    QCOMPARE(now->master.Title, QString(""));
    QCOMPARE(now->master2.Mother, QStringLiteral("LIM, ROSA"));

    // Opened again, the edit goes through on top of theirs.
    MasterRecord reopened = *now;
    reopened.master.Title = QStringLiteral("DR.");
    saved(d, reopened, edit(), &log);
    // The only line is the title. The other clerk's changes are now part of the record edited, so
    // they are neither listed nor undone.
    QCOMPARE(log, QStringLiteral("Title from `` to `DR.`\r\n"));

    // A save rolled back (by a later step of the admission save) leaves the form's record usable.
    MasterRecord current = *ReadMasterRecord(d, hospNum);
    current.master.Age = QStringLiteral("46");
    {
        // Leaves the block without a commit, which rolls the save back and puts the stored stamps
        // back as well.
        db::Transaction tx(d);
        QString ignored;
        // The record returned is dropped on purpose. It has the stamps of a save that was undone,
        // and a form that took it over would be refused next time. "current" still has the right
        // ones.
        SaveMaster(d, current, edit(), ignored);
        // ... the admission writer fails; the caller rolls back
    }
    saved(d, current, edit(), &log);
    // The change is listed in full the second time, as the first attempt left nothing stored.
    QCOMPARE(log, QStringLiteral("Age from `` to `46`\r\n"));
}

// A version is a copy of the patient's data kept for one admission. The test makes one, updates
// it, and then tries to save it as the current record.
void tst_mastersave::versionsOfAnAdmission()
{
    const QSqlDatabase d = m_db->db();
    const MasterRecord current = saved(d, aPatient(), newPatient());
    const QString hospNum = current.master.HospNum;
    const QString idNum = QStringLiteral("00000007");

    // No version yet: the form shows the current record and saves it as the admission's version.
    MasterRecord r = current;
    // One change for each table, so the checks below can tell which tables keep a version and
    // which do not.
    r.master.HouseStreet = QStringLiteral("18 A. MABINI ST.");
    r.master2.Father = QStringLiteral("DELA CRUZ, PEDRO SR.");
    r.allergies.AllergyID2 = QStringLiteral("ASA");
    MasterSaveInput in = edit();
    in.IsHistorical = true;
    in.txtIDNum = idNum;
    QString log;
    // The record still comes from the current rows, with no version key. IsHistorical and the
    // admission number send it to the version tables, and the record returned has that number in
    // VER.
    MasterRecord version = saved(d, r, in, &log);
    QCOMPARE(version.master.VER, idNum);
    QCOMPARE(version.master2.VER, idNum);
    const auto v = ReadMasterRecord(d, hospNum, idNum);
    QVERIFY(v);
    // The changed street and the unchanged name are both in the version, so it holds the whole
    // record and not only the differences.
    QCOMPARE(v->master.HouseStreet, QStringLiteral("18 A. MABINI ST."));
    QCOMPARE(v->master.LastName, QStringLiteral("DELA CRUZ"));
    QCOMPARE(v->master2.Father, QStringLiteral("DELA CRUZ, PEDRO SR."));
    // The current rows keep their values; the allergies, which have no versions, take the change.
    const auto now = ReadMasterRecord(d, hospNum);
    QCOMPARE(now->master.HouseStreet, QStringLiteral("123 RIZAL AVE."));
    QCOMPARE(now->master2.Father, QStringLiteral("DELA CRUZ, PEDRO"));
    QCOMPARE(now->allergies.AllergyID2, QStringLiteral("ASA"));
    // The current row's stamp has not moved, so a form that has the current record open is not
    // refused because of this version.
    QCOMPARE(now->master.EditStamp, qint64(1));

    // The version loaded and saved again is updated in place.
    MasterRecord again = *v;
    // Starts from the version as read, which brings the version's own stamp; that stamp goes from
    // 1 to 2 below.
    again.master.HouseStreet = QStringLiteral("20 A. MABINI ST.");
    version = saved(d, again, in, &log);
    QCOMPARE(log, QStringLiteral("HouseStreet from `18 A. MABINI ST.` to `20 A. MABINI ST.`\r\n"));
    QCOMPARE(version.master.EditStamp, qint64(2));
    // Still one row after two saves: the second updated the version and did not add another.
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMasterHist WHERE HospNum = ?"), {hospNum})
            .toInt(),
        1);

    // A version is never saved over the current record.
    QString untouched;
    // This record has an admission number in VER while the input is not historical. Had it been
    // accepted, old admission data would replace the patient's current data.
    db::Transaction tx(d);
    try {
        SaveMaster(d, version, edit(), untouched);
        QFAIL("a version was saved as the current record");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("The record shown is the version of admission 00000007; open the "
                                             "current record before saving it."));
    }
}

// Each row names one column, the text typed, and either what must read back or the full message of
// the refusal. Columns come from all three tables.
void tst_mastersave::textsAsTypedOrRefusedByName_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // what reads back
    QTest::addColumn<QString>("refusal");  // the message when the text is refused

    // One character outside the basic plane, which QString holds as two units. Fifty of them have
    // a size() of 100, so the rows with it show whether characters or units are counted.
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("Filipino and Spanish accents") << "LastName"
                                                  << "PEÑA-NUÑEZ Y CASTAÑEDA"
                                                  << "PEÑA-NUÑEZ Y CASTAÑEDA"
                                                  << "";
    QTest::newRow("Vietnamese") << "FirstName"
                                << "NGUYỄN THỊ MINH KHAI"
                                << "NGUYỄN THỊ MINH KHAI"
                                << "";
    QTest::newRow("Chinese") << "MiddleName"
                             << "山田太郎"
                             << "山田太郎"
                             << "";
    QTest::newRow("Arabic, right to left") << "HouseStreet"
                                           << "شارع الملك فهد ١٢"
                                           << "شارع الملك فهد ١٢"
                                           << "";
    QTest::newRow("Cyrillic") << "Father"
                              << "ПЕТРОВ, ИВАН"
                              << "ПЕТРОВ, ИВАН"
                              << "";
    QTest::newRow("Devanagari") << "Mother"
                                << "श्रीमती देवी"
                                << "श्रीमती देवी"
                                << "";
    // The letter and its accent are two characters here. They must not be joined into a single É,
    // which looks the same but would no longer equal the text typed.
    QTest::newRow("a combining accent kept apart") << "ContactName"
                                                   << "JOSE\u0301 RIZAL"
                                                   << "JOSE\u0301 RIZAL"
                                                   << "";
    // The doctor is several characters held together by a joiner. Losing or replacing one of them
    // would split the picture.
    QTest::newRow("emoji in remarks") << "PatientFindUsOtherRemarks"
                                      << "REFERRED BY 👩🏽‍⚕️ DR. LIM 🏥"
                                      << "REFERRED BY 👩🏽‍⚕️ DR. LIM 🏥"
                                      << "";
    // Only blanks around a text are dropped; one inside it, a tab included, is left alone.
    QTest::newRow("a tab inside is kept") << "ContactAddress"
                                          << "12 LUNA ST.\tSTA. CRUZ"
                                          << "12 LUNA ST.\tSTA. CRUZ"
                                          << "";
    QTest::newRow("an apostrophe is stored as a backquote") << "LastName"
                                                            << "O'HARA"
                                                            << "O`HARA"
                                                            << "";
    QTest::newRow("blanks around are dropped") << "FirstName"
                                               << "  ANA  "
                                               << "ANA"
                                               << "";
    QTest::newRow("at the column's size, plain")
        << "HouseStreet" << QString(100, QLatin1Char('A')) << QString(100, QLatin1Char('A')) << "";
    // Fifty letters that take two bytes each in UTF-8, 100 bytes in all. They must fit, as the
    // size of 50 counts characters.
    QTest::newRow("at the column's size, accented")
        << "LastName" << QString(50, QChar(0xD1)) << QString(50, QChar(0xD1)) << "";
    QTest::newRow("at the column's size, emoji") << "LastName" << emoji.repeated(50) << emoji.repeated(50) << "";
    QTest::newRow("an allergy code at its size") << "AllergyID2"
                                                 << "ÑÑÑÑÑÑÑÑÑÑ"
                                                 << "ÑÑÑÑÑÑÑÑÑÑ"
                                                 << "";
    // The text is refused and not cut to fit. The message repeats it in full, with the column, its
    // size and the length found.
    QTest::newRow("one over, plain") << "LastName" << QString(51, QLatin1Char('A')) << ""
                                     << "Cannot update LastName to " + QString(51, QLatin1Char('A')) +
                                            ". LastName holds at most 50 characters; this text has 51.";
    // 51 characters, though 102 units in the QString; the message must say 51.
    QTest::newRow("one over, emoji") << "LastName" << emoji.repeated(51) << ""
                                     << "Cannot update LastName to " + emoji.repeated(51) +
                                            ". LastName holds at most 50 characters; this text has 51.";
    QTest::newRow("far over, remarks") << "PatientFindUsOtherRemarks" << QString(300, QLatin1Char('X')) << ""
                                       << "Cannot update PatientFindUsOtherRemarks to " +
                                              QString(300, QLatin1Char('X')) +
                                              ". PatientFindUsOtherRemarks holds at most 200 characters; this text "
                                              "has 300.";
    // Four abbreviations with their periods and three blanks make 21. The two periods in the
    // message are right: one ends the title, the other the sentence.
    QTest::newRow("one over, a title") << "Title"
                                       << "ATTY. GEN. MGR. ENGR."
                                       << ""
                                       << "Cannot update Title to ATTY. GEN. MGR. ENGR.. Title holds at most 20 "
                                          "characters; this text has 21.";
}

void tst_mastersave::textsAsTypedOrRefusedByName()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, refusal);
    const QSqlDatabase d = m_db->db();
    // Once as an insert and once as an update, since the check on length and the handling of the
    // text must hold in both.
    for (bool isNew : {true, false}) {
        MasterRecord r = isNew ? aPatient() : saved(d, aPatient(), newPatient());
        // Copied as a value before the next line writes the typed text through the same pointer;
        // it is compared after a refused edit.
        const QString before = *member(r, column);
        *member(r, column) = typed;
        QString log = QStringLiteral("kept\r\n");
        // Taken after the edit case has saved its patient, so it is the number of rows that the
        // refused save itself must leave unchanged.
        const qint64 rowsBefore =
            db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
        if (!refusal.isEmpty()) {
            {
                db::Transaction tx(d);
                try {
                    SaveMaster(d, r, isNew ? newPatient() : edit(), log);
                    QFAIL("a text too long was taken");
                } catch (const FieldError& e) {
                    QCOMPARE(e.message(), refusal);
                    // The field is checked besides the message because it tells the caller which
                    // box the text came from.
                    QCOMPARE(e.field(), column);
                }
            }
            // Nothing written, nothing listed.
            QCOMPARE(log, QStringLiteral("kept\r\n"));
            QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong(),
                     rowsBefore);
            // The row count cannot show a refused edit that changed the row, so the old value is
            // read back as well. A refused new patient has no row to read.
            if (!isNew) {
                MasterRecord back = *ReadMasterRecord(d, r.master.HospNum);
                QCOMPARE(*member(back, column), before);
            }
            continue;
        }
        // saved() overwrites the text "kept", so the search below looks at this save's lines
        // alone.
        MasterRecord out = saved(d, r, isNew ? newPatient() : edit(), &log);
        QCOMPARE(*member(out, column), expected);
        MasterRecord back = *ReadMasterRecord(d, out.master.HospNum);
        QCOMPARE(*member(back, column), expected);
        // The bare column, read without the record code, must hold the same text.
        QCOMPARE(stored(d, tableOf(column), column, out.master.HospNum), expected);
        // Matches the end of the line, from the backquote before the new value on, as the old
        // value differs between the new and the edited patient.
        QVERIFY(log.contains(QLatin1Char('`') + expected + QStringLiteral("`\r\n")));
    }
}

// PostgreSQL: a save of a new patient's record, or of an edit, run again sends no PREPARE of its own
// (and so no DEALLOCATE after it): inside its transaction, before the COMMIT, the statements standing
// prepared are the ones the first save of the same kind left, its locking reads of the three rows
// among them.
void tst_mastersave::aWarmSavePreparesNothingAgain_data()
{
    QTest::addColumn<bool>("fresh"); // a new patient each time, or edits of one
    QTest::newRow("new patient") << true;
    QTest::newRow("edit") << false;
}

void tst_mastersave::aWarmSavePreparesNothingAgain()
{
    if (!usingPostgres())
        QSKIP("PostgreSQL's prepared statements");
    QFETCH(bool, fresh);
    const QSqlDatabase d = m_db->db();
    // PostgreSQL lists the prepared statements of the current session only, so this must run on
    // the connection that saves. Sorting by name lets two lists be compared directly.
    auto prepared = [&] {
        QStringList names;
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT name FROM pg_prepared_statements ORDER BY name"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    // The patient that the edit row goes on changing. For the other row it is the number each new
    // patient's must differ from.
    const QString hospNum = saved(d, aPatient(), newPatient()).master.HospNum;
    QStringList warm;
    // Run 0 sets the list to compare with; runs 1 and 2 must match it.
    for (int run = 0; run < 3; ++run) {
        MasterRecord record = aPatient();
        if (!fresh) {
            // Read again in each run, because the run before raised the stamps and an older record
            // would be refused.
            const auto stored = ReadMasterRecord(d, hospNum);
            QVERIFY(stored);
            record = *stored;
        }
        // A different name each time, JUAN 0, JUAN 1 and JUAN 2, so that every edit has something
        // to write and none of the runs skips its update.
        record.master.FirstName = QStringLiteral("JUAN %1").arg(run);
        QString lines;
        QStringList inTransaction;
        {
            db::Transaction tx(d);
            const MasterRecord out = SaveMaster(d, record, fresh ? newPatient() : edit(), lines);
            QCOMPARE(out.master.FirstName, QStringLiteral("JUAN %1").arg(run));
            // True for a new patient and false for an edit: it makes sure the run took the path
            // its row is meant to test.
            QCOMPARE(out.master.HospNum != hospNum, fresh);
            // Taken while the transaction is open, when a statement prepared by this save and due
            // to be dropped afterwards would still be listed.
            inTransaction = prepared();
            tx.commit();
        }
        // The first list is taken after the commit, when only the statements that stay prepared
        // are left.
        if (run == 0)
            warm = prepared();
        else
            QCOMPARE(inTransaction, warm);
    }
}

// Runs on QCoreApplication, without a display, so a real message box could not be shown in these
// tests. The moc file is included below because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_mastersave)
#include "tst_mastersave.moc"
