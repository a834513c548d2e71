// The pre-admission checks of a returning patient (CheckPatientBeforeAdmission, one second after
// LoadData): blacklist, old unpaid accounts, an absconded stay, a PhilHealth confinement within 90
// days, and the newborn log's sick-baby tag, in that order.
#include "admission/frmAdmitPatient.h"
#include "admission/rules/PreAdmissionChecks.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBlocklisted.h"
#include "ui_frmAdmitPatient.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

using namespace modAdmitPatient;
using namespace admission;

QString frmAdmitPatient::GetPatientFullName() const
{
    return PatientFullName(txtPatientName[0]->text(), txtPatientName[1]->text(), txtPatientName[2]->text());
}

// Reads the balance of the hospital number on the form and reports back through
// ContinueWithUnpaidBill, not a return value. The caller sets that flag to true first, so a path
// that opens no window leaves the admission free to go on.
void frmAdmitPatient::Proc_ComputePatientsOldAccounts()
{
    // One trimmed copy serves both the read and the window, so the two concern the same patient
    // even if the events processed below change the box.
    const QString hospNum = m_ui->txtHospNum->text().trimmed();
    if (hospNum.isEmpty())
        return;
    auto showBalanceCheck = [&] {
        frmBalanceCheck window(this);
        window.txtHospNum()->setText(hospNum);
        window.txtPatientName()->setText(GetPatientFullName());
        window.exec();
    };
    // Override cursors stack, so each way out of the read must restore this one exactly once, and
    // before a window opens, or the wait cursor would stay over it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    std::optional<Money> balance;
    try {
        balance = OldAccountsBalance(db(), hospNum);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::msgBox(QStringLiteral(" Proc_ComputePatientsOldAccounts ") + ui::errorDescription(e) +
                   QStringLiteral("at line 3"));
        // What the patient owes is not known: the admission goes on only with the unpaid-bill
        // window's Yes, confirmed by the clerk's password.
        ContinueWithUnpaidBill = false;
        showBalanceCheck();
        return;
    }
    QApplication::restoreOverrideCursor();
    // No balance to report: the info line and the flag stay as they were.
    if (!balance)
        return;
    m_ui->txtInfo->setText(m_ui->txtInfo->text() + QStringLiteral("bal: ") + balance->toPlainText());
    // A balance of zero or below is still written to the info line but opens no window; only an
    // amount above zero does.
    if (*balance > Money())
        showBalanceCheck();
}

// Runs only for a known patient with a new admission. The checks share the refused flag: the first
// one that sets it makes the later ones return at once, and the form is closed once, at the end.
void frmAdmitPatient::CheckPatientBeforeAdmission()
{
    FormState& s = state();
    if (s.NewPatient || !s.NewAdmission)
        return;
    const QString procedure = QStringLiteral("CheckPatientBeforeAdmission");
    bool refused = false;
    // A check that fails stops the admission: its error is shown and the form closes.
    auto check = [&](int line, auto&& work) {
        if (refused)
            return;
        if (!ui::guarded(kWindow, procedure, line, work))
            refused = true;
    };

    check(2, [&] {
        // Only the exact code "B" counts; the box then shows the word in its place.
        if (m_ui->txtPatientStatus->text() != u"B")
            return;
        m_ui->txtPatientStatus->setText(QStringLiteral("Blacklisted"));
        QPalette p = m_ui->txtPatientStatus->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
        m_ui->txtPatientStatus->setPalette(p);
        m_ui->txtPatientStatus->setAutoFillBackground(true);
        AddInfo(CheckText::BlacklistNote);
        if (!isAllowAdmitBlockListed) {
            ui::msgBox(CheckText::BlacklistRefused(GetPatientFullName()), ui::Buttons::OK, ui::Icon::Warning,
                       CheckText::BlacklistTitle);
            refused = true;
            return;
        }
        frmBlocklisted window(this);
        window.exec();
        // Closing the question without a Yes refuses too.
        if (ui::msgBox(CheckText::BlacklistQuestion(GetPatientFullName()), ui::Buttons::YesNo, ui::Icon::Warning,
                       CheckText::BlacklistTitle) != ui::Answer::Yes)
            refused = true;
    });
    check(3, [&] {
        // Must come before the call, which clears the flag only when the balance can't be read.
        ContinueWithUnpaidBill = true;
        Proc_ComputePatientsOldAccounts();
        if (!ContinueWithUnpaidBill)
            refused = true;
    });
    check(4, [&] {
        const std::optional<AbscondedStay> stay = AbscondedStayOf(db(), m_ui->txtHospNum->text());
        // Without an absconded stay the question is skipped and the admission goes on.
        if (stay && ui::msgBox(CheckText::Absconded(stay->admDate, stay->dcrDate, stay->idNum), ui::Buttons::YesNo,
                               ui::Icon::Critical, QStringLiteral("WARNING")) != ui::Answer::Yes)
            refused = true;
    });
    check(5, [&] {
        if (blnPrevious_PHICConfinementWithin90days())
            refused = true;
    });
    check(6, [&] {
        // This check refuses only if its read fails: a tagged baby locks the well-baby options and
        // the clerk is told.
        if (!TaggedSickBaby(db(), m_ui->txtHospNum->text()))
            return;
        for (QRadioButton* option : optWellBaby)
            option->setEnabled(false);
        ui::msgBox(CheckText::SickBaby);
    });
    if (refused) {
        // Set before Unload, so that code run by the closing already finds the refusal.
        s.PreAdmissionRefused = true;
        Unload();
    }
}
