// Rounds of mixed saves from several processes on one small hospital, with workers killed mid-work,
// and the beds checked afterwards.
//
//   saverounds [--engine sqlite|postgresql] [--processes N] [--seconds S | --saves N] [--kills K]
//              [--seed N] [--help]
//
// Makes a fresh database with the program's own schema (SQLite: in a temporary folder; PostgreSQL: the
// database "qv_bench_saverounds" on the server that QUORVANDE_PG_HOST, _PORT and _USER point at, its
// schemas dropped and made again) and a small hospital in it through the program's own saves: eleven
// rooms of one to six beds, some of them full; some twenty adults and obstetric mothers confined,
// newborns (service 13) rooming in with their mothers and others in the nursery's beds, and watchers
// staying with their patients.
//
// Then N processes of this program (default 8), each logged in as the bench clerk on a connection of
// its own, save for S seconds (default 60) or until N saves are counted in all, each save picked at
// random from what the database holds at that moment, as a clerk picks from a window loaded a moment
// ago: a room transfer (rooms::SaveTransfer), a baby into its mother's room or away from her, with
// Rooming-In asked for now and then where the save should refuse it; a mother moved while her baby
// rooms in; a discharge (discharge::SaveDischarge), often of a stay whose watcher is still in; a
// watcher admitted, and one of a confined patient discharged, as the watcher window reaches them
// (watchers::AdmitWatcher, DischargeWatcher); Revoke Admission as the main window runs it
// (revocations::RevokeAdmission), mostly of a stay with watchers; a new admission (SaveMaster and SaveAdmission in one
// transaction), a newborn rooming in with its mother among them; Revoke Discharge (revocations::RevokeDischarge), half
// the time of a newborn discharged while it roomed in; a rooming-in newborn's admission edited (admission::SaveAdmission):
// its service changed from the newborn's, with Rooming-In unticked or kept, or its mother changed. While
// few are confined, new admissions and restored discharges come first. Each save's outcome is counted: saved, refused
// (and why), or failed (the kind of database error).
//
// During the round the parent kills K workers (default 30) with SIGKILL at random moments, so some die
// inside a transaction, and starts a new one in each one's place. A worker that ends otherwise is a
// finding. When the round is over and every worker has stopped, it checks the hospital:
//   (1) every room's counters equal its occupants (Build_File::RoomLedger::occupancyOfAllRooms);
//   (2) no room holds more occupants on its regular beds than it has beds;
//   (3) no watcher stays (DCRDate NULL) with a patient who is not confined;
//   (4) only newborns (service 13) room in;
//   (5) no admission number and no watcher number is given twice;
// each with the offending rows, and a summary line. Exit status 0 when every check holds and no worker
// ended by itself, 1 otherwise, 2 when the round could not be run.

#include "BenchSupport.h"
#include "BenchUsage.h"

#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/AdmissionSaveRun.h"
#include "admission/rules/SaveAdmission.h"
#include "admission/rules/SaveMaster.h"
#include "admission/rules/TrackedRow.h"
#include "discharge/rules/DischargeSave.h"
#include "mainwindow/rules/Revocations.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Counters.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/RoomLedger.h"
#include "platform/user/PasswordHash.h"
#include "rooms/rules/TransferSave.h"
#include "services/clsAccountStatus.h"
#include "watchers/rules/WatcherSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <signal.h>

using namespace benchsupport;
namespace RoomLedger = Build_File::RoomLedger;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_saverounds");
const QString kClerkName = QStringLiteral("SANTOS, MARIA"); // addClerk's clerk
const QString kNursery = QStringLiteral("NUR1");
const QString kObstetrics = QStringLiteral("OB");
// The population the workers keep: below the least, new admissions and restored discharges come
// first; above the most, no one is admitted.
constexpr int kLeastConfined = 18;
constexpr int kMostConfined = 40;

db::ConnectionSettings settingsFor(db::Engine engine, const QString& folder)
{
    if (engine == db::Engine::PostgreSQL)
        return pgSettings(kPgDatabase);
    return db::prepareSqliteFolder(folder);
}

QString dateTimeText(const QDateTime& at)
{
    return at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// ---- The hospital ----

struct RoomPlan {
    const char* id;
    const char* station;
    const char* accommodation;
    int beds;
};
// 33 beds; 101, 102, 201, 204 and 301 are full once the set-up has admitted its patients.
const RoomPlan kRooms[] = {{"101", "NS1", "WARD", 4}, {"102", "NS1", "WARD", 4},    {"103", "NS1", "WARD", 4},
                           {"104", "NS1", "WARD", 3}, {"201", "NS2", "PRIVATE", 1}, {"202", "NS2", "PRIVATE", 1},
                           {"203", "NS2", "SEMI", 2}, {"204", "NS2", "SEMI", 2},    {"301", "OB", "OB", 3},
                           {"302", "OB", "OB", 3},    {"NUR1", "NUR", "NURSERY", 6}};

// The rows the saves read that the program has no save of its own for: the hospital row, stations,
// accommodations, rooms with every bed free, the services and the doctor.
void codeTables(const QSqlDatabase& d)
{
    db::Transaction tx(d);
    benchHospital(d);
    for (const RoomPlan& r : kRooms) {
        const QString station = QString::fromLatin1(r.station);
        const QString accommodation = QString::fromLatin1(r.accommodation);
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES (?, ?, 'A') "
                                "ON CONFLICT (StationID) DO NOTHING"),
                 {station, station});
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) "
                                "VALUES (?, ?, 'A') ON CONFLICT (AccomodationID) DO NOTHING"),
                 {accommodation, accommodation});
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                "OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) "
                                "VALUES (?, ?, ?, 900, 900, ?, ?, 0, 'VC')"),
                 {QString::fromLatin1(r.id), station, accommodation, r.beds, r.beds});
    }
    for (const QString& service : {QStringLiteral("MED"), kObstetrics, RoomLedger::kNewbornServiceCode})
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A')"),
                 {service, service});
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, Status) "
                               "VALUES ('DR001', 'VILLANUEVA', 'RAMON', 'A')"));
    tx.commit();
}

// The admission form's save refused a new admission (its text as the clerk would read it).
struct AdmissionRefused : std::runtime_error {
    explicit AdmissionRefused(const QString& text,
                              admission::AdmissionSaveStatus status = admission::AdmissionSaveStatus::Refused)
        : std::runtime_error(text.toStdString()), text(text), status(status)
    {
    }
    QString text;
    admission::AdmissionSaveStatus status;
};

// What a new admission is: an adult, an obstetric mother, or a newborn of a mother (rooming in with
// her, or in a bed of its own).
struct NewStay {
    QString service = QStringLiteral("MED");
    QString room;
    bool additionalBed = false;
    // What the clerk was asked of the room as the view shows it: a bed free, or full (an additional bed).
    RoomLedger::RoomFound roomFound = RoomLedger::RoomFound::NotChecked;
    QString motherIDNum;
    bool roomingIn = false;

    // bedsLeft: the room's free beds as the view shows them (-1: not looked at).
    static NewStay adult(const QString& service, const QString& room, bool additionalBed = false, int bedsLeft = -1)
    {
        NewStay s;
        s.service = service;
        s.room = room;
        s.additionalBed = additionalBed;
        s.roomFound = found(bedsLeft, additionalBed);
        return s;
    }
    // A room the view shows with a bed free takes a regular bed; a full one an additional bed, as the
    // clerk agreed to. Anything else is a kind taken as given.
    static RoomLedger::RoomFound found(int bedsLeft, bool additionalBed)
    {
        if (bedsLeft > 0 && !additionalBed)
            return RoomLedger::RoomFound::FreeBed;
        return bedsLeft == 0 && additionalBed ? RoomLedger::RoomFound::Full : RoomLedger::RoomFound::NotChecked;
    }
    static NewStay newborn(const QString& motherIDNum, const QString& room, bool roomingIn)
    {
        NewStay s;
        s.service = RoomLedger::kNewbornServiceCode;
        s.room = room;
        s.motherIDNum = motherIDNum;
        s.roomingIn = roomingIn;
        return s;
    }
};

admission::MasterRecord newPatientRecord(const NewStay& s, int n, const QDateTime& now)
{
    admission::MasterRecord r;
    const bool newborn = s.service == RoomLedger::kNewbornServiceCode;
    const bool female = newborn ? n % 2 == 0 : s.service == kObstetrics || n % 2 == 0;
    r.master.LastName = newborn ? QStringLiteral("BABY") : QStringLiteral("ROUNDS");
    r.master.FirstName = (newborn ? (female ? QStringLiteral("GIRL ") : QStringLiteral("BOY "))
                                  : (female ? QStringLiteral("ANA ") : QStringLiteral("JUAN "))) +
                         QString::number(n);
    r.master.Sex = female ? QStringLiteral("F") : QStringLiteral("M");
    r.master.BirthDate = newborn ? now.addSecs(-3600) : QDateTime(QDate(1988, 3, 14), QTime(0, 0));
    r.master.Age = newborn ? QStringLiteral("0D") : QStringLiteral("38");
    r.master.PatientType = QStringLiteral("PAY");
    return r;
}

// A new patient admitted through the admission form's own save (admission::runAdmissionSave): the master
// record, the admission row (its number drawn, a bed of its room taken, or none for a newborn rooming in)
// and the rest of the form's writers, in one transaction. Returns the admission number.
QString admitNew(const QSqlDatabase& d, const NewStay& s, int n)
{
    const QDateTime now = db::toSeconds(db::serverNow(d));
    admission::MasterSaveInput mi;
    mi.NewPatient = true;
    mi.optHospPlan = 0;
    mi.isAllowNewInsuranceHMOcondition = true;
    mi.txtService = s.service;
    mi.employeecode = kClerk;
    admission::AdmissionRecord a;
    a.IDNum = QStringLiteral("NEW");
    a.AdmType = QStringLiteral("N");
    a.AdmDate = now; // within the 24 hours in which an admission may be revoked
    a.ServiceID = s.service;
    a.Age = s.service == RoomLedger::kNewbornServiceCode ? QStringLiteral("0D") : QStringLiteral("38");
    a.RoomID = s.room;
    a.RoomRate = QStringLiteral("900");
    a.AdditionalBed = s.additionalBed;
    a.RoomIn = s.roomingIn;
    a.MotherIDNum = s.motherIDNum;
    a.AdmLocation = QStringLiteral("R");
    a.Doctors[0] = QStringLiteral("DR001");
    admission::AdmissionSaveInput ai;
    ai.NewAdmission = true;
    ai.roomFound = s.roomFound;
    ai.optHospPlan = 0;
    ai.isAllowNewInsuranceHMOcondition = true;
    ai.employeecode = kClerk;
    ai.AppVersion = QStringLiteral("1.0.0");
    ai.WorkstationNow = now;
    ai.RegistrationStarted = now.addSecs(-90);
    admission::AdmissionSaveRecords r;
    r.master = newPatientRecord(s, n, now);
    r.masterInput = mi;
    r.admission = a;
    r.admissionInput = ai;
    r.admittedAt = now;
    r.roomID = s.room;
    r.workstationNow = now;
    r.userID = kClerk;
    r.logEmployeeCode = kClerk;
    const admission::AdmissionSaveOutcome saved = admission::runAdmissionSave(d, r, admission::SaveEnd::Commit);
    if (saved.status != admission::AdmissionSaveStatus::Saved)
        throw AdmissionRefused(saved.refusal, saved.status);
    return saved.written.IDNum;
}

watchers::WatcherEntry watcherOf(const QString& idNum, const QString& hospNum, const QString& room, bool additional,
                                 const QDateTime& now, int n,
                                 RoomLedger::RoomFound found = RoomLedger::RoomFound::NotChecked)
{
    watchers::WatcherEntry w;
    w.idNum = idNum;
    w.hospNum = hospNum;
    w.lastName = QStringLiteral("WATCHER");
    w.firstName = QStringLiteral("TERESA %1").arg(n);
    w.sex = QStringLiteral("F");
    w.roomID = room;
    w.roomRate = 300;
    w.admDate = now;
    w.relation = QStringLiteral("SISTER");
    w.additionalBed = additional;
    w.roomFound = found;
    return w;
}

// The bench clerk's open log-in row, drawn and written as start-up writes it, for this process's remarks.
void openLoginRow(const QSqlDatabase& d, const QString& workstation)
{
    db::Transaction tx(d);
    const qint64 seq = db::nextNumber(d, db::Counter::LogSequence);
    Patient_Data::SP_Adm_UserLogin(d, QString::number(seq), kClerk, QStringLiteral("LogIn:"),
                                   db::serverNow(d).toString(QStringLiteral("MM/dd/yyyy")), workstation);
    tx.commit();
    modAdmitPatient::LoginSequence = seq;
}

// The small hospital, made through the program's saves on the logged-in clerk's connection.
void makeHospital(const QSqlDatabase& d, QTextStream& out)
{
    int n = 0;
    QStringList mothers;
    const auto mother = [&](const QString& room) { mothers << admitNew(d, NewStay::adult(kObstetrics, room), ++n); };
    mother(QStringLiteral("301"));
    mother(QStringLiteral("301"));
    mother(QStringLiteral("301"));
    mother(QStringLiteral("302"));
    mother(QStringLiteral("302"));
    // Four babies rooming in with the first four mothers; two more in the nursery's beds.
    const QStringList motherRooms{QStringLiteral("301"), QStringLiteral("301"), QStringLiteral("301"),
                                  QStringLiteral("302")};
    for (int i = 0; i < 4; ++i)
        admitNew(d, NewStay::newborn(mothers.at(i), motherRooms.at(i), true), ++n);
    admitNew(d, NewStay::newborn(mothers.at(4), kNursery, false), ++n);
    admitNew(d, NewStay::newborn(mothers.at(0), kNursery, false), ++n);
    QMap<QString, QString> adultIn; // a stay of each room, for its watcher
    const std::pair<const char*, int> adults[] = {{"204", 2}, {"101", 3}, {"102", 3}, {"103", 2},
                                                  {"104", 2}, {"201", 1}, {"203", 1}};
    for (const auto& [room, count] : adults)
        for (int i = 0; i < count; ++i)
            adultIn[QString::fromLatin1(room)] =
                admitNew(d, NewStay::adult(QStringLiteral("MED"), QString::fromLatin1(room)), ++n);
    // Watchers on the last beds of 101 and 102, in 103 and 203, and with the mother in 302.
    const QDateTime now = db::serverNow(d);
    const QList<std::pair<QString, QString>> watched{{adultIn.value(QStringLiteral("101")), QStringLiteral("101")},
                                                     {adultIn.value(QStringLiteral("102")), QStringLiteral("102")},
                                                     {adultIn.value(QStringLiteral("103")), QStringLiteral("103")},
                                                     {adultIn.value(QStringLiteral("203")), QStringLiteral("203")},
                                                     {mothers.at(4), QStringLiteral("302")}};
    for (const auto& [idNum, room] : watched) {
        const QString hospNum =
            db::scalar(d, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                .toString();
        if (watchers::AdmitWatcher(d, watcherOf(idNum, hospNum, room, false, now, ++n)).outcome !=
            watchers::AdmitOutcome::Admitted)
            throw std::runtime_error("A watcher of the set-up was not admitted.");
    }
    const int confined =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt();
    const int roomingIn =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE \"room-in\" = 1")).toInt();
    int beds = 0;
    for (const RoomPlan& r : kRooms)
        beds += r.beds;
    out << "hospital: " << std::size(kRooms) << " rooms of " << beds << " beds, " << confined << " confined ("
        << mothers.size() << " mothers, " << roomingIn << " babies rooming in, 2 in the nursery), " << watched.size()
        << " watchers" << Qt::endl;
}

// ---- A worker: saves picked at random until told to stop ----

struct Stay {
    QString idNum;
    QString hospNum;
    QString room;
    QString service;
    QString mother; // MotherIDNum
    bool roomingIn = false;
    QString lastName;
    QString firstName;
    bool newborn() const { return service == RoomLedger::kNewbornServiceCode; }
};

struct Room {
    QString id;
    int bedsLeft = 0;
};

struct Watcher {
    qint64 id = 0;
    QString idNum;
};

// What the clerk's windows show a moment before the save: read outside any transaction, so it may be
// stale by the time the save runs, as a window's is.
struct View {
    QList<Stay> confined;
    QList<Stay> dischargedToday;
    QList<Room> rooms;
    QList<Watcher> watchers;
    QDateTime now;

    static View read(const QSqlDatabase& d)
    {
        View v;
        v.now = db::toSeconds(db::serverNow(d));
        const auto stays = [&](const QString& where, const QVariantList& values) {
            QList<Stay> list;
            QSqlQuery q = db::exec(d,
                                   QStringLiteral("SELECT P.IDNum, P.HospNum, P.RoomID, P.ServiceID, P.MotherIDNum, "
                                                  "COALESCE(P.\"room-in\", 0), M.LastName, M.FirstName FROM "
                                                  "Patient_Data.tbPatient P LEFT OUTER JOIN Patient_Data.tbMaster M "
                                                  "ON M.HospNum = P.HospNum WHERE ") +
                                       where + QStringLiteral(" ORDER BY P.IDNum"),
                                   values);
            while (q.next())
                list << Stay{db::trimmedText(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                             db::trimmedText(q.value(3)), db::trimmedText(q.value(4)), q.value(5).toInt() == 1,
                             db::trimmedText(q.value(6)), db::trimmedText(q.value(7))};
            return list;
        };
        v.confined = stays(QStringLiteral("P.DcrDate IS NULL"), {});
        v.dischargedToday = stays(QStringLiteral("P.DcrDate >= ?"), {db::toDb(QDateTime(v.now.date(), QTime(0, 0)))});
        QSqlQuery r = db::exec(d, QStringLiteral("SELECT RoomID, BedsLeft FROM Build_File.tbCoRoom ORDER BY RoomID"));
        while (r.next())
            v.rooms << Room{db::trimmedText(r.value(0)), r.value(1).toInt()};
        r.finish();
        QSqlQuery w = db::exec(d, QStringLiteral("SELECT watcherID, IDNum FROM Patient_Data.tbAdmWatcherMaster "
                                                 "WHERE DCRDate IS NULL ORDER BY watcherID"));
        while (w.next())
            v.watchers << Watcher{w.value(0).toLongLong(), db::trimmedText(w.value(1))};
        return v;
    }
    std::optional<Stay> confinedStay(const QString& idNum) const
    {
        for (const Stay& s : confined)
            if (s.idNum == idNum)
                return s;
        return std::nullopt;
    }
    int bedsLeft(const QString& room) const
    {
        for (const Room& r : rooms)
            if (r.id == room)
                return r.bedsLeft;
        return 0;
    }
    bool hasWatcher(const QString& idNum) const
    {
        return std::any_of(watchers.cbegin(), watchers.cend(), [&](const Watcher& w) { return w.idNum == idNum; });
    }
    // Confined mothers with a baby rooming in.
    QList<Stay> mothersWithBabyIn() const
    {
        QList<Stay> out;
        for (const Stay& baby : confined)
            if (baby.roomingIn && !baby.mother.isEmpty())
                if (const std::optional<Stay> m = confinedStay(baby.mother);
                    m && std::none_of(out.cbegin(), out.cend(), [&](const Stay& s) { return s.idNum == m->idNum; }))
                    out << *m;
        return out;
    }
};

// A save's outcome: "saved", "refused:<why>", "failed:<kind of database error>"; nothing when the
// view held nothing to save (another save is picked).
using Outcome = std::optional<QString>;

QString errorKindName(db::ErrorKind k)
{
    switch (k) {
    case db::ErrorKind::Other: return QStringLiteral("other");
    case db::ErrorKind::Busy: return QStringLiteral("busy");
    case db::ErrorKind::LockTimeout: return QStringLiteral("lock-timeout");
    case db::ErrorKind::StatementTimeout: return QStringLiteral("statement-timeout");
    case db::ErrorKind::LostConnection: return QStringLiteral("lost-connection");
    case db::ErrorKind::UniqueViolation: return QStringLiteral("unique");
    case db::ErrorKind::CheckViolation: return QStringLiteral("check");
    case db::ErrorKind::DiskFull: return QStringLiteral("disk-full");
    case db::ErrorKind::ReadOnly: return QStringLiteral("read-only");
    case db::ErrorKind::IoError: return QStringLiteral("io");
    }
    return QStringLiteral("other");
}

// What a thrown save says: the refusals the saves throw by design (no bed left, a newborn's rooming
// in refused, a revocation refused, the admission gone or not discharged) or a failure by its kind.
QString outcomeOf(const std::exception& e, QString* detail)
{
    if (const auto* r = dynamic_cast<const revocations::RevokeRefused*>(&e)) {
        namespace T = revocations::Text;
        return QStringLiteral("refused:") + (r->text == T::OlderThan24Hours ? QStringLiteral("24-hours")
                                             : r->text == T::ClearTheBill   ? QStringLiteral("bill")
                                             : r->text == T::WithPayment    ? QStringLiteral("payment")
                                             : r->text.contains(QStringLiteral("revoked at another workstation"))
                                                 ? QStringLiteral("revoked")
                                                 : QStringLiteral("other"));
    }
    if (const auto* f = dynamic_cast<const admission::FieldError*>(&e); f && f->field() == u"Rooming-In")
        return QStringLiteral("refused:rooming-in");
    if (dynamic_cast<const admission::RecordChangedError*>(&e))
        return QStringLiteral("refused:changed");
    if (dynamic_cast<const admission::NumberRefused*>(&e))
        return QStringLiteral("refused:number");
    if (dynamic_cast<const RoomLedger::RoomChangedError*>(&e))
        return QStringLiteral("refused:room-changed");
    if (const auto* a = dynamic_cast<const AdmissionRefused*>(&e)) {
        if (a->status == admission::AdmissionSaveStatus::RoomChanged)
            return QStringLiteral("refused:room-changed");
        if (a->text.contains(QStringLiteral("A newborn rooms in only")))
            return QStringLiteral("refused:rooming-in");
        if (a->text.contains(QStringLiteral("has no bed left")))
            return QStringLiteral("refused:no-bed");
        *detail = a->text;
        return QStringLiteral("refused:other");
    }
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        const QString m = d->message();
        if (d->kind() == db::ErrorKind::Other) {
            if (m.contains(QStringLiteral("has no bed left")))
                return QStringLiteral("refused:no-bed");
            if (m.contains(QStringLiteral("is not discharged")))
                return QStringLiteral("refused:not-discharged");
            if (m.startsWith(QStringLiteral("There is no admission")))
                return QStringLiteral("refused:gone");
        }
        *detail = m;
        return QStringLiteral("failed:") + errorKindName(d->kind());
    }
    *detail = QString::fromUtf8(e.what());
    return QStringLiteral("failed:exception");
}

class Saver {
public:
    Saver(const QSqlDatabase& d, quint64 seed, int slot) : m_db(d), m_rng(seed), m_slot(slot) { }

    // The kinds of save, with how often each is picked.
    struct Kind {
        const char* name;
        int weight;
        Outcome (Saver::*save)(const View&);
    };
    static const std::vector<Kind>& kinds()
    {
        static const std::vector<Kind> all{
            {"transfer", 22, &Saver::transfer},        {"mother-move", 8, &Saver::motherMove},
            {"discharge", 14, &Saver::dischargeStay},  {"watcher-in", 12, &Saver::watcherIn},
            {"watcher-out", 10, &Saver::watcherOut},   {"revoke-adm", 7, &Saver::revokeAdmission},
            {"admission", 12, &Saver::admit},          {"newborn", 7, &Saver::newborn},
            {"revoke-dcr", 8, &Saver::revokeDischarge}, {"newborn-edit", 8, &Saver::newbornEdit}};
        return all;
    }

    // One save: the view read, a kind picked (new stays first while few are confined), its outcome
    // written as a line "R <kind> <outcome> <detail>" once it is known.
    void once(QTextStream& out)
    {
        QString kind = QStringLiteral("view");
        QString outcome;
        QString detail;
        try {
            const View v = View::read(m_db);
            for (int tries = 0; tries < 20 && outcome.isEmpty(); ++tries) {
                const Kind& k = pick(int(v.confined.size()));
                kind = QString::fromLatin1(k.name);
                if (const Outcome o = (this->*k.save)(v))
                    outcome = *o;
            }
            if (outcome.isEmpty())
                return;
        } catch (const std::exception& e) {
            outcome = outcomeOf(e, &detail);
        }
        detail.replace(u'\n', u' ').replace(u'\t', u' ');
        out << "R\t" << kind << '\t' << outcome << '\t' << detail.left(300) << Qt::endl;
    }

private:
    const Kind& pick(int confined)
    {
        const auto& all = kinds();
        const auto weight = [&](const Kind& k) {
            const QLatin1String name(k.name);
            const bool admits = name == QLatin1String("admission") || name == QLatin1String("newborn");
            if (confined < kLeastConfined)
                return admits || name == QLatin1String("revoke-dcr") ? k.weight * 4 : k.weight;
            if (confined > kMostConfined && admits)
                return 0;
            return k.weight;
        };
        int total = 0;
        for (const Kind& k : all)
            total += weight(k);
        int at = int(m_rng.bounded(total));
        for (const Kind& k : all) {
            at -= weight(k);
            if (at < 0)
                return k;
        }
        return all.front();
    }
    template <typename T> const T& any(const QList<T>& list)
    {
        return list.at(qsizetype(m_rng.bounded(int(list.size()))));
    }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    QString otherRoom(const View& v, const QString& than)
    {
        for (;;) {
            const QString room = any(v.rooms).id;
            if (room != than)
                return room;
        }
    }
    int next() { return ++m_n + m_slot * 1000000; }

    rooms::TransferRecord transferRecord(const Stay& s, const QString& to, const View& v)
    {
        rooms::TransferRecord r;
        r.idNum = s.idNum;
        r.hospNum = s.hospNum;
        r.lastName = s.lastName;
        r.firstName = s.firstName;
        r.oldRoom = s.room;
        r.oldRoomRate = QStringLiteral("900");
        r.newRoom = to;
        r.newRoomRate = QStringLiteral("900");
        r.transferDateText = dateTimeText(v.now);
        if (chance(10)) { // a fee leaves the stay with a bill, which stops its revocation later
            r.fee = Money::fromCentavos(15000);
            r.feeText = QStringLiteral("150");
        }
        r.reason = QStringLiteral("ROUNDS");
        r.employeeCode = kClerk;
        r.employeeName = kClerkName;
        r.logEmployeeCode = kClerk;
        r.hostName = QStringLiteral("BENCH-%1").arg(m_slot);
        // A full room (as the window saw it) is taken on an additional bed now and then.
        r.additionalBed = v.bedsLeft(to) == 0 && chance(40);
        r.roomFound = NewStay::found(v.bedsLeft(to), r.additionalBed);
        return r;
    }
    Outcome transferSaved(const rooms::TransferRecord& r)
    {
        classlib::Admission a([d = m_db] { return d; });
        const rooms::TransferResult t = rooms::SaveTransfer(m_db, a, r);
        switch (t.outcome) {
        case rooms::TransferOutcome::Saved: return QStringLiteral("saved");
        case rooms::TransferOutcome::NotRecorded: return QStringLiteral("refused:not-recorded");
        case rooms::TransferOutcome::RequestNotPending: return QStringLiteral("refused:request");
        case rooms::TransferOutcome::MovedMeanwhile: return QStringLiteral("refused:moved-meanwhile");
        case rooms::TransferOutcome::RoomingInRefused: return QStringLiteral("refused:rooming-in");
        case rooms::TransferOutcome::Revoked: return QStringLiteral("refused:revoked");
        case rooms::TransferOutcome::RoomChanged: return QStringLiteral("refused:room-changed");
        }
        return QStringLiteral("refused:other");
    }

    // A confined patient to another room. A newborn goes to its mother's room rooming in, or away from
    // her to a bed; anyone else now and then asks for Rooming-In, which the save refuses.
    Outcome transfer(const View& v)
    {
        if (v.confined.isEmpty())
            return std::nullopt;
        const Stay s = any(v.confined);
        QString to = otherRoom(v, s.room);
        bool roomingIn = chance(15);
        if (s.newborn()) {
            const std::optional<Stay> mother = v.confinedStay(s.mother);
            if (mother && !mother->room.isEmpty() && mother->room != s.room && chance(60)) {
                to = mother->room;
                roomingIn = true;
            } else {
                roomingIn = chance(25);
            }
        }
        rooms::TransferRecord r = transferRecord(s, to, v);
        r.roomingIn = roomingIn;
        if (roomingIn) {
            r.additionalBed = false;
            r.roomFound = RoomLedger::RoomFound::NotChecked;
        }
        return transferSaved(r);
    }

    // A mother moved to another room while her baby rooms in with her (the baby stays in its bassinet).
    Outcome motherMove(const View& v)
    {
        const QList<Stay> mothers = v.mothersWithBabyIn();
        if (mothers.isEmpty())
            return std::nullopt;
        const Stay m = any(mothers);
        return transferSaved(transferRecord(m, otherRoom(v, m.room), v));
    }

    // A discharge, half the time of a stay whose watcher is still in (the save refuses it).
    Outcome dischargeStay(const View& v)
    {
        QList<Stay> watched;
        for (const Stay& s : v.confined)
            if (v.hasWatcher(s.idNum))
                watched << s;
        const QList<Stay>& from = !watched.isEmpty() && chance(50) ? watched : v.confined;
        if (from.isEmpty())
            return std::nullopt;
        const Stay s = any(from);
        discharge::DischargeRecord r;
        r.idNum = s.idNum;
        r.hospNum = s.hospNum;
        r.lastName = s.lastName;
        r.firstName = s.firstName;
        r.sex = QStringLiteral("F");
        r.admStatus = QStringLiteral("Confined");
        r.doctorCode = QStringLiteral("DR001");
        r.roomID = s.room;
        r.resultID = QStringLiteral("1");
        r.dispositionID = QStringLiteral("1");
        r.howDischargeID = QStringLiteral("3");
        r.dischargeText = dateTimeText(v.now);
        r.admissionText = dateTimeText(v.now);
        r.transferDate = v.now.date();
        r.employeeCode = kClerk;
        r.logEmployeeCode = kClerk;
        classlib::Admission a([d = m_db] { return d; });
        switch (discharge::SaveDischarge(m_db, a, r).outcome) {
        case discharge::SaveOutcome::Saved: return QStringLiteral("saved");
        case discharge::SaveOutcome::WatcherStillIn: return QStringLiteral("refused:watcher");
        case discharge::SaveOutcome::AlreadyDischarged: return QStringLiteral("refused:already-discharged");
        case discharge::SaveOutcome::NotRecorded: return QStringLiteral("refused:not-recorded");
        case discharge::SaveOutcome::Revoked: return QStringLiteral("refused:revoked");
        }
        return QStringLiteral("refused:other");
    }

    // A watcher for a confined patient, mostly in the patient's room; an additional bed now and then
    // where the room was full.
    Outcome watcherIn(const View& v)
    {
        if (v.confined.isEmpty())
            return std::nullopt;
        const Stay s = any(v.confined);
        const QString room = s.room.isEmpty() || chance(30) ? any(v.rooms).id : s.room;
        const bool additional = v.bedsLeft(room) == 0 && chance(50);
        switch (watchers::AdmitWatcher(m_db, watcherOf(s.idNum, s.hospNum, room, additional, v.now, next(),
                                                       NewStay::found(v.bedsLeft(room), additional)))
                    .outcome) {
        case watchers::AdmitOutcome::Admitted: return QStringLiteral("saved");
        case watchers::AdmitOutcome::NotConfined: return QStringLiteral("refused:not-confined");
        case watchers::AdmitOutcome::Revoked: return QStringLiteral("refused:revoked");
        case watchers::AdmitOutcome::RoomClosed: return QStringLiteral("refused:room-closed");
        case watchers::AdmitOutcome::RoomChanged: return QStringLiteral("refused:room-changed");
        }
        return QStringLiteral("refused:other");
    }

    // A watcher discharged from the watcher window of a patient in the confined list: a watcher left
    // behind by a stay that has ended is out of the clerk's reach here, and stays for the checks to find.
    Outcome watcherOut(const View& v)
    {
        QList<Watcher> reachable;
        for (const Watcher& w : v.watchers)
            if (v.confinedStay(w.idNum))
                reachable << w;
        if (reachable.isEmpty())
            return std::nullopt;
        const Watcher w = any(reachable);
        switch (watchers::DischargeWatcher(m_db, w.id, w.idNum, v.now, kClerk).outcome) {
        case watchers::DischargeOutcome::Discharged: return QStringLiteral("saved");
        case watchers::DischargeOutcome::NotStaying: return QStringLiteral("refused:not-staying");
        case watchers::DischargeOutcome::Revoked: return QStringLiteral("refused:revoked");
        }
        return QStringLiteral("refused:other");
    }

    // Revoke Admission as the main window runs it once the clerk has answered, mostly of a stay whose
    // watchers still stay.
    Outcome revokeAdmission(const View& v)
    {
        QList<Stay> watched;
        for (const Stay& s : v.confined)
            if (v.hasWatcher(s.idNum))
                watched << s;
        const QList<Stay>& from = !watched.isEmpty() && chance(75) ? watched : v.confined;
        if (from.isEmpty())
            return std::nullopt;
        const Stay s = any(from);
        revocations::RevokeAdmissionRequest r;
        r.idNum = s.idNum;
        r.hospNum = s.hospNum;
        r.employeeCode = kClerk;
        r.employeeName = kClerkName;
        r.patientName = s.lastName + QStringLiteral(", ") + s.firstName;
        r.remarks = QStringLiteral("ROUNDS");
        revocations::RevokeAdmission(r);
        return QStringLiteral("saved");
    }

    // A new adult or obstetric patient into a random room (an additional bed now and then where it
    // was full).
    Outcome admit(const View& v)
    {
        const QString room = any(v.rooms).id;
        admitNew(m_db,
                 NewStay::adult(chance(30) ? kObstetrics : QStringLiteral("MED"), room,
                                v.bedsLeft(room) == 0 && chance(40), v.bedsLeft(room)),
                 next());
        return QStringLiteral("saved");
    }

    // A newborn of a confined mother: mostly rooming in with her in the room the view shows her in
    // (she may have moved since: the save refuses), else in a bed of the nursery.
    Outcome newborn(const View& v)
    {
        QList<Stay> mothers;
        for (const Stay& s : v.confined)
            if (s.service == kObstetrics && !s.room.isEmpty())
                mothers << s;
        if (mothers.isEmpty())
            return std::nullopt;
        const Stay m = any(mothers);
        const bool roomingIn = chance(75);
        admitNew(m_db, NewStay::newborn(m.idNum, roomingIn ? m.room : kNursery, roomingIn), next());
        return QStringLiteral("saved");
    }

    // Revoke Discharge of a stay discharged today, as the main window allows it.
    Outcome revokeDischarge(const View& v)
    {
        if (v.dischargedToday.isEmpty())
            return std::nullopt;
        // Half the time a newborn discharged while it roomed in, whose mother may have moved or left since.
        QList<Stay> babies;
        for (const Stay& b : v.dischargedToday)
            if (b.roomingIn && b.newborn())
                babies << b;
        const Stay s = any(!babies.isEmpty() && chance(50) ? babies : v.dischargedToday);
        revocations::RevokeDischargeRequest r;
        r.idNum = s.idNum;
        r.hospNum = s.hospNum;
        r.employeeCode = kClerk;
        r.employeeName = kClerkName;
        r.patientName = s.lastName + QStringLiteral(", ") + s.firstName;
        revocations::RevokeDischarge(r);
        return QStringLiteral("saved");
    }

    // A rooming-in newborn's admission edited as its form saves it (read first, saved in a transaction of its
    // own): its service changed from the newborn's, Rooming-In mostly unticked (a bed of the room, an
    // additional one now and then where it was full) and kept now and then, where the save should refuse it;
    // or its mother changed to another confined mother, wherever she is.
    Outcome newbornEdit(const View& v)
    {
        QList<Stay> babies;
        QList<Stay> mothers;
        for (const Stay& s : v.confined) {
            if (s.roomingIn && s.newborn())
                babies << s;
            if (s.service == kObstetrics)
                mothers << s;
        }
        if (babies.isEmpty())
            return std::nullopt;
        const Stay b = any(babies);
        std::optional<admission::AdmissionRecord> r = admission::ReadAdmissionRecord(m_db, b.idNum);
        if (!r)
            return QStringLiteral("refused:gone");
        if (mothers.isEmpty() || chance(60)) {
            r->ServiceID = QStringLiteral("MED");
            r->RoomIn = chance(25);
            r->AdditionalBed = !r->RoomIn && v.bedsLeft(b.room) == 0 && chance(60);
        } else {
            r->MotherIDNum = any(mothers).idNum;
        }
        admission::AdmissionSaveInput in;
        in.optHospPlan = 0;
        in.isAllowNewInsuranceHMOcondition = true;
        in.employeecode = kClerk;
        in.WorkstationNow = v.now;
        QString log;
        db::Transaction tx(m_db);
        admission::SaveAdmission(m_db, *r, in, log);
        tx.commit();
        return QStringLiteral("saved");
    }

    QSqlDatabase m_db;
    QRandomGenerator m_rng;
    int m_slot = 0;
    int m_n = 0;
};

struct WorkerArgs {
    int slot = 0;
    quint64 seed = 0;
    QString stopFile;
};

int workerMain(const db::ConnectionSettings& settings, const WorkerArgs& w)
{
    QTextStream out(stdout);
    ui::ScopedScriptedBoxes boxes;
    try {
        if (!logIn(settings, boxes.boxes, out))
            return 3;
        const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
        openLoginRow(d, QStringLiteral("BENCH-%1").arg(w.slot));
        Saver saver(d, w.seed, w.slot);
        while (!QFile::exists(w.stopFile))
            saver.once(out);
    } catch (const std::exception& e) {
        out << "FATAL " << e.what() << Qt::endl;
        return 3;
    }
    return 0;
}

// ---- The parent: the round, the kills, the checks ----

struct Options {
    db::Engine engine = db::Engine::SQLite;
    int processes = 8;
    std::optional<double> seconds; // with neither seconds nor saves given: 60 s
    std::optional<int> saves;
    int kills = 30;
    quint64 seed = 0;
};

class Round {
public:
    Round(const Options& o, const QString& stopFile, const QStringList& workerArgs, QTextStream& out)
        : m_o(o), m_stopFile(stopFile), m_workerArgs(workerArgs), m_out(out), m_rng(o.seed)
    {
    }

    // Counts by kind, then by outcome.
    QMap<QString, QMap<QString, int>> counts;
    QMap<QString, QString> firstFailure; // "kind outcome" -> the first message
    int saves = 0;
    int kills = 0;
    QStringList findings; // workers that ended by themselves, or would not stop
    double seconds = 0;

    void run()
    {
        QEventLoop loop;
        m_loop = &loop;
        m_clock.start();
        for (int slot = 0; slot < m_o.processes; ++slot)
            start(slot);
        // The kills: at random moments of the round, or after random numbers of saves.
        // With both given, the round ends at whichever comes first.
        if (m_o.saves) {
            for (int i = 0; i < m_o.kills; ++i)
                m_killAtSaves << int(m_rng.bounded(std::max(1, *m_o.saves)));
            std::sort(m_killAtSaves.begin(), m_killAtSaves.end());
        }
        if (m_o.seconds) {
            const int ms = int(*m_o.seconds * 1000);
            if (!m_o.saves)
                for (int i = 0; i < m_o.kills; ++i)
                    QTimer::singleShot(int(m_rng.bounded(std::max(1, ms))), &loop, [this] { killOne(); });
            QTimer::singleShot(ms, &loop, [this] { stop(); });
        }
        QTimer progress;
        QObject::connect(&progress, &QTimer::timeout, [this] {
            m_out << "  " << m_clock.elapsed() / 1000 << " s: " << saves << " saves, " << kills << " kills" << Qt::endl;
        });
        progress.start(10000);
        loop.exec();
        m_loop = nullptr;
    }

private:
    struct Worker {
        QProcess* process = nullptr;
        int slot = 0;
        int generation = 0;
        bool killed = false;
        QByteArray pending;
        QStringList said; // lines other than outcomes, for a report
    };

    void start(int slot)
    {
        auto* w = new Worker;
        w->slot = slot;
        w->generation = ++m_generations[slot];
        w->process = new QProcess;
        const quint64 seed = m_o.seed * 1000003 + quint64(slot) * 7919 + quint64(w->generation);
        w->process->setProgram(QCoreApplication::applicationFilePath());
        w->process->setArguments(m_workerArgs + QStringList{QStringLiteral("--worker"), QString::number(slot),
                                                            QStringLiteral("--worker-seed"), QString::number(seed)});
        QObject::connect(w->process, &QProcess::readyReadStandardOutput, [this, w] { readLines(w); });
        QObject::connect(w->process, &QProcess::finished,
                         [this, w](int code, QProcess::ExitStatus status) { ended(w, code, status); });
        m_live << w;
        w->process->start();
    }

    void readLines(Worker* w)
    {
        w->pending += w->process->readAllStandardOutput();
        qsizetype end;
        while ((end = w->pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(w->pending.left(end));
            w->pending.remove(0, end + 1);
            const QStringList parts = line.split(u'\t');
            if (parts.size() >= 3 && parts.at(0) == u"R") {
                ++counts[parts.at(1)][parts.at(2)];
                ++saves;
                const QString key = parts.at(1) + u' ' + parts.at(2);
                if (parts.size() > 3 && !parts.at(3).isEmpty() && !firstFailure.contains(key))
                    firstFailure.insert(key, parts.at(3));
                while (!m_killAtSaves.isEmpty() && saves >= m_killAtSaves.front()) {
                    m_killAtSaves.removeFirst();
                    killOne();
                }
                if (m_o.saves && saves >= *m_o.saves)
                    stop();
            } else if (!line.isEmpty()) {
                w->said << line;
            }
        }
    }

    void killOne()
    {
        if (m_stopping)
            return;
        QList<Worker*> running;
        for (Worker* w : m_live)
            if (!w->killed && w->process->state() == QProcess::Running)
                running << w;
        if (running.isEmpty())
            return;
        Worker* w = running.at(qsizetype(m_rng.bounded(int(running.size()))));
        w->killed = true;
        ::kill(pid_t(w->process->processId()), SIGKILL);
        ++kills;
        start(w->slot); // its replacement
    }

    void ended(Worker* w, int code, QProcess::ExitStatus status)
    {
        readLines(w);
        w->said << QString::fromUtf8(w->process->readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        if (!w->killed && (!m_stopping || code != 0 || status != QProcess::NormalExit)) {
            findings << QStringLiteral("worker %1 (start %2) ended by itself (%3, exit code %4)%5")
                            .arg(w->slot)
                            .arg(w->generation)
                            .arg(status == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited"))
                            .arg(code)
                            .arg(w->said.isEmpty() ? QString()
                                                   : QStringLiteral(": ") +
                                                         w->said.mid(w->said.size() - 5).join(QStringLiteral(" | ")));
            if (!m_stopping)
                start(w->slot);
        }
        m_live.removeAll(w);
        QObject::disconnect(w->process, nullptr, nullptr, nullptr);
        w->process->deleteLater();
        delete w;
        if (m_stopping && m_live.isEmpty() && m_loop)
            m_loop->quit();
    }

    void stop()
    {
        if (m_stopping)
            return;
        m_stopping = true;
        seconds = double(m_clock.elapsed()) / 1000;
        QFile word(m_stopFile);
        if (!word.open(QIODevice::WriteOnly))
            findings << QStringLiteral("the word to stop (%1) could not be written").arg(m_stopFile);
        if (m_live.isEmpty() && m_loop) {
            m_loop->quit();
            return;
        }
        // A worker that has not stopped two minutes after the word (a save stuck for good) is a finding.
        QTimer::singleShot(120000, m_loop, [this] {
            for (Worker* w : m_live) {
                findings << QStringLiteral("worker %1 (start %2) did not stop").arg(w->slot).arg(w->generation);
                w->killed = true;
                ::kill(pid_t(w->process->processId()), SIGKILL);
            }
        });
    }

    Options m_o;
    QString m_stopFile;
    QStringList m_workerArgs;
    QTextStream& m_out;
    QRandomGenerator m_rng;
    QElapsedTimer m_clock;
    QEventLoop* m_loop = nullptr;
    QList<Worker*> m_live;
    QMap<int, int> m_generations;
    QList<int> m_killAtSaves;
    bool m_stopping = false;
};

// ---- The checks ----

struct Check {
    QString name;
    QStringList violations; // one line per offending row
};

QStringList rowsOf(const QSqlDatabase& d, const QString& sql, const QVariantList& values,
                   const std::function<QString(const QSqlQuery&)>& line)
{
    QStringList out;
    QSqlQuery q = db::exec(d, sql, values);
    while (q.next())
        out << line(q);
    return out;
}

QList<Check> checkHospital(const QSqlDatabase& d)
{
    QList<Check> checks;
    const QList<RoomLedger::RoomCount> rooms = RoomLedger::occupancyOfAllRooms(d);

    Check drift{QStringLiteral("(1) room counters equal occupants"), {}};
    Check over{QStringLiteral("(2) regular occupants within TotalBeds"), {}};
    for (const RoomLedger::RoomCount& r : rooms) {
        if (r.drifted())
            drift.violations << QStringLiteral("room %1: BedsLeft %2, AdditionalBed %3 stored; %4 free, %5 on "
                                               "additional beds counted")
                                    .arg(r.roomID)
                                    .arg(r.bedsLeft)
                                    .arg(r.additionalBeds)
                                    .arg(r.counted.freeBeds())
                                    .arg(r.counted.additional);
        if (r.counted.regular > r.counted.totalBeds) {
            QStringList who;
            QSqlQuery q = db::exec(d,
                                   QStringLiteral("SELECT 'admission ' || P.IDNum FROM Patient_Data.tbPatient P "
                                                  "WHERE ") +
                                       RoomLedger::occupiesBedCondition(QStringLiteral("P")) +
                                       QStringLiteral(" AND UPPER(TRIM(COALESCE(P.BedKind, ''))) <> 'A' AND "
                                                      "P.RoomID = ? UNION ALL SELECT 'watcher ' || "
                                                      "CAST(W.watcherID AS VARCHAR(20)) FROM "
                                                      "Patient_Data.tbAdmWatcherMaster W WHERE ") +
                                       RoomLedger::watcherHoldsBedCondition(QStringLiteral("W")) +
                                       QStringLiteral(" AND TRIM(COALESCE(W.AdditionalBed, '')) <> '1' AND "
                                                      "W.RoomID = ?"),
                                   {r.roomID, r.roomID});
            while (q.next())
                who << q.value(0).toString();
            over.violations << QStringLiteral("room %1: %2 on regular beds, %3 beds: %4")
                                   .arg(r.roomID)
                                   .arg(r.counted.regular)
                                   .arg(r.counted.totalBeds)
                                   .arg(who.join(QStringLiteral(", ")));
        }
    }
    checks << drift << over;

    checks << Check{
        QStringLiteral("(3) no watcher of a stay that is not confined"),
        rowsOf(d,
               QStringLiteral(
                   "SELECT W.watcherID, W.IDNum, W.RoomID, W.AdditionalBed, "
                   "CASE WHEN P.IDNum IS NOT NULL THEN 'discharged' "
                   "WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient_Revoke R WHERE R.IDNum = W.IDNum) "
                   "THEN 'revoked' ELSE 'missing' END "
                   "FROM Patient_Data.tbAdmWatcherMaster W LEFT OUTER JOIN Patient_Data.tbPatient P "
                   "ON P.IDNum = W.IDNum WHERE W.DCRDate IS NULL AND NOT EXISTS (SELECT 1 FROM "
                   "Patient_Data.tbPatient C WHERE C.IDNum = W.IDNum AND C.DcrDate IS NULL) ORDER BY W.watcherID"),
               {}, [](const QSqlQuery& q) {
                   return QStringLiteral("watcher %1 of admission %2 (%3), holding %4 bed of room %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(4).toString(),
                            q.value(3).toString() == u"1" ? QStringLiteral("an additional")
                                                          : QStringLiteral("a regular"),
                            q.value(2).toString());
               })};

    checks << Check{QStringLiteral("(4) only newborns (service 13) room in"),
                    rowsOf(d,
                           QStringLiteral("SELECT IDNum, ServiceID, RoomID, DcrDate FROM Patient_Data.tbPatient "
                                          "WHERE \"room-in\" = 1 AND COALESCE(TRIM(ServiceID), '') <> ? "
                                          "ORDER BY IDNum"),
                           {RoomLedger::kNewbornServiceCode}, [](const QSqlQuery& q) {
                               return QStringLiteral("admission %1 (service %2, room %3, %4) rooms in")
                                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                        q.value(3).isNull() ? QStringLiteral("confined")
                                                            : QStringLiteral("discharged"));
                           })};

    Check duplicates{QStringLiteral("(5) no number given twice"),
                     rowsOf(d,
                            QStringLiteral("SELECT N.IDNum, COUNT(*) FROM (SELECT IDNum FROM Patient_Data.tbPatient "
                                           "UNION ALL SELECT IDNum FROM Patient_Data.tbPatient_Revoke) N "
                                           "GROUP BY N.IDNum HAVING COUNT(*) > 1 ORDER BY N.IDNum"),
                            {}, [](const QSqlQuery& q) {
                                return QStringLiteral("admission number %1 given %2 times")
                                    .arg(q.value(0).toString(), q.value(1).toString());
                            })};
    duplicates.violations << rowsOf(
        d,
        QStringLiteral("SELECT watcherID, COUNT(*) FROM Patient_Data.tbAdmWatcherMaster "
                       "GROUP BY watcherID HAVING COUNT(*) > 1 ORDER BY watcherID"),
        {}, [](const QSqlQuery& q) {
            return QStringLiteral("watcher number %1 given %2 times").arg(q.value(0).toString(), q.value(1).toString());
        });
    checks << duplicates;
    return checks;
}

QString engineName(db::Engine e)
{
    return e == db::Engine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage, CommandLine::Folder::None);
    QTextStream out(stdout);
    Options o;
    const QString engine = args.take(QStringLiteral("--engine")).value_or(QStringLiteral("sqlite")).toLower();
    if (const auto n = args.take(QStringLiteral("--processes")))
        o.processes = std::max(1, n->toInt());
    if (const auto s = args.take(QStringLiteral("--seconds")))
        o.seconds = std::max(1.0, s->toDouble());
    if (const auto n = args.take(QStringLiteral("--saves")))
        o.saves = std::max(1, n->toInt());
    if (!o.saves && !o.seconds)
        o.seconds = 60;
    if (const auto k = args.take(QStringLiteral("--kills")))
        o.kills = std::max(0, k->toInt());
    o.seed = args.take(QStringLiteral("--seed"))
                 .value_or(QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000))
                 .toULongLong();
    const std::optional<QString> worker = args.take(QStringLiteral("--worker"));
    const std::optional<QString> workerSeed = args.take(QStringLiteral("--worker-seed"));
    const std::optional<QString> folderArg = args.take(QStringLiteral("--folder"));
    const std::optional<QString> stopArg = args.take(QStringLiteral("--stop-file"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    if (engine.startsWith(QStringLiteral("postgres")))
        o.engine = db::Engine::PostgreSQL;
    else if (engine != u"sqlite") {
        QTextStream(stderr) << "Unknown engine " << engine << ".\n\n" << kBenchUsage;
        return 2;
    }
    if (o.engine == db::Engine::PostgreSQL && qEnvironmentVariableIsEmpty("QUORVANDE_PG_PORT")) {
        out << "PostgreSQL: QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, QUORVANDE_PG_USER) must name the server."
            << Qt::endl;
        return 2;
    }
    // The bench clerk's password hash is made at the least cost libsodium takes (the cost is kept in the
    // hash): every worker started logs in, and the round times saves, not log-ins.
    user::setHashCost(user::minimumHashCost());

    if (worker) {
        // A worker: the parent's settings folder and lock file come with its environment.
        QCoreApplication::setApplicationName(QStringLiteral("QuorvandeBench"));
        QCoreApplication::setOrganizationName(QStringLiteral("QuorvandeBench"));
        db::readLocalZoneOnce();
        return workerMain(
            settingsFor(o.engine, folderArg.value_or(QString())),
            {worker->toInt(), workerSeed.value_or(QStringLiteral("1")).toULongLong(), stopArg.value_or(QString())});
    }

    Scratch scratch{QString()};
    QDir().mkpath(scratch.folder);
    const QString stopFile = QDir(scratch.folder).filePath(QStringLiteral("stop"));
    db::ConnectionSettings settings;
    ui::ScopedScriptedBoxes boxes;
    try {
        if (o.engine == db::Engine::PostgreSQL) {
            settings = settingsFor(o.engine, {});
            ensurePostgresDatabase(kPgDatabase);
            auto conn = db::Connection::open(settings);
            db::dropPostgresSchemas(conn->database());
            db::createSchema(conn->database());
        } else {
            settings = settingsFor(o.engine, scratch.folder);
            db::createSchema(db::Connection::open(settings)->database());
        }
        {
            auto conn = db::Connection::open(settings);
            codeTables(conn->database());
            addClerk(conn->database());
        }
        if (!logIn(settings, boxes.boxes, out))
            return 2;
        const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
        openLoginRow(d, QStringLiteral("BENCH"));
        makeHospital(d, out);
    } catch (const std::exception& e) {
        out << "The set-up failed: " << e.what() << Qt::endl;
        return 2;
    }

    out << "round: " << engineName(o.engine) << ", " << o.processes << " processes, "
        << (o.saves ? QStringLiteral("%1 saves").arg(*o.saves) : QStringLiteral("%1 s").arg(*o.seconds)) << ", "
        << o.kills << " kills, seed " << o.seed << Qt::endl;
    Round round(o, stopFile,
                {QStringLiteral("--engine"), engineName(o.engine).toLower(), QStringLiteral("--folder"), scratch.folder,
                 QStringLiteral("--stop-file"), stopFile},
                out);
    round.run();

    // The saves by kind and outcome.
    out << "saves by kind and outcome (" << round.saves << " in " << QString::number(round.seconds, 'f', 1)
        << " s):" << Qt::endl;
    QStringList summaryKinds;
    for (auto k = round.counts.cbegin(); k != round.counts.cend(); ++k) {
        int saved = 0;
        int refused = 0;
        int failed = 0;
        QStringList parts;
        for (auto o2 = k.value().cbegin(); o2 != k.value().cend(); ++o2) {
            parts << QStringLiteral("%1 %2").arg(o2.key()).arg(o2.value());
            if (o2.key() == u"saved")
                saved += o2.value();
            else if (o2.key().startsWith(u"refused"))
                refused += o2.value();
            else
                failed += o2.value();
        }
        out << "  " << k.key().leftJustified(13) << parts.join(QStringLiteral(", ")) << Qt::endl;
        summaryKinds << QStringLiteral("%1 %2/%3/%4").arg(k.key()).arg(saved).arg(refused).arg(failed);
    }
    for (auto f = round.firstFailure.cbegin(); f != round.firstFailure.cend(); ++f)
        out << "  first " << f.key() << ": " << f.value() << Qt::endl;
    for (const QString& f : round.findings)
        out << "FINDING: " << f << Qt::endl;

    // The checks, on a connection of its own made after every worker has stopped.
    QList<Check> checks;
    try {
        auto conn = db::Connection::open(settings);
        checks = checkHospital(conn->database());
    } catch (const std::exception& e) {
        out << "The checks failed: " << e.what() << Qt::endl;
        return 1;
    }
    bool sound = round.findings.isEmpty();
    QStringList violations;
    out << "checks:" << Qt::endl;
    for (const Check& c : checks) {
        out << "  " << c.name << ": " << (c.violations.isEmpty() ? QStringLiteral("holds") : QStringLiteral("FAILS"))
            << " (" << c.violations.size() << ")" << Qt::endl;
        for (const QString& v : c.violations)
            out << "      " << v << Qt::endl;
        violations << QString::number(c.violations.size());
        sound = sound && c.violations.isEmpty();
    }
    out << "summary: engine " << engineName(o.engine) << ", processes " << o.processes << ", seconds "
        << QString::number(round.seconds, 'f', 1) << ", saves " << round.saves
        << " (saved/refused/failed: " << summaryKinds.join(QStringLiteral(", ")) << "), kills " << round.kills
        << ", workers ended by themselves " << round.findings.size()
        << ", violations (1)-(5): " << violations.join(u' ') << " -> " << (sound ? "sound" : "FAULT") << Qt::endl;
    return sound ? 0 : 1;
}
