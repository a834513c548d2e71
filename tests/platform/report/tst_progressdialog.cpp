// The progress dialog of a report preparation, on a clock the test moves: nothing for the first tenth
// of a second, then the dialog; the window's events handled between rows at most every 50 ms; Cancel
// stops the preparation.
#include "platform/report/qt/ProgressDialogWatch.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using report::ProgressDialogWatch;

// Each test builds a watch on the time in m_now and moves that field by hand, so the limits of 100
// ms and 50 ms are met exactly and nothing waits.
class tst_progressdialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, so an advance made by one
    // never reaches the next.
    void init() { m_now = 1000; }

    void nothingShownForATenthOfASecond_data();
    void nothingShownForATenthOfASecond();
    void cancelStopsThePreparation();
    void windowEventsBetweenRowsAreSpaced();
    void theProgramsFactoryMakesDialogWatches();

private:
    report::MillisecondClock clock()
    {
        // The lambda reads m_now when it is called, not when it is made, so an advance after a
        // watch was built is seen by that watch.
        return [this] { return m_now; };
    }
    qint64 m_now = 0;
};

void tst_progressdialog::nothingShownForATenthOfASecond_data()
{
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("shown");
    QTest::newRow("at once") << qint64(0) << false;
    QTest::newRow("99 ms") << qint64(99) << false;
    QTest::newRow("100 ms") << qint64(100) << true;
    QTest::newRow("2 s") << qint64(2000) << true;
}

void tst_progressdialog::nothingShownForATenthOfASecond()
{
    QFETCH(qint64, after);
    QFETCH(bool, shown);
    ProgressDialogWatch watch(QStringLiteral("Preparing Statistics.rpt"), clock());
    QVERIFY(watch.check());
    m_now += after;
    QVERIFY(watch.check());
    QCOMPARE(watch.dialog() != nullptr, shown);
    if (shown) {
        QVERIFY(watch.dialog()->isVisible());
        QCOMPARE(watch.dialog()->labelText(), QStringLiteral("Preparing Statistics.rpt"));
        QCOMPARE(watch.dialog()->windowModality(), Qt::ApplicationModal);
    }
}

void tst_progressdialog::cancelStopsThePreparation()
{
    ProgressDialogWatch watch(QStringLiteral("Preparing Statistics.rpt"), clock());
    // Past the first 100 ms, so check() has made the dialog by the time its button is looked up.
    m_now += 600;
    QVERIFY(watch.check());
    QPushButton* cancel = watch.dialog()->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!watch.check());
    m_now += 1000;
    QVERIFY(!watch.check()); // and it stays stopped
}

void tst_progressdialog::windowEventsBetweenRowsAreSpaced()
{
    ProgressDialogWatch watch(QStringLiteral("Preparing"), clock());
    m_now += 500;
    QVERIFY(watch.check()); // the dialog comes, and the window's events with it
    bool handled = false;
    // A zero timer fires only when events are handled, so the flag tells whether check() did that.
    QTimer::singleShot(0, [&handled] { handled = true; });
    // 10 ms since the last handling is too soon; the 40 more below make exactly 50, which is
    // enough.
    m_now += 10;
    QVERIFY(watch.check());
    QVERIFY(!handled);
    m_now += 40;
    QVERIFY(watch.check());
    QVERIFY(handled);
}

void tst_progressdialog::theProgramsFactoryMakesDialogWatches()
{
    const report::ProgressFactory factory = report::progressDialogFactory(clock());
    const std::unique_ptr<report::ProgressWatch> watch = factory(QStringLiteral("Preparing"));
    // The factory's result is known only as a ProgressWatch; the cast gives null if another kind
    // was made.
    auto* dialogWatch = dynamic_cast<ProgressDialogWatch*>(watch.get());
    QVERIFY(dialogWatch);
    m_now += 500;
    QVERIFY(watch->check());
    QVERIFY(dialogWatch->dialog());
}

QTEST_MAIN(tst_progressdialog)
#include "tst_progressdialog.moc"
