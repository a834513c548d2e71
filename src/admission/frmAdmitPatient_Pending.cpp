// Steps that LoadData, Timer1 and the form's timers call, whose work belongs to the form's later
// concerns: the admission loaders, the pre-admission check, validation, the doctors, the field
// handlers, and the photo. Each does what its comment says until its concern is
// built; the concern's own file then takes the step over and its line here goes.
#include "admission/ctlHeader.h"
#include "admission/frmAdmitPatient.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

using namespace modAdmitPatient;

// The demographics header gets the current user, the connection and the user's ID, and is set up.
void frmAdmitPatient::InitPatientHeader()
{
    ctlHeader* header = m_ui->ctlHeader1;
    header->CurrentUser = ActiveUser;
    header->Connection = db();
    header->UserID = ActiveUser ? ActiveUser->UserID() : QString();
    header->Setup();
}

// Does nothing (a hook of the loader).
void frmAdmitPatient::LoadRelationship() { }
