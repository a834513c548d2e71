#pragma once
// Patient_Data procedures about the patients on file.

#include "platform/db/Database.h"

namespace Patient_Data {

// Whether a surname is already on file: one row (HospNum, LastName, FirstName, MiddleName) of a
// patient whose last name or middle name (a mother's surname) is the given name, ignoring letter case
// and the blanks around it; an apostrophe matches the backquote the admission form stores for it.
// No row when the name is new to the hospital (or empty).
QSqlQuery sp_Adm_ValidateLastName(const QSqlDatabase& db, const QString& name);

} // namespace Patient_Data
