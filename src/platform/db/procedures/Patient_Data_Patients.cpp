#include "platform/db/procedures/Patient_Data_Patients.h"

#include "platform/db/Dialect.h"

namespace Patient_Data {

QSqlQuery sp_Adm_ValidateLastName(const QSqlDatabase& db, const QString& name)
{
    // Names are stored upper-case; the engines fold the case of ASCII letters only, so the name is
    // upper-cased here (Ñ and accented letters included).
    const QString upper = name.trimmed().toUpper();
    QString stored = upper;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    return db::exec(db,
                    QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName FROM Patient_Data.tbMaster "
                                   "WHERE ? <> '' AND (UPPER(LastName) IN (?, ?) OR UPPER(MiddleName) IN (?, ?)) "
                                   "ORDER BY HospNum") +
                        db::Dialect(db).limit(1),
                    {upper, upper, stored, upper, stored});
}

} // namespace Patient_Data
