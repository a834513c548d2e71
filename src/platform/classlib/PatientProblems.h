#pragma once
// The problems of an admission, as the class library's patient-problem window keeps them: each a
// code of the hospital's problem list (Build_File.tbPatientProblem) with its description, and
// whether it is claimed separately (the patient list marks an admission with such a problem as a
// multi-diagnosis patient). Each change is written at once, in its own transaction.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace classlib {

struct ProblemCode {
    QString code;
    QString description;
};

struct PatientProblem {
    qint64 id = 0; // Station.tbPatientProblem.ProblemID
    QString code;
    QString description; // the list's description, else the one kept when it was entered
    bool separateClaim = false;
};

// The problem list in use (status 'A'), by description.
QList<ProblemCode> ProblemList(const QSqlDatabase& db);
// The admission's problems, in the order they were entered.
QList<PatientProblem> ReadPatientProblems(const QSqlDatabase& db, const QString& idNum);

enum class AddProblemResult { Added, AlreadyListed, UnknownCode };
// Adds a problem of the list to the admission, with the clerk who entered it and the server's clock.
AddProblemResult AddPatientProblem(const QSqlDatabase& db, const QString& idNum, const QString& code,
                                   bool separateClaim, const QString& userID);
// Takes a problem off its admission; false when it was not there.
bool RemovePatientProblem(const QSqlDatabase& db, qint64 problemID);
// Marks a problem as claimed separately or not; false when it was not there.
bool SetSeparateClaim(const QSqlDatabase& db, qint64 problemID, bool separateClaim);

} // namespace classlib
