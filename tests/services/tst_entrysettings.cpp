// Required-entry switches and field-label captions: what the loaders read, the label table's
// self-repair, and its seeding by two workstations at once.
#include "TestDb.h"
#include "platform/db/Transaction.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
// The SQL strings below spell this name out again, so renaming the table means changing both; only
// the existence checks use the constant.
const QString kLabelTable = QStringLiteral("Patient_Data.tbAdmLabelEntrySettings");

// Turns an entry number into the address of the shared caption that the label loader fills. entry
// must be 1 to 15, because the array is read without a range check.
QString* captionOf(int entry)
{
    // The order is the numbering: entry 1 reads captions[0], LabelLastName, and entry 15 reads
    // captions[14], LabelHospitalizationPlan. Moving a name here would pair it with another
    // entry's standard text in the tests.
    QString* captions[] = {
        &LabelLastName, &LabelFirstName,  &LabelMiddleName, &LabelTitle,          &LabelBirthdate,
        &LabelSex,      &LabelBirthPlace, &LabelBarangay,   &LabelTownProvince,   &LabelForeignAddress,
        &LabelCountry,  &LabelOccupation, &LabelGuarantor,  &LabelOtherGuarantor, &LabelHospitalizationPlan};
    return captions[entry - 1];
}

// Leaves the table empty, and CREATE fails if it already exists, so callers run dropLabelTable
// first.
void createLabelTable(const QSqlDatabase& d)
{
    db::exec(d, QStringLiteral("CREATE TABLE Patient_Data.tbAdmLabelEntrySettings (EntryID VARCHAR(10), "
                               "Entry VARCHAR(300), InUseLabel VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 0)"));
}

void dropLabelTable(const QSqlDatabase& d)
{
    // A plain DROP fails on a missing table, and the tests call this without knowing whether one
    // is there.
    if (db::tableExists(d, kLabelTable))
        db::exec(d, QStringLiteral("DROP TABLE Patient_Data.tbAdmLabelEntrySettings"));
}

void setRequired(const QSqlDatabase& d, const QString& id, const QVariant& status)
{
    // The values are bound in the order of the question marks, status before id, which is the
    // reverse of the parameter order. An id that matches no row changes nothing and raises no
    // error.
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmReqEntrySettings SET Status = ? WHERE EntryID = ?"),
             {status, id});
}

// The required-entry table with a Status that may be NULL (the settings window's older tables allow it).
void recreateRequiredTable(const QSqlDatabase& d, const QList<QPair<QString, QVariant>>& rows)
{
    // Dropped without an existence check, so the table must be present on entry.
    db::exec(d, QStringLiteral("DROP TABLE Patient_Data.tbAdmReqEntrySettings"));
    // EntryID is text without a key, so values such as "05" and "X1" can be stored exactly as a
    // test gives them.
    db::exec(d, QStringLiteral("CREATE TABLE Patient_Data.tbAdmReqEntrySettings (EntryID VARCHAR(10), "
                               "Entry VARCHAR(300), Status SMALLINT NULL)"));
    // Rows go in one by one in list order; the bad-number test counts on the loader meeting them
    // in that order.
    for (const auto& r : rows)
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmReqEntrySettings (EntryID, Entry, Status) "
                                "VALUES (?, 'x', ?)"),
                 {r.first, r.second});
}
} // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each gets its
// own database and no test may count on rows left by another.
class tst_entrysettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void requiredEntriesFollowTheTable();
    void requiredEntryRows_data();
    void requiredEntryRows();
    void badEntryNumberStopsTheLoaderKeepingEarlierRows();
    void savedChangeHoldsAfterTheReload();
    void missingRequiredTableReachesTheCaller();

    void missingLabelTableIsCreatedAndSeeded();
    void emptyLabelTableIsSeeded();
    void labelTableWithRowsIsNotFilledUp();
    void labelRowsOutOfUseOrUnknownAreSkipped();
    void labelInUseWithoutCaptionReachesTheCaller();
    void twoWorkstationsSeedTheLabelTableOnce();

private:
    // Declared before m_boxes so that, if cleanup has not already released them, the boxes are
    // destroyed before the database.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_entrysettings::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Comes last because signing in needs the database created above.
    signIn(*m_db);
}

void tst_entrysettings::cleanup()
{
    // The flags and captions are shared variables that outlive a test. Tests that expect empty
    // captions or unset extras without clearing them first depend on this reset.
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_entrysettings::requiredEntriesFollowTheTable()
{
    // Nothing is written first, so the expectations below hold only as long as the demo data keeps
    // these settings.
    Load_RegistrationReqEntries();
    // The demo hospital's choices.
    QVERIFY(RequiredLastName);
    QVERIFY(RequiredFirstName);
    QVERIFY(!RequiredMiddleName);
    QVERIFY(RequiredGender);
    QVERIFY(!RequiredNationality);
    QVERIFY(RequiredNotifyInCaseOfEmergency);
    QVERIFY(RequiredAdmissionDiagnosis);
    QVERIFY(!RequiredAdmittingImpression);
    QVERIFY(RequiredCF4Entries); // a member's CF4 before the discharge
    QVERIFY(RequiredHouseStreetAndBarangay);
    QVERIFY(!RequiredNoBalanceBilling);
    QVERIFY(RequiredEntryExtra[28]);  // mobile number
    QVERIFY(!RequiredEntryExtra[24]); // type of stay: no flag at all
    // Counting the set slots shows that 28 is the only one, so entries with a named flag, such as
    // the gender, do not also mark their slot in the array.
    int extras = 0;
    for (bool b : RequiredEntryExtra)
        extras += b ? 1 : 0;
    QCOMPARE(extras, 1);
}

void tst_entrysettings::requiredEntryRows_data()
{
    QTest::addColumn<QString>("entryID");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("where"); // "gender", "cf4", "extra N" or "none"
    QTest::addColumn<bool>("value");
    QTest::newRow("5 is the gender") << QStringLiteral("5") << QVariant(1) << QStringLiteral("gender") << true;
    // Together with the row above this pins down the matching: "5" is recognised as text, while
    // "05" fails that match, is converted to the number 5 and lands in slot 5 of the extras.
    QTest::newRow("05 is not entry 5") << QStringLiteral("05") << QVariant(1) << QStringLiteral("extra 5") << true;
    // A QVariant built from a type alone is null, and it is bound as SQL NULL rather than 0.
    QTest::newRow("status NULL is not required")
        << QStringLiteral("5") << QVariant(QMetaType::fromType<int>()) << QStringLiteral("gender") << false;
    QTest::newRow("25 is the CF4 entries") << QStringLiteral("25") << QVariant(1) << QStringLiteral("cf4") << true;
    // value false presets both flags to true, and the test then checks that they are still true.
    QTest::newRow("24 sets nothing") << QStringLiteral("24") << QVariant(1) << QStringLiteral("none") << false;
    // 0 and 100 are the two ends of the accepted range; the bad-number test uses -1 and 101, just
    // outside it.
    QTest::newRow("0 is an extra") << QStringLiteral("0") << QVariant(1) << QStringLiteral("extra 0") << true;
    QTest::newRow("100 is the last extra")
        << QStringLiteral("100") << QVariant(1) << QStringLiteral("extra 100") << true;
    QTest::newRow("5 with a blank is an extra")
        << QStringLiteral("5 ") << QVariant(1) << QStringLiteral("extra 5") << true;
}

void tst_entrysettings::requiredEntryRows()
{
    QFETCH(QString, entryID);
    QFETCH(QVariant, status);
    QFETCH(QString, where);
    QFETCH(bool, value);
    recreateRequiredTable(m_db->db(), {{entryID, status}});
    // Both flags start at the opposite of the expected value, so a loader that writes nothing
    // cannot pass. For the NULL row value is false: the gender starts true and must come back
    // false.
    RequiredGender = !value;
    RequiredCF4Entries = !value;
    Load_RegistrationReqEntries();
    if (where == u"gender") {
        QCOMPARE(RequiredGender, value);
    } else if (where == u"cf4") {
        QCOMPARE(RequiredCF4Entries, value);
    } else if (where.startsWith(u"extra")) {
        // Takes the text after the first blank, so "extra 100" gives index 100.
        const int index = where.section(u' ', 1).toInt();
        QCOMPARE(RequiredEntryExtra[static_cast<size_t>(index)], value);
        QCOMPARE(RequiredGender, !value); // untouched
    } else {
        QCOMPARE(RequiredGender, !value);
        QCOMPARE(RequiredCF4Entries, !value);
        for (bool b : RequiredEntryExtra)
            QVERIFY(!b);
    }
}

void tst_entrysettings::badEntryNumberStopsTheLoaderKeepingEarlierRows()
{
    // One number that cannot be converted, one just above the range and one just below it.
    for (const QString& bad : {QStringLiteral("X1"), QStringLiteral("101"), QStringLiteral("-1")}) {
        recreateRequiredTable(m_db->db(), {{QStringLiteral("1"), 1}, {bad, 1}, {QStringLiteral("2"), 1}});
        // Cleared in every pass, because the pass before has left RequiredLastName set.
        RequiredLastName = false;
        RequiredFirstName = false;
        QVERIFY_THROWS_EXCEPTION(std::exception, Load_RegistrationReqEntries());
        // The loader assigns while it reads and does not undo anything on failure, so a caller
        // that catches the exception is left with a mix of new and old flags.
        QVERIFY2(RequiredLastName, qPrintable(bad));   // read before the bad row
        QVERIFY2(!RequiredFirstName, qPrintable(bad)); // never reached
    }
}

void tst_entrysettings::savedChangeHoldsAfterTheReload()
{
    Load_RegistrationReqEntries();
    QVERIFY(RequiredLastName);
    // The two entries are switched off differently: row 1 stays with Status 0, row 2 is deleted.
    // The loader writes only flags whose row it reads, so only the first one clears its flag.
    setRequired(m_db->db(), QStringLiteral("1"), 0);
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Patient_Data.tbAdmReqEntrySettings WHERE EntryID = '2'"));
    Load_RegistrationReqEntries();
    QVERIFY(!RequiredLastName);
    QVERIFY(RequiredFirstName); // its row is gone: it keeps its value
}

void tst_entrysettings::missingRequiredTableReachesTheCaller()
{
    db::exec(m_db->db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmReqEntrySettings"));
    // Unlike the label table, this one is not created on demand; the loader lets the database
    // error through.
    QVERIFY_THROWS_EXCEPTION(db::DbError, Load_RegistrationReqEntries());
}

void tst_entrysettings::missingLabelTableIsCreatedAndSeeded()
{
    const QSqlDatabase d = m_db->db();
    dropLabelTable(d);
    Load_RegistrationLabelEntries();
    QVERIFY(db::tableExists(d, kLabelTable));
    // There is no ORDER BY, so rows may arrive in any order and each is checked against its own
    // id.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT EntryID, Entry, InUseLabel, Status FROM "
                                             "Patient_Data.tbAdmLabelEntrySettings"));
    const QStringList standard{"Last Name", "First Name",  "Middle Name", "Title",           "Birthdate",
                               "Sex",       "Birth Place", "Barangay",    "Town/Province",   "Foreign Address",
                               "Country",   "Occupation",  "Guarantor",   "Other Guarantor", "Hospitalization Plan"};
    int rows = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        QVERIFY(id >= 1 && id <= 15);
        // Entry 6 is seeded with three trailing blanks in Entry, while its InUseLabel is plain
        // "Sex". The caption comes from InUseLabel.
        QCOMPARE(q.value(1).toString(), id == 6 ? QStringLiteral("Sex   ") : standard.at(id - 1));
        QCOMPARE(q.value(2).toString(), standard.at(id - 1));
        QCOMPARE(q.value(3).toInt(), 1);
        ++rows;
    }
    QCOMPARE(rows, 15);
    for (int i = 1; i <= 15; ++i)
        QCOMPARE(*captionOf(i), standard.at(i - 1));

    // A second load finds the table filled and adds nothing.
    Load_RegistrationLabelEntries();
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(), 15);
}

void tst_entrysettings::emptyLabelTableIsSeeded()
{
    const QSqlDatabase d = m_db->db();
    dropLabelTable(d);
    // The table exists but has no rows, so seeding must depend on the row count and not only on
    // the table being absent.
    createLabelTable(d);
    Load_RegistrationLabelEntries();
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(), 15);
    QCOMPARE(LabelSex, QStringLiteral("Sex"));
}

void tst_entrysettings::labelTableWithRowsIsNotFilledUp()
{
    const QSqlDatabase d = m_db->db();
    dropLabelTable(d);
    createLabelTable(d);
    // A single row is enough to stop the seeding. The other 14 captions are then never assigned
    // and stay empty.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, Status) "
                               "VALUES ('3', 'Middle Name', 'Middle Name', 1)"));
    Load_RegistrationLabelEntries();
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(), 1);
    for (int i = 1; i <= 15; ++i)
        QCOMPARE(*captionOf(i), i == 3 ? QStringLiteral("Middle Name") : QString());
}

void tst_entrysettings::labelRowsOutOfUseOrUnknownAreSkipped()
{
    const QSqlDatabase d = m_db->db();
    Load_RegistrationLabelEntries(); // created and seeded
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = ?, Status = 0 "
                            "WHERE EntryID = '1'"),
             {QStringLiteral("Surname")});
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = ? WHERE EntryID = '12'"),
             {QStringLiteral("Work / Trabaho")});
    // The NULL caption does no harm here because the unknown id 16 is passed over; the same NULL
    // on a known entry in use throws, as the next test shows.
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, Status) "
                               "VALUES ('16', 'Religion', NULL, 1)"));
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, Status) "
                               "VALUES ('09', 'Town', 'Bayan', 1)"));
    // The first load has already set "Last Name", so a marker differing from both that and
    // "Surname" shows that the row was skipped and not reloaded.
    LabelLastName = QStringLiteral("before");
    Load_RegistrationLabelEntries();
    QCOMPARE(LabelLastName, QStringLiteral("before")); // Status 0: keeps its value
    QCOMPARE(LabelOccupation, QStringLiteral("Work / Trabaho"));
    QCOMPARE(LabelTownProvince, QStringLiteral("Town/Province")); // "09" is not entry 9
}

void tst_entrysettings::labelInUseWithoutCaptionReachesTheCaller()
{
    const QSqlDatabase d = m_db->db();
    Load_RegistrationLabelEntries();
    // Status stays 1 from the seeding, so the loader has to use this row and cannot skip it as out
    // of use.
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbAdmLabelEntrySettings SET InUseLabel = NULL WHERE EntryID = '4'"));
    QVERIFY_THROWS_EXCEPTION(std::exception, Load_RegistrationLabelEntries());
}

void tst_entrysettings::twoWorkstationsSeedTheLabelTableOnce()
{
    const QSqlDatabase d = m_db->db();
    // Repeated because the overlap of the two runs depends on timing; the drop makes both start
    // from a missing table each round.
    for (int round = 0; round < 4; ++round) {
        dropLabelTable(d);
        const QStringList errors =
            onTwoWorkstations(*m_db, [](const QSqlDatabase& c, int) { EnsureLabelEntrySettingsTable(c); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmLabelEntrySettings")).toInt(),
                 15);
        // The total alone would miss a mixed result: 15 rows with one id twice and another absent.
        // Seeding twice in full would give 30 rows but still 15 distinct ids, so both counts are
        // needed.
        QCOMPARE(
            db::scalar(d, QStringLiteral("SELECT COUNT(DISTINCT EntryID) FROM Patient_Data.tbAdmLabelEntrySettings"))
                .toInt(),
            15);
    }
}

QTEST_MAIN(tst_entrysettings)
#include "tst_entrysettings.moc"
