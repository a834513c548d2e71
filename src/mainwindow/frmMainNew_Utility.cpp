// The main window's utility commands: With Barcode, Trace Mode, defaults, Lock.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QLabel>
#include <QSettings>

using namespace frmMainNew_detail;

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
