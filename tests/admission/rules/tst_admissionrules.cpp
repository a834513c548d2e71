// The admission rules without widgets, on both engines: for each rule the data that makes it fire and
// the data that does not, and a failed read that is never taken as an answer.
#include "Seed.h"
#include "SeedRules.h"
#include "TestDb.h"

#include "admission/rules/AdmissionRules.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/MEDICARE.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/db/procedures/Station.h"

#include <QtTest>

#include <algorithm>

using namespace testsupport;
using Source = seed::Charge::Source;

namespace {

// The present time for every test, installed by init() as the clock override. Limits counted in
// days are worked out from its date: 90 days before 2026-12-07 is 2026-09-08, the last day that
// still counts in previousPhicConfinement().
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15, 30));

} // namespace

// Qt Test pairs each function with its _data() twin and runs it once per row, with init() before
// and cleanup() after each run. A row therefore starts from a new database and may seed whatever
// it likes without disturbing the next one. The _data() functions run no rule themselves: they
// hold the input and the expected answer, and the test function seeds, asks the rule and compares.
class tst_admissionrules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void intensiveCareRoom_data();
    void intensiveCareRoom();
    void visitingDoctor_data();
    void visitingDoctor();
    void roomChanged_data();
    void roomChanged();
    void openNurseCommunication_data();
    void openNurseCommunication();
    void communicationItemStoredWithBlanksAfterTheNumber_data();
    void communicationItemStoredWithBlanksAfterTheNumber();
    void communicationItemsAreFoundThroughTheirIndex();
    void firstCharge_data();
    void firstCharge();
    void laterThanCharge_data();
    void laterThanCharge();
    void monthEarlier_data();
    void monthEarlier();
    void previousPhicConfinement_data();
    void previousPhicConfinement();
    void membershipAndClaimant();
    void consumedDays_data();
    void consumedDays();
    void civilStatus_data();
    void civilStatus();
    void widower();
    void doctorAccredited_data();
    void doctorAccredited();
    void autoSelectService_data();
    void autoSelectService();
    void failedReadsAreNeverAnswers();

private:
    // Reads through m_db, so it may be called only between init() and cleanup(); a _data()
    // function must not use it.
    QSqlDatabase db() const { return m_db->db(); }
    // Each call makes a new admission of the patient in m_hospNum and returns its number, so
    // calling it twice in a test gives two admissions of one patient. Without arguments there is
    // no room and the date is 2026-12-04 10:15:30.
    QString admitted(const QString& room = {}, const QDateTime& when = kNow.addDays(-3));
    std::unique_ptr<TestDb> m_db;
    QString m_hospNum;
};

// Leaves the least that the tests share: the hospital, room 212 and one patient. The patient comes
// last because m_hospNum is what admitted() and the PhilHealth tests build on;
// previousPhicConfinement() also expects exactly this name back, as "REYES, ANA LUNA".
void tst_admissionrules::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 2 - SURGICAL WARD"});
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
}

// The clock override is not held by m_db, so it has to be taken back by hand, or it would outlive
// the test that set it.
void tst_admissionrules::cleanup()
{
    db::setClockOverride(nullptr);
    m_db.reset();
}

QString tst_admissionrules::admitted(const QString& room, const QDateTime& when)
{
    return seed::admit(db(), m_hospNum, room, {.admDate = when});
}

// ---------------------------------------------------------------- room and doctor

void tst_admissionrules::intensiveCareRoom_data()
{
    // Only the accommodation Z, K or T makes the room an intensive care room. The letter is
    // compared whole and with its case, so "ICU" and "z" answer no even though the room itself is
    // called ICU1.
    QTest::addColumn<QString>("accommodation"); // of room "ICU1"
    QTest::addColumn<QString>("roomOnForm");
    QTest::addColumn<bool>("intensiveCare");
    QTest::newRow("Z") << "Z"
                       << "ICU1" << true;
    QTest::newRow("K") << "K"
                       << "ICU1" << true;
    // Blanks around the room code on the form are ignored, unlike in roomChanged(), where a
    // trailing blank makes another room.
    QTest::newRow("T, the code typed with blanks") << "T"
                                                   << " ICU1 " << true;
    QTest::newRow("ICU is not one of the letters") << "ICU"
                                                   << "ICU1" << false;
    QTest::newRow("lower-case z") << "z"
                                  << "ICU1" << false;
    QTest::newRow("no room on the form") << "Z"
                                         << "" << false;
    // A room without a row is a plain no. Only a read that fails throws, which
    // failedReadsAreNeverAnswers() holds apart from this.
    QTest::newRow("a room not on file") << "Z"
                                        << "999" << false;
}

// Room ICU1 is seeded for every row, also where the form names no room or another one, so that a
// no in those rows comes from the form's value and not from an empty table.
void tst_admissionrules::intensiveCareRoom()
{
    QFETCH(QString, accommodation);
    QFETCH(QString, roomOnForm);
    QFETCH(bool, intensiveCare);
    seed::room(db(), QStringLiteral("ICU1"), QStringLiteral("NS1"), accommodation);
    QCOMPARE(admission::IsIntensiveCareRoom(db(), roomOnForm), intensiveCare);
}

void tst_admissionrules::visitingDoctor_data()
{
    // Only category V is a visiting doctor. The code on the form is trimmed first, so one made of
    // blanks counts as no doctor, and a doctor who is not on file answers no rather than failing.
    QTest::addColumn<QString>("category"); // of doctor DR009
    QTest::addColumn<QString>("doctorOnForm");
    QTest::addColumn<bool>("visiting");
    QTest::newRow("V") << "V"
                       << "DR009" << true;
    QTest::newRow("V, the code typed with blanks") << "V"
                                                   << " DR009 " << true;
    QTest::newRow("resident") << "R"
                              << "DR009" << false;
    QTest::newRow("no category") << ""
                                 << "DR009" << false;
    QTest::newRow("no doctor on the form") << "V"
                                           << "  " << false;
    QTest::newRow("a doctor not on file") << "V"
                                          << "DR404" << false;
}

// The category is part of the doctor's record, which is seeded apart from the doctor, so both
// seeds are needed for the rule to find it.
void tst_admissionrules::visitingDoctor()
{
    QFETCH(QString, category);
    QFETCH(QString, doctorOnForm);
    QFETCH(bool, visiting);
    seed::doctor(db(), QStringLiteral("DR009"));
    seed::doctorRecord(db(), QStringLiteral("DR009"), {.category = category});
    QCOMPARE(admission::IsVisitingDoctor(db(), doctorOnForm), visiting);
}

void tst_admissionrules::roomChanged_data()
{
    // The rule fires only when a stored admission already has a room and the form shows another
    // text. With no stored room there is nothing to move from, and an unsaved admission, "NEW" or
    // an empty number, has no stored room to compare.
    QTest::addColumn<QString>("storedRoom");
    QTest::addColumn<QString>("admission"); // "stored": the seeded admission's number
    QTest::addColumn<QString>("roomOnForm");
    QTest::addColumn<bool>("changed");
    QTest::newRow("same room") << "212"
                               << "stored"
                               << "212" << false;
    QTest::newRow("another room") << "212"
                                  << "stored"
                                  << "305" << true;
    // The two texts are compared as they stand: "212 " against "212" is a change. A caller that
    // does not want this has to trim the form's room before it asks.
    QTest::newRow("compared untrimmed") << "212"
                                        << "stored"
                                        << "212 " << true;
    QTest::newRow("no stored room") << ""
                                    << "stored"
                                    << "305" << false;
    QTest::newRow("unsaved admission") << "212"
                                       << "NEW"
                                       << "305" << false;
    QTest::newRow("no admission number") << "212"
                                         << ""
                                         << "305" << false;
}

// The admission's number is known only once it is seeded here, after the rows were built, so the
// rows write "stored" for it; any other text goes to the rule unchanged.
void tst_admissionrules::roomChanged()
{
    QFETCH(QString, storedRoom);
    QFETCH(QString, admission);
    QFETCH(QString, roomOnForm);
    QFETCH(bool, changed);
    const QString idNum = admitted(storedRoom);
    QCOMPARE(admission::RoomChanged(db(), admission == u"stored" ? idNum : admission, roomOnForm), changed);
}

void tst_admissionrules::openNurseCommunication_data()
{
    // A status of std::nullopt is stored as NULL, which is kept apart from an empty text; both
    // mean that the item is still open.
    QTest::addColumn<QList<std::optional<QString>>>("statuses");
    QTest::addColumn<QString>("asTyped"); // the admission number as the caller holds it: "" as stored
    QTest::addColumn<bool>("open");
    using S = std::optional<QString>;
    const QList<QPair<const char*, QList<S>>> cases{{"NULL status", {std::nullopt}},
                                                    {"empty status", {QStringLiteral("")}},
                                                    {"status of blanks", {QStringLiteral("   ")}},
                                                    {"served", {QStringLiteral("S")}},
                                                    {"served and one open", {QStringLiteral("S"), std::nullopt}},
                                                    {"none", {}}};
    for (const auto& [name, statuses] : cases) {
        // The expected answer follows from the statuses: one open item is enough, so {S, NULL} is
        // open, {S} is not, and the empty list is not either, since any_of over nothing is false.
        const bool open =
            std::any_of(statuses.begin(), statuses.end(), [](const S& s) { return !s || s->trimmed().isEmpty(); });
        // Each case gives two rows, one with the number as stored and one with a blank after it.
        // The "%1" is filled in only by the test function, when the number exists.
        for (const char* typed : {"", "%1 "})
            QTest::addRow("%s, number %s", name, *typed ? "with a trailing blank" : "as stored")
                << statuses << QString::fromLatin1(typed) << open;
    }
}

// One reading of an open communication item for every save that waits for one (the newborn's
// renumbering, the room transfer): a NULL, empty or blank status is open, a closed one is not, and the
// admission number counts without its blanks.
void tst_admissionrules::openNurseCommunication()
{
    QFETCH(QList<std::optional<QString>>, statuses);
    QFETCH(QString, asTyped);
    QFETCH(bool, open);
    const QString idNum = admitted();
    // Without this item the rows "none" and "served" would pass even if the check ignored the
    // number and looked for any open item in the table.
    seed::nurseCommunication(db(), admitted()); // another admission's open item
    for (const std::optional<QString>& status : statuses)
        seed::nurseCommunication(db(), idNum, status);
    QCOMPARE(Station::hasOpenCommunicationItem(db(), asTyped.isEmpty() ? idNum : asTyped.arg(idNum)), open);
    // An open item exists at this point in every row, so the no for "NEW" shows that an unsaved
    // admission does not pick up the items of others.
    QVERIFY(!Station::hasOpenCommunicationItem(db(), QStringLiteral("NEW")));
}

void tst_admissionrules::communicationItemStoredWithBlanksAfterTheNumber_data()
{
    // Only blanks after the number are ignored. A blank before it, a tab, or blanks followed by a
    // letter make it another number, so neither trimming both ends nor matching on the beginning
    // of the text would be right.
    QTest::addColumn<QString>("stored"); // the number as another desk program stored it ("%1" the number)
    QTest::addColumn<int>("width");      // filled with blanks after it to this width; 0: as it is
    QTest::addColumn<bool>("names");     // the item is the admission's
    QTest::newRow("as stored") << "%1" << 0 << true;
    QTest::newRow("a blank after it") << "%1 " << 0 << true;
    // Filled with blanks to 20 characters, as a column of fixed width would hold it.
    QTest::newRow("blanks after it to the column's width") << "%1" << 20 << true;
    QTest::newRow("a blank before it") << " %1" << 0 << false;
    QTest::newRow("a tab after it") << "%1\t" << 0 << false;
    // Guards against a search by prefix: the text begins with the admission's number but belongs
    // to another admission, so it must neither hold this one back nor be moved with it.
    QTest::newRow("a longer number that begins with it") << "%1A" << 0 << false;
    QTest::newRow("a blank and a letter after it") << "%1 A" << 0 << false;
}

// The hospital's other desk programs may store the admission number of a communication item with blanks
// after it, which their server did not count: the item still holds the admission's number back, and
// the renumbering moves it with the admission. Any other text is another number's.
void tst_admissionrules::communicationItemStoredWithBlanksAfterTheNumber()
{
    QFETCH(QString, stored);
    QFETCH(int, width);
    QFETCH(bool, names);
    const QString idNum = admitted();
    // The number is put in before the padding, so the width counts its own length too.
    // leftJustified() does not shorten a longer text, so a width of 0 leaves it as it is.
    const QString asStored = stored.arg(idNum).leftJustified(width, QLatin1Char(' '));
    seed::nurseCommunication(db(), asStored);
    QCOMPARE(Station::hasOpenCommunicationItem(db(), idNum), names);
    // Blanks may stand on either side of the comparison: in the stored number, in the caller's
    // number, or in both at once.
    QCOMPARE(Station::hasOpenCommunicationItem(db(), idNum + QLatin1Char(' ')), names);

    const QString to = QStringLiteral("NB00000099");
    {
        db::Transaction tx(db());
        // The new number is the first of the two and the old one the second; exchanged, the call
        // would look for items under a number that nobody has yet.
        Patient_Data::sp_Adm_UpdateIDNum(db(), to, idNum);
        tx.commit();
    }
    // Counts by the exact text, without the allowance for blanks that the check makes, so that it
    // shows under which text the item is really stored.
    const auto items = [this](const QString& number) {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Station.tbNurseCommunicationFile WHERE IdNum = ?"),
                          {number})
            .toInt();
    };
    // An item that is the admission's moves: one under the new number, none under the old text.
    // One that is not stays where it was: none under the new number, one under its own text.
    QCOMPARE(items(to), names ? 1 : 0);
    QCOMPARE(items(asStored), names ? 0 : 1);
    QCOMPARE(Station::hasOpenCommunicationItem(db(), to), names);
    // Holds in every row: an item of the admission has moved away, and any other was never found
    // under this number.
    QVERIFY(!Station::hasOpenCommunicationItem(db(), idNum));
}

// The check and the renumbering find the items through the table's index of the number, on both
// engines: what each sends is planned again here, with its values.
void tst_admissionrules::communicationItemsAreFoundThroughTheirIndex()
{
    const QString idNum = admitted();
    // Seeded before the observer is set, so that its own INSERT is not among the statements
    // counted below. The blank after the number makes the item one that a plain comparison with
    // the number would miss.
    seed::nurseCommunication(db(), idNum + QLatin1Char(' '));
    QList<std::pair<QString, QVariantList>> sent;
    // Keeps the text and the values of each statement that names the table, so the plans below are
    // made for what the code really sends and not for a copy of the SQL written here, which could
    // fall behind.
    db::setStatementObserver([&sent](const QSqlDatabase&, const QString& sql, const QVariantList& params) {
        if (sql.contains(QStringLiteral("tbNurseCommunicationFile")))
            sent.append({sql, params});
    });
    {
        db::Transaction tx(db());
        QVERIFY(Station::hasOpenCommunicationItem(db(), idNum));
        // Not committed: only the statements that were sent matter here, not what they leave in
        // the table.
        Patient_Data::sp_Adm_UpdateIDNum(db(), QStringLiteral("NB00000099"), idNum);
    }
    // Taken off before the plans are asked for: an EXPLAIN names the same table and would
    // otherwise be added to the very list that the loop walks.
    db::setStatementObserver({});
    // One statement from the check and one from the renumbering. A second statement on the table
    // in either of them fails here and needs its plan looked at too.
    QCOMPARE(sent.size(), 2);
    const bool pg = db::Dialect(db()).isPostgres();
    // The pair is copied so that its text can be changed. Each value replaces the first question
    // mark still left, so the values fall into place in the order in which they were bound.
    for (auto [sql, params] : sent) {
        // The values in the text, as the plan of a statement kept for the session is made for any.
        for (const QVariant& v : params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
        QStringList plan;
        if (pg) {
            // The test's table is small: the planner is asked whether it can use the index at all.
            db::exec(db(), QStringLiteral("SET enable_seqscan = off"));
            // PostgreSQL gives its plan as one text column, a line to a row. Planning alone is
            // enough, so a plain EXPLAIN is used and the UPDATE is not carried out.
            QSqlQuery q = db::exec(db(), QStringLiteral("EXPLAIN ") + sql);
            while (q.next())
                plan << q.value(0).toString();
            // The setting belongs to the session, so it is put back before anything else is
            // planned on this connection.
            db::exec(db(), QStringLiteral("RESET enable_seqscan"));
        } else {
            // SQLite answers with four columns, and the readable step, such as the index used and
            // its bounds, is the last of them, at position 3.
            QSqlQuery q = db::exec(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            while (q.next())
                plan << q.value(3).toString();
        }
        const QString text = sql + QLatin1Char('\n') + plan.join(QLatin1Char('\n'));
        // Compared without case because PostgreSQL folds a name written without quotes to lower
        // case, while SQLite shows it as it was created.
        QVERIFY2(plan.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("ix_tbNurseCommunicationFile_IdNum"), Qt::CaseInsensitive),
                 qPrintable(text));
        if (pg) {
            QVERIFY2(!text.contains(QStringLiteral("Seq Scan")), qPrintable(text));
            // Naming the index is not enough, as a plan can also walk all of it and filter
            // afterwards. "Index Cond" shows that the number itself narrows the search.
            QVERIFY2(text.contains(QStringLiteral("Index Cond")), qPrintable(text));
        } else {
            // A range of the index (IdNum>? AND IdNum<?), not a walk over all of it.
            QVERIFY2(text.contains(QStringLiteral("IdNum>")) && text.contains(QStringLiteral("IdNum<")),
                     qPrintable(text));
        }
    }
}

void tst_admissionrules::firstCharge_data()
{
    // The charge at position i is dated 2026-12-01 08:00 plus i days, so the expected position
    // also gives the expected time: position 2 is 2026-12-03 08:00.
    QTest::addColumn<QList<seed::Charge>>("charges"); // each a day later than the one before, from 12/01 08:00
    QTest::addColumn<int>("firstIndex");              // the charge that is the first; -1 none
    using C = seed::Charge;
    QTest::newRow("a posted daily-bill line") << QList<C>{C{}} << 0;
    // RA and MC are passed over although they are the earliest, and XR on the third day is the
    // first charge.
    QTest::newRow("RA and MC are not charges")
        << QList<C>{C{.revenueId = "RA"}, C{.revenueId = "MC"}, C{.revenueId = "XR"}} << 2;
    // A missing reference number and an empty one are treated alike: both lines are passed over.
    QTest::newRow("a line without a reference number is not")
        << QList<C>{C{.refnum = std::nullopt}, C{.refnum = QString()}, C{}} << 2;
    QTest::newRow("a stock-card line of any kind")
        << QList<C>{C{.revenueId = "RA"}, C{.source = Source::StockCard}} << 1;
    // MC is passed over on a daily-bill line but counts on a cash assessment: the revenue codes
    // are looked at only for the daily bill. The row therefore has the same code twice, and the
    // second is the answer.
    QTest::newRow("a cash assessment of any kind")
        << QList<C>{C{.revenueId = "MC"}, C{.source = Source::CashAssessment, .revenueId = "MC"}} << 1;
    // The earliest counts whichever source it is from; a rule that asked the sources in turn and
    // stopped at the first find could return a later one.
    QTest::newRow("the earliest of the three")
        << QList<C>{C{.source = Source::CashAssessment}, C{.source = Source::StockCard}, C{}} << 0;
    QTest::newRow("no charge") << QList<C>{C{.revenueId = "RA"}} << -1;
}

void tst_admissionrules::firstCharge()
{
    QFETCH(QList<seed::Charge>, charges);
    QFETCH(int, firstIndex);
    const QString idNum = admitted();
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    // Another admission's earlier charge never counts.
    seed::charge(db(), admitted(), start.addDays(-10), {.source = Source::StockCard});
    // Seeded latest first, so that the earliest is not the first row written.
    for (int i = int(charges.size()) - 1; i >= 0; --i)
        seed::charge(db(), idNum, start.addDays(i), charges[i]);
    // An empty result means no charge at all, so whether there is one is compared before the time
    // is read from it.
    const std::optional<QDateTime> first = admission::FirstCharge(db(), idNum);
    QCOMPARE(first.has_value(), firstIndex >= 0);
    if (first)
        QCOMPARE(*first, start.addDays(firstIndex));
    QVERIFY(!admission::FirstCharge(db(), QStringLiteral("NEW")));
}

void tst_admissionrules::laterThanCharge_data()
{
    // The rule compares whole minutes, with the date and the year. Seconds are dropped on both
    // sides: 09:05:59 against 09:05:01 is not later, though 58 seconds lie between, while 09:06:00
    // against 09:05:59 is later by a single second.
    QTest::addColumn<QDateTime>("admission");
    QTest::addColumn<QDateTime>("firstCharge");
    QTest::addColumn<bool>("late");
    // These two rows cross the new year, where a comparison by month and day alone would give the
    // opposite answer: 12/31 would seem later than 01/01, and 01/02 earlier than 12/30.
    QTest::newRow("12/31 23:00, charge 01/01 00:30")
        << QDateTime(QDate(2025, 12, 31), QTime(23, 0)) << QDateTime(QDate(2026, 1, 1), QTime(0, 30)) << false;
    QTest::newRow("01/02, charge 12/30 of the year before")
        << QDateTime(QDate(2026, 1, 2), QTime(8, 0)) << QDateTime(QDate(2025, 12, 30), QTime(8, 0)) << true;
    QTest::newRow("the same minute, seconds later")
        << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 59)) << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 1)) << false;
    QTest::newRow("one minute later") << QDateTime(QDate(2026, 12, 1), QTime(9, 6, 0))
                                      << QDateTime(QDate(2026, 12, 1), QTime(9, 5, 59)) << true;
}

void tst_admissionrules::laterThanCharge()
{
    QFETCH(QDateTime, admission);
    QFETCH(QDateTime, firstCharge);
    QFETCH(bool, late);
    QCOMPARE(admission::AdmissionLaterThanCharge(admission, firstCharge), late);
    // Through the database as the form asks it.
    const QString idNum = admitted();
    // The only charge of this admission, so FirstCharge() finds it and its result may be read
    // directly. The admission's own stored date plays no part, as the rule is given the time on
    // the form.
    seed::charge(db(), idNum, firstCharge, {.source = Source::StockCard});
    QCOMPARE(admission::AdmissionLaterThanCharge(admission, *admission::FirstCharge(db(), idNum)), late);
}

void tst_admissionrules::monthEarlier_data()
{
    // The stored date is 2026-03-31, so 03/03 lies 28 days before it and fires, and 03/04 lies 27
    // days before it and does not. A later date never does, and an unsaved admission has nothing
    // to be compared with.
    QTest::addColumn<QDate>("onForm");
    QTest::addColumn<bool>("stored"); // the admission is on file
    QTest::addColumn<bool>("earlier");
    QTest::newRow("28 days earlier") << QDate(2026, 3, 3) << true << true;
    QTest::newRow("40 days earlier") << QDate(2026, 2, 19) << true << true;
    QTest::newRow("27 days earlier") << QDate(2026, 3, 4) << true << false;
    QTest::newRow("later") << QDate(2026, 4, 30) << true << false;
    QTest::newRow("unsaved admission") << QDate(2026, 1, 1) << false << false;
}

void tst_admissionrules::monthEarlier()
{
    QFETCH(QDate, onForm);
    QFETCH(bool, stored);
    QFETCH(bool, earlier);
    // Stored at 23:50 on purpose: from 03/04 00:00 it is 27 days and almost 24 hours, which must
    // still count as 27. Only the dates are compared, not the times.
    const QString idNum = admitted({}, QDateTime(QDate(2026, 3, 31), QTime(23, 50)));
    QCOMPARE(admission::AdmissionDateMovedMonthEarlier(db(), stored ? idNum : QStringLiteral("NEW"), onForm), earlier);
}

void tst_admissionrules::previousPhicConfinement_data()
{
    // The 90 days are counted from the stay's admission, not from its discharge four days later:
    // 2026-09-08 still asks and 2026-09-07 does not, although both discharges lie within the 90
    // days.
    QTest::addColumn<int>("daysAgo");                   // the latest discharged stay's admission, before kNow
    QTest::addColumn<QVariantList>("amounts");          // room and board, drugs, others, operating room (null: NULL)
    QTest::addColumn<bool>("laterStayWithoutBenefits"); // a later discharged stay PhilHealth paid nothing on
    QTest::addColumn<bool>("asks");
    const QVariant null;
    QTest::newRow("90 days ago, paid") << 90 << QVariantList{4500, 2500, 0, 0} << false << true;
    QTest::newRow("yesterday, paid for drugs only") << 1 << QVariantList{0, 2500, 0, 0} << false << true;
    QTest::newRow("91 days ago") << 91 << QVariantList{4500, 2500, 0, 0} << false << false;
    QTest::newRow("nothing paid") << 30 << QVariantList{0, 0, 0, 0} << false << false;
    // One unknown amount is enough to keep the rule silent, even with 7000 known to be paid, just
    // as a sum with a NULL in it is NULL in SQL.
    QTest::newRow("an amount unknown") << 30 << QVariantList{4500, 2500, null, 0} << false << false;
    QTest::newRow("only the latest stay counts") << 30 << QVariantList{4500, 2500, 0, 0} << true << false;
}

void tst_admissionrules::previousPhicConfinement()
{
    QFETCH(int, daysAgo);
    QFETCH(QVariantList, amounts);
    QFETCH(bool, laterStayWithoutBenefits);
    QFETCH(bool, asks);
    // Turns a null in the row into an amount stored as NULL, which must stay different from 0.
    const auto amount = [&](int i) {
        return amounts[i].isNull() ? std::optional<double>() : std::optional<double>(amounts[i].toDouble());
    };
    // Admission numbers longer than 15 characters, equal in their first 15: compared whole.
    const QDateTime admittedOn = kNow.addDays(-daysAgo);
    const QString idNum = seed::admit(db(), m_hospNum, {}, {.admDate = admittedOn, .idNum = "ADM-2026-000000123"});
    seed::discharge(db(), idNum, admittedOn.addDays(4));
    seed::philHealthBenefits(
        db(), idNum, {.roomBoard = amount(0), .drug = amount(1), .others = amount(2), .operatingRoom = amount(3)});
    // Another patient's stay whose number differs only in its last character, with benefits of 0.
    // Were the numbers cut to 15 characters, both would read "ADM-2026-000000" and the two stays'
    // benefits could be mixed up.
    const QString lookAlike =
        seed::admit(db(), seed::patient(db()), {}, {.admDate = admittedOn, .idNum = "ADM-2026-000000124"});
    seed::discharge(db(), lookAlike, admittedOn.addDays(1));
    seed::philHealthBenefits(db(), lookAlike, {.roomBoard = 0, .drug = 0});
    // Admitted ten days after the paid stay and given no benefits at all. As the latest discharged
    // stay it decides alone: the rule does not go back to the earlier one that was paid.
    if (laterStayWithoutBenefits) {
        const QString later = seed::admit(db(), m_hospNum, {}, {.admDate = admittedOn.addDays(10)});
        seed::discharge(db(), later, admittedOn.addDays(12));
    }
    // A stay not yet discharged is not the latest discharged one.
    seed::admit(db(), m_hospNum, {}, {.admDate = kNow.addDays(-1)});

    // The result is the patient's name for the question to the user, and an empty result means
    // that there is nothing to ask.
    const std::optional<QString> name = admission::PreviousPhicConfinementWithin90Days(db(), m_hospNum, kNow.date());
    QCOMPARE(name.has_value(), asks);
    if (name)
        QCOMPARE(*name, QStringLiteral("REYES, ANA LUNA"));
    QVERIFY(!admission::PreviousPhicConfinementWithin90Days(db(), QStringLiteral("999999"), kNow.date()));
}

void tst_admissionrules::membershipAndClaimant()
{
    // The last argument is the member flag. A type that is not on file, XX below, answers no just
    // as a type of non-members does.
    seed::phicType(db(), QStringLiteral("EP"), QStringLiteral("EMPLOYED - PRIVATE SECTOR"), true);
    seed::phicType(db(), QStringLiteral("NM"), QStringLiteral("NON-MEMBER"), false);
    QVERIFY(admission::GetPHICMemberFlag(db(), QStringLiteral(" EP ")));
    QVERIFY(!admission::GetPHICMemberFlag(db(), QStringLiteral("NM")));
    QVERIFY(!admission::GetPHICMemberFlag(db(), QStringLiteral("XX")));

    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET SSSGSISNum = '33-1234567-8' WHERE HospNum = ?"),
             {m_hospNum});
    QCOMPARE(admission::GetHospNumBySSSGSISNum(db(), QStringLiteral(" 33-1234567-8 ")), m_hospNum);
    // No match gives an empty text and not an error, so a caller has to test for that before using
    // the result as a hospital number.
    QCOMPARE(admission::GetHospNumBySSSGSISNum(db(), QStringLiteral("33-0000000-0")), QString());
}

void tst_admissionrules::consumedDays_data()
{
    // One PhilHealth number is shared by the member and the dependents, and the flag chooses which
    // side is added up: the stays of the given patient, or those of everybody else under the
    // number.
    QTest::addColumn<bool>("member");
    QTest::addColumn<int>("days");
    // The member: 5 days in March and 1 day (in and out the same day) in November; a stay of last year
    // and one PhilHealth paid nothing on do not count. Dependents under the same number: 3 days.
    QTest::newRow("the member's own days") << true << 6;
    QTest::newRow("the dependents' days") << false << 3;
}

void tst_admissionrules::consumedDays()
{
    QFETCH(bool, member);
    QFETCH(int, days);
    // Seeds a finished stay together with its benefits. With {} the benefits take the seed's
    // defaults, which count as paid and carry the PhilHealth number asked for at the end.
    const auto stay = [&](const QString& hospNum, const QDateTime& in, const QDateTime& out,
                          const seed::PhilHealthBenefits& b) {
        const QString idNum = seed::admit(db(), hospNum, {}, {.admDate = in});
        seed::discharge(db(), idNum, out);
        seed::philHealthBenefits(db(), idNum, b);
    };
    const QDateTime march(QDate(2026, 3, 2), QTime(22, 0));
    // From 03/02 to 03/07 is 5 days: the dates are subtracted, and the day of admission is not
    // added on top.
    stay(m_hospNum, march, march.addDays(5), {});
    // In and out on 11/03 would give 0 by subtraction but counts as 1, which makes the member's
    // total 5 + 1 = 6.
    stay(m_hospNum, QDateTime(QDate(2026, 11, 3), QTime(8, 0)), QDateTime(QDate(2026, 11, 3), QTime(17, 0)), {});
    // Eight days in 2025. The clock stands in 2026, so they are left out; counted, they would
    // raise the total to 14.
    stay(m_hospNum, QDateTime(QDate(2025, 6, 1), QTime(8, 0)), QDateTime(QDate(2025, 6, 9), QTime(8, 0)), {});
    stay(m_hospNum, march.addDays(30), march.addDays(32), {.roomBoard = 0, .drug = 0});
    // A dependent is a patient with a hospital number of their own, whose stays carry the member's
    // PhilHealth number.
    const QString child = seed::patient(db(), {.lastName = "REYES", .firstName = "PAOLO"});
    stay(child, march.addDays(60), march.addDays(63), {});
    // Two days under another PhilHealth number. They must not reach the dependents' total, which
    // would then be 5 and not 3.
    stay(child, march.addDays(90), march.addDays(92), {.phicNum = "19-000000001-1"});
    // Still confined: no days yet.
    seed::philHealthBenefits(db(), seed::admit(db(), m_hospNum), {});

    // The blanks around the PhilHealth number are ignored. An unknown number and an empty one both
    // give 0 days, not an error.
    QCOMPARE(MEDICARE::fn_GetConsumedDays(db(), m_hospNum, member, QStringLiteral(" 19-000965737-1 ")), days);
    QCOMPARE(MEDICARE::fn_GetConsumedDays(db(), m_hospNum, member, QStringLiteral("19-999999999-9")), 0);
    QCOMPARE(MEDICARE::fn_GetConsumedDays(db(), m_hospNum, member, QString()), 0);
}

// ---------------------------------------------------------------- civil status

void tst_admissionrules::civilStatus_data()
{
    // A child must not be above the limit, and anybody else below it raises a question rather than
    // a refusal. The limit itself is on the allowed side for a child: 12 passes and 13 does not.
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("answer");
    // The answers are held as int so that they can be a column of the table and be printed when a
    // comparison fails, without registering the enum with Qt.
    const int allowed = int(admission::CivilStatusCheck::Allowed);
    const int refused = int(admission::CivilStatusCheck::ChildAbovePediatric);
    const int ask = int(admission::CivilStatusCheck::AskBelowPediatric);
    // The pediatric age limit is 12.
    QTest::newRow("Child aged 8") << "8"
                                  << "Child" << allowed;
    QTest::newRow("CHILD aged 12") << "12"
                                   << "CHILD" << allowed;
    QTest::newRow("CHILD aged 13") << "13"
                                   << "CHILD" << refused;
    // The age is rounded before it is compared, a half to the even number: 12.5 becomes 12 and
    // passes, while 13.5 becomes 14 and is refused. Rounding halves up would make 13 of the first
    // and refuse it.
    QTest::newRow("CHILD aged 12.5: halves go to the even number") << "12.5"
                                                                   << "CHILD" << allowed;
    QTest::newRow("CHILD aged 13.5") << "13.5"
                                     << "CHILD" << refused;
    QTest::newRow("SINGLE aged 5") << "5"
                                   << "SINGLE" << ask;
    QTest::newRow("SINGLE aged 13") << "13"
                                    << "SINGLE" << allowed;
    // An empty age is not taken as 0, which would lie below the limit and bring up the question.
    QTest::newRow("SINGLE, no age") << ""
                                    << "SINGLE" << allowed;
    // An age given in months is below the limit whatever its number, and one that ends in Y but
    // has 0 years is as well.
    QTest::newRow("MARRIED, a child of months") << "5 M"
                                                << "MARRIED" << ask;
    QTest::newRow("SINGLE, an age of days and years ending in Y") << "1 D 0 M 0 Y"
                                                                  << "SINGLE" << ask;
    // A text that cannot be read as an age does not refuse a child: the rule acts only on an age
    // it understands.
    QTest::newRow("CHILD, an age that is no number") << "ABC"
                                                     << "CHILD" << allowed;
}

// The limit is handed in as 12 and the rule takes no database, so these rows depend on nothing
// that init() seeded.
void tst_admissionrules::civilStatus()
{
    QFETCH(QString, age);
    QFETCH(QString, status);
    QFETCH(int, answer);
    QCOMPARE(int(admission::CheckCivilStatus(age, status, 12)), answer);
}

void tst_admissionrules::widower()
{
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('S', 'SINGLE'), ('W', 'WIDOW/WIDOWER')"));
    // The combined entry WIDOW/WIDOWER is not enough, although it contains the word; the rule
    // waits for an entry of its own.
    QVERIFY(!admission::WidowerAdded(db()));
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                                  "('WR', 'WIDOWER')"));
    QVERIFY(admission::WidowerAdded(db()));
}

// ---------------------------------------------------------------- the first doctor

void tst_admissionrules::doctorAccredited_data()
{
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QString>("prc");
    QTest::addColumn<QString>("phicNum");
    QTest::addColumn<QDateTime>("prcExpires");
    QTest::addColumn<QDateTime>("phicExpires");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expired");
    // Midnight at the start of 2026-12-07. A date of expiry on this day already counts as expired,
    // and the next day's does not.
    const QDateTime today = kNow.date().startOfDay();
    const QDateTime tomorrow = today.addDays(1);
    // Each finding starts on a new line and repeats the doctor's name, so the expected text is
    // this prefix once per finding. The text is compared exactly, with its double full stop and
    // the blank at the end of each line.
    const QString name = QStringLiteral("\r\nDoctor VILLANUEVA, RAMON CRUZ");
    QTest::newRow("everything in order") << "DR001"
                                         << "0104567"
                                         << "1102-0045678-9" << tomorrow << tomorrow.addYears(1) << "" << false;
    QTest::newRow("expiring today counts as expired")
        << "DR001"
        << "0104567"
        << "1102-0045678-9" << today << tomorrow << name + " PRC is expired. " << true;
    QTest::newRow("both expired") << "DR001"
                                  << "0104567"
                                  << "1102-0045678-9" << today.addDays(-3) << today
                                  << name + " PRC is expired. " + name + " PHIC is expired. " << true;
    // A missing number or date is reported but does not set the expired flag; only a date that has
    // been reached does. The lines come in a fixed order: both numbers first, then both dates, PRC
    // before PHIC each time.
    QTest::newRow("numbers and dates missing") << "DR001"
                                               << ""
                                               << "" << QDateTime() << QDateTime()
                                               << name + " has no PRC Number. " + name + " no PHIC number. " + name +
                                                      " No PRC expire date.. " + name + " No PHIC expire date. "
                                               << false;
    // The numbers in this row belong to DR001 and DR002, so none is found for DR404 and everything
    // is reported as missing. The name is empty, which leaves two blanks after "Doctor".
    QTest::newRow("a doctor not on file: four lines without a name")
        << "DR404"
        << "0104567"
        << "1102-0045678-9" << tomorrow << tomorrow
        << "\r\nDoctor  has no PRC Number. \r\nDoctor  no PHIC number. \r\nDoctor  No PRC expire date.. "
           "\r\nDoctor  No PHIC expire date. "
        << false;
    // A missing middle name empties the whole name and not just its last part, so SANTOS, LIZA
    // does not appear in the text.
    QTest::newRow("no middle name: no name")
        << "DR002"
        << ""
        << "1102-0045678-9" << tomorrow << tomorrow << "\r\nDoctor  has no PRC Number. " << false;
}

void tst_admissionrules::doctorAccredited()
{
    QFETCH(QString, doctor);
    QFETCH(QString, prc);
    QFETCH(QString, phicNum);
    QFETCH(QDateTime, prcExpires);
    QFETCH(QDateTime, phicExpires);
    QFETCH(QString, text);
    QFETCH(bool, expired);
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON", .middleName = "CRUZ"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "SANTOS", .firstName = "LIZA"});
    // Both doctors get the same record, so a row that names DR002 differs from one for DR001 only
    // in the missing middle name.
    for (const char* id : {"DR001", "DR002"})
        seed::doctorRecord(db(), QString::fromLatin1(id),
                           {.prc = prc, .phicNum = phicNum, .prcExpires = prcExpires, .phicExpires = phicExpires});
    const admission::DoctorAccreditation a = admission::DoctorAccredited(db(), doctor);
    QCOMPARE(a.text, text);
    QCOMPARE(a.expired, expired);
}

void tst_admissionrules::autoSelectService_data()
{
    // The service belongs to the specialisation and not to the form: without one, both the code
    // and the name come back empty.
    QTest::addColumn<QString>("specialization");
    QTest::addColumn<QString>("serviceOfIt");
    QTest::addColumn<QString>("serviceId");
    QTest::addColumn<QString>("service");
    QTest::newRow("specialisation with its service") << "IM"
                                                     << "MED"
                                                     << "MED"
                                                     << "MEDICINE";
    QTest::newRow("specialisation without a service") << "IM"
                                                      << ""
                                                      << ""
                                                      << "";
    QTest::newRow("no specialisation") << ""
                                       << ""
                                       << ""
                                       << "";
}

void tst_admissionrules::autoSelectService()
{
    QFETCH(QString, specialization);
    QFETCH(QString, serviceOfIt);
    QFETCH(QString, serviceId);
    QFETCH(QString, service);
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::doctor(db(), QStringLiteral("DR001"));
    seed::doctorRecord(db(), QStringLiteral("DR001"), {.specializationId = specialization, .serviceId = serviceOfIt});
    const std::optional<admission::DoctorService> s = admission::AutoSelectService(db(), QStringLiteral("DR001"));
    // A doctor on file always gives a result, even when both of its fields are empty. The missing
    // result for DR404 below says something else, that there is no such doctor, and callers can
    // tell the two apart.
    QVERIFY(s);
    QCOMPARE(s->serviceId, serviceId);
    QCOMPARE(s->service, service);
    QVERIFY(!admission::AutoSelectService(db(), QStringLiteral("DR404")));
}

// Every rule that reads throws when its table cannot be read, rather than answer "nothing there".
void tst_admissionrules::failedReadsAreNeverAnswers()
{
    const QString idNum = admitted(QStringLiteral("212"));
    // A discharged stay within the 90 days, so that the search for a previous confinement has a
    // stay whose benefits it must read. Without one it could answer before it came to the dropped
    // table.
    seed::discharge(db(), admitted({}, kNow.addDays(-20)), kNow.addDays(-15));
    // Of the three sources of a first charge only the stock card is dropped: one source that
    // cannot be read must be enough to fail, since the earliest charge might be in it.
    for (const char* table : {"Station.tbNurseLogBook", "Station.tbNurseCommunicationFile", "Inventory.tbInvStockCard",
                              "MEDICARE.tbMedActual", "Build_File.tbCoDoctor"})
        db::exec(db(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    // Each call must throw db::DbError. A false or an empty result would look to the caller like
    // "nothing pending" and let the save go on.
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::pendingRequestStation(db(), idNum));
    QVERIFY_THROWS_EXCEPTION(db::DbError, Station::hasOpenCommunicationItem(db(), idNum));
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::FirstCharge(db(), idNum));
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::PreviousPhicConfinementWithin90Days(db(), m_hospNum, kNow.date()));
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::IsVisitingDoctor(db(), QStringLiteral("DR001")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, admission::DoctorAccredited(db(), QStringLiteral("DR001")));
}

// Starts a core application without a GUI, so the test needs no display. The .moc file is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_admissionrules)
#include "tst_admissionrules.moc"
