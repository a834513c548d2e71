// A new admission of a known patient takes the admission type, the previous confinements and the
// guarantors of the patient's newest stay, and the guarantors' missing parts from the newest
// out-patient visit.
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/PreviousAdmission.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ExactText.h"
#include "ui_frmAdmitPatient.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

admission::ContactRecord recordOf(const ctlContact* c)
{
    admission::ContactRecord r;
    r.Name = c->ContactName();
    r.Address = c->Address();
    r.Relation = c->Relationship();
    r.Employer = c->Employer();
    r.Occupation = c->Occupation();
    r.Tel = c->Tel();
    return r;
}

void showContact(ctlContact* c, const admission::ContactRecord& r)
{
    c->ContactName(r.Name);
    c->Address(r.Address);
    c->Relationship(r.Relation);
    c->Employer(r.Employer);
    c->Occupation(r.Occupation);
    c->Tel(r.Tel);
}

} // namespace

void frmAdmitPatient::Procedure_GetPreviousAdmissionInfo()
{
    const QString procedure = QStringLiteral("Procedure_GetPreviousAdmissionInfo");
    Ui::frmAdmitPatient& u = *m_ui;
    const QString hospNum = u.txtHospNum->text();
    bool guarantorNamed = false;
    ui::guarded(kWindow, procedure, 1, [&] {
        const std::optional<admission::PreviousAdmission> p = admission::NewestAdmission(db(), hospNum);
        if (!p)
            return;
        txtAdmissionType[0]->setText(p->admissionTypeId);
        txtAdmissionType[1]->setText(p->admissionType);
        ui::setExactText(u.txtPreviousConfinements, p->previousConfinements);
        // The newest stay's guarantors replace what the boxes held.
        showContact(u.ctlContactG, p->guarantor);
        showContact(u.ctlContactGO, p->otherGuarantor);
        guarantorNamed = !u.ctlContactG->ContactName().isEmpty();
    });
    if (guarantorNamed)
        return;
    ui::guarded(kWindow, procedure, 2, [&] {
        const std::optional<admission::VisitGuarantors> v = admission::NewestVisitGuarantors(db(), hospNum);
        if (!v)
            return;
        // Only what is still empty: a part already filled keeps its text.
        for (auto [contact, from] : {std::pair{u.ctlContactG, &v->guarantor}, std::pair{u.ctlContactGO, &v->otherGuarantor}}) {
            admission::ContactRecord r = recordOf(contact);
            admission::FillEmptyParts(r, *from);
            showContact(contact, r);
        }
    });
}
