/*
 * Keeps one factory for the whole program and one current check per thread, so a reader can be
 * cancelled by exception without being handed a check.
 */
#include "platform/report/Progress.h"

#include <utility>

namespace report {

namespace {
ProgressFactory& factory()
{
    static ProgressFactory f;
    return f;
}
} // namespace

void setProgressFactory(ProgressFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<ProgressWatch> startProgress(const QString& caption)
{
    return factory() ? factory()(caption) : nullptr;
}

ProgressCheck checkOf(ProgressWatch* watch)
{
    if (!watch)
        return {};
    // The lambda holds the bare pointer, so the watch must outlive this check.
    return [watch] { return watch->check(); };
}

namespace {
thread_local ProgressCheck currentCheck;
} // namespace

ProgressScope::ProgressScope(ProgressCheck check) : m_previous(std::exchange(currentCheck, std::move(check))) { }

ProgressScope::~ProgressScope()
{
    // Nested scopes must end in reverse order, on their own thread.
    currentCheck = std::move(m_previous);
}

void checkProgress()
{
    if (currentCheck && !currentCheck())
        throw Cancelled();
}

} // namespace report
