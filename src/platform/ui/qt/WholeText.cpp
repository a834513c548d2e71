/*
 * Measures the pixels a text needs in a line edit or a title bar and sizes the widget to match.
 * The box functions fit once when called and again on each textChanged, through a connection that
 * ends with the box. The title is measured only at the call, so the caption must be set first.
 */
#include "WholeText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace ui {

namespace {
// QLineEdit keeps two pixels free on each side of its text, inside the frame.
constexpr int kInnerMargin = 2;
// The title bar's icon, its three buttons and their margins, as the usual window managers draw them.
constexpr int kTitleBarAllowance = 120;
} // namespace

int widthToShowWhole(const QLineEdit* box, const QString& text)
{
    const QMargins m = box->textMargins() + box->contentsMargins();
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    // With a text of 50 pixels, no margins and a frame of 1, this gives 50 + 2 * (1 + 2) + 1 = 57.
    return box->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * (frame + kInnerMargin) + 1;
}

void growToShowWhole(QLineEdit* box)
{
    // Read before the first fit, which overwrites the minimum; a later text that is shorter brings
    // the box back to this width.
    const int designed = box->minimumWidth();
    const auto fit = [box, designed](const QString& text) {
        const int width = qMax(designed, widthToShowWhole(box, text));
        if (box->minimumWidth() != width || box->maximumWidth() != width)
            box->setFixedWidth(width);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit(box->text());
}

void widenToShowWhole(QLineEdit* box)
{
    const int designed = box->minimumWidth();
    const auto fit = [box, designed](const QString& text) {
        const int width = qMax(designed, widthToShowWhole(box, text));
        // The maximum is left alone, so the layout can still stretch the box.
        if (box->minimumWidth() != width)
            box->setMinimumWidth(width);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit(box->text());
}

void tipWholeText(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) { box->setToolTip(text); });
    box->setToolTip(box->text());
}

int widthToShowTitle(const QString& caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarAllowance;
}

void widenToShowTitle(QWidget* window)
{
    const int width = widthToShowTitle(window->windowTitle());
    if (window->width() < width)
        window->setFixedWidth(width);
}

} // namespace ui
