// The demo database: its dates move so that the demo's day falls on the day it is made, and it is
// made anew on another day; the tests' own demo keeps the dates as written.
#include "TestDb.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Numbers.h"
#include "services/DemoDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

QDateTime dateOf(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    return db::fromDb(db::scalar(db, sql, params));
}

QDateTime admitted(const QSqlDatabase& db, const QString& idNum)
{
    return dateOf(db, QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
}

} // namespace

class tst_demodatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void testsKeepTheWrittenDates();
    void everyDateMoves_data();
    void everyDateMoves();
    void demoIsMadeForTheDay();
    void demoHospitalHasALogo();
    void demoShowsTheDischargeAndTransferChecks();
};

void tst_demodatabase::testsKeepTheWrittenDates()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    QCOMPARE(admitted(t.db(), QStringLiteral("00026109")), QDateTime(demo::Today, QTime(0, 20)));
}

void tst_demodatabase::everyDateMoves_data()
{
    QTest::addColumn<int>("days");
    QTest::newRow("back") << -400;
    QTest::newRow("forward across a leap day") << 800;
    QTest::newRow("not at all") << 0;
}

void tst_demodatabase::everyDateMoves()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(int, days);
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    struct Probe {
        QString sql;
        QVariantList params;
        QDateTime before;
    };
    QList<Probe> probes{{QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026109")},
                         {}},
                        {QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026155")},
                         {}},
                        {QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                         {QStringLiteral("00026106")},
                         {}},
                        {QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                         {QStringLiteral("000139")},
                         {}},
                        {QStringLiteral("SELECT MIN(TransDate) FROM Billing.BillingOthersSOA"), {}, {}},
                        {QStringLiteral("SELECT MIN(TransDate) FROM Billing.BillingDrugsSOA"), {}, {}},
                        {QStringLiteral("SELECT MIN(NoticeDate) FROM Station.tbNurseDischargeNotice"), {}, {}},
                        {QStringLiteral("SELECT MIN(BilledDate) FROM Station.tbNurseDischargeNotice"), {}, {}}};
    for (Probe& p : probes) {
        p.before = dateOf(d, p.sql, p.params);
        QVERIFY2(p.before.isValid(), qPrintable(p.sql));
    }
    const int confined =
        db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt();

    demo::shiftDates(d, days);

    for (const Probe& p : probes)
        QCOMPARE(dateOf(d, p.sql, p.params), p.before.addDays(days));
    // An empty date stays empty: the confined patients are still confined.
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL")).toInt(),
             confined);
}

void tst_demodatabase::demoIsMadeForTheDay()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QDate day(2027, 3, 1);
    auto openDemo = [&](const QDate& today) { return db::Connection::open(demo::ensureSqliteDemo(folder, today)); };
    {
        auto c = openDemo(day);
        // The demo's day is today: an admission of its early morning is of this morning.
        QCOMPARE(admitted(c->database(), QStringLiteral("00026109")), QDateTime(day, QTime(0, 20)));
        QCOMPARE(admitted(c->database(), QStringLiteral("00026106")), QDateTime(day.addDays(-2), QTime(16, 5)));
        // A clerk's new patient and admission follow the demo's own numbers.
        QCOMPARE(Patient_Data::sp_adm_GetNewIDNum(c->database()).toString(), QStringLiteral("00026161"));
        QCOMPARE(
            db::scalar(c->database(), QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1"))
                .toLongLong(),
            158);
        db::exec(c->database(),
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmittingClerk = 'KEPT' WHERE IDNum = ?"),
                 {QStringLiteral("00026109")});
    }
    QFile stamp(QDir(folder).filePath(QStringLiteral("schema.stamp")));
    QVERIFY(stamp.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(stamp.readAll()).endsWith(QStringLiteral(" 2027-03-01")));
    stamp.close();
    auto clerkOf = [](const QSqlDatabase& d) {
        return db::scalar(d, QStringLiteral("SELECT AdmittingClerk FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                          {QStringLiteral("00026109")})
            .toString();
    };
    {
        // The same day: the demo is kept as the clerk left it.
        auto c = openDemo(day);
        QCOMPARE(clerkOf(c->database()), QStringLiteral("KEPT"));
    }
    {
        // The next day: made anew, for that day.
        auto c = openDemo(day.addDays(1));
        QCOMPARE(clerkOf(c->database()), QStringLiteral("1001"));
        QCOMPARE(admitted(c->database(), QStringLiteral("00026109")), QDateTime(day.addDays(1), QTime(0, 20)));
    }
}

void tst_demodatabase::demoHospitalHasALogo()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QByteArray stored =
        db::scalar(t.db(), QStringLiteral("SELECT Logo FROM Patient_Data.tbHospitalInfo")).toByteArray();
    QCOMPARE(stored, demo::hospitalLogo());
    QImage logo;
    QVERIFY(logo.loadFromData(stored, "PNG"));
    QCOMPARE(logo.size(), QSize(96, 96));
    // A white cross on a teal disc; the corners are see-through.
    QCOMPARE(logo.pixelColor(48, 48), QColor(255, 255, 255));
    QCOMPARE(logo.pixelColor(30, 30), QColor(14, 124, 123));
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(logo.pixelColor(95, 95).alpha(), 0);
}

QTEST_MAIN(tst_demodatabase)
#include "tst_demodatabase.moc"

void tst_demodatabase::demoShowsTheDischargeAndTransferChecks()
{
    // The rows the README names for the checks of Discharge Patient and Room Transfer.
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    auto missing = [&](const char* idNum) {
        return classlib::MissingCF4Sections(classlib::ReadCF4(d, QString::fromLatin1(idNum))).size();
    };
    QCOMPARE(missing("00026101"), 4);
    QCOMPARE(missing("00026105"), 2);
    QCOMPARE(missing("00026126"), 0);
    for (const char* member : {"00026101", "00026105", "00026126"})
        QVERIFY(classlib::ReadMemberData(d, QString::fromLatin1(member)).member);
    auto billed = [&](const char* idNum) {
        return !db::scalar(d, QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                           {QString::fromLatin1(idNum)})
                    .isNull();
    };
    for (const char* idNum : {"00026106", "00026118", "00026127"})
        QVERIFY(billed(idNum));
    QVERIFY(!billed("00026126"));
    auto pending = [&](const char* idNum) {
        return db::scalar(d,
                          QStringLiteral("SELECT COUNT(*) FROM Station.tbNurseLogBook WHERE IDNum = ? "
                                         "AND RecordStatus = ''"),
                          {QString::fromLatin1(idNum)})
            .toInt();
    };
    QCOMPARE(pending("00026113"), 1);
    QCOMPARE(pending("00026130"), 1);
    QCOMPARE(pending("00026120"), 0);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT IsAllowRoomTransferWithPendingRequest FROM "
                                          "Patient_Data.tbHospitalInfo"))
                 .toInt(),
             0);
    classlib::BrowseRequest log;
    log.databaseName = QStringLiteral("PATIENT_DATA");
    log.table = QStringLiteral("tbAdmRoomTransfer");
    log.fieldList = QStringLiteral("[IDNum]");
    log.dateFilterField = QStringLiteral("TransferDate");
    QCOMPARE(
        classlib::ReadBrowseRows(d, classlib::ResolveBrowse(log), demo::Today.addDays(-30), demo::Today).rows.size(),
        5);
}
