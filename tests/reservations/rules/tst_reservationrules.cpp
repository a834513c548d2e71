// Room reservations without their windows: numbers from the counter (whole numbers, unique when two
// desks save at once), the save and load of a reservation in one transaction, the name and date
// checks, the one room check of a typed or picked room, and the reservation list.
#include "Counts.h"
#include "HostileTexts.h"
#include "LoginRemark.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/db/Database.h"
#include "reservations/rules/ReservationList.h"
#include "reservations/rules/ReservationRights.h"
#include "reservations/rules/ReservationRules.h"
#include "reservations/rules/ReservationTexts.h"

#include <QtTest>

using namespace testsupport;
using namespace reservations;

namespace {

// The 30 seconds past the minute matter: a start picked as 10:00 is already earlier than this
// moment, which dateChecks uses. init makes it the clock the database code reads.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 30));

// A new reservation: the number stays empty, so a save draws one. The room and the service are
// among those init seeds, the start lies a day after kNow, and the apostrophes in the remarks
// would break a statement that pasted the text in.
Reservation filled(const QString& last = QStringLiteral("TORRES"))
{
    Reservation r;
    r.lastName = last;
    r.firstName = QStringLiteral("MIGUEL");
    r.middleName = QStringLiteral("SANTOS");
    r.roomID = QStringLiteral("213");
    r.accommodation = QStringLiteral("WARD");
    r.start = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    r.end = QDateTime(QDate(2026, 12, 16), QTime(18, 30));
    r.clerk = QStringLiteral("1001");
    r.remarks = QStringLiteral("ELECTIVE SURGERY, O'BRIEN'S PATIENT");
    r.serviceID = QStringLiteral("SUR");
    r.admissionType = QStringLiteral("ELEC");
    return r;
}

// Writes a row straight into the table, past SaveReservation and its counter, so a test can store
// what a save would refuse, such as the number X12, or a NULL middle name or status. The first
// name is fixed as JUAN.
void insertNumber(const QSqlDatabase& db, const QString& number, const QString& last = QStringLiteral("CRUZ"),
                  const QVariant& middle = QStringLiteral("S"), const QVariant& status = QString())
{
    // EndDateReserved is left out on purpose: aReservationWithoutAnEndIsSavedWithoutOne needs a
    // row that has none.
    db::exec(db,
             QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                            "MiddleName, DateReserved, ReservationStatus) VALUES (?, ?, 'JUAN', ?, ?, ?)"),
             {number, last, middle, db::toDb(kNow), status});
}

// Keeps the order of the rows, so comparing the result with a list checks which reservations are
// listed and their order at once.
QStringList numbers(const QList<ListRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.number;
    return out;
}

} // namespace

class tst_reservationrules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // every row it added, with init and cleanup around each run.
    void textsPastTheirColumnAreRefused_data();
    void textsPastTheirColumnAreRefused();
    void init();
    // Runs after a failed test too, so neither the fixed clock nor the rows of one test reach the
    // next.
    void cleanup()
    {
        db::setClockOverride({});
        m_db.reset();
    }

    void numbersAreWholeNumbers_data();
    void numbersAreWholeNumbers();
    void savedReservationLoadsAsWritten();
    void editKeepsItsNumberAndEnd();
    void anEditDoesNotWriteOverAnotherDesksChange_data();
    void anEditDoesNotWriteOverAnotherDesksChange();
    void anEditOfAReservationDeletedElsewhereIsNotWrittenBack();
    void aReservationWithoutAnEndIsSavedWithoutOne();
    void failedSaveLeavesNothing();
    void anEndBeforeTheStartIsRefused_data();
    void anEndBeforeTheStartIsRefused();
    void twoDesksSavingAtOnceGetTwoRows();
    void names_data();
    void names();
    void dateChecks_data();
    void dateChecks();
    void roomCheck_data();
    void roomCheck();
    void listFilters_data();
    void listFilters();
    void listNamesAndOrder();
    void listDatesShowAsStored_data();
    void listDatesShowAsStored();
    void deleteOlderThan48Hours();
    void statusColumnAddedOnlyWhenMissing();
    void rightsOfASave_data();
    void rightsOfASave();
    void aStatusOfBlanksIsStoredOpen();

    void remarkGoesWhereTheSaveIsGiven();

private:
    // Valid only between init and cleanup, while m_db holds a database.
    QSqlDatabase db() const { return m_db->db(); }
    // Built anew for each test and each data row, so the counter starts over and tests can expect
    // fixed numbers such as 1.
    std::unique_ptr<TestDb> m_db;
};

// Prepares the two rooms and the one service the tests refer to. Room 103 is seeded so that a
// single admitted patient fills it, which the "full room" row of roomCheck needs; room 213 is the
// one filled() reserves.
void tst_reservationrules::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Has to be set before a test saves or seeds anything that reads the clock, else results would
    // depend on the day the test runs.
    db::setClockOverride([] { return kNow; });
    seed::room(db(), QStringLiteral("213"), QStringLiteral("NS2"), QStringLiteral("WRD"), 2,
               {.rate = 900, .accommodationName = QStringLiteral("WARD")});
    seed::room(db(), QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("PRV"), 1,
               {.rate = 3500, .accommodationName = QStringLiteral("PRIVATE")});
    // filled() gives only the ID SUR; the name SURGERY that a loaded reservation shows comes from
    // this row.
    seed::service(db(), QStringLiteral("SUR"), QStringLiteral("SURGERY"));
}

void tst_reservationrules::numbersAreWholeNumbers_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty table: 1") << QStringList{} << QStringLiteral("1");
    // Compared as text, "9" is above "10", and the next number would come out as 10, which is
    // taken. Compared as numbers, 10 is the highest and 11 follows.
    QTest::newRow("9 and 10 stored: 11, not 10")
        << QStringList{QStringLiteral("9"), QStringLiteral("10")} << QStringLiteral("11");
    // Only 7 counts here, so 7 + 1 = 8; X12 neither stops the save nor lends its 12.
    QTest::newRow("a number not all digits is passed over")
        << QStringList{QStringLiteral("7"), QStringLiteral("X12")} << QStringLiteral("8");
}

void tst_reservationrules::numbersAreWholeNumbers()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    // These rows do not pass through the counter, so the first save must look at the numbers in
    // the table as well.
    for (const QString& n : stored)
        insertNumber(db(), n);
    QCOMPARE(SaveReservation(db(), filled()), next);
    // The counter goes on from there, even after the newest reservation is deleted: a number once given
    // is not given again.
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"), {next});
    // With 9 and 10 stored, the first save gives 11. Once 11 is deleted the highest in the table
    // is 10 again, yet this save must give 12, which only the counter can know.
    QCOMPARE(SaveReservation(db(), filled()), QString::number(next.toInt() + 1));
}

void tst_reservationrules::savedReservationLoadsAsWritten()
{
    // The status and its date are set here because filled() leaves both empty, and an empty field
    // would not show whether it was written.
    Reservation r = filled();
    r.status = QStringLiteral("Cancelled");
    r.statusDate = QDateTime(QDate(2026, 12, 13), QTime(9, 15, 0));
    const QString number = SaveReservation(db(), r);
    const auto loaded = LoadReservation(db(), number);
    // Ends the test when nothing was loaded, before the result is dereferenced below.
    QVERIFY(loaded);
    QCOMPARE(loaded->number, number);
    QCOMPARE(loaded->lastName, r.lastName);
    QCOMPARE(loaded->firstName, r.firstName);
    QCOMPARE(loaded->middleName, r.middleName);
    QCOMPARE(loaded->roomID, r.roomID);
    QCOMPARE(loaded->accommodation, r.accommodation);
    QCOMPARE(loaded->start, r.start);
    QCOMPARE(loaded->end, r.end);
    QCOMPARE(loaded->clerk, r.clerk);
    QCOMPARE(loaded->remarks, r.remarks);
    QCOMPARE(loaded->serviceID, r.serviceID);
    // Compared with a literal because the saved reservation had no service name; loading finds it
    // through the service ID.
    QCOMPARE(loaded->serviceName, QStringLiteral("SURGERY"));
    QCOMPARE(loaded->admissionType, r.admissionType);
    QCOMPARE(loaded->status, r.status);
    QCOMPARE(loaded->statusDate, r.statusDate);
    // A number not on file gives an empty result, not an exception.
    QVERIFY(!LoadReservation(db(), QStringLiteral("999")));
}

void tst_reservationrules::editKeepsItsNumberAndEnd()
{
    const QString number = SaveReservation(db(), filled());
    // An edit starts from a loaded reservation: it carries the number to write to and the row as
    // it was read, which the save compares with the row as it stands.
    auto r = LoadReservation(db(), number);
    QVERIFY(r);
    r->status.clear(); // "Pending" after "Cancelled": open again; an emptied status date saves NULL
    r->statusDate = QDateTime();
    r->roomID = QStringLiteral("103");
    QCOMPARE(SaveReservation(db(), *r), number);
    // Still one row: the save with a number updated the row and did not insert a second.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), 1);
    const auto again = LoadReservation(db(), number);
    QCOMPARE(again->roomID, QStringLiteral("103"));
    // The end was not touched by the edit, so it must still equal that of a fresh filled().
    QCOMPARE(again->end, filled().end);
    // The status date is kept in DateAccomodated. The query needs no WHERE, as the table holds
    // this one row.
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT DateAccomodated FROM Patient_Data.tbAdmWaitingList")).isNull());
}

void tst_reservationrules::anEditDoesNotWriteOverAnotherDesksChange_data()
{
    QTest::addColumn<QString>("change"); // what the other desk writes while this one has the row open
    QTest::addColumn<QString>("status"); // the status stored afterwards
    QTest::addColumn<QString>("who");    // who the refusal says changed it: the row's new clerk, or none
    // The clerk goes from 1001, stored by filled(), to 3002. Because the row's clerk differs from
    // the one read, the refusal can name him.
    QTest::newRow("cancelled at another desk")
        << QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET ReservationStatus = 'Cancelled', Clerk = '3002'")
        << QStringLiteral("Cancelled") << QStringLiteral(" by 3002");
    // The row keeps the clerk who saved it: the transfer's clerk is not on it, so none is named.
    QTest::newRow("revoked by a room transfer")
        << QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET ReservationStatus = 'Revoked'")
        << QStringLiteral("Revoked") << QStringLiteral(" at another workstation");
    // Neither the status nor the clerk changes here, so a check of those two alone would miss it.
    // The stored status stays empty, and no clerk is named because the row still shows 1001.
    QTest::newRow("remarks edited") << QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET Remarks = 'CALL FIRST'")
                                    << QString() << QStringLiteral(" at another workstation");
}

// Two desks have the reservation open; the other one writes first. This desk's save is refused before
// it writes its old status back; opened again, its edit goes through.
void tst_reservationrules::anEditDoesNotWriteOverAnotherDesksChange()
{
    QFETCH(QString, change);
    QFETCH(QString, status);
    QFETCH(QString, who);
    const QString number = SaveReservation(db(), filled());
    // Must be loaded before the other desk writes: this copy holds the row as it was, which is
    // what makes the later save out of date.
    auto mine = LoadReservation(db(), number);
    QVERIFY(mine);
    {
        // A second connection stands for the other desk. It is closed at the end of this block,
        // before this desk tries to save.
        auto other = m_db->openAnother();
        db::exec(other->database(), change);
    }
    mine->roomID = QStringLiteral("103");
    // Caught by hand because the wording is compared too, not only the type of the exception.
    // QFAIL leaves the test when the save goes through.
    try {
        SaveReservation(db(), *mine);
        QFAIL("an edit went over another desk's change");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QStringLiteral("The reservation was changed") + who +
                                  QStringLiteral(" after it was opened here. Nothing was saved; open it again to see "
                                                 "the changes."));
    }
    const auto stored = LoadReservation(db(), number);
    QCOMPARE(stored->status, status);
    // The room is still 213, so the refused save wrote none of its fields, not even one the other
    // desk had left alone.
    QVERIFY(stored->roomID != QStringLiteral("103"));
    // This copy was read after the other desk's change, so it matches the row and the same edit is
    // now accepted.
    auto reopened = *stored;
    reopened.roomID = QStringLiteral("103");
    QCOMPARE(SaveReservation(db(), reopened), number);
    QCOMPARE(LoadReservation(db(), number)->roomID, QStringLiteral("103"));
}

// Reservation 2 is open for editing here; another desk clears out the old reservations, this one
// among them. The save is refused and the row stays gone; reservation 1, untouched, stays as it was.
void tst_reservationrules::anEditOfAReservationDeletedElsewhereIsNotWrittenBack()
{
    // Saved first to get number 1; the reservation edited later gets 2.
    const QString kept = SaveReservation(db(), filled(QStringLiteral("KEPT")));
    Reservation old = filled();
    // The start is stored as DateReserved, the date the clean-up goes by. Three days back is past
    // its 48 hours.
    old.start = kNow.addDays(-3);
    const QString number = SaveReservation(db(), old);
    auto mine = LoadReservation(db(), number);
    QVERIFY(mine);
    // Dated at kNow, reservation 1 is well inside the 48 hours, so the clean-up below takes one
    // row and not two.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET DateReserved = ? WHERE ReservationNum = ?"),
             {db::toDb(kNow), kept});
    {
        auto other = m_db->openAnother();
        // The namespace must be written out: inside this class the plain name finds the test slot
        // of the same name and not the function under test.
        QCOMPARE(reservations::deleteOlderThan48Hours(other->database(), kNow), 1);
    }
    // A real change, so the save has something to write.
    mine->remarks = QStringLiteral("CALL FIRST");
    try {
        SaveReservation(db(), *mine);
        QFAIL("a reservation deleted at another desk was written back");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), texts::RemovedElsewhere);
    }
    QVERIFY(!LoadReservation(db(), number));
    // One row, together with the failed load above, shows that the save did not insert the
    // reservation again, under its old number or a new one.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), 1);
    QCOMPARE(LoadReservation(db(), kept)->lastName, QStringLiteral("KEPT"));
}

// A missing end must pass through loading and saving as missing. It is an invalid date in memory
// and NULL in the table, and the save's check of the end against the start has to let it pass.
void tst_reservationrules::aReservationWithoutAnEndIsSavedWithoutOne()
{
    insertNumber(db(), QStringLiteral("4"));
    const auto r = LoadReservation(db(), QStringLiteral("4"));
    QVERIFY(r);
    QVERIFY(!r->end.isValid());
    QVERIFY(r->middleName == QStringLiteral("S"));
    // The number is kept, so this rewrites row 4, and the query below meets no second row.
    SaveReservation(db(), *r);
    QVERIFY(db::scalar(db(), QStringLiteral("SELECT EndDateReserved FROM Patient_Data.tbAdmWaitingList")).isNull());
}

void tst_reservationrules::failedSaveLeavesNothing()
{
    // The row cannot be written: the save throws, and neither a row nor a drawn number stays.
    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmWaitingList DROP COLUMN DateAccomodated"));
    // The save writes DateAccomodated, so without that column its statement fails after the save
    // has begun.
    QVERIFY_THROWS_EXCEPTION(db::DbError, SaveReservation(db(), filled()));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), 0);
    // The counter has no row yet in a fresh database, and the failed save must not leave one
    // behind.
    QCOMPARE(count(db(), QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmLastNumber WHERE ID = 1")), 0);
    db::exec(db(),
             QStringLiteral("ALTER TABLE Patient_Data.tbAdmWaitingList ADD COLUMN DateAccomodated TIMESTAMP NULL"));
    // Getting 1, and not 2, proves that the number drawn by the failed save was rolled back with
    // it.
    QCOMPARE(SaveReservation(db(), filled()), QStringLiteral("1"));

    // A number that is not a whole number is never stored.
    Reservation odd = filled();
    odd.number = QStringLiteral("1; DROP");
    QVERIFY_THROWS_EXCEPTION(db::DbError, SaveReservation(db(), odd));
    // The one row is the reservation saved as number 1 just above; the odd one added nothing.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), 1);
}

void tst_reservationrules::anEndBeforeTheStartIsRefused_data()
{
    QTest::addColumn<bool>("edit"); // an edit of a reservation on file, else a new one
    QTest::newRow("a new reservation") << false;
    QTest::newRow("an edit") << true;
}

// The save itself refuses a reservation that would end a minute before it starts, with the window's
// message: no row, no number drawn, and an edited reservation keeps what it had.
void tst_reservationrules::anEndBeforeTheStartIsRefused()
{
    QFETCH(bool, edit);
    Reservation r = filled();
    // For an edit, the number and the row as read are filled in by hand, since r was not loaded.
    // With readAs left empty, the save could be refused as changed elsewhere, and the date check
    // would go untested.
    if (edit) {
        r.number = SaveReservation(db(), filled());
        r.readAs = storedReservation(db(), r.number);
    }
    // Taken before the refused save, to be compared with the row afterwards.
    const QStringList before = edit ? storedReservation(db(), r.number) : QStringList();
    // For a new reservation nothing has been drawn yet; for an edit the counter already stands at
    // the number of the first save. Either way it must not move.
    const QVariant counter =
        db::scalar(db(), QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmLastNumber"));
    // The start is 8:00 on 14 December, so the end becomes 7:59 the same day: a comparison of the
    // dates alone would let it through.
    r.end = r.start.addSecs(-60);
    try {
        SaveReservation(db(), r);
        QFAIL("The save stored a reservation that ends before it starts.");
    } catch (const db::DbError& e) {
        // The save gives the end date message even for a difference within one day, where the
        // check of the end time picker in dateChecks answers with texts::StartTime.
        QCOMPARE(e.message(), texts::EndDate);
    }
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), edit ? 1 : 0);
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT ReservationNum FROM Patient_Data.tbAdmLastNumber")), counter);
    if (edit)
        QCOMPARE(storedReservation(db(), r.number), before);
    // The refusal must not leave a transaction open on the connection, or later work on it would
    // run inside that transaction.
    QCOMPARE(db::transactionDepth(db()), 0);
}

void tst_reservationrules::twoDesksSavingAtOnceGetTwoRows()
{
    // Each worker saves through the connection it is handed and not through db(), so the two
    // really compete for the counter. What goes wrong in a worker comes back as text and is judged
    // here.
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& conn, int worker) {
        for (int i = 0; i < 5; ++i)
            SaveReservation(conn, filled(worker == 0 ? QStringLiteral("DESKA") : QStringLiteral("DESKB")));
    });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Five saves from each of two desks make ten; a number given twice would lower the distinct
    // count.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(DISTINCT ReservationNum) FROM Patient_Data.tbAdmWaitingList")),
             10);
    // The desks are told apart by last name, so a save lost at one desk shows here.
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList WHERE LastName = 'DESKA'")),
             5);
    const QList<ListRow> rows = LoadReservations(db(), {});
    // Ten distinct whole numbers from 1 to 10 leave no gap, so no save drew a number in vain. It
    // also shows the numeric order of the list: sorted as text, 10 would come right after 1 and 9
    // would be last.
    QCOMPARE(rows.first().number, QStringLiteral("1"));
    QCOMPARE(rows.last().number, QStringLiteral("10"));
}

void tst_reservationrules::names_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("message");
    // With both names missing the first name is asked for first, so the order of the two checks
    // shows.
    QTest::newRow("both empty") << QString() << QString() << QStringLiteral("Please enter Patient's First Name");
    QTest::newRow("last empty") << QString() << QStringLiteral("ANA")
                                << QStringLiteral("Please enter Patient's Last Name");
    QTest::newRow("first empty") << QStringLiteral("CRUZ") << QString()
                                 << QStringLiteral("Please enter Patient's First Name");
    // The names are not trimmed before the check: two blanks count as a name entered. An empty
    // message means that the names pass.
    QTest::newRow("blanks pass") << QStringLiteral("CRUZ") << QStringLiteral("  ") << QString();
}

void tst_reservationrules::names()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, message);
    QCOMPARE(ValidateReservationNames(last, first), message);
}

void tst_reservationrules::dateChecks_data()
{
    // The picker the user changed, held as a number and cast back in dateChecks. It decides which
    // comparison is made and so which message can come.
    QTest::addColumn<int>("changed");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("message");
    const QDateTime dec(QDate(2026, 12, 31), QTime(10, 0));
    const QDateTime jan(QDate(2027, 1, 2), QTime(9, 0));
    QTest::newRow("start before today") << int(ChangedPicker::StartDate) << kNow.addDays(-1) << kNow << kNow
                                        << texts::StartDate;
    // Whole dates must be compared: taken apart, month 1 is below 12 and day 2 below 31, and 2
    // January 2027 would wrongly count as earlier than 31 December 2026.
    QTest::newRow("start in January, server in December")
        << int(ChangedPicker::StartDate) << jan << jan << dec << QString();
    // 10:00:00 against 10:00:30: the seconds of the clock count, so the current minute is already
    // past.
    QTest::newRow("start at the current minute is earlier than now")
        << int(ChangedPicker::StartTime) << QDateTime(kNow.date(), QTime(10, 0)) << kNow << kNow << texts::StartTime;
    // 6:00 is an earlier time of day than 10:00, but it is on the 14th and now is the 13th, so it
    // passes. The end given here lies before the start, which shows that a changed start time is
    // not checked against the end.
    QTest::newRow("start time earlier on a later day")
        << int(ChangedPicker::StartTime) << QDateTime(kNow.date().addDays(1), QTime(6, 0)) << kNow << kNow << QString();
    QTest::newRow("end before start") << int(ChangedPicker::EndDate) << jan << jan.addDays(-1) << dec << texts::EndDate;
    QTest::newRow("end in January, start in December") << int(ChangedPicker::EndDate) << dec << jan << dec << QString();
    // 8:59 against 9:00 on 2 January. A wrong end time is answered with the same text as a wrong
    // start time.
    QTest::newRow("end a minute before start, same day")
        << int(ChangedPicker::EndTime) << jan << jan.addSecs(-60) << dec << texts::StartTime;
    // The end is 8:00 on 3 January and the start 9:00 on 2 January: the time of day is earlier,
    // the moment is later, so it passes.
    QTest::newRow("end time earlier on a later day")
        << int(ChangedPicker::EndTime) << jan << jan.addDays(1).addSecs(-3600) << dec << QString();
}

void tst_reservationrules::dateChecks()
{
    QFETCH(int, changed);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, now);
    QFETCH(QString, message);
    QCOMPARE(checkReservationDates(ChangedPicker(changed), start, end, now), message);
}

void tst_reservationrules::roomCheck_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("status");      // the room's Status
    QTest::addColumn<int>("patients");        // confined in the room
    // Needs a mark of its own for "no reservation", because an empty status already means an open
    // one.
    QTest::addColumn<QString>("reservation"); // status of another reservation of the room; "-": none
    QTest::addColumn<int>("outcome");
    // The values here and in the next column count only for a usable room; roomCheck returns
    // before it looks at them for the other outcomes.
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("reserved");
    using O = RoomCheck::Outcome;
    QTest::newRow("unknown room") << QStringLiteral("999") << QStringLiteral("A") << 0 << QStringLiteral("-")
                                  << int(O::Unknown) << false << false;
    QTest::newRow("inactive room") << QStringLiteral("103") << QStringLiteral("I") << 0 << QStringLiteral("-")
                                   << int(O::Inactive) << false << false;
    // The blanks around a typed number are dropped: the check must answer with the room ID 103
    // without them.
    QTest::newRow("free room, typed with blanks") << QStringLiteral(" 103 ") << QStringLiteral("A") << 0
                                                  << QStringLiteral("-") << int(O::Usable) << false << false;
    QTest::newRow("defective room is usable")
        << QStringLiteral("103") << QStringLiteral("D") << 0 << QStringLiteral("-") << int(O::Usable) << false << false;
    // One patient is enough to fill room 103. A full room is still usable; being full is reported
    // beside the outcome and does not change it.
    QTest::newRow("full room") << QStringLiteral("103") << QStringLiteral("A") << 1 << QStringLiteral("-")
                               << int(O::Usable) << true << false;
    QTest::newRow("open reservation") << QStringLiteral("103") << QStringLiteral("A") << 0 << QString()
                                      << int(O::Usable) << false << true;
    QTest::newRow("cancelled reservation is not open")
        << QStringLiteral("103") << QStringLiteral("A") << 0 << QStringLiteral("Cancelled") << int(O::Usable) << false
        << false;
}

void tst_reservationrules::roomCheck()
{
    QFETCH(QString, room);
    QFETCH(QString, status);
    QFETCH(int, patients);
    QFETCH(QString, reservation);
    QFETCH(int, outcome);
    QFETCH(bool, full);
    QFETCH(bool, reserved);
    // The status always goes to room 103, even in the row that asks for 999. That room is unknown
    // because init does not seed it.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET Status = ? WHERE RoomID = '103'"), {status});
    for (int i = 0; i < patients; ++i)
        seed::admit(db(), seed::patient(db(), {.lastName = QStringLiteral("REYES")}), QStringLiteral("103"));
    if (reservation != QStringLiteral("-"))
        seed::reservation(db(), QStringLiteral("103"), {.status = reservation});
    const RoomCheck c = checkReservationRoom(db(), room);
    QCOMPARE(int(c.outcome), outcome);
    // An unknown or inactive room has no more to compare.
    if (c.outcome != RoomCheck::Outcome::Usable)
        return;
    QCOMPARE(c.roomID, QStringLiteral("103"));
    QCOMPARE(c.full(), full);
    // No separate flag is kept for a reserved room: an empty text means that no open reservation
    // was found.
    QCOMPARE(!c.reservedFor.isEmpty(), reserved);
    if (reserved) {
        // The reservation seeded above is the first in a fresh database, hence #1. The name is the
        // one seed::reservation gives when none is passed.
        QCOMPARE(c.reservedFor, QStringLiteral("MIGUEL TORRES (#1)"));
        // The reservation being edited is not a rival of itself.
        QVERIFY(checkReservationRoom(db(), room, QStringLiteral("1")).reservedFor.isEmpty());
        // Checking never revokes it.
        QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList "
                                            "WHERE ReservationStatus = '' OR ReservationStatus IS NULL")),
                 1);
    }
}

void tst_reservationrules::listFilters_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("All") << QString() << QStringLiteral("All") << QStringList{"1", "2", "3", "4", "5"};
    // Row 1 is inserted with an empty status and row 2 with NULL; both have to count as pending.
    QTest::newRow("Pending: empty or NULL") << QString() << QStringLiteral("Pending") << QStringList{"1", "2"};
    QTest::newRow("Cancelled") << QString() << QStringLiteral("Cancelled") << QStringList{"3"};
    QTest::newRow("typed status matched exactly") << QString() << QStringLiteral("ON HOLD") << QStringList{"5"};
    // AN is found inside SANTOS and O'BRIAN. Every row has the first name JUAN, which also
    // contains AN, so listing just two rows proves that the search looks at the last name alone.
    QTest::newRow("two letters anywhere") << QStringLiteral("AN") << QStringLiteral("All") << QStringList{"2", "4"};
    QTest::newRow("apostrophe is a letter") << QStringLiteral("O'B") << QStringLiteral("All") << QStringList{"4"};
    // Taken as a wildcard, the percent sign would match every name and list all five rows; as a
    // plain character it matches none.
    QTest::newRow("percent is a letter") << QStringLiteral("%") << QStringLiteral("All") << QStringList{};
    QTest::newRow("lower case finds upper-case names on either engine")
        << QStringLiteral("cruz") << QStringLiteral("All") << QStringList{"1"};
    QTest::newRow("underscore is a letter") << QStringLiteral("_") << QStringLiteral("All") << QStringList{};
}

void tst_reservationrules::listFilters()
{
    QFETCH(QString, search);
    QFETCH(QString, status);
    QFETCH(QStringList, listed);
    insertNumber(db(), QStringLiteral("1"), QStringLiteral("CRUZ"), QStringLiteral("S"), QString());
    // A QVariant that has the type QString but no value is how a test asks for NULL.
    insertNumber(db(), QStringLiteral("2"), QStringLiteral("SANTOS"), QStringLiteral("S"),
                 QVariant(QMetaType::fromType<QString>()));
    insertNumber(db(), QStringLiteral("3"), QStringLiteral("REYES"), QStringLiteral("S"), QStringLiteral("Cancelled"));
    insertNumber(db(), QStringLiteral("4"), QStringLiteral("O'BRIAN"), QStringLiteral("S"), QStringLiteral("Revoked"));
    insertNumber(db(), QStringLiteral("5"), QStringLiteral("LIM"), QStringLiteral("S"), QStringLiteral("ON HOLD"));
    QCOMPARE(numbers(LoadReservations(db(), {.search = search, .status = status})), listed);
}

void tst_reservationrules::listNamesAndOrder()
{
    // Put in as 10, 9, 2, so neither the order of insertion nor the order as text (10, 2, 9) gives
    // the expected 2, 9, 10.
    insertNumber(db(), QStringLiteral("10"), QStringLiteral("DELA CRUZ"), QStringLiteral("SANTOS"));
    insertNumber(db(), QStringLiteral("9"), QStringLiteral("DIAZ"), QVariant(QMetaType::fromType<QString>()));
    insertNumber(db(), QStringLiteral("2"), QStringLiteral("DUNN"), QString());
    const QList<ListRow> rows = LoadReservations(db(), {});
    QCOMPARE(numbers(rows), (QStringList{"2", "9", "10"}));
    // An empty middle name, and the NULL one in the next row, must leave no blank at the end of
    // the name.
    QCOMPARE(rows[0].name, QStringLiteral("DUNN, JUAN"));
    QCOMPARE(rows[1].name, QStringLiteral("DIAZ, JUAN"));
    QCOMPARE(rows[2].name, QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    // kNow is 10:00:30; the list shows it to the minute.
    QCOMPARE(rows[2].dateReserved, QStringLiteral("Dec 13 2026 10:00AM"));
    const QList<ListRow> initials = LoadReservations(db(), {.initials = true});
    QCOMPARE(initials[1].name, QStringLiteral("D.J."));
    // One letter each for last, first and middle name: DELA CRUZ gives a single D although it is
    // two words. Without a middle name the third letter is left out, as in D.J. above.
    QCOMPARE(initials[2].name, QStringLiteral("D.J.S."));
    // A day of one digit is padded with a blank, so "Jan  5" has two, and the hour after midnight
    // is written as 12.
    QCOMPARE(patientlist::formatListDate(QDateTime(QDate(2027, 1, 5), QTime(0, 7))),
             QStringLiteral("Jan  5 2027 12:07AM"));
    // 20:30 becomes 8:30PM, and the hour of one digit is padded with a blank like the day.
    QCOMPARE(patientlist::formatListDate(QDateTime(QDate(2027, 1, 5), QTime(20, 30))),
             QStringLiteral("Jan  5 2027  8:30PM"));
}

void tst_reservationrules::listDatesShowAsStored_data()
{
    QTest::addColumn<QString>("stored"); // a constant of the test, written as a date literal
    QTest::addColumn<QString>("shown");
    // An empty text stands for NULL here and must be shown as an empty text.
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("to the minute") << QStringLiteral("2026-12-13 10:00:00") << QStringLiteral("Dec 13 2026 10:00AM");
    // The seconds are cut off, not rounded: one second before 11 PM still shows as 10:59PM.
    QTest::newRow("seconds") << QStringLiteral("2026-12-13 22:59:59") << QStringLiteral("Dec 13 2026 10:59PM");
    // A fraction of a second must not keep the date from being read.
    QTest::newRow("fraction of a second")
        << QStringLiteral("2027-01-05 00:07:30.250") << QStringLiteral("Jan  5 2027 12:07AM");
}

// Each of the list's three dates, as stored by the program or by another desk program.
void tst_reservationrules::listDatesShowAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    insertNumber(db(), QStringLiteral("1"));
    // Written into the statement as a literal and not bound, so the engine gets the date exactly
    // as the row spells it, without the conversion of db::toDb.
    const QString value = stored.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + stored + QLatin1Char('\'');
    // QString::arg replaces every %1, so one value reaches all three columns.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbAdmWaitingList SET DateReserved = %1, EndDateReserved = %1, "
                                  "DateAccomodated = %1")
                       .arg(value));
    const QList<ListRow> rows = LoadReservations(db(), {});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].dateReserved, shown);
    QCOMPARE(rows[0].endDateReserved, shown);
    // The list's status date comes from DateAccomodated.
    QCOMPARE(rows[0].statusDate, shown);
}

void tst_reservationrules::deleteOlderThan48Hours()
{
    const QDateTime at10(QDate(2026, 12, 13), QTime(10, 0));
    // Two days and one minute old: just past the limit, so it goes.
    seed::reservation(db(), QStringLiteral("103"), {.dateReserved = at10.addDays(-2).addSecs(-60)});
    // Its age decides, not its status: a cancelled reservation goes as well.
    seed::reservation(db(), QStringLiteral("103"),
                      {.status = QStringLiteral("Cancelled"), .dateReserved = at10.addDays(-3)});
    // Exactly 48 hours old is not yet older than 48 hours, so it stays.
    seed::reservation(db(), QStringLiteral("213"), {.dateReserved = at10.addDays(-2)});
    seed::reservation(db(), QStringLiteral("213"), {.dateReserved = at10});
    // The count and the delete must go by the same limit, else the number told beforehand would
    // differ from the rows removed.
    QCOMPARE(countOlderThan48Hours(db(), at10), 2);
    QCOMPARE(reservations::deleteOlderThan48Hours(db(), at10), 2);
    // The four were numbered in the order they were seeded, so 3 is the one at exactly 48 hours
    // and 4 the one of today.
    QCOMPARE(numbers(LoadReservations(db(), {})), (QStringList{"3", "4"}));
}

void tst_reservationrules::statusColumnAddedOnlyWhenMissing()
{
    insertNumber(db(), QStringLiteral("1"), QStringLiteral("CRUZ"), QStringLiteral("S"), QStringLiteral("Cancelled"));
    // False means that the column was there and nothing was added; the next line checks that the
    // stored status survived the call.
    QVERIFY(!EnsureReservationStatusColumn(db()));
    QCOMPARE(LoadReservations(db(), {.status = QStringLiteral("Cancelled")}).size(), 1);

    db::exec(db(), QStringLiteral("ALTER TABLE Patient_Data.tbAdmWaitingList DROP COLUMN ReservationStatus"));
    // The list reads the status column, so it cannot be loaded until the column has been added.
    QVERIFY_THROWS_EXCEPTION(db::DbError, LoadReservations(db(), {}));
    QVERIFY(EnsureReservationStatusColumn(db()));
    // The old "Cancelled" went with the dropped column. In the new one the row has no status and
    // therefore reads as pending.
    QCOMPARE(numbers(LoadReservations(db(), {.status = QStringLiteral("Pending")})), (QStringList{"1"}));
}

// Makes a main without a GUI application, which is enough because no test here opens a window.
QTEST_GUILESS_MAIN(tst_reservationrules)
void tst_reservationrules::textsPastTheirColumnAreRefused_data()
{
    hostile::addColumns();
    // The rows come from the program's own list of boxes and their lengths, so a box added there
    // is tested here too, once the two tables in the test below know it.
    for (const db::BoxText& b : boxTexts({}))
        hostile::addRows(b.box, b.characters);
}

// Every box the reservation writes: a text its column holds is stored exactly (never cut at a UTF-16
// count, never a letter split); one past it is refused naming the box by its caption, and nothing is
// written, on either engine.
void tst_reservationrules::textsPastTheirColumnAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // Leads from the box named in a data row to the column its text is stored in; the successful
    // case reads that column directly.
    const QHash<QString, QString> columns{
        {QStringLiteral("txtLastName"), QStringLiteral("LastName")},
        {QStringLiteral("txtFirstName"), QStringLiteral("FirstName")},
        {QStringLiteral("txtMiddleName"), QStringLiteral("MiddleName")},
        {QStringLiteral("txtAdmissionType_0"), QStringLiteral("AdmissionType")},
        {QStringLiteral("txtService_0"), QStringLiteral("ServiceID")},
        {QStringLiteral("txtAccomodation"), QStringLiteral("Accomodation")},
        {QStringLiteral("txtRoom"), QStringLiteral("RoomID")},
        {QStringLiteral("txtRemarks"), QStringLiteral("Remarks")},
        {QStringLiteral("txtReservationStatus"), QStringLiteral("ReservationStatus")}};
    // Stops at a box missing from the table above. The next table has the same nine names, so the
    // pointer looked up there is not null.
    QVERIFY(columns.contains(box));
    Reservation r = filled();
    // Points into r itself, so that the text of a data row can be put into the one field its box
    // fills. The other fields keep the valid values of filled(), and a refusal can only be about
    // that box.
    QHash<QString, QString*> fields{{QStringLiteral("txtLastName"), &r.lastName},
                                    {QStringLiteral("txtFirstName"), &r.firstName},
                                    {QStringLiteral("txtMiddleName"), &r.middleName},
                                    {QStringLiteral("txtAdmissionType_0"), &r.admissionType},
                                    {QStringLiteral("txtService_0"), &r.serviceID},
                                    {QStringLiteral("txtAccomodation"), &r.accommodation},
                                    {QStringLiteral("txtRoom"), &r.roomID},
                                    {QStringLiteral("txtRemarks"), &r.remarks},
                                    {QStringLiteral("txtReservationStatus"), &r.status}};
    *fields.value(box) = text;
    if (fits) {
        const QString number = SaveReservation(db(), r);
        // Read straight from the column and not through LoadReservation, so what is compared is
        // what the table holds.
        QCOMPARE(db::scalar(db(),
                            QStringLiteral("SELECT ") + columns.value(box) +
                                QStringLiteral(" FROM Patient_Data.tbAdmWaitingList WHERE ReservationNum = ?"),
                            {number})
                     .toString(),
                 text);
        return;
    }
    QString caption;
    for (const db::BoxText& b : boxTexts({}))
        if (b.box == box)
            caption = b.caption;
    // Runs the save and hands back the fault it was refused with, so the box and the message can
    // both be checked.
    const db::LengthFault fault = hostile::refusal([&] { SaveReservation(db(), r); });
    QCOMPARE(fault.box, box);
    // Only the beginning of the message is compared; the limit that follows differs from box to
    // box.
    QVERIFY2(fault.message.startsWith(caption + QStringLiteral(" holds at most")), qPrintable(fault.message));
    QCOMPARE(count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmWaitingList")), 0);
}

// ---------------------------------------------------------------- the rights of a save

void tst_reservationrules::rightsOfASave_data()
{
    using workrights::Work;
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("statusWas"); // the status as loaded; a new reservation: none
    QTest::addColumn<QString>("status");    // the status the save stores
    QTest::addColumn<QList<Work>>("works");
    // The lists are compared in order, so the right to make or edit a reservation must come before
    // the right to cancel.
    const QList<Work> create{Work::NewReservation};
    const QList<Work> createCancelled{Work::NewReservation, Work::CancelReservation};
    const QList<Work> edit{Work::EditReservation};
    const QList<Work> editCancelled{Work::EditReservation, Work::CancelReservation};
    const QList<Work> cancel{Work::CancelReservation};

    QTest::newRow("new, pending") << "NEW" << "" << "" << create;
    QTest::newRow("new, blanks: pending") << "NEW" << "" << "   " << create;
    QTest::newRow("new, Accomodated") << "NEW" << "" << "Accomodated" << create;
    // A new reservation stored as already closed asks for both rights: making it and cancelling
    // it.
    QTest::newRow("new, Cancelled") << "NEW" << "" << "Cancelled" << createCancelled;
    QTest::newRow("new, Revoked typed") << "NEW" << "" << "REVOKED" << createCancelled;
    QTest::newRow("new, other text") << "NEW" << "" << "NO SHOW" << createCancelled;

    QTest::newRow("edit, pending kept") << "EDIT" << "" << "" << edit;
    QTest::newRow("edit, Accomodated set") << "EDIT" << "" << "Accomodated" << edit;
    // The mode and the status are compared without regard to case, and blanks around the status
    // are ignored.
    QTest::newRow("edit, Accomodated typed") << "edit" << "" << " accomodated " << edit;
    QTest::newRow("edit, Cancelled by its button") << "EDIT" << "" << "Cancelled" << editCancelled;
    QTest::newRow("edit, cancelled typed") << "edit" << "" << "cancelled" << editCancelled;
    QTest::newRow("edit, CANCELLED typed with blanks") << "EDIT" << "" << " CANCELLED " << editCancelled;
    QTest::newRow("edit, Revoked typed") << "EDIT" << "" << "Revoked" << editCancelled;
    QTest::newRow("edit, other text") << "EDIT" << "" << "NO SHOW" << editCancelled;
    // The spelling does not have to match. A changed status other than empty or Accomodated asks
    // for the right to cancel, so a misspelt one does too.
    QTest::newRow("edit, a misspelt cancel") << "EDIT" << "" << "CANCELED" << editCancelled;
    QTest::newRow("edit, Accomodated to Cancelled") << "EDIT" << "Accomodated" << "Cancelled" << editCancelled;
    // The status was closed before, but the text is a different one, so it counts as a new closing
    // and asks for the right to cancel again.
    QTest::newRow("edit, Cancelled to another text") << "EDIT" << "Cancelled" << "NO SHOW" << editCancelled;
    // Opening a cancelled reservation again asks only for the right to edit.
    QTest::newRow("edit, Cancelled opened again") << "EDIT" << "Cancelled" << "" << edit;
    QTest::newRow("edit, Cancelled to Accomodated") << "EDIT" << "Cancelled" << "Accomodated" << edit;
    // A status that stays as it was loaded asks for nothing beyond the edit, so remarks on a
    // cancelled reservation can be changed without the right to cancel. A difference in case or
    // outer blanks is no change, as the rows below show.
    QTest::newRow("edit, Cancelled kept") << "EDIT" << "Cancelled" << "Cancelled" << edit;
    QTest::newRow("edit, Cancelled kept in capitals") << "EDIT" << "Cancelled" << "CANCELLED" << edit;
    QTest::newRow("edit, Revoked kept") << "edit" << "Revoked" << "Revoked" << edit;
    QTest::newRow("edit, other text kept") << "EDIT" << "NO SHOW" << "no show " << edit;

    // In this mode the right to cancel is the one asked, whatever the status was or becomes, even
    // when the reservation is opened again.
    QTest::newRow("cancel mode, Cancelled") << "CANCEL" << "" << "Cancelled" << cancel;
    QTest::newRow("cancel mode, other text") << "CANCEL" << "" << "NO SHOW" << cancel;
    QTest::newRow("cancel mode, Accomodated") << "CANCEL" << "" << "Accomodated" << cancel;
    QTest::newRow("cancel mode, opened again") << "CANCEL" << "Cancelled" << "" << cancel;
}

// The one decision of the rights a reservation save asks, for every status in every mode.
void tst_reservationrules::rightsOfASave()
{
    using workrights::Work;
    QFETCH(QString, mode);
    QFETCH(QString, statusWas);
    QFETCH(QString, status);
    QFETCH(QList<Work>, works);
    QCOMPARE(worksOfSave(mode, statusWas, status), works);
}

// A status of blanks reads as pending and is stored as the open reservation's empty status, so the
// room's open reservation is found by the room check as by every other test for an open one.
void tst_reservationrules::aStatusOfBlanksIsStoredOpen()
{
    Reservation r = filled();
    r.status = QStringLiteral("   ");
    const QString number = SaveReservation(db(), r);
    // An empty text and NULL both read as an empty string here, so this checks that the three
    // blanks are gone.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList "
                                             "WHERE ReservationNum = ?"),
                        {number})
                 .toString(),
             QString());
    QCOMPARE(numbers(LoadReservations(db(), {.status = QStringLiteral("Pending")})), QStringList{number});
    // filled() reserves room 213, so the check of that room must report this reservation by name
    // and number.
    QCOMPARE(checkReservationRoom(db(), QStringLiteral("213")).reservedFor,
             QStringLiteral("MIGUEL TORRES (#%1)").arg(number));
}

// The save's remark is written with it, through the connection and to the log-in row it is given.
void tst_reservationrules::remarkGoesWhereTheSaveIsGiven()
{
    // The shared check calls this function with a connection, a clerk and a log-in row. The save
    // has to use that connection and not db(), or the remark would not go where the check looks
    // for it.
    checkRemarkGoesWhereTheSaveIsGiven(*m_db, texts::SavedRemark,
                                       [](const QSqlDatabase& d, const QString& clerk, qint64 loginSequence) {
                                           Reservation r = filled();
                                           r.clerk = clerk;
                                           // The clerk is given twice: once as a field of the
                                           // reservation and once as the employee code for the
                                           // remark.
                                           r.logEmployeeCode = clerk;
                                           r.loginSequence = loginSequence;
                                           // Inside a lambda QVERIFY returns from the lambda
                                           // alone, so after a failure the shared check still runs
                                           // on.
                                           QVERIFY(!SaveReservation(d, r).isEmpty());
                                       });
}

#include "tst_reservationrules.moc"
