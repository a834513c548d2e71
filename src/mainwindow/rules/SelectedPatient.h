#pragma once
// What the main window asks about the patient selected in its list: the master record's mark,
// the out-patient number the admission came from, PhilHealth membership. Values always bound.

#include <QSqlDatabase>
#include <QString>

namespace selectedpatient {

// True when the patient's master record is marked "B" (blacklisted). A blank hospital number
// asks nothing (false); so does a number without a master record.
bool IsPatientBlacklisted(const QSqlDatabase& db, const QString& hospNum);

// The out-patient visit number kept with the admission; empty when there is none, or no such admission.
QString GetOPDIDNum(const QSqlDatabase& db, const QString& idNum);

// True when the admission has a PhilHealth (Medicare) record; blanks around the number are ignored.
bool IsPhilHealthMember(const QSqlDatabase& db, const QString& idNum);

} // namespace selectedpatient
