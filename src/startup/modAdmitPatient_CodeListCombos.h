#pragma once
// Combo boxes filled from the cached code lists (services/modAdmitPatient_CodeLists.h). Entry i of
// a combo box filled from a list stands for row i of that list.

#include "services/modAdmitPatient_CodeLists.h"

class QComboBox;

namespace modAdmitPatient {

// Clears the combo box; false when the list is empty, else adds the descriptions of every row
// but the last (empty) one and returns true.
bool FillComboFromList(QComboBox* combo, const CodeList& list);
// Clears the selection; for a code that is not blank selects the entry whose cached code equals the
// code trimmed (exact letter case). When none does, the technical log gets "not found " and the code,
// then one line per entry: its code, a blank and its description.
void SelectComboByCode(QComboBox* combo, const CodeList& list, const QString& code);

// What the callers do: fill from the cache, loading the list first when it is still empty.
bool FillComboCached(QComboBox* combo, CodeList& list, const QString& query);

} // namespace modAdmitPatient
