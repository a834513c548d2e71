#include "platform/db/procedures/Patient_Data_Admissions.h"

#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace Patient_Data {

std::optional<AddedInfo> sp_Adm_LoadAddedInfo(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT T.AdmissionType, K.Package "
                                          "FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                                          "LEFT OUTER JOIN Build_File.tbCoAdmissionType T "
                                          "ON T.AdmissionTypeID = P.AdmType "
                                          "LEFT OUTER JOIN Build_File.tbCoPackage K ON K.PackageID = P2.PackageID "
                                          "WHERE P.IDNum = ?"),
                           {idNum});
    if (!q.next())
        return std::nullopt;
    AddedInfo info;
    info.AdmissionType = q.value(0).isNull() ? QString() : q.value(0).toString();
    info.Package = q.value(1).isNull() ? QString() : q.value(1).toString();
    return info;
}

namespace {

// The rows that name an admission by its number, besides its own row: table and column. A table that
// a later part of the program keys by the admission number joins this list.
struct AdmissionKey {
    const char* table;
    const char* column;
    // The hospital's other desk programs write the table, and may store the number with blanks after
    // it: those rows name the admission too (db::Dialect::paddedKeyCondition).
    bool paddedByOthers = false;
};
constexpr AdmissionKey kAdmissionKeys[] = {
    {"Patient_Data.tbPatient2", "IDNum"},
    {"Patient_Data.tbPatient", "MotherIDNum"},
    {"Patient_Data.tbMasterHist", "VER"},
    {"Patient_Data.tbMaster2Hist", "VER"},
    {"Patient_Data.tbAdmPatientInfoUpdate", "IDNum"},
    {"Patient_Data.tbEr_Admitting_Communication", "IDNum"},
    {"Station.tbPatientProblem", "IDNum"},
    {"Station.tbNurseDischargeNotice", "IDNum"},
    {"Station.tbRoomTransferRequest", "IDNum"},
    {"Billing.BillingOthersSOA", "IDNum"},
    {"Billing.BillingDrugsSOA", "IDNum"},
    {"Billing.tbConsolidatedAccount", "IDNum"},
    {"MEDICARE.tbMedActual", "IDNum"},
    // The charges and the nursing stations' items the admission rules read.
    {"Billing.tbBillDailyBill", "IdNum"},
    {"Billing.tbCashAssessment", "IdNum"},
    {"Inventory.tbInvStockCard", "IdNum"},
    {"Station.tbNurseCommunicationFile", "IdNum", true},
};

} // namespace

void sp_Adm_UpdateIDNum(const QSqlDatabase& db, const QString& newIDNum, const QString& oldIDNum)
{
    const QString to = newIDNum.trimmed();
    const QString from = oldIDNum.trimmed();
    if (to.isEmpty())
        throw db::DbError(QStringLiteral("The new admission number is empty."));
    db::Transaction tx(db);
    // The admission's own row first: a taken number is refused here by the key, before anything moved.
    if (db::exec(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET IDNum = ? WHERE IDNum = ?"), {to, from})
            .numRowsAffected() != 1)
        throw db::DbError(QStringLiteral("There is no admission %1.").arg(from));
    for (const AdmissionKey& k : kAdmissionKeys) {
        const QString table = QString::fromLatin1(k.table);
        const QString column = QString::fromLatin1(k.column);
        db::exec(db,
                 QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE ") +
                     (k.paddedByOthers ? db::Dialect::paddedKeyCondition(column) : column + QStringLiteral(" = ?")),
                 QVariantList{to} + (k.paddedByOthers ? db::Dialect::paddedKeyValues(from) : QVariantList{from}));
    }
    tx.commit();
}

int sp_Adm_DischargeOutPatient(const QSqlDatabase& db, const QString& visitIDNum, const QString& employeeCode)
{
    // Open: no discharge date, or the empty date of the out-patient programs (01/01/1900 or before).
    return db::exec(db,
                    QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = ?, DischargeClerk = ? "
                                   "WHERE IDNum = ? AND (DcrDate IS NULL OR DcrDate <= ?)"),
                    {db::toDb(db::serverNow(db)), employeeCode.trimmed(), visitIDNum.trimmed(),
                     db::toDb(QDate(1900, 1, 1).startOfDay())})
        .numRowsAffected();
}

} // namespace Patient_Data
