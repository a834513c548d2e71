/*
 * Gives the entry settings windows their fixed frame, four-column grid and read-only cells.
 * setUpColumns has to run before the header's fillGrid, which puts items into columns 0 to 3 and
 * sets only the row count itself.
 */
#include "settings/EntrySettingsGrid.h"

#include "platform/ui/qt/Twips.h"

#include <QDialog>
#include <QHeaderView>

namespace entrysettings {

void setUpWindow(QDialog* window, QTableWidget* grid, int widthTwips, int heightTwips)
{
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setModal(true);
    window->setFixedSize(ui::twips(widthTwips), ui::twips(heightTwips));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6); // rows as close as a list's
}

void setUpColumns(QTableWidget* grid)
{
    // clear() empties cells and headers but keeps the grid's dimensions, so the row count is set
    // to zero separately.
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Code "), QStringLiteral("Menu Description"), QString()});
    grid->setColumnWidth(0, ui::twips(400));
    grid->setColumnWidth(1, ui::twips(1000));
    grid->setColumnWidth(2, ui::twips(4000));
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setColumnHidden(3, true);
}

QTableWidgetItem* readOnlyCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable a double-click opens no cell editor.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace entrysettings
