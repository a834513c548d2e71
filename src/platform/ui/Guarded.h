#pragma once
// The program's way of running a step that may fail: when it throws, the "Application Error" box
// names the window, the procedure and the line, and the caller goes on (or ends the procedure, as
// the return value lets it choose). A database failure reads as db::describe words it.

#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"

#include <exception>

namespace ui {

template <typename Work>
bool guarded(const QString& window, const QString& procedure, int line, Work&& work, bool leadingBlank = false)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        applicationError(errorDescription(e), window, procedure, line, leadingBlank);
        return false;
    }
}

} // namespace ui
