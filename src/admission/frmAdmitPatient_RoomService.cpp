// The admission form's room, bed and service entry: the room box checked against the class library's
// room look-up and the room's availability (its rate and the bed option with it), the bed options'
// rate, the service checked against the patient's sex and age, a newborn's service with the mother's
// data, and the mother contact closed for a newborn.
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "admission/rules/FormData.h"
#include "admission/rules/RoomingIn.h"
#include "admission/EntryColours.h"
#include "admission/ctlContact.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Colours.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/UserConnection.h"
#include "ui_frmAdmitPatient.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <tuple>

using namespace modAdmitPatient;

namespace {
const QString kNewbornService = QStringLiteral("13");
const QString kMotherList = QStringLiteral("frmMotherList");
const QString kMotherPickedFrom = QStringLiteral("Mother data Loaded from PatID#");
} // namespace

// ---------------------------------------------------------------- room and bed

std::optional<db::LengthFault> frmAdmitPatient::roomCodeFault(const QString& typed) const
{
    db::SearchBox room = ruleKeyBoxes().first();
    room.text = typed;
    return db::firstUnsearchable({room});
}

// The room box left (or its "..." pressed): the room looked up and its availability asked; a room
// taken fills its station, its rate and the bed option (an additional bed when the clerk agreed to
// share an occupied room). The box remembers the room it took, so leaving it again asks nothing.
void frmAdmitPatient::txtRoom_Validate(int index, bool& cancel)
{
    if (index != 0)
        return;
    QLineEdit* box = txtRoom[0];
    const bool searchButton = SearchButtonPressed;
    if (box->text().trimmed().isEmpty() && !searchButton) {
        SearchButtonPressed = false;
        return;
    }
    if (!searchButton && box->text() == box->toolTip())
        return;
    const QString typed = box->text();
    // A room code the database cannot look for as it is: refused at its box, which keeps it.
    if (!searchButton && ui::showRefusal(this, roomCodeFault(typed))) {
        cancel = true;
        SearchButtonPressed = false;
        return;
    }
    // The room goes with everything that came with it: its station, its rate and the bed option; the
    // box remembers no room, so the same code typed again is asked again.
    box->clear();
    box->setToolTip(QString());
    txtRoom[1]->clear();
    clearOptions(optAdditionalBed);
    m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    state().CurrentRoomRate = Money();
    state().AppliedRoomRate = Money();
    m_ui->lblRoomRate->clear();
    try {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
        // The admission allowed in the room: "NEW" on a new admission's form, which holds no bed yet.
        const QString admission = m_ui->txtIDNum->text();
        if (!search.ValidateRoom(searchButton ? QString() : typed)) {
            // A list closed without a pick says nothing; a code typed that names no room says so.
            cancel = true;
            SearchButtonPressed = false;
            if (!searchButton)
                ui::msgBox(admission::RuleText::InvalidRoom);
            return;
        }
        // A newborn rooming in takes no bed of the room: nothing is asked, and no bed option is chosen.
        RoomCheck checked{true, false, Build_File::RoomLedger::RoomFound::NotChecked};
        if (!roomsInWithMother(search.Room.RoomID))
            checked = CheckRoomAvailability(admission, m_reservationToRevoke, &m_sharingAgreed);
        if (!checked) {
            cancel = true;
            SearchButtonPressed = false;
            return;
        }
        takeRoom(search.Room, checked.additionalBed, checked.found);
        box->setToolTip(search.Room.RoomID);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e));
        cancel = true;
    }
    SearchButtonPressed = false;
}

bool frmAdmitPatient::roomsInWithMother(const QString& roomID) const
{
    return admission::roomsInWithMother(userConnection(), txtService[0]->text(), state().MIDnum, roomID);
}

// A newborn rooming in: Rooming-In ticked, the bed options closed with neither chosen (a bassinet is
// no bed of the room) and the room's room-in rate shown. Any other room opens the bed options again.
void frmAdmitPatient::applyRoomingIn(bool roomingIn, const QString& roomID)
{
    m_ui->chkRoomingIn->setChecked(roomingIn);
    for (QRadioButton* option : optAdditionalBed)
        option->setEnabled(!roomingIn);
    if (!roomingIn)
        return;
    clearOptions(optAdditionalBed);
    FormState& s = state();
    s.AppliedRoomRate = admission::roomInRate(userConnection(), roomID);
    m_ui->lblRoomRate->setText(s.AppliedRoomRate.toPlainText());
}

// A stay that is no newborn any more rooms in no more: Rooming-In unticked, the clerk told, and the room
// in the box checked again as for any patient (its beds, its occupants, its reservation).
void frmAdmitPatient::endRoomingIn()
{
    QLineEdit* box = txtRoom[0];
    const QString roomID = box->text().trimmed();
    applyRoomingIn(false, roomID);
    ui::msgBox(admission::RoomingInUntickedText(roomID, false), ui::Buttons::OK, ui::Icon::Information);
    if (roomID.isEmpty())
        return;
    box->setToolTip(QString());
    bool cancel = false;
    txtRoom_Validate(0, cancel);
}

void frmAdmitPatient::checkRoomAgain()
{
    // Asked again, also about sharing a room the clerk agreed to share before it changed.
    m_sharingAgreed.clear();
    QLineEdit* box = txtRoom[0];
    if (box->text().trimmed().isEmpty())
        return;
    box->setToolTip(QString());
    bool cancel = false;
    txtRoom_Validate(0, cancel);
}

// A bed option chosen on a ready form: the room's rate, or the rate of an additional bed.
void frmAdmitPatient::optAdditionalBed_Click(int index)
{
    if (state().isFormReady)
        showBedRate(index == 1);
}

// ---------------------------------------------------------------- service

// The service box left (or its "..." pressed): the service looked up and checked against the
// patient's sex and age; the newborn's service opens the newborn frame and takes the mother's data.
void frmAdmitPatient::txtService_Validate(int index, bool& cancel)
{
    if (index != 0)
        return;
    QLineEdit* code = txtService[0];
    const bool searchButton = SearchButtonPressed;
    auto guarded = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            ui::msgBox(ui::errorDescription(e) + QStringLiteral(" txtService_Validate "));
        }
    };
    bool taken = false;
    // Typed by the clerk since the form last wrote it (a stored service tabbed through is not).
    const bool typed = code->isModified();
    if (code->text().trimmed().isEmpty() && !searchButton) {
        txtService[1]->clear();
    } else {
        guarded([&] {
            if (!ActiveUser)
                throw std::runtime_error("No user is logged in.");
            classlib::clsSearcher& searcher = ActiveUser->TAVRENClasses().clsSearcher;
            if (!searcher.SearchListing(searchButton ? QString() : code->text(),
                                        static_cast<int>(classlib::ListingKind::Service))) {
                cancel = true;
                return;
            }
            const QString ageText = m_ui->txtAge->text();
            const QString age =
                ageText.endsWith(u'Y') || ageText.endsWith(u'M') ? QStringLiteral("0") : ageText;
            const QString sex = optSex[0]->isChecked()   ? QStringLiteral("M")
                                : optSex[1]->isChecked() ? QStringLiteral("F")
                                                         : QString();
            if (!ValidateServiceForPatient(searcher.ServiceRecord.ResultCode, sex, age)) {
                cancel = true;
                return;
            }
            code->setText(searcher.ServiceRecord.ResultCode);
            txtService[1]->setText(searcher.ServiceRecord.Service);
            taken = true;
        });
        ui::setBoxColour(code, cancel ? admission::kMissingEntry : admission::kFilledEntry);
    }
    // A newborn admitted here (not from the nursery's inbox): the newborn frame, the mother picked
    // from the confined mothers, and her data. A newborn whose mother is already linked keeps her when
    // the clerk only passes through the service box; choosing the service anew asks again. Without
    // the pick list the mother's data come when her admission is known (she is typed in otherwise).
    if (taken && code->text() == kNewbornService && state().NewBornIDCommunication.isEmpty()) {
        guarded([&] { EnableNewBornFrame(); });
        const bool askMother = ui::hasOpener(kMotherList) &&
                               (state().MIDnum.trimmed().isEmpty() || typed || searchButton);
        if (askMother)
            guarded([&] { ChooseMother(); });
        guarded([&] {
            if (!state().MIDnum.trimmed().isEmpty())
                LoadMotherData(state().MIDnum);
        });
    }
    if (taken && code->text() != kNewbornService && m_ui->chkRoomingIn->isChecked())
        guarded([&] { endRoomingIn(); });
    if (code->text() == kNewbornService) {
        const QColor text = palette().color(QPalette::WindowText);
        for (QGroupBox* frame : {m_ui->Frame15, m_ui->Frame16, m_ui->Frame21, m_ui->Frame11})
            ui::setCaptionColour(frame, text);
    }
    SearchButtonPressed = false;
}

// ---------------------------------------------------------------- sub-service

// The sub-service box left (also empty) or its "..." pressed: the class library's look-up with the
// first doctor and the service. The box is never refused.
void frmAdmitPatient::txtServiceC_Validate(int index, bool& cancel)
{
    Q_UNUSED(cancel);
    if (index != 0)
        return;
    const auto failed = [](const std::exception& e) {
        ui::msgBox(QStringLiteral("txtServiceC_Validate, Update tavrenclasses.dll ") + ui::errorDescription(e));
    };
    QString doctor, service, subService;
    bool searchButton = SearchButtonPressed;
    try {
        txtServiceC[0]->setText(txtServiceC[0]->text().toUpper());
        doctor = txtDoctor[0]->text();
        service = txtService[0]->text();
        subService = txtServiceC[0]->text();
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsSearch& search = ActiveUser->TAVRENClasses().clsSearch;
        search.Description(txtDoctor[11]->text());
        search.strDescription2 = txtService[1]->text();
        search.strDescription3 = txtServiceC[1]->text();
        search.SearchDoctorService(doctor, service, subService, searchButton);
        txtServiceC[0]->setText(subService);
        txtServiceC[1]->setText(search.strDescription3);
        if (searchButton) {
            txtDoctor[0]->setText(doctor);
            txtDoctor[11]->setText(search.Description());
            txtService[0]->setText(service);
            txtService[1]->setText(search.strDescription2);
        }
    } catch (const std::exception& e) {
        failed(e);
    }
    SearchButtonPressed = false;
}

// ---------------------------------------------------------------- the newborn's mother

// The mother's name, occupation, address, telephone and employer from her admission, into the mother
// contact; a mother already entered is never written over.
void frmAdmitPatient::LoadMotherData(const QString& motherIDNum)
{
    ctlContact* mother = m_ui->ctlContactMother;
    if (!mother->ContactName().isEmpty())
        return;
    const admission::MotherDetails m = admission::ReadMotherDetails(db(), motherIDNum);
    if (!m.found)
        return;
    // A confidential mother's record is not copied into her baby's form for a clerk who may not see
    // her: her name shows masked beside the frame, and the mother contact stays as the baby's record has it.
    if (admission::MotherIsConfidential(db(), m) && !modAdmitPatient::clerkMayViewConfidential()) {
        m_ui->lblMother->setText(QLatin1Char(' ') + confidential::ShownName(m.MothersName, true, false));
        return;
    }
    m_ui->lblMother->setText(QLatin1Char(' ') + m.MothersName);
    mother->ContactName(m.MothersName);
    mother->Occupation(m.Occupation);
    mother->Address(m.MotherAddress);
    mother->Tel(m.TelNum);
    mother->Employer(m.Employer);
    mother->ContactType(kMotherPickedFrom + motherIDNum);
}

bool frmAdmitPatient::ChooseMother()
{
    // The closed list is ours to delete once its fields are read.
    const std::unique_ptr<QWidget> list(ui::openWindow(kMotherList));
    const auto field = [&list](const char* name) { return list ? list->property(name).toString() : QString(); };
    const QString motherIDNum = field("strMotherIDNum");
    state().MIDnum = motherIDNum;
    if (motherIDNum.isEmpty()) {
        txtService[0]->clear();
        txtService[1]->clear();
        return false;
    }
    // A confidential mother's baby starts confidential, as from the newborn inbox; the clerk may untick it.
    if (Patient_Data::IsConfidentialStay(db(), motherIDNum))
        m_ui->chkConfidential->setChecked(true);
    ctlContact* father = m_ui->ctlContactFather;
    father->ContactName(field("strFatherName"));
    father->Address(field("strFatherAddress"));
    father->Occupation(field("strFatherPosition"));
    father->Tel(field("strFatherTelNum"));
    father->Employer(field("strFatherEmpName"));
    // A mother loaded from an earlier pick gives way to the one chosen now; one the clerk typed stays.
    ctlContact* mother = m_ui->ctlContactMother;
    if (mother->ContactType().startsWith(kMotherPickedFrom) && mother->ContactType() != kMotherPickedFrom + motherIDNum) {
        mother->ContactName(QString());
        mother->Occupation(QString());
        mother->Address(QString());
        mother->Tel(QString());
        mother->Employer(QString());
        m_ui->lblMother->clear();
    }
    return true;
}

// A newborn's mother contact is the mother's own record: closed for the newborn's service.
void frmAdmitPatient::CheckDisableMotherName()
{
    if (txtService[0]->text() == kNewbornService)
        m_ui->ctlContactMother->Enabled(false);
}

// ---------------------------------------------------------------- wiring

void frmAdmitPatient::connectRoomAndService()
{
    auto byClerk = [this](auto handler) {
        return [this, handler] {
            bool cancel = false;
            handler(cancel);
            return !cancel;
        };
    };
    const std::function<bool()> room = byClerk([this](bool& c) { txtRoom_Validate(0, c); });
    const std::function<bool()> service = byClerk([this](bool& c) { txtService_Validate(0, c); });
    const std::function<bool()> subService = byClerk([this](bool& c) { txtServiceC_Validate(0, c); });
    watchLeaving(txtRoom[0], room);
    watchLeaving(txtService[0], service);
    watchLeaving(txtServiceC[0], subService);
    for (const auto& [index, box, check] : {std::tuple{0, txtRoom[0], room}, std::tuple{8, txtService[0], service},
                                            std::tuple{85, txtServiceC[0], subService}}) {
        QPushButton* button = cmdSearch.value(index);
        if (!button)
            continue;
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, box = box, check = check] { runSearchButton(box, check); });
    }
    connect(m_ui->cmdUseER, &QPushButton::clicked, this, [this] { cmdUseER_Click(); });
    connect(m_ui->cmdDetectOPD, &QPushButton::clicked, this, [this] { cmdDetectOPD_Click(); });
    for (int i = 0; i < optAdditionalBed.size() && i < 2; ++i)
        connect(optAdditionalBed[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optAdditionalBed_Click(i);
        });
}
