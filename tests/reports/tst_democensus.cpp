// The census reports over the demo's two months of history: on every day the grand census's present
// census is the day before's, plus the day's admissions, less its discharges and deaths, and agrees
// with the census of the midnight; station by station the same holds with the moves between stations,
// the stations' patients at a midnight are those they had at the next day's start, and they add up to
// the hospital's census and to the census-by-station summary.
#include "ReportRows.h"
#include "TestDb.h"

#include "reports/CensusFigures.h"
#include "reports/Patient_Data_DateReports.h"
#include "services/DemoDatabase.h"

#include <QSet>
#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

const census::Period kHistory{demo::Today.addDays(demo::HistoryFirstDay), demo::Today.addDays(-1)};

int intAt(const report::RowSet& rows, int row, const char* column)
{
    return rows.value(row, QLatin1String(column)).toInt();
}

QSet<QString> idsOf(const QVector<census::Stay>& stays, const QVector<int>& indices)
{
    QSet<QString> ids;
    for (int i : indices)
        ids.insert(stays.at(i).idNum);
    return ids;
}

QString dayText(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

class tst_democensus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void grandCensusFollowsTheDays();
    void stationsFollowTheDays();
};

void tst_democensus::initTestCase()
{
    initTestEnvironment();
}

void tst_democensus::grandCensusFollowsTheDays()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    const QString grandTotal = QStringLiteral("Grand total");
    const QString withoutNewborns = QStringLiteral("Total (excluding newborns)");
    int presentBefore = -1;
    int movementDays = 0;
    for (QDate day = kHistory.from; day <= kHistory.to; day = day.addDays(1)) {
        const Patient_Data::GrandCensusRows g = Patient_Data::grandCensusOf(d, day);
        QVERIFY(g.readable);
        const int all = rowWhere(g.services, QStringLiteral("Service"), grandTotal);
        const int adults = rowWhere(g.services, QStringLiteral("Service"), withoutNewborns);
        QVERIFY2(all >= 0 && adults >= 0, qPrintable(dayText(day)));
        for (int row : {all, adults}) {
            const int present = intAt(g.services, row, "Present");
            QVERIFY2(present == intAt(g.services, row, "Previous") + intAt(g.services, row, "Admitted") -
                                    intAt(g.services, row, "DischargedAlive") - intAt(g.services, row, "Died"),
                     qPrintable(dayText(day)));
        }
        const int present = intAt(g.services, all, "Present");
        QCOMPARE(present, census::censusAt(d, day, census::Newborns::Counted));
        QCOMPARE(intAt(g.services, adults, "Present"), census::censusAt(d, day, census::Newborns::LeftOut));
        if (presentBefore >= 0)
            QVERIFY2(intAt(g.services, all, "Previous") == presentBefore, qPrintable(dayText(day)));
        presentBefore = present;
        if (intAt(g.services, all, "Admitted") > 0 && intAt(g.services, all, "DischargedAlive") > 0)
            ++movementDays;
        // The occupied beds are the present census without newborns.
        QCOMPARE(intAt(g.beds, 0, "Occupied"), intAt(g.services, adults, "Present"));
    }
    // The history moves: most of its days admit and discharge.
    QVERIFY(movementDays >= 50);
}

void tst_democensus::stationsFollowTheDays()
{
    QUORVANDE_REQUIRE_ENGINE();
    TestDb t(TestDb::Demo);
    const QSqlDatabase d = t.db();
    const census::RoomFile rooms = census::readRoomFile(d);
    const QVector<census::Stay> stays =
        census::readStays(d, census::Period{kHistory.from.addDays(-1), kHistory.to});
    QMap<QString, census::StationDay> before = census::stationDays(stays, rooms, kHistory.from.addDays(-1));
    int transfers = 0;
    for (QDate day = kHistory.from; day <= kHistory.to; day = day.addDays(1)) {
        const QMap<QString, census::StationDay> days = census::stationDays(stays, rooms, day);
        const report::RowSet summary = Patient_Data::sp_Adm_CensusTotal(d, day);
        int hospital = 0;
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            const census::StationDay& s = it.value();
            const QString where = dayText(day) + QStringLiteral(" station ") + it.key();
            QVERIFY2(s.remaining.size() == s.previous.size() + s.admissions.size() + s.transfersIn.size() -
                                               s.transfersOut.size() - s.dischargedAlive.size() - s.deaths.size(),
                     qPrintable(where));
            // Those at the station when the day began are those it had at the end of the day before.
            QVERIFY2(idsOf(stays, s.previous) == idsOf(stays, before.value(it.key()).remaining), qPrintable(where));
            QVERIFY2(s.adult + s.pedia + s.newborn == s.remaining.size(), qPrintable(where));
            transfers += int(s.transfersIn.size());
            hospital += int(s.remaining.size());
            // The census-by-station summary prints the same patients for the station.
            const int row = rowWhere(summary, QStringLiteral("StationID"), it.key());
            const int printed = row < 0 ? 0
                                        : intAt(summary, row, "Adult") + intAt(summary, row, "Pedia") +
                                              intAt(summary, row, "Newborn");
            QVERIFY2(printed == s.remaining.size(), qPrintable(where));
        }
        // A station the day before that has no day now had nobody left.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!days.contains(it.key()))
                QVERIFY2(it.value().remaining.isEmpty(), qPrintable(dayText(day) + u' ' + it.key()));
        QCOMPARE(hospital, census::censusAt(d, day, census::Newborns::Counted));
        before = days;
    }
    // The demo moves patients between stations.
    QVERIFY(transfers >= 10);
}

QTEST_GUILESS_MAIN(tst_democensus)
#include "tst_democensus.moc"
