#pragma once
// The reservation list ("Room Reservation"): the reservations whose last name holds the search text,
// by status, with the desk's reservation work on buttons at the right: a new reservation, editing or
// revoking the one in the current row, the rooms recommended in its place, the available rooms and
// clearing out the reservations that started more than 48 hours ago, and printing the list. Each use of the main window's
// command opens another list; a list stays open beside the main window. The reservation window that
// a list opened reloads it after a save through the LoadReservations slot.
//
// The list is read aside, through the worker the clerk's windows share (services/AsideReads.h): the
// opening list of every reservation, each search as the clerk types, the status picked, Refresh and
// the reservation window's reload. The window stays live meanwhile and the rows come back through the
// event queue; only the latest read's rows are shown, and a read that a later one superseded before
// it began is not run. A command on the current row (Edit, Revoke, Recomended, a double-click, Enter),
// Print and Delete Old given while a read is under way wait for it, so that they act on the list
// read: on the row that was current when the command came, if the rows read list it too (else the
// clerk is asked to select one), or on the first row when none was (the opening list). Close, New
// and Available Rooms do not wait.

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
    // A read of the list is under way (the opening one, a search, a reload): its rows are not shown yet.
    bool isReading() const { return m_answers.waiting(); }

public Q_SLOTS:
    // Reloads the list with the search text, the status filter and the initials choice as they stand,
    // read aside. A search text the database cannot look for is refused at once and reads nothing; a
    // failed read says why and leaves the rows shown before.
    void LoadReservations();

private:
    void Form_Load();
    void txtSearch_Change();
    void cmdOptions_Click(int index);
    void cmdDeleteOld_Click();
    // Prints the list ("Room Reservation List") through the class library's grid printing.
    void cmdPrint_Click();
    // The current row, or -1 (after saying so) when the list has none or, with rowKept false, when the
    // row that was current as the command came is not in the list read since (see finishAside).
    int currentRow(bool rowKept);
    // Reads the list aside, its rows shown when they come unless a later read was asked meanwhile;
    // with nobody logged in it reads here.
    void readList(const reservations::ListFilter& filter);
    // A read's answer: shown when it is the latest read asked.
    void answered(quint64 number, std::optional<reservations::ListTable> table, std::exception_ptr failure);
    // Waits for the read under way and shows its rows, so that a command acts on the list read. The
    // row current before stays current when the rows read list it; false when they do not (the row
    // now current is one the clerk has not seen as current).
    bool finishAside();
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
