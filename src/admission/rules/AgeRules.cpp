#include "admission/rules/AgeRules.h"

#include "services/SiteRules.h"

#include <cmath>

namespace admission {

AgeTextForm ageTextFormOf(const QString& clientName)
{
    if (siteRules().applies(SiteRule::AgeWithoutYears, clientName))
        return AgeTextForm::DaysMonths;
    if (siteRules().applies(SiteRule::AgeYearsFirst, clientName))
        return AgeTextForm::YearsMonthsDays;
    return AgeTextForm::DaysMonthsYears;
}

int ageInYears(const QDate& birth, const QDate& admission)
{
    int years = admission.year() - birth.year();
    if (admission.month() < birth.month() || (admission.month() == birth.month() && admission.day() < birth.day()))
        --years;
    return years;
}

namespace {
// The date months after the birth date, its day cut to the last day of a shorter month.
QDate monthsAfter(const QDate& birth, int months)
{
    const int total = birth.month() - 1 + months;
    const int year = birth.year() + total / 12;
    const int month = total % 12 + 1;
    const int day = std::min(birth.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}
} // namespace

AgeParts ageParts(const QDate& birth, const QDate& admission)
{
    AgeParts parts;
    if (!birth.isValid() || !admission.isValid() || admission < birth)
        return parts;
    int months = (admission.year() - birth.year()) * 12 + (admission.month() - birth.month());
    if (monthsAfter(birth, months) > admission)
        --months;
    parts.years = months / 12;
    parts.months = months % 12;
    parts.days = static_cast<int>(monthsAfter(birth, months).daysTo(admission));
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
    if (t.endsWith(u'Y') || t.endsWith(u'M'))
        return 0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return 0;
    if (numeric)
        *numeric = true;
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
