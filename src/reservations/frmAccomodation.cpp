#include "reservations/frmAccomodation.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Twips.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/rules/AccommodationRooms.h"
#include "reservations/rules/ReservationTexts.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAccomodation.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// The accommodation list's columns.
enum { colAccommodation, colAccommodationId };
// The room list's columns.
enum { colFlag, colRoom, colStation, colBedCapacity, colBedsLeft, colRoomRate, colRemarks, roomColumns };

// A column at least as wide as the width given, and as wide as its header and cells need.
void fitColumn(QTableWidget* grid, int column, int twips)
{
    grid->resizeColumnToContents(column);
    grid->setColumnWidth(column, std::max(ui::twips(twips), grid->columnWidth(column)));
}

// The room list's widths: the flag, "Room #", "Station" and "Bed Capacity" as given in twips, "Beds
// Left" and "Room Rate" at the grid's default; the remarks take the rest.
void fitRoomColumns(QTableWidget* rooms)
{
    rooms->setColumnWidth(colFlag, ui::twips(200));
    const int widths[] = {0, 1500, 2500, 1200, 1500, 1500};
    for (int c = colRoom; c < colRemarks; ++c)
        fitColumn(rooms, c, widths[c]);
}

// The search box as the window limits it and its search checks it.
QList<db::SearchBox> accommodationSearchBoxes(const QString& text)
{
    return {{QStringLiteral("txtAccomodation"), reservations::texts::AccommodationSearchCaption, text,
             reservations::texts::AccommodationSearchCharacters}};
}

QTableWidgetItem* cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

struct frmAccomodation::Private {
    std::unique_ptr<Ui::frmAccomodation> ui = std::make_unique<Ui::frmAccomodation>();
    QString accommodation;   // in: the text to look for; out: the type chosen last
    QString roomID;         // the room chosen
    QString accommodationId; // the code of the type chosen last
    QString bedsLeft;       // the beds left of the room chosen, as the list shows them
    bool copyingFromList = false;
};

frmAccomodation::frmAccomodation(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>())
{
    Ui::frmAccomodation& u = *d->ui;
    u.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    setModal(true);

    u.cmdFind->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    u.cmdFind->setToolTip(QStringLiteral("Find"));
    u.txtAccomodation->setMaximumWidth(ui::twips(6000));

    QTableWidget* types = u.grdAccomodation;
    types->setHorizontalHeaderLabels({QStringLiteral("Accomodation"), QStringLiteral("AccomodationId")});
    types->verticalHeader()->hide();
    types->setWordWrap(false);
    types->setColumnWidth(colAccommodation, ui::twips(3000));
    types->horizontalHeader()->setStretchLastSection(true);
    types->setMinimumWidth(ui::twips(3000 + 1500) + types->verticalScrollBar()->sizeHint().width() +
                           2 * types->frameWidth());

    QTableWidget* rooms = u.grdRooms;
    rooms->setColumnCount(roomColumns);
    rooms->setHorizontalHeaderLabels({QString(), QStringLiteral("Room #"), QStringLiteral("Station"),
                                      QStringLiteral("Bed Capacity"), QStringLiteral("Beds Left"),
                                      QStringLiteral("Room Rate"), QStringLiteral("Remarks")});
    rooms->verticalHeader()->hide();
    rooms->setWordWrap(false); // one line a room: long station names widen their column
    rooms->horizontalHeader()->setMinimumSectionSize(ui::twips(200));
    rooms->horizontalHeader()->setStretchLastSection(true);
    fitRoomColumns(rooms);

    ui::limitBoxes(this, accommodationSearchBoxes({}));
    connect(u.txtAccomodation, &QLineEdit::textChanged, this, &frmAccomodation::txtAccomodation_Change);
    connect(u.cmdFind, &QPushButton::clicked, this, &frmAccomodation::LoadAccomodations);
    connect(u.cmdSelect, &QPushButton::clicked, this, &frmAccomodation::chooseAccommodation);
    connect(u.cmdCancel, &QPushButton::clicked, this, &frmAccomodation::reject);
    connect(types, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            copyIntoSearchBox(row);
    });
    connect(types, &QTableWidget::cellClicked, this, &frmAccomodation::chooseAccommodation);
    connect(types, &QTableWidget::cellDoubleClicked, this, &frmAccomodation::chooseAccommodation);
    connect(rooms, &QTableWidget::cellDoubleClicked, this, &frmAccomodation::chooseRoom);

    // Every key of the boxes and lists passes the window's key filter first; the buttons keep theirs.
    u.txtAccomodation->installEventFilter(this);
    types->installEventFilter(this);
    rooms->installEventFilter(this);
}

frmAccomodation::~frmAccomodation() = default;

QString frmAccomodation::Accomodation() const
{
    return d->accommodation;
}

void frmAccomodation::setAccommodation(const QString& text)
{
    d->accommodation = text;
}

QString frmAccomodation::RoomID() const
{
    return d->roomID;
}

void frmAccomodation::showEvent(QShowEvent* event)
{
    // Each opening starts over from the text handed in (the window may be opened again).
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

void frmAccomodation::Form_Load()
{
    Ui::frmAccomodation& u = *d->ui;
    d->copyingFromList = true;
    u.txtAccomodation->setText(d->accommodation);
    d->copyingFromList = false;
    u.cmdFind->setEnabled(false);
    // A room is chosen in the room list itself; the top "&Select" stays off.
    u.cmdSelectRoom->setEnabled(false);
    {
        const QSignalBlocker quiet(u.grdRooms);
        u.grdRooms->setRowCount(0);
    }
    u.grdRooms->setEnabled(false);
    u.lblTotalRooms->setText(QStringLiteral("0"));
    LoadAccomodations();
    u.txtAccomodation->setFocus();
}

void frmAccomodation::LoadAccomodations()
{
    Ui::frmAccomodation& u = *d->ui;
    // A text the database cannot look for as it is: refused at the box, and the list stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(accommodationSearchBoxes(u.txtAccomodation->text()))))
        return;
    ui::guarded(kWindow, QStringLiteral("LoadAccomodations"), 1, [&] {
        const QList<reservations::AccomodationType> types =
            reservations::LoadAccomodations(modAdmitPatient::userConnection(), u.txtAccomodation->text());
        QTableWidget* grid = u.grdAccomodation;
        // Filled quietly: no row is entered, so nothing is copied over what the clerk is typing.
        const QSignalBlocker quiet(grid);
        grid->setRowCount(0);
        grid->setRowCount(int(types.size()));
        for (int r = 0; r < types.size(); ++r) {
            grid->setItem(r, colAccommodation, cell(types.at(r).name));
            grid->setItem(r, colAccommodationId, cell(types.at(r).id));
        }
        u.lblTotal->setText(QString::number(types.size()));
    });
}

void frmAccomodation::txtAccomodation_Change()
{
    d->ui->cmdFind->setEnabled(true);
    if (!d->copyingFromList)
        LoadAccomodations();
}

void frmAccomodation::copyIntoSearchBox(int row)
{
    Ui::frmAccomodation& u = *d->ui;
    const QTableWidgetItem* name = u.grdAccomodation->item(row, colAccommodation);
    // The mark lasts for this copy only: a copy that leaves the box as it was must not swallow the
    // clerk's next change.
    d->copyingFromList = true;
    u.txtAccomodation->setText(name ? name->text() : QString());
    d->copyingFromList = false;
    u.grdAccomodation->selectRow(row);
}

void frmAccomodation::chooseAccommodation()
{
    Ui::frmAccomodation& u = *d->ui;
    QTableWidget* types = u.grdAccomodation;
    if (types->rowCount() == 0)
        return;
    const int row = types->currentRow() >= 0 ? types->currentRow() : 0;
    const QTableWidgetItem* name = types->item(row, colAccommodation);
    const QTableWidgetItem* id = types->item(row, colAccommodationId);
    d->accommodation = name ? name->text() : QString();
    d->accommodationId = id ? id->text() : QString();
    LoadAccomodationRooms();
    QTableWidget* rooms = u.grdRooms;
    if (rooms->rowCount() > 0) {
        rooms->setCurrentCell(std::max(0, rooms->rowAt(0)), colRoom);
        if (rooms->isEnabled())
            rooms->setFocus();
    }
}

void frmAccomodation::LoadAccomodationRooms()
{
    Ui::frmAccomodation& u = *d->ui;
    QTableWidget* grid = u.grdRooms;
    {
        const QSignalBlocker quiet(grid);
        grid->setRowCount(0);
    }
    ui::guarded(kWindow, QStringLiteral("LoadAccomodationRooms"), 1, [&] {
        const QList<reservations::AccommodationRoom> rooms =
            reservations::LoadAccomodationRooms(modAdmitPatient::userConnection(), d->accommodationId);
        const QLocale english(QLocale::English);
        const QSignalBlocker quiet(grid);
        grid->setRowCount(int(rooms.size()));
        for (int r = 0; r < rooms.size(); ++r) {
            const reservations::AccommodationRoom& room = rooms.at(r);
            auto* flag = cell(room.full() ? QStringLiteral("*") : QString());
            flag->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, colFlag, flag);
            grid->setItem(r, colRoom, cell(room.roomID));
            grid->setItem(r, colStation, cell(room.station));
            grid->setItem(r, colBedCapacity, cell(QString::number(room.totalBeds), true));
            grid->setItem(r, colBedsLeft, cell(QString::number(room.bedsLeft), true));
            grid->setItem(r, colRoomRate,
                          cell(room.roomRate ? english.toString(*room.roomRate, 'f', 2) : QString(), true));
            grid->setItem(r, colRemarks, cell(room.remarks));
        }
        fitRoomColumns(grid);
        grid->setEnabled(true);
        u.lblTotalRooms->setText(QString::number(rooms.size()));
    });
}

void frmAccomodation::chooseRoom()
{
    QTableWidget* grid = d->ui->grdRooms;
    if (!grid->isEnabled())
        return;
    const int row = grid->currentRow();
    const QTableWidgetItem* room = row >= 0 ? grid->item(row, colRoom) : nullptr;
    if (!room)
        return; // no room row: nothing to choose
    const QTableWidgetItem* left = grid->item(row, colBedsLeft);
    d->roomID = room->text();
    d->bedsLeft = left ? left->text() : QString();
    if (ConfirmFullRoom())
        accept();
}

bool frmAccomodation::ConfirmFullRoom()
{
    if (d->bedsLeft.toInt() > 0)
        return true;
    return ui::msgBox(reservations::texts::RoomFull, ui::Buttons::YesNo, ui::Icon::Information,
                      QStringLiteral("Notification")) == ui::Answer::Yes;
}

void frmAccomodation::reject()
{
    d->roomID.clear();
    d->accommodationId.clear();
    QDialog::reject();
}

bool frmAccomodation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    Ui::frmAccomodation& u = *d->ui;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (watched == u.txtAccomodation && key->key() == Qt::Key_Down) {
        QTableWidget* types = u.grdAccomodation;
        if (u.lblTotal->text().toInt() > 0 && types->rowCount() > 0) {
            const int top = std::max(0, types->rowAt(0));
            types->setCurrentCell(top, colAccommodation); // entering the row copies its name
            copyIntoSearchBox(top);
            types->setFocus();
        }
        return true;
    }
    if (watched == u.grdAccomodation && enter) {
        chooseAccommodation();
        return true;
    }
    if (watched == u.grdRooms && enter) {
        chooseRoom();
        return true;
    }

    // The key filter: an apostrophe is dropped, every other letter is upper-cased.
    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true;
    if (watched == u.txtAccomodation && !text.isEmpty() && text.at(0).isPrint() && text != text.toUpper() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        u.txtAccomodation->insert(text.toUpper());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
