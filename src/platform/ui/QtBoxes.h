/*
 * Declares the handler that asks through real dialogs; once given to installBoxes it answers
 * whenever setBoxes has put no other in front.
 */
#pragma once
#include "platform/ui/Boxes.h"

namespace ui {

// The real dialogs.
class QtBoxes : public Boxes {
public:
    Answer message(const Box& box) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    bool login(const QString& title, const CredentialCheck& check) override;
    std::optional<QString> password(const QString& employeeCode, const QString& title) override;
};

} // namespace ui
