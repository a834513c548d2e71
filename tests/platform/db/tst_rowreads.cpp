// The long reads of the reports (db::read): the same values, of the same kinds, as a read through
// Qt's driver, found by the same bound values, failures as DbError, and nothing left open.
#include "TestDb.h"
#include "platform/db/ConnectionState.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <libpq-fe.h>

#include <QtTest>
#include <algorithm>

using namespace testsupport;

namespace {

const QString kCreate = QStringLiteral("CREATE TABLE Patient_Data.tbReadCheck (K INTEGER NOT NULL, T VARCHAR(50), "
                                       "N BIGINT, M NUMERIC(18, 2), D TIMESTAMP NULL, C CHAR(8), "
                                       "DA DATE, F DOUBLE PRECISION, B BOOLEAN, I SMALLINT)");

// Both reads of one value agree in kind, nullness and value.
void compareValues(const QVariant& read, const QVariant& driver)
{
    QCOMPARE(read.metaType(), driver.metaType());
    QCOMPARE(read.isNull(), driver.isNull());
    QCOMPARE(read.toString().isNull(), driver.toString().isNull());
    QCOMPARE(read, driver);
}

} // namespace

class tst_rowreads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { QUORVANDE_REQUIRE_ENGINE(); }
    void aValueReadsAsTheDriverReadsIt_data();
    void aValueReadsAsTheDriverReadsIt();
    void everyRowInItsOrder();
    void aFailedReadIsADbError_data();
    void aFailedReadIsADbError();
    void aReadLeavesNothingOpen_data();
    void aReadLeavesNothingOpen();
    void theLibpqConnectionIsTheSessions();
    void theObserverIsToldHowEachStatementWent_data();
    void theObserverIsToldHowEachStatementWent();
    void aKeptReadIsPreparedOnceAndAnewWhenItMustBe();
};

void tst_rowreads::aValueReadsAsTheDriverReadsIt_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    const QVariant nullText(QMetaType::fromType<QString>());
    QTest::newRow("a text") << "T" << QVariant(u"CRUZ"_qs);
    QTest::newRow("a NULL text") << "T" << nullText;
    QTest::newRow("an empty text") << "T" << QVariant(u""_qs);
    QTest::newRow("blanks kept") << "T" << QVariant(u"  DELA CRUZ  "_qs);
    QTest::newRow("accents and more") << "T" << QVariant(QStringLiteral("PEÑA, JOSÉ Ü — 日本 \U0001F600"));
    QTest::newRow("a first U+FEFF") << "T" << QVariant(QStringLiteral("\uFEFFCRUZ"));
    QTest::newRow("blanks before a U+FEFF") << "T" << QVariant(QStringLiteral("  \uFEFF CRUZ "));
    QTest::newRow("blanks alone") << "T" << QVariant(u"   "_qs);
    QTest::newRow("digits as a text") << "T" << QVariant(u"0042"_qs);
    QTest::newRow("a whole number") << "N" << QVariant(qlonglong(42));
    QTest::newRow("a large negative number") << "N" << QVariant(qlonglong(-9000000000LL));
    QTest::newRow("NULL number") << "N" << QVariant(QMetaType::fromType<qlonglong>());
    QTest::newRow("money with cents") << "M" << QVariant(1234.5);
    QTest::newRow("money without cents") << "M" << QVariant(12.0);
    QTest::newRow("a date") << "D" << db::toDb(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9)));
    QTest::newRow("no date") << "D" << db::toDb(QDateTime());
    QTest::newRow("a date and time with a fraction") << "D" << QVariant(u"2026-12-13 08:05:09.25"_qs);
    QTest::newRow("a date and time at midnight") << "D" << QVariant(u"2026-12-31 00:00:00"_qs);
    QTest::newRow("a date and time in a text") << "T" << QVariant(u"2026-12-13 08:05:09"_qs);
    QTest::newRow("a date and time with a T in a text") << "T" << QVariant(u"2026-12-13T08:05:09"_qs);
    QTest::newRow("a date and time with a fraction in a text") << "T" << QVariant(u"2026-12-13 08:05:09.750"_qs);
    QTest::newRow("a date and time with blanks in a text") << "T" << QVariant(u" 2026-12-13 08:05:09 "_qs);
    QTest::newRow("a date that is none in a text") << "T" << QVariant(u"2026-02-30 08:05:09"_qs);
    QTest::newRow("a time that is none in a text") << "T" << QVariant(u"2026-12-13 24:05:09"_qs);
    QTest::newRow("a date and time of other digits in a text") << "T" << QVariant(u"2026-12-13 08:05:0x"_qs);
    QTest::newRow("a date and time without seconds in a text") << "T" << QVariant(u"2026-12-13 08:05"_qs);
    QTest::newRow("a fixed-width text") << "C" << QVariant(u"AB"_qs);
    QTest::newRow("a day") << "DA" << QVariant(u"2026-02-28"_qs);
    QTest::newRow("no day") << "DA" << nullText;
    QTest::newRow("a fraction") << "F" << QVariant(0.1);
    QTest::newRow("a negative fraction") << "F" << QVariant(-1234567.875);
    QTest::newRow("a whole double") << "F" << QVariant(3.0);
    QTest::newRow("yes") << "B" << QVariant(true);
    QTest::newRow("no") << "B" << QVariant(false);
    QTest::newRow("a small whole number") << "I" << QVariant(-7);
    QTest::newRow("zero") << "I" << QVariant(0);
}

// The value is read back as the driver reads it, on the row found by that same value bound.
void tst_rowreads::aValueReadsAsTheDriverReadsIt()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K, %1) VALUES (1, ?)").arg(column), {stored});
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K) VALUES (2)"));
    if (db::engineOf(d) == db::Engine::PostgreSQL && stored.toString().startsWith(QChar(0xFEFF))) {
        // The text as stored is still read whole, its first U+FEFF with it.
        db::Rows stay =
            db::read(d, QStringLiteral("SELECT %1 FROM Patient_Data.tbReadCheck WHERE K = ?").arg(column), {1});
        QVERIFY(stay.next());
        QString appended = u"X"_qs;
        stay.appendText(0, appended);
        QCOMPARE(appended, u"X"_qs + stored.toString());
        QVERIFY(!stay.next());
        QSKIP("Qt's PostgreSQL driver reads a text through QString::fromUtf8, which drops a first U+FEFF.");
    }

    const QString byKey = QStringLiteral("SELECT %1, K FROM Patient_Data.tbReadCheck WHERE K = ?").arg(column);
    QSqlQuery q = db::exec(d, byKey, {1});
    QVERIFY(q.next());
    const QVariant driver = q.value(0);
    const bool driverNull = q.isNull(0);
    const QVariant driverKey = q.value(1);
    q.finish();
    db::Rows rows = db::read(d, byKey, {1});
    QVERIFY(rows.next());
    QCOMPARE(rows.columnCount(), 2);
    compareValues(rows.value(0), driver);
    compareValues(rows.value(1), driverKey);
    QCOMPARE(rows.isNull(0), driverNull);
    // Added to a text: the text value() gives, nothing for a NULL.
    QString appended = u"X"_qs;
    rows.appendText(0, appended);
    QCOMPARE(appended, driverNull ? u"X"_qs : u"X"_qs + driver.toString());
    // As a string: the text value() gives, a null one for a NULL.
    QCOMPARE(rows.string(0), driver.isNull() ? QString() : driver.toString());
    QCOMPARE(rows.string(0).isNull(), driver.isNull() || driver.toString().isNull());
    compareValues(rows.value(0), rows.value(0)); // asked again, the same
    const QString trimmed = db::trimmedText(driver);
    QCOMPARE(rows.text(0), trimmed);
    QCOMPARE(rows.text(0).isNull(), trimmed.isNull());
    // Into a text of its own used again (longer and shorter before): the same text.
    for (QString into : {u"A LONGER TEXT LEFT FROM BEFORE"_qs, QString(), u"Ñ"_qs}) {
        rows.textInto(0, into);
        QCOMPARE(into, rows.text(0));
        QCOMPARE(into.isNull(), rows.text(0).isNull());
    }
    // The stored value's text, as value().toString() gives it, or false for a NULL.
    for (QString code : {u"A LONGER TEXT LEFT FROM BEFORE"_qs, QString()}) {
        QCOMPARE(rows.valueText(0, code), !driverNull);
        QCOMPARE(code, driverNull ? QString() : driver.toString());
    }
    // A moment as fromDb reads the value, whatever its form.
    QCOMPARE(rows.dateTime(0), db::fromDb(driver));
    QCOMPARE(rows.dateTime(0).isValid(), db::fromDb(driver).isValid());
    // As a whole number: what value().toInt() gives.
    QCOMPARE(rows.integer(0), driver.toInt());
    QCOMPARE(rows.integer(1), 1);
    // As ASCII characters: a text of those alone, every character as stored.
    QLatin1StringView ascii;
    const QString driverText = driver.toString();
    const bool asciiOnly =
        std::all_of(driverText.cbegin(), driverText.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const bool isText = driver.metaType() == QMetaType::fromType<QString>() && !driverNull;
    QCOMPARE(rows.asciiText(0, ascii), isText && asciiOnly);
    if (isText && asciiOnly)
        QCOMPARE(QString(ascii), driverText);
    QVERIFY(!rows.asciiText(1, ascii));
    QCOMPARE(rows.value(1).toInt(), 1);
    QVERIFY(!rows.value(2).isValid());
    QVERIFY(!rows.asciiText(2, ascii));
    QCOMPARE(rows.integer(2), 0);
    if (!stored.isNull()) {
        QCOMPARE(rows.isNull(0), false);
        if (column == u"D")
            QCOMPARE(db::fromDb(rows.value(0)).toString(u"yyyy-MM-dd HH:mm:ss"), stored.toString().left(19));
        else if (column == u"DA")
            QCOMPARE(db::fromDb(rows.value(0)).date(), QDate::fromString(stored.toString(), Qt::ISODate));
        else if (column == u"M" || column == u"F")
            QCOMPARE(rows.value(0).toDouble(), stored.toDouble());
        else if (column == u"B" || column == u"I")
            QCOMPARE(rows.value(0).toInt(), stored.toInt());
        else if (column == u"C") // PostgreSQL gives it back padded to its width
            QCOMPARE(rows.text(0), stored.toString());
        else
            QCOMPARE(rows.value(0).toString(), stored.toString());
    }
    QVERIFY(!rows.next());
    QVERIFY(!rows.value(0).isValid());
    QVERIFY(rows.string(0).isNull());
    QVERIFY(!rows.asciiText(0, ascii));
    QCOMPARE(rows.integer(0), 0);

    // Found by the value itself, bound.
    const QString byValue = QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck WHERE %1 = ?").arg(column);
    QList<int> driverKeys, readKeys;
    for (QSqlQuery k = db::exec(d, byValue, {stored}); k.next();)
        driverKeys << k.value(0).toInt();
    for (db::Rows k = db::read(d, byValue, {stored}); k.next();)
        readKeys << k.value(0).toInt();
    QCOMPARE(readKeys, driverKeys);
    QCOMPARE(readKeys, stored.isNull() ? QList<int>() : QList<int>{1});
}

// Many rows come in the statement's order, each with its own values; values of several kinds bound.
void tst_rowreads::everyRowInItsOrder()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    for (int k = 1; k <= 300; ++k)
        db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K, T, N) VALUES (?, ?, ?)"),
                    {k, QStringLiteral("NAME %1").arg(k), k % 7 == 0 ? QVariant() : QVariant(qlonglong(k) * 1000)});
    // A "?" inside quotes is no placeholder.
    const QString sql = QStringLiteral("SELECT K, T, N FROM Patient_Data.tbReadCheck WHERE K > ? AND T <> ? "
                                       "AND T <> 'WHO?' AND (N IS NULL OR N < ?) ORDER BY K DESC");
    // The bound values as texts and whole numbers (which PostgreSQL is given as they are), and with a
    // fraction among them (which goes through Qt's driver there).
    for (const QVariantList& params : {QVariantList{qlonglong(10), QStringLiteral("NAME 20"), 250000.5},
                                       QVariantList{10, QStringLiteral("NAME 20"), qlonglong(250001)}}) {
        QList<QVariantList> driver, read;
        for (QSqlQuery q = db::exec(d, sql, params); q.next();)
            driver << QVariantList{q.value(0), q.value(1), q.value(2)};
        for (db::Rows r = db::read(d, sql, params); r.next();)
            read << QVariantList{r.value(0), r.value(1), r.value(2)};
        QCOMPARE(read.size(), 246); // 11 .. 250 but 20, and those of 251 .. 300 without a number
        QCOMPARE(read.first().at(0).toInt(), 294);
        QVERIFY(read.first().at(2).isNull());
        QCOMPARE(read.at(7).at(2).toLongLong(), 250000);
        QCOMPARE(read.last().at(1).toString(), QStringLiteral("NAME 11"));
        QCOMPARE(read.size(), driver.size());
        for (int i = 0; i < read.size(); ++i)
            for (int c = 0; c < 3; ++c)
                compareValues(read.at(i).at(c), driver.at(i).at(c));
    }
}

void tst_rowreads::aFailedReadIsADbError_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<bool>("sameAsTheDriver"); // the driver's read fails at its start with the same text
    QTest::newRow("no such column") << "SELECT NoSuchColumn FROM Patient_Data.tbReadCheck WHERE T = ?"
                                    << QVariantList{u"SECRET NAME"_qs} << true;
    QTest::newRow("no such table") << "SELECT K FROM Patient_Data.tbNoSuchTable" << QVariantList{} << true;
    QTest::newRow("a value short") << "SELECT K FROM Patient_Data.tbReadCheck WHERE K = ? AND T = ?"
                                   << QVariantList{1} << false;
    // The third row overflows: SQLite fails there, after two rows were read.
    QTest::newRow("a later row fails")
        << "SELECT CASE WHEN K = 3 THEN ABS(N) ELSE K END FROM Patient_Data.tbReadCheck ORDER BY K" << QVariantList{}
        << false;
}

// The failure names the statement (never the values), carries the engine's text, and leaves the
// connection ready for the next statement.
void tst_rowreads::aFailedReadIsADbError()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(bool, sameAsTheDriver);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    for (int k = 1; k <= 4; ++k)
        db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K, N) VALUES (?, ?)"),
                    {k, k == 3 ? std::numeric_limits<qlonglong>::min() : qlonglong(k)});
    QString driverText;
    if (sameAsTheDriver) {
        try {
            db::exec(d, sql, params);
            QFAIL("the driver found no fault");
        } catch (const db::DbError& e) {
            driverText = e.message();
        }
    }
    int rowsRead = 0;
    try {
        for (db::Rows rows = db::read(d, sql, params); rows.next();)
            ++rowsRead;
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QCOMPARE(e.statement(), sql);
        QVERIFY(!e.message().isEmpty());
        QVERIFY(!e.message().contains(u"SECRET"));
        if (sameAsTheDriver) // its first line: PostgreSQL's further lines name the prepared statement
            QCOMPARE(e.message().section(u'\n', 0, 0), driverText.section(u'\n', 0, 0));
    }
    QVERIFY(rowsRead <= 2);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt(), 0);
}

void tst_rowreads::aReadLeavesNothingOpen_data()
{
    QTest::addColumn<int>("rowsTaken"); // -1: all of them
    QTest::addColumn<bool>("anyRows");
    QTest::newRow("read to its end") << -1 << true;
    QTest::newRow("no row found") << -1 << false;
    QTest::newRow("never asked for a row") << 0 << true;
    QTest::newRow("given up after the first row") << 1 << true;
}

// Once a read is done with (at its end, or dropped), a statement on another file finds no read of
// the first open (the tests treat an unfinished read as a failure), and a write there goes through.
void tst_rowreads::aReadLeavesNothingOpen()
{
    QFETCH(int, rowsTaken);
    QFETCH(bool, anyRows);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    for (int k = 1; k <= 3; ++k)
        db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K) VALUES (?)"), {k});
    {
        db::Rows rows = db::read(d, QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck WHERE K > ? ORDER BY K"),
                                 {anyRows ? 0 : 3});
        if (rowsTaken < 0) {
            int n = 0;
            while (rows.next())
                ++n;
            QCOMPARE(n, anyRows ? 3 : 0);
            QVERIFY(!rows.next());
            db::execute(d, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('S1', 'ONE')"));
        }
        for (int i = 0; i < rowsTaken; ++i)
            QVERIFY(rows.next());
    }
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoStation WHERE StationID = 'S1'")).toInt(),
             rowsTaken < 0 ? 1 : 0);
    db::execute(d, QStringLiteral("DELETE FROM Build_File.tbCoStation"));
}

// The libpq connection under a PostgreSQL connection is found whatever Qt's driver names its handle
// type, and is the session's own; SQLite has none.
void tst_rowreads::theLibpqConnectionIsTheSessions()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    PGconn* conn = db::postgresConnection(d);
    if (db::engineOf(d) == db::Engine::SQLite) {
        QVERIFY(!conn);
        return;
    }
    QVERIFY(conn);
    QCOMPARE(PQstatus(conn), CONNECTION_OK);
    QCOMPARE(qlonglong(PQbackendPID(conn)), db::scalar(d, QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
}

void tst_rowreads::theObserverIsToldHowEachStatementWent_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<int>("onSqlite"); // db::Sent
    QTest::addColumn<int>("onPostgres");
    const int once = int(db::Sent::Once), kept = int(db::Sent::Kept), directly = int(db::Sent::Directly);
    QTest::newRow("read, a text and a whole number")
        << "read" << QVariantList{QStringLiteral("NAME 2"), 1} << directly << directly;
    QTest::newRow("read kept, values") << "read kept" << QVariantList{QStringLiteral("NAME 2"), 1} << directly
                                       << int(db::Sent::KeptDirectly);
    QTest::newRow("read kept, no value") << "read kept" << QVariantList{} << directly << int(db::Sent::KeptDirectly);
    // A fraction is left to Qt's driver on PostgreSQL, which read then walks as exec does.
    QTest::newRow("read, a fraction") << "read" << QVariantList{QStringLiteral("NAME 2"), 0.5} << directly << kept;
    QTest::newRow("read, no value") << "read" << QVariantList{} << directly << directly;
    QTest::newRow("scalar, values") << "scalar" << QVariantList{QStringLiteral("NAME 2"), 1} << kept << kept;
    QTest::newRow("exec, values") << "exec" << QVariantList{QStringLiteral("NAME 2"), 1} << once << kept;
    QTest::newRow("exec, no value") << "exec" << QVariantList{} << once << once;
}

// What the benchmarks run again bare: each statement as the layer sent it.
void tst_rowreads::theObserverIsToldHowEachStatementWent()
{
    QFETCH(QString, call);
    QFETCH(QVariantList, params);
    QFETCH(int, onSqlite);
    QFETCH(int, onPostgres);
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K, T) VALUES (?, ?)"),
                {2, QStringLiteral("NAME 2")});
    const QString sql = params.isEmpty()
                            ? QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck")
                            : QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck WHERE T = ? AND K > ?");
    QList<db::Sent> told;
    db::setSentStatementObserver(
        [&](const QSqlDatabase&, const QString& text, const QVariantList& values, db::Sent how) {
            if (text == sql && values == params)
                told << how;
        });
    const auto stopWatching = qScopeGuard([] { db::setSentStatementObserver({}); });
    int rows = 0;
    if (call.startsWith(u"read"))
        for (db::Rows r = db::read(d, sql, params, call == u"read kept" ? db::Planned::Kept : db::Planned::EachTime);
             r.next();)
            ++rows;
    else if (call == u"scalar")
        rows = db::scalar(d, sql, params).isValid() ? 1 : 0;
    else
        for (QSqlQuery q = db::exec(d, sql, params); q.next();)
            ++rows;
    QCOMPARE(rows, 1);
    QCOMPARE(told.size(), 1);
    QCOMPARE(int(told.first()), db::engineOf(d) == db::Engine::SQLite ? onSqlite : onPostgres);
}

// A kept read: prepared once a session on PostgreSQL and run again with new values, prepared anew when
// the session lost it or its table's columns changed (outside a transaction), never more than the limit
// at once; the same rows as a read planned each time, on either engine.
void tst_rowreads::aKeptReadIsPreparedOnceAndAnewWhenItMustBe()
{
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    db::execScript(d, kCreate);
    for (int k = 1; k <= 3; ++k)
        db::execute(d, QStringLiteral("INSERT INTO Patient_Data.tbReadCheck (K, T) VALUES (?, ?)"),
                    {k, QStringLiteral("NAME %1").arg(k)});
    const QString every = QStringLiteral("SELECT * FROM Patient_Data.tbReadCheck WHERE K > ? ORDER BY K");
    // The keys read and the columns of each row.
    const auto keys = [&](int above, db::Planned planned) {
        QStringList out;
        for (db::Rows r = db::read(d, every, {above}, planned); r.next();)
            out << QStringLiteral("%1/%2").arg(r.value(0).toInt()).arg(r.columnCount());
        return out.join(u' ');
    };
    const bool postgres = db::engineOf(d) == db::Engine::PostgreSQL;
    const auto keptOnServer = [&] {
        return postgres ? db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements "
                                                       "WHERE name LIKE 'quorvande_read_%'"))
                              .toInt()
                        : 0;
    };
    const int before = keptOnServer();
    QCOMPARE(keys(0, db::Planned::Kept), keys(0, db::Planned::EachTime));
    QCOMPARE(keys(1, db::Planned::Kept), QStringLiteral("2/10 3/10"));
    QCOMPARE(keptOnServer(), postgres ? before + 1 : 0);

    // The table gains a column: the rows read have it.
    db::execScript(d, QStringLiteral("ALTER TABLE Patient_Data.tbReadCheck ADD COLUMN X INTEGER"));
    QCOMPARE(keys(1, db::Planned::Kept), QStringLiteral("2/11 3/11"));
    if (!postgres)
        return;
    QCOMPARE(keptOnServer(), before + 1);

    // The session's prepared statements are emptied behind the layer's back.
    PQclear(PQexec(db::postgresConnection(d), "DEALLOCATE ALL"));
    QCOMPARE(keys(2, db::Planned::Kept), QStringLiteral("3/11"));
    QCOMPARE(keptOnServer(), 1);

    // Inside a transaction a read of every column is planned each time; a named one is kept.
    {
        db::Transaction tx(d);
        QCOMPARE(keys(2, db::Planned::Kept), QStringLiteral("3/11"));
        QCOMPARE(
            db::read(d, QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck WHERE K = ?"), {1}, db::Planned::Kept)
                .next(),
            true);
        QCOMPARE(keptOnServer(), 2);
        tx.commit();
    }

    // Many texts: the ones run longest ago make room.
    for (int i = 0; i < 60; ++i)
        QVERIFY(db::read(d, QStringLiteral("SELECT K FROM Patient_Data.tbReadCheck WHERE K > ? AND %1 = %1").arg(i),
                         {0}, db::Planned::Kept)
                    .next());
    QCOMPARE(keptOnServer(), int(db::detail::ConnectionState::kKeptReadLimit));
}

QTEST_MAIN(tst_rowreads)
#include "tst_rowreads.moc"
