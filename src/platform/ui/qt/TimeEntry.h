#pragma once
// The time box of a window: a QTimeEdit that reads what the clerk types as typed. The clerk types the
// whole time into the box as text ("2:30 PM", "14:30"; the rule is ui::readTypedTime), and the box
// takes it as soon as it is a whole time; leaving the box then shows it in the box's format. A text
// that is not a time is never turned into another time: the box keeps it as typed, its time() stays
// the last time taken, and typedTimesTaken() refuses it, with a message naming the box, before a
// window saves anything on its times. The up and down keys step the hour, the minutes or AM/PM (the
// section the cursor is in), from the time the box holds, as on any time box.
//
// The box's caption (the name the refusal gives it) is the "caption" property when set, else the text
// of the label whose buddy it is, else its object name.

#include "platform/ui/qt/TypedEntry.h"

#include <QList>
#include <QTimeEdit>
#include <initializer_list>
#include <optional>

namespace ui {

class TimeEntry : public TypedEntry<QTimeEdit> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit TimeEntry(QWidget* parent = nullptr);

    // The time the box's text stands for; std::nullopt while the text is not a whole time.
    std::optional<QTime> typedTime() const;
    // The refusal the box's text earns (empty when its text is a time).
    QString refusal() const override;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool holdsTypedValue() const override { return typedTime().has_value(); }
};

// Whether every time box given, where the clerk can edit it, holds a time. At the first that does not,
// says why (naming the box), puts the cursor in it and answers false: the caller then saves nothing. A
// box that is not a TimeEntry, is disabled or is read-only always passes.
bool typedTimesTaken(std::initializer_list<QTimeEdit*> boxes);

} // namespace ui
