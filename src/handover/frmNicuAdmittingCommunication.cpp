/*
 * Builds the window around one grid, lists the pending registrations in it and revokes the one the
 * clerk picks; admitting starts here too, but its steps are defined elsewhere. LoadGridRecords
 * fills m_rows and the grid together, so a grid row number is also an index into m_rows, and
 * currentRegistration relies on that to turn the current row into a registration. The constructor
 * sets up the columns before the first load. A confirmed revoke works on a copy of the
 * registration, reports its outcome and then reads the list again.
 */
#include "handover/frmNicuAdmittingCommunication.h"

#include "handover/rules/NewbornTexts.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ColumnFit.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/clsSearch.h"
#include "ui_frmNicuAdmittingCommunication.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace Text = handover::NewbornText;

frmNicuAdmittingCommunication::frmNicuAdmittingCommunication(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmNicuAdmittingCommunication>())
{
    m_ui->setupUi(this);
    // Closing also deletes the window, so a pointer kept to it, such as the one the opener
    // returns, dangles after that unless it is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window: no task-bar button of its own.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // Twips are 1/1440 inch: 13620 by 7410 is about 9.46 by 5.15 inches.
    resize(ui::twips(13620), ui::twips(7410));
    QTableWidget* g = m_ui->gridBabies;
    g->setColumnCount(handover::NewbornColumnCount);
    g->setHorizontalHeaderLabels(handover::NewbornColumnNames());
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    for (int c = 0; c < handover::NewbornColumnCount; ++c) {
        // The one-twip columns stay in every row for the admission; the clerk does not see them.
        const int width = handover::NewbornColumnWidths().at(c);
        if (width <= 1)
            g->setColumnHidden(c, true);
        else
            g->setColumnWidth(c, ui::twips(width));
    }
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdConfirm, &QPushButton::clicked, this, &frmNicuAdmittingCommunication::Proc_Admit_Nicu);
    connect(m_ui->cmdRevoke, &QPushButton::clicked, this, &frmNicuAdmittingCommunication::cmdRevoke_Click);
    // The clicked cell's position is dropped: the mouse press has already made that row current,
    // and Proc_Admit_Nicu reads the current row.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { Proc_Admit_Nicu(); });
    LoadGridRecords();
    // Another clerk who unlocks the program is shown the registrations as she would open them, when she
    // holds the right its tool-bar button asks.
    ui::readAgainAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::AdmitFromRequest)),
                             [this] { LoadGridRecords(); });
}

// Defaulted here, where the Ui class and clsSearch are complete types; the header only declares
// them, and the unique_ptr members need them complete to delete them.
frmNicuAdmittingCommunication::~frmNicuAdmittingCommunication() = default;

void frmNicuAdmittingCommunication::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* window = new frmNicuAdmittingCommunication(ui::lastingOwner());
        window->show();
        // The clerk works the inbox from the keyboard at once (Esc closes it).
        window->activateWindow();
        return static_cast<QWidget*>(window);
    });
}

QTableWidget* frmNicuAdmittingCommunication::gridBabies() const
{
    return m_ui->gridBabies;
}

void frmNicuAdmittingCommunication::LoadGridRecords()
{
    QTableWidget* g = m_ui->gridBabies;
    // Both are emptied before the read, so a read that throws cannot leave old rows on show beside
    // an empty m_rows.
    m_rows.clear();
    g->clearContents();
    g->setRowCount(0);
    // A failed read is shown; the window stays, with an empty list.
    ui::guarded(kWindow, QStringLiteral("LoadGridRecords"), 1, [this, g] {
        // The confidentiality right is asked at each read, so the re-read after an unlock uses the
        // answer for that moment.
        m_rows = handover::pendingRegistrations(modAdmitPatient::userConnection(),
                                                modAdmitPatient::clerkMayViewConfidential());
        // The rows must exist before setItem, which stores nothing outside the table's range.
        g->setRowCount(int(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r) {
            const QStringList cells = handover::gridCells(m_rows.at(r));
            for (int c = 0; c < cells.size(); ++c)
                g->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        }
        ui::widenColumnsToFit(g);
        // No row is current after a load, so currentRegistration gives nullptr until one becomes
        // current.
        g->setCurrentCell(-1, -1);
    });
}

const handover::NewbornRegistration* frmNicuAdmittingCommunication::currentRegistration() const
{
    const int row = m_ui->gridBabies->currentRow();
    // currentRow is -1 when nothing is current; with three registrations only rows 0 to 2 pass.
    // The pointer returned is good only until the next load replaces m_rows.
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_rows.at(row);
}

void frmNicuAdmittingCommunication::cmdRevoke_Click()
{
    const handover::NewbornRegistration* current = currentRegistration();
    if (!current)
        return;
    if (!workrights::MayDo(workrights::Work::AdmitFromRequest))
        return;
    // Copied because a reload while the question is open would leave the pointer dangling.
    const handover::NewbornRegistration r = *current;
    if (ui::msgBox(Text::ConfirmRevoke(r.displayName()), ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        // Stays empty when the revoke throws, and then matches neither outcome below, so no result
        // box follows.
        std::optional<handover::RevokeOutcome> outcome;
        ui::guarded(kWindow, QStringLiteral("cmdRevoke_Click"), 4, [&] {
            outcome = handover::revokeRegistration(modAdmitPatient::userConnection(), r.IDNum);
        });
        // The transaction has ended by now.
        if (outcome == handover::RevokeOutcome::Revoked)
            ui::msgBox(Text::Revoked(r.displayName()), ui::Buttons::OK, ui::Icon::Information);
        else if (outcome == handover::RevokeOutcome::NotPending)
            ui::msgBox(Text::NoLongerPending(r.displayName()), ui::Buttons::OK, ui::Icon::Information);
    }
    LoadGridRecords();
}

void frmNicuAdmittingCommunication::keyPressEvent(QKeyEvent* event)
{
    // Unlike QDialog, a plain QWidget does not close on Esc by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
