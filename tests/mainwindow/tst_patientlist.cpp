// The patient list's rows: values as read from the database, and the texts the grid shows for them;
// which admissions a last-name search finds.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/PatientList.h"

#include <QtTest>

using namespace testsupport;
using namespace patientlist;

class tst_patientlist : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
};

void tst_patientlist::dateTexts_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("listDate");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("sortKey");
    QTest::newRow("morning, one-digit day and hour")
        << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)) << "Dec  1 2026  9:05AM"
        << "12/01/2026"
        << "20261201090507";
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
    QTest::newRow("a year of five digits") << QDateTime(QDate(10000, 1, 1), QTime(0, 0)) << "Jan  1 10000 12:00AM"
                                           << "01/01/10000"
                                           << "100000101000000";
    QTest::newRow("the first day of year 1") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << "Jan  1 1 12:00AM"
                                             << "01/01/0001"
                                             << "00010101000000";
    QTest::newRow("no date") << QDateTime() << ""
                             << ""
                             << "";
}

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
    row.admDate = row.dcrDate = row.billingDate = value;
    row.birthDate = value.date();
    for (int c : {colAdmDate, colDcrDate, colBillingDate})
        QCOMPARE(patientCellLength(row, c), listDate.size());
    QCOMPARE(patientCellLength(row, colBirthDate), day.size());
    // And every column's length at once: the texts' own.
    CellLengths lengths;
    patientCellLengths(row, lengths);
    for (int c = 0; c < PatientColumnCount; ++c)
        QCOMPARE(lengths[size_t(c)], patientCellText(row, c).size());
    QCOMPARE(lengths[colAdmDateSort], sortKey.size());
    // The list style reads back to the minute.
    if (value.isValid())
        QCOMPARE(parseListDate(listDate), QDateTime(value.date(), QTime(value.time().hour(), value.time().minute())));
}

void tst_patientlist::rowTexts_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("texts"); // the 20 columns, as the grid shows them
    const int confined = int(PatientFilter::Confined);
    QTest::newRow("cash basis") << confined << QString() << QStringList{"",           "00026110", "AQUINO",
                                                                        "BENIGNO",    "CASTRO",   "112",
                                                                        "08/27/1955", "M",        "Dec  1 2026  6:57AM",
                                                                        "",           "000110",   "LACSON, CRISTINA",
                                                                        "",           "0",        "",
                                                                        "",           "",         "20261201065700",
                                                                        "",           "YES"};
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
    QTest::newRow("confidential: names masked")
        << confined << QString() << QStringList{"!",          "00026112", "D* ******",
                                                "E*******",   "P******",  "112",
                                                "10/19/1995", "M",        "Nov 26 2026  4:23PM",
                                                "",           "000112",   "PANGILINAN, MARICEL",
                                                "",           "0",        "",
                                                "",           "",         "20261126162300",
                                                "YES",        ""};
    QTest::newRow("confidential, may go home")
        << confined << QString() << QStringList{"!",          "00026132", "P******",
                                                "E******",    "V*****",   "213",
                                                "07/20/1959", "M",        "Dec  3 2026 11:43AM",
                                                "",           "000132",   "PANGILINAN, MARICEL",
                                                "",           "1",        "",
                                                "",           "",         "20261203114300",
                                                "YES",        ""};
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
    QTest::newRow("newborn") << confined << QString() << QStringList{"",           "00026139", "GATCHALIAN",
                                                                     "BABY BOY",   "SANTOS",   "401",
                                                                     "12/05/2026", "M",        "Dec  5 2026  2:20PM",
                                                                     "",           "000139",   "DIMACULANGAN, TERESITA",
                                                                     "",           "0",        "",
                                                                     "",           "",         "20261205142000",
                                                                     "",           ""};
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
    in.engine = db::engineOf(t.db());
    const ResultRows rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.headings, patientHeadings());
    QVERIFY(rows.rooms.isEmpty());
    const PatientRow* row = nullptr;
    for (const PatientRow& r : rows.patients)
        if (r.idNum == texts.at(colIDNum))
            row = &r;
    QVERIFY(row);
    QStringList shown;
    CellLengths lengths;
    patientCellLengths(*row, lengths);
    for (int c = 0; c < PatientColumnCount; ++c) {
        shown << patientCellText(*row, c);
        QCOMPARE(patientCellLength(*row, c), shown.last().size());
        QCOMPARE(lengths[size_t(c)], shown.last().size());
    }
    QCOMPARE(shown, texts);
    QVERIFY(patientCellText(*row, PatientColumnCount).isEmpty());
}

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
    const PatientRow& p = rows.patients.at(0);
    QCOMPARE(p.birthDate, QDate(1961, 4, 19));
    QCOMPARE(p.admDate, QDateTime(QDate(2026, 11, 20), QTime(12, 40)));
    QCOMPARE(p.dcrDate, QDateTime(QDate(2026, 12, 1), QTime(9, 20)));
    QCOMPARE(p.billingDate, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QVERIFY(p.discharged() && p.billed());
    QVERIFY(!p.confidential && !p.mayGoHome && !p.withInsurance && !p.multiDiagnosis && !p.cashBasis);
    QCOMPARE(p.attendingDoctor, QStringLiteral("VILLANUEVA, RAMON"));

    // Stored seconds are kept; a confined patient has no discharge date.
    db::exec(t.db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
             {db::toDb(QDateTime(QDate(2026, 1, 5), QTime(0, 7, 9))), QStringLiteral("00026101")});
    in = ListInput();
    in.searchMode = QStringLiteral("Admission #");
    in.searchText = QStringLiteral("00026101");
    in.engine = db::engineOf(t.db());
    rows = runListRequest(t.db(), buildListRequest(in));
    QCOMPARE(rows.patients.size(), 1);
    QCOMPARE(rows.patients.at(0).admDate, QDateTime(QDate(2026, 1, 5), QTime(0, 7, 9)));
    QCOMPARE(rows.patients.at(0).admDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             QStringLiteral("2026-01-05 00:07:09"));
    QVERIFY(!rows.patients.at(0).discharged());
    QCOMPARE(patientCellText(rows.patients.at(0), colAdmDate), QStringLiteral("Jan  5 2026 12:07AM"));
    QCOMPARE(patientCellText(rows.patients.at(0), colAdmDateSort), QStringLiteral("20260105000709"));
}

void tst_patientlist::storedTexts_data()
{
    QTest::addColumn<QVariant>("drLast"); // the attending doctor's names as stored
    QTest::addColumn<QVariant>("drFirst");
    QTest::addColumn<QVariant>("account"); // the second account
    QTest::addColumn<QVariant>("sex");
    QTest::addColumn<QString>("doctor"); // what the row holds
    QTest::addColumn<bool>("insurance");
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("as entered") << QVariant(u"LACSON"_qs) << QVariant(u"CRISTINA"_qs) << QVariant(u"PH-1234"_qs)
                                << QVariant(u"F"_qs) << "LACSON, CRISTINA" << true;
    QTest::newRow("blanks and tabs around") << QVariant(u"  DELA CRUZ "_qs) << QVariant(u"\tJUAN \r\n"_qs)
                                            << QVariant(u" PH-1 "_qs) << QVariant(u"M"_qs) << "DELA CRUZ, JUAN" << true;
    QTest::newRow("blanks inside kept") << QVariant(u"DE LOS  SANTOS"_qs) << QVariant(u"ANA  MARIE"_qs)
                                        << QVariant(u"A B"_qs) << QVariant(u"M"_qs) << "DE LOS  SANTOS, ANA  MARIE"
                                        << true;
    QTest::newRow("letters beyond ASCII") << QVariant(u" PEÑA"_qs) << QVariant(u"JOSÉ "_qs) << QVariant(u"Ñ"_qs)
                                          << QVariant(u"Ñ"_qs) << "PEÑA, JOSÉ" << true;
    QTest::newRow("one name beyond ASCII")
        << QVariant(u"SANTOS "_qs) << QVariant(u" NIÑO"_qs) << null << null << "SANTOS, NIÑO" << false;
    QTest::newRow("no first name") << QVariant(u"SANTOS"_qs) << null << QVariant(u"   "_qs) << QVariant(u""_qs)
                                   << "SANTOS, " << false;
    QTest::newRow("no last name") << null << QVariant(u"JUAN"_qs) << QVariant(u"\t"_qs) << QVariant(u"F"_qs) << ", JUAN"
                                  << false;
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
    db::exec(t.db(),
             QStringLiteral("UPDATE Build_File.tbCoDoctor SET LastName = ?, FirstName = ? WHERE DoctorID = "
                            "(SELECT AttendingDr1 FROM Patient_Data.tbPatient WHERE IDNum = ?)"),
             {drLast, drFirst, idNum});
    db::exec(t.db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = ? WHERE IDNum = ?"),
             {account, idNum});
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
    QCOMPARE(p.sex, sex.toString());
    QCOMPARE(p.sex.isNull(), sex.isNull());
    QCOMPARE(patientCellText(p, colDoctor), doctor);
    QCOMPARE(patientCellText(p, colInsurance), insurance ? u"Y"_qs : QString());
    // The rest of the row as it was.
    QCOMPARE(p.lastName, QStringLiteral("AQUINO"));
    QCOMPARE(p.admDate, QDateTime(QDate(2026, 12, 1), QTime(6, 57)));
    QCOMPARE(p.birthDate, QDate(1955, 8, 27));
    QVERIFY(p.cashBasis && !p.confidential && !p.mayGoHome);
}

void tst_patientlist::nameSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found"); // last names, in the list's order
    QTest::newRow("last name alone") << "REYES" << QStringList{"REYES", "REYES"};
    QTest::newRow("last name and first name") << "REYES, ZE" << QStringList{"REYES"};
    QTest::newRow("first name alone") << ", Z" << QStringList{"REYES", "ZAMORA"};
    QTest::newRow("first name alone, typed small, blanks around") << " ,  zo " << QStringList{"ZAMORA"};
    QTest::newRow("last name with an empty first name") << "ZAM, " << QStringList{"ZAMORA"};
    QTest::newRow("the comma alone") << "," << QStringList{"CRUZ", "REYES", "REYES", "ZAMORA"};
    QTest::newRow("a first name nobody has") << ", Q" << QStringList{};
}

void tst_patientlist::nameSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::SchemaOnly);
    for (const auto& [last, first] : {std::pair{"REYES", "ZENAIDA"}, std::pair{"REYES", "ANA"},
                                      std::pair{"ZAMORA", "ZOILO"}, std::pair{"CRUZ", "ANTONIO"}})
        seed::admit(t.db(), seed::patient(t.db(), {.lastName = last, .firstName = first}));
    ListInput in;
    in.searchText = typed;
    in.engine = db::engineOf(t.db());
    QStringList got;
    for (const PatientRow& r : runListRequest(t.db(), buildListRequest(in)).patients)
        got << r.lastName;
    QCOMPARE(got, found);
}

QTEST_GUILESS_MAIN(tst_patientlist)
#include "tst_patientlist.moc"
