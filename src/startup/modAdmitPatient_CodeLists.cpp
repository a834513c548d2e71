/*
 * Reads code lists from the database, keeps them in the caller's CodeList and serves combo boxes
 * from them. FillComboCached ties the steps together: fill, and only if the list has no rows, load
 * and fill again. Selection then relies on the combo still matching the list it was filled from.
 */
#include "startup/modAdmitPatient_CodeLists.h"

#include <QComboBox>
#include <stdexcept>

namespace modAdmitPatient {

const QString CivilStatusQuery = QStringLiteral(
    "SELECT UPPER(CivilStatusID) AS CivilStatusID, UPPER(CivilStatus) AS CivilStatus "
    "FROM Build_File.tbCoCivilStatus ORDER BY CivilStatusID");
const QString RelationshipQuery = QStringLiteral(
    "SELECT RelationshipID, Relationship FROM Build_File.tbCoRelationship ORDER BY RelationshipID");
const QString AccomodationQuery = QStringLiteral(
    "SELECT AccomodationID, Accomodation FROM Build_File.tbCoAccomodation WHERE Status = 'A' "
    "ORDER BY AccomodationID");

bool FillComboFromList(QComboBox* combo, const CodeList& list)
{
    combo->clear();
    // A lone empty pair counts as empty: three rows make four pairs and three entries, one row
    // makes two pairs and one entry.
    if (list.size() <= 1)
        return false;
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        combo->addItem(list.at(i).second);
    return true;
}

void LoadCodeList(const QString& query, CodeList& list)
{
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    QSqlQuery q = db::exec(ActiveUser->sqlconnection(), query);
    // Rows gather in a local list, so an exception before the assignment leaves the caller's list
    // as it was.
    CodeList loaded;
    while (q.next())
        loaded.append({q.value(0).isNull() ? QString() : q.value(0).toString(),
                       q.value(1).isNull() ? QString() : q.value(1).toString()});
    loaded.append({QString(), QString()});
    list = loaded;
}

void SelectComboByCode(QComboBox* combo, const CodeList& list, const QString& code)
{
    combo->setCurrentIndex(-1);
    // Only the wanted code is trimmed; the cached codes are compared as read.
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return;
    const int count = combo->count();
    if (count > list.size())
        throw std::out_of_range("The combo box has more entries than its code list.");
    for (int i = 0; i < count; ++i) {
        if (list.at(i).first == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    if (!ActiveUser)
        return;
    ActiveUser->addlog(QStringLiteral("not found ") + code);
    for (int i = 0; i < count; ++i)
        ActiveUser->addlog(list.at(i).first + QLatin1Char(' ') + list.at(i).second);
}

bool FillComboCached(QComboBox* combo, CodeList& list, const QString& query)
{
    if (FillComboFromList(combo, list))
        return true;
    list.clear();
    // A query without rows leaves just the empty pair, so this returns false and the next call
    // queries again.
    LoadCodeList(query, list);
    return FillComboFromList(combo, list);
}

} // namespace modAdmitPatient
