// The main window's utility commands: With Barcode, Trace Mode, defaults, Lock, Recompute Rooms.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QLabel>
#include <QSettings>

using namespace frmMainNew_detail;

void frmMainNew::connectUtilityCommands()
{
    connect(m_ui->mnuRecomputeRooms, &QAction::triggered, this, &frmMainNew::mnuRecomputeRooms_Click);
}

// ---------------------------------------------------------------- small commands

void frmMainNew::mnuWithBarcode_Click()
{
    using namespace modAdmitPatient;
    const bool on = m_ui->mnuWithBarcode->isChecked();
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("chkWithBarcode"), on ? QStringLiteral("True") : QStringLiteral("False"));
    m_withBarcode = on;
    isAllowBarcode = on;
}

void frmMainNew::mTest_Click()
{
    // The check mark is all: the printing and the admission form read it.
}

void frmMainNew::mDefaults_Click()
{
    ui::openWindow(QStringLiteral("frmDefaults"));
}

void frmMainNew::mnuLock_Click()
{
    // The work stays hidden until a user logs in again.
    m_ui->centralWidget->setVisible(false);
    const auto before = modAdmitPatient::ActiveUser;
    frmStandBy lock(this);
    lock.exec();
    m_ui->centralWidget->setVisible(true);
    if (modAdmitPatient::ActiveUser && modAdmitPatient::ActiveUser != before) {
        // The user who unlocked works now: their rights and their name, not the first user's.
        ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuLock_Click"), 1, [this] { ApplyUserRights(); });
        pnlUser->setText(QStringLiteral("User: ") +
                         modAdmitPatient::GetClerkName(modAdmitPatient::ActiveUser->employeecode()));
    }
    activateWindow();
    m_ui->grdPatient->setFocus();
}

void frmMainNew::mnuRecomputeRooms_Click()
{
    setCursor(Qt::WaitCursor);
    // One transaction for every room; a failure is shown and leaves the counters as they were.
    const bool done = ui::retrying([] { Patient_Data::sp_Adm_RecomputeRoom(connection()); });
    unsetCursor();
    if (done)
        ui::msgBox(QStringLiteral("Rooms are Recomputed"), ui::Buttons::OK, ui::Icon::Information);
}
