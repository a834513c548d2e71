/*
 * Reads the code lists behind the combo boxes from the database into memory, through one loader
 * that takes the query as an argument.
 */
#include "services/modAdmitPatient_CodeLists.h"

namespace modAdmitPatient {

const QString CivilStatusQuery =
    QStringLiteral("SELECT UPPER(CivilStatusID) AS CivilStatusID, UPPER(CivilStatus) AS CivilStatus "
                   "FROM Build_File.tbCoCivilStatus ORDER BY CivilStatusID");
const QString RelationshipQuery =
    QStringLiteral("SELECT RelationshipID, Relationship FROM Build_File.tbCoRelationship ORDER BY RelationshipID");
const QString AccommodationQuery =
    QStringLiteral("SELECT AccomodationID, Accomodation FROM Build_File.tbCoAccomodation WHERE Status = 'A' "
                   "ORDER BY AccomodationID");

void LoadCodeList(const QString& query, CodeList& list)
{
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    QSqlQuery q = db::exec(ActiveUser->sqlconnection(), query);
    // Rows gather in a local list, so an exception on the way leaves the caller's list as it was.
    // Success replaces its former contents: two rows give three pairs, the last one empty.
    CodeList loaded;
    while (q.next())
        loaded.append({q.value(0).isNull() ? QString() : q.value(0).toString(),
                       q.value(1).isNull() ? QString() : q.value(1).toString()});
    loaded.append({QString(), QString()});
    list = loaded;
}

} // namespace modAdmitPatient
