#pragma once
// What the admission form's checks ask the database: before a returning patient is admitted (an
// absconded stay, old unpaid accounts, the newborn log's sick-baby tag) and while a new patient is
// entered (master records that may be the same person). Every read throws a db::DbError on failure.

#include "services/Money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace admission {

// The texts of the checks.
namespace CheckText {
inline const QString BlacklistNote =
    QStringLiteral("Computer record shows that the patient has been Blacklisted. Please refer to Billing Department.");
inline const QString BlacklistTitle = QStringLiteral("Blacklisted PATIENT");
inline QString BlacklistRefused(const QString& name)
{
    return name + QStringLiteral(" is Blacklisted.Please refer to Billing Department");
}
inline QString BlacklistQuestion(const QString& name)
{
    return name + QStringLiteral(" is Blacklisted.Please refer to Billing Department or Do you want to proceed with "
                                 "the admission?");
}
inline QString Absconded(const QString& admDate, const QString& dcrDate, const QString& idNum)
{
    return QStringLiteral("Computer record shows that the patient has an absconded. Confinement period: ") + admDate +
           QLatin1Char('-') + dcrDate + QStringLiteral(" with the Adm. # ") + idNum +
           QStringLiteral(". Do you wish to continue?");
}
inline const QString SickBaby = QStringLiteral("Patient was tagged as sick baby");
inline const QString SickBabyRemark = QStringLiteral("SickBaby");
} // namespace CheckText

// The patient's name as the checks show it: last name, ", ", first name, a blank, middle name, each
// trimmed ("DELA CRUZ, JUAN " without a middle name).
QString PatientFullName(const QString& lastName, const QString& firstName, const QString& middleName);

// The stay the patient absconded from (the latest one), as the warning names it.
struct AbscondedStay {
    QString admDate;
    QString dcrDate;
    QString idNum;
};
std::optional<AbscondedStay> AbscondedStayOf(const QSqlDatabase& db, const QString& hospNum);

// What the patient owes on stays that are over (0 when nothing); std::nullopt for a blank number.
std::optional<Money> OldAccountsBalance(const QSqlDatabase& db, const QString& hospNum);

// True when the newborn log's first row of the patient reads exactly "SickBaby".
bool TaggedSickBaby(const QSqlDatabase& db, const QString& hospNum);

// A master record that may be the patient being entered.
struct PatientMatch {
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString birthDate; // "MM/dd/yyyy"
    QString address;
    // A confidential patient the clerk may not see whole: the names and the address are masked
    // (confidential::ShownName), and the record is not offered for re-admission.
    bool masked = false;
};
// The master records whose last name is lastName (blanks around it and letter case not counted) and
// whose birth date falls on the day given. None for an empty name or an invalid date (no read). A
// confidential patient is masked unless the clerk may see confidential patients.
QList<PatientMatch> PatientMatches(const QSqlDatabase& db, const QString& lastName, const QDate& birthDate,
                                   bool mayViewConfidential);

} // namespace admission
