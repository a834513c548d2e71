/*
 * Opens a browse over a log table and reads its rows. newbrowse copies the properties set on the
 * browse object into a request, has ResolveBrowse check it, keeps it in Browsed and hands it to
 * the registered window. ResolveBrowse replaces the caller's names with the spelling of one static
 * table list, and ReadBrowseRows builds its statement from those resolved names. The window
 * function is shared by all clsProgram objects, so it must be registered before newbrowse can show
 * anything.
 */
#include "platform/classlib/Browse.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QSqlRecord>
#include <stdexcept>

namespace classlib {

const QList<KnownBrowseTable>& BrowseSources()
{
    // A column added here also appears in every browse that does not set useOnlyBrowseFields. The
    // last list must repeat names from the column list exactly, since ReadBrowseRows compares them
    // with the resolved fields.
    static const QList<KnownBrowseTable> known{
        {QStringLiteral("Patient_Data"),
         QStringLiteral("tbAdmRoomTransfer"),
         {QStringLiteral("TransferID"), QStringLiteral("IDNum"), QStringLiteral("OldRoomID"),
          QStringLiteral("OldStationID"), QStringLiteral("NewRoomID"), QStringLiteral("NewStationID"),
          QStringLiteral("TransferDate"), QStringLiteral("AdmitClerk"), QStringLiteral("OldRoomRate"),
          QStringLiteral("Reason")},
         {QStringLiteral("OldRoomRate")}},
    };
    return known;
}

namespace {

// Never returns, which is why knownColumn can end on it and ResolveBrowse can use table after its
// null check.
[[noreturn]] void refuse(const QString& what)
{
    throw std::invalid_argument(what.toStdString());
}

// The known column of that name, as the table names it; refused when there is none.
QString knownColumn(const KnownBrowseTable& t, const QString& name, const QString& role)
{
    const QString n = name.trimmed();
    for (const QString& c : t.columns)
        if (c.compare(n, Qt::CaseInsensitive) == 0)
            return c;
    refuse(
        QStringLiteral("The %1 \"%2\" is not a field of %3.%4 that can be browsed.").arg(role, n, t.database, t.table));
}

} // namespace

BrowseSource ResolveBrowse(const BrowseRequest& request)
{
    const KnownBrowseTable* table = nullptr;
    for (const KnownBrowseTable& t : BrowseSources())
        if (t.database.compare(request.databaseName.trimmed(), Qt::CaseInsensitive) == 0 &&
            t.table.compare(request.table.trimmed(), Qt::CaseInsensitive) == 0)
            table = &t;
    if (!table)
        refuse(QStringLiteral("The table \"%1.%2\" cannot be browsed.")
                   .arg(request.databaseName.trimmed(), request.table.trimmed()));
    BrowseSource s;
    s.qualifiedTable = table->database + QLatin1Char('.') + table->table;
    s.amounts = table->amounts;
    // "[IDNum], ,[oldroomid]" gives IDNum and OldRoomID: the brackets go, the blank item is
    // skipped, and each name takes the table's own spelling. One unknown name refuses the whole
    // request.
    for (QString f : request.fieldList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        f.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (!f.trimmed().isEmpty())
            s.fields.append(knownColumn(*table, f, QStringLiteral("field")));
    }
    if (s.fields.isEmpty())
        refuse(QStringLiteral("No fields were given to browse %1.").arg(s.qualifiedTable));
    // Works because the names are already in one spelling: "[IDNum],[idnum]" leaves a single
    // IDNum. The exact contains check below relies on the same.
    s.fields.removeDuplicates();
    // Unless the window keeps to the listed fields, the table's other columns follow them.
    if (!request.useOnlyBrowseFields)
        for (const QString& c : table->columns)
            if (!s.fields.contains(c))
                s.fields.append(c);
    // The date field is required: a blank name matches no column and is refused. The ID and
    // description fields may be blank and then stay empty, which ReadBrowseRows takes as not
    // searched.
    s.dateField = knownColumn(*table, request.dateFilterField, QStringLiteral("date field"));
    if (!request.fieldNameID.trimmed().isEmpty())
        s.idField = knownColumn(*table, request.fieldNameID, QStringLiteral("ID field"));
    if (!request.fieldNameDesc.trimmed().isEmpty())
        s.descField = knownColumn(*table, request.fieldNameDesc, QStringLiteral("description field"));
    return s;
}

BrowseRows ReadBrowseRows(const QSqlDatabase& db, const BrowseSource& source, const QDate& from, const QDate& to,
                          const QString& search, int limit)
{
    // Every name below is one of BrowseSources' own words (ResolveBrowse); values are bound.
    const db::Dialect d(db);
    QString sql = QStringLiteral("SELECT ") + source.fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  source.qualifiedTable + QStringLiteral(" WHERE ") + source.dateField + QStringLiteral(" >= ? AND ") +
                  source.dateField + QStringLiteral(" < ?");
    // The end is the start of the day after, and is excluded: for 1 to 5 March the bounds are 1
    // March 00:00 and 6 March 00:00, so a row of 5 March at 23:59 is still read.
    QVariantList params{db::toDb(from.startOfDay()), db::toDb(to.addDays(1).startOfDay())};
    const QString text = search.trimmed();
    QStringList matched;
    for (const QString& f : {source.idField, source.descField})
        if (!f.isEmpty())
            matched.append(d.likeNoCase(f) + QStringLiteral(" ESCAPE '\\'"));
    // With neither field named, the search text has no effect. The parentheses keep the OR inside
    // the period; without them a match on the second field would bring in rows of any date. The
    // same text is bound once for each field matched.
    if (!text.isEmpty() && !matched.isEmpty()) {
        sql += QStringLiteral(" AND (") + matched.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        for (int i = 0; i < matched.size(); ++i)
            params.append(db::Dialect::likePrefixValue(text));
    }
    // One row beyond the limit is asked for: with 2000, a 2001st row is never returned but sets
    // truncated, so a result of exactly 2000 is not reported as cut.
    sql += QStringLiteral(" ORDER BY ") + source.dateField + QStringLiteral(" DESC") + d.limit(limit + 1);
    QSqlQuery q = db::exec(db, sql, params);
    BrowseRows out;
    out.headings = source.fields;
    while (q.next()) {
        if (out.rows.size() == limit) {
            out.truncated = true;
            break;
        }
        QVariantList row;
        row.reserve(source.fields.size());
        // Column c of the result is source.fields.at(c), because the SELECT list was joined from
        // the same list in the same order.
        for (int c = 0; c < source.fields.size(); ++c) {
            QVariant v = q.value(c);
            // Dates come back as dates, and amounts as numbers, on both engines.
            if (source.fields.at(c) == source.dateField && !v.isNull())
                v = db::fromDb(v);
            else if (source.amounts.contains(source.fields.at(c)) && !v.isNull())
                v = v.toDouble();
            row.append(v);
        }
        out.rows.append(row);
    }
    return out;
}

// ---- the browse and program objects ----

void clsBrowse::Init()
{
    *this = clsBrowse();
}

static BrowseWindow& browseWindow()
{
    // Built on first use, so a window can be registered during program start whatever the order of
    // static objects.
    static BrowseWindow w;
    return w;
}

// Replaces the window registered before; an empty function makes newbrowse check and record
// without showing.
void clsProgram::setBrowseWindow(BrowseWindow window)
{
    browseWindow() = std::move(window);
}

QSqlDatabase clsProgram::connection() const
{
    return redirectedConnection(m_conn);
}

void clsProgram::newbrowse()
{
    BrowseRequest r;
    r.table = browse.PropTable;
    r.databaseName = browse.PropDatabaseName;
    r.windowTitle = browse.PropWindowTitle;
    r.fieldList = browse.PropFieldList;
    r.dateFilterField = browse.PropDateFilterField;
    r.fieldNameID = browse.PropFieldNameID;
    r.fieldNameDesc = browse.PropFieldNameDesc;
    r.useOnlyBrowseFields = browse.PropFormUseOnlyBrowseFields;
    r.userRight = browse.PropUserRight;
    r.parentWindow = browse.PropParentWindow;
    // Called for its exception alone: the result is dropped, and a refused request never reaches
    // Browsed. The window receives the names as the caller gave them.
    ResolveBrowse(r);  // refused before anything shows
    Browsed.append(r); // without the connection: the list outlives no user
    if (browseWindow()) {
        r.db = connection();
        browseWindow()(r);
    }
}

} // namespace classlib
