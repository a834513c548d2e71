#pragma once
// The end of an admission save: the request the admission was made from is closed (an
// emergency-room or out-patient hand-over request, or the nursery's newborn registration) and the
// audit line is worded. (The nursery's height and weight reach the history row through the form's
// history boxes, which show them for the clerk to correct; the history writer stores the boxes.)
//
// A request is closed only while it is still open: the update is guarded by its status and must
// touch exactly one row; otherwise RequestAlreadyTaken is thrown and the caller rolls the whole
// save back. Two workstations can never admit one request twice: on SQLite the save's write
// transaction keeps the other out until it commits, on PostgreSQL the second update waits for the
// first and then finds the status changed.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace admission {

// The request was admitted or revoked at another workstation since the form took it over.
class RequestAlreadyTaken : public db::DbError {
public:
    explicit RequestAlreadyTaken(const QString& message) : db::DbError(message) { }
};

// "The hand-over request of visit <visit> was already admitted or revoked at another workstation.
// Nothing was saved."
QString HandOverTakenText(const QString& visitNumber);
// "The nursery's registration <id> of this newborn was already accepted or revoked at another
// workstation. Nothing was saved."
QString NewbornTakenText(const QString& registrationID);

// The emergency-room or out-patient request of the visit, while it waits (RecordStatus empty):
// RecordStatus 'S', AdmDate the server clock, the admission number, the clerk and the room (upper
// case).
void CloseHandOverRequest(const QSqlDatabase& db, const QString& visitNumber, const QString& idNum,
                          const QString& employeeCode, const QString& roomID);

// The nursery's registration, while it waits (Status 'X'): Status 'O' and AcceptedDateTime.
void AcceptNewbornRegistration(const QSqlDatabase& db, const QString& registrationID, const QDateTime& acceptedAt);

// What the audit line of a save says (an empty text: no audit line).
struct AuditInput {
    bool NewAdmission = false;
    bool NewPatient = false;
    bool IsFromERCommunication = false;
    QString hospNum;
    QString idNum;
    QString visitNumber;
    QString changeLog;
    bool DoctorAccreditationExpired = false;
    QString employeeName;
    QString firstDoctor;
};
QString AuditText(const AuditInput& in);

} // namespace admission
