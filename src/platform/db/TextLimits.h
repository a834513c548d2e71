#pragma once
// Whether a box's text fits the column it is saved to, counted in characters as the engines count a
// VARCHAR's size (code points: a letter outside the basic plane once, a combining mark once), and
// whether it can be stored, or searched for, as it is. A save checks every text before its
// transaction, and a search its texts before it runs, so a text the database cannot take, or would
// give back changed, never reaches it on either engine; the refusal names the box by its caption, as
// the clerk reads it.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {

// True when the text holds no more characters than the column's size.
inline bool fitsColumn(const QString& text, int characters)
{
    return characterCount(text) <= characters;
}

// One box of a window as its save writes it: the box's object name, its caption, the text as it is
// written, and the characters its column holds.
struct BoxText {
    QString box;
    QString caption;
    QString text;
    int characters = 0;
};

// The first box whose text cannot be stored, and the clerk's sentence for it.
struct LengthFault {
    QString box;
    QString message;
};

// What keeps a text from going to the database as it is. No column stores a NUL or half of a
// surrogate pair (PostgreSQL refuses them, and Qt's driver ends the statement's text at a NUL), nor
// the noncharacters U+FFFE and U+FFFF (SQLite keeps them but reads each back as U+FFFD); and
// PostgreSQL gives a text that begins with U+FEFF back without it (Qt's driver drops it on every
// read). Such a text would not come back as it was written, on one engine or the other, so both
// refuse it alike.
enum class TextFault {
    None,
    Unstorable, // a NUL, half of a surrogate pair, U+FFFE or U+FFFF
    LeadingMark // U+FEFF first
};
TextFault textFault(const QString& text);

// The clerk's sentence for a text's fault: "<caption> holds a character that cannot be stored." or
// "<caption> begins with an invisible character that cannot be stored."; "searched for" in place of
// "stored" for a search.
enum class TextUse { Stored, Searched };
QString textFaultMessage(const QString& caption, TextFault fault, TextUse use = TextUse::Stored);

// The first text of the list its column cannot hold (too long, or a text with a fault), in the list's
// order.
std::optional<LengthFault> firstTooLong(const QList<BoxText>& texts);

// One search box as its search reads it: the box's object name, its caption, its text, and the
// characters of the widest column it is looked for in (0: no limit of its own). A text longer than
// that column matches nothing, and a very long one is more than a LIKE pattern may be on SQLite.
struct SearchBox {
    QString box;
    QString caption;
    QString text;
    int characters = 0;
};

// The first search text the database cannot look for as it is (a text with a fault, as typed or
// without the blanks at its ends, which searches cut; or one longer than its box's characters), and
// the clerk's sentence for it. A window asks before it runs the search.
std::optional<LengthFault> firstUnsearchable(const QList<SearchBox>& boxes);

// True when the database cannot look for the text as it is (as firstUnsearchable finds). No stored
// text equals such a key, so a read of a row by it (a code, an employee code) finds nothing without
// asking the database.
bool unsearchable(const QString& text);

// "<caption> holds at most N characters; this text has M."
QString tooLongMessage(const QString& caption, int characters, qsizetype has);

// A save refused before it wrote anything: a text its column cannot hold.
class TooLongError : public DbError {
public:
    explicit TooLongError(const LengthFault& fault);
    LengthFault fault() const { return m_fault; }

private:
    LengthFault m_fault;
};

// Throws TooLongError for the first text of the list its column cannot hold.
void refuseTooLong(const QList<BoxText>& texts);

} // namespace db
