// What a window opens over the window the clerk works in outlives that window
// (platform/ui/qt/WindowOwner.h). The window under it closes itself on its timer and deletes itself,
// is let go later, or is deleted outright, while a question stands over it: the question stays up,
// modal, takes what the clerk types and returns her answer, and nothing is freed twice (the sanitizer
// build runs this test: a question made on the stack under that window was freed by it first). A
// window of its own opened over it comes back after a Lock in which the window under it closed. The
// question stands over the window it was opened from. And the class library's windows, each opened
// from a window that closes itself as the patient inquiry does, go on until the clerk closes them.
#include "Seed.h"
#include "TestDb.h"

#include "platform/classlib/qt/frmBrowse.h"
#include "platform/classlib/qt/frmCF4Entries.h"
#include "platform/classlib/qt/frmInsuranceDays.h"
#include "platform/classlib/qt/frmPatientProblems.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WindowOwner.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// A question of the kind the program asks over a window: a line to type into, and OK.
class Question : public QDialog {
public:
    Question(const QString& title, QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(title);
        line = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(line);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* line = nullptr;
    QPushButton* ok = nullptr;
};

// A window that deletes itself on close and closes itself 30 seconds after it opened, whatever the
// clerk is doing, as the patient inquiry does; its Open button runs what the test gives it.
class ClosingWindow : public QDialog {
public:
    explicit ClosingWindow(QWidget* parent, std::function<void()> open = {}) : QDialog(parent)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        resize(300, 200);
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(30000);
        connect(timer, &QTimer::timeout, this, &QWidget::close);
        cmdOpen = new QPushButton(QStringLiteral("Open"), this);
        connect(cmdOpen, &QPushButton::clicked, this, [open = std::move(open)] {
            if (open)
                open();
        });
        timer->start();
    }
    QTimer* timer = nullptr;
    QPushButton* cmdOpen = nullptr;
};

enum class Going {
    ClosesOnItsTimer, // its timer fires: close, then the deferred delete
    LetGoLater,       // deleteLater
    DeletedOutright,  // delete
};

void makeGo(QPointer<ClosingWindow>& window, Going going)
{
    switch (going) {
    case Going::ClosesOnItsTimer: window->timer->start(0); break;
    case Going::LetGoLater: window->deleteLater(); break;
    case Going::DeletedOutright: delete window.data(); break;
    }
}

// Lets events run until the window is gone (a deferred delete included); false when it stays.
bool waitGone(const QPointer<ClosingWindow>& window)
{
    for (int i = 0; i < 200 && window; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    return window.isNull();
}

std::unique_ptr<QWidget> mainWindow()
{
    auto main = std::make_unique<QWidget>();
    main->setObjectName(QStringLiteral("frmMainNew"));
    main->resize(1000, 700);
    main->show();
    return main;
}

// Clicks the button as the window system delivers a click: to its window, which hands it on (the
// window under the button may go before the click has unwound).
void click(QPushButton* button)
{
    QWidget* window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

QPointer<ClosingWindow> openActive(QWidget* parent, std::function<void()> open = {})
{
    QPointer<ClosingWindow> w = new ClosingWindow(parent, std::move(open));
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Going)

class tst_windowowner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanup();

    void aQuestionOutlivesTheWindowUnderIt_data();
    void aQuestionOutlivesTheWindowUnderIt();
    void theMainWindowOwnsOnlyWhileItShows();
    void aWindowOpenedOverItComesBackAfterALockItClosedIn();
    void aQuestionStandsOverTheWindowItWasOpenedFrom();
    void theLibrarysWindowsOutliveAWindowThatClosesItself_data();
    void theLibrarysWindowsOutliveAWindowThatClosesItself();
};

void tst_windowowner::cleanup()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void tst_windowowner::aQuestionOutlivesTheWindowUnderIt_data()
{
    QTest::addColumn<Going>("going");
    QTest::addColumn<bool>("withMainWindow");
    QTest::newRow("closes on its timer") << Going::ClosesOnItsTimer << true;
    QTest::newRow("let go later") << Going::LetGoLater << true;
    QTest::newRow("deleted outright") << Going::DeletedOutright << true;
    QTest::newRow("closes on its timer, no main window") << Going::ClosesOnItsTimer << false;
    QTest::newRow("deleted outright, no main window") << Going::DeletedOutright << false;
}

void tst_windowowner::aQuestionOutlivesTheWindowUnderIt()
{
    QFETCH(Going, going);
    QFETCH(bool, withMainWindow);
    const std::unique_ptr<QWidget> main = withMainWindow ? mainWindow() : nullptr;
    QPointer<ClosingWindow> under = openActive(main.get());
    QCOMPARE(QApplication::activeWindow(), under.data());

    ui::ModalDialog<Question> question(QStringLiteral("Reason"));
    QVERIFY(question);
    QCOMPARE(question->parentWidget(), main.get()); // never the window under it

    struct {
        bool modalBefore = false;
        bool underGone = false;
        bool shown = false;
        bool modalAfter = false;
    } seen;
    QTimer::singleShot(0, this, [&] {
        const QPointer<Question> q = question.get();
        seen.modalBefore = QApplication::activeModalWidget() == q;
        makeGo(under, going);
        seen.underGone = waitGone(under);
        if (!q)
            return; // gone with it: the question's exec has ended already
        seen.shown = q->isVisible();
        seen.modalAfter = QApplication::activeModalWidget() == q;
        QTest::keyClicks(q->line, QStringLiteral("ROOM TOO COLD"));
        click(q->ok);
    });
    const int answer = question.exec();
    QVERIFY(seen.modalBefore);
    QVERIFY(seen.underGone);
    QVERIFY(seen.shown);
    QVERIFY(seen.modalAfter);
    QCOMPARE(answer, int(QDialog::Accepted));
    QVERIFY(question);
    QCOMPARE(question->line->text(), QStringLiteral("ROOM TOO COLD"));
}

void tst_windowowner::theMainWindowOwnsOnlyWhileItShows()
{
    QVERIFY(!ui::lastingOwner());
    // Built ahead of the log-in, hidden: it may still be let go.
    QWidget ahead;
    ahead.setObjectName(QStringLiteral("frmMainNew"));
    QVERIFY(!ui::lastingOwner());
    const std::unique_ptr<QWidget> main = mainWindow();
    QCOMPARE(ui::lastingOwner(), main.get());
    // The question made over another window goes with the main window at the program's end, once.
    QPointer<ClosingWindow> under = openActive(main.get());
    auto question = std::make_unique<ui::ModalDialog<Question>>(QStringLiteral("Reason"));
    QPointer<Question> q = question->get();
    QCOMPARE(q->parentWidget(), main.get());
    delete under.data();
    QVERIFY(q);
    question.reset();
    QVERIFY(!q);
}

void tst_windowowner::aWindowOpenedOverItComesBackAfterALockItClosedIn()
{
    const std::unique_ptr<QWidget> main = mainWindow();
    QPointer<ClosingWindow> under = openActive(main.get());
    // A list of its own, opened while the window that closes itself is the active one.
    QPointer<QLineEdit> list = new QLineEdit(ui::lastingOwner());
    list->setWindowFlag(Qt::Window);
    list->show();
    QTest::keyClicks(list, QStringLiteral("WARD 3"));

    ui::hideWork(main.get());
    QVERIFY(!list->isVisible());
    under->timer->start(0); // its 30 seconds end while the program is locked
    QVERIFY(waitGone(under));
    QVERIFY(list);
    ui::showWorkAgain(ui::ClerkAtUnlock{.mayViewConfidential = true, .rights = {}});
    QVERIFY(list->isVisible());
    QCOMPARE(list->text(), QStringLiteral("WARD 3"));
}

void tst_windowowner::aQuestionStandsOverTheWindowItWasOpenedFrom()
{
    const std::unique_ptr<QWidget> main = mainWindow();
    main->move(0, 0);
    QPointer<ClosingWindow> under = openActive(main.get());
    under->setGeometry(420, 260, 300, 200);

    ui::ModalDialog<Question> question(QStringLiteral("Reason"));
    question->resize(160, 90);
    QPoint centre;
    bool overIt = false;
    bool droppedWithIt = false;
    QTimer::singleShot(0, this, [&] {
        centre = question->geometry().center();
        overIt = question->windowHandle()->transientParent() == under->windowHandle();
        delete under.data();
        droppedWithIt = !question->windowHandle()->transientParent();
        question->accept();
    });
    question.exec();
    // Centred over it as over a parent, and kept above it by the window manager while it lasts.
    QVERIFY2((centre - QRect(420, 260, 300, 200).center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred at %1,%2").arg(centre.x()).arg(centre.y())));
    QVERIFY(overIt);
    QVERIFY(droppedWithIt);

    // Opened from the main window, it is placed and kept as the main window's own.
    ui::ModalDialog<Question> overMain(ui::Over{main.get()}, QStringLiteral("Reason"));
    QTimer::singleShot(0, this, [&] {
        overIt = overMain->windowHandle()->transientParent() == main->windowHandle();
        overMain->accept();
    });
    overMain.exec();
    QVERIFY(overIt);
}

using Opening = std::function<void(const QSqlDatabase& db)>;
Q_DECLARE_METATYPE(Opening)

void tst_windowowner::theLibrarysWindowsOutliveAWindowThatClosesItself_data()
{
    QTest::addColumn<Opening>("open");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<QString>("typedInto"); // a box the clerk types into, or none

    const QString hospNum = QStringLiteral("000101");
    const auto idNum = [](const QSqlDatabase& db) {
        return db::scalar(db, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ?"),
                          {QStringLiteral("000101")})
            .toString();
    };
    QTest::newRow("patient problems") << Opening([=](const QSqlDatabase& db) {
        frmPatientProblems::Show({hospNum, idNum(db), QStringLiteral("I"), true, db, QStringLiteral("1001")});
    }) << "frmPatientProblems"
                                      << "cmdClose"
                                      << "";
    QTest::newRow("insurance days") << Opening([=](const QSqlDatabase& db) {
        frmInsuranceDays::Show({hospNum, idNum(db), QStringLiteral("I"), db});
    }) << "frmInsuranceDays"
                                    << "cmdClose"
                                    << "";
    QTest::newRow("CF4 entries") << Opening([=](const QSqlDatabase& db) {
        classlib::CF4EntryRequest r;
        r.idNum = idNum(db);
        r.title = QStringLiteral("CF4 Entries");
        r.employeeCode = QStringLiteral("1001");
        r.db = db;
        frmCF4Entries::Show(r);
    }) << "frmCF4Entries"
                                 << "cmdClose"
                                 << "";
    QTest::newRow("patient search") << Opening([](const QSqlDatabase& db) {
        frmPatientSearch::Ask({true, true, db});
    }) << "frmPatientSearch"
                                    << "cmdCancel"
                                    << "txtLastName";
    QTest::newRow("browse") << Opening([](const QSqlDatabase& db) {
        classlib::BrowseRequest r;
        r.table = QStringLiteral("tbAdmRoomTransfer");
        r.databaseName = QStringLiteral("PATIENT_DATA");
        r.windowTitle = QStringLiteral("Room Transfer Log");
        r.fieldList = QStringLiteral("[IDNum],[OldRoomID],[NewRoomID],[TransferDate]");
        r.dateFilterField = QStringLiteral("TransferDate");
        r.fieldNameID = QStringLiteral("IDNum");
        r.fieldNameDesc = QStringLiteral("OldRoomID");
        r.db = db;
        frmBrowse::Show(r);
    }) << "frmBrowse"
                            << "cmdClose"
                            << "txtSearch";
}

void tst_windowowner::theLibrarysWindowsOutliveAWindowThatClosesItself()
{
    QFETCH(Opening, open);
    QFETCH(QString, window);
    QFETCH(QString, closeButton);
    QFETCH(QString, typedInto);
    QUORVANDE_REQUIRE_ENGINE();
    TestDb testDb(TestDb::SchemaOnly);
    ui::ScopedScriptedBoxes boxes;
    const QSqlDatabase db = testDb.db();
    seed::hospital(db);
    seed::room(db, QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("SPR"), 2);
    seed::patient(db, {.lastName = "DELA CRUZ", .firstName = "JUAN", .hospNum = "000101"});
    seed::admit(db, QStringLiteral("000101"), QStringLiteral("208"),
                {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});

    const std::unique_ptr<QWidget> main = mainWindow();
    QPointer<ClosingWindow> under = openActive(main.get(), [&] { open(db); });
    const auto opened = [&]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == window)
                return w;
        return nullptr;
    };
    struct {
        bool found = false;
        bool underGone = false;
        bool shown = false;
        bool typed = true;
        bool done = false;
    } seen;
    QPointer<QWidget> library;
    // Runs inside the window's own wait when it is modal, after the click when it is not.
    QTimer::singleShot(0, this, [&] {
        library = opened();
        seen.found = library;
        if (!library) {
            seen.done = true;
            return;
        }
        under->timer->start(0); // the 30 seconds are over
        seen.underGone = waitGone(under);
        seen.shown = library && library->isVisible();
        if (library && !typedInto.isEmpty()) {
            auto* box = library->findChild<QLineEdit*>(typedInto);
            QTest::keyClicks(box, QStringLiteral("DELA"));
            seen.typed = box->text() == u"DELA";
        }
        if (library)
            click(library->findChild<QPushButton*>(closeButton));
        seen.done = true;
    });
    click(under->cmdOpen);
    QTRY_VERIFY(seen.done);
    QVERIFY(seen.found);
    QVERIFY(seen.underGone);
    QVERIFY(seen.shown);
    QVERIFY(seen.typed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!opened());
    QVERIFY(boxes.boxes.shown.empty());
}

QTEST_MAIN(tst_windowowner)
#include "tst_windowowner.moc"
