/*
 * Each of the two lookups runs one query by hospital number and keeps a single joined row, the
 * newest by admission date. Both build their guarantor columns and read them back through the same
 * two helpers, so the column list and the reader must agree on names: the first guarantor's have
 * no ending, the second's end in "2". FillEmptyParts works only on records in memory, so a caller
 * can complete one lookup's guarantors from the other's.
 */
#include "admission/rules/PreviousAdmission.h"

#include "platform/db/Database.h"

namespace admission {

namespace {

// The six guarantor columns of a joined table (alias), named with an ending.
QString guarantorColumns(const QString& alias, const QString& ending)
{
    // Alias E with ending "2" gives "E.GuarantorName AS GuarantorName2" first; without the ending,
    // the D and E columns would share names and could not be told apart when read by name.
    QStringList out;
    for (const char* part : {"Name", "Address", "Relation", "Employer", "Occupation", "TelNum"})
        out << alias + QStringLiteral(".Guarantor") + QLatin1String(part) + QStringLiteral(" AS Guarantor") +
                   QLatin1String(part) + ending;
    return out.join(QStringLiteral(", "));
}

ContactRecord guarantorOf(const QSqlQuery& q, const QString& ending)
{
    // An outer join without a guarantor row yields NULLs; they become empty texts, which
    // FillEmptyParts takes as parts to fill.
    const auto text = [&q, &ending](const char* part) {
        const QVariant v = q.value(QStringLiteral("Guarantor") + QLatin1String(part) + ending);
        return v.isNull() ? QString() : v.toString();
    };
    ContactRecord c;
    c.Name = text("Name");
    c.Address = text("Address");
    c.Relation = text("Relation");
    c.Employer = text("Employer");
    c.Occupation = text("Occupation");
    c.Tel = text("TelNum");
    return c;
}

// Both joins refer to alias A, so a query using them must give its stay table that alias.
const QString kGuarantorJoins = QStringLiteral(
    " LEFT OUTER JOIN Patient_Data.tbPatientGuarantor D ON D.IDNum = A.IDNum"
    " LEFT OUTER JOIN Patient_Data.tbPatientOtherGuarantor E ON E.IDNum = A.IDNum");

} // namespace

std::optional<PreviousAdmission> NewestAdmission(const QSqlDatabase& db, const QString& hospNum)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT A.PreviousConfinements, COALESCE(B.AdmissionTypeID, '') AS "
                                          "AdmissionTypeID, C.AdmissionType, ") +
                               guarantorColumns(QStringLiteral("D"), QString()) + QStringLiteral(", ") +
                               guarantorColumns(QStringLiteral("E"), QStringLiteral("2")) +
                               QStringLiteral(" FROM Patient_Data.tbPatient A"
                                              " LEFT OUTER JOIN Patient_Data.tbPatient2 B ON B.IDNum = A.IDNum"
                                              " LEFT OUTER JOIN Build_File.tbCoAdmissionType C"
                                              " ON C.AdmissionTypeID = B.AdmissionTypeID") +
                               kGuarantorJoins +
                               QStringLiteral(" WHERE A.HospNum = ? ORDER BY A.AdmDate DESC LIMIT 1"),
                           {hospNum});
    if (!q.next())
        return std::nullopt;
    PreviousAdmission p;
    p.admissionTypeId = q.value(QStringLiteral("AdmissionTypeID")).toString();
    p.admissionType = db::textOf(q.value(QStringLiteral("AdmissionType")));
    p.previousConfinements = db::textOf(q.value(QStringLiteral("PreviousConfinements")));
    p.guarantor = guarantorOf(q, QString());
    p.otherGuarantor = guarantorOf(q, QStringLiteral("2"));
    return p;
}

std::optional<VisitGuarantors> NewestVisitGuarantors(const QSqlDatabase& db, const QString& hospNum)
{
    // COALESCE keeps visits with a NULL status, since NULL <> 'R' is not true in SQL and would
    // drop them.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT ") + guarantorColumns(QStringLiteral("D"), QString()) +
                               QStringLiteral(", ") + guarantorColumns(QStringLiteral("E"), QStringLiteral("2")) +
                               QStringLiteral(" FROM Patient_Data.tbOutPatient A") + kGuarantorJoins +
                               QStringLiteral(" WHERE A.HospNum = ? AND COALESCE(A.OPDStatus, '') <> 'R'"
                                              " ORDER BY A.AdmDate DESC LIMIT 1"),
                           {hospNum});
    if (!q.next())
        return std::nullopt;
    return VisitGuarantors{guarantorOf(q, QString()), guarantorOf(q, QStringLiteral("2"))};
}

void FillEmptyParts(ContactRecord& into, const ContactRecord& from)
{
    // The pairs hold pointers, so the assignment reaches into itself. Parts are filled one by one:
    // a kept name can end up beside an address from the other record, and a part holding only
    // blanks stays.
    for (auto [to, value] : {std::pair{&into.Name, &from.Name}, std::pair{&into.Address, &from.Address},
                             std::pair{&into.Relation, &from.Relation}, std::pair{&into.Employer, &from.Employer},
                             std::pair{&into.Occupation, &from.Occupation}, std::pair{&into.Tel, &from.Tel}})
        if (to->isEmpty())
            *to = *value;
}

} // namespace admission
