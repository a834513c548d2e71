#pragma once
// The admitting desk's report sources, registered by name for the report run time
// (platform/report/Sources.h). Each reads its parameters (strictly), runs its procedure or its own
// query on the caller's connection, and gives its rows with the header lines and counts it computed
// as values; or, where the parameters cannot be used, the one line the report prints as its body.
//
//   "sp_Adm_DailyAdmission"  DailyAdmissionList.rpt: pDate, a day "mm/dd/yyyy" or a period
//                            "mm/dd/yyyy-mm/dd/yyyy"
//   "listuserlogs"           listuserlogs.rpt: pMode ("3" every log-in, "1" one user's, "2" one row),
//                            pValue (the employee code or the log number)
//   "ConfinementBalances"    ConfinementBalances.rpt (a billing report, read on the same connection):
//                            pHospNum, pIDNum (empty: every admission), pWithPF ("true" adds the
//                            doctors' fees to the balance), pName, pAddress

#include "platform/report/Sources.h"

#include <QString>

namespace reports {

namespace SourceName {
inline const QString DailyAdmission = QStringLiteral("sp_Adm_DailyAdmission");
inline const QString UserLogs = QStringLiteral("listuserlogs");
inline const QString ConfinementBalances = QStringLiteral("ConfinementBalances");
} // namespace SourceName

namespace SourceText {
inline const QString InvalidReportDate = QStringLiteral("Invalid report date");
inline const QString InvalidPrintOption = QStringLiteral("Invalid print option");
inline const QString OpenLog = QStringLiteral("OPEN");      // a log-in row not closed yet
inline const QString Confined = QStringLiteral("CONFINED"); // an admission without a discharge date
} // namespace SourceText

// Registers every source above, the date dialog's (DateReportSources.h), the period dialog's
// (PeriodReportSources.h), the month dialog's (MonthReportSources.h), the year dialog's
// (YearReportSources.h), the user statistics' and religion dialog's (RangeReportSources.h) and the
// main window's direct reports' (DirectReportSources.h) and its printing of one admission
// (PatientPrintSources.h, PrintoutSources.h): the program at start, and the tests.
void registerSources();

// Between the steps of a long source: throws report::Cancelled when the clerk cancelled.
void stopIfCancelled(const report::SourceContext& ctx);

// The sources themselves.
// Values: HeaderLine, DayMode, PeriodMode, and the counts Admissions, New, Old, ER, OPD, Direct,
// PhilHealth, Newborns. Rows: Patient_Data::sp_Adm_DailyAdmission's.
report::SourceResult dailyAdmissionList(const report::SourceContext& ctx);
// Values: HeaderLine, Grouped (modes "3" and "1"), Single (mode "2"), Logs. Rows: LogSequence,
// EmployeeID, UserName, UserLabel ("code - name"), LogInDate, LogOutDate, LogOut (the date-time
// printed, or "OPEN"), Duration ("h:mm", empty while open), Remarks; by user, the newest first.
report::SourceResult userLogs(const report::SourceContext& ctx);
// Values: WithPF, HasBalance, NoBalance and the exact totals TotalCharges, TotalPF, TotalDeposits,
// TotalPayments, TotalBalance. Rows (the admissions whose balance is not zero, by admission date):
// IDNum, AdmDate, DcrDate, DcrDateText (the date, or "CONFINED"), Charges, PF, Deposits, Payments,
// Balance (with the fees when pWithPF is "true").
report::SourceResult confinementBalances(const report::SourceContext& ctx);

} // namespace reports
