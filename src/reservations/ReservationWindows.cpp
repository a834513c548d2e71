#include "reservations/ReservationWindows.h"

#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/frmRecommendedRooms.h"
#include "reservations/frmRoomReservation.h"
#include "services/ReservationHandOff.h"

namespace reservations {

void registerWindows()
{
    // ---- the reservation window ----
    frmRoomReservation::registerAsOpener();
    // ---- end of the reservation window ----
    // ---- the reservation list ----
    frmPendingRoomReservation::registerAsOpener();
    // ---- end of the reservation list ----
    // ---- the recommended rooms ----
    // Shown without waiting, for the room of the reservation the list acted on; it reads its list
    // when it becomes the active window.
    ui::registerOpener(QStringLiteral("frmRecommendedRooms"), [] {
        auto* window = new frmRecommendedRooms();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->strRoomID = modAdmitPatient::RecommendedRoomsRoomID;
        window->adjustSize();
        ui::centreOnScreen(window);
        window->show();
        window->raise();
        window->activateWindow();
        return static_cast<QWidget*>(window);
    });
    // ---- end of the recommended rooms ----
}

} // namespace reservations
