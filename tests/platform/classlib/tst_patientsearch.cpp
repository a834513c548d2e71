// The class library's patient search (the look-up, and SearchPatient handing back what the clerk
// chose in its window), the room an admission is given, and the problems of an admission with the
// patient set for the library's patient windows.
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/PatientList.h"
#include "platform/classlib/PatientProblems.h"
#include "platform/classlib/PatientSearch.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/user/clsWenlocke.h"

#include <QtTest>

using namespace testsupport;
using classlib::PatientSearchChoice;

// Lets the optional choice be a column of a test table: addColumn, newRow and QFETCH hand the
// values over by their meta type.
Q_DECLARE_METATYPE(std::optional<PatientSearchChoice>)

class tst_patientsearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, ahead of the first init(), while init() and cleanup() run around every test
    // function and, for the table-driven ones, around every row.
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void findPatients_data();
    void findPatients();
    void foundPatientsShowTheirLastAdmission();
    void manyMatchesAreCutAtTheLimit();
    void theConfidentialPatientRuleDecides_data();
    void theConfidentialPatientRuleDecides();
    void searchPatientGivesTheClerksChoice_data();
    void searchPatientGivesTheClerksChoice();
    void searchWindowIsToldWhatIsAllowed();
    void validateRoom_data();
    void validateRoom();
    void problemsOfAnAdmission();
    void separateClaimMarksTheListsMultiDiagnosis();
    void patientProblemsShowsTheWindowForThePatientSet();

private:
    // Usable only between init() and cleanup(), because m_db is null outside them.
    QSqlDatabase db() const { return m_db->db(); }
    classlib::ConnectionGetter getter() const
    {
        // Captures the connection itself rather than this, so a library object holding the getter
        // does not go through m_db when it asks for the database.
        return [c = m_db->connection] { return c->database(); };
    }
    // Hospital numbers in the order the search returned them, so a comparison against the result
    // checks sorting as well as matching.
    QStringList found(const classlib::PatientSearchCriteria& c) const;

    // Made anew by init() for each row and dropped by cleanup(), so nothing a row admits,
    // discharges or marks is seen by the next one.
    std::unique_ptr<TestDb> m_db;
};

// Seeds the patients that the tests refer to by hospital number. Names, dates and letter case are
// picked to collide or nearly collide, so changing one of them can change the expected lists of
// several rows in findPatients_data().
void tst_patientsearch::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    // Shared by PEÑA and O'BRIEN, so that a search by this date alone has two matches to put in
    // order.
    const QDate born(1977, 2, 21);
    seed::patient(db(), {.lastName = "PEÑA",
                         .firstName = "FRANCISCO",
                         .middleName = "DELOS SANTOS",
                         .birthDate = born,
                         .hospNum = "000107"});
    // Stored with a backquote where a clerk types an apostrophe; O'BRIEN below is stored with the
    // apostrophe itself. The search has to find both from the same typed character.
    seed::patient(db(), {.lastName = "O`HARA",
                         .firstName = "PATRICIA",
                         .middleName = "LIM",
                         .birthDate = QDate(1969, 6, 11),
                         .sex = "F",
                         .hospNum = "000109"});
    seed::patient(db(), {.lastName = "O'BRIEN", .firstName = "SEAN", .birthDate = born, .hospNum = "000110"});
    seed::patient(db(), {.lastName = "DELA CRUZ",
                         .firstName = "JUAN",
                         .middleName = "SANTOS",
                         .birthDate = QDate(1980, 1, 15),
                         .hospNum = "000101"});
    seed::patient(db(), {.lastName = "DELA CRUZ",
                         .firstName = "MARIA",
                         .middleName = "REYES",
                         .birthDate = QDate(1990, 5, 5),
                         .sex = "F",
                         .hospNum = "000102"});
    // Has an X where the two DELA CRUZ have a blank. It shares their beginning DELA but not the
    // whole surname, and its missing birth date must come back as an invalid date.
    seed::patient(db(), {.lastName = "DELAXCRUZ", .firstName = "PEDRO", .birthDate = QDate(), .hospNum = "000103"});
    // Names another program stored with small letters.
    seed::patient(db(),
                  {.lastName = "mcarthur", .firstName = "roy", .birthDate = QDate(1950, 3, 3), .hospNum = "000104"});
    // Mixed case beside the all-small mcarthur: both must match MC, and their order shows how case
    // counts in the sorting.
    seed::patient(db(),
                  {.lastName = "McBride", .firstName = "Ann", .birthDate = QDate(1950, 3, 3), .hospNum = "000105"});
}

void tst_patientsearch::cleanup()
{
    // The windows are registered statically and outlive the library objects of a test. The lambdas
    // registered here hold references to local variables of the test function, so one left in
    // place could be called after those variables are gone. Doing it in cleanup() covers a test
    // that returned early on a failed check too.
    classlib::clsPatientSearch::setSearchWindow({});
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    m_db.reset();
}

// Searches with the default limit and the default right to view confidential patients; tests that
// need other values call FindPatients() themselves.
QStringList tst_patientsearch::found(const classlib::PatientSearchCriteria& c) const
{
    QStringList out;
    for (const classlib::FoundPatient& p : classlib::FindPatients(db(), c).patients)
        out << p.hospNum;
    return out;
}

void tst_patientsearch::findPatients_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QStringList>("hospNums");
    QTest::newRow("Ñ typed in small letters") << "peña"
                                              << "" << QDate() << QStringList{"000107"};
    // Sorted by last name, then first name: JUAN before MARIA under DELA CRUZ, and DELAXCRUZ last
    // because a blank sorts before X.
    QTest::newRow("the beginning of a name") << "dela"
                                             << "" << QDate() << QStringList{"000101", "000102", "000103"};
    // Both names are matched by their beginning and must both fit: DELA CRUZ alone would give
    // 000101 and 000102, and MAR leaves only MARIA.
    QTest::newRow("last and first name") << "Dela Cruz"
                                         << "mar" << QDate() << QStringList{"000102"};
    QTest::newRow("blanks around the names") << "  DELA CRUZ "
                                             << " JUAN " << QDate() << QStringList{"000101"};
    QTest::newRow("an apostrophe finds the stored backquote") << "O'HA"
                                                              << "" << QDate() << QStringList{"000109"};
    QTest::newRow("an apostrophe stored as typed") << "o'br"
                                                   << "" << QDate() << QStringList{"000110"};
    // Two patients share this date. O'BRIEN comes before PEÑA although his hospital number is the
    // higher one, so the order is by name here as well.
    QTest::newRow("the birth date alone") << ""
                                          << "" << QDate(1977, 2, 21) << QStringList{"000110", "000107"};
    QTest::newRow("name and birth date") << "PE"
                                         << "" << QDate(1977, 2, 21) << QStringList{"000107"};
    // The name fits but the date is one day off, so the criteria narrow each other down instead of
    // adding matches.
    QTest::newRow("another day") << "PEÑA"
                                 << "" << QDate(1977, 2, 22) << QStringList{};
    // Taken as an SQL LIKE wildcard, % would match every patient seeded in init(). No stored name
    // begins with a percent sign, so nothing may be found.
    QTest::newRow("% is a letter") << "%"
                                   << "" << QDate() << QStringList{};
    // As a LIKE wildcard, _ stands for any one character and would find 000101, 000102 and 000103.
    QTest::newRow("_ is a letter") << "DELA_CRUZ"
                                   << "" << QDate() << QStringList{};
    // Empty criteria give an empty result, not the whole patient file. The next row holds the same
    // for names that are empty once trimmed.
    QTest::newRow("nothing typed") << ""
                                   << "" << QDate() << QStringList{};
    QTest::newRow("only blanks") << "   "
                                 << " " << QDate() << QStringList{};
    QTest::newRow("nobody") << "ZZZ"
                            << "" << QDate() << QStringList{};
    // McBride comes before mcarthur: the match ignores case, but the order follows the stored
    // characters, where capital M precedes small m. Sorting without regard to case would put
    // mcarthur first.
    QTest::newRow("names stored with small letters, typed in capitals")
        << "MC"
        << "" << QDate() << QStringList{"000105", "000104"};
    QTest::newRow("a name stored in small letters, typed so") << "mcar"
                                                              << "ROY" << QDate() << QStringList{"000104"};
}

void tst_patientsearch::findPatients()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QDate, birthDate);
    QFETCH(QStringList, hospNums);
    QCOMPARE(found({lastName, firstName, birthDate}), hospNums);
}

void tst_patientsearch::foundPatientsShowTheirLastAdmission()
{
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QDateTime first(QDate(2025, 3, 10), QTime(10, 15));
    const QDateTime second(QDate(2026, 12, 1), QTime(9, 5));
    // An earlier stay, closed after four days, then a later one left open. The search must report
    // the later date and count the patient as confined, not take whichever stay it meets first.
    seed::discharge(db(), seed::admit(db(), QStringLiteral("000101"), QStringLiteral("208"), {.admDate = first}),
                    first.addDays(4));
    seed::admit(db(), QStringLiteral("000101"), QStringLiteral("208"), {.admDate = second});
    // One stay, already closed: the admission date still shows, but the patient is not confined.
    seed::discharge(db(), seed::admit(db(), QStringLiteral("000102"), QStringLiteral("208"), {.admDate = first}),
                    first.addDays(2));
    const classlib::PatientSearchResult r = classlib::FindPatients(db(), {QStringLiteral("DELA"), {}, {}});
    QCOMPARE(r.patients.size(), 3);
    // Three matches are within the default limit, so nothing was left out.
    QVERIFY(!r.more);
    const classlib::FoundPatient& juan = r.patients.at(0);
    QCOMPARE(juan.hospNum, QStringLiteral("000101"));
    QCOMPARE(juan.lastName, QStringLiteral("DELA CRUZ"));
    QCOMPARE(juan.firstName, QStringLiteral("JUAN"));
    QCOMPARE(juan.middleName, QStringLiteral("SANTOS"));
    QCOMPARE(juan.birthDate, QDate(1980, 1, 15));
    // init() names no sex for this patient, so the M is a default and not a value spelled out
    // there.
    QCOMPARE(juan.sex, QStringLiteral("M"));
    QCOMPARE(juan.lastAdmission, second);
    QVERIFY(juan.confined);
    QCOMPARE(r.patients.at(1).lastAdmission, first);
    QVERIFY(!r.patients.at(1).confined);
    QVERIFY(!r.patients.at(2).lastAdmission.isValid()); // never admitted
    QVERIFY(!r.patients.at(2).birthDate.isValid());
}

void tst_patientsearch::theConfidentialPatientRuleDecides_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<bool>("mayView");
    QTest::addColumn<QStringList>("listed"); // "hospital number, last name, first name", in the list's order
    // LOZADA: a plain stay, then her latest marked: confidential. CANLAS: a marked stay, then a plain
    // latest: no longer confidential, found and shown as any other.
    const QString lozada = QStringLiteral("000201 LOZADA VILMA"), lozadaMasked = QStringLiteral("000201 L***** V****");
    const QString canlas = QStringLiteral("000202 CANLAS RUBEN");
    QTest::newRow("the beginning, with View Patient Info") << "LOZ" << true << QStringList{lozada};
    QTest::newRow("the beginning, without it") << "LOZ" << false << QStringList{};
    // Five of the six letters still find nothing. Without the right, a beginning must not even
    // reveal that such a patient exists, however close it comes.
    QTest::newRow("all but the last letter, without it") << "LOZAD" << false << QStringList{};
    QTest::newRow("the whole name, without it") << "LOZADA" << false << QStringList{lozadaMasked};
    // Typed in small letters, the whole name still matches, and with the right it is shown in
    // full.
    QTest::newRow("the whole name, with it") << "lozada" << true << QStringList{lozada};
    QTest::newRow("no longer confidential, without it") << "CAN" << false << QStringList{canlas};
    QTest::newRow("no longer confidential, with it") << "CAN" << true << QStringList{canlas};
}

// New Admission's search follows the patient rule: a patient whose latest stay is marked is found by a
// clerk without View Patient Info only by his whole name, and shown masked, whatever his earlier plain
// stays; one whose latest stay is plain again is found and shown as any other.
void tst_patientsearch::theConfidentialPatientRuleDecides()
{
    QFETCH(QString, lastName);
    QFETCH(bool, mayView);
    QFETCH(QStringList, listed);
    const auto day = [](int month, int dayOfMonth) { return QDateTime(QDate(2026, month, dayOfMonth), QTime(9, 0)); };
    const QString lozada = seed::patient(db(), {.lastName = "LOZADA", .firstName = "VILMA", .hospNum = "000201"});
    // Stay from 1 to 5 November, unmarked. The marked one from 28 November is the latest, so it
    // decides.
    seed::discharge(db(), seed::admit(db(), lozada, QString(), {.admDate = day(11, 1)}), day(11, 5));
    seed::admit(db(), lozada, QString(), {.admDate = day(11, 28), .confidential = true});
    const QString canlas = seed::patient(db(), {.lastName = "CANLAS", .firstName = "RUBEN", .hospNum = "000202"});
    // The reverse order: marked from 30 October to 2 November, then unmarked from 9 to 12
    // November. The earlier mark no longer counts, even though both stays are closed.
    seed::discharge(db(), seed::admit(db(), canlas, QString(), {.admDate = day(10, 30), .confidential = true}),
                    day(11, 2));
    seed::discharge(db(), seed::admit(db(), canlas, QString(), {.admDate = day(11, 9)}), day(11, 12));
    QStringList got;
    // The limit of 500 is given only to reach the argument after it; with so few patients it cuts
    // nothing.
    for (const classlib::FoundPatient& p : classlib::FindPatients(db(), {lastName, {}, {}}, 500, mayView).patients)
        got << QStringList{p.hospNum, p.lastName, p.firstName}.join(u' ');
    QCOMPARE(got, listed);
}

void tst_patientsearch::manyMatchesAreCutAtTheLimit()
{
    // Three patients begin with DELA. A limit of 2 returns two and reports more; a limit of 3
    // returns all three and must not. So the flag means that a further match exists, not merely
    // that the limit was reached.
    const classlib::PatientSearchResult two = classlib::FindPatients(db(), {QStringLiteral("DELA"), {}, {}}, 2);
    QCOMPARE(two.patients.size(), 2);
    QVERIFY(two.more);
    const classlib::PatientSearchResult three = classlib::FindPatients(db(), {QStringLiteral("DELA"), {}, {}}, 3);
    QCOMPARE(three.patients.size(), 3);
    QVERIFY(!three.more);
}

void tst_patientsearch::searchPatientGivesTheClerksChoice_data()
{
    QTest::addColumn<bool>("windowRegistered");
    QTest::addColumn<bool>("allowNew");
    QTest::addColumn<bool>("allowRegistered");
    QTest::addColumn<std::optional<PatientSearchChoice>>("choice");
    // selNewPatient, selHospNum, selLastName, selFirstName, selMiddleName, selBirthDate, selGender
    QTest::addColumn<QStringList>("selected");
    // What the seven fields must hold when no choice is accepted: all cleared, with none of the
    // stale values the test puts there beforehand.
    const QStringList nothing{"false", "", "", "", "", "", ""};
    // The hospital number has blanks around it, and the expected list has it trimmed.
    const PatientSearchChoice known{false, " 000101 ", "DELA CRUZ", "JUAN", "SANTOS", QDate(1980, 1, 15), "M"};
    const PatientSearchChoice fresh{true, "", "REYES", "ANA", "", QDate(2001, 2, 3), "F"};
    const PatientSearchChoice freshWithoutDate{true, "", "REYES", "ANA", "", QDate(), ""};
    // The date is handed over as text with the month first: 15 January 1980 becomes 01/15/1980.
    // The next row, 3 February 2001 as 02/03/2001, would show a swap of day and month.
    QTest::newRow("a patient on file") << true << true << true << std::optional(known)
                                       << QStringList{"false",  "000101",     "DELA CRUZ", "JUAN",
                                                      "SANTOS", "01/15/1980", "M"};
    QTest::newRow("a new patient") << true << true << true << std::optional(fresh)
                                   << QStringList{"true", "", "REYES", "ANA", "", "02/03/2001", "F"};
    // A missing date must become empty text, not a formatted invalid date.
    QTest::newRow("a new patient without birth date or sex") << true << true << true << std::optional(freshWithoutDate)
                                                             << QStringList{"true", "", "REYES", "ANA", "", "", ""};
    QTest::newRow("left without a choice") << true << true << true << std::optional<PatientSearchChoice>() << nothing;
    // The window here answers with a kind of patient it was told not to offer. SearchPatient()
    // checks the answer against AllowNewPat and AllowReg itself and drops it, leaving the fields
    // cleared.
    QTest::newRow("a new patient where none is allowed") << true << false << true << std::optional(fresh) << nothing;
    QTest::newRow("a patient on file where none is allowed")
        << true << true << false << std::optional(known) << nothing;
    QTest::newRow("no search window") << false << true << true << std::optional(known) << nothing;
}

void tst_patientsearch::searchPatientGivesTheClerksChoice()
{
    QFETCH(bool, windowRegistered);
    QFETCH(bool, allowNew);
    QFETCH(bool, allowRegistered);
    QFETCH(std::optional<PatientSearchChoice>, choice);
    QFETCH(QStringList, selected);
    // Registered before the search and only when the row asks for it; cleanup() has emptied the
    // registration after the previous row, so otherwise there is no window at all.
    if (windowRegistered)
        classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest&) { return choice; });
    classlib::TAVRENClasses lib(getter());
    auto& search = lib.clsPatientSearch;
    // What an earlier search left is not taken for this one's choice.
    search.selNewPatient = true;
    search.selHospNum = search.selLastName = search.selFirstName = search.selMiddleName = search.selBirthDate =
        search.selGender = QStringLiteral("stale");
    search.AllowNewPat = allowNew;
    search.AllowReg = allowRegistered;
    search.SearchPatient();
    // All seven fields are compared as one list, so a failure in any of them fails the row. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE((QStringList{search.selNewPatient ? "true" : "false", search.selHospNum, search.selLastName,
                          search.selFirstName, search.selMiddleName, search.selBirthDate, search.selGender}),
             selected);
}

void tst_patientsearch::searchWindowIsToldWhatIsAllowed()
{
    QList<classlib::PatientSearchRequest> asked;
    // Records each request and answers with no choice, as a clerk leaving the window would.
    classlib::clsPatientSearch::setSearchWindow([&](const classlib::PatientSearchRequest& r) {
        asked << r;
        return std::optional<PatientSearchChoice>();
    });
    classlib::TAVRENClasses lib(getter());
    lib.clsPatientSearch.AllowNewPat = true;
    lib.clsPatientSearch.AllowReg = false;
    lib.clsPatientSearch.SearchPatient();
    lib.clsPatientSearch.AllowNewPat = false;
    lib.clsPatientSearch.AllowReg = true;
    lib.clsPatientSearch.SearchPatient();
    // The two searches use opposite settings, so flags that were swapped, fixed or kept from the
    // first search would fail one of the checks below.
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).allowNewPatient && !asked.at(0).allowRegistered);
    QVERIFY(!asked.at(1).allowNewPatient && asked.at(1).allowRegistered);
    // The window looks the patients up on the library's connection.
    QCOMPARE(classlib::FindPatients(asked.at(0).db, {QStringLiteral("PEÑA"), {}, {}}).patients.size(), 1);
}

void tst_patientsearch::validateRoom_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a room") << "208" << true;
    QTest::newRow("blanks around") << " 208 " << true;
    QTest::newRow("unknown") << "999" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_patientsearch::validateRoom()
{
    QFETCH(QString, room);
    QFETCH(bool, valid);
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2, {.rate = 2200});
    classlib::TAVRENClasses lib(getter());
    // A stale room makes the failing rows meaningful: an unknown or empty number must clear the
    // room and its rate, not leave the earlier one standing. For " 208 " the trimmed number is
    // what stays in RoomID.
    lib.clsPatientSearch.Room.RoomID = QStringLiteral("stale");
    QCOMPARE(lib.clsPatientSearch.ValidateRoom(room), valid);
    QCOMPARE(lib.clsPatientSearch.Room.RoomID, valid ? QStringLiteral("208") : QString());
    QCOMPARE(lib.clsPatientSearch.Room.RoomRate, valid ? 2200.0 : 0.0);
}

void tst_patientsearch::problemsOfAnAdmission()
{
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString idNum = seed::admit(db(), QStringLiteral("000101"), QStringLiteral("208"));
    const QString other = seed::admit(db(), QStringLiteral("000102"), QStringLiteral("208"));
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    seed::problemCode(db(), QStringLiteral("DM2"), QStringLiteral("TYPE 2 DIABETES MELLITUS"));
    seed::problemCode(db(), QStringLiteral("ASTH"), QStringLiteral("BRONCHIAL ASTHMA"));
    // Takes the asthma code out of use. By description, BRONCHIAL ASTHMA would otherwise head the
    // list.
    db::exec(db(), QStringLiteral("UPDATE Build_File.tbPatientProblem SET Status = 'I' WHERE PPCode = 'ASTH'"));
    QStringList list;
    for (const classlib::ProblemCode& c : classlib::ProblemList(db()))
        list << c.code;
    QCOMPARE(list, (QStringList{"CAP", "DM2"})); // by description, those in use

    using classlib::AddProblemResult;
    // DM2 is entered before CAP on purpose: the list of codes has them the other way round, so
    // reading them back as DM2, CAP shows that an admission's problems keep the order of entry.
    QCOMPARE(classlib::AddPatientProblem(db(), idNum, QStringLiteral("DM2"), false, QStringLiteral("1001")),
             AddProblemResult::Added);
    // Blanks around the admission number and the code are trimmed, so this lands on the same
    // admission as the line above.
    QCOMPARE(classlib::AddPatientProblem(db(), QLatin1Char(' ') + idNum, QStringLiteral(" CAP "), true,
                                         QStringLiteral("1001")),
             AddProblemResult::Added);
    // The repeated code comes with the separate claim switched on. It is refused as a whole: the
    // check further down still finds the first entry without the mark.
    QCOMPARE(classlib::AddPatientProblem(db(), idNum, QStringLiteral("DM2"), true, QStringLiteral("1001")),
             AddProblemResult::AlreadyListed);
    QCOMPARE(classlib::AddPatientProblem(db(), idNum, QStringLiteral("XYZ"), true, QStringLiteral("1001")),
             AddProblemResult::UnknownCode);
    // The same code on another admission is no duplicate; codes are unique only within one
    // admission.
    QCOMPARE(classlib::AddPatientProblem(db(), other, QStringLiteral("DM2"), false, QStringLiteral("1002")),
             AddProblemResult::Added);

    QList<classlib::PatientProblem> problems = classlib::ReadPatientProblems(db(), idNum);
    // Two, not four: the repeated and the unknown code left no row behind.
    QCOMPARE(problems.size(), 2);
    QCOMPARE(problems.at(0).code, QStringLiteral("DM2"));
    QCOMPARE(problems.at(0).description, QStringLiteral("TYPE 2 DIABETES MELLITUS"));
    QVERIFY(!problems.at(0).separateClaim);
    QCOMPARE(problems.at(1).code, QStringLiteral("CAP"));
    QVERIFY(problems.at(1).separateClaim);
    // Who entered the problem, and when, stay with it.
    QCOMPARE(db::scalar(db(), QStringLiteral("SELECT UserID FROM Station.tbPatientProblem WHERE ProblemID = ?"),
                        {problems.at(0).id})
                 .toString(),
             QStringLiteral("1001"));

    // From here the problems are addressed by their own id, not by admission and code. Both calls
    // report whether a row was there: once CAP is removed, removing it again and changing its mark
    // both return false.
    QVERIFY(classlib::SetSeparateClaim(db(), problems.at(0).id, true));
    QVERIFY(classlib::RemovePatientProblem(db(), problems.at(1).id));
    QVERIFY(!classlib::RemovePatientProblem(db(), problems.at(1).id));
    QVERIFY(!classlib::SetSeparateClaim(db(), problems.at(1).id, false));
    problems = classlib::ReadPatientProblems(db(), idNum);
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.at(0).separateClaim);
    // The other admission's DM2 is untouched by the changes above.
    QCOMPARE(classlib::ReadPatientProblems(db(), other).size(), 1);
    // An empty admission number gives an empty list, not the problems of every admission.
    QVERIFY(classlib::ReadPatientProblems(db(), QString()).isEmpty());
}

void tst_patientsearch::separateClaimMarksTheListsMultiDiagnosis()
{
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    const QString idNum = seed::admit(db(), QStringLiteral("000101"), QStringLiteral("208"));
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    // Builds and runs the patient list afresh on each call, so it sees the current rows. It is
    // also false when the list does not hold exactly one patient; the last check needs true, which
    // proves the admission is on the list.
    auto multiDiagnosis = [&] {
        patientlist::ListInput in;
        in.category = QStringLiteral("A");
        in.engine = db::engineOf(db());
        const patientlist::ResultRows rows = patientlist::runListRequest(db(), patientlist::buildListRequest(in));
        return rows.patients.size() == 1 && rows.patients.at(0).multiDiagnosis;
    };
    QCOMPARE(classlib::AddPatientProblem(db(), idNum, QStringLiteral("CAP"), false, QStringLiteral("1001")),
             classlib::AddProblemResult::Added);
    QVERIFY(!multiDiagnosis());
    // A single problem is enough: the mark for a separate claim, not the number of problems, turns
    // the flag on.
    QVERIFY(classlib::SetSeparateClaim(db(), classlib::ReadPatientProblems(db(), idNum).at(0).id, true));
    QVERIFY(multiDiagnosis());
}

void tst_patientsearch::patientProblemsShowsTheWindowForThePatientSet()
{
    classlib::TAVRENClasses lib(getter());
    lib.SetPatient(QStringLiteral("000101"), QStringLiteral("00000001"));
    lib.PatientProblems(); // no window registered: nothing happens
    QList<classlib::PatientProblemsRequest> shown;
    classlib::TAVRENClasses::setPatientProblemsWindow([&](const classlib::PatientProblemsRequest& r) { shown << r; });
    lib.PatientProblems();
    // Replaces everything set before, the numbers included. The window is still shown with both
    // numbers empty; mode and flag, left out in the first call, came through there as empty and
    // false.
    lib.SetPatient(QString(), QString(), QStringLiteral("I"), true);
    lib.PatientProblems();
    // Two and not three: the call made before the window was registered is not made up for later.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).hospNum, QStringLiteral("000101"));
    QCOMPARE(shown.at(0).idNum, QStringLiteral("00000001"));
    QCOMPARE(shown.at(0).mode, QString());
    QVERIFY(!shown.at(0).flag);
    QVERIFY(shown.at(0).db.isOpen());
    QVERIFY(shown.at(1).hospNum.isEmpty() && shown.at(1).idNum.isEmpty());
    QCOMPARE(shown.at(1).mode, QStringLiteral("I"));
    QVERIFY(shown.at(1).flag);
    // The library of a logged-in user enters the problems in that user's name.
    m_db->useForLogins();
    seed::clerk(db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
    const auto user = signIn(*m_db, QStringLiteral("3001"), QStringLiteral("ward3pass"));
    // This is the user's own library object, not lib, yet it opens the same window because the
    // registration is shared by all of them. The request differs in carrying the id of the user
    // who signed in.
    user->TAVRENClasses().SetPatient(QStringLiteral("000101"), QStringLiteral("00000001"));
    user->TAVRENClasses().PatientProblems();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(2).userID, QStringLiteral("3001"));
}

// Supplies main() and runs the private slots. The moc file has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_patientsearch)
#include "tst_patientsearch.moc"
