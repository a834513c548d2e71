// The benchmarks' generated hospital (bench/datagen), written by the demo's history writer, at a
// small size: the numbers the benchmarks count on, every kind of stay the reports count, no room
// over its beds at any midnight, confined patients without a discharge, and a day of admissions
// added with a bed for each. On SQLite (a folder of its own) and PostgreSQL (the fixture's
// database, emptied first).
#include "TestDb.h"
#include "datagen.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace {

QString number(qint64 n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

int countOf(const QSqlDatabase& d, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(d, sql, params).toInt();
}

// Each room's patients at each midnight (newborns excluded), read back from the admissions and their
// moves: a patient is in at midnight M when admitted before M and not discharged before it, in the
// room of the last move before M. Returns the (room, midnight) places holding more than the room's beds.
QStringList roomsOverTheirBeds(const QSqlDatabase& d, const QDateTime& now)
{
    std::map<QString, int> beds;
    {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT RoomID, TotalBeds FROM Build_File.tbCoRoom"));
        while (q.next())
            beds[q.value(0).toString().trimmed()] = q.value(1).toInt();
    }
    struct Move {
        QDateTime at;
        QString from;
        QString to;
    };
    std::map<QString, std::vector<Move>> moves;
    {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, TransferDate, OldRoomID, NewRoomID FROM "
                                                 "Patient_Data.tbAdmRoomTransfer ORDER BY IDNum, TransferDate"));
        while (q.next())
            moves[q.value(0).toString()].push_back(
                {db::fromDb(q.value(1)), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    }
    std::map<std::pair<QString, QDate>, int> in;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, RoomID, AdmDate, DcrDate FROM Patient_Data.tbPatient "
                                             "WHERE COALESCE(ServiceID, '') <> '13'"));
    while (q.next()) {
        const QString idNum = q.value(0).toString();
        const QDateTime admitted = db::fromDb(q.value(2));
        const QDateTime out = db::fromDb(q.value(3));
        for (QDate day = admitted.date().addDays(1); day <= (out.isValid() ? out.date() : now.date());
             day = day.addDays(1)) {
            const QDateTime midnight(day, QTime(0, 0));
            QString room = q.value(1).toString().trimmed();
            const auto it = moves.find(idNum);
            if (it != moves.end()) {
                room = it->second.front().from;
                for (const Move& m : it->second)
                    if (m.at < midnight)
                        room = m.to;
            }
            ++in[{room, day}];
        }
    }
    QStringList over;
    for (const auto& [place, patients] : in)
        if (patients > beds[place.first])
            over << QStringLiteral("%1 at %2: %3 patients in %4 beds")
                        .arg(place.first, place.second.toString(Qt::ISODate))
                        .arg(patients)
                        .arg(beds[place.first]);
    return over;
}

// A generated hospital of its own: a database made by the generator on the engine under test (on
// PostgreSQL a test database of its own, in SQLite a folder under the one given).
struct GeneratedHospital {
    std::unique_ptr<testsupport::TestDb> server;
    std::shared_ptr<db::Connection> connection;
    datagen::Report report;
};
GeneratedHospital generate(const QString& folder, const datagen::Sizes& sizes)
{
    GeneratedHospital h;
    if (qEnvironmentVariable("QUORVANDE_DB_ENGINE").startsWith(QStringLiteral("postgres"))) {
        h.server = std::make_unique<testsupport::TestDb>(testsupport::TestDb::SchemaOnly);
        db::dropPostgresSchemas(h.server->db());
        h.report = datagen::fill(h.server->db(), sizes);
        h.connection = h.server->connection;
        return h;
    }
    h.report = datagen::makeSqlite(folder, sizes);
    h.connection = db::Connection::open(db::prepareSqliteFolder(folder));
    return h;
}

} // namespace

class tst_generatedhospital : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void numbersAsTheBenchmarksCountOn();
    void countersFollowTheHighestNumbers_data();
    void countersFollowTheHighestNumbers();
    void holdsEveryKind_data();
    void holdsEveryKind();
    void noRoomHoldsMoreThanItsBedsAtAMidnight();
    void confinedPatientsHaveNoDischarge();
    void aDayOfAdmissionsHasABedEach();

private:
    QSqlDatabase db() const { return m_connection->database(); }

    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::TestDb> m_server;
    datagen::Sizes m_sizes;
    datagen::Report m_report;
    std::shared_ptr<db::Connection> m_connection;
    const QDateTime m_now{QDate(2026, 12, 13), QTime(8, 0)};
};

void tst_generatedhospital::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sizes.patients = 1500;
    m_sizes.admissions = 2400;
    m_sizes.rooms = 30;
    m_sizes.confined = 50;
    // Shared by the tests that only read it.
    GeneratedHospital shared = generate(m_dir.filePath(QStringLiteral("db")), m_sizes);
    m_server = std::move(shared.server);
    m_report = shared.report;
    m_connection = shared.connection;
}

void tst_generatedhospital::numbersAsTheBenchmarksCountOn()
{
    // Every patient number from 1 to the size; every admission number once, the last one confined.
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")), m_sizes.patients);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MAX(HospNum) FROM Patient_Data.tbMaster")).toString(),
             number(m_sizes.patients));
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM (SELECT IDNum FROM Patient_Data.tbPatient UNION "
                                          "SELECT IDNum FROM Patient_Data.tbPatient_Revoke) N")),
             m_sizes.admissions);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT MIN(IDNum) FROM Patient_Data.tbPatient")).toString(), number(1));
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                        {number(m_sizes.admissions)})
                 .isNull(),
             true);
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), m_report.admissions);
    // Every stay's patient is on file.
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE NOT EXISTS "
                                          "(SELECT 1 FROM Patient_Data.tbMaster M WHERE M.HospNum = P.HospNum)")),
             0);
}

void tst_generatedhospital::countersFollowTheHighestNumbers_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<qint64>("expected");
    // The program's next hospital number follows the last patient written, its next admission number
    // the last admission (stays and revoked ones alike).
    QTest::newRow("hospital number") << QStringLiteral("hospnum")
                                     << QStringLiteral("SELECT MAX(HospNum) FROM Patient_Data.tbMaster")
                                     << qint64(m_sizes.patients);
    QTest::newRow("admission number") << QStringLiteral("IDNum")
                                      << QStringLiteral("SELECT MAX(IDNum) FROM (SELECT IDNum FROM Patient_Data.tbPatient "
                                                        "UNION ALL SELECT IDNum FROM Patient_Data.tbPatient_Revoke) N")
                                      << qint64(m_sizes.admissions);
}

void tst_generatedhospital::countersFollowTheHighestNumbers()
{
    QFETCH(QString, counter);
    QFETCH(QString, highest);
    QFETCH(qint64, expected);
    QCOMPARE(db::scalar(db(), highest).toString().toLongLong(), expected);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT ") + counter +
                                  QStringLiteral(" FROM Patient_Data.tbAdmLastNumber WHERE ID = 1"))
                 .toLongLong(),
             expected);
}

void tst_generatedhospital::holdsEveryKind_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("written"); // what the generator said it wrote; -1: some
    const history::Counts& h = m_report.history;
    QTest::newRow("ER records naming their admission")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbERMaster E JOIN Patient_Data.tbPatient P "
                          "ON P.IDNum = E.IDNum")
        << h.fromEr;
    QTest::newRow("ER visits handed over")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P JOIN Patient_Data.tbEr_Admitting_Communication "
                          "C ON C.IDNum = P.IDNum AND C.OPDIDNum = P.OPDIDNum AND C.RecordStatus = 'S' "
                          "JOIN Patient_Data.tbOutPatient V ON V.IDNum = P.OPDIDNum WHERE V.ERNum IS NOT NULL")
        << h.erVisits;
    QTest::newRow("OPD visits handed over")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P JOIN Patient_Data.tbOutPatient V "
                          "ON V.IDNum = P.OPDIDNum WHERE V.ERNum IS NULL")
        << h.fromOpd;
    QTest::newRow("newborns with their mothers")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient B JOIN Patient_Data.tbPatient M "
                          "ON M.IDNum = B.MotherIDNum WHERE B.ServiceID = '13'")
        << h.newborns;
    QTest::newRow("PhilHealth members")
        << QStringLiteral("SELECT COUNT(*) FROM MEDICARE.tbMedActual A JOIN Patient_Data.tbPatient P "
                          "ON P.IDNum = A.IDNum WHERE P.isPHIC = 1")
        << h.philHealth;
    QTest::newRow("deaths") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMasterDeathCertificate") << h.deaths;
    QTest::newRow("room transfers") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer")
                                    << h.roomTransfers;
    QTest::newRow("transfers to other hospitals")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE ReferredTo IS NOT NULL") << h.transferredOut;
    QTest::newRow("HMO") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE HospPlan = 'I'") << h.hmo;
    QTest::newRow("company") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE HospPlan = 'C'")
                             << h.company;
    QTest::newRow("package") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient2 WHERE PackageID IS NOT NULL")
                             << h.package;
    QTest::newRow("revoked admissions") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke")
                                        << h.revokedAdmissions;
    QTest::newRow("revoked discharges")
        << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_RevokeDischarge") << h.revokedDischarges;
    QTest::newRow("reservations") << QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")
                                  << h.reservations;
    QTest::newRow("bills")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM Billing.BillingOthersSOA) + "
                          "(SELECT COUNT(*) FROM Billing.BillingDrugsSOA)")
        << h.billingLines;
    QTest::newRow("the services' names on file")
        << QStringLiteral("SELECT COUNT(DISTINCT S.ServiceID) FROM Patient_Data.tbPatient P "
                          "JOIN Build_File.tbCoService S ON S.ServiceID = P.ServiceID")
        << 8;
}

void tst_generatedhospital::holdsEveryKind()
{
    QFETCH(QString, sql);
    QFETCH(int, written);
    const int found = countOf(db(), sql);
    QVERIFY2(found > 0, qPrintable(sql));
    QCOMPARE(found, written);
}

void tst_generatedhospital::noRoomHoldsMoreThanItsBedsAtAMidnight()
{
    const QStringList over = roomsOverTheirBeds(db(), m_now);
    QVERIFY2(over.isEmpty(), qPrintable(over.mid(0, 5).join(QLatin1Char('\n'))));
    QCOMPARE(m_report.midnightsOverBeds, 0);
    QVERIFY(m_report.busiestMidnight > 0 && m_report.busiestMidnight <= m_report.beds);
}

void tst_generatedhospital::confinedPatientsHaveNoDischarge()
{
    // Near the size asked for, all admitted before the generated morning, none with a discharge row,
    // a result or a bill settled; the rooms' counters hold their beds.
    QVERIFY2(m_report.confined >= m_sizes.confined / 2 && m_report.confined <= m_sizes.confined * 2,
             qPrintable(QString::number(m_report.confined)));
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")),
             m_report.confined);
    QCOMPARE(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE P.DcrDate IS NULL AND "
                                          "(P.AdmDate >= ? OR P.ResultID IS NOT NULL OR EXISTS (SELECT 1 FROM "
                                          "Patient_Data.tbAdmDischarge D WHERE D.idNum = P.IDNum) OR EXISTS (SELECT 1 "
                                          "FROM Billing.BillingOthersSOA B WHERE B.IDNum = P.IDNum AND B.RevenueID = "
                                          "'PY'))"),
                     {db::toDb(m_now)}),
             0);
    QCOMPARE(countOf(db(), QStringLiteral("SELECT SUM(TotalBeds - BedsLeft) FROM Build_File.tbCoRoom")),
             countOf(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND "
                                          "ServiceID <> '13'")));
}

void tst_generatedhospital::aDayOfAdmissionsHasABedEach()
{
    // More admissions on the generated day than the rooms have beds: stations of rooms are added
    // for them, and the history writer places each in a bed free at the day's midnight. The day is
    // added to a hospital of this test's own, so the shared one stays as the generator left it.
    const GeneratedHospital own = generate(m_dir.filePath(QStringLiteral("day")), m_sizes);
    const QSqlDatabase d = own.connection->database();
    const int rooms = countOf(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom"));
    const int patients = countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster"));
    const QDate day = m_now.date().addDays(-1);
    datagen::addDayOfAdmissions(d, m_sizes, day, 200);
    const QVariantList after{number(m_sizes.admissions)};
    // Every number after fill()'s is given once, to a stay or a revoked admission; the last to a stay.
    const int stays = countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum > ?"), after);
    QCOMPARE(
        stays + countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient_Revoke WHERE IDNum > ?"), after),
        200);
    QCOMPARE(countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                     {number(m_sizes.admissions + 200)}),
             1);
    // All admitted on the day (a newborn may come the next morning), as new patients numbered after
    // those on file.
    QCOMPARE(countOf(d,
                     QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum > ? AND "
                                    "ServiceID <> '13' AND (AdmDate < ? OR AdmDate >= ?)"),
                     {after.first(), db::toDb(QDateTime(day, QTime(0, 0))),
                      db::toDb(QDateTime(day.addDays(1), QTime(0, 0)))}),
             0);
    QVERIFY(countOf(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")) > patients);
    // The counters go on after the day's numbers.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1")).toLongLong(),
             qint64(m_sizes.admissions + 200));
    QCOMPARE(
        db::scalar(d, QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1")).toLongLong(),
        db::scalar(d, QStringLiteral("SELECT MAX(HospNum) FROM Patient_Data.tbMaster")).toString().toLongLong());
    // The kinds the date reports count: from the ER and the OPD, newborns, and most still confined.
    QVERIFY(countOf(d,
                    QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum > ? AND OPDIDNum IS "
                                   "NOT NULL"),
                    after) > 0);
    QVERIFY(countOf(d,
                    QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum > ? AND ServiceID = "
                                   "'13'"),
                    after) > 0);
    QVERIFY(countOf(d,
                    QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum > ? AND DcrDate IS "
                                   "NULL"),
                    after) > stays * 9 / 10);
    QVERIFY(countOf(d, QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoRoom")) > rooms);
    const QStringList over = roomsOverTheirBeds(d, m_now);
    QVERIFY2(over.isEmpty(), qPrintable(over.mid(0, 5).join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_generatedhospital)
#include "tst_generatedhospital.moc"
