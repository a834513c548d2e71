/*
 * Translates between option numbers and stored codes through short ordered lists, in which a
 * code's position is its option number. Each pair of functions shares one list, so both directions
 * agree; the loading side adds its own rules for blank, Null or unknown values. The last function
 * keeps the creator's line at the end of the information text.
 */
#include "admission/rules/MasterCodes.h"

#include <QStringList>

namespace admission {

namespace {
int optionOf(const QString& code, const QStringList& codes)
{
    // The match is exact, letter case included; an unknown code gives -1, which is also the number
    // for no choice.
    return int(codes.indexOf(code));
}
QString codeOf(int option, const QStringList& codes)
{
    // The range check covers -1, and the result is then an empty text rather than a null one.
    return (option >= 0 && option < codes.size()) ? codes.at(option) : QStringLiteral("");
}
// The order is the numbering: moving or inserting a code would change what existing options select
// and store.
const QStringList& planCodes()
{
    static const QStringList codes{QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("O")};
    return codes;
}
const QStringList& sexCodes()
{
    static const QStringList codes{QStringLiteral("M"), QStringLiteral("F")};
    return codes;
}
const QStringList& estimateCodes()
{
    static const QStringList codes{QStringLiteral("N"), QStringLiteral("Y")};
    return codes;
}
const QStringList& findUsCodes()
{
    static const QStringList codes{QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("P"), QStringLiteral("O")};
    return codes;
}
const QString kCreatedBy = QStringLiteral("Created by: ");
} // namespace

int HospPlanOption(const QString& HospPlan)
{
    if (HospPlan.trimmed().isEmpty())
        return -1;
    const int option = optionOf(HospPlan, planCodes());
    // An unknown code such as "X" is not found and becomes 0, the option of "P"; only blank values
    // give -1.
    return option < 0 ? 0 : option;
}

QString SetHospPlanCode(int optHospPlan)
{
    return codeOf(optHospPlan, planCodes());
}

int SexOption(const QString& Sex)
{
    return optionOf(Sex.toUpper(), sexCodes());
}

QString SexCode(int optSex)
{
    return codeOf(optSex, sexCodes());
}

int BdayEstimateOption(const QString& isBDayEstimated)
{
    // Null has to be caught before the search, because a null QString compares equal to "" and
    // would give -1.
    if (isBDayEstimated.isNull())
        return 0;
    return optionOf(isBDayEstimated, estimateCodes());
}

QString BdayEstimateCode(int OptBdayEstimate)
{
    return codeOf(OptBdayEstimate, estimateCodes());
}

int FindUsOption(const QString& PatientFindUs)
{
    return optionOf(PatientFindUs, findUsCodes());
}

QString FindUsCode(int optHowFindUs)
{
    return codeOf(optHowFindUs, findUsCodes());
}

QString InformationWithCreatedBy(const QString& information, const QString& createdBy)
{
    const QStringList lines = information.split(QLatin1Char('\n'));
    // The first line is kept whatever it says. Empty information and creator "A1" give an empty
    // first line and then "Created by: A1"; a second call drops that second line and adds it
    // again, so the text stays the same.
    QStringList kept{lines.first()};
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines.at(i).startsWith(kCreatedBy))
            kept << lines.at(i);
    return kept.join(QLatin1Char('\n')) + QLatin1Char('\n') + kCreatedBy + createdBy;
}

} // namespace admission
