#include "platform/classlib/PatientSearch.h"

#include "platform/classlib/Confidentiality.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"

#include "platform/db/Rows.h"

namespace classlib {

namespace {

// A name typed, as the names are stored (upper-case), and its spelling with the admission form's
// backquote for an apostrophe when it differs: either finds the patient.
QStringList storedForms(const QString& typed)
{
    const QString upper = typed.trimmed().toUpper();
    if (upper.isEmpty())
        return {};
    QString stored = upper;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    return stored == upper ? QStringList{upper} : QStringList{upper, stored};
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
    const QString columns =
        QStringLiteral(
            "M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, "
            "(SELECT MAX(P.AdmDate) FROM Patient_Data.tbPatient P WHERE P.HospNum = M.HospNum) AS LastAdmission, "
            "CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient C WHERE C.HospNum = M.HospNum "
            "AND C.DcrDate IS NULL) THEN 1 ELSE 0 END AS Confined, ") +
        confidential + QStringLiteral(" AS Confidential");
    // The search's conditions but the last name's: the beginning of the first name, the birth date.
    QString others;
    QVariantList otherParams;
    if (const QStringList firstForms = storedForms(criteria.firstName); !firstForms.isEmpty()) {
        QStringList either;
        for (const QString& form : firstForms) {
            either << d.likeNoCasePlanned(QStringLiteral("M.FirstName"));
            otherParams << db::Dialect::likePrefixValue(form);
        }
        others += QStringLiteral(" AND (") + either.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (criteria.birthDate.isValid()) {
        others += QStringLiteral(" AND M.BirthDate >= ? AND M.BirthDate < ?");
        otherParams << db::toDb(criteria.birthDate.startOfDay())
                    << db::toDb(criteria.birthDate.addDays(1).startOfDay());
    }
    // By the names, then the hospital number; one row past the limit tells whether there are more.
    const QString order = QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, HospNum") + d.limit(limit + 1);
    const QString byName =
        QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum") + d.limit(limit + 1);
    // The patients shown whole (for a clerk who may not see confidential patients, those who are not),
    // read in the order of the names' index as far as the limit: a last name searched in the two halves
    // of its match, each walked from where it begins.
    const QString shownWhole =
        mayViewConfidential ? QString() : QStringLiteral(" AND ") + confidential + QStringLiteral(" <> 1");
    const QStringList lastForms = storedForms(criteria.lastName);
    QString sql;
    QVariantList params;
    if (lastForms.isEmpty()) {
        sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Patient_Data.tbMaster M WHERE 1 = 1") +
              others + shownWhole + byName;
        params = otherParams;
    } else {
        QStringList halves;
        for (const bool exactly : {true, false}) {
            QString half = QStringLiteral("SELECT * FROM (SELECT ") + columns + QStringLiteral(" FROM ");
            const bool narrowed = Patient_Data::appendLastNameHalfSource(d, lastForms, exactly, half, params);
            half += QStringLiteral(" WHERE 1 = 1");
            if (!narrowed)
                Patient_Data::appendLastNameHalf(d, QStringLiteral("M.LastName"), lastForms, exactly, half, params);
            half += others + shownWhole + byName + (exactly ? QStringLiteral(") H1") : QStringLiteral(") H2"));
            params << otherParams;
            halves << half;
        }
        sql = QStringLiteral("SELECT * FROM (") + halves.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") B") +
              order;
    }
    if (!mayViewConfidential) {
        // A clerk who may not see confidential patients: apart from those shown whole, the confidential
        // ones she finds, by the whole name only as in the main window's list (or by a birth date alone),
        // looked for among the patients ever marked confidential and shown masked. Together they are
        // ordered by the names as shown, so that a masked row stands where its masked names sort, not
        // where the names it hides would.
        QString masked = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                         Patient_Data::ConfidentialPatientsTable +
                         (d.isPostgres() ? QStringLiteral(" FP INNER JOIN ") : QStringLiteral(" FP CROSS JOIN ")) +
                         QStringLiteral("Patient_Data.tbMaster M ON M.HospNum = FP.HospNum WHERE 1 = 1") + others;
        QVariantList maskedParams = otherParams;
        sql = QStringLiteral("SELECT * FROM (SELECT * FROM (") + sql + QStringLiteral(") W");
        if (Patient_Data::appendConfidentialFound(
                d, {confidential, QStringLiteral("FP.LastName"), QStringLiteral("FP.FirstName")}, criteria.lastName,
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
    // Read through the engine's own reader: PostgreSQL plans it for the names typed, so that the lowered
    // names' index serves the case-blind half.
    db::Rows q = db::read(db, sql, params);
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
