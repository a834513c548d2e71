#pragma once
// A read-only box whose value the clerk must read whole (a visit number, an age, a station's name):
// it keeps the width it was designed with, and grows when a value needs more, so that no part of it
// scrolls out of sight.

class QLineEdit;
class QString;
class QWidget;

namespace ui {

// From now on the box is as wide as its designed width or its text, whichever is wider.
void growToShowWhole(QLineEdit* box);
// From now on the box is never narrower than its text needs (nor its designed minimum); its layout may
// give it more, as it gives its neighbours (a station's name in a column of boxes).
void widenToShowWhole(QLineEdit* box);
// A box of free text that keeps its width (a doctor's name in a narrow column): from now on its tool
// tip is its whole text, read when the box is too narrow to show it.
void tipWholeText(QLineEdit* box);
// The width the box needs to show text whole: the text, the frame, the box's own margins and the
// cursor after the last character.
int widthToShowWhole(const QLineEdit* box, const QString& text);

// A window of fixed size whose caption changes with what it is opened for ("Census Report by Station"):
// it grows to the width its caption needs in the title bar, so the window manager never shortens it.
void widenToShowTitle(QWidget* window);
// That width: the caption in bold type, with room for the window's icon and its buttons.
int widthToShowTitle(const QString& caption);

} // namespace ui
