// The doctors' roles and the checks of an admission without widgets, on both engines: the role
// letters both ways, the insert-or-update of a role row and the removal of a doctor taken out of his
// slot; the absconded stay, the old unpaid accounts, the newborn log, the duplicate-patient match and
// the department-access password check.
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/DoctorRoles.h"
#include "admission/rules/PreAdmissionChecks.h"
#include "platform/db/Transaction.h"
#include "platform/user/DepartmentAccess.h"

#include <QtTest>

using namespace testsupport;
using namespace admission;

namespace {
// A fixed time that init() returns from the clock override, so results do not depend on the day
// the tests run.
const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15, 30));
const QString kIdNum = QStringLiteral("00026001");

// Gives one admission's rows as "doctor=letter", sorted by doctor so that lists can be compared
// directly. A NULL letter reads as empty, so "DR002=" stands for a row that exists without a role,
// which differs from no row at all.
QStringList roleRows(const QSqlDatabase& db, const QString& idNum)
{
    QStringList rows;
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT DoctorID, COALESCE(DoctorType, '') FROM Patient_Data.tbAdmDoctor "
                                          "WHERE IDNum = ? ORDER BY DoctorID"),
                           {idNum});
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return rows;
}
} // namespace

// Qt Test calls init() and cleanup() around each data row, so a test starts on a new database that
// holds only the hospital seed, and may alter or even drop tables. The data slots describe rows as
// short strings such as "DR001=P" or "D:3500"; the test slots split them, write them to the
// database, call the rule and compare. The database and the overridden clock are the state they
// share.
class tst_doctorroles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void letters_data();
    void letters();
    void captions_data();
    void captions();
    void saveRoles_data();
    void saveRoles();
    void failedWriteThrows();
    void absconded();
    void oldAccounts_data();
    void oldAccounts();
    void sickBaby_data();
    void sickBaby();
    void patientMatches_data();
    void patientMatches();
    void departmentAccess_data();
    void departmentAccess();

private:
    // QSqlDatabase is a handle, so the copies returned here all work on the same connection.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

// The order matters: the database must exist before it is seeded, and the clock is fixed first so
// that a time the seeding takes from the override is kNow.
void tst_doctorroles::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
}

// The override is removed here so that it does not outlast the test. Resetting the pointer is
// harmless even when it holds no database.
void tst_doctorroles::cleanup()
{
    db::setClockOverride(nullptr);
    m_db.reset();
}

void tst_doctorroles::letters_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("letter");
    const char* const table[][2] = {
        {"Attending", "P"},
        {"Surgeon", "S"},
        {"Anesthesiologist", "A"},
        {"Referred", "R"},
        {"ROD", "D"},
        {"Visiting", "V"},
        {"Others", "O"},
        {"Co Management", "C"},
        {"HMO Coordinator", "H"},
        {"Reliever", "E"},
        {"Neurologist", "N"},
        {"Temporary Citizenship", "T"},
        {"Adm. DR.", "U"},
        {"co-management /Evaluation", "F"},
        {"CP Clearance", "L"},
    };
    for (const auto& row : table)
        QTest::newRow(row[0]) << row[0] << row[1];
    // Two captions share the letter O, so the mapping cannot be reversed for this one:
    // ERConsultant is saved as O and comes back as Others, as captions_data() expects.
    QTest::newRow("ERConsultant is the menu's Others") << "ERConsultant"
                                                       << "O";
    // Placeholder and unknown captions give an empty letter, not an error. saveRoles_data() relies
    // on this: a doctor with "select type..." is still saved, with no role.
    QTest::newRow("select type...") << "select type..."
                                    << "";
    QTest::newRow("empty caption") << ""
                                   << "";
    QTest::newRow("...") << "..."
                         << "";
    QTest::newRow("letter case counts") << "attending"
                                        << "";
}

void tst_doctorroles::letters()
{
    QFETCH(QString, caption);
    QFETCH(QString, letter);
    QCOMPARE(DoctorRole::letterOf(caption), letter);
}

void tst_doctorroles::captions_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("caption");
    QTest::newRow("P") << "P"
                       << "Attending";
    QTest::newRow("U") << "U"
                       << "Adm. DR.";
    QTest::newRow("O loads as Others") << "O"
                                       << "Others";
    QTest::newRow("L") << "L"
                       << "CP Clearance";
    QTest::newRow("lower case") << "p"
                                << "";
    QTest::newRow("unknown letter") << "Z"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

// The menu loop does not depend on the fetched row and simply repeats for each one. It catches a
// caption added to the menu without a letter, which would otherwise be saved as no role.
void tst_doctorroles::captions()
{
    QFETCH(QString, letter);
    QFETCH(QString, caption);
    QCOMPARE(DoctorRole::captionOf(letter), caption);
    // Every menu caption has a letter, and fifteen items make the menu.
    for (const QString& item : DoctorRole::menuCaptions())
        QVERIFY2(!DoctorRole::letterOf(item).isEmpty(), qPrintable(item));
}

// In the stored and slots columns the part before the equals sign is the doctor's code. After it,
// stored rows carry the letter, while slots carry the caption that the save must turn into a
// letter.
void tst_doctorroles::saveRoles_data()
{
    QTest::addColumn<QStringList>("stored"); // rows before the save ("DR001=P")
    QTest::addColumn<QStringList>("slots");  // code=caption of the slots, in slot order
    QTest::addColumn<QStringList>("loaded"); // the doctors the form loaded
    QTest::addColumn<QStringList>("expected");
    // Four slots become three rows: " DR001 " loses its blanks, the slot with a blank code is
    // skipped although it has a role, and DR002 is kept with an empty letter.
    QTest::newRow("new rows, trimmed codes, no role saved empty")
        << QStringList{}
        << QStringList{" DR001 =Attending", "DR002=select type...", "   =Surgeon", "DR003=ERConsultant"}
        << QStringList{} << QStringList{"DR001=P", "DR002=", "DR003=O"};
    QTest::newRow("an existing row takes the new letter")
        << QStringList{"DR001=P"} << QStringList{"DR001=Surgeon"} << QStringList{"DR001"} << QStringList{"DR001=S"};
    // Slots are written in order, so the second one updates the row the first has just made. The
    // result is a single row with S.
    QTest::newRow("one doctor in two slots: the later slot's letter")
        << QStringList{} << QStringList{"DR001=Attending", "DR001=Surgeon"} << QStringList{} << QStringList{"DR001=S"};
    // DR002 was loaded but is in none of the slots now, so his row is deleted. DR001 was loaded
    // too and is still there, so his row stays.
    QTest::newRow("a loaded doctor taken out loses his row")
        << QStringList{"DR001=P", "DR002=R"} << QStringList{"DR001=Attending"} << QStringList{"DR001", "DR002"}
        << QStringList{"DR001=P"};
    // Removal goes by the doctor's code over all slots, not by position. The first slot is now
    // empty, but DR002 stands in the second and his row only changes from R to S.
    QTest::newRow("a loaded doctor moved to another slot keeps his row")
        << QStringList{"DR002=R"} << QStringList{"=", "DR002=Surgeon"} << QStringList{"DR002"}
        << QStringList{"DR002=S"};
    // DR009 is in neither the slots nor the loaded list. Only loaded doctors may be removed, so a
    // row the form never showed survives the save.
    QTest::newRow("rows the form did not load stay")
        << QStringList{"DR001=P", "DR009=V"} << QStringList{"DR001=Attending"} << QStringList{"DR001"}
        << QStringList{"DR001=P", "DR009=V"};
}

void tst_doctorroles::saveRoles()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, slots);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, expected);
    for (const QString& row : stored)
        db::exec(db(),
                 QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
                 {kIdNum, row.section(u'=', 0, 0), row.section(u'=', 1)});
    // Another admission's rows are never touched.
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, ?)"),
             {QStringLiteral("00026002"), QStringLiteral("DR002"), QStringLiteral("R")});
    // Keeps the order of the column, because the later slot wins when a doctor appears twice.
    QList<DoctorSlot> form;
    for (const QString& s : slots)
        form.append({s.section(u'=', 0, 0), s.section(u'=', 1)});
    {
        db::Transaction tx(db());
        // The blank before the admission number checks that it is trimmed; the rows must still end
        // up under kIdNum.
        SaveDoctorRoles(db(), QStringLiteral(" ") + kIdNum, form, loaded);
        tx.commit();
    }
    QCOMPARE(roleRows(db(), kIdNum), expected);
    // The other admission has DR002 as well, the same code that one data row removes. A delete
    // that forgot the admission number would show here.
    QCOMPARE(roleRows(db(), QStringLiteral("00026002")), QStringList{"DR002=R"});
    // What is stored reads back as the caption of its letter.
    for (const QString& row : expected)
        QCOMPARE(SearchDoctorType(db(), kIdNum, row.section(u'=', 0, 0)), DoctorRole::captionOf(row.section(u'=', 1)));
    // A doctor without a row gives an empty caption, the same answer as a row without a role.
    QCOMPARE(SearchDoctorType(db(), kIdNum, QStringLiteral("DR404")), QString());
}

// With the table gone the write must fail, and the failure has to reach the caller as a DbError so
// that the save is not taken for done. The transaction is never committed, and the next test gets
// its own database.
void tst_doctorroles::failedWriteThrows()
{
    db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbAdmDoctor"));
    db::Transaction tx(db());
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             SaveDoctorRoles(db(), kIdNum, {{QStringLiteral("DR001"), QStringLiteral("Attending")}}));
}

// Three stays tell the choices apart: the first two ended with disposition 4, the third and latest
// with 1. The expected answer is the second, the latest absconded stay, not the latest stay as
// such nor the first absconded one.
void tst_doctorroles::absconded()
{
    const QString h = seed::patient(db());
    // A patient without any stay gives no result, so callers must test the optional before they
    // use it.
    QVERIFY(!AbscondedStayOf(db(), h));
    db::exec(db(),
             QStringLiteral("INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition, Status) VALUES "
                            "('1', 'Discharged', 1), ('4', 'Absconded', 1)"));
    const QString first = seed::admit(db(), h, {}, {.admDate = QDateTime(QDate(2025, 3, 1), QTime(8, 5))});
    seed::discharge(db(), first, QDateTime(QDate(2025, 3, 4), QTime(17, 30)), {.disposition = "4"});
    const QString second = seed::admit(db(), h, {}, {.admDate = QDateTime(QDate(2026, 1, 10), QTime(9, 0))});
    seed::discharge(db(), second, QDateTime(QDate(2026, 1, 12), QTime(6, 0)), {.disposition = "4"});
    const QString third = seed::admit(db(), h, {}, {.admDate = QDateTime(QDate(2026, 6, 1), QTime(9, 0))});
    seed::discharge(db(), third, QDateTime(QDate(2026, 6, 3), QTime(6, 0)), {.disposition = "1"});
    // Another patient's stay is not his.
    const QString other = seed::admit(db(), seed::patient(db(), {.lastName = "REYES"}), {});
    seed::discharge(db(), other, {}, {.disposition = "4"});

    // The hospital number has a leading blank on purpose and must still find the patient.
    const std::optional<AbscondedStay> stay = AbscondedStayOf(db(), QStringLiteral(" ") + h);
    QVERIFY(stay);
    QCOMPARE(stay->idNum, second);
    QCOMPARE(stay->admDate, QStringLiteral("01/10/2026 09:00"));
    QCOMPARE(stay->dcrDate, QStringLiteral("01/12/2026 06:00"));
    QCOMPARE(CheckText::Absconded(stay->admDate, stay->dcrDate, stay->idNum),
             QStringLiteral("Computer record shows that the patient has an absconded. Confinement period: "
                            "01/10/2026 09:00-01/12/2026 06:00 with the Adm. # ") +
                 second + QStringLiteral(". Do you wish to continue?"));
}

void tst_doctorroles::oldAccounts_data()
{
    QTest::addColumn<QStringList>("discharged"); // kind:amount lines of a discharged stay, stays by "|"
    QTest::addColumn<QStringList>("confined");   // lines of the stay now confined
    QTest::addColumn<QString>("owed");
    QTest::newRow("nothing on file") << QStringList{} << QStringList{} << "0";
    // 3500.00 + 1200.50 - 1000.00 = 3700.50, which the plain text writes as 3700.5 without the
    // trailing zero.
    QTest::newRow("charges less a deposit")
        << QStringList{"D:3500.00", "D:1200.50", "C:-1000.00"} << QStringList{} << "3700.5";
    QTest::newRow("a settled stay owes nothing") << QStringList{"D:3500", "C:-3500"} << QStringList{} << "0";
    // The first stay owes 1000, the second 200 - 900 = -700. A negative stay counts as 0, so the
    // total is 1000; adding all the lines together would give 300.
    QTest::newRow("an overpaid stay does not lower another's debt")
        << QStringList{"D:1000", "|", "D:200", "C:-900"} << QStringList{} << "1000";
    // P lines count with their credits, 2000 - 500 = 1500. The 999 of kind X is left out.
    QTest::newRow("doctors' fees and their credits count")
        << QStringList{"P:2000", "P:-500", "X:999"} << QStringList{} << "1500";
    QTest::newRow("the confined stay is no old account") << QStringList{} << QStringList{"D:5000"} << "0";
}

void tst_doctorroles::oldAccounts()
{
    QFETCH(QStringList, discharged);
    QFETCH(QStringList, confined);
    QFETCH(QString, owed);
    seed::room(db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
    const QString h = seed::patient(db());
    // Admits the same patient once per call and adds the lines to that stay. The drug flag starts
    // false and flips after each line, so the balance has to take in lines of both settings.
    // Without the discharge the stay remains confined.
    auto stay = [&](bool discharge, const QStringList& lines) {
        const QString idNum = seed::admit(db(), h, QStringLiteral("212"));
        bool drug = false;
        for (const QString& line : lines) {
            seed::billingLine(db(), idNum, line.section(u':', 0, 0), line.section(u':', 1), {.drug = drug});
            drug = !drug;
        }
        if (discharge)
            seed::discharge(db(), idNum);
    };
    QStringList current;
    for (const QString& line : discharged) {
        if (line == u"|") {
            stay(true, current);
            current.clear();
        } else {
            current << line;
        }
    }
    // The "|" only separates stays, so the last one is still waiting in the list when the loop
    // ends.
    if (!current.isEmpty())
        stay(true, current);
    if (!confined.isEmpty())
        stay(false, confined);
    const std::optional<Money> balance = OldAccountsBalance(db(), h);
    QVERIFY(balance);
    QCOMPARE(balance->toPlainText(), owed);
    // A blank hospital number gives no balance at all, which differs from the 0 of a patient who
    // owes nothing.
    QVERIFY(!OldAccountsBalance(db(), QStringLiteral("  ")));
}

void tst_doctorroles::sickBaby_data()
{
    QTest::addColumn<QStringList>("remarks"); // the log's rows, in order
    QTest::addColumn<bool>("sick");
    QTest::newRow("no row") << QStringList{} << false;
    QTest::newRow("SickBaby") << QStringList{"SickBaby"} << true;
    // Only the first row decides: a later SickBaby does not change a log that begins with
    // WellBaby.
    QTest::newRow("the first row counts") << QStringList{"WellBaby", "SickBaby"} << false;
    QTest::newRow("letter case counts") << QStringList{"sickbaby"} << false;
    QTest::newRow("blanks count") << QStringList{"SickBaby "} << false;
}

void tst_doctorroles::sickBaby()
{
    QFETCH(QStringList, remarks);
    QFETCH(bool, sick);
    // One log row per newborn admission of the patient, in the order they were written.
    int stay = 0;
    // The counter makes the admission numbers 00777001, 00777002 and so on, so their order agrees
    // with the order of writing.
    for (const QString& r : remarks)
        db::exec(
            db(),
            QStringLiteral("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (Hospnum, IDNum, Remarks) VALUES (?, ?, ?)"),
            {QStringLiteral("000777"), QStringLiteral("0077700%1").arg(++stay), r});
    QCOMPARE(TaggedSickBaby(db(), QStringLiteral("000777")), sick);
}

void tst_doctorroles::patientMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QStringList>("found"); // first names
    QTest::newRow("same name and day") << "DELA CRUZ" << QDate(1980, 1, 15) << QStringList{"JUAN", "PEDRO"};
    QTest::newRow("blanks and letter case") << "  dela Cruz " << QDate(1980, 1, 15) << QStringList{"JUAN", "PEDRO"};
    QTest::newRow("another day") << "DELA CRUZ" << QDate(1980, 1, 16) << QStringList{};
    QTest::newRow("another name") << "DELA ROSA" << QDate(1980, 1, 15) << QStringList{};
    // Without a name or a valid date there is nothing to match, so the list is empty and not a
    // match on the other value alone.
    QTest::newRow("no name") << "  " << QDate(1980, 1, 15) << QStringList{};
    QTest::newRow("no date") << "DELA CRUZ" << QDate() << QStringList{};
}

// Three patients share the surname. JUAN matches plainly, PEDRO is stored in lower case with a
// trailing blank, and ANA was born a day earlier and must stay out. The names are compared as a
// list, so their order counts too.
void tst_doctorroles::patientMatches()
{
    QFETCH(QString, typed);
    QFETCH(QDate, birth);
    QFETCH(QStringList, found);
    seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .birthDate = QDate(1980, 1, 15)});
    const QString pedro =
        seed::patient(db(), {.lastName = "dela cruz ", .firstName = "PEDRO", .birthDate = QDate(1980, 1, 15)});
    // A stored birth date with a time of day late on that day is on that day.
    db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
             {db::toDb(QDateTime(QDate(1980, 1, 15), QTime(23, 59, 59))), pedro});
    seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "ANA", .birthDate = QDate(1980, 1, 14)});
    QStringList firstNames;
    for (const PatientMatch& m : PatientMatches(db(), typed, birth, true)) {
        firstNames << m.firstName;
        QCOMPARE(m.birthDate, birth.toString(QStringLiteral("MM/dd/yyyy")));
    }
    QCOMPARE(firstNames, found);
}

void tst_doctorroles::departmentAccess_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("admitting clerk, right password") << "1001"
                                                     << "admit2026" << true;
    QTest::newRow("blanks around the code") << " 1001 "
                                            << "admit2026" << true;
    QTest::newRow("wrong password") << "1001"
                                    << "admit2025" << false;
    // The password is the right one for this account, so only the department can cause the
    // refusal. The inactive account below likewise differs from the accepted clerk in its status,
    // not its password.
    QTest::newRow("another department") << "2001"
                                        << "er2026" << false;
    QTest::newRow("inactive account") << "1003"
                                      << "admit2026" << false;
    QTest::newRow("unknown code") << "9999"
                                  << "admit2026" << false;
    QTest::newRow("no code") << ""
                             << "admit2026" << false;
}

// All three accounts are seeded for each row, so an unknown or empty code is refused while valid
// accounts exist.
void tst_doctorroles::departmentAccess()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(db(), QStringLiteral("2001"), QStringLiteral("er2026"), {.deptCode = "2"});
    seed::clerk(db(), QStringLiteral("1003"), QStringLiteral("admit2026"), {.status = "I"});
    QCOMPARE(Patient_Data::sp_Adm_User_Department_Access(db(), user, password), accepted);
}

// Creates a QCoreApplication without a GUI, which Qt's SQL drivers need; the age tests do without
// one.
QTEST_GUILESS_MAIN(tst_doctorroles)
#include "tst_doctorroles.moc"
