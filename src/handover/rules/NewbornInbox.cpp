/*
 * Lists the nursery's pending registrations, re-reads or revokes one, and turns one into the
 * entries of an admission form. Both readers share one column list and one row conversion, so
 * masking is applied in the same way to the list and to the single registration. Before an
 * admission the registration is meant to be read again, because its status may have changed since
 * the list was shown; newbornEntries then joins it with the mother's details and the measurements,
 * without touching the database. The revoke relies on the status test inside its UPDATE, not on an
 * earlier read.
 */
#include "handover/rules/NewbornInbox.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace handover {

namespace {

// The last columns: whether the mother's stay is confidential, and whether the names are masked (her
// stay is, or she is a confidential patient: her hospital number found by her admission, also a
// revoked one).
const QString kRegistrationColumns =
    QStringLiteral("SELECT IDNum, AdmType, UPPER(LastName), UPPER(Firstname), UPPER(MiddleName), Gender, Weight, "
                   "AdmissionDateTime, AdmittingPhysician, Diagnosis, NameofMother, NameofFather, AdmittingNurse, "
                   "MotherIDnum, AttendingPhysician, AccountNum, ") +
    Patient_Data::ConfidentialStayExpression(QStringLiteral("R.MotherIDnum")) + QStringLiteral(", ") +
    Patient_Data::MaskedRowExpression(
        Patient_Data::ConfidentialStayExpression(QStringLiteral("R.MotherIDnum")),
        QStringLiteral(
            "COALESCE((SELECT MH.HospNum FROM Patient_Data.tbPatient MH WHERE MH.IDNum = TRIM(R.MotherIDnum)), "
            "(SELECT MR.HospNum FROM Patient_Data.tbPatient_Revoke MR WHERE MR.IDNum = TRIM(R.MotherIDnum)))")) +
    QStringLiteral(" FROM Station.tbNewBornRegistration R ");

// Reads by position, so the indexes must follow kRegistrationColumns: 0 to 15 are the nursery's
// cells, 16 and 17 the two confidentiality flags.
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
    // This flag describes the mother's stay alone and does not depend on the clerk; the next one
    // also covers a mother who is confidential as a patient.
    r.motherConfidential = q.value(16).toInt() == 1;
    const bool confidential = q.value(17).toInt() == 1;
    r.masked = confidential && !mayViewConfidential;
    // The names are overwritten in place, so whatever is made from the registration later, such as
    // displayName or the grid cells, carries the masked form.
    for (QString* name : {&r.LastName, &r.Firstname, &r.MiddleName, &r.NameofMother, &r.NameofFather})
        *name = confidential::ShownName(*name, confidential, mayViewConfidential);
    return r;
}

// A number without the zeros after its last significant decimal ("3.20" reads "3.2", "200.00" "200").
QString decimalText(double value)
{
    // The C locale gives a decimal point whatever the workstation's regional settings are. Two
    // decimals are written in every case, so the loop below stops at the point and never eats the
    // zeros of a whole number: "200.00" becomes "200." and then "200".
    QString text = QLocale::c().toString(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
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
    // One width for each entry of NewbornColumn, in the same order as the headers; inserting a
    // column means changing the enum, both lists and gridCells together.
    static const QList<int> widths{1,    100,  700,  1300, 1500, 1500, 1500, 650, 700,
                                   1600, 1600, 1600, 1600, 1600, 1600, 1,    1,   1};
    return widths;
}

QStringList gridCells(const NewbornRegistration& r)
{
    // A missing admission date gives an empty cell.
    const QString date = r.AdmissionDateTime.isValid()
                             ? QLocale::c().toString(r.AdmissionDateTime, QStringLiteral("MM/dd/yyyy hh:mm AP"))
                             : QString();
    // The cells follow NewbornColumn, and the two empty ones in front belong to the fixed and the
    // blank column.
    return {QString(),          QString(),      r.IDNum,        r.AdmType,        r.LastName,
            r.Firstname,        r.MiddleName,   r.Gender,       r.Weight,         date,
            r.AdmittingPhysician, r.Diagnosis,  r.NameofMother, r.NameofFather,   r.AdmittingNurse,
            r.MotherIDnum,      r.AttendingPhysician, r.AccountNum};
}

QList<NewbornRegistration> pendingRegistrations(const QSqlDatabase& db, bool mayViewConfidential)
{
    // The registration number breaks ties between equal admission times, so the order stays the
    // same from one reading to the next.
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
    // A number that does not exist and a registration that has left status 'X' give the same
    // answer here.
    if (!q.next())
        return std::nullopt;
    return registrationOf(q, mayViewConfidential);
}

RevokeOutcome revokeRegistration(const QSqlDatabase& db, const QString& idNum)
{
    db::Transaction tx(db);
    // The status test and the change are one statement. When two workstations revoke the same
    // registration, the second finds no row with status 'X' and changes nothing.
    const int changed = db::execute(
        db, QStringLiteral("UPDATE Station.tbNewBornRegistration SET Status = 'R' WHERE IDNum = ? AND Status = 'X'"),
        {idNum.trimmed()});
    if (changed != 1)
        return RevokeOutcome::NotPending; // the guard rolls back
    tx.commit();
    return RevokeOutcome::Revoked;
}

std::optional<NewbornMeasurements> newbornMeasurements(const QSqlDatabase& db, const QString& idNum)
{
    // The status is not tested, so the measurements can also be read for a registration that is no
    // longer pending.
    const db::RowRead row = db::readRow(
        db, QStringLiteral("SELECT Weight, WeightUnit, Height, Length FROM Station.tbNewBornRegistration WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (!row.found)
        return std::nullopt;
    NewbornMeasurements m;
    m.weight = kilogramsOf(db::trimmedText(row.record.value(0)), db::trimmedText(row.record.value(1)));
    m.height = db::trimmedText(row.record.value(2));
    // Length stands in for the height just when Height is blank after trimming.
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
    // For example, 7 LB is 7 / 2.205 = 3.1746, which reads "3.17".
    if (u == u"LB" || u == u"LBS")
        return decimalText(value / 2.205);
    if (u == u"G")
        return decimalText(value / 1000.0);
    if (u == u"KG")
        return decimalText(value);
    // Reached with a blank or unknown unit. 3200 is taken as grams and gives "3.2", while 3.2
    // stays as it is; exactly 200 still counts as kilograms.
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

// The registration's names are copied as they stand, so one with masked set would put masked names
// into the form; callers have to stop before this point for such a registration.
admission::NewbornEntries newbornEntries(const NewbornRegistration& r, const admission::MotherDetails& m,
                                         const NewbornMeasurements& measured)
{
    admission::NewbornEntries e;
    e.registrationID = r.IDNum;
    e.admittedAt = r.AdmissionDateTime;
    e.lastName = r.LastName;
    e.firstName = r.Firstname;
    e.middleName = r.MiddleName;
    // The day of the nursery's admission is used as the date of birth; without a valid date the
    // field is left untouched.
    if (r.AdmissionDateTime.isValid())
        e.birthDate = r.AdmissionDateTime.toString(QStringLiteral("MM/dd/yyyy"));
    e.sex = sexOf(r.Gender);
    // These groups are filled by position: name, address, telephone, occupation, employer,
    // relation. nullopt marks a part the mother's details do not supply, which is different from a
    // part supplied as empty text.
    e.father = {m.Spouse, m.SpouseAddress, m.SpouseTelNum, m.SpousePosition, m.SpouseEmpName, std::nullopt};
    e.mother = {r.NameofMother, m.MotherAddress, m.TelNum, m.Occupation, m.Employer, std::nullopt};
    e.emergency = {m.ContactName, m.ContactAddress, m.ContactTelNum, std::nullopt, std::nullopt, std::nullopt};
    e.informant = {m.InformantName,       m.InformantAddress, m.InformantTelNum,
                   m.InformantOccupation, std::nullopt,       m.InformantRelation};
    e.guarantor = {m.GuarantorName,       m.GuarantorAddress,  m.GuarantorTelNum,
                   m.GuarantorOccupation, m.GuarantorEmployer, std::nullopt};
    e.diagnosis = r.Diagnosis;
    e.admissionType = r.AdmType;
    e.admittingDoctor = r.AdmittingPhysician;
    e.attendingDoctor = r.AttendingPhysician;
    e.service = NewbornServiceID;
    e.houseStreet = m.HouseStreet;
    e.barangay = m.Barangay;
    e.zipCode = m.ZipCode;
    e.town = m.BabyAddress;
    e.nationality = m.NationalityID;
    e.religion = m.ReligionID;
    e.account = r.AccountNum;
    e.motherIDNum = r.MotherIDnum;
    // Taken from the stay's flag and not from masked: masked depends on who is reading, and the
    // tag must come out the same for every clerk. A mother who is confidential just as a patient
    // does not set it.
    e.confidential = r.motherConfidential;
    e.weight = measured.weight;
    e.height = measured.height;
    return e;
}

} // namespace handover
