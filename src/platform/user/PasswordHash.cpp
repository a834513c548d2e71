#include "platform/user/PasswordHash.h"

#include "platform/ui/ClerkActions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <sodium.h>
#include <thread>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace user {

static void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not start.");
}

HashCost defaultHashCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost minimumHashCost()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// The cost of new hashes, and the one below which a stored hash is renewed.
static std::atomic<unsigned long long> currentOps{crypto_pwhash_OPSLIMIT_INTERACTIVE};
static std::atomic<size_t> currentMem{crypto_pwhash_MEMLIMIT_INTERACTIVE};

HashCost hashCost()
{
    return {currentOps.load(), currentMem.load()};
}

void setHashCost(HashCost cost)
{
    currentOps = cost.ops;
    currentMem = cost.mem;
}

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const HashCost cost = hashCost();
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()), cost.ops, cost.mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Out of memory while hashing a password.");
    return QString::fromLatin1(out);
}

static std::atomic<quint64> verifications{0};
static std::atomic<qint64> lastVerificationNs{0};

// The stand-in for a missing hash: an argon2id string with the current cost, a random salt and a
// random digest. Checking a password against it does the same work as against a real hash and never
// matches; it is written out directly, as no password's hash is needed for it. Remade only when a
// test changes the cost.
QString standInHash()
{
    initSodium();
    static std::mutex mutex;
    static QString made;
    static HashCost madeFor{0, 0};
    const HashCost cost = hashCost();
    std::lock_guard lock(mutex);
    if (made.isEmpty() || madeFor.ops != cost.ops || madeFor.mem != cost.mem) {
        auto base64 = [](size_t size) {
            QByteArray raw(qsizetype(size), Qt::Uninitialized);
            randombytes_buf(raw.data(), size);
            QByteArray text(qsizetype(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)),
                            Qt::Uninitialized);
            sodium_bin2base64(text.data(), size_t(text.size()), reinterpret_cast<const unsigned char*>(raw.constData()),
                              size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
            return QString::fromLatin1(text.constData()); // the encoder ends the text with a NUL
        };
        made = QStringLiteral("%1v=19$m=%2,t=%3,p=1$%4$%5")
                   .arg(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
                   .arg(cost.mem / 1024)
                   .arg(cost.ops)
                   .arg(base64(crypto_pwhash_argon2id_SALTBYTES), base64(32));
        madeFor = cost;
    }
    return made;
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    initSodium();
    const bool usable = storedHash.startsWith(QLatin1String("$argon2"));
    const QByteArray h = usable ? storedHash.toLatin1() : standInHash().toLatin1();
    const QByteArray pw = password.toUtf8();
    QElapsedTimer took;
    took.start();
    const bool match =
        crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
    lastVerificationNs = took.nsecsElapsed();
    ++verifications;
    return usable && match;
}

namespace {
// Swallows what the clerk does with the mouse and keyboard, and closing a window, while it is installed.
class InputSwallower : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The pointer's moves too: nothing under it reacts while the check runs.
        return e->type() == QEvent::MouseMove || ui::isClerksAction(e->type());
    }
};
std::atomic<quint64> checksAside{0};
std::function<void()> hashHold; // set by tests only, before the check

// The main thread's work ahead of the next check, a piece a turn of whatever loop the main thread runs;
// only the main thread reads or writes it.
struct WorkAhead {
    std::function<bool()> work;
    std::exception_ptr failed;     // what a piece threw, for the next check
    quint64 round = 0;             // a new work or a clearing ends the turns queued for the one before
    QEventLoop* waiting = nullptr; // a check waiting for the pieces left

    void start(std::function<bool()> w)
    {
        work = std::move(w);
        failed = nullptr;
        ++round;
        if (work)
            queueNext();
        else if (waiting)
            waiting->quit();
    }
    // The next piece on a turn of its own, queued behind what is waiting (a paint, a timer, the clerk's
    // keys): no piece holds the window longer than its own time.
    void queueNext()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return; // no loop: a check runs without one as well, and the work is left undone
        QMetaObject::invokeMethod(
            app,
            [this, queuedIn = round] {
                if (queuedIn != round || !work)
                    return;
                runPiece();
                if (work)
                    queueNext();
            },
            Qt::QueuedConnection);
    }
    void runPiece()
    {
        try {
            if (!work())
                work = nullptr;
        } catch (...) {
            failed = std::current_exception();
            work = nullptr;
        }
        if (!work && waiting)
            waiting->quit();
    }
};
WorkAhead& workAhead()
{
    static WorkAhead w;
    return w;
}
} // namespace

void runBeforePasswordCheck(std::function<bool()> work)
{
    workAhead().start(std::move(work));
}

void setHashHold(std::function<void()> hold)
{
    hashHold = std::move(hold);
}

bool verifyPasswordAside(const QString& storedHash, const QString& password)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return verifyPassword(storedHash, password);
    ++checksAside;
    db::WaitScope waiting;
    InputSwallower swallow;
    app->installEventFilter(&swallow);
    const auto letInputThrough = qScopeGuard([&] { app->removeEventFilter(&swallow); });
    // The pieces of work left, each still on a turn of its own, before the hash starts.
    WorkAhead& ahead = workAhead();
    if (ahead.work) {
        QEventLoop piecesLeft;
        ahead.waiting = &piecesLeft;
        piecesLeft.exec();
        ahead.waiting = nullptr;
    }
    const std::exception_ptr failed = std::exchange(ahead.failed, nullptr);
    QEventLoop loop;
    bool match = false;
    std::thread worker([&, hold = hashHold] {
        if (hold)
            hold();
        match = verifyPassword(storedHash, password);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failed)
        std::rethrow_exception(failed);
    return match;
}

quint64 passwordChecksAside()
{
    return checksAside.load();
}

quint64 passwordVerifications()
{
    return verifications.load();
}

double lastVerificationMs()
{
    return double(lastVerificationNs.load()) / 1e6;
}

bool needsRehash(const QString& storedHash)
{
    initSodium();
    if (!storedHash.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)))
        return true;
    const HashCost cost = hashCost();
    return crypto_pwhash_str_needs_rehash(storedHash.toLatin1().constData(), cost.ops, cost.mem) != 0;
}

void setUserPassword(const QSqlDatabase& db, const QString& employeeCode, const QString& password)
{
    const QSqlQuery q = db::exec(db,
                                 QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ? "
                                                "WHERE EmployeeID = ?"),
                                 {hashPassword(password), employeeCode});
    if (q.numRowsAffected() != 1)
        throw db::DbError(QStringLiteral("No user has the code %1.").arg(employeeCode));
}

EmployeeCodeTaken::EmployeeCodeTaken(const QString& employeeCode)
    : std::runtime_error(QStringLiteral("Employee code %1 already exists; use passwd to change its password.")
                             .arg(employeeCode)
                             .toStdString())
{
}

bool userExists(const QSqlDatabase& db, const QString& employeeCode)
{
    return db::scalar(db, QStringLiteral("SELECT 1 FROM Password.tbPasswordMain WHERE EmployeeID = ?"), {employeeCode})
        .isValid();
}

void addUser(const QSqlDatabase& db, const QString& employeeCode, const QString& lastName, const QString& firstName,
             const QString& password, const QString& deptCode, bool allowSettings, bool supervisor)
{
    if (userExists(db, employeeCode))
        throw EmployeeCodeTaken(employeeCode);
    db::exec(db,
             QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, "
                            "AllowSettings, Status, IsSupervisor) VALUES (?, ?, ?, ?, 'A', ?)"),
             {employeeCode, lastName, firstName, allowSettings ? 1 : 0, supervisor ? 1 : 0});
    setUserPassword(db, employeeCode, password);
    if (!deptCode.isEmpty() &&
        !db::scalar(db, QStringLiteral("SELECT 1 FROM Password.tbPasswordAccess WHERE EmployeeID = ? AND DeptCode = ?"),
                    {employeeCode, deptCode})
             .isValid())
        db::exec(db, QStringLiteral("INSERT INTO Password.tbPasswordAccess (EmployeeID, DeptCode) VALUES (?, ?)"),
                 {employeeCode, deptCode});
}

void setSupervisor(const QSqlDatabase& db, const QString& employeeCode, bool supervisor)
{
    const QSqlQuery q = db::exec(db,
                                 QStringLiteral("UPDATE Password.tbPasswordMain SET IsSupervisor = ? "
                                                "WHERE EmployeeID = ?"),
                                 {supervisor ? 1 : 0, employeeCode});
    if (q.numRowsAffected() != 1)
        throw db::DbError(QStringLiteral("No user has the code %1.").arg(employeeCode));
}

} // namespace user
