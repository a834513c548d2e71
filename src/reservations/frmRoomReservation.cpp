// The reservation window: opening in its three modes, loading a reservation, the keys, the option
// buttons and the date checks. The look-ups are in frmRoomReservation_Lookups.cpp, the status
// buttons and the save in frmRoomReservation_Save.cpp.
#include "reservations/frmRoomReservation.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/rules/ReservationRights.h"
#include "reservations/rules/ReservationRules.h"
#include "reservations/rules/ReservationStatusDate.h"
#include "reservations/rules/ReservationTexts.h"
#include "reservations/rules/RoomReservationTexts.h"
#include "services/ReservationHandOff.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmRoomReservation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;
namespace texts = reservations::texts;

namespace {

constexpr int kRemarksLength = 1000;

QPointer<frmRoomReservation>& shownWindow()
{
    static QPointer<frmRoomReservation> w;
    return w;
}

// The times the window sets hold whole minutes.
QTime toTheMinute(const QTime& t)
{
    return QTime(t.hour(), t.minute());
}

} // namespace

frmRoomReservation::frmRoomReservation(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmRoomReservation>())
{
    m_ui->setupUi(this);
    setWindowTitle(texts::WindowCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->txtTraveskID->hide();
    txtAdmissionType = ui::controlArray<QLineEdit>(this, "txtAdmissionType", 2);
    txtService = ui::controlArray<QLineEdit>(this, "txtService", 2);
    cmdSearch = ui::controlArray<QPushButton>(this, "cmdSearch", 4);
    cmdRevoke = ui::controlArray<QPushButton>(this, "cmdRevoke", 3);
    // No box cuts a text or takes more than its column holds, counted in characters; the box says so
    // when it refuses.
    ui::limitBoxes(this, reservations::boxTexts({}));
    // A reservation names whom the clerk typed, no patient on file: the window stays as it is, with
    // what was typed, for a clerk who unlocks the program and holds the right of its mode (New, Edit or
    // Cancel Reservation).
    ui::keepAfterUnlock(this,
                        ui::LockRight::asNow([this] { return workrights::RightOf(reservations::workOfMode(m_mode)); }));

    for (int i = 0; i < cmdSearch.size(); ++i)
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    for (int i = 0; i < cmdRevoke.size(); ++i)
        connect(cmdRevoke[i], &QPushButton::clicked, this, [this, i] { cmdRevoke_Click(i); });
    connect(m_ui->cmdOptions_5, &QPushButton::clicked, this, [this] { cmdOptions_Click(5); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui->cmdExit, &QPushButton::clicked, this, &frmRoomReservation::cmdExit_Click);
    connect(m_ui->optAccomodation, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            optAccomodation_Click();
    });
    connect(m_ui->optRoom, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            optRoom_Click();
    });

    // The date checks run when a picker's value changes.
    connect(m_ui->dtpReservationDate, &QDateEdit::dateChanged, this,
            [this] { pickerChanged(m_ui->dtpReservationDate); });
    connect(m_ui->txtReservationTime, &QTimeEdit::timeChanged, this,
            [this] { pickerChanged(m_ui->txtReservationTime); });
    connect(m_ui->dtpEndReservationDate, &QDateEdit::dateChanged, this,
            [this] { pickerChanged(m_ui->dtpEndReservationDate); });
    connect(m_ui->dtpEndReservationTime, &QTimeEdit::timeChanged, this,
            [this] { pickerChanged(m_ui->dtpEndReservationTime); });
    for (QAbstractSpinBox* picker :
         std::initializer_list<QAbstractSpinBox*>{m_ui->dtpReservationDate, m_ui->txtReservationTime,
                                                  m_ui->dtpEndReservationDate, m_ui->dtpEndReservationTime})
        connect(picker, &QAbstractSpinBox::editingFinished, this, [this, picker] {
            if (m_pendingPickers.removeAll(picker) > 0)
                checkPicker(picker);
        });

    // The remarks take up to 1000 characters.
    connect(m_ui->txtRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ui->txtRemarks->toPlainText();
        if (text.size() <= kRemarksLength)
            return;
        const QSignalBlocker quiet(m_ui->txtRemarks);
        m_ui->txtRemarks->setPlainText(text.left(kRemarksLength));
        m_ui->txtRemarks->moveCursor(QTextCursor::End);
    });

    connect(qApp, &QApplication::focusChanged, this, &frmRoomReservation::leaving);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmRoomReservation::~frmRoomReservation() = default;

frmRoomReservation* frmRoomReservation::current()
{
    return shownWindow().data();
}

void frmRoomReservation::registerAsOpener()
{
    // Every opener shows the window without waiting for it. The list of discharge orders, which
    // runs modally itself, has closed before it opens this window, so nothing is left to block.
    ui::registerOpener(kWindow, []() -> QWidget* {
        if (!workrights::MayDo(reservations::workOfMode(ReservationMode)))
            return nullptr;
        frmRoomReservation* w = shownWindow();
        // One held back by a Lock (its clerk's right is not this clerk's) keeps her entries for her:
        // a new window opens instead.
        if (w && ui::hiddenByLock(w))
            w = nullptr;
        const bool opened = w != nullptr;
        if (!opened) {
            w = new frmRoomReservation();
            shownWindow() = w;
        }
        ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [w] { w->Form_Load(); });
        w->show();
        if (opened) {
            w->raise();
            w->activateWindow();
        } else {
            ui::centreOnScreen(w);
        }
        return static_cast<QWidget*>(w);
    });
}

// ---------------------------------------------------------------- opening and loading

void frmRoomReservation::clearEntries()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue; // a picker's own text
        box->clear();
    }
    m_ui->txtRemarks->clear();
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(true);
    m_ui->cmdOK->setVisible(true);
}

void frmRoomReservation::setPickersQuietly(const QDateTime& start, const QDateTime& end)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    m_ui->dtpReservationDate->setDate(start.date());
    m_ui->txtReservationTime->setTime(toTheMinute(start.time()));
    m_ui->dtpEndReservationDate->setDate(end.date());
    m_ui->dtpEndReservationTime->setTime(toTheMinute(end.time()));
    m_loading = wasLoading;
}

void frmRoomReservation::Form_Load()
{
    m_loading = true;
    m_pendingPickers.clear();
    clearEntries();
    m_mode = ReservationMode.trimmed().toUpper();
    m_reservationNum = ReservationNum.trimmed();
    m_presetRoom = ReservationRoomID.trimmed();
    m_parentForm = ReservationParentForm;
    m_roomChecked.clear();
    m_roomStored.clear();
    m_accommodationPicked = QString();
    m_statusDate = QDateTime();
    m_statusDateText.clear();
    m_statusWas.clear();
    m_endSet = false;

    if (m_mode == QLatin1String("EDIT")) {
        setPickersQuietly(ServerCurDate, ServerCurDate);
        LoadReservation();
        m_roomStored = m_ui->txtRoom->text().trimmed();
        // The list hands over the row's own room, the recommended rooms another one.
        if (!m_presetRoom.isEmpty())
            m_ui->txtRoom->setText(m_presetRoom);
    } else if (m_mode == QLatin1String("CANCEL")) {
        setPickersQuietly(ServerCurDate, ServerCurDate);
        LoadReservation();
        m_roomStored = m_ui->txtRoom->text().trimmed();
    } else {
        m_reservationNum.clear();
        modFunctions::GetServerDate();
        setPickersQuietly(ServerCurDate, ServerCurDate);
        // A new reservation stores the end it shows, changed or not.
        m_endSet = true;
        m_ui->txtRoom->setText(m_presetRoom);
        m_mode = QStringLiteral("NEW");
    }

    // Both option buttons start unselected: the room and the accommodation wait for a choice.
    for (QRadioButton* option : {m_ui->optAccomodation, m_ui->optRoom}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->txtRoom, m_ui->txtAccomodation, cmdSearch[0], cmdSearch[1]})
        w->setEnabled(false);
    if (m_mode == QLatin1String("CANCEL")) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->txtLastName, m_ui->txtFirstName, m_ui->txtMiddleName,
                                                          m_ui->optAccomodation, m_ui->optRoom, m_ui->txtRoom,
                                                          m_ui->txtAccomodation, m_ui->txtRemarks,
                                                          m_ui->dtpEndReservationTime, m_ui->dtpEndReservationDate})
            w->setEnabled(false);
    }
    m_admissionTypeTaken = txtAdmissionType[0]->text().trimmed();
    m_serviceTaken = txtService[0]->text().trimmed();
    m_loading = false;
    QWidget* first = m_mode == QLatin1String("CANCEL") ? static_cast<QWidget*>(m_ui->txtReservationStatus)
                                                       : static_cast<QWidget*>(m_ui->txtLastName);
    m_refocusing = true;
    first->setFocus();
    m_refocusing = false;
}

bool frmRoomReservation::LoadReservation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const std::optional<reservations::Reservation> r =
            reservations::LoadReservation(modAdmitPatient::userConnection(), m_reservationNum);
        QApplication::restoreOverrideCursor();
        if (!r)
            return true; // no such row: the boxes stay as they are
        const bool wasLoading = m_loading;
        m_loading = true;
        m_ui->txtLastName->setText(r->lastName);
        m_ui->txtFirstName->setText(r->firstName);
        m_ui->txtMiddleName->setText(r->middleName);
        m_ui->txtRoom->setText(r->roomID);
        m_ui->txtAccomodation->setText(r->accommodation);
        ui::setExactText(m_ui->txtRemarks, r->remarks);
        txtAdmissionType[0]->setText(r->admissionType);
        txtAdmissionType[1]->setText(r->admissionTypeName);
        txtService[0]->setText(r->serviceID);
        txtService[1]->setText(r->serviceName);
        // A reservation without an end shows the server's clock there; it is written only once the
        // clerk changes the end date or time.
        if (!r->end.isValid())
            modFunctions::GetServerDate();
        setPickersQuietly(r->start, r->end.isValid() ? r->end : ServerCurDate);
        m_endSet = r->end.isValid();
        m_ui->txtReservationStatus->setText(r->status);
        m_statusWas = r->status;
        m_ui->txtEditBY->setText(r->clerk);
        m_statusDate = r->statusDate;
        m_readAs = r->readAs;
        m_statusDateText = reservations::statusDateText(r->statusDate);
        m_ui->txtDateAccomodated->setText(m_statusDateText);
        m_ui->txtTraveskID->setText(r->traveskID);
        for (QLineEdit* box : {txtAdmissionType[1], txtService[1]})
            box->setCursorPosition(0); // a long name shows from its start
        m_loading = wasLoading;
        return true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::msgBox(texts::LoadFailed + ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Critical,
                   texts::WarningTitle);
        return false;
    }
}

// ---------------------------------------------------------------- preferred room type

void frmRoomReservation::EnableAccomodationEntry(bool on)
{
    m_ui->txtAccomodation->setEnabled(on);
    cmdSearch[1]->setEnabled(on);
    m_ui->txtRoom->setEnabled(!on);
    cmdSearch[0]->setEnabled(!on);
}

void frmRoomReservation::optAccomodation_Click()
{
    EnableAccomodationEntry(true);
    m_ui->txtAccomodation->setFocus();
}

void frmRoomReservation::optRoom_Click()
{
    EnableAccomodationEntry(false);
    if (m_ui->txtRoom->text().trimmed().isEmpty())
        m_ui->txtAccomodation->clear();
    m_ui->txtRoom->setFocus();
}

// ---------------------------------------------------------------- dates

QDateTime frmRoomReservation::startDateTime() const
{
    return QDateTime(m_ui->dtpReservationDate->date(), m_ui->txtReservationTime->time());
}

QDateTime frmRoomReservation::endDateTime() const
{
    return QDateTime(m_ui->dtpEndReservationDate->date(), m_ui->dtpEndReservationTime->time());
}

void frmRoomReservation::pickerChanged(QWidget* picker)
{
    if (m_loading)
        return;
    if (picker == m_ui->dtpEndReservationDate || picker == m_ui->dtpEndReservationTime)
        m_endSet = true;
    // While the clerk types into a picker the value passes through partial dates; it is checked
    // when the clerk leaves the picker. A pick from the calendar is checked at once.
    if (picker->hasFocus()) {
        if (!m_pendingPickers.contains(picker))
            m_pendingPickers << picker;
        return;
    }
    checkPicker(picker);
}

void frmRoomReservation::checkPicker(QWidget* picker)
{
    using reservations::ChangedPicker;
    ChangedPicker changed = ChangedPicker::StartDate;
    if (picker == m_ui->txtReservationTime)
        changed = ChangedPicker::StartTime;
    else if (picker == m_ui->dtpEndReservationDate)
        changed = ChangedPicker::EndDate;
    else if (picker == m_ui->dtpEndReservationTime)
        changed = ChangedPicker::EndTime;
    const QString fault = reservations::checkReservationDates(changed, startDateTime(), endDateTime(), ServerCurDate);
    if (fault.isEmpty())
        return;
    ui::msgBox(fault);
    refocus(picker);
}

// ---------------------------------------------------------------- closing, keys and leaving boxes

void frmRoomReservation::cmdExit_Click()
{
    m_closing = true;
    close();
}

void frmRoomReservation::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QWidget::closeEvent(event);
}

void frmRoomReservation::refocus(QWidget* box)
{
    QPointer<QWidget> target(box);
    QTimer::singleShot(0, this, [this, target] {
        if (!target || m_closing)
            return;
        m_refocusing = true;
        target->setFocus();
        m_refocusing = false;
    });
}

void frmRoomReservation::leaving(QWidget* old, QWidget* now)
{
    // Only a move to another control of this window leaves a box; "&Cancel" runs no look-up.
    if (m_closing || m_refocusing || m_loading || !old || !now || now->window() != this || old->window() != this ||
        now == m_ui->cmdExit)
        return;
    auto within = [old](QWidget* box) { return old == box || box->isAncestorOf(old); };
    if (within(txtAdmissionType[0])) {
        if (!txtAdmissionType_Validate())
            refocus(txtAdmissionType[0]);
    } else if (within(txtService[0])) {
        if (!txtService_Validate())
            refocus(txtService[0]);
    } else if (within(m_ui->txtRoom)) {
        // Turning to the accommodation leaves the room as it is.
        if (now != m_ui->optAccomodation && !txtRoom_Validate())
            refocus(m_ui->txtRoom);
    } else if (within(m_ui->txtAccomodation)) {
        // Turning to the room entry does not open the picker.
        if (now != m_ui->optRoom && !txtAccomodation_Validate())
            refocus(m_ui->txtAccomodation);
    }
}

bool frmRoomReservation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        cmdExit_Click();
        return true;
    }
    // Keys are filtered in the text boxes only: not in the pickers (whose text is a box of their
    // own) and not on the buttons.
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (line && qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
        line = nullptr;
    auto* remarks = watched == m_ui->txtRemarks ? m_ui->txtRemarks : nullptr;
    if (!line && !remarks)
        return QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves on; in the remarks it starts a new line instead (Tab moves on from there).
        if (remarks)
            return false;
        modFunctions::SendTabKey();
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QWidget::eventFilter(watched, event);
    if (text == QLatin1String("'"))
        return true; // an apostrophe is not entered
    const QString upper = text.toUpper();
    if (upper == text)
        return QWidget::eventFilter(watched, event);
    if (line) {
        if (!line->isReadOnly())
            line->insert(upper);
    } else {
        remarks->insertPlainText(upper);
    }
    return true;
}
