// The end of an admission save without the window: the hand-over requests closed once (also when two
// workstations admit one request at once), the diet order once per save, the newborn's baby log, the
// audit text, the clinical history and its first vital-sign entry, the master
// record's versions, the photo store and the patient-problem label.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/ClinicalHistory.h"
#include "admission/rules/HandOverClosing.h"
#include "admission/rules/MasterVersions.h"
#include "admission/rules/PatientPhoto.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_HandOver.h"
#include "platform/db/procedures/Station.h"

#include <QMutex>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
using namespace admission;

namespace {

// The tests write records under this number mostly without seeding an admission for it. The
// expected audit texts spell it out, so changing it means changing them as well.
const QString kIDNum = QStringLiteral("00026301");
const QDateTime kAdmitted(QDate(2026, 12, 13), QTime(9, 30, 0));

QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Runs work in a transaction that commits.
template <typename Work> void committed(const QSqlDatabase& d, Work&& work)
{
    // If work throws, commit() is not reached and the transaction rolls back. A QVERIFY that fails
    // inside work only leaves the lambda, so the commit still follows and the test goes on after
    // it.
    db::Transaction tx(d);
    work();
    tx.commit();
}

QByteArray pngBytes()
{
    // The 8-byte signature and an IHDR chunk are all the store looks at (its size counted from the
    // literal: the chunk ends with its three last flags, 29 bytes in all).
    static const char png[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0";
    // The length has to be given because the bytes contain zeros. Built from the pointer alone,
    // the array would stop at the first zero, after the 8 bytes of the signature. The literal
    // takes 30 bytes with its terminator, so 29 are kept.
    return QByteArray(png, sizeof png - 1);
}

} // namespace

// Each test function and each data row gets a database of its own with the tables but no seeded
// rows. This is why several checks can count a whole table without a condition.
class tst_HandOver : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QSqlDatabase db() const { return m_db->db(); }

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        QUORVANDE_REQUIRE_ENGINE();
    }
    void init() { m_db = std::make_unique<TestDb>(TestDb::SchemaOnly); }
    void cleanup() { m_db.reset(); }

    // ---- hand-over requests ----

    void handOverRequestClosedOnlyWhileOpen_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("closes");
        QTest::newRow("waiting") << QString() << true;
        QTest::newRow("served already") << QStringLiteral("S") << false;
        QTest::newRow("revoked") << QStringLiteral("R") << false;
        // The dash is not a status that gets stored. It tells the test to seed no request at all.
        QTest::newRow("no request") << QStringLiteral("-") << false;
    }
    // Closing is tried once in each state. Only a request without a status may be closed; every
    // other state has to raise the same exception.
    void handOverRequestClosedOnlyWhileOpen()
    {
        QFETCH(QString, status);
        QFETCH(bool, closes);
        const QString hospNum = seed::patient(db());
        if (status != u"-")
            seed::admissionRequest(db(), hospNum, {.opdIdNum = QStringLiteral("ER-1"), .recordStatus = status});
        db::Transaction tx(db());
        if (!closes) {
            // A request served, revoked or absent cannot be told apart by the caller: all three
            // mean that the save must not go on.
            QVERIFY_THROWS_EXCEPTION(RequestAlreadyTaken,
                                     CloseHandOverRequest(db(), QStringLiteral("ER-1"), kIDNum, "1001", "201a"));
            // Leaves without a commit, so the transaction opened above is rolled back.
            return;
        }
        // The room is given with blanks and a small letter on purpose. It is stored trimmed and in
        // capitals, so " 201a " becomes 201A.
        CloseHandOverRequest(db(), QStringLiteral("ER-1"), kIDNum, QStringLiteral("1001"), QStringLiteral(" 201a "));
        tx.commit();
        QSqlQuery q =
            db::exec(db(), QStringLiteral("SELECT RecordStatus, IDNum, AdmittedBy, RoomID, AdmDate FROM "
                                          "Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = 'ER-1'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S"));
        QCOMPARE(q.value(1).toString(), kIDNum);
        QCOMPARE(q.value(2).toString(), QStringLiteral("1001"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("201A"));
        // The call is given no date and no clock is fixed in these tests, so only the presence of
        // a valid date can be checked.
        QVERIFY(db::fromDb(q.value(4)).isValid());
        q.finish();
    }

    // For these registrations X is the waiting state, and accepting one turns it into O. The
    // emergency-room requests use other values: none while waiting and S once served.
    void newbornRegistrationAcceptedOnlyWhileWaiting_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("accepts");
        QTest::newRow("waiting") << QStringLiteral("X") << true;
        QTest::newRow("accepted already") << QStringLiteral("O") << false;
        QTest::newRow("revoked") << QStringLiteral("R") << false;
    }
    void newbornRegistrationAcceptedOnlyWhileWaiting()
    {
        QFETCH(QString, status);
        QFETCH(bool, accepts);
        const QString reg = seed::newbornRegistration(db(), {.status = status});
        db::Transaction tx(db());
        if (!accepts) {
            QVERIFY_THROWS_EXCEPTION(RequestAlreadyTaken, AcceptNewbornRegistration(db(), reg, kAdmitted));
            // A number without any registration is refused in the same way as one already accepted
            // or revoked.
            QVERIFY_THROWS_EXCEPTION(RequestAlreadyTaken,
                                     AcceptNewbornRegistration(db(), QStringLiteral("NB-NONE"), kAdmitted));
            return;
        }
        AcceptNewbornRegistration(db(), reg, kAdmitted);
        tx.commit();
        QCOMPARE(text(db(), "SELECT Status FROM Station.tbNewBornRegistration WHERE IDNum = ?", {reg}),
                 QStringLiteral("O"));
        // The acceptance time is the admission time handed in, not the moment of the call, so it
        // can be compared exactly.
        QCOMPARE(db::fromDb(db::scalar(
                     db(), "SELECT AcceptedDateTime FROM Station.tbNewBornRegistration WHERE IDNum = ?", {reg})),
                 kAdmitted);
    }

    // Two workstations admit the same request at once: one closes it, the other's save is refused
    // and rolled back (its admission number nowhere in the request).
    void twoWorkstationsNeverAdmitOneRequestTwice_data()
    {
        QTest::addColumn<bool>("newborn");
        QTest::newRow("emergency-room request") << false;
        QTest::newRow("newborn registration") << true;
    }
    void twoWorkstationsNeverAdmitOneRequestTwice()
    {
        QFETCH(bool, newborn);
        const QString hospNum = seed::patient(db());
        // Both kinds of request are seeded in either row, and the flag decides which one the two
        // workstations compete for.
        seed::admissionRequest(db(), hospNum, {.opdIdNum = QStringLiteral("ER-7")});
        const QString reg = seed::newbornRegistration(db());
        // The two workers run at the same time and both write to the lists below, so each append
        // is made under this lock.
        QMutex lock;
        QStringList closedBy, refused;
        // Starts at zero, so the second worker blocks on it until the first releases it.
        QSemaphore firstHolds;
        // Each worker gets its own connection d and its index w, 0 or 1. The order is forced: the
        // first closes the request, lets the second start, waits until it is stuck on the lock,
        // and only then commits.
        const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& d, int w) {
            if (w == 1)
                firstHolds.acquire(); // the first has closed the request and not yet committed
            // The index becomes the last digit, 00026400 for the first worker and 00026401 for the
            // second, so the lists show who won.
            const QString idNum = QStringLiteral("0002640%1").arg(w);
            try {
                db::Transaction tx(d);
                if (newborn)
                    AcceptNewbornRegistration(d, reg, kAdmitted);
                else
                    CloseHandOverRequest(d, QStringLiteral("ER-7"), idNum, QStringLiteral("100%1").arg(w), "201");
                if (w == 0) {
                    // Created before the second worker is let go, so the watch is already in place
                    // when the waiting begins.
                    const LockWaitWatch watch;
                    firstHolds.release();
                    // Without this wait the first might commit before the second had even tried.
                    // The two saves would then run one after the other, and the test would pass
                    // without showing the overlap it is about.
                    if (!watch.anotherWaits(d)) // the second tries meanwhile
                        throw std::runtime_error("the second workstation never waited for the first");
                }
                // The commit ends the second worker's wait. It then finds the request closed and
                // gets RequestAlreadyTaken instead of closing it again.
                tx.commit();
                QMutexLocker l(&lock);
                // Entered only after the commit has succeeded, so the list holds finished
                // admissions and not mere attempts.
                closedBy << idNum;
            } catch (const RequestAlreadyTaken&) {
                // Only this exception counts as a refusal. A lock timeout or another database
                // error is not caught here and does not pass for one.
                QMutexLocker l(&lock);
                refused << idNum;
            }
        });
        // Checked first, because an error in a worker would also upset the lists, and its message
        // says more than a failed comparison.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(closedBy, QStringList{QStringLiteral("00026400")});
        QCOMPARE(refused, QStringList{QStringLiteral("00026401")});
        // The newborn's registration is checked by its status alone. The emergency-room request
        // also stores the admission number, which must be the first worker's.
        if (newborn)
            QCOMPARE(text(db(), "SELECT Status FROM Station.tbNewBornRegistration WHERE IDNum = ?", {reg}),
                     QStringLiteral("O"));
        else
            QCOMPARE(text(db(), "SELECT IDNum FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = 'ER-7'"),
                     QStringLiteral("00026400"));
    }

    // ---- diet orders ----

    // One order per save: an edit that keeps the diet sends none, a changed diet one more.
    void dietOrderOncePerSave()
    {
        const QString hospNum = seed::patient(db());
        const QString orders = QStringLiteral("SELECT COUNT(*) FROM Station.tbDietCommunication WHERE IDNum = ?");
        committed(db(), [&] {
            // The return value tells whether an order was sent. A first diet gives true and writes
            // three things, checked below: the order, a history row, and the diet on the
            // admission.
            QVERIFY(Patient_Data::sp_Adm_DietaryCommunication(db(), "2", hospNum, kIDNum, "LS", kAdmitted, "NO SALT",
                                                              "1001"));
        });
        QCOMPARE(count(db(), orders, {kIDNum}), 1);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Station.tbDietHistory WHERE IDNum = ?", {kIDNum}), 1);
        QCOMPARE(text(db(), "SELECT DietID FROM Patient_Data.tbPatient2 WHERE IDNum = ?", {kIDNum}), "LS");
        committed(db(), [&] {
            // The same diet with blanks around it counts as unchanged, because the code is trimmed
            // before it is compared. The call returns false and the number of orders stays at 1.
            QVERIFY(!Patient_Data::sp_Adm_DietaryCommunication(db(), "1", hospNum, kIDNum, " LS ", kAdmitted, "NO SALT",
                                                               "1001"));
        });
        QCOMPARE(count(db(), orders, {kIDNum}), 1);
        committed(db(), [&] {
            // LS to DB is a real change, so a second order is added and the first one stays in the
            // table.
            QVERIFY(Patient_Data::sp_Adm_DietaryCommunication(db(), "1", hospNum, kIDNum, "DB", kAdmitted, "", "1001"));
        });
        QCOMPARE(count(db(), orders, {kIDNum}), 2);
        // With two orders stored for the same time of admission, the latest one must be the one
        // sent last.
        QCOMPARE(Station::LatestDietOrder(db(), kIDNum).DietID, QStringLiteral("DB"));
    }

    // ---- newborn records ----

    void babyLogOnePerAdmission_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("sick") << "N"
                              << "SickBaby";
        QTest::newRow("well") << "Y"
                              << "WellBaby";
        QTest::newRow("untagged") << ""
                                  << "";
    }
    // Saves twice in one transaction, first with a different tag, so the second call meets a row
    // that has to be changed and not merely repeated.
    void babyLogOnePerAdmission()
    {
        QFETCH(QString, tag);
        QFETCH(QString, remarks);
        committed(db(), [&] {
            // Picks a tag that differs from the row's own: Y for N, and N for both Y and the empty
            // tag. In the untagged row the log first reads SickBaby and must end up empty.
            Patient_Data::sp_Adm_SaveAdmitBabyLogs(db(), "000777", kIDNum, tag == u"N" ? "Y" : "N");
            Patient_Data::sp_Adm_SaveAdmitBabyLogs(db(), "000777", kIDNum, tag);
        });
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbAdmAdmitBabyLogs WHERE Hospnum = '000777'"), 1);
        // An empty remark has to be stored as an empty text. A NULL would read <null> here and
        // fail.
        QCOMPARE(text(db(), "SELECT Remarks FROM Patient_Data.tbAdmAdmitBabyLogs WHERE IDNum = ?", {kIDNum}), remarks);
    }

    // ---- the audit text ----

    void auditText_data()
    {
        QTest::addColumn<bool>("newAdmission");
        QTest::addColumn<bool>("newPatient");
        QTest::addColumn<bool>("fromER");
        QTest::addColumn<QString>("changeLog");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("expected");
        // The phrase carries a blank at both ends. After a new hospital number this gives two
        // blanks in a row, after the ER number only one, and the expected texts keep that spacing.
        const QString reg = QStringLiteral(" Registered with AdmNumber 00026301 ");
        QTest::newRow("new patient") << true << true << false << "" << false
                                     << "Created Hospnum 000101  Registered with AdmNumber 00026301 ";
        QTest::newRow("known patient") << true << false << false << "" << false << reg;
        QTest::newRow("from the ER") << true << false << true << "" << false << "From ER with OPDNum ER-5" + reg;
        QTest::newRow("edit with changes") << false << false << false << "Weight from `3` to `4`\r\n"
                                           << false << "Updated Weight from `3` to `4`\r\n";
        // A change log of only blanks and line breaks counts as no change, so the audit text is
        // empty and not a lone Updated.
        QTest::newRow("edit without changes") << false << false << false << " \r\n" << false << "";
        // The note on the expired accreditation follows the change log after its line break, with
        // one blank before the name.
        QTest::newRow("edit, accreditation expired")
            << false << false << false << "A from `1` to `2`\r\n"
            << true << "Updated A from `1` to `2`\r\n SANTOS, MARIA proceeded expired Accreditation for Doctor D01";
    }
    void auditText()
    {
        QFETCH(bool, newAdmission);
        QFETCH(bool, newPatient);
        QFETCH(bool, fromER);
        QFETCH(QString, changeLog);
        QFETCH(bool, expired);
        QFETCH(QString, expected);
        // The fields are filled by position. Several neighbours share a type, so changing their
        // order in AuditInput would still compile and put values in the wrong places.
        AuditInput in{newAdmission, newPatient, fromER,  "000101",        kIDNum,
                      "ER-5",       changeLog,  expired, "SANTOS, MARIA", "D01"};
        QCOMPARE(AuditText(in), expected);
    }

    // ---- clinical history and first vital signs ----

    void clinicalHeaderWrittenAndTracked()
    {
        QString lines;
        // Saving an empty header still creates the row, with the medico-legal mark stored as N.
        // The second save below therefore changes an existing row.
        committed(db(), [&] { SaveClinicalHeader(db(), kIDNum, {}, lines); });
        QCOMPARE(text(db(), "SELECT MedicoLegal FROM Patient_Data.tbPatientHistory WHERE IDNum = ?", {kIDNum}), "N");
        // The writer appends to the text it is given, so it is emptied here to leave only the
        // lines of the second save.
        lines.clear();
        // The blanks around the diagnosis are trimmed and its apostrophe is stored as a backquote,
        // which is why the text read back differs from the one given.
        ClinicalHeader h{
            .AdmDiagnosis = QStringLiteral("  PATIENT'S FEVER "), .MedicoLegal = true, .Height = QStringLiteral("170")};
        committed(db(), [&] { SaveClinicalHeader(db(), kIDNum, h, lines); });
        const auto back = LoadClinicalHeader(db(), kIDNum);
        QCOMPARE(back->AdmDiagnosis, QStringLiteral("PATIENT`S FEVER"));
        QVERIFY(back->MedicoLegal);
        // One line is written for each field that changed, with the old and the new value, ending
        // in a line break. The fields left empty in both saves do not appear.
        QCOMPARE(lines, QStringLiteral("AdmDiagnosis from `` to `PATIENT`S FEVER`\r\nMedicoLegal from `N` to `Y`\r\n"
                                       "Height from `` to `170`\r\n"));
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbPatientHistory"), 1);
    }

    void medicoLegalReadsOnlyExactY_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("y") << "y" << false;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
    }
    void medicoLegalReadsOnlyExactY()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        // Inserted directly, not through SaveClinicalHeader, because that takes a yes or no and
        // could not store a small y or an empty text.
        db::execute(db(), "INSERT INTO Patient_Data.tbPatientHistory (IDNum, MedicoLegal) VALUES (?, ?)",
                    {kIDNum, stored});
        QCOMPARE(LoadClinicalHeader(db(), kIDNum)->MedicoLegal, ticked);
    }

    // Saving again never adds a further entry, dated or not; nursing entries stay untouched.
    void savingAgainKeepsOneFirstEntry_data()
    {
        QTest::addColumn<QString>("dateText");
        QTest::newRow("no date") << QString();
        QTest::newRow("not a date") << QStringLiteral("later");
        QTest::newRow("dated") << QStringLiteral("12/13/2026 09:40:00 AM");
    }
    // Saves the same entry twice with number 0, as a form would that was shown no entry, and puts
    // a nursing entry in between.
    void savingAgainKeepsOneFirstEntry()
    {
        QFETCH(QString, dateText);
        VitalSignEntry e{.NInitial = QStringLiteral("RN"), .RespRate = QStringLiteral("20"), .BP = "120/80"};
        QString lines;
        qint64 first = 0;
        committed(db(), [&] { first = SaveFirstVitalSigns(db(), kIDNum, 0, e, dateText, lines); });
        // Creation is logged like a change, from empty to the value, so the initials appear here
        // although later saves leave them alone.
        QVERIFY(lines.contains(QStringLiteral("NInitial from `` to `RN`")));
        // A nursing station's own undated entry meanwhile.
        db::execute(db(), "INSERT INTO Station.tbNurseVitalSigns (IDNum, BP) VALUES (?, '110/70')", {kIDNum});
        e.BP = QStringLiteral("130/85");
        // These other initials must have no effect: they belong to the creation of the entry, so
        // they are neither stored nor logged by the second save.
        e.NInitial = QStringLiteral("XX");
        lines.clear();
        qint64 second = 0;
        // The number is 0 again, so the writer has to find the earlier entry by itself. In the
        // undated rows the nursing entry has no date either, so the missing date alone cannot tell
        // the two apart.
        committed(db(), [&] { second = SaveFirstVitalSigns(db(), kIDNum, 0, e, dateText, lines); });
        QCOMPARE(second, first);
        QCOMPARE(lines, QStringLiteral("BP from `120/80` to `130/85`\r\n"));
        // Two rows in all: the form's one entry and the nursing station's. A third would mean that
        // the second save had added one.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Station.tbNurseVitalSigns WHERE IDNum = ?", {kIDNum}), 2);
        const auto shown = LoadFirstVitalSigns(db(), kIDNum);
        QVERIFY(shown);
        QCOMPARE(shown->TransNum, first);
        QCOMPARE(shown->NInitial, QStringLiteral("RN")); // kept from the entry's creation
        // Only the row starting with 12/ carries a real date. The text "later" is not refused; the
        // entry is saved without a date, just as with an empty text.
        QCOMPARE(shown->TransDate.isValid(), dateText.startsWith(u"12/"));
    }

    // The entry the form showed is the one written, even when an earlier-dated entry came meanwhile;
    // its date and initials stay.
    void shownEntryIsWrittenByItsNumber()
    {
        db::execute(db(),
                    "INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, BP) VALUES "
                    "(?, '2026-12-13 10:00:00', 'AB', '100/60')",
                    {kIDNum});
        const auto shown = LoadFirstVitalSigns(db(), kIDNum);
        QVERIFY(shown);
        // The date shows the month and day in two digits and the hour on the twelve-hour clock
        // with AM or PM.
        QCOMPARE(VitalSignDateText(shown->TransDate), QStringLiteral("12/13/2026 10:00:00 AM"));
        // Dated two hours before the shown entry. If the writer looked for the earliest entry
        // again and ignored the number it is given, it would now hit this one.
        db::execute(db(),
                    "INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, BP) VALUES "
                    "(?, '2026-12-13 08:00:00', 'CD', '90/60')",
                    {kIDNum});
        QString lines;
        committed(db(), [&] {
            // Passes the number of the shown entry together with other initials and another date.
            // Only the blood pressure may change.
            SaveFirstVitalSigns(db(), kIDNum, shown->TransNum, {.NInitial = "ZZ", .BP = "105/70"}, "01/01/2020", lines);
        });
        QSqlQuery q = db::exec(db(), "SELECT NInitial, BP, TransDate FROM Station.tbNurseVitalSigns WHERE TransNum = ?",
                               {shown->TransNum});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AB"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("105/70"));
        QCOMPARE(db::fromDb(q.value(2)), QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        q.finish();
        // The earlier entry still has its own reading, so the save touched one row only.
        QCOMPARE(text(db(), "SELECT BP FROM Station.tbNurseVitalSigns WHERE NInitial = 'CD'"), "90/60");
    }

    // The two history writers demand an open transaction, so that their rows cannot remain if the
    // rest of the save fails.
    void historyWritersRefuseOutsideTheSave()
    {
        QString lines;
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveClinicalHeader(db(), kIDNum, {}, lines));
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveFirstVitalSigns(db(), kIDNum, 0, {}, {}, lines));
        // Opened so that the two refusals below have to come from the values themselves and not
        // from a missing transaction.
        db::Transaction tx(db());
        // NEW is no admission number. The writer refuses it even inside a transaction, so no
        // history row is stored under it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveClinicalHeader(db(), QStringLiteral("NEW"), {}, lines));
        // A value longer than its column fails the write (and so the save), nothing is cut.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveClinicalHeader(db(), kIDNum, {.Height = QString(30, u'9')}, lines));
    }

    // ---- master-record versions ----

    void versionAddedThenOverwritten()
    {
        // Versions are kept per hospital number and admission number. The steps below copy for the
        // first time, copy again for the same admission, and then copy for another one.
        const QString hospNum = seed::patient(db(), {.lastName = QStringLiteral("SANTOS")});
        db::execute(db(), "INSERT INTO Patient_Data.tbMaster2 (HospNum, Mother) VALUES (?, 'ANA')", {hospNum});
        QStringList log;
        // Collects the lines that the copy reports through its callback. This test only passes it
        // along.
        const auto note = [&](const QString& l) { log << l; };
        QVERIFY(CopyMasterVersion(db(), hospNum, kIDNum, "tbMaster", note));
        QVERIFY(CopyMasterVersion(db(), hospNum, kIDNum, "tbMaster2", note));
        // The column VER holds the admission number, so a version is found by the patient and the
        // admission together.
        QCOMPARE(text(db(), "SELECT LastName FROM Patient_Data.tbMasterHist WHERE HospNum = ? AND VER = ?",
                      {hospNum, kIDNum}),
                 "SANTOS");
        QCOMPARE(text(db(), "SELECT Mother FROM Patient_Data.tbMaster2Hist WHERE HospNum = ? AND VER = ?",
                      {hospNum, kIDNum}),
                 "ANA");
        db::execute(db(), "UPDATE Patient_Data.tbMaster SET LastName = 'SANTOS-REYES' WHERE HospNum = ?", {hospNum});
        QVERIFY(CopyMasterVersion(db(), hospNum, kIDNum, "tbMaster", note));
        // Still one row after the second copy: the version of this admission was overwritten with
        // the new last name, not added beside the old one.
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {hospNum}), 1);
        QCOMPARE(text(db(), "SELECT LastName FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {hospNum}),
                 "SANTOS-REYES");
        // Another admission keeps its own version.
        QVERIFY(CopyMasterVersion(db(), hospNum, "00026302", "tbMaster", note));
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {hospNum}), 2);
        // No master row: no version.
        QVERIFY(!CopyMasterVersion(db(), "999999", kIDNum, "tbMaster", note));
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbMasterHist WHERE HospNum = '999999'"), 0);
        // The table exists, but it is not one of the master tables that have versions, so the copy
        // refuses it instead of returning false.
        QVERIFY_THROWS_EXCEPTION(db::DbError, CopyMasterVersion(db(), hospNum, kIDNum, "tbPatient", note));
    }

    // A master column the history table lacks is added to it and filled by the same copy.
    void historyTableGrowsWithTheMaster()
    {
        const QString hospNum = seed::patient(db());
        // The column is added to the master only, so the history table differs from it when the
        // copy starts.
        db::exec(db(), "ALTER TABLE Patient_Data.tbMaster ADD COLUMN NickName VARCHAR(30) NULL");
        db::execute(db(), "UPDATE Patient_Data.tbMaster SET NickName = 'JUNJUN' WHERE HospNum = ?", {hospNum});
        QStringList log;
        QVERIFY(CopyMasterVersion(db(), hospNum, kIDNum, "tbMaster", [&](const QString& l) { log << l; }));
        QVERIFY(db::columnExists(db(), "Patient_Data.tbMasterHist", "NickName"));
        QCOMPARE(text(db(), "SELECT NickName FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {hospNum}), "JUNJUN");
        // The new column has to be named in the report. Letter case is ignored because some
        // engines fold unquoted names to small letters.
        QVERIFY2(log.join(u'\n').contains(QStringLiteral("NickName"), Qt::CaseInsensitive),
                 qPrintable(log.join(u'\n')));
    }

    // A value wider than the history column is kept whole (the column is widened where the engine
    // limits it).
    void wideValueKeptWhole()
    {
        const QString hospNum = seed::patient(db());
        db::exec(db(), "ALTER TABLE Patient_Data.tbMaster ADD COLUMN Nick2 VARCHAR(200) NULL");
        db::exec(db(), "ALTER TABLE Patient_Data.tbMasterHist ADD COLUMN Nick2 VARCHAR(5) NULL");
        // 120 characters fit the master's 200 but not the history's 5, so a copy that left the
        // column as it is would either fail or lose 115 of them.
        const QString wide(120, u'W');
        db::execute(db(), "UPDATE Patient_Data.tbMaster SET Nick2 = ? WHERE HospNum = ?", {wide, hospNum});
        // The callback is left out here, so a caller that does not need the report can do without
        // it.
        QVERIFY(CopyMasterVersion(db(), hospNum, kIDNum, "tbMaster"));
        QCOMPARE(text(db(), "SELECT Nick2 FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {hospNum}), wide);
    }

    // ---- the photo ----

    void photoReplacedNeverDoubled()
    {
        // Month, day and hour are all below ten, which makes the stored text show that none of
        // them gets a leading zero: 3/5/26 9:07.
        const QDateTime at(QDate(2026, 3, 5), QTime(9, 7));
        // A photo under another number, put in directly. Neither storing nor deleting for kIDNum
        // may touch it, which the count near the end confirms.
        db::execute(db(),
                    "INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, FileType, DbImage) "
                    "VALUES ('tbMaster', 'PatientImages', '00099999', '.jpeg', ?)",
                    {QByteArray("\xFF\xD8\xFF other")});
        committed(db(), [&] { StorePhoto(db(), kIDNum, QByteArray("\xFF\xD8\xFF first"), at); });
        // The second picture differs in content and format from the first, so reading it back
        // proves that the row was replaced.
        committed(db(), [&] { StorePhoto(db(), kIDNum, pngBytes(), at); });
        QSqlQuery q = db::exec(db(),
                               "SELECT FileType, ImgNote, TransDate, DbImage, FileSize FROM Patient_Files.tbdbimage "
                               "WHERE TableName = 'tbMaster' AND FieldName = 'PatientImages' AND IDKEY = ?",
                               {kIDNum});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral(".jpeg"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Image"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("3/5/26 9:07"));
        QCOMPARE(q.value(3).toByteArray(), pngBytes());
        // The size is the number of bytes of the second picture, 29, and not that of the one it
        // replaced.
        QCOMPARE(q.value(4).toString(), QString::number(pngBytes().size()));
        QVERIFY(!q.next());
        QCOMPARE(LoadPhoto(db(), kIDNum), pngBytes());
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Files.tbdbimage WHERE IDKEY = '00099999'"), 1);
        // Returns the number of rows removed, so deleting again gives 0 and no error.
        QCOMPARE(DeletePhoto(db(), kIDNum), 1);
        QCOMPARE(DeletePhoto(db(), kIDNum), 0);
        // A missing photo loads as empty bytes, so callers have to test for emptiness and need not
        // expect an exception.
        QVERIFY(LoadPhoto(db(), kIDNum).isEmpty());
    }

    // An empty problem means that the file is accepted. Otherwise the text has to occur somewhere
    // in the message, which may say more.
    void photoFileRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("png") << pngBytes() << QString();
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0 jfif") << QString();
        QTest::newRow("text") << QByteArray("hello, this is text") << QStringLiteral("not a picture");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
        // Begins like a real picture, so only its size can be the reason for the refusal. It
        // exceeds the limit by the 29 bytes of the header.
        QTest::newRow("too large") << pngBytes() + QByteArray(kMaxPhotoBytes, 'x')
                                   << QStringLiteral("larger than 2 MB");
    }
    void photoFileRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // The name says nothing about pictures, yet the first two rows are accepted, so the
        // content decides and not the extension.
        const QString path = dir.filePath(QStringLiteral("photo.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes out what is still buffered, so the check reads the whole file.
        f.close();
        const QString found = PhotoFileProblem(path);
        if (problem.isEmpty()) {
            QCOMPARE(found, QString());
            return;
        }
        QVERIFY2(found.contains(problem), qPrintable(found));
        db::Transaction tx(db());
        // Storing checks the file again on its own. Skipping PhotoFileProblem() does not get such
        // a file into the table.
        QVERIFY_THROWS_EXCEPTION(db::DbError, StorePhotoFile(db(), kIDNum, path, QDateTime::currentDateTime()));
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Files.tbdbimage"), 0);
    }

    // ---- the patient-problem label ----

    void problemDescription()
    {
        // An admission without any problem gives an empty label, not an error.
        QCOMPARE(PatientProblemDescription(db(), kIDNum), QString());
        seed::problemCode(db(), "CAP", "COMMUNITY-ACQUIRED PNEUMONIA");
        db::execute(db(), "INSERT INTO Station.tbPatientProblem (IDNum, PPCode) VALUES ('00026302', 'ZZZ')");
        // (ZZZ: a code the problem list lacks)
        QCOMPARE(PatientProblemDescription(db(), "00026302"), QString());
        // CAP is entered before DM2, and the label must still show the description of CAP once
        // both are there. It is one description, not a joined list.
        seed::patientProblem(db(), kIDNum, "CAP");
        seed::problemCode(db(), "DM2", "TYPE 2 DIABETES MELLITUS");
        seed::patientProblem(db(), kIDNum, "DM2");
        QCOMPARE(PatientProblemDescription(db(), kIDNum), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    }
};

// This file uses the general test main, unlike the form data tests, which ask for a core
// application only. The moc file follows because the class is defined in this source file.
QTEST_MAIN(tst_HandOver)
#include "tst_handover.moc"
