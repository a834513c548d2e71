#pragma once
// How a date typed into a date box is read, without any widget. A box shows its date in a display
// format made of month (M), day (d) and year (y) sections: "MM/dd/yyyy", "MM/yyyy" or "yyyy". The
// clerk may type the sections with a separator between them ("12/05/2026", "1/5/2026", "12-5-2026")
// or as digits only, each section at its full width ("12052026"). A year is always its four digits:
// "12/5/26" is not a date, and nothing is guessed. A format without a day reads as the first of its
// month, one without a month as the first of January.

#include <QDate>
#include <QString>
#include <optional>

namespace ui {

// Where a text stands on its way to a date.
enum class TypedDate {
    Whole,   // a date of the format
    Partial, // digits and separators that could still be, or are meant as, a date (not one yet)
    Foreign, // characters a date is never typed with, or longer than the format: not taken as typed
};

// The date the text reads as in the format; std::nullopt when it is not a whole, real date.
std::optional<QDate> readTypedDate(const QString& text, const QString& displayFormat);

TypedDate typedDateState(const QString& text, const QString& displayFormat);

// The format as the clerk is told to type it ("mm/dd/yyyy").
QString typingPattern(const QString& displayFormat);

// The refusals, naming the box by its caption.
QString notAWholeDateText(const QString& caption, const QString& typed, const QString& displayFormat);
QString dateOutsideText(const QString& caption, const QString& typed, const QDate& first, const QDate& last,
                        const QString& displayFormat);

} // namespace ui
