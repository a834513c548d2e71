// The account of an admission: the billing transactions of an account, the figures summed from them,
// and the balance rule of the revoke-admission check.
#include "Seed.h"
#include "TestDb.h"
#include "platform/db/procedures/Patient_Data_Billing.h"
#include "services/Money.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"

#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

// Needed so that addColumn and QFETCH can carry this type through Qt's meta-type system in the
// tables below.
Q_DECLARE_METATYPE(RevokeAdmissionBlock)

// How a failed comparison prints an amount.
char* toString(const Money& m)
{
    // QtTest frees the returned text with delete[], so it has to come from qstrdup, which
    // allocates with new[]. The temporary UTF-8 bytes live until the end of this statement, long
    // enough to be copied.
    return qstrdup(m.toPlainText().toUtf8().constData());
}

namespace {

// Writes lines given as "kind|code|amount" (blanks kept; an empty field is stored as NULL).
void addLines(const QSqlDatabase& d, const QString& idNum, const QStringList& lines)
{
    for (const QString& line : lines) {
        // The split keeps empty parts, so "C||-75" gives "C", "" and "-75". Both bars must be
        // written even when the last field is empty, as in "C|PY|", because p.at(2) is read
        // without a check.
        const QStringList p = line.split(u'|');
        seed::billingLine(d, idNum, p.at(0), p.at(2), {.revenueId = p.at(1)});
    }
}

// The thirteen figures by name.
QMap<QString, Money> figuresOf(const clsAccountStatus& a)
{
    // The names are typed by hand beside the getters. A figure added to the class has to be added
    // here too, or nonZeroFigures will not show it and a wrong value in it goes unnoticed.
    return {{QStringLiteral("CreditWithoutPaymentAndDeposit"), a.CreditWithoutPaymentAndDeposit()},
            {QStringLiteral("DebitWithoutPaymentAndDeposit"), a.DebitWithoutPaymentAndDeposit()},
            {QStringLiteral("Deposit"), a.Deposit()},
            {QStringLiteral("Payment"), a.Payment()},
            {QStringLiteral("BalanceWithoutMedicalFees"), a.BalanceWithoutMedicalFees()},
            {QStringLiteral("MedicalFeeTotal"), a.MedicalFeeTotal()},
            {QStringLiteral("MedicalFeeCredit"), a.MedicalFeeCredit()},
            {QStringLiteral("MedicalFeeDebit"), a.MedicalFeeDebit()},
            {QStringLiteral("BalanceWithMedicalFees"), a.BalanceWithMedicalFees()},
            {QStringLiteral("DebitWithoutMedicalFees"), a.DebitWithoutMedicalFees()},
            {QStringLiteral("DebitWithMedicalFees"), a.DebitWithMedicalFees()},
            {QStringLiteral("CreditWithoutMedicalFees"), a.CreditWithoutMedicalFees()},
            {QStringLiteral("CreditWithMedicalFees"), a.CreditWithMedicalFees()}};
}

// The figures that are not 0, as "Name=plain text", sorted.
QStringList nonZeroFigures(const clsAccountStatus& a)
{
    // Leaving out the zeros keeps the expected lists short and still strict: a figure that should
    // have stayed 0 turns up as an extra entry and fails the comparison.
    QStringList out;
    const auto all = figuresOf(a);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (!it.value().isZero())
            out << it.key() + u'=' + it.value().toPlainText();
    // The expected lists are compared as they stand, so they must be written in this order.
    // Capitals sort before small letters, which puts "BalanceWithMedicalFees" before
    // "BalanceWithoutMedicalFees" ('M' before 'o').
    out.sort();
    return out;
}

Money amount(const char* text)
{
    // The result of parse is dereferenced unchecked, so pass literals that are valid amounts.
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

class tst_accountstatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // The transactions of an account
    void transactionsOfBothTablesForTheAccountOnly_data();
    void transactionsOfBothTablesForTheAccountOnly();
    void unknownAccountModeIsRefused();

    // The figures
    void figuresFromTransactions_data();
    void figuresFromTransactions();
    void laterComputationReplacesOrClearsTheFigures();
    void badAmountEndsTheComputationAndKeepsTheFigures_data();
    void badAmountEndsTheComputationAndKeepsTheFigures();

    // The revoke-admission balance rule
    void revokeBalanceRule_data();
    void revokeBalanceRule();
    void demoAdmissionsShowEachOutcome_data();
    void demoAdmissionsShowEachOutcome();

private:
    // QtTest calls init and cleanup around every data row, not once per function, so each row
    // starts with a database of its own and finds no billing lines of the row before.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_accountstatus::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // The schema-only database gets its clerk here, before signIn. The demo test below signs in
    // without seeding one.
    seed::clerk(m_db->db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
}

void tst_accountstatus::cleanup()
{
    // Taken down in the reverse order of init: the shared state goes while the database still
    // exists, and the database goes last. Resetting an empty pointer does nothing, so this also
    // holds when init stopped early.
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_accountstatus::transactionsOfBothTablesForTheAccountOnly_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<int>("mode");
    QTest::newRow("in-patient") << "00000001" << 1;
    QTest::newRow("out-patient visit number") << "00000001" << 2;
    // The lines are stored under the number without blanks; asking with blanks must find the same
    // four.
    QTest::newRow("number with blanks around it") << " 00000001 " << 1;
}

void tst_accountstatus::transactionsOfBothTablesForTheAccountOnly()
{
    QFETCH(QString, idNum);
    QFETCH(int, mode);
    const QSqlDatabase d = m_db->db();
    seed::billingLine(d, QStringLiteral("00000001"), QStringLiteral("D"), QStringLiteral("1500.25"),
                      {.revenueId = QStringLiteral("RM")});
    // The one line with drug set. It must come back in the same result as the plain lines, under
    // either mode.
    seed::billingLine(d, QStringLiteral("00000001"), QStringLiteral("D"), QStringLiteral("85.50"),
                      {.revenueId = QStringLiteral("PH"), .drug = true});
    seed::billingLine(d, QStringLiteral("00000001"), QStringLiteral("C"), QStringLiteral("-1000"),
                      {.revenueId = QStringLiteral("PY")});
    // Kind, code and amount are all empty here. The line is still expected in the result, as
    // "||null": the procedure leaves it to the caller to decide what counts.
    seed::billingLine(d, QStringLiteral("00000001"), QString(), QString());
    seed::billingLine(d, QStringLiteral("00000002"), QStringLiteral("D"), QStringLiteral("999"),
                      {.revenueId = QStringLiteral("RM")});

    QSqlQuery q = Patient_Data::sp_transactions_with_doctor_related_entries(d, idNum, mode);
    QStringList rows;
    while (q.next()) {
        // The amount comes as decimal text, never as a real.
        if (!q.value(2).isNull())
            QCOMPARE(q.value(2).metaType().id(), QMetaType::QString);
        // A NULL amount gives an empty optional, which is kept apart from an amount of 0. Plain
        // text drops trailing zeros, so the stored 85.50 is expected as 85.5.
        const std::optional<Money> m = Money::fromDb(q.value(2));
        rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' +
                    (m ? m->toPlainText() : QStringLiteral("null"));
    }
    // Sorting makes the comparison independent of the order in which the query returns its rows.
    // "||null" ends up last because the bar sorts after the letters.
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("C|PY|-1000"), QStringLiteral("D|PH|85.5"),
                                QStringLiteral("D|RM|1500.25"), QStringLiteral("||null")}));

    // An account without lines is an empty result, not an error; ComputeDebitCreditAndBalance
    // reports that case by returning false.
    QVERIFY(!Patient_Data::sp_transactions_with_doctor_related_entries(d, QStringLiteral("00000003"), mode).next());
}

void tst_accountstatus::unknownAccountModeIsRefused()
{
    // Modes 1 and 2 are the ones used above. Any empty result for 3 would look just like an
    // account without transactions, so an exception is expected instead.
    QVERIFY_THROWS_EXCEPTION(db::DbError, Patient_Data::sp_transactions_with_doctor_related_entries(
                                              m_db->db(), QStringLiteral("00000001"), 3));
}

void tst_accountstatus::figuresFromTransactions_data()
{
    QTest::addColumn<QStringList>("lines");   // "kind|code|amount"
    QTest::addColumn<QStringList>("figures"); // the figures that are not 0

    // Credits are stored as negative amounts but shown as positive figures: -1500 becomes
    // Payment=1500, and the balance is 2000 - 1500 = 500. No medical fees are involved, so the
    // figures with and without them agree.
    QTest::newRow("a payment of -1500 lowers the balance by 1500")
        << QStringList{"D|RM|2000", "C|PY|-1500"}
        << QStringList{"BalanceWithMedicalFees=500",         "BalanceWithoutMedicalFees=500",
                       "CreditWithMedicalFees=1500",         "CreditWithoutMedicalFees=1500",
                       "DebitWithMedicalFees=2000",          "DebitWithoutMedicalFees=2000",
                       "DebitWithoutPaymentAndDeposit=2000", "Payment=1500"};
    // PP and DE both go into Deposit: 300 + 200.50 = 500.5. With nothing charged the balance falls
    // below zero, and CreditWithoutPaymentAndDeposit stays 0 and is therefore not listed.
    QTest::newRow("deposits under both codes")
        << QStringList{"C|PP|-300", "C|DE|-200.50"}
        << QStringList{"BalanceWithMedicalFees=-500.5", "BalanceWithoutMedicalFees=-500.5",
                       "CreditWithMedicalFees=500.5", "CreditWithoutMedicalFees=500.5", "Deposit=500.5"};
    // A credit that is neither payment nor deposit, and one with no code at all, land in the same
    // figure: 100.10 + 75 = 175.1.
    QTest::newRow("another credit, and one without a code")
        << QStringList{"C|DS|-100.10", "C||-75"}
        << QStringList{"BalanceWithMedicalFees=-175.1", "BalanceWithoutMedicalFees=-175.1",
                       "CreditWithMedicalFees=175.1", "CreditWithoutMedicalFees=175.1",
                       "CreditWithoutPaymentAndDeposit=175.1"};
    // Kind P feeds the medical-fee figures: 5000 - 1200 = 3800. The fee credit also counts in
    // CreditWithoutPaymentAndDeposit, while the figures without medical fees stay 0 and are
    // missing from the list.
    QTest::newRow("a doctor's fee and a credit on the fees") << QStringList{"P|MD|5000", "P|PF|-1200"}
                                                             << QStringList{"BalanceWithMedicalFees=3800",
                                                                            "CreditWithMedicalFees=1200",
                                                                            "CreditWithoutPaymentAndDeposit=1200",
                                                                            "DebitWithMedicalFees=5000",
                                                                            "DebitWithoutPaymentAndDeposit=5000",
                                                                            "MedicalFeeCredit=1200",
                                                                            "MedicalFeeDebit=5000",
                                                                            "MedicalFeeTotal=3800"};
    // Without fees the balance is 300 - (100 + 50) = 150. The fees add 400 - 25 = 375, which gives
    // 525 with them.
    QTest::newRow("small letters and blanks count as capitals")
        << QStringList{"c |py|-100", " C|de|-50", "d|rm|300", "p|md|400", "P | pf |-25"}
        << QStringList{"BalanceWithMedicalFees=525",
                       "BalanceWithoutMedicalFees=150",
                       "CreditWithMedicalFees=175",
                       "CreditWithoutMedicalFees=150",
                       "CreditWithoutPaymentAndDeposit=25",
                       "DebitWithMedicalFees=700",
                       "DebitWithoutMedicalFees=300",
                       "DebitWithoutPaymentAndDeposit=700",
                       "Deposit=50",
                       "MedicalFeeCredit=25",
                       "MedicalFeeDebit=400",
                       "MedicalFeeTotal=375",
                       "Payment=100"};
    // Three times 0.1 is not exactly 0.3 in binary floating point. Here the charges must come to
    // 0.3 + 100.25 + 100.26 = 200.81, and less the credit of 0.01 to 200.8.
    QTest::newRow("centavos summed exactly")
        << QStringList{"D|LB|0.1", "D|LB|0.1", "D|LB|0.1", "D|LB|100.25", "D|LB|100.26", "C|DS|-0.01"}
        << QStringList{"BalanceWithMedicalFees=200.8",        "BalanceWithoutMedicalFees=200.8",
                       "CreditWithMedicalFees=0.01",          "CreditWithoutMedicalFees=0.01",
                       "CreditWithoutPaymentAndDeposit=0.01", "DebitWithMedicalFees=200.81",
                       "DebitWithoutMedicalFees=200.81",      "DebitWithoutPaymentAndDeposit=200.81"};
    // Kinds other than C, D and P are passed over before their amount matters, so the empty amount
    // of Z raises no error. The computation still returns true, because the account does have
    // lines.
    QTest::newRow("other kinds add nothing, even without an amount")
        << QStringList{"|RM|500", "X|PY|-100", "Z|MD|"} << QStringList{};
}

void tst_accountstatus::figuresFromTransactions()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, figures);
    addLines(m_db->db(), QStringLiteral("00000001"), lines);
    addLines(m_db->db(), QStringLiteral("00000002"), {QStringLiteral("D|RM|777")}); // another admission

    clsAccountStatus account;
    QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("00000001"), true));
    QCOMPARE(nonZeroFigures(account), figures);

    // The figures hold together.
    QCOMPARE(account.CreditWithMedicalFees(),
             account.CreditWithoutPaymentAndDeposit() + account.Payment() + account.Deposit());
    // With the small-letters row: 25 + 100 + 50 = 175 by the first sum and 150 + 25 = 175 by this
    // one. The debits agree likewise, 700 = 300 + 400.
    QCOMPARE(account.CreditWithMedicalFees(), account.CreditWithoutMedicalFees() + account.MedicalFeeCredit());
    QCOMPARE(account.DebitWithMedicalFees(), account.DebitWithoutPaymentAndDeposit());
    QCOMPARE(account.DebitWithMedicalFees(), account.DebitWithoutMedicalFees() + account.MedicalFeeDebit());

    // The out-patient mode sums the same way.
    clsAccountStatus outPatient;
    QVERIFY(outPatient.ComputeDebitCreditAndBalance(QStringLiteral("00000001"), false));
    QCOMPARE(nonZeroFigures(outPatient), figures);
}

void tst_accountstatus::laterComputationReplacesOrClearsTheFigures()
{
    addLines(m_db->db(), QStringLiteral("00000001"), {QStringLiteral("D|RM|3000"), QStringLiteral("C|PY|-1000")});
    addLines(m_db->db(), QStringLiteral("00000002"), {QStringLiteral("C|DE|-250")});

    clsAccountStatus account;
    QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("00000001"), true));
    QCOMPARE(account.Payment(), amount("1000"));
    // The same object is used again on purpose. The charge of 3000 and the payment of 1000 must be
    // gone, not added to the deposit of 250.
    QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("00000002"), true));
    QCOMPARE(nonZeroFigures(account),
             (QStringList{"BalanceWithMedicalFees=-250", "BalanceWithoutMedicalFees=-250", "CreditWithMedicalFees=250",
                          "CreditWithoutMedicalFees=250", "Deposit=250"}));

    // An admission without transactions leaves nothing of the one before.
    QVERIFY(!account.ComputeDebitCreditAndBalance(QStringLiteral("00000003"), true));
    // Finding no transactions returns false but still sets the figures to 0, unlike a bad amount,
    // which throws and leaves them alone. With all figures 0 the revoke check has nothing to
    // refuse for.
    QCOMPARE(nonZeroFigures(account), QStringList{});
    QCOMPARE(revokeAdmissionBlock(account), RevokeAdmissionBlock::None);
}

void tst_accountstatus::badAmountEndsTheComputationAndKeepsTheFigures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("sqliteOnly"); // PostgreSQL's NUMERIC(18,2) refuses such a value when it is stored
    // The closing bar leaves the third field empty, so the amount is stored as NULL. For kinds
    // that are summed this is an error, not a zero.
    QTest::newRow("a payment without an amount") << "C|PY|" << false;
    QTest::newRow("a charge without an amount") << "d|RM|" << false;
}

void tst_accountstatus::badAmountEndsTheComputationAndKeepsTheFigures()
{
    QFETCH(QString, line);
    QFETCH(bool, sqliteOnly);
    if (sqliteOnly && usingPostgres())
        QSKIP("PostgreSQL stores numbers only.");
    addLines(m_db->db(), QStringLiteral("00000001"), {QStringLiteral("C|PY|-1000")});
    // A good charge stands beside the bad line, so a partly built sum of 500 would show if the
    // figures were changed before all lines had been read.
    addLines(m_db->db(), QStringLiteral("00000002"), {QStringLiteral("D|RM|500"), line});

    clsAccountStatus account;
    QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("00000001"), true));
    QVERIFY_THROWS_EXCEPTION(db::DbError, account.ComputeDebitCreditAndBalance(QStringLiteral("00000002"), true));
    // Still the figures of the first account: the failed computation has changed nothing in the
    // object.
    QCOMPARE(nonZeroFigures(account),
             (QStringList{"BalanceWithMedicalFees=-1000", "BalanceWithoutMedicalFees=-1000",
                          "CreditWithMedicalFees=1000", "CreditWithoutMedicalFees=1000", "Payment=1000"}));
}

void tst_accountstatus::revokeBalanceRule_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<RevokeAdmissionBlock>("block");
    QTest::addColumn<QString>("openBalance");
    // The rows fix the order of the rule: a balance above 0 gives OpenBalance; otherwise any
    // payment or deposit gives PaymentOrDeposit; otherwise None. Here 1500.10 - 1500.10 = 0, and a
    // DS credit is not a payment.
    QTest::newRow("charges credited in full by a discount")
        << QStringList{"D|RM|1500.10", "C|DS|-1500.10"} << RevokeAdmissionBlock::None << "0";
    QTest::newRow("a centavo still owed refuses")
        << QStringList{"D|RM|100.05", "C|DS|-100.04"} << RevokeAdmissionBlock::OpenBalance << "0.01";
    // Both reasons apply, 3000 - 1000 = 2000 owed and a payment of 1000 made. The balance is
    // tested first and decides the answer.
    QTest::newRow("an open balance refuses before the payment test")
        << QStringList{"D|RM|3000", "C|PY|-1000"} << RevokeAdmissionBlock::OpenBalance << "2000";
    QTest::newRow("settled exactly by a payment")
        << QStringList{"D|RM|5000.50", "C|PY|-5000.50"} << RevokeAdmissionBlock::PaymentOrDeposit << "0";
    // 2000 - 3000 = -1000 is not owed, so the balance test passes, but the deposit itself still
    // blocks.
    QTest::newRow("a deposit larger than the bill")
        << QStringList{"D|RM|2000", "C|DE|-3000"} << RevokeAdmissionBlock::PaymentOrDeposit << "-1000";
    QTest::newRow("credited beyond the charges, nothing paid")
        << QStringList{"D|RM|1000", "c|DS|-1200"} << RevokeAdmissionBlock::None << "-200";
    // Stored with a fraction of a centavo by another program (PostgreSQL's NUMERIC(18,2) rounds it when
    // it is stored, to the same balance): read, shown and compared to the centavo.
    QTest::newRow("half a centavo owed rounds to a centavo and refuses")
        << QStringList{"D|RM|10.005", "C|DS|-10"} << RevokeAdmissionBlock::OpenBalance << "0.01";
    // 10.004 is taken as 10.00, so the balance is exactly 0. Without the rounding, the remaining
    // 0.004 would count as owed and refuse.
    QTest::newRow("less than half a centavo owed is nothing owed")
        << QStringList{"D|RM|10.004", "C|DS|-10"} << RevokeAdmissionBlock::None << "0";
    // The open balance includes medical fees: a fee alone is enough to refuse.
    QTest::newRow("a doctor's fee owed") << QStringList{"P|MD|2500"} << RevokeAdmissionBlock::OpenBalance << "2500";
    QTest::newRow("a doctor's fee credited in full")
        << QStringList{"P|MD|2500", "P|DS|-2500"} << RevokeAdmissionBlock::None << "0";
}

void tst_accountstatus::revokeBalanceRule()
{
    QFETCH(QStringList, lines);
    QFETCH(RevokeAdmissionBlock, block);
    QFETCH(QString, openBalance);
    addLines(m_db->db(), QStringLiteral("00000001"), lines);
    clsAccountStatus account;
    QVERIFY(account.ComputeDebitCreditAndBalance(QStringLiteral("00000001"), true));
    QCOMPARE(account.openBalance().toPlainText(), openBalance);
    QCOMPARE(revokeAdmissionBlock(account), block);
}

void tst_accountstatus::demoAdmissionsShowEachOutcome_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<bool>("found");
    QTest::addColumn<RevokeAdmissionBlock>("block");
    QTest::addColumn<QString>("openBalance");
    // These numbers and balances rest on the lines in the demo data; a change to those admissions
    // has to be followed here.
    QTest::newRow("open balance beyond a deposit")
        << "00026106" << true << RevokeAdmissionBlock::OpenBalance << "12626.25";
    QTest::newRow("four centavos owed") << "00026125" << true << RevokeAdmissionBlock::OpenBalance << "0.04";
    QTest::newRow("paid in full") << "00026117" << true << RevokeAdmissionBlock::PaymentOrDeposit << "0";
    QTest::newRow("a deposit") << "00026136" << true << RevokeAdmissionBlock::PaymentOrDeposit << "-150";
    QTest::newRow("credited in full by a discount") << "00026128" << true << RevokeAdmissionBlock::None << "0";
    QTest::newRow("no lines") << "00026109" << false << RevokeAdmissionBlock::None << "0";
}

void tst_accountstatus::demoAdmissionsShowEachOutcome()
{
    QFETCH(QString, idNum);
    QFETCH(bool, found);
    QFETCH(RevokeAdmissionBlock, block);
    QFETCH(QString, openBalance);
    // The demo hospital, whose admissions the README's demo clerk can try the revoke check on.
    ResetSharedState();
    // Replaces the schema-only database that init made for this row. The shared state is reset
    // before the change, and the sign-in is repeated because the first one belonged to the old
    // database.
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    signIn(*m_db);
    clsAccountStatus account;
    // Compared with found instead of verified, since the admission without lines is expected to
    // return false and still give a balance of 0 and no block.
    QCOMPARE(account.ComputeDebitCreditAndBalance(idNum, true), found);
    QCOMPARE(account.openBalance().toPlainText(), openBalance);
    QCOMPARE(revokeAdmissionBlock(account), block);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_accountstatus)
#include "tst_accountstatus.moc"
