#pragma once
// Whether a window's boxes show their whole text, measured as Qt lays the text out in them: the
// width of each shown value (QFontMetrics, with the room the widget's own style takes for its frame
// and margins) against the room the box gives it. The page renderer's cut check (DrawnWhole.h) does
// the same for printed text. Checked: every read-only or disabled line edit, the line edits named as
// coded (a code box the clerk types into), the current text of every combo box, every plain
// one-line label and every item of a tree, on every page of every tab widget in turn. A box named as
// free text may instead carry its whole text in its tool tip; a code, number, date or age never.
// Tests call faultsOfBoxes and expect it empty; it names each box it finds cut, with the widths.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

namespace testsupport {

struct BoxesToCheck {
    QSet<QString> coded;    // editable line edits checked as well (their object names)
    QSet<QString> freeText; // boxes that may carry their whole text in the tool tip instead
};

namespace boxes {

// The room a line edit gives its text, as QLineEdit::paintEvent computes it: the style's contents
// rectangle, less the text margins and the two-pixel margin on each side.
inline int lineEditRoom(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    r = r.marginsRemoved(m);
    return r.width() - 2 * 2;
}

// The room a combo box gives its current text: its edit field, less the margin the style draws the
// text with.
inline int comboRoom(const QComboBox* box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.currentText = box->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    return field.width() - 2 * 2;
}

inline QString fault(const QWidget* w, const QString& text, int needs, int room)
{
    return QStringLiteral("%1 shows \"%2\" (%3 px) in %4 px").arg(w->objectName(), text).arg(needs).arg(room);
}

inline bool wholeInToolTip(const QWidget* w, const QString& text, const BoxesToCheck& check)
{
    return check.freeText.contains(w->objectName()) && w->toolTip() == text;
}

// The faults of the boxes shown now under root.
inline void collect(QWidget* root, const BoxesToCheck& check, QStringList& faults, QSet<QString>& seen)
{
    const auto note = [&](const QString& f) {
        if (!seen.contains(f)) {
            seen.insert(f);
            faults << f;
        }
    };
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(root->window()) || box->text().isEmpty())
            continue;
        // A combo box's own line edit is the combo box's text.
        const bool ofCombo = qobject_cast<QComboBox*>(box->parentWidget()) != nullptr;
        if (!ofCombo && !box->isReadOnly() && box->isEnabled() && !check.coded.contains(box->objectName()))
            continue;
        const QString text = box->displayText();
        const int needs = box->fontMetrics().horizontalAdvance(text) + 1; // and the cursor's pixel
        const int room = lineEditRoom(box);
        QWidget* named = ofCombo ? box->parentWidget() : box;
        if (needs > room && !wholeInToolTip(named, box->text(), check))
            note(fault(named, text, needs, room));
    }
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(root->window()) || box->isEditable() || box->currentText().isEmpty())
            continue;
        const int needs = box->fontMetrics().horizontalAdvance(box->currentText());
        const int room = comboRoom(box);
        if (needs > room && !wholeInToolTip(box, box->currentText(), check))
            note(fault(box, box->currentText(), needs, room));
    }
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root->window()) || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) || label->text().contains(u'\n'))
            continue;
        QString text = label->text();
        if (label->buddy())
            text.remove(u'&');
        const int needs = label->fontMetrics().horizontalAdvance(text);
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (needs > room && !wholeInToolTip(label, label->text(), check))
            note(fault(label, text, needs, room));
    }
    for (QTreeWidget* tree : root->findChildren<QTreeWidget*>()) {
        if (!tree->isVisibleTo(root->window()))
            continue;
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            const QString text = item->text(0);
            const QRect cell = tree->visualItemRect(item);
            const int right = qMin(cell.right(), tree->viewport()->width() - 1);
            const int room = right - cell.left() + 1 - 2 * margin;
            const QFont font = item->data(0, Qt::FontRole).isValid() ? item->font(0) : tree->font();
            const int needs = QFontMetrics(font).horizontalAdvance(text);
            if (needs > room && !(check.freeText.contains(tree->objectName()) && item->toolTip(0) == text))
                note(QStringLiteral("%1 item %2 shows \"%3\" (%4 px) in %5 px")
                         .arg(tree->objectName())
                         .arg(i)
                         .arg(text)
                         .arg(needs)
                         .arg(room));
        }
    }
}

} // namespace boxes

// Every box of the window that cuts its text, on each page of its tab widgets in turn (each tab
// widget is put back on the page it showed).
inline QStringList faultsOfBoxes(QWidget* window, const BoxesToCheck& check = {})
{
    QStringList faults;
    QSet<QString> seen;
    QCoreApplication::processEvents();
    boxes::collect(window, check, faults, seen);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            boxes::collect(tabs->widget(i), check, faults, seen);
        }
        tabs->setCurrentIndex(was);
    }
    return faults;
}

} // namespace testsupport
