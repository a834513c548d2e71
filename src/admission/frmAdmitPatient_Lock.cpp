// What the admission form shows of a confidential patient, and the right of its work, asked when a
// clerk unlocks the program after a Lock (platform/ui/qt/LockedWork.h).
#include "admission/frmAdmitPatient.h"

#include "admission/rules/FormData.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "services/WorkRights.h"
#include "ui_frmAdmitPatient.h"

#include <QCheckBox>
#include <QLineEdit>

bool frmAdmitPatient::showsConfidentialPatient() const
{
    if (m_ui->chkConfidential->isChecked())
        return true;
    // A new patient's box holds "NEW", which no patient on file has.
    const QString hospNum = m_ui->txtHospNum->text().trimmed();
    if (!hospNum.isEmpty() && Patient_Data::IsConfidentialPatient(db(), hospNum))
        return true;
    const QString mother = MIDnum().trimmed();
    return !mother.isEmpty() && admission::MotherIsConfidential(db(), admission::ReadMotherDetails(db(), mother));
}

bool frmAdmitPatient::mirrorsShowConfidentialPatient()
{
    const frmAdmitPatient* form = current();
    return !form || form->showsConfidentialPatient();
}

int frmAdmitPatient::workRight() const
{
    return workrights::RightOf(NewAdmission() ? workrights::Work::NewAdmission : workrights::Work::EditAdmission);
}

int frmAdmitPatient::mirroredWorkRight()
{
    const frmAdmitPatient* form = current();
    return form ? form->workRight() : workrights::RightOf(workrights::Work::NewAdmission);
}
