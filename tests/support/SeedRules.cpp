/*
 * Inserts and updates the rows that tests of the admission rules start from, one helper per kind
 * of record. Each helper takes an open connection, does its statements inside its own
 * db::Transaction and commits last, so an exception from a statement leaves before the commit.
 * Values are bound as parameters, and an absent value is bound as a NULL that still carries its
 * column's type. The helpers share no state.
 */
#include "SeedRules.h"

#include "platform/db/Transaction.h"

namespace testsupport::seed {

namespace {

// Null and empty strings both become NULL, so a caller that must store an empty text has to bypass
// this overload.
QVariant orNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Only nullopt becomes NULL; a zero is a value and stays one, so the default `others = 0` is
// stored as 0.
QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

} // namespace

void charge(const QSqlDatabase& db, const QString& idNum, const QDateTime& transDate, const Charge& c)
{
    db::Transaction tx(db);
    // There is no default branch: a Source added without a case here would commit without
    // inserting a row.
    switch (c.source) {
    case Charge::Source::DailyBill:
        // refnum skips orNull so that an empty reference number stays distinct from NULL: "" is
        // bound as empty text, nullopt as NULL.
        db::exec(db,
                 QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, Amount) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {idNum, db::toDb(transDate), orNull(c.revenueId),
                  c.refnum ? QVariant(*c.refnum) : QVariant(QMetaType::fromType<QString>()), c.amount});
        break;
    case Charge::Source::StockCard:
        // revenueId and refnum are ignored for this source; the item and the quantity of 1 are
        // fixed.
        db::exec(db,
                 QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, TransDate, ItemID, Quantity, Amount) "
                                "VALUES (?, ?, 'PARA500', 1, ?)"),
                 {idNum, db::toDb(transDate), c.amount});
        break;
    case Charge::Source::CashAssessment:
        db::exec(db,
                 QStringLiteral("INSERT INTO Billing.tbCashAssessment (IdNum, TransDate, RevenueID, Amount) "
                                "VALUES (?, ?, ?, ?)"),
                 {idNum, db::toDb(transDate), orNull(c.revenueId), c.amount});
        break;
    }
    tx.commit();
}

void nurseCommunication(const QSqlDatabase& db, const QString& idNum, const std::optional<QString>& recordStatus)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNurseCommunicationFile (IdNum, RevenueID, Description, NurseID, "
                            "RecordStatus) VALUES (?, 'DIET', 'SOFT DIET', 'N023', ?)"),
             {idNum, recordStatus ? QVariant(*recordStatus) : QVariant(QMetaType::fromType<QString>())});
    tx.commit();
}

void philHealthBenefits(const QSqlDatabase& db, const QString& idNum, const PhilHealthBenefits& b)
{
    db::Transaction tx(db);
    // With no matching patient the result is invalid, and the insert below binds NULL for HospNum
    // instead of stopping.
    const QVariant hospNum =
        db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    db::exec(db,
             QStringLiteral("INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, PHICNum, MemberType, MedRoomBoard, "
                            "MedDrug, MedOthers, MedOR) VALUES (?, ?, ?, 'M', ?, ?, ?, ?)"),
             {idNum, hospNum.isValid() ? hospNum : QVariant(QMetaType::fromType<QString>()), orNull(b.phicNum),
              orNull(b.roomBoard), orNull(b.drug), orNull(b.others), orNull(b.operatingRoom)});
    tx.commit();
}

void phicType(const QSqlDatabase& db, const QString& code, const QString& description, bool member)
{
    db::Transaction tx(db);
    db::exec(db,
             QStringLiteral("INSERT INTO MEDICARE.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES (?, ?, ?)"),
             {code, description, member ? 1 : 0});
    tx.commit();
}

void doctorRecord(const QSqlDatabase& db, const QString& doctorId, const DoctorRecord& d)
{
    db::Transaction tx(db);
    // The specialisation goes in before the doctor refers to it, with its ID doubling as its name.
    // With an empty ID, serviceId is unused.
    if (!d.specializationId.isEmpty())
        db::exec(db,
                 QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization, "
                                "ServiceID) VALUES (?, ?, ?)"),
                 {d.specializationId, d.specializationId, orNull(d.serviceId)});
    // All six columns are overwritten, so a field left empty clears what the doctor had. An
    // unknown doctorId matches no row and raises no error.
    db::exec(db,
             QStringLiteral("UPDATE Build_File.tbCoDoctor SET CategoryID = ?, PRC = ?, PhilhealthNum = ?, "
                            "PRCDateExpired = ?, PHICExpireDate = ?, SpecializationID = ? WHERE DoctorID = ?"),
             {orNull(d.category), orNull(d.prc), orNull(d.phicNum), db::toDb(d.prcExpires), db::toDb(d.phicExpires),
              orNull(d.specializationId), doctorId});
    tx.commit();
}

} // namespace testsupport::seed
