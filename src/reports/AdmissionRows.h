#pragma once
// Admissions described for a list: the one joined statement behind the patient lists of the daily
// and period reports (discharges, census by station or by letter, logbooks, case reports, deposits,
// room status, walk-ins, absconded and transferred, newborns, HMO letters, packages, doctors). A
// caller says which admissions (an SQL clause over the admission row "P", from Census.h), at which
// moment their room is taken (the room at the census midnight, the admission room, the room the row
// holds now) and whether it prints the details below; every name, code and account is described by
// the census rules. A list masks the name of a row whose admission is marked confidential or whose
// patient is confidential now (Patient_Data::MaskedRowExpression: a confidential patient is masked on
// every row), and the names of those the row names, as one text each, part by part
// (confidential::ShownNameText): its informant, its guarantor and its card holder; its mother's name
// is masked by the same rule, on her admission and her.
//
// Columns of every row (report::RowSet, one value per column; dates as QDateTime, flags as bool,
// NULL where nothing is known):
//   IDNum, HospNum, PatientName (masked as the row is), Letter (groupLetter of it),
//   AgeText, Sex, AgeSex, IsAdult, IsPedia, AdmDate, AdmDay, DcrDate, DcrDay, LOS (discharged only),
//   RoomID, StationID, Station, AccommodationID, Accommodation, BedKind ("Add'l" on an additional bed),
//   ServiceID, Service, AttendingDrID, AttendingDr, AdmittingDr, AdmissionTypeID, AdmissionType,
//   HospPlan, Plan, PlanOrder (1 Self-Pay, 2 Company, 3 HMO/Insurance, 4 Others), Account, PlanAccount,
//   PHIC ("Y" or empty), IsPHIC, Membership, PHICMembership, NewOld, IsNew, IsOld, Source, IsER,
//   IsOPD, IsDirect, IsNewborn, ResultID, Result, DispositionID, Disposition, HowDischargeID,
//   HowDischarged, IsDischarged, IsDeath, IsAlive, TimeOfDeath, Under48h, Over48h, Class48h
//   ("< 48 h" / "≥ 48 h" for a death), HoursConfined, AdmittingClerk, DischargeClerk, DischargeRemarks,
//   CivilStatus, Religion, Occupation, Address, Diagnosis, Informant ("name / relation"), Guarantor,
//   HospID, ReferredTo, ReasonReferredTo, TransferredTo (for disposition '2'), CreditLine, PatientClass
//   (its code), PatientClassName, Confidential (the admission is marked so), Masked (the row's names
//   are masked: the admission is marked so or the patient is confidential now; false where the names
//   are whole);
// and with Detail::Full, the details:
//   PresentRoomID (tbPatient.RoomID: the room now, or left from, whatever room the caller asked
//   for), AdmittingDrID, BirthDate, OPDIDNum, PackageID, Package (the company of the package, its
//   code when not on file), HMONum (the HMO's letter of authority), CardHolderName, CardHolderNumber,
//   CardHolder ("name (number)"), WellBaby, Outborn, Caesarian ("1", "0" or empty, as stored),
//   Weight, Length (the history's Weight and Height, as typed), MotherIDNum, MotherName (masked when
//   her admission is marked confidential or she is a confidential patient), MotherRoom (while she is confined), TransferDate (of a discharged
//   admission), TransferredToWithCode ("ReferredTo (HospID)", for disposition '2').

#include "platform/report/Sources.h"
#include "reports/Census.h"

#include <QSet>
#include <optional>

namespace census {

// The room column of a list: an SQL expression over the admission row "P" with its values.
Clause roomAsStored(); // P.RoomID

// The columns a row has: the common ones, or those and the details the period lists print.
enum class Detail { Common, Full };

// The columns of the common ones a caller needs (a report's names, report::SourceContext::namesUsed,
// and those its source reads itself); nullopt for every one. A column not needed stays NULL in every
// row, and what only it prints is never worked out: a logbook of a month names a third of them.
using Needed = std::optional<QSet<QString>>;
// needed and the columns more, or nullopt when needed is.
Needed neededWith(const Needed& needed, const QStringList& more);

// A list's names (masked as the row is: Masked), or those of a document on one admission, which
// prints them whole and only for a clerk who may see the admission.
enum class Names { Masked, Whole };

// The admissions `where` selects, described, with their room taken by `room`; in no particular order.
report::RowSet describeAdmissions(const QSqlDatabase& db, const Clause& where, const Clause& room,
                                  Detail detail = Detail::Common, const Needed& needed = std::nullopt,
                                  Names names = Names::Masked);

// Helpers for sources that add columns of their own to described rows.
void addColumn(report::RowSet& rows, const QString& name, const std::function<QVariant(int row)>& value);
// The rows for which keep(row) is true, in their order.
report::RowSet filterRows(const report::RowSet& rows, const std::function<bool(int row)>& keep);
// The rows in the order of the columns given ("-Column" for descending); stable.
void sortRows(report::RowSet& rows, const QStringList& columns);
// The running number of a list (column No), in the rows' order.
void numberRows(report::RowSet& rows);
// How many rows have the flag column true.
int countOf(const report::RowSet& rows, const QString& flagColumn);

// The admissions `where` selects, in their admission rooms, in order of admission date and number.
report::RowSet admissionsInOrder(const QSqlDatabase& db, const Clause& where, Detail detail,
                                 const Needed& needed = std::nullopt);
// The lists of admissions a logbook prints (the daily one and the one of a period): the admissions
// `where` selects, in their admission rooms, in order of admission date and number, numbered (No)
// and with the admitting clerk again as Clerk.
report::RowSet logbookRows(const QSqlDatabase& db, const Clause& where, const Needed& needed = std::nullopt);
// The counts a list of admissions closes with, put into values: Admissions, New, Old, ER, OPD,
// Direct, PhilHealth, Newborns.
void putAdmissionCounts(QVariantMap& values, const report::RowSet& rows);
// The flag columns putAdmissionCounts reads.
QStringList admissionCountColumns();

// The label of HowDischargeID as the discharge window's options name it ("1" Wheel Chair ... "6"
// Release Againts  Advice of Doctor); the code when it is not one of them.
QString howDischargedText(const QString& howDischargeId);
// 1 Self-Pay, 2 Company, 3 HMO/Insurance, 4 Others: the order the plans print in; and the plan of
// an order (planText of its HospPlan letter).
int planOrder(const QString& hospPlan);
QString planOfOrder(int order);

} // namespace census
