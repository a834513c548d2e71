// The catalogues of the date and period report dialogs: for every code, the window's caption, the
// source procedures with their arguments, the report file with its parameter list, the sub-reports
// with theirs, and the viewer's caption and group tree; the codes outside them; the day count.
#include "reports/Census.h"
#include "reports/DateReports.h"
#include "reports/PeriodReports.h"

#include <QtTest>

using namespace reports;

namespace {

// The name and the address are different texts, so a report that receives them in the wrong order
// or in the wrong place fails its comparison.
const QString kCompany = QStringLiteral("GENERAL HOSPITAL, INC.");
const QString kAddress = QStringLiteral("RIZAL AVE. COR. P. GOMEZ-STA. CRUZ");

// Only the client code varies between the cases; the name and the address stay fixed.
HospitalTexts hospitalAt(const QString& client)
{
    return {client, kCompany, kAddress};
}

// Each procedure is compared as the text of its command, so the quotes, the commas, an empty
// argument such as '' and the order of the procedures all count.
QStringList commandTexts(const ReportCall& call)
{
    QStringList out;
    for (const ProcedureCall& p : call.procedures)
        out << p.commandText();
    return out;
}

// "Name: first|second", one per sub-report, in order.
QStringList subreportTexts(const ReportCall& call)
{
    // The name is part of the text, so a sub-report with the right parameters under another name
    // fails as well.
    QStringList out;
    for (const SubreportCall& s : call.subreports) {
        QStringList params;
        for (const QVariant& v : s.params)
            params << v.toString();
        out << s.name + QStringLiteral(": ") + params.join(u'|');
    }
    return out;
}

// The list as texts, an integer marked "#": the test sees both the value and that it is a number.
QStringList paramTexts(const QVariantList& params)
{
    // Only a variant that holds an int gets the mark. A day count passed as text would come out as
    // "15" and fail against "#15".
    QStringList out;
    for (const QVariant& v : params)
        out << (v.typeId() == QMetaType::Int ? u'#' + QString::number(v.toInt()) : v.toString());
    return out;
}

// The columns that both catalogues share. QTest fills a row by position, so the data functions add
// their own columns first and then call this, and each row streams its values in that order: the
// window caption, procedures, file, parameters, sub-reports, viewer caption and group tree.
void addCallColumns()
{
    QTest::addColumn<QString>("windowCaption");
    QTest::addColumn<QStringList>("procedures");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QStringList>("subreports");
    QTest::addColumn<QString>("viewerCaption");
    QTest::addColumn<bool>("groupTree");
}

// QFETCH looks a column up by name in the current data row, so it works in a helper as it does in
// the test function. A failing QCOMPARE returns from this helper only, not from the test, so the
// callers have it as their last statement. The window caption is no part of the call, and they
// compare it themselves.
void compareCall(const ReportCall& call)
{
    QFETCH(QStringList, procedures);
    QFETCH(QString, file);
    QFETCH(QStringList, params);
    QFETCH(QStringList, subreports);
    QFETCH(QString, viewerCaption);
    QFETCH(bool, groupTree);
    QCOMPARE(commandTexts(call), procedures);
    QCOMPARE(call.reportFile, file);
    QCOMPARE(paramTexts(call.params), params);
    QCOMPARE(subreportTexts(call), subreports);
    QCOMPARE(call.viewerCaption, viewerCaption);
    QCOMPARE(call.groupTree, groupTree);
    // Needs no column of its own: the viewer is to be shown later exactly when the call has
    // sub-reports. C gives true for SIGH, with its summary, and false for QVJ, without it.
    QCOMPARE(call.showViewerLater(), !subreports.isEmpty());
}

} // namespace

// These tests need no database: the catalogue functions turn a code and its dates into captions
// and a ReportCall, which is compared field by field.
class tst_reportcatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateCatalogue_data();
    void dateCatalogue();
    void dateCodesOutsideTheCatalogue_data();
    void dateCodesOutsideTheCatalogue();
    void periodCatalogue_data();
    void periodCatalogue();
    void periodCodesOutsideTheCatalogue_data();
    void periodCodesOutsideTheCatalogue();
    void dayCountStaysWithinSixteenBits_data();
    void dayCountStaysWithinSixteenBits();
    void dateForms_data();
    void dateForms();
};

// ---------------------------------------------------------------- date dialog

void tst_reportcatalogue::dateCatalogue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("client");
    addCallColumns();
    // A day above 12 cannot be taken for a month, so a parameter with the two swapped would not
    // pass for another valid date.
    const QDate day(2024, 3, 14);
    const QString d = QStringLiteral("03/14/2024");
    const QString a = kAddress;
    const QString c = kCompany;
    const QStringList none;

    // The simplest form: one date, given alike to the procedure and to the report, with no
    // sub-report and no group tree. Most later rows show where a code departs from it.
    QTest::newRow("A") << "A"
                       << "" << day << "SIGH"
                       << "Daily Admission List" << QStringList{"Patient_Data..sp_Adm_DailyAdmission '03/14/2024'"}
                       << "DailyAdmissionList.rpt" << QStringList{d} << none << "Daily Admission List" << false;
    QTest::newRow("B") << "B"
                       << "" << day << "SIGH"
                       << "Daily Discharge List" << QStringList{"Patient_Data..sp_Adm_DailyDischarges '03/14/2024'"}
                       << "DailyDischargeList.rpt" << QStringList{d} << none << "Daily Discharge List" << false;
    // The first procedure gets an empty second argument, and both run in this order at every site.
    // The site decides only about the Summary sub-report.
    const QStringList census{"Patient_Data..sp_Adm_CensusByStation '03/14/2024',''",
                             "Patient_Data..sp_Adm_CensusTotal '03/14/2024'"};
    QTest::newRow("C, another site: with the summary")
        << "C"
        << "" << day << "SIGH"
        << "Census Report by Station" << census << "CensusByStation.rpt" << QStringList{d}
        << QStringList{"Summary: 03/14/2024"} << "Census Report by Station" << true;
    QTest::newRow("C at QVJ: both procedures, no summary")
        << "C"
        << "" << day << "QVJ"
        << "Census Report by Station" << census << "CensusByStation.rpt" << QStringList{d} << none
        << "Census Report by Station" << true;
    QTest::newRow("C at ZWK: both procedures, no summary")
        << "C"
        << "" << day << "ZWK"
        << "Census Report by Station" << census << "CensusByStation.rpt" << QStringList{d} << none
        << "Census Report by Station" << true;
    // The client code is compared with its case, so "qvj" is treated like any other site and keeps
    // the summary.
    QTest::newRow("C at qvj in small letters: another site")
        << "C"
        << "" << day << "qvj"
        << "Census Report by Station" << census << "CensusByStation.rpt" << QStringList{d}
        << QStringList{"Summary: 03/14/2024"} << "Census Report by Station" << true;
    // The two captions differ by one blank, "-All Patient" for the window and "- All Patient" for
    // the viewer, and each is compared exactly.
    QTest::newRow("D: no procedure, an empty second parameter")
        << "D"
        << "" << day << "SIGH"
        << "Census Report -All Patient" << none << "CensusAllPatient.rpt" << QStringList{d, ""} << none
        << "Census Report - All Patient" << true;
    QTest::newRow("E: the procedure year first, the report month first")
        << "E"
        << "" << day << "SIGH"
        << "Grand Census Report" << QStringList{"Patient_Data..sp_Adm_GrandCensus '2024/03/14'"} << "GrandCensus.rpt"
        << QStringList{d} << none << "Grand Census Report" << false;
    // The daily statistics are the period statistics with the same date at both ends, which is why
    // the number of days among the parameters is #1.
    const QStringList statistics{"Patient_Data..sp_Adm_Statistics '03/14/2024','03/14/2024'"};
    // The first parameter is a finished line of text and not a bare date. The viewer caption has
    // two blanks after "Daily" where the window caption has one.
    QTest::newRow("F, another site: three parameters and the death counts")
        << "F"
        << "" << day << "SIGH"
        << "Daily Hospital Statistics" << statistics << "Statistics.rpt"
        << QStringList{"Report Date: 03/14/2024", "Daily Hospital Statistics", "#1"}
        << QStringList{"DeathCounts: 03/14/2024|03/14/2024"} << "Daily  Hospital Statistics" << true;
    // At these sites the two dates go to the report itself as its fourth and fifth parameters;
    // elsewhere the same two dates go to the DeathCounts sub-report.
    QTest::newRow("F at QVJ: five parameters, no sub-report")
        << "F"
        << "" << day << "QVJ"
        << "Daily Hospital Statistics" << statistics << "Statistics.rpt"
        << QStringList{"Report Date: 03/14/2024", "Daily Hospital Statistics", "#1", d, d} << none
        << "Daily  Hospital Statistics" << true;
    QTest::newRow("F at ZWK: five parameters, no sub-report")
        << "F"
        << "" << day << "ZWK"
        << "Daily Hospital Statistics" << statistics << "Statistics.rpt"
        << QStringList{"Report Date: 03/14/2024", "Daily Hospital Statistics", "#1", d, d} << none
        << "Daily  Hospital Statistics" << true;
    // The period dialog opens the same file under AG with two dates, so
    // DailySummaryOfRoomTransfer.rpt has to accept one date as well as two.
    QTest::newRow("G") << "G"
                       << "" << day << "SIGH"
                       << "Daily Summary of RoomTransfer" << none << "DailySummaryOfRoomTransfer.rpt" << QStringList{d}
                       << none << "Daily Summary of RoomTransfer" << false;
    // The window says "Daily List of Reservations" and the viewer leaves out "Daily", so one
    // caption cannot be derived from the other.
    QTest::newRow("H") << "H"
                       << "" << day << "SIGH"
                       << "Daily List of Reservations" << none << "ListOfReservations.rpt" << QStringList{d} << none
                       << "List of Reservations" << false;
    QTest::newRow("I: the address second") << "I"
                                           << "" << day << "SIGH"
                                           << "Daily Admission Logbook" << none << "DailyAdmissionLogbook.rpt"
                                           << QStringList{d, a} << none << "Daily Admission Logbook" << false;
    // Only the Doctors part gets the day before. Stepping back from 03/01/2024 must give 02/29; in
    // a year without a leap day it would be 02/28.
    QTest::newRow("J: the doctors of the day before, over a leap day")
        << "J"
        << "" << QDate(2024, 3, 1) << "SIGH"
        << "Narrative Report" << none << "NarrativeReport.rpt" << QStringList{"03/01/2024"}
        << QStringList{"Occupancy: 03/01/2024", "Doctors: 02/29/2024"} << "Narrative Report" << false;
    QTest::newRow("J: the doctors of the day before, over a year end")
        << "J"
        << "" << QDate(2025, 1, 1) << "SIGH"
        << "Narrative Report" << none << "NarrativeReport.rpt" << QStringList{"01/01/2025"}
        << QStringList{"Occupancy: 01/01/2025", "Doctors: 12/31/2024"} << "Narrative Report" << false;
    // All five parts get the date alone, while the address goes to the main report. The names of
    // the parts are expected letter for letter as written here.
    QTest::newRow("K: the address second, five parts")
        << "K"
        << "" << day << "SIGH"
        << "Financial Status Report" << none << "FinancialStatus.rpt" << QStringList{d, a}
        << QStringList{"Occupany: 03/14/2024", "AdmissionType: 03/14/2024", "AccomodationAdult: 03/14/2024",
                       "SCUAccomodation: 03/14/2024", "Summary: 03/14/2024"}
        << "Financial Status Report" << false;
    // The date fills the first two places, so the case letter comes third. Of the codes here only
    // M shows the case type in its parameters.
    QTest::newRow("M: the case letter last") << "M"
                                             << "H" << day << "SIGH"
                                             << "Daily Patient Case Report" << none << "DailyPatientCaseReport.rpt"
                                             << QStringList{d, d, "H"} << none << "Daily Patient Case Report" << false;
    // A null case type still takes up its place in the list as an empty text, so the report gets
    // three parameters either way.
    QTest::newRow("M: no case letter set") << "M" << QString() << day << "SIGH"
                                           << "Daily Patient Case Report" << none << "DailyPatientCaseReport.rpt"
                                           << QStringList{d, d, ""} << none << "Daily Patient Case Report" << false;
    // The same day in two forms, 03/14/2024 and then 2024/03/14. Their order matters, since both
    // are plain text to the report.
    QTest::newRow("N: both forms, month first first")
        << "N"
        << "" << day << "SIGH"
        << "Census Report by Deposits" << none << "CensusWithDeposits.rpt" << QStringList{d, "2024/03/14"} << none
        << "Census Report by Deposits" << true;
    QTest::newRow("O: both forms, month first first")
        << "O"
        << "" << day << "SIGH"
        << "Admission Summary" << none << "Admission_Summary.rpt" << QStringList{d, "2024/03/14"} << none
        << "Admission Summary" << true;
    // "Report Date Entry" is also the caption for a code outside the catalogue, so for P and Q the
    // window caption does not tell whether the code is known; only the call does.
    QTest::newRow("P: the window keeps its caption")
        << "P"
        << "" << day << "SIGH"
        << "Report Date Entry" << none << "Nursing_Statistics.rpt" << QStringList{d} << none
        << "Nursing Department Statistics" << true;
    QTest::newRow("PP: the hospital's name first") << "PP"
                                                   << "" << day << "SIGH"
                                                   << "Daily Discharge Logbook" << none << "DischargesForTheDay.rpt"
                                                   << QStringList{c, d} << none << "Daily Discharge Logbook" << false;
    QTest::newRow("Q: the window keeps its caption") << "Q"
                                                     << "" << day << "SIGH"
                                                     << "Report Date Entry" << none << "CensusByRoomStatus.rpt"
                                                     << QStringList{d} << none << "Census by Room Status" << true;
}

// The call is an optional. QVERIFY returns from the test when it is empty, so it is dereferenced
// only when it holds a value.
void tst_reportcatalogue::dateCatalogue()
{
    QFETCH(QString, code);
    QFETCH(QString, caseType);
    QFETCH(QDate, date);
    QFETCH(QString, client);
    QFETCH(QString, windowCaption);
    QCOMPARE(dateReportWindowCaption(code), windowCaption);
    const std::optional<ReportCall> call = dateReportCall(code, caseType, date, hospitalAt(client));
    QVERIFY(call);
    compareCall(*call);
}

// Codes are matched whole and with their case: nothing is trimmed, folded to capitals or looked up
// in the other dialog's list.
void tst_reportcatalogue::dateCodesOutsideTheCatalogue_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("a in small letters") << "a";
    QTest::newRow("pp in small letters") << "pp";
    QTest::newRow("Pp") << "Pp";
    QTest::newRow("empty") << "";
    QTest::newRow("A with a blank after it") << "A ";
    QTest::newRow("L, a code of the period dialog") << "L";
    QTest::newRow("AG, a code of the period dialog") << "AG";
}

// The date is valid and the case letter is set, so the empty result can come only from the code.
// The caption function has no such empty answer and falls back to the general caption.
void tst_reportcatalogue::dateCodesOutsideTheCatalogue()
{
    QFETCH(QString, code);
    QCOMPARE(dateReportWindowCaption(code), QStringLiteral("Report Date Entry"));
    QVERIFY(!dateReportCall(code, QStringLiteral("H"), QDate(2024, 3, 14), hospitalAt(QStringLiteral("QVJ"))));
}

// ---------------------------------------------------------------- period dialog

void tst_reportcatalogue::periodCatalogue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    addCallColumns();
    const QDate f(2024, 3, 1);
    const QDate t(2024, 3, 15);
    const QString fs = QStringLiteral("03/01/2024");
    const QString ts = QStringLiteral("03/15/2024");
    const QString a = kAddress;
    const QString c = kCompany;
    const QStringList none;
    // The general caption of the window. In this catalogue only A and B replace it; the other
    // codes differ in the viewer caption.
    const QString range = QStringLiteral("Report by Range");

    // Builds a row for A from its dates and puts them in the row's name, so each row can be told
    // apart. The number of days is passed in by hand and not calculated, so the test does not
    // repeat the rule it checks.
    auto statistics = [](const QDate& from, const QDate& to, const QString& days) {
        const QString fs = census::dateText(from);
        const QString ts = census::dateText(to);
        QTest::addRow("A %s to %s", qPrintable(fs), qPrintable(ts))
            << "A" << from << to << "Hospital Statistical Report"
            << QStringList{"Patient_Data..sp_Adm_Statistics '" + fs + "','" + ts + "'"} << "Statistics.rpt"
            << QStringList{"for the period " + fs + " to " + ts, "Hospital Statistical Report", days}
            << QStringList{"DeathCounts: " + fs + "|" + ts} << "Hospital Statistical Report" << true;
    };
    // Both end dates count: 03/01 to 03/15 is 14 days apart and gives 15, and a single day gives
    // 1.
    statistics(f, t, QStringLiteral("#15"));
    statistics(f, f, QStringLiteral("#1"));
    statistics(f, QDate(2024, 3, 31), QStringLiteral("#31"));
    // February 2024 has 29 days, and 03/01 itself makes 30.
    statistics(QDate(2024, 2, 1), f, QStringLiteral("#30"));
    // The first date after the last is taken as it is.
    statistics(t, f, QStringLiteral("#-13"));
    // One day backwards is -1 + 1 = 0, and the case before it is -14 + 1 = -13. The dates are not
    // swapped, and the texts show them in the order given.
    statistics(QDate(2024, 3, 2), f, QStringLiteral("#0"));

    // The window says "Type of" and the viewer "Type Of". Both are compared with their case, so
    // neither can be filled from the other.
    QTest::newRow("B: two spellings") << "B" << f << t << "Type of Admission Summary Report" << none
                                      << "TypeOfAdmissionSummary.rpt" << QStringList{fs, ts} << none
                                      << "Type Of Admission Summary Report" << false;
    QTest::newRow("C: the address third") << "C" << f << t << range << none << "WalkIn.rpt" << QStringList{fs, ts, a}
                                          << none << "Walk-In and OPDF Admission" << false;
    QTest::newRow("D") << "D" << f << t << range << none << "RevokeDischarges.rpt" << QStringList{fs, ts} << none
                       << "List of Revoked Discharges" << false;
    QTest::newRow("E") << "E" << f << t << range << none << "Absconded.rpt" << QStringList{fs, ts} << none
                       << "List of Absconded Patients" << false;
    QTest::newRow("H") << "H" << f << t << range << none << "TransfertoOtherHospital.rpt" << QStringList{fs, ts} << none
                       << "Transferred to Other Hospital Report" << false;
    QTest::newRow("I: the address third") << "I" << f << t << range << none << "AdmissionLogbookbyPeriod.rpt"
                                          << QStringList{fs, ts, a} << none << "Admission Logbook by Period" << false;
    // The procedure gets two arguments, but the report gets one text with a hyphen and no blanks
    // around it. census::periodText makes this form and census::parseDateParameter reads it, as
    // dateForms checks.
    QTest::newRow("K: the period as one text")
        << "K" << f << t << range << QStringList{"Patient_Data..sp_Adm_DailyAdmissionNewBorn '03/01/2024','03/15/2024'"}
        << "NewBornAdmissionList.rpt" << QStringList{"03/01/2024-03/15/2024"} << none << "Daily Admission List"
        << false;
    QTest::newRow("L") << "L" << f << t << range << none << "HMOLOAMonitoringSummary.rpt" << QStringList{fs, ts} << none
                       << "HMOLOA Monitoring Summary" << false;
    // The same procedure and report file as A of the date dialog, which gives each of them a
    // single date. Both have to cope with one day and with a period.
    QTest::newRow("M: the procedure with two dates, the report with one text")
        << "M" << f << t << range << QStringList{"Patient_Data..sp_Adm_DailyAdmission '03/01/2024','03/15/2024'"}
        << "DailyAdmissionList.rpt" << QStringList{"03/01/2024-03/15/2024"} << none << "Daily Admission List" << false;
    // The counterpart of B of the date dialog, with the same procedure, file and viewer caption.
    QTest::newRow("N: the procedure with two dates, the report with one text")
        << "N" << f << t << range << QStringList{"Patient_Data..sp_Adm_DailyDischarges '03/01/2024','03/15/2024'"}
        << "DailyDischargeList.rpt" << QStringList{"03/01/2024-03/15/2024"} << none << "Daily Discharge List" << false;
    QTest::newRow("P") << "P" << f << t << range << none << "StatisticsByStation.rpt" << QStringList{fs, ts} << none
                       << "Statistics by Station" << false;
    QTest::newRow("T: the name third, the address fourth")
        << "T" << f << t << range << none << "DoctorPatientLoadByPeriod.rpt" << QStringList{fs, ts, c, a} << none
        << "DoctorPatientLoad" << false;
    QTest::newRow("U") << "U" << f << t << range << none << "ListOfRevokeAdmission.rpt" << QStringList{fs, ts} << none
                       << "ListOfRevokeAdmission" << false;
    QTest::newRow("W: the name third, the address fourth")
        << "W" << f << t << range << none << "rptPackageCensusReport.rpt" << QStringList{fs, ts, c, a} << none
        << "Package Census Report" << false;
    QTest::newRow("AG") << "AG" << f << t << range << none << "DailySummaryOfRoomTransfer.rpt" << QStringList{fs, ts}
                        << none << "Summary of Room Transfer" << false;
    QTest::newRow("AH") << "AH" << f << t << range << none << "Admission_SummaryByRange.rpt" << QStringList{fs, ts}
                        << none << "Summary of Admission" << false;
    // A code may be a whole word, and it is matched with its case like the short ones.
    QTest::newRow("AdmPatientLoad") << "AdmPatientLoad" << f << t << range << none << "ListofAdmittingDoctor.rpt"
                                    << QStringList{fs, ts} << none << "List of admitting doctor" << false;
    QTest::newRow("NewOldCensusbyService")
        << "NewOldCensusbyService" << f << t << range << none << "CensusByService.rpt" << QStringList{fs, ts} << none
        << "New/Old Census by Service" << false;
    // The dates reach the parameters as they came, the later one first, so a reversed period is
    // handed on to the report and not corrected here.
    QTest::newRow("L, the first date after the last")
        << "L" << t << f << range << none << "HMOLOAMonitoringSummary.rpt" << QStringList{ts, fs} << none
        << "HMOLOA Monitoring Summary" << false;
}

// A single client code is enough here, as the expected calls of this dialog do not vary by site.
void tst_reportcatalogue::periodCatalogue()
{
    QFETCH(QString, code);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, windowCaption);
    QCOMPARE(periodReportWindowCaption(code), windowCaption);
    const std::optional<ReportCall> call = periodReportCall(code, from, to, hospitalAt(QStringLiteral("SIGH")));
    QVERIFY(call);
    compareCall(*call);
}

// The short codes are reused by the two dialogs, but not all of them: F and PP exist only in the
// date dialog, and A means a different report in each.
void tst_reportcatalogue::periodCodesOutsideTheCatalogue_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("a in small letters") << "a";
    QTest::newRow("admpatientload in small letters") << "admpatientload";
    QTest::newRow("ADMPATIENTLOAD in capitals") << "ADMPATIENTLOAD";
    QTest::newRow("empty") << "";
    QTest::newRow("F, a code of the date dialog") << "F";
    QTest::newRow("PP, a code of the date dialog") << "PP";
    QTest::newRow("B with a blank before it") << " B";
}

// The fallback caption is the one that most valid codes have too, so the empty call is what marks
// a code as unknown.
void tst_reportcatalogue::periodCodesOutsideTheCatalogue()
{
    QFETCH(QString, code);
    QCOMPARE(periodReportWindowCaption(code), QStringLiteral("Report by Range"));
    QVERIFY(!periodReportCall(code, QDate(2024, 3, 1), QDate(2024, 3, 15), hospitalAt(QStringLiteral("SIGH"))));
}

// The count is the distance in days plus one, held between -32768 and 32767, the range of a signed
// 16-bit integer. Beyond either end it stays at the limit and does not wrap round.
void tst_reportcatalogue::dayCountStaysWithinSixteenBits_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << 1;
    QTest::newRow("a leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 366;
    // 32766 days apart plus one is 32767, the largest value that needs no limiting.
    QTest::newRow("the last count that fits") << QDate(2000, 1, 1) << QDate(2000, 1, 1).addDays(32766) << 32767;
    // The count would be 32768, which a plain 16-bit conversion would turn into -32768. The
    // expected 32767 tells the two apart.
    QTest::newRow("one past it") << QDate(2000, 1, 1) << QDate(2000, 1, 1).addDays(32767) << 32767;
    // The 200 years hold 73049 days, counting 49 leap days since 1900 has none, so the result is
    // the upper limit. Backwards the count is -73048 + 1 = -73047, which stops at the lower limit.
    QTest::newRow("two centuries") << QDate(1900, 1, 1) << QDate(2099, 12, 31) << 32767;
    QTest::newRow("two centuries backwards") << QDate(2099, 12, 31) << QDate(1900, 1, 1) << -32768;
}

void tst_reportcatalogue::dayCountStaysWithinSixteenBits()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, days);
    QCOMPARE(periodDayCount(from, to), days);
}

// The forms the parameters take, and that the sources read them back.
void tst_reportcatalogue::dateForms_data()
{
    // The first date has a one-digit month and day, so a form without leading zeros, such as
    // 3/1/2024, would fail.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("monthFirst");
    QTest::addColumn<QString>("yearFirst");
    QTest::newRow("one-digit month and day") << QDate(2024, 3, 1) << "03/01/2024"
                                             << "2024/03/01";
    QTest::newRow("two-digit month and day") << QDate(2026, 12, 14) << "12/14/2026"
                                             << "2026/12/14";
    QTest::newRow("a leap day") << QDate(2024, 2, 29) << "02/29/2024"
                                << "2024/02/29";
}

// The month-first text is read back to the date it was made from. The year-first form is only
// written here, never parsed.
void tst_reportcatalogue::dateForms()
{
    QFETCH(QDate, date);
    QFETCH(QString, monthFirst);
    QFETCH(QString, yearFirst);
    QCOMPARE(census::dateText(date), monthFirst);
    QCOMPARE(census::yearFirstDateText(date), yearFirst);
    QCOMPARE(census::parseReportDate(monthFirst), std::optional<QDate>(date));
    // Fourteen days on from 02/29/2024 is 03/14/2024, so the leap day case crosses into another
    // month. The text is then "02/29/2024-03/14/2024".
    const QString period = census::periodText(date, date.addDays(14));
    const std::optional<census::DateParameter> read = census::parseDateParameter(period);
    QVERIFY(read);
    // The parser takes a single date as well as a period, so the flag is checked before the two
    // ends are compared.
    QVERIFY(read->isPeriod);
    QCOMPARE(read->period.from, date);
    QCOMPARE(read->period.to, date.addDays(14));
}

// The guiless main creates only a core application, which is enough because no window or viewer is
// opened here.
QTEST_GUILESS_MAIN(tst_reportcatalogue)
#include "tst_reportcatalogue.moc"
