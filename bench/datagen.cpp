#include "datagen.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>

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

} // namespace

Report fill(const QSqlDatabase& d, const Sizes& s)
{
    QElapsedTimer timer;
    timer.start();
    Report rep;
    QRandomGenerator rng(s.seed);
    db::createSchema(d);
    db::Transaction tx(d);

    // Stations of 30 rooms; the five usual accommodations; services; doctors.
    const int stations = std::max(1, (s.rooms + 29) / 30);
    {
        Inserter st(
            d, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES (?, ?, 'A')"));
        for (int i = 1; i <= stations; ++i)
            st.run({QStringLiteral("NS%1").arg(i), QStringLiteral("NURSE STATION %1").arg(i)});
        Inserter ac(
            d,
            QStringLiteral(
                "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) VALUES (?, ?, 'A')"));
        for (const auto& [id, name] : {std::pair{"PRV", "PRIVATE"},
                                       {"SPR", "SEMI-PRIVATE"},
                                       {"WRD", "WARD"},
                                       {"SUI", "SUITE"},
                                       {"ICU", "INTENSIVE CARE UNIT"}})
            ac.run({QString::fromLatin1(id), QString::fromLatin1(name)});
        Inserter sv(
            d, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A')"));
        for (const auto& [id, name] : {std::pair{"MED", "MEDICINE"},
                                       {"SUR", "SURGERY"},
                                       {"PED", "PEDIATRICS"},
                                       {"OB", "OBSTETRICS"},
                                       {"GYN", "GYNECOLOGY"},
                                       {"ORT", "ORTHOPEDICS"}})
            sv.run({QString::fromLatin1(id), QString::fromLatin1(name)});
        Inserter dr(
            d, QStringLiteral(
                   "INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES (?, ?, ?, 'A')"));
        for (int i = 1; i <= 200; ++i)
            dr.run({QStringLiteral("DR%1").arg(i, 3, 10, QLatin1Char('0')),
                    QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    QString::fromUtf8(kFirstNames[rng.bounded(kFirst)])});
    }
    rep.stations = stations;

    // Rooms: suites and privates of one bed, semi-privates of two, wards of four.
    struct Room {
        QString id;
        int beds;
        int used = 0;
    };
    std::vector<Room> rooms;
    {
        Inserter rm(d, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                      "OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'VC')"));
        for (int i = 0; i < s.rooms; ++i) {
            const int station = i / 30 + 1;
            const int n = i % 30;
            const char* acc = n < 3 ? "SUI" : n < 12 ? "PRV" : n < 20 ? "SPR" : n < 29 ? "WRD" : "ICU";
            const int beds = (n >= 12 && n < 20) ? 2 : (n >= 20 && n < 29) ? 4 : 1;
            const double rate = n < 3 ? 6500 : n < 12 ? 3500 : n < 20 ? 2200 : n < 29 ? 900 : 8000;
            const QString id =
                QStringLiteral("%1%2").arg(station, 2, 10, QLatin1Char('0')).arg(n + 1, 2, 10, QLatin1Char('0'));
            rooms.push_back({id, beds});
            rm.run({id, QStringLiteral("NS%1").arg(station), QString::fromLatin1(acc), rate, rate, beds, beds});
        }
    }
    rep.rooms = static_cast<int>(rooms.size());

    // Patients.
    {
        Inserter pt(d,
                    QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                   "BirthDate, PatientStatus, CardNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate oldest(1930, 1, 1);
        for (int i = 1; i <= s.patients; ++i) {
            const QDate birth = oldest.addDays(rng.bounded(35000));
            pt.run({num(i, 8), QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    QString::fromUtf8(kFirstNames[rng.bounded(kFirst)]),
                    QString::fromUtf8(kLastNames[rng.bounded(kLast)]),
                    rng.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"), db::toDb(birth),
                    rng.bounded(500) == 0 ? QVariant(QStringLiteral("B")) : QVariant(QMetaType::fromType<QString>()),
                    rng.bounded(10) == 0 ? QVariant(QStringLiteral("SC-%1").arg(i))
                                         : QVariant(QMetaType::fromType<QString>())});
        }
    }
    rep.patients = s.patients;

    // Admissions: the last `confined` ones are still in their rooms; the others were discharged.
    {
        Inserter ad(
            d, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, "
                              "RoomID, ServiceID, AttendingDr1, AccountNumII, AdmittingClerk) VALUES (?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, '1001')"));
        Inserter p2(d, QStringLiteral(
                           "INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis) VALUES (?, ?, ?)"));
        Inserter dn(
            d, QStringLiteral(
                   "INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate, RecordStatus) VALUES (?, ?, ?)"));
        Inserter pp(d, QStringLiteral("INSERT INTO Station.tbPatientProblem (IDNum, Problem, AllowSeparateClaim) "
                                      "VALUES (?, 'DIAGNOSIS', ?)"));
        Inserter ma(d,
                    QStringLiteral("INSERT INTO MEDICARE.tbMedActual (IDNum, HospNum, MemberType) VALUES (?, ?, 'M')"));
        const char* const services[] = {"MED", "SUR", "PED", "OB", "GYN", "ORT"};
        const QDateTime start(QDate(2016, 1, 1), QTime(0, 0));
        const QDateTime now(QDate(2026, 12, 13), QTime(8, 0));
        const qint64 span = start.secsTo(now) - 30 * 86400;
        const int confined = std::min(s.confined, s.admissions);
        size_t roomAt = 0;
        for (int i = 1; i <= s.admissions; ++i) {
            const bool stays = i > s.admissions - confined;
            const QString idNum = num(i, 8);
            const QString hospNum = num(1 + rng.bounded(s.patients), 8);
            QDateTime adm;
            QVariant dcr(QMetaType::fromType<QString>()), billing(QMetaType::fromType<QString>());
            QString room;
            if (stays) {
                adm = now.addSecs(-qint64(rng.bounded(20 * 86400)));
                // The next room with a bed left.
                size_t tried = 0;
                while (rooms[roomAt].used >= rooms[roomAt].beds && tried++ < rooms.size())
                    roomAt = (roomAt + 1) % rooms.size();
                if (rooms[roomAt].used < rooms[roomAt].beds) {
                    room = rooms[roomAt].id;
                    ++rooms[roomAt].used;
                    roomAt = (roomAt + 7) % rooms.size();
                }
                if (rng.bounded(10) == 0)
                    billing = db::toDb(now.addSecs(-3600));
                ++rep.confined;
            } else {
                adm = start.addSecs(qint64(rng.generateDouble() * double(span)));
                const QDateTime out = adm.addSecs(qint64(86400 + rng.bounded(10 * 86400)));
                dcr = db::toDb(out);
                billing = db::toDb(out.addSecs(-7200));
                room = rooms[rng.bounded(int(rooms.size()))].id;
            }
            ad.run({idNum, hospNum, db::toDb(adm), dcr, billing,
                    room.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(room),
                    QString::fromLatin1(services[rng.bounded(6)]),
                    QStringLiteral("DR%1").arg(1 + rng.bounded(200), 3, 10, QLatin1Char('0')),
                    rng.bounded(5) == 0 ? QVariant(QStringLiteral("HMO%1").arg(rng.bounded(30)))
                                        : QVariant(QMetaType::fromType<QString>())});
            if (stays || rng.bounded(20) == 0)
                p2.run({idNum, rng.bounded(25) == 0 ? 1 : 0, rng.bounded(15) == 0 ? 1 : 0});
            if (stays && rng.bounded(12) == 0) {
                dn.run({idNum, db::toDb(now.addSecs(-1800)), QStringLiteral("A")});
                if (rng.bounded(3) == 0)
                    dn.run({idNum, db::toDb(now.addSecs(-900)), QStringLiteral("A")});
            }
            if (rng.bounded(8) == 0)
                pp.run({idNum, rng.bounded(3) == 0 ? 1 : 0});
            if (rng.bounded(3) == 0)
                ma.run({idNum, hospNum});
        }
        rep.admissions = s.admissions;
        Inserter beds(d,
                      QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = ?, RoomStatus = ? WHERE RoomID = ?"));
        for (const Room& r : rooms)
            if (r.used > 0)
                beds.run({r.beds - r.used, QStringLiteral("OC"), r.id});
    }

    // Statement-of-account lines, drawn from a generator of their own so that the admissions stay
    // those of the same seed without them: mostly charges, some payments, deposits and discounts,
    // and doctors' fees; a drug line in four.
    {
        QRandomGenerator brng(s.seed + 1);
        Inserter drugs(d, QStringLiteral("INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, "
                                         "Description, Quantity, Amount) VALUES (?, ?, 'D', 'PH', 'MEDICINE', 1, ?)"));
        Inserter others(d, QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, "
                                          "Description, Amount) VALUES (?, ?, ?, ?, ?, ?)"));
        const QDateTime when(QDate(2026, 12, 1), QTime(8, 0));
        const int most = 2 * std::max(0, s.billingLines);
        for (int i = 1; i <= s.admissions && most > 0; ++i) {
            const QString idNum = num(i, 8);
            const int lines = int(brng.bounded(most + 1));
            for (int l = 0; l < lines; ++l) {
                const quint32 pesos = 50 + brng.bounded(20000);
                const QString amount =
                    QStringLiteral("%1.%2").arg(pesos).arg(brng.bounded(100), 2, 10, QLatin1Char('0'));
                const int pick = int(brng.bounded(20));
                if (pick < 5)
                    drugs.run({idNum, db::toDb(when), amount});
                else if (pick < 14)
                    others.run({idNum, db::toDb(when), QStringLiteral("D"), QStringLiteral("RM"),
                                QStringLiteral("ROOM AND BOARD"), amount});
                else if (pick < 16)
                    others.run({idNum, db::toDb(when), QStringLiteral("P"), QStringLiteral("MD"),
                                QStringLiteral("PROFESSIONAL FEE"), amount});
                else if (pick < 18)
                    others.run({idNum, db::toDb(when), QStringLiteral("C"), QStringLiteral("PY"),
                                QStringLiteral("PAYMENT"), QLatin1Char('-') + amount});
                else if (pick < 19)
                    others.run({idNum, db::toDb(when), QStringLiteral("C"), QStringLiteral("DE"),
                                QStringLiteral("DEPOSIT"), QLatin1Char('-') + amount});
                else
                    others.run({idNum, db::toDb(when), QStringLiteral("C"), QStringLiteral("DS"),
                                QStringLiteral("DISCOUNT"), QLatin1Char('-') + amount});
                ++rep.billingLines;
            }
        }
    }
    tx.commit();
    if (s.requests > 0) {
        addRequests(d, s, s.requests);
        rep.requests = s.requests;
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

qint64 addDayOfAdmissions(const QSqlDatabase& d, const Sizes& s, const QDate& day, int count)
{
    QElapsedTimer timer;
    timer.start();
    // A generator of its own, so that the rest of the data stays that of the same seed without them.
    QRandomGenerator rng(s.seed + 3);
    QStringList rooms;
    {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom ORDER BY RoomID"));
        while (q.next())
            rooms << q.value(0).toString();
    }
    if (rooms.isEmpty() || s.patients < 1)
        throw std::runtime_error("addDayOfAdmissions: the database has no rooms or patients");
    const QVariant none(QMetaType::fromType<QString>());
    const char* const services[] = {"MED", "SUR", "PED", "OB", "GYN", "ORT"};

    db::Transaction tx(d);
    {
        // The code rows the day's admissions name: the newborn service, admission types, companies and HMOs.
        Inserter sv(d, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) "
                                      "VALUES ('13', 'NEWBORN', 'A') ON CONFLICT (ServiceID) DO NOTHING"));
        sv.run({});
        Inserter ty(d, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) "
                                      "VALUES (?, ?) ON CONFLICT (AdmissionTypeID) DO NOTHING"));
        for (const auto& [id, name] : {std::pair{"EL", "ELECTIVE"}, {"EM", "EMERGENCY"}, {"TR", "TRANSFER-IN"}})
            ty.run({QString::fromLatin1(id), QString::fromLatin1(name)});
        Inserter co(d, QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES (?, ?) "
                                      "ON CONFLICT (AccountNum) DO NOTHING"));
        for (int i = 0; i < 30; ++i) {
            co.run({QStringLiteral("CO%1").arg(i), QStringLiteral("COMPANY NUMBER %1 INC.").arg(i)});
            co.run({QStringLiteral("HMO%1").arg(i), QStringLiteral("HEALTH CARE PLAN %1").arg(i)});
        }
    }
    {
        Inserter ad(d,
                    QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                                   "AttendingDr1, AdmittingClerk, AdmType, HospPlan, AccountNum, AccountNumII, "
                                   "Used_PHICMemberNumber, OPDIDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Inserter p2(d, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, "
                                      "AdmissionTypeID) VALUES (?, ?, 0, ?)"));
        Inserter visit(d, QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, AdmDate, "
                                         "DcrDate, OPDStatus, HosPlan) VALUES (?, ?, ?, ?, ?, 'A', 'P')"));
        Inserter er(d, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, ERDate, IDNum, AdmDate) "
                                      "VALUES (?, ?, ?, ?, ?)"));
        Inserter move(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, "
                                        "TransferDate, AdmitClerk) VALUES (?, ?, ?, ?, '1001')"));
        const QDateTime start(day, QTime(0, 0));
        for (int i = 1; i <= count; ++i) {
            const QString idNum = num(s.admissions + i, 8);
            const QString hospNum = num(1 + rng.bounded(s.patients), 8);
            const QDateTime adm = start.addSecs(rng.bounded(86400));
            const QString firstRoom = rooms.at(rng.bounded(int(rooms.size())));
            QString room = firstRoom;
            const bool newborn = rng.bounded(20) == 0;
            const int plan = int(rng.bounded(6));
            const QString planLetter = plan == 0   ? QStringLiteral("C")
                                       : plan == 1 ? QStringLiteral("I")
                                                   : QStringLiteral("P");
            // Where the patient came from: an ER visit, an OPD visit, an ER record without a visit, or a walk-in.
            const int came = int(rng.bounded(10));
            QVariant opd = none;
            if (came < 3) {
                opd = QStringLiteral("ER-D%1").arg(num(i, 6));
                visit.run({opd, hospNum, QStringLiteral("ERN-D%1").arg(num(i, 6)), db::toDb(adm.addSecs(-5400)),
                           db::toDb(adm)});
            } else if (came < 5) {
                opd = QStringLiteral("OPD-D%1").arg(num(i, 6));
                visit.run({opd, hospNum, none, db::toDb(adm.addSecs(-3600)), db::toDb(adm)});
            } else if (came == 5) {
                er.run({QStringLiteral("ERM-D%1").arg(num(i, 6)), hospNum, db::toDb(adm.addSecs(-7200)), idNum,
                        db::toDb(adm)});
            }
            if (rng.bounded(5) == 0) {
                room = rooms.at(rng.bounded(int(rooms.size())));
                const QDateTime later = adm.addSecs(rng.bounded(int(adm.secsTo(start.addDays(1)))));
                move.run({idNum, firstRoom, room, db::toDb(later)});
            }
            ad.run({idNum, hospNum, db::toDb(adm), room,
                    newborn ? QStringLiteral("13") : QString::fromLatin1(services[rng.bounded(6)]),
                    QStringLiteral("DR%1").arg(1 + rng.bounded(200), 3, 10, QLatin1Char('0')),
                    rng.bounded(4) == 0 ? QStringLiteral("1002") : QStringLiteral("1001"),
                    rng.bounded(3) == 0 ? QStringLiteral("N") : QStringLiteral("O"), planLetter,
                    plan == 0 ? QVariant(QStringLiteral("CO%1").arg(rng.bounded(30))) : none,
                    plan == 1 ? QVariant(QStringLiteral("HMO%1").arg(rng.bounded(30))) : none,
                    rng.bounded(3) == 0 ? QVariant(QStringLiteral("19-%1-1").arg(num(i, 9))) : none, opd});
            const char* const types[] = {"EL", "EM", "TR"};
            p2.run({idNum, rng.bounded(25) == 0 ? 1 : 0, QString::fromLatin1(types[rng.bounded(3)])});
        }
    }
    tx.commit();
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
