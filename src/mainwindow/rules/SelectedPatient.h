#pragma once
// What the main window asks about the patient selected in its list: the master record's mark,
// the out-patient number the admission came from, PhilHealth membership (values always bound),
// and the age at admission the admission form shows.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace selectedpatient {

// True when the patient's master record is marked "B" (blacklisted). A blank hospital number
// asks nothing (false); so does a number without a master record.
bool IsPatientBlacklisted(const QSqlDatabase& db, const QString& hospNum);

// The out-patient visit number kept with the admission; empty when there is none, or no such admission.
QString GetOPDIDNum(const QSqlDatabase& db, const QString& idNum);

// The hospital number the admission is stored under; empty when there is no such admission.
QString HospNumOfAdmission(const QSqlDatabase& db, const QString& idNum);

// True when the admission has a PhilHealth (Medicare) record; blanks around the number are ignored.
bool IsPhilHealthMember(const QSqlDatabase& db, const QString& idNum);

// The age at admission: whole years once the first birthday is reached ("1"), else days, months
// and years ("16D1M0Y"), or years first where the site rule AgeYearsFirst holds for the hospital
// ("0Y1M16D"). Empty when either date is invalid.
QString AdmissionAgeText(const QDate& birth, const QDate& admission, const QString& clientName);
// The same from texts: each "mm/dd/yyyy" (with or without a time) or the list's date style
// ("Jan 10 2024 10:30AM"); a fraction of a second after the admission's time is cut.
QString ComputeAdmissionAgeText(const QString& birthText, const QString& admissionText, const QString& clientName);

} // namespace selectedpatient
