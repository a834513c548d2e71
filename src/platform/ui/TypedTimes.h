#pragma once
// How a time typed into a time box is read, without any widget. The clerk types the hour and the
// minutes with a colon ("2:30", "02:30", "14:30"), or as digits only ("230", "1430"), followed or not
// by AM or PM ("2:30 PM", "2:30pm", "2:30 p"). With AM or PM the hour is one of the 12-hour clock
// (1 to 12; 12 AM is midnight), without it one of the 24-hour clock (0 to 23); an hour with AM or PM
// needs no minutes ("2 PM"). Nothing else is guessed: "25:00", "2:3" and "14:30 PM" are no time.

#include <QString>
#include <QTime>
#include <optional>

namespace ui {

// Where a text stands on its way to a time.
enum class TypedTime {
    Whole,   // a time
    Partial, // the start of a time, or a text with only the characters a time is typed with
    Foreign, // characters a time is never typed with, or too long: not taken as typed
};

// The time the text reads as, to the minute; std::nullopt when it is not a whole time.
std::optional<QTime> readTypedTime(const QString& text);

TypedTime typedTimeState(const QString& text);

// The refusal, naming the box by its caption.
QString notAWholeTimeText(const QString& caption, const QString& typed);

} // namespace ui
