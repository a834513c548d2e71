// The balance windows: the unpaid-bill window (password re-check, the shared flag, the remark) and
// the balance list of one admission (statement lines, category boxes, Total and account summary).
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Sources.h"
#include "platform/user/clsWenlocke.h"
#include "services/BalanceList.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBalanceList.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

// QTest::addColumn and QFETCH need a metatype for the column's type. The optional lets a row say
// that no password was typed at all, which differs from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kIDNum = QStringLiteral("00000001");

// The category boxes of the balance list, in the window's order.
const QStringList kCategoryBoxes{QStringLiteral("txtPayment"),
                                 QStringLiteral("txtDeposit"),
                                 QStringLiteral("txtCreditWithoutPaymentAndDeposit"),
                                 QStringLiteral("txtCreditWithMedical"),
                                 QStringLiteral("txtCreditWithoutMedical"),
                                 QStringLiteral("txtDebitWithMedical"),
                                 QStringLiteral("txtDebitWithoutMedical"),
                                 QStringLiteral("txtDebitWithoutPaymentandDeposit"),
                                 QStringLiteral("txtMedicalFeeDebit"),
                                 QStringLiteral("txtMedicalFeeCredit")};

// Writes lines given as "kind|code|amount" (blanks kept; an empty field is stored as NULL).
void addLines(const QSqlDatabase& d, const QString& idNum, const QStringList& lines)
{
    // split() keeps empty parts, so "|PY|-50" still gives three: an empty kind, PY and -50. A line
    // with fewer than two bars would make at(2) fail.
    for (const QString& line : lines) {
        const QStringList p = line.split(u'|');
        // The amount is the third part of the text but goes in before the code, which is the
        // second.
        seed::billingLine(d, idNum, p.at(0), p.at(2), {.revenueId = p.at(1)});
    }
}

QString text(const QWidget* window, const QString& name)
{
    // A name that is not found gives a text such as "<no txtTotal>", so the comparison fails with
    // a readable message instead of a crash on a null pointer.
    const QWidget* w = window->findChild<QWidget*>(name);
    if (!w)
        return QStringLiteral("<no %1>").arg(name);
    // QPlainTextEdit has no "text" property, unlike line edits, labels and buttons. toPlainText()
    // parts the lines with a plain \n.
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return edit->toPlainText();
    return w->property("text").toString();
}

// The category boxes whose text is not "0", as "name=text".
QStringList filledBoxes(const QWidget* window)
{
    // The result follows the order of kCategoryBoxes, so expected lists must be written in that
    // order too. A box missing from the window also turns up here, as its text is not "0".
    QStringList out;
    for (const QString& box : kCategoryBoxes)
        if (text(window, box) != QLatin1String("0"))
            out << box + u'=' + text(window, box);
    return out;
}

// The grid's rows as "kind|amount|code".
QStringList gridRows(const QWidget* window)
{
    // The grid and an item in each of the first three cells of a row must exist, since nothing is
    // checked before use. Amount comes before code here, the other way round from the lines given
    // to addLines().
    const auto* grid = window->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text() + u'|' + grid->item(r, 2)->text();
    return rows;
}

QStringList gridHeader(const QWidget* window)
{
    const auto* grid = window->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    QStringList header;
    for (int c = 0; c < grid->columnCount(); ++c)
        header << grid->horizontalHeaderItem(c)->text();
    return header;
}

// Reads one login row by its LogSequence. The tests set LoginSequence to a seeded row, so this is
// where the window's remark is expected.
QString remarksOf(const QSqlDatabase& d, qint64 seq)
{
    return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"),
                      {seq})
        .toString();
}

// A window that closes with deleteLater() is destroyed only when an event loop handles the posted
// event. A test body runs outside such a loop, so the event is delivered by hand here.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// init() and cleanup() run around each test and each data row, so every row starts with a new
// TestDb, new scripted boxes and a zero account. Tests set the shared globals (LoginSequence,
// ContinueWithUnpaidBill) before they open a window, act on its buttons by object name, and then
// read the globals, the login remark and the recorded boxes.
class tst_balancewindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // Unpaid-bill window
    void yesWithTheRightPasswordContinuesAndLogsTheRemark();
    void failedPasswordSaysInvalidPasswordAndStaysOpen_data();
    void failedPasswordSaysInvalidPasswordAndStaysOpen();
    void noClearsTheFlagAndShowsTheMainControls_data();
    void noClearsTheFlagAndShowsTheMainControls();
    void printBalancePrintsTheConfinementBalances();
    void printBalanceFailureIsToldAndTheWindowStays();
    void unpaidBillLayout_data();
    void unpaidBillLayout();

    // Balance list
    void emptyStatementShowsTheHeaderAndZeros();
    void gridListsTheAdmissionsLinesOfBothTables();
    void boxesSumTheStatementExactly_data();
    void boxesSumTheStatementExactly();
    void summaryShowsTheAccountFiguresExactly();
    void statementErrorsReachTheCaller();
    void closeAndEscCloseTheList_data();
    void closeAndEscCloseTheList();
    void balanceListLayout_data();
    void balanceListLayout();

private:
    QSqlDatabase db() const { return m_db->db(); }
    // A balance list computed for kIDNum with its account object, computed first as the revoke check
    // does (or left at 0 where a test looks only at the statement).
    frmBalanceList* computedList(bool computeAccount = true);

    std::unique_ptr<TestDb> m_db;
    // Stands in for message and password boxes: tests push answers to passwords beforehand, and
    // shown and texts() tell afterwards what the user was told.
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    // Outlives computedList(), so a test can compare its figures with the window's text or compute
    // it again.
    clsAccountStatus m_account;
    // Both window pointers turn null when the window is deleted elsewhere, so cleanup() does not
    // delete it twice.
    QPointer<frmBalanceCheck> m_check;
    QPointer<frmBalanceList> m_list;
    // Counts the calls of ShowControlsHook; a count rather than a flag also catches a second call.
    int m_mainControlsShown = 0;
};

void tst_balancewindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // The clerk has to exist before signIn(), and ActiveUser is read only after it. The password
    // given here is the one the unpaid-bill window later checks against.
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
    UserEmployeeCode = ActiveUser->employeecode();
    m_account = clsAccountStatus();
    m_mainControlsShown = 0;
    // The hook is static and captures this test object, so cleanup() empties it again.
    frmBalanceCheck::ShowControlsHook = [this] { ++m_mainControlsShown; };
}

void tst_balancewindows::cleanup()
{
    // This also runs after a failed check has left a test early, so a window may still be open.
    // The windows go first, while the boxes and the database they work with still exist; deleting
    // a null pointer does nothing.
    delete m_check.data();
    delete m_list.data();
    frmBalanceCheck::ShowControlsHook = {};
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

frmBalanceList* tst_balancewindows::computedList(bool computeAccount)
{
    // The account must be computed before Compute(), which is handed its figures for the summary.
    // With false the figures stay as init() left them.
    if (computeAccount)
        m_account.ComputeDebitCreditAndBalance(kIDNum, true);
    m_list = new frmBalanceList();
    // m_list already holds the window, so cleanup() can delete it even if this call throws.
    // Compute() also shows the window; there is no show() here.
    m_list->Compute(kIDNum, m_account);
    return m_list;
}

void tst_balancewindows::yesWithTheRightPasswordContinuesAndLogsTheRemark()
{
    // The window writes its remark to the login row that this global names, so the row is seeded
    // first.
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    // Starts at false, so the true found at the end must have been set by the window.
    ContinueWithUnpaidBill = false;
    // Queued before exec(), since the password is asked for while the dialog runs.
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->txtPatientName()->setText(QStringLiteral("DELA CRUZ, JUAN"));

    // The opener shows it modally and reads the flag once it has closed.
    QTimer::singleShot(0, m_check, [w = m_check] {
        // The click runs inside the event loop of exec(). That call returns only when the dialog
        // closes, so a click written after it would come too late.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdYes")), Qt::LeftButton);
    });
    QCOMPARE(m_check->exec(), int(QDialog::Accepted));
    QVERIFY(ContinueWithUnpaidBill);
    QVERIFY(!m_check->isVisible());
    // The seeded row starts as "LogIn:", and the remark is added behind it with the hospital
    // number from txtHospNum, not put in its place.
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:Continue with unpaid bill for 000321; "));
    QVERIFY(m_boxes->boxes.passwords.empty()); // the password was asked
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
    QCOMPARE(m_mainControlsShown, 0);
}

void tst_balancewindows::failedPasswordSaysInvalidPasswordAndStaysOpen_data()
{
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::newRow("wrong password") << std::optional<QString>(QStringLiteral("admit2025"));
    // An optional without a value stands for the box being cancelled; it must end in the same
    // message as a wrong password.
    QTest::newRow("password box cancelled") << std::optional<QString>();
}

void tst_balancewindows::failedPasswordSaysInvalidPasswordAndStaysOpen()
{
    QFETCH(std::optional<QString>, typed);
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    ContinueWithUnpaidBill = true; // as the pre-admission check leaves it before opening the window
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    // Shown with show(), not exec(), so the test keeps control and can click twice on the same
    // window.
    m_check->show();
    auto* yes = m_check->findChild<QPushButton*>(QStringLiteral("cmdYes"));

    m_boxes->boxes.passwords.push_back(typed);
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Invalid Password!")});
    QVERIFY(m_check->isVisible());
    // Still the bare seeded text: a refused password leaves no trace in the log.
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:"));

    // The clerk may try again.
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    QTest::mouseClick(yes, Qt::LeftButton);
    QVERIFY(!m_check->isVisible());
    QVERIFY(ContinueWithUnpaidBill);
    // The remark stands there once after two clicks, so only the accepted one wrote it.
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:Continue with unpaid bill for 000321; "));
}

void tst_balancewindows::noClearsTheFlagAndShowsTheMainControls_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("No") << "No";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("closed from the keyboard") << "close";
}

void tst_balancewindows::noClearsTheFlagAndShowsTheMainControls()
{
    QFETCH(QString, how);
    LoginSequence = seed::loginRow(db(), UserEmployeeCode);
    ContinueWithUnpaidBill = true;
    // An answer is queued though none should be taken. That it is still there at the end shows the
    // password was not asked for.
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->show();
    // The key press and the close should meet a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_check));

    if (how == QLatin1String("No"))
        QTest::mouseClick(m_check->findChild<QPushButton*>(QStringLiteral("cmdNo")), Qt::LeftButton);
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(m_check, Qt::Key_Escape);
    else
        m_check->close();

    // The flag started at true, so all three ways of leaving have to clear it; otherwise the
    // admission would go on as if Yes had been chosen.
    QVERIFY(!ContinueWithUnpaidBill);
    QVERIFY(!m_check->isVisible());
    QCOMPARE(m_check->result(), int(QDialog::Rejected));
    // Exactly once: a path that both rejects and closes the dialog must not bring back the
    // controls twice.
    QCOMPARE(m_mainControlsShown, 1);
    QCOMPARE(m_boxes->boxes.passwords.size(), size_t(1)); // no password asked
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:"));
}

void tst_balancewindows::printBalancePrintsTheConfinementBalances()
{
    QTemporaryDir folder;
    // The program looks for report definitions under this folder, so the test supplies its own in
    // a folder that is removed at the end.
    report::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("reports"));
    QFile def(folder.filePath(QStringLiteral("reports/ConfinementBalances.json")));
    QVERIFY(def.open(QIODevice::WriteOnly));
    // The names in params fix the order of the values handed to the source. The braces in
    // headerLines are filled from those values by name.
    def.write(R"({"title": "STATEMENT OF UNPAID ACCOUNTS",
                  "params": ["pHospNum", "pIDNum", "pWithPF", "pName", "pAddress"],
                  "source": "test_balances", "headerLines": ["{pName}", "{pAddress}"]})");
    // Closing writes the buffered text to disk; the report is read from the file at the click.
    def.close();
    QVariantList given;
    QString database;
    // The source keeps what it was given and returns no rows, so the test sees the call without
    // needing billing data. Its name must equal "source" in the definition.
    report::registerSource(QStringLiteral("test_balances"), [&](const report::SourceContext& ctx) {
        given = ctx.params;
        database = ctx.database;
        return report::SourceResult();
    });
    QList<ReportViewerRequest> shown;
    // Takes the place of the viewer window and collects the requests. It refers to a local list,
    // so it has to be removed before the test returns.
    SetReportViewerWindow([&shown](const ReportViewerRequest& r) { shown << r; });
    // The record has a middle name, while the window is given only "DELA CRUZ, JUAN". The report's
    // "DELA CRUZ, JUAN SANTOS" therefore has to come from the database.
    seed::patient(db(), {.lastName = QStringLiteral("DELA CRUZ"), .firstName = QStringLiteral("JUAN"),
                         .middleName = QStringLiteral("SANTOS"), .houseStreet = QStringLiteral("12 MABINI ST."),
                         .barangay = QStringLiteral("SAN ROQUE"), .hospNum = QStringLiteral("000321")});

    ContinueWithUnpaidBill = true;
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->txtPatientName()->setText(QStringLiteral("DELA CRUZ, JUAN"));
    m_check->show();
    auto* print = m_check->findChild<QPushButton*>(QStringLiteral("cmdPrintBalance"));
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);

    QCOMPARE(ReportFileName, QStringLiteral("ConfinementBalances.rpt"));
    // The values come in the order of params: hospital number, an empty pIDNum, pWithPF as the
    // text "false" rather than a bool, then the name, and the street and barangay joined with a
    // comma.
    QCOMPARE(given, (QVariantList{QStringLiteral("000321"), QString(), QStringLiteral("false"),
                                  QStringLiteral("DELA CRUZ, JUAN SANTOS"), QStringLiteral("12 MABINI ST., SAN ROQUE")}));
    QCOMPARE(database, QStringLiteral("Billing"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).caption, QStringLiteral("Balance Check Report"));
    QVERIFY(!shown.at(0).showGroupTree);
    QVERIFY(!shown.at(0).directPrint);
    QVERIFY(!shown.at(0).bareViewer);
    QCOMPARE(shown.at(0).document->headerLines,
             (QStringList{QStringLiteral("DELA CRUZ, JUAN SANTOS"), QStringLiteral("12 MABINI ST., SAN ROQUE")}));
    QVERIFY(m_boxes->boxes.shown.empty());
    // The window stays open and the clerk's answer is still to come.
    QVERIFY(m_check->isVisible());
    // Printing is not an answer: the flag must stay as it was until Yes or No.
    QVERIFY(ContinueWithUnpaidBill);
    // A null override cursor means that any wait cursor set during printing was taken off again.
    QVERIFY(!QApplication::overrideCursor());

    SetReportViewerWindow({});
    report::setProgramFolder({});
}

void tst_balancewindows::printBalanceFailureIsToldAndTheWindowStays()
{
    QTemporaryDir folder; // no report definitions there
    report::setProgramFolder(folder.path());
    int shown = 0;
    // Counts requests only; the report must fail before the viewer is reached.
    SetReportViewerWindow([&shown](const ReportViewerRequest&) { ++shown; });
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->show();
    QTest::mouseClick(m_check->findChild<QPushButton*>(QStringLiteral("cmdPrintBalance")), Qt::LeftButton);

    QCOMPARE(m_boxes->boxes.shown.size(), size_t(1));
    const ui::Box& box = m_boxes->boxes.shown.front();
    QCOMPARE(box.title, QStringLiteral("Application Error"));
    // The box has to name the full path of the file not found, and next the handler it failed in,
    // so that the message alone shows where to look.
    QVERIFY2(box.text.contains(folder.filePath(QStringLiteral("reports/ConfinementBalances.json"))), qPrintable(box.text));
    QVERIFY(box.text.contains(QStringLiteral("frmBalanceCheck.cmdPrintBalance_Click")));
    QCOMPARE(shown, 0);
    QVERIFY(m_check->isVisible());
    // The failing path has to give the cursor back too, or the clerk would be left with a waiting
    // pointer in a window still in use.
    QVERIFY(!QApplication::overrideCursor());
    SetReportViewerWindow({});
    report::setProgramFolder({});
}

void tst_balancewindows::unpaidBillLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // twips / 15
    QTest::addColumn<QString>("caption");
    // Both text boxes are expected empty because the layout test does not fill them.
    QTest::newRow("hospital number") << "txtHospNum" << QRect(8, 8, 105, 19) << "";
    QTest::newRow("patient name") << "txtPatientName" << QRect(120, 8, 257, 19) << "";
    QTest::newRow("band") << "lblMessage" << QRect(8, 40, 527, 37)
                          << "Computer record shows that the patient has an unpaid bill, Do you wish to continue?.";
    // The captions are compared with their ampersand, so the keyboard shortcut is checked along
    // with the word.
    QTest::newRow("No") << "cmdNo" << QRect(544, 8, 103, 27) << "&No";
    QTest::newRow("Yes") << "cmdYes" << QRect(544, 40, 103, 27) << "&Yes";
    QTest::newRow("Print Balance") << "cmdPrintBalance" << QRect(544, 72, 103, 27) << "&Print Balance";
}

void tst_balancewindows::unpaidBillLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    m_check = new frmBalanceCheck();
    m_check->show();
    QCOMPARE(m_check->windowTitle(), QStringLiteral("Unpaid Bill Detected"));
    QCOMPARE(m_check->size(), QSize(658, 131));
    // The title bar has no close button, but close() and Esc still work and count as No.
    QVERIFY(!(m_check->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(m_check->txtHospNum()->isReadOnly() && m_check->txtPatientName()->isReadOnly());
    const QWidget* w = m_check->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(text(m_check, name), caption);
}

void tst_balancewindows::emptyStatementShowsTheHeaderAndZeros()
{
    frmBalanceList* w = computedList();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(text(w, QStringLiteral("txtIDNum")), kIDNum);
    QCOMPARE(gridHeader(w), (QStringList{"DRCR", "Amount", "RevenueID"}));
    QCOMPARE(gridRows(w), QStringList{});
    // The category boxes show a bare 0 while the total has two decimals, so the two use different
    // number formats.
    for (const QString& box : kCategoryBoxes)
        QCOMPARE(text(w, box), QStringLiteral("0"));
    QCOMPARE(text(w, QStringLiteral("txtTotal")), QStringLiteral("0.00"));
}

void tst_balancewindows::gridListsTheAdmissionsLinesOfBothTables()
{
    // Posted in the order room, payment, drug, empty line. The drug line comes first in the grid,
    // so the order is by table before it is by posting.
    seed::billingLine(db(), kIDNum, QStringLiteral("D"), QStringLiteral("3500"), {.revenueId = QStringLiteral("RM")});
    seed::billingLine(db(), kIDNum, QStringLiteral("C"), QStringLiteral("-1000"), {.revenueId = QStringLiteral("PY")});
    seed::billingLine(db(), kIDNum, QStringLiteral("D"), QStringLiteral("85.5"),
                      {.revenueId = QStringLiteral("PH"), .drug = true});
    // Null kind and null amount: the line must still take a row, shown as "|0.00|".
    seed::billingLine(db(), kIDNum, QString(), QString());
    // A line of another admission, which must not appear in the grid.
    seed::billingLine(db(), QStringLiteral("00000002"), QStringLiteral("D"), QStringLiteral("999"),
                      {.revenueId = QStringLiteral("RM")});
    frmBalanceList* w = computedList(false);
    // Drugs first, then the other lines, each in the order posted; a null shows as 0 or empty.
    QCOMPARE(gridRows(w), (QStringList{"D|85.50|PH", "D|3500.00|RM", "C|-1000.00|PY", "|0.00|"}));
}

void tst_balancewindows::boxesSumTheStatementExactly_data()
{
    QTest::addColumn<QStringList>("lines"); // "kind|code|amount"
    QTest::addColumn<QStringList>("boxes"); // the category boxes that are not "0"
    QTest::addColumn<QString>("total");
    // The boxes show a credit with its sign turned, 1000, while the total keeps the sign:
    // -1,000.00. A payment counts in both "with" and "without medical" credits, but not among the
    // credits without payment and deposit.
    QTest::newRow("a payment of -1000") << QStringList{"C|PY|-1000"}
                                        << QStringList{"txtPayment=1000", "txtCreditWithMedical=1000",
                                                       "txtCreditWithoutMedical=1000"}
                                        << "-1,000.00";
    // Credits are 1500 + 250 = 1750, and the total is 2000 - 1500 - 250 = 250.00. The box for
    // credits without payment and deposit stays at 0, so it is not in the list.
    QTest::newRow("payment 1500 and deposit 250 against 2000 of charges")
        << QStringList{"D|RM|2000", "C|PY|-1500", "C|DE|-250"}
        << QStringList{"txtPayment=1500",
                       "txtDeposit=250",
                       "txtCreditWithMedical=1750",
                       "txtCreditWithoutMedical=1750",
                       "txtDebitWithMedical=2000",
                       "txtDebitWithoutMedical=2000",
                       "txtDebitWithoutPaymentandDeposit=2000"}
        << "250.00";
    // 100.25 + 100.26 = 200.51, less 0.01 gives 200.50. Rounding each line to a whole amount first
    // would give 200.
    QTest::newRow("centavos are not rounded before the total")
        << QStringList{"D|RM|100.25", "D|LB|100.26", "C|DS|-0.01"}
        << QStringList{"txtCreditWithoutPaymentAndDeposit=0.01", "txtCreditWithMedical=0.01",
                       "txtCreditWithoutMedical=0.01",           "txtDebitWithMedical=200.51",
                       "txtDebitWithoutMedical=200.51",          "txtDebitWithoutPaymentandDeposit=200.51"}
        << "200.50";
    QTest::newRow("a small c is a credit") << QStringList{"D|RM|500", "c|DS|-200"}
                                           << QStringList{"txtCreditWithoutPaymentAndDeposit=200",
                                                          "txtCreditWithMedical=200",
                                                          "txtCreditWithoutMedical=200",
                                                          "txtDebitWithMedical=500",
                                                          "txtDebitWithoutMedical=500",
                                                          "txtDebitWithoutPaymentandDeposit=500"}
                                           << "300.00";
    // Lines of kind P, in either case, are the medical fees. They enter the "with medical" boxes
    // and the two fee boxes but not the "without medical" ones; 3000 - 500 gives 2,500.00.
    QTest::newRow("doctors' fees and a credit on them")
        << QStringList{"P|MD|3000", "p|pf|-500"}
        << QStringList{"txtCreditWithoutPaymentAndDeposit=500", "txtCreditWithMedical=500", "txtDebitWithMedical=3000",
                       "txtDebitWithoutPaymentandDeposit=3000", "txtMedicalFeeDebit=3000",  "txtMedicalFeeCredit=500"}
        << "2,500.00";
    // Kind X and the blank kind reach neither a box nor the total, even with the payment code PY.
    // All three lines still appear in the grid, as the row count in the test shows.
    QTest::newRow("a line without an amount counts 0, other kinds are skipped")
        << QStringList{"D|RM|", "X|RM|999", "|PY|-50"} << QStringList{} << "0.00";
}

void tst_balancewindows::boxesSumTheStatementExactly()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, boxes);
    QFETCH(QString, total);
    addLines(db(), kIDNum, lines);
    // A charge of another admission; its 777 would show in the total if the statement were not
    // limited to kIDNum.
    addLines(db(), QStringLiteral("00000002"), {QStringLiteral("D|RM|777")});
    // A charge without an amount is an error for the account object, while the statement shows it as 0.
    frmBalanceList* w = computedList(false);
    // filledBoxes() gives every category box that is not "0", so a box left out of the expected
    // list is proved to be zero.
    QCOMPARE(filledBoxes(w), boxes);
    QCOMPARE(text(w, QStringLiteral("txtTotal")), total);
    QCOMPARE(gridRows(w).size(), lines.size());
}

void tst_balancewindows::summaryShowsTheAccountFiguresExactly()
{
    // 100.04 - 0.02 - 50 - 25.5 = 24.52. The code PP counts as a deposit, as DE does in the table
    // above.
    addLines(db(), kIDNum, {"D|RM|100.04", "C|DS|-0.02", "C|PY|-50", "C|PP|-25.5"});
    frmBalanceList* w = computedList();
    // Amounts lose their trailing zeros here (50, 25.5), and the lines end in \r\n.
    QCOMPARE(BalanceList::AccountSummaryText(m_account),
             QStringLiteral("DebitWithoutPaymentAndDeposit 100.04\r\nCreditWithoutPaymentAndDeposit 0.02\r\n"
                            "Payment 50\r\nDeposit 25.5\r\nBalance 24.52\r\n---"));
    // The same summary read back from the window: the text box returns \n alone, so the split is
    // on that.
    QCOMPARE(text(w, QStringLiteral("txtCBill")).split(u'\n'),
             (QStringList{"DebitWithoutPaymentAndDeposit 100.04", "CreditWithoutPaymentAndDeposit 0.02", "Payment 50",
                          "Deposit 25.5", "Balance 24.52", "---"}));
    QCOMPARE(text(w, QStringLiteral("txtTotal")), QStringLiteral("24.52"));

    // The summary is the account object's: a figure of thousands is written without separators.
    addLines(db(), kIDNum, {"D|RM|12345.6"});
    // Computing again replaces the old figures: the debit becomes 100.04 + 12345.6 = 12445.64.
    // Adding to the earlier result would give 12545.68.
    QVERIFY(m_account.ComputeDebitCreditAndBalance(kIDNum, true));
    QCOMPARE(BalanceList::AccountSummaryText(m_account).section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("DebitWithoutPaymentAndDeposit 12445.64"));
    // The part with index 4 is the Balance line, 12445.64 - 75.52 = 12370.12. Unlike the debit
    // figure, it is written with a thousands separator.
    QCOMPARE(BalanceList::AccountSummaryText(m_account).section(QStringLiteral("\r\n"), 4, 4),
             QStringLiteral("Balance 12,370.12"));
}

void tst_balancewindows::statementErrorsReachTheCaller()
{
    // The statement cannot be read: a column it reads is gone.
    db::exec(db(), QStringLiteral("ALTER TABLE Billing.BillingOthersSOA DROP COLUMN RevenueID"));
    // Not built through computedList(), because the exception has to come out of Compute() itself
    // to be checked.
    m_list = new frmBalanceList();
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_list->Compute(kIDNum, m_account));
    // Compute() shows the window before it reads the statement, so after the error it is still
    // open and the caller has to deal with it.
    QVERIFY(m_list->isVisible());
}

void tst_balancewindows::closeAndEscCloseTheList_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close") << false;
    QTest::newRow("Esc") << true;
}

void tst_balancewindows::closeAndEscCloseTheList()
{
    QFETCH(bool, escape);
    frmBalanceList* w = computedList();
    // Waits for the window to appear before a key or a click is sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(text(w, QStringLiteral("cmdClose")), QStringLiteral("Close"));
    if (escape)
        QTest::keyClick(w, Qt::Key_Escape);
    else
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    // Closing the list also deletes it, once the posted event is delivered. From here on w points
    // to a destroyed window; only m_list, which turns null by itself, may be asked.
    deleteClosedWindows();
    QVERIFY(m_list.isNull());
}

void tst_balancewindows::balanceListLayout_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    // Divided by 15 in the test to give pixels: 360 becomes 24 and 5880 becomes 392. Each value
    // here is a multiple of 15, so the whole-number division loses nothing.
    QTest::addColumn<int>("top"); // twips
    QTest::newRow("admission") << "Admission#"
                               << "txtIDNum" << 360;
    QTest::newRow("payment") << "Payment"
                             << "txtPayment" << 960;
    QTest::newRow("deposit") << "Deposit"
                             << "txtDeposit" << 1440;
    QTest::newRow("other credits") << "Credit Without Payment And Deposit"
                                   << "txtCreditWithoutPaymentAndDeposit" << 1920;
    QTest::newRow("credits with fees") << "Credit With Medical"
                                       << "txtCreditWithMedical" << 2400;
    QTest::newRow("credits without fees") << "Credit Without Medical"
                                          << "txtCreditWithoutMedical" << 2880;
    QTest::newRow("debits with fees") << "Debit With Medical"
                                      << "txtDebitWithMedical" << 3360;
    QTest::newRow("debits without fees") << "Debit Without Medical"
                                         << "txtDebitWithoutMedical" << 3840;
    QTest::newRow("debits") << "Debit Without Payment and Deposit"
                            << "txtDebitWithoutPaymentandDeposit" << 4320;
    QTest::newRow("fee debit") << "Medical Fee Debit"
                               << "txtMedicalFeeDebit" << 4800;
    QTest::newRow("fee credit") << "Medical Fee Credit"
                                << "txtMedicalFeeCredit" << 5280;
    QTest::newRow("total") << "Total"
                           << "txtTotal" << 5880;
}

void tst_balancewindows::balanceListLayout()
{
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(int, top);
    frmBalanceList* w = computedList();
    // The checks of the window, grid, button and summary are repeated for each row; only the label
    // and box below change.
    QCOMPARE(w->windowTitle(), QStringLiteral("Balance List"));
    QCOMPARE(w->size(), QSize(967, 432));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("Grid1"))->geometry(), QRect(8, 16, 273, 374));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("cmdClose"))->geometry(), QRect(656, 16, 81, 33));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("txtCBill"))->geometry(), QRect(680, 72, 241, 305));

    const auto* edit = w->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    QCOMPARE(edit->geometry(), QRect(512, top / 15, 129, 25));
    QVERIFY(edit->isReadOnly());
    // The mask drops the vertical part of the alignment, which would otherwise make the comparison
    // fail. Amounts stand to the right, the admission number in the middle.
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask,
             Qt::Alignment(box == QLatin1String("txtIDNum") ? Qt::AlignHCenter : Qt::AlignRight));
    const QLabel* caption = nullptr;
    // Labels are found by their caption, not by object name. With no match the pointer stays null
    // and the next check stops the test before it is used.
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == label)
            caption = l;
    QVERIFY(caption);
    QCOMPARE(caption->geometry(), QRect(296, top / 15, 209, 25));
    QCOMPARE(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
}

// These tests open real widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(tst_balancewindows)
#include "tst_balancewindows.moc"
