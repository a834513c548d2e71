/*
 * Lists possible duplicate patients and records how the clerk decided. exec() resets the outcome
 * and fills the grid, either from records handed in or by its own read. The handlers then set the
 * outcome and Cancelled before they close the dialog, so the caller finds both ready when exec()
 * returns. A picked patient is passed on through widgets of the main window; a new record first
 * needs the clerk's access code.
 */
#include "admission/frmPatientMatch.h"

#include "admission/frmAdmitPatient.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/user/DepartmentAccess.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmPatientMatch.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <stdexcept>

frmPatientMatch::frmPatientMatch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::frmPatientMatch>())
{
    m_ui->setupUi(this);
    setModal(true);
    // The password frame appears only after cmdAdmit_Click(), and each way out of it hides it
    // again.
    m_ui->FrmPasswordConfirm->hide();
    m_ui->txtInfo->setPlainText(
        QStringLiteral("The system has found existing patient records that are possible "
                       "matches.\r\nTo avoid duplicate records double-click the correct "
                       "patient above.\r\nor click NEW to create a new patient master record."));
    connect(m_ui->grdPatientMatch, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { grdPatientMatch_DblClick(row); });
    connect(m_ui->cmdAdmit, &QPushButton::clicked, this, &frmPatientMatch::cmdAdmit_Click);
    connect(m_ui->cmdConfirm, &QPushButton::clicked, this, &frmPatientMatch::cmdConfirm_Click);
    connect(m_ui->txtAccessCode, &QLineEdit::returnPressed, this, &frmPatientMatch::cmdConfirm_Click);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmPatientMatch::Command2_Click);
    connect(m_ui->cmdNo, &QPushButton::clicked, this, &frmPatientMatch::cmdNo_Click);
}

frmPatientMatch::~frmPatientMatch() = default;

int frmPatientMatch::exec()
{
    m_outcome = Outcome::Open;
    // m_matchesGiven is never reset, so after one call of Matches() each later exec() shows the
    // list held without reading.
    if (m_matchesGiven)
        showMatches();
    else
        LoadPatientMatch();
    return QDialog::exec();
}

void frmPatientMatch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        // move() places the outer frame, title bar included, so the centring is worked out on the
        // frame's rectangle and not on the inner area.
        move(frame.topLeft());
    }
}

void frmPatientMatch::LoadPatientMatch()
{
    // Cleared before the read, so a failure cannot leave the records of an earlier patient in the
    // list.
    m_matches.clear();
    ui::guarded(kWindow, QStringLiteral("LoadPatientMatch"), 0, [&] {
        using modAdmitPatient::ActiveUser;
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        // The month comes first: 03/04/1980 is 4 March 1980. Text that does not fit the pattern
        // gives an invalid date, which is passed on as it is.
        const QDate day = QDate::fromString(m_birthDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
        m_matches = admission::PatientMatches(ActiveUser->sqlconnection(), m_lastName, day,
                                              modAdmitPatient::clerkMayViewConfidential());
    });
    showMatches();
}

void frmPatientMatch::showMatches()
{
    QTableWidget* grid = m_ui->grdPatientMatch;
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QStringLiteral("HOSPNUM"), QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"),
                                     QStringLiteral("MIDDLENAME"), QStringLiteral("BIRTHDATE"),
                                     QStringLiteral("ADDRESS")});
    const int widths[] = {1000, 1800, 1800, 1800, 1500, 5000};
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, ui::twips(widths[c]));
    grid->verticalHeader()->hide();
    grid->setRowCount(int(m_matches.size()));
    // Row r must show m_matches[r], because grdPatientMatch_DblClick() uses the clicked row as the
    // index into that list. Sorting the grid alone would make a click pick another patient.
    for (int r = 0; r < m_matches.size(); ++r) {
        const admission::PatientMatch& m = m_matches[r];
        const QString cells[] = {m.hospNum, m.lastName, m.firstName, m.middleName, m.birthDate, m.address};
        for (int c = 0; c < 6; ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void frmPatientMatch::grdPatientMatch_DblClick(int row)
{
    // The method is public and can be called with any row, so the index is checked here.
    if (row < 0 || row >= m_matches.size())
        return;
    const admission::PatientMatch& m = m_matches[row];
    // A masked patient is not re-admitted by this clerk: the form would show his whole record.
    if (m.masked) {
        ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                   confidential::NoPermissionTitle);
        return;
    }
    const QString name = admission::PatientFullName(m.lastName, m.firstName, m.middleName);
    if (ui::msgBox(QStringLiteral("Are you sure that ") + name + QStringLiteral(" is the patient you are admitting?"),
                   ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // A record with a blank number cannot be re-admitted: the window stays open and the outcome
    // unchanged.
    const QString hospNum = m.hospNum.trimmed();
    if (hospNum.isEmpty())
        return;
    m_outcome = Outcome::Picked;
    Cancelled = false;
    // accept() hides the dialog, but exec() returns only after this handler ends. Processing the
    // waiting events lets the closing take effect before the main window is filled. The name and
    // number used below are copies, so they do not depend on the list any more.
    accept();
    QCoreApplication::processEvents();
    // The main window's re-admit frame takes the patient; its timer admits him once the duplicate
    // check and this window have ended.
    if (QWidget* main = ui::mainWindow()) {
        auto* hospNumBox = main->findChild<QLineEdit*>(QStringLiteral("txtHospNumR"));
        auto* nameBox = main->findChild<QLineEdit*>(QStringLiteral("txtPatientNameR"));
        auto* frame = main->findChild<QGroupBox*>(QStringLiteral("fraReadmit"));
        auto* timer = main->findChild<QTimer*>(QStringLiteral("tmrReadmit"));
        // All four widgets are needed. The boxes are filled before the timer starts, so its
        // handler never finds them half filled. They are looked up by object name, so renaming one
        // in the main window ends the hand-over without an error.
        if (hospNumBox && nameBox && frame && timer) {
            hospNumBox->setText(hospNum);
            nameBox->setText(name);
            frame->show();
            frame->raise();
            timer->start();
        }
    }
}

void frmPatientMatch::cmdAdmit_Click()
{
    using modAdmitPatient::ActiveUser;
    // The clerk can enter only the access code: the user ID is the logged-in employee's and is
    // read-only. With no user logged in the ID stays empty, and the check that follows raises an
    // error.
    m_ui->FrmPasswordConfirm->show();
    m_ui->txtUserID->setText(ActiveUser ? ActiveUser->employeecode() : QString());
    m_ui->txtUserID->setReadOnly(true);
    m_ui->txtAccessCode->clear();
    m_ui->txtAccessCode->setFocus();
}

bool frmPatientMatch::CheckUserDepartmentAccess()
{
    // Stays false when the check throws, so a failed call counts as a refusal and
    // cmdConfirm_Click() also shows its refusal message.
    bool accepted = false;
    ui::guarded(kWindow, QStringLiteral("CheckUserDepartmentAccess"), 0, [&] {
        using modAdmitPatient::ActiveUser;
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        // Spaces around the ID and the code are dropped before the check, so " 1234 " is tested as
        // "1234".
        accepted = Patient_Data::sp_Adm_User_Department_Access(
            ActiveUser->sqlconnection(), m_ui->txtUserID->text().trimmed(), m_ui->txtAccessCode->text().trimmed());
    });
    return accepted;
}

void frmPatientMatch::cmdConfirm_Click()
{
    if (CheckUserDepartmentAccess()) {
        // The admission form may not be open; the outcome is then still NewRecord.
        if (frmAdmitPatient* form = frmAdmitPatient::current())
            form->EnableAdmTab();
        m_ui->txtAccessCode->clear();
        m_ui->FrmPasswordConfirm->hide();
        m_outcome = Outcome::NewRecord;
        Cancelled = false;
        accept();
        return;
    }
    // After a refusal the dialog stays open with its outcome unchanged, and the clerk must start
    // again from the new-record button.
    m_ui->txtAccessCode->clear();
    ui::msgBox(user::UnauthorizedUser, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
    m_ui->FrmPasswordConfirm->hide();
}

void frmPatientMatch::Command2_Click()
{
    // Gives up only the password entry. The list stays open, and the typed code does not remain in
    // the hidden box.
    m_ui->txtAccessCode->clear();
    m_ui->FrmPasswordConfirm->hide();
}

void frmPatientMatch::cmdNo_Click()
{
    Cancelled = true;
    m_outcome = Outcome::Cancelled;
    // Names the base class on purpose: a plain reject() would call the override below, which calls
    // this method again without end.
    QDialog::reject();
}

void frmPatientMatch::reject()
{
    // Esc reaches the dialog through reject(), so it sets the same outcome as the Cancel button.
    cmdNo_Click();
}
