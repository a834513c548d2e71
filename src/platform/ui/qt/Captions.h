#pragma once
// Captions the hospital chooses for itself (the field labels of the settings) in the place a designed
// caption had on its form. However long the chosen caption, the form's layout does not grow for it:
// it shows as much of it as its place holds, ends it with "…" where it is cut, and gives the whole
// caption as its tool tip. A short caption shows whole, and its place keeps the designed caption's width.

#include <QString>

class QGroupBox;
class QLabel;

namespace ui {

void setFittedCaption(QLabel* label, const QString& caption);
void setFittedTitle(QGroupBox* box, const QString& title);
// The whole caption or title, as it was set, however much of it shows.
QString fittedCaption(const QLabel* label);
QString fittedTitle(const QGroupBox* box);

} // namespace ui
