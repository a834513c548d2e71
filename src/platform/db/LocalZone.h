#pragma once
// Every stored time the program reads becomes a local time, and the C library looks the system's
// zone file up again for each one it works out while TZ is not set (a report reads hundreds of
// thousands). Called first thing in main, before any time is worked out: sets TZ to that same zone
// file when it is not set, so the zone is read once.

namespace db {

void readLocalZoneOnce();

} // namespace db
