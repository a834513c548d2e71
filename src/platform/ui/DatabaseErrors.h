#pragma once
// How a window shows a failed database step: the plain sentence of db::describe, with Retry for a
// failure that passes (the database busy, a timeout), and the wait cursor while the program waits.

#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"

#include <exception>
#include <functional>

namespace ui {

// The text for any failure: db::describe for a database failure, else the exception's own text.
QString errorDescription(const std::exception& e);

// Shows a database failure. A transient one (busy, a timeout) offers Retry and Cancel and returns
// the clerk's choice; any other shows OK.
Answer showDatabaseError(const db::DbError& e);

// Runs work; when it fails with a transient database failure the clerk may try it again. Returns
// true when the work finished; false after the clerk cancelled or another database failure was shown.
bool retrying(const std::function<void()>& work);

} // namespace ui
