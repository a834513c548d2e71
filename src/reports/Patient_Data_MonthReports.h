#pragma once
// The Patient_Data procedures behind the month dialog's reports that have one: the PhilHealth
// membership of the month, its new admissions and re-admissions by service, and the occupancy by
// accommodation. Each takes the month's first and last day, both whole (the last up to the midnight
// that ends it; nothing when the first is after the last), only reads, and counts by the census
// rules (Census.h, CensusFigures.h). The month dialog names them with its arguments; the report
// definitions take their rows from the same functions.

#include "platform/db/Database.h"
#include "platform/report/Sources.h"

#include <QDate>

namespace Patient_Data {

// One row per PhilHealth membership of the admissions in the hospital during the month, newborns
// left out, each membership with a figure that is not zero; then, when there were any, one row of the
// newborns. Columns: Membership (tbAdmPHICTable's description of MedicareType, its code when not on
// file, "NON-PHIC" for an empty code or "NN"), MedicareType, IsPhilHealth (not "NON-PHIC"),
// IsNewborn, Admissions (admitted in the month), WithPHICNumber (of those, with a PhilHealth member
// number), Discharges, Deaths (of the discharges), PatientDays (of the month), LengthsOfStay (of the
// discharges). Sorted by membership, "NON-PHIC" after the others.
report::RowSet sp_Adm_Membership(const QSqlDatabase& db, const QDate& from, const QDate& to);

// One row per service of the month's admissions: ServiceID, Service (its code when not on file),
// IsNewborn, New (AdmType 'N'), ReAdmission (any other AdmType). Sorted by service name, the
// newborns' service last.
report::RowSet sp_Adm_NewAdmissionAndReAdmission(const QSqlDatabase& db, const QDate& from, const QDate& to);

// One row per accommodation of the room file that has beds, and one for any other place a patient
// was (a room not on file: "(no accommodation)"), newborns left out: AccommodationID,
// Accommodation, Rooms and Beds (of the rooms whose Status is not 'I'), PatientDays (the
// accommodation of the room at each midnight, and a same-day stay's), Admissions (by the admission
// room). Sorted by accommodation name, the place without one last.
report::RowSet sp_Adm_OccupanyReport(const QSqlDatabase& db, const QDate& from, const QDate& to);

} // namespace Patient_Data
