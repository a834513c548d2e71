#include "reservations/ReservationWindows.h"

// ---- the reservation window ----
#include "reservations/frmRoomReservation.h"
// ---- end of the reservation window ----

namespace reservations {

void registerWindows()
{
    // ---- the reservation window ----
    frmRoomReservation::registerAsOpener();
    // ---- end of the reservation window ----
    // ---- the reservation list ----
    // ---- end of the reservation list ----
    // ---- the recommended rooms ----
    // ---- end of the recommended rooms ----
}

} // namespace reservations
