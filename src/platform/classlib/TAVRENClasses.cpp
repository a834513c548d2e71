/*
 * Carries the shared state of the class library and the paths that need no widget code. Windows
 * are reached through callbacks held in function-local statics, so one registration serves every
 * object in the process, and with none registered the call shows nothing. Package charges run
 * through a chain of checks inside one transaction, and each refusal is kept along with its
 * reason. SetPatient has to run before the billing and patient-window calls, which read the
 * numbers it stored. Connections are resolved at each call, so a redirect set later also reaches
 * objects that already exist.
 */
#include "platform/classlib/TAVRENClasses.h"

#include "platform/classlib/Searcher.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

namespace classlib {

// Each member gets its own copy of conn, and the move into m_conn comes last because m_conn is
// declared after them. The look-up object keeps a pointer to this object's own searcher, and the
// insurance getter captures this, so both depend on the object staying at its address.
TAVRENClasses::TAVRENClasses(ConnectionGetter conn)
    : clsbilling(conn), clsSearcher(conn), clsSearch(conn, &clsSearcher), clsPatientSearch(conn), clsRegistration(conn), insurance([this] { return connection(); }), clsCF4(conn),
      Tvrn(conn), m_conn(std::move(conn))
{
}

void TAVRENClasses::initwithdb()
{
    const QVariant v = db::scalar(connection(), QStringLiteral("SELECT SeaFarer FROM Patient_Data.tbHospitalInfo") +
                                                    QStringLiteral(" LIMIT 1"));
    // A missing row, a NULL or a zero all leave the flag false.
    SeaFarer = v.isValid() && v.toInt() != 0;
}

// ---- clsPatientSearch ----

static PatientSearchWindow& searchWindow()
{
    // Built on the first call, so a registration cannot run ahead of the variable's construction.
    static PatientSearchWindow w;
    return w;
}

void clsPatientSearch::setSearchWindow(PatientSearchWindow window)
{
    searchWindow() = std::move(window);
}

void clsPatientSearch::SearchPatient()
{
    // Cleared before anything can return, so leaving the window never shows the choice of an
    // earlier search.
    selNewPatient = false;
    selHospNum.clear();
    selLastName.clear();
    selFirstName.clear();
    selMiddleName.clear();
    selBirthDate.clear();
    selGender.clear();
    if (!searchWindow())
        return;
    const std::optional<PatientSearchChoice> chosen = searchWindow()({AllowNewPat, AllowReg, connection(), MayViewConfidential});
    if (!chosen)
        return;
    // The window's answer is held against the permissions again here: a new patient needs
    // AllowNewPat, one on file needs AllowReg and a hospital number that is not blank. Otherwise
    // it counts as no choice.
    if (chosen->newPatient && !AllowNewPat)
        return;
    if (!chosen->newPatient && (!AllowReg || chosen->hospNum.trimmed().isEmpty()))
        return;
    selNewPatient = chosen->newPatient;
    selHospNum = chosen->newPatient ? QString() : chosen->hospNum.trimmed();
    selLastName = chosen->lastName;
    selFirstName = chosen->firstName;
    selMiddleName = chosen->middleName;
    // 5 March 1990 becomes "03/05/1990"; an invalid date becomes an empty text.
    selBirthDate = chosen->birthDate.isValid() ? chosen->birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    selGender = chosen->sex;
}

bool clsPatientSearch::ValidateRoom(const QString& roomID)
{
    // An empty key (the "..." button) lists the active rooms to pick from and loads the pick; nothing
    // picked (or no pick window) is no room, and the room properties are emptied.
    if (roomID.trimmed().isEmpty()) {
        const std::optional<ListingPick> picked = clsSearcher::pick(ListingPickRequest{
            QStringLiteral("Rooms"), QString(), QStringLiteral("Patient_Data..sp_Adm_SearchRoom '##'")});
        // The empty code still goes through LoadRoom, because that call is what empties the room
        // properties.
        return Room.LoadRoom(picked ? picked->code.trimmed() : QString());
    }
    return Room.LoadRoom(roomID);
}

// ---- clsBilling ----

QString packageChargeRef(const QString& packageID)
{
    // The stored line and the duplicate check both use this text, so a change here would stop
    // earlier postings from being recognised. " A1 " gives "PKG-A1".
    return QStringLiteral("PKG-") + packageID.trimmed();
}

ChargePosting clsBilling::postchargespackage(QString& packageID)
{
    ChargePosting p;
    p.hospNum = HospNum.trimmed();
    p.idNum = IDNum.trimmed();
    p.packageID = packageID.trimmed();
    // Every refusal leaves through here before the commit is reached, and is added to Postings
    // with posted still false.
    auto refuse = [&](const QString& why) {
        p.message = why;
        Postings.append(p);
        return p;
    };
    if (p.idNum.isEmpty())
        return refuse(QStringLiteral("No admission was given for the charges; nothing was posted."));
    if (p.packageID.isEmpty())
        return refuse(QStringLiteral("No admission package is set up; nothing was posted."));
    const QSqlDatabase db = connection();
    // The admission is locked while its lines are looked at and the package's line is written, so two
    // workstations posting the same package post it once.
    db::Transaction tx(db);
    QSqlQuery package =
        db::exec(db, QStringLiteral("SELECT Package, Amount, Status FROM Build_File.tbCoPackage WHERE PackageID = ?"),
                 {p.packageID});
    if (!package.next() || package.value(2).toString().trimmed() != QLatin1String("A"))
        return refuse(QStringLiteral("Package %1 is not in the hospital's list of packages; nothing was posted.")
                          .arg(p.packageID));
    const QString name = package.value(0).toString().trimmed();
    // The amount as stored, shown and posted to the centavo.
    const std::optional<Money> amount = Money::fromDb(package.value(1));
    // Only an amount that is present but unreadable is refused. A NULL amount goes on, is posted
    // as a default Money, and is left out of the message.
    if (!amount && !package.value(1).isNull())
        return refuse(QStringLiteral("The amount of package %1 is not a number; nothing was posted.").arg(p.packageID));
    package.finish();
    QSqlQuery admission = db::exec(
        db,
        QStringLiteral("SELECT HospNum, DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?") +
            db::Dialect(db).forUpdate(),
        {p.idNum});
    // The hospital number is compared only when one was set; with it blank, the admission number
    // alone decides.
    if (!admission.next() || (!p.hospNum.isEmpty() && admission.value(0).toString().trimmed() != p.hospNum))
        return refuse(QStringLiteral("Admission %1 is not on file; nothing was posted.").arg(p.idNum));
    if (!admission.value(1).isNull())
        return refuse(QStringLiteral("Admission %1 is discharged; nothing was posted.").arg(p.idNum));
    admission.finish();
    const QString ref = packageChargeRef(p.packageID);
    // Must stay after the locking read of the admission: checked earlier, two workstations could
    // both find no line and both insert one.
    if (db::scalar(db, QStringLiteral("SELECT 1 FROM Billing.BillingOthersSOA WHERE IDNum = ? AND RefNum = ?"),
                   {p.idNum, ref})
            .isValid())
        return refuse(QStringLiteral("Package %1 was already posted to admission %2; it was not posted again.")
                          .arg(p.packageID, p.idNum));
    // The amount travels as fixed text and is cast by the database, which avoids rounding through
    // a binary floating-point value.
    db::exec(db,
             QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                            "Amount, RefNum, UserID) VALUES (?, ?, 'D', ?, ?, CAST(? AS NUMERIC(18,2)), ?, ?)"),
             {p.idNum, db::toDb(db::serverNow(db)), db::trimmedOrNull(RevenueID), name,
              amount.value_or(Money()).toFixedText(), ref, db::trimmedOrNull(UserID)});
    tx.commit();
    // Set only once commit has returned, so an exception on the way never yields a result marked
    // as posted.
    p.posted = true;
    p.message =
        QStringLiteral("Package %1 (%2%3) posted to admission %4.")
            .arg(p.packageID, name,
                 amount ? QStringLiteral(", ") + amount->toFixedText() : QString(),
                 p.idNum);
    Postings.append(p);
    return p;
}

ChargePosting clsBilling::autocharge(const QString& module)
{
    Module = module;
    const QVariant package = db::scalar(
        connection(), QStringLiteral("SELECT AutoChargeAdmissionPackageID FROM Patient_Data.tbAdmittingSetup") +
                          QStringLiteral(" LIMIT 1"));
    // A named variable is needed because postchargespackage takes a non-const reference. A missing
    // or NULL setup value becomes an empty code, which that method refuses.
    QString packageID = package.isValid() && !package.isNull() ? package.toString() : QString();
    return postchargespackage(packageID);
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
    // Billing and insurance hold their own copies, so assigning PatientHospNum or PatientIDNum
    // directly would leave them on the previous patient.
    clsbilling.HospNum = hospNum;
    clsbilling.IDNum = idNum;
    insurance.HospNum = hospNum;
    insurance.IDNum = idNum;
    insurance.Mode = mode;
}

void TAVRENClasses::PatientProblems()
{
    if (problemsWindow())
        problemsWindow()({PatientHospNum, PatientIDNum, PatientMode, PatientFlag, connection(), UserID});
}

// ---- The mirror display ----

static MirrorWindow& mirrorWindow()
{
    static MirrorWindow w;
    return w;
}

void TAVRENClasses::mirrorform(QObject* form)
{
    if (mirrorWindow() && form)
        mirrorWindow()(form);
}

void TAVRENClasses::setMirrorWindow(MirrorWindow window)
{
    mirrorWindow() = std::move(window);
}

bool TAVRENClasses::hasMirrorWindow()
{
    return static_cast<bool>(mirrorWindow());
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
    // The redirect wins over the creator's getter and is asked on every call, so a new log-in
    // takes effect without rebuilding objects. With neither set, the result is an invalid
    // QSqlDatabase.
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
    // Without a factory the plain base look-up is made, whose InitConnection only records whether
    // the connection is open.
    return std::make_shared<EClaimsLookup>(name);
}

} // namespace classlib
