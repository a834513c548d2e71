#pragma once
// A seafarer's employment with the admission (the seafarer panel of the admission form, in use while
// the hospital admits seafarers): vessel, manning agency, rank and principal, with the admission's
// first two attending doctors, in Patient_Data.tbAdmSeafarer (one row per admission).

#include "admission/rules/TrackedRow.h"

#include <QSqlDatabase>
#include <QString>

namespace admission {

struct SeafarerRecord {
    QString Vessel;
    QString Agency;
    QString Rank;
    QString Principal;
    bool operator==(const SeafarerRecord&) const = default;
};

const TableDef& SeafarerTable();

// The admission's seafarer entries; all empty when it has none.
SeafarerRecord LoadSeafarer(const QSqlDatabase& db, const QString& idNum);

// Writes them inside the admission's transaction (added when missing; the change lines go to changeLog).
// A text longer than its column is refused naming the field (FieldError).
void SaveSeafarer(const QSqlDatabase& db, const QString& idNum, const QString& hospNum, const SeafarerRecord& r,
                  const QString& doctor1, const QString& doctor2, QString& changeLog);

} // namespace admission
