// The patient list's dates on a workstation whose clocks change for daylight saving: every stored time
// is listed at the clock reading it was stored with and is the same instant as the program's own
// conversion makes of it, on the days the clocks change and on the days around them.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/PatientList.h"

#include <QtTest>
#include <ctime>

using namespace testsupport;
using namespace patientlist;

class tst_listdates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aStoredTimeKeepsItsClockReading();
};

void tst_listdates::initTestCase()
{
    // Before anything works a time out: the list reads the workstation's zone once.
    qputenv("TZ", "America/New_York");
    tzset();
    initTestEnvironment();
}

void tst_listdates::aStoredTimeKeepsItsClockReading()
{
    QUORVANDE_REQUIRE_ENGINE();
    if (QTimeZone::systemTimeZone().offsetFromUtc(QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC)) != -4 * 3600)
        QSKIP("The America/New_York zone is not installed.");
    TestDb t(TestDb::SchemaOnly);
    const QSqlDatabase d = t.db();
    // Winter and summer days, the days the clocks go forward (8 March) and back (1 November), the day
    // before each and the first day after, some of them listed in the same read.
    const QList<QDateTime> stored{
        QDateTime(QDate(2026, 1, 15), QTime(9, 5)),   QDateTime(QDate(2026, 3, 7), QTime(23, 30)),
        QDateTime(QDate(2026, 3, 8), QTime(1, 59)),   QDateTime(QDate(2026, 3, 8), QTime(3, 0)),
        QDateTime(QDate(2026, 3, 8), QTime(22, 15)),  QDateTime(QDate(2026, 3, 9), QTime(0, 30)),
        QDateTime(QDate(2026, 7, 1), QTime(12, 0)),   QDateTime(QDate(2026, 10, 31), QTime(23, 0)),
        QDateTime(QDate(2026, 11, 1), QTime(0, 30)),  QDateTime(QDate(2026, 11, 1), QTime(1, 30)),
        QDateTime(QDate(2026, 11, 1), QTime(2, 30)),  QDateTime(QDate(2026, 11, 2), QTime(8, 0)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59))};
    QHash<QString, QDateTime> storedOf;
    for (const QDateTime& when : stored) {
        seed::Patient p;
        p.lastName = QStringLiteral("LISTED %1").arg(storedOf.size(), 2, 10, QLatin1Char('0'));
        storedOf.insert(seed::admit(d, seed::patient(d, p), {}, {.admDate = when}), when);
    }
    ListInput in;
    in.engine = db::engineOf(d);
    const ResultRows rows = runListRequest(d, buildListRequest(in));
    QCOMPARE(rows.patients.size(), stored.size());
    for (const PatientRow& row : rows.patients) {
        const QDateTime when = storedOf.value(row.idNum);
        QVERIFY2(when.isValid(), qPrintable(row.idNum));
        // The clock reading as stored, in the grid as well.
        QCOMPARE(row.admDate.date(), when.date());
        QCOMPARE(row.admDate.time(), when.time());
        QCOMPARE(patientCellText(row, colAdmDate), formatListDate(when));
        // The instant of that reading in the zone (the half hour the clocks go back to reads twice: which
        // of the two is the zone's choice, the clock reading the same).
        if (when.date() != QDate(2026, 11, 1) || when.time() != QTime(1, 30))
            QCOMPARE(row.admDate.toMSecsSinceEpoch(), when.toMSecsSinceEpoch());
    }
}

QTEST_GUILESS_MAIN(tst_listdates)
#include "tst_listdates.moc"
