#include "platform/db/procedures/Patient_Data_Confidential.h"

namespace Patient_Data {

namespace {

// " column matches the whole name", in either spelling of an apostrophe.
void appendWholeName(const db::Dialect& d, const QString& column, const QString& name, QString& sql,
                     QVariantList& params)
{
    const QString whole = d.likeNoCase(QStringLiteral("TRIM(%1)").arg(column)) + QStringLiteral(" ESCAPE '\\'");
    QString stored = name;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    if (stored == name) {
        sql += whole;
        params << db::Dialect::likeWholeValue(name);
    } else {
        sql += QLatin1Char('(') + whole + QStringLiteral(" OR ") + whole + QLatin1Char(')');
        params << db::Dialect::likeWholeValue(name) << db::Dialect::likeWholeValue(stored);
    }
}

// "(the whole last name [AND the whole first name])" of what was typed (upper-cased, without its outer
// blanks); false, appending nothing, without a last name: a first name alone never finds a confidential
// row.
bool appendWholeNameMatch(const db::Dialect& d, const NameSearchColumns& columns, const QString& last,
                          const QString& first, QString& sql, QVariantList& params)
{
    if (last.isEmpty())
        return false;
    sql += QLatin1Char('(');
    appendWholeName(d, columns.lastName, last, sql, params);
    if (!first.isEmpty()) {
        sql += QStringLiteral(" AND ");
        appendWholeName(d, columns.firstName, first, sql, params);
    }
    sql += QLatin1Char(')');
    return true;
}

// Names are stored upper-case; the engines fold the case of ASCII letters only (Ñ).
QString typedName(const QString& name)
{
    return name.trimmed().toUpper();
}

// Whether the expression reads 1 on the row the key finds; false without a row.
bool readsOne(const QSqlDatabase& db, const QString& expression, const QString& fromWhere, const QString& key)
{
    const QVariant v = db::scalar(db, QStringLiteral("SELECT ") + expression + QLatin1Char(' ') + fromWhere,
                                  {key.trimmed()});
    return v.isValid() && v.toInt() == 1;
}

} // namespace

QString ConfidentialPatientExpression(const QString& hospNumColumn, bool inTable)
{
    // The patients never marked are told apart first, by the small table of those who were; the marks
    // are read from the index of the marked admissions. The tables inside are named apart from any a
    // caller names (a caller's FP.HospNum must not be read as the inner table's own column).
    const QString expression =
        QStringLiteral("CASE WHEN ") +
        (inTable ? QString()
                 : QStringLiteral("EXISTS (SELECT 1 FROM ") + ConfidentialPatientsTable +
                       QStringLiteral(" CPF WHERE CPF.HospNum = %1) AND ")) +
        QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbPatient CPA WHERE CPA.HospNum = %1 "
                       "AND EXISTS (SELECT 1 FROM Patient_Data.tbPatient2 CPM WHERE CPM.IDNum = CPA.IDNum "
                       "AND CPM.Confidential = 1) AND (CPA.DcrDate IS NULL OR CPA.AdmDate = "
                       "(SELECT MAX(CPL.AdmDate) FROM Patient_Data.tbPatient CPL WHERE CPL.HospNum = %1))) "
                       "THEN 1 ELSE 0 END");
    return expression.arg(hospNumColumn);
}

bool IsConfidentialPatient(const QSqlDatabase& db, const QString& hospNum)
{
    return readsOne(db, ConfidentialPatientExpression(QStringLiteral("M.HospNum")),
                    QStringLiteral("FROM Patient_Data.tbMaster M WHERE M.HospNum = ?"), hospNum);
}

void appendWholeNameCondition(const db::Dialect& d, const NameSearchColumns& columns, const QString& lastName,
                              const QString& firstName, bool mayViewConfidential, QString& sql, QVariantList& params)
{
    const QString last = typedName(lastName);
    const QString first = typedName(firstName);
    if (mayViewConfidential || (last.isEmpty() && first.isEmpty()))
        return;
    sql += QStringLiteral(" AND (") + columns.confidential + QStringLiteral(" <> 1");
    QString whole;
    QVariantList wholeParams;
    if (appendWholeNameMatch(d, columns, last, first, whole, wholeParams)) {
        sql += QStringLiteral(" OR ") + whole;
        params << wholeParams;
    }
    sql += QLatin1Char(')');
}

bool appendConfidentialFound(const db::Dialect& d, const NameSearchColumns& columns, const QString& lastName,
                             const QString& firstName, QString& sql, QVariantList& params)
{
    const QString last = typedName(lastName);
    const QString first = typedName(firstName);
    if (!last.isEmpty() || !first.isEmpty()) {
        sql += QStringLiteral(" AND ");
        if (!appendWholeNameMatch(d, columns, last, first, sql, params))
            return false;
    }
    // Last: the cheap tests of the names first.
    sql += QStringLiteral(" AND ") + columns.confidential + QStringLiteral(" = 1");
    return true;
}

namespace {
// The texts that sort from `text` on and no longer begin with it: `text` with its last character one
// code point on (the engines' binary order of characters); empty when there is none.
QString pastPrefix(const QString& text)
{
    QList<uint> points = text.toUcs4();
    while (!points.isEmpty()) {
        uint& last = points.last();
        if (last < 0x10FFFF) {
            ++last;
            if (last >= 0xD800 && last <= 0xDFFF) // a surrogate is no character: the next one is
                last = 0xE000;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
        }
        points.removeLast();
    }
    return {};
}
} // namespace

void appendLastNameHalf(const db::Dialect& d, const QString& column, const QStringList& forms, bool exactly,
                        QString& sql, QVariantList& params)
{
    if (forms.isEmpty())
        return;
    QStringList ranges, matches;
    QVariantList rangeParams, matchParams;
    for (const QString& form : forms) {
        const QString past = pastPrefix(form);
        ranges << (past.isEmpty() ? QStringLiteral("%1 >= ?").arg(column)
                                  : QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column));
        rangeParams << form;
        if (!past.isEmpty())
            rangeParams << past;
        matches << d.likeNoCasePlanned(column);
        matchParams << db::Dialect::likePrefixValue(form);
    }
    const auto any = [](const QStringList& terms) {
        return terms.size() == 1 ? terms.first()
                                 : QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    if (exactly) {
        // In the range, and matched as well: a range of a linguistic order (PostgreSQL's other than
        // "C") holds names of other beginnings. In a database of the "C" order the range is the match:
        // the match is then not asked, which PostgreSQL is told in the statement, so that it counts the
        // names in the range as they are and walks them in the index's order as far as the list needs
        // (weighing the match beside the range, it would think them a few and read and sort them all).
        sql += QStringLiteral(" AND ") + any(ranges) + QStringLiteral(" AND ");
        if (d.isPostgres())
            sql += QStringLiteral("(") + any(matches) +
                   QStringLiteral(" OR (SELECT datcollate IN ('C', 'POSIX', 'C.UTF-8', 'C.utf8') FROM pg_database "
                                  "WHERE datname = current_database()))");
        else
            sql += any(matches);
        params << rangeParams << matchParams;
        return;
    }
    // A name outside the range that the case-blind match takes holds a small letter: such names have an
    // index of their own.
    sql += QStringLiteral(" AND %1 <> upper(%1)").arg(column);
    sql += QStringLiteral(" AND ") + any(matches) + QStringLiteral(" AND NOT ") + any(ranges);
    params << matchParams << rangeParams;
}

bool appendLastNameHalfSource(const db::Dialect& d, const QStringList& forms, bool exactly, QString& sql,
                              QVariantList& params)
{
    if (exactly || !d.isPostgres() || forms.isEmpty()) {
        sql += QStringLiteral("Patient_Data.tbMaster M");
        return false;
    }
    sql += QStringLiteral("(SELECT * FROM Patient_Data.tbMaster M0 WHERE 1 = 1");
    appendLastNameHalf(d, QStringLiteral("M0.LastName"), forms, false, sql, params);
    // (OFFSET 0 keeps PostgreSQL from reading the narrowing into the statement around it.)
    sql += QStringLiteral(" OFFSET 0) M");
    return true;
}

QString ShownNameOrder(const db::Dialect& d, const QString& confidential, const QStringList& nameColumns,
                       const QString& numberColumn, bool masked)
{
    QStringList terms;
    for (const QString& column : nameColumns)
        terms << (masked ? QStringLiteral("CASE WHEN %1 = 1 THEN %2 ELSE %3 END")
                               .arg(confidential, d.replaceCharsAsterisks(column), column)
                         : column);
    terms << numberColumn;
    return terms.join(QStringLiteral(", "));
}

QString ConfidentialStayExpression(const QString& idNumColumn)
{
    // A revocation moves the admission's tbPatient2 row to tbPatient2_Revoke (its key, one row).
    return QStringLiteral("COALESCE((SELECT MAX(S2.Confidential) FROM Patient_Data.tbPatient2 S2 "
                          "WHERE S2.IDNum = TRIM(%1)), (SELECT S2R.Confidential FROM Patient_Data.tbPatient2_Revoke "
                          "S2R WHERE S2R.IDNum = TRIM(%1)), 0)")
        .arg(idNumColumn);
}

bool IsConfidentialStay(const QSqlDatabase& db, const QString& idNum)
{
    return readsOne(db, ConfidentialStayExpression(QStringLiteral("P.IDNum")),
                    QStringLiteral("FROM Patient_Data.tbPatient P WHERE P.IDNum = ?"), idNum);
}

QString ConfidentialNewbornExpression(const QString& admissionAlias)
{
    return QStringLiteral("CASE WHEN %1 = 1 OR %2 = 1 THEN 1 ELSE 0 END")
        .arg(ConfidentialStayExpression(admissionAlias + QStringLiteral(".IDNum")),
             ConfidentialStayExpression(admissionAlias + QStringLiteral(".MotherIDNum")));
}

} // namespace Patient_Data
