// Program start-up: log-in, the welcome log, the settings loaders and the log-in row.
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/WindowOpeners.h"
#include "platform/user/PrivateFolder.h"
#include "startup/frmWelcom.h"
#include "startup/modAdmitPatient.h"
#include "startup/modFunctions.h"

#include <QApplication>
#include <QDir>
#include <QSysInfo>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextStream>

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
QPointer<frmWelcom> welcome;
std::unique_ptr<QLockFile> instanceLock;

// Refuses a second copy on this workstation; the lock lives until the program ends.
bool takeInstanceLock()
{
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    instanceLock = std::move(lock);
    return true;
}

// One guarded statement of Main: a failure shows the error box and "Check <step>", then start-up
// goes on with the next statement.
template <typename F>
bool guarded(int line, F&& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ui::applicationError(ui::errorDescription(e), QStringLiteral("modAdmitPatient"), QStringLiteral("Main"),
                             line, true);
        ui::msgBox(QStringLiteral("Check ") + LastStartupStep);
        return false;
    }
}

void readHospitalInfo()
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

void runEClaimsStep()
{
    // The look-ups are handed the open connection, never a connection text with credentials.
    if (IsAllowEclaimsChecking && EClaims) {
        const QSqlDatabase c = ActiveUser->sqlconnection();
        // Connected in this order: member types, postal codes, Medicare, member list, employers. The
        // zip-code list look-up needs no connection of its own.
        for (const char* name : {"MemberTypeLookup", "PostalCodeLookup", "MedicareLookup", "MemberListLookup",
                                 "EmployerList"}) {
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
                ActiveUser->addlog(QStringLiteral("E-claims look-up %1: %2").arg(lookup->Name, QString::fromUtf8(e.what())));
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
} // namespace

QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3").arg(QUORVANDE_VERSION_MAJOR).arg(QUORVANDE_VERSION_MINOR).arg(QUORVANDE_VERSION_PATCH);
}

void LogStartupStep(const QString& stepText)
{
    LastStartupStep = stepText;
    if (welcome) {
        QPlainTextEdit* log = welcome->txtLog();
        log->moveCursor(QTextCursor::End);
        log->insertPlainText(stepText + QLatin1Char('\n'));
        log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
    }
    QCoreApplication::processEvents();
}

QVariant GetNextLogSequence()
{
    return db::nextNumber(LoginConnection->database(), db::Counter::LogSequence);
}

bool Main()
{
    CursorLocation = 2;
    guarded(2, [] {
        ActiveUser = std::make_shared<user::clsWenlocke>();
        ActiveUser->SetExePath(QCoreApplication::applicationDirPath());
    });
    // What the database layer cannot hand to a caller goes to the technical log.
    db::setProblemLog([](const QString& text) {
        if (ActiveUser)
            ActiveUser->addlog(text);
        else
            QTextStream(stderr) << text << '\n';
    });
    // Every class-library object follows the user logged in now.
    classlib::setConnectionRedirect([] { return ActiveUser ? ActiveUser->sqlconnection() : QSqlDatabase(); });
    guarded(4, [] {
        ActiveUser->PasswordDeptCode = QStringLiteral("1");
        ActiveUser->TAVRENClasses().useclasses = true;
    });
    guarded(5, [] {
        StationName = QStringLiteral("Quorvande");
        ActiveUser->TAVRENClasses().Sstationname = QStringLiteral("Quorvande");
        ActiveUser->TAVRENClasses().SstationID = QStringLiteral("Quorvande");
    });

    if (!takeInstanceLock()) {
        ui::msgBox(QStringLiteral("Program is already Loaded!"));
        return false;
    }

    ActiveUser->ShowMain();
    LoginRemark = QStringLiteral("LogIn:");
    if (!ActiveUser->Connected()) {
        ReleaseInstanceLock();
        return false;
    }

    guarded(8, [] {
        auto& lib = ActiveUser->TAVRENClasses();
        lib.initwithdb();
        lib.clsbilling.RevenueID = QStringLiteral("AD");
        lib.EXEPath = QCoreApplication::applicationDirPath();
        QCoreApplication::processEvents();
    });
    guarded(9, [] {
        UserEmployeeCode = ActiveUser->employeecode();
        LoginConnection = ActiveUser->connectionHandle();
    });
    guarded(10, [] {
        welcome = new frmWelcom();
        welcome->show();
        welcome->repaint();
    });

    LogStartupStep(QStringLiteral("Hospital Info"));
    guarded(11, readHospitalInfo);
    if (AdditionalRate == 0)
        AdditionalRate = 1;
    LoginDateText = ServerCurDate.isValid() ? ServerCurDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();

    LogStartupStep(QStringLiteral("Code Search"));
    guarded(12, [] { ActiveUser->TAVRENClasses().clsSearcher.SearchMode = true; });
    LogStartupStep(QStringLiteral("Get_ClientName"));
    guarded(13, [] { Get_ClientName(); });
    LogStartupStep(QStringLiteral("AdmittingSetup"));
    AdmittingSetup();
    LogStartupStep(QStringLiteral("CF4"));
    LogStartupStep(QStringLiteral("AdmittingReportSetup"));
    AdmittingReportSetup();
    LogStartupStep(QStringLiteral("Load_SeaFarerSetup"));
    guarded(17, Load_SeaFarerSetup);
    LogStartupStep(QStringLiteral("Load_RegistrationReqEntries"));
    guarded(18, Load_RegistrationReqEntries);
    LogStartupStep(QStringLiteral("Load_RegistrationLabelEntries"));
    guarded(19, Load_RegistrationLabelEntries);
    LogStartupStep(QStringLiteral("Kelvarsh.InitConnection"));

    LogStartupStep(QStringLiteral("EclaimsChecking"));
    guarded(21, [] {
        if (!IsAllowEclaimsChecking)
            return;
        EClaims = std::make_shared<classlib::EClaims>();
        for (const char* name : {"EmployerList", "MedicareLookup", "PostalCodeLookup", "PostalCodeListLookup",
                                 "MemberTypeLookup", "MemberListLookup"})
            EClaims->Lookups.push_back(classlib::makeEClaimsLookup(QString::fromLatin1(name)));
    });
    LogStartupStep(QStringLiteral("EclaimsChecking"));
    guarded(22, [] {
        if (!IsAllowEclaimsChecking || !EClaims)
            return;
        // All six look-ups stay with the e-claims object; step 23 connects five of them.
        EClaims->MyLinkedMode = true;
        EClaims->Initialize();
    });
    guarded(23, runEClaimsStep);
    LogStartupStep(QStringLiteral("AllowCF4Entries"));

    LogStartupStep(QStringLiteral("Cache tables"));
    CivilStatusList = CodeList{{QString(), QString()}};
    RelationshipList = CodeList{{QString(), QString()}};
    AccomodationList = CodeList{{QString(), QString()}};

    LogStartupStep(QStringLiteral("Showing form"));
    guarded(26, [] { ui::openWindow(QStringLiteral("frmMainNew")); });

    guarded(27, [] {
        // Another workstation may be saving: the clerk may try the log-in row again.
        ui::retrying([] {
            const QSqlDatabase c = LoginConnection->database();
            db::Transaction tx(c);
            const QVariant seq = GetNextLogSequence();
            Patient_Data::SP_Adm_UserLogin(c, seq.toString(), UserEmployeeCode, LoginRemark, LoginDateText,
                                           QSysInfo::machineHostName());
            tx.commit();
            LoginSequence = seq.toLongLong();
        });
    });
    return true;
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

void CloseWelcomeWindow()
{
    if (welcome)
        welcome->close();
}

frmWelcom* WelcomeForm()
{
    return welcome.data();
}

void ResetSharedState()
{
    CloseWelcomeWindow();
    CursorLocation = 0;
    db::setProblemLog({});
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
    ClientName.clear();
    PediaAgeLimit = 0;
    IsAllowRoomTransferWithPendingRequest.reset();
    for (const auto& s : AdmittingSwitches())
        *s.flag = false;
    AutoChargeAdmissionPackageID.clear();
    ReportSetupFlags.clear();
    OtherTypeOfAdmissionSummaryReport2 = false;
    SeaFarerEnabled = false;
    for (bool* f : {&RequiredLastName, &RequiredFirstName, &RequiredMiddleName, &RequiredBirthDate, &RequiredGender,
                    &RequiredCivilStatus, &RequiredTownProvince, &RequiredNationality, &RequiredReligion,
                    &RequiredNotifyInCaseOfEmergency, &RequiredInformant, &RequiredGuarantor,
                    &RequiredHospitalizationPlan, &RequiredPatientClass, &RequiredAdmissionType,
                    &RequiredNoticeOfAdmission, &RequiredRoom, &RequiredService, &RequiredAttendingDr,
                    &RequiredAdmissionDiagnosis, &RequiredChiefComplaint, &RequiredPrecaution,
                    &RequiredAdmittingImpression, &RequiredCF4Entries, &RequiredHouseStreetAndBarangay,
                    &RequiredNoBalanceBilling})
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
