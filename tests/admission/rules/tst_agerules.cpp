// The age of the admission form without widgets: whole years, the age text of a child under one
// year against reference dates (leap days, month ends, the site forms), the years an age text stands
// for, and the refusal of a birth date that cannot be one.
#include "admission/rules/AgeRules.h"

#include <QtTest>

using namespace admission;

// Each slot named with _data fills a table, and Qt Test runs its partner once for each row, with
// QFETCH reading the columns by name and type. A column's type and the QFETCH type must therefore
// stay the same. The tests only call plain functions on dates and strings and share no state, so
// they can run in any order.
class tst_agerules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void years_data();
    void years();
    void ageText_data();
    void ageText();
    void siteForms_data();
    void siteForms();
    void yearsOfText_data();
    void yearsOfText();
    void refusal_data();
    void refusal();
};

void tst_agerules::years_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("admission");
    QTest::addColumn<int>("years");
    QTest::newRow("the day before the birthday") << QDate(1990, 5, 1) << QDate(2026, 4, 30) << 35;
    QTest::newRow("on the birthday") << QDate(1990, 5, 1) << QDate(2026, 5, 1) << 36;
    QTest::newRow("born on the admission day") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << 0;
    // Someone born on 29 February turns a year older on 1 March of a common year. On 28 February
    // 2023 the age is still 22, and one day later it is 23.
    QTest::newRow("29 February, 28 February of a common year") << QDate(2000, 2, 29) << QDate(2023, 2, 28) << 22;
    QTest::newRow("29 February, 1 March of a common year") << QDate(2000, 2, 29) << QDate(2023, 3, 1) << 23;
    QTest::newRow("29 February, 29 February of a leap year") << QDate(2000, 2, 29) << QDate(2024, 2, 29) << 24;
    // 365.25-day years would give 60 on the day before the sixtieth birthday.
    QTest::newRow("sixtieth birthday tomorrow") << QDate(1966, 12, 8) << QDate(2026, 12, 7) << 59;
    QTest::newRow("sixtieth birthday today") << QDate(1966, 12, 7) << QDate(2026, 12, 7) << 60;
    QTest::newRow("140 years to the day") << QDate(1886, 12, 7) << QDate(2026, 12, 7) << 140;
}

void tst_agerules::years()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, admission);
    QFETCH(int, years);
    QCOMPARE(ageInYears(birth, admission), years);
}

void tst_agerules::ageText_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("admission");
    QTest::addColumn<QString>("text"); // days, months, years (most sites)
    // The string literal is stored as a QString by Qt Test's streaming operator, so it fits the
    // QString column.
    QTest::newRow("the day of birth") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << "0D0M0Y";
    // The hospital's worked example: the days to the admission's day in the month after the birth.
    QTest::newRow("a month borrowed") << QDate(2026, 1, 20) << QDate(2026, 3, 10) << "21D1M0Y";
    QTest::newRow("whole months") << QDate(2026, 1, 20) << QDate(2026, 3, 20) << "0D2M0Y";
    // The borrowed day in February is at most 28, or 29 in a year divisible by 4.
    QTest::newRow("31 January to 30 March, leap year") << QDate(2024, 1, 31) << QDate(2024, 3, 30) << "29D1M0Y";
    QTest::newRow("31 January to 30 March, common year") << QDate(2026, 1, 31) << QDate(2026, 3, 30) << "28D1M0Y";
    QTest::newRow("31 January to the last of February, leap") << QDate(2024, 1, 31) << QDate(2024, 2, 29) << "29D0M0Y";
    // 2100 is divisible by 4 but has no 29 February: the 29th runs on into 1 March.
    QTest::newRow("31 January to 30 March 2100") << QDate(2100, 1, 31) << QDate(2100, 3, 30) << "29D0M0Y";
    QTest::newRow("15 January to 10 March") << QDate(2028, 1, 15) << QDate(2028, 3, 10) << "26D1M0Y";
    // The month after the birth may lie in the next year: 15 December to 3 January is 19 days, and
    // 3 January to 3 February is the one month.
    QTest::newRow("across the new year") << QDate(2025, 12, 15) << QDate(2026, 2, 3) << "19D1M0Y";
    // 8 December to 7 January is 30 days, then eleven months lead to 7 December. The year part
    // stays 0 until the birthday itself.
    QTest::newRow("a day short of a year") << QDate(2025, 12, 8) << QDate(2026, 12, 7) << "30D11M0Y";
    QTest::newRow("one day") << QDate(2026, 2, 28) << QDate(2026, 3, 1) << "1D0M0Y";
}

void tst_agerules::ageText()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, admission);
    QFETCH(QString, text);
    const AgeParts p = ageParts(birth, admission);
    // The namespace must be written out, because inside this slot a plain ageText finds the slot
    // itself. The local date named admission does not get in the way, since only namespaces and
    // types are considered before the double colon.
    QCOMPARE(admission::ageText(p, AgeTextForm::DaysMonthsYears), text);
}

void tst_agerules::siteForms_data()
{
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<QString>("text");
    QTest::newRow("most sites") << "ABC"
                                << "21D1M0Y";
    QTest::newRow("QVJ") << "QVJ"
                         << "0Y1M21D";
    QTest::newRow("WJX") << "WJX"
                         << "0Y1M21D";
    QTest::newRow("ZWK") << "ZWK"
                         << "21D1M";
    // A code in the wrong letter case falls back to the form of most sites instead of raising an
    // error.
    QTest::newRow("a site code is compared exactly") << "zwk"
                                                     << "21D1M0Y";
}

void tst_agerules::siteForms()
{
    QFETCH(QString, clientName);
    QFETCH(QString, text);
    // 21 days and 1 month in each site's form.
    QCOMPARE(admission::ageText(AgeParts{21, 1, 0}, ageTextFormOf(clientName)), text);
}

void tst_agerules::yearsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("whole years") << "35" << 35 << true;
    QTest::newRow("zero") << "0" << 0 << true;
    // A half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Ordinary rounding up
    // would give 13 in the first row.
    QTest::newRow("half rounds to even (down)") << "12.5" << 12 << true;
    QTest::newRow("half rounds to even (up)") << "13.5" << 14 << true;
    // A text in one of the site forms is not a number: it gives 0 years with the flag false. The
    // flag is what tells it apart from a real "0".
    QTest::newRow("ends in Y") << "21D1M0Y" << 0 << false;
    QTest::newRow("ends in M") << "21D1M" << 0 << false;
    QTest::newRow("ends in D") << "0Y1M21D" << 0 << false;
    QTest::newRow("no number") << "1.2.3" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void tst_agerules::yearsOfText()
{
    QFETCH(QString, text);
    QFETCH(int, years);
    QFETCH(bool, numeric);
    // Starts as the opposite of the expected flag, so the last comparison fails if the function
    // leaves the flag unwritten.
    bool isNumber = !numeric;
    QCOMPARE(yearsOfAgeText(text, &isNumber), years);
    QCOMPARE(isNumber, numeric);
}

void tst_agerules::refusal_data()
{
    QTest::addColumn<QDate>("birth");
    // The enum is carried as an int, which is why the rows and the final comparison both convert
    // it.
    QTest::addColumn<int>("refusal");
    // Must equal the date written out in refusal(), or the rows about the admission day and the
    // day after it would test something else.
    const QDate admission(2026, 12, 7);
    QTest::newRow("a birth date") << QDate(1990, 5, 1) << int(AgeRefusal::None);
    QTest::newRow("born on the admission day") << admission << int(AgeRefusal::None);
    QTest::newRow("no date") << QDate() << int(AgeRefusal::NotADate);
    QTest::newRow("after the admission") << admission.addDays(1) << int(AgeRefusal::AfterAdmission);
    QTest::newRow("140 years") << QDate(1886, 12, 7) << int(AgeRefusal::None);
    // The limit is on whole years. A day past the 140th birthday is still 140 and passes, while 7
    // December 1885 gives 141 and is refused.
    QTest::newRow("140 years and a day") << QDate(1886, 12, 6) << int(AgeRefusal::None);
    QTest::newRow("141 years") << QDate(1885, 12, 7) << int(AgeRefusal::OutOfRange);
    QTest::newRow("150 years") << QDate(1876, 12, 7) << int(AgeRefusal::OutOfRange);
}

void tst_agerules::refusal()
{
    QFETCH(QDate, birth);
    QFETCH(int, refusal);
    QCOMPARE(int(checkAge(birth, QDate(2026, 12, 7))), refusal);
}

// Runs without an application object, which dates and strings do not need.
QTEST_APPLESS_MAIN(tst_agerules)
#include "tst_agerules.moc"
