// Text, date, key and small database helpers of the admitting and functions modules.
#include "TestDb.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/windows/modFunctions_Window.h"

#include <QLineEdit>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

// Most helpers are checked by tables: a _data slot fills named rows, and the slot of the same name
// runs once per row, fetching the columns by name and type. The single-case slots hold what a
// table can't: exceptions, focus, and helpers that need a database. Those from roomLookUps() on
// each build their own TestDb and sign in before the first lookup, since they change tables or
// globals such as IsAllowCreditLine and ServerCurDate.
class tst_helpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls this after every test function and after every table row, also when a failed
    // check has returned early.
    void cleanup() { ResetSharedState(); }

    void trimmedLength_data();
    void trimmedLength();
    void numericValue_data();
    void numericValue();
    void numericValueRefusesNull();
    void isDateInRange_data();
    void isDateInRange();
    void ageInYears_data();
    void ageInYears();
    void ageNeedsAReferenceDate();
    void nameKeys_data();
    void nameKeys();
    void keyOrBeep();
    void splitToken_data();
    void splitToken();
    void properCase_data();
    void properCase();
    void tabMovesToTheNextField();

    void roomLookUps();
    void clerkNameNeverFails();
    void completeAddress();
    void serverDateFallsBackToTheWorkstation();
};

void tst_helpers::trimmedLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("three blanks") << QStringLiteral("   ") << 0;
    QTest::newRow("blank letter blank") << QStringLiteral(" A ") << 1;
    // Only the outer blanks go: DE LA CRUZ is 2 + 1 + 2 + 1 + 4 = 10.
    QTest::newRow("inner blanks count") << QStringLiteral("  DE LA CRUZ ") << 10;
    // An untouched date field still has four characters after trimming, so a zero length can't be
    // used to find an empty date. The date helpers below take the mask as a case of its own.
    QTest::newRow("blank date mask is not empty") << BlankDateMask << 4;
}

void tst_helpers::trimmedLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(TrimmedLength(text), length);
}

void tst_helpers::numericValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << QVariant(QStringLiteral("12.5")) << 12.5;
    QTest::newRow("thousands") << QVariant(QStringLiteral("1,250.50")) << 1250.5;
    QTest::newRow("millions") << QVariant(QStringLiteral("-2,000,000")) << -2000000.0;
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  7 ")) << 7.0;
    QTest::newRow("peso sign") << QVariant(QStringLiteral("\u20B11,500")) << 1500.0;
    QTest::newRow("exponent") << QVariant(QStringLiteral("1.5E2")) << 150.0;
    // The text must be a number as a whole. The leading 12.5 is not picked out; the result is 0.
    QTest::newRow("unit after number") << QVariant(QStringLiteral("12.5 kg")) << 0.0;
    // Commas count only between groups of three digits, so this is 0 and not 1250.
    QTest::newRow("bad grouping") << QVariant(QStringLiteral("12,50")) << 0.0;
    QTest::newRow("text") << QVariant(QStringLiteral("ABC")) << 0.0;
    // Empty text is 0, while a QVariant without a value throws (see numericValueRefusesNull).
    QTest::newRow("empty") << QVariant(QString()) << 0.0;
    QTest::newRow("number") << QVariant(3.25) << 3.25;
}

void tst_helpers::numericValue()
{
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, but none against zero, so the refused
    // texts must give exactly 0.
    QCOMPARE(NumericValue(value), expected);
}

void tst_helpers::numericValueRefusesNull()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, NumericValue(QVariant()));
}

void tst_helpers::isDateInRange_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The answer the caller wants for an empty date. It has no say once the date holds other text,
    // readable or not.
    QTest::addColumn<bool>("emptyResult");
    QTest::addColumn<bool>("expected");
    QTest::newRow("blank mask, true") << BlankDateMask << "03/01/2024"
                                      << "03/07/2024" << true << true;
    QTest::newRow("empty, false") << ""
                                  << "03/01/2024"
                                  << "03/07/2024" << false << false;
    // February has no 30th. The text isn't empty, so the true in emptyResult is not used, and even
    // without bounds the answer is false.
    QTest::newRow("not a date") << "02/30/2024"
                                << ""
                                << "" << true << false;
    QTest::newRow("upper bound day") << "03/07/2024"
                                     << "03/01/2024"
                                     << "03/07/2024" << true << true;
    // Days are compared, not moments: 23:59:59 on the 7th would otherwise fall after a bound at
    // midnight of the 7th.
    QTest::newRow("time ignored") << "03/07/2024 23:59:59"
                                  << "03/01/2024"
                                  << "03/07/2024 00:00:00" << true << true;
    QTest::newRow("day after") << "03/08/2024"
                               << "03/01/2024"
                               << "03/07/2024" << true << false;
    // 2024 is a leap year, so this is the day right before the lower bound.
    QTest::newRow("day before") << "02/29/2024"
                                << "03/01/2024"
                                << "03/07/2024" << true << false;
    // An empty bound leaves its side open.
    QTest::newRow("only upper bound") << "01/01/1990"
                                      << ""
                                      << "03/07/2024" << true << true;
    // The blank mask as a bound is open too, while the other bound still holds.
    QTest::newRow("only upper bound, after") << "03/08/2024" << BlankDateMask << "03/07/2024" << true << false;
    // Dates as the database stores them, year first, are read as well as those typed month first.
    QTest::newRow("stored form") << "2024-03-05 10:00:00"
                                 << "03/01/2024"
                                 << "03/07/2024" << true << true;
}

void tst_helpers::isDateInRange()
{
    QFETCH(QString, date);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, emptyResult);
    QFETCH(bool, expected);
    QCOMPARE(IsDateInRange(date, from, to, emptyResult), expected);
}

void tst_helpers::ageInYears_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("age");
    QTest::newRow("birthday") << "03/07/2000"
                              << "03/07/2024" << 24;
    // The years differ by 24, but the birthday is still a day away, so one is taken off.
    QTest::newRow("day before birthday") << "03/08/2000"
                                         << "03/07/2024" << 23;
    QTest::newRow("born a year later") << "03/07/2001"
                                       << "03/07/2024" << 23;
    QTest::newRow("one day short of a year") << "03/07/2023"
                                             << "03/06/2024" << 0;
    // In a year without February 29 the birthday counts from March 1: still 0 on February 28, 1 on
    // the day after.
    QTest::newRow("leap day, day before") << "02/29/2000"
                                          << "02/28/2001" << 0;
    QTest::newRow("leap day, March 1") << "02/29/2000"
                                       << "03/01/2001" << 1;
    QTest::newRow("fractions of a second") << "03/07/2000"
                                           << "03/07/2024 10:15:30.250" << 24;
    // The result isn't held at 0: the same year gives 0, and the birthday still ahead takes one
    // off.
    QTest::newRow("born after the reference") << "03/08/2024"
                                              << "03/07/2024" << -1;
    // A birth date that is blank or unreadable gives 0, the same as for an infant, so callers who
    // must tell them apart have to check the date first.
    QTest::newRow("blank mask") << BlankDateMask << "03/07/2024" << 0;
    QTest::newRow("not a date") << "13/45/2000"
                                << "03/07/2024" << 0;
}

void tst_helpers::ageInYears()
{
    QFETCH(QString, birth);
    QFETCH(QString, reference);
    QFETCH(int, age);
    QCOMPARE(ComputeAgeInYears(birth, reference), age);
}

void tst_helpers::ageNeedsAReferenceDate()
{
    // Unlike the birth date, an unreadable reference date is an error and throws; 0 would look
    // like a real age.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ComputeAgeInYears(QStringLiteral("03/07/2000"), QStringLiteral("later")));
}

void tst_helpers::nameKeys_data()
{
    QTest::addColumn<int>("key");
    // What is left in the key after the filter; 0 means the key is dropped.
    QTest::addColumn<int>("expected");
    QTest::newRow("a becomes A") << int('a') << int('A');
    QTest::newRow("digit dropped") << int('5') << 0;
    QTest::newRow("hyphen") << int('-') << int('-');
    QTest::newRow("apostrophe") << int('\'') << int('\'');
    // Small and capital enye in Latin-1. They lie 0x20 apart like the ASCII letters, but outside a
    // to z, so a plain ASCII test would miss them.
    QTest::newRow("small enye") << 0xF1 << 0xD1;
    // Backspace has to pass, or a typed name couldn't be corrected.
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("at sign dropped") << int('@') << 0;
}

void tst_helpers::nameKeys()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    // The key is changed in place, so the check after it reads the same variable.
    FilterNameKey(key);
    QCOMPARE(key, expected);
}

void tst_helpers::keyOrBeep()
{
    const QString digits = QStringLiteral("0123456789");
    QCOMPARE(modFunctions::FilterKeyOrBeep('7', digits, true), int('7'));
    // Backspace isn't in the list of digits; the last argument lets it through. With false, two
    // lines below, the same key is refused.
    QCOMPARE(modFunctions::FilterKeyOrBeep(8, digits, true), 8);
    QCOMPARE(modFunctions::FilterKeyOrBeep('A', digits, true), 0);
    QCOMPARE(modFunctions::FilterKeyOrBeep(8, digits, false), 0);
    // The list is matched without regard to case, and the key comes back as typed: m, not M.
    QCOMPARE(modFunctions::FilterKeyOrBeep('m', QStringLiteral("MF"), false), int('m'));
}

void tst_helpers::splitToken_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("rest");
    QTest::newRow("first of three") << "A|B|C"
                                    << "|"
                                    << "A"
                                    << "B|C";
    QTest::newRow("no delimiter") << "ABC"
                                  << "|"
                                  << "ABC"
                                  << "";
    // An empty delimiter takes nothing and leaves the source whole, so a loop that splits until
    // the source is empty would never end with one.
    QTest::newRow("empty delimiter") << "ABC"
                                     << ""
                                     << ""
                                     << "ABC";
    // The split is at the small x, the fourth character; the capital X before it stays in the
    // token.
    QTest::newRow("case-sensitive") << "aXbxc"
                                    << "x"
                                    << "aXb"
                                    << "c";
    // The whole delimiter is removed from the rest, not just its first character.
    QTest::newRow("long delimiter") << "one::two"
                                    << "::"
                                    << "one"
                                    << "two";
}

void tst_helpers::splitToken()
{
    QFETCH(QString, source);
    QFETCH(QString, delimiter);
    QFETCH(QString, token);
    QFETCH(QString, rest);
    // SplitToken() returns the token and cuts it, with its delimiter, from the source. The rest
    // can therefore be checked only after this call.
    QCOMPARE(modFunctions::SplitToken(source, delimiter), token);
    QCOMPARE(source, rest);
}

void tst_helpers::properCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The letters after a blank and after a hyphen stay capital; the others are lowered.
    QTest::newRow("words") << "NORTH WING, BLOCK-A"
                           << "North Wing, Block-A";
    QTest::newRow("hyphen") << "OLD MAIN ROAD-WEST"
                            << "Old Main Road-West";
    // The first letter is kept as typed, not raised, so text that starts small stays small.
    QTest::newRow("first kept") << "sTREET"
                                << "street";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_helpers::properCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modFunctions::ProperCase(text), expected);
}

void tst_helpers::tabMovesToTheNextField()
{
    QWidget w;
    // Tab follows the order in which the fields are created, so a must come before b. Both belong
    // to w and are deleted with it.
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    w.show();
    // A field gets the keyboard focus only in the active window, which the test has to ask for
    // itself.
    QApplication::setActiveWindow(&w);
    a->setFocus();
    // Focus may arrive through the event loop, so both checks wait for it. Without this one the
    // Tab key could be sent before any field has the focus.
    QTRY_VERIFY(a->hasFocus());
    modFunctions::SendTabKey();
    QTRY_VERIFY(b->hasFocus());
}

void tst_helpers::roomLookUps()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    signIn(t);
    QCOMPARE(GetOriginalRoomRate(QStringLiteral("101")), 6500.0);
    // An unknown room has a rate of 0 and raises no error.
    QCOMPARE(GetOriginalRoomRate(QStringLiteral("999")), 0.0);
    // With credit lines off the limit is "0" whatever the room, even for one that doesn't exist.
    IsAllowCreditLine = false;
    QCOMPARE(modFunctions::GetRoomCreditLimit(QStringLiteral("101")), QStringLiteral("0"));
    QCOMPARE(modFunctions::GetRoomCreditLimit(QStringLiteral("999")), QStringLiteral("0"));
    // With credit lines on the room itself decides: its limit, "0" when it has none, and empty
    // text when there is no such room.
    IsAllowCreditLine = true;
    QCOMPARE(modFunctions::GetRoomCreditLimit(QStringLiteral("101")), QStringLiteral("50000"));
    QCOMPARE(modFunctions::GetRoomCreditLimit(QStringLiteral("115")), QStringLiteral("0")); // ICU: no limit set
    QCOMPARE(modFunctions::GetRoomCreditLimit(QStringLiteral("999")), QString());
}

void tst_helpers::clerkNameNeverFails()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    signIn(t);
    QCOMPARE(GetClerkName(QStringLiteral("1002")), QStringLiteral("Jose Reyes"));
    QCOMPARE(GetClerkName(QStringLiteral("nobody")), QString());
    // Opens the log anew at each call, so it shows what was written since; a log that can't be
    // opened reads as empty.
    const auto technicalLog = [] {
        QFile f(user::clsWenlocke::logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // An earlier log could already hold the expected text, so it is removed before the failure is
    // caused.
    QFile::remove(user::clsWenlocke::logFilePath());
    // With this table dropped and the next one renamed, the lookup meets a database error and not
    // just a missing row.
    db::exec(t.db(), QStringLiteral("DROP TABLE Password.tbPasswordAccess"));
    db::exec(t.db(), QStringLiteral("ALTER TABLE Password.tbPasswordMain RENAME TO tbPasswordGone"));
    // The caller gets the same empty name as for an unknown clerk; only the log tells the two
    // apart.
    QCOMPARE(GetClerkName(QStringLiteral("1001")), QString());
    // The error is kept in the technical log.
    QVERIFY2(technicalLog().contains(QStringLiteral("\t1001\tGetClerkName 1001: ")), qPrintable(technicalLog()));
}

void tst_helpers::completeAddress()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    signIn(t);
    // The row has no town or city. The end of the expected address, STA. CRUZ, MANILA, is found
    // through the zip code.
    db::exec(t.db(), QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, HouseStreet, Barangay, ZipCode) "
                                    "VALUES ('H1', '12 Mabini St.', 'Brgy. 310', '1003')"));
    QCOMPARE(modFunctions::GetCompleteAddress(QStringLiteral("H1")),
             QStringLiteral("12 Mabini St., Brgy. 310, STA. CRUZ, MANILA"));
    // An unknown patient throws here, unlike an unknown room or clerk above.
    QVERIFY_THROWS_EXCEPTION(db::DbError, modFunctions::GetCompleteAddress(QStringLiteral("NOPE")));
}

void tst_helpers::serverDateFallsBackToTheWorkstation()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    signIn(t);
    // Keeps the messages shown, so the test can check that there were none at first and exactly
    // one later.
    ui::ScopedScriptedBoxes sb;
    db::setClockOverride([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); });
    // A failed check returns from the function at once. The guard still removes the fixed clock
    // then, so later tests don't run on it.
    const auto restore = qScopeGuard([] { db::setClockOverride({}); });
    modFunctions::GetServerDate();
    QCOMPARE(ServerCurDate, QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
    QVERIFY(sb.boxes.shown.empty());

    // Without the server's clock: the workstation's date (the test's clock stands for it), without the time.
    db::exec(t.db(), QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
    modFunctions::GetServerDate();
    // The clock still stands at 9:30, so midnight shows that the fallback drops the time.
    QCOMPARE(ServerCurDate, QDate(2024, 3, 7).startOfDay());
    QCOMPARE(sb.boxes.texts(),
             QStringList{QStringLiteral("Cannot get date and time from server, using system date/time. 03/07/2024")});
    // front() needs a box to be there; the comparison above has made sure of exactly one.
    QCOMPARE(sb.boxes.shown.front().title, QStringLiteral("Quorvande"));
}

// The Tab test uses widgets, which need the QApplication this macro creates.
QTEST_MAIN(tst_helpers)
#include "tst_helpers.moc"
