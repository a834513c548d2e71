#pragma once
// The admission's clinical header (Patient_Data.tbPatientHistory, one row per admission), its first
// vital-sign entry (Station.tbNurseVitalSigns, many entries per admission, the nursing stations'
// too) and its medical problem (Station.tbPatientProblem over Build_File.tbPatientProblem).
//
// The first entry of an admission is its earliest entry that has a TransDate. The admission form
// shows it and writes it back by its entry number (TransNum). An entry the form adds without a date
// is marked as the admission form's own (AdmissionEntry 1): while the admission has no dated entry,
// the reader shows that one and the writer updates it, so saving again never adds another.
//
// The writers go through the tracked writer (values trimmed, apostrophes made backquotes, a change
// line per changed value: the header's columns first, then the vital signs) inside the save's
// transaction; failures throw db::DbError and fail the save.

#include "admission/rules/TrackedRow.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace admission {

struct ClinicalHeader {
    QString AdmDiagnosis;
    QString ChiefComplaint;
    QString AdmImpression;
    QString Precautions;
    bool MedicoLegal = false; // stored "Y"; any other stored value reads as not ticked
    QString Height;
    QString Weight;
    QString AlertTags;
};

struct VitalSignEntry {
    qint64 TransNum = 0; // 0: no entry
    QDateTime TransDate; // invalid: the entry has none
    QString NInitial;
    QString RespRate;
    QString PulseRate;
    QString Temperature;
    QString BP;
    QString O2Sat;
};

const TableDef& ClinicalHeaderTable();
const TableDef& VitalSignsTable();

// The header of the admission; nullopt when it has no row.
std::optional<ClinicalHeader> LoadClinicalHeader(const QSqlDatabase& db, const QString& idNum);
// The admission's first entry (see above); nullopt when there is none.
std::optional<VitalSignEntry> LoadFirstVitalSigns(const QSqlDatabase& db, const QString& idNum);

// The text the date box shows for an entry's date, "MM/dd/yyyy hh:mm:ss AP", and its reading back
// (that form, with or without seconds or time, or "yyyy-MM-dd HH:mm:ss"); invalid when the text is
// no date.
QString VitalSignDateText(const QDateTime& when);
QDateTime ReadVitalSignDate(const QString& text);

// Writes the header row (added when missing; MedicoLegal "Y" or "N").
void SaveClinicalHeader(const QSqlDatabase& db, const QString& idNum, const ClinicalHeader& header, QString& changeLog);

// Writes the first vital-sign entry: the entry shownTransNum names (the one the form showed; 0 when
// none), else the admission's first entry, else the entry the admission form added before, else a
// new entry with the admission number, NInitial and, when dateText reads as a date, TransDate. An
// entry that already exists keeps its NInitial and TransDate. Returns the entry's number.
qint64 SaveFirstVitalSigns(const QSqlDatabase& db, const QString& idNum, qint64 shownTransNum,
                           const VitalSignEntry& entered, const QString& dateText, QString& changeLog);

// The admission's medical problem: the problem list's description of its first problem row; "" when
// it has none or the code is missing from the list.
QString PatientProblemDescription(const QSqlDatabase& db, const QString& idNum);

} // namespace admission
