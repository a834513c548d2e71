#pragma once
// The admitting module: the shared state that start-up fills and every window reads, and the
// start-up, settings and small helper procedures. Later subsystems add their procedures to the
// same namespace in their own files.

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/user/clsWenlocke.h"

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace modAdmitPatient {

// ---- Shared state filled at start-up ----
// Each line says who writes it; ResetSharedState puts them all back. The main window's own state
// (kind of list shown, "With Barcode", the selected patient's age text) is kept by frmMainNew.
inline int CursorLocation = 0;                          // start-up (Main)
inline std::shared_ptr<user::clsWenlocke> ActiveUser;   // start-up's log-in; the lock window's log-in
inline QString StationName;                             // start-up
inline QString LoginRemark;                             // start-up
inline QString UserEmployeeCode;                        // start-up (the start-up user's code)
inline std::shared_ptr<db::Connection> LoginConnection; // start-up (the start-up user's connection)
inline qint64 LoginSequence = 0;                   // the log-in row opened at start-up: WriteLoginRow, CloseLoginRow
inline QString HospitalCompany;                    // ReadHospitalInfo (start-up)
inline QString HospitalAddress;                    // ReadHospitalInfo (start-up)
inline QDateTime ServerCurDate;                    // ReadHospitalInfo; modFunctions::GetServerDate
inline double AdditionalRate = 0;                  // ReadHospitalInfo; start-up (1 when none)
inline QString LoginDateText;                      // start-up, from ServerCurDate
inline std::shared_ptr<classlib::EClaims> EClaims; // start-up (e-claims steps)
// RunEClaimsStep (start-up) takes them from the class library; the main window opens the selected
// admission in CurrentAdmission and lets both go when the program closes.
inline std::shared_ptr<classlib::PatientClass> CurrentPatientClass;
inline std::shared_ptr<classlib::Admission> CurrentAdmission;
inline QString LastStartupStep; // start-up (LogStartupStep)

// Cached code lists (code, description); an empty list holds one empty pair. Start-up fills them.
using CodeList = QVector<QPair<QString, QString>>;
inline CodeList CivilStatusList;
inline CodeList RelationshipList;
inline CodeList AccomodationList;

// ---- The contact clipboard: what the contact controls' copy buttons last took, for a paste in
// any of them (ctlContact). Empty at start; one copy for the whole program. ----
struct ContactTexts {
    QString name;
    QString address;
    QString tel;
    QString occupation;
    QString employer;
    QString relation;
};
inline ContactTexts ContactClipboard;

// ---- Hospital information (written by the settings loader Get_ClientName) ----
inline QString ClientName; // the hospital's client code; site rules key on it (services/SiteRules.h)
inline qint16 PediaAgeLimit = 0;
// unset (std::nullopt), NULL (a null QVariant) or the stored switch.
inline std::optional<QVariant> IsAllowRoomTransferWithPendingRequest;
// The readers test its negation: unset blocks transfers with pending requests, NULL allows them.
bool TransferBlockedByPendingRequests();

// ---- Admitting setup switches (one per column of Patient_Data.tbAdmittingSetup), written by the
// settings loader AdmittingSetup; isAllowBarcode also by the main window (the workstation's
// "With Barcode" choice wins over the setup's) ----
inline bool isAllowSearchBarangay = false;
inline bool isAllowOldHospNumEntry = false;
inline bool isAllowShowNewMainForm = false;
inline bool isAllowBarcode = false;
inline bool isAllowChangeInfo = false;
inline bool isAllowNewbornID = false;
inline bool isAllowPatientCard = false;
inline bool IsAllowShowNewResult = false;
inline bool IsAllowByPeriodReport = false;
inline bool isAllowDischargewithoutBillingDate = false;
inline bool isAllowAdmitBlockListed = false;
inline bool IsAllowEditAdmissionDate = false;
inline bool IsAllowSupervisorConfirmation = false;
inline bool isAllowCheckOPDConsultation = false;
inline bool IsAllowAffiliatedDoctorsOnly = false;
inline bool isAllowNewInsuranceHMOcondition = false;
inline bool isAllowCheckAdmdateGreaterThanCharges = false;
inline bool IsAllowAccountUnConsolidation = false;
inline bool IsAllowCF4Entries = false;
inline bool IsAllowEclaimsChecking = false;
inline bool IsAllowCheckPendingRequestOnRoomTransfer = false;
inline bool IsAllowCF4OnRegistration = false;
inline bool IsAllowAdmitOnOccupiedRoom = false;
inline bool IsAllowAutoChargeAdmissionKit = false;
inline bool isAllowAutoChargeRoom = false;
inline bool isAllowSetDefaultValues = false;
inline bool IsAllowCreditLine = false;
inline QString AutoChargeAdmissionPackageID; // AdmittingSetup

// The switch columns in the order the loader reads them, with the flag each fills.
struct SettingSwitch {
    const char* column;
    bool* flag;
};
const std::vector<SettingSwitch>& AdmittingSwitches();

// ---- Report-menu switches (Patient_Data.tbAdmReportSetup), by column name; written by the
// settings loader AdmittingReportSetup ----
inline QMap<QString, bool> ReportSetupFlags;
// The second read of OtherTypeOfAdmissionSummaryReport governs "Type Of Admission Summary Report".
inline bool OtherTypeOfAdmissionSummaryReport2 = false;
bool ReportFlag(const QString& column);
const QStringList& ReportSetupColumns(); // 52 reads, in order
inline bool SeaFarerEnabled = false;     // the settings loader Load_SeaFarerSetup

// ---- Required-entry switches and field-label captions, written by the settings loaders
// Load_RegistrationReqEntries and Load_RegistrationLabelEntries ----
inline bool RequiredLastName = false, RequiredFirstName = false, RequiredMiddleName = false, RequiredBirthDate = false,
            RequiredGender = false, RequiredCivilStatus = false, RequiredTownProvince = false,
            RequiredNationality = false, RequiredReligion = false, RequiredNotifyInCaseOfEmergency = false,
            RequiredInformant = false, RequiredGuarantor = false, RequiredHospitalizationPlan = false,
            RequiredPatientClass = false, RequiredAdmissionType = false, RequiredNoticeOfAdmission = false,
            RequiredRoom = false, RequiredService = false, RequiredAttendingDr = false,
            RequiredAdmissionDiagnosis = false, RequiredChiefComplaint = false, RequiredPrecaution = false,
            RequiredAdmittingImpression = false, RequiredCF4Entries = false, RequiredHouseStreetAndBarangay = false,
            RequiredNoBalanceBilling = false;
inline std::array<bool, 101> RequiredEntryExtra{};
// The spouse's name is required (the admission form's validation). Only the civil status's application
// to the contacts writes it, and it clears it: the spouse contact's own captions show a married
// patient's spouse as required instead.
inline bool RequiredSpouse = false;
inline QString LabelLastName, LabelFirstName, LabelMiddleName, LabelTitle, LabelBirthdate, LabelSex, LabelBirthPlace,
    LabelBarangay, LabelTownProvince, LabelForeignAddress, LabelCountry, LabelOccupation, LabelGuarantor,
    LabelOtherGuarantor, LabelHospitalizationPlan;

// ---- Settings loaders ----
inline QString SettingsTableName; // the settings loaders: the table being read
inline QSqlRecord SettingsRecord; // the settings loaders: the first row of that table
QString Get_ClientName();
void AdmittingSetup();
void AdmittingReportSetup();
void Load_SeaFarerSetup();
bool GetSettingFlag(const QString& column);
QString GetSettingCode(const QString& column);
void Load_RegistrationReqEntries();
// The required-entry switches by entry number (index 0 is entry "1"); nullptr where an entry has none.
const std::array<bool*, 27>& RequiredEntrySwitches();
void Load_RegistrationLabelEntries();
void EnsureLabelEntrySettingsTable();
void EnsureLabelEntrySettingsTable(const QSqlDatabase& db); // on a given connection
// Forgets which settings columns this run has added (a new run, in tests).
void ClearSettingsRepairs();

// ---- Start-up steps that need no window (services/modAdmitPatient_Startup.cpp); Main and the
// welcome window are in startup/modAdmitPatient_Startup.h ----
// The program version, "major.minor.revision".
QString ProgramVersion();
// Refuses a second copy on this workstation (false); the lock lives until the program ends.
bool TakeInstanceLock();
// Lets go of the single-instance lock (tests and the end of the program).
void ReleaseInstanceLock();
// Where the single-instance lock lives: QUORVANDE_LOCK_FILE when set, else a folder of the user's own.
QString lockFilePath();
// Has the server open, on the clerk's connection, the tables the start-up steps and the main window
// read after the password check (db::warmTables), while the log-in box waits; reads no row.
void WarmStartupTables(const QSqlDatabase& c);
// Reads the hospital's name, address and additional rate, and the server clock.
void ReadHospitalInfo();
// Connects the e-claims look-ups (when e-claims checking is on) and takes the patient-class and
// admission objects of the class library.
void RunEClaimsStep();
// Writes the start-up log-in row through LoginConnection, in its own transaction.
void WriteLoginRow();
// Closes the start-up log-in row (through LoginConnection), whoever is logged in now.
void CloseLoginRow();
// The next log-in number, drawn from the counter inside the caller's transaction.
QVariant GetNextLogSequence();
// Puts the shared state back as it was before start-up (tests, and the end of the program). The
// windows start-up opened close first, through the hook start-up sets.
void ResetSharedState();
inline std::function<void()> ResetWindowsHook; // start-up (Main)

// ---- Text, date and database helpers ----
qint16 TrimmedLength(const QString& text);
// The text without the blanks (spaces) before and after it; other spaces and line breaks stay.
QString TrimBlanks(const QString& text);
double NumericValue(const QVariant& value);
bool IsDateInRange(const QString& dateText, const QString& fromText, const QString& toText,
                   bool resultWhenEmpty = true);
qint16 ComputeAgeInYears(const QString& birthText, const QString& referenceText);
// Whole years of age at the reference date; 0 without a birth date; std::invalid_argument without
// a reference date.
qint16 ComputeAgeInYears(const QDate& birth, const QDate& reference);
void FilterNameKey(int& keyAscii);
double GetOriginalRoomRate(const QString& roomID);
QString GetClerkName(const QString& employeeCode);

// The blank text of an empty masked date box.
inline const QString BlankDateMask = QStringLiteral("  /  /    ");

// ---- Unpaid bill of a returning patient ----
// Written by the unpaid-bill window frmBalanceCheck (Yes after the password re-check: true; No or
// Esc: false) and by the admission form's pre-admission check, which sets it true before its
// old-accounts check and refuses the admission when it reads false afterwards.
inline bool ContinueWithUnpaidBill = false;

// ---- The watcher window's opening ----
// Set by the main window's watcher commands just before they open the watcher window, which reads
// them when it loads: admit (true) or discharge (false) a watcher, whether the room is preset (the
// main window always sets false), and the hospital number of the confined patient (the window's
// HospNumWatcher).
inline bool WatcherAdmitMode = false;
inline bool WatcherRoomPreset = false;
inline QString HospNumWatcher;

} // namespace modAdmitPatient
