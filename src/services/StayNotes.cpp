/*
 * Builds the sentences telling the clerk which newborns stay behind, one per baby, with names
 * passed through the confidentiality masking first.
 */
#include "services/StayNotes.h"

#include "platform/classlib/Confidentiality.h"

namespace modAdmitPatient {

QString BabyStaysText(const Build_File::RoomLedger::BabyRoomingIn& baby, bool mayView)
{
    const QString name = confidential::ShownName(baby.lastName, baby.confidential, mayView) + QStringLiteral(", ") +
                         confidential::ShownName(baby.firstName, baby.confidential, mayView);
    // One arg call with all three values fills the markers in a single pass, so a "%2" inside a
    // name is left as it is.
    return QStringLiteral("The newborn %1 (%2) stays rooming in, in a bassinet of room %3. Transfer or discharge "
                          "the baby as a patient of its own.")
        .arg(name, baby.idNum, baby.roomID);
}

QStringList BabiesStayTexts(const QList<Build_File::RoomLedger::BabyRoomingIn>& babies, bool mayView)
{
    QStringList texts;
    // Keeps the order of the list; no babies gives an empty list.
    for (const Build_File::RoomLedger::BabyRoomingIn& baby : babies)
        texts << BabyStaysText(baby, mayView);
    return texts;
}

} // namespace modAdmitPatient
