/*
 * Answers questions about one patient or admission with single reads, and works out the age at
 * admission from two dates. The reads bind their number and turn a missing row into false or an
 * empty text, so a caller cannot tell a missing record from a missing value. Age texts pass
 * through ComputeAdmissionAgeText, which parses them, to AdmissionAgeText, which does the
 * arithmetic. No state is kept between calls.
 */
#include "mainwindow/rules/SelectedPatient.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/db/Database.h"
#include "services/SiteRules.h"
#include "services/modFunctions.h"

#include <algorithm>

namespace selectedpatient {

bool IsPatientBlacklisted(const QSqlDatabase& db, const QString& hospNum)
{
    const QString number = hospNum.trimmed();
    if (number.isEmpty())
        return false;
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT PatientStatus FROM Patient_Data.tbMaster WHERE HospNum = ?"), {number});
    if (!q.next())
        return false; // no master record: nothing marks the patient
    return q.value(0).toString().trimmed() == QLatin1String("B");
}

QString GetOPDIDNum(const QSqlDatabase& db, const QString& idNum)
{
    // COALESCE turns a NULL visit number into an empty text, and a missing row gives an invalid
    // value, so both end as empty.
    const QVariant v = db::scalar(db,
                                  QStringLiteral("SELECT COALESCE(OPDIDNum, '') FROM Patient_Data.tbPatient "
                                                 "WHERE IDNum = ? LIMIT 1"),
                                  {idNum});
    return v.isValid() ? v.toString() : QString();
}

bool IsPhilHealthMember(const QSqlDatabase& db, const QString& idNum)
{
    // Selecting the constant 1 makes a valid value mean that a row exists, whatever its columns
    // hold.
    return db::scalar(db, QStringLiteral("SELECT 1 FROM MEDICARE.tbMedActual WHERE IDNum = ? LIMIT 1"),
                      {idNum.trimmed()})
        .isValid();
}

QString AdmissionAgeText(const QDate& birth, const QDate& admission, const QString& clientName)
{
    if (!birth.isValid() || !admission.isValid())
        return {};
    QDate b = birth;
    const QDate a = admission;
    qint64 days = a.day() - b.day();
    // Born 20 Jan 2024, admitted 5 Mar 2024: 5 - 20 is negative, so b moves to 5 Feb, days becomes
    // 16 and one month remains: 16D1M0Y.
    if (days < 0) {
        // Borrow a month: count the days from the birth date to the admission's day of the next month.
        int d = a.day();
        int m = b.month() + 1;
        int y = b.year();
        if (m > 12) {
            m = 1;
            ++y;
        }
        // The borrowed month may be shorter: born 31 Jan 2023, admitted 30 Mar 2023 stops at 28
        // Feb, since 30 Feb would be an invalid date.
        d = std::min(d, QDate(y, m, 1).daysInMonth());
        const QDate borrowed(y, m, d);
        days = b.daysTo(borrowed);
        b = borrowed;
    }
    const int months = (a.year() - b.year()) * 12 + (a.month() - b.month());
    // Whole years: a year counts only once its last day is reached.
    int years = a.year() - b.year();
    if (b.month() > a.month() || (b.month() == a.month() && b.day() > a.day()))
        --years;
    // A year or more is its whole years alone (a report asks this of every row it lists).
    if (years != 0)
        return QString::number(years);
    const int remainder = months - 12 * years;
    if (siteRules().applies(SiteRule::AgeYearsFirst, clientName))
        return QStringLiteral("%1Y%2M%3D").arg(years).arg(remainder).arg(days);
    return QStringLiteral("%1D%2M%3Y").arg(days).arg(remainder).arg(years);
}

QString ComputeAdmissionAgeText(const QString& birthText, const QString& admissionText, const QString& clientName)
{
    QDateTime birth = modFunctions::ParseDate(birthText);
    if (!birth.isValid())
        birth = patientlist::parseListDate(birthText);
    QString admText = admissionText;
    // The cut comes before both parsers, so neither of them sees the fraction.
    const int dot = admText.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        admText = admText.left(dot);
    QDateTime admission = patientlist::parseListDate(admText);
    if (!admission.isValid())
        admission = modFunctions::ParseDate(admText);
    if (!birth.isValid() || !admission.isValid())
        return {};
    return AdmissionAgeText(birth.date(), admission.date(), clientName);
}

QString HospNumOfAdmission(const QSqlDatabase& db, const QString& idNum)
{
    return db::trimmedText(
        db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum.trimmed()}));
}

} // namespace selectedpatient
