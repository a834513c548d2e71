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
// birth date. One row per admission, columns:
//   IDNum, HospNum, PatientName (masked for a confidential admission), Sex, BirthDate (date and
//   time), Weight and Length (tbPatientHistory.Weight and Height, as stored), WellSick ("Well Baby",
//   "Sick Baby" or "Not tagged", from isWellBaby) and WellSickOrder (1, 2, 3), Born ("INBORN" /
//   "OUTBORN" from isOutborn), Delivery ("NORMAL" / "CAESARIAN" from isCaesarianDelivery), MotherIDNum,
//   MotherName, MotherRoom (while the mother is confined), Mother (the three in one cell), RoomID
//   (the admission room), AttendingDr (the pediatrician), AdmDate, IsMale, IsFemale.
report::RowSet sp_Adm_DailyAdmissionNewBorn(const QSqlDatabase& db, const QDate& from, const QDate& to);

} // namespace Patient_Data
