/*
 * Lets staff search user log-in records by user ID and optional date range, read one record in
 * detail and print a report. The constructor wires the buttons and sets a default week, and the
 * search replaces the grid's rows only once its query has succeeded. Detail and printing both
 * start from the grid's current row and read the log sequence from its hidden first column, so
 * that column must stay filled. Printing closes the window once the report has opened; a refusal
 * leaves it open.
 */
#include "admin/frmUserLog.h"

#include "admin/rules/AdminTexts.h"
#include "admin/rules/UserLogRules.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/modFunctions.h"
#include "ui_frmUserLog.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

using namespace modAdmitPatient;

namespace {
// The search box as the window limits it and its search checks it: an employee's code.
QList<db::SearchBox> logSearchBoxes(const QString& text)
{
    return {{QStringLiteral("txtUserID"), admin::Text::LogSearchCaption, text, admin::Text::LogSearchCharacters}};
}
} // namespace

frmUserLog::frmUserLog(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmUserLog>())
{
    m_ui->setupUi(this);
    // No text has been entered yet, so the box description is built with an empty string;
    // Search_Log builds it again with the typed text.
    ui::limitBoxes(this, logSearchBoxes({}));
    setModal(true);
    setFont(QFont(QStringLiteral("Segoe UI"), 8));
    resize(ui::twips(11970), ui::twips(7470));
    QFont title(QStringLiteral("Arial"), 14);
    title.setBold(true);
    m_ui->lblTitle->setFont(title);
    m_ui->picPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The icon set on the line before is the fallback when the desktop theme has no print icon, so
    // these two calls must keep their order.
    m_ui->picPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), m_ui->picPrint->icon()));
    m_ui->picPrint->setIconSize(QSize(22, 22));
    m_ui->frPrint->hide();
    // Push buttons in a dialog are auto-default, so without this Enter in a text box could click
    // one of them.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QTableWidget* g = m_ui->gridLog;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);

    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmUserLog::Search_Log);
    connect(m_ui->cmdNewSearch, &QPushButton::clicked, this, &frmUserLog::cmdNewSearch_Click);
    connect(m_ui->cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->chkLogDate, &QCheckBox::clicked, this, &frmUserLog::chkLogDate_Click);
    connect(m_ui->picPrint, &QToolButton::clicked, this, &frmUserLog::picPrint_Click);
    connect(m_ui->cmdPrint1, &QPushButton::clicked, this, &frmUserLog::cmdPrint1_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmUserLog::cmdCancel_Click);
    // Both signals are needed: moving by keyboard gives only currentCellChanged, while clicking
    // the cell that is already current gives only cellClicked.
    connect(g, &QTableWidget::cellClicked, this, [this] { ShowLogDetail(); });
    connect(g, &QTableWidget::currentCellChanged, this, [this] { ShowLogDetail(); });

    // Opening: the server's date gives the default week; no search runs until Search.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), __LINE__, [] { modFunctions::GetServerDate(); });
    // If the server's date is not valid, this computer's date is used. A today of 15 March gives a
    // range of 8 to 15 March.
    const QDate today = ServerCurDate.isValid() ? ServerCurDate.date() : QDate::currentDate();
    m_ui->StartDate->setDate(today.addDays(-7));
    m_ui->EndDate->setDate(today);
    m_ui->chkLogDate->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to bring the date boxes
    // in line with the check box.
    chkLogDate_Click();
    Grid_Init();
}

frmUserLog::~frmUserLog() = default;

void frmUserLog::registerAsOpener()
{
    // The dialog lives only inside this opener and is destroyed when exec returns, so there is no
    // window left to hand back and the result is null.
    ui::registerOpener(kWindow, [] {
        ui::ModalDialog<frmUserLog> window;
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmUserLog::Grid_Init()
{
    QTableWidget* g = m_ui->gridLog;
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("LogSequence # "), QStringLiteral("UserID "),
                                  QStringLiteral("User Name "), QStringLiteral("Log-In Date "),
                                  QStringLiteral("Log-Out Date "), QStringLiteral("Remarks")});
    // Widths are in twips, and a zero also hides the column. Columns 0 and 5 are therefore loaded
    // but not seen. The order must match the headings above and the cells array in Search_Log.
    const int widths[] = {0, 1000, 2500, 2500, 2500, 0};
    for (int c = 0; c < 6; ++c) {
        g->setColumnWidth(c, ui::twips(widths[c]));
        g->setColumnHidden(c, widths[c] == 0);
        if (QTableWidgetItem* h = g->horizontalHeaderItem(c))
            h->setTextAlignment(c == 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmUserLog::chkLogDate_Click()
{
    const bool on = m_ui->chkLogDate->isChecked();
    m_ui->StartDate->setEnabled(on);
    m_ui->EndDate->setEnabled(on);
}

void frmUserLog::Search_Log()
{
    // The dates are checked even when the date filter is off.
    if (!ui::typedDatesTaken({m_ui->StartDate, m_ui->EndDate}))
        return;
    // A user ID the database cannot look for as it is: the list stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(logSearchBoxes(m_ui->txtUserID->text()))))
        return;
    admin::UserLogFilter f;
    f.userID = m_ui->txtUserID->text();
    // The dates are passed on either way; this flag tells the search whether the date box was
    // checked.
    f.byLogDate = m_ui->chkLogDate->isChecked();
    f.start = m_ui->StartDate->date();
    f.end = m_ui->EndDate->date();
    // Results are collected here first, so a failed query leaves the grid untouched.
    QList<admin::UserLogRow> rows;
    try {
        rows = admin::SearchUserLog(userConnection(), f);
    } catch (const std::exception& e) {
        // The search's own handling: the description in a plain box, the grid as it was.
        ui::msgBox(ui::errorDescription(e));
        return;
    }
    QTableWidget* g = m_ui->gridLog;
    {
        // Emptying the grid changes its current cell, which would call ShowLogDetail in the middle
        // of the refill. The blocker ends with this block, so signals work again before the grid
        // takes focus.
        const QSignalBlocker quiet(g);
        // Going through zero rows deletes the old items and drops the current row.
        g->setRowCount(0);
        g->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const admin::UserLogRow& row = rows.at(r);
            const QString cells[] = {row.logSequence, row.employeeID, row.name,
                                     row.loginDate,   row.logoutDate, row.remarks};
            for (int c = 0; c < 6; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c == 3)
                    item->setTextAlignment(Qt::AlignCenter);
                // The grid takes ownership of the item.
                g->setItem(r, c, item);
            }
        }
    }
    // By now the grid has been emptied, so finding nothing clears the old list, unlike a refusal
    // or an error.
    if (rows.isEmpty()) {
        ui::msgBox(admin::Text::NoLogFound, ui::Buttons::OK, ui::Icon::Information, admin::Text::MessageTitle);
        return;
    }
    g->setFocus();
}

void frmUserLog::ShowLogDetail()
{
    const QTableWidget* g = m_ui->gridLog;
    const int row = g->currentRow();
    // There is no current row after the grid is emptied, and currentRow then gives -1.
    if (row < 0 || !g->item(row, 0))
        return;
    ui::guarded(kWindow, QStringLiteral("ShowLogDetail"), __LINE__, [&] {
        const Patient_Data::UserLogDetail d = Patient_Data::sp_Adm_Search_User(
            userConnection(), QStringLiteral("2"), g->item(row, 0)->text().trimmed(), QString());
        // When the record is not found, the detail boxes keep what they showed before.
        if (!d.found)
            return;
        m_ui->txtUserIDDetail->setText(d.employeeID);
        m_ui->txtName->setText(d.name);
        m_ui->txtLogin->setText(admin::logDateText(d.logInDate));
        m_ui->txtLogout->setText(admin::logDateText(d.logoutDate));
        m_ui->txtActivities->setPlainText(d.remarks);
    });
}

// Empties the search box and the detail boxes; the grid, the dates and the date check box keep
// their state.
void frmUserLog::Clear_Fields()
{
    m_ui->txtUserID->clear();
    m_ui->txtUserIDDetail->clear();
    m_ui->txtName->clear();
    m_ui->txtLogin->clear();
    m_ui->txtLogout->clear();
    m_ui->txtActivities->clear();
}

void frmUserLog::cmdNewSearch_Click()
{
    Clear_Fields();
    m_ui->txtUserID->setFocus();
}

void frmUserLog::picPrint_Click()
{
    // The options open at the top right, over the filters.
    QFrame* p = m_ui->frPrint;
    // The panel must have its final size before its width is used below. With a window 800 wide, a
    // panel 200 wide and a margin of 40, its left edge lands at 560.
    p->adjustSize();
    p->move(width() - p->width() - ui::twips(600), m_ui->lblTitle->height() + 6);
    p->show();
    // Sibling widgets overlap in stacking order, so the panel is brought to the front.
    p->raise();
}

void frmUserLog::cmdCancel_Click()
{
    m_ui->frPrint->hide();
}

void frmUserLog::cmdPrint1_Click()
{
    ReportFileName = admin::UserLogReportFile;
    // Stays None when no option button is checked.
    admin::LogPrint option = admin::LogPrint::None;
    if (m_ui->optAll->isChecked())
        option = admin::LogPrint::All;
    else if (m_ui->optUser->isChecked())
        option = admin::LogPrint::User;
    else if (m_ui->optSelect->isChecked())
        option = admin::LogPrint::Selected;
    const QTableWidget* g = m_ui->gridLog;
    const int row = g->currentRow();
    const QString current = row >= 0 && g->item(row, 0) ? g->item(row, 0)->text() : QString();
    // A null pointer means no row is current, which keeps that case apart from a row whose
    // sequence text is empty. The pointer refers to the local string above, which outlives the
    // call.
    const admin::LogPrintRequest request =
        admin::logPrintRequest(option, m_ui->txtUserID->text(), row >= 0 && g->item(row, 0) ? &current : nullptr);
    if (request.refused) {
        if (request.refusal.isEmpty())
            return; // no option chosen: the options stay open
        ui::msgBox(request.refusal, ui::Buttons::OK, ui::Icon::None, admin::Text::MessageTitle);
        // The window stays open for another choice.
        if (option == admin::LogPrint::Selected)
            m_ui->frPrint->hide();
        return;
    }
    ui::guarded(kWindow, QStringLiteral("cmdPrint1_Click"), __LINE__, [&] {
        if (!OpenMainReport(ReportFileName, request.params))
            return;
        // The modal dialog is closed before the viewer is shown, as it would otherwise block input
        // to it. The dialog object still exists here, because exec cannot return until this
        // handler ends.
        accept();
        ShowReportViewer(false, admin::UserLogCaption, false, false);
    });
}
