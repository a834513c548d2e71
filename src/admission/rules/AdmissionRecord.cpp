/*
 * Reads an admission's row from Patient_Data.tbPatient by its number, either in full or only for
 * its stamp of EditDate, EditBy and DcrDate, and lists the table's columns. Both queries select
 * the whole row and look the columns up by name, so a column the database does not have reads as
 * no value and does not break the statement. ReadAdmissionRecord and ReadAdmissionStamp build the
 * stamp with the same stampOf, and AdmissionStampOf follows the same rules for a row that was
 * already read, so stamps from the three can be compared.
 */
#include "admission/rules/AdmissionRecord.h"

#include "admission/rules/StoredAdmission.h"

#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace admission {

namespace {

// A missing column and a stored NULL both give a null QString, so callers cannot tell the two
// apart.
QString recordText(const QSqlRecord& r, const char* column)
{
    const int i = r.indexOf(QString::fromLatin1(column));
    if (i < 0 || r.isNull(i))
        return {};
    const QVariant v = r.value(i);
    // QVariant would turn a boolean into "true" or "false"; the rest of the program works with "1"
    // and "0" for stored switches.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

// Keeps three states apart: on, off and not recorded, the last for NULL as well as for a missing
// column. Any number other than 0 counts as on, so a stored 2 reads as true.
std::optional<bool> switchOf(const QSqlRecord& r, const char* column)
{
    const int i = r.indexOf(QString::fromLatin1(column));
    if (i < 0 || r.isNull(i))
        return std::nullopt;
    return r.value(i).toInt() != 0;
}

// Expects a record that was really read, because it marks the stamp as found without checking. The
// callers deal with a missing row before they come here.
AdmissionStamp stampOf(const QSqlRecord& r)
{
    AdmissionStamp s;
    s.found = true;
    const int on = r.indexOf(QStringLiteral("EditDate"));
    // indexOf gives -1 for a column the table lacks; the date then stays as AdmissionStamp starts
    // it. DcrDate below is treated the same way.
    if (on >= 0)
        s.EditDate = db::fromDb(r.value(on));
    s.EditBy = recordText(r, "EditBy");
    const int dcr = r.indexOf(QStringLiteral("DcrDate"));
    if (dcr >= 0)
        s.DcrDate = db::fromDb(r.value(dcr));
    return s;
}

} // namespace

// The position in this list is the slot number in AdmissionRecord::Doctors: AttendingDr1 is slot
// 0, AdmittingDr slot 5, ReferringDr slot 6 and ReferringDr5 slot 10. Reordering the names would
// move doctors to other slots without any error, and the array needs room for all of them.
const QStringList& DoctorColumns()
{
    static const QStringList columns{
        QStringLiteral("AttendingDr1"), QStringLiteral("AttendingDr2"), QStringLiteral("AttendingDr3"),
        QStringLiteral("AttendingDr4"), QStringLiteral("AttendingDr5"), QStringLiteral("AdmittingDr"),
        QStringLiteral("ReferringDr"),  QStringLiteral("ReferringDr2"), QStringLiteral("ReferringDr3"),
        QStringLiteral("ReferringDr4"), QStringLiteral("ReferringDr5")};
    return columns;
}

// BedKind and DcrDate are read further down but are not in this list, so code that works from the
// list does not know them. The doctors stand here in another order than in DoctorColumns, which
// does no harm as columns are found by name.
const TableDef& PatientTable()
{
    // The sizes of schema/Patient_Data.sql. PreviousConfinements has no limit (TEXT).
    static const TableDef def{QStringLiteral("Patient_Data.tbPatient"),
                              QStringLiteral("admission"),
                              {textColumn("IDNum", 20)},
                              {
                                  textColumn("HospNum", 20),
                                  textColumn("AdmittingClerk", 10),
                                  textColumn("AdmType", 10),
                                  textColumn("UserID", 10),
                                  integerColumn("RegistrationDuration"),
                                  textColumn("OPDIDNum", 20),
                                  textColumn("Used_PHICMemberNumber", 30),
                                  textColumn("Version", 20),
                                  integerColumn("IsNobalanceBilling"),
                                  textColumn("isNobalanceBillingSetBy", 10),
                                  textColumn("isNobalanceBillingSetOn", 30),
                                  integerColumn("isOutborn"),
                                  integerColumn("isWellBaby"),
                                  integerColumn("isCaesarianDelivery"),
                                  textColumn("AccountNum", 20),
                                  textColumn("HospPlan", 1),
                                  textColumn("MedicareType", 10),
                                  dateColumn("AdmDate"),
                                  textColumn("ServiceClassID", 10),
                                  textColumn("ServiceID", 10),
                                  textColumn("ReferredFrom", 10),
                                  textColumn("Age", 20),
                                  textColumn("RoomID", 10),
                                  decimalColumn("RoomRate"),
                                  integerColumn("room-in"),
                                  textColumn("cardnum", 30),
                                  textColumn("SMSnotification", 4),
                                  integerColumn("WithAdmissionKit"),
                                  textColumn("MotherIDNum", 20),
                                  integerColumn("WithTransferFee"),
                                  textColumn("AccountNumII", 20),
                                  textColumn("HMONum", 30),
                                  textColumn("StayTypeID", 10),
                                  integerColumn("isPHIC"),
                                  textColumn("AdmLocation", 1),
                                  textColumn("ReasonReferredBy", 200),
                                  textColumn("AttendingDr1", 10),
                                  textColumn("AttendingDr2", 10),
                                  textColumn("AdmittingDr", 10),
                                  textColumn("ReferringDr", 10),
                                  textColumn("AttendingDr3", 10),
                                  textColumn("AttendingDr4", 10),
                                  textColumn("AttendingDr5", 10),
                                  textColumn("ReferringDr2", 10),
                                  textColumn("ReferringDr3", 10),
                                  textColumn("ReferringDr4", 10),
                                  textColumn("ReferringDr5", 10),
                                  textColumn("SocialClass", 10),
                                  textColumn("PrincipalCardHolderName", 100),
                                  textColumn("PrincipalCardHolderNumber", 30),
                                  dateColumn("EditDate", true),
                                  textColumn("EditBy", 100, true),
                                  textColumn("PreviousConfinements", 0, true),
                              },
                              false};
    return def;
}

std::optional<AdmissionRecord> ReadAdmissionRecord(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT * FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    // No row gives nullopt, which a caller can tell from an admission whose fields are all empty.
    if (!q.next())
        return std::nullopt;
    // Holds the values of the row the query now stands on, so the lookups below work on this one
    // copy.
    const QSqlRecord r = q.record();
    AdmissionRecord a;
    a.IDNum = recordText(r, "IDNum");
    a.HospNum = recordText(r, "HospNum");
    a.AdmittingClerk = recordText(r, "AdmittingClerk");
    a.AdmType = recordText(r, "AdmType");
    a.UserID = recordText(r, "UserID");
    a.RegistrationDuration = recordText(r, "RegistrationDuration");
    a.OPDIDNum = recordText(r, "OPDIDNum");
    a.Used_PHICMemberNumber = recordText(r, "Used_PHICMemberNumber");
    a.Version = recordText(r, "Version");
    // The raw value is passed on, also when it is NULL or the column is missing, in which case
    // QSqlRecord gives an invalid QVariant. Any kind other than Additional leaves the flag false.
    a.AdditionalBed = Build_File::RoomLedger::kindFromCode(r.value(QStringLiteral("BedKind"))) ==
                      Build_File::RoomLedger::BedKind::Additional;
    // This switch and the three isOutborn, isWellBaby and isCaesarianDelivery are kept as optional
    // values, so "not recorded" survives the read and is not mistaken for "no".
    a.IsNobalanceBilling = switchOf(r, "IsNobalanceBilling");
    a.isNobalanceBillingSetBy = recordText(r, "isNobalanceBillingSetBy");
    a.isNobalanceBillingSetOn = recordText(r, "isNobalanceBillingSetOn");
    a.isOutborn = switchOf(r, "isOutborn");
    a.isWellBaby = switchOf(r, "isWellBaby");
    a.isCaesarianDelivery = switchOf(r, "isCaesarianDelivery");
    a.AccountNum = recordText(r, "AccountNum");
    a.HospPlan = recordText(r, "HospPlan");
    a.MedicareType = recordText(r, "MedicareType");
    a.AdmDate = db::fromDb(r.value(QStringLiteral("AdmDate")));
    a.ServiceClassID = recordText(r, "ServiceClassID");
    a.ServiceID = recordText(r, "ServiceID");
    a.ReferredFrom = recordText(r, "ReferredFrom");
    a.Age = recordText(r, "Age");
    a.RoomID = recordText(r, "RoomID");
    a.RoomRate = recordText(r, "RoomRate");
    // For room-in, and for WithAdmissionKit, WithTransferFee and isPHIC below, an unrecorded
    // switch is taken as off; after the read it can no longer be told from a stored 0.
    a.RoomIn = switchOf(r, "room-in").value_or(false);
    a.cardnum = recordText(r, "cardnum");
    // Assigned only when a value is stored. With NULL or no such column the member keeps its
    // initial state, while a stored empty text is assigned as it is; recordText would return an
    // empty text for all of these cases.
    if (const int i = r.indexOf(QStringLiteral("SMSnotification")); i >= 0 && !r.isNull(i))
        a.SMSnotification = r.value(i).toString();
    a.WithAdmissionKit = switchOf(r, "WithAdmissionKit").value_or(false);
    a.MotherIDNum = recordText(r, "MotherIDNum");
    a.WithTransferFee = switchOf(r, "WithTransferFee").value_or(false);
    a.AccountNumII = recordText(r, "AccountNumII");
    a.HMONum = recordText(r, "HMONum");
    a.StayTypeID = recordText(r, "StayTypeID");
    a.isPHIC = switchOf(r, "isPHIC").value_or(false);
    a.AdmLocation = recordText(r, "AdmLocation");
    a.ReasonReferredBy = recordText(r, "ReasonReferredBy");
    // Slot and column come from the same index: at slot 5 the text of AdmittingDr goes into
    // Doctors[5].
    for (int slot = 0; slot < DoctorColumns().size(); ++slot)
        a.Doctors[slot] = recordText(r, DoctorColumns().at(slot).toLatin1().constData());
    a.SocialClass = recordText(r, "SocialClass");
    a.PrincipalCardHolderName = recordText(r, "PrincipalCardHolderName");
    a.PrincipalCardHolderNumber = recordText(r, "PrincipalCardHolderNumber");
    a.PreviousConfinements = recordText(r, "PreviousConfinements");
    // Taken from the same record as the fields, so the stamp describes exactly the state that was
    // read. A second query could already see another user's save and pair its stamp with the older
    // fields.
    a.stamp = stampOf(r);
    return a;
}

AdmissionStamp ReadAdmissionStamp(const QSqlDatabase& db, const QString& idNum)
{
    // The whole row: a database that has not had the stamp's columns yet reads as never stamped. Read
    // at once, by the statement the form's loader reads the admission with, which stays prepared.
    const db::RowRead row =
        db::readRow(db, QStringLiteral("SELECT * FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    // A missing row gives a default stamp; found is set to true only by stampOf, after a row was
    // read.
    if (!row.found)
        return {};
    return stampOf(row.record);
}

// Gives the stamp without another query, for a caller that already holds the row. Each column is
// asked for with has() first, so a row lacking one leaves that part of the stamp at its default.
AdmissionStamp AdmissionStampOf(const StoredRow& row)
{
    if (!row.found())
        return {};
    AdmissionStamp s;
    s.found = true;
    if (row.has(QStringLiteral("EditDate")))
        s.EditDate = db::fromDb(row.value(QStringLiteral("EditDate")));
    if (row.has(QStringLiteral("EditBy"))) {
        const QVariant by = row.value(QStringLiteral("EditBy"));
        // Must convert as recordText does. If a boolean became "1" in one and "true" in the other,
        // the stamps of an unchanged row would differ. NULL leaves EditBy as it starts.
        if (!by.isNull())
            s.EditBy = by.typeId() == QMetaType::Bool ? (by.toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                                                      : by.toString();
    }
    // Unlike EditBy, a NULL date is not filtered out here but handed to db::fromDb, just as
    // stampOf does.
    if (row.has(QStringLiteral("DcrDate")))
        s.DcrDate = db::fromDb(row.value(QStringLiteral("DcrDate")));
    return s;
}

} // namespace admission
