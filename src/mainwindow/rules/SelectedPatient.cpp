#include "mainwindow/rules/SelectedPatient.h"

#include "platform/db/Database.h"

namespace selectedpatient {

bool IsPatientBlacklisted(const QSqlDatabase& db, const QString& hospNum)
{
    const QString number = hospNum.trimmed();
    if (number.isEmpty())
        return false;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT PatientStatus FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                           {number});
    if (!q.next())
        return false;   // no master record: nothing marks the patient
    return q.value(0).toString().trimmed() == QLatin1String("B");
}

QString GetOPDIDNum(const QSqlDatabase& db, const QString& idNum)
{
    const QVariant v = db::scalar(db,
                                  QStringLiteral("SELECT COALESCE(OPDIDNum, '') FROM Patient_Data.tbPatient "
                                                 "WHERE IDNum = ? LIMIT 1"),
                                  {idNum});
    return v.isValid() ? v.toString() : QString();
}

bool IsPhilHealthMember(const QSqlDatabase& db, const QString& idNum)
{
    return db::scalar(db, QStringLiteral("SELECT 1 FROM MEDICARE.tbMedActual WHERE IDNum = ? LIMIT 1"),
                      {idNum.trimmed()})
        .isValid();
}

} // namespace selectedpatient
