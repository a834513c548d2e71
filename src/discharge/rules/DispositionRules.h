#pragma once
// What the discharge window's result and disposition lists mean: the entries the rules recognise by
// their text, the transfer disposition, how the patient left, and the date-time texts the discharge
// is written with. No widgets: the window applies these to its lists.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

namespace discharge {

// One entry of the result or disposition list: its id (as stored) and its text.
struct ListEntry {
    QString id;
    QString text;
};
// The results and dispositions in use (Status 1), in the numeric order of their ids.
QList<ListEntry> LoadResults(const QSqlDatabase& db);
QList<ListEntry> LoadDispositions(const QSqlDatabase& db);

// "died" or "expired", in any letter case: the patient died.
bool isDeath(const QString& text);
// "autopsied", in any letter case.
bool isAutopsied(const QString& text);
// "discharged", "expired" or "autopsied": the dispositions a patient who died may have.
bool suitsADeath(const QString& disposition);
// Exactly "Transfered" or "Transferred" (letter case counts): the transfer-to fields are filled.
bool enablesTransferTo(const QString& disposition);
// The id of the transfer to another hospital: with it the Save asks for the hospital and a reason.
inline const QString TransferDispositionID = QStringLiteral("2");

// The position of the first entry whose text, lower-cased, equals the trimmed text lower-cased;
// -1 when none does (or the text is empty).
int findByText(const QStringList& entries, const QString& text);

// How the patient left, by the option chosen (0 to 5): "1" to "6"; empty for none (-1).
QString HowDischargeID(int option);
inline const QStringList HowDischargedCaptions{QStringLiteral("Wheel Chair"),
                                               QStringLiteral("Strecher"),
                                               QStringLiteral("Ambulatory"),
                                               QStringLiteral("In Arms"),
                                               QStringLiteral("With Doctor's Permission"),
                                               QStringLiteral("Release Againts  Advice of Doctor")};

// The texts of a date and a time as the discharge writes and compares them: "08/07/2025" and
// "03:05 PM" (12-hour clock, two-digit hour and minutes).
QString dateText(const QDate& d);
QString timeText(const QTime& t);
// "08/07/2025 03:05 PM".
QString dateTimeText(const QDate& d, const QTime& t);
// The date and time a date-time text stands for, to the minute (invalid when it is not one).
QDateTime fromDateTimeText(const QString& text);

} // namespace discharge
