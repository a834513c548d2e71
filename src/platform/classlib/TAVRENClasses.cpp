#include "platform/classlib/TAVRENClasses.h"

#include "platform/db/Database.h"

namespace classlib {

TAVRENClasses::TAVRENClasses(ConnectionGetter conn)
    : clsPatientSearch(conn), clsRegistration(conn), m_conn(std::move(conn))
{
}

void TAVRENClasses::initwithdb()
{
    const QVariant v = db::scalar(connection(), QStringLiteral("SELECT SeaFarer FROM Patient_Data.tbHospitalInfo") +
                                                    QStringLiteral(" LIMIT 1"));
    SeaFarer = v.isValid() && v.toInt() != 0;
}

// ---- clsPatientSearch ----

static PatientSearchWindow& searchWindow()
{
    static PatientSearchWindow w;
    return w;
}

void clsPatientSearch::setSearchWindow(PatientSearchWindow window)
{
    searchWindow() = std::move(window);
}

void clsPatientSearch::SearchPatient()
{
    selNewPatient = false;
    selHospNum.clear();
    selLastName.clear();
    selFirstName.clear();
    selMiddleName.clear();
    selBirthDate.clear();
    selGender.clear();
    if (!searchWindow())
        return;
    const std::optional<PatientSearchChoice> chosen = searchWindow()({AllowNewPat, AllowReg, connection()});
    if (!chosen)
        return;
    if (chosen->newPatient && !AllowNewPat)
        return;
    if (!chosen->newPatient && (!AllowReg || chosen->hospNum.trimmed().isEmpty()))
        return;
    selNewPatient = chosen->newPatient;
    selHospNum = chosen->newPatient ? QString() : chosen->hospNum.trimmed();
    selLastName = chosen->lastName;
    selFirstName = chosen->firstName;
    selMiddleName = chosen->middleName;
    selBirthDate = chosen->birthDate.isValid() ? chosen->birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    selGender = chosen->sex;
}

bool clsPatientSearch::ValidateRoom(const QString& roomID)
{
    return Room.LoadRoom(roomID);
}

// ---- TAVRENClasses: the patient windows ----

static PatientProblemsWindow& problemsWindow()
{
    static PatientProblemsWindow w;
    return w;
}

void TAVRENClasses::setPatientProblemsWindow(PatientProblemsWindow window)
{
    problemsWindow() = std::move(window);
}

void TAVRENClasses::SetPatient(const QString& hospNum, const QString& idNum, const QString& mode, bool flag)
{
    PatientHospNum = hospNum;
    PatientIDNum = idNum;
    PatientMode = mode;
    PatientFlag = flag;
}

void TAVRENClasses::PatientProblems()
{
    if (problemsWindow())
        problemsWindow()({PatientHospNum, PatientIDNum, PatientMode, PatientFlag, connection(), UserID});
}

// ---- clsRegistration ----

static SeafarerWindow& seafarerWindow()
{
    static SeafarerWindow w;
    return w;
}

void clsRegistration::setSeafarerWindow(SeafarerWindow window)
{
    seafarerWindow() = std::move(window);
}

bool clsRegistration::hasSeafarerWindow()
{
    return static_cast<bool>(seafarerWindow());
}

void clsRegistration::Init()
{
    mvarHospNum.clear();
    mvarAdmissionNumber.clear();
}

void clsRegistration::LoadSeafarer()
{
    if (seafarerWindow())
        seafarerWindow()({mvarHospNum, mvarAdmissionNumber, connection()});
}

static ConnectionGetter& redirect()
{
    static ConnectionGetter r;
    return r;
}

void setConnectionRedirect(ConnectionGetter getter)
{
    redirect() = std::move(getter);
}

QSqlDatabase redirectedConnection(const ConnectionGetter& own)
{
    if (redirect())
        return redirect()();
    return own ? own() : QSqlDatabase();
}

static EClaimsLookupFactory& factory()
{
    static EClaimsLookupFactory f;
    return f;
}

void setEClaimsLookupFactory(EClaimsLookupFactory f)
{
    factory() = std::move(f);
}

std::shared_ptr<EClaimsLookup> makeEClaimsLookup(const QString& name)
{
    if (factory())
        return factory()(name);
    return std::make_shared<EClaimsLookup>(name);
}

} // namespace classlib
