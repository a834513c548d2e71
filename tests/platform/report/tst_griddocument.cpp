// A grid printed as it stands: its shown columns only, with their headings and widths, every row,
// the title, and the landscape page past ten columns.
#include "platform/report/GridDocument.h"

#include <QStandardItemModel>
#include <QtTest>

// Each test builds a small QStandardItemModel in memory, hands it to report::gridDocument with one
// width per grid column, and checks the returned report::Document without rendering it. A width of
// 0 is what hides a column. Qt Test pairs the landscape test with its _data function by name, so
// rename both together.
class tst_griddocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownColumnsOnly();
    void landscapePastTenColumns_data();
    void landscapePastTenColumns();
};

void tst_griddocument::shownColumnsOnly()
{
    QStandardItemModel grid(2, 4);
    grid.setHorizontalHeaderLabels({"#", "Name", "Hidden", "Room"});
    // Each text carries its row and column, so a shifted or wrongly dropped column shows up in the
    // cells compared below.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    // Only the first row's cell is right-aligned, yet the whole printed column is expected to be.
    grid.item(0, 3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const report::Document doc = report::gridDocument(QStringLiteral("Room Reservation List"), grid, {33, 133, 0, 53});
    QCOMPARE(doc.title, QStringLiteral("Room Reservation List"));
    QVERIFY(doc.standardHeader);
    QVERIFY(doc.standardFooter);
    QCOMPARE(doc.blocks.size(), 1);
    const report::Block& table = doc.blocks.at(0);
    QCOMPARE(table.kind, report::Block::Table);
    QCOMPARE(table.layout.size(), 1);
    QStringList headings;
    QList<double> widths;
    for (const report::ColumnLayout& c : table.layout.at(0)) {
        headings << c.heading;
        widths << c.width;
    }
    QCOMPARE(headings, (QStringList{"#", "Name", "Room"}));
    QCOMPARE(widths, (QList<double>{33, 133, 53}));
    // Layout column 2 is grid column 3, because the hidden column 2 takes no place.
    QCOMPARE(table.layout.at(0).at(2).align, report::Align::Right);
    QCOMPARE(table.lines.size(), 2);
    QCOMPARE(table.lines.at(1).cells, (QStringList{"r1c0", "r1c1", "r1c3"}));
    QCOMPARE(table.lines.at(1).kind, report::TableLine::Detail);
}

void tst_griddocument::landscapePastTenColumns_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("ten shown") << 10 << 5 << false;
    QTest::newRow("eleven shown") << 11 << 0 << true;
    // Eleven grid columns with ten shown: counting the hidden one would wrongly turn the page.
    QTest::newRow("ten shown, hidden ones not counted") << 10 << 1 << false;
}

void tst_griddocument::landscapePastTenColumns()
{
    QFETCH(int, shown);
    QFETCH(int, hidden);
    QFETCH(bool, landscape);
    // No items are set, so the cells are empty and only the widths matter.
    QStandardItemModel grid(1, shown + hidden);
    QVector<int> widths(shown, 60);
    widths += QVector<int>(hidden, 0);
    const report::Document doc = report::gridDocument(QStringLiteral("List"), grid, widths);
    QCOMPARE(doc.page.landscape, landscape);
    QCOMPARE(doc.blocks.at(0).layout.at(0).size(), shown);
}

QTEST_MAIN(tst_griddocument)
#include "tst_griddocument.moc"
