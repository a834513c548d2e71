/*
 * Reads and changes the problems listed for an admission in Station.tbPatientProblem, with
 * Build_File.tbPatientProblem as the list of codes and descriptions. AddPatientProblem takes a
 * code such as ProblemList returns, while RemovePatientProblem and SetSeparateClaim take the
 * ProblemID that ReadPatientProblems hands out as the id. The writers open their transaction
 * before the first statement and commit just before they report success or a missing row.
 */
#include "platform/classlib/PatientProblems.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace classlib {

QList<ProblemCode> ProblemList(const QSqlDatabase& db)
{
    QList<ProblemCode> out;
    // A null Status counts as 'A', so a code with no status is still offered. The code breaks ties
    // between equal descriptions, which keeps the order the same from one read to the next.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT PPCode, Description FROM Build_File.tbPatientProblem "
                                              "WHERE COALESCE(Status, 'A') = 'A' ORDER BY Description, PPCode"));
    while (q.next())
        out.append({db::trimmedText(q.value(0)), db::trimmedText(q.value(1))});
    return out;
}

QList<PatientProblem> ReadPatientProblems(const QSqlDatabase& db, const QString& idNum)
{
    QList<PatientProblem> out;
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return out;
    // The outer join keeps a problem whose code is no longer in the list, and COALESCE then shows
    // the text stored with it. Status is not tested, so a code out of use still shows the list's
    // description.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT A.ProblemID, A.PPCode, COALESCE(B.Description, A.Problem), "
                                          "A.AllowSeparateClaim FROM Station.tbPatientProblem A "
                                          "LEFT OUTER JOIN Build_File.tbPatientProblem B ON B.PPCode = A.PPCode "
                                          "WHERE A.IDNum = ? ORDER BY A.ProblemID"),
                           {id});
    while (q.next()) {
        PatientProblem p;
        p.id = q.value(0).toLongLong();
        p.code = db::trimmedText(q.value(1));
        p.description = db::trimmedText(q.value(2));
        // Only a stored 1 counts as a separate claim; a null converts to 0 and reads as false.
        p.separateClaim = q.value(3).toInt() == 1;
        out.append(p);
    }
    return out;
}

AddProblemResult AddPatientProblem(const QSqlDatabase& db, const QString& idNum, const QString& code,
                                   bool separateClaim, const QString& userID)
{
    const QString id = idNum.trimmed();
    const QString c = code.trimmed();
    db::Transaction tx(db);
    const QVariant description =
        db::scalar(db, QStringLiteral("SELECT Description FROM Build_File.tbPatientProblem WHERE PPCode = ?"), {c});
    // A blank admission number gets the same answer as a code that is not in the list. Nothing has
    // been written when either early return leaves the transaction uncommitted.
    if (!description.isValid() || id.isEmpty())
        return AddProblemResult::UnknownCode;
    if (db::scalar(db, QStringLiteral("SELECT 1 FROM Station.tbPatientProblem WHERE IDNum = ? AND PPCode = ?"), {id, c})
            .isValid())
        return AddProblemResult::AlreadyListed;
    // The description is copied into Problem, the text ReadPatientProblems falls back on if the
    // code later leaves the list.
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim, UserID, "
                            "TransDate) VALUES (?, ?, ?, ?, ?, ?)"),
             {id, c, description, separateClaim ? 1 : 0, userID, db::toDb(db::serverNow(db))});
    tx.commit();
    return AddProblemResult::Added;
}

bool RemovePatientProblem(const QSqlDatabase& db, qint64 problemID)
{
    db::Transaction tx(db);
    const int n = db::exec(db, QStringLiteral("DELETE FROM Station.tbPatientProblem WHERE ProblemID = ?"), {problemID})
                      .numRowsAffected();
    tx.commit();
    // Qt gives 0 when no row matched and -1 when the count is not known; both come back as false.
    return n > 0;
}

bool SetSeparateClaim(const QSqlDatabase& db, qint64 problemID, bool separateClaim)
{
    db::Transaction tx(db);
    const int n = db::exec(db,
                           QStringLiteral("UPDATE Station.tbPatientProblem SET AllowSeparateClaim = ? "
                                          "WHERE ProblemID = ?"),
                           {separateClaim ? 1 : 0, problemID})
                      .numRowsAffected();
    tx.commit();
    return n > 0;
}

} // namespace classlib
