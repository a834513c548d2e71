#pragma once
// What a newborn's admission form is filled with when the newborn inbox admits a registration: the
// registration's own entries and the mother's details that the baby's record takes over. The newborn
// inbox builds it (handover::newbornEntries); the form puts each part into its own controls
// (frmAdmitPatient::applyNewbornEntries), in the order the inbox gives, so a control the form renames
// fails at build time, not at the clerk's desk.

#include <QDateTime>
#include <QString>
#include <optional>

namespace admission {

// One contact of the form. A part left out (no value) is not touched on the form.
struct NewbornContact {
    QString name;
    QString address;
    QString tel;
    std::optional<QString> occupation;
    std::optional<QString> employer;
    std::optional<QString> relationship;

    bool operator==(const NewbornContact&) const = default;
};

struct NewbornEntries {
    QString registrationID; // the nursery's registration
    QDateTime admittedAt;   // invalid: the form keeps its own date and time
    QString lastName, firstName, middleName;
    QString birthDate; // "MM/dd/yyyy", empty without an admission time
    QString sex;       // "M", "F", or empty: neither option is left on
    NewbornContact father, mother, emergency, informant, guarantor;
    QString diagnosis;
    QString admissionType; // codes, looked up by the inbox once they are in
    QString admittingDoctor;
    QString attendingDoctor;
    QString service;
    QString houseStreet, barangay, zipCode, town;
    QString nationality, religion;
    QString account; // empty: self-pay; otherwise the company's account
    QString motherIDNum;
    QString weight, height; // kilograms and the height as the nursery measured them
    bool confidential = false; // the mother's stay is confidential: the baby starts with the tag ticked

    bool operator==(const NewbornEntries&) const = default;
};

// The parts of the fill, each put in by the form on its own; the inbox runs its look-ups and checks
// between them. Opened and Shown carry no entries: the form's state once the entries are in.
enum class NewbornPart {
    AdmissionTime, // the admission date and time (hours and minutes)
    Names,
    BirthDate, // the birth date box
    BirthTime, // the birth time: the admission's hours and minutes
    Sex,
    Contacts, // father, mother, emergency contact, informant, guarantor
    Diagnosis,
    AdmissionType, // the code boxes, before their look-ups
    AdmittingDoctor,
    AttendingDoctor,
    Service,
    Opened,       // the admission tab on, "Prescribed" off, the admission clock running
    Registration, // the registration taken by the save; no type of stay for a newborn
    Address,
    Nationality,
    Religion,
    Account, // company with an account, self-pay without
    Mother,  // the mother's admission, the weight and height the save stores, the Confidential tag
    Shown,   // the diagnosis frame's caption back to the usual colour
};

} // namespace admission
