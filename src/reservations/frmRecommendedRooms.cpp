/*
 * Shows the rooms recommended in place of a reservation's room and passes the clerk's pick on to
 * the reservation window. The constructor only builds the grid; the rows are read whenever the
 * window becomes active, so the first activation fills it and later ones refresh it. Reserving
 * depends on SelectedReservationNum, which the reservation list sets before it opens this window,
 * and writes the reservation mode, number and room that the next window works with. Leaving
 * without a room opens the reservation list again.
 */
#include "reservations/frmRecommendedRooms.h"

#include "platform/db/procedures/Patient_Data_RecommendedRooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/ReservationHandOff.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRecommendedRooms.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <stdexcept>

namespace {

// Window names are looked up as text: the list's must equal the name under which
// frmPendingRoomReservation registers its opener.
const QString kReservationWindow = QStringLiteral("frmRoomReservation");
const QString kReservationList = QStringLiteral("frmPendingRoomReservation");
const QString kNothingSelected = QStringLiteral("No Item were selected");

// The procedure's eight columns: the room code is the second.
constexpr int kColumns = 8;
constexpr int kRoomColumn = 1;
// Widths in twips, wide enough for the hospital's names of types, stations and classes; a longer
// text widens its column (the list then scrolls sideways) rather than wrapping.
constexpr int kRoomWidths[kColumns] = {2300, 1000, 3700, 1400, 1100, 1300, 1600, 2600};

QString cellText(const QVariant& v, const QLocale& english)
{
    // Tested first, because a null number would otherwise convert to 0 and show as "0.00".
    if (v.isNull())
        return {};
    // Two decimals with English grouping whatever the machine's locale: 1500 shows as "1,500.00".
    if (v.typeId() == QMetaType::Double)
        return english.toString(v.toDouble(), 'f', 2);
    return v.toString();
}

} // namespace

frmRecommendedRooms::frmRecommendedRooms(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmRecommendedRooms>())
{
    m_ui->setupUi(this);
    // A fixed border without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QTableWidget* grid = m_ui->grdReservation;
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    grid->setColumnCount(kColumns);
    // The least widths add up to 15000 twips; the grid is fixed at their sum in pixels plus scroll
    // bar and frame, so the bar covers no column.
    int width = 0;
    for (int c = 0; c < kColumns; ++c) {
        grid->setColumnWidth(c, ui::twips(kRoomWidths[c]));
        width += ui::twips(kRoomWidths[c]);
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFixedSize(width + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth(), ui::twips(4200));
    // The dialog keeps to its layout's size, so the fixed grid decides how large the window is.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { cmdOptions_Click(0); });
    // Rooms only: the window stays as it is for a clerk who unlocks the program. The list of
    // reservations gives it every clerk; its Reserve opens the reservation window, which asks its right.
    ui::keepAfterUnlock(this, ui::LockRight::everyClerk("the reservation list's Recommended, given every clerk; "
                                                        "Reserve asks Edit Reservation"));
}

// Defined where the generated Ui class is complete, which the unique_ptr needs to delete it.
frmRecommendedRooms::~frmRecommendedRooms() = default;

bool frmRecommendedRooms::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        LoadRecommendedRooms();
    return QDialog::event(event);
}

void frmRecommendedRooms::LoadRecommendedRooms()
{
    QTableWidget* grid = m_ui->grdReservation;
    const int row = grid->currentRow();
    const QTableWidgetItem* picked = row >= 0 ? grid->item(row, kRoomColumn) : nullptr;
    // The room code is copied as text before the refill, since clearing the rows deletes the
    // items.
    const QString pickedRoom = picked ? picked->text() : QString();

    // Override cursors stack, so each way out of the read restores this one exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const Patient_Data::ResultTable rooms =
            Patient_Data::sp_Adm_LoadRecommendedRooms(modAdmitPatient::userConnection(), strRoomID);
        // Filled out of sight: the list does not flicker when it is read again on activation.
        grid->setUpdatesEnabled(false);
        grid->setRowCount(0);
        grid->setHorizontalHeaderLabels(rooms.columns);
        const QLocale english(QLocale::English);
        grid->setRowCount(int(rooms.rows.size()));
        // The first row becomes current unless the room picked before is still listed, wherever it
        // now stands.
        int current = 0;
        for (int r = 0; r < rooms.rows.size(); ++r) {
            const QVariantList& values = rooms.rows.at(r);
            for (int c = 0; c < values.size() && c < kColumns; ++c) {
                auto* item = new QTableWidgetItem(cellText(values.at(c), english));
                const int type = values.at(c).typeId();
                if (type == QMetaType::Int || type == QMetaType::Double)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
            // value() gives an empty variant for a row with too few columns, where at() would be
            // out of range.
            if (values.value(kRoomColumn).toString() == pickedRoom)
                current = r;
        }
        // Columns grow to their longest text but never shrink below their set width. The last is
        // left out because it stretches.
        for (int c = 0; c + 1 < kColumns; ++c) {
            grid->resizeColumnToContents(c);
            grid->setColumnWidth(c, std::max(ui::twips(kRoomWidths[c]), grid->columnWidth(c)));
        }
        if (grid->rowCount() > 0)
            grid->setCurrentCell(current, kRoomColumn);
        grid->setUpdatesEnabled(true);
        m_ui->lblTotal->setText(QString::number(rooms.rows.size()));
        // A good read forgets the last error, so the same failure is reported again if it comes
        // back later.
        m_lastError.clear();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        grid->setUpdatesEnabled(true);
        // Restored before the message box, which would otherwise open under the wait cursor.
        QApplication::restoreOverrideCursor();
        // Once: closing the box makes this window active again, which reads the list again.
        const QString error = ui::errorDescription(e);
        if (error != m_lastError) {
            // Kept before the box opens: the read that follows its closing then finds the same
            // text and stays quiet instead of opening box after box. A different error is still
            // shown.
            m_lastError = error;
            ui::applicationError(error, QStringLiteral("frmRecommendedRooms"), QStringLiteral("LoadRecommendedRooms"),
                                 1);
        }
    }
}

// 0 reserves the current row's room; any other index goes back to the list. A new list is opened
// because the old one closed itself when it opened this window.
void frmRecommendedRooms::cmdOptions_Click(int index)
{
    if (index == 0) {
        Reserve();
    } else {
        ui::openWindow(kReservationList);
        close();
    }
}

void frmRecommendedRooms::Reserve()
{
    QTableWidget* grid = m_ui->grdReservation;
    const int row = grid->currentRow();
    // Taken from the room column of the current row, so a click on any cell of the row picks its
    // room.
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, kRoomColumn) : nullptr;
    const QString room = item ? item->text().trimmed() : QString();
    if (room.isEmpty() || modAdmitPatient::SelectedReservationNum.trimmed().isEmpty() ||
        !ui::hasOpener(kReservationWindow)) {
        ui::msgBox(kNothingSelected);
        return;
    }
    // The same hand-off as the list's Edit, except that the room is the one picked here, not the
    // reservation's own. It is complete before the reservation window opens.
    modAdmitPatient::ReservationMode = QStringLiteral("edit");
    modAdmitPatient::ReservationNum = modAdmitPatient::SelectedReservationNum;
    modAdmitPatient::ReservationRoomID = room;
    close();
    ui::openWindow(kReservationWindow);
}

void frmRecommendedRooms::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog, whose own Escape would only dismiss the window without bringing the
    // list back.
    if (event->key() == Qt::Key_Escape) {
        cmdOptions_Click(1);
        return;
    }
    QDialog::keyPressEvent(event);
}
