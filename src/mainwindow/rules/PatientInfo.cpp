/*
 * Builds the texts of the inquiry window in two stages, both as a Shown. FromMainWindow only
 * copies what the main window already displays and reads no database. MoreInfo starts a fresh
 * Shown from an admission that the caller has already opened, then adds the account query, the
 * clerks' names, the added information and the computed bill. A box that a stage does not set is
 * missing from the map instead of being present and empty.
 */
#include "mainwindow/rules/PatientInfo.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"

#include <QLocale>
#include <QSqlQuery>

namespace patientinfo {

namespace {

// NULL becomes an empty string and stored padding is trimmed. A column name the query does not
// have also gives an empty string, so a misspelt name here shows up as an empty box, not as an
// error.
QString text(const QSqlQuery& q, const char* column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A blank code is answered without a query, as for the discharge clerk of a patient still
// confined. A code without a name gives an empty text, not the code.
QString clerkName(const QSqlDatabase& db, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    const QVariant name = Patient_Data::sp_Adm_GetClerkName(db, code);
    return name.isNull() ? QString() : name.toString();
}

} // namespace

const QList<int>& BoxIndexes()
{
    // The list skips 22, as the Box enum does: 0 to 21, then 23 and 24, which makes 24 boxes. Keep
    // the two in step.
    static const QList<int> indexes{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24};
    return indexes;
}

QString StatusText(bool discharged)
{
    return discharged ? QStringLiteral("Discharged") : QStringLiteral("Confined");
}

QString FormatInquiryDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // The C locale keeps the English names on every workstation, and hh with AP is the 12-hour
    // clock: 13:05 shows as 01:05 PM.
    return QLocale::c().toString(dt, QStringLiteral("dddd, MMMM dd, yyyy  hh:mm AP"));
}

Shown FromMainWindow(const Opening& opening)
{
    Shown s;
    s.boxes[PatientID] = opening.hospNum;
    s.boxes[AdmissionNumber] = opening.idNum;
    s.boxes[RoomNumber] = opening.room;
    s.boxes[AdmissionDate] = opening.admDate;
    s.boxes[AttendingDoctor] = opening.attendingDoctor;
    s.boxes[DischargeDate] = opening.dcrDate;
    // At this stage the status hangs on the discharge box's text alone, while MoreInfo decides it
    // by whether the discharge date is valid.
    s.status = StatusText(!opening.dcrDate.isEmpty());
    s.confidential = opening.confidential ? ConfidentialCaption : QString();
    return s;
}

std::optional<AccountRow> ReadAccount(const QSqlDatabase& db, const QString& idNum)
{
    // Outer joins keep the admission's row even when the master record, a company or a code is
    // missing. An account number equal to the hospital number means the patient pays himself:
    // hospital number 123 with account 123 gives PERSONAL, with account 456 the company's name, or
    // an empty text if that company is not on file.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral(
            "SELECT COALESCE(A.AccountNumII, '') AS AccountNumII, "
            "CASE WHEN A.HospNum = A.AccountNumII THEN 'PERSONAL' ELSE COALESCE(C2.Company, '') END AS CompanyII, "
            "B.PatientType, A.OPDIDNum, COALESCE(B.AccountNum, '') AS AccountNum, "
            "CASE WHEN A.HospNum = B.AccountNum THEN 'PERSONAL' ELSE COALESCE(C1.Company, '') END AS Company, "
            "M2.Employer, COALESCE(CO.Condition, A.ConditionID) AS ConditionText, "
            "COALESCE(DI.Disposition, A.DispositionID) AS DispositionText "
            "FROM Patient_Data.tbPatient A "
            "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Build_File.tbCoCompany C2 ON A.AccountNumII = C2.AccountNum "
            "LEFT OUTER JOIN Build_File.tbCoCompany C1 ON B.AccountNum = C1.AccountNum "
            "LEFT OUTER JOIN Patient_Data.tbMaster2 M2 ON M2.HospNum = A.HospNum "
            "LEFT OUTER JOIN Build_File.tbCoCondition CO ON CO.ConditionID = A.ConditionID "
            "LEFT OUTER JOIN Build_File.tbCoDisposition DI ON DI.DispositionID = A.DispositionID "
            "WHERE A.IDNum = ?"),
        {idNum});
    if (!q.next())
        return std::nullopt;
    AccountRow r;
    r.accountNumII = text(q, "AccountNumII");
    r.companyII = text(q, "CompanyII");
    r.patientType = text(q, "PatientType");
    r.opdIDNum = text(q, "OPDIDNum");
    r.accountNum = text(q, "AccountNum");
    r.company = text(q, "Company");
    r.employer = text(q, "Employer");
    r.condition = text(q, "ConditionText");
    r.disposition = text(q, "DispositionText");
    return r;
}

std::optional<Shown> MoreInfo(const QSqlDatabase& db, const classlib::Admission& admission, bool blacklisted,
                              clsAccountStatus& account)
{
    // This check comes first so that an unknown admission returns before the clerk queries and
    // before the account object is touched.
    const std::optional<AccountRow> row = ReadAccount(db, admission.IDNumber);
    if (!row)
        return std::nullopt;
    Shown s;
    s.boxes[PatientID] = admission.HospitalNumber;
    s.boxes[AdmissionNumber] = admission.IDNumber;
    s.boxes[RoomNumber] = admission.Room.RoomID;
    s.boxes[AdmissionDate] = FormatInquiryDate(admission.AdmissionDate);
    s.boxes[AttendingDoctor] = admission.AttendingDoctorName;
    s.boxes[AdmittingClerk] = clerkName(db, admission.AdmittingClerk);
    s.boxes[DischargeDate] = FormatInquiryDate(admission.DischargeDate);
    s.boxes[Result] = row->condition;
    s.boxes[Disposition] = row->disposition;
    s.boxes[DischargeClerk] = clerkName(db, admission.DischargeClerk);
    s.boxes[Address] = admission.Patient.CompleteAddress;
    s.boxes[Station] = admission.Room.Station.Description;
    s.boxes[AccountCode] = row->accountNum;
    s.boxes[AccountCompany] = row->company;
    s.boxes[Employer] = row->employer;
    s.boxes[ResponsibleParty] = admission.Guarantor;
    s.boxes[AccountCodeII] = row->accountNumII;
    s.boxes[AccountCompanyII] = row->companyII;
    // A credit line that yields no amount shows as zero, so an empty box is left to mean a
    // blacklisted patient.
    s.boxes[CreditLimit] =
        blacklisted ? QString() : Money::fromDb(admission.CreditLine).value_or(Money()).toGroupedText();
    s.patientType = row->patientType;
    s.opdIDNum = row->opdIDNum;
    s.status = StatusText(admission.DischargeDate.isValid());
    s.confidential = admission.Confidential ? ConfidentialCaption : QString();

    const std::optional<Patient_Data::AddedInfo> added = Patient_Data::sp_Adm_LoadAddedInfo(db, admission.IDNumber);
    s.boxes[AdmissionType] = added ? added->AdmissionType : QString();
    s.boxes[Package] = added ? added->Package : QString();

    // The computation has to run before the getters below, which read its totals. With debits of
    // 10,000, credits of 1,500, a deposit of 3,000 and a payment of 2,000, the bill is 8,500, the
    // payments 5,000 and the balance 3,500. Payments above the bill make the balance negative.
    if (account.ComputeDebitCreditAndBalance(admission.IDNumber, true)) {
        const Money totalBill = account.DebitWithoutPaymentAndDeposit() - account.CreditWithoutPaymentAndDeposit();
        const Money payments = account.Deposit() + account.Payment();
        s.boxes[TotalBill] = totalBill.toGroupedText();
        s.boxes[Payments] = payments.toGroupedText();
        s.boxes[Balance] = (totalBill - payments).toGroupedText();
    } else {
        // All three boxes are set here too, so none is missing from the map when nothing was
        // computed.
        s.boxes[TotalBill] = s.boxes[Payments] = s.boxes[Balance] = QStringLiteral("0");
    }
    return s;
}

} // namespace patientinfo
