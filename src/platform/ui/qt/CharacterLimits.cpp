#include "platform/ui/qt/CharacterLimits.h"

#include "platform/db/Database.h"
#include "platform/ui/qt/ExactText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QVariant>

namespace ui {

namespace {
constexpr int kUnlimited = 32767; // Qt's own default
const char* const kNote = "limitNote";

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
} // namespace

void limitCharacters(QLineEdit* box, int characters)
{
    box->setMaxLength(kUnlimited);
    box->setProperty("characterLimit", characters);
    // What the box held after the clerk's last accepted edit (or the program's last setText).
    auto kept = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, kept](const QString& t) {
        if (db::characterCount(t) <= box->property("characterLimit").toInt())
            *kept = t;
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, kept, characters](const QString& t) {
        box->setProperty(kNote, QVariant());
        if (db::characterCount(t) <= characters)
            return;
        const int cursor = std::min<int>(box->cursorPosition(), int(kept->size()));
        box->setText(*kept);
        box->setCursorPosition(cursor);
        announce(box, noteFor(characters));
    });
}

void limitCharacters(QPlainTextEdit* box, int characters)
{
    box->setProperty("characterLimit", characters);
    struct Watch {
        QString kept;      // the text after the last accepted change
        int changedAt = 0; // where the last change began
        bool refusing = false;
    };
    auto w = std::make_shared<Watch>();
    w->kept = exactText(box);
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [w](int position, int, int) { w->changedAt = position; });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, w, characters] {
        if (w->refusing)
            return;
        const QString t = exactText(box);
        // setPlainText leaves no step to undo; an edit of the clerk's always leaves one.
        const bool clerk = box->document()->isUndoAvailable();
        if (!clerk || db::characterCount(t) <= characters) {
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
        announce(box, noteFor(characters));
    });
}

void announceLengthLimits(QWidget* root)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (box->maxLength() >= kUnlimited || !box->inputMask().isEmpty())
            continue;
        limitCharacters(box, box->maxLength());
    }
}

} // namespace ui
