/*
 * Turns a search for an employee into a set of ticked rights and writes that set back through
 * admin::SaveUserRights. cmdSearch_Click opens the employee list over the window,
 * grdUsers_DblClick takes the current row, and LoadUserRights ticks what that employee holds.
 * m_employeeID links these steps: taking a row fills it, cmdSave_Click saves under it and then
 * clears it. The rights list carries each right's ID beside its description, and both loading and
 * saving go by those IDs. Database work runs inside ui::guarded under the window's name.
 */
#include "admin/frmUserRights.h"

#include "admin/rules/AdminTexts.h"
#include "admin/rules/UserRightsRules.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "services/PasswordAgain.h"
#include "services/UserConnection.h"
#include "ui_frmUserRights.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace modAdmitPatient;

namespace {

QFont centuryGothicBold()
{
    QFont f(QStringLiteral("Century Gothic"), 9);
    f.setBold(true);
    return f;
}

// Collects the IDs stored under Qt::UserRole, not the visible descriptions, in list order. With
// tickedOnly false it gives every listed right, which LoadUserRights matches against the stored
// text and cmdSave_Click passes on as shownIDs.
QStringList listedIDs(const QListWidget* list, bool tickedOnly)
{
    QStringList ids;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (!tickedOnly || item->checkState() == Qt::Checked)
            ids << item->data(Qt::UserRole).toString();
    }
    return ids;
}

// The search box as the window limits it and its search checks it: an employee's code or name.
QList<db::SearchBox> userSearchBoxes(const QString& text)
{
    return {{QStringLiteral("txtEmployeeID"), admin::Text::UserSearchCaption, text, admin::Text::UserSearchCharacters}};
}
} // namespace

frmUserRights::frmUserRights(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmUserRights>())
{
    m_ui->setupUi(this);
    ui::limitBoxes(this, userSearchBoxes({}));
    setModal(true);
    resize(ui::twips(8055), ui::twips(6720));
    QFont title = m_ui->lblTitle->font();
    title.setPointSizeF(12);
    title.setBold(true);
    m_ui->lblTitle->setFont(title);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->fraSearch, m_ui->fraRights, m_ui->cmdClose, m_ui->cmdSave})
        w->setFont(centuryGothicBold());
    // The frames' contents keep the window's own font; only the captions are bold.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->txtEmployeeID, m_ui->cmdSearch, m_ui->txtEmployee,
                                                      m_ui->chkSelectAll})
        w->setFont(font());
    m_ui->lstRights->setFont(QFont(QStringLiteral("Courier New"), 9));
    // Enter belongs to the code box and the list, never to a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the code
        // box would also click one of them besides starting the search.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_ui->grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->grdUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->grdUsers->verticalHeader()->setVisible(false);
    m_ui->grdUsers->installEventFilter(this);
    // A plain frame paints no background of its own; filled, it covers the controls it is raised
    // over while the employee list is open.
    m_ui->fmeUsers->setAutoFillBackground(true);
    m_ui->fmeUsers->hide();

    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(m_ui->txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::cmdSearch_Click);
    connect(m_ui->grdUsers, &QTableWidget::cellDoubleClicked, this, &frmUserRights::grdUsers_DblClick);
    // clicked comes only from the user's own click. The setChecked(false) after a save therefore
    // does not run chkSelectAll_Click; with toggled it would.
    connect(m_ui->chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    ui::guarded(kWindow, QStringLiteral("Form_Load"), __LINE__, [this] { LoadRightsCatalogue(); });
    // Rights cannot be ticked or saved until grdUsers_DblClick has taken an employee and enables
    // both again.
    m_ui->fraRights->setEnabled(false);
    m_ui->cmdSave->setEnabled(false);
}

frmUserRights::~frmUserRights() = default;

void frmUserRights::registerAsOpener()
{
    // exec() returns only after the dialog has closed, so there is no open window left to hand
    // back and the opener answers nullptr.
    ui::registerOpener(kWindow, [] {
        ui::ModalDialog<frmUserRights> window;
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmUserRights::LoadRightsCatalogue()
{
    // The list is emptied before the catalogue is read, so a failed read leaves it empty rather
    // than showing old entries. Every reload also starts with all rights unticked, which
    // cmdSave_Click uses to clear the ticks.
    m_ui->lstRights->clear();
    for (const admin::CatalogueRight& r : admin::LoadRightsCatalogue(userConnection())) {
        auto* item = new QListWidgetItem(r.description, m_ui->lstRights);
        item->setData(Qt::UserRole, r.itemID);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmUserRights::FormatUserGrid()
{
    QTableWidget* g = m_ui->grdUsers;
    // clear() drops the headings along with the cells, so the columns and their labels are set up
    // anew for each search.
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"),
                                  QStringLiteral("Position")});
    const int widths[] = {80, 1100, 3000, 2000};
    for (int c = 0; c < 4; ++c)
        g->setColumnWidth(c, ui::twips(widths[c]));
    // The code column fits its heading; the name takes what is left, so the list needs no scrolling.
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void frmUserRights::SearchUsers()
{
    // The query runs before the grid is touched. When it throws, FormatUserGrid is not reached and
    // the grid keeps its earlier content.
    const QList<Patient_Data::AdmUser> users =
        Patient_Data::sp_Adm_SearchAdmUsers(userConnection(), QStringLiteral("1"), m_ui->txtEmployeeID->text());
    FormatUserGrid();
    if (users.isEmpty()) {
        ui::msgBox(admin::Text::NoUserFound, ui::Buttons::OK, ui::Icon::Information, admin::Text::MessageTitle);
        return;
    }
    QTableWidget* g = m_ui->grdUsers;
    g->setRowCount(int(users.size()));
    for (int r = 0; r < users.size(); ++r) {
        g->setItem(r, 0, new QTableWidgetItem());
        g->setItem(r, 1, new QTableWidgetItem(users.at(r).employeeID));
        g->setItem(r, 2, new QTableWidgetItem(users.at(r).name));
        g->setItem(r, 3, new QTableWidgetItem(users.at(r).position));
    }
    // Makes the first employee current, so Enter can take that row at once: grdUsers_DblClick
    // works from currentRow().
    g->setCurrentCell(0, 1);
}

void frmUserRights::cmdSearch_Click()
{
    // A search text the database cannot look for as it is: the box keeps the focus, no list opens.
    if (ui::showRefusal(this, db::firstUnsearchable(userSearchBoxes(m_ui->txtEmployeeID->text()))))
        return;
    m_ui->fmeUsers->show();
    m_ui->fmeUsers->raise();
    // The result is not looked at: the list is enabled and gets the focus whether the search found
    // somebody, found nobody or failed.
    ui::guarded(kWindow, QStringLiteral("cmdSearch_Click"), __LINE__, [this] { SearchUsers(); });
    m_ui->fmeUsers->setEnabled(true);
    m_ui->grdUsers->setEnabled(true);
    m_ui->grdUsers->setFocus();
}

void frmUserRights::grdUsers_DblClick()
{
    QTableWidget* g = m_ui->grdUsers;
    const int row = g->currentRow();
    // Enter can arrive while the grid has no rows; currentRow() is then -1 and nothing is taken.
    if (row < 0 || !g->item(row, 1))
        return;
    ui::guarded(kWindow, QStringLiteral("grdUsers_DblClick"), __LINE__, [&] {
        // The trimmed code is the key for loading and saving, while the box shows the code as the
        // search returned it. Later typing in the box does not change m_employeeID.
        m_employeeID = g->item(row, 1)->text().trimmed();
        m_ui->txtEmployeeID->setText(g->item(row, 1)->text());
        m_ui->txtEmployee->setText(g->item(row, 2) ? g->item(row, 2)->text() : QString());
        LoadUserRights();
        // Reached only when the rights could be read; an exception from LoadUserRights skips this
        // and the list stays open.
        m_ui->fmeUsers->hide();
        m_ui->fraRights->setEnabled(true);
        m_ui->cmdSave->setEnabled(true);
    });
}

void frmUserRights::LoadUserRights()
{
    // All ticks are removed first, or rights of the employee shown before would remain. Stored
    // rights that the list lacks get no tick here; SaveUserRights keeps them.
    QListWidget* list = m_ui->lstRights;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    const QString stored = Patient_Data::SavedUserRightsText(userConnection(), m_employeeID);
    const QStringList ticked = admin::tickedRights(stored, listedIDs(list, false));
    for (int i = 0; i < list->count(); ++i)
        if (ticked.contains(list->item(i)->data(Qt::UserRole).toString()))
            list->item(i)->setCheckState(Qt::Checked);
}

void frmUserRights::chkSelectAll_Click()
{
    // Changes only the ticks on screen; nothing is stored until Save.
    const Qt::CheckState state = m_ui->chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < m_ui->lstRights->count(); ++i)
        m_ui->lstRights->item(i)->setCheckState(state);
}

void frmUserRights::cmdSave_Click()
{
    if (m_employeeID.isEmpty()) {
        ui::msgBox(admin::Text::NoEmployeeTaken, ui::Buttons::OK, ui::Icon::Information, admin::Text::MessageTitle);
        return;
    }
    // The password is asked before the save's transaction opens.
    if (!PasswordAskedAgain())
        return;
    admin::RightsSave save;
    save.employeeID = m_employeeID;
    // Both lists are needed: a right that is shown but not ticked is taken away, while a stored
    // right that is not shown is kept.
    save.shownIDs = listedIDs(m_ui->lstRights, false);
    save.tickedIDs = listedIDs(m_ui->lstRights, true);
    save.savedBy = ActiveUser->employeecode();
    admin::RightsSaveResult saved;
    // The transaction has ended, committed or rolled back, before any box shows.
    if (!ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), __LINE__,
                     [&] { saved = admin::SaveUserRights(userConnection(), save); }))
        return;
    // SaveUserRights can return normally without storing anything, as it does for a blank
    // employee, so the success message depends on the outcome and not just on the absence of an
    // error.
    if (saved.outcome != admin::RightsSaveOutcome::Saved)
        return;
    ui::msgBox(admin::Text::RightsUpdated, ui::Buttons::OK, ui::Icon::Information, admin::Text::MessageTitle);
    // Ready for the next employee, who must be taken from the list again.
    ui::guarded(kWindow, QStringLiteral("cmdSave_Click"), __LINE__, [this] { LoadRightsCatalogue(); });
    m_employeeID.clear();
    m_ui->txtEmployee->clear();
    m_ui->txtEmployeeID->clear();
    m_ui->chkSelectAll->setChecked(false);
    m_ui->cmdSave->setEnabled(false);
    m_ui->txtEmployeeID->setFocus();
}

bool frmUserRights::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the grid does the same as a double click. Returning true ends the key's handling
    // here, so neither the grid nor the dialog acts on it as well.
    if (watched == m_ui->grdUsers && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            grdUsers_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
