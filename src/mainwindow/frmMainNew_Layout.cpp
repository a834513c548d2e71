// The main window's layout at the sizes clerks use: the header boxes, tool bar, logo and hospital
// name share the title strip by what they show; the tree, the splitter and the grid's columns take
// the room their texts need; the window keeps a minimum size at which all of it still fits.
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "ui_frmMainNew.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/rules/PatientList.h"
#include "platform/ui/qt/Twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

using namespace frmMainNew_detail;

namespace {

// A tool-bar button is at most its design width and at least its icon with a narrow frame.
constexpr int kButtonWidestPx = 57;
constexpr int kButtonNarrowestPx = 42;
constexpr int kButtonCount = 15;
// The hospital's name is drawn this large when there is room, and no smaller than the least.
constexpr int kNameLargestPt = 18;
constexpr int kNameLeastPt = 8;
// The tree never takes more than this share of the window by itself.
constexpr double kTreeShareLimit = 0.3;

// The width a read-only header box needs to show a text, frame and margins included.
int boxWidthFor(const QLineEdit* box, const QString& text)
{
    const QFontMetrics fm(box->font());
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QSize inner(fm.horizontalAdvance(text) + 6, fm.height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inner, box).width();
}

// Whether the words of a name, wrapped at the width, fit the height at that font.
bool nameFits(const QString& name, const QFont& font, int width, int height)
{
    const QFontMetrics fm(font);
    const QRect r = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, name);
    if (r.height() > height)
        return false;
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [&](const QString& w) { return fm.horizontalAdvance(w) <= width; });
}

} // namespace

void frmMainNew::fitHeaderBoxes()
{
    // Each box is as wide as the longest value of its kind, or the value it shows when that is longer
    // (a long hospital number, a room code of ten letters).
    const QString longestDate = patientlist::formatListDate(QDateTime(QDate(2026, 12, 28), QTime(12, 58)));
    const QString longestDay = patientlist::formatListDay(QDate(2026, 12, 28));
    const struct {
        QLineEdit* box;
        QString sample;
    } boxes[] = {{m_ui->txtHospNum, QStringLiteral("00000000")},
                 {m_ui->txtIDNum, QStringLiteral("000000000")},
                 {m_ui->txtRoomID, QStringLiteral("0000")},
                 {m_ui->txtBirthDate, longestDay},
                 {m_ui->txtAdmDate, longestDate},
                 {m_ui->txtDCRDate, longestDate}};
    bool grew = false;
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const auto& b = boxes[i];
        const QString& text = b.box->text().size() > b.sample.size() ? b.box->text() : b.sample;
        // Laying the text out is the costly part: a box measured again for the same text in the same
        // font and style (mostly its sample, whatever the patient) keeps the width it was given.
        BoxFit& fit = m_boxFits[i];
        const QFont font = b.box->font();
        const int lineHeight = QFontMetrics(font).height();
        if (fit.style != b.box->style() || fit.lineHeight != lineHeight || fit.text != text || fit.font != font) {
            fit.width = boxWidthFor(b.box, text);
            fit.text = text;
            fit.font = font;
            fit.lineHeight = lineHeight;
            fit.style = b.box->style();
        }
        const int wanted = fit.width;
        if (wanted > b.box->minimumWidth()) {
            b.box->setMinimumWidth(wanted);
            grew = true;
        }
    }
    if (grew && isVisible())
        fitTitleStrip();
}

void frmMainNew::fitTitleStrip()
{
    QLayout* strip = m_ui->picTitles->layout();
    const int spacing = std::max(strip->spacing(), 0);
    const QMargins margins = strip->contentsMargins();
    const int boxes = m_ui->layPatientBoxes->minimumSize().width();
    const int available = m_ui->picTitles->width() - margins.left() - margins.right();
    // The legend link stands under the name and is never left out.
    const int legend = m_ui->lblLegend->minimumSizeHint().width();

    // What the hospital's name needs at its largest size, on its longest word.
    QFont nameFont = m_ui->lblCleintName->font();
    nameFont.setPointSize(kNameLargestPt);
    const QString name = m_ui->lblCleintName->text();
    int longestWord = 0;
    for (const QString& w : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, QFontMetrics(nameFont).horizontalAdvance(w));
    // A hospital without a logo gives its room to the name.
    const bool hasLogo = !m_ui->picL->pixmap().isNull();
    const int logo = hasLogo ? m_ui->picL->maximumWidth() + spacing : 0;

    // The tool bar is widest when the boxes, the logo and the name at its full size leave it room;
    // else its buttons narrow to their least, then the name shrinks, then the logo goes.
    const int fixed = boxes + 2 * spacing;
    int buttons = (available - fixed - logo - std::max(longestWord, legend)) / kButtonCount;
    buttons = std::clamp(buttons, kButtonNarrowestPx, kButtonWidestPx);
    for (QPushButton* b : std::as_const(cmdToolBar))
        b->setFixedWidth(buttons);
    const int toolArea = std::max(buttons * kButtonCount, searchRowLeast());

    int left = available - toolArea - fixed;
    const bool showLogo = hasLogo && left - logo >= std::max(legend, longestWord / 3);
    m_ui->picL->setVisible(showLogo);
    if (showLogo)
        left -= logo;
    left = std::max(left, legend);

    // The largest size at which the whole name fits the room left; below the least size it is left out.
    const int height =
        m_ui->picTitles->height() - margins.top() - margins.bottom() - m_ui->lblLegend->sizeHint().height();
    int size = kNameLargestPt;
    for (; size >= kNameLeastPt; --size) {
        nameFont.setPointSize(size);
        if (nameFits(name, nameFont, left, height))
            break;
    }
    // The name takes the room left and no more, so the boxes and the tool bar keep theirs.
    m_ui->lblCleintName->setFixedWidth(left);
    m_ui->lblCleintName->setVisible(size >= kNameLeastPt);
    if (size >= kNameLeastPt && nameFont != m_ui->lblCleintName->font())
        m_ui->lblCleintName->setFont(nameFont);
    m_ui->lblCleintName->setToolTip(name);
}

int frmMainNew::searchRowLeast(int* besideTitle) const
{
    // The search row under the tool bar: its title over the tree, then "Search by:", the search
    // field and the find button; the title may narrow to its words when room is short.
    const QHBoxLayout* row = m_ui->laySearch;
    const int spacing = std::max(row->spacing(), 0);
    const int rest = m_ui->lblTitle_1->sizeHint().width() + m_ui->cboSearch->minimumSizeHint().width() +
                     m_ui->txtSearch->minimumWidth() + m_ui->cmdFind->maximumWidth() + 4 * spacing;
    if (besideTitle)
        *besideTitle = rest;
    int title = 0;
    const QFontMetrics fm(m_ui->lblTitle_0->font());
    for (const QString& w : m_ui->lblTitle_0->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        title = std::max(title, fm.horizontalAdvance(w));
    return title + 8 + rest;
}

QSize frmMainNew::leastWindowSize() const
{
    // The tool bar at its narrowest beside the header boxes; the logo and the name may go. In
    // height: the title strip, menus, status bar and room for a dozen rows of the list.
    QLayout* strip = m_ui->picTitles->layout();
    const QMargins margins = strip->contentsMargins();
    const int toolArea = std::max(kButtonNarrowestPx * kButtonCount, searchRowLeast());
    const int width = toolArea + m_ui->layPatientBoxes->minimumSize().width() + 2 * std::max(strip->spacing(), 0) +
                      m_ui->lblLegend->minimumSizeHint().width() + margins.left() + margins.right();
    const int rows = 12 * m_ui->grdPatient->verticalHeader()->defaultSectionSize();
    const int height = m_ui->picTitles->maximumHeight() + menuBar()->sizeHint().height() +
                       m_ui->sbStatusBar->sizeHint().height() +
                       m_ui->grdPatient->horizontalHeader()->sizeHint().height() + rows + 8;
    QSize least(width, height);
    // A screen smaller than that still holds the whole window.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        least = least.boundedTo(s->availableGeometry().size());
    return least;
}

int frmMainNew::treeContentWidth() const
{
    // Every node's text beside its indent and icon, folded nodes too: a station opened later must
    // not be cut.
    const QTreeWidget* tree = m_ui->tvTreeView;
    const QFontMetrics fm(tree->font());
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 1; // the root's own branch mark
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        widest = std::max(widest, depth * tree->indentation() + icon + 8 + fm.horizontalAdvance((*it)->text(0)));
    }
    return widest + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
}

void frmMainNew::SizeControls(int& splitterTwips)
{
    const int w = width() * 15;
    // No width stored yet: the tree takes what its texts need, within its share of the window; what
    // the clerk has not chosen is not kept.
    int fromContents = 0;
    if (splitterTwips <= 0)
        fromContents = std::max(std::min(treeContentWidth(), int(width() * kTreeShareLimit)), ui::twips(2205)) * 15;
    int& position = splitterTwips > 0 ? splitterTwips : fromContents;
    if (position < 1500)
        position = 1500;
    if (w - 1500 < position)
        position = w - 1500;
    const int tree = std::max(0, ui::twips(position));
    m_treeTwips = position;
    const int total = m_ui->imgSplitter->width();
    m_ui->imgSplitter->setSizes({tree, std::max(0, total - tree - m_ui->imgSplitter->handleWidth())});
    fitTitleStrip();
    // The list's title stands over the tree while the tool bar above leaves it that room.
    int besideTitle = 0;
    const int leastRow = searchRowLeast(&besideTitle);
    const int toolBar = cmdToolBar.isEmpty() ? 0 : cmdToolBar.first()->width() * kButtonCount;
    m_ui->lblTitle_0->setFixedWidth(std::max(leastRow - besideTitle, std::min(tree - 6, toolBar - besideTitle)));
    placeLegend();
}

void frmMainNew::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (IsLoading)
        return;
    int p = m_splitterTwips;
    SizeControls(p);
}

void frmMainNew::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    setMinimumSize(leastWindowSize());
    int p = m_splitterTwips;
    SizeControls(p);
}

void frmMainNew::placeLegend()
{
    if (!fraLegend)
        return;
    const QRect grid = m_ui->imgSplitter->geometry();
    fraLegend->move(std::max(0, grid.right() - fraLegend->width() - ui::twips(800) + 40), grid.top() + 4);
    fraLegend->raise();
}

void frmMainNew::widenColumnsToContents()
{
    // The widths are those of the hospital's own screen font; a wider font must not cut dates,
    // names, codes or headings, so a column whose texts need more room gets it (up to a limit). The
    // longest texts of a column (by letters) are measured, not every cell: lists are long.
    QTableView* g = m_ui->grdPatient;
    const QFontMetrics fm(g->font());
    const QFontMetrics headingFm(g->horizontalHeader()->font());
    const int padding = 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 8;
    // A heading also leaves room for the sort mark the clerk's click puts beside it.
    const int headingPadding = padding + g->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, g) +
                               2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g);
    const int limit = ui::twips(5000);
    // Each text is laid out for its width once while the grid's (or the headings') font stays.
    m_textWidths.measureIn(g->font(), fm);
    auto width = [&](const QString& t) { return m_textWidths.of(fm, t); };
    m_headingWidths.measureIn(g->horizontalHeader()->font(), headingFm);
    auto headingWidth = [&](const QString& t) { return m_headingWidths.of(headingFm, t); };
    // Texts of nearly the longest length differ little in width: a few dozen of them tell it.
    const QList<QList<int>> longest = m_model->longestTextRows(2, 32);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        int wanted = 0;
        for (const int r : longest.at(c))
            wanted = std::max(wanted, width(m_model->text(r, c)));
        wanted = std::min(wanted + padding, limit);
        const QString heading = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        wanted = std::max(wanted, std::min(headingWidth(heading) + headingPadding, limit));
        if (wanted > g->columnWidth(c))
            g->setColumnWidth(c, wanted);
    }
}
