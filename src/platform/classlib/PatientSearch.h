#pragma once
// The look-up behind the class library's patient search: the patients on file whose names begin
// with what the clerk typed, born on the day typed.
//
// Names match as the main window's list search matches them, a confidential patient's too: the typed
// text is upper-cased here (the engines fold the case of ASCII letters only, so "peña" finds PEÑA), an
// apostrophe finds the backquote the admission form stores in its place as well, and % and _ are
// letters like any other.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace classlib {

struct PatientSearchCriteria {
    QString lastName;  // the beginning of the last name
    QString firstName; // the beginning of the first name
    QDate birthDate;   // invalid: any
    bool isEmpty() const
    {
        return lastName.trimmed().isEmpty() && firstName.trimmed().isEmpty() && !birthDate.isValid();
    }
};

struct FoundPatient {
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;         // invalid when not known
    QString sex;             // "M", "F" or as stored
    QDateTime lastAdmission; // the latest admission's date; invalid when never admitted
    bool confined = false;   // an admission of the patient has no discharge date
    bool confidential = false; // an admission still confined, or the latest one, is confidential
};

struct PatientSearchResult {
    QList<FoundPatient> patients; // by last, first and middle name as shown (a masked one by his mask), then number
    bool more = false;            // more patients matched than the limit lets through
};

// The patients matching the criteria, at most `limit` of them; none when no criterion is given. A
// confidential patient's names are masked unless the clerk may see confidential patients
// (confidential::ShownName), and such a clerk finds him by a name only when she typed the whole of it
// (the rule of Patient_Data::appendWholeNameCondition, read apart: appendConfidentialFound); a birth
// date alone lists him masked. The masked row stands where its masked names sort. Failures throw
// db::DbError.
PatientSearchResult FindPatients(const QSqlDatabase& db, const PatientSearchCriteria& criteria, int limit = 500,
                                 bool mayViewConfidential = false);

} // namespace classlib
