#pragma once
// The reservation window ("Room Reservation"): a new reservation, an edited one, or the status of one
// (cancel mode). Its openers set the hand-off of services/ReservationHandOff.h and open it by name
// ("frmRoomReservation"); there is one window at a time, and opening it again while it is open shows
// the reservation it was opened for then (a window held back after a Lock for the clerk who holds its
// mode's right is left to her, and a new one opens). It runs without blocking its opener.
//
// The look-ups run when the focus leaves their box, or at once from their "..." button with an
// empty key (the whole list): the admission type (clsSearch), the service (the class library's
// searcher, kind 9; a code it does not know keeps the focus in the box), the room and the
// accommodation picker. A room, typed or picked, passes one check (reservations::checkReservationRoom):
// an unknown or inactive room is refused, a full room and a room that another person's open
// reservation holds are reserved only after the clerk agreed; another reservation is never revoked.
// The time boxes take a time typed whole ("2:30 PM", "14:30"; ui::TimeEntry), and their arrow keys
// step it as on any time box.
// "&Save" checks the names and the rights of the clerk logged in now (the mode's, and the status's
// when the save changes the status: reservations::worksOfSave), writes the reservation in one
// transaction, adds the log remark, reloads the reservation list that opened the window and closes it.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmRoomReservation;
}
class QLineEdit;
class QPushButton;

class frmRoomReservation : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomReservation");

public:
    explicit frmRoomReservation(QWidget* parent = nullptr);
    ~frmRoomReservation() override;

    // Registers the opener of "frmRoomReservation".
    static void registerAsOpener();
    // The window open now, if any.
    static frmRoomReservation* current();

    // Takes the hand-off (mode, number, room, the list that opened it) and fills the window for it.
    void Form_Load();
    // Fills the boxes from the reservation of strReservationNum; false when a step failed.
    bool LoadReservation();
    bool ValidateReservationNames();
    void EnableAccomodationEntry(bool on);

    // The look-ups, as when the focus leaves their box; false keeps the focus there.
    bool txtAdmissionType_Validate();
    bool txtService_Validate();
    bool txtRoom_Validate();
    bool txtAccomodation_Validate();
    // "..." buttons: 0 room, 1 accommodation, 2 admission type, 3 service.
    void cmdSearch_Click(int index);
    void optAccomodation_Click();
    void optRoom_Click();
    // Status buttons: 0 "Pending", 1 "Cancelled", 2 "&Accomodated".
    void cmdRevoke_Click(int index);
    void cmdOptions_Click(int index); // 5: "Available Rooms"
    // "&Save": true when the reservation was written (the window then closes).
    bool cmdOK_Click();
    void cmdExit_Click();

    QString mode() const { return m_mode; }
    QString reservationNum() const { return m_reservationNum; }

    QList<QLineEdit*> txtAdmissionType;
    QList<QLineEdit*> txtService;
    QList<QPushButton*> cmdSearch;
    QList<QPushButton*> cmdRevoke;

    // The accommodation picker the window shows (a test puts its own in place): given the text to
    // look for, returns the accommodation chosen and the room (empty when cancelled).
    struct AccommodationChoice {
        QString accommodation;
        QString roomID;
    };
    using AccommodationPick = std::function<AccommodationChoice(const QString& text)>;
    static void setAccommodationPick(AccommodationPick pick);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RoomSource { Typed, Picker };
    bool checkRoom(const QString& room, RoomSource source, QString* accepted);
    bool checkRoomBeforeSave(const QString& room);
    bool lookupAdmissionType(bool listRequest);
    bool lookupService(bool listRequest);
    bool lookupRoom(bool listRequest);
    bool lookupAccommodation(bool listRequest);
    void checkPicker(QWidget* picker);
    void pickerChanged(QWidget* picker);
    void leaving(QWidget* old, QWidget* now);
    void refocus(QWidget* box);
    void clearEntries();
    void setPickersQuietly(const QDateTime& start, const QDateTime& end);
    QDateTime startDateTime() const;
    QDateTime endDateTime() const;
    bool saveReservation();

    std::unique_ptr<Ui::frmRoomReservation> m_ui;
    QString m_mode;           // "NEW", "EDIT" or "CANCEL"
    QString m_reservationNum; // empty for a new reservation until its save
    QString m_presetRoom;
    QPointer<QObject> m_parentForm; // the reservation list that opened the window, or none
    QString m_roomStored;  // the room the reservation holds on file (none for a new one): only another is checked
    QString m_roomChecked; // the room the room check last accepted
    QString m_admissionTypeTaken; // the codes the look-ups last accepted (or loaded)
    QString m_serviceTaken;
    QString m_accommodationPicked;     // the text the picker last ran for (a null text: not yet)
    QStringList m_readAs;             // the stored row as loaded: the save refuses when another desk changed it
    QString m_statusWas;              // the status as loaded (a new reservation: none); a changed one asks its right
    QDateTime m_statusDate;           // the status date as the window set it (loaded, or a status button's)
    QString m_statusDateText;         // and its text in the box: unchanged, the full value is saved
    QList<QWidget*> m_pendingPickers; // pickers changed by keys, checked when the clerk leaves them
    bool m_loading = false;
    // The end the pickers show is saved: always for a new reservation; for an edited one when it was
    // stored with an end, or the clerk changed the end date or time. An edited reservation stored
    // without an end keeps none while the clerk leaves the end alone (the pickers then only show the
    // clock).
    bool m_endSet = false;
    bool m_refocusing = false;
    bool m_closing = false;
};
