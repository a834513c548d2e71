/*
 * Computes the statistics window's figures from the patient tables and hands them back as plain
 * rows. dayStatistics reads the period's records in date order and folds them into one row per
 * date, using ageBand, recordAge and timeOfDay to sort each record into its columns. patientList
 * reads in the same way but makes one row per record, while activitySummary runs a separate count
 * for each of its lines. Both record loops store a row before reporting it and ask keepGoing after
 * the record is handled, so a stop or a failed statement leaves the finished rows in the result.
 * The SQL conditions come from census as text with parameters, and the statements here must name
 * tbPatient as P to fit them.
 */
#include "reports/MonthlyStatistics.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace statistics {

namespace {

// A stored value read as a number, as the hospital's programs read an age typed as text: blanks
// around it allowed, std::nullopt for anything that is not a number.
std::optional<double> numberOf(const QVariant& v)
{
    // A null is ruled out first; text such as "6 mos" fails the conversion below and gives the
    // same std::nullopt.
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Rounded to the nearest whole number, halves to the even number.
int roundedEven(double d)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // number: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
    return int(std::nearbyint(d));
}

// The ER and direct test joined into the period's statement: 1 for an admission without an
// out-patient visit number that no ER record names.
QString directExpression()
{
    // The statement that takes this text must use the alias P for tbPatient. COALESCE and TRIM
    // make a null or blank visit number count as none.
    return QStringLiteral(
        "CASE WHEN TRIM(COALESCE(P.OPDIDNum, '')) = '' AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbERMaster XE "
        "WHERE XE.IDNum = P.IDNum) THEN 1 ELSE 0 END");
}

// How many rows of table fall on each date of the period by AdmDate, read in one statement.
QHash<QDate, int> perDay(const QSqlDatabase& db, const QString& table, const census::Period& p)
{
    QHash<QDate, int> days;
    // The table name is joined into the text because a name cannot be bound as a parameter; both
    // callers pass a literal. The end is exclusive, so a record at exactly that moment is left
    // out.
    db::Rows q = db::read(db,
                           QStringLiteral("SELECT AdmDate FROM ") + table +
                               QStringLiteral(" WHERE AdmDate >= ? AND AdmDate < ?"),
                           {db::toDb(p.start()), db::toDb(p.end())});
    // A date seen for the first time starts at 0 through operator[], so dates without rows are
    // simply absent from the result.
    while (q.next())
        ++days[db::fromDb(q.value(0)).date()];
    return days;
}

} // namespace

// Searches from the highest band down and stops at the first lower limit reached: 17 fails 65, 45
// and 20, passes 15 and gives band 4. The result lies between 0 and 7, so dayStatistics can index
// its bands with it directly.
int ageBand(int age)
{
    static constexpr int lowest[kBandCount] = {0, 1, 5, 10, 15, 20, 45, 65};
    for (int band = kBandCount - 1; band > 0; --band)
        if (age >= lowest[band])
            return band;
    return 0;
}

int recordAge(const QVariant& patAge, const QVariant& masAge, const QString& idNum, const LogLine& log)
{
    int age = 0;
    if (const auto a = numberOf(patAge))
        age = roundedEven(*a);
    // The test comes after rounding, so a PatAge of 0.4 also falls back to MasAge. A MasAge that
    // reads as 0 is accepted without a log line.
    if (age == 0) {
        if (const auto m = numberOf(masAge))
            age = roundedEven(*m);
        else if (log)
            log(QStringLiteral("Age is 0 for ") + db::textOf(masAge) + QStringLiteral(" FOR IDNum ") + idNum);
    }
    // The limit applies to whichever source gave the age, and 200 itself is kept. A PatAge of 250
    // is logged and becomes 0, without a look at MasAge.
    if (age > 200) {
        if (log)
            log(QStringLiteral("Age is ") + QString::number(age) + QStringLiteral(" check IDNum ") + idNum);
        age = 0;
    }
    return age;
}

TimeOfDay timeOfDay(const QTime& t)
{
    // The upper limits are inclusive: 06:00:00 is Night and 06:00:01 is AM, 14:00:00 is AM and
    // 14:00:01 is PM.
    if (t <= QTime(6, 0, 0))
        return TimeOfDay::Night;
    if (t <= QTime(14, 0, 0))
        return TimeOfDay::AM;
    return TimeOfDay::PM;
}

QString dayText(const QDate& day, const census::Period& period)
{
    // The year is compared too, as a period from February 2023 to February 2024 has equal month
    // numbers but covers many months.
    const bool oneMonth = period.from.year() == period.to.year() && period.from.month() == period.to.month();
    return oneMonth ? QString::number(day.day()) : census::dateText(day);
}

// Works as a single pass with one open day row, which is closed when the date changes and once
// more after the last record. The callbacks run inside the loop while the statement is still being
// read.
DayRun dayStatistics(const QSqlDatabase& db, const Options& options, const KeepGoing& keepGoing, const LogLine& log,
                     const DayMade& dayMade)
{
    DayRun run;
    if (options.period.isEmpty())
        return run;
    const bool admissions = options.kind == Kind::Admissions;
    const bool splitByTime = admissions || options.kind == Kind::Discharges;
    const QString field = options.kind == Kind::Discharges ? QStringLiteral("DcrDate") : QStringLiteral("AdmDate");
    try {
        QHash<QDate, int> cancelled;
        QHash<QDate, int> er;
        if (admissions) {
            // The step is set before its statement starts, so that the handler at the end leaves
            // the name of the part that failed.
            run.step = QStringLiteral("Revoked");
            cancelled = perDay(db, QStringLiteral("Patient_Data.tbPatient_Revoke"), options.period);
            run.step = QStringLiteral("ER");
            er = perDay(db, QStringLiteral("Patient_Data.tbERMaster"), options.period);
        }
        run.step = QStringLiteral("START");
        // This choice must agree with field above: the records are filtered, sorted and grouped by
        // the same date. Kind::None takes the admissions' side.
        const census::Clause in =
            options.kind == Kind::Discharges ? census::dischargedIn(options.period) : census::admittedIn(options.period);
        // Sorting by date is what makes the grouping below right; unsorted records would split one
        // date over several rows. The left join keeps patients without a master record, whose
        // M.Age is then null. The loop reads the columns by position, so a change to the list must
        // be carried through to the q.value calls.
        db::Rows q = db::read(db,
                               QStringLiteral("SELECT P.") + field +
                                   QStringLiteral(", P.ServiceID, M.Age, P.Age, P.IDNum, ") + directExpression() +
                                   QStringLiteral(" FROM Patient_Data.tbPatient P LEFT JOIN Patient_Data.tbMaster M "
                                                  "ON M.HospNum = P.HospNum WHERE ") +
                                   in.sql + QStringLiteral(" ORDER BY P.") + field + QStringLiteral(", P.IDNum"),
                               in.params);
        DayRow day;
        // The two look-ups return 0 for a date they do not hold. They are made just for dates that
        // have an admission, so a date with revocations alone gets no row.
        auto closeDay = [&] {
            if (admissions) {
                day.cancelled = cancelled.value(day.date);
                day.er = er.value(day.date);
            }
            run.rows.append(day);
            if (dayMade)
                dayMade(day);
        };
        while (q.next()) {
            const QDateTime at = db::fromDb(q.value(0));
            // A count of 0 means no day is open yet, which keeps the first record from closing an
            // empty row. With records on the 3rd, 3rd and 5th, the third one closes the 3rd with a
            // count of 2.
            if (day.count > 0 && at.date() != day.date) {
                closeDay();
                day = DayRow{};
            }
            day.date = at.date();
            ++day.count;
            // The statement works out this column for the other kinds as well, but it is counted
            // for admissions alone.
            if (admissions && q.value(5).toInt() == 1)
                ++day.direct;
            if (splitByTime) {
                switch (timeOfDay(at.time())) {
                case TimeOfDay::Night: ++day.night; break;
                case TimeOfDay::AM: ++day.am; break;
                case TimeOfDay::PM: ++day.pm; break;
                }
            }
            if (census::isNewbornService(db::trimmedText(q.value(1))))
                ++day.baby;
            // PatAge is column 3 and MasAge column 2, so the arguments run against the order of
            // the SELECT. One band is raised per record, so the bands of a row add up to its
            // count.
            if (options.withAge)
                ++day.bands[size_t(ageBand(recordAge(q.value(3), q.value(2), db::textOf(q.value(4)), log)))];
            // The day still being counted is not appended on a stop, so the rows returned are
            // whole days.
            if (keepGoing && !keepGoing()) {
                run.stopped = true;
                return run;
            }
        }
        // The last day has no later record to close it. With no records at all the count is 0 and
        // no row is made.
        if (day.count > 0)
            closeDay();
        run.step.clear();
    } catch (const db::DbError& e) {
        // run is declared outside the try block, so the days closed before the failure are kept.
        run.error = e.message();
    }
    return run;
}

ActivitySummary activitySummary(const QSqlDatabase& db, const census::Period& period, const LogLine& log)
{
    ActivitySummary summary;
    summary.title = QStringLiteral("Summary of Activities from ") + census::dateText(period.from) +
                    QStringLiteral(" to ") + census::dateText(period.to);
    const census::Clause discharged = census::dischargedIn(period);
    // The list order is the display order. Lines a) and b) narrow the same discharge condition as
    // C by the two values of one test, and A looks at the day before the start: for a period from
    // 1 March 2024 that is 29 February.
    const struct {
        QString text;
        census::Clause where;
    } rows[] = {
        {QStringLiteral("A Number of patients remaining forwarded from the previous month"),
         census::confinedAtEndOf(period.from.addDays(-1))},
        {QStringLiteral("B Number of patients admitted for the month"), census::admittedIn(period)},
        {QStringLiteral("C Number of patients discharged for the month"), discharged},
        {QStringLiteral("     a) PhilHealth Members / Beneficiaries"),
         census::andAlso(discharged, census::isPhilHealth() + QStringLiteral(" = 1"))},
        {QStringLiteral("     b) non-PhilHealth"),
         census::andAlso(discharged, census::isPhilHealth() + QStringLiteral(" = 0"))},
        {QStringLiteral("D Number of patients remaining to be forwarded to the succeeding month"),
         census::confinedAtEndOf(period.to)},
    };
    for (const auto& r : rows) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE ") + r.where.sql;
        // The count starts as failed and is filled in on success, which keeps a failure apart from
        // a true count of 0.
        CountRow row{r.text, std::nullopt};
        // The try block sits inside the loop so that one failing count does not cost the others;
        // the row is appended either way.
        try {
            row.count = db::scalar(db, sql, r.where.params).toInt();
        } catch (const db::DbError&) {
            if (log)
                log(QStringLiteral("check : ") + sql);
        }
        summary.rows.append(row);
    }
    return summary;
}

census::Period activityDefaultPeriod(const QDate& today)
{
    // Moving to the first of the month before stepping back keeps the result whole across a year's
    // end: 15 January 2024 gives 1 December 2023, and the last day follows as 31 December.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addMonths(1).addDays(-1)};
}

census::Period patientListDefaultPeriod(const QDate& today)
{
    return activityDefaultPeriod(today);
}

PatientListRun patientList(const QSqlDatabase& db, const Options& options, const KeepGoing& keepGoing,
                           const PatientMade& patientMade)
{
    PatientListRun run;
    if (options.period.isEmpty())
        return run;
    census::Clause where = census::admittedIn(options.period);
    // The typed code is bound as a parameter, not joined into the text, and its value must stay in
    // line with the order of the question marks. Patients without a tbPatient2 row drop out when a
    // filter is set, because a null does not equal the code.
    if (!options.admissionTypeFilter.isEmpty()) {
        where = census::andAlso(where, QStringLiteral("P2.AdmissionTypeID = ?"));
        where.params.append(options.admissionTypeFilter);
    }
    run.step = QStringLiteral("START");
    try {
        // The left joins keep an admission in the list when its master, type or notice record is
        // missing. COALESCE treats a missing Confidential value as 0. The loop below depends on
        // the order of these seven columns.
        db::Rows q = db::read(
            db,
            QStringLiteral("SELECT P.AdmDate, M.LastName, M.FirstName, ") +
                Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                                  QStringLiteral("P.HospNum")) +
                QStringLiteral(", AT.AdmissionType, NOA.NoticeOfAdm, ") + directExpression() +
                QStringLiteral(" FROM Patient_Data.tbPatient P "
                               "LEFT JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                               "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                               "LEFT JOIN Build_File.tbCoAdmissionType AT ON AT.AdmissionTypeID = P2.AdmissionTypeID "
                               "LEFT JOIN Build_File.tbCoNoticeOfAdm NOA ON NOA.NoticeOfAdmID = P2.NoticeOfAdmID "
                               "WHERE ") +
                where.sql + QStringLiteral(" ORDER BY P.AdmDate, P.IDNum"),
            where.params);
        while (q.next()) {
            const bool masked = q.value(3).toInt() == 1;
            // Blanks are trimmed before masking, so padding does not turn into asterisks. The two
            // names are masked separately and the space between them stays.
            auto part = [masked](const QVariant& v) {
                const QString t = db::trimmedText(v);
                return masked ? Patient_Data::ReplaceCharsAsterisks(t) : t;
            };
            PatientRow row;
            // With AP in the format, hh is the 12-hour clock: 14:05 on 3 February 2024 reads
            // "02/03/2024 02:05:00 PM".
            row.admDate = db::fromDb(q.value(0)).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            row.patientName = part(q.value(1)) + QLatin1Char(' ') + part(q.value(2));
            row.admissionType = db::textOf(q.value(4));
            row.noticeOfAdmission = db::textOf(q.value(5));
            row.direct = q.value(6).toInt() == 1 ? QStringLiteral("Y") : QString();
            run.rows.append(row);
            if (patientMade)
                patientMade(row);
            // The current row is already stored and reported by now, so a stop still includes it.
            if (keepGoing && !keepGoing()) {
                run.stopped = true;
                return run;
            }
        }
        run.step.clear();
    } catch (const db::DbError& e) {
        // The step stays at "START" here, as it is cleared just after the last record has been
        // read.
        run.error = e.message();
    }
    return run;
}

} // namespace statistics
