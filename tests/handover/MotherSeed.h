#pragma once
// Mothers for the mother pick list's tests: a patient admitted under a service, with her spouse kept
// in her master record's second row.

#include "Seed.h"

namespace testsupport::seed {

// Patient_Data.tbMaster2's spouse columns; empty texts are stored as NULL.
struct Spouse {
    QString name;
    QString address;
    QString telNum;
    QString position;
    QString empName;
};

struct Mother {
    Patient patient;
    QString room;                             // empty: no room
    QString service = QStringLiteral("16"); // the obstetric service
    std::optional<Spouse> spouse;           // nullopt: no second master row at all
    QDateTime dischargedAt;                 // set: discharged then
    QString idNum;                          // empty: the next admission number
};

// Returns the mother's admission number.
inline QString mother(const QSqlDatabase& db, const Mother& m)
{
    const QString hospNum = patient(db, m.patient);
    if (m.spouse) {
        const Spouse& s = *m.spouse;
        db::execute(db,
                    QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, Spouse, SpouseAddress, SpouseTelNum, "
                                   "SpousePosition, SpouseEmpName) VALUES (?, ?, ?, ?, ?, ?)"),
                    {hospNum, db::textOrNull(s.name), db::textOrNull(s.address), db::textOrNull(s.telNum),
                     db::textOrNull(s.position), db::textOrNull(s.empName)});
    }
    const QString idNum = admit(db, hospNum, m.room, {.service = m.service, .idNum = m.idNum});
    if (m.dischargedAt.isValid())
        discharge(db, idNum, m.dischargedAt);
    return idNum;
}

} // namespace testsupport::seed
