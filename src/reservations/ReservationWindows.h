#pragma once
// The room reservation windows, opened by name: the reservation list ("frmPendingRoomReservation"),
// the reservation window ("frmRoomReservation") and the recommended rooms ("frmRecommendedRooms").

namespace reservations {

void registerWindows();

} // namespace reservations
