/*
 * Computes three reports over a period of months: admissions per town, new against returning
 * patients, and bed occupancy. Each source reads pFrom and pTo, writes its header line even when a
 * date is unreadable, and then stops or goes on to count. The last two split the period into
 * calendar months, add these up by quarter and for the whole period, and only then build rows,
 * because each month's row also carries its quarter's figures. The quarter's label is the key of
 * those sums, so it must be unique within the period.
 */
#include "reports/YearReportSources.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/Patient_Data_YearReports.h"
#include "reports/ReportSources.h"

#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace reports {

namespace {

// Column names in calendar order; the per-town source finds a month's column by its position, not
// by its name.
const char* const kAreaMonthColumns[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The period of pFrom and pTo; std::nullopt, with the message, when a date cannot be read. The
// header line is left to the caller.
std::optional<census::Period> readYearPeriod(const report::SourceContext& ctx, report::SourceResult& r)
{
    const std::optional<QDate> f = census::parseReportDate(ctx.text(QStringLiteral("pFrom")));
    const std::optional<QDate> t = census::parseReportDate(ctx.text(QStringLiteral("pTo")));
    // One unreadable date is enough to give up; no half-open period is made from the other.
    if (!f || !t) {
        r.message = SourceText::InvalidReportDate;
        return std::nullopt;
    }
    return census::Period{*f, *t};
}

// "For the year yyyy" for a period within one year; else "For the period F to T".
QString yearLine(const QString& fromText, const QString& toText, const std::optional<census::Period>& p)
{
    // Only the years are compared, so a part of a year counts too: 01/01/2026 to 06/30/2026 gives
    // "For the year 2026".
    if (p && p->from.year() == p->to.year())
        return QStringLiteral("For the year ") + QString::number(p->from.year());
    // The dates are printed as passed, which also serves the case where they could not be read.
    return QStringLiteral("For the period ") + fromText.trimmed() + QStringLiteral(" to ") + toText.trimmed();
}

// "For the year " and the year as the dialog passed it (its fifth parameter); the year of the
// first day when it passed none.
QString passedYearLine(const report::SourceContext& ctx, const std::optional<census::Period>& p)
{
    // A year that was passed is printed as it is, without a check against the dates.
    const QString year = ctx.text(QStringLiteral("pYear")).trimmed();
    if (!year.isEmpty())
        return QStringLiteral("For the year ") + year;
    return yearLine(ctx.text(QStringLiteral("pFrom")), ctx.text(QStringLiteral("pTo")), p);
}

// One month of a period: its days within the period.
struct YearReportMonth {
    int year = 0;
    int month = 0;
    // Cut to the period, so the first and last month may be shorter than the calendar month.
    census::Period days;
    QString label;   // "January", or "January 2026" when the period spans years
    QString quarter; // "1st Quarter", or "1st Quarter 2026"
    int quarterNo = 0;
};

// The months the period touches, in order; none for a period without a day.
QVector<YearReportMonth> yearReportMonths(const census::Period& p)
{
    QVector<YearReportMonth> months;
    if (p.isEmpty())
        return months;
    const bool oneYear = p.from.year() == p.to.year();
    const QLocale english(QLocale::English);
    // Steps through the firsts of the months, even when the period starts later in its month.
    // 11/15/2025 to 01/10/2026 gives November 15 to 30, the whole of December, and January 1 to
    // 10.
    for (QDate first(p.from.year(), p.from.month(), 1); first <= p.to; first = first.addMonths(1)) {
        YearReportMonth m;
        m.year = first.year();
        m.month = first.month();
        m.days = {std::max(first, p.from), std::min(first.addMonths(1).addDays(-1), p.to)};
        // Whole-number division groups the months by three: May gives (5 - 1) / 3 + 1 = 2.
        m.quarterNo = (m.month - 1) / 3 + 1;
        m.label = english.monthName(m.month);
        m.quarter = quarterText(m.month);
        // Without the year, the 1st Quarter of 2025 and that of 2026 would share one key and their
        // sums would run together.
        if (!oneYear) {
            m.label += u' ' + QString::number(m.year);
            m.quarter += u' ' + QString::number(m.year);
        }
        months.append(m);
    }
    return months;
}

// The moment the report runs.
QDateTime yearRunMoment(const report::SourceContext& ctx)
{
    return ctx.now.isValid() ? ctx.now : db::serverNow(ctx.db);
}

} // namespace

QString quarterText(int month)
{
    static const char* const names[] = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
    // The clamp keeps the index inside the table for a month out of range: 0 falls in the first
    // quarter and 13 in the fourth.
    return QString::fromLatin1(names[std::clamp((month - 1) / 3, 0, 3)]);
}

void registerYearReportSources()
{
    using namespace YearSourceName;
    report::registerSource(YearlyPatientPerArea, yearlyPatientPerArea);
    report::registerSource(NewAndReturningPatient, newAndReturningPatients);
    report::registerSource(OccupancyRate, occupancyRate);
}

// ---- YearlyPatientPerArea.rpt ----

report::SourceResult yearlyPatientPerArea(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const std::optional<census::Period> p = readYearPeriod(ctx, r);
    // Written before the check for a period, so the header is there beside the message.
    r.values.insert(QStringLiteral("HeaderLine"),
                    yearLine(ctx.text(QStringLiteral("pFrom")), ctx.text(QStringLiteral("pTo")), p));
    if (!p)
        return r;
    stopIfCancelled(ctx);
    // The rows the year dialog read before it opened the report, when it did.
    const report::RowSet byMonth = Patient_Data::sp_adm_YearlyPatientPerArea(ctx.reads.get(), ctx.db, p->from, p->to);
    stopIfCancelled(ctx);

    // One row per town: the months side by side.
    report::RowSet rows;
    // Fixes the layout that the sums rely on: four text columns at 0 to 3, the months at 4 to 15
    // and the total at 16.
    rows.columns = QStringList{QStringLiteral("Province"), QStringLiteral("Town"), QStringLiteral("SortKey"),
                               QStringLiteral("TownKey")};
    for (const char* m : kAreaMonthColumns)
        rows.columns << QString::fromLatin1(m);
    rows.columns << QStringLiteral("Total");
    const int province = byMonth.column(QStringLiteral("Province"));
    const int town = byMonth.column(QStringLiteral("Town"));
    const int sortKey = byMonth.column(QStringLiteral("SortKey"));
    const int month = byMonth.column(QStringLiteral("Month"));
    const int admissions = byMonth.column(QStringLiteral("Admissions"));
    QMap<std::pair<QString, QString>, int> rowOf; // (sort key, town in capitals) -> row
    qint64 all = 0;
    for (const QVariantList& m : byMonth.rows) {
        // Spellings of a town that differ only in capitals fall into one row, which shows the
        // spelling met first. The sort key keeps towns of the same name apart when their keys
        // differ.
        const std::pair<QString, QString> key{m.at(sortKey).toString(), m.at(town).toString().toUpper()};
        auto it = rowOf.find(key);
        if (it == rowOf.end()) {
            QVariantList row{m.at(province), m.at(town), key.first, key.second};
            // Thirteen zeros: twelve months and the total. Towns without admissions in a month
            // thus print 0 there.
            for (int i = 0; i < 13; ++i)
                row << qint64(0);
            // The size before the append is the index of the new row, so this must come first.
            // Rows stay in the order in which their towns are first met; the map serves only for
            // finding them.
            it = rowOf.insert(key, int(rows.rows.size()));
            rows.rows.append(row);
        }
        // Taken anew for each record and after any append, since an append may move the rows and
        // leave an older reference invalid.
        QVariantList& row = rows.rows[*it];
        // January is 3 + 1 = 4 and December 3 + 12 = 15. The clamp keeps a month out of range from
        // writing over the town key at 3 or the total at 16.
        const int column = 3 + std::clamp(m.at(month).toInt(), 1, 12);
        const qint64 n = m.at(admissions).toLongLong();
        row[column] = row.at(column).toLongLong() + n;
        row[16] = row.at(16).toLongLong() + n;
        all += n;
    }
    r.values.insert(QStringLiteral("Admissions"), all);
    r.values.insert(QStringLiteral("Areas"), int(rows.rows.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- NewAndReturningPatient.rpt ----

report::SourceResult newAndReturningPatients(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const std::optional<census::Period> p = readYearPeriod(ctx, r);
    r.values.insert(QStringLiteral("HeaderLine"), passedYearLine(ctx, p));
    if (!p)
        return r;
    const QVector<YearReportMonth> months = yearReportMonths(*p);

    // Every admission of the period, by the month of its admission date.
    struct Count {
        int isNew = 0, returning = 0;
        int total() const { return isNew + returning; }
    };
    // Keyed by year and month, so the same month of two years is counted apart.
    QMap<std::pair<int, int>, Count> byMonth;
    int newborns = 0;
    // A period without a day skips the query; it has no months either, so the result holds zero
    // totals and no rows.
    if (!p->isEmpty()) {
        stopIfCancelled(ctx);
        const census::Clause admitted = census::admittedIn(*p);
        db::Rows q =
            db::read(ctx.db,
                     QStringLiteral("SELECT P.AdmDate, ") + census::newOld() + QStringLiteral(", CASE WHEN ") +
                         census::isNewborn() +
                         QStringLiteral(" THEN 1 ELSE 0 END FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
                     admitted.params);
        while (q.next()) {
            const QDate d = db::fromDb(q.value(0)).date();
            Count& c = byMonth[{d.year(), d.month()}];
            // Only "N" counts as new; whatever else the expression gives is counted as returning.
            ++(q.value(1).toString() == u"N" ? c.isNew : c.returning);
            // The query gives 1 or 0 per admission, so adding them counts the newborns, who are
            // also included in new or returning.
            newborns += q.value(2).toInt();
        }
        stopIfCancelled(ctx);
    }

    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("Quarter"),
                               QStringLiteral("QuarterNo"),
                               QStringLiteral("Month"),
                               QStringLiteral("MonthNo"),
                               QStringLiteral("New"),
                               QStringLiteral("Returning"),
                               QStringLiteral("Total"),
                               QStringLiteral("PercentReturning"),
                               QStringLiteral("TotalPercentReturning")};
    QMap<QString, Count> byQuarter;
    Count all;
    // A first pass of its own, because a quarter's percentage needs all its months before the
    // first of its rows is written.
    for (const YearReportMonth& m : months) {
        const Count c = byMonth.value({m.year, m.month});
        Count& q = byQuarter[m.quarter];
        q.isNew += c.isNew;
        q.returning += c.returning;
        all.isNew += c.isNew;
        all.returning += c.returning;
    }
    for (const YearReportMonth& m : months) {
        // A month without admissions is not in the map and comes back as zeros, so it still gets a
        // row.
        const Count c = byMonth.value({m.year, m.month});
        const Count q = byQuarter.value(m.quarter);
        // The two numbers sort by time across years: May 2026 has quarter number 20262 and month
        // number 202605. Each percentage is worked out from counts: 3 returning of 12 give 25. The
        // quarter's percentage is repeated on each of its months.
        rows.rows.append(QVariantList{m.quarter, m.year * 10 + m.quarterNo, m.label, m.year * 100 + m.month, c.isNew,
                                      c.returning, c.total(),
                                      census::figureValue(census::percentOf(c.returning, c.total())),
                                      census::figureValue(census::percentOf(q.returning, q.total()))});
    }
    r.values.insert(QStringLiteral("TotalNew"), all.isNew);
    r.values.insert(QStringLiteral("TotalReturning"), all.returning);
    r.values.insert(QStringLiteral("TotalAdmissions"), all.total());
    // Worked out from the sums of the period, not as an average of the monthly percentages.
    r.values.insert(QStringLiteral("TotalPercentReturning"),
                    census::figureValue(census::percentOf(all.returning, all.total())));
    r.values.insert(QStringLiteral("Newborns"), newborns);
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- OccupancyRate.rpt ----

report::SourceResult occupancyRate(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const std::optional<census::Period> p = readYearPeriod(ctx, r);
    r.values.insert(QStringLiteral("HeaderLine"), passedYearLine(ctx, p));
    if (!p)
        return r;
    const QVector<YearReportMonth> months = yearReportMonths(*p);
    // Days are counted up to the day the report runs.
    const QDate today = yearRunMoment(ctx).date();
    // For a year run on 12/14/2026 the counting ends that day, not on 12/31. A period that starts
    // after the run day becomes one without days.
    const census::Period counted{p->from, std::min(p->to, today)};

    stopIfCancelled(ctx);
    // One bed count, read now, is used for every month of the period, past months included.
    const int beds = census::readRoomFile(ctx.db).beds();
    // Only the dates and services: a year's stays are many, and only their days are counted.
    const QVector<census::StayDates> stays = census::readStayDates(ctx.db, counted);
    stopIfCancelled(ctx);

    struct Figures {
        int days = 0;
        qint64 patientDays = 0;
        int discharges = 0;
        qint64 lengthsOfStay = 0;
        Figures& operator+=(const Figures& o)
        {
            // A field added to Figures must be listed here too, or the quarter and period sums
            // will miss it.
            return census::addEach(*this, o, &Figures::days, &Figures::patientDays, &Figures::discharges,
                                   &Figures::lengthsOfStay);
        }
    };
    QVector<Figures> ofMonth;
    QMap<QString, Figures> byQuarter;
    Figures all;
    for (const YearReportMonth& m : months) {
        Figures f;
        // A month after the run day ends before it starts here. It keeps its zero figures but is
        // still appended, so it gets a row.
        const census::Period days{m.days.from, std::min(m.days.to, counted.to)};
        if (!days.isEmpty()) {
            f.days = days.days();
            // Newborns are left out of the patient days, which feed both the daily census and the
            // occupancy rate.
            f.patientDays = census::patientDaysOf(stays, days, census::Newborns::LeftOut);
            const census::DischargeFigures d = census::dischargeFigures(stays, days);
            f.discharges = d.discharges;
            f.lengthsOfStay = d.lengthsOfStay;
        }
        // Kept in step with months: the loop that builds the rows reads both by the same index.
        ofMonth.append(f);
        byQuarter[m.quarter] += f;
        all += f;
    }
    using census::figureValue;
    // The rates are taken from summed figures, so long months weigh more. With 310 patient days in
    // 31 days and 560 in 28, the average is 870 / 59, about 14.7, not the 15 halfway between 10
    // and 20.
    const auto adc = [](const Figures& f) { return figureValue(census::averageDailyCensus(f.patientDays, f.days)); };
    const auto bor = [beds](const Figures& f) {
        return figureValue(census::bedOccupancyRate(f.patientDays, beds, f.days));
    };
    const auto alos = [](const Figures& f) {
        return figureValue(census::averageLengthOfStay(f.lengthsOfStay, f.discharges));
    };

    report::RowSet rows;
    rows.columns =
        QStringList{QStringLiteral("Quarter"),     QStringLiteral("QuarterNo"),     QStringLiteral("Month"),
                    QStringLiteral("MonthNo"),     QStringLiteral("Days"),          QStringLiteral("Beds"),
                    QStringLiteral("PatientDays"), QStringLiteral("ADC"),           QStringLiteral("BOR"),
                    QStringLiteral("Discharges"),  QStringLiteral("LengthsOfStay"), QStringLiteral("ALOS"),
                    QStringLiteral("TotalADC"),    QStringLiteral("TotalBOR"),      QStringLiteral("TotalALOS")};
    for (int i = 0; i < months.size(); ++i) {
        const YearReportMonth& m = months.at(i);
        const Figures& f = ofMonth.at(i);
        const Figures q = byQuarter.value(m.quarter);
        // The last three values belong to the quarter and repeat on each of its months.
        rows.rows.append(QVariantList{m.quarter, m.year * 10 + m.quarterNo, m.label, m.year * 100 + m.month, f.days,
                                      beds, f.patientDays, adc(f), bor(f), f.discharges, f.lengthsOfStay, alos(f),
                                      adc(q), bor(q), alos(q)});
    }
    r.values.insert(QStringLiteral("Beds"), beds);
    r.values.insert(QStringLiteral("TotalADC"), adc(all));
    r.values.insert(QStringLiteral("TotalBOR"), bor(all));
    r.values.insert(QStringLiteral("TotalALOS"), alos(all));
    // When no day was counted, this names the day before the period: a period from 01/01/2027 run
    // in 2026 gives 12/31/2026.
    r.values.insert(QStringLiteral("CountedTo"),
                    census::dateText(counted.isEmpty() ? p->from.addDays(-1) : counted.to));
    // A run on the last day itself is not partial, as that day is counted.
    r.values.insert(QStringLiteral("Partial"), !p->isEmpty() && today < p->to);
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

} // namespace reports
