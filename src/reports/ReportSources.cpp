/*
 * Produces the admission list, the user log list and the confinement balances, and holds the date,
 * header and cancel helpers for sources of this kind. A source reads its parameters from the
 * context as text, looks for the clerk's cancel between database steps, and fills one result with
 * named values and the row set "rows". A date or print option that cannot be used leaves a header
 * line and a message, but no rows. Row sets are built by position, so a list of columns and the
 * values appended under it must keep the same order.
 */
#include "reports/ReportSources.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/DateReportSources.h"
#include "reports/DirectReportSources.h"
#include "reports/MonthReportSources.h"
#include "reports/PatientPrintSources.h"
#include "reports/Patient_Data_Reports.h"
#include "reports/PeriodReportSources.h"
#include "reports/PrintoutSources.h"
#include "reports/RangeReportSources.h"
#include "reports/YearReportSources.h"

#include <QLocale>
#include <QSqlQuery>

namespace reports {

namespace {

// With AP in the form, hh counts in twelve hours: 14:05 prints as 02:05 PM.
const QString kDateTimeForm = QStringLiteral("MM/dd/yyyy hh:mm AP");

// A bound text that stays a text when empty (a null text would be bound as NULL).
QVariant boundText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Hours and minutes from one moment to a later one ("30:05"); empty when either is missing.
QString durationText(const QDateTime& from, const QDateTime& to)
{
    // An end before its start also gives an empty text, so a negative duration is never printed.
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    const qint64 minutes = from.secsTo(to) / 60;
    // Hours are not folded into days and leftover seconds are dropped: 108,330 seconds are 1805
    // minutes, printed as "30:05".
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void stopIfCancelled(const report::SourceContext& ctx)
{
    // Thrown instead of returned, so it leaves the source from any depth and the half-filled
    // result is dropped.
    if (!ctx.keepGoing())
        throw report::Cancelled();
}

QDate runDay(const report::SourceContext& ctx)
{
    // The server is asked for its clock only when the context carries no valid moment.
    return (ctx.now.isValid() ? ctx.now : db::serverNow(ctx.db)).date();
}

QString periodLine(const QString& from, const QString& to)
{
    return QStringLiteral("Period: ") + from + QStringLiteral(" to ") + to;
}

std::optional<census::Period> readPeriod(const report::SourceContext& ctx, report::SourceResult& r)
{
    const QString from = ctx.text(QStringLiteral("pFrom")).trimmed();
    const QString to = ctx.text(QStringLiteral("pTo")).trimmed();
    // Put in before parsing, so that a date that cannot be read still appears in the header as it
    // was passed.
    r.values.insert(QStringLiteral("HeaderLine"), periodLine(from, to));
    const std::optional<QDate> f = census::parseReportDate(from);
    const std::optional<QDate> t = census::parseReportDate(to);
    if (!f || !t) {
        r.message = SourceText::InvalidReportDate;
        return std::nullopt;
    }
    // Replaces the line put in above, now with both dates in the one form of dateText. The order
    // of the two days is not checked here: a pTo before pFrom is still returned as a period.
    r.values.insert(QStringLiteral("HeaderLine"), periodLine(census::dateText(*f), census::dateText(*t)));
    return census::Period{*f, *t};
}

std::optional<census::DateParameter> readDayOrPeriod(const report::SourceContext& ctx, const QString& name,
                                                     report::SourceResult& r)
{
    const QString passed = ctx.text(name).trimmed();
    const std::optional<census::DateParameter> date = census::parseDateParameter(passed);
    if (!date) {
        // On this path DayMode and PeriodMode are not set at all; the caller gets only the header
        // line and the message.
        r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("Date: ") + passed);
        r.message = SourceText::InvalidReportDate;
        return std::nullopt;
    }
    const census::Period& p = date->period;
    r.values.insert(QStringLiteral("HeaderLine"), date->isPeriod
                                                      ? periodLine(census::dateText(p.from), census::dateText(p.to))
                                                      : QStringLiteral("Date: ") + census::dateText(p.from));
    // Exactly one of the two modes is true once the parameter has been read.
    r.values.insert(QStringLiteral("DayMode"), !date->isPeriod);
    r.values.insert(QStringLiteral("PeriodMode"), date->isPeriod);
    return date;
}

void putAdmissionList(report::SourceResult& r, const report::RowSet& rows)
{
    // The counts come from the same rows that are stored below, so the list and its figures
    // describe the same admissions.
    census::putAdmissionCounts(r.values, rows);
    r.sets.insert(QStringLiteral("rows"), rows);
}

report::RowSet admittedInOrder(const report::SourceContext& ctx, const census::Period& p, census::Detail detail,
                               const QString& condition, const census::Needed& needed)
{
    const census::Clause admitted = census::admittedIn(p);
    // An empty condition must not reach andAlso, so the period's clause is then used alone.
    report::RowSet rows = census::admissionsInOrder(
        ctx.db, condition.isEmpty() ? admitted : census::andAlso(admitted, condition), detail, needed);
    stopIfCancelled(ctx);
    return rows;
}

std::function<QVariant(int)> columnOf(const report::RowSet& rows, const QString& name)
{
    // The column is looked up once, not per row. The returned function keeps a reference to the
    // row set, not a copy: the set must outlive the function, and a temporary must not be passed
    // in.
    const int c = rows.column(name);
    return [&rows, c](int i) { return rows.rows.at(i).at(c); };
}

QVariant percentValue(double part, double whole)
{
    return census::figureValue(census::percentOf(part, whole));
}

void registerSources()
{
    // Only the sources defined here are registered directly; the other families register their own
    // in the calls that follow.
    report::registerSource(SourceName::DailyAdmission, dailyAdmissionList);
    report::registerSource(SourceName::UserLogs, userLogs);
    report::registerSource(SourceName::ConfinementBalances, confinementBalances);
    registerDateReportSources();
    registerPeriodReportSources();
    registerMonthReportSources();
    // The year dialog's, the user statistics' and the religion dialog's.
    registerYearReportSources();
    registerRangeReportSources();
    registerPrintoutSources();
    // The main window's direct reports.
    registerDirectReportSources();
    // The name tag, discharge summary and certification of the main window's Admission menu.
    registerPatientPrintSources();
}

// ---- DailyAdmissionList.rpt ----

report::SourceResult dailyAdmissionList(const report::SourceContext& ctx)
{
    // Fixes the parameter's name, because openSource calls its reader with just the context and
    // the result.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) {
        return readDayOrPeriod(c, QStringLiteral("pDate"), r);
    };
    return openSource(ctx, read, [&](const census::DateParameter& date, report::SourceResult& r) {
        const report::RowSet rows = Patient_Data::sp_Adm_DailyAdmission(ctx.db, date.period.from, date.period.to);
        // openSource looked for a cancel before the query; this looks again after it, before the
        // rows are counted.
        stopIfCancelled(ctx);
        putAdmissionList(r, rows);
    });
}

// ---- listuserlogs.rpt ----

report::SourceResult userLogs(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QString mode = ctx.text(QStringLiteral("pMode")).trimmed();
    const QString value = ctx.text(QStringLiteral("pValue")).trimmed();
    // The condition and its bound values are chosen together: each branch must add one value for
    // every question mark it writes.
    QString where;
    QVariantList params;
    // Mode "3" leaves the condition empty, so every log row is read.
    if (mode == u"3") {
        r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("All users"));
    } else if (mode == u"1") {
        // A blank code (the window lets it through) asks for the rows of the code '' and finds none.
        const db::RowRead user = db::readRow(
            ctx.db, QStringLiteral("SELECT LastName, FirstName FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
            {boundText(value)});
        // The header is built even when the code is not on file; user.found tells userName which
        // case it has.
        r.values.insert(QStringLiteral("HeaderLine"),
                        QStringLiteral("User: ") + value + QStringLiteral(" - ") +
                            census::userName(value, user.found, db::textOf(user.record.value(0)),
                                             db::textOf(user.record.value(1))));
        where = QStringLiteral(" WHERE L.EmployeeID = ?");
        params << boundText(value);
    } else if (mode == u"2") {
        r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("Log No. ") + value);
        bool number = false;
        // The flag turns false for a blank value as well as for one like "12a"; both end in the
        // condition that matches nothing.
        const qint64 sequence = value.toLongLong(&number);
        // A log number that is not a number finds no row.
        where = number ? QStringLiteral(" WHERE L.LogSequence = ?") : QStringLiteral(" WHERE 1 = 0");
        // Without a number the condition has no question mark, so nothing may be bound.
        if (number)
            params << sequence;
    } else {
        // An unknown mode ends here, before the log is read: the header is blank, and Grouped,
        // Single, Logs and the rows are not set.
        r.values.insert(QStringLiteral("HeaderLine"), QString());
        r.message = SourceText::InvalidPrintOption;
        return r;
    }
    r.values.insert(QStringLiteral("Grouped"), mode != u"2");
    r.values.insert(QStringLiteral("Single"), mode == u"2");

    report::RowSet rows;
    // These names follow the order of the values appended in the loop below; change both together.
    rows.columns =
        QStringList{QStringLiteral("LogSequence"), QStringLiteral("EmployeeID"), QStringLiteral("UserName"),
                    QStringLiteral("UserLabel"),   QStringLiteral("LogInDate"),  QStringLiteral("LogOutDate"),
                    QStringLiteral("LogOut"),      QStringLiteral("Duration"),   QStringLiteral("Remarks")};
    stopIfCancelled(ctx);
    // The outer join keeps log rows whose employee is missing from the password table.
    // U.EmployeeID is selected beside L.EmployeeID to tell that case apart, as it is then NULL.
    // The sort keeps one user's rows together, the highest log number first.
    db::Rows q = db::read(ctx.db,
                           QStringLiteral("SELECT L.LogSequence, L.EmployeeID, U.EmployeeID, U.LastName, U.FirstName, "
                                          "L.LogInDate, L.LogOutDate, L.Remarks FROM Patient_Data.tbAdm_UserLogin L "
                                          "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = L.EmployeeID") +
                               where + QStringLiteral(" ORDER BY L.EmployeeID, L.LogSequence DESC"),
                           params);
    while (q.next()) {
        const QString code = db::trimmedText(q.value(1));
        const QString name =
            census::userName(code, !q.value(2).isNull(), db::textOf(q.value(3)), db::textOf(q.value(4)));
        const QDateTime in = db::fromDb(q.value(5));
        const QDateTime out = db::fromDb(q.value(6));
        // A missing moment is stored as an empty value, not as an invalid date. A row without a
        // log-out gets the OPEN text and, through durationText, an empty duration.
        rows.rows.append(
            QVariantList{q.value(0).toLongLong(), code, name, code + QStringLiteral(" - ") + name,
                         in.isValid() ? QVariant(in) : QVariant(), out.isValid() ? QVariant(out) : QVariant(),
                         out.isValid() ? QLocale(QLocale::English).toString(out, kDateTimeForm) : SourceText::OpenLog,
                         durationText(in, out), db::textOf(q.value(7))});
    }
    r.values.insert(QStringLiteral("Logs"), int(rows.rows.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- ConfinementBalances.rpt ----

report::SourceResult confinementBalances(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QString hospNum = ctx.text(QStringLiteral("pHospNum")).trimmed();
    const QString idNum = ctx.text(QStringLiteral("pIDNum")).trimmed();
    // Any other text, an empty one included, means without the fees.
    const bool withPF = ctx.text(QStringLiteral("pWithPF")).trimmed().compare(u"true", Qt::CaseInsensitive) == 0;

    // The patient's admissions (or the one asked for), and their accounts as the account status
    // sums them, read for all of them at once.
    QString where = QStringLiteral(" WHERE P.HospNum = ?");
    // The values stand in the order of the question marks: the hospital number first, then the
    // admission number if one was asked for.
    QVariantList params{boundText(hospNum)};
    if (!idNum.isEmpty()) {
        where += QStringLiteral(" AND P.IDNum = ?");
        params << idNum;
    }
    stopIfCancelled(ctx);
    // The inner query uses the same condition and values as the list query below, so the accounts
    // are summed for the admissions that are listed.
    const QHash<QString, census::AccountFigures> accounts = census::accountFigures(
        ctx.db, {QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P") + where, params});
    db::Rows q = db::read(ctx.db,
                           QStringLiteral("SELECT P.IDNum, P.AdmDate, P.DcrDate FROM Patient_Data.tbPatient P") +
                               where + QStringLiteral(" ORDER BY P.AdmDate, P.IDNum"),
                           params);

    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("IDNum"),       QStringLiteral("AdmDate"),  QStringLiteral("DcrDate"),
                               QStringLiteral("DcrDateText"), QStringLiteral("Charges"),  QStringLiteral("PF"),
                               QStringLiteral("Deposits"),    QStringLiteral("Payments"), QStringLiteral("Balance")};
    census::AccountFigures total;
    Money totalBalance;
    while (q.next()) {
        // The number is used as read to look up the account and is trimmed only for the printed
        // row.
        const QString id = q.value(0).toString();
        // An admission without an entry gets default figures instead of an error.
        const census::AccountFigures f = accounts.value(id);
        const Money balance = withPF ? f.balanceWithPF() : f.balance;
        // Skipped before the sums, so the totals cover only the printed rows. A negative balance
        // is not zero and stays in the list. Since pWithPF picks the balance tested here, it can
        // also change which admissions appear.
        if (balance.isZero())
            continue;
        const QDateTime adm = db::fromDb(q.value(1));
        const QDateTime dcr = db::fromDb(q.value(2));
        rows.rows.append(QVariantList{id.trimmed(), adm, dcr.isValid() ? QVariant(dcr) : QVariant(),
                                      dcr.isValid() ? census::dateText(dcr.date()) : SourceText::Confined,
                                      f.charges.toDouble(), f.pf.toDouble(), f.deposits.toDouble(),
                                      f.payments.toDouble(), balance.toDouble()});
        // The sums stay in Money and become doubles only when they are put into the result. The
        // fees are summed even when the balance leaves them out.
        total.charges += f.charges;
        total.pf += f.pf;
        total.deposits += f.deposits;
        total.payments += f.payments;
        totalBalance += balance;
    }
    r.values.insert(QStringLiteral("WithPF"), withPF);
    // The two flags are opposites, so the report can show either its list or its line for no
    // balance.
    r.values.insert(QStringLiteral("HasBalance"), !rows.rows.isEmpty());
    r.values.insert(QStringLiteral("NoBalance"), rows.rows.isEmpty());
    r.values.insert(QStringLiteral("TotalCharges"), total.charges.toDouble());
    r.values.insert(QStringLiteral("TotalPF"), total.pf.toDouble());
    r.values.insert(QStringLiteral("TotalDeposits"), total.deposits.toDouble());
    r.values.insert(QStringLiteral("TotalPayments"), total.payments.toDouble());
    r.values.insert(QStringLiteral("TotalBalance"), totalBalance.toDouble());
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

} // namespace reports
