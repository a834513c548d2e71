#include "platform/classlib/PatientSearch.h"

#include "platform/classlib/Confidentiality.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include <QSqlQuery>

namespace classlib {

namespace {

// One name condition: the typed beginning, and its stored spelling (apostrophes as backquotes) when
// it differs.
void addNameCondition(const db::Dialect& d, const QString& column, const QString& typed, QString& sql,
                      QVariantList& params)
{
    const QString upper = typed.trimmed().toUpper();
    if (upper.isEmpty())
        return;
    QString stored = upper;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    const QString match = d.likeNoCase(column) + QStringLiteral(" ESCAPE '\\'");
    if (stored == upper) {
        sql += QStringLiteral(" AND ") + match;
        params << db::Dialect::likePrefixValue(upper);
    } else {
        sql += QStringLiteral(" AND (") + match + QStringLiteral(" OR ") + match + QLatin1Char(')');
        params << db::Dialect::likePrefixValue(upper) << db::Dialect::likePrefixValue(stored);
    }
}

} // namespace

PatientSearchResult FindPatients(const QSqlDatabase& db, const PatientSearchCriteria& criteria, int limit,
                                 bool mayViewConfidential)
{
    PatientSearchResult result;
    if (criteria.isEmpty() || limit <= 0)
        return result;
    const db::Dialect d(db);
    const QString confidential = Patient_Data::ConfidentialPatientExpression(QStringLiteral("M.HospNum"));
    const QString select =
        QStringLiteral(
            "SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, "
            "(SELECT MAX(P.AdmDate) FROM Patient_Data.tbPatient P WHERE P.HospNum = M.HospNum) AS LastAdmission, "
            "CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient C WHERE C.HospNum = M.HospNum "
            "AND C.DcrDate IS NULL) THEN 1 ELSE 0 END AS Confined, ") +
        confidential + QStringLiteral(" AS Confidential FROM Patient_Data.tbMaster M WHERE 1 = 1");
    QString found;
    QVariantList params;
    addNameCondition(d, QStringLiteral("M.LastName"), criteria.lastName, found, params);
    addNameCondition(d, QStringLiteral("M.FirstName"), criteria.firstName, found, params);
    if (criteria.birthDate.isValid()) {
        found += QStringLiteral(" AND M.BirthDate >= ? AND M.BirthDate < ?");
        params << db::toDb(criteria.birthDate.startOfDay()) << db::toDb(criteria.birthDate.addDays(1).startOfDay());
    }
    // By the names, then the hospital number; one row past the limit tells whether there are more.
    const QString byName =
        QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum") + d.limit(limit + 1);
    QString sql = select + found + byName;
    if (!mayViewConfidential) {
        // A clerk who may not see confidential patients: the patients shown whole, read in the order of
        // their names as far as the limit, and apart from them the confidential ones she finds, by the
        // whole name only as in the main window's list (or by a birth date alone), shown masked.
        // Together they are ordered by the names as shown, so that a masked row stands where its masked
        // names sort, not where the names it hides would.
        sql = QStringLiteral("SELECT * FROM (SELECT * FROM (") + select + found + QStringLiteral(" AND ") +
              confidential + QStringLiteral(" <> 1") + byName + QStringLiteral(") W");
        QString masked = select + found;
        QVariantList maskedParams = params;
        if (Patient_Data::appendConfidentialFound(
                d, {confidential, QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")}, criteria.lastName,
                criteria.firstName, masked, maskedParams)) {
            sql += QStringLiteral(" UNION ALL SELECT * FROM (") + masked + QStringLiteral(") C");
            params += maskedParams;
        }
        sql += QStringLiteral(") F ORDER BY ") +
               Patient_Data::ShownNameOrder(
                   d, QStringLiteral("F.Confidential"),
                   {QStringLiteral("F.LastName"), QStringLiteral("F.FirstName"), QStringLiteral("F.MiddleName")},
                   QStringLiteral("F.HospNum"), true) +
               d.limit(limit + 1);
    }
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        if (result.patients.size() == limit) {
            result.more = true;
            break;
        }
        FoundPatient p;
        p.hospNum = db::trimmedText(q.value(0));
        p.lastName = db::trimmedText(q.value(1));
        p.firstName = db::trimmedText(q.value(2));
        p.middleName = db::trimmedText(q.value(3));
        p.birthDate = db::fromDb(q.value(4)).date();
        p.sex = db::trimmedText(q.value(5));
        p.lastAdmission = db::fromDb(q.value(6));
        p.confined = q.value(7).toInt() == 1;
        p.confidential = q.value(8).toInt() == 1;
        for (QString* part : {&p.lastName, &p.firstName, &p.middleName})
            *part = confidential::ShownName(*part, p.confidential, mayViewConfidential);
        result.patients.append(p);
    }
    return result;
}

} // namespace classlib
