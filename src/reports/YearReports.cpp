/*
 * Turns a report code and a picked date into the full call of a yearly report, and runs the source
 * procedure such a call may carry. yearReportCall finds the code in a fixed table and fills in the
 * dates from yearBounds as text. runSourceProcedures later parses those same texts back into dates
 * and collects the rows in one cache for the report's run. The two steps share nothing but the
 * ReportCall, so the text written by the first has to stay readable by the second.
 */
#include "reports/YearReports.h"

#include "platform/report/Progress.h"
#include "reports/Census.h"
#include "reports/Patient_Data_YearReports.h"

#include <algorithm>
#include <stdexcept>

namespace reports {

namespace {

struct YearEntry {
    const char* code;
    const char* procedure; // nullptr: none
    const char* file;
    bool withYear; // the year alone as the fifth parameter
    const char* caption;
};

const YearEntry kYearEntries[] = {
    {"A", "sp_adm_YearlyPatientPerArea", "YearlyPatientPerArea.rpt", false, "Yearly Patient By Area"},
    {"NewAndReturning", nullptr, "NewAndReturningPatient.rpt", true, "New and returning patients"},
    {"OccupancyRate", nullptr, "OccupancyRate.rpt", true, "Occupancy Rate Report"},
};

QDate procedureDate(const ProcedureCall& call, int i)
{
    // value() gives a null string when the list is too short, so a missing argument needs no
    // length check of its own.
    const std::optional<QDate> d = census::parseReportDate(call.arguments.value(i));
    if (!d)
        throw std::invalid_argument(
            QStringLiteral("%1 cannot read the date \"%2\".").arg(call.name, call.arguments.value(i)).toStdString());
    return *d;
}

} // namespace

YearBounds yearBounds(const QDate& picked)
{
    YearBounds b;
    b.first = QDate(picked.year(), 1, 1);
    // Going by the calendar keeps leap years right: 01/01/2024 becomes 01/01/2025, and one day
    // back is 12/31/2024.
    b.last = b.first.addYears(1).addDays(-1);
    b.year = QStringLiteral("%1").arg(picked.year(), 4, 10, QLatin1Char('0'));
    b.firstText = census::dateText(b.first);
    b.lastText = census::dateText(b.last);
    return b;
}

QString yearReportWindowCaption(const QString& code)
{
    return code == u"A" ? YearReportText::YearlyPatientPerAreaCaption : YearReportText::WindowCaption;
}

std::optional<ReportCall> yearReportCall(const QString& code, const QDate& picked, const HospitalTexts& hospital)
{
    const auto entry = std::find_if(std::begin(kYearEntries), std::end(kYearEntries),
                                    [&code](const YearEntry& e) { return code == QLatin1String(e.code); });
    if (entry == std::end(kYearEntries))
        return std::nullopt;
    const YearBounds y = yearBounds(picked);
    ReportCall r;
    // Without a procedure the list stays empty, and runSourceProcedures then answers an empty
    // cache.
    if (entry->procedure)
        r.procedures = {
            {QStringLiteral("Patient_Data"), QString::fromLatin1(entry->procedure), {y.firstText, y.lastText}}};
    r.reportFile = QString::fromLatin1(entry->file);
    // The address comes before the hospital's name.
    r.params = {y.firstText, y.lastText, hospital.address, hospital.company};
    // Parameters go by position, so the year may only be appended after the four above.
    if (entry->withYear)
        r.params << y.year;
    r.viewerCaption = QString::fromLatin1(entry->caption);
    r.groupTree = true;
    return r;
}

std::shared_ptr<report::ReadCache> runSourceProcedures(const QSqlDatabase& db, const ReportCall& call,
                                                       const report::ProgressCheck& progress)
{
    auto reads = std::make_shared<report::ReadCache>();
    const report::ProgressScope watched(progress);
    for (const ProcedureCall& p : call.procedures) {
        // Asked before the first procedure too, so a run cancelled early reads nothing.
        if (progress && !progress())
            throw report::Cancelled();
        if (p.database == u"Patient_Data" && p.name == u"sp_adm_YearlyPatientPerArea")
            Patient_Data::sp_adm_YearlyPatientPerArea(reads.get(), db, procedureDate(p, 0), procedureDate(p, 1));
        else
            throw std::invalid_argument(
                QStringLiteral("The procedure %1..%2 is not known here.").arg(p.database, p.name).toStdString());
    }
    return reads;
}

} // namespace reports
