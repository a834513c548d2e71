#pragma once
// The sources of the reports that the main window's menus run at once, without a dialog, registered
// by name for the report run time. "Now" and "today" are the server clock when the report runs (the
// preparation's clock). Patient lists mask the name of a confidential admission and of a confidential
// patient, as every list of several patients does (Patient_Data::MaskedRowExpression); the summary of
// one admission prints the real name.
//
//   ListDoctors.rpt               (none)              "ListDoctors"
//       Rows: DoctorID, Doctor, Category ("VISITING" for category 'V', else the code), PRC, PRCExpiry,
//       PhilHealthNum, AccrExpiry (the dates, "mm/dd/yyyy *" when past), PatientsNow (confined, as
//       attending doctor 1), Department (the service of the doctor's specialisation, "(no
//       department)" without one), DepartmentOrder. Values: HeaderLine ("As of mm/dd/yyyy"), Doctors.
//   CompanyList.rpt               (none)              "sp_Adm_CompanyList"
//       Rows: the procedure's, with TypeOrder and TypeGroup ("HMO / INSURANCE", "COMPANY",
//       "EMPLOYEES' MEDICINE"). Values: Accounts, InPatients.
//   GuarantorsList.rpt            pAddress            "GuarantorsList"
//       Rows, one per admission confined now: RoomID, IDNum, PatientName, AdmDate, PlanAccount,
//       Guarantor ("NONE" without one), Relation, Address, TelNum, EmployerOccupation, HasOther,
//       OtherGuarantor (the second line). Values: Patients, WithoutGuarantor.
//   WatchersList.rpt              pAddress            "WatchersList"
//       Rows, one per watcher still staying: RoomID, PatientName (with "DISCHARGED mm/dd/yyyy" when
//       the patient has gone), IDNum, WatcherID, WatcherName, Sex, Relation, Since, Bed ("ADDITIONAL"
//       or "REGULAR"), Rate, OnAdditionalBed. Values: Watchers, OnAdditionalBeds.
//   Patient_WithBirthDays.rpt     pCompany, pAddress  "Patient_WithBirthDays"
//       Rows, one per admission confined now whose birthday is today (born on 29 February: on 28
//       February in a common year): Station, RoomID, IDNum, PatientName, BirthDate, AgeToday, AdmDate.
//       Values: HeaderLine ("mm/dd/yyyy"), Patients.
//   DoctorPxList.rpt              pDoctorID, pAsOf    "DoctorPxList"
//       Rows, one per doctor and admission confined now (attending doctors 1 to 5; "" every doctor):
//       DoctorID, Doctor, DoctorKey, RoomID, IDNum, PatientName, AgeSex, AdmDate, Days, Service, Role
//       ("Attending 1" or "Co-Attending"), Diagnosis. Values: HeaderLine ("As of " + pAsOf), Patients
//       (distinct admissions).
//   RoomAvailability.rpt          (none)              "sp_Adm_RoomAvailability"
//       Rows: the procedure's, with StatusText ("ACTIVE", "DEFECTIVE"), Housekeeping and ReservedText
//       ("YES" or empty). Values: Rooms, Beds, Occupied, AdditionalInUse, Available, ReservedRooms.
//   rptRoomStatus.rpt             (none)              "rptRoomStatus"
//       Rows, one per room of the room file (inactive ones too): RoomID, Station, Accommodation,
//       RoomClass, TotalBeds, Occupied, Remarks, Amenities, StatusOrder, RoomStatus ("ACTIVE",
//       "DEFECTIVE", "INACTIVE"), HousekeepingOrder, Housekeeping ("READY", "FOR CLEANING", "ON HOLD",
//       "DEFECTIVE"). Values: Rooms.
//   SummaryOfRoomTransfer.rpt     pIDNum              "sp_Adm_SummaryOfRoomTransfer"
//       Rows: the procedure's stays. Values: PatientName (the real name), IDNum, HospNum, AdmDate,
//       DcrDateText (the date, or "CONFINED"), TotalDays (the length of stay, or the days so far).
//       An empty or unknown admission number: the one line "No admission found".

#include "platform/report/Sources.h"

#include <QDate>
#include <QString>

namespace reports {

namespace DirectSourceName {
inline const QString ListDoctors = QStringLiteral("ListDoctors");
inline const QString CompanyList = QStringLiteral("sp_Adm_CompanyList");
inline const QString GuarantorsList = QStringLiteral("GuarantorsList");
inline const QString WatchersList = QStringLiteral("WatchersList");
inline const QString PatientsWithBirthdays = QStringLiteral("Patient_WithBirthDays");
inline const QString DoctorsPatientList = QStringLiteral("DoctorPxList");
inline const QString RoomAvailability = QStringLiteral("sp_Adm_RoomAvailability");
inline const QString RoomStatus = QStringLiteral("rptRoomStatus");
inline const QString SummaryOfRoomTransfer = QStringLiteral("sp_Adm_SummaryOfRoomTransfer");
} // namespace DirectSourceName

namespace DirectText {
inline const QString NoDepartment = QStringLiteral("(no department)");
inline const QString Visiting = QStringLiteral("VISITING");
inline const QString HmoInsurance = QStringLiteral("HMO / INSURANCE");
inline const QString Company = QStringLiteral("COMPANY");
inline const QString EmployeesMedicine = QStringLiteral("EMPLOYEES' MEDICINE");
inline const QString NoGuarantor = QStringLiteral("NONE");
inline const QString Discharged = QStringLiteral("DISCHARGED");
inline const QString AdditionalBed = QStringLiteral("ADDITIONAL");
inline const QString RegularBed = QStringLiteral("REGULAR");
inline const QString AttendingFirst = QStringLiteral("Attending 1");
inline const QString CoAttending = QStringLiteral("Co-Attending");
inline const QString NoAdmissionFound = QStringLiteral("No admission found");
} // namespace DirectText

// The day a birthday falls on in a year: the birth's month and day; 29 February on 28 February in a
// common year.
QDate birthdayIn(const QDate& birthDate, int year);

// Registers every source above (called by registerSources()).
void registerDirectReportSources();

report::SourceResult listDoctors(const report::SourceContext& ctx);
report::SourceResult companyList(const report::SourceContext& ctx);
report::SourceResult guarantorsList(const report::SourceContext& ctx);
report::SourceResult watchersList(const report::SourceContext& ctx);
report::SourceResult patientsWithBirthdays(const report::SourceContext& ctx);
report::SourceResult doctorsPatientList(const report::SourceContext& ctx);
report::SourceResult roomAvailability(const report::SourceContext& ctx);
report::SourceResult roomStatus(const report::SourceContext& ctx);
// The admission number is the first value of the list (the report's pIDNum, or the procedure's one
// argument when the menu runs it).
report::SourceResult summaryOfRoomTransfer(const report::SourceContext& ctx);

} // namespace reports
