/*
 * Turns a birth date and an admission date into the ages the form needs, by plain calendar
 * arithmetic with no stored state. For the age text, ageTextFormOf picks the site's form, ageParts
 * counts the days, months and years, and ageText prints those parts in that form. yearsOfAgeText
 * goes the other way, from a text to whole years. checkAge judges a pair of dates before their age
 * is used and relies on ageInYears for the upper limit.
 */
#include "admission/rules/AgeRules.h"

#include <algorithm>

#include "services/SiteRules.h"

#include <cmath>

namespace admission {

AgeTextForm ageTextFormOf(const QString& clientName)
{
    // The rules are tried in order, so a client to which both apply gets the form without years.
    if (siteRules().applies(SiteRule::AgeWithoutYears, clientName))
        return AgeTextForm::DaysMonths;
    if (siteRules().applies(SiteRule::AgeYearsFirst, clientName))
        return AgeTextForm::YearsMonthsDays;
    return AgeTextForm::DaysMonthsYears;
}

int ageInYears(const QDate& birth, const QDate& admission)
{
    int years = admission.year() - birth.year();
    // The year difference counts a birthday this year that may still lie ahead: born 06/15/2000
    // and admitted 06/14/2024 gives 24, less one, 23.
    if (admission.month() < birth.month() || (admission.month() == birth.month() && admission.day() < birth.day()))
        --years;
    return years;
}

AgeParts ageParts(const QDate& birth, const QDate& admission)
{
    AgeParts parts;
    // Dates that cannot be counted give all zeros, the same as a child admitted on the day of
    // birth, so the caller has to tell the two apart with checkAge.
    if (!birth.isValid() || !admission.isValid() || admission < birth)
        return parts;
    QDate from = birth;
    int days = admission.day() - from.day();
    if (days < 0) {
        // Borrow a month: the admission's day of the month in the month after the birth month.
        int year = from.year();
        int month = from.month() + 1;
        // December borrows from January of the next year: born 12/25/2023, admitted 01/05/2024,
        // the days are counted to 01/05/2024, which makes 11 days, 0 months, 0 years.
        if (month == 13) {
            month = 1;
            ++year;
        }
        int day = admission.day();
        if (month == 2)
            day = std::min(day, year % 4 == 0 ? 29 : 28);
        // A day the month does not have runs on into the next month, as the hospital's date
        // arithmetic does (31 April is 1 May).
        const QDate borrowed = QDate(year, month, 1).addDays(day - 1);
        days = static_cast<int>(from.daysTo(borrowed));
        // The months below are counted from the borrowed date, otherwise the days already taken
        // would count again as part of a month.
        from = borrowed;
    }
    int years = admission.year() - from.year();
    if (from.month() > admission.month())
        --years;
    // All month boundaries, less those held in the years, leave 0 to 11: from 11/10/2023 to
    // 02/15/2024 there are 12 - 9 = 3 months, and the year difference of 1 drops to 0 because
    // November comes after February.
    const int months = (admission.year() - from.year()) * 12 + (admission.month() - from.month());
    parts.days = days;
    parts.years = years;
    parts.months = months - 12 * years;
    return parts;
}

QString ageText(const AgeParts& p, AgeTextForm form)
{
    switch (form) {
    case AgeTextForm::YearsMonthsDays: return QStringLiteral("%1Y%2M%3D").arg(p.years).arg(p.months).arg(p.days);
    case AgeTextForm::DaysMonths: return QStringLiteral("%1D%2M").arg(p.days).arg(p.months);
    case AgeTextForm::DaysMonthsYears: break;
    }
    return QStringLiteral("%1D%2M%3Y").arg(p.days).arg(p.months).arg(p.years);
}

int yearsOfAgeText(const QString& text, bool* numeric)
{
    if (numeric)
        *numeric = false;
    const QString t = text.trimmed();
    // Texts in the two forms with years last or days before months end here; "0Y1M21D" ends in "D"
    // and gets its 0 from the failed number conversion below.
    if (t.endsWith(u'Y') || t.endsWith(u'M'))
        return 0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return 0;
    if (numeric)
        *numeric = true;
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode: halves to even
}

AgeRefusal checkAge(const QDate& birth, const QDate& admission)
{
    if (!birth.isValid())
        return AgeRefusal::NotADate;
    if (birth > admission)
        return AgeRefusal::AfterAdmission;
    const int years = ageInYears(birth, admission);
    if (years < 0 || years > OldestAge)
        return AgeRefusal::OutOfRange;
    return AgeRefusal::None;
}

} // namespace admission
