#pragma once
#include "platform/ui/Boxes.h"

namespace ui {

// The real dialogs.
class QtBoxes : public Boxes {
public:
    Answer message(const Box& box) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool login(const QString& title, const CredentialCheck& check) override;
    std::optional<QString> password(const QString& employeeCode, const QString& title) override;
};

// Makes the Qt dialogs the program's boxes and shows the wait cursor while the database layer
// waits. The desk program calls it first thing; tests that want real dialogs may too.
void installQtBoxes();

} // namespace ui
