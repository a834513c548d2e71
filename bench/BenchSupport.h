#pragma once
// What the benchmarks share: the scratch folder of a run, the generated database with the bench
// clerk logged in as the program logs a clerk in, the median of repeated runs, and the statements a
// benchmark times run alone ("bare"). A bare runs on a connection with the program's own session
// settings: on SQLite a connection opened by the program's database layer (its attachments, journal,
// foreign keys and page cache per attached database) whose statements go through sqlite itself when its
// headers are installed (QUORVANDE_BENCH_SQLITE3), else through Qt's driver; on PostgreSQL the
// program's own connection, its reads sent as the database layer sends them (db::read through libpq,
// db::exec prepared through Qt's driver). sessionSettings() says which settings those are, and every
// bench prints it beside its bare figures.

#include "CommandLine.h"
#include "datagen.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/LocalZone.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteKept.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>
#include <libpq-fe.h>
#ifdef QUORVANDE_BENCH_SQLITE3
#include <sqlite3.h>
#endif
#include <QSqlQuery>
#include <QSqlRecord>

namespace benchsupport {

constexpr int kRuns = 20;

// The clerk of the generated database.
inline const QString kClerk = QStringLiteral("1001");
inline const QString kClerkPassword = QStringLiteral("bench2026");

// A benchmark's run: made in main once its command line is read (CommandLine::finish). The program's
// settings, data and instance lock go to a temporary folder, never the user's own; the database folder
// is the one given on the command line, else one in that temporary folder (made anew at each run).
class Scratch {
public:
    // databaseFolder: the database folder given on the command line, empty for none.
    explicit Scratch(const QString& databaseFolder)
    {
        QCoreApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
        qputenv("XDG_CONFIG_HOME", m_temp.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_temp.filePath(QStringLiteral("data")).toUtf8());
        qputenv("QUORVANDE_LOCK_FILE", m_temp.filePath(QStringLiteral("lock")).toUtf8());
        db::readLocalZoneOnce(); // as the program does

        folder = databaseFolder.isEmpty() ? m_temp.filePath(QStringLiteral("db")) : databaseFolder;
    }
    QString folder;

private:
    QTemporaryDir m_temp;
};

// The bench clerk, added when missing.
inline void addClerk(const QSqlDatabase& d)
{
    if (user::userExists(d, kClerk))
        return;
    db::Transaction tx(d);
    user::addUser(d, kClerk, QStringLiteral("Santos"), QStringLiteral("Maria"), kClerkPassword, QStringLiteral("1"), true);
    tx.commit();
}

// The generated SQLite database in folder: made with sizes when the folder has none yet (its size is
// printed), and the bench clerk added when missing. Returns the folder's connection settings.
inline db::ConnectionSettings generatedDatabase(const QString& folder, const datagen::Sizes& sizes, QTextStream& out)
{
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("Patient_Data.db")))) {
        out << "Making the database in " << folder << " ..." << Qt::endl;
        const datagen::Report r = datagen::makeSqlite(folder, sizes);
        out << "  " << r.patients << " patients, " << r.admissions << " admissions (" << r.confined << " confined), "
            << r.rooms << " rooms, " << r.billingLines << " billing lines: " << r.milliseconds << " ms" << Qt::endl;
    }
    const db::ConnectionSettings settings = db::prepareSqliteFolder(folder);
    addClerk(db::Connection::open(settings)->database());
    return settings;
}

// A PostgreSQL database on the server that QUORVANDE_PG_* point at.
inline db::ConnectionSettings pgSettings(const QString& name)
{
    db::ConnectionSettings s = db::ConnectionSettings::fromEnvironment({});
    s.engine = db::Engine::PostgreSQL;
    s.name = name;
    return s;
}

// The database name on the PostgreSQL server that QUORVANDE_PG_* point at, made when missing.
inline void ensurePostgresDatabase(const QString& name)
{
    db::ensurePostgresDatabase(pgSettings(name));
}

// The generated database (named database) on the PostgreSQL server that QUORVANDE_PG_* point at, made
// anew unless reuse and it already holds the patients; the bench clerk is added when missing.
inline db::ConnectionSettings generatedPostgres(const QString& database, const datagen::Sizes& sizes, bool reuse,
                                                QTextStream& out)
{
    ensurePostgresDatabase(database);
    const db::ConnectionSettings settings = pgSettings(database);
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    conn->setCommandTimeout(3600);
    bool filled = false;
    if (reuse && db::tableExists(d, QStringLiteral("Patient_Data.tbMaster")))
        filled =
            db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong() >= sizes.patients;
    if (!filled) {
        out << "Making the PostgreSQL database " << database << " ..." << Qt::endl;
        db::dropPostgresSchemas(d);
        const datagen::Report r = datagen::fill(d, sizes);
        out << "  " << r.patients << " patients, " << r.admissions << " admissions (" << r.confined << " confined), "
            << r.rooms << " rooms: " << r.milliseconds << " ms" << Qt::endl;
        db::exec(d, QStringLiteral("ANALYZE"));
    }
    addClerk(d);
    return settings;
}

// Logs the bench clerk in through the current-user component, as the program does (the log-in box
// answered through boxes), and fills the shared state start-up fills: ActiveUser, the employee code,
// the class library's patient class and admission. False, after saying so, when the log-in failed.
inline bool logIn(const db::ConnectionSettings& settings, ui::ScriptedBoxes& boxes, QTextStream& out)
{
    using namespace modAdmitPatient;
    user::clsWenlocke::setConnectionSettings(settings);
    boxes.logins.push_back(ui::Credentials{kClerk, kClerkPassword});
    ActiveUser = std::make_shared<user::clsWenlocke>();
    ActiveUser->ShowMain();
    if (!ActiveUser->Connected()) {
        out << "The log-in failed." << Qt::endl;
        return false;
    }
    UserEmployeeCode = ActiveUser->employeecode();
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    return true;
}

// The machine's load as /proc/loadavg gives it (the run queue over the last 1, 5 and 15 minutes, and
// the threads runnable at this moment, which the averages follow only a minute late), with the cores
// beside it, for a bench to print beside its figures: a figure taken while other programs held the
// cores is no figure of the program alone. Empty where the system has no such file.
inline QString machineLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList parts = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return {};
    return QStringLiteral("load %1 %2 %3, %4 runnable now, on %5 cores")
        .arg(parts.at(0), parts.at(1), parts.at(2), parts.at(3).section(QLatin1Char('/'), 0, 0))
        .arg(QThread::idealThreadCount());
}

// The median of timings (milliseconds).
inline double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

// The median of kRuns runs of work (or of runs), in milliseconds, after one run to warm up.
template <typename F> double medianMs(F&& work, int runs = kRuns)
{
    std::vector<double> ms;
    work(); // warm-up
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(std::move(ms));
}

// The medians of runs of two works timed in turn (one of each, then again), in milliseconds, after
// one run of each to warm up: a machine slower for a while slows both alike, so that their ratio is
// not that of two spells.
template <typename A, typename B> std::pair<double, double> medianMsInTurn(A&& first, B&& second, int runs = kRuns)
{
    std::vector<double> a, b;
    first();
    second();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        first();
        a.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        second();
        b.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return {median(std::move(a)), median(std::move(b))};
}

// The statements work sends through the database layer on PostgreSQL (the program's bookkeeping left
// out), or -1 on SQLite, where the layer's observer is not how the benchmarks count.
template <typename F> int statementsSent(const QSqlDatabase& d, F&& work);

// The bench's hospital row, when the database has none: what start-up reads after the log-in (the
// hospital's name and address, its client code, the paediatric age limit, the additional bed's rate)
// and the hospital numbers of eight digits that the saves draw.
inline void benchHospital(const QSqlDatabase& d)
{
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbHospitalInfo")).isValid())
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (HospitalID, Company, Address1, ClientName, "
                                "PediaAgeLimit, AdditionalRate, HospNumFormat) VALUES (1, 'BENCH HOSPITAL', "
                                "'Manila', 'BENCH', 18, '1', '00000000')"));
}

// The rows start-up reads after the log-in (the hospital, the admitting and report set-up, the number
// row), each made when the database has none, so that a log-in on a generated database takes the
// path a hospital's does rather than its "no row" messages.
inline void startupRows(const QSqlDatabase& d)
{
    auto missing = [&d](const char* table) {
        return !db::scalar(d, QStringLiteral("SELECT 1 FROM ") + QLatin1String(table)).isValid();
    };
    db::Transaction tx(d);
    benchHospital(d);
    if (missing("Patient_Data.tbAdmittingSetup"))
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (SetupID, IsAllowEclaimsChecking) VALUES (1, 0)"));
    if (missing("Patient_Data.tbAdmReportSetup"))
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup (SetupID) VALUES (1)"));
    if (missing("Patient_Data.tbAdmLastNumber"))
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLastNumber (ID) VALUES (1)"));
    tx.commit();
}

// The password of clerk 1001 on d: the demo's on a database made with the demo's clerks, the
// benchmarks' (kClerkPassword) on one a benchmark generated.
inline QString clerkPasswordOn(const QSqlDatabase& d)
{
    const QString hash =
        db::scalar(d, QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain WHERE EmployeeID = ?"),
                   {demo::ClerkCode})
            .toString();
    return user::verifyPassword(hash, demo::ClerkPassword) ? demo::ClerkPassword : kClerkPassword;
}

// The bench clerk's open log-in row, the clerk's earlier open rows closed; its sequence kept in
// LoginSequence as the log-in keeps it.
inline void openClerkLogin(const QSqlDatabase& d)
{
    db::Transaction tx(d);
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ? WHERE EmployeeID = ? AND "
                            "LogOutDate IS NULL"),
             {db::toDb(db::serverNow(d)), kClerk});
    const qint64 seq =
        db::scalar(d, QStringLiteral("SELECT COALESCE(MAX(LogSequence), 0) + 1 FROM Patient_Data.tbAdm_UserLogin"))
            .toLongLong();
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, Remarks, "
                            "Workstation) VALUES (?, ?, ?, '', 'BENCH')"),
             {seq, kClerk, db::toDb(db::serverNow(d))});
    tx.commit();
    modAdmitPatient::LoginSequence = seq;
}

// run(engine, settings) on the generated SQLite database in folder, then on the generated PostgreSQL
// database pgDatabase when QUORVANDE_PG_PORT is set; answers their figures in that order, or nothing,
// after saying so, when the benchmark failed.
template <typename Run>
auto onBothEngines(const QString& folder, const QString& pgDatabase, const datagen::Sizes& sizes, bool reusePg,
                   QTextStream& out, Run&& run)
    -> std::optional<QList<std::invoke_result_t<Run&, const QString&, const db::ConnectionSettings&>>>
{
    QList<std::invoke_result_t<Run&, const QString&, const db::ConnectionSettings&>> figures;
    try {
        figures << run(QStringLiteral("SQLite"), generatedDatabase(folder, sizes, out));
        if (qEnvironmentVariableIsEmpty("QUORVANDE_PG_PORT"))
            out << "PostgreSQL skipped: QUORVANDE_PG_PORT is not set" << Qt::endl;
        else
            figures << run(QStringLiteral("PostgreSQL"), generatedPostgres(pgDatabase, sizes, reusePg, out));
    } catch (const std::exception& e) {
        out << "The benchmark failed: " << e.what() << Qt::endl;
        return std::nullopt;
    }
    return figures;
}

// The session settings a connection has, as the database layer put them there: on SQLite each attached
// database's page cache, memory map and journal and the foreign keys, on PostgreSQL the session's own settings
// (the planner's page cost, no statement compiling and the time-outs), read back from the connection.
inline QString sessionSettings(const QSqlDatabase& d)
{
    QStringList parts;
    if (db::engineOf(d) == db::Engine::PostgreSQL) {
        for (const char* name : {"random_page_cost", "jit", "statement_timeout", "lock_timeout",
                                 "idle_in_transaction_session_timeout", "client_min_messages"})
            parts << QStringLiteral("%1 %2").arg(QLatin1String(name),
                                                  db::scalar(d, QStringLiteral("SELECT current_setting(?)"),
                                                             {QString::fromLatin1(name)})
                                                      .toString());
        return parts.join(QStringLiteral(", "));
    }
    const QString first = db::hospitalDatabases().first();
    auto pragma = [&d](const QString& name) {
        return db::scalar(d, QStringLiteral("PRAGMA ") + name).toString();
    };
    parts << QStringLiteral("cache_size %1 on each of %2 attached databases")
                 .arg(pragma(first + QStringLiteral(".cache_size")))
                 .arg(db::hospitalDatabases().size())
          << QStringLiteral("mmap_size %1").arg(pragma(first + QStringLiteral(".mmap_size")))
          << QStringLiteral("journal_mode %1").arg(pragma(first + QStringLiteral(".journal_mode")))
          << QStringLiteral("foreign_keys %1").arg(pragma(QStringLiteral("foreign_keys")));
    return parts.join(QStringLiteral(", "));
}

// One statement a piece of the program ran: its text as the program wrote it ("?" for each value), its
// values as they were bound, and whether the program's connection ran it kept prepared from an earlier
// run (SQLite: the same prepared statement run again; PostgreSQL: one the database layer keeps
// prepared) or prepared it for this run alone, or (PostgreSQL) sent it through libpq as db::read does.
struct Statement {
    QString sql;
    QVariantList params;
    bool kept = false;
    bool asRun = true;     // false: its values could not be told apart from its text (written in instead)
    bool directly = false; // PostgreSQL: sent through libpq, every row in one answer (db::read's way)
    bool operator==(const Statement& o) const { return sql == o.sql && params == o.params; }
};

// Why statements recorded from the program cannot be run bare the program's way, or nothing when they
// can: none recorded (no trace here), or one whose values could not be told apart from its text.
inline QString notAsRun(const QList<Statement>& statements)
{
    if (statements.isEmpty())
        return QStringLiteral("the program's statements cannot be recorded here (no sqlite headers for its trace)");
    for (const Statement& s : statements)
        if (!s.asRun)
            return QStringLiteral("the values of \"%1\" cannot be told apart from its text").arg(s.sql.left(60));
    return {};
}

// A statement that begins, commits or undoes a transaction or a part of one.
inline bool transactionStatement(const QString& sql)
{
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "END"})
        if (sql.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

#ifdef QUORVANDE_BENCH_SQLITE3
// The values sqlite bound to a statement, read back from its text with the values written in
// (sqlite3_expanded_sql) against its text as prepared (sqlite3_sql; Qt's driver prepares "?" as ":0",
// ":1", ...): each placeholder outside quotes became
// NULL, a whole number, a real number ("2200.0"), a quoted text or x'..' there. Nothing when the two
// texts do not agree.
inline std::optional<QVariantList> boundValues(const QByteArray& text, const QByteArray& expanded)
{
    QVariantList values;
    qsizetype i = 0, j = 0;
    char quote = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        if (quote) {
            if (j >= expanded.size() || expanded.at(j) != c)
                return std::nullopt;
            if (c == quote)
                quote = 0;
            ++i, ++j;
            continue;
        }
        const auto nameChar = [&text](qsizetype at) {
            return at < text.size() && (std::isalnum(uchar(text.at(at))) || text.at(at) == '_');
        };
        const bool placeholder = c == '?' || ((c == ':' || c == '@' || c == '$') && nameChar(i + 1));
        if (!placeholder) {
            if (j >= expanded.size() || expanded.at(j) != c)
                return std::nullopt;
            quote = c == '\'' || c == '"' || c == '`' ? c : c == '[' ? ']' : 0;
            ++i, ++j;
            continue;
        }
        ++i;
        while (nameChar(i))
            ++i;
        const QByteArray rest = expanded.mid(j);
        if (rest.startsWith("NULL")) {
            values << QVariant();
            j += 4;
        } else if (rest.startsWith('\'')) {
            QByteArray v;
            qsizetype k = 1;
            for (;; ++k) {
                if (k >= rest.size())
                    return std::nullopt;
                if (rest.at(k) == '\'') {
                    if (k + 1 < rest.size() && rest.at(k + 1) == '\'') {
                        v += '\'';
                        ++k;
                        continue;
                    }
                    break;
                }
                v += rest.at(k);
            }
            values << QString::fromUtf8(v);
            j += k + 1;
        } else if (rest.startsWith("x'")) {
            const qsizetype end = rest.indexOf('\'', 2);
            if (end < 0)
                return std::nullopt;
            values << QByteArray::fromHex(rest.mid(2, end - 2));
            j += end + 1;
        } else {
            qsizetype k = 0;
            bool real = false;
            while (k < rest.size() && (std::isdigit(uchar(rest.at(k))) || rest.at(k) == '-' || rest.at(k) == '+' ||
                                       rest.at(k) == '.' || rest.at(k) == 'e' || rest.at(k) == 'E')) {
                real = real || rest.at(k) == '.' || rest.at(k) == 'e' || rest.at(k) == 'E';
                ++k;
            }
            if (k == 0)
                return std::nullopt;
            bool ok = false;
            if (real)
                values << rest.left(k).toDouble(&ok);
            else
                values << rest.left(k).toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            j += k;
        }
    }
    if (j != expanded.size())
        return std::nullopt;
    return values;
}
#endif

// How a statement went, in words: through libpq (db::read's way on PostgreSQL; kept there, or planned
// with its values), kept prepared, or prepared anew for its run (without values on PostgreSQL: sent as
// written).
inline QString wayOf(const Statement& s)
{
    if (s.directly)
        return s.kept ? QStringLiteral("kept through libpq") : QStringLiteral("through libpq");
    return s.kept ? QStringLiteral("kept") : QStringLiteral("anew");
}

// With QUORVANDE_BENCH_STATEMENT_LOG naming a file, every statement the program is recorded running
// ("program") and every statement a bare runs ("bare") is written there, one a line with how it went,
// to set the two side by side; a run that writes it is no run to take figures from.
inline void logStatement(const char* who, const Statement& s)
{
    static const QString path = qEnvironmentVariable("QUORVANDE_BENCH_STATEMENT_LOG");
    if (path.isEmpty())
        return;
    static QFile file(path);
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QStringList values;
    for (const QVariant& v : s.params)
        values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    QTextStream(&file) << who << ", " << wayOf(s) << '\t' << s.sql.simplified()
                       << (values.isEmpty() ? QString() : QStringLiteral("\t[") + values.join(u", ") + u']') << '\n';
}

// The hospital databases opened by the program's database layer (so with every setting it gives a
// connection of its own), the statements then run alone: through sqlite itself with its headers, else
// through Qt's driver. The connection is the program's, read-write as the program opens it. A statement
// runs as Qt's driver runs the program's: its text prepared as UTF-16, its values bound by their kinds
// (whole numbers, real numbers, texts as UTF-16, NULL), every column of every row read by its kind; a
// statement the program kept prepared (Statement::kept) is prepared here once and run again, any other
// is prepared for its run alone.
class RawSqlite {
public:
    // writable: kept for the callers that write; the program's connection always can.
    explicit RawSqlite(const QString& folder, bool writable = false)
        : m_conn(db::Connection::open(db::prepareSqliteFolder(folder)))
    {
        Q_UNUSED(writable)
#ifdef QUORVANDE_BENCH_SQLITE3
        const QVariant h = m_conn->database().driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            throw std::runtime_error("bare: no sqlite handle");
        m_db = *static_cast<sqlite3* const*>(h.constData());
#endif
    }
    ~RawSqlite()
    {
#ifdef QUORVANDE_BENCH_SQLITE3
        for (sqlite3_stmt* st : std::as_const(m_kept))
            sqlite3_finalize(st);
#endif
    }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // The connection the statements run on (to trace what runs there).
    QSqlDatabase database() const { return m_conn->database(); }
    // How the statements run, and the connection's settings.
    QString how() const
    {
#ifdef QUORVANDE_BENCH_SQLITE3
        const QString through = QStringLiteral("sqlite directly");
#else
        const QString through = QStringLiteral("Qt's sqlite driver");
#endif
        return through + QStringLiteral(" on the program's session settings (") + sessionSettings(m_conn->database()) +
               QLatin1Char(')');
    }
    // Runs the statement, prepared for this run alone, to its end, reading every column; returns the
    // row count.
    int run(const QString& sql, const QVariantList& params = {}) { return run(Statement{sql, params, false}); }
    // Runs the statement as the program ran it (kept prepared or prepared anew).
    int run(const Statement& s)
    {
        logStatement("bare", s);
#ifdef QUORVANDE_BENCH_SQLITE3
        sqlite3_stmt* st = s.kept ? m_kept.value(s.sql) : nullptr;
        if (!st) {
            if (sqlite3_prepare16_v2(m_db, s.sql.utf16(), int((s.sql.size() + 1) * sizeof(QChar)), &st, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(std::string("bare: ") + sqlite3_errmsg(m_db) + ": " + s.sql.toStdString());
            if (s.kept)
                m_kept.insert(s.sql, st);
        } else {
            sqlite3_reset(st);
        }
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant& v = s.params.at(i);
            switch (v.isNull() ? QMetaType::UnknownType : v.metaType().id()) {
            case QMetaType::UnknownType: sqlite3_bind_null(st, i + 1); break;
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong: sqlite3_bind_int64(st, i + 1, v.toLongLong()); break;
            case QMetaType::Double: sqlite3_bind_double(st, i + 1, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString t = v.toString();
                sqlite3_bind_text16(st, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            }
            }
        }
        int rows = 0;
        const int cols = sqlite3_column_count(st);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: (void)QVariant(qint64(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: (void)QVariant(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: break;
                case SQLITE_BLOB:
                    (void)QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
                    break;
                default:
                    (void)QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                                  sqlite3_column_bytes16(st, c) / int(sizeof(QChar)));
                }
            }
            ++rows;
        }
        if (rc != SQLITE_DONE) {
            const std::string message = std::string("bare: ") + sqlite3_errmsg(m_db) + ": " + s.sql.toStdString();
            if (s.kept)
                sqlite3_reset(st);
            else
                sqlite3_finalize(st);
            throw std::runtime_error(message);
        }
        if (s.kept)
            sqlite3_reset(st);
        else
            sqlite3_finalize(st);
        return rows;
#else
        QSqlQuery fresh(m_conn->database());
        QSqlQuery* q = &fresh;
        if (s.kept) {
            auto it = m_kept.find(s.sql);
            if (it == m_kept.end()) {
                it = m_kept.insert(s.sql, QSqlQuery(m_conn->database()));
                it->setForwardOnly(true);
                if (!it->prepare(s.sql))
                    throw std::runtime_error(("bare: " + s.sql + ": " + it->lastError().text()).toStdString());
            }
            q = &it.value();
        } else {
            fresh.setForwardOnly(true);
            if (!fresh.prepare(s.sql))
                throw std::runtime_error(("bare: " + s.sql + ": " + fresh.lastError().text()).toStdString());
        }
        for (int i = 0; i < s.params.size(); ++i)
            q->bindValue(i, s.params.at(i));
        if (!q->exec())
            throw std::runtime_error(("bare: " + s.sql + ": " + q->lastError().text()).toStdString());
        int rows = 0;
        const int cols = q->record().count();
        while (q->next()) {
            for (int c = 0; c < cols; ++c)
                (void)q->value(c);
            ++rows;
        }
        q->finish();
        return rows;
#endif
    }

private:
    std::shared_ptr<db::Connection> m_conn;
#ifdef QUORVANDE_BENCH_SQLITE3
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_kept;
#else
    QHash<QString, QSqlQuery> m_kept;
#endif
};

// The statements a piece of the program runs on a connection, to run again bare beside it: on SQLite
// as sqlite runs them (through sqlite's trace, with sqlite's headers only: the text as prepared, the
// values bound, and whether the statement had run before, kept prepared), on PostgreSQL as the database
// layer sends them (its statement observer, which tells how each went: through libpq, kept prepared, or
// prepared for its run alone).
// The program's own bookkeeping (pragmas, attachments, session settings) is left out, and so are its
// transactions unless asked for (withTransactions): a save's transactions are part of what it runs.
class StatementTrace {
public:
    explicit StatementTrace(const QSqlDatabase& d, bool withTransactions = false)
        : m_conn(d.connectionName()), m_withTransactions(withTransactions)
    {
        if (db::engineOf(d) == db::Engine::PostgreSQL) {
            m_observed = true;
            return;
        }
#ifdef QUORVANDE_BENCH_SQLITE3
        const QVariant h = d.driver() ? d.driver()->handle() : QVariant();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(h.constData());
#endif
    }
    ~StatementTrace() { stop(); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    bool available() const
    {
#ifdef QUORVANDE_BENCH_SQLITE3
        return m_observed || m_db != nullptr;
#else
        return m_observed;
#endif
    }
    // Records from now on what runs (the earlier record dropped).
    void start()
    {
        statements.clear();
        if (m_observed)
            db::setSentStatementObserver(
                [this](const QSqlDatabase& d, const QString& sql, const QVariantList& params, db::Sent how) {
                    if (d.connectionName() == m_conn)
                        record(sql, params, how == db::Sent::Kept || how == db::Sent::KeptDirectly, true,
                               how == db::Sent::Directly || how == db::Sent::KeptDirectly);
                });
#ifdef QUORVANDE_BENCH_SQLITE3
        // Through the database layer: the handle's one trace callback is the owner's of its kept reads.
        if (m_db)
            db::detail::traceSqliteStatements(QSqlDatabase::database(m_conn, false), &StatementTrace::onStatement, this);
#endif
    }
    void stop()
    {
        if (m_observed)
            db::setSentStatementObserver({});
#ifdef QUORVANDE_BENCH_SQLITE3
        if (m_db)
            db::detail::traceSqliteStatements(QSqlDatabase::database(m_conn, false), nullptr, nullptr);
#endif
    }
    // The statements in the order they ran.
    QList<Statement> statements;
    // Each statement once, in the order it first ran.
    QList<Statement> distinct() const
    {
        QList<Statement> out;
        for (const Statement& s : statements)
            if (!out.contains(s))
                out << s;
        return out;
    }

private:
    void record(const QString& text, const QVariantList& params, bool kept, bool asRun = true, bool directly = false)
    {
        const QString sql = text.trimmed();
        if (transactionStatement(sql)) {
            if (m_withTransactions)
                statements << Statement{sql, params, kept, asRun, directly};
            return;
        }
        static const QStringList skipped{QStringLiteral("PRAGMA"), QStringLiteral("ATTACH"), QStringLiteral("SET "),
                                         QStringLiteral("SHOW ")};
        for (const QString& word : skipped)
            if (sql.startsWith(word, Qt::CaseInsensitive))
                return;
        statements << Statement{sql, params, kept, asRun, directly};
        logStatement("program", statements.last());
    }
#ifdef QUORVANDE_BENCH_SQLITE3
    static int onStatement(unsigned type, void* self, void* p, void* x)
    {
        if (type != SQLITE_TRACE_STMT)
            return 0;
        if (x && qstrncmp(static_cast<const char*>(x), "--", 2) == 0)
            return 0; // a trigger's statements, part of the one that fired it
        auto* st = static_cast<sqlite3_stmt*>(p);
        const QByteArray text = sqlite3_sql(st);
        // Run before (counted when its run starts, after this trace): the program kept it prepared.
        const bool kept = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0) > 0;
        std::optional<QVariantList> values = QVariantList();
        QByteArray written = text;
        if (sqlite3_bind_parameter_count(st) > 0) {
            char* expanded = sqlite3_expanded_sql(st);
            if (!expanded)
                return 0;
            written = expanded;
            sqlite3_free(expanded);
            values = boundValues(text, written);
            if (values && values->size() != sqlite3_bind_parameter_count(st))
                values.reset();
        }
        auto* trace = static_cast<StatementTrace*>(self);
        if (values)
            trace->record(QString::fromUtf8(text), *values, kept);
        else // values not told apart: the text with its values written in
            trace->record(QString::fromUtf8(written), {}, kept, false);
        return 0;
    }
    sqlite3* m_db = nullptr;
#endif
    QString m_conn;
    bool m_withTransactions = false;
    bool m_observed = false;
};

template <typename F> int statementsSent(const QSqlDatabase& d, F&& work)
{
    if (db::engineOf(d) != db::Engine::PostgreSQL) {
        work();
        return -1;
    }
    StatementTrace trace(d);
    trace.start();
    work();
    trace.stop();
    return int(trace.statements.size());
}

// The statements of one run of a save, recorded as it ran, its transactions with them.
template <typename Save> QList<Statement> recorded(const QSqlDatabase& d, Save&& save)
{
    StatementTrace trace(d, true);
    if (!trace.available())
        return {};
    trace.start();
    save();
    trace.stop();
    return trace.statements;
}

// How the program sends a piece's reads on PostgreSQL, for the statements a bench writes out itself
// (a recorded statement carries its own way): db::exec's way (prepared once through Qt's driver, the
// rows walked), or db::read's (through libpq, every row in one answer).
enum class PgReads { Exec, Read };

// Statements run bare, beside the program's own path: on SQLite through a connection of the program's
// settings (RawSqlite), on PostgreSQL on the program's own connection, each sent as the database layer
// sent it (a recorded statement: through libpq as db::read sends it, kept prepared through Qt's driver,
// or prepared for its run alone, or without values sent as written; a statement the bench writes out:
// its reads as PgReads says, the others as db::exec sends them). writes: the SQLite files opened for
// writing. run() reads every value of every row and answers the count of rows read.
// A statement the bare cannot send the program's way is not sent another way: refusal() then says why,
// and the bench prints no ratio to the bare.
class Bare {
public:
    Bare(const QSqlDatabase& d, const QString& sqliteFolder, bool writes = false, PgReads reads = PgReads::Exec)
        : m_db(d), m_reads(reads)
    {
        if (db::engineOf(d) == db::Engine::SQLite)
            m_raw.emplace(sqliteFolder, writes);
    }
    QString how() const
    {
        if (m_raw)
            return m_raw->how();
        return QStringLiteral("the program's connection, each recorded statement sent as the database layer sent it "
                              "(through libpq as db::read, or through Qt's driver, kept prepared or not); the bench's "
                              "own statements: ") +
               (m_reads == PgReads::Read ? QStringLiteral("reads through libpq, ") : QString()) +
               QStringLiteral("the rest as db::exec sends them (") + sessionSettings(m_db) + QStringLiteral(")");
    }
    // Empty while every statement went the program's way; else why one could not.
    QString refusal() const { return m_refusal; }
    // The figure to print in place of a ratio when the bare refused: the refusal, said once.
    QString noRatio() const { return QStringLiteral("no ratio: the bare ") + m_refusal; }

    // A statement as the program's connection ran it: on SQLite kept prepared or prepared anew as it was
    // (RawSqlite); on PostgreSQL through libpq when the layer sent it so, one without values sent as its
    // text (as db::exec sends it), one with values kept prepared through Qt's driver as the database
    // layer keeps it, or prepared for this run alone.
    int run(const Statement& s)
    {
        ++sent;
        if (!s.asRun && m_refusal.isEmpty())
            m_refusal = QStringLiteral("cannot bind the values of \"%1\" as the program did: they could not be told "
                                       "apart from its text")
                            .arg(s.sql.simplified().left(60));
        if (m_raw)
            return m_raw->run(s);
        logStatement("bare", s);
        if (s.directly)
            return throughLibpq(s.sql, s.params, s.kept);
        if (s.params.isEmpty()) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec(s.sql))
                throw std::runtime_error(("bare: " + s.sql + ": " + q.lastError().text()).toStdString());
            return walk(q);
        }
        if (!s.kept) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(s.sql))
                throw std::runtime_error(("bare: " + s.sql + ": " + q.lastError().text()).toStdString());
            return execute(q, s.sql, s.params);
        }
        auto it = m_prepared.find(s.sql);
        if (it == m_prepared.end()) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(s.sql))
                throw std::runtime_error(("bare: " + s.sql + ": " + q.lastError().text()).toStdString());
            it = m_prepared.insert(s.sql, q);
        }
        return execute(it.value(), s.sql, s.params);
    }
    // The connection the SQLite statements run on (to trace what runs there); on PostgreSQL the
    // program's own.
    QSqlDatabase database() const { return m_raw ? m_raw->database() : m_db; }
    // A statement the bench writes out: prepared for its run on SQLite; on PostgreSQL a read through
    // libpq when reads go that way, else as db::exec sends it (kept prepared with values, else as written).
    int run(const QString& sql, const QVariantList& params = {})
    {
        if (m_raw) {
            ++sent;
            return m_raw->run(sql, params);
        }
        Statement s{sql, params, !params.isEmpty()};
        s.directly = m_reads == PgReads::Read && isRead(sql);
        s.kept = s.kept && !s.directly; // a read through libpq planned with its values, as db::read's default
        return run(s);
    }
    void begin()
    {
        if (m_raw)
            m_raw->run(QStringLiteral("BEGIN IMMEDIATE"));
        else if (!m_db.transaction())
            throw std::runtime_error("bare: BEGIN");
    }
    void commit()
    {
        if (m_raw)
            m_raw->run(QStringLiteral("COMMIT"));
        else if (!m_db.commit())
            throw std::runtime_error("bare: COMMIT");
    }
    int sent = 0; // the statements run so far, BEGIN and COMMIT apart

private:
    static int walk(QSqlQuery& q)
    {
        int rows = 0;
        const int cols = q.record().count();
        while (q.next()) {
            for (int c = 0; c < cols; ++c)
                (void)q.value(c).toString();
            ++rows;
        }
        return rows;
    }
    static int execute(QSqlQuery& q, const QString& sql, const QVariantList& params)
    {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        if (!q.exec())
            throw std::runtime_error(("bare: " + sql + ": " + q.lastError().text()).toStdString());
        return walk(q);
    }
    static bool isRead(const QString& sql)
    {
        const QString t = sql.trimmed();
        return t.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) ||
               t.startsWith(QStringLiteral("WITH"), Qt::CaseInsensitive);
    }
    // The read through libpq, as db::read sends it: "?" numbered, the values as text by the database
    // layer's own rule; kept: prepared once and run again, as a read planned
    // db::Planned::Kept. Not sent at all (the refusal said) when the connection has no libpq handle or a
    // value is of a kind db::read leaves to Qt's driver.
    int throughLibpq(const QString& sql, const QVariantList& params, bool kept)
    {
        PGconn* conn = db::postgresConnection(m_db);
        if (!conn) {
            m_refusal = QStringLiteral("cannot reach libpq under this connection's driver (handle \"%1\"), through "
                                       "which the program sends its reads")
                            .arg(QString::fromLatin1(m_db.driver()->handle().typeName()));
            return 0;
        }
        std::vector<QByteArray> texts(size_t(params.size()));
        std::vector<const char*> values(size_t(params.size()));
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (!db::postgresTextValue(params.at(i), &texts[size_t(i)])) {
                m_refusal = QStringLiteral("cannot send a value of kind %1 through libpq as the program did: %2")
                                .arg(QString::fromLatin1(params.at(i).typeName()), sql.simplified().left(120));
                return 0;
            }
            values[size_t(i)] = texts[size_t(i)].isNull() ? nullptr : texts[size_t(i)].constData();
        }
        const QByteArray text = params.isEmpty() ? sql.toUtf8() : db::numberedPlaceholders(sql);
        PGresult* result = nullptr;
        if (kept) {
            // Prepared once on the session under a name of the bench's own, then run again.
            auto name = m_keptReads.find(sql);
            if (name == m_keptReads.end()) {
                const QByteArray made = "bench_read_" + QByteArray::number(m_keptReads.size() + 1);
                PGresult* prepared = PQprepare(conn, made.constData(), text.constData(), int(params.size()), nullptr);
                const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
                PQclear(prepared);
                if (!ok)
                    throw std::runtime_error("bare: " + sql.toStdString() + ": " + PQerrorMessage(conn));
                name = m_keptReads.insert(sql, made);
            }
            result = PQexecPrepared(conn, name->constData(), int(params.size()), values.data(), nullptr, nullptr, 0);
        } else {
            result =
                PQexecParams(conn, text.constData(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
        }
        if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
            const std::string message = PQerrorMessage(conn);
            PQclear(result);
            throw std::runtime_error("bare: " + sql.toStdString() + ": " + message);
        }
        const int rows = PQntuples(result), cols = PQnfields(result);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                (void)QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c));
        PQclear(result);
        return rows;
    }

    QSqlDatabase m_db;
    PgReads m_reads;
    std::optional<RawSqlite> m_raw;
    QHash<QString, QSqlQuery> m_prepared;
    QHash<QString, QByteArray> m_keptReads; // the reads kept through libpq, by their text: their names
    QString m_refusal;
};

// A save's recorded statements run bare as the program ran them, in its transactions (begun and
// committed where the program began and committed them), each text value that fresh names given its
// new value (each value once, so that two values may change places).
inline void runRecorded(Bare& bare, const QList<Statement>& statements, const QHash<QString, QString>& fresh = {})
{
    for (const Statement& s : statements) {
        Statement run = s;
        for (QVariant& v : run.params)
            if (v.metaType().id() == QMetaType::QString)
                if (auto it = fresh.find(v.toString()); it != fresh.end())
                    v = it.value();
        bare.run(run);
    }
}

// The statements that are not a transaction's BEGIN, COMMIT and the like.
inline int statementsOutsideTransactionControl(const QList<Statement>& statements)
{
    return int(std::count_if(statements.begin(), statements.end(),
                             [](const Statement& s) { return !transactionStatement(s.sql); }));
}

// The commits the statements make: each COMMIT, and each write outside a transaction (committed by
// itself).
inline int commits(const QList<Statement>& statements)
{
    int n = 0;
    bool open = false;
    for (const Statement& s : statements) {
        const QString& t = s.sql;
        if (t.startsWith(QStringLiteral("BEGIN"), Qt::CaseInsensitive))
            open = true;
        else if (t.startsWith(QStringLiteral("COMMIT"), Qt::CaseInsensitive) ||
                 t.startsWith(QStringLiteral("END"), Qt::CaseInsensitive))
            ++n, open = false;
        else if (t.startsWith(QStringLiteral("ROLLBACK"), Qt::CaseInsensitive) &&
                 !t.startsWith(QStringLiteral("ROLLBACK TO"), Qt::CaseInsensitive))
            open = false;
        else if (!open && !transactionStatement(t) && !t.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
            ++n;
    }
    return n;
}

// The statements, one a line, for the statement logs beside a bench's figures: "kept" for one run
// kept prepared, "anew" for one prepared for its run, then the text and its values.
inline void printStatements(QTextStream& out, const QString& title, const QList<Statement>& statements)
{
    out << title << Qt::endl;
    for (const Statement& s : statements) {
        QStringList values;
        for (const QVariant& v : s.params)
            values << (v.isNull() ? QStringLiteral("NULL")
                                  : v.metaType().id() == QMetaType::QString ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                                                            : v.toString());
        out << "    " << (transactionStatement(s.sql) ? "    " : s.kept ? "kept" : "anew") << "  " << s.sql;
        if (!values.isEmpty())
            out << "  [" << values.join(QStringLiteral(", ")) << ']';
        out << Qt::endl;
    }
}

// One timed run of a save's recorded statements bare (runRecorded), in milliseconds. With show, the
// statements are printed first as the program ran them and, on SQLite, afterwards as sqlite ran the
// bare ones (traced on the bare's connection), what naming the save.
inline double timedRecorded(Bare& bare, const QList<Statement>& statements, const QHash<QString, QString>& fresh,
                            QTextStream* show, const QString& what)
{
    if (show)
        printStatements(*show, what + QStringLiteral(" as the program ran it"), statements);
    StatementTrace trace(bare.database(), true);
    const bool tracing = show && db::engineOf(bare.database()) == db::Engine::SQLite && trace.available();
    if (tracing)
        trace.start();
    QElapsedTimer t;
    t.start();
    runRecorded(bare, statements, fresh);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (tracing) {
        trace.stop();
        printStatements(*show, what + QStringLiteral(", its statements bare as sqlite ran them"), trace.statements);
    }
    return ms;
}

// A new database's rows made by fill (PostgreSQL then analysed, so the timing does not meet
// autovacuum), and the bench clerk added.
template <typename Fill> void fillNewDatabase(const db::ConnectionSettings& settings, Fill&& fill)
{
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    fill(d);
    if (db::engineOf(d) == db::Engine::PostgreSQL)
        db::exec(d, QStringLiteral("VACUUM ANALYZE"));
    db::Transaction tx(d);
    user::addUser(d, kClerk, QStringLiteral("Santos"), QStringLiteral("Maria"), kClerkPassword, QStringLiteral("1"), true);
    tx.commit();
}

// run(engine, settings) on a new SQLite database with the schema alone in folder, then on a new
// PostgreSQL database pgName when QUORVANDE_PG_PORT is set. Returns the program's exit code: 1, after
// saying why, when a statement failed.
template <typename Run> int onFreshDatabases(const QString& folder, const QString& pgName, QTextStream& out, Run&& run)
{
    try {
        {
            QDir(folder).removeRecursively();
            const db::ConnectionSettings settings = db::prepareSqliteFolder(folder);
            db::createSchema(db::Connection::open(settings)->database());
            run(QStringLiteral("SQLite"), settings);
        }
        if (qEnvironmentVariableIsSet("QUORVANDE_PG_PORT")) {
            ensurePostgresDatabase(pgName);
            {
                auto conn = db::Connection::open(pgSettings(pgName));
                db::dropPostgresSchemas(conn->database());
                db::createSchema(conn->database());
            }
            run(QStringLiteral("PostgreSQL"), pgSettings(pgName));
        }
    } catch (const db::DbError& e) {
        out << "Failed: " << e.message() << " " << e.statement() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace benchsupport
