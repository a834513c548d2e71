#pragma once
// The admissions a list report prints, read in one joined statement and described by the census
// rules (Census.h) under the names of the reports' field dictionary, so that a source picks the
// fields it prints by name into its row set (report::RowSet::append).
//
// Every row has:
//   IDNum, HospNum, PatientName (masked for a confidential admission), Confidential, AgeText, Sex,
//   AgeSex, BirthDate, CivilStatus, Religion, Occupation, Address (fn_GetCompleteAddress's text),
//   AdmDate, AdmDay, DcrDate (null while confined), RoomID and Station (the admission room),
//   PresentRoomID and PresentStation (tbPatient.RoomID, the room now or at discharge), ServiceID,
//   Service, AttendingDr, AdmittingDrID, AdmittingDr, AdmissionType, PatientClass, HospPlan, Plan,
//   Account, PlanAccount, PHIC ("Y" or empty), IsPHIC, Membership, PHICMembership, NewOld ("N"/"O"),
//   IsNew, IsOld, Source ("ER"/"OPD"/"DIRECT"), IsER, IsOPD, IsDirect, IsNewborn, Clerk (who
//   admitted), Diagnosis, Informant, Guarantor, OPDIDNum, PackageID, Package, HMONum,
//   CardHolderName, CardHolderNumber, CardHolder, WellBaby ("1", "0" or empty), Outborn,
//   Caesarian (the same), Weight, Length (as stored), MotherIDNum, MotherName, MotherRoom (while
//   the mother is confined);
// and for a discharged admission: LOS, Result, DispositionID, Disposition, IsDeath, DischargedBy,
// HospID, ReferredTo, TransferredTo ("name (code)"), ReasonReferredTo, TransferDate.
// Codes whose description is missing are given as the code; an empty code gives an empty text.

#include "reports/Census.h"

#include <QVariantMap>
#include <QVector>

namespace reports {

// The admissions `where` selects (SQL over the admission row "P"), in the order of their admission
// date and number.
QVector<QVariantMap> admissionRows(const QSqlDatabase& db, const census::Clause& where);

} // namespace reports
