#pragma once
// The admission form's colours of an entry: the back colour of a box that misses its entry (or holds
// a code nobody could find) and of a filled one.

#include <QColor>

namespace admission {

inline const QColor kMissingEntry(254, 254, 235); // &HEBFEFE, light yellow
inline const QColor kFilledEntry(255, 255, 255);  // white

} // namespace admission
