#pragma once
// Text boxes that never cut a text silently. A box's length limit counts characters as the database
// does (a letter outside the basic plane is one character, never cut in half), and what the clerk
// types or pastes past the limit is not taken at all: the box keeps the text it had and says why
// beside it (a tool tip, also kept in the box's property "limitNote" until the next edit).

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

// The limit of one box, in characters.
void limitCharacters(QLineEdit* box, int characters);

// The limit of a box of several lines, in characters (line breaks count). Only the clerk's edits are
// refused; a text the program puts in with setPlainText is taken as it is, as a one-line box takes
// the program's setText.
void limitCharacters(QPlainTextEdit* box, int characters);

// Every text box under root that has a length limit of its own (a maxLength below Qt's default, and
// no input mask) counts it in characters and announces it, as limitCharacters does. A box of several
// lines has no length of its own: its window gives it one with limitCharacters.
void announceLengthLimits(QWidget* root);

} // namespace ui
