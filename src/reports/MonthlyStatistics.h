#pragma once
// The figures of the statistics window (frmMonthlyReport): the day-by-day statistics of admissions
// or discharges, the monthly summary of activities and the patient list of a period. No widgets;
// the window reads its controls once into Options, calls one of these and shows what comes back.
//
// Every run reads its period in one statement (plus, for the admissions, one statement each for the
// revocations and the ER visits of the period); the ER and direct look-ups are part of that
// statement, never a query per record. Periods take whole days (census::Period); dates are bound
// through the one date conversion (db::toDb). A day row belongs to one calendar date.
//
// A run that may be long (the day statistics, the patient list) calls keepGoing after every record;
// false ends it at once with the rows made so far and `stopped` set. A failure of a statement ends
// it with the rows made so far and the error's description in `error`; nothing is thrown.

#include "reports/Census.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace statistics {

// The members of optAdmissions; None when no option is chosen (counted as admissions, by AdmDate,
// without the admissions' own columns).
enum class Kind { None, Admissions, Discharges, ActivityReport, PatientList };

// What a run reads from the window when it starts; it holds for the whole run.
struct Options {
    Kind kind = Kind::None;
    bool withAge = false;
    census::Period period;
    QString admissionTypeFilter; // the patient list's txtFilter, exactly as typed; empty: no filter
};
// txtFilter: its caption, as its refusal names it, and the characters of the admission type's code.
inline const QString kFilterCaption = QStringLiteral("Adm Type ID");
inline constexpr int kFilterCharacters = 10;

// Called after every record; false stops the run.
using KeepGoing = std::function<bool()>;
// A line for the technical log (ActiveUser.addlog).
using LogLine = std::function<void(const QString&)>;

// ---- Day by day ----

// The age bands of columns 11 to 18, in order.
inline constexpr int kBandCount = 8;
// The band of an age in whole years: 0 "<1yo" ... 7 "65 up"; 0 for 0, negative or missing.
int ageBand(int age);
// The age a record counts with: PatAge when it reads as a number other than 0 (rounded, halves to
// the even number), else MasAge; 0 when neither does, or above 200. Unusable ages write the log
// lines "Age is 0 for <MasAge> FOR IDNum <IDNum>" and "Age is <age> check IDNum <IDNum>".
int recordAge(const QVariant& patAge, const QVariant& masAge, const QString& idNum, const LogLine& log);

enum class TimeOfDay { Night, AM, PM };
// Night at or before 06:00:00, AM after it and at or before 14:00:00, PM after that.
TimeOfDay timeOfDay(const QTime& t);

struct DayRow {
    QDate date;
    int count = 0;
    int night = 0;
    int am = 0;
    int pm = 0;
    int baby = 0;
    int cancelled = 0; // revocations of admissions dated that day (admissions only)
    int er = 0;        // ER visits admitted that day (admissions only)
    int direct = 0;    // admissions without an out-patient visit and without an ER record
    std::array<int, kBandCount> bands{};
};

struct DayRun {
    QVector<DayRow> rows; // one per date with at least one record, in date order
    bool stopped = false;
    QString error; // empty unless a statement failed
    // The part of the work a failure happened in, for the technical log: "START" (the period's
    // statement and its records), "Revoked" (the revocations), "ER" (the ER visits).
    QString step;
    bool complete() const { return !stopped && error.isEmpty(); }
};
// Called with each day row as soon as it is made, before the next record is read.
using DayMade = std::function<void(const DayRow&)>;

// Admissions (and Kind::None) by AdmDate, Discharges by DcrDate, over the period.
DayRun dayStatistics(const QSqlDatabase& db, const Options& options, const KeepGoing& keepGoing = {},
                     const LogLine& log = {}, const DayMade& dayMade = {});

// The DAY cell: the day of the month, or, when the period reaches over more than one month, the date
// ("mm/dd/yyyy") so that days of different months are told apart.
QString dayText(const QDate& day, const census::Period& period);

// ---- The summary of activities ----

struct CountRow {
    QString text;
    std::optional<int> count; // std::nullopt: the count failed
};
struct ActivitySummary {
    QString title;
    QVector<CountRow> rows; // A, B, C, a), b), D, always six
};
// A = confined at the end of the day before the start, B = admitted in the period, C = discharged
// in it, a)/b) the discharges with and without a PhilHealth member number, D = confined at the end of
// the last day: A + B - C = D. A failing count logs "check : " and its statement and is failed.
ActivitySummary activitySummary(const QSqlDatabase& db, const census::Period& period, const LogLine& log = {});
// The texts shown for a failed count.
inline const QString kFailedCount = QStringLiteral("failed");

// The period the "Activity Report" option sets: the whole month before today's.
census::Period activityDefaultPeriod(const QDate& today);
// The period the "Patient List" option sets: the whole month before today's.
census::Period patientListDefaultPeriod(const QDate& today);

// ---- The patient list ----

struct PatientRow {
    QString admDate;     // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString patientName; // "LastName FirstName", masked as every list masks it (MaskedRowExpression)
    QString admissionType;
    QString noticeOfAdmission;
    QString direct; // "Y" or empty
};
struct PatientListRun {
    QVector<PatientRow> rows;
    bool stopped = false;
    QString error;
    QString step; // "START" when a failure ended it
    bool complete() const { return !stopped && error.isEmpty(); }
};
// Called with each patient row as soon as it is read.
using PatientMade = std::function<void(const PatientRow&)>;
PatientListRun patientList(const QSqlDatabase& db, const Options& options, const KeepGoing& keepGoing = {},
                           const PatientMade& patientMade = {});

} // namespace statistics
