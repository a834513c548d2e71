#pragma once
// What a revoke in a hand-over inbox did. Each revoke re-reads the request inside its own
// transaction, so a request admitted or revoked at another workstation since the list was read is
// left as it is.

namespace handover {

enum class RevokeOutcome {
    Revoked,         // the request is revoked
    AlreadyAdmitted, // the patient is still confined: nothing changed (ER/OPD requests)
    NotPending,      // the request was admitted or revoked at another workstation: nothing changed
};

} // namespace handover
