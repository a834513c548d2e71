/*
 * Judges typed text and choices by simple comparisons, without state or database access, and
 * leaves it to the caller to act on the answer.
 */
#include "admission/rules/EntryRules.h"

namespace admission {

bool TelephoneNeedsHint(const QString& telephone)
{
    if (telephone.trimmed().isEmpty())
        return false;
    // Separators count towards the length: "1234567" (7) passes, while "123-4567" (8) gets the
    // hint.
    switch (telephone.size()) {
    case 7:
    case 10:
    case 11:
    case 14:
    case 15: return false;
    default: return true;
    }
}

bool CellPhoneNeedsHint(const QString& cellNumber)
{
    return !cellNumber.isEmpty() && !cellNumber.startsWith(QStringLiteral("09"));
}

bool IsNameCharacter(QChar c)
{
    // Upper-casing first lets one range cover both letter cases and turns ñ into U+00D1.
    const char16_t u = c.toUpper().unicode();
    return (u >= u'A' && u <= u'Z') || u == u'\u00D1' || u == u',' || u == u'-' || u == u'\'' || u == u'.' ||
           u == u'/' || u == u'(' || u == u')' || u == u' ';
}

CivilStatusForSex CheckCivilStatusForSex(const QString& civilStatus, bool male, bool female, bool widowerListed)
{
    if (!widowerListed)
        return CivilStatusForSex::Allowed;
    if ((civilStatus == u"WIDOW" || civilStatus == u"Widow") && male)
        return CivilStatusForSex::WidowForMale;
    if ((civilStatus == u"WIDOWER" || civilStatus == u"Widower") && female)
        return CivilStatusForSex::WidowerForFemale;
    return CivilStatusForSex::Allowed;
}

} // namespace admission
