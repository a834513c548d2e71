#include "handover/rules/NewbornInbox.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace handover {

namespace {

const QString kRegistrationColumns = QStringLiteral(
    "SELECT IDNum, AdmType, UPPER(LastName), UPPER(Firstname), UPPER(MiddleName), Gender, Weight, "
    "AdmissionDateTime, AdmittingPhysician, Diagnosis, NameofMother, NameofFather, AdmittingNurse, MotherIDnum, "
    "AttendingPhysician, AccountNum, "
    "COALESCE((SELECT MAX(P2.Confidential) FROM Patient_Data.tbPatient2 P2 WHERE P2.IDNum = TRIM(R.MotherIDnum)), 0) "
    "FROM Station.tbNewBornRegistration R ");

NewbornRegistration registrationOf(const QSqlQuery& q, bool mayViewConfidential)
{
    NewbornRegistration r;
    r.IDNum = db::trimmedText(q.value(0));
    r.AdmType = db::trimmedText(q.value(1));
    r.LastName = db::trimmedText(q.value(2));
    r.Firstname = db::trimmedText(q.value(3));
    r.MiddleName = db::trimmedText(q.value(4));
    r.Gender = db::trimmedText(q.value(5));
    r.Weight = db::trimmedText(q.value(6));
    r.AdmissionDateTime = db::fromDb(q.value(7));
    r.AdmittingPhysician = db::trimmedText(q.value(8));
    r.Diagnosis = db::trimmedText(q.value(9));
    r.NameofMother = db::trimmedText(q.value(10));
    r.NameofFather = db::trimmedText(q.value(11));
    r.AdmittingNurse = db::trimmedText(q.value(12));
    r.MotherIDnum = db::trimmedText(q.value(13));
    r.AttendingPhysician = db::trimmedText(q.value(14));
    r.AccountNum = db::trimmedText(q.value(15));
    const bool confidential = q.value(16).toInt() == 1;
    r.masked = confidential && !mayViewConfidential;
    for (QString* name : {&r.LastName, &r.Firstname, &r.MiddleName, &r.NameofMother, &r.NameofFather})
        *name = confidential::ShownName(*name, confidential, mayViewConfidential);
    return r;
}

// A number without the zeros after its last significant decimal ("3.20" reads "3.2", "200.00" "200").
QString decimalText(double value)
{
    QString text = QLocale::c().toString(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString joined(const QString& a, const QString& separator, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + separator + b;
}

} // namespace

QString NewbornRegistration::displayName() const
{
    return Firstname + QLatin1Char(' ') + LastName;
}

const QStringList& NewbornColumnNames()
{
    static const QStringList names{QString(),
                                   QString(),
                                   QStringLiteral("ID #"),
                                   QStringLiteral("Admission Type"),
                                   QStringLiteral("Last Name"),
                                   QStringLiteral("First Name"),
                                   QStringLiteral("Middle Name"),
                                   QStringLiteral("Sex"),
                                   QStringLiteral("Weight"),
                                   QStringLiteral("Admission Date"),
                                   QStringLiteral("Admitting Physician"),
                                   QStringLiteral("Diagnosis"),
                                   QStringLiteral("Mother Name"),
                                   QStringLiteral("Father Name"),
                                   QStringLiteral("Admitting Nurse"),
                                   QStringLiteral("MotherIDNum"),
                                   QStringLiteral("Attending Physician"),
                                   QStringLiteral("AccountNum")};
    return names;
}

const QList<int>& NewbornColumnWidths()
{
    static const QList<int> widths{1,    100,  700,  1300, 1500, 1500, 1500, 650, 700,
                                   1600, 1600, 1600, 1600, 1600, 1600, 1,    1,   1};
    return widths;
}

QStringList gridCells(const NewbornRegistration& r)
{
    const QString date = r.AdmissionDateTime.isValid()
                             ? QLocale::c().toString(r.AdmissionDateTime, QStringLiteral("MM/dd/yyyy hh:mm AP"))
                             : QString();
    return {QString(),          QString(),      r.IDNum,        r.AdmType,        r.LastName,
            r.Firstname,        r.MiddleName,   r.Gender,       r.Weight,         date,
            r.AdmittingPhysician, r.Diagnosis,  r.NameofMother, r.NameofFather,   r.AdmittingNurse,
            r.MotherIDnum,      r.AttendingPhysician, r.AccountNum};
}

QList<NewbornRegistration> pendingRegistrations(const QSqlDatabase& db, bool mayViewConfidential)
{
    QSqlQuery q = db::exec(db, kRegistrationColumns +
                                   QStringLiteral("WHERE R.Status = 'X' ORDER BY R.AdmissionDateTime, R.IDNum"));
    QList<NewbornRegistration> rows;
    while (q.next())
        rows.append(registrationOf(q, mayViewConfidential));
    return rows;
}

std::optional<NewbornRegistration> pendingRegistration(const QSqlDatabase& db, const QString& idNum,
                                                       bool mayViewConfidential)
{
    QSqlQuery q = db::exec(db, kRegistrationColumns + QStringLiteral("WHERE R.IDNum = ? AND R.Status = 'X'"),
                           {idNum.trimmed()});
    if (!q.next())
        return std::nullopt;
    return registrationOf(q, mayViewConfidential);
}

RevokeOutcome revokeRegistration(const QSqlDatabase& db, const QString& idNum)
{
    db::Transaction tx(db);
    const int changed = db::execute(
        db, QStringLiteral("UPDATE Station.tbNewBornRegistration SET Status = 'R' WHERE IDNum = ? AND Status = 'X'"),
        {idNum.trimmed()});
    if (changed != 1)
        return RevokeOutcome::NotPending; // the guard rolls back
    tx.commit();
    return RevokeOutcome::Revoked;
}

MotherDetails motherDetails(const QSqlDatabase& db, const QString& motherIDNum)
{
    MotherDetails m;
    const QString key = motherIDNum.trimmed();
    if (key.isEmpty())
        return m;
    QSqlQuery q = db::exec(
        db,
        QStringLiteral(
            "SELECT B.LastName, B.FirstName, B.MiddleName, B.Occupation, B.HouseStreet, B.Barangay, B.ZipCode, "
            "B.TelNum, D.Town, D.Province, C.Employer, C.NationalityID, C.ReligionID, "
            "C.Spouse, C.SpouseAddress, C.SpouseTelNum, C.SpousePosition, C.SpouseEmpName, "
            "C.ContactName, C.ContactAddress, C.ContactRelation, C.ContactTelNum, "
            "E.InformantName, E.InformantAddress, E.InformantOccupation, E.InformantRelation, E.InformantTelNum, "
            "F.GuarantorName, F.GuarantorAddress, F.GuarantorEmployer, F.GuarantorOccupation, F.GuarantorRelation, "
            "F.GuarantorTelNum "
            "FROM Patient_Data.tbPatient A "
            "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Patient_Data.tbMaster2 C ON B.HospNum = C.HospNum "
            "LEFT OUTER JOIN Build_File.tbCoAddress D ON B.ZipCode = D.ZipCode "
            "LEFT OUTER JOIN Patient_Data.tbPatientInformant E ON A.IDNum = E.IDNum "
            "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor F ON A.IDNum = F.IDNum "
            "WHERE A.IDNum = ?"),
        {key});
    if (!q.next())
        return m;
    auto t = [&q](int i) { return db::trimmedText(q.value(i)); };
    const QString middle = t(2);
    m.MothersName = (t(0) + QStringLiteral(", ") + t(1) + QLatin1Char(' ') +
                     (middle.isEmpty() ? QString() : middle.left(1) + QLatin1Char('.')))
                        .trimmed();
    m.Occupation = t(3);
    m.HouseStreet = t(4);
    m.Barangay = t(5);
    m.ZipCode = t(6);
    m.TelNum = t(7);
    m.BabyAddress = joined(t(8), QStringLiteral(","), t(9));
    m.MotherAddress = joined(joined(m.HouseStreet, QStringLiteral(" "), m.Barangay), QStringLiteral(" "),
                             m.BabyAddress);
    m.Employer = t(10);
    m.NationalityID = t(11);
    m.ReligionID = t(12);
    m.Spouse = t(13);
    m.SpouseAddress = t(14);
    m.SpouseTelNum = t(15);
    m.SpousePosition = t(16);
    m.SpouseEmpName = t(17);
    m.ContactName = t(18);
    m.ContactAddress = t(19);
    m.ContactRelation = t(20);
    m.ContactTelNum = t(21);
    m.InformantName = t(22);
    m.InformantAddress = t(23);
    m.InformantOccupation = t(24);
    m.InformantRelation = t(25);
    m.InformantTelNum = t(26);
    m.GuarantorName = t(27);
    m.GuarantorAddress = t(28);
    m.GuarantorEmployer = t(29);
    m.GuarantorOccupation = t(30);
    m.GuarantorRelation = t(31);
    m.GuarantorTelNum = t(32);
    return m;
}

std::optional<NewbornMeasurements> newbornMeasurements(const QSqlDatabase& db, const QString& idNum)
{
    const db::RowRead row = db::readRow(
        db, QStringLiteral("SELECT Weight, WeightUnit, Height, Length FROM Station.tbNewBornRegistration WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (!row.found)
        return std::nullopt;
    NewbornMeasurements m;
    m.weight = kilogramsOf(db::trimmedText(row.record.value(0)), db::trimmedText(row.record.value(1)));
    m.height = db::trimmedText(row.record.value(2));
    if (m.height.isEmpty())
        m.height = db::trimmedText(row.record.value(3));
    return m;
}

QString kilogramsOf(const QString& weight, const QString& unit)
{
    bool ok = false;
    const double value = weight.trimmed().toDouble(&ok);
    if (!ok || !(value > 0))
        return {};
    const QString u = unit.trimmed().toUpper();
    if (u == u"LB" || u == u"LBS")
        return decimalText(value / 2.205);
    if (u == u"G")
        return decimalText(value / 1000.0);
    if (u == u"KG")
        return decimalText(value);
    return decimalText(value > 200 ? value / 1000.0 : value);
}

QString sexOf(const QString& cell)
{
    const QString s = cell.trimmed().toUpper();
    if (s == u"F" || s == u"FEMALE")
        return QStringLiteral("F");
    if (s == u"M" || s == u"MALE")
        return QStringLiteral("M");
    return {};
}

} // namespace handover
