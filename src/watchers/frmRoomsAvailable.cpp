/*
 * Lists rooms and their bed counts in a six-column grid, filled from bedboards::availableBeds
 * while the window is built and again whenever cmdFind is clicked. The registered opener creates
 * the window and shows it, and closing it deletes it. A failed read is caught and reported inside
 * LoadReservations, so the constructor still completes and the window opens with headers but no
 * rows.
 */
#include "watchers/frmRoomsAvailable.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRoomsAvailable.h"
#include "watchers/rules/RoomBoards.h"
#include "watchers/rules/WatcherTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <stdexcept>

frmRoomsAvailable::frmRoomsAvailable(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmRoomsAvailable>())
{
    m_ui->setupUi(this);
    setWindowTitle(watchers::Text::AvailableBedsCaption);
    setWindowFlags(Qt::Window);
    // Closing frees the window, so it must be created with new, as the opener does.
    setAttribute(Qt::WA_DeleteOnClose);
    // Rooms only: the list stays as it is for a clerk who unlocks the program. The list of reservations
    // and a reservation's save open it, for every clerk.
    ui::keepAfterUnlock(this, ui::LockRight::everyClerk("the reservation list's Available Rooms, given every "
                                                        "clerk: rooms only, no command"));
    m_ui->grdR->verticalHeader()->hide();
    m_ui->grdR->horizontalHeader()->setStretchLastSection(true);
    resize(ui::twips(11000), ui::twips(7000));
    // Comes after the resize, so that the window is centred at its final size.
    ui::centreOnScreen(this);
    connect(m_ui->cmdFind, &QPushButton::clicked, this, &frmRoomsAvailable::LoadReservations);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Runs last because it needs the grid that setupUi made; the opener therefore shows a window
    // already filled.
    LoadReservations();
}

frmRoomsAvailable::~frmRoomsAvailable() = default;

void frmRoomsAvailable::registerAsOpener()
{
    ui::registerOpener(QStringLiteral("frmRoomsAvailable"), [] {
        auto* w = new frmRoomsAvailable();
        w->show();
        return static_cast<QWidget*>(w);
    });
}

void frmRoomsAvailable::LoadReservations()
{
    // Override cursors stack, so each one set needs exactly one restore. The restore is the last
    // statement of the try block, which keeps the catch from restoring a second time.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTableWidget* grid = m_ui->grdR;
    try {
        // Emptied before the read, so a failed refresh leaves no old rows that could pass for
        // current ones.
        grid->setRowCount(0);
        // The columns must exist before the labels are set, since labels are given only to
        // existing columns.
        grid->setColumnCount(6);
        grid->setHorizontalHeaderLabels({QString(), QStringLiteral("AccomodationType"), QStringLiteral("RoomID"),
                                         QStringLiteral("TotalBeds"), QStringLiteral("OccupiedBeds"),
                                         QStringLiteral("Remarks")});
        grid->setColumnWidth(0, 0);
        grid->setColumnHidden(0, true); // a header section is never drawn narrower than its minimum
        grid->setColumnWidth(1, ui::twips(2500));
        grid->setColumnWidth(4, ui::twips(1500));
        grid->setColumnWidth(5, ui::twips(2500));
        const QList<bedboards::AvailableRoom> rooms = bedboards::availableBeds(modAdmitPatient::userConnection());
        // The rows must exist before setItem, which places nothing outside the grid's range.
        grid->setRowCount(int(rooms.size()));
        for (int r = 0; r < rooms.size(); ++r) {
            const bedboards::AvailableRoom& room = rooms.at(r);
            // In header order: a room with 4 beds, 3 of them occupied, puts "4" in column 3 and
            // "3" in column 4.
            const QStringList cells{QString(),
                                    room.accommodationType,
                                    room.roomID,
                                    QString::number(room.totalBeds),
                                    QString::number(room.occupiedBeds),
                                    room.remarks};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells.at(c));
                if (c == 3 || c == 4) // the bed counts
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The grid takes ownership of the item and deletes it when the next refresh clears
                // the rows.
                grid->setItem(r, c, item);
            }
        }
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Restored before the message, so the wait cursor does not stay while the box is open.
        QApplication::restoreOverrideCursor();
        ui::msgBox(ui::errorDescription(e));
    }
}

void frmRoomsAvailable::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
