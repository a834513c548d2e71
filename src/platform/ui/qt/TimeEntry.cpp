#include "platform/ui/qt/TimeEntry.h"

#include "platform/ui/TypedTimes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ui {

TimeEntry::TimeEntry(QWidget* parent) : TypedEntry(parent) {}

std::optional<QTime> TimeEntry::typedTime() const
{
    return readTypedTime(text());
}

QString TimeEntry::refusal() const
{
    return typedTime() ? QString() : notAWholeTimeText(caption(), text());
}

QValidator::State TimeEntry::validate(QString& input, int& /*pos*/) const
{
    switch (typedTimeState(input)) {
    case TypedTime::Whole: return QValidator::Acceptable;
    case TypedTime::Partial: return QValidator::Intermediate;
    case TypedTime::Foreign: break;
    }
    return QValidator::Invalid;
}

void TimeEntry::fixup(QString& /*input*/) const
{
    // A text is never made into a time the clerk did not type.
}

QDateTime TimeEntry::dateTimeFromText(const QString& text) const
{
    if (const std::optional<QTime> t = readTypedTime(text))
        return QDateTime(date(), *t, dateTime().timeSpec());
    return dateTime();
}

void TimeEntry::keyPressEvent(QKeyEvent* event)
{
    const std::optional<QTime> typed = typedTime();
    if (keyWaitsForItsText(event, typed.has_value()))
        return;
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        QTimeEdit::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Step the section the cursor is in, from the time typed, counted in the text the box shows
        // once it has taken it.
        const int cursor = lineEdit()->cursorPosition();
        const QString typedText = text();
        const int colon = typedText.indexOf(u':');
        int section = 0; // hours
        if (colon >= 0 && cursor > colon) {
            section = 1; // minutes
            const int letter = typedText.indexOf(QRegularExpression(QStringLiteral("[AaPp]")));
            if (letter >= 0 && cursor >= letter)
                section = 2; // AM/PM
        }
        setTime(*typed);
        // The box follows its cursor into a section only through its own handler of cursor moves, which
        // the constructor cut off so that typing moves the cursor as in a text box: run it once here.
        const QString shown = text();
        int at = 0;
        if (section == 1)
            at = shown.indexOf(u':') + 1;
        else if (section == 2)
            at = shown.lastIndexOf(u' ') + 1;
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(at);
        QMetaObject::invokeMethod(this, "_q_editorCursorPositionChanged", Qt::DirectConnection, Q_ARG(int, at),
                                  Q_ARG(int, at));
        QTimeEdit::keyPressEvent(event);
        return;
    }
    default: break;
    }
    // Typing, deleting and moving the cursor: as in a text box.
    QAbstractSpinBox::keyPressEvent(event);
}

bool typedTimesTaken(std::initializer_list<QTimeEdit*> boxes)
{
    for (QTimeEdit* box : boxes) {
        auto* entry = qobject_cast<TimeEntry*>(box);
        if (entry && !entry->takesItsText())
            return false;
    }
    return true;
}

} // namespace ui
