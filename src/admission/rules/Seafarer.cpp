/*
 * Keeps an admission's seafarer entries in one row keyed by IDNum. Loading reads four texts with a
 * plain SELECT, while saving goes through a TrackedRow built on the table definition here and ends
 * in its Update. The hospital number and the two doctors are saved but not loaded back, so
 * SeafarerRecord has no place for them.
 */
#include "admission/rules/Seafarer.h"

namespace admission {

const TableDef& SeafarerTable()
{
    // The sizes of schema/Patient_Data.sql.
    static const TableDef def = [] {
        TableDef d{QStringLiteral("Patient_Data.tbAdmSeafarer"),
                   QStringLiteral("seafarer"),
                   {textColumn(QStringLiteral("IDNum"), 20)},
                   {textColumn(QStringLiteral("HospNum"), 20), textColumn(QStringLiteral("Vessel"), 100),
                    textColumn(QStringLiteral("Agency"), 100), textColumn(QStringLiteral("SeafarerRank"), 50),
                    textColumn(QStringLiteral("Principal"), 100), textColumn(QStringLiteral("Doctor1"), 20),
                    textColumn(QStringLiteral("Doctor2"), 20)}};
        // Lets the save add the row when the admission has none yet.
        d.upsert = true;
        return d;
    }();
    return def;
}

SeafarerRecord LoadSeafarer(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT Vessel, Agency, SeafarerRank, Principal FROM "
                                          "Patient_Data.tbAdmSeafarer WHERE IDNum = ?"),
                           {idNum.trimmed()});
    SeafarerRecord r;
    if (q.next()) {
        // Values are read by position, so the SELECT list and these indexes must change together.
        r.Vessel = db::trimmedText(q.value(0));
        r.Agency = db::trimmedText(q.value(1));
        r.Rank = db::trimmedText(q.value(2));
        r.Principal = db::trimmedText(q.value(3));
    }
    return r;
}

void SaveSeafarer(const QSqlDatabase& db, const QString& idNum, const QString& hospNum, const SeafarerRecord& r,
                  const QString& doctor1, const QString& doctor2, QString& changeLog)
{
    // Comes first because the number it returns is the row's key.
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The seafarer's entries are saved only inside the admission's transaction."));
    TrackedRow row(db, SeafarerTable(), {id});
    // The value is taken as a copy, since r and the doctors are const here and SetTrackedField may
    // change the text it gets.
    const auto set = [&](const char* column, QString value, bool tracked = true) {
        row.SetTrackedField(QString::fromLatin1(column), value, false, !tracked);
    };
    set("HospNum", hospNum, false);
    set("Vessel", r.Vessel);
    set("Agency", r.Agency);
    set("SeafarerRank", r.Rank);
    set("Principal", r.Principal);
    set("Doctor1", doctor1, false);
    set("Doctor2", doctor2, false);
    row.Update(changeLog);
}

} // namespace admission
