#pragma once
// The named sources of report rows. A report definition names its source; the source is a C++
// function (a procedure of the hospital's databases, or a report source of the reports library) so
// that the census rules stay in one module and no SQL stands in a definition. The program registers
// the sources at start; tests register their own.

#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace report {

// Rows as a source returns them: column names and, per row, one value per column.
struct RowSet {
    QStringList columns;
    QVector<QVariantList> rows;

    int column(const QString& name) const { return columns.indexOf(name); }
    QVariant value(int row, const QString& name) const
    {
        const int c = column(name);
        return c < 0 ? QVariant() : rows.at(row).value(c);
    }
    // Appends a row given by column name (columns missing from the map stay null).
    void append(const QVariantMap& row);
};

// Called by long sources and by the preparation between rows: false means the clerk cancelled, and
// the source should stop (throw Cancelled or return what it has; the preparation throws Cancelled).
using ProgressCheck = std::function<bool()>;

struct SourceContext {
    QSqlDatabase db;        // the user's open connection: a source never opens its own
    QString database;       // "Patient_Data" for ordinary reports, "Billing" for billing reports
    QVariantList params;    // the report's (or sub-report's) parameter list, by position
    QStringList paramNames; // the definition's names of those positions
    QDateTime now;          // the server clock when the report runs
    ProgressCheck progress; // may be empty

    // The parameter of that name (a null QVariant when the caller passed fewer values).
    QVariant param(const QString& name) const;
    QString text(const QString& name) const { return param(name).toString(); }
    bool keepGoing() const { return !progress || progress(); }
};

struct SourceResult {
    QMap<QString, RowSet> sets; // the row sets by name; a definition's table names one ("rows" by default)
    QVariantMap values;         // single values: header lines, counts, rates the source computed
    // When not empty the report prints its header and this one line as its whole body
    // ("Invalid report date", "No admission found").
    QString message;
};

using Source = std::function<SourceResult(const SourceContext&)>;

void registerSource(const QString& name, Source source);
bool hasSource(const QString& name);
Source findSource(const QString& name); // empty when none is registered
void clearSources();

struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("The report was cancelled.") { }
};

} // namespace report
