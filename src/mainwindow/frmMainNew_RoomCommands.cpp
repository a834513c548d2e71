// The main window's openers of the room-status and room-information windows, and the room-transfer
// request check the room windows run when they close.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/RoomTransferPoll.h"

#include <QAction>
#include <QPointer>

void frmMainNew::connectRoomCommands()
{
    connect(m_ui->mnuRoomUpdate, &QAction::triggered, this, &frmMainNew::mnuRoomUpdate_Click);
    connect(m_ui->mnuRoomViewInfo, &QAction::triggered, this, &frmMainNew::mnuRoomViewInfo_Click);
    // The transfer window runs the request check once when it closes (the newest main window's).
    polls::RunRoomTransferPoll = [self = QPointer<frmMainNew>(this)] {
        if (self)
            self->tmrRoomTransfer_Timer();
    };
}

void frmMainNew::mnuRoomUpdate_Click()
{
    if (!workrights::MayDo(workrights::Work::UpdateRoomStatus))
        return;
    if (!LoadSelectedRoom())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuRoomUpdate_Click"), 2,
                [] { ui::openWindow(QStringLiteral("frmRoomStatus")); });
}

void frmMainNew::mnuRoomViewInfo_Click()
{
    if (!workrights::MayDo(workrights::Work::ViewRoomInfo))
        return;
    if (!LoadSelectedRoom())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuRoomViewInfo_Click"), 2,
                [] { ui::openWindow(QStringLiteral("frmRoomInfo")); });
}
