// The shared aside worker, kept with the clerk's connection it was made for: a clerk logged in anew
// (another connection) gets a worker of his own.
#include "services/AsideReads.h"

#include "services/modAdmitPatient.h"

#include <QPointer>

namespace modAdmitPatient {

namespace {
QPointer<db::AsideWorker> shared;
std::weak_ptr<db::Connection> sharedSource;

std::shared_ptr<db::Connection> clerkConnection()
{
    return ActiveUser ? ActiveUser->connectionHandle() : nullptr;
}
} // namespace

db::AsideWorker* shareAsideWorker(QObject* owner)
{
    const std::shared_ptr<db::Connection> source = clerkConnection();
    if (!source)
        return nullptr;
    if (shared && sharedSource.lock() == source && shared->parent() == owner)
        return shared;
    shared = new db::AsideWorker(*source, owner);
    sharedSource = source;
    return shared;
}

db::AsideWorker* sharedAsideWorker()
{
    const std::shared_ptr<db::Connection> source = clerkConnection();
    return source && shared && sharedSource.lock() == source ? shared.data() : nullptr;
}

db::AsideWorker* asideWorker(QObject* window)
{
    const std::shared_ptr<db::Connection> source = clerkConnection();
    if (!source)
        return nullptr;
    if (shared && sharedSource.lock() == source)
        return shared;
    for (QObject* child : window->children())
        if (auto* own = dynamic_cast<db::AsideWorker*>(child))
            return own;
    return new db::AsideWorker(*source, window);
}

} // namespace modAdmitPatient
