#include "platform/ui/qt/ExactText.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace ui {

namespace {

// The breaks a text document starts a new line at, as the number kept in the line's user state for
// the break that ends it. A line without one (-1, a line the clerk made) ends with a line feed.
const QStringList& breaks()
{
    static const QStringList all{QStringLiteral("\n"),   QStringLiteral("\r\n"), QStringLiteral("\r"),
                                 QString(QChar(0x2029)), QString(QChar(0xFDD0)), QString(QChar(0xFDD1))};
    return all;
}

// The length of the break at i (0 where there is none) and its number.
std::pair<int, int> breakAt(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r'))
        return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? std::pair{2, 1} : std::pair{1, 2};
    for (int k : {0, 3, 4, 5})
        if (c == breaks().at(k).front())
            return {1, k};
    return {0, -1};
}

// The text as the document keeps it: every break one paragraph separator.
QString raw(const QString& text, QList<int>* kinds)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto [length, kind] = breakAt(text, i);
        if (length == 0) {
            r += text.at(i++);
            continue;
        }
        r += QChar(0x2029);
        if (kinds)
            kinds->append(kind);
        i += length;
    }
    return r;
}

const char* const kGiven = "exactText";
const char* const kGivenRaw = "exactTextRaw";

// Whether the box shows text as setExact gave it and nothing has touched it since: no edit to undo or
// redo, not modified, the cursor at the start and the view at the top, as setPlainText leaves them.
// Setting it again would lay the whole text out anew and change nothing.
template <class Box> bool showsUntouched(const Box* box, const QString& text, const QString& r)
{
    const QTextDocument* doc = box->document();
    const QVariant given = box->property(kGiven);
    if (!given.isValid() || given.toString() != text || box->property(kGivenRaw).toString() != r)
        return false;
    const QTextCursor cursor = box->textCursor();
    return !box->hasFocus() && !doc->isUndoAvailable() && !doc->isRedoAvailable() && !doc->isModified() &&
           cursor.position() == 0 && cursor.anchor() == 0 && box->verticalScrollBar()->value() == 0 &&
           box->horizontalScrollBar()->value() == 0 && doc->toRawText() == r;
}

template <class Box> void setExact(Box* box, const QString& text)
{
    QList<int> kinds;
    const QString r = raw(text, &kinds);
    const bool untouched = showsUntouched(box, text, r);
    // Known before the box says it changed, for whoever reads it then.
    box->setProperty(kGiven, text);
    box->setProperty(kGivenRaw, r);
    if (untouched)
        Q_EMIT box->textChanged(); // as setPlainText tells, for whoever watches the box
    else
        box->setPlainText(text);
    int line = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid() && line < kinds.size(); b = b.next(), ++line)
        b.setUserState(kinds.at(line));
}

template <class Box> QString exact(const Box* box)
{
    const QTextDocument* doc = box->document();
    const QVariant given = box->property(kGiven);
    if (given.isValid() && doc->toRawText() == box->property(kGivenRaw).toString())
        return given.toString();
    // Shift+Enter breaks a line inside its paragraph with a line separator (U+2028), which the other
    // desks would not read as a new line: a break the clerk typed is a line feed. A text that came
    // with line separators of its own keeps them.
    const bool keepsLineSeparators = given.isValid() && given.toString().contains(QChar(0x2028));
    QString text;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (keepsLineSeparators)
            text += b.text();
        else
            text += QString(b.text()).replace(QChar(0x2028), QLatin1Char('\n'));
        if (b.next().isValid()) {
            const int kind = b.userState();
            text += kind >= 0 && kind < breaks().size() ? breaks().at(kind) : breaks().front();
        }
    }
    return text;
}

} // namespace

void setExactText(QPlainTextEdit* box, const QString& text)
{
    setExact(box, text);
}

void setExactText(QTextEdit* box, const QString& text)
{
    setExact(box, text);
}

QString exactText(const QPlainTextEdit* box)
{
    return exact(box);
}

QString exactText(const QTextEdit* box)
{
    return exact(box);
}

} // namespace ui
