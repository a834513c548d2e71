// The database layer: transactions across hospital databases, counters, dates and the dialect.
#include "TestDb.h"
#include "platform/db/Counters.h"
#include "platform/db/Dialect.h"
#include "platform/db/Rows.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"

#include <QSet>
#include <QSqlField>
#include <QtTest>
#include <utility>

using namespace testsupport;

static int masterRows(const QSqlDatabase& d)
{
    return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt();
}

class tst_database : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }

    void aSaveAcrossTwoDatabasesIsAllOrNothing();
    void savepointUndoesOnlyItsOwnWork();
    void tolerateKeepsTheOuterTransactionUsable();
    void countersNeverRepeatAcrossConnections();
    void countersStartAtOneWithoutTheirRow();
    void datesRoundTrip_data();
    void datesRoundTrip();
    void datesAreStoredInOneForm_data();
    void datesAreStoredInOneForm();
    void storedTextsRead_data();
    void storedTextsRead();
    void textsStoredAsGiven_data();
    void textsStoredAsGiven();
    void serverClockAndOverride();
    void scriptSplitting();
    void tableAndColumnChecks();
    void tablesAreFoundByNameOnly_data();
    void tablesAreFoundByNameOnly();
    void indexesNamedPerEngine();
    void userLoginRowProcedures();
    void errorsCarryTheStatementNotTheValues();
    void aTextHoldingANulIsNeverSent_data();
    void aTextHoldingANulIsNeverSent();
    void schemaRecordsItsMigrations();
    void upgradeGivesTheBedColumnsTheirNames();
    void upgradeStartsTheLogInCounterAboveEveryNumberIssued_data();
    void upgradeStartsTheLogInCounterAboveEveryNumberIssued();
    void upgradeBuildsTheCensusIndexesOnce_data();
    void upgradeBuildsTheCensusIndexesOnce();
    void controlNumbersAreUniqueButMayBeEmpty();
    void aConnectionHeldUntilExitDoesNotCrash();
    void readsOfOneStatementKeepTheirOwnRows_data();
    void readsOfOneStatementKeepTheirOwnRows();
    void aWarmSavePreparesNothingAgain();
    void aSavesReadOfEveryColumnGivesEachRowItsOwn();
    void sqliteKeepsAStatementReadAtOnce_data();
    void sqliteKeepsAStatementReadAtOnce();
    void sqliteKeptStatementFollowsAnotherWorkstationsColumns();
    void sqliteKeptReadsGiveWhatTheDriverGives_data();
    void sqliteKeptReadsGiveWhatTheDriverGives();
    void sqliteKeptStatementsGoWithTheConnection();
};

void tst_database::aSaveAcrossTwoDatabasesIsAllOrNothing()
{
    TestDb t;
    const QSqlDatabase d = t.db();
    const int roomsBefore = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom")).toInt();
    const int patientsBefore = masterRows(d);
    const int bedsBefore =
        db::scalar(d, QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'")).toInt();
    try {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, ?)"),
                 {QStringLiteral("TST901"), QStringLiteral("DELA CRUZ")});
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1 WHERE RoomID = ?"),
                 {QStringLiteral("101")});
        // The third statement fails (duplicate key): nothing of the first two may stay.
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID) VALUES (?)"), {QStringLiteral("102")});
        tx.commit();
        QFAIL("the duplicate room was accepted");
    } catch (const db::DbError&) {
    }
    QCOMPARE(masterRows(d), patientsBefore);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'")).toInt(),
             bedsBefore);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom")).toInt(), roomsBefore);
    QCOMPARE(db::Transaction::depth(d), 0);

    // And a committed one is seen from another workstation in both databases.
    {
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, ?)"),
                 {QStringLiteral("TST902"), QStringLiteral("O'BRIEN")});
        db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 0 WHERE RoomID = ?"),
                 {QStringLiteral("101")});
        tx.commit();
    }
    auto other = t.openAnother();
    QCOMPARE(db::scalar(other->database(),
                        QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                        {QStringLiteral("TST902")})
                 .toString(),
             QStringLiteral("O'BRIEN"));
    QCOMPARE(
        db::scalar(other->database(), QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = '101'"))
            .toInt(),
        0);
}

void tst_database::savepointUndoesOnlyItsOwnWork()
{
    TestDb t;
    const QSqlDatabase d = t.db();
    const int before = masterRows(d);
    db::Transaction outer(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('A1')"));
    {
        db::Transaction inner(d);
        QVERIFY(inner.isSavepoint());
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('A2')"));
    } // not committed: rolled back to the savepoint
    outer.commit();
    QCOMPARE(masterRows(d), before + 1);
}

void tst_database::tolerateKeepsTheOuterTransactionUsable()
{
    TestDb t;
    const QSqlDatabase d = t.db();
    const int before = masterRows(d);
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('B1')"));
    QString err;
    QVERIFY(!db::tolerate(
        d, [&] { db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('B1')")); }, &err));
    QVERIFY(!err.isEmpty());
    // PostgreSQL would refuse every later statement here without the savepoint.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('B2')"));
    tx.commit();
    QCOMPARE(masterRows(d), before + 2);
}

void tst_database::countersNeverRepeatAcrossConnections()
{
    TestDb t;
    // Two workstations draw numbers at once, each inside its own transactions.
    constexpr int perWorker = 40;
    QList<qint64> drawn[2];
    const QStringList errors = onTwoWorkstations(t, [&](const QSqlDatabase& c, int w) {
        for (int i = 0; i < perWorker; ++i) {
            db::Transaction tx(c);
            drawn[w] << db::nextNumber(c, db::Counter::IDNum);
            tx.commit();
        }
    });
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QSet<qint64> all;
    for (const auto& list : drawn)
        for (qint64 n : list)
            all.insert(n);
    QCOMPARE(all.size(), 2 * perWorker);
    QCOMPARE(*std::min_element(all.begin(), all.end()), 1);
    QCOMPARE(*std::max_element(all.begin(), all.end()), 2 * perWorker);

    // A rolled-back draw gives its number back.
    {
        db::Transaction tx(t.db());
        QCOMPARE(db::nextNumber(t.db(), db::Counter::IDNum), qint64(2 * perWorker + 1));
    }
    QCOMPARE(db::nextNumber(t.db(), db::Counter::IDNum), qint64(2 * perWorker + 1));
}

void tst_database::countersStartAtOneWithoutTheirRow()
{
    TestDb t(TestDb::SchemaOnly);
    QCOMPARE(db::nextNumber(t.db(), db::Counter::LogSequence), qint64(1));
    QCOMPARE(db::nextNumber(t.db(), db::Counter::LogSequence), qint64(2));
    QCOMPARE(db::nextNumber(t.db(), db::Counter::HospNum), qint64(1));
}

void tst_database::datesRoundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::newRow("plain") << QDateTime(QDate(2024, 3, 7), QTime(10, 15, 30));
    QTest::newRow("midnight") << QDateTime(QDate(2000, 2, 29), QTime(0, 0));
    QTest::newRow("end of year") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
}

void tst_database::datesRoundTrip()
{
    QFETCH(QDateTime, value);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, BirthDate) VALUES ('D1', ?)"),
             {db::toDb(value)});
    QCOMPARE(db::fromDb(db::scalar(d, QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster"))), value);
    // Stored dates compare as dates on both engines.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE BirthDate < ?"),
                        {db::toDb(value.addSecs(1))})
                 .toInt(),
             1);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT ") + db::Dialect(d).dayOf(QStringLiteral("BirthDate")) +
                               QStringLiteral(" FROM Patient_Data.tbMaster"))
                 .toString(),
             value.date().toString(Qt::ISODate));
    QVERIFY(db::fromDb(QVariant()).isNull());
    QVERIFY(db::toDb(QDateTime()).isNull());
}

void tst_database::datesAreStoredInOneForm_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::newRow("plain") << QDateTime(QDate(2026, 12, 17), QTime(13, 5, 9));
    QTest::newRow("midnight") << QDateTime(QDate(2000, 2, 29), QTime(0, 0));
    QTest::newRow("end of year") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("milliseconds") << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
    QTest::newRow("first year of four digits") << QDateTime(QDate(1000, 1, 1), QTime(0, 0, 1));
    QTest::newRow("last year of four digits") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("a year of three digits") << QDateTime(QDate(999, 6, 15), QTime(12, 0));
    QTest::newRow("a year of five digits") << QDateTime(QDate(10000, 1, 1), QTime(0, 0));
}

// A date and time go to the database as "yyyy-MM-dd HH:mm:ss", whatever the year, a date alone at
// its midnight.
void tst_database::datesAreStoredInOneForm()
{
    QFETCH(QDateTime, value);
    QCOMPARE(db::toDb(value).toString(), value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(db::toDb(value.date()).toString(),
             value.date().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(db::toDb(value).metaType(), QMetaType::fromType<QString>());
}

void tst_database::storedTextsRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("read");
    const QDate day(2026, 12, 13);
    QTest::newRow("the stored form") << "2026-12-13 23:59:59" << QDateTime(day, QTime(23, 59, 59));
    QTest::newRow("midnight") << "2026-12-13 00:00:00" << QDateTime(day, QTime(0, 0));
    QTest::newRow("with a T") << "2026-12-13T08:05:00" << QDateTime(day, QTime(8, 5));
    QTest::newRow("with a fraction") << "2026-12-13 08:05:00.250" << QDateTime(day, QTime(8, 5));
    QTest::newRow("without seconds") << "2026-12-13 08:05" << QDateTime(day, QTime(8, 5));
    QTest::newRow("a day alone") << "2026-12-13" << QDateTime(day, QTime(0, 0));
    QTest::newRow("no such day") << "2026-02-30 10:00:00" << QDateTime();
    QTest::newRow("no such hour") << "2026-12-13 24:00:00" << QDateTime();
    QTest::newRow("a letter in it") << "2026-1a-13 08:05:00" << QDateTime();
    QTest::newRow("a sign in it") << "2026-12-13 -8:05:00" << QDateTime();
}

void tst_database::storedTextsRead()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, read);
    QCOMPARE(db::fromDb(stored), read);
}

void tst_database::textsStoredAsGiven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withoutBlanks"); // db::trimBlanks
    QTest::newRow("a zero-width no-break space alone") << QStringLiteral("\uFEFF") << QStringLiteral("\uFEFF");
    QTest::newRow("two of them") << QStringLiteral("\uFEFF\uFEFF") << QStringLiteral("\uFEFF\uFEFF");
    QTest::newRow("one first") << QStringLiteral("\uFEFFCRUZ") << QStringLiteral("\uFEFFCRUZ");
    QTest::newRow("one last") << QStringLiteral("CRUZ\uFEFF") << QStringLiteral("CRUZ\uFEFF");
    QTest::newRow("blanks and other spaces")
        << QStringLiteral("  \u00A0CRUZ\u3000\t ") << QStringLiteral("\u00A0CRUZ\u3000\t");
    QTest::newRow("breaks") << QStringLiteral("\u2029A\r\nB\u2028 ") << QStringLiteral("\u2029A\r\nB\u2028");
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
}

// A text is stored and read back as it was given on both engines (SQLite would take a first U+FEFF
// for a byte-order mark), and found by it; trimBlanks takes the blanks from its ends and nothing else.
void tst_database::textsStoredAsGiven()
{
    QFETCH(QString, text);
    QFETCH(QString, withoutBlanks);
    QCOMPARE(db::trimBlanks(text), withoutBlanks);
    QCOMPARE(db::trimmedText(text), withoutBlanks);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    if (db::engineOf(d) == db::Engine::PostgreSQL && text.startsWith(QChar(0xFEFF)))
        QSKIP("Qt's PostgreSQL driver reads a text through QString::fromUtf8, which drops a first U+FEFF.");
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('T1', ?)"), {text});
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = 'T1'")).toString(),
        text);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE LastName = ?"), {text})
                 .toString(),
             QStringLiteral("T1"));
    // Read with a value too (kept prepared), alone and with the rest of its row.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                        {QStringLiteral("T1")})
                 .toString(),
             text);
    const db::RowValues row =
        db::readRowValues(d, QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?"), {QStringLiteral("T1")});
    QCOMPARE(row.values.at(row.columns.indexOf(QStringLiteral("LastName"))).toString(), text);
}

void tst_database::serverClockAndOverride()
{
    TestDb t(TestDb::SchemaOnly);
    const QDateTime now = db::serverNow(t.db());
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 120);
    db::setClockOverride([] { return QDateTime(QDate(2024, 3, 7), QTime(8, 0)); });
    QCOMPARE(db::serverNow(t.db()), QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    db::setClockOverride({});
}

void tst_database::scriptSplitting()
{
    const QStringList s = db::splitScript(QStringLiteral(
        "-- comment\nCREATE TABLE a (x INT);\n\nINSERT INTO a VALUES ('one;\ntwo');\nINSERT INTO a VALUES (2);\n"));
    QCOMPARE(s.size(), 3);
    QCOMPARE(s.at(1), QStringLiteral("INSERT INTO a VALUES ('one;\ntwo')"));
    // A function's body between $$ and a trigger's between BEGIN and END are parts of their statements.
    const QStringList bodies = db::splitScript(QStringLiteral(
        "CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n    INSERT INTO a VALUES (1);\n"
        "    RETURN NULL;\nEND\n$$;\nCREATE TRIGGER t AFTER INSERT ON b\nFOR EACH ROW\nBEGIN\n"
        "    INSERT INTO a VALUES (2);\n    DELETE FROM a WHERE x = 3;\nEND;\n"
        "CREATE TRIGGER u AFTER INSERT ON b FOR EACH ROW EXECUTE FUNCTION f();\nINSERT INTO a VALUES (4);\n"));
    QCOMPARE(bodies.size(), 4);
    QVERIFY(bodies.at(0).endsWith(QStringLiteral("END\n$$")));
    QVERIFY(bodies.at(1).startsWith(QStringLiteral("CREATE TRIGGER t")));
    QVERIFY(bodies.at(1).endsWith(QStringLiteral("END")));
    QCOMPARE(bodies.at(2), QStringLiteral("CREATE TRIGGER u AFTER INSERT ON b FOR EACH ROW EXECUTE FUNCTION f()"));
    QCOMPARE(bodies.at(3), QStringLiteral("INSERT INTO a VALUES (4)"));
}

void tst_database::tableAndColumnChecks()
{
    TestDb t(TestDb::SchemaOnly);
    QVERIFY(db::tableExists(t.db(), QStringLiteral("Patient_Data.tbAdmittingSetup")));
    QVERIFY(!db::tableExists(t.db(), QStringLiteral("Patient_Data.tbAdmLabelEntrySettings")));
    QVERIFY(
        db::columnExists(t.db(), QStringLiteral("Patient_Data.tbAdmittingSetup"), QStringLiteral("IsAllowCreditLine")));
    QVERIFY(!db::columnExists(t.db(), QStringLiteral("Patient_Data.tbAdmittingSetup"), QStringLiteral("NoSuchSwitch")));
}

void tst_database::tablesAreFoundByNameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("the name as the schema spells it") << QStringLiteral("Patient_Data.tbMaster") << true;
    QTest::newRow("another case") << QStringLiteral("PATIENT_DATA.TBMASTER") << true;
    QTest::newRow("a table of another database") << QStringLiteral("Password.tbPasswordMain") << true;
    QTest::newRow("the table in another database") << QStringLiteral("Password.tbMaster") << false;
    QTest::newRow("an index, not a table") << QStringLiteral("Patient_Data.ix_tbMaster_Name") << false;
    QTest::newRow("a name that only begins like a table") << QStringLiteral("Patient_Data.tbMast") << false;
    QTest::newRow("a quote in the name") << QStringLiteral("Patient_Data.tbMaster' OR '1' = '1") << false;
}

// The look-up reads the catalogue by the name's parts as values: only a table of that name in that
// database counts, whatever its case, and never an index or a name's beginning.
void tst_database::tablesAreFoundByNameOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    TestDb t(TestDb::SchemaOnly);
    QCOMPARE(db::tableExists(t.db(), name), found);
}

void tst_database::indexesNamedPerEngine()
{
    const QString sql = QStringLiteral("CREATE UNIQUE INDEX ix_a ON Patient_Data.tbA (x)");
    QCOMPARE(db::Dialect(db::Engine::SQLite).translateSchema(sql),
             QStringLiteral("CREATE UNIQUE INDEX Patient_Data.ix_a ON tbA (x)"));
    QCOMPARE(db::Dialect(db::Engine::PostgreSQL).translateSchema(sql), sql);
    // What only one engine has is kept for it and left out for the other.
    const QString both = QStringLiteral("CREATE TABLE Patient_Data.tbA (x INT);\n-- @postgresql\nCREATE INDEX ix_p ON "
                                        "Patient_Data.tbA (lower(x));\n-- @end\n-- @sqlite\nCREATE INDEX ix_s ON "
                                        "Patient_Data.tbA (x);\n-- @end\nCREATE TABLE Patient_Data.tbB (y INT);\n");
    const QStringList sqlite = db::splitScript(db::Dialect(db::Engine::SQLite).translateSchema(both));
    QCOMPARE(sqlite, (QStringList{QStringLiteral("CREATE TABLE Patient_Data.tbA (x INT)"),
                                  QStringLiteral("CREATE INDEX Patient_Data.ix_s ON tbA (x)"),
                                  QStringLiteral("CREATE TABLE Patient_Data.tbB (y INT)")}));
    const QStringList postgres = db::splitScript(db::Dialect(db::Engine::PostgreSQL).translateSchema(both));
    QCOMPARE(postgres, (QStringList{QStringLiteral("CREATE TABLE Patient_Data.tbA (x INT)"),
                                    QStringLiteral("CREATE INDEX ix_p ON Patient_Data.tbA (lower(x))"),
                                    QStringLiteral("CREATE TABLE Patient_Data.tbB (y INT)")}));
}

void tst_database::userLoginRowProcedures()
{
    TestDb t;
    const QSqlDatabase d = t.db();
    Patient_Data::SP_Adm_UserLogin(d, QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("LogIn:"),
                                   QStringLiteral("03/07/2024"), QString());
    Patient_Data::SP_Adm_UserLogin(d, QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("LogIn:"),
                                   QStringLiteral("03/07/2024"), QString());
    // Closing by sequence leaves the same user's other open row alone (another workstation).
    Patient_Data::SP_Adm_UserLogin_Update(d, QStringLiteral("1001"), QStringLiteral("1"));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdm_UserLogin WHERE LogOutDate IS NULL"))
                 .toInt(),
             1);
    QVERIFY(db::scalar(d, QStringLiteral("SELECT LogOutDate FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = 2"))
                .isNull());
    // A sequence already used is refused.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             Patient_Data::SP_Adm_UserLogin(d, QStringLiteral("2"), QStringLiteral("1002"),
                                                            QStringLiteral("LogIn:"), QString(), QString()));
    QCOMPARE(Patient_Data::sp_Adm_GetClerkName(d, QStringLiteral("1001")).toString(), QStringLiteral("Maria Santos"));
    QVERIFY(!Patient_Data::sp_Adm_GetClerkName(d, QStringLiteral("9999")).isValid());
}

void tst_database::aTextHoldingANulIsNeverSent_data()
{
    QTest::addColumn<QString>("call");
    for (const char* call : {"exec", "execute", "readRow", "scalar", "read"})
        QTest::newRow(call) << QString::fromLatin1(call);
}

// Whichever way a statement goes, a bound text holding a NUL stops it before the database sees it, with
// one sentence on both engines (PostgreSQL's own answer would be a syntax error naming the statement),
// inside a transaction too, and the connection goes on.
void tst_database::aTextHoldingANulIsNeverSent()
{
    QFETCH(QString, call);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString text = QStringLiteral("CRUZ") + QChar(0);
    const QString read = QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE LastName = ?");
    for (const bool inTransaction : {false, true}) {
        std::optional<db::Transaction> tx;
        if (inTransaction)
            tx.emplace(d);
        try {
            if (call == u"exec")
                db::exec(d, read, {text});
            else if (call == u"execute")
                db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('T1', ?)"),
                            {text});
            else if (call == u"readRow")
                db::readRow(d, read, {text});
            else if (call == u"scalar")
                db::scalar(d, read, {text});
            else
                db::read(d, read, {text});
            QFAIL("the statement was sent");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("A text holds a character that cannot be stored or searched for."));
            QCOMPARE(e.kind(), db::ErrorKind::Other);
        }
    }
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE LastName = ?"),
                        {QStringLiteral("CRUZ")})
                 .toInt(),
             0);
}

void tst_database::errorsCarryTheStatementNotTheValues()
{
    TestDb t(TestDb::SchemaOnly);
    try {
        db::exec(t.db(), QStringLiteral("SELECT nosuchcolumn FROM Patient_Data.tbMaster WHERE LastName = ?"),
                 {QStringLiteral("SECRET NAME")});
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QVERIFY(e.statement().contains(QStringLiteral("WHERE LastName = ?")));
        QVERIFY(!e.statement().contains(QStringLiteral("SECRET")));
    }
}

void tst_database::schemaRecordsItsMigrations()
{
    TestDb t(TestDb::SchemaOnly);
    QVERIFY(db::tableExists(t.db(), QStringLiteral("Patient_Data.tbQuorvandeSchema")));
    const int version = db::schemaVersion(t.db());
    QCOMPARE(db::upgradeSchema(t.db()), 0); // a new database has had every migration
    QCOMPARE(db::schemaVersion(t.db()), version);
}

// A database made before the bed names followed the hospital's other programs: the upgrade renames the
// room's counter and fills the admissions' AdditionalBed from their BedKind.
void tst_database::upgradeGivesTheBedColumnsTheirNames()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("ALTER TABLE Build_File.tbCoRoom RENAME COLUMN AdditionalBed TO AdditionalBeds"));
    db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbPatient DROP COLUMN AdditionalBed"));
    db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbPatient_Revoke DROP COLUMN AdditionalBed"));
    // What the later migrations made goes too: the database stands as it stood at version 1.
    for (const char* undo : {"DROP TABLE Build_File.tbCoReligion", "DROP TABLE Build_File.tbCoNationality",
                             "DROP TABLE Build_File.tbCoAllergy", "DROP INDEX Build_File.ix_tbCoAddress_Town",
                             "ALTER TABLE Build_File.tbCoCompany DROP COLUMN AccountType",
                             "ALTER TABLE Build_File.tbCoDoctor DROP COLUMN Affiliated",
                             "ALTER TABLE Build_File.tbCoDiet DROP COLUMN Remark",
                             "ALTER TABLE Billing.tbConsolidatedAccount DROP COLUMN Balance",
                             "DROP TABLE MEDICARE.tbMedMemberList", "DROP INDEX Patient_Data.ix_tbERMaster_IDNum",
                             "ALTER TABLE Patient_Data.tbERMaster DROP COLUMN IDNum",
                             "ALTER TABLE Patient_Data.tbERMaster DROP COLUMN AdmDate",
                             "DROP INDEX Patient_Data.ix_tbPatient_AdmDate",
                             "ALTER TABLE Build_File.tbCoAccomodation DROP COLUMN IsSpecialCare",
                             "DROP TABLE Patient_Data.tbAdmLastLogSequence"})
        db::exec(d, QString::fromLatin1(undo));
    for (const char* table : {"tbCoAddress", "tbCoDiet", "tbCoDoctor", "tbCoCompany", "tbCoMedicareType",
                              "tbCoNoticeOfAdm", "tbCoPackage", "tbCoAdmissionType", "tbCoPatientClass", "tbCoStayType",
                              "tbCoReferredFrom", "tbCoService", "tbCoServiceClassification"})
        db::exec(d, QStringLiteral("DROP INDEX Build_File.ix_%1_List").arg(QLatin1String(table)));
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbQuorvandeSchema WHERE Version >= 2"));
    for (const auto& [idNum, kind] : {std::pair{"00000001", "A"}, std::pair{"00000002", "R"}})
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, BedKind) VALUES (?, 'H1', ?, ?)"),
                 {QString::fromLatin1(idNum), db::toDb(QDateTime(QDate(2026, 12, 1), QTime(8, 0))),
                  QString::fromLatin1(kind)});
    QVERIFY(db::upgradeSchema(d) >= 1);
    QVERIFY(db::columnExists(d, QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("AdditionalBed")));
    QVERIFY(!db::columnExists(d, QStringLiteral("Build_File.tbCoRoom"), QStringLiteral("AdditionalBeds")));
    QStringList flags;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, AdditionalBed FROM Patient_Data.tbPatient ORDER BY IDNum"));
    while (q.next())
        flags << q.value(0).toString() + u'=' + q.value(1).toString();
    QCOMPARE(flags, (QStringList{QStringLiteral("00000001=1"), QStringLiteral("00000002=0")}));
}

void tst_database::upgradeStartsTheLogInCounterAboveEveryNumberIssued_data()
{
    // The log-in numbers issued before the upgrade: the old counter's (-1: no counter row at all) and
    // those of the log-in rows on file.
    QTest::addColumn<int>("counter");
    QTest::addColumn<QList<int>>("logIns");
    QTest::addColumn<int>("next");
    QTest::newRow("nothing issued") << 0 << QList<int>{} << 1;
    QTest::newRow("the counter ahead of the rows") << 40 << QList<int>{3, 25} << 41;
    QTest::newRow("rows ahead of the counter") << 7 << QList<int>{30, 8} << 31;
    QTest::newRow("no counter row") << -1 << QList<int>{12} << 13;
}

// A database from before the log-in had a counter of its own: its first log-in number after the
// upgrade is above every log-in number given out, whether the old counter or a log-in row is ahead.
void tst_database::upgradeStartsTheLogInCounterAboveEveryNumberIssued()
{
    QFETCH(int, counter);
    QFETCH(QList<int>, logIns);
    QFETCH(int, next);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const int version = db::schemaVersion(d);
    const QVariant migration =
        db::scalar(d, QStringLiteral("SELECT Version FROM Patient_Data.tbQuorvandeSchema WHERE Name = ?"),
                   {QStringLiteral("0010_login_sequence.sql")});
    QVERIFY(migration.isValid());
    db::exec(d, QStringLiteral("DROP TABLE Patient_Data.tbAdmLastLogSequence"));
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbQuorvandeSchema WHERE Version >= ?"), {migration});
    if (counter < 0)
        db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbAdmLastNumber"));
    else
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET LogSequence = ?, IDNum = 500"), {counter});
    for (const int n : logIns)
        Patient_Data::SP_Adm_UserLogin(d, QString::number(n), QStringLiteral("1001"), QStringLiteral("LogIn:"),
                                       QString(), QString());
    QCOMPARE(db::upgradeSchema(d), version - migration.toInt() + 1);
    QCOMPARE(db::nextNumber(d, db::Counter::LogSequence), qint64(next));
    QCOMPARE(db::nextNumber(d, db::Counter::LogSequence), qint64(next + 1));
    // The other numbers are not touched, nor is the old counter's column.
    if (counter >= 0) {
        QCOMPARE(db::scalar(d, QStringLiteral("SELECT LogSequence FROM Patient_Data.tbAdmLastNumber")).toInt(), counter);
        QCOMPARE(db::nextNumber(d, db::Counter::IDNum), qint64(501));
    }
}

void tst_database::controlNumbersAreUniqueButMayBeEmpty()
{
    TestDb t(TestDb::SchemaOnly);
    const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, FileNum) VALUES (?, ?)");
    db::exec(t.db(), insert, {QStringLiteral("H1"), QStringLiteral("00000001")});
    db::exec(t.db(), insert, {QStringLiteral("H2"), QString(u""_qs)});
    db::exec(t.db(), insert, {QStringLiteral("H3"), QString(u""_qs)});
    db::exec(t.db(), insert, {QStringLiteral("H4"), QVariant(QMetaType::fromType<QString>())});
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec(t.db(), insert, {QStringLiteral("H5"), QStringLiteral("00000001")}));
}

// Released by the static destructors after main() has returned, as the program's shared state is
// when the process ends through exit(): the test program must still end cleanly.
static std::shared_ptr<db::Connection> keptUntilExit;

void tst_database::aConnectionHeldUntilExitDoesNotCrash()
{
    static TestDb* t = new TestDb(TestDb::SchemaOnly); // its folder outlives the test
    keptUntilExit = t->openAnother();
    QVERIFY(keptUntilExit->database().isOpen());
}

QTEST_MAIN(tst_database)
// A statement with values is kept prepared for the session whichever call sends it, and each read of
// it keeps its own rows: two reads walked side by side, a read still walked while the statement runs
// again, and a read longer than what is taken at once, read to its end and then run again.
void tst_database::readsOfOneStatementKeepTheirOwnRows_data()
{
    QTest::addColumn<int>("first");  // rows named FIRST
    QTest::addColumn<int>("second"); // rows named SECOND
    QTest::newRow("two short reads") << 3 << 2;
    QTest::newRow("no rows beside some") << 0 << 2;
    QTest::newRow("a read longer than taken at once") << 1205 << 1;
}

void tst_database::readsOfOneStatementKeepTheirOwnRows()
{
    QFETCH(int, first);
    QFETCH(int, second);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    {
        db::Transaction tx(d);
        const QString insert = QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, ?)");
        for (int i = 0; i < first; ++i)
            db::execute(d, insert, {QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("FIRST")});
        for (int i = 0; i < second; ++i)
            db::execute(d, insert, {QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("SECOND")});
        tx.commit();
    }
    const QString read =
        QStringLiteral("SELECT HospNum, LastName FROM Patient_Data.tbMaster WHERE LastName = ? ORDER BY HospNum");
    auto walk = [](QSqlQuery& q, const QString& name, const QString& prefix, int from) {
        int n = from;
        while (q.next()) {
            if (q.value(1).toString() != name || q.value(QStringLiteral("HospNum")).toString() !=
                                                     prefix + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')))
                return -1;
            ++n;
        }
        return n;
    };
    // Inside a transaction: outside one SQLite takes no statement while a read is unfinished.
    db::Transaction tx(d);
    for (int round = 0; round < 2; ++round) {
        QSqlQuery a = db::exec(d, read, {QStringLiteral("FIRST")});
        if (first > 1000) {
            // A long read is walked alone: its end comes from the server as it goes.
            QCOMPARE(walk(a, QStringLiteral("FIRST"), QStringLiteral("F"), 0), first);
            continue;
        }
        const bool firstHasRows = a.next();
        QCOMPARE(firstHasRows, first > 0);
        QSqlQuery b = db::exec(d, read, {QStringLiteral("SECOND")});
        QCOMPARE(db::scalar(d, read, {QStringLiteral("SECOND")}).toString(), QStringLiteral("S00000"));
        QCOMPARE(walk(b, QStringLiteral("SECOND"), QStringLiteral("S"), 0), second);
        if (firstHasRows) {
            QCOMPARE(a.value(0).toString(), QStringLiteral("F00000"));
            QCOMPARE(walk(a, QStringLiteral("FIRST"), QStringLiteral("F"), 1), first);
        }
        QVERIFY(!a.next());
    }
    // Writes sent through exec tell the rows they changed, as those sent through execute.
    QCOMPARE(db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET FirstName = ? WHERE LastName = ?"),
                      {QStringLiteral("X"), QStringLiteral("SECOND")})
                 .numRowsAffected(),
             second);
    tx.commit();
}

// PostgreSQL: a save or load run again sends no PREPARE and no DEALLOCATE of its own: the session's
// prepared statements are the same ones, by name, after a second run of the same statements (reads
// walked, writes, one-value reads, inside a transaction and outside), and inside the transaction
// before its COMMIT, where a statement prepared for the save alone would still stand (the locking
// reads of every column a save makes of the rows it writes, found or not).
void tst_database::aWarmSavePreparesNothingAgain()
{
    if (!usingPostgres())
        QSKIP("PostgreSQL's prepared statements");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString names = QStringLiteral("SELECT name FROM pg_prepared_statements ORDER BY name");
    auto prepared = [&] {
        QStringList out;
        QSqlQuery q = db::exec(d, names);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QString lockRow = QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?") +
                            db::Dialect(d).forUpdate();
    int n = 0;
    QStringList inTransaction;
    auto save = [&] {
        const QString hospNum = QStringLiteral("W%1").arg(++n);
        QSqlQuery before =
            db::exec(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum});
        QVERIFY(!before.next());
        db::Transaction tx(d);
        const db::RowRead none = db::readRow(d, lockRow, {hospNum});
        QVERIFY(!none.found);
        QVERIFY(none.record.contains(QStringLiteral("LastName")));
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, ?)"),
                 {hospNum, QStringLiteral("WARM")});
        QCOMPARE(db::execute(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET FirstName = ? WHERE HospNum = ?"),
                             {QStringLiteral("ANA"), hospNum}),
                 1);
        QSqlQuery again = db::exec(
            d, QStringLiteral("SELECT LastName, FirstName FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum});
        QVERIFY(again.next());
        QCOMPARE(again.value(1).toString(), QStringLiteral("ANA"));
        QCOMPARE(
            db::readRow(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum})
                .record.value(0)
                .toString(),
            QStringLiteral("WARM"));
        const db::RowRead locked = db::readRow(d, lockRow, {hospNum});
        QVERIFY(locked.found);
        QCOMPARE(locked.record.value(QStringLiteral("FirstName")).toString(), QStringLiteral("ANA"));
        QCOMPARE(locked.record.count(), none.record.count());
        inTransaction = prepared();
        tx.commit();
    };
    save();
    const QStringList warm = prepared();
    QVERIFY(warm.size() >= 5);
    for (int i = 0; i < 2; ++i) {
        save();
        QCOMPARE(inTransaction, warm);
    }
    QCOMPARE(prepared(), warm);
}

// A save's locking read of every column of a row (kept prepared inside the save on PostgreSQL) gives
// each row its own values under the table's columns: rows read one after another, in one save and in
// the next, a row that is not there, a column added between two saves; and a save whose statement
// fails after such reads is undone whole, the next save reading the rows as they were.
void tst_database::aSavesReadOfEveryColumnGivesEachRowItsOwn()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const QString lockRow = QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?") +
                            db::Dialect(d).forUpdate();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, EditStamp) "
                               "VALUES ('R1', 'ONE', 'ANA', 4), ('R2', 'TWO', NULL, 7)"));
    const int columns = db::tableColumns(d, QStringLiteral("Patient_Data.tbMaster")).size();
    auto text = [](const db::RowRead& r, const char* column) {
        return r.record.value(QLatin1String(column)).toString();
    };
    for (int save = 0; save < 3; ++save) {
        db::Transaction tx(d);
        const db::RowRead one = db::readRow(d, lockRow, {QStringLiteral("R1")});
        const db::RowRead two = db::readRow(d, lockRow, {QStringLiteral("R2")});
        const db::RowRead none = db::readRow(d, lockRow, {QStringLiteral("R3")});
        QVERIFY(one.found);
        QVERIFY(two.found);
        QVERIFY(!none.found);
        QCOMPARE(text(one, "HospNum"), QStringLiteral("R1"));
        QCOMPARE(text(one, "LastName"), QStringLiteral("ONE"));
        QCOMPARE(text(one, "FirstName"), QStringLiteral("ANA"));
        QCOMPARE(one.record.value(QStringLiteral("EditStamp")).toInt(), 4);
        QCOMPARE(text(two, "LastName"), QStringLiteral("TWO"));
        QVERIFY(two.record.value(QStringLiteral("FirstName")).isNull());
        QCOMPARE(two.record.value(QStringLiteral("EditStamp")).toInt(), 7);
        for (const db::RowRead* r : {&one, &two, &none}) {
            QCOMPARE(r->record.count(), columns);
            QCOMPARE(r->record.fieldName(0).toLower(), QStringLiteral("hospnum"));
        }
        QVERIFY(none.record.value(QStringLiteral("LastName")).isNull());
        tx.commit();
    }

    // A column another workstation's upgrade adds between two saves is read with the rest.
    db::exec(d, QStringLiteral("ALTER TABLE Patient_Data.tbMaster") + db::Dialect(d).addColumn() +
                    QStringLiteral("QvLater VARCHAR(10) NULL"));
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET QvLater = 'X1' WHERE HospNum = 'R1'"));
    {
        db::Transaction tx(d);
        const db::RowRead one = db::readRow(d, lockRow, {QStringLiteral("R1")});
        const db::RowRead two = db::readRow(d, lockRow, {QStringLiteral("R2")});
        QCOMPARE(one.record.count(), columns + 1);
        QCOMPARE(text(one, "QvLater"), QStringLiteral("X1"));
        QCOMPARE(text(one, "LastName"), QStringLiteral("ONE"));
        QVERIFY(two.record.value(QStringLiteral("QvLater")).isNull());
        QCOMPARE(text(two, "LastName"), QStringLiteral("TWO"));
        tx.commit();
    }

    // A statement that fails after the reads and a write undoes the whole save.
    {
        db::Transaction tx(d);
        QVERIFY(db::readRow(d, lockRow, {QStringLiteral("R1")}).found);
        QCOMPARE(db::execute(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ? WHERE HospNum = ?"),
                             {QStringLiteral("CHANGED"), QStringLiteral("R1")}),
                 1);
        bool refused = false;
        try {
            db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES (?)"),
                        {QStringLiteral("R2")});
        } catch (const db::DbError& e) {
            refused = e.kind() == db::ErrorKind::UniqueViolation;
        }
        QVERIFY(refused);
    }
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                        {QStringLiteral("R1")})
                 .toString(),
             QStringLiteral("ONE"));
    db::Transaction tx(d);
    const db::RowRead one = db::readRow(d, lockRow, {QStringLiteral("R1")});
    QCOMPARE(text(one, "LastName"), QStringLiteral("ONE"));
    QCOMPARE(text(one, "QvLater"), QStringLiteral("X1"));
    tx.commit();
}

// SQLite: a statement with values whose rows are read at once is parsed once per connection and run
// again (sqlite_stmt shows one statement, run every time), a read of every column too; one whose rows
// the caller walks and one without values are made anew at each call and gone after it.
void tst_database::sqliteKeepsAStatementReadAtOnce_data()
{
    QTest::addColumn<QString>("call"); // scalar, readRow, execute, exec
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("values");
    QTest::addColumn<bool>("kept");
    const QString named = QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?");
    QTest::newRow("scalar") << "scalar" << named << true << true;
    QTest::newRow("a row read") << "readRow" << named << true << true;
    // (A column no trigger follows: a trigger's statements count among the write's runs.)
    QTest::newRow("a write") << "execute"
                             << "UPDATE Patient_Data.tbMaster SET MiddleName = ? WHERE HospNum = ?" << true << true;
    QTest::newRow("rows the caller walks") << "exec" << named << true << false;
    QTest::newRow("every column") << "readRow"
                                  << "SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?" << true << true;
    QTest::newRow("no values") << "scalar"
                               << "SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = 'K1'" << false << false;
}

void tst_database::sqliteKeepsAStatementReadAtOnce()
{
    if (usingPostgres())
        QSKIP("SQLite's statements (PostgreSQL's: aWarmSavePreparesNothingAgain)");
    QFETCH(QString, call);
    QFETCH(QString, sql);
    QFETCH(bool, values);
    QFETCH(bool, kept);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('K1', 'KEPT')"));
    // (Qt's driver gives sqlite the statement with its "?" marks written as ":0", ":1", ...)
    auto runs = [&] {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT run FROM sqlite_stmt WHERE sql LIKE ?"),
                               {sql.section(QLatin1Char('?'), 0, 0) + QLatin1Char('%')});
        return q.next() ? q.value(0).toInt() : 0;
    };
    for (int n = 1; n <= 3; ++n) {
        const QVariantList params = !values                    ? QVariantList{}
                                    : sql.startsWith(u"UPDATE") ? QVariantList{QStringLiteral("ANA"), QStringLiteral("K1")}
                                                                : QVariantList{QStringLiteral("K1")};
        if (call == u"scalar") {
            QCOMPARE(db::scalar(d, sql, params).toString(), QStringLiteral("KEPT"));
        } else if (call == u"readRow") {
            const db::RowRead r = db::readRow(d, sql, params);
            QVERIFY(r.found);
            QCOMPARE(r.record.value(QStringLiteral("LastName")).toString(), QStringLiteral("KEPT"));
        } else if (call == u"execute") {
            QCOMPARE(db::execute(d, sql, params), 1);
        } else {
            QSqlQuery q = db::exec(d, sql, params);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("KEPT"));
        }
        QCOMPARE(runs(), kept ? n : 0);
    }
}

// SQLite: a kept statement reads what another workstation changed in the table's columns: a column
// added leaves one that names its columns as it was and shows in a read of every column; a column
// renamed away fails the statement that names it, and once the name is back it runs again (made anew).
void tst_database::sqliteKeptStatementFollowsAnotherWorkstationsColumns()
{
    if (usingPostgres())
        QSKIP("SQLite's statements (PostgreSQL's: tst_dbfailures)");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('K1', "
                               "'KEPT', 'ANA')"));
    const QString sql = QStringLiteral("SELECT LastName, FirstName FROM Patient_Data.tbMaster WHERE HospNum = ?");
    auto read = [&] {
        const db::RowRead r = db::readRow(d, sql, {QStringLiteral("K1")});
        return QStringList{r.record.value(0).toString(), r.record.value(1).toString(), QString::number(r.record.count())};
    };
    const QString every = QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?");
    auto readEvery = [&] { return db::readRow(d, every, {QStringLiteral("K1")}).record; };
    const QStringList before{QStringLiteral("KEPT"), QStringLiteral("ANA"), QStringLiteral("2")};
    QCOMPARE(read(), before);
    const int columns = readEvery().count();
    QCOMPARE(readEvery().count(), columns); // kept, and run again
    auto other = t.openAnother();
    const QSqlDatabase o = other->database();
    db::exec(o, QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN AddedElsewhere VARCHAR(10)"));
    db::exec(o, QStringLiteral("UPDATE Patient_Data.tbMaster SET FirstName = 'BEA', AddedElsewhere = 'X'"));
    QCOMPARE(read(), (QStringList{QStringLiteral("KEPT"), QStringLiteral("BEA"), QStringLiteral("2")}));
    // The read of every column has the new column, and its value, in its place.
    const QSqlRecord grown = readEvery();
    QCOMPARE(grown.count(), columns + 1);
    QCOMPARE(grown.value(columns).toString(), QStringLiteral("X"));
    QCOMPARE(grown.value(QStringLiteral("FirstName")).toString(), QStringLiteral("BEA"));
    // A second one added is seen as well, by a read kept since the first.
    db::exec(o, QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN AddedLater VARCHAR(10) DEFAULT 'Y'"));
    QCOMPARE(readEvery().count(), columns + 2);
    QCOMPARE(readEvery().value(columns + 1).toString(), QStringLiteral("Y"));
    // The row's values apart: one description of the columns while they stay the same, a new one
    // (with the new column) once another workstation adds one; each read of every column is sent alone.
    int sent = 0;
    db::setStatementObserver([&](const QSqlDatabase&, const QString&, const QVariantList&) { ++sent; });
    const auto stopWatching = qScopeGuard([] { db::setStatementObserver({}); });
    const db::RowValues first = db::readRowValues(d, every, {QStringLiteral("K1")});
    const db::RowValues second = db::readRowValues(d, every, {QStringLiteral("K1")});
    QCOMPARE(sent, 2);
    QVERIFY(first.found);
    QCOMPARE(first.values.size(), columns + 2);
    QCOMPARE(first.values.at(first.columns.indexOf(QStringLiteral("FirstName"))).toString(), QStringLiteral("BEA"));
    QVERIFY(first.columns == second.columns);
    QVERIFY(first.columns.value(0).isNull()); // the description holds no values
    db::exec(o, QStringLiteral("ALTER TABLE Patient_Data.tbMaster ADD COLUMN AddedLast VARCHAR(10) DEFAULT 'Z'"));
    const db::RowValues third = db::readRowValues(d, every, {QStringLiteral("K1")});
    QVERIFY(!(third.columns == second.columns));
    QCOMPARE(third.columns.count(), columns + 3);
    QCOMPARE(third.values.last().toString(), QStringLiteral("Z"));
    const db::RowValues none = db::readRowValues(d, every, {QStringLiteral("NO SUCH")});
    QVERIFY(!none.found);
    QVERIFY(none.values.isEmpty());
    QCOMPARE(none.columns.count(), columns + 3);
    db::exec(o, QStringLiteral("ALTER TABLE Patient_Data.tbMaster RENAME COLUMN FirstName TO GivenName"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, read());
    db::exec(o, QStringLiteral("ALTER TABLE Patient_Data.tbMaster RENAME COLUMN GivenName TO FirstName"));
    QCOMPARE(read(), (QStringList{QStringLiteral("KEPT"), QStringLiteral("BEA"), QStringLiteral("2")}));
}

void tst_database::sqliteKeptReadsGiveWhatTheDriverGives_data()
{
    QTest::addColumn<QString>("column");
    QTest::newRow("whole number") << "I";
    QTest::newRow("other number") << "R";
    QTest::newRow("null") << "N";
    QTest::newRow("text") << "T";
    QTest::newRow("text with a first U+FEFF") << "F";
    QTest::newRow("empty text") << "E";
    QTest::newRow("blob") << "B";
}

// SQLite: a read kept through sqlite itself (readRow, readRowValues, scalar) gives each value as Qt's
// driver gives it: its kind and its value, the column's name and table.
void tst_database::sqliteKeptReadsGiveWhatTheDriverGives()
{
    if (usingPostgres())
        QSKIP("SQLite's kept reads (PostgreSQL's go through Qt's driver)");
    QFETCH(QString, column);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::exec(d, QStringLiteral("CREATE TABLE Patient_Data.tbQvKinds (K VARCHAR(5), I INTEGER, R REAL, N VARCHAR(5), "
                               "T VARCHAR(20), F VARCHAR(20), E VARCHAR(5), B BLOB)"));
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbQvKinds VALUES (?, 42, 2.5, NULL, 'CRUZ', ?, '', "
                                  "X'00FF41')"),
                {QStringLiteral("K1"), QStringLiteral("\uFEFFCRUZ")});
    const QString every = QStringLiteral("SELECT * FROM Patient_Data.tbQvKinds WHERE K = ?");
    const QString one = QStringLiteral("SELECT %1 FROM Patient_Data.tbQvKinds WHERE K = ?").arg(column);
    QSqlQuery driver(d);
    QVERIFY(driver.prepare(every));
    driver.addBindValue(QStringLiteral("K1"));
    QVERIFY(driver.exec() && driver.next());
    const QSqlRecord expected = driver.record();
    const QVariant want = expected.value(column);
    driver.finish();
    auto same = [&](const QVariant& got) {
        return got.metaType() == want.metaType() && got.isNull() == want.isNull() && got == want;
    };
    for (int run = 0; run < 2; ++run) { // made, then kept
        const db::RowRead row = db::readRow(d, every, {QStringLiteral("K1")});
        QVERIFY(row.found);
        QVERIFY2(same(row.record.value(column)), qPrintable(row.record.value(column).toString()));
        const int at = row.record.indexOf(column);
        QCOMPARE(row.record.fieldName(at), expected.fieldName(expected.indexOf(column)));
        QCOMPARE(row.record.field(at).tableName(), expected.field(expected.indexOf(column)).tableName());
        const db::RowValues values = db::readRowValues(d, every, {QStringLiteral("K1")});
        QVERIFY(same(values.values.at(values.columns.indexOf(column))));
        QVERIFY(same(db::scalar(d, one, {QStringLiteral("K1")})));
    }
}

// SQLite: the statements a connection keeps through sqlite go when it closes or opens its files
// again, or when Qt deletes its driver, so that its files are closed then (sqlite keeps a connection
// with a statement left open).
void tst_database::sqliteKeptStatementsGoWithTheConnection()
{
    if (usingPostgres())
        QSKIP("SQLite's files");
    TestDb t(TestDb::SchemaOnly);
    const QString folder = QFileInfo(t.settings.folder).canonicalFilePath();
    auto openFiles = [&] {
        int n = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget().startsWith(folder + QLatin1Char('/')))
                ++n;
        return n;
    };
    const int before = openFiles();
    QVERIFY(before > 0);
    auto use = [](const QSqlDatabase& o) {
        QVERIFY(!db::readRow(o, QStringLiteral("SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ?"), {QStringLiteral("K1")})
                     .found);
        QVERIFY(db::scalar(o, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                           {QStringLiteral("K1")})
                    .isNull());
        QVERIFY(db::readRowValues(o, QStringLiteral("SELECT Station FROM Build_File.tbCoStation WHERE StationID = ?"),
                                  {QStringLiteral("S1")})
                    .values.isEmpty());
    };
    {
        auto other = t.openAnother();
        use(other->database());
        QVERIFY(openFiles() > before);
        for (int i = 0; i < 3; ++i) { // opened again in place: the files it had open are closed
            QVERIFY(other->reopen());
            use(other->database());
        }
        QCOMPARE(openFiles(), 2 * before);
    }
    QCOMPARE(openFiles(), before);
    {
        // Qt's table of connections deletes the driver of one still held, as it does at the process's
        // end: the statements go with it, and its files are closed.
        auto held = t.openAnother();
        use(held->database());
        QVERIFY(openFiles() > before);
        QSqlDatabase::removeDatabase(held->name());
        QCOMPARE(openFiles(), before);
    }
    QCOMPARE(openFiles(), before);
}

namespace {

// The columns of a usable index of the Patient_Data database, in their order and in small letters;
// empty when there is no such index (on PostgreSQL, also when its build never finished).
QStringList indexColumns(const QSqlDatabase& d, const QString& index)
{
    QStringList columns;
    QSqlQuery q =
        db::engineOf(d) == db::Engine::SQLite
            ? db::exec(d, QStringLiteral("SELECT name FROM pragma_index_info WHERE arg = ? AND schema = 'Patient_Data' "
                                         "ORDER BY seqno"),
                       {index})
            : db::exec(d,
                       QStringLiteral("SELECT pg_get_indexdef(C.oid, K.n, true) FROM pg_index I "
                                      "JOIN pg_class C ON C.oid = I.indexrelid "
                                      "JOIN pg_namespace N ON N.oid = C.relnamespace "
                                      "CROSS JOIN generate_series(1, 32) AS K(n) "
                                      "WHERE N.nspname = 'patient_data' AND C.relname = LOWER(?) AND I.indisvalid "
                                      "AND K.n <= I.indnatts ORDER BY K.n"),
                       {index});
    while (q.next())
        columns << q.value(0).toString().toLower();
    return columns;
}

} // namespace

void tst_database::upgradeBuildsTheCensusIndexesOnce_data()
{
    // What stands under the transfers' index's name before the upgrade: nothing, the index itself
    // (built by hand), or a build that was cut short (PostgreSQL keeps such an index, unusable).
    QTest::addColumn<QString>("before");
    QTest::newRow("no index") << QString();
    QTest::newRow("the index built by hand") << QStringLiteral("CREATE INDEX ix_tbAdmRoomTransfer_IDNum_Date ON "
                                                               "Patient_Data.tbAdmRoomTransfer (IDNum, TransferDate, TransferID)");
    QTest::newRow("a build cut short") << QStringLiteral("CREATE UNIQUE INDEX CONCURRENTLY ix_tbAdmRoomTransfer_IDNum_Date "
                                                         "ON Patient_Data.tbAdmRoomTransfer (IDNum)");
}

// A database from before the census reads (and the newborns' read) had their indexes gets them from the
// upgrade, whatever the name stood for before; a second upgrade changes nothing at all.
void tst_database::upgradeBuildsTheCensusIndexesOnce()
{
    QFETCH(QString, before);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    const bool postgres = db::engineOf(d) == db::Engine::PostgreSQL;
    if (before.contains(QStringLiteral("CONCURRENTLY")) && !postgres)
        QSKIP("SQLite builds an index whole or not at all");
    const int version = db::schemaVersion(d);
    const QVariant migration =
        db::scalar(d, QStringLiteral("SELECT Version FROM Patient_Data.tbQuorvandeSchema WHERE Name = ?"),
                   {QStringLiteral("0011_census_read_indexes.sql")});
    QVERIFY(migration.isValid());
    const db::Dialect dialect(d);
    for (const char* index :
         {"ix_tbAdmRoomTransfer_IDNum_Date", "ix_tbAdmDischarge_idNum_DischargeID", "ix_tbPatient_MotherIDNum"})
        db::exec(d, QStringLiteral("DROP INDEX Patient_Data.") + QLatin1String(index));
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbQuorvandeSchema WHERE Version >= ?"), {migration});
    // Two moves of one admission: a unique index on the admission's number cannot be built over them.
    for (const char* room : {"101", "102"})
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, NewRoomID, TransferDate) "
                                   "VALUES ('00000001', ?, ?)"),
                 {QString::fromLatin1(room), db::toDb(QDateTime(QDate(2026, 12, 1), QTime(8, 0)))});
    if (!before.isEmpty()) {
        try {
            db::exec(d, dialect.translateSchema(before));
        } catch (const db::DbError&) {
            // The unique build fails on the two moves, as a build cut short does.
        }
    }
    QVERIFY(indexColumns(d, QStringLiteral("ix_tbAdmDischarge_idNum_DischargeID")).isEmpty());

    QCOMPARE(db::upgradeSchema(d), version - migration.toInt() + 1);
    QCOMPARE(indexColumns(d, QStringLiteral("ix_tbAdmRoomTransfer_IDNum_Date")),
             (QStringList{QStringLiteral("idnum"), QStringLiteral("transferdate"), QStringLiteral("transferid")}));
    QCOMPARE(indexColumns(d, QStringLiteral("ix_tbAdmDischarge_idNum_DischargeID")),
             (QStringList{QStringLiteral("idnum"), QStringLiteral("dischargeid")}));
    // And the one a mother's newborns rooming in are found by (a transfer's, a discharge's read).
    QCOMPARE(indexColumns(d, QStringLiteral("ix_tbPatient_MotherIDNum")), QStringList{QStringLiteral("motheridnum")});
    // And the patient lists': the names with the hospital number, each patient's admissions.
    QCOMPARE(indexColumns(d, QStringLiteral("ix_tbMaster_Name_HospNum")),
             (QStringList{QStringLiteral("lastname"), QStringLiteral("firstname"), QStringLiteral("hospnum")}));
    QCOMPARE(indexColumns(d, QStringLiteral("ix_tbPatient2_IDNum_Confidential")),
             (QStringList{QStringLiteral("idnum"), QStringLiteral("confidential")}));
    QCOMPARE(db::schemaVersion(d), version);
    QCOMPARE(db::transactionDepth(d), 0);
    // The rows are the upgrade's to read, never to change.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")).toInt(), 2);

    const QMap<QString, QByteArray> upgraded = databaseDigest(d);
    QCOMPARE(db::upgradeSchema(d), 0);
    QCOMPARE(databaseDigest(d), upgraded);
}

#include "tst_database.moc"
