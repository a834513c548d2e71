// The two settings tables: making and completing the required-entry table from each shape a site may
// have, the field-label table's seed, a save and a reset that write everything or nothing, and two
// workstations at once.
#include "HostileTexts.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "settings/rules/EntrySettings.h"

#include <QtTest>

using namespace testsupport;
using namespace entrysettings;

namespace {
const QString kReqTable = QStringLiteral("Patient_Data.tbAdmReqEntrySettings");
const QString kLabelTable = QStringLiteral("Patient_Data.tbAdmLabelEntrySettings");

// The state the required-entry table is put in before CreateReqEntryTable runs on it. ChangedRows
// leaves just two rows, numbers 2 and 28, so the gaps lie before, between and not merely at the
// end.
enum class Shape { Missing, Empty, FirstTwentySix, ChangedRows };

// Asks first because a plain DROP TABLE fails on a table that is not there. The name is joined
// into the statement since SQL cannot bind an identifier as a parameter.
void dropIfThere(const QSqlDatabase& d, const QString& table)
{
    if (db::tableExists(d, table))
        db::exec(d, QStringLiteral("DROP TABLE ") + table);
}

// Inserts without looking for the number first, which lets tests give one entry number a second
// row.
void addReqRow(const QSqlDatabase& d, const QString& id, const QString& entry, int status)
{
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES (?, ?, ?)"),
             {id, entry, status});
}

// Every row as "id:entry:status", in entry order.
QStringList reqRows(const QSqlDatabase& d)
{
    QStringList out;
    for (const ReqEntryRow& r : LoadReqEntrySettings(d))
        out << QStringLiteral("%1:%2:%3").arg(r.entryId, r.entry).arg(r.required ? 1 : 0);
    return out;
}

// Looks the row up by number alone, so it suits numbers held by one row. Where a number has two
// rows, count the matching rows instead, as saveWritesEveryRowByNumber does.
QString statusOf(const QSqlDatabase& d, const QString& id)
{
    return db::scalar(d, QStringLiteral("SELECT Status FROM Patient_Data.tbAdmReqEntrySettings WHERE EntryID = ?"), {id})
        .toString();
}

QString captionOf(const QSqlDatabase& d, const QString& id)
{
    const QVariant v = db::scalar(
        d, QStringLiteral("SELECT InUseLabel FROM Patient_Data.tbAdmLabelEntrySettings WHERE EntryID = ?"), {id});
    // QVariant::toString gives an empty string for NULL as well, so NULL gets its own marker here;
    // without it the empty-caption case could not tell the two apart.
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Another workstation reads the table and keeps its transaction open, so a statement that must
// change the table (PostgreSQL) or a commit (SQLite) waits for it until the lock timeout.
void holdReadLock(const QSqlDatabase& other, const QString& table)
{
    // The transaction is still open on return: the caller must send ROLLBACK on the same
    // connection to let the lock go.
    db::exec(other, QStringLiteral("BEGIN"));
    // ACCESS SHARE is the lock a plain SELECT takes on PostgreSQL, and it conflicts with the
    // exclusive lock DROP TABLE needs. On SQLite a plain BEGIN locks nothing until the first read,
    // so the SELECT is what takes the shared lock.
    if (db::engineOf(other) == db::Engine::PostgreSQL)
        db::exec(other, QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN ACCESS SHARE MODE"));
    else
        db::exec(other, QStringLiteral("SELECT COUNT(*) FROM ") + table);
}
} // namespace

// Lets a Shape travel in a QVariant, as the test data column and QFETCH need. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Shape)

class tst_entrysettingsrules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls init before and cleanup after each test function and each of its data rows, so
    // every case starts on a new TestDb and no row sees another's changes.
    void init();
    void cleanup() { m_db.reset(); }

    void openingCompletesTheTable_data();
    void openingCompletesTheTable();
    void lockedEntries_data();
    void lockedEntries();
    void saveWritesEveryRowByNumber();
    void failingSaveWritesNothing();
    void resetPutsTheDefaultsBack();
    void failingResetKeepsTheTable();
    void twoWorkstationsSaveWholeSettings();
    void twoWorkstationsCompleteTheTableOnce();

    void labelTableIsMadeWithTheWindowsSeed();
    void labelCaptions_data();
    void labelCaptions();
    void tooLongCaptionIsRefusedUnwritten();
    void captionsPastTheColumnAreRefused_data();
    void captionsPastTheColumnAreRefused();
    void labelResetPutsTheDefaultsBack();
    void failingLabelResetKeepsTheTable();

private:
    // Valid between init and cleanup, while m_db is set. The member shares its name with the db
    // namespace, but a name before :: is looked up without regard to functions, so db::exec still
    // works inside the tests.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_entrysettingsrules::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
}

void tst_entrysettingsrules::openingCompletesTheTable_data()
{
    QTest::addColumn<Shape>("shape");
    // Each string has the "id:entry:status" form of reqRows; its number picks the default row it
    // replaces.
    QTest::addColumn<QStringList>("changed"); // rows that differ from the fresh defaults
    QTest::newRow("no table: seeded and completed") << Shape::Missing << QStringList();
    QTest::newRow("empty table: the same rows") << Shape::Empty << QStringList();
    // Entry 3 is stored as 0 where the default is 1, so a completion that overwrote existing rows
    // would show.
    QTest::newRow("rows 1 to 26 only: 27 and 28 added, the others kept")
        << Shape::FirstTwentySix << QStringList{QStringLiteral("3:MiddleName:0")};
    QTest::newRow("changed rows are never touched")
        << Shape::ChangedRows << QStringList{QStringLiteral("2:First Name:0"), QStringLiteral("28:Mobile Number:1")};
}

void tst_entrysettingsrules::openingCompletesTheTable()
{
    QFETCH(Shape, shape);
    QFETCH(QStringList, changed);
    const QSqlDatabase d = db();
    // Clears whatever the new database holds. This alone gives Shape::Empty; the other shapes
    // build on it.
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbAdmReqEntrySettings"));
    if (shape == Shape::Missing)
        dropIfThere(d, kReqTable);
    // A negative seed marks an entry outside the first seeding, which is how 27 and 28 are left
    // out. Comparing with a QByteArray compares the text of the id, not a pointer.
    if (shape == Shape::FirstTwentySix)
        for (const ReqEntryDefault& r : reqEntryDefaults())
            if (r.seed >= 0)
                addReqRow(d, QString::fromLatin1(r.id), QString::fromLatin1(r.entry), r.id == QByteArray("3") ? 0 : r.seed);
    // The other 26 numbers are absent, so completing must go by which numbers are missing and not
    // by whether the table has rows.
    if (shape == Shape::ChangedRows) {
        addReqRow(d, QStringLiteral("2"), QStringLiteral("First Name"), 0);
        addReqRow(d, QStringLiteral("28"), QStringLiteral("Mobile Number"), 1);
    }

    CreateReqEntryTable(d);

    QStringList expected;
    for (const ReqEntryDefault& r : reqEntryDefaults()) {
        // Rows 1 to 23 required, 24 to 28 not, whether seeded or added.
        QString row = QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(r.id), QString::fromLatin1(r.entry)).arg(r.added);
        // Swaps the default for the changed row of the same number. For "28:Mobile Number:1" the
        // section before the first colon is "28", so entry 28 is expected as 1 instead of 0.
        for (const QString& c : changed)
            if (c.section(u':', 0, 0) == QString::fromLatin1(r.id))
                row = c;
        expected << row;
    }
    QCOMPARE(reqRows(d), expected);
    // Counted in SQL as well, so the result does not rest on what LoadReqEntrySettings chooses to
    // return.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings")).toInt(), 28);
    // Opened again: nothing more is added.
    CreateReqEntryTable(d);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings")).toInt(), 28);
    // Depth 0 means no transaction was left open on the connection.
    QCOMPARE(db::Transaction::depth(d), 0);
}

void tst_entrysettingsrules::lockedEntries_data()
{
    QTest::addColumn<QString>("entryId");
    // An empty message means the entry may be switched off.
    QTest::addColumn<QString>("message");
    QTest::newRow("last name") << "1" << "Patient's lastname with ID:1 should always be required";
    QTest::newRow("birth date") << "4" << "Patient birthdate with ID:4 should always be required";
    QTest::newRow("hospitalization plan") << "13" << "Patient hospitalization with ID:13 should always be required";
    QTest::newRow("attending doctor") << "19" << "Patient's attending doctor with ID:19 should always be required";
    QTest::newRow("middle name may be switched off") << "3" << "";
    QTest::newRow("mobile number may be switched off") << "28" << "";
    // The number is compared as text: " 1" and "01" would both equal 1 as integers, yet neither is
    // locked.
    QTest::newRow("the exact text only: blanks") << " 1" << "";
    QTest::newRow("the exact text only: a leading zero") << "01" << "";
}

void tst_entrysettingsrules::lockedEntries()
{
    QFETCH(QString, entryId);
    QFETCH(QString, message);
    // A null and an empty QString compare equal, so the unlocked rows pass whichever of the two
    // comes back.
    QCOMPARE(lockedEntryMessage(entryId), message);
}

void tst_entrysettingsrules::saveWritesEveryRowByNumber()
{
    const QSqlDatabase d = db();
    CreateReqEntryTable(d);
    // A second row with an entry's number gets the status of the last grid row of that number.
    addReqRow(d, QStringLiteral("3"), QStringLiteral("MiddleName"), 1);
    QList<ReqEntryRow> rows = LoadReqEntrySettings(d);
    for (ReqEntryRow& r : rows) {
        if (r.entryId == u"24")
            r.required = true;
        if (r.entryId == u"12")
            r.required = false;
    }
    // The list now holds number 3 three times, the last one off, while the table has two such
    // rows. Both must end at 0, and the count of 2 below also shows that the additional list row
    // was not inserted.
    rows.append({QStringLiteral("3"), QStringLiteral("MiddleName"), false});
    SaveReqEntrySettings(d, rows);
    QCOMPARE(statusOf(d, QStringLiteral("24")), QStringLiteral("1"));
    QCOMPARE(statusOf(d, QStringLiteral("12")), QStringLiteral("0"));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings WHERE EntryID = '3' "
                                          "AND Status = 0"))
                 .toInt(),
             2);
    // Entry 1 was not changed in the list, so it must come out as it went in.
    QCOMPARE(statusOf(d, QStringLiteral("1")), QStringLiteral("1"));
    QCOMPARE(db::Transaction::depth(d), 0);
}

// A site whose table refuses one of the statuses (here a rule on entry 20): the save stops there, and
// the rows written before it are undone with it.
void tst_entrysettingsrules::failingSaveWritesNothing()
{
    const QSqlDatabase d = db();
    dropIfThere(d, kReqTable);
    // The rule lets the defaults in, since entry 20 starts as required, and refuses only switching
    // 20 off. CreateReqEntryTable then fills this empty table without replacing it, so the rule is
    // still there for the save.
    db::exec(d, QStringLiteral("CREATE TABLE Patient_Data.tbAdmReqEntrySettings (EntryID VARCHAR(10), Entry "
                               "VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 1, CHECK (EntryID <> '20' OR Status = 1))"));
    CreateReqEntryTable(d);
    QList<ReqEntryRow> rows = LoadReqEntrySettings(d);
    // One entry before the refused one, the refused one and one after it: 3 and 20 go from 1 to 0,
    // 25 from 0 to 1.
    for (ReqEntryRow& r : rows)
        if (r.entryId == u"3" || r.entryId == u"20" || r.entryId == u"25")
            r.required = !r.required;
    QVERIFY_THROWS_EXCEPTION(db::DbError, SaveReqEntrySettings(d, rows));
    // Entry 3 back at 1 shows the undo; entry 25 still at 0 shows that nothing after the refusal
    // was kept.
    QCOMPARE(statusOf(d, QStringLiteral("3")), QStringLiteral("1"));
    QCOMPARE(statusOf(d, QStringLiteral("20")), QStringLiteral("1"));
    QCOMPARE(statusOf(d, QStringLiteral("25")), QStringLiteral("0"));
    QCOMPARE(db::Transaction::depth(d), 0);
}

void tst_entrysettingsrules::resetPutsTheDefaultsBack()
{
    const QSqlDatabase d = db();
    CreateReqEntryTable(d);
    // There is no WHERE, so every status and every entry text is spoiled. With an unknown number
    // 40 and a second row for 7 added below, updating rows in place would not be enough: the reset
    // has to remove rows too.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = 0, Entry = 'x'"));
    addReqRow(d, QStringLiteral("40"), QStringLiteral("Extra"), 1);
    addReqRow(d, QStringLiteral("7"), QStringLiteral("TownProvince"), 0);
    ResetReqEntrySettings(d);
    QStringList expected;
    for (const ReqEntryDefault& r : reqEntryDefaults())
        expected << QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(r.id), QString::fromLatin1(r.entry)).arg(r.added);
    QCOMPARE(reqRows(d), expected);
    QCOMPARE(db::Transaction::depth(d), 0);
}

// The reset drops the table and makes it again: when it cannot finish (another workstation keeps the
// table busy past the lock timeout) the table is still there with the rows it had.
void tst_entrysettingsrules::failingResetKeepsTheTable()
{
    const QSqlDatabase d = db();
    CreateReqEntryTable(d);
    // A mark that tells kept rows from remade ones: a table made afresh would have entry 3 at 1.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = 0 WHERE EntryID = '3'"));
    auto other = m_db->openAnother();
    holdReadLock(other->database(), kReqTable);
    // Set after the table is ready, and short, so the blocked reset gives up soon instead of
    // holding up the test run.
    m_db->connection->setLockTimeoutMs(300);
    QVERIFY_THROWS_EXCEPTION(db::DbError, ResetReqEntrySettings(d));
    // Ends the other connection's transaction before the checks, so they do not run against its
    // lock.
    db::exec(other->database(), QStringLiteral("ROLLBACK"));
    QCOMPARE(db::Transaction::depth(d), 0);
    QVERIFY(db::tableExists(d, kReqTable));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings")).toInt(), 28);
    QCOMPARE(statusOf(d, QStringLiteral("3")), QStringLiteral("0"));
}

// Two administrators saving at once: each save is whole, so the table holds one of the two
// choices, never a mix of both.
void tst_entrysettingsrules::twoWorkstationsSaveWholeSettings()
{
    // The table is completed before the two workers start, so they compete over saving alone.
    CreateReqEntryTable(db());
    const QList<ReqEntryRow> base = LoadReqEntrySettings(db());
    QList<ReqEntryRow> choices[2] = {base, base};
    // The list is in entry order, so index 19 is entry 20 and the loop reaches nine rows. It
    // starts just past entry 19, the last of the locked ones. Worker 0 saves them all on, worker 1
    // all off, so any mixture matches neither choice.
    for (int w = 0; w < 2; ++w)
        for (int i = 19; i < choices[w].size(); ++i) // entries 20 to 28: all on, or all off
            choices[w][i].required = w == 0;
    // Each worker uses the connection it is handed, not db(). Five rounds give the saves more
    // chances to overlap.
    const QStringList failures =
        onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
            for (int round = 0; round < 5; ++round)
                SaveReqEntrySettings(c, choices[worker]);
        });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    const QList<ReqEntryRow> now = LoadReqEntrySettings(db());
    QVERIFY(now == choices[0] || now == choices[1]);
}

void tst_entrysettingsrules::twoWorkstationsCompleteTheTableOnce()
{
    // With no table at all, both workers may find it missing and try to make and seed it. If both
    // seedings went in, the count would be above 28.
    dropIfThere(db(), kReqTable);
    const QStringList failures =
        onTwoWorkstations(*m_db, [](const QSqlDatabase& c, int) { CreateReqEntryTable(c); });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmReqEntrySettings")).toInt(), 28);
}

void tst_entrysettingsrules::labelTableIsMadeWithTheWindowsSeed()
{
    const QSqlDatabase d = db();
    dropIfThere(d, kLabelTable);
    CreateLabelEntryTable(d);
    const QList<LabelEntryRow> rows = LoadLabelEntrySettings(d);
    QCOMPARE(rows.size(), 15);
    QCOMPARE(rows.at(4).inUseLabel, QStringLiteral("Birth"));
    // The entry text keeps its three trailing blanks while its caption has none; labelCaptions
    // depends on that difference.
    QCOMPARE(rows.at(5).entry, QStringLiteral("Sex   "));
    QCOMPARE(rows.at(5).inUseLabel, QStringLiteral("Sex"));
    // The last row being 15 shows ordering by number: sorted as text, "9" would come last.
    QCOMPARE(rows.at(14).entryId, QStringLiteral("15"));
    // A table with rows is never filled up; rows out of use are not listed.
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbAdmLabelEntrySettings WHERE EntryID <> '8'"));
    // The table now has entry 8 in use and entry 9 with status 0. One listed row means that 9 was
    // hidden and that the missing entries were not put back, unlike in the required-entry table.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, Status) "
                               "VALUES ('9', 'Town/Province', 'Town', 0)"));
    CreateLabelEntryTable(d);
    QCOMPARE(LoadLabelEntrySettings(d).size(), 1);
}

void tst_entrysettingsrules::labelCaptions_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a plain caption as typed") << "Barangay" << "Purok" << "Purok";
    QTest::newRow("the seeded sex row as typed") << "Sex   " << "Gender" << "Gender";
    // The blanks depend on the entry text passed in: "Sex" turns "Gender" into nine characters,
    // while the seeded "Sex   " does not match and leaves it at six.
    QTest::newRow("an entry exactly Sex: three blanks after") << "Sex" << "Gender" << "Gender   ";
    // A null QString bound directly would be stored as SQL NULL, which captionOf would show as
    // "<null>".
    QTest::newRow("an empty caption stays empty, not NULL") << "Barangay" << QString() << "";
    QTest::newRow("a quote goes in as typed") << "Barangay" << "Brgy. O'Donnell" << "Brgy. O'Donnell";
}

void tst_entrysettingsrules::labelCaptions()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const QSqlDatabase d = db();
    CreateLabelEntryTable(d);
    // The number picks the row and the entry text only decides the blanks, so row 8 serves for the
    // Sex cases too.
    SaveLabelEntry(d, QStringLiteral("8"), entry, typed);
    QCOMPARE(captionOf(d, QStringLiteral("8")), stored);
    // The neighbouring row still has its seeded caption, so the update was held to one number.
    QCOMPARE(captionOf(d, QStringLiteral("9")), QStringLiteral("Town/Province"));
    QCOMPARE(db::Transaction::depth(d), 0);
}

void tst_entrysettingsrules::tooLongCaptionIsRefusedUnwritten()
{
    const QSqlDatabase d = db();
    CreateLabelEntryTable(d);
    // 298 typed characters plus the three blanks for "Sex" make 301, one past the limit of 300.
    // The length must therefore be checked after the blanks are added.
    QVERIFY_THROWS_EXCEPTION(db::TooLongError,
                             SaveLabelEntry(d, QStringLiteral("8"), QStringLiteral("Sex"), QString(298, u'x')));
    QCOMPARE(captionOf(d, QStringLiteral("8")), QStringLiteral("Barangay"));
    // Exactly 300 characters, with an entry that gets no blanks, still fits.
    SaveLabelEntry(d, QStringLiteral("8"), QStringLiteral("Barangay"), QString(300, u'x'));
    QCOMPARE(captionOf(d, QStringLiteral("8")).size(), 300);
}

void tst_entrysettingsrules::captionsPastTheColumnAreRefused_data()
{
    hostile::addColumns();
    // The rows are built around kLabelLength and carry the box name a refusal is expected to
    // report.
    hostile::addRows(QStringLiteral("txtToUse"), kLabelLength);
}

// A caption the table holds is stored exactly; one past it is refused naming the "In Use" box, and
// the caption stored stays, on either engine.
void tst_entrysettingsrules::captionsPastTheColumnAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    const QSqlDatabase d = db();
    CreateLabelEntryTable(d);
    if (fits) {
        SaveLabelEntry(d, QStringLiteral("8"), QStringLiteral("Barangay"), text);
        QCOMPARE(captionOf(d, QStringLiteral("8")), text);
        return;
    }
    // The entry is "Barangay", so no blanks are added and the text is measured as it stands.
    const db::LengthFault fault = hostile::refusal([&] { SaveLabelEntry(d, QStringLiteral("8"), QStringLiteral("Barangay"), text); });
    QCOMPARE(fault.box, box);
    QVERIFY2(fault.message.startsWith(QStringLiteral("In Use holds at most 300 characters")),
             qPrintable(fault.message));
    QCOMPARE(captionOf(d, QStringLiteral("8")), QStringLiteral("Barangay"));
}

void tst_entrysettingsrules::labelResetPutsTheDefaultsBack()
{
    const QSqlDatabase d = db();
    CreateLabelEntryTable(d);
    // Status 0 takes entry 3 off the list and the insert below puts 16 on it, so 15 rows would be
    // listed even without a reset. The size check proves little alone; the loop over numbers and
    // captions settles it.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = 'x', Status = 0 "
                               "WHERE EntryID = '3'"));
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, Status) "
                               "VALUES ('16', 'Extra', 'Extra', 1)"));
    ResetLabelEntrySettings(d);
    const QList<LabelEntryRow> rows = LoadLabelEntrySettings(d);
    QCOMPARE(rows.size(), 15);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).entryId, QString::fromLatin1(labelEntryDefaults().at(i).id));
        QCOMPARE(rows.at(i).inUseLabel, QString::fromLatin1(labelEntryDefaults().at(i).label));
    }
    QCOMPARE(db::Transaction::depth(d), 0);
}

void tst_entrysettingsrules::failingLabelResetKeepsTheTable()
{
    const QSqlDatabase d = db();
    CreateLabelEntryTable(d);
    // Differs from the seeded "Barangay", so finding it afterwards shows the old rows survived and
    // were not seeded again.
    SaveLabelEntry(d, QStringLiteral("8"), QStringLiteral("Barangay"), QStringLiteral("Purok"));
    auto other = m_db->openAnother();
    holdReadLock(other->database(), kLabelTable);
    m_db->connection->setLockTimeoutMs(300);
    // The other connection's open read keeps the reset from finishing, so it must throw and leave
    // the table as it was.
    QVERIFY_THROWS_EXCEPTION(db::DbError, ResetLabelEntrySettings(d));
    db::exec(other->database(), QStringLiteral("ROLLBACK"));
    QCOMPARE(db::Transaction::depth(d), 0);
    QVERIFY(db::tableExists(d, kLabelTable));
    QCOMPARE(captionOf(d, QStringLiteral("8")), QStringLiteral("Purok"));
    QCOMPARE(LoadLabelEntrySettings(d).size(), 15);
}

// Supplies main and runs the private slots as tests. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_entrysettingsrules)
#include "tst_entrysettingsrules.moc"
