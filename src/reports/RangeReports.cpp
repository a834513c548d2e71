/*
 * Builds the viewer calls of two range dialogs, with dates turned to text and null texts replaced
 * by empty ones. Parameters are given by position, so their order here must stay that of the
 * report file.
 */
#include "reports/RangeReports.h"

#include "reports/Census.h"

namespace reports {

namespace {

// A parameter text: an empty text, never a null one (the report's field is filled with "").
QString rangeParamText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString userParameter(bool specific, const QString& code)
{
    // Without a specific user the code is ignored and a null text returned, which rangeParamText
    // later turns into "".
    return specific ? code.trimmed() : QString();
}

std::optional<ReportCall> userStatisticsReportCall(int reportType, const QDate& from, const QDate& to,
                                                   const QString& user)
{
    // Leaves before anything is built, so the caller must test the result before using it.
    if (reportType != 1)
        return std::nullopt;
    ReportCall r;
    r.reportFile = QStringLiteral("StatisticByShifting.rpt");
    r.params = {census::dateText(from), census::dateText(to), rangeParamText(user)};
    r.viewerCaption = QStringLiteral("Admission Statistics by User");
    return r;
}

ReportCall religionReportCall(const QString& religionCode, const HospitalTexts& hospital, const QString& userName,
                              const QDate& from, const QDate& to)
{
    ReportCall r;
    r.reportFile = QStringLiteral("Patient_By_Religion.rpt");
    // The dates come last here, while the statistics call puts them first.
    r.params = {rangeParamText(religionCode), rangeParamText(hospital.company), rangeParamText(hospital.address),
                rangeParamText(userName),     census::dateText(from),           census::dateText(to)};
    r.viewerCaption = QStringLiteral("Patient By Religion");
    return r;
}

} // namespace reports
