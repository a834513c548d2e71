// The date dialog's census reports: the census by station and its summary, the alphabetical census,
// the grand census, the statistics and their deaths, the narrative with its occupancy and doctors,
// the financial status with its sections, the census with deposits, the nursing statistics and the
// census by room status.
#include "platform/db/Rows.h"
#include "platform/report/Template.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/DateReportSources.h"
#include "reports/MonthReports.h"
#include "reports/Patient_Data_DateReports.h"
#include "reports/Patient_Data_DirectReports.h"
#include "reports/ReportSources.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <array>

namespace reports::dates {

namespace {

// The time comes from the run's context and not from the clock, so lines built from one context
// print the same time.
QString printedNow(const report::SourceContext& ctx)
{
    return report::formatValue(ctx.now, report::Format::DateTime);
}

// The census of d (the described rows of sp_Adm_CensusByStation) with the account figures of each
// admission as of the run: Charges, PF, Deposits, Payments, Balance (numbers).
struct CensusAccounts {
    report::RowSet rows;
    // Entry i belongs to row i in the order read. Sorting rows breaks that link, so figures must
    // be used before a sort or not at all.
    QVector<census::AccountFigures> figures; // of each row
    census::AccountFigures total;
};
// Reads the census rows and the account figures separately and joins them here by IDNum, which is
// why IDNum is added to whatever columns the caller needs. Each row gets its five amounts as
// columns, and the sums over the rows go into total.
CensusAccounts censusWithAccounts(const QSqlDatabase& db, const QDate& d, const census::Needed& needed)
{
    CensusAccounts out;
    out.rows = Patient_Data::sp_Adm_CensusByStation(db, d, QString(), census::neededWith(needed, {QStringLiteral("IDNum")}));
    const census::Clause confined = census::confinedAtEndOf(d);
    // The accounts are asked for once, for every admission confined at the end of d, instead of
    // row by row.
    const QHash<QString, census::AccountFigures> accounts = census::accountFigures(
        db, {QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE ") + confined.sql, confined.params});
    const int id = out.rows.column(QStringLiteral("IDNum"));
    QVector<census::AccountFigures>& figures = out.figures;
    for (const QVariantList& row : out.rows.rows) {
        // An admission without an entry gets default figures, so the list keeps one entry for each
        // row.
        figures.append(accounts.value(row.at(id).toString()));
        // The sums are kept in the figures' own type and turned into double only when they are put
        // into the result.
        out.total.charges += figures.last().charges;
        out.total.pf += figures.last().pf;
        out.total.deposits += figures.last().deposits;
        out.total.payments += figures.last().payments;
        out.total.balance += figures.last().balance;
    }
    // addColumn calls back with a row number, which finds the right figures because the rows have
    // not been sorted yet.
    census::addColumn(out.rows, QStringLiteral("Charges"), [&](int r) { return figures.at(r).charges.toDouble(); });
    census::addColumn(out.rows, QStringLiteral("PF"), [&](int r) { return figures.at(r).pf.toDouble(); });
    census::addColumn(out.rows, QStringLiteral("Deposits"), [&](int r) { return figures.at(r).deposits.toDouble(); });
    census::addColumn(out.rows, QStringLiteral("Payments"), [&](int r) { return figures.at(r).payments.toDouble(); });
    census::addColumn(out.rows, QStringLiteral("Balance"), [&](int r) { return figures.at(r).balance.toDouble(); });
    return out;
}

// The census of d with its accounts, read once in a report run (the financial status and its
// summary), with every column: the parts of a run print different ones.
CensusAccounts censusWithAccounts(const report::SourceContext& ctx, const QDate& d)
{
    // The key carries the day, so two days in one run are kept apart. The overload that takes a
    // list of columns is not stored under it, so a narrow read cannot reach a part that needs
    // more. The value is returned by copy, and a caller may sort its rows without disturbing the
    // other parts.
    return ctx.readOnce<CensusAccounts>(QStringLiteral("censusWithAccounts ") + d.toString(Qt::ISODate),
                                        [&] { return censusWithAccounts(ctx.db, d, std::nullopt); });
}

// The day in pDate of a census with accounts: the header line "As of 12:00 midnight, d; amounts as
// of <now>" goes into r; nothing when the day cannot be read.
std::optional<QDate> censusDayOf(const report::SourceContext& ctx, report::SourceResult& r)
{
    // This call already puts in a header line, and for an unreadable day that line stays with the
    // text as passed. For a readable day the insert below replaces it with the longer one.
    const std::optional<QDate> d = readDay(ctx, QStringLiteral("pDate"), r, QStringLiteral("As of 12:00 midnight, "));
    if (!d)
        return std::nullopt;
    r.values.insert(QStringLiteral("HeaderLine"),
                    asOfMidnight(*d) + QStringLiteral("; amounts as of ") + printedNow(ctx));
    // Checked after the cheap parsing and before the reads that follow, so a cancelled run does
    // not start them.
    stopIfCancelled(ctx);
    return d;
}

// The census with accounts of the day in pDate (censusDayOf), for the reports that print it.
std::optional<CensusAccounts> censusWithAccountsOf(const report::SourceContext& ctx, report::SourceResult& r)
{
    // An empty return means that r already holds the header and the message to show.
    const std::optional<QDate> d = censusDayOf(ctx, r);
    if (!d)
        return std::nullopt;
    return censusWithAccounts(ctx, *d);
}

// Gives the five sums the same value names in the financial status, its summary and the census
// with deposits, so a name changed here changes in all three.
void putMoneyTotals(report::SourceResult& r, const census::AccountFigures& t)
{
    r.values.insert(QStringLiteral("TotalCharges"), t.charges.toDouble());
    r.values.insert(QStringLiteral("TotalPF"), t.pf.toDouble());
    r.values.insert(QStringLiteral("TotalDeposits"), t.deposits.toDouble());
    r.values.insert(QStringLiteral("TotalPayments"), t.payments.toDouble());
    r.values.insert(QStringLiteral("TotalBalance"), t.balance.toDouble());
}

// The stays of a period, read once in a report run.
QVector<census::Stay> staysOf(const report::SourceContext& ctx, const census::Period& p)
{
    // Both days are in the key. The narrative, the accommodation lines and the admission types all
    // ask with the one-day period of their date, so for one date they meet on one key, such as
    // "stays 2024-03-05 2024-03-05".
    return ctx.readOnce<QVector<census::Stay>>(
        QStringLiteral("stays ") + p.from.toString(Qt::ISODate) + QLatin1Char(' ') + p.to.toString(Qt::ISODate),
        [&] { return census::readStays(ctx.db, p); });
}

// The room file, read once in a report run.
census::RoomFile roomFileOf(const report::SourceContext& ctx)
{
    // The key has no day in it, because the room file is read as it stands and does not depend on
    // the report's date.
    return ctx.readOnce<census::RoomFile>(QStringLiteral("roomFile"), [&] { return census::readRoomFile(ctx.db); });
}

// The census at the end of d by accommodation, without newborns, from the room file and the day's
// stays (the run's, read once).
struct AccommodationLine {
    QString id, name;
    // True as soon as one room of the accommodation is marked special care.
    bool specialCare = false;
    // Beds come from the room file and the two counts from the stays, so the census can be above
    // the beds.
    int beds = 0, adult = 0, pedia = 0;
    int census() const { return adult + pedia; }
};
// Works in two passes over one map keyed by accommodation: the rooms first give each line its name
// and beds, then the stays add their patients. Lines with neither beds nor patients are dropped at
// the end, and the rest are sorted by name.
QVector<AccommodationLine> readAccommodationLines(const report::SourceContext& ctx, const QDate& d)
{
    const census::RoomFile rooms = roomFileOf(ctx);
    QMap<QString, AccommodationLine> lines;
    // Rooms whose beds do not count still create their line, so a patient lying in one is printed
    // under the accommodation's name.
    for (const census::RoomInfo& room : rooms.rooms) {
        AccommodationLine& l = lines[room.accommodationId];
        l.id = room.accommodationId;
        l.name = room.accommodation;
        l.specialCare = l.specialCare || room.specialCare;
        l.beds += room.countsBeds() ? room.totalBeds : 0;
    }
    for (const census::Stay& s : staysOf(ctx, census::Period::day(d))) {
        // The day's stays include patients who left during d; only those still in at its end
        // belong to this census.
        if (s.newborn || !s.confinedAtEndOf(d))
            continue;
        const census::RoomInfo* room = rooms.room(s.roomAtEndOf(d));
        // A room code missing from the room file leads to the line with the empty key, so its
        // patients still count in the census, against no beds from that room.
        AccommodationLine& l = lines[room ? room->accommodationId : QString()];
        if (!room)
            l.name = QStringLiteral("(room not on file)");
        ++(s.adult ? l.adult : l.pedia);
    }
    QVector<AccommodationLine> out;
    // An accommodation whose rooms are all inactive is still printed while somebody lies in it.
    for (const AccommodationLine& l : lines)
        if (l.beds > 0 || l.census() > 0)
            out.append(l);
    // The map gives the lines by accommodation code; the sections print them by name, whatever its
    // case.
    std::sort(out.begin(), out.end(), [](const AccommodationLine& a, const AccommodationLine& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

// The accommodations' lines of d, read once in a report run (the financial status prints them in
// three sections).
QVector<AccommodationLine> accommodationLines(const report::SourceContext& ctx, const QDate& d)
{
    // accommodationOccupancy and accommodationCensus both come here, so the sections of one run
    // are computed from the same lines and their figures agree.
    return ctx.readOnce<QVector<AccommodationLine>>(QStringLiteral("accommodationLines ") + d.toString(Qt::ISODate),
                                                     [&] { return readAccommodationLines(ctx, d); });
}

// The period of the statistics: pFrom and pTo when both are given, else what the heading names
// ("Report Date: d", "for the period F to T", "Report Month: February, 2024").
std::optional<census::Period> statisticsPeriod(const report::SourceContext& ctx)
{
    const std::optional<QDate> from = census::parseReportDate(ctx.text(QStringLiteral("pFrom")));
    const std::optional<QDate> to = census::parseReportDate(ctx.text(QStringLiteral("pTo")));
    // Both dates are needed; with one missing or unreadable the heading decides alone. The order
    // of the two is not checked here.
    if (from && to)
        return census::Period{*from, *to};
    const QString heading = ctx.text(QStringLiteral("pHeading")).trimmed();
    // Tested before the dates, since a month written as "February, 2024" has no slashes for the
    // pattern below to find. The prefix is trimmed because the heading was trimmed as well.
    if (heading.startsWith(MonthReportText::ReportMonthPrefix.trimmed(), Qt::CaseInsensitive))
        return parseReportMonthHeading(heading);
    // Matches a run without blanks that has two slashes and ends in digits. The dates of a range
    // must therefore be set apart by blanks: "02/01/2024 to 02/29/2024" gives two matches, while
    // the same range joined by a hyphen alone gives one. The pattern is static, so it is built
    // once.
    static const QRegularExpression dates(QStringLiteral("(\\S+/\\S+/\\d+)"));
    QStringList found;
    for (auto it = dates.globalMatch(heading); it.hasNext();)
        found << it.next().captured(1);
    // One date is a single day and two are a range. Another number of dates, or one that cannot be
    // read, falls through to the empty return, which statistics reports as an invalid date.
    if (found.size() == 1) {
        const std::optional<QDate> d = census::parseReportDate(found.first());
        if (d)
            return census::Period::day(*d);
    } else if (found.size() == 2) {
        const std::optional<QDate> f = census::parseReportDate(found.at(0));
        const std::optional<QDate> t = census::parseReportDate(found.at(1));
        if (f && t)
            return census::Period{*f, *t};
    }
    return std::nullopt;
}

} // namespace

// ---- CensusByStation.rpt ----

report::SourceResult censusByStation(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::AsOfMidnight, [&](const QDate& d, report::SourceResult& r) {
        // The three flags are asked for even when the report prints none of them, because the
        // counts below are made from them.
        const report::RowSet rows = Patient_Data::sp_Adm_CensusByStation(
            ctx.db, d, ctx.text(QStringLiteral("pStation")),
            census::neededWith(ctx.namesUsed, {QStringLiteral("IsAdult"), QStringLiteral("IsPedia"),
                                               QStringLiteral("IsNewborn")}));
        // Patients counts every row, newborns included, while Census leaves them out: 40 rows with
        // 3 newborns give Patients 40 and Census 37.
        r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("Adults"), census::countOf(rows, QStringLiteral("IsAdult")));
        r.values.insert(QStringLiteral("Pedia"), census::countOf(rows, QStringLiteral("IsPedia")));
        r.values.insert(QStringLiteral("Newborns"), census::countOf(rows, QStringLiteral("IsNewborn")));
        r.values.insert(QStringLiteral("Census"),
                        int(rows.rows.size()) - census::countOf(rows, QStringLiteral("IsNewborn")));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

report::SourceResult censusTotal(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::AsOfMidnight, [&](const QDate& d, report::SourceResult& r) {
        const report::RowSet rows = Patient_Data::sp_Adm_CensusTotal(ctx.db, d);
        // Entry c of sums belongs to entry c of columns; the code below relies on 0 being the beds
        // and 4 the census, so a reordered list needs new numbers there.
        int sums[6] = {};
        const char* const columns[] = {"Beds", "Adult", "Pedia", "Newborn", "Census", "Vacant"};
        for (int i = 0; i < rows.rows.size(); ++i)
            for (int c = 0; c < 6; ++c)
                sums[c] += rows.value(i, QLatin1String(columns[c])).toInt();
        // Puts in a summed TotalVacant along with the others; the insert that follows replaces it
        // with the figure computed from total beds and total census, so it must stay after this
        // loop.
        for (int c = 0; c < 6; ++c)
            r.values.insert(QStringLiteral("Total") + QLatin1String(columns[c]), sums[c]);
        // The day's hospital occupancy: the census against every bed (vacancies are not summed).
        r.values.insert(QStringLiteral("TotalVacant"), census::vacantBeds(sums[0], sums[4]));
        r.values.insert(QStringLiteral("TotalOccupancy"), census::figureValue(census::occupancyRate(sums[4], sums[0])));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- CensusAllPatient.rpt ----

report::SourceResult censusAllPatient(const report::SourceContext& ctx)
{
    // The station line goes in before the day is read, so a result for an unreadable day still
    // carries it. An empty station leaves the line empty.
    report::SourceResult r;
    const QString station = ctx.text(QStringLiteral("pStation")).trimmed();
    r.values.insert(QStringLiteral("StationLine"), station.isEmpty() ? QString() : QStringLiteral("Station: ") + station);
    const std::optional<QDate> d = readDay(ctx, QStringLiteral("pDate"), r, QStringLiteral("As of 12:00 midnight, "));
    if (!d)
        return r;
    stopIfCancelled(ctx);
    // IDNum is requested for the sort and IsNewborn for the counts, whatever the report itself
    // names.
    report::RowSet rows = Patient_Data::sp_Adm_CensusByStation(
        ctx.db, *d, station, census::neededWith(ctx.namesUsed, {QStringLiteral("IDNum"), QStringLiteral("IsNewborn")}));
    // The line first shows the station as passed; the first row then supplies the station's name.
    // Without rows the passed text stays.
    if (!station.isEmpty() && !rows.rows.isEmpty())
        r.values.insert(QStringLiteral("StationLine"),
                        QStringLiteral("Station: ") + rows.value(0, QStringLiteral("Station")).toString());
    // IDNum decides between patients of the same name, so the list comes out in the same order
    // each time.
    census::sortRows(rows, {QStringLiteral("PatientName"), QStringLiteral("IDNum")});
    const int newborns = census::countOf(rows, QStringLiteral("IsNewborn"));
    r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
    r.values.insert(QStringLiteral("Newborns"), newborns);
    r.values.insert(QStringLiteral("Census"), int(rows.rows.size()) - newborns);
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

// ---- GrandCensus.rpt ----

report::SourceResult grandCensus(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::HoursEnding, [&](const QDate& d, report::SourceResult& r) {
        // The procedure takes the day as the dialog gives it to it: yyyy/mm/dd.
        const Patient_Data::GrandCensusRows g =
            Patient_Data::sp_Adm_GrandCensus(ctx.db, d.toString(QStringLiteral("yyyy/MM/dd")));
        // The bed figures are one row; each of its columns also becomes a value under the column's
        // own name, so the report can print it outside a table.
        for (const QString& c : g.beds.columns)
            r.values.insert(c, g.beds.value(0, c));
        r.sets.insert(QStringLiteral("services"), g.services);
        r.sets.insert(QStringLiteral("plans"), g.plans);
        r.sets.insert(QStringLiteral("beds"), g.beds);
    });
}

// ---- Statistics.rpt and its "DeathCounts" ----

report::SourceResult statistics(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const std::optional<census::Period> named = statisticsPeriod(ctx);
    // No period means that neither the parameters nor the heading named one that could be read;
    // nothing has been queried yet.
    if (!named) {
        r.message = SourceText::InvalidReportDate;
        return r;
    }
    // A period in progress is counted up to today.
    const QDate today = runDay(ctx);
    const std::optional<census::Period> p = named->countedTo(today);
    // Averages divide by the days the caller passes; without them, or for a period in progress, by
    // the period's days counted.
    bool number = false;
    // Blank or non-numeric text sets number to false, which keeps it apart from a passed 0.
    const int passedDays = ctx.text(QStringLiteral("pDays")).trimmed().toInt(&number);
    // A period that ends today still counts as in progress. Example: pDays 29 for February 1 to 29
    // is set aside in a run on February 10, since dividing ten days of figures by 29 would make
    // the averages too low.
    number = number && named->to < today;
    stopIfCancelled(ctx);
    // An empty last argument leaves the number of days to the procedure.
    r.sets.insert(QStringLiteral("rows"), Patient_Data::sp_Adm_Statistics(ctx.db, p->from, p->to,
                                                                          number ? std::optional<int>(passedDays)
                                                                                 : std::nullopt));
    return r;
}

report::SourceResult deathCounts(const report::SourceContext& ctx)
{
    // The period's text is the day alone for a period of one day; no header line is given.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) -> std::optional<census::Period> {
        const std::optional<QDate> from = census::parseReportDate(c.text(QStringLiteral("pFrom")));
        const std::optional<QDate> to = census::parseReportDate(c.text(QStringLiteral("pTo")));
        // Both dates must be readable; an empty pTo is not filled in from pFrom.
        if (!from || !to) {
            r.message = SourceText::InvalidReportDate;
            return std::nullopt;
        }
        // Gives "03/05/2024" for one day and "03/01/2024 to 03/31/2024" for a longer period.
        r.values.insert(QStringLiteral("PeriodText"),
                        *from == *to ? census::dateText(*from)
                                     : census::dateText(*from) + QStringLiteral(" to ") + census::dateText(*to));
        return census::Period{*from, *to};
    };
    return openSource(ctx, read, [&](const census::Period& p, report::SourceResult& r) {
        // Deaths are the discharges of the period narrowed by the death rule. Only the discharge
        // clause brings parameters, so the text added to it must contain no placeholder.
        const census::Clause discharged = census::dischargedIn(p);
        report::RowSet rows = census::describeAdmissions(
            ctx.db, {discharged.sql + QStringLiteral(" AND ") + census::isDeath(), discharged.params},
            census::roomAsStored());
        // IDNum settles the order of deaths recorded at the same time.
        census::sortRows(rows, {QStringLiteral("TimeOfDeath"), QStringLiteral("IDNum")});
        r.values.insert(QStringLiteral("Deaths"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("Under48h"), census::countOf(rows, QStringLiteral("Under48h")));
        r.values.insert(QStringLiteral("Over48h"), census::countOf(rows, QStringLiteral("Over48h")));
        r.values.insert(QStringLiteral("Newborns"), census::countOf(rows, QStringLiteral("IsNewborn")));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- NarrativeReport.rpt, its "Occupancy" and "Doctors" ----

report::SourceResult narrative(const report::SourceContext& ctx)
{
    // Counts everything in one walk over the day's stays. Where a count stands in the loop
    // matters: those above the newborn test take in the newborns, those below it do not.
    return onDay(ctx, DayHeader::HoursEnding, [&](const QDate& d, report::SourceResult& r) {
        r.values.insert(QStringLiteral("Day"), census::dateText(d));
        const census::Period today = census::Period::day(d);
        // The day's stays and the room file serve the services' lines and the occupancy part too.
        const QVector<census::Stay> stays = staysOf(ctx, today);
        int adults = 0, pedia = 0, newborns = 0, previous = 0, admitted = 0, isNew = 0, er = 0, opd = 0, direct = 0,
            phic = 0;
        // A set of admissions, so a patient moved twice in the day counts as one transfer.
        QSet<QString> moved;
        for (const census::Stay& s : stays) {
            // The newborn flag is asked first, so a newborn is never counted under pedia as well.
            if (s.confinedAtEndOf(d))
                ++(s.newborn ? newborns : (s.adult ? adults : pedia));
            // A move counts only on the day itself, after the moment of admission and no later
            // than the discharge. A move stamped with the admission time is therefore no transfer.
            for (const census::Move& m : s.moves)
                if (today.contains(m.when.date()) && m.when > s.admDate &&
                    (!s.dcrDate.isValid() || m.when <= s.dcrDate))
                    moved.insert(s.idNum);
            // From here on newborns are left out, in line with the census of adults and pedia that
            // the occupancy is based on.
            if (s.newborn)
                continue;
            // Patients in at the end of the day before, whether or not they left during d.
            previous += s.confinedAtEndOf(d.addDays(-1)) ? 1 : 0;
            if (s.admittedIn(today)) {
                ++admitted;
                // The counts from here to phic describe the day's admissions, so each is at most
                // admitted. A source other than the three named adds to none of them.
                isNew += s.isNew ? 1 : 0;
                er += s.source == u"ER" ? 1 : 0;
                opd += s.source == u"OPD" ? 1 : 0;
                direct += s.source == u"DIRECT" ? 1 : 0;
                phic += s.philHealth ? 1 : 0;
            }
        }
        const census::DischargeFigures f = census::dischargeFigures(stays, today);
        const int beds = roomFileOf(ctx).beds();
        // Stays empty when no rate can be given, and the value map below then prints the "n/a"
        // text in place of a percentage.
        const std::optional<double> occupancy = census::occupancyRate(adults + pedia, beds);
        const QVariantMap figures{
            {QStringLiteral("Census"), adults + pedia},
            {QStringLiteral("Adults"), adults},
            {QStringLiteral("Pedia"), pedia},
            {QStringLiteral("Newborns"), newborns},
            {QStringLiteral("Previous"), previous},
            {QStringLiteral("Admitted"), admitted},
            {QStringLiteral("New"), isNew},
            {QStringLiteral("Old"), admitted - isNew},
            {QStringLiteral("ER"), er},
            {QStringLiteral("OPD"), opd},
            {QStringLiteral("Direct"), direct},
            {QStringLiteral("PHIC"), phic},
            {QStringLiteral("Alive"), f.alive()},
            {QStringLiteral("Died"), f.deaths},
            {QStringLiteral("Died48"), f.deathsWithin48h},
            {QStringLiteral("Transfers"), int(moved.size())},
            {QStringLiteral("Beds"), beds},
            {QStringLiteral("Occupancy"), census::figureValue(occupancy)},
            {QStringLiteral("OccupancyText"),
             occupancy ? report::formatValue(*occupancy, report::Format::Percent) : census::NotApplicable}};
        // Adds the figures to the values already there, so the header line and the day remain.
        r.values.insert(figures);
        // The stays and beds already read are handed over, so the services' lines rest on the same
        // data as the figures above.
        r.sets.insert(QStringLiteral("services"), Patient_Data::grandCensusOf(ctx.db, d, stays, beds).services);
    });
}

report::SourceResult accommodationOccupancy(const report::SourceContext& ctx)
{
    // The empty prefix means no header line for a readable day; the section gets the day as a
    // value instead.
    return onDay(ctx, QString(), [&](const QDate& d, report::SourceResult& r) {
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Accommodation"), QStringLiteral("Beds"), QStringLiteral("Occupied"),
                                   QStringLiteral("Vacant"), QStringLiteral("Occupancy")};
        // The total rate is made from these sums and not from the rates of the lines. Example: 9
        // of 10 beds and 9 of 30 give 18 of 40, or 45 per cent, where the mean of the two rates
        // would be 60.
        int beds = 0, occupied = 0;
        for (const AccommodationLine& l : accommodationLines(ctx, d)) {
            rows.rows.append(QVariantList{l.name, l.beds, l.census(), census::vacantBeds(l.beds, l.census()),
                                          census::figureValue(census::occupancyRate(l.census(), l.beds))});
            beds += l.beds;
            occupied += l.census();
        }
        r.values.insert(QStringLiteral("TotalBeds"), beds);
        r.values.insert(QStringLiteral("TotalOccupied"), occupied);
        r.values.insert(QStringLiteral("TotalVacant"), census::vacantBeds(beds, occupied));
        r.values.insert(QStringLiteral("TotalOccupancy"), census::figureValue(census::occupancyRate(occupied, beds)));
        r.values.insert(QStringLiteral("Day"), census::dateText(d));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

report::SourceResult doctorsPatients(const report::SourceContext& ctx)
{
    return onDay(ctx, QString(), [&](const QDate& p, report::SourceResult& r) {
        r.values.insert(QStringLiteral("Day"), census::dateText(p));
        // Sorted by doctor code, with the patients without a doctor under the empty key.
        QMap<QString, QPair<int, int>> byDoctor; // admitted on p, under care at the end of p
        for (const census::Stay& s : census::readStays(ctx.db, census::Period::day(p))) {
            // One patient can count in both numbers, when admitted on p and still in at its end.
            // Newborns are not left out here.
            QPair<int, int>& c = byDoctor[s.attendingDr];
            c.first += s.admittedIn(census::Period::day(p)) ? 1 : 0;
            c.second += s.confinedAtEndOf(p) ? 1 : 0;
        }
        QHash<QString, QString> names;
        db::Rows q = db::read(
            ctx.db, QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor"));
        while (q.next()) {
            const QString code = db::trimmedText(q.value(0));
            // The code goes in as well as the three name parts, so doctorName has all it needs to
            // build the printed name.
            names.insert(code, census::doctorName(code, true, db::textOf(q.value(1)), db::textOf(q.value(2)),
                                                  db::textOf(q.value(3))));
        }
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("DoctorID"), QStringLiteral("Doctor"), QStringLiteral("Admitted"),
                                   QStringLiteral("UnderCare")};
        for (auto it = byDoctor.cbegin(); it != byDoctor.cend(); ++it) {
            // Such a doctor had only patients who came before p and left during it.
            if (it.value().first == 0 && it.value().second == 0)
                continue;
            // A code missing from the doctor table is printed as it is, so its patients do not
            // drop out of the list.
            const QString name =
                it.key().isEmpty() ? QStringLiteral("(no attending doctor)") : names.value(it.key(), it.key());
            rows.rows.append(QVariantList{it.key(), name, it.value().first, it.value().second});
        }
        census::sortRows(rows, {QStringLiteral("Doctor")});
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- FinancialStatus.rpt and its sections ----

report::SourceResult financialStatus(const report::SourceContext& ctx)
{
    // Adds the two columns that only this report prints, sorts the rows into the report's groups
    // and puts in the totals. The rows are this call's own copy of the run's census, so the
    // summary section still finds its rows beside their figures.
    return openSource(ctx, censusWithAccountsOf, [&](CensusAccounts& c, report::SourceResult& r) {
        report::RowSet& rows = c.rows;
        // These positions are looked up before columns are added and used while that happens, so
        // new columns must go behind the existing ones.
        const int credit = rows.column(QStringLiteral("CreditLine"));
        const int balance = rows.column(QStringLiteral("Balance"));
        const int account = rows.column(QStringLiteral("Account"));
        const int plan = rows.column(QStringLiteral("Plan"));
        // A credit line of zero means none, and the balance must be above the line, not equal to
        // it. With a line of 10,000 a balance of 10,000 stays blank and 10,000.50 is marked.
        census::addColumn(rows, QStringLiteral("Over"), [&](int i) {
            const double line = rows.rows.at(i).at(credit).toDouble();
            return line > 0 && rows.rows.at(i).at(balance).toDouble() > line ? QStringLiteral("OVER") : QString();
        });
        // Self-pay admissions have no account: their sub-group is named after the plan.
        census::addColumn(rows, QStringLiteral("AccountLabel"), [&](int i) {
            const QString a = rows.rows.at(i).at(account).toString();
            return a.isEmpty() ? rows.rows.at(i).at(plan).toString() : a;
        });
        // Plan and account label lead the sort so that the rows of each group and sub-group come
        // together; room, name and number order the patients inside.
        census::sortRows(rows, {QStringLiteral("PlanOrder"), QStringLiteral("AccountLabel"), QStringLiteral("RoomID"),
                                QStringLiteral("PatientName"), QStringLiteral("IDNum")});
        // Summed when the rows were read, so neither the sort nor the added columns affect it.
        putMoneyTotals(r, c.total);
        r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

report::SourceResult admissionTypeCensus(const report::SourceContext& ctx)
{
    return onDay(ctx, QString(), [&](const QDate& d, report::SourceResult& r) {
        const census::Period today = census::Period::day(d);
        // The empty key collects admissions without a type.
        QMap<QString, QPair<int, int>> byType; // census at midnight, admitted on d
        for (const census::Stay& s : staysOf(ctx, today)) {
            // Leaves out those who were admitted earlier and left during d, so a type with only
            // such patients gets no line.
            if (!s.confinedAtEndOf(d) && !s.admittedIn(today))
                continue;
            QPair<int, int>& c = byType[s.admissionTypeId];
            // An admission of the day that is still in at midnight counts in both numbers, so the
            // two columns must not be added together. Newborns are counted like the others.
            c.first += s.confinedAtEndOf(d) ? 1 : 0;
            c.second += s.admittedIn(today) ? 1 : 0;
        }
        QHash<QString, QString> names;
        QSqlQuery q =
            db::exec(ctx.db, QStringLiteral("SELECT AdmissionTypeID, AdmissionType FROM Build_File.tbCoAdmissionType"));
        while (q.next())
            names.insert(db::trimmedText(q.value(0)), db::trimmedText(q.value(1)));
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("AdmissionType"), QStringLiteral("Census"), QStringLiteral("Admitted")};
        int census = 0, admitted = 0;
        for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
            const QString name =
                it.key().isEmpty() ? QStringLiteral("(not recorded)") : names.value(it.key(), it.key());
            // Three fallbacks meet here: no type gives the fixed text, a code missing from the
            // table gives the code, and a code whose name is blank gives the code too.
            rows.rows.append(QVariantList{name.isEmpty() ? it.key() : name, it.value().first, it.value().second});
            census += it.value().first;
            admitted += it.value().second;
        }
        census::sortRows(rows, {QStringLiteral("AdmissionType")});
        r.values.insert(QStringLiteral("TotalCensus"), census);
        r.values.insert(QStringLiteral("TotalAdmitted"), admitted);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

report::SourceResult accommodationCensus(const report::SourceContext& ctx)
{
    // Splits the day's accommodation lines into two sets in one pass. The adult and the special
    // care section of the financial status both use this source, each printing its own set and the
    // totals with its own prefix.
    return onDay(ctx, QString(), [&](const QDate& d, report::SourceResult& r) {
        report::RowSet regular, special;
        regular.columns =
            QStringList{QStringLiteral("Accommodation"), QStringLiteral("Beds"),  QStringLiteral("Adult"),
                        QStringLiteral("Pedia"),         QStringLiteral("Total"), QStringLiteral("Vacant"),
                        QStringLiteral("Occupancy")};
        special.columns = QStringList{QStringLiteral("Accommodation"), QStringLiteral("Beds"), QStringLiteral("Census"),
                                      QStringLiteral("Vacant"), QStringLiteral("Occupancy")};
        // Running sums for the two sets, in the order that the totals function reads them by
        // position.
        std::array<int, 4> reg{}, spc{}; // beds, adult, pedia, census
        for (const AccommodationLine& l : accommodationLines(ctx, d)) {
            const QVariant occupancy = census::figureValue(census::occupancyRate(l.census(), l.beds));
            if (l.specialCare) {
                special.rows.append(
                    QVariantList{l.name, l.beds, l.census(), census::vacantBeds(l.beds, l.census()), occupancy});
                // Adult and pedia are summed here too, although the special care rows print only
                // their census.
                spc = {spc[0] + l.beds, spc[1] + l.adult, spc[2] + l.pedia, spc[3] + l.census()};
            } else {
                regular.rows.append(QVariantList{l.name, l.beds, l.adult, l.pedia, l.census(),
                                                 census::vacantBeds(l.beds, l.census()), occupancy});
                reg = {reg[0] + l.beds, reg[1] + l.adult, reg[2] + l.pedia, reg[3] + l.census()};
            }
        }
        // Builds names such as RegularBeds and SpecialOccupancy. Vacancy and rate are worked out
        // again from the sums, not added up from the rows.
        const auto totals = [&r](const QString& prefix, const std::array<int, 4>& t) {
            r.values.insert(prefix + QStringLiteral("Beds"), t[0]);
            r.values.insert(prefix + QStringLiteral("Adult"), t[1]);
            r.values.insert(prefix + QStringLiteral("Pedia"), t[2]);
            r.values.insert(prefix + QStringLiteral("Census"), t[3]);
            r.values.insert(prefix + QStringLiteral("Vacant"), census::vacantBeds(t[0], t[3]));
            r.values.insert(prefix + QStringLiteral("Occupancy"),
                            census::figureValue(census::occupancyRate(t[3], t[0])));
        };
        totals(QStringLiteral("Regular"), reg);
        totals(QStringLiteral("Special"), spc);
        r.sets.insert(QStringLiteral("regular"), regular);
        r.sets.insert(QStringLiteral("specialCare"), special);
    });
}

report::SourceResult financialSummary(const report::SourceContext& ctx)
{
    return onDay(ctx, QString(), [&](const QDate& d, report::SourceResult& r) {
        // Comes from the run's store, so the summary and the financial status add up the same
        // amounts.
        const CensusAccounts c = censusWithAccounts(ctx, d);
        struct PlanLine {
            int patients = 0;
            census::AccountFigures money;
        };
        // The plan's order number is the index itself, so it must lie within 0 to 4. The lines
        // printed below are those of 1 to 4.
        std::array<PlanLine, 5> plans{};
        const int order = c.rows.column(QStringLiteral("PlanOrder"));
        for (int i = 0; i < c.rows.rows.size(); ++i) {
            PlanLine& p = plans[c.rows.rows.at(i).at(order).toInt()];
            // Row and figures share the index i because the rows are still in the order read.
            const census::AccountFigures& f = c.figures.at(i);
            ++p.patients;
            p.money.charges += f.charges;
            p.money.pf += f.pf;
            p.money.deposits += f.deposits;
            p.money.payments += f.payments;
            p.money.balance += f.balance;
        }
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("Plan"),   QStringLiteral("Patients"), QStringLiteral("Charges"),
                                   QStringLiteral("PF"),     QStringLiteral("Deposits"), QStringLiteral("Payments"),
                                   QStringLiteral("Balance")};
        // All four plans get a line, even one without patients, so the table has the same shape
        // every day.
        for (int p = 1; p <= 4; ++p)
            rows.rows.append(QVariantList{census::planOfOrder(p), plans[p].patients, plans[p].money.charges.toDouble(),
                                          plans[p].money.pf.toDouble(), plans[p].money.deposits.toDouble(),
                                          plans[p].money.payments.toDouble(), plans[p].money.balance.toDouble()});
        // Taken from the totals of the whole census instead of adding up the plan lines again.
        putMoneyTotals(r, c.total);
        r.values.insert(QStringLiteral("Patients"), int(c.rows.rows.size()));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- CensusWithDeposits.rpt ----

report::SourceResult censusWithDeposits(const report::SourceContext& ctx)
{
    // The census with deposits prints alone: its read makes only the columns its report names and
    // those it sorts by.
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) -> std::optional<CensusAccounts> {
        // The day and the header work as in the financial status, but the read goes straight to
        // the database with a list of columns and is not kept for the run.
        const std::optional<QDate> d = censusDayOf(c, r);
        if (!d)
            return std::nullopt;
        // The listed columns are exactly those of the sort below, so a new sort column must be
        // added here as well. The amounts need no mention, since censusWithAccounts adds them
        // itself.
        return censusWithAccounts(
            c.db, *d,
            census::neededWith(c.namesUsed, {QStringLiteral("Station"), QStringLiteral("RoomID"),
                                             QStringLiteral("PatientName"), QStringLiteral("IDNum")}));
    };
    return openSource(ctx, read, [&](CensusAccounts& c, report::SourceResult& r) {
        report::RowSet& rows = c.rows;
        const int deposits = rows.column(QStringLiteral("Deposits"));
        // A true or false column for the count below; the next column holds the words for the
        // print. Both test for exactly zero and must stay alike, or the count would not match the
        // notes.
        census::addColumn(rows, QStringLiteral("NoDeposit"),
                          [&](int i) { return rows.rows.at(i).at(deposits).toDouble() == 0; });
        census::addColumn(rows, QStringLiteral("DepositNote"), [&](int i) {
            return rows.rows.at(i).at(deposits).toDouble() == 0 ? QStringLiteral("NO DEPOSIT") : QString();
        });
        // Station and room come first, so the patients of a station stay together.
        census::sortRows(rows, {QStringLiteral("Station"), QStringLiteral("RoomID"), QStringLiteral("PatientName"),
                                QStringLiteral("IDNum")});
        putMoneyTotals(r, c.total);
        r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("WithoutDeposit"), census::countOf(rows, QStringLiteral("NoDeposit")));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- Nursing_Statistics.rpt ----

report::SourceResult nursingStatistics(const report::SourceContext& ctx)
{
    // Builds one block of lines for each station and then one for the hospital, both through
    // emitStation, so that the two sheets have the same lines in the same order. The station
    // blocks list patients under the counts; the hospital block has counts only.
    return onDay(ctx, DayHeader::HoursEnding, [&](const QDate& d, report::SourceResult& r) {
        const census::Period today = census::Period::day(d);
        const census::RoomFile rooms = census::readRoomFile(ctx.db);
        const QVector<census::Stay> stays = census::readStays(ctx.db, today);
        // The station days name their patients by position in stays, so stays must not be sorted
        // or changed after this.
        const QMap<QString, census::StationDay> days = census::stationDays(stays, rooms, d);
        // The printed names of the day's patients.
        const report::RowSet described =
            census::describeAdmissions(ctx.db, census::confinedDuring(today), census::roomAsStored());
        // Looked up by admission number, because the described rows need not be in the order of
        // the stays.
        QHash<QString, QString> names;
        for (int i = 0; i < described.rows.size(); ++i)
            names.insert(described.value(i, QStringLiteral("IDNum")).toString(),
                         described.value(i, QStringLiteral("PatientName")).toString());

        // Item names the line; Label prints it, on the hospital's lines with the mark of the counts that
        // take in the newborns (the statistics' census leaves them out).
        const QStringList columns{QStringLiteral("StationID"), QStringLiteral("Station"), QStringLiteral("Item"),
                                  QStringLiteral("Label"),     QStringLiteral("AdmNum"),  QStringLiteral("Name"),
                                  QStringLiteral("Room"),      QStringLiteral("Time"),    QStringLiteral("Count"),
                                  QStringLiteral("CountText"), QStringLiteral("Style"),
                                  // The line of those remaining at midnight, its figures for the sheet.
                                  QStringLiteral("Adult"),     QStringLiteral("Pedia"),   QStringLiteral("Newborn")};
        report::RowSet rows, hospital;
        rows.columns = columns;
        hospital.columns = columns;
        // Adds up the stations for the hospital block. Its station code stays empty.
        census::StationDay all;
        // Writes the lines of one block into set. withPatients tells the two uses apart: true
        // lists the patients, false drops them and lets the labels carry the mark about newborns.
        const auto emitStation = [&](report::RowSet& set, const census::StationDay& sd, const QString& station,
                                     int beds, bool withPatients) {
            // A line whose count takes in the newborns (every count of stays; not the beds, the occupancy
            // or the patient-days).
            const auto line = [&](const QString& item, const QVariant& count, const QString& text = {},
                                  bool newbornsIn = false) {
                const QString label = newbornsIn && !withPatients ? item + NursingText::NewbornsIncluded : item;
                // Whole numbers are printed as counts and anything else as a percentage, so a
                // caller must pass a count as an integer. The values must keep the order of the
                // columns list, and the last three stay empty except on the midnight line.
                set.rows.append(QVariantList{sd.stationId, station, item, label, QString(), text, QString(), QString(),
                                             count,
                                             count.typeId() == QMetaType::Int || count.typeId() == QMetaType::LongLong
                                                 ? report::formatValue(count, report::Format::Count)
                                                 : report::formatValue(count, report::Format::Percent),
                                             QStringLiteral("bold"), QVariant(), QVariant(), QVariant()});
            };
            // stay is a position in stays. The row leaves item, count and style empty, which sets
            // it apart from a counted line.
            const auto patient = [&](int stay, const QString& room, const QDateTime& when) {
                if (!withPatients)
                    return;
                const census::Stay& s = stays.at(stay);
                set.rows.append(QVariantList{sd.stationId, station, QString(), QString(), s.idNum, names.value(s.idNum),
                                             room, when, QVariant(), QString(), QString(), QVariant(), QVariant(),
                                             QVariant()});
            };
            line(QStringLiteral("Remaining from previous day"), int(sd.previous.size()), {}, true);
            line(QStringLiteral("Admissions"), int(sd.admissions.size()), {}, true);
            for (int i : sd.admissions)
                patient(i, stays.at(i).admissionRoom(), stays.at(i).admDate);
            line(QStringLiteral("Transfers in"), int(sd.transfersIn.size()), {}, true);
            // For a transfer the room column tells the other end of the move: where the patient
            // came from here, where the patient went below.
            for (const census::StationMove& m : sd.transfersIn)
                patient(m.stay, QStringLiteral("from ") + m.move.oldRoomId, m.move.when);
            line(QStringLiteral("Transfers out"), int(sd.transfersOut.size()), {}, true);
            for (const census::StationMove& m : sd.transfersOut)
                patient(m.stay, QStringLiteral("to ") + m.move.newRoomId, m.move.when);
            line(QStringLiteral("Discharged alive"), int(sd.dischargedAlive.size()), {}, true);
            // The room is the one held at the moment of discharge, which may differ from the
            // admission room after a move.
            for (int i : sd.dischargedAlive)
                patient(i, stays.at(i).roomAt(stays.at(i).dcrDate), stays.at(i).dcrDate);
            line(QStringLiteral("Deaths"), int(sd.deaths.size()), {}, true);
            for (int i : sd.deaths)
                patient(i, stays.at(i).roomAt(stays.at(i).dcrDate), stays.at(i).dcrDate);
            line(QStringLiteral("Remaining at midnight"), int(sd.remaining.size()),
                 QStringLiteral("Adult %1 / Pedia %2 / Newborn %3").arg(sd.adult).arg(sd.pedia).arg(sd.newborn), true);
            // The line just written must still be the last row, so nothing may be added between
            // that call and this one. The reference is used up before the next line is added,
            // which could move the rows in memory.
            QVariantList& remaining = set.rows.last();
            // Counted from the end of the row: Adult, Pedia and Newborn are the last three
            // columns, and a column added behind them would shift these places.
            remaining[remaining.size() - 3] = int(sd.adult);
            remaining[remaining.size() - 2] = int(sd.pedia);
            remaining[remaining.size() - 1] = int(sd.newborn);
            line(QStringLiteral("Beds"), beds);
            // Newborns are left out of the rate. Example: 12 adults, 3 pedia and 2 newborns in 20
            // beds are 15 of 20.
            line(QStringLiteral("Occupancy %"), census::figureValue(census::occupancyRate(sd.adult + sd.pedia, beds)));
            line(QStringLiteral("Patient-days"), int(sd.patientDays));
        };
        // Pointers into days, which is constant and lives to the end of this function, so sorting
        // them copies no station's lists.
        QVector<const census::StationDay*> ordered;
        for (const census::StationDay& sd : days)
            ordered.append(&sd);
        // Used for both sorting and printing, so the blocks stand in the order of the names shown.
        // A station without a name is shown by its code.
        const auto nameOf = [&](const QString& id) {
            return id.isEmpty() ? QStringLiteral("(room not on file)") : rooms.stations.value(id, id);
        };
        // Stations of the same name keep the order of their codes, which the map gave them.
        std::stable_sort(ordered.begin(), ordered.end(), [&](const census::StationDay* a, const census::StationDay* b) {
            return QString::compare(nameOf(a->stationId), nameOf(b->stationId), Qt::CaseInsensitive) < 0;
        });
        for (const census::StationDay* sd : ordered) {
            emitStation(rows, *sd, nameOf(sd->stationId), rooms.bedsOfStation(sd->stationId), true);
            // The lists are joined and the numbers added, so each hospital count is the sum of the
            // station counts. Three transfers into one station and two into another give five.
            all.previous += sd->previous;
            all.admissions += sd->admissions;
            all.transfersIn += sd->transfersIn;
            all.transfersOut += sd->transfersOut;
            all.dischargedAlive += sd->dischargedAlive;
            all.deaths += sd->deaths;
            all.remaining += sd->remaining;
            all.adult += sd->adult;
            all.pedia += sd->pedia;
            all.newborn += sd->newborn;
            all.patientDays += sd->patientDays;
        }
        // Must come after the loop that fills all. The beds are those of the whole room file, not
        // a sum over the stations listed.
        emitStation(hospital, all, QStringLiteral("Hospital"), rooms.beds(), false);
        r.sets.insert(QStringLiteral("rows"), rows);
        r.sets.insert(QStringLiteral("hospital"), hospital);
    });
}

// ---- CensusByRoomStatus.rpt ----

report::SourceResult censusByRoomStatus(const report::SourceContext& ctx)
{
    // Gives each room whose beds count one status, writes a row for the room and one for each
    // patient in it, and lets the final sort put the patients under their room.
    return onDay(ctx, DayHeader::AsOfMidnight, [&](const QDate& d, report::SourceResult& r) {
        const census::RoomFile rooms = census::readRoomFile(ctx.db);
        // The occupants' columns this list prints or counts by.
        const report::RowSet occupants = Patient_Data::sp_Adm_CensusByStation(
            ctx.db, d, QString(),
            QSet<QString>{QStringLiteral("RoomID"), QStringLiteral("IsNewborn"), QStringLiteral("IDNum"),
                          QStringLiteral("PatientName"), QStringLiteral("AdmDate")});
        const QSet<QString> reserved = Patient_Data::roomsReservedOn(ctx.db, d);

        // Row numbers of the occupants by room, so the list of patients is gone through once and
        // not again for each room.
        QHash<QString, QVector<int>> byRoom;
        for (int i = 0; i < occupants.rows.size(); ++i)
            byRoom[occupants.value(i, QStringLiteral("RoomID")).toString()].append(i);

        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("StatusOrder"),   QStringLiteral("RoomStatus"), QStringLiteral("Station"),
                        QStringLiteral("RoomID"),        QStringLiteral("IsRoom"),     QStringLiteral("IsPatient"),
                        QStringLiteral("Accommodation"), QStringLiteral("RoomClass"),  QStringLiteral("Rate"),
                        QStringLiteral("Beds"),          QStringLiteral("Occupied"),   QStringLiteral("Vacant"),
                        QStringLiteral("Housekeeping"),  QStringLiteral("IDNum"),      QStringLiteral("PatientName"),
                        QStringLiteral("AdmDate"),       QStringLiteral("Newborn")};
        int beds = 0, occupied = 0, roomCount = 0;
        for (const census::RoomInfo& room : rooms.rooms) {
            // Such a room is left out of both the rows and the totals, so the bed total matches
            // the rooms listed.
            if (!room.countsBeds())
                continue;
            const QVector<int> people = byRoom.value(room.roomId);
            // Everyone but the newborns, pedia included. A room with only a newborn in it
            // therefore ranks as vacant, though the newborn is still listed.
            int adults = 0;
            for (int i : people)
                adults += occupants.value(i, QStringLiteral("IsNewborn")).toBool() ? 0 : 1;
            int order = 4;
            QString status = QStringLiteral("Vacant");
            // The first case that fits wins, so a defective room is shown as such even when
            // occupied, and a reservation shows only on a room without adults. With 4 beds, 4
            // adults make it full and 3 leave a vacancy. The full case also asks for at least one
            // adult, since a room with 0 beds and nobody in it would otherwise pass as full.
            if (room.status == u"D") {
                order = 5;
                status = QStringLiteral("Defective");
            } else if (adults >= room.totalBeds && adults > 0) {
                order = 1;
                status = QStringLiteral("Occupied - Full");
            } else if (adults > 0) {
                order = 2;
                status = QStringLiteral("Occupied - With Vacancy");
            } else if (reserved.contains(room.roomId)) {
                order = 3;
                status = QStringLiteral("Vacant - Reserved");
            }
            // Housekeeping is a column of its own and does not change the status or the order; a
            // code other than these three, or none, reads as ready.
            const QString hk = room.hkStatus == u"C"   ? QStringLiteral("For Cleaning")
                               : room.hkStatus == u"H" ? QStringLiteral("On Hold")
                               : room.hkStatus == u"D" ? QStringLiteral("Defective")
                                                       : QStringLiteral("Ready");
            // The room's row carries the beds and the rate, and leaves the patient columns empty.
            rows.rows.append(QVariantList{order, status, room.station, room.roomId, true, false, room.accommodation,
                                          room.roomClass, room.rate, room.totalBeds, adults,
                                          census::vacantBeds(room.totalBeds, adults), hk, QString(), QString(),
                                          QVariant(), QString()});
            for (int i : people) {
                const bool newborn = occupants.value(i, QStringLiteral("IsNewborn")).toBool();
                // Repeats the room's order, status, station and code, which the sort needs to keep
                // the patient with the room. The figures stay empty, so adding up a column does
                // not count a room's beds once for each patient.
                rows.rows.append(QVariantList{
                    order, status, room.station, room.roomId, false, true, QString(), QString(), QVariant(), QVariant(),
                    QVariant(), QVariant(), QString(), occupants.value(i, QStringLiteral("IDNum")),
                    occupants.value(i, QStringLiteral("PatientName")), occupants.value(i, QStringLiteral("AdmDate")),
                    newborn ? QStringLiteral("(newborn)") : QString()});
            }
            ++roomCount;
            beds += room.totalBeds;
            occupied += adults;
        }
        // IsPatient stands after the room code, so within a room its own row comes before those of
        // its patients.
        census::sortRows(rows, {QStringLiteral("StatusOrder"), QStringLiteral("Station"), QStringLiteral("RoomID"),
                                QStringLiteral("IsPatient"), QStringLiteral("PatientName"), QStringLiteral("IDNum")});
        r.values.insert(QStringLiteral("Rooms"), roomCount);
        r.values.insert(QStringLiteral("Beds"), beds);
        r.values.insert(QStringLiteral("Occupied"), occupied);
        // Worked out from the totals, as is the rate below, and not added up from the rooms.
        r.values.insert(QStringLiteral("Vacant"), census::vacantBeds(beds, occupied));
        r.values.insert(QStringLiteral("Occupancy"), census::figureValue(census::occupancyRate(occupied, beds)));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

} // namespace reports::dates
