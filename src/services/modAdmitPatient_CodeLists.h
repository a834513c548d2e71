#pragma once
// Cached code lists for combo boxes: civil statuses, relationships and accommodations are read from
// the database once, at their first use in the run, and every later use fills from the cache.
//
// A list holds (code, description) pairs. An empty list has one empty pair; a list loaded from N rows
// has N + 1: the rows in query order, then one empty pair. Entry i of a combo box filled from a list
// stands for row i of that list.

#include "services/modAdmitPatient.h"

namespace modAdmitPatient {

// The queries of the three lists (code first, description second).
extern const QString CivilStatusQuery;
extern const QString RelationshipQuery;
extern const QString AccommodationQuery;

// Reads the query into the list (which should be empty): one pair per row, a NULL read as an
// empty text, then the empty pair. Failures reach the caller.
void LoadCodeList(const QString& query, CodeList& list);
// The combo boxes filled from these lists: startup/modAdmitPatient_CodeListCombos.h.

} // namespace modAdmitPatient
