// The main window's commands that open the discharge, room-transfer and watcher windows on the
// selected patient, after checks of their own. A check that cannot be made stops its command with
// the error, so no window opens on what could not be checked.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/rules/StayChecks.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QLineEdit>

using namespace frmMainNew_detail;

namespace {
// These names are the keys ui::openWindow finds a window by, so a change here needs the same
// change where the window is registered.
const QString kDischargeWindow = QStringLiteral("frmDischarge");
const QString kTransferWindow = QStringLiteral("frmRoomTransfer");
const QString kWatcherWindow = QStringLiteral("frmWatcher");
} // namespace

// Call it once, after the form is set up. A plain connect does not look for an existing
// connection, so a second call would run each command twice for one click.
void frmMainNew::connectStayCommands()
{
    connect(m_ui->mnuAdmissionDischarge, &QAction::triggered, this, &frmMainNew::mnuAdmissionDischarge_Click);
    connect(m_ui->mnuAdmissionTransfer, &QAction::triggered, this, &frmMainNew::mnuAdmissionTransfer_Click);
    connect(m_ui->mnuAdmitNonPatient, &QAction::triggered, this, &frmMainNew::mnuAdmitNonPatient_Click);
    connect(m_ui->mnuDischargeNonPatient, &QAction::triggered, this, &frmMainNew::mnuDischargeNonPatient_Click);
}

// ---------------------------------------------------------------- discharge

void frmMainNew::mnuAdmissionDischarge_Click()
{
    // The right is asked before any patient is loaded or the database is read.
    if (!workrights::MayDo(workrights::Work::Discharge))
        return;
    using namespace modAdmitPatient;
    // The step reached so far, shown with a caught error: a failure while the CF4 is being
    // validated is reported as step 4.
    int line = 1;
    try {
        // LoadPatient tells the clerk when no patient is selected.
        if (!LoadPatient())
            return;
        line = 2;
        bool discharged = false;
        // The return value says whether the date could be read, and the argument carries the
        // answer. On false the error has been shown already, so the command just ends.
        if (!checkDischargeDate(discharged))
            return;
        if (discharged) {
            ui::msgBox(staychecks::Text::AlreadyDischarged, ui::Buttons::OK, ui::Icon::Critical);
            return;
        }
        line = 3;
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::clsCF4& cf4 = ActiveUser->TAVRENClasses().clsCF4;
        // The CF4 object is shared through the logged-in user, so it gets this admission and this
        // clerk before ValidateRequirements looks at it.
        cf4.IdNum = m_ui->txtIDNum->text();
        cf4.employeecode = ActiveUser->employeecode();
        line = 4;
        // The class library tells the clerk what the CF4 still lacks; the window says nothing more.
        if (RequiredCF4Entries && IsPhilHealthMember(m_ui->txtIDNum->text()) && !cf4.ValidateRequirements())
            return;
        line = 5;
        // With the setting on, the window opens without a look at the bill. Otherwise
        // checkBillDate opens it itself for a billed patient, so nothing is opened here. It also
        // returns true for a patient not yet billed, and the list is then still read again; only a
        // failed check skips that.
        if (isAllowDischargewithoutBillingDate)
            ui::openWindow(kDischargeWindow);
        else if (!checkBillDate())
            return;
        line = 7;
        // Whether or not the discharge was saved: the list shows the admissions as they are now.
        LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), kWindow, QStringLiteral("mnuAdmissionDischarge_Click"), line);
    }
}

// Drops the result: a failure has been shown by checkBillDate, and the caller learns nothing of
// it.
void frmMainNew::Procedure_CheckPatientBillDate()
{
    checkBillDate();
}

// Returns whether the bill could be checked, not whether the patient is billed. A billed patient
// gets the discharge window, an unbilled one a warning, and both return true.
bool frmMainNew::checkBillDate()
{
    int line = 1;
    try {
        const QString patientName = m_ui->txtPatientName->text();
        line = 2;
        switch (staychecks::BillStateOf(connection(), m_ui->txtIDNum->text())) {
        // No message here: without an admission the command opens nothing and still counts as
        // checked.
        case staychecks::BillState::NoAdmission: break;
        case staychecks::BillState::NotBilled:
            line = 4;
            ui::msgBox(staychecks::Text::NotYetBilled(patientName), ui::Buttons::OK, ui::Icon::Warning,
                       staychecks::Text::DischargeTitle);
            break;
        case staychecks::BillState::Billed:
            line = 5;
            ui::openWindow(kDischargeWindow);
            break;
        }
        return true;
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), kWindow, QStringLiteral("Procedure_CheckPatientBillDate"), line);
        return false;
    }
}

// False means either no discharge date or a failed check whose error was shown. Code that must
// tell the two apart calls checkDischargeDate, as the discharge command does.
bool frmMainNew::PatientAlreadyWithDcrDate()
{
    bool discharged = false;
    checkDischargeDate(discharged);
    return discharged;
}

bool frmMainNew::checkDischargeDate(bool& discharged)
{
    // Cleared first, so a failed read cannot leave the caller's earlier value standing as an
    // answer.
    discharged = false;
    try {
        discharged = staychecks::HasDischargeDate(connection(), m_ui->txtIDNum->text());
        return true;
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), kWindow, QStringLiteral("PatientAlreadyWithDcrDate"), 1);
        return false;
    }
}

// ---------------------------------------------------------------- room transfer

void frmMainNew::mnuAdmissionTransfer_Click()
{
    if (!workrights::MayDo(workrights::Work::RoomTransfer))
        return;
    // Comes before the request check, which goes by the admission number in txtIDNum.
    GetRowData();
    // A hospital that allows it (or leaves the setting NULL) transfers whatever is pending.
    if (modAdmitPatient::TransferBlockedByPendingRequests()) {
        // A failed look stops the transfer here, before m_pendingRequestFound is read: after a
        // failure that member still holds the answer of an earlier check.
        if (!checkPendingRequest())
            return;
        if (m_pendingRequestFound.toBool()) {
            ui::msgBox(staychecks::Text::PendingRequest(m_pendingRequestStation), ui::Buttons::OK,
                       ui::Icon::Information);
            return;
        }
    }
    // Loaded only once no pending request stands in the way, and before the window opens, since
    // the window reads CurrentAdmission.
    if (!LoadPatient())
        return;
    ui::guarded(kWindow, QStringLiteral("mnuAdmissionTransfer_Click"), 4, [this] {
        // The window fills itself from CurrentAdmission; nothing is set on it.
        PositionChildForm(ui::openWindow(kTransferWindow));
    });
}

// Leaves its answer in m_pendingRequestFound and m_pendingRequestStation; a failure is shown but
// not returned.
void frmMainNew::CheckWithPendingRequest()
{
    checkPendingRequest();
}

// Returns whether the look succeeded and puts the answer in the two members. If the query throws,
// neither member is changed, so they may be read only after true.
bool frmMainNew::checkPendingRequest()
{
    try {
        const std::optional<QString> station =
            Patient_Data::pendingRequestStation(connection(), m_ui->txtIDNum->text());
        m_pendingRequestFound = station.has_value();
        // With no request the station keeps its earlier text, so it has a meaning only while
        // m_pendingRequestFound is true.
        if (station)
            m_pendingRequestStation = *station;
        return true;
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), kWindow, QStringLiteral("CheckWithPendingRequest"), 1);
        return false;
    }
}

// ---------------------------------------------------------------- watchers

void frmMainNew::mnuAdmitNonPatient_Click()
{
    if (!workrights::MayDo(workrights::Work::AdmitWatcher))
        return;
    using namespace modAdmitPatient;
    ui::guarded(kWindow, QStringLiteral("mnuAdmitNonPatient_Click"), 1, [this] {
        GetRowData();
        // An admission number of blanks counts as none, and the command ends without a message.
        if (m_ui->txtIDNum->text().trimmed().isEmpty())
            return;
        // The mode and the hospital number are shared values of modAdmitPatient, not arguments, so
        // they must be set before the window opens. The discharge command below opens the same
        // window with the mode set to false.
        WatcherAdmitMode = true;
        WatcherRoomPreset = false;
        // The hospital number of the grid's current row.
        HospNumWatcher = m_model->text(currentGridRow(), patientlist::colHospNum).trimmed();
        ui::openWindow(kWatcherWindow);
    });
}

void frmMainNew::mnuDischargeNonPatient_Click()
{
    if (!workrights::MayDo(workrights::Work::DischargeWatcher))
        return;
    using namespace modAdmitPatient;
    ui::guarded(kWindow, QStringLiteral("mnuDischargeNonPatient_Click"), 1, [this] {
        GetRowData();
        if (m_ui->txtIDNum->text().trimmed().isEmpty())
            return;
        WatcherAdmitMode = false;
        WatcherRoomPreset = false;
        // Looked up by the admission number, where the admit command takes the grid's cell. If the
        // lookup throws, the window is not opened.
        HospNumWatcher = staychecks::AdmissionHospNum(connection(), m_ui->txtIDNum->text());
        ui::openWindow(kWatcherWindow);
    });
}
