#include "datagen.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "services/DemoDatabase.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace datagen {

namespace {

const char* const kLastNames[] = {
    "DELA CRUZ", "SANTOS",   "REYES",      "GARCIA",   "MENDOZA",   "BAUTISTA",     "VILLANUEVA",   "RAMOS",
    "AQUINO",    "CASTILLO", "PEÑA",       "NUÑEZ",    "MAGBANUA",  "DIMACULANGAN", "PANGILINAN",   "MACAPAGAL",
    "SORIANO",   "NAVARRO",  "TOLENTINO",  "SALVADOR", "DE GUZMAN", "GONZALES",     "FERNANDEZ",    "LOPEZ",
    "CRUZ",      "DIZON",    "MERCADO",    "AGUILAR",  "TORRES",    "RIVERA",       "FLORES",       "CORPUZ",
    "MANALO",    "ESPIRITU", "LACSON",     "OCAMPO",   "ZAMORA",    "MALLARI",      "BUENAVENTURA", "ESGUERRA",
    "DUMLAO",    "PASCUAL",  "IBARRA",     "O'HARA",   "VALDEZ",    "PADILLA",      "SANTIAGO",     "DE LEON",
    "MACARAEG",  "TAN",      "GATCHALIAN", "ESTRADA",  "ABELLA",    "YAP",          "CHUA",         "ONG",
    "LIM",       "SY",       "TIU",        "CO",       "UY",        "VILLAR",       "DELOS SANTOS", "QUIZON",
    "DE VERA",   "PEREZ",    "SALAZAR",    "CABRERA",  "MARQUEZ",   "ROXAS",        "LAUREL",       "QUIRINO",
    "ENRIQUEZ",  "DAVID",    "SISON",      "BERNARDO", "CATAPANG",  "MAGSAYSAY",    "BONIFACIO",    "MABINI"};
const char* const kFirstNames[] = {
    "JUAN",     "MARIA",      "JOSE",     "ANA",      "ROBERTO",   "CARMELITA", "FRANCISCO", "CONCEPCION", "PATRICIA",
    "BENIGNO",  "ROSARIO",    "EMMANUEL", "LIGAYA",   "DANILO",    "KRISTINE",  "ARNEL",     "ESPERANZA",  "GABRIEL",
    "ANGELICA", "RENATO",     "MARICAR",  "NOEL",     "IMELDA",    "ALFREDO",   "JASMINE",   "TEODORO",    "REGINA",
    "MARK",     "FLORDELIZA", "VICENTE",  "CRISTINA", "EDUARDO",   "NORMA",     "JERICHO",   "AMPARO",     "RICARDO",
    "JOCELYN",  "WILFREDO",   "PERLA",    "JOSEPH",   "ROSALINDA", "HENRY",     "MELISSA",   "RAYMOND",    "GRACE",
    "ANDRES",   "VIRGINIA",   "BENJAMIN", "JENNIFER", "MANUEL"};
constexpr int kLast = sizeof(kLastNames) / sizeof(kLastNames[0]);
constexpr int kFirst = sizeof(kFirstNames) / sizeof(kFirstNames[0]);

// One prepared statement, run row after row.
class Inserter {
public:
    Inserter(const QSqlDatabase& db, const QString& sql) : m_q(db)
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(sql))
            throw db::DbError(m_q.lastError().text(), sql);
        m_sql = sql;
    }
    void run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        if (!m_q.exec())
            throw db::DbError(m_q.lastError().text(), m_sql);
    }

private:
    QSqlQuery m_q;
    QString m_sql;
};

QString num(qint64 n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The generated day: the history runs up to its morning.
const QDateTime kNow(QDate(2026, 12, 13), QTime(8, 0));

// A station of 30 rooms: three suites and nine private rooms of one bed, eight semi-private rooms of
// two, nine wards of four and a bed of intensive care.
constexpr int kRoomsPerStation = 30;
constexpr int kBedsPerStation = 65;
// The nights a stay of the history lasts on average, newborns (who take no bed) counted as none.
constexpr double kNightsPerAdmission = 3.9;

// Rooms after..after+count-1 (from 0) and their stations, kRoomsPerStation rooms a station: nurse
// station NS1 holds rooms 0101 to 0130, NS2 rooms 0201 to 0230, and so on.
void addRooms(const QSqlDatabase& d, int after, int count)
{
    Inserter st(d, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES (?, ?, 'A')"));
    Inserter rm(d, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                  "OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus, Status) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'VC', 'A')"));
    for (int i = after; i < after + count; ++i) {
        const int station = i / kRoomsPerStation + 1;
        const int n = i % kRoomsPerStation;
        if (n == 0 || i == after)
            st.run({QStringLiteral("NS%1").arg(station), QStringLiteral("NURSE STATION %1").arg(station)});
        const char* acc = n < 3 ? "SUI" : n < 12 ? "PRV" : n < 20 ? "SPR" : n < 29 ? "WRD" : "ICU";
        const int beds = (n >= 12 && n < 20) ? 2 : (n >= 20 && n < 29) ? 4 : 1;
        const double rate = n < 3 ? 6500 : n < 12 ? 3500 : n < 20 ? 2200 : n < 29 ? 900 : 8000;
        const QString id =
            QStringLiteral("%1%2").arg(station, 2, 10, QLatin1Char('0')).arg(n + 1, 2, 10, QLatin1Char('0'));
        rm.run({id, QStringLiteral("NS%1").arg(station), QString::fromLatin1(acc), rate, rate, beds, beds});
    }
}

// The stations take the services of the demo's four wards in turn (medicine, surgery, pediatrics,
// obstetrics and gynecology).
QHash<QString, QString> wardsOf(int stations)
{
    QHash<QString, QString> wards;
    for (int i = 1; i <= stations; ++i)
        wards.insert(QStringLiteral("NS%1").arg(i), QStringLiteral("NS%1").arg((i - 1) % 4 + 1));
    return wards;
}

// The demo's code tables that the history's rows name (services, admission types and notices,
// packages, companies and HMOs, classes, religions, results and dispositions, PhilHealth member
// types, the hospitals referred to), from schema/demo.sql.
void addDemoCodes(const QSqlDatabase& d)
{
    static const QStringList tables{
        QStringLiteral("Build_File.tbCoAdmissionType"), QStringLiteral("Build_File.tbCoCivilStatus"),
        QStringLiteral("Build_File.tbCoCompany"),       QStringLiteral("Build_File.tbCoDisposition"),
        QStringLiteral("Build_File.tbCoMedicareType"),  QStringLiteral("Build_File.tbCoNationality"),
        QStringLiteral("Build_File.tbCoNoticeOfAdm"),   QStringLiteral("Build_File.tbCoPackage"),
        QStringLiteral("Build_File.tbCoPatientClass"),  QStringLiteral("Build_File.tbCoReferredFrom"),
        QStringLiteral("Build_File.tbCoRelationship"),  QStringLiteral("Build_File.tbCoReligion"),
        QStringLiteral("Build_File.tbCoService"),       QStringLiteral("Build_File.tbCoStayType"),
        QStringLiteral("Patient_Data.tbAdmResult"),     QStringLiteral("Patient_Data.tbAdmDisposition")};
    const QStringList statements = db::splitScript(db::Dialect(d).translateSchema(db::schemaFile(QStringLiteral("demo"))));
    for (const QString& st : statements)
        for (const QString& table : tables)
            if (st.startsWith(QStringLiteral("INSERT INTO ") + table + QLatin1Char(' '))) {
                db::exec(d, st);
                break;
            }
}

// The most patients in at a midnight (newborns excluded, as the census excludes them), from the
// admission rows: in at midnight M when admitted before M and not discharged before it.
void checkMidnights(const QSqlDatabase& d, Report& rep)
{
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT AdmDate, DcrDate FROM Patient_Data.tbPatient "
                                             "WHERE COALESCE(ServiceID, '') <> '13' AND AdmDate IS NOT NULL"));
    std::vector<std::pair<QDate, QDate>> spans; // the midnights from..to (the midnight opening each day)
    QDate first, last;
    while (q.next()) {
        const QDate from = db::fromDb(q.value(0)).date().addDays(1);
        const QDateTime out = db::fromDb(q.value(1));
        const QDate to = out.isValid() ? out.date() : std::max(kNow.date(), from);
        if (to < from)
            continue;
        spans.emplace_back(from, to);
        first = first.isValid() ? std::min(first, from) : from;
        last = last.isValid() ? std::max(last, to) : to;
    }
    rep.beds = db::scalar(d, QStringLiteral("SELECT SUM(TotalBeds) FROM Build_File.tbCoRoom")).toInt();
    if (spans.empty())
        return;
    std::vector<int> change(size_t(first.daysTo(last)) + 2, 0);
    for (const auto& [from, to] : spans) {
        ++change[size_t(first.daysTo(from))];
        --change[size_t(first.daysTo(to)) + 1];
    }
    int in = 0;
    for (size_t i = 0; i + 1 < change.size(); ++i) {
        in += change[i];
        if (in > rep.busiestMidnight) {
            rep.busiestMidnight = in;
            rep.busiestMidnightDay = first.addDays(qint64(i));
        }
        rep.midnightsOverBeds += in > rep.beds ? 1 : 0;
    }
}

} // namespace

Report fill(const QSqlDatabase& d, const Sizes& s)
{
    QElapsedTimer timer;
    timer.start();
    Report rep;
    QRandomGenerator rng(s.seed);
    db::createSchema(d);
    // Without TZ the C library reads the zone file again at every local time it converts, a third
    // of the history's time: the zone is named once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
    // SQLite keeps the pages it writes in memory and does not wait for the disk (a database cut off
    // half made is made again).
    if (db::engineOf(d) == db::Engine::SQLite)
        for (const QString& hdb : db::hospitalDatabases()) {
            db::exec(d, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".cache_size = -131072"));
            db::exec(d, QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".synchronous = OFF"));
        }

    // Rooms enough for the confined patients at about four beds taken in five; the history's days
    // as many as bring the census at the generated day's morning near them.
    const int confined = std::clamp(s.confined, 1, std::max(1, s.admissions));
    const int stationsWanted = (confined * 5 / 4 + kBedsPerStation - 1) / kBedsPerStation;
    const int roomCount = std::max(s.rooms, stationsWanted * kRoomsPerStation);
    const int stations = std::max(1, (roomCount + kRoomsPerStation - 1) / kRoomsPerStation);
    {
        db::Transaction tx(d);
        addDemoCodes(d);
        Inserter ac(d, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, "
                                      "IsSpecialCare) VALUES (?, ?, 'A', ?)"));
        for (const auto& [id, name] : {std::pair{"PRV", "PRIVATE"},
                                       {"SPR", "SEMI-PRIVATE"},
                                       {"WRD", "WARD"},
                                       {"SUI", "SUITE"},
                                       {"ICU", "INTENSIVE CARE UNIT"}})
            ac.run({QString::fromLatin1(id), QString::fromLatin1(name), qstrcmp(id, "ICU") == 0 ? 1 : 0});
        // The demo's services, and obstetrics under the code the day's admissions give it.
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) "
                                   "VALUES ('OB', 'OBSTETRICS', 'A') ON CONFLICT (ServiceID) DO NOTHING"));
        Inserter dr(
            d, QStringLiteral(
                   "INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES (?, ?, ?, 'A')"));
        for (int i = 1; i <= 200; ++i)
            dr.run({QStringLiteral("DR%1").arg(i, 3, 10, QLatin1Char('0')),
                    QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    QString::fromUtf8(kFirstNames[rng.bounded(kFirst)])});
        addRooms(d, 0, roomCount);
        tx.commit();
    }
    rep.stations = stations;
    rep.rooms = roomCount;

    // The admissions, as the demo's history makes them: the stations take the services of the demo's
    // four in turn (medicine, surgery, pediatrics, obstetrics and gynecology).
    history::Plan plan;
    plan.today = kNow.date();
    plan.now = kNow;
    plan.first = plan.today.addDays(
        -std::max<qint64>(2, qint64(std::llround(double(s.admissions) * kNightsPerAdmission / confined))));
    plan.seed = s.seed;
    plan.admissions = s.admissions;
    plan.lastIdNum = s.admissions;
    plan.hospNumWidth = 8;
    plan.patients = s.patients;
    // Newborns and revoked admissions bring about one patient in twelve; of the others, as many
    // come back as the patients leave over (a patient looked for is found about four times in five).
    const double newShare = (double(s.patients) - 0.08 * s.admissions) / (0.93 * std::max(1, s.admissions));
    plan.returningPercent = std::clamp(int(std::lround((1.0 - newShare) * 100 / 0.8)), 18, 95);
    plan.wards = wardsOf(stations);
    plan.bills = s.billingLines > 0;
    rep.history = history::write(d, plan);
    rep.admissions = rep.history.admissions;
    rep.confined = rep.history.confined;
    rep.billingLines = rep.history.billingLines;
    rep.days = int(plan.first.daysTo(plan.today));

    db::Transaction tx(d);
    // The rest of the patients are on file from before, without an admission.
    {
        const int made = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt();
        Inserter pt(d,
                    QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                   "BirthDate, PatientStatus, CardNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate oldest(1930, 1, 1);
        for (int i = made + 1; i <= s.patients; ++i) {
            const QDate birth = oldest.addDays(rng.bounded(35000));
            pt.run({num(i, 8), QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    QString::fromUtf8(kFirstNames[rng.bounded(kFirst)]),
                    QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    rng.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"), db::toDb(birth),
                    rng.bounded(500) == 0 ? QVariant(QStringLiteral("B")) : QVariant(QMetaType::fromType<QString>()),
                    rng.bounded(10) == 0 ? QVariant(QStringLiteral("SC-%1").arg(i))
                                         : QVariant(QMetaType::fromType<QString>())});
        }
        rep.patients = std::max(made, s.patients);
    }
    // The confined patients' beds taken on the rooms' counters; a few may go home (the nurse's
    // notice) and a few have more than one diagnosis.
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = TotalBeds - (SELECT COUNT(*) FROM "
                               "Patient_Data.tbPatient P WHERE P.RoomID = Build_File.tbCoRoom.RoomID AND P.DcrDate IS "
                               "NULL AND COALESCE(P.ServiceID, '') <> '13'), RoomStatus = 'OC' WHERE RoomID IN "
                               "(SELECT RoomID FROM Patient_Data.tbPatient WHERE DcrDate IS NULL)"));
    {
        QStringList in;
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL "
                                                 "ORDER BY IDNum"));
        while (q.next())
            in << q.value(0).toString();
        Inserter dn(
            d, QStringLiteral(
                   "INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus) VALUES (?, ?, ?)"));
        Inserter pp(d, QStringLiteral("INSERT INTO Station.tbPatientProblem (IDNum, Problem, AllowSeparateClaim) "
                                      "VALUES (?, 'DIAGNOSIS', ?)"));
        for (const QString& idNum : in) {
            if (rng.bounded(12) == 0) {
                dn.run({idNum, db::toDb(kNow.addSecs(-1800)), QStringLiteral("A")});
                if (rng.bounded(3) == 0)
                    dn.run({idNum, db::toDb(kNow.addSecs(-900)), QStringLiteral("A")});
            }
            if (rng.bounded(8) == 0)
                pp.run({idNum, rng.bounded(3) == 0 ? 1 : 0});
        }
    }
    tx.commit();
    // The program draws new hospital, admission, control and newborn numbers from its counters: they
    // go on from the highest numbers written here, as a hospital's own would.
    demo::continueNumbers(d);
    checkMidnights(d, rep);
    if (s.requests > 0) {
        addRequests(d, s, s.requests);
        rep.requests = s.requests;
    }
    if (s.pending > 0) {
        addPendingRequests(d, s, s.pending);
        rep.pending = s.pending;
    }
    rep.milliseconds = timer.elapsed();
    return rep;
}

qint64 addRequests(const QSqlDatabase& d, const Sizes& s, int perKind)
{
    QElapsedTimer timer;
    timer.start();
    // A generator of its own, so that the rest of the data stays that of the same seed without them.
    QRandomGenerator rng(s.seed + 2);
    QStringList rooms;
    QVariantList stations;
    QVariantList rates;
    {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT RoomID, StationID, RoomRate FROM Build_File.tbCoRoom"));
        while (q.next()) {
            rooms << q.value(0).toString();
            stations << q.value(1);
            rates << q.value(2);
        }
    }
    if (rooms.isEmpty() || s.admissions < 1 || s.patients < 1)
        throw std::runtime_error("addRequests: the database has no rooms or admissions");
    const QVariant none(QMetaType::fromType<QString>());
    // Everything happened before the generated day (2026-12-13 08:00), within ten years.
    const QDateTime start(QDate(2016, 12, 13), QTime(0, 0));
    const qint64 span = start.secsTo(QDateTime(QDate(2026, 12, 12), QTime(20, 0)));
    const auto when = [&] { return start.addSecs(qint64(rng.generateDouble() * double(span))); };
    const auto admission = [&] { return num(1 + rng.bounded(s.admissions), 8); };
    const auto employee = [&] { return QStringLiteral("N%1").arg(1 + rng.bounded(90), 3, 10, QLatin1Char('0')); };

    db::Transaction tx(d);
    {
        Inserter visit(d, QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, "
                                         "DcrDate, OPDStatus, HosPlan) VALUES (?, ?, ?, ?, ?, 'A', 'P')"));
        Inserter request(d, QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, "
                                           "RequestBy, RequestDate, RecordStatus, AdmDate, IDNum, AdmittedBy, RoomID, "
                                           "Diagnosis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= perKind; ++i) {
            // Two in three from the emergency room; one in twenty revoked, the others served.
            const bool er = rng.bounded(3) != 0;
            const QString visitNum = QStringLiteral("%1-G%2").arg(er ? "ER" : "OPD", num(i, 7));
            const QString hospNum = num(1 + rng.bounded(s.patients), 8);
            const QDateTime asked = when();
            const QDateTime admitted = asked.addSecs(1800 + rng.bounded(7200));
            const bool revoked = rng.bounded(20) == 0;
            visit.run({visitNum, hospNum, er ? QVariant(QStringLiteral("ER-G%1").arg(num(i, 7))) : none,
                       db::toDb(asked.addSecs(-3600)), db::toDb(revoked ? asked.addSecs(3600) : admitted)});
            request.run({hospNum, visitNum, employee(), db::toDb(asked),
                         revoked ? QStringLiteral("R") : QStringLiteral("S"), revoked ? none : db::toDb(admitted),
                         revoked ? none : QVariant(admission()), revoked ? none : QVariant(QStringLiteral("1001")),
                         revoked ? none : QVariant(rooms.at(rng.bounded(int(rooms.size())))),
                         QStringLiteral("FOR ADMISSION")});
        }
    }
    {
        Inserter newborn(d, QStringLiteral("INSERT INTO Station.tbNewBornRegistration (IDNum, Status, LastName, "
                                           "Firstname, Gender, Weight, WeightUnit, Height, AdmissionDateTime, "
                                           "NameofMother, AdmittingNurse, MotherIDnum, AcceptedDateTime) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 'G', '50', ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= perKind; ++i) {
            const bool boy = rng.bounded(2) == 0;
            const bool revoked = rng.bounded(25) == 0;
            const QDateTime born = when();
            const QString lastName = QString::fromUtf8(kLastNames[rng.bounded(kLast)]);
            newborn.run({QStringLiteral("NB-G%1").arg(num(i, 7)), revoked ? QStringLiteral("R") : QStringLiteral("O"),
                         lastName, boy ? QStringLiteral("BABY BOY") : QStringLiteral("BABY GIRL"),
                         boy ? QStringLiteral("M") : QStringLiteral("F"), QString::number(2500 + rng.bounded(1500)),
                         db::toDb(born),
                         lastName + QStringLiteral(", ") + QString::fromUtf8(kFirstNames[rng.bounded(kFirst)]),
                         employee(), admission(), revoked ? none : db::toDb(born.addSecs(7200))});
        }
    }
    {
        Inserter notice(d,
                        QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus, "
                                       "BilledDate, PaidDate, NurseID, Remarks, BillUpTo) "
                                       "VALUES (?, ?, 'A', ?, ?, ?, 'MAY GO HOME', ?)"));
        for (int i = 1; i <= perKind; ++i) {
            const QDateTime noticed = when();
            const QDateTime billed = noticed.addSecs(1800 + rng.bounded(14400));
            const bool paid = rng.bounded(5) != 0;
            notice.run({admission(), db::toDb(noticed), db::toDb(billed),
                        paid ? db::toDb(billed.addSecs(600 + rng.bounded(7200))) : none, employee(), db::toDb(billed)});
        }
    }
    {
        Inserter transfer(d,
                          QStringLiteral("INSERT INTO Station.tbRoomTransferRequest (IDNum, OldRoomID, OldStationID, "
                                         "NewRoomID, OldRoomRate, Reason, RequestDate, RequestBy, RecordStatus, "
                                         "ProcessBy, ProcessDate, RevokeBy, RevokeDate) "
                                         "VALUES (?, ?, ?, ?, ?, 'PATIENT REQUEST', ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= perKind; ++i) {
            const int n = int(rooms.size());
            const int from = int(rng.bounded(n));
            const int to = n > 1 ? (from + 1 + int(rng.bounded(n - 1))) % n : from;
            const QDateTime asked = when();
            const QVariant done = db::toDb(asked.addSecs(1800 + rng.bounded(7200)));
            const bool revoked = rng.bounded(10) == 0;
            transfer.run({admission(), rooms.at(from), stations.at(from), rooms.at(to), rates.at(from), db::toDb(asked),
                          employee(), revoked ? QStringLiteral("R") : QStringLiteral("S"),
                          revoked ? none : QVariant(QStringLiteral("1001")), revoked ? none : done,
                          revoked ? QVariant(QStringLiteral("1001")) : none, revoked ? done : none});
        }
    }
    tx.commit();
    return timer.elapsed();
}

qint64 addPendingRequests(const QSqlDatabase& d, const Sizes& s, int count)
{
    QElapsedTimer timer;
    timer.start();
    if (s.patients < 1 || count < 1)
        throw std::runtime_error("addPendingRequests: no patients or no requests");
    // Numbered after the pending requests' visits on file, from a generator of their own.
    const int before =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE IDNum LIKE '%-P%'")).toInt();
    QRandomGenerator rng(s.seed + 4 + uint(before));
    const QVariant none(QMetaType::fromType<QString>());
    const auto employee = [&] { return QStringLiteral("N%1").arg(1 + rng.bounded(90), 3, 10, QLatin1Char('0')); };
    db::Transaction tx(d);
    Inserter visit(d, QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, DcrDate, "
                                     "OPDStatus, HosPlan) VALUES (?, ?, ?, ?, NULL, 'A', 'P')"));
    Inserter request(d, QStringLiteral("INSERT INTO Patient_Data.tbEr_Admitting_Communication (HospNum, OPDIDNum, "
                                       "RequestBy, RequestDate, RecordStatus, Diagnosis) "
                                       "VALUES (?, ?, ?, ?, NULL, 'FOR ADMISSION')"));
    QString hospNum;
    for (int i = 1; i <= count; ++i) {
        // A patient asks again one time in ten; else another patient who is not confined.
        if (hospNum.isEmpty() || rng.bounded(10) != 0) {
            do {
                hospNum = num(1 + rng.bounded(s.patients), 8);
            } while (db::scalar(d,
                                QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE HospNum = ? AND "
                                               "DcrDate IS NULL") +
                                    db::Dialect(d).limit(1),
                                {hospNum})
                         .isValid());
        }
        const bool er = rng.bounded(3) != 0;
        const QString visitNum = QStringLiteral("%1-P%2").arg(er ? "ER" : "OPD", num(before + i, 7));
        const QDateTime asked = kNow.addSecs(-qint64(rng.bounded(36 * 3600)));
        visit.run({visitNum, hospNum, er ? QVariant(QStringLiteral("ER-P%1").arg(num(before + i, 7))) : none,
                   db::toDb(asked.addSecs(-3600))});
        request.run({hospNum, visitNum, employee(), db::toDb(asked)});
    }
    tx.commit();
    return timer.elapsed();
}

qint64 addDayOfAdmissions(const QSqlDatabase& d, const Sizes& s, const QDate& day, int count)
{
    QElapsedTimer timer;
    timer.start();
    if (s.patients < 1 || count < 1)
        throw std::runtime_error("addDayOfAdmissions: no patients or no admissions");
    // The beds the stays on file hold at the day's midnight (newborns take none), and the rooms'.
    const QDateTime midnight(day.addDays(1), QTime(0, 0));
    const int taken = db::scalar(d,
                                 QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE AdmDate < ? AND "
                                                "(DcrDate IS NULL OR DcrDate >= ?) AND COALESCE(ServiceID, '') <> '13'"),
                                 {db::toDb(midnight), db::toDb(midnight)})
                          .toInt();
    const int beds =
        db::scalar(d, QStringLiteral("SELECT COALESCE(SUM(TotalBeds), 0) FROM Build_File.tbCoRoom WHERE Status = 'A'"))
            .toInt();
    const int stations = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoStation")).toInt();
    // Stations enough for the day's admissions at about four beds taken in five.
    const int wanted = count * 5 / 4 - std::max(0, beds - taken);
    const int more = wanted > 0 ? (wanted + kBedsPerStation - 1) / kBedsPerStation : 0;
    if (more > 0) {
        db::Transaction tx(d);
        addRooms(d, stations * kRoomsPerStation, more * kRoomsPerStation);
        tx.commit();
    }

    // The day played by the demo's history writer, numbered after fill()'s admissions; its stays go
    // on past the next morning.
    history::Plan plan;
    plan.first = day;
    plan.today = day.addDays(1);
    plan.now = QDateTime(day.addDays(1), QTime(8, 0));
    plan.seed = s.seed + 3;
    plan.admissions = count;
    plan.lastIdNum = qint64(s.admissions) + count;
    plan.hospNumWidth = 8;
    plan.wards = wardsOf(stations + more);
    plan.bills = s.billingLines > 0;
    history::write(d, plan);
    demo::continueNumbers(d);
    return timer.elapsed();
}

qint64 addAddresses(const QSqlDatabase& d, const Sizes& s)
{
    QElapsedTimer timer;
    timer.start();
    QRandomGenerator rng(s.seed + 5);
    db::Transaction tx(d);
    // 40 provinces of 12 towns, each town with its own zip code.
    QStringList zips;
    {
        Inserter ad(d, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?) "
                                      "ON CONFLICT (ZipCode) DO NOTHING"));
        for (int p = 0; p < 40; ++p)
            for (int t = 0; t < 12; ++t) {
                const QString zip = QString::number(1000 + p * 100 + t);
                ad.run({zip, QStringLiteral("TOWN %1-%2").arg(p + 1).arg(t + 1),
                        QStringLiteral("PROVINCE %1").arg(p + 1)});
                zips << zip;
            }
    }
    // Most patients live at one of them; a few abroad, a few without an address, a few at a zip code
    // not on file.
    Inserter up(d,
                QStringLiteral("UPDATE Patient_Data.tbMaster SET ZipCode = ?, ForeignAddress = ? WHERE HospNum = ?"));
    const QVariant none(QMetaType::fromType<QString>());
    for (int i = 1; i <= s.patients; ++i) {
        const int roll = int(rng.bounded(100));
        if (roll < 93)
            up.run({zips.at(int(rng.bounded(int(zips.size())))), none, num(i, 8)});
        else if (roll < 95)
            up.run({none, QStringLiteral("%1 MAIN STREET, SINGAPORE").arg(i), num(i, 8)});
        else if (roll < 97)
            up.run({QStringLiteral("9%1").arg(rng.bounded(1000), 3, 10, QLatin1Char('0')), none, num(i, 8)});
        else
            up.run({none, none, num(i, 8)});
    }
    tx.commit();
    return timer.elapsed();
}

Report makeSqlite(const QString& folder, const Sizes& sizes)
{
    auto conn = db::Connection::open(db::prepareSqliteFolder(folder));
    return fill(conn->database(), sizes);
}

} // namespace datagen
