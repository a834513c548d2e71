// The main window's opener of the list of discharge orders (menu "List of Discharge Orders", modal).
// The discharge status board opens from tool-bar button 12 with the other boards.
#include "mainwindow/frmMainNew.h"
#include "ui_frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"

#include <QAction>

void frmMainNew::connectDischargeOrderCommands()
{
    connect(m_ui->mnuListOfDischargeOrders, &QAction::triggered, this, [] {
        ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuListOfDischargeOrders_Click"), 1,
                    [] { ui::openWindow(QStringLiteral("frmViewHBPS")); });
    });
}
