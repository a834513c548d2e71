#pragma once
// The mother pick list of a newborn admitted at the desk: the mothers confined under the obstetric
// service, the list's incremental search, and the spouse data of the mother chosen, which become the
// newborn's father. Reads only; the admission form stores the mother link with its own save.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace handover {

namespace MotherListText {
inline const QString Caption = QStringLiteral("Mother List");
inline const QString SearchPrompt = QStringLiteral("Enter LastName or Admission Number");
inline const QString NoMotherChosen = QStringLiteral("You need to select Mother for the new born child.");
} // namespace MotherListText

// The service a confined mother is admitted under.
inline const QString kObstetricService = QStringLiteral("16");

// The list's columns: the mark picture, the five shown texts, the hidden mark ("1" or "0").
namespace mothers {
enum Column { colMark, colIdNum, colLastName, colFirstName, colMiddleName, colRoomID, colMarkFlag };
}
inline constexpr int MotherColumnCount = 7;
const QStringList& MotherColumnHeaders();
const QList<int>& MotherColumnWidths(); // twips

struct ConfinedMother {
    QString idNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString roomId;
    // A confidential admission or patient the clerk may not see whole: the names are masked, and she
    // may not choose this mother (her spouse and her own data would fill the newborn's form).
    bool masked = false;
};

// Every admission under the obstetric service that has no discharge date, by admission number; the
// names of a confidential admission or patient (Patient_Data::MaskedRowExpression) masked unless the
// clerk may see it (confidential::ShownName).
QList<ConfinedMother> LoadMotherList(const QSqlDatabase& db, bool mayViewConfidential);

// The first mother the search text leads to, or -1. The text is taken without its outer blanks; a
// number is the beginning of an admission number, anything else the beginning of "LAST, FIRST,
// MIDDLE" (each name without its outer blanks, upper-cased). The text itself is compared as typed.
int findMother(const QList<ConfinedMother>& mothers, const QString& searchText);

// The chosen mother's spouse, as her master record holds it (empty columns read as empty texts).
struct SpouseInfo {
    QString name;
    QString address;
    QString position;
    QString telNum;
    QString empName;
};
// nullopt when the admission or its patient's second master row is missing.
std::optional<SpouseInfo> LoadSpouseInfo(const QSqlDatabase& db, const QString& motherIdNum);

} // namespace handover
