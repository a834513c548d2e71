// The catalogues of the year, user statistics and religion dialogs: for every code, the window's
// caption, the source procedure with its arguments, the report file with its parameter list and the
// viewer's caption and group tree; the codes outside them; the year of a picked date; the user the
// statistics are for.
#include "reports/RangeReports.h"
#include "reports/YearReports.h"

#include <QtTest>

using namespace reports;

namespace {

// The three texts all differ, so a name and an address given in the wrong order show up as a
// failed comparison. The expected lists read company and address from here instead of repeating
// them.
const HospitalTexts kHospital{QStringLiteral("SIGH"), QStringLiteral("GENERAL HOSPITAL, INC."),
                              QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ")};

// Keeps the order in which the procedures would run. A call without procedures gives an empty
// list, which is what the rows with QStringList{} expect.
QStringList commandTexts(const ReportCall& call)
{
    QStringList out;
    for (const ProcedureCall& p : call.procedures)
        out << p.commandText();
    return out;
}

// The list as texts; a value that is not a text, or a null text (an empty parameter is an empty
// text), is marked.
QStringList paramTexts(const QVariantList& params)
{
    QStringList out;
    for (const QVariant& v : params) {
        // The type is tested first because toString() would turn a date or a number into a text
        // that looks right. The null test is separate because Qt holds a null QString equal to an
        // empty one, so a plain comparison would let it pass.
        if (v.typeId() != QMetaType::QString)
            out << QStringLiteral("<not a text>");
        else if (v.toString().isNull())
            out << QStringLiteral("<null>");
        else
            out << v.toString();
    }
    return out;
}

} // namespace

// Qt Test calls the _data slot first and then runs the slot of the same name once per row. The
// cases work on returned values alone and open no database, so they can run in any order.
class tst_yearrangecatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yearCatalogue_data();
    void yearCatalogue();
    void yearCodesOutsideTheCatalogue_data();
    void yearCodesOutsideTheCatalogue();
    void yearOfThePickedDate_data();
    void yearOfThePickedDate();
    void userStatistics_data();
    void userStatistics();
    void religionReport_data();
    void religionReport();
};

// ---------------------------------------------------------------- year dialog

void tst_yearrangecatalogue::yearCatalogue_data()
{
    // QFETCH finds a column by its name and type, so a column renamed or retyped here must be
    // changed in yearCatalogue() as well.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("windowCaption");
    QTest::addColumn<QStringList>("procedures");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("viewerCaption");
    const QString a = kHospital.address;
    const QString c = kHospital.company;
    // The procedure takes both dates inside one pair of outer positions,
    // '01/01/2024','12/31/2024', while the report takes them as separate texts followed by address
    // and name. The religion report has name and address the other way round.
    QTest::newRow("A: the procedure, the address before the name")
        << "A"
        << "Total Outcome of Treatment"
        << QStringList{"Patient_Data..sp_adm_YearlyPatientPerArea '01/01/2024','12/31/2024'"}
        << "YearlyPatientPerArea.rpt" << QStringList{"01/01/2024", "12/31/2024", a, c} << "Yearly Patient By Area";
    // With an empty procedure list the report depends on its parameters alone. The year goes last,
    // so the first four keep the positions they have for code A.
    QTest::newRow("NewAndReturning: no procedure, the year fifth")
        << "NewAndReturning"
        << "Report Year" << QStringList{} << "NewAndReturningPatient.rpt"
        << QStringList{"01/01/2024", "12/31/2024", a, c, "2024"} << "New and returning patients";
    QTest::newRow("OccupancyRate: no procedure, the year fifth")
        << "OccupancyRate"
        << "Report Year" << QStringList{} << "OccupancyRate.rpt"
        << QStringList{"01/01/2024", "12/31/2024", a, c, "2024"} << "Occupancy Rate Report";
}

void tst_yearrangecatalogue::yearCatalogue()
{
    QFETCH(QString, code);
    QFETCH(QString, windowCaption);
    QFETCH(QStringList, procedures);
    QFETCH(QString, file);
    QFETCH(QStringList, params);
    QFETCH(QString, viewerCaption);
    // The caption depends on the code alone, so it is checked once, before the loop over the
    // dates.
    QCOMPARE(yearReportWindowCaption(code), windowCaption);
    // Any day of 2024 gives the whole year.
    for (const QDate& picked : {QDate(2024, 1, 1), QDate(2024, 2, 29), QDate(2024, 7, 15), QDate(2024, 12, 31)}) {
        const std::optional<ReportCall> call = yearReportCall(code, picked, kHospital);
        // QVERIFY leaves the function when it fails, so the lines below may dereference the call.
        QVERIFY(call);
        QCOMPARE(commandTexts(*call), procedures);
        QCOMPARE(call->reportFile, file);
        QCOMPARE(paramTexts(call->params), params);
        QVERIFY(call->subreports.isEmpty());
        QCOMPARE(call->viewerCaption, viewerCaption);
        QVERIFY(call->groupTree); // the year dialog always shows the group tree
        QVERIFY(!call->showViewerLater());
    }
}

void tst_yearrangecatalogue::yearCodesOutsideTheCatalogue_data()
{
    QTest::addColumn<QString>("code");
    // Codes are matched exactly: a change of case, a trailing blank or an empty code finds no
    // report. Trimming or folding the code in the lookup would break these rows.
    QTest::newRow("a in small letters") << "a";
    QTest::newRow("NewAndReturning in capitals") << "NEWANDRETURNING";
    QTest::newRow("occupancyrate in small letters") << "occupancyrate";
    QTest::newRow("no code") << "";
    QTest::newRow("a blank after the code") << "A ";
    QTest::newRow("a code of the period dialog") << "B";
}

void tst_yearrangecatalogue::yearCodesOutsideTheCatalogue()
{
    QFETCH(QString, code);
    // An unknown code gets the same caption as NewAndReturning and OccupancyRate, so the caption
    // can't tell whether a code is known. The empty result of yearReportCall does that.
    QCOMPARE(yearReportWindowCaption(code), QStringLiteral("Report Year"));
    QVERIFY(!yearReportCall(code, QDate(2024, 5, 1), kHospital));
}

void tst_yearrangecatalogue::yearOfThePickedDate_data()
{
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("days");
    // The days column counts both ends of the year: 366 for 2024, 365 for 2023.
    QTest::newRow("the first day of a year") << QDate(2024, 1, 1) << "2024"
                                             << "01/01/2024"
                                             << "12/31/2024" << 366;
    QTest::newRow("a leap day") << QDate(2024, 2, 29) << "2024"
                                << "01/01/2024"
                                << "12/31/2024" << 366;
    QTest::newRow("the last day of a year") << QDate(2023, 12, 31) << "2023"
                                            << "01/01/2023"
                                            << "12/31/2023" << 365;
    QTest::newRow("2028, a leap year") << QDate(2028, 6, 30) << "2028"
                                       << "01/01/2028"
                                       << "12/31/2028" << 366;
    // 2100 can be divided by 100 but not by 400, so it has 365 days although it can be divided by
    // 4.
    QTest::newRow("2100, not a leap year") << QDate(2100, 3, 1) << "2100"
                                           << "01/01/2100"
                                           << "12/31/2100" << 365;
    // The year is padded to four digits in the year text and in both date texts, so 999 becomes
    // 0999.
    QTest::newRow("a year of three digits") << QDate(999, 5, 5) << "0999"
                                            << "01/01/0999"
                                            << "12/31/0999" << 365;
}

void tst_yearrangecatalogue::yearOfThePickedDate()
{
    QFETCH(QDate, picked);
    QFETCH(QString, year);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, days);
    const YearBounds y = yearBounds(picked);
    QCOMPARE(y.year, year);
    QCOMPARE(y.firstText, first);
    QCOMPARE(y.lastText, last);
    // daysTo() gives the distance between two days, 365 from 01/01/2024 to 12/31/2024, so one is
    // added to count both ends. The cast is there because QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(int(y.first.daysTo(y.last)) + 1, days);
    QCOMPARE(y.last.month(), 12);
    QCOMPARE(y.last.day(), 31);
}

// ---------------------------------------------------------------- user statistics and religion

void tst_yearrangecatalogue::userStatistics_data()
{
    QTest::addColumn<int>("reportType");
    QTest::addColumn<bool>("specific");
    QTest::addColumn<QString>("code"); // the user code box
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("params");
    // With specific false the user parameter is an empty text, even though the box still holds
    // 1001.
    QTest::newRow("All: the code box does not count") << 1 << false << "1001" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                                                      << true << QStringList{"03/01/2026", "03/31/2026", ""};
    QTest::newRow("Specific: the code without its blanks")
        << 1 << true << " 1002 " << QDate(2026, 3, 1) << QDate(2026, 3, 1) << true
        << QStringList{"03/01/2026", "03/01/2026", "1002"};
    // An empty box under Specific gives the same parameters as All, so the report can't tell the
    // two apart.
    QTest::newRow("Specific with an empty box: every user") << 1 << true << "" << QDate(2026, 3, 1) << QDate(2026, 3, 2)
                                                            << true << QStringList{"03/01/2026", "03/02/2026", ""};
    // The dates are passed on in the order given, neither swapped nor refused.
    QTest::newRow("the ending date before the report date goes as it is")
        << 1 << true << "1001" << QDate(2026, 3, 9) << QDate(2026, 3, 1) << true
        << QStringList{"03/09/2026", "03/01/2026", "1001"};
    // Here report type 1 gives a call, while 0 and 2 give an empty optional.
    QTest::newRow("code 2 runs nothing") << 2 << false << "" << QDate(2026, 3, 1) << QDate(2026, 3, 1) << false
                                         << QStringList{};
    QTest::newRow("code 0 runs nothing") << 0 << false << "" << QDate(2026, 3, 1) << QDate(2026, 3, 1) << false
                                         << QStringList{};
}

void tst_yearrangecatalogue::userStatistics()
{
    QFETCH(int, reportType);
    QFETCH(bool, specific);
    QFETCH(QString, code);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, runs);
    QFETCH(QStringList, params);
    // The box and the choice of All or Specific are first reduced to one text by userParameter;
    // the report call sees just that text and puts it after the two dates.
    const std::optional<ReportCall> call =
        userStatisticsReportCall(reportType, from, to, userParameter(specific, code));
    QCOMPARE(bool(call), runs);
    // Rows that run nothing end here, so their empty params list is not compared with anything.
    if (!call)
        return;
    QVERIFY(call->procedures.isEmpty());
    QCOMPARE(call->reportFile, QStringLiteral("StatisticByShifting.rpt"));
    QCOMPARE(paramTexts(call->params), params);
    QCOMPARE(call->viewerCaption, QStringLiteral("Admission Statistics by User"));
    QVERIFY(!call->groupTree);
}

void tst_yearrangecatalogue::religionReport_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("params");
    const QString c = kHospital.company;
    const QString a = kHospital.address;
    // The religion code comes first, then name and address, then the clerk, and the dates last,
    // unlike the year and user reports, which begin with the dates.
    QTest::newRow("the name before the address, then the clerk")
        << "RC"
        << "SANTOS, MARIA" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
        << QStringList{"RC", c, a, "SANTOS, MARIA", "03/01/2026", "03/31/2026"};
    QTest::newRow("the second date before the first goes as it is")
        << "INC"
        << "REYES, JOSE" << QDate(2026, 3, 31) << QDate(2026, 3, 1)
        << QStringList{"INC", c, a, "REYES, JOSE", "03/31/2026", "03/01/2026"};
    // The clerk's name is a null QString here and must arrive as an empty text; paramTexts would
    // show <null> if it were passed on unchanged.
    QTest::newRow("no clerk's name: an empty text") << "ISL" << QString() << QDate(2024, 2, 29) << QDate(2024, 2, 29)
                                                    << QStringList{"ISL", c, a, "", "02/29/2024", "02/29/2024"};
}

void tst_yearrangecatalogue::religionReport()
{
    QFETCH(QString, code);
    QFETCH(QString, userName);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, params);
    // This call returns a ReportCall and not an optional, so there is no code it can refuse that
    // way, and no check is needed before the fields are read.
    const ReportCall call = religionReportCall(code, kHospital, userName, from, to);
    QVERIFY(call.procedures.isEmpty());
    QCOMPARE(call.reportFile, QStringLiteral("Patient_By_Religion.rpt"));
    QCOMPARE(paramTexts(call.params), params);
    QCOMPARE(call.viewerCaption, QStringLiteral("Patient By Religion"));
    QVERIFY(!call.groupTree);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the meta-object code would be missing at link time.
QTEST_MAIN(tst_yearrangecatalogue)
#include "tst_yearrangecatalogue.moc"
