// The main window's polls of the shared request tables: the timers and checks of
// mainwindow/rules/Polls, the colours of tool-bar buttons 9, 10, 12 and 13 that they signal on, the
// windows those buttons open, and the one failure box of a failing poll.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/rules/Polls.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/PollPause.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>

using namespace frmMainNew_detail;
using polls::Poll;

namespace {

// The buttons' two colours: amber while work waits (on every other blink step), white at rest.
const QColor kAmber(0xFF, 0xC8, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The poll whose work a tool-bar button's window serves.
std::optional<Poll> pollOfButton(int button)
{
    for (Poll p : polls::kAllPolls)
        if (polls::info(p).button == button)
            return p;
    return std::nullopt;
}

} // namespace

// The windows open from the poll buttons: the pause each holds on its poll while it is open (the
// hand-over inbox holds none: its poll checks on beside it, blinking or not), and the check of that
// poll when it closes (hidden by the program, or gone), so the button then tells what is still
// waiting and the poll runs again unless another window pauses it or work still waits.
class frmMainNew_PollWindows : public QObject {
public:
    explicit frmMainNew_PollWindows(frmMainNew* owner) : QObject(owner), m_owner(owner) { }

    void opened(Poll poll, QWidget* window, std::optional<polls::PollPause> pause)
    {
        Entry& e = m_entries[static_cast<int>(poll)];
        if (window && window == e.window && window->isVisible())
            return; // shown again while open: it keeps the pause it holds
        forget(poll);
        if (!window || !window->isVisible()) {
            // Nothing stays open: the pause goes at once and the poll looks again now.
            pause.reset();
            m_owner->Polls()->check(poll);
            return;
        }
        e.window = window;
        e.pause = std::move(pause);
        window->installEventFilter(this);
        e.destroyed = connect(window, &QObject::destroyed, this, [this, poll] { closed(poll); });
        m_owner->Polls()->setWindowOpen(poll, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window that closes is hidden; one the clerk minimizes is hidden by the system (spontaneous),
        // and one a Lock hides stays open behind the lock window.
        if (event->type() == QEvent::Hide && !event->spontaneous() &&
            !ui::hiddenByLock(qobject_cast<QWidget*>(watched)))
            for (Poll p : polls::kAllPolls)
                if (m_entries[static_cast<int>(p)].window == watched) {
                    closed(p);
                    break;
                }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Entry {
        QPointer<QWidget> window;
        std::optional<polls::PollPause> pause;
        QMetaObject::Connection destroyed;
    };

    void forget(Poll poll)
    {
        Entry& e = m_entries[static_cast<int>(poll)];
        if (e.window)
            e.window->removeEventFilter(this);
        disconnect(e.destroyed);
        e.window = nullptr;
        e.pause.reset();
        m_owner->Polls()->setWindowOpen(poll, false);
    }

    void closed(Poll poll)
    {
        forget(poll);
        m_owner->Polls()->check(poll);
    }

    frmMainNew* m_owner;
    std::array<Entry, polls::kPollCount> m_entries;
};

void frmMainNew::setUpPolls()
{
    m_polls = new polls::PollBoard(
        []() -> std::optional<db::ConnectionSettings> {
            const auto& user = modAdmitPatient::ActiveUser;
            if (!user || !user->connectionHandle())
                return std::nullopt;
            return user->connectionHandle()->settings();
        },
        this);
    m_pollWindows = new frmMainNew_PollWindows(this);
    connect(m_polls, &polls::PollBoard::colourChanged, this,
            [this](Poll p, bool amber) { setToolBarColour(polls::info(p).button, amber); });
    connect(m_polls, &polls::PollBoard::failed, this, [](Poll p, const QString& description) {
        const QString text = QString::fromLatin1(polls::info(p).handler) + QLatin1Char(' ') + description;
        techLog(text);
        ui::msgBox(text);
    });
    for (Poll p : polls::kAllPolls)
        setToolBarColour(polls::info(p).button, false);

    // Button 11 blinks only when the room-cleaning window asks for a step; nothing starts this timer.
    tmrRoomClean = new QTimer(this);
    tmrRoomClean->setObjectName(QStringLiteral("tmrRoomClean"));
    tmrRoomClean->setInterval(1000);
    connect(tmrRoomClean, &QTimer::timeout, this, &frmMainNew::tmrRoomClean_Timer);
    setToolBarColour(11, false);
}

void frmMainNew::setToolBarColour(int button, bool amber)
{
    QPushButton* b = cmdToolBar.value(button);
    if (!b)
        return;
    b->setProperty("BackColor", amber ? kAmber : kWhite);
    // Amber shows on a disabled button too: the work waits whether or not its window can open yet.
    b->setStyleSheet(amber ? QStringLiteral("QPushButton { background-color: %1; }").arg(kAmber.name()) : QString());
}

QColor frmMainNew::ToolBarBackColor(int button) const
{
    const QPushButton* b = cmdToolBar.value(button);
    return b ? b->property("BackColor").value<QColor>() : QColor();
}

void frmMainNew::openToolBarWindow(int button)
{
    const QString name = QString::fromLatin1(kToolBarWindows[button - 9]);
    // Buttons 9 to 13 show their one window: open already, it comes forward as it is. (Button 14 opens
    // a reservation list of its own at each click.)
    QPointer<QWidget>* opened = button <= 13 ? &m_toolBarWindows.at(button - 9) : nullptr;
    if (opened && *opened && (*opened)->isVisible()) {
        QWidget* open = *opened;
        if (open->isMinimized())
            open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const std::optional<Poll> poll = pollOfButton(button);
    // The newborn, discharge-notice and transfer-request polls stand still while their window is
    // open; the hand-over poll keeps running beside its inbox.
    std::optional<polls::PollPause> pause;
    if (poll && *poll != Poll::Communication)
        pause.emplace(*poll);
    QWidget* w = ui::openWindow(name);
    if (opened)
        *opened = w;
    if (w && button != 14)
        PositionChildForm(w);
    // ---- Watchers and bed boards: the cleaning board blinks its button once when it is gone.
    if (w && button == 11)
        connect(w, &QObject::destroyed, this, &frmMainNew::tmrRoomClean_Timer);
    if (poll)
        m_pollWindows->opened(*poll, w, std::move(pause));
}

void frmMainNew::tmrCheckCommunication_Timer()
{
    m_polls->check(Poll::Communication);
}

void frmMainNew::tmrNicuRevisions_Timer()
{
    m_polls->check(Poll::NicuRevisions);
}

void frmMainNew::timerDischargeNotice_Timer()
{
    m_polls->check(Poll::DischargeNotice);
}

void frmMainNew::tmrRoomTransfer_Timer()
{
    m_polls->check(Poll::RoomTransfer);
}

void frmMainNew::tmrRoomClean_Timer()
{
    setToolBarColour(11, ToolBarBackColor(11) != kAmber);
}
