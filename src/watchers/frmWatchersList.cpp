/*
 * Lists the watchers of one admission in a grid, searches again as the clerk types, and hands back
 * the number and name of the chosen row. IdNum and watcherID must be set before the window is
 * shown, because the first show loads the list from them. Typing leads through txtWatcherID_Change
 * to Search, which refills the grid; moving to a row goes the other way and writes its name into
 * the search box. The flag m_suppressSearch breaks that loop, so a name copied from the grid
 * starts no search.
 */
#include "watchers/frmWatchersList.h"

#include "platform/db/procedures/Patient_Data_Watchers.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Twips.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmWatchersList.h"
#include "watchers/rules/WatcherRules.h"
#include "watchers/rules/WatcherState.h"
#include "watchers/rules/WatcherTexts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace {
// The search box as the window limits it and its search checks it: a watcher's last name.
QList<db::SearchBox> watcherSearchBoxes(const QString& lastName)
{
    return {{QStringLiteral("txtWatcherID"), watchers::Text::PickSearchCaption, lastName,
             watchers::Text::PickSearchCharacters}};
}
} // namespace

frmWatchersList::frmWatchersList(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmWatchersList>())
{
    m_ui->setupUi(this);
    setWindowTitle(watchers::Text::PickCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    QTableWidget* grid = m_ui->grdReferredFrom;
    grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Relation")});
    grid->verticalHeader()->hide();
    const int widths[] = {300, 1200, 5000, 2000};
    for (int c = 0; c < 4; ++c)
        grid->setColumnWidth(c, ui::twips(widths[c]));
    // The name takes what the grid's width leaves, so the list needs no sideways scrolling.
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    resize(ui::twips(9200), ui::twips(5200));

    ui::limitBoxes(this, watcherSearchBoxes({}));
    connect(m_ui->cmdFind, &QPushButton::clicked, this, &frmWatchersList::Search);
    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, &frmWatchersList::Pick);
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, &frmWatchersList::Cancel);
    connect(m_ui->txtWatcherID, &QLineEdit::textChanged, this, &frmWatchersList::txtWatcherID_Change);
    // A negative row means that no cell is current, so there is no name to copy.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_suppressSearch = true;
        SelectCurrentRow();
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Pick(); });
    m_ui->txtWatcherID->installEventFilter(this);
    grid->installEventFilter(this);
}

frmWatchersList::~frmWatchersList() = default;

void frmWatchersList::showEvent(QShowEvent* event)
{
    // Only the first show loads; a window hidden and shown again keeps its text and rows.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmWatchersList::Form_Load()
{
    // This selection lives outside the window and is emptied here so that an earlier choice cannot
    // pass for a new one; Pick does not fill it.
    watchers::SelectedWatcherID.clear();
    // Taking the search text searches at once when it changes the box.
    m_ui->txtWatcherID->setText(watcherID);
    // Cleared only after its text went into the box: from here on watcherID is the answer, empty
    // until Pick fills it.
    watcherID.clear();
    CompleteName.clear();
    m_suppressSearch = false;
    // Needed as well: setText emits nothing when the text stays the same, as with an empty
    // watcherID in a new window, and the grid would stay unfilled.
    Search();
}

void frmWatchersList::Search()
{
    // A name the database cannot look for as it is: refused at the box, and the list stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(watcherSearchBoxes(m_ui->txtWatcherID->text()))))
        return;
    ui::guarded(kWindow, QStringLiteral("Search"), 1, [this] {
        const QString box = m_ui->txtWatcherID->text();
        const bool mayView = modAdmitPatient::clerkMayViewConfidential();
        const QList<Patient_Data::WatcherListRow> rows =
            box.isEmpty() ? Patient_Data::sp_Adm_Loadwatcherlist(modAdmitPatient::userConnection(), IdNum, mayView)
                          : Patient_Data::sp_Adm_LoadwatcherlistByName(modAdmitPatient::userConnection(), box.trimmed(),
                                                                       IdNum, mayView);
        QTableWidget* grid = m_ui->grdReferredFrom;
        if (rows.isEmpty()) {
            // The rows shown before and their count stay on view.
            grid->setEnabled(false);
        } else {
            grid->setEnabled(true);
            // Without the blocker, setCurrentCell below would emit currentCellChanged, and
            // SelectCurrentRow would replace the letters being typed with the first row's full
            // name.
            const QSignalBlocker quiet(grid);
            grid->setRowCount(0);
            grid->setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                grid->setItem(r, 1, new QTableWidgetItem(rows.at(r).watcherID));
                grid->setItem(r, 2, new QTableWidgetItem(watchers::listedName(rows.at(r), mayView)));
                grid->setItem(r, 3, new QTableWidgetItem(rows.at(r).relation));
            }
            // The first match becomes current, so Pick takes it when the clerk has not moved in
            // the grid.
            grid->setCurrentCell(0, 1);
            m_ui->lblTotal->setText(QString::number(rows.size()));
        }
    });
    // Find stays off until the text changes or a row is chosen; a refused text returns earlier and
    // leaves the button as it was.
    m_ui->cmdFind->setEnabled(false);
}

void frmWatchersList::txtWatcherID_Change()
{
    m_ui->cmdFind->setEnabled(true);
    if (!m_suppressSearch)
        Search();
    // The flag covers a single change, so the next keystroke searches again.
    m_suppressSearch = false;
}

void frmWatchersList::SelectCurrentRow()
{
    QTableWidget* grid = m_ui->grdReferredFrom;
    const int row = grid->currentRow();
    if (row < 0)
        return;
    const QTableWidgetItem* name = grid->item(row, 2);
    m_suppressSearch = true;
    m_ui->txtWatcherID->setText(name ? name->text() : QString());
    // Reset here too: when the box already held this name, textChanged is not emitted and the flag
    // would swallow the search for the clerk's next keystroke.
    m_suppressSearch = false;
    m_ui->cmdFind->setEnabled(true);
    grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, grid->columnCount() - 1), true);
}

void frmWatchersList::Pick()
{
    QTableWidget* grid = m_ui->grdReferredFrom;
    const int row = grid->currentRow();
    // Without a current row both results are empty, yet the dialog is still accepted, so the
    // caller has to test watcherID and not the dialog's result code.
    const QTableWidgetItem* number = row >= 0 ? grid->item(row, 1) : nullptr;
    watcherID = number ? number->text() : QString();
    const QTableWidgetItem* name = row >= 0 ? grid->item(row, 2) : nullptr;
    CompleteName = name ? name->text() : QString();
    accept();
}

void frmWatchersList::Cancel()
{
    watcherID.clear();
    CompleteName.clear();
    // The qualified call matters: this class's reject() calls Cancel, so a plain reject() would
    // recurse without end. Through that override Esc and the close button clear the results too.
    QDialog::reject();
}

bool frmWatchersList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QTableWidget* grid = m_ui->grdReferredFrom;
    if (watched == m_ui->txtWatcherID && key->key() == Qt::Key_Down) {
        // A search without matches disables the grid but keeps the old rows and count, so the
        // numbers alone do not show that the list can be entered.
        if (m_ui->lblTotal->text().toInt() > 0 && grid->rowCount() > 0 && grid->isEnabled()) {
            // In a scrolled list the topmost visible row is not row 0; rowAt gives -1 when no row
            // is there, which is raised to 0.
            const int top = std::max(0, grid->rowAt(0));
            m_suppressSearch = true;
            grid->setCurrentCell(top, 1);
            // Called directly because setCurrentCell emits nothing for a cell that is already
            // current, as (0, 1) is right after a search.
            SelectCurrentRow();
            grid->setFocus();
        }
        return true;
    }
    if (watched == grid) {
        if (key->key() == Qt::Key_Backspace) {
            // With the whole text selected, the next key typed replaces the name copied from the
            // row instead of extending it.
            m_ui->txtWatcherID->selectAll();
            m_ui->txtWatcherID->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
