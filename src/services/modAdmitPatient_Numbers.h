#pragma once
// New control and admission numbers and the audit rows of patient-information changes.
//
// The numbers are drawn inside the caller's saving transaction (db::Transaction on
// ActiveUser->sqlconnection()): a save that rolls back gives its number back, and two workstations
// never get the same number. Formats: see platform/db/procedures/Patient_Data_Numbers.h.

#include "platform/ui/Boxes.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace modAdmitPatient {

// The last control number and the last admission number drawn.
inline QString NewFileNum;
inline QString NewIDNum;

// Why a number was not drawn: the box the draw would show.
struct NumberRefusal {
    QString text;
    ui::Icon icon = ui::Icon::None;
    QString title;
};

// True when NewFileNum was set (an empty number is accepted); else the box
// "Unable to assign a new Control Number" and false.
bool GetNewFileNum();
// The same on a connection the caller holds (the saving transaction's). With refusal it shows nothing
// and says there why, for the caller to show once the transaction has ended.
bool GetNewFileNum(const QSqlDatabase& db, NumberRefusal* refusal = nullptr);
// True when NewIDNum holds a new admission number; else the box
// "Unable to assign a new Admission Number" and false.
bool GetNewIDNum();
// The same with a newborn number; a failing draw shows the error's own description instead.
bool GetNewBornIDNum();
// The same two on a connection the caller holds (the saving transaction's).
bool GetNewIDNum(const QSqlDatabase& db);
bool GetNewBornIDNum(const QSqlDatabase& db);
// The number either of them draws (a newborn number with newborn), handed back instead of put into
// NewIDNum; std::nullopt when none came. Without refusal it shows the same boxes; with it (a draw inside
// a save's transaction) it shows nothing and says there why, for the caller to show after the rollback.
std::optional<QString> DrawAdmissionNumber(const QSqlDatabase& db, bool newborn, NumberRefusal* refusal = nullptr);

// One audit row in Patient_Data.tbAdmPatientInfoUpdate on db (the caller's saving connection): the
// numbers trimmed, db's server clock, the clerk employeeCode (the one logged in now, as the caller
// hands him in), the remarks unchanged, module "Quorvande" and the program's version.
// Failures reach the caller.
void LogPatientInfoUpdate(const QSqlDatabase& db, const QString& employeeCode, const QString& hospNum,
                          const QString& idNum, const QString& remarks);

// The procedures that give the numbers. Tests may put others in their place (an empty or failing
// number); ResetNumberProcedures() puts the real ones back.
struct NumberProcedureSet {
    std::function<QVariant(const QSqlDatabase&)> fileNum;
    std::function<QVariant(const QSqlDatabase&)> idNum;
    std::function<QVariant(const QSqlDatabase&)> newBornIDNum;
};
NumberProcedureSet& NumberProcedures();
void ResetNumberProcedures();

} // namespace modAdmitPatient
