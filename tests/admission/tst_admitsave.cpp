// The admission form's admission row: a new patient filled in the form and saved as the save command
// saves (the master record, then SaveAdmission, in one transaction), an edit that another workstation
// changed first, saves after a commit and after a rollback, the renumbering question of a newborn,
// the boxes of a failed save, and the form's data services.
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/AdmissionSaveRun.h"
#include "admission/rules/FormData.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveAdmission.h"
#include "admission/rules/SaveMaster.h"
#include "platform/db/Transaction.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Numbers.h"
#include "services/modAdmitPatient_PatientChecks.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimeEdit>
#include <QSqlQuery>
#include <QtTest>

using namespace testsupport;

namespace {

const QDateTime kNow(QDate(2026, 12, 7), QTime(10, 15));
const QString kRoom = QStringLiteral("W212");
const QString kFull = QStringLiteral("W101");

QList<int> counters(const QSqlDatabase& d, const QString& room)
{
    QSqlQuery q = db::exec(
        d, QStringLiteral("SELECT BedsLeft, AdditionalBed FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room});
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// What the technical log holds (the current user's addlog lines).
QString technicalLog()
{
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The remarks of a log-in row.
QString remarksOf(const QSqlDatabase& d, qint64 sequence)
{
    return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                      {sequence})
        .toString();
}

// The clerks named by the audit lines of an admission, oldest first.
QStringList auditClerks(const QSqlDatabase& d, const QString& idNum)
{
    QStringList clerks;
    QSqlQuery q = db::exec(
        d, QStringLiteral("SELECT UserID FROM Patient_Data.tbAdmPatientInfoUpdate WHERE IDNum = ? ORDER BY ID"),
        {idNum});
    while (q.next())
        clerks << q.value(0).toString();
    return clerks;
}

admission::AdmissionRecord stored(const QSqlDatabase& d, const QString& idNum)
{
    const std::optional<admission::AdmissionRecord> r = admission::ReadAdmissionRecord(d, idNum);
    if (!r)
        throw std::runtime_error("no such admission");
    return *r;
}

} // namespace

class tst_admitsave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void newPatientSavedFromTheForm();
    void editChangedElsewhereStopsTheSave();
    void savesAfterACommitAndAfterARollback();
    void renumberingQuestion();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void failingWriterRollsTheWholeSaveBack_data();
    void failingWriterRollsTheWholeSaveBack();
    void nurserysMeasurementsAsTheClerkCorrectedThem();
    void getDataBoxAndLog();
    void currentDate_data();
    void currentDate();
    void dischargeOutPatientWithTheClerksCode();
    void auditLineAndRemarkGoThroughTheConnectionAndClerkTheSaveIsGiven();

private:
    QSqlDatabase db() const { return m_db->db(); }
    frmAdmitPatient* open(const AdmissionOpening& how);
    template <typename T> T* child(const QString& name) const
    {
        T* w = m_form ? m_form->findChild<T*>(name) : nullptr;
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    void type(const char* name, const QString& text) { child<QLineEdit>(QString::fromLatin1(name))->setText(text); }
    // Fills the admission's entries as a clerk does for a stay in the room.
    void fillAdmission(const QString& room);
    // Saves as the save command does: one transaction, the master record, then the admission row.
    bool saveLikeTheCommand(bool commit = true);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmAdmitPatient> m_form;
};

void tst_admitsave::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return kNow; });
    seed::hospital(db());
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::clerk(db(), QStringLiteral("1002"), QStringLiteral("ward2pass"),
                {.lastName = QStringLiteral("Bautista"), .firstName = QStringLiteral("Ramon")});
    seed::room(db(), kRoom, QStringLiteral("NS2"), QStringLiteral("WRD"), 2);
    seed::room(db(), kFull, QStringLiteral("NS1"), QStringLiteral("PRV"), 1);
    seed::doctor(db(), QStringLiteral("DR001"));
    signIn(*m_db);
    modAdmitPatient::UserEmployeeCode = modAdmitPatient::ActiveUser->employeecode();
    frmAdmitPatient::resetState();
}

void tst_admitsave::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    modAdmitPatient::ResetNumberProcedures();
    db::setClockOverride(nullptr);
    m_boxes.reset();
    m_db.reset();
}

frmAdmitPatient* tst_admitsave::open(const AdmissionOpening& how)
{
    m_form = frmAdmitPatient::open(how);
    return m_form;
}

void tst_admitsave::fillAdmission(const QString& room)
{
    type("txtAge", QStringLiteral("46"));
    type("txtService_0", QStringLiteral("MED"));
    type("txtRoom_0", room);
    // The bed option first: choosing it on the ready form shows the room's own rate.
    m_form->optAdditionalBed[0]->setChecked(true);
    child<QLabel>(QStringLiteral("lblRoomRate"))->setText(QStringLiteral("1350"));
    m_form->optHospPlan[0]->setChecked(true);
    m_form->optLocation[0]->setChecked(true);
    type("txtDoctor_0", QStringLiteral("DR001"));
    type("txtHMONum", QStringLiteral("HMO-1"));
}

bool tst_admitsave::saveLikeTheCommand(bool commit)
{
    frmAdmitPatient::state().ChangeLog.clear();
    // The form's writers in their own transaction; the form holds none.
    const admission::AdmissionSaveOutcome outcome =
        m_form->SaveAdmission(commit ? admission::SaveEnd::Commit : admission::SaveEnd::RollBack);
    if (outcome.status != admission::AdmissionSaveStatus::Saved) {
        // As the command does: the reason is shown once the transaction is rolled back.
        if (!outcome.refusal.isEmpty())
            ui::msgBox(outcome.refusal, ui::Buttons::OK, outcome.refusalIcon, outcome.refusalTitle);
        return false;
    }
    return true;
}

void tst_admitsave::newPatientSavedFromTheForm()
{
    const QSqlDatabase d = db();
    QVERIFY(open(AdmissionOpening::newPatient(QStringLiteral("REYES"), QStringLiteral("ANA"), QDate(1980, 1, 15),
                                              QStringLiteral("F"))));
    fillAdmission(QStringLiteral("w212")); // typed in small letters
    QVERIFY2(saveLikeTheCommand(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));

    const QString idNum = QStringLiteral("00000001");
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtIDNum"))->text(), idNum);
    QCOMPARE(modAdmitPatient::NewIDNum, idNum);
    const QString hospNum = child<QLineEdit>(QStringLiteral("txtHospNum"))->text();
    QCOMPARE(hospNum, QStringLiteral("000001"));

    const admission::AdmissionRecord r = stored(d, idNum);
    QCOMPARE(r.HospNum, hospNum);
    QCOMPARE(r.AdmittingClerk, QStringLiteral("1001"));
    QCOMPARE(r.UserID, QStringLiteral("1001"));
    QCOMPARE(r.AdmType, QStringLiteral("N"));
    QCOMPARE(r.Version, frmAdmitPatient::state().AppVersion);
    QVERIFY(!r.Version.isEmpty());
    QVERIFY(r.RegistrationDuration.toInt() >= 0 && r.RegistrationDuration.toInt() < 60);
    QCOMPARE(r.AccountNum, hospNum); // Self-Pay
    QCOMPARE(r.HospPlan, QStringLiteral("P"));
    QCOMPARE(r.ServiceID, QStringLiteral("MED"));
    QCOMPARE(r.Age, QStringLiteral("46"));
    QCOMPARE(r.RoomID, kRoom);
    QCOMPARE(r.RoomRate.toDouble(), 1350.0);
    QCOMPARE(r.AdditionalBed, false);
    QCOMPARE(r.AdmLocation, QStringLiteral("R"));
    QCOMPARE(r.Doctors.at(0), QStringLiteral("DR001"));
    QCOMPARE(r.HMONum, QStringLiteral("HMO-1"));
    QCOMPARE(r.AdmDate.date(), kNow.date());
    QCOMPARE(r.stamp, (admission::AdmissionStamp{true, kNow, QStringLiteral("1001")}));
    QCOMPARE(m_form->Transdate, kNow);
    QCOMPARE(counters(d, kRoom), (QList<int>{1, 0}));
    // The master record and the admission are one save.
    QCOMPARE(admission::ReadMasterRecord(d, hospNum)->master.LastName, QStringLiteral("REYES"));
}

void tst_admitsave::editChangedElsewhereStopsTheSave()
{
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d, {.lastName = "REYES", .firstName = "ANA"});
    const QString idNum = seed::admit(d, hospNum, kRoom, {.service = QStringLiteral("MED")});
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    fillAdmission(kRoom);

    // Another workstation saves the admission with the form after this one opened it.
    {
        auto other = m_db->openAnother();
        admission::AdmissionRecord theirs = stored(other->database(), idNum);
        theirs.ServiceID = QStringLiteral("SUR");
        admission::AdmissionSaveInput in;
        in.employeecode = QStringLiteral("1002");
        in.optHospPlan = 0;
        in.Transdate = kNow.addSecs(120);
        db::Transaction tx(other->database());
        QString log;
        admission::SaveAdmission(other->database(), theirs, in, log);
        tx.commit();
    }

    QVERIFY(!saveLikeTheCommand());
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(m_boxes->boxes.shown.back().text,
             QStringLiteral("The admission was changed by BAUTISTA, RAMON (1002) on 12/07/2026 10:17 AM after it was "
                            "opened here. Nothing was saved; open it again to see the changes."));
    QCOMPARE(m_boxes->boxes.shown.back().icon, ui::Icon::Warning);
    // Theirs stands.
    QCOMPARE(stored(d, idNum).ServiceID, QStringLiteral("SUR"));
    QCOMPARE(stored(d, idNum).HMONum, QString());

    // Opened again, the edit goes through.
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    fillAdmission(kRoom);
    type("txtService_0", QStringLiteral("SUR"));
    QVERIFY(saveLikeTheCommand());
    QCOMPARE(stored(d, idNum).HMONum, QStringLiteral("HMO-1"));
    QCOMPARE(counters(d, kRoom), (QList<int>{1, 0}));
}

void tst_admitsave::savesAfterACommitAndAfterARollback()
{
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d, {.lastName = "REYES", .firstName = "ANA"});
    const QString idNum = seed::admit(d, hospNum, kRoom, {.service = QStringLiteral("MED")});
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    fillAdmission(kRoom);

    // A save that a later step rolls back leaves the form able to save.
    type("txtHMONum", QStringLiteral("HMO-2"));
    QVERIFY(saveLikeTheCommand(false));
    QCOMPARE(stored(d, idNum).HMONum, QString());
    // The form's own saves follow each other while it stays open.
    QVERIFY(saveLikeTheCommand());
    db::setClockOverride([] { return kNow.addSecs(30); });
    type("txtHMONum", QStringLiteral("HMO-3"));
    QVERIFY(saveLikeTheCommand());
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    const admission::AdmissionRecord r = stored(d, idNum);
    QCOMPARE(r.HMONum, QStringLiteral("HMO-3"));
    QCOMPARE(r.stamp.EditDate, kNow.addSecs(30));
    QCOMPARE(frmAdmitPatient::state().ChangeLog, QStringLiteral("HMONum from `HMO-2` to `HMO-3`\r\n"));
    QCOMPARE(counters(d, kRoom), (QList<int>{1, 0}));
}

void tst_admitsave::renumberingQuestion()
{
    const QSqlDatabase d = db();
    modAdmitPatient::isAllowNewbornID = true;
    const QString hospNum = seed::patient(d, {.lastName = "REYES", .firstName = "BABY GIRL"});
    const QString idNum = seed::admit(d, hospNum, kRoom);
    QCOMPARE(idNum, QStringLiteral("00000001"));
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    fillAdmission(kRoom);
    frmAdmitPatient::FormState& s = frmAdmitPatient::state();
    s.StoredWellBabyTag = QStringLiteral("N");
    s.WellBabyTag = QStringLiteral("N");
    QVERIFY(!m_form->AdmissionWantsRenumberQuestion());
    m_form->optWellBaby[0]->setChecked(true);
    s.WellBabyTag = QStringLiteral("Y");
    QVERIFY(m_form->AdmissionWantsRenumberQuestion());

    // The command asks before its transaction; the save does not ask again, retries included.
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    QVERIFY(m_form->AskRenumberQuestion());
    QCOMPARE(m_boxes->boxes.shown.back().text, QStringLiteral("Update Patient's IDNum?"));
    QCOMPARE(m_boxes->boxes.shown.back().buttons, ui::Buttons::YesNo);
    QVERIFY(saveLikeTheCommand(false)); // run and rolled back: the form keeps the stored number
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtIDNum"))->text(), idNum);
    QVERIFY(saveLikeTheCommand()); // the retry renumbers the stored admission again
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("NB00000001"));
    QVERIFY(!admission::ReadAdmissionRecord(d, idNum));
    QCOMPARE(stored(d, QStringLiteral("NB00000001")).isWellBaby, std::optional<bool>(true));
    QCOMPARE(counters(d, kRoom), (QList<int>{1, 0}));

    // Asked by nobody before, the save asks; No keeps the number.
    const QString other = seed::admit(d, seed::patient(d, {.lastName = "CRUZ", .firstName = "BABY BOY"}), kRoom);
    QVERIFY(open(AdmissionOpening::edit(hospNum, other)));
    fillAdmission(kRoom);
    s.StoredWellBabyTag = QStringLiteral("Y");
    s.WellBabyTag = QStringLiteral("N");
    m_form->optWellBaby[1]->setChecked(true);
    m_boxes->boxes.shown.clear();
    m_boxes->boxes.answers.push_back(ui::Answer::No);
    QVERIFY(saveLikeTheCommand());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Update Patient's IDNum?")});
    QCOMPARE(stored(d, other).isWellBaby, std::optional<bool>(false));
}

void tst_admitsave::failedSaveSaysWhy_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::newRow("too long") << "txtHMONum" << QString(31, u'9')
                              << QStringLiteral("Cannot update HMONum to %1. HMONum holds at most 30 characters; this "
                                                "text has 31.")
                                     .arg(QString(31, u'9'));
    QTest::newRow("no such room") << "txtRoom_0"
                                  << "Z999"
                                  << "Cannot update RoomID to Z999. There is no room Z999.";
    QTest::newRow("no bed left") << "txtRoom_0" << kFull
                                 << "Room W101 has no bed left. Another workstation may have just taken "
                                    "the last bed. Nothing was saved; choose another room or an additional bed.";
}

void tst_admitsave::failedSaveSaysWhy()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    const QSqlDatabase d = db();
    seed::admit(d, seed::patient(d, {.lastName = "SANTOS"}), kFull);
    QVERIFY(open(AdmissionOpening::newPatient(QStringLiteral("REYES"), QStringLiteral("ANA"))));
    fillAdmission(kRoom);
    type(field.toLatin1().constData(), typed);
    QVERIFY(!saveLikeTheCommand());
    QCOMPARE(m_boxes->boxes.texts(), QStringList{box});
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 1);
    QCOMPARE(counters(d, kRoom), (QList<int>{2, 0}));
    QCOMPARE(counters(d, kFull), (QList<int>{0, 0}));
}

void tst_admitsave::failingWriterRollsTheWholeSaveBack_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("writer");
    QTest::newRow("history") << "Patient_Data.tbPatientHistory" << "SavePatientHistory ";
    QTest::newRow("doctors' roles") << "Patient_Data.tbAdmDoctor" << "SaveAdmissionInfoAddition ";
    QTest::newRow("extras row") << "Patient_Data.tbPatient2" << "SaveAdmission ";
    QTest::newRow("informant") << "Patient_Data.tbPatientInformant" << "SaveAdmission ";
    QTest::newRow("audit line") << "Patient_Data.tbAdmPatientInfoUpdate" << "SaveAdmission ";
    QTest::newRow("log-in row") << "Patient_Data.tbAdm_UserLogin" << "";
}

// A writer that fails after the master record and the admission row were written: one refusal, shown
// after the rollback, that gives the failure's sentence without the writer's internal name, which the
// technical log keeps with it; the new patient, the admission, its bed and both numbers are as before,
// the form keeps its own numbers, and the connection holds no transaction.
void tst_admitsave::failingWriterRollsTheWholeSaveBack()
{
    QFETCH(QString, dropped);
    QFETCH(QString, writer);
    const QSqlDatabase d = db();
    seed::loginRow(d, QStringLiteral("1001"));
    db::exec(d, QStringLiteral("DROP TABLE ") + dropped);
    QVERIFY(open(AdmissionOpening::newPatient(QStringLiteral("REYES"), QStringLiteral("ANA"))));
    fillAdmission(kRoom);
    // (The opening's own read of the patient's earlier stays may have said that a table is missing.)
    m_boxes->boxes.shown.clear();
    const QVariant lastHospNum = db::scalar(d, QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber"));

    const qsizetype logBefore = technicalLog().size();
    QVERIFY(!saveLikeTheCommand());
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    const QString refusal = m_boxes->boxes.shown.back().text;
    const QString table = dropped.mid(dropped.indexOf(QLatin1Char('.')) + 1);
    QVERIFY2(refusal.contains(table, Qt::CaseInsensitive), qPrintable(refusal));
    for (const char* name : {"SavePatientHistory", "SaveAdmissionInfoAddition", "SaveAdmission", "SaveMaster"})
        QVERIFY2(!refusal.contains(QLatin1String(name)), qPrintable(refusal));
    // (The log keeps each entry on one line.)
    if (!writer.isEmpty())
        QVERIFY2(technicalLog().mid(logBefore).contains(QString(writer + refusal).replace(u'\n', u' ')),
                 qPrintable(technicalLog().mid(logBefore)));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toInt(), 0);
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient")).toInt(), 0);
    QCOMPARE(counters(d, kRoom), (QList<int>{2, 0}));
    QCOMPARE(db::scalar(d, QStringLiteral("SELECT hospnum FROM Patient_Data.tbAdmLastNumber")), lastHospNum);
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtHospNum"))->text(), QStringLiteral("NEW"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtIDNum"))->text(), QStringLiteral("NEW"));
    // Nothing is left open: another workstation writes at once.
    auto other = m_db->openAnother();
    db::exec(other->database(), QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomRate = RoomRate WHERE RoomID = ?"),
             {kRoom});
}

void tst_admitsave::getDataBoxAndLog()
{
    seed::company(db(), QStringLiteral("O'NEIL"), QStringLiteral("O'NEIL & SONS"));
    QVERIFY(open(AdmissionOpening::newPatient()));
    QCOMPARE(m_form->GetData(QStringLiteral("Build_file..tbcoCompany"), QStringLiteral("Company"),
                             QStringLiteral("AccountNum"), QStringLiteral("O'NEIL")),
             QStringLiteral("O'NEIL & SONS"));
    QCOMPARE(m_form->GetData(QStringLiteral("Build_file..tbcoCompany"), QStringLiteral("Company"),
                             QStringLiteral("AccountNum"), QStringLiteral("X'Y")),
             QString(""));
    QVERIFY(m_boxes->boxes.shown.empty());

    // A failing look-up: the box names it and gives the statement; the caller gets "".
    QCOMPARE(m_form->GetData(QStringLiteral("Build_File.tbNothing"), QStringLiteral("Company"),
                             QStringLiteral("AccountNum"), QStringLiteral("A")),
             QString(""));
    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    const QString text = m_boxes->boxes.shown.front().text;
    QVERIFY2(text.startsWith(QStringLiteral("GetData")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("SELECT Company FROM Build_File.tbNothing WHERE AccountNum = ? LIMIT 1")),
             qPrintable(text));
    QCOMPARE(admission::GetDataSql(db(),
                                   QStringLiteral("Company FROM Build_File.tbCoCompany WHERE AccountNum = ?"),
                                   {QStringLiteral("O'NEIL")}),
             QStringLiteral("O'NEIL & SONS"));
}

void tst_admitsave::currentDate_data()
{
    QTest::addColumn<bool>("editAllowed");
    QTest::newRow("date may be edited: the time stays") << true;
    QTest::newRow("date and time from the server") << false;
}

void tst_admitsave::currentDate()
{
    QFETCH(bool, editAllowed);
    QVERIFY(open(AdmissionOpening::newPatient()));
    modAdmitPatient::IsAllowEditAdmissionDate = editAllowed;
    const QTime typed(1, 2, 3);
    child<QTimeEdit>(QStringLiteral("txtAdmTime"))->setTime(typed);
    child<QDateEdit>(QStringLiteral("dtpAdmDate"))->setDate(QDate(2020, 1, 1));
    const QDateTime server(QDate(2026, 12, 13), QTime(9, 15, 30));
    db::setClockOverride([server] { return server; });
    m_form->GetCurrentDate();
    QCOMPARE(modAdmitPatient::ServerCurDate, server);
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpAdmDate"))->date(), server.date());
    QCOMPARE(child<QTimeEdit>(QStringLiteral("txtAdmTime"))->time(), editAllowed ? typed : server.time());
}

// A newborn from the nursery: its height and weight are shown in the history's boxes, and what the
// clerk corrected there is what is stored.
void tst_admitsave::nurserysMeasurementsAsTheClerkCorrectedThem()
{
    const QSqlDatabase d = db();
    const QString registration = seed::newbornRegistration(d);
    QVERIFY(open(AdmissionOpening::newBorn(registration, QString(), QStringLiteral("49"), QStringLiteral("3.1"))));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtHeight"))->text(), QStringLiteral("49"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtWeight"))->text(), QStringLiteral("3.1"));
    type("txtPatientName_0", QStringLiteral("REYES"));
    type("txtPatientName_1", QStringLiteral("BABY GIRL"));
    fillAdmission(kRoom);
    type("txtWeight", QStringLiteral("3.2")); // the clerk's correction
    QVERIFY2(saveLikeTheCommand(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    const QString idNum = child<QLineEdit>(QStringLiteral("txtIDNum"))->text();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT Height, Weight FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                           {idNum});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("49"));
    QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("3.2"));
}

void tst_admitsave::dischargeOutPatientWithTheClerksCode()
{
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d);
    seed::outPatientVisit(d, QStringLiteral("ER-7"), hospNum);
    QVERIFY(open(AdmissionOpening::handOver(hospNum, QStringLiteral("ER-7"), false)));
    QVERIFY(m_form->IsFromERCommunication());
    {
        const QSqlDatabase c = modAdmitPatient::ActiveUser->sqlconnection();
        db::Transaction tx(c);
        m_form->DischargeOutPatient(QStringLiteral("ER-7"));
        tx.commit();
    }
    QSqlQuery q = db::exec(
        d, QStringLiteral("SELECT DcrDate, DischargeClerk FROM Patient_Data.tbOutPatient WHERE IDNum = 'ER-7'"));
    QVERIFY(q.next());
    QCOMPARE(db::fromDb(q.value(0)), kNow);
    QCOMPARE(q.value(1).toString(), QStringLiteral("1001"));
}

void tst_admitsave::auditLineAndRemarkGoThroughTheConnectionAndClerkTheSaveIsGiven()
{
    const QSqlDatabase d = db();
    const QString hospNum = seed::patient(d, {.lastName = "REYES", .firstName = "ANA"});
    const QString idNum = seed::admit(d, hospNum, kRoom, {.service = QStringLiteral("MED")});
    const qint64 startUp = seed::loginRow(d, QStringLiteral("1001"));
    const qint64 another = seed::loginRow(d, QStringLiteral("1002"));
    modAdmitPatient::LoginSequence = startUp;
    const QString updated = hospNum + QStringLiteral(" information was Updated; ");

    // From the form: the line names the clerk logged in, the remark goes to the row start-up opened.
    QVERIFY(open(AdmissionOpening::edit(hospNum, idNum)));
    fillAdmission(kRoom);
    QVERIFY2(saveLikeTheCommand(), qPrintable(m_boxes->boxes.texts().join(u'|')));
    QCOMPARE(auditClerks(d, idNum), QStringList{QStringLiteral("1001")});
    QCOMPARE(remarksOf(d, startUp), QStringLiteral("LogIn:") + updated);
    QCOMPARE(remarksOf(d, another), QStringLiteral("LogIn:"));

    // Given another connection, another clerk and his log-in row, the save writes through those and
    // not through the user logged in, his connection or the start-up row.
    type("txtHMONum", QStringLiteral("HMO-2"));
    admission::AdmissionSaveRecords records = m_form->CollectSaveRecords();
    records.admissionInput.employeecode = QStringLiteral("1002");
    records.logEmployeeCode = QStringLiteral("1002");
    records.loginSequence = another;
    auto other = m_db->openAnother();
    // Rolled back on that connection: neither the line nor the remark is left.
    QCOMPARE(admission::runAdmissionSave(other->database(), records, admission::SaveEnd::RollBack).status,
             admission::AdmissionSaveStatus::Saved);
    QCOMPARE(auditClerks(d, idNum), QStringList{QStringLiteral("1001")});
    QCOMPARE(remarksOf(d, startUp), QStringLiteral("LogIn:") + updated);
    QCOMPARE(remarksOf(d, another), QStringLiteral("LogIn:"));
    // Committed on it: both are there, with the clerk and the row it was given.
    QCOMPARE(admission::runAdmissionSave(other->database(), records, admission::SaveEnd::Commit).status,
             admission::AdmissionSaveStatus::Saved);
    QCOMPARE(stored(d, idNum).HMONum, QStringLiteral("HMO-2"));
    QCOMPARE(auditClerks(d, idNum), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    QCOMPARE(remarksOf(d, startUp), QStringLiteral("LogIn:") + updated);
    QCOMPARE(remarksOf(d, another), QStringLiteral("LogIn:") + updated);
}

QTEST_MAIN(tst_admitsave)
#include "tst_admitsave.moc"
