/*
 * Builds one label and fills it on request with a patient's particulars, joined by bars. Display
 * reads Connection, HospNum and IdNum as they stand when it is called, so they must be assigned
 * before it. A later change to them shows only after another call, and Setup blanks the line
 * without touching them.
 */
#include "admission/ctlHeader.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/user/clsWenlocke.h"

#include <QHBoxLayout>
#include <QLabel>

ctlHeader::ctlHeader(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    lblHeaderLine = new QLabel(this);
    lblHeaderLine->setObjectName(QStringLiteral("lblHeaderLine"));
    lblHeaderLine->setTextFormat(Qt::PlainText);
    row->addWidget(lblHeaderLine, 1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE8, 0xEE, 0xF6));
    setPalette(p);
}

void ctlHeader::Setup()
{
    lblHeaderLine->clear();
    show();
}

void ctlHeader::Display()
{
    const QSqlDatabase db = Connection;
    classlib::AdmissionPatient patient([db] { return db; });
    if (!patient.LoadPatient(HospNum)) {
        // With no patient found, the number asked for stands alone, without the admission number.
        lblHeaderLine->setText(HospNum);
        return;
    }
    const int age = patient.age();
    QStringList parts{patient.HospNum, patient.CompleteName()};
    // An absent particular takes its separator with it: without birth date and address, the sex
    // follows the name directly.
    if (patient.BirthDate.isValid())
        parts << QStringLiteral("%1 y/o").arg(age);
    if (!patient.Sex.isEmpty())
        parts << patient.Sex;
    if (!patient.CompleteAddress.trimmed().isEmpty())
        parts << patient.CompleteAddress.trimmed();
    if (!IdNum.isEmpty())
        parts << QStringLiteral("Adm. No. ") + IdNum;
    lblHeaderLine->setText(parts.join(QStringLiteral("   |   ")));
}

QString ctlHeader::Text() const
{
    return lblHeaderLine->text();
}
