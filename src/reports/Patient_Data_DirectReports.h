#pragma once
// The Patient_Data procedures that the main window's direct reports run before they open their
// report: the company list, the room availability and one admission's summary of room transfers.
// Like the other report procedures they only read, bind every value, and describe admissions and
// rooms by the census rules (reports/Census.h, reports/CensusFigures.h). The menu action runs them
// by name through the report sources (the same function gives the report its rows) and lets go of
// what they return.

#include "platform/db/Database.h"
#include "platform/report/Sources.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace Patient_Data {

// Every account of Build_File.tbCoCompany, also those with no patient, in the order of the company
// name. Columns: AccountNum, Company, AccountType (trimmed, in capitals: 'I' insurance or HMO, 'S'
// employees' medicine, anything else a company), InPatientsNow (confined admissions whose paying
// account is this one: AccountNumII for plan 'I', AccountNum for plans 'C' and 'O' unless it is the
// patient's own hospital number).
report::RowSet sp_Adm_CompanyList(const QSqlDatabase& db);

// Every room that is not inactive (Status 'I'), in the order of station, accommodation and room.
// Columns: StationID, Station, AccommodationID, Accommodation, RoomClass, RoomID, RoomRate,
// TotalBeds, Occupied (the room's regular beds in use now, counted by the room ledger: confined
// admissions on a regular bed, a newborn rooming in with its mother taking none and a newborn in a
// bed of its own taking one, and staying watchers on a regular bed), AdditionalInUse
// (tbCoRoom.AdditionalBed), Available (TotalBeds less Occupied, never below 0; 0 for a defective
// room: on a database whose counters are right, the room's BedsLeft), Status, HKStatus (trimmed, in capitals), Reserved (true when an open
// reservation of the room covers the day of `now`). An invalid `now` reads the server clock.
report::RowSet sp_Adm_RoomAvailability(const QSqlDatabase& db, const QDateTime& now = {});

// The stays of one admission, in order: the room it was admitted to until its first transfer, then
// one stay for each transfer (tbAdmRoomTransfer rows with a TransferDate, in the order of the date
// and the transfer's number). Columns: StayNo (1, 2, ...), RoomID, Station, Accommodation (of the
// room as the room file has it now), From (AdmDate, or the TransferDate that starts the stay), To
// (the next TransferDate, else DcrDate, else `now`), Days (the midnights within the stay), Rate (the
// OldRoomRate of the transfer that ends the stay; tbPatient.RoomRate for the last), Reason and Clerk
// (the user's name) of the transfer that starts the stay. An admission without a transfer has one
// stay; an empty or unknown admission number has none. An invalid `now` reads the server clock.
report::RowSet sp_Adm_SummaryOfRoomTransfer(const QSqlDatabase& db, const QString& idNum, const QDateTime& now = {});

// The occupants of each room now, by room code: confined admissions, newborns left out, as the room
// status report prints them.
QHash<QString, int> confinedByRoom(const QSqlDatabase& db);

// The rooms with an open reservation (no status yet) that covers the day: made before the day ends,
// and ending on it or later (without an end day, made on the day).
QSet<QString> roomsReservedOn(const QSqlDatabase& db, const QDate& day);

} // namespace Patient_Data
