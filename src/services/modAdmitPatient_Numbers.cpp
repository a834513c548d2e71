/*
 * Draws control and admission numbers through a replaceable set of procedures, and writes audit
 * rows. The draws all end in drawNumber, which turns an exception or a missing number into a
 * refusal, either shown in a box or handed to the caller. The shared NewFileNum and NewIDNum
 * change only when a draw succeeds, so after a refusal they still hold the previous number and the
 * returned value must be checked.
 */
#include "services/modAdmitPatient_Numbers.h"

#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

namespace modAdmitPatient {

namespace {
NumberProcedureSet realProcedures()
{
    return {&Patient_Data::sp_Adm_GetNewFileNum, &Patient_Data::sp_adm_GetNewIDNum,
            &Patient_Data::sp_Adm_GetNewBornIDNum};
}

QSqlDatabase connection()
{
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    return ActiveUser->sqlconnection();
}

void logFailure(const QString& what, const QString& description)
{
    // Without a logged-in user there is no log to write to; the refusal still reaches the clerk or
    // the caller.
    if (ActiveUser)
        ActiveUser->addlog(what + QStringLiteral(": ") + description);
}

const QString noControlNumber = QStringLiteral("Unable to assign a new Control Number");
const QString noAdmissionNumber = QStringLiteral("Unable to assign a new Admission Number");
const QString errorTitle = QStringLiteral("Error");
} // namespace

NumberProcedureSet& NumberProcedures()
{
    static NumberProcedureSet set = realProcedures();
    return set;
}

void ResetNumberProcedures()
{
    // Assigns into the shared set, so references taken earlier also see the real procedures again.
    NumberProcedures() = realProcedures();
}

namespace {
// Draws one number through its procedure. A failure shows failureText (or, when that is empty, the
// error's own description); a null number, or an empty one unless emptyAccepted, shows emptyText.
// With refusal, nothing is shown: the box's text and kind go there for the caller to show later.
bool drawNumber(const std::function<QVariant(const QSqlDatabase&)>& procedure, const QString& name,
                const QString& failureText, bool emptyAccepted, const QString& emptyText, QString& into,
                const QSqlDatabase* on = nullptr, NumberRefusal* refusal = nullptr)
{
    // Writes to refusal only when a draw fails. After a success it keeps its old contents, so
    // callers go by the returned value.
    auto refuse = [refusal](const QString& text, bool asError) {
        if (refusal)
            *refusal = asError ? NumberRefusal{text, ui::Icon::Critical, errorTitle} : NumberRefusal{text, {}, {}};
        else if (asError)
            ui::msgBox(text, ui::Buttons::OK, ui::Icon::Critical, errorTitle);
        else
            ui::msgBox(text);
        return false;
    };
    QVariant v;
    try {
        // connection() is called inside the try, so a missing login is refused like a failing
        // procedure.
        v = procedure(on ? *on : connection());
    } catch (const std::exception& e) {
        const QString description = QString::fromUtf8(e.what());
        logFailure(name, description);
        // Only the newborn draws pass an empty failureText: their error description appears in a
        // plain box, while the other draws show their fixed text with the critical icon and the
        // error title.
        return failureText.isEmpty() ? refuse(description, false) : refuse(failureText, true);
    }
    // Null is refused for every kind of number. An empty text passes as a control number, making
    // NewFileNum empty and the result true, but is refused as an admission number.
    if (v.isNull() || (!emptyAccepted && v.toString().isEmpty()))
        return refuse(emptyText, true);
    into = v.toString();
    return true;
}
} // namespace

bool GetNewFileNum()
{
    return drawNumber(NumberProcedures().fileNum, QStringLiteral("GetNewFileNum"), noControlNumber, true,
                      noControlNumber, NewFileNum);
}

bool GetNewFileNum(const QSqlDatabase& db, NumberRefusal* refusal)
{
    return drawNumber(NumberProcedures().fileNum, QStringLiteral("GetNewFileNum"), noControlNumber, true,
                      noControlNumber, NewFileNum, &db, refusal);
}

bool GetNewIDNum()
{
    return drawNumber(NumberProcedures().idNum, QStringLiteral("GetNewIDNum"), noAdmissionNumber, false,
                      noAdmissionNumber, NewIDNum);
}

bool GetNewBornIDNum()
{
    return drawNumber(NumberProcedures().newBornIDNum, QStringLiteral("GetNewBornIDNum"), QString(), false,
                      noAdmissionNumber, NewIDNum);
}

std::optional<QString> DrawAdmissionNumber(const QSqlDatabase& db, bool newborn, NumberRefusal* refusal)
{
    // Drawn into a local, so NewIDNum stays untouched and the caller decides where the number
    // goes.
    QString number;
    const bool drawn = newborn ? drawNumber(NumberProcedures().newBornIDNum, QStringLiteral("GetNewBornIDNum"),
                                            QString(), false, noAdmissionNumber, number, &db, refusal)
                               : drawNumber(NumberProcedures().idNum, QStringLiteral("GetNewIDNum"), noAdmissionNumber,
                                            false, noAdmissionNumber, number, &db, refusal);
    if (!drawn)
        return std::nullopt;
    return number;
}

bool GetNewIDNum(const QSqlDatabase& db)
{
    const std::optional<QString> n = DrawAdmissionNumber(db, false);
    if (n)
        NewIDNum = *n;
    return n.has_value();
}

bool GetNewBornIDNum(const QSqlDatabase& db)
{
    const std::optional<QString> n = DrawAdmissionNumber(db, true);
    if (n)
        NewIDNum = *n;
    return n.has_value();
}

void LogPatientInfoUpdate(const QSqlDatabase& db, const QString& employeeCode, const QString& hospNum,
                          const QString& idNum, const QString& remarks)
{
    // The hospital number comes first here and the employee code fourth, unlike in this function's
    // own parameters; as these are all texts, a swap would still compile. Using db for both the
    // clock and the row keeps the row inside the caller's transaction.
    Patient_Data::addPatientInfoUpdate(db, hospNum, idNum, db::toDb(db::serverNow(db)), employeeCode, remarks,
                                       ProgramVersion());
}

} // namespace modAdmitPatient
