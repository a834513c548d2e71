/*
 * Keeps the text typed into a date box apart from the date the box holds. readTypedDate decides
 * what a text means, and validate, typedDate and dateTimeFromText put its answer to different
 * uses: whether an edit may stand, which date passes the box's limits, and which value Qt is
 * given. A text that is no whole date leaves the held date alone, so callers run typedDatesTaken
 * before they rely on date().
 */
#include "platform/ui/qt/DateEntry.h"

#include "platform/ui/Boxes.h"
#include "platform/ui/TypedDates.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace ui {

DateEntry::DateEntry(QWidget* parent) : TypedEntry(parent) {}

QString captionOfBox(const QWidget* box)
{
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box)
            continue;
        QString text = label->text();
        // A doubled ampersand stands for a literal one, so it is parked as \x01 while the mnemonic
        // marks are removed: "R&&D &Date:" ends as "R&D Date".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(u'&');
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        text = text.trimmed();
        while (text.endsWith(u':'))
            text.chop(1);
        return text.trimmed();
    }
    return box->objectName();
}

void DateEntry::allowBlank()
{
    m_blankAllowed = true;
    // A single blank, because Qt takes an empty special text as having none; the text shows while
    // the box is at its least date, which setDate selects.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

bool DateEntry::isBlank() const
{
    return m_blankAllowed && text().trimmed().isEmpty();
}

bool DateEntry::showsSpecialValue(const QString& text) const
{
    if (m_blankAllowed && text.trimmed().isEmpty())
        return true;
    return !specialValueText().isEmpty() && text == specialValueText();
}

std::optional<QDate> DateEntry::typedDate() const
{
    const QString shown = text();
    if (showsSpecialValue(shown))
        return minimumDate();
    const std::optional<QDate> typed = readTypedDate(shown, displayFormat());
    if (!typed || *typed < minimumDate() || *typed > maximumDate())
        return std::nullopt;
    return typed;
}

QString DateEntry::refusal() const
{
    if (typedDate())
        return {};
    const QString shown = text();
    // The text reads as a date yet typedDate gave none, so the box's limits refused it.
    if (readTypedDate(shown, displayFormat()))
        return dateOutsideText(caption(), shown, minimumDate(), maximumDate(), displayFormat());
    return notAWholeDateText(caption(), shown, displayFormat());
}

QValidator::State DateEntry::validate(QString& input, int& /*pos*/) const
{
    if (showsSpecialValue(input))
        return QValidator::Acceptable;
    switch (typedDateState(input, displayFormat())) {
    case TypedDate::Whole: {
        const QDate d = *readTypedDate(input, displayFormat());
        // Intermediate lets a date outside the limits stand while it is edited; Invalid would
        // refuse the edit.
        return d < minimumDate() || d > maximumDate() ? QValidator::Intermediate : QValidator::Acceptable;
    }
    case TypedDate::Partial:
        return QValidator::Intermediate;
    case TypedDate::Foreign:
        break;
    }
    return QValidator::Invalid;
}

void DateEntry::fixup(QString& /*input*/) const
{
    // A text is never made into a date the clerk did not type.
}

QDateTime DateEntry::dateTimeFromText(const QString& text) const
{
    if (showsSpecialValue(text))
        return minimumDateTime();
    if (const std::optional<QDate> d = readTypedDate(text, displayFormat()))
        return QDateTime(*d, time(), dateTime().timeSpec());
    return dateTime();
}

void DateEntry::keyPressEvent(QKeyEvent* event)
{
    if (keyWaitsForItsText(event, typedDate().has_value()))
        return;
    // Only the keys picked out below and Alt combinations reach QDateEdit, whose own handling of
    // typing works section by section.
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        QDateEdit::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Step the section the cursor is in, from the date typed.
        const int cursor = lineEdit()->cursorPosition();
        // dateTimeFromText returns the current value for unfinished text, so the date changes only
        // when a different whole one was typed.
        if (dateTimeFromText(text()).date() != date())
            setDate(dateTimeFromText(text()).date());
        int section = -1;
        const QString format = displayFormat();
        // Counts the runs of M, d or y that start at or before the cursor: in "MM/dd/yyyy"
        // position 4 gives section 1, the day.
        for (int i = 0; i < format.size() && i <= cursor; ++i) {
            const QChar c = format.at(i);
            if ((c == u'M' || c == u'd' || c == u'y') && (i == 0 || format.at(i - 1) != c))
                ++section;
        }
        setCurrentSectionIndex(qBound(0, section, sectionCount() - 1));
        QDateEdit::keyPressEvent(event);
        return;
    }
    case Qt::Key_F4:
        QDateEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (event->modifiers() & Qt::AltModifier) {
        QDateEdit::keyPressEvent(event); // Alt+Down opens the calendar
        return;
    }
    // Typing, deleting and moving the cursor: as in a text box.
    QAbstractSpinBox::keyPressEvent(event);
}

int DateEntry::widthFor(const QString& text) const
{
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    const QSize hint = QDateEdit::sizeHint();
    opt.rect = QRect(QPoint(0, 0), hint);
    const QRect field = style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this);
    // The text, the line edit's own margins and the cursor after the last character.
    const int need = fontMetrics().horizontalAdvance(text) + 8;
    // Only the field's shortfall is added, which leaves the frame and buttons their room: a hint
    // of 110 with a field of 85 and a need of 95 gives 120.
    return hint.width() + qMax(0, need - field.width());
}

QSize DateEntry::sizeHint() const
{
    // The widest text the format takes, and a character more while the clerk types.
    QString widest = displayFormat();
    // "MM/dd/yyyy" becomes "00/00/0000" before the extra 0 is added.
    for (QChar& c : widest) {
        if (c.isLetter())
            c = u'0';
    }
    widest += u'0';
    QSize hint = QDateEdit::sizeHint();
    hint.setWidth(qMax(hint.width(), widthFor(widest)));
    return hint;
}

QSize DateEntry::minimumSizeHint() const
{
    return sizeHint();
}

bool typedDatesTaken(std::initializer_list<QDateEdit*> boxes)
{
    return typedDatesTaken(QList<QDateEdit*>(boxes));
}

bool typedDatesTaken(const QList<QDateEdit*>& boxes)
{
    for (QDateEdit* box : boxes) {
        auto* entry = qobject_cast<DateEntry*>(box);
        // Stops at the first refusal, so the order of the list decides which box is named.
        if (entry && !entry->takesItsText())
            return false;
    }
    return true;
}

void sayTypedEntryRefused(const QString& why)
{
    msgBox(why, Buttons::OK, Icon::Warning);
}

} // namespace ui
