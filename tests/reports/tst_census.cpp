// The census rules every report uses: whole days, the midnight census at its boundary, patient-days
// and lengths of stay, deaths, the source of an admission, the report's date
// parameter, and the census identity census(d) = census(d-1) + admitted(d) - discharged(d).
#include "Seed.h"
#include "TestDb.h"

#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"

#include <QtTest>
#include <ctime>

using namespace testsupport;

namespace {

// The fixed day the tests are built round. The moment before the clock reaches 00:00:00 on
// 12/14/2026 is the last that belongs to it, so most boundary rows place a time just on one side
// of that midnight or the other. Moving it to another date means reworking the literal dates and
// ages in the data tables, such as 45 years for a birth on 03/02/1981.
const QDate kDay(2026, 12, 13);

// Builds a local-time moment. Minutes and seconds default to zero, so at(d, 0) is exactly the
// midnight that begins d, the value the boundary rows depend on.
QDateTime at(const QDate& d, int h, int m = 0, int s = 0)
{
    return QDateTime(d, QTime(h, m, s));
}

// An admission of a patient of its own, with no room; discharged when dcr is valid.
QString stay(const QSqlDatabase& db, const QDateTime& adm, const QDateTime& dcr, const QString& service = {})
{
    // A new patient for each stay keeps the stays independent: two calls never give one patient
    // two admissions, so a count of admissions is also a count of calls.
    const QString hospNum = seed::patient(db);
    const QString idNum = seed::admit(db, hospNum, {}, {.admDate = adm, .service = service});
    // An invalid dcr is how a data row says the patient is still confined; the discharge step is
    // then skipped and the admission stays open.
    if (dcr.isValid())
        seed::discharge(db, idNum, dcr);
    return idNum;
}

} // namespace

// Qt Test runs each slot once for each row its _data partner adds, with init() and cleanup() round
// every row. A row therefore starts on its own database, seeds the few admissions it needs, and
// compares the figures read by SQL with the same rule applied in C++ to the same values. The
// expected counts are absolute, so they hold only while nothing else is admitted in that database.
class tst_census : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void dateParameter_data();
    void dateParameter();
    void confinedAtMidnight_data();
    void confinedAtMidnight();
    void confinedAtAMidnightTheClocksSkipOrRepeat_data();
    void confinedAtAMidnightTheClocksSkipOrRepeat();
    void patientDays_data();
    void patientDays();
    void lengthOfStay_data();
    void lengthOfStay();
    void death_data();
    void death();
    void sourceOfAdmission_data();
    void sourceOfAdmission();
    void ageAtAdmission_data();
    void ageAtAdmission();
    void censusIdentityHoldsDayByDay();
    void listNamesACodeOnlyAsStored_data();
    void listNamesACodeOnlyAsStored();
    void listNamesTheRoomOfEveryMove_data();
    void listNamesTheRoomOfEveryMove();
    void rowsSortByTheirKeys_data();
    void rowsSortByTheirKeys();
    void aListMakesOnlyTheColumnsNeeded_data();
    void aListMakesOnlyTheColumnsNeeded();
    void aListNamesThePatientAndAddressAsStored_data();
    void aListNamesThePatientAndAddressAsStored();

private:
    // Valid only between init() and cleanup(), since it dereferences m_db, which is set and
    // dropped there.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_census::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // A new database for every data row, not for every test function. Expectations such as a
    // census of exactly 1 would pile up from row to row if the admissions of an earlier row were
    // still stored.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Pins the program's clock to 10:00 on kDay, so a result that depends on the current time does
    // not change with the day the tests are run.
    db::setClockOverride([] { return at(kDay, 10); });
}

void tst_census::cleanup()
{
    // The override is process-wide state rather than part of the database, so it is taken back by
    // hand; dropping m_db alone would leave the fixed clock in force.
    db::setClockOverride({});
    m_db.reset();
}

void tst_census::dateParameter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("isPeriod");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("a day") << "12/13/2026" << true << false << kDay << kDay;
    QTest::newRow("a period") << "12/01/2026-12/13/2026" << true << true << QDate(2026, 12, 1) << kDay;
    // A reversed period is still readable: the parser hands back both days as typed and leaves it
    // to the period to say that it is empty. Only text that cannot be read as dates gives no
    // value.
    QTest::newRow("a period whose first day is after its last")
        << "12/13/2026-12/01/2026" << true << true << kDay << QDate(2026, 12, 1);
    QTest::newRow("blanks around it") << " 12/13/2026 " << true << false << kDay << kDay;
    // Dates are read month first, so 13 would have to be a month and the text is refused; it is
    // not tried again as day first.
    QTest::newRow("day and month swapped") << "13/12/2026" << false << false << QDate() << QDate();
    QTest::newRow("one-digit month") << "1/05/2026" << false << false << QDate() << QDate();
    QTest::newRow("two-digit year") << "12/13/26" << false << false << QDate() << QDate();
    QTest::newRow("no such day") << "02/30/2026" << false << false << QDate() << QDate();
    QTest::newRow("empty") << "" << false << false << QDate() << QDate();
    QTest::newRow("period without its last day") << "12/01/2026-" << false << false << QDate() << QDate();
    QTest::newRow("period with an unreadable last day")
        << "12/01/2026-12/32/2026" << false << false << QDate() << QDate();
    // This text has 21 characters, just as a proper period does (10 + 1 + 10), but a slash stands
    // where the hyphen belongs. Length alone therefore cannot decide that a text is a period.
    QTest::newRow("period split elsewhere") << "12/01/2026/12/13/2026" << false << false << QDate() << QDate();
}

void tst_census::dateParameter()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(bool, isPeriod);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const std::optional<census::DateParameter> p = census::parseDateParameter(text);
    QCOMPARE(p.has_value(), readable);
    // An unreadable text has no fields to look at, and dereferencing the empty optional would be
    // undefined, so the row ends here once has_value() has been compared.
    if (!p)
        return;
    QCOMPARE(p->isPeriod, isPeriod);
    QCOMPARE(p->period.from, from);
    QCOMPARE(p->period.to, to);
    // A period includes both its ends: one day, with from equal to to, is not empty, and only a
    // first day after the last makes it so. For 12/13/2026-12/01/2026 the expected answer is true.
    QCOMPARE(p->period.isEmpty(), from > to);
}

void tst_census::confinedAtMidnight_data()
{
    QTest::addColumn<QDateTime>("adm");
    QTest::addColumn<QDateTime>("dcr");
    // The rule the rows pin down: a stay counts in census(d) when it began before the midnight
    // that ends d and had not ended before that same midnight. With d = 12/13 the boundary is
    // 12/14 00:00:00.
    QTest::addColumn<bool>("counted"); // in census(kDay)
    const QDate d = kDay;
    QTest::newRow("admitted 23:59:59 counts") << at(d, 23, 59, 59) << QDateTime() << true;
    // Admission at the boundary itself belongs to the next day, while a discharge at the same
    // instant, in the next row, still leaves the patient counted. Both comparisons use the one
    // midnight, one strictly before it and the other at or after it.
    QTest::newRow("admitted 00:00:00 of the next day does not") << at(d.addDays(1), 0) << QDateTime() << false;
    QTest::newRow("discharged 00:00:00 of the next day still counted")
        << at(d.addDays(-2), 9) << at(d.addDays(1), 0) << true;
    QTest::newRow("discharged 23:59:59 not counted") << at(d.addDays(-2), 9) << at(d, 23, 59, 59) << false;
    // Admitted at 8:00 and gone by 17:00, the patient is not there at midnight, so the census
    // misses the stay. The patient-days make up for such stays by counting them separately.
    QTest::newRow("same-day stay not counted") << at(d, 8) << at(d, 17) << false;
    QTest::newRow("still confined") << at(d.addDays(-5), 14) << QDateTime() << true;
    QTest::newRow("discharged the day before") << at(d.addDays(-5), 14) << at(d.addDays(-1), 11) << false;
}

void tst_census::confinedAtMidnight()
{
    QFETCH(QDateTime, adm);
    QFETCH(QDateTime, dcr);
    QFETCH(bool, counted);
    stay(db(), adm, dcr);
    // The same case is checked twice, by the query over the stored admission and by the C++ rule
    // on the two values. A change to one boundary comparison without the other fails here.
    QCOMPARE(census::censusAt(db(), kDay), counted ? 1 : 0);
    QCOMPARE(census::isConfinedAtEndOf(adm, dcr, kDay), counted);
}

void tst_census::confinedAtAMidnightTheClocksSkipOrRepeat_data()
{
    // Santiago's clocks go from 00:00 to 01:00 on 09/06/2026 (that midnight never shows) and from
    // 00:00 back to 23:00 on 04/05/2026 (the last hour of 04/04 shows twice). The census counts by
    // the stored texts, as its SQL does: the rule on the stored values agrees at those midnights too.
    QTest::addColumn<QString>("adm");
    QTest::addColumn<QString>("dcr");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("counted");
    // Each is the census day whose closing midnight is the odd one, not the day on which the
    // clocks change: census(09/05) is decided at 09/06 00:00, and census(04/04) at 04/05 00:00.
    const QDate skipped(2026, 9, 5), repeated(2026, 4, 4);
    QTest::newRow("admitted in the last hour before a skipped midnight")
        << "2026-09-05 23:30:00" << QString() << skipped << true;
    QTest::newRow("admitted at a midnight that never shows") << "2026-09-06 00:00:00" << QString() << skipped << false;
    QTest::newRow("admitted in the skipped hour") << "2026-09-06 00:30:00" << QString() << skipped << false;
    QTest::newRow("discharged at a midnight that never shows")
        << "2026-09-04 10:00:00" << "2026-09-06 00:00:00" << skipped << true;
    // By its text 09/06 00:30 lies after 09/06 00:00, so the patient is still counted on 09/05,
    // although no clock in that zone ever showed either time.
    QTest::newRow("discharged in the skipped hour")
        << "2026-09-04 10:00:00" << "2026-09-06 00:30:00" << skipped << true;
    QTest::newRow("discharged just before a skipped midnight")
        << "2026-09-04 10:00:00" << "2026-09-05 23:59:59" << skipped << false;
    QTest::newRow("admitted in the hour that shows twice")
        << "2026-04-04 23:30:00" << QString() << repeated << true;
    // 23:30 occurs twice that evening, but both occurrences have the same stored text and both
    // come before 04/05 00:00:00, so the patient is not counted whichever one was meant.
    QTest::newRow("discharged in the hour that shows twice")
        << "2026-04-03 10:00:00" << "2026-04-04 23:30:00" << repeated << false;
    QTest::newRow("discharged at the midnight after it")
        << "2026-04-03 10:00:00" << "2026-04-05 00:00:00" << repeated << true;
}

void tst_census::confinedAtAMidnightTheClocksSkipOrRepeat()
{
    QFETCH(QString, adm);
    QFETCH(QString, dcr);
    QFETCH(QDate, day);
    QFETCH(bool, counted);
    const QByteArray zone = qgetenv("TZ");
    // Kept beside the value because an unset TZ and an empty one both read back as an empty
    // QByteArray, yet they are different settings to restore.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Santiago");
    // Makes the C library read the changed TZ again. It has to come before the texts are turned
    // into QDateTime values below, or they would be built under the old zone.
    tzset();
    // QCOMPARE returns from the function when it fails, so the zone is restored by a scope guard;
    // a plain restore at the end would be skipped and later tests would run in Santiago's time.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    // The texts are converted while the odd zone is in force, so the C++ rule below is given
    // exactly the QDateTime values a program running in that zone would hold, including those for
    // times the zone never shows.
    const QDateTime admDate = db::fromDb(adm);
    const QDateTime dcrDate = db::fromDb(dcr);
    const QString idNum = stay(db(), admDate, dcrDate);
    // Stored as given, whatever the zone made of the times.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = ?"),
             {adm, dcr.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(dcr), idNum});
    QCOMPARE(census::censusAt(db(), day), counted ? 1 : 0);
    QCOMPARE(census::isConfinedAtEndOf(admDate, dcrDate, day), counted);
    // Three days on each side make sure the stays are read through a range wider than the day
    // counted: for 09/05 that is 09/02 to 09/08, which takes in every admission and discharge in
    // the rows. The census is then worked out in memory from what was read, so all four ways of
    // counting have to agree.
    const QVector<census::Stay> stays = census::readStays(db(), census::Period{day.addDays(-3), day.addDays(3)});
    QCOMPARE(census::censusOf(stays, day, census::Newborns::Counted), counted ? 1 : 0);
    const QVector<census::StayDates> days =
        census::readStayDates(db(), census::Period{day.addDays(-3), day.addDays(3)});
    QCOMPARE(census::censusOf(days, day, census::Newborns::Counted), counted ? 1 : 0);
}

void tst_census::patientDays_data()
{
    QTest::addColumn<QDateTime>("adm");
    QTest::addColumn<QDateTime>("dcr");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    const QDate d = kDay;
    // Patient-days are the midnight censuses of the period plus one for each same-day stay in it.
    // This stay appears in no census, so its single day comes wholly from the second part.
    QTest::newRow("same-day stay counts one day") << at(d, 8) << at(d, 17) << d << d << 1;
    QTest::newRow("same-day stay outside the period") << at(d, 8) << at(d, 17) << d.addDays(1) << d.addDays(3) << 0;
    // Only the first of the two days counts: the patient is there at the midnight ending d and has
    // left before the one ending d+1. The day of discharge adds nothing.
    QTest::newRow("one night: the night of admission") << at(d, 20) << at(d.addDays(1), 9) << d << d.addDays(1) << 1;
    QTest::newRow("discharged at midnight counts the day before")
        << at(d.addDays(-1), 10) << at(d.addDays(1), 0) << d << d << 1;
    QTest::newRow("confined through the period") << at(d.addDays(-3), 10) << QDateTime() << d << d.addDays(2) << 3;
    // The nights of d, d+1, d+2 and d+3 make 4; the discharge on d+4 and the spare day at each end
    // of the period add nothing.
    QTest::newRow("a stay inside the period: its LOS")
        << at(d, 10) << at(d.addDays(4), 11) << d.addDays(-1) << d.addDays(5) << 4;
    QTest::newRow("part of a stay") << at(d.addDays(-10), 10) << at(d.addDays(10), 11) << d << d.addDays(6) << 7;
    // An empty period gives 0 rather than a negative count. In the test the loop over its days
    // then never runs, so the sum it is compared with is 0 as well.
    QTest::newRow("first day after the last: no day") << at(d.addDays(-3), 10) << QDateTime() << d.addDays(2) << d << 0;
}

void tst_census::patientDays()
{
    QFETCH(QDateTime, adm);
    QFETCH(QDateTime, dcr);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, days);
    stay(db(), adm, dcr);
    const census::Period p{from, to};
    QCOMPARE(census::patientDays(adm, dcr, p), days);
    QCOMPARE(census::patientDaysIn(db(), p), qint64(days));
    // The patient-days of a period are the sum of its days'.
    qint64 sum = 0;
    // Adding the days one at a time catches a same-day stay or a boundary night that a period
    // query would count twice or miss. From d to d+6 in the ten-night row, each day gives 1 and
    // the sum is 7.
    for (QDate day = from; day <= to; day = day.addDays(1))
        sum += census::patientDaysIn(db(), census::Period::day(day));
    QCOMPARE(sum, days);
}

void tst_census::lengthOfStay_data()
{
    QTest::addColumn<QDateTime>("adm");
    QTest::addColumn<QDateTime>("dcr");
    QTest::addColumn<int>("los");
    // No midnight is crossed, so the difference in days is 0 and the least value of 1 applies.
    QTest::newRow("same day: at least one") << at(kDay, 8) << at(kDay, 17) << 1;
    // Two minutes in hospital still give 1, because whole calendar days are compared and not
    // elapsed hours; a stay is not rounded from its duration.
    QTest::newRow("across one midnight by minutes") << at(kDay, 23, 59) << at(kDay.addDays(1), 0, 1) << 1;
    QTest::newRow("four nights") << at(kDay, 10) << at(kDay.addDays(4), 9) << 4;
    QTest::newRow("across a month end") << at(QDate(2026, 11, 28), 10) << at(QDate(2026, 12, 2), 9) << 4;
}

void tst_census::lengthOfStay()
{
    QFETCH(QDateTime, adm);
    QFETCH(QDateTime, dcr);
    QFETCH(int, los);
    QCOMPARE(census::lengthOfStay(adm, dcr), los);
    // A stay wholly inside a period: its patient-days are its LOS.
    QCOMPARE(census::patientDays(adm, dcr, {adm.date().addDays(-1), dcr.date().addDays(1)}), los);
}

void tst_census::death_data()
{
    QTest::addColumn<QString>("resultId");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<bool>("discharged");
    QTest::addColumn<bool>("death");
    // The text here does not speak of death, so the code '4' decides by itself. The next two rows
    // are the reverse: other codes, with the text deciding, whatever its case and the blanks round
    // it.
    QTest::newRow("result '4'") << "4"
                                << "Autopsied" << true << true;
    QTest::newRow("result text Expired") << "7"
                                         << "Expired" << true << true;
    QTest::newRow("result text DIED with blanks") << "8"
                                                  << " DIED " << true << true;
    QTest::newRow("recovered") << "1"
                               << "Recovered" << true << false;
    QTest::newRow("no result") << ""
                               << "" << true << false;
    // Both the code and the text say death, yet the answer is false: a result counts as a death
    // only once the patient has been discharged.
    QTest::newRow("not discharged") << "4"
                                    << "Died" << false << false;
}

void tst_census::death()
{
    QFETCH(QString, resultId);
    QFETCH(QString, resultText);
    QFETCH(bool, discharged);
    QFETCH(bool, death);
    if (!resultId.isEmpty())
        db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES (?, ?)"),
                 {resultId, resultText});
    // Admitted open in every row, so that the discharge, with its result, is a separate step that
    // the undischarged row can leave out.
    const QString idNum = stay(db(), at(kDay.addDays(-3), 10), {});
    if (discharged)
        seed::discharge(db(), idNum, at(kDay, 11), {.result = resultId});
    else if (!resultId.isEmpty())
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET ResultID = ? WHERE IDNum = ?"),
                 {resultId, idNum});
    const std::optional<census::AdmissionFacts> f = census::admissionFacts(db(), idNum, at(kDay, 12));
    QVERIFY(f);
    QCOMPARE(f->discharged, discharged);
    QCOMPARE(f->death, death);
    // isDeathResult sees only the code and the text and knows nothing of the discharge, so it can
    // be compared with the expected answer only where the patient has left.
    if (discharged)
        QCOMPARE(census::isDeathResult(resultId, resultText), death);
}

void tst_census::sourceOfAdmission_data()
{
    QTest::addColumn<QString>("opdIdNum");   // the admission's visit number
    QTest::addColumn<QString>("visitErNum"); // the ER number of that visit, "-" for no such visit row
    QTest::addColumn<bool>("erRecord");      // an ER record names the admission
    QTest::addColumn<QString>("source");
    QTest::newRow("an emergency-room visit") << "ER-2026-1"
                                             << "ER-0001" << false << "ER";
    QTest::newRow("an out-patient visit") << "OPD-2026-1"
                                          << "" << false << "OPD";
    QTest::newRow("a visit whose ER number is blank") << "OPD-2026-1"
                                                      << "   " << false << "OPD";
    // A visit number is enough for OPD even when no visit is on file under it; an admission with
    // such a number does not fall through to DIRECT.
    QTest::newRow("a visit number with no visit row") << "OPD-2026-9"
                                                      << "-" << false << "OPD";
    // The ER record is looked at here because the admission carries no visit number. It is tied to
    // the admission by IDNum, which is what the decoy record in the test checks.
    QTest::newRow("no visit, an ER record names the admission") << ""
                                                                << "-" << true << "ER";
    QTest::newRow("no visit, nothing: direct") << ""
                                               << "-" << false << "DIRECT";
    QTest::newRow("a blank visit number counts as none") << "  "
                                                         << "-" << false << "DIRECT";
}

void tst_census::sourceOfAdmission()
{
    QFETCH(QString, opdIdNum);
    QFETCH(QString, visitErNum);
    QFETCH(bool, erRecord);
    QFETCH(QString, source);
    const QString hospNum = seed::patient(db());
    // A dash stands for no visit row at all, as distinct from an empty or blank ER number on a row
    // that does exist; those two cases take different paths to the source.
    if (visitErNum != u"-")
        seed::outPatientVisit(db(), opdIdNum.trimmed(), hospNum, {.erNum = visitErNum});
    const QString idNum = seed::admit(db(), hospNum, {}, {.admDate = at(kDay, 9), .opdIDNum = opdIdNum});
    // An ER record of another admission of the same patient never counts.
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum) VALUES (?, ?, ?)"),
             {QStringLiteral("ER-OTHER"), hospNum, QStringLiteral("99999999")});
    if (erRecord)
        db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbERMaster (ERNum, HospNum, IDNum) VALUES (?, ?, ?)"),
                 {QStringLiteral("ER-0002"), hospNum, idNum});
    const std::optional<census::AdmissionFacts> f = census::admissionFacts(db(), idNum, at(kDay, 12));
    QVERIFY(f);
    QCOMPARE(f->source, source);
    // Repeats the decision from plain values, without the database. The dash has to be excluded by
    // name: it is not blank, so the trimmed test alone would take it for an ER number.
    QCOMPARE(census::sourceText(opdIdNum, !visitErNum.trimmed().isEmpty() && visitErNum != u"-", erRecord), source);
}

void tst_census::ageAtAdmission_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("admission");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("ageSex");
    QTest::newRow("whole years") << QDate(1981, 3, 2) << kDay << "M"
                                 << "45/M";
    // Born 12/14/1981 and admitted 12/13/2026, the patient turns 45 the next day, so the age is
    // still 44: years are counted by birthdays passed, not by subtracting the calendar years.
    QTest::newRow("the day before a birthday") << QDate(1981, 12, 14) << kDay << "F"
                                               << "44/F";
    QTest::newRow("one year exactly") << QDate(2025, 12, 13) << kDay << "F"
                                      << "1/F";
    // From 09/10 to 12/10 is three months and from there to 12/13 three days, printed days first
    // as 3D3M0Y. From the first birthday on only the whole years are printed, as the row above
    // shows with 1/F.
    QTest::newRow("under a year: days, months, years") << QDate(2026, 9, 10) << kDay << "F"
                                                       << "3D3M0Y/F";
    QTest::newRow("a newborn") << kDay << kDay << "M"
                               << "0D0M0Y/M";
    // Without a birth date the age is empty, but the slash and the sex are still printed, so the
    // column keeps its shape.
    QTest::newRow("no birth date") << QDate() << kDay << "M"
                                   << "/M";
    QTest::newRow("a hundred years") << QDate(1926, 12, 13) << kDay << "F"
                                     << "100/F";
    // The rows at 100, 150 and 151 years show that a great age is printed as worked out, with no
    // upper limit or cut to two digits.
    QTest::newRow("a hundred and fifty years") << QDate(1876, 12, 13) << kDay << "M"
                                               << "150/M";
    QTest::newRow("a hundred and fifty-one years") << QDate(1875, 12, 12) << kDay << "M"
                                                   << "151/M";
}

void tst_census::ageAtAdmission()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, admission);
    QFETCH(QString, sex);
    QFETCH(QString, ageSex);
    QCOMPARE(census::ageSex(census::ageAtAdmission(birth, admission, QStringLiteral("SIGH")), sex), ageSex);
}

void tst_census::censusIdentityHoldsDayByDay()
{
    // A small week: stays that begin and end at the boundaries, same-day stays, a death, a newborn,
    // patients still confined.
    const QDate d0 = kDay.addDays(-3);
    db::exec(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES ('4', 'Died')"));
    stay(db(), at(d0.addDays(-4), 10), {});                           // confined throughout
    // Present at the midnight ending 12/10 and discharged at that same instant, so it counts in
    // the census of 12/10 and among the discharges of 12/11. On 12/11 the identity reads 2 = 2 + 1
    // - 1, the admission being the next stay but one.
    stay(db(), at(d0.addDays(-1), 23, 59, 59), at(d0.addDays(1), 0)); // leaves at a midnight
    stay(db(), at(d0, 0), at(d0, 18));                                // a same-day stay
    stay(db(), at(d0.addDays(1), 7), at(d0.addDays(3), 23, 59, 59));
    stay(db(), at(d0.addDays(2), 12), {}, QStringLiteral("13")); // a newborn
    const QString died = stay(db(), at(d0.addDays(2), 13), {});
    seed::discharge(db(), died, at(d0.addDays(4), 3), {.result = "4"});
    stay(db(), at(d0.addDays(4), 0), {});
    stay(db(), at(d0.addDays(5), 9), at(d0.addDays(5), 9, 30));

    qint64 censuses = 0;
    int sameDay = 0;
    for (int i = 0; i <= 6; ++i) {
        const QDate d = d0.addDays(i);
        const census::Period day = census::Period::day(d);
        // The same choice goes to all four figures. On 12/12 a newborn and another patient are
        // admitted: 4 = 2 + 2 - 0 with newborns counted and 3 = 2 + 1 - 0 without. Leaving them
        // out of only one side would break the identity on that day.
        for (census::Newborns n : {census::Newborns::Counted, census::Newborns::LeftOut})
            QCOMPARE(census::censusAt(db(), d, n), census::censusAt(db(), d.addDays(-1), n) +
                                                       census::admittedCount(db(), day, n) -
                                                       census::dischargedCount(db(), day, n));
        censuses += census::censusAt(db(), d);
        // What a day's patient-days have beyond its census is its same-day stays: one on 12/10 and
        // one on 12/15, and none on the other days.
        sameDay += int(census::patientDaysIn(db(), day) - census::censusAt(db(), d));
    }
    // The period's patient-days: its censuses and its same-day stays (two of them).
    QCOMPARE(sameDay, 2);
    // The whole period is asked for in one call and must equal the sum built day by day, 20 + 2 =
    // 22 when the newborn is counted.
    QCOMPARE(census::patientDaysIn(db(), {d0, d0.addDays(6)}), censuses + sameDay);
}

// ---- The columns a list makes ----

// A list asked for some columns gives each of them as the whole description gives it and leaves every
// other common column NULL; the logbook keeps what it sorts by, copies and counts.
// A list's name and address of a patient: the parts trimmed and put together, those of a
// confidential admission masked, empty parts of the address left out.
void tst_census::aListNamesThePatientAndAddressAsStored_data()
{
    QTest::addColumn<QStringList>("name"); // last, first, middle
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QStringList>("address"); // house and street, barangay
    QTest::addColumn<QString>("listedName");
    QTest::addColumn<QString>("listedAddress");
    QTest::newRow("every part")
        << QStringList{"DELA CRUZ", "JUAN", "SANTOS"} << false << QStringList{"12 RIZAL ST.", "SAN ROQUE"}
        << "DELA CRUZ, JUAN SANTOS"
        << "12 RIZAL ST., SAN ROQUE";
    QTest::newRow("blanks around the parts")
        << QStringList{"  DELA CRUZ ", " JUAN", "SANTOS  "} << false << QStringList{" 12 RIZAL ST. ", "  SAN ROQUE"}
        << "DELA CRUZ, JUAN SANTOS"
        << "12 RIZAL ST., SAN ROQUE";
    QTest::newRow("no middle name, no barangay")
        << QStringList{"REYES", "ANA", ""} << false << QStringList{"12 RIZAL ST.", ""} << "REYES, ANA"
        << "12 RIZAL ST.";
    // A part that is blank counts as missing: it leaves no stray space after the first name and no
    // comma before the barangay.
    QTest::newRow("blanks for a middle name and a street")
        << QStringList{"REYES", "ANA", "   "} << false << QStringList{"   ", "SAN ROQUE"} << "REYES, ANA"
        << "SAN ROQUE";
    QTest::newRow("letters beyond ASCII") << QStringList{"PEÑA", "JOSÉ", "ÑOÑO"} << false
                                          << QStringList{"CALLE PEÑAFRANCIA", "SANTO NIÑO"} << "PEÑA, JOSÉ ÑOÑO"
                                          << "CALLE PEÑAFRANCIA, SANTO NIÑO";
    // The first letter of each of the three names is kept, blanks stay where they are and every
    // other letter becomes a star. CRUZ is hidden entirely because it is the second word of the
    // last name. The address is not masked.
    QTest::newRow("a confidential admission") << QStringList{"DELA CRUZ", "JUAN", "SANTOS"} << true
                                              << QStringList{"12 RIZAL ST.", "SAN ROQUE"} << "D*** ****, J*** S*****"
                                              << "12 RIZAL ST., SAN ROQUE";
    QTest::newRow("no address")
        << QStringList{"LIM", "TOMAS", ""} << false << QStringList{"", ""} << "LIM, TOMAS" << "";
    // The address is cut at 100 characters after the parts are joined: 70 letters and the two
    // characters of the separator leave room for 28 of the 50 in the barangay.
    QTest::newRow("an address longer than a hundred characters")
        << QStringList{"LIM", "TOMAS", ""} << false
        << QStringList{QString(70, QLatin1Char('A')), QString(50, QLatin1Char('B'))} << "LIM, TOMAS"
        << QString(70, QLatin1Char('A')) + QStringLiteral(", ") + QString(28, QLatin1Char('B'));
}

void tst_census::aListNamesThePatientAndAddressAsStored()
{
    QFETCH(QStringList, name);
    QFETCH(bool, confidential);
    QFETCH(QStringList, address);
    QFETCH(QString, listedName);
    QFETCH(QString, listedAddress);
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2);
    const QString hospNum = seed::patient(db(), {.lastName = name[0], .firstName = name[1], .middleName = name[2],
                                                 .houseStreet = address[0], .barangay = address[1]});
    const QString idNum =
        seed::admit(db(), hospNum, QStringLiteral("101"), {.admDate = at(kDay, 8), .confidential = confidential});
    // Another patient in the list: a confidential admission's name is masked in a list of several.
    seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(kDay, 9)});
    const report::RowSet rows = census::describeAdmissions(db(), census::admittedIn(census::Period::day(kDay)),
                                                           census::roomAsStored());
    QCOMPARE(rows.rows.size(), 2);
    // The row is found by its IDNum, so the test does not depend on the order in which the two
    // admissions are described.
    const int row = rows.value(0, QStringLiteral("IDNum")).toString() == idNum ? 0 : 1;
    QCOMPARE(rows.value(row, QStringLiteral("PatientName")).toString(), listedName);
    QCOMPARE(rows.value(row, QStringLiteral("Address")).toString(), listedAddress);
    // Taken from the listed name, after trimming and masking. A masked name keeps its first
    // letter, so a confidential DELA CRUZ still files under D.
    QCOMPARE(rows.value(row, QStringLiteral("Letter")).toString(), listedName.left(1));
}

void tst_census::aListMakesOnlyTheColumnsNeeded_data()
{
    QTest::addColumn<QStringList>("needed");
    QTest::addColumn<bool>("logbook");
    QTest::addColumn<QStringList>("alsoMade"); // beyond those needed
    QTest::newRow("a name") << QStringList{QStringLiteral("PatientName")} << false << QStringList{};
    QTest::newRow("codes named, address, doctors")
        << QStringList{QStringLiteral("Station"), QStringLiteral("Service"), QStringLiteral("Address"),
                       QStringLiteral("AttendingDr"), QStringLiteral("AdmittingDr"), QStringLiteral("Religion")}
        << false << QStringList{};
    QTest::newRow("figures that share a part: age and sex, plan and account, membership")
        << QStringList{QStringLiteral("AgeSex"), QStringLiteral("PlanAccount"), QStringLiteral("PHICMembership"),
                       QStringLiteral("Letter")}
        << false << QStringList{};
    QTest::newRow("a discharge: result, disposition, death, clerk")
        << QStringList{QStringLiteral("Result"), QStringLiteral("Disposition"), QStringLiteral("Class48h"),
                       QStringLiteral("DischargeClerk"), QStringLiteral("LOS"), QStringLiteral("Informant")}
        << false << QStringList{};
    // Only the name is asked for, but a logbook sorts by admission moment, copies the clerk and
    // adds up the flags, so those columns have to be filled in as well. A new figure counted in
    // the logbook needs its column added here.
    QTest::newRow("a logbook: its sort, its counts, its clerk")
        << QStringList{QStringLiteral("PatientName")} << true
        << QStringList{QStringLiteral("AdmDate"),  QStringLiteral("IDNum"), QStringLiteral("AdmittingClerk"),
                       QStringLiteral("IsNew"),    QStringLiteral("IsOld"), QStringLiteral("IsER"),
                       QStringLiteral("IsOPD"),    QStringLiteral("IsDirect"), QStringLiteral("IsPHIC"),
                       QStringLiteral("IsNewborn")};
}

void tst_census::aListMakesOnlyTheColumnsNeeded()
{
    QFETCH(QStringList, needed);
    QFETCH(bool, logbook);
    QFETCH(QStringList, alsoMade);
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2,
               {.stationName = QStringLiteral("NURSE STATION 1"), .accommodationName = QStringLiteral("WARD")});
    seed::doctor(db(), QStringLiteral("DR001"));
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    const QString discharged = seed::admit(db(), seed::patient(db()), QStringLiteral("101"),
                                           {.admDate = at(kDay, 8), .doctor = QStringLiteral("DR001"),
                                            .service = QStringLiteral("MED")});
    // One admission has a discharge, a doctor and a service and the other has none, so filled
    // values as well as absent ones are compared between the two lists.
    seed::discharge(db(), discharged, at(kDay, 20));
    seed::admit(db(), seed::patient(db()), QStringLiteral("101"), {.admDate = at(kDay, 9)});
    const census::Clause day = census::admittedIn(census::Period::day(kDay));

    // The reference is the same list with no set of columns given. Each row is compared with the
    // row at the same place in it, so asking for fewer columns must not change the order either.
    const report::RowSet all = logbook ? census::logbookRows(db(), day) : census::admissionsInOrder(db(), day, census::Detail::Common);
    const QSet<QString> asked(needed.cbegin(), needed.cend());
    const report::RowSet some = logbook ? census::logbookRows(db(), day, asked)
                                        : census::admissionsInOrder(db(), day, census::Detail::Common, asked);
    // Columns that were not asked for stay in the row set and only their values are NULL, so
    // positions and names are the same for every caller.
    QCOMPARE(some.columns, all.columns);
    QCOMPARE(some.rows.size(), 2);
    const QStringList made = needed + alsoMade + QStringList{QStringLiteral("AdmDate"), QStringLiteral("IDNum")};
    int left = 0;
    for (int r = 0; r < some.rows.size(); ++r) {
        for (int c = 0; c < some.columns.size(); ++c) {
            const QString& column = some.columns.at(c);
            // Columns a logbook adds after the description (No, Clerk) are always made.
            if (made.contains(column) || c >= some.rows.at(r).size() - (logbook ? 2 : 0)) {
                QVERIFY2(some.rows.at(r).at(c) == all.rows.at(r).at(c), qPrintable(column));
            } else {
                QVERIFY2(some.rows.at(r).at(c).isNull(), qPrintable(column));
                ++left;
            }
        }
    }
    // Guards against a check that proves nothing: were every column made, the NULL branch would
    // never run and the test would pass without having seen one left out.
    QVERIFY(left > 0);
}

// Starts a QCoreApplication and no GUI, so tests in this program cannot create widgets. Test
// functions defined below it run as well, since Qt Test finds them through the class's
// meta-object.
QTEST_GUILESS_MAIN(tst_census)
// ---- The names of an admission list's codes ----

// A list names a code by the code table's row whose key is the stored text exactly: another case or a
// blank after it is not on file, and a code not on file (or a row with no name) prints as the code.
void tst_census::listNamesACodeOnlyAsStored_data()
{
    QTest::addColumn<QString>("table"); // of the admission, keyed by IDNum
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored"); // an invalid QVariant stores NULL
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("listed");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    QTest::newRow("doctor on file") << patient << "AttendingDr1" << QVariant("DR001") << "AttendingDr"
                                    << "VILLANUEVA, RAMON";
    QTest::newRow("doctor in another case: its code") << patient << "AttendingDr1" << QVariant("dr001")
                                                      << "AttendingDr" << "dr001";
    // The blank makes the key differ from DR001, so no name is found, but the code is trimmed when
    // it is printed. Seeing DR001 here rather than the doctor's name shows that the comparison
    // used the untrimmed text.
    QTest::newRow("doctor with a blank after it: its code")
        << patient << "AttendingDr1" << QVariant("DR001 ") << "AttendingDr" << "DR001";
    // DR002 is on file with neither a last nor a first name, so the listed text is just the comma
    // that joins them. The service SRG, whose name is blank, prints its code instead: the two
    // tables are not treated alike.
    QTest::newRow("doctor with no name on file: nothing")
        << patient << "AttendingDr1" << QVariant("DR002") << "AttendingDr" << ",";
    QTest::newRow("no doctor") << patient << "AttendingDr1" << QVariant() << "AttendingDr" << "";
    QTest::newRow("admitting doctor on file")
        << patient << "AdmittingDr" << QVariant("DR001") << "AdmittingDr" << "VILLANUEVA, RAMON";
    QTest::newRow("admitting doctor not on file: its code")
        << patient << "AdmittingDr" << QVariant("DR009") << "AdmittingDr" << "DR009";
    QTest::newRow("blank admitting doctor: nothing") << patient << "AdmittingDr" << QVariant("  ") << "AdmittingDr"
                                                     << "";
    QTest::newRow("service with a blank name: its code") << patient << "ServiceID" << QVariant("SRG") << "Service"
                                                         << "SRG";
    QTest::newRow("blank service") << patient << "ServiceID" << QVariant("") << "Service" << "";
    QTest::newRow("room: its station") << patient << "RoomID" << QVariant("101") << "Station" << "NURSE STATION 1";
    QTest::newRow("room: its accommodation") << patient << "RoomID" << QVariant("101") << "Accommodation" << "WARD";
    // The room is found and gives the station's code, but the station is not, so the code itself
    // is shown. In the next row the room is missing too, which leaves no code to fall back on and
    // an empty column.
    QTest::newRow("room whose station is not on file: the station's code")
        << patient << "RoomID" << QVariant("102") << "Station" << "NSX";
    QTest::newRow("room not on file: no station") << patient << "RoomID" << QVariant("999") << "Station" << "";
    QTest::newRow("room in another case: no station") << patient << "RoomID" << QVariant("101a") << "StationID"
                                                      << "";
    QTest::newRow("HMO on file") << patient << "AccountNumII" << QVariant("MAXI") << "Account" << "MAXICARE";
    QTest::newRow("HMO not on file: its code") << patient << "AccountNumII" << QVariant("MAXI2") << "Account"
                                               << "MAXI2";
    QTest::newRow("patient class on file") << patient2 << "PatientClass" << QVariant("PP") << "PatientClassName"
                                           << "PRIVATE / PAYING";
    QTest::newRow("patient class not on file: its code")
        << patient2 << "PatientClass" << QVariant("ZZ") << "PatientClassName" << "ZZ";
}

void tst_census::listNamesACodeOnlyAsStored()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, column);
    QFETCH(QString, listed);
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 2,
               {.stationName = QStringLiteral("NURSE STATION 1"), .accommodationName = QStringLiteral("WARD")});
    seed::room(db(), QStringLiteral("102"), QStringLiteral("NSX"), QStringLiteral("WRD"));
    // Room 102 goes on pointing at NSX after the station's row is gone. The delete must follow the
    // seeding of the room, which refers to the station.
    db::execute(db(), QStringLiteral("DELETE FROM Build_File.tbCoStation WHERE StationID = ?"), {QStringLiteral("NSX")});
    seed::doctor(db(), QStringLiteral("DR001"));
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = {}, .firstName = {}});
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    db::execute(db(), QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"),
                {QStringLiteral("SRG"), QStringLiteral(" ")});
    seed::company(db(), QStringLiteral("MAXI"), QStringLiteral("MAXICARE"));
    seed::patientClass(db(), QStringLiteral("PP"), QStringLiteral("PRIVATE / PAYING"));
    // Admitted with codes that are all on file; one field is then overwritten, so whatever is
    // listed differently comes from that one code.
    const QString idNum = seed::admit(db(), seed::patient(db()), QStringLiteral("101"),
                                      {.admDate = at(kDay, 8), .doctor = QStringLiteral("DR001"),
                                       .service = QStringLiteral("MED")});
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'I' WHERE IDNum = ?"), {idNum});
    // Table and field names cannot be bound as parameters, so they are joined into the text from
    // the test's own rows, while the value is bound. An invalid QVariant becomes a typed null
    // string and so stores NULL.
    db::execute(db(), QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + field +
                          QStringLiteral(" = ? WHERE IDNum = ?"),
                {stored.isValid() ? stored : QVariant(QMetaType::fromType<QString>()), idNum});

    const report::RowSet rows =
        census::describeAdmissions(db(), {QStringLiteral("P.IDNum = ?"), {idNum}}, census::roomAsStored());
    // Exactly one row also when a code has no match: a failed lookup must leave the admission in
    // the list, and a lookup must not double it.
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.value(0, column).toString(), listed);
}

// A list names the station and accommodation of the room its room clause gives, whichever room of the
// admission's moves that is: the room it was admitted to (left by its first move), a room it moved
// through, the room it is in now, or the one stored on the admission; and the doctors of each of its
// admissions, among others in the list.
void tst_census::listNamesTheRoomOfEveryMove_data()
{
    QTest::addColumn<int>("clause"); // 0: as stored, 1: at admission, 2: at a moment
    QTest::addColumn<int>("hour");   // the moment's hour on kDay, for clause 2
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("accommodation");
    QTest::newRow("as stored: the room it is in now") << 0 << 0 << "STATION C" << "SUITE";
    // The stored room is C1 by now, so the room of admission has to be worked out from the moves:
    // it is the old room of the earliest one, A1.
    QTest::newRow("at admission: the room the first move left") << 1 << 0 << "STATION A" << "WARD";
    // At 13:00 the move of 12:00 has taken place and that of 16:00 has not, so the patient is in
    // B1, a room that is neither the first nor the current one.
    QTest::newRow("between the moves: the room moved through") << 2 << 13 << "STATION B" << "PRIVATE";
    QTest::newRow("after the last move") << 2 << 18 << "STATION C" << "SUITE";
}

void tst_census::listNamesTheRoomOfEveryMove()
{
    QFETCH(int, clause);
    QFETCH(int, hour);
    QFETCH(QString, station);
    QFETCH(QString, accommodation);
    seed::room(db(), QStringLiteral("A1"), QStringLiteral("NSA"), QStringLiteral("WRD"), 2,
               {.stationName = QStringLiteral("STATION A"), .accommodationName = QStringLiteral("WARD")});
    seed::room(db(), QStringLiteral("B1"), QStringLiteral("NSB"), QStringLiteral("PRV"), 2,
               {.stationName = QStringLiteral("STATION B"), .accommodationName = QStringLiteral("PRIVATE")});
    seed::room(db(), QStringLiteral("C1"), QStringLiteral("NSC"), QStringLiteral("STE"), 2,
               {.stationName = QStringLiteral("STATION C"), .accommodationName = QStringLiteral("SUITE")});
    seed::room(db(), QStringLiteral("D1"), QStringLiteral("NSD"), QStringLiteral("WRD"), 2,
               {.stationName = QStringLiteral("STATION D")});
    seed::doctor(db(), QStringLiteral("DR001"));
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = QStringLiteral("SANTOS"), .firstName = QStringLiteral("ANA")});
    const QString moved = seed::admit(db(), seed::patient(db()), QStringLiteral("A1"),
                                      {.admDate = at(kDay, 8), .doctor = QStringLiteral("DR001")});
    seed::roomTransfer(db(), moved, {.oldRoom = QStringLiteral("A1"), .newRoom = QStringLiteral("B1"),
                                     .transferDate = at(kDay, 12)});
    seed::roomTransfer(db(), moved, {.oldRoom = QStringLiteral("B1"), .newRoom = QStringLiteral("C1"),
                                     .transferDate = at(kDay, 16)});
    // The clause for the stored room reads the admission itself, so its RoomID is brought to where
    // the last move ended, as the row expecting STATION C needs.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = 'C1' WHERE IDNum = ?"), {moved});
    // Never moved, so each of the three clauses must give its D1. It also shows that one
    // admission's room and doctor do not slip into another's row.
    const QString other = seed::admit(db(), seed::patient(db()), QStringLiteral("D1"),
                                      {.admDate = at(kDay, 9), .doctor = QStringLiteral("DR002")});

    const census::Clause room = clause == 0   ? census::roomAsStored()
                                : clause == 1 ? census::Clause{census::admissionRoom(), {}}
                                              : census::roomAt(at(kDay, hour));
    const report::RowSet rows = census::describeAdmissions(
        db(), {QStringLiteral("P.IDNum IN (?, ?)"), {moved, other}}, room);
    QCOMPARE(rows.rows.size(), 2);
    // With exactly two rows checked above, 1 - movedRow is the index of the other admission,
    // whichever order they came in.
    const int movedRow = rows.value(0, QStringLiteral("IDNum")).toString() == moved ? 0 : 1;
    QCOMPARE(rows.value(movedRow, QStringLiteral("Station")).toString(), station);
    QCOMPARE(rows.value(movedRow, QStringLiteral("Accommodation")).toString(), accommodation);
    QCOMPARE(rows.value(movedRow, QStringLiteral("AttendingDr")).toString(), QStringLiteral("VILLANUEVA, RAMON"));
    QCOMPARE(rows.value(1 - movedRow, QStringLiteral("Station")).toString(), QStringLiteral("STATION D"));
    QVERIFY(rows.value(1 - movedRow, QStringLiteral("AttendingDr")).toString().startsWith(u"SANTOS, ANA"));
}

void tst_census::rowsSortByTheirKeys_data()
{
    // Each row: the value V, the value W and the row's number; the rows' numbers in the order expected.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QList<int>>("expected");
    const auto row = [](const QVariant& v, const QVariant& w, int id) { return QVariantList{v, w, id}; };
    const QVariant none;
    const QDate d(2026, 11, 4);
    // Folded, the values are b, a, a, b and ab, giving a, a, ab, b, b. Rows 2 and 3 keep their
    // order, as do 1 and 4, so the sort has to be stable.
    QTest::newRow("texts without regard to case, equal ones as they came")
        << QStringList{u"V"_qs} << QList<QVariantList>{row(u"b"_qs, none, 1), row(u"A"_qs, none, 2),
                                                       row(u"a"_qs, none, 3), row(u"B"_qs, none, 4), row(u"ab"_qs, none, 5)}
        << QList<int>{2, 3, 5, 1, 4};
    // Folding makes ñ and Ñ equal, but they sort by character value and not by a language's
    // alphabet, so they come after o instead of next to n.
    QTest::newRow("texts with letters beyond ASCII, by their folded letters")
        << QStringList{u"V"_qs} << QList<QVariantList>{row(u"ñ"_qs, none, 1), row(u"N"_qs, none, 2), row(u"Ñ"_qs, none, 3),
                                                       row(u"o"_qs, none, 4), row(u"NA"_qs, none, 5)}
        << QList<int>{2, 5, 4, 1, 3};
    // Values of different kinds can meet in one column and still need a fixed order: NULL, then
    // the empty text, then 1 and 3.
    QTest::newRow("NULL before every value, an empty text before a number")
        << QStringList{u"V"_qs} << QList<QVariantList>{row(3, none, 1), row(u""_qs, none, 2), row(1, none, 3),
                                                       row(none, none, 4)}
        << QList<int>{4, 2, 3, 1};
    // An int, a qlonglong, a double and a bool are compared as numbers, true as 1. The two values
    // of 2, rows 2 and 6, are equal in spite of their types and keep their order.
    QTest::newRow("numbers of every kind by their value")
        << QStringList{u"V"_qs} << QList<QVariantList>{row(10, none, 1), row(qlonglong(2), none, 2), row(2.5, none, 3),
                                                       row(true, none, 4), row(-1.0, none, 5), row(2, none, 6)}
        << QList<int>{5, 4, 2, 6, 3, 1};
    QTest::newRow("moments, equal ones as they came")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(QDateTime(d, QTime(8, 0)), none, 1), row(QDateTime(d.addDays(-1), QTime(23, 59)), none, 2),
                               row(QDateTime(d, QTime(7, 59, 59)), none, 3), row(QDateTime(d, QTime(8, 0)), none, 4)}
        << QList<int>{2, 3, 1, 4};
    // 9:00 at an offset of 3600 seconds is 8:00 UTC and so precedes 8:30 UTC. Compared by the
    // clock time shown, the two rows would change places.
    QTest::newRow("moments in another time's offset")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(QDateTime(d, QTime(9, 0), Qt::OffsetFromUTC, 3600), none, 1),
                               row(QDateTime(d, QTime(8, 30), Qt::UTC), none, 2)}
        << QList<int>{1, 2};
    QTest::newRow("days") << QStringList{u"V"_qs}
                          << QList<QVariantList>{row(d, none, 1), row(d.addDays(-40), none, 2), row(d.addYears(1), none, 3)}
                          << QList<int>{2, 1, 3};
    // The minus turns round only the key it stands before: V runs from 2 to 1, while W still rises
    // within each, y before z and a before b.
    QTest::newRow("descending, then by the second key")
        << QStringList{u"-V"_qs, u"W"_qs}
        << QList<QVariantList>{row(1, u"b"_qs, 1), row(2, u"z"_qs, 2), row(1, u"a"_qs, 3), row(2, u"y"_qs, 4)}
        << QList<int>{4, 2, 3, 1};
    QTest::newRow("a key that is no column is passed over")
        << QStringList{u"Missing"_qs, u"W"_qs}
        << QList<QVariantList>{row(1, u"b"_qs, 1), row(2, u"a"_qs, 2)} << QList<int>{2, 1};
    QTest::newRow("in order already") << QStringList{u"V"_qs, u"W"_qs}
                                      << QList<QVariantList>{row(1, u"a"_qs, 1), row(1, u"a"_qs, 2), row(2, none, 3)}
                                      << QList<int>{1, 2, 3};
    // A kind with no rule of its own is compared as text and, like text, without regard to case,
    // so A and a tie and stay in the order they came.
    QTest::newRow("a kind of its own, by its text")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(QByteArray("b"), none, 1), row(QByteArray("A"), none, 2), row(QByteArray("a"), none, 3)}
        << QList<int>{2, 3, 1};
}

void tst_census::rowsSortByTheirKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QList<int>, expected);
    report::RowSet set;
    set.columns = QStringList{u"V"_qs, u"W"_qs, u"Id"_qs};
    set.rows = rows;
    // Sorts the set in place. The Id column is not among the keys, so it travels with its row and
    // afterwards tells where each one went, even between rows with equal keys.
    census::sortRows(set, keys);
    QList<int> order;
    for (const QVariantList& r : set.rows) {
        QCOMPARE(r.size(), 3);
        order << r.at(2).toInt();
    }
    QCOMPARE(order, expected);
}

#include "tst_census.moc"
