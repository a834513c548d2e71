/*
 * Closes the request behind an admission save with one guarded UPDATE, and words the save's audit
 * line. Both closing functions work alike: the WHERE clause names the waiting status, the count of
 * changed rows tells whether this save got the request, and a count other than one throws with a
 * message built here. They neither commit nor roll back, so the caller must hold the transaction.
 */
#include "admission/rules/HandOverClosing.h"

namespace admission {

QString HandOverTakenText(const QString& visitNumber)
{
    return QStringLiteral("The hand-over request of visit %1 was already admitted or revoked at another "
                          "workstation. Nothing was saved.")
        .arg(visitNumber.trimmed());
}

QString NewbornTakenText(const QString& registrationID)
{
    return QStringLiteral("The nursery's registration %1 of this newborn was already accepted or revoked at "
                          "another workstation. Nothing was saved.")
        .arg(registrationID.trimmed());
}

void CloseHandOverRequest(const QSqlDatabase& db, const QString& visitNumber, const QString& idNum,
                          const QString& employeeCode, const QString& roomID)
{
    // COALESCE lets a Null status count as waiting, which a plain comparison with '' would not.
    // The values bind by position, so their list must follow the question marks: AdmDate, IDNum,
    // AdmittedBy, RoomID, then the visit.
    const int rows = db::execute(db,
                                 QStringLiteral("UPDATE Patient_Data.tbEr_Admitting_Communication "
                                                "SET RecordStatus = 'S', AdmDate = ?, IDNum = ?, AdmittedBy = ?, "
                                                "RoomID = ? WHERE OPDIDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                                 {db::toDb(db::serverNow(db)), idNum.trimmed(), employeeCode,
                                  roomID.trimmed().toUpper(), visitNumber.trimmed()});
    if (rows != 1)
        throw RequestAlreadyTaken(HandOverTakenText(visitNumber));
}

void AcceptNewbornRegistration(const QSqlDatabase& db, const QString& registrationID, const QDateTime& acceptedAt)
{
    const int rows = db::execute(db,
                                 QStringLiteral("UPDATE Station.tbNewBornRegistration SET Status = 'O', "
                                                "AcceptedDateTime = ? WHERE IDNum = ? AND Status = 'X'"),
                                 {db::toDb(acceptedAt), registrationID.trimmed()});
    if (rows != 1)
        throw RequestAlreadyTaken(NewbornTakenText(registrationID));
}

QString AuditText(const AuditInput& in)
{
    QString text;
    // A known patient from the emergency room with visit 55 and admission A7 gives "From ER with
    // OPDNum 55 Registered with AdmNumber A7 ". The change log is worded only when neither the
    // admission nor the patient is new.
    if (in.NewAdmission) {
        if (in.NewPatient)
            text += QStringLiteral("Created Hospnum ") + in.hospNum + QLatin1Char(' ');
        else if (in.IsFromERCommunication)
            text += QStringLiteral("From ER with OPDNum ") + in.visitNumber;
        text += QStringLiteral(" Registered with AdmNumber ") + in.idNum + QLatin1Char(' ');
    } else if (!in.NewPatient && !in.changeLog.trimmed().isEmpty()) {
        text = QStringLiteral("Updated ") + in.changeLog;
    }
    // Added after either branch, so an expired accreditation alone already makes the text
    // non-empty.
    if (in.DoctorAccreditationExpired)
        text += QLatin1Char(' ') + in.employeeName + QStringLiteral(" proceeded expired Accreditation for Doctor ") +
                in.firstDoctor;
    return text;
}

} // namespace admission
