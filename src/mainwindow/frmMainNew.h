#pragma once
#include "mainwindow/rules/PatientList.h"
#include "services/clsAccountStatus.h"

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace Ui {
class frmMainNew;
}
class PatientListModel;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The main window: the hub from which every other window opens; closing it ends the program.
// Left, a tree of list categories; right, the grid of patients or rooms; above, the tool bar,
// the search row and the header boxes of the selected patient.
class frmMainNew : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainNew(QWidget* parent = nullptr);
    ~frmMainNew() override;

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
    // statement reads (patientlist::TreeStatement gives the tree's); a failure is shown with the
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

    // ---- Frame ----
    void SizeControls(int& splitterTwips);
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

    // ---- Report menu and user rights ----
    // Shows or hides the report items by the report-setup flags read at start-up.
    void Proc_LoadReportSetup();
    // Switches the guarded commands off, then on for the rights of the user logged in now.
    void ApplyUserRights();
    // The rights applied last (1 to 19).
    const QSet<int>& AppliedRights() const { return m_rights; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Timer1_Timer();
    // The closing sequence; false when the clerk keeps the program open.
    bool Form_Unload();
    void buildToolBar();
    void buildLegend();
    void buildStatusBar();
    void connectCommands();
    void connectUtilityCommands(); // frmMainNew_Utility.cpp
    void applyListKind(bool patientView);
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
    void widenColumnsToContents();
    void updateClock();

    std::unique_ptr<Ui::frmMainNew> m_ui;
    PatientListModel* m_model = nullptr;
    QFrame* fraLegend = nullptr;
    QLabel* pnlGuideline = nullptr;
    QLabel* pnlUser = nullptr;
    QLabel* pnlRecord = nullptr;
    QLabel* pnlDate = nullptr;
    QLabel* pnlTime = nullptr;
    QTimer* tmrClock = nullptr;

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
    int m_splitterTwips = 2205; // the tree's width, as the clerk left it
};
