/*
 * Builds and runs the form's look-ups, turning a missing row or a Null into empty text. Table and
 * column names become part of the SQL text, so they pass through word, tableName and
 * columnExpression first, while key values are bound. GetDataStatement keeps each finished
 * statement for its thread; GetData runs one alone, and GetDataAll joins several as subqueries of
 * a single SELECT. The mother's details come from one wide join read by column position, and the
 * clock is read only after a check that the hospital's row exists.
 */
#include "admission/rules/FormData.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QHash>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlQuery>

namespace admission {

namespace {

// Admits no dot, quote or blank inside a name, which is what lets the names go into the statement
// unquoted.
const QRegularExpression& word()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// Marked noreturn because tableName ends in a call to it with no value to return.
[[noreturn]] void refuse(const QString& what, const QString& name)
{
    throw db::DbError(QStringLiteral("%1 \"%2\" is not a name the form looks up.").arg(what, name));
}

// "Build_file..tbcoCompany" or "Build_File.tbCoCompany" -> "Build_File.tbcoCompany".
QString tableName(const QString& table)
{
    QString t = table.trimmed();
    // Without this, the two-dot form would split into three parts, the middle one empty, and be
    // refused below.
    t.replace(QStringLiteral(".."), QStringLiteral("."));
    const QStringList parts = t.split(QLatin1Char('.'));
    if (parts.size() != 2 || !word().match(parts.at(1)).hasMatch())
        refuse(QStringLiteral("The table"), table);
    // The answer takes the database's spelling from this list, so callers may write it in any
    // letter case.
    for (const QString& database : db::hospitalDatabases())
        if (database.compare(parts.at(0), Qt::CaseInsensitive) == 0)
            return database + QLatin1Char('.') + parts.at(1);
    refuse(QStringLiteral("The table"), table);
}

// A column, or an expression of columns and quoted texts joined by "+" or "||" (with parentheses,
// commas and ISNULL); "+" and ISNULL become the engines' "||" and COALESCE.
QString columnExpression(const QString& column)
{
    // Splits the expression into blanks, quoted texts, names with an optional qualifier, numbers
    // and joining marks. For example, LastName + ', ' + ISNULL(FirstName,'') comes out as LastName
    // || ', ' || COALESCE(FirstName,'').
    static const QRegularExpression token(QStringLiteral(
        R"(\s+|'[^']*'|[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?|[0-9]+(\.[0-9]+)?|\|\||[+(),])"));
    QString out;
    qsizetype at = 0;
    bool any = false;
    while (at < column.size()) {
        // The match must begin exactly at the current offset. An unanchored search would skip over
        // a character no token covers, such as a semicolon, instead of refusing the whole
        // expression.
        const QRegularExpressionMatch m =
            token.match(column, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            refuse(QStringLiteral("The column"), column);
        const QString t = m.captured(0);
        // A quoted text arrives as one token, so a plus sign inside the quotes is left as it is.
        if (t == u"+")
            out += QStringLiteral("||");
        else if (t.compare(QLatin1String("isnull"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("COALESCE");
        else
            out += t;
        // Blanks alone match the token pattern, so this flag is what gets an empty or blank column
        // refused.
        any = any || !t.trimmed().isEmpty();
        at += m.capturedLength();
    }
    if (!any)
        refuse(QStringLiteral("The column"), column);
    return out.trimmed();
}

// The first column of the first row as text; no row, or a Null, gives "".
QString firstValue(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("") : v.toString();
}

} // namespace

QString GetDataStatement(const QString& table, const QString& column, const QString& keyColumn)
{
    // The names come from the program's own code, so there are few of them: each statement is made
    // once (per thread) and looked up after that, rather than taken apart again at every look-up.
    thread_local QHash<QString, QString> made;
    // The separator keeps different triples apart: without it, "ab" with "c" and "a" with "bc"
    // would share one cache key.
    const QString names = table + QChar(0x1F) + column + QChar(0x1F) + keyColumn;
    const auto found = made.constFind(names);
    if (found != made.constEnd())
        return *found;
    const QString key = keyColumn.trimmed();
    if (!word().match(key).hasMatch())
        refuse(QStringLiteral("The key column"), keyColumn);
    const QString sql = QStringLiteral("SELECT ") + columnExpression(column) + QStringLiteral(" FROM ") +
                        tableName(table) + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
    // Reached only when all three names passed, since a refusal throws earlier; a refused name is
    // therefore checked again at each call.
    made.insert(names, sql);
    return sql;
}

QString GetData(const QSqlDatabase& db, const QString& table, const QString& column, const QString& keyColumn,
                const QString& keyValue)
{
    // A key that cannot be searched returns here, before the names are checked or a statement is
    // made.
    if (keyValue.trimmed().isEmpty() || db::unsearchable(keyValue))
        return QStringLiteral("");
    // The row limit depends on the connection's dialect, so it is added here and kept out of the
    // cached statement, which is shared by the thread's connections.
    const QString sql = GetDataStatement(table, column, keyColumn) + db::Dialect(db).limit(1);
    return firstValue(db::scalar(db, sql, {keyValue}));
}

CodeLookUp DataLookUpOf(const QString& table, const QString& column, const QString& keyColumn, const QString& keyValue)
{
    // Leaves the row limit off, because GetDataAll adds it inside each subquery.
    return {GetDataStatement(table, column, keyColumn), keyValue, tableName(table)};
}

QStringList GetDataAll(const QSqlDatabase& db, const QList<CodeLookUp>& lookUps)
{
    // Filled with empty texts at full length, so the early return below still gives one answer per
    // look-up.
    QStringList values(lookUps.size(), QStringLiteral(""));
    const auto searched = [](const QString& key) { return !key.trimmed().isEmpty() && !db::unsearchable(key); };
    if (std::none_of(lookUps.begin(), lookUps.end(), [&](const CodeLookUp& l) { return searched(l.keyValue); }))
        return values;
    // One value per look-up, each the first row of its own subquery: a key that finds no row (or one
    // bound as Null, which equals nothing) gives Null in its place and the others theirs.
    const QString limit = db::Dialect(db).limit(1);
    QStringList columns;
    QVariantList keys;
    for (const CodeLookUp& l : lookUps) {
        // Two look-ups become SELECT (first), (second). Columns and keys grow in the same step, so
        // the n-th mark, the n-th key and the n-th value all belong to look-up n.
        columns << QLatin1Char('(') + l.statement + limit + QLatin1Char(')');
        // An unsearchable key is still bound, as a Null text, because dropping it would shift the
        // later keys onto the wrong marks.
        keys << (searched(l.keyValue) ? QVariant(l.keyValue) : QVariant(QMetaType::fromType<QString>()));
    }
    const db::RowValues row = db::readRowValues(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), keys);
    // The second bound covers a row with fewer values than look-ups; the places left over keep
    // their empty text.
    for (qsizetype i = 0; i < values.size() && i < row.values.size(); ++i)
        values[i] = firstValue(row.values.at(i));
    return values;
}

QString GetDataSql(const QSqlDatabase& db, const QString& tail, const QVariantList& values)
{
    // The limit goes after the tail, so a tail must not end with a row limit of its own.
    return firstValue(db::scalar(db, QStringLiteral("SELECT ") + tail + db::Dialect(db).limit(1), values));
}

namespace {
// Written without its SELECT because GetDataSql puts that in front itself, while
// StationOfRoomLookUp has to add it. The outer join keeps a room whose station is missing, giving
// Null.
const QString kStationOfRoom = QStringLiteral("S.Station FROM Build_File.tbCoRoom R LEFT OUTER JOIN Build_File.tbCoStation "
                                              "S ON R.StationID = S.StationID WHERE R.RoomID = ?");
} // namespace

QString StationOfRoom(const QSqlDatabase& db, const QString& roomId)
{
    return GetDataSql(db, kStationOfRoom, {roomId});
}

CodeLookUp StationOfRoomLookUp(const QString& roomId)
{
    return {QStringLiteral("SELECT ") + kStationOfRoom, roomId, QStringLiteral("Build_File.tbCoRoom")};
}

QString DietRemark(const QSqlDatabase& db, const QString& dietId)
{
    if (db::unsearchable(dietId))
        return {}; // no diet has such a code
    // The code is trimmed before it is bound, unlike the keys of GetData, which are bound as
    // typed.
    return db::scalar(db, QStringLiteral("SELECT Remark FROM Build_File.tbCoDiet WHERE DietID = ?"), {dietId.trimmed()})
        .toString();
}

bool MotherIsConfidential(const QSqlDatabase& db, const MotherDetails& mother)
{
    // The tests run left to right, so the database is asked only for a mother who was found and
    // has a hospital number.
    return mother.found && !mother.HospNum.isEmpty() && Patient_Data::IsConfidentialPatient(db, mother.HospNum);
}

MotherDetails ReadMotherDetails(const QSqlDatabase& db, const QString& motherIDNum)
{
    MotherDetails m;
    const QString key = motherIDNum.trimmed();
    if (key.isEmpty())
        return m;
    // The columns are read by position below, so adding or moving one means renumbering the t()
    // calls; A.HospNum comes last, at 33. The outer joins keep the admission's row when a joined
    // table has none, leaving those texts empty. C is reached through B, so without a tbMaster row
    // its columns are empty too.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral(
            "SELECT B.LastName, B.FirstName, B.MiddleName, B.Occupation, B.HouseStreet, B.Barangay, B.ZipCode, "
            "B.TelNum, D.Town, D.Province, C.Employer, C.NationalityID, C.ReligionID, "
            "C.Spouse, C.SpouseAddress, C.SpouseTelNum, C.SpousePosition, C.SpouseEmpName, "
            "C.ContactName, C.ContactAddress, C.ContactRelation, C.ContactTelNum, "
            "E.InformantName, E.InformantAddress, E.InformantOccupation, E.InformantRelation, E.InformantTelNum, "
            "F.GuarantorName, F.GuarantorAddress, F.GuarantorEmployer, F.GuarantorOccupation, F.GuarantorRelation, "
            "F.GuarantorTelNum, A.HospNum "
            "FROM Patient_Data.tbPatient A "
            "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Patient_Data.tbMaster2 C ON B.HospNum = C.HospNum "
            "LEFT OUTER JOIN Build_File.tbCoAddress D ON B.ZipCode = D.ZipCode "
            "LEFT OUTER JOIN Patient_Data.tbPatientInformant E ON A.IDNum = E.IDNum "
            "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor F ON A.IDNum = F.IDNum "
            "WHERE A.IDNum = ?"),
        {key});
    if (!q.next())
        return m;
    auto t = [&q](int i) { return db::trimmedText(q.value(i)); };
    m.found = true;
    // Taken from the admission's own row, so it does not depend on the tbMaster join finding
    // anything.
    m.HospNum = t(33);
    const QString middle = t(2);
    // CRUZ, ANA and BELLO give "CRUZ, ANA B."; without a middle name the blank left at the end is
    // trimmed away.
    m.MothersName = (t(0) + QStringLiteral(", ") + t(1) + QLatin1Char(' ') +
                     (middle.isEmpty() ? QString() : middle.left(1) + QLatin1Char('.')))
                        .trimmed();
    m.Occupation = t(3);
    m.HouseStreet = t(4);
    m.Barangay = t(5);
    m.ZipCode = t(6);
    m.TelNum = t(7);
    // The comma is added only when both parts exist: a town and a province give "town,province",
    // either one alone stands without a comma.
    m.BabyAddress = t(8).isEmpty() || t(9).isEmpty() ? t(8) + t(9) : t(8) + QLatin1Char(',') + t(9);
    m.MotherAddress = Patient_Data::completeAddressText({m.HouseStreet, m.Barangay, t(8), t(9)});
    m.Employer = t(10);
    m.NationalityID = t(11);
    m.ReligionID = t(12);
    m.Spouse = t(13);
    m.SpouseAddress = t(14);
    m.SpouseTelNum = t(15);
    m.SpousePosition = t(16);
    m.SpouseEmpName = t(17);
    m.ContactName = t(18);
    m.ContactAddress = t(19);
    m.ContactRelation = t(20);
    m.ContactTelNum = t(21);
    m.InformantName = t(22);
    m.InformantAddress = t(23);
    m.InformantOccupation = t(24);
    m.InformantRelation = t(25);
    m.InformantTelNum = t(26);
    m.GuarantorName = t(27);
    m.GuarantorAddress = t(28);
    m.GuarantorEmployer = t(29);
    m.GuarantorOccupation = t(30);
    m.GuarantorRelation = t(31);
    m.GuarantorTelNum = t(32);
    return m;
}

QDateTime CurrentDate(const QSqlDatabase& db)
{
    // Selecting a constant makes the result depend only on whether a row exists, not on what its
    // columns hold; an invalid value means no row came back.
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbHospitalInfo") + db::Dialect(db).limit(1))
             .isValid())
        throw db::DbError(QStringLiteral("The hospital information (Patient_Data.tbHospitalInfo) has no row; the "
                                         "server's date cannot be read."));
    return db::serverNow(db);
}

} // namespace admission
