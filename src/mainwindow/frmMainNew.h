#pragma once
#include "mainwindow/TextWidths.h"
#include "mainwindow/rules/PatientList.h"
#include "services/clsAccountStatus.h"

#include "platform/db/AsideWorker.h"
#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

namespace Ui {
class frmMainNew;
}
class PatientListModel;
class frmMainNew_PollWindows;
namespace polls {
class PollBoard;
}
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;
class QTreeWidget;
class QTreeWidgetItem;

// The main window: the hub from which every other window opens; closing it ends the program.
// Left, a tree of list categories; right, the grid of patients or rooms; above, the tool bar,
// the search row and the header boxes of the selected patient.
class frmMainNew : public QMainWindow {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmMainNew");

public:
    explicit frmMainNew(QWidget* parent = nullptr);
    ~frmMainNew() override;
    // The window's widgets built ahead, hidden, while the log-in box waits for the clerk: nothing is read
    // from the database and no timer starts. create() finishes the window built ahead (its Form_Load
    // runs then), or builds one whole when there is none; discardPrepared() drops it (log-in refused).
    static void prepare();
    // The same in pieces, one a call: the first use of the kinds of widgets it holds (a process's
    // first only), the widgets, the frame around them (tool bar, legend, status bar, the commands'
    // wiring), the first drawing off screen. Answers whether pieces are left.
    static bool preparePiece();
    static void discardPrepared();
    static frmMainNew* create();

    static QString Caption();
    QTimer* Timer1 = nullptr;
    QList<QPushButton*> cmdToolBar;

    // ---- The list ----
    // "ADD" builds a new list from the tree node, the search and the View options and appends it
    // to the history; any other movement ("Refresh", "BACK", "Forward") runs the current history
    // entry again, as the kind of list it was.
    void LoadPatientList(const QString& movement, const QString& = QStringLiteral("N"),
                         const QString& = QStringLiteral("1"));
    void LoadColor();
    // Adds the folder categoryText (key categoryKey) under the node parentKey, with the leaves the
    // statement reads (patientlist::treeStatement gives the tree's); a failure is shown with the
    // statement and leaves the folder empty.
    void LoadToTreeView(QTreeWidget* tree, const QString& sql, const QString& categoryKey, const QString& categoryText,
                        const QString& parentKey);
    // Builds the tree of list categories anew (the window's load does it once).
    void loadTree();
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    // The tree node with this key ("A", "B", "BNS1" ...), or nullptr.
    QTreeWidgetItem* treeNode(const QString& key) const;
    void cmdFind_Click();
    void mnuGoBack_Click();
    void mnuGoForward_Click();
    void mnuViewRefresh_Click();

    QString NodeCategory() const { return m_nodeCategory; }
    QString NodeCode() const { return m_nodeCode; }
    QString ItemSearch() const { return m_itemSearch; }
    int QueryPosition() const { return m_queryPosition; }
    const QList<patientlist::ListRequest>& QueryHistory() const { return m_history; }
    PatientListModel* model() const { return m_model; }
    patientlist::PatientFilter patientFilter() const { return m_filter; }

    // ---- The window's own state, which other windows read here ----
    // The kind of list shown: patients (true) or rooms; the commands act on what is shown.
    bool IsPatientView() const { return m_isPatientView; }
    // The workstation's "With Barcode" choice (the View menu's mark, kept in Settings/Barcode).
    bool WithBarcode() const { return m_withBarcode; }
    // The selected patient's age at admission as LoadPatient last told it: whole years, or days,
    // months and years under a year ("16D1M0Y"); empty when the birth date is not known.
    const QString& PatientAgeText() const { return m_patientAgeText; }

    // ---- The selected patient ----
    void GetRowData();
    // GetRowData, then true when a patient of the list shown is selected; else the clerk reads
    // "No patient selected".
    bool TakeSelectedPatient();
    // False, with the inquiry's refusal, when the selected admission is confidential and the user
    // lacks View Patient Info; true otherwise (also with no patient selected).
    bool MayViewSelectedPatient();
    bool LoadPatient();
    void ComputeAdmissionAge();
    bool IsPatientBlacklisted();
    bool LoadSelectedRoom();
    void ShowGuideline(const QString& text);
    QString GetOPDIDNum(const QString& idNum);
    bool IsPhilHealthMember(const QString& idNum);

    // ---- Revocations ----
    // Revoke Admission (right 6, tool-bar button 5) and Revoke Discharge (right 7, button 6) of the
    // selected patient. The checks are made by mainwindow/rules/Revocations; each revocation is
    // written in one transaction, and the list is loaded again after it.
    void mnuAdmissionRevokeAdm_Click();
    void mnuAdmissionRevokeDcr_Click();
    // The account of the admission the revoke check looked at last; the balance list reads it.
    clsAccountStatus clsBalance;
    // Selects a grid row (-1: none) as a click would.
    void selectGridRow(int row);

    // ---- New admission and edit ----
    // New Admission (right 1, tool-bar button 0): the class library's patient search, then the
    // admission form for the new patient or the patient on file chosen there.
    void mnuFileNew_Click();
    // Edit Patient Info (right 3, tool-bar button 1; also the inquiry window's Edit): the admission
    // form on the selected admission, unless it is discharged.
    void mnuAdmissionEdit_Click();
    // Patient Problem: the class library's patient-problem window for the selected patient.
    void mnuPatientMenu_Click();

    // ---- Patient inquiry and update log (frmMainNew_Inquiry.cpp) ----
    // View Patient Info (right 8; a double-click or Enter on a patient row runs it whatever the
    // rights): the inquiry window frmPatientInfo on the selected patient, in place of one that is open.
    // A confidential admission opens only for a user with right 8; others read "You do not have
    // permission to view this patient.".
    void mnuAdmissionViewPxInfo_Click();
    // User Updates (Maintenance): the update log of patient information, modal, without filters.
    void mnuUserUpdates_Click();

    // ---- Re-admit hand-over ----
    // The patient-match window of the admission form, once it has closed, leaves the chosen patient
    // here (txtHospNumR, txtPatientNameR), shows fraReadmit and starts tmrReadmit; 200 ms later the
    // tick runs the New Admission checks for that patient and empties the frame again.
    QGroupBox* fraReadmit = nullptr;
    QLineEdit* txtHospNumR = nullptr;
    QLineEdit* txtPatientNameR = nullptr;
    QTimer* tmrReadmit = nullptr;
    // The four writes of the hand-over in one call.
    void ReadmitPatient(const QString& hospNum, const QString& patientName);
    void tmrReadmit_Timer();

    // ---- Polls of the shared request tables (frmMainNew_Polls.cpp) ----
    // One check of the poll now, as its timer runs it; it returns at once and the button follows the
    // answer. The windows of tool-bar buttons 9, 10, 12 and 13 are checked when they close (they may
    // call these too); View, Refresh runs all four.
    void tmrCheckCommunication_Timer();
    void tmrNicuRevisions_Timer();
    void timerDischargeNotice_Timer();
    void tmrRoomTransfer_Timer();
    // One blink step of tool-bar button 11 (the room-cleaning window runs it when it closes).
    void tmrRoomClean_Timer();
    QTimer* tmrRoomClean = nullptr;
    // The polls' timers (named as the window's: tmrCheckCommunication, tmrCommunicationPic ...).
    polls::PollBoard* Polls() const { return m_polls; }
    // A tool-bar button's back colour: amber (255, 200, 0) or white.
    QColor ToolBarBackColor(int button) const;

    // ---- Frame ----
    void SizeControls(int& splitterTwips);
    // The header boxes as wide as their values; called when a patient is shown.
    void fitHeaderBoxes();
    // The width the tree needs for every node's text, folded nodes too.
    int treeContentWidth() const;
    void PositionChildForm(QWidget* window);
    void SetPatientGridColumnWidths();
    void HideControls() { }
    void ShowControls() { }
    void mnuWithBarcode_Click();
    void mTest_Click();
    void mDefaults_Click();
    void mnuLock_Click();
    // True for the commands this window carries out now; the others wait for their windows.
    static bool IsCommandBuilt(const QString& actionName);
    // The menu command a tool-bar button runs (its action's name, buttons 0 to 8); empty for a button
    // that opens a window of its own.
    static QString ToolBarCommand(int button);

    // ---- Utility commands (frmMainNew_Utility.cpp) ----
    // Recompute Rooms (View, Room): every room's bed counters recounted from its occupants.
    void mnuRecomputeRooms_Click();
    // "&Stop" (View): switches itself off for the rest of the run.
    void mnuNewStop_Click();
    // "Report Caller v2" (Maintenance): its check mark, kept per user under TAVREN/ComputerSetup.
    void mReportCallerv2_Click();
    // "Update Module" (Maintenance): asks a current-user object of its own for program updates.
    void mUpdateModule_Click();
    void mnuHelpAbout_Click();
    // "&Contents" and "&Search For Help On": the program has no help file.
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    // "Post Charge Admission Package" (Admission): the class library posts the package of the
    // admitting setup to the selected admission; its answer is shown.
    void mPostCharge_Click();

    // "Room Transfers" (View, List): the class library's browse window over the room-transfer log.
    void mListRoomTransfers_Click();

    // ---- Discharge, transfer and watcher commands (frmMainNew_StayCommands.cpp) ----
    // Each check that cannot be made stops its command with the error; no window opens then. The
    // windows open through the window-opener registry (frmDischarge, frmRoomTransfer, frmWatcher):
    // without an opener nothing opens once the checks have passed.
    // Discharge Patient (right 4, tool-bar button 3): refuses a discharged admission, has the class
    // library check the CF4 entries of a PhilHealth member when they are required (entry 25), and
    // opens the discharge window, whose opener returns once it has closed: directly when the
    // hospital discharges without a billing date, else only for a billed admission. The list is
    // loaded again afterwards.
    void mnuAdmissionDischarge_Click();
    // Room Transfer (right 5, button 4): refuses while a nursing station's request for the admission
    // is pending, unless the hospital allows it; then opens the room-transfer window (modeless) on
    // the selected admission and places it.
    void mnuAdmissionTransfer_Click();
    // ---- rooms (frmMainNew_RoomCommands.cpp) ----
    // Update Room Status (right 15, tool-bar button 7) and View Room Info (right 19): the room of the
    // selection loaded into CurrentPatientClass's room object (LoadSelectedRoom), then the room-status
    // or room-information window, modally.
    void mnuRoomUpdate_Click();
    void mnuRoomViewInfo_Click();
    // ---- end of rooms ----
    // ---- discharge orders ----
    void connectDischargeOrderCommands(); // frmMainNew_DischargeOrders.cpp
    // ---- end of discharge orders ----
    // Admit Watcher (right 17) and Discharge Watcher (right 2): the watcher window in admit or
    // discharge mode for the selected patient (modAdmitPatient::WatcherAdmitMode, HospNumWatcher).
    void mnuAdmitNonPatient_Click();
    void mnuDischargeNonPatient_Click();
    // Opens the discharge window for a billed admission; the clerk is told when it is not billed.
    void Procedure_CheckPatientBillDate();
    // True when the admission of txtIDNum has a discharge date (false, after the error box, when it
    // cannot be read).
    bool PatientAlreadyWithDcrDate();
    // Looks for a pending nursing-station request of the admission of txtIDNum: PendingRequestFound
    // and the request's station (kept from the last search when none is found).
    void CheckWithPendingRequest();
    const QVariant& PendingRequestFound() const { return m_pendingRequestFound; }
    const QString& PendingRequestStation() const { return m_pendingRequestStation; }

    // ---- Reservation list, CF4 and eligibility (frmMainNew_ClaimCommands.cpp) ----
    // "CF4 Entries" (shown when IsAllowCF4Entries): the class library's CF4 entry window for the
    // selected admission.
    void mnuCF4_Click();
    // "Check Member Eligibility" (shown when IsAllowEclaimsChecking): the e-claims component's check
    // of the selected admission's PhilHealth membership.
    void mnuMemberEligibility_Click();
    // "Room Reservation" (File, F4): the reservation list's one window, modeless.
    void mnuPendingRoomReservation_Click();

    // ---- printing (frmMainNew_Printing.cpp) ----
    // Print Name Tag: GetRowData, then "Select [YES] to print or [No] to view Patient's Name Tag."
    // (Yes prints at once, No shows it in the viewer, Cancel does nothing) and PrintNameTag.
    void mnuPrintNameTag_Click();
    // Discharge Summary and Certification: GetRowData, then the report in the viewer.
    void mnuDischargeSummary_Click();
    void mnuCertification_Click();
    // Print Room Label: the attending doctor of the list's current row on the first installed printer
    // named with "LABEL" (mainwindow/rules/PrintCommands.h); without one the clerk is told so.
    void mnuPrintRoomLabel_Click();
    // The reports of one admission through the report engine; the output code "S" shows the viewer,
    // any other prints at once. The viewer is waited for; a failure is told and the program goes on.
    void PrintNameTag(const QString& idNum, const QString& outputCode);
    void PrintDischargeSummary(const QString& idNum, const QString& outputCode);
    void PrintPatientCertification(const QString& idNum, const QString& outputCode);
    // ---- end of printing ----

    // ---- Report menu and user rights ----
    // Shows or hides the report items by the report-setup flags read at start-up.
    void Proc_LoadReportSetup();
    // Switches the guarded commands off, then on for the rights of the user logged in now.
    void ApplyUserRights();
    // The rights applied last (1 to 19).
    const QSet<int>& AppliedRights() const { return m_rights; }
    // ---- date and period report dialogs (frmMainNew_ReportDialogs.cpp) ----
    // The dialog a Report menu item opens, "frmReportDate" or "frmReportPeriod" (the four daily items
    // with a period code take the period dialog while IsAllowByPeriodReport is set); empty for an
    // item that opens neither.
    static QString ReportDialogOf(const QString& actionName);
    // ---- end of date and period report dialogs ----
    // ---- month report dialog (frmMainNew_MonthReports.cpp) ----
    // True for a Report menu item that opens "frmReportMonth".
    static bool OpensMonthReportDialog(const QString& actionName);
    // ---- end of month report dialog ----
    // ---- year, user statistics and religion report dialogs (frmMainNew_YearReportDialogs.cpp) ----
    // The dialog a Report menu item opens, "frmReportYear", "frmReportRange" or "frmSelectReligion";
    // empty for an item that opens none of them.
    static QString YearReportDialogOf(const QString& actionName);
    // ---- end of year, user statistics and religion report dialogs ----

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct WidgetsOnly {};
    frmMainNew(WidgetsOnly, QWidget* parent);
    // The tool bar, the legend, the status bar and the commands' wiring, on the widgets.
    void buildFrame();
    // What the window built ahead still lacks: the hooks, the polls and Form_Load.
    void finishBuilding();
    // A list's rows as read, or why they could not be (and the statement, for the log).
    struct ListRead {
        patientlist::ResultRows rows;
        std::optional<QString> error;
        QString statement;
    };
    // LoadPatientList's steps: the request of a movement ("ADD" a new one from the window's state, else
    // one back or forward in the history; none there), its read, and the rows shown.
    std::optional<patientlist::ListRequest> takeListRequest(const QString& movement);
    static ListRead readList(const QSqlDatabase& db, const patientlist::ListRequest& request);
    void showList(const patientlist::ListRequest& request, ListRead read);
    // The first list, read aside (the window stays live while it is read) through the worker the clerk's
    // windows share, which the main window makes and owns.
    void loadFirstListAside();
    // Reads a list aside through the worker and shows it when it is back (unless another was asked
    // for meanwhile).
    void askListAside(db::AsideWorker* worker, const patientlist::ListRequest& request);
    // LoadPatientList's work. aside: read aside through the shared worker when it is free, and shown at
    // once when it is back within the list's wait (m_listWait), else when it comes, the window live
    // meanwhile with the busy pointer over it; false (or no worker, or the worker busy with another
    // window's read): read here, the window waiting for it.
    void loadList(const QString& movement, bool aside);
    db::AsideAnswers m_listAnswers;
    // How long a list read aside is waited for before the window goes on live without it: a list back
    // by then is shown as if read here. QUORVANDE_LIST_WAIT_MS sets it (80 ms unless given).
    std::chrono::milliseconds m_listWait;
    // The reservation list File, "Room Reservation" (F4) opened, while it is open.
    QPointer<QWidget> m_reservationList;
    // The windows tool-bar buttons 9 to 13 opened, while they are open: the button brings its window
    // forward rather than opening a second.
    std::array<QPointer<QWidget>, 5> m_toolBarWindows;
    void Form_Load();
    void Timer1_Timer();
    // The closing sequence; false when the clerk keeps the program open.
    bool Form_Unload();
    void buildToolBar();
    void buildLegend();
    void buildLegendFrame();
    void buildStatusBar();
    void connectCommands();
    void connectUtilityCommands(); // frmMainNew_Utility.cpp
    void connectStayCommands();    // frmMainNew_StayCommands.cpp
    void connectClaimCommands();   // frmMainNew_ClaimCommands.cpp
    // ---- rooms ----
    void connectRoomCommands(); // frmMainNew_RoomCommands.cpp
    // ---- end of rooms ----
    void connectPrintingCommands(); // frmMainNew_Printing.cpp
    // frmMainNew_ReportDialogs.cpp
    void connectReportDialogCommands();
    // ---- month report dialog ----
    void connectMonthReportCommands(); // frmMainNew_MonthReports.cpp
    // ---- end of month report dialog ----
    // frmMainNew_YearReportDialogs.cpp
    void connectYearReportDialogCommands();
    // ---- class-library printouts ----
    // frmMainNew_Printouts.cpp: the data sheet, the patient card, the wrist band, the room barcode.
    void connectPrintoutCommands();
    void mnuAdmissionDataSheet_Click();
    // Prints the data sheet of the header boxes' admission through the class library; false (after
    // "Update tavrenclasses.") when that failed.
    bool PrintDataSheetShared();
    void mnuPrintSmartCard_Click();
    void mnuWristBandLong_Click();
    void mPrintRoomBarcode_Click();
    // ---- end of class-library printouts ----
    // ---- direct reports (frmMainNew_DirectReports.cpp) ----
    void connectDirectReportCommands();
    // Runs the direct report of the menu item (mainwindow/rules/DirectReports.h); a failing step is
    // told in the "Application Error" box and no report is shown.
    void runDirectReport(const QString& item);
    // True for the items that run a direct report, and for the items that do nothing on purpose
    // ("Defective Rooms", "Printer Setup ").
    static bool IsDirectReportItem(const QString& actionName);
    // A direct report runs once the report viewer and the report's procedure are there; the items
    // without a command are always on.
    static bool IsDirectReportBuilt(const QString& actionName);
    // ---- end of direct reports ----
    // The checks of the stay commands: false when the check could not be made (the error was shown).
    bool checkDischargeDate(bool& discharged);
    bool checkBillDate();
    bool checkPendingRequest();
    void applyListKind(bool patientView);
    void openGridRow(); // the grid's double-click and Enter
    void clearHeaderBoxes();
    int currentGridRow() const;
    void grdPatient_HeaderClick(int column);
    void grdPatient_KeyPress(const QString& text);
    void grdPatient_ContextMenu(const QPoint& pos);
    void viewPatientItem(QAction* item, bool needsSearch);
    void viewRoomItem(QAction* item);
    void syncViewChecks();
    void placeLegend();
    void setListTitle(const QString& text);
    void updateClock();
    void setUpPolls();
    void openToolBarWindow(int button);
    void setToolBarColour(int button, bool amber);

    // ---- Layout at the clerk's screen size (frmMainNew_Layout.cpp) ----
    void widenColumnsToContents();
    void fitTitleStrip();
    QSize leastWindowSize() const;
    int searchRowLeast(int* besideTitle = nullptr) const;

    std::unique_ptr<Ui::frmMainNew> m_ui;
    PatientListModel* m_model = nullptr;
    QFrame* fraLegend = nullptr;
    QLabel* pnlGuideline = nullptr;
    QLabel* pnlUser = nullptr;
    QLabel* pnlRecord = nullptr;
    QLabel* pnlDate = nullptr;
    QLabel* pnlTime = nullptr;
    QTimer* tmrClock = nullptr;
    polls::PollBoard* m_polls = nullptr;
    frmMainNew_PollWindows* m_pollWindows = nullptr;

    bool m_closing = false;
    QSet<int> m_rights; // the logged-in user's rights, as ApplyUserRights read them
    bool IsLoading = false;
    bool m_isPatientView = true;
    bool m_withBarcode = false;
    QString m_patientAgeText;
    QString m_nodeCategory = QStringLiteral("A");
    QString m_nodeCode;
    QString m_itemSearch;
    QString m_searchTag = QStringLiteral("Last Name");
    QList<patientlist::ListRequest> m_history;
    int m_queryPosition = 0;
    int LastSortColumn = -1;
    int SortOrder = 1;
    patientlist::PatientFilter m_filter = patientlist::PatientFilter::Confined;
    bool m_showAllRooms = false;
    // While loadTree runs: the leaves each statement has read, for the folders that list the same
    // stations or accommodations again (one round trip each instead of one a folder).
    QHash<QString, QList<patientlist::TreeLeaf>>* m_treeLeavesRead = nullptr;
    int m_splitterTwips = 0; // the tree's width, as the clerk left it; 0 until stored: from its texts
    int m_treeTwips = 2205;  // the tree's width as last laid out
    QVariant m_pendingRequestFound; // CheckWithPendingRequest: true or false once it has run
    QString m_pendingRequestStation;
    // The widths of the texts widenColumnsToContents has measured, in the grid's font.
    TextWidths m_textWidths{50000};
    // applyListKind: whether each of the tool bar's commands (buttons 0 to 8) is built; empty until asked.
    QList<bool> m_toolBarCommandBuilt;
    // fitHeaderBoxes: what each header box was last measured for and the width it gave.
    struct BoxFit {
        QString text;
        QFont font;
        int lineHeight = 0;
        const QStyle* style = nullptr;
        int width = 0;
    };
    std::array<BoxFit, 6> m_boxFits;
    // The same for the headings, in the headings' font.
    TextWidths m_headingWidths{1000};
};
