// The automatic charges of a new admission: the admission kit and the first day of room and board,
// posted to the admission's bill at most once.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/procedures/Patient_Data_AutoCharges.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Sets up one automatic charge for the procedures to find; the tests use the ChargeIDs ADMKIT and
// ROOM. The amount travels as text and the database casts it, so "350.25" reaches the column
// without passing through a double. An empty amount is bound as a null string, because an empty
// text is no number to cast: the charge is then on file without a price. The status left out is
// "A"; the refusals use "I" for a charge not in use.
void autoCharge(const QSqlDatabase& d, const QString& chargeID, const QString& revenueID, const QString& description,
                const QString& amount, const QString& status = QStringLiteral("A"))
{
    db::exec(d,
             QStringLiteral("INSERT INTO Billing.tbAutoMiscellaneousCharge (ChargeID, RevenueID, Description, Amount, "
                            "Status) VALUES (?, ?, ?, CAST(? AS NUMERIC(18,2)), ?)"),
             {chargeID, revenueID, description,
              amount.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(amount), status});
}

// One line of a bill as linesOf reads it. The members are filled by position, so their order must
// stay that of the SELECT there.
struct Line {
    QString drcr;
    QString revenueID;
    QString description;
    double amount = 0;
    QString refNum;
    QString userID;
};

// Reads back what was posted to one admission, lowest SOAID first; an admission without charges
// gives an empty list, not a failure.
QList<Line> linesOf(const QSqlDatabase& d, const QString& idNum)
{
    QList<Line> lines;
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT DRCR, RevenueID, Description, Amount, RefNum, UserID "
                                          "FROM Billing.BillingOthersSOA WHERE IDNum = ? ORDER BY SOAID"),
                           {idNum});
    // The amount is read as text and then made a double; the amounts the tests expect are
    // multiples of 0.25, which a double holds exactly.
    while (q.next())
        lines << Line{q.value(0).toString(), q.value(1).toString(),
                      q.value(2).toString(), q.value(3).toString().toDouble(),
                      q.value(4).toString(), q.value(5).toString()};
    return lines;
}

} // namespace

// Calls the two automatic charge procedures on seeded admissions and reads the bill back with
// linesOf. A procedure answers 1 when it posted the charge, 0 when there was nothing to post, and
// throws db::DbError when it refuses. The charge, the room's rate and the hospital's additional
// rate must be on file before the call, so each test writes them first. init and cleanup run
// around each data row, which therefore has a database object of its own.
class tst_autocharges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void admissionKitIsPostedOnce();
    void roomChargeAtTheRoomsRate_data();
    void roomChargeAtTheRoomsRate();
    void refusals_data();
    void refusals();
    void admissionWithoutRoomHasNoRoomCharge();

private:
    // Good only between init and cleanup: outside them m_db is null.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_autocharges::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    // One bed at 900.5: the room charges expected below are worked out from this rate, and the
    // single bed is why the additional bed cases need another patient in the room.
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 1, {.rate = 900.5});
}

void tst_autocharges::admissionKitIsPostedOnce()
{
    autoCharge(db(), QStringLiteral("ADMKIT"), QStringLiteral("CS"), QStringLiteral("ADMISSION KIT"),
               QStringLiteral("350.25"));
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("212"), {});

    // The first call gives the admission number with a blank before it, the second without. The
    // second must still recognise the charge as posted and answer 0, so the number is compared
    // without the blank.
    QCOMPARE(Patient_Data::sp_Adm_AutoMiscellaneousChargeAdmissionKit(db(), QLatin1Char(' ') + idNum, hospNum,
                                                                      QStringLiteral("1001")),
             1);
    QCOMPARE(Patient_Data::sp_Adm_AutoMiscellaneousChargeAdmissionKit(db(), idNum, hospNum, QStringLiteral("1001")), 0);

    // Looked up by the plain number: a line filed with the blank would not be found here.
    const QList<Line> lines = linesOf(db(), idNum);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].drcr, QStringLiteral("D"));
    QCOMPARE(lines[0].revenueID, QStringLiteral("CS"));
    QCOMPARE(lines[0].description, QStringLiteral("ADMISSION KIT"));
    QCOMPARE(lines[0].amount, 350.25);
    QCOMPARE(lines[0].refNum, QStringLiteral("AUTO-ADMKIT"));
    QCOMPARE(lines[0].userID, QStringLiteral("1001"));
}

void tst_autocharges::roomChargeAtTheRoomsRate_data()
{
    QTest::addColumn<bool>("additionalBed");
    // Text, since the hospital's rate may carry words after the number.
    QTest::addColumn<QString>("additionalRate"); // of the hospital
    QTest::addColumn<double>("amount");
    // The additional rate is on file here too, but a regular bed pays the room's full 900.5.
    QTest::newRow("a bed of the room") << false << "0.5" << 900.5;
    QTest::newRow("an additional bed, at half the rate") << true << "0.5" << 450.25;
    // The number at the start is what counts: 900.5 x 1.5 = 1350.75.
    QTest::newRow("an additional bed, rate given with words") << true << "1.5 of the room rate" << 1350.75;
    // A rate of 0 means that none was given, so the bed costs the full 900.5 and not 900.5 x 0 =
    // 0.
    QTest::newRow("an additional bed, no additional rate") << true << "0" << 900.5;
}

void tst_autocharges::roomChargeAtTheRoomsRate()
{
    QFETCH(bool, additionalBed);
    QFETCH(QString, additionalRate);
    QFETCH(double, amount);
    // No amount is given: the price of this charge comes from the room, not from the charge's own
    // row.
    autoCharge(db(), QStringLiteral("ROOM"), QStringLiteral("RB"), QStringLiteral("ROOM AND BOARD"), {});
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET AdditionalRate = ?"), {additionalRate});
    if (additionalBed) // the room's one bed is taken first
        seed::admit(db(), seed::patient(db()), QStringLiteral("212"));
    const QString hospNum = seed::patient(db());
    const QString idNum = seed::admit(db(), hospNum, QStringLiteral("212"), {.additionalBed = additionalBed});

    // The user is given with blanks on both sides and must be stored as "1002", as the last check
    // of the line shows.
    QCOMPARE(Patient_Data::sp_Adm_AutoMiscellaneousChargeRoom(db(), idNum, QStringLiteral(" 1002 ")), 1);
    QCOMPARE(Patient_Data::sp_Adm_AutoMiscellaneousChargeRoom(db(), idNum, QStringLiteral("1002")), 0);
    const QList<Line> lines = linesOf(db(), idNum);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].drcr, QStringLiteral("D"));
    QCOMPARE(lines[0].revenueID, QStringLiteral("RB"));
    // The charge's own description with the room number added.
    QCOMPARE(lines[0].description, QStringLiteral("ROOM AND BOARD - 212"));
    QCOMPARE(lines[0].amount, amount);
    QCOMPARE(lines[0].refNum, QStringLiteral("AUTO-ROOM"));
    QCOMPARE(lines[0].userID, QStringLiteral("1002"));
}

void tst_autocharges::refusals_data()
{
    QTest::addColumn<QString>("charge"); // "kit" or "room"
    QTest::addColumn<QString>("setup");  // the charge set up: "" none, "priced", "unpriced", "unused"
    QTest::addColumn<QString>("case_");  // "" a confined admission of the patient, "other patient",
                                         // "unknown", "discharged", "no rate"
    QTest::addColumn<QString>("said");   // %1: the admission number, %2: the hospital number given
    QTest::newRow("kit not set up") << "kit"
                                    << ""
                                    << ""
                                    << "No admission kit is set up for the automatic charges.";
    QTest::newRow("kit not in use") << "kit"
                                    << "unused"
                                    << ""
                                    << "No admission kit is set up for the automatic charges.";
    QTest::newRow("kit without price") << "kit"
                                       << "unpriced"
                                       << ""
                                       << "The admission kit of the automatic charges has no price.";
    // The one message with both numbers: the admission is on file, but under another patient than
    // the one given.
    QTest::newRow("kit for another patient") << "kit"
                                             << "priced"
                                             << "other patient"
                                             << "Admission %1 is not on file for patient %2; nothing was charged.";
    QTest::newRow("kit for an unknown admission") << "kit"
                                                  << "priced"
                                                  << "unknown"
                                                  << "Admission %1 is not on file; nothing was charged.";
    QTest::newRow("kit for a discharged admission") << "kit"
                                                    << "priced"
                                                    << "discharged"
                                                    << "Admission %1 is discharged; nothing was charged.";
    QTest::newRow("room not set up") << "room"
                                     << ""
                                     << ""
                                     << "No room charge is set up for the automatic charges.";
    // For a room, "unpriced" is the usual set-up, so the discharge alone is what is refused here.
    QTest::newRow("room for a discharged admission") << "room"
                                                     << "unpriced"
                                                     << "discharged"
                                                     << "Admission %1 is discharged; nothing was charged.";
    QTest::newRow("room without rate") << "room"
                                       << "unpriced"
                                       << "no rate"
                                       << "Room 212 has no rate; the room charge was not posted.";
}

void tst_autocharges::refusals()
{
    QFETCH(QString, charge);
    QFETCH(QString, setup);
    QFETCH(QString, case_);
    QFETCH(QString, said);
    const QString id = charge == u"kit" ? QStringLiteral("ADMKIT") : QStringLiteral("ROOM");
    // With no set-up the charge table gets no row at all, which differs from a row not in use
    // although the kit's message is the same.
    if (!setup.isEmpty())
        autoCharge(db(), id, QStringLiteral("CS"), QStringLiteral("CHARGE"),
                   setup == u"unpriced" ? QString() : QStringLiteral("100"),
                   setup == u"unused" ? QStringLiteral("I") : QStringLiteral("A"));
    // NULL, not zero, and without a WHERE, as the seeded room is the one these cases use.
    if (case_ == u"no rate")
        db::exec(db(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = NULL"));
    // Each case begins with a good admission to the room; what follows spoils one thing, so that
    // the message can have one cause.
    const QString hospNum = seed::patient(db());
    QString idNum = seed::admit(db(), hospNum, QStringLiteral("212"));
    QString givenHospNum = hospNum;
    if (case_ == u"other patient")
        givenHospNum = seed::patient(db(), {.lastName = "OTHER"});
    // Replaced after the admission was made, so the bill of a real admission is there to be
    // charged by mistake.
    if (case_ == u"unknown")
        idNum = QStringLiteral("99999999");
    if (case_ == u"discharged")
        seed::discharge(db(), idNum);

    try {
        // Only the kit's procedure takes a hospital number, hence "other patient" appears with the
        // kit alone.
        if (charge == u"kit")
            Patient_Data::sp_Adm_AutoMiscellaneousChargeAdmissionKit(db(), idNum, givenHospNum, QStringLiteral("1001"));
        else
            Patient_Data::sp_Adm_AutoMiscellaneousChargeRoom(db(), idNum, QStringLiteral("1001"));
        QFAIL("the charge was posted");
    } catch (const db::DbError& e) {
        // Both numbers are put in at once; a message without places for them stays as it is.
        QCOMPARE(e.message(), said.arg(idNum, givenHospNum));
    }
    // Counted over the whole table, so a line posted to the wrong admission is noticed as well.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Billing.BillingOthersSOA")).toInt(), 0);
    // A refusal must also leave no transaction open on the caller's connection.
    QCOMPARE(db::transactionDepth(db()), 0);
}

void tst_autocharges::admissionWithoutRoomHasNoRoomCharge()
{
    // The charge is set up, since a missing set-up would throw before the room mattered.
    autoCharge(db(), QStringLiteral("ROOM"), QStringLiteral("RB"), QStringLiteral("ROOM AND BOARD"), {});
    const QString idNum = seed::admit(db(), seed::patient(db()));
    // Having no room is not a failure: the answer is 0, whereas a room without a rate throws.
    QCOMPARE(Patient_Data::sp_Adm_AutoMiscellaneousChargeRoom(db(), idNum, QStringLiteral("1001")), 0);
    QVERIFY(linesOf(db(), idNum).isEmpty());
}

QTEST_GUILESS_MAIN(tst_autocharges)
#include "tst_autocharges.moc"
