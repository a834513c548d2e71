#pragma once
// The one check of an employee code and its password, under the rules every password box keeps: the
// log-in (clsWenlocke), the department access of a re-entered password (DepartmentAccess.h) and the
// supervisor's confirmation (SupervisorConfirmation.h). Each caller adds only its own answer (an
// inactive account, no access, no supervisor) to what this check says of the password.
//
//   - A refusal costs one argon2id check whatever the code: an empty or unknown code is checked against
//     the stand-in hash, so the time of a refusal tells nothing of which codes exist.
//   - While the code waits after repeated failures on this workstation (LoginFailures.h) it is refused
//     without a password check, known or not.
//   - A wrong password or an unknown code counts as one more failure of that code on this workstation.
//   - A right password starts the count again, whatever the caller answers then: the clerk who typed it
//     knows the password, whether or not he may do what he asked.

#include "platform/db/Database.h"

#include <QSqlRecord>

namespace user {

struct CredentialCheck {
    enum class Outcome {
        Refused,  // no code, an unknown code or a wrong password
        Waiting,  // the code waits after repeated failures; its password was not checked
        Accepted, // the password is the code's
    };
    Outcome outcome = Outcome::Refused;
    int waitSeconds = 0; // Waiting: seconds before the code may be tried again
    // Accepted: the stored hash the password matched (the log-in renews an old one), the account's
    // Status and the caller's own columns, in the order asked.
    QString storedHash;
    bool active = false;
    QSqlRecord row;

    bool accepted() const { return outcome == Outcome::Accepted; }
};

struct CredentialRead {
    // The caller's own columns of the user's row, read with the hash in the same statement (fixed
    // SQL text, never input): Password.tbPasswordMain is M. Empty: none.
    QString columns;
    // True: an account that is not active is checked as an unknown code (the procedures' rule).
    // False: its password is checked and the caller answers on `active` (the log-in's message).
    bool inactiveIsUnknown = true;
    // True: the hash is run with verifyPasswordAside (the log-in box keeps its windows painted).
    bool aside = false;
};

// Checks the password of the code (blanks around it ignored) on this workstation's failure count. A
// code the database cannot look for as it is (db::unsearchable: a NUL pasted in, say) names no
// user, like an empty one: refused without a read.
CredentialCheck checkCredentials(const QSqlDatabase& db, const QString& code, const QString& password,
                                 const CredentialRead& read = {});

} // namespace user
