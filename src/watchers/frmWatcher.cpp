// The watcher window: loading, the watcher's choice for a discharge, the room entry, the checks, and
// the save of an admission or discharge.
#include "watchers/frmWatcher.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/modFunctions.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmWatcher.h"
#include "watchers/frmWatchersList.h"
#include "watchers/rules/WatcherRules.h"
#include "watchers/rules/WatcherSave.h"
#include "watchers/rules/WatcherTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;
namespace Text = watchers::Text;

namespace {
// The least date of the admission-date picker in discharge mode: shown blank, for no date yet.
const QDate kNoDate(1900, 1, 1);

frmWatcher::WatcherPick& watcherPick()
{
    static frmWatcher::WatcherPick pick;
    return pick;
}

QString showPickList(QWidget* owner, const QString& lastName, const QString& idNum)
{
    if (watcherPick())
        return watcherPick()(lastName, idNum);
    frmWatchersList list(owner);
    list.watcherID = lastName;
    list.IdNum = idNum;
    list.exec();
    return list.watcherID;
}

} // namespace

void frmWatcher::setWatcherPick(WatcherPick pick)
{
    watcherPick() = std::move(pick);
}

frmWatcher::frmWatcher(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmWatcher>())
{
    m_ui->setupUi(this);
    setWindowTitle(Text::WatcherCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint); // no minimize or maximize button
    setAttribute(Qt::WA_DeleteOnClose);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    txtPatientName = ui::controlArray<QLineEdit>(this, "txtPatientName", 6);
    txtRoom = ui::controlArray<QLineEdit>(this, "txtRoom", 2);
    optSex = ui::controlArray<QRadioButton>(this, "optSex", 4);
    // No box takes more than its column holds, counted in characters; the box says so when it refuses.
    ui::limitBoxes(this, watchers::boxTexts({}));
    // The room's station is read whole: the box is never narrower than its name, and the window grows.
    ui::widenToShowWhole(m_ui->txtStation);

    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmWatcher::cmdSearch_Click);
    connect(m_ui->cmdWatcherSearch_3, &QPushButton::clicked, this, &frmWatcher::cmdWatcherSearch_Click);
    connect(qApp, &QApplication::focusChanged, this, &frmWatcher::leaving);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // A patient shown whole stays hidden after a Lock until a clerk who may see him unlocks; the window
    // comes back only to a clerk who holds the right of its work (Admit or Discharge Watcher).
    ui::holdBackAfterUnlock(this, ui::LockRight::asNow([this] { return workrights::RightOf(watcherWork()); }),
                            [this] { return m_showsConfidential; });
}

frmWatcher::~frmWatcher()
{
    // Unloading: the next opening names its patient anew.
    HospNumWatcher.clear();
}

void frmWatcher::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* w = new frmWatcher(ui::lastingOwner());
        bool shown = false;
        ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [&] { shown = w->Form_Load(); });
        if (!shown) {
            delete w;
            return static_cast<QWidget*>(nullptr);
        }
        w->show();
        if (const QScreen* screen = w->screen())
            w->move(screen->availableGeometry().center() - w->rect().center());
        return static_cast<QWidget*>(w);
    });
}

// ---------------------------------------------------------------- loading

workrights::Work frmWatcher::watcherWork() const
{
    return m_admitMode ? workrights::Work::AdmitWatcher : workrights::Work::DischargeWatcher;
}

bool frmWatcher::Form_Load()
{
    m_ui->cmdOptions_0->setEnabled(true);
    modFunctions::GetServerDate();
    m_noWatcher = false;
    m_admitMode = WatcherAdmitMode;
    // The window is for a confined patient only.
    if (!LoadWatchersPatient())
        return false;
    if (m_admitMode && watchers::CheckWatcher(modAdmitPatient::userConnection(), m_ui->txtIDNum->text()) &&
        ui::msgBox(Text::AlreadyAdmitted, ui::Buttons::YesNo, ui::Icon::None, Text::AlreadyAdmittedTitle) ==
            ui::Answer::Yes) {
        m_admitMode = false;
        WatcherAdmitMode = false;
    }
    if (!workrights::MayDo(watcherWork()))
        return false;
    m_ui->cmdWatcherSearch_3->setEnabled(true);
    if (m_admitMode) {
        m_ui->cmdOptions_0->setText(Text::SaveButton);
        m_ui->dtpAdmDate->setDate(ServerCurDate.date());
        m_ui->txtAdmTime->setTime(ServerCurDate.time());
        m_ui->dtpDcrDate->setEnabled(false);
        m_ui->txtDcrTime->setEnabled(false);
        m_roomShared = false;
        m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
        m_reservationToRevoke.clear();
    } else {
        m_ui->cmdOptions_0->setText(Text::DischargeButton);
        m_ui->cmdOptions_0->setEnabled(false);
        m_ui->dtpDcrDate->setDate(ServerCurDate.date());
        m_ui->txtDcrTime->setTime(ServerCurDate.time());
        // The watcher's room and rate come with the watcher chosen, and so does the day the watcher
        // came: until then the date picker shows nothing (its least date stands for "none").
        txtRoom[0]->setReadOnly(true);
        m_ui->cmdSearch->setEnabled(false);
        m_ui->dtpAdmDate->setMinimumDate(kNoDate);
        m_ui->dtpAdmDate->setSpecialValueText(QStringLiteral(" "));
        m_ui->dtpAdmDate->setDate(kNoDate);
    }
    return true;
}

bool frmWatcher::LoadWatchersPatient()
{
    const std::optional<Patient_Data::WatchersPatient> p =
        Patient_Data::sp_Adm_LoadWatchersPatient(modAdmitPatient::userConnection(), HospNumWatcher);
    if (!p) {
        ui::msgBox(Text::NotConfined, ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    m_ui->txtIDNum->setText(p->idNum);
    m_ui->txtHospNum->setText(p->hospNum);
    txtRoom[1]->setText(p->roomID);
    const bool mayView = !p->confidential || modAdmitPatient::clerkMayViewConfidential();
    m_showsConfidential = p->confidential && mayView;
    const QString names[] = {p->lastName, p->firstName, p->middleName};
    for (int i = 0; i < 3; ++i)
        txtPatientName[i]->setText(confidential::ShownName(names[i], p->confidential, mayView));
    m_ui->txtBirthDate->setText(p->birthDate.isValid() ? p->birthDate.toString(QStringLiteral("MM/dd/yyyy"))
                                                       : QString());
    m_ui->txtAge->setText(p->age);
    optSex[1]->setChecked(p->sex == QLatin1String("F"));
    optSex[0]->setChecked(p->sex == QLatin1String("M"));
    return true;
}

// ---------------------------------------------------------------- the watcher to discharge

void frmWatcher::cmdWatcherSearch_Click()
{
    if (m_admitMode)
        return;
    SearchButtonPressed = true;
    txtPatientName[4]->setFocus();
    txtWatcherLastName_Validate();
}

void frmWatcher::txtWatcherLastName_Validate()
{
    if (m_admitMode)
        return;
    // The choice is this window's own: another watcher window open on the same stay has its own. A
    // masked name is no name to search by: the list then starts with every watcher.
    const QString typed = txtPatientName[4]->text();
    m_selectedWatcherID = showPickList(this, !m_maskedLastName.isEmpty() && typed == m_maskedLastName ? QString() : typed,
                                       m_ui->txtIDNum->text());
    bool loaded = false;
    ui::guarded(kWindow, QStringLiteral("LoadWatcher"), 1, [&] { loaded = LoadWatcher(); });
    if (loaded) {
        // A choice that loaded a watcher counts, whatever an earlier choice found.
        m_noWatcher = false;
        if (TrimmedLength(txtPatientName[4]->text()) > 0 && TrimmedLength(txtPatientName[5]->text()) > 0) {
            m_watcherLoaded = true;
            m_ui->cmdOptions_0->setEnabled(true);
        }
    } else {
        m_watcherLoaded = false;
        m_noWatcher = true;
        m_ui->cmdOptions_0->setEnabled(false);
    }
    LockWatcherFields();
    SearchButtonPressed = false;
}

bool frmWatcher::LoadWatcher()
{
    const std::optional<Patient_Data::WatcherRow> w =
        Patient_Data::sp_Adm_LoadWatcher(modAdmitPatient::userConnection(), m_selectedWatcherID);
    if (!w)
        return false;
    // A watcher of a confidential stay is named as his patient is. The boxes only show him: the
    // discharge writes his number, never these names.
    const bool mayView = !w->confidential || modAdmitPatient::clerkMayViewConfidential();
    txtPatientName[4]->setText(confidential::ShownName(w->lastName, w->confidential, mayView));
    m_maskedLastName = mayView ? QString() : txtPatientName[4]->text();
    txtPatientName[5]->setText(confidential::ShownName(w->firstName, w->confidential, mayView));
    txtPatientName[3]->setText(confidential::ShownName(w->middleName, w->confidential, mayView));
    optSex[2]->setChecked(w->sex == QLatin1String("F"));
    optSex[3]->setChecked(w->sex != QLatin1String("F"));
    m_ui->dtpAdmDate->setDate(w->admDate.date());
    m_ui->txtAdmTime->setTime(w->admDate.time());
    m_watcherAdmitted = w->admDate.date();
    txtRoom[0]->setText(w->roomID);
    m_ui->txtStation->setText(w->station);
    m_ui->txtStation->setCursorPosition(0); // a long station name shows from its start
    m_ui->txtRoomRate->setText(watchers::rateText(w->roomRate));
    m_ui->txtRelation->setText(w->relation);
    m_roomShared = w->additionalBed;
    m_roomFound = Build_File::RoomLedger::RoomFound::NotChecked;
    return true;
}

void frmWatcher::LockWatcherFields()
{
    const bool locked = m_watcherLoaded;
    for (QLineEdit* box :
         {txtPatientName[4], txtPatientName[5], txtPatientName[3], txtRoom[0], m_ui->txtStation, m_ui->txtRoomRate})
        box->setReadOnly(locked);
    // The room and its rate stay as the watcher holds them in discharge mode.
    if (!m_admitMode) {
        txtRoom[0]->setReadOnly(true);
        m_ui->txtStation->setReadOnly(true);
        m_ui->txtRoomRate->setReadOnly(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{optSex[2], optSex[3], m_ui->dtpAdmDate, m_ui->txtAdmTime,
                                                      m_ui->dtpDcrDate, m_ui->txtDcrTime})
        w->setEnabled(!locked);
    // The discharge's own day and time stay to be entered.
    if (!m_admitMode) {
        m_ui->dtpDcrDate->setEnabled(true);
        m_ui->txtDcrTime->setEnabled(true);
    }
}

// ---------------------------------------------------------------- room entry

void frmWatcher::setRoom(const QString& roomID, const QString& station, double roomRate)
{
    txtRoom[0]->setText(roomID);
    m_ui->txtStation->setText(station);
    m_ui->txtStation->setCursorPosition(0); // a long station name shows from its start
    // One rate rule, however the room was chosen.
    m_ui->txtRoomRate->setText(watchers::rateText(watchers::watcherRate(roomRate)));
}

bool frmWatcher::txtRoom_Validate()
{
    if (!m_admitMode)
        return true; // the watcher keeps the room and the bed it holds
    const QString typed = txtRoom[0]->text();
    if (typed.trimmed().isEmpty())
        return true;
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    // A room number the database cannot look for as it is: refused at its box, nothing looked up.
    if (ui::showRefusal(this,
                        db::firstUnsearchable({{QStringLiteral("txtRoom_0"), QStringLiteral("Room No."), typed}})))
        return false;
    classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
    if (!search.ValidateRoom(typed.trimmed()))
        return false;
    const RoomCheck checked = CheckRoomAvailability(QString(), m_reservationToRevoke);
    if (!checked)
        return false;
    m_roomShared = checked.additionalBed; // what the clerk agreed to, for this window's save
    m_roomFound = checked.found;
    setRoom(search.Room.RoomID, search.Room.Station.Description, search.Room.RoomRate);
    return true;
}

void frmWatcher::cmdSearch_Click()
{
    if (!m_admitMode)
        return;
    bool ok = false;
    ui::guarded(kWindow, QStringLiteral("cmdSearch_Click"), 1, [&] {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsPatientSearch& search = ActiveUser->TAVRENClasses().clsPatientSearch;
        if (!search.ValidateRoom(QString()))
            return;
        if (const RoomCheck checked = CheckRoomAvailability(QString(), m_reservationToRevoke)) {
            m_roomShared = checked.additionalBed;
            m_roomFound = checked.found;
            setRoom(search.Room.RoomID, search.Room.Station.Description, search.Room.RoomRate);
            ok = true;
        }
    });
    if (!ok)
        refocus(txtRoom[0]);
}

// ---------------------------------------------------------------- checks

bool frmWatcher::ValidateWatcherAdmissionDate()
{
    const QDate birth = QDate::fromString(m_ui->txtBirthDate->text(), QStringLiteral("MM/dd/yyyy"));
    const QString fault = watchers::admissionDateFault(m_ui->dtpAdmDate->date(), db::workstationNow().date(), birth);
    if (fault.isEmpty())
        return false;
    ui::msgBox(fault);
    return true;
}

bool frmWatcher::ValidateWatcherDischargeDate()
{
    const QDate birth = QDate::fromString(m_ui->txtBirthDate->text(), QStringLiteral("MM/dd/yyyy"));
    const QString fault = watchers::dischargeDateFault(m_ui->dtpDcrDate->date(), db::workstationNow().date(), birth,
                                                       m_watcherLoaded ? m_watcherAdmitted : QDate());
    if (fault.isEmpty())
        return false;
    ui::msgBox(fault);
    return true;
}

bool frmWatcher::ValidateWatcher()
{
    if (TrimmedLength(txtPatientName[5]->text()) == 0 || TrimmedLength(txtPatientName[4]->text()) == 0) {
        ui::msgBox(Text::InvalidName);
        return false;
    }
    if (ValidateWatcherAdmissionDate())
        return false;
    if (!m_admitMode && ValidateWatcherDischargeDate())
        return false;
    if (TrimmedLength(txtRoom[0]->text()) == 0) {
        ui::msgBox(Text::NoRoom, ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (m_ui->txtIDNum->text().trimmed().isEmpty() || m_ui->txtHospNum->text().trimmed().isEmpty()) {
        ui::msgBox(Text::NoPatient, ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- save and cancel

watchers::WatcherEntry frmWatcher::entry(const QDateTime& at) const
{
    watchers::WatcherEntry w;
    w.idNum = m_ui->txtIDNum->text();
    w.hospNum = m_ui->txtHospNum->text();
    w.lastName = txtPatientName[4]->text();
    w.firstName = txtPatientName[5]->text();
    w.middleName = txtPatientName[3]->text();
    w.sex = optSex[3]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    w.roomID = txtRoom[0]->text().trimmed();
    w.roomRate = watchers::rateValue(m_ui->txtRoomRate->text());
    w.admDate = at;
    w.relation = m_ui->txtRelation->text();
    w.additionalBed = m_roomShared;
    w.roomFound = m_roomFound;
    w.reservationToRevoke = m_reservationToRevoke;
    w.logEmployeeCode = UserEmployeeCode;
    w.loginSequence = LoginSequence;
    return w;
}

frmWatcher::SaveEnd frmWatcher::saveWatcher(QString* why)
{
    const QDateTime at = m_admitMode
                             ? QDateTime(m_ui->dtpAdmDate->date(),
                                         QTime(m_ui->txtAdmTime->time().hour(), m_ui->txtAdmTime->time().minute()))
                             : QDateTime(m_ui->dtpDcrDate->date(),
                                         QTime(m_ui->txtDcrTime->time().hour(), m_ui->txtDcrTime->time().minute()));
    const QString idNum = m_ui->txtIDNum->text().trimmed();
    try {
        if (m_admitMode) {
            const watchers::AdmitResult r = watchers::AdmitWatcher(modAdmitPatient::userConnection(), entry(at));
            switch (r.outcome) {
            case watchers::AdmitOutcome::Admitted: return SaveEnd::Saved;
            case watchers::AdmitOutcome::NotConfined: *why = Text::PatientLeft; return SaveEnd::Gone;
            case watchers::AdmitOutcome::Revoked:
                *why = Patient_Data::StayText::RevokedElsewhere(idNum);
                return SaveEnd::Gone;
            case watchers::AdmitOutcome::RoomClosed:
                // Closed at another workstation since the room box took it: the clerk chooses another.
                ui::msgBox(Build_File::RoomLedger::RoomClosedMeanwhileText(txtRoom[0]->text()), ui::Buttons::OK,
                           ui::Icon::Information);
                txtRoom[0]->clear();
                return SaveEnd::RefusedAtBox;
            case watchers::AdmitOutcome::RoomChanged:
                // A bed freed or the last one taken since the room box checked the room: the clerk is told,
                // and the room is checked again now (asked again when it is full); a room she does not take
                // then leaves the box empty.
                ui::msgBox(r.why, ui::Buttons::OK, ui::Icon::Information);
                if (!txtRoom_Validate())
                    txtRoom[0]->clear();
                return SaveEnd::RefusedAtBox;
            }
            return SaveEnd::Failed;
        }
        if (m_noWatcher)
            return SaveEnd::Failed;
        const watchers::DischargeResult r =
            watchers::DischargeWatcher(modAdmitPatient::userConnection(), m_selectedWatcherID.toLongLong(), idNum, at,
                                       UserEmployeeCode, UserEmployeeCode, LoginSequence);
        switch (r.outcome) {
        case watchers::DischargeOutcome::Discharged: return SaveEnd::Saved;
        case watchers::DischargeOutcome::NotStaying: *why = Text::NotStaying; return SaveEnd::Gone;
        case watchers::DischargeOutcome::Revoked:
            *why = Patient_Data::StayText::RevokedElsewhere(idNum);
            return SaveEnd::Gone;
        }
        return SaveEnd::Failed;
    } catch (const db::TooLongError& e) {
        ui::showRefusal(this, e.fault());
        return SaveEnd::RefusedAtBox;
    } catch (const std::exception& e) {
        *why = ui::errorDescription(e);
        if (ActiveUser)
            ActiveUser->addlog(QStringLiteral("frmWatcher save: ") + *why);
        return SaveEnd::Failed;
    }
}

void frmWatcher::cmdOptions_Click(int index)
{
    if (index == 1) {
        if (ui::msgBox(Text::ConfirmExit, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
            m_closing = true;
            close();
        }
        return;
    }
    // Every statement of the save, its checks before the transaction too, is given up as soon as a
    // statement inside the transaction would be when the server stops answering.
    const db::SaveScope saving(modAdmitPatient::userConnection());
    if (!ui::typedDatesTaken({m_ui->dtpAdmDate, m_ui->dtpDcrDate}) || !ValidateWatcher())
        return;
    // A text its column cannot hold is refused at its box before anything is asked or written.
    if (m_admitMode && ui::showRefusal(this, db::firstTooLong(watchers::boxTexts(entry({})))))
        return;
    if (ui::msgBox(m_admitMode ? Text::ConfirmAdmit : Text::ConfirmDischarge, ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    // The right again, as the clerk logged in now holds it, before the transaction.
    if (!workrights::MayDo(watcherWork()))
        return;
    for (bool saved = false; !saved;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString why;
        const SaveEnd end = saveWatcher(&why);
        QApplication::restoreOverrideCursor();
        switch (end) {
        case SaveEnd::Saved: saved = true; break;
        case SaveEnd::RefusedAtBox: return; // the entries stay for the clerk to mend
        case SaveEnd::Gone:
            // Nothing to retry: what the save was for is gone.
            ui::msgBox(why, ui::Buttons::OK, ui::Icon::Information);
            m_ui->cmdOptions_0->setEnabled(false);
            return;
        case SaveEnd::Failed: {
            QString text = m_admitMode ? Text::AdmitFailed : Text::DischargeFailed;
            if (!why.isEmpty())
                text += QLatin1Char('\n') + why;
            if (ui::msgBox(text, ui::Buttons::RetryCancel, ui::Icon::Critical) != ui::Answer::Retry)
                return; // the entries stay for another try
            break;
        }
        }
    }
    // Committed, with the remark of the log-in row: now the clerk is told.
    ui::msgBox(m_admitMode ? Text::Admitted : Text::Discharged);
    m_closing = true;
    close();
}

void frmWatcher::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- keys and leaving boxes

void frmWatcher::refocus(QWidget* box)
{
    QTimer::singleShot(0, box, [this, box] {
        m_refocusing = true;
        box->setFocus();
        m_refocusing = false;
    });
}

void frmWatcher::leaving(QWidget* old, QWidget* now)
{
    // Only a move to another control of this window leaves a box; Cancel runs no check.
    if (m_closing || m_refocusing || !old || !now || now->window() != this || old->window() != this ||
        now == m_ui->cmdOptions_1)
        return;
    auto within = [old](QWidget* box) { return old == box || box->isAncestorOf(old); };
    if (within(txtRoom[0])) {
        bool ok = true;
        ui::guarded(kWindow, QStringLiteral("txtRoom_Validate"), 1, [&] { ok = txtRoom_Validate(); });
        if (!ok)
            refocus(txtRoom[0]);
    } else if (within(m_ui->dtpAdmDate) && m_admitMode) {
        if (ValidateWatcherAdmissionDate())
            refocus(m_ui->dtpAdmDate);
    } else if (within(m_ui->dtpDcrDate) && !m_admitMode) {
        ValidateWatcherDischargeDate();
    } else if (within(txtPatientName[4]) && !m_admitMode && now != m_ui->cmdWatcherSearch_3 &&
               !txtPatientName[4]->isReadOnly()) {
        txtWatcherLastName_Validate();
    }
}

bool frmWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched != m_ui->txtRelation &&
            !qobject_cast<QAbstractButton*>(watched)) {
            modFunctions::SendTabKey();
            return true;
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        const bool nameBox = box && (box == txtPatientName[3] || box == txtPatientName[4] || box == txtPatientName[5]);
        if (nameBox && !box->isReadOnly() && key->text().size() == 1 && key->text().at(0).isPrint()) {
            const int typed = key->text().at(0).unicode();
            int filtered = typed;
            FilterNameKey(filtered);
            if (filtered == 0)
                return true;
            if (filtered != typed) {
                box->insert(QString(QChar(filtered)));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
