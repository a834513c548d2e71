#pragma once
// The room-transfer window: the clerk moves the confined patient the window was loaded for (from
// CurrentAdmission, when it opened) to another room or bed. The new room passes the room check
// (valid, not the old room, active, occupancy, an open reservation); the bed option decides the rate
// and the bed the save takes. The transfer date lies from the admission's day to today: a date left
// outside is said why (the admission's date, or today) when the clerk leaves the box, and the focus
// goes where she sent it. Save/Transfer re-checks the clerk's password and writes the whole
// transfer in one transaction (rooms/rules/TransferSave.h); Cancel leaves without writing.
//
// The window does not block the others (registerAsOpener); the request list opens it prefilled with a
// request (RoomTransferID and the new-room boxes). Set-up, load, the room check, rates and keys are in
// frmRoomTransfer.cpp; the Save and Cancel in frmRoomTransfer_Save.cpp.

#include "platform/db/procedures/RoomLedger.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class frmRoomTransfer;
}
namespace rooms {
struct TransferRecord;
}
class QLineEdit;
class QRadioButton;

class frmRoomTransfer : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomTransfer");

public:
    explicit frmRoomTransfer(QWidget* parent = nullptr);
    ~frmRoomTransfer() override;

    // Registers the opener of "frmRoomTransfer": a new window on CurrentAdmission, shown without
    // blocking; the opener returns the window.
    static void registerAsOpener();

    // The nursing-station request served ("" when opened from the main window); shown in txtTransID.
    void setRoomTransferID(const QString& transID);
    QString RoomTransferID() const { return m_roomTransferID; }
    // The request list's prefill: the requested room, its station, accommodation and rate, the reason.
    // The room is checked again before the save.
    void prefill(const QString& room, const QString& station, const QString& accommodation, const QString& rate,
                 const QString& reason);

    // ---- Loading and the room check ----
    void Form_Load();
    bool ValidateNewRoom(const QString& roomCode);
    void LoadRoomRates();
    double GetRoomInRate(const QString& roomID);
    bool IsRoomingIn();
    bool HasPendingNurseRequests();
    bool txtRoom_Validate();
    bool dtpDateTransfer_Validate();
    void cmdSearch_Click();
    void chkRoomingIn_Click();
    void optAdditionalBed_Click(int index);
    double NewRoomBaseRate = 0;

    // ---- Save and Cancel (frmRoomTransfer_Save.cpp) ----
    void cmdOptions_Click(int index);

    QList<QLineEdit*> txtPatientName;
    QList<QRadioButton*> optSex;
    QList<QRadioButton*> optAdditionalBed;

    // The admission the window was loaded for, and the reservation the clerk agreed to revoke.
    QString loadedIDNum() const { return m_idNum; }
    QString reservationToRevoke() const { return m_reservationNum; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectControls();
    void showRate(double rate);
    void applyBedOptionRate();
    // Whether the patient rooms in in that room: a newborn whose mother is confined there.
    bool roomsInHere(const QString& roomID) const;
    // Unticks Rooming-In (the rate follows) and tells the clerk why.
    void untickRoomingIn(const QString& roomID);
    // Why the transfer date as the box holds it is refused (not a whole date, before the admission's
    // day, after today); empty when it is taken.
    QString dateRefusal() const;
    void dateLeft();
    // Before the clerk confirms: the watchers the transfer leaves in another room, named, and whether
    // she transfers all the same. toldOf receives those named.
    bool watchersLeftAgreed(QStringList* toldOf);
    bool saveTransfer();
    rooms::TransferRecord record() const;

    std::unique_ptr<Ui::frmRoomTransfer> m_ui;
    QString m_roomTransferID;
    QString m_idNum; // the admission shown
    QString m_hospNum;
    QDateTime m_admissionDate;
    QString m_serviceID;   // the admission's service
    QString m_motherIDNum; // a newborn's mother's admission
    // The patient's names as the admission holds them: the transfer's log names the patient whole even
    // when the name boxes show him masked (a confidential patient, a clerk without View Patient Info).
    QStringList m_patientName{QString(), QString(), QString()};
    // The patient is confidential and his name boxes show him whole (the clerk who opened the window
    // may see him).
    bool m_showsConfidential = false;
    QString m_reservationNum;
    QString m_dateToldFor; // the refused date text the clerk was told of when she left the box
    bool m_roomChecked = true; // the room box holds a room that passed the check (or nothing)
    // What the room check found of the new room (a bed free, or full and the clerk agreed to share it):
    // the save compares it with the room as it stands then, while the bed option is the kind the check
    // gave. This window's own, never shared.
    Build_File::RoomLedger::RoomFound m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    bool m_inCheck = false;
    bool m_closing = false;
    bool m_placed = false; // centred at its first showing
};
