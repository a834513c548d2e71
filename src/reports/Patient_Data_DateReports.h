#pragma once
// The Patient_Data procedures behind the date dialog's census reports: the day's (or period's)
// discharges, the census by station and its totals, the grand census, and the hospital statistics.
// They only read, and count by the census rules (Census.h, CensusFigures.h). The report dialog calls
// them with its arguments; the report definitions take their rows from the same functions.

#include "platform/db/Database.h"
#include "platform/report/Sources.h"
#include "reports/AdmissionRows.h"
#include "reports/CensusFigures.h"

#include <QDate>
#include <optional>

namespace Patient_Data {

// The admissions discharged from the first day to the last, both whole (none when from is after to),
// in the order of their discharge. One row per admission: the described columns of
// census::describeAdmissions (reports/AdmissionRows.h), the room as the admission row holds it, and
// Clerk (who discharged the patient). `needed`: the described columns the caller reads (census::Needed;
// those it sorts by and Clerk's are added).
report::RowSet sp_Adm_DailyDischarges(const QSqlDatabase& db, const QDate& from, const QDate& to,
                                      const census::Needed& needed = std::nullopt);

// The admissions confined at the midnight that ends day d, each in the station of its room at that
// moment; station '' (or blanks) for every station. The described columns, plus Days (midnights so
// far, the night of d counted). Sorted by station, room and printed name. `needed`: the described
// columns the caller reads (census::Needed; those it filters and sorts by are added).
report::RowSet sp_Adm_CensusByStation(const QSqlDatabase& db, const QDate& d, const QString& station,
                                      const census::Needed& needed = std::nullopt);

// One row per station of the room file (and one for a room not on file, when it has patients):
// StationID, Station, Beds, Adult, Pedia, Newborn, Census (adult + pedia), Vacant, Occupancy (a
// number, or "n/a" without beds). Sorted by station name.
report::RowSet sp_Adm_CensusTotal(const QSqlDatabase& db, const QDate& d);

// The grand census of the 24 hours ending at the midnight of a day.
struct GrandCensusRows {
    bool readable = false; // the date could be read
    QDate day;
    // One row per service with a figure that is not zero, the newborn service last, then the lines
    // "Total (excluding newborns)", "Newborns" and "Grand total" (Style "total"): Order, ServiceID,
    // Service, Previous (census at the end of the day before), Admitted, DischargedAlive, Died,
    // Present (census at the end of the day), Style.
    report::RowSet services;
    // The present census by plan and PhilHealth, every plan, then "Total": Plan, PhilHealth,
    // NonPhilHealth, Total, Style.
    report::RowSet plans;
    // One row: Beds, Occupied (present without newborns), Vacant, Occupancy (number or "n/a").
    report::RowSet beds;
};
// d8: the day as "yyyy/mm/dd", as the dialog passes it. An unreadable date gives no rows.
GrandCensusRows sp_Adm_GrandCensus(const QSqlDatabase& db, const QString& d8);
GrandCensusRows grandCensusOf(const QSqlDatabase& db, const QDate& d);
// The same from the day's stays (census::readStays of the day) and the hospital's beds, read by the
// caller: a report that has them already reads them once.
GrandCensusRows grandCensusOf(const QSqlDatabase& db, const QDate& d, const QVector<census::Stay>& stays, int beds);

// The hospital statistics of a period, both days whole. One row per figure: SectionNo, Section
// ("Census", "Admissions", "Discharges", "Deaths", "Utilization"), LineNo, Label, Value (a number,
// or "n/a"), Kind ("count", "rate", "average"), ValueText (as printed). Totals leave newborns out;
// newborn lines stand apart. Averages divide by `days` (the period's days when not given); a day
// count of 0 or less, no beds or no discharges give "n/a". A period whose first day is after its
// last counts nothing.
report::RowSet sp_Adm_Statistics(const QSqlDatabase& db, const QDate& start, const QDate& end,
                                 std::optional<int> days = std::nullopt);

} // namespace Patient_Data
