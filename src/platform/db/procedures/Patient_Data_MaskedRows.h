#pragma once
// Which rows of a list or printout of several patients show their names masked: the one decision of
// the room lists, the discharge notices and the discharge status board, the transfer requests, the
// mothers' list and the newborn inbox, and every report that lists patients.
//
// A row is masked when its own stay is marked confidential, or when its patient is confidential now
// (Patient_Data::ConfidentialPatientExpression, the rule of his record): a confidential patient is
// never shown whole on one row beside his own masked row, whichever of his stays the rows are. A row
// of a patient who is no longer confidential keeps the mask of its own stay. What a row marks as
// confidential (a report's Confidential column) stays its own stay's mark.

#include <QString>

namespace Patient_Data {

// The SQL expression, 1 or 0, of whether a row is masked: stayConfidential (an SQL expression, 1 or 0,
// of the row's own stay, e.g. "COALESCE(P2.Confidential, 0)") reads 1, or the patient whose hospital
// number is in hospNumColumn (e.g. "P.HospNum"; NULL for none) is confidential. It takes no
// parameters. The patient's rule is worked out only for a row whose stay is not marked; it is a
// look-up by the patient's admissions (tbPatient's HospNum index) a row, fit for the lists of the
// confined patients and the reports of a period.
QString MaskedRowExpression(const QString& stayConfidential, const QString& hospNumColumn);

} // namespace Patient_Data
