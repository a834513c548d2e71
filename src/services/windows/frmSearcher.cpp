/*
 * Shows a look-up's rows in one shared modal window, searches again as the text changes and keeps
 * the picked code and description as its result. showPick sets the inputs on the single instance
 * and calls ShowModal, which loads the first list through Form_Load and then runs the dialog.
 * Form_Load and the search box both go through RunSearchQuery, which replaces the rows of
 * PickListModel. The select button, Enter and a double click end in cmdSelect_Click, which sets
 * Valid. Because the window is reused, its results hold only until the next showing.
 */
#include "services/windows/frmSearcher.h"

#include "platform/ui/qt/ScreenPlacement.h"
#include "services/clsSearch.h"

#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Twips.h"
#include "services/modAdmitPatient.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmSearcher.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace {
// "Patient_Data..sp_Adm_SearchX '##'": the look-up's name; empty when the call has another form.
QString lookupName(const QString& query)
{
    // Anchored at both ends, so nothing may stand before the name or after the placeholder: "a.b
    // '##'" gives "a.b", while "a.b 'x'" gives an empty name.
    static const QRegularExpression call(QStringLiteral("^\\s*([\\w.]+)\\s+'##'\\s*$"));
    const QRegularExpressionMatch m = call.match(query);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// The pick list's rows, held as plain texts: a list of every doctor or zip code shows at once.
class PickListModel : public QAbstractTableModel {
public:
    PickListModel(QObject* parent, QBrush lead) : QAbstractTableModel(parent), m_lead(std::move(lead)) { }
    // headers includes the blank lead column but cells does not: three headers and six cells make
    // two fields and three rows. The model reset also clears the view's current row.
    void setRows(QStringList headers, QList<QString> cells)
    {
        beginResetModel();
        m_headers = std::move(headers);
        m_cells = std::move(cells);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Before the first load there are no headers and this is -1; the test below then answers 0
        // rows and avoids a division by zero.
        const int fields = static_cast<int>(m_headers.size()) - 1;
        return parent.isValid() || fields <= 0 ? 0 : static_cast<int>(m_cells.size() / fields);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
    }
    QString text(int row, int column) const
    {
        const int fields = static_cast<int>(m_headers.size()) - 1;
        if (row < 0 || row >= rowCount() || column < 1 || column > fields)
            return {};
        // The cells lie row after row without the lead column: with two fields, row 2, column 1 is
        // at 2 * 2 + 1 - 1 = 4.
        return m_cells.at(row * fields + column - 1);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        if (role == Qt::BackgroundRole && index.column() == 0)
            return m_lead;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // The lead column cannot be selected, which is why the window places the current cell in
        // column 1.
        return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
            return m_headers.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QBrush m_lead;
    QStringList m_headers;
    QList<QString> m_cells;
};

namespace {

// The search box as the window limits it and its search checks it: the look-up's caption, at most the
// longest text a look-up looks for.
QList<db::SearchBox> lookupSearchBoxes(const QString& caption, const QString& text)
{
    return {{QStringLiteral("txtSearchStr"), caption, text, Patient_Data::kLookupTextCharacters}};
}

QString headerText(const QString& field)
{
    // PostgreSQL gives the column names in small letters.
    if (field.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Description");
    if (field.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Code");
    return field;
}
} // namespace

frmSearcher::frmSearcher(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmSearcher>())
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    resize(ui::twips(10110), ui::twips(12450));
    m_ui->imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    QFont bold = m_ui->grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    m_ui->grdDispWindow->horizontalHeader()->setFont(bold);
    m_ui->grdDispWindow->verticalHeader()->hide();
    // The window owns the model as its parent, so the raw pointer needs no delete.
    m_model = new PickListModel(this, palette().brush(QPalette::Button));
    m_ui->grdDispWindow->setModel(m_model);

    ui::limitBoxes(this, lookupSearchBoxes({}, {}));
    // textChanged is also raised when the program changes the text, so code that must not start a
    // search has to block the box's signals.
    connect(m_ui->txtSearchStr, &QLineEdit::textChanged, this, &frmSearcher::txtSearchStr_Change);
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, &frmSearcher::cmdSelect_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmSearcher::cmdCancel_Click);
    // A double click anywhere on the list (also below its last row) picks the current row.
    m_ui->grdDispWindow->viewport()->installEventFilter(this);

    // The window sees the keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->txtSearchStr), static_cast<QWidget*>(m_ui->grdDispWindow),
                       static_cast<QWidget*>(m_ui->cmdSelect), static_cast<QWidget*>(m_ui->cmdCancel)})
        w->installEventFilter(this);
}

frmSearcher::~frmSearcher() = default;

void frmSearcher::registerAsPickWindow()
{
    clsSearch::setPickWindow([](const clsSearch::PickRequest& r) -> std::optional<clsSearch::Picked> {
        const frmSearcher* picker = showPick(r.caption, r.criteria, r.query);
        if (!picker)
            return std::nullopt;
        return clsSearch::Picked{picker->code, picker->Description};
    });
}

const frmSearcher* frmSearcher::showPick(const QString& caption, const QString& criteria, const QString& query)
{
    // The inputs must be in place before ShowModal, which reads them while loading. The pointer
    // returned is the shared window itself, so the caller has to take code and Description before
    // another look-up is shown.
    frmSearcher& picker = instance();
    picker.SearchCaption = caption;
    picker.Criteria = criteria;
    picker.Query = query;
    picker.ShowModal();
    return picker.Valid ? &picker : nullptr;
}

bool frmSearcher::ShowModal()
{
    // Cleared before the load, which may throw or find nothing, so that an earlier pick is never
    // taken for this one.
    Valid = false;
    Form_Load();
    // A look-up with nothing to list says so instead of opening an empty list.
    if (rowCount() == 0 && Criteria.trimmed().isEmpty()) {
        ui::msgBox(NothingToListText(SearchCaption), ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    // A first text that finds nothing still opens the window, so that the clerk can type another.
    ui::centreOnScreen(this);
    exec();
    return Valid;
}

namespace {
// The one window, made once and kept for the whole run, like the hospital's other shared windows.
QPointer<frmSearcher> theWindow;
} // namespace

frmSearcher& frmSearcher::instance()
{
    // The QPointer turns null if the window is ever destroyed, and the next call then makes a new
    // one.
    if (!theWindow)
        theWindow = new frmSearcher();
    return *theWindow;
}

void frmSearcher::prepareAhead(int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [] {
        // Tested when the timer fires, not when it is set, because a look-up may have made the
        // window during the delay.
        if (theWindow)
            return;
        frmSearcher& w = instance();
        QPixmap picture(w.size());
        w.render(&picture);
    });
}

QLabel* frmSearcher::lblTitle() const
{
    return m_ui->lblTitle;
}
QLabel* frmSearcher::lblHospital() const
{
    return m_ui->lblHospital;
}
QLineEdit* frmSearcher::txtSearchStr() const
{
    return m_ui->txtSearchStr;
}
QTableView* frmSearcher::grdDispWindow() const
{
    return m_ui->grdDispWindow;
}
int frmSearcher::rowCount() const
{
    return m_model->rowCount();
}
QString frmSearcher::cellText(int row, int column) const
{
    return m_model->text(row, column);
}
void frmSearcher::setCurrentCell(int row, int column)
{
    m_ui->grdDispWindow->setCurrentIndex(m_model->index(row, column));
}
QPushButton* frmSearcher::cmdSelect() const
{
    return m_ui->cmdSelect;
}
QPushButton* frmSearcher::cmdCancel() const
{
    return m_ui->cmdCancel;
}

void frmSearcher::Form_Load()
{
    {
        // Without the blocker, clearing a text left from the last showing would start a search of
        // its own before the one below.
        const QSignalBlocker quiet(m_ui->txtSearchStr);
        m_ui->txtSearchStr->clear();
    }
    // The first list is searched with Criteria although the box is empty; once the clerk types,
    // only the box's text counts.
    RunSearchQuery(Criteria);
    m_ui->lblHospital->setText(modAdmitPatient::HospitalCompany);
    setWindowTitle(SearchCaption);
    m_ui->lblTitle->setText(SearchCaption + QStringLiteral("   "));

    QTableView* grid = m_ui->grdDispWindow;
    if (rowCount() > 0)
        setCurrentCell(0, 1);
    // The columns exist only after the query has run. Widths the clerk dragged last while she
    // types, but these three are set anew at each showing.
    const int columns = m_model->columnCount();
    if (columns > 0)
        grid->setColumnWidth(0, ui::twips(200));
    if (columns > 1)
        grid->setColumnWidth(1, ui::twips(4150));
    if (columns > 2)
        grid->setColumnWidth(2, ui::twips(2000));
}

// Everything that can throw here comes before setRows, so a failed look-up leaves the earlier rows
// in place. The new rows are gathered in full and then swapped in at once.
void frmSearcher::RunSearchQuery(const QString& text)
{
    const QString name = lookupName(Query);
    const Patient_Data::LookupProcedure procedure = Patient_Data::findLookupProcedure(name);
    // A Query of another form gives an empty name, so the message quotes the whole Query instead.
    if (!procedure)
        throw db::DbError(QStringLiteral("Unknown look-up \"%1\".").arg(name.isEmpty() ? Query : name));
    if (!modAdmitPatient::ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    QSqlQuery q = procedure(modAdmitPatient::ActiveUser->sqlconnection(), text, 0);

    const QSqlRecord record = q.record();
    const int columns = record.count();
    // The first, empty header is the lead column; a result with two fields thus gives three
    // headers, even when it has no rows.
    QStringList headers{QString()};
    for (int c = 0; c < columns; ++c)
        headers << headerText(record.fieldName(c));
    QList<QString> cells;
    while (q.next())
        for (int c = 0; c < columns; ++c)
            cells << q.value(c).toString();
    // Column widths survive the swap of rows.
    QList<int> widths;
    // On the first load the model has no columns yet, so there is nothing to keep and Form_Load
    // sets the widths afterwards.
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths << m_ui->grdDispWindow->columnWidth(c);
    m_model->setRows(headers, std::move(cells));
    for (int c = 0; c < widths.size() && c < m_model->columnCount(); ++c)
        m_ui->grdDispWindow->setColumnWidth(c, widths.at(c));
    // pickCurrentRow tests this state too, so Enter and a double click on an empty list do
    // nothing.
    m_ui->cmdSelect->setEnabled(m_model->rowCount() > 0);
}

void frmSearcher::txtSearchStr_Change(const QString& text)
{
    // An edit the box did not take (past its limit) has already been put back, and searched for.
    if (text != m_ui->txtSearchStr->text())
        return;
    // A text the database cannot look for as it is: refused at the box under the list's caption, and
    // the list stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(lookupSearchBoxes(SearchCaption, text))))
        return;
    // Errors may not leave an event handler: the clerk is told and the list stays as it was.
    try {
        // The check above sees the text as typed, the query sees it trimmed: " 12 " is looked up
        // as "12".
        RunSearchQuery(text.trimmed());
    } catch (const std::exception& e) {
        ui::applicationError(QString::fromUtf8(e.what()), QStringLiteral("frmSearcher"),
                             QStringLiteral("txtSearchStr_Change"), __LINE__);
    }
}

// Gives the row at the upper edge of the visible list, which after scrolling is not row 0. -1
// means an empty list only; if the view finds no row at that edge, the first row is taken.
int frmSearcher::topVisibleRow() const
{
    const QTableView* grid = m_ui->grdDispWindow;
    if (rowCount() == 0)
        return -1;
    const int top = grid->rowAt(0);
    return top < 0 ? 0 : top;
}

void frmSearcher::pickCurrentRow()
{
    if (m_ui->cmdSelect->isEnabled())
        cmdSelect_Click();
}

void frmSearcher::cmdSelect_Click()
{
    // Each search resets the model and leaves no current row, so Select straight after typing
    // takes the first row. The results are stored before accept(), which ends the exec() that
    // ShowModal is waiting in.
    int row = m_ui->grdDispWindow->currentIndex().row();
    if (row < 0 && rowCount() > 0)
        row = 0;
    if (row < 0)
        return;
    code = cellText(row, 2);
    Description = cellText(row, 1);
    Valid = true;
    accept();
}

void frmSearcher::cmdCancel_Click()
{
    Valid = false;
    // Calls the base class directly: this class's own reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

void frmSearcher::reject()
{
    cmdCancel_Click(); // Esc
}

void frmSearcher::closeEvent(QCloseEvent* event)
{
    // The close box: no pick.
    if (result() != QDialog::Accepted)
        Valid = false;
    QDialog::closeEvent(event);
}

void frmSearcher::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is reused and would otherwise open with the focus where the last look-up left it.
    // The focus event also makes eventFilter select the text.
    m_ui->txtSearchStr->setFocus(Qt::ActiveWindowFocusReason);
}

// Sees the events of the four controls and the list's viewport first. Returning true swallows the
// event; returning false lets the control handle it as usual.
bool frmSearcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == m_ui->txtSearchStr) {
        // Put off to the next turn of the event loop, because the mouse press that brought the
        // focus is handled after this event and would undo the selection.
        QTimer::singleShot(0, m_ui->txtSearchStr, [box = m_ui->txtSearchStr] { box->selectAll(); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_ui->grdDispWindow->viewport()) {
        pickCurrentRow();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    QTableView* grid = m_ui->grdDispWindow;

    if (watched == grid) {
        if (enter) {
            pickCurrentRow();
            return true;
        }
        return false;
    }

    if (watched == m_ui->txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            // Down moves from the box to the first row in view, and with the focus on the list the
            // next arrow key goes on from there.
            const int top = topVisibleRow();
            if (top >= 0)
                setCurrentCell(top, 1);
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter) {
            // Enter in the box picks the first row in view without a visit to the list; with no
            // rows it moves on like Tab.
            const int top = topVisibleRow();
            if (top >= 0) {
                setCurrentCell(top, 1);
                cmdSelect_Click();
            } else {
                modFunctions::SendTabKey();
            }
            return true;
        }
    } else if (enter) {
        // A button with the focus: Enter moves on like Tab.
        modFunctions::SendTabKey();
        return true;
    }

    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true; // an apostrophe is never typed in
    if (watched == m_ui->txtSearchStr && !text.isEmpty() && text.at(0).isPrint() && text != text.toUpper() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A small letter is typed in as its capital: "a" is swallowed and "A" inserted, replacing
        // any selection and starting the search through textChanged. Digits and capitals equal
        // their upper case and pass unchanged, as do keys held with Ctrl or Alt. Pasted text does
        // not come this way and keeps its case.
        m_ui->txtSearchStr->insert(text.toUpper());
        return true;
    }
    return false;
}
