#pragma once
// The class library's forms of one admission (TAVRENClasses::loadDiagram). A form is asked for by its
// code; each code stands for a report file of ours, which the report engine prepares and the viewer
// shows, so the clerk reads, prints or writes it to PDF as any report. The forms:
//
//   "1500"  the consent to admission and treatment, "ConsentForm.rpt" (admission number, hospital
//           number): one Letter page with the hospital's name, the patient's name, age, sex and
//           address, the admission's number, date, room and attending doctor, the consent's text,
//           and the lines for the signature of the patient or guardian, the relation and a witness.
//
// loadDiagram shows the form of the admission SetPatient set, as the admission is stored now, and
// says what it did; the caller tells the clerk. The library itself shows no box.
//   - An admission number that is not on file (a new admission's form reads "NEW"), or one of another
//     patient than the hospital number set, is no admission: nothing is shown.
//   - A confidential patient is shown only to a clerk who may see him whole now
//     (confidential::MayViewPatient: View Patient Info by the rights stored for him now); the form is
//     a single-patient document and prints the real name.
// A code the library does not know, a viewer that is not registered and database failures throw.

#include <QString>
#include <QVariantList>
#include <functional>

namespace classlib {

namespace DiagramFile {
inline const QString ConsentForm = QStringLiteral("ConsentForm.rpt");
} // namespace DiagramFile

// The consent form's code and the caption of its viewer.
inline const QString ConsentFormCode = QStringLiteral("1500");
inline const QString ConsentFormCaption = QStringLiteral("Consent Form");

enum class DiagramOutcome {
    Shown,       // the form went to the viewer
    NoAdmission, // the admission set is not on file (or not the patient's): nothing to show
    NotPermitted // a confidential patient, and the clerk does not hold View Patient Info
};

// What the caller tells the clerk when there is no admission to show the consent form of.
namespace DiagramText {
// The form holds a new admission, not saved yet.
inline const QString NoConsentFormYet =
    QStringLiteral("There is no consent form to show yet: the admission has not been saved.");
// The admission number on the form is not on file (revoked at another workstation since, say).
inline QString NoConsentFormFor(const QString& idNum)
{
    return QStringLiteral("There is no consent form to show: admission %1 is not on file.").arg(idNum.trimmed());
}
} // namespace DiagramText

// Prepares the report file with its parameter list and shows it in the viewer under the caption; a
// report that cannot be prepared is told by the engine. The program registers it.
using DiagramViewer =
    std::function<void(const QString& fileName, const QVariantList& params, const QString& caption)>;

} // namespace classlib
