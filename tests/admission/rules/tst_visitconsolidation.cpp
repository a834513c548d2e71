// What a new admission takes from the visit it came from, inside its save: the visit's bill (its
// balance, the lines moved and put back exactly when the admission is revoked, never taken twice),
// the visit's CF4, the request's diet order; and the visits "Detect OPD" offers.
#include "Counts.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/VisitConsolidation.h"
#include "platform/classlib/Medicare.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Billing.h"

#include <QSqlQuery>
#include <QtTest>
#include <array>

using namespace testsupport;
using namespace admission;

namespace {

// These tests seed no admission row: the number is only what the rules are handed and what the
// billing, CF4 and diet rows are filed under.
const QString kAdmission = QStringLiteral("00026500");
const QString kVisit = QStringLiteral("OPD-77");

// Reads the first value of a query as text for comparing, and keeps three outcomes apart: no value
// at all, a stored Null, and a text with its padding trimmed off.
QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    // The order of the two tests matters. An invalid QVariant also answers true to isNull(), so
    // asking for Null first would report a missing row as "<null>".
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
}

// Runs work inside one transaction on d and commits it. An exception from work skips the commit
// and reaches the caller, which is how the refusal tests see the refusal. The work has to use the
// same connection d, or its statements fall outside the transaction.
template <typename Work> void committed(const QSqlDatabase& d, Work&& work)
{
    db::Transaction tx(d);
    work();
    tx.commit();
}

// Every statement-of-account line as "table:SOAID:IDNum:ConsolidatedFrom", sorted.
QStringList statementLines(const QSqlDatabase& d)
{
    QStringList lines;
    // The table's name becomes part of each line, so a line put back into the wrong table would
    // show as a difference even with the same SOAID.
    for (const QString& table : {QStringLiteral("Billing.BillingDrugsSOA"), QStringLiteral("Billing.BillingOthersSOA")}) {
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT SOAID, IDNum, ConsolidatedFrom FROM ") + table);
        while (q.next())
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(table, q.value(0).toString(), q.value(1).toString(),
                              q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString());
    }
    // The SELECT asks for no order and updated rows may come back in another one, so without the
    // sort two equal states could compare as different.
    lines.sort();
    return lines;
}

} // namespace

// Every test function, and every data row of one, gets its own schema-only database holding one
// patient and one visit, kVisit. That is why several checks below can read a table without a
// WHERE: the test's own lines are the whole content.
class tst_VisitConsolidation : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QString m_hospNum;
    // Usable only between init() and cleanup(); outside them m_db is empty. The returned
    // QSqlDatabase is a handle on the same connection, not a second one.
    QSqlDatabase db() const { return m_db->db(); }

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        QUORVANDE_REQUIRE_ENGINE();
    }
    void init()
    {
        m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
        m_hospNum = seed::patient(db());
        seed::outPatientVisit(db(), kVisit, m_hospNum);
    }
    void cleanup() { m_db.reset(); }

    // ---- the bill ----

    // The balance is the bill (charges less discounts) less payments and deposits; doctors' fees are
    // billed apart. It travels as a text with a point, in its shortest form.
    void balanceOfTheVisit_data()
    {
        QTest::addColumn<QStringList>("lines"); // "kind revenue amount"
        QTest::addColumn<QString>("balance");
        // A visit without a bill is still recorded: the test expects one tbConsolidatedAccount row
        // for it too, with a balance of 0.
        QTest::newRow("no bill") << QStringList{} << "0";
        QTest::newRow("paid in full") << QStringList{"D LB 1000", "D XR 500", "C PY -1500"} << "0";
        // The balance may go below zero: 1500 - 1700 = -200, and it is stored with its sign.
        QTest::newRow("paid 200 above the bill") << QStringList{"D LB 1500", "C PY -1700"} << "-200";
        // 1500.50 - 266 - 100 = 1134.50, written in the shortest form as 1134.5. The P line of 900
        // is a doctor's fee and stays out of the sum.
        QTest::newRow("centavos, discount and deposit")
            << QStringList{"D LB 1500.50", "C DS -266", "C DE -100", "P MD 900"} << "1134.5";
    }
    void balanceOfTheVisit()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, balance);
        // A workstation that writes decimals with a comma still sends the balance with a point.
        const QLocale before;
        // Under this locale a number formatted through the default QLocale would read "1134,5" and
        // fail the comparison.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A failed QCOMPARE returns from the function at once, so the locale is put back by a
        // guard; otherwise the German default would leak into the tests that follow.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        for (const QString& line : lines) {
            // "D LB 1500" splits into kind, revenue and amount. LB lines are seeded as drug lines,
            // so the balance has to add up both statement-of-account tables.
            const QStringList part = line.split(QLatin1Char(' '));
            seed::billingLine(db(), kVisit, part[0], part[2], {.revenueId = part[1], .drug = part[1] == u"LB"});
        }
        // Asked before the consolidation, because afterwards the visit's lines stand under the
        // admission's number.
        QCOMPARE(VisitBalance(db(), kVisit).toPlainText(), balance);
        committed(db(), [&] { Consolidate(db(), kAdmission, kVisit, m_hospNum, QStringLiteral("1001")); });
        QCOMPARE(text(db(), "SELECT COUNT(*) FROM Billing.tbConsolidatedAccount WHERE IDNum = ? AND VisitIDNum = ?",
                      {kAdmission, kVisit}),
                 QStringLiteral("1"));
        // Compared through Money, so that trailing zeros of the stored decimal do not count as a
        // difference.
        QCOMPARE(Money::fromDb(db::scalar(db(), "SELECT Balance FROM Billing.tbConsolidatedAccount"))->toPlainText(),
                 balance);
        QCOMPARE(text(db(), "SELECT ConsolidatedBy FROM Billing.tbConsolidatedAccount"), QStringLiteral("1001"));
    }

    // The visit's lines move under the admission; revoking the admission puts every one back as it was,
    // and leaves the admission's own lines where they are.
    void consolidationIsUndoneExactly()
    {
        // Three lines belong to the visit. The admission's own line and the one of another visit
        // are there to show that neither the move nor the undoing touches them.
        seed::billingLine(db(), kVisit, "D", "350", {.revenueId = "LB", .drug = true});
        seed::billingLine(db(), kVisit, "D", "1200", {.revenueId = "XR"});
        seed::billingLine(db(), kVisit, "C", "-500", {.revenueId = "PY"});
        seed::billingLine(db(), kAdmission, "D", "2000", {.revenueId = "RB"});
        seed::billingLine(db(), QStringLiteral("OPD-OTHER"), "D", "75", {.revenueId = "LB"});
        const QStringList before = statementLines(db());

        committed(db(), [&] { Consolidate(db(), kAdmission, kVisit, m_hospNum, QStringLiteral("1001")); });
        // The two are the XR charge and the PY payment; the LB charge of 350 is the third moved
        // line and sits in the drugs table.
        QCOMPARE(text(db(), "SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ? AND ConsolidatedFrom = ?",
                      {kAdmission, kVisit}),
                 QStringLiteral("2"));
        QCOMPARE(text(db(), "SELECT COUNT(*) FROM Billing.BillingDrugsSOA WHERE IDNum = ?", {kVisit}),
                 QStringLiteral("0"));
        // 350 + 1200 - 500 = 1050.
        QCOMPARE(text(db(), "SELECT Balance FROM Billing.tbConsolidatedAccount").toDouble(), 1050.0);

        // The procedure returns how many lines it put back: the visit's three, not the admission's
        // own fourth.
        QCOMPARE(Billing::sp_BILLING_UnConsolidate(db(), kAdmission, m_hospNum, QStringLiteral("1002")), 3);
        // The snapshot includes ConsolidatedFrom, so the moved lines must have it emptied again as
        // well as getting their old number back.
        QCOMPARE(statementLines(db()), before);
        // Undoing keeps the consolidation record and stamps it with the user who undid it.
        QCOMPARE(text(db(), "SELECT UnconsolidatedBy FROM Billing.tbConsolidatedAccount"), QStringLiteral("1002"));
    }

    // A bill taken into one admission is not taken into another while that stands; the refusal names
    // the admission and changes nothing.
    void billIsTakenOnce()
    {
        seed::billingLine(db(), kVisit, "D", "1200", {.revenueId = "XR"});
        committed(db(), [&] { Consolidate(db(), kAdmission, kVisit, m_hospNum, QStringLiteral("1001")); });
        // Taken after the first consolidation: the refused second one must leave the lines under
        // the first admission, not send them back to the visit.
        const QStringList after = statementLines(db());
        try {
            committed(db(), [&] { Consolidate(db(), QStringLiteral("00026501"), kVisit, m_hospNum, "1001"); });
            QFAIL("the second consolidation went through");
        } catch (const std::runtime_error& e) {
            // The refusal has to carry the number of the admission that holds the bill, so the
            // clerk knows where to look.
            QVERIFY2(QString::fromUtf8(e.what()).contains(kAdmission), e.what());
        }
        QCOMPARE(statementLines(db()), after);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Billing.tbConsolidatedAccount"), 1);
        // Once undone, the visit's bill may go to another admission.
        Billing::sp_BILLING_UnConsolidate(db(), kAdmission, m_hospNum, QStringLiteral("1001"));
        // The same call that was refused above now goes through, as the first consolidation is
        // marked undone.
        committed(db(), [&] { Consolidate(db(), QStringLiteral("00026501"), kVisit, m_hospNum, "1001"); });
        QCOMPARE(text(db(), "SELECT IDNum FROM Billing.BillingOthersSOA"), QStringLiteral("00026501"));
    }

    // Two connections try to take the same bill for two admissions. One must win, the other must
    // be refused in the ordinary way, and the record and the bill line must agree on the winner.
    void twoWorkstationsTakeOneBill()
    {
        seed::billingLine(db(), kVisit, "D", "1200", {.revenueId = "XR"});
        std::array<bool, 2> took{false, false};
        const QStringList errors = onTwoWorkstations(*m_db, [&](const QSqlDatabase& c, int worker) {
            try {
                committed(c, [&] {
                    // Worker 0 asks for admission 00026600 and worker 1 for 00026601, so the
                    // stored number tells who won.
                    Consolidate(c, QStringLiteral("0002660%1").arg(worker), kVisit, m_hospNum, QStringLiteral("1001"));
                });
                // Set after committed() has returned, so true means the consolidation was really
                // committed. Each worker writes its own element.
                took[worker] = true;
            } catch (const db::DbError&) {
                // A database error is passed on and fails the test. Caught as a plain
                // runtime_error it would look like the expected refusal; this handler therefore
                // has to stand before the general one.
                throw;
            } catch (const std::runtime_error&) { // the other took it first
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(int(took[0]) + int(took[1]), 1);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Billing.tbConsolidatedAccount"), 1);
        // Guards against a mixed result, with the record written by one workstation and the line
        // moved by the other.
        QCOMPARE(text(db(), "SELECT IDNum FROM Billing.BillingOthersSOA"),
                 text(db(), "SELECT IDNum FROM Billing.tbConsolidatedAccount"));
    }

    // ---- the CF4 ----

    void cf4OfTheVisit_data()
    {
        QTest::addColumn<bool>("visitHasOne");
        QTest::addColumn<QString>("admissionComplaint"); // "-": the admission has no CF4
        QTest::addColumn<QString>("complaint");          // the admission's afterwards ("-": none)
        QTest::addColumn<QString>("course");
        QTest::newRow("visit without CF4") << false << "-" << "-" << "-";
        QTest::newRow("admission without CF4") << true << "-" << "FEVER AND COUGH FOR 3 DAYS" << "IV ANTIBIOTICS, IMPROVED";
        // The merge goes field by field: the admission's complaint is kept because it is filled,
        // and its empty course is taken from the visit.
        QTest::newRow("admission's own kept, empty filled")
            << true << "HIGH FEVER" << "HIGH FEVER" << "IV ANTIBIOTICS, IMPROVED";
    }
    void cf4OfTheVisit()
    {
        QFETCH(bool, visitHasOne);
        QFETCH(QString, admissionComplaint);
        QFETCH(QString, complaint);
        QFETCH(QString, course);
        if (visitHasOne)
            seed::cf4(db(), kVisit);
        // The admission's CF4 is seeded with an empty course, to give the merge one field to keep
        // and one to fill.
        if (admissionComplaint != u"-")
            seed::cf4(db(), kAdmission, {.chiefComplaint = admissionComplaint, .courseInTheWard = QString()});
        classlib::clsCF4 cf4([this] { return db(); });
        cf4.employeecode = QStringLiteral("1001");
        committed(db(), [&] { cf4.ConsolidateRecords(kVisit, kAdmission); });
        // An empty optional means the admission has no CF4 record, shown as "-" in the expected
        // values.
        const std::optional<classlib::CF4Record> own = classlib::ReadCF4(db(), kAdmission);
        QCOMPARE(own ? own->chiefComplaint : QStringLiteral("-"), complaint);
        QCOMPARE(own ? own->courseInTheWard : QStringLiteral("-"), course);
        if (visitHasOne) // the visit keeps its own
            QCOMPARE(classlib::ReadCF4(db(), kVisit)->chiefComplaint, QStringLiteral("FEVER AND COUGH FOR 3 DAYS"));
    }

    // ---- the diet order ----

    // Written as the form holds it, a blank code too; the admission's diet row is updated, never doubled;
    // without a request the dates stay empty.
    void dietOrderOfTheHandOver_data()
    {
        QTest::addColumn<QString>("diet");
        QTest::addColumn<bool>("extrasRow");
        QTest::addColumn<QDateTime>("requested");
        QTest::newRow("request's diet") << "SOFT" << false << QDateTime(QDate(2026, 12, 13), QTime(8, 15));
        // The blank code must replace the 'OLD' stored before: an empty diet is written like any
        // other value, not skipped.
        QTest::newRow("no diet code, extras row saved before") << "" << true
                                                                << QDateTime(QDate(2026, 12, 13), QTime(8, 15));
        QTest::newRow("no request") << "LS" << false << QDateTime();
    }
    void dietOrderOfTheHandOver()
    {
        QFETCH(QString, diet);
        QFETCH(bool, extrasRow);
        QFETCH(QDateTime, requested);
        // With this row the save has to update tbPatient2, without it to insert; the count further
        // down expects one row either way.
        if (extrasRow)
            db::execute(db(), "INSERT INTO Patient_Data.tbPatient2 (IDNum, DietID) VALUES (?, 'OLD')", {kAdmission});
        committed(db(), [&] {
            SaveDietCommunication(db(), m_hospNum, kAdmission, diet, QStringLiteral("SMALL MEALS"), requested, "1");
        });
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Station.tbDietCommunication WHERE IDNum = ? AND DietID = ? "
                             "AND DietRemarks = 'SMALL MEALS' AND HospNum = ?",
                       {kAdmission, diet, m_hospNum}),
                 1);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Station.tbDietHistory WHERE IDNum = ? AND DietID = ?",
                       {kAdmission, diet}),
                 1);
        QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbPatient2 WHERE IDNum = ?", {kAdmission}), 1);
        QCOMPARE(text(db(), "SELECT DietID FROM Patient_Data.tbPatient2 WHERE IDNum = ?", {kAdmission}), diet);
        // Without a request the stored dates are Null, which must read back equal to the invalid
        // QDateTime of the "no request" row.
        QCOMPARE(db::fromDb(db::scalar(db(), "SELECT RequestDate FROM Station.tbDietCommunication")), requested);
        QCOMPARE(db::fromDb(db::scalar(db(), "SELECT TransDate FROM Station.tbDietHistory")), requested);
    }

    // ---- "Detect OPD" ----

    void visitsAroundTheAdmission()
    {
        const QString other = seed::patient(db(), {.lastName = "OTHER"});
        const QDate day(2026, 12, 10);
        // The visit seeded by init() is removed, so that only the dated ones below can be offered.
        db::execute(db(), "DELETE FROM Patient_Data.tbOutPatient");
        // The names tell the window's edges. Midnight seven days before is in and 23:59 the
        // evening before that is out; midnight after the admission day is in and one minute later
        // is out. V-OTHER falls inside the window but belongs to another patient.
        seed::outPatientVisit(db(), "V-7DAYS", m_hospNum, {.admDate = day.addDays(-7).startOfDay()});
        seed::outPatientVisit(db(), "V-8DAYS", m_hospNum, {.admDate = QDateTime(day.addDays(-8), QTime(23, 59))});
        seed::outPatientVisit(db(), "V-SAME", m_hospNum, {.admDate = QDateTime(day, QTime(14, 0))});
        seed::outPatientVisit(db(), "V-NEXT", m_hospNum, {.admDate = day.addDays(1).startOfDay()});
        seed::outPatientVisit(db(), "V-LATE", m_hospNum, {.admDate = QDateTime(day.addDays(1), QTime(0, 1))});
        seed::outPatientVisit(db(), "V-OTHER", other, {.admDate = QDateTime(day, QTime(9, 0))});
        QStringList offered;
        for (const NearbyVisit& v : VisitsAroundAdmission(db(), m_hospNum, day.startOfDay()))
            offered << v.idNum;
        // The latest visit comes first, whatever the order in which they were stored.
        QCOMPARE(offered, (QStringList{"V-NEXT", "V-SAME", "V-7DAYS"}));
        // Without a hospital number nothing is offered, rather than the visits of all patients.
        QVERIFY(VisitsAroundAdmission(db(), QString(), day.startOfDay()).isEmpty());
    }
};

// These tests use no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_VisitConsolidation)
#include "tst_visitconsolidation.moc"
