// The mother pick list's rules: who is a confined mother, the list's search, and the spouse data
// that become the newborn's father.
#include "../MotherSeed.h"
#include "TestDb.h"

#include "handover/rules/MotherList.h"

#include <QtTest>

using namespace testsupport;
using handover::ConfinedMother;

// Both types travel through QVariant as columns of spouse_data(). The declarations must stand
// outside any namespace and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(std::optional<handover::SpouseInfo>)
Q_DECLARE_METATYPE(testsupport::seed::Spouse)

class tst_motherlist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup() { m_db.reset(); }

    void onlyMothersStillConfinedUnderTheObstetricService();
    void search_data();
    void search();
    void spouse_data();
    void spouse();

private:
    // Valid only between init() and cleanup(), which create and drop the database around each test
    // and data row.
    QSqlDatabase db() const { return m_db->db(); }
    std::unique_ptr<TestDb> m_db;
};

void tst_motherlist::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    seed::hospital(db());
    // The tests that give a mother a room use OB1, so it must exist before she is admitted.
    seed::room(db(), QStringLiteral("OB1"), QStringLiteral("NS3"), QStringLiteral("WRD"), 4);
}

void tst_motherlist::onlyMothersStillConfinedUnderTheObstetricService()
{
    // Taken from the database server's clock, so that the discharge lies in the past for the
    // server even if this machine's clock differs.
    const QDateTime yesterday = db::serverNow(db()).addDays(-1);
    const QString santos = seed::mother(
        db(), {.patient = {.lastName = "SANTOS", .firstName = "MARIA", .middleName = "LUNA", .sex = "F"},
               .room = QStringLiteral("OB1"), .idNum = QStringLiteral("2600002")});
    // Differs from a listed mother only by her discharge, so nothing else can explain her absence
    // from the list.
    seed::mother(db(), {.patient = {.lastName = "GONZAGA", .firstName = "LIZA", .sex = "F"},
                        .room = QStringLiteral("OB1"), .dischargedAt = yesterday, .idNum = QStringLiteral("2600003")});
    // Still confined and in a room, but under service 1 where the mothers get 16 by default: this
    // row tests the service alone.
    seed::mother(db(), {.patient = {.lastName = "PEREZ", .firstName = "ANA", .sex = "F"},
                        .room = QStringLiteral("OB1"), .service = QStringLiteral("1"), .idNum = QStringLiteral("2600004")});
    // Seeded last but with the lowest admission number, so her first place proves the sort by
    // number. She has no room, and a list that demanded one would lose her.
    const QString reyes = seed::mother(
        db(), {.patient = {.lastName = "REYES", .firstName = "ROSA", .sex = "F"}, .idNum = QStringLiteral("2600001")});

    const QList<ConfinedMother> mothers = handover::LoadMotherList(db(), false);
    QCOMPARE(mothers.size(), 2);
    // By admission number; a mother without a room shows none.
    QCOMPARE(mothers.at(0).idNum, reyes);
    QCOMPARE(mothers.at(0).lastName, QStringLiteral("REYES"));
    // The missing room must read as an empty text while the mother stays listed.
    QCOMPARE(mothers.at(0).roomId, QString());
    QCOMPARE(mothers.at(1).idNum, santos);
    QCOMPARE(QStringList({mothers.at(1).lastName, mothers.at(1).firstName, mothers.at(1).middleName,
                          mothers.at(1).roomId}),
             QStringList({"SANTOS", "MARIA", "LUNA", "OB1"}));
}

// "row" is the index in the list that search() builds, and -1 means that no mother was found.
void tst_motherlist::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // 1200002 and 1250003 both begin with 12; the earlier one in the list, row 1, wins.
    QTest::newRow("digits: the first admission number that begins with them") << "12" << 1;
    QTest::newRow("a whole admission number") << "1250003" << 2;
    // The blanks are ignored and 125 is looked for: 1200002 does not begin with it, 1250003 at row
    // 2 does.
    QTest::newRow("digits with blanks around them") << " 125 " << 2;
    // Rows 1, 2 and 3 have last names beginning with DELA. The list's order decides, so DELA PAZ
    // at row 1 comes before DELA CRUZ at row 2.
    QTest::newRow("letters: the first last name that begins with them") << "DELA" << 1;
    // Row 2 has the same last name but the first name LIZA, so the search must go on to row 3.
    QTest::newRow("a name read as LAST, FIRST, MIDDLE") << "DELA CRUZ, ROSA" << 3;
    // The stored names of row 3 have blanks around them, which must go before the comparison. The
    // middle name may be a mere beginning: M matches MARQUEZ.
    QTest::newRow("names are read without their blanks") << "DELA CRUZ, ROSA, M" << 3;
    QTest::newRow("stored lower case is compared upper case") << "AQUINO, BEA" << 0;
    // Only the stored side is raised to upper case, so "dela" meets "DELA PAZ" and does not match.
    QTest::newRow("the typed text is compared as typed") << "dela" << -1;
    QTest::newRow("nothing begins with it") << "ZAMORA" << -1;
    QTest::newRow("a number that begins no admission number") << "99" << -1;
    QTest::newRow("nothing typed: the first mother") << "" << 0;
}

void tst_motherlist::search()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    // findMother works on a plain list, so no mother is seeded. Row 0 is in lower case and row 3
    // has blanks around its number and names, for the cases that depend on them.
    const QList<ConfinedMother> mothers = {
        {"1100001", "aquino", "bea", "", "OB1"},
        {"1200002", "DELA PAZ", "ANA", "", "OB2"},
        {"1250003", "DELA CRUZ", "LIZA", "", "OB3"},
        {" 1300004 ", " DELA CRUZ ", " ROSA ", " MARQUEZ ", "OB4"},
    };
    QCOMPARE(handover::findMother(mothers, typed), row);
}

void tst_motherlist::spouse_data()
{
    QTest::addColumn<bool>("withSecondRow");
    QTest::addColumn<seed::Spouse>("stored");
    QTest::addColumn<std::optional<handover::SpouseInfo>>("read");
    // The seed's Spouse holds the telephone number before the position, while SpouseInfo holds the
    // position first. "0917" and "DRIVER" therefore change places between the two initialisers.
    const seed::Spouse full{"DELA CRUZ, JOSE", "12 RIZAL ST.", "0917", "DRIVER", "LTFRB"};
    QTest::newRow("the spouse's five columns") << true << full
                                               << std::optional(handover::SpouseInfo{"DELA CRUZ, JOSE", "12 RIZAL ST.",
                                                                                     "DRIVER", "0917", "LTFRB"});
    // The empty texts are stored as NULL. The second row exists, so the result must hold a value
    // whose texts are empty.
    QTest::newRow("empty spouse columns read as empty texts")
        << true << seed::Spouse{} << std::optional(handover::SpouseInfo{});
    // Without the row the result is nullopt, which the caller can tell apart from a spouse whose
    // columns are blank.
    QTest::newRow("no second master row") << false << seed::Spouse{} << std::optional<handover::SpouseInfo>();
}

void tst_motherlist::spouse()
{
    QFETCH(bool, withSecondRow);
    QFETCH(seed::Spouse, stored);
    QFETCH(std::optional<handover::SpouseInfo>, read);
    // The admission number is left out, so the next one is assigned; the returned number is the
    // key that LoadSpouseInfo is asked for.
    const QString idNum = seed::mother(db(), {.patient = {.lastName = "CRUZ", .sex = "F"},
                                              .spouse = withSecondRow ? std::optional(stored) : std::nullopt});
    const std::optional<handover::SpouseInfo> got = handover::LoadSpouseInfo(db(), idNum);
    // Compared before the texts: a mismatch ends the test here, so "read" is dereferenced below
    // only when it holds a value.
    QCOMPARE(got.has_value(), read.has_value());
    if (got)
        QCOMPARE(QStringList({got->name, got->address, got->position, got->telNum, got->empName}),
                 QStringList({read->name, read->address, read->position, read->telNum, read->empName}));
    // An admission number nobody has, or one typed to break the statement, finds no one.
    QVERIFY(!handover::LoadSpouseInfo(db(), QStringLiteral("0000000")));
    // Starts with a number that does exist. Were the text spliced into the statement, its OR part
    // would be true for other rows; taken as one value, it equals no admission number.
    QVERIFY(!handover::LoadSpouseInfo(db(), idNum + QStringLiteral("' OR '1'='1")));
}

// A GUI is not needed here, so QCoreApplication is enough. The moc output is included because the
// test class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_motherlist)
#include "tst_motherlist.moc"
