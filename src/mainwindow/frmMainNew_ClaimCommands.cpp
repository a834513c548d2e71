// The main window's openers of the reservation list, the class library's CF4 entries and the
// e-claims component's eligibility check. The CF4 and eligibility commands act on the patient
// selected in the list only.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QLineEdit>

using namespace frmMainNew_detail;

void frmMainNew::connectClaimCommands()
{
    connect(m_ui->mnuCF4, &QAction::triggered, this, &frmMainNew::mnuCF4_Click);
    connect(m_ui->mnuMemberEligibility, &QAction::triggered, this, &frmMainNew::mnuMemberEligibility_Click);
    connect(m_ui->mnuPendingRoomReservation, &QAction::triggered, this, &frmMainNew::mnuPendingRoomReservation_Click);
}

void frmMainNew::mnuCF4_Click()
{
    using namespace modAdmitPatient;
    // The CF4 entries show the patient in full: a confidential one only to a user who may see him.
    if (!TakeSelectedPatient() || !MayViewSelectedPatient())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuCF4_Click"), 2, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::clsCF4& cf4 = ActiveUser->TAVRENClasses().clsCF4;
        cf4.IdNum = m_ui->txtIDNum->text();
        cf4.StationID = StationName;
        cf4.Title = QStringLiteral("CF4 Entries");
        // The clerk at work now enters them (and is the one the window's save asks about).
        cf4.employeecode = ActiveUser->employeecode();
        cf4.showEntry();
    });
}

void frmMainNew::mnuMemberEligibility_Click()
{
    using namespace modAdmitPatient;
    if (!TakeSelectedPatient() || !MayViewSelectedPatient())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuMemberEligibility_Click"), 2, [this] {
        // Start-up makes the component only while e-claims checking is on.
        if (!EClaims)
            throw std::runtime_error("E-claims checking is not switched on for this hospital.");
        EClaims->OpenEligibilityCheck(m_ui->txtIDNum->text());
    });
}

// File, "Room Reservation" (F4): the one list this menu item opened comes to the front while it is
// open; otherwise a new one opens. (Tool-bar button 14 opens a list of its own at each click.)
void frmMainNew::mnuPendingRoomReservation_Click()
{
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuPendingRoomReservation_Click"), 1, [this] {
        if (m_reservationList && m_reservationList->isVisible()) {
            m_reservationList->showNormal();
            m_reservationList->raise();
            m_reservationList->activateWindow();
            return;
        }
        m_reservationList = ui::openWindow(QStringLiteral("frmPendingRoomReservation"));
    });
}
