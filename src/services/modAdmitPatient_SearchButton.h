#pragma once
// Module state of the admitting module shared by the code boxes with a "..." button.

namespace modAdmitPatient {

// Set by a "..." look-up button just before the focus moves into its code box; that box's look-up
// then runs with an empty key (the full pick list), even when the box is empty, and clears it.
inline bool SearchButtonPressed = false;

} // namespace modAdmitPatient
