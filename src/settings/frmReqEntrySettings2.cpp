/*
 * Lets the clerk tick which admission entries are required and keeps the choices in the grid until
 * Save. The hidden status column is the state: loading fills it, LoadGridImage turns it into
 * pictures, a click changes both, and Save builds its rows from it. A successful save closes the
 * window, while a reset leaves it open with the rebuilt rows. Both have the program's switches
 * read again after the table is written.
 */
#include "settings/frmReqEntrySettings2.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "services/PasswordAgain.h"
#include "services/UserConnection.h"
#include "settings/EntrySettingsGrid.h"
#include "settings/EntrySettingsReload.h"
#include "settings/rules/EntrySettings.h"
#include "settings/rules/EntrySettingsTexts.h"
#include "ui_frmReqEntrySettings2.h"

namespace Text = entrysettings::Text;
using modAdmitPatient::userConnection;

frmReqEntrySettings2::frmReqEntrySettings2(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmReqEntrySettings2>()), imgCheck(entrysettings::tickPicture()),
      imgUncheck(entrysettings::emptyBoxPicture())
{
    m_ui->setupUi(this);
    QTableWidget* g = grid();
    entrysettings::setUpWindow(this, g, 8550, 8610);
    // The same size as the tick box pictures, so they are shown unscaled.
    g->setIconSize(QSize(18, 18));
    connect(g, &QTableWidget::cellClicked, this, &frmReqEntrySettings2::GrdReqEntrySettings_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmReqEntrySettings2::cmdSave_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, &frmReqEntrySettings2::cmdReset_Click);
    Form_Load();
}

frmReqEntrySettings2::~frmReqEntrySettings2() = default;

void frmReqEntrySettings2::registerAsOpener()
{
    entrysettings::registerModalOpener<frmReqEntrySettings2>(kWindow);
}

QTableWidget* frmReqEntrySettings2::grid() const
{
    return m_ui->GrdReqEntrySettings;
}

void frmReqEntrySettings2::Form_Load()
{
    // A table that cannot be made still opens the window, with its grid empty and disabled.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [] { entrysettings::CreateReqEntryTable(userConnection()); });
    GrdReqEntrySettings_Init();
    LoadSettings();
}

void frmReqEntrySettings2::GrdReqEntrySettings_Init()
{
    // The hidden fourth column (kStatusColumn) holds the window's state, written by Save.
    entrysettings::setUpColumns(grid());
}

void frmReqEntrySettings2::LoadSettings()
{
    ui::guarded(kWindow, QStringLiteral("LoadSettings"), 1, [this] {
        const QList<entrysettings::ReqEntryRow> rows = entrysettings::LoadReqEntrySettings(userConnection());
        // The required flag becomes the text "1" or "0" in the hidden column. The picture column
        // gets an empty text, so that its item exists for LoadGridImage to set an icon on.
        entrysettings::fillGrid(grid(), rows, [](const entrysettings::ReqEntryRow& row) {
            return std::array<QString, 4>{QString(), row.entryId, row.entry,
                                          row.required ? QStringLiteral("1") : QStringLiteral("0")};
        });
        // Has to follow fillGrid, since it reads the status texts and uses the items made there.
        LoadGridImage();
    });
}

void frmReqEntrySettings2::LoadGridImage()
{
    QTableWidget* g = grid();
    // With updates off the grid is not repainted for each icon; they are switched on again at the
    // end, which repaints it once.
    g->setUpdatesEnabled(false);
    for (int r = 0; r < g->rowCount(); ++r)
        g->item(r, 0)->setIcon(g->item(r, kStatusColumn)->text() == u"1" ? imgCheck : imgUncheck);
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 1);
    g->setUpdatesEnabled(true);
}

void frmReqEntrySettings2::GrdReqEntrySettings_Click(int row, int column)
{
    QTableWidget* g = grid();
    // Only the picture column switches an entry; a click on the code or the description just
    // selects the cell.
    if (column != 0 || row < 0 || row >= g->rowCount())
        return;
    QTableWidgetItem* status = g->item(row, kStatusColumn);
    const bool ticked = status->text() == u"1";
    if (ticked) {
        // Asked only when a tick is about to be removed. A ticked row with id "4" shows its
        // message and stays "1"; a ticked "3" has no message and goes on to "0". An unticked row
        // skips the question, so any entry can be switched on.
        const QString locked = entrysettings::lockedEntryMessage(g->item(row, 1)->text());
        if (!locked.isEmpty()) {
            ui::msgBox(locked, ui::Buttons::OK, ui::Icon::Information);
            return;
        }
    }
    // Text and picture must change together: Save reads the text, while the clerk sees only the
    // picture.
    status->setText(ticked ? QStringLiteral("0") : QStringLiteral("1"));
    g->item(row, 0)->setIcon(ticked ? imgUncheck : imgCheck);
}

void frmReqEntrySettings2::cmdSave_Click()
{
    if (ui::msgBox(Text::ConfirmSave, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (!modAdmitPatient::PasswordAskedAgain())
        return;
    // All rows are collected, changed or not. A ticked row 24 becomes {"24", "Type of Stay",
    // true}. The grid's order does not matter, because the save matches rows by id.
    QList<entrysettings::ReqEntryRow> rows;
    const QTableWidget* g = grid();
    for (int r = 0; r < g->rowCount(); ++r)
        rows.append({g->item(r, 1)->text(), g->item(r, 2)->text(), g->item(r, kStatusColumn)->text() == u"1"});
    // Everything or nothing; on a failure the window stays open with the clerk's choices.
    if (!ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), 2,
                     [&rows] { entrysettings::SaveReqEntrySettings(userConnection(), rows); }))
        return;
    // The rows are committed by now, so a failed reread neither keeps the window open nor holds
    // back the saved message.
    ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), 3, [] { entrysettings::reloadRequiredEntries(); });
    ui::msgBox(Text::Saved, ui::Buttons::OK, ui::Icon::Information);
    // Ends the exec() started by the registered opener.
    accept();
}

void frmReqEntrySettings2::cmdReset_Click()
{
    if (ui::msgBox(Text::ConfirmReset, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (!modAdmitPatient::PasswordAskedAgain())
        return;
    // On a failure the grid is left as it was, with the clerk's unsaved ticks still in it.
    if (!ui::guarded(kWindow, QStringLiteral("cmdReset_Click"), 2,
                     [] { entrysettings::ResetReqEntrySettings(userConnection()); }))
        return;
    // Unsaved ticks go with the old rows; the grid is filled again from the rebuilt table.
    GrdReqEntrySettings_Init();
    LoadSettings();
    ui::guarded(kWindow, QStringLiteral("cmdReset_Click"), 4, [] { entrysettings::reloadRequiredEntries(); });
    ui::msgBox(Text::ResetDone);
}
