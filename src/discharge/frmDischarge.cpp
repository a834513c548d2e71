// The discharge window's set-up and loading, its result and disposition lists with their rules, the
// doctor and transfer-to hospital look-ups, the clock and the keys.
#include "discharge/frmDischarge.h"

#include "discharge/rules/DischargeSave.h"
#include "discharge/rules/DischargeTexts.h"
#include "discharge/rules/DispositionRules.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/windows/EntryKeys.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmDischarge.h"

#include <QFocusEvent>
#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

// A missing admission becomes an exception, so the guarded first step of Form_Load reports it and
// stops the loading instead of following a null pointer.
classlib::Admission& admission()
{
    if (!CurrentAdmission)
        throw std::runtime_error("No admission is open.");
    return *CurrentAdmission;
}

} // namespace

// The order matters: setupUi makes the controls, the arrays and limits look them up, the signals
// are connected, and Form_Load then fills the window. The loading therefore runs with the handlers
// live, and anything added to it that changes a list fires the rules unless it is blocked.
frmDischarge::frmDischarge(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmDischarge>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The position in an array carries the meaning: names are 0 last, 1 first, 2 middle;
    // transfer-to boxes are 0 code, 1 hospital name; sex is 0 male, 1 female. Form_Load and
    // record() both count on this order.
    txtPatientName = ui::controlArray<QLineEdit>(this, "txtPatientName", 3);
    txtTranferedTo = ui::controlArray<QLineEdit>(this, "txtTranferedTo", 2);
    optSex = ui::controlArray<QRadioButton>(this, "optSex", 2);
    OptMDischarge = ui::controlArray<QRadioButton>(this, "OptMDischarge", 6);
    // No box takes more than its column holds, counted in characters; the box says so when it refuses.
    // The remarks' limit follows the disposition (cmbDisposition_Click).
    discharge::DischargeRecord transfer;
    transfer.dispositionID = discharge::TransferDispositionID;
    ui::limitBoxes(this, discharge::boxTexts(transfer));
    // The admission's own date and time are shown, not changed here.
    m_ui->dtpAdmDate->setReadOnly(true);
    m_ui->dtpAdmTime->setReadOnly(true);

    TimerDischargeTime = new QTimer(this);
    TimerDischargeTime->setObjectName(QStringLiteral("TimerDischargeTime"));
    // One tick a second. Form_Load starts the timer when the clerk may not set the discharge time;
    // otherwise it stays stopped.
    TimerDischargeTime->setInterval(1000);
    connectControls();
    // The window sees its code boxes' leaving before the controls do, and the entry keys filter
    // Enter and the apostrophe.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    EntryKeys::installOn(this);
    Form_Load();
}

// Defined here, where Ui::frmDischarge and clsSearch are complete types; the header merely
// declares them, and unique_ptr cannot delete an incomplete type.
frmDischarge::~frmDischarge() = default;

void frmDischarge::registerAsOpener()
{
    ui::registerOpener(QStringLiteral("frmDischarge"), []() -> QWidget* {
        // The caller gets nullptr both when the right is lacking and after the window has closed,
        // so the result does not tell the two apart. The Save asks for the right once more.
        if (!workrights::MayDo(workrights::Work::Discharge))
            return nullptr;
        ui::ModalDialog<frmDischarge> window;
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmDischarge::connectControls()
{
    connect(TimerDischargeTime, &QTimer::timeout, this, &frmDischarge::TimerDischargeTime_Timer);
    // This signal comes when the index really changes, whether the clerk or the code changed it.
    // Choosing the position a list already has is silent, which lets the two handlers correct each
    // other's lists without going round for ever.
    connect(m_ui->cmbResult, &QComboBox::currentIndexChanged, this, &frmDischarge::cmbResult_Click);
    connect(m_ui->cmbDisposition, &QComboBox::currentIndexChanged, this, &frmDischarge::cmbDisposition_Click);
    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmDischarge::cmdSearch_Click);
    connect(m_ui->cmdTransferTo, &QPushButton::clicked, this, &frmDischarge::cmdTransferTo_Click);
    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    // A code typed is looked up before it counts (on leaving its box, or at the latest by the Save).
    connect(m_ui->txtDoctorID, &QLineEdit::textEdited, this, [this] { m_doctorChecked = false; });
    connect(txtTranferedTo.at(0), &QLineEdit::textEdited, this, [this] { m_transferChecked = false; });
}

// ---------------------------------------------------------------- loading

void frmDischarge::Form_Load()
{
    // Step 1 sets this pointer and the later steps use it. That holds because a failed step is
    // reported under its number and ends the loading there, leaving the controls of later steps as
    // they were.
    classlib::Admission* a = nullptr;
    bool discharged = false;
    const auto step = [this](int line, const auto& work) {
        return ui::guarded(kWindow, QStringLiteral("Form_Load"), line, work);
    };
    // The server's clock, read once; the window carries it forward from here.
    try {
        m_clock.start(modAdmitPatient::userConnection());
    } catch (const std::exception& e) {
        // Without the server's time the window still opens, on this computer's clock. The clock is
        // started before the error is shown, so the lines below have a time to read.
        m_clock.startAt(QDateTime::currentDateTime());
        ui::applicationError(ui::errorDescription(e), kWindow, QStringLiteral("getTime"), 1);
    }
    m_time = m_clock.now().time();
    const QDate today = serverToday();

    if (!step(1, [&] {
            a = &admission();
            // A valid discharge date is the sole test for an admission already discharged; it
            // picks the caption, the day shown and the status text.
            discharged = a->DischargeDate.isValid();
            setWindowTitle(discharged ? discharge::Text::EditCaption : discharge::Text::DischargeCaption);
        }))
        return;
    // A patient discharged on the 3rd and opened on the 5th shows the 3rd; one still confined
    // shows the 5th. The date of death starts on the same day.
    const QDate dischargeDay = discharged ? a->DischargeDate.date() : today;
    if (!step(2, [&] { m_ui->dtpDcrDate->setDate(dischargeDay); }))
        return;
    if (!step(3, [&] {
            m_ui->dtpAdmDate->setDate(a->AdmissionDate.date());
            m_ui->dtpAdmTime->setTime(a->AdmissionDate.time());
        }))
        return;
    if (!step(4, [&] {
            m_patientName = {a->Patient.LastName, a->Patient.FirstName, a->Patient.MiddleName};
            // True for every admission that is not confidential; the clerk's right is asked for
            // the confidential ones alone. The names were copied to m_patientName beforehand, so
            // masking touches the boxes and not what record() saves.
            const bool mayView = !a->Confidential || modAdmitPatient::clerkMayViewConfidential();
            for (int i = 0; i < 3; ++i)
                txtPatientName.at(i)->setText(confidential::ShownName(m_patientName.at(i), a->Confidential, mayView));
            m_ui->txtBirthDate->setText(
                a->Patient.BirthDate.isValid() ? discharge::dateText(a->Patient.BirthDate.date()) : QString());
            m_ui->txtDoctorID->setText(a->AttendingDoctor1);
            m_ui->txtDoctorName->setText(a->AttendingDoctorName);
            m_ui->txtRoom->setText(a->Room.RoomID);
            // An admission without its age text shows the patient's age on the day of admission.
            m_ui->txtAge->setText(!a->age.isEmpty() || !a->Patient.BirthDate.isValid()
                                      ? a->age
                                      : QString::number(a->Patient.age(a->AdmissionDate.date())));
            optSex.at(0)->setChecked(a->Patient.Sex == u"M");
            optSex.at(1)->setChecked(a->Patient.Sex == u"F");
            m_ui->txtHospNum->setText(a->HospitalNumber);
            m_ui->txtIDNum->setText(a->IDNumber);
            m_ui->txtAdmStatus->setText(discharged ? discharge::Text::Discharged : discharge::Text::Confined);
        }))
        return;
    if (!step(5, [&] {
            // Filled in for every patient, dead or not; the Save counts it as a death when the
            // frame is showing.
            m_ui->dtpDeathDate->setDate(dischargeDay);
            // Until the clerk sets it, the time of death shows the time the window opened.
            m_ui->dtpDeathTime->setTime(m_time);
        }))
        return;
    if (!step(6, [&] {
            IsAllowShowNewResult = true;
            m_ui->FraResult->show();
            m_ui->Frame3->show();
            LoadDisposition();
            LoadResults();
        }))
        return;
    if (!step(7, [&] {
            // With the setting on, the clerk sets the discharge date and time; otherwise they follow the
            // server's clock and are not typed over.
            m_ui->dtpDcrDate->setEnabled(IsAllowEditAdmissionDate);
            m_ui->dtpDcrTime->setEnabled(IsAllowEditAdmissionDate);
            if (IsAllowEditAdmissionDate) {
                // A running timer would overwrite the time the clerk types within a second.
                TimerDischargeTime->stop();
                m_ui->dtpDcrTime->setTime(m_time);
            } else {
                // Called once by hand so the box shows the time at once, not after the first
                // second has passed.
                TimerDischargeTime_Timer();
                TimerDischargeTime->start();
            }
        }))
        return;
    // The window opens on the first result and the first disposition, whatever the admission held.
    try {
        // The first rules run here, since the lists were filled with their signals blocked. The
        // result goes first, while no disposition is chosen; the disposition's handler then sets
        // the transfer-to frame and the remarks' limit. A failure here leaves the window open.
        selectResult(0);
        selectDisposition(0);
    } catch (const std::exception&) {
    }
}

void frmDischarge::LoadDisposition()
{
    // Read before anything is cleared, so a failed query leaves the lists as they were.
    const QList<discharge::ListEntry> rows = discharge::LoadDispositions(modAdmitPatient::userConnection());
    // Without the blockers, clearing and filling would fire the rules on a half-built list: Qt
    // selects the first item added to an empty combo box.
    const QSignalBlocker quiet(m_ui->cmbDisposition);
    const QSignalBlocker quietIds(m_ui->cmbDispositionID);
    m_ui->cmbDisposition->clear();
    m_ui->cmbDispositionID->clear();
    for (const discharge::ListEntry& e : rows) {
        // The two lists run in parallel: one position is the same row in both, so they must be
        // filled and moved together. The id list keeps the text as read, where the number drops
        // leading zeros: "03" stays "03" there but is 3 as item data.
        m_ui->cmbDisposition->addItem(e.text, e.id.toInt());
        m_ui->cmbDispositionID->addItem(e.id);
    }
    // Nothing is chosen until a rule or the clerk chooses.
    m_ui->cmbDisposition->setCurrentIndex(-1);
    m_ui->cmbDispositionID->setCurrentIndex(-1);
}

void frmDischarge::LoadResults()
{
    // There is no second list for the ids here. The id lives in the item data as a number, and
    // record() turns it back into text, so "05" would be saved as "5".
    const QList<discharge::ListEntry> rows = discharge::LoadResults(modAdmitPatient::userConnection());
    const QSignalBlocker quiet(m_ui->cmbResult);
    m_ui->cmbResult->clear();
    for (const discharge::ListEntry& e : rows)
        m_ui->cmbResult->addItem(e.text, e.id.toInt());
    m_ui->cmbResult->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- the rules

QString frmDischarge::resultText() const
{
    // The index decides, not the text in the box: with nothing chosen the rules are given an empty
    // string.
    return m_ui->cmbResult->currentIndex() < 0 ? QString() : m_ui->cmbResult->currentText();
}

QString frmDischarge::dispositionText() const
{
    return m_ui->cmbDisposition->currentIndex() < 0 ? QString() : m_ui->cmbDisposition->currentText();
}

void frmDischarge::setCaption(const QString& caption)
{
    // The result frame's title doubles as the message line of the rules; a message stays until a
    // rule writes the next one.
    m_ui->FraResult->setTitle(caption);
}

void frmDischarge::selectResult(int position)
{
    // A position past the end is ignored, so choosing 0 in an empty list does nothing. A negative
    // position passes the test and clears the selection.
    if (position < m_ui->cmbResult->count())
        m_ui->cmbResult->setCurrentIndex(position);
}

void frmDischarge::selectDisposition(int position)
{
    // This fires cmbDisposition_Click before the id list below is moved, and that handler may move
    // the id list itself. The second call still matters: it brings the ids into line when the
    // disposition was already at this position and no signal came.
    if (position < m_ui->cmbDisposition->count())
        m_ui->cmbDisposition->setCurrentIndex(position);
    if (position < m_ui->cmbDispositionID->count())
        m_ui->cmbDispositionID->setCurrentIndex(position);
}

void frmDischarge::showDeathFrame()
{
    // Either list naming a death is enough. This is more than display: record() reads whether the
    // frame is hidden to decide if a death is saved.
    m_ui->fraDeathDate->setVisible(discharge::isDeath(resultText()) || discharge::isDeath(dispositionText()));
}

void frmDischarge::cmbResult_Click()
{
    const QString procedure = QStringLiteral("cmbResult_Click");
    ui::guarded(kWindow, procedure, 1, [this] { showDeathFrame(); });
    ui::guarded(kWindow, procedure, 2, [this] {
        // Of the four cases, two move the disposition to the first entry: a death with a
        // disposition other than autopsied, and an autopsied disposition without a death. A death
        // with autopsied, or neither, leaves it alone.
        const bool died = discharge::isDeath(resultText());
        if (!discharge::isAutopsied(dispositionText())) {
            // A patient who died is discharged as such: the first disposition, "Discharged".
            if (died) {
                selectDisposition(0);
                setCaption(discharge::Text::DischargedSelected);
            }
        } else if (!died) {
            selectDisposition(0);
            setCaption(discharge::Text::DischargedSelected);
        }
    });
}

void frmDischarge::cmbDisposition_Click()
{
    const QString procedure = QStringLiteral("cmbDisposition_Click");
    ui::guarded(kWindow, procedure, 1, [this] { showDeathFrame(); });
    ui::guarded(kWindow, procedure, 2, [this] {
        const QString d = dispositionText();
        // With a death as the result, an unsuitable disposition goes back to the first entry. From
        // position 3 that fires this handler again for position 0; the nested run finishes first,
        // and choosing 0 once more would be silent.
        if (discharge::isDeath(resultText())) {
            if (discharge::suitsADeath(d)) {
                m_ui->cmbDispositionID->setCurrentIndex(m_ui->cmbDisposition->currentIndex());
            } else {
                setCaption(discharge::Text::OnlyDischargedExpiredAutopsied);
                selectDisposition(0);
            }
        } else if (discharge::isAutopsied(d)) {
            const int at = SelCombo(m_ui->cmbResult, QStringLiteral("died"));
            selectResult(at);
        } else {
            m_ui->cmbDispositionID->setCurrentIndex(m_ui->cmbDisposition->currentIndex());
        }
    });
    ui::guarded(kWindow, procedure, 3, [this] {
        // Disabling keeps what the boxes hold.
        m_ui->fraTransferedTo->setEnabled(discharge::enablesTransferTo(dispositionText()));
        // The remarks take what the chosen disposition's column holds (a transfer's reason has a size).
        discharge::DischargeRecord chosen;
        // Read after step 2, which moves the id list to the chosen row; read earlier, it would
        // give the limit of the previous disposition.
        chosen.dispositionID =
            dispositionText().isEmpty() ? QString() : m_ui->cmbDispositionID->currentText().trimmed();
        ui::limitBoxes(this, discharge::boxTexts(chosen));
    });
}

int frmDischarge::SelCombo(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(-1);
    if (text.isEmpty())
        return 0;
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    const int at = discharge::findByText(entries, text);
    if (at >= 0) {
        try {
            list->setCurrentIndex(at);
        } catch (const std::exception&) {
        }
        return at;
    }
    if (ActiveUser)
        ActiveUser->addlog(QStringLiteral("not found ") + text);
    // 0 is also the position of the first entry. The list itself tells the difference: its index
    // is still -1 when nothing matched.
    return 0;
}

// ---------------------------------------------------------------- clock

QDate frmDischarge::serverToday() const
{
    // Taken from the carried clock without asking the server, so it moves on with a window left
    // open: loaded at 23:58 and saved at 00:03, the checks use the new day.
    return m_clock.now().date();
}

void frmDischarge::getTime()
{
    m_time = m_clock.now().time();
}

void frmDischarge::TimerDischargeTime_Timer()
{
    // Errors are dropped because a message from here could return every second; the next tick
    // tries again.
    try {
        getTime();
        m_ui->dtpDcrTime->setTime(m_time);
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- look-ups

bool frmDischarge::txtDoctorID_Validate()
{
    // True here means "no objection", not "found". A pick window opened by the running search can
    // take the focus from the box, and that must neither start a second search nor pull the focus
    // back.
    if (m_inLookup)
        return true;
    m_inLookup = true;
    bool found = false;
    ui::guarded(kWindow, QStringLiteral("txtDoctorID_Validate"), 1, [this, &found] {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsSearcher& searcher = ActiveUser->TAVRENClasses().clsSearcher;
        // The button searches with an empty key whatever the box holds; leaving the box searches
        // for the typed code.
        const QString key = SearchButtonPressed ? QString() : m_ui->txtDoctorID->text();
        SearchButtonPressed = false;
        found = searcher.SearchListing(key, static_cast<int>(classlib::ListingKind::Doctor));
        if (found) {
            m_ui->txtDoctorID->setText(searcher.DoctorRecord.ResultCode);
            m_ui->txtDoctorName->setText(searcher.DoctorRecord.LastName.trimmed() + QStringLiteral(", ") +
                                         searcher.DoctorRecord.FirstName);
            m_doctorChecked = true;
        }
    });
    // Cleared again for a step that threw before its own reset; otherwise the next leaving of a
    // box would be taken for a button press. A search that fails this way returns false, like a
    // code not found.
    SearchButtonPressed = false;
    m_inLookup = false;
    return found;
}

bool frmDischarge::txtTranferedTo_Validate()
{
    if (m_inLookup)
        return true;
    // Unlike the doctor's code, an empty hospital code is accepted without a search. Whether a
    // transfer needs a hospital is settled in saveDischarge.
    if (txtTranferedTo.at(0)->text().trimmed().isEmpty() && !SearchButtonPressed) {
        m_transferChecked = true;
        return true;
    }
    m_inLookup = true;
    bool found = false;
    ui::guarded(kWindow, QStringLiteral("txtTranferedTo_Validate"), 1, [this, &found] {
        if (!m_search)
            m_search = std::make_unique<clsSearch>();
        SearchButtonPressed = false;
        // The typed text is passed on even when the button was pressed, unlike in the doctor's
        // look-up.
        found = m_search->SearchReferredFrom(txtTranferedTo.at(0)->text());
        if (found) {
            txtTranferedTo.at(0)->setText(m_search->code());
            txtTranferedTo.at(1)->setText(m_search->Description());
            m_transferChecked = true;
        }
    });
    SearchButtonPressed = false;
    m_inLookup = false;
    return found;
}

void frmDischarge::cmdSearch_Click()
{
    // Set before the look-up, which reads and clears it. The focus moves to the code box first, so
    // on success the Tab goes on from there and not from the button.
    SearchButtonPressed = true;
    m_ui->txtDoctorID->setFocus();
    if (!txtDoctorID_Validate())
        m_ui->txtDoctorID->setFocus();
    else
        modFunctions::SendTabKey();
}

void frmDischarge::cmdTransferTo_Click()
{
    SearchButtonPressed = true;
    txtTranferedTo.at(0)->setFocus();
    if (!txtTranferedTo_Validate())
        txtTranferedTo.at(0)->setFocus();
    else
        modFunctions::SendTabKey();
}

// The Save's first check, for a code that was typed but not yet accepted. The flags are tested
// before the look-ups, so a checked code starts no search. A hospital code in a disabled
// transfer-to frame is not looked up and cannot stop the Save.
bool frmDischarge::lookUpBeforeSave()
{
    if (!m_doctorChecked && !txtDoctorID_Validate()) {
        m_ui->txtDoctorID->setFocus();
        return false;
    }
    if (!m_transferChecked && m_ui->fraTransferedTo->isEnabled() && !txtTranferedTo_Validate()) {
        txtTranferedTo.at(0)->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- keys and focus

bool frmDischarge::eventFilter(QObject* watched, QEvent* event)
{
    // Once the clerk has agreed to exit or the discharge is saved, m_closing keeps the focus lost
    // in closing from starting a look-up.
    if (event->type() == QEvent::FocusOut && !m_inLookup && !m_closing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming to the front (a pick window, a box) is not leaving the box; a code
        // that was looked up and not typed over since needs no second look.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The focus is sent back through a zero timer because the change is still under way:
            // set at once, it would be lost to the control now receiving it. The box is the
            // timer's context, so nothing runs if it has been destroyed.
            if (watched == m_ui->txtDoctorID && !m_doctorChecked && !txtDoctorID_Validate())
                QTimer::singleShot(0, m_ui->txtDoctorID, qOverload<>(&QWidget::setFocus));
            else if ((watched == txtTranferedTo.at(0) || watched == txtTranferedTo.at(1)) && !m_transferChecked &&
                     !txtTranferedTo_Validate())
                QTimer::singleShot(0, txtTranferedTo.at(0), qOverload<>(&QWidget::setFocus));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDischarge::reject()
{
    // Qt sends both Esc and the close box here, so both ask the exit question; "No" keeps the
    // window open. The exit ends with done() and not reject(), which would come back here.
    cmdOptions_Click(1);
}
