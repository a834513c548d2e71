// Cached code lists for combo boxes: loaded once, filled from the cache, codes mapped back to entries.
#include "TestDb.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"
#include "startup/modAdmitPatient_CodeListCombos.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
QString technicalLog()
{
    // A log that cannot be opened reads as empty text. A test that removed the file first can
    // therefore take "no file" as "nothing logged".
    QFile f(user::clsWenlocke::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
// One row of two empty texts. It stands both for a list not yet loaded and for the closing row
// that LoadCodeList puts after the entries.
const CodeList kEmpty{{QString(), QString()}};
} // namespace

class tst_codelists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void emptyListFillsNothing();
    void listsLoadInQueryOrderWithOneEmptyRowAfter_data();
    void listsLoadInQueryOrderWithOneEmptyRowAfter();
    void secondUseComesFromTheCache();
    void tableWithoutRowsIsAskedAgainAtEveryUse();
    void nullsReadAsEmptyTexts();
    void selectByCode_data();
    void selectByCode();
    void comboLongerThanItsListIsAnError();

private:
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_codelists::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    signIn(*m_db);
    // As start-up leaves them.
    CivilStatusList = kEmpty;
    // These lists outlive a single test. Setting them back keeps a list cached from one database
    // from being served to the next test.
    RelationshipList = kEmpty;
    AccomodationList = kEmpty;
}

void tst_codelists::cleanup()
{
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

void tst_codelists::emptyListFillsNothing()
{
    QComboBox combo;
    combo.addItems({QStringLiteral("OLD"), QStringLiteral("ENTRIES")});
    // False means that nothing was filled in, yet the old entries are still removed. A list
    // without even the empty row is treated the same way below.
    QVERIFY(!FillComboFromList(&combo, kEmpty));
    QCOMPARE(combo.count(), 0);
    QVERIFY(!FillComboFromList(&combo, CodeList{}));
}

void tst_codelists::listsLoadInQueryOrderWithOneEmptyRowAfter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("descriptions");
    // The order follows the codes, not the descriptions: SEPARATED stands after MARRIED although
    // its text, LEGALLY SEPARATED, would sort before it.
    QTest::newRow("civil statuses") << CivilStatusQuery
                                    << QStringList{"ANNULLED", "CHILD", "MARRIED", "SEPARATED", "SINGLE", "WIDOWED"}
                                    << QStringList{"ANNULLED",          "CHILD",  "MARRIED",
                                                   "LEGALLY SEPARATED", "SINGLE", "WIDOW/WIDOWER"};
    QTest::newRow("accommodations in use")
        << AccommodationQuery << QStringList{"PRV", "SPR", "SUI", "WRD", "Z"}
        << QStringList{"PRIVATE", "SEMI-PRIVATE", "SUITE", "WARD", "INTENSIVE CARE UNIT"};
}

void tst_codelists::listsLoadInQueryOrderWithOneEmptyRowAfter()
{
    QFETCH(QString, query);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, descriptions);
    // An accommodation out of use is not listed.
    db::exec(m_db->db(),
             QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) "
                            "VALUES ('OLD', 'OLD WING', 'I')"));
    CodeList list;
    LoadCodeList(query, list);
    // One row more than there are codes: five accommodations give six rows in the list, but five
    // entries in the combo, because the closing empty row is not shown.
    QCOMPARE(list.size(), codes.size() + 1);
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(list.at(i).first, codes.at(i));
        QCOMPARE(list.at(i).second, descriptions.at(i));
    }
    QCOMPARE(list.last(), kEmpty.first());

    QComboBox combo;
    QVERIFY(FillComboFromList(&combo, list));
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    QCOMPARE(entries, descriptions);
}

void tst_codelists::secondUseComesFromTheCache()
{
    QComboBox first;
    QVERIFY(FillComboCached(&first, RelationshipList, RelationshipQuery));
    const int count = first.count();
    // Guards against a near-empty table, with which the comparisons after the DELETE would prove
    // little.
    QVERIFY(count >= 10);
    QCOMPARE(RelationshipList.size(), count + 1);

    // The table changes (or goes away) while the program runs: the list stays as first read.
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Build_File.tbCoRelationship"));
    // The table has no rows by now, so a full second combo can only have come from
    // RelationshipList.
    QComboBox second;
    QVERIFY(FillComboCached(&second, RelationshipList, RelationshipQuery));
    QCOMPARE(second.count(), count);
    QCOMPARE(second.itemText(0), first.itemText(0));
}

void tst_codelists::tableWithoutRowsIsAskedAgainAtEveryUse()
{
    db::exec(m_db->db(), QStringLiteral("DELETE FROM Build_File.tbCoCivilStatus"));
    QComboBox combo;
    // With no rows the list stays equal to kEmpty, which still counts as not loaded. The next call
    // therefore asks the table again and finds the row inserted below.
    QVERIFY(!FillComboCached(&combo, CivilStatusList, CivilStatusQuery));
    QCOMPARE(CivilStatusList, kEmpty);
    QCOMPARE(combo.count(), 0);

    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) "
                                        "VALUES ('married', 'Married')"));
    QVERIFY(FillComboCached(&combo, CivilStatusList, CivilStatusQuery));
    QCOMPARE(combo.count(), 1);
    // Code and description were stored as "married" and "Married"; both come out in capitals.
    QCOMPARE(CivilStatusList.first(), qMakePair(QStringLiteral("MARRIED"), QStringLiteral("MARRIED")));
}

void tst_codelists::nullsReadAsEmptyTexts()
{
    db::exec(m_db->db(), QStringLiteral("INSERT INTO Build_File.tbCoRelationship (RelationshipID, Relationship) "
                                        "VALUES ('ZZZ', NULL)"));
    CodeList list;
    LoadCodeList(RelationshipQuery, list);
    // ZZZ sorts last among the codes, and the closing empty row follows it, hence size() - 2.
    QCOMPARE(list.at(list.size() - 2), qMakePair(QStringLiteral("ZZZ"), QString()));
}

void tst_codelists::selectByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selected"); // description of the selected entry; empty: none
    QTest::addColumn<bool>("logged");
    QTest::newRow("stored code") << QStringLiteral("MARRIED") << QStringLiteral("MARRIED") << false;
    QTest::newRow("blanks around it") << QStringLiteral(" SINGLE  ") << QStringLiteral("SINGLE") << false;
    // The code searched for is trimmed but not turned into capitals, so "married" misses the entry
    // MARRIED and is logged. An empty code also selects nothing, but without a log entry.
    QTest::newRow("small letters") << QStringLiteral("married") << QString() << true;
    QTest::newRow("unknown") << QStringLiteral("DIVORCED") << QString() << true;
    QTest::newRow("empty") << QString() << QString() << false;
}

void tst_codelists::selectByCode()
{
    QFETCH(QString, code);
    QFETCH(QString, selected);
    QFETCH(bool, logged);
    QComboBox combo;
    QVERIFY(FillComboCached(&combo, CivilStatusList, CivilStatusQuery));
    // Brings the combo to seven entries, level with the six statuses and closing row of the list,
    // so equal indexes still mean the same entry.
    combo.addItem(QString()); // the admission form's empty entry after the list's entries
    // Starts on CHILD, which no row expects, so a selection left untouched would be noticed.
    combo.setCurrentIndex(1);
    QFile::remove(user::clsWenlocke::logFilePath());

    SelectComboByCode(&combo, CivilStatusList, code);
    QCOMPARE(combo.currentIndex() < 0 ? QString() : combo.currentText(), selected);
    // The form's empty entry also has an empty text; the index shows that nothing is selected
    // rather than that entry.
    if (selected.isEmpty())
        QCOMPARE(combo.currentIndex(), -1);

    const QString log = technicalLog();
    if (!logged) {
        QVERIFY2(!log.contains(QStringLiteral("not found")), qPrintable(log));
        return;
    }
    QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.section(u'\t', 2); // time and user first
    QStringList expected{QStringLiteral("not found ") + code};
    // After the "not found" line, the log is expected to give code and description for every combo
    // entry. The seventh comes from the closing row and is a single blank.
    for (int i = 0; i < combo.count(); ++i)
        expected << CivilStatusList.at(i).first + u' ' + CivilStatusList.at(i).second;
    QCOMPARE(lines, expected);
}

void tst_codelists::comboLongerThanItsListIsAnError()
{
    QComboBox combo;
    combo.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const CodeList list{{QStringLiteral("X"), QStringLiteral("EX")}, {QString(), QString()}};
    // Three entries stand against two rows, closing row included. "Q" matches neither row, so the
    // search goes on to the third entry, for which the list has no row, and must throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, SelectComboByCode(&combo, list, QStringLiteral("Q")));
}

// The combo boxes need a QApplication, which QTEST_MAIN creates when Qt Widgets is linked in.
QTEST_MAIN(tst_codelists)
#include "tst_codelists.moc"
