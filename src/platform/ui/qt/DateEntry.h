#pragma once
// The date box of every window: a QDateEdit that reads what the clerk types as typed. The clerk
// types the whole date into the box as text ("12/05/2026", "1/5/2026" or "12052026" for
// "MM/dd/yyyy"; the rule is ui::readTypedDate), and the box takes it as soon as it is a whole date
// of the format, within the box's least and greatest dates; leaving the box then shows it in the
// box's format. A text that is not such a date is never turned into another date: the box keeps it
// as typed, its date() stays the last date taken, and typedDatesTaken() refuses it, with a message
// naming the box, before a window runs or saves anything on its dates. The calendar and the up and
// down keys work as on any date box, from the date the box holds.
//
// A box may take "no date" (allowBlank): emptied, it shows nothing and holds its least date, as a
// date box's special value does; elsewhere an empty box is refused like any text that is no date.
//
// The box is at least as wide as the widest text its format takes, so the clerk always sees the
// whole text typed. Its caption (the name the refusal gives it) is the "caption" property when set,
// else the text of the label whose buddy it is, else its object name.

#include "platform/ui/qt/TypedEntry.h"

#include <QDateEdit>
#include <QList>
#include <initializer_list>
#include <optional>

namespace ui {

class DateEntry : public TypedEntry<QDateEdit> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit DateEntry(QWidget* parent = nullptr);

    // Lets the clerk leave the box empty for "no date", and empties it: its date is then the least
    // date (the special value, shown blank).
    void allowBlank();
    // Whether the box is empty for "no date" (only where allowBlank was called).
    bool isBlank() const;

    // The date the box's text stands for: the date shown, or the whole date typed (the least date
    // when blank); std::nullopt while the text is not a whole date of the format or lies outside the
    // box's dates.
    std::optional<QDate> typedDate() const;
    // The refusal the box's text earns (empty when its text is a date it takes).
    QString refusal() const override;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool holdsTypedValue() const override { return typedDate().has_value(); }

private:
    bool showsSpecialValue(const QString& text) const;
    int widthFor(const QString& text) const;

    bool m_blankAllowed = false;
};

// Whether every date box given, where the clerk can edit it, holds a date it takes. At the first that
// does not, says why (naming the box), puts the cursor in it and answers false: the caller then runs
// and saves nothing. A box that is not a DateEntry, is disabled or is read-only always passes.
bool typedDatesTaken(std::initializer_list<QDateEdit*> boxes);
bool typedDatesTaken(const QList<QDateEdit*>& boxes);

} // namespace ui
