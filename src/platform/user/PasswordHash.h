#pragma once
// Passwords are kept only as argon2id hashes (libsodium's own string form, salt included).

#include "platform/db/Database.h"

#include <functional>
#include <stdexcept>

namespace user {

// The work of one hash: libsodium's operations and memory limits, stored in the hash itself.
struct HashCost {
    unsigned long long ops;
    size_t mem;
};
// What the program hashes with: libsodium's interactive limits.
HashCost defaultHashCost();
// libsodium's least cost. Only the test fixtures use it, for the many log-ins of their clerks.
HashCost minimumHashCost();
// The cost of new hashes, and the one below which needsRehash renews a stored hash (the default
// unless a test has set another).
HashCost hashCost();
void setHashCost(HashCost cost);

QString hashPassword(const QString& password);
// True when the password matches the stored hash. A missing or unreadable hash (an unknown code,
// a user without a password) is refused only after the same work as a real one, against a
// stand-in hash of the current settings, so the time of a refusal tells nothing.
bool verifyPassword(const QString& storedHash, const QString& password);
// verifyPassword run on a thread of its own when called on the program's main thread: argon2id at the
// program's cost takes a quarter of a second, in which the windows stay painted. Meanwhile the clerk's
// clicks and keys are swallowed (no second click starts the action again) and the wait observer shows
// the wait cursor. Timers and painting go on. Elsewhere (a tool, a worker) it is verifyPassword itself.
// The main thread does no work of its own while the hash runs, only its loop: libsodium maps the hash's
// working memory (64 MiB at the program's cost) filled at once as the hash starts and gives it back as
// it ends, and meanwhile any change the main thread makes to the process's memory (a heap grown, a
// plugin loaded) waits for that, which held the window for a tenth of a second on a busy workstation.
bool verifyPasswordAside(const QString& storedHash, const QString& password);
// Work for the main thread to do ahead of the next check verifyPasswordAside hands to another thread
// (building windows that need no clerk), in pieces: from now on the function is called once a turn of
// the main thread's loop (the log-in box's, while the clerk types), each call a piece, until it answers
// false, so that the windows are painted and the keys taken between the pieces. A check that comes
// before the last piece runs the pieces left first, still one a turn, and starts its hash after them. A
// piece that throws ends the work, and the next check throws it once its hash is done. An empty one
// clears the work and what it threw.
void runBeforePasswordCheck(std::function<bool()> work);
// Tests only: called on the hash's thread before each verification verifyPasswordAside hands over,
// to hold the hash for as long as a test needs (a slow hash without waiting on the clock). Empty: none.
void setHashHold(std::function<void()> hold);
// How many checks verifyPasswordAside has handed to another thread (tests count them).
quint64 passwordChecksAside();

// The stand-in hash of the current cost (a well-formed argon2id string no password matches).
QString standInHash();
// How many argon2id verifications this process has run to their end (tests count them).
quint64 passwordVerifications();
// How long the last argon2id verification of this process took on its thread, in ms (benches print the
// hash's own time beside the log-in's).
double lastVerificationMs();
// True when a stored hash was made otherwise than hashPassword makes one now (another algorithm,
// older or weaker settings): at a good log-in it is replaced by a new hash of the typed password.
bool needsRehash(const QString& storedHash);

// Sets the password of an existing user (throws DbError when there is none).
void setUserPassword(const QSqlDatabase& db, const QString& employeeCode, const QString& password);

// addUser's refusal of a code that another user has.
class EmployeeCodeTaken : public std::runtime_error {
public:
    explicit EmployeeCodeTaken(const QString& employeeCode);
};

bool userExists(const QSqlDatabase& db, const QString& employeeCode);
// Adds a new user with the password and grants the log-in to a department's program. A code that is
// taken is refused (EmployeeCodeTaken): setUserPassword changes a password.
void addUser(const QSqlDatabase& db, const QString& employeeCode, const QString& lastName, const QString& firstName,
             const QString& password, const QString& deptCode = QStringLiteral("1"), bool allowSettings = false,
             bool supervisor = false);
// Marks an existing user as one who may confirm the save of an edited admission, or takes the mark
// away (throws DbError when there is no such user).
void setSupervisor(const QSqlDatabase& db, const QString& employeeCode, bool supervisor);

} // namespace user
