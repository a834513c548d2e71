// The main window's windows for looking things up: the update log of patient information.
#include "mainwindow/frmMainNew.h"

#include "services/windows/frmUserUpdate.h"

void frmMainNew::mnuUserUpdates_Click()
{
    // Modal, without filters; the start date is today.
    auto* log = new frmUserUpdate(this);
    log->setWindowModality(Qt::ApplicationModal);
    log->show();
}
