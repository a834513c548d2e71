#pragma once
// The sources of the three documents the main window prints for one admission (its Admission menu),
// each with one parameter, pIDNum, the admission number:
//
//   "rptNameTag"               rptNameTag.rpt: the tag that hangs at the bed; the name masked for a
//                              confidential admission, the room the patient is in now, and the
//                              admission number as a Code 128 barcode picture
//   "PatientDischargeSummary"  PatientDischargeSummary.rpt: the patient, the admission, the doctors
//                              and their roles, the diagnosis and the discharge (or "NOT YET
//                              DISCHARGED")
//   "Certification"            Certification.rpt: the certificate of confinement, its sentences
//                              made here
//
// The summary and the certification are documents about one patient, handed to that patient: they
// print the real name. An empty or unknown admission number gives the one line "No admission
// found". Each source only reads, with the number bound.

#include "platform/report/Sources.h"

#include <QString>

namespace reports {

namespace SourceName {
inline const QString NameTag = QStringLiteral("rptNameTag");
inline const QString DischargeSummary = QStringLiteral("PatientDischargeSummary");
inline const QString Certification = QStringLiteral("Certification");
} // namespace SourceName

namespace PrintText {
inline const QString NoAdmissionFound = QStringLiteral("No admission found");
inline const QString NotYetDischarged = QStringLiteral("NOT YET DISCHARGED");
inline const QString ToWhomItMayConcern = QStringLiteral("TO WHOM IT MAY CONCERN:");
inline const QString IssuedUponRequest =
    QStringLiteral("This certification is issued upon the request of the patient or the patient's representative "
                   "for whatever legal purpose it may serve.");
} // namespace PrintText

void registerPatientPrintSources();

// Values: IDNum, HospNum, PatientName (masked when confidential), AgeSex, RoomID (the room the
// patient is in now), AdmDate, AttendingDr, IDNumBarcode (the admission number's Code 128 barcode as
// picture bytes, admission::BarcodePicture).
report::SourceResult nameTag(const report::SourceContext& ctx);
// Values of the patient (PatientName, HospNum, IDNum, AgeSex, BirthDate, CivilStatus, Address,
// PhilHealthNo, Membership), of the admission (AdmDate, AdmissionRoom, AdmissionStation, Service,
// AdmissionType, Source, PlanAccount, AdmittingClerk), of the diagnosis (ChiefComplaint, Diagnosis,
// Impression) and of the discharge (Discharged, NotDischarged, NotDischargedText, DcrDate, LOS,
// Result, Disposition, HowDischarged, TransferredTo, TimeOfDeath, DischargeRemarks, DischargeClerk).
// Rows "doctors": Slot ("Attending 1" ... "Admitting", "Referring 1" ...), DoctorID, Doctor, Role, for
// each slot that names a doctor.
report::SourceResult dischargeSummary(const report::SourceContext& ctx);
// Values: PatientName, Certifies (the sentence of the confinement), Died and DeathSentence (when the
// patient died), Issued ("Issued this 14th day of December 2026.").
report::SourceResult certification(const report::SourceContext& ctx);

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st", "22nd", "31st".
QString ordinalDay(int day);

} // namespace reports
