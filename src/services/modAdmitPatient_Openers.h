#pragma once
// The admission form's openers: the one opener ShowAdmissionForm that every window goes through,
// and the two procedures in front of it for the main window's New Admission, AdmitNewPatient (a
// patient the patient search reports as new) and AdmitExistingPatient (a hospital number on file,
// after four quick checks: deceased, a waiting emergency-room request, an open out-patient visit,
// still confined).
//
// The form itself belongs to the admission library, which registers its opening function at
// program start (SetAdmissionFormOpener). Everything an opening needs travels in one
// AdmissionOpening, the hand-over and newborn modes included, so no caller sets anything on the
// form beforehand and a form that is discarded for the new one cannot take the new opening's mode
// with it. The form may decline an opening (it asks before it discards unsaved entries): the opener
// then returns false, and its caller stops.

#include <QDate>
#include <QString>
#include <functional>

namespace modAdmitPatient {

struct AdmissionOpening {
    bool newPatient = false;   // the patient has no master record yet
    bool newAdmission = false; // false: the admission idNum is edited
    QString hospNum;           // the known patient (as the caller has it, untrimmed)
    QString idNum;             // the admission edited
    QString opdIdNum;          // the out-patient or emergency-room visit the admission takes over
    bool firstTimePat = false; // the patient has never been admitted
    // Hand-over mode: the form was opened for a request of the emergency-room inbox; it loads the
    // visit's data and its save serves the request.
    bool isFromERCommunication = false;
    // A newborn handed over from the nursery (the newborn inbox).
    bool isNewBorn = false;
    QString newBornIDCommunication; // the nursery's registration
    QString motherIDNum;            // the mother's admission number
    QString height;
    QString weight;
    // A new patient from the patient search: filled into the form and locked there when given.
    QString lastName;
    QString firstName;
    QDate birthDate; // invalid: not given (the clerk types it)
    QString sex;     // "M", "F", or empty (the clerk chooses)
};

// The admission library's function that discards any open admission form (unless the clerk keeps
// it), shows the form for the opening and loads it; true when the form opened.
void SetAdmissionFormOpener(std::function<bool(const AdmissionOpening&)> opener);
bool HasAdmissionFormOpener();

// The one opener. Without a registered form it says "The admission form is not available yet." and
// returns false.
bool ShowAdmissionForm(const AdmissionOpening& opening);
bool ShowAdmissionForm(bool newPatient, bool newAdmission, const QString& hospNum, const QString& idNum,
                       const QString& opdIdNum, bool firstTimePat, bool isFromERCommunication = false);

// A new patient, first admission: the form opens with the names locked, a valid birth date
// ("MM/dd/yyyy" or the program's other date forms) and a sex of "M" or "F" filled in and disabled;
// anything else stays open for the clerk. True when the form opened.
bool AdmitNewPatient(const QString& lastName, const QString& firstName, const QString& birthDate, const QString& sex);
// A new admission of a known patient, after the checks (patientName is used in their messages).
// A confidential patient (Patient_Data::IsConfidentialPatient) is refused with
// confidential::NoPermissionText to a clerk without View Patient Info before any check. Nothing
// opens for an empty hospital number, when the clerk stops at a question, when a request of
// the emergency room waits for the patient, or when a check cannot be made (the database error is
// shown). True when the form opened.
bool AdmitExistingPatient(const QString& hospNum, const QString& patientName);

// The checks (each trims the hospital number; a database failure throws db::DbError).
// An admission of the patient ended in death (result 4), or an out-patient visit with status D.
bool IsDeceased(const QString& hospNum);
// A request of the emergency room (or out-patient department) to admit the patient waits.
bool CheckERCommunicationRequest(const QString& hospNum);
// With isAllowCheckOPDConsultation on: a visit of the patient is open (no discharge date, or one
// on 01/01/1900 or before) and was not revoked.
bool HasOpenOPDConsultation(const QString& hospNum);
// The patient has an admission without discharge date; then it says so first.
bool IsStillConfined(const QString& hospNum);
// "LAST, FIRST MIDDLE" from the master record; empty when there is none, when a part of the name is
// missing (null), or on any failure.
QString GetPatientNameByHospNum(const QString& hospNum);

// The openers' messages.
namespace OpenerText {
inline const QString FormNotAvailable = QStringLiteral("The admission form is not available yet.");
QString Deceased(const QString& patientName);
QString RequestWaiting(const QString& patientName);
inline const QString OpenOPDRegistration = QStringLiteral("Notification: Patient has current OPD Registration.");
QString StillConfined(const QString& patientName);
inline const QString ContinueAdmission = QStringLiteral("Do you want to continue admission?");
} // namespace OpenerText

} // namespace modAdmitPatient
