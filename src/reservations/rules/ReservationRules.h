#pragma once
// Room reservations (Patient_Data.tbAdmWaitingList), one row per reservation keyed by its number
// (decimal digits stored as text). A reservation is open while its status is empty or NULL.
//
// New numbers come from the counter row (tbAdmLastNumber.ReservationNum), drawn inside the saving
// transaction and never below the highest number on file; the row is added by a plain INSERT, so the
// key refuses a number already taken and no reservation is ever written over by a new one.

#include "platform/db/TextLimits.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace reservations {

struct Reservation {
    QString number; // empty for a new reservation until its save
    QString lastName;
    QString firstName;
    QString middleName;
    QString roomID;
    QString accommodation; // the accommodation type's name
    QDateTime start;
    QDateTime end; // invalid: NULL, no end set (the window shows the server's clock in its place)
    QString clerk; // employee code of the last save
    QString remarks;
    QString serviceID;
    QString serviceName;       // read only
    QString admissionType;     // code
    QString admissionTypeName; // read only
    QString traveskID;         // read only
    QString status;            // "", "Cancelled", "Accomodated", "Revoked" or any text typed
    QDateTime statusDate;      // DateAccomodated; invalid: NULL
    // The stored row as LoadReservation read it (storedReservation); empty for a new reservation. A save
    // of a loaded reservation is refused when the row no longer reads so.
    QStringList readAs;
    QString logEmployeeCode;  // whose log-in row gets the save's remark (the start-up clerk)
    qint64 loginSequence = 0; // that log-in row (opened at start-up); 0: his latest open row
};

// The columns a save writes, as stored now (empty when there is no such row); inside a transaction on
// PostgreSQL the row stays locked until it ends.
QStringList storedReservation(const QSqlDatabase& db, const QString& number);

// The reservation of that number with its service and admission type names; nothing when no row.
std::optional<Reservation> LoadReservation(const QSqlDatabase& db, const QString& number);

// The next number: one above both the counter and the highest number on file (as integers). Call it
// inside the saving transaction.
qint64 NextReservationNumber(const QSqlDatabase& db);

// The reservation window's boxes a save writes, each with its caption, the text as it is stored and
// the characters its column holds.
QList<db::BoxText> boxTexts(const Reservation& r);

// Writes the reservation in one transaction and returns its number: a new one (empty number) gets
// the next number and is added; an existing one is updated (added under its number when there was no
// row when it was opened); "Saving Room Reservation; " goes to the log-in row the reservation names
// (clsAccountStatus::Update_LogFile). A reservation whose end (when it has one) is before its start is
// refused before anything is written: db::DbError with texts::EndDate as its message. A status of
// blanks is stored empty: the reservation stays open, as its status reads (statusOf). The rights of the save are the
// caller's to ask first (worksOfSave). A loaded reservation whose row another workstation deleted since is refused:
// "The reservation was removed at another workstation. Nothing was saved." A loaded reservation whose row another
// workstation changed since (a status set there, or by a room transfer or an admission that took the room) is refused
// with changedElsewhereText. A text its column cannot hold throws db::TooLongError before anything is written. A
// failure rolls the whole save back (db::DbError).
QString SaveReservation(const QSqlDatabase& db, const Reservation& r);

// The refusal of a reservation changed elsewhere since this window read it (rows as storedReservation
// gives them): "The reservation was changed by <clerk> after it was opened here. Nothing was saved;
// open it again to see the changes." when the row's clerk is no longer the one read (the row names
// who saved it last), else "... changed at another workstation after ...".
QString changedElsewhereText(const QStringList& readAs, const QStringList& now);

// "Please enter Patient's First Name" / "... Last Name" when a name is exactly empty, else empty.
QString ValidateReservationNames(const QString& lastName, const QString& firstName);

// The date and time checks of the reservation window: the message for a violation, else empty.
enum class ChangedPicker { StartDate, StartTime, EndDate, EndTime };
QString checkReservationDates(ChangedPicker changed, const QDateTime& start, const QDateTime& end,
                              const QDateTime& now);
// True when the end (to the second) is before the start, as the end pickers' checks compare them.
bool endsBeforeItStarts(const QDateTime& start, const QDateTime& end);

// The one check of a room chosen for a reservation, typed or picked.
struct RoomCheck {
    enum class Outcome { Unknown, Inactive, Usable };
    Outcome outcome = Outcome::Unknown;
    QString roomID;      // the room's code as stored
    int bedsLeft = 0;    // free beds, counted from the room ledger
    QString reservedFor; // an open reservation of the room: "FIRST LAST" (#n); empty when none
    bool full() const { return bedsLeft <= 0; }
};
RoomCheck checkReservationRoom(const QSqlDatabase& db, const QString& roomID, const QString& ownNumber = {});

} // namespace reservations
