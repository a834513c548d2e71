#pragma once
// Confidential admissions (tbPatient2.Confidential 1): the one rule of what a clerk is shown of them.
//
// - Every list, search and inbox shows a confidential admission's name masked, each name part
//   through Patient_Data::ReplaceCharsAsterisks as the main window's patient list shows it, to a
//   clerk without the View Patient Info right. (The patient list, the room lists and the reports
//   mask it for every clerk.)
// - A command that shows or prints that one admission's whole record (the inquiry, the admission
//   form, the data sheet, the wrist band, the card, the certification, the discharge summary, the
//   consent form) is refused to such a clerk with NoPermissionText, and so is every way that would
//   fill an admission form from it (a re-admission, a newborn of a confidential mother, the mother's
//   pick). The discharge, transfer and watcher windows work for her and show the masked name; the
//   name tag is masked for everyone. Which patients are confidential:
//   Patient_Data::IsConfidentialPatient.
// - Every save from a window on one patient (the admission form's Save and Save & Print, its card
//   number, photo and automatic charges, the patient problems, the CF4 entries) asks MaySavePatient
//   before it writes anything, so a window opened by one clerk and saved by another after Lock, or on
//   a patient marked confidential at another workstation since, refuses him as its opening would (a
//   newborn admitted from his mother's record: as his mother).
// A clerk with the right sees confidential admissions as any other.

#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace confidential {

// The right of View Patient Info.
constexpr int ViewPatientInfoRight = 8;
inline const QString NoPermissionText = QStringLiteral("You do not have permission to view this patient.");
inline const QString NoPermissionTitle = QStringLiteral("Message");

// Whether a clerk with these rights may see an admission whole.
bool MayView(bool confidential, const QSet<int>& rights);

// Whether the employee holds View Patient Info by the rights stored for him now (an item of his
// rights text that reads "8" without its blanks). Failures reach the caller.
bool HoldsViewRight(const QSqlDatabase& db, const QString& employeeCode);

// Whether the employee may see the patient with this hospital number whole, as the database holds
// it now: the patient is not confidential (Patient_Data::IsConfidentialPatient; nor shownConfidential,
// the caller's window having shown him as a confidential admission), or the employee holds View
// Patient Info (HoldsViewRight). A number not on file (a new patient) is not confidential. Failures
// reach the caller.
bool MayViewPatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential = false);

// The check of a save from a window on one patient, before anything is written: a patient the
// employee may not see whole (MayViewPatient) is refused with NoPermissionText, as the window's
// opening refuses him. A failed read is shown as the error it is, and refuses too. True when the
// save may go on. The box comes before any transaction of the save, never inside one.
bool MaySavePatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential = false);

// One name part as a clerk is shown it: masked for a confidential admission the clerk may not
// see whole, else as given.
QString ShownName(const QString& namePart, bool confidential, bool mayView);

// A name kept as one text ("LAST, FIRST MIDDLE": a guarantor's, an informant's, a card holder's, a
// parent's, a watcher's in a remark) of someone who names a confidential admission, as the clerk is
// shown it: masked as the admission's own name is, part by part (ShownName): the last name before
// the first comma as one part, each word after it as one; a text without a comma as one part.
QString ShownNameText(const QString& name, bool confidential, bool mayView);

} // namespace confidential
