/*
 * Searches the member list by the text of one box, shows the rows in a grid and remembers the
 * number of the row taken. The button, Enter and Form_Load all lead to LoadMemberList, which
 * refills m_members and the grid together, so a grid row is also an index into m_members. A pick
 * is made in grdMemberList_DblClick, reached by a real double-click or by a Yes to the single-hit
 * question; it stores the number and accepts the dialog.
 */
#include "admission/frmSelectMember.h"

#include "platform/db/procedures/MEDICARE.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "services/UserConnection.h"
#include "ui_frmSelectMember.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace {

// The list's columns: a hidden first column, then the first ten columns of the member list.
const int kWidths[] = {0, 1500, 1500, 1500, 1500, 2500, 1700, 500, 1500, 1000, 1000};
// Runs parallel to kWidths, entry by entry. Because of the hidden first column, caption c belongs
// to member value c - 1: "Birth Date" is caption 9 and value 8, the one singleHitQuestion reads.
const char* const kCaptions[] = {"",         "PHIC Number", "Last Name",   "First Name", "Middle Name", "Address",
                                 "Employer", "Sex",         "Member Type", "Birth Date", "PIN"};

// The search box as the window limits it and its search checks it: a member's number or name.
QList<db::SearchBox> memberSearchBoxes(const QString& text)
{
    // Called with an empty text to limit the box and with the typed text before a search, so the
    // limit of 50 is written once for both.
    return {{QStringLiteral("txtSearch"), QStringLiteral("The search text"), text, 50}};
}

// Gives "Last, First Middle" from values 1 to 3. QStringList::value returns an empty text for an
// index that is not there, so a short row gives a shorter name and no failed access.
QString memberName(const QStringList& member)
{
    return member.value(1) + QStringLiteral(", ") + member.value(2) + QLatin1Char(' ') + member.value(3);
}

} // namespace

frmSelectMember::frmSelectMember(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmSelectMember>())
{
    m_ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui->grdMemberList->verticalHeader()->hide();
    m_ui->txtSearch->installEventFilter(this);
    // A paste past the box's limit is not taken, and the box says so.
    ui::limitBoxes(this, memberSearchBoxes({}));
    connect(m_ui->cmdFind, &QPushButton::clicked, this, &frmSelectMember::cmdFind_Click);
    connect(m_ui->grdMemberList, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { grdMemberList_DblClick(row); });
}

frmSelectMember::~frmSelectMember() = default;

QLineEdit* frmSelectMember::txtSearch() const
{
    return m_ui->txtSearch;
}

QTableWidget* frmSelectMember::grdMemberList() const
{
    return m_ui->grdMemberList;
}

void frmSelectMember::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
}

// Enter is handled and swallowed here. Passed on, it would travel from the line edit to QDialog,
// which presses the default button on Enter, and could start a second action for the same key.
bool frmSelectMember::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtSearch_KeyPress(13);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectMember::Form_Load()
{
    LoadMemberList();
}

void frmSelectMember::cmdFind_Click()
{
    LoadMemberList();
}

void frmSelectMember::txtSearch_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        LoadMemberList();
}

QString frmSelectMember::singleHitQuestion(const QStringList& member)
{
    return QStringLiteral("Specific result found. Member # :'") + member.value(0) + QStringLiteral("' Name: '") +
           memberName(member) + QStringLiteral("' Birthdate : '") + member.value(8) + QStringLiteral("'?");
}

void frmSelectMember::LoadMemberList()
{
    // A text the database cannot look for as it is: refused at the box, and the list stays as it was.
    if (ui::showRefusal(this, db::firstUnsearchable(memberSearchBoxes(m_ui->txtSearch->text()))))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the read, so when the read fails the grid ends up empty and does not show the
    // previous search's members under the new text.
    m_members.clear();
    const bool read = ui::guarded(kWindow, QStringLiteral("LoadMemberList"), 0, [&] {
        m_members = MEDICARE::sp_Med_Memberlist(modAdmitPatient::userConnection(), m_ui->txtSearch->text());
    });
    QTableWidget* grid = m_ui->grdMemberList;
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(11);
    QStringList captions;
    for (const char* c : kCaptions)
        captions << QString::fromLatin1(c);
    grid->setHorizontalHeaderLabels(captions);
    grid->setRowCount(int(m_members.size()));
    // Grid column 0 gets no item; member value c goes to grid column c + 1.
    for (int r = 0; r < m_members.size(); ++r)
        for (int c = 0; c < 10; ++c)
            grid->setItem(r, c + 1, new QTableWidgetItem(m_members[r].value(c)));
    for (int c = 0; c < 11; ++c) {
        // The hospital's widths, widened where a number or a date would not show whole.
        grid->resizeColumnToContents(c);
        const int fits = grid->columnWidth(c);
        // The listed width is a floor: a column takes the larger of it and the width its contents
        // need. A width of 0 marks the column that is hidden on the next line.
        grid->setColumnWidth(c, kWidths[c] == 0 ? 0 : std::max(ui::twips(kWidths[c]), fits));
        grid->setColumnHidden(c, kWidths[c] == 0);
    }
    // The current cell is put in column 1 because column 0 is hidden.
    if (!m_members.isEmpty())
        grid->setCurrentCell(0, 1);
    // Taken off before the question below, so the clerk does not answer under the wait cursor.
    // Override cursors stack, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    // The conditions are tested from left to right, so the question is asked only after a
    // successful read with one member, and first() is not called on an empty list.
    if (read && m_members.size() == 1 &&
        ui::msgBox(singleHitQuestion(m_members.first()), ui::Buttons::YesNo, ui::Icon::None,
                   QStringLiteral("Warning")) == ui::Answer::Yes)
        grdMemberList_DblClick(0);
}

void frmSelectMember::grdMemberList_DblClick(int row)
{
    // Guards the index into m_members, since this method is public and can be called with a row
    // that is not in the list.
    if (row < 0 || row >= m_members.size())
        return;
    // Stored before accept(), so the number is already there when the caller's exec() returns.
    m_picked = m_members[row].value(0);
    accept();
}
