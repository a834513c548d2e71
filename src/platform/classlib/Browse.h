#pragma once
// The class library's browse window over a log table: the caller names the table, its database, the
// fields to list, the date field the list is limited by, and the window's title; the library shows
// the rows of a period, newest first, and lets the clerk narrow them by the ID or description field.
//
// Table and field names reach the SQL text, so only the tables and columns the library knows may be
// browsed (BrowseSources); anything else is refused before a statement is built. Values (the dates,
// the search text) are always bound.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QObject;

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The browse window's search box: its caption ("Find"), as its refusal names it, and the characters of
// the widest field it looks in (a transfer's reason).
inline const QString BrowseSearchCaption = QStringLiteral("Find");
inline constexpr int BrowseSearchCharacters = 200;

// What the caller set on the browse object before newbrowse, as it set it.
struct BrowseRequest {
    QString table;        // PropTable ("tbAdmRoomTransfer")
    QString databaseName; // PropDatabaseName ("PATIENT_DATA")
    QString windowTitle;  // PropWindowTitle
    QString fieldList;    // PropFieldList ("[IDNum],[OldRoomID],...")
    QString dateFilterField;
    QString fieldNameID;              // the field the search matches first
    QString fieldNameDesc;            // and the other field it matches
    bool useOnlyBrowseFields = false; // only the listed fields are shown
    int userRight = 0;                // PropUserRight: the right the caller's command asks (0: none)
    QObject* parentWindow = nullptr;
    QSqlDatabase db;
};

// The browse of a request made concrete: the table's qualified name and the columns, each checked
// against the known sources.
struct BrowseSource {
    QString qualifiedTable; // "Patient_Data.tbAdmRoomTransfer"
    QStringList fields;     // the listed fields, as the table names them
    QString dateField;
    QString idField;
    QString descField;
    QStringList amounts;
};

// The tables the library browses, with their columns.
struct KnownBrowseTable {
    QString database; // as the hospital's databases are named ("Patient_Data")
    QString table;
    QStringList columns;
    QStringList amounts; // the columns of money, read as numbers on either engine
};
const QList<KnownBrowseTable>& BrowseSources();

// The request checked against BrowseSources (names match in any letter case; the field list's
// brackets and blanks are dropped; without useOnlyBrowseFields the table's other columns follow the
// listed ones). Throws std::invalid_argument naming what is not known.
BrowseSource ResolveBrowse(const BrowseRequest& request);

// The rows of one period (from's day to to's day, both whole), newest first, at most `limit` rows;
// a search text keeps the rows whose ID or description field begins with it (any letter case).
struct BrowseRows {
    QStringList headings;
    QList<QVariantList> rows;
    bool truncated = false; // more rows than the limit matched
};
BrowseRows ReadBrowseRows(const QSqlDatabase& db, const BrowseSource& source, const QDate& from, const QDate& to,
                          const QString& search = {}, int limit = 2000);

// Shows the browse window for a request (classlib/qt's frmBrowse, registered at program start).
using BrowseWindow = std::function<void(const BrowseRequest&)>;

// The browse object: Init clears it, the caller sets the properties, newbrowse shows it.
class clsBrowse {
public:
    void Init();
    QString PropTable;
    QString PropDatabaseName;
    QString PropWindowTitle;
    QString PropFieldList;
    QString PropDateFilterField;
    QObject* PropParentWindow = nullptr;
    QString PropFieldNameID;
    QString PropFieldNameDesc;
    bool PropFormUseOnlyBrowseFields = false;
    // The user right (1 to 19) of the command that opens the browse; 0 when it asks none. The window
    // comes back after a Lock only to a clerk who holds it.
    int PropUserRight = 0;
};

// The library's program object: its browse object and the window that shows it.
class clsProgram {
public:
    explicit clsProgram(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const;

    clsBrowse browse;
    // Shows the browse window for the properties set on browse (nothing without a registered
    // window). The request is checked first: a table or field the library does not know is refused
    // with std::invalid_argument. Every request shown is kept in Browsed.
    void newbrowse();
    QList<BrowseRequest> Browsed;

    static void setBrowseWindow(BrowseWindow window);

private:
    ConnectionGetter m_conn;
};

// The maker's namespace object of the library ("Tvrn.PROGRAM.browse").
class clsTvrn {
public:
    explicit clsTvrn(ConnectionGetter conn) : PROGRAM(std::move(conn)) { }
    clsProgram PROGRAM;
};

} // namespace classlib
