#pragma once
// The reservation list ("Room Reservation"): the reservations whose last name holds the search text,
// by status, with the desk's reservation work on buttons at the right: a new reservation, editing or
// revoking the one in the current row, the rooms recommended in its place, the available rooms and
// clearing out the reservations that started more than 48 hours ago, and printing the list. Each use of the main window's
// command opens another list; a list stays open beside the main window. The reservation window that
// a list opened reloads it after a save through the LoadReservations slot.
//
// The opening list of every reservation is read aside, through the worker the clerk's windows share
// (services/AsideReads.h), so the window shows at once; its rows come back through the event queue. A
// command before they are back waits for them, so nothing acts on the empty list; a search or a reload
// reads at once and the opening rows are dropped when they come.

#include "platform/db/AsideWorker.h"
#include "reservations/rules/ReservationList.h"

#include <QWidget>
#include <exception>
#include <memory>
#include <optional>

namespace Ui {
class frmPendingRoomReservation;
}
class QPushButton;

namespace reservations {
class ReservationListModel;
}

class frmPendingRoomReservation : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmPendingRoomReservation");

public:
    explicit frmPendingRoomReservation(QWidget* parent = nullptr);
    ~frmPendingRoomReservation() override;

    // Opens a new list for each call ("frmPendingRoomReservation").
    static void registerAsOpener();

    // The buttons cmdOptions(0..5): " Recomended", "&Close", "&New", "&Edit", "&Revoke", "Available Rooms".
    QList<QPushButton*> cmdOptions;

    const reservations::ReservationListModel* model() const { return m_model; }
    // The opening read is under way: its rows are not shown yet.
    bool isReading() const { return m_answers.waiting(); }

public Q_SLOTS:
    // Reloads the list with the search text, the status filter and the initials choice as they stand.
    // A failed load says why and leaves the rows shown before.
    void LoadReservations();

private:
    void Form_Load();
    void txtSearch_Change();
    void cmdOptions_Click(int index);
    void cmdDeleteOld_Click();
    // Prints the list ("Room Reservation List") through the class library's grid printing.
    void cmdPrint_Click();
    // The current row, or -1 (after saying so) when the list has none.
    int currentRow(bool tell);
    // Starts the opening read aside; with nobody logged in it reads here.
    void loadAside(const reservations::ListFilter& filter);
    // Waits for the opening read under way and shows its rows: a button acts on the list read.
    void finishAside();
    // Shows a table read for the list, its first row current.
    void showTable(reservations::ListTable table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmPendingRoomReservation> m_ui;
    reservations::ReservationListModel* m_model = nullptr;
    // A cell of the list was entered: the next change of the search text only clears this mark.
    bool m_cellEntered = false;
    bool m_loading = false;
    db::AsideAnswers m_answers;
};
