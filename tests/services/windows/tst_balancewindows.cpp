// The balance windows: the unpaid-bill window (password re-check, the shared flag, the remark).
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/Counters.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmBalanceCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QString text(const QWidget* window, const QString& name)
{
    const QWidget* w = window->findChild<QWidget*>(name);
    if (!w)
        return QStringLiteral("<no %1>").arg(name);
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return edit->toPlainText();
    return w->property("text").toString();
}

// Opens a log-in row the way start-up does and returns its number.
qint64 openLoginRow(const QSqlDatabase& d, const QString& employee)
{
    db::Transaction tx(d);
    const qint64 seq = db::nextNumber(d, db::Counter::LogSequence);
    Patient_Data::SP_Adm_UserLogin(d, QString::number(seq), employee, QStringLiteral("LogIn:"),
                                   QStringLiteral("03/07/2024"), QStringLiteral("WS-01"));
    tx.commit();
    return seq;
}

QString remarksOf(const QSqlDatabase& d, qint64 seq)
{
    return db::scalar(d, QStringLiteral("SELECT Remarks FROM Patient_Data.tbAdm_UserLogin WHERE LogSequence = ?"), {seq})
        .toString();
}

} // namespace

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
    void printBalanceWaitsForTheReportEngine();
    void unpaidBillLayout_data();
    void unpaidBillLayout();

private:
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QPointer<frmBalanceCheck> m_check;
    int m_mainControlsShown = 0;
};

void tst_balancewindows::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
    UserEmployeeCode = ActiveUser->employeecode();
    m_mainControlsShown = 0;
    frmBalanceCheck::ShowControlsHook = [this] { ++m_mainControlsShown; };
}

void tst_balancewindows::cleanup()
{
    delete m_check.data();
    frmBalanceCheck::ShowControlsHook = {};
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_balancewindows::yesWithTheRightPasswordContinuesAndLogsTheRemark()
{
    LoginSequence = openLoginRow(db(), UserEmployeeCode);
    ContinueWithUnpaidBill = false;
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->txtPatientName()->setText(QStringLiteral("DELA CRUZ, JUAN"));

    // The opener shows it modally and reads the flag once it has closed.
    QTimer::singleShot(0, m_check, [w = m_check] {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdYes")), Qt::LeftButton);
    });
    QCOMPARE(m_check->exec(), int(QDialog::Accepted));
    QVERIFY(ContinueWithUnpaidBill);
    QVERIFY(!m_check->isVisible());
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:Continue with unpaid bill for 000321; "));
    QVERIFY(m_boxes->boxes.passwords.empty());   // the password was asked
    QCOMPARE(m_boxes->boxes.texts(), QStringList{});
    QCOMPARE(m_mainControlsShown, 0);
}

void tst_balancewindows::failedPasswordSaysInvalidPasswordAndStaysOpen_data()
{
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::newRow("wrong password") << std::optional<QString>(QStringLiteral("admit2025"));
    QTest::newRow("password box cancelled") << std::optional<QString>();
}

void tst_balancewindows::failedPasswordSaysInvalidPasswordAndStaysOpen()
{
    QFETCH(std::optional<QString>, typed);
    LoginSequence = openLoginRow(db(), UserEmployeeCode);
    ContinueWithUnpaidBill = true;   // as the pre-admission check leaves it before opening the window
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->show();
    auto* yes = m_check->findChild<QPushButton*>(QStringLiteral("cmdYes"));

    m_boxes->boxes.passwords.push_back(typed);
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Invalid Password!")});
    QVERIFY(m_check->isVisible());
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:"));

    // The clerk may try again.
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    QTest::mouseClick(yes, Qt::LeftButton);
    QVERIFY(!m_check->isVisible());
    QVERIFY(ContinueWithUnpaidBill);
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
    LoginSequence = openLoginRow(db(), UserEmployeeCode);
    ContinueWithUnpaidBill = true;
    m_boxes->boxes.passwords.push_back(QStringLiteral("admit2026"));
    m_check = new frmBalanceCheck();
    m_check->txtHospNum()->setText(QStringLiteral("000321"));
    m_check->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_check));

    if (how == QLatin1String("No"))
        QTest::mouseClick(m_check->findChild<QPushButton*>(QStringLiteral("cmdNo")), Qt::LeftButton);
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(m_check, Qt::Key_Escape);
    else
        m_check->close();

    QVERIFY(!ContinueWithUnpaidBill);
    QVERIFY(!m_check->isVisible());
    QCOMPARE(m_check->result(), int(QDialog::Rejected));
    QCOMPARE(m_mainControlsShown, 1);
    QCOMPARE(m_boxes->boxes.passwords.size(), size_t(1));   // no password asked
    QCOMPARE(remarksOf(db(), LoginSequence), QStringLiteral("LogIn:"));
}

void tst_balancewindows::printBalanceWaitsForTheReportEngine()
{
    ContinueWithUnpaidBill = true;
    m_check = new frmBalanceCheck();
    m_check->show();
    auto* print = m_check->findChild<QPushButton*>(QStringLiteral("cmdPrintBalance"));
    QVERIFY(!print->isEnabled());
    QVERIFY(!print->toolTip().isEmpty());
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(m_check->isVisible());
    QVERIFY(ContinueWithUnpaidBill);
}

void tst_balancewindows::unpaidBillLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");   // twips / 15
    QTest::addColumn<QString>("caption");
    QTest::newRow("hospital number") << "txtHospNum" << QRect(8, 8, 105, 19) << "";
    QTest::newRow("patient name") << "txtPatientName" << QRect(120, 8, 257, 19) << "";
    QTest::newRow("band") << "lblMessage" << QRect(8, 40, 527, 37)
                          << "Computer record shows that the patient has an unpaid bill, Do you wish to continue?.";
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
    QVERIFY(!(m_check->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(m_check->txtHospNum()->isReadOnly() && m_check->txtPatientName()->isReadOnly());
    const QWidget* w = m_check->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(text(m_check, name), caption);
}

QTEST_MAIN(tst_balancewindows)
#include "tst_balancewindows.moc"
