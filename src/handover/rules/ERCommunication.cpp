#include "handover/rules/ERCommunication.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_ERCommunication.h"

#include <QDate>
#include <QSqlQuery>

namespace handover {

const QStringList& PendingColumnNames()
{
    static const QStringList names{QStringLiteral("Hosp. #"),    QStringLiteral("Patient Name"),
                                   QStringLiteral("OPD #"),      QStringLiteral("Request By"),
                                   QStringLiteral("Request Date"), QStringLiteral("ERNum")};
    return names;
}

const QList<int>& PendingColumnWidths()
{
    static const QList<int> widths{1440, 3440, 1440, 3440, 1440, 1440};
    return widths;
}

namespace {
QString trimmedText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed();
}

// A pending request: no status, or an empty one (the admission save closes only these). Written as two
// terms, as the main window's poll writes it, so that both engines find the few pending requests by
// ix_tbEr_Admitting_Communication_Status instead of reading every request ever sent.
const QString kPending = QStringLiteral("(%1.RecordStatus = '' OR %1.RecordStatus IS NULL)");
// Newest first: the later request date, requests without a date after those with one, and of equal
// dates the one entered last.
const QString kNewestFirst = QStringLiteral("CASE WHEN %1.RequestDate IS NULL THEN 1 ELSE 0 END, "
                                            "%1.RequestDate DESC, %1.RequestID DESC");
// Still confined: no discharge date, or the other programs' empty date.
const QString kOpenAdmission = QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE HospNum = ? "
                                              "AND (DcrDate IS NULL OR DcrDate = ?)");
QVariant emptyDate()
{
    return db::toDb(QDate(1900, 1, 1).startOfDay());
}
} // namespace

QString Full_Name(const QVariant& lastName, const QVariant& firstName, const QVariant& middleName)
{
    const QString last = trimmedText(lastName);
    const QString given = QStringList{trimmedText(firstName), trimmedText(middleName)}.join(QLatin1Char(' ')).trimmed();
    if (last.isEmpty())
        return given;
    return given.isEmpty() ? last : last + QStringLiteral(", ") + given;
}

QList<PendingRequest> LoadPendingRequests(const QSqlDatabase& db, bool mayViewConfidential, int limit)
{
    // Each patient's requests are numbered newest first and only the first is kept, before the limit.
    QSqlQuery q = db::exec(
        db, QStringLiteral("SELECT A.HospNum, B.LastName, B.FirstName, B.MiddleName, A.OPDIDNum, "
                           "C.LastName, C.FirstName, C.MiddleInitial, A.RequestDate, "
                           "(SELECT OP.ERNum FROM Patient_Data.tbOutPatient OP WHERE OP.IDNum = A.OPDIDNum%1), "
                           "%5 "
                           "FROM (SELECT R.*, ROW_NUMBER() OVER (PARTITION BY R.HospNum ORDER BY %2) AS nth "
                           "      FROM Patient_Data.tbEr_Admitting_Communication R WHERE %3) A "
                           "LEFT OUTER JOIN Patient_Data.tbMaster B ON B.HospNum = A.HospNum "
                           "LEFT OUTER JOIN Password.tbPasswordMain C ON C.EmployeeID = A.RequestBy "
                           "WHERE A.nth = 1 ORDER BY %4")
                    .arg(db::Dialect(db).limit(1), kNewestFirst.arg(QStringLiteral("R")),
                         kPending.arg(QStringLiteral("R")), kNewestFirst.arg(QStringLiteral("A")),
                         Patient_Data::ConfidentialPatientExpression(QStringLiteral("A.HospNum"))) +
                db::Dialect(db).limit(limit));
    QList<PendingRequest> rows;
    while (q.next()) {
        PendingRequest r;
        r.hospNum = trimmedText(q.value(0));
        const bool confidential = q.value(10).toInt() == 1;
        r.masked = confidential && !mayViewConfidential;
        // Each part masked as the patient list masks it, then joined as any other name.
        const auto part = [&](const QVariant& v) -> QVariant {
            if (!r.masked || v.isNull())
                return v;
            return confidential::ShownName(trimmedText(v), confidential, mayViewConfidential);
        };
        r.patientName = Full_Name(part(q.value(1)), part(q.value(2)), part(q.value(3)));
        r.opdIdNum = trimmedText(q.value(4));
        r.requestBy = Full_Name(q.value(5), q.value(6), q.value(7));
        const QDateTime requested = db::fromDb(q.value(8));
        r.requestDate = requested.isValid() ? requested.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
        r.erNum = trimmedText(q.value(9));
        rows << r;
    }
    return rows;
}

bool HasOpenAdmission(const QSqlDatabase& db, const QString& hospNum)
{
    return db::scalar(db, kOpenAdmission + db::Dialect(db).limit(1), {hospNum.trimmed(), emptyDate()}).isValid();
}

AdmitCheck CheckRequestForAdmission(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                                    bool mayViewConfidential)
{
    AdmitCheck check;
    const QString patient = hospNum.trimmed();
    if (!mayViewConfidential && Patient_Data::IsConfidentialPatient(db, patient)) {
        check.verdict = AdmitVerdict::NoPermission;
        return check;
    }
    const bool pending = db::scalar(db,
                                    QStringLiteral("SELECT 1 FROM Patient_Data.tbEr_Admitting_Communication R "
                                                   "WHERE R.OPDIDNum = ? AND R.HospNum = ? AND ") +
                                        kPending.arg(QStringLiteral("R")) + db::Dialect(db).limit(1),
                                    {opdIdNum.trimmed(), patient})
                             .isValid();
    if (!pending) {
        check.verdict = AdmitVerdict::NotPending;
        return check;
    }
    if (HasOpenAdmission(db, patient)) {
        check.verdict = AdmitVerdict::AlreadyAdmitted;
        return check;
    }
    check.firstTimePat =
        !db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE HospNum = ?") + db::Dialect(db).limit(1),
                    {patient})
             .isValid();
    return check;
}

RevokeOutcome RevokeRequest(const QSqlDatabase& db, const QString& hospNum, const QString& opdIdNum,
                            const QString& employeeCode)
{
    db::Transaction tx(db);
    // An admission saved at another workstation since the list was read counts as well.
    if (db::scalar(db, kOpenAdmission + db::Dialect(db).limit(1) + db::Dialect(db).forUpdate(),
                   {hospNum.trimmed(), emptyDate()})
            .isValid())
        return RevokeOutcome::AlreadyAdmitted;
    if (Patient_Data::sp_ER_RevokeDischarge(db, hospNum, opdIdNum, employeeCode) == 0)
        return RevokeOutcome::NotPending;
    tx.commit();
    return RevokeOutcome::Revoked;
}

} // namespace handover
