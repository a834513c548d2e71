#include "admission/rules/FormData.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace admission {

namespace {

const QRegularExpression& word()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

[[noreturn]] void refuse(const QString& what, const QString& name)
{
    throw db::DbError(QStringLiteral("%1 \"%2\" is not a name the form looks up.").arg(what, name));
}

// "Build_file..tbcoCompany" or "Build_File.tbCoCompany" -> "Build_File.tbcoCompany".
QString tableName(const QString& table)
{
    QString t = table.trimmed();
    t.replace(QStringLiteral(".."), QStringLiteral("."));
    const QStringList parts = t.split(QLatin1Char('.'));
    if (parts.size() != 2 || !word().match(parts.at(1)).hasMatch())
        refuse(QStringLiteral("The table"), table);
    for (const QString& database : db::hospitalDatabases())
        if (database.compare(parts.at(0), Qt::CaseInsensitive) == 0)
            return database + QLatin1Char('.') + parts.at(1);
    refuse(QStringLiteral("The table"), table);
}

// A column, or an expression of columns and quoted texts joined by "+" or "||" (with parentheses,
// commas and ISNULL); "+" and ISNULL become the engines' "||" and COALESCE.
QString columnExpression(const QString& column)
{
    static const QRegularExpression token(QStringLiteral(
        R"(\s+|'[^']*'|[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?|[0-9]+(\.[0-9]+)?|\|\||[+(),])"));
    QString out;
    qsizetype at = 0;
    bool any = false;
    while (at < column.size()) {
        const QRegularExpressionMatch m =
            token.match(column, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            refuse(QStringLiteral("The column"), column);
        const QString t = m.captured(0);
        if (t == u"+")
            out += QStringLiteral("||");
        else if (t.compare(QLatin1String("isnull"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("COALESCE");
        else
            out += t;
        any = any || !t.trimmed().isEmpty();
        at += m.capturedLength();
    }
    if (!any)
        refuse(QStringLiteral("The column"), column);
    return out.trimmed();
}

QString firstValue(QSqlQuery& q)
{
    if (!q.next())
        return QStringLiteral("");
    const QVariant v = q.value(0);
    return v.isNull() ? QStringLiteral("") : v.toString();
}

} // namespace

QString GetDataStatement(const QString& table, const QString& column, const QString& keyColumn)
{
    const QString key = keyColumn.trimmed();
    if (!word().match(key).hasMatch())
        refuse(QStringLiteral("The key column"), keyColumn);
    return QStringLiteral("SELECT ") + columnExpression(column) + QStringLiteral(" FROM ") + tableName(table) +
           QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
}

QString GetData(const QSqlDatabase& db, const QString& table, const QString& column, const QString& keyColumn,
                const QString& keyValue)
{
    if (keyValue.trimmed().isEmpty())
        return QStringLiteral("");
    const QString sql = GetDataStatement(table, column, keyColumn) + db::Dialect(db).limit(1);
    QSqlQuery q = db::exec(db, sql, {keyValue});
    return firstValue(q);
}

QString GetDataSql(const QSqlDatabase& db, const QString& tail, const QVariantList& values)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT ") + tail + db::Dialect(db).limit(1), values);
    return firstValue(q);
}

QString StationOfRoom(const QSqlDatabase& db, const QString& roomId)
{
    return GetDataSql(db,
                      QStringLiteral("S.Station FROM Build_File.tbCoRoom R LEFT OUTER JOIN Build_File.tbCoStation S "
                                     "ON R.StationID = S.StationID WHERE R.RoomID = ?"),
                      {roomId});
}

QString DietRemark(const QSqlDatabase& db, const QString& dietId)
{
    return db::scalar(db, QStringLiteral("SELECT Remark FROM Build_File.tbCoDiet WHERE DietID = ?"), {dietId.trimmed()})
        .toString();
}

MotherContact ReadMotherContact(const QSqlDatabase& db, const QString& motherIDNum)
{
    QSqlQuery q = db::exec(
        db,
        QStringLiteral(
            "SELECT COALESCE(B.LastName, '') || ', ' || COALESCE(B.FirstName, '') || ' ' || "
            "CASE WHEN TRIM(COALESCE(B.MiddleName, '')) = '' THEN '' ELSE SUBSTR(B.MiddleName, 1, 1) || '.' END "
            "AS MothersName, B.Occupation, "
            "TRIM(COALESCE(B.HouseStreet, '') || ' ' || COALESCE(B.Barangay, '') || ' ' || COALESCE(D.Town, '') || "
            "',' || COALESCE(D.Province, '')) AS MotherAddress, B.TelNum, C.Employer "
            "FROM Patient_Data.tbPatient A "
            "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Patient_Data.tbMaster2 C ON B.HospNum = C.HospNum "
            "LEFT OUTER JOIN Build_File.tbCoAddress D ON B.ZipCode = D.ZipCode "
            "WHERE A.IDNum = ?"),
        {motherIDNum.trimmed()});
    MotherContact m;
    if (!q.next())
        return m;
    m.found = true;
    m.name = q.value(0).toString();
    m.occupation = db::trimmedText(q.value(1));
    m.address = db::trimmedText(q.value(2));
    m.telephone = db::trimmedText(q.value(3));
    m.employer = db::trimmedText(q.value(4));
    return m;
}

QDateTime CurrentDate(const QSqlDatabase& db)
{
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbHospitalInfo") + db::Dialect(db).limit(1))
             .isValid())
        throw db::DbError(QStringLiteral("The hospital information (Patient_Data.tbHospitalInfo) has no row; the "
                                         "server's date cannot be read."));
    return db::serverNow(db);
}

} // namespace admission
