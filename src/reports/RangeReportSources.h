#pragma once
// The sources of the user statistics and religion dialogs' reports (frmReportRange,
// frmSelectReligion), registered by name for the report run time. Each reads its dates "mm/dd/yyyy"
// strictly and takes both days whole; a date it cannot read gives the header and the one body line
// "Invalid report date"; a first day after the last has no day and lists nothing.
//
//   "StatisticByShifting"  StatisticByShifting.rpt (pFrom, pTo, pUser: "" for every user)
//       What each user did in the period, by shift (census::shiftOf, reports/Shifts.h): the
//       admissions they admitted (AdmittingClerk, by AdmDate), the discharges they made (the
//       discharge record's user, else the admission's DischargeClerk, by DcrDate; a revoked
//       discharge has no date and does not count) and the room transfers they made (AdmitClerk, by
//       TransferDate). Revoked admissions are not in tbPatient, so neither they nor their transfers
//       count. Users without an event are left out.
//       Rows: UserCode, UserName, UserLabel ("code - name"), SortKey, Kind ("Admissions",
//       "Discharges", "Room Transfers"), KindOrder, Night, AM, PM, Total; three rows a user.
//       Row set "totals": the same kinds over every user (Kind, Night, AM, PM, Total).
//       Values: HeaderLine ("Period: a to b"), UserLine ("User: <code> - <name>" or "All users"),
//       Users, TotalNight, TotalAM, TotalPM, TotalEvents.
//   "Patient_By_Religion"  Patient_By_Religion.rpt (pReligionID, pCompany, pAddress, pUserName,
//                          pFrom, pTo)
//       The admissions admitted in the period whose patient's religion (tbMaster2.ReligionID, as the
//       master record holds it now) is the code, described by census::admissionsInOrder in their
//       admission rooms and sorted by the printed name. Values: HeaderLine ("Period: a to b"),
//       ReligionLine ("Religion: <code> - <religion>", the code alone when it is not on file),
//       Patients.

#include "platform/report/Sources.h"

#include <QString>

namespace reports {

namespace RangeSourceName {
inline const QString StatisticByShifting = QStringLiteral("StatisticByShifting");
inline const QString PatientByReligion = QStringLiteral("Patient_By_Religion");
} // namespace RangeSourceName

namespace RangeText {
inline const QString Admissions = QStringLiteral("Admissions");
inline const QString Discharges = QStringLiteral("Discharges");
inline const QString RoomTransfers = QStringLiteral("Room Transfers");
inline const QString AllUsers = QStringLiteral("All users");
inline const QString NoUser = QStringLiteral("(none)"); // an event without a clerk's code
} // namespace RangeText

// Registers every source above (called by registerSources()).
void registerRangeReportSources();

report::SourceResult statisticByShifting(const report::SourceContext& ctx);
report::SourceResult patientsByReligion(const report::SourceContext& ctx);

} // namespace reports
