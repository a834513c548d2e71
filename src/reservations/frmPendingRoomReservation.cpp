#include "reservations/frmPendingRoomReservation.h"

#include "platform/db/Database.h"
#include "platform/db/TextLimits.h"
#include "platform/report/qt/Printing.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reservations/ReservationListModel.h"
#include "reservations/rules/ReservationList.h"
#include "reservations/rules/ReservationListTexts.h"
#include "services/AsideReads.h"
#include "services/ReservationHandOff.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmPendingRoomReservation.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

using reservations::ListColumn;
using reservations::ReservationListModel;
namespace Text = reservations::listtexts;

namespace {

// The grid's column widths in twips as the list opens (0: hidden); the row labels get 500 at each load.
constexpr int kListWidths[ReservationListModel::ColumnCount] = {0,    500,  2000, 0,    0, 800, 1500, 0,   0,
                                                                1500, 1500, 1500, 1500, 0, 0,   0,    1500};

enum Option { Recomended = 0, Close = 1, New = 2, Edit = 3, Revoke = 4, AvailableRooms = 5 };

} // namespace

frmPendingRoomReservation::frmPendingRoomReservation(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmPendingRoomReservation>())
{
    m_ui->setupUi(this);
    // A paste past a box's limit is not taken, and the box says so.
    ui::announceLengthLimits(this);
    setWindowTitle(Text::Caption);
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    cmdOptions = {m_ui->cmdOptions_0, m_ui->cmdOptions_1, m_ui->cmdOptions_2,
                  m_ui->cmdOptions_3, m_ui->cmdOptions_4, m_ui->cmdOptions_5};

    m_model = new ReservationListModel(this);
    QTableView* grid = m_ui->grdReservation;
    grid->setModel(m_model);
    // The row labels are the grid's first column; every row has one line of text.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);

    // A window a clerk may open as a button that does nothing: those whose windows are not part of
    // the program stay off.
    const auto builtOnly = [](QPushButton* b, const char* window) {
        b->setEnabled(ui::hasOpener(QString::fromLatin1(window)));
    };
    builtOnly(cmdOptions[Recomended], "frmRecommendedRooms");
    builtOnly(cmdOptions[New], "frmRoomReservation");
    builtOnly(cmdOptions[Edit], "frmRoomReservation");
    builtOnly(cmdOptions[Revoke], "frmRoomReservation");
    builtOnly(cmdOptions[AvailableRooms], "frmRoomsAvailable");
    m_ui->cmdPrint->setEnabled(classlib::TAVRENClasses::hasGridPrinter());

    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    connect(m_ui->cmdFind, &QPushButton::clicked, this, &frmPendingRoomReservation::LoadReservations);
    connect(m_ui->cmdDeleteOld, &QPushButton::clicked, this, &frmPendingRoomReservation::cmdDeleteOld_Click);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &frmPendingRoomReservation::cmdPrint_Click);
    connect(m_ui->txtSearch, &QLineEdit::textChanged, this, &frmPendingRoomReservation::txtSearch_Change);
    // Picking a status from the list reloads; a typed status is used by the next load (Enter loads).
    connect(m_ui->cboStatus, &QComboBox::activated, this, &frmPendingRoomReservation::LoadReservations);
    connect(m_ui->cboStatus->lineEdit(), &QLineEdit::returnPressed, this, &frmPendingRoomReservation::LoadReservations);
    connect(grid, &QTableView::doubleClicked, this, [this] { cmdOptions_Click(Edit); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!m_loading && current.isValid())
            m_cellEntered = true;
    });
    m_ui->txtSearch->installEventFilter(this);
    grid->installEventFilter(this);

    resize(ui::twips(15600), ui::twips(8400));
    Form_Load();
    // Another clerk who unlocks the program gets the list read again, with its search and filter. The
    // list is every clerk's; its commands ask their own rights.
    ui::readAgainAfterUnlock(this,
                             ui::LockRight::everyClerk("the list of reservations, given every clerk; New, Edit, "
                                                       "Revoke and Delete Old ask their own rights"),
                             [this] { LoadReservations(); });
    // Wide enough for the columns shown beside the button column, where the screen allows.
    int columns = 0;
    for (int c = 0; c < ReservationListModel::ColumnCount; ++c)
        if (!grid->isColumnHidden(c))
            columns += grid->columnWidth(c);
    const int buttons = m_ui->cmdDeleteOld->sizeHint().width();
    const int margins = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 48;
    resize(std::max(width(), columns + buttons + margins), height());
    ui::centreOnScreen(this);
}

frmPendingRoomReservation::~frmPendingRoomReservation() = default;

void frmPendingRoomReservation::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* w = new frmPendingRoomReservation();
        w->show();
        return static_cast<QWidget*>(w);
    });
}

void frmPendingRoomReservation::Form_Load()
{
    {
        const QSignalBlocker quiet(m_ui->txtSearch);
        m_ui->txtSearch->clear();
    }
    QTableView* grid = m_ui->grdReservation;
    // The widths are the least each column gets: a column is made wide enough for its header and, for
    // the name and the dates, for a whole text, so that a clerk reads the dates without widening them.
    const QFontMetrics cells = grid->fontMetrics();
    const QFontMetrics headers = grid->horizontalHeader()->fontMetrics();
    const auto sample = [](int c) -> QString {
        switch (ListColumn(c - 1)) {
        case ListColumn::Name: return QStringLiteral("DELA CRUZ, MARIA TERESA");
        case ListColumn::DateReserved:
        case ListColumn::EndDateReserved:
        case ListColumn::StatusDate: return QStringLiteral("Dec 30 2026 12:00PM");
        default: return {};
        }
    };
    for (int c = 0; c < ReservationListModel::ColumnCount; ++c) {
        const int header = headers.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 16;
        const int text = cells.horizontalAdvance(sample(c)) + 12;
        grid->setColumnWidth(c, std::max({ui::twips(kListWidths[c]), header, text}));
        // A header section is never drawn narrower than its minimum: the columns of width 0 are hidden.
        grid->setColumnHidden(c, kListWidths[c] == 0);
    }
    m_ui->cboStatus->clear();
    m_ui->cboStatus->addItems(reservations::kStatusFilters);
    m_ui->cboStatus->setCurrentIndex(0);
    // An older database gets the status column when its catalog shows it missing.
    ui::guarded(kWindow, QStringLiteral("EnsureReservationStatusColumn"), 1,
                [] { reservations::EnsureReservationStatusColumn(modAdmitPatient::userConnection()); });
    LoadReservations();
}

void frmPendingRoomReservation::readList(const reservations::ListFilter& filter)
{
    const quint64 number = m_answers.ask();
    db::AsideWorker* worker = modAdmitPatient::asideWorker(this);
    if (!worker) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::optional<reservations::ListTable> table;
        std::exception_ptr failure;
        try {
            table = reservations::readReservationList(modAdmitPatient::userConnection(), filter);
        } catch (...) {
            failure = std::current_exception();
        }
        QApplication::restoreOverrideCursor();
        answered(number, std::move(table), failure);
        return;
    }
    setCursor(Qt::BusyCursor);
    worker->run<std::optional<reservations::ListTable>>(
        this,
        [filter, wanted = m_answers.stillWanted(number)](const QSqlDatabase& d) {
            // A later read was asked before this one began: its rows would be dropped.
            if (!wanted())
                return std::optional<reservations::ListTable>();
            return std::optional<reservations::ListTable>(reservations::readReservationList(d, filter));
        },
        [this, number](std::optional<reservations::ListTable> table, std::exception_ptr failure) {
            answered(number, std::move(table), failure);
        });
}

void frmPendingRoomReservation::answered(quint64 number, std::optional<reservations::ListTable> table,
                                         std::exception_ptr failure)
{
    if (!m_answers.take(number))
        return;
    unsetCursor();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            ui::msgBox(ui::errorDescription(e));
        }
        return;
    }
    if (table)
        showTable(std::move(*table));
}

bool frmPendingRoomReservation::finishAside()
{
    if (!m_answers.waiting())
        return true;
    const QModelIndex current = m_ui->grdReservation->currentIndex();
    const QString picked = current.isValid() ? m_model->text(current.row(), ListColumn::Number) : QString();
    if (db::AsideWorker* worker = modAdmitPatient::asideWorker(this))
        worker->waitFor(this);
    if (picked.isEmpty())
        return true;
    const int row = m_model->table().rowOf(picked);
    if (row < 0)
        return false;
    m_loading = true;
    m_ui->grdReservation->setCurrentIndex(m_model->index(row, current.column()));
    m_loading = false;
    return true;
}

void frmPendingRoomReservation::showTable(reservations::ListTable table)
{
    m_loading = true;
    m_model->setTable(std::move(table));
    m_ui->lblTotal->setText(QString::number(m_model->rowCount()));
    QTableView* grid = m_ui->grdReservation;
    grid->setColumnHidden(ReservationListModel::LabelColumn, false);
    // The row labels and the numbers are never cut: their columns widen to the longest of the list
    // ("#39077" beside a list of 39,077), and keep the widths the list is drawn with otherwise.
    const auto wide = [grid](int column, const QString& longest, int least) {
        // The cell's text margins, 3 pixels a side, and a pixel to spare each.
        const int text = grid->fontMetrics().horizontalAdvance(longest) + 8;
        grid->setColumnWidth(column, std::max(least, text));
    };
    wide(ReservationListModel::LabelColumn, u'#' + QString::number(m_model->rowCount()), ui::twips(500));
    const int numberColumn = ReservationListModel::gridColumn(ListColumn::Number);
    wide(numberColumn, m_model->table().longestNumber, std::max(grid->columnWidth(numberColumn), ui::twips(kListWidths[numberColumn])));
    if (m_model->rowCount() > 0)
        grid->setCurrentIndex(m_model->index(0, ReservationListModel::gridColumn(ListColumn::Number)));
    m_loading = false;
}

void frmPendingRoomReservation::LoadReservations()
{
    // A search text the database cannot look for as it is: the list stays as it was (or becomes what
    // a read already under way brings).
    if (ui::showRefusal(
            this, db::firstUnsearchable({{QStringLiteral("txtSearch"), Text::SearchCaption, m_ui->txtSearch->text()}})))
        return;
    readList({.search = m_ui->txtSearch->text(),
              .status = m_ui->cboStatus->currentText(),
              .initials = m_ui->chkInitials->isChecked()});
}

void frmPendingRoomReservation::txtSearch_Change()
{
    m_ui->cmdFind->setEnabled(true);
    if (m_cellEntered) {
        m_cellEntered = false;
        return;
    }
    LoadReservations();
}

int frmPendingRoomReservation::currentRow(bool rowKept)
{
    const QModelIndex current = m_ui->grdReservation->currentIndex();
    if (rowKept && current.isValid() && current.row() < m_model->rowCount())
        return current.row();
    ui::msgBox(Text::SelectFirst);
    return -1;
}

void frmPendingRoomReservation::cmdOptions_Click(int index)
{
    using namespace modAdmitPatient;
    if (!cmdOptions.value(index) || !cmdOptions[index]->isEnabled())
        return;
    // The list's commands ask their rights as the reservation window will.
    const workrights::Work work = index == New      ? workrights::Work::NewReservation
                                  : index == Edit   ? workrights::Work::EditReservation
                                  : index == Revoke ? workrights::Work::CancelReservation
                                                    : workrights::Work::ReservationList;
    if (!workrights::MayDo(work))
        return;
    // A command on the current row acts on the list read: a read under way is waited for first. Close,
    // New and Available Rooms do not wait (the rows of a list closed are dropped when they come).
    const bool rowKept = index == Recomended || index == Edit || index == Revoke ? finishAside() : true;
    ReservationParentForm = this;
    switch (index) {
    case Recomended: {
        const int row = currentRow(rowKept);
        if (row < 0)
            return;
        SelectedReservationNum = m_model->text(row, ListColumn::Number);
        RecommendedRoomsRoomID = m_model->text(row, ListColumn::RoomID);
        close();
        ui::openWindow(QStringLiteral("frmRecommendedRooms"));
        return;
    }
    case Close: close(); return;
    case New:
        ReservationMode = QStringLiteral("NEW");
        ReservationNum.clear();
        ReservationRoomID.clear();
        ui::openWindow(QStringLiteral("frmRoomReservation"));
        return;
    case Edit: {
        const int row = currentRow(rowKept);
        if (row < 0)
            return;
        SelectedReservationNum = m_model->text(row, ListColumn::Number);
        ReservationMode = QStringLiteral("edit");
        ReservationNum = SelectedReservationNum;
        ReservationRoomID = m_model->text(row, ListColumn::RoomID);
        ui::openWindow(QStringLiteral("frmRoomReservation"));
        return;
    }
    case Revoke: {
        const int row = currentRow(rowKept);
        if (row < 0)
            return;
        SelectedReservationNum = m_model->text(row, ListColumn::Number);
        ReservationMode = QStringLiteral("CANCEL");
        ReservationNum = SelectedReservationNum;
        ReservationRoomID.clear();
        ui::openWindow(QStringLiteral("frmRoomReservation"));
        return;
    }
    case AvailableRooms: ui::openWindow(QStringLiteral("frmRoomsAvailable")); return;
    default: return;
    }
}

void frmPendingRoomReservation::cmdDeleteOld_Click()
{
    finishAside();
    bool deleted = false;
    ui::guarded(kWindow, QStringLiteral("cmdDeleteOld_Click"), 1, [&] {
        const QSqlDatabase db = modAdmitPatient::userConnection();
        if (const auto refusal = workrights::RefusalForClerk(workrights::Work::DeleteReservations)) {
            ui::msgBox(*refusal, ui::Buttons::OK, ui::Icon::Warning);
            return;
        }
        // The count asked about and the delete use the same moment, so they name the same rows.
        const QDateTime now = db::serverNow(db);
        const int older = reservations::countOlderThan48Hours(db, now);
        if (older == 0) {
            ui::msgBox(Text::NothingOlder, ui::Buttons::OK, ui::Icon::Information);
            return;
        }
        if (ui::msgBox(Text::DeleteOldQuestion.arg(older), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return;
        reservations::deleteOlderThan48Hours(db, now);
        deleted = true;
    });
    if (deleted)
        LoadReservations();
}

void frmPendingRoomReservation::cmdPrint_Click()
{
    finishAside();
    // The list as it stands: its shown columns, its rows.
    ui::guarded(kWindow, QStringLiteral("cmdPrint_Click"), __LINE__, [this] {
        if (!modAdmitPatient::ActiveUser)
            throw std::runtime_error("No user is logged in.");
        modAdmitPatient::ActiveUser->TAVRENClasses().PrintGrid(Text::PrintTitle, *m_model,
                                                               report::gridColumnWidths(m_ui->grdReservation));
    });
}

bool frmPendingRoomReservation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QTableView* grid = m_ui->grdReservation;
    if (watched == m_ui->txtSearch && key->key() == Qt::Key_Down) {
        if (m_model->rowCount() > 0) {
            const int top = std::max(0, grid->rowAt(0));
            grid->setCurrentIndex(m_model->index(top, ReservationListModel::gridColumn(ListColumn::Number)));
            grid->setFocus();
        }
        return true;
    }
    if (watched == grid) {
        if (key->key() == Qt::Key_Backspace) {
            m_ui->txtSearch->selectAll();
            m_ui->txtSearch->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdOptions_Click(Edit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPendingRoomReservation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdOptions_Click(Close);
        return;
    }
    QWidget::keyPressEvent(event);
}
