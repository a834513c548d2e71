#pragma once
// The number of the watcher last chosen in a pick list (cleared when the list loads, set from the
// list's choice). A watcher window keeps its own choice and reads only that: with two windows open,
// each discharges the watcher it shows.

#include <QString>

namespace watchers {

inline QString SelectedWatcherID;

} // namespace watchers
