// The blacklisted-patient warning: its sentence at every site and at the promissory-note site, and
// Ok asking the main window for its list controls before the window closes.
#include "TestDb.h"

#include "services/modAdmitPatient.h"
#include "services/windows/frmBlocklisted.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

class tst_blocklisted : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanup();

    void sentenceOfTheSite_data();
    void sentenceOfTheSite();
    void okShowsTheMainWindowsControlsAndCloses();
};

void tst_blocklisted::cleanup()
{
    frmBlocklisted::ShowControlsHook = {};
    modAdmitPatient::ClientName.clear();
}

void tst_blocklisted::sentenceOfTheSite_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("blacklistedWord");
    const QString usual =
        QStringLiteral("Please refer to credit and collection. Computer shows that the patient has been ");
    QTest::newRow("the demo hospital") << "SIGH" << usual << true;
    QTest::newRow("no client code") << "" << usual << true;
    QTest::newRow("the promissory-note site")
        << "QJXZW"
        << "THE PATIENT IS A PARTY TO A PN,HENCE BLACKLISTED FOR THE DURATION OF THE PN." << false;
}

void tst_blocklisted::sentenceOfTheSite()
{
    QFETCH(QString, client);
    QFETCH(QString, sentence);
    QFETCH(bool, blacklistedWord);
    modAdmitPatient::ClientName = client;
    frmBlocklisted w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Warning"));
    QVERIFY(w.width() >= 700 && w.height() >= 77);
    auto* sentenceLabel = w.findChild<QLabel*>(QStringLiteral("lblSentence"));
    auto* word = w.findChild<QLabel*>(QStringLiteral("lblBlackListed"));
    QCOMPARE(sentenceLabel->text(), sentence);
    QCOMPARE(word->text(), QStringLiteral("BLACKLISTED."));
    QCOMPARE(word->isVisible(), blacklistedWord);
    // White on the window's blue; the closing word yellow and larger, right after the sentence.
    QCOMPARE(sentenceLabel->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    QCOMPARE(word->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(word->font().pointSizeF() > sentenceLabel->font().pointSizeF());
    QVERIFY(sentenceLabel->font().bold());
    // The whole sentence shows, however wide the fonts of the workstation make it.
    QVERIFY(sentenceLabel->width() >= sentenceLabel->sizeHint().width());
    QVERIFY(w.width() > sentenceLabel->geometry().right());
    if (blacklistedWord) {
        QCOMPARE(word->geometry().left(), sentenceLabel->geometry().right() + 1);
        QVERIFY(w.width() > word->geometry().right());
    }
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Ok"));
}

void tst_blocklisted::okShowsTheMainWindowsControlsAndCloses()
{
    int shown = 0;
    frmBlocklisted::ShowControlsHook = [&] { ++shown; };
    frmBlocklisted w;
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(shown, 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // Closed another way, the main window is not asked.
    frmBlocklisted other;
    other.show();
    other.reject();
    QCOMPARE(shown, 1);
}

QTEST_MAIN(tst_blocklisted)
#include "tst_blocklisted.moc"
