/*
 * Builds the rows of date-based hospital reports: discharge and census listings, occupancy by
 * station, one day's grand census and the statistics of a period. The two listings take described
 * admissions from census::describeAdmissions, then filter, extend and sort them. The totals load
 * the stays with census::readStays and count them in memory, so the counts within one report rest
 * on the same set. The grand census narrows through three steps: text becomes a date, the date
 * loads stays and beds, and the last overload tallies what it is handed. Newborns are counted
 * apart and left out of bed occupancy.
 */
#include "reports/Patient_Data_DateReports.h"

#include "discharge/rules/DispositionRules.h"
#include "platform/db/Rows.h"
#include "platform/report/Template.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <array>
#include <algorithm>

namespace Patient_Data {

namespace {

// The service names of the service file by code.
QHash<QString, QString> serviceNames(const QSqlDatabase& db)
{
    // Codes are trimmed here so that they match as keys. A code that occurs twice keeps the name
    // read last.
    QHash<QString, QString> names;
    db::Rows q = db::read(db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
    while (q.next())
        names.insert(db::trimmedText(q.value(0)), db::trimmedText(q.value(1)));
    return names;
}

QVariant figureText(const QVariant& value, report::Format format)
{
    return report::formatValue(value, format);
}

} // namespace

// The columns used below for the clerk and the sort are added to the caller's needed set, so the
// listing works even when the report's layout does not ask for them.
report::RowSet sp_Adm_DailyDischarges(const QSqlDatabase& db, const QDate& from, const QDate& to,
                                      const census::Needed& needed)
{
    const census::Period period{from, to};
    report::RowSet rows = census::describeAdmissions(
        db, census::dischargedIn(period), census::roomAsStored(), census::Detail::Common,
        census::neededWith(needed, {QStringLiteral("DischargeClerk"), QStringLiteral("DcrDate"), QStringLiteral("IDNum")}));
    const int clerk = rows.column(QStringLiteral("DischargeClerk"));
    // Clerk repeats DischargeClerk under a second name; both columns stay in the rows.
    census::addColumn(rows, QStringLiteral("Clerk"), [&](int r) { return rows.rows.at(r).at(clerk); });
    census::sortRows(rows, {QStringLiteral("DcrDate"), QStringLiteral("IDNum")});
    return rows;
}

// Lists the patients confined at the end of day d, in the room each had at that moment rather than
// the room stored now, so a past date shows the past placement.
report::RowSet sp_Adm_CensusByStation(const QSqlDatabase& db, const QDate& d, const QString& station,
                                      const census::Needed& needed)
{
    // The last second of the day: for 14 March this is midnight of 15 March less one second,
    // 23:59:59 on the 14th. It keeps the room lookup on the same day as the confinement test.
    const QDateTime moment = QDateTime(d.addDays(1), QTime(0, 0)).addSecs(-1);
    report::RowSet rows = census::describeAdmissions(
        db, census::confinedAtEndOf(d), census::roomAt(moment), census::Detail::Common,
        census::neededWith(needed, {QStringLiteral("StationID"), QStringLiteral("AdmDate"), QStringLiteral("Station"),
                                    QStringLiteral("RoomID"), QStringLiteral("PatientName"), QStringLiteral("IDNum")}));
    const QString wanted = station.trimmed();
    // A blank station keeps every station. Otherwise the code must match exactly, including case;
    // only the wanted code is trimmed, not the one in the row.
    if (!wanted.isEmpty()) {
        const int s = rows.column(QStringLiteral("StationID"));
        rows = census::filterRows(rows, [&](int r) { return rows.rows.at(r).at(s).toString() == wanted; });
    }
    const int adm = rows.column(QStringLiteral("AdmDate"));
    // Days are counted up to the census day d, not up to today, so printing an old census again
    // gives the same figures for the same admission date.
    census::addColumn(rows, QStringLiteral("Days"),
                      [&](int r) { return census::censusDays(rows.rows.at(r).at(adm).toDateTime(), d); });
    census::sortRows(rows, {QStringLiteral("Station"), QStringLiteral("RoomID"), QStringLiteral("PatientName"),
                            QStringLiteral("IDNum")});
    return rows;
}

// One line per station with its patients at the end of day d. An invalid date gives the column
// headings and no rows, without touching the database.
report::RowSet sp_Adm_CensusTotal(const QSqlDatabase& db, const QDate& d)
{
    report::RowSet out;
    out.columns = QStringList{QStringLiteral("StationID"), QStringLiteral("Station"), QStringLiteral("Beds"),
                              QStringLiteral("Adult"),     QStringLiteral("Pedia"),   QStringLiteral("Newborn"),
                              QStringLiteral("Census"),    QStringLiteral("Vacant"),  QStringLiteral("Occupancy")};
    if (!d.isValid())
        return out;
    const census::RoomFile rooms = census::readRoomFile(db);
    const QVector<census::Stay> stays = census::readStays(db, census::Period::day(d));
    QMap<QString, std::array<int, 3>> counts; // adult, pedia, newborn by station
    // Stations of the room file are entered first with zeros, so that one without patients still
    // prints with its beds.
    for (auto it = rooms.stations.cbegin(); it != rooms.stations.cend(); ++it)
        counts[it.key()] = {0, 0, 0};
    for (const census::Stay& s : stays) {
        // The stays read for the day can include patients who had left by its end; these are
        // skipped here.
        if (!s.confinedAtEndOf(d))
            continue;
        // The map adds a station that the room file does not list, so its patients are not lost.
        // Such a line shows the station's code in place of a name.
        std::array<int, 3>& c = counts[rooms.stationOf(s.roomAtEndOf(d))];
        // Newborn is tested first, so a newborn is never also counted as adult or pedia.
        ++c[s.newborn ? 2 : (s.adult ? 0 : 1)];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const int beds = rooms.bedsOfStation(it.key());
        // The census that fills beds leaves newborns out: 5 adults, 2 pedia and 3 newborns give a
        // census of 7, and both Vacant and Occupancy are worked out from that 7.
        const int census = it.value()[0] + it.value()[1];
        out.rows.append(QVariantList{it.key(), rooms.stations.value(it.key(), it.key()), beds, it.value()[0],
                                     it.value()[1], it.value()[2], census, census::vacantBeds(beds, census),
                                     census::figureValue(census::occupancyRate(census, beds))});
    }
    // The map runs in order of station code; the report is read by station name.
    census::sortRows(out, {QStringLiteral("Station")});
    return out;
}

GrandCensusRows sp_Adm_GrandCensus(const QSqlDatabase& db, const QString& d8)
{
    // The pattern demands zero-padded parts, so "2026/3/4" is refused. "2026/02/30" passes the
    // pattern but yields an invalid date, and the check below stops it before any read.
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    const QString t = d8.trimmed();
    const QDate d = form.match(t).hasMatch() ? QDate::fromString(t, QStringLiteral("yyyy/MM/dd")) : QDate();
    if (!d.isValid())
        return {};
    return grandCensusOf(db, d);
}

GrandCensusRows grandCensusOf(const QSqlDatabase& db, const QDate& d)
{
    // An invalid day goes on with no stays and no beds, which returns the empty tables with their
    // headings and reads nothing.
    if (!d.isValid())
        return grandCensusOf(db, d, {}, 0);
    return grandCensusOf(db, d, census::readStays(db, census::Period::day(d)), census::readRoomFile(db).beds());
}

// Tallies stays the caller has already loaded; the database is used only for service names. The
// stays must include those confined at the end of the day before d and those discharged on d, or
// Previous and the discharge columns come out short.
GrandCensusRows grandCensusOf(const QSqlDatabase& db, const QDate& d, const QVector<census::Stay>& stays, int beds)
{
    GrandCensusRows g;
    g.services.columns = QStringList{QStringLiteral("Order"),   QStringLiteral("ServiceID"),
                                     QStringLiteral("Service"), QStringLiteral("Previous"),
                                     QStringLiteral("Admitted"), QStringLiteral("DischargedAlive"),
                                     QStringLiteral("Died"),    QStringLiteral("Present"),
                                     QStringLiteral("Style")};
    g.plans.columns = QStringList{QStringLiteral("Plan"), QStringLiteral("PhilHealth"), QStringLiteral("NonPhilHealth"),
                                  QStringLiteral("Total"), QStringLiteral("Style")};
    g.beds.columns = QStringList{QStringLiteral("Beds"), QStringLiteral("Occupied"), QStringLiteral("Vacant"),
                                 QStringLiteral("Occupancy")};
    if (!d.isValid())
        return g;
    // Set only once the day has proved valid, so a caller can tell a day without patients from a
    // date that could not be used.
    g.readable = true;
    g.day = d;

    const census::Period today = census::Period::day(d);
    // The five figures of one printed line. A single stay is first expressed as such a line of
    // zeros and ones, then added to its service and to its group.
    struct Line {
        int previous = 0, admitted = 0, alive = 0, died = 0, present = 0;
        void add(const Line& o)
        {
            previous += o.previous;
            admitted += o.admitted;
            alive += o.alive;
            died += o.died;
            present += o.present;
        }
    };
    QMap<QString, Line> byService;
    Line adults, newborns;
    // The first index is the plan order itself, so row 0 is only padding and is not printed.
    int plan[5][2] = {}; // plan order 1..4 by PhilHealth (1) or not (0)
    for (const census::Stay& s : stays) {
        Line& l = byService[s.serviceId];
        Line one;
        one.previous = s.confinedAtEndOf(d.addDays(-1)) ? 1 : 0;
        one.admitted = s.admittedIn(today) ? 1 : 0;
        // A discharge of the day counts either here or as died, never in both. A patient admitted
        // and discharged alive on the same day adds 1 to Admitted and 1 to DischargedAlive.
        one.alive = s.dischargedIn(today) && !s.death ? 1 : 0;
        one.died = s.dischargedIn(today) && s.death ? 1 : 0;
        one.present = s.confinedAtEndOf(d) ? 1 : 0;
        l.add(one);
        (s.newborn ? newborns : adults).add(one);
        // Newborns are included here, so the plans' total agrees with Present of the grand total,
        // not with the occupied beds, which leave newborns out.
        if (one.present)
            ++plan[census::planOrder(s.hospPlan)][s.philHealth ? 1 : 0];
    }
    const QHash<QString, QString> names = serviceNames(db);
    struct ServiceLine {
        QString id, name;
        Line line;
    };
    QVector<ServiceLine> lines;
    for (auto it = byService.cbegin(); it != byService.cend(); ++it) {
        const Line& l = it.value();
        // Looking up a service creates its line even when the stay adds nothing for this day; such
        // empty lines are dropped.
        if (l.previous == 0 && l.admitted == 0 && l.alive == 0 && l.died == 0 && l.present == 0)
            continue;
        // A service code without a name in the service file is printed as the code.
        const QString name = names.value(it.key());
        lines.append({it.key(), name.isEmpty() ? it.key() : name, l});
    }
    // Sorts by name without regard to case, after placing the newborn service last. Being stable,
    // it leaves equal names in the code order of the map.
    std::stable_sort(lines.begin(), lines.end(), [](const ServiceLine& a, const ServiceLine& b) {
        const bool na = census::isNewbornService(a.id), nb = census::isNewbornService(b.id);
        if (na != nb)
            return nb; // the newborn service last
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    int order = 0;
    // The order number runs on through the totals: with three services, the total lines are
    // numbered 4, 5 and 6.
    const auto append = [&](const QString& id, const QString& label, const Line& l, const QString& style) {
        g.services.rows.append(QVariantList{++order, id, label, l.previous, l.admitted, l.alive, l.died, l.present,
                                            style});
    };
    for (const ServiceLine& s : lines)
        append(s.id, s.name, s.line, QString());
    // The grand total is the sum of the two groups, which are split by the stay's newborn flag and
    // not by its service.
    Line all = adults;
    all.add(newborns);
    append(QString(), QStringLiteral("Total (excluding newborns)"), adults, QStringLiteral("total"));
    append(QString(), QStringLiteral("Newborns"), newborns, QStringLiteral("total"));
    append(QString(), QStringLiteral("Grand total"), all, QStringLiteral("total"));

    int planTotal[2] = {0, 0};
    for (int p = 1; p <= 4; ++p) {
        // PhilHealth is index 1 but the first printed column, hence the reversed indexes.
        g.plans.rows.append(QVariantList{census::planOfOrder(p), plan[p][1], plan[p][0],
                                         plan[p][0] + plan[p][1], QString()});
        planTotal[0] += plan[p][0];
        planTotal[1] += plan[p][1];
    }
    g.plans.rows.append(QVariantList{QStringLiteral("Total"), planTotal[1], planTotal[0], planTotal[0] + planTotal[1],
                                     QStringLiteral("total")});

    // Occupied is the present count without newborns, in keeping with the census by station.
    g.beds.rows.append(QVariantList{beds, adults.present, census::vacantBeds(beds, adults.present),
                                    census::figureValue(census::occupancyRate(adults.present, beds))});
    return g;
}

// Produces one flat list of numbered sections and lines, each with its raw value, its kind and its
// formatted text. Most figures are separate counts over the same loaded stays.
report::RowSet sp_Adm_Statistics(const QSqlDatabase& db, const QDate& start, const QDate& end,
                                 std::optional<int> days)
{
    report::RowSet out;
    out.columns = QStringList{QStringLiteral("SectionNo"), QStringLiteral("Section"), QStringLiteral("LineNo"),
                              QStringLiteral("Label"),     QStringLiteral("Value"),   QStringLiteral("Kind"),
                              QStringLiteral("ValueText")};
    const census::Period p{start, end};
    // A given number of days replaces only the divisor of the daily census and bed occupancy; the
    // period that selects stays is unchanged.
    const int dayCount = days ? *days : p.days();
    const QVector<census::Stay> stays = census::readStays(db, p);
    const auto without = census::Newborns::LeftOut;

    int sectionNo = 0, lineNo = 0;
    QString section;
    // Later lines take the section set here, so begin must come before a section's first line;
    // line numbers restart at 1.
    const auto begin = [&](const QString& name) {
        section = name;
        ++sectionNo;
        lineNo = 0;
    };
    const auto line = [&](const QString& label, const QVariant& value, const char* kind) {
        const QString k = QLatin1String(kind);
        // The kind decides the format: "rate" is a percentage, "average" has two decimals, and
        // anything else is printed as a count.
        const report::Format f = k == u"rate" ? report::Format::Percent
                                 : k == u"average" ? report::Format::Dec2
                                                   : report::Format::Count;
        out.rows.append(QVariantList{sectionNo, section, ++lineNo, label, value, k, figureText(value, f)});
    };
    const auto count = [&](const QString& label, qint64 n) { line(label, n, "count"); };
    const auto countIf = [&](const std::function<bool(const census::Stay&)>& keep) {
        return int(std::count_if(stays.cbegin(), stays.cend(), keep));
    };

    // Census: the period's first midnight before it, its movements, its last midnight.
    begin(QStringLiteral("Census"));
    // The opening census is that of the end of the day before: a period starting 2 May counts
    // patients confined at the end of 1 May. An empty period has no such day and gives 0.
    const int atStart = p.isEmpty() ? 0 : census::censusOf(stays, start.addDays(-1), without);
    const int atEnd = p.isEmpty() ? 0 : census::censusOf(stays, end, without);
    count(QStringLiteral("In hospital at start"), atStart);
    count(QStringLiteral("Admitted"), census::admittedOf(stays, p, without));
    count(QStringLiteral("Discharged"), census::dischargedOf(stays, p, without));
    count(QStringLiteral("In hospital at end"), atEnd);
    count(QStringLiteral("Newborns in hospital at end"),
          p.isEmpty() ? 0 : countIf([&](const census::Stay& s) { return s.newborn && s.confinedAtEndOf(end); }));

    // Admissions of the period.
    begin(QStringLiteral("Admissions"));
    // Newborns are shut out here, so the lines for new and old, source, plan and PhilHealth are
    // parts of the total without newborns.
    const auto admitted = [&](const std::function<bool(const census::Stay&)>& also) {
        return countIf([&](const census::Stay& s) { return !s.newborn && s.admittedIn(p) && also(s); });
    };
    count(QStringLiteral("Total admissions"), admitted([](const census::Stay&) { return true; }));
    count(QStringLiteral("New"), admitted([](const census::Stay& s) { return s.isNew; }));
    count(QStringLiteral("Old"), admitted([](const census::Stay& s) { return !s.isNew; }));
    // A stay with another source is in the total but on none of these three lines, so they may add
    // up to less.
    for (const char* src : {"ER", "OPD", "DIRECT"}) {
        const QString code = QLatin1String(src);
        count(code == u"DIRECT" ? QStringLiteral("Direct") : code,
              admitted([&](const census::Stay& s) { return s.source == code; }));
    }
    for (const char* plan : {"", "C", "I", "O"}) {
        // Plans are compared by order rather than by code, so codes that share an order are
        // counted on one line.
        const int order = census::planOrder(QLatin1String(plan));
        count(census::planText(QLatin1String(plan)),
              admitted([&](const census::Stay& s) { return census::planOrder(s.hospPlan) == order; }));
    }
    count(QStringLiteral("PhilHealth"), admitted([](const census::Stay& s) { return s.philHealth; }));
    count(QStringLiteral("Non-PhilHealth"), admitted([](const census::Stay& s) { return !s.philHealth; }));
    const auto newbornsAdmitted = [&](int tag) {
        return countIf([&](const census::Stay& s) { return s.newborn && s.admittedIn(p) && s.wellBaby == tag; });
    };
    count(QStringLiteral("Newborns"), countIf([&](const census::Stay& s) { return s.newborn && s.admittedIn(p); }));
    count(QStringLiteral("Newborns: well babies"), newbornsAdmitted(1));
    count(QStringLiteral("Newborns: sick babies"), newbornsAdmitted(0));
    count(QStringLiteral("Newborns: not tagged"), newbornsAdmitted(-1));

    // Discharges of the period, by result and by disposition.
    begin(QStringLiteral("Discharges"));
    const auto discharged = [&](const std::function<bool(const census::Stay&)>& also) {
        return countIf([&](const census::Stay& s) { return !s.newborn && s.dischargedIn(p) && also(s); });
    };
    // Worked out once and used again for the deaths, the death rates and the average length of
    // stay, so these sections share one number of discharges.
    const census::DischargeFigures figures = census::dischargeFigures(stays, p);
    count(QStringLiteral("Total discharges"), figures.discharges);
    QSet<QString> listed;
    for (const discharge::ListEntry& r : discharge::LoadResults(db)) {
        const QString id = r.id.trimmed();
        listed.insert(id);
        count(QStringLiteral("Result: ") + (r.text.trimmed().isEmpty() ? id : r.text.trimmed()),
              discharged([&](const census::Stay& s) { return s.resultId == id; }));
    }
    // Counts a code missing from the result list as well as a result never entered. The line
    // appears only when there is something to count.
    const int otherResults = discharged([&](const census::Stay& s) { return !listed.contains(s.resultId); });
    if (otherResults > 0)
        count(QStringLiteral("Result: not recorded"), otherResults);
    // Emptied because results and dispositions have separate codes; a result code left in the set
    // would hide an unlisted disposition with the same code.
    listed.clear();
    for (const discharge::ListEntry& r : discharge::LoadDispositions(db)) {
        const QString id = r.id.trimmed();
        listed.insert(id);
        count(QStringLiteral("Disposition: ") + (r.text.trimmed().isEmpty() ? id : r.text.trimmed()),
              discharged([&](const census::Stay& s) { return s.dispositionId == id; }));
    }
    const int otherDispositions =
        discharged([&](const census::Stay& s) { return !listed.contains(s.dispositionId); });
    if (otherDispositions > 0)
        count(QStringLiteral("Disposition: not recorded"), otherDispositions);
    // Taken from how the patient was discharged, so these stays are also counted under their
    // result and disposition above.
    count(QStringLiteral("HAMA"), discharged([](const census::Stay& s) { return s.howDischargeId == u"6"; }));
    count(QStringLiteral("Newborns discharged"),
          countIf([&](const census::Stay& s) { return s.newborn && s.dischargedIn(p); }));

    // Deaths among the discharges.
    begin(QStringLiteral("Deaths"));
    count(QStringLiteral("Total deaths"), figures.deaths);
    count(QStringLiteral("Deaths < 48 h"), figures.deathsWithin48h);
    count(QStringLiteral("Deaths ≥ 48 h"), figures.deathsAfter48h());
    line(QStringLiteral("Gross death rate"),
         census::figureValue(census::grossDeathRate(figures.deaths, figures.discharges)), "rate");
    // Unlike the gross rate, this one is also given the deaths within 48 hours.
    line(QStringLiteral("Net death rate"),
         census::figureValue(census::netDeathRate(figures.deaths, figures.deathsWithin48h, figures.discharges)),
         "rate");
    count(QStringLiteral("Newborn deaths"),
          countIf([&](const census::Stay& s) { return s.newborn && s.dischargedIn(p) && s.death; }));

    // Use of the beds.
    begin(QStringLiteral("Utilization"));
    const int beds = census::readRoomFile(db).beds();
    const qint64 pd = census::patientDaysOf(stays, p, without);
    count(QStringLiteral("Beds"), beds);
    count(QStringLiteral("Patient-days"), pd);
    // Newborn days are found by subtraction: 130 patient-days with newborns counted, less 118
    // without them, leave 12.
    count(QStringLiteral("Newborn patient-days"), census::patientDaysOf(stays, p, census::Newborns::Counted) - pd);
    line(QStringLiteral("Average daily census"), census::figureValue(census::averageDailyCensus(pd, dayCount)),
         "average");
    line(QStringLiteral("Bed occupancy rate"), census::figureValue(census::bedOccupancyRate(pd, beds, dayCount)),
         "rate");
    // Rests on the stays of patients discharged in the period, not on the patient-days above, so
    // patients still confined do not enter it.
    line(QStringLiteral("Average length of stay"),
         census::figureValue(census::averageLengthOfStay(figures.lengthsOfStay, figures.discharges)), "average");
    return out;
}

} // namespace Patient_Data
