#pragma once
// After a save or a reset of the settings tables: the program's required-entry switches or field
// captions are read again, and an open admission form shows them at once.

#include <QIcon>

namespace entrysettings {

void reloadRequiredEntries();
void reloadLabelEntries();

// The picture column's two pictures: a ticked box and an empty one.
QIcon tickPicture();
QIcon emptyBoxPicture();

} // namespace entrysettings
