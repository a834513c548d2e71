#pragma once
// The nursing stations' open requests of an admission, as every window that waits for them reads
// them: the main window's Room Transfer, the admission form's room change and the Accept of a
// nursing station's room-transfer request. One rule for all: a request of the log book
// (Station.tbNurseLogBook) is open while its RecordStatus is the empty text or blanks only (the
// stations' programs compare it so); a NULL status, like any other, is not open. It reads only;
// every value is bound; failures throw db::DbError.

#include "platform/db/Database.h"

#include <optional>

namespace Patient_Data {

// The station of the admission's first open request (the lowest LogID): the name of the nurse station
// of the room the admission is in, without the blanks around it, "" when the admission has no room or
// its room no station. std::nullopt when the admission has no open request. The admission number is
// taken without the blanks around it.
std::optional<QString> pendingRequestStation(const QSqlDatabase& db, const QString& idNum);

} // namespace Patient_Data
