#include "platform/ui/qt/CharacterLimits.h"

#include "platform/db/Database.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolTip>
#include <QVariant>

namespace ui {

namespace {
constexpr int kUnlimited = 32767; // Qt's own default
const char* const kNote = "limitNote";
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
        const QString note =
            QStringLiteral("This box takes at most %1 characters; what was typed or pasted was not taken.")
                .arg(characters);
        box->setText(*kept);
        box->setCursorPosition(cursor);
        box->setProperty(kNote, note);
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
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
