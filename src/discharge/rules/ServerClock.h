#pragma once
// The discharge window's clock: the server's date and time, read once when the window loads and
// carried forward by the time elapsed on the workstation since, so the window never asks the server
// again while it is open.

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>

namespace discharge {

class CarriedClock {
public:
    // Reads the server clock (db::serverNow) and starts counting from it. Failures reach the caller;
    // the clock then keeps what it had (the workstation's clock before its first reading).
    void start(const QSqlDatabase& db);
    // Starts from a given time (the workstation's clock when the server cannot be read).
    void startAt(const QDateTime& at);
    QDateTime now() const;
    bool started() const { return m_at.isValid(); }

private:
    QDateTime m_at;
    QElapsedTimer m_elapsed;
};

} // namespace discharge
