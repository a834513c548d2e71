// The ER/OPD inbox as the clerk works it: the list, Admit opening the admission form in hand-over
// mode (and its save serving the request once, against a second workstation), a confined patient
// neither opened nor revoked, a confidential patient masked and not opened for a clerk without View
// Patient Info, the revoke against a second workstation, and a failure of each command shown while
// the inbox goes on.
#include "AdmissionFormFixture.h"
#include "Counts.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/HandOverClosing.h"
#include "admission/rules/SaveCommand.h"
#include "handover/frmER_Communication.h"
#include "handover/rules/ERCommunication.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient_Openers.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;
using namespace handover;

namespace {
const QString kPassword = QStringLiteral("admit2026");

QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}
QString requestStatus(const QSqlDatabase& d, const QString& visit)
{
    return text(d, "SELECT RecordStatus FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ?", {visit});
}
} // namespace

class tst_ercommunicationwindow : public QObject, public AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void listsThePendingRequests();
    void nothingSelectedDoesNothing();
    void admitAndRevokeNeedTheNewAdmissionRight_data();
    void admitAndRevokeNeedTheNewAdmissionRight();
    void admitOpensTheFormInHandOverMode_data();
    void admitOpensTheFormInHandOverMode();
    void formSaveNeedsTheNewAdmissionRightStill();
    void secondWorkstationCannotAdmitAgain_data();
    void secondWorkstationCannotAdmitAgain();
    void confinedPatientIsNeitherOpenedNorRevoked();
    void confidentialPatientIsMaskedAndOpenedOnlyWithTheViewRight_data();
    void confidentialPatientIsMaskedAndOpenedOnlyWithTheViewRight();
    void revoke_data();
    void revoke();
    void failureIsShownAndTheInboxGoesOn_data();
    void failureIsShownAndTheInboxGoesOn();
    void theListIsReadAsideOfTheWindow_data();
    void theListIsReadAsideOfTheWindow();

private:
    frmER_Communication* openInbox();
    // Lets the inbox's read under way come back and fill the list.
    bool settle();
    bool select(const QString& hospNum);
    void click(const char* button);
    void saveForm();

    QPointer<frmER_Communication> m_inbox;
    QString m_hospNum;
    const QString m_visit = QStringLiteral("ER-2026-00001");
};

void tst_ercommunicationwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    frmAdmitPatient::registerAsAdmissionFormOpener();
    frmER_Communication::registerAsOpener();
    m_hospNum = seed::patient(db(), {.lastName = "YAP", .firstName = "LINO"});
    seed::outPatientVisit(db(), m_visit, m_hospNum, {.erNum = "ER-00001"});
    seed::admissionRequest(db(), m_hospNum, {.opdIdNum = m_visit, .requestBy = kClerk});
}

void tst_ercommunicationwindow::cleanup()
{
    if (m_inbox)
        delete m_inbox.data();
    ui::clearOpeners();
    modAdmitPatient::SetAdmissionFormOpener({});
    tearDownForm();
}

frmER_Communication* tst_ercommunicationwindow::openInbox()
{
    m_inbox = qobject_cast<frmER_Communication*>(ui::openWindow(QStringLiteral("frmER_Communication")));
    return m_inbox && settle() ? m_inbox.data() : nullptr;
}

bool tst_ercommunicationwindow::settle()
{
    return !m_inbox || QTest::qWaitFor([this] { return !m_inbox || !m_inbox->isReading(); }, 10000);
}

bool tst_ercommunicationwindow::select(const QString& hospNum)
{
    QTreeWidget* l = m_inbox->list();
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == hospNum) {
            l->setCurrentItem(l->topLevelItem(i));
            return true;
        }
    return false;
}

void tst_ercommunicationwindow::click(const char* button)
{
    auto* b = m_inbox->findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(settle());
}

void tst_ercommunicationwindow::saveForm()
{
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    m_boxes->boxes.passwords.push_back(kPassword);
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ercommunicationwindow::listsThePendingRequests()
{
    QVERIFY(openInbox());
    QCOMPARE(m_inbox->windowTitle(), ERText::Caption);
    QTreeWidget* l = m_inbox->list();
    QCOMPARE(l->headerItem()->text(0), QStringLiteral("Hosp. #"));
    QCOMPARE(l->topLevelItemCount(), 1);
    const QTreeWidgetItem* it = l->topLevelItem(0);
    QCOMPARE(it->text(0), m_hospNum);
    QCOMPARE(it->text(1), QStringLiteral("YAP, LINO"));
    QCOMPARE(it->text(2), m_visit);
    QCOMPARE(it->text(3), QStringLiteral("SANTOS, MARIA"));
    QCOMPARE(it->text(5), QStringLiteral("ER-00001"));
    QVERIFY(boxes().isEmpty());
}

void tst_ercommunicationwindow::nothingSelectedDoesNothing()
{
    QVERIFY(openInbox());
    m_inbox->list()->setCurrentItem(nullptr);
    click("cmdOK");
    click("cmdRevoke");
    QVERIFY(m_inbox);
    QVERIFY(boxes().isEmpty());
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
}

void tst_ercommunicationwindow::admitAndRevokeNeedTheNewAdmissionRight_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Admit") << "cmdOK";
    QTest::newRow("Revoke") << "cmdRevoke";
}

// The New Admission right taken from the clerk after she logged in: Admit and Revoke are refused with
// the program's one refusal, no form opens and the request stays pending.
void tst_ercommunicationwindow::admitAndRevokeNeedTheNewAdmissionRight()
{
    QFETCH(QString, button);
    QVERIFY(openInbox());
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), kClerk);
    QVERIFY(select(m_hospNum));
    click(button.toLatin1().constData());
    QCOMPARE(boxes(), QStringList{workrights::RefusalText(workrights::Work::AdmitFromRequest)});
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
}

void tst_ercommunicationwindow::admitOpensTheFormInHandOverMode_data()
{
    QTest::addColumn<bool>("admittedBefore");
    QTest::newRow("first-time patient") << false;
    QTest::newRow("returning patient") << true;
}

// Admit opens the form for the visit in hand-over mode and closes the inbox; the save serves the
// request, which leaves the list.
void tst_ercommunicationwindow::admitOpensTheFormInHandOverMode()
{
    QFETCH(bool, admittedBefore);
    if (admittedBefore)
        seed::discharge(db(), seed::admit(db(), m_hospNum), QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    QVERIFY(openInbox());
    QVERIFY(select(m_hospNum));
    click("cmdOK");
    QVERIFY(!m_inbox);
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    QVERIFY(m_form->IsFromERCommunication());
    QCOMPARE(frmAdmitPatient::state().FirstTimePat, !admittedBefore);
    QVERIFY(frmAdmitPatient::state().NewAdmission);
    QCOMPARE(child<QLineEdit>("txtHospNum")->text().trimmed(), m_hospNum);
    QCOMPARE(child<QLineEdit>("txtOPDIDNum")->text().trimmed(), m_visit);
    m_form->Timer1_Timer();
    clearBoxes();
    saveForm();
    QVERIFY2(boxes().endsWith(admission::SaveText::Saved), qPrintable(boxes().join(u" | ")));
    QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("S"));
    QVERIFY(openInbox());
    QCOMPARE(m_inbox->list()->topLevelItemCount(), 0);
}

// New Admission taken from the clerk while the admission form she opened from the inbox is open:
// its save is refused with the program's one refusal, no admission is written, the request stays
// pending and the form stays with her entries.
void tst_ercommunicationwindow::formSaveNeedsTheNewAdmissionRightStill()
{
    QVERIFY(openInbox());
    QVERIFY(select(m_hospNum));
    click("cmdOK");
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    m_form->Timer1_Timer();
    clearBoxes();
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|3"), QStringLiteral("1002"));
    saveForm();
    QVERIFY2(boxes().endsWith(workrights::RefusalText(workrights::Work::NewAdmission)),
             qPrintable(boxes().join(u" | ")));
    QVERIFY(!boxes().contains(admission::SaveText::Saved));
    QCOMPARE(text(db(), "SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE HospNum = ?", {m_hospNum}),
             QStringLiteral("0"));
    QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
    QVERIFY(frmAdmitPatient::current());
    QCOMPARE(child<QLineEdit>("txtHospNum")->text().trimmed(), m_hospNum);
}

void tst_ercommunicationwindow::secondWorkstationCannotAdmitAgain_data()
{
    QTest::addColumn<bool>("beforeAdmit"); // the other save came before this clerk pressed Admit
    QTest::newRow("served while the form is open") << false;
    QTest::newRow("served before Admit") << true;
}

// Both workstations list the request; the other one's admission save serves it on its own
// connection. This clerk's inbox then refuses to open it, or this clerk's save finds no pending
// request, rolls back and says so.
void tst_ercommunicationwindow::secondWorkstationCannotAdmitAgain()
{
    QFETCH(bool, beforeAdmit);
    const QSqlDatabase d = db();
    const auto other = m_db->openAnother();
    const auto serveElsewhere = [&] {
        db::Transaction tx(other->database());
        admission::CloseHandOverRequest(other->database(), m_visit, "0000099", "1002", "212");
        tx.commit();
    };
    const int admissionsBefore = count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient");
    QVERIFY(openInbox());
    QVERIFY(select(m_hospNum));
    if (beforeAdmit) {
        serveElsewhere();
        click("cmdOK");
        QCOMPARE(boxes(), QStringList{ERText::NotPending});
        QVERIFY(m_inbox);
        QVERIFY(!frmAdmitPatient::current());
        QCOMPARE(m_inbox->list()->topLevelItemCount(), 0);
        return;
    }
    click("cmdOK");
    QVERIFY(!m_inbox);
    m_form = frmAdmitPatient::current();
    QVERIFY(m_form);
    m_form->Timer1_Timer();
    clearBoxes();
    serveElsewhere();
    saveForm();
    QVERIFY2(boxes().size() == 2 && boxes()[0].contains(admission::HandOverTakenText(m_visit)) &&
                 boxes()[1] == admission::SaveText::UnableToSave,
             qPrintable(boxes().join(u" | ")));
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient"), admissionsBefore);
    QCOMPARE(text(d, "SELECT IDNum FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ?", {m_visit}),
             QStringLiteral("0000099"));
    QCOMPARE(db::Transaction::depth(d), 0);
}

// The inbox never offers the admission of a patient who is still confined, and Revoke refuses him.
void tst_ercommunicationwindow::confinedPatientIsNeitherOpenedNorRevoked()
{
    seed::room(db(), "212", "NS2", "WRD", 2);
    seed::admit(db(), m_hospNum, "212");
    QVERIFY(openInbox());
    QVERIFY(select(m_hospNum));
    m_inbox->lsvER_Communication_DblClick();
    QCOMPARE(boxes(), QStringList{ERText::AlreadyAdmitted});
    QVERIFY(!frmAdmitPatient::current());
    QVERIFY(m_inbox);
    clearBoxes();
    m_boxes->boxes.answers.push_back(ui::Answer::Yes);
    click("cmdRevoke");
    QCOMPARE(boxes(), (QStringList{ERText::ConfirmRevoke, ERText::AlreadyAdmitted}));
    QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
    QCOMPARE(m_inbox->list()->topLevelItemCount(), 1);
}

void tst_ercommunicationwindow::confidentialPatientIsMaskedAndOpenedOnlyWithTheViewRight_data()
{
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<bool>("confidential"); // her latest stay
    QTest::addColumn<QString>("how");       // "Admit" or "double-click"
    QTest::addColumn<QString>("listed");    // the "Patient Name" cell
    QTest::addColumn<bool>("opens");
    const QString whole = QStringLiteral("ALCANTARA, LEAH UMALI");
    const QString masked = QStringLiteral("A********, L*** U****");
    for (const char* how : {"Admit", "double-click"}) {
        QTest::addRow("1003 without View Patient Info, confidential, %s", how)
            << "1003" << true << how << masked << false;
        QTest::addRow("1001 with View Patient Info, confidential, %s", how) << "1001" << true << how << whole << true;
        QTest::addRow("1003 without View Patient Info, plain, %s", how) << "1003" << false << how << whole << true;
    }
}

// A patient whose latest stay was confidential: a clerk without View Patient Info reads her name
// masked, and Admit or a double-click is refused before the form (which shows her whole record)
// opens; the request stays pending. The clerk with the right opens her as any other.
void tst_ercommunicationwindow::confidentialPatientIsMaskedAndOpenedOnlyWithTheViewRight()
{
    QFETCH(QString, clerk);
    QFETCH(bool, confidential);
    QFETCH(QString, how);
    QFETCH(QString, listed);
    QFETCH(bool, opens);
    seed::room(db(), "212", "NS2", "WRD", 2);
    const QString hospNum = seed::patient(db(), {.lastName = "ALCANTARA", .firstName = "LEAH", .middleName = "UMALI"});
    const QDateTime admitted(QDate(2026, 3, 1), QTime(10, 0));
    seed::discharge(db(), seed::admit(db(), hospNum, "212", {.admDate = admitted, .confidential = confidential}),
                    admitted.addDays(1));
    const QString visit = QStringLiteral("ER-2026-00002");
    seed::outPatientVisit(db(), visit, hospNum);
    seed::admissionRequest(db(), hospNum, {.opdIdNum = visit, .requestBy = kClerk});
    Patient_Data::sp_Adm_SaveUserRights(db(), kClerk, QStringLiteral("|1|3|8"), kClerk);
    seed::clerk(db(), QStringLiteral("1003"), kPassword,
                {.lastName = "BAUTISTA", .firstName = "RAMON", .rights = "|1|3"});
    signIn(*m_db, clerk, kPassword);
    modAdmitPatient::UserEmployeeCode = clerk;
    modAdmitPatient::LoginSequence = seed::loginRow(db(), clerk);

    QVERIFY(openInbox());
    QVERIFY(select(hospNum));
    QTreeWidgetItem* row = m_inbox->list()->currentItem();
    QCOMPARE(row->text(1), listed);
    if (how == u"Admit") {
        click("cmdOK");
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(m_inbox));
        const QPoint cell = m_inbox->list()->visualItemRect(row).center();
        QTest::mouseClick(m_inbox->list()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(m_inbox->list()->viewport(), Qt::LeftButton, {}, cell);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_form = frmAdmitPatient::current();
    QCOMPARE(m_form != nullptr, opens);
    QCOMPARE(requestStatus(db(), visit), QStringLiteral("<null>"));
    if (opens) {
        QVERIFY(!m_inbox);
        QCOMPARE(child<QLineEdit>("txtHospNum")->text().trimmed(), hospNum);
        QVERIFY(!boxes().contains(confidential::NoPermissionText));
    } else {
        QCOMPARE(boxes(), QStringList{confidential::NoPermissionText});
        QCOMPARE(m_boxes->boxes.shown.at(0).title, QStringLiteral("Message"));
        QVERIFY(m_inbox); // the inbox stays, the row masked
        QCOMPARE(m_inbox->list()->currentItem()->text(1), listed);
    }
}

void tst_ercommunicationwindow::revoke_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("meanwhile"); // what another workstation did after the list was read
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("statusAfter");
    QTest::addColumn<int>("listed");
    QTest::newRow("No: nothing changes") << "No" << "" << "" << "<null>" << 1;
    QTest::newRow("Yes: revoked") << "Yes" << "" << ERText::Revoked << "R" << 0;
    QTest::newRow("admitted at another workstation") << "Yes" << "admit" << ERText::NotPending << "S" << 0;
    QTest::newRow("revoked at another workstation") << "Yes" << "revoke" << ERText::NotPending << "R" << 0;
}

void tst_ercommunicationwindow::revoke()
{
    QFETCH(QString, answer);
    QFETCH(QString, meanwhile);
    QFETCH(QString, said);
    QFETCH(QString, statusAfter);
    QFETCH(int, listed);
    QVERIFY(openInbox());
    QVERIFY(select(m_hospNum));
    const auto other = m_db->openAnother();
    if (meanwhile == u"admit") {
        db::Transaction tx(other->database());
        admission::CloseHandOverRequest(other->database(), m_visit, "0000099", "1002", "212");
        tx.commit();
    } else if (meanwhile == u"revoke") {
        QCOMPARE(RevokeRequest(other->database(), m_hospNum, m_visit, "1002"), RevokeOutcome::Revoked);
    }
    m_boxes->boxes.answers.push_back(answer == u"Yes" ? ui::Answer::Yes : ui::Answer::No);
    click("cmdRevoke");
    QStringList expected{ERText::ConfirmRevoke};
    if (!said.isEmpty())
        expected << said;
    QCOMPARE(boxes(), expected);
    QCOMPARE(requestStatus(db(), m_visit), statusAfter);
    QCOMPARE(m_inbox->list()->topLevelItemCount(), listed);
    // Only this clerk's own revoke writes the log remark.
    QCOMPARE(text(db(), "SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE EmployeeID = ?", {kClerk})
                 .contains(QStringLiteral("Revoke ER Request")),
             said == ERText::Revoked);
}

void tst_ercommunicationwindow::failureIsShownAndTheInboxGoesOn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dropped"); // the table that is gone when the command runs
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("place");
    QTest::newRow("list") << "list" << "Patient_Data.tbEr_Admitting_Communication" << "Application Error"
                          << "in Quorvande.frmER_Communication.LoadPendingList ";
    QTest::newRow("admit") << "admit" << "Patient_Data.tbEr_Admitting_Communication" << ERText::AdmitErrorTitle
                           << "in Quorvande.frmER_Communication.lsvER_Communication_DblClick ";
    QTest::newRow("revoke") << "revoke" << "Patient_Data.tbOutPatient" << "Application Error"
                            << "in Quorvande.frmER_Communication.cmdRevoke_Click ";
}

void tst_ercommunicationwindow::failureIsShownAndTheInboxGoesOn()
{
    QFETCH(QString, command);
    QFETCH(QString, dropped);
    QFETCH(QString, title);
    QFETCH(QString, place);
    if (command != u"list") {
        QVERIFY(openInbox());
        QVERIFY(select(m_hospNum));
    }
    db::exec(db(), QStringLiteral("DROP TABLE ") + dropped);
    if (command == u"list")
        QVERIFY(openInbox());
    else if (command == u"admit")
        click("cmdOK");
    else {
        m_boxes->boxes.answers.push_back(ui::Answer::Yes);
        click("cmdRevoke");
    }
    const std::vector<ui::Box>& shown = m_boxes->boxes.shown;
    QVERIFY(!shown.empty());
    QCOMPARE(shown.back().title, title);
    QVERIFY2(shown.back().text.contains(place), qPrintable(shown.back().text));
    QCOMPARE(shown.back().icon, ui::Icon::Warning);
    QVERIFY(m_inbox); // the inbox stays open
    QVERIFY(!frmAdmitPatient::current());
    QCOMPARE(db::Transaction::depth(db()), 0);
    if (command == u"revoke")
        QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
}

void tst_ercommunicationwindow::theListIsReadAsideOfTheWindow_data()
{
    QTest::addColumn<bool>("closeFirst"); // the clerk closes the inbox before its rows are back
    QTest::addColumn<bool>("failing");    // the read fails
    QTest::newRow("the rows come back") << false << false;
    QTest::newRow("closed before the rows") << true << false;
    QTest::newRow("closed before the failure") << true << true;
}

void tst_ercommunicationwindow::theListIsReadAsideOfTheWindow()
{
    QFETCH(bool, closeFirst);
    QFETCH(bool, failing);
    if (failing)
        db::exec(db(), QStringLiteral("DROP TABLE Patient_Data.tbEr_Admitting_Communication"));
    m_inbox = qobject_cast<frmER_Communication*>(ui::openWindow(QStringLiteral("frmER_Communication")));
    QVERIFY(m_inbox);
    // Shown at once, its rows still to come: the window went back to the event loop before the read ended.
    QVERIFY(m_inbox->isVisible());
    QVERIFY(m_inbox->isReading());
    QCOMPARE(m_inbox->list()->topLevelItemCount(), 0);
    if (closeFirst) {
        QTest::keyClick(m_inbox, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_inbox);
        QCoreApplication::processEvents();
        QVERIFY(boxes().isEmpty()); // nothing is shown for a window that has gone
        if (failing)
            return;
        // Nothing was taken: the request is still pending and the next inbox lists it.
        QCOMPARE(requestStatus(db(), m_visit), QStringLiteral("<null>"));
        QVERIFY(openInbox());
    } else {
        QVERIFY(settle());
    }
    QCOMPARE(m_inbox->list()->topLevelItemCount(), 1);
    QCOMPARE(m_inbox->list()->topLevelItem(0)->text(0), m_hospNum);
    QVERIFY(boxes().isEmpty());
}

QTEST_MAIN(tst_ercommunicationwindow)
#include "tst_ercommunicationwindow.moc"
