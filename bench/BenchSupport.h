#pragma once
// What the benchmarks share: the median of repeated runs, and the statements a benchmark times run
// alone, through sqlite itself when its headers are installed (QUORVANDE_BENCH_SQLITE3), else
// through Qt's driver on a connection of their own.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <stdexcept>
#include <vector>
#ifdef QUORVANDE_BENCH_SQLITE3
#include <sqlite3.h>
#else
#include <QSqlQuery>
#include <QSqlRecord>
#endif

namespace benchsupport {

constexpr int kRuns = 20;

// The median of kRuns runs of work, in milliseconds, after one run to warm up.
template <typename F> double medianMs(F&& work)
{
    std::vector<double> ms;
    work(); // warm-up
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return (ms[kRuns / 2 - 1] + ms[kRuns / 2]) / 2;
}

#ifdef QUORVANDE_BENCH_SQLITE3
// The hospital databases opened the way the program opens them, but through sqlite itself.
class RawSqlite {
public:
    // writable: for statements that write (the journal in DELETE mode, as the program keeps it).
    explicit RawSqlite(const QString& folder, bool writable = false)
    {
        sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("Quorvande.db")).toUtf8().constData(), &m_db,
                        writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(m_db, 5000);
        for (const QString& name : db::hospitalDatabases()) {
            const QString sql = QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                    .arg(QDir(folder).filePath(name + QStringLiteral(".db")), name);
            sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        }
    }
    ~RawSqlite() { sqlite3_close(m_db); }
    static const char* how() { return "sqlite directly"; }
    // Runs the statement to its end, reading every column as text; returns the row count.
    int run(const QString& sql, const QVariantList& params = {})
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray v = params.at(i).toString().toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int rows = 0;
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c)
                (void)sqlite3_column_text(st, c);
            ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};
#else
// Without sqlite's headers: the statements alone through Qt's driver, on a connection of their own.
class RawSqlite {
public:
    explicit RawSqlite(const QString& folder, bool writable = false)
        : m_conn(db::Connection::open(db::prepareSqliteFolder(folder)))
    {
        Q_UNUSED(writable)
    }
    static const char* how() { return "Qt's sqlite driver"; }
    int run(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q = db::exec(m_conn->database(), sql, params);
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < q.record().count(); ++c)
                (void)q.value(c).toString();
            ++rows;
        }
        return rows;
    }

private:
    std::shared_ptr<db::Connection> m_conn;
};
#endif

} // namespace benchsupport
