#pragma once
// The sources of the reports of the period dialog (frmReportPeriod), registered by name for the
// report run time. Each reads its period strictly: the first and last day "mm/dd/yyyy" (pFrom, pTo;
// the newborn list one parameter "mm/dd/yyyy-mm/dd/yyyy"), both days whole. A date it cannot read
// gives the one body line "Invalid report date"; a first day after the last is a period without a
// day: its lists are empty, its counts 0 and its averages and rates "n/a". Every source gives the
// header line "Period: F to T" as the value HeaderLine.
//
//   "TypeOfAdmissionSummary"      admission types by source of admission
//   "WalkIn"                      the walk-in (direct) and out-patient admissions, grouped so
//   "RevokeDischarges"            the discharges revoked in the period
//   "Absconded"                   the discharges of patients who absconded, with their balances
//   "TransfertoOtherHospital"     the discharges to another hospital
//   "AdmissionLogbookbyPeriod"    the admission logbook, two print lines per admission
//   "sp_Adm_DailyAdmissionNewBorn" the newborns admitted, well, sick or not tagged
//   "HMOLOAMonitoringSummary"     the HMO admissions with their letters of authority and accounts
//   "StatisticsByStation"         each station's movements, patient-days, ADC, BOR and ALOS
//   "DoctorPatientLoadByPeriod"   each attending doctor's patients during the period
//   "ListOfRevokeAdmission"       the admissions revoked in the period
//   "rptPackageCensusReport"      the admissions on a package, by package
//   "Admission_SummaryByRange"    the admissions counted by station, service, type, plan, source,
//                                 PhilHealth, class and day
//   "ListofAdmittingDoctor"       the admissions by admitting doctor
//   "CensusByService"             new and returning admissions and patient-days by service

#include "platform/report/Sources.h"

#include <QString>

namespace reports {

namespace PeriodSourceName {
inline const QString TypeOfAdmissionSummary = QStringLiteral("TypeOfAdmissionSummary");
inline const QString WalkIn = QStringLiteral("WalkIn");
inline const QString RevokeDischarges = QStringLiteral("RevokeDischarges");
inline const QString Absconded = QStringLiteral("Absconded");
inline const QString TransferredToOtherHospital = QStringLiteral("TransfertoOtherHospital");
inline const QString AdmissionLogbookByPeriod = QStringLiteral("AdmissionLogbookbyPeriod");
inline const QString NewbornAdmissions = QStringLiteral("sp_Adm_DailyAdmissionNewBorn");
inline const QString HmoLoaMonitoring = QStringLiteral("HMOLOAMonitoringSummary");
inline const QString StatisticsByStation = QStringLiteral("StatisticsByStation");
inline const QString DoctorPatientLoad = QStringLiteral("DoctorPatientLoadByPeriod");
inline const QString RevokedAdmissions = QStringLiteral("ListOfRevokeAdmission");
inline const QString PackageCensus = QStringLiteral("rptPackageCensusReport");
inline const QString AdmissionSummaryByRange = QStringLiteral("Admission_SummaryByRange");
inline const QString AdmittingDoctors = QStringLiteral("ListofAdmittingDoctor");
inline const QString CensusByService = QStringLiteral("CensusByService");
} // namespace PeriodSourceName

namespace PeriodText {
inline const QString None = QStringLiteral("(none)");                   // an empty code of a grouping
inline const QString NoHmoAccount = QStringLiteral("(no HMO account)"); // an HMO admission without its HMO
inline const QString NoStation = QStringLiteral("(no station)");        // a stay without a room on file
inline const QString Newborns = QStringLiteral("Newborns");
inline const QString WalkInGroup = QStringLiteral("WALK-IN (DIRECT)");
inline const QString OpdGroup = QStringLiteral("OPD");
inline const QString WellBaby = QStringLiteral("Well Baby");
inline const QString SickBaby = QStringLiteral("Sick Baby");
inline const QString NotTagged = QStringLiteral("Not tagged");
inline const QString Confined = QStringLiteral("CONFINED");
inline const QString Discharged = QStringLiteral("DISCHARGED");
inline const QString LoaOnFile = QStringLiteral("ON FILE");
inline const QString LoaNone = QStringLiteral("NONE");
} // namespace PeriodText

// Registers every source above (called by registerSources()).
void registerPeriodReportSources();

report::SourceResult typeOfAdmissionSummary(const report::SourceContext& ctx);
report::SourceResult walkIn(const report::SourceContext& ctx);
report::SourceResult revokeDischarges(const report::SourceContext& ctx);
report::SourceResult absconded(const report::SourceContext& ctx);
report::SourceResult transferredToOtherHospital(const report::SourceContext& ctx);
report::SourceResult admissionLogbookByPeriod(const report::SourceContext& ctx);
report::SourceResult newbornAdmissions(const report::SourceContext& ctx);
report::SourceResult hmoLoaMonitoring(const report::SourceContext& ctx);
report::SourceResult statisticsByStation(const report::SourceContext& ctx);
report::SourceResult doctorPatientLoad(const report::SourceContext& ctx);
report::SourceResult revokedAdmissions(const report::SourceContext& ctx);
report::SourceResult packageCensus(const report::SourceContext& ctx);
report::SourceResult admissionSummaryByRange(const report::SourceContext& ctx);
report::SourceResult admittingDoctors(const report::SourceContext& ctx);
report::SourceResult censusByService(const report::SourceContext& ctx);

} // namespace reports
