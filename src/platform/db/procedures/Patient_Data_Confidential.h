#pragma once
// Which patients and stays are confidential, as every list, search and opener reads it.
//
// - A patient is confidential while an admission of his that is still confined, or his latest
//   admission, is marked confidential (Patient_Data.tbPatient2.Confidential 1): the rule of his own
//   record (the searches, the openers of his record).
// - A stay is confidential when that one admission is marked so, also after it was revoked (its row
//   then kept in tbPatient2_Revoke): the rule of what names a newborn by its mother's admission (the
//   newborn inbox's rows, the tag a newborn's admission starts with) and of the update log's rows.
// - A newborn is named masked when its own stay or its mother's (its MotherIDNum) is confidential:
//   its name is most often hers, so a baby admitted without the tag still does not give her away.
// - A name search finds a confidential patient for a clerk who may not see him whole only by his
//   whole name (appendWholeNameCondition).
// - A row of a list of several patients (one admission of the main window's list, a room's occupant,
//   a watcher) is masked when its admission is marked or its patient is confidential
//   (Patient_Data_MaskedRows.h): a confidential patient is never shown whole beside his own masked row.
//   A masked row of a patient who is no longer confidential may stay masked by its own mark.
// - A list that shows a confidential row's names masked orders that row by them as masked, then by
//   its number (ShownNameOrder): its place tells nothing beyond the mask.

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QVariantList>

namespace Patient_Data {

// The table the database keeps of every patient who has or had an admission marked confidential, with
// his last and first names as tbMaster holds them (HospNum, LastName, FirstName; its triggers keep it,
// whoever writes). A list finds by it the confidential patients whose names can fall inside its limit
// without reading every confidential admission; who is confidential is still the patient rule's to say.
inline const QString ConfidentialPatientsTable = QStringLiteral("Patient_Data.tbQuorvandeConfidentialPatient");

// The SQL expression, 1 or 0, of whether the patient whose hospital number is in hospNumColumn
// (e.g. "M.HospNum") is confidential. It takes no parameters. A patient never marked confidential is
// told by one look into ConfidentialPatientsTable; a caller that has found the patient in that table
// already (inTable) has no need of the look. Its own tables are named CPF, CPA, CPM and CPL: a caller's column
// may be of any other.
QString ConfidentialPatientExpression(const QString& hospNumColumn, bool inTable = false);

// Whether the patient with this hospital number is confidential; false for a number not on file.
// Failures throw db::DbError.
bool IsConfidentialPatient(const QSqlDatabase& db, const QString& hospNum);

// The columns of a name search: the SQL expression, 1 or 0 and taking no parameters, of whether a
// row is confidential ("COALESCE(P2.Confidential, 0)", ConfidentialPatientExpression(...)), and the
// last and first name it is found by.
struct NameSearchColumns {
    QString confidential;
    QString lastName;
    QString firstName;
};

// The one rule of every name search (the main window's list, New Admission's patient search, the
// watcher pick list) for a clerk without View Patient Info: a confidential row is found only by its
// whole last name, and by its whole first name as well when one is typed; a first name typed alone
// never finds it. Its masked row would otherwise spell the name out letter by letter as the clerk
// types on. Blanks around the typed and the stored names and the case of letters do not count, an
// apostrophe also finds the backquote the admission form stores in its place, and % and _ are
// letters like any other.
// Appends " AND (...)" to sql and its values to params; nothing for a clerk who may see confidential
// rows, or when neither name holds more than blanks. The search's own conditions (the beginning of a
// name, a birth date) stay the caller's.
void appendWholeNameCondition(const db::Dialect& d, const NameSearchColumns& columns, const QString& lastName,
                              const QString& firstName, bool mayViewConfidential, QString& sql, QVariantList& params);

// One half of a search by the beginning of a last name: appends " AND" its conditions on column and
// their values. forms: what was typed as the names are stored (upper-case), and its other spelling (an
// apostrophe as the admission form's backquote) when there is one; each finds the patient. exactly:
// the names that begin with a form exactly as typed, a range of the names' index that a list walks in
// its order; else the names the case-blind match (db::Dialect::likeNoCasePlanned) takes beside those
// (a name stored with small letters), found by the index of the names that hold a small letter (on
// PostgreSQL by their lowered form). The two halves together are the case-blind match, each name in one
// of them only.
void appendLastNameHalf(const db::Dialect& d, const QString& column, const QStringList& forms, bool exactly,
                        QString& sql, QVariantList& params);

// The patients' table (tbMaster) as a half of that search reads it, as "M": appends the source to sql
// and its values to params, and returns whether the half's conditions are in it (appendLastNameHalf is
// then not called for the half). On PostgreSQL the names the case-blind match takes beside the range are
// found first, by their own index, and the half's rows then read from them alone: weighing the match
// and the range apart, PostgreSQL would think them many and walk every name in order looking for them.
// Elsewhere the source is the table itself.
bool appendLastNameHalfSource(const db::Dialect& d, const QStringList& forms, bool exactly, QString& sql,
                              QVariantList& params);

// The confidential rows the same search finds for such a clerk, alone: appends " AND" the match of the
// whole name typed (none when no name is typed) and " AND" the confidential expression reading 1. False,
// and the statement is to find none, when the names typed find no confidential row (a first name alone).
// A search that lists the rows shown whole in the order of their stored names reads these apart, to
// order them by their masked names (ShownNameOrder).
bool appendConfidentialFound(const db::Dialect& d, const NameSearchColumns& columns, const QString& lastName,
                             const QString& firstName, QString& sql, QVariantList& params);

// The terms of ORDER BY for a list of names: each name column in turn, then the row's number (an
// admission's, a patient's, a watcher's). Where the list shows a row's names masked (masked true and
// the row's confidential expression, 1 or 0 and taking no parameters, reading 1), the row is ordered
// by its names as masked (ReplaceCharsAsterisks, in the engine's words: db::Dialect), so that its
// place says nothing its masked text does not, and rows masked alike stand by their numbers. A list
// whose clerk sees every name whole (masked false) orders by the stored names.
QString ShownNameOrder(const db::Dialect& d, const QString& confidential, const QStringList& nameColumns,
                       const QString& numberColumn, bool masked);

// The SQL expression, 1 or 0, of whether the admission whose number is in idNumColumn (e.g.
// "R.MotherIDnum", taken without its outer blanks) is marked confidential, a revoked one by the row its
// revocation kept (tbPatient2_Revoke); 0 for an empty or unknown number. It takes no parameters.
QString ConfidentialStayExpression(const QString& idNumColumn);

// Whether the admission with this number is marked confidential; false for an admission not on file.
// Failures throw db::DbError.
bool IsConfidentialStay(const QSqlDatabase& db, const QString& idNum);

// The SQL expression, 1 or 0, of whether the admission of the Patient_Data.tbPatient row with this
// alias (e.g. "P") is named masked as a newborn: its own stay or its mother's stay is confidential.
// An admission without a mother is its own stay's flag. It takes no parameters.
QString ConfidentialNewbornExpression(const QString& admissionAlias);

} // namespace Patient_Data
