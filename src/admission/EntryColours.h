#pragma once
// The admission form's colours of an entry: the back colour of a box that misses its entry (or holds
// a code nobody could find) and of a filled one. A missing entry is the yellow the contacts have
// always shown (&HFFFF): the near-white &HEBFEFE could not be told from a filled box on a clerk's
// screen.

#include <QColor>

namespace admission {

inline const QColor kMissingEntry(255, 255, 0); // &HFFFF, yellow
inline const QColor kFilledEntry(255, 255, 255);  // white

} // namespace admission
