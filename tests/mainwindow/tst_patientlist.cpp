// The patient list's rows: values as read from the database, and the texts the grid shows for them;
// which admissions a last-name search finds; which rows are masked (the patient rule) and where they
// stand, as far as the limit.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QtTest>
#include <algorithm>

using namespace testsupport;
using namespace patientlist;

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows. dateTexts works on values alone; the other tests read the list
// from a TestDb, either with its own seeded patients or, built with SchemaOnly, with patients the
// test adds itself.
class tst_patientlist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot by its name, once, before the first test, so the environment is set
    // up before any TestDb is built.
    void initTestCase() { initTestEnvironment(); }

    void dateTexts_data();
    void dateTexts();
    void rowTexts_data();
    void rowTexts();
    void rowValues();
    void storedTexts_data();
    void storedTexts();
    void nameSearch_data();
    void nameSearch();
    void aConfidentialPatientIsMaskedOnEveryRow_data();
    void aConfidentialPatientIsMaskedOnEveryRow();
    void theLimitKeepsTheFirstRowsAsShown_data();
    void theLimitKeepsTheFirstRowsAsShown();
};

// Each row gives one moment and the three texts made from it. The list date fills day and hour to
// two places with a blank and writes the year as it is; the day and the sort key fill with zeros,
// the year to four digits.
void tst_patientlist::dateTexts_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("listDate");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("sortKey");
    // Both fillers show here: two blanks before the 1 and two before 9:05. The seconds (07) appear
    // in the sort key alone, so two admissions within the same minute still sort apart.
    QTest::newRow("morning, one-digit day and hour")
        << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)) << "Dec  1 2026  9:05AM"
        << "12/01/2026"
        << "20261201090507";
    // Hour 0 is written as 12 with AM, and the noon row below has hour 12 as 12 with PM. The sort
    // key stays on the 24-hour clock, so midnight is 00 there and sorts before the morning.
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 5), QTime(0, 7)) << "Jan  5 2026 12:07AM"
                              << "01/05/2026"
                              << "20260105000700";
    QTest::newRow("noon") << QDateTime(QDate(2026, 6, 15), QTime(12, 30, 59)) << "Jun 15 2026 12:30PM"
                          << "06/15/2026"
                          << "20260615123059";
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 11), QTime(16, 5)) << "Dec 11 2026  4:05PM"
                               << "12/11/2026"
                               << "20261211160500";
    QTest::newRow("last minute of the day") << QDateTime(QDate(2025, 11, 30), QTime(23, 59)) << "Nov 30 2025 11:59PM"
                                            << "11/30/2025"
                                            << "20251130235900";
    // The list date takes the year unfilled, so this text has 18 characters where a four-digit
    // year gives 19. The length functions have to follow that, which is why years of one, three
    // and five digits are in the table.
    QTest::newRow("a year of three digits") << QDateTime(QDate(999, 3, 3), QTime(1, 0)) << "Mar  3 999  1:00AM"
                                            << "03/03/0999"
                                            << "09990303010000";
    // The ends of the four-digit years, and beyond them.
    QTest::newRow("the first day of year 1000") << QDateTime(QDate(1000, 1, 1), QTime(0, 0)) << "Jan  1 1000 12:00AM"
                                                << "01/01/1000"
                                                << "10000101000000";
    QTest::newRow("the last day of year 999") << QDateTime(QDate(999, 12, 31), QTime(23, 59)) << "Dec 31 999 11:59PM"
                                              << "12/31/0999"
                                              << "09991231235900";
    QTest::newRow("the last day of year 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 59)) << "Dec 31 9999 11:59PM"
                                               << "12/31/9999"
                                               << "99991231235900";
    // Four digits are the least a year gets, not the most: the fifth digit is kept in each text,
    // and the sort key grows from 14 to 15 characters.
    QTest::newRow("a year of five digits") << QDateTime(QDate(10000, 1, 1), QTime(0, 0)) << "Jan  1 10000 12:00AM"
                                           << "01/01/10000"
                                           << "100000101000000";
    QTest::newRow("the first day of year 1") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << "Jan  1 1 12:00AM"
                                             << "01/01/0001"
                                             << "00010101000000";
    // A null date gives empty texts, not a filler, and so a length of 0 in each date column.
    QTest::newRow("no date") << QDateTime() << ""
                             << ""
                             << "";
}

// The three formatters are checked against the table first. The same value then goes into a bare
// PatientRow, to check that the lengths the grid counts agree with the texts it would draw.
void tst_patientlist::dateTexts()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, listDate);
    QFETCH(QString, day);
    QFETCH(QString, sortKey);
    QCOMPARE(formatListDate(value), listDate);
    QCOMPARE(formatListDay(value.date()), day);
    QCOMPARE(formatSortKey(value), sortKey);
    // The grid's lengths of the same dates, counted without the texts.
    PatientRow row;
    // One value fills all three date-and-time fields, so a single row checks each column that uses
    // the list date. The birth date holds a day without a time and is compared with the day text
    // instead.
    row.admDate = row.dcrDate = row.billingDate = value;
    row.birthDate = value.date();
    for (int c : {colAdmDate, colDcrDate, colBillingDate})
        QCOMPARE(patientCellLength(row, c), listDate.size());
    QCOMPARE(patientCellLength(row, colBirthDate), day.size());
    // And every column's length at once: the texts' own.
    CellLengths lengths;
    // patientCellLengths fills the whole array in one call, a second way to the same numbers as
    // patientCellLength. Both must be changed together with patientCellText, or the lengths part
    // from the texts.
    patientCellLengths(row, lengths);
    // Fields not set above keep their defaults, so the loop also covers the lengths of columns
    // without a value.
    for (int c = 0; c < PatientColumnCount; ++c)
        QCOMPARE(lengths[size_t(c)], patientCellText(row, c).size());
    // The loop compares lengths with the program's own text; this line ties the sort column to the
    // table's key, so an error shared by text and length would still show. The reading back below
    // drops the seconds, since the list date doesn't carry them: 9:05:07 comes back as 9:05:00.
    QCOMPARE(lengths[colAdmDateSort], sortKey.size());
    // The list style reads back to the minute.
    if (value.isValid())
        QCOMPARE(parseListDate(listDate), QDateTime(value.date(), QTime(value.time().hour(), value.time().minute())));
}

// Each row names a filter, a search and the full line of texts expected for one admission. The
// admission number inside the texts also serves to find the row, so it has to be one that the
// filter and the search let through.
void tst_patientlist::rowTexts_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("texts"); // the 20 columns, as the grid shows them
    // The filter travels through the table as an int, and rowTexts casts it back to PatientFilter.
    const int confined = int(PatientFilter::Confined);
    // The flags near the end of a line don't share one style: may go home is "0" or "1", insurance
    // and billed are "Y" or empty, multi-diagnosis is "1" or empty, confidential and cash basis
    // are "YES" or empty. Here cash basis, the last column, is set.
    QTest::newRow("cash basis") << confined << QString() << QStringList{"",           "00026110", "AQUINO",
                                                                        "BENIGNO",    "CASTRO",   "112",
                                                                        "08/27/1955", "M",        "Dec  1 2026  6:57AM",
                                                                        "",           "000110",   "LACSON, CRISTINA",
                                                                        "",           "0",        "",
                                                                        "",           "",         "20261201065700",
                                                                        "",           "YES"};
    // A bill shows in three places: the "B" mark in the first column, the billing date after the
    // doctor, and the "Y" two columns after the may-go-home flag. The patient is still confined,
    // so the discharge date stays empty.
    QTest::newRow("billed") << confined << QString() << QStringList{"B",
                                                                    "00026106",
                                                                    "BAUTISTA",
                                                                    "CARMELITA",
                                                                    "VILLAR",
                                                                    "108",
                                                                    "09/17/1963",
                                                                    "F",
                                                                    "Dec 11 2026  4:05PM",
                                                                    "",
                                                                    "000106",
                                                                    "ESGUERRA, LOURDES",
                                                                    "Dec 12 2026  4:20PM",
                                                                    "0",
                                                                    "",
                                                                    "Y",
                                                                    "",
                                                                    "20261211160500",
                                                                    "",
                                                                    ""};
    // The mask keeps the first letter and the blanks and puts an asterisk for each other letter,
    // so "D* ******" still shows a name of two words and its length. Only the three name columns
    // are masked; room, birth date and doctor stand as they are.
    QTest::newRow("confidential: names masked")
        << confined << QString() << QStringList{"!",          "00026112", "D* ******",
                                                "E*******",   "P******",  "112",
                                                "10/19/1995", "M",        "Nov 26 2026  4:23PM",
                                                "",           "000112",   "PANGILINAN, MARICEL",
                                                "",           "0",        "",
                                                "",           "",         "20261126162300",
                                                "YES",        ""};
    // Two states on one row: the "1" of may go home stands beside the mask and the "!" mark, and
    // neither changes the other.
    QTest::newRow("confidential, may go home")
        << confined << QString() << QStringList{"!",          "00026132", "P******",
                                                "E******",    "V*****",   "213",
                                                "07/20/1959", "M",        "Dec  3 2026 11:43AM",
                                                "",           "000132",   "PANGILINAN, MARICEL",
                                                "",           "1",        "",
                                                "",           "",         "20261203114300",
                                                "YES",        ""};
    // Multi-diagnosis puts a "1" in its own column just before the sort key and adds nothing to
    // the marks in the first column.
    QTest::newRow("multi-diagnosis") << confined << QString()
                                     << QStringList{"",           "00026105", "MENDOZA",
                                                    "ROBERTO",    "BAUTISTA", "105",
                                                    "05/09/1949", "M",        "Dec  4 2026 11:52AM",
                                                    "",           "000105",   "MAGBANUA, ERNESTO",
                                                    "",           "0",        "",
                                                    "",           "1",        "20261204115200",
                                                    "",           ""};
    QTest::newRow("with insurance") << confined << QString()
                                    << QStringList{"",
                                                   "00026103",
                                                   "REYES",
                                                   "JOSE RIZALDO",
                                                   "GARCIA",
                                                   "104",
                                                   "11/23/1985",
                                                   "M",
                                                   "Dec  9 2026  4:26PM",
                                                   "",
                                                   "000103",
                                                   "BUENAVENTURA, JOSE MARI",
                                                   "",
                                                   "0",
                                                   "Y",
                                                   "",
                                                   "",
                                                   "20261209162600",
                                                   "",
                                                   ""};
    QTest::newRow("may go home") << confined << QString()
                                 << QStringList{"",
                                                "00026102",
                                                "SANTOS",
                                                "MARIA LOURDES",
                                                "REYES",
                                                "103",
                                                "07/02/1972",
                                                "F",
                                                "Dec  2 2026 11:13AM",
                                                "",
                                                "000102",
                                                "PANGILINAN, MARICEL",
                                                "",
                                                "1",
                                                "",
                                                "",
                                                "",
                                                "20261202111300",
                                                "",
                                                ""};
    // Birth date and admission fall on the same day, and "BABY BOY" goes through as an ordinary
    // first name, its blank included.
    QTest::newRow("newborn") << confined << QString() << QStringList{"",           "00026139", "GATCHALIAN",
                                                                     "BABY BOY",   "SANTOS",   "401",
                                                                     "12/05/2026", "M",        "Dec  5 2026  2:20PM",
                                                                     "",           "000139",   "DIMACULANGAN, TERESITA",
                                                                     "",           "0",        "",
                                                                     "",           "",         "20261205142000",
                                                                     "",           ""};
    // The marks add up in a fixed order, the asterisk of a discharge before the "B" of a bill.
    // This row needs the Discharged filter, since the Confined one used by the others leaves it
    // out, and it fills all three date columns.
    QTest::newRow("discharged and billed") << int(PatientFilter::Discharged) << "ESTRADA"
                                           << QStringList{"*B",
                                                          "00026141",
                                                          "ESTRADA",
                                                          "JOSEPH",
                                                          "EJERCITO",
                                                          "205",
                                                          "04/19/1961",
                                                          "M",
                                                          "Nov 20 2026 12:40PM",
                                                          "Dec  1 2026  9:20AM",
                                                          "000141",
                                                          "VILLANUEVA, RAMON",
                                                          "Dec  1 2026  8:00AM",
                                                          "0",
                                                          "",
                                                          "Y",
                                                          "",
                                                          "20261120124000",
                                                          "",
                                                          ""};
}

// Runs a real list request and compares one admission's 20 texts with the table, measuring each
// text by both length functions on the way.
void tst_patientlist::rowTexts()
{
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(QStringList, texts);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    ListInput in;
    in.filter = PatientFilter(filter);
    in.searchText = search;
    // The request is built for the engine of the connection it will run on; the two have to match,
    // so the engine is taken from the database itself.
    in.engine = db::engineOf(t.db());
    const ResultRows rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.headings, patientHeadings());
    // ResultRows can carry patients or rooms. A patient list must leave the rooms empty.
    QVERIFY(rows.rooms.isEmpty());
    // The Confined filter returns many admissions, so the wanted one is picked by its number. The
    // pointer leads into rows.patients and stays good because rows is const and lives to the end
    // of the test.
    const PatientRow* row = nullptr;
    for (const PatientRow& r : rows.patients)
        if (r.idNum == texts.at(colIDNum))
            row = &r;
    // QVERIFY leaves the test when the admission wasn't listed, so the null pointer is never
    // followed below.
    QVERIFY(row);
    QStringList shown;
    CellLengths lengths;
    patientCellLengths(*row, lengths);
    for (int c = 0; c < PatientColumnCount; ++c) {
        shown << patientCellText(*row, c);
        QCOMPARE(patientCellLength(*row, c), shown.last().size());
        QCOMPARE(lengths[size_t(c)], shown.last().size());
    }
    // The whole line is compared at once, after the lengths; on a difference Qt Test reports the
    // first index that differs, which is the column number.
    QCOMPARE(shown, texts);
    // A column number one past the end must give an empty text and not read beyond the columns.
    QVERIFY(patientCellText(*row, PatientColumnCount).isEmpty());
}

// Checks the fields of PatientRow themselves, before any formatting: dates as QDate and QDateTime,
// states as flags. The first half reads a discharged and billed stay, the second a confined one
// whose admission time the test has changed.
void tst_patientlist::rowValues()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    ListInput in;
    in.filter = PatientFilter::Discharged;
    in.searchText = QStringLiteral("ESTRADA");
    in.engine = db::engineOf(t.db());
    ResultRows rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.patients.size(), 1);
    // p refers into rows, which is filled again further down. It must not be used after that
    // point, and the later checks therefore go through rows.patients.at(0).
    const PatientRow& p = rows.patients.at(0);
    QCOMPARE(p.birthDate, QDate(1961, 4, 19));
    QCOMPARE(p.admDate, QDateTime(QDate(2026, 11, 20), QTime(12, 40)));
    QCOMPARE(p.dcrDate, QDateTime(QDate(2026, 12, 1), QTime(9, 20)));
    QCOMPARE(p.billingDate, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QVERIFY(p.discharged() && p.billed());
    // The five flags not set for this stay are checked as well, so a flag read from the wrong
    // column would show up here.
    QVERIFY(!p.confidential && !p.mayGoHome && !p.withInsurance && !p.multiDiagnosis && !p.cashBasis);
    QCOMPARE(p.attendingDoctor, QStringLiteral("VILLANUEVA, RAMON"));

    // Stored seconds are kept; a confined patient has no discharge date.
    db::exec(t.db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
             {db::toDb(QDateTime(QDate(2026, 1, 5), QTime(0, 7, 9))), QStringLiteral("00026101")});
    in = ListInput();
    // The fresh ListInput above clears the Discharged filter and the earlier search, so the engine
    // has to be set again too. The search mode is chosen by its text, and here it matches the
    // admission number instead of a name.
    in.searchMode = QStringLiteral("Admission #");
    in.searchText = QStringLiteral("00026101");
    in.engine = db::engineOf(t.db());
    rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.patients.size(), 1);
    QCOMPARE(rows.patients.at(0).admDate, QDateTime(QDate(2026, 1, 5), QTime(0, 7, 9)));
    // The same moment is compared once more as text, with the seconds written out, so a failure
    // shows plainly which part of the stored time was lost.
    QCOMPARE(rows.patients.at(0).admDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             QStringLiteral("2026-01-05 00:07:09"));
    QVERIFY(!rows.patients.at(0).discharged());
    // The seconds part ways here: the list date shows 12:07AM without them, while the sort key
    // ends in 0709 and keeps the 9 seconds.
    QCOMPARE(patientCellText(rows.patients.at(0), colAdmDate), QStringLiteral("Jan  5 2026 12:07AM"));
    QCOMPARE(patientCellText(rows.patients.at(0), colAdmDateSort), QStringLiteral("20260105000709"));
}

// The stored values are QVariants so that a database null and an empty text can be told apart.
// Each row gives four values to store, then the doctor's name and the insurance flag the list must
// make of them.
void tst_patientlist::storedTexts_data()
{
    QTest::addColumn<QVariant>("drLast"); // the attending doctor's names as stored
    QTest::addColumn<QVariant>("drFirst");
    QTest::addColumn<QVariant>("account"); // the second account
    QTest::addColumn<QVariant>("sex");
    QTest::addColumn<QString>("doctor"); // what the row holds
    QTest::addColumn<bool>("insurance");
    // A null that still has the type QString, so it can be bound as a text parameter. It differs
    // from QVariant(u""_qs), which stores an empty text; storedTexts checks that the sex column
    // keeps the two apart.
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("as entered") << QVariant(u"LACSON"_qs) << QVariant(u"CRISTINA"_qs) << QVariant(u"PH-1234"_qs)
                                << QVariant(u"F"_qs) << "LACSON, CRISTINA" << true;
    // Blanks, tabs and line ends around each name go before the two are joined: "  DELA CRUZ " and
    // "\tJUAN \r\n" become "DELA CRUZ, JUAN". Insurance is true as soon as the account holds
    // anything but white space.
    QTest::newRow("blanks and tabs around") << QVariant(u"  DELA CRUZ "_qs) << QVariant(u"\tJUAN \r\n"_qs)
                                            << QVariant(u" PH-1 "_qs) << QVariant(u"M"_qs) << "DELA CRUZ, JUAN" << true;
    // Trimming touches the ends alone. The two blanks inside "DE LOS  SANTOS" and the one inside
    // the account stay and count as content.
    QTest::newRow("blanks inside kept") << QVariant(u"DE LOS  SANTOS"_qs) << QVariant(u"ANA  MARIE"_qs)
                                        << QVariant(u"A B"_qs) << QVariant(u"M"_qs) << "DE LOS  SANTOS, ANA  MARIE"
                                        << true;
    QTest::newRow("letters beyond ASCII") << QVariant(u" PEÑA"_qs) << QVariant(u"JOSÉ "_qs) << QVariant(u"Ñ"_qs)
                                          << QVariant(u"Ñ"_qs) << "PEÑA, JOSÉ" << true;
    QTest::newRow("one name beyond ASCII")
        << QVariant(u"SANTOS "_qs) << QVariant(u" NIÑO"_qs) << null << null << "SANTOS, NIÑO" << false;
    // The comma stays when one of the two names is missing, so the text ends in ", " here and
    // begins with it in the next row. The account of three blanks counts as no insurance.
    QTest::newRow("no first name") << QVariant(u"SANTOS"_qs) << null << QVariant(u"   "_qs) << QVariant(u""_qs)
                                   << "SANTOS, " << false;
    QTest::newRow("no last name") << null << QVariant(u"JUAN"_qs) << QVariant(u"\t"_qs) << QVariant(u"F"_qs) << ", JUAN"
                                  << false;
    // With both names blank there is no comma either: the doctor's text is empty, not ", ". Names
    // of blanks, of nothing and of null all end the same way.
    QTest::newRow("blank names") << QVariant(u"   "_qs) << QVariant(u""_qs) << QVariant(u""_qs) << QVariant(u"F"_qs)
                                 << "" << false;
    // A no-break space is white space too.
    QTest::newRow("no-break spaces") << QVariant(u"\u00A0"_qs) << null << QVariant(u" \u00A0 "_qs) << QVariant(u"M"_qs)
                                     << "" << false;
    QTest::newRow("no names") << null << null << null << QVariant(u"M"_qs) << "" << false;
}

// The texts of a row as stored, blanks and letters beyond ASCII among them, read as the list keeps them.
void tst_patientlist::storedTexts()
{
    QFETCH(QVariant, drLast);
    QFETCH(QVariant, drFirst);
    QFETCH(QVariant, account);
    QFETCH(QVariant, sex);
    QFETCH(QString, doctor);
    QFETCH(bool, insurance);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t;
    const QString idNum = QStringLiteral("00026110");
    // The doctor is found through the admission's AttendingDr1, so the test needs no doctor number
    // of its own. The values bind by position: last name, first name, then the admission.
    db::exec(t.db(),
             QStringLiteral("UPDATE Build_File.tbCoDoctor SET LastName = ?, FirstName = ? WHERE DoctorID = "
                            "(SELECT AttendingDr1 FROM Patient_Data.tbPatient WHERE IDNum = ?)"),
             {drLast, drFirst, idNum});
    db::exec(t.db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = ? WHERE IDNum = ?"),
             {account, idNum});
    // Sex is kept on the patient's master record, not on the admission, and is reached through the
    // admission's HospNum.
    db::exec(t.db(),
             QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = ? WHERE HospNum = "
                            "(SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?)"),
             {sex, idNum});
    ListInput in;
    in.searchMode = QStringLiteral("Admission #");
    in.searchText = idNum;
    in.engine = db::engineOf(t.db());
    const ResultRows rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.patients.size(), 1);
    const PatientRow& p = rows.patients.at(0);
    QCOMPARE(p.attendingDoctor, doctor);
    QCOMPARE(p.withInsurance, insurance);
    // Sex is passed on as stored, untrimmed. QString counts a null and an empty text as equal, so
    // this comparison can't tell them apart and the next line compares isNull as well.
    QCOMPARE(p.sex, sex.toString());
    QCOMPARE(p.sex.isNull(), sex.isNull());
    QCOMPARE(patientCellText(p, colDoctor), doctor);
    QCOMPARE(patientCellText(p, colInsurance), insurance ? u"Y"_qs : QString());
    // The rest of the row as it was.
    QCOMPARE(p.lastName, QStringLiteral("AQUINO"));
    // These are the values rowTexts expects for the same admission. They show that odd texts in
    // one column don't shift or spoil the fields read beside it.
    QCOMPARE(p.admDate, QDateTime(QDate(2026, 12, 1), QTime(6, 57)));
    QCOMPARE(p.birthDate, QDate(1955, 8, 27));
    QVERIFY(p.cashBasis && !p.confidential && !p.mayGoHome);
}

// The text before the comma is the beginning of a last name, the text after it the beginning of a
// first name, and an empty part sets no condition. The found lists draw on the six patients that
// nameSearch admits.
void tst_patientlist::nameSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found"); // last names, in the list's order
    QTest::newRow("last name alone") << "REYES" << QStringList{"REYES", "REYES"};
    QTest::newRow("last name and first name") << "REYES, ZE" << QStringList{"REYES"};
    // Z matches the first names ZENAIDA and ZOILO, and the rows come back in the order of their
    // last names. Last names beginning with Z don't count here, so "zapanta" is absent.
    QTest::newRow("first name alone") << ", Z" << QStringList{"REYES", "ZAMORA"};
    QTest::newRow("first name alone, typed small, blanks around") << " ,  zo " << QStringList{"ZAMORA"};
    QTest::newRow("last name with an empty first name") << "ZAM, " << QStringList{"ZAMORA"};
    // Both parts are empty, so all six come back and the row shows the whole order. It goes by
    // letter codes: "McARTHUR" stands between C and R, and "zapanta" comes after ZAMORA because
    // small letters follow the capitals.
    QTest::newRow("the comma alone") << "," << QStringList{"CRUZ", "McARTHUR", "REYES", "REYES", "ZAMORA", "zapanta"};
    QTest::newRow("a first name nobody has") << ", Q" << QStringList{};
    // A name stored in small letters by another program is found by its beginning in capitals, and
    // stands where its stored letters sort (after the capitals).
    QTest::newRow("a name stored in small letters") << "ZA" << QStringList{"ZAMORA", "zapanta"};
    // The name is found whether its beginning is typed in small letters, as here, or in capitals,
    // as in the row above.
    QTest::newRow("a name stored in small letters, typed so") << "zap" << QStringList{"zapanta"};
    QTest::newRow("capitals and small letters mixed") << "Mc" << QStringList{"McARTHUR"};
}

void tst_patientlist::nameSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QUORVANDE_REQUIRE_ENGINE();
    // SchemaOnly starts without patients, so the found lists can name every row that may come
    // back.
    TestDb t(TestDb::SchemaOnly);
    // The patients are added in an order unlike the expected one, so a list that merely kept the
    // order of entry would fail.
    for (const auto& [last, first] :
         {std::pair{"REYES", "ZENAIDA"}, std::pair{"REYES", "ANA"}, std::pair{"ZAMORA", "ZOILO"},
          std::pair{"CRUZ", "ANTONIO"}, std::pair{"zapanta", "lourdes"}, std::pair{"McARTHUR", "ROY"}})
        seed::admit(t.db(), seed::patient(t.db(), {.lastName = last, .firstName = first}));
    ListInput in;
    // The search mode is left at its default, under which the text is taken as a name.
    in.searchText = typed;
    in.engine = db::engineOf(t.db());
    QStringList got;
    for (const PatientRow& r : runListRequest(t.db(), buildListRequest(in)).patients)
        got << r.lastName;
    QCOMPARE(got, found);
}

namespace {

// The rows of a list as "admission number, marks, last name, first name", in the list's order.
QStringList listed(const QSqlDatabase& db, const ListInput& in)
{
    // The parts are joined by one blank each, so an admission without marks shows two blanks after
    // its number, as in "LOPEZ-1  LOPEZ ANA". The names come from the row's own fields, which
    // already hold the mask.
    QStringList rows;
    for (const PatientRow& r : runListRequest(db, buildListRequest(in)).patients)
        rows << QStringList{r.idNum, patientCellText(r, colMarks), r.lastName, r.firstName}.join(u' ');
    return rows;
}

} // namespace

void tst_patientlist::aConfidentialPatientIsMaskedOnEveryRow_data()
{
    QTest::addColumn<QString>("category"); // the tree's node
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("mayView");     // View Patient Info
    QTest::addColumn<QStringList>("rows"); // "admission marks last first", the numbers by name below
    // LOZADA: a plain stay of 11/01, her latest (confined) of 11/28 marked: confidential, both rows
    // masked, the first without the "!" of a marked admission. CANLAS: a marked stay of 10/30, a plain
    // latest of 11/09: no longer confidential; the marked row stays masked, the latest is whole. LOPEZ:
    // plain. Masked rows stand by their masks (an asterisk before every letter), then by their numbers.
    const int all = int(PatientFilter::All), confined = int(PatientFilter::Confined),
              discharged = int(PatientFilter::Discharged);
    // LOZADA-1 and the like are labels; the test replaces them with the admission numbers it gets
    // while seeding. An asterisk alone marks a discharged stay and "!" a marked one, so the older
    // row is masked although it has no "!".
    const QStringList lozadaOld{"LOZADA-1 * L***** V****"}, lozadaNow{"LOZADA-2 ! L***** V****"};
    const QStringList canlasOld{"CANLAS-1 *! C***** R****"}, canlasNow{"CANLAS-2 * CANLAS RUBEN"};
    const QStringList lopez{"LOPEZ-1  LOPEZ ANA"};
    // These views must give the same rows, masks included, with and without the right, so one
    // expectation serves both. The right changes what a search finds, as the rows after the loop
    // show, and not what is masked.
    for (const bool may : {true, false}) {
        const char* clerk = may ? "with View Patient Info" : "without it";
        QTest::addRow("confined, %s", clerk) << "A"
                                             << "" << confined << "" << may << lozadaNow + lopez;
        QTest::addRow("all patients, %s", clerk)
            << "A"
            << "" << all << "" << may << canlasOld + canlasNow + lozadaOld + lozadaNow + lopez;
        QTest::addRow("discharged, %s", clerk) << "A"
                                               << "" << discharged << "" << may << canlasOld + canlasNow + lozadaOld;
        // The station lists admissions whose room belongs to it. CANLAS is admitted without a room
        // and is therefore missing here, even under All.
        QTest::addRow("the station's node, confined, %s", clerk) << "B"
                                                                 << "NS3" << confined << "" << may << lozadaNow + lopez;
        QTest::addRow("the station's node, all patients, %s", clerk)
            << "B"
            << "NS3" << all << "" << may << lozadaOld + lozadaNow + lopez;
        // The leading "#" is this table's own sign: the test strips it and searches by room number
        // instead of by name.
        QTest::addRow("the room's number, %s", clerk) << "A"
                                                      << "" << all << "#OB1" << may << lozadaOld + lozadaNow + lopez;
        QTest::addRow("the whole last name, %s", clerk) << "A"
                                                        << "" << all << "LOZADA" << may << lozadaOld + lozadaNow;
        QTest::addRow("the whole names, %s", clerk) << "A"
                                                    << "" << all << "LOZADA, VILMA" << may << lozadaOld + lozadaNow;
    }
    // The beginning of a name finds a masked row only for a clerk who may see confidential patients: the
    // masked rows would otherwise spell the name out letter by letter.
    QTest::newRow("the beginning of the name, with View Patient Info")
        << "A"
        << "" << all << "LO" << true << lozadaOld + lozadaNow + lopez;
    QTest::newRow("the beginning of the name, without it") << "A"
                                                           << "" << all << "LO" << false << lopez;
    QTest::newRow("the beginning of the name, confined, without it")
        << "A"
        << "" << confined << "LOZ" << false << QStringList{};
    // A full last name isn't enough once a first name is typed too: "VIL" is just a beginning of
    // VILMA, so the masked rows stay hidden. With "LOZADA, VILMA" above, both parts are whole and
    // the rows are found.
    QTest::newRow("the whole last name and a first name's beginning, without it")
        << "A"
        << "" << all << "LOZADA, VIL" << false << QStringList{};
    // The rule works row by row. The latest stay is whole and is found by "CAN", while the older
    // masked row of the same patient stays out until the whole last name is typed, as in the next
    // row.
    QTest::newRow("a patient no longer confidential, by the beginning, without it")
        << "A"
        << "" << all << "CAN" << false << canlasNow;
    QTest::newRow("a patient no longer confidential, by the whole name, without it")
        << "A"
        << "" << all << "CANLAS" << false << canlasOld + canlasNow;
}

// The patient rule decides the main list's masks: every row of a confidential patient is masked, as
// the clerk with View Patient Info and the one without see it, in every view of the list; a row whose
// own admission is marked stays masked. The "!" mark stays the admission's.
void tst_patientlist::aConfidentialPatientIsMaskedOnEveryRow()
{
    QFETCH(QString, category);
    QFETCH(QString, code);
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(bool, mayView);
    QFETCH(QStringList, rows);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    seed::room(d, QStringLiteral("OB1"), QStringLiteral("NS3"), QStringLiteral("WRD"), 4);
    const auto day = [](int month, int dayOfMonth) { return QDateTime(QDate(2026, month, dayOfMonth), QTime(9, 0)); };
    // Maps the labels used in the table to the numbers given out on admission.
    QHash<QString, QString> numbers;
    const QString lozada = seed::patient(d, {.lastName = "LOZADA", .firstName = "VILMA"});
    // The stays are entered oldest first, each one discharged before the next begins. The expected
    // order of LOZADA's two rows relies on the later stay having the higher number, as their
    // masked names are alike.
    numbers[QStringLiteral("LOZADA-1")] = seed::admit(d, lozada, QStringLiteral("OB1"), {.admDate = day(11, 1)});
    seed::discharge(d, numbers.value(QStringLiteral("LOZADA-1")), day(11, 5));
    numbers[QStringLiteral("LOZADA-2")] =
        seed::admit(d, lozada, QStringLiteral("OB1"), {.admDate = day(11, 28), .confidential = true});
    const QString canlas = seed::patient(d, {.lastName = "CANLAS", .firstName = "RUBEN"});
    // The mark sits on the older stay here and the latest is plain, the reverse of LOZADA. It
    // tells the patient rule, which follows the latest stay, from the mark on a single admission.
    numbers[QStringLiteral("CANLAS-1")] =
        seed::admit(d, canlas, QString(), {.admDate = day(10, 30), .confidential = true});
    seed::discharge(d, numbers.value(QStringLiteral("CANLAS-1")), day(11, 2));
    numbers[QStringLiteral("CANLAS-2")] = seed::admit(d, canlas, QString(), {.admDate = day(11, 9)});
    seed::discharge(d, numbers.value(QStringLiteral("CANLAS-2")), day(11, 12));
    numbers[QStringLiteral("LOPEZ-1")] = seed::admit(d, seed::patient(d, {.lastName = "LOPEZ", .firstName = "ANA"}),
                                                     QStringLiteral("OB1"), {.admDate = day(11, 20)});
    // The room search lists each of the room's admissions (the discharged ones by their last room).
    db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'OB1' WHERE HospNum = ?"), {lozada});

    ListInput in;
    in.category = category;
    in.code = code;
    in.filter = PatientFilter(filter);
    if (search.startsWith(u'#')) {
        in.searchMode = QStringLiteral("Room #");
        in.searchText = search.mid(1);
    } else {
        in.searchText = search;
    }
    in.mayViewConfidential = mayView;
    in.engine = db::engineOf(d);
    QStringList expected;
    // Only the label before the first blank is replaced; the rest is kept with its blanks.
    // "LOZADA-2 ! L***** V****" becomes the number followed by " ! L***** V****". A label missing
    // from the map would give an empty number and fail the comparison.
    for (const QString& row : rows)
        expected << numbers.value(row.section(u' ', 0, 0)) + row.mid(row.indexOf(u' '));
    QCOMPARE(listed(d, in), expected);
}

// largeNode chooses how a station's rows are read: with 8000 this small station is read from its
// rooms, with 1 it counts as large and the names are walked. The expected rows don't depend on it,
// so both ways are held to the same result.
void tst_patientlist::theLimitKeepsTheFirstRowsAsShown_data()
{
    QTest::addColumn<QString>("station"); // the station's node, or the whole hospital
    QTest::addColumn<int>("largeNode");   // the node's size from which the names are walked
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("mayView");
    for (const bool may : {true, false}) {
        const char* clerk = may ? "with View Patient Info" : "without it";
        QTest::addRow("no search, %s", clerk) << "" << 8000 << "" << may;
        QTest::addRow("the first letter, %s", clerk) << "" << 8000 << "B" << may;
        QTest::addRow("a whole last name, %s", clerk) << "" << 8000 << "BAUTISTA" << may;
        // A station's node, read from its rooms' admissions and by walking the names: the same rows.
        QTest::addRow("a station from its rooms, %s", clerk) << "NS1" << 8000 << "" << may;
        QTest::addRow("a station by the names, %s", clerk) << "NS1" << 1 << "" << may;
        // For a clerk with the right, 1,002 rows match ", A" in this station, and the last two by
        // masked name fall off. Without it, the 990 whole rows are all that match and the limit
        // isn't reached.
        QTest::addRow("a station by the names, a first name, %s", clerk) << "NS1" << 1 << ", A" << may;
        QTest::addRow("a station from its rooms, the first letter, %s", clerk) << "NS1" << 8000 << "B" << may;
        QTest::addRow("a station by the names, the first letter, %s", clerk) << "NS1" << 1 << "B" << may;
        QTest::addRow("a station from its rooms, a whole last name, %s", clerk) << "NS1" << 8000 << "BAUTISTA" << may;
    }
}

// At the limit's edge: 1,000 rows of the list as shown, every one an oracle names, whatever the
// masked rows' first letters (before, at and after the last whole row's), with rows named alike
// ordered by their numbers across the edge. A station's node lists its rooms' admissions alone.
void tst_patientlist::theLimitKeepsTheFirstRowsAsShown()
{
    QFETCH(QString, station);
    QFETCH(int, largeNode);
    QFETCH(QString, search);
    QFETCH(bool, mayView);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    seed::room(d, QStringLiteral("R1"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::room(d, QStringLiteral("R2"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    // One admission as the oracle knows it: names as entered, before any mask, and masked set by
    // the patient, not by the stay's own mark.
    struct Stay {
        QString idNum, last, first;
        bool masked;
        QString station;
    };
    QList<Stay> stays;
    {
        // The admissions, over a thousand, are written in one transaction, which is committed
        // before the list is read.
        db::Transaction tx(d);
        // Adds one patient with the given number of stays on successive days. A confidential
        // patient gets the mark on the last stay alone, and that stay is left open as the latest.
        const auto add = [&](const char* last, const char* first, bool confidential, int times,
                             const char* room = "R1") {
            const QString hospNum = seed::patient(d, {.lastName = last, .firstName = first});
            for (int i = 0; i < times; ++i) {
                const QString id = seed::admit(d, hospNum, QString(),
                                               {.admDate = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(8, 0)),
                                                .confidential = confidential && i == times - 1});
                // All stays but the last end on their own day at 18:00, before the next begins at
                // 8:00 the day after.
                if (i < times - 1)
                    seed::discharge(d, id, QDateTime(QDate(2026, 1, 1).addDays(i), QTime(18, 0)));
                // Each stay's room (its last) put on it as it stands on file, beds aside.
                db::execute(d, QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                            {QString::fromLatin1(room), id});
                // Each stay of a confidential patient is noted as masked, the unmarked earlier
                // ones too, which is the patient rule written out. QByteArrayView compares the
                // room's letters; comparing two plain char pointers would compare addresses.
                stays.append({id, QString::fromLatin1(last), QString::fromLatin1(first), confidential,
                              room == QByteArrayView("R1") ? QStringLiteral("NS1") : QStringLiteral("NS2")});
            }
        };
        // 990 whole rows named alike, then more whole rows after them: the limit's last whole row is one
        // of them.
        for (int i = 0; i < 330; ++i)
            add("BAUTISTA", "ANA", false, 3);
        // These rows follow the 990 by first name. In station NS1 without a search, 8 masked rows
        // and the 990 come first, so 2 of these 20 still fit under the limit. For the whole
        // hospital 12 rows precede the 990, and the cut falls among those named alike.
        for (int i = 0; i < 20; ++i)
            add("BAUTISTA", "ZOE", false, 1);
        // Masked rows of patients named before, at and after that letter; two stays each (a plain one
        // before the marked latest, masked by the patient rule).
        for (const char* last : {"AQUINO", "BAUTISTA", "BA", "B", "CRUZ", "ZAMORA"})
            add(last, "ANA", true, 2);
        // Another station's patients, named before all of them, whole and masked.
        add("ABAD", "ANA", false, 2, "R2");
        // With this patient the hospital holds 1,026 stays, 1,022 of them in NS1. These names
        // would head the list, so a station's list that let them in would differ from its first
        // rows on.
        add("ABAD", "BEA", true, 2, "R2");
        tx.commit();
    }
    // The oracle: every row shown as the list shows it (masked names by the program's own mask),
    // ordered by the names shown, then the number; the search's rows only.
    const QString lastSearched = search.section(u',', 0, 0).trimmed();
    // Everything after the first comma; without a comma it is empty, and the text counts as a last
    // name alone.
    const QString firstSearched = search.section(u',', 1).trimmed();
    QList<Stay> shown;
    for (const Stay& s : stays) {
        // A masked row needs the right for a first name alone or for a beginning, but is found by
        // the whole last name. Searching "B" without the right thus still finds the masked patient
        // named just B, and not BA or BAUTISTA. With a last name given, the first name isn't
        // looked at, which fits this table, where no search has both.
        const bool byName = search.isEmpty() ||
                            (lastSearched.isEmpty()
                                 ? s.first.startsWith(firstSearched) && (mayView || !s.masked)
                                 : (mayView || !s.masked ? s.last.startsWith(lastSearched) : s.last == lastSearched));
        if (byName && (station.isEmpty() || s.station == station))
            shown.append({s.idNum, s.masked ? Patient_Data::ReplaceCharsAsterisks(s.last) : s.last,
                          s.masked ? Patient_Data::ReplaceCharsAsterisks(s.first) : s.first, s.masked, s.station});
    }
    std::sort(shown.begin(), shown.end(), [](const Stay& a, const Stay& b) {
        // The names compared are those shown, masks included, and the asterisk sorts before the
        // letters, so "B*******" stands before "BAUTISTA". The number decides among equal names,
        // which fixes the rows kept at the edge.
        return std::tie(a.last, a.first, a.idNum) < std::tie(b.last, b.first, b.idNum);
    });
    QStringList expected;
    // mid stops at the end of the list, so a search with fewer than 1,000 rows is expected whole.
    for (const Stay& s : shown.mid(0, 1000))
        expected << QStringList{s.idNum, s.last, s.first}.join(u' ');

    ListInput in;
    // For the whole hospital, category and code keep their defaults.
    if (!station.isEmpty()) {
        in.category = QStringLiteral("B");
        in.code = station;
    }
    in.largeNode = largeNode;
    in.filter = PatientFilter::All;
    in.searchText = search;
    in.mayViewConfidential = mayView;
    in.engine = db::engineOf(d);
    QStringList got;
    for (const PatientRow& r : runListRequest(d, buildListRequest(in)).patients)
        got << QStringList{r.idNum, r.lastName, r.firstName}.join(u' ');
    // The sizes are compared first, so a wrong count is reported as such before any difference in
    // the rows.
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got, expected);
}

// Gives the test its main function with a QCoreApplication, so it runs without a display. The moc
// file below must be included because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_patientlist)
#include "tst_patientlist.moc"
