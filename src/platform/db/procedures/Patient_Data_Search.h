#pragma once
// The code look-ups of the admitting section (Patient_Data procedures).
//
// Each returns its rows as two columns, Description first and code second (the rooms add a column
// after them), ordered by description:
// - an empty (or blank) text gives every row in use, the list to pick from;
// - a text that is a code, ignoring case and surrounding blanks, gives that row alone (the code is settled);
// - any other text gives the rows whose code begins with it or whose description contains it, ignoring case.
// The text is always a bound value; % and _ in it are matched as themselves.

#include "platform/db/Database.h"

namespace Patient_Data {

// The longest text a look-up looks for: the widest code or description it reads (a description of
// 200 characters). A longer text matches nothing.
inline constexpr int kLookupTextCharacters = 200;

QSqlQuery sp_Adm_SearchMedicare(const QSqlDatabase& db, const QString& text, int limit = 0);      // membership types
QSqlQuery sp_Adm_SearchReferredFrom(const QSqlDatabase& db, const QString& text, int limit = 0);  // referral sources
QSqlQuery sp_Adm_SearchPackage(const QSqlDatabase& db, const QString& text, int limit = 0);       // packages
QSqlQuery sp_Adm_SearchAdmissionType(const QSqlDatabase& db, const QString& text, int limit = 0); // admission types
QSqlQuery sp_Adm_SearchUser(const QSqlDatabase& db, const QString& text, int limit = 0);          // employees (all)
QSqlQuery sp_Adm_NoticeOfAdm(const QSqlDatabase& db, const QString& text, int limit = 0);         // notices of admission
QSqlQuery sp_Adm_PatientClass(const QSqlDatabase& db, const QString& text, int limit = 0);        // patient classes
QSqlQuery sp_Adm_StayType(const QSqlDatabase& db, const QString& text, int limit = 0);            // types of stay
// ---- Doctors (the class library's searcher lists them; Build_File.tbCoDoctor in use) ----
// Description "LASTNAME, FIRSTNAME MIDDLENAME", code the doctor's code.
QSqlQuery sp_Adm_SearchDoctor(const QSqlDatabase& db, const QString& text, int limit = 0);
// The same, affiliated doctors only (tbCoDoctor.Affiliated not '0').
QSqlQuery sp_Adm_SearchAffiliatedDoctor(const QSqlDatabase& db, const QString& text, int limit = 0);
// ---- Rooms (the patient-search object's room pick; Build_File.tbCoRoom, active rooms) ----
// Description "ACCOMMODATION - STATION", code the room's code, then "Beds Left": the room's free beds
// as the room ledger counts them (Build_File::RoomLedger::freeBedsExpression), 0 for a full room.
QSqlQuery sp_Adm_SearchRoom(const QSqlDatabase& db, const QString& text, int limit = 0);
// ---- end of rooms ----
// ---- Services (the class library's searcher lists them; Build_File.tbCoService in use) ----
// Description the service's name, code its ServiceID.
QSqlQuery sp_Adm_SearchService(const QSqlDatabase& db, const QString& text, int limit = 0);
// ---- end of services ----
// ---- The admission form's coded fields (the class library's searcher kinds 0, 2, 5, 6 and 7) ----
// Towns and provinces by zip code: description "TOWN, PROVINCE", code the zip code.
QSqlQuery sp_Adm_SearchAddress(const QSqlDatabase& db, const QString& text, int limit = 0);
QSqlQuery sp_Adm_SearchReligion(const QSqlDatabase& db, const QString& text, int limit = 0);    // religions in use
QSqlQuery sp_Adm_SearchAllergy(const QSqlDatabase& db, const QString& text, int limit = 0);     // allergies in use
QSqlQuery sp_Adm_SearchDiet(const QSqlDatabase& db, const QString& text, int limit = 0);        // diets in use
QSqlQuery sp_Adm_SearchNationality(const QSqlDatabase& db, const QString& text, int limit = 0); // nationalities in use
// Sub-services: the service classifications in use (Build_File.tbCoServiceClassification).
QSqlQuery sp_Adm_SearchServiceClass(const QSqlDatabase& db, const QString& text, int limit = 0);
// ---- Accounts (the class library's company search; Build_File.tbCoCompany) ----
// Description the company's name, code its account number; every account.
QSqlQuery sp_Adm_SearchCompany(const QSqlDatabase& db, const QString& text, int limit = 0);
// Insurers and HMOs only (AccountType 'I').
QSqlQuery sp_Adm_SearchInsurance(const QSqlDatabase& db, const QString& text, int limit = 0);

// limit: at most that many rows (0: all); a caller that only asks whether a text names one row
// reads two.
using LookupProcedure = QSqlQuery (*)(const QSqlDatabase&, const QString&, int limit);
// The look-up named "Patient_Data..sp_Adm_SearchMedicare" (one or two dots, any letter case);
// nullptr when it is not one of the look-ups above.
LookupProcedure findLookupProcedure(const QString& qualifiedName);

// Whether a text names one row of a look-up: rows is 0 (none), 1 (that row, its code and description
// given, as stored) or 2 (several). Reads two rows at the most.
struct FirstMatch {
    int rows = 0;
    QVariant code;
    QVariant description;
};
FirstMatch firstMatch(LookupProcedure lookup, const QSqlDatabase& db, const QString& text);

} // namespace Patient_Data
