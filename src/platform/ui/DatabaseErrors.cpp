/*
 * Words failures for the clerk and repeats database work for as long as the clerk answers Retry.
 */
#include "platform/ui/DatabaseErrors.h"

#include "platform/db/ErrorText.h"

namespace ui {

QString errorDescription(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return db::describe(*d);
    return QString::fromUtf8(e.what());
}

Answer showDatabaseError(const db::DbError& e)
{
    if (e.isTransient())
        return msgBox(db::describe(e), Buttons::RetryCancel, Icon::Warning);
    msgBox(db::describe(e), Buttons::OK, e.kind() == db::ErrorKind::Other ? Icon::Critical : Icon::Warning);
    return Answer::OK;
}

bool retrying(const std::function<void()>& work)
{
    for (;;) {
        try {
            work();
            return true;
        } catch (const db::DbError& e) {
            // Only a transient failure can bring back Retry. The work then runs again from its
            // start, so it must bear repeating; other exceptions pass to the caller.
            if (showDatabaseError(e) != Answer::Retry)
                return false;
        }
    }
}

} // namespace ui
