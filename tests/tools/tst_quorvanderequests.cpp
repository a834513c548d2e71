// The request tool (tools/quorvande-requests), run as a tester runs it beside the program: each kind
// of request lands in its shared table with the values given, exactly as typed, and the main
// window's poll then finds it; wrong arguments give the usage and status 2; a request the data does
// not allow is refused with status 1 and adds nothing.
#include "SourcePaths.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/rules/Polls.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

using namespace testsupport;
using polls::Poll;

// Lets a Poll travel in a QVariant, which the Poll column of eachKindLandsAndIsPolled_data and the
// QFETCH of it depend on. It stands at global scope, outside the unnamed namespace, as the macro
// requires.
Q_DECLARE_METATYPE(polls::Poll)

namespace {

// The room of the patient and of the man, so both of its beds are taken. The refusal rows spell it
// out as "208" in their arguments and messages, so a change here has to be made there too.
const QString kRoom = QStringLiteral("208");
// The target of the transfer requests, and the room the discharged patient was admitted to.
const QString kOtherRoom = QStringLiteral("305");

// What one run of the tool gave. The exit code stays -1, with both texts empty, when the tool did
// not start, did not end in time or crashed; no row expects -1, so such a run fails its test.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// QtTest calls init() and cleanup() around every data row, so each row works on a new database.
// The _data functions run before init() has admitted anybody and cannot know the numbers it is
// given; they write {adm}, {hosp} and the like, which run() puts into the arguments and the test
// functions into the expected texts.
class tst_quorvanderequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void eachKindLandsAndIsPolled_data();
    void eachKindLandsAndIsPolled();
    void stationKindsLand_data();
    void stationKindsLand();
    void refusedAndWrongRequestsAddNothing_data();
    void refusedAndWrongRequestsAddNothing();

private:
    // QSqlDatabase is a handle to a shared connection, so returning it by value opens nothing new.
    // It may be called only between init() and cleanup(), while m_db is set.
    QSqlDatabase db() const { return m_db->db(); }
    // Runs the tool on the test database: SQLite through --folder, PostgreSQL through the
    // workstation's settings, as at a desk. {hosp}, {adm}, {man} and {gone} in args stand for the
    // seeded patient, her admission, a man's admission and a discharged one.
    Run run(QStringList args);
    // Rows of the shared tables (and the out-patient visits the requests bring).
    int requestRows();

    // Held by pointer so that cleanup() can end one row's database and init() can make the next;
    // null outside a row.
    std::unique_ptr<TestDb> m_db;
    // The tool's configuration home, so that it does not pick up the settings of whoever runs the
    // tests. It lives as long as the test object and is shared by all rows.
    QTemporaryDir m_home;
    // The numbers the seeds return, set anew by init() for every row; run() puts them in place of
    // {hosp}, {adm}, {man} and {gone}.
    QString m_hospNum;
    QString m_idNum;
    QString m_manIdNum;
    QString m_dischargedIdNum;
};

// The order matters: rooms, patients and doctors come before the admissions that name them.
// Several values come back in the expected rows, such as the names, the doctors' codes and the
// room's rate.
void tst_quorvanderequests::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Expected numbers such as ER-<year>-00001 and "Transfer request 1" hold because every row
    // starts from a database without earlier requests.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    // The rate is what the transfer row reads back as OldRoomRate, "2500", and NS2 as its
    // OldStationID.
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2, {.rate = 2500});
    seed::room(db(), kOtherRoom, QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    // The newborn rows build on this name and sex: the baby is registered as REYES and its mother
    // as "REYES, ANA LIM".
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LIM", .sex = "F"});
    // DR004 admits the patient and so becomes the baby's admitting doctor; DR002 is there to be
    // named with --doctor and has no part in the admission.
    seed::doctor(db(), QStringLiteral("DR004"), {.lastName = "PANGILINAN", .firstName = "MARICEL"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "DIMACULANGAN", .firstName = "TERESITA"});
    m_idNum = seed::admit(db(), m_hospNum, kRoom, {.doctor = QStringLiteral("DR004")});
    // An admission that is open and valid in every way but the patient's sex, so that the newborn
    // request for it is refused for that reason alone.
    m_manIdNum = seed::admit(db(), seed::patient(db(), {.lastName = "CRUZ", .firstName = "JOSE", .sex = "M"}), kRoom);
    m_dischargedIdNum =
        seed::admit(db(), seed::patient(db(), {.lastName = "LIM", .firstName = "ROSA", .sex = "F"}), kOtherRoom);
    // The admission still exists, which lets the tests tell "is discharged" from "No admission has
    // the number".
    seed::discharge(db(), m_dischargedIdNum);
}

void tst_quorvanderequests::cleanup()
{
    // Ends this row's database before the next init() makes another, so no request is carried over
    // to the next row.
    m_db.reset();
}

// Takes the arguments by value, so the caller's list keeps its placeholders and can be run again,
// as eachKindLandsAndIsPolled does. It waits for the tool to end before it returns, so the caller
// can look at the tables straight away.
Run tst_quorvanderequests::run(QStringList args)
{
    // Placeholders are replaced inside each argument, not only when they are the whole of it.
    // {empty} is not known here: the refusal test fills it in first, because the folder is its
    // own.
    for (QString& a : args)
        a.replace(QLatin1String("{hosp}"), m_hospNum)
            .replace(QLatin1String("{adm}"), m_idNum)
            .replace(QLatin1String("{man}"), m_manIdNum)
            .replace(QLatin1String("{gone}"), m_dischargedIdNum);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QSettings looks for user settings under this directory on Unix. It is set for both engines,
    // though only the PostgreSQL branch writes a file there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    if (m_db->settings.engine == db::Engine::SQLite) {
        // A row that gives its own --folder keeps it: the rows for an empty folder and for --demo
        // with --folder would otherwise test something else. In the other rows the option goes in
        // front, so "er 1" becomes "--folder <dir> er 1".
        if (!args.contains(QStringLiteral("--folder")))
            args = QStringList{QStringLiteral("--folder"), m_db->settings.folder} + args;
    } else {
        // The path is the XDG_CONFIG_HOME set above plus Quorvande/Quorvande.conf. The object
        // writes the file at the latest when it is destroyed at the end of this block, which is
        // before the tool starts; moved out of the block, the tool could start without its
        // settings.
        QSettings s(m_home.filePath(QStringLiteral("config/Quorvande/Quorvande.conf")), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Database"));
        s.setValue(QStringLiteral("Engine"), QStringLiteral("postgresql"));
        s.setValue(QStringLiteral("Host"), m_db->settings.host);
        s.setValue(QStringLiteral("Port"), m_db->settings.port);
        s.setValue(QStringLiteral("Name"), m_db->settings.name);
        s.setValue(QStringLiteral("User"), m_db->settings.user);
        s.setValue(QStringLiteral("Password"), m_db->settings.password);
    }
    QProcess tool;
    // Has to come before start(), since a running process keeps the environment it was started
    // with.
    tool.setProcessEnvironment(env);
    tool.start(sourcepaths::requestsTool(), args);
    Run r;
    // Each check is made only if the one before held: started, ended within 30 seconds, ended by
    // itself and not by a crash. On a time-out the QProcess destructor kills the tool, so none is
    // left running on the database.
    if (!tool.waitForStarted() || !tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return r;
    // The exit code means something only after a normal exit, which has been checked by now.
    r.exitCode = tool.exitCode();
    r.out = QString::fromUtf8(tool.readAllStandardOutput());
    r.err = QString::fromUtf8(tool.readAllStandardError());
    return r;
}

// One sum over eight tables is enough to see that a refused request added no row, whichever kind
// it was. A new kind that writes to another table needs that table here, or a row it leaves behind
// goes unnoticed.
int tst_quorvanderequests::requestRows()
{
    return db::scalar(db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM Patient_Data.tbEr_Admitting_Communication) + "
                                           "(SELECT COUNT(*) FROM Patient_Data.tbOutPatient) + "
                                           "(SELECT COUNT(*) FROM Station.tbNewBornRegistration) + "
                                           "(SELECT COUNT(*) FROM Station.tbNurseDischargeNotice) + "
                                           "(SELECT COUNT(*) FROM Station.tbRoomTransferRequest) + "
                                           "(SELECT COUNT(*) FROM Station.tbPatientProblem) + "
                                           "(SELECT COUNT(*) FROM Station.tbDietCommunication) + "
                                           "(SELECT COUNT(*) FROM Patient_Data.tbAdmAdmitBabyLogs)"))
        .toInt();
}

// In the expected texts %1 stands for the year, which the test function fills in from the
// database's clock. The values are listed in the order of the query's columns.
void tst_quorvanderequests::eachKindLandsAndIsPolled_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Poll>("poll");
    QTest::addColumn<QString>("said"); // standard output
    QTest::addColumn<QString>("row");  // the row that landed: a query of one row, {adm}/{hosp} bound
    QTest::addColumn<QStringList>("values");

    // A text with quotes and a statement's end is kept as typed (upper-cased): values are bound.
    const QString tricky = QStringLiteral("o'brien's \"fall\"; DROP TABLE x; --");
    // Upper-casing changes only the letters, so the quotes, semicolons and dashes must come back
    // as they were: O'BRIEN'S "FALL"; DROP TABLE X; --
    const QString trickyStored = tricky.toUpper();

    // The inner joins make this one query check that the request, the visit, the ER record and the
    // history all landed: with any of them absent no row comes back. The diagnosis is expected
    // twice, in the request and in the history. Without --by the request is by 2003. The visit's
    // number carries the year while the ER number, ER-00001, does not.
    QTest::newRow("an ER request, with its open visit")
        << QStringList{QStringLiteral("er"), QStringLiteral("{hosp}"), QStringLiteral("--diagnosis"), tricky}
        << Poll::Communication << QStringLiteral("ER request of {hosp} added (visit ER-%1-00001).\n")
        << QStringLiteral("SELECT R.OPDIDNum, R.RequestBy, R.Diagnosis, O.ERNum, O.HospNum, "
                          "CASE WHEN O.DcrDate IS NULL THEN 'open' ELSE 'closed' END, E.ServiceID1, "
                          "H.AdmDiagnosis, H.Temperature, R.DietID, "
                          "(SELECT SUM(B.Amount) FROM Billing.BillingOthersSOA B WHERE B.IDNum = R.OPDIDNum) "
                          "FROM Patient_Data.tbEr_Admitting_Communication R JOIN Patient_Data.tbOutPatient O "
                          "ON O.IDNum = R.OPDIDNum JOIN Patient_Data.tbERMaster E ON E.ERNum = O.ERNum "
                          "JOIN Patient_Data.tbOutPatientHistory H ON H.IDNum = O.IDNum "
                          "WHERE R.HospNum = ? AND R.RecordStatus IS NULL")
        << QStringList{QStringLiteral("ER-%1-00001"), QStringLiteral("2003"),   trickyStored,
                       QStringLiteral("ER-00001"),    QStringLiteral("{hosp}"), QStringLiteral("open"),
                       QStringLiteral("MED"),         trickyStored,             QStringLiteral("38.2"),
                       QStringLiteral("REG"),         QStringLiteral("800")};
    // NULL and an empty text both read as an empty string through QVariant, so COALESCE turns NULL
    // into "-" to show that the diagnosis and the ER number were left unset. The code given as
    // opd7 is stored as OPD7.
    QTest::newRow("an out-patient request, by a named employee")
        << QStringList{QStringLiteral("--by"), QStringLiteral("opd7"), QStringLiteral("opd"), QStringLiteral("{hosp}")}
        << Poll::Communication << QStringLiteral("OPD request of {hosp} added (visit OPD-%1-00001).\n")
        << QStringLiteral("SELECT R.OPDIDNum, R.RequestBy, COALESCE(R.Diagnosis, '-'), COALESCE(O.ERNum, '-') "
                          "FROM Patient_Data.tbEr_Admitting_Communication R JOIN Patient_Data.tbOutPatient O "
                          "ON O.IDNum = R.OPDIDNum WHERE R.HospNum = ? AND R.RecordStatus IS NULL")
        << QStringList{QStringLiteral("OPD-%1-00001"), QStringLiteral("OPD7"), QStringLiteral("-"),
                       QStringLiteral("-")};
    // The nursery names the baby's doctors, which the admission form takes from the registration: the
    // mother's doctor admits it and attends it unless another doctor is named.
    QTest::newRow("a newborn boy")
        << QStringList{QStringLiteral("newborn"), QStringLiteral("{adm}"), QStringLiteral("--sex"), QStringLiteral("m")}
        << Poll::NicuRevisions << QStringLiteral("Newborn registration NB-%1-00001 added (mother's admission {adm}).\n")
        << QStringLiteral("SELECT IDNum, Status, LastName, Firstname, Gender, NameofMother, AdmittingNurse, "
                          "AdmittingPhysician, AttendingPhysician FROM Station.tbNewBornRegistration "
                          "WHERE MotherIDnum = ?")
        << QStringList{QStringLiteral("NB-%1-00001"), QStringLiteral("X"),     QStringLiteral("REYES"),
                       QStringLiteral("BABY BOY"),    QStringLiteral("M"),     QStringLiteral("REYES, ANA LIM"),
                       QStringLiteral("N023"),        QStringLiteral("DR004"), QStringLiteral("DR004")};
    // No --sex is given, so this row also fixes the default, a girl. The named doctor only attends
    // the baby: DR002 is the attending physician while the mother's DR004 still admits it.
    QTest::newRow("a newborn girl with her pediatrician")
        << QStringList{QStringLiteral("newborn"), QStringLiteral("{adm}"), QStringLiteral("--doctor"),
                       QStringLiteral("dr002")}
        << Poll::NicuRevisions << QStringLiteral("Newborn registration NB-%1-00001 added (mother's admission {adm}).\n")
        << QStringLiteral("SELECT Firstname, Gender, AdmittingPhysician, AttendingPhysician "
                          "FROM Station.tbNewBornRegistration WHERE MotherIDnum = ?")
        << QStringList{QStringLiteral("BABY GIRL"), QStringLiteral("F"), QStringLiteral("DR004"), QStringLiteral("DR002")};
    // The dates themselves cannot be foretold, so the query only tells whether each is set. A
    // billed notice has to leave PaidDate NULL.
    QTest::newRow("a billed discharge notice")
        << QStringList{QStringLiteral("discharge"), QStringLiteral("{adm}"), QStringLiteral("billed")}
        << Poll::DischargeNotice << QStringLiteral("Billed discharge notice of admission {adm} added.\n")
        << QStringLiteral("SELECT NurseID, CASE WHEN BilledDate IS NULL THEN '-' ELSE 'billed' END, "
                          "CASE WHEN PaidDate IS NULL THEN '-' ELSE 'paid' END "
                          "FROM Station.tbNurseDischargeNotice WHERE IDNum = ?")
        << QStringList{QStringLiteral("N023"), QStringLiteral("billed"), QStringLiteral("-")};
    // Paid includes billed: both dates are set. The argument in capitals shows that the word is
    // taken in either case.
    QTest::newRow("a paid discharge notice")
        << QStringList{QStringLiteral("discharge"), QStringLiteral("{adm}"), QStringLiteral("PAID")}
        << Poll::DischargeNotice << QStringLiteral("Paid discharge notice of admission {adm} added.\n")
        << QStringLiteral("SELECT NurseID, CASE WHEN BilledDate IS NULL THEN '-' ELSE 'billed' END, "
                          "CASE WHEN PaidDate IS NULL THEN '-' ELSE 'paid' END "
                          "FROM Station.tbNurseDischargeNotice WHERE IDNum = ?")
        << QStringList{QStringLiteral("N023"), QStringLiteral("billed"), QStringLiteral("paid")};
    // Here arg() puts the rooms in place of %1 and %2 while the table is built, so no %1 is left
    // for the year to replace. The old room, station and rate are not among the arguments; they
    // have to come from the admission and its room.
    QTest::newRow("a room-transfer request")
        << QStringList{QStringLiteral("transfer"), QStringLiteral("{adm}"), kOtherRoom, QStringLiteral("--reason"),
                       tricky}
        << Poll::RoomTransfer
        << QStringLiteral("Transfer request 1 added: admission {adm} from room %1 to room %2.\n").arg(kRoom, kOtherRoom)
        << QStringLiteral("SELECT OldRoomID, OldStationID, CAST(OldRoomRate AS INTEGER), NewRoomID, Reason, "
                          "RecordStatus, RequestBy FROM Station.tbRoomTransferRequest WHERE IDNum = ?")
        << QStringList{kRoom,        QStringLiteral("NS2"), QStringLiteral("2500"), kOtherRoom,
                       trickyStored, QStringLiteral("P"),   QStringLiteral("N023")};
}

// The steps build on each other: no poll has work, one request is made, exactly one row lands and
// exactly one poll answers. The second request comes last because it would upset the checks for a
// single row.
void tst_quorvanderequests::eachKindLandsAndIsPolled()
{
    QFETCH(QStringList, args);
    QFETCH(Poll, poll);
    QFETCH(QString, said);
    QFETCH(QString, row);
    QFETCH(QStringList, values);
    // Taken from the database rather than this machine's clock, as the two can differ near New
    // Year when the server is elsewhere.
    const QString year = QString::number(db::serverNow(db()).date().year());
    // Works on a copy, so the fetched texts stay as they were. With the year 2025, "visit
    // ER-%1-00001" becomes "visit ER-2025-00001".
    const auto fill = [&](QString s) {
        return s.replace(QLatin1String("{hosp}"), m_hospNum)
            .replace(QLatin1String("{adm}"), m_idNum)
            .replace(QLatin1String("%1"), year);
    };
    // The seeded data alone must not set off any poll; otherwise a poll that answers later would
    // prove nothing about the request.
    for (Poll p : polls::kAllPolls)
        QVERIFY(!polls::HasWork(db(), p));

    // Standard error is compared first, so when the tool refuses, the test's report shows its
    // message and not just a wrong exit code.
    const Run r = run(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, fill(said));

    // ER and out-patient requests are looked up by the patient's hospital number, the other kinds
    // by the admission; this must agree with the ? in each row's query.
    QSqlQuery q = db::exec(db(), row, {poll == Poll::Communication ? QVariant(m_hospNum) : QVariant(m_idNum)});
    QVERIFY(q.next());
    // The length of the expected list decides how many columns are compared, so a column added to
    // a query is checked only once its value is added too.
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(q.value(i).toString().trimmed(), fill(values.at(i)));
    // A second row would mean that the request landed twice, or that a join matched more than it
    // should.
    QVERIFY(!q.next());
    // The poll of its kind finds it, and no other poll does.
    for (Poll p : polls::kAllPolls)
        QCOMPARE(polls::HasWork(db(), p), p == poll);

    // A second request of the kind takes the next number.
    if (poll != Poll::DischargeNotice) {
        // The message must show the next number, as in "ER-2025-00002" or "Transfer request 2
        // added". Discharge notices are left out because their message has no number to look at.
        const Run again = run(args);
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.out.contains(QLatin1String("00002")) || again.out.contains(QLatin1String("request 2 ")),
                 qPrintable(again.out));
    }
}

// The kinds the nursing stations add for an admission: a problem, a diet order, the baby log.
void tst_quorvanderequests::stationKindsLand_data()
{
    // There is no poll column here: these rows check only what the tool says and what it stores.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("row"); // one row of the admission: the columns compared
    QTest::addColumn<QStringList>("values");
    // The code is typed in small letters and found as CAP; the problem's text is not typed at all
    // but comes from the problem list.
    QTest::newRow("a problem") << QStringList{"problem", "{adm}", "cap"}
                               << "Problem CAP (COMMUNITY-ACQUIRED PNEUMONIA) of admission {adm} added.\n"
                               << "SELECT PPCode, Problem, UserID FROM Station.tbPatientProblem WHERE IDNum = ?"
                               << QStringList{"CAP", "COMMUNITY-ACQUIRED PNEUMONIA", "N023"};
    // The remarks are stored in capitals, as the diagnosis and the transfer reason are.
    QTest::newRow("a diet order") << QStringList{"diet", "{adm}", "LS", "--remarks", "no salt"}
                                  << "Diet order LS of admission {adm} added.\n"
                                  << "SELECT DietID, DietRemarks, RequestBy, Source FROM Station.tbDietCommunication "
                                     "WHERE IDNum = ?"
                                  << QStringList{"LS", "NO SALT", "N023", "NS"};
    // The word sick is stored as SickBaby, in mixed case, unlike the typed texts. The row also
    // holds the patient's hospital number, which the tool has to find from the admission.
    QTest::newRow("a sick baby's log") << QStringList{"--by", "n031", "babylog", "{adm}", "sick"}
                                       << "Baby log of admission {adm} (sick baby) written.\n"
                                       << "SELECT Hospnum, Remarks, UserID FROM Patient_Data.tbAdmAdmitBabyLogs "
                                          "WHERE IDNum = ?"
                                       << QStringList{"{hosp}", "SickBaby", "N031"};
}

void tst_quorvanderequests::stationKindsLand()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QFETCH(QString, row);
    QFETCH(QStringList, values);
    // The tool checks codes against these lists, so CAP and LS have to be there before it runs.
    // They are added here because init() does not add them itself.
    seed::problemCode(db(), QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    db::exec(db(), QStringLiteral("INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LS', 'LOW SALT')"));
    const Run r = run(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    // These messages hold no placeholder other than {adm}, while the expected values can hold
    // {hosp}, which is filled in below.
    QCOMPARE(r.out, QString(said).replace(QLatin1String("{adm}"), m_idNum));
    QSqlQuery q = db::exec(db(), row, {m_idNum});
    QVERIFY(q.next());
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(q.value(i).toString(), QString(values.at(i)).replace(QLatin1String("{hosp}"), m_hospNum));
    QVERIFY(!q.next());
}

// Status 2 goes with the usage text, for arguments that are wrong whatever the data; status 1 goes
// with a sentence naming what the data does not allow.
void tst_quorvanderequests::refusedAndWrongRequestsAddNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // standard error: whole, or "usage" for the usage text

    // A marker, not the expected text: the test function then compares only the start of the usage
    // line.
    const QString usage = QStringLiteral("usage");
    // Turns plain literals into a QStringList, to keep the rows below short.
    const auto args = [](std::initializer_list<const char*> words) {
        QStringList l;
        for (const char* w : words)
            l << QString::fromUtf8(w);
        return l;
    };
    // On SQLite run() still puts --folder in front, so there the tool gets an option but no kind;
    // on PostgreSQL it gets no arguments at all.
    QTest::newRow("nothing") << QStringList{} << 2 << usage;
    QTest::newRow("an unknown kind") << args({"lab", "{hosp}"}) << 2 << usage;
    QTest::newRow("a value missing") << args({"transfer", "{adm}"}) << 2 << usage;
    QTest::newRow("a value too many") << args({"er", "{hosp}", "{adm}"}) << 2 << usage;
    // The value is a single space, so a blank text has to count as empty.
    QTest::newRow("an empty value") << args({"er", " "}) << 2 << usage;
    QTest::newRow("an unknown option") << args({"er", "{hosp}", "--urgent", "yes"}) << 2 << usage;
    // The option exists, but for newborn; options are checked against the kind they are given
    // with.
    QTest::newRow("another kind's option") << args({"er", "{hosp}", "--sex", "M"}) << 2 << usage;
    QTest::newRow("an option without its value") << args({"er", "{hosp}", "--diagnosis"}) << 2 << usage;
    QTest::newRow("neither billed nor paid") << args({"discharge", "{adm}", "tomorrow"}) << 2 << usage;
    QTest::newRow("a sex other than M or F") << args({"newborn", "{adm}", "--sex", "X"}) << 2 << usage;
    QTest::newRow("a baby neither well nor sick") << args({"babylog", "{adm}", "fine"}) << 2 << usage;
    QTest::newRow("an unknown problem code")
        << args({"problem", "{adm}", "XYZ"}) << 1 << QStringLiteral("The problem list has no code XYZ.\n");
    QTest::newRow("an unknown diet") << args({"diet", "{adm}", "XYZ"}) << 1
                                     << QStringLiteral("The diet list has no code XYZ.\n");
    // The expected message is about the admission, although this test does not add the diet LS
    // itself: the discharge is what has to be reported.
    QTest::newRow("a diet for a discharged admission")
        << args({"diet", "{gone}", "LS"}) << 1 << QStringLiteral("Admission {gone} is discharged.\n");
    // run() sees the --folder given here and adds none, so the tool gets exactly this pair. The
    // folder does not matter, as the two options exclude each other.
    QTest::newRow("both --demo and --folder") << args({"--demo", "--folder", "/nowhere", "er", "{hosp}"}) << 2 << usage;

    QTest::newRow("an unknown patient") << args({"er", "999999"}) << 1
                                        << QStringLiteral("No patient has the hospital number 999999.\n");
    QTest::newRow("an unknown admission")
        << args({"discharge", "99999999", "billed"}) << 1 << QStringLiteral("No admission has the number 99999999.\n");
    // Room 208 exists and is not the room this patient was in, so the discharge is the only ground
    // for refusal.
    QTest::newRow("a discharged admission")
        << args({"transfer", "{gone}", "208"}) << 1 << QStringLiteral("Admission {gone} is discharged.\n");
    QTest::newRow("an unknown doctor of a newborn") << args({"newborn", "{adm}", "--doctor", "DR999"}) << 1
                                                    << QStringLiteral("No doctor has the code DR999.\n");
    QTest::newRow("a man as the mother") << args({"newborn", "{man}"}) << 1
                                         << QStringLiteral("The patient of admission {man} is a man.\n");
    QTest::newRow("an unknown room") << args({"transfer", "{adm}", "999"}) << 1
                                     << QStringLiteral("No room has the code 999.\n");
    // 208 has to be the value of kRoom, where init() admits the patient.
    QTest::newRow("the room the patient is in")
        << args({"transfer", "{adm}", "208"}) << 1 << QStringLiteral("Admission {adm} is in room 208 already.\n");
    // On PostgreSQL the settings file is written as well, so there the row also shows that a
    // folder on the command line goes before the stored settings.
    QTest::newRow("a folder without the databases") << args({"--folder", "{empty}", "er", "{hosp}"}) << 1
                                                    << QStringLiteral("No hospital databases in \"{empty}\".\n");
}

// Checks that a refusal is told on standard error alone and leaves both the tables and the empty
// folder as they were.
void tst_quorvanderequests::refusedAndWrongRequestsAddNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    // Made for every row, though only one row uses it, and kept until the end of the function so
    // that it can be looked at after the run.
    QTemporaryDir empty;
    for (QString& a : args)
        a.replace(QLatin1String("{empty}"), empty.path());
    // The same numbers and path go into the expected message as into the arguments, so the two can
    // be compared word for word.
    said.replace(QLatin1String("{adm}"), m_idNum)
        .replace(QLatin1String("{man}"), m_manIdNum)
        .replace(QLatin1String("{gone}"), m_dischargedIdNum)
        .replace(QLatin1String("{empty}"), empty.path());
    // Counted after init() has seeded the admissions, so only what the tool adds can change the
    // count.
    const int before = requestRows();

    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, QString());
    if (said == u"usage")
        QVERIFY2(r.err.startsWith(QLatin1String("usage: quorvande-requests [--folder FOLDER | --demo] [--by CODE] ")),
                 qPrintable(r.err));
    else
        QCOMPARE(r.err, said);
    // Checked for the usage errors too: wrong arguments must not leave half a request behind.
    QCOMPARE(requestRows(), before);
    // An empty folder is not made into a database.
    QVERIFY(QDir(empty.path()).isEmpty());
}

QTEST_MAIN(tst_quorvanderequests)
#include "tst_quorvanderequests.moc"
