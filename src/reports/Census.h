#pragma once
// The census rules of the admitting desk's reports, in one place: the day or period a report names,
// which admissions it counts (admitted, discharged, confined at a midnight, during a period or now),
// the room an admission held at a moment, patient-days and lengths of stay, deaths, where an admission
// came from, new or old, plan and account, PhilHealth, the age at admission, and how patients,
// doctors and users are named. Every report source and every census test uses these; no source
// writes a rule again.
//
// A rule that selects or describes admissions comes in the form a list needs: an SQL fragment over
// the admission row (an alias of Patient_Data.tbPatient, "P" unless given) with its values bound,
// for the one joined query of a report; and, where a source does arithmetic on the rows it read, a
// C++ function of the stored values. The fragments hold only our own words; the alias is always one
// of ours. Revoked admissions are not in tbPatient (the revocation moves the row whole to
// tbPatient_Revoke), so no rule has to leave them out; a revoked discharge has cleared DcrDate and
// ResultID, so the patient counts as confined over the whole stay.

#include "platform/db/Database.h"
#include "services/Money.h"
#include "services/clsAccountStatus.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

namespace census {

// ---- Days and periods ----

// Whole days: F..T is [F 00:00:00, T+1 00:00:00); a day d is d..d. F after T is no day at all:
// lists are empty and counts 0.
struct Period {
    QDate from;
    QDate to;

    static Period day(const QDate& d) { return {d, d}; }
    bool isEmpty() const { return !from.isValid() || !to.isValid() || from > to; }
    QDateTime start() const { return QDateTime(from, QTime(0, 0)); }
    QDateTime end() const { return QDateTime(to.addDays(1), QTime(0, 0)); } // the first moment after it
    int days() const { return isEmpty() ? 0 : int(from.daysTo(to)) + 1; }
    bool contains(const QDate& d) const { return !isEmpty() && from <= d && d <= to; }
    // The period as far as it has passed on `today`: one that reaches past today (a month or year in
    // progress) ends today, whose census is the patients confined now, so that no midnight still to
    // come is counted; one that begins after today has no day.
    Period countedTo(const QDate& today) const { return {from, today.isValid() && today < to ? today : to}; }
};

// The stored text of d 00:00:00, the value a rule binds where it compares with a midnight. It is
// written from the date alone: a midnight the local clocks skip still has its text, as the stored
// times keep theirs.
QVariant midnightValue(const QDate& d);

// A date as the dialogs pass it, "mm/dd/yyyy", read strictly: two digits, two digits, four digits,
// a real calendar date (blanks around it are allowed). std::nullopt for anything else.
std::optional<QDate> parseReportDate(const QString& text);
// A date parameter that holds a day d ("mm/dd/yyyy") or a period F-T ("mm/dd/yyyy-mm/dd/yyyy",
// split at the "-" after the tenth character). std::nullopt when either date cannot be read.
struct DateParameter {
    Period period;
    bool isPeriod = false;
};
std::optional<DateParameter> parseDateParameter(const QString& text);
// "mm/dd/yyyy".
QString dateText(const QDate& d);
// "yyyy/mm/dd", the year-first form some procedures and reports take.
QString yearFirstDateText(const QDate& d);
// A period as one parameter, "mm/dd/yyyy-mm/dd/yyyy" (the form parseDateParameter reads), the dates
// in the order given.
QString periodText(const QDate& from, const QDate& to);

// ---- Selecting admissions (SQL over the admission row) ----

// A piece of SQL with the values of its "?" in order.
struct Clause {
    QString sql;
    QVariantList params;
};

// The clause with one more condition of our own words over the same row: "(...) AND (condition)".
Clause andAlso(Clause c, const QString& condition);

// Admitted in the period: AdmDate in it.
Clause admittedIn(const Period& p, const QString& alias = QStringLiteral("P"));
// Discharged in the period: DcrDate set and in it.
Clause dischargedIn(const Period& p, const QString& alias = QStringLiteral("P"));
// Confined at the end of day d (the midnight census): admitted before d+1 00:00 and not discharged
// before it.
Clause confinedAtEndOf(const QDate& d, const QString& alias = QStringLiteral("P"));
// Confined at some moment of the period: admitted before its end, not discharged before its start.
Clause confinedDuring(const Period& p, const QString& alias = QStringLiteral("P"));
// Confined now: no discharge date.
QString confinedNow(const QString& alias = QStringLiteral("P"));
// A newborn's admission: service '13'.
QString isNewborn(const QString& alias = QStringLiteral("P"));
// A death: discharged with result '4', or with a result whose text is "died" or "expired".
QString isDeath(const QString& alias = QStringLiteral("P"));
// Where the admission came from: 'ER', 'OPD' or 'DIRECT' (the rule of sourceText below).
QString sourceOfAdmission(const QString& alias = QStringLiteral("P"));
// 'N' for a new patient's first admission (AdmType 'N'), else 'O'.
QString newOld(const QString& alias = QStringLiteral("P"));
// The plan letter of the admission, trimmed and in capitals ('' for none): compare it with 'C', 'I',
// 'O'.
QString hospPlan(const QString& alias = QStringLiteral("P"));
// 1 when the admission used a PhilHealth member number, else 0.
QString isPhilHealth(const QString& alias = QStringLiteral("P"));
// The room the admission held at a moment: the room moved into by its last transfer
// (tbAdmRoomTransfer) made by then; before its first transfer, the room that transfer left; without
// transfers, the admission's RoomID. momentSql is a column of the query ("P.AdmDate") or "?" with its
// value in params.
Clause roomAt(const QString& momentSql, const QVariantList& params = {}, const QString& alias = QStringLiteral("P"));
Clause roomAt(const QDateTime& moment, const QString& alias = QStringLiteral("P"));
// The admission room: the room at AdmDate.
QString admissionRoom(const QString& alias = QStringLiteral("P"));

// ---- The same rules on stored values ----

bool isConfinedAtEndOf(const QDateTime& admDate, const QDateTime& dcrDate, const QDate& d);
// The same on the days alone (a null discharge day while confined).
bool isConfinedAtEndOf(const QDate& admDay, const QDate& dcrDay, const QDate& d);
// Days of a census of d: the midnights so far, the night of d included (d - date(AdmDate) + 1).
int censusDays(const QDateTime& admDate, const QDate& d);
// Length of stay of a discharge: date(DcrDate) - date(AdmDate), at least 1.
int lengthOfStay(const QDateTime& admDate, const QDateTime& dcrDate);
int lengthOfStay(const QDate& admDay, const QDate& dcrDay);
// The admission's patient-days in the period: one for each midnight census of the period that
// counts it, and one for a stay that begins and ends on the same day of the period.
int patientDays(const QDateTime& admDate, const QDateTime& dcrDate, const Period& p);
int patientDays(const QDate& admDay, const QDate& dcrDay, const Period& p);
// The day of a stored date and time (AdmDate, DcrDate) as the census counts it: the day its stored
// text names, as the SQL rules compare the texts; null for NULL.
QDate storedDay(const QVariant& stored);
bool isNewbornService(const QString& serviceId);
// The death rule on a discharged admission's result code and result text.
bool isDeathResult(const QString& resultId, const QString& resultText);
// "ER" when the visit the admission came from has an ER number, or, without a visit, when an ER
// record names the admission; "OPD" for another visit; "DIRECT" otherwise (walk-in, direct to room).
QString sourceText(const QString& opdIdNum, bool visitHasErNum, bool erRecordNamesAdmission);

// ---- Describing an admission ----

// The patient type of the case reports' letter (CaseType): "H", "P" and "S" the admissions whose
// patient class is that code, "W" the walk-ins (source "DIRECT"); an empty or unknown letter selects
// every admission. Letters and class codes are compared trimmed and in capitals.
bool isOfPatientType(const QString& letter, const QString& classCode, const QString& source);
// "HOUSE CASE", "PRIVATE CASE", "SERVICE CASE", "WALK-IN CASE", or "ALL PATIENT TYPES".
QString patientTypeTitle(const QString& letter);

// The plan of HospPlan: 'C' "Company", 'I' "HMO/Insurance", 'O' "Others", anything else "Self-Pay".
QString planText(const QString& hospPlan);
// The paying account: for plans C and O the company of AccountNum ("PERSONAL" when it is the
// patient's own hospital number), for I the company of AccountNumII; the code where the company is
// not on file; empty for self-pay.
QString accountText(const QString& hospPlan, const QString& hospNum, const QString& accountNum,
                    const QVariant& companyOfAccountNum, const QString& accountNumII,
                    const QVariant& companyOfAccountNumII);
// "Plan/Account" as one printed cell: the plan, and " / " and the account when there is one.
QString planAccountText(const QString& plan, const QString& account);
// The age at admission as the main window shows it: whole years from one year up, else the days,
// months and years text of the site's layout. Empty without a birth date.
QString ageAtAdmission(const QDate& birthDate, const QDate& admDate, const QString& clientName);
// "45/M", "12D3M0Y/F"; empty when neither is known.
QString ageSex(const QString& ageText, const QString& sex);
// LastName + ", " + FirstName + " " + MiddleName, each part and the whole without the ASCII blanks
// around them (db::trimBlanks, as the program reads a stored text; other blanks are characters of
// the name); in a list of several patients a confidential admission's name parts are masked
// (Patient_Data::ReplaceCharsAsterisks), each exactly as the lists show it, and the list sorts by
// the masked text.
QString patientName(const QString& last, const QString& first, const QString& middle, bool masked);
// The same of the parts as views.
QString patientName(QStringView last, QStringView first, QStringView middle, bool masked);
// The heading of the group a list files a printed name under: its first whole character as a reader
// sees it (a grapheme: a letter with the marks written on it, a character beyond 16 bits, an emoji
// with its joiners and modifiers), in capitals; empty for an empty name. A masked name's first
// character is the one its mask shows (the marks after it are asterisks there).
QString groupLetter(const QString& printedName);
// A doctor of Build_File.tbCoDoctor: LastName + ", " + FirstName + " " + MiddleName, or the code
// when the doctor is not on file (found false).
QString doctorName(const QString& code, bool found, const QString& last, const QString& first, const QString& middle);
// A user of the Password database: LastName + ", " + FirstName, or the code when not on file.
QString userName(const QString& code, bool found, const QString& last, const QString& first);
// The client code the site rules key on (tbHospitalInfo.ClientName).
QString clientName(const QSqlDatabase& db);

// ---- Account figures ----

// The account of an admission as the account status sums it (clsAccountStatus,
// ComputeDebitCreditAndBalance(IDNum, true)), as of the run: charges without doctors' fees, the
// doctors' fees, deposits, payments and the balance without the fees.
struct AccountFigures {
    Money charges;
    Money pf;
    Money deposits;
    Money payments;
    Money balance;
    Money balanceWithPF() const { return balance + pf; }
};
AccountFigures accountFigures(const AccountSums& sums);
// The accounts of the admissions that admissionIds selects ("SELECT P.IDNum FROM ... WHERE ..."),
// read in one statement over both statement-of-account tables and summed line by line as the
// account status sums them. An admission without lines is absent (its figures are all 0).
QHash<QString, AccountFigures> accountFigures(const QSqlDatabase& db, const Clause& admissionIds);

// ---- Counts over the hospital ----

enum class Newborns { Counted, LeftOut };
int censusAt(const QSqlDatabase& db, const QDate& d, Newborns newborns = Newborns::Counted);
int admittedCount(const QSqlDatabase& db, const Period& p, Newborns newborns = Newborns::Counted);
int dischargedCount(const QSqlDatabase& db, const Period& p, Newborns newborns = Newborns::Counted);
// Patient-days of the period: the sum of the days' censuses and same-day stays.
qint64 patientDaysIn(const QSqlDatabase& db, const Period& p, Newborns newborns = Newborns::Counted);

// What the rules say of one admission, read by the same fragments the lists use (single-patient
// documents, and the tests of the rules). std::nullopt when there is no such admission.
struct AdmissionFacts {
    QString roomAtMoment;
    bool discharged = false;
    bool death = false;
    QString source; // "ER", "OPD", "DIRECT"
    bool newborn = false;
    QString newOld; // "N", "O"
    bool philHealth = false;
};
std::optional<AdmissionFacts> admissionFacts(const QSqlDatabase& db, const QString& idNum, const QDateTime& moment);

} // namespace census
