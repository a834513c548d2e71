/*
 * Answers the look-ups of coded fields through one routine driven by table descriptions. Each
 * look-up hands its description, the text and the row limit to lookup, which tries the text as a
 * code before it searches codes and descriptions, and returns the query for the caller to read. A
 * caller that holds a look-up's name as text gets the function from findLookupProcedure, and
 * firstMatch runs such a function to tell whether a text settles on one row. A new look-up needs a
 * description, a function and an entry among the known names.
 */
#include "platform/db/procedures/Patient_Data_Search.h"

#include "platform/db/procedures/RoomLedger.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace Patient_Data {

namespace {

// One code table: its name and the expressions of its code and description (our own words only).
struct CodeTable {
    // May hold joins besides the table's name, as the rooms' entry does; the aliases used by the
    // other members come from here.
    const char* table;
    const char* code;
    // Used twice, as the Description column and in the LIKE search. One built with || wraps its
    // parts in COALESCE, since one NULL part would make the whole text NULL.
    const char* description;
    // An OR in it needs brackets of its own, because lookup adds further AND conditions behind it.
    const char* inUse; // condition of the rows offered, or nullptr for all
};
// The list of every row offered reads them in the order of an index on (description, code) where
// the table has one; its condition is written on the bare columns, so that PostgreSQL's planner
// can tell it keeps most rows and walks that index instead of sorting the table.

QString likeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The escape sign is escaped too, or a typed ! would act on the character after it: 50%_A!
        // becomes 50!%!_A!!. It must stay the sign named in lookup's ESCAPE clauses.
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

// Columns a list shows after the code, with the tables they need joined to the code table; the
// checks of whether a text names a code read the code table alone.
struct ShownAfter {
    // Placed between the code table and WHERE. A join that matched a row twice would list its code
    // twice, and firstMatch would count several.
    QString joins;
    QString columns;
};

// Goes from the narrowest match to the widest and stops at the first that finds a row. The table's
// own condition is part of every statement, so a code no longer in use is neither settled as a
// code nor listed by the wider search.
QSqlQuery lookup(const QSqlDatabase& db, const CodeTable& t, const QString& text, int limit,
                 const ShownAfter& after = {})
{
    const QString code = QString::fromLatin1(t.code);
    const QString description = QString::fromLatin1(t.description);
    // With 1 = 1 for a table without a condition, the later parts can all begin with AND.
    const QString where =
        QStringLiteral(" WHERE ") + (t.inUse ? QString::fromLatin1(t.inUse) : QStringLiteral("1 = 1"));
    const QString from = QStringLiteral(" FROM ") + QString::fromLatin1(t.table) + where;
    const QString select = QStringLiteral("SELECT ") + description + QStringLiteral(" AS Description, ") + code +
                           QStringLiteral(" AS code") + after.columns + QStringLiteral(" FROM ") +
                           QString::fromLatin1(t.table) + after.joins + where;
    // Sorts by column position, which serves plain columns and built expressions alike; the code
    // as second key keeps equal descriptions in a steady order.
    const QString order = QStringLiteral(" ORDER BY 1, 2") +
                          (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString());

    const QString key = text.trimmed().toUpper();
    if (key.isEmpty())
        return db::exec(db, select + order);

    // A code typed as it is stored is found by the table's key; one typed in other letters or with
    // blanks around it is then looked for among the codes as they read.
    const QString stored = QStringLiteral(" AND ") + code + QStringLiteral(" = ?");
    // For a typed mt1 the key is MT1: a stored MT1 is found here, while a stored mt1 is left to
    // the next check.
    if (db::scalar(db, QStringLiteral("SELECT 1") + from + stored, {key}).isValid())
        return db::exec(db, select + stored + order, {key});
    // Codes that differ only in case or in blanks around them read the same here, so this can give
    // more than one row.
    const QString exact = QStringLiteral(" AND UPPER(TRIM(") + code + QStringLiteral(")) = ?");
    if (db::scalar(db, QStringLiteral("SELECT 1") + from + exact, {key}).isValid())
        return db::exec(db, select + exact + order, {key});

    // Escaped before the % signs are added, so that only those act as wildcards. For the key A_1
    // the code is compared with A!_1% and the description with %A!_1%, bound in that order.
    const QString pattern = likeEscaped(key);
    return db::exec(db,
                    select + QStringLiteral(" AND (UPPER(") + code + QStringLiteral(") LIKE ? ESCAPE '!' OR UPPER(") +
                        description + QStringLiteral(") LIKE ? ESCAPE '!')") + order,
                    {pattern + QLatin1Char('%'), QLatin1Char('%') + pattern + QLatin1Char('%')});
}

const CodeTable medicareTypes{"Build_File.tbCoMedicareType", "MedicareTypeID", "MedicareType", "Status = 'A'"};
const CodeTable referralSources{"Build_File.tbCoReferredFrom", "ReferredFromID", "ReferredFrom", "Status = 'A'"};
const CodeTable packages{"Build_File.tbCoPackage", "PackageID", "Package", "Status = 'A'"};
const CodeTable admissionTypes{"Build_File.tbCoAdmissionType", "AdmissionTypeID", "AdmissionType", "Status = 'A'"};
// A missing middle initial leaves a blank at the end, which the TRIM takes off, so the text reads
// "LAST, FIRST".
const CodeTable employees{"Password.tbPasswordMain", "EmployeeID",
                          "UPPER(TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                          "COALESCE(MiddleInitial, '')))",
                          nullptr};
const CodeTable notices{"Build_File.tbCoNoticeOfAdm", "NoticeOfAdmID", "NoticeOfAdm", "Status = 'A'"};
const CodeTable patientClasses{"Build_File.tbCoPatientClass", "PatientClassID", "PatientClass", "Status = 'A'"};
const CodeTable stayTypes{"Build_File.tbCoStayType", "StayTypeID", "StayType", "Status = 'A'"};
// ---- Doctors ----
const CodeTable doctors{"Build_File.tbCoDoctor", "DoctorID",
                        "TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                        "COALESCE(MiddleName, ''))",
                        "Status = 'A'"};
// Copies three members from doctors, which must stay defined above so that it is initialised
// first. A NULL in Affiliated reads as '1', so among the doctors in use only a '0' leaves one out.
const CodeTable affiliatedDoctors{doctors.table, doctors.code, doctors.description,
                                  "Status = 'A' AND COALESCE(Affiliated, '1') <> '0'"};

// ---- Rooms ----
const CodeTable rooms{"Build_File.tbCoRoom R "
                      "LEFT OUTER JOIN Build_File.tbCoAccomodation A ON A.AccomodationID = R.AccomodationID "
                      "LEFT OUTER JOIN Build_File.tbCoStation S ON S.StationID = R.StationID",
                      "R.RoomID", "TRIM(COALESCE(A.Accomodation, '') || ' - ' || COALESCE(S.Station, ''))",
                      "R.Status = 'A'"};
// ---- end of rooms ----
// ---- Services ----
const CodeTable services{"Build_File.tbCoService", "ServiceID", "Service", "Status = 'A'"};
// ---- end of services ----
const CodeTable addresses{"Build_File.tbCoAddress", "ZipCode",
                          "TRIM(COALESCE(Town, '')) || ', ' || COALESCE(Province, '')", nullptr};
// From here to the service classifications a NULL Status counts as in use; a plain Status = 'A'
// would drop those rows, as it does for the tables above.
const CodeTable religions{"Build_File.tbCoReligion", "ReligionID", "Religion", "(Status = 'A' OR Status IS NULL)"};
const CodeTable allergies{"Build_File.tbCoAllergy", "AllergyID", "Allergy", "(Status = 'A' OR Status IS NULL)"};
const CodeTable diets{"Build_File.tbCoDiet", "DietID", "Diet", "(Status = 'A' OR Status IS NULL)"};
const CodeTable nationalities{"Build_File.tbCoNationality", "NationalityID", "Nationality",
                              "(Status = 'A' OR Status IS NULL)"};
const CodeTable serviceClasses{"Build_File.tbCoServiceClassification", "ServiceID", "Service",
                               "(Status = 'A' OR Status IS NULL)"};
const CodeTable companies{"Build_File.tbCoCompany", "AccountNum", "Company", nullptr};
// Shares its table with companies, but the account number of another type of account is not
// settled as a code here, because the checks keep the AccountType condition.
const CodeTable insurers{"Build_File.tbCoCompany", "AccountNum", "Company", "AccountType = 'I'"};

} // namespace

QSqlQuery sp_Adm_SearchMedicare(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, medicareTypes, text, limit);
}
QSqlQuery sp_Adm_SearchReferredFrom(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, referralSources, text, limit);
}
QSqlQuery sp_Adm_SearchPackage(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, packages, text, limit);
}
QSqlQuery sp_Adm_SearchAdmissionType(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, admissionTypes, text, limit);
}
QSqlQuery sp_Adm_SearchUser(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, employees, text, limit);
}
QSqlQuery sp_Adm_NoticeOfAdm(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, notices, text, limit);
}
QSqlQuery sp_Adm_PatientClass(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, patientClasses, text, limit);
}
QSqlQuery sp_Adm_StayType(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, stayTypes, text, limit);
}
// ---- Doctors ----
QSqlQuery sp_Adm_SearchDoctor(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, doctors, text, limit);
}
QSqlQuery sp_Adm_SearchAffiliatedDoctor(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, affiliatedDoctors, text, limit);
}
// ---- Rooms ----
QSqlQuery sp_Adm_SearchRoom(const QSqlDatabase& db, const QString& text, int limit)
{
    // Beside each room its beds left, counted as the room ledger counts them; a full room shows 0.
    namespace RoomLedger = Build_File::RoomLedger;
    // Built once, on the first call, as the text depends on neither the connection nor the search.
    // The left join keeps a room for which the occupancy select has no row. R is the alias set in
    // the rooms' table text, and the new column comes third, so ORDER BY 1, 2 still sorts by
    // description and code.
    static const ShownAfter bedsLeft{
        QStringLiteral(" LEFT OUTER JOIN ") + RoomLedger::occupancyByRoomSelect() +
            QStringLiteral(" O ON O.RoomID = R.RoomID"),
        QStringLiteral(", ") + RoomLedger::freeBedsExpression(QStringLiteral("R"), QStringLiteral("O")) +
            QStringLiteral(" AS \"Beds Left\"")};
    return lookup(db, rooms, text, limit, bedsLeft);
}
// ---- end of rooms ----
// ---- Services ----
QSqlQuery sp_Adm_SearchService(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, services, text, limit);
}
// ---- end of services ----
QSqlQuery sp_Adm_SearchAddress(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, addresses, text, limit);
}
QSqlQuery sp_Adm_SearchReligion(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, religions, text, limit);
}
QSqlQuery sp_Adm_SearchAllergy(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, allergies, text, limit);
}
QSqlQuery sp_Adm_SearchDiet(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, diets, text, limit);
}
QSqlQuery sp_Adm_SearchNationality(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, nationalities, text, limit);
}
QSqlQuery sp_Adm_SearchServiceClass(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, serviceClasses, text, limit);
}
QSqlQuery sp_Adm_SearchCompany(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, companies, text, limit);
}
QSqlQuery sp_Adm_SearchInsurance(const QSqlDatabase& db, const QString& text, int limit)
{
    return lookup(db, insurers, text, limit);
}

// The name is only compared with the known ones and never becomes SQL: from
// Patient_Data..sp_adm_staytype the pattern captures sp_adm_staytype, which gives sp_Adm_StayType.
LookupProcedure findLookupProcedure(const QString& qualifiedName)
{
    static const QRegularExpression name(QStringLiteral("^\\s*Patient_Data\\.{1,2}(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = name.match(qualifiedName);
    if (!m.hasMatch())
        return nullptr;
    static const struct {
        const char* name;
        LookupProcedure procedure;
    } known[] = {
        {"sp_Adm_SearchMedicare", &sp_Adm_SearchMedicare}, {"sp_Adm_SearchReferredFrom", &sp_Adm_SearchReferredFrom},
        {"sp_Adm_SearchPackage", &sp_Adm_SearchPackage},   {"sp_Adm_SearchAdmissionType", &sp_Adm_SearchAdmissionType},
        {"sp_Adm_SearchUser", &sp_Adm_SearchUser},         {"sp_Adm_NoticeOfAdm", &sp_Adm_NoticeOfAdm},
        {"sp_Adm_PatientClass", &sp_Adm_PatientClass},     {"sp_Adm_StayType", &sp_Adm_StayType},
        {"sp_Adm_SearchDoctor", &sp_Adm_SearchDoctor},   // doctors
        {"sp_Adm_SearchAffiliatedDoctor", &sp_Adm_SearchAffiliatedDoctor},
        {"sp_Adm_SearchRoom", &sp_Adm_SearchRoom},       // rooms
        {"sp_Adm_SearchService", &sp_Adm_SearchService}, // services
        {"sp_Adm_SearchAddress", &sp_Adm_SearchAddress},   {"sp_Adm_SearchReligion", &sp_Adm_SearchReligion},
        {"sp_Adm_SearchAllergy", &sp_Adm_SearchAllergy},   {"sp_Adm_SearchDiet", &sp_Adm_SearchDiet},
        {"sp_Adm_SearchNationality", &sp_Adm_SearchNationality},
        {"sp_Adm_SearchServiceClass", &sp_Adm_SearchServiceClass},
        {"sp_Adm_SearchCompany", &sp_Adm_SearchCompany},   {"sp_Adm_SearchInsurance", &sp_Adm_SearchInsurance},
    };
    const QString wanted = m.captured(1);
    for (const auto& k : known)
        if (wanted.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.procedure;
    return nullptr;
}

// The function must not be null, so a result of findLookupProcedure is checked before it is passed
// here. A blank text asks for the full list, and therefore counts as one match when the table
// offers a single row.
FirstMatch firstMatch(LookupProcedure lookup, const QSqlDatabase& db, const QString& text)
{
    QSqlQuery q = lookup(db, text, 2);
    const QSqlRecord record = q.record();
    // Found by name, so columns after the code do no harm. QSqlRecord ignores letter case, which
    // matters where the database turns the unquoted alias Description into small letters.
    const int codeColumn = record.indexOf(QStringLiteral("code"));
    const int descriptionColumn = record.indexOf(QStringLiteral("Description"));
    FirstMatch m;
    while (m.rows < 2 && q.next()) {
        if (m.rows == 0) {
            m.code = q.value(codeColumn);
            m.description = q.value(descriptionColumn);
        }
        ++m.rows;
    }
    q.finish();
    // With two rows the first one's values are already taken; they are cleared so that one of
    // several is not mistaken for the match.
    if (m.rows != 1)
        m.code = m.description = QVariant();
    return m;
}

} // namespace Patient_Data
