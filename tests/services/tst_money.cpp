// Amounts of money: read exactly from decimal text and database values (with a fraction of a centavo
// when another program stored one), written in the program's three forms rounded to the centavo, and
// summed without drift.
#include "services/Money.h"

#include <QtTest>
#include <cmath>
#include <limits>

// How a failed comparison prints an amount.
char* toString(const Money& m)
{
    // Qt Test finds this overload through the type of its argument and frees the result with
    // delete[]. qstrdup() allocates to match, and the copy outlives the temporary byte array.
    return qstrdup(m.toPlainText().toUtf8().constData());
}

namespace {
Money amount(const char* text)
{
    // The optional is opened without a check, so this is only for literals that parse() accepts,
    // not for one such as "0.005".
    return *Money::parse(QString::fromLatin1(text));
}
} // namespace

// Money has two ways in, with different rules. parse() takes typed text and refuses anything finer
// than a centavo; fromDb() takes stored values and keeps the finer part. Both return an empty
// optional for what they can't read, hence the valid column in both tables. sumsWithoutDrift()
// then calculates with amounts from both.
class tst_money : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAndWritesDecimalText_data();
    void readsAndWritesDecimalText();
    void fromDatabaseValues_data();
    void fromDatabaseValues();
    void sumsWithoutDrift();
};

void tst_money::readsAndWritesDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The amount in hundredths of a peso. In rows that aren't valid, this and the three texts are
    // only fillers that the test doesn't read.
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("whole pesos") << "1500" << true << qint64(150000) << "1500"
                                 << "1500.00"
                                 << "1,500.00";
    // The three forms differ here: plain drops the last zero, fixed keeps two decimals, and
    // grouped adds the commas.
    QTest::newRow("credit with centavos") << "-1000.50" << true << qint64(-100050) << "-1000.5"
                                          << "-1000.50"
                                          << "-1,000.50";
    QTest::newRow("blanks and no leading digit") << " .25 " << true << qint64(25) << "0.25"
                                                 << "0.25"
                                                 << "0.25";
    // A third decimal is accepted when it is zero, since nothing is lost; "100.255" below is
    // refused.
    QTest::newRow("trailing zeros past the centavos") << "100.250" << true << qint64(10025) << "100.25"
                                                      << "100.25"
                                                      << "100.25";
    QTest::newRow("millions") << "1234567.8" << true << qint64(123456780) << "1234567.8"
                              << "1234567.80"
                              << "1,234,567.80";
    // 10^15 pesos are 10^17 centavos, still within a qint64 (about 9.2 x 10^18). The exponent is
    // read but not written back.
    QTest::newRow("exponent of a large real") << "1.0e+15" << true << qint64(100000000000000000) << "1000000000000000"
                                              << "1000000000000000.00"
                                              << "1,000,000,000,000,000.00";
    QTest::newRow("zero") << "0" << true << qint64(0) << "0"
                          << "0.00"
                          << "0.00";
    // The whole pesos are 0 and can't carry the sign, so it has to be written separately.
    QTest::newRow("a negative centavo amount") << "-0.05" << true << qint64(-5) << "-0.05"
                                               << "-0.05"
                                               << "-0.05";
    // 500 x 10^-3 is 0.5, or 50 centavos.
    QTest::newRow("plus sign and negative exponent") << "+500e-3" << true << qint64(50) << "0.5"
                                                     << "0.50"
                                                     << "0.50";
    QTest::newRow("empty") << "" << false << qint64(0) << ""
                           << ""
                           << "";
    // Blanks are allowed around the number, not within it.
    QTest::newRow("blank inside") << "1 500" << false << qint64(0) << ""
                                  << ""
                                  << "";
    QTest::newRow("sign after the digits") << "12-" << false << qint64(0) << ""
                                           << ""
                                           << "";
    QTest::newRow("exponent without digits") << "1e" << false << qint64(0) << ""
                                             << ""
                                             << "";
    QTest::newRow("words") << "abc" << false << qint64(0) << ""
                           << ""
                           << "";
    QTest::newRow("a fraction of a centavo") << "100.255" << false << qint64(0) << ""
                                             << ""
                                             << "";
    // The grouped form is for display only: from 1,000 up, its own commas keep parse() from
    // reading it back.
    QTest::newRow("thousands separators") << "1,500" << false << qint64(0) << ""
                                          << ""
                                          << "";
    QTest::newRow("a point alone") << "." << false << qint64(0) << ""
                                   << ""
                                   << "";
    // Far past what a qint64 holds, and refused like any unreadable text.
    QTest::newRow("too large") << "1e400" << false << qint64(0) << ""
                               << ""
                               << "";
}

void tst_money::readsAndWritesDecimalText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<Money> m = Money::parse(text);
    QCOMPARE(m.has_value(), valid);
    // There is no amount to look at past this point when the text is refused.
    if (!valid)
        return;
    QFETCH(qint64, centavos);
    QFETCH(QString, plain);
    QFETCH(QString, fixed);
    QFETCH(QString, grouped);
    QCOMPARE(m->centavos(), centavos);
    QCOMPARE(m->toPlainText(), plain);
    QCOMPARE(m->toFixedText(), fixed);
    QCOMPARE(m->toGroupedText(), grouped);
    // The plain text reads back as the same amount.
    QCOMPARE(Money::parse(m->toPlainText()), m);
}

void tst_money::fromDatabaseValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("centavos");
    // A double can't hold 0.1 exactly, yet the amount must be exactly 10 centavos.
    QTest::newRow("a real holding ten centavos") << QVariant(0.1) << true << qint64(10);
    QTest::newRow("a real with centavos") << QVariant(100.25) << true << qint64(10025);
    // Integers are pesos, not centavos: -1500 becomes -150000.
    QTest::newRow("an integer") << QVariant(qint64(-1500)) << true << qint64(-150000);
    QTest::newRow("numeric text") << QVariant(QStringLiteral("2500.75")) << true << qint64(250075);
    // A null that has a type, as an empty column may give, and the QVariant without any type in
    // the next row both give no amount, not zero.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << false << qint64(0);
    QTest::newRow("no value") << QVariant() << false << qint64(0);
    QTest::newRow("empty text") << QVariant(QString()) << false << qint64(0);
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << qint64(0);
    // Another program's amounts with more decimals: kept, and rounded to the centavo half away from zero.
    QTest::newRow("a real finer than a centavo") << QVariant(0.125) << true << qint64(13);
    QTest::newRow("a stored half centavo") << QVariant(0.005) << true << qint64(1);
    // Half goes away from zero on this side too: -0.5 centavo becomes -1, not 0.
    QTest::newRow("a stored half centavo owed back") << QVariant(QStringLiteral("-0.005")) << true << qint64(-1);
    // This is 10000.49 centavos, just under the half, so it rounds down.
    QTest::newRow("less than half a centavo") << QVariant(QStringLiteral("100.0049")) << true << qint64(10000);
    QTest::newRow("not a number") << QVariant(QStringLiteral("TEN")) << false << qint64(0);
}

void tst_money::fromDatabaseValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(qint64, centavos);
    const std::optional<Money> m = Money::fromDb(value);
    QCOMPARE(m.has_value(), valid);
    if (valid)
        QCOMPARE(m->centavos(), centavos);
}

void tst_money::sumsWithoutDrift()
{
    // Ten charges of 0.10 make exactly 1.00 (summed as reals they fall short of it).
    Money sum;
    // The same sum in doubles, kept alongside to show the drift that Money must not have.
    double real = 0;
    for (int i = 0; i < 10; ++i) {
        sum += amount("0.1");
        real += 0.1;
    }
    QCOMPARE(sum, amount("1"));
    // Ten additions of 0.1 end at 0.9999999999999999. If this ever equalled 1, the comparison
    // above would prove nothing.
    QVERIFY(real != 1.0);
    QCOMPARE(amount("0.1") + amount("0.2"), amount("0.3"));
    // In doubles this difference comes out slightly above 0.01.
    QCOMPARE(amount("100.26") - amount("100.25"), Money::fromCentavos(1));
    QCOMPARE(-amount("1500"), amount("-1500"));
    // Amounts with a fraction of a centavo are summed as read and rounded only when shown or compared:
    // three stored half centavos make 0.015, shown as 0.02 (not 0.03), and 0.004 is nothing.
    const Money half = *Money::fromDb(QVariant(0.005));
    QVERIFY(!half.isWholeCentavos());
    QCOMPARE((half + half + half).toFixedText(), QStringLiteral("0.02"));
    QCOMPARE(half + half, amount("0.01"));
    // Compared as rounded: half a centavo counts as 1 and so is more than zero, while the 0.004
    // below counts as 0.
    QVERIFY(half > Money());
    QVERIFY(Money::fromDb(QStringLiteral("0.004"))->isZero());
    // 150025.5 centavos round to 150026.
    QCOMPARE(Money::fromDb(QStringLiteral("1500.255"))->toGroupedText(), QStringLiteral("1,500.26"));
    // Typed, such an amount is still refused.
    QVERIFY(!Money::parse(QStringLiteral("0.005")));
    // A sum out of range is refused, never wrapped.
    const Money largest = Money::fromCentavos(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest + Money::fromCentavos(1));
    // The lowest qint64 has no positive counterpart: its negative is one more than the largest
    // value, so even a change of sign can overflow.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -Money::fromCentavos(std::numeric_limits<qint64>::min()));
}

// Money needs neither an event loop nor widgets, so no application object is created.
QTEST_APPLESS_MAIN(tst_money)
#include "tst_money.moc"
