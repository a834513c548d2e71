#pragma once
// Message, Yes/No, input and password boxes. Every window asks through boxes(), so that tests
// can put a ScriptedBoxes in place of the real dialogs and answer them in turn.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { OK, Cancel, Yes, No, Retry };

// The program's title: the caption of every box given no title of its own.
QString programTitle();

struct Box {
    QString text;
    QString title; // empty: the program's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    bool noByDefault = false; // Yes/No: Enter answers No
};

struct Credentials {
    QString employeeCode;
    QString password;
};

// The box of the log-in dialog that a refusal is about: the cursor goes there.
enum class LoginBox { EmployeeCode, Password };

// A credential check's answer: accepted (no message), or the message to show and the box it names.
struct CheckAnswer {
    QString message;
    LoginBox box = LoginBox::Password;
    bool accepted() const { return message.isEmpty(); }
};

using CredentialCheck = std::function<CheckAnswer(const Credentials&)>;

class Boxes {
public:
    virtual ~Boxes() = default;
    virtual Answer message(const Box& box) = 0;
    // std::nullopt when the clerk cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // The log-in dialog: asks until check() accepts or the clerk cancels (false).
    virtual bool login(const QString& title, const CredentialCheck& check) = 0;
    // Asks one user's password again; std::nullopt when cancelled.
    virtual std::optional<QString> password(const QString& employeeCode, const QString& title) = 0;
};

Boxes& boxes();
void setBoxes(Boxes* b);     // for a while (tests); nullptr restores the installed dialogs
void installBoxes(Boxes* b); // the program's own dialogs (ui::installQtBoxes() at start)

// Short forms.
Answer msgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None, const QString& title = {});
// A Yes/No question whose default button is No, for a Yes that does what cannot be taken back lightly.
Answer askNoByDefault(const QString& text, Icon icon = Icon::None, const QString& title = {});
// The "Application Error" box: description, a line break, the place "in Quorvande.<window>.<procedure> "
// and "at line N".
void applicationError(const QString& description, const QString& window, const QString& procedure, int line,
                      bool leadingBlank = false);
QString applicationErrorText(const QString& description, const QString& window, const QString& procedure, int line,
                             bool leadingBlank = false);

// Boxes that answer from queues, for tests. Every box shown is kept in shown.
class ScriptedBoxes : public Boxes {
public:
    std::deque<Answer> answers;                    // message boxes; OK when empty
    std::deque<std::optional<QString>> inputs;     // input boxes; cancel when empty
    std::deque<std::optional<Credentials>> logins; // log-in attempts; cancel when empty
    std::deque<std::optional<QString>> passwords;  // password re-checks; cancel when empty
    std::vector<Box> shown;
    QStringList loginMessages;  // what the log-in dialog said to each refused attempt
    QList<LoginBox> loginBoxes; // and the box each refusal put the cursor in

    Answer message(const Box& box) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool login(const QString& title, const CredentialCheck& check) override;
    std::optional<QString> password(const QString& employeeCode, const QString& title) override;

    QStringList texts() const;
};

// Installs a ScriptedBoxes for the life of a scope.
class ScopedScriptedBoxes {
public:
    ScopedScriptedBoxes() { setBoxes(&boxes); }
    ~ScopedScriptedBoxes() { setBoxes(nullptr); }
    ScriptedBoxes boxes;
};

} // namespace ui
