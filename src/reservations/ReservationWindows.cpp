#include "reservations/ReservationWindows.h"
// ---- the reservation list ----
#include "reservations/frmPendingRoomReservation.h"
// ---- end of the reservation list ----

namespace reservations {

void registerWindows()
{
    // ---- the reservation window ----
    // ---- end of the reservation window ----
    // ---- the reservation list ----
    frmPendingRoomReservation::registerAsOpener();
    // ---- end of the reservation list ----
    // ---- the recommended rooms ----
    // ---- end of the recommended rooms ----
}

} // namespace reservations
