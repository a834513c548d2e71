#pragma once
// Patient_Data procedures of the checks made before a returning patient is admitted and of the
// duplicate-patient check of a new one. They read only; every value is bound.

#include "platform/db/Database.h"

#include <QDate>
#include <optional>

namespace Patient_Data {

// The patient's stays that ended with the patient absconding (the discharge's disposition is
// "ABSCONDED" in the admitting section's or the hospital's disposition list), latest first: columns
// AdmDate and dcrDate (texts "MM/dd/yyyy HH:mm"), IdNum. No row for a patient who never absconded.
QSqlQuery sp_Adm_AbscondedInfo(const QSqlDatabase& db, const QString& hospNum);

// What the patient still owes on stays that are over: the open balances (every debit, credit,
// payment and deposit of the statement of account) of the patient's discharged admissions that owe
// something, summed. One row, column Amount, as a decimal text ("0" when nothing is owed).
QSqlQuery sp_Adm_ComputePatientsOldAccounts(const QSqlDatabase& db, const QString& hospNum);

// The master records that may be the same person: the last name compared without the blanks around
// it and without regard to letter case, the birth date on the given day (any time of it). Columns
// HospNum, LastName, FirstName, MiddleName, BirthDate (text "MM/dd/yyyy"), Address and Confidential
// (1 or 0, ConfidentialPatientExpression), ordered by hospital number.
QSqlQuery sp_Adm_PatientMatch(const QSqlDatabase& db, const QString& lastName, const QDate& birthDate);

// The newborn admission log's remark of the patient's first row; std::nullopt when there is none.
std::optional<QString> sp_Adm_BabyLogRemarks(const QSqlDatabase& db, const QString& hospNum);

} // namespace Patient_Data
