/*
 * Shows the rows of a log table in a grid, in a window that leaves its caller usable. The request
 * is first resolved to a source, whose fields become the columns. LoadRows then reads that source
 * for the two dates and the search text into m_rows and rebuilds the grid from it. Date changes,
 * Enter in the search box, Refresh and an unlock by another clerk all lead back to LoadRows, so
 * the constructor must finish its set-up before the first load.
 */
#include "platform/classlib/qt/frmBrowse.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmBrowse.h"

#include <QHeaderView>
#include <QLocale>

namespace {

// The search box as the window limits it and its search checks it.
QList<db::SearchBox> browseSearchBoxes(const QString& text)
{
    return {{QStringLiteral("txtSearch"), classlib::BrowseSearchCaption, text, classlib::BrowseSearchCharacters}};
}

// Null is tested first because a null value still carries its column's type: a null Double would
// otherwise show as 0.00. A Double of 1234.5 gives "1234.50", and 5 March 2024 14:05 gives
// "03/05/2024 2:05 PM".
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy h:mm AP"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

} // namespace

frmBrowse::frmBrowse(const classlib::BrowseRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmBrowse>()), m_request(request)
{
    m_ui->setupUi(this);
    // The window frees itself when closed, so it must be created with new, and a pointer got from
    // Show must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    if (!m_request.windowTitle.trimmed().isEmpty())
        setWindowTitle(m_request.windowTitle);
    resize(ui::twips(15000), ui::twips(6500));
    m_ui->grdBrowse->verticalHeader()->hide();
    m_ui->grdBrowse->setWordWrap(false); // one line a record; a long text widens its column
    m_ui->grdBrowse->horizontalHeader()->setStretchLastSection(true);

    // The workstation's date stands in when the source cannot be resolved or the server's clock
    // cannot be read; the window opens either way.
    QDate today = QDate::currentDate();
    try {
        m_source = classlib::ResolveBrowse(m_request);
        today = db::serverNow(m_request.db).date();
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
    }
    // With today 31 March, From becomes 1 March. Both dates are set before their signals are
    // connected, so setting them reads nothing.
    m_ui->dtpFrom->setDate(today.addDays(-30));
    m_ui->dtpTo->setDate(today);
    // A source may name an ID field, a description field, both or neither; with neither there is
    // nothing to search and the box is disabled.
    QStringList searched;
    for (const QString& f : {m_source.idField, m_source.descField})
        if (!f.isEmpty())
            searched << f;
    m_ui->txtSearch->setEnabled(!searched.isEmpty());
    m_ui->txtSearch->setToolTip(QStringLiteral("The beginning of ") + searched.join(QStringLiteral(" or ")));

    ui::limitBoxes(this, browseSearchBoxes({}));
    connect(m_ui->dtpFrom, &QDateEdit::dateChanged, this, [this] { LoadRows(); });
    connect(m_ui->dtpTo, &QDateEdit::dateChanged, this, [this] { LoadRows(); });
    connect(m_ui->txtSearch, &QLineEdit::returnPressed, this, [this] { LoadRows(); });
    connect(m_ui->cmdRefresh, &QPushButton::clicked, this, [this] { LoadRows(); });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Until this is set LoadRows returns false without touching the grid or the database.
    m_ready = true;
    LoadRows();
    // Another clerk who unlocks the program is shown the rows read again, when she holds the right the
    // caller's command asks (none: the caller gives the browse every clerk).
    ui::readAgainAfterUnlock(this,
                             m_request.userRight > 0 ? ui::LockRight::of(m_request.userRight)
                                                     : ui::LockRight::everyClerk("a browse whose caller asks no right"),
                             [this] { LoadRows(); });
}

// Defined here, where ui_frmBrowse.h is included, because the unique_ptr needs the complete Ui
// type to delete it.
frmBrowse::~frmBrowse() = default;

void frmBrowse::registerAsBrowseWindow()
{
    classlib::clsProgram::setBrowseWindow([](const classlib::BrowseRequest& r) { Show(r); });
}

frmBrowse* frmBrowse::Show(const classlib::BrowseRequest& request)
{
    QWidget* parent = qobject_cast<QWidget*>(request.parentWindow);
    // The cast gives null when the request names no window or one that is not a widget.
    if (!parent)
        parent = ui::lastingOwner();
    auto* w = new frmBrowse(request, parent);
    // Changing a window flag hides a visible widget in Qt, so this comes before show().
    w->setWindowFlag(Qt::Window);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool frmBrowse::LoadRows()
{
    if (!m_ready)
        return false;
    // A text the database cannot look for as it is: refused at the box, and the rows stay as they were.
    if (ui::showRefusal(this, db::firstUnsearchable(browseSearchBoxes(m_ui->txtSearch->text()))))
        return false;
    QTableWidget* grid = m_ui->grdBrowse;
    // clear() also drops the header labels but keeps the row and column counts, hence the separate
    // setRowCount(0) and the labels set again below.
    grid->clear();
    grid->setRowCount(0);
    bool ok = true;
    try {
        // Also reached when the constructor could not resolve the source, as m_source then has no
        // fields. Throwing here sends this case through the same message and clean-up as a failed
        // read.
        if (m_source.fields.isEmpty())
            throw std::invalid_argument("Nothing can be browsed here.");
        m_rows = classlib::ReadBrowseRows(m_request.db, m_source, m_ui->dtpFrom->date(), m_ui->dtpTo->date(),
                                          m_ui->txtSearch->text());
    } catch (const std::exception& e) {
        // Emptied so that Rows() agrees with the empty grid instead of returning the previous
        // result.
        m_rows = {};
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
        ok = false;
    }
    // Values are placed by position: value c of a row stands under field c, so the rows must keep
    // the order of m_source.fields.
    grid->setColumnCount(static_cast<int>(m_source.fields.size()));
    grid->setHorizontalHeaderLabels(m_source.fields);
    grid->setRowCount(static_cast<int>(m_rows.rows.size()));
    for (int r = 0; r < m_rows.rows.size(); ++r) {
        const QVariantList& row = m_rows.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(row.at(c)));
            if (row.at(c).typeId() == QMetaType::Double)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    const qsizetype n = m_rows.rows.size();
    // When truncated, n is the number of rows read, not the number that match.
    m_ui->lblCount->setText(m_rows.truncated
                                ? QStringLiteral("The newest %1 records; narrow the dates to see the others.").arg(n)
                                : QStringLiteral("Records: %1").arg(n));
    return ok;
}
