// Every list, search and inbox that names patients shows a confidential admission's name masked
// to a clerk without View Patient Info (as the patient list masks it) and whole to a clerk with it,
// and the clerk's right is read from the rights stored for him now. A confidential patient is masked
// on every row of a list, the rows of his plain stays included.

#include "Seed.h"
#include "TestDb.h"

#include "handover/rules/MotherList.h"
#include "handover/rules/NewbornInbox.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/PatientSearch.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_DischargeNotices.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "rooms/rules/TransferRequests.h"
#include "services/UserUpdateLog.h"

#include <QtTest>

using namespace testsupport;

namespace {
// Each of the three name parts keeps its first character and its spaces, and its other letters
// become as many asterisks: DE GUZMAN gives D* ****** (GUZMAN's six letters are six asterisks),
// MARIA gives M**** and LUZ gives L**.
const QString kMasked = QStringLiteral("D* ******, M**** L**");
const QString kWhole = QStringLiteral("DE GUZMAN, MARIA LUZ");
} // namespace

// QtTest calls init() and cleanup() around every data row, so a row starts from the two admissions
// that init() seeds and sees nothing another row wrote. The _data functions run before init(), so
// they cannot use the members it fills.
class tst_confidentiallists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    // Runs after a failed row too, so the next init() starts without the old database.
    void cleanup() { m_db.reset(); }

    void listsMaskForAClerkWithoutTheRight_data();
    void listsMaskForAClerkWithoutTheRight();
    void theRightIsReadAsStored_data();
    void theRightIsReadAsStored();
    void roomListOrdersItsOccupantsAsItShowsThem();
    void aConfidentialPatientIsMaskedOnEveryRow_data();
    void aConfidentialPatientIsMaskedOnEveryRow();

private:
    // Usable between init() and cleanup() alone, as m_db is null outside them.
    QSqlDatabase db() const { return m_db->db(); }
    // The names a list shows of the confidential admission, and of the ordinary one, as "LAST, FIRST MIDDLE".
    QStringList listed(const QString& list, bool mayView) const;
    // What a list shows of the rows of one admission (its names, as the list shows them).
    QStringList rowsOf(const QString& list, bool mayView, const QString& idNum) const;
    std::unique_ptr<TestDb> m_db;
    // m_secret is the confidential patient's hospital number, m_secretID her admission and
    // m_plainID the ordinary patient's admission. They are filled anew by init(), since the
    // seeding hands out the numbers.
    QString m_secret, m_secretID, m_plainID;
};

// Seeds one confidential and one ordinary patient alike: same room, same service, a transfer
// request and a log row for both. What a list shows differently of them then comes from the
// confidential mark.
void tst_confidentiallists::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    // The lists are compared whole, so the database must hold no patients but those seeded here.
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    seed::room(db(), QStringLiteral("OB1"), QStringLiteral("NS3"), QStringLiteral("WRD"), 4);
    // Room 305 stays empty here. aConfidentialPatientIsMaskedOnEveryRow puts the plain stay in it,
    // and rowsOf() relies on her being its sole occupant.
    seed::room(db(), QStringLiteral("305"), QStringLiteral("NS3"), QStringLiteral("PRV"), 1);
    m_secret = seed::patient(db(), {.lastName = "DE GUZMAN", .firstName = "MARIA", .middleName = "LUZ", .sex = "F"});
    m_secretID = seed::admit(db(), m_secret, QStringLiteral("OB1"),
                             {.service = QStringLiteral("16"), .confidential = true});
    const QString plain = seed::patient(db(), {.lastName = "DELA CRUZ", .firstName = "ANA", .middleName = "REYES", .sex = "F"});
    m_plainID = seed::admit(db(), plain, QStringLiteral("OB1"), {.service = QStringLiteral("16")});
    for (const QString& id : {m_secretID, m_plainID}) {
        seed::roomTransferRequest(db(), id);
        // The hospital number and the date are copied from the admission itself, so the log row
        // cannot disagree with it. The values are bound in the order of the question marks: the
        // remark first, then the admission number.
        db::execute(db(),
                    QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                                   "Remarks, Module) SELECT HospNum, IDNum, AdmDate, '1001', ?, 'Quorvande' "
                                   "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                    {QStringLiteral("Edited"), id});
    }
    // Puts the confidential name inside free text, and in mixed case where the patient's record
    // has capitals, so that the update log must mask a name within a remark as well as in its own
    // column.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbAdmPatientInfoUpdate SET Remarks = ? WHERE IDNum = ?"),
                {QStringLiteral("Discharged De Guzman, Maria Luz (") + m_secretID + u')', m_secretID});
}

// A list name that matches no branch gives an empty result, which fails the comparison, so a
// mistyped name in the data rows does not pass.
QStringList tst_confidentiallists::listed(const QString& list, bool mayView) const
{
    QStringList names;
    if (list == u"Room Transfer Requests") {
        for (const QStringList& r : rooms::LoadRequestList(db(), mayView))
            names << r.at(rooms::colPatientName).trimmed();
    } else if (list == u"Mother List") {
        for (const handover::ConfinedMother& m : handover::LoadMotherList(db(), mayView))
            names << m.lastName + QStringLiteral(", ") + m.firstName + u' ' + m.middleName;
    } else if (list == u"New Admission search") {
        // Each by his whole last name: a clerk without the right finds a confidential patient by no less.
        for (const QString& last : {QStringLiteral("DE GUZMAN"), QStringLiteral("DELA CRUZ")})
            for (const classlib::FoundPatient& p : classlib::FindPatients(db(), {last, {}, {}}, 500, mayView).patients)
                names << p.lastName + QStringLiteral(", ") + p.firstName + u' ' + p.middleName;
    } else if (list == u"update log") {
        // The confidential admission adds two texts, her name and then her remark, while the
        // ordinary one adds the name alone. The expected list therefore has three entries, in that
        // order.
        for (const userupdatelog::Row& r : userupdatelog::Search(db(), {}, mayView)) {
            names << r.patientName;
            if (r.idNum == m_secretID)
                names << r.remarks;
        }
    }
    return names;
}

void tst_confidentiallists::listsMaskForAClerkWithoutTheRight_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("mayView");
    QTest::addColumn<QStringList>("names");
    // %1 stands for the admission number, which is not known until init() has seeded the
    // admission. The test function fills it in.
    const QString remarkMasked = QStringLiteral("Discharged D* ******, M**** L** (%1)");
    // Every list is asked for both clerks with the same rows, so the expected names differ by the
    // right alone, and the ordinary patient is whole for both.
    for (const bool mayView : {false, true}) {
        const QString name = mayView ? kWhole : kMasked;
        const char* who = mayView ? "with the right" : "without the right";
        QTest::addRow("Room Transfer Requests, %s", who) << "Room Transfer Requests" << mayView
                                                         << QStringList{name, "DELA CRUZ, ANA REYES"};
        QTest::addRow("Mother List, %s", who) << "Mother List" << mayView << QStringList{name, "DELA CRUZ, ANA REYES"};
        QTest::addRow("New Admission search, %s", who) << "New Admission search" << mayView
                                                       << QStringList{name, "DELA CRUZ, ANA REYES"};
        QTest::addRow("update log, %s", who)
            << "update log" << mayView
            << QStringList{name, mayView ? QStringLiteral("Discharged De Guzman, Maria Luz (%1)") : remarkMasked,
                           "DELA CRUZ, ANA REYES"};
    }
}

void tst_confidentiallists::listsMaskForAClerkWithoutTheRight()
{
    QFETCH(QString, list);
    QFETCH(bool, mayView);
    QFETCH(QStringList, names);
    // Texts without a %1 are left alone, since QString::arg() warns when it finds no place marker.
    // With the marker, "(%1)" becomes the admission number in brackets.
    for (QString& n : names)
        if (n.contains(u"%1"))
            n = n.arg(m_secretID);
    // Compares order and count too: a patient listed twice, left out or out of place fails like a
    // wrongly masked name.
    QCOMPARE(listed(list, mayView), names);
}

void tst_confidentiallists::theRightIsReadAsStored_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("holds");
    QTest::newRow("none stored") << QString() << false;
    // The rights are stored as numbers set apart by bars. Here 8, the number of View Patient Info,
    // is not among them.
    QTest::newRow("other rights") << "|1|3|9|18" << false;
    QTest::newRow("View Patient Info") << "|3|8" << true;
    // Blanks around a number must not hide it.
    QTest::newRow("with blanks") << "|3| 8 " << true;
    // Both numbers contain the digit 8, so a search for it inside the text would wrongly find the
    // right. The numbers have to be compared whole.
    QTest::newRow("18 is not 8") << "|18|80" << false;
}

void tst_confidentiallists::theRightIsReadAsStored()
{
    QFETCH(QString, rights);
    QFETCH(bool, holds);
    seed::clerk(db(), QStringLiteral("1003"), QStringLiteral("pass1003"));
    // With no rights given nothing is saved at all, so the first row tests a clerk who has no
    // stored rights, not one with an empty entry.
    if (!rights.isEmpty())
        Patient_Data::sp_Adm_SaveUserRights(db(), QStringLiteral("1003"), rights, QStringLiteral("1001"));
    QCOMPARE(confidential::HoldsViewRight(db(), QStringLiteral("1003")), holds);
    // Follows the stored right through to the name shown: the same answer that HoldsViewRight must
    // give decides here between the whole and the masked name.
    QCOMPARE(confidential::ShownName(QStringLiteral("DE GUZMAN"), true, holds), holds ? "DE GUZMAN" : "D* ******");
    // A patient who is not confidential is shown whole even to a clerk without the right.
    QCOMPARE(confidential::ShownName(QStringLiteral("DE GUZMAN"), false, false), QStringLiteral("DE GUZMAN"));
}

// The room list masks a confidential occupant for every clerk and names a room's occupants in the
// order of what it shows: D* ****** before DAVID, not between DAVID and DELA CRUZ where DE GUZMAN
// would stand.
void tst_confidentiallists::roomListOrdersItsOccupantsAsItShowsThem()
{
    // Admitted last, so the expected order differs from the order of admission (DE GUZMAN, DELA
    // CRUZ, DAVID) as well as from the order of the real names.
    seed::admit(db(), seed::patient(db(), {.lastName = "DAVID", .firstName = "ANA", .sex = "F"}), QStringLiteral("OB1"),
                {.service = QStringLiteral("16")});
    const Patient_Data::ResultRows rooms =
        Patient_Data::sp_Adm_LoadRooms(db(), QString(), QString(), QStringLiteral("OB1"), QStringLiteral("Y"));
    // The list has one row for a room, however many patients lie in it. Its column 6 joins their
    // names with semicolons and leaves out the middle names.
    QCOMPARE(rooms.rows.size(), 1);
    QCOMPARE(rooms.rows.at(0).at(6), QStringLiteral("D* ******, M****; DAVID, ANA; DELA CRUZ, ANA"));
}

// The first four lists take no right, so mayView does not reach them. An unknown list name gives
// an empty result, which the caller reports as a failure.
QStringList tst_confidentiallists::rowsOf(const QString& list, bool mayView, const QString& idNum) const
{
    QStringList shown;
    if (list == u"room list") {
        // A row here is a room, not an admission, so it cannot be picked by idNum.
        for (const QStringList& r :
             Patient_Data::sp_Adm_LoadRooms(db(), QString(), QString(), QStringLiteral("305"), QStringLiteral("Y"))
                 .rows)
            shown << r.at(6);
    } else if (list == u"room status") {
        for (const Patient_Data::RoomOccupant& o : Patient_Data::sp_Adm_GetRoomStatus(db(), QStringLiteral("305")))
            if (o.idNum == idNum)
                shown << o.patientName;
    } else if (list == u"discharge orders") {
        for (const Patient_Data::DischargeNoticeRow& r : Patient_Data::sp_Adm_LoadDischargeNotice(db()))
            if (r.IdNum == idNum)
                shown << r.PatientName;
    } else if (list == u"discharge status board") {
        for (const QVariantList& r : Patient_Data::sp_Adm_CheckDischargeStatus(db()).rows)
            if (r.at(2).toString() == idNum)
                shown << r.at(1).toString();
    } else if (list == u"Room Transfer Requests") {
        for (const QStringList& r : rooms::LoadRequestList(db(), mayView))
            if (r.at(rooms::colIDNum) == idNum)
                shown << r.at(rooms::colPatientName);
    } else if (list == u"Mother List") {
        for (const handover::ConfinedMother& m : handover::LoadMotherList(db(), mayView))
            if (m.idNum == idNum)
                shown << m.lastName + QStringLiteral(", ") + m.firstName + u' ' + m.middleName;
    } else if (list == u"newborn inbox") {
        // Gives two texts for a registration, the newborn's own name and the mother's name as
        // typed, and both have to be masked. The row is found by the mother's admission, not the
        // newborn's.
        for (const handover::NewbornRegistration& r : handover::pendingRegistrations(db(), mayView))
            if (r.MotherIDnum == idNum)
                shown << r.LastName + QStringLiteral(", ") + r.Firstname << r.NameofMother;
    } else if (list == u"update log") {
        for (const userupdatelog::Row& r : userupdatelog::Search(db(), {}, mayView))
            if (r.idNum == idNum)
                shown << r.patientName;
    }
    return shown;
}

// BAUTISTA, LEONORA QUIMPO is confidential now by her latest admission; her stay in room 305, still
// confined, is plain. Every list that names that stay masks her as it masks a confidential admission
// (for every clerk, or for a clerk without View Patient Info, as the list masks), so that no list
// shows her whole beside her own masked row; her newborn and the mother's name the nursery typed
// with her.
void tst_confidentiallists::aConfidentialPatientIsMaskedOnEveryRow_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("mayView");
    QTest::addColumn<bool>("masked");
    for (const bool mayView : {false, true}) {
        const char* who = mayView ? "with the right" : "without the right";
        // These lists mask for every clerk, so masked is true in both rounds.
        for (const char* list : {"room list", "room status", "discharge orders", "discharge status board"})
            QTest::addRow("%s, %s", list, who) << QString::fromLatin1(list) << mayView << true;
        // These lists read the clerk's right, so masked is the opposite of mayView.
        for (const char* list : {"Room Transfer Requests", "Mother List", "newborn inbox", "update log"})
            QTest::addRow("%s, %s", list, who) << QString::fromLatin1(list) << mayView << !mayView;
    }
}

void tst_confidentiallists::aConfidentialPatientIsMaskedOnEveryRow()
{
    QFETCH(QString, list);
    QFETCH(bool, mayView);
    QFETCH(bool, masked);
    // The dates are counted from the database server's clock, not from this machine's.
    const QDateTime now = db::serverNow(db());
    const QString her =
        seed::patient(db(), {.lastName = "BAUTISTA", .firstName = "LEONORA", .middleName = "QUIMPO", .sex = "F"});
    const QString plainID =
        seed::admit(db(), her, QStringLiteral("305"), {.admDate = now.addDays(-3), .service = QStringLiteral("16")});
    const QString latestID =
        seed::admit(db(), her, QStringLiteral("OB1"),
                    {.admDate = now.addDays(-1), .service = QStringLiteral("16"), .confidential = true});
    // Her later stay ends, which leaves the plain one as her sole confined stay. Her confidential
    // mark has to outlast the discharge, which the next check makes sure of before any list is
    // read.
    seed::discharge(db(), latestID, now.addSecs(-3600));
    QVERIFY(Patient_Data::IsConfidentialPatient(db(), her));
    seed::roomTransferRequest(db(), plainID, {.newRoom = QStringLiteral("OB1")});
    seed::dischargeNotice(db(), plainID, {.noticeDate = now});
    // The newborn carries her last name, so showing it whole would give her away as the typed
    // mother's name would.
    seed::newbornRegistration(db(), {.lastName = QStringLiteral("BAUTISTA"),
                                     .motherIdNum = plainID,
                                     .nameOfMother = QStringLiteral("BAUTISTA, LEONORA QUIMPO")});
    db::execute(db(),
                QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                               "Remarks, Module) VALUES (?, ?, ?, '1001', 'Edited', 'Quorvande')"),
                {her, plainID, db::toDb(now)});

    // Asks for the plain stay's rows. The confidential admission's own rows are not what is tested
    // here.
    const QStringList shown = rowsOf(list, mayView, plainID);
    QVERIFY2(!shown.isEmpty(), qPrintable(list));
    // BAUTISTA has eight letters, so its mask is B and seven asterisks. The two checks go
    // together: a text with neither form, such as a blank name, fails, and so does one that shows
    // both.
    for (const QString& text : shown) {
        QVERIFY2(text.contains(u"B*******") == masked, qPrintable(text));
        QVERIFY2(text.contains(u"BAUTISTA") == !masked, qPrintable(text));
    }
}

QTEST_MAIN(tst_confidentiallists)
#include "tst_confidentiallists.moc"
