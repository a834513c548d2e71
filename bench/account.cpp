// The account of one admission on a large database.
//
//   account [FOLDER]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions (with
// their statement-of-account lines, two per admission on average), gives the last confined
// admission 500 lines in all, logs in and prints the median of 20 runs of:
// clsAccountStatus::ComputeDebitCreditAndBalance for that admission, and the balance list's
// statement read with its sums (BalanceList); each next to the statements it sent (recorded as sqlite
// ran them, with their values) run again bare, every line read, on a connection of the program's
// session settings.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "services/BalanceList.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace benchsupport;

namespace {

constexpr int kLines = 500;

// Brings the admission's statement up to kLines lines: a quarter drugs, the rest room and
// procedures, doctors' fees, payments, deposits and discounts. Returns the number of lines.
int fillStatement(const QSqlDatabase& d, const QString& idNum)
{
    const auto count = [&] {
        return db::scalar(d,
                          QStringLiteral("SELECT (SELECT COUNT(*) FROM Billing.BillingDrugsSOA WHERE IDNum = ?) + "
                                         "(SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ?)"),
                          {idNum, idNum})
            .toInt();
    };
    const QVariant when = db::toDb(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    db::Transaction tx(d);
    for (int i = count(); i < kLines; ++i) {
        const QString amount =
            QStringLiteral("%1.%2").arg(100 + i * 37 % 9000).arg(i * 13 % 100, 2, 10, QLatin1Char('0'));
        switch (i % 8) {
        case 0:
        case 1:
            db::exec(d,
                     QStringLiteral("INSERT INTO Billing.BillingDrugsSOA (IDNum, TransDate, DRCR, RevenueID, "
                                    "Description, Quantity, Amount) VALUES (?, ?, 'D', 'PH', 'MEDICINE', 1, ?)"),
                     {idNum, when, amount});
            break;
        case 2:
        case 3:
        case 4:
            db::exec(d,
                     QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, "
                                    "Description, Amount) VALUES (?, ?, 'D', 'LB', 'LABORATORY', ?)"),
                     {idNum, when, amount});
            break;
        case 5:
            db::exec(d,
                     QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, "
                                    "Description, Amount) VALUES (?, ?, 'P', 'MD', 'PROFESSIONAL FEE', ?)"),
                     {idNum, when, amount});
            break;
        case 6:
            db::exec(d,
                     QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, "
                                    "Description, Amount) VALUES (?, ?, 'C', 'PY', 'PAYMENT', ?)"),
                     {idNum, when, QLatin1Char('-') + amount});
            break;
        default:
            db::exec(d,
                     QStringLiteral("INSERT INTO Billing.BillingOthersSOA (IDNum, TransDate, DRCR, RevenueID, "
                                    "Description, Amount) VALUES (?, ?, 'C', 'DS', 'DISCOUNT', ?)"),
                     {idNum, when, QLatin1Char('-') + amount});
            break;
        }
    }
    tx.commit();
    return count();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        return 1;
    using namespace modAdmitPatient;

    // The last admission of the generated data is confined.
    const QString idNum = QStringLiteral("%1").arg(sizes.admissions, 8, 10, QLatin1Char('0'));
    // The connection is fetched at each use, as the program does, so none is held when it closes.
    const int lines = fillStatement(ActiveUser->sqlconnection(), idNum);
    const int allLines =
        db::scalar(ActiveUser->sqlconnection(), QStringLiteral("SELECT (SELECT COUNT(*) FROM Billing.BillingDrugsSOA) "
                                                               "+ (SELECT COUNT(*) FROM Billing.BillingOthersSOA)"))
            .toInt();

    clsAccountStatus account;
    bool found = false;
    const double compute = medianMs([&] { found = account.ComputeDebitCreditAndBalance(idNum, true); });
    AccountSums sums;
    const double statement = medianMs(
        [&] { sums = BalanceList::SumStatement(BalanceList::StatementOfAccount(ActiveUser->sqlconnection(), idNum)); });

    // What each sent, recorded as it ran.
    const QList<Statement> computeSent = recorded(ActiveUser->sqlconnection(),
                                                  [&] { account.ComputeDebitCreditAndBalance(idNum, true); });
    const QList<Statement> statementSent = recorded(ActiveUser->sqlconnection(), [&] {
        BalanceList::SumStatement(BalanceList::StatementOfAccount(ActiveUser->sqlconnection(), idNum));
    });
    RawSqlite raw(scratch.folder);
    int bareRows = 0;
    auto runAll = [&](const QList<Statement>& sent) {
        bareRows = 0;
        for (const Statement& st : sent)
            bareRows += raw.run(st);
    };
    const double bareCompute = medianMs([&] { runAll(computeSent); });
    const int computeRows = bareRows;
    const double bareStatement = medianMs([&] { runAll(statementSent); });

    auto line = [&](const char* what, double ms, double target) {
        out << QString::fromLatin1(what).leftJustified(44) << QString::number(ms, 'f', 3).rightJustified(9) << " ms"
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2").arg(target).arg(ms < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the statements alone through " << raw.how() << Qt::endl;
    out << "median of " << kRuns << " runs; database " << sizes.patients << " patients, " << sizes.admissions
        << " admissions, " << allLines << " billing lines; admission " << idNum << " with " << lines << " lines"
        << Qt::endl;
    const QString why = notAsRun(computeSent + statementSent);
    auto ratio = [&](double ms, double bare, qsizetype statements) {
        out << "    its " << statements << " statements bare " << QString::number(bare, 'f', 3) << " ms, "
            << (why.isEmpty() ? QStringLiteral("x") + QString::number(bare > 0 ? ms / bare : 0, 'f', 2)
                              : QStringLiteral("no ratio: ") + why)
            << Qt::endl;
    };
    line("ComputeDebitCreditAndBalance", compute, 10);
    ratio(compute, bareCompute, computeSent.size());
    line("balance list: statement read and summed", statement, 0);
    ratio(statement, bareStatement, statementSent.size());
    out << "open balance " << account.openBalance().toGroupedText() << " (balance list total "
        << BalanceList::TotalText(sums) << "), payments " << account.Payment().toGroupedText() << ", " << computeRows
        << " rows read bare" << (found ? "" : ", NO TRANSACTIONS FOUND") << Qt::endl;

    ResetSharedState();
    return 0;
}
