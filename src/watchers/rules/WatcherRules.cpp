/*
 * Judges dates, works out and formats rates and builds list names from the arguments alone,
 * keeping no state. Both date checks run through dateFault with their own texts, and an empty
 * result means that the date passed. What rateText writes, rateValue can read back.
 */
#include "watchers/rules/WatcherRules.h"

#include "platform/classlib/Confidentiality.h"
#include "watchers/rules/WatcherTexts.h"

#include <cmath>

namespace watchers {

namespace {

const QDate kEarliest(1980, 1, 1);

struct Faults {
    const QString& later;
    const QString& beforeBirth;
    const QString& invalid;
};

// The first fault wins, so the order picks the message: 1975/03/01 is before birth for a patient
// born in 1990, but invalid for one born in 1950. Today and the birth date itself pass.
QString dateFault(const QDate& date, const QDate& today, const QDate& birthDate, const Faults& f)
{
    if (!date.isValid())
        return f.invalid;
    if (date > today)
        return f.later;
    if (birthDate.isValid() && date < birthDate)
        return f.beforeBirth;
    if (date < kEarliest)
        return f.invalid;
    return {};
}

} // namespace

QString admissionDateFault(const QDate& date, const QDate& today, const QDate& birthDate)
{
    return dateFault(date, today, birthDate,
                     {Text::AdmissionLater, Text::AdmissionBeforeBirth, Text::AdmissionInvalid});
}

QString dischargeDateFault(const QDate& date, const QDate& today, const QDate& birthDate, const QDate& admitted)
{
    const QString fault =
        dateFault(date, today, birthDate, {Text::DischargeLater, Text::DischargeBeforeBirth, Text::DischargeInvalid});
    if (!fault.isEmpty())
        return fault;
    // A discharge on the admission day passes.
    if (admitted.isValid() && date < admitted)
        return Text::DischargeBeforeAdmission;
    return {};
}

double watcherRate(double roomRate)
{
    // Rounded to the centavo, as the rate is stored.
    return std::round(roomRate * 1.5 * 100.0) / 100.0;
}

QString rateText(double rate)
{
    QString t = QString::number(rate, 'f', 2);
    // The two decimals guarantee a point where the stripping stops, so 1500.00 becomes 1500 and
    // not 15.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A rate such as -0.001 rounds to -0.00 and would otherwise show as -0.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

double rateValue(const QString& text)
{
    bool ok = false;
    // A thousands separator makes the text unreadable: 1,500 gives 0.
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString listedName(const Patient_Data::WatcherListRow& row, bool mayViewConfidential)
{
    const auto shown = [&](const QString& part) {
        return confidential::ShownName(part, row.confidential, mayViewConfidential);
    };
    QString name = shown(row.lastName) + QStringLiteral(", ") + shown(row.firstName);
    if (!row.middleName.isEmpty())
        name += QLatin1Char(' ') + shown(row.middleName);
    return name;
}

} // namespace watchers
