// The patient master record as the admission form loads it: every column under the member of its
// name, the descriptions of its codes, the values as the form shows them, the versions, the codes of
// the option groups, and the program's column lists against the schema.
#include "MasterRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/MasterCodes.h"
#include "admission/rules/MasterRecord.h"

#include <QSqlQuery>
#include <QtTest>

using namespace testsupport;
using namespace admission;

namespace {

// The patient whose rows the database tests store and read. showsTheRecordAsTheFormDoes also seeds
// it as a company code, and missingRowsReadEmpty asks for 000043 as a number without a row.
const QString kHospNum = QStringLiteral("000042");

// Every text member against the column of its name.
void compareTexts(const QVariantMap& read, const QVariantMap& expected)
{
    // The loop walks the expected map, so a member that only the read map holds is not compared. A
    // failed QVERIFY2 returns from this helper alone: the test is marked as failed, but the caller
    // goes on with its next line.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(read.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": read \"") + read.value(it.key()).toString() +
                            QStringLiteral("\", stored \"") + it.value().toString() + QLatin1Char('"')));
}

// The declared size of a column (0 for a column without one), or -1 when the table lacks it.
int declaredSize(const QSqlDatabase& d, const QString& qualified, const QString& column, QString* type)
{
    // The qualified name is split at its first dot: "x.tbMaster" gives "x" and "tbMaster". A name
    // without a dot would leave the table empty.
    const QString schema = qualified.section(QLatin1Char('.'), 0, 0);
    const QString table = qualified.section(QLatin1Char('.'), 1);
    if (usingPostgres()) {
        // PostgreSQL folds unquoted names to lower case and the catalogue compares them exactly,
        // so the three names are lowered before they are bound. Types without a character length
        // hold NULL there, which COALESCE turns into the 0 that the caller expects.
        QSqlQuery q = db::exec(d,
                               QStringLiteral("SELECT data_type, COALESCE(character_maximum_length, 0) FROM "
                                              "information_schema.columns WHERE table_schema = ? AND table_name = ? "
                                              "AND column_name = ?"),
                               {schema.toLower(), table.toLower(), column.toLower()});
        // No row means no such column or no such table. The type stays unset then, so a caller has
        // to test the size before it looks at the type.
        if (!q.next())
            return -1;
        *type = q.value(0).toString().toUpper();
        return q.value(1).toInt();
    }
    // The names come from the program's lists.
    QSqlQuery q =
        db::exec(d, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") + table + QStringLiteral(")"));
    // Each row of table_info describes one column: field 1 is its name, field 2 the type as
    // written in the CREATE statement. A table that does not exist gives no rows, so it ends at -1
    // like a missing column.
    while (q.next()) {
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) != 0)
            continue;
        *type = q.value(2).toString().toUpper();
        // SQLite keeps the length only inside the type text. For "VARCHAR(10)" the bracket opens
        // at 7 and closes at 10, so two characters from position 8 are taken: 10. "INTEGER" has no
        // bracket and gives 0.
        const qsizetype open = type->indexOf(QLatin1Char('('));
        return open < 0 ? 0 : type->mid(open + 1, type->indexOf(QLatin1Char(')')) - open - 1).toInt();
    }
    return -1;
}

} // namespace

// Qt Test calls a slot ending in _data once, before the slot of the same name, and then runs that
// slot for each row with init and cleanup around it. No row therefore sees what another one
// stored, and the _data slots must do without m_db, which is not set while they run.
class tst_masterrecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void readsEveryColumnUnderItsName();
    void showsTheRecordAsTheFormDoes_data();
    void showsTheRecordAsTheFormDoes();
    void missingRowsReadEmpty();
    void readsTheVersionWithTheCurrentAllergies();
    void columnListsMatchTheSchema_data();
    void columnListsMatchTheSchema();
    void optionCodes_data();
    void optionCodes();
    void createdByLineIsNeverRepeated_data();
    void createdByLineIsNeverRepeated();

private:
    // Owned for the length of one test row: init creates it, cleanup destroys it.
    std::unique_ptr<TestDb> m_db;
};

void tst_masterrecord::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // The tests keep the connection in local variables, which are gone by the time cleanup
    // destroys the database behind it.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
}

void tst_masterrecord::readsEveryColumnUnderItsName()
{
    const QSqlDatabase d = m_db->db();
    // The mark differs for each table (m, m2, a), so that a member filled from the wrong table
    // does not pass as right. The key, the dates and the edit fields get real values on top, as
    // they are checked one by one further down.
    QVariantMap master = masterrows::everyText(MasterTable(), QStringLiteral("m"));
    master.insert(QStringLiteral("HospNum"), kHospNum);
    master.insert(QStringLiteral("BirthDate"), QDateTime(QDate(1958, 3, 14), QTime(0, 0)));
    // The three tables each carry an EditStamp. The values 7, 3 and 2 differ so that the checks
    // below notice when one table's stamp lands in another's record.
    master.insert(QStringLiteral("EditStamp"), 7);
    master.insert(QStringLiteral("EditedBy"), QStringLiteral("1002"));
    master.insert(QStringLiteral("EditedOn"), QDateTime(QDate(2026, 12, 7), QTime(10, 15)));
    masterrows::put(d, MasterTable(), master);
    QVariantMap master2 = masterrows::everyText(Master2Table(), QStringLiteral("m2"));
    master2.insert(QStringLiteral("HospNum"), kHospNum);
    master2.insert(QStringLiteral("EditStamp"), 3);
    masterrows::put(d, Master2Table(), master2);
    QVariantMap allergies = masterrows::everyText(AllergiesTable(), QStringLiteral("a"));
    allergies.insert(QStringLiteral("HospNum"), kHospNum);
    allergies.insert(QStringLiteral("EditStamp"), 2);
    masterrows::put(d, AllergiesTable(), allergies);

    const auto r = ReadMasterRecord(d, kHospNum);
    QVERIFY(r);
    QVERIFY(r->master.found && r->master2.found && r->allergies.found);
    // The expected texts are built afresh, because the stored map by now also holds dates and
    // numbers that are not text members.
    compareTexts(masterrows::texts(r->master), masterrows::everyText(MasterTable(), QStringLiteral("m")));
    compareTexts(masterrows::texts(r->master2), masterrows::everyText(Master2Table(), QStringLiteral("m2")));
    compareTexts(masterrows::texts(r->allergies), masterrows::everyText(AllergiesTable(), QStringLiteral("a")));
    QCOMPARE(r->master.HospNum, kHospNum);
    QCOMPARE(r->master2.HospNum, kHospNum);
    QCOMPARE(r->allergies.HospNum, kHospNum);
    QCOMPARE(r->master.BirthDate, QDateTime(QDate(1958, 3, 14), QTime(0, 0)));
    QCOMPARE(r->master.EditStamp, qint64(7));
    QCOMPARE(r->master.EditedBy, QStringLiteral("1002"));
    QCOMPARE(r->master.EditedOn, QDateTime(QDate(2026, 12, 7), QTime(10, 15)));
    QCOMPARE(r->master2.EditStamp, qint64(3));
    QCOMPARE(r->allergies.EditStamp, qint64(2));
    // Reading without a version leaves VER empty. QCOMPARE takes a null and an empty QString as
    // equal, so either would pass here.
    QCOMPARE(r->master.VER, QString());
}

void tst_masterrecord::showsTheRecordAsTheFormDoes_data()
{
    QTest::addColumn<QVariantMap>("master");  // tbMaster columns besides HospNum (an invalid QVariant: NULL)
    QTest::addColumn<QVariantMap>("master2"); // tbMaster2 columns besides HospNum (empty: no row)
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("classification");
    QTest::addColumn<QVariantMap>("shown"); // members, by column name, as the form gets them
    // The result of BdayEstimateOption: 0 for N and for Null, 1 for Y, -1 for neither. Rows that
    // say nothing about isBDayEstimated expect 0.
    QTest::addColumn<int>("estimateOption");

    const QVariant null;
    const QVariantMap none;
    QTest::newRow("a company account and a patient class show their names")
        << QVariantMap{{"AccountNum", "MAXICARE"}, {"PatientType", "HMO"}} << none << "MAXICARE HEALTHCARE CORPORATION"
        << "HMO / CORPORATE ACCOUNT" << QVariantMap{{"AccountNum", "MAXICARE"}, {"PatientType", "HMO"}} << 0;
    // The account equals the hospital number but for two blanks at its end, so the comparison has
    // to disregard them. The test seeds SOME CORPORATION under the same code, which would appear
    // here if the company table were asked first. The member itself keeps its blanks.
    QTest::newRow("the patient's own account is PERSONAL, whatever the company table holds")
        << QVariantMap{{"AccountNum", "000042  "}} << none << "PERSONAL"
        << "" << QVariantMap{{"AccountNum", "000042  "}} << 0;
    // Neither code is seeded. The descriptions stay empty; the bare code is not shown in their
    // place, and the record is still read.
    QTest::newRow("codes without a description")
        << QVariantMap{{"AccountNum", "NOSUCH"}, {"PatientType", "ZZ"}} << none << ""
        << "" << QVariantMap{} << 0;
    // Blanks go from both ends of the three numbers in tbMaster and the three employers in
    // tbMaster2. HouseStreet and Father are the counter-examples: trimming every text alike would
    // fail on them.
    QTest::newRow("numbers and employers without the blanks around them, other texts as stored")
        << QVariantMap{{"TelNum", " 8734-1120 "},
                       {"CellNum", "  09171234567"},
                       {"PWDID", "PWD-1 "},
                       {"HouseStreet", " 12 LUNA ST. "}}
        << QVariantMap{{"FatherEmployer", " SMC "},
                       {"MotherEmployer", " MERALCO"},
                       {"SpouseEmpName", "PLDT  "},
                       {"Father", " REYES, JOSE "}}
        << ""
        << ""
        << QVariantMap{{"TelNum", "8734-1120"},          {"CellNum", "09171234567"}, {"PWDID", "PWD-1"},
                       {"HouseStreet", " 12 LUNA ST. "}, {"FatherEmployer", "SMC"},  {"MotherEmployer", "MERALCO"},
                       {"SpouseEmpName", "PLDT"},        {"Father", " REYES, JOSE "}}
        << 0;
    QTest::newRow("a backquote stays a backquote")
        << QVariantMap{{"LastName", "O`HARA"}} << QVariantMap{{"Mother", "O`HARA, MARGARET"}} << ""
        << "" << QVariantMap{{"LastName", "O`HARA"}, {"Mother", "O`HARA, MARGARET"}} << 0;
    QTest::newRow("no birth date") << QVariantMap{{"BirthDate", null}} << none << ""
                                   << "" << QVariantMap{{"BirthDate", QDateTime()}} << 0;
    // This date is stored, not NULL, yet it must come back as an invalid QDateTime just like the
    // row above, or the form would show a birth in 1899.
    QTest::newRow("day zero of the old date serial is no date")
        << QVariantMap{{"BirthDate", QDateTime(QDate(1899, 12, 30), QTime(0, 0))}} << none << ""
        << "" << QVariantMap{{"BirthDate", QDateTime()}} << 0;
    // The time has to survive the read; cutting the value down to its date would lose 14:30.
    QTest::newRow("a newborn's time of birth")
        << QVariantMap{{"BirthDate", QDateTime(QDate(2024, 3, 5), QTime(14, 30))}} << none << ""
        << "" << QVariantMap{{"BirthDate", QDateTime(QDate(2024, 3, 5), QTime(14, 30))}} << 0;
    QTest::newRow("estimate: N") << QVariantMap{{"isBDayEstimated", "N"}} << none << ""
                                 << "" << QVariantMap{} << 0;
    // The letters run against the name of the column: Y selects option 1, the exact date, and N
    // option 0, the estimate.
    QTest::newRow("estimate: Y is exact") << QVariantMap{{"isBDayEstimated", "Y"}} << none << ""
                                          << "" << QVariantMap{} << 1;
    // An empty text is not the same as Null here: Null selects option 0, "" selects none. The
    // loader must keep the two apart.
    QTest::newRow("estimate: an empty text selects neither") << QVariantMap{{"isBDayEstimated", ""}} << none << ""
                                                             << "" << QVariantMap{} << -1;
    QTest::newRow("estimate: another letter selects neither") << QVariantMap{{"isBDayEstimated", "X"}} << none << ""
                                                              << "" << QVariantMap{} << -1;
}

void tst_masterrecord::showsTheRecordAsTheFormDoes()
{
    QFETCH(QVariantMap, master);
    QFETCH(QVariantMap, master2);
    QFETCH(QString, company);
    QFETCH(QString, classification);
    QFETCH(QVariantMap, shown);
    QFETCH(int, estimateOption);
    const QSqlDatabase d = m_db->db();
    seed::company(d, QStringLiteral("MAXICARE"), QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));
    // A decoy under the patient's own number, for the row that expects PERSONAL.
    seed::company(d, kHospNum, QStringLiteral("SOME CORPORATION"));
    seed::patientClass(d, QStringLiteral("HMO"), QStringLiteral("HMO / CORPORATE ACCOUNT"));
    master.insert(QStringLiteral("HospNum"), kHospNum);
    masterrows::put(d, MasterTable(), master);
    // An empty map stands for a patient without a tbMaster2 row, so nothing is stored, not even
    // the key.
    if (!master2.isEmpty()) {
        master2.insert(QStringLiteral("HospNum"), kHospNum);
        masterrows::put(d, Master2Table(), master2);
    }

    const auto r = ReadMasterRecord(d, kHospNum);
    QVERIFY(r);
    QCOMPARE(r->Company, company);
    QCOMPARE(r->Classification, classification);
    // Both tables go into one map so that a data row can name a member of either. For a name found
    // in both, the text of tbMaster2 replaces that of tbMaster.
    QVariantMap members = masterrows::texts(r->master);
    members.insert(masterrows::texts(r->master2));
    // Only the members named by the data row are compared. With an empty map the row rests on the
    // two descriptions and the estimate option.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // BirthDate is a date and not among the texts, so it is compared on the record itself. Two
        // invalid QDateTime values count as equal, which is how the rows without a date pass.
        if (it.key() == QStringLiteral("BirthDate"))
            QCOMPARE(r->master.BirthDate, it.value().toDateTime());
        else
            QCOMPARE(members.value(it.key()).toString(), it.value().toString());
    }
    QCOMPARE(BdayEstimateOption(r->master.isBDayEstimated), estimateOption);
}

void tst_masterrecord::missingRowsReadEmpty()
{
    const QSqlDatabase d = m_db->db();
    // The tbMaster row alone is enough for a record. The other two tables then report found as
    // false and leave their texts empty.
    masterrows::put(d, MasterTable(), {{"HospNum", kHospNum}, {"LastName", "REYES"}});
    const auto r = ReadMasterRecord(d, kHospNum);
    QVERIFY(r);
    QCOMPARE(r->master.LastName, QStringLiteral("REYES"));
    QVERIFY(!r->master2.found);
    QVERIFY(!r->allergies.found);
    for (const QVariant& v : masterrows::texts(r->master2))
        QVERIFY(v.toString().isEmpty());
    for (const QVariant& v : masterrows::texts(r->allergies))
        QVERIFY(v.toString().isEmpty());
    // Without a tbMaster row there is no record at all, unlike the missing side tables above.
    QVERIFY(!ReadMasterRecord(d, QStringLiteral("000043")));
    // A version that does not exist gives no record either: the read does not fall back to the
    // current row, which is there.
    QVERIFY(!ReadMasterRecord(d, kHospNum, QStringLiteral("00000001")));
}

void tst_masterrecord::readsTheVersionWithTheCurrentAllergies()
{
    const QSqlDatabase d = m_db->db();
    const QString version = QStringLiteral("00000007");
    // Stores one full row whose mark and stamp tell where it came from. VER is added only for the
    // history tables; the current rows are stored without it.
    const auto put = [&](const TableDef& def, const QString& mark, const QString& ver, int stamp) {
        QVariantMap row = masterrows::everyText(def, mark);
        row.insert(QStringLiteral("HospNum"), kHospNum);
        if (!ver.isEmpty())
            row.insert(QStringLiteral("VER"), ver);
        row.insert(QStringLiteral("EditStamp"), stamp);
        masterrows::put(d, def, row);
    };
    put(MasterTable(), QStringLiteral("now"), {}, 5);
    put(Master2Table(), QStringLiteral("now2"), {}, 5);
    // The allergies have a single row here, without a version, and both versions read below are
    // expected to show it.
    put(AllergiesTable(), QStringLiteral("a"), {}, 1);
    put(MasterTable(true), QStringLiteral("v7"), version, 2);
    put(Master2Table(true), QStringLiteral("v7b"), version, 2);
    // A later version that kept only its first row.
    put(MasterTable(true), QStringLiteral("v8"), QStringLiteral("00000008"), 3);

    const auto v7 = ReadMasterRecord(d, kHospNum, version);
    QVERIFY(v7);
    // The expected texts come from the current table's list although the row lies in the history
    // table. That works because the two lists name the same columns, which
    // columnListsMatchTheSchema checks.
    compareTexts(masterrows::texts(v7->master), masterrows::everyText(MasterTable(), QStringLiteral("v7")));
    compareTexts(masterrows::texts(v7->master2), masterrows::everyText(Master2Table(), QStringLiteral("v7b")));
    compareTexts(masterrows::texts(v7->allergies), masterrows::everyText(AllergiesTable(), QStringLiteral("a")));
    QCOMPARE(v7->master.VER, version);
    QCOMPARE(v7->master2.VER, version);
    // The stamp is that of the version row, 2, and not the 5 of the current row.
    QCOMPARE(v7->master.EditStamp, qint64(2));
    QVERIFY(v7->master2.found && v7->allergies.found);

    // With versions 7 and 8 stored beside them, a read without a version must still return the
    // current rows.
    const auto now = ReadMasterRecord(d, kHospNum);
    QVERIFY(now);
    compareTexts(masterrows::texts(now->master), masterrows::everyText(MasterTable(), QStringLiteral("now")));
    compareTexts(masterrows::texts(now->master2), masterrows::everyText(Master2Table(), QStringLiteral("now2")));
    QCOMPARE(now->master.VER, QString());
    QCOMPARE(now->master.EditStamp, qint64(5));

    // Version 8 has no second row. The gap must stay a gap: filling it from version 7 or from the
    // current tbMaster2 would mix two states of the patient. The allergies are still found, as
    // they do not depend on the version.
    const auto v8 = ReadMasterRecord(d, kHospNum, QStringLiteral("00000008"));
    QVERIFY(v8);
    compareTexts(masterrows::texts(v8->master), masterrows::everyText(MasterTable(), QStringLiteral("v8")));
    QVERIFY(!v8->master2.found);
    QCOMPARE(v8->master2.Father, QString());
    QVERIFY(v8->allergies.found);
    QVERIFY(!ReadMasterRecord(d, kHospNum, QStringLiteral("00000009")));
}

void tst_masterrecord::columnListsMatchTheSchema_data()
{
    // An index into the array in columnListsMatchTheSchema, so the order here and there must
    // agree.
    QTest::addColumn<int>("table");
    QTest::newRow("tbMaster") << 0;
    QTest::newRow("tbMasterHist") << 1;
    QTest::newRow("tbMaster2") << 2;
    QTest::newRow("tbMaster2Hist") << 3;
    QTest::newRow("tbMasterAllergies") << 4;
}

void tst_masterrecord::columnListsMatchTheSchema()
{
    QFETCH(int, table);
    // Each history table stands directly after its current table: 1 belongs to 0 and 3 to 2. The
    // check at the end of the test relies on this when it steps back by one.
    const TableDef* tables[] = {&MasterTable(), &MasterTable(true), &Master2Table(), &Master2Table(true),
                                &AllergiesTable()};
    const TableDef& def = *tables[table];
    const QSqlDatabase d = m_db->db();
    QVector<ColumnDef> all = def.key + def.columns;
    // The edit columns are added here to the key and the other columns, so that they are checked
    // against the schema in the same way. EditedBy must hold exactly 10 characters.
    all += {{kEditStamp, ColumnKind::Integer}, {kEditedBy, ColumnKind::Text, 10}, {kEditedOn, ColumnKind::DateTime}};
    for (const ColumnDef& c : all) {
        QString type;
        const int size = declaredSize(d, def.table, c.name, &type);
        // This has to come before the type checks, as the type is not filled in for a missing
        // column.
        QVERIFY2(size >= 0, qPrintable(def.table + QStringLiteral(" lacks ") + c.name));
        if (c.kind == ColumnKind::Text) {
            // One test for both engines: CHAR occurs in VARCHAR as well as in PostgreSQL's
            // CHARACTER VARYING.
            QVERIFY2(type.contains(QStringLiteral("CHAR")), qPrintable(c.name + QStringLiteral(": ") + type));
            // The sizes must be equal, not merely sufficient. A list that allows more than the
            // column, or less, fails alike.
            QVERIFY2(size == c.size,
                     qPrintable(c.name + QStringLiteral(": %1 in the schema, %2 in the list").arg(size).arg(c.size)));
        } else if (c.kind == ColumnKind::DateTime) {
            // PostgreSQL reports the longer "timestamp without time zone", so only the start is
            // compared.
            QVERIFY2(type.startsWith(QStringLiteral("TIMESTAMP")), qPrintable(c.name + QStringLiteral(": ") + type));
        } else {
            // Any kind other than text or date ends here and must be some integer type; INTEGER
            // and BIGINT both contain INT.
            QVERIFY2(type.contains(QStringLiteral("INT")), qPrintable(c.name + QStringLiteral(": ") + type));
        }
    }
    // A version has every column of its current table, so that the copy after a save goes by name.
    if (table == 1 || table == 3) {
        const TableDef& current = *tables[table - 1];
        QCOMPARE(def.columns.size(), current.columns.size());
        // Names must agree position by position, not just as a set. The comparison of the sizes
        // above ends the test on a difference, so the index stays within both lists.
        for (qsizetype i = 0; i < def.columns.size(); ++i)
            QCOMPARE(def.columns.at(i).name, current.columns.at(i).name);
        // The key of a version is two columns with VER as the second. The size is checked first,
        // because at(1) requires that entry to exist.
        QCOMPARE(def.key.size(), 2);
        QCOMPARE(def.key.at(1).name, QStringLiteral("VER"));
    }
}

void tst_masterrecord::optionCodes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QVariant>("stored"); // an invalid QVariant: NULL
    QTest::addColumn<int>("option");      // what the loader selects (-1: none)
    QTest::addColumn<QString>("written"); // what that option stores

    const QVariant null;
    QTest::newRow("plan C") << "plan" << QVariant("C") << 1 << "C";
    QTest::newRow("plan I") << "plan" << QVariant("I") << 2 << "I";
    QTest::newRow("plan O") << "plan" << QVariant("O") << 3 << "O";
    QTest::newRow("plan P") << "plan" << QVariant("P") << 0 << "P";
    QTest::newRow("plan empty shows none") << "plan" << QVariant("") << -1 << "";
    QTest::newRow("plan Null shows none") << "plan" << null << -1 << "";
    // Plan letters are compared with their case, and this one falls to option 0. Writing that
    // option back turns a stored c into P.
    QTest::newRow("plan c in small letters reads as Self-Pay") << "plan" << QVariant("c") << 0 << "P";
    QTest::newRow("sex M") << "sex" << QVariant("M") << 0 << "M";
    // Unlike the plan, the sex is recognised in either case: f selects option 1 and is written
    // back as F.
    QTest::newRow("sex f in small letters") << "sex" << QVariant("f") << 1 << "F";
    QTest::newRow("sex empty") << "sex" << QVariant("") << -1 << "";
    QTest::newRow("sex Null") << "sex" << null << -1 << "";
    // A letter outside M and F selects nothing, and no choice is written as an empty text.
    QTest::newRow("sex other") << "sex" << QVariant("U") << -1 << "";
    // The only group where Null selects an option. Writing it back stores N, while the other three
    // groups show no choice for Null.
    QTest::newRow("estimate Null reads as Estimate") << "estimate" << null << 0 << "N";
    QTest::newRow("estimate N") << "estimate" << QVariant("N") << 0 << "N";
    QTest::newRow("estimate Y") << "estimate" << QVariant("Y") << 1 << "Y";
    QTest::newRow("estimate empty") << "estimate" << QVariant("") << -1 << "";
    QTest::newRow("estimate y in small letters") << "estimate" << QVariant("y") << -1 << "";
    QTest::newRow("found us W") << "findus" << QVariant("W") << 0 << "W";
    QTest::newRow("found us H") << "findus" << QVariant("H") << 1 << "H";
    QTest::newRow("found us P") << "findus" << QVariant("P") << 2 << "P";
    QTest::newRow("found us O") << "findus" << QVariant("O") << 3 << "O";
    QTest::newRow("found us empty") << "findus" << QVariant("") << -1 << "";
    QTest::newRow("found us Null") << "findus" << null << -1 << "";
    // Case matters here too, but an unmatched letter selects none, where the plan falls back to
    // option 0.
    QTest::newRow("found us w in small letters") << "findus" << QVariant("w") << -1 << "";
}

void tst_masterrecord::optionCodes()
{
    QFETCH(QString, group);
    QFETCH(QVariant, stored);
    QFETCH(int, option);
    QFETCH(QString, written);
    // A stored Null reaches the record as a null text, "" as an empty one.
    const QSqlDatabase d = m_db->db();
    // The same value goes into all four columns, whatever the group. Only the column of the group
    // under test is read below, so a C in Sex does no harm.
    masterrows::put(d, MasterTable(),
                    {{"HospNum", kHospNum}, {"HospPlan", stored}, {"Sex", stored}, {"isBDayEstimated", stored}});
    masterrows::put(d, Master2Table(), {{"HospNum", kHospNum}, {"PatientFindUs", stored}});
    const auto r = ReadMasterRecord(d, kHospNum);
    QVERIFY(r);

    // A start value that no data row expects. Each branch replaces it, then turns the option back
    // into its code, so that reading and writing are tested as a pair.
    int read = -2;
    QString code;
    if (group == QStringLiteral("plan")) {
        read = HospPlanOption(r->master.HospPlan);
        code = SetHospPlanCode(read);
    } else if (group == QStringLiteral("sex")) {
        read = SexOption(r->master.Sex);
        code = SexCode(read);
    } else if (group == QStringLiteral("estimate")) {
        read = BdayEstimateOption(r->master.isBDayEstimated);
        code = BdayEstimateCode(read);
    } else {
        read = FindUsOption(r->master2.PatientFindUs);
        code = FindUsCode(read);
    }
    QCOMPARE(read, option);
    // This comparison cannot tell a null QString from an empty one, hence the separate check for
    // null that follows.
    QCOMPARE(code, written);
    QVERIFY(!code.isNull()); // none chosen stores "", not Null
}

void tst_masterrecord::createdByLineIsNeverRepeated_data()
{
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<QString>("expected");
    // The line break comes before the new line even when there is no text yet, so the result
    // starts with one.
    QTest::newRow("first load") << ""
                                << "1001"
                                << "\nCreated by: 1001";
    QTest::newRow("after other lines") << "bal: 150.00"
                                       << "1001"
                                       << "bal: 150.00\nCreated by: 1001";
    // The old line is taken out together with its line break, which leaves an empty text, and the
    // line is then added again: the result equals the input.
    QTest::newRow("loaded again") << "\nCreated by: 1001"
                                  << "1001"
                                  << "\nCreated by: 1001";
    // The old line goes by its label and not by the name after it: 1001 gives way to 1002 instead
    // of staying above it.
    QTest::newRow("a version made by another clerk") << "\nCreated by: 1001"
                                                     << "1002"
                                                     << "\nCreated by: 1002";
    // A line in the middle is removed and the new one is put at the end. The \r\n after Note is
    // kept and not turned into \n.
    QTest::newRow("other lines kept as they are") << "Note\r\nCreated by: 1001\nbal: 5"
                                                  << "1001"
                                                  << "Note\r\nbal: 5\nCreated by: 1001";
}

void tst_masterrecord::createdByLineIsNeverRepeated()
{
    QFETCH(QString, information);
    QFETCH(QString, createdBy);
    QFETCH(QString, expected);
    const QString once = InformationWithCreatedBy(information, createdBy);
    QCOMPARE(once, expected);
    // A second pass over the result must change nothing, since the text may already carry the line
    // when it is loaded again.
    QCOMPARE(InformationWithCreatedBy(once, createdBy), expected);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_masterrecord)
#include "tst_masterrecord.moc"
