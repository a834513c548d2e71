#pragma once
// The account of an admission and the writer of the action remarks of the user's log-in row.
// (The balance figures are added with their first reader.)

#include <QString>

// The remarks that the saving actions append to the log-in row. Every remark ends with "; " so
// that the next one starts apart from it.
namespace LogRemark {
QString Admitted(const QString& hospNum);             // new admission saved
QString InformationUpdated(const QString& hospNum);   // admission edited and saved
QString DischargeSaved(const QString& idNum);         // discharge saved (number trimmed)
QString ContinueWithUnpaidBill(const QString& hospNum); // unpaid bill accepted
inline const QString RoomTransferSaved = QStringLiteral("Save Room Transfer; ");
inline const QString RoomStatusUpdated = QStringLiteral("Update Room Status; ");
inline const QString WatcherSaved = QStringLiteral("Save Watcher; ");
inline const QString ReservationSaved = QStringLiteral("Saving Room Reservation; ");
} // namespace LogRemark

class clsAccountStatus {
public:
    // Appends the remark to the log-in row opened at start-up (modAdmitPatient::LoginSequence), or,
    // when start-up opened none, to the employee's open row, with one statement on the stored text.
    // With no open row the remark goes to the technical log instead. Database failures reach the caller.
    void Update_LogFile(const QString& employeeCode, const QString& remark);
};
