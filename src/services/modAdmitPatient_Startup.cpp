// Start-up's steps that need no window: the single-instance lock, the hospital information, the
// e-claims look-ups and the log-in row. Main (startup/Startup.cpp) runs them in order.
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/user/PrivateFolder.h"
#include "services/LoginRow.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/modAdmitPatient_Reports.h"

#include <QDir>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>

namespace modAdmitPatient {

QString lockFilePath()
{
    const QString custom = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUORVANDE_LOCK_FILE"));
    if (!custom.isEmpty())
        return custom;
    // The user's runtime folder (Qt gives it only when it is the user's alone, 0700), else the
    // user's data folder; never a shared folder, where another user could take the lock first.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        user::makePrivateFolder(dir);
    }
    return QDir(dir).filePath(QStringLiteral("Quorvande.lock"));
}

namespace {
std::unique_ptr<QLockFile> instanceLock;
} // namespace

// Refuses a second copy on this workstation; the lock lives until the program ends.
bool TakeInstanceLock()
{
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    instanceLock = std::move(lock);
    return true;
}

void WarmStartupTables(const QSqlDatabase& c)
{
    // In the order the steps read them; the label table, which an older database may lack, last.
    db::warmTables(c, {QStringLiteral("Password.tbPasswordAccess"), QStringLiteral("Patient_Data.tbHospitalInfo"),
                       QStringLiteral("Patient_Data.tbAdmittingSetup"), QStringLiteral("Patient_Data.tbAdmReportSetup"),
                       QStringLiteral("Patient_Data.tbAdmReqEntrySettings"), QStringLiteral("Build_File.tbCoStation"),
                       QStringLiteral("Build_File.tbCoAccomodation"), QStringLiteral("Build_File.tbCoService"),
                       QStringLiteral("Patient_Data.tbAdmDumpUserRights"), QStringLiteral("Patient_Data.tbAdmUserRights"),
                       QStringLiteral("Patient_Data.tbAdmLabelEntrySettings")});
}

void ReadHospitalInfo()
{
    const QSqlDatabase c = ActiveUser->sqlconnection();
    ActiveUser->connectionHandle()->setCommandTimeout(120);
    QSqlQuery q = db::exec(c, QStringLiteral("SELECT Company, Address1, AdditionalRate FROM "
                                             "Patient_Data.tbHospitalInfo LIMIT 1"));
    if (!q.next())
        throw db::DbError(QStringLiteral("The hospital information table has no row."));
    HospitalCompany = q.value(0).toString();
    HospitalAddress = q.value(1).toString();
    ServerCurDate = db::serverNow(c);
    const QVariant rate = q.value(2);
    AdditionalRate = rate.isNull() ? 0 : NumericValue(rate.toString());
}

void RunEClaimsStep()
{
    // The look-ups are handed the open connection, never a connection text with credentials.
    if (IsAllowEclaimsChecking && EClaims) {
        const QSqlDatabase c = ActiveUser->sqlconnection();
        // Connected in this order: member types, postal codes, Medicare, member list, employers. The
        // zip-code list look-up needs no connection of its own.
        for (const char* name :
             {"MemberTypeLookup", "PostalCodeLookup", "MedicareLookup", "MemberListLookup", "EmployerList"}) {
            std::shared_ptr<classlib::EClaimsLookup> lookup;
            for (const auto& l : EClaims->Lookups)
                if (l->Name == QLatin1String(name))
                    lookup = l;
            if (!lookup)
                continue;
            bool connected = true;
            try {
                connected = lookup->InitConnection(c);
            } catch (const std::exception& e) {
                ActiveUser->addlog(
                    QStringLiteral("E-claims look-up %1: %2").arg(lookup->Name, QString::fromUtf8(e.what())));
            }
            if (!connected) {
                ActiveUser->addlog(QStringLiteral("E-claims look-up %1 could not connect.").arg(lookup->Name));
                break;
            }
        }
    }
    // The patient-class and admission objects are always taken, so no window meets them missing.
    auto& search = ActiveUser->TAVRENClasses().clsPatientSearch;
    CurrentPatientClass = search.PatientClass;
    CurrentAdmission = search.Admission;
}
void WriteLoginRow()
{
    LoginSequence = WriteLoginRowOn(LoginConnection->database(), CurrentLoginRowValues());
}

LoginRowValues CurrentLoginRowValues()
{
    return {UserEmployeeCode, LoginRemark, LoginDateText, QSysInfo::machineHostName()};
}

qint64 WriteLoginRowOn(const QSqlDatabase& c, const LoginRowValues& values)
{
    db::Transaction tx(c);
    const qint64 seq = db::nextNumber(c, db::Counter::LogSequence);
    Patient_Data::SP_Adm_UserLogin(c, QString::number(seq), values.employeeCode, values.remark,
                                   values.loginDateText, values.workstation);
    tx.commit();
    return seq;
}

QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(QUORVANDE_VERSION_MAJOR)
        .arg(QUORVANDE_VERSION_MINOR)
        .arg(QUORVANDE_VERSION_PATCH);
}

QVariant GetNextLogSequence()
{
    return db::nextNumber(LoginConnection->database(), db::Counter::LogSequence);
}

void CloseLoginRow()
{
    if (!LoginConnection || LoginSequence == 0)
        return;
    Patient_Data::SP_Adm_UserLogin_Update(LoginConnection->database(),
                                          ActiveUser ? ActiveUser->employeecode() : UserEmployeeCode,
                                          QString::number(LoginSequence));
    LoginSequence = 0;
}

void ReleaseInstanceLock()
{
    if (instanceLock)
        instanceLock->unlock();
    instanceLock.reset();
}

void ResetSharedState()
{
    if (ResetWindowsHook)
        ResetWindowsHook();
    CursorLocation = 0;
    db::setProblemLog({});
    // The report prepared last holds the clerk's connection: it goes first.
    CurrentReport.reset();
    ReportFileName.clear();
    ShowViewerLater = false;
    ActiveUser.reset();
    classlib::setConnectionRedirect({});
    StationName.clear();
    LoginRemark.clear();
    UserEmployeeCode.clear();
    LoginConnection.reset();
    LoginSequence = 0;
    HospitalCompany.clear();
    HospitalAddress.clear();
    ServerCurDate = QDateTime();
    AdditionalRate = 0;
    LoginDateText.clear();
    EClaims.reset();
    CurrentPatientClass.reset();
    CurrentAdmission.reset();
    LastStartupStep.clear();
    CivilStatusList.clear();
    RelationshipList.clear();
    AccomodationList.clear();
    ContactClipboard = {};
    ContinueWithUnpaidBill = false;
    WatcherAdmitMode = false;
    WatcherRoomPreset = false;
    HospNumWatcher.clear();
    ClientName.clear();
    PediaAgeLimit = 0;
    IsAllowRoomTransferWithPendingRequest.reset();
    for (const auto& s : AdmittingSwitches())
        *s.flag = false;
    AutoChargeAdmissionPackageID.clear();
    ReportSetupFlags.clear();
    OtherTypeOfAdmissionSummaryReport2 = false;
    SeaFarerEnabled = false;
    for (bool* f : RequiredEntrySwitches())
        if (f)
            *f = false;
    RequiredEntryExtra.fill(false);
    for (QString* l : {&LabelLastName, &LabelFirstName, &LabelMiddleName, &LabelTitle, &LabelBirthdate, &LabelSex,
                       &LabelBirthPlace, &LabelBarangay, &LabelTownProvince, &LabelForeignAddress, &LabelCountry,
                       &LabelOccupation, &LabelGuarantor, &LabelOtherGuarantor, &LabelHospitalizationPlan})
        l->clear();
    SettingsTableName.clear();
    SettingsRecord = QSqlRecord();
    ClearSettingsRepairs();
    ReleaseInstanceLock();
}

} // namespace modAdmitPatient
