// TEMPORARY: stand-ins for the admission writer, its renumbering question and the form data
// services, which come with the admission row's own branch; this file goes when that branch is
// merged. They let the Save command run: the admission writer writes nothing and leaves txtIDNum as
// it is; the renumbering answer is kept in the form's state.
#include "admission/frmAdmitPatient.h"

#include "admission/rules/SaveCommand.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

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

// The renumbering question: an edit, newborn numbers in use, the well/sick-baby choice changed.
bool frmAdmitPatient::AdmissionWantsRenumberQuestion() const
{
    const FormState& s = state();
    return modAdmitPatient::isAllowNewbornID && !s.NewAdmission && s.WellBabyTag != s.StoredWellBabyTag;
}

bool frmAdmitPatient::AskRenumberQuestion()
{
    const bool yes = ui::msgBox(admission::SaveText::UpdateIDNum, ui::Buttons::YesNo) == ui::Answer::Yes;
    RenumberAnswer(yes);
    return yes;
}

void frmAdmitPatient::RenumberAnswer(bool yes)
{
    state().RenumberAnswer = yes;
}
