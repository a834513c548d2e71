/*
 * Lays out a row of read-only labels above four entry boxes and moves their texts in and out as
 * one record. The hospital and admission numbers are kept in members, and their setters leave the
 * screen alone until a load method or Initialize copies them to the labels. The patient class has
 * no member: its label is the only store. The entries likewise live only in their boxes, so
 * reading, filling and checking them all work on the boxes' current text.
 */
#include "admission/ctlSeaFarer.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ctlSeaFarer::ctlSeaFarer(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* owner = new QGroupBox(QStringLiteral("Seafarer"), this);
    owner->setObjectName(QStringLiteral("fraSeaFarer"));
    auto* numbers = new QHBoxLayout(owner);
    // Adds a caption and a sunken value label to the row and returns the value label, which stays
    // empty until the numbers or the class are set.
    auto numberLabel = [&](const QString& caption, const char* name) {
        numbers->addWidget(new QLabel(caption, owner));
        auto* l = new QLabel(owner);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(90);
        numbers->addWidget(l);
        return l;
    };
    lblHospNum = numberLabel(QStringLiteral("Hospital No."), "lblSeaFarerHospNum");
    lblIdNum = numberLabel(QStringLiteral("Adm. No."), "lblSeaFarerIdNum");
    lblPatientClass = numberLabel(QStringLiteral("Patient Class"), "lblSeaFarerPatientClass");
    lblPatientClass->setMinimumWidth(160);
    numbers->addStretch();
    outer->addWidget(owner);

    auto* entries = new QGroupBox(QStringLiteral("Employment"), this);
    entries->setObjectName(QStringLiteral("fraSeaFarerEmployment"));
    auto* form = new QFormLayout(entries);
    auto entry = [&](const QString& caption, const char* name) {
        auto* e = new QLineEdit(entries);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(240);
        form->addRow(caption, e);
        return e;
    };
    txtVessel = entry(QStringLiteral("Vessel"), "txtVessel");
    txtAgency = entry(QStringLiteral("Manning Agency"), "txtAgency");
    txtRank = entry(QStringLiteral("Rank"), "txtRank");
    txtPrincipal = entry(QStringLiteral("Principal"), "txtPrincipal");
    outer->addWidget(entries);
}

void ctlSeaFarer::Initialize()
{
    // The numbers are emptied before showNumbers runs, since it copies them to the labels; in the
    // other order the previous patient's numbers would stay on screen.
    m_idNum.clear();
    m_hospNum.clear();
    for (QLineEdit* e : {txtVessel, txtAgency, txtRank, txtPrincipal})
        e->clear();
    lblPatientClass->clear();
    showNumbers();
    m_initialized = true;
}

void ctlSeaFarer::IdNum(const QString& idNum)
{
    m_idNum = idNum;
}

void ctlSeaFarer::HospNum(const QString& hospNum)
{
    m_hospNum = hospNum;
}

void ctlSeaFarer::PatientClass(const QString& description)
{
    lblPatientClass->setText(description);
}

QString ctlSeaFarer::PatientClass() const
{
    return lblPatientClass->text();
}

void ctlSeaFarer::LoadMasterData()
{
    showNumbers();
}

void ctlSeaFarer::LoadAdmissionData()
{
    showNumbers();
}

admission::SeafarerRecord ctlSeaFarer::Entries() const
{
    // The record is filled by position, so this order must match the order of its fields. The
    // texts go out untrimmed.
    return {txtVessel->text(), txtAgency->text(), txtRank->text(), txtPrincipal->text()};
}

void ctlSeaFarer::setEntries(const admission::SeafarerRecord& r)
{
    txtVessel->setText(r.Vessel);
    txtAgency->setText(r.Agency);
    txtRank->setText(r.Rank);
    txtPrincipal->setText(r.Principal);
}

void ctlSeaFarer::showNumbers()
{
    lblHospNum->setText(m_hospNum);
    lblIdNum->setText(m_idNum);
}

void ctlSeaFarer::CheckEntries(QString& findings, QString& remarks, const QString& option) const
{
    // Whatever findings held before the call is dropped, so a caller gathering several checks must
    // keep its own text apart.
    Q_UNUSED(remarks)
    Q_UNUSED(option)
    findings.clear();
    // Spaces alone count as missing: a vessel of two blanks with an agency filled in gives just
    // the vessel line. Rank and principal may stay empty without a finding.
    if (txtVessel->text().trimmed().isEmpty())
        findings += QStringLiteral("\r\nSeafarer's vessel.");
    if (txtAgency->text().trimmed().isEmpty())
        findings += QStringLiteral("\r\nSeafarer's manning agency.");
}
