// The tracked writer of one row: the stored texts and dates, the change lines, the columns it refuses,
// the edit stamp, and the optional columns added on first use.
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/TrackedRow.h"
#include "platform/db/Transaction.h"

#include <QSqlField>
#include <QtTest>
#include <stdexcept>

using namespace testsupport;
using namespace admission;

namespace {

// A few columns of the master row, as a writer's list names them; Nickname is listed but the table
// has no such column.
TableDef patientTable()
{
    return {QStringLiteral("Patient_Data.tbMaster"),
            QStringLiteral("patient record"),
            {{QStringLiteral("HospNum"), ColumnKind::Text, 20}},
            {{QStringLiteral("LastName"), ColumnKind::Text, 50},
             {QStringLiteral("Title"), ColumnKind::Text, 20},
             {QStringLiteral("BirthDate"), ColumnKind::DateTime},
             {QStringLiteral("Nickname"), ColumnKind::Text, 20}},
            true};
}

// The admission row with the optional columns that its writer adds on first use.
TableDef admissionTable()
{
    return {QStringLiteral("Patient_Data.tbPatient"),
            QStringLiteral("admission"),
            {{QStringLiteral("IDNum"), ColumnKind::Text, 20}},
            {{QStringLiteral("AdmDiagnosis"), ColumnKind::Text, 500},
             {QStringLiteral("EditBy"), ColumnKind::Text, 100, true},
             {QStringLiteral("EditDate"), ColumnKind::DateTime, 0, true},
             {QStringLiteral("PreviousConfinements"), ColumnKind::Text, 0, true},
             {QStringLiteral("ServiceClassID"), ColumnKind::Text, 10}},
            false};
}

const QString kHospNum = QStringLiteral("000042");

QVariant columnOf(const QSqlDatabase& d, const QString& column)
{
    // The column names come from this file's own list of the table.
    if (!patientTable().column(column))
        throw std::invalid_argument(column.toStdString() + " is not listed");
    return db::scalar(
        d, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Patient_Data.tbMaster WHERE HospNum = ?"),
        {kHospNum});
}

} // namespace

class tst_trackedrow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void textFields_data();
    void textFields();
    void dateFields_data();
    void dateFields();
    void fieldSetTwiceGivesOneLine();
    void refusedFields_data();
    void refusedFields();
    void addsTheMissingRowElseUpdatesIt();
    void rowChangedSinceItWasReadIsRefused();
    void optionalColumnsAreAddedOnFirstUse();
    void columnsFoundAsTheRecordFindsThem_data();
    void columnsFoundAsTheRecordFindsThem();

private:
    std::unique_ptr<TestDb> m_db;
};

void tst_trackedrow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::patient(m_db->db(), {.lastName = QStringLiteral("REYES"), .birthDate = {}, .hospNum = kHospNum});
}

void tst_trackedrow::textFields_data()
{
    QTest::addColumn<QVariant>("stored"); // Title before the save (an invalid QVariant: NULL)
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<bool>("doNotTrack");
    QTest::addColumn<QString>("expectStored");
    QTest::addColumn<QString>("expectGiven"); // the caller's value afterwards
    QTest::addColumn<QString>("expectLines");

    const QVariant none;
    QTest::newRow("unchanged") << QVariant("DR.") << "DR." << false << false << "DR."
                               << "DR."
                               << "";
    QTest::newRow("changed") << QVariant("DR.") << "ATTY." << false << false << "ATTY."
                             << "ATTY."
                             << "Title from `DR.` to `ATTY.`\r\n";
    QTest::newRow("blanks around it dropped") << QVariant("DR.") << "  ATTY.  " << false << false << "ATTY."
                                              << "  ATTY.  "
                                              << "Title from `DR.` to `ATTY.`\r\n";
    QTest::newRow("apostrophe stored as a backquote") << none << "3 O'CLOCK" << false << false << "3 O`CLOCK"
                                                      << "3 O'CLOCK"
                                                      << "Title from `` to `3 O`CLOCK`\r\n";
    QTest::newRow("stored blanks compare as none, the text is rewritten")
        << QVariant("ABC ") << "ABC" << false << false << "ABC"
        << "ABC"
        << "";
    QTest::newRow("nothing stored, nothing given: an empty text") << none << "" << false << false << ""
                                                                  << ""
                                                                  << "";
    QTest::newRow("upper-cased for the caller too") << QVariant("x") << "dr." << true << false << "DR."
                                                    << "DR."
                                                    << "Title from `x` to `DR.`\r\n";
    QTest::newRow("not tracked: written without a line") << QVariant("DR.") << "ATTY." << false << true << "ATTY."
                                                         << "ATTY."
                                                         << "";
    QTest::newRow("stored True compares as 1") << QVariant("True") << "1" << false << false << "1"
                                               << "1"
                                               << "";
    QTest::newRow("stored True given 0") << QVariant("True") << "0" << false << false << "0"
                                         << "0"
                                         << "Title from `True` to `0`\r\n";
    QTest::newRow("letter case is a change") << QVariant("dr.") << "DR." << false << false << "DR."
                                             << "DR."
                                             << "Title from `dr.` to `DR.`\r\n";
}

void tst_trackedrow::textFields()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, given);
    QFETCH(bool, upperCase);
    QFETCH(bool, doNotTrack);
    QFETCH(QString, expectStored);
    QFETCH(QString, expectGiven);
    QFETCH(QString, expectLines);
    const QSqlDatabase d = m_db->db();
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET Title = ? WHERE HospNum = ?"),
             {stored.isValid() ? stored : QVariant(QMetaType::fromType<QString>()), kHospNum});

    QString log = QStringLiteral("earlier line\r\n");
    {
        db::Transaction tx(d);
        TrackedRow row(d, patientTable(), {kHospNum});
        row.SetTrackedField(QStringLiteral("Title"), given, upperCase, doNotTrack);
        QCOMPARE(given, expectGiven);
        row.Update(log);
        tx.commit();
    }
    QCOMPARE(log, QStringLiteral("earlier line\r\n") + expectLines);
    const QVariant now = columnOf(d, QStringLiteral("Title"));
    QVERIFY2(!now.isNull(), "an empty text is stored as \"\", not Null");
    QCOMPARE(now.toString(), expectStored);
}

void tst_trackedrow::dateFields_data()
{
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QDateTime>("given");
    QTest::addColumn<QString>("expectLines");

    const QDateTime birth(QDate(1958, 3, 14), QTime(0, 0));
    const QDateTime born(QDate(2024, 3, 5), QTime(14, 30));
    QTest::newRow("no date stored: no line") << QDateTime() << birth << "";
    QTest::newRow("the same date") << birth << birth << "";
    QTest::newRow("one second later") << born << born.addSecs(1)
                                      << "BirthDate from 3/5/2024 2:30:00 PM to 3/5/2024 2:30:01 PM\r\n";
    QTest::newRow("another day") << birth << birth.addDays(1) << "BirthDate from 3/14/1958 to 3/15/1958\r\n";
    QTest::newRow("a stored date cleared") << birth << QDateTime() << "BirthDate from 3/14/1958 to \r\n";
    QTest::newRow("nothing stored, nothing given") << QDateTime() << QDateTime() << "";
}

void tst_trackedrow::dateFields()
{
    QFETCH(QDateTime, stored);
    QFETCH(QDateTime, given);
    QFETCH(QString, expectLines);
    const QSqlDatabase d = m_db->db();
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
             {db::toDb(stored), kHospNum});

    QString log;
    {
        db::Transaction tx(d);
        TrackedRow row(d, patientTable(), {kHospNum});
        row.SetTrackedDateField(QStringLiteral("BirthDate"), given);
        row.Update(log);
        tx.commit();
    }
    QCOMPARE(log, expectLines);
    const QVariant now = columnOf(d, QStringLiteral("BirthDate"));
    QCOMPARE(now.isNull(), !given.isValid());
    QCOMPARE(db::fromDb(now), given);
}

void tst_trackedrow::fieldSetTwiceGivesOneLine()
{
    const QSqlDatabase d = m_db->db();
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET Title = 'DR.' WHERE HospNum = ?"), {kHospNum});
    QString log;
    db::Transaction tx(d);
    TrackedRow row(d, patientTable(), {kHospNum});
    QString a = QStringLiteral("ATTY."), back = QStringLiteral("DR."), b = QStringLiteral("ENGR.");
    // Back to the stored value before the write: nothing changed, nothing listed.
    row.SetTrackedField(QStringLiteral("Title"), a);
    row.SetTrackedField(QStringLiteral("Title"), back);
    QCOMPARE(row.value(QStringLiteral("Title")).toString(), QStringLiteral("DR."));
    row.Update(log);
    QCOMPARE(log, QString());
    // Two values before the write: one line, from the stored value to the one written.
    row.SetTrackedField(QStringLiteral("Title"), a);
    row.SetTrackedField(QStringLiteral("title"), b);
    row.Update(log);
    tx.commit();
    QCOMPARE(log, QStringLiteral("Title from `DR.` to `ENGR.`\r\n"));
    QCOMPARE(columnOf(d, QStringLiteral("Title")).toString(), QStringLiteral("ENGR."));
}

void tst_trackedrow::refusedFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("not in the program's list")
        << "PatientStatus"
        << "B"
        << "Cannot update PatientStatus to B. PatientStatus is not a column the program writes in "
           "Patient_Data.tbMaster.";
    QTest::newRow("a name made of SQL") << "Title = 'X' --"
                                        << "X"
                                        << "Cannot update Title = 'X' -- to X. Title = 'X' -- is not a column the "
                                           "program writes in Patient_Data.tbMaster.";
    QTest::newRow("longer than its column") << "Title" << QString(21, QLatin1Char('A'))
                                            << "Cannot update Title to AAAAAAAAAAAAAAAAAAAAA. Title holds at most 20 "
                                               "characters; this text has 21.";
    QTest::newRow("a date column given a text") << "BirthDate"
                                                << "03/14/1958"
                                                << "Cannot update BirthDate to 03/14/1958. BirthDate holds a date.";
    QTest::newRow("a character no engine stores") << "Title" << QStringLiteral("DR%1").arg(QChar(0))
                                                  << QStringLiteral("Cannot update Title to DR%1. The text holds a "
                                                                    "character that cannot be stored.")
                                                         .arg(QChar(0));
    // SQLite keeps U+FFFE and U+FFFF but reads each back as U+FFFD.
    for (const QChar c : {QChar(0xFFFF), QChar(0xFFFE)})
        QTest::addRow("the noncharacter U+%X", unsigned(c.unicode()))
            << "Title" << QStringLiteral("DR") + c
            << QStringLiteral("Cannot update Title to DR%1. The text holds a character that cannot be stored.").arg(c);
    QTest::newRow("a zero-width no-break space first")
        << "Title" << QStringLiteral("\uFEFFDR")
        << QStringLiteral("Cannot update Title to \uFEFFDR. The text begins with an invisible character that cannot "
                          "be stored.");
    QTest::newRow("a listed column the table lacks") << "Nickname"
                                                     << "JUN"
                                                     << "Cannot update Nickname to JUN. The column is missing from "
                                                        "Patient_Data.tbMaster.";
}

void tst_trackedrow::refusedFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QSqlDatabase d = m_db->db();
    QString log;
    {
        db::Transaction tx(d);
        TrackedRow row(d, patientTable(), {kHospNum});
        QString name = QStringLiteral("SANTOS");
        row.SetTrackedField(QStringLiteral("LastName"), name);
        try {
            row.SetTrackedField(field, value);
            QFAIL("the field was taken");
        } catch (const FieldError& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.field(), field);
        }
        // The save stops here: the caller rolls back without writing the row.
    }
    QCOMPARE(log, QString());
    QCOMPARE(columnOf(d, QStringLiteral("LastName")).toString(), QStringLiteral("REYES"));
}

void tst_trackedrow::addsTheMissingRowElseUpdatesIt()
{
    const QSqlDatabase d = m_db->db();
    const QDateTime first(QDate(2026, 12, 1), QTime(9, 5));
    const QString newcomer = QStringLiteral("000043");
    QString log;
    {
        db::Transaction tx(d);
        TrackedRow row(d, patientTable(), {newcomer});
        QVERIFY(!row.exists());
        row.RequireUnchanged(false, 0);
        QString last = QStringLiteral("LIM"), title;
        row.SetTrackedField(QStringLiteral("LastName"), last);
        row.SetTrackedField(QStringLiteral("Title"), title);
        row.SetTrackedDateField(QStringLiteral("BirthDate"), QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
        row.Update(log, QStringLiteral("1001"), first);
        QVERIFY(row.exists());
        QCOMPARE(row.editStamp(), qint64(1));
        tx.commit();
    }
    // A new row lists what was given a text; the date gives no line.
    QCOMPARE(log, QStringLiteral("LastName from `` to `LIM`\r\n"));
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT LastName, Title, BirthDate, EditStamp, EditedBy, EditedOn "
                                          "FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                           {newcomer});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("LIM"));
    QVERIFY(!q.value(1).isNull());
    QCOMPARE(db::fromDb(q.value(2)), QDateTime(QDate(1990, 1, 2), QTime(0, 0)));
    QCOMPARE(q.value(3).toLongLong(), qlonglong(1));
    QCOMPARE(q.value(4).toString(), QStringLiteral("1001"));
    QCOMPARE(db::fromDb(q.value(5)), first);
    q.finish();

    // The next save updates that row and moves its stamp on.
    log.clear();
    db::Transaction tx(d);
    TrackedRow row(d, patientTable(), {newcomer});
    QVERIFY(row.exists());
    QCOMPARE(row.editStamp(), qint64(1));
    QCOMPARE(row.editedBy(), QStringLiteral("1001"));
    row.RequireUnchanged(true, 1);
    QString last = QStringLiteral("LIM-TAN");
    row.SetTrackedField(QStringLiteral("LastName"), last);
    row.Update(log, QStringLiteral("1002"), first.addSecs(60));
    tx.commit();
    QCOMPARE(log, QStringLiteral("LastName from `LIM` to `LIM-TAN`\r\n"));
    QCOMPARE(row.editStamp(), qint64(2));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE HospNum = ?"), {newcomer})
                 .toInt(),
             1);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT EditStamp FROM Patient_Data.tbMaster WHERE HospNum = ?"), {newcomer})
                 .toLongLong(),
             qlonglong(2));
}

void tst_trackedrow::rowChangedSinceItWasReadIsRefused()
{
    const QSqlDatabase d = m_db->db();
    seed::clerk(d, QStringLiteral("1002"), QStringLiteral("ward2pass"),
                {.lastName = QStringLiteral("Bautista"), .firstName = QStringLiteral("Ramon")});
    // The form read the row at stamp 0; another workstation saves it first.
    const QDateTime when(QDate(2026, 12, 7), QTime(10, 15));
    {
        auto other = m_db->openAnother();
        const QSqlDatabase o = other->database();
        db::Transaction tx(o);
        TrackedRow row(o, patientTable(), {kHospNum});
        row.RequireUnchanged(true, 0);
        QString last = QStringLiteral("REYES-LIM");
        row.SetTrackedField(QStringLiteral("LastName"), last);
        QString ignored;
        row.Update(ignored, QStringLiteral("1002"), when);
        tx.commit();
    }
    const QString changed = QStringLiteral("The patient record was changed by BAUTISTA, RAMON (1002) on 12/07/2026 "
                                           "10:15 AM after it was opened here. Nothing was saved; open it again to "
                                           "see the changes.");
    {
        db::Transaction tx(d);
        TrackedRow row(d, patientTable(), {kHospNum});
        try {
            row.RequireUnchanged(true, 0);
            QFAIL("an older stamp was taken");
        } catch (const RecordChangedError& e) {
            QCOMPARE(e.message(), changed);
            QCOMPARE(e.editedBy(), QStringLiteral("1002"));
            QCOMPARE(e.editedOn(), when);
        }
        // A row the form did not find, found now, was added by someone else.
        TrackedRow added(d, patientTable(), {kHospNum});
        QVERIFY_THROWS_EXCEPTION(RecordChangedError, added.RequireUnchanged(false, 0));
        // A row the form found, gone now.
        TrackedRow gone(d, patientTable(), {QStringLiteral("000099")});
        try {
            gone.RequireUnchanged(true, 3);
            QFAIL("a removed row was taken");
        } catch (const RecordChangedError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("The patient record was removed after it was opened here. Nothing was saved."));
        }
    }

    // The stamp moves between the read and the write (another program, in this transaction): the
    // update writes nothing and lists nothing.
    QString log;
    db::Transaction tx(d);
    TrackedRow row(d, patientTable(), {kHospNum});
    QString title = QStringLiteral("ATTY.");
    row.SetTrackedField(QStringLiteral("Title"), title);
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET EditStamp = EditStamp + 1 WHERE HospNum = ?"),
             {kHospNum});
    try {
        row.Update(log, QStringLiteral("1001"), when.addSecs(5));
        QFAIL("the update went over a newer stamp");
    } catch (const RecordChangedError& e) {
        QCOMPARE(e.message(), changed);
    }
    QCOMPARE(log, QString());
    QVERIFY(columnOf(d, QStringLiteral("Title")).isNull());
}

void tst_trackedrow::optionalColumnsAreAddedOnFirstUse()
{
    const QSqlDatabase d = m_db->db();
    const QString idNum = seed::admit(d, kHospNum, {}, {.admDiagnosis = QStringLiteral("DENGUE FEVER")});
    const QString table = QStringLiteral("Patient_Data.tbPatient");
    // A database older than the optional columns (the columns are the program's own names).
    for (const char* column : {"EditBy", "EditDate", "PreviousConfinements", "ServiceClassID"})
        db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN ") + QLatin1String(column));
    QVERIFY(!db::columnExists(d, table, QStringLiteral("EditBy")));
    QVERIFY(!db::columnExists(d, table, QStringLiteral("EditDate")));
    const QDateTime when(QDate(2026, 12, 7), QTime(10, 15));

    QString log;
    {
        db::Transaction tx(d);
        TrackedRow row(d, admissionTable(), {idNum});
        row.SetFieldOrAddColumn(QStringLiteral("EditBy"), QStringLiteral("1001"));
        row.SetFieldOrAddColumn(QStringLiteral("EditDate"), when);
        QString diagnosis = QStringLiteral("DENGUE FEVER WITH WARNING SIGNS");
        row.SetTrackedField(QStringLiteral("AdmDiagnosis"), diagnosis);
        // Read through the reader: a missing optional column is added and reads ""; a listed column that
        // is not optional is only reported.
        QCOMPARE(row.ReadFieldOrAddColumn(QStringLiteral("PreviousConfinements")), QString());
        QCOMPARE(row.ReadFieldOrAddColumn(QStringLiteral("ServiceClassID")), QString());
        QVERIFY_THROWS_EXCEPTION(db::DbError, row.ReadFieldOrAddColumn(QStringLiteral("Remarks")));
        QVERIFY_THROWS_EXCEPTION(FieldError, row.SetFieldOrAddColumn(QStringLiteral("Remarks"), QStringLiteral("X")));
        row.Update(log);
        tx.commit();
    }
    // The values reach the new columns in the same save; untracked fields add no line.
    QCOMPARE(log, QStringLiteral("AdmDiagnosis from `DENGUE FEVER` to `DENGUE FEVER WITH WARNING SIGNS`\r\n"));
    QVERIFY(db::columnExists(d, table, QStringLiteral("PreviousConfinements")));
    QVERIFY(!db::columnExists(d, table, QStringLiteral("ServiceClassID")));
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT EditBy, EditDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1001"));
    QCOMPARE(db::fromDb(q.value(1)), when);
    q.finish();

    // The next save finds the columns and writes them.
    db::Transaction tx(d);
    TrackedRow row(d, admissionTable(), {idNum});
    QCOMPARE(row.ReadFieldOrAddColumn(QStringLiteral("EditBy")), QStringLiteral("1001"));
    row.SetFieldOrAddColumn(QStringLiteral("EditBy"), QStringLiteral("1002"));
    row.SetFieldOrAddColumn(QStringLiteral("PreviousConfinements"), QStringLiteral("2"));
    row.Update(log);
    tx.commit();
    QCOMPARE(db::scalar(d,
                        QStringLiteral("SELECT EditBy || '/' || PreviousConfinements FROM Patient_Data.tbPatient "
                                       "WHERE IDNum = ?"),
                        {idNum})
                 .toString(),
             QStringLiteral("1002/2"));
}

void tst_trackedrow::columnsFoundAsTheRecordFindsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as written") << QStringLiteral("HospNum");
    QTest::newRow("another letter case") << QStringLiteral("HOSPNUM");
    QTest::newRow("another letter case beyond ASCII") << QStringLiteral("DUE\u00d1ONAME");
    QTest::newRow("letters of both cases") << QStringLiteral("lAsTnAmE");
    QTest::newRow("one letter other") << QStringLiteral("LastNamf");
    QTest::newRow("one letter short") << QStringLiteral("LastNam");
    QTest::newRow("a sign where a letter is") << QStringLiteral("LastNam[");
    QTest::newRow("the first of two of that name") << QStringLiteral("editstamp");
    QTest::newRow("not there") << QStringLiteral("Remarks");
    QTest::newRow("with its table") << QStringLiteral("tbMaster.LastName");
    QTest::newRow("appended") << QStringLiteral("AddedLater");
    QTest::newRow("nothing") << QString();
}

// The row's columns by name, as the save's writer and the form's loaders find them.
void tst_trackedrow::columnsFoundAsTheRecordFindsThem()
{
    QFETCH(QString, name);
    QSqlRecord record;
    for (const char* column : {"HospNum", "LastName", "EditStamp", "FirstName", "EDITSTAMP", "Due\u00f1oName"}) {
        QSqlField f(QString::fromUtf8(column));
        f.setTableName(QStringLiteral("tbMaster"));
        record.append(f);
    }
    ColumnIndex index(record);
    record.append(QSqlField(QStringLiteral("AddedLater")));
    index.add(QStringLiteral("AddedLater"), record.count() - 1);
    QCOMPARE(index.of(record, name), record.indexOf(name));
}

QTEST_GUILESS_MAIN(tst_trackedrow)
#include "tst_trackedrow.moc"
