#include "platform/ui/qt/Captions.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QVariant>

namespace ui {

namespace {

const char* const kWhole = "wholeCaption";
const char* const kDesignedWidth = "designedCaptionWidth";

// The caption cut to width, and its tool tip: the whole caption where it is cut.
void show(QLabel* label, int width)
{
    const QString whole = label->property(kWhole).toString();
    // With a buddy the "&" marks the mnemonic and takes no room.
    const int flags = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
    const QString shown = label->fontMetrics().elidedText(whole, Qt::ElideRight, std::max(width, 0), flags);
    label->setText(shown);
    label->setToolTip(shown == whole ? QString() : whole);
}

// Shows the caption again whenever its place changes width.
class Refit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
            auto* label = static_cast<QLabel*>(watched);
            show(label, label->contentsRect().width());
        }
        return false;
    }
};

} // namespace

void setFittedCaption(QLabel* label, const QString& caption)
{
    if (!label->property(kDesignedWidth).isValid()) {
        // The place is the designed caption's: at least its width, more where the column has more. (A
        // box layout gives a label that ignores its size no room at all, and the next control would
        // stand over it.)
        const int width = label->sizeHint().width();
        label->setProperty(kDesignedWidth, width);
        label->setMinimumWidth(width);
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        label->setSizePolicy(policy);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->installEventFilter(new Refit(label));
    }
    // A caption a few letters longer than the designed one (the hospital's own wording, "Birth Date"
    // for "Birthdate") is given its width; a longer one only those few letters more.
    const QFontMetrics fm = label->fontMetrics();
    const int designed = label->property(kDesignedWidth).toInt();
    const int needed = fm.boundingRect(QRect(), Qt::TextShowMnemonic, caption).width() +
                       (label->width() - label->contentsRect().width());
    label->setMinimumWidth(std::clamp(needed, designed, designed + 8 * fm.averageCharWidth()));
    label->setProperty(kWhole, caption);
    show(label, label->isVisible() || label->testAttribute(Qt::WA_Resized) ? label->contentsRect().width()
                                                                           : label->minimumWidth());
}

QString fittedCaption(const QLabel* label)
{
    const QVariant whole = label->property(kWhole);
    return whole.isValid() ? whole.toString() : label->text();
}

void setFittedTitle(QGroupBox* box, const QString& title)
{
    if (!box->property(kDesignedWidth).isValid())
        box->setProperty(kDesignedWidth, box->fontMetrics().horizontalAdvance(box->title()));
    // A title may be as wide as the designed one, or as what the box holds, whichever is wider.
    int room = box->property(kDesignedWidth).toInt();
    if (const QLayout* inside = box->layout()) {
        const QMargins m = inside->contentsMargins();
        room = std::max(room, inside->minimumSize().width() - m.left() - m.right());
    }
    box->setProperty(kWhole, title);
    const QString shown = box->fontMetrics().elidedText(title, Qt::ElideRight, room);
    box->setTitle(shown);
    box->setToolTip(shown == title ? QString() : title);
}

QString fittedTitle(const QGroupBox* box)
{
    const QVariant whole = box->property(kWhole);
    return whole.isValid() ? whole.toString() : box->title();
}

} // namespace ui
