#pragma once
// Where a column is in a row read with "SELECT *", found by its name in any letter case as
// QSqlRecord::indexOf finds it (the first column of that name), but without comparing the name with
// every column before it: a save or a load asks for dozens of a row's hundred columns.

#include <QSqlRecord>
#include <QString>
#include <cstddef>
#include <unordered_map>

namespace admission {

// Names hashed and compared as QString::compare compares them without letter case, with nothing
// copied. Column names are plain ASCII words: their letters are folded here directly, and any
// other character as QChar folds it (a character beyond the first plane is not looked up this way).
struct AnyCaseName {
    static char16_t folded(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 0x80)
            return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
        return c.toCaseFolded().unicode();
    }
    size_t operator()(const QString& name) const
    {
        size_t h = 0;
        for (QChar c : name)
            h = h * 31 + folded(c);
        return h;
    }
    bool operator()(const QString& a, const QString& b) const
    {
        if (a.size() != b.size())
            return a.compare(b, Qt::CaseInsensitive) == 0; // (rare: a hash shared by names of two lengths)
        const QChar* x = a.constData();
        const QChar* y = b.constData();
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (x[i] == y[i])
                continue;
            if (x[i].unicode() >= 0x80 || y[i].unicode() >= 0x80)
                return a.compare(b, Qt::CaseInsensitive) == 0;
            if (folded(x[i]) != folded(y[i]))
                return false;
        }
        return true;
    }
};

class ColumnIndex {
public:
    ColumnIndex() = default;
    explicit ColumnIndex(const QSqlRecord& record)
    {
        m_at.reserve(size_t(record.count()));
        for (int i = 0; i < record.count(); ++i)
            add(record.fieldName(i), i);
    }
    // A column appended to the record at position at.
    void add(const QString& name, int at) { m_at.try_emplace(name, at); }
    // The column's position in record (the record this index was made from), -1 when it has none.
    int of(const QSqlRecord& record, const QString& name) const
    {
        for (QChar c : name)
            if (c == QLatin1Char('.') || c.isSurrogate()) // "table.column", or beyond what AnyCaseName folds
                return record.indexOf(name);
        const auto it = m_at.find(name);
        return it == m_at.end() ? -1 : it->second;
    }

private:
    std::unordered_map<QString, int, AnyCaseName, AnyCaseName> m_at;
};

} // namespace admission
