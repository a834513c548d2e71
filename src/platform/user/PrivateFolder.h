#pragma once
// Folders for files that are the user's alone (the technical log, the single-instance lock).

#include <QString>

namespace user {

// Makes the folder, and each missing folder above it, open to its owner only (0700). A folder that
// is there already is left as it is. False when the folder is not there afterwards.
bool makePrivateFolder(const QString& path);

} // namespace user
