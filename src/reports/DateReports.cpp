/*
 * Translates a report code and a day into a description of the report to open: its file,
 * parameters, viewer caption, procedures and subreports. Nothing is run here; dateReportCall only
 * fills a ReportCall and returns it. The window caption comes from a separate table looked up by
 * the same codes, so a new report needs an entry in both functions. Some reports change their
 * parts by site, as decided by siteRules() from the hospital's client name.
 */
#include "reports/DateReports.h"

#include "reports/Census.h"
#include "services/SiteRules.h"

namespace reports {

namespace {

// Puts the name in the Patient_Data schema, so callers give only the bare procedure name.
// Arguments are passed as text, with dates already formatted the way the procedure expects.
ProcedureCall dateProcedure(const char* name, const QStringList& arguments)
{
    return {QStringLiteral("Patient_Data"), QString::fromLatin1(name), arguments};
}

// Sets the four fields each report has and leaves procedures and subreports empty. Callers assign
// its result to r first and add those afterwards; the other way round, the assignment would wipe
// them.
ReportCall dateReport(const char* file, const QVariantList& params, const char* caption, bool groupTree)
{
    ReportCall r;
    r.reportFile = QString::fromLatin1(file);
    r.params = params;
    r.viewerCaption = QString::fromLatin1(caption);
    r.groupTree = groupTree;
    return r;
}

} // namespace

// Window captions are kept apart from the viewer captions in dateReportCall because the two differ
// in places: H is "Daily List of Reservations" here and "List of Reservations" there.
QString dateReportWindowCaption(const QString& code)
{
    static const QList<std::pair<QString, QString>> captions{
        {QStringLiteral("A"), QStringLiteral("Daily Admission List")},
        {QStringLiteral("B"), QStringLiteral("Daily Discharge List")},
        {QStringLiteral("C"), QStringLiteral("Census Report by Station")},
        {QStringLiteral("D"), QStringLiteral("Census Report -All Patient")},
        {QStringLiteral("E"), QStringLiteral("Grand Census Report")},
        {QStringLiteral("F"), QStringLiteral("Daily Hospital Statistics")},
        {QStringLiteral("G"), QStringLiteral("Daily Summary of RoomTransfer")},
        {QStringLiteral("H"), QStringLiteral("Daily List of Reservations")},
        {QStringLiteral("I"), QStringLiteral("Daily Admission Logbook")},
        {QStringLiteral("J"), QStringLiteral("Narrative Report")},
        {QStringLiteral("K"), QStringLiteral("Financial Status Report")},
        {QStringLiteral("M"), QStringLiteral("Daily Patient Case Report")},
        {QStringLiteral("N"), QStringLiteral("Census Report by Deposits")},
        {QStringLiteral("O"), QStringLiteral("Admission Summary")},
        {QStringLiteral("PP"), QStringLiteral("Daily Discharge Logbook")},
    };
    // The match is exact, including case, so "PP" and "P" are different codes.
    for (const auto& [c, caption] : captions)
        if (c == code)
            return caption;
    // P and Q have a report below but no entry in the table, so they get this general caption, as
    // does an unknown code.
    return DateReportText::WindowCaption;
}

// Parameters are positional, so their order in each branch must follow the order the report file
// declares. An unknown code gives no value, which callers must check before using the result.
std::optional<ReportCall> dateReportCall(const QString& code, const QString& caseType, const QDate& date,
                                         const HospitalTexts& hospital)
{
    // Both forms of the same day are prepared once, because some calls want the usual form, some
    // the year-first one, and N and O take both.
    const QString d = census::dateText(date);
    const QString d8 = census::yearFirstDateText(date);
    const QString none = QStringLiteral("");
    ReportCall r;
    if (code == u"A") {
        r = dateReport("DailyAdmissionList.rpt", {d}, "Daily Admission List", false);
        r.procedures = {dateProcedure("sp_Adm_DailyAdmission", {d})};
    } else if (code == u"B") {
        r = dateReport("DailyDischargeList.rpt", {d}, "Daily Discharge List", false);
        r.procedures = {dateProcedure("sp_Adm_DailyDischarges", {d})};
    } else if (code == u"C") {
        // Both census procedures run at every site; some sites print no summary.
        r = dateReport("CensusByStation.rpt", {d}, "Census Report by Station", true);
        r.procedures = {dateProcedure("sp_Adm_CensusByStation", {d, none}), dateProcedure("sp_Adm_CensusTotal", {d})};
        // The summary is the normal case and is left out only where the site rule applies. The
        // procedures are set outside this test, so they stay the same either way.
        if (!siteRules().applies(SiteRule::CensusByStationWithoutSummary, hospital.clientName))
            r.subreports = {{QStringLiteral("Summary"), {d}}};
    } else if (code == u"D") {
        r = dateReport("CensusAllPatient.rpt", {d, none}, "Census Report - All Patient", true);
    } else if (code == u"E") {
        // The procedure takes the year-first form, the report the usual one.
        r = dateReport("GrandCensus.rpt", {d}, "Grand Census Report", false);
        r.procedures = {dateProcedure("sp_Adm_GrandCensus", {d8})};
    } else if (code == u"F") {
        // Two blanks after "Daily" in the viewer's caption, one in the report's title.
        const QVariantList head{DateReportText::ReportDatePrefix + d, DateReportText::DailyStatisticsTitle, 1};
        r = dateReport("Statistics.rpt", head, "Daily  Hospital Statistics", true);
        r.procedures = {dateProcedure("sp_Adm_Statistics", {d, d})};
        // The two dates for the death counts go to one place or the other. With the rule they are
        // appended to the main report, which then has five parameters instead of three; without it
        // they go to the DeathCounts subreport.
        if (siteRules().applies(SiteRule::DailyStatisticsWithoutDeathCounts, hospital.clientName))
            r.params << d << d;
        else
            r.subreports = {{QStringLiteral("DeathCounts"), {d, d}}};
    } else if (code == u"G") {
        r = dateReport("DailySummaryOfRoomTransfer.rpt", {d}, "Daily Summary of RoomTransfer", false);
    } else if (code == u"H") {
        r = dateReport("ListOfReservations.rpt", {d}, "List of Reservations", false);
    } else if (code == u"I") {
        r = dateReport("DailyAdmissionLogbook.rpt", {d, hospital.address}, "Daily Admission Logbook", false);
    } else if (code == u"J") {
        // The doctors' part reports on the day before, across month and year ends.
        r = dateReport("NarrativeReport.rpt", {d}, "Narrative Report", false);
        // For 1 January, Occupancy gets 1 January and Doctors gets 31 December of the year before.
        r.subreports = {{QStringLiteral("Occupancy"), {d}},
                        {QStringLiteral("Doctors"), {census::dateText(date.addDays(-1))}}};
    } else if (code == u"K") {
        // "Occupany" and "Accomodation" are spelled as the report file names its parts.
        r = dateReport("FinancialStatus.rpt", {d, hospital.address}, "Financial Status Report", false);
        // All five parts get the same single date and are added in this order.
        for (const char* part : {"Occupany", "AdmissionType", "AccomodationAdult", "SCUAccomodation", "Summary"})
            r.subreports << SubreportCall{QString::fromLatin1(part), {d}};
    } else if (code == u"M") {
        // The day is given as both start and end, so the period report covers one day and its
        // header takes the single-date form.
        r = dateReport("DailyPatientCaseReport.rpt", {d, d, caseType.isNull() ? none : caseType},
                       "Daily Patient Case Report", false);
    } else if (code == u"N") {
        r = dateReport("CensusWithDeposits.rpt", {d, d8}, "Census Report by Deposits", true);
    } else if (code == u"O") {
        r = dateReport("Admission_Summary.rpt", {d, d8}, "Admission Summary", true);
    } else if (code == u"P") {
        r = dateReport("Nursing_Statistics.rpt", {d}, "Nursing Department Statistics", true);
    } else if (code == u"PP") {
        r = dateReport("DischargesForTheDay.rpt", {hospital.company, d}, "Daily Discharge Logbook", false);
    } else if (code == u"Q") {
        r = dateReport("CensusByRoomStatus.rpt", {d}, "Census by Room Status", true);
    } else {
        // Reached by any code without a branch, such as "L" or a lowercase letter.
        return std::nullopt;
    }
    return r;
}

} // namespace reports
