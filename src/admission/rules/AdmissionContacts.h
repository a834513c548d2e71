#pragma once
// The admission's three contact persons besides the patient, one row each per admission number:
// the guarantor (Patient_Data.tbPatientGuarantor), the other guarantor (tbPatientOtherGuarantor,
// the same column names) and the informant (tbPatientInformant, who has no employer). The admission
// save writes all three at every save, new admission and edit alike, whatever they hold: an empty
// contact gives a row of empty texts.
//
// Each row is written through the tracked writer inside the save's transaction (texts trimmed, every
// apostrophe a backquote, a change line for each changed column) by insert-or-update on the
// admission number, so two first saves of one admission never leave two rows.

#include "admission/rules/TrackedRow.h"

#include <QSqlDatabase>
#include <QString>

namespace admission {

enum class ContactRow { Guarantor, OtherGuarantor, Informant };

// One contact person as the form's contact control holds it.
struct ContactRecord {
    QString Name;
    QString Address;
    QString Tel;
    QString Occupation;
    QString Employer; // not stored for the informant
    QString Relation; // the text of the relation list
};

// The program's list of the table's columns.
const TableDef& ContactTable(ContactRow kind);
// The column that holds a part of the contact ("Name", "Address", "TelNum", "Occupation", "Employer",
// "Relation"): "GuarantorName", "InformantTelNum" ...; "" for the informant's employer.
QString ContactColumn(ContactRow kind, const QString& part);

// Writes the contact person's row of the admission; the change lines go to changeLog. Failures throw
// db::DbError (FieldError for a value the column cannot hold).
void SaveContact(const QSqlDatabase& db, ContactRow kind, const QString& idNum, const ContactRecord& contact,
                 QString& changeLog);

} // namespace admission
