/*
 * Builds the demo in an empty database and keeps a SQLite folder of it current for one calendar
 * day. The rows are first written around the fixed day Today: fill lays down schema, demo rows,
 * history and ages, and addUserLogHistory adds the log-ins on the same time scale. Then shiftDates
 * moves the dates to the wanted day, and continueNumbers reads the highest stored numbers, so it
 * has to run after everything that writes rows. ensureSqliteDemo wraps this in a stamp file: a
 * matching stamp reuses the folder, and any other state deletes it and builds it again.
 */
#include "services/DemoDatabase.h"

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>

namespace demo {

namespace {

// Whole years from birth to the given day, as the admission form writes them into Age.
int yearsOld(const QDate& birth, const QDate& on)
{
    // The difference of the calendar years is one too high until the birthday has come. Born
    // 2000-12-14 and admitted 2026-12-13: 26, less one because the day is still ahead, gives 25.
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return years;
}

// The admission form stores the patient's age at each admission (tbPatient.Age) and at the latest
// one (tbMaster.Age); the demo's rows get theirs the same way where they came without one.
void fillAges(const QSqlDatabase& db)
{
    struct Age {
        QString key;
        QString years;
    };
    QList<Age> stays;
    QHash<QString, std::pair<QDateTime, QString>> latest; // HospNum -> (admitted, years)
    {
        // The inner block ends the query before the updates begin on the same tables; what they
        // need is kept in stays and latest.
        QSqlQuery q = db::exec(db, QStringLiteral("SELECT P.IDNum, P.HospNum, P.AdmDate, M.BirthDate, P.Age "
                                                  "FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M "
                                                  "ON M.HospNum = P.HospNum WHERE M.BirthDate IS NOT NULL"));
        while (q.next()) {
            const QDateTime admitted = db::fromDb(q.value(2));
            const QDate birth = db::fromDb(q.value(3)).date();
            if (!admitted.isValid() || !birth.isValid() || admitted.date() < birth)
                continue;
            const QString years = QString::number(yearsOld(birth, admitted.date()));
            // Only a stay with a blank age is queued for an update, but every stay that passed the
            // date checks goes on to compete for the patient's latest admission. On equal
            // admission times the first one read stays.
            if (db::trimmedText(q.value(4)).isEmpty())
                stays.append({q.value(0).toString(), years});
            auto& last = latest[q.value(1).toString()];
            if (!last.first.isValid() || admitted > last.first)
                last = {admitted, years};
        }
    }
    db::Transaction tx(db);
    for (const Age& a : stays)
        db::exec(db, QStringLiteral("UPDATE Patient_Data.tbPatient SET Age = ? WHERE IDNum = ?"), {a.years, a.key});
    for (auto it = latest.cbegin(); it != latest.cend(); ++it)
        db::exec(db,
                 QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = ? WHERE HospNum = ? "
                                "AND COALESCE(TRIM(Age), '') = ''"),
                 {it->second, it.key()});
    tx.commit();
}

} // namespace

// The order matters: the logo update needs the tbHospitalInfo row that the demo data brings,
// addHistory reads the rooms and the beds held by the demo's patients, and fillAges comes last
// because the history's rows are inserted without an Age.
void fill(const QSqlDatabase& db)
{
    db::createSchema(db);
    db::loadDemoData(db); // the demo clerks come with it, their password as its hash
    db::exec(db, QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET Logo = ? WHERE HospitalID = 1"),
             {hospitalLogo()});
    addHistory(db);
    fillAges(db);
}

QString defaultDemoFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("demo"));
}

namespace {

struct DateColumn {
    QString table; // "Patient_Data.tbPatient"
    QString column;
};

// The date columns of the hospital databases, from the catalog of the program's own schema.
QList<DateColumn> dateColumns(const QSqlDatabase& db)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QList<DateColumn> out;
    auto add = [&](const QString& schema, const QString& table, const QString& column) {
        // Table and column names are pasted into SQL text by shiftDates, where they cannot be
        // bound as values, so a name that is not a plain identifier is left out and its dates stay
        // unmoved.
        if (!plain.match(table).hasMatch() || !plain.match(column).hasMatch())
            return;
        if (table.compare(QLatin1String("tbQuorvandeSchema"), Qt::CaseInsensitive) == 0)
            return; // when the schema was made is not demo data
        out.append({schema + QLatin1Char('.') + table, column});
    };
    if (db::engineOf(db) == db::Engine::PostgreSQL) {
        for (const QString& schema : db::hospitalDatabases()) {
            QSqlQuery q = db::exec(db,
                                   QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                                  "WHERE table_schema = ? AND data_type IN ('date', "
                                                  "'timestamp without time zone', 'timestamp with time zone') "
                                                  "ORDER BY table_name, ordinal_position"),
                                   {schema.toLower()});
            while (q.next())
                add(schema, q.value(0).toString(), q.value(1).toString());
        }
        return out;
    }
    for (const QString& schema : db::hospitalDatabases()) {
        QStringList tables;
        {
            QSqlQuery q = db::exec(db, QStringLiteral("SELECT name FROM ") + schema +
                                           QStringLiteral(".sqlite_master WHERE type = 'table' ORDER BY name"));
            while (q.next())
                tables << q.value(0).toString();
        }
        for (const QString& table : tables) {
            if (!plain.match(table).hasMatch())
                continue;
            QSqlQuery q = db::exec(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") + table +
                                           QStringLiteral(")"));
            while (q.next()) {
                const QString type = q.value(2).toString().toUpper();
                if (type.contains(QLatin1String("TIMESTAMP")) || type.contains(QLatin1String("DATE")))
                    add(schema, table, q.value(1).toString());
            }
        }
    }
    return out;
}

// What addHistory makes is not in the schema's fingerprint: a program whose history differs makes
// the demo anew. Raise it with every change to the rows addHistory writes.
constexpr int kHistoryRevision = 4;

// The stamp changes with the schema, with kHistoryRevision or with the day. For fingerprint "abc"
// and 13 December 2026 it reads "abc h4 2026-12-13".
QString stampText(const QString& fingerprint, const QDate& day)
{
    return fingerprint + QStringLiteral(" h") + QString::number(kHistoryRevision) + QLatin1Char(' ') +
           day.toString(Qt::ISODate);
}

} // namespace

void shiftDates(const QSqlDatabase& db, int days)
{
    if (days == 0)
        return;
    // PostgreSQL adds an interval, with the cast giving the placeholder its type; SQLite gets a
    // modifier such as "-3 days" and writes the result back as text with a time part, so a bare
    // date gains 00:00:00. The commit comes after the last column, because dates that belong
    // together lie in different tables.
    const db::Dialect d(db);
    db::Transaction tx(db);
    for (const DateColumn& c : dateColumns(db))
        db::exec(db,
                 QStringLiteral("UPDATE ") + c.table + QStringLiteral(" SET ") + c.column + QStringLiteral(" = ") +
                     (d.isPostgres() ? c.column + QStringLiteral(" + CAST(? AS INTEGER) * INTERVAL '1 day'")
                                     : QStringLiteral("datetime(") + c.column + QStringLiteral(", ? || ' days')")) +
                     QStringLiteral(" WHERE ") + c.column + QStringLiteral(" IS NOT NULL"),
                 {days});
    tx.commit();
}

void continueNumbers(const QSqlDatabase& db)
{
    // The highest stored number of each kind (numbers only: a visit's "ER-..." is not one of them).
    auto highest = [&db](const QString& sql) {
        // Numbers are parsed here and not compared in SQL, so that text compares by value (9
        // before 10). Text that does not parse is passed over, and with nothing to count the
        // result is 0.
        qint64 top = 0;
        QSqlQuery q = db::exec(db, sql);
        while (q.next()) {
            bool ok = false;
            const qint64 n = q.value(0).toString().trimmed().toLongLong(&ok);
            if (ok)
                top = std::max(top, n);
        }
        return top;
    };
    db::Transaction tx(db);
    const qint64 lastLogIn = highest(QStringLiteral("SELECT LogSequence FROM Patient_Data.tbAdm_UserLogin"));
    db::exec(db,
             QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = ?, IDNum = ?, FileNum = ?, "
                            "NewBornIDNum = ?, LogSequence = ? WHERE ID = 1"),
             {highest(QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster")),
              highest(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient")),
              highest(QStringLiteral("SELECT FileNum FROM Patient_Data.tbMaster")),
              // A newborn's number is "NB" and eight digits.
              highest(QStringLiteral("SELECT SUBSTR(IDNum, 3) FROM Patient_Data.tbPatient WHERE IDNum LIKE 'NB%'")),
              lastLogIn});
    // The log-in's own counter, which the log-ins draw from.
    db::exec(db, QStringLiteral("UPDATE Patient_Data.tbAdmLastLogSequence SET LogSequence = ? WHERE ID = 1"),
             {lastLogIn});
    tx.commit();
}

void addUserLogHistory(const QSqlDatabase& db)
{
    struct Shift {
        const char* clerk;
        int fromHour;
        int toHour;
        const char* workstation;
    };
    static const Shift shifts[] = {{"1001", 7, 15, "ADMIT-01"}, {"1002", 15, 23, "ADMIT-02"}};
    db::Transaction tx(db);
    qint64 sequence =
        db::scalar(db, QStringLiteral("SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin"))
            .toLongLong();
    // Seven days of two shifts give 14 rows, numbered on from the highest LogSequence. The days
    // are counted from the fixed Today, so this has to run before shiftDates; afterwards the
    // patients' AdmDate would no longer fall in the shifts and the remarks would name nobody.
    for (int back = 7; back >= 1; --back) {
        const QDate day = Today.addDays(-back);
        for (const Shift& s : shifts) {
            const QString clerk = QString::fromLatin1(s.clerk);
            const QDateTime in(day, QTime(s.fromHour, 0));
            const QDateTime out(day, QTime(s.toHour, 5));
            // The remarks a shift leaves: one for each patient the clerk admitted in it.
            QString remarks = QStringLiteral("LogIn: ");
            QSqlQuery q = db::exec(db,
                                   QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE AdmittingClerk = ? "
                                                  "AND AdmDate >= ? AND AdmDate < ? ORDER BY AdmDate, IDNum"),
                                   {clerk, db::toDb(in), db::toDb(out)});
            while (q.next())
                remarks += q.value(0).toString() + QStringLiteral(" Admitted; ");
            db::exec(db,
                     QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "LogOutDate, Remarks, Workstation) VALUES (?, ?, ?, ?, ?, ?)"),
                     {++sequence, clerk, db::toDb(in), db::toDb(out), remarks, QString::fromLatin1(s.workstation)});
        }
    }
    tx.commit();
}

void make(const QSqlDatabase& db, const QDate& today)
{
    fill(db);
    addUserLogHistory(db);
    shiftDates(db, int(Today.daysTo(today)));
    continueNumbers(db);
}

db::ConnectionSettings ensureSqliteDemo(const QString& folder)
{
    return ensureSqliteDemo(folder, QDate::currentDate());
}

db::ConnectionSettings ensureSqliteDemo(const QString& folder, const QDate& today)
{
    QDir dir(folder);
    const QString stampPath = dir.filePath(QStringLiteral("schema.stamp"));
    const QString stamp = stampText(db::schemaFingerprint(), today);
    QFile existing(stampPath);
    // Only an exact match of the whole stamp reuses the folder. A missing or unreadable stamp
    // counts as a mismatch, and everything in the folder, including what was entered into the
    // demo, is then deleted.
    if (existing.open(QIODevice::ReadOnly) && QString::fromLatin1(existing.readAll()).trimmed() == stamp)
        return db::prepareSqliteFolder(folder);
    // The file has to be closed before its folder is removed, since Windows does not delete an
    // open file.
    existing.close();
    // Missing, made on another day or by another version of the program: made anew.
    if (dir.exists())
        dir.removeRecursively();
    const db::ConnectionSettings s = db::prepareSqliteFolder(folder);
    make(db::Connection::open(s)->database(), today);
    // The stamp is written last: if make throws, there is no stamp and the next call starts over.
    // A stamp that cannot be opened for writing has the same effect, while this call still returns
    // a usable demo.
    QFile out(stampPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(stamp.toLatin1());
    return s;
}

} // namespace demo
