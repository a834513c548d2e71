// The table of site rules: which hospitals (by client code) each rule applies to.
#include "services/SiteRules.h"

#include <QSet>
#include <QtTest>

// QtTest pairs applies() with applies_data() by name and calls it once for each row there.
// applies() and oneRowPerRule() read the program's own table through siteRules(), while the last
// test builds a small table of its own.
class tst_siterules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applies_data();
    void applies();
    void oneRowPerRule();
    void aRuleWithoutARowAppliesNowhere();
};

void tst_siterules::applies_data()
{
    QTest::addColumn<SiteRule>("rule");
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("applies");
    QTest::newRow("payor's list at ZXQWVJ") << SiteRule::DailyPayorsList << "ZXQWVJ" << true;
    QTest::newRow("payor's list elsewhere") << SiteRule::DailyPayorsList << "SIGH" << false;
    // The code is compared with its case, so zxqwvj is a different site from ZXQWVJ.
    QTest::newRow("payor's list, code in small letters") << SiteRule::DailyPayorsList << "zxqwvj" << false;
    QTest::newRow("payor's list, no client code") << SiteRule::DailyPayorsList << "" << false;
    QTest::newRow("payor's list not at QVJ") << SiteRule::DailyPayorsList << "QVJ" << false;
    QTest::newRow("years first at QVJ") << SiteRule::AgeYearsFirst << "QVJ" << true;
    QTest::newRow("years first at WJX") << SiteRule::AgeYearsFirst << "WJX" << true;
    QTest::newRow("years first not at ZXQWVJ") << SiteRule::AgeYearsFirst << "ZXQWVJ" << false;
    QTest::newRow("years first elsewhere") << SiteRule::AgeYearsFirst << "SIGH" << false;
    // The blank at the end is part of the code: "QVJ " is not trimmed to QVJ, so a caller has to
    // pass the code clean.
    QTest::newRow("years first, code with a blank") << SiteRule::AgeYearsFirst << "QVJ " << false;
    // A code must match as a whole; QV is the beginning of QVJ and still gets false.
    QTest::newRow("years first, the first letters of a code") << SiteRule::AgeYearsFirst << "QV" << false;
    QTest::newRow("years first, no client code") << SiteRule::AgeYearsFirst << "" << false;
    QTest::newRow("promissory note at QJXZW") << SiteRule::BlacklistedForPromissoryNote << "QJXZW" << true;
    QTest::newRow("promissory note elsewhere") << SiteRule::BlacklistedForPromissoryNote << "SIGH" << false;
    QTest::newRow("promissory note, code in small letters")
        << SiteRule::BlacklistedForPromissoryNote << "qjxzw" << false;
    QTest::newRow("census summary left out at QVJ") << SiteRule::CensusByStationWithoutSummary << "QVJ" << true;
    QTest::newRow("census summary left out at ZWK") << SiteRule::CensusByStationWithoutSummary << "ZWK" << true;
    QTest::newRow("census summary elsewhere") << SiteRule::CensusByStationWithoutSummary << "WJX" << false;
    QTest::newRow("census summary, code in small letters") << SiteRule::CensusByStationWithoutSummary << "zwk" << false;
    QTest::newRow("death counts left out at QVJ") << SiteRule::DailyStatisticsWithoutDeathCounts << "QVJ" << true;
    QTest::newRow("death counts left out at ZWK") << SiteRule::DailyStatisticsWithoutDeathCounts << "ZWK" << true;
    QTest::newRow("death counts elsewhere") << SiteRule::DailyStatisticsWithoutDeathCounts << "ZXQWVJ" << false;
    QTest::newRow("death counts, code with a blank") << SiteRule::DailyStatisticsWithoutDeathCounts << "QVJ " << false;
    // QZVH separates the two death count rules: false here, true for the monthly rule below.
    // Giving both rules one list of sites would fail one of these rows.
    QTest::newRow("daily death counts kept at QZVH") << SiteRule::DailyStatisticsWithoutDeathCounts << "QZVH" << false;
    for (const char* site : {"QVJ", "QZVH", "ZWK"})
        QTest::addRow("monthly death counts left out at %s", site)
            << SiteRule::MonthlyStatisticsWithoutDeathCounts << QString::fromLatin1(site) << true;
    QTest::newRow("monthly death counts elsewhere") << SiteRule::MonthlyStatisticsWithoutDeathCounts << "WJX" << false;
    QTest::newRow("monthly death counts, code in small letters")
        << SiteRule::MonthlyStatisticsWithoutDeathCounts << "qzvh" << false;
}

void tst_siterules::applies()
{
    QFETCH(SiteRule, rule);
    QFETCH(QString, client);
    QFETCH(bool, applies);
    // The fetched bool hides the test method of the same name; the call on the left is the table's
    // own applies().
    QCOMPARE(siteRules().applies(rule, client), applies);
}

void tst_siterules::oneRowPerRule()
{
    QSet<int> rules;
    QSet<QString> names;
    for (const SiteRules::Row& r : siteRules().rows()) {
        // The check stands before the insert, as a row would otherwise find itself. On failure the
        // message names the row that came second.
        QVERIFY2(!rules.contains(int(r.rule)), qPrintable(r.name));
        rules.insert(int(r.rule));
        QVERIFY(!r.name.isEmpty());
        QVERIFY2(!names.contains(r.name), qPrintable(r.name));
        names.insert(r.name);
        QVERIFY2(!r.sites.isEmpty(), qPrintable(r.name));
        QVERIFY2(!r.change.isEmpty(), qPrintable(r.name));
        // This compares addresses, not contents: siteRules() has to hand out the same table at
        // each call, and rows() and row() must refer to the same elements. A copy made by any of
        // them would fail here.
        QCOMPARE(siteRules().row(r.rule), &r);
    }
    for (SiteRule rule : {SiteRule::DailyPayorsList, SiteRule::AgeYearsFirst, SiteRule::BlacklistedForPromissoryNote})
        QVERIFY(siteRules().row(rule));
}

void tst_siterules::aRuleWithoutARowAppliesNowhere()
{
    // With one row for one rule, the result does not depend on what the program's table holds.
    const SiteRules table({{SiteRule::AgeYearsFirst,
                            QStringLiteral("AgeYearsFirst"),
                            {QStringLiteral("QVJ")},
                            QStringLiteral("years first")}});
    QVERIFY(table.applies(SiteRule::AgeYearsFirst, QStringLiteral("QVJ")));
    QVERIFY(!table.row(SiteRule::DailyPayorsList));
    // ZXQWVJ is a site where the program's table gives true for this rule, so the false comes from
    // the row that is absent here, not from the code.
    QVERIFY(!table.applies(SiteRule::DailyPayorsList, QStringLiteral("ZXQWVJ")));
}

QTEST_GUILESS_MAIN(tst_siterules)
#include "tst_siterules.moc"
