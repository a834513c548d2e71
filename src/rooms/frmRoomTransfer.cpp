// The room-transfer window's set-up and loading, the room check, the rates and the keys.
#include "rooms/frmRoomTransfer.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/db/procedures/Station.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "rooms/rules/RoomTexts.h"
#include "rooms/rules/TransferRules.h"
#include "rooms/rules/TransferSave.h"
#include "services/RoomTransferPoll.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/windows/EntryKeys.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmRoomTransfer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;

frmRoomTransfer::frmRoomTransfer(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmRoomTransfer>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    txtPatientName = ui::controlArray<QLineEdit>(this, "txtPatientName", 3);
    optSex = ui::controlArray<QRadioButton>(this, "optSex", 2);
    optAdditionalBed = ui::controlArray<QRadioButton>(this, "optAdditionalBed", 4);
    // No box takes more than its column holds, counted in characters; the box says so when it refuses.
    ui::limitBoxes(this, rooms::boxTexts({}));
    // The fee box takes an amount the bill keeps as typed, and says so when it refuses a keystroke or
    // a paste.
    ui::limitAmounts(this, rooms::amountBoxes({}));
    // Every box the window fills is read whole: a long station or accommodation name ("NURSE STATION
    // 4 - OB-GYNE") widens its box, and the window with it, instead of scrolling out of sight.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box->isReadOnly())
            ui::widenToShowWhole(box);
    // The old room's options and the new room's are two choices apart.
    auto* oldGroup = new QButtonGroup(this);
    oldGroup->addButton(optAdditionalBed.at(2));
    oldGroup->addButton(optAdditionalBed.at(3));
    NewRoomBaseRate = 0;
    connectControls();
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    EntryKeys::installOn(this);
    Form_Load();
    // A patient shown whole stays hidden after a Lock until a clerk who may see him unlocks; the window
    // comes back only to a clerk who holds Room Transfer.
    ui::holdBackAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::RoomTransfer)),
                            [this] { return m_showsConfidential; });
}

frmRoomTransfer::~frmRoomTransfer() = default;

// Opens centred, and within a small screen (its reason box gives up height first); shown again after
// a Lock it stays where it was.
void frmRoomTransfer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the window manager has framed it, so the title bar counts too.
    if (!event->spontaneous() && !m_placed) {
        m_placed = true;
        QTimer::singleShot(0, this, [this] { ui::centreOnScreen(this); });
    }
}

void frmRoomTransfer::registerAsOpener()
{
    ui::registerOpener(QStringLiteral("frmRoomTransfer"), []() -> QWidget* {
        if (!workrights::MayDo(workrights::Work::RoomTransfer))
            return nullptr;
        auto* window = new frmRoomTransfer(ui::lastingOwner());
        window->show();
        return static_cast<QWidget*>(window);
    });
}

void frmRoomTransfer::connectControls()
{
    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmRoomTransfer::cmdSearch_Click);
    connect(m_ui->cmdGetRate, &QPushButton::clicked, this,
            [this] { ui::guarded(kWindow, QStringLiteral("cmdGetRate_Click"), 1, [this] { LoadRoomRates(); }); });
    connect(m_ui->chkRoomingIn, &QCheckBox::clicked, this, &frmRoomTransfer::chkRoomingIn_Click);
    connect(optAdditionalBed.at(0), &QRadioButton::clicked, this, [this] { optAdditionalBed_Click(0); });
    connect(optAdditionalBed.at(1), &QRadioButton::clicked, this, [this] { optAdditionalBed_Click(1); });
    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    // A room typed (or changed) is checked before it counts: on leaving the box, at the latest by the Save.
    connect(m_ui->txtRoom, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_roomChecked = false;
        m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = m_ui->txtRoom->cursorPosition();
            m_ui->txtRoom->setText(upper);
            m_ui->txtRoom->setCursorPosition(at);
        }
    });
}

void frmRoomTransfer::setRoomTransferID(const QString& transID)
{
    m_roomTransferID = transID;
    m_ui->txtTransID->setText(transID);
}

void frmRoomTransfer::prefill(const QString& room, const QString& station, const QString& accommodation,
                              const QString& rate, const QString& reason)
{
    m_ui->txtRoom->setText(room);
    m_ui->txtStation->setText(station);
    m_ui->txtAccomodation->setText(accommodation);
    m_ui->txtRoomRate->setText(rate);
    ui::setExactText(m_ui->txtReason, reason);
    m_ui->txtStation->setCursorPosition(0);
    m_ui->txtAccomodation->setCursorPosition(0);
    // The requested room is checked like a typed one before the save takes it.
    m_roomChecked = room.trimmed().isEmpty();
}

// ---------------------------------------------------------------- loading

void frmRoomTransfer::Form_Load()
{
    const auto step = [](int line, const auto& work) {
        return ui::guarded(kWindow, QStringLiteral("Form_Load"), line, work);
    };
    step(1, [this] {
        const QDateTime now = db::workstationNow();
        m_ui->dtpDateTransfer->setDate(now.date());
        m_ui->dtpTimeTransfer->setTime(now.time());
    });
    if (!CurrentAdmission || CurrentAdmission->IDNumber.isEmpty()) {
        ui::msgBox(rooms::Text::NoIDNum);
        return;
    }
    classlib::Admission& a = *CurrentAdmission;
    // The window keeps what it shows: the save moves this admission, whatever is opened meanwhile.
    m_idNum = a.IDNumber;
    m_hospNum = a.HospitalNumber;
    m_admissionDate = a.AdmissionDate;
    step(3, [&] {
        const bool mayView = !a.Confidential || modAdmitPatient::clerkMayViewConfidential();
        m_showsConfidential = a.Confidential && mayView;
        m_patientName = {a.Patient.LastName, a.Patient.FirstName, a.Patient.MiddleName};
        for (int i = 0; i < 3; ++i)
            txtPatientName.at(i)->setText(confidential::ShownName(m_patientName.at(i), a.Confidential, mayView));
        m_ui->txtBirthDate->setText(a.Patient.BirthDate.isValid()
                                        ? a.Patient.BirthDate.date().toString(QStringLiteral("MM/dd/yyyy"))
                                        : QString());
        // An admission without its age text shows the patient's age on the day of admission.
        m_ui->txtAge->setText(!a.age.isEmpty() || !a.Patient.BirthDate.isValid()
                                  ? a.age
                                  : QString::number(a.Patient.age(a.AdmissionDate.date())));
        optSex.at(0)->setChecked(a.Patient.Sex == u"M");
        optSex.at(1)->setChecked(a.Patient.Sex == u"F");
        m_ui->txtHospNum->setText(a.HospitalNumber);
        m_ui->txtIDNum->setText(a.IDNumber);
        m_ui->txtAdmStatus->setText(a.DischargeDate.isValid() ? rooms::Text::Discharged : rooms::Text::Confined);
    });
    step(4, [&] {
        m_ui->txtOldRoom->setText(a.Room.RoomID);
        m_ui->txtOldAccomodation->setText(a.Room.Accomodation.Description);
        m_ui->txtOldStation->setText(a.Room.Station.Description);
        m_ui->txtOldStation->setCursorPosition(0);
        m_ui->txtOldAccomodation->setCursorPosition(0);
        const bool additional = a.AdditionalBed.trimmed() != QLatin1String("0");
        optAdditionalBed.at(2)->setChecked(!additional);
        optAdditionalBed.at(3)->setChecked(additional);
    });
    step(5, [this] {
        const std::optional<rooms::AdmissionRate> row =
            rooms::readAdmissionRate(modAdmitPatient::userConnection(), m_idNum);
        if (!row)
            return;
        m_ui->txtOldRoomRate->setText(rooms::rateText(row->roomRate));
        m_serviceID = row->serviceID;
        m_motherIDNum = row->motherIDNum;
        if (row->serviceID == rooms::NewbornServiceID) {
            if (IsRoomingIn())
                m_ui->chkRoomingIn->setChecked(true);
            else
                m_ui->chkRoomingIn->setChecked(
                    ui::msgBox(rooms::Text::AskRoomingIn, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes);
            chkRoomingIn_Click();
        }
    });
    step(6, [this] {
        const QDateTime now = db::workstationNow();
        m_ui->dtpDateTransfer->setDate(now.date());
        m_ui->dtpTimeTransfer->setTime(QTime(now.time().hour(), now.time().minute()));
        optAdditionalBed.at(0)->setChecked(true);
    });
}

bool frmRoomTransfer::IsRoomingIn()
{
    return rooms::IsRoomingIn(modAdmitPatient::userConnection(), m_idNum);
}

bool frmRoomTransfer::HasPendingNurseRequests()
{
    return Station::hasOpenCommunicationItem(modAdmitPatient::userConnection(), m_idNum);
}

double frmRoomTransfer::GetRoomInRate(const QString& roomID)
{
    return rooms::GetRoomInRate(modAdmitPatient::userConnection(), roomID);
}

// ---------------------------------------------------------------- the room check

bool frmRoomTransfer::ValidateNewRoom(const QString& roomCode)
{
    using namespace rooms;
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    // A room code the database cannot look for as it is: refused at its box, nothing looked up.
    if (ui::showRefusal(this,
                        db::firstUnsearchable({{QStringLiteral("txtRoom"), QStringLiteral("Room No."), roomCode}})))
        return false;
    classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
    if (!search.ValidateRoom(roomCode)) {
        ui::msgBox(Text::InvalidRoom);
        return false;
    }
    const classlib::clsRoom& room = search.Room;
    if (room.RoomID == m_ui->txtOldRoom->text().trimmed()) {
        ui::msgBox(Text::SameRoom);
        return false;
    }
    if (!Build_File::RoomLedger::takesNewcomers(room.RoomStatus)) {
        ui::msgBox(Text::RoomDeactivated, ui::Buttons::OK, ui::Icon::Information);
        m_ui->txtRoom->clear();
        return false;
    }
    // Rooming-In spares the occupancy check only for a newborn going to the room its mother is confined
    // in. Anyone else takes a bed of the room: the box is unticked (the rate follows) and the room is
    // checked as for a bed.
    if (m_ui->chkRoomingIn->isChecked() && !roomsInHere(room.RoomID))
        untickRoomingIn(room.RoomID);
    // The bed kind is this check's own answer: the questions below may wait while other windows' code
    // runs (the admission form's periodic check), and nothing of theirs changes it.
    bool result = true;
    bool additionalBed = false;
    // What the check finds of the room, kept with the bed option for the save to compare; a bassinet
    // takes no bed, and nothing is found for it.
    using Build_File::RoomLedger::RoomFound;
    RoomFound found = m_ui->chkRoomingIn->isChecked() ? RoomFound::NotChecked : RoomFound::FreeBed;
    if (!m_ui->chkRoomingIn->isChecked()) {
        const QList<Patient_Data::RoomOccupant> occupants =
            Patient_Data::sp_Adm_GetRoomStatus(modAdmitPatient::userConnection(), room.RoomID);
        if (!occupants.isEmpty()) {
            const Patient_Data::RoomOccupant& o = occupants.first();
            if (!IsAllowAdmitOnOccupiedRoom) {
                ui::msgBox(Text::RoomOccupied(o.patientName, o.idNum));
                result = false;
            } else if (ui::msgBox(Text::RoomOccupiedContinue(o.patientName, o.idNum), ui::Buttons::YesNo,
                                  ui::Icon::Question) == ui::Answer::Yes) {
                additionalBed = true;
                found = RoomFound::Full;
            } else {
                result = false;
            }
        }
    }
    if (!result)
        return false;
    // An open reservation is revoked by the save, when the transfer is written; until then it stands.
    m_reservationNum.clear();
    if (const std::optional<OpenReservation> r = firstOpenReservation(modAdmitPatient::userConnection(), room.RoomID)) {
        if (ui::msgBox(Text::RoomReserved(r->firstName, r->lastName), ui::Buttons::YesNo, ui::Icon::Question) !=
            ui::Answer::Yes) {
            LoadRoomRates();
            return false;
        }
        m_reservationNum = r->reservationNum;
    }
    m_ui->txtRoom->setText(room.RoomID);
    m_ui->txtAccomodation->setText(room.Accomodation.Description);
    m_ui->txtStation->setText(room.Station.Description);
    m_ui->txtAccomodation->setCursorPosition(0);
    m_ui->txtStation->setCursorPosition(0);
    NewRoomBaseRate = room.RoomRate;
    {
        const QSignalBlocker b0(optAdditionalBed.at(0));
        const QSignalBlocker b1(optAdditionalBed.at(1));
        optAdditionalBed.at(additionalBed ? 1 : 0)->setChecked(true);
    }
    optAdditionalBed.at(0)->setEnabled(true);
    optAdditionalBed.at(1)->setEnabled(true);
    LoadRoomRates();
    m_roomFound = found;
    m_roomChecked = true;
    return true;
}

void frmRoomTransfer::showRate(double rate)
{
    m_ui->txtRoomRate->setText(rooms::rateText(rate));
}

void frmRoomTransfer::LoadRoomRates()
{
    const QString room = m_ui->txtRoom->text().trimmed();
    if (room.isEmpty())
        return;
    const std::optional<rooms::RoomRates> rates = rooms::LoadRoomRates(modAdmitPatient::userConnection(), room);
    if (!rates)
        return;
    if (m_ui->chkRoomingIn->isChecked()) {
        m_ui->txtRoomRate->setText(rooms::rateText(rates->roomInRate));
    } else if (rates->roomRate.isNull()) {
        m_ui->txtRoomRate->clear();
    } else {
        // The bed option chosen sets the rate: an additional bed's rate is kept, never the room's.
        NewRoomBaseRate = rates->roomRate.toDouble();
        applyBedOptionRate();
    }
}

void frmRoomTransfer::applyBedOptionRate()
{
    if (m_ui->chkRoomingIn->isChecked())
        return;
    const double factor = AdditionalRate == 0 ? 1.0 : AdditionalRate;
    showRate(optAdditionalBed.at(1)->isChecked() ? NewRoomBaseRate * factor : NewRoomBaseRate);
}

void frmRoomTransfer::optAdditionalBed_Click(int index)
{
    Q_UNUSED(index)
    // An empty rate box stays empty.
    if (m_ui->txtRoomRate->text().isEmpty())
        return;
    applyBedOptionRate();
}

void frmRoomTransfer::chkRoomingIn_Click()
{
    ui::guarded(kWindow, QStringLiteral("chkRoomingIn_Click"), 1, [this] {
        const QString room = m_ui->txtRoom->text().trimmed();
        // Ticked for a room already in the box where the patient does not room in: undone at once.
        if (m_ui->chkRoomingIn->isChecked() && !room.isEmpty() && !m_closing && !roomsInHere(room)) {
            untickRoomingIn(room);
            return;
        }
        if (m_ui->chkRoomingIn->isChecked())
            showRate(GetRoomInRate(room));
        else
            applyBedOptionRate();
        // A room taken with the other choice is checked again (its occupancy, its bed) before the save.
        if (!room.isEmpty())
            m_roomChecked = false;
    });
}

bool frmRoomTransfer::roomsInHere(const QString& roomID) const
{
    return Build_File::RoomLedger::roomsInWithMother(modAdmitPatient::userConnection(), m_serviceID, m_motherIDNum,
                                                     roomID);
}

void frmRoomTransfer::untickRoomingIn(const QString& roomID)
{
    m_ui->chkRoomingIn->setChecked(false);
    applyBedOptionRate();
    ui::msgBox(rooms::Text::RoomingInUnticked(roomID, m_serviceID == rooms::NewbornServiceID), ui::Buttons::OK,
               ui::Icon::Information);
}

bool frmRoomTransfer::txtRoom_Validate()
{
    if (m_inCheck)
        return true;
    if (m_ui->txtRoom->text().trimmed().isEmpty() && !SearchButtonPressed)
        return true;
    m_inCheck = true;
    bool ok = false;
    ui::guarded(kWindow, QStringLiteral("txtRoom_Validate"), 1, [this, &ok] {
        const QString code = SearchButtonPressed ? QString() : m_ui->txtRoom->text().trimmed();
        SearchButtonPressed = false;
        ok = ValidateNewRoom(code);
    });
    SearchButtonPressed = false;
    m_inCheck = false;
    return ok;
}

// From the admission's date to the workstation's today, both included (the pickers start from the
// workstation's clock too).
bool frmRoomTransfer::dtpDateTransfer_Validate()
{
    return rooms::transferDateInRange(m_ui->dtpDateTransfer->date(), m_admissionDate, db::workstationNow().date());
}

QString frmRoomTransfer::dateRefusal() const
{
    const QString notADate = m_ui->dtpDateTransfer->refusal();
    if (!notADate.isEmpty())
        return notADate;
    return rooms::transferDateRefusal(m_ui->dtpDateTransfer->date(), m_admissionDate, db::workstationNow().date());
}

// Leaving the date box with a date the transfer does not take says why, once for each text; the focus
// goes where the clerk sent it, so what she types next lands there and never over the date. The save
// refuses the date again.
void frmRoomTransfer::dateLeft()
{
    const QString why = dateRefusal();
    const QString shown = m_ui->dtpDateTransfer->text();
    if (why.isEmpty() || shown == m_dateToldFor) {
        if (why.isEmpty())
            m_dateToldFor.clear();
        return;
    }
    m_dateToldFor = shown;
    ui::msgBox(why, ui::Buttons::OK, ui::Icon::Warning);
}

void frmRoomTransfer::cmdSearch_Click()
{
    SearchButtonPressed = true;
    m_ui->txtRoom->setFocus();
    if (!txtRoom_Validate())
        m_ui->txtRoom->setFocus();
    else
        modFunctions::SendTabKey();
}

// ---------------------------------------------------------------- keys, focus and closing

bool frmRoomTransfer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            cmdOptions_Click(1);
            return true;
        }
        // The fee box takes digits and the point; a control key (Backspace, Ctrl+V and the other
        // shortcuts, whatever text the platform gives them) goes on to the box, whose money limit
        // decides on a paste.
        if (watched == m_ui->txtTransferFee && !key->text().isEmpty() && key->text().at(0) >= QLatin1Char(' ') &&
            !key->modifiers().testFlag(Qt::ControlModifier) && !QStringLiteral("1234567890.").contains(key->text()))
            return true;
    } else if (event->type() == QEvent::FocusOut && !m_inCheck && !m_closing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_ui->txtRoom && !m_roomChecked && !txtRoom_Validate())
                QTimer::singleShot(0, m_ui->txtRoom, qOverload<>(&QWidget::setFocus));
            else if (watched == m_ui->dtpDateTransfer)
                dateLeft();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRoomTransfer::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    m_roomTransferID.clear();
    QWidget::closeEvent(event);
    if (polls::RunRoomTransferPoll)
        polls::RunRoomTransferPoll();
}
