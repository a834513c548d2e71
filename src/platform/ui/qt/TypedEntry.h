#pragma once
// What the date box (DateEntry) and the time box (TimeEntry) share: the clerk types the whole value
// into the box as text, the cursor moves as in a text box, Tab leaves the box rather than stepping
// through its sections, and a text the box does not take stays as typed when the box is left or
// entered again, so that the clerk can mend it; the box's refusal names it by its caption. Each box
// says what it takes (holdsTypedValue) and why it refuses a text (refusal).

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

// The name a box goes by in what is said of it: the text of the label whose buddy it is (without its
// "&" and its closing colon), else its object name.
QString captionOfBox(const QWidget* box);
// The warning box of a refused text (one place for both kinds of box).
void sayTypedEntryRefused(const QString& why);

// Base: QDateEdit or QTimeEdit.
template <class Base>
class TypedEntry : public Base {
public:
    explicit TypedEntry(QWidget* parent) : Base(parent)
    {
        // The plain box moves the cursor from section to section as it goes, and takes what is typed
        // so far whenever the cursor crosses a separator; here the cursor moves as in any text box.
        QObject::disconnect(this->lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this, nullptr);
    }

    // The "caption" property when set, else the caption of the box's label, else its object name.
    QString caption() const { return m_caption.isEmpty() ? captionOfBox(this) : m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    // Why the box refuses its text (empty when it takes it).
    virtual QString refusal() const = 0;

    // Whether the box, where the clerk can edit it, takes its text; else says why (naming the box),
    // puts the cursor in it and answers false.
    bool takesItsText()
    {
        if (!this->isEnabled() || this->isReadOnly())
            return true;
        const QString why = refusal();
        if (why.isEmpty())
            return true;
        sayTypedEntryRefused(why);
        this->setFocus(Qt::OtherFocusReason);
        this->selectAll();
        return false;
    }

protected:
    // Whether the box's text is a value it takes.
    virtual bool holdsTypedValue() const = 0;

    void focusInEvent(QFocusEvent* event) override
    {
        const QString shown = this->text();
        const bool whole = holdsTypedValue();
        Base::focusInEvent(event);
        if (!whole)
            this->lineEdit()->setText(shown); // coming back to a refused text: it is still there to mend
        if (event->reason() != Qt::MouseFocusReason)
            this->lineEdit()->selectAll();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        const QString shown = this->text();
        if (holdsTypedValue()) {
            Base::focusOutEvent(event);
            return;
        }
        // Leaving a refused text finishes no edit: what a window checks when a box is left would check
        // the value held before, which the clerk has typed over.
        {
            const QSignalBlocker quiet(this);
            Base::focusOutEvent(event);
        }
        this->lineEdit()->setText(shown);
    }

    // The keys that wait for a text the box takes: Enter with a text it does not take goes on to the
    // window (whose default button checks the box before it runs anything), the text kept as typed,
    // and the arrow and page keys step nothing until then, nor in a read-only box. True when the key
    // is dealt with here; else Enter goes to the box and the arrow keys step from the value typed.
    bool keyWaitsForItsText(QKeyEvent* event, bool taken)
    {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (taken)
                return false;
            event->ignore();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (taken && !this->isReadOnly())
                return false;
            event->accept();
            return true;
        default: return false;
        }
    }

    bool focusNextPrevChild(bool next) override
    {
        // Tab leaves the box: the value is typed whole, not section by section.
        return QWidget::focusNextPrevChild(next);
    }

private:
    QString m_caption;
};

} // namespace ui
