#include "admission/rules/AdmissionRecord.h"

#include "platform/db/procedures/RoomLedger.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace admission {

namespace {

ColumnDef text(const char* name, int size, bool addable = false)
{
    return {QString::fromLatin1(name), ColumnKind::Text, size, addable};
}

ColumnDef number(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Integer, 0, false};
}

ColumnDef decimal(const char* name)
{
    return {QString::fromLatin1(name), ColumnKind::Decimal, 0, false};
}

ColumnDef date(const char* name, bool addable = false)
{
    return {QString::fromLatin1(name), ColumnKind::DateTime, 0, addable};
}

QString textOf(const QSqlRecord& r, const char* column)
{
    const int i = r.indexOf(QString::fromLatin1(column));
    if (i < 0 || r.isNull(i))
        return {};
    const QVariant v = r.value(i);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

std::optional<bool> switchOf(const QSqlRecord& r, const char* column)
{
    const int i = r.indexOf(QString::fromLatin1(column));
    if (i < 0 || r.isNull(i))
        return std::nullopt;
    return r.value(i).toInt() != 0;
}

AdmissionStamp stampOf(const QSqlRecord& r)
{
    AdmissionStamp s;
    s.found = true;
    const int on = r.indexOf(QStringLiteral("EditDate"));
    if (on >= 0)
        s.EditDate = db::fromDb(r.value(on));
    s.EditBy = textOf(r, "EditBy");
    return s;
}

} // namespace

const QStringList& DoctorColumns()
{
    static const QStringList columns{
        QStringLiteral("AttendingDr1"), QStringLiteral("AttendingDr2"), QStringLiteral("AttendingDr3"),
        QStringLiteral("AttendingDr4"), QStringLiteral("AttendingDr5"), QStringLiteral("AdmittingDr"),
        QStringLiteral("ReferringDr"),  QStringLiteral("ReferringDr2"), QStringLiteral("ReferringDr3"),
        QStringLiteral("ReferringDr4"), QStringLiteral("ReferringDr5")};
    return columns;
}

const TableDef& PatientTable()
{
    // The sizes of schema/Patient_Data.sql. PreviousConfinements has no limit (TEXT).
    static const TableDef def{QStringLiteral("Patient_Data.tbPatient"),
                              QStringLiteral("admission"),
                              {text("IDNum", 20)},
                              {
                                  text("HospNum", 20),
                                  text("AdmittingClerk", 10),
                                  text("AdmType", 10),
                                  text("UserID", 10),
                                  number("RegistrationDuration"),
                                  text("OPDIDNum", 20),
                                  text("Used_PHICMemberNumber", 30),
                                  text("Version", 20),
                                  number("IsNobalanceBilling"),
                                  text("isNobalanceBillingSetBy", 10),
                                  text("isNobalanceBillingSetOn", 30),
                                  number("isOutborn"),
                                  number("isWellBaby"),
                                  number("isCaesarianDelivery"),
                                  text("AccountNum", 20),
                                  text("HospPlan", 1),
                                  text("MedicareType", 10),
                                  date("AdmDate"),
                                  text("ServiceClassID", 10),
                                  text("ServiceID", 10),
                                  text("ReferredFrom", 10),
                                  text("Age", 20),
                                  text("RoomID", 10),
                                  decimal("RoomRate"),
                                  number("room-in"),
                                  text("cardnum", 30),
                                  text("SMSnotification", 4),
                                  number("WithAdmissionKit"),
                                  text("MotherIDNum", 20),
                                  number("WithTransferFee"),
                                  text("AccountNumII", 20),
                                  text("HMONum", 30),
                                  text("StayTypeID", 10),
                                  number("isPHIC"),
                                  text("AdmLocation", 1),
                                  text("ReasonReferredBy", 200),
                                  text("AttendingDr1", 10),
                                  text("AttendingDr2", 10),
                                  text("AdmittingDr", 10),
                                  text("ReferringDr", 10),
                                  text("AttendingDr3", 10),
                                  text("AttendingDr4", 10),
                                  text("AttendingDr5", 10),
                                  text("ReferringDr2", 10),
                                  text("ReferringDr3", 10),
                                  text("ReferringDr4", 10),
                                  text("ReferringDr5", 10),
                                  text("SocialClass", 10),
                                  text("PrincipalCardHolderName", 100),
                                  text("PrincipalCardHolderNumber", 30),
                                  date("EditDate", true),
                                  text("EditBy", 100, true),
                                  text("PreviousConfinements", 0, true),
                              },
                              false};
    return def;
}

std::optional<AdmissionRecord> ReadAdmissionRecord(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT * FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    AdmissionRecord a;
    a.IDNum = textOf(r, "IDNum");
    a.HospNum = textOf(r, "HospNum");
    a.AdmittingClerk = textOf(r, "AdmittingClerk");
    a.AdmType = textOf(r, "AdmType");
    a.UserID = textOf(r, "UserID");
    a.RegistrationDuration = textOf(r, "RegistrationDuration");
    a.OPDIDNum = textOf(r, "OPDIDNum");
    a.Used_PHICMemberNumber = textOf(r, "Used_PHICMemberNumber");
    a.Version = textOf(r, "Version");
    a.AdditionalBed = Build_File::RoomLedger::kindFromCode(r.value(QStringLiteral("BedKind"))) ==
                      Build_File::RoomLedger::BedKind::Additional;
    a.IsNobalanceBilling = switchOf(r, "IsNobalanceBilling");
    a.isNobalanceBillingSetBy = textOf(r, "isNobalanceBillingSetBy");
    a.isNobalanceBillingSetOn = textOf(r, "isNobalanceBillingSetOn");
    a.isOutborn = switchOf(r, "isOutborn");
    a.isWellBaby = switchOf(r, "isWellBaby");
    a.isCaesarianDelivery = switchOf(r, "isCaesarianDelivery");
    a.AccountNum = textOf(r, "AccountNum");
    a.HospPlan = textOf(r, "HospPlan");
    a.MedicareType = textOf(r, "MedicareType");
    a.AdmDate = db::fromDb(r.value(QStringLiteral("AdmDate")));
    a.ServiceClassID = textOf(r, "ServiceClassID");
    a.ServiceID = textOf(r, "ServiceID");
    a.ReferredFrom = textOf(r, "ReferredFrom");
    a.Age = textOf(r, "Age");
    a.RoomID = textOf(r, "RoomID");
    a.RoomRate = textOf(r, "RoomRate");
    a.RoomIn = switchOf(r, "room-in").value_or(false);
    a.cardnum = textOf(r, "cardnum");
    if (const int i = r.indexOf(QStringLiteral("SMSnotification")); i >= 0 && !r.isNull(i))
        a.SMSnotification = r.value(i).toString();
    a.WithAdmissionKit = switchOf(r, "WithAdmissionKit").value_or(false);
    a.MotherIDNum = textOf(r, "MotherIDNum");
    a.WithTransferFee = switchOf(r, "WithTransferFee").value_or(false);
    a.AccountNumII = textOf(r, "AccountNumII");
    a.HMONum = textOf(r, "HMONum");
    a.StayTypeID = textOf(r, "StayTypeID");
    a.isPHIC = switchOf(r, "isPHIC").value_or(false);
    a.AdmLocation = textOf(r, "AdmLocation");
    a.ReasonReferredBy = textOf(r, "ReasonReferredBy");
    for (int slot = 0; slot < DoctorColumns().size(); ++slot)
        a.Doctors[slot] = textOf(r, DoctorColumns().at(slot).toLatin1().constData());
    a.SocialClass = textOf(r, "SocialClass");
    a.PrincipalCardHolderName = textOf(r, "PrincipalCardHolderName");
    a.PrincipalCardHolderNumber = textOf(r, "PrincipalCardHolderNumber");
    a.PreviousConfinements = textOf(r, "PreviousConfinements");
    a.stamp = stampOf(r);
    return a;
}

AdmissionStamp ReadAdmissionStamp(const QSqlDatabase& db, const QString& idNum)
{
    // The whole row: a database that has not had the stamp's columns yet reads as never stamped.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT * FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (!q.next())
        return {};
    return stampOf(q.record());
}

} // namespace admission
