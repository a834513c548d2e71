#include "platform/db/Counters.h"

namespace db {

QString counterColumn(Counter c)
{
    switch (c) {
    case Counter::HospNum: return QStringLiteral("hospnum");
    case Counter::IDNum: return QStringLiteral("IDNum");
    case Counter::FileNum: return QStringLiteral("FileNum");
    case Counter::NewBornIDNum: return QStringLiteral("NewBornIDNum");
    case Counter::LogSequence: return QStringLiteral("LogSequence");
    }
    throw DbError(QStringLiteral("Unknown counter."));
}

QString counterTable(Counter c)
{
    return c == Counter::LogSequence ? QStringLiteral("Patient_Data.tbAdmLastLogSequence")
                                     : QStringLiteral("Patient_Data.tbAdmLastNumber");
}

qint64 nextNumber(const QSqlDatabase& db, Counter c)
{
    const QString col = counterColumn(c);
    const QString table = counterTable(c);
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + col + QStringLiteral(" = ") + col +
                        QStringLiteral(" + 1 WHERE ID = 1 RETURNING ") + col;
    QVariant v = scalar(db, sql);
    if (!v.isValid()) {
        // A database without the counter row (every new database is made with it): the first number
        // is 1, or for the log-in the one after the last log-in on file. Two first draws at once must
        // not collide on the new row, so a row already put there by another workstation is left as
        // it is.
        if (c == Counter::LogSequence)
            exec(db, QStringLiteral("INSERT INTO Patient_Data.tbAdmLastLogSequence (ID, LogSequence) SELECT 1, "
                                    "COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin WHERE 1 = 1 "
                                    "ON CONFLICT (ID) DO NOTHING"));
        else
            exec(db, QStringLiteral("INSERT INTO ") + table +
                         QStringLiteral(" (ID) VALUES (1) ON CONFLICT (ID) DO NOTHING"));
        v = scalar(db, sql);
    }
    if (!v.isValid())
        throw DbError(QStringLiteral("The counter table gave no number."), sql);
    return v.toLongLong();
}

QString nextFreeNumber(const QSqlDatabase& db, Counter c, const std::function<QString(qint64)>& format,
                       const QString& takenSql, const QString& what)
{
    return nextFreeNumber(
        db, c, format, [&](const QString& number) { return scalar(db, takenSql, {number}).isValid(); }, what);
}

QString nextFreeNumber(const QSqlDatabase& db, Counter c, const std::function<QString(qint64)>& format,
                       const std::function<bool(const QString&)>& taken, const QString& what)
{
    // Enough for any run of taken numbers; a counter that never finds a free one is broken.
    constexpr int kMaxTries = 100000;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const QString number = format(nextNumber(db, c));
        if (!taken(number))
            return number;
    }
    throw DbError(QStringLiteral("No free %1 was found.").arg(what));
}

} // namespace db
