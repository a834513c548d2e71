// The boxes of several lines give back what they were given, and a line the clerk breaks is a line feed.
#include "platform/ui/qt/ExactText.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

// Each row runs in a QPlainTextEdit and a QTextEdit alike: the text is loaded with setExactText,
// read back unchanged with exactText, then typed after and read again, so both kinds of box must
// give the same answer.
class tst_exacttext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breaksTheClerkTypes_data();
    void breaksTheClerkTypes();
};

void tst_exacttext::breaksTheClerkTypes_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Enter in an empty box") << QString() << Qt::KeyboardModifiers(Qt::NoModifier)
                                           << QStringLiteral("NPO\nSOFT DIET");
    QTest::newRow("Shift+Enter in an empty box")
        << QString() << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("NPO\nSOFT DIET");
    // The two kinds of break stay apart: the loaded one reads back as CR LF, the typed one as a
    // bare line feed.
    QTest::newRow("Shift+Enter after CR LF lines")
        << QStringLiteral("A\r\nB") << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QStringLiteral("A\r\nBNPO\nSOFT DIET");
    // Shift+Enter puts U+2028 in a Qt document. As the loaded text already holds one, the typed
    // one is expected back as U+2028 too, not as the line feed of the rows above.
    QTest::newRow("a stored line separator stays")
        << QStringLiteral("A\u2028B") << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QStringLiteral("A\u2028BNPO\u2028SOFT DIET");
}

// The clerk types at the end of what was loaded: "NPO", a break, "SOFT DIET".
void tst_exacttext::breaksTheClerkTypes()
{
    QFETCH(QString, loaded);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);
    QPlainTextEdit plain;
    QTextEdit rich;
    auto type = [&](QWidget* box) {
        // Without Ctrl+End the keys would go in wherever loading left the cursor, perhaps before
        // the loaded text.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("NPO"));
        QTest::keyClick(box, Qt::Key_Return, modifiers);
        QTest::keyClicks(box, QStringLiteral("SOFT DIET"));
    };
    ui::setExactText(&plain, loaded);
    ui::setExactText(&rich, loaded);
    // Compared before any key, so that a fault in loading is not taken for one in typing.
    QCOMPARE(ui::exactText(&plain), loaded);
    QCOMPARE(ui::exactText(&rich), loaded);
    type(&plain);
    type(&rich);
    QCOMPARE(ui::exactText(&plain), expected);
    QCOMPARE(ui::exactText(&rich), expected);
}

QTEST_MAIN(tst_exacttext)
#include "tst_exacttext.moc"
