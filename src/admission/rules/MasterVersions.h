#pragma once
// The master record's versions: after every save of an admission in the normal mode, both master
// rows (Patient_Data.tbMaster, Patient_Data.tbMaster2) are copied into the admission's version in
// their history tables (tbMasterHist, tbMaster2Hist, keyed by HospNum and VER, the admission number):
// added when missing, overwritten when present.
//
// The history tables grow by themselves: a master column the history table lacks is added to it
// (TEXT NULL) before the copy, and on PostgreSQL a history text column too narrow for the value is
// widened to TEXT, so the version always holds every value. Each repair is reported to the log
// callback. The copy of one table is one transaction of its own on the connection (the admission's
// save has committed before); a copy that still fails throws db::DbError naming the table.

#include "platform/db/Database.h"

#include <QString>
#include <functional>

namespace admission {

// The master tables that have versions: "tbMaster" and "tbMaster2".
bool HasVersions(const QString& masterTable);

// Copies the master row of hospNum in masterTable into its version `version`. False when the patient
// has no row there (nothing is copied).
bool CopyMasterVersion(const QSqlDatabase& db, const QString& hospNum, const QString& version,
                       const QString& masterTable, const std::function<void(const QString&)>& log = {});

} // namespace admission
