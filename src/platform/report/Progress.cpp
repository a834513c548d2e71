#include "platform/report/Progress.h"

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
    return [watch] { return watch->check(); };
}

} // namespace report
