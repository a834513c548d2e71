// The patient rule (Patient_Data::IsConfidentialPatient) and the table of confidential patients the
// database keeps beside it (Patient_Data::ConfidentialPatientsTable): whoever writes, and in whatever
// order, every patient with a marked admission has his row there, with the names his record holds now.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QtTest>

using namespace testsupport;

// Writes patients, admissions and marks with plain SQL, then compares the names kept() finds in
// the table of confidential patients with what the patient rule answers. The two need not agree: a
// row stays once it was made, while the rule turns false when the mark is taken away or a plain
// admission follows. One test runs lists of writes in different orders; the other takes the table
// away and lets the schema upgrade build it again. Each data row works on a TestDb of its own,
// made in init and released in cleanup.
class tst_confidentialpatients : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void theDatabaseKeepsThePatientsMarked_data();
    void theDatabaseKeepsThePatientsMarked();
    void theUpgradeFillsItFromTheAdmissionsOnFile();

private:
    // Needs the TestDb made in init; m_db is null before it and after cleanup.
    QSqlDatabase db() const { return m_db->db(); }
    // The names kept of the patient ("LAST, FIRST"); nothing when he has no row.
    std::optional<QString> kept(const QString& hospNum) const;
    std::unique_ptr<TestDb> m_db;
};

void tst_confidentialpatients::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Made anew for each data row: the rows write the same fixed hospital and admission numbers,
    // which would collide in a shared database.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
}

// The table's name is a constant joined into the statement; the hospital number is bound.
std::optional<QString> tst_confidentialpatients::kept(const QString& hospNum) const
{
    const db::RowValues r =
        db::readRowValues(db(),
                          QStringLiteral("SELECT LastName, FirstName FROM ") + Patient_Data::ConfidentialPatientsTable +
                              QStringLiteral(" WHERE HospNum = ?"),
                          {hospNum});
    // No row is told apart from a row with blank names, which would read ", ".
    if (!r.found)
        return std::nullopt;
    return r.values.at(0).toString() + QStringLiteral(", ") + r.values.at(1).toString();
}

void tst_confidentialpatients::theDatabaseKeepsThePatientsMarked_data()
{
    // Steps separated by commas and run from left to right; a step that changes an admission acts
    // on the one written last.
    QTest::addColumn<QString>("writes");         // what happens, in the order written (see the test)
    QTest::addColumn<QString>("keptOfFirst");    // the names kept of the first patient; empty: no row
    QTest::addColumn<QString>("keptOfSecond");   // the same of the second patient
    QTest::addColumn<bool>("firstConfidential"); // the patient rule, for the first patient
    QTest::newRow("a plain admission") << "plain"
                                       << ""
                                       << "" << false;
    QTest::newRow("an admission marked as it is saved") << "marked"
                                                        << "LOZADA, VILMA"
                                                        << "" << true;
    QTest::newRow("an admission marked afterwards") << "plain,mark"
                                                    << "LOZADA, VILMA"
                                                    << "" << true;
    // The mark comes before anything says whose admission it is, so the row can only be made once
    // the admission arrives.
    QTest::newRow("the extras row written before the admission") << "extras first"
                                                                 << "LOZADA, VILMA"
                                                                 << "" << true;
    QTest::newRow("the patient renamed") << "marked,rename"
                                         << "LOZADA-REYES, VIL"
                                         << "" << true;
    // The admission is marked while the patient has no record to take names from; they must be
    // filled in when the record comes.
    QTest::newRow("the patient's record written after his admission") << "record after"
                                                                      << "LOZADA, VILMA"
                                                                      << "" << true;
    // Both patients end with a row: the first keeps his, though the rule no longer holds for him,
    // and the second gains one.
    QTest::newRow("a marked admission given to another patient") << "marked,move"
                                                                 << "LOZADA, VILMA"
                                                                 << "CANLAS, RUBEN" << false;
    QTest::newRow("the mark taken away: the row stays") << "marked,unmark"
                                                        << "LOZADA, VILMA"
                                                        << "" << false;
    // The latest admission decides the rule, but the earlier marked stay is enough to keep the
    // row.
    QTest::newRow("a marked stay, then a plain latest") << "marked,discharge,plain"
                                                        << "LOZADA, VILMA"
                                                        << "" << false;
    QTest::newRow("a plain stay, then a marked latest") << "plain,discharge,marked"
                                                        << "LOZADA, VILMA"
                                                        << "" << true;
}

// Each write as another program would make it: plain statements on the tables, in its own order.
void tst_confidentialpatients::theDatabaseKeepsThePatientsMarked()
{
    QFETCH(QString, writes);
    QFETCH(QString, keptOfFirst);
    QFETCH(QString, keptOfSecond);
    QFETCH(bool, firstConfidential);
    // Fixed numbers, so that admissions can name the first patient before his record exists.
    const QString first = QStringLiteral("000301"), second = QStringLiteral("000302");
    // The second patient is on file from the start, so a moved admission finds his names at once.
    seed::patient(db(), {.lastName = "CANLAS", .firstName = "RUBEN", .hospNum = second});
    // Kept as a step of its own because "record after" needs it to run last.
    const auto record = [&] { seed::patient(db(), {.lastName = "LOZADA", .firstName = "VILMA", .hospNum = first}); };
    int stays = 0;
    QString idNum;
    const auto admission = [&] {
        // The first stay is 00000401 on 1 November, the second 00000402 on 2 November, so the one
        // written later is also the latest by date. The number has room for one digit, and so for
        // nine stays. idNum stays set for the steps that follow.
        idNum = QStringLiteral("0000040%1").arg(++stays);
        db::execute(db(),
                    QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                    {idNum, first, db::toDb(QDateTime(QDate(2026, 11, stays), QTime(9, 0)))});
    };
    // The mark lives in tbPatient2, apart from the admission, and is tied to it by the number in
    // idNum.
    const auto extras = [&](int confidential) {
        db::execute(db(), QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential) VALUES (?, ?)"),
                    {idNum, confidential});
    };
    if (!writes.contains(QStringLiteral("record after")))
        record();
    for (const QString& write : writes.split(u',')) {
        if (write == u"plain" || write == u"marked") {
            // The usual order: the admission is there for a moment without its extras row, and the
            // mark arrives with the second statement.
            admission();
            extras(write == u"marked" ? 1 : 0);
        } else if (write == u"extras first") {
            // Written out here because admission() would set the number and insert the admission
            // together. It does not count the stay, so a "plain" or "marked" after it would use
            // 00000401 again.
            idNum = QStringLiteral("00000401");
            extras(1);
            db::execute(db(),
                        QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                        {idNum, first, db::toDb(QDateTime(QDate(2026, 11, 1), QTime(9, 0)))});
        } else if (write == u"record after") {
            admission();
            extras(1);
            record();
        } else if (write == u"mark" || write == u"unmark") {
            // Changes the row in tbPatient2 only; neither the admission nor the patient's record
            // is written.
            db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
                        {write == u"mark" ? 1 : 0, idNum});
        } else if (write == u"rename") {
            db::execute(
                db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ?, FirstName = ? WHERE HospNum = ?"),
                {QStringLiteral("LOZADA-REYES"), QStringLiteral("VIL"), first});
        } else if (write == u"move") {
            // The mark is not written again: the change of hospital number alone must give the
            // second patient his row.
            db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET HospNum = ? WHERE IDNum = ?"),
                        {second, idNum});
        } else if (write == u"discharge") {
            // At 18:00 on the day of admission, before the next stay begins at 9:00 the day after.
            db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
                        {db::toDb(QDateTime(QDate(2026, 11, stays), QTime(18, 0))), idNum});
        }
    }
    // No row becomes an empty text, as the data has it; a row with blank names would give ", " and
    // still fail.
    QCOMPARE(kept(first).value_or(QString()), keptOfFirst);
    QCOMPARE(kept(second).value_or(QString()), keptOfSecond);
    QCOMPARE(Patient_Data::IsConfidentialPatient(db(), first), firstConfidential);
    // The marked admission is now the second patient's, so the rule must hold for him.
    if (writes.contains(QStringLiteral("move")))
        QVERIFY(Patient_Data::IsConfidentialPatient(db(), second));
    // The rule reads the same whatever the caller names the table of the hospital number: a name the
    // rule's own tables might have had included.
    for (const QString& alias : {QStringLiteral("M"), QStringLiteral("FP"), QStringLiteral("F"), QStringLiteral("F2"),
                                 QStringLiteral("L"), QStringLiteral("P")}) {
        // With M this asks for the expression on M.HospNum from tbMaster M. If a table inside the
        // expression had the same alias, it would hide the outer one, and the condition would
        // compare that table with itself instead of with this patient.
        const QVariant told =
            db::scalar(db(),
                       QStringLiteral("SELECT %1 FROM Patient_Data.tbMaster %2 WHERE %2.HospNum = ?")
                           .arg(Patient_Data::ConfidentialPatientExpression(alias + QStringLiteral(".HospNum")), alias),
                       {first});
        // Names the alias in the failure, as the loop tries six.
        QVERIFY2(told.toInt() == (firstConfidential ? 1 : 0), qPrintable(alias));
    }
}

// A database from before the table gets it from the upgrade, filled from the admissions marked on file
// (their patients' names as their records hold them); a second upgrade changes nothing.
void tst_confidentialpatients::theUpgradeFillsItFromTheAdmissionsOnFile()
{
    const QString marked = seed::patient(db(), {.lastName = "LOZADA", .firstName = "VILMA"});
    seed::admit(db(), marked, QString(), {.confidential = true});
    // A patient without a mark, so that an upgrade filling in everyone would give 2 rows and not
    // 1.
    seed::admit(db(), seed::patient(db(), {.lastName = "CANLAS", .firstName = "RUBEN"}));
    // Read before the history is cut back, as the number of steps expected is counted from it.
    const int version = db::schemaVersion(db());
    // The migration's number is looked up by its file name, so later migrations do not disturb the
    // test.
    const QVariant migration =
        db::scalar(db(), QStringLiteral("SELECT Version FROM Patient_Data.tbQuorvandeSchema WHERE Name = ?"),
                   {QStringLiteral("0014_confidential_patients.sql")});
    // Without this number the DELETE below would have nothing to compare with.
    QVERIFY(migration.isValid());
    {
        // The table and its history go together; one without the other would be a state that no
        // upgrade starts from.
        db::Transaction tx(db());
        db::exec(db(), QStringLiteral("DROP TABLE ") + Patient_Data::ConfidentialPatientsTable);
        // Later migrations are forgotten too and run again, although only this table was dropped:
        // each of them must bear being applied to a schema that already has its changes.
        db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbQuorvandeSchema WHERE Version >= ?"), {migration});
        tx.commit();
    }
    // Counts this migration and those after it: at version 16 with migration 14, 16 - 14 + 1 = 3.
    QCOMPARE(db::upgradeSchema(db()), version - migration.toInt() + 1);
    QCOMPARE(
        db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + Patient_Data::ConfidentialPatientsTable).toInt(), 1);
    // The names come from the patient's record, as the admission holds only his number.
    QCOMPARE(kept(marked), std::optional(QStringLiteral("LOZADA, VILMA")));
    QCOMPARE(db::upgradeSchema(db()), 0);
    // The table goes on being kept.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET FirstName = ? WHERE HospNum = ?"),
                {QStringLiteral("VILMA ROSE"), marked});
    // The new name arrives with no further upgrade, so the upgrade brought back the keeping of the
    // table and not just its rows.
    QCOMPARE(kept(marked), std::optional(QStringLiteral("LOZADA, VILMA ROSE")));
}

QTEST_GUILESS_MAIN(tst_confidentialpatients)
#include "tst_confidentialpatients.moc"
