// The patient's mirror of the admission form. While "Mirror Form" or "Mirror Form v2" is ticked (and
// the form is ready), tmrMirror refreshes every two seconds:
//   - "Mirror Form": the class library's mirror shows the form itself;
//   - "Mirror Form v2": the verification window frmAdmitVerify shows the patient's entries, printed
//     anew in two columns at fixed places of its background picture.
// A refresh never shows a box of its own: a failure ends that refresh, and the next one tries again.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmAdmitVerify.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cmath>
#include <exception>

namespace {

bool ticked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

} // namespace

void frmAdmitPatient::tmrMirror_Timer()
{
    // A form hidden (behind a Lock, or held back after one) shows the patient nothing either.
    if (!isVisible())
        return;
    // A box that a refresh brings up (the verification window's picture) runs its own event loop, in
    // which the timer goes on: that refresh finishes first.
    if (m_mirrorRefreshing)
        return;
    m_mirrorRefreshing = true;
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_mirrorRefreshing};

    if (ticked(m_ui->chkMirrorForm) && modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser->TAVRENClasses().mirrorform(this);
    if (!ticked(m_ui->chkMirrorFormV2))
        return;
    try {
        RefreshVerification();
    } catch (const std::exception&) {
        // The next refresh, two seconds on, tries again.
    }
}

void frmAdmitPatient::RefreshVerification()
{
    frmAdmitVerify* verify = frmAdmitVerify::instance();
    if (!verify->isVisible()) {
        verify->showBeside(this);
        // The clerk goes on typing in the form.
        activateWindow();
    }
    verify->txtVer()->hide();
    verify->clearPrinted();

    const Ui::frmAdmitPatient& u = *m_ui;
    auto at = [this](int x, int y) {
        m_mirrorX = qint16(x);
        m_mirrorY = qint16(y);
    };
    // The first column: the patient.
    at(300, 220);
    PrintMirrorLine(txtPatientName[0]->text());
    PrintMirrorLine(txtPatientName[1]->text());
    PrintMirrorLine(txtPatientName[2]->text());
    if (optSex[0]->isChecked())
        PrintMirrorLine(QStringLiteral("Male"));
    if (optSex[1]->isChecked())
        PrintMirrorLine(QStringLiteral("Female"));
    PrintMirrorLine(u.txtAge->text());
    PrintMirrorLine(u.txtBirthDate->displayText());
    PrintMirrorLine(txtPersonal[0]->text());
    PrintMirrorLine(u.cboCivilStatus->currentText());
    PrintMirrorLine(txtPersonal[7]->text());
    PrintMirrorLine(txtPersonal[6]->text());
    PrintMirrorLine(optHospPlan[0]->isChecked() ? QStringLiteral("Personal") : QStringLiteral("Company"));
    PrintMirrorLine(QString());
    m_mirrorX = 100;
    PrintMirrorLine(!txtAccount[1]->text().isEmpty() ? txtAccount[1]->text() : txtAccountII[1]->text());
    // The second column: the address and how to reach the patient.
    at(940, 220);
    PrintMirrorLine(QString());
    m_mirrorX = 720;
    PrintMirrorLine(txtPersonal[1]->text());
    m_mirrorX = 940;
    PrintMirrorLine(txtPersonal[3]->text());
    PrintMirrorLine(txtPersonal[4]->text());
    PrintMirrorLine(u.txtZipcode->text());
    PrintMirrorLine(u.txtCellNumber->text());
    PrintMirrorLine(u.txtemail->text());
    // The emergency contact.
    at(940, 480);
    PrintMirrorLine(u.ctlContactE->ContactName());
    PrintMirrorLine(u.ctlContactE->Relationship());
    PrintMirrorLine(u.ctlContactE->Address());
    PrintMirrorLine(u.ctlContactE->Tel());
}

void frmAdmitPatient::PrintMirrorLine(const QString& value)
{
    frmAdmitVerify* verify = frmAdmitVerify::current();
    if (!verify)
        return;
    verify->print(QPoint(m_mirrorX, m_mirrorY), value.trimmed());
    // 28.5 pixels a line, rounded half to even: from an even start the lines stand 28 apart.
    m_mirrorY = qint16(std::nearbyint(m_mirrorY + 28.5));
}

void frmAdmitPatient::CloseMirrorOnUnload()
{
    if (ticked(m_ui->chkMirrorFormV2))
        if (frmAdmitVerify* verify = frmAdmitVerify::current())
            verify->close();
}
