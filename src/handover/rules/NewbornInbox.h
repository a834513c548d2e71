#pragma once
// The nursery's newborn registrations (Station.tbNewBornRegistration) as the admitting desk sees
// them: the pending list, the revoke, the mother's details and the measurements that fill a
// newborn's admission form, and the small readings of the nursery's cells (sex, weight unit).
//
// The nursery's program writes a registration with Status 'X' (pending); this desk writes only the
// status: 'R' when the clerk revokes it here, 'O' when an admission save accepts it
// (admission/rules/HandOverClosing). The revoke changes a registration only while it is still
// pending, in its own transaction, and says when it was not; nothing here shows a box.

#include "admission/rules/FormData.h"
#include "admission/rules/NewbornEntries.h"
#include "handover/rules/RevokeOutcome.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

namespace handover {

// One registration as the inbox lists it.
struct NewbornRegistration {
    QString IDNum;
    QString AdmType;
    QString LastName; // upper-cased, as the list shows the names
    QString Firstname;
    QString MiddleName;
    QString Gender;
    QString Weight; // as the nursery typed it
    QDateTime AdmissionDateTime;
    QString AdmittingPhysician;
    QString Diagnosis;
    QString NameofMother;
    QString NameofFather;
    QString AdmittingNurse;
    QString MotherIDnum;
    QString AttendingPhysician;
    QString AccountNum;
    // The mother's admission is confidential (Patient_Data::ConfidentialStayExpression), whoever reads it.
    bool motherConfidential = false;
    // The mother's admission is confidential, or she is a confidential patient
    // (Patient_Data::MaskedRowExpression), and the clerk may not see it whole: the newborn's, the
    // mother's and the father's names are masked (confidential::ShownName), and the newborn is not
    // admitted by this clerk (the form would show the mother's record).
    bool masked = false;

    // First name, a blank, last name: how the questions name the newborn.
    QString displayName() const;
};

// The list's columns (gridBabies), in order; 0 is the fixed column, 15 to 17 are kept one twip wide.
enum NewbornColumn {
    colFixed = 0,
    colBlank,
    colIDNum,
    colAdmType,
    colLastName,
    colFirstName,
    colMiddleName,
    colSex,
    colWeight,
    colAdmissionDate,
    colAdmittingPhysician,
    colDiagnosis,
    colMotherName,
    colFatherName,
    colAdmittingNurse,
    colMotherIDNum,
    colAttendingPhysician,
    colAccountNum,
    NewbornColumnCount
};
const QStringList& NewbornColumnNames();
const QList<int>& NewbornColumnWidths(); // twips
// The cells of one row, as the list shows them (the admission date "MM/dd/yyyy hh:mm AM").
QStringList gridCells(const NewbornRegistration& r);

// The pending registrations (Status 'X'), oldest admission first; masked where the mother's
// admission is confidential or she is a confidential patient, and the clerk may not see confidential
// admissions.
QList<NewbornRegistration> pendingRegistrations(const QSqlDatabase& db, bool mayViewConfidential);
// The registration, read again now (masked as above); std::nullopt when it is no longer pending.
std::optional<NewbornRegistration> pendingRegistration(const QSqlDatabase& db, const QString& idNum,
                                                       bool mayViewConfidential);

// Status 'R' for a registration that is still pending; NotPending (nothing changed) otherwise.
RevokeOutcome revokeRegistration(const QSqlDatabase& db, const QString& idNum);

// The nursery's measurements of a registration. weight is in kilograms (empty: no weight given, the
// form keeps its own); height is Height, else Length.
struct NewbornMeasurements {
    QString weight;
    QString height;
};
std::optional<NewbornMeasurements> newbornMeasurements(const QSqlDatabase& db, const QString& idNum);

// The weight in kilograms, as the form's weight box shows it and the save stores it (at most two
// decimals): unit "LB" (or "LBS") divides by 2.205, "G" by 1000, "KG" keeps it; without a known unit
// a weight above 200 is taken as grams. Blank, non-numeric or not above 0 gives "".
QString kilogramsOf(const QString& weight, const QString& unit);
// The sex a cell means: "F" or "FEMALE" (any case) "F"; "M" or "MALE" "M"; anything else "" (neither).
QString sexOf(const QString& cell);

// The service a newborn is admitted to.
inline const QString NewbornServiceID = QStringLiteral("13");

// What the admission form is filled with for a registration: the newborn's names, sex, birth and
// admission time, diagnosis, doctors and admission type from the registration; the father, mother
// (by the registration's name for her), emergency contact, informant, guarantor, address,
// nationality and religion from the mother's details; the account of the registration (none:
// self-pay); the measurements as given; the Confidential tag when the mother's stay is confidential.
admission::NewbornEntries newbornEntries(const NewbornRegistration& r, const admission::MotherDetails& mother,
                                         const NewbornMeasurements& measured);

} // namespace handover
