// Plays the hospital's other desk programs: adds to the shared request tables the work that the
// admitting section's main window polls for, so the polls can be watched against a running program.
//
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] er HOSPNUM [--diagnosis TEXT]
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] opd HOSPNUM [--diagnosis TEXT]
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] newborn MOTHER_IDNUM [--sex M|F] [--doctor CODE]
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] discharge IDNUM billed|paid
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] transfer IDNUM ROOM [--reason TEXT]
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] problem IDNUM PPCODE
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] diet IDNUM DIETID [--remarks TEXT]
//   quorvande-requests [--folder FOLDER | --demo] [--by CODE] babylog IDNUM well|sick
//
// er and opd: the emergency room or the out-patient department registers an open visit of a patient
// on file (its ER record, history with vital signs and the department's fee on its bill) and asks
// admitting to admit the patient on a regular diet. newborn: the nursery registers a newborn of a
// confined mother, admitted by her attending doctor and attended by --doctor (her doctor too unless
// given). discharge: a nursing station's discharge notice of today for a confined patient,
// billed by billing (and with paid, paid at the cashier). transfer: a nursing station asks to move a
// confined patient to another room. problem: a nursing station enters a medical problem (a code of
// the problem list) of a confined admission. diet: a nursing station orders a diet (a code of the diet
// list) for a confined admission. babylog: the newborn log of a confined admission, tagged as a well
// or a sick baby. --by is the employee code of whoever asks (ER 2003, a nurse N023
// unless given).
//
// Without --folder or --demo the workstation's database settings are used; --demo is the demo
// database the program makes in the user's data folder. Exit status: 0 added, 1 refused or failed
// (nothing added), 2 wrong arguments.

#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_HandOver.h"
#include "platform/db/procedures/Station.h"
#include "services/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace {

const char* const kUsage =
    "usage: quorvande-requests [--folder FOLDER | --demo] [--by CODE] KIND ...\n"
    "  er HOSPNUM [--diagnosis TEXT]         an emergency-room request to admit a patient on file\n"
    "  opd HOSPNUM [--diagnosis TEXT]        the same from the out-patient department\n"
    "  newborn MOTHER_IDNUM [--sex M|F] [--doctor CODE]\n"
    "                                        a newborn the nursery registers, of a confined mother\n"
    "  discharge IDNUM billed|paid           today's discharge notice of a confined patient\n"
    "  transfer IDNUM ROOM [--reason TEXT]   a request to move a confined patient to another room\n"
    "  problem IDNUM PPCODE                  a medical problem of a confined admission\n"
    "  diet IDNUM DIETID [--remarks TEXT]    a diet order for a confined admission\n"
    "  babylog IDNUM well|sick               the newborn log of a confined admission\n";

// A request the hospital's data does not allow (exit status 1).
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& why) : std::runtime_error(why.toStdString()) { }
};

struct Arguments {
    std::optional<QString> folder; // SQLite folder (--folder or --demo)
    bool demo = false;
    QString kind;
    QStringList values; // the kind's own arguments, upper-cased
    QString by;
    QString diagnosis;
    QString sex = QStringLiteral("F");
    QString reason;
    QString remarks;
    QString doctor;
};

// What each kind takes: how many values, and which of the kind's options.
struct Kind {
    const char* name;
    int values;
    const char* option;  // an option of the kind, or nullptr
    const char* option2; // its second option, or nullptr
    const char* defaultBy;
    bool takes(const QString& o) const
    {
        return (option && o == QLatin1String(option)) || (option2 && o == QLatin1String(option2));
    }
};
const Kind kKinds[] = {{"er", 1, "--diagnosis", nullptr, "2003"},    {"opd", 1, "--diagnosis", nullptr, "2003"},
                       {"newborn", 1, "--sex", "--doctor", "N023"},  {"discharge", 2, nullptr, nullptr, "N023"},
                       {"transfer", 2, "--reason", nullptr, "N023"}, {"problem", 2, nullptr, nullptr, "N023"},
                       {"diet", 2, "--remarks", nullptr, "N023"},    {"babylog", 2, nullptr, nullptr, "N023"}};

const Kind* kindNamed(const QString& name)
{
    for (const Kind& k : kKinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

// Reads the command line; nullopt when it does not fit the usage.
std::optional<Arguments> parse(QStringList args)
{
    Arguments a;
    QStringList positional;
    QStringList optionsGiven;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"--demo") {
            a.demo = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        if (args.isEmpty() || args.first().isEmpty())
            return std::nullopt; // an option without its value
        const QString value = args.takeFirst();
        if (arg == u"--folder")
            a.folder = value;
        else if (arg == u"--by")
            a.by = value.trimmed().toUpper();
        else if (arg == u"--diagnosis")
            a.diagnosis = value.trimmed().toUpper();
        else if (arg == u"--sex")
            a.sex = value.trimmed().toUpper();
        else if (arg == u"--reason")
            a.reason = value.trimmed().toUpper();
        else if (arg == u"--remarks")
            a.remarks = value.trimmed().toUpper();
        else if (arg == u"--doctor")
            a.doctor = value.trimmed().toUpper();
        else
            return std::nullopt;
        if (arg != u"--folder" && arg != u"--by")
            optionsGiven << arg;
    }
    if (a.demo && a.folder)
        return std::nullopt;
    if (positional.isEmpty())
        return std::nullopt;
    const Kind* kind = kindNamed(positional.takeFirst());
    if (!kind || positional.size() != kind->values)
        return std::nullopt;
    for (const QString& o : optionsGiven)
        if (!kind->takes(o))
            return std::nullopt;
    a.kind = QString::fromLatin1(kind->name);
    for (const QString& v : positional) {
        if (v.trimmed().isEmpty())
            return std::nullopt;
        a.values << v.trimmed().toUpper();
    }
    if (a.kind == u"newborn" && a.sex != u"M" && a.sex != u"F")
        return std::nullopt;
    if (a.kind == u"discharge" && a.values.at(1) != u"BILLED" && a.values.at(1) != u"PAID")
        return std::nullopt;
    if (a.kind == u"babylog" && a.values.at(1) != u"WELL" && a.values.at(1) != u"SICK")
        return std::nullopt;
    if (a.by.isEmpty())
        a.by = QString::fromLatin1(kind->defaultBy);
    if (a.demo)
        a.folder = demo::defaultDemoFolder();
    return a;
}

// The next number of the form PREFIX followed by five digits (ER-2026-00001 ...), after the highest
// one the table holds.
QString nextNumber(const QSqlDatabase& db, const QString& table, const QString& column, const QString& prefix)
{
    // table and column are this program's own words; the prefix is bound.
    const QVariant last =
        db::scalar(db, QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE ? ORDER BY %2 DESC LIMIT 1").arg(table, column),
                   {prefix + QLatin1Char('%')});
    const int n = last.isValid() ? last.toString().mid(prefix.size()).toInt() : 0;
    return prefix + QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

struct Admission {
    QString hospNum;
    QString roomId;
    QString doctor; // the attending doctor
    QString motherName; // LAST, FIRST MIDDLE
    QString lastName;
    QString sex;
};

// A confined admission, or Refused.
Admission confinedAdmission(const QSqlDatabase& db, const QString& idNum)
{
    QSqlQuery q =
        db::exec(db,
                 QStringLiteral("SELECT P.HospNum, P.RoomID, P.DcrDate, M.LastName, M.FirstName, M.MiddleName, M.Sex, "
                                "P.AttendingDr1 FROM Patient_Data.tbPatient P LEFT OUTER JOIN Patient_Data.tbMaster M "
                                "ON M.HospNum = P.HospNum WHERE P.IDNum = ?"),
                 {idNum});
    if (!q.next())
        throw Refused(QStringLiteral("No admission has the number %1.").arg(idNum));
    if (!q.value(2).isNull() && !q.value(2).toString().isEmpty())
        throw Refused(QStringLiteral("Admission %1 is discharged.").arg(idNum));
    Admission a;
    a.hospNum = q.value(0).toString();
    a.roomId = q.value(1).toString().trimmed();
    a.lastName = q.value(3).toString().trimmed();
    a.sex = q.value(6).toString().trimmed().toUpper();
    a.doctor = q.value(7).toString().trimmed();
    a.motherName = QStringLiteral("%1, %2 %3")
                       .arg(a.lastName, q.value(4).toString().trimmed(), q.value(5).toString().trimmed())
                       .trimmed();
    return a;
}

QString handOverRequest(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const bool er = a.kind == u"er";
    const QString hospNum = a.values.at(0);
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Patient_Data.tbMaster WHERE HospNum = ?"), {hospNum}).isValid())
        throw Refused(QStringLiteral("No patient has the hospital number %1.").arg(hospNum));
    // The department's visit first, open, then its request.
    const QString visit = nextNumber(
        db, QStringLiteral("Patient_Data.tbOutPatient"), QStringLiteral("IDNum"),
        QStringLiteral("%1-%2-").arg(er ? QStringLiteral("ER") : QStringLiteral("OPD")).arg(now.date().year()));
    const QVariant erNum =
        er ? QVariant(QStringLiteral("ER-") + visit.right(5)) : QVariant(QMetaType::fromType<QString>());
    db::exec(
        db,
        QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, OPDStatus, "
                       "HosPlan) VALUES (?, ?, ?, ?, NULL, 'A', 'P')"),
        {visit, hospNum, erNum, db::toDb(now)});
    // What the department recorded of the visit: the ER record, the history with the vital signs taken,
    // the department's fee on the visit's bill; the request asks for a regular diet.
    const QVariant diagnosis =
        a.diagnosis.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(a.diagnosis);
    if (er)
        db::exec(db,
                 QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, ERDate, ServiceID1) "
                                "VALUES (?, ?, ?, 'MED')"),
                 {erNum, hospNum, db::toDb(now)});
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, AdmDiagnosis, ChiefComplaints, "
                            "RespiratoryRate, PulseRate, Temperature, BloodPressure, OxygenSaturation, TransDate, "
                            "UserID) VALUES (?, ?, 'FOR 1 DAY', '20', '96', '38.2', '120/80', '98', ?, ?)"),
             {visit, diagnosis, db::toDb(now), a.by});
    db::exec(db,
             QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, Description, "
                            "Amount, UserID) VALUES (?, ?, 'D', ?, ?, ?, ?)"),
             {visit, db::toDb(now), er ? QStringLiteral("ER") : QStringLiteral("OPD"),
              er ? QStringLiteral("EMERGENCY ROOM FEE") : QStringLiteral("OUT-PATIENT CONSULTATION"),
              er ? QStringLiteral("800.00") : QStringLiteral("350.00"), a.by});
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                            "RequestDate, RecordStatus, Diagnosis, DietID, DietName) "
                            "VALUES (?, ?, ?, ?, NULL, ?, 'REG', 'REGULAR DIET')"),
             {hospNum, visit, a.by, db::toDb(now), diagnosis});
    return QStringLiteral("%1 request of %2 added (visit %3).").arg(er ? "ER" : "OPD", hospNum, visit);
}

QString newbornRegistration(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const QString motherIdNum = a.values.at(0);
    const Admission mother = confinedAdmission(db, motherIdNum);
    if (mother.sex == u"M")
        throw Refused(QStringLiteral("The patient of admission %1 is a man.").arg(motherIdNum));
    const QString idNum = nextNumber(db, QStringLiteral("Station.tbNewBornRegistration"), QStringLiteral("IDNum"),
                                     QStringLiteral("NB-%1-").arg(now.date().year()));
    // The nursery names the baby's doctors: the mother's doctor admits it, and attends it unless
    // another doctor on file is named.
    const QString attending = a.doctor.isEmpty() ? mother.doctor : a.doctor;
    if (!a.doctor.isEmpty() &&
        !db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbCoDoctor WHERE DoctorID = ?"), {a.doctor}).isValid())
        throw Refused(QStringLiteral("No doctor has the code %1.").arg(a.doctor));
    // The hospital's admission type of a newborn delivered here, when its list has it.
    const QVariant newbornType = db::scalar(
        db, QStringLiteral("SELECT AdmissionTypeID FROM Build_File.tbCoAdmissionType WHERE AdmissionTypeID = 'NB'"));
    const bool boy = a.sex == u"M";
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNewBornRegistration (IDNum, Status, AdmType, LastName, Firstname, "
                            "Gender, Weight, WeightUnit, Height, AdmissionDateTime, AdmittingPhysician, "
                            "AttendingPhysician, Diagnosis, NameofMother, AdmittingNurse, MotherIDnum) "
                            "VALUES (?, 'X', ?, ?, ?, ?, '3200', 'G', '50', ?, ?, ?, 'LIVE BIRTH, TERM', ?, ?, ?)"),
             {idNum, newbornType.isValid() ? newbornType : QVariant(QMetaType::fromType<QString>()), mother.lastName,
              boy ? QStringLiteral("BABY BOY") : QStringLiteral("BABY GIRL"), a.sex, db::toDb(now),
              db::textOrNull(mother.doctor), db::textOrNull(attending), mother.motherName, a.by, motherIdNum});
    return QStringLiteral("Newborn registration %1 added (mother's admission %2).").arg(idNum, motherIdNum);
}

QString dischargeNotice(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const QString idNum = a.values.at(0);
    const bool paid = a.values.at(1) == u"PAID";
    confinedAdmission(db, idNum);
    // Billing writes the billed date and how far the bill goes; the cashier then the paid date.
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, NurseID, "
                            "Remarks, BilledDate, BillUpTo, PaidDate) VALUES (?, ?, 'A', ?, 'MAY GO HOME', ?, ?, ?)"),
             {idNum, db::toDb(now), a.by, db::toDb(now), db::toDb(now), db::toDb(paid ? now : QDateTime())});
    return QStringLiteral("%1 discharge notice of admission %2 added.").arg(paid ? "Paid" : "Billed", idNum);
}

QString roomTransferRequest(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const QString idNum = a.values.at(0);
    const QString newRoom = a.values.at(1);
    const Admission adm = confinedAdmission(db, idNum);
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbCoRoom WHERE RoomID = ?"), {newRoom}).isValid())
        throw Refused(QStringLiteral("No room has the code %1.").arg(newRoom));
    if (adm.roomId.compare(newRoom, Qt::CaseInsensitive) == 0)
        throw Refused(QStringLiteral("Admission %1 is in room %2 already.").arg(idNum, newRoom));
    // The old room as the station sees it when it asks.
    QSqlQuery old = db::exec(db, QStringLiteral("SELECT StationID, RoomRate FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                             {adm.roomId});
    const bool known = old.next();
    const QVariant none(QMetaType::fromType<QString>());
    const QVariant transId = db::scalar(
        db,
        QStringLiteral(
            "INSERT INTO Station.tbRoomTransferRequest (IDNum, OldRoomID, OldStationID, NewRoomID, "
            "OldRoomRate, Reason, RequestDate, RequestBy, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P') "
            "RETURNING TransID"),
        {idNum, adm.roomId.isEmpty() ? none : QVariant(adm.roomId), known ? old.value(0) : none, newRoom,
         known ? old.value(1) : QVariant(QMetaType::fromType<double>()), a.reason.isEmpty() ? none : QVariant(a.reason),
         db::toDb(now), a.by});
    return QStringLiteral("Transfer request %1 added: admission %2 from room %3 to room %4.")
        .arg(transId.toString(), idNum, adm.roomId.isEmpty() ? QStringLiteral("(none)") : adm.roomId, newRoom);
}

QString patientProblem(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const QString idNum = a.values.at(0);
    const QString code = a.values.at(1);
    confinedAdmission(db, idNum);
    const QVariant description =
        db::scalar(db, QStringLiteral("SELECT Description FROM Build_File.tbPatientProblem WHERE PPCode = ?"), {code});
    if (!description.isValid())
        throw Refused(QStringLiteral("The problem list has no code %1.").arg(code));
    db::exec(db,
             QStringLiteral("INSERT INTO Station.tbPatientProblem (IDNum, PPCode, Problem, AllowSeparateClaim, UserID, "
                            "TransDate) VALUES (?, ?, ?, 0, ?, ?)"),
             {idNum, code, description, a.by, db::toDb(now)});
    return QStringLiteral("Problem %1 (%2) of admission %3 added.").arg(code, description.toString(), idNum);
}

QString dietOrder(const QSqlDatabase& db, const Arguments& a, const QDateTime& now)
{
    const QString idNum = a.values.at(0);
    const QString diet = a.values.at(1);
    const Admission adm = confinedAdmission(db, idNum);
    if (!db::scalar(db, QStringLiteral("SELECT 1 FROM Build_File.tbCoDiet WHERE DietID = ?"), {diet}).isValid())
        throw Refused(QStringLiteral("The diet list has no code %1.").arg(diet));
    if (!Station::WriteDietOrder(db, adm.hospNum, idNum, diet, a.remarks, now, a.by, QStringLiteral("NS")))
        throw Refused(QStringLiteral("Admission %1 has this diet order already.").arg(idNum));
    return QStringLiteral("Diet order %1 of admission %2 added.").arg(diet, idNum);
}

QString babyLog(const QSqlDatabase& db, const Arguments& a)
{
    const QString idNum = a.values.at(0);
    const Admission adm = confinedAdmission(db, idNum);
    const bool sick = a.values.at(1) == u"SICK";
    Patient_Data::sp_Adm_SaveAdmitBabyLogs(db, adm.hospNum, idNum, sick ? QStringLiteral("N") : QStringLiteral("Y"),
                                           a.by);
    return QStringLiteral("Baby log of admission %1 (%2) written.").arg(idNum, sick ? "sick baby" : "well baby");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvande"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvande"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--help")}) {
        out << kUsage;
        return 0;
    }
    const std::optional<Arguments> a = parse(args);
    if (!a) {
        err << kUsage;
        return 2;
    }

    db::ConnectionSettings settings = db::ConnectionSettings::fromWorkstation();
    if (a->folder) {
        settings = db::ConnectionSettings{};
        settings.engine = db::Engine::SQLite;
        settings.folder = *a->folder;
    }
    // A folder without the hospital databases is not made into one here.
    if (settings.engine == db::Engine::SQLite &&
        !QFile::exists(QDir(settings.folder).filePath(QStringLiteral("Patient_Data.db")))) {
        if (a->demo)
            err << "No demo database in " << settings.folder
                << "; start the program with --demo (scripts/run.sh) first.\n";
        else
            err << "No hospital databases in \"" << settings.folder << "\".\n";
        return 1;
    }

    try {
        auto conn = db::Connection::open(settings);
        const QSqlDatabase db = conn->database();
        db::Transaction tx(db);
        const QDateTime now = db::serverNow(db);
        QString done;
        if (a->kind == u"er" || a->kind == u"opd")
            done = handOverRequest(db, *a, now);
        else if (a->kind == u"newborn")
            done = newbornRegistration(db, *a, now);
        else if (a->kind == u"discharge")
            done = dischargeNotice(db, *a, now);
        else if (a->kind == u"transfer")
            done = roomTransferRequest(db, *a, now);
        else if (a->kind == u"problem")
            done = patientProblem(db, *a, now);
        else if (a->kind == u"diet")
            done = dietOrder(db, *a, now);
        else
            done = babyLog(db, *a);
        tx.commit();
        out << done << '\n';
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
