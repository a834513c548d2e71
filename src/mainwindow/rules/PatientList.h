#pragma once
// The main window's list: which list a tree node and the View options ask for, the query that
// reads it (values always bound), and the rows as the grid shows them.

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace patientlist {

enum class ListKind { Patients, RoomAvailability, RoomStatus };
enum class PatientFilter { All, Confined, Discharged, CurrentDischarge };

// The search modes of the search row.
inline const QStringList& SearchModes()
{
    static const QStringList modes{QStringLiteral("Last Name"), QStringLiteral("Hospital #"),
                                   QStringLiteral("Admission #"), QStringLiteral("Room #"), QStringLiteral("Card #")};
    return modes;
}

// The patient list's columns.
enum Column {
    colMarks = 0, colIDNum = 1, colLastName = 2, colFirstName = 3, colMiddleName = 4, colRoom = 5,
    colBirthDate = 6, colSex = 7, colAdmDate = 8, colDcrDate = 9, colHospNum = 10, colDoctor = 11,
    colBillingDate = 12, colMayGoHome = 13, colInsurance = 14, colBilled = 15, colMultiDiag = 16,
    colAdmDateSort = 17, colConfidential = 18, colCashBasis = 19, PatientColumnCount = 20
};
QStringList PatientHeadings();

// Everything a list load needs; kept in the history so that Back, Forward and Refresh run the
// same list again, of the same kind.
struct ListRequest {
    ListKind kind = ListKind::Patients;
    QString category;          // the tree node's category letter
    QString code;              // the tree node's code
    QString title;             // the tree node's text
    QString sql;               // patient lists: the statement
    QVariantList params;       //                and its values
    QString station, accomodation, service, room, allRooms;   // room lists: the procedure's arguments
    bool isPatientList() const { return kind == ListKind::Patients; }
};

struct ListInput {
    QString category = QStringLiteral("A");
    QString code;
    QString title;
    QString searchMode = QStringLiteral("Last Name");
    QString searchText;        // applied only when not empty
    PatientFilter filter = PatientFilter::Confined;
    bool showAllRooms = false;
    QDateTime now;             // the server clock (for today's discharges)
    db::Engine engine = db::Engine::SQLite;
};

ListKind KindOfCategory(const QString& category);
ListRequest BuildListRequest(const ListInput& in);

// Runs the request: patient rows formatted for the grid, or the room procedure's rows.
Patient_Data::ResultRows RunListRequest(const QSqlDatabase& db, const ListRequest& request);

// ---- The tree of list categories ----
// The code lists that fill the tree's category folders (stations, accommodations, services in use).
enum class TreeSource { Stations, Accomodations, Services };
// The statement that reads a folder's leaves: the code first, then the text shown, in the order shown.
QString TreeStatement(TreeSource source);
struct TreeLeaf {
    QString code;   // blanks at both ends removed
    QString text;
};
// Runs a folder's statement: its leaves in the statement's order.
QList<TreeLeaf> ReadTreeLeaves(const QSqlDatabase& db, const QString& statement);

// A date in the hospital's list style: month abbreviation, day, year, hour, minutes, AM or PM
// ("Dec  1 2026  9:05AM"); and back.
QString FormatListDate(const QDateTime& dt);
QDateTime ParseListDate(const QString& text);

} // namespace patientlist
