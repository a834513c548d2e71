/*
 * Turns a report name and a picked date into a filled ReportCall, without running the procedure or
 * opening the report. monthReportCall finds the name in a fixed table, has reportMonthOf work out
 * the month's first day, last day and length, and then lets the row's parameter shape choose which
 * of those values go in and in what order. The month is worked out once per call, so the
 * procedure, the report and the sub-report get the same dates. parseReportMonthHeading goes the
 * other way, from a printed heading back to a period, and so depends on the form that
 * reportMonthHeading writes. The table is constant and no state is kept between calls.
 */
#include "reports/MonthReports.h"

#include "services/SiteRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace reports {

namespace {

// One entry of the catalogue. The parameters are built from the month by the entry's shape.
enum class MonthParams {
    // The order within a shape is the order in which monthReportCall fills r.params. A new shape
    // needs its own case in that switch, otherwise its reports get an empty parameter list.
    Statistics,                    // RM, the title (by site), N
    Membership,                    // RM, "Mothly Statistical Report", N
    ReportMonth,                   // RM
    FromTo,                        // F, L
    FromAddress,                   // F, the hospital's address
    FromToCase,                    // F, L, the case letter
    FromToAddress,                 // F, L, the address
    FromToAddressDays,             // F, L, the address, N
    FromToCompanyAddress,          // F, L, the hospital's name, its address
    FromToAddressCompanyYear,      // F, L, the address, the name, YYYY
    FromToAddressCompanyMonthYear, // F, L, the address, the name, MM, YYYY
};

// The pointers refer to string literals, so they stay valid for the whole program. The caption
// cannot identify a row: "MONTHLY ADMISSION LOGBOOK" and "MONTHLY SUMMARY ADMISSION LOGBOOK" share
// one. The search stops at the first match, so a second row with the same name would not be
// reached.
struct MonthEntry {
    const char* name; // upper case, as the upper-cased ReportType is compared
    const char* procedure; // nullptr: none
    const char* file;
    MonthParams params;
    const char* caption;
    bool groupTree;
};

// "CENCUS" is spelled as the menus write the names.
const MonthEntry kMonthEntries[] = {
    {"MONTHLY STATISTICAL REPORT", "sp_Adm_Statistics", "Statistics.rpt", MonthParams::Statistics,
     "Monthly Statistical Report", true},
    {"DAILY CENCUS TOTAL HMO", nullptr, "DailyCensus_TotalHMO.rpt", MonthParams::FromTo, "Daily Census Total HMO", true},
    {"DAILY CENCUS BY SERVICE", nullptr, "DailyCensus_by_Service.rpt", MonthParams::FromTo, "Daily Census By Service",
     true},
    {"DAILY CENCUS BY PATIENT TYPE", nullptr, "DailyCensus_by_PatientType.rpt", MonthParams::FromTo,
     "Daily Census By Patient Type", true},
    {"MONTHLY SUMMARY OF HOSPITAL STATISTICS", nullptr, "MonthlySummaryOfHospitalStatistics.rpt", MonthParams::FromTo,
     "Monthly Summary of Hospital Statistics", true},
    {"MEMBERSHIP", "sp_Adm_Membership", "Membership.rpt", MonthParams::Membership, "Membership", false},
    {"ADMISSION BY COMPANY", nullptr, "rptAdmissionByCompany.rpt", MonthParams::FromToCompanyAddress,
     "Admission By Company", false},
    {"MONTHLY ADMISSION AND RE-ADMISSION", "sp_Adm_NewAdmissionAndReAdmission",
     "rptTotalNewAdmissionAndReAdmission.rpt", MonthParams::ReportMonth, "Monthly Admission And Re-admission", false},
    {"MONTHLY ADMISSION LOGBOOK", nullptr, "MonthlyAdmissionLogbook.rpt", MonthParams::FromAddress,
     "Monthly Admission Logbook", false},
    {"MONTHLY REPORT OF PATIENT TYPE", nullptr, "MonthlyPatientCaseReport.rpt", MonthParams::FromToCase,
     "Monthly Report of Patient Type", false},
    {"MONTHLY SUMMARY ADMISSION LOGBOOK", nullptr, "MonthlySummaryAdmLogbook.rpt", MonthParams::FromTo,
     "Monthly Admission Logbook", false},
    {"MONTHLY DOCTOR'S INVOLVEMENT REPORT", nullptr, "DoctorsInvolvement.rpt", MonthParams::FromToAddress,
     "Monthly Doctor's Involvement Report", false},
    {"MONTHLY OCCUPANCY REPORT", "sp_Adm_OccupanyReport", "OccupanyReport.rpt", MonthParams::FromToAddressDays,
     "Monthly Occupancy Report", false},
    {"MONTHLY PHIC REPORT", nullptr, "MonthlyMonitoringOfPhicMember.rpt", MonthParams::FromTo,
     "Monthly Philhealth Member Report", false},
    {"MONTHLY HMO & COMPANY", nullptr, "CensusHMOCompany.rpt", MonthParams::FromTo, "Monthly HMO & COMPANY", false},
    {"DIRECTTOROOMADM", nullptr, "DirecttoRoomAdmission.rpt", MonthParams::FromToAddressCompanyYear,
     "List of direct to room admission", false},
    {"LISTOFADMBASEDONADM", nullptr, "TotalAdmissionBaseonAdmitting_ByService.rpt",
     MonthParams::FromToAddressCompanyMonthYear, "List of Admission based on admitting", false},
    {"HMOADM", nullptr, "HMOAdmission.rpt", MonthParams::FromToAddressCompanyMonthYear, "List of HMO Admission", false},
};

// N as the 16-bit count the reports take (a month's 28 to 31 days always fit).
int dayCount(const ReportMonth& m)
{
    // The limits are cast to int because std::clamp needs its three arguments in one type. The
    // result stays an int, and 29 comes out as 29.
    return std::clamp(m.days, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

} // namespace

ReportMonth reportMonthOf(const QDate& picked)
{
    // The default month has null dates and a day count of 0.
    if (!picked.isValid())
        return {};
    // Back by the day of the month less one, then on by a month and back by a day: December's last
    // day is found across the year's end.
    ReportMonth m;
    // For 15 February 2024 this goes back 14 days, to 1 February.
    m.first = picked.addDays(-(picked.day() - 1));
    // Going through the first of the next month avoids a table of month lengths and handles leap
    // years: 1 February 2024 gives 1 March, then 29 February.
    m.last = m.first.addMonths(1).addDays(-1);
    // daysTo counts the steps between the two dates, 28 for February 2024, so one is added to
    // include both ends.
    m.days = int(m.first.daysTo(m.last)) + 1;
    return m;
}

// Any change to the prefix, the comma or the four-digit year must be matched in the pattern of
// parseReportMonthHeading.
QString reportMonthHeading(const QDate& first, const QLocale& locale)
{
    return MonthReportText::ReportMonthPrefix + locale.monthName(first.month(), QLocale::LongFormat) +
           QStringLiteral(", ") + first.toString(QStringLiteral("yyyy"));
}

std::optional<census::Period> parseReportMonthHeading(const QString& heading)
{
    // The name is matched as shortly as possible so that the optional comma stays out of it:
    // "Report Month: February, 2024" gives "February" and "2024". The pattern is static, so it is
    // built once, on the first call.
    static const QRegularExpression form(QStringLiteral("^Report Month:\\s*(.+?),?\\s+(\\d{4})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(heading.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(1).trimmed();
    const int year = m.captured(2).toInt();
    // The default locale is tried before English, so a heading written with the default locale is
    // recognised by its own names first. Both name forms are compared because some languages spell
    // a month differently when it stands alone.
    for (const QLocale& locale : {QLocale(), QLocale(QLocale::English)})
        for (int month = 1; month <= 12; ++month)
            if (name.compare(locale.monthName(month, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
                name.compare(locale.standaloneMonthName(month, QLocale::LongFormat), Qt::CaseInsensitive) == 0) {
                // The first of the month is enough, as reportMonthOf widens it to the whole month.
                const ReportMonth rm = reportMonthOf(QDate(year, month, 1));
                return rm.period();
            }
    return std::nullopt;
}

std::optional<ReportCall> monthReportCall(const QString& reportType, const QString& caseType, const QDate& picked,
                                          const HospitalTexts& hospital)
{
    const QString name = reportType.toUpper();
    const auto entry = std::find_if(std::begin(kMonthEntries), std::end(kMonthEntries),
                                    [&name](const MonthEntry& e) { return name == QLatin1String(e.name); });
    // An unknown name ends here, before a date or a site rule is looked at.
    if (entry == std::end(kMonthEntries))
        return std::nullopt;

    const ReportMonth month = reportMonthOf(picked);
    const QString f = census::dateText(month.first);
    const QString l = census::dateText(month.last);
    const QString rm = reportMonthHeading(month.first);
    const QString mm = month.first.toString(QStringLiteral("MM"));
    const QString yyyy = month.first.toString(QStringLiteral("yyyy"));
    ReportCall r;
    // The procedure takes the same F and L texts that the report parameters use. Rows without a
    // procedure leave the list empty.
    if (entry->procedure)
        r.procedures = {{QStringLiteral("Patient_Data"), QString::fromLatin1(entry->procedure), {f, l}}};
    r.reportFile = QString::fromLatin1(entry->file);
    switch (entry->params) {
    case MonthParams::Statistics:
        // The source procedure runs at every site; the site decides the title and the death counts.
        if (siteRules().applies(SiteRule::MonthlyStatisticsWithoutDeathCounts, hospital.clientName)) {
            // These sites get the corrected title and no sub-report, so r.subreports stays empty.
            r.params = {rm, MonthReportText::MonthlyStatisticalReport, dayCount(month)};
        } else {
            r.params = {rm, MonthReportText::MothlyStatisticalReport, dayCount(month)};
            // The sub-report has its own parameter list, F and L, apart from the three values of
            // the main report.
            r.subreports = {{MonthReportText::DeathCounts, {f, l}}};
        }
        break;
    case MonthParams::Membership: r.params = {rm, MonthReportText::MothlyStatisticalReport, dayCount(month)}; break;
    case MonthParams::ReportMonth: r.params = {rm}; break;
    case MonthParams::FromTo: r.params = {f, l}; break;
    case MonthParams::FromAddress: r.params = {f, hospital.address}; break;
    // A null caseType becomes an empty, non-null text, so the third parameter is still a text. A
    // letter that was set passes unchanged, without a check.
    case MonthParams::FromToCase: r.params = {f, l, caseType.isNull() ? QStringLiteral("") : caseType}; break;
    case MonthParams::FromToAddress: r.params = {f, l, hospital.address}; break;
    case MonthParams::FromToAddressDays: r.params = {f, l, hospital.address, dayCount(month)}; break;
    case MonthParams::FromToCompanyAddress: r.params = {f, l, hospital.company, hospital.address}; break;
    case MonthParams::FromToAddressCompanyYear: r.params = {f, l, hospital.address, hospital.company, yyyy}; break;
    case MonthParams::FromToAddressCompanyMonthYear:
        r.params = {f, l, hospital.address, hospital.company, mm, yyyy};
        break;
    }
    r.viewerCaption = QString::fromLatin1(entry->caption);
    r.groupTree = entry->groupTree;
    return r;
}

} // namespace reports
