#pragma once
// The sources of the reports of the month dialog (frmReportMonth), registered by name for the report
// run time. Each reads its month strictly: the first and last day "mm/dd/yyyy" (pFrom, pTo; the
// monthly logbook only pFrom, to the end of its month; the membership and re-admission reports the
// heading "Report Month: mmmm, yyyy"), both days whole, the last up to the midnight that ends it. A
// month it cannot read gives the one body line "Invalid report date"; a first day after the last is
// a month without a day: its lists are empty, its counts 0 and its averages and rates "n/a". Every
// source gives the header line "For the month of mmmm yyyy" (English month names) as the value
// HeaderLine, and Days, the month's days.
//
//   "DailyCensus_TotalHMO"                    each HMO's census at every midnight of the month
//   "DailyCensus_by_Service"                  each service's, the newborns' last
//   "DailyCensus_by_PatientType"              each patient class's
//   "MonthlySummaryOfHospitalStatistics"      the month by service, plan, PhilHealth membership and
//                                             patient class, and the hospital's utilization
//   "sp_Adm_Membership"                       the month by PhilHealth membership (Membership.rpt)
//   "rptAdmissionByCompany"                   the company admissions, by company
//   "sp_Adm_NewAdmissionAndReAdmission"       new admissions and re-admissions by service
//   "MonthlyAdmissionLogbook"                 the month's admission logbook, by day
//   "MonthlyPatientCaseReport"                the admissions of a patient type, by day
//   "MonthlySummaryAdmLogbook"                each day's admissions, discharges and census
//                                             without newborns, and the newborns admitted
//   "DoctorsInvolvement"                      each doctor's admissions by role
//   "sp_Adm_OccupanyReport"                   occupancy by accommodation (OccupanyReport.rpt)
//   "MonthlyMonitoringOfPhicMember"           the discharges of PhilHealth members
//   "CensusHMOCompany"                        the HMO and company patients in the hospital
//   "DirecttoRoomAdmission"                   the walk-in (direct to room) admissions
//   "TotalAdmissionBaseonAdmitting_ByService" the admissions by service, source and new or old
//   "HMOAdmission"                            the HMO admissions, by HMO

#include "platform/report/Sources.h"
#include "reports/Census.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace reports {

namespace MonthSourceName {
inline const QString CensusTotalHmo = QStringLiteral("DailyCensus_TotalHMO");
inline const QString CensusByService = QStringLiteral("DailyCensus_by_Service");
inline const QString CensusByPatientType = QStringLiteral("DailyCensus_by_PatientType");
inline const QString SummaryOfHospitalStatistics = QStringLiteral("MonthlySummaryOfHospitalStatistics");
inline const QString Membership = QStringLiteral("sp_Adm_Membership");
inline const QString AdmissionByCompany = QStringLiteral("rptAdmissionByCompany");
inline const QString NewAdmissionAndReAdmission = QStringLiteral("sp_Adm_NewAdmissionAndReAdmission");
inline const QString AdmissionLogbook = QStringLiteral("MonthlyAdmissionLogbook");
inline const QString PatientCaseReport = QStringLiteral("MonthlyPatientCaseReport");
inline const QString SummaryAdmissionLogbook = QStringLiteral("MonthlySummaryAdmLogbook");
inline const QString DoctorsInvolvement = QStringLiteral("DoctorsInvolvement");
inline const QString Occupancy = QStringLiteral("sp_Adm_OccupanyReport");
inline const QString PhilHealthMembers = QStringLiteral("MonthlyMonitoringOfPhicMember");
inline const QString CensusHmoCompany = QStringLiteral("CensusHMOCompany");
inline const QString DirectToRoom = QStringLiteral("DirecttoRoomAdmission");
inline const QString AdmissionsByService = QStringLiteral("TotalAdmissionBaseonAdmitting_ByService");
inline const QString HmoAdmissions = QStringLiteral("HMOAdmission");
} // namespace MonthSourceName

namespace MonthText {
inline const QString ForTheMonthOf = QStringLiteral("For the month of ");
inline const QString None = QStringLiteral("(none)");                   // an empty code of a grouping
inline const QString NoHmoAccount = QStringLiteral("(no HMO account)"); // an HMO admission without its HMO
inline const QString Newborns = QStringLiteral("Newborns");
inline const QString Total = QStringLiteral("Total");
inline const QString TotalWithoutNewborns = QStringLiteral("Total excluding newborns");
inline const QString PhilHealthSubtotal = QStringLiteral("PhilHealth (all categories)");
inline const QString NonPhilHealth = QStringLiteral("Non-PhilHealth");
inline const QString Hmo = QStringLiteral("HMO");
inline const QString Company = QStringLiteral("COMPANY");
inline const QString Confined = QStringLiteral("CONFINED");
} // namespace MonthText

// Registers every source above (called by registerSources()).
void registerMonthReportSources();

namespace months {

// "For the month of mmmm yyyy" of the month that holds the day.
QString monthHeading(const QDate& day);
// The month of pFrom and pTo, read strictly, with HeaderLine and Days put into the result;
// std::nullopt, with the message "Invalid report date", when a day cannot be read.
std::optional<census::Period> readMonth(const report::SourceContext& ctx, report::SourceResult& r);
// The one way into a source of the month (openSource): the month read, then body on it.
report::SourceResult onMonth(const report::SourceContext& ctx,
                             const std::function<void(const census::Period&, report::SourceResult&)>& body);

// The same, with the header line "For the month of " and the name of the caller's month number
// (pMonth, "01" to "12") and the year (pYear), each as passed when it is not what it should be.
std::optional<census::Period> readMonthAndYear(const report::SourceContext& ctx, report::SourceResult& r);
// Code and description of a small code table, read whole ("SELECT ServiceID, Service FROM ...").
QHash<QString, QString> codeNames(const QSqlDatabase& db, const QString& select);
// A code's name: its description, the code where it is not on file, "(none)" for no code.
QString nameOf(const QHash<QString, QString>& names, const QString& code);

// The sources of the census and statistics reports (MonthReportSources.cpp).
report::SourceResult censusTotalHmo(const report::SourceContext& ctx);
report::SourceResult censusByService(const report::SourceContext& ctx);
report::SourceResult censusByPatientType(const report::SourceContext& ctx);
report::SourceResult summaryOfHospitalStatistics(const report::SourceContext& ctx);
report::SourceResult membership(const report::SourceContext& ctx);
report::SourceResult newAdmissionAndReAdmission(const report::SourceContext& ctx);
report::SourceResult summaryAdmissionLogbook(const report::SourceContext& ctx);
report::SourceResult occupancy(const report::SourceContext& ctx);
report::SourceResult admissionsByService(const report::SourceContext& ctx);

// The sources of the lists (MonthReportSources_Lists.cpp).
report::SourceResult admissionByCompany(const report::SourceContext& ctx);
report::SourceResult admissionLogbook(const report::SourceContext& ctx);
report::SourceResult patientCaseReport(const report::SourceContext& ctx);
report::SourceResult doctorsInvolvement(const report::SourceContext& ctx);
report::SourceResult philHealthMembers(const report::SourceContext& ctx);
report::SourceResult censusHmoCompany(const report::SourceContext& ctx);
report::SourceResult directToRoom(const report::SourceContext& ctx);
report::SourceResult hmoAdmissions(const report::SourceContext& ctx);

} // namespace months

} // namespace reports
