/*
 * Judges a discharge's entries and returns the messages of the failed checks. The entry checks
 * form one else-if chain and give at most one message, while the date checks are independent and
 * can add to it.
 */
#include "discharge/rules/DischargeChecks.h"

#include "discharge/rules/DischargeTexts.h"
#include "discharge/rules/DispositionRules.h"
#include "services/modAdmitPatient.h"

namespace discharge {

namespace {
// Minutes of the day of a time, as its "hh:mm AM" text reads (the seconds do not count).
int minuteOfDay(const QTime& t)
{
    return t.hour() * 60 + t.minute();
}
} // namespace

QStringList CheckEntries(const DischargeEntries& e)
{
    QStringList messages;
    if (e.result.trimmed().isEmpty())
        messages << Text::ResultMissing;
    else if (e.disposition.trimmed().isEmpty())
        messages << Text::DispositionMissing;
    else if (HowDischargeID(e.howDischarged).isEmpty())
        messages << Text::HowDischargedMissing;

    const QString admitted = dateText(e.admissionDate);
    const QString discharged = dateText(e.dischargeDate);
    if (e.dischargeDate < e.admissionDate)
        messages << Text::DateBeforeAdmission;
    // Both times are cut to minutes first: admitted 14:05:50 and discharged 14:05:10 are both
    // minute 845, so the entry passes.
    if (admitted == discharged && minuteOfDay(e.dischargeTime) < minuteOfDay(e.admissionTime))
        messages << Text::TimeBeforeAdmission;
    if (!modAdmitPatient::IsDateInRange(discharged, admitted, dateText(e.today), true))
        messages << Text::InvalidDischargeDate;
    return messages;
}

} // namespace discharge
