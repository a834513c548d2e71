/*
 * Turns a report code and a date range into the call the viewer runs, by finding the code in one
 * constant table and filling in the texts that vary. An entry's shape alone decides which
 * parameters go out and in what order. A report that fits an existing shape needs only a new row,
 * while a new shape also needs its own case in the switch. The window's caption is chosen apart
 * from the table, and nothing is kept between calls.
 */
#include "reports/PeriodReports.h"

#include "reports/Census.h"

#include <algorithm>
#include <limits>

namespace reports {

namespace {

// One entry of the catalogue. The parameters are built from F and T by the entry's shape.
enum class PeriodParams {
    FromTo,               // F, T
    FromToAddress,        // F, T, the hospital's address
    FromToCompanyAddress, // F, T, the hospital's name, its address
    Period,               // "F-T" as one text
    Statistics,           // "for the period F to T", the title, N
};

struct PeriodEntry {
    // Compared as Latin-1 text with the caller's code, so it must stay within that character set.
    const char* code;
    const char* procedure; // nullptr: none
    const char* file;
    PeriodParams params;
    const char* caption;
};

// Searched from the top, so if a code were entered twice only the first row would be used. "K" and
// "M" share a caption but differ in procedure and file, so a caption does not identify an entry.
const PeriodEntry kPeriodEntries[] = {
    {"A", "sp_Adm_Statistics", "Statistics.rpt", PeriodParams::Statistics, "Hospital Statistical Report"},
    {"B", nullptr, "TypeOfAdmissionSummary.rpt", PeriodParams::FromTo, "Type Of Admission Summary Report"},
    {"C", nullptr, "WalkIn.rpt", PeriodParams::FromToAddress, "Walk-In and OPDF Admission"},
    {"D", nullptr, "RevokeDischarges.rpt", PeriodParams::FromTo, "List of Revoked Discharges"},
    {"E", nullptr, "Absconded.rpt", PeriodParams::FromTo, "List of Absconded Patients"},
    {"H", nullptr, "TransfertoOtherHospital.rpt", PeriodParams::FromTo, "Transferred to Other Hospital Report"},
    {"I", nullptr, "AdmissionLogbookbyPeriod.rpt", PeriodParams::FromToAddress, "Admission Logbook by Period"},
    {"K", "sp_Adm_DailyAdmissionNewBorn", "NewBornAdmissionList.rpt", PeriodParams::Period, "Daily Admission List"},
    {"L", nullptr, "HMOLOAMonitoringSummary.rpt", PeriodParams::FromTo, "HMOLOA Monitoring Summary"},
    {"M", "sp_Adm_DailyAdmission", "DailyAdmissionList.rpt", PeriodParams::Period, "Daily Admission List"},
    {"N", "sp_Adm_DailyDischarges", "DailyDischargeList.rpt", PeriodParams::Period, "Daily Discharge List"},
    {"P", nullptr, "StatisticsByStation.rpt", PeriodParams::FromTo, "Statistics by Station"},
    {"T", nullptr, "DoctorPatientLoadByPeriod.rpt", PeriodParams::FromToCompanyAddress, "DoctorPatientLoad"},
    {"U", nullptr, "ListOfRevokeAdmission.rpt", PeriodParams::FromTo, "ListOfRevokeAdmission"},
    {"W", nullptr, "rptPackageCensusReport.rpt", PeriodParams::FromToCompanyAddress, "Package Census Report"},
    {"AG", nullptr, "DailySummaryOfRoomTransfer.rpt", PeriodParams::FromTo, "Summary of Room Transfer"},
    {"AH", nullptr, "Admission_SummaryByRange.rpt", PeriodParams::FromTo, "Summary of Admission"},
    {"AdmPatientLoad", nullptr, "ListofAdmittingDoctor.rpt", PeriodParams::FromTo, "List of admitting doctor"},
    {"NewOldCensusbyService", nullptr, "CensusByService.rpt", PeriodParams::FromTo, "New/Old Census by Service"},
};

} // namespace

QString periodReportWindowCaption(const QString& code)
{
    if (code == u"A")
        return PeriodReportText::StatisticsTitle;
    // The wording differs from the viewer caption in the table ("Type Of"), so the two texts
    // cannot stand in for each other.
    if (code == u"B")
        return QStringLiteral("Type of Admission Summary Report");
    return PeriodReportText::WindowCaption;
}

int periodDayCount(const QDate& from, const QDate& to)
{
    // daysTo leaves out the first day, hence the added one: 1 to 31 January gives 30 + 1 = 31, and
    // a single day gives 1. With an invalid date daysTo returns 0, so the count is 1.
    const qint64 n = from.daysTo(to) + 1;
    // Clamped while still 64 bits wide, so a huge span stops at the bound instead of wrapping
    // around to a wrong sign.
    return int(std::clamp<qint64>(n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

std::optional<ReportCall> periodReportCall(const QString& code, const QDate& from, const QDate& to,
                                           const HospitalTexts& hospital)
{
    const auto entry = std::find_if(std::begin(kPeriodEntries), std::end(kPeriodEntries),
                                    [&code](const PeriodEntry& e) { return code == QLatin1String(e.code); });
    if (entry == std::end(kPeriodEntries))
        return std::nullopt;

    // Made once and shared, so the procedure, the report and its sub-report are given the same
    // dates.
    const QString f = census::dateText(from);
    const QString t = census::dateText(to);
    ReportCall r;
    if (entry->procedure)
        r.procedures = {{QStringLiteral("Patient_Data"), QString::fromLatin1(entry->procedure), {f, t}}};
    r.reportFile = QString::fromLatin1(entry->file);
    // The parameters are given by position, so the order within each case matters. There is no
    // default, which lets a compiler that checks enum switches point out a shape without a case.
    switch (entry->params) {
    case PeriodParams::FromTo: r.params = {f, t}; break;
    case PeriodParams::FromToAddress: r.params = {f, t, hospital.address}; break;
    case PeriodParams::FromToCompanyAddress: r.params = {f, t, hospital.company, hospital.address}; break;
    case PeriodParams::Period: r.params = {census::periodText(from, to)}; break;
    case PeriodParams::Statistics:
        // For 1 to 31 January the third parameter is the number 31, not a text.
        r.params = {PeriodReportText::ForThePeriod + f + PeriodReportText::To + t, PeriodReportText::StatisticsTitle,
                    periodDayCount(from, to)};
        r.subreports = {{QStringLiteral("DeathCounts"), {f, t}}};
        break;
    }
    r.viewerCaption = QString::fromLatin1(entry->caption);
    r.groupTree = code == u"A"; // the one report whose viewer shows its group tree
    return r;
}

} // namespace reports
