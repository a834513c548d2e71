// A box filled again with what it shows ends as setting it would leave it: its text, cursor, selection,
// undo steps, modified flag, the signals its watchers get, and the editingFinished that setText arms
// for the next loss of focus.
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/ShownText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// How a line box is brought to its state before the text is given. The rows carry it as an int,
// and the test casts it back.
enum class Before { Fresh, Set, CursorAtStart, KeepsStart, Typed, Selected };

// What a watcher sees of a line box, and what it is left as.
struct LineSeen {
    int textChanged = 0;
    // The new positions in the order they came, so that an extra or missing move shows even where
    // the cursor ends in the same place.
    QList<int> cursorMoves;
    int finished = 0;
    // One string for everything compared, so that a single QCOMPARE covers it and a failure prints
    // both boxes whole. Moves to 0 and then 3 read as "moves=0,3".
    QString state(const QLineEdit* box) const
    {
        return QStringLiteral("text=%1 cursor=%2 modified=%3 undo=%4 redo=%5 selected=%6 changed=%7 moves=%8 finished=%9")
            .arg(box->text())
            .arg(box->cursorPosition())
            .arg(box->isModified())
            .arg(box->isUndoAvailable())
            .arg(box->isRedoAvailable())
            .arg(box->selectedText())
            .arg(textChanged)
            .arg([&] { QStringList m; for (int x : cursorMoves) m << QString::number(x); return m.join(u','); }())
            .arg(finished);
    }
};

} // namespace

// Both tests work by comparison: two like boxes are put through the same steps, one is set in the
// plain way and the other in the way under test, and their states are compared as strings. What Qt
// itself leaves behind is thus the expected value, and no row spells out a cursor or an undo flag.
class tst_showntext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineBoxEndsAsSetTextLeavesIt_data();
    void lineBoxEndsAsSetTextLeavesIt();
    void textBoxSetAgainEndsAsSetAfresh_data();
    void textBoxSetAgainEndsAsSetAfresh();
};

void tst_showntext::lineBoxEndsAsSetTextLeavesIt_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("given");
    // When false, nothing is connected to editingFinished and the count stays 0 for both boxes.
    QTest::addColumn<bool>("watched"); // someone waits for editingFinished
    QTest::newRow("a new box given nothing") << int(Before::Fresh) << QString() << QString() << false;
    QTest::newRow("a new box given a text") << int(Before::Fresh) << QString() << QStringLiteral("MED") << false;
    QTest::newRow("another text") << int(Before::Set) << QStringLiteral("MED") << QStringLiteral("SUR") << false;
    QTest::newRow("the same text") << int(Before::Set) << QStringLiteral("MED") << QStringLiteral("MED") << false;
    QTest::newRow("the same text, the cursor moved")
        << int(Before::CursorAtStart) << QStringLiteral("MED") << QStringLiteral("MED") << false;
    QTest::newRow("the same text, a box that shows its start")
        << int(Before::KeepsStart) << QStringLiteral("MEDICINE") << QStringLiteral("MEDICINE") << false;
    QTest::newRow("the same text the clerk typed")
        << int(Before::Typed) << QStringLiteral("MED") << QStringLiteral("MED") << false;
    QTest::newRow("the same text, part of it selected")
        << int(Before::Selected) << QStringLiteral("MED") << QStringLiteral("MED") << false;
    QTest::newRow("the same text, editingFinished watched")
        << int(Before::Set) << QStringLiteral("MED") << QStringLiteral("MED") << true;
    QTest::newRow("a new box given nothing, editingFinished watched")
        << int(Before::Fresh) << QString() << QString() << true;
}

// Two like boxes, one given the text by setText, the other by showText, then left for another box.
void tst_showntext::lineBoxEndsAsSetTextLeavesIt()
{
    QFETCH(int, before);
    QFETCH(QString, shown);
    QFETCH(QString, given);
    QFETCH(bool, watched);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QLineEdit* boxes[2] = {new QLineEdit, new QLineEdit};
    auto* elsewhere = new QLineEdit;
    LineSeen seen[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = boxes[i];
        layout->addWidget(box);
        // Connected before the text is set, so it already acts on the loading: setText("MEDICINE")
        // puts the cursor at 8 and this moves it back to 0. That move calls the handler again with
        // now == 0, which ends it. A box with the focus keeps its cursor where the clerk puts it.
        if (Before(before) == Before::KeepsStart) // as the form's description boxes
            connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
                if (now != 0 && !box->hasFocus())
                    box->setCursorPosition(0);
            });
        switch (Before(before)) {
        case Before::Fresh: break;
        case Before::Set:
        case Before::KeepsStart: box->setText(shown); break;
        case Before::CursorAtStart:
            box->setText(shown);
            box->setCursorPosition(0);
            break;
        // Typed keys, unlike setText, leave the box modified and with undo steps, though the text
        // is the same "MED".
        case Before::Typed: QTest::keyClicks(box, shown); break;
        case Before::Selected:
            box->setText(shown);
            // Selects the "M", which also brings the cursor from 3 to 1.
            box->setSelection(0, 1);
            break;
        }
    }
    layout->addWidget(elsewhere);
    elsewhere->setFocus(); // neither box has had the focus before: a first focus moves the cursor
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The watchers come after the preparation, so only the signals of the call compared and of the
    // focus passing through are counted. In a KeepsStart box they run after the handler above: a
    // move to 8 is noted as 0, then 8, in both boxes.
    for (int i = 0; i < 2; ++i) {
        connect(boxes[i], &QLineEdit::textChanged, this, [&seen, i] { ++seen[i].textChanged; });
        connect(boxes[i], &QLineEdit::cursorPositionChanged, this,
                [&seen, i](int, int now) { seen[i].cursorMoves << now; });
        if (watched)
            connect(boxes[i], &QLineEdit::editingFinished, this, [&seen, i] { ++seen[i].finished; });
    }
    // Box 0 is the measure and box 1 the one tried; the comparison below relies on this order.
    boxes[0]->setText(given);
    ui::showText(boxes[1], given);
    // Through each box and out of it, as the clerk tabs past.
    for (QLineEdit* box : boxes) {
        // Leaving the box is what brings out an editingFinished, so each box must first gain the
        // focus and then lose it.
        box->setFocus();
        QCoreApplication::processEvents();
        elsewhere->setFocus();
        QCoreApplication::processEvents();
    }
    QCOMPARE(seen[1].state(boxes[1]), seen[0].state(boxes[0]));
    // Equal states would also pass if neither box had signalled; a watched box must have signalled
    // exactly once.
    if (watched)
        QCOMPARE(seen[1].finished, 1);
}

void tst_showntext::textBoxSetAgainEndsAsSetAfresh_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed"); // keys after the end, "\b" a backspace
    QTest::addColumn<bool>("cursorAtEnd");
    QTest::addColumn<QString>("given");
    QTest::newRow("the same text") << QStringLiteral("2024, CITY\r\nHOSPITAL") << QString() << false
                                   << QStringLiteral("2024, CITY\r\nHOSPITAL");
    // Both texts make the same two lines in the document, so only exactText can tell whether the
    // new break was taken.
    QTest::newRow("the same words with other breaks")
        << QStringLiteral("2024, CITY\r\nHOSPITAL") << QString() << false << QStringLiteral("2024, CITY\nHOSPITAL");
    QTest::newRow("another text") << QStringLiteral("PAYS BY CHECK") << QString() << false
                                  << QStringLiteral("PAYS IN CASH");
    // The backspace leaves "PAYS BY CHEC" and the K makes it whole again: the text is as loaded,
    // but the typing has left undo steps and the modified flag.
    QTest::newRow("the same text the clerk typed back")
        << QStringLiteral("PAYS BY CHECK") << QStringLiteral("\bK") << false << QStringLiteral("PAYS BY CHECK");
    QTest::newRow("the same text, the cursor moved")
        << QStringLiteral("PAYS BY CHECK") << QString() << true << QStringLiteral("PAYS BY CHECK");
    QTest::newRow("nothing on nothing") << QString() << QString() << false << QString();
}

// The box set again, against a like box given something else first, so that it is set afresh.
void tst_showntext::textBoxSetAgainEndsAsSetAfresh()
{
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(bool, cursorAtEnd);
    QFETCH(QString, given);
    QPlainTextEdit boxes[2];
    int changed[2] = {0, 0};
    // Both boxes get the same loading, keys and cursor, so a difference at the end can come only
    // from how they are set again.
    for (int i = 0; i < 2; ++i) {
        QPlainTextEdit& box = boxes[i];
        ui::setExactText(&box, loaded);
        for (QChar c : typed) {
            QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
            if (c == QLatin1Char('\b'))
                QTest::keyClick(&box, Qt::Key_Backspace);
            else
                QTest::keyClicks(&box, QString(c));
        }
        if (cursorAtEnd)
            box.moveCursor(QTextCursor::End);
        connect(&box, &QPlainTextEdit::textChanged, this, [&changed, i] { ++changed[i]; });
    }
    // No row loads or gives this text, so the next call on box 0 is a true change, even where
    // given equals loaded. The count is then cleared, since the signal of this step is not part of
    // the comparison.
    ui::setExactText(&boxes[0], QStringLiteral("\u0001"));
    changed[0] = 0;
    ui::setExactText(&boxes[0], given);
    ui::setExactText(&boxes[1], given);
    auto state = [&](int i) {
        const QPlainTextEdit& box = boxes[i];
        const QTextDocument* doc = box.document();
        // The raw text shows the document's own separators, which exactText may give back
        // differently. Position and anchor together tell a selection from a bare cursor. Of
        // textChanged only whether it came is compared, not how often.
        return QStringLiteral("text=%1 raw=%2 cursor=%3,%4 undo=%5 redo=%6 modified=%7 changed=%8")
            .arg(ui::exactText(&box), doc->toRawText())
            .arg(box.textCursor().position())
            .arg(box.textCursor().anchor())
            .arg(doc->isUndoAvailable())
            .arg(doc->isRedoAvailable())
            .arg(doc->isModified())
            .arg(changed[i] > 0);
    };
    QCOMPARE(state(1), state(0));
    // Equal states alone would pass if both boxes had lost the same character or break.
    QCOMPARE(ui::exactText(&boxes[1]), given);
}

QTEST_MAIN(tst_showntext)
#include "tst_showntext.moc"
