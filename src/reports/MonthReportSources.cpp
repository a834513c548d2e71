// The month dialog's census and statistics reports: the daily census of a month by HMO, by service
// and by patient class, the summary of the hospital's statistics, the PhilHealth membership, the new
// admissions and re-admissions, the summary of the admission logbook, the occupancy by accommodation
// and the admissions by service, source and new or old.
#include "reports/MonthReportSources.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/CensusFigures.h"
#include "reports/MonthReports.h"
#include "reports/Patient_Data_MonthReports.h"
#include "reports/ReportSources.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace reports {

// Pairs the names of MonthSourceName with the functions of months; the two using directives let
// the table below list both without a prefix. A month report that has no pair here is not
// registered by this function.
void registerMonthReportSources()
{
    using namespace MonthSourceName;
    using namespace months;
    const std::initializer_list<std::pair<QString, report::Source>> sources{
        {CensusTotalHmo, censusTotalHmo},
        {CensusByService, censusByService},
        {CensusByPatientType, censusByPatientType},
        {SummaryOfHospitalStatistics, summaryOfHospitalStatistics},
        {Membership, membership},
        {AdmissionByCompany, admissionByCompany},
        {NewAdmissionAndReAdmission, newAdmissionAndReAdmission},
        {AdmissionLogbook, admissionLogbook},
        {PatientCaseReport, patientCaseReport},
        {SummaryAdmissionLogbook, summaryAdmissionLogbook},
        {DoctorsInvolvement, doctorsInvolvement},
        {Occupancy, occupancy},
        {PhilHealthMembers, philHealthMembers},
        {CensusHmoCompany, censusHmoCompany},
        {DirectToRoom, directToRoom},
        {AdmissionsByService, admissionsByService},
        {HmoAdmissions, hmoAdmissions},
    };
    // The name goes in as the key a report is asked for by, so it must match the name the report's
    // design uses.
    for (const auto& [name, source] : sources)
        report::registerSource(name, source);
}

namespace months {

// The month's name is written in English whatever the language of the workstation. 1 March 2024
// gives the fixed lead-in followed by "March 2024"; the day of the month does not show.
QString monthHeading(const QDate& day)
{
    return MonthText::ForTheMonthOf + QLocale(QLocale::English).toString(day, QStringLiteral("MMMM yyyy"));
}

// Reads pFrom and pTo into the period and leaves HeaderLine and Days in the result on the way. If
// either date cannot be read, it returns nothing and sets the message, and Days is not set.
std::optional<census::Period> readMonth(const report::SourceContext& ctx, report::SourceResult& r)
{
    const QString from = ctx.text(QStringLiteral("pFrom")).trimmed();
    const std::optional<QDate> f = census::parseReportDate(from);
    const std::optional<QDate> t = census::parseReportDate(ctx.text(QStringLiteral("pTo")));
    // Set before the dates are checked, so that a report with an invalid date still has a heading.
    // When pFrom is no date, the text as passed stands in for the month's name.
    r.values.insert(QStringLiteral("HeaderLine"), f ? monthHeading(*f) : MonthText::ForTheMonthOf + from);
    if (!f || !t) {
        r.message = SourceText::InvalidReportDate;
        return std::nullopt;
    }
    // A month in progress counts its days up to today, as the yearly report counts it.
    const census::Period p = census::Period{*f, *t}.countedTo(runDay(ctx));
    // Taken from the shortened period: on the 10th of a month that began on the 1st, the period
    // ends at today and not at the month's last day, and the averages that use it follow.
    r.values.insert(QStringLiteral("Days"), p.days());
    return p;
}

// The common start of the reports that take pFrom and pTo. It hands readMonth to openSource as the
// reader of the parameters, so each body is written against a period that was read and already cut
// at today.
report::SourceResult onMonth(const report::SourceContext& ctx,
                             const std::function<void(const census::Period&, report::SourceResult&)>& body)
{
    return openSource(ctx, readMonth, body);
}

// The period still comes from pFrom and pTo; pMonth and pYear only change the heading. They are
// not checked against the dates, so the caller must pass values that agree.
std::optional<census::Period> readMonthAndYear(const report::SourceContext& ctx, report::SourceResult& r)
{
    const std::optional<census::Period> p = readMonth(ctx, r);
    const QString mm = ctx.text(QStringLiteral("pMonth")).trimmed();
    bool number = false;
    const int month = mm.toInt(&number);
    // Replaces the heading readMonth has just set, also when the dates were invalid. A pMonth of
    // "3" with pYear "2024" gives "March 2024"; a pMonth that is not a number from 1 to 12, such
    // as "13" or "March", is printed as it was passed.
    r.values.insert(QStringLiteral("HeaderLine"),
                    MonthText::ForTheMonthOf +
                        (number && month >= 1 && month <= 12 ? QLocale(QLocale::English).monthName(month) : mm) +
                        QLatin1Char(' ') + ctx.text(QStringLiteral("pYear")).trimmed());
    return p;
}

// Loads a code table into memory once, so that naming a stay needs no query of its own. The select
// must give the code first and the name second. Both are trimmed, so look codes up trimmed; if a
// code comes twice, the later row wins.
QHash<QString, QString> codeNames(const QSqlDatabase& db, const QString& select)
{
    QHash<QString, QString> names;
    db::Rows q = db::read(db, select);
    while (q.next())
        names.insert(db::trimmedText(q.value(0)), db::trimmedText(q.value(1)));
    return names;
}

// Gives a text to print for any code: the "none" text for an empty code, the table's name for a
// known one, and the code itself when the table lacks it or its name is blank. Figures under an
// unknown code therefore stay visible in the report.
QString nameOf(const QHash<QString, QString>& names, const QString& code)
{
    if (code.isEmpty())
        return MonthText::None;
    const QString name = names.value(code);
    return name.isEmpty() ? code : name;
}

namespace {

// A sort key that puts the categories in name order, "(none)" after them.
QString categoryKey(const QString& name)
{
    // The leading digit sets the group and the upper-cased name the order within it: "Surgery"
    // becomes "0SURGERY". The callers go on with "2" and "3" for the lines that must follow all
    // categories. Names that differ only in case get the same key.
    return name == MonthText::None ? QStringLiteral("1") : QStringLiteral("0") + name.toUpper();
}

// The month a report of the RM heading (pHeading) names, with the heading as passed for its
// header; std::nullopt, with the message, when it names none.
std::optional<census::Period> readReportMonth(const report::SourceContext& ctx, report::SourceResult& r)
{
    const QString heading = ctx.text(QStringLiteral("pHeading")).trimmed();
    // The heading goes into the result before it is parsed, so it is printed even when no month
    // can be read from it.
    r.values.insert(QStringLiteral("HeaderLine"), heading);
    const std::optional<census::Period> named = parseReportMonthHeading(heading);
    if (!named) {
        r.message = SourceText::InvalidReportDate;
        return std::nullopt;
    }
    // The heading names a whole month; here it is cut at the day the report runs, as readMonth
    // does for its two dates.
    const census::Period p = named->countedTo(runDay(ctx));
    r.values.insert(QStringLiteral("Days"), p.days());
    return p;
}

// The day count the averages divide by: pDays as passed when it is a number, else the month's; a
// month in progress (counted up to today) divides by its days so far.
int daysPassed(const report::SourceContext& ctx, const census::Period& p)
{
    bool number = false;
    const int days = ctx.text(QStringLiteral("pDays")).trimmed().toInt(&number);
    // pDays counts only for a period that ended before today. For a month still running, or one
    // whose last day is today, p.to is not before the run day and the period's own days are used,
    // whatever was passed.
    return number && p.to < runDay(ctx) ? days : p.days();
}

// ---- The daily census of a month, by category ----

// A category's figures over the month: the census at each midnight, the admissions and the
// patient-days.
struct MatrixLine {
    QString name;
    QString id;
    QVector<int> census; // day 1 .. N
    int admissions = 0;
    qint64 patientDays = 0;
    // Tells whether a category earns a row. One nonzero figure is enough, so a category with no
    // admission in the month still shows when it had patients at a midnight or patient-days.
    bool any() const
    {
        return admissions || patientDays || std::any_of(census.cbegin(), census.cend(), [](int c) { return c; });
    }
    MatrixLine& operator+=(const MatrixLine& o)
    {
        // Adds day by day over this line's own length, so the other line must have at least as
        // many days. Both hold here because the lines are made by blank() with the same day count.
        // The name and code are left alone, and a total keeps its own.
        for (int i = 0; i < census.size(); ++i)
            census[i] += o.census.at(i);
        // The plain counters are listed by name: a figure added to MatrixLine must be added to
        // this list too, or the totals will leave it out.
        return census::addEach(*this, o, &MatrixLine::admissions, &MatrixLine::patientDays);
    }
};

// Which category a stay counts under (an empty name: it counts under none), and its code.
using CategoryOf = std::function<std::pair<QString, QString>(const census::Stay&)>;

// The matrix of the categories: one row per category with a figure, the newborns' row last, then
// the total lines "Total excluding newborns" and "Total" (set "totals"). Columns of both: Category,
// CategoryID, SortKey, IsNewborn, D1 .. D31 (the census at the midnight that ends each day of the
// month; empty past its last day), Admissions, PatientDays, ADC (patient-days / days; none for the
// newborns), Style.
report::SourceResult dailyCensusMatrix(const report::SourceContext& ctx, const CategoryOf& categoryOf)
{
    // Reads the stays once and adds each to one line, either its category's or the newborns'; the
    // rows and the two total lines are then built from those lines, so the totals agree with the
    // rows above them.
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const int days = p.days();
        QStringList columns{QStringLiteral("Category"), QStringLiteral("CategoryID"), QStringLiteral("SortKey"),
                            QStringLiteral("IsNewborn")};
        // There are 31 day columns in every month, so that the report's layout can stay fixed. In
        // a month of 28 days, D29 to D31 exist but hold no value.
        for (int d = 1; d <= 31; ++d)
            columns << QStringLiteral("D%1").arg(d);
        columns << QStringLiteral("Admissions") << QStringLiteral("PatientDays") << QStringLiteral("ADC")
                << QStringLiteral("Style");
        // Sizes the census to the month's days and fills it with zeros. The counting loop and
        // operator+= index into it without a test, so no line may be used before it has been
        // through here.
        const auto blank = [days](const QString& name, const QString& id) {
            MatrixLine l;
            l.name = name;
            l.id = id;
            l.census.fill(0, days);
            return l;
        };
        QMap<QString, MatrixLine> byCategory; // by sort key
        MatrixLine newborns = blank(MonthText::Newborns, QString());
        stopIfCancelled(ctx);
        for (const census::Stay& s : census::readStays(ctx.db, p)) {
            // A newborn goes to the one shared line whatever its service or class; any other stay
            // is redirected below to the line of its category.
            MatrixLine* l = &newborns;
            if (!s.newborn) {
                const auto [name, id] = categoryOf(s);
                if (name.isEmpty())
                    continue;
                // The code is part of the key, so two codes with the same name keep a row each,
                // next to each other. The tab sorts before any printable character, which puts all
                // rows of "0SURGERY" ahead of "0SURGERY WARD".
                auto it = byCategory.find(categoryKey(name) + QLatin1Char('\t') + id);
                if (it == byCategory.end())
                    it = byCategory.insert(categoryKey(name) + QLatin1Char('\t') + id, blank(name, id));
                // Points into the map and is used only until the end of this turn of the loop,
                // before another category can be inserted.
                l = &*it;
            } else if (categoryOf(s).first.isEmpty()) {
                // A report that leaves out a stay leaves out the newborn as well: in the HMO
                // census the newborns' line holds only those admitted under the HMO plan.
                continue;
            }
            // Index 0 is the first day of the period and becomes column D1. A patient who stays
            // over three midnights of the month adds 1 to three columns, but at most 1 to the
            // admissions.
            for (int d = 0; d < days; ++d)
                l->census[d] += s.confinedAtEndOf(p.from.addDays(d)) ? 1 : 0;
            l->admissions += s.admittedIn(p) ? 1 : 0;
            // The period is passed along because a stay can begin before the month or go on after
            // it, and only its part within the month belongs here.
            l->patientDays += census::patientDays(s.admDate, s.dcrDate, p);
        }
        stopIfCancelled(ctx);
        // The style argument is the name of a total line, or empty for a plain row; it is turned
        // into the style "total" only at the end. The name is needed because the two totals
        // differ: the one with the newborns has no average census, the one without them has it.
        const auto row = [&](const MatrixLine& l, const QString& key, bool newborn, const QString& style) {
            QVariantList v{l.name, l.id, key, newborn};
            for (int d = 0; d < 31; ++d)
                v << (d < days ? QVariant(l.census.at(d)) : QVariant());
            v << l.admissions << l.patientDays
              << (newborn || style == MonthText::Total
                      ? QVariant()
                      : census::figureValue(census::averageDailyCensus(l.patientDays, days)))
              << (style.isEmpty() ? QString() : QStringLiteral("total"));
            return v;
        };
        report::RowSet rows;
        rows.columns = columns;
        // Sums the rows as they are written, without the newborns; the grand total starts from a
        // copy of it.
        MatrixLine patients = blank(MonthText::TotalWithoutNewborns, QString());
        for (auto it = byCategory.cbegin(); it != byCategory.cend(); ++it) {
            if (!it->any())
                continue;
            rows.rows.append(row(*it, it.key(), false, QString()));
            patients += *it;
        }
        if (newborns.any())
            rows.rows.append(row(newborns, QStringLiteral("2"), true, QString()));
        report::RowSet totals;
        totals.columns = columns;
        MatrixLine all = patients;
        // The copy brings the name of the smaller total with it, and adding a line does not change
        // the name, so it is set by hand.
        all.name = MonthText::Total;
        all += newborns;
        totals.rows.append(row(patients, QString(), false, MonthText::TotalWithoutNewborns));
        totals.rows.append(row(all, QString(), false, MonthText::Total));
        r.sets.insert(QStringLiteral("rows"), rows);
        r.sets.insert(QStringLiteral("totals"), totals);
        // Counts the rows written, so the newborns' row is included when there is one.
        r.values.insert(QStringLiteral("Categories"), int(rows.rows.size()));
    });
}

} // namespace

report::SourceResult censusTotalHmo(const report::SourceContext& ctx)
{
    // The HMO admissions, each under the HMO of its account.
    const QHash<QString, QString> companies =
        codeNames(ctx.db, QStringLiteral("SELECT AccountNum, Company FROM Build_File.tbCoCompany"));
    // The empty pair for a plan other than "I" makes the matrix skip the stay. An HMO admission
    // without an account is kept under a text of its own, and one whose account is not in the
    // company table appears under its account number.
    return dailyCensusMatrix(ctx, [&](const census::Stay& s) -> std::pair<QString, QString> {
        if (s.hospPlan != u"I")
            return {};
        return {s.accountNumII.isEmpty() ? MonthText::NoHmoAccount : nameOf(companies, s.accountNumII),
                s.accountNumII};
    });
}

report::SourceResult censusByService(const report::SourceContext& ctx)
{
    const QHash<QString, QString> services =
        codeNames(ctx.db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
    // No stay is skipped here: nameOf gives a text for an empty or unknown service too, so the
    // total covers all patients. The census by patient class works the same way.
    return dailyCensusMatrix(ctx, [&](const census::Stay& s) -> std::pair<QString, QString> {
        return {nameOf(services, s.serviceId), s.serviceId};
    });
}

report::SourceResult censusByPatientType(const report::SourceContext& ctx)
{
    const QHash<QString, QString> classes = codeNames(
        ctx.db, QStringLiteral("SELECT PatientClassID, PatientClass FROM Build_File.tbCoPatientClass"));
    return dailyCensusMatrix(ctx, [&](const census::Stay& s) -> std::pair<QString, QString> {
        return {nameOf(classes, s.patientClass), s.patientClass};
    });
}

// ---- MonthlySummaryOfHospitalStatistics.rpt ----

report::SourceResult summaryOfHospitalStatistics(const report::SourceContext& ctx)
{
    // Sorts the same stays four times, by service, plan, membership and class, and takes the
    // hospital's rates from one sum made beforehand. Newborns are kept out of all of it except
    // their own line.
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const QVector<census::Stay> stays = census::readStays(ctx.db, p);
        const census::RoomFile rooms = census::readRoomFile(ctx.db);
        const QHash<QString, QString> services =
            codeNames(ctx.db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
        const QHash<QString, QString> memberships =
            codeNames(ctx.db, QStringLiteral("SELECT PHICCode, PHICDescription FROM Patient_Data.tbAdmPHICTable"));
        const QHash<QString, QString> classes =
            codeNames(ctx.db, QStringLiteral("SELECT PatientClassID, PatientClass FROM Build_File.tbCoPatientClass"));
        stopIfCancelled(ctx);

        struct Line {
            int isNew = 0, old = 0, alive = 0, under48 = 0, over48 = 0, discharges = 0;
            qint64 patientDays = 0, lengthsOfStay = 0;
            // Admissions, discharges and patient-days each follow their own rule. A patient
            // admitted on 28 March and discharged on 5 April gives April one discharge and the
            // whole length of stay, but no admission, and only the patient-days that fall in
            // April.
            void add(const census::Stay& s, const census::Period& p)
            {
                if (s.admittedIn(p))
                    ++(s.isNew ? isNew : old);
                if (s.dischargedIn(p)) {
                    ++discharges;
                    lengthsOfStay += s.lengthOfStay();
                    // Each discharge lands in exactly one of three counters, so alive, under 48
                    // hours and over 48 hours add up to the discharges.
                    if (!s.death)
                        ++alive;
                    else
                        ++(s.within48h ? under48 : over48);
                }
                patientDays += census::patientDays(s.admDate, s.dcrDate, p);
            }
            Line& operator+=(const Line& o)
            {
                // Each figure of Line must be in this list; one that is left out would be right in
                // the rows and zero in the totals.
                return census::addEach(*this, o, &Line::isNew, &Line::old, &Line::alive, &Line::under48, &Line::over48,
                                       &Line::discharges, &Line::patientDays, &Line::lengthsOfStay);
            }
        };
        // The hospital without its newborns: every group adds up to it.
        Line hospital, newborns;
        // This sum must be complete before the first row is appended, because the rows take their
        // percentage of the patient-days from it.
        for (const census::Stay& s : stays)
            (s.newborn ? newborns : hospital).add(s, p);

        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Dimension"),
                                   QStringLiteral("DimensionOrder"),
                                   QStringLiteral("Category"),
                                   QStringLiteral("SortKey"),
                                   QStringLiteral("New"),
                                   QStringLiteral("Old"),
                                   QStringLiteral("Admissions"),
                                   QStringLiteral("DischargedAlive"),
                                   QStringLiteral("DeathsUnder48h"),
                                   QStringLiteral("DeathsOver48h"),
                                   QStringLiteral("PatientDays"),
                                   QStringLiteral("ALOS"),
                                   QStringLiteral("PercentPatientDays"),
                                   QStringLiteral("Style")};
        // The percentage is measured against the whole hospital and not the group, so the total
        // line of each group stands for all its patient-days. The newborns get none, as their days
        // are not in that figure.
        const auto append = [&](const QString& dimension, int order, const QString& category, const QString& key,
                                const Line& l, const QString& style, bool newborn) {
            rows.rows.append(QVariantList{
                dimension, order, category, key, l.isNew, l.old, l.isNew + l.old, l.alive, l.under48, l.over48,
                l.patientDays, census::figureValue(census::averageLengthOfStay(l.lengthsOfStay, l.discharges)),
                newborn ? QVariant() : percentValue(l.patientDays, hospital.patientDays), style});
        };
        using Name = std::function<QString(const census::Stay&)>;
        // Each entry is a group's title and the function that names a stay's category in it. The
        // place in the list becomes DimensionOrder, and the service group must stay first because
        // the newborns' line is attached to index 0.
        const QVector<std::pair<QString, Name>> dimensions{
            {QStringLiteral("By Service"), [&](const census::Stay& s) { return nameOf(services, s.serviceId); }},
            {QStringLiteral("By Hospitalization Plan"),
             [](const census::Stay& s) { return census::planText(s.hospPlan); }},
            {QStringLiteral("By PhilHealth Membership"),
             [&](const census::Stay& s) {
                 // An empty membership and the code "NN", in either case, are counted together.
                 // Other codes are named from the membership table, or shown as they are when it
                 // does not have them.
                 return s.medicareType.isEmpty() || s.medicareType.compare(u"NN", Qt::CaseInsensitive) == 0
                            ? QStringLiteral("NON-PHIC")
                            : nameOf(memberships, s.medicareType);
             }},
            {QStringLiteral("By Patient Class"),
             [&](const census::Stay& s) { return nameOf(classes, s.patientClass); }},
        };
        for (int d = 0; d < dimensions.size(); ++d) {
            const auto& [dimension, name] = dimensions.at(d);
            QMap<QString, std::pair<QString, Line>> byCategory; // by sort key
            for (const census::Stay& s : stays) {
                if (s.newborn)
                    continue;
                const QString category = name(s);
                // The key is made from the name alone, unlike in the daily census: two codes with
                // the same name share one row here. Indexing creates the entry with zero figures
                // on the first stay.
                auto& entry = byCategory[categoryKey(category)];
                entry.first = category;
                entry.second.add(s, p);
            }
            Line total;
            for (auto it = byCategory.cbegin(); it != byCategory.cend(); ++it) {
                append(dimension, d + 1, it->first, it.key(), it->second, QString(), false);
                total += it->second;
            }
            // The keys "2" and "3" keep the total and then the newborns behind the categories,
            // whose keys begin with "0" or "1".
            append(dimension, d + 1, MonthText::Total, QStringLiteral("2"), total, QStringLiteral("total"), false);
            // The newborns stand apart, under the services, after the total they are not part of.
            if (d == 0)
                append(dimension, d + 1, MonthText::Newborns, QStringLiteral("3"), newborns, QString(), true);
        }
        r.sets.insert(QStringLiteral("rows"), rows);

        // The hospital's use of its beds over the month, newborns left out.
        const int days = p.days();
        const int beds = rooms.beds();
        const int deaths = hospital.under48 + hospital.over48;
        r.values.insert(QStringLiteral("Beds"), beds);
        r.values.insert(QStringLiteral("PatientDays"), hospital.patientDays);
        r.values.insert(QStringLiteral("ADC"),
                        census::figureValue(census::averageDailyCensus(hospital.patientDays, days)));
        r.values.insert(QStringLiteral("BOR"),
                        census::figureValue(census::bedOccupancyRate(hospital.patientDays, beds, days)));
        r.values.insert(QStringLiteral("ALOS"),
                        census::figureValue(census::averageLengthOfStay(hospital.lengthsOfStay, hospital.discharges)));
        r.values.insert(QStringLiteral("GrossDeathRate"),
                        census::figureValue(census::grossDeathRate(deaths, hospital.discharges)));
        // The net rate is given the deaths within 48 hours as well, because it leaves them out;
        // the gross rate counts all deaths.
        r.values.insert(QStringLiteral("NetDeathRate"),
                        census::figureValue(census::netDeathRate(deaths, hospital.under48, hospital.discharges)));
        r.values.insert(QStringLiteral("Admissions"), hospital.isNew + hospital.old);
        r.values.insert(QStringLiteral("Discharges"), hospital.discharges);
        r.values.insert(QStringLiteral("Deaths"), deaths);
    });
}

// ---- Membership.rpt ----

report::SourceResult membership(const report::SourceContext& ctx)
{
    // Turns the procedure's lines into one row for each PhilHealth membership, a subtotal, a
    // single line for all patients without PhilHealth, and the total. Newborns go to two values of
    // their own and to no row.
    return openSource(ctx, readReportMonth, [&](const census::Period& p, report::SourceResult& r) {
        const int days = daysPassed(ctx, p);
        const report::RowSet lines = Patient_Data::sp_Adm_Membership(ctx.db, p.from, p.to);
        stopIfCancelled(ctx);
        struct Line {
            int admissions = 0, withNumber = 0, discharges = 0, deaths = 0;
            qint64 patientDays = 0, lengthsOfStay = 0;
            Line& operator+=(const Line& o)
            {
                return census::addEach(*this, o, &Line::admissions, &Line::withNumber, &Line::discharges, &Line::deaths,
                                       &Line::patientDays, &Line::lengthsOfStay);
            }
        };
        // The values are given by position, so they must stay in the order in which Line declares
        // its fields; swapping two of the fields would silently swap their figures.
        const auto lineOf = [&lines](int i) {
            return Line{lines.value(i, QStringLiteral("Admissions")).toInt(),
                        lines.value(i, QStringLiteral("WithPHICNumber")).toInt(),
                        lines.value(i, QStringLiteral("Discharges")).toInt(),
                        lines.value(i, QStringLiteral("Deaths")).toInt(),
                        lines.value(i, QStringLiteral("PatientDays")).toLongLong(),
                        lines.value(i, QStringLiteral("LengthsOfStay")).toLongLong()};
        };
        Line philHealth, nonPhilHealth, newborns;
        QVector<std::pair<QString, Line>> categories;
        for (int i = 0; i < lines.rows.size(); ++i) {
            const Line l = lineOf(i);
            // Tested before the membership, so a newborn with PhilHealth counts as a newborn and
            // not in its membership's row.
            if (lines.value(i, QStringLiteral("IsNewborn")).toBool())
                newborns += l;
            else if (lines.value(i, QStringLiteral("IsPhilHealth")).toBool()) {
                categories.append({lines.value(i, QStringLiteral("Membership")).toString(), l});
                philHealth += l;
            } else {
                nonPhilHealth += l;
            }
        }
        // The total must be finished before append is first used, since each row's percentage of
        // the admissions is taken from it.
        Line total = philHealth;
        total += nonPhilHealth;
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("Membership"), QStringLiteral("Admissions"), QStringLiteral("Percent"),
                        QStringLiteral("Discharges"), QStringLiteral("Deaths"),     QStringLiteral("PatientDays"),
                        QStringLiteral("ADC"),        QStringLiteral("ALOS"),       QStringLiteral("Style")};
        const auto append = [&](const QString& name, const Line& l, const QString& style) {
            rows.rows.append(
                QVariantList{name, l.admissions, percentValue(l.admissions, total.admissions), l.discharges, l.deaths,
                             l.patientDays, census::figureValue(census::averageDailyCensus(l.patientDays, days)),
                             census::figureValue(census::averageLengthOfStay(l.lengthsOfStay, l.discharges)), style});
        };
        for (const auto& [name, l] : categories)
            append(name, l, QString());
        // The subtotal, the line without PhilHealth and the total are written even when they are
        // zero, so these three close the table in any month.
        append(MonthText::PhilHealthSubtotal, philHealth, QStringLiteral("bold"));
        append(MonthText::NonPhilHealth, nonPhilHealth, QString());
        append(MonthText::Total, total, QStringLiteral("total"));
        r.sets.insert(QStringLiteral("rows"), rows);
        // Comes from the total without newborns, like the rows; the newborns' own numbers are not
        // in it.
        r.values.insert(QStringLiteral("WithPHICNumber"), total.withNumber);
        r.values.insert(QStringLiteral("NewbornAdmissions"), newborns.admissions);
        r.values.insert(QStringLiteral("NewbornPatientDays"), newborns.patientDays);
        r.values.insert(QStringLiteral("PassedDays"), days);
    });
}

// ---- rptTotalNewAdmissionAndReAdmission.rpt ----

report::SourceResult newAdmissionAndReAdmission(const report::SourceContext& ctx)
{
    // The procedure gives new admissions and re-admissions per service; the percentage is the
    // share of re-admissions. A service with 40 new and 10 again has a total of 50, and its
    // percentage is that of 10 in 50.
    return openSource(ctx, readReportMonth, [&](const census::Period& p, report::SourceResult& r) {
        const report::RowSet services = Patient_Data::sp_Adm_NewAdmissionAndReAdmission(ctx.db, p.from, p.to);
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Service"),           QStringLiteral("ServiceID"),
                                   QStringLiteral("IsNewborn"),         QStringLiteral("New"),
                                   QStringLiteral("ReAdmission"),       QStringLiteral("Total"),
                                   QStringLiteral("PercentReAdmission")};
        int allNew = 0, allAgain = 0, newbornNew = 0, newbornAgain = 0;
        for (int i = 0; i < services.rows.size(); ++i) {
            const int isNew = services.value(i, QStringLiteral("New")).toInt();
            const int again = services.value(i, QStringLiteral("ReAdmission")).toInt();
            // Added before the newborns are set apart, so the totals of this report include them,
            // unlike those of the membership and statistics reports.
            allNew += isNew;
            allAgain += again;
            // The newborns' services make one line, after the others.
            if (services.value(i, QStringLiteral("IsNewborn")).toBool()) {
                newbornNew += isNew;
                newbornAgain += again;
                continue;
            }
            rows.rows.append(QVariantList{services.value(i, QStringLiteral("Service")),
                                          services.value(i, QStringLiteral("ServiceID")), false, isNew, again,
                                          isNew + again, percentValue(again, isNew + again)});
        }
        // Written in every month, also with zeros. The services of the newborns are merged, so the
        // line carries one fixed code instead of theirs.
        rows.rows.append(QVariantList{MonthText::Newborns, QStringLiteral("13"), true, newbornNew, newbornAgain,
                                      newbornNew + newbornAgain,
                                      percentValue(newbornAgain, newbornNew + newbornAgain)});
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("TotalNew"), allNew);
        r.values.insert(QStringLiteral("TotalReAdmission"), allAgain);
        r.values.insert(QStringLiteral("TotalAdmissions"), allNew + allAgain);
        r.values.insert(QStringLiteral("TotalPercentReAdmission"), percentValue(allAgain, allNew + allAgain));
    });
}

// ---- MonthlySummaryAdmLogbook.rpt ----

report::SourceResult summaryAdmissionLogbook(const report::SourceContext& ctx)
{
    // Spreads the stays over the days of the month: an admission counts on its day of admission, a
    // discharge on its day of discharge, and the census is worked out afterwards for each
    // midnight.
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const QVector<census::Stay> stays = census::readStays(ctx.db, p);
        stopIfCancelled(ctx);
        struct Day {
            int isNew = 0, old = 0, er = 0, opd = 0, direct = 0, philHealth = 0, newborns = 0, discharges = 0,
                deaths = 0, census = 0;
        };
        const int days = p.days();
        QVector<Day> byDay(days);
        // Newborns count in their own column only; every other column, the census among them, leaves
        // them out, as the statistics and the daily census do.
        for (const census::Stay& s : stays) {
            if (s.newborn) {
                // This test also guards the index: only a date within the period gives a place
                // inside byDay. With a period from the 1st, an admission on the 5th goes to index
                // 4.
                if (s.admittedIn(p))
                    ++byDay[int(p.from.daysTo(s.admDate.date()))].newborns;
                continue;
            }
            if (s.admittedIn(p)) {
                Day& d = byDay[int(p.from.daysTo(s.admDate.date()))];
                ++(s.isNew ? d.isNew : d.old);
                // Any source other than ER and OPD counts as direct, an empty one too, so the
                // three columns add up to new plus old.
                ++(s.source == u"ER" ? d.er : (s.source == u"OPD" ? d.opd : d.direct));
                d.philHealth += s.philHealth ? 1 : 0;
            }
            // Tested apart from the admission, because a stay can have both in the month, on
            // different days, or only one of them.
            if (s.dischargedIn(p)) {
                Day& d = byDay[int(p.from.daysTo(s.dcrDate.date()))];
                ++d.discharges;
                d.deaths += s.death ? 1 : 0;
            }
        }
        // The census is a level and not a flow: it is counted afresh from the stays for each day
        // and not derived from the day's admissions and discharges.
        for (int i = 0; i < days; ++i)
            byDay[i].census = census::censusOf(stays, p.from.addDays(i), census::Newborns::LeftOut);
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Date"),     QStringLiteral("New"),        QStringLiteral("Old"),
                                   QStringLiteral("Total"),    QStringLiteral("ER"),         QStringLiteral("OPD"),
                                   QStringLiteral("Direct"),   QStringLiteral("PhilHealth"), QStringLiteral("NonPHIC"),
                                   QStringLiteral("Newborns"), QStringLiteral("Discharges"), QStringLiteral("Deaths"),
                                   QStringLiteral("Census")};
        Day total;
        for (int i = 0; i < days; ++i) {
            const Day& d = byDay.at(i);
            const int all = d.isNew + d.old;
            rows.rows.append(QVariantList{p.from.addDays(i), d.isNew, d.old, all, d.er, d.opd, d.direct, d.philHealth,
                                          all - d.philHealth, d.newborns, d.discharges, d.deaths, d.census});
            total.isNew += d.isNew;
            total.old += d.old;
            total.er += d.er;
            total.opd += d.opd;
            total.direct += d.direct;
            total.philHealth += d.philHealth;
            total.newborns += d.newborns;
            total.discharges += d.discharges;
            total.deaths += d.deaths;
            // Assigned and not added: summing the daily census would count a patient once for each
            // night. The total line shows how many were confined at the end of the period.
            total.census = d.census; // the last day's
        }
        r.sets.insert(QStringLiteral("rows"), rows);
        const int all = total.isNew + total.old;
        // The midnight before the first day gives the patients the month opened with. An empty
        // period has no such day and gets 0.
        r.values.insert(QStringLiteral("CensusAtStart"),
                        p.isEmpty() ? 0 : census::censusOf(stays, p.from.addDays(-1), census::Newborns::LeftOut));
        r.values.insert(QStringLiteral("TotalNew"), total.isNew);
        r.values.insert(QStringLiteral("TotalOld"), total.old);
        r.values.insert(QStringLiteral("TotalAdmissions"), all);
        r.values.insert(QStringLiteral("TotalER"), total.er);
        r.values.insert(QStringLiteral("TotalOPD"), total.opd);
        r.values.insert(QStringLiteral("TotalDirect"), total.direct);
        r.values.insert(QStringLiteral("TotalPhilHealth"), total.philHealth);
        r.values.insert(QStringLiteral("TotalNonPHIC"), all - total.philHealth);
        r.values.insert(QStringLiteral("TotalNewborns"), total.newborns);
        r.values.insert(QStringLiteral("TotalDischarges"), total.discharges);
        r.values.insert(QStringLiteral("TotalDeaths"), total.deaths);
        r.values.insert(QStringLiteral("TotalCensus"), total.census);
    });
}

// ---- OccupanyReport.rpt ----

report::SourceResult occupancy(const report::SourceContext& ctx)
{
    return onMonth(ctx, [&](const census::Period& p, report::SourceResult& r) {
        const int days = daysPassed(ctx, p);
        // Not const, because the calculated columns are added to the procedure's own rows, which
        // then go out as the report's rows.
        report::RowSet rows = Patient_Data::sp_Adm_OccupanyReport(ctx.db, p.from, p.to);
        stopIfCancelled(ctx);
        int rooms = 0, beds = 0, admissions = 0;
        qint64 patientDays = 0;
        // Looked up once and used for each row below. The procedure must return both columns,
        // since the index goes to at() without a test.
        const int bedsColumn = rows.column(QStringLiteral("Beds"));
        const int pdColumn = rows.column(QStringLiteral("PatientDays"));
        for (int i = 0; i < rows.rows.size(); ++i) {
            rooms += rows.value(i, QStringLiteral("Rooms")).toInt();
            beds += rows.rows.at(i).at(bedsColumn).toInt();
            patientDays += rows.rows.at(i).at(pdColumn).toLongLong();
            admissions += rows.value(i, QStringLiteral("Admissions")).toInt();
        }
        // Widened to 64 bits before multiplying. An accommodation with 20 beds has 600 bed-days in
        // 30 days.
        census::addColumn(rows, QStringLiteral("BedDays"),
                          [&](int i) { return qint64(rows.rows.at(i).at(bedsColumn).toInt()) * days; });
        census::addColumn(rows, QStringLiteral("Occupancy"), [&](int i) {
            return census::figureValue(census::bedOccupancyRate(rows.rows.at(i).at(pdColumn).toLongLong(),
                                                                rows.rows.at(i).at(bedsColumn).toInt(), days));
        });
        census::addColumn(rows, QStringLiteral("ADC"), [&](int i) {
            return census::figureValue(census::averageDailyCensus(rows.rows.at(i).at(pdColumn).toLongLong(), days));
        });
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("PassedDays"), days);
        r.values.insert(QStringLiteral("TotalRooms"), rooms);
        r.values.insert(QStringLiteral("TotalBeds"), beds);
        r.values.insert(QStringLiteral("TotalBedDays"), qint64(beds) * days);
        r.values.insert(QStringLiteral("TotalPatientDays"), patientDays);
        // Worked out from the summed patient-days and beds, not as an average of the rows' rates,
        // so that a large accommodation weighs more than a small one.
        r.values.insert(QStringLiteral("TotalOccupancy"),
                        census::figureValue(census::bedOccupancyRate(patientDays, beds, days)));
        r.values.insert(QStringLiteral("TotalADC"), census::figureValue(census::averageDailyCensus(patientDays, days)));
        r.values.insert(QStringLiteral("TotalAdmissions"), admissions);
    });
}

// ---- TotalAdmissionBaseonAdmitting_ByService.rpt ----

report::SourceResult admissionsByService(const report::SourceContext& ctx)
{
    // Counts admissions straight from the patient table instead of reading whole stays, since this
    // report needs neither census nor patient-days. The heading comes from pMonth and pYear, the
    // rows from the dates.
    return openSource(ctx, readMonthAndYear, [&](const census::Period& p, report::SourceResult& r) {
        struct Line {
            int er = 0, opd = 0, direct = 0, isNew = 0, old = 0;
            // Each admission adds one to a source and one to new or old, so this sum equals isNew
            // plus old.
            int total() const { return er + opd + direct; }
            Line& operator+=(const Line& o)
            {
                return census::addEach(*this, o, &Line::er, &Line::opd, &Line::direct, &Line::isNew, &Line::old);
            }
        };
        QHash<QString, Line> byService;
        // An empty period skips the query, but the rest still runs, and the report shows the
        // newborns' line and totals of zero.
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            const census::Clause admitted = census::admittedIn(p);
            db::Rows q =
                db::read(ctx.db,
                         QStringLiteral("SELECT P.ServiceID, ") + census::sourceOfAdmission() + QStringLiteral(", ") +
                             census::newOld() + QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
                         admitted.params);
            while (q.next()) {
                // The columns are read by position: service, source, new or old. The service code
                // is trimmed to match the keys of codeNames, and a service seen for the first time
                // starts from zeros.
                Line& l = byService[db::trimmedText(q.value(0))];
                const QString source = q.value(1).toString();
                ++(source == u"ER" ? l.er : (source == u"OPD" ? l.opd : l.direct));
                // Only "N" counts as new; any other value counts as old.
                ++(q.value(2).toString() == u"N" ? l.isNew : l.old);
            }
        }
        const QHash<QString, QString> names =
            codeNames(ctx.db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
        struct Row {
            QString name, id, key;
            Line line;
        };
        QVector<Row> services;
        Line newborns, total;
        for (auto it = byService.cbegin(); it != byService.cend(); ++it) {
            // Added before the newborns are split off, so the report's totals include them.
            total += *it;
            if (census::isNewbornService(it.key())) {
                newborns += *it;
                continue;
            }
            const QString name = nameOf(names, it.key());
            services.append({name, it.key(), categoryKey(name), *it});
        }
        // The hash gives its services in no fixed order, so they are sorted by name here, those
        // without a name last. The code decides between equal names, which keeps the order the
        // same from one run to the next.
        std::sort(services.begin(), services.end(),
                  [](const Row& a, const Row& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Service"), QStringLiteral("ServiceID"), QStringLiteral("IsNewborn"),
                                   QStringLiteral("ER"),      QStringLiteral("OPD"),       QStringLiteral("Direct"),
                                   QStringLiteral("Total"),   QStringLiteral("New"),       QStringLiteral("Old")};
        const auto append = [&](const QString& name, const QString& id, const Line& l, bool newborn) {
            rows.rows.append(QVariantList{name, id, newborn, l.er, l.opd, l.direct, l.total(), l.isNew, l.old});
        };
        for (const Row& s : services)
            append(s.name, s.id, s.line, false);
        // Stands after the sorted services and is written even without newborns; it merges all
        // newborn services under one fixed code.
        append(MonthText::Newborns, QStringLiteral("13"), newborns, true);
        r.sets.insert(QStringLiteral("rows"), rows);
        r.values.insert(QStringLiteral("TotalER"), total.er);
        r.values.insert(QStringLiteral("TotalOPD"), total.opd);
        r.values.insert(QStringLiteral("TotalDirect"), total.direct);
        r.values.insert(QStringLiteral("TotalAdmissions"), total.total());
        r.values.insert(QStringLiteral("TotalNew"), total.isNew);
        r.values.insert(QStringLiteral("TotalOld"), total.old);
    });
}

} // namespace months

} // namespace reports
