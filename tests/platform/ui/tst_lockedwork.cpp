// The windows of the program while it is locked and after the unlock (platform/ui/qt/LockedWork.h):
// every window but the one kept hides, tool windows included; after the unlock they show again with
// what was typed in them, a list read again first; a window on a confidential patient stays hidden,
// as it was, until a clerk who may see him unlocks; a window closed meanwhile stays closed; the window
// the clerk worked in last is the active one again.
#include "platform/ui/qt/LockedWork.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>
#include <memory>

class tst_lockedwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyOtherWindowHidesAndComesBackAsItWas();
    void aListReadsAgainBeforeItShows();
    void aConfidentialPatientWaitsForAClerkWhoMaySeeHim_data();
    void aConfidentialPatientWaitsForAClerkWhoMaySeeHim();
    void aWindowClosedMeanwhileStaysClosed();
    void aPopUpIsNotBroughtBack();
    void theWindowWorkedInLastIsActiveAgain();
};

void tst_lockedwork::everyOtherWindowHidesAndComesBackAsItWas()
{
    QWidget main;
    main.show();
    auto* tool = new QWidget(&main, Qt::Tool); // an inbox
    tool->show();
    auto form = std::make_unique<QLineEdit>(); // a window of its own, with a text typed
    form->show();
    QTest::keyClicks(form.get(), QStringLiteral("0917 555 0101"));
    QWidget closedBefore;

    ui::hideWork(&main);
    QVERIFY(main.isVisible());
    QVERIFY(!tool->isVisible());
    QVERIFY(!form->isVisible());
    QVERIFY(ui::hiddenByLock(tool));
    QVERIFY(ui::hiddenByLock(form.get()));
    QVERIFY(!ui::hiddenByLock(&closedBefore));

    ui::showWorkAgain(false);
    QVERIFY(tool->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(form->text(), QStringLiteral("0917 555 0101"));
    QVERIFY(!closedBefore.isVisible()); // hidden before the lock: not shown by it
    QVERIFY(!ui::hiddenByLock(form.get()));
}

void tst_lockedwork::aListReadsAgainBeforeItShows()
{
    QWidget main;
    QWidget list;
    list.show();
    QStringList reads;
    ui::readAgainAfterUnlock(&list, [&] { reads << (list.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")); });
    ui::hideWork(&main);
    QVERIFY(reads.isEmpty());
    ui::showWorkAgain(false);
    QCOMPARE(reads, QStringList{QStringLiteral("hidden")}); // read while still hidden, then shown
    QVERIFY(list.isVisible());
    // A list the clerk has closed is not read again at the next unlock.
    list.close();
    ui::hideWork(&main);
    ui::showWorkAgain(true);
    QCOMPARE(reads.size(), 1);
}

void tst_lockedwork::aConfidentialPatientWaitsForAClerkWhoMaySeeHim_data()
{
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<bool>("thrown"); // the question fails
    QTest::addColumn<bool>("heldFromAClerkWithout");
    QTest::newRow("an ordinary patient") << false << false << false;
    QTest::newRow("a confidential patient") << true << false << true;
    QTest::newRow("not known") << false << true << true;
}

void tst_lockedwork::aConfidentialPatientWaitsForAClerkWhoMaySeeHim()
{
    QFETCH(bool, confidential);
    QFETCH(bool, thrown);
    QFETCH(bool, heldFromAClerkWithout);
    QWidget main;
    QLineEdit form;
    form.show();
    QTest::keyClicks(&form, QStringLiteral("TEL 8711"));
    ui::holdBackAfterUnlock(&form, [&]() -> bool {
        if (thrown)
            throw std::runtime_error("The connection was lost.");
        return confidential;
    });

    // Locked, and unlocked by a clerk without View Patient Info.
    ui::hideWork(&main);
    ui::showWorkAgain(false);
    QCOMPARE(form.isVisible(), !heldFromAClerkWithout);
    QCOMPARE(ui::hiddenByLock(&form), heldFromAClerkWithout);
    // She locks again, and unlocks again herself: still nothing.
    ui::hideWork(&main);
    ui::showWorkAgain(false);
    QCOMPARE(form.isVisible(), !heldFromAClerkWithout);
    // A clerk who may see him unlocks: the window is back as it was.
    ui::hideWork(&main);
    ui::showWorkAgain(true);
    QVERIFY(form.isVisible());
    QVERIFY(!ui::hiddenByLock(&form));
    QCOMPARE(form.text(), QStringLiteral("TEL 8711"));
}

void tst_lockedwork::aWindowClosedMeanwhileStaysClosed()
{
    QWidget main;
    QPointer<QWidget> inquiry = new QWidget;
    inquiry->setAttribute(Qt::WA_DeleteOnClose);
    inquiry->show();
    ui::holdBackAfterUnlock(inquiry, [] { return true; });
    ui::hideWork(&main);
    ui::showWorkAgain(false);
    QVERIFY(inquiry && !inquiry->isVisible());
    // Its own timer closes it while it is held back.
    inquiry->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!inquiry);
    ui::hideWork(&main);
    ui::showWorkAgain(true); // nothing left to show, nothing fails
}

void tst_lockedwork::aPopUpIsNotBroughtBack()
{
    QWidget main;
    QMenu menu;
    menu.addAction(QStringLiteral("Edit Patient Info"));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    ui::hideWork(&main);
    QVERIFY(!menu.isVisible());
    ui::showWorkAgain(true);
    QVERIFY(!menu.isVisible());
}

// The clerk works in the form, clicks the kept window and locks there: after the unlock she is back in
// the form, not in the kept window.
void tst_lockedwork::theWindowWorkedInLastIsActiveAgain()
{
    ui::followWindowOrder();
    QWidget main;
    main.show();
    QLineEdit form;
    form.show();
    QWidget list;
    list.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    ui::hideWork(&main);
    ui::showWorkAgain(true);
    QVERIFY(form.isVisible() && list.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
}

QTEST_MAIN(tst_lockedwork)
#include "tst_lockedwork.moc"
