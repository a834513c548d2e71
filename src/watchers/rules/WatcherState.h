#pragma once
// State the watcher window and its pick list share: the number of the watcher chosen in the pick
// list (cleared when the list loads, set by the watcher window from the list's choice). Nothing
// outside these two windows touches it.

#include <QString>

namespace watchers {

inline QString SelectedWatcherID;

} // namespace watchers
