#pragma once
// Functions of the MEDICARE database, written in C++ on portable SQL. Each takes the connection it
// runs on; failures throw db::DbError.

#include "platform/db/Database.h"

#include <QDate>

namespace MEDICARE {

// The PhilHealth days a claim has used this calendar year (the year of `today`, the server's date):
// the days of the discharged stays claimed under the PhilHealth number phicNum (MEDICARE.tbMedActual)
// whose PhilHealth benefits (room and board, drugs, others, operating room) add up to more than 0,
// each stay counted by the year of its discharge, from the admission day to the discharge day (a stay
// discharged on its admission day counts 1).
//   isMember true: the member's own days, the stays of the hospital number hospNum;
//   isMember false: the days the member's dependents share, the stays of everybody else claimed under
//                   the number.
// A blank PhilHealth number has used 0 days.
int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum,
                       const QDate& today);
// The same on the server's date.
int fn_GetConsumedDays(const QSqlDatabase& db, const QString& hospNum, bool isMember, const QString& phicNum);

} // namespace MEDICARE
