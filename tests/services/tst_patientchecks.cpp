// The patient checks shared by the admission windows: the spelling of a last or middle name, the
// availability of a room (its occupants by the room ledger's count, sharing, an open reservation),
// and a service against the patient's sex and age.
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/procedures/Patient_Data_Patients.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

// The _data functions pass lists of scripted answers as a table column. addColumn() and QFETCH
// carry values in a QVariant, so the list has to be known as a meta-type before its first use
// below.
Q_DECLARE_METATYPE(QList<ui::Answer>)

namespace {
const QString kClerk = QStringLiteral("3001");
const QString kPassword = QStringLiteral("ward3pass");
// Seeded in init() with two beds, so one occupant leaves a bed free and two fill the room.
const QString kRoom = QStringLiteral("208");
} // namespace

// QtTest runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, calling it once per row. init() and cleanup() run around each row too, so no row sees the
// admissions or reservations of another.
class tst_patientchecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void nameOnFile_data();
    void nameOnFile();
    void nameSpelling_data();
    void nameSpelling();
    void roomAvailability_data();
    void roomAvailability();
    void roomOfTheAdmissionLoadedLastIsCheckedToo();
    void service_data();
    void service();

private:
    // Valid between init() and cleanup() only, as the database object exists just for that time.
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    // Reads without a WHERE clause, which is enough because a test seeds one reservation at most.
    // A status still NULL comes back as an empty string, the value compared while nothing has been
    // revoked.
    QString reservationStatus() const
    {
        return db::scalar(db(), QStringLiteral("SELECT ReservationStatus FROM Patient_Data.tbAdmWaitingList"))
            .toString();
    }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_patientchecks::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // The rows have to be there before the sign-in below, which uses the clerk seeded here.
    seed::hospital(db());
    seed::clerk(db(), kClerk, kPassword);
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    // Has to stay the first patient: the room tests admit number 000001 and expect DELA CRUZ, JUAN
    // SANTOS to be named as the occupant.
    seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "SANTOS"});
    // Stored with a backquote on purpose, so the row that looks for O'HARA proves that an
    // apostrophe finds it.
    seed::patient(db(), {.lastName = "O`HARA", .firstName = "PATRICIA", .middleName = "LIM"});
    seed::patient(db(), {.lastName = "PEÑA", .firstName = "FRANCISCO", .middleName = "DELOS SANTOS"});
    ActiveUser = signIn(*m_db, kClerk, kPassword);
    // Both shared objects are taken from the search object of the clerk just signed in, so these
    // two lines cannot come before the sign-in.
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    // The service rows depend on this limit: in pediatrics age 18 passes and 19 is refused.
    PediaAgeLimit = 18;
}

void tst_patientchecks::cleanup()
{
    // Taken down in the reverse order of init(): the shared state first, then the boxes, and the
    // database last, as the signed-in clerk works on it.
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_patientchecks::nameOnFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onFile");
    QTest::newRow("a last name") << "DELA CRUZ" << true;
    QTest::newRow("a middle name") << "DELOS SANTOS" << true;
    // The blanks at the ends are ignored and so is the case: ' dela cruz ' finds DELA CRUZ.
    QTest::newRow("small letters and blanks") << " dela cruz " << true;
    QTest::newRow("Ñ in a small letter") << "peña" << true;
    QTest::newRow("an apostrophe for the stored backquote") << "O'HARA" << true;
    // JUAN is on file, but as a first name; only last and middle names count as a match.
    QTest::newRow("a first name only") << "JUAN" << false;
    // The whole name has to match: DELA does not find DELA CRUZ.
    QTest::newRow("the beginning of a name") << "DELA" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_patientchecks::nameOnFile()
{
    QFETCH(QString, name);
    QFETCH(bool, onFile);
    // Asks the procedure directly, without the boxes around it. next() is true when there is at
    // least one row, so the number of matches plays no part.
    QCOMPARE(Patient_Data::sp_Adm_ValidateLastName(db(), name).next(), onFile);
}

void tst_patientchecks::nameSpelling_data()
{
    QTest::addColumn<QString>("name");
    // What the check returns for a name that is empty or only blanks. It has no say over a name
    // that is filled in: ZAMORA has true here and is still refused after a No.
    QTest::addColumn<bool>("blankResult");
    // Chooses between the last name and the middle name in the wording of the question. It does
    // not narrow the search: SANTOS is on file as a middle name.
    QTest::addColumn<bool>("isLastName");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<bool>("kept");
    // The texts of the boxes in the order shown; an empty list means that no box may appear.
    QTest::addColumn<QStringList>("shown");
    using ui::Answer;
    using namespace PatientCheckText;
    const QList<Answer> none;
    QTest::newRow("on file") << "DELA CRUZ" << false << true << none << true << QStringList{};
    QTest::newRow("on file as a middle name") << "SANTOS" << false << false << none << true << QStringList{};
    // The question quotes the name with a blank at each end, as the check has already padded it by
    // then. The answer alone decides: Yes keeps DELACRUZ, and No in the next row refuses it.
    QTest::newRow("not on file, spelled right") << "DELACRUZ" << false << true << QList<Answer>{Answer::Yes} << true
                                                << QStringList{NameNotOnFile(QStringLiteral(" DELACRUZ "), true)};
    QTest::newRow("not on file, misspelled") << "DELACRUZ" << false << true << QList<Answer>{Answer::No} << false
                                             << QStringList{NameNotOnFile(QStringLiteral(" DELACRUZ "), true)};
    // The sentence is written out here instead of being built with NameNotOnFile(), so a change of
    // its wording is noticed.
    QTest::newRow("a middle name not on file")
        << "ZAMORA" << true << false << QList<Answer>{Answer::No} << false
        << QStringList{"The middle name ' ZAMORA ' may not be spelled correctly. Select the 'Yes' button if correct "
                       "or 'No' button if not..."};
    // A label such as JR is refused outright: there is one box and no answer is scripted, because
    // nothing is asked.
    QTest::newRow("ends in JR") << "REYES JR" << false << true << none << false << QStringList{NameLabels};
    QTest::newRow("SR inside") << "REYES SR III" << false << true << none << false << QStringList{NameLabels};
    QTest::newRow("ends in II") << "DELA CRUZ II" << false << true << none << false << QStringList{NameLabels};
    QTest::newRow("begins with IV") << "IVORY" << false << true << none << false << QStringList{NameLabels};
    // The labels are compared with their case, so 'jr' passes that step and the name goes on to
    // the question for names not on file.
    QTest::newRow("jr in small letters is no label")
        << "REYES jr" << false << true << QList<Answer>{Answer::Yes} << true
        << QStringList{NameNotOnFile(QStringLiteral(" REYES jr "), true)};
    // A blank name shows no box in either row; the result is just blankResult, true here and false
    // for the last name of three blanks below.
    QTest::newRow("an empty middle name") << "" << true << false << none << true << QStringList{};
    QTest::newRow("an empty last name") << "   " << false << true << none << false << QStringList{};
}

void tst_patientchecks::nameSpelling()
{
    QFETCH(QString, name);
    QFETCH(bool, blankResult);
    QFETCH(bool, isLastName);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(bool, kept);
    QFETCH(QStringList, shown);
    // The answers are scripted before the call, as the boxes ask for them while the check runs.
    boxes().answers.assign(answers.begin(), answers.end());
    // The check changes the string it is given, so it works on a copy and the name fetched stays
    // as it was for the comparison at the end.
    QString copy = name;
    QCOMPARE(ValidateNameSpelling(copy, blankResult, isLastName), kept);
    // Compares the whole list, so a box too many fails as well as a missing one.
    QCOMPARE(boxes().texts(), shown);
    // Even the box that asks Yes or No about the spelling carries the critical icon, unlike the
    // questions about a room.
    for (const ui::Box& b : boxes().shown)
        QCOMPARE(b.icon, ui::Icon::Critical);
    // The copy comes back with a blank at each end once it held a name.
    QCOMPARE(copy, name.trimmed().isEmpty() ? name : QLatin1Char(' ') + name + QLatin1Char(' '));
}

void tst_patientchecks::roomAvailability_data()
{
    QTest::addColumn<int>("occupants");  // of the two beds of room 208
    QTest::addColumn<QString>("admNum"); // "own": the last occupant's admission
    QTest::addColumn<bool>("sharing");   // IsAllowAdmitOnOccupiedRoom
    // Whether the room has an open reservation when the check runs.
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("additional"); // the bed the room is taken on
    // Whether the check hands back a reservation to be revoked. It is true only where the
    // reservation's question was answered with Yes.
    QTest::addColumn<bool>("revoked");
    using ui::Answer;
    using namespace PatientCheckText;
    const QList<Answer> none;
    // Patient 000001 of init(), written as last name, first name and middle name. With two
    // occupants, too, the text names this first one.
    const QString occupiedBy = QStringLiteral("DELA CRUZ, JUAN SANTOS");
    // Has to be the name that seed::reservation() stores when it is given the room alone.
    const QString reservedBy = RoomReserved(QStringLiteral("MIGUEL"), QStringLiteral("TORRES"));
    // The occupants' admission numbers are known once they are admitted: the texts are completed there.
    const QString ask = RoomOccupiedAsk(occupiedBy, QStringLiteral("#1"));
    const QString refused = RoomOccupiedRefused(occupiedBy, QStringLiteral("#1"));
    // Whoever comes into a free room (the watcher window passes no admission) takes the reserved bed.
    QTest::newRow("free, reserved, from a window that only looks, Yes")
        << 0 << "" << false << true << QList<Answer>{Answer::Yes} << QStringList{reservedBy} << true << false << true;
    QTest::newRow("free, reserved, Yes") << 0 << "NEW" << false << true << QList<Answer>{Answer::Yes}
                                         << QStringList{reservedBy} << true << false << true;
    // No to the reservation's question turns the newcomer away, and the reservation stays as it
    // is.
    QTest::newRow("free, reserved, No") << 0 << "NEW" << false << true << QList<Answer>{Answer::No}
                                        << QStringList{reservedBy} << false << false << false;
    QTest::newRow("free, not reserved") << 0 << "NEW" << false << false << none << QStringList{} << true << false
                                        << false;
    // One of the two beds is taken, which is not yet a full room: nothing is asked and no
    // additional bed is needed.
    QTest::newRow("a bed still free") << 1 << "NEW" << false << false << none << QStringList{} << true << false
                                      << false;
    // The room is reserved too, but the refusal ends the check first: only one box appears and the
    // reservation is left alone.
    QTest::newRow("full, no sharing") << 2 << "NEW" << false << true << none << QStringList{refused} << false << false
                                      << false;
    QTest::newRow("full, no sharing, from a window that only looks")
        << 2 << "" << false << false << none << QStringList{refused} << false << false << false;
    // No to sharing ends the check before the reservation is looked at, so one answer is enough
    // although the room is reserved.
    QTest::newRow("full, sharing, No") << 2 << "NEW" << true << true << QList<Answer>{Answer::No} << QStringList{ask}
                                       << false << false << false;
    // With both beds taken and sharing agreed to, the patient comes in on an additional bed.
    QTest::newRow("full, sharing, Yes") << 2 << "NEW" << true << false << QList<Answer>{Answer::Yes} << QStringList{ask}
                                        << true << true << false;
    // Fixes the order of the two questions: sharing first, then the reservation. The answers are
    // used up in the same order.
    QTest::newRow("full, sharing, Yes, reserved, Yes")
        << 2 << "NEW" << true << true << QList<Answer>{Answer::Yes, Answer::Yes} << QStringList{ask, reservedBy} << true
        << true << true;
    // The admission being edited counts among the two occupants, so a full room does not shut it
    // out, and the reservation is not asked about either.
    QTest::newRow("full, the admission edited holds a bed")
        << 2 << "own" << false << true << none << QStringList{} << true << false << false;
    QTest::newRow("a bed still free, the admission edited is in it, reserved: not asked")
        << 1 << "own" << false << true << none << QStringList{} << true << false << false;
}

void tst_patientchecks::roomAvailability()
{
    QFETCH(int, occupants);
    QFETCH(QString, admNum);
    QFETCH(bool, sharing);
    QFETCH(bool, reserved);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(QStringList, shown);
    QFETCH(bool, available);
    QFETCH(bool, additional);
    QFETCH(bool, revoked);
    const QStringList patients{QStringLiteral("000001"), QStringLiteral("000002")};
    QStringList idNums;
    // Admits the occupants on consecutive days, 1 and 2 December 2026 for two of them, and keeps
    // their numbers in that order. The first number is the one the texts name. The list above
    // holds two patients, so a row cannot ask for more.
    for (int i = 0; i < occupants; ++i)
        idNums << seed::admit(db(), patients.at(i), kRoom, {.admDate = QDateTime(QDate(2026, 12, 1 + i), QTime(9, 0))});
    if (reserved)
        seed::reservation(db(), kRoom);
    // Needs an occupant, as last() must not be called on an empty list; the rows with 'own' have
    // one or two.
    if (admNum == u"own")
        admNum = idNums.last();
    // Puts the first occupant's real admission number into the expected texts. With no occupant
    // value(0) is empty, which does no harm as those rows have no '#1' in their texts.
    for (QString& text : shown)
        text.replace(QStringLiteral("#1"), idNums.value(0));
    IsAllowAdmitOnOccupiedRoom = sharing;
    boxes().answers.assign(answers.begin(), answers.end());
    // Starts with a leftover value, so the comparison below proves that the check empties it when
    // there is no reservation to revoke, as in 'free, not reserved'.
    QString toRevoke = QStringLiteral("stale");
    // The room comes with a blank in front and has to be recognised all the same.
    const RoomCheck checked = CheckRoomAvailability(QLatin1Char(' ') + kRoom, admNum, toRevoke);
    QCOMPARE(checked.taken, available);
    QCOMPARE(boxes().texts(), shown);
    // A box that asks has the question icon; a plain refusal has none.
    for (const ui::Box& b : boxes().shown)
        QCOMPARE(b.icon, b.buttons == ui::Buttons::YesNo ? ui::Icon::Question : ui::Icon::None);
    QCOMPARE(checked.additionalBed, additional);
    // The check writes nothing: the reservation agreed to goes to the save, which revokes it.
    if (reserved)
        QCOMPARE(reservationStatus(), QString());
    QCOMPARE(!toRevoke.isEmpty(), revoked);
    if (revoked) {
        // Checked again by the same window (the validation runs more than once): not asked again.
        boxes().shown.clear();
        // One Yes is enough for either kind of row: only the sharing question can come again,
        // where the room is full.
        boxes().answers.assign({ui::Answer::Yes});
        // toRevoke still holds what the first check put there, and that keeps the reservation's
        // question from being asked again. With {ask, reservedBy} the first time, only ask comes
        // now; with {reservedBy} alone, nothing.
        QVERIFY(CheckRoomAvailability(kRoom, admNum, toRevoke));
        QCOMPARE(boxes().texts(), shown.mid(0, shown.size() - 1)); // all but the reservation's question
        QVERIFY(!toRevoke.isEmpty());
        // Only this call, which stands for the save, changes the stored status; up to here it was
        // still empty.
        RevokeReservationTakenBy(db(), toRevoke, kRoom);
        QCOMPARE(reservationStatus(), QStringLiteral("Revoked"));
    }
}

// Uses the form of the check that takes no room, so the room comes from what is loaded and chosen
// in the shared objects.
void tst_patientchecks::roomOfTheAdmissionLoadedLastIsCheckedToo()
{
    // The main window loaded the admission of a patient in the one-bed room 101; a new admission of
    // another patient chooses that room in the admission form.
    seed::room(db(), QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("SUI"), 1);
    // Takes the only bed. The number returned is the one the refusal has to name.
    const QString idNum = seed::admit(db(), QStringLiteral("000001"), QStringLiteral("101"));
    QVERIFY(CurrentAdmission->OpenAdmission(idNum));
    // Makes sure of the starting point: the room loaded is the very one chosen next. A check that
    // skips a room because it has not changed would let the new patient in.
    QCOMPARE(CurrentAdmission->Room.RoomID, QStringLiteral("101"));
    // With sharing off, a full room gives a refusal, not a question that would need an answer.
    IsAllowAdmitOnOccupiedRoom = false;
    auto& search = ActiveUser->TAVRENClasses().clsPatientSearch;
    QVERIFY(search.ValidateRoom(QStringLiteral("101")));
    QString toRevoke;
    // 'NEW' is not the number of the admission in the room, so the occupant counts as somebody
    // else although that admission is the one loaded.
    QVERIFY(!CheckRoomAvailability(QStringLiteral("NEW"), toRevoke));
    QCOMPARE(boxes().texts(),
             QStringList{PatientCheckText::RoomOccupiedRefused(QStringLiteral("DELA CRUZ, JUAN SANTOS"), idNum)});
    // The admission itself, edited, keeps its room.
    boxes().shown.clear();
    // Same room and same loaded admission; only the number passed differs, and it decides the
    // result.
    QVERIFY(CheckRoomAvailability(idNum, toRevoke));
    QVERIFY(boxes().shown.empty());
}

void tst_patientchecks::service_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sex");
    // A string, as the check takes it; the rows stand on both sides of each age limit.
    QTest::addColumn<QString>("age");
    QTest::addColumn<QList<ui::Answer>>("answers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    using ui::Answer;
    using namespace PatientCheckText;
    const QList<Answer> none;
    QTest::newRow("newborn at 0") << "13"
                                  << "F"
                                  << "0" << none << true << "";
    // The newborn service ends at age 0, so 1 is already refused, without a question.
    QTest::newRow("newborn at 1") << "13"
                                  << "F"
                                  << "1" << none << false << ServiceNewborn;
    QTest::newRow("pediatrics at the limit") << "14"
                                             << "M"
                                             << "18" << none << true << "";
    QTest::newRow("pediatrics past the limit") << "14"
                                               << "M"
                                               << "19" << none << false << ServicePediatrics;
    // Below 15 obstetrics is not refused but asked about, and the answer decides. At 15, two rows
    // below, nothing is asked.
    QTest::newRow("obstetrics at 14, Yes") << "16"
                                           << "F"
                                           << "14" << QList<Answer>{Answer::Yes} << true << ServiceObstetricsAsk;
    QTest::newRow("obstetrics at 14, No") << "16"
                                          << "F"
                                          << "14" << QList<Answer>{Answer::No} << false << ServiceObstetricsAsk;
    QTest::newRow("obstetrics at 15") << "16"
                                      << "F"
                                      << "15" << none << true << "";
    // Sex is checked before age: at 14 a female patient would bring the question, but here the
    // refusal for a male comes alone.
    QTest::newRow("obstetrics, male before any age rule") << "16"
                                                          << "M"
                                                          << "14" << none << false << ServiceMale;
    QTest::newRow("service 9, male") << "9"
                                     << "M"
                                     << "30" << none << false << ServiceMale;
    // Only a patient known to be male is refused; a sex not yet chosen lets the service through.
    QTest::newRow("service 9, sex not chosen") << "9"
                                               << ""
                                               << "30" << none << true << "";
    // The blanks are dropped before the code is compared: ' 13 ' is still the newborn service and
    // age 2 is refused.
    QTest::newRow("blanks around the code") << " 13 "
                                            << "M"
                                            << "2" << none << false << ServiceNewborn;
    // A code that is not a number meets none of the rules and is accepted without a box.
    QTest::newRow("a code in letters") << "MED"
                                       << "M"
                                       << "40" << none << true << "";
}

void tst_patientchecks::service()
{
    QFETCH(QString, code);
    QFETCH(QString, sex);
    QFETCH(QString, age);
    QFETCH(QList<ui::Answer>, answers);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    boxes().answers.assign(answers.begin(), answers.end());
    QCOMPARE(ValidateServiceForPatient(code, sex, age), accepted);
    // A row expects one box at most, so its text is a plain string and the empty one stands for no
    // box at all.
    QCOMPARE(boxes().texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
    // at(0) is within range here: the comparison above leaves the function unless exactly this one
    // box was shown.
    if (!shown.isEmpty())
        QCOMPARE(boxes().shown.at(0).icon,
                 shown == PatientCheckText::ServiceObstetricsAsk ? ui::Icon::Question : ui::Icon::Critical);
}

QTEST_MAIN(tst_patientchecks)
#include "tst_patientchecks.moc"
