// The entry windows' keys, pressed on a small dialog with the filter installed: Enter moves on as Tab
// does (never reaching the dialog's default button), a button takes Enter as its press, an apostrophe
// is not typed.
#include "services/windows/EntryKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// Runs one scenario per table row on a dialog built anew: two line edits above a default OK
// button, with the key filter installed. The row names the widget that gets the focus and carries
// the key events to replay on it. Afterwards the test compares where the focus went, what the
// first box holds and how often OK was clicked. The names in the table must match the object names
// given while the dialog is built.
class tst_entrykeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
};

void tst_entrykeys::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QTestEventList>("pressed");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("okClicks");

    // One list serves two rows: the same Return is replayed from a line edit and from the button,
    // so just the starting widget makes the difference.
    QTestEventList ret;
    ret.addKeyClick(Qt::Key_Return);
    QTestEventList keypadEnter;
    keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTestEventList name;
    name.addKeyClicks(QStringLiteral("O'Brien"));
    QTestEventList typedThenReturn;
    typedThenReturn.addKeyClicks(QStringLiteral("12"));
    typedThenReturn.addKeyClick(Qt::Key_Return);

    QTest::newRow("Return in a box moves to the next") << "first" << ret << "second"
                                                       << "" << 0;
    QTest::newRow("the keypad's Enter moves on too") << "first" << keypadEnter << "second"
                                                     << "" << 0;
    QTest::newRow("what was typed stays when Enter moves on") << "first" << typedThenReturn << "second"
                                                              << "12" << 0;
    QTest::newRow("an apostrophe is not typed") << "first" << name << "first"
                                                << "OBrien" << 0;
    QTest::newRow("Return on a button presses it") << "ok" << ret << "ok"
                                                   << "" << 1;
}

void tst_entrykeys::keys()
{
    QFETCH(QString, start);
    QFETCH(QTestEventList, pressed);
    QFETCH(QString, focusAfter);
    QFETCH(QString, firstText);
    QFETCH(int, okClicks);

    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* box : {"first", "second"}) {
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(QString::fromLatin1(box));
        layout->addWidget(edit);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("ok"));
    // In a QDialog an unhandled Return in a line edit clicks the default button. A count of 0
    // therefore shows that the filter took the key first.
    ok->setDefault(true);
    layout->addWidget(ok);
    int clicks = 0;
    connect(ok, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
    EntryKeys::installOn(&window);
    window.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget* from = window.findChild<QWidget*>(start);
    from->setFocus();
    QCOMPARE(QApplication::focusWidget(), from);
    pressed.simulate(from);

    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("first"))->text(), firstText);
    QCOMPARE(clicks, okClicks);
    // Nothing connects OK to accept(), so neither the click nor Enter may close the dialog.
    QVERIFY(window.isVisible());
}

QTEST_MAIN(tst_entrykeys)
#include "tst_entrykeys.moc"
