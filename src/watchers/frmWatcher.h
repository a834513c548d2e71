#pragma once
// The watcher window ("Non-Patient Room Occupancy"): admits a watcher into a confined patient's room
// or discharges one. The main window sets modAdmitPatient::WatcherAdmitMode and HospNumWatcher and
// opens it (registerAsOpener), not modally; it does not open for a patient who is not confined.
// Save checks the entries, asks, and writes in one transaction (watchers/rules/WatcherSave.h); the
// success message follows the commit, the log remark comes after it.

#include "platform/db/procedures/RoomLedger.h"
#include "services/WorkRights.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmWatcher;
}
namespace watchers {
struct WatcherEntry;
}
class QLineEdit;
class QRadioButton;

class frmWatcher : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmWatcher");

public:
    explicit frmWatcher(QWidget* parent = nullptr);
    ~frmWatcher() override;

    // Registers the opener of "frmWatcher": a new window for HospNumWatcher, shown without waiting;
    // nullptr when the patient is not confined (the clerk is told so).
    static void registerAsOpener();

    // The window's loading: the patient, the open-watcher question and the mode. False when the
    // patient is not confined (the message was shown): the window is not to be shown.
    bool Form_Load();
    // The work the window does now: admitting or discharging a watcher.
    workrights::Work watcherWork() const;
    bool LoadWatchersPatient();
    // The watcher chosen in this window's pick list; false when none was loaded.
    bool LoadWatcher();
    void LockWatcherFields();
    bool ValidateWatcher();
    // True when the date is wrong (its message was shown).
    bool ValidateWatcherAdmissionDate();
    bool ValidateWatcherDischargeDate();

    // The room box left: the class library's room look-up and the availability check; false keeps
    // the focus in the box. A blank box passes. Discharge mode: the watcher's room stays as loaded.
    bool txtRoom_Validate();
    void cmdSearch_Click();
    // The watcher's last-name box left in discharge mode: the pick list, then the chosen watcher.
    void txtWatcherLastName_Validate();
    void cmdWatcherSearch_Click();
    void cmdOptions_Click(int index);

    bool admitMode() const { return m_admitMode; }
    bool watcherLoaded() const { return m_watcherLoaded; }

    QList<QLineEdit*> txtPatientName;
    QList<QLineEdit*> txtRoom;
    QList<QRadioButton*> optSex;

    // The pick list the window shows (a test puts its own in place): given the search text and the
    // admission, returns the chosen watcher number or an empty text.
    using WatcherPick = std::function<QString(const QString& lastName, const QString& idNum)>;
    static void setWatcherPick(WatcherPick pick);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaving(QWidget* old, QWidget* now);
    void refocus(QWidget* box);
    // How one try of the save ended: written; refused at one of its boxes (the box said why); what it
    // was for is gone (why says what: the watcher left, the patient was discharged or the admission
    // revoked); or failed (why says why, and the clerk may try again).
    enum class SaveEnd { Saved, RefusedAtBox, Gone, Failed };
    SaveEnd saveWatcher(QString* why);
    // The admission as the boxes hold it, at the time given.
    watchers::WatcherEntry entry(const QDateTime& at) const;
    void setRoom(const QString& roomID, const QString& station, double roomRate);

    std::unique_ptr<Ui::frmWatcher> m_ui;
    bool m_admitMode = true;
    bool m_watcherLoaded = false;
    bool m_noWatcher = false;
    // This window's own choices: the watcher picked in the list (discharge), and whether the clerk
    // agreed to an additional bed in a full room (admission), with what the room check found of the
    // room, which the save compares with the room as it stands then. Never shared with another window.
    QString m_selectedWatcherID;
    bool m_roomShared = false;
    Build_File::RoomLedger::RoomFound m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    QString m_reservationToRevoke; // the room's reservation the clerk agreed to revoke, by the save
    bool m_refocusing = false;
    bool m_closing = false;
    // The patient is confidential and his name boxes show him whole (the clerk may see him).
    bool m_showsConfidential = false;
    QDate m_watcherAdmitted; // the loaded watcher's admission day
    QString m_maskedLastName; // the loaded watcher's last name as its box shows it masked; empty: shown whole
};
