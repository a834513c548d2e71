// The date box every window uses: what the clerk types, key by key, is the date taken or refused
// with a message naming the box; and the box is wide enough for the whole text typed.
#include "platform/ui/Boxes.h"
#include "platform/ui/TypedDates.h"
#include "platform/ui/qt/DateEntry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

const QDate kShown(2026, 12, 15);

// A window of a label, the box it names and a box to go on to.
struct Window {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("&Report Date:"), &window);
    ui::DateEntry* entry = new ui::DateEntry(&window);
    QLineEdit* next = new QLineEdit(&window);

    explicit Window(const QString& format, bool calendar = true)
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(label);
        row->addWidget(entry);
        row->addWidget(next);
        label->setBuddy(entry);
        entry->setDisplayFormat(format);
        entry->setCalendarPopup(calendar);
        entry->setDate(kShown);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

class tst_dateentry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedDates_data();
    void typedDates();
    void enterTakesNothingThatIsNotADate();
    void wholeTextShowsInTheNarrowestBox_data();
    void wholeTextShowsInTheNarrowestBox();
};

void tst_dateentry::typedDates_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("taken");   // null: refused
    QTest::addColumn<QString>("shown"); // the box's text after leaving it
    QTest::addColumn<QString>("message");

    const QString day = QStringLiteral("MM/dd/yyyy");
    const QString notWhole = QStringLiteral("Report Date: \"%1\" is not a whole date.\nType it as mm/dd/yyyy.");
    auto taken = [](const char* name, const QString& format, const QString& typed, QDate date) {
        QTest::newRow(name) << format << typed << date << date.toString(format) << QString();
    };
    auto refused = [](const char* name, const QString& format, const QString& typed, const QString& message) {
        QTest::newRow(name) << format << typed << QDate() << typed << message;
    };
    taken("with its slashes", day, QStringLiteral("12/05/2026"), QDate(2026, 12, 5));
    taken("digits only", day, QStringLiteral("12052026"), QDate(2026, 12, 5));
    taken("one-digit month and day", day, QStringLiteral("1/5/2026"), QDate(2026, 1, 5));
    taken("one-digit day", day, QStringLiteral("12/5/2026"), QDate(2026, 12, 5));
    taken("dashes", day, QStringLiteral("3-31-2027"), QDate(2027, 3, 31));
    taken("leap day", day, QStringLiteral("02/29/2028"), QDate(2028, 2, 29));
    taken("a letter is not typed in", day, QStringLiteral("12/0x5/2026"), QDate(2026, 12, 5));
    refused("two-digit year", day, QStringLiteral("12/5/26"), notWhole.arg(QStringLiteral("12/5/26")));
    refused("no such month or day", day, QStringLiteral("13/45/2026"), notWhole.arg(QStringLiteral("13/45/2026")));
    refused("no such day in the month", day, QStringLiteral("02/30/2026"), notWhole.arg(QStringLiteral("02/30/2026")));
    refused("month and day only", day, QStringLiteral("12/05"), notWhole.arg(QStringLiteral("12/05")));
    refused("seven digits", day, QStringLiteral("1252026"), notWhole.arg(QStringLiteral("1252026")));
    refused("a separator too many", day, QStringLiteral("12//5/2026"), notWhole.arg(QStringLiteral("12//5/2026")));
    QTest::newRow("emptied") << day << QStringLiteral("\b") << QDate() << QString()
                             << QStringLiteral("Report Date: no date was typed.\nType it as mm/dd/yyyy.");
    refused("before the box's first date", day, QStringLiteral("01/01/1700"),
            QStringLiteral("Report Date: \"01/01/1700\" is outside the dates it takes (09/14/1752 to 12/31/9999)."));

    const QString month = QStringLiteral("MM/yyyy");
    taken("month: month and year", month, QStringLiteral("11/2026"), QDate(2026, 11, 1));
    taken("month: one-digit month", month, QStringLiteral("3/2025"), QDate(2025, 3, 1));
    taken("month: digits only", month, QStringLiteral("112026"), QDate(2026, 11, 1));
    refused("month: two-digit year", month, QStringLiteral("11/26"),
            QStringLiteral("Report Date: \"11/26\" is not a whole date.\nType it as mm/yyyy."));
    const QString year = QStringLiteral("yyyy");
    taken("year", year, QStringLiteral("2025"), QDate(2025, 1, 1));
    refused("year: two digits", year, QStringLiteral("25"),
            QStringLiteral("Report Date: \"25\" is not a whole date.\nType it as yyyy."));
}

void tst_dateentry::typedDates()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QDate, taken);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    Window w(format);
    QSignalSpy changes(w.entry, &QDateEdit::dateChanged);
    // Tabbing into the box selects its text, and what is typed replaces it.
    w.entry->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.entry, typed);
    const QString held = w.entry->text();
    QTest::keyClick(w.entry, Qt::Key_Tab);
    QVERIFY(w.next->hasFocus());

    // The rule itself, without the box, reads the text typed as the box took it.
    if (taken.isValid())
        QCOMPARE(ui::readTypedDate(held, format).value_or(QDate()), taken);

    ui::ScopedScriptedBoxes boxes;
    const bool accepted = ui::typedDatesTaken({w.entry});
    QCOMPARE(w.entry->text(), shown);
    if (taken.isValid()) {
        QVERIFY(accepted);
        QCOMPARE(w.entry->date(), taken);
        QCOMPARE(boxes.boxes.shown.size(), size_t(0));
        QCOMPARE(changes.size() > 0, taken != kShown);
    } else {
        QVERIFY(!accepted);
        // The date held is the one the clerk last chose, and nothing was told it changed.
        QCOMPARE(w.entry->date(), kShown);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(boxes.boxes.texts(), QStringList{message});
        QVERIFY(w.entry->hasFocus());
    }
}

void tst_dateentry::enterTakesNothingThatIsNotADate()
{
    // Enter in the box goes on to the window (its default button), the refused text still in the box.
    Window w(QStringLiteral("MM/dd/yyyy"));
    w.entry->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.entry, QStringLiteral("12/5/26"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.entry, &enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(w.entry->text(), QStringLiteral("12/5/26"));
    QCOMPARE(w.entry->date(), kShown);

    // Once it is a date, Enter takes it and shows it in the format.
    QTest::keyClick(w.entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.entry, QStringLiteral("1/5/2026"));
    QTest::keyClick(w.entry, Qt::Key_Return);
    QCOMPARE(w.entry->date(), QDate(2026, 1, 5));
    QCOMPARE(w.entry->text(), QStringLiteral("01/05/2026"));
}

void tst_dateentry::wholeTextShowsInTheNarrowestBox_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("calendar");
    QTest::newRow("with calendar") << QStringLiteral("MM/dd/yyyy") << true;
    QTest::newRow("with arrows") << QStringLiteral("MM/dd/yyyy") << false;
    QTest::newRow("month") << QStringLiteral("MM/yyyy") << true;
}

void tst_dateentry::wholeTextShowsInTheNarrowestBox()
{
    QFETCH(QString, format);
    QFETCH(bool, calendar);
    Window w(format, calendar);
    QFont big = w.entry->font();
    big.setPointSize(12);
    w.entry->setFont(big);
    // The window as narrow as its layout lets it be.
    w.window.resize(1, 1);
    QCoreApplication::processEvents();
    auto* field = w.entry->findChild<QLineEdit*>();
    QVERIFY(field);
    QString widest = format;
    widest.replace(QRegularExpression(QStringLiteral("[Mdy]")), QStringLiteral("0"));
    const int needed = w.entry->fontMetrics().horizontalAdvance(widest);
    QVERIFY2(field->contentsRect().width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(field->contentsRect().width()).arg(needed)));
}

QTEST_MAIN(tst_dateentry)
#include "tst_dateentry.moc"
