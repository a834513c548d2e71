#pragma once
// The admission form's entry rules that need no window: the hints on the telephone and cell-phone
// boxes, the characters a patient's name may hold, and the widow or widower civil status against the
// patient's sex. The form shows what these rules find; they show nothing themselves.

#include <QChar>
#include <QString>

namespace admission {

namespace EntryText {
inline const QString TelephoneFormat =
    QStringLiteral("Format for Telephone Number should be Area XXX-XXXXXXX or XXXXXXX or XXX-XXXXXXX-XXX "
                   "(AreaCode - PhoneNumber - LocalNumber).");
inline const QString CellPhoneFormat = QStringLiteral("Format for CellPhone Number should be 09XXXXXXXXX.");
inline const QString WidowForMale = QStringLiteral("Widow is not allowed for Male Patient...");
inline const QString WidowerForFemale = QStringLiteral("Widower is not allowed for Female Patient...");
} // namespace EntryText

// The back colour of a patient-name box that received a character no name holds (light red).
inline constexpr unsigned kNameOddCharacterRgb = 0xFFC0C0;

// True when a telephone number deserves the format hint: something besides blanks was typed and the
// text as typed (blanks included) is none of 7, 10, 11, 14 or 15 characters long.
bool TelephoneNeedsHint(const QString& telephone);
// True when a cell-phone number deserves the format hint: it is not empty and does not begin with
// "09". Its length is not judged: a number still being completed ("0917") is no mistake.
bool CellPhoneNeedsHint(const QString& cellNumber);
// True when the character, upper-cased, is one a name may hold: a letter A to Z, Ñ, comma, hyphen,
// apostrophe, period, slash, a parenthesis or a blank.
bool IsNameCharacter(QChar c);

// The civil status as typed against the sex chosen. Only the exact spellings "WIDOW"/"Widow" and
// "WIDOWER"/"Widower" are judged, and only where the civil-status list holds WIDOWER (otherwise a
// widow may be of either sex).
enum class CivilStatusForSex { Allowed, WidowForMale, WidowerForFemale };
CivilStatusForSex CheckCivilStatusForSex(const QString& civilStatus, bool male, bool female, bool widowerListed);

} // namespace admission
