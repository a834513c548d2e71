#include "settings/frmLabelEntrySettings.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/PasswordAgain.h"
#include "services/UserConnection.h"
#include "settings/EntrySettingsReload.h"
#include "settings/rules/EntrySettings.h"
#include "settings/rules/EntrySettingsTexts.h"
#include "ui_frmLabelEntrySettings.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QTableWidget>

namespace Text = entrysettings::Text;
using modAdmitPatient::userConnection;

namespace {
QTableWidgetItem* labelCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

frmLabelEntrySettings::frmLabelEntrySettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmLabelEntrySettings>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(ui::twips(6735), ui::twips(6045));
    m_ui->Frame_Menu->hide();
    QTableWidget* g = grid();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6); // rows as close as a list's
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GrdReqEntrySettings_DblClick(); });
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdSave_Click);
    connect(m_ui->cmdCancelx, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdCancelx_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, &frmLabelEntrySettings::cmdReset_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->txtToUse->installEventFilter(this);
    Form_Load();
}

frmLabelEntrySettings::~frmLabelEntrySettings() = default;

void frmLabelEntrySettings::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        frmLabelEntrySettings window(QApplication::activeWindow());
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

QTableWidget* frmLabelEntrySettings::grid() const
{
    return m_ui->GrdReqEntrySettings;
}

void frmLabelEntrySettings::Form_Load()
{
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [] { entrysettings::CreateLabelEntryTable(userConnection()); });
    GrdReqEntrySettings_Init();
    LoadSettings();
}

void frmLabelEntrySettings::GrdReqEntrySettings_Init()
{
    QTableWidget* g = grid();
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Code "), QStringLiteral("Menu Description"), QString()});
    g->setColumnWidth(0, ui::twips(400));
    g->setColumnWidth(1, ui::twips(1000));
    g->setColumnWidth(2, ui::twips(4000));
    g->setColumnHidden(3, true); // the entry's own name, shown in the edit frame
}

void frmLabelEntrySettings::LoadSettings()
{
    ui::guarded(kWindow, QStringLiteral("LoadSettings"), 1, [this] {
        const QList<entrysettings::LabelEntryRow> rows = entrysettings::LoadLabelEntrySettings(userConnection());
        QTableWidget* g = grid();
        const int current = g->currentRow();
        g->setRowCount(0);
        g->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            g->setItem(r, 0, labelCell(QString()));
            g->setItem(r, 1, labelCell(rows.at(r).entryId));
            g->setItem(r, 2, labelCell(rows.at(r).inUseLabel));
            g->setItem(r, 3, labelCell(rows.at(r).entry));
        }
        if (!rows.isEmpty()) {
            g->setEnabled(true);
            g->setCurrentCell(current >= 0 && current < rows.size() ? current : 0, 1);
        }
    });
}

void frmLabelEntrySettings::GrdReqEntrySettings_DblClick()
{
    QTableWidget* g = grid();
    const int row = g->currentRow();
    if (row < 0 || row >= g->rowCount())
        return;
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
    g->scrollToItem(g->item(row, 1));
}

void frmLabelEntrySettings::cmdSave_Click()
{
    if (m_ui->Frame_Menu->isHidden())
        return;
    if (ui::msgBox(Text::ConfirmSave, ui::Buttons::YesNo) == ui::Answer::Yes) {
        if (!modAdmitPatient::PasswordAskedAgain())
            return;
        const QString typed = m_ui->txtToUse->text();
        // A caption the table cannot hold is refused at its box; the frame stays open with it.
        if (ui::showRefusal(this, db::firstTooLong(entrysettings::boxTexts(m_openedEntry, typed))))
            return;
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
    ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), 4, [] { entrysettings::reloadLabelEntries(); });
}

void frmLabelEntrySettings::cmdCancelx_Click()
{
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
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSave_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
