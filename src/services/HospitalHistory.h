#pragma once
// A hospital's admissions played out day by day against the beds of its rooms and written to its
// tables: admissions from the emergency room (its record naming the admission), the out-patient
// department and walk-ins, newborns rooming in with their mothers, PhilHealth members, HMO,
// company and package plans, room transfers, deaths, transfers to other hospitals, absconded
// patients, revoked admissions and discharges, reservations and the bills of the stays. No room
// holds more patients at a midnight than it has beds (newborns take none). The demo's history
// (demo::addHistory) and the benchmarks' generated hospital are both written by it.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace history {

struct Plan {
    QDate first;       // the first day played
    QDate today;       // the day after the last day played
    quint64 seed = 0;  // the dice: the same plan gives the same rows
    qint64 lastIdNum = 0; // the stays are numbered up to it, in the order of their admissions
    int hospNumWidth = 6; // new patients are numbered after the highest hospital number on file
    // 0: about eleven admissions a day (fewer at weekends and in the last 25 days), every stay over
    // before `today`. Else this many admission numbers (revoked admissions and newborns among
    // them) spread over the days, and the stays that last past `now` are still confined.
    int admissions = 0;
    QDateTime now;
    int patients = 0;          // with admissions: at most this many patients
    int returningPercent = 18; // of the admissions, those that look for a patient of before first
    // The services keep to the rooms of their ward (the demo's NS1 to NS4): the ward of each station
    // that is not its own.
    QHash<QString, QString> wards;
    bool bills = true; // the stays' statements of account
};

// What was written.
struct Counts {
    int patients = 0;
    int admissions = 0; // in Patient_Data.tbPatient
    int confined = 0;   // still in at `now`
    int fromEr = 0;
    int erVisits = 0; // of them, with the visit they took over
    int fromOpd = 0;
    int walkIns = 0;
    int readmissions = 0;
    int newborns = 0;
    int deaths = 0;
    int deathsWithin48Hours = 0;
    int transferredOut = 0;
    int absconded = 0;
    int againstAdvice = 0;
    int roomTransfers = 0;
    int hmo = 0;
    int company = 0;
    int package = 0;
    int philHealth = 0;
    int confidential = 0;
    int revokedAdmissions = 0;
    int revokedDischarges = 0;
    int reservations = 0;
    int billingLines = 0;
};

// Plays the plan out over the database's active rooms (beds its confined patients and watchers hold
// stay theirs) and writes it, in one transaction.
Counts write(const QSqlDatabase& db, const Plan& plan);

} // namespace history
