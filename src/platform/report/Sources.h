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
#include <QHash>
#include <QSet>
#include <QVector>
#include <any>
#include <functional>
#include <memory>
#include <optional>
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

// What the sources of one report run have read, for its sub-reports to use again: the financial
// status and its five sections read the day's census once. It belongs to one prepared document (a
// new run starts with an empty one), so nothing read for one report is shown by another, and it only
// holds reads of the run's own parameters.
class ReadCache {
public:
    // The value kept under key, read by read() the first time. Values are kept by value (Qt's
    // containers share their data, so a copy is cheap).
    template <class T, class Read>
    T get(const QString& key, Read read)
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            it = m_values.insert(key, std::any(T(read())));
        return std::any_cast<T>(*it);
    }
    // Keeps value under key (a value kept before is replaced).
    template <class T> void put(const QString& key, T value) { m_values.insert(key, std::any(std::move(value))); }
    // The value kept under key, if any.
    template <class T> std::optional<T> find(const QString& key) const
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.cend())
            return std::nullopt;
        return std::any_cast<T>(*it);
    }
    int size() const { return int(m_values.size()); }

private:
    QHash<QString, std::any> m_values;
};

struct SourceContext {
    QSqlDatabase db;        // the user's open connection: a source never opens its own
    QString database;       // "Patient_Data" for ordinary reports, "Billing" for billing reports
    QVariantList params;    // the report's (or sub-report's) parameter list, by position
    QStringList paramNames; // the definition's names of those positions
    QDateTime now;          // the server clock when the report runs
    ProgressCheck progress; // may be empty
    std::shared_ptr<ReadCache> reads; // the run's reads; may be empty (read afresh)
    // Every name the definition (or sub-report) that runs the source writes anywhere, its fields,
    // sorts, groups and totals among them: a list may leave NULL a column named nowhere in it.
    // std::nullopt when the source runs outside a definition: then every column is needed.
    std::optional<QSet<QString>> namesUsed;

    // The value under key from the run's reads, read by read() when not read yet in this run.
    template <class T, class Read>
    T readOnce(const QString& key, Read read) const
    {
        return reads ? reads->get<T>(key, read) : T(read());
    }

    // The parameter of that name (a null QVariant when the caller passed fewer values).
    QVariant param(const QString& name) const;
    QString text(const QString& name) const { return param(name).toString(); }
    bool keepGoing() const { return !progress || progress(); }
};

struct SourceResult;
// The key under which a run's reads keep what a source returned for these parameters: a caller that
// runs the report's source itself before it opens the report (the main window's direct reports run
// their procedure first) keeps the result there, and the preparation takes it instead of running the
// source again.
QString sourceResultKey(const QString& source, const QVariantList& params);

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
