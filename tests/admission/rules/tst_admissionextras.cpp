// The rows that belong one to an admission besides the admission row: the extras row and the
// guarantor, other-guarantor and informant rows, as the admission save writes them (values, change
// lines, the department flags of a new row, one row per admission when two first saves meet); the
// patient-information update list; and the admission loaders' rules.
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/AdmissionContacts.h"
#include "admission/rules/AdmissionExtras.h"
#include "admission/rules/PatientInfoUpdates.h"
#include "admission/rules/StoredAdmission.h"
#include "platform/db/Transaction.h"

#include <QMutex>
#include <QSemaphore>
#include <QSqlQuery>
#include <QtTest>

using namespace testsupport;
using namespace admission;

namespace {

// Saves rows under one admission number and reads them back as text, checking both the stored
// columns and the change lines that the save returns. The helpers savedExtras() and savedContact()
// give each save its own committed transaction, and rowOf() and rowsOf() look at the result
// afterwards. A second save of the same admission must change the row, not add one, even when two
// workstations make their first save together. The later tests call the loaders' functions
// directly, with tables of stored values and expected results. Each test and data row works in a
// new database.
const QString kIDNum = QStringLiteral("00026201");

// A table's columns as text (Null reads "<null>"), from the program's lists of the tables only.
QMap<QString, QString> rowOf(const QSqlDatabase& d, const TableDef& def, const QString& idNum)
{
    // Reads the first row of the admission. With no row the map stays empty, and a look-up in it
    // then gives an empty text just as a stored empty text would; where that matters, check the
    // size of the map too.
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT * FROM ") + def.table + QStringLiteral(" WHERE IDNum = ?"), {idNum});
    QMap<QString, QString> out;
    if (!q.next())
        return out;
    for (const ColumnDef& c : def.columns) {
        const QVariant v = q.record().value(c.name);
        // Null gets a mark of its own because StoredText() turns it into an empty text, which
        // would hide the difference.
        out.insert(c.name, v.isNull() ? QStringLiteral("<null>") : StoredText(v));
    }
    return out;
}

// Counts instead of reading, to show that a second save did not leave a second row; rowOf() alone
// would not notice.
int rowsOf(const QSqlDatabase& d, const TableDef& def, const QString& idNum)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM ") + def.table + QStringLiteral(" WHERE IDNum = ?"),
                      {idNum})
        .toInt();
}

// The common starting point of the extras tests. An edit test saves it, takes a new copy, changes
// one member and then expects exactly one change line, so a change to these values also changes
// the expected lines below.
ExtrasRecord someExtras()
{
    ExtrasRecord x;
    x.CashBasis = true;
    x.AdmissionTypeID = QStringLiteral("ELE");
    x.PatientClass = QStringLiteral("PAY");
    x.PatientType = QStringLiteral("2");
    x.VIP = true;
    x.HowAdmitted = QStringLiteral("S");
    x.Remarks = QStringLiteral("PAYS BY CHECK");
    x.DietID = QStringLiteral("LS");
    x.DietRemarks = QStringLiteral("NO SALT");
    x.PackageID = QStringLiteral("PKG1");
    x.NoticeOfAdmID = QStringLiteral("TEL");
    x.DTR = true;
    return x;
}

// Runs one save in a transaction of its own, since SaveExtras() throws outside of one, and returns
// the change lines of this save alone. The credit limit is "0" unless a test is about it.
QString savedExtras(const QSqlDatabase& d, const ExtrasRecord& x, const QString& creditLimit = QStringLiteral("0"))
{
    QString lines;
    db::Transaction tx(d);
    SaveExtras(d, kIDNum, x, creditLimit, lines);
    tx.commit();
    return lines;
}

// The same frame for one contact row; an empty result means that the save found nothing changed.
QString savedContact(const QSqlDatabase& d, ContactRow kind, const ContactRecord& c)
{
    QString lines;
    db::Transaction tx(d);
    SaveContact(d, kind, kIDNum, c, lines);
    tx.commit();
    return lines;
}

} // namespace

// Opens a new database before each test function and each data row, so the first save in a test is
// always the first for that admission.
class tst_admissionextras : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The extras row
    void newExtrasRowHasEveryColumn();
    void editOfExtras_data();
    void editOfExtras();
    void unchangedExtrasAddNoLines();
    void creditLine_data();
    void creditLine();
    void extrasOnlyInsideTheSave();

    // The contact persons
    void newAdmissionWritesThreeEmptyContacts();
    void contactColumns_data();
    void contactColumns();

    // One row per admission
    void twoFirstSavesMakeOneRow_data();
    void twoFirstSavesMakeOneRow();

    // The update list
    void updateLines();
    void updateListFailureReachesTheCaller();

    // The loaders' rules
    void roomRate_data();
    void roomRate();
    void options_data();
    void options();
    void storedText_data();
    void storedText();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Empty outside a test: init() fills it and cleanup() drops it, so db() may be used only in
    // between.
    std::unique_ptr<TestDb> m_db;
};

void tst_admissionextras::initTestCase()
{
    initTestEnvironment();
}

// The tests insert no admission row; the extras and contact rows are saved without one.
void tst_admissionextras::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
}

void tst_admissionextras::cleanup()
{
    m_db.reset();
}

// ---------------------------------------------------------------- the extras row

// A new row: the nine department flags "1", every column as the form holds it, and a change line for
// every value written that is not empty, from an empty old value.
void tst_admissionextras::newExtrasRowHasEveryColumn()
{
    ExtrasRecord x = someExtras();
    // Blanks at both ends and an apostrophe, to follow one text through the cleaning into both the
    // column and the change line.
    x.Remarks = QStringLiteral("  O'NEIL PAYS  ");
    const QString lines = savedExtras(db(), x, QStringLiteral("2500"));
    const QMap<QString, QString> row = rowOf(db(), ExtrasTable(), kIDNum);
    // The nine flags are not in the form's record; the save adds them when it makes the row.
    for (const QString& f : DepartmentFlags())
        QCOMPARE(row.value(f), QStringLiteral("1"));
    QCOMPARE(row.value("OkeyPH"), QStringLiteral("0")); // Cash Basis ticked
    QCOMPARE(row.value("AdmissionTypeID"), QStringLiteral("ELE"));
    QCOMPARE(row.value("PatientClass"), QStringLiteral("PAY"));
    QCOMPARE(row.value("PatientType"), QStringLiteral("2"));
    QCOMPARE(row.value("VIP"), QStringLiteral("1"));
    QCOMPARE(row.value("Confidential"), QStringLiteral("0"));
    QCOMPARE(row.value("HowAdmitted"), QStringLiteral("S"));
    QCOMPARE(row.value("Remarks"), QStringLiteral("O`NEIL PAYS")); // trimmed, the apostrophe a backquote
    QCOMPARE(row.value("DietID"), QStringLiteral("LS"));
    QCOMPARE(row.value("DietRemarks"), QStringLiteral("NO SALT"));
    QCOMPARE(row.value("CreditLine"), QStringLiteral("2500"));
    QCOMPARE(row.value("PackageID"), QStringLiteral("PKG1"));
    QCOMPARE(row.value("NoticeOfAdmID"), QStringLiteral("TEL"));
    QCOMPARE(row.value("DTR"), QStringLiteral("1"));
    QCOMPARE(row.value("Transient"), QStringLiteral("0"));

    // The whole text is compared, so the order counts as well: the flags first, then the columns
    // one after another. A switch that is off is written as "0", which is a value and not an empty
    // text, and so has a line too.
    QStringList expected;
    for (const QString& f : DepartmentFlags())
        expected << f + QStringLiteral(" from `` to `1`");
    expected << "OkeyPH from `` to `0`"
             << "AdmissionTypeID from `` to `ELE`"
             << "PatientClass from `` to `PAY`"
             << "PatientType from `` to `2`"
             << "VIP from `` to `1`"
             << "Confidential from `` to `0`"
             << "HowAdmitted from `` to `S`"
             << "WithDrOrder from `` to `0`"
             << "Remarks from `` to `O`NEIL PAYS`"
             << "Transfered from `` to `0`"
             << "DietID from `` to `LS`"
             << "DietRemarks from `` to `NO SALT`"
             << "CreditLine from `` to `2500`"
             << "PAD from `` to `0`"
             << "PackageID from `` to `PKG1`"
             << "SeniorCitizen from `` to `0`"
             << "NoticeOfAdmID from `` to `TEL`"
             << "Transient from `` to `0`"
             << "DTR from `` to `1`";
    // Every line ends with CR LF, the last one included.
    QCOMPARE(lines, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// An edit writes what the form holds now; the department flags of the row stay as stored, whatever
// the hospital's other programs set them to.
void tst_admissionextras::editOfExtras_data()
{
    // The first column names the member to change, the second the table column to read, then come
    // the stored text and the only change line expected.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("line");
    // The column holds the opposite of the tick: Cash Basis on is stored as 0, so taking the tick
    // off gives 1.
    QTest::newRow("Cash Basis unticked: OkeyPH 1") << "CashBasis"
                                                   << "OkeyPH"
                                                   << "1"
                                                   << "OkeyPH from `0` to `1`";
    // Clearing a value is a change like any other: the column becomes empty and the line shows
    // nothing between the second pair of backquotes.
    QTest::newRow("how admitted: none") << "HowAdmitted"
                                        << "HowAdmitted"
                                        << ""
                                        << "HowAdmitted from `S` to ``";
    QTest::newRow("patient type: none") << "PatientType"
                                        << "PatientType"
                                        << ""
                                        << "PatientType from `2` to ``";
    // The apostrophe becomes a backquote, the same sign that encloses the values in a line. A line
    // can therefore not be split at its backquotes.
    QTest::newRow("remarks with an apostrophe") << "Remarks"
                                                << "Remarks"
                                                << "RELATIVE`S CHECK"
                                                << "Remarks from `PAYS BY CHECK` to `RELATIVE`S CHECK`";
    QTest::newRow("senior citizen ticked") << "SeniorCitizen"
                                           << "SeniorCitizen"
                                           << "1"
                                           << "SeniorCitizen from `0` to `1`";
}

void tst_admissionextras::editOfExtras()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, line);
    savedExtras(db(), someExtras());
    // Sets two flags to 0 between the saves, as another program might. The second save must
    // neither put them back to 1 nor write a line about them.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET OkeyLAb = 0, OkeyXray = 0 WHERE IDNum = ?"),
             {kIDNum});
    ExtrasRecord x = someExtras();
    // A new data row needs a branch here. Without one nothing would be changed, and the comparison
    // of the change line would fail.
    if (field == u"CashBasis")
        x.CashBasis = false;
    else if (field == u"HowAdmitted")
        x.HowAdmitted.clear();
    else if (field == u"PatientType")
        x.PatientType.clear();
    else if (field == u"Remarks")
        x.Remarks = QStringLiteral("RELATIVE'S CHECK");
    else if (field == u"SeniorCitizen")
        x.SeniorCitizen = true;
    const QString lines = savedExtras(db(), x);
    QCOMPARE(lines, line + QStringLiteral("\r\n"));
    const QMap<QString, QString> row = rowOf(db(), ExtrasTable(), kIDNum);
    QCOMPARE(row.value(column), stored);
    QCOMPARE(row.value("OkeyLAb"), QStringLiteral("0"));
    QCOMPARE(row.value("OkeyXray"), QStringLiteral("0"));
    // A flag that nobody touched still has the 1 of the first save.
    QCOMPARE(row.value("OkeyRTS"), QStringLiteral("1"));
    QCOMPARE(rowsOf(db(), ExtrasTable(), kIDNum), 1);
}

// A save that changes nothing adds no line, also where the database keeps a switch as a number and a
// credit line with its decimals.
void tst_admissionextras::unchangedExtrasAddNoLines()
{
    // The limit is given as 1500.5 first and as 1500.50 the second time. Both come to the same
    // credit line, so comparing must not go by the text as it was typed.
    savedExtras(db(), someExtras(), QStringLiteral("1500.5"));
    QCOMPARE(rowOf(db(), ExtrasTable(), kIDNum).value("CreditLine"), QStringLiteral("1500.5"));
    QCOMPARE(savedExtras(db(), someExtras(), QStringLiteral("1500.50")), QString());
}

// An empty limit and a text that is no number both end as "0", so the column gets a number in
// every case; 1500.50 loses its last zero.
void tst_admissionextras::creditLine_data()
{
    QTest::addColumn<QString>("limit"); // what the room's credit limit look-up gave
    QTest::addColumn<QString>("stored");
    QTest::newRow("a whole number") << "2500"
                                    << "2500";
    QTest::newRow("with centavos") << "1500.50"
                                   << "1500.5";
    QTest::newRow("setting off") << "0"
                                 << "0";
    QTest::newRow("no such room") << ""
                                  << "0";
    QTest::newRow("no number") << "N/A"
                               << "0";
}

void tst_admissionextras::creditLine()
{
    QFETCH(QString, limit);
    QFETCH(QString, stored);
    // Checks the conversion alone first, then the same limit through a save and back from the
    // database.
    QCOMPARE(CreditLineValue(limit), stored);
    savedExtras(db(), someExtras(), limit);
    QCOMPARE(rowOf(db(), ExtrasTable(), kIDNum).value("CreditLine"), stored);
}

// Neither save may run without an open transaction: each throws a database error, and no extras
// row is left behind.
void tst_admissionextras::extrasOnlyInsideTheSave()
{
    QString lines;
    QVERIFY_THROWS_EXCEPTION(db::DbError, SaveExtras(db(), kIDNum, someExtras(), QStringLiteral("0"), lines));
    QVERIFY_THROWS_EXCEPTION(db::DbError, SaveContact(db(), ContactRow::Guarantor, kIDNum, ContactRecord{}, lines));
    QCOMPARE(rowsOf(db(), ExtrasTable(), kIDNum), 0);
}

// ---------------------------------------------------------------- the contact persons

void tst_admissionextras::newAdmissionWritesThreeEmptyContacts()
{
    // An empty contact still makes a row, but with no change lines, because its values are as
    // empty as the old ones.
    for (const ContactRow kind : {ContactRow::Guarantor, ContactRow::OtherGuarantor, ContactRow::Informant})
        QCOMPARE(savedContact(db(), kind, ContactRecord{}), QString());
    for (const ContactRow kind : {ContactRow::Guarantor, ContactRow::OtherGuarantor, ContactRow::Informant}) {
        const QMap<QString, QString> row = rowOf(db(), ContactTable(kind), kIDNum);
        // The number of columns also proves that the row exists. With no row the map would be
        // empty and the loop below would pass without checking a thing. The informant has one
        // column less, the employer.
        QCOMPARE(row.size(), kind == ContactRow::Informant ? 5 : 6);
        for (const QString& v : row)
            QCOMPARE(v, QString()); // empty texts, not Null
    }
}

// Every part of a contact in its column, with its change line; the other guarantor's lines name the
// same columns as the guarantor's; the informant has no employer.
void tst_admissionextras::contactColumns_data()
{
    // The kind travels through the test table as a plain number and is cast back in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("guarantor") << int(ContactRow::Guarantor)
                               << QStringList{"GuarantorName from `` to `DELA CRUZ, PAOLO`",
                                              "GuarantorAddress from `` to `12 O`DONNELL ST.`",
                                              "GuarantorTelNum from `` to `0917`",
                                              "GuarantorOccupation from `` to `DRIVER`",
                                              "GuarantorEmployer from `` to `ACME`",
                                              "GuarantorRelation from `` to `BROTHER`"};
    QTest::newRow("other guarantor") << int(ContactRow::OtherGuarantor)
                                     << QStringList{"GuarantorName from `` to `DELA CRUZ, PAOLO`",
                                                    "GuarantorAddress from `` to `12 O`DONNELL ST.`",
                                                    "GuarantorTelNum from `` to `0917`",
                                                    "GuarantorOccupation from `` to `DRIVER`",
                                                    "GuarantorEmployer from `` to `ACME`",
                                                    "GuarantorRelation from `` to `BROTHER`"};
    // Five lines for six values given: ACME has no column in this table and leaves no line.
    QTest::newRow("informant") << int(ContactRow::Informant)
                               << QStringList{"InformantName from `` to `DELA CRUZ, PAOLO`",
                                              "InformantAddress from `` to `12 O`DONNELL ST.`",
                                              "InformantTelNum from `` to `0917`",
                                              "InformantOccupation from `` to `DRIVER`",
                                              "InformantRelation from `` to `BROTHER`"};
}

void tst_admissionextras::contactColumns()
{
    QFETCH(int, kind);
    QFETCH(QStringList, lines);
    const ContactRow k = ContactRow(kind);
    // Filled by position, in the order name, address, telephone, occupation, employer, relation,
    // so moving a member of the record would move these values. The blank after PAOLO and the
    // apostrophe are there to be cleaned.
    const ContactRecord c{QStringLiteral("DELA CRUZ, PAOLO "),
                          QStringLiteral("12 O'DONNELL ST."),
                          QStringLiteral("0917"),
                          QStringLiteral("DRIVER"),
                          QStringLiteral("ACME"),
                          QStringLiteral("BROTHER")};
    QCOMPARE(savedContact(db(), k, c), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const QMap<QString, QString> row = rowOf(db(), ContactTable(k), kIDNum);
    // ContactColumn() makes the column's name from the kind and the part, GuarantorName or
    // InformantName for "Name", which lets one test body serve all three tables.
    QCOMPARE(row.value(ContactColumn(k, QStringLiteral("Name"))), QStringLiteral("DELA CRUZ, PAOLO"));
    QCOMPARE(row.value(ContactColumn(k, QStringLiteral("Address"))), QStringLiteral("12 O`DONNELL ST."));
    // The same contact again: no line. A changed name: one line, from the stored name.
    QCOMPARE(savedContact(db(), k, c), QString());
    // Only the name differs, so a single line is expected. Its old value is the stored, trimmed
    // name, not the text with the blank that was given first.
    ContactRecord changed = c;
    changed.Name = QStringLiteral("DELA CRUZ, PAULO");
    QCOMPARE(savedContact(db(), k, changed), ContactColumn(k, QStringLiteral("Name")) +
                                                 QStringLiteral(" from `DELA CRUZ, PAOLO` to `DELA CRUZ, PAULO`\r\n"));
    QCOMPARE(rowsOf(db(), ContactTable(k), kIDNum), 1);
}

// ---------------------------------------------------------------- one row per admission

// Two workstations save the first extras (or guarantor) row of one admission at once: the second
// begins while the first has written its row but not committed. Both saves go through, one row is
// left, with the values of the save that committed last; the department flags stay as the first set them.
void tst_admissionextras::twoFirstSavesMakeOneRow_data()
{
    QTest::addColumn<bool>("extras");
    QTest::newRow("extras row") << true;
    QTest::newRow("guarantor row") << false;
}

// Forces the overlap instead of hoping for it. Workstation 0 writes its row and holds the
// transaction open, then lets workstation 1 start and waits until that one is blocked. Only then
// does it commit, and workstation 1 goes on with the row it now finds.
void tst_admissionextras::twoFirstSavesMakeOneRow()
{
    QFETCH(bool, extras);
    // Guards the list below, to which both workstations add.
    QMutex lock;
    QStringList done;
    QSemaphore firstWrote;
    const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& d, int w) {
        if (w == 1)
            firstWrote.acquire(); // the first has read, found no row and written its own
        QString lines;
        // Each workstation works on the connection it was handed, with its own transaction; the
        // two meet only in the database.
        db::Transaction tx(d);
        if (extras) {
            ExtrasRecord x = someExtras();
            x.Remarks = QStringLiteral("SAVE %1").arg(w);
            SaveExtras(d, kIDNum, x, QStringLiteral("0"), lines);
        } else {
            // Only the name is given; the other parts of the contact stay empty.
            SaveContact(d, ContactRow::Guarantor, kIDNum, {QStringLiteral("SAVE %1").arg(w)}, lines);
        }
        if (w == 0) {
            // Made before the release, so none of the second save can happen ahead of the watch.
            const LockWaitWatch watch;
            firstWrote.release();
            if (!watch.anotherWaits(d)) // the second reads and writes meanwhile
                throw std::runtime_error("the second workstation never waited for the first");
        }
        // Until this commit the second workstation cannot get past the first one's row.
        tx.commit();
        QMutexLocker l(&lock);
        done << QString::number(w);
    });
    // Both saves must succeed; a duplicate-key error or a deadlock in either one would count as a
    // failure.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QCOMPARE(done.size(), 2);
    const TableDef& def = extras ? ExtrasTable() : ContactTable(ContactRow::Guarantor);
    QCOMPARE(rowsOf(db(), def, kIDNum), 1);
    const QMap<QString, QString> row = rowOf(db(), def, kIDNum);
    // Workstation 1 commits last, so its "SAVE 1" must have replaced "SAVE 0" in the same row.
    QCOMPARE(row.value(extras ? QStringLiteral("Remarks") : QStringLiteral("GuarantorName")), QStringLiteral("SAVE 1"));
    if (extras)
        QCOMPARE(row.value("OkeyLAb"), QStringLiteral("1"));
}

// ---------------------------------------------------------------- the update list

void tst_admissionextras::updateLines()
{
    // Adds one entry for any patient, admission and time. The remarks are a QVariant so that a
    // Null can be stored as well.
    const auto add = [&](const QString& hosp, const QString& id, const QDateTime& when, const QVariant& remarks) {
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                                "Remarks, Module, Version) VALUES (?, ?, ?, '1001', ?, 'Quorvande', '1.0.0')"),
                 {hosp, id, db::toDb(when), remarks});
    };
    const QDateTime day(QDate(2026, 12, 13), QTime(8, 42));
    // The remark ends with its own CR LF, which is kept, so this entry spreads over two lines in
    // the expected text.
    add(QStringLiteral("000101"), kIDNum, day, QStringLiteral("CellNum from `0917` to `0918`\r\n"));
    // Added second but two days older; it must come first, which shows that the list goes by date
    // and not by the order of entry.
    add(QStringLiteral("000101"), kIDNum, day.addDays(-2), QStringLiteral("Admitted to room 102"));
    // A Null remark becomes an empty part between two tabs; the entry itself is not dropped.
    add(QStringLiteral("000101"), kIDNum, day.addSecs(60), QVariant(QMetaType::fromType<QString>()));
    // This row and the next share only one of the two numbers with the request, so both the
    // patient and the admission must match.
    add(QStringLiteral("000101"), QStringLiteral("00026999"), day, QStringLiteral("another admission"));
    add(QStringLiteral("000102"), kIDNum, day, QStringLiteral("another patient"));
    QCOMPARE(PatientInfoUpdateLines(db(), QStringLiteral("000101"), kIDNum),
             (QStringList{"12/11/2026 8:42:00 AM\t1001\tAdmitted to room 102\t\r\n",
                          "12/13/2026 8:42:00 AM\t1001\tCellNum from `0917` to `0918`\r\n\t\r\n",
                          "12/13/2026 8:43:00 AM\t1001\t\t\r\n"}));
    // An admission without entries gives an empty list and no error.
    QCOMPARE(PatientInfoUpdateLines(db(), QStringLiteral("000101"), QStringLiteral("NEW")), QStringList());
}

void tst_admissionextras::updateListFailureReachesTheCaller()
{
    // Makes the query itself fail, in this test's own database. The error must reach the caller
    // and not pass for an empty list.
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmPatientInfoUpdate"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, PatientInfoUpdateLines(db(), QStringLiteral("000101"), kIDNum));
}

// ---------------------------------------------------------------- the loaders' rules

void tst_admissionextras::roomRate_data()
{
    QTest::addColumn<QString>("stored"); // the stored rate as the loader reads it ("" for Null)
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("applied"); // "" when not set
    // The caption would be 1500 by either way, since 1000 x 1.5 is 1500 too. The empty last column
    // is what shows that the stored rate was used and nothing was worked out.
    QTest::newRow("stored rate stays, additional bed") << "1500"
                                                       << "1000" << true << 1.5 << "1500"
                                                       << "";
    // Nothing stored, so the rate is worked out as 1000 x 1.5 = 1500 and also handed back as the
    // rate to apply.
    QTest::newRow("no stored rate, additional bed") << ""
                                                    << "1000" << true << 1.5 << "1500"
                                                    << "1500";
    // The factor counts for an additional bed alone; a regular bed shows the current rate as it is
    // and applies nothing.
    QTest::newRow("no stored rate, regular bed") << ""
                                                 << "1000" << false << 1.5 << "1000"
                                                 << "";
    // A stored 0 counts as no rate, the same as an empty text.
    QTest::newRow("stored 0, regular bed") << "0"
                                           << "1000" << false << 1.5 << "1000"
                                           << "";
    // Text that is no number falls back to the current rate, shown without its last zero.
    QTest::newRow("stored text that is no number") << "N/A"
                                                   << "1200.50" << false << 1.0 << "1200.5"
                                                   << "";
    // 999.99 x 0.5 is 499.995, which is rounded to centavos and so becomes 500.
    QTest::newRow("centavos of an additional bed") << ""
                                                   << "999.99" << true << 0.5 << "500"
                                                   << "500";
}

void tst_admissionextras::roomRate()
{
    QFETCH(QString, stored);
    QFETCH(QString, current);
    QFETCH(bool, additional);
    QFETCH(double, factor);
    QFETCH(QString, caption);
    QFETCH(QString, applied);
    // The current rate is parsed and used without a check, so each data row must give a valid
    // number.
    const RoomRateShown r = RoomRateOf(stored, *Money::parse(current), additional, factor);
    QCOMPARE(r.caption, caption);
    QCOMPARE(r.applied ? r.applied->toPlainText() : QString(), applied);
}

void tst_admissionextras::options_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option"); // -1: none
    QTest::newRow("plan I") << "plan"
                            << "I" << 2;
    QTest::newRow("plan C") << "plan"
                            << "C" << 1;
    QTest::newRow("plan O") << "plan"
                            << "O" << 3;
    QTest::newRow("plan P") << "plan"
                            << "P" << 0;
    // Empty and blank plans choose nothing, while any other unknown letter, such as the small c
    // below, falls to option 0.
    QTest::newRow("plan empty: none shown") << "plan"
                                            << "" << -1;
    QTest::newRow("plan blank: none shown") << "plan"
                                            << " " << -1;
    QTest::newRow("plan lower case") << "plan"
                                     << "c" << 0;
    QTest::newRow("location H") << "location"
                                << "H" << 1;
    QTest::newRow("location E") << "location"
                                << "E" << 2;
    // Option 0 of the location.
    QTest::newRow("location R") << "location"
                                << "R" << 0;
    QTest::newRow("how admitted A") << "how"
                                    << "A" << 0;
    QTest::newRow("how admitted S") << "how"
                                    << "S" << 1;
    QTest::newRow("how admitted W") << "how"
                                    << "W" << 2;
    QTest::newRow("how admitted C") << "how"
                                    << "C" << 3;
    // There is no fallback here: only the capital letters listed count, and anything else chooses
    // nothing.
    QTest::newRow("how admitted lower case") << "how"
                                             << "s" << -1;
    QTest::newRow("how admitted blank") << "how"
                                        << " " << -1;
    // The option is the stored number less one; outside 1 to 3 nothing is chosen.
    QTest::newRow("patient type 1") << "type"
                                    << "1" << 0;
    QTest::newRow("patient type text 2") << "type"
                                         << "2" << 1;
    QTest::newRow("patient type 3") << "type"
                                    << "3" << 2;
    QTest::newRow("patient type 4") << "type"
                                    << "4" << -1;
    QTest::newRow("patient type empty") << "type"
                                        << "" << -1;
}

void tst_admissionextras::options()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(int, option);
    // Brings four functions to one number. The first two return it directly, with -1 for none,
    // while the other two return an optional whose empty state is turned into -1 here.
    int got = -1;
    if (kind == u"plan")
        got = PlanOption(stored);
    else if (kind == u"location")
        got = LocationOption(stored);
    else if (kind == u"how")
        got = HowAdmittedOption(stored).value_or(-1);
    else
        got = PatientTypeOption(stored).value_or(-1);
    QCOMPARE(got, option);
}

void tst_admissionextras::storedText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // A Null that still carries its text type gives an empty text.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << "";
    QTest::newRow("text kept as it is") << QVariant(QStringLiteral(" A ")) << " A ";
    QTest::newRow("decimal without trailing zeros") << QVariant(1500.0) << "1500";
    QTest::newRow("decimal with centavos") << QVariant(1500.5) << "1500.5";
    // Zeros are taken off only behind the decimal point; otherwise 100 would shrink to 1.
    QTest::newRow("zeros before the point stay") << QVariant(100.0) << "100";
    QTest::newRow("zeros inside the fraction stay") << QVariant(100.05) << "100.05";
    QTest::newRow("zero") << QVariant(0.0) << "0";
    // Rounded to four places this is zero, and it must read "0" without the minus sign.
    QTest::newRow("below the fourth place") << QVariant(-0.00001) << "0";
    QTest::newRow("negative") << QVariant(-250.25) << "-250.25";
    QTest::newRow("whole number") << QVariant(qlonglong(7)) << "7";
    // Month first, a twelve-hour clock and no zero before the hour: 14:05 becomes 2:05:00 PM.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 5))) << "12/13/2026 2:05:00 PM";
}

void tst_admissionextras::storedText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(StoredText(value), text);
}

// Runs on a QCoreApplication, without a display, because nothing here uses a widget.
QTEST_GUILESS_MAIN(tst_admissionextras)
#include "tst_admissionextras.moc"
