// The admission object's discharge: the admission's own discharge columns and its bed.
#include "platform/classlib/TAVRENClasses.h"

#include "platform/classlib/HandedDateTime.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Stays.h"
#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>

namespace classlib {

// Returns false with DischargeError set when the date cannot be read or the update changes no row,
// and throws when no transaction is open. The admission's update and the bed's release share the
// caller's transaction, so they are committed or rolled back together. roomID is not read: the
// release gets the admission number alone.
bool Admission::DischargePatient(const QString& idNum, QString& dischargeDate, QString& resultID,
                                 QString& dispositionID, const QString& employeeCode, const QString& roomID,
                                 const QString& doctorCode)
{
    Q_UNUSED(roomID)
    DischargeError.clear();
    AdmissionRevoked = false;
    const QSqlDatabase db = connection();
    if (db::transactionDepth(db) == 0)
        throw db::DbError(QStringLiteral("A discharge is recorded only inside the saving transaction."));
    const QString id = idNum.trimmed();
    const QDateTime at = parseHandedDateTime(dischargeDate);
    if (!at.isValid()) {
        DischargeError = QStringLiteral("The discharge date \"%1\" is not a date.").arg(dischargeDate);
        return false;
    }

    // Only a confined admission is written: two workstations never both discharge it.
    QString sql = QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, DischargeClerk = ?, ResultID = ?, "
                                 "DispositionID = ?");
    QVariantList params{db::toDb(at), db::textOrNull(employeeCode.trimmed()), db::textOrNull(resultID.trimmed()),
                        db::textOrNull(dispositionID.trimmed())};
    // A blank doctor code leaves the stored AttendingDr1 as it is. The code is added here, before
    // the admission number, because the values bind in the order of the question marks.
    if (!doctorCode.trimmed().isEmpty()) {
        sql += QStringLiteral(", AttendingDr1 = ?");
        params << doctorCode.trimmed();
    }
    sql += QStringLiteral(" WHERE IDNum = ? AND DcrDate IS NULL");
    params << id;
    const int changed = db::exec(db, sql, params).numRowsAffected();
    // No row changed means the admission is either discharged already or not in the table; the
    // lookup tells which, and only a missing one is checked for a revoke.
    if (changed != 1) {
        const bool known =
            db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {id}).isValid();
        if (known) {
            DischargeError = QStringLiteral("Admission %1 is already discharged.").arg(id);
        } else {
            AdmissionRevoked = Patient_Data::AdmissionRevoked(db, id);
            DischargeError = AdmissionRevoked ? Patient_Data::StayText::RevokedElsewhere(id)
                                              : Patient_Data::StayText::NoAdmission(id);
        }
        return false;
    }
    // Reached only once this call has discharged the admission, so a refused discharge leaves the
    // bed alone.
    Build_File::RoomLedger::release(db, id);

    // The object may hold another admission than the one discharged; its fields follow only when
    // the numbers match.
    if (IDNumber == id) {
        DischargeDate = at;
        Disposition = dispositionID.trimmed();
        DischargeClerk = employeeCode.trimmed();
        if (!doctorCode.trimmed().isEmpty())
            AttendingDoctor1 = doctorCode.trimmed();
    }
    return true;
}

} // namespace classlib
