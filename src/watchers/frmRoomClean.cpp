#include "watchers/frmRoomClean.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/Money.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_CodeListCombos.h"
#include "ui_frmRoomClean.h"
#include "watchers/rules/RoomBoards.h"
#include "watchers/rules/WatcherTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>

namespace {
// The search boxes as the board limits them and its refresh checks them.
QList<db::SearchBox> boardSearchBoxes(const QString& room, const QString& accommodation)
{
    using namespace watchers::Text;
    return {
        {QStringLiteral("txtRoomID"), CleanRoomCaption, room, CleanRoomCharacters},
        {QStringLiteral("cboAccomodation"), CleanAccommodationCaption, accommodation, CleanAccommodationCharacters}};
}
} // namespace

frmRoomClean::frmRoomClean(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmRoomClean>())
{
    m_ui->setupUi(this);
    setWindowTitle(watchers::Text::CleanRoomsCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint); // no minimize or maximize button
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->grdRoom->verticalHeader()->hide();
    m_ui->grdRoom->setColumnCount(7);
    setUpGrid();
    m_ui->grdRoom->setMinimumWidth(ui::twips(11200));
    m_ui->grdRoom->setMinimumHeight(ui::twips(5000));
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the board is not resized
    ui::limitBoxes(this, boardSearchBoxes({}, {}));
    connect(m_ui->Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cboAccomodation, &QComboBox::activated, this, [this] { Show_Room(); });
    m_ui->txtRoomID->installEventFilter(this);
    installEventFilter(this);
    // Rooms only: the board stays as it is for a clerk who unlocks the program and holds View Room Info,
    // which its tool-bar button asks.
    ui::keepAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::ViewRoomInfo)));
}

frmRoomClean::~frmRoomClean() = default;

void frmRoomClean::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* w = new frmRoomClean();
        w->Form_Load();
        w->show();
        return static_cast<QWidget*>(w);
    });
}

void frmRoomClean::Form_Load()
{
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [this] {
        modAdmitPatient::FillComboCached(m_ui->cboAccomodation, modAdmitPatient::AccomodationList,
                                         modAdmitPatient::AccommodationQuery);
        m_ui->cboAccomodation->setCurrentIndex(-1);
    });
}

// The board's headers and widths, from the start (the grid stays empty until the first refresh). The
// fixed column, the station and the housekeeping status are kept but not shown: a header section cannot
// be drawn narrower than its minimum, so they are hidden rather than made one pixel wide.
void frmRoomClean::setUpGrid()
{
    QTableWidget* grid = m_ui->grdRoom;
    grid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("RoomID "), QStringLiteral(" RoomClass "),
                                     QStringLiteral(" Remarks"), QStringLiteral("Roomrate"), QString()});
    const int widths[] = {1, 1, 1500, 3950, 3500, 1900, 1};
    for (int c = 0; c < 7; ++c) {
        grid->setColumnWidth(c, std::max(1, ui::twips(widths[c])));
        grid->setColumnHidden(c, widths[c] <= 1);
    }
}

QColor frmRoomClean::housekeepingColour(const QString& hkStatus)
{
    switch (bedboards::housekeepingOf(hkStatus)) {
    case bedboards::Housekeeping::Cleaning: return QColor(0x80, 0xFF, 0x80);
    case bedboards::Housekeeping::OnHold: return QColor(0xFF, 0xFF, 0x80);
    case bedboards::Housekeeping::Defective: return QColor(0xC0, 0xC0, 0xC0);
    case bedboards::Housekeeping::Ready: break;
    }
    return QColor(Qt::white);
}

void frmRoomClean::Show_Room()
{
    // A room or accommodation the database cannot look for as it is: refused at its box, and the board
    // stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(
                                  boardSearchBoxes(m_ui->txtRoomID->text(), m_ui->cboAccomodation->currentText()))))
        return;
    ui::guarded(kWindow, QStringLiteral("Show_Room"), 1, [this] {
        const QList<bedboards::CleanRoom> rooms = bedboards::cleanRooms(
            modAdmitPatient::userConnection(), m_ui->cboAccomodation->currentText(), m_ui->txtRoomID->text());
        QTableWidget* grid = m_ui->grdRoom;
        grid->setRowCount(0);
        setUpGrid();
        grid->setRowCount(int(rooms.size()));
        const QLocale english(QLocale::English);
        for (int r = 0; r < rooms.size(); ++r) {
            const bedboards::CleanRoom& room = rooms.at(r);
            const QStringList cells{QString(),      room.stationID, room.roomID,
                                    room.roomClass, room.remarks,   english.toString(room.roomRate, 'f', 2),
                                    room.hkStatus};
            const QColor back = housekeepingColour(room.hkStatus);
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells.at(c));
                if (c >= 1)
                    item->setBackground(back);
                if (c == 5)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
        }
    });
}

bool frmRoomClean::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && watched == this) {
            close();
            return true;
        }
        if (watched == m_ui->txtRoomID && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Show_Room();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
