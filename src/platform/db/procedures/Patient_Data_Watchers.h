#pragma once
// Patient_Data procedures of the watcher window and its pick list: the patient a watcher stays with,
// one watcher, the watchers of an admission (all, or by a part of the last name), and the next
// watcher number.
//
// A watcher's surname is often his patient's: the watchers of a confidential admission are shown to
// a clerk without View Patient Info as the patient is, masked (confidential::ShownName, by the
// confidential flag given with each row), and her name search finds them only by the whole last name.

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <optional>

namespace Patient_Data {

// The current confinement of a patient: the newest admission of the hospital number without a
// discharge date, with the patient's names, birth date (invalid when not on file), age in whole years
// at the server's date (empty without a birth date) and sex.
struct WatchersPatient {
    QString idNum;
    QString hospNum;
    QString roomID;
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;
    QString age;
    QString sex;
    bool confidential = false; // the admission is confidential (tbPatient2.Confidential 1)
};
// std::nullopt: the patient is not confined.
std::optional<WatchersPatient> sp_Adm_LoadWatchersPatient(const QSqlDatabase& db, const QString& hospNum);

// One watcher's row, with the name of its room's station.
struct WatcherRow {
    qint64 watcherID = 0;
    QString idNum;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex;
    QDateTime admDate;
    QDateTime dcrDate; // invalid while the watcher stays
    QString roomID;
    QString station;
    double roomRate = 0;
    QString relation;
    bool additionalBed = false; // AdditionalBed "1"
    bool confidential = false;  // the admission is confidential (tbPatient2.Confidential 1)
};
// std::nullopt when the text names no watcher (an empty or non-numeric text included).
std::optional<WatcherRow> sp_Adm_LoadWatcher(const QSqlDatabase& db, const QString& watcherID);

// A line of the pick list: number, names, relation, room and the day the watcher came.
struct WatcherListRow {
    QString watcherID;
    QString lastName;
    QString firstName;
    QString middleName;
    QString relation;
    QString roomID;
    QString admDate;           // "MM/dd/yyyy hh:mm AP"
    bool confidential = false; // the admission is confidential (tbPatient2.Confidential 1)
};
// The watchers of the admission still staying (the pick list serves the discharge), by last and first
// name as the clerk is shown them, then by number: a confidential admission's watchers are ordered by
// their masked names for a clerk who may not see confidential admissions (mayViewConfidential false).
QList<WatcherListRow> sp_Adm_Loadwatcherlist(const QSqlDatabase& db, const QString& idNum, bool mayViewConfidential);
// The same, narrowed to last names that begin with the name given (blanks around it ignored, any
// letter case); an empty name lists them all. For a clerk who may not see confidential admissions
// (mayViewConfidential false), a watcher of a confidential admission only when the name given is his
// whole last name (Patient_Data::appendWholeNameCondition), in the order of his masked names.
QList<WatcherListRow> sp_Adm_LoadwatcherlistByName(const QSqlDatabase& db, const QString& name, const QString& idNum,
                                                   bool mayViewConfidential);

// True when the admission has at least one watcher still staying (no discharge date): the watcher
// window asks it before admitting another, and the discharge before the patient leaves.
bool WatcherStaying(const QSqlDatabase& db, const QString& idNum);

// Draws the next watcher number from the counter row (Patient_Data.tbAdmLastNumber.WatcherID) by one
// UPDATE ... RETURNING; call it inside the saving transaction. A number already used by a row written
// by another program is stepped over: the counter never gives a number at or below the highest
// watcher on file.
qint64 NextWatcherID(const QSqlDatabase& db);

} // namespace Patient_Data
