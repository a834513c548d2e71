#include "platform/ui/Boxes.h"

#include "platform/ui/QtBoxes.h"

#include <QCoreApplication>

namespace ui {

QString programTitle()
{
    return QStringLiteral("Quorvande");
}

static Boxes*& current()
{
    static Boxes* b = nullptr;
    return b;
}

Boxes& boxes()
{
    if (current())
        return *current();
    static QtBoxes real;
    return real;
}

void setBoxes(Boxes* b)
{
    current() = b;
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return boxes().message(Box{text, title, icon, buttons});
}

QString applicationErrorText(const QString& description, const QString& window, const QString& procedure,
                             int line, bool leadingBlank)
{
    return description + QLatin1Char('\n') + (leadingBlank ? QStringLiteral(" ") : QString()) +
           QStringLiteral("in Quorvande.") + window + QLatin1Char('.') + procedure +
           QStringLiteral(" at line ") + QString::number(line);
}

void applicationError(const QString& description, const QString& window, const QString& procedure,
                      int line, bool leadingBlank)
{
    msgBox(applicationErrorText(description, window, procedure, line, leadingBlank), Buttons::OK,
           Icon::Warning, QStringLiteral("Application Error"));
}

Answer ScriptedBoxes::message(const Box& box)
{
    Box b = box;
    if (b.title.isEmpty())
        b.title = programTitle();
    shown.push_back(b);
    if (answers.empty())
        return b.buttons == Buttons::YesNo || b.buttons == Buttons::YesNoCancel ? Answer::No : Answer::OK;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedBoxes::input(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    shown.push_back(Box{prompt, title.isEmpty() ? programTitle() : title, Icon::None, Buttons::OKCancel});
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

bool ScriptedBoxes::login(const QString& title, const CredentialCheck& check)
{
    while (!logins.empty()) {
        auto attempt = logins.front();
        logins.pop_front();
        if (!attempt)
            return false;
        const CheckAnswer answer = check(*attempt);
        if (answer.accepted())
            return true;
        loginMessages << answer.message;
        loginBoxes << answer.box;
    }
    return false;
}

std::optional<QString> ScriptedBoxes::password(const QString& employeeCode, const QString& title)
{
    if (passwords.empty())
        return std::nullopt;
    auto v = passwords.front();
    passwords.pop_front();
    return v;
}

QStringList ScriptedBoxes::texts() const
{
    QStringList out;
    for (const Box& b : shown)
        out << b.text;
    return out;
}

} // namespace ui
