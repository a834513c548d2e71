#pragma once
// The users' rights as the user-rights window edits them. The catalogue lists the active rights; an
// employee's stored text is read with the one reading of rights texts that the log-in uses
// (Patient_Data::UserRightItems), so what is ticked here is what the employee gets at the next start.
//
// SaveUserRights owns its transaction: it reads the stored text again under it, keeps the items the
// window does not show (a right whose catalogue entry is inactive, or one the catalogue lacks), writes
// the ticked ones in list order after them through sp_Adm_SaveUserRights, and commits. A failure
// rolls everything back and reaches the caller, who shows it after the rollback. It asks nothing.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace admin {

struct CatalogueRight {
    QString itemID;      // as stored, blanks removed
    QString description;
};

// The active rights (Status 'A'), in the order the server returns them.
QList<CatalogueRight> LoadRightsCatalogue(const QSqlDatabase& db);

// The IDs among shownIDs that the rights text holds.
QStringList tickedRights(const QString& rightsText, const QStringList& shownIDs);

// The rights text of the items, in their order: "|" and the ID of each ("" for none).
QString rightsText(const QStringList& itemIDs);

struct RightsSave {
    QString employeeID;   // the employee taken from the search list
    QStringList shownIDs; // every right the window lists
    QStringList tickedIDs; // the ticked ones, in list order
    QString savedBy;      // the administrator
};
enum class RightsSaveOutcome { Saved, NoEmployee };
struct RightsSaveResult {
    RightsSaveOutcome outcome = RightsSaveOutcome::NoEmployee;
    QString storedText; // what was stored
};
RightsSaveResult SaveUserRights(const QSqlDatabase& db, const RightsSave& save);

} // namespace admin
