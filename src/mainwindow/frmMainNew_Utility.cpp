// The main window's utility commands: With Barcode, Trace Mode, defaults, Lock, Recompute Rooms,
// Stop, the report-caller choice, program updates, the Help menu, the admission package charge and
// the room-transfer log.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>

using namespace frmMainNew_detail;

void frmMainNew::connectUtilityCommands()
{
    connect(m_ui->mnuRecomputeRooms, &QAction::triggered, this, &frmMainNew::mnuRecomputeRooms_Click);
    connect(m_ui->mnuNewStop, &QAction::triggered, this, &frmMainNew::mnuNewStop_Click);
    connect(m_ui->mReportCallerv2, &QAction::triggered, this, &frmMainNew::mReportCallerv2_Click);
    connect(m_ui->mUpdateModule, &QAction::triggered, this, &frmMainNew::mUpdateModule_Click);
    connect(m_ui->mnuHelpAbout, &QAction::triggered, this, &frmMainNew::mnuHelpAbout_Click);
    connect(m_ui->mnuHelpContents, &QAction::triggered, this, &frmMainNew::mnuHelpContents_Click);
    connect(m_ui->mnuHelpSearchForHelpOn, &QAction::triggered, this, &frmMainNew::mnuHelpSearchForHelpOn_Click);
    connect(m_ui->mPostCharge, &QAction::triggered, this, &frmMainNew::mPostCharge_Click);
    connect(m_ui->mListRoomTransfers, &QAction::triggered, this, &frmMainNew::mListRoomTransfers_Click);
}

// ---------------------------------------------------------------- small commands

void frmMainNew::mnuWithBarcode_Click()
{
    using namespace modAdmitPatient;
    const bool on = m_ui->mnuWithBarcode->isChecked();
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    // The admission form's check box reads it: "1" ticked, "0" not (the separate "Barcode" key, written
    // when the window closes, keeps its "True"/"False").
    s.setValue(QStringLiteral("chkWithBarcode"), on ? QStringLiteral("1") : QStringLiteral("0"));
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
    // The work stays hidden until a user logs in again: this window's own, and every other window of
    // the program, tool windows included.
    ui::hideWork(this);
    m_ui->centralWidget->setVisible(false);
    const auto before = modAdmitPatient::ActiveUser;
    frmStandBy lock(this);
    lock.exec();
    m_ui->centralWidget->setVisible(true);
    if (modAdmitPatient::ActiveUser && modAdmitPatient::ActiveUser != before) {
        // The user who unlocked works now: their rights and their name, not the first user's, and the
        // list read again as they would have it read.
        ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuLock_Click"), 1, [this] { ApplyUserRights(); });
        pnlUser->setText(QStringLiteral("User: ") +
                         modAdmitPatient::GetClerkName(modAdmitPatient::ActiveUser->employeecode()));
        // Read here, the window waiting for it: the list read for the clerk before her is not shown
        // to her while hers is on its way.
        loadList(QStringLiteral("Refresh"), false);
    }
    // The rights of the clerk who unlocked, as they are stored now (she may be the same clerk, and a
    // right taken from her meanwhile): a failed look shows no confidential patient and gives back no
    // window that needs a right.
    ui::ClerkAtUnlock clerk;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mnuLock_Click"), 2, [&] {
        if (!modAdmitPatient::ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        clerk.mayViewConfidential = modAdmitPatient::clerkMayViewConfidential();
        clerk.rights = workrights::StoredRights(connection(), modAdmitPatient::ActiveUser->employeecode());
    });
    m_ui->grdPatient->setFocus();
    // The windows come back above this one, in the order they stood in, the one the clerk worked in
    // active again (this one when none of them is back); those she may not have stay held back.
    ui::showWorkAgain(clerk);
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

void frmMainNew::mnuNewStop_Click()
{
    m_ui->mnuNewStop->setEnabled(false);
}

void frmMainNew::mReportCallerv2_Click()
{
    // The item's check mark has turned already (it is a checkable item); the report engine follows it.
    QSettings tavren(QCoreApplication::organizationName(), QStringLiteral("TAVREN"));
    tavren.beginGroup(QStringLiteral("ComputerSetup"));
    tavren.setValue(QStringLiteral("ReportCallerv2"),
                    m_ui->mReportCallerv2->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMainNew::mUpdateModule_Click()
{
    try {
        // A component of its own, not the user logged in.
        user::clsWenlocke updater;
        updater.GetUpdates(QCoreApplication::applicationDirPath(), QStringLiteral("QUORVANDE"),
                           QStringLiteral("Quorvande.exe"), true);
    } catch (const std::exception& e) {
        techLog(QStringLiteral("Program updates failed: ") + errorText(e));
        ui::msgBox(QStringLiteral("Update Wenlocke.dll first."));
    }
}

void frmMainNew::mnuHelpAbout_Click()
{
    ui::msgBox(QStringLiteral("Version ") + modAdmitPatient::ProgramVersion());
}

void frmMainNew::mnuHelpContents_Click()
{
    ui::msgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
               ui::Buttons::OK, ui::Icon::Information, windowTitle());
}

void frmMainNew::mnuHelpSearchForHelpOn_Click()
{
    mnuHelpContents_Click();
}

void frmMainNew::mPostCharge_Click()
{
    using namespace modAdmitPatient;
    // Only the patient selected in the list: never the header boxes' last patient in its place.
    if (!TakeSelectedPatient())
        return;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mPostCharge_Click"), 2, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QString(), false);
        lib.clsbilling.UserID = ActiveUser->employeecode();
        QString package = AutoChargeAdmissionPackageID;
        const classlib::ChargePosting answer = lib.clsbilling.postchargespackage(package);
        ui::msgBox(answer.message, ui::Buttons::OK, answer.posted ? ui::Icon::Information : ui::Icon::Warning);
    });
}

void frmMainNew::mListRoomTransfers_Click()
{
    using namespace modAdmitPatient;
    ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("mListRoomTransfers_Click"), 1, [] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
        classlib::clsBrowse& browse = lib.Tvrn.PROGRAM.browse;
        browse.Init();
        browse.PropTable = QStringLiteral("tbAdmRoomTransfer");
        browse.PropDatabaseName = QStringLiteral("PATIENT_DATA");
        browse.PropWindowTitle = QStringLiteral("Room Transfer Log");
        browse.PropFieldList = QStringLiteral(
            "[IDNum],[OldRoomID],[OldStationID],[NewRoomID],[NewStationID],[TransferDate],[AdmitClerk],[OldRoomRate],"
            "[Reason]");
        browse.PropDateFilterField = QStringLiteral("TransferDate");
        browse.PropParentWindow = lib.ParentForm;
        browse.PropFieldNameID = QStringLiteral("IDNum");
        browse.PropFieldNameDesc = QStringLiteral("OldRoomID");
        browse.PropFormUseOnlyBrowseFields = true;
        // The View menu's item: the log comes back after a Lock only to a clerk who holds that menu's right.
        browse.PropUserRight = workrights::RightOf(workrights::Work::View);
        lib.Tvrn.PROGRAM.newbrowse();
    });
}
