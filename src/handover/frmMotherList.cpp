/*
 * Lets the clerk pick one confined mother from a grid and keeps her id and her spouse's data for
 * the caller to read after the dialog closes. The mothers are loaded first and the grid is then
 * built from them, so a grid row and a position in the loaded list mean the same mother; marking,
 * searching and selecting all rest on that. The highlight and the mark are separate: searching and
 * the arrow keys move the highlight, while only a click sets the mark that selection uses. Every
 * way of closing runs through done, which checks whether an id was taken.
 */
#include "handover/frmMotherList.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "services/UserConnection.h"
#include "ui_frmMotherList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

namespace MotherText = handover::MotherListText;
using handover::mothers::Column;

namespace {

// The state of a mark, kept as text in the hidden flag column. The code reads this flag; the tick
// is only what the clerk sees.
const QString kMarked = QStringLiteral("1");
const QString kNotMarked = QStringLiteral("0");

// Whatever the clerk types in the search box is upper case.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts it, so "santos" becomes "SANTOS" and no keystroke is
    // refused.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The mark pictures: a tick for the chosen mother, nothing for the others.
QPixmap markPicture(bool marked)
{
    // Both pictures have the same size, and the unmarked one is fully transparent, so changing a
    // mark does not shift the cell's contents.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    if (marked) {
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x10, 0x61, 0x9C), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
    return p;
}

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Needed for the colour to show: a child widget does not by itself fill its area with its
    // palette's window colour.
    w->setAutoFillBackground(true);
}

} // namespace

frmMotherList::frmMotherList(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmMotherList>())
{
    m_ui->setupUi(this);
    setWindowTitle(MotherText::Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(8955), ui::twips(5880));
    setBackground(this, palette().color(QPalette::Base));

    // The search band in the hospital's blue, its caption light over a grey shadow.
    setBackground(m_ui->Picture1, QColor(0x10, 0x61, 0x9C));
    QPalette light = m_ui->Label3->palette();
    light.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    m_ui->Label3->setPalette(light);
    QPalette shadow = m_ui->Label2->palette();
    shadow.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    m_ui->Label2->setPalette(shadow);
    // The light caption must lie above its grey shadow label, or the shadow would cover it.
    m_ui->Label3->raise();
    // Written before textChanged is connected further down, so the prompt itself does not start a
    // search.
    m_ui->txtSearch->setText(MotherText::SearchPrompt);
    m_ui->txtSearch->setValidator(new UpperCase(m_ui->txtSearch));
    m_ui->txtSearch->installEventFilter(this);

    // The bottom bar; a button under the mouse lights up.
    setBackground(m_ui->Picture3, palette().color(QPalette::Midlight));
    // These two labels hold the pictures that FormatMotherGrid and setMark copy into the cells, so
    // they must be filled before the grid is formatted.
    m_ui->imgPrint->setPixmap(markPicture(true));
    m_ui->imgEmpty->setPixmap(markPicture(false));
    m_ui->btnSelect->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_ui->btnExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_ui->Picture3->setStyleSheet(
        QStringLiteral("QToolButton { background-color: palette(light); padding: 3px 10px; }"
                       "QToolButton:hover { background-color: palette(highlight); color: palette(highlighted-text); }"));

    QTableWidget* g = m_ui->grdList;
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int) { grdList_Click(row); });
    connect(m_ui->btnSelect, &QToolButton::clicked, this, &frmMotherList::btnSelect_Click);
    connect(m_ui->btnExit, &QToolButton::clicked, this, &frmMotherList::btnExit_Click);
    connect(m_ui->txtSearch, &QLineEdit::textChanged, this, &frmMotherList::txtSearch_Change);

    // Form_Load: the list, then its format. A list that cannot be read is told and stays empty.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [this] { LoadMotherList(); });
    // Guarded apart from the load: when the load fails, this step still runs and gives the clerk a
    // grid with headers and no rows.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 2, [this] { FormatMotherGrid(); });
}

frmMotherList::~frmMotherList() = default;

void frmMotherList::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        // The caller takes the closed list, to read the choice and let it go.
        QWidget* opener = QApplication::activeWindow();
        auto* window = new frmMotherList(ui::lastingOwner());
        if (opener)
            ui::standOver(window, opener);
        else
            ui::centreOnScreen(window);
        // Blocks until the dialog has closed, so the pointer handed back already carries the final
        // choice. The window must outlive its closing for this, and so it is not set to delete
        // itself.
        window->exec();
        return static_cast<QWidget*>(window);
    });
}

QTableWidget* frmMotherList::grid() const
{
    return m_ui->grdList;
}

void frmMotherList::LoadMotherList()
{
    // Cleared first, so a read that throws leaves no earlier mothers behind. The exception goes on
    // to the guard in the constructor.
    m_mothers.clear();
    m_mothers = handover::LoadMotherList(modAdmitPatient::userConnection(),
                                          modAdmitPatient::clerkMayViewConfidential());
}

void frmMotherList::FormatMotherGrid()
{
    QTableWidget* g = m_ui->grdList;
    g->clear();
    g->setColumnCount(handover::MotherColumnCount);
    g->setHorizontalHeaderLabels(handover::MotherColumnHeaders());
    for (int c = 0; c < handover::MotherColumnCount; ++c) {
        if (QTableWidgetItem* h = g->horizontalHeaderItem(c))
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->setColumnWidth(c, ui::twips(handover::MotherColumnWidths().at(c)));
    }
    // The flag column is data for markedRow and setMark, not for the clerk.
    g->setColumnHidden(handover::mothers::colMarkFlag, true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setHighlightSections(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setRowCount(int(m_mothers.size()));
    for (int r = 0; r < m_mothers.size(); ++r) {
        const handover::ConfinedMother& m = m_mothers.at(r);
        // The texts must stand in the order of the column constants. The first cell stays without
        // text and shows only the mark picture; the closing value starts each row as not marked.
        const QStringList texts = {QString(), m.idNum, m.lastName, m.firstName, m.middleName, m.roomId, kNotMarked};
        // Every cell gets an item here. setMark, markedRow and the search use the items without
        // testing for null, so a cell left out would break them.
        for (int c = 0; c < texts.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(texts.at(c)));
        g->item(r, handover::mothers::colMark)->setData(Qt::DecorationRole, m_ui->imgEmpty->pixmap());
    }
}

// Changes the flag and the picture together, so what the clerk sees and what markedRow finds
// cannot differ. The row must exist.
void frmMotherList::setMark(int row, bool marked)
{
    QTableWidget* g = m_ui->grdList;
    g->item(row, handover::mothers::colMarkFlag)->setText(marked ? kMarked : kNotMarked);
    g->item(row, handover::mothers::colMark)->setData(Qt::DecorationRole,
                                             marked ? m_ui->imgPrint->pixmap() : m_ui->imgEmpty->pixmap());
}

// Returns the first marked row, or -1 for none. grdList_Click keeps at most one row marked, so the
// first is also the only one.
int frmMotherList::markedRow() const
{
    const QTableWidget* g = m_ui->grdList;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, handover::mothers::colMarkFlag)->text() == kMarked)
            return r;
    return -1;
}

// A click marks the row, taking the mark off any other; a click on the marked row clears it.
void frmMotherList::grdList_Click(int row)
{
    QTableWidget* g = m_ui->grdList;
    if (row < 0 || row >= g->rowCount())
        return;
    // Painting is held back while the loop rewrites each row's mark, so the grid is repainted once
    // at the end.
    g->setUpdatesEnabled(false);
    if (g->item(row, handover::mothers::colMarkFlag)->text() == kMarked) {
        setMark(row, false);
    } else {
        // Writes every row instead of looking for the old mark: with row 1 marked and row 3
        // clicked, row 1 falls to "0" and row 3 gets "1" in the same pass.
        for (int r = 0; r < g->rowCount(); ++r)
            setMark(r, r == row);
        g->setCurrentCell(row, handover::mothers::colIdNum);
        g->selectRow(row);
    }
    g->setUpdatesEnabled(true);
}

// The marked mother is taken with her spouse's data; without a mark the window stays open. A
// mother the clerk sees masked is refused, and the window stays open for another choice.
void frmMotherList::btnSelect_Click()
{
    // The mark counts here, not the highlight. A mother reached by search or arrow key has to be
    // clicked before she can be selected.
    const int row = markedRow();
    if (row < 0)
        return;
    if (row < m_mothers.size() && m_mothers.at(row).masked) {
        ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                   confidential::NoPermissionTitle);
        return;
    }
    // The id comes first: LoadSpouseInfo queries with it, and accept leads to done, which takes an
    // empty id to mean that no mother was chosen.
    strMotherIDNum = m_ui->grdList->item(row, handover::mothers::colIdNum)->text().trimmed();
    LoadSpouseInfo();
    accept();
}

// The fields are emptied before the read, so a mother without a recorded spouse, or a read that
// fails, leaves them blank instead of holding an earlier spouse. A failure is reported by the
// guard and does not stop the selection.
void frmMotherList::LoadSpouseInfo()
{
    strFatherName.clear();
    strFatherAddress.clear();
    strFatherPosition.clear();
    strFatherTelNum.clear();
    strFatherEmpName.clear();
    ui::guarded(kWindow, QStringLiteral("LoadSpouseInfo"), 2, [this] {
        const std::optional<handover::SpouseInfo> spouse =
            handover::LoadSpouseInfo(modAdmitPatient::userConnection(), strMotherIDNum);
        if (!spouse)
            return;
        strFatherName = spouse->name;
        strFatherAddress = spouse->address;
        strFatherPosition = spouse->position;
        strFatherTelNum = spouse->telNum;
        strFatherEmpName = spouse->empName;
    });
}

// The highlight goes to the first mother the text leads to; a text that leads nowhere leaves it.
void frmMotherList::txtSearch_Change(const QString& text)
{
    // The position in m_mothers is used directly as the grid row, so the grid must keep the order
    // in which it was filled.
    const int row = handover::findMother(m_mothers, text);
    if (row < 0)
        return;
    QTableWidget* g = m_ui->grdList;
    g->setCurrentCell(row, handover::mothers::colIdNum);
    g->selectRow(row);
    g->scrollToItem(g->item(row, handover::mothers::colIdNum), QAbstractItemView::PositionAtTop);
}

// However the window closes: without a mother the clerk is told that the newborn needs one.
void frmMotherList::done(int result)
{
    if (!m_unloaded) {
        // Set before the message is shown, so a second call to done, even while the box is open,
        // does not repeat it.
        m_unloaded = true;
        if (strMotherIDNum.isEmpty())
            ui::msgBox(MotherText::NoMotherChosen, ui::Buttons::OK, ui::Icon::Information);
    }
    QDialog::done(result);
}

// Adds the keyboard path between the search box and the grid. Handled keys return true, so the
// widget does not also act on them; the focus event is only noted and still reaches the search
// box.
bool frmMotherList::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* search = m_ui->txtSearch;
    QTableWidget* g = m_ui->grdList;
    if (watched == search && event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, or the click would take the selection away.
        QTimer::singleShot(0, search, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down leaves the search box for the first row, whatever row the search had highlighted.
        // It sets no mark; with no rows only the focus moves.
        if (watched == search && key->key() == Qt::Key_Down) {
            g->setFocus(Qt::OtherFocusReason);
            if (g->rowCount() > 0) {
                g->setCurrentCell(0, handover::mothers::colIdNum);
                g->selectRow(0);
            }
            return true;
        }
        // Space acts like the select button, so it does nothing until a row is marked.
        if (watched == g && key->key() == Qt::Key_Space) {
            btnSelect_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
