/*
 * Answers the questions asked about a patient before an admission: an absconded stay, old
 * accounts, a sick-baby remark and patients who may be the same person. Each database check runs
 * one stored query and turns its rows into a typed result, with an empty result where nothing was
 * found.
 */
#include "admission/rules/PreAdmissionChecks.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/procedures/Patient_Data_Checks.h"

#include <QSqlQuery>

namespace admission {

QString PatientFullName(const QString& lastName, const QString& firstName, const QString& middleName)
{
    // The separators are put in whatever the parts hold: "DOE", "JANE" and no middle name give
    // "DOE, JANE" followed by a space.
    return lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed() + QLatin1Char(' ') + middleName.trimmed();
}

std::optional<AbscondedStay> AbscondedStayOf(const QSqlDatabase& db, const QString& hospNum)
{
    QSqlQuery q = Patient_Data::sp_Adm_AbscondedInfo(db, hospNum);
    if (!q.next())
        return std::nullopt;
    return AbscondedStay{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed()};
}

std::optional<Money> OldAccountsBalance(const QSqlDatabase& db, const QString& hospNum)
{
    // No value means that no balance was looked up; a patient without a row or with a null amount
    // gets a default Money instead. An amount that cannot be read throws, so it is not mistaken
    // for either.
    if (hospNum.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = Patient_Data::sp_Adm_ComputePatientsOldAccounts(db, hospNum);
    if (!q.next())
        return Money();
    const QVariant amount = q.value(0);
    if (amount.isNull())
        return Money();
    const std::optional<Money> m = Money::fromDb(amount);
    if (!m)
        throw db::DbError(QStringLiteral("The old accounts' balance is not an amount: %1").arg(amount.toString()));
    return m;
}

bool TaggedSickBaby(const QSqlDatabase& db, const QString& hospNum)
{
    const std::optional<QString> remarks = Patient_Data::sp_Adm_BabyLogRemarks(db, hospNum);
    return remarks && *remarks == CheckText::SickBabyRemark;
}

QList<PatientMatch> PatientMatches(const QSqlDatabase& db, const QString& lastName, const QDate& birthDate,
                                   bool mayViewConfidential)
{
    QList<PatientMatch> matches;
    if (lastName.trimmed().isEmpty() || !birthDate.isValid())
        return matches;
    QSqlQuery q = Patient_Data::sp_Adm_PatientMatch(db, lastName, birthDate);
    while (q.next()) {
        PatientMatch m{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        const bool confidential = q.value(6).toInt() == 1;
        // A confidential row is masked only for a user without the right to view it: flag 1
        // without the right gives true, flag 1 with it or flag 0 gives false.
        m.masked = confidential && !mayViewConfidential;
        for (QString* text : {&m.lastName, &m.firstName, &m.middleName, &m.address})
            *text = confidential::ShownName(*text, confidential, mayViewConfidential);
        matches.append(m);
    }
    return matches;
}

} // namespace admission
