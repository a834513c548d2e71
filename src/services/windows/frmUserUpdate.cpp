/*
 * Searches the user update log by the texts in the filter boxes and lists the rows found, with the
 * remarks of the current row in a separate box. Load_Grid does the work for the search button, for
 * ShowForPatient and for the reading again after an unlock. It checks the boxes, runs the search
 * and only then replaces m_rows and the grid. Grid row r always stands for m_rows[r], so the two
 * must be changed together. Opening the window alone runs no search.
 */
#include "services/windows/frmUserUpdate.h"

#include <tuple>
#include "services/UserConnection.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "services/modAdmitPatient.h"
#include "ui_frmUserUpdate.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {

// The values are positions in kColumns and in the cells array of Load_Grid, so all three must keep
// the same order.
enum Column { colHospNum, colIDNum, colPatientName, colTransDate, colUserName, colRemarks, colModule, colVersion };

struct ColumnLook {
    const char* header;
    int widthTwips; // 0: hidden
    Qt::Alignment align;
};
// Remarks has width 0 and is hidden in the grid; its text appears in txtChanges for the current
// row instead.
const ColumnLook kColumns[] = {
    {"Hosp. No.", 1000, Qt::AlignLeft},    {"Adm. No.", 1000, Qt::AlignLeft},
    {"Patient Name", 2800, Qt::AlignLeft}, {"Transaction Date", 2600, Qt::AlignHCenter},
    {"User Name", 2900, Qt::AlignLeft},    {"Remarks", 0, Qt::AlignLeft},
    {"Module", 1400, Qt::AlignLeft},       {"Version", 1000, Qt::AlignLeft},
};
constexpr int kColumnCount = int(std::size(kColumns));

// The search boxes as the window limits them and its search checks them: a hospital number, an
// admission number, a user's code.
QList<db::SearchBox> updateSearchBoxes(const userupdatelog::Filter& f)
{
    return {{QStringLiteral("txtHospNum"), QStringLiteral("Patient ID"), f.hospNum, 20},
            {QStringLiteral("txtIDNum"), QStringLiteral("Registration #"), f.idNum, 20},
            {QStringLiteral("txtUserID"), QStringLiteral("User ID"), f.userID, 10}};
}

const QString kGrey = QStringLiteral("background-color: #E0E0E0;");
const QString kWhite = QStringLiteral("background-color: #FFFFFF;");

// Holds the log window that ShowForPatient reuses. Closing that window deletes it, which sets the
// QPointer to null, and the next call makes a new one.
QPointer<frmUserUpdate>& patientLog()
{
    static QPointer<frmUserUpdate> w;
    return w;
}

} // namespace

frmUserUpdate::frmUserUpdate(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmUserUpdate>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(8.25);
    setFont(font);
    resize(ui::twips(13215), ui::twips(7920));
    ui::centreOnScreen(this);
    auto* records = new QLabel(this);
    records->setObjectName(QStringLiteral("pnlRecords"));
    m_ui->sbStatusBar->addWidget(records, 1);
    ui::limitBoxes(this, updateSearchBoxes({}));

    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmUserUpdate::cmdSearch_Click);
    connect(m_ui->cmdNewSearch, &QPushButton::clicked, this, &frmUserUpdate::cmdNewSearch_Click);
    connect(m_ui->Exit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->grdLog, &QTableWidget::currentCellChanged, this, [this] { grdLog_RowColChange(); });
    // Needs the font set above, because Grid_Init takes the row height from it.
    Form_Load();
    // Another clerk who unlocks the program is shown the rows found as her own search shows them.
    ui::readAgainAfterUnlock(this,
                             ui::LockRight::everyClerk("Maintenance, User Updates, which no right guards: the "
                                                       "log read again as the clerk searches it"),
                             [this] { readAgain(); });
}

frmUserUpdate::~frmUserUpdate() = default;

QLineEdit* frmUserUpdate::txtHospNum() const
{
    return m_ui->txtHospNum;
}

QLineEdit* frmUserUpdate::txtIDNum() const
{
    return m_ui->txtIDNum;
}

frmUserUpdate* frmUserUpdate::ShowForPatient(const QString& hospNum, const QString& idNum)
{
    QPointer<frmUserUpdate>& w = patientLog();
    if (!w)
        w = new frmUserUpdate();
    // Only these two boxes are replaced: in a window that is still open, the user, dates and
    // module stay as the clerk left them and filter this search too.
    w->m_ui->txtHospNum->setText(hospNum);
    w->m_ui->txtIDNum->setText(idNum);
    w->show();
    w->raise();
    w->activateWindow();
    w->Load_Grid();
    return w;
}

void frmUserUpdate::Form_Load()
{
    Grid_Init();
    m_ui->txtStartDate->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    m_ui->txtEndDate->clear();
    // This program's rows first, the other programs that wrote rows, and every program.
    QStringList modules{userupdatelog::ThisModule};
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 3, [&] {
        for (const QString& m : userupdatelog::Modules(modAdmitPatient::userConnection()))
            if (m != userupdatelog::ThisModule)
                modules << m;
    });
    modules << userupdatelog::AllModules;
    m_ui->cboModule->addItems(modules);
    // Selects this program's module, so the first search is limited to it until the clerk chooses
    // another.
    m_ui->cboModule->setCurrentIndex(0);
}

// Runs once at loading and again after each filled search, which puts widths the clerk dragged
// back to those of kColumns.
void frmUserUpdate::Grid_Init()
{
    QTableWidget* grid = m_ui->grdLog;
    grid->setColumnCount(kColumnCount);
    QStringList headers;
    for (const ColumnLook& c : kColumns)
        headers << QString::fromLatin1(c.header);
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < kColumnCount; ++c) {
        grid->setColumnHidden(c, kColumns[c].widthTwips == 0);
        if (kColumns[c].widthTwips > 0)
            grid->setColumnWidth(c, ui::twips(kColumns[c].widthTwips));
    }
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void frmUserUpdate::Load_Grid()
{
    userupdatelog::Filter f;
    f.hospNum = m_ui->txtHospNum->text();
    f.idNum = m_ui->txtIDNum->text();
    f.userID = m_ui->txtUserID->text();
    f.startDate = m_ui->txtStartDate->text();
    f.endDate = m_ui->txtEndDate->text();
    f.module = m_ui->cboModule->currentText();
    // A date box that holds no date is said in the clerk's words; the list keeps its last result.
    for (const auto& [box, text, caption] : {std::tuple{m_ui->txtStartDate, f.startDate, QStringLiteral("start date")},
                                             std::tuple{m_ui->txtEndDate, f.endDate, QStringLiteral("end date")}}) {
        // A blank date passes, as the end date is blank at first. The first box that holds
        // something else than a date stops the search, with its text selected for retyping.
        if (!text.trimmed().isEmpty() && !userupdatelog::ParseDateText(text)) {
            ui::msgBox(userupdatelog::NotADateText(caption, text), ui::Buttons::OK, ui::Icon::Warning);
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // A text the database cannot look for as it is: refused at its box, and the list keeps its last result.
    if (ui::showRefusal(this, db::firstUnsearchable(updateSearchBoxes(f))))
        return;
    // Searched into a local list, so that m_rows still matches the grid when the search fails. The
    // right to see confidential rows is asked at every search, so after an unlock it is asked
    // anew.
    QList<userupdatelog::Row> found;
    if (!ui::guarded(kWindow, QStringLiteral("Load_Grid"), 3,
                     [&] { found = userupdatelog::Search(modAdmitPatient::userConnection(), f,
                                                   modAdmitPatient::clerkMayViewConfidential()); }))
        return;
    m_rows = found;

    QTableWidget* grid = m_ui->grdLog;
    // Blocks currentCellChanged until the method ends, while the rows are half built. The handler
    // therefore does not run for setCurrentCell below either, and the first row's remarks are set
    // by hand at the end.
    const QSignalBlocker quiet(grid);
    grid->setEnabled(true);
    grid->clearContents();
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const userupdatelog::Row& row = m_rows.at(r);
        // Must follow the order of kColumns: cells[5], for example, is the hidden Remarks column.
        const QString cells[kColumnCount] = {
            row.hospNum,  row.idNum,   row.patientName, userupdatelog::FormatTransDate(row.transDate),
            row.userName, row.remarks, row.module,      row.version};
        for (int c = 0; c < kColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(kColumns[c].align | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // The label has no member of its own; it is found by the object name given in the constructor.
    findChild<QLabel*>(QStringLiteral("pnlRecords"))
        ->setText(QStringLiteral("Total Records: ") + QString::number(m_rows.size()));
    Grid_Init();
    if (!m_rows.isEmpty())
        grid->setCurrentCell(0, colHospNum);
    m_ui->txtChanges->setPlainText(m_rows.isEmpty() ? QString() : m_rows.first().remarks);
}

void frmUserUpdate::readAgain()
{
    if (m_rows.isEmpty())
        return; // nothing found yet: nothing to read again
    // What the last clerk was shown goes first, so that a search that cannot run leaves none of it.
    m_rows.clear();
    {
        const QSignalBlocker quiet(m_ui->grdLog);
        m_ui->grdLog->clearContents();
        m_ui->grdLog->setRowCount(0);
    }
    m_ui->txtChanges->clear();
    findChild<QLabel*>(QStringLiteral("pnlRecords"))->clear();
    // Uses the boxes as they stand now, which may differ from those that found the old rows. If a
    // check stops the search, the grid stays empty.
    Load_Grid();
}

void frmUserUpdate::cmdSearch_Click()
{
    Load_Grid();
    m_ui->grdLog->setFocus();
}

void frmUserUpdate::cmdNewSearch_Click()
{
    // The dates and the module are left as they are.
    m_ui->txtHospNum->clear();
    m_ui->txtIDNum->clear();
    m_ui->txtUserID->clear();
    m_ui->txtHospNum->setEnabled(true);
    m_ui->txtHospNum->setStyleSheet(kWhite);
    m_ui->lblHospNum->setStyleSheet(kWhite);
    // Until the window is opened again only the hospital number and the dates filter.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->txtIDNum), static_cast<QWidget*>(m_ui->txtUserID)}) {
        w->setEnabled(false);
        w->setStyleSheet(kGrey);
    }
    m_ui->lblIDNum->setStyleSheet(kGrey);
    m_ui->lblUserID->setStyleSheet(kGrey);
    // Emptied together with the grid, so that no row can bring up an old remark; readAgain then
    // also finds nothing to repeat.
    m_rows.clear();
    const QSignalBlocker quiet(m_ui->grdLog);
    m_ui->grdLog->clearContents();
    m_ui->grdLog->setRowCount(0);
    m_ui->txtChanges->clear();
}

void frmUserUpdate::grdLog_RowColChange()
{
    const int r = m_ui->grdLog->currentRow();
    // currentRow() is -1 when no cell is current, and the box is then blank.
    m_ui->txtChanges->setPlainText(r >= 0 && r < m_rows.size() ? m_rows.at(r).remarks : QString());
}
