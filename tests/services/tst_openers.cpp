// The admission form's openers: the one opener and its hook, a new patient from the patient search,
// and a known patient after the four checks (deceased, a waiting emergency-room request, an open
// out-patient visit, still confined), with their messages; each opening carries its own mode, and a
// declined opening or a check that cannot be made opens nothing.
#include "Seed.h"
#include "TestDb.h"

#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"

#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

// Needed so that the clerk's scripted answers can be a column of the test data in
// knownPatientChecks.
Q_DECLARE_METATYPE(QList<ui::Answer>)

namespace {

const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
const QString kRoom = QStringLiteral("208");
// The clock is held at this time throughout a test, and knownPatientChecks places its finished
// stays and visits in the month before.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0));

} // namespace

// Each test works on an empty schema with one clerk, one room and one patient, and puts a
// recording function where the admission form would be. What the code under test asked for is read
// from m_openings, and what the clerk saw from the scripted boxes. The opener hook, ActiveUser and
// the out-patient switch are global, so init and cleanup must set and undo them around each data
// row.
class tst_openers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void withoutTheFormNothingOpens();
    void eachOpeningCarriesItsOwnMode();
    void newPatientEntries_data();
    void newPatientEntries();
    void aDeclinedOpeningStopsItsCaller();
    void knownPatientChecks_data();
    void knownPatientChecks();
    void aCheckThatFailsStopsTheAdmission_data();
    void aCheckThatFailsStopsTheAdmission();
    void patientNameByHospitalNumber_data();
    void patientNameByHospitalNumber();
    void demoShowsEachCheck_data();
    void demoShowsEachCheck();

private:
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Takes the form's place: it notes what was to be opened and replies as the form would. With
    // false it plays a form that declines. Without a call to record() no opener is set, which is
    // the case withoutTheFormNothingOpens tests.
    void record(bool answer = true)
    {
        // The function keeps a pointer to this test object, so it must not stay registered beyond
        // the test; cleanup removes it.
        SetAdmissionFormOpener([this, answer](const AdmissionOpening& o) {
            m_openings << o;
            return answer;
        });
    }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Holds copies in the order of the calls, including the openings that were declined.
    QList<AdmissionOpening> m_openings;
    QString m_patient; // DELA CRUZ, JUAN SANTOS, never admitted
};

// Sign-in comes after the clerk's row is seeded, since it uses that clerk's code and password.
void tst_openers::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // Set before the database is built, so that anything seeded with the current time already gets
    // the fixed one.
    db::setClockOverride([] { return kNow; });
    // No demo rows are loaded, so the patient seeded below is the first on file and gets hospital
    // number 000001.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword, {.rights = "|1|3"});
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    m_patient = seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS"});
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    // The out-patient check is on for each row; the row with the words "check off" turns it off
    // for itself.
    isAllowCheckOPDConsultation = true;
    // Qt Test uses one object for all its tests, so the openings of the row before would otherwise
    // still be counted.
    m_openings.clear();
}

// The opener goes first, as it refers to this object, and the database goes last, after the shared
// state has been reset.
void tst_openers::cleanup()
{
    SetAdmissionFormOpener({});
    ResetSharedState();
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

void tst_openers::withoutTheFormNothingOpens()
{
    // Precondition: an opener left behind by another test would make the three calls below
    // succeed.
    QVERIFY(!HasAdmissionFormOpener());
    QVERIFY(!ShowAdmissionForm(false, false, m_patient, QStringLiteral("00000001"), QString(), false));
    QVERIFY(!AdmitNewPatient(QStringLiteral("REYES"), QStringLiteral("ANA"), QString(), QString()));
    QVERIFY(!AdmitExistingPatient(m_patient, QStringLiteral("DELA CRUZ, JUAN")));
    // One box for each of the three attempts. The list constructor repeats the same text three
    // times, so the known patient's checks must have added no box of their own.
    QCOMPARE(boxes().texts(), QStringList(3, OpenerText::FormNotAvailable));
    QCOMPARE(boxes().shown.at(0).icon, ui::Icon::Information);
}

// Opens in four different modes in a row, because a flag kept from one opening to the next would
// show up in the following record.
void tst_openers::eachOpeningCarriesItsOwnMode()
{
    record();
    // The emergency-room inbox opens a request in hand-over mode ...
    QVERIFY(ShowAdmissionForm(false, true, m_patient, QString(), QStringLiteral("ER-2026-0001"), true, true));
    // ... and the openings after it are not in hand-over mode, whatever the form on screen was.
    QVERIFY(AdmitExistingPatient(QLatin1Char(' ') + m_patient + QLatin1Char(' '), QStringLiteral("DELA CRUZ, JUAN")));
    // The last argument is left out, so hand-over mode falls back to off even though the first
    // opening had it on.
    QVERIFY(ShowAdmissionForm(false, false, m_patient, QStringLiteral("00000001"), QString(), false));
    QVERIFY(AdmitNewPatient(QStringLiteral("REYES"), QStringLiteral("ANA"), QString(), QString()));
    QCOMPARE(m_openings.size(), 4);

    const AdmissionOpening& er = m_openings.at(0);
    QVERIFY(er.isFromERCommunication);
    // A request from the emergency room concerns a patient already on file, so it is a new
    // admission but not a new patient.
    QVERIFY(!er.newPatient && er.newAdmission && er.firstTimePat);
    QCOMPARE(er.hospNum, m_patient);
    QCOMPARE(er.opdIdNum, QStringLiteral("ER-2026-0001"));

    const AdmissionOpening& known = m_openings.at(1);
    QVERIFY(!known.isFromERCommunication);
    QVERIFY(!known.newPatient && known.newAdmission && !known.firstTimePat);
    QCOMPARE(known.hospNum, QLatin1Char(' ') + m_patient + QLatin1Char(' ')); // as the caller gave it
    QVERIFY(known.idNum.isEmpty() && known.opdIdNum.isEmpty());

    // An opening for an existing admission: it carries the admission number, and both "new" flags
    // are off.
    const AdmissionOpening& edit = m_openings.at(2);
    QVERIFY(!edit.isFromERCommunication && !edit.newPatient && !edit.newAdmission);
    QCOMPARE(edit.idNum, QStringLiteral("00000001"));

    // A new patient has no numbers yet; all three must be empty and not left over from the
    // openings before.
    const AdmissionOpening& fresh = m_openings.at(3);
    QVERIFY(!fresh.isFromERCommunication && !fresh.isNewBorn);
    QVERIFY(fresh.newPatient && fresh.newAdmission);
    QVERIFY(fresh.hospNum.isEmpty() && fresh.idNum.isEmpty() && fresh.opdIdNum.isEmpty());
    QVERIFY(boxes().shown.empty());

    // A newborn of the nursery travels with the opening too.
    AdmissionOpening newborn;
    newborn.newPatient = newborn.newAdmission = true;
    newborn.isNewBorn = true;
    newborn.newBornIDCommunication = QStringLiteral("NB-0007");
    newborn.motherIDNum = QStringLiteral("00000001");
    // This overload takes the whole record. The newborn fields have no place among the separate
    // arguments used above, so they travel this way.
    QVERIFY(ShowAdmissionForm(newborn));
    QVERIFY(m_openings.last().isNewBorn);
    QCOMPARE(m_openings.last().newBornIDCommunication, QStringLiteral("NB-0007"));
    QCOMPARE(m_openings.last().motherIDNum, QStringLiteral("00000001"));
}

// Entries that cannot be used do not stop the opening; they arrive as an empty date or an empty
// sex.
void tst_openers::newPatientEntries_data()
{
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<QString>("given");
    // The month comes first: 02/03/2001 is 3 February, not 2 March.
    QTest::newRow("a date and M") << "02/03/2001"
                                  << "M" << QDate(2001, 2, 3) << "M";
    QTest::newRow("F") << "12/31/1999"
                       << "F" << QDate(1999, 12, 31) << "F";
    // 30 February does not exist. The date is dropped as a whole and not moved on to 2 March.
    QTest::newRow("no such day") << "02/30/2001"
                                 << "F" << QDate() << "F";
    QTest::newRow("no date") << ""
                             << "M" << QDate() << "M";
    // The separators alone, as an unfilled mask leaves them, count as no date.
    QTest::newRow("the blank date mask") << "  /  /    "
                                         << "M" << QDate() << "M";
    QTest::newRow("another sex") << "02/03/2001"
                                 << "X" << QDate(2001, 2, 3) << "";
    // The comparison is case-sensitive: a small m is not turned into M but dropped, like the
    // unknown X above.
    QTest::newRow("m in a small letter") << "02/03/2001"
                                         << "m" << QDate(2001, 2, 3) << "";
    QTest::newRow("no sex") << "02/03/2001"
                            << "" << QDate(2001, 2, 3) << "";
}

void tst_openers::newPatientEntries()
{
    QFETCH(QString, birthDate);
    QFETCH(QString, sex);
    QFETCH(QDate, born);
    QFETCH(QString, given);
    record();
    // Opening has to succeed in each row, including those with an impossible date or sex.
    QVERIFY(AdmitNewPatient(QStringLiteral("REYES"), QStringLiteral("ANA"), birthDate, sex));
    QCOMPARE(m_openings.size(), 1);
    const AdmissionOpening& o = m_openings.at(0);
    QCOMPARE(o.lastName, QStringLiteral("REYES"));
    QCOMPARE(o.firstName, QStringLiteral("ANA"));
    // Two default QDate values compare equal, so the rows without a usable date check for exactly
    // that.
    QCOMPARE(o.birthDate, born);
    QCOMPARE(o.sex, given);
}

void tst_openers::aDeclinedOpeningStopsItsCaller()
{
    // The clerk keeps the admission form on screen with its unsaved entries.
    record(false);
    // The opener's false comes back through each of the three ways in, so a caller can tell that
    // its patient is not on screen.
    QVERIFY(!AdmitNewPatient(QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("02/03/2001"),
                             QStringLiteral("F")));
    QVERIFY(!AdmitExistingPatient(m_patient, QStringLiteral("DELA CRUZ, JUAN")));
    QVERIFY(!ShowAdmissionForm(false, false, m_patient, QStringLiteral("00000001"), QString(), false));
    QCOMPARE(m_openings.size(), 3); // each was asked for, none opened
}

void tst_openers::knownPatientChecks_data()
{
    // What the patient has (a few words, below), the clerk's answers, the boxes shown, whether the
    // form opens.
    QTest::addColumn<QStringList>("has");
    // Given out in the order the boxes appear, so a list must follow the order of the checks.
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("opens");
    using ui::Answer;
    const QString name = QStringLiteral("DELA CRUZ, JUAN");
    const QString deceased = OpenerText::Deceased(name);
    const QString waiting = OpenerText::RequestWaiting(name);
    const QString visit = OpenerText::OpenOPDRegistration;
    // This message uses the name on file, with the middle name, while the others repeat the name
    // the caller passed in. The two differ on purpose in this data.
    const QString confined = OpenerText::StillConfined(QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    const QString goOn = OpenerText::ContinueAdmission;
    QTest::newRow("nothing to note") << QStringList{} << QList<Answer>{} << QStringList{} << true;
    // A recorded death asks and does not forbid: Yes goes on to the remaining checks, No ends the
    // admission there.
    QTest::newRow("died in an admission, Yes")
        << QStringList{"died in an admission"} << QList<Answer>{Answer::Yes} << QStringList{deceased} << true;
    QTest::newRow("died in an admission, No")
        << QStringList{"died in an admission"} << QList<Answer>{Answer::No} << QStringList{deceased} << false;
    QTest::newRow("died in the emergency room")
        << QStringList{"died at a visit"} << QList<Answer>{Answer::Yes} << QStringList{deceased} << true;
    QTest::newRow("another result") << QStringList{"discharged well"} << QList<Answer>{} << QStringList{} << true;
    // No question is asked here: the waiting request ends the admission whatever the clerk would
    // like.
    QTest::newRow("a request waits") << QStringList{"request"} << QList<Answer>{} << QStringList{waiting} << false;
    // Fixes the order: the deceased question comes first, and a Yes to it does not get past the
    // request.
    QTest::newRow("deceased first, then the request")
        << QStringList{"died in an admission", "request"} << QList<Answer>{Answer::Yes}
        << QStringList{deceased, waiting} << false;
    QTest::newRow("a served request") << QStringList{"served request"} << QList<Answer>{} << QStringList{} << true;
    // An open visit is just a note; the form opens after it.
    QTest::newRow("an open visit") << QStringList{"open visit"} << QList<Answer>{} << QStringList{visit} << true;
    QTest::newRow("an open visit, check off")
        << QStringList{"open visit", "check off"} << QList<Answer>{} << QStringList{} << true;
    // A closing date of 01/01/1900 means that no date was entered, so the visit still counts as
    // open.
    QTest::newRow("a visit closed on 01/01/1900")
        << QStringList{"1900 visit"} << QList<Answer>{} << QStringList{visit} << true;
    QTest::newRow("a revoked visit") << QStringList{"revoked visit"} << QList<Answer>{} << QStringList{} << true;
    // Blank status means opposite things in the two tables: a visit without one is not treated as
    // open, while a request with a blank one, in the next row, is treated as waiting.
    QTest::newRow("a visit without a status") << QStringList{"no-status visit"} << QList<Answer>{} << QStringList{}
                                              << true;
    QTest::newRow("a request whose status is blanks")
        << QStringList{"blank request"} << QList<Answer>{} << QStringList{waiting} << false;
    // The same rule for admissions: a discharge dated 01/01/1900 leaves the patient confined.
    QTest::newRow("confined with the empty discharge date of 01/01/1900")
        << QStringList{"1900 confined"} << QList<Answer>{Answer::OK, Answer::No} << QStringList{confined, goOn} << false;
    QTest::newRow("a closed visit") << QStringList{"closed visit"} << QList<Answer>{} << QStringList{} << true;
    // Two boxes follow each other, a note to be acknowledged and then the question, hence OK
    // before Yes.
    QTest::newRow("still confined, Yes") << QStringList{"confined"} << QList<Answer>{Answer::OK, Answer::Yes}
                                         << QStringList{confined, goOn} << true;
    QTest::newRow("still confined, No") << QStringList{"confined"} << QList<Answer>{Answer::OK, Answer::No}
                                        << QStringList{confined, goOn} << false;
    // Without a middle name the name on file comes out empty, so the note is shown without a name,
    // yet the question still follows.
    QTest::newRow("still confined, no middle name")
        << QStringList{"confined", "no middle name"} << QList<Answer>{Answer::OK, Answer::Yes}
        << QStringList{OpenerText::StillConfined(QString()), goOn} << true;
    // Shows the full order of the notes: deceased, open visit, confined, then the question. A
    // waiting request would have ended it before the visit was looked at.
    QTest::newRow("every note but the request") << QStringList{"died at a visit", "open visit", "confined"}
                                                << QList<Answer>{Answer::Yes, Answer::OK, Answer::OK, Answer::Yes}
                                                << QStringList{deceased, visit, confined, goOn} << true;
}

void tst_openers::knownPatientChecks()
{
    QFETCH(QStringList, has);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, shown);
    QFETCH(bool, opens);
    const QDateTime before(QDate(2026, 11, 2), QTime(9, 0));
    // Ties each visit to the one seeded patient, so the branches below give just the visit's
    // number and what is special about it.
    auto visit = [&](const QString& id, const seed::OutPatientVisit& v) {
        seed::outPatientVisit(db(), id, m_patient, v);
    };
    // Several words add up, as in "confined" with "no middle name". An unknown word fails the row,
    // so a misspelt one cannot pass as a patient with nothing to note.
    for (const QString& h : has) {
        // Both are finished stays from 2 to 5 November; just the result code differs. A stay with
        // result 4 brings up the deceased question, one with 1 does not.
        if (h == u"died in an admission" || h == u"discharged well")
            seed::discharge(db(), seed::admit(db(), m_patient, kRoom, {.admDate = before}), before.addDays(3),
                            {.result = h == u"discharged well" ? "1" : "4"});
        else if (h == u"died at a visit")
            visit(QStringLiteral("ER-1"), {.admDate = before, .dcrDate = before.addSecs(3600), .status = "D"});
        else if (h == u"request" || h == u"served request")
            seed::admissionRequest(db(), m_patient,
                                   {.opdIdNum = "ER-2", .recordStatus = h == u"served request" ? "S" : ""});
        else if (h == u"open visit")
            visit(QStringLiteral("OPD-3"), {});
        else if (h == u"1900 visit")
            visit(QStringLiteral("OPD-4"), {.dcrDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
        else if (h == u"revoked visit")
            visit(QStringLiteral("OPD-5"), {.status = "R"});
        else if (h == u"no-status visit")
            visit(QStringLiteral("OPD-7"), {.status = ""});
        else if (h == u"blank request")
            seed::admissionRequest(db(), m_patient, {.opdIdNum = "ER-8", .recordStatus = "  "});
        else if (h == u"1900 confined")
            seed::discharge(db(), seed::admit(db(), m_patient, kRoom), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        else if (h == u"closed visit")
            visit(QStringLiteral("OPD-6"), {.admDate = before, .dcrDate = before.addSecs(7200)});
        else if (h == u"confined")
            seed::admit(db(), m_patient, kRoom);
        else if (h == u"check off")
            isAllowCheckOPDConsultation = false;
        else if (h == u"no middle name")
            db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET MiddleName = NULL"));
        else
            QFAIL(qPrintable(h));
    }
    record();
    // Must be filled before the call, because the boxes are answered while AdmitExistingPatient is
    // still running.
    boxes().answers.assign(answers.begin(), answers.end());
    QCOMPARE(AdmitExistingPatient(m_patient, QStringLiteral("DELA CRUZ, JUAN")), opens);
    // Compares texts and order, so a missing box, an extra one or a swapped pair all fail.
    QCOMPARE(boxes().texts(), shown);
    QCOMPARE(m_openings.size(), opens ? 1 : 0);
    // Expected icons: a warning for the waiting request, none for a Yes/No question, information
    // for the remaining notes.
    for (const ui::Box& b : boxes().shown) {
        const ui::Icon expected = b.text == OpenerText::RequestWaiting(QStringLiteral("DELA CRUZ, JUAN"))
                                      ? ui::Icon::Warning
                                  : b.buttons == ui::Buttons::YesNo ? ui::Icon::None
                                                                    : ui::Icon::Information;
        QCOMPARE(b.icon, expected);
        QCOMPARE(b.title, ui::programTitle());
        // Enter never admits a confined patient a second time.
        QCOMPARE(b.noByDefault, b.text == OpenerText::ContinueAdmission);
    }
    // A known patient opens as a new admission for an existing hospital number, not as a new
    // patient.
    if (opens) {
        QCOMPARE(m_openings.at(0).hospNum, m_patient);
        QVERIFY(!m_openings.at(0).newPatient && m_openings.at(0).newAdmission);
    }
}

void tst_openers::aCheckThatFailsStopsTheAdmission_data()
{
    QTest::addColumn<QString>("missing"); // the table the failing check reads
    QTest::addColumn<QString>("check");
    QTest::newRow("deceased") << "Patient_Data.tbOutPatient"
                              << "IsDeceased at line 1";
    // The deceased check has to pass first here, since its own table is still in place.
    QTest::newRow("waiting request") << "Patient_Data.tbEr_Admitting_Communication"
                                     << "CheckERCommunicationRequest at line 1";
}

void tst_openers::aCheckThatFailsStopsTheAdmission()
{
    QFETCH(QString, missing);
    QFETCH(QString, check);
    record();
    // Removing the table makes the check's query fail for real. The damage ends with this row, as
    // init builds a new database for the next.
    db::exec(db(), QStringLiteral("DROP TABLE ") + missing);
    // A check that cannot be made is not the same as one that found nothing: the answer is no.
    QVERIFY(!AdmitExistingPatient(m_patient, QStringLiteral("DELA CRUZ, JUAN")));
    QVERIFY(m_openings.isEmpty());
    // One box also means that the checks after the failing one were not tried.
    QCOMPARE(boxes().shown.size(), size_t(1));
    const ui::Box& b = boxes().shown.at(0);
    QCOMPARE(b.title, QStringLiteral("Application Error"));
    // Just the end of the text is compared, because what stands before it is the database's own
    // message, which differs between engines.
    QVERIFY2(b.text.endsWith(QStringLiteral("\nin Quorvande.modAdmitPatient.") + check), qPrintable(b.text));
}

void tst_openers::patientNameByHospitalNumber_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("name");
    QTest::newRow("on file") << "000001"
                             << "DELA CRUZ, JUAN SANTOS";
    QTest::newRow("blanks around") << " 000001 "
                                   << "DELA CRUZ, JUAN SANTOS";
    QTest::newRow("not on file") << "999999"
                                 << "";
    // A known patient with an incomplete name gives the same empty result as an unknown number, so
    // callers cannot tell the two apart.
    QTest::newRow("no middle name") << "000002"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_openers::patientNameByHospitalNumber()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, name);
    // Guards the numbers written into the data rows: they hold only while the patient from init is
    // the first on file.
    QCOMPARE(m_patient, QStringLiteral("000001"));
    // Becomes 000002, the patient without a middle name.
    seed::patient(db(), {.lastName = "REYES", .firstName = "ANA"});
    QCOMPARE(GetPatientNameByHospNum(hospNum), name);
}

// Ties the demo data to the openers: changing one of these patients in the demo can break a row
// here although the checks themselves are unchanged.
void tst_openers::demoShowsEachCheck_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("name"); // as the patient search gives it
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("opens"); // the clerk answers Yes
    QTest::newRow("deceased") << "000156"
                              << "LAUREL, TEODORO"
                              << QStringList{OpenerText::Deceased(QStringLiteral("LAUREL, TEODORO"))} << true;
    // Stays closed although the clerk would answer Yes, because this message is no question.
    QTest::newRow("a request of the emergency room")
        << "000157"
        << "BONIFACIO, ANDRES" << QStringList{OpenerText::RequestWaiting(QStringLiteral("BONIFACIO, ANDRES"))} << false;
    QTest::newRow("an open out-patient visit")
        << "000158"
        << "SORIANO, LUZVIMINDA" << QStringList{OpenerText::OpenOPDRegistration} << true;
    QTest::newRow("still confined") << "000101"
                                    << "DELA CRUZ, JUAN"
                                    << QStringList{OpenerText::StillConfined(QStringLiteral("DELA CRUZ, JUAN SANTOS")),
                                                   OpenerText::ContinueAdmission}
                                    << true;
    QTest::newRow("an earlier patient, nothing to note") << "000142"
                                                         << "ABELLA, ROSALINDA" << QStringList{} << true;
    // The patient came in through a visit and is now admitted. Just the confinement is noted; the
    // visit that led to it must not be reported as open.
    QTest::newRow("a visit taken over by an admission")
        << "000104"
        << "GARCIA, ANA MARIE"
        << QStringList{OpenerText::StillConfined(QStringLiteral("GARCIA, ANA MARIE MENDOZA")),
                       OpenerText::ContinueAdmission}
        << true;
}

void tst_openers::demoShowsEachCheck()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(bool, opens);
    // init has already signed in on the schema-only database. That state is reset before the
    // database under it is replaced.
    ResetSharedState();
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    ActiveUser = signIn(*m_db, demo::ClerkCode, demo::ClerkPassword);
    AdmittingSetup(); // the demo's switches: the out-patient check is on
    // Makes sure the out-patient row tests the check and not a switch that is off.
    QVERIFY(isAllowCheckOPDConsultation);
    record();
    // More answers than needed: the longest row shows two boxes. Yes is also given to the plain
    // notes, where it changes nothing.
    boxes().answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
    QCOMPARE(AdmitExistingPatient(hospNum, name), opens);
    QCOMPARE(boxes().texts(), shown);
}

// Expands to a main() that runs the private slots. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_openers)
#include "tst_openers.moc"
