#pragma once
// The Patient_Data procedures that prepare the rows of the period dialog's reports. Like the daily
// admission list's, they only read, run one joined statement on the connection they are given and
// describe the admissions by the census rules (reports/Census.h).

#include "platform/db/Database.h"
#include "platform/report/Sources.h"

#include <QDate>

namespace Patient_Data {

// The newborns (service 13) admitted from the first day to the last, both whole (none when from is
// after to), in the order of their admission date and number; the admission date decides, not the
// birth date. One row per admission: the columns of census::describeAdmissions (reports/
// AdmissionRows.h) in the admission room (among them IDNum, HospNum, PatientName, Sex, BirthDate,
// Weight, Length, MotherIDNum, MotherName, MotherRoom, RoomID, AttendingDr, AdmDate), then:
//   WellSick ("Well Baby", "Sick Baby" or "Not tagged", from isWellBaby) and WellSickOrder (1, 2, 3),
//   Born ("INBORN" / "OUTBORN" from isOutborn), Delivery ("NORMAL" / "CAESARIAN" from
//   isCaesarianDelivery), Mother (her name, admission number and room in one cell), IsMale, IsFemale.
report::RowSet sp_Adm_DailyAdmissionNewBorn(const QSqlDatabase& db, const QDate& from, const QDate& to);

} // namespace Patient_Data
