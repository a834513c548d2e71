// The main window's report menu and the user rights that switch its commands.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/rules/UserRights.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

using namespace frmMainNew_detail;

void frmMainNew::Proc_LoadReportSetup()
{
    using namespace modAdmitPatient;
    for (const ReportItem& r : kReportItems) {
        const QString flag = QString::fromLatin1(r.flag);
        // The second read of OtherTypeOfAdmissionSummaryReport governs "Type Of Admission Summary Report".
        const bool shown =
            flag == u"OtherTypeOfAdmissionSummaryReport2" ? OtherTypeOfAdmissionSummaryReport2 : ReportFlag(flag);
        const QString name = QString::fromLatin1(r.item);
        if (auto* menu = findChild<QMenu*>(name)) // a submenu hides the items under it
            menu->menuAction()->setVisible(shown);
        else if (auto* a = findChild<QAction*>(name))
            a->setVisible(shown);
    }
}

void frmMainNew::ApplyUserRights()
{
    using namespace modAdmitPatient;
    // Everything a right guards goes off first: a failure below leaves it off.
    m_rights.clear();
    for (int i : {0, 1, 3, 4, 5, 6, 2, 7})
        cmdToolBar.at(i)->setEnabled(false);
    auto command = [this](int right) -> QAction* {
        const QString name = QString::fromLatin1(kRightCommands[right]);
        if (auto* menu = findChild<QMenu*>(name))
            return menu->menuAction();
        return findChild<QAction*>(name);
    };
    for (int r = userrights::FirstRight; r <= userrights::LastRight; ++r)
        if (QAction* a = command(r))
            a->setEnabled(false);
    if (!ActiveUser)
        return;
    m_rights = userrights::ReadUserRights(ActiveUser->sqlconnection(), ActiveUser->employeecode());
    for (int r : m_rights) {
        QAction* a = command(r);
        // A whole menu opens with its right; a command also needs its window to be built.
        if (a && (a->menu() || IsCommandBuilt(a->objectName())))
            a->setEnabled(true);
    }
    applyListKind(m_isPatientView);
}
