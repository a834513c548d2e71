#pragma once
// The pick list's module state: cleared when the list loads. A watcher window keeps the choice its
// list hands back in the window itself and never reads this, so two windows open on one stay each
// discharge the watcher they show.

#include <QString>

namespace watchers {

inline QString SelectedWatcherID;

} // namespace watchers
