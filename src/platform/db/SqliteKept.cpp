// SQLite's reads kept through sqlite itself and their owner; who owns what is said in SqliteKept.h.
#include "platform/db/SqliteKept.h"

#include "platform/db/ConnectionState.h"
#include "platform/db/Database.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringDecoder>
#include <dlfcn.h>
#include <sqlite3.h>
#include <utility>

namespace db::detail {

// --- the kept reads ------------------------------------------------------------------------------

namespace {
// The kind of value Qt's driver names for a column of this declared type (a field's kind; the values
// themselves come as sqliteValue makes them).
QMetaType declaredKind(const char* declared)
{
    const QByteArray type = QByteArray(declared ? declared : "").toLower();
    if (type == "integer" || type == "int")
        return QMetaType::fromType<int>();
    if (type == "double" || type == "float" || type == "real" || type.startsWith("numeric"))
        return QMetaType::fromType<double>();
    if (type == "blob")
        return QMetaType::fromType<QByteArray>();
    if (type == "boolean" || type == "bool")
        return QMetaType::fromType<bool>();
    return QMetaType::fromType<QString>();
}
} // namespace

KeptStatement::~KeptStatement()
{
    sqlite3_finalize(m_statement);
}

const QSqlRecord& KeptStatement::columns()
{
    const int made = sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (made == m_reprepared)
        return m_layout;
    m_layout.clear();
    const int count = sqlite3_column_count(m_statement);
    for (int c = 0; c < count; ++c) {
        QString name = QString::fromUtf8(sqlite3_column_name(m_statement, c));
        QString table = QString::fromUtf8(sqlite3_column_table_name(m_statement, c));
        name.remove(QLatin1Char('"'));
        table.remove(QLatin1Char('"'));
        m_layout.append(QSqlField(name, declaredKind(sqlite3_column_decltype(m_statement, c)), table));
    }
    m_reprepared = made;
    return m_layout;
}

void KeptStatement::finish()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

SqliteKept& SqliteKept::of(ConnectionState* st, sqlite3* handle)
{
    // An owner lets go of its handle when the handle's close begins, so one that still holds a handle
    // holds the connection's own: a handle opened after a close gets an owner of its own.
    if (!st->sqliteKept || st->sqliteKept->m_handle != handle)
        st->sqliteKept.reset(new SqliteKept(handle));
    return *st->sqliteKept;
}

SqliteKept::SqliteKept(sqlite3* handle) : m_handle(handle)
{
    setCallback();
}

// Gone while its handle is still open (the connection's state deleted before its driver closed): the
// statements go, and the handle is left to the driver without the owner's callback.
SqliteKept::~SqliteKept()
{
    if (m_handle)
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    m_kept.clear();
}

void SqliteKept::setCallback()
{
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_CLOSE | (m_trace ? SQLITE_TRACE_STMT : 0), &SqliteKept::onTrace, this);
}

int SqliteKept::onTrace(unsigned event, void* context, void* p, void* x)
{
    auto* owner = static_cast<SqliteKept*>(context);
    if (event == SQLITE_TRACE_CLOSE) {
        owner->release();
        return 0;
    }
    return owner->m_trace ? owner->m_trace(event, owner->m_traceContext, p, x) : 0;
}

// The handle's close has begun (sqlite3_close or sqlite3_close_v2, from inside it, before sqlite looks
// for the statements left): the kept statements are finalized, and the handle is let go for good.
void SqliteKept::release()
{
    sqlite3* handle = std::exchange(m_handle, nullptr);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    m_kept.clear();
    if (sqlite3_stmt* left = sqlite3_next_stmt(handle, nullptr))
        logProblem(QStringLiteral("A connection closed with a read still open; sqlite keeps its database files open "
                                  "until the read ends: ") +
                   QString::fromUtf8(sqlite3_sql(left)));
}

void SqliteKept::makeRoom()
{
    if (m_kept.size() < size_t(kLimit))
        return;
    auto oldest = m_kept.begin();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it->second->m_lastRun < oldest->second->m_lastRun)
            oldest = it;
    m_kept.erase(oldest);
}

KeptStatement* SqliteKept::step(const QString& sql, const QVariantList& params, bool* row, QSqlError* error)
{
    auto found = m_kept.find(sql);
    if (found == m_kept.end()) {
        auto made = std::make_unique<KeptStatement>();
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                               &made->m_statement, nullptr) != SQLITE_OK) {
            *error = sqliteError(m_handle);
            return nullptr;
        }
        if (sqlite3_bind_parameter_count(made->m_statement) != params.size()) {
            *error = QSqlError(QString(), QStringLiteral("Parameter count mismatch"), QSqlError::StatementError);
            return nullptr;
        }
        makeRoom();
        found = m_kept.emplace(sql, std::move(made)).first;
    }
    KeptStatement* const kept = found->second.get();
    kept->m_lastRun = ++m_runs;
    sqlite3_stmt* const statement = kept->m_statement;
    // The error first, as sqlite said it; then the statement goes.
    const auto fail = [&]() -> KeptStatement* {
        *error = sqliteError(m_handle);
        sqlite3_reset(statement);
        m_kept.erase(found);
        return nullptr;
    };
    for (int i = 0; i < params.size(); ++i)
        if (!bindSqlite(statement, i + 1, params.at(i)))
            return fail();
    const int stepped = sqlite3_step(statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
        return fail();
    *row = stepped == SQLITE_ROW;
    return kept;
}

void SqliteKept::traceStatements(SqliteTrace trace, void* context)
{
    m_trace = trace;
    m_traceContext = context;
    setCallback();
}

void traceSqliteStatements(const QSqlDatabase& db, SqliteTrace trace, void* context)
{
    if (sqlite3* handle = sqliteHandle(db))
        SqliteKept::of(state(db), handle).traceStatements(trace, context);
}

// --- the library the handle came from -------------------------------------------------------------

namespace {
// The handle the program's library opened last on this thread: sqlite runs its automatic extensions
// for every connection it opens, inside the opening.
thread_local sqlite3* openedByTheProgram = nullptr;

int noteOpening(sqlite3* handle, char**, const sqlite3_api_routines*)
{
    openedByTheProgram = handle;
    return SQLITE_OK;
}

QString& pretendedSqliteVersion()
{
    static QString version;
    return version;
}
QString& pretendedSqliteSourceId()
{
    static QString sourceId;
    return sourceId;
}

// The file Qt's driver was loaded from: the one that holds its class's description.
QString sqliteDriverFile(const QSqlDatabase& db)
{
    Dl_info info{};
    if (db.driver() && dladdr(db.driver()->metaObject(), &info) != 0 && info.dli_fname)
        return QString::fromLocal8Bit(info.dli_fname);
    return QStringLiteral("its plugin libqsqlite");
}
} // namespace

void watchSqliteOpenings()
{
    // (void (*)(void) is how sqlite takes the entry point, whatever its own form.)
    static const bool watching = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&noteOpening)) == SQLITE_OK;
    Q_UNUSED(watching)
}

void checkSqliteLibrary(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    const bool openedByOurs = handle && handle == std::exchange(openedByTheProgram, nullptr);
    // The driver's library, as it says itself through the driver's own statement.
    QString driverVersion = QStringLiteral("(unknown)");
    QString driverSource = QStringLiteral("(unknown)");
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT sqlite_version(), sqlite_source_id()")) && q.next()) {
            driverVersion = q.value(0).toString();
            driverSource = q.value(1).toString();
        }
    }
    const QString version =
        pretendedSqliteVersion().isEmpty() ? QString::fromLatin1(sqlite3_libversion()) : pretendedSqliteVersion();
    const QString source =
        pretendedSqliteSourceId().isEmpty() ? QString::fromLatin1(sqlite3_sourceid()) : pretendedSqliteSourceId();
    if (openedByOurs && driverSource == source)
        return;
    throw DbError(QStringLiteral("Qt's SQLite driver does not use the SQLite library of this program. The driver (%1) "
                                 "runs SQLite %2 (%3)%4; the program runs SQLite %5 (%6), the system's libsqlite3 "
                                 "built with column metadata. Install Qt's SQLite driver built on the system's "
                                 "libsqlite3 (on Debian, the package libqt6sql6-sqlite).")
                      .arg(sqliteDriverFile(db), driverVersion, driverSource,
                           driverSource == source ? QStringLiteral(", a copy of its own") : QString(), version,
                           source));
}

void setSqliteLibraryForTests(const QString& version, const QString& sourceId)
{
    pretendedSqliteVersion() = version;
    pretendedSqliteSourceId() = sourceId;
}

// --- values ----------------------------------------------------------------------------------------

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

QVariant sqliteText(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.isEmpty() || (text.front() != QChar(0xFEFF) && text.front() != QChar(0xFFFE)))
        return value;
    return QVariant(QChar(0xFEFF) + text);
}

bool boundDirectly(const QVariantList& params)
{
    for (const QVariant& v : params) {
        const int type = v.metaType().id();
        if (!v.isNull() && type != QMetaType::Bool && type != QMetaType::Int && type != QMetaType::UInt &&
            type != QMetaType::LongLong && type != QMetaType::Double && type != QMetaType::QString)
            return false;
    }
    return true;
}

bool bindSqlite(sqlite3_stmt* statement, int index, const QVariant& value)
{
    const int type = value.metaType().id();
    const bool null =
        value.isNull() || (type == QMetaType::QString && static_cast<const QString*>(value.constData())->isNull());
    if (null)
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int: return sqlite3_bind_int(statement, index, value.toInt()) == SQLITE_OK;
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QString: {
        const QString text = sqliteText(value).toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: return false;
    }
}

QSqlError sqliteError(sqlite3* handle)
{
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(handle)));
}

QString utf8Text(const char* text, int bytes)
{
    if (bytes >= 3 && uchar(text[0]) == 0xEF && uchar(text[1]) == 0xBB && uchar(text[2]) == 0xBF) {
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decode(QByteArrayView(text, bytes));
    }
    return bytes == 0 ? QString(u""_qs) : QString::fromUtf8(text, bytes);
}

QVariant sqliteValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        // The blob first, then its length, as sqlite asks.
        const char* blob = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArray(blob, sqlite3_value_bytes(v));
    }
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return utf8Text(text, sqlite3_value_bytes(v));
    }
    }
}

} // namespace db::detail
