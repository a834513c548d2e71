/*
 * Reads the catalogue of rights and translates between an employee's stored rights text and lists
 * of IDs. tickedRights serves the display and rightsText the storing; SaveUserRights merges the
 * ticks with stored rights that were not on show.
 */
#include "admin/rules/UserRightsRules.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"

namespace admin {

QList<CatalogueRight> LoadRightsCatalogue(const QSqlDatabase& db)
{
    QList<CatalogueRight> out;
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT ItemID, Description FROM Patient_Data.tbAdmUserSettings WHERE Status = 'A'"));
    while (q.next())
        out << CatalogueRight{db::trimmedText(q.value(0)), db::textOf(q.value(1))};
    return out;
}

QStringList tickedRights(const QString& text, const QStringList& shownIDs)
{
    QStringList held;
    // Stored items are trimmed because the catalogue IDs they are compared with are trimmed too.
    // Looping over shownIDs then gives list order, without blanks or duplicates.
    for (const QString& item : Patient_Data::UserRightItems(text))
        held << item.trimmed();
    QStringList out;
    for (const QString& id : shownIDs)
        if (!id.isEmpty() && held.contains(id) && !out.contains(id))
            out << id;
    return out;
}

QString rightsText(const QStringList& itemIDs)
{
    QString text;
    for (const QString& id : itemIDs)
        text += QLatin1Char('|') + id;
    return text;
}

RightsSaveResult SaveUserRights(const QSqlDatabase& db, const RightsSave& save)
{
    RightsSaveResult result;
    const QString employee = save.employeeID.trimmed();
    if (employee.isEmpty())
        return result;
    db::Transaction tx(db);
    // What the window does not list stays as it is stored now, not as it was when the window read it.
    QStringList kept;
    for (const QString& item : Patient_Data::UserRightItems(Patient_Data::SavedUserRightsText(db, employee))) {
        const QString id = item.trimmed();
        if (!id.isEmpty() && !save.shownIDs.contains(id) && !kept.contains(id))
            kept << id;
    }
    // With A, B and X stored, A, B and C shown, and A and C ticked, kept is X and the text becomes
    // "|A|C|X": B goes, X stays.
    result.storedText = rightsText(save.tickedIDs + kept);
    Patient_Data::sp_Adm_SaveUserRights(db, employee, result.storedText, save.savedBy);
    tx.commit();
    result.outcome = RightsSaveOutcome::Saved;
    return result;
}

} // namespace admin
