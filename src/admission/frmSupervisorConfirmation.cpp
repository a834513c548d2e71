/*
 * Runs a modal check of a user ID and password and keeps the outcome in blnUserVerifies and
 * m_supervisorID for the caller. exec clears both, Confirm or Enter goes through VerifySupervisor,
 * and an accepted check closes the dialog. m_checkFailed carries from VerifySupervisor to
 * cmdConfirm_Click whether a negative result was a refusal or a check that could not be made.
 */
#include "admission/frmSupervisorConfirmation.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/user/DepartmentAccess.h"
#include "platform/user/SupervisorConfirmation.h"
#include "services/modAdmitPatient.h"
#include "ui_frmSupervisorConfirmation.h"

#include <QScreen>
#include <stdexcept>

frmSupervisorConfirmation::frmSupervisorConfirmation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::frmSupervisorConfirmation>())
{
    m_ui->setupUi(this);
    // A paste past a box's limit is not taken, and the box says so.
    ui::announceLengthLimits(this);
    setModal(true);
    connect(m_ui->cmdConfirm, &QPushButton::clicked, this, &frmSupervisorConfirmation::cmdConfirm_Click);
    connect(m_ui->txtAccessCode, &QLineEdit::returnPressed, this, &frmSupervisorConfirmation::cmdConfirm_Click);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmSupervisorConfirmation::Command2_Click);
}

frmSupervisorConfirmation::~frmSupervisorConfirmation() = default;

// Clearing here and not in the constructor keeps an earlier acceptance from counting when the same
// dialog object is shown again. show() or open() would bypass this reset.
int frmSupervisorConfirmation::exec()
{
    blnUserVerifies = false;
    m_supervisorID.clear();
    return QDialog::exec();
}

void frmSupervisorConfirmation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
    // Typing starts in the user ID box at every showing, whichever box had the focus last.
    m_ui->txtUserID->setFocus();
}

bool frmSupervisorConfirmation::VerifySupervisor()
{
    using modAdmitPatient::ActiveUser;
    blnUserVerifies = false;
    const QString userID = m_ui->txtUserID->text().trimmed();
    bool accepted = false;
    // Having no logged-in user is thrown like a database error, so it counts as a failed check and
    // not as a refused password.
    m_checkFailed = !ui::guarded(kWindow, QStringLiteral("VerifySupervisor"), 0, [&] {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        // The password as typed, without the blanks before and after it.
        accepted = Patient_Data::sp_Adm_SupervisorConfirmation(ActiveUser->sqlconnection(), userID,
                                                               modAdmitPatient::TrimBlanks(m_ui->txtAccessCode->text()));
    });
    if (!accepted) {
        if (ActiveUser && !m_checkFailed)
            ActiveUser->addlog(QStringLiteral("Supervisor confirmation refused for user ID \"%1\"").arg(userID));
        return false;
    }
    // The flag and the ID are set together, and the ID kept is the trimmed one that was checked,
    // not the raw text of the box.
    blnUserVerifies = true;
    m_supervisorID = userID;
    return true;
}

void frmSupervisorConfirmation::cmdConfirm_Click()
{
    if (VerifySupervisor()) {
        accept();
        return;
    }
    if (!m_checkFailed) // a check that could not be made has shown its error
        ui::msgBox(user::UnauthorizedUser, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
}

// Esc goes to reject() without passing through here; the flag is then still false from exec or
// from the last refused try.
void frmSupervisorConfirmation::Command2_Click()
{
    blnUserVerifies = false;
    reject();
}
