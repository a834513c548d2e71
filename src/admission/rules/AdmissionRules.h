#pragma once
// The admission rules: small questions about the admission on the form, each answered by one read of
// the hospital's databases (or none). They write nothing. The admission form asks them through its
// members of the same names (frmAdmitPatient_Rules.cpp) and decides what the answer means: its
// validation refuses or warns, its save stops a renumbering, its pre-admission check asks the clerk.
//
// Every value is bound. A failing read throws db::DbError: no rule turns a failure into an answer,
// so a caller never takes a read it could not make as "nothing pending" or "not late".

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace admission {

// The texts the rules show or list.
namespace RuleText {
// A room code that the room look-up does not know (the room transfer's words).
inline const QString InvalidRoom = QStringLiteral("Invalid Room.");
inline const QString IntensiveCareWithVisitingDoctor =
    QStringLiteral("Patient is admitted for ICU/CCU/PICU and you selected a visiting Doctor");
inline QString PendingRequestRoomChange(const QString& station)
{
    return QStringLiteral("Can not process room change,the patient has pending request. contact station ") + station +
           QLatin1Char(' ');
}
inline const QString LaterThanCharges =
    QStringLiteral("Can not proceed,adjusted admission date and time is later than charges made.");
inline QString PreviousPhicConfinement(const QString& patientName)
{
    return QStringLiteral("Patient ") + patientName +
           QStringLiteral(" was admitted not longer than ninety days heretofore,Do you want to continue?");
}
inline const QString ChildAbovePediatricAge =
    QStringLiteral("Child is not allowed for patient's above pediatric age...");
inline const QString BelowPediatricAge =
    QStringLiteral("Patient is below the pediatric age. Are you sure this is the correct civil status?");
inline QString ConsumedDays(const QString& days)
{
    return QStringLiteral("Total consumed days of patient with his/her PHIC : ") + days;
}
inline const QString CheckConsumedDaysIncomplete =
    QStringLiteral("Note: make sure Patient is distinguished as Member or Non-Member and Claimant Type is fill-in (If "
                   "Self or c/o Claimant).");
} // namespace RuleText

// ---- Room and doctor ----

// True when the room (trimmed) is an intensive-care room: its accommodation code is "Z", "K" or "T".
// An empty code or a room not on file: false, without a read for the empty code.
bool IsIntensiveCareRoom(const QSqlDatabase& db, const QString& roomCode);
// True when the doctor (trimmed) is a visiting doctor: category "V". Empty or not on file: false.
bool IsVisitingDoctor(const QSqlDatabase& db, const QString& doctorCode);

// True when the stored room of the admission differs from roomOnForm (compared as they stand). An
// empty admission number, an admission not on file ("NEW") or a stored room that is NULL: false.
bool RoomChanged(const QSqlDatabase& db, const QString& idNum, const QString& roomOnForm);

// A birth-date box's text is readable: empty (blanks and the mask's slashes only) or a whole date of
// the calendar as "MM/dd/yyyy". "02/30/1990", "03/05/50" and "13/05/1950" are not.
bool BirthDateReadable(const QString& text);
// "Patient's birthdate <text> is not a date (mm/dd/yyyy)."
QString UnreadableBirthDateText(const QString& text);

// ---- Admission date ----

// The admission's first charge: the earliest date of its daily-bill lines (revenue code neither "RA"
// nor "MC", with a reference number), its stock-card lines and its cash assessments (every line);
// std::nullopt when it has none.
std::optional<QDateTime> FirstCharge(const QSqlDatabase& db, const QString& idNum);
// True when the admission date-time is later than the first charge, both cut to the minute.
bool AdmissionLaterThanCharge(const QDateTime& admission, const QDateTime& firstCharge);

// True when dateOnForm lies 28 or more calendar days before the stored admission date of the
// admission; false for an admission not on file.
bool AdmissionDateMovedMonthEarlier(const QSqlDatabase& db, const QString& idNum, const QDate& dateOnForm);

// ---- PhilHealth ----

// The patient's latest discharged admission (latest admission date among those with a discharge date)
// when PhilHealth paid on it (room and board, drugs, others and operating room add up to more than 0)
// and it was admitted at most 90 calendar days before today (the server's date): the patient's name
// as "LAST, FIRST MIDDLE". std::nullopt otherwise. Admission numbers are compared whole.
std::optional<QString> PreviousPhicConfinementWithin90Days(const QSqlDatabase& db, const QString& hospNum,
                                                           const QDate& today);

// True when the membership type (trimmed) counts as a PhilHealth member (MEDICARE.tbAdmPHICTable).
bool GetPHICMemberFlag(const QSqlDatabase& db, const QString& membershipType);
// The hospital number of the patient whose SSS/GSIS number is the PhilHealth number (trimmed), or "".
QString GetHospNumBySSSGSISNum(const QSqlDatabase& db, const QString& phicNum);

// ---- Civil status ----

enum class CivilStatusCheck {
    Allowed,             // nothing to say
    ChildAbovePediatric, // "CHILD" for a patient above the pediatric age: refused
    AskBelowPediatric    // another status for a patient at or below the pediatric age: the clerk confirms
};
// The age text counts in whole years as AgeRules reads it (yearsOfAgeText).
CivilStatusCheck CheckCivilStatus(const QString& ageText, const QString& civilStatus, int pediaAgeLimit);

// True when the civil-status table holds the status WIDOWER.
bool WidowerAdded(const QSqlDatabase& db);

// ---- The first doctor ----

// What DoctorAccredited reports of a doctor: one line per problem, each begun by CR LF ("" when
// none), and whether the licence or the PhilHealth accreditation has expired (later than the server's
// present date-time: a date of today has expired once the day has begun).
struct DoctorAccreditation {
    QString text;
    bool expired = false;
};
DoctorAccreditation DoctorAccredited(const QSqlDatabase& db, const QString& doctorCode);

// The service of the doctor's specialisation (code and name, "" where missing), or std::nullopt for a
// doctor not on file.
struct DoctorService {
    QString serviceId;
    QString service;
};
std::optional<DoctorService> AutoSelectService(const QSqlDatabase& db, const QString& doctorCode);

} // namespace admission
