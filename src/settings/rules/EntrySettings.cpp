/*
 * Keeps the two settings tables: makes them, fills them with default rows, loads, saves and resets
 * them. Creation first checks without a lock and returns if nothing is needed; otherwise it opens
 * a transaction, takes the table's lock and lets the make function check again. A reset drops the
 * table under the same lock and runs the same make function, so both paths give the same default
 * rows. The make functions open no transaction of their own and count on the caller's. Loading
 * sorts by number in code, because the ids are stored as text.
 */
#include "settings/rules/EntrySettings.h"

#include "platform/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace entrysettings {

namespace {

const QString kReqTable = QStringLiteral("Patient_Data.tbAdmReqEntrySettings");
const QString kLabelTable = QStringLiteral("Patient_Data.tbAdmLabelEntrySettings");

// Serialises the workstations that create, complete or reset a table on PostgreSQL; the start-up's
// own seeding of the label table takes the same lock as the label functions here.
constexpr int kReqTableLock = 7410107;
// A different number from kReqTableLock, so work on the labels does not wait for work on the
// required entries.
constexpr int kLabelTableLock = 7410108;

// PostgreSQL holds this lock until the transaction ends and has no separate unlock for it. It
// therefore has to be taken inside the open transaction and before the table is looked at; taken
// outside one, it would be released as soon as its own statement finished.
void lockAgainstOtherWorkstations(const QSqlDatabase& db, int key)
{
    if (db::engineOf(db) == db::Engine::PostgreSQL)
        db::exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {key});
}

// Numbered entries first, by number; any other entry after them, in the table's order.
template <typename Row> void sortByEntryNumber(QList<Row>& rows)
{
    // The id "7 " counts as 7; an empty or non-numeric id gets the greatest int and so goes last.
    // Compared as text, "10" would come before "2".
    const auto key = [](const Row& r) {
        bool ok = false;
        const int n = r.entryId.trimmed().toInt(&ok);
        return ok ? n : std::numeric_limits<int>::max();
    };
    // A stable sort keeps rows with equal keys, such as several non-numeric ids, in the order the
    // query gave them.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
}

QSet<QString> reqEntryIds(const QSqlDatabase& db)
{
    QSet<QString> ids;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT EntryID FROM Patient_Data.tbAdmReqEntrySettings"));
    while (q.next())
        ids.insert(db::textOf(q.value(0)));
    return ids;
}

// Complete means that each default id is present. Status values and additional rows play no part,
// so a saved choice never causes a rewrite.
bool reqTableComplete(const QSqlDatabase& db)
{
    if (!db::tableExists(db, kReqTable))
        return false;
    const QSet<QString> ids = reqEntryIds(db);
    for (const ReqEntryDefault& d : reqEntryDefaults())
        if (!ids.contains(QString::fromLatin1(d.id)))
            return false;
    return true;
}

// The status is passed apart from the default row because seeding an empty table uses d.seed and
// completing a filled one uses d.added.
void insertReqEntry(const QSqlDatabase& db, const ReqEntryDefault& d, int status)
{
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) VALUES (?, ?, ?)"),
                {QString::fromLatin1(d.id), QString::fromLatin1(d.entry), status});
}

// Inside the caller's transaction: the table made when missing, filled when empty, completed.
void makeReqTable(const QSqlDatabase& db)
{
    if (!db::tableExists(db, kReqTable))
        db::exec(db, QStringLiteral("CREATE TABLE Patient_Data.tbAdmReqEntrySettings (EntryID VARCHAR(10), "
                                    "Entry VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 1)"));
    // Only an empty table is seeded, and only with rows whose seed is not negative. A new table
    // gets ids 1 to 26 here; 27 and 28 have -1 and are added by the step below with status 0.
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmReqEntrySettings LIMIT 1")).isValid())
        for (const ReqEntryDefault& d : reqEntryDefaults())
            if (d.seed >= 0)
                insertReqEntry(db, d, d.seed);
    // Read after the seeding, so that the rows just inserted count as present. Read earlier, the
    // set would lack them and they would be inserted a second time, which the table's definition,
    // having no unique key, would not prevent.
    const QSet<QString> ids = reqEntryIds(db);
    for (const ReqEntryDefault& d : reqEntryDefaults())
        if (!ids.contains(QString::fromLatin1(d.id)))
            insertReqEntry(db, d, d.added);
}

// One row is enough: unlike the required entries, a label table with some rows is not completed.
// The existence test comes first because the SELECT would fail on a missing table.
bool labelTableFilled(const QSqlDatabase& db)
{
    return db::tableExists(db, kLabelTable) &&
           db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmLabelEntrySettings LIMIT 1")).isValid();
}

void makeLabelTable(const QSqlDatabase& db)
{
    if (!db::tableExists(db, kLabelTable))
        db::exec(db, QStringLiteral("CREATE TABLE Patient_Data.tbAdmLabelEntrySettings (EntryID VARCHAR(10), "
                                    "Entry VARCHAR(300), InUseLabel VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 0)"));
    // Checked again under the caller's lock, because another workstation may have filled the table
    // since labelTableFilled looked.
    if (db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmLabelEntrySettings LIMIT 1")).isValid())
        return;
    // Status 1 is written explicitly: the column's default is 0, and LoadLabelEntrySettings reads
    // only rows with 1.
    for (const LabelEntryDefault& d : labelEntryDefaults())
        db::execute(db,
                    QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, "
                                   "Status) VALUES (?, ?, ?, 1)"),
                    {QString::fromLatin1(d.id), QString::fromLatin1(d.entry), QString::fromLatin1(d.label)});
}

} // namespace

// ---------------------------------------------------------------- required entries

const QList<ReqEntryDefault>& reqEntryDefaults()
{
    // After the id and the name come the status for seeding an empty table and the status for
    // adding the row to a table that lacks it. A seed of -1 leaves the row to the completing step.
    // For example, a filled table without id 23 gets it as required, and one without id 28 gets it
    // as not required.
    static const QList<ReqEntryDefault> rows{
        {"1", "LastName", 1, 1},
        {"2", "FirstName", 1, 1},
        {"3", "MiddleName", 1, 1},
        {"4", "BirthDate", 1, 1},
        {"5", "Gender", 1, 1},
        {"6", "CivilStatus", 1, 1},
        {"7", "TownProvince", 1, 1},
        {"8", "Nationality", 1, 1},
        {"9", "Religion", 1, 1},
        {"10", "NotifyIncaseOfEmergeny", 1, 1},
        {"11", "Informant", 1, 1},
        {"12", "Guarantor", 1, 1},
        {"13", "HospitalizationPlan", 1, 1},
        {"14", "PatientClass", 1, 1},
        {"15", "AdmissionType", 1, 1},
        {"16", "NoticeOfAdmission", 1, 1},
        {"17", "Room", 1, 1},
        {"18", "Service", 1, 1},
        {"19", "AttendingDr", 1, 1},
        {"20", "AdmissionDiagnosis", 1, 1},
        {"21", "ChiefComplaint", 1, 1},
        {"22", "Precaution", 1, 1},
        {"23", "AdmittingImpression", 1, 1},
        {"24", "Type of Stay", 0, 0},
        {"25", "CF4 Entries", 0, 0},
        {"26", "House Street and Barangay", 0, 0},
        {"27", "No Balance Biling", -1, 0},
        {"28", "Mobile Number", -1, 0},
    };
    return rows;
}

// Returns the text to show when an entry may not be switched off, or an empty string when it may:
// "4" gives the birthdate message, "3" gives nothing.
QString lockedEntryMessage(const QString& entryId)
{
    static const QList<std::pair<QString, QString>> locked{
        {QStringLiteral("1"), QStringLiteral("Patient's lastname with ID:1 should always be required")},
        {QStringLiteral("2"), QStringLiteral("Patient's firstname with ID:2 should always be required")},
        {QStringLiteral("4"), QStringLiteral("Patient birthdate with ID:4 should always be required")},
        {QStringLiteral("5"), QStringLiteral("Patient's gender with ID:5 should always be required")},
        {QStringLiteral("6"), QStringLiteral("Patient's civilstatus with ID:6 should always be required")},
        {QStringLiteral("7"), QStringLiteral("Patient's town and province with ID:7 should always be required")},
        {QStringLiteral("8"), QStringLiteral("Patient's nationality with ID:8 should always be required")},
        {QStringLiteral("9"), QStringLiteral("Patient religion with ID:9 should always be required")},
        {QStringLiteral("13"), QStringLiteral("Patient hospitalization with ID:13 should always be required")},
        {QStringLiteral("17"), QStringLiteral("Patient's room with ID:17 should always be required")},
        {QStringLiteral("18"), QStringLiteral("Patient's service with ID:18 should always be required")},
        {QStringLiteral("19"), QStringLiteral("Patient's attending doctor with ID:19 should always be required")},
    };
    for (const auto& [id, message] : locked)
        if (id == entryId)
            return message;
    return {};
}

void CreateReqEntryTable(const QSqlDatabase& db)
{
    // The usual opening finds all rows there and writes nothing, so it never waits on another save.
    if (reqTableComplete(db))
        return;
    // On PostgreSQL, two workstations that both find the table incomplete queue at the lock. The
    // second then finds the first one's rows inside makeReqTable and inserts nothing.
    db::Transaction tx(db);
    lockAgainstOtherWorkstations(db, kReqTableLock);
    makeReqTable(db);
    tx.commit();
}

QList<ReqEntryRow> LoadReqEntrySettings(const QSqlDatabase& db)
{
    QList<ReqEntryRow> rows;
    // The CASE turns any Status other than 1, NULL included, into 0, so such a row loads as not
    // required.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT EntryID, Entry, CASE WHEN Status = 1 THEN 1 ELSE 0 END "
                                              "FROM Patient_Data.tbAdmReqEntrySettings"));
    while (q.next())
        rows.append({db::textOf(q.value(0)), db::textOf(q.value(1)), q.value(2).toInt() == 1});
    sortByEntryNumber(rows);
    return rows;
}

void SaveReqEntrySettings(const QSqlDatabase& db, const QList<ReqEntryRow>& rows)
{
    db::Transaction tx(db);
    // Only Status is written, and r.entry is not used. An id that is no longer in the table
    // matches no row, so the save never adds one.
    for (const ReqEntryRow& r : rows)
        db::execute(db, QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = ? WHERE EntryID = ?"),
                    {r.required ? 1 : 0, r.entryId});
    tx.commit();
}

void ResetReqEntrySettings(const QSqlDatabase& db)
{
    db::Transaction tx(db);
    lockAgainstOtherWorkstations(db, kReqTableLock);
    // After the drop, makeReqTable finds no table and goes through all its steps: create, seed 26
    // rows, add the last two. Saved choices and rows with other ids are gone. PostgreSQL includes
    // the drop and the create in the transaction, so others do not see the table missing in
    // between.
    if (db::tableExists(db, kReqTable))
        db::exec(db, QStringLiteral("DROP TABLE Patient_Data.tbAdmReqEntrySettings"));
    makeReqTable(db);
    tx.commit();
}

// ---------------------------------------------------------------- field labels

const QList<LabelEntryDefault>& labelEntryDefaults()
{
    // The two texts of a row are the same except for id 6, where one ends in three spaces.
    // storedCaption adds the same three to captions saved for the entry "Sex".
    static const QList<LabelEntryDefault> rows{
        {"1", "Last Name", "Last Name"},
        {"2", "First Name", "First Name"},
        {"3", "Middle Name", "Middle Name"},
        {"4", "Title", "Title"},
        {"5", "Birth", "Birth"},
        {"6", "Sex   ", "Sex"},
        {"7", "Birth Place", "Birth Place"},
        {"8", "Barangay", "Barangay"},
        {"9", "Town/Province", "Town/Province"},
        {"10", "Foreign Address", "Foreign Address"},
        {"11", "Country", "Country"},
        {"12", "Occupation", "Occupation"},
        {"13", "Guarantor", "Guarantor"},
        {"14", "Other Guarantor", "Other Guarantor"},
        {"15", "Hospitalization Plan", "Hospitalization Plan"},
    };
    return rows;
}

void CreateLabelEntryTable(const QSqlDatabase& db)
{
    // A filled table ends the call here, before any transaction or lock.
    if (labelTableFilled(db))
        return;
    db::Transaction tx(db);
    lockAgainstOtherWorkstations(db, kLabelTableLock);
    makeLabelTable(db);
    tx.commit();
}

QList<LabelEntryRow> LoadLabelEntrySettings(const QSqlDatabase& db)
{
    QList<LabelEntryRow> rows;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT EntryID, InUseLabel, Entry FROM "
                                              "Patient_Data.tbAdmLabelEntrySettings WHERE Status = 1"));
    while (q.next())
        rows.append({db::textOf(q.value(0)), db::textOf(q.value(1)), db::textOf(q.value(2))});
    sortByEntryNumber(rows);
    return rows;
}

// Turns the typed text into the text the table gets. For the entry "Sex", "Gender" becomes
// "Gender" followed by three spaces; for other entries the text stays as typed. boxTexts and
// SaveLabelEntry both use it, so the length limit and the stored value follow one rule.
QString storedCaption(const QString& entry, const QString& typed)
{
    QString caption = typed.isNull() ? QStringLiteral("") : typed; // an empty caption, never NULL
    if (entry == QLatin1String("Sex"))
        caption += QStringLiteral("   ");
    return caption;
}

QList<db::BoxText> boxTexts(const QString& entry, const QString& typed)
{
    // With nothing typed, storedCaption returns just what it adds: three characters for "Sex",
    // none otherwise. The box's limit is lowered by that number, so that the typed text and the
    // addition together still fit kLabelLength.
    const int added = int(db::characterCount(storedCaption(entry, QString())));
    return {{QStringLiteral("txtToUse"), QStringLiteral("In Use"), typed, kLabelLength - added}};
}

void SaveLabelEntry(const QSqlDatabase& db, const QString& entryId, const QString& entry, const QString& typed)
{
    // The length is checked before the transaction opens, so a refused caption never reaches the
    // table. The typed text is passed here, not the stored caption, since boxTexts already allows
    // for the added spaces.
    db::refuseTooLong(boxTexts(entry, typed));
    const QString caption = storedCaption(entry, typed);
    db::Transaction tx(db);
    db::execute(db, QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = ? WHERE EntryID = ?"),
                {caption, entryId});
    tx.commit();
}

void ResetLabelEntrySettings(const QSqlDatabase& db)
{
    db::Transaction tx(db);
    lockAgainstOtherWorkstations(db, kLabelTableLock);
    // With the table dropped, makeLabelTable creates it and inserts all fifteen defaults; captions
    // saved earlier are lost. The lock is the one CreateLabelEntryTable takes, so on PostgreSQL a
    // window opening elsewhere cannot fill the table at the same time.
    if (db::tableExists(db, kLabelTable))
        db::exec(db, QStringLiteral("DROP TABLE Patient_Data.tbAdmLabelEntrySettings"));
    makeLabelTable(db);
    tx.commit();
}

} // namespace entrysettings
