#pragma once
// Fills a hospital database with made-up patients, admissions and rooms of a chosen size, for the
// benchmarks: a hospital like the demo's, at scale, written by the demo's own history writer
// (history::write). The numbers and names are deterministic for a given seed.

#include "services/HospitalHistory.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace datagen {

struct Sizes {
    int patients = 200000;   // numbered 00000001 on
    int admissions = 300000; // admission numbers 00000001 to this one, the last of them confined
    int rooms = 600;         // at least: more when the confined patients need them
    // About this many admissions without a discharge date at the generated day's morning (2026-12-13
    // 08:00), all in rooms with a bed for them: the history spans the days that bring its census there.
    int confined = 1000;
    int billingLines = 2; // 0: no bills; else each stay's statement of account (about eight lines)
    int requests = 0;     // rows of each kind in the shared request tables (addRequests)
    int pending = 0;      // ER/OPD requests still waiting for the admitting section (addPendingRequests)
    unsigned seed = 20261213;
};

struct Report {
    int patients = 0;
    int admissions = 0; // in Patient_Data.tbPatient (revoked ones apart)
    int confined = 0;
    int rooms = 0;
    int stations = 0;
    int billingLines = 0;
    int requests = 0; // of each kind
    int pending = 0;  // ER/OPD requests waiting
    qint64 milliseconds = 0;
    history::Counts history; // what the history wrote, kind by kind
    int days = 0;            // the history's days
    // The midnight census read back from the admissions (newborns excluded): the most patients in at
    // a midnight, its day, and the midnights with more patients than beds (none).
    int beds = 0;
    int busiestMidnight = 0;
    QDate busiestMidnightDay;
    int midnightsOverBeds = 0;
};

// Creates the schema and fills it. The database must be empty.
Report fill(const QSqlDatabase& db, const Sizes& sizes);

// Adds perKind rows of each kind to the shared request tables that the hospital's other programs
// fill and the main window polls, over the admissions and rooms fill() made with the same sizes:
// hand-over requests of the emergency room and the out-patient department, newborn registrations,
// discharge notices, room-transfer requests. All of them are dealt with: requests served or
// revoked, newborns accepted or revoked, notices billed (most of them paid) on days before the
// generated day; nothing waits for the admitting section. Returns the time taken in milliseconds.
qint64 addRequests(const QSqlDatabase& db, const Sizes& sizes, int perKind);

// Adds `count` hand-over requests of the emergency room and the out-patient department that still
// wait for the admitting section (RecordStatus NULL), each with its visit still open, made in the 36
// hours before the generated day's morning, for patients fill() made with the same sizes who are not
// confined; one patient in ten asks twice (his newest request is the inbox's line), and confidential
// patients are among them as often as on file. Other calls add more, numbered after those on file.
// Returns the time taken in milliseconds.
qint64 addPendingRequests(const QSqlDatabase& db, const Sizes& sizes, int count);

// Adds `count` admission numbers on one day to what fill() made with the same sizes, written by the
// demo's history writer (history::write) as it writes fill()'s: patients from the emergency room and
// the out-patient department (their visits) and walk-ins, every plan, PhilHealth members, newborns
// with their mothers, confidential and revoked admissions, room transfers. Every stay lasts past the
// day's midnight (the day is the last that fill() played, or later), in a bed free then: stations of
// rooms are added first when the rooms have fewer free beds than the day needs. The patients are
// new ones, numbered after the patients on file; the admissions are numbered after fill()'s, the last
// of them s.admissions + count. Returns the time taken in milliseconds.
qint64 addDayOfAdmissions(const QSqlDatabase& db, const Sizes& sizes, const QDate& day, int count);

// Adds the towns and provinces of 480 zip codes (Build_File.tbCoAddress) and gives every patient fill()
// made with the same sizes an address: most a zip code on file, a few a foreign address, a zip code
// not on file or none. Returns the time taken in milliseconds.
qint64 addAddresses(const QSqlDatabase& db, const Sizes& sizes);

// Makes a SQLite database in folder (which must not exist yet) of the given size.
Report makeSqlite(const QString& folder, const Sizes& sizes);

} // namespace datagen
