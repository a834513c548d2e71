#pragma once
// What the two entry settings windows (required entries, field labels) share: a fixed-size modal
// dialog opened by its name, a grid of four columns (picture, code, description, one hidden) with rows
// as close as a list's, and its rows of read-only cells filled from the table's rows.

#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"

#include <QList>
#include <QString>
#include <QTableWidget>
#include <array>

class QDialog;

namespace entrysettings {

// Registers the opener of a settings window: modal, returns once it has closed.
template <typename Window> void registerModalOpener(const QString& name)
{
    ui::registerOpener(name, [] {
        ui::ModalDialog<Window> window;
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

// A modal dialog of a fixed size (in twips), with a title and a close box; its grid without row
// numbers.
void setUpWindow(QDialog* window, QTableWidget* grid, int widthTwips, int heightTwips);

// The grid emptied, with its four columns: picture, code, description, and the hidden fourth.
void setUpColumns(QTableWidget* grid);

// A cell the clerk can select but not edit.
QTableWidgetItem* readOnlyCell(const QString& text);

// One row of read-only cells per row of the table, their texts from cellsOf; a grid with rows is
// enabled (it opens disabled).
template <typename Row, typename Cells> void fillGrid(QTableWidget* grid, const QList<Row>& rows, Cells cellsOf)
{
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const std::array<QString, 4> texts = cellsOf(rows.at(r));
        for (int c = 0; c < 4; ++c)
            grid->setItem(r, c, readOnlyCell(texts[c]));
    }
    if (!rows.isEmpty())
        grid->setEnabled(true);
}

} // namespace entrysettings
