// The admission form's saves and a confidential patient: every save from the form (Save, Save & Print,
// the card number's Save, Auto-Charging, the photo's delete, the patient problems it opens) refuses
// the patient, as the form's opening does, to the clerk logged in now when she may not see him whole
// (View Patient Info), before anything is written. The clerk is the one who unlocked after Lock, and
// whether the patient is confidential is read at the save, the admission as the form loaded it
// counting too. A new patient, not on file, is never refused.
#include "AdmissionFormFixture.h"
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/CardNumber.h"
#include "admission/rules/PatientPhoto.h"
#include "admission/rules/SaveCommand.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/classlib/qt/frmPatientProblems.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "startup/frmStandBy.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using admission::SaveText::Saved;
using confidential::NoPermissionText;

namespace {

const QString kPassword = QStringLiteral("admit2026");
// The clerks who unlock: 1003 holds New Admission and Edit Patient Info but not View Patient Info,
// 1004 holds View Patient Info as well. The start-up clerk 1001 holds it too.
const QString kWithout = QStringLiteral("1003");
const QString kWith = QStringLiteral("1004");
const QString kClerkPassword = QStringLiteral("ward2026");

QString value(const QSqlDatabase& d, const QString& sql, const QVariantList& values)
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}

QByteArray picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

class tst_confidentialsaves : public QObject, public AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void saveAfterAnotherClerkUnlocks_data();
    void saveAfterAnotherClerkUnlocks();
    void confidentialAtTheSave_data();
    void confidentialAtTheSave();
    void theFormsOtherSaves_data();
    void theFormsOtherSaves();

private:
    // The form opened by the start-up clerk: an edit of the stored admission, a new admission of the
    // patient on file, or a new patient.
    frmAdmitPatient* open(const QString& opening);
    // Lock, then Unlock by another clerk: the lock window's log-in, as the clerk answers it.
    bool unlockAs(const QString& code);
    // The clerk presses the button; the password asked is the clerk's at work now, and Yes answers
    // the confirmation of an edit's changes.
    void press(const QString& button, const QString& password);
    QString remarks() const;
    int auditRows() const;

    QString m_hospNum;
    QString m_idNum;
    qint64 m_login = 0;
    QStringList m_printed; // the data sheets printed: "idNum/hospNum"
};

void tst_confidentialsaves::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    const QSqlDatabase d = db();
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|1|3|8"), kClerk);
    seed::clerk(d, kWithout, kClerkPassword, {.lastName = "GARCIA", .firstName = "LIZA", .rights = "|1|3"});
    seed::clerk(d, kWith, kClerkPassword, {.lastName = "RAMOS", .firstName = "NOEL", .rights = "|1|3|8"});
    m_login = modAdmitPatient::LoginSequence;
    m_hospNum = seed::patient(d, {.lastName = "DE GUZMAN",
                                  .firstName = "EMMANUEL",
                                  .middleName = "PASCUAL",
                                  .houseStreet = "14 LUNA ST.",
                                  .cellNum = "09171234567"});
    // His age as the form stored it (without one, Save reminds the clerk to compute it first).
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = '46' WHERE HospNum = ?"), {m_hospNum});
    m_printed.clear();
    modAdmitPatient::SetDataSheetPrinter(
        [this](const QString& idNum, const QString& hospNum) { m_printed << idNum + u'/' + hospNum; });
}

void tst_confidentialsaves::cleanup()
{
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    modAdmitPatient::SetDataSheetPrinter({});
    tearDownForm();
}

frmAdmitPatient* tst_confidentialsaves::open(const QString& opening)
{
    if (opening == u"edit")
        m_form = frmAdmitPatient::open(AdmissionOpening::edit(m_hospNum, m_idNum));
    else if (opening == u"known")
        m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(m_hospNum));
    else if (opening == u"newborn")
        m_form = frmAdmitPatient::open(AdmissionOpening::newBorn(QString(), m_idNum));
    else
        m_form = frmAdmitPatient::open(AdmissionOpening::newPatient(QStringLiteral("CRUZ"), QStringLiteral("ANA"),
                                                                    QDate(1990, 5, 1), QStringLiteral("F")));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer(); // the form is the clerk's
    if (opening == u"edit" && !frmAdmitPatient::state().AdmissionRowShown)
        return nullptr;
    if (opening == u"newborn") { // the baby's own entries, as the clerk types them
        child<QLineEdit>(QStringLiteral("txtPatientName_0"))->setText(QStringLiteral("DE GUZMAN"));
        child<QLineEdit>(QStringLiteral("txtPatientName_1"))->setText(QStringLiteral("BABY BOY"));
        QTest::mouseClick(child<QRadioButton>(QStringLiteral("optSex_0")), Qt::LeftButton);
        // Born today; Enter computes the age.
        auto* birth = child<QLineEdit>(QStringLiteral("txtBirthDate"));
        birth->setText(db::serverNow(db()).date().toString(QStringLiteral("MM/dd/yyyy")));
        QTest::keyClick(birth, Qt::Key_Return);
    }
    clearBoxes();
    return m_form;
}

bool tst_confidentialsaves::unlockAs(const QString& code)
{
    frmStandBy lock;
    queueLogin(m_boxes->boxes, code, kClerkPassword);
    lock.cmdOK_Click();
    clearBoxes();
    return modAdmitPatient::ActiveUser && modAdmitPatient::ActiveUser->employeecode() == code;
}

void tst_confidentialsaves::press(const QString& button, const QString& password)
{
    m_boxes->boxes.passwords.push_back(password);
    m_boxes->boxes.answers = {ui::Answer::Yes};
    auto* b = child<QPushButton>(button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_boxes->boxes.answers.clear();
    m_boxes->boxes.passwords.clear();
}

QString tst_confidentialsaves::remarks() const
{
    return value(db(), QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                 {m_login});
}

int tst_confidentialsaves::auditRows() const
{
    return count(db(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate"));
}

// ---------------------------------------------------------------- Save after Lock

void tst_confidentialsaves::saveAfterAnotherClerkUnlocks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("clerk"); // who unlocks and saves
    QTest::addColumn<bool>("refused");
    for (const char* button : {"cmdOptions_0", "cmdOptions_3"}) {
        const char* name = QByteArrayView(button) == "cmdOptions_0" ? "Save" : "Save & Print";
        QTest::addRow("%s, unlocked by a clerk without View Patient Info: refused", name) << button << kWithout << true;
        QTest::addRow("%s, unlocked by a clerk with View Patient Info: saved", name) << button << kWith << false;
    }
}

// As 1001 (View Patient Info), Edit Patient Info on a confidential patient; Lock, and another clerk
// unlocks; she types a Tel.# and saves.
void tst_confidentialsaves::saveAfterAnotherClerkUnlocks()
{
    QFETCH(QString, button);
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    m_idNum = seed::admit(db(), m_hospNum, {}, {.confidential = true});
    QVERIFY(open(QStringLiteral("edit")));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtPatientName_0"))->text(), QStringLiteral("DE GUZMAN"));
    QVERIFY(child<QCheckBox>(QStringLiteral("chkConfidential"))->isChecked());
    QVERIFY(unlockAs(clerk));
    const QString remarksBefore = remarks();
    const int auditBefore = auditRows();
    auto* tel = child<QLineEdit>(QStringLiteral("txtPersonal_2"));
    QTest::keyClicks(tel, QStringLiteral("5551234"));
    press(button, kClerkPassword);

    const QString telStored =
        value(db(), QStringLiteral("SELECT TelNum FROM Patient_Data.tbMaster WHERE HospNum = ?"), {m_hospNum});
    QVERIFY(m_form);
    if (refused) {
        // The opening's own refusal, and nothing written: the master record, the audit, the remark;
        // nothing printed. The form keeps what she typed, and no transaction is left open.
        QCOMPARE(boxes(), QStringList{NoPermissionText});
        QCOMPARE(m_boxes->boxes.shown[0].title, confidential::NoPermissionTitle);
        QCOMPARE(telStored, QStringLiteral("<null>"));
        QCOMPARE(auditRows(), auditBefore);
        QCOMPARE(remarks(), remarksBefore);
        QVERIFY(m_printed.isEmpty());
        QCOMPARE(tel->text(), QStringLiteral("5551234"));
        QVERIFY(m_form->tmrValidate->isActive());
    } else {
        QVERIFY2(!boxes().isEmpty(), "the save showed no box at all");
        QCOMPARE(boxes().last(), Saved);
        QCOMPARE(telStored, QStringLiteral("5551234"));
        QCOMPARE(auditRows(), auditBefore + 1);
        QCOMPARE(value(db(), QStringLiteral("SELECT UserID FROM Patient_Data.tbAdmPatientInfoUpdate"), {}), clerk);
        QCOMPARE(remarks(), remarksBefore + m_hospNum + QStringLiteral(" information was Updated; "));
        QCOMPARE(m_printed, button == u"cmdOptions_3" ? QStringList{m_idNum + u'/' + m_hospNum} : QStringList{});
    }
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

// ---------------------------------------------------------------- who is confidential at the save

void tst_confidentialsaves::confidentialAtTheSave_data()
{
    QTest::addColumn<QString>("opening"); // edit, known (a new admission of him), newborn (his), new (a new patient)
    QTest::addColumn<bool>("storedConfidential"); // his stored admission, as the form opens
    QTest::addColumn<QString>("elsewhere");     // another workstation, after the opening: mark, unmark, or ""
    QTest::addColumn<bool>("tick");             // the clerk ticks "Confidential" on the form
    QTest::addColumn<QString>("clerk");         // who unlocks and saves
    QTest::addColumn<bool>("refused");
    QTest::newRow("edit, marked confidential elsewhere since the opening, no View Patient Info")
        << "edit" << false << "mark" << false << kWithout << true;
    QTest::newRow("edit, marked confidential elsewhere since the opening, View Patient Info")
        << "edit" << false << "mark" << false << kWith << false;
    QTest::newRow("edit, confidential as loaded, unmarked elsewhere since, no View Patient Info")
        << "edit" << true << "unmark" << false << kWithout << true;
    QTest::newRow("edit, never confidential, no View Patient Info") << "edit" << false << "" << false << kWithout
                                                                    << false;
    QTest::newRow("edit, the clerk ticks Confidential herself, no View Patient Info")
        << "edit" << false << "" << true << kWithout << false;
    QTest::newRow("new admission of a confidential patient on file, no View Patient Info")
        << "known" << true << "" << false << kWithout << true;
    QTest::newRow("new admission of a confidential patient on file, View Patient Info")
        << "known" << true << "" << false << kWith << false;
    QTest::newRow("newborn of a confidential mother, no View Patient Info")
        << "newborn" << true << "" << false << kWithout << true;
    QTest::newRow("newborn of a confidential mother, View Patient Info")
        << "newborn" << true << "" << false << kWith << false;
    QTest::newRow("newborn of a mother marked confidential elsewhere since the opening, no View Patient Info")
        << "newborn" << false << "mark" << false << kWithout << true;
    QTest::newRow("new patient, no View Patient Info") << "new" << false << "" << false << kWithout << false;
    QTest::newRow("new patient ticked Confidential, View Patient Info") << "new" << false << "" << true << kWith
                                                                        << false;
    QTest::newRow("new patient ticked Confidential, no View Patient Info") << "new" << false << "" << true
                                                                           << kWithout << false;
}

void tst_confidentialsaves::confidentialAtTheSave()
{
    QFETCH(QString, opening);
    QFETCH(bool, storedConfidential);
    QFETCH(QString, elsewhere);
    QFETCH(bool, tick);
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    const QSqlDatabase d = db();
    m_idNum = seed::admit(d, m_hospNum, {},
                          {.admDate = QDateTime(QDate(2026, 11, 2), QTime(8, 0)), .confidential = storedConfidential});
    if (opening == u"known") // his earlier stay, ended
        seed::discharge(d, m_idNum, QDateTime(QDate(2026, 11, 9), QTime(10, 0)));
    QVERIFY(open(opening));
    if (!elsewhere.isEmpty()) {
        auto other = m_db->openAnother();
        db::Transaction tx(other->database());
        db::exec(other->database(), QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Confidential = ? WHERE IDNum = ?"),
                 {elsewhere == u"mark" ? 1 : 0, m_idNum});
        tx.commit();
    }
    QVERIFY(unlockAs(clerk));
    if (tick)
        QTest::mouseClick(child<QCheckBox>(QStringLiteral("chkConfidential")), Qt::LeftButton);
    const int mastersBefore = count(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster"));
    const int staysBefore = count(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient"));
    const QString stampBefore =
        value(d, QStringLiteral("SELECT EditStamp FROM Patient_Data.tbMaster WHERE HospNum = ?"), {m_hospNum});
    const int auditBefore = auditRows();
    const QString remarksBefore = remarks();
    press(QStringLiteral("cmdOptions_0"), kClerkPassword);

    if (refused) {
        QCOMPARE(boxes(), QStringList{NoPermissionText});
        QCOMPARE(value(d, QStringLiteral("SELECT EditStamp FROM Patient_Data.tbMaster WHERE HospNum = ?"), {m_hospNum}),
                 stampBefore);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), staysBefore);
        QCOMPARE(auditRows(), auditBefore);
        QCOMPARE(remarks(), remarksBefore);
        QVERIFY(m_form);
    } else {
        QVERIFY2(!boxes().contains(NoPermissionText), qPrintable(boxes().join(u'|')));
        QVERIFY2(!boxes().isEmpty(), "the save showed no box at all");
        QCOMPARE(boxes().last(), Saved);
        if (opening == u"edit")
            QVERIFY(remarks() != remarksBefore);
        else // a new admission: its stay, and for a new patient his master record
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")), staysBefore + 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")),
                 mastersBefore + (opening == u"new" || opening == u"newborn" ? 1 : 0));
    }
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

// ---------------------------------------------------------------- the form's other saves

void tst_confidentialsaves::theFormsOtherSaves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("written"); // what the button writes, read before and after, of the admission
    QTest::addColumn<QString>("clerk");   // who unlocks and presses it
    QTest::addColumn<bool>("refused");
    const QList<std::pair<const char*, const char*>> saves{
        {"cmdSaveCard", "SELECT M.CardNumber FROM Patient_Data.tbMaster M JOIN Patient_Data.tbPatient P ON "
                        "P.HospNum = M.HospNum WHERE P.IDNum = ?"},
        {"cmdAutoCharges", "SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ?"},
        {"cmdDeleteImage", "SELECT COUNT(*) FROM Patient_Files.tbdbimage WHERE IDKEY = ?"},
        {"cmdPatientProblems", "SELECT COUNT(*) FROM Station.tbPatientProblem WHERE IDNum = ?"},
    };
    for (const auto& [button, written] : saves) {
        QTest::addRow("%s, no View Patient Info: refused", button) << button << written << kWithout << true;
        QTest::addRow("%s, View Patient Info: written", button) << button << written << kWith << false;
    }
}

// Each of the form's buttons that writes for the patient on it, pressed by the clerk who unlocked
// the form 1001 opened on a confidential patient. The patient problems' window opens (the form is
// open already) and refuses the problem she adds.
void tst_confidentialsaves::theFormsOtherSaves()
{
    QFETCH(QString, button);
    QFETCH(QString, written);
    QFETCH(QString, clerk);
    QFETCH(bool, refused);
    const QSqlDatabase d = db();
    m_idNum = seed::admit(d, m_hospNum, {}, {.confidential = true});
    db::execute(d, "INSERT INTO Build_File.tbCoPackage (PackageID, Package, Amount, Status) VALUES ('KIT', "
                   "'ADMISSION KIT', 850, 'A')");
    db::execute(d, "UPDATE Patient_Data.tbAdmittingSetup SET AutoChargeAdmissionPackageID = 'KIT'");
    {
        db::Transaction tx(d);
        admission::StorePhoto(d, m_idNum, picture(), QDateTime::currentDateTime());
        tx.commit();
    }
    seed::problemCode(d, QStringLiteral("CAP"), QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    frmPatientProblems::registerAsProblemsWindow();
    QVERIFY(open(QStringLiteral("edit")));
    QVERIFY(unlockAs(clerk));
    child<QLineEdit>(QStringLiteral("txtSmartCardNo"))->setText(QStringLiteral("NEW-77"));
    const QString before = value(d, written, {m_idNum});

    bool windowSeen = false;
    if (button == u"cmdPatientProblems")
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<frmPatientProblems*>(QApplication::activeModalWidget());
            QVERIFY(w);
            windowSeen = true;
            auto* list = w->findChild<QComboBox*>(QStringLiteral("cboProblem"));
            list->setCurrentIndex(list->findData(QStringLiteral("CAP")));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdAdd")), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
    m_boxes->boxes.answers = {ui::Answer::Yes}; // the photo's "Do you want to permanently delete Image?"
    QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    QCOMPARE(windowSeen, button == u"cmdPatientProblems");

    const QString after = value(d, written, {m_idNum});
    if (refused) {
        QCOMPARE(boxes(), QStringList{NoPermissionText});
        QCOMPARE(after, before);
    } else {
        QVERIFY2(!boxes().contains(NoPermissionText), qPrintable(boxes().join(u'|')));
        QVERIFY2(after != before, qPrintable(after));
    }
    QCOMPARE(db::transactionDepth(modAdmitPatient::ActiveUser->sqlconnection()), 0);
}

QTEST_MAIN(tst_confidentialsaves)
#include "tst_confidentialsaves.moc"
