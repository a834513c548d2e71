#pragma once
// Text boxes that never cut a text silently. A box's length limit counts characters as the database
// does (a letter outside the basic plane is one character, never cut in half), and what the clerk
// types or pastes past the limit is not taken at all: the box keeps the text it had and says why
// beside it (a tool tip, also kept in the box's property "limitNote" until the next edit).

#include "platform/db/AmountLimits.h"
#include "platform/db/TextLimits.h"

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace ui {

// The limit of one box, in characters.
void limitCharacters(QLineEdit* box, int characters);

// The limit of a box of several lines, in characters (line breaks count). Only the clerk's edits are
// refused; a text the program puts in with setPlainText is taken as it is, as a one-line box takes
// the program's setText. A box limited again only changes its limit.
void limitCharacters(QPlainTextEdit* box, int characters);
void limitCharacters(QTextEdit* box, int characters);

// Every text box under root that has a length limit of its own (a maxLength below Qt's default, and
// no input mask) counts it in characters and announces it, as limitCharacters does. A box of several
// lines has no length of its own: its window gives it one with limitCharacters.
void announceLengthLimits(QWidget* root);

// The boxes under root that a save writes (found by object name), each limited to its column's
// characters as limitCharacters does. A box of another kind keeps only the save's check.
void limitBoxes(QWidget* root, const QList<db::BoxText>& boxes);

// The search boxes under root (found by object name; an editable combo box by its line), each limited
// to the characters of the widest column its search looks in, as limitCharacters does. A window checks
// the same boxes with db::firstUnsearchable before its search runs.
void limitBoxes(QWidget* root, const QList<db::SearchBox>& boxes);

// A money box: the clerk's edits are taken only while the box holds an amount of at most wholeDigits
// digits before the point and two after, or the start of one (db::amountInProgress); anything else
// typed or pasted is not taken, and the box says so beside it as limitCharacters does.
void limitAmount(QLineEdit* box, int wholeDigits);

// The money boxes under root that a save writes (found by object name), each limited as limitAmount
// does.
void limitAmounts(QWidget* root, const QList<db::BoxAmount>& amounts);

// A save's refusal of a text its column cannot hold, shown at the box: the box takes the focus and
// shows the sentence beside it (kept in "limitNote"), and the sentence shows in a message box.
// Returns true when there was a refusal to show.
bool showRefusal(QWidget* root, const std::optional<db::LengthFault>& fault);

} // namespace ui
