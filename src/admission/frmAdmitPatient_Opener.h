#pragma once
// The bridge between the admitting module's openers and this form.

#include "admission/frmAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"

// The form's opening for the admitting module's opening (the mode from its flags).
::AdmissionOpening AdmissionOpeningFor(const modAdmitPatient::AdmissionOpening& opening);
