#pragma once
// Cached code lists for combo boxes: civil statuses, relationships and accommodations are read from
// the database once, at their first use in the run, and every later use fills from the cache.
//
// A list holds (code, description) pairs. An empty list has one empty pair; a list loaded from N rows
// has N + 1: the rows in query order, then one empty pair. Entry i of a combo box filled from a list
// stands for row i of that list.

#include "startup/modAdmitPatient.h"

class QComboBox;

namespace modAdmitPatient {

// The queries of the three lists (code first, description second).
extern const QString CivilStatusQuery;
extern const QString RelationshipQuery;
extern const QString AccomodationQuery;

// Clears the combo box; false when the list is empty, else adds the descriptions of every row
// but the last (empty) one and returns true.
bool FillComboFromList(QComboBox* combo, const CodeList& list);
// Reads the query into the list (which should be empty): one pair per row, a NULL read as an
// empty text, then the empty pair. Failures reach the caller.
void LoadCodeList(const QString& query, CodeList& list);
// Clears the selection; for a code that is not blank selects the entry whose cached code equals the
// code trimmed (exact letter case). When none does, the technical log gets "not found " and the code,
// then one line per entry: its code, a blank and its description.
void SelectComboByCode(QComboBox* combo, const CodeList& list, const QString& code);

// What the callers do: fill from the cache, loading the list first when it is still empty.
bool FillComboCached(QComboBox* combo, CodeList& list, const QString& query);

} // namespace modAdmitPatient
