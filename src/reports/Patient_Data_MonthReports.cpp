/*
 * Counts a month's admissions by PhilHealth membership, by service and by accommodation.
 * Membership and occupancy walk through the stays from census::readStays and keep newborns apart
 * or leave them out, while the new and re-admission report tallies the rows of its own query. All
 * three gather figures under a key first, and only then settle names, order and rows. For an empty
 * period the first two return their columns without rows; the occupancy report has no such exit
 * and still lists the accommodations that have beds.
 */
#include "reports/Patient_Data_MonthReports.h"

#include "platform/db/Rows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/MonthReportSources.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace Patient_Data {

namespace {

// This text is both the printed membership and the key of its tally, so the lookup at the end of
// sp_Adm_Membership relies on the same constant.
const QString kNonPhic = QStringLiteral("NON-PHIC");
const QString kNewborns = QStringLiteral("Newborns");
const QString kNoAccommodation = QStringLiteral("(no accommodation)");

} // namespace

// A stay can add to some figures and not to others. In a March report, an admission of 28 February
// discharged on 3 March adds no admission, but one discharge and its March patient days.
report::RowSet sp_Adm_Membership(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet out;
    out.columns = QStringList{QStringLiteral("Membership"),   QStringLiteral("MedicareType"),
                              QStringLiteral("IsPhilHealth"), QStringLiteral("IsNewborn"),
                              QStringLiteral("Admissions"),   QStringLiteral("WithPHICNumber"),
                              QStringLiteral("Discharges"),   QStringLiteral("Deaths"),
                              QStringLiteral("PatientDays"),  QStringLiteral("LengthsOfStay")};
    const census::Period p{from, to};
    if (p.isEmpty())
        return out;
    struct Line {
        QString code;
        int admissions = 0, withNumber = 0, discharges = 0, deaths = 0;
        qint64 patientDays = 0, lengthsOfStay = 0;
        // Numbers, deaths and lengths of stay need no test here, because they are only added
        // together with an admission or a discharge.
        bool any() const { return admissions || discharges || patientDays; }
    };
    const QHash<QString, QString> names =
        reports::months::codeNames(db, QStringLiteral("SELECT PHICCode, PHICDescription FROM Patient_Data.tbAdmPHICTable"));
    // The map keeps its keys sorted, and that gives the rows their order without a separate sort.
    QMap<QString, Line> byMembership; // by the printed membership
    Line newborns;
    for (const census::Stay& s : census::readStays(db, p)) {
        // The tally starts as the newborns' and is redirected for all other stays, so a newborn
        // never reaches a membership line whatever its code.
        Line* l = &newborns;
        if (!s.newborn) {
            const QString code = s.medicareType;
            const bool none = code.isEmpty() || code.compare(u"NN", Qt::CaseInsensitive) == 0;
            const QString name = none ? kNonPhic : names.value(code);
            // The key is the printed name, so codes with the same description are added up in one
            // line. A code without a description is printed as itself.
            l = &byMembership[name.isEmpty() ? code : name];
            l->code = none ? QString() : code;
        }
        if (s.admittedIn(p)) {
            ++l->admissions;
            l->withNumber += s.philHealth ? 1 : 0;
        }
        if (s.dischargedIn(p)) {
            ++l->discharges;
            l->deaths += s.death ? 1 : 0;
            // The length of stay is taken without the period, whereas the patient days below are
            // limited to it, so the two totals need not agree for a stay that crosses the month's
            // edge.
            l->lengthsOfStay += s.lengthOfStay();
        }
        l->patientDays += census::patientDays(s.admDate, s.dcrDate, p);
    }
    const auto append = [&out](const QString& name, const Line& l, bool philHealth, bool newborn) {
        out.rows.append(QVariantList{name, l.code, philHealth, newborn, l.admissions, l.withNumber, l.discharges,
                                     l.deaths, l.patientDays, l.lengthsOfStay});
    };
    // The non-member line is passed over here and appended after the loop, since the map's order
    // would put it among the other memberships.
    for (auto it = byMembership.cbegin(); it != byMembership.cend(); ++it)
        if (it.key() != kNonPhic && it->any())
            append(it.key(), *it, true, false);
    if (const auto none = byMembership.constFind(kNonPhic); none != byMembership.cend() && none->any())
        append(kNonPhic, *none, false, false);
    if (newborns.any())
        append(kNewborns, newborns, false, true);
    return out;
}

// Newborn admissions are counted too; they are marked by their service and sorted to the end, not
// filtered out.
report::RowSet sp_Adm_NewAdmissionAndReAdmission(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet out;
    out.columns = QStringList{QStringLiteral("ServiceID"), QStringLiteral("Service"), QStringLiteral("IsNewborn"),
                              QStringLiteral("New"), QStringLiteral("ReAdmission")};
    const census::Period p{from, to};
    if (p.isEmpty())
        return out;
    struct Line {
        int isNew = 0, again = 0;
    };
    QHash<QString, Line> byService;
    // The clause carries its SQL and the values for its placeholders; both must go into the same
    // query.
    const census::Clause admitted = census::admittedIn(p);
    db::Rows q = db::read(db,
                           QStringLiteral("SELECT P.ServiceID, ") + census::newOld() +
                               QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
                           admitted.params);
    while (q.next()) {
        // A service seen for the first time starts at zero. Admissions with a blank service share
        // the empty key.
        Line& l = byService[db::trimmedText(q.value(0))];
        // Only an exact 'N' counts as new; an empty or any other value falls to the re-admissions,
        // so the two figures add up to the service's admissions.
        ++(q.value(1).toString() == u"N" ? l.isNew : l.again);
    }
    const QHash<QString, QString> names =
        reports::months::codeNames(db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService"));
    struct Row {
        QString id, name;
        bool newborn = false;
        Line line;
    };
    QVector<Row> rows;
    for (auto it = byService.cbegin(); it != byService.cend(); ++it) {
        const QString name = names.value(it.key());
        rows.append({it.key(), name.isEmpty() ? it.key() : name, census::isNewbornService(it.key()), *it});
    }
    // The rows come out of a hash in no fixed order, so the comparison must settle every tie:
    // newborn services last, then the name regardless of case, then the ID.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.newborn != b.newborn)
            return b.newborn;
        const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    for (const Row& r : rows)
        out.rows.append(QVariantList{r.id, r.name, r.newborn, r.line.isNew, r.line.again});
    return out;
}

// The beds come from the room file and the patient days from the stays, and the two are joined by
// accommodation ID. The empty ID stands for a room without an accommodation.
report::RowSet sp_Adm_OccupanyReport(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet out;
    out.columns = QStringList{QStringLiteral("AccommodationID"), QStringLiteral("Accommodation"),
                              QStringLiteral("Rooms"),           QStringLiteral("Beds"),
                              QStringLiteral("PatientDays"),     QStringLiteral("Admissions")};
    const census::Period p{from, to};
    const census::RoomFile rooms = census::readRoomFile(db);
    // Bassinets are not beds: the newborns' days are no one's occupancy.
    QVector<census::Stay> patients;
    for (const census::Stay& s : census::readStays(db, p))
        if (!s.newborn)
            patients.append(s);
    // The callback turns each room code into its accommodation, so a patient who changes rooms can
    // have days in more than one place.
    const QHash<QString, census::Movements> byPlace = census::movementsByPlace(
        patients, p, [&rooms](const QString& room) { return rooms.accommodationOf(room); });

    QHash<QString, int> roomCount;
    for (const census::RoomInfo& r : rooms.rooms)
        if (r.countsBeds())
            ++roomCount[r.accommodationId];
    // The rows are the union of two sets: accommodations with beds, even if nobody stayed there,
    // and places with patient days or admissions, even without beds. Ten beds and no patients
    // still give a row, and so do 3 patient days in a room not on file.
    QSet<QString> places;
    for (auto it = rooms.accommodations.cbegin(); it != rooms.accommodations.cend(); ++it)
        if (rooms.bedsOfAccommodation(it.key()) > 0)
            places.insert(it.key());
    for (auto it = byPlace.cbegin(); it != byPlace.cend(); ++it)
        if (it->patientDays > 0 || it->admissions > 0)
            places.insert(it.key());
    struct Row {
        QString id, name;
    };
    QVector<Row> rows;
    for (const QString& id : places)
        rows.append({id, id.isEmpty() ? kNoAccommodation : rooms.accommodations.value(id, id)});
    // The empty ID is tested before the names; otherwise the bracket in its label would decide
    // where it is sorted.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.id.isEmpty() != b.id.isEmpty())
            return b.id.isEmpty();
        const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    for (const Row& r : rows) {
        // A place that is listed only for its beds has no movements, and the lookup then gives a
        // default-built set of figures.
        const census::Movements m = byPlace.value(r.id);
        out.rows.append(QVariantList{r.id, r.name, roomCount.value(r.id), rooms.bedsOfAccommodation(r.id),
                                     m.patientDays, m.admissions});
    }
    return out;
}

} // namespace Patient_Data
