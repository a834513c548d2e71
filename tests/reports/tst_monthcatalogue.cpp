// The catalogue of the month report dialog: for every report name the menus write, the source
// procedure with its arguments, the report file with its parameter list, the sub-report, and the
// viewer's caption and group tree, at the sites that differ; the names outside it; the month of any
// day with its first and last day, its day count and its bounds; the "Report Month" heading in the
// workstation's language and read back.
#include "reports/Census.h"
#include "reports/MonthReports.h"

#include <QtTest>

using namespace reports;

namespace {

// The two texts go into each call through hospitalAt and come back as expected values, so a row
// can tell which place in the parameter list holds the name and which the address.
const QString kCompany = QStringLiteral("GENERAL HOSPITAL, INC.");
const QString kAddress = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ");

// Fills HospitalTexts by position: client code, company name, address. The client alone varies
// between rows, so a different result for two rows of one report comes from the site.
HospitalTexts hospitalAt(const QString& client)
{
    return {client, kCompany, kAddress};
}

// The list as texts, an integer marked "#": the test sees both the value and that it is a number.
QStringList paramTexts(const QVariantList& params)
{
    // The mark depends on the variant's stored type, not on how the value looks: an int 29 becomes
    // "#29", while the year passed as text stays "2024". A value that changes from number to text
    // therefore fails the row even though it would print the same.
    QStringList out;
    for (const QVariant& v : params)
        out << (v.typeId() == QMetaType::Int ? u'#' + QString::number(v.toInt()) : v.toString());
    return out;
}

// "Name: first|second", one per sub-report, in order.
QStringList subreportTexts(const ReportCall& call)
{
    // A call without sub-reports gives an empty list, which is what the rows with "none" expect.
    // With the death counts it gives one entry, "DeathCounts: 02/01/2024|02/29/2024".
    QStringList out;
    for (const SubreportCall& s : call.subreports)
        out << s.name + QStringLiteral(": ") + paramTexts(s.params).join(u'|');
    return out;
}

// Takes the finished command text of each procedure, with its quoting and commas, so the rows
// check the statement as a whole. Reports that have no procedure give an empty list.
QStringList commandTexts(const ReportCall& call)
{
    QStringList out;
    for (const ProcedureCall& p : call.procedures)
        out << p.commandText();
    return out;
}

} // namespace

// Each test slot with a "_data" partner runs once per row of that partner; Qt Test pairs them by
// name, so renaming one means renaming the other. The slots call the catalogue functions directly,
// with no database or window.
class tst_monthcatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void catalogue_data();
    void catalogue();
    void theLetterCaseOfTheNameDoesNotMatter_data();
    void theLetterCaseOfTheNameDoesNotMatter();
    void namesOutsideTheCatalogue_data();
    void namesOutsideTheCatalogue();
    void monthOfAnyDay_data();
    void monthOfAnyDay();
    void monthHeadingInTheWorkstationsLanguage_data();
    void monthHeadingInTheWorkstationsLanguage();
    void monthHeadingReadBack_data();
    void monthHeadingReadBack();
};

// Has to come before the catalogue rows: monthReportCall is given no locale, and the expected
// heading "Report Month: February, 2024" holds only under an English default.
void tst_monthcatalogue::initTestCase()
{
    // The workstation's language names the month of RM; these tests read English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_monthcatalogue::cleanupTestCase()
{
    // Puts back the system's locale, not a saved earlier default.
    QLocale::setDefault(QLocale::system());
}

void tst_monthcatalogue::catalogue_data()
{
    // Each row below streams its values in the order of these columns and with their types, and
    // catalogue() fetches them by the same names. A new column needs a value in each row.
    QTest::addColumn<QString>("name"); // as the menus write it
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QStringList>("procedures");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QStringList>("subreports");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("groupTree");
    // February 2024, picked on its 14th.
    const QString f = QStringLiteral("02/01/2024");
    // A leap February makes the computed values tell: the last day is the 29th and N is 29, where
    // a plain 28 would pass unnoticed in an ordinary year.
    const QString l = QStringLiteral("02/29/2024");
    const QString rm = QStringLiteral("Report Month: February, 2024");
    const QString a = kAddress;
    const QString c = kCompany;
    const QStringList none;
    // The expected command is the procedure's name, one blank, then the two days in single quotes
    // with a comma and no blank between them.
    const QStringList statistics{"Patient_Data..sp_Adm_Statistics '02/01/2024','02/29/2024'"};

    // Three sites share one expectation: the title is spelled "Monthly" and there is no
    // sub-report, so the viewer need not wait. The site code goes into the row's name so that a
    // failure tells which one broke.
    for (const char* site : {"QVJ", "QZVH", "ZWK"})
        QTest::addRow("statistics at %s: the title spelled right, no death counts", site)
            << "MONTHLY STATISTICAL REPORT" << "" << QString::fromLatin1(site) << statistics << "Statistics.rpt"
            << QStringList{rm, "Monthly Statistical Report", "#29"} << none << "Monthly Statistical Report" << true;
    // "Mothly" is the expected text here and must stay as it is; only the viewer's caption has the
    // right spelling. The sub-report gets the first and last day, without the heading or N.
    QTest::newRow("statistics elsewhere: the title as the reports have it, and the death counts")
        << "MONTHLY STATISTICAL REPORT" << "" << "SIGH" << statistics << "Statistics.rpt"
        << QStringList{rm, "Mothly Statistical Report", "#29"} << QStringList{"DeathCounts: 02/01/2024|02/29/2024"}
        << "Monthly Statistical Report" << true;
    // The site code is compared with its letter case, unlike the report names: "qvj" gets the same
    // title and death counts as "SIGH".
    QTest::newRow("statistics at qvj in small letters: another site")
        << "MONTHLY STATISTICAL REPORT" << "" << "qvj" << statistics << "Statistics.rpt"
        << QStringList{rm, "Mothly Statistical Report", "#29"} << QStringList{"DeathCounts: 02/01/2024|02/29/2024"}
        << "Monthly Statistical Report" << true;
    // "CENCUS" is the key the menus write. The name spelled correctly is refused, as
    // namesOutsideTheCatalogue shows, so changing the spelling on one side alone would cut the
    // menu item off from its report.
    QTest::newRow("daily census total HMO") << "DAILY CENCUS TOTAL HMO" << "" << "SIGH" << none
                                            << "DailyCensus_TotalHMO.rpt" << QStringList{f, l} << none
                                            << "Daily Census Total HMO" << true;
    QTest::newRow("daily census by service") << "DAILY CENCUS BY SERVICE" << "" << "SIGH" << none
                                             << "DailyCensus_by_Service.rpt" << QStringList{f, l} << none
                                             << "Daily Census By Service" << true;
    QTest::newRow("daily census by patient type")
        << "DAILY CENCUS BY PATIENT TYPE" << "" << "SIGH" << none << "DailyCensus_by_PatientType.rpt"
        << QStringList{f, l} << none << "Daily Census By Patient Type" << true;
    QTest::newRow("summary of hospital statistics")
        << "MONTHLY SUMMARY OF HOSPITAL STATISTICS" << "" << "SIGH" << none
        << "MonthlySummaryOfHospitalStatistics.rpt" << QStringList{f, l} << none
        << "Monthly Summary of Hospital Statistics" << true;
    // Run at QVJ on purpose: the statistics get the corrected title there, but this report keeps
    // "Mothly", so the choice by site belongs to the statistics and not to the shared title.
    QTest::newRow("membership: the misspelt title at every site")
        << "Membership" << "" << "QVJ" << QStringList{"Patient_Data..sp_Adm_Membership '02/01/2024','02/29/2024'"}
        << "Membership.rpt" << QStringList{rm, "Mothly Statistical Report", "#29"} << none << "Membership" << false;
    // The list ends with company, then address. The direct to room report further down has them
    // the other way round, and since the lists are compared place by place, neither order can be
    // copied to the other.
    QTest::newRow("admission by company: the name before the address")
        << "ADMISSION BY COMPANY" << "" << "SIGH" << none << "rptAdmissionByCompany.rpt" << QStringList{f, l, c, a}
        << none << "Admission By Company" << false;
    // The procedure gets both days but the report file gets the heading alone, as its one
    // parameter. The caption differs from the name in one letter: "Re-admission".
    QTest::newRow("admission and re-admission: the heading alone")
        << "Monthly Admission And Re-Admission" << "" << "SIGH"
        << QStringList{"Patient_Data..sp_Adm_NewAdmissionAndReAdmission '02/01/2024','02/29/2024'"}
        << "rptTotalNewAdmissionAndReAdmission.rpt" << QStringList{rm} << none << "Monthly Admission And Re-admission"
        << false;
    QTest::newRow("admission logbook: the first day and the address only")
        << "Monthly Admission Logbook" << "" << "SIGH" << none << "MonthlyAdmissionLogbook.rpt" << QStringList{f, a}
        << none << "Monthly Admission Logbook" << false;
    // The letter is both the input and the expected third parameter, so it must pass through
    // unchanged.
    for (const char* letter : {"H", "P", "S", "W"})
        QTest::addRow("patient type, case %s", letter)
            << "Monthly Report of Patient Type" << QString::fromLatin1(letter) << "SIGH" << none
            << "MonthlyPatientCaseReport.rpt" << QStringList{f, l, QString::fromLatin1(letter)} << none
            << "Monthly Report of Patient Type" << false;
    // A null QString equals an empty one in Qt's comparison. What the row holds is the list's
    // length: the third place is still filled when no letter was given, so the list does not
    // shrink to two.
    QTest::newRow("patient type, no case letter: an empty text")
        << "Monthly Report of Patient Type" << QString() << "SIGH" << none << "MonthlyPatientCaseReport.rpt"
        << QStringList{f, l, ""} << none << "Monthly Report of Patient Type" << false;
    QTest::newRow("summary admission logbook: the logbook's caption")
        << "Monthly Summary Admission Logbook" << "" << "SIGH" << none << "MonthlySummaryAdmLogbook.rpt"
        << QStringList{f, l} << none << "Monthly Admission Logbook" << false;
    QTest::newRow("doctor's involvement") << "MONTHLY DOCTOR'S INVOLVEMENT REPORT" << "" << "SIGH" << none
                                          << "DoctorsInvolvement.rpt" << QStringList{f, l, a} << none
                                          << "Monthly Doctor's Involvement Report" << false;
    // N stands at index 3 and keeps its int type, hence "#29". monthOfAnyDay relies on the same
    // place when it reads params.at(3).
    QTest::newRow("occupancy: N an integer, fourth")
        << "MONTHLY OCCUPANCY REPORT" << "" << "SIGH"
        << QStringList{"Patient_Data..sp_Adm_OccupanyReport '02/01/2024','02/29/2024'"} << "OccupanyReport.rpt"
        << QStringList{f, l, a, "#29"} << none << "Monthly Occupancy Report" << false;
    // The caption has other words than the name. It is no key itself: namesOutsideTheCatalogue
    // feeds this very caption in and expects no call.
    QTest::newRow("PHIC") << "MONTHLY PHIC REPORT" << "" << "SIGH" << none << "MonthlyMonitoringOfPhicMember.rpt"
                          << QStringList{f, l} << none << "Monthly Philhealth Member Report" << false;
    QTest::newRow("HMO and company") << "MONTHLY HMO & COMPANY" << "" << "SIGH" << none << "CensusHMOCompany.rpt"
                                     << QStringList{f, l} << none << "Monthly HMO & COMPANY" << false;
    QTest::newRow("direct to room: the address before the name, then the year")
        << "DirectToRoomAdm" << "" << "SIGH" << none << "DirecttoRoomAdmission.rpt"
        << QStringList{f, l, a, c, "2024"} << none << "List of direct to room admission" << false;
    // Month and year are texts: February is "02" with its leading zero, where an integer would
    // have shown as "#2".
    QTest::newRow("admissions based on admitting: the month as two digits, then the year")
        << "ListOfAdmBasedOnAdm" << "" << "SIGH" << none << "TotalAdmissionBaseonAdmitting_ByService.rpt"
        << QStringList{f, l, a, c, "02", "2024"} << none << "List of Admission based on admitting" << false;
    QTest::newRow("HMO admissions") << "HMOAdm" << "" << "SIGH" << none << "HMOAdmission.rpt"
                                    << QStringList{f, l, a, c, "02", "2024"} << none << "List of HMO Admission"
                                    << false;
}

void tst_monthcatalogue::catalogue()
{
    QFETCH(QString, name);
    QFETCH(QString, caseType);
    QFETCH(QString, client);
    QFETCH(QStringList, procedures);
    QFETCH(QString, file);
    QFETCH(QStringList, params);
    QFETCH(QStringList, subreports);
    QFETCH(QString, caption);
    QFETCH(bool, groupTree);
    // The 14th is neither the first nor the last day, so a call that passed the picked day through
    // would differ from each expected list.
    const std::optional<ReportCall> call = monthReportCall(name, caseType, QDate(2024, 2, 14), hospitalAt(client));
    // QVERIFY leaves the function on failure, so the lines below never dereference an empty
    // optional.
    QVERIFY(call);
    QCOMPARE(commandTexts(*call), procedures);
    QCOMPARE(call->reportFile, file);
    QCOMPARE(paramTexts(call->params), params);
    QCOMPARE(subreportTexts(*call), subreports);
    QCOMPARE(call->viewerCaption, caption);
    QCOMPARE(call->groupTree, groupTree);
    // The wait for the viewer follows from the sub-reports: in these rows it is true for the
    // statistics at "SIGH" and "qvj" and false for the rest.
    QCOMPARE(call->showViewerLater(), !subreports.isEmpty());
}

void tst_monthcatalogue::theLetterCaseOfTheNameDoesNotMatter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("same");
    QTest::newRow("membership") << "membership"
                                << "MEMBERSHIP";
    QTest::newRow("Membership") << "Membership"
                                << "MEMBERSHIP";
    QTest::newRow("direct to room") << "directtoroomadm"
                                    << "DIRECTTOROOMADM";
    QTest::newRow("the statistics in small letters") << "monthly statistical report"
                                                     << "MONTHLY STATISTICAL REPORT";
    QTest::newRow("re-admission") << "Monthly Admission And Re-Admission"
                                  << "MONTHLY ADMISSION AND RE-ADMISSION";
}

// Compares two calls with each other instead of with written values; catalogue() already holds the
// values. The pair must agree in file, parameters and caption, and both must exist, since two
// refusals would otherwise look alike.
void tst_monthcatalogue::theLetterCaseOfTheNameDoesNotMatter()
{
    QFETCH(QString, name);
    QFETCH(QString, same);
    const std::optional<ReportCall> a = monthReportCall(name, {}, QDate(2024, 2, 14), hospitalAt("SIGH"));
    const std::optional<ReportCall> b = monthReportCall(same, {}, QDate(2024, 2, 14), hospitalAt("SIGH"));
    QVERIFY(a && b);
    QCOMPARE(a->reportFile, b->reportFile);
    QCOMPARE(a->params, b->params);
    QCOMPARE(a->viewerCaption, b->viewerCaption);
}

void tst_monthcatalogue::namesOutsideTheCatalogue_data()
{
    // Near misses, each for a different reason: the lookup ignores letter case but does not trim
    // blanks, correct spelling or accept a caption.
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("CENSUS spelt right") << "DAILY CENSUS BY SERVICE";
    QTest::newRow("a blank after the name") << "Membership ";
    QTest::newRow("a code of the date dialog") << "F";
    QTest::newRow("the window's design caption") << "Monthly Report";
    QTest::newRow("the viewer's caption, not the name") << "Monthly Philhealth Member Report";
}

void tst_monthcatalogue::namesOutsideTheCatalogue()
{
    QFETCH(QString, name);
    // Site, date and case letter are all usable, so the refusal can come from the name alone.
    QVERIFY(!monthReportCall(name, QStringLiteral("H"), QDate(2024, 2, 14), hospitalAt("SIGH")));
}

// Any day of a month gives the month: F, L and N; the month's bounds take the last day whole.
void tst_monthcatalogue::monthOfAnyDay_data()
{
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDateTime>("end"); // the first moment after the month
    // Shared by the three rows for February 2028: the 1st, the 15th and the 29th have to lead to
    // the same end, midnight of March 1st.
    const QDateTime march2028(QDate(2028, 3, 1), QTime(0, 0));
    QTest::newRow("February 2028 (leap), its first day") << QDate(2028, 2, 1) << "02/01/2028"
                                                         << "02/29/2028" << 29 << march2028;
    QTest::newRow("February 2028, a day within") << QDate(2028, 2, 15) << "02/01/2028"
                                                 << "02/29/2028" << 29 << march2028;
    QTest::newRow("February 2028, its leap day") << QDate(2028, 2, 29) << "02/01/2028"
                                                 << "02/29/2028" << 29 << march2028;
    QTest::newRow("February 2024 (leap)") << QDate(2024, 2, 14) << "02/01/2024"
                                          << "02/29/2024" << 29 << QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    QTest::newRow("February 2023") << QDate(2023, 2, 28) << "02/01/2023"
                                   << "02/28/2023" << 28 << QDateTime(QDate(2023, 3, 1), QTime(0, 0));
    // 2100 divides by 4 and by 100 but not by 400, so its February has 28 days. A rule of every
    // fourth year would give 29 here.
    QTest::newRow("February 2100 (no leap year)") << QDate(2100, 2, 10) << "02/01/2100"
                                                  << "02/28/2100" << 28 << QDateTime(QDate(2100, 3, 1), QTime(0, 0));
    // The first of the next month lies in another year: 12/01/2024 plus a month is 01/01/2025, and
    // a day less is 12/31/2024.
    QTest::newRow("December 2024, into the next year and back")
        << QDate(2024, 12, 31) << "12/01/2024"
        << "12/31/2024" << 31 << QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    QTest::newRow("December 2028, its first day") << QDate(2028, 12, 1) << "12/01/2028"
                                                  << "12/31/2028" << 31 << QDateTime(QDate(2029, 1, 1), QTime(0, 0));
    QTest::newRow("April") << QDate(2026, 4, 30) << "04/01/2026"
                           << "04/30/2026" << 30 << QDateTime(QDate(2026, 5, 1), QTime(0, 0));
    // Starting from the picked day would go wrong here: QDate's addMonths turns January 31st plus
    // a month into February 28th, since there is no 31st. The month has to be counted from its
    // first day.
    QTest::newRow("January 31st") << QDate(2025, 1, 31) << "01/01/2025"
                                  << "01/31/2025" << 31 << QDateTime(QDate(2025, 2, 1), QTime(0, 0));
}

void tst_monthcatalogue::monthOfAnyDay()
{
    QFETCH(QDate, picked);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, days);
    QFETCH(QDateTime, end);
    const ReportMonth m = reportMonthOf(picked);
    QCOMPARE(census::dateText(m.first), first);
    QCOMPARE(census::dateText(m.last), last);
    QCOMPARE(m.days, days);
    // Whole days: from F's midnight to the midnight after L, so L's last second is in.
    QCOMPARE(m.period().start(), QDateTime(m.first, QTime(0, 0)));
    // The end is exclusive: for February 2024 it is 03/01/2024 at 00:00, although the last day
    // reads 02/29/2024. Taking it as the last day would add a day to the 29.
    QCOMPARE(m.period().end(), end);
    QVERIFY(m.period().contains(m.last));
    QCOMPARE(m.period().days(), days);
    // The catalogue passes the same F, L and N.
    const std::optional<ReportCall> call =
        monthReportCall(QStringLiteral("MONTHLY OCCUPANCY REPORT"), {}, picked, hospitalAt("SIGH"));
    QVERIFY(call);
    QCOMPARE(call->params.at(0).toString(), first);
    QCOMPARE(call->params.at(1).toString(), last);
    // The occupancy report is used because its list carries all three values: F at 0, L at 1 and N
    // at 3, after the address.
    QCOMPARE(call->params.at(3), QVariant(days));
    // The arguments are bare texts here; the single quotes seen in the catalogue's expected
    // commands are added by commandText.
    QCOMPARE(call->procedures.at(0).arguments, (QStringList{first, last}));
}

void tst_monthcatalogue::monthHeadingInTheWorkstationsLanguage_data()
{
    // The words "Report Month:" and the order stay the same in each language; the month's name
    // alone changes, with the letter case the locale gives it, such as "febrero" in small letters.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << QLocale(QLocale::English) << QDate(2024, 2, 1) << "Report Month: February, 2024";
    QTest::newRow("English, December") << QLocale(QLocale::English) << QDate(2028, 12, 1)
                                       << "Report Month: December, 2028";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish) << QDate(2024, 2, 1) << "Report Month: febrero, 2024";
    QTest::newRow("Filipino") << QLocale(QLocale::Filipino) << QDate(2024, 2, 1) << "Report Month: Pebrero, 2024";
}

void tst_monthcatalogue::monthHeadingInTheWorkstationsLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, first);
    QFETCH(QString, heading);
    // Writing the heading takes the locale as an argument, but reading it back does not, so the
    // default locale has to be switched around the parse below.
    QCOMPARE(reportMonthHeading(first, locale), heading);
    // A report reads the month back from it, in the workstation's language.
    QLocale::setDefault(locale);
    const std::optional<census::Period> p = parseReportMonthHeading(heading);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The English default is back before this check, because a failing QVERIFY returns at once and
    // would leave the other language to the rows that follow.
    QVERIFY(p);
    QCOMPARE(p->from, first);
    QCOMPARE(p->to, first.addMonths(1).addDays(-1));
}

void tst_monthcatalogue::monthHeadingReadBack_data()
{
    // The reader is lenient about capitals, the comma and outer blanks, but it needs a month's
    // name it knows and a year. Other text gives no period instead of a guessed one.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QDate>("from"); // invalid: no month
    QTest::newRow("as passed") << "Report Month: February, 2024" << QDate(2024, 2, 1);
    QTest::newRow("in capitals") << "REPORT MONTH: FEBRUARY, 2024" << QDate(2024, 2, 1);
    QTest::newRow("without the comma") << "Report Month: December 2028" << QDate(2028, 12, 1);
    QTest::newRow("blanks around it") << "  Report Month: March, 2027 " << QDate(2027, 3, 1);
    QTest::newRow("a month that is none") << "Report Month: Febtober, 2024" << QDate();
    QTest::newRow("no year") << "Report Month: February" << QDate();
    QTest::newRow("another heading") << "for the period 02/01/2024 to 02/29/2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void tst_monthcatalogue::monthHeadingReadBack()
{
    QFETCH(QString, heading);
    QFETCH(QDate, from);
    const std::optional<census::Period> p = parseReportMonthHeading(heading);
    // Checks both directions at once: a valid date demands a period, an invalid one demands none.
    QCOMPARE(p.has_value(), from.isValid());
    if (p) {
        QCOMPARE(p->from, from);
        // Ties the reader to the catalogue's own month: for 02/01/2024 both have to end on
        // 02/29/2024.
        QCOMPARE(p->to, reportMonthOf(from).last);
    }
}

QTEST_MAIN(tst_monthcatalogue)
#include "tst_monthcatalogue.moc"
