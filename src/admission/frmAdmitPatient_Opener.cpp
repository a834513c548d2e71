// The admitting module's opener (services/modAdmitPatient_Openers.h) opens this form through the
// function registered here; the opening's flags choose the form's mode.
#include "admission/frmAdmitPatient_Opener.h"
#include "admission/FormMirror.h"

::AdmissionOpening AdmissionOpeningFor(const modAdmitPatient::AdmissionOpening& o)
{
    if (o.isNewBorn)
        return ::AdmissionOpening::newBorn(o.newBornIDCommunication, o.motherIDNum, o.height, o.weight);
    if (o.isFromERCommunication)
        return ::AdmissionOpening::handOver(o.hospNum, o.opdIdNum, o.firstTimePat);
    if (o.newPatient)
        return ::AdmissionOpening::newPatient(o.lastName, o.firstName, o.birthDate, o.sex);
    if (!o.newAdmission)
        return ::AdmissionOpening::edit(o.hospNum, o.idNum);
    return ::AdmissionOpening::knownPatient(o.hospNum, o.firstTimePat);
}

void frmAdmitPatient::registerAsAdmissionFormOpener()
{
    modAdmitPatient::SetAdmissionFormOpener([](const modAdmitPatient::AdmissionOpening& o) {
        return frmAdmitPatient::open(AdmissionOpeningFor(o)) != nullptr;
    });
    // The class library's "Mirror Form" shows the admission form through FormMirror.
    FormMirror::registerMirrorWindow();
}
