// The contact-person control: its texts, rows, required captions and completeness.
#include "Seed.h"
#include "TestDb.h"

#include "admission/ctlContact.h"
#include "services/modAdmitPatient.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace testsupport;

class tst_contact : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textsAreTheBoxes();
    void rowsShowAndHide_data();
    void rowsShowAndHide();
    void relationListIsReadOncePerRun();
    void requireColoursTheCaptions();
    void completeMarksWhatIsMissing_data();
    void completeMarksWhatIsMissing();
    void enabledSwitchesTheWholeControl();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_contact::initTestCase()
{
    initTestEnvironment();
}

void tst_contact::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    seed::clerk(m_db->db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    signIn(*m_db);
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) VALUES "
                                        "('01', 'MOTHER'), ('02', 'SISTER')"));
}

void tst_contact::cleanup()
{
    modAdmitPatient::ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_contact::textsAreTheBoxes()
{
    ctlContact c;
    c.ContactType(QStringLiteral("Guarantor"));
    c.ContactName(QStringLiteral("LUZ REYES"));
    c.Address(QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    c.Tel(QStringLiteral("8711-4200"));
    c.Occupation(QStringLiteral("TEACHER"));
    c.Employer(QStringLiteral("SCHOOL"));
    c.Relationship(QStringLiteral("SISTER"));
    QCOMPARE(c.lblHeader()->text(), QStringLiteral("Guarantor"));
    QCOMPARE(c.txtName()->text(), QStringLiteral("LUZ REYES"));
    QCOMPARE(c.txtAddr()->toPlainText(), QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    QCOMPARE(c.txtTel()->text(), QStringLiteral("8711-4200"));
    QCOMPARE(c.txtOcc()->text(), QStringLiteral("TEACHER"));
    QCOMPARE(c.txtEmp()->text(), QStringLiteral("SCHOOL"));
    QCOMPARE(c.cmbRelation()->currentText(), QStringLiteral("SISTER"));
    QCOMPARE(c.ContactType(), QStringLiteral("Guarantor"));
    QCOMPARE(c.ContactName(), QStringLiteral("LUZ REYES"));
    QCOMPARE(c.Address(), QStringLiteral("12 LUNA ST.\nSTA. CRUZ"));
    QCOMPARE(c.Tel(), QStringLiteral("8711-4200"));
    QCOMPARE(c.Occupation(), QStringLiteral("TEACHER"));
    QCOMPARE(c.Employer(), QStringLiteral("SCHOOL"));
    QCOMPARE(c.Relationship(), QStringLiteral("SISTER"));
    // The designed lengths.
    QCOMPARE(c.txtName()->maxLength(), 50);
    QCOMPARE(c.txtOcc()->maxLength(), 200);
    QCOMPARE(c.txtEmp()->maxLength(), 30);
}

void tst_contact::rowsShowAndHide_data()
{
    QTest::addColumn<bool>("occupation");
    QTest::addColumn<bool>("employer");
    QTest::addColumn<bool>("relation");
    QTest::addColumn<QString>("relationInPlaceOf");
    QTest::newRow("emergency contact: relation in the occupation row") << false << false << true << "lblOcc";
    QTest::newRow("informant: relation in the employer row") << true << false << true << "lblEmp";
    QTest::newRow("guarantor: every row") << true << true << true << "lblRel";
    QTest::newRow("employer: name, address and telephone") << false << false << false << "";
}

void tst_contact::rowsShowAndHide()
{
    QFETCH(bool, occupation);
    QFETCH(bool, employer);
    QFETCH(bool, relation);
    QFETCH(QString, relationInPlaceOf);
    ctlContact full; // every row shown: where each row stands
    full.ShowRelation(true);
    full.show();
    ctlContact c;
    c.ShowOccupation(occupation);
    c.ShowEmployer(employer);
    c.ShowRelation(relation);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QCOMPARE(c.OccupationShown(), occupation);
    QCOMPARE(c.EmployerShown(), employer);
    QCOMPARE(c.RelationShown(), relation);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblOcc"))->isVisible(), occupation);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblEmp"))->isVisible(), employer);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblRel"))->isVisible(), relation);
    if (relation) {
        const int y = c.findChild<QLabel*>(QStringLiteral("lblRel"))->geometry().top();
        const int place = full.findChild<QLabel*>(relationInPlaceOf)->geometry().top();
        QVERIFY2(std::abs(y - place) <= 3, qPrintable(QStringLiteral("%1 against %2").arg(y).arg(place)));
        // The relation list holds the cached relationships.
        QCOMPARE(c.cmbRelation()->count(), 2);
        QCOMPARE(c.cmbRelation()->itemText(1), QStringLiteral("SISTER"));
    }
}

void tst_contact::relationListIsReadOncePerRun()
{
    ctlContact first;
    first.Relationship(QStringLiteral("COUSIN"));
    first.ShowRelation(true);
    QCOMPARE(first.cmbRelation()->count(), 2);
    // A relation typed before the list was filled stays.
    QCOMPARE(first.Relationship(), QStringLiteral("COUSIN"));
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Build_File.tbCoRelationship"));
    ctlContact second;
    second.ShowRelation(true);
    QCOMPARE(second.cmbRelation()->count(), 2);
}

void tst_contact::requireColoursTheCaptions()
{
    ctlContact c;
    c.Require(true);
    for (const char* name : {"lblName", "lblAddr", "lblTel", "lblRel"})
        QCOMPARE(c.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
    for (const char* name : {"lblOcc", "lblEmp"})
        QVERIFY(c.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText) !=
                QColor(0, 0, 255));
    QVERIFY(c.Required());
    c.Require(false);
    QCOMPARE(c.findChild<QLabel*>(QStringLiteral("lblName"))->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(!c.Required());
}

void tst_contact::completeMarksWhatIsMissing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<bool>("complete");
    QTest::newRow("all three") << "LUZ"
                               << "LUNA ST."
                               << "SISTER" << true;
    QTest::newRow("address of blanks") << "LUZ"
                                       << "   "
                                       << "SISTER" << false;
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << false;
    QTest::newRow("no relation") << "LUZ"
                                 << "LUNA ST."
                                 << " " << false;
}

void tst_contact::completeMarksWhatIsMissing()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, relation);
    QFETCH(bool, complete);
    ctlContact c;
    c.ShowRelation(true);
    c.ContactName(name);
    c.Address(address);
    c.Relationship(relation);
    const QColor nameBefore = c.txtName()->palette().color(QPalette::Base);
    QCOMPARE(c.Complete(), complete);
    const QColor yellow(255, 255, 0);
    QCOMPARE(c.txtName()->palette().color(QPalette::Base), name.trimmed().isEmpty() ? yellow : nameBefore);
    QCOMPARE(c.txtAddr()->palette().color(QPalette::Base) == yellow, address.trimmed().isEmpty());
    QCOMPARE(c.cmbRelation()->palette().color(QPalette::Base) == yellow, relation.trimmed().isEmpty());
}

void tst_contact::enabledSwitchesTheWholeControl()
{
    ctlContact c;
    c.Enabled(false);
    QVERIFY(!c.Enabled());
    QVERIFY(!c.txtName()->isEnabled());
    QVERIFY(!c.cmbRelation()->isEnabled());
    c.Enabled(true);
    QVERIFY(c.txtAddr()->isEnabled());
}

QTEST_MAIN(tst_contact)
#include "tst_contact.moc"
