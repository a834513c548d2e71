// The admission form's PhilHealth member search and its SMS choices.
//
// The member search ("Search" beside the patient's PIN and beside the PhilHealth number) opens
// frmSelectMember and writes the member it gives: the PIN search fills the PIN, and the PhilHealth
// number too while the patient is the member ("Self"); the number search fills the number.
//
// The SMS choices belong to the admission on the form. This opening of the form holds them from the
// first time the clerk opens "SMS setting": a new admission starts with none chosen, a stored
// admission with what it stored. The save writes them with the admission; a stored admission whose
// choices were not opened keeps what it stored, and a new admission stores none chosen ("0000").
#include "admission/frmAdmitPatient.h"
#include "admission/frmSMS.h"
#include "admission/frmSelectMember.h"
#include "admission/rules/SmsChoices.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "ui_frmAdmitPatient.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

void frmAdmitPatient::connectMemberPickAndSMS()
{
    for (int index = 0; index < cmdSelectMemberNumber.size(); ++index)
        connect(cmdSelectMemberNumber[index], &QPushButton::clicked, this,
                [this, index] { cmdSelectMemberNumber_Click(index); });
    connect(m_ui->btnSMS, &QPushButton::clicked, this, &frmAdmitPatient::btnSMS_Click);
}

// ---------------------------------------------------------------- the member search

void frmAdmitPatient::cmdSelectMemberNumber_Click(int index)
{
    frmSelectMember pick(this);
    pick.strMode = index == 0 ? QStringLiteral("1") : QStringLiteral("2");
    pick.Form_Load();
    if (!pick.pickedNumber()) {
        pick.txtSearch()->setText(m_ui->txtPHICNum->text());
        pick.exec();
    }
    if (const std::optional<QString> number = pick.pickedNumber())
        TakeMemberNumber(pick.strMode, *number);
}

void frmAdmitPatient::TakeMemberNumber(const QString& mode, const QString& memberNumber)
{
    if (mode == u"1") {
        m_ui->txtPHICPIN->setText(memberNumber);
        if (optPHIC_MedicareMember.value(0) && optPHIC_MedicareMember[0]->isChecked())
            m_ui->txtPHICNum->setText(memberNumber);
    } else if (mode == u"2") {
        m_ui->txtPHICNum->setText(memberNumber);
    } else {
        return;
    }
    noteEntry();
}

// ---------------------------------------------------------------- the SMS choices

void frmAdmitPatient::btnSMS_Click()
{
    const QString cellNumber = m_ui->txtCellNumber->text().trimmed();
    if (cellNumber.isEmpty()) {
        ui::msgBox(kNoCellNumber);
        return;
    }
    if (!allDigits(cellNumber)) {
        ui::msgBox(kWrongCellNumber);
        return;
    }
    if (!m_smsChoices) {
        // The first opening for this admission: a new admission has none chosen, a stored one what
        // it stored. A failed read opens nothing (empty boxes would be saved over the stored choices).
        const QString idNum = m_ui->txtIDNum->text().trimmed();
        admission::SmsChoices stored;
        if (!state().NewAdmission && idNum.compare(u"NEW", Qt::CaseInsensitive) != 0 &&
            !ui::guarded(kWindow, QStringLiteral("btnSMS_Click"), 0,
                         [&] { stored = admission::ReadSmsChoices(db(), idNum); }))
            return;
        m_smsChoices = stored;
    }
    frmSMS sms(this);
    sms.setChoices(*m_smsChoices);
    sms.exec();
    if (sms.choices() != *m_smsChoices) {
        m_smsChoices = sms.choices();
        noteEntry();
    }
}

std::optional<QString> frmAdmitPatient::SMSnotificationForSave() const
{
    if (m_smsChoices)
        return m_smsChoices->text();
    if (state().NewAdmission)
        return admission::SmsChoices{}.text();
    return std::nullopt;
}
