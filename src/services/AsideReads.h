#pragma once
// The worker that reads aside for the clerk's windows. The main window makes it when the clerk has
// logged in and every window opened meanwhile shares it, so its one connection is opened once and
// its cache stays warm from one window to the next. A window opened without the main window gets a
// worker of its own; with no clerk's connection there is none and the window reads on its own thread.

#include "platform/db/AsideWorker.h"

#include <QObject>

namespace modAdmitPatient {

// The clerk's shared worker when it is on the clerk's connection now; else a worker owned by `window`
// (made once per window); null when nobody is logged in.
db::AsideWorker* asideWorker(QObject* window);

// The clerk's shared worker when it is on the clerk's connection now, else null (none is made).
db::AsideWorker* sharedAsideWorker();

// Makes the worker the clerk's windows share, owned by `owner` (the main window): it goes with it.
// Null when nobody is logged in.
db::AsideWorker* shareAsideWorker(QObject* owner);

} // namespace modAdmitPatient
