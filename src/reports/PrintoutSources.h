#pragma once
// The sources of the printouts made for one patient from the main window and the admission form:
//
//   "AdmissionDataSheet"  DataSheet.rpt: pIDNum, pHospNum. The admission's data sheet; with the
//                         workstation's barcode option on, the hospital and admission numbers as
//                         barcode pictures (HospNumBarcode, IDNumBarcode).
//   "WristBand"           WristBand.rpt: pHospNum, pIDNum. The patient's band.
//   "RoomBarcode"         RoomBarcode.rpt: pHospNum, pIDNum, pValue. The label at the patient's bed
//                         with pValue as its barcode.
//   "PatientCard"         PatientCard.rpt: pHospNum. The patient's card with the hospital number as a
//                         barcode and the photo of the latest admission that has one.
//   "ConsentForm"         ConsentForm.rpt: pIDNum, pHospNum. The consent to admission and treatment
//                         that the class library shows for an admission (its form "1500").
//
// Each is a single patient's document, so names print as they are (never masked). An admission or a
// patient that is not on file, or an admission of another patient than the one named, is an error
// (std::runtime_error), so the printout fails with its reason instead of printing empty. Every
// barcode picture is made in memory from the printout's own number (admission/rules/Barcodes.h).

#include "platform/report/Sources.h"

namespace reports {

namespace SourceName {
inline const QString AdmissionDataSheet = QStringLiteral("AdmissionDataSheet");
inline const QString WristBand = QStringLiteral("WristBand");
inline const QString RoomBarcode = QStringLiteral("RoomBarcode");
inline const QString PatientCard = QStringLiteral("PatientCard");
inline const QString ConsentForm = QStringLiteral("ConsentForm");
} // namespace SourceName

void registerPrintoutSources();

// Values of the data sheet: PatientName, HospNum, IDNum, AgeText, Sex, AgeSex, BirthDate, CivilStatus,
// Religion, Occupation, Address, Phone, AdmDate, Room, Station, Accommodation, Service, AdmissionType,
// Source, PlanAccount, PHIC, AttendingDr, AdmittingDr, AdmittingClerk, Diagnosis, Informant,
// Guarantor, ContactName, ContactRelation, ContactAddress, ContactTelNum, Mother, Father, and with
// barcodes HospNumBarcode and IDNumBarcode (BMP bytes).
report::SourceResult admissionDataSheet(const report::SourceContext& ctx);
// Values: PatientName, Sex, AgeText, BirthDate, HospNum, IDNum, Room, AttendingDr, IDNumBarcode.
report::SourceResult wristBand(const report::SourceContext& ctx);
// Values: PatientName, HospNum, IDNum, Room, Station, AttendingDr, Value, ValueBarcode.
report::SourceResult roomBarcode(const report::SourceContext& ctx);
// Values: PatientName, HospNum, BirthDate, Sex, Address, HospNumBarcode, Photo (image bytes, or none).
report::SourceResult patientCard(const report::SourceContext& ctx);
// Values: PatientName, HospNum, IDNum, AgeText, Sex, Address, AdmDate, Room, Station, AttendingDr.
report::SourceResult consentForm(const report::SourceContext& ctx);

} // namespace reports
