#include "services/modAdmitPatient_Openers.h"
#include "services/UserConnection.h"

#include "platform/db/Dialect.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modFunctions.h"

#include <optional>
#include <stdexcept>

namespace modAdmitPatient {

namespace {

std::function<bool(const AdmissionOpening&)>& formOpener()
{
    static std::function<bool(const AdmissionOpening&)> opener;
    return opener;
}

// Runs one check; a failure is shown as the check's "Application Error" and gives no answer.
template <typename Check> std::optional<bool> runCheck(const char* procedure, int line, Check&& check)
{
    try {
        return check();
    } catch (const std::exception& e) {
        ui::applicationError(ui::errorDescription(e), QStringLiteral("modAdmitPatient"), QString::fromLatin1(procedure),
                             line);
        return std::nullopt;
    }
}

} // namespace

namespace OpenerText {
QString Deceased(const QString& patientName)
{
    return QStringLiteral("Patient ") + patientName +
           QStringLiteral(" is tagged as deceased, verify this record to Medical Records department. Continue? ");
}
QString RequestWaiting(const QString& patientName)
{
    return QStringLiteral("Confinement request for ") + patientName +
           QStringLiteral(" is available. Please check ER-Admitting communication.");
}
QString StillConfined(const QString& patientName)
{
    return QStringLiteral("System records shows that this patient: ") + patientName +
           QStringLiteral(" is still confined in this hospital.");
}
} // namespace OpenerText

void SetAdmissionFormOpener(std::function<bool(const AdmissionOpening&)> opener)
{
    formOpener() = std::move(opener);
}

bool HasAdmissionFormOpener()
{
    return static_cast<bool>(formOpener());
}

bool ShowAdmissionForm(const AdmissionOpening& opening)
{
    // Every opening asks the clerk's right, whichever window it comes from.
    if (!workrights::MayDo(opening.newAdmission ? workrights::Work::NewAdmission : workrights::Work::EditAdmission))
        return false;
    if (!formOpener()) {
        ui::msgBox(OpenerText::FormNotAvailable, ui::Buttons::OK, ui::Icon::Information);
        return false;
    }
    return formOpener()(opening);
}

bool ShowAdmissionForm(bool newPatient, bool newAdmission, const QString& hospNum, const QString& idNum,
                       const QString& opdIdNum, bool firstTimePat, bool isFromERCommunication)
{
    AdmissionOpening o;
    o.newPatient = newPatient;
    o.newAdmission = newAdmission;
    o.hospNum = hospNum;
    o.idNum = idNum;
    o.opdIdNum = opdIdNum;
    o.firstTimePat = firstTimePat;
    o.isFromERCommunication = isFromERCommunication;
    return ShowAdmissionForm(o);
}

bool AdmitNewPatient(const QString& lastName, const QString& firstName, const QString& birthDate, const QString& sex)
{
    AdmissionOpening o;
    o.newPatient = true;
    o.newAdmission = true;
    o.lastName = lastName;
    o.firstName = firstName;
    // Only a date goes in; anything else leaves the box to the clerk.
    const QDateTime birth = birthDate.trimmed().isEmpty() || birthDate == BlankDateMask
                                ? QDateTime()
                                : modFunctions::ParseDate(birthDate.trimmed());
    o.birthDate = birth.isValid() ? birth.date() : QDate();
    o.sex = sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QString();
    return ShowAdmissionForm(o);
}

bool AdmitExistingPatient(const QString& hospNum, const QString& patientName)
{
    if (hospNum.trimmed().isEmpty())
        return false;

    // The form shows the patient's whole record: a confidential patient only to a clerk who may
    // see him, by the rights stored for her now (the search and the match list show him masked).
    const std::optional<bool> hidden = runCheck("AdmitExistingPatient", 1, [&] {
        return !clerkMayViewPatient(hospNum);
    });
    if (!hidden)
        return false;
    if (*hidden) {
        ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                   confidential::NoPermissionTitle);
        return false;
    }

    const std::optional<bool> deceased = runCheck("IsDeceased", 1, [&] { return IsDeceased(hospNum); });
    if (!deceased)
        return false;
    if (*deceased &&
        ui::msgBox(OpenerText::Deceased(patientName), ui::Buttons::YesNo, ui::Icon::None) != ui::Answer::Yes)
        return false;

    const std::optional<bool> waiting =
        runCheck("CheckERCommunicationRequest", 1, [&] { return CheckERCommunicationRequest(hospNum); });
    if (!waiting)
        return false;
    if (*waiting) {
        // The patient is admitted from the emergency-room inbox instead.
        ui::msgBox(OpenerText::RequestWaiting(patientName), ui::Buttons::OK, ui::Icon::Warning);
        return false;
    }

    const std::optional<bool> openVisit =
        runCheck("HasOpenOPDConsultation", 2, [&] { return HasOpenOPDConsultation(hospNum); });
    if (!openVisit)
        return false;
    if (*openVisit)
        ui::msgBox(OpenerText::OpenOPDRegistration, ui::Buttons::OK, ui::Icon::Information);

    const std::optional<bool> confined = runCheck("IsStillConfined", 1, [&] { return IsStillConfined(hospNum); });
    if (!confined)
        return false;
    // Yes admits a patient who is still confined a second time: Enter answers No.
    if (*confined && ui::askNoByDefault(OpenerText::ContinueAdmission) != ui::Answer::Yes)
        return false;

    return ShowAdmissionForm(false, true, hospNum, QString(), QString(), false, false);
}

bool IsDeceased(const QString& hospNum)
{
    const QSqlDatabase db = userConnection();
    const QString h = hospNum.trimmed();
    return db::scalar(db,
                      QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE ResultID = '4' AND HospNum = ? "
                                     "UNION ALL "
                                     "SELECT 1 FROM Patient_Data.tbOutPatient WHERE OPDStatus = 'D' AND HospNum = ?") +
                          db::Dialect(db).limit(1),
                      {h, h})
        .isValid();
}

bool CheckERCommunicationRequest(const QString& hospNum)
{
    const QSqlDatabase db = userConnection();
    return db::scalar(db,
                      // A status of blanks is empty, as the hospital's server compares texts.
                      QStringLiteral("SELECT 1 FROM Patient_Data.tbEr_Admitting_Communication "
                                     "WHERE HospNum = ? AND TRIM(COALESCE(RecordStatus, '')) = ''") +
                          db::Dialect(db).limit(1),
                      {hospNum.trimmed()})
        .isValid();
}

bool HasOpenOPDConsultation(const QString& hospNum)
{
    if (!isAllowCheckOPDConsultation)
        return false;
    const QSqlDatabase db = userConnection();
    // A visit is open without a discharge date, or with the empty date of the other programs
    // (01/01/1900 or before), and with a status other than revoked (R): a visit without a status is
    // not counted, as the hospital's server leaves a comparison with an unknown value unmet.
    return db::scalar(db,
                      QStringLiteral("SELECT 1 FROM Patient_Data.tbOutPatient "
                                     "WHERE (DcrDate IS NULL OR DcrDate <= ?) AND HospNum = ? "
                                     "AND OPDStatus IS NOT NULL AND TRIM(OPDStatus) <> 'R'") +
                          db::Dialect(db).limit(1),
                      {db::toDb(QDate(1900, 1, 1).startOfDay()), hospNum.trimmed()})
        .isValid();
}

bool IsStillConfined(const QString& hospNum)
{
    const QSqlDatabase db = userConnection();
    // Without a discharge date, or with the empty date of the other programs (01/01/1900).
    const bool confined =
        db::scalar(db,
                   QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? "
                                  "AND (DcrDate IS NULL OR DcrDate = ?)") +
                       db::Dialect(db).limit(1),
                   {hospNum.trimmed(), db::toDb(QDate(1900, 1, 1).startOfDay())})
            .isValid();
    if (confined)
        ui::msgBox(OpenerText::StillConfined(GetPatientNameByHospNum(hospNum)), ui::Buttons::OK, ui::Icon::Information);
    return confined;
}

QString GetPatientNameByHospNum(const QString& hospNum)
{
    try {
        // As the hospital's databases join texts: a missing part makes the whole name missing.
        const QVariant v = db::scalar(userConnection(),
                                      QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName "
                                                     "AS PatientName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                      {hospNum.trimmed()});
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace modAdmitPatient
