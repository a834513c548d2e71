#pragma once
// The patient's age on the admission form: whole years from the birth date to the admission date,
// the age text of a child under one year in the site's form, and the number of years an age text
// stands for. Dates follow the Gregorian calendar (a year divisible by 100 is a leap year only when
// it is divisible by 400).

#include <QDate>
#include <QString>

namespace admission {

// The forms of the age text of a child under one year (days "D", months "M", years "Y").
enum class AgeTextForm {
    DaysMonthsYears, // "21D1M0Y", most sites
    YearsMonthsDays, // "0Y1M21D", the sites of the AgeYearsFirst rule
    DaysMonths,      // "21D1M", the sites of the AgeWithoutYears rule
};
// The form of the hospital with this client code (the site-rule table decides).
AgeTextForm ageTextFormOf(const QString& clientName);

// The age in whole years at the admission date: one more on each birthday (a child born on 29
// February has its birthday on 1 March in other years). Negative when the birth date lies after the
// admission date.
int ageInYears(const QDate& birth, const QDate& admission);

// Days, months and years from the birth date to the admission date, as the hospital counts them: the
// days are the admission's day of the month less the birth's; when that is negative a month is
// borrowed (the admission's day in the month after the birth month, February's day at most 28, or 29
// in a year divisible by 4) and the days are those to it; then the month and year boundaries from
// there (born 01/20, admitted 03/10: 21 days, 1 month, 0 years).
struct AgeParts {
    int days = 0;
    int months = 0;
    int years = 0;
};
AgeParts ageParts(const QDate& birth, const QDate& admission);

// The age text of a child under one year in the form given ("21D1M0Y", "0Y1M21D", "21D1M").
QString ageText(const AgeParts& parts, AgeTextForm form);

// The whole years an age text stands for: 0 for a text ending in "Y" or "M" and for any text that is
// no number; otherwise the number rounded to the nearest whole number (halves to the even one).
// numeric tells whether the text was a plain number.
int yearsOfAgeText(const QString& ageText, bool* numeric = nullptr);

// Why an age cannot be taken: the birth date is no date or lies after the admission date, or the
// age is below 0 or above 140 years.
enum class AgeRefusal { None, NotADate, AfterAdmission, OutOfRange };
// The oldest age in whole years the form takes.
inline constexpr int OldestAge = 140;
AgeRefusal checkAge(const QDate& birth, const QDate& admission);

} // namespace admission
