// The windows of the program while it is locked and after the unlock (platform/ui/qt/LockedWork.h):
// every window but the one kept hides, tool windows included; after the unlock they show again with
// what was typed in them, a list read again first; a window on a confidential patient stays hidden,
// as it was, until a clerk who may see him unlocks; a window opened with a right stays hidden, as it
// was, until a clerk who holds that right unlocks; a window closed meanwhile stays closed; the window
// the clerk worked in last is the active one again.
#include "platform/ui/qt/LockedWork.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// The clerk who unlocks: she may see a confidential patient or not, and holds these rights.
ui::ClerkAtUnlock clerk(bool mayViewConfidential, const QSet<int>& rights = {})
{
    return {mayViewConfidential, rights};
}

} // namespace

class tst_lockedwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyOtherWindowHidesAndComesBackAsItWas();
    void aListReadsAgainBeforeItShows();
    void aConfidentialPatientWaitsForAClerkWhoMaySeeHim_data();
    void aConfidentialPatientWaitsForAClerkWhoMaySeeHim();
    void aWindowWaitsForAClerkWhoHoldsItsRight_data();
    void aWindowWaitsForAClerkWhoHoldsItsRight();
    void theRegistryTellsEachWindowsRight();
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

    ui::showWorkAgain(clerk(false));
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
    ui::readAgainAfterUnlock(&list, ui::LockRight::everyClerk("a list every clerk opens"),
                             [&] { reads << (list.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")); });
    ui::hideWork(&main);
    QVERIFY(reads.isEmpty());
    ui::showWorkAgain(clerk(false));
    QCOMPARE(reads, QStringList{QStringLiteral("hidden")}); // read while still hidden, then shown
    QVERIFY(list.isVisible());
    // A list the clerk has closed is not read again at the next unlock.
    list.close();
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(true));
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
    ui::holdBackAfterUnlock(&form, ui::LockRight::everyClerk("a window every clerk opens"), [&]() -> bool {
        if (thrown)
            throw std::runtime_error("The connection was lost.");
        return confidential;
    });

    // Locked, and unlocked by a clerk without View Patient Info.
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(false));
    QCOMPARE(form.isVisible(), !heldFromAClerkWithout);
    QCOMPARE(ui::hiddenByLock(&form), heldFromAClerkWithout);
    // She locks again, and unlocks again herself: still nothing.
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(false));
    QCOMPARE(form.isVisible(), !heldFromAClerkWithout);
    // A clerk who may see him unlocks: the window is back as it was.
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(true));
    QVERIFY(form.isVisible());
    QVERIFY(!ui::hiddenByLock(&form));
    QCOMPARE(form.text(), QStringLiteral("TEL 8711"));
}

void tst_lockedwork::aWindowWaitsForAClerkWhoHoldsItsRight_data()
{
    QTest::addColumn<QString>("kind"); // how the window registered
    QTest::addColumn<QList<int>>("rightsOfTheNextClerk");
    QTest::addColumn<bool>("held");
    const QList<int> reports{16};
    const QList<int> others{1, 3, 5, 18};
    QTest::newRow("Reports, unlocked by a clerk without it") << QStringLiteral("kept") << others << true;
    QTest::newRow("Reports, unlocked by a clerk who holds it") << QStringLiteral("kept") << reports << false;
    QTest::newRow("a list, unlocked by a clerk without it") << QStringLiteral("list") << others << true;
    QTest::newRow("a patient's window, unlocked by a clerk without it")
        << QStringLiteral("one patient") << others << true;
    QTest::newRow("the right of its work as it stands at the unlock") << QStringLiteral("as now") << reports << true;
    QTest::newRow("given every clerk, unlocked by a clerk without rights")
        << QStringLiteral("every clerk") << QList<int>{} << false;
    QTest::newRow("a right that reads as none") << QStringLiteral("none") << others << true;
}

// 1001 leaves a window open that she opened with a right (Reports, 16) and locks. A clerk who does not
// hold the right unlocks: the window stays hidden, with what was typed in it, through her own Lock and
// unlock, and is back as it was when a clerk who holds the right unlocks. A window the program gives
// every clerk comes back to any clerk.
void tst_lockedwork::aWindowWaitsForAClerkWhoHoldsItsRight()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, rightsOfTheNextClerk);
    QFETCH(bool, held);
    QWidget main;
    QLineEdit window;
    window.show();
    QTest::keyClicks(&window, QStringLiteral("11/2026"));
    int reads = 0;
    int workRight = 16;
    if (kind == u"kept")
        ui::keepAfterUnlock(&window, ui::LockRight::of(16));
    else if (kind == u"list")
        ui::readAgainAfterUnlock(&window, ui::LockRight::of(16), [&] { ++reads; });
    else if (kind == u"one patient")
        ui::holdBackAfterUnlock(&window, ui::LockRight::of(16), [] { return false; });
    else if (kind == u"as now")
        ui::keepAfterUnlock(&window, ui::LockRight::asNow([&] { return workRight; }));
    else if (kind == u"every clerk")
        ui::keepAfterUnlock(&window, ui::LockRight::everyClerk("a window every clerk opens"));
    else
        ui::keepAfterUnlock(&window, ui::LockRight::asNow([] { return 0; }));
    // The window's work changes after it opened: its right is asked as it stands at the unlock.
    if (kind == u"as now")
        workRight = 5;

    const QSet<int> rights(rightsOfTheNextClerk.cbegin(), rightsOfTheNextClerk.cend());
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(true, rights));
    QCOMPARE(window.isVisible(), !held);
    QCOMPARE(ui::hiddenByLock(&window), held);
    QCOMPARE(reads, 0); // a list held back is not read for her
    if (!held)
        return;
    // She locks again, and unlocks again herself: still nothing.
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(true, rights));
    QVERIFY(!window.isVisible());
    // A clerk who holds the right unlocks: the window is back as it was, a list read again for her.
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(false, {1, 3, 5, 16, 18}));
    QCOMPARE(window.isVisible(), kind != u"none");
    if (kind == u"none")
        return; // held by nobody
    QVERIFY(!ui::hiddenByLock(&window));
    QCOMPARE(window.text(), QStringLiteral("11/2026"));
    QCOMPARE(reads, kind == u"list" ? 1 : 0);
}

// Each window registered says which right it needs, or that every clerk has it and why.
void tst_lockedwork::theRegistryTellsEachWindowsRight()
{
    QWidget report;
    QWidget form;
    QWidget list;
    QWidget unregistered;
    bool newAdmission = true;
    ui::keepAfterUnlock(&report, ui::LockRight::of(16));
    ui::holdBackAfterUnlock(&form, ui::LockRight::asNow([&] { return newAdmission ? 1 : 3; }), [] { return false; });
    ui::readAgainAfterUnlock(&list, ui::LockRight::everyClerk("the list of reservations"), [] {});
    const QList<QWidget*> registered = ui::windowsRegisteredWithLock();
    QVERIFY(registered.contains(&report) && registered.contains(&form) && registered.contains(&list));
    QVERIFY(!registered.contains(&unregistered));
    QVERIFY(!ui::lockRightOf(&unregistered));
    QCOMPARE(ui::lockRightOf(&report)->needed(), 16);
    QCOMPARE(ui::lockRightOf(&report)->everyClerkBecause(), QString());
    QCOMPARE(ui::lockRightOf(&form)->needed(), 1);
    newAdmission = false;
    QCOMPARE(ui::lockRightOf(&form)->needed(), 3);
    QCOMPARE(ui::lockRightOf(&list)->needed(), 0);
    QCOMPARE(ui::lockRightOf(&list)->everyClerkBecause(), QStringLiteral("the list of reservations"));
}

void tst_lockedwork::aWindowClosedMeanwhileStaysClosed()
{
    QWidget main;
    QPointer<QWidget> inquiry = new QWidget;
    inquiry->setAttribute(Qt::WA_DeleteOnClose);
    inquiry->show();
    ui::holdBackAfterUnlock(inquiry, ui::LockRight::everyClerk("a window every clerk opens"), [] { return true; });
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(false));
    QVERIFY(inquiry && !inquiry->isVisible());
    // Its own timer closes it while it is held back.
    inquiry->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!inquiry);
    ui::hideWork(&main);
    ui::showWorkAgain(clerk(true)); // nothing left to show, nothing fails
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
    ui::showWorkAgain(clerk(true));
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
    ui::showWorkAgain(clerk(true));
    QVERIFY(form.isVisible() && list.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
}

QTEST_MAIN(tst_lockedwork)
#include "tst_lockedwork.moc"
