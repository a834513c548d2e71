#pragma once
// The admission form: the one window in which an admission is entered, edited and saved.
//
// Layout (frmAdmitPatient.ui): the identity strip fraTOP (numbers, status, names, sex, birth date,
// age, photo, the validation notes txtValid and the header panel ctlHeader1) above the work area
// fraALL, both growing with the form. fraALL holds the inner frame fraInside: the command frame
// fraMCD above the tab strip tabAdmission. A tall page scrolls up and down inside itself (the
// "Admission" page under the scroll bars VScroll1 and HScroll1), never sideways where the screen has
// room for its columns, and follows the mouse dragged over its background. The ten tabs:
// 0 "Admission" (the three frames fraTabs(0) "Patient Info", fraTabs(1) "Admission Information" with
// the doctors' tab strip SSTab1, fraTabs(2) "Medical Information"), 3 "Contacts" (the eight
// ctlContact controls), 5 "Image", 7 "Duplicates", 8 "Options", 9 "Seafarer" (ctlSeaFarer1), and the
// hidden tabs 1, 2, 4 and 6.
//
// Code, by concern of the one class (each file opens with what it holds):
//   frmAdmitPatient.cpp              construction, control arrays, the opener, unloading, entry tracking
//   frmAdmitPatient_Opener.cpp/.h    the bridge from the admitting module's openers to the form's modes
//   frmAdmitPatient_Setup.cpp        Form_Load, the work area's layout and scrolling, the key preview,
//                                    LoadData, Timer1, EnableTypeOfStay
//   frmAdmitPatient_Defaults.cpp     the site's set-up, the tabs, the fast defaults, closing
//   frmAdmitPatient_Pending.cpp      steps of LoadData and the timers that hand over to the other files
//   frmAdmitPatient_Master.cpp       the master record: LoadTBMaster, CollectMasterRecord, field handlers
//   frmAdmitPatient_Loader.cpp       the loaders of a stored admission (LoadtbPatient, LoadTBPatient2)
//   frmAdmitPatient_Previous.cpp     what a known patient's new admission takes from the newest stay
//   frmAdmitPatient_VisitHandOver.cpp  a new admission taken over from an ER or out-patient visit
//   frmAdmitPatient_Lookups.cpp      the coded fields: code box, description, look-up, pick list
//   frmAdmitPatient_RoomService.cpp  room, bed and service; the newborn's mother
//   frmAdmitPatient_Accounts.cpp     the hospitalization plan's account boxes and remarks
//   frmAdmitPatient_Doctors.cpp      the eleven doctor slots and their roles
//   frmAdmitPatient_Age.cpp          the age and the birth-date and age boxes
//   frmAdmitPatient_Duplicates.cpp   the duplicate-patient check and the boxes' wiring
//   frmAdmitPatient_Checks.cpp       the pre-admission checks of a returning patient
//   frmAdmitPatient_Filters.cpp      what typed characters become, hints and refusals on leaving a box
//   frmAdmitPatient_Options.cpp      the claimant, well-baby and "Others" choices, option groups, tab strip
//   frmAdmitPatient_Buttons.cpp      the buttons that hand the patient to the class library
//   frmAdmitPatient_Mirror.cpp       the patient's mirror of the form
//   frmAdmitPatient_SMS.cpp          the PhilHealth member search and the SMS choices
//   frmAdmitPatient_Photo.cpp        the photo: chosen, stored, deleted, shown
//   frmAdmitPatient_Validation.cpp   ValidateData, its runs and notes, the required entries' captions
//   frmAdmitPatient_Rules.cpp        the admission rules' questions and what the form shows of them
//   frmAdmitPatient_Save.cpp         the Save command: checks, the one transaction, the steps after it
//   frmAdmitPatient_Admission.cpp    the admission row, the renumbering question, the small data services
//   frmAdmitPatient_Extras.cpp       the extras row, the three contact persons, "Show Updates"
//   frmAdmitPatient_HandOver.cpp     the newborn frame, the diet order, hand-over and registration rows
//   frmAdmitPatient_History.cpp      the clinical history, first vital signs, master-record versions
//
// One object for the run. The hospital's form is one object for the whole run of the program: its
// opener unloads it and shows it again, so its controls start from their design at every opening
// while its variables keep their values unless the unload resets them. Here the variables are one
// FormState for the run (frmAdmitPatient::state()), and the widget is made anew by every opening
// (frmAdmitPatient::open) and deleted when it unloads. Form_Unload resets what the hospital's unload
// resets; everything else in FormState carries over to the next opening.
//
// Control arrays of the hospital's form are lists here, the control of index i having the object
// name "<name>_<i>" (txtPatientName[0] is "txtPatientName_0"); arrays whose indexes have gaps
// (txtPersonal has no 8, cmdSearch runs 0 to 33 and 85) are maps from index to control.

#include "admission/rules/AdmissionSaveRun.h"
#include "admission/rules/NewbornEntries.h"
#include "admission/rules/SmsChoices.h"
#include "platform/db/TextLimits.h"
#include "platform/ui/Boxes.h"
#include "services/Money.h"
#include "services/PollPause.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmAdmitPatient;
}
namespace admission {
struct MasterRecord;
struct AdmissionRecord;
struct AdmissionSaveInput;
struct CodeLookUp;
class StoredRow;
} // namespace admission
namespace db {
class Transaction;
}
namespace classlib {
class clsRoom;
}
class ctlContact;
class clsSearch;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// How the admission form is to be opened: the mode of the opening and what the caller knows.
//
//   mode          patient       admission   numbers shown       also uses
//   NewPatient    new           new         "NEW" / "NEW"       lastName, firstName, birthDate, sex
//   KnownPatient  known         new         hospNum / "NEW"     firstTimePat
//   Edit          known         stored      hospNum / idNum
//   HandOver      known         new         hospNum / "NEW"     opdIdNum, firstTimePat (hand-over mode)
//   NewBorn       new           new         "NEW" / "NEW"       newBornID, motherIDNum, height, weight
//
// HandOver is the emergency-room and out-patient inbox's opening (IsFromERCommunication on); every
// other mode opens with it off, whatever the form that was open before had.
struct AdmissionOpening {
    enum class Mode { NewPatient, KnownPatient, Edit, HandOver, NewBorn };
    Mode mode = Mode::NewPatient;

    QString hospNum;           // KnownPatient, Edit, HandOver
    QString idNum;             // Edit: the admission to edit
    QString opdIdNum;          // HandOver: the visit handed over
    bool firstTimePat = false; // KnownPatient, HandOver: the patient has no admission yet

    // NewPatient: what the patient search gave. A given name goes in locked; a valid birth date goes
    // in with the box disabled; "M" or "F" selects the sex and disables both options. What is not
    // given stays open for the clerk.
    QString lastName;
    QString firstName;
    QDate birthDate;
    QString sex;

    // NewBorn: the nursery's registration, the mother's admission number, height and weight. The
    // newborn inbox fills the newborn's entries on the form that open() returns.
    QString newBornID;
    QString motherIDNum;
    QString height;
    QString weight;

    static AdmissionOpening newPatient(const QString& lastName = {}, const QString& firstName = {},
                                       const QDate& birthDate = {}, const QString& sex = {});
    static AdmissionOpening knownPatient(const QString& hospNum, bool firstTimePat = false);
    static AdmissionOpening edit(const QString& hospNum, const QString& idNum);
    static AdmissionOpening handOver(const QString& hospNum, const QString& opdIdNum, bool firstTimePat);
    static AdmissionOpening newBorn(const QString& newBornID = {}, const QString& motherIDNum = {},
                                    const QString& height = {}, const QString& weight = {});
};

class frmAdmitPatient : public QWidget {
    Q_OBJECT

public:
    // The window's name in its error reports (the form's files report through it).
    static inline const QString kWindow = QStringLiteral("frmAdmitPatient");

    // Makes this form the one the admitting module's openers open (program start, tests).
    static void registerAsAdmissionFormOpener();

    // ---- Opening ----
    // Opens the admission form for an opening and returns it once LoadData has run (the
    // pre-admission check of a returning patient follows a second later from Timer1).
    //
    // An admission form that is open is discarded first. When the clerk has typed or chosen
    // anything in it since it was loaded, a Yes/No box asks "The admission form holds entries that
    // are not saved. Discard them?" first; No keeps that form (it comes to the front) and open()
    // returns nullptr. A form without such entries is discarded without a question. Discarding runs
    // the form's unload (Form_Unload), which never cancels the mode of the new opening.
    //
    // The form shows itself; it deletes itself when it unloads (Close, a refused pre-admission
    // check, the save of a new admission, the next opening): at once, or, while keeping is on, hidden
    // until the turn that builds the next form ahead. Keep it in a QPointer.
    static frmAdmitPatient* open(const AdmissionOpening& how);
    // The open admission form, or nullptr.
    static frmAdmitPatient* current();

    // ---- A form built ahead ----
    // Building the window is most of an opening's time. With keeping on (the program turns it on when
    // its main window opens), one form is built hidden, a moment after the main window opened and
    // after each opening, and the next opening takes it instead of building one while the clerk waits.
    // Such a form holds nothing of a patient, a clerk or a setting: it is only its controls and their
    // wiring; Form_Load and LoadData run when it is opened, as for a form built then. Keeping off
    // deletes the form built ahead and the unloaded forms not deleted yet.
    static void keepOneAhead(bool on);
    // Deletes the unloaded forms, then builds the form ahead now, when keeping is on and none is
    // waiting (what the delay runs); it is painted off the screen when the messages next run.
    static void buildOneAhead();
    // The form built ahead and not opened yet, or nullptr.
    static frmAdmitPatient* builtAhead();

    // ---- The form's variables: one copy for the run ----
    struct FormState {
        // Mode of the opening (the opener sets FirstTimePat first: NewPatient reads it)
        bool FirstTimePat = false;
        bool NewPatient = false;
        bool NewAdmission = false;
        bool IsFromERCommunication = false; // hand-over from the emergency-room / out-patient inbox
        bool isNewBorn = false;             // set by the newborn opening; no step of LoadData changes it
        QString NewBornIDCommunication;     // the nursery's registration of a newborn
        QString MIDnum;                     // the admission number of a newborn's mother
        QString nHeight;
        QString NWeight;
        // Set-up
        bool isFormReady = false; // cleared first and set last by LoadData
        QString AppVersion;       // "major.minor.revision", written with a new admission
        bool PreAdmissionRefused = false;
        Money CurrentRoomRate;
        Money AppliedRoomRate;
        int dragAnchor = 0; // the last mouse Y over fraALL while dragging, in pixels
        // What the loaders and the save share
        QString IsHistorical; // "" the current master record, "Hist" the admission's version
        QString ChangeLog;
        QString HospPlanCode;
        bool IsCompanyPlan = false;
        bool ValidatingByTimer = false;
        bool DoctorAccreditationExpired = false;
        bool OPDVisitLinked = false;
        QString PHICClaimantCode;
        QString WellBabyTag;
        QString StoredWellBabyTag;
        int TraceCounter = 0;
        // True after a load of the master record that failed in any step: the form may then show
        // less than the stored record, and the save must not write it over the stored record.
        // Cleared by LoadData; a later LoadTBMaster that succeeds in every step clears it too.
        bool MasterLoadIncomplete = false;
        // The findings of the latest validation, shown when the save refuses.
        QString ValidationList;
        // True once the admission loader has put the stored stay (room, doctors, plan, ...) on the form.
        // An edit is saved only then: the admission writer writes every column from the form, and a
        // stay not shown would be written over with empty boxes. Cleared by LoadData.
        bool AdmissionRowShown = false;
        // ---- Validation and admission rules ----
        // Set by the validation when a required box is found blank; cleared at the start of each run.
        bool RequiredEntryMissing = false;
        // The nurse station of the admission's open nurse request (RoomWithPendingRequest).
        QString PendingRequestStation;
    };
    static FormState& state();
    // A new run's state (tests).
    static void resetState();

    explicit frmAdmitPatient(QWidget* parent = nullptr);
    ~frmAdmitPatient() override;

private:
    enum class Building { Whole, ControlsOnly };
    frmAdmitPatient(QWidget* parent, Building building);
    // The form takes the events it previews, and its Form_Load runs: the rest of the construction of
    // a form built ahead, when it is opened.
    void startWorking();

public:

    // ---- Mode properties, as the opener sets them ----
    bool FirstTimePat() const { return state().FirstTimePat; }
    void FirstTimePat(bool value) { state().FirstTimePat = value; }
    bool NewPatient() const { return state().NewPatient; }
    // Stores the value; True writes "NEW" into txtHospNum; then the status pair: "New Admission" / "N"
    // for a new patient or a first-time patient, else "Readmission" / "O".
    void NewPatient(bool value);
    bool NewAdmission() const { return state().NewAdmission; }
    // Stores the value and always writes "NEW" into txtIDNum.
    void NewAdmission(bool value);
    void OPDIDNum(const QString& visitNumber);
    void HospitalNumber(const QString& hospNum);
    void IDNumber(const QString& idNum);
    bool IsFromERCommunication() const { return state().IsFromERCommunication; }
    void IsFromERCommunication(bool value) { state().IsFromERCommunication = value; }
    QString NewBornIDCommunication() const { return state().NewBornIDCommunication; }
    void NewBornIDCommunication(const QString& value) { state().NewBornIDCommunication = value; }
    QString MIDnum() const { return state().MIDnum; }
    void MIDnum(const QString& value) { state().MIDnum = value; }
    QString nHeight() const { return state().nHeight; }
    void nHeight(const QString& value) { state().nHeight = value; }
    QString NWeight() const { return state().NWeight; }
    void NWeight(const QString& value) { state().NWeight = value; }
    bool isNewBorn() const { return state().isNewBorn; }
    void isNewBorn(bool value) { state().isNewBorn = value; }
    bool isFormReady() const { return state().isFormReady; }
    bool PreAdmissionRefused() const { return state().PreAdmissionRefused; }
    void PreAdmissionRefused(bool value) { state().PreAdmissionRefused = value; }
    QString IsHistorical() const { return state().IsHistorical; }
    void IsHistorical(const QString& value) { state().IsHistorical = value; }

    // ---- Set-up ----
    // Prepares the form for its mode and fills it; called once per opening, after the form is shown.
    // Each step runs under the "Application Error" box (in Quorvande.frmAdmitPatient.LoadData, the
    // step's number as its line) and the next step follows.
    void LoadData();
    // Switches the type-of-stay label, boxes and search button; False also empties both boxes.
    void EnableTypeOfStay(bool enable);
    // The one-shot timer: one second after LoadData the pre-admission check, then the form is the clerk's.
    QTimer* Timer1 = nullptr;
    QTimer* tmrAdmTime = nullptr;
    QTimer* tmrValidate = nullptr;
    QTimer* tmrMirror = nullptr;
    void Timer1_Timer();
    // Unloads the form as the Close button does: Form_Unload, then the window goes.
    void Unload();
    // ---- After a Lock (frmAdmitPatient_Lock.cpp) ----
    // Whether the form shows a confidential patient: its "Confidential" tag is ticked, the patient's
    // record on file is confidential, or a newborn's mother is. After a Lock the form then stays
    // hidden, as it was, until a clerk who may see him unlocks. Failures throw.
    bool showsConfidentialPatient() const;
    // The same for the patient's mirrors of the form, which show its picture: also when no form is
    // open any more (they may still show the last one).
    static bool mirrorsShowConfidentialPatient();
    // The user right of the form's work, as its save asks it: New Admission for a new admission (the
    // hand-over's and the newborn's among them), Edit Patient Info for an edit. After a Lock the form
    // comes back only to a clerk who holds it.
    int workRight() const;
    // The same for the mirrors: the open form's, or New Admission's when no form is open any more.
    static int mirroredWorkRight();
    // The form sees every key first (an apostrophe becomes a backquote, Enter moves to the next
    // field) while the key preview is on; boxes where Enter and the apostrophe keep their ordinary
    // meaning switch it off while they have the focus.
    bool KeyPreview() const { return m_keyPreview; }
    void KeyPreview(bool on) { m_keyPreview = on; }

    // ---- Master record (frmAdmitPatient_Master.cpp) ----
    // Fills the patient's fields from the master record of txtHospNum (the admission's version while
    // IsHistorical is "Hist"); each step runs under the "Application Error" box and the next follows.
    void LoadTBMaster();
    // The master record as the controls hold it, for the save (admission::SaveMaster). Values are the
    // boxes' texts as they stand (the writer trims them and turns apostrophes into backquotes); the
    // codes of the option groups are those the writer stores. AccountNum holds txtAccount(0): the
    // writer puts the hospital number there where the plan asks for it, since it alone knows a new
    // patient's number. HospNum is txtHospNum ("NEW" for a new patient).
    admission::MasterRecord CollectMasterRecord() const;
    // False while the master record on the form is not the whole stored record (the latest load
    // failed in a step): the save command must not write the master record then.
    bool MasterRecordSavable() const { return !state().MasterLoadIncomplete; }

    // ---- Entries ----
    // True when the clerk has typed or chosen anything since LoadData ended (what code writes does
    // not count).
    bool hasUnsavedEntries() const { return m_entriesChanged; }
    // The save tells the form that what it shows is stored.
    void EntriesSaved() { m_entriesChanged = false; }

    // ---- Small form methods other parts of the program call ----
    void DisableAdmTab();
    void EnableNewBornFrame();
    // Puts one part of a newborn's entries from the newborn inbox into the form's controls.
    void applyNewbornEntries(const admission::NewbornEntries& e, admission::NewbornPart part);
    // The boxes the newborn inbox's checks and look-ups read once a part is in.
    QLineEdit* birthDateBox() const;
    QLineEdit* ageBox() const;
    QLineEdit* nationalityBox() const;
    QLineEdit* religionBox() const;
    void ApplyCivilStatusToContacts();
    void ApplyCustomLabelCaptions();
    void ResetPersonalDefaults();
    void MarkHistoricalFields();
    void UnmarkHistoricalFields();
    // The master record's controls that the version's colour marks.
    QList<QWidget*> historicalFields() const;
    void UpdateMirrorTimer();
    void TraceMessage(const QString& text);
    void SetHospPlanCode();
    // The hospital plan chosen in optHospPlan: "P", "C", "I", "O", or "" when none.
    QString HospPlanCodeOfOptions() const;

    // ---- Field handlers the loaders run (frmAdmitPatient_Master.cpp) ----
    void txtAge_Change();
    void txtSmartCardNo_Change();
    void optHospPlan_Click(int index);
    void chkSeniorCitizen_Click();
    // ---- Coded fields (frmAdmitPatient_Lookups.cpp) ----
    void txtZipcode_Validate(bool& cancel);
    void txtNationality_Validate(bool& cancel);
    void txtNationality_LostFocus();
    void txtReligion_Validate(bool& cancel);
    void txtAllergy_Validate(int index, bool& cancel);
    void txtMedicareType_Validate(int index, bool& cancel);
    void TxtNoticeOfAdmID_Validate(bool& cancel);
    void txtPackage_Validate(int index, bool& cancel);
    void txtAdmissionType_Validate(int index, bool& cancel);
    void txtPatientClass_Validate(int index, bool& cancel);
    void txtStayType_Validate(int index, bool& cancel);
    void txtReferredFrom_Validate(int index, bool& cancel);
    void chkTransfered_Click();
    void cmdSearch_Click(int index);
    void cmdSearcher_Click();
    void txtDietID_Validate(bool& cancel);
    // ---- Room, bed and service (frmAdmitPatient_RoomService.cpp) ----
    void txtRoom_Validate(int index, bool& cancel);
    void optAdditionalBed_Click(int index);
    void txtService_Validate(int index, bool& cancel);
    void txtServiceC_Validate(int index, bool& cancel);
    void CheckDisableMotherName();
    // The code box a "..." button serves, by the button's index; nullptr for a button of another kind.
    QLineEdit* codeBoxOf(int index) const;
    void chkWithBarcode_Click();
    void chkMirrorForm_Click();
    void chkMirrorFormV2_Click();

    // ---- Hospitalization plan accounts (frmAdmitPatient_Accounts.cpp) ----
    // The check of account I's and account II's code box (index 0; other indexes do nothing) when
    // the clerk leaves it; cancel keeps the focus there.
    void txtAccount_Validate(int index, bool& cancel);
    void txtAccountII_Validate(int index, bool& cancel);
    // "Search" beside account I (0) and account II (1, insurers and HMOs only).
    void cmdSearchComp_Click(int index);
    // A character typed into the plan remarks, upper-cased.
    void txtAccountRemarks_KeyPress(int& keyAscii);

    // ---- Save (frmAdmitPatient_Save.cpp: the command; frmAdmitPatient_Admission.cpp: the admission row) ----
    // "&Save" (0) and "Save && &Print" (3): checks, the one transaction over the writers, the steps
    // after the commit.
    //
    // Every question the save can ask before it writes is asked before its transaction begins (the
    // renumbering of an edited newborn, the questions of a linked out-patient visit); only the
    // confirmation of an edit's changes needs what the writers found, and while it is open the main
    // window's polls stand still. A failure while the writers run rolls everything back first, then
    // asks; a retry begins the transaction again with what the form holds, the numbers the rolled-back
    // writers had put into txtHospNum and txtIDNum taken back. A step after the commit that fails is
    // reported by its name and never writes the admission again. A save that does not complete sets
    // the validation timer going again.
    void cmdOptions_Click(int index);
    // "Reprint Datasheet": the admission's barcode (with "with barcode" ticked) and its data sheet.
    // It and "Save && &Print" are enabled only where the data sheet can be printed.
    void cmdRePrint_Click();
    // The save's writers in one transaction (admission::runAdmissionSave) on the records the form
    // collects now. Saved and committed: the numbers the writers gave go into txtHospNum and txtIDNum,
    // the records as stored become the form's, the change lines ChangeLog. Refused: the outcome says
    // why, for a box the caller shows (the transaction has ended by then). A busy database or a lost
    // connection is thrown on, for the save's error question. SaveEnd::RollBack runs the writers and
    // rolls them back: the change lines of an edit, for its confirmation.
    admission::AdmissionSaveOutcome SaveAdmission(admission::SaveEnd end = admission::SaveEnd::Commit);
    // The check every save from the form asks before it writes anything (Save, Save && Print, the
    // card number's Save, Auto-Charging, the photo's delete): the patient on the form, read now, and
    // the admission as the form loaded or last saved it confidential, only for a clerk logged in now
    // who may see him whole (modAdmitPatient::clerkMaySavePatient, which tells a refusal); a newborn
    // admitted now from a confidential stay of his mother's, only for one who may see her. A patient
    // not on file yet (a new patient) is never refused for himself.
    bool MaySaveShownPatient();
    // Everything the save writes, as the form holds it now.
    admission::AdmissionSaveRecords CollectSaveRecords() const;
    // Form data services: single-value look-ups and the server clock.
    QString GetData(const QString& table, const QString& column, const QString& keyColumn, const QString& keyValue);
    // Look-ups of several tables in one read (admission::GetDataAll); when it fails, a read a table at a
    // time, each table that fails showing GetData's box once and giving its values empty.
    QStringList GetDataAll(const QList<admission::CodeLookUp>& lookUps);
    void get_TransDate();
    void GetCurrentDate();
    void DischargeOutPatient(const QString& visitNumber);

    // ---- Save: the admission row (frmAdmitPatient_Admission.cpp) ----
    // The renumbering of an edited newborn whose well or sick tag changed (newborn numbers in use):
    // the save command asks "Update Patient's IDNum?" before its transaction begins, when
    // AdmissionWantsRenumberQuestion() says so, and hands the answer over with RenumberAnswer
    // (AskRenumberQuestion does both and returns the answer). The answer holds for the retries of
    // that save; SaveAdmission asks only when nobody has.
    bool AdmissionWantsRenumberQuestion() const;
    bool AskRenumberQuestion();
    void RenumberAnswer(bool yes);
    // Forgets the answer of an earlier save: the command calls it before it asks for a new save.
    void ForgetRenumberAnswer();
    // The admission row as the controls hold it, and the form's state the writer needs besides it.
    admission::AdmissionRecord CollectAdmissionRecord() const;
    admission::AdmissionSaveInput CollectAdmissionSaveInput() const;
    QString StationOfRoom(const QString& roomId); // the room's station, a failure shown and logged
    // The server time of the last save, the row's EditDate (get_TransDate reads the clock into it).
    QDateTime Transdate;
    // The parts of the save's records that the form's tabs hold: the extras row, the guarantor, other
    // guarantor and informant (frmAdmitPatient_Extras.cpp); the diet order, a hand-over, a newborn's
    // registration and the audit line (frmAdmitPatient_HandOver.cpp); the history and first vital signs
    // (frmAdmitPatient_History.cpp); the doctors' roles (frmAdmitPatient_Doctors.cpp).
    void collectExtras(admission::AdmissionSaveRecords& r) const;
    QString accountRemarks() const;
    void collectHandOver(admission::AdmissionSaveRecords& r) const;
    void collectHistory(admission::AdmissionSaveRecords& r) const;
    void collectDoctorRoles(admission::AdmissionSaveRecords& r) const;
    // After a commit: the card number's barcode, and the seafarer panel's numbers and doctors (its
    // entries were stored by the save).
    void SaveCardBarcode();
    void SaveSeafarer();

    // ---- Save steps whose work belongs to later concerns (frmAdmitPatient_Pending.cpp) ----
    bool ValidateData(bool showPrompt);
    bool HasOpenNurseCommunication();
    void MakeHistory(const QString& hospNum, const QString& idNum, const QString& table);

    // ---- Steps whose work belongs to the form's later concerns (frmAdmitPatient_Pending.cpp) ----
    void LoadRequiredEntryColor();
    void ApplySiteLayout();
    void InitPatientHeader();
    void LoadPatientPhoto();
    void LoadRelationship();
    void RefreshAge();
    void Procedure_GetPreviousAdmissionInfo();
    void LoadInfoFromER();
    void LoadDietFromERCommunication();
    void GetVitalSignsFromOPD(const QString& visitNumber);
    void cmdUseER_Click();
    // "Detect OPD": offers the patient's out-patient visits around the admission date, newest first,
    // and links the one the clerk takes (once per opening of the form).
    void cmdDetectOPD_Click();
    // The hand-over request's date that LoadDietFromERCommunication kept with the diet remarks.
    QDateTime dietRequestDate() const;
    void LoadPPCodeDescription();
    void LoadtbPatient();
    void LoadTBPatient2();
    void Load_PatientHistory();
    void GetDoctorType();
    void LoadMotherData(const QString& motherIDNum);
    // The newborn's mother from the mother pick list ("frmMotherList", modal): her admission number
    // becomes MIDnum and her spouse the father contact, and "Confidential" is ticked when her stay is
    // confidential; a list closed without a mother takes the newborn service off the form. False when
    // no mother was chosen.
    bool ChooseMother();
    void CheckPatientBeforeAdmission();
    void chkMedicareMember_Click();
    void tmrValidate_Timer();
    void tmrAdmTime_Timer();

    // ---- Validation and admission rules (frmAdmitPatient_Validation.cpp, frmAdmitPatient_Rules.cpp) ----
    // The validation runs three ways: every ten seconds (tmrValidate, which never shows a box: what a
    // rule would show is listed in txtValid instead), by the "&Validate" button, and at the start of
    // every save (ValidateData(true), the accreditation question included). Runs never interleave: a
    // run that would start while another is open (waiting in one of its boxes) does not start, and
    // ValidateData answers False; a tick of the timer that comes while the clerk is asked something
    // (the check of a box she left, a modal box or dialog) is skipped. Every run of the save and of
    // the button checks the room of a new admission (ValidateRoomCode); the timer's runs never do. A
    // rule whose read fails is reported once (a box, or a line of txtValid under the timer) and
    // refuses the save.
    void cmdValidate_Click();
    // Puts a note in front of the text of txtValid (the pre-admission checks).
    void AddInfo(const QString& text);
    // True when the admission date breaks a date rule; its findings are added to ValidationList.
    bool ValidateAdmDate();
    // The test of one required box: blank (or the blank date mask) paints it light yellow, sets
    // RequiredEntryMissing and adds the finding; filled paints it white; not required leaves it alone.
    void ValidControl(QWidget* control, bool isRequired, const QString& text);
    // The room of txtRoom(0) through the class library's room look-up and the room-availability check
    // (with their boxes); fills the room, station and rate. False when the room is refused.
    // The bed option and the rate shown for the room looked up last: an additional bed at the room's
    // rate times AdditionalRate, or a regular bed at the room's rate.
    void applyBedOption(bool additional);
    // The room the class library validated: its code, station, stored rate and the bed option, of the
    // kind the room check answered (a newborn rooming in takes none), and what the check found of the
    // room, for the save to compare.
    void takeRoom(const classlib::clsRoom& room, bool additionalBed, Build_File::RoomLedger::RoomFound found);
    // After a save refused because the room's beds changed since its check: the room box checks the room
    // again as when the clerk leaves it (asking again when it is full now).
    void checkRoomAgain();
    void showBedRate(bool additional);
    bool ValidateRoomCode();
    // A room code the database cannot look for as it is (db::firstUnsearchable), for the room box.
    std::optional<db::LengthFault> roomCodeFault(const QString& typed) const;
    // A newborn of the linked mother in her room rooms in: no bed, no occupancy asked, the room-in rate.
    bool roomsInWithMother(const QString& roomID) const;
    void applyRoomingIn(bool roomingIn, const QString& roomID);
    void endRoomingIn();
    // The rules. Those that read the database throw on a failed read (the caller reports it).
    bool IsIntensiveCareRoom();
    bool IsVisitingDoctor();
    bool RoomChanged();
    bool RoomWithPendingRequest();
    bool CheckAdmDateTime_GreaterThenFirstCharge();
    bool blnCheckAdmMonthEarlierAdmDate();
    bool blnPrevious_PHICConfinementWithin90days();
    bool CheckCivilStatus();
    bool blnWidowerAdded();
    void ShowPHICConsumedDays();
    QString GetHospNumBySSSGSISNum();
    bool GetPHICMemberFlag();
    void cmdCheckConsumedDays_Click();
    // The first doctor's accreditation problems as lines, each begun by a line break ("" when none);
    // sets DoctorAccreditationExpired.
    QString DoctorAccredited();
    // The service of the first doctor's specialisation into the service boxes.
    void AutoSelectService();

    // ---- Age, duplicate check, doctor slots and roles, pre-admission checks ----
    // (frmAdmitPatient_Age.cpp, frmAdmitPatient_Duplicates.cpp, frmAdmitPatient_Doctors.cpp,
    // frmAdmitPatient_Checks.cpp)
    //
    // The age from the birth date and the admission date, and what follows from it: the child's or the
    // adult's civil status and contacts, the senior-citizen box, the newborn frame. cancel is set (never
    // cleared) when the birth date is no date, lies after the admission date, or gives an age below 0
    // or above 140; the age is then left as it was and nothing else follows.
    void ValidateAge(bool& cancel);
    // The age text of a child under one year into txtAge, in the site's form.
    void ComputeAgeText();
    // ValidateAge for a complete birth date ("mm/dd/yyyy"), or the request for one.
    void CheckBirthDate();
    void txtBirthDate_Change();
    void txtBirthDate_Validate();
    void txtBirthDate_KeyPress();
    // A key typed into the birth-date box, before the box takes it: true when it was handled here.
    bool txtBirthDate_Typing(const QKeyEvent* key);
    // Why a new patient's form stays locked after a listed patient was picked; empty otherwise.
    QString readmissionPickNote() const;
    void txtAge_Validate(bool& cancel);
    // Unlocks the tabbed area (the duplicate check has run, or the clerk chose a new master record).
    void EnableAdmTab();
    // The duplicate-patient check of a new patient: the master records with the same last name and
    // birth date are offered in frmPatientMatch; the tabbed area unlocks when nothing matches, on a
    // pick, or on a new master record confirmed with the clerk's password. Cancel there empties the
    // birth date and keeps the area locked.
    void CheckPatientMatch();
    // The look-up of doctor slot index (0-10) when its code box is left; cancel keeps the focus there.
    void txtDoctor_Validate(int index, bool& cancel);
    // The role pop-up of a slot's type button, and the choice of one of its fifteen items.
    void cmdDrType_Click(int index);
    void mnuDoctorsType_Click(const QString& caption);
    QMenu* mnuDoctorsType = nullptr;
    int DoctorTypeSlot = 0;
    // The caption of the stored role of one doctor of the admission in txtIDNum ("" when none).
    QString SearchDoctorType(const QString& doctorID);
    // The pre-admission checks' name of the patient: "LAST, FIRST MIDDLE", each part trimmed.
    QString GetPatientFullName() const;
    // The old unpaid accounts of a returning patient, with the unpaid-bill window when something is
    // owed; its answer is left in modAdmitPatient::ContinueWithUnpaidBill.
    void Proc_ComputePatientsOldAccounts();

    // ---- Editing a stored admission (frmAdmitPatient_Loader.cpp: LoadtbPatient and LoadTBPatient2,
    // declared above; frmAdmitPatient_Extras.cpp: the extras and contacts collected for the save, and
    // the update list) ----
    // "Show Updates": the audit lines of the patient and admission shown, oldest first, into the
    // technical log; a failing query shows the "Application Error" box.
    void cmdShowUpdates_Click();
    void ShowPatientInfoUpdates();

    // ---- Hand-over closing, newborn records, clinical history, master-record versions and the photo
    // (frmAdmitPatient_HandOver.cpp, frmAdmitPatient_History.cpp, frmAdmitPatient_Photo.cpp) ----
    // The newborn frame off, in grey (its options and birth time keep what they hold).
    void DisableNewBornFrame();
    // The service box's newborn rule, when the clerk leaves it: service "13" turns the newborn frame
    // on, any other service turns it off (so the validation no longer asks for the baby tags).
    void NewBornFrameFollowsService();
    // The version toggle: the admission's version of the master record, or the current one again.
    void cmdLoadHistorical_Click();
    // "Select Image": a file dialog, then ChoosePhotoFile. ChoosePhotoFile shows the picture and keeps
    // its path for the save, or refuses a file that is no picture or too large (a box says why; the
    // picture shown and the path kept stay as they were). False when refused.
    void cmdOpenFile_Click();
    bool ChoosePhotoFile(const QString& path);
    QString PhotoFileName() const { return m_photoFile; }
    // The delete button: asks, deletes the admission's photo at once, says whether one was deleted.
    void DeleteImagetoDB();
    // ---- end of hand-over, history and photo ----

    // ---- Controls ----
    // Every control, by its name; the arrays below point into it.
    Ui::frmAdmitPatient* ui() const { return m_ui.get(); }
    QList<QLineEdit*> txtPatientName;  // 0 last, 1 first, 2 middle name
    QMap<int, QLineEdit*> txtPersonal; // 0-7, 9, 10 (see frmAdmitPatient.ui)
    QList<QRadioButton*> optSex;       // 0 "M", 1 "F"
    QList<QRadioButton*> OptBdayEstimate;
    QList<QRadioButton*> optHospPlan;
    QList<QRadioButton*> optHowFindUs;
    QList<QRadioButton*> optAdditionalBed;
    QList<QRadioButton*> optHowAdmitted;
    QList<QRadioButton*> optLocation;
    QList<QRadioButton*> optNBB;
    QList<QRadioButton*> optPxType;
    QList<QRadioButton*> optPatientTYpe;
    QList<QRadioButton*> optWellBaby;
    QList<QRadioButton*> optInborn;
    QList<QRadioButton*> optNormal;
    QList<QRadioButton*> optPHIC_MedicareMember;
    QList<QLineEdit*> txtAccount;
    QList<QLineEdit*> txtAccountII;
    QList<QLineEdit*> txtAllergy; // 0-4 codes, 5-9 their names
    QList<QLineEdit*> txtDoctor;  // 0-10 codes of the eleven slots, 11-21 their names
    QList<QPushButton*> cmdDrType;
    QList<QLineEdit*> txtRoom;
    QList<QLineEdit*> txtService;
    QList<QLineEdit*> txtServiceC;
    QList<QLineEdit*> txtAdmissionType;
    QList<QLineEdit*> txtPackage;
    QList<QLineEdit*> txtMedicareType;
    QList<QLineEdit*> txtStayType;
    QList<QLineEdit*> txtReferredFrom;
    QMap<int, QLineEdit*> txtPatientClass; // 0 code, 2 description
    QList<QPushButton*> cmdSearchComp;
    QList<QPushButton*> cmdSelectMemberNumber;
    QMap<int, QPushButton*> cmdSearch;
    QMap<int, QPushButton*> cmdOptions; // 0 "&Save", 3 "Save && &Print"
    QMap<int, QPushButton*> cmdCheckDays;
    QMap<int, QLabel*> Lable1;
    QMap<int, QLabel*> lblTypeofStay; // 70
    QMap<int, QLabel*> lblBirthTime;  // 70
    QMap<int, QLabel*> cpnumber;      // 0
    QList<QGroupBox*> fraTabs;        // 0-2, the frames of the "Admission" tab
    QMap<int, QGroupBox*> Frame9;     // 0 "Hospitalization Plan"
    // The eight contact controls, in the order LoadData sets them up.
    QList<ctlContact*> contacts() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmAdmitPatient.cpp
    void collectControlArrays();
    void watchEntries();
    void noteEntry();
    void connectHandlers();
    void Form_Unload();
    QSqlDatabase db() const;

    // frmAdmitPatient_Validation.cpp
    enum class ValidationRun { Timer, Button, Save };
    void connectValidation();
    bool runValidation(ValidationRun run);
    bool ruleFailed(int row, const QString& procedure, const QString& description);
    // The findings of a run in txtValid ("All valid" when there are none).
    void showFindings();
    // The boxes whose codes the rules of a run read (the room, the first doctor, the membership and the
    // PhilHealth numbers), as db::firstUnsearchable takes them.
    QList<db::SearchBox> ruleKeyBoxes() const;
    void refreshServerDate();
    bool m_validating = false; // a run is open
    bool m_quietRun = false;   // the open run is the timer's: no box

    // frmAdmitPatient_Setup.cpp
    void Form_Load();
    void arrangeWorkArea();
    void widenToThePages();
    void fraALL_MouseDown(int y);
    void fraALL_MouseMove(int y);
    bool Form_KeyPress(QObject* receiver, QKeyEvent* key);
    bool FocusIfEmpty(QWidget* control);
    void cmdCancel_Click();
    void setupContacts();
    void readCheckBoxSettings();
    void applyOpening(const AdmissionOpening& how);

    // frmAdmitPatient_Master.cpp
    void setCreatedBy(const QString& createdBy);

    // frmAdmitPatient_Save.cpp
    struct SaveAnswers;
    enum class SaveAttempt { Committed, Ended, Retry };
    bool runSaveChecks(SaveAnswers& answers);
    SaveAttempt runSaveTransaction();
    // One run of the writers; nothing when it ended as asked, else how the attempt ends (the clerk
    // has been told or asked).
    std::optional<SaveAttempt> runWriters(admission::SaveEnd end);
    SaveAttempt saveRefused(const admission::AdmissionSaveOutcome& outcome);
    void runFollowUps(int index);
    void Reconnect();
    // The linked out-patient visit's answers, asked before the save's transaction, and whether the
    // committed save took the visit's bill into the admission.
    bool m_dischargeVisit = false;
    bool m_consolidateBill = false;
    bool m_consolidateCF4 = false;
    bool m_billConsolidated = false;

    // frmAdmitPatient_Admission.cpp: LoadData notes the edited admission as it reads it (its number
    // and edit stamp) before the loaders fill the form; the save writes from it.
    struct AdmissionSaveState;
    void NoteLoadedAdmission();
    AdmissionSaveState& admissionSaveState();
    std::shared_ptr<AdmissionSaveState> m_admissionSave;

    // Hand-over, history and photo (frmAdmitPatient_HandOver.cpp, ..._History.cpp, ..._Photo.cpp): the
    // handlers of their controls, and the picture file chosen with "Select Image" ("" when none).
    void connectHandOver();
    QString m_photoFile;

    // ---- Coded fields (frmAdmitPatient_Lookups.cpp) ----
    struct CodeFound {
        QString code;
        QString description;
    };
    using CodeAsk = std::function<std::optional<CodeFound>(const QString& key)>;
    bool lookUpPair(QLineEdit* codeBox, QLineEdit* descriptionBox, const CodeAsk& clerkAsk, const CodeAsk& storedAsk,
                    bool& cancel, bool emptyKeyIsText = false);
    CodeAsk searcherAsk(int kind);
    CodeAsk storedAsk(int kind);
    CodeAsk programAsk(bool (::clsSearch::*search)(const QString&));
    std::function<bool()> codeBoxCheck(int index);
    bool runSearchButton(QLineEdit* box, const std::function<bool()>& check);
    void connectCodeLookups();
    void connectRoomAndService();
    bool lookupBoxEvent(QObject* watched, QEvent* event);
    // The look-up that runs is the clerk's (leaving a box, a "..." button), not a loader's.
    bool m_lookupByClerk = false;
    std::unique_ptr<::clsSearch> m_codeSearch;
    // frmAdmitPatient_Accounts.cpp: the account boxes' checks and buttons, the remarks' key handler.
    void connectAccounts();
    // The account check of a code box and its name box (the Self-Pay plan checks nothing).
    void ValidateAccount(QLineEdit* codeBox, QLineEdit* nameBox, bool& cancel);

    // ---- Age, duplicate check, doctor slots and roles (their files) ----
    void connectAgeAndDoctors();
    // Runs validate when the focus leaves the box for another control of the form (a refusal puts the
    // focus back). movedOn, when given, is where the clerk goes next after an accepted leaving, taken
    // only when she went on through the tab order (Tab, Enter) and the focus still stands where that
    // put it: a box she clicked keeps the focus and what she types.
    void watchLeaving(QWidget* box, std::function<bool()> validate, std::function<void()> movedOn = {});
    // The doctors whose roles GetDoctorType loaded (a save removes the row of one no slot holds).
    QStringList m_loadedDoctors;
    // A check or look-up that runs now (a box it shows takes the focus, which is no leaving).
    bool m_inLeaveCheck = false;
    // The birth date as the clerk types it: the digits typed since her last separator, and the box's
    // text before them (typed, without the mask's blanks).
    QString m_birthRun;
    QString m_birthBeforeRun;
    // The doctor slot whose "..." button is picking (-1: none).
    int m_searchSlot = -1;
    // The duplicate check's match window is open.
    bool m_matching = false;
    // A listed patient was picked in the duplicate check: the form stays locked for a new patient.
    bool m_pickedForReadmission = false;

    std::unique_ptr<Ui::frmAdmitPatient> m_ui;
    // The master record as loaded (or as last saved): the rows' presence and edit stamps, which the
    // save hands back to the writer so that it writes only over the rows the form showed.
    std::shared_ptr<const admission::MasterRecord> m_storedMaster;
    // The admission's "Confidential" tick as loaded (or as last saved): what the form showed stored,
    // whatever the box holds now.
    bool m_storedConfidential = false;
    // The admission row LoadData read for the edit stamp (NoteLoadedAdmission), by the number it was
    // read for, until the loader that follows shows it: one read of the row for both.
    std::shared_ptr<const std::pair<QString, admission::StoredRow>> m_admissionRowRead;
    // The open reservation of the chosen room the clerk agreed to revoke: the save revokes it.
    QString m_reservationToRevoke;
    // The occupied room the clerk agreed to share (an additional bed): not asked about again.
    QString m_sharingAgreed;
    // What the room check found of the room in the box (a bed free, or full): the save compares it with
    // the room as it stands then, while the bed option is the kind the check gave; a kind chosen by hand
    // since is the clerk's own (Build_File::RoomLedger::kindFromCheck). Nothing found for a room loaded
    // with the admission or not yet checked.
    Build_File::RoomLedger::RoomFound m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    bool m_saving = false;
    bool m_entriesChanged = false;
    // The clerk who made the latest of those entries (the one logged in then).
    QString m_entriesBy;
    bool m_unloaded = false;
    bool m_keyPreview = true;
    // With isAllowShowNewMainForm on, the main window's hand-over poll stands still while the form
    // is open: taken at the end of LoadData, let go by Form_Unload.
    std::optional<polls::PollPause> m_handOverPause;
    static QPointer<frmAdmitPatient> s_current;
    static QPointer<frmAdmitPatient> s_ahead;

    // ---- Patient mirror, member pick and SMS choices (frmAdmitPatient_Mirror.cpp, frmAdmitPatient_SMS.cpp) ----
public:
    // One mirror refresh (tmrMirror, every two seconds while a mirror box is ticked): "Mirror Form"
    // through the class library, "Mirror Form v2" printed on frmAdmitVerify. Never shows a box itself.
    void tmrMirror_Timer();
    // Prints one line on the verification window at the print position and moves the position down.
    void PrintMirrorLine(const QString& value);
    // The form's unload closes the verification window while "Mirror Form v2" is ticked.
    void CloseMirrorOnUnload();
    // The print position on the verification window, in its pixels.
    qint16 MirrorX() const { return m_mirrorX; }
    qint16 MirrorY() const { return m_mirrorY; }

    // The PhilHealth frame's "Search" buttons: 0 the patient's PIN, 1 the PhilHealth number.
    void cmdSelectMemberNumber_Click(int index);
    // Writes a picked member number as the member search's mode says ("1" PIN, "2" PhilHealth number).
    void TakeMemberNumber(const QString& mode, const QString& memberNumber);

    // "SMS setting": the admission's SMS choices in frmSMS, once the cell-phone number is a number.
    void btnSMS_Click();
    static inline const QString kNoCellNumber = QStringLiteral("Please input patient's cellphone number first");
    static inline const QString kWrongCellNumber = QStringLiteral("Wrong Input Number");
    // The SMS digits the save writes: the choices held for this admission; for a new admission whose
    // choices were not opened "0000"; for a stored one whose choices were not opened nothing (the
    // stored digits stay).
    std::optional<QString> SMSnotificationForSave() const;

private:
    void connectMemberPickAndSMS();
    void RefreshVerification();
    bool m_mirrorRefreshing = false;
    qint16 m_mirrorX = 0;
    qint16 m_mirrorY = 0;
    // The SMS choices of the admission on the form, from the first opening of "SMS setting".
    std::optional<admission::SmsChoices> m_smsChoices;

    // ---- Set-up helpers, fast defaults, claimant and options (frmAdmitPatient_Defaults.cpp, frmAdmitPatient_Options.cpp) ----
public:
    // Shows the page of the tab (the first three tabs' frames share the first page) and moves the focus
    // as the tab's first entry wants it.
    void SelectAdmissionTab(int index);
    // "load defaults": the clerk's fast defaults, each through its box's look-up.
    void cmdDefault_Click();
    // Focus on "&Save" (0) without an age: the hint, and the focus to the birth date.
    void cmdOptions_GotFocus(int index);
    void optPHIC_MedicareMember_Click(int index);
    void txtPHICPIN_Validate(bool& cancel);
    void optWellBaby_Click(int index);
    void optHowFindUs_Validate(int index, bool& cancel);
    void tabAdmission_Click(int previousTab);

private:
    // True when nothing typed is lost, or the clerk agrees to lose it.
    bool mayDiscardEntries();
    bool saveButtonFocused(QObject* watched, QEvent* event);
    void connectDefaultsAndOptions();
    void connectOptions();

    // ---- Entry filters and class-library buttons (frmAdmitPatient_Filters.cpp, frmAdmitPatient_Buttons.cpp) ----
public:
    // Key handlers of the boxes: the typed character by reference (0 drops it). The form's own key
    // handler (the key preview) has seen the key first where it is on.
    void txtPersonal_KeyPress(int index, int& keyAscii);
    // The SSS, GSIS, PhilHealth number and PIN boxes: digits and "-" (Ctrl+V and Ctrl+C pass).
    void txtMemberNumber_KeyPress(int& keyAscii);
    void txtCellNumber_KeyPress(int& keyAscii);
    void txtCountry_KeyPress(int& keyAscii);
    // A name box keeps every character as typed and turns light red at one no name holds.
    void txtPatientName_KeyPress(int index, int& keyAscii);
    // The checks when the clerk leaves a box; cancel keeps the focus there.
    void txtPersonal_Validate(int index, bool& cancel);
    void txtCellNumber_Validate(bool& cancel);
    void cboCivilStatus_Validate(bool& cancel);
    void dtpAdmDate_Validate(bool& cancel);
    // The card number's barcode, drawn in barCardNo (its text is the value drawn).
    void showCardBarcode();

    // The buttons that hand the form's patient to the class library and the header control.
    void cmdDemographics_Click();
    void cmdMemberInfo_Click();
    // "Save" beside the card number: the number into the master row the form shows (the admission's
    // version while it is on the form, else the current record), then "Saved." or why not.
    void cmdSaveCard_Click();
    void cmdPatientProblems_Click();
    void lblPPCodeDesc_Click();
    void cmdCheckDays_Click(int index);
    void cmdAutoCharges_Click();
    void cmdConsent_Click();
    void cmdSaveSet_Click();
    // The photo from a camera, for a patient on file.
    void imgPatPhoto_DblClick();

public:
    // A line of the check list (txtValid) clicked: its entry brought into view, the focus in it.
    // False when the line names no entry of the form.
    bool goToCheckListEntry(const QString& line);

private:
    void connectEntryFilters();
    void connectClassLibraryButtons();
    void connectCheckList();
    // The key preview, off while the focus is in a box whose keys are its own.
    void keepKeysInBox(QWidget* box);
};

// Clears every option of a group (an option selected by code clears the others only by choosing one).
void clearOptions(const QList<QRadioButton*>& options);
