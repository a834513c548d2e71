#pragma once
// Where a column is in a row read with "SELECT *", found by its name in any letter case as
// QSqlRecord::indexOf finds it (the first column of that name), but without comparing the name with
// every column before it: a save or a load asks for dozens of a row's hundred columns.

#include <QHash>
#include <QSqlRecord>
#include <QString>

namespace admission {

class ColumnIndex {
public:
    ColumnIndex() = default;
    explicit ColumnIndex(const QSqlRecord& record)
    {
        m_at.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            add(record.fieldName(i), i);
    }
    // A column appended to the record at position at.
    void add(const QString& name, int at)
    {
        const QString key = name.toCaseFolded();
        if (!m_at.contains(key))
            m_at.insert(key, at);
    }
    // The column's position in record (the record this index was made from), -1 when it has none.
    int of(const QSqlRecord& record, const QString& name) const
    {
        if (name.contains(QLatin1Char('.'))) // "table.column": QSqlRecord's own rules
            return record.indexOf(name);
        const auto it = m_at.constFind(name.toCaseFolded());
        return it == m_at.constEnd() ? -1 : *it;
    }

private:
    QHash<QString, int> m_at;
};

} // namespace admission
