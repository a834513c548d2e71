// The patient inquiry window: View Patient Info from the menu, its shortcut, a double-click and
// Enter (a confidential admission only with right 8, also in the demo hospital), the upper part from
// the main window, More Info with the account and the balance, the 30-second close, a second
// opening in place of the first, and the Edit, Menu and Member Info buttons. And what a clerk
// without right 8 gets of a confidential admission elsewhere in the main window: every command on
// the selected admission (menu bar, right-click, tool bar), and the name search.
#include "SourcePaths.h"
#include "Seed.h"
#include "TestDb.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/RoomLabelPrinter.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmPatientInfo.h"
#include "mainwindow/rules/PatientInfo.h"
#include "platform/classlib/Medicare.h"
#include "platform/classlib/Printouts.h"
#include "platform/db/procedures/Patient_Data_Admissions.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "reports/ReportSources.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_Reports.h"
#include "startup/frmStandBy.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;
using namespace patientinfo;

using Boxes = QMap<int, QString>;
// Q_DECLARE_METATYPE takes one macro argument, and the comma inside QMap<int, QString> would split
// it in two, hence the Boxes alias above. The type has to be known to the meta-object system
// because moreInfo_data uses it as a column. The key is a box index, the value the text expected
// in that box.
Q_DECLARE_METATYPE(Boxes)

namespace {

// Both seeded clerks get this password, so it is also the default of openMainWindow. The demo
// clerks have their own and must pass it explicitly.
const QString kPassword = QStringLiteral("ward3pass");
const QString kWithRight = QStringLiteral("1001");    // rights 3 and 8
const QString kWithoutRight = QStringLiteral("1003"); // right 3 only
const QString kRoom = QStringLiteral("208");
const QDateTime kAdmitted(QDate(2026, 12, 1), QTime(9, 5));

// Sets one column in the rows whose key column equals the key. Table and column names cannot be
// bound as parameters, so they go into the text with arg(), while the value and the key are bound
// in the order of the two question marks. The tests use it to change a record after the seed
// helpers have written it.
void setColumn(const QSqlDatabase& d, const QString& table, const QString& column, const QVariant& value,
               const QString& keyColumn, const QString& key)
{
    // Names are the test's own; the values are bound.
    db::exec(d, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyColumn), {value, key});
}

// What a command on the selected admission does with a confidential admission that the clerk may not
// see whole (right 8).
enum class Treatment {
    Refused,    // "You do not have permission to view this patient.", nothing opened or printed
    Goes,       // it goes on, the patient's name masked wherever it shows
    NotOffered, // the item is hidden or off for every clerk
};
// Every command of the Admission menu, which is also the patient list's right-click menu. A command
// added to the menu without a line here fails the table below, so none is left unchecked.
const QMap<QString, Treatment>& treatments()
{
    // The keys are the object names of the menu's actions, the same strings that
    // admissionMenuCommands returns and findChild looks up. A renamed action therefore needs its
    // key changed here too.
    static const QMap<QString, Treatment> t{
        {"mnuPatientMenu", Treatment::Refused},
        {"mnuAdmitNonPatient", Treatment::Goes},
        {"mnuDischargeNonPatient", Treatment::Goes},
        {"mnuAdmissionEdit", Treatment::Refused},
        {"mnuAdmissionDischarge", Treatment::Goes},
        {"mnuAdmissionTransfer", Treatment::Goes},
        {"mnuAdmissionRevokeAdm", Treatment::Goes},
        {"mnuAdmissionRevokeDcr", Treatment::Goes},
        {"mnuAdmissionViewPxInfo", Treatment::Refused},
        {"mnuAdmissionDataSheet", Treatment::Refused},
        {"mnuPrintNameTag", Treatment::Goes}, // masked for everyone: it hangs at the bed
        {"mnuPrintSmartCard", Treatment::Refused},
        {"mnuPrintRoomBarcode", Treatment::Refused},
        {"mnuPatientProblem", Treatment::NotOffered},
        {"mnuPatientsOldAccounts", Treatment::NotOffered},
        {"mnuBirthCertificate", Treatment::NotOffered},
        {"mnuPrintWristBand", Treatment::Refused},
        {"mnuPrintRoomLabel", Treatment::Goes}, // the attending doctor only
        {"mnuDischargeSummary", Treatment::Refused},
        {"mnuCertification", Treatment::Refused},
        {"mnuSummaryRoomTransferPatient", Treatment::Refused},
        {"mnuCF4", Treatment::Refused},
        {"mnuMemberEligibility", Treatment::Refused},
        {"mPostCharge", Treatment::Goes},
    };
    return t;
}

// The Admission menu's commands as the main window lists them, read from a window built without a
// database (the widgets a log-in builds ahead).
QStringList admissionMenuCommands()
{
    // Needed while the data rows are being built: Qt Test calls a _data function before init(), so
    // no database and no signed-in clerk exist yet. An empty list comes back if no main window
    // with an mnuAdmission menu is found, and the caller checks for that.
    QStringList names;
    frmMainNew::prepare();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The cast gives null for top-level widgets of other classes, so these end up with a null
        // menu and are skipped by the next test.
        auto* menu = qobject_cast<frmMainNew*>(top) ? top->findChild<QMenu*>(QStringLiteral("mnuAdmission")) : nullptr;
        if (!menu)
            continue;
        // Separators carry no command and would need a line in treatments(), so they are left out.
        // The names are collected as strings, which stay valid after the window is discarded
        // below.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                names << a->objectName();
        break;
    }
    // The window made by prepare() is removed again, so that the rows run later do not start with
    // one left over from building the table.
    frmMainNew::discardPrepared();
    return names;
}

} // namespace

// One object serves all the tests. For each data row, Qt Test calls init(), the test and
// cleanup(), so database, scripted boxes and window are new each time. A typical test signs in
// with openMainWindow(), picks a row with select(), runs a command and looks at
// frmPatientInfo::current(). Data functions run before init() and cannot know the seeded numbers,
// so they carry markers such as "reyes" or "<hospital number>" that the test replaces.
class tst_patientinfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the first test. The report sources are cleared and then registered for
        // the whole run; cleanup() resets the report viewer and the program folder but leaves the
        // sources alone.
        initTestEnvironment();
        report::clearSources();
        reports::registerSources();
    }
    void init();
    void cleanup();

    // What may open, and the texts
    void mayView_data();
    void mayView();
    void inquiryDate_data();
    void inquiryDate();
    void addedInformation();

    // More Info, from the admission object
    void moreInfo_data();
    void moreInfo();

    // The window
    void opensFromTheMainWindow();
    void statusAndCreditLimit_data();
    void statusAndCreditLimit();
    void confidentialAdmissionNeedsTheRight_data();
    void confidentialAdmissionNeedsTheRight();
    void demoClerkWithoutTheRight();
    void windowsOnTheSelectedAdmissionFollowTheRule_data();
    void windowsOnTheSelectedAdmissionFollowTheRule();
    void nameSearchFindsAConfidentialAdmissionOnlyByTheWholeName_data();
    void nameSearchFindsAConfidentialAdmissionOnlyByTheWholeName();
    void nothingSelectedOpensNothing();
    void closesAfterThirtySeconds();
    void secondOpeningReplacesTheFirst();
    void moreInfoOfAnAdmissionGoneChangesNothing();
    void editAndMenuButtons();
    void memberInfo_data();
    void memberInfo();

private:
    // Works only after init() has made the database. In mayView and inquiryDate, for which init()
    // returns early, m_db is null and this must not be called; the same goes for boxes().
    QSqlDatabase db() const { return m_db->db(); }
    ui::ScriptedBoxes& boxes() { return m_boxes->boxes; }
    frmMainNew* openMainWindow(const QString& clerk, const QString& password = kPassword);
    int rowOf(const QString& idNum) const;
    void select(const QString& idNum);
    QString box(const frmPatientInfo* w, int index) const
    {
        // The text boxes are found by object name, "txtPxInfo_" and the index, for example
        // txtPxInfo_3 for index 3. The index has to belong to a box the window has, because the
        // pointer found is used directly.
        return w->findChild<QLineEdit*>(QStringLiteral("txtPxInfo_%1").arg(index))->text();
    }

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // A QPointer turns null when the window is deleted, so a test may delete the window itself and
    // cleanup() can still delete through it: deleting null does nothing.
    QPointer<frmMainNew> m_window;
    // Each patient has two numbers: the hospital number, which names the person, and the admission
    // number with the suffix ID, which names one stay. Both are handed out by the seed helpers in
    // init(), so tests must read them from here instead of writing them out.
    QString m_reyes; // REYES, ANA CRUZ: confined in 208 with a bill, accounts, a package
    QString m_reyesID;
    QString m_santos; // SANTOS, PEDRO: confined, confidential
    QString m_santosID;
    QString m_cruz; // CRUZ, LINDA: discharged, no bill
    QString m_cruzID;
};

// Builds the world of one test row: an empty schema with two clerks, code tables and three
// admissions, or the demo hospital for the one test that needs it. What the seed writes here is
// repeated as expected text in the data functions, so a change to a name, amount or date must be
// followed there.
void tst_patientinfo::init()
{
    // Held as a QByteArray so that the comparisons below compare the characters; with the plain
    // char pointer, == would compare addresses.
    const QByteArray test = QTest::currentTestFunction();
    // These two tests call plain functions and read no record, so they get neither database nor
    // boxes.
    if (test == "mayView" || test == "inquiryDate")
        return;
    // Stands after the early return, so the two tests without a database do not depend on the
    // engine.
    QUORVANDE_REQUIRE_ENGINE();
    const bool demo = test == "demoClerkWithoutTheRight";
    // The demo variant brings its own patients and clerks, so the seeding below is skipped for it.
    // The m_reyes, m_santos and m_cruz members may then still hold the numbers of an earlier test,
    // and the demo test does not read them.
    m_db = std::make_unique<TestDb>(demo ? TestDb::Demo : TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Settings stored by an earlier test would otherwise carry over into the window of this one.
    QSettings().clear();
    if (demo)
        return;
    const QSqlDatabase d = db();
    seed::hospital(d);
    // The clerks' names are checked too: MARIA SANTOS must appear as the admitting clerk of REYES,
    // and RAMON BAUTISTA as the clerk who discharged CRUZ.
    seed::clerk(d, kWithRight, kPassword, {.lastName = "SANTOS", .firstName = "MARIA"});
    seed::clerk(d, kWithoutRight, kPassword, {.lastName = "BAUTISTA", .firstName = "RAMON"});
    // The rights are saved as one text with a bar before each number, so "|3|8" means rights 3 and
    // 8.
    Patient_Data::sp_Adm_SaveUserRights(d, kWithRight, QStringLiteral("|3|8"), kWithRight);
    Patient_Data::sp_Adm_SaveUserRights(d, kWithoutRight, QStringLiteral("|3"), kWithRight);
    seed::room(d, kRoom, QStringLiteral("NS2"), QStringLiteral("SPR"), 4, {.stationName = "NORTH WING"});
    seed::doctor(d, QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    // REYES gets both companies, SMC as the account on her master record and MAXICARE as the
    // second account on the admission, so a mix-up of the two account boxes shows.
    seed::company(d, QStringLiteral("SMC"), QStringLiteral("SAN MIGUEL CORPORATION"));
    seed::company(d, QStringLiteral("MAXICARE"), QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));
    // The address box is completed from this row: the patient stores only the zip code 1003, and
    // "STA. CRUZ, MANILA" is looked up and put after the street and the barangay.
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
             {QStringLiteral("1003"), QStringLiteral("STA. CRUZ"), QStringLiteral("MANILA")});
    db::exec(d,
             QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
             {QStringLiteral("DIR"), QStringLiteral("DIRECT ADMISSION")});
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES (?, ?)"),
             {QStringLiteral("NSD"), QStringLiteral("NORMAL DELIVERY PACKAGE")});
    // IMP gets a text, while the disposition DIS used for CRUZ gets no row on purpose of the test:
    // the first must show as "IMPROVED" and the second as its bare code.
    db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoCondition (ConditionID, Condition) VALUES (?, ?)"),
             {QStringLiteral("IMP"), QStringLiteral("IMPROVED")});

    // The order of the three patients matters: hospital numbers are given out in sequence, and
    // moreInfo_data expects "000001" for REYES, seeded first, and "000003" for CRUZ, seeded third.
    // A patient seeded between them would shift these numbers.
    m_reyes = seed::patient(d, {.lastName = "REYES",
                                .firstName = "ANA",
                                .middleName = "CRUZ",
                                .sex = "F",
                                .houseStreet = "12 LUNA ST.",
                                .barangay = "BRGY. 310",
                                .zipCode = "1003"});
    setColumn(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("AccountNum"), QStringLiteral("SMC"),
              QStringLiteral("HospNum"), m_reyes);
    setColumn(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("PatientType"), QStringLiteral("HMO"),
              QStringLiteral("HospNum"), m_reyes);
    db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, Employer) VALUES (?, ?)"),
             {m_reyes, QStringLiteral("SAN MIGUEL CORPORATION")});
    // The credit line has one decimal so that the formatting is tested: 15000.5 must be shown as
    // "15,000.50". The other fields fill boxes that stay empty for the other two patients.
    m_reyesID = seed::admit(d, m_reyes, kRoom,
                            {.admDate = kAdmitted,
                             .doctor = QStringLiteral("DR001"),
                             .admitClerk = kWithRight,
                             .admType = QStringLiteral("DIR"),
                             .accountNumII = QStringLiteral("MAXICARE"),
                             .opdIDNum = QStringLiteral("OPD-2026-1"),
                             .guarantor = QStringLiteral("REYES, LORNA G."),
                             .creditLine = 15000.5});
    setColumn(d, QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("PackageID"), QStringLiteral("NSD"),
              QStringLiteral("IDNum"), m_reyesID);
    // Charges 5,000 and 1,500.25 and a doctor's fee of 3,000; a discount of 500; a payment of 2,000
    // and a deposit of 1,000: total bill 9,000.25, payments 3,000, balance 6,000.25.
    seed::billingLine(d, m_reyesID, QStringLiteral("D"), QStringLiteral("5000"), {.revenueId = "RB"});
    seed::billingLine(d, m_reyesID, QStringLiteral("D"), QStringLiteral("1500.25"), {.revenueId = "LB"});
    seed::billingLine(d, m_reyesID, QStringLiteral("P"), QStringLiteral("3000"), {.revenueId = "MD"});
    // The discount, the payment and the deposit are all of type C with a negative amount, so only
    // the revenue code sets them apart. DC lowers the bill: 5,000 + 1,500.25 + 3,000 - 500 =
    // 9,000.25. PY and DE are added up as payments: 2,000 + 1,000 = 3,000.
    seed::billingLine(d, m_reyesID, QStringLiteral("C"), QStringLiteral("-500"), {.revenueId = "DC"});
    seed::billingLine(d, m_reyesID, QStringLiteral("C"), QStringLiteral("-2000"), {.revenueId = "PY"});
    seed::billingLine(d, m_reyesID, QStringLiteral("C"), QStringLiteral("-1000"), {.revenueId = "DE"});

    // The bare case: no account, guarantor, credit line or billing line, so the defaults of the
    // boxes can be checked. Admitted one day after kAdmitted, which is December 2.
    m_santos = seed::patient(d, {.lastName = "SANTOS", .firstName = "PEDRO"});
    m_santosID = seed::admit(d, m_santos, kRoom, {.admDate = kAdmitted.addDays(1), .confidential = true});

    // Status "B" makes her the blacklisted patient of the tests. The credit line of 20,000 is
    // there to be suppressed: if it showed up, the blacklist rule would have failed.
    m_cruz = seed::patient(d, {.lastName = "CRUZ", .firstName = "LINDA", .patientStatus = "B"});
    m_cruzID = seed::admit(d, m_cruz, kRoom, {.admDate = kAdmitted.addDays(-10), .creditLine = 20000});
    seed::discharge(d, m_cruzID, QDateTime(QDate(2026, 11, 25), QTime(14, 30)),
                    {.clerk = kWithoutRight, .condition = "IMP", .disposition = "DIS"});
}

// Runs after each row, also after a failed or an early-returning one, so everything here has to
// cope with objects that were never made. The order is windows first, then the hooks and switches,
// then the boxes and at last the database the windows were working on.
void tst_patientinfo::cleanup()
{
    if (frmPatientInfo* w = frmPatientInfo::current())
        delete w;
    delete m_window.data();
    // The tests install these hooks as lambdas that capture their local lists by reference. Those
    // lists are gone once the test has returned, so a hook left in place would write to dead
    // memory when the next test triggered it.
    SetAdmissionFormOpener({});
    SetReportViewerWindow({});
    ui::clearOpeners();
    printcommands::setPrinterNames({});
    report::setProgramFolder({});
    // These three switches are turned on by the test of the menu commands and would change which
    // items later tests find enabled.
    IsAllowCF4Entries = false;
    IsAllowEclaimsChecking = false;
    isAllowDischargewithoutBillingDate = false;
    classlib::TAVRENClasses::setPatientProblemsWindow({});
    classlib::clsCF4::setEntryWindow({});
    classlib::clsRegistration::setSeafarerWindow({});
    classlib::setLayoutPrinter({});
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// Signs the clerk in and gives the tests a main window with the patient list loaded. Rights have
// to be saved before this call, as the tests that change them do. The returned pointer is the one
// kept in m_window, which cleanup() deletes.
frmMainNew* tst_patientinfo::openMainWindow(const QString& clerk, const QString& password)
{
    ActiveUser = signIn(*m_db, clerk, password);
    // The program's shared variables are filled before the window is built. CurrentAdmission is
    // the admission object inside the user's class library, not a copy made for the test, so what
    // a window loads into it can be checked through this variable.
    UserEmployeeCode = ActiveUser->employeecode();
    CurrentPatientClass = ActiveUser->TAVRENClasses().clsPatientSearch.PatientClass;
    CurrentAdmission = ActiveUser->TAVRENClasses().clsPatientSearch.Admission;
    m_window = new frmMainNew();
    // Stopped so that the main window's timer does not fire in the middle of a test.
    m_window->Timer1->stop();
    m_window->LoadPatientList(QStringLiteral("ADD"));
    // Messages from signing in and loading the list are dropped, so a later check that no box was
    // shown, or exactly one, speaks of the tested command alone.
    boxes().shown.clear();
    return m_window;
}

// Finds the row by admission number each time instead of remembering it, since searches and
// reloads change the rows. Returns -1 when the admission is not in the list.
int tst_patientinfo::rowOf(const QString& idNum) const
{
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        if (m_window->model()->text(r, patientlist::colIDNum) == idNum)
            return r;
    return -1;
}

void tst_patientinfo::select(const QString& idNum)
{
    // A failed QVERIFY2 returns from this helper but not from the test that called it. The test is
    // marked as failed and then runs on with whatever row was selected before.
    const int r = rowOf(idNum);
    QVERIFY2(r >= 0, qPrintable(idNum + QStringLiteral(" is not listed")));
    m_window->selectGridRow(r);
}

// ---------------------------------------------------------------- rules

void tst_patientinfo::mayView_data()
{
    // The rule in short: an ordinary admission is open to everyone, a confidential one needs right
    // 8. The rows with other rights make sure that it is the number 8 that counts and not the mere
    // fact of having rights; 9 and 18 are there as near misses.
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("may");
    QTest::newRow("ordinary, no rights") << false << QList<int>{} << true;
    QTest::newRow("ordinary, other rights") << false << QList<int>{1, 3} << true;
    QTest::newRow("confidential, right 8") << true << QList<int>{8} << true;
    QTest::newRow("confidential, other rights") << true << QList<int>{1, 3, 9, 18} << false;
    QTest::newRow("confidential, no rights") << true << QList<int>{} << false;
}

void tst_patientinfo::mayView()
{
    QFETCH(bool, confidential);
    QFETCH(QList<int>, rights);
    QFETCH(bool, may);
    QCOMPARE(MayView(confidential, QSet<int>(rights.cbegin(), rights.cend())), may);
}

void tst_patientinfo::inquiryDate_data()
{
    // The expected form is the full weekday and month, a two-digit day, two spaces, then a
    // twelve-hour clock. 14:30:59 must give "02:30 PM", so seconds are dropped and not rounded up;
    // seven minutes past midnight is 12:07 AM; an invalid date gives an empty text.
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning") << kAdmitted << "Tuesday, December 01, 2026  09:05 AM";
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 11, 20), QTime(14, 30, 59))
                               << "Friday, November 20, 2026  02:30 PM";
    QTest::newRow("midnight") << QDateTime(QDate(2026, 11, 20), QTime(0, 7)) << "Friday, November 20, 2026  12:07 AM";
    QTest::newRow("none") << QDateTime() << "";
}

void tst_patientinfo::inquiryDate()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(FormatInquiryDate(when), text);
}

void tst_patientinfo::addedInformation()
{
    // The result is an optional: it is empty when the admission itself does not exist, and filled
    // when the admission exists, even if its codes lead nowhere. The three parts of the test check
    // these cases in turn.
    const std::optional<Patient_Data::AddedInfo> reyes = Patient_Data::sp_Adm_LoadAddedInfo(db(), m_reyesID);
    QVERIFY(reyes);
    QCOMPARE(reyes->AdmissionType, QStringLiteral("DIRECT ADMISSION"));
    QCOMPARE(reyes->Package, QStringLiteral("NORMAL DELIVERY PACKAGE"));
    // Codes that are not in their tables, or none: empty texts.
    setColumn(db(), QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("AdmType"), QStringLiteral("GONE"),
              QStringLiteral("IDNum"), m_santosID);
    // SANTOS now has an admission type without a table row and no package at all. A query that
    // dropped the admission for a missing code would return nothing here and fail the next line.
    const std::optional<Patient_Data::AddedInfo> santos = Patient_Data::sp_Adm_LoadAddedInfo(db(), m_santosID);
    QVERIFY(santos);
    QVERIFY(santos->AdmissionType.isEmpty() && santos->Package.isEmpty());
    QVERIFY(!Patient_Data::sp_Adm_LoadAddedInfo(db(), QStringLiteral("NO-SUCH")));
}

void tst_patientinfo::moreInfo_data()
{
    // Each row names a patient, says whether he counts as blacklisted, and lists the boxes to
    // compare. A row need not list every box: those it leaves out are not compared by text.
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("blacklisted");
    QTest::addColumn<Boxes>("expected");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("labels"); // confidential | OPD number | patient type

    // The admission number is not known yet when this table is built, so "<reyes>" stands in its
    // place and the test swaps in m_reyesID.
    const Boxes reyes{{PatientID, "000001"},
                      {AdmissionNumber, "<reyes>"},
                      {RoomNumber, "208"},
                      {AdmissionDate, "Tuesday, December 01, 2026  09:05 AM"},
                      {AttendingDoctor, "VILLANUEVA, RAMON"},
                      {AdmittingClerk, "MARIA SANTOS"},
                      {DischargeDate, ""},
                      {Result, ""},
                      {Disposition, ""},
                      {DischargeClerk, ""},
                      {Address, "12 LUNA ST., BRGY. 310, STA. CRUZ, MANILA"},
                      {Station, "NORTH WING"},
                      {AccountCode, "SMC"},
                      {AccountCompany, "SAN MIGUEL CORPORATION"},
                      {Employer, "SAN MIGUEL CORPORATION"},
                      {ResponsibleParty, "REYES, LORNA G."},
                      {AccountCodeII, "MAXICARE"},
                      {AccountCompanyII, "MAXICARE HEALTHCARE CORPORATION"},
                      {CreditLimit, "15,000.50"},
                      {AdmissionType, "DIRECT ADMISSION"},
                      {Package, "NORMAL DELIVERY PACKAGE"},
                      {TotalBill, "9,000.25"},
                      {Payments, "3,000.00"},
                      {Balance, "6,000.25"}};
    QTest::newRow("confined, with a bill") << "reyes" << false << reyes << "Confined"
                                           << "|OPD-2026-1|HMO";
    // A copy of the first row with one box changed: being blacklisted must empty the credit limit
    // and leave all the rest as it was.
    Boxes blacklisted = reyes;
    blacklisted[CreditLimit] = QString();
    QTest::newRow("blacklisted: no credit limit") << "reyes" << true << blacklisted << "Confined"
                                                  << "|OPD-2026-1|HMO";
    // The empty credit limit comes from the blacklisting, as 20,000 is stored for her. Without
    // billing lines the three amounts read "0", not "0.00".
    QTest::newRow("discharged, no bill") << "cruz" << true
                                         << Boxes{{PatientID, "000003"},
                                                  {DischargeDate, "Wednesday, November 25, 2026  02:30 PM"},
                                                  {Result, "IMPROVED"},
                                                  {Disposition, "DIS"}, // not in the code table: the code
                                                  {DischargeClerk, "RAMON BAUTISTA"},
                                                  {AccountCode, ""},
                                                  {AccountCompany, ""},
                                                  {CreditLimit, ""},
                                                  {TotalBill, "0"},
                                                  {Payments, "0"},
                                                  {Balance, "0"}}
                                         << "Discharged"
                                         << "||";
    // A missing credit line is shown as "0.00", which differs from the empty text of a blacklisted
    // patient. The last column joins three labels with bars, so "Confidential !!!||" means the
    // first is set and the other two are empty.
    QTest::newRow("confidential, no credit line")
        << "santos" << false << Boxes{{CreditLimit, "0.00"}, {ResponsibleParty, ""}, {TotalBill, "0"}} << "Confined"
        << "Confidential !!!||";
}

void tst_patientinfo::moreInfo()
{
    // Tests MoreInfo() without any window: the admission is opened through the class library and
    // the function returns the texts the window would show.
    QFETCH(QString, who);
    QFETCH(bool, blacklisted);
    QFETCH(Boxes, expected);
    QFETCH(QString, status);
    QFETCH(QString, labels);
    ActiveUser = signIn(*m_db, kWithRight, kPassword);
    const QString idNum = who == u"reyes" ? m_reyesID : who == u"cruz" ? m_cruzID : m_santosID;
    // The admission object is given a function that returns the connection, not the connection
    // itself, so it asks for it when it needs it.
    classlib::Admission admission([this] { return db(); });
    QVERIFY(admission.OpenAdmission(idNum));
    clsAccountStatus account;
    const std::optional<Shown> shown = MoreInfo(db(), admission, blacklisted, account);
    QVERIFY(shown);
    // Walks over the expected boxes only and names the box in the message, because a bare
    // comparison would not tell which one differed.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString want = it.value() == u"<reyes>" ? m_reyesID : it.value();
        QVERIFY2(
            shown->boxes.value(it.key()) == want,
            qPrintable(
                QStringLiteral("box %1: \"%2\", not \"%3\"").arg(it.key()).arg(shown->boxes.value(it.key()), want)));
    }
    // Closes the gaps of the loop above: value() gives an empty string for a box that is missing,
    // so an expected "" would pass there. Here the keys must be exactly BoxIndexes(), in the same
    // order, and a box forgotten or added fails.
    QCOMPARE(QList<int>(shown->boxes.keyBegin(), shown->boxes.keyEnd()), BoxIndexes());
    QCOMPARE(shown->status, status);
    QCOMPARE(QStringList({shown->confidential, shown->opdIDNum, shown->patientType}).join(u'|'), labels);

    // An admission the account query does not find shows nothing.
    classlib::Admission gone([this] { return db(); });
    // Only the number is set and OpenAdmission() is not called, so the object looks like one for
    // an admission that has since disappeared.
    gone.IDNumber = QStringLiteral("NO-SUCH");
    QVERIFY(!MoreInfo(db(), gone, false, account));
}

// ---------------------------------------------------------------- the window

void tst_patientinfo::opensFromTheMainWindow()
{
    // Follows one inquiry from the menu to the Esc key: the upper part taken from the list, then
    // More Info with what is read from the database, then closing.
    QVERIFY(openMainWindow(kWithRight));
    QAction* item = m_window->findChild<QAction*>(QStringLiteral("mnuAdmissionViewPxInfo"));
    QCOMPARE(item->text(), QStringLiteral("View Patient Info"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QVERIFY(item->isEnabled());
    select(m_reyesID);
    item->trigger();
    // Kept in a QPointer so that the end of the test can see that the window was really deleted
    // and not just hidden.
    QPointer<frmPatientInfo> w = frmPatientInfo::current();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(boxes().shown.empty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Patient Inquiry"));
    // 9885 twips wide, or wider where the workstation's fonts need it for the dates written out.
    QVERIFY(w->width() >= 9885 / 15);
    // At 15 twips to the pixel the design width is 9885 / 15 = 659 pixels. The upper bound is half
    // as much again, 988 pixels, so the window may grow for wide fonts but not without limit.
    QVERIFY(w->width() < 9885 / 15 * 3 / 2);

    // The upper part, as the main window shows the patient.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblPatientName"))->text(), QStringLiteral("REYES, ANA CRUZ"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Confined"));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblConfidential"))->isHidden());
    QCOMPARE(box(w, PatientID), m_reyes);
    QCOMPARE(box(w, AdmissionNumber), m_reyesID);
    QCOMPARE(box(w, RoomNumber), kRoom);
    // The date here has the short form of the patient list, with the day padded to two places.
    // More Info replaces it with the long form, which is checked further down; the difference
    // shows which source filled the box.
    QCOMPARE(box(w, AdmissionDate), QStringLiteral("Dec  1 2026  9:05AM"));
    QCOMPARE(box(w, AttendingDoctor), QStringLiteral("VILLANUEVA, RAMON"));
    QCOMPARE(box(w, DischargeDate), QString());
    auto* more = w->findChild<QFrame*>(QStringLiteral("fraMore"));
    // isHidden() tells whether the frame itself was hidden, whatever the state of its parents, so
    // the check does not depend on the window being on screen.
    QVERIFY(more->isHidden());
    // The boxes are line edits that serve as plain text: the clerk can select in them but not
    // type, and they show no frame.
    for (int i : BoxIndexes()) {
        auto* b = w->findChild<QLineEdit*>(QStringLiteral("txtPxInfo_%1").arg(i));
        QVERIFY(b->isReadOnly() && !b->hasFrame());
    }
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("cmdMemberInfo"))->isHidden()); // no seafarers here
    // Remembered before the click, since the window must grow to make room for the lower frame.
    const int upperHeight = w->height();

    // More Info: the lower frame, the account and the balance.
    auto* moreInfo = w->findChild<QPushButton*>(QStringLiteral("cmdMoreINfo"));
    QCOMPARE(moreInfo->text(), QStringLiteral("More &Info..."));
    moreInfo->click();
    QVERIFY(boxes().shown.empty());
    QVERIFY(!more->isHidden());
    QVERIFY(moreInfo->isHidden());
    QVERIFY(w->height() > upperHeight);
    QCOMPARE(CurrentAdmission->IDNumber, m_reyesID); // the shared admission object holds it now
    QCOMPARE(box(w, AdmissionDate), QStringLiteral("Tuesday, December 01, 2026  09:05 AM"));
    for (int i : BoxIndexes()) { // nothing cut off
        auto* b = w->findChild<QLineEdit*>(QStringLiteral("txtPxInfo_%1").arg(i));
        // The text has to be narrower than its box in the font really used, so a longer seeded
        // name or another font can make this fail although the text itself is right.
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }
    QCOMPARE(box(w, AccountCompanyII), QStringLiteral("MAXICARE HEALTHCARE CORPORATION"));
    QCOMPARE(box(w, CreditLimit), QStringLiteral("15,000.50"));
    QCOMPARE(box(w, TotalBill), QStringLiteral("9,000.25"));
    QCOMPARE(box(w, Payments), QStringLiteral("3,000.00"));
    QCOMPARE(box(w, Balance), QStringLiteral("6,000.25"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblOPDIDNum"))->text(), QStringLiteral("OPD-2026-1"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblPatientType"))->text(), QStringLiteral("HMO"));

    // Esc closes it.
    QTest::keyClick(w, Qt::Key_Escape);
    // Closing only schedules the deletion, which is normally done by the event loop. No loop runs
    // in this test, so the pending deletions are carried out by hand; without this line w would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!frmPatientInfo::current());
}

void tst_patientinfo::statusAndCreditLimit_data()
{
    // The two rows differ in both points at once: a confined patient with her credit limit, and a
    // discharged one whose stored limit of 20,000 must stay blank because she is blacklisted.
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("dischargeDate"); // after More Info
    QTest::addColumn<QString>("creditLimit");
    QTest::newRow("confined") << "reyes"
                              << "Confined"
                              << ""
                              << "15,000.50";
    QTest::newRow("discharged and blacklisted") << "cruz"
                                                << "Discharged"
                                                << "Wednesday, November 25, 2026  02:30 PM"
                                                << "";
}

void tst_patientinfo::statusAndCreditLimit()
{
    QFETCH(QString, who);
    QFETCH(QString, status);
    QFETCH(QString, dischargeDate);
    QFETCH(QString, creditLimit);
    QVERIFY(openMainWindow(kWithRight));
    // CRUZ is discharged and not in the list that openMainWindow loads. Her last name goes into
    // the search box first, and then the menu item for discharged patients fills the list with
    // her; REYES is confined and already there.
    if (who == u"cruz") {
        m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("CRUZ"));
        m_window->findChild<QAction*>(QStringLiteral("mnuViewPatientDischarge"))->trigger();
    }
    const QString idNum = who == u"reyes" ? m_reyesID : m_cruzID;
    select(idNum);
    QVERIFY(boxes().shown.empty());
    m_window->mnuAdmissionViewPxInfo_Click();
    frmPatientInfo* w = frmPatientInfo::current();
    QVERIFY(w);
    auto* lblStatus = w->findChild<QLabel*>(QStringLiteral("lblStatus"));
    QCOMPARE(lblStatus->text(), status);
    w->cmdMoreINfo_Click();
    QVERIFY(boxes().shown.empty());
    // The status is checked a second time because More Info reads the admission anew and must
    // arrive at the same word that the list gave.
    QCOMPARE(lblStatus->text(), status);
    QCOMPARE(box(w, DischargeDate), dischargeDate);
    // The main window tells whether the patient is blacklisted.
    QCOMPARE(box(w, CreditLimit), creditLimit);
}

// How the clerk opens the inquiry: the menu item, its shortcut, a double-click or Enter on the row,
// or the command as any other caller runs it.
void tst_patientinfo::confidentialAdmissionNeedsTheRight_data()
{
    // Five ways to open, each with both clerks and both kinds of admission, make twenty rows.
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QString>("outcome"); // "opens", "refused", or "off" (the menu item is off: nothing happens)
    for (const char* how : {"menu", "Ctrl+V", "double-click", "Enter", "command"}) {
        // The menu item and Ctrl+V are one action, so switching it off stops both without a
        // message, for an ordinary admission as well. Double-click, Enter and the direct call do
        // not go through that action: there the command runs, opens an ordinary admission and
        // refuses a confidential one. qstrcmp is needed because comparing two char pointers with
        // == would compare addresses.
        const bool menu = qstrcmp(how, "menu") == 0 || qstrcmp(how, "Ctrl+V") == 0;
        QTest::addRow("right 8, confidential, %s", how) << kWithRight << how << true << "opens";
        QTest::addRow("right 8, ordinary, %s", how) << kWithRight << how << false << "opens";
        QTest::addRow("no right 8, confidential, %s", how)
            << kWithoutRight << how << true << (menu ? "off" : "refused");
        QTest::addRow("no right 8, ordinary, %s", how) << kWithoutRight << how << false << (menu ? "off" : "opens");
    }
}

void tst_patientinfo::confidentialAdmissionNeedsTheRight()
{
    QFETCH(QString, clerk);
    QFETCH(QString, how);
    QFETCH(bool, confidential);
    QFETCH(QString, outcome);
    QVERIFY(openMainWindow(clerk));
    QAction* item = m_window->findChild<QAction*>(QStringLiteral("mnuAdmissionViewPxInfo"));
    // The item depends on the clerk's right alone; it is checked before a row is selected.
    QCOMPARE(item->isEnabled(), clerk == kWithRight);
    const QString idNum = confidential ? m_santosID : m_reyesID;
    select(idNum);
    // Makes sure that the list marks the admission as the row of the table assumes, so that a
    // wrong seed is not mistaken for a wrong rule.
    QCOMPARE(m_window->model()->text(rowOf(idNum), patientlist::colConfidential),
             confidential ? QStringLiteral("YES") : QString());
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    if (how == u"menu") {
        item->trigger();
    } else if (how == u"Ctrl+V") {
        // A shortcut is only delivered in an active window, so the window has to be shown,
        // activated and waited for before the key is sent to the grid.
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    } else if (how == u"double-click") {
        // The cell's rectangle is needed for the mouse position, so the window must be laid out on
        // screen first. The single click before the double-click follows the order of events a
        // real mouse produces.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QRect cell = grid->visualRect(m_window->model()->index(rowOf(idNum), patientlist::colLastName));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (how == u"Enter") {
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        m_window->mnuAdmissionViewPxInfo_Click();
    }
    frmPatientInfo* w = frmPatientInfo::current();
    // Compares in both directions: a window that opens in a refused case fails just as one that
    // stays away when it should open.
    QCOMPARE(w != nullptr, outcome == u"opens");
    if (outcome == u"opens") {
        QVERIFY(boxes().shown.empty());
        QCOMPARE(box(w, AdmissionNumber), idNum);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblConfidential"))->isHidden(), !confidential);
        if (confidential)
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblConfidential"))->text(),
                     QStringLiteral("Confidential !!!"));
    } else if (outcome == u"refused") {
        // Exactly one box, so the clerk is not told twice, and it is an information box and not an
        // error.
        QCOMPARE(boxes().shown.size(), size_t(1));
        const ui::Box& refusal = boxes().shown.at(0);
        QCOMPARE(refusal.text, QStringLiteral("You do not have permission to view this patient."));
        QCOMPARE(refusal.title, QStringLiteral("Message"));
        QCOMPARE(refusal.icon, ui::Icon::Information);
    } else {
        QVERIFY(boxes().shown.empty());
    }
}

// Every command on the selected admission, reached as the clerk reaches it: the Admission menu of the
// menu bar, the same menu by a right-click on the row, and the tool-bar buttons that run one of its
// commands. Those that show or print the patient whole (Treatment::Refused) refuse a confidential
// admission to a clerk without View Patient Info, and nothing opens or prints; the others go on with
// the name masked. Each clerk holds every other right, so only the confidential rule can stop him.
void tst_patientinfo::windowsOnTheSelectedAdmissionFollowTheRule_data()
{
    // Builds the rows from the menu itself instead of a fixed list, so a new command is tested as
    // soon as it is in the menu.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("way"); // "menu bar", "right-click", "tool bar N"
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<bool>("confidential");
    const QStringList commands = admissionMenuCommands();
    // If the menu could not be read, the list would be empty and the loops would add no rows at
    // all. A command known to be in the menu proves that the reading worked.
    QVERIFY(commands.contains(QStringLiteral("mnuSummaryRoomTransferPatient")));
    // Four rows for each command. The two confidential ones without right 8 test the rule by both
    // menus; the other two make sure that neither the clerk with the right nor an ordinary
    // admission is caught by it.
    for (const QString& c : commands) {
        const QByteArray name = c.toLatin1();
        QTest::addRow("%s, menu bar, no right 8, confidential", name.data())
            << c << "menu bar" << kWithoutRight << true;
        QTest::addRow("%s, right-click, no right 8, confidential", name.data())
            << c << "right-click" << kWithoutRight << true;
        QTest::addRow("%s, menu bar, right 8, confidential", name.data()) << c << "menu bar" << kWithRight << true;
        QTest::addRow("%s, menu bar, no right 8, ordinary", name.data()) << c << "menu bar" << kWithoutRight << false;
    }
    // Numbers 0 to 14 are tried, and a button whose command is not in the Admission menu is passed
    // over, since it does not act on the selected admission.
    for (int button = 0; button < 15; ++button) {
        const QString c = frmMainNew::ToolBarCommand(button);
        if (!commands.contains(c))
            continue;
        const QByteArray name = c.toLatin1();
        QTest::addRow("%s, tool bar %d, no right 8, confidential", name.data(), button)
            << c << QStringLiteral("tool bar %1").arg(button) << kWithoutRight << true;
        QTest::addRow("%s, tool bar %d, right 8, confidential", name.data(), button)
            << c << QStringLiteral("tool bar %1").arg(button) << kWithRight << true;
    }
}

void tst_patientinfo::windowsOnTheSelectedAdmissionFollowTheRule()
{
    QFETCH(QString, command);
    QFETCH(QString, way);
    QFETCH(QString, clerk);
    QFETCH(bool, confidential);
    // Has to come before value(): for a missing key that would return the enumeration's zero
    // value, Refused, and a forgotten command would seem to have a treatment.
    if (!treatments().contains(command))
        QFAIL(qPrintable(command + QStringLiteral(" acts on the selected admission but has no line in treatments(): "
                                                  "say what it does with a confidential admission")));
    const Treatment treatment = treatments().value(command);
    // All three conditions must hold together. For example, mnuCF4 is refused to clerk 1003 on
    // SANTOS's admission but not on that of REYES, and not to clerk 1001 on either.
    const bool refused = treatment == Treatment::Refused && confidential && clerk == kWithoutRight;
    // A name of its own, so that any whole part of it gives itself away.
    setColumn(db(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("LastName"), QStringLiteral("ALCANTARA"),
              QStringLiteral("HospNum"), m_santos);
    // The seeded last name SANTOS is also that of clerk MARIA SANTOS, whose name may properly
    // appear on a printout. With a new name for the patient, a match in the texts can only come
    // from the patient.
    setColumn(db(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("FirstName"), QStringLiteral("LEAH"),
              QStringLiteral("HospNum"), m_santos);
    setColumn(db(), QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("MiddleName"), QStringLiteral("UMALI"),
              QStringLiteral("HospNum"), m_santos);
    const QString idNum = confidential ? m_santosID : m_reyesID;
    const QString hospNum = confidential ? m_santos : m_reyes;
    QStringList everyRight;
    // Gives rights 1 to 19, leaving out the View Patient Info right for the clerk without it. With
    // the bar put in front, the text reads "|1|2|3" and so on, the same form that init() saves.
    for (int r = 1; r <= 19; ++r)
        if (r != ViewPatientInfoRight || clerk == kWithRight)
            everyRight << QString::number(r);
    Patient_Data::sp_Adm_SaveUserRights(db(), clerk, QLatin1Char('|') + everyRight.join(QLatin1Char('|')), kWithRight);

    // What each command reaches, by the admission it was given; and every text drawn by a report.
    QStringList opened;
    QStringList drawn;
    // The layout printer gets a list of parameters without names, so the selected patient is
    // recognised by either of his numbers among them. Anything else is recorded as "another
    // admission", which can never equal the admission number and fails the comparison at the end.
    classlib::setLayoutPrinter([&](const QString&, const QVariantList& params) {
        for (const QVariant& p : params)
            if (p.toString().trimmed() == idNum || p.toString().trimmed() == hospNum)
                return void(opened << idNum);
        opened << QStringLiteral("another admission");
    });
    report::setProgramFolder(sourcepaths::sourceFolder());
    // Stands in for the report viewer: it collects the texts of the first page and records which
    // admission the document is for. A masked document does not contain the last name and must be
    // recognised by its admission number. A document that names neither is recorded by its report
    // name, which then fails the comparison.
    SetReportViewerWindow([&](const ReportViewerRequest& r) {
        const QStringList texts = report::PageRenderer(*r.document).pageTexts(0);
        drawn << texts;
        // The selected admission's document names its number or its patient.
        const QString printed = texts.join(u'|');
        const bool selected = printed.contains(idNum) ||
                              printed.contains(confidential ? QLatin1String("ALCANTARA") : QLatin1String("REYES"));
        opened << (selected ? idNum : r.document->reportName);
        // The request may carry a function to call when the viewer is done with the document, so
        // it is called here at once, after the texts were taken.
        if (r.released)
            r.released();
    });
    classlib::clsCF4::setEntryWindow([&](const classlib::CF4EntryRequest& r) { opened << r.idNum; });
    classlib::TAVRENClasses::setPatientProblemsWindow(
        [&](const classlib::PatientProblemsRequest& r) { opened << r.idNum; });
    SetAdmissionFormOpener([&](const AdmissionOpening& o) {
        opened << o.idNum.trimmed();
        return true;
    });
    // These openers receive no arguments, so the admission is read from the shared
    // CurrentAdmission at the moment of opening. They return null, so no real window is made.
    for (const char* window : {"frmDischarge", "frmRoomTransfer"})
        ui::registerOpener(QString::fromLatin1(window), [&]() -> QWidget* {
            opened << CurrentAdmission->IDNumber.trimmed();
            return nullptr;
        });
    // The watcher window takes the patient by his hospital number.
    ui::registerOpener(QStringLiteral("frmWatcher"), [&]() -> QWidget* {
        // The hospital number is translated to the admission number, so all entries in opened can
        // be compared with the same value. A wrong hospital number stays as it is and fails.
        opened << (HospNumWatcher == hospNum ? idNum : HospNumWatcher);
        return nullptr;
    });
    // An empty list keeps the printers of the machine that runs the test out of the result.
    printcommands::setPrinterNames([] { return QStringList(); });
    // Held here as well as in the program's shared pointer, because the eligibility checks it
    // recorded are read after the command has run.
    auto eclaims = std::make_shared<classlib::EClaims>([c = m_db->db()] { return c; });
    modAdmitPatient::EClaims = eclaims;
    // Turned on so that no item is off because of a hospital setting; otherwise a row could pass
    // without having tried the command. cleanup() turns them off again.
    IsAllowCF4Entries = true;
    IsAllowEclaimsChecking = true;
    isAllowDischargewithoutBillingDate = true;

    // Comes after the rights were saved and the hooks installed, so the window is opened with both
    // in place.
    QVERIFY(openMainWindow(clerk));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    select(idNum);
    boxes().shown.clear();
    auto* menu = m_window->findChild<QMenu*>(QStringLiteral("mnuAdmission"));
    QAction* item = m_window->findChild<QAction*>(command);
    QVERIFY(menu && item);
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    // For such an item it is enough that the clerk cannot use it, being hidden or off. The ways to
    // reach it are not tried.
    if (treatment == Treatment::NotOffered) {
        QVERIFY2(!item->isVisible() || !item->isEnabled(), qPrintable(command));
        return;
    }
    // An item only right 8 switches on is off for the clerk without it (each clerk holds every other
    // right): nothing reaches her, whatever the patient.
    QPushButton* button = way.startsWith(u"tool bar")
                              ? m_window->findChild<QPushButton*>(QStringLiteral("cmdToolBar_") + way.section(u' ', 2))
                              : nullptr;
    // In a tool bar row the button decides, otherwise the menu item. The button's name comes from
    // the third word of the way: "tool bar 8" gives cmdToolBar_8.
    if (!(button ? button->isEnabled() : item->isEnabled())) {
        // An item that is off is accepted for the clerk without right 8 alone. For the other clerk
        // this comparison fails, so a command wrongly switched off is noticed.
        QCOMPARE(clerk, kWithoutRight);
        QVERIFY(!m_window->AppliedRights().contains(ViewPatientInfoRight));
        // The click is made although the control is off, to show that no box, window or printout
        // comes of it.
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            item->trigger();
        QVERIFY2(boxes().shown.empty() && opened.isEmpty() && !frmPatientInfo::current(), qPrintable(command));
        return;
    }
    // The clerk clicks the item in the menu shown.
    const auto clickIn = [&](QMenu* shown) {
        // A failed check inside this lambda leaves only the lambda. That is why the test asks
        // currentTestFailed() after the click before it goes on.
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(command));
        // Clicks in the middle of the item as drawn in the open menu, so the command is reached
        // through the menu and not by calling the action.
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(item).center());
    };
    if (way == u"menu bar") {
        QMenuBar* bar = m_window->menuBar();
        // The click on the title opens the menu, and the popup then active is the one in which the
        // item is clicked.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        clickIn(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    } else if (way == u"right-click") {
        const QPoint at = grid->visualRect(m_window->model()->index(rowOf(idNum), patientlist::colLastName)).center();
        // A mouse click made by Qt Test does not produce the context menu event that the system
        // sends for a real right-click, so that event is sent separately, with the same point in
        // local and in screen coordinates.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent press(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &press);
        clickIn(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    } else {
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    if (QTest::currentTestFailed())
        return;
    // A popup still open would catch the mouse and keyboard input that comes after it, so it is
    // closed before the results are read.
    if (QWidget* left = QApplication::activePopupWidget())
        left->close();
    // The inquiry window and the eligibility check have no hook that records them, so their
    // admission numbers are added to the list here.
    if (frmPatientInfo* w = frmPatientInfo::current())
        opened << w->findChild<QLineEdit*>(QStringLiteral("txtPxInfo_%1").arg(AdmissionNumber))->text();
    for (const classlib::MemberData& m : eclaims->EligibilityChecks)
        opened << m.idNum;

    const QStringList texts = boxes().texts();
    // A refusal is complete only if the one message is the single box shown and nothing was
    // recorded by any of the hooks.
    if (refused) {
        QCOMPARE(texts, QStringList{NoPermissionText});
        QCOMPARE(boxes().shown.at(0).title, QStringLiteral("Message"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u", ")));
        return;
    }
    QVERIFY2(!texts.contains(NoPermissionText), qPrintable(texts.join(u" | ")));
    // It went on: its window or printout got the selected admission, or it asked or told the clerk.
    QVERIFY2(!opened.isEmpty() || !texts.isEmpty(), qPrintable(command));
    // Whatever was opened or printed must be for the selected row, which also catches a command
    // that still uses an admission chosen earlier.
    for (const QString& o : opened)
        QCOMPARE(o, idNum);
    // For commands that show the patient whole, a message alone is not enough when they are
    // allowed: something must have opened or printed, or the refused rows would prove nothing.
    if (treatment == Treatment::Refused)
        QVERIFY2(!opened.isEmpty(), qPrintable(texts.join(u" | ")));
    // Nothing the clerk reads names a confidential patient she may not see.
    if (confidential && clerk == kWithoutRight)
        for (const QString& t : texts + drawn)
            for (const char* part : {"ALCANTARA", "LEAH", "UMALI"})
                QVERIFY2(!t.contains(QLatin1String(part)), qPrintable(t));
}

// A clerk without right 8 finds a confidential admission by its name only when she types the whole
// last name (and the whole first name, when she types one): the masked row would otherwise spell
// the name out letter by letter. The numbers find it as before. The list masks it for every clerk.
// A list recalled with Refresh after the other clerk unlocked the window finds what his rights allow.
void tst_patientinfo::nameSearchFindsAConfidentialAdmissionOnlyByTheWholeName_data()
{
    QTest::addColumn<QString>("clerk");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");      // "<hospital number>", "<admission number>": the confidential one's
    QTest::addColumn<QString>("unlockedBy"); // the clerk who unlocks the window before Refresh; "": none
    QTest::addColumn<QStringList>("found");
    // The list keeps the first letter and puts a star for each of the others: SANTOS has six
    // letters, so "S*****". The clerk with right 8 sees the same masked text; the right changes
    // what is found, not what is shown.
    const QStringList santos{"S*****"}; // SANTOS, PEDRO, confidential
    const QStringList reyes{"REYES"};
    const QStringList none;
    // Both clerks type the same texts. The results part where the name is incomplete: "SAN",
    // "SANTOS, PED" and ", PEDRO", which has no last name, find the admission for right 8 and
    // nothing for the other clerk.
    for (const QString& clerk : {kWithRight, kWithoutRight}) {
        const bool may = clerk == kWithRight;
        const QByteArray who = may ? "right 8" : "no right 8";
        QTest::addRow("%s: start of a confidential last name", who.data()) << clerk << "Last Name"
                                                                           << "SAN"
                                                                           << "" << (may ? santos : none);
        QTest::addRow("%s: the whole confidential last name", who.data()) << clerk << "Last Name"
                                                                          << "SANTOS"
                                                                          << "" << santos;
        QTest::addRow("%s: the whole confidential last name typed small", who.data()) << clerk << "Last Name"
                                                                                      << "santos"
                                                                                      << "" << santos;
        QTest::addRow("%s: whole last name, start of the first", who.data()) << clerk << "Last Name"
                                                                             << "SANTOS, PED"
                                                                             << "" << (may ? santos : none);
        QTest::addRow("%s: whole last and first name", who.data()) << clerk << "Last Name"
                                                                   << "SANTOS, PEDRO"
                                                                   << "" << santos;
        QTest::addRow("%s: the whole first name alone", who.data()) << clerk << "Last Name"
                                                                    << ", PEDRO"
                                                                    << "" << (may ? santos : none);
        QTest::addRow("%s: start of an ordinary last name", who.data()) << clerk << "Last Name"
                                                                        << "REY"
                                                                        << "" << reyes;
        QTest::addRow("%s: ordinary, start of the first name", who.data()) << clerk << "Last Name"
                                                                           << "REYES, AN"
                                                                           << "" << reyes;
        QTest::addRow("%s: hospital number", who.data()) << clerk << "Hospital #"
                                                         << "<hospital number>"
                                                         << "" << santos;
        QTest::addRow("%s: admission number", who.data()) << clerk << "Admission #"
                                                          << "<admission number>"
                                                          << "" << santos;
    }
    // The search text stays while the clerk changes. "SAN" found the admission for the first
    // clerk, but Refresh must search again with the rights of the one who unlocked, so the list
    // ends up empty. The next row is the reverse case.
    QTest::newRow("right 8 searched the start, no right 8 unlocked and refreshed") << kWithRight << "Last Name"
                                                                                   << "SAN" << kWithoutRight << none;
    QTest::newRow("no right 8 searched the start, right 8 unlocked and refreshed") << kWithoutRight << "Last Name"
                                                                                   << "SAN" << kWithRight << santos;
}

void tst_patientinfo::nameSearchFindsAConfidentialAdmissionOnlyByTheWholeName()
{
    QFETCH(QString, clerk);
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QString, unlockedBy);
    QFETCH(QStringList, found);
    // Refresh needs the View right (18).
    for (const QString& c : {kWithRight, kWithoutRight})
        Patient_Data::sp_Adm_SaveUserRights(db(), c, Patient_Data::SavedUserRightsText(db(), c) + QStringLiteral("|18"),
                                            kWithRight);
    // The data row could not know the seeded numbers, so its markers are replaced before anything
    // is typed.
    if (typed == u"<hospital number>")
        typed = m_santos;
    else if (typed == u"<admission number>")
        typed = m_santosID;
    QVERIFY(openMainWindow(clerk));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The mode is chosen before typing, since the same text is looked up as a name, a hospital
    // number or an admission number depending on it.
    m_window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->setCurrentText(mode);
    auto* search = m_window->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    search->clear();
    // Typed key by key and followed by a click on the button, as the clerk does it, so whatever
    // the window does while text is entered is part of the test.
    QTest::keyClicks(search, typed);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
    if (!unlockedBy.isEmpty()) {
        // The answers to the log-in are put in the queue before the window is locked, because the
        // log-in takes place before trigger() returns.
        queueLogin(boxes(), unlockedBy, kPassword);
        // Queued before the lock for the same reason: the zero timer fires once the lock window's
        // event loop runs, finds the visible lock window and presses its OK.
        QTimer::singleShot(0, this, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* lock = qobject_cast<frmStandBy*>(w); lock && lock->isVisible())
                    lock->cmdOK_Click();
        });
        m_window->findChild<QAction*>(QStringLiteral("mnuLock"))->trigger();
        // Makes sure that the other clerk is really signed in before Refresh; otherwise the list
        // would be tested with the first clerk's rights.
        QCOMPARE(ActiveUser->employeecode(), unlockedBy);
        QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("cmdToolBar_8")), Qt::LeftButton);
    }
    // The whole list is compared, so an extra row fails as well as a missing one.
    QStringList got;
    for (int r = 0; r < m_window->model()->rowCount(); ++r)
        got << m_window->model()->text(r, patientlist::colLastName);
    QCOMPARE(got, found);
    QVERIFY(boxes().shown.empty());
}

// The demo hospital shows the rule: its restricted clerk is refused its confidential confined
// admission and sees the others; the demo clerk sees it.
void tst_patientinfo::demoClerkWithoutTheRight()
{
    // Admission numbers from the demo data, which is the same each time; a change to that data may
    // need other numbers here.
    const QString confidential = QStringLiteral("00026112");
    const QString ordinary = QStringLiteral("00026125");
    QVERIFY(openMainWindow(demo::RestrictedClerkCode, demo::ClerkPassword));
    QVERIFY(!m_window->AppliedRights().contains(ViewPatientInfoRight));
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("grdPatient"));
    select(confidential);
    QCOMPARE(m_window->model()->text(rowOf(confidential), patientlist::colConfidential), QStringLiteral("YES"));
    // Enter is sent straight to the grid, so the window need not be shown.
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!frmPatientInfo::current());
    QCOMPARE(boxes().texts(), QStringList{"You do not have permission to view this patient."});
    select(ordinary);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(frmPatientInfo::current());
    QCOMPARE(box(frmPatientInfo::current(), AdmissionNumber), ordinary);
    // Both windows are deleted and the shared state is reset in the middle of the test, in the
    // order cleanup() uses, so the second clerk starts as after a fresh start of the program.
    delete frmPatientInfo::current();
    delete m_window.data();
    ResetSharedState();

    boxes().shown.clear();
    QVERIFY(openMainWindow(demo::ClerkCode, demo::ClerkPassword));
    select(confidential);
    QTest::keyClick(m_window->findChild<QTableView*>(QStringLiteral("grdPatient")), Qt::Key_Return);
    QVERIFY(frmPatientInfo::current());
    QCOMPARE(box(frmPatientInfo::current(), AdmissionNumber), confidential);
    QVERIFY(boxes().shown.empty());
}

void tst_patientinfo::nothingSelectedOpensNothing()
{
    QVERIFY(openMainWindow(kWithRight));
    // Row -1 clears the selection, and the command must then answer with a message instead of
    // using the admission selected last.
    m_window->selectGridRow(-1);
    m_window->mnuAdmissionViewPxInfo_Click();
    QVERIFY(!frmPatientInfo::current());
    QCOMPARE(boxes().texts(), QStringList{"No patient selected"});
}

void tst_patientinfo::closesAfterThirtySeconds()
{
    QVERIFY(openMainWindow(kWithRight));
    select(m_reyesID);
    m_window->mnuAdmissionViewPxInfo_Click();
    QPointer<frmPatientInfo> w = frmPatientInfo::current();
    QVERIFY(w);
    // The real interval is only read, not waited for. Single shot means that the timer fires once
    // and is then done.
    QCOMPARE(w->Timer1->interval(), 30000);
    QVERIFY(w->Timer1->isSingleShot());
    QVERIFY(w->Timer1->isActive());
    // Even while the clerk reads the lower frame.
    w->cmdMoreINfo_Click();
    QVERIFY(!w->findChild<QFrame*>(QStringLiteral("fraMore"))->isHidden());
    // Starts the same timer again with 10 milliseconds in place of 30 seconds, so what happens on
    // its signal is tested without the wait.
    w->Timer1->start(10);
    // QTRY_VERIFY keeps the event loop running while it waits, which both the timer and the
    // deletion of the window need.
    QTRY_VERIFY(!w);
    QVERIFY(!frmPatientInfo::current());
}

void tst_patientinfo::secondOpeningReplacesTheFirst()
{
    QVERIFY(openMainWindow(kWithRight));
    select(m_reyesID);
    m_window->mnuAdmissionViewPxInfo_Click();
    QPointer<frmPatientInfo> first = frmPatientInfo::current();
    QVERIFY(first);
    // The first window is opened out, so that a second one that merely took over its state would
    // be seen by its visible lower frame.
    first->cmdMoreINfo_Click();
    select(m_santosID);
    m_window->mnuAdmissionViewPxInfo_Click();
    // Checked without running the event loop in between: the first window has to be deleted at
    // once and not merely scheduled for deletion.
    QVERIFY(!first);
    frmPatientInfo* second = frmPatientInfo::current();
    QVERIFY(second);
    QCOMPARE(box(second, AdmissionNumber), m_santosID);
    QVERIFY(second->findChild<QFrame*>(QStringLiteral("fraMore"))->isHidden()); // afresh
    QVERIFY(second->Timer1->isActive());
    // More than 29 of the 30 seconds must be left, which shows that the second window has a newly
    // started timer and leaves almost a second for a slow machine.
    QCOMPARE(second->Timer1->remainingTime() > 29000, true);
}

void tst_patientinfo::moreInfoOfAnAdmissionGoneChangesNothing()
{
    QVERIFY(openMainWindow(kWithRight));
    select(m_santosID);
    m_window->mnuAdmissionViewPxInfo_Click();
    frmPatientInfo* w = frmPatientInfo::current();
    QVERIFY(w);
    // Revoked at another workstation meanwhile.
    db::exec(db(), QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = ?"), {m_santosID});
    // The admission is no longer found, so the window keeps what it shows: the lower frame stays
    // closed and the button stays, without a message.
    w->findChild<QPushButton*>(QStringLiteral("cmdMoreINfo"))->click();
    QVERIFY(boxes().shown.empty());
    QVERIFY(w->findChild<QFrame*>(QStringLiteral("fraMore"))->isHidden());
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdMoreINfo"))->isHidden());
    QCOMPARE(box(w, AdmissionNumber), m_santosID);
    // Still the short form from the list. The long form here would mean that the boxes had been
    // partly rewritten before the missing admission was noticed.
    QCOMPARE(box(w, AdmissionDate), QStringLiteral("Dec  2 2026  9:05AM"));
}

void tst_patientinfo::editAndMenuButtons()
{
    // Both hooks only record the requests, so the test sees which numbers and options the buttons
    // pass on without opening the real windows.
    QList<AdmissionOpening> openings;
    SetAdmissionFormOpener([&](const AdmissionOpening& o) {
        openings << o;
        return true;
    });
    QList<classlib::PatientProblemsRequest> shown;
    classlib::TAVRENClasses::setPatientProblemsWindow([&](const classlib::PatientProblemsRequest& r) { shown << r; });
    QVERIFY(openMainWindow(kWithRight));
    select(m_reyesID);
    m_window->mnuAdmissionViewPxInfo_Click();
    frmPatientInfo* w = frmPatientInfo::current();
    QVERIFY(w);

    auto* edit = w->findChild<QPushButton*>(QStringLiteral("cmdEdit"));
    QCOMPARE(edit->text(), QStringLiteral("&Edit"));
    edit->click();
    QCOMPARE(openings.size(), 1);
    QCOMPARE(openings.at(0).hospNum, m_reyes);
    QCOMPARE(openings.at(0).idNum, m_reyesID);
    // Edit must open the existing admission; with the flag set, the form would be asked for a new
    // one.
    QVERIFY(!openings.at(0).newAdmission);

    auto* menu = w->findChild<QPushButton*>(QStringLiteral("cmdPatientMenu"));
    QCOMPARE(menu->text(), QStringLiteral("&Menu"));
    // Uses the same window again after Edit, so Edit must not have closed it.
    menu->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).hospNum, m_reyes);
    QCOMPARE(shown.at(0).idNum, m_reyesID);
    QCOMPARE(shown.at(0).mode, QStringLiteral("I"));
    QVERIFY(shown.at(0).flag);
    QVERIFY(boxes().shown.empty());

    // Close.
    QPointer<frmPatientInfo> gone = w;
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // As with Esc, the deletion is only scheduled and has to be carried out by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void tst_patientinfo::memberInfo_data()
{
    // The two columns control different things: the first decides whether the button is shown, the
    // second whether it is enabled. So the first row expects a button that is hidden though
    // enabled, the third one that is shown but off.
    QTest::addColumn<bool>("seafarers");      // the hospital admits seafarers
    QTest::addColumn<bool>("seafarerWindow"); // the class library has its seafarer window
    QTest::newRow("no seafarers") << false << true;
    QTest::newRow("seafarers") << true << true;
    QTest::newRow("seafarers, no window yet") << true << false;
}

void tst_patientinfo::memberInfo()
{
    QFETCH(bool, seafarers);
    QFETCH(bool, seafarerWindow);
    QList<classlib::SeafarerRequest> shown;
    if (seafarerWindow)
        classlib::clsRegistration::setSeafarerWindow([&](const classlib::SeafarerRequest& r) { shown << r; });
    QVERIFY(openMainWindow(kWithRight));
    // Set after signing in and before the inquiry window is opened, because the button is already
    // shown or hidden when the window appears.
    SeaFarerEnabled = seafarers;
    select(m_reyesID);
    m_window->mnuAdmissionViewPxInfo_Click();
    frmPatientInfo* w = frmPatientInfo::current();
    QVERIFY(w);
    auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdMemberInfo"));
    QCOMPARE(button->text(), QStringLiteral("Membe&r Info"));
    QCOMPARE(button->isHidden(), !seafarers);
    QCOMPARE(button->isEnabled(), seafarerWindow);
    // The registration object is shared and may still hold another patient's number. The planted
    // text must be overwritten by the command.
    ActiveUser->TAVRENClasses().clsRegistration.mvarAdmissionNumber = QStringLiteral("left over");
    // Called directly and not by a click, as the button is hidden or off in two of the three rows
    // and would not react.
    w->cmdMemberInfo_Click();
    QVERIFY(boxes().shown.empty());
    if (seafarerWindow) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).hospNum, m_reyes);
        QCOMPARE(shown.at(0).idNum, m_reyesID);
    }
    // The numbers are stored in the shared object in all three rows, also when there is no
    // seafarer window to open.
    const classlib::clsRegistration& registration = ActiveUser->TAVRENClasses().clsRegistration;
    QCOMPARE(registration.mvarHospNum, m_reyes);
    QCOMPARE(registration.mvarAdmissionNumber, m_reyesID);
}

// Supplies main() with the application object and runs the private slots of the class. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(tst_patientinfo)
#include "tst_patientinfo.moc"
