#include "admission/ctlContact.h"

#include "platform/ui/qt/Colours.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_CodeLists.h"
#include "startup/modAdmitPatient_CodeListCombos.h"
#include "ui_ctlContact.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QColor kRequiredCaption(0x00, 0x00, 0xFF); // &H00FF0000
const QColor kCaption(0x00, 0x00, 0x00);
const QColor kMissing(0xFF, 0xFF, 0x00); // &H0000FFFF

} // namespace

ctlContact::ctlContact(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::ctlContact>())
{
    m_ui->setupUi(this);
}

ctlContact::~ctlContact() = default;

void ctlContact::ContactType(const QString& caption)
{
    m_ui->lblHeader->setText(caption);
}

QString ctlContact::ContactType() const
{
    return m_ui->lblHeader->text();
}

QString ctlContact::ContactName() const
{
    return m_ui->txtName->text();
}

void ctlContact::ContactName(const QString& value)
{
    m_ui->txtName->setText(value);
}

QString ctlContact::Address() const
{
    return m_ui->txtAddr->toPlainText();
}

void ctlContact::Address(const QString& value)
{
    m_ui->txtAddr->setPlainText(value);
}

QString ctlContact::Tel() const
{
    return m_ui->txtTel->text();
}

void ctlContact::Tel(const QString& value)
{
    m_ui->txtTel->setText(value);
}

QString ctlContact::Occupation() const
{
    return m_ui->txtOcc->text();
}

void ctlContact::Occupation(const QString& value)
{
    m_ui->txtOcc->setText(value);
}

QString ctlContact::Employer() const
{
    return m_ui->txtEmp->text();
}

void ctlContact::Employer(const QString& value)
{
    m_ui->txtEmp->setText(value);
}

QString ctlContact::Relationship() const
{
    return m_ui->cmbRelation->currentText();
}

void ctlContact::Relationship(const QString& value)
{
    m_ui->cmbRelation->setCurrentText(value);
}

void ctlContact::Enabled(bool value)
{
    m_ui->fraContact->setEnabled(value);
}

bool ctlContact::Enabled() const
{
    return m_ui->fraContact->isEnabled();
}

void ctlContact::ShowOccupation(bool value)
{
    m_ui->lblOcc->setVisible(value);
    m_ui->txtOcc->setVisible(value);
}

void ctlContact::ShowEmployer(bool value)
{
    m_ui->lblEmp->setVisible(value);
    m_ui->txtEmp->setVisible(value);
}

void ctlContact::ShowRelation(bool value)
{
    m_ui->lblRel->setVisible(value);
    m_ui->cmbRelation->setVisible(value);
    if (value)
        LoadRelationships();
}

bool ctlContact::OccupationShown() const
{
    return !m_ui->txtOcc->isHidden();
}

bool ctlContact::EmployerShown() const
{
    return !m_ui->txtEmp->isHidden();
}

bool ctlContact::RelationShown() const
{
    return !m_ui->cmbRelation->isHidden();
}

void ctlContact::LoadRelationships()
{
    // The list keeps the relation typed or loaded before it is filled.
    const QString relation = m_ui->cmbRelation->currentText();
    modAdmitPatient::FillComboCached(m_ui->cmbRelation, modAdmitPatient::RelationshipList,
                                     modAdmitPatient::RelationshipQuery);
    m_ui->cmbRelation->setCurrentIndex(-1);
    m_ui->cmbRelation->setCurrentText(relation);
}

void ctlContact::Require(bool value)
{
    m_required = value;
    for (QLabel* caption : {m_ui->lblName, m_ui->lblAddr, m_ui->lblTel, m_ui->lblRel})
        ui::setCaptionColour(caption, value ? kRequiredCaption : kCaption);
}

bool ctlContact::Complete()
{
    const bool name = !m_ui->txtName->text().trimmed().isEmpty();
    const bool address = !m_ui->txtAddr->toPlainText().trimmed().isEmpty();
    const bool relation = !m_ui->cmbRelation->currentText().trimmed().isEmpty();
    if (!name)
        ui::setBoxColour(m_ui->txtName, kMissing);
    if (!address)
        ui::setBoxColour(m_ui->txtAddr, kMissing);
    if (!relation)
        ui::setBoxColour(m_ui->cmbRelation, kMissing);
    return name && address && relation;
}

QLineEdit* ctlContact::txtName() const
{
    return m_ui->txtName;
}

QPlainTextEdit* ctlContact::txtAddr() const
{
    return m_ui->txtAddr;
}

QLineEdit* ctlContact::txtTel() const
{
    return m_ui->txtTel;
}

QLineEdit* ctlContact::txtOcc() const
{
    return m_ui->txtOcc;
}

QLineEdit* ctlContact::txtEmp() const
{
    return m_ui->txtEmp;
}

QComboBox* ctlContact::cmbRelation() const
{
    return m_ui->cmbRelation;
}

QLabel* ctlContact::lblHeader() const
{
    return m_ui->lblHeader;
}
