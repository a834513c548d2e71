#pragma once
// A box filled from a stored row: QLineEdit::setText lays the text out again, tells the accessibility
// layer and moves the cursor even when the box already shows that very text, which a form loading
// dozens of boxes pays for every one of them. showText leaves such a box as it is when setText would
// leave it exactly so: the same text, no selection, nothing to undo or redo, not modified, no input
// mask, and nobody waiting for editingFinished (which setText arms for the next loss of focus). The
// cursor still goes to the end, telling cursorPositionChanged as setText does (a description box that
// shows its start puts it back).

#include <QString>

class QLineEdit;

namespace ui {

void showText(QLineEdit* box, const QString& text);

} // namespace ui
