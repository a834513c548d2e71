#pragma once
// The class library that travels with the current user: patient search, the patient-class,
// admission and room objects, billing calls and window helpers. It grows with its callers.

#include "platform/classlib/Browse.h"
#include "platform/classlib/Diagrams.h"
#include "platform/classlib/DoctorSearch.h"
#include "platform/classlib/Insurance.h"
#include "platform/classlib/Medicare.h"
#include "platform/classlib/Printouts.h"
#include "platform/classlib/ReportCaller.h"
#include "platform/classlib/Searcher.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The program points every class-library object at the connection of whoever is logged in now
// (a log-in after Lock brings a new one); without it an object uses the connection of its creator.
void setConnectionRedirect(ConnectionGetter getter);
QSqlDatabase redirectedConnection(const ConnectionGetter& own);

// The RefNum of the bill line a package posts ("PKG-" and its code).
QString packageChargeRef(const QString& packageID);

// What the billing side answered to a charge posting, with what it was asked.
struct ChargePosting {
    QString hospNum;
    QString idNum;
    QString packageID;
    bool posted = false;
    QString message; // the answer, in words for the clerk
};

// The billing calls of the library. The hospital's billing program keeps the bills; this side
// checks a request, keeps it (Postings) and answers it.
class clsBilling {
public:
    clsBilling() = default;
    explicit clsBilling(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

    QString RevenueID;
    QString UserID; // the clerk who posts (the lines' UserID)
    // The admission the charges go to (TAVRENClasses::SetPatient sets them).
    QString HospNum;
    QString IDNum;

    // Posts the charges of a package (Build_File.tbCoPackage) to the admission set: one debit line in
    // Billing.BillingOthersSOA at the package's amount, its name as the description, RefNum "PKG-" and
    // the package code, the server's clock, RevenueID and UserID. Refused, with the reason and nothing
    // written: no admission set, no package code, a package not in use, an admission that is not on
    // file or no longer confined, a package already posted to the admission. The package code is the
    // caller's variable, as the billing program takes it; it comes back unchanged.
    ChargePosting postchargespackage(QString& packageID);
    QList<ChargePosting> Postings; // every request, in order
    // The automatic charges of the admission set: the admission package of the admitting setup
    // (Patient_Data.tbAdmittingSetup.AutoChargeAdmissionPackageID), posted as postchargespackage
    // posts it (never twice). module names the program that asks.
    ChargePosting autocharge(const QString& module);
    QString Module; // the program of the last autocharge

private:
    ConnectionGetter m_conn;
};

// A nursing station as the room object describes it.
struct StationInfo {
    QString Code;
    QString Description;
};

// One room: read by LoadRoom (the selected room of a patient-class object) or by the admission
// object for the admission's room.
class clsRoom {
public:
    clsRoom() = default;
    explicit clsRoom(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

    // Reads the room; false (and the properties emptied) when no such room exists.
    bool LoadRoom(const QString& roomID);
    void Clear();

    QString RoomID;
    QString AccomodationID; // the accommodation code
    QString RoomClassID;    // the room's class code (Build_File.TbCoRoomClass)
    QString RoomClass;      // the class's name
    StationInfo Station;
    double RoomRate = 0;
    QString RoomStatus;
    QString Remarks;
    int TotalBeds = 0;
    // The free beds and the additional beds in use, as the room ledger counts them from the room's
    // occupants (the one count every list and board shows), not the stored counters.
    int BedsLeft = 0;
    int AdditionalBed = 0;
    bool Loaded = false;

    // ---- Room status (the room-status window) ----
    // RoomStatus above is the room's status, 'A' active, 'D' defective, 'I' inactive (tbCoRoom.Status).
    // The accommodation and the bed capacity under the names the room windows read.
    struct {
        QString Description;
    } Accomodation;
    int BedCapacity = 0;
    // Stores the status letter and the remarks of the room loaded; true when its row was written.
    bool UpdateStatus(const QString& status, const QString& remarks);
    // The same on db (a save's connection, inside its transaction).
    bool UpdateStatus(const QSqlDatabase& db, const QString& status, const QString& remarks);

private:
    ConnectionGetter m_conn;
};

class PatientClass {
public:
    explicit PatientClass(ConnectionGetter conn) : clsRoom(conn), m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }
    classlib::clsRoom clsRoom;

    // Runs one of the program's own statements (values bound) and hands back the open result.
    QSqlQuery ExecuteCommand(const QString& sql, const QVariantList& params = {}) const;

private:
    ConnectionGetter m_conn;
};

// The patient of an admission object.
class AdmissionPatient {
public:
    explicit AdmissionPatient(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }
    // Reads the master record; false (and the properties emptied) when there is none.
    bool LoadPatient(const QString& hospNum);
    void Clear();

    QString HospNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDateTime BirthDate; // invalid when unknown
    QString Sex;
    QString PatientStatus; // "B": blacklisted
    QString CardNumber;
    // Whole years at the given date (today when none); 0 without a birth date.
    int age(const QDate& at = {}) const;
    // "LAST, FIRST MIDDLE"
    QString CompleteName() const;
    QString CompleteAddress;

private:
    ConnectionGetter m_conn;
};

// The admission object: one admission of one patient, opened by its numbers.
class Admission {
public:
    explicit Admission(ConnectionGetter conn) : Patient(conn), Room(conn), m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

    // Opens the admission by its number; a hospital number, when given, must match too.
    // True when loaded; on false the object is left empty.
    bool OpenAdmission(const QString& idNum, const QString& hospNum = {});
    void Clear();
    bool IsOpen() const { return m_open; }

    // ---- Discharge ----
    // Records the discharge of the admission inside the caller's transaction (refused outside one):
    // stamps its discharge date (dischargeDate as "MM/dd/yyyy hh:mm AM"), result, disposition, the
    // discharging clerk and, when given, the attending doctor, and gives its bed back to its room
    // through the room ledger, of the kind (regular or additional) its row holds. Only an admission
    // still without a discharge date is written, so a patient is discharged, and a bed given back,
    // once. False, with DischargeError saying why, when nothing was recorded: the admission is
    // unknown or already discharged, or the date is not a date. Database failures throw db::DbError.
    // roomID is the room the caller shows; the bed given back is the one the admission's row holds.
    bool DischargePatient(const QString& idNum, QString& dischargeDate, QString& resultID, QString& dispositionID,
                          const QString& employeeCode, const QString& roomID, const QString& doctorCode);
    QString DischargeError;
    // Set by DischargePatient and RoomTransfer when they recorded nothing because the admission was
    // revoked (at another workstation, since its window loaded it); their error says so.
    bool AdmissionRevoked = false;

    // ---- Room transfer ----
    // Moves the admission idNum (whatever admission the object holds) to roomID inside the caller's
    // transaction (refused outside one): its room and room rate (rate, the text the clerk saw), the
    // bed given back in the old room by the kind its row held and one taken in the new room, an
    // additional bed when additionalBed is "1", else a regular one (none left: db::DbError, the
    // transaction rolls back), and the move's row in Patient_Data.tbAdmRoomTransfer with the stations'
    // codes, the transfer time (transferDate, "MM/dd/yyyy hh:mm AM") and the clerk. False, with
    // TransferError saying why, when nothing was written: an unknown or discharged admission, an
    // unknown room, the room it is in, a date that is not a date. LastTransferID names the row written.
    // "N" for additionalBed is a newborn rooming in: no bed taken, the row's rooming-in flag set (any
    // other option clears it). It is taken only for a newborn whose mother is confined in the new room,
    // checked with her row locked (Build_File::RoomLedger::roomsInWithMother); anyone else is refused
    // with TransferRefused RoomingIn and nothing written. reason goes on the move's row (a null text:
    // none). LastTransfer holds what the move read under its lock and wrote, for the rest of the save.
    // roomFound is what the transfer window's room check found of the new room (a bed free, or full and
    // the clerk agreed to an additional bed): a room that changed since, under the move's lock, is
    // refused with TransferRefused RoomChanged, TransferError saying the room's state now, and nothing
    // written (Build_File::RoomLedger::RoomFound).
    bool RoomTransfer(const QString& idNum, const QString& roomID, const QString& transferDate,
                      const QString& employeeCode, const QString& rate, const QString& additionalBed,
                      const QString& reason = {},
                      Build_File::RoomLedger::RoomFound roomFound = Build_File::RoomLedger::RoomFound::NotChecked);
    enum class TransferRefusal {
        None,
        Other,      // TransferError says why
        RoomingIn,  // rooming in asked for an admission that is no newborn of a mother confined in the room
        RoomChanged // a bed of the new room was freed, or its last one taken, since the window's room check
    };
    TransferRefusal TransferRefused = TransferRefusal::None;
    QString TransferError;
    qint64 LastTransferID = 0;
    struct TransferDone {
        QString oldRoom;    // as stored before the move; empty when the admission had none
        QString oldStation; // the old room's station
        QVariant oldRate;   // the stored room rate before the move (may be null)
        QString newRoom;    // the room's code as stored (the typed code may differ in letter case)
        QString newStation;
    };
    TransferDone LastTransfer;
    // "1" when the admission holds an additional bed of its room (tbPatient.BedKind 'A'), else "0".
    QString AdditionalBed = QStringLiteral("0");

    QString HospitalNumber;
    QString IDNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate; // invalid while the patient is confined
    QDateTime BillingDate;
    QString Condition;
    QString Disposition;
    QString AttendingDoctor1;
    QString AttendingDoctorName;
    QString AdmittingClerk;
    QString DischargeClerk;
    QString Guarantor;
    QString ServiceID;
    QString OPDIDNum;
    QString age; // the admission's age text (tbPatient.Age)
    bool Confidential = false;
    bool AskCashBasis = false;
    double CreditLine = 0;
    bool IsConfined() const { return m_open && !DischargeDate.isValid(); }

    AdmissionPatient Patient;
    clsRoom Room;

private:
    ConnectionGetter m_conn;
    bool m_open = false;
};

// What the patient search window is asked (PatientSearchWindow) and what the clerk chose there.
struct PatientSearchRequest {
    bool allowNewPatient = false; // the clerk may go on with a patient who is not on file
    bool allowRegistered = false; // the clerk may pick a patient on file
    QSqlDatabase db;              // where the patients are looked up
    bool mayViewConfidential = false; // confidential patients are listed by their whole names
};
struct PatientSearchChoice {
    bool newPatient = false;
    QString hospNum; // a patient on file; empty for a new patient
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate; // invalid when not given
    QString sex;     // "M", "F" or empty
};
// Shows the search and returns the clerk's choice, or std::nullopt when the clerk left it.
using PatientSearchWindow = std::function<std::optional<PatientSearchChoice>(const PatientSearchRequest&)>;

class clsPatientSearch {
public:
    explicit clsPatientSearch(const ConnectionGetter& conn)
        : PatientClass(std::make_shared<classlib::PatientClass>(conn)),
          Admission(std::make_shared<classlib::Admission>(conn)), Room(conn), m_conn(conn)
    {
    }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }
    std::shared_ptr<classlib::PatientClass> PatientClass;
    std::shared_ptr<classlib::Admission> Admission;

    // ---- The patient search ----
    // In: whether the clerk may go on with a new patient (AllowNewPat) and pick a patient on file
    // (AllowReg). SearchPatient shows the search window and returns once the clerk has chosen or
    // left it; the out-properties then hold the choice. Left without a choice (or with no window
    // registered): selNewPatient false and every text empty.
    bool AllowNewPat = false;
    bool AllowReg = false;
    // Whether the clerk may see confidential patients (View Patient Info): else their names are masked.
    bool MayViewConfidential = false;
    void SearchPatient();
    bool selNewPatient = false;
    QString selHospNum;
    QString selLastName;
    QString selFirstName;
    QString selMiddleName;
    QString selBirthDate; // "MM/dd/yyyy", empty when not given
    QString selGender;    // "M", "F" or empty
    // The window SearchPatient shows (classlib/qt's frmPatientSearch, registered at program start).
    static void setSearchWindow(PatientSearchWindow window);

    // ---- The room chosen for an admission ----
    // True when the room exists; Room then describes it (else Room is emptied).
    bool ValidateRoom(const QString& roomID);
    clsRoom Room;

private:
    ConnectionGetter m_conn;
};

// The patient set for the library's patient windows (TAVRENClasses::SetPatient) and the window
// PatientProblems shows for it.
struct PatientProblemsRequest {
    QString hospNum;
    QString idNum;
    QString mode; // "I": the problems are only shown
    bool flag = false;
    QSqlDatabase db;
    QString userID; // who enters the problems
};
using PatientProblemsWindow = std::function<void(const PatientProblemsRequest&)>;

// The registration object's seafarer window: the seafarer information of one patient's admission.
struct SeafarerRequest {
    QString hospNum;
    QString idNum;
    QSqlDatabase db;
};
using SeafarerWindow = std::function<void(const SeafarerRequest&)>;

// The registration object: Init, then the hospital and admission numbers, then LoadSeafarer shows
// that admission's seafarer information through the window the program registers (nothing without
// one).
class clsRegistration {
public:
    explicit clsRegistration(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

    // Empties the numbers.
    void Init();
    QString mvarHospNum;
    QString mvarAdmissionNumber;
    void LoadSeafarer();
    static void setSeafarerWindow(SeafarerWindow window);
    static bool hasSeafarerWindow();

private:
    ConnectionGetter m_conn;
};

// The library's mirror display: shows a copy of a window to the patient. The program registers the
// window that shows it (a widget-free library cannot); without one, mirrorform does nothing.
using MirrorWindow = std::function<void(QObject* form)>;

class TAVRENClasses {
public:
    explicit TAVRENClasses(ConnectionGetter conn);
    // Its code look-up refers to its own searcher: one library object, never copied.
    TAVRENClasses(const TAVRENClasses&) = delete;
    TAVRENClasses& operator=(const TAVRENClasses&) = delete;

    // Set-up by start-up.
    bool useclasses = false;
    QString Sstationname;
    QString SstationID;
    QString EXEPath;
    QString UserID;        // the user logged in (set by the current-user component's log-in)
    bool SeaFarer = false; // read from the hospital information by initwithdb
    void initwithdb();

    classlib::clsBilling clsbilling;
    classlib::clsSearcher clsSearcher;
    // The code look-up object (its doctor search serves the admission form's doctor slots).
    classlib::clsSearch clsSearch;
    classlib::clsPatientSearch clsPatientSearch;
    classlib::clsRegistration clsRegistration;
    // The PhilHealth days used by the patient set (SetPatient).
    classlib::clsInsurance insurance;
    // The CF4 object: the admission's CF4 entry window and the check of its required sections.
    classlib::clsCF4 clsCF4;
    // The library's program objects ("Tvrn.PROGRAM.browse" and "Tvrn.PROGRAM.newbrowse").
    classlib::clsTvrn Tvrn;

    // ---- The mirror display ----
    // Shows the patient the window form as it stands now (the admission form's "Mirror Form"),
    // through the registered mirror window.
    void mirrorform(QObject* form);
    static void setMirrorWindow(MirrorWindow window);
    static bool hasMirrorWindow();

    // ---- The company search (the admission form's accounts) ----
    // Looks a search text up among the accounts of Build_File.tbCoCompany and returns the code
    // (AccountNum) of the account chosen, or "" when none was. accountType "I" on the way in keeps to
    // insurers and HMOs; anything else lists every account. A text that names exactly one account
    // (its code, ignoring case and blanks, or the only code or name that holds the text) takes it at
    // once. Several accounts, an empty text, or a text that matches nothing open the pick window with
    // the text as its criteria, so the clerk can search on from what was typed. On a choice,
    // searchText becomes the account's name and accountType its type ("I" insurer or HMO, "S"
    // employees' medicine only, "" or another letter a company); with none chosen both are left as
    // they came. Texts are bound values; database failures reach the caller.
    QString SearchCompany(QString& searchText, QString& accountType);

    // The patient the library's patient windows act on: hospital number, admission number, mode
    // ("I": look only) and a flag that is kept with them.
    void SetPatient(const QString& hospNum, const QString& idNum, const QString& mode = {}, bool flag = false);
    // Shows the problems of the admission set by SetPatient (nothing without a registered window).
    void PatientProblems();
    static void setPatientProblemsWindow(PatientProblemsWindow window);
    QString PatientHospNum;
    QString PatientIDNum;
    QString PatientMode;
    bool PatientFlag = false;
    // Shows the form of that code for the admission set by SetPatient (platform/classlib/Diagrams.h:
    // the forms, what is refused, and what the outcome tells the caller).
    DiagramOutcome loadDiagram(const QString& formCode);
    static void setDiagramViewer(DiagramViewer viewer);
    static bool hasDiagramViewer();

    // ---- The report caller (platform/classlib/ReportCaller.h) ----
    // The caller sets AutoParameter and AutoParameterVer, clears the parameters (paramclear), says
    // whether the viewer waits for ShowViewer (showviewerlater), adds the named parameters (ParamAdd)
    // and the list by position (setPositionalParams), then opens the report by its bare file name.
    // OpenMainReport shows the report at once unless showviewerlater is set; then the sub-reports are
    // added (OpenSubReportbyarray) and ShowViewer shows it. A report that cannot be prepared or shown
    // throws std::runtime_error with what failed.
    bool AutoParameter = false;
    qint16 AutoParameterVer = 0;
    bool showviewerlater = false;
    void paramclear();
    void ParamAdd(const QString& name, const QVariant& value);
    void setPositionalParams(const QVariantList& params);
    // The two texts after the file name are passed empty by every caller and not used.
    void OpenMainReport(const QString& fileName, const QString& = {}, const QString& = {});
    void OpenSubReportbyarray(const QString& name, const QVariantList& params);
    void ShowViewer();
    // The report being collected: filled by the calls above, emptied once it has been shown.
    const ReportCall& pendingReport() const { return m_call; }
    bool hasPendingReport() const { return m_reportOpen; }
    static void setReportCaller(ReportCallRunner runner);
    static bool hasReportCaller();

    // ---- The printouts (platform/classlib/Printouts.h) ----
    // With tracemode on, the main window names each step of a data sheet before it runs it.
    bool tracemode = false;
    classlib::clsAdmissionPrintouts clsAdmission;
    classlib::clsBarcode objBarcode;

    // ---- Printing a grid ----
    // Prints the grid's rows under title: the columns whose width is above 0 (columnWidths holds the
    // grid's width of each model column, 0 for a hidden one), through the printer the program
    // registers (report/GridDocument.h describes the page). Throws std::runtime_error without one.
    void PrintGrid(const QString& title, const QAbstractItemModel& grid, const QVector<int>& columnWidths);
    static void setGridPrinter(GridPrinter printer);
    static bool hasGridPrinter();

    QObject* ParentForm = nullptr; // the window the library's own dialogs stand over
    bool Ended = false;
    void endprogram() { Ended = true; }

    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

private:
    // Runs the collected report through the registered runner and forgets it.
    void runPendingReport();

    ConnectionGetter m_conn;
    ReportCall m_call;
    bool m_reportOpen = false;
};

// The e-claims component and its look-ups. They are outside the admitting program: it creates
// them only when e-claims checking is on, connects them and hands them to the component.
class EClaimsLookup {
public:
    explicit EClaimsLookup(QString name) : Name(std::move(name)) { }
    virtual ~EClaimsLookup() = default;
    // Takes the open connection itself; no connection text with credentials is handed over.
    virtual bool InitConnection(const QSqlDatabase& db)
    {
        Connected = db.isOpen();
        return Connected;
    }
    QString Name;
    bool Connected = false;
};

class EClaims {
public:
    EClaims() = default;
    explicit EClaims(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const { return redirectedConnection(m_conn); }

    bool MyLinkedMode = false;
    bool Initialized = false;
    std::vector<std::shared_ptr<EClaimsLookup>> Lookups;
    void Initialize() { Initialized = true; }

    // The eligibility check of an admission's PhilHealth membership: shows the clerk the membership
    // the MEDICARE tables hold for the admission (a box titled "Check Member Eligibility") and keeps
    // what it read in EligibilityChecks.
    void OpenEligibilityCheck(const QString& idNum);
    QList<MemberData> EligibilityChecks;

private:
    ConnectionGetter m_conn;
};

// How start-up makes the look-ups (tests put their own in place).
using EClaimsLookupFactory = std::function<std::shared_ptr<EClaimsLookup>(const QString& name)>;
void setEClaimsLookupFactory(EClaimsLookupFactory f);
std::shared_ptr<EClaimsLookup> makeEClaimsLookup(const QString& name);

} // namespace classlib
