#pragma once
// The main window's one check of the room-transfer requests (tmrRoomTransfer_Timer), as the room
// windows run it when they close. The main window sets it while it lives; empty: nothing to run.

#include <functional>

namespace polls {
inline std::function<void()> RunRoomTransferPoll;
} // namespace polls
