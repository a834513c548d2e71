#pragma once
// The patient-information update log (Patient_Data.tbAdmPatientInfoUpdate, written by
// modAdmitPatient::LogPatientInfoUpdate): the search of the update-log window frmUserUpdate, which
// the main window's User Updates and the admission form's "Update History..." open.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace userupdatelog {

// At most this many rows are read by one search.
constexpr int MaxRows = 500;
// The module entry that reads the rows of every program.
inline const QString AllModules = QStringLiteral("ALL");
// The module name of this program's rows, as the module list shows it (the rows keep "Quorvande").
inline const QString ThisModule = QStringLiteral("QUORVANDE");

// The fields of the change texts whose values name the patient or someone who names him (his
// parents, spouse and contact person, his guarantors, informant and card holder), as the admission
// form names them in its change lines.
inline const QStringList NameFields{QStringLiteral("LastName"),      QStringLiteral("FirstName"),
                                    QStringLiteral("MiddleName"),    QStringLiteral("Father"),
                                    QStringLiteral("Mother"),        QStringLiteral("Spouse"),
                                    QStringLiteral("ContactName"),   QStringLiteral("GuarantorName"),
                                    QStringLiteral("InformantName"), QStringLiteral("PrincipalCardHolderName")};

// The filter boxes as the clerk typed them; an empty text is no filter. The numbers and the user are
// compared exactly as typed (a trailing blank matches nothing); every value goes to the database as
// a bound value. The dates are date texts ("12/13/2026", "2026-12-13", either with a time such as
// "14:30" or "2:30 PM"): the start date counts from its time (midnight when none is given); an end
// date without a time takes in the whole of that day, one with a time ends at that time.
struct Filter {
    QString hospNum;
    QString idNum;
    QString userID;
    QString startDate;
    QString endDate;
    QString module; // a module name (any letter case), or empty or AllModules for every program
};

// One change of patient information.
struct Row {
    QString hospNum;
    QString idNum;
    QString patientName; // "LAST, FIRST MIDDLE" of the master record; empty when there is none
    QDateTime transDate;
    QString userID;
    QString userName; // the user's first and last name; empty for a code nobody has
    QString remarks;
    QString module;
    QString version;
};

// The rows the filter finds, oldest first (in the order they were written when the time is the
// same), at most MaxRows. A date text that is not a date throws std::invalid_argument naming the
// box; a failing query throws db::DbError. Unless the clerk may see it, a row of a confidential
// admission (Patient_Data::ConfidentialStayExpression: a revoked one too) or of a patient confidential
// now (Patient_Data::ConfidentialPatientExpression) is masked (confidential::ShownName and
// ShownNameText): the name, and in the remarks the values of the NameFields in the change lines (from
// and to, whatever spelling they hold), the watcher's name in the remark of a revocation, and the parts
// of the name as the master record holds them now wherever they stand as whole words.
QList<Row> Search(const QSqlDatabase& db, const Filter& filter, bool mayViewConfidential = false);

// The modules that wrote rows, in capitals and in alphabetical order, ThisModule among them only
// when it wrote any.
QStringList Modules(const QSqlDatabase& db);

// A filter box's date text as a time; hasTime tells whether the text gave one. std::nullopt when the
// text is not a date.
std::optional<QDateTime> ParseDateText(const QString& text, bool* hasTime = nullptr);
// "The start date "13/45/2026" is not a date. Type it as mm/dd/yyyy."
QString NotADateText(const QString& box, const QString& text);

// The change time as the log has always shown it (the database's style 109): month abbreviation, day,
// year, hour, minutes, seconds, milliseconds and AM or PM ("Dec  1 2026  9:05:07:000AM").
QString FormatTransDate(const QDateTime& dt);

} // namespace userupdatelog
