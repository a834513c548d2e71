/*
 * Draws new control and admission numbers through a replaceable set of three procedures, and
 * records changes to a patient's details. A number obtained goes into the shared NewFileNum or
 * NewIDNum and the function returns true. On failure the clerk sees a message, the shared variable
 * keeps its former value and the result is false, so a caller must test the result before using
 * the number. GetNewIDNum and GetNewBornIDNum both write NewIDNum, so the later success replaces
 * the earlier number.
 */
#include "startup/modAdmitPatient_Numbers.h"

#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/ui/Boxes.h"
#include "startup/modAdmitPatient.h"

namespace modAdmitPatient {

namespace {
NumberProcedureSet realProcedures()
{
    return {&Patient_Data::sp_Adm_GetNewFileNum, &Patient_Data::sp_adm_GetNewIDNum,
            &Patient_Data::sp_Adm_GetNewBornIDNum};
}

QSqlDatabase connection()
{
    // The number functions call this inside their try blocks, so a missing log-in is reported
    // there like a failed procedure.
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    return ActiveUser->sqlconnection();
}

void logFailure(const QString& what, const QString& description)
{
    // The failure may be the missing log-in itself, when there is no user to log through.
    if (ActiveUser)
        ActiveUser->addlog(what + QStringLiteral(": ") + description);
}

const QString noControlNumber = QStringLiteral("Unable to assign a new Control Number");
const QString noAdmissionNumber = QStringLiteral("Unable to assign a new Admission Number");
const QString errorTitle = QStringLiteral("Error");
} // namespace

NumberProcedureSet& NumberProcedures()
{
    // Built on the first call and returned by reference: a procedure assigned through it serves
    // later calls until ResetNumberProcedures.
    static NumberProcedureSet set = realProcedures();
    return set;
}

void ResetNumberProcedures()
{
    NumberProcedures() = realProcedures();
}

bool GetNewFileNum()
{
    QVariant v;
    try {
        v = NumberProcedures().fileNum(connection());
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GetNewFileNum"), QString::fromUtf8(e.what()));
        ui::msgBox(noControlNumber, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        return false;
    }
    if (v.isNull()) {
        ui::msgBox(noControlNumber, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        return false;
    }
    NewFileNum = v.toString();
    return true;
}

bool GetNewIDNum()
{
    QVariant v;
    try {
        v = NumberProcedures().idNum(connection());
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GetNewIDNum"), QString::fromUtf8(e.what()));
        ui::msgBox(noAdmissionNumber, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        return false;
    }
    // An empty text counts as no number, just as a null does.
    if (v.isNull() || v.toString().isEmpty()) {
        ui::msgBox(noAdmissionNumber, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        return false;
    }
    NewIDNum = v.toString();
    return true;
}

bool GetNewBornIDNum()
{
    QVariant v;
    try {
        v = NumberProcedures().newBornIDNum(connection());
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GetNewBornIDNum"), QString::fromUtf8(e.what()));
        // Shows the error's own text, unlike the fixed message of the two functions above.
        ui::msgBox(QString::fromUtf8(e.what()));
        return false;
    }
    if (v.isNull() || v.toString().isEmpty()) {
        ui::msgBox(noAdmissionNumber, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        return false;
    }
    NewIDNum = v.toString();
    return true;
}

void LogPatientInfoUpdate(const QString& hospNum, const QString& idNum, const QString& remarks)
{
    // Throws when nobody is logged in, so ActiveUser can be used below without a test; errors here
    // pass to the caller.
    const QSqlDatabase c = connection();
    db::exec(c,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate "
                            "(Hospnum, IDNum, TransDate, UserID, Remarks, Module, Version) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {hospNum.trimmed(), idNum.trimmed(), db::toDb(db::serverNow(c)), ActiveUser->employeecode(), remarks,
              QStringLiteral("Quorvande"), ProgramVersion()});
}

} // namespace modAdmitPatient
