#pragma once
// What a new admission of a known patient takes from the patient's earlier stays: the admission type,
// the previous confinements and the two guarantors of the newest in-patient admission, and the
// guarantors' missing parts from the newest out-patient or emergency visit that was not revoked.

#include "admission/rules/AdmissionContacts.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace admission {

struct PreviousAdmission {
    QString admissionTypeId;
    QString admissionType;
    QString previousConfinements;
    ContactRecord guarantor;      // empty texts where the stay has no such row or value
    ContactRecord otherGuarantor;
};
// The patient's newest admission (by admission date); nothing when the patient has none.
std::optional<PreviousAdmission> NewestAdmission(const QSqlDatabase& db, const QString& hospNum);

struct VisitGuarantors {
    ContactRecord guarantor;
    ContactRecord otherGuarantor;
};
// The guarantors of the patient's newest out-patient visit whose status is not "R"; nothing when none.
std::optional<VisitGuarantors> NewestVisitGuarantors(const QSqlDatabase& db, const QString& hospNum);

// Fills each part of into that is exactly empty from the same part of from.
void FillEmptyParts(ContactRecord& into, const ContactRecord& from);

} // namespace admission
