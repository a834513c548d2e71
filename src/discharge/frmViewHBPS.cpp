/*
 * Fills a modal list with discharge notices and passes the room of the chosen one to the room
 * reservation window. The constructor connects the signals, sets up the columns, loads the rows
 * once and then fixes the window's size from the same column widths. Whether the list is enabled
 * records if there is anything to reserve: loading sets it and the Reserve handler tests it. The
 * choice travels through the shared Reservation variables, which have to be filled before the
 * other window is opened.
 */
#include "discharge/frmViewHBPS.h"

#include "discharge/rules/DischargeOrders.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "services/ReservationHandOff.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmViewHBPS.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {
const QString kReservationWindow = QStringLiteral("frmRoomReservation");

int listWidth()
{
    int twips = 0;
    for (int w : discharge::OrderColumnWidths())
        twips += w;
    // At 15 twips to a pixel, the widths add up to 11500 twips and give 766 pixels, the fraction
    // being dropped once for the whole sum.
    return twips / 15;
}
} // namespace

frmViewHBPS::frmViewHBPS(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmViewHBPS>())
{
    m_ui->setupUi(this);
    setWindowTitle(discharge::OrderText::ListCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(m_ui->cmdReserve, &QPushButton::clicked, this, &frmViewHBPS::cmdReserve_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &frmViewHBPS::cmdClose_Click);
    connect(m_ui->lvwLookUp->header(), &QHeaderView::sectionClicked, this, &frmViewHBPS::lvwLookUp_ColumnClick);
    FormatDischargeOrderList();
    LoadDischargeOrders();
    // A fixed size: the columns' widths, a frame and the buttons.
    setFixedSize(listWidth() + 40, 420);
}

frmViewHBPS::~frmViewHBPS() = default;

void frmViewHBPS::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        ui::ModalDialog<frmViewHBPS> window;
        ui::centreOnScreen(window.get());
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

QTreeWidget* frmViewHBPS::list() const
{
    return m_ui->lvwLookUp;
}

void frmViewHBPS::FormatDischargeOrderList()
{
    QTreeWidget* l = m_ui->lvwLookUp;
    l->setColumnCount(discharge::OrderColumnCount);
    l->setHeaderLabels(discharge::OrderColumnHeaders());
    // The header emits sectionClicked only while its sections are clickable, so the sort handler
    // depends on this.
    l->header()->setSectionsClickable(true);
    l->header()->setStretchLastSection(false);
    for (int c = 0; c < discharge::OrderColumnCount; ++c)
        l->setColumnWidth(c, discharge::OrderColumnWidths().at(c) / 15);
}

void frmViewHBPS::LoadDischargeOrders()
{
    QTreeWidget* l = m_ui->lvwLookUp;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    l->setEnabled(true);
    l->clear();
    try {
        const QList<QStringList> rows = discharge::LoadDischargeOrders(modAdmitPatient::userConnection());
        if (rows.isEmpty()) {
            l->clear();
            l->setEnabled(false);
            m_ui->cmdReserve->setEnabled(false);
        } else {
            for (const QStringList& r : rows)
                l->addTopLevelItem(new QTreeWidgetItem(r));
            // The first notice is the selected one, as the list opens.
            l->setCurrentItem(l->topLevelItem(0));
            m_ui->cmdReserve->setEnabled(true);
        }
    } catch (const std::exception& e) {
        // Override cursors stack, so each way out has to undo the one set above. Doing it before
        // the message box lets the clerk answer with a normal cursor.
        QApplication::restoreOverrideCursor();
        ui::msgBox(ui::errorDescription(e));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmViewHBPS::lvwLookUp_ColumnClick(int column)
{
    // One order for the whole list: every click flips it, on the same column or another.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The order starts as ascending and is flipped before it is used, so the first click sorts
    // descending.
    m_ui->lvwLookUp->sortItems(column, m_sortOrder);
}

void frmViewHBPS::cmdReserve_Click()
{
    QTreeWidget* l = m_ui->lvwLookUp;
    if (!l->isEnabled())
        return;
    if (ui::msgBox(discharge::OrderText::ConfirmReserve, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // With no current item the first row stands in; with no rows at all the room stays empty and
    // the reservation opens without one.
    const QTreeWidgetItem* row = l->currentItem() ? l->currentItem() : l->topLevelItem(0);
    const QString room = row ? row->text(discharge::colRoomID).trimmed() : QString();
    close();
    // All four are set before openWindow, and the number and parent are reset too, so nothing of
    // an earlier reservation carries over into this one.
    ReservationMode = QStringLiteral("NEW");
    ReservationRoomID = room;
    ReservationNum.clear();
    ReservationParentForm = nullptr; // no list to refresh after the save
    ui::openWindow(kReservationWindow);
}

void frmViewHBPS::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
