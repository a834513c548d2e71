// The one rule of an open request of the nursing stations' log book, on both engines: a status of the
// empty text or of blanks is open, a NULL or any other status is not; the station named is that of
// the first open request's admission's room.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/procedures/Patient_Data_NurseRequests.h"

#include <QtTest>

using namespace testsupport;

namespace {

const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15, 30));

} // namespace

class tst_pendingrequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void openIsEmptyOrBlanksNeverNull_data();
    void openIsEmptyOrBlanksNeverNull();
    void stationOfTheFirstOpenRequest_data();
    void stationOfTheFirstOpenRequest();
    void unreadableLogBookIsNoAnswer();

private:
    QSqlDatabase db() const { return m_db->db(); }
    QString admitted(const QString& room = {})
    {
        return seed::admit(db(), m_hospNum, room, {.admDate = kNow.addDays(-3)});
    }
    std::unique_ptr<TestDb> m_db;
    QString m_hospNum;
};

void tst_pendingrequests::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    db::setClockOverride([] { return kNow; });
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 2 - SURGICAL WARD"});
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
}

void tst_pendingrequests::cleanup()
{
    db::setClockOverride(nullptr);
    m_db.reset();
}

void tst_pendingrequests::openIsEmptyOrBlanksNeverNull_data()
{
    QTest::addColumn<std::optional<QString>>("status"); // std::nullopt: NULL
    QTest::addColumn<bool>("open");
    QTest::newRow("NULL") << std::optional<QString>() << false;
    QTest::newRow("empty") << std::optional<QString>(QString()) << true;
    QTest::newRow("one blank") << std::optional<QString>(QStringLiteral(" ")) << true;
    QTest::newRow("two blanks") << std::optional<QString>(QStringLiteral("  ")) << true;
    QTest::newRow("X") << std::optional<QString>(QStringLiteral("X")) << false;
}

void tst_pendingrequests::openIsEmptyOrBlanksNeverNull()
{
    QFETCH(std::optional<QString>, status);
    QFETCH(bool, open);
    seed::nurseLogBookOfAnyStatus(db());
    const QString idNum = admitted(QStringLiteral("212"));
    seed::nurseRequest(db(), admitted(QStringLiteral("212"))); // another admission's open request
    seed::nurseRequest(db(), idNum, {.recordStatus = status});
    // The status is stored as the row gives it.
    const QVariant stored =
        db::scalar(db(), QStringLiteral("SELECT RecordStatus FROM Station.tbNurseLogBook WHERE IDNum = ?"), {idNum});
    QCOMPARE(stored.isNull(), !status.has_value());
    if (status)
        QCOMPARE(stored.toString(), status->isNull() ? QStringLiteral("") : *status);
    const std::optional<QString> station = Patient_Data::pendingRequestStation(db(), idNum);
    QCOMPARE(station.has_value(), open);
    if (open)
        QCOMPARE(*station, QStringLiteral("NURSE STATION 2 - SURGICAL WARD"));
    // The admission number as a box may hold it.
    QCOMPARE(Patient_Data::pendingRequestStation(db(), QLatin1Char(' ') + idNum + QLatin1Char(' ')).has_value(), open);
}

void tst_pendingrequests::stationOfTheFirstOpenRequest_data()
{
    QTest::addColumn<QStringList>("statuses"); // the admission's log-book requests, in order
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("station");
    QTest::newRow("pending request") << QStringList{""} << "212" << true << "NURSE STATION 2 - SURGICAL WARD";
    QTest::newRow("served and cancelled") << QStringList{"S", "C"} << "212" << false << "";
    QTest::newRow("one served, one pending")
        << QStringList{"S", ""} << "212" << true << "NURSE STATION 2 - SURGICAL WARD";
    QTest::newRow("pending, the admission without a room") << QStringList{""} << "" << true << "";
    QTest::newRow("no request") << QStringList{} << "212" << false << "";
}

void tst_pendingrequests::stationOfTheFirstOpenRequest()
{
    QFETCH(QStringList, statuses);
    QFETCH(QString, room);
    QFETCH(bool, pending);
    QFETCH(QString, station);
    const QString idNum = admitted(room);
    const QString other = admitted();
    seed::nurseRequest(db(), other); // another admission's pending request
    for (const QString& status : statuses)
        seed::nurseRequest(db(), idNum, {.recordStatus = status});
    const std::optional<QString> found = Patient_Data::pendingRequestStation(db(), idNum);
    QCOMPARE(found.has_value(), pending);
    if (found)
        QCOMPARE(*found, station);
}

// A log book that cannot be read throws, rather than answer "nothing pending".
void tst_pendingrequests::unreadableLogBookIsNoAnswer()
{
    const QString idNum = admitted(QStringLiteral("212"));
    db::exec(db(), QStringLiteral("DROP TABLE Station.tbNurseLogBook"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::pendingRequestStation(db(), idNum));
}

QTEST_GUILESS_MAIN(tst_pendingrequests)
#include "tst_pendingrequests.moc"
