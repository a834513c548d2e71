#pragma once
// The main window's list: which list a tree node and the View options ask for, the query that
// reads it (values always bound), and the rows it gives: a patient list's as values (dates,
// flags), which the grid and the header boxes format where they show them; a room list's as the
// room procedures give them.

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace patientlist {

enum class ListKind { Patients, RoomAvailability, RoomStatus };
enum class PatientFilter { All, Confined, Discharged, CurrentDischarge };

// The search modes of the search row.
inline const QStringList& searchModes()
{
    static const QStringList modes{QStringLiteral("Last Name"), QStringLiteral("Hospital #"),
                                   QStringLiteral("Admission #"), QStringLiteral("Room #"), QStringLiteral("Card #")};
    return modes;
}

// The patient list's columns.
enum Column {
    colMarks = 0,
    colIDNum = 1,
    colLastName = 2,
    colFirstName = 3,
    colMiddleName = 4,
    colRoom = 5,
    colBirthDate = 6,
    colSex = 7,
    colAdmDate = 8,
    colDcrDate = 9,
    colHospNum = 10,
    colDoctor = 11,
    colBillingDate = 12,
    colMayGoHome = 13,
    colInsurance = 14,
    colBilled = 15,
    colMultiDiag = 16,
    colAdmDateSort = 17,
    colConfidential = 18,
    colCashBasis = 19,
    PatientColumnCount = 20
};
QStringList patientHeadings();

struct ListInput {
    QString category = QStringLiteral("A");
    QString code;
    QString title;
    QString searchMode = QStringLiteral("Last Name");
    QString searchText; // applied only when not empty
    PatientFilter filter = PatientFilter::Confined;
    bool showAllRooms = false;
    QDateTime now; // the server clock (for today's discharges)
    db::Engine engine = db::Engine::SQLite;
    // The clerk holds View Patient Info. Without it a name search finds a masked row (PatientRow::masked)
    // only by the whole last name (and the whole first name when one is typed), never by the start
    // of it: the masked row would otherwise tell the name letter by letter. The number searches
    // find it as before, masked.
    bool mayViewConfidential = false;
    // A node of rooms (a station's, an accommodation's) holding at least this many of the list's
    // admissions is listed by walking the names in order; a smaller one from the rooms' own admissions.
    int largeNode = 8000;
};

// Everything a list load needs; kept in the history so that Back, Forward and Refresh run the
// same list again, of the same kind.
struct ListRequest {
    ListKind kind = ListKind::Patients;
    QString category;                                       // the tree node's category letter
    QString code;                                           // the tree node's code
    QString title;                                          // the tree node's text
    QString sql;                                            // patient lists: the statement
    QVariantList params;                                    //                its values
    db::Planned planned = db::Planned::EachTime;            //                and how it is planned
    QString station, accommodation, service, room, allRooms; // room lists: the procedure's arguments
    ListInput input; // what it was built from: built again for a clerk with other rights
    bool isPatientList() const { return kind == ListKind::Patients; }
};

ListKind kindOfCategory(const QString& category);
ListRequest buildListRequest(const ListInput& in);

// One admission of a patient list, as read.
struct PatientRow {
    QString idNum;
    QString lastName, firstName, middleName; // masked (ReplaceCharsAsterisks) on a masked row
    QString room;
    QDate birthDate; // invalid when not known
    QString sex;
    QDateTime admDate; // invalid when not set
    QDateTime dcrDate; // invalid while the patient is confined
    QString hospNum;
    QString attendingDoctor;     // "LAST, FIRST"; empty when there is none
    QDateTime billingDate;       // invalid until billed
    bool mayGoHome = false;      // a nursing station's notice with a date stands (not recalled)
    bool withInsurance = false;  // a second account (AccountNumII) is given
    bool multiDiagnosis = false; // a problem of the admission is allowed a separate claim
    bool confidential = false;   // this admission is marked confidential (the "!" mark, IsConfidential)
    // The row is shown masked: its admission is marked, or its patient is confidential (an admission of
    // his still confined, or his latest, is marked: Patient_Data_Confidential.h), for every clerk.
    bool masked = false;
    bool cashBasis = false; // the patient was asked to pay cash (AskCashBasis)

    bool discharged() const { return dcrDate.isValid(); }
    bool billed() const { return billingDate.isValid(); }
};

// What a list gives: a patient list's rows (in the columns of Column), or a room list's rows as
// the room procedure gives them.
struct ResultRows {
    QStringList headings;
    QList<PatientRow> patients;
    QList<QStringList> rooms;
};

// Runs the request.
ResultRows runListRequest(const QSqlDatabase& db, const ListRequest& request);

// ---- The tree of list categories ----
// The code lists that fill the tree's category folders (stations, accommodations, services in use).
enum class TreeSource { Stations, Accomodations, Services };
// The statement that reads a folder's leaves: the code first, then the text shown, in the order shown.
QString treeStatement(TreeSource source);
struct TreeLeaf {
    QString code; // blanks at both ends removed
    QString text;
};
// Runs a folder's statement: its leaves in the statement's order.
QList<TreeLeaf> readTreeLeaves(const QSqlDatabase& db, const QString& statement);

// ---- How a patient list shows its values ----
// A date in the hospital's list style: month abbreviation, day, year, hour, minutes, AM or PM
// ("Dec  1 2026  9:05AM"); empty when invalid. And back (the form a clerk may meet elsewhere).
QString formatListDate(const QDateTime& dt);
QDateTime parseListDate(const QString& text);
// A day as the list shows a birth date: "12/01/1960"; empty when invalid.
QString formatListDay(const QDate& d);
// The admission date as the list sorts it: "20261201090500"; empty when invalid.
QString formatSortKey(const QDateTime& dt);
// The text of one column of a patient row as the grid shows it (the grid's model asks it when it
// draws; print and export take the same texts). Marks: "*" discharged, "!" confidential, "B"
// billed; flags: "1" / "Y" / "YES" as the hospital's grid has them; empty for a column out of range.
QString patientCellText(const PatientRow& row, int column);
// patientCellText(row, column).size(), without making the text (the grid widens a column by the
// length of its longest texts).
qsizetype patientCellLength(const PatientRow& row, int column);
// Every column's patientCellLength of a row at once.
using CellLengths = std::array<qsizetype, PatientColumnCount>;
void patientCellLengths(const PatientRow& row, CellLengths& lengths);

} // namespace patientlist

// A row is moved as its bytes when a list grows (its texts and dates allow it), not one member at a
// time.
Q_DECLARE_TYPEINFO(patientlist::PatientRow, Q_RELOCATABLE_TYPE);
