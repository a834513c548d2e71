#pragma once
// The demo database: the schema, a demo hospital with its settings, rooms and code tables, and
// two demo clerks (codes and passwords in the README).

#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>

namespace demo {

inline const QString ClerkCode = QStringLiteral("1001");
inline const QString ClerkPassword = QStringLiteral("admit2026");
inline const QString SecondClerkCode = QStringLiteral("1002");
// A clerk with few rights: New Admission, Edit Patient Info, Print Data Sheet, the View menu and View
// Room Info; no report menu, discharge, transfer or revocation, and no View Patient Info, so she is
// refused the inquiry on a confidential admission.
inline const QString RestrictedClerkCode = QStringLiteral("1003");

// The day the demo data is written for: its confined patients were admitted before it, a few of them
// on it, and a few were discharged on it (see schema/demo.sql).
inline const QDate Today{2026, 12, 13};

// Fills an empty database (schema, demo rows, demo clerks, and the hospital's history before the demo's
// day, see addHistory), with the dates as schema/demo.sql has them. The clerks' password is stored in
// schema/demo.sql as its argon2id hash only.
void fill(const QSqlDatabase& db);
// The demo hospital's last two months, made in code from a fixed seed (the same rows every time),
// beside the patients of schema/demo.sql: admissions every day (from the emergency room with its
// record naming the admission, from out-patient visits, and walk-ins), all discharged before the
// demo's day: alive, died (within 48 hours too), transferred to another hospital, absconded, home
// against advice; room transfers between stations and accommodations, intensive care, newborns of
// the mothers delivered here, HMO, company, package and PhilHealth admissions of every patient
// class, confidential ones, revoked admissions and revoked discharges, reservations, and the bills
// of the stays. Every stay has a bed: no room holds more patients at a midnight than it has beds
// (newborns room in with their mothers and take none), and the confined patients of demo.sql keep
// theirs. Numbered below the demo's own admissions; new patients after its patients. Written by
// history::write (services/HospitalHistory.h), which also writes the benchmarks' generated hospital.
void addHistory(const QSqlDatabase& db);
// The first day of that history, counted from the demo's day (a negative number of days).
inline constexpr int HistoryFirstDay = -66;
// Moves every date of the hospital databases' rows by a number of days, in one transaction (the
// schema's own record of its migrations excepted).
void shiftDates(const QSqlDatabase& db, int days);
// Moves the number counters on to the highest hospital, admission, control and log-in numbers
// stored, so that the clerk's new patients, admissions and log-ins follow the demo's own (tests keep
// the counters at 0).
void continueNumbers(const QSqlDatabase& db);
// A week of the demo clerks' log-ins before the demo's day (a day shift and an evening shift, each
// closed), the same every time, so that the user log has rows to print; their remarks name the
// patients each shift admitted. The program's demo has them; the tests' demo does not.
void addUserLogHistory(const QSqlDatabase& db);
// Makes the demo in an empty database as every way of making it does (the program's --demo, --init-db
// --with-demo on either engine): fill, the clerks' week of log-ins, the dates moved so that the demo's
// Today falls on today, and the number counters moved past the demo's numbers.
void make(const QSqlDatabase& db, const QDate& today);
// Makes sure FOLDER holds a demo database made today (the workstation's date) for the program's
// schema: it is made anew when it is missing, was made on another day or by a program with another
// schema, and its dates are moved so that the demo's Today falls on today, so that the rules that
// count from the clock (24 hours since an admission, a discharge of the same day) show as the demo
// means them. Returns its settings.
db::ConnectionSettings ensureSqliteDemo(const QString& folder);
// The same for a given day (tests).
db::ConnectionSettings ensureSqliteDemo(const QString& folder, const QDate& today);
QString defaultDemoFolder();

// The demo hospital's logo (Patient_Data.tbHospitalInfo.Logo): a small PNG picture drawn in code.
QByteArray hospitalLogo();

} // namespace demo
