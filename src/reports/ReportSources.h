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
#include "reports/AdmissionRows.h"
#include "reports/Census.h"

#include <QString>
#include <functional>
#include <optional>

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

// ---- The one way into a source of a day, a period or a month ----

// Every source of the date, period and month dialogs opens the same way: read reads its day or
// period into the result (the header line; std::nullopt, with the message "Invalid report date",
// when it cannot), the clerk's cancel is looked for, and body runs its procedure on what was read
// and puts the rows and counts. A day that cannot be read gives the header line and the message
// alone. The dialogs' families wrap it with their own reading (dates::onDay, months::onMonth, ...).
template <typename Read, typename Body>
report::SourceResult openSource(const report::SourceContext& ctx, Read&& read, Body&& body)
{
    report::SourceResult r;
    if (auto when = read(ctx, r)) {
        stopIfCancelled(ctx);
        body(*when, r);
    }
    return r;
}

// A source without parameters (the main window's lists of what is on file now) opens the same way,
// with nothing to read: the clerk's cancel is looked for, then body puts the rows and counts.
template <typename Body>
report::SourceResult openSource(const report::SourceContext& ctx, Body&& body)
{
    const auto nothingToRead = [](const report::SourceContext&, report::SourceResult&) {
        return std::optional<bool>(true);
    };
    return openSource(ctx, nothingToRead, [&](bool, report::SourceResult& r) { body(r); });
}

// The day the report runs: the context's moment, else the server clock's.
QDate runDay(const report::SourceContext& ctx);
// The header line of a period, "Period: F to T", the days as given.
QString periodLine(const QString& from, const QString& to);
// The period of pFrom and pTo, read strictly into the result: HeaderLine "Period: F to T" (the
// dates as passed, and the message, when one cannot be read).
std::optional<census::Period> readPeriod(const report::SourceContext& ctx, report::SourceResult& r);

// A parameter that holds a day or a period (census::parseDateParameter), read into the result:
// HeaderLine "Date: d" or "Period: F to T" (as passed when it cannot be read), DayMode, PeriodMode.
std::optional<census::DateParameter> readDayOrPeriod(const report::SourceContext& ctx, const QString& name,
                                                     report::SourceResult& r);

// The admissions of the period that also meet the condition (none: all of them), described at detail
// in the reports' order (census::admissionsInOrder), with the columns needed (all by default); then
// the clerk's cancel is looked for.
report::RowSet admittedInOrder(const report::SourceContext& ctx, const census::Period& p, census::Detail detail,
                               const QString& condition = QString(), const census::Needed& needed = std::nullopt);

// An admission list's rows as the set "rows", with its counts (census::putAdmissionCounts).
void putAdmissionList(report::SourceResult& r, const report::RowSet& rows);

// A column's value of every row, by the row's index.
std::function<QVariant(int)> columnOf(const report::RowSet& rows, const QString& name);
// The percentage a report prints: part x 100 / whole, or "n/a" without a whole.
QVariant percentValue(double part, double whole);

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
