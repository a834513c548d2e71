// TEMPORARY: stand-ins for the admission writer and the form data services, which come with the
// admission row's own branch; this file goes when that branch is merged. They let the Save command
// run: the admission writer writes nothing and leaves txtIDNum as it is.
#include "admission/frmAdmitPatient.h"

bool frmAdmitPatient::SaveAdmission()
{
    return true;
}

QString frmAdmitPatient::GetData(const QString&, const QString&, const QString&, const QString&)
{
    return {};
}

void frmAdmitPatient::get_TransDate() { }

void frmAdmitPatient::GetCurrentDate() { }

void frmAdmitPatient::DischargeOutPatient(const QString&) { }
