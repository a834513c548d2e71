#pragma once
// The patient-information update list of the admission form's "Show Updates": the audit rows
// (Patient_Data.tbAdmPatientInfoUpdate) of one patient and admission, oldest first, each as the line
// the technical log receives.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace admission {

// One line per audit row of the hospital number and admission number (both compared as given),
// oldest first (rows of the same time in the order they were written): the change time, a tab, the
// user, a tab, the remarks, a tab and CR LF. A Null gives an empty piece. Failures throw db::DbError.
QStringList PatientInfoUpdateLines(const QSqlDatabase& db, const QString& hospNum, const QString& idNum);

} // namespace admission
