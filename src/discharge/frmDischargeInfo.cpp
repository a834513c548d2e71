#include "discharge/frmDischargeInfo.h"

#include "discharge/rules/DischargeOrders.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmDischargeInfo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>

using namespace modAdmitPatient;

frmDischargeInfo::frmDischargeInfo(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmDischargeInfo>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setWindowTitle(discharge::OrderText::StatusCaption);
    m_ui->lblHeader->setText(discharge::OrderText::StatusCaption);
    QTableWidget* g = m_ui->gridDischargeNotice;
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setMinimumSectionSize(1);
    // The grid takes the focus only when it has rows (on showing); until then "&Close" holds it.
    setTabOrder(m_ui->cmdClose, g);
    m_ui->cmdClose->setFocus();
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &frmDischargeInfo::cmdClose_Click);
    LoadDischargeStatus();
    // The current cell: the first data row's first result column, else none.
    if (g->rowCount() > 0)
        g->setCurrentCell(0, 1);
    else
        g->setCurrentCell(-1, -1);
    setColumnWidths();
    int width = 0;
    for (int w : discharge::StatusColumnWidths())
        width += w / 15;
    // The grid's width is the window's less 600 twips, its height the window's less 1500 twips.
    resize(width + 40 + 600 / 15, 6000 / 15);
    ui::centreOnScreen(this);
    // Another clerk who unlocks the program is shown the board read again, when she holds the right its
    // tool-bar button asks.
    ui::readAgainAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::Discharge)), [this] {
        LoadDischargeStatus();
        setColumnWidths();
    });
}

frmDischargeInfo::~frmDischargeInfo() = default;

void frmDischargeInfo::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* board = new frmDischargeInfo();
        board->show();
        return static_cast<QWidget*>(board);
    });
}

QTableWidget* frmDischargeInfo::grid() const
{
    return m_ui->gridDischargeNotice;
}

void frmDischargeInfo::LoadDischargeStatus()
{
    QTableWidget* g = m_ui->gridDischargeNotice;
    m_focusGridOnShow = false;
    ui::guarded(kWindow, QStringLiteral("LoadDischargeStatus"), 1, [this, g] {
        const discharge::StatusTable t = discharge::LoadDischargeStatus(modAdmitPatient::userConnection());
        // The fixed first column, then the result's columns under their own names.
        g->clear();
        g->setColumnCount(int(t.headers.size()) + 1);
        g->setHorizontalHeaderLabels(QStringList{QString()} + t.headers);
        g->setRowCount(int(t.rows.size()));
        for (int r = 0; r < t.rows.size(); ++r) {
            auto* fixed = new QTableWidgetItem();
            fixed->setFlags(Qt::ItemIsEnabled);
            fixed->setBackground(g->palette().button());
            g->setItem(r, 0, fixed);
            for (int c = 0; c < t.rows.at(r).size(); ++c)
                g->setItem(r, c + 1, new QTableWidgetItem(t.rows.at(r).at(c)));
        }
        m_focusGridOnShow = !t.rows.isEmpty();
    });
}

void frmDischargeInfo::setColumnWidths()
{
    QTableWidget* g = m_ui->gridDischargeNotice;
    const QList<int>& widths = discharge::StatusColumnWidths();
    for (int c = 0; c < g->columnCount() && c < widths.size(); ++c)
        g->setColumnWidth(c, widths.at(c) / 15);
}

void frmDischargeInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_focusGridOnShow && m_ui->gridDischargeNotice->isVisible()) {
        m_focusGridOnShow = false;
        m_ui->gridDischargeNotice->setFocus();
    }
}

void frmDischargeInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
