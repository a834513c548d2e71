#include "platform/ui/qt/ShownText.h"

#include <QLineEdit>
#include <QMetaMethod>

namespace ui {

namespace {

// Whether anyone listens to the box's editingFinished (QObject asks only its own kind).
struct Listened : QLineEdit {
    using QObject::isSignalConnected;
};

bool finishingWatched(const QLineEdit* box)
{
    static const QMetaMethod finished = QMetaMethod::fromSignal(&QLineEdit::editingFinished);
    constexpr auto connected = &Listened::isSignalConnected;
    return (box->*connected)(finished);
}

} // namespace

void showText(QLineEdit* box, const QString& text)
{
    const bool asSetTextLeavesIt = box->text() == text && !box->hasSelectedText() && !box->isUndoAvailable() &&
                                   !box->isRedoAvailable() && !box->isModified() && box->inputMask().isEmpty() &&
                                   !finishingWatched(box);
    if (!asSetTextLeavesIt)
        box->setText(text);
    else if (box->cursorPosition() != text.size()) // where setText puts it, with the same signal
        box->setCursorPosition(int(text.size()));
}

} // namespace ui
