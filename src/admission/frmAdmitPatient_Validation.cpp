// The admission form's validation: ValidateData with its pieces (ValidControl, ValidateAdmDate,
// ValidateRoomCode, AddInfo), its three runs (tmrValidate, the "&Validate" button, the save), the
// validation notes txtValid, and the captions of the required entries (LoadRequiredEntryColor).
//
// ValidateData runs a fixed list of checks in a fixed order, each numbered here as its row:
//   0      a listed patient picked in the duplicate check (refuses: the form is no new patient's)
//   1-8    the patient's names, birth date, sex, civil status, town and house or barangay
//   9      the company plan the save takes
//   10-19  nationality, religion, class, admission type, notice, room, service, account, doctor, stay
//   20-23  the emergency contact (warns), the spouse, the informant and the guarantor
//   24-28  the admission date, the room of a new admission, intensive care with a visiting doctor
//          (warns), the hospital plan (warns, or refuses when required), the newborn's tags
//   29-37  the doctors' roles, no balance billing, mobile number, the four clinical entries, a diet
//          not on file, claimant
//   38-42  a room change with a pending nurse request, the first charge, the seafarer's entries, a
//          transfer, the claimant's kind
//   43     the first doctor's accreditation (asked at the save)
// A row whose test fails (a read that cannot be made) is reported once, counts as if its condition
// held and refuses the save.
#include "admission/EntryColours.h"
#include "admission/ctlContact.h"
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Colours.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modFunctions.h"
#include "ui_frmAdmitPatient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Colours of the validation (back colour of a box) and of the captions (fore colour).
using admission::kFilledEntry;
using admission::kMissingEntry;
const QColor kRequiredCaption(0, 0, 255);  // &HFF0000, blue
const QColor kCaption(0, 0, 0);            // black

// A frame's caption only: the frame takes the colour, and what stands in it keeps the colour it would
// have had.
void paintCaption(QWidget* w, const QColor& c)
{
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QPalette standard = QApplication::palette(child);
            QPalette p = child->palette();
            p.setColor(QPalette::WindowText, standard.color(QPalette::WindowText));
            p.setColor(QPalette::ButtonText, standard.color(QPalette::ButtonText));
            child->setPalette(p);
        }
    }
    ui::setCaptionColour(w, c);
}

// The value of a box as the clerk sees it: a masked box with its mask (the blank date mask of an empty
// birth date).
QString valueOf(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(control))
        return ui::exactText(t);
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    throw std::logic_error("the control has no text");
}

bool blank(const QString& text)
{
    return TrimmedLength(text) == 0;
}

bool anyChosen(const QList<QRadioButton*>& options)
{
    for (const QRadioButton* o : options)
        if (o->isChecked())
            return true;
    return false;
}

// The control's own switch, whatever its frame or tab says.
bool ownEnabled(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// A doctor slot's type button shows a role.
bool roleShown(const QPushButton* button)
{
    const QString t = button->text();
    return !t.isEmpty() && t != u"..." && t != u"select type...";
}

// A double-click on the validation notes hides them until the next run.
class HideOnDoubleClick : public QObject {
public:
    HideOnDoubleClick(QWidget* box, QObject* parent) : QObject(parent), m_box(box) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_box->hide();
        return false;
    }

private:
    QWidget* m_box;
};

} // namespace

void frmAdmitPatient::connectValidation()
{
    connect(m_ui->cmdValidate, &QPushButton::clicked, this, &frmAdmitPatient::cmdValidate_Click);
    connect(m_ui->cmdCheckConsumedDays, &QPushButton::clicked, this, &frmAdmitPatient::cmdCheckConsumedDays_Click);
    m_ui->txtValid->viewport()->installEventFilter(new HideOnDoubleClick(m_ui->txtValid, this));
}

// ---------------------------------------------------------------- the runs

void frmAdmitPatient::tmrValidate_Timer()
{
    // A tick while another run is open, while the save works, or while the clerk is being asked
    // something is skipped: the next one comes. Asked: the check of a box she left runs (its question
    // may be open), or a box or dialog stands modal over the program (the timer keeps ticking under it).
    const QWidget* modal = QApplication::activeModalWidget();
    if (m_validating || m_saving || m_unloaded || m_inLeaveCheck || (modal && modal != window()))
        return;
    state().ValidatingByTimer = true;
    ValidateData(false);
}

void frmAdmitPatient::cmdValidate_Click()
{
    if (m_validating || m_saving)
        return;
    state().ValidatingByTimer = false;
    ValidateData(false);
}

bool frmAdmitPatient::ValidateData(bool showPrompt)
{
    const ValidationRun run = showPrompt                  ? ValidationRun::Save
                              : state().ValidatingByTimer ? ValidationRun::Timer
                                                          : ValidationRun::Button;
    return runValidation(run);
}

// A row whose test failed: reported once (the box, or under the timer a line of the findings), and
// the save refused.
bool frmAdmitPatient::ruleFailed(int row, const QString& procedure, const QString& description)
{
    if (m_quietRun)
        state().ValidationList += kBreak + procedure + QLatin1Char(' ') + description.simplified();
    else
        ui::applicationError(description, kWindow, procedure, row);
    return true;
}

bool frmAdmitPatient::runValidation(ValidationRun run)
{
    if (m_validating)
        return false;
    m_validating = true;
    m_quietRun = run == ValidationRun::Timer;
    const auto done = qScopeGuard([this] {
        m_validating = false;
        m_quietRun = false;
    });

    FormState& s = state();
    Ui::frmAdmitPatient& u = *m_ui;
    bool answer = true;
    s.ValidationList.clear();
    s.RequiredEntryMissing = false;
    const auto add = [&](const QString& finding) { s.ValidationList += kBreak + finding; };
    const auto refuse = [&](const QString& finding) {
        add(finding);
        answer = false;
    };
    // A row's test: a failure counts as the condition held, and refuses.
    const auto test = [&](int row, const QString& procedure, auto&& condition) -> bool {
        try {
            return condition();
        } catch (const std::exception& e) {
            answer = false;
            return ruleFailed(row, procedure, ui::errorDescription(e));
        }
    };
    const QString validateData = QStringLiteral("ValidateData");

    // A code the rules below would read, when the database cannot look for it as it is: refused at its
    // box (the timer's run only lists it) before any rule reads it.
    if (const std::optional<db::LengthFault> fault = db::firstUnsearchable(ruleKeyBoxes())) {
        if (!m_quietRun)
            ui::showRefusal(this, fault);
        add(fault->message);
        showFindings();
        return false;
    }

    // A listed patient picked in the duplicate check is no new patient: nothing is saved for one.
    if (const QString note = readmissionPickNote(); !note.isEmpty())
        refuse(note);

    // The names are upper-cased in place.
    for (QLineEdit* name : txtPatientName) {
        const QString upper = name->text().toUpper();
        if (upper != name->text())
            name->setText(upper);
    }

    // 1-8
    ValidControl(txtPatientName[0], RequiredLastName, QStringLiteral("Patient's lastname."));
    ValidControl(txtPatientName[1], RequiredFirstName, QStringLiteral("Patient's firstname."));
    ValidControl(txtPatientName[2], RequiredMiddleName, QStringLiteral("Patient's middle name."));
    ValidControl(u.txtBirthDate, RequiredBirthDate, QStringLiteral("Patient's birthdate."));
    // A birth date typed, required or not, is a whole date of the calendar.
    if (!admission::BirthDateReadable(u.txtBirthDate->text())) {
        ui::setBoxColour(u.txtBirthDate, kMissingEntry);
        refuse(admission::UnreadableBirthDateText(u.txtBirthDate->displayText()));
    }
    // The admission date as typed is a whole date (a text that is not keeps the date it held).
    if (u.dtpAdmDate->isEnabled() && !u.dtpAdmDate->refusal().isEmpty())
        refuse(u.dtpAdmDate->refusal());
    if (RequiredGender && !optSex[0]->isChecked() && !optSex[1]->isChecked())
        refuse(QStringLiteral("Enter patient's sex."));
    ValidControl(u.cboCivilStatus, RequiredCivilStatus, QStringLiteral("Patient Civil Status."));
    ValidControl(u.txtZipcode, RequiredTownProvince, QStringLiteral("Patient zipcode."));
    if (RequiredHouseStreetAndBarangay && blank(txtPersonal[1]->text()) && blank(txtPersonal[3]->text()))
        refuse(QStringLiteral("Patient House street and  barangay"));
    // 9. What the save takes from the options. The bed kind the save reads from the bed option itself:
    // a timer's run may come at any moment, so a run writes nothing a room check or a save reads.
    s.IsCompanyPlan = optHospPlan[1]->isChecked();
    // 10-19
    ValidControl(u.txtNationality, RequiredNationality, QStringLiteral("Patient nationality."));
    ValidControl(u.txtReligion, RequiredReligion, QStringLiteral("Patient religion."));
    ValidControl(txtPatientClass[0], RequiredPatientClass, QStringLiteral("Patient PatientClass."));
    ValidControl(txtAdmissionType[0], RequiredAdmissionType, QStringLiteral("Patient admission type."));
    ValidControl(u.TxtNoticeOfAdmID, RequiredNoticeOfAdmission, QStringLiteral("Notice of admission."));
    ValidControl(txtRoom[0], RequiredRoom, QStringLiteral("Patient Room."));
    ValidControl(txtService[0], RequiredService, QStringLiteral("Select Service."));
    ui::setBoxColour(txtAccount[0], kFilledEntry);
    if (RequiredHospitalizationPlan && optHospPlan[1]->isChecked() && ownEnabled(txtAccount[0]))
        ValidControl(txtAccount[0], true, QStringLiteral("Patient's Account I."));
    ValidControl(txtDoctor[0], RequiredAttendingDr, QStringLiteral("Select Attending doctor."));
    if (RequiredNationality && u.txtNationality->text() != u"1" && blank(txtStayType[0]->text()) &&
        blank(txtStayType[1]->text()))
        refuse(QStringLiteral("Patient type of stay. "));
    // 20-23. Every contact is asked, so that its empty boxes turn yellow whatever the switch.
    if (test(20, validateData, [&] { return !u.ctlContactE->Complete() && RequiredNotifyInCaseOfEmergency; }))
        add(QStringLiteral("Who to notify incase of emergency."));
    if (RequiredSpouse && blank(u.ctlContactSpouse->ContactName()))
        refuse(QStringLiteral("Spouse."));
    if (test(22, validateData, [&] { return !u.ctlContactInformant->Complete() && RequiredInformant; }))
        refuse(QStringLiteral("Patient informant."));
    if (test(23, validateData, [&] { return !u.ctlContactG->Complete() && RequiredGuarantor; }))
        refuse(QStringLiteral("Patient guarantor or responsible for patient's account."));
    // 24
    if (test(24, QStringLiteral("ValidateAdmDate"), [&] { return ValidateAdmDate(); }))
        answer = false;
    // 25. The room of a new admission, at the save and by the button; never by the timer. The room
    // check sets the bed option from the room as the room box does; the save's run then keeps the
    // clerk's choice: an additional bed chosen by hand in a room with beds left is saved as one. An
    // additional bed the clerk agreed to for a full room is the check's answer, and follows the room.
    if (s.NewAdmission && run != ValidationRun::Timer && TrimmedLength(txtRoom[0]->text()) > 0) {
        const bool additionalByHand =
            optAdditionalBed[1]->isChecked() &&
            !Build_File::RoomLedger::kindFromCheck(m_roomFound, Build_File::RoomLedger::BedKind::Additional);
        if (test(25, QStringLiteral("ValidateRoomCode"), [&] { return !ValidateRoomCode(); }))
            refuse(QStringLiteral("Correct room for the patient."));
        else if (run == ValidationRun::Save && additionalByHand && !optAdditionalBed[1]->isChecked())
            applyBedOption(true);
    }
    // 26. Listed only; a failed read refuses.
    const bool intensiveCare = test(26, QStringLiteral("IsIntensiveCareRoom"), [&] { return IsIntensiveCareRoom(); });
    const bool visiting = test(26, QStringLiteral("IsVisitingDoctor"), [&] { return IsVisitingDoctor(); });
    if (intensiveCare && visiting)
        add(admission::RuleText::IntensiveCareWithVisitingDoctor);
    // 27. After an empty line; listed only, unless the hospital requires the plan: then no plan
    // chosen is no plan saved.
    if (!anyChosen(optHospPlan)) {
        s.ValidationList += kBreak + kBreak + QStringLiteral("Hospital Plan.");
        if (RequiredHospitalizationPlan)
            answer = false;
    }
    // 28
    if (ownEnabled(u.fraNewBornBaby) && !anyChosen(optWellBaby) && !anyChosen(optNormal) && !anyChosen(optInborn)) {
        s.ValidationList += kBreak + kBreak + QStringLiteral("Tagging of well baby.");
        answer = false;
    }
    // 29-30. A doctor in slot 0 or 1 needs a role.
    for (int slot : {0, 1}) {
        if (blank(txtDoctor[slot]->text()))
            continue;
        if (roleShown(cmdDrType[slot])) {
            ui::setBoxColour(txtDoctor[slot], kFilledEntry);
        } else {
            ui::setBoxColour(txtDoctor[slot], kMissingEntry);
            refuse(QStringLiteral("No Doctor Type %1.").arg(slot + 1));
        }
    }
    // 31-37
    if (RequiredNoBalanceBilling && !anyChosen(optNBB))
        refuse(QStringLiteral("Patient if No Balance Billing."));
    ValidControl(u.txtCellNumber, RequiredEntryExtra[28], QStringLiteral("Mobile Number."));
    if (txtService[0]->text() != u"13") {
        ValidControl(u.txtDiagnosis, RequiredAdmissionDiagnosis, QStringLiteral("Admitting diagnosis."));
        ValidControl(u.txtChiefComplaint, RequiredChiefComplaint, QStringLiteral("Chiefcomplaint."));
        ValidControl(u.txtPrecautions, RequiredPrecaution, QStringLiteral("Admission precaution."));
        ValidControl(u.txtImpression, RequiredAdmittingImpression, QStringLiteral("Admitting impression."));
    }
    // A diet code without its diet is one the look-up did not find: the kitchen gets no such order.
    if (!blank(u.txtDietID->text()) && blank(u.txtDiet->text())) {
        ui::setBoxColour(u.txtDietID, kMissingEntry);
        refuse(QStringLiteral("Diet"));
    }
    ValidControl(txtMedicareType[0], u.chkMedicareMember->isChecked(),
                 QStringLiteral(" Admission is tagged as claimant,Enter philhealth number or enter membership type."));
    // 38. A changed room of an edit waits for the nurse station's open requests.
    const bool roomChanged = test(38, QStringLiteral("RoomChanged"), [&] { return RoomChanged(); });
    if (!s.NewAdmission && roomChanged &&
        test(38, QStringLiteral("RoomWithPendingRequest"), [&] { return RoomWithPendingRequest(); }))
        refuse(admission::RuleText::PendingRequestRoomChange(s.PendingRequestStation));
    // 39. The rule says why itself (its box, or the timer's line).
    if (isAllowCheckAdmdateGreaterThanCharges && test(39, QStringLiteral("CheckAdmDateTime_GreaterThenFirstCharge"),
                                                      [&] { return CheckAdmDateTime_GreaterThenFirstCharge(); }))
        answer = false;
    // 40. The seafarer panel's findings, as the panel words them.
    if (txtPatientClass[0]->text() != u"FOC" && SeaFarerEnabled) {
        QString findings, remarks;
        u.ctlSeaFarer1->CheckEntries(findings, remarks, QString());
        if (!findings.isEmpty()) {
            s.ValidationList += findings;
            answer = false;
        }
    }
    // 41-42
    if (u.chkTransfered->isChecked() && (blank(txtReferredFrom[0]->text()) || blank(txtPersonal[10]->text())))
        refuse(QStringLiteral("Cannot save,The patient is transferred from other hospital   Hospital and Reason of "
                              "Transfer."));
    if (u.chkMedicareMember->isChecked() && !anyChosen(optPHIC_MedicareMember))
        refuse(QStringLiteral("Patient is a Claimant,  fill if Self or c/o claimant."));

    // 43. The first doctor's accreditation: listed, or at the save asked. No first doctor, nothing to
    // ask about (whether one is needed is entry 19's), and no expired accreditation to remark on.
    if (blank(txtDoctor[0]->text()))
        s.DoctorAccreditationExpired = false;
    else {
        QString accreditation;
        if (!test(43, QStringLiteral("DoctorAccredited"), [&] {
                accreditation = DoctorAccredited();
                return false;
            })) {
            if (run != ValidationRun::Save) {
                s.ValidationList += accreditation;
            } else if (!accreditation.isEmpty() && ui::msgBox(accreditation + kBreak + QStringLiteral("Continue Save?"),
                                                              ui::Buttons::YesNo) != ui::Answer::Yes) {
                // The findings before it stay listed with it.
                s.ValidationList += accreditation;
                answer = false;
            }
        }
    }

    if (s.RequiredEntryMissing)
        answer = false;
    showFindings();
    return answer;
}

void frmAdmitPatient::showFindings()
{
    FormState& s = state();
    s.ValidationList =
        s.ValidationList.isEmpty() ? QStringLiteral("All valid") : QStringLiteral("Check:") + s.ValidationList;
    QPlainTextEdit* shown = m_ui->txtValid;
    QString plain = s.ValidationList;
    plain.replace(kBreak, QStringLiteral("\n"));
    if (shown->toPlainText() != plain) {
        shown->setPlainText(s.ValidationList);
        shown->setToolTip(s.ValidationList);
    }
    shown->show();
}

QList<db::SearchBox> frmAdmitPatient::ruleKeyBoxes() const
{
    return {{QStringLiteral("txtRoom_0"), QStringLiteral("Room"), txtRoom[0]->text()},
            {QStringLiteral("txtDoctor_0"), QStringLiteral("Attending 1"), txtDoctor[0]->text()},
            {QStringLiteral("txtMedicareType_0"), QStringLiteral("Membership"), txtMedicareType[0]->text()},
            {QStringLiteral("txtPHICNum"), QStringLiteral("PHIC #"), m_ui->txtPHICNum->text()},
            {QStringLiteral("txtPHICPIN"), QStringLiteral("Patient's PIN"), m_ui->txtPHICPIN->text()}};
}

// ---------------------------------------------------------------- the pieces

void frmAdmitPatient::ValidControl(QWidget* control, bool isRequired, const QString& text)
{
    if (!isRequired)
        return;
    try {
        const QString value = valueOf(control);
        if (blank(value) || value == BlankDateMask) {
            ui::setBoxColour(control, kMissingEntry);
            state().RequiredEntryMissing = true;
            state().ValidationList += kBreak + text;
        } else {
            ui::setBoxColour(control, kFilledEntry);
        }
    } catch (const std::exception& e) {
        // The control's text as far as it has one (a button's caption, say).
        if (ActiveUser)
            ActiveUser->addlog(QStringLiteral("ValidControl ") + QString::fromUtf8(e.what()) + QLatin1Char(' ') +
                               control->objectName() + QLatin1Char(' ') + control->property("text").toString());
    }
}

// The server's date: the timer's runs read it without the box that says the workstation's clock
// stands in.
void frmAdmitPatient::refreshServerDate()
{
    if (!m_quietRun) {
        modFunctions::GetServerDate();
        return;
    }
    try {
        ServerCurDate = db::serverNow(db());
    } catch (const std::exception&) {
        ServerCurDate = QDate::currentDate().startOfDay();
    }
}

bool frmAdmitPatient::ValidateAdmDate()
{
    FormState& s = state();
    refreshServerDate();
    const QDate admission = m_ui->dtpAdmDate->date();
    const QDate birth = QDate::fromString(m_ui->txtBirthDate->displayText(), QStringLiteral("MM/dd/yyyy"));
    bool broken = false;
    const auto finding = [&](const QString& text) {
        s.ValidationList += kBreak + text;
        broken = true;
    };
    if (admission > ServerCurDate.date())
        finding(QStringLiteral("Admission must not be later than the current date..."));
    else if (birth.isValid() && admission < birth)
        finding(QStringLiteral("Admission date must not be earlier than the patient's birthdate..."));
    else if (admission < QDate(1980, 1, 1))
        finding(QStringLiteral("Invalid admission date..."));
    if (!s.NewAdmission && blnCheckAdmMonthEarlierAdmDate())
        finding(QStringLiteral("You are trying to update admission date 28day earlier, format date as MM/DD/YYYY"));
    return broken;
}

void frmAdmitPatient::AddInfo(const QString& text)
{
    QPlainTextEdit* box = m_ui->txtValid;
    box->setPlainText(text + kBreak + box->toPlainText());
}

// The room code through the class library's room look-up and the availability check (their boxes
// included), then the room, its station and its rate on the form.
bool frmAdmitPatient::ValidateRoomCode()
{
    const QString code = txtRoom[0]->text();
    if (blank(code))
        return false;
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    if (ui::showRefusal(this, roomCodeFault(code)))
        return false;
    classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
    if (!search.ValidateRoom(code))
        return false;
    RoomCheck checked{true, false, Build_File::RoomLedger::RoomFound::NotChecked};
    if (!roomsInWithMother(search.Room.RoomID))
        checked = CheckRoomAvailability(QString(), m_reservationToRevoke, &m_sharingAgreed);
    if (!checked)
        return false;
    takeRoom(search.Room, checked.additionalBed, checked.found);
    return true;
}

void frmAdmitPatient::takeRoom(const classlib::clsRoom& room, bool additionalBed,
                               Build_File::RoomLedger::RoomFound found)
{
    m_roomFound = found;
    txtRoom[0]->setText(room.RoomID);
    txtRoom[1]->setText(room.Station.Description);
    state().CurrentRoomRate =
        Money::parse(QString::number(GetOriginalRoomRate(room.RoomID), 'f', 2)).value_or(Money());
    // A newborn rooming in takes no bed: neither option is chosen.
    const bool roomingIn = roomsInWithMother(room.RoomID);
    if (!roomingIn)
        applyBedOption(additionalBed);
    applyRoomingIn(roomingIn, room.RoomID);
}

void frmAdmitPatient::applyBedOption(bool additional)
{
    optAdditionalBed[additional ? 1 : 0]->setChecked(true);
    showBedRate(additional);
}

// The rate the admission is charged: the room's own, or the additional bed's (the room's times the
// hospital's factor, to the centavo); shown in lblRoomRate, which the save stores.
void frmAdmitPatient::showBedRate(bool additional)
{
    FormState& s = state();
    if (additional) {
        const double applied = std::round(s.CurrentRoomRate.toDouble() * AdditionalRate * 100.0) / 100.0;
        s.AppliedRoomRate = Money::parse(QString::number(applied, 'f', 2)).value_or(Money());
    } else {
        s.AppliedRoomRate = s.CurrentRoomRate;
    }
    m_ui->lblRoomRate->setText(s.AppliedRoomRate.toPlainText());
}

// ---------------------------------------------------------------- captions of the required entries

void frmAdmitPatient::LoadRequiredEntryColor()
{
    Ui::frmAdmitPatient& u = *m_ui;
    const auto colour = [](QWidget* caption, bool required) {
        paintCaption(caption, required ? kRequiredCaption : kCaption);
    };
    colour(Lable1[0], RequiredLastName);
    colour(Lable1[1], RequiredFirstName);
    colour(Lable1[2], RequiredMiddleName);
    colour(u.lblBirthDate, RequiredBirthDate);
    colour(u.lblSex, RequiredGender);
    colour(Lable1[48], RequiredCivilStatus);
    colour(Lable1[9], RequiredTownProvince);
    colour(Lable1[10], RequiredNationality);
    colour(Lable1[11], RequiredReligion);
    u.ctlContactE->Require(RequiredNotifyInCaseOfEmergency);
    u.ctlContactInformant->Require(RequiredInformant);
    u.ctlContactG->Require(RequiredGuarantor);
    colour(Frame9[0], RequiredHospitalizationPlan);
    // With the seafarer module on, the patient class stays blue as the loading painted it: the seafarer's
    // entries hang on it.
    colour(u.lblPatClass, RequiredPatientClass || SeaFarerEnabled);
    colour(Lable1[57], RequiredAdmissionType);
    colour(u.Label7, RequiredNoticeOfAdmission);
    colour(Lable1[36], RequiredRoom);
    colour(Lable1[35], RequiredService);
    colour(Lable1[80], RequiredAttendingDr);
    colour(u.Frame15, RequiredAdmissionDiagnosis);
    colour(u.Frame16, RequiredChiefComplaint);
    colour(u.Frame21, RequiredPrecaution);
    colour(u.Frame11, RequiredAdmittingImpression);
    colour(Lable1[8], RequiredHouseStreetAndBarangay);
    colour(Lable1[3], RequiredHouseStreetAndBarangay);
    colour(cpnumber[0], RequiredEntryExtra[28]);
}
