#pragma once
// The discharge window: the clerk discharges the admission the main window has opened in
// CurrentAdmission. It shows the patient and the stay, the result and disposition lists with the
// rules that tie them together, the transfer-to hospital and the time of death where they apply,
// how the patient left and the remarks; the discharge time follows the server's clock. Save/Discharge
// checks the entries, asks, re-checks the clerk's password and writes the discharge in one
// transaction (discharge/rules/DischargeSave.h); Exit leaves without writing.
//
// The window opens modally through the window-opener registry (registerAsOpener) and lives for one
// discharge; the main window reloads its lists when it closes.
//
// Set-up, load, lists and their rules, look-ups, clock and keys are in frmDischarge.cpp; the Save,
// Exit and the checks in frmDischarge_Save.cpp.

#include "discharge/rules/ServerClock.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmDischarge;
}
namespace discharge {
struct DischargeRecord;
}
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimer;
class clsSearch;

class frmDischarge : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmDischarge");

public:
    explicit frmDischarge(QWidget* parent = nullptr);
    ~frmDischarge() override;

    // Registers the opener of "frmDischarge": a new window on CurrentAdmission, shown modally; the
    // opener returns once it has closed (nullptr: nothing of it is left to hold).
    static void registerAsOpener();

    // ---- Loading, lists and rules ----
    void Form_Load();
    void LoadDisposition();
    void LoadResults();
    // Selects the entry of the list whose text (lower case) is the trimmed text (lower case) and
    // returns its position; 0 (after writing "not found <text>" to the technical log) when none is.
    // The list's selection is cleared first.
    int SelCombo(QComboBox* list, const QString& text);
    void cmbResult_Click();
    void cmbDisposition_Click();

    // ---- Clock ----
    // The server's time of day, carried from the reading made when the window loaded.
    void getTime();
    void TimerDischargeTime_Timer();
    QTimer* TimerDischargeTime = nullptr;
    discharge::CarriedClock& clock() { return m_clock; }

    // ---- Look-ups ----
    // The attending doctor's code box left: the class library's searcher (kind 1); false keeps the
    // focus in the box.
    bool txtDoctorID_Validate();
    // Either transfer-to box left: the hospital look-up (clsSearch.SearchReferredFrom) when a code is
    // typed or "..." was pressed; false keeps the focus in the code box.
    bool txtTranferedTo_Validate();
    void cmdSearch_Click();
    void cmdTransferTo_Click();

    // ---- Save and Exit (frmDischarge_Save.cpp) ----
    void cmdOptions_Click(int index);
    bool ValidateData();
    bool CheckWatcher();
    void UpdateRoomStatus();

    // Esc, and the window's close box: Exit.
    void reject() override;

    QList<QLineEdit*> txtPatientName;
    QList<QLineEdit*> txtTranferedTo;
    QList<QRadioButton*> optSex;
    QList<QRadioButton*> OptMDischarge;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void setCaption(const QString& caption);
    void selectDisposition(int position);
    void selectResult(int position);
    void showDeathFrame();
    QString resultText() const;
    QString dispositionText() const;
    QDate serverToday() const;
    bool lookUpBeforeSave();
    bool saveDischarge();
    // The option of how the patient left that is chosen (0 to 5); -1 for none.
    int howDischarged() const;
    discharge::DischargeRecord record() const;

    std::unique_ptr<Ui::frmDischarge> m_ui;
    std::unique_ptr<clsSearch> m_search; // the hospital look-up, made on first use
    discharge::CarriedClock m_clock;
    QTime m_time;                // the last time of day read by getTime
    bool m_inLookup = false;     // a look-up is running (its boxes take no second one)
    bool m_doctorChecked = true; // the doctor's code box holds a code that was looked up
    bool m_transferChecked = true;
    bool m_closing = false;
    // The patient's names as the admission holds them: the discharge row keeps them whole even when
    // the name boxes show them masked (a confidential patient, a clerk without View Patient Info).
    QStringList m_patientName{QString(), QString(), QString()};
};
