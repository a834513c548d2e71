#include "platform/ui/qt/CharacterLimits.h"

#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TextRefusals.h"
#include "platform/ui/qt/ExactText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QVariant>
#include <functional>

namespace ui {

namespace {
constexpr int kUnlimited = 32767; // Qt's own default
const char* const kNote = "limitNote";
const char* const kLimit = "characterLimit";

// An edit is taken when the text fits, or when it shortens a text that was already too long (one the
// program put in), so the clerk can always cut it down.
bool taken(const QString& text, const QString& before, int characters)
{
    const qsizetype n = db::characterCount(text);
    return n <= characters || n < db::characterCount(before);
}

QString noteFor(int characters)
{
    return QStringLiteral("This box takes at most %1 characters; what was typed or pasted was not taken.")
        .arg(characters);
}

void announce(QWidget* box, const QString& note)
{
    box->setProperty(kNote, note);
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
}

// Takes the clerk's edits of a box only when takes(edited text, text before) says so; an edit refused
// leaves the text before it and announces note(). The program's texts (setText) are taken as they are.
void refuseEdits(QLineEdit* box, std::function<bool(const QString&, const QString&)> takes,
                 std::function<QString()> note)
{
    // The text last taken: the program's (setText) as it is, the clerk's edit only when taken.
    auto accepted = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, accepted](const QString& t) {
        // Skipped: a change already taken back, and the clerk's edits (textEdited decides on those).
        if (t == box->text() && !box->isModified())
            *accepted = t;
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, accepted, takes, note](const QString& t) {
        box->setProperty(kNote, QVariant());
        if (takes(t, *accepted)) {
            *accepted = t;
            return;
        }
        const int cursor = std::min<int>(box->cursorPosition(), int(accepted->size()));
        box->setText(*accepted);
        box->setCursorPosition(cursor);
        announce(box, note());
    });
}
} // namespace

void limitCharacters(QLineEdit* box, int characters)
{
    box->setMaxLength(kUnlimited);
    // A box limited again (a window that edits several entries in one box) only changes its limit.
    const bool watched = box->property(kLimit).isValid();
    box->setProperty(kLimit, characters);
    if (watched)
        return;
    refuseEdits(
        box, [box](const QString& t, const QString& before) { return taken(t, before, box->property(kLimit).toInt()); },
        [box] { return noteFor(box->property(kLimit).toInt()); });
}

void limitAmount(QLineEdit* box, int wholeDigits)
{
    refuseEdits(
        box,
        // An edit is taken when it leaves an amount or the start of one, or when it shortens a text that
        // was none (one the program put in), so the clerk can always mend it.
        [wholeDigits](const QString& t, const QString& before) {
            return db::amountInProgress(t, wholeDigits) ||
                   (!db::amountInProgress(before, wholeDigits) && t.size() < before.size());
        },
        [wholeDigits] {
            return QStringLiteral("This box takes an amount of at most %1 digits before the point and two after; "
                                  "what was typed or pasted was not taken.")
                .arg(wholeDigits);
        });
}

namespace {
// A box of several lines of either kind: both edit a text document, and both tell each change.
template <class Box> void limitLines(Box* box, int characters)
{
    // A box limited again (a window whose box's column follows a choice) only changes its limit.
    const bool watched = box->property(kLimit).isValid();
    box->setProperty(kLimit, characters);
    if (watched)
        return;
    struct Watch {
        QString kept;      // the text after the last accepted change
        int changedAt = 0; // where the last change began
        bool refusing = false;
    };
    auto w = std::make_shared<Watch>();
    w->kept = exactText(box);
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [w](int position, int, int) { w->changedAt = position; });
    QObject::connect(box, &Box::textChanged, box, [box, w] {
        if (w->refusing)
            return;
        const QString t = exactText(box);
        const int limit = box->property(kLimit).toInt();
        // setPlainText leaves no step to undo; an edit of the clerk's always leaves one.
        const bool clerk = box->document()->isUndoAvailable();
        if (!clerk || taken(t, w->kept, limit)) {
            if (clerk)
                box->setProperty(kNote, QVariant());
            w->kept = t;
            return;
        }
        const int cursor = std::min<int>(w->changedAt, int(w->kept.size()));
        w->refusing = true;
        setExactText(box, w->kept);
        w->refusing = false;
        QTextCursor at = box->textCursor();
        at.setPosition(cursor);
        box->setTextCursor(at);
        announce(box, noteFor(limit));
    });
}
} // namespace

void limitCharacters(QPlainTextEdit* box, int characters)
{
    limitLines(box, characters);
}

void limitCharacters(QTextEdit* box, int characters)
{
    limitLines(box, characters);
}

void announceLengthLimits(QWidget* root)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (box->maxLength() >= kUnlimited || !box->inputMask().isEmpty())
            continue;
        limitCharacters(box, box->maxLength());
    }
}

void limitBoxes(QWidget* root, const QList<db::BoxText>& boxes)
{
    for (const db::BoxText& b : boxes) {
        if (auto* line = root->findChild<QLineEdit*>(b.box))
            limitCharacters(line, b.characters);
        else if (auto* lines = root->findChild<QPlainTextEdit*>(b.box))
            limitCharacters(lines, b.characters);
        else if (auto* rich = root->findChild<QTextEdit*>(b.box))
            limitCharacters(rich, b.characters);
    }
}

void limitBoxes(QWidget* root, const QList<db::SearchBox>& boxes)
{
    for (const db::SearchBox& b : boxes) {
        if (b.characters <= 0)
            continue;
        if (auto* line = root->findChild<QLineEdit*>(b.box))
            limitCharacters(line, b.characters);
        else if (auto* combo = root->findChild<QComboBox*>(b.box); combo && combo->lineEdit())
            limitCharacters(combo->lineEdit(), b.characters);
    }
}

void limitAmounts(QWidget* root, const QList<db::BoxAmount>& amounts)
{
    for (const db::BoxAmount& a : amounts)
        if (auto* line = root->findChild<QLineEdit*>(a.box))
            limitAmount(line, a.wholeDigits);
}

bool showRefusal(QWidget* root, const std::optional<db::LengthFault>& fault)
{
    if (!fault)
        return false;
    if (auto* box = root->findChild<QWidget*>(fault->box)) {
        box->setFocus();
        announce(box, fault->message);
    }
    return tellRefusal(fault);
}

} // namespace ui
