#pragma once
// What a save that moves or ends a mother's stay leaves for the clerk to see to: her newborns rooming in
// with her stay where they are, in the bassinets of their room (a transfer, a discharge or a revoke
// moves or ends one admission). The windows name each baby after the save's commit, in the information
// box that names the staying watchers, masked for a clerk without View Patient Info when the baby's stay
// or its mother's is confidential (BabyRoomingIn::confidential): a baby's name is most often hers.

#include "platform/db/procedures/RoomLedger.h"

#include <QList>
#include <QString>

namespace modAdmitPatient {

// "The newborn REYES, BABY GIRL (00026140) stays rooming in, in a bassinet of room MOM1. Transfer or
// discharge the baby as a patient of its own."
QString BabyStaysText(const Build_File::RoomLedger::BabyRoomingIn& baby, bool mayView);
// Each baby's text, one paragraph each.
QStringList BabiesStayTexts(const QList<Build_File::RoomLedger::BabyRoomingIn>& babies, bool mayView);

} // namespace modAdmitPatient
