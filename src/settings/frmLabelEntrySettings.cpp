/*
 * Edits the admission form's captions one row at a time. Opening the window makes the table if
 * needed and fills the grid; a double-click copies the row's id and entry name into
 * m_openedEntryId and m_openedEntry, and Save writes by those two. Save and reset both end by
 * filling the grid from the table and then having the program's captions read again. Database work
 * runs inside ui::guarded, whose false result stops a save or a reset before it reports success.
 */
#include "settings/frmLabelEntrySettings.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "services/PasswordAgain.h"
#include "services/UserConnection.h"
#include "settings/EntrySettingsGrid.h"
#include "settings/EntrySettingsReload.h"
#include "settings/rules/EntrySettings.h"
#include "settings/rules/EntrySettingsTexts.h"
#include "ui_frmLabelEntrySettings.h"

#include <QKeyEvent>
#include <QLayout>

namespace Text = entrysettings::Text;
using modAdmitPatient::userConnection;

frmLabelEntrySettings::frmLabelEntrySettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmLabelEntrySettings>())
{
    m_ui->setupUi(this);
    QTableWidget* g = grid();
    entrysettings::setUpWindow(this, g, 6735, 6045);
    // Hidden until a row is opened; cmdSave_Click takes a hidden frame to mean that there is
    // nothing to save.
    m_ui->Frame_Menu->hide();
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GrdReqEntrySettings_DblClick(); });
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdSave_Click);
    connect(m_ui->cmdCancelx, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdCancelx_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdReset_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter see Enter in the caption box before the box and the dialog handle it.
    m_ui->txtToUse->installEventFilter(this);
    Form_Load();
}

frmLabelEntrySettings::~frmLabelEntrySettings() = default;

void frmLabelEntrySettings::registerAsOpener()
{
    entrysettings::registerModalOpener<frmLabelEntrySettings>(kWindow);
}

QTableWidget* frmLabelEntrySettings::grid() const
{
    return m_ui->GrdReqEntrySettings;
}

void frmLabelEntrySettings::Form_Load()
{
    // The result is not tested: after a failure the columns are still set up and the load is still
    // tried.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [] { entrysettings::CreateLabelEntryTable(userConnection()); });
    GrdReqEntrySettings_Init();
    LoadSettings();
}

void frmLabelEntrySettings::GrdReqEntrySettings_Init()
{
    // The hidden fourth column holds the entry's own name, shown in the edit frame.
    entrysettings::setUpColumns(grid());
}

void frmLabelEntrySettings::LoadSettings()
{
    ui::guarded(kWindow, QStringLiteral("LoadSettings"), 1, [this] {
        const QList<entrysettings::LabelEntryRow> rows = entrysettings::LoadLabelEntrySettings(userConnection());
        QTableWidget* g = grid();
        // Read before fillGrid, which removes all rows and the current cell with them. With
        // fifteen rows, row 4 is made current again as row 4, while -1 (a grid just emptied by a
        // reset) or an index past the end becomes row 0.
        const int current = g->currentRow();
        entrysettings::fillGrid(g, rows, [](const entrysettings::LabelEntryRow& row) {
            return std::array<QString, 4>{QString(), row.entryId, row.inUseLabel, row.entry};
        });
        if (!rows.isEmpty())
            g->setCurrentCell(current >= 0 && current < rows.size() ? current : 0, 1);
    });
}

void frmLabelEntrySettings::GrdReqEntrySettings_DblClick()
{
    QTableWidget* g = grid();
    const int row = g->currentRow();
    if (row < 0 || row >= g->rowCount())
        return;
    // The columns are as LoadSettings filled them: 1 the id, 2 the caption in use, 3 the hidden
    // entry name.
    m_openedEntryId = g->item(row, 1)->text();
    m_openedEntry = g->item(row, 3)->text();
    m_ui->Frame_Menu->show();
    m_ui->txtOriginal->setText(m_openedEntry);
    // The box takes as many characters as the table holds for this entry's caption.
    ui::limitBoxes(this, entrysettings::boxTexts(m_openedEntry, QString()));
    m_ui->txtToUse->setText(g->item(row, 2)->text());
    m_ui->txtToUse->setFocus();
    // The frame takes room from the grid: the row being edited stays in sight.
    layout()->activate();
    // Scrolling has to follow the activated layout, because only then does the grid have its
    // reduced height.
    g->scrollToItem(g->item(row, 1));
}

void frmLabelEntrySettings::cmdSave_Click()
{
    if (m_ui->Frame_Menu->isHidden())
        return;
    // Answering No skips the write but not the two reloads at the end; the frame stays open with
    // the typed text.
    if (ui::msgBox(Text::ConfirmSave, ui::Buttons::YesNo) == ui::Answer::Yes) {
        if (!modAdmitPatient::PasswordAskedAgain())
            return;
        const QString typed = m_ui->txtToUse->text();
        // A caption the table cannot hold is refused at its box; the frame stays open with it.
        if (ui::showRefusal(this, db::firstTooLong(entrysettings::boxTexts(m_openedEntry, typed))))
            return;
        // A TooLongError is caught inside the guarded step and shown at its box, so the guard sees
        // an ordinary return. This flag carries the refusal out, and either outcome, a failed
        // guard or a refusal, leaves the frame open.
        bool refused = false;
        if (!ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), 3, [&] {
                try {
                    entrysettings::SaveLabelEntry(userConnection(), m_openedEntryId, m_openedEntry, typed);
                } catch (const db::TooLongError& e) {
                    refused = ui::showRefusal(this, e.fault());
                }
            }) ||
            refused)
            return; // the frame stays open with the clerk's text
        m_ui->Frame_Menu->hide();
        ui::msgBox(Text::Saved, ui::Buttons::OK, ui::Icon::Information);
    }
    LoadSettings();
    // The caption is already committed here, so a failure affects only the rereading and the
    // result is not tested.
    ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), 4, [] { entrysettings::reloadLabelEntries(); });
}

void frmLabelEntrySettings::cmdCancelx_Click()
{
    // The opened id and name keep their values; the hidden frame stops Save from using them, and
    // the next double-click replaces them.
    m_ui->Frame_Menu->hide();
}

void frmLabelEntrySettings::cmdReset_Click()
{
    if (ui::msgBox(Text::ConfirmReset, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (!modAdmitPatient::PasswordAskedAgain())
        return;
    if (!ui::guarded(kWindow, QStringLiteral("cmdReset_Click"), 2,
                     [] { entrysettings::ResetLabelEntrySettings(userConnection()); }))
        return;
    // The table has been rebuilt, so a caption still being typed is given up with the frame.
    // Emptying the grid next also makes LoadSettings start at the first row again.
    m_ui->Frame_Menu->hide();
    GrdReqEntrySettings_Init();
    LoadSettings();
    ui::guarded(kWindow, QStringLiteral("cmdReset_Click"), 3, [] { entrysettings::reloadLabelEntries(); });
    ui::msgBox(Text::ResetDone);
}

bool frmLabelEntrySettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtToUse && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main keyboard's Enter and Key_Enter the keypad's. Returning true ends
        // the event here, so the dialog does not also press a default button for it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSave_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
