// No box hides part of what it shows: each window the clerk opens from the main window on the demo
// hospital (the admission form in Edit and taking over an ER visit, the room transfer, the watcher
// window, the report viewer's group tree, the CF4 window), with the demo's longest values, at 1366x768, shows every
// read-only and coded box's text whole, measured against the box's width as Qt lays the text out
// (tests/support/BoxesWhole.h).
#include "SourcePaths.h"
#include "BoxesWhole.h"
#include "MainWindowFixture.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/frmAdmitPatient.h"
#include "handover/frmER_Communication.h"
#include "mainwindow/frmMainNew.h"
#include "platform/classlib/qt/frmCF4Entries.h"
#include "platform/db/Database.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/frmReportViewer.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/ReportSources.h"
#include "rooms/frmRoomTransfer.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_Reports.h"
#include "watchers/frmWatcher.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");
const QSize kScreen(1366, 768);

// The admission form's code boxes: the clerk types a code, the look-up fills the description beside.
const QSet<QString> kFormCodes{
    "txtZipcode",          "txtReligion",         "txtNationality",    "txtMedicareType_0", "TxtNoticeOfAdmID",
    "txtPackage_0",        "txtAdmissionType_0",  "txtPatientClass_0", "txtStayType_0",     "txtReferredFrom_0",
    "txtDietID",           "txtRoom",             "txtServiceID",      "txtDoctor_0",       "txtDoctor_5",
    "txtAllergy_0",        "txtAllergy_1",        "txtAllergy_2",      "txtAllergy_3",      "txtAllergy_4"};

// What the admission form shows whole: its code boxes and the vital signs' date (the clerk types it, the
// ER hand-over fills it), the numbers, the age and the ER date; every other read-only box is a
// description, which may carry its whole text in its tool tip instead.
BoxesToCheck formBoxes(const frmAdmitPatient* form)
{
    BoxesToCheck check{.coded = kFormCodes};
    check.coded << QStringLiteral("txtTransDate");
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->isReadOnly() && !kFormCodes.contains(box->objectName()))
            check.freeText << box->objectName();
    for (const char* number : {"txtHospNum", "txtIDNum", "txtOPDIDNum", "txtAdmStatus", "txtAge", "txtERDate"})
        check.freeText.remove(QString::fromLatin1(number));
    return check;
}

// The window as a 1366x768 screen holds it: no wider or taller than the screen.
void fitToScreen(QWidget* w)
{
    w->resize(qMin(w->width(), kScreen.width()), qMin(w->height(), kScreen.height()));
    QCoreApplication::processEvents();
}

} // namespace

class tst_boxeswhole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void admissionFormInEdit_data();
    void admissionFormInEdit();
    void admissionFormFromTheERHandOver();
    void roomTransferWindow();
    void watcherWindow();
    void reportViewerGroupTree();
    void cf4Window();

private:
    QSqlDatabase db() const { return m_db->db(); }
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }
    // The demo's admission confined in the room whose station has the longest name.
    QString admissionInTheLongestStation() const;

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmMainNew> m_window;
};

void tst_boxeswhole::initTestCase()
{
    initTestEnvironment();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
}

void tst_boxeswhole::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return QDateTime(demo::Today, QTime(9, 0)); });
    frmAdmitPatient::registerAsAdmissionFormOpener();
    frmRoomTransfer::registerAsOpener();
    frmER_Communication::registerAsOpener();
    frmWatcher::registerAsOpener();
    frmCF4Entries::registerAsEntryWindow();
}

void tst_boxeswhole::cleanup()
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmRoomTransfer*>(w) || qobject_cast<frmER_Communication*>(w) || qobject_cast<frmWatcher*>(w))
            delete w;
    if (m_window)
        delete m_window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modAdmitPatient::SetAdmissionFormOpener({});
    classlib::clsCF4::setEntryWindow({});
    ui::clearOpeners();
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    db::setClockOverride({});
    m_boxes.reset();
    m_db.reset();
}

QString tst_boxeswhole::admissionInTheLongestStation() const
{
    const db::RowRead r = db::readRow(
        db(), QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P "
                             "JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
                             "JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                             "WHERE P.DcrDate IS NULL AND NOT EXISTS (SELECT 1 FROM Station.tbNurseLogBook L "
                             "WHERE L.IDNum = P.IDNum AND TRIM(COALESCE(L.RecordStatus, 'X')) = '') "
                             "ORDER BY LENGTH(S.Station) DESC, P.IDNum LIMIT 1"));
    return r.found ? r.record.value(0).toString() : QString();
}

void tst_boxeswhole::admissionFormInEdit_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the longest name") << "name";
    QTest::newRow("the longest station") << "station";
    QTest::newRow("a newborn: its number and an age in days") << "newborn";
}

// Each admission opened in Edit from the main window's Edit Patient Info: the numbers, the age, the
// dates and the codes show whole; a description may carry its whole text in its tool tip.
void tst_boxeswhole::admissionFormInEdit()
{
    QFETCH(QString, which);
    QString idNum;
    if (which == u"name") {
        const db::RowRead r = db::readRow(
            db(), QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M "
                                 "ON M.HospNum = P.HospNum WHERE P.DcrDate IS NULL ORDER BY LENGTH(M.LastName) + "
                                 "LENGTH(M.FirstName) + LENGTH(COALESCE(M.MiddleName, '')) DESC, P.IDNum LIMIT 1"));
        idNum = r.record.value(0).toString();
    } else if (which == u"station") {
        idNum = admissionInTheLongestStation();
    } else {
        // A sick newborn brought in at 26 days, numbered as the nursery's admissions are, in the room
        // of the longest station's admission.
        const db::RowRead room = db::readRow(
            db(), QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
            {admissionInTheLongestStation()});
        const QDateTime admitted(demo::Today, QTime(7, 30));
        const QString hospNum =
            seed::patient(db(), {.lastName = "MACAPAGAL-ARROYO", .firstName = "BABY GIRL", .middleName = "VILLANUEVA",
                                 .birthDate = admitted.date().addDays(-26), .sex = "F"});
        idNum = seed::admit(db(), hospNum, room.record.value(0).toString(),
                            {.admDate = admitted, .admType = "NB", .idNum = "NB00000001", .additionalBed = true});
        // The age the form stores for a child under a year, with the admission and the patient.
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET Age = ? WHERE IDNum = ?"),
                 {QStringLiteral("26D0M0Y"), idNum});
        db::exec(db(), QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = ? WHERE HospNum = ?"),
                 {QStringLiteral("26D0M0Y"), hospNum});
    }
    QVERIFY2(!idNum.isEmpty(), qPrintable(which));
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    QVERIFY2(selectAdmission(m_window, idNum), qPrintable(idNum));
    QVERIFY(action("mnuAdmissionEdit")->isEnabled());
    action("mnuAdmissionEdit")->trigger();
    frmAdmitPatient* form = frmAdmitPatient::current();
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    fitToScreen(form);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtIDNum"))->text(), idNum);
    if (which == u"newborn")
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtAge"))->text(), QStringLiteral("26D0M0Y"));
    const QStringList faults = faultsOfBoxes(form, formBoxes(form));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The admission form opened by the ER inbox's Admit for the demo's pending hand-over: the visit's date
// and the date of its vital signs show whole, with the boxes checked in Edit.
void tst_boxeswhole::admissionFormFromTheERHandOver()
{
    const db::RowRead pending = db::readRow(
        db(),
        QStringLiteral("SELECT C.HospNum, C.OPDIDNum, H.TransDate FROM Patient_Data.tbEr_Admitting_Communication C "
                       "JOIN Patient_Data.tbOutPatientHistory H ON H.IDNum = C.OPDIDNum "
                       "WHERE C.RecordStatus IS NULL ORDER BY C.OPDIDNum LIMIT 1"));
    QVERIFY(pending.found);
    const QString hospNum = pending.record.value(0).toString();
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    QTest::mouseClick(m_window->cmdToolBar.at(9), Qt::LeftButton);
    QPointer<frmER_Communication> inbox = windowOf<frmER_Communication>();
    QVERIFY(inbox);
    QVERIFY(QTest::qWaitFor([&] { return !inbox || !inbox->isReading(); }, 10000));
    QTreeWidget* list = inbox->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == hospNum)
            list->setCurrentItem(list->topLevelItem(i));
    QVERIFY2(list->currentItem(), qPrintable(hospNum));
    QTest::mouseClick(inbox->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    frmAdmitPatient* form = frmAdmitPatient::current();
    QVERIFY2(form, qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QTRY_VERIFY(form->isVisible());
    fitToScreen(form);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtOPDIDNum"))->text(), pending.record.value(1).toString());
    const QString vitalSigns = form->findChild<QLineEdit*>(QStringLiteral("txtTransDate"))->text();
    QCOMPARE(QDateTime::fromString(vitalSigns, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
             pending.record.value(2).toDateTime());
    const QStringList faults = faultsOfBoxes(form, formBoxes(form));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The transfer window of the admission in the station with the longest name.
void tst_boxeswhole::roomTransferWindow()
{
    const QString idNum = admissionInTheLongestStation();
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    QVERIFY(selectAdmission(m_window, idNum));
    action("mnuAdmissionTransfer")->trigger();
    frmRoomTransfer* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<frmRoomTransfer*>(top))
            w = t;
    QVERIFY2(w, qPrintable(m_boxes->boxes.texts().join(u'\n')));
    fitToScreen(w);
    auto* station = w->findChild<QLineEdit*>(QStringLiteral("txtOldStation"));
    const db::RowRead longest = db::readRow(
        db(), QStringLiteral("SELECT Station FROM Build_File.tbCoStation ORDER BY LENGTH(Station) DESC LIMIT 1"));
    QCOMPARE(station->text(), longest.record.value(0).toString().trimmed());
    // The new room's boxes too, filled as the clerk types a room of that station.
    auto* room = w->findChild<QLineEdit*>(QStringLiteral("txtRoom"));
    room->setFocus();
    QTest::keyClicks(room, w->findChild<QLineEdit*>(QStringLiteral("txtOldRoom"))->text());
    QTest::keyClick(room, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QStringList faults = faultsOfBoxes(w, {.coded = {"txtRoom", "txtTransferFee"}});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The watcher window of the admission in the station with the longest name, from the main window's
// Admit Watcher, a free room of the longest station that has one typed: the station's name and the
// rate show whole.
void tst_boxeswhole::watcherWindow()
{
    const QString idNum = admissionInTheLongestStation();
    const db::RowRead room =
        db::readRow(db(), QStringLiteral("SELECT R.RoomID, S.Station FROM Build_File.tbCoRoom R "
                                         "JOIN Build_File.tbCoStation S ON S.StationID = R.StationID "
                                         "WHERE R.BedsLeft > 0 AND COALESCE(R.Status, 'A') = 'A' AND NOT EXISTS "
                                         "(SELECT 1 FROM Patient_Data.tbAdmWaitingList W WHERE W.RoomID = R.RoomID) "
                                         "ORDER BY LENGTH(S.Station) DESC, R.RoomID LIMIT 1"));
    QVERIFY(room.found);
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    QVERIFY(selectAdmission(m_window, idNum));
    action("mnuAdmitNonPatient")->trigger();
    frmWatcher* w = windowOf<frmWatcher>();
    QVERIFY2(w, qPrintable(m_boxes->boxes.texts().join(u'\n')));
    fitToScreen(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* roomBox = w->findChild<QLineEdit*>(QStringLiteral("txtRoom_0"));
    roomBox->setFocus();
    QTest::keyClicks(roomBox, room.record.value(0).toString());
    QTest::keyClick(roomBox, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY2(w->findChild<QLineEdit*>(QStringLiteral("txtStation"))->text() ==
                 room.record.value(1).toString().trimmed(),
             qPrintable(m_boxes->boxes.texts().join(u'\n')));
    const QStringList faults = faultsOfBoxes(w, {.coded = {"txtRoom_0"}});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The census by station in the viewer, its group tree shown: every station's name whole.
void tst_boxeswhole::reportViewerGroupTree()
{
    modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
    const std::shared_ptr<modAdmitPatient::PreparedReport> census = modAdmitPatient::PrepareReport(
        QStringLiteral("CensusByStation.rpt"), {demo::Today.toString(QStringLiteral("MM/dd/yyyy"))});
    QVERIFY(census);
    QVERIFY(!census->document.tree.isEmpty());
    frmReportViewer viewer;
    viewer.ShowGroupTree = true;
    viewer.setReport(std::make_shared<report::Document>(census->document));
    viewer.resize(kScreen);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwGroupTree"));
    QVERIFY(tree->isVisible());
    QStringList labels;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        labels << tree->topLevelItem(i)->text(0);
    QVERIFY2(labels.join(u'|').contains(QStringLiteral("NURSE STATION 1 - MEDICAL WARD")), qPrintable(labels.join(u'|')));
    const QStringList faults = faultsOfBoxes(&viewer);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The CF4 window of the demo's longest-named patient, from the main window's CF4 Entries.
void tst_boxeswhole::cf4Window()
{
    const db::RowRead r = db::readRow(
        db(), QStringLiteral("SELECT P.IDNum FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M "
                             "ON M.HospNum = P.HospNum WHERE P.DcrDate IS NULL ORDER BY LENGTH(M.LastName) + "
                             "LENGTH(M.FirstName) + LENGTH(COALESCE(M.MiddleName, '')) DESC, P.IDNum LIMIT 1"));
    const QString idNum = r.record.value(0).toString();
    m_window = openMainWindow(*m_db, kClerk, kPassword);
    QVERIFY(selectAdmission(m_window, idNum));
    QStringList faults{QStringLiteral("the CF4 window did not open")};
    QTimer::singleShot(0, this, [&] {
        auto* w = qobject_cast<frmCF4Entries*>(QApplication::activeModalWidget());
        if (!w)
            return;
        fitToScreen(w);
        faults = faultsOfBoxes(w);
        w->close();
    });
    action("mnuCF4")->trigger();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(tst_boxeswhole)
#include "tst_boxeswhole.moc"
