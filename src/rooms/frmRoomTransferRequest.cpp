/*
 * Lists the room-transfer requests in a grid and lets a clerk accept or revoke the selected one.
 * LoadRequestList fills the grid, and the handlers read their request back out of the current row
 * through cellText, so the grid itself is the only copy of the data. Accepting loads the request's
 * patient into the shared CurrentAdmission, may stop at an open log-book entry, and then opens a
 * frmRoomTransfer prefilled from the row. Revoking asks first, updates the request and reads the
 * list again.
 */
#include "rooms/frmRoomTransferRequest.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/rules/RoomTexts.h"
#include "rooms/rules/TransferRequests.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRoomTransferRequest.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

using namespace modAdmitPatient;

frmRoomTransferRequest::frmRoomTransferRequest(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmRoomTransferRequest>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window: no task-bar button of its own.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    QTableWidget* g = m_ui->grdTransferRequest;
    g->setColumnCount(rooms::RequestColumnCount);
    g->setHorizontalHeaderLabels(rooms::requestColumnNames());
    g->verticalHeader()->hide();
    for (int c = 0; c < rooms::RequestColumnCount; ++c) {
        const int width = rooms::requestColumnWidths().at(c);
        // A width of 0 or 1 twip marks a column the clerk doesn't see. Its cells are still filled,
        // so cellText can read it like the others.
        if (width <= 1)
            g->setColumnHidden(c, true);
        else
            g->setColumnWidth(c, ui::twips(width));
    }
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdRevoke, &QPushButton::clicked, this, &frmRoomTransferRequest::cmdRevoke_Click);
    connect(m_ui->cmAccept, &QPushButton::clicked, this, &frmRoomTransferRequest::cmAccept_Click);
    connect(m_ui->cmdRefresh, &QPushButton::clicked, this, &frmRoomTransferRequest::cmdRefresh_Click);
    // The signal's row and column are dropped: the double-click has already made that cell
    // current, and cmAccept_Click works from the current row.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { cmAccept_Click(); });
    LoadRequestList();
    // Another clerk who unlocks the program is shown the requests as she would open them, when she holds
    // Room Transfer.
    ui::readAgainAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::RoomTransfer)),
                             [this] { LoadRequestList(); });
}

// Defaulted here, where the generated ui header is included, because std::unique_ptr needs the
// complete Ui type to delete it.
frmRoomTransferRequest::~frmRoomTransferRequest() = default;

void frmRoomTransferRequest::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* window = new frmRoomTransferRequest(ui::lastingOwner());
        window->show();
        return static_cast<QWidget*>(window);
    });
}

QTableWidget* frmRoomTransferRequest::grid() const
{
    return m_ui->grdTransferRequest;
}

frmRoomTransfer* frmRoomTransferRequest::lastTransferWindow() const
{
    return m_transfer.data();
}

void frmRoomTransferRequest::LoadRequestList()
{
    ui::guarded(kWindow, QStringLiteral("LoadRequestList"), 1, [this] {
        const QList<QStringList> rows = rooms::LoadRequestList(modAdmitPatient::userConnection(),
                                                               modAdmitPatient::clerkMayViewConfidential());
        QTableWidget* g = m_ui->grdTransferRequest;
        g->clearContents();
        g->setRowCount(int(rows.size()));
        // A row shorter than the grid leaves its last cells without an item, which cellText reads
        // as empty; values beyond the last column are dropped.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size() && c < rooms::RequestColumnCount; ++c)
                g->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
        // No row stays selected after a load, so Accept and Revoke do nothing until the clerk
        // picks one, and a reload can't leave them pointing at a different request.
        g->setCurrentCell(-1, -1);
    });
}

// With no current row, or a cell without an item, the answer is an empty string, so callers need
// no null check.
QString frmRoomTransferRequest::cellText(int column) const
{
    const QTableWidget* g = m_ui->grdTransferRequest;
    const QTableWidgetItem* it = g->item(g->currentRow(), column);
    return it ? it->text().trimmed() : QString();
}

bool frmRoomTransferRequest::OpenRequestAdmission()
{
    const QString idNum = cellText(rooms::colIDNum);
    if (idNum.isEmpty() || !CurrentAdmission)
        return false;
    // This changes the admission shared through CurrentAdmission, not a copy held by this window.
    return CurrentAdmission->OpenAdmission(idNum);
}

bool frmRoomTransferRequest::CheckWithPendingRequest()
{
    bool pending = false;
    ui::guarded(kWindow, QStringLiteral("CheckWithPendingRequest"), 1, [this, &pending] {
        const std::optional<QString> station =
            Patient_Data::pendingRequestStation(modAdmitPatient::userConnection(), cellText(rooms::colIDNum));
        if (station) {
            ui::msgBox(rooms::Text::ContactStation(*station), ui::Buttons::OK, ui::Icon::Information);
            pending = true;
        }
    });
    return pending;
}

void frmRoomTransferRequest::cmAccept_Click()
{
    if (m_ui->grdTransferRequest->currentRow() < 0)
        return;
    // The transfer window is built directly below, not through its registered opener, so the
    // opener's check of this right has to be made here.
    if (!workrights::MayDo(workrights::Work::RoomTransfer))
        return;
    ui::guarded(kWindow, QStringLiteral("cmAccept_Click"), 1, [this] {
        const QString transID = cellText(rooms::colTransID);
        if (!OpenRequestAdmission())
            return;
        // The hospital lets a transfer go with open log-book entries only when it says so (true or NULL).
        const std::optional<QVariant>& allow = IsAllowRoomTransferWithPendingRequest;
        // No value at all, or a stored false, means the log book is checked; a stored true or NULL
        // skips it.
        const bool checkLogBook = !allow.has_value() || (!allow->isNull() && !allow->toBool());
        if (checkLogBook && CheckWithPendingRequest())
            return;
        // The constructor runs Form_Load, which reads CurrentAdmission, so the admission must be
        // open by now. The lasting owner keeps the transfer window alive when this list closes
        // below.
        auto* transfer = new frmRoomTransfer(ui::lastingOwner());
        transfer->setRoomTransferID(transID);
        transfer->prefill(cellText(rooms::colNewRoomID), cellText(rooms::colStation), cellText(rooms::colAccommodation),
                          cellText(rooms::colRoomRate), cellText(rooms::colReason));
        transfer->show();
        m_transfer = transfer;
        if (checkLogBook)
            close();
    });
}

void frmRoomTransferRequest::cmdRevoke_Click()
{
    if (m_ui->grdTransferRequest->currentRow() < 0)
        return;
    if (!workrights::MayDo(workrights::Work::RoomTransfer))
        return;
    if (ui::msgBox(rooms::Text::ConfirmRevoke(cellText(rooms::colPatientName)), ui::Buttons::YesNo, ui::Icon::None,
                   rooms::Text::RevokeTitle) != ui::Answer::Yes)
        return;
    ui::guarded(kWindow, QStringLiteral("cmdRevoke_Click"), 3, [this] {
        if (rooms::RevokeRequest(modAdmitPatient::userConnection(), cellText(rooms::colTransID), UserEmployeeCode))
            ui::msgBox(rooms::Text::Revoked, ui::Buttons::OK, ui::Icon::Information);
        else
            ui::msgBox(rooms::Text::RevokeNoLongerPending, ui::Buttons::OK, ui::Icon::Information);
    });
    // Read again after either answer, so a request that was no longer pending also leaves the
    // clerk with a current list.
    LoadRequestList();
}

void frmRoomTransferRequest::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget, unlike QDialog, has no Esc handling of its own.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
