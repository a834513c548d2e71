// Admitting a newborn from the inbox: the admission form opens for a new patient with a new
// admission and is filled from the registration and from the mother's current admission; the clerk
// reviews it and saves it there. Nothing here writes to the database: the form's save accepts the
// registration, inside its own transaction and only while the registration is still pending.
//
// What goes in is one record built by the inbox's rules (handover::newbornEntries); the form puts
// each part of it into its own controls (frmAdmitPatient::applyNewbornEntries), and the look-ups of
// the codes run here between the parts. Each step of the fill runs on its own: a step that fails
// shows the "Application Error" box with its number as the line, and the fill goes on with the next.
#include "handover/frmNicuAdmittingCommunication.h"

#include "admission/frmAdmitPatient.h"
#include "handover/rules/NewbornTexts.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_SearchButton.h"

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

using modAdmitPatient::SearchButtonPressed;
namespace Text = handover::NewbornText;

namespace {

// The class library's searcher, taken afresh from the current user at each look-up.
classlib::clsSearcher& librarySearcher()
{
    if (!modAdmitPatient::ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return modAdmitPatient::ActiveUser->TAVRENClasses().clsSearcher;
}

// The caption of a doctor-role item of the form's role menu.
QString roleCaption(const frmAdmitPatient* form, const char* item)
{
    if (form && form->mnuDoctorsType)
        for (const QAction* a : form->mnuDoctorsType->actions())
            if (a->objectName() == QLatin1String(item))
                return a->text();
    return {};
}

} // namespace

void frmNicuAdmittingCommunication::Proc_Admit_Nicu()
{
    const QString place = QStringLiteral("Proc_Admit_Nicu");
    const handover::NewbornRegistration* current = currentRegistration();
    if (!current)
        return;
    if (!workrights::MayDo(workrights::Work::AdmitFromRequest))
        return;
    handover::NewbornRegistration r = *current;
    // The form would show the mother's record: not to a clerk who sees her masked.
    const auto refuseMasked = [](const handover::NewbornRegistration& reg) {
        if (reg.masked)
            ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                       confidential::NoPermissionTitle);
        return reg.masked;
    };
    if (refuseMasked(r))
        return;
    if (ui::msgBox(Text::ConfirmAdmit(r.displayName()), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;

    // The registration as it stands now: one admitted or revoked at another workstation since the
    // list was read is not offered for admission.
    bool pending = false;
    if (!ui::guarded(kWindow, place, 3, [&] {
            if (auto now = handover::pendingRegistration(modAdmitPatient::userConnection(), r.IDNum,
                                                         modAdmitPatient::clerkMayViewConfidential())) {
                r = *now;
                pending = true;
            }
        }))
        return;
    if (!pending) {
        ui::msgBox(Text::NoLongerPending(r.displayName()), ui::Buttons::OK, ui::Icon::Information);
        LoadGridRecords();
        return;
    }
    // The mother's admission as it stands now, with the clerk's right as stored now.
    if (refuseMasked(r)) {
        LoadGridRecords();
        return;
    }

    pGetMotherInfo(r.MotherIDnum);
    // The measurements go in with the opening: the weight box and the history row get the same
    // kilograms. A registration without a weight of its own falls back on the list's weight cell.
    pGetNewbornMeasurements(r.IDNum);
    if (m_measurements.weight.isEmpty())
        m_measurements.weight = handover::kilogramsOf(r.Weight, QString());

    // The inbox goes (the main window's newborn poll runs as it hides); the fill goes on.
    QPointer<frmNicuAdmittingCommunication> self(this);
    hide();

    modAdmitPatient::AdmissionOpening opening;
    opening.newPatient = true;
    opening.newAdmission = true;
    opening.isNewBorn = true;
    opening.newBornIDCommunication = r.IDNum;
    opening.motherIDNum = r.MotherIDnum;
    opening.height = m_measurements.height;
    opening.weight = m_measurements.weight;
    bool opened = false;
    ui::guarded(kWindow, place, 6, [&] { opened = modAdmitPatient::ShowAdmissionForm(opening); });
    if (opened) {
        m_form = frmAdmitPatient::current();
        fillAdmissionForm(r);
    }
    if (self)
        close();
}

void frmNicuAdmittingCommunication::fillAdmissionForm(const handover::NewbornRegistration& r)
{
    const QString place = QStringLiteral("Proc_Admit_Nicu");
    frmAdmitPatient* f = m_form;
    if (!f)
        return;
    auto step = [&](int line, auto&& work) { ui::guarded(kWindow, place, line, work); };
    const admission::NewbornEntries e = handover::newbornEntries(r, m_mother, m_measurements);
    using Part = admission::NewbornPart;
    const auto put = [&](Part part) { f->applyNewbornEntries(e, part); };

    step(1, [&] { f->EnableNewBornFrame(); });
    step(2, [&] { put(Part::AdmissionTime); });
    step(3, [&] { put(Part::Names); });
    step(4, [&] {
        put(Part::BirthDate);
        pCheckBirthDate();
    });
    step(5, [&] { put(Part::BirthTime); });
    step(6, [&] { put(Part::Sex); });
    step(7, [&] { put(Part::Contacts); });
    step(8, [&] { put(Part::Diagnosis); });
    step(9, [&] {
        put(Part::AdmissionType);
        pGetAdmissionType();
    });
    step(10, [&] {
        put(Part::AdmittingDoctor);
        pGetAdmittingDr();
    });
    step(11, [&] {
        put(Part::AttendingDoctor);
        pGetAttendingDr();
    });
    step(12, [&] {
        put(Part::Service);
        pGetService();
    });
    step(13, [&] { put(Part::Opened); });
    step(14, [&] { put(Part::Registration); });
    step(15, [&] { put(Part::Address); });
    step(16, [&] {
        put(Part::Nationality);
        pGetNationality();
        put(Part::Religion);
        pGetReligion();
    });
    step(17, [&] { put(Part::Account); });
    step(18, [&] { put(Part::Mother); });
    step(19, [&] { pGetAccount(); });
    step(20, [&] { put(Part::Shown); });
}

void frmNicuAdmittingCommunication::pGetMotherInfo(const QString& motherIDNum)
{
    m_mother = {};
    try {
        m_mother = admission::ReadMotherDetails(modAdmitPatient::userConnection(), motherIDNum);
    } catch (const std::exception& e) {
        // The details stay empty; the fill goes on.
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::None);
    }
}

void frmNicuAdmittingCommunication::pGetNewbornMeasurements(const QString& registrationID)
{
    m_measurements = {};
    try {
        if (auto read = handover::newbornMeasurements(modAdmitPatient::userConnection(), registrationID))
            m_measurements = *read;
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::None);
    }
}

void frmNicuAdmittingCommunication::pCheckBirthDate()
{
    frmAdmitPatient* f = m_form;
    if (!f)
        return;
    const QString text = f->birthDateBox()->text().trimmed();
    if (text == u"/  /" || text.length() != 10) {
        ui::msgBox(Text::BirthDateMissing, ui::Buttons::OK, ui::Icon::Critical);
        return;
    }
    bool cancel = false;
    f->ValidateAge(cancel);
    f->CheckDisableMotherName();
    f->CheckPatientMatch();
}

void frmNicuAdmittingCommunication::pGetAdmissionType()
{
    frmAdmitPatient* f = m_form;
    if (!f)
        return;
    QLineEdit* code = f->txtAdmissionType.at(0);
    if (code->text().trimmed().isEmpty() && !SearchButtonPressed) {
        f->txtAdmissionType.at(1)->clear();
    } else {
        if (!m_search)
            m_search = std::make_unique<clsSearch>();
        if (m_search->SearchAdmissionType(SearchButtonPressed ? QString() : code->text())) {
            code->setText(m_search->code());
            f->txtAdmissionType.at(1)->setText(m_search->Description());
        }
    }
    SearchButtonPressed = false;
}

namespace {

// A doctor slot of the form: its code box, its name box and its role button with the role's item.
void doctorLookUp(frmAdmitPatient* f, int slot, const char* role)
{
    QLineEdit* code = f->txtDoctor.at(slot);
    if (code->text().trimmed().isEmpty() && !SearchButtonPressed) {
        code->clear();
    } else {
        classlib::clsSearcher& s = librarySearcher();
        if (s.SearchListing(SearchButtonPressed ? QString() : code->text(),
                            static_cast<int>(classlib::ListingKind::Doctor))) {
            code->setText(s.DoctorRecord.ResultCode);
            f->txtDoctor.at(slot + 11)
                ->setText(s.DoctorRecord.LastName.trimmed() + QStringLiteral(", ") + s.DoctorRecord.FirstName);
            f->cmdDrType.at(slot)->setText(roleCaption(f, role));
        }
    }
    SearchButtonPressed = false;
}

} // namespace

void frmNicuAdmittingCommunication::pGetAdmittingDr()
{
    if (m_form)
        ui::guarded(kWindow, QStringLiteral("pGetAdmittingDr"), 1, [this] { doctorLookUp(m_form, 1, "mnuAdmDr"); });
    SearchButtonPressed = false;
}

void frmNicuAdmittingCommunication::pGetAttendingDr()
{
    if (m_form)
        ui::guarded(kWindow, QStringLiteral("pGetAttendingDr"), 1,
                    [this] { doctorLookUp(m_form, 0, "mnuAttendingPhys"); });
    SearchButtonPressed = false;
}

void frmNicuAdmittingCommunication::pGetService()
{
    frmAdmitPatient* f = m_form;
    if (f)
        ui::guarded(kWindow, QStringLiteral("pGetService"), 1, [f] {
            QLineEdit* code = f->txtService.at(0);
            if (code->text().trimmed().isEmpty() && !SearchButtonPressed) {
                f->txtService.at(1)->clear();
                return;
            }
            classlib::clsSearcher& s = librarySearcher();
            if (!s.SearchListing(SearchButtonPressed ? QString() : code->text(),
                                 static_cast<int>(classlib::ListingKind::Service)))
                return;
            const QString sex = f->optSex.at(0)->isChecked() ? QStringLiteral("M")
                                : f->optSex.at(1)->isChecked() ? QStringLiteral("F")
                                                               : QString();
            const QString ageText = f->ageBox()->text();
            const QString age = ageText.endsWith(u'Y') || ageText.endsWith(u'M') ? QStringLiteral("0") : ageText;
            if (modAdmitPatient::ValidateServiceForPatient(s.ServiceRecord.ResultCode, sex, age)) {
                code->setText(s.ServiceRecord.ResultCode);
                f->txtService.at(1)->setText(s.ServiceRecord.Service);
                f->EnableNewBornFrame();
            }
        });
    SearchButtonPressed = false;
}

namespace {

// A code box of the form completed through the class library's listing of its kind: an empty box is
// cleared unless the search button asked for the whole list; a code found writes its description into
// the form's personal box of that number.
template <typename Record>
void listingLookUp(frmAdmitPatient* f, QLineEdit* code, classlib::ListingKind kind, int personal,
                   Record classlib::clsSearcher::*record, QString Record::*description, const QString& step)
{
    ui::guarded(frmNicuAdmittingCommunication::kWindow, step, 1, [=] {
        if (code->text().trimmed().isEmpty() && !SearchButtonPressed) {
            code->clear();
            return;
        }
        classlib::clsSearcher& s = librarySearcher();
        if (s.SearchListing(SearchButtonPressed ? QString() : code->text(), static_cast<int>(kind))) {
            code->setText((s.*record).ResultCode);
            f->txtPersonal.value(personal)->setText((s.*record).*description);
        }
    });
    SearchButtonPressed = false;
}

} // namespace

void frmNicuAdmittingCommunication::pGetNationality()
{
    if (frmAdmitPatient* f = m_form)
        listingLookUp(
            f, f->nationalityBox(), classlib::ListingKind::Nationality, 6, &classlib::clsSearcher::NationalityRecord,
            &decltype(classlib::clsSearcher::NationalityRecord)::Nationality, QStringLiteral("pGetNationality"));
    else
        SearchButtonPressed = false;
}

void frmNicuAdmittingCommunication::pGetReligion()
{
    if (frmAdmitPatient* f = m_form)
        listingLookUp(f, f->religionBox(), classlib::ListingKind::Religion, 7, &classlib::clsSearcher::ReligionRecord,
                      &decltype(classlib::clsSearcher::ReligionRecord)::Religion, QStringLiteral("pGetReligion"));
    else
        SearchButtonPressed = false;
}

void frmNicuAdmittingCommunication::pGetAccount()
{
    frmAdmitPatient* f = m_form;
    // With "Self-Pay" on there is no account to complete.
    if (!f || f->optHospPlan.at(0)->isChecked())
        return;
    ui::guarded(kWindow, QStringLiteral("pGetAccount"), 1, [f] {
        QLineEdit* code = f->txtAccount.at(0);
        if (code->text().trimmed().isEmpty() && !SearchButtonPressed)
            return;
        classlib::clsSearcher& s = librarySearcher();
        if (s.SearchListing(SearchButtonPressed ? QString() : code->text(),
                            static_cast<int>(classlib::ListingKind::Company))) {
            code->setText(s.CompanyRecord.AccountNumber);
            f->txtAccount.at(1)->setText(s.CompanyRecord.CompanyName);
        }
    });
    SearchButtonPressed = false;
}
