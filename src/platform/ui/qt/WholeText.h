#pragma once
// A read-only box whose value is a number the clerk must read whole (a visit number): it keeps the
// width it was designed with, and grows when a value needs more, so that no part of it scrolls out
// of sight.

class QLineEdit;

namespace ui {

// From now on the box is as wide as its designed width or its text, whichever is wider.
void growToShowWhole(QLineEdit* box);
// The width the box needs to show text whole: the text, the frame, the box's own margins and the
// cursor after the last character.
int widthToShowWhole(const QLineEdit* box, const QString& text);

} // namespace ui
