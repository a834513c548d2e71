#pragma once
// Seed rows for tests: a test starts from an empty hospital (TestDb(TestDb::SchemaOnly)) and writes
// only the rows it asserts on. Each helper is one transaction (a savepoint inside the caller's),
// binds every value, stores dates through db::toDb and runs the same on SQLite and PostgreSQL.
// A struct of optional columns follows each helper; a test sets only the fields it looks at.
//
//     TestDb t(TestDb::SchemaOnly);
//     seed::hospital(t.db());
//     seed::clerk(t.db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
//     seed::room(t.db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
//     seed::doctor(t.db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
//     const QString hospNum = seed::patient(t.db(), {.lastName = "REYES", .firstName = "ANA"});
//     const QString idNum = seed::admit(t.db(), hospNum, QStringLiteral("212"),
//                                       {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)),
//                                        .doctor = QStringLiteral("DR001")});
//     signIn(t, QStringLiteral("3001"), QStringLiteral("ward3pass"));
//     ... open the window, assert on ANA REYES in room 212 (3 of 4 beds left) ...
//     seed::discharge(t.db(), idNum, QDateTime(QDate(2026, 12, 4), QTime(10, 0)));
//
// Text left empty is stored as NULL. Numbers not given come from the program's counters
// (Patient_Data.tbAdmLastNumber), as a save draws them, so seeded rows never collide with rows a
// window saves afterwards.

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

namespace testsupport::seed {

// ---- The hospital and its settings ----

// The hospital-information row and the admitting and report settings rows: what start-up and the
// main window read before anything else. The defaults are the demo hospital's.
struct Hospital {
    QString company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    QString address1 = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    QString address2 = QStringLiteral("Metro Manila 1003");
    QString telNum = QStringLiteral("(02) 8711-4200");
    QString clientName = QStringLiteral("SIGH"); // the site rules key on it
    std::optional<int> pediaAgeLimit = 18;       // nullopt: NULL (start-up refuses it)
    std::optional<int> allowRoomTransferWithPendingRequest = 0;
    QString additionalRate = QStringLiteral("0.5");
    QString hospNumFormat = QStringLiteral("000000");
    bool seaFarer = false;
    // Patient_Data.tbAdmittingSetup: every switch has its column default (on) except these. The
    // names must be switches the program reads (modAdmitPatient::AdmittingSwitches()).
    // To change one and keep the others: h.admittingSwitches[QStringLiteral("IsAllowCreditLine")] = 0;
    QMap<QString, int> admittingSwitches{{QStringLiteral("IsAllowEclaimsChecking"), 0},
                                         {QStringLiteral("IsAllowSupervisorConfirmation"), 0},
                                         {QStringLiteral("isAllowAutoChargeRoom"), 0},
                                         {QStringLiteral("IsAllowAutoChargeAdmissionKit"), 0}};
    QString autoChargeAdmissionPackageID; // a package of Build_File.tbCoPackage, or none
    // Patient_Data.tbAdmReportSetup: every report menu on except these (modAdmitPatient::ReportSetupColumns()).
    QMap<QString, int> reportSwitches;
    // Patient_Data.tbAdmReqEntrySettings: EntryID (1..28) and Status; no rows unless given.
    QMap<int, bool> requiredEntries;
};
void hospital(const QSqlDatabase& db, const Hospital& h = {});

// ---- Users ----

struct Clerk {
    QString lastName = QStringLiteral("SANTOS");
    QString firstName = QStringLiteral("MARIA");
    bool allowSettings = false;
    QString deptCode = QStringLiteral("1"); // the program the clerk may log in to (1: admitting); empty: none
    QString status = QStringLiteral("A");   // "I": an account that is not active
    bool supervisor = false;                // may confirm the save of an edited admission
    QString rights; // the user rights stored for the clerk ("|1|3"); empty: none
};
// A user with the password stored as its argon2id hash (user::addUser), able to sign in through
// testsupport::signIn(t, code, password).
void clerk(const QSqlDatabase& db, const QString& code, const QString& password, const Clerk& c = {});

// ---- Rooms and code tables ----

// A station or accommodation; one that exists is left as it is.
void station(const QSqlDatabase& db, const QString& stationId, const QString& name = {});
void accommodation(const QSqlDatabase& db, const QString& accommodationId, const QString& name = {},
                   std::optional<double> creditLimitRate = std::nullopt);

struct Room {
    double rate = 900;
    QString status = QStringLiteral("VC");
    QString remarks;
    int additionalBeds = 0;
    QString stationName;       // for a station made here (empty: its code)
    QString accommodationName; // for an accommodation made here (empty: its code)
};
// A room with every bed free, and its station and accommodation when they are missing.
void room(const QSqlDatabase& db, const QString& roomId, const QString& stationId, const QString& accommodationId,
          int beds = 1, const Room& r = {});

struct Doctor {
    QString lastName = QStringLiteral("VILLANUEVA");
    QString firstName = QStringLiteral("RAMON");
    QString middleName;
    QString specialization;
    QString status = QStringLiteral("A");
};
void doctor(const QSqlDatabase& db, const QString& doctorId, const Doctor& d = {});
void service(const QSqlDatabase& db, const QString& serviceId, const QString& name = {});
// A paying account (Build_File.tbCoCompany) and a patient class (Build_File.tbCoPatientClass); one
// that exists is left as it is.
void company(const QSqlDatabase& db, const QString& accountNum, const QString& name);
void patientClass(const QSqlDatabase& db, const QString& classCode, const QString& name);

// ---- Patients and admissions ----

// Patient_Data.tbMaster. Names are stored as given (the admission form stores them upper-case).
struct Patient {
    QString lastName = QStringLiteral("DELA CRUZ");
    QString firstName = QStringLiteral("JUAN");
    QString middleName;
    QDate birthDate{1980, 1, 15};
    QString sex = QStringLiteral("M");
    QString civilStatus;
    QString houseStreet;
    QString barangay;
    QString zipCode; // Build_File.tbCoAddress gives the town and province
    QString cellNum;
    QString patientStatus; // "B": a patient on the block list
    QString cardNumber;
    QString fileNum; // the control number (unique when given)
    QString hospPlan;
    QString createdBy;
    QString hospNum; // empty: the next hospital number, six digits ("000042")
};
// Returns the hospital number.
QString patient(const QSqlDatabase& db, const Patient& p = {});

// Patient_Data.tbPatient and tbPatient2.
struct Admission {
    QDateTime admDate; // empty: the server clock
    QString doctor;    // AttendingDr1 (the list joins Build_File.tbCoDoctor for the name)
    QString service;
    QString admitClerk;
    QString patientType;
    QString admType;
    QString accountNumII; // an insurance or company account (the list's "I" column)
    QString opdIDNum;
    QString guarantor;
    QString admDiagnosis;
    QDateTime billingDate; // empty: not billed
    bool confidential = false;
    bool askCashBasis = false;
    std::optional<double> creditLine;
    QString idNum;              // empty: the next admission number (Patient_Data::sp_adm_GetNewIDNum)
    bool additionalBed = false; // a full room puts the patient on an additional bed instead of refusing
    QString motherIDNum;        // a newborn's mother's admission
    bool roomingIn = false;     // a newborn in its mother's room: "room-in" 1, no bed taken (nothing checked)
};
// Admits a patient who has a master record. With a room, one of its beds is taken the way a save
// takes it, through the room ledger (Build_File::RoomLedger::occupy: a single UPDATE ... SET BedsLeft
// = BedsLeft - 1 WHERE ... AND BedsLeft > 0 in the same transaction, the kind of bed kept on the
// row); a room without a bed left (unless additionalBed) or unknown refuses, and nothing is written,
// the number included. Returns the admission number.
QString admit(const QSqlDatabase& db, const QString& hospNum, const QString& roomId = {}, const Admission& a = {});

struct Discharge {
    QString clerk; // DischargeClerk
    QString condition;
    QString disposition;
    QDateTime billingDate; // empty: left as it is
    QString result;        // ResultID, how the stay ended ("4": the patient died); empty: left as it is
};
// Discharges a confined admission at `when` (empty: the server clock) and gives its bed back to the
// room through the room ledger (Build_File::RoomLedger::release: the kind the admission holds, by the
// matching conditional update ... AND BedsLeft < TotalBeds). An admission that is not confined, or a
// room with no bed of that kind taken, refuses and nothing is written.
void discharge(const QSqlDatabase& db, const QString& idNum, const QDateTime& when = {}, const Discharge& d = {});

// Patient_Data.tbAdmWatcherMaster: a watcher staying with a confined admission, numbered from the
// counter as the watcher window numbers one, whose bed in his room is taken through the room ledger
// (Build_File::RoomLedger::occupyForWatcher: a regular bed, or an additional one when asked), with the
// admission's WithWatcher and WatcherRate as the window leaves them. An admission that is not
// confined, or a room without a regular bed left, refuses and nothing is written. Returns his number.
struct Watcher {
    QString lastName = QStringLiteral("LIM");
    QString firstName = QStringLiteral("TERESA");
    QString middleName;
    QString sex = QStringLiteral("F");
    QString relation = QStringLiteral("SISTER");
    double rate = 350;
    QDateTime admDate; // empty: the server clock
    bool additionalBed = false;
};
qint64 watcher(const QSqlDatabase& db, const QString& idNum, const QString& roomId, const Watcher& w = {});

// Station.tbNurseDischargeNotice: a nursing station's word that the patient may go home.
struct DischargeNotice {
    QDateTime noticeDate;                       // empty: the server clock
    bool withoutDate = false;                   // a notice with no date (the list does not count it)
    QString recordStatus = QStringLiteral("A"); // "R": recalled
    QDateTime billedDate;
    QString nurse;
    QString remarks = QStringLiteral("MAY GO HOME");
    QDateTime paidDate;
};
void dischargeNotice(const QSqlDatabase& db, const QString& idNum, const DischargeNotice& n = {});

// ---- The hospital's other desk programs: visits, hand-over requests, reservations, problems ----

// Patient_Data.tbOutPatient: an emergency-room or out-patient visit of a patient.
struct OutPatientVisit {
    QDateTime admDate; // empty: the server clock
    QDateTime dcrDate; // empty: the visit is open
    QString status = QStringLiteral("A"); // OPDStatus: "A" as the other programs open a visit, "R" revoked,
                                          // "D" the patient died; empty: NULL
    QString erNum;     // an emergency-room visit's number
};
void outPatientVisit(const QSqlDatabase& db, const QString& visitIdNum, const QString& hospNum,
                     const OutPatientVisit& v = {});

// Patient_Data.tbEr_Admitting_Communication: the emergency room's (or out-patient department's)
// request to admit the patient of a visit; it waits while recordStatus is empty.
struct AdmissionRequest {
    QString opdIdNum;
    QString requestBy = QStringLiteral("2001");
    QDateTime requestDate; // empty: the server clock
    QString recordStatus;  // "S": served; empty: NULL (waiting)
};
void admissionRequest(const QSqlDatabase& db, const QString& hospNum, const AdmissionRequest& r = {});

// Station.tbNewBornRegistration: a newborn the nursery registered for admission; it waits while
// status is 'X'. Returns its registration number (given, or "NB" and the next number).
struct NewbornRegistration {
    QString status = QStringLiteral("X"); // 'R' revoked, 'O' accepted
    QString lastName = QStringLiteral("REYES");
    QString firstName = QStringLiteral("BABY GIRL");
    QString gender = QStringLiteral("F");
    QString motherIdNum;
    QDateTime admissionDateTime; // empty: the server clock
    QString idNum;
    // What the newborn inbox lists and fills the admission form with (empty: NULL).
    QString middleName;
    QString admType;
    QString weight;
    QString weightUnit;
    QString height;
    QString length;
    QString admittingPhysician;
    QString attendingPhysician;
    QString diagnosis;
    QString nameOfMother;
    QString accountNum;
};
QString newbornRegistration(const QSqlDatabase& db, const NewbornRegistration& n = {});

// Station.tbRoomTransferRequest: a nursing station's request to move the patient of an admission to
// another room; it waits while recordStatus is 'P'. Returns its TransID.
struct RoomTransferRequest {
    QString newRoom = QStringLiteral("305");
    QString recordStatus = QStringLiteral("P"); // 'S' served, 'R' revoked
    QString requestBy = QStringLiteral("N023");
    QString reason;
    QDateTime requestDate; // empty: the server clock
};
QString roomTransferRequest(const QSqlDatabase& db, const QString& idNum, const RoomTransferRequest& r = {});

// Patient_Data.tbAdmWaitingList: a reservation of a room, open while status is empty. Returns its number.
struct Reservation {
    QString lastName = QStringLiteral("TORRES");
    QString firstName = QStringLiteral("MIGUEL");
    QString status;         // ReservationStatus ("Revoked", "Cancelled" ...); empty: '' (open)
    QDateTime dateReserved; // empty: the server clock
};
QString reservation(const QSqlDatabase& db, const QString& roomId, const Reservation& r = {});

// Patient_Data.tbAdm_UserLogin: the clerk's open log-in row, opened the way start-up opens it (the
// next log sequence, workstation "WS-01"); returns its sequence number.
qint64 loginRow(const QSqlDatabase& db, const QString& employee, const QString& remarks = QStringLiteral("LogIn:"));

// Build_File.tbPatientProblem: one problem of the list (an existing code is left as it is).
void problemCode(const QSqlDatabase& db, const QString& code, const QString& description);
// Station.tbPatientProblem: a problem of an admission, by its code (made in the list when missing).
void patientProblem(const QSqlDatabase& db, const QString& idNum, const QString& code, bool separateClaim = false);

// ---- Nursing-station requests, PhilHealth and room transfers ----

// Station.tbNurseLogBook: a nursing station's request for the admission to a department; it is
// pending while recordStatus is empty or blanks.
struct NurseRequest {
    // "S" served, "C" cancelled; empty: pending; std::nullopt: NULL (nurseLogBookOfAnyStatus first)
    std::optional<QString> recordStatus = QString();
    QString revenueId = QStringLiteral("LB");
    QString description = QStringLiteral("COMPLETE BLOOD COUNT");
    QDateTime requestDate; // empty: the server clock
};
void nurseRequest(const QSqlDatabase& db, const QString& idNum, const NurseRequest& r = {});
// Makes Station.tbNurseLogBook again, empty, with a RecordStatus that takes NULL and more than one
// character, as the stations' own programs may keep it on a hospital's server (the program's schema
// keeps it NOT NULL, one character: PostgreSQL would store two blanks as one).
void nurseLogBookOfAnyStatus(const QSqlDatabase& db);

// MEDICARE.tbMedActual: the admission's PhilHealth membership (the admission's patient's hospital
// number goes with it).
struct PhilHealthMember {
    QString phicNum = QStringLiteral("19-000965737-1");
    QString memberType = QStringLiteral("M"); // "M" member, "D" dependent
};
void philHealthMember(const QSqlDatabase& db, const QString& idNum, const PhilHealthMember& m = {});

// MEDICARE.tbCF4: the admission's CF4, every section filled unless a test empties one.
struct CF4 {
    QString chiefComplaint = QStringLiteral("FEVER AND COUGH FOR 3 DAYS");
    QString historyOfPresentIllness = QStringLiteral("PRODUCTIVE COUGH, NO DYSPNEA");
    QString physicalExamination = QStringLiteral("CRACKLES, RIGHT BASE");
    QString courseInTheWard = QStringLiteral("IV ANTIBIOTICS, IMPROVED");
};
void cf4(const QSqlDatabase& db, const QString& idNum, const CF4& c = {});

// Patient_Data.tbAdmRoomTransfer: one move of the admission, as the room-transfer save logs it.
struct RoomTransfer {
    QString oldRoom;
    QString newRoom;
    QDateTime transferDate; // empty: the server clock
    QString clerk = QStringLiteral("1001");
    QString reason;
    std::optional<double> oldRoomRate;
};
void roomTransfer(const QSqlDatabase& db, const QString& idNum, const RoomTransfer& t);

// ---- Billing ----

// One statement-of-account line of an admission (Billing.BillingOthersSOA, or BillingDrugsSOA for a
// drug). kind (DRCR) and revenueId are stored as given, blanks and letter case included (empty:
// NULL); amount is its decimal text ("-1500.25"; empty: NULL), stored as the billing program
// stores it, credits negative.
struct BillingLine {
    QString revenueId;
    bool drug = false; // a drug or supply line (Billing.BillingDrugsSOA)
    QString description;
    QDateTime transDate; // empty: the server clock
};
void billingLine(const QSqlDatabase& db, const QString& idNum, const QString& kind, const QString& amount,
                 const BillingLine& l = {});

// The billing program's consolidation of an emergency-room or out-patient visit's bill into the
// admission it led to: the visit's statement-of-account lines move under the admission number with
// ConsolidatedFrom set to the visit, and Billing.tbConsolidatedAccount records it (open).
void consolidate(const QSqlDatabase& db, const QString& idNum, const QString& visitIdNum, const QString& hospNum,
                 const QString& by = QStringLiteral("B014"));

// ---- Doctors' roles ----
// Patient_Data.tbAdmDoctor: the role letter of one doctor of an admission ("P" attending, "S"
// surgeon, ...), replacing one stored before.
void doctorRole(const QSqlDatabase& db, const QString& idNum, const QString& doctorId, const QString& letter);
// The stored admission's first two attending doctors (AttendingDr1, AttendingDr2), where it has them,
// as attending doctors ("P").
void attendingRoles(const QSqlDatabase& db, const QString& idNum);

} // namespace testsupport::seed
