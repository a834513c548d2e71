/*
 * Sends each message, question and log-in to one handler: the one set for a while through
 * setBoxes, else the one given to installBoxes, else a fallback that writes messages to standard
 * error and declines. The short forms all end in boxes().message, and the handler is looked up at
 * each call, so a switch takes effect at the next box. Both registrations are plain pointers that
 * own nothing, so a handler must outlive its registration. ScriptedBoxes is a handler that answers
 * from queues.
 */
#include "platform/ui/Boxes.h"

#include <QCoreApplication>
#include <QTextStream>

namespace ui {

QString programTitle()
{
    return QStringLiteral("Quorvande");
}

namespace {
// The next scripted answer of a queue; none (the box's Cancel) when the queue is empty.
std::optional<QString> takeFirst(std::deque<std::optional<QString>>& queue)
{
    // An empty queue and a queued std::nullopt both cancel, but only the second uses up an entry:
    // with std::nullopt and then "A" queued, the first box is cancelled and the second gets "A".
    if (queue.empty() || !queue.front()) {
        if (!queue.empty())
            queue.pop_front();
        return std::nullopt;
    }
    QString answer = *queue.front();
    queue.pop_front();
    return answer;
}

// Until a program installs its dialogs (the desk program installs the Qt ones at its start), boxes
// go to standard error and take their safe answer: OK, No or Cancel; nothing is typed.
class UnattendedBoxes : public Boxes {
public:
    Answer message(const Box& box) override
    {
        QTextStream(stderr) << (box.title.isEmpty() ? programTitle() : box.title) << ": " << box.text << '\n';
        switch (box.buttons) {
        case Buttons::OK: return Answer::OK;
        case Buttons::YesNo: return Answer::No;
        // Takes in OKCancel, YesNoCancel and RetryCancel. With Cancel for RetryCancel, retrying()
        // ends after one failure instead of looping with nobody there to stop it.
        default: return Answer::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool login(const QString&, const CredentialCheck&) override { return false; }
    std::optional<QString> password(const QString&, const QString&) override { return std::nullopt; }
};

// Returns a reference to the pointer itself, so setBoxes assigns through it.
Boxes*& current()
{
    static Boxes* b = nullptr;
    return b;
}

Boxes*& installed()
{
    static Boxes* b = nullptr;
    return b;
}
} // namespace

Boxes& boxes()
{
    if (current())
        return *current();
    if (installed())
        return *installed();
    static UnattendedBoxes unattended;
    return unattended;
}

void setBoxes(Boxes* b)
{
    // Holds one handler, not a stack: null uncovers the installed handler, not one set earlier.
    current() = b;
}

void installBoxes(Boxes* b)
{
    installed() = b;
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return boxes().message(Box{text, title, icon, buttons});
}

Answer askNoByDefault(const QString& text, Icon icon, const QString& title)
{
    // Box is filled by position, the last value being noByDefault, so its members must keep their
    // order.
    return boxes().message(Box{text, title, icon, Buttons::YesNo, true});
}

QString applicationErrorText(const QString& description, const QString& window, const QString& procedure, int line,
                             bool leadingBlank)
{
    return description + QLatin1Char('\n') + (leadingBlank ? QStringLiteral(" ") : QString()) +
           QStringLiteral("in Quorvande.") + window + QLatin1Char('.') + procedure + QStringLiteral(" at line ") +
           QString::number(line);
}

void applicationError(const QString& description, const QString& window, const QString& procedure, int line,
                      bool leadingBlank)
{
    msgBox(applicationErrorText(description, window, procedure, line, leadingBlank), Buttons::OK, Icon::Warning,
           QStringLiteral("Application Error"));
}

Answer ScriptedBoxes::message(const Box& box)
{
    Box b = box;
    if (b.title.isEmpty())
        b.title = programTitle();
    shown.push_back(b);
    // With nothing queued a question gets No and the rest OK, RetryCancel included, so a retry
    // loop ends unless the script queues Retry.
    if (answers.empty())
        return b.buttons == Buttons::YesNo || b.buttons == Buttons::YesNoCancel ? Answer::No : Answer::OK;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedBoxes::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    shown.push_back(Box{prompt, title.isEmpty() ? programTitle() : title, Icon::None, Buttons::OKCancel});
    return takeFirst(inputs);
}

bool ScriptedBoxes::login(const QString& title, const CredentialCheck& check)
{
    while (!logins.empty()) {
        auto attempt = logins.front();
        logins.pop_front();
        // A queued std::nullopt is the clerk's cancel; the attempts behind it stay queued for the
        // next log-in.
        if (!attempt)
            return false;
        const CheckAnswer answer = check(*attempt);
        if (answer.accepted())
            return true;
        // Both lists grow together, so the same index in each means the same refusal.
        loginMessages << answer.message;
        loginBoxes << answer.box;
    }
    return false;
}

std::optional<QString> ScriptedBoxes::password(const QString& employeeCode, const QString& title)
{
    return takeFirst(passwords);
}

QStringList ScriptedBoxes::texts() const
{
    QStringList out;
    for (const Box& b : shown)
        out << b.text;
    return out;
}

} // namespace ui
