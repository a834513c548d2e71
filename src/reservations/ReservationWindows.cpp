#include "reservations/ReservationWindows.h"

namespace reservations {

void registerWindows()
{
    // ---- the reservation window ----
    // ---- end of the reservation window ----
    // ---- the reservation list ----
    // ---- end of the reservation list ----
    // ---- the recommended rooms ----
    // ---- end of the recommended rooms ----
}

} // namespace reservations
