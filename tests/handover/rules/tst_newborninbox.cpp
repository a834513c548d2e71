// The newborn inbox's rules: the pending list, the revoke that changes only a pending registration
// (also when two workstations revoke at once), the measurements in kilograms,
// what a sex cell means, and what the admission form is filled with for a registration.
#include "Seed.h"
#include "TestDb.h"

#include "handover/rules/NewbornInbox.h"
#include "platform/db/Transaction.h"

#include <QAtomicInt>
#include <QtTest>

using namespace testsupport;

// Two kinds of tests share the class. The list, the revokes and the stored measurements go through
// the database; kilograms, sex and form entries call functions on plain values. init() still makes
// a new database for each of them, data rows included.
class tst_newborninbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void listsOnlyPendingRegistrations();
    void revoke_data();
    void revoke();
    void oneOfTwoWorkstationsRevokes();
    void kilograms_data();
    void kilograms();
    void measurements_data();
    void measurements();
    void sexByItsMeaning_data();
    void sexByItsMeaning();
    void entriesOfARegistration_data();
    void entriesOfARegistration();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // Reads the status back from the table, independent of what the revoke returned. A missing
    // registration gives an empty text, which matches none of the expected statuses.
    QString statusOf(const QString& idNum) const
    {
        return db::scalar(db(), QStringLiteral("SELECT Status FROM Station.tbNewBornRegistration WHERE IDNum = ?"),
                          {idNum})
            .toString();
    }
    std::unique_ptr<TestDb> m_db;
};

// Seeds neither a hospital nor a clerk; the tests add just the registrations they need.
void tst_newborninbox::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
}

void tst_newborninbox::listsOnlyPendingRegistrations()
{
    // 14:05 is an afternoon time, so the cell must show 02:05 PM, which tells the 12-hour format
    // from a 24-hour one.
    const QDateTime at(QDate(2026, 3, 4), QTime(14, 5));
    // The names are stored in lower case, while the display name and the grid cell are expected in
    // upper case. No status is given, so the seed's default has to be a pending one.
    seed::newbornRegistration(db(), {.lastName = "santos", .firstName = "baby boy", .gender = "M",
                                     .motherIdNum = "00000007", .admissionDateTime = at, .idNum = "NB1",
                                     .admType = "N", .weight = "3200", .attendingPhysician = "DR002",
                                     .accountNum = "MERALCO"});
    seed::newbornRegistration(db(), {.status = "R", .idNum = "NB2"});
    seed::newbornRegistration(db(), {.status = "O", .idNum = "NB3"});
    // Inserted last but admitted a day before NB1, so only a sort by admission time puts it first.
    seed::newbornRegistration(db(), {.admissionDateTime = at.addDays(-1), .idNum = "NB4"});

    const QList<handover::NewbornRegistration> rows = handover::pendingRegistrations(db(), true);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).IDNum, QStringLiteral("NB4")); // the older admission first
    const handover::NewbornRegistration& r = rows.at(1);
    QCOMPARE(r.IDNum, QStringLiteral("NB1"));
    QCOMPARE(r.displayName(), QStringLiteral("BABY BOY SANTOS"));
    const QStringList cells = handover::gridCells(r);
    // Cells, headings and widths are matched by position. A column added to the enum but forgotten
    // in one of the three breaks one of these counts.
    QCOMPARE(cells.size(), int(handover::NewbornColumnCount));
    QCOMPARE(handover::NewbornColumnNames().size(), int(handover::NewbornColumnCount));
    QCOMPARE(handover::NewbornColumnWidths().size(), int(handover::NewbornColumnCount));
    QCOMPARE(cells.at(handover::colLastName), QStringLiteral("SANTOS"));
    QCOMPARE(cells.at(handover::colAdmissionDate), QStringLiteral("03/04/2026 02:05 PM"));
    // The hidden columns are in every row.
    QCOMPARE(cells.at(handover::colMotherIDNum), QStringLiteral("00000007"));
    QCOMPARE(cells.at(handover::colAttendingPhysician), QStringLiteral("DR002"));
    QCOMPARE(cells.at(handover::colAccountNum), QStringLiteral("MERALCO"));
    // The lookup of a single registration follows the same rule as the list: NB3 exists, but its
    // status is O, so nothing is returned.
    QVERIFY(handover::pendingRegistration(db(), QStringLiteral("NB1"), true));
    QVERIFY(!handover::pendingRegistration(db(), QStringLiteral("NB3"), true));
}

// X is the pending status. From O and R the revoke must refuse and leave the status as it was.
void tst_newborninbox::revoke_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("revoked");
    QTest::addColumn<QString>("after");
    QTest::newRow("pending") << "X" << true << "R";
    QTest::newRow("accepted by an admission save: stays accepted") << "O" << false << "O";
    QTest::newRow("revoked already") << "R" << false << "R";
}

void tst_newborninbox::revoke()
{
    QFETCH(QString, status);
    QFETCH(bool, revoked);
    QFETCH(QString, after);
    // The other columns keep the seed's defaults, so the status alone decides the outcome.
    const QString id = seed::newbornRegistration(db(), {.status = status});
    // Only Revoked or not is compared here; which refusal was returned is left open.
    QCOMPARE(handover::revokeRegistration(db(), id) == handover::RevokeOutcome::Revoked, revoked);
    QCOMPARE(statusOf(id), after);
    // Runs after refusals too, so a revoke that turns back early must still close its transaction.
    QCOMPARE(db::Transaction::depth(db()), 0);
}

void tst_newborninbox::oneOfTwoWorkstationsRevokes()
{
    // The default status is pending, so both workstations start with a registration that can be
    // revoked.
    const QString id = seed::newbornRegistration(db());
    // Atomic because both workstations run the same callback at once and may count at the same
    // moment.
    QAtomicInt revoked = 0;
    QAtomicInt refused = 0;
    const QStringList failures = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int) {
        if (handover::revokeRegistration(c, id) == handover::RevokeOutcome::Revoked)
            ++revoked;
        else
            ++refused;
    });
    // Checked first: a workstation that failed would have counted nowhere, and its message says
    // more than a wrong total.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    // One success and one refusal, whichever workstation was faster. Two successes would mean that
    // both had found the registration still pending.
    QCOMPARE(revoked.loadRelaxed(), 1);
    QCOMPARE(refused.loadRelaxed(), 1);
    QCOMPARE(statusOf(id), QStringLiteral("R"));
}

// The result is a text without trailing zeros, empty when there is no usable weight.
void tst_newborninbox::kilograms_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("kilograms");
    // 3200 / 1000 = 3.2.
    QTest::newRow("grams") << "3200"
                           << "g"
                           << "3.2";
    // 7 pounds are about 3.175 kg and the expected text is 3.17, not 3.18. A change to the factor
    // or to the rounding shows up here.
    QTest::newRow("pounds, any case") << "7"
                                      << "Lb"
                                      << "3.17";
    // LBS must count as pounds just as LB does; read as kilograms it would give 7.
    QTest::newRow("pounds written LBS") << "7"
                                        << "LBS"
                                        << "3.17";
    QTest::newRow("kilograms") << "3.1"
                               << "KG"
                               << "3.1";
    // A small number without a unit is taken as kilograms and stays as it is.
    QTest::newRow("no unit, kilograms") << "3.25"
                                        << ""
                                        << "3.25";
    // Without a unit the size decides: 3200 is above 200, so it is read as grams and divided by
    // 1000.
    QTest::newRow("no unit, above 200: grams") << "3200"
                                               << ""
                                               << "3.2";
    // The limit itself still counts as kilograms; only a number above 200 turns into grams.
    QTest::newRow("no unit, 200") << "200"
                                  << ""
                                  << "200";
    // A written unit goes before the guess by size: 250 would be 0.25 without a unit, but kg keeps
    // it at 250.
    QTest::newRow("kilograms stay kilograms above 200") << "250"
                                                        << "kg"
                                                        << "250";
    // Blanks are dropped from both the number and the unit, then 2950 / 1000 = 2.95.
    QTest::newRow("blanks around") << " 2950 "
                                   << " G "
                                   << "2.95";
    // A weight of zero counts as not measured and gives an empty text, not "0".
    QTest::newRow("zero") << "0"
                          << "G"
                          << "";
    QTest::newRow("blank") << ""
                           << "KG"
                           << "";
    // Text that is no number gives an empty result, like a blank, even though the unit is known.
    QTest::newRow("not a number") << "ABC"
                                  << "G"
                                  << "";
}

void tst_newborninbox::kilograms()
{
    QFETCH(QString, weight);
    QFETCH(QString, unit);
    QFETCH(QString, kilograms);
    QCOMPARE(handover::kilogramsOf(weight, unit), kilograms);
}

// Weight and unit go through the same conversion as in kilograms_data(). What is new here is the
// choice between height and length.
void tst_newborninbox::measurements_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("weightKg");
    QTest::addColumn<QString>("heightCm");
    // Both are stored, and the height wins: 50, not 49.
    QTest::newRow("grams, height") << "3200"
                                   << "G"
                                   << "50"
                                   << "49"
                                   << "3.2"
                                   << "50";
    // The height is blank, so the length of 49 takes its place.
    QTest::newRow("pounds, length when no height") << "7"
                                                   << "lb"
                                                   << ""
                                                   << "49"
                                                   << "3.17"
                                                   << "49";
    // Blank measurements are still a result: the registration exists, so the test expects a value
    // with two empty texts.
    QTest::newRow("no weight") << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "";
}

void tst_newborninbox::measurements()
{
    QFETCH(QString, weight);
    QFETCH(QString, unit);
    QFETCH(QString, height);
    QFETCH(QString, length);
    QFETCH(QString, weightKg);
    QFETCH(QString, heightCm);
    const QString id =
        seed::newbornRegistration(db(), {.weight = weight, .weightUnit = unit, .height = height, .length = length});
    const std::optional<handover::NewbornMeasurements> m = handover::newbornMeasurements(db(), id);
    // Must come before the two comparisons, which dereference the optional.
    QVERIFY(m);
    QCOMPARE(m->weight, weightKg);
    QCOMPARE(m->height, heightCm);
    // An unknown registration gives no value at all, unlike a known one with blank measurements.
    QVERIFY(!handover::newbornMeasurements(db(), QStringLiteral("NOSUCH")));
}

// Accepts the letter or the whole word, in either case and with blanks around it. Anything else
// gives an empty text, so that no sex is guessed.
void tst_newborninbox::sexByItsMeaning_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("sex");
    QTest::newRow("F") << "F"
                       << "F";
    QTest::newRow("f") << "f"
                       << "F";
    QTest::newRow("FEMALE") << "FEMALE"
                            << "F";
    QTest::newRow("female, blanks around") << " female "
                                           << "F";
    QTest::newRow("M") << "M"
                       << "M";
    QTest::newRow("male") << "male"
                          << "M";
    QTest::newRow("blank: neither") << ""
                                    << "";
    QTest::newRow("unknown: neither") << "U"
                                      << "";
    // Begins like FEMALE but is not the whole word, so testing the first letter alone would
    // wrongly give F.
    QTest::newRow("not a whole word: neither") << "FEM"
                                               << "";
}

void tst_newborninbox::sexByItsMeaning()
{
    QFETCH(QString, cell);
    QFETCH(QString, sex);
    QCOMPARE(handover::sexOf(cell), sex);
}

// The second row holds the empty side of the values that vary: an invalid time, a sex that is
// neither and no account.
void tst_newborninbox::entriesOfARegistration_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("sex");
    // The time has seconds, and the entries must carry it unchanged in admittedAt, while the birth
    // date is its date part alone: 03/05/2026.
    QTest::newRow("admitted at a time, a company's baby") << QDateTime(QDate(2026, 3, 5), QTime(14, 25, 40)) << "female"
                                                          << "C-0042"
                                                          << "03/05/2026"
                                                          << "F";
    // An invalid time must give an empty birth date. It still compares equal to the admittedAt
    // expected for this row.
    QTest::newRow("no admission time, a sex that means neither, self-pay") << QDateTime() << "U"
                                                                           << ""
                                                                           << ""
                                                                           << "";
}

void tst_newborninbox::entriesOfARegistration()
{
    QFETCH(QDateTime, at);
    QFETCH(QString, gender);
    QFETCH(QString, account);
    QFETCH(QString, birthDate);
    QFETCH(QString, sex);

    // Filled by hand and never stored: newbornEntries works from its three arguments alone.
    handover::NewbornRegistration r;
    r.IDNum = QStringLiteral("NB-7");
    r.AdmType = QStringLiteral("AT2");
    r.LastName = QStringLiteral("REYES");
    r.Firstname = QStringLiteral("BABY GIRL");
    r.MiddleName = QStringLiteral("LOPEZ");
    r.Gender = gender;
    r.AdmissionDateTime = at;
    r.AdmittingPhysician = QStringLiteral("D-ADM");
    r.AttendingPhysician = QStringLiteral("D-ATT");
    r.Diagnosis = QStringLiteral("LIVE BIRTH\nTERM");
    r.NameofMother = QStringLiteral("MARIA REYES");
    // "NOT TAKEN" marks a value that must not reach the entries. The father's name has to come
    // from the mother's Spouse, so finding this text in a result means that the wrong source was
    // read.
    r.NameofFather = QStringLiteral("NOT TAKEN");
    r.MotherIDnum = QStringLiteral("ADM-MOTHER");
    r.AccountNum = account;
    // Apart from the "NOT TAKEN" marks, the texts differ from each other, so two fields that are
    // mixed up make a comparison fail.
    admission::MotherDetails m;
    m.found = true;
    m.Occupation = QStringLiteral("TEACHER");
    m.MotherAddress = QStringLiteral("MOTHER ADDR");
    m.TelNum = QStringLiteral("111");
    m.Employer = QStringLiteral("SCHOOL");
    m.Spouse = QStringLiteral("REYES, JOSE");
    m.SpouseAddress = QStringLiteral("FATHER ADDR");
    m.SpouseTelNum = QStringLiteral("222");
    m.SpouseEmpName = QStringLiteral("PORT");
    m.SpousePosition = QStringLiteral("CLERK");
    m.ContactName = QStringLiteral("LOPEZ, ANA");
    m.ContactAddress = QStringLiteral("CONTACT ADDR");
    m.ContactRelation = QStringLiteral("NOT TAKEN");
    m.ContactTelNum = QStringLiteral("333");
    m.InformantName = QStringLiteral("INFORMANT");
    m.InformantAddress = QStringLiteral("INFORMANT ADDR");
    m.InformantOccupation = QStringLiteral("NURSE");
    m.InformantRelation = QStringLiteral("AUNT");
    m.InformantTelNum = QStringLiteral("444");
    m.GuarantorName = QStringLiteral("GUARANTOR");
    m.GuarantorAddress = QStringLiteral("GUARANTOR ADDR");
    m.GuarantorEmployer = QStringLiteral("BANK");
    m.GuarantorOccupation = QStringLiteral("TELLER");
    m.GuarantorRelation = QStringLiteral("NOT TAKEN");
    m.GuarantorTelNum = QStringLiteral("555");
    m.HouseStreet = QStringLiteral("12 MABINI ST");
    m.Barangay = QStringLiteral("SAN ISIDRO");
    m.ZipCode = QStringLiteral("6000");
    m.BabyAddress = QStringLiteral("CEBU CITY, CEBU");
    m.NationalityID = QStringLiteral("N1");
    m.ReligionID = QStringLiteral("R1");

    // The braces hold the measurements, weight first and height second, already converted; they
    // arrive in the entries unchanged.
    const admission::NewbornEntries e = handover::newbornEntries(r, m, {QStringLiteral("3.25"), QStringLiteral("49")});

    QCOMPARE(e.registrationID, QStringLiteral("NB-7"));
    // The whole date and time, seconds included, and not just the day that the birth date keeps.
    QCOMPARE(e.admittedAt, at);
    QCOMPARE(QStringList({e.lastName, e.firstName, e.middleName}), QStringList({"REYES", "BABY GIRL", "LOPEZ"}));
    QCOMPARE(e.birthDate, birthDate);
    QCOMPARE(e.sex, sex);
    using C = admission::NewbornContact;
    // The values are name, address, telephone, occupation, employer and relation. The father is
    // built from the mother's spouse columns, and his relation is left unset.
    QCOMPARE(e.father, (C{"REYES, JOSE", "FATHER ADDR", "222", QStringLiteral("CLERK"), QStringLiteral("PORT"), {}}));
    // The mother by the name the nursery gave her; what her details leave out stays untouched.
    QCOMPARE(e.mother,
             (C{"MARIA REYES", "MOTHER ADDR", "111", QStringLiteral("TEACHER"), QStringLiteral("SCHOOL"), {}}));
    // Occupation and employer have no source in the contact's details, and the relation that is
    // there is deliberately left out: it is one of the "NOT TAKEN" values.
    QCOMPARE(e.emergency, (C{"LOPEZ, ANA", "CONTACT ADDR", "333", {}, {}, {}}));
    // The informant is the one contact here whose relation is passed on, while his employer stays
    // unset.
    QCOMPARE(e.informant,
             (C{"INFORMANT", "INFORMANT ADDR", "444", QStringLiteral("NURSE"), {}, QStringLiteral("AUNT")}));
    // The guarantor's relation is marked "NOT TAKEN" above and must stay unset, though his
    // occupation and employer are used.
    QCOMPARE(e.guarantor,
             (C{"GUARANTOR", "GUARANTOR ADDR", "555", QStringLiteral("TELLER"), QStringLiteral("BANK"), {}}));
    // The diagnosis has two lines, so the line break must survive as well.
    QCOMPARE(e.diagnosis, r.Diagnosis);
    // Type and doctors come from the registration. Service 13 is in neither input: newbornEntries
    // sets it itself.
    QCOMPARE(QStringList({e.admissionType, e.admittingDoctor, e.attendingDoctor, e.service}),
             QStringList({"AT2", "D-ADM", "D-ATT", "13"}));
    // The town is filled from BabyAddress, the house, barangay and zip code from their own fields.
    QCOMPARE(QStringList({e.houseStreet, e.barangay, e.zipCode, e.town}),
             QStringList({"12 MABINI ST", "SAN ISIDRO", "6000", "CEBU CITY, CEBU"}));
    QCOMPARE(QStringList({e.nationality, e.religion}), QStringList({"N1", "R1"}));
    // Passed on as it is; for a self-pay baby it stays empty and no default is put in.
    QCOMPARE(e.account, account);
    // The mother's admission number comes from the registration and not from her details.
    QCOMPARE(QStringList({e.motherIDNum, e.weight, e.height}), QStringList({"ADM-MOTHER", "3.25", "49"}));
}

// QTEST_MAIN creates the application object that fits the Qt modules in use. The moc output
// follows because the test class is defined in this .cpp.
QTEST_MAIN(tst_newborninbox)
#include "tst_newborninbox.moc"
