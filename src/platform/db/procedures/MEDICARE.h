#pragma once
// Functions of the MEDICARE database, written in C++ on portable SQL. Each takes the connection it
// runs on; failures throw db::DbError.

#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QStringList>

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

// The PhilHealth member list (MEDICARE.tbMedMemberList) for the member search of the admission form.
// Each row holds, in this order: 1 the PhilHealth number, 2 last name, 3 first name, 4 middle name,
// 5 address, 6 employer, 7 sex, 8 member type, 9 birth date ("MM/dd/yyyy", "" when unknown), 10 the
// member's PIN. A member is listed when the search text, blanks trimmed and case ignored, begins the
// PhilHealth number or the PIN (with or without their dashes), the last name, or "LAST, FIRST"; an
// empty text lists every member. Sorted by name, at most kMemberListLimit rows. The text is a bound
// value, matched as typed (% and _ are letters).
inline constexpr int kMemberListLimit = 500;
QList<QStringList> sp_Med_Memberlist(const QSqlDatabase& db, const QString& search);

} // namespace MEDICARE
