/*
 * Edits four notification choices through check boxes. setChoices() sets the boxes and then copies
 * their state into m_choices, and each click copies its own box again. m_choices therefore matches
 * the boxes at any moment the dialog closes, whichever way that happens.
 */
#include "admission/frmSMS.h"

#include "platform/ui/qt/ScreenPlacement.h"
#include "ui_frmSMS.h"

#include <QCheckBox>
#include <QPushButton>

frmSMS::frmSMS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmSMS>())
{
    m_ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    // clicked is sent for the user's clicks but not for setChecked(), which is why setChoices()
    // has to call follow() itself.
    connect(m_ui->chkRD, &QCheckBox::clicked, this, &frmSMS::chkRD_Click);
    connect(m_ui->chkPB, &QCheckBox::clicked, this, &frmSMS::chkPB_Click);
    connect(m_ui->chkXR, &QCheckBox::clicked, this, &frmSMS::chkXR_Click);
    connect(m_ui->chkLR, &QCheckBox::clicked, this, &frmSMS::chkLR_Click);
    connect(m_ui->cmdSMS, &QPushButton::clicked, this, &frmSMS::cmdSMS_Click);
}

frmSMS::~frmSMS() = default;

void frmSMS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
}

void frmSMS::setChoices(const admission::SmsChoices& choices)
{
    using C = admission::SmsChoices;
    m_ui->chkRD->setChecked(choices.chosen(C::RemindDoctor));
    m_ui->chkPB->setChecked(choices.chosen(C::PatientBill));
    m_ui->chkXR->setChecked(choices.chosen(C::XRayResult));
    m_ui->chkLR->setChecked(choices.chosen(C::LaboratoryResult));
    // m_choices is not replaced as a whole: just these four choices are taken over, each by way of
    // its box.
    for (C::Choice c : {C::RemindDoctor, C::PatientBill, C::XRayResult, C::LaboratoryResult})
        follow(c);
}

void frmSMS::follow(admission::SmsChoices::Choice choice)
{
    // The choice is used as the index, so this order must match the enum's values: RemindDoctor 0,
    // PatientBill 1, XRayResult 2 and LaboratoryResult 3. A new choice needs its box here as well.
    const QCheckBox* boxes[] = {m_ui->chkRD, m_ui->chkPB, m_ui->chkXR, m_ui->chkLR};
    m_choices.choose(choice, boxes[choice]->isChecked());
}

void frmSMS::chkRD_Click()
{
    follow(admission::SmsChoices::RemindDoctor);
}
void frmSMS::chkPB_Click()
{
    follow(admission::SmsChoices::PatientBill);
}
void frmSMS::chkXR_Click()
{
    follow(admission::SmsChoices::XRayResult);
}
void frmSMS::chkLR_Click()
{
    follow(admission::SmsChoices::LaboratoryResult);
}

void frmSMS::cmdSMS_Click()
{
    // Nothing is left to collect here, since each click has already updated m_choices.
    accept();
}
