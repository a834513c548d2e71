// The report pages: the standard header and footer on every page, column headings repeated where a
// table runs on, records and group headers kept whole, the other kinds of block, and the same pages
// on paper and in PDF.
#include "platform/report/qt/PageRenderer.h"

#include "Code128.h"
#include "ReportFixture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(report::Document)

using namespace report;
using namespace reportfixture;

class tst_pagerenderer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageHasTheHeaderAndFooter();
    void columnHeadingsRepeatOnEveryPage();
    void recordsAndGroupHeadersStayWhole_data();
    void recordsAndGroupHeadersStayWhole();
    void aGroupHeaderNeverEndsAPage();
    void groupTotalsPrintOnTheirPage();
    void anEmptyReportIsOnePage();
    void blocksOfEveryKind();
    void theWidestLabelStaysOnOneLine_data();
    void theWidestLabelStaysOnOneLine();
    void aSmallLabelsNumberStepsTheTypeDown();
    void aLabelValueBlockNeverStandsWithoutItsHeading_data();
    void aLabelValueBlockNeverStandsWithoutItsHeading();
    void longCellsWrapNotSpilled();
    void aTotalsLabelRunsOverEmptyColumns();
    void tablesThatShareTheirColumnsStandAlike_data();
    void tablesThatShareTheirColumnsStandAlike();
    void aTextWrapsAtItsSpaces_data();
    void aTextWrapsAtItsSpaces();
    void aCellBreaksWhereTheLineBreakerDoes_data();
    void aCellBreaksWhereTheLineBreakerDoes();
    void theLayoutMeasuresATextAsTheFontDoes_data();
    void theLayoutMeasuresATextAsTheFontDoes();
    void aFigureIsNeverBroken_data();
    void aFigureIsNeverBroken();
    void aHeadingWrapsAtItsSpaces();
    void theTypeStepsDownToSevenPointsAtLeast_data();
    void theTypeStepsDownToSevenPointsAtLeast();
    void aWrappingColumnGivesTheRecordMoreLines();
    void recordsOfTheSameTextsAreLaidOutAlike();
    void findMatchesAValueWhole_data();
    void findMatchesAValueWhole();
    void barcodeAndPictureArePainted();
    void aBarcodeZintRefusesPrintsItsData();
    void textIsTheSameSizeOnEveryDevice();
    void printsEveryPageToADevice();
    void printsTheLaidOutPagesAsTheDocument_data();
    void printsTheLaidOutPagesAsTheDocument();
    void writesAPdf();
    void aPdfInAMissingFolderIsRefused();
};

namespace {

// The texts of a page between the standard header (four lines) and the footer (three).
QStringList bodyTexts(const PageRenderer& r, int page)
{
    const QStringList texts = r.pageTexts(page);
    return texts.mid(4, texts.size() - 7);
}

int lineIndex(const Block& b, TableLine::Kind kind, const QString& textOrCell)
{
    for (int i = 0; i < b.lines.size(); ++i) {
        const TableLine& l = b.lines[i];
        if (l.kind == kind && (l.text == textOrCell || l.cells.contains(textOrCell)))
            return i;
    }
    return -1;
}

bool isDark(QRgb px) { return qRed(px) < 100 && qGreen(px) < 100 && qBlue(px) < 100; }
bool isRed(QRgb px) { return qRed(px) > 200 && qGreen(px) < 60 && qBlue(px) < 60; }

// The smallest rectangle of area that holds every pixel of the kind.
QRect bounds(const QImage& image, const QRect& area, bool (*kind)(QRgb))
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (kind(image.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The lines drawn for a table cell (block 0), in order.
QVector<DrawnText> drawnCell(const PageRenderer& r, int line, int column, DrawnText::Part part = DrawnText::Cell)
{
    QVector<DrawnText> out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const DrawnText& t : r.drawnTexts(p))
            if (t.part == part && t.block == 0 && t.line == line && t.column == column)
                out << t;
    return out;
}

// Every table cell's drawn lines (block 0), each as drawnCell gives it, read in one pass over the pages:
// a test that looks at hundreds of cells does not draw every page again for each.
class DrawnCells {
public:
    explicit DrawnCells(const PageRenderer& r, DrawnText::Part part = DrawnText::Cell)
    {
        for (int p = 0; p < r.pageCount(); ++p)
            for (const DrawnText& t : r.drawnTexts(p))
                if (t.part == part && t.block == 0)
                    m_cells[{t.line, t.column}] << t;
    }
    QVector<DrawnText> at(int line, int column) const { return m_cells.value({line, column}); }

private:
    QHash<QPair<int, int>, QVector<DrawnText>> m_cells;
};

QStringList textsOf(const QVector<DrawnText>& drawn)
{
    QStringList out;
    for (const DrawnText& t : drawn)
        out << t.text;
    return out;
}

// Every drawn text of the pages stands within its space and none is cut short.
void verifyNothingCut(const PageRenderer& r)
{
    for (int p = 0; p < r.pageCount(); ++p)
        for (const DrawnText& t : r.drawnTexts(p)) {
            QVERIFY2(!t.text.endsWith(QChar(0x2026)), qPrintable(t.text));
            QVERIFY2(t.width <= t.rect.width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 in %3").arg(t.text).arg(t.width).arg(t.rect.width())));
        }
}

// A one-table document of one print line: the columns (heading, width) and the rows of cells.
Document tableDocument(const QVector<ColumnLayout>& columns, const QVector<QStringList>& rows)
{
    Document doc;
    doc.standardHeader = false;
    doc.standardFooter = false;
    Block table;
    table.kind = Block::Table;
    table.layout = {columns};
    for (const QStringList& cells : rows) {
        TableLine l;
        l.cells = cells;
        table.lines << l;
    }
    doc.blocks << table;
    return doc;
}

// A name tag's page (4 x 2.5 in, no header or footer) holding one block of label and value pairs.
Document nameTagDocument(double pointSize, int columns, const QVector<QPair<QString, QString>>& pairs)
{
    Document doc;
    doc.page.sizeIn = QSizeF(4.0, 2.5);
    doc.page.marginIn = 0.15;
    doc.standardHeader = false;
    doc.standardFooter = false;
    Block fields;
    fields.kind = Block::Fields;
    fields.pointSize = pointSize;
    fields.fieldColumns = columns;
    fields.fields = pairs;
    doc.blocks << fields;
    return doc;
}

QImage paintedPage(const PageRenderer& r, int page, double pixelsPerPoint, int dpi = 96)
{
    const QSizeF size = r.pageSizePoints() * pixelsPerPoint;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    r.paintPage(p, page, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

void tst_pagerenderer::everyPageHasTheHeaderAndFooter()
{
    const PageRenderer r(admissionsDocument());
    QVERIFY2(r.pageCount() >= 3, qPrintable(QString::number(r.pageCount())));
    QCOMPARE(r.pageSizePoints(), QSizeF(612, 792));
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pageTexts(p);
        QCOMPARE(texts.mid(0, 4), (QStringList{Hospital, Address, QStringLiteral("DAILY ADMISSION LIST"), HeaderLine}));
        QCOMPARE(texts.mid(texts.size() - 3),
                 (QStringList{QStringLiteral("Printed by: DELA CRUZ, JUAN"),
                              QStringLiteral("Date printed: 03/14/2026 03:05 PM"),
                              QStringLiteral("Page %1 of %2").arg(p + 1).arg(r.pageCount())}));
    }
}

void tst_pagerenderer::columnHeadingsRepeatOnEveryPage()
{
    const Document doc = admissionsDocument();
    const PageRenderer r(doc);
    const int last = r.pageOf(0, int(doc.blocks[0].lines.size()) - 1);
    QVERIFY(last >= 2);
    for (int p = 0; p <= last; ++p) {
        const QStringList body = bodyTexts(r, p);
        QCOMPARE(body.mid(0, Headings.size()), Headings);
        // Each heading once: the headings are not printed again lower on the page.
        for (const QString& h : Headings)
            QCOMPARE(body.count(h), 1);
    }
}

void tst_pagerenderer::recordsAndGroupHeadersStayWhole_data()
{
    // Margins and group sizes that move the page breaks through the records: a record cut in two
    // by a break that ignores records shows in at least one of them.
    QTest::addColumn<double>("margin");
    QTest::addColumn<int>("north");
    QTest::addColumn<int>("south");
    QTest::newRow("half-inch margins") << 0.5 << 40 << 30;
    QTest::newRow("margins 0.55") << 0.55 << 40 << 30;
    QTest::newRow("margins 0.6") << 0.6 << 33 << 41;
    QTest::newRow("margins 0.65") << 0.65 << 29 << 50;
    QTest::newRow("margins 0.7") << 0.7 << 37 << 37;
    QTest::newRow("inch margins") << 1.0 << 25 << 60;
}

void tst_pagerenderer::recordsAndGroupHeadersStayWhole()
{
    QFETCH(double, margin);
    QFETCH(int, north);
    QFETCH(int, south);
    Document doc = admissionsDocument(north, south);
    doc.page.marginIn = margin;
    const PageRenderer r(doc);
    const QVector<TableLine>& lines = doc.blocks[0].lines;
    QVERIFY(r.pageOf(0, int(lines.size()) - 1) >= 2);
    int pageBreaks = 0;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const int here = r.pageOf(0, i);
        const int next = r.pageOf(0, i + 1);
        QVERIFY(next == here || next == here + 1);
        pageBreaks += next - here;
        if (lines[i].kind == TableLine::Detail && lines[i + 1].kind == TableLine::Detail && lines[i + 1].printLine == 1) {
            QVERIFY2(next == here, qPrintable(lines[i].cells.value(0)));
            // The page shows both print lines of the record.
            const QStringList texts = r.pageTexts(here);
            QVERIFY(texts.contains(lines[i].cells.value(0)));
            QVERIFY(texts.contains(lines[i + 1].cells.value(1)));
        }
        if (lines[i].kind == TableLine::GroupHeader)
            QVERIFY2(next == here, qPrintable(lines[i].text));
    }
    QVERIFY(pageBreaks >= 2);
}

void tst_pagerenderer::aGroupHeaderNeverEndsAPage()
{
    // The second group's header moves down the pages as the first group grows; somewhere it comes
    // to the last line of a page, and there it must go over with the group's first record.
    int movedOver = 0;
    for (int north = 20; north <= 52; ++north) {
        const Document doc = admissionsDocument(north, 5);
        const PageRenderer r(doc);
        const int header = lineIndex(doc.blocks[0], TableLine::GroupHeader, QStringLiteral("Station: SOUTH WING"));
        QVERIFY2(r.pageOf(0, header) == r.pageOf(0, header + 1), qPrintable(QString::number(north)));
        if (r.pageOf(0, header) != r.pageOf(0, header - 1)) {
            ++movedOver;
            // It opens the page, under the column headings.
            QCOMPARE(bodyTexts(r, r.pageOf(0, header)).value(Headings.size()), QStringLiteral("Station: SOUTH WING"));
        }
    }
    QVERIFY(movedOver > 0);
}

void tst_pagerenderer::groupTotalsPrintOnTheirPage()
{
    const Document doc = admissionsDocument();
    const Block& table = doc.blocks[0];
    const PageRenderer r(doc);
    const int footer = lineIndex(table, TableLine::GroupFooter, QStringLiteral("Patients in NORTH WING: 40"));
    const int total = lineIndex(table, TableLine::Total, QStringLiteral("Total NORTH WING"));
    const int lastRecord = footer - 2;
    QVERIFY(footer > 0 && total == footer + 1);
    const int page = r.pageOf(0, total);
    QVERIFY(page >= 1); // forty two-line records do not fit on the first page
    QVERIFY(r.pageOf(0, footer) == page || r.pageOf(0, footer) == page - 1);
    QVERIFY(r.pageOf(0, lastRecord) <= r.pageOf(0, footer));
    for (int p = 0; p < r.pageCount(); ++p) {
        const QStringList texts = r.pageTexts(p);
        QCOMPARE(texts.contains(QStringLiteral("Total NORTH WING")), p == page);
        QCOMPARE(texts.contains(QStringLiteral("60,000.00")), p == page);
        QCOMPARE(texts.contains(QStringLiteral("Patients in NORTH WING: 40")), p == r.pageOf(0, footer));
    }
    // The total's cells stand in the order of layout line 0's columns.
    const QStringList texts = r.pageTexts(page);
    QCOMPARE(texts.indexOf(QStringLiteral("60,000.00")), texts.indexOf(QStringLiteral("Total NORTH WING")) + 1);
    // The report's closing lines are on the last page.
    const QStringList lastPage = r.pageTexts(r.pageCount() - 1);
    QVERIFY(lastPage.contains(QStringLiteral("Grand total")));
    QVERIFY(lastPage.contains(QStringLiteral("105,000.00")));
    QVERIFY(lastPage.contains(QStringLiteral("End of report")));
}

void tst_pagerenderer::anEmptyReportIsOnePage()
{
    Document doc = admissionsDocument();
    doc.blocks.clear();
    const PageRenderer r(doc);
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(r.pageTexts(0), (QStringList{Hospital, Address, QStringLiteral("DAILY ADMISSION LIST"), HeaderLine,
                                          QStringLiteral("Printed by: DELA CRUZ, JUAN"),
                                          QStringLiteral("Date printed: 03/14/2026 03:05 PM"),
                                          QStringLiteral("Page 1 of 1")}));
    QCOMPARE(r.pageOf(0, 0), 0);

    doc.standardHeader = false;
    doc.standardFooter = false;
    QCOMPARE(PageRenderer(doc).pageTexts(0), QStringList());
}

void tst_pagerenderer::blocksOfEveryKind()
{
    Document doc = admissionsDocument(3, 2);
    doc.page.landscape = true;
    Block fields;
    fields.kind = Block::Fields;
    fields.heading = QStringLiteral("Patient");
    fields.newPage = true;
    fields.fieldColumns = 2;
    fields.fields = {{QStringLiteral("Name:"), QStringLiteral("SANTOS, MARIA")},
                     {QStringLiteral("Room:"), QStringLiteral("N-101")},
                     {QStringLiteral("Address:"), QStringLiteral("4 Luna Street, Pasig")}};
    Block text;
    text.kind = Block::Text;
    text.paragraphs = {{QStringLiteral("This is to certify that the patient named above was confined in this hospital."),
                        Align::Left, 10, false},
                       {QStringLiteral("Admitting Officer"), Align::Right, 9, true}};
    doc.blocks << fields << text;

    const PageRenderer r(doc);
    QCOMPARE(r.pageSizePoints(), QSizeF(792, 612));
    QCOMPARE(r.pageCount(), 2);
    QCOMPARE(r.pageOf(0, 0), 0);
    QCOMPARE(r.pageOf(1, 0), 1);
    QCOMPARE(r.pageOf(2, 0), 1);
    const QStringList body = bodyTexts(r, 1);
    // Row by row: two pairs to a row, the heading first.
    QCOMPARE(body.mid(0, 7), (QStringList{QStringLiteral("Patient"), QStringLiteral("Name:"), QStringLiteral("SANTOS, MARIA"),
                                          QStringLiteral("Room:"), QStringLiteral("N-101"), QStringLiteral("Address:"),
                                          QStringLiteral("4 Luna Street, Pasig")}));
    QCOMPARE(body.mid(7), (QStringList{QStringLiteral("This is to certify that the patient named above was confined in this hospital."),
                                       QStringLiteral("Admitting Officer")}));
    // The first page holds the table only.
    QVERIFY(!r.pageTexts(0).contains(QStringLiteral("Name:")));
}

void tst_pagerenderer::theWidestLabelStaysOnOneLine_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("columns");
    // Labels short enough for their column (a label wider than almost half of it wraps by design).
    for (const double size : {7.0, 8.0, 9.0, 10.0}) {
        for (const char* label : {"Age/Sex", "Adm. Date", "Attending Dr.", "Hosp.#", "PhilHealth No."})
            QTest::addRow("%s, %g pt, one column", label, size) << label << size << 1;
        for (const char* label : {"Age/Sex", "Hosp.#", "Adm.#"})
            QTest::addRow("%s, %g pt, two columns", label, size) << label << size << 2;
    }
}

void tst_pagerenderer::theWidestLabelStaysOnOneLine()
{
    QFETCH(QString, label);
    QFETCH(double, pointSize);
    QFETCH(int, columns);
    // A name tag's page: the labels are measured for their column and must not break there.
    const Document doc =
        nameTagDocument(pointSize, columns, {{QStringLiteral("Room"), QStringLiteral("208")}, {label, QStringLiteral("45/F")}});
    const QStringList texts = PageRenderer(doc).pageTexts(0);
    QCOMPARE(texts, (QStringList{QStringLiteral("Room"), QStringLiteral("208"), label, QStringLiteral("45/F")}));
}

void tst_pagerenderer::aSmallLabelsNumberStepsTheTypeDown()
{
    // A wrist band's four pairs to a row at 10 points: the admission number does not fit beside its
    // label, so the type steps down until it does, and the long name runs on over more lines.
    const QString name = QStringLiteral("DELA CRUZ, ANA MAE LIM REYES");
    const PageRenderer r(nameTagDocument(10, 4,
                                         {{QStringLiteral("Name"), name},
                                          {QStringLiteral("Sex"), QStringLiteral("F")},
                                          {QStringLiteral("Hosp.#"), QStringLiteral("000575")},
                                          {QStringLiteral("Adm.#"), QStringLiteral("00025903")}}));
    QCOMPARE(r.pageCount(), 1);
    QVector<DrawnText> number, nameLines;
    for (const DrawnText& t : r.drawnTexts(0)) {
        if (t.part == DrawnText::FieldValue && t.line == 3)
            number << t;
        if (t.part == DrawnText::FieldValue && t.line == 0)
            nameLines << t;
    }
    QCOMPARE(textsOf(number), QStringList{QStringLiteral("00025903")});
    QVERIFY2(number[0].pointSize < 10 && number[0].pointSize >= 7, qPrintable(QString::number(number[0].pointSize)));
    QVERIFY(nameLines.size() >= 2);
    QCOMPARE(textsOf(nameLines).join(u' '), name);
    verifyNothingCut(r);
}

void tst_pagerenderer::aLabelValueBlockNeverStandsWithoutItsHeading_data()
{
    // Lines of a table above the block (a monthly summary's categories), swept so that the block
    // meets the page's end at each of its rows; and its pairs: a month's eight hospital figures, two
    // to a row, or a block longer than a page.
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("columns");
    QTest::newRow("eight figures two to a row") << 8 << 2;
    QTest::newRow("a block longer than a page") << 90 << 1;
}

void tst_pagerenderer::aLabelValueBlockNeverStandsWithoutItsHeading()
{
    QFETCH(int, fields);
    QFETCH(int, columns);
    const QString heading = QStringLiteral("Hospital (newborns left out)");
    int moved = 0;
    for (int above = 30; above <= 60; ++above) {
        QVector<QStringList> rows;
        for (int i = 0; i < above; ++i)
            rows << QStringList{QStringLiteral("Category %1").arg(i + 1), QString::number(i * 7)};
        Document doc = tableDocument({{QStringLiteral("Category"), 3}, {QStringLiteral("Patient-Days"), 1, Align::Right}}, rows);
        doc.page.landscape = true;
        Block block;
        block.kind = Block::Fields;
        block.heading = heading;
        block.fieldColumns = columns;
        for (int f = 0; f < fields; ++f)
            block.fields << qMakePair(QStringLiteral("Figure %1").arg(f + 1), QString::number(1000 + f));
        doc.blocks << block;
        const PageRenderer r(doc);
        const QString where = QStringLiteral("%1 lines above").arg(above);

        // Every page showing a pair of the block shows its heading above them.
        QSet<int> valuePages;
        for (int p = 0; p < r.pageCount(); ++p) {
            double headingBottom = -1;
            for (const DrawnText& t : r.drawnTexts(p)) {
                if (t.block != 1)
                    continue;
                if (t.part == DrawnText::BlockHeading)
                    headingBottom = t.rect.bottom();
                if (t.part == DrawnText::FieldLabel || t.part == DrawnText::FieldValue) {
                    valuePages << p;
                    QVERIFY2(headingBottom >= 0 && t.rect.top() >= headingBottom - 0.001,
                             qPrintable(QStringLiteral("%1: \"%2\" on page %3 without the heading above it")
                                            .arg(where, t.text).arg(p + 1)));
                }
            }
        }
        QVERIFY(!valuePages.isEmpty());
        const bool shortBlock = fields <= 8;
        if (shortBlock)
            QVERIFY2(valuePages.size() == 1, qPrintable(where + QStringLiteral(": the block is split over pages")));
        else
            QVERIFY2(valuePages.size() >= 2, qPrintable(where));
        moved += r.pageOf(1, 0) > r.pageOf(0, above - 1) ? 1 : 0;
        verifyNothingCut(r);
    }
    // Some of the sweep's blocks met the page's end and went to the next page.
    QVERIFY(moved > 0);
}

void tst_pagerenderer::longCellsWrapNotSpilled()
{
    Document doc = admissionsDocument(2, 1);
    const QString longName = QStringLiteral("VERYLONGSURNAME-") + QString(120, QLatin1Char('X')) + QStringLiteral(", JUAN");
    doc.blocks[0].lines[1].cells[1] = longName;
    Paragraph long_;
    long_.text = QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("admitting "));
    Block text;
    text.kind = Block::Text;
    text.paragraphs = {long_};
    doc.blocks << text;

    const PageRenderer r(doc);
    const QStringList texts = r.pageTexts(0);
    // The name runs on over several lines of its record, all of it, none wider than its column.
    const QStringList parts = textsOf(drawnCell(r, 1, 1));
    QVERIFY2(parts.size() >= 2, qPrintable(parts.join(u'|')));
    QCOMPARE(parts.join(QString()).remove(QLatin1Char(' ')), QString(longName).remove(QLatin1Char(' ')));
    verifyNothingCut(r);
    // The cell next to it is still printed whole.
    QVERIFY(texts.contains(QStringLiteral("N-100")));
    // A long paragraph is wrapped at word boundaries into several lines, none lost.
    const QStringList wrappedLines = texts.filter(QStringLiteral("admitting"));
    QVERIFY(wrappedLines.size() >= 3);
    QCOMPARE(wrappedLines.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 40);
}

void tst_pagerenderer::tablesThatShareTheirColumnsStandAlike_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("categories");
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("label");
    // The table below wider than the one above in every day column, then narrower; a month of
    // figures that step the type down; and a matrix that runs over pages, its totals on the last.
    QTest::newRow("wider below") << 30 << 2 << "1"
                                 << "1,234"
                                 << "Total excluding newborns";
    QTest::newRow("narrower below") << 31 << 2 << "12,345"
                                    << "7"
                                    << "Total";
    QTest::newRow("a crowded month") << 31 << 2 << "999"
                                     << "9,999"
                                     << "Total excluding newborns";
    QTest::newRow("over pages") << 28 << 90 << "3"
                                << "270"
                                << "Total excluding newborns";
}

void tst_pagerenderer::tablesThatShareTheirColumnsStandAlike()
{
    QFETCH(int, days);
    QFETCH(int, categories);
    QFETCH(QString, above);
    QFETCH(QString, below);
    QFETCH(QString, label);
    // A matrix of a category a line and a column a day, and under it a table of its totals of the same
    // columns that shares their places: each of its cells stands in the column of the matrix.
    QVector<ColumnLayout> columns{{QStringLiteral("Service"), 1.0, Align::Left, false}};
    for (int d = 1; d <= days; ++d)
        columns.append(ColumnLayout{QString::number(d), 0.25, Align::Left, false});
    columns.append(ColumnLayout{QStringLiteral("ADC"), 0.45, Align::Right, false});
    const auto row = [days](const QString& name, const QString& figure) {
        QStringList cells{name};
        for (int d = 1; d <= days; ++d)
            cells << figure;
        return cells << QStringLiteral("1.00");
    };
    QVector<QStringList> rows;
    for (int i = 0; i < categories; ++i)
        rows << row(i % 2 ? QStringLiteral("SURGERY") : QStringLiteral("MEDICINE"), above);
    Document doc = tableDocument(columns, rows);
    doc.page.landscape = true;
    Block totals = doc.blocks[0];
    totals.lines.clear();
    TableLine l;
    l.bold = true;
    l.cells = row(label, below);
    totals.lines << l;
    totals.columnsOf = 0;
    doc.blocks << totals;

    const PageRenderer r(doc);
    QCOMPARE(r.pageCount() > 1, categories > 2);
    QCOMPARE(r.pageOf(1, 0), r.pageCount() - 1);
    // Block and column: the space of its heading, the same on every page.
    QHash<QPair<int, int>, QPair<double, double>> at;
    QHash<int, double> size; // block: its type size
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const DrawnText& t : r.drawnTexts(p)) {
            if (t.part == DrawnText::ColumnHeading) {
                const QPair<double, double> space{t.rect.left(), t.rect.right()};
                QVERIFY(!at.contains({t.block, t.column}) || at.value({t.block, t.column}) == space);
                at.insert({t.block, t.column}, space);
            }
            size.insert(t.block, t.pointSize);
        }
    }
    QCOMPARE(size.value(1), size.value(0));
    for (int c = 0; c < columns.size(); ++c) {
        QVERIFY2(at.contains({0, c}) && at.contains({1, c}), qPrintable(QString::number(c)));
        QCOMPARE(at.value({1, c}), at.value({0, c}));
    }
    int totalCells = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const DrawnText& t : r.drawnTexts(p)) {
            if (t.part != DrawnText::Cell || t.column < 1 || t.column > days)
                continue;
            const QPair<double, double> day = at.value({0, t.column});
            QVERIFY2(t.rect.left() >= day.first - 0.01 && t.rect.left() + t.width <= day.second + 0.01,
                     qPrintable(QStringLiteral("%1 of block %2 at %3 on page %4, column %5 at %6..%7")
                                    .arg(t.text)
                                    .arg(t.block)
                                    .arg(t.rect.left())
                                    .arg(p + 1)
                                    .arg(t.column)
                                    .arg(day.first)
                                    .arg(day.second)));
            totalCells += t.block == 1 ? 1 : 0;
        }
    }
    QCOMPARE(totalCells, days);
    verifyNothingCut(r);
}

void tst_pagerenderer::aTotalsLabelRunsOverEmptyColumns()
{
    // A total's label in a narrow first column takes the empty columns after it, on one line; a
    // record's cell of the same text in the same column is drawn whole, and so is a label with a
    // figure beside it, on more lines where it needs them.
    Document doc = admissionsDocument(2, 1);
    Block& table = doc.blocks[0];
    const QString label = QStringLiteral("Total HMO/Insurance, INTELLICARE");
    const int total = lineIndex(table, TableLine::Total, QStringLiteral("Total NORTH WING"));
    QVERIFY(total > 0);
    table.lines[total].cells = {label, QString(), QString(), QStringLiteral("3,000.00")};
    const int grand = lineIndex(table, TableLine::Total, QStringLiteral("Grand total"));
    const QString crowded = QStringLiteral("Grand total of every station");
    table.lines[grand].cells = {crowded, QStringLiteral("2"), QString(), QStringLiteral("4,500.00")};
    table.lines[1].cells[0] = label;

    const PageRenderer r(doc);
    const QStringList texts = r.pageTexts(0);
    QCOMPARE(textsOf(drawnCell(r, total, 0)), QStringList{label});
    QVERIFY(texts.contains(QStringLiteral("3,000.00")));
    QCOMPARE(textsOf(drawnCell(r, 1, 0)).join(u' '), label);
    QCOMPARE(textsOf(drawnCell(r, grand, 0)).join(u' '), crowded);
    QVERIFY(texts.contains(QStringLiteral("2")));
    verifyNothingCut(r);
}

void tst_pagerenderer::aTextWrapsAtItsSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("brokenInAWord"); // a word wider than the column may be broken
    QTest::newRow("a remark of words") << "URINARY CATHETERIZATION FOR RETENTION AFTER SURGERY, SEEN BY UROLOGY" << false;
    QTest::newRow("a name") << "DELA CRUZ MAGSAYSAY, MARIA CONCEPCION BARTOLOME" << false;
    QTest::newRow("a word wider than the page") << QStringLiteral("CATHETERIZATION").repeated(12) << true;
}

void tst_pagerenderer::aTextWrapsAtItsSpaces()
{
    // A narrow remarks column beside the admission number and a wide address: the remark runs on over
    // more lines of its record, broken at its spaces; only a word wider than any column is broken.
    QFETCH(QString, text);
    QFETCH(bool, brokenInAWord);
    Document doc = tableDocument({{QStringLiteral("Adm.#"), 1}, {QStringLiteral("Remarks"), 1}, {QStringLiteral("Address"), 6}},
                                 {{QStringLiteral("00025123"), text, QStringLiteral("12 Mabini Street, Quezon City")},
                                  {QStringLiteral("00025124"), QStringLiteral("OK"), QStringLiteral("4 Luna Street")}});
    doc.page.sizeIn = QSizeF(5, 8);
    const PageRenderer r(doc);
    const QVector<DrawnText> lines = drawnCell(r, 0, 1);
    QVERIFY2(lines.size() >= 2, qPrintable(textsOf(lines).join(u'|')));
    QCOMPARE(textsOf(lines).join(brokenInAWord ? QString() : QStringLiteral(" ")), text);
    if (!brokenInAWord) {
        const QStringList words = text.split(u' ');
        for (const QString& line : textsOf(lines))
            for (const QString& word : line.split(u' '))
                QVERIFY2(words.contains(word), qPrintable(line));
    }
    // One under the other, in the remarks column, and the next record below the last of them.
    for (int i = 1; i < lines.size(); ++i) {
        QVERIFY(lines[i].rect.top() > lines[i - 1].rect.top());
        QCOMPARE(lines[i].rect.left(), lines[0].rect.left());
    }
    QVERIFY(drawnCell(r, 1, 0).value(0).rect.top() >= lines.last().rect.bottom() - 0.01);
    // The numbers beside it stand whole.
    QCOMPARE(textsOf(drawnCell(r, 0, 0)), QStringList{QStringLiteral("00025123")});
    verifyNothingCut(r);
}

void tst_pagerenderer::aCellBreaksWhereTheLineBreakerDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("names") << u"DELA CRUZ, JUAN PABLO Jr. SANTOS-REYES MARIA"_qs << 8.0 << false;
    QTest::newRow("an address with a town's numbers") << u"48 QUEZON BLVD., BRGY. BAGONG SILANG, TOWN 16-7, PROVINCE 16"_qs
                                                        << 8.0 << false;
    QTest::newRow("dates, times and a count") << u"Admitted: 11/18/2026 08:00 AM Wednesday, Admissions: 245"_qs << 9.0
                                                << true;
    QTest::newRow("a word in brackets") << u"AGLIPAYAN (PHILIPPINE INDEPENDENT CHURCH) (IFI)"_qs << 7.0 << false;
    QTest::newRow("kerned pairs at the ends of words") << u"AVAWAY LTV To Ty Yo P. F. WA Wy Ay fy ff"_qs << 8.0 << true;
    QTest::newRow("marks that may break") << u"CATHETERIZATION/URINARY RE-ADMITTED A-1 3/B #12"_qs << 8.0 << false;
    QTest::newRow("an address with accents") << u"142 AGUINALDO ST., BRGY. STO. NIÑO, TOWN 1-2, PROVINCE 1, PEÑAFRANCIA"_qs
                                             << 8.0 << false;
    QTest::newRow("two spaces and an accent") << u"PEÑA,  JOSÉ   STO. NIÑO"_qs << 8.0 << false;
    QTest::newRow("a word wider than the column") << u"OK CATHETERIZATIONCATHETERIZATION OK"_qs << 8.0 << false;
}

// A cell wider than its column is broken into the lines Qt's line breaker gives for it in the cell's
// width, at every width: the layout's own quick breaking of plain texts agrees with it to the character.
void tst_pagerenderer::aCellBreaksWhereTheLineBreakerDoes()
{
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QImage reference(1, 1, QImage::Format_ARGB32_Premultiplied);
    reference.setDotsPerMeterX(2835);
    reference.setDotsPerMeterY(2835);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int wrapped = 0;
    // The page's printable width, and with it the one column's, a quarter point at a time.
    for (double width = 60; width <= 260; width += 0.25) {
        Document doc = tableDocument({{QStringLiteral("Text"), 1}}, {{text}});
        doc.page.sizeIn = QSizeF((width + 72) / 72.0, 11);
        doc.page.marginIn = 0.5;
        doc.blocks[0].pointSize = pointSize;
        doc.blocks[0].lines[0].bold = bold;
        const PageRenderer r(doc);
        const QVector<DrawnText> drawn = drawnCell(r, 0, 0);
        QVERIFY(!drawn.isEmpty());
        // The type may step down for a word no column holds.
        const double size = drawn[0].pointSize;
        QTextLayout layout(text, layoutFont(size, bold), &reference);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList expected;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(drawn[0].rect.width());
            expected << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // A text as wide as its column at most is drawn whole on its line.
        if (layoutWidth(text, size, bold) <= drawn[0].rect.width())
            expected = QStringList{text};
        wrapped += expected.size() > 1 ? 1 : 0;
        QVERIFY2(textsOf(drawn) == expected, qPrintable(QStringLiteral("at %1 pt: %2 against %3")
                                                            .arg(drawn[0].rect.width())
                                                            .arg(textsOf(drawn).join(u'|'), expected.join(u'|'))));
    }
    QVERIFY(wrapped > 100);
}

void tst_pagerenderer::theLayoutMeasuresATextAsTheFontDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    // Plain ASCII is measured from its characters and their pairs: kerned pairs, the letters a font
    // may join, every mark, and texts that are not plain ASCII (measured whole).
    QTest::newRow("kerned capitals") << u"AVAWAY LTV To Ty Yo P. F. WA"_qs << 8.0 << false;
    QTest::newRow("kerned capitals, bold") << u"AVAWAY LTV To Ty Yo P. F. WA"_qs << 8.0 << true;
    QTest::newRow("joinable letters") << u"office affluent fjord ffi ffl"_qs << 10.0 << false;
    QTest::newRow("money") << u"1,043,010.00 (25.00) 12.5%"_qs << 7.0 << true;
    QTest::newRow("date and time") << u"11/04/2026 08:00 AM"_qs << 9.0 << false;
    QTest::newRow("marks") << u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"_qs << 8.0 << false;
    QTest::newRow("spaces inside") << u"DELA  CRUZ,   JUAN"_qs << 8.0 << false;
    QTest::newRow("one letter") << u"W"_qs << 11.0 << true;
    QTest::newRow("accented") << u"PEÑA, JOSÉ MARÍA"_qs << 8.0 << false;
    QTest::newRow("Latin-1 letters and signs") << u"ÀÁÂÃÄÅÆÇ ÈÉÊË ÑÒÓÔÕÖØ ÙÚÛÜÝÞß àáâãäåæç ñòóôõöø ùúûüýþÿ"_qs << 9.0
                                                << true;
    QTest::newRow("Latin-1 signs, kerned") << u"¡¿«»°±²³µ¶·¸¹º¼½¾×÷©®¬¯´ ÝA AÝ ÁV VÀ Ty"_qs << 8.0 << false;
    QTest::newRow("no-break space and soft hyphen") << u"STO.\u00a0NIÑO RE\u00adADMITTED"_qs << 8.0 << false;
    QTest::newRow("dash and ellipsis") << u"Ward 3 – Annex…"_qs << 8.0 << true;
}

// The widths the layout reserves are the widths the texts are drawn in.
void tst_pagerenderer::theLayoutMeasuresATextAsTheFontDoes()
{
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    Document doc;
    doc.standardHeader = false;
    doc.standardFooter = false;
    Block b;
    b.kind = Block::Text;
    b.paragraphs << Paragraph{text, Align::Left, pointSize, bold, {}, {}};
    doc.blocks << b;
    const PageRenderer r(doc);
    const QVector<DrawnText> drawn = r.drawnTexts(0);
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn[0].text, text);
    QCOMPARE(layoutWidth(text, pointSize, bold), drawn[0].width);
}

void tst_pagerenderer::aFigureIsNeverBroken_data()
{
    QTest::addColumn<QString>("figure");
    QTest::newRow("money") << "1,043,010,250.75";
    QTest::newRow("a date with its time") << "11/04/2026 08:00 AM";
    QTest::newRow("an admission number") << "000251234567";
    QTest::newRow("a row number") << "#1024";
    QTest::newRow("a date with its month's name") << "September 3, 2026 6:03 PM";
    QTest::newRow("a date with its time, AM without a blank") << "11/04/2026 08:00AM";
    QTest::newRow("a date with its time in small letters") << "11/04/2026 08:00 pm";
    QTest::newRow("a date with a time of the day's 24 hours") << "2026-11-04 20:00";
    QTest::newRow("a time alone") << "8:00 PM";
}

void tst_pagerenderer::aFigureIsNeverBroken()
{
    // The figure's column is given a sliver of the width; it is widened to its widest figure, on one
    // line, and the name beside it, which has the room, wraps instead.
    QFETCH(QString, figure);
    const QString name = QStringLiteral("SANTOS-VILLANUEVA, MARIA CONCEPCION ESPERANZA DE LOS REYES");
    Document doc = tableDocument({{QStringLiteral("Patient"), 3}, {QStringLiteral("Amount"), 0.2, Align::Right}},
                                 {{name, figure}, {QStringLiteral("LIM, TOMAS"), QStringLiteral("5")}});
    doc.page.sizeIn = QSizeF(3.5, 5);
    doc.page.marginIn = 0.25;
    const PageRenderer r(doc);
    const QVector<DrawnText> drawn = drawnCell(r, 0, 1);
    QCOMPARE(textsOf(drawn), QStringList{figure});
    QCOMPARE(drawn[0].pointSize, 8.0);
    // The short figure under it stands in the same column, right-aligned with it.
    const QVector<DrawnText> small = drawnCell(r, 1, 1);
    QCOMPARE(small.size(), 1);
    QCOMPARE(small[0].rect.right(), drawn[0].rect.right());
    QVERIFY(small[0].rect.width() >= drawn[0].width);
    const QStringList nameLines = textsOf(drawnCell(r, 0, 0));
    QVERIFY2(nameLines.size() >= 2, qPrintable(nameLines.join(u'|')));
    QCOMPARE(nameLines.join(u' '), name);
    verifyNothingCut(r);
}

void tst_pagerenderer::aHeadingWrapsAtItsSpaces()
{
    // A narrow column of short codes under a long heading: the heading wraps at its spaces, its words
    // whole ("Accomodation" is never broken), and the other columns give it the room for its longest
    // word; it is drawn on every page the table runs over.
    QVector<QStringList> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QString::number(i + 1), QStringLiteral("PRV"), QStringLiteral("REYES, ANA LIM")});
    Document doc = tableDocument({{QStringLiteral("#"), 0.3}, {QStringLiteral("Accomodation Type Requested"), 0.3},
                                  {QStringLiteral("Patient Name"), 6}},
                                 rows);
    doc.page.sizeIn = QSizeF(4, 6);
    const PageRenderer r(doc);
    QVERIFY(r.pageCount() >= 2);
    for (int p = 0; p < r.pageCount(); ++p) {
        QStringList heading;
        for (const DrawnText& t : r.drawnTexts(p))
            if (t.part == DrawnText::ColumnHeading && t.column == 1)
                heading << t.text;
        QVERIFY2(heading.size() >= 2, qPrintable(heading.join(u'|')));
        QCOMPARE(heading.join(u' '), QStringLiteral("Accomodation Type Requested"));
        QVERIFY(heading.contains(QStringLiteral("Accomodation")));
    }
    verifyNothingCut(r);
}

void tst_pagerenderer::theTypeStepsDownToSevenPointsAtLeast_data()
{
    // Ten columns of amounts and, in some, a long word in a column of its own, on a page made as wide
    // as the amounts and the word would need at a fraction of their width at 8 points.
    QTest::addColumn<double>("amountShare"); // of an amount's width at 8 points, per column
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("wordShare");
    QTest::addColumn<double>("size");      // the type drawn
    QTest::addColumn<bool>("wordBroken");
    const QString word = QStringLiteral("PHILHEALTH-ACCREDITED");
    QTest::newRow("the amounts fit") << 1.02 << QString() << 0.0 << 8.0 << false;
    QTest::newRow("the amounts fit at the least size") << 0.89 << QString() << 0.0 << 7.0 << false;
    QTest::newRow("amounts and a word at the least size") << 0.89 << word << 0.89 << 7.0 << false;
    QTest::newRow("past the least size the word breaks") << 0.89 << word << 0.5 << 7.0 << true;
}

void tst_pagerenderer::theTypeStepsDownToSevenPointsAtLeast()
{
    QFETCH(double, amountShare);
    QFETCH(QString, word);
    QFETCH(double, wordShare);
    QFETCH(double, size);
    QFETCH(bool, wordBroken);
    const QString amount = QStringLiteral("1,234,567.89");
    const int amounts = 10;
    // Their widths at 8 points, as drawn alone on a wide page.
    const Document alone = tableDocument({{QStringLiteral("Amount"), 1}, {QStringLiteral("Plan"), 1}}, {{amount, word}});
    const PageRenderer measured(alone);
    const double amountW = drawnCell(measured, 0, 0).value(0).width;
    const double wordW = word.isEmpty() ? 0 : drawnCell(measured, 0, 1).value(0).width;
    QVERIFY(amountW > 20);
    QCOMPARE(drawnCell(measured, 0, 0).value(0).pointSize, 8.0);

    QVector<ColumnLayout> columns;
    QStringList cells;
    for (int i = 0; i < amounts; ++i) {
        columns.append({QStringLiteral("Amount"), 1, Align::Right});
        cells << amount;
    }
    if (!word.isEmpty()) {
        columns.append({QStringLiteral("Plan"), 1});
        cells << word;
    }
    Document doc = tableDocument(columns, {cells});
    // Each column's text and its padding (five points of it) at that share.
    const double width = amounts * (amountW * amountShare + 5.5) + (word.isEmpty() ? 0 : wordW * wordShare + 5.5);
    doc.page.sizeIn = QSizeF(width / 72 + 2 * doc.page.marginIn, 11);
    const PageRenderer r(doc);
    for (int c = 0; c < amounts; ++c) {
        const QVector<DrawnText> drawn = drawnCell(r, 0, c);
        QCOMPARE(textsOf(drawn), QStringList{amount});
        QCOMPARE(drawn[0].pointSize, size);
    }
    if (!word.isEmpty()) {
        const QStringList lines = textsOf(drawnCell(r, 0, amounts));
        QCOMPARE(lines.join(QString()), word);
        QCOMPARE(lines.size() > 1, wordBroken);
    }
    verifyNothingCut(r);
}

void tst_pagerenderer::aWrappingColumnGivesTheRecordMoreLines()
{
    Document doc = admissionsDocument(3, 0);
    Block& table = doc.blocks[0];
    table.layout[1][1].wrap = true;
    QString remark;
    for (int i = 0; i < 30; ++i)
        remark += QStringLiteral("remark%1 ").arg(i);
    table.lines[2].cells[1] = remark.trimmed(); // the first record's second line
    const PageRenderer r(doc);
    const QStringList texts = r.pageTexts(0);
    // Every word is printed, over several lines of the record, and nothing is cut short.
    const QStringList parts = texts.filter(QStringLiteral("remark"));
    QVERIFY(parts.size() >= 2);
    QCOMPARE(parts.join(QLatin1Char(' ')).split(QLatin1Char(' ')).size(), 30);
    for (const QString& p : parts)
        QVERIFY(!p.endsWith(QChar(0x2026)));
    // The next record follows below the wrapped lines: its number comes after the last of them.
    QVERIFY(texts.indexOf(admission(2)) > texts.indexOf(parts.last()));
}

// A long list repeats a column's texts (its doctors and remarks), some rows holding the very text of
// another, some an equal copy. Every record of the same texts is laid out as the first of them: each
// cell the same lines in the same places of its record, each record as tall; and so is a column of
// texts that never repeat.
void tst_pagerenderer::recordsOfTheSameTextsAreLaidOutAlike()
{
    const QStringList doctors{QStringLiteral("VILLANUEVA, RAMON"), QStringLiteral("SANTOS, ANA MARIA"),
                              QStringLiteral("DELA CRUZ, JUAN")};
    // The first record's remark is the short one.
    const QStringList remarks{
        QStringLiteral("FEVER"),
        QStringLiteral("FOLLOW-UP OF HYPERTENSION WITH DIABETES MELLITUS TYPE 2 AND CHRONIC KIDNEY DISEASE"),
        QStringLiteral("ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION, FOR ADMISSION")};
    const auto copyOf = [](const QString& text) { return QString(text.constData(), text.size()); };
    const auto kindOf = [](int row) { return (row * 7 + row / 5) % 3; };
    QVector<QStringList> rows;
    for (int i = 0; i < 300; ++i) {
        const int k = kindOf(i);
        // Even rows hold the very texts, odd ones copies of them.
        rows << QStringList{QStringLiteral("PATIENT %1").arg(i + 1, 4, 10, QLatin1Char('0')),
                            i % 2 == 0 ? doctors[k] : copyOf(doctors[k]),
                            i % 2 == 0 ? remarks[k] : copyOf(remarks[k])};
    }
    Document doc = tableDocument(
        {{QStringLiteral("Patient"), 1.2}, {QStringLiteral("Doctor"), 0.8}, {QStringLiteral("Remarks"), 0.6}}, rows);
    doc.page.sizeIn = QSizeF(5, 8);
    doc.page.marginIn = 0.25;
    const PageRenderer r(doc);
    verifyNothingCut(r);
    const DrawnCells cells(r);
    const auto topOf = [&cells](int row) { return cells.at(row, 0).value(0).rect.top(); };
    QVector<int> first(3, -1);
    for (int i = 0; i < rows.size(); ++i) {
        const int k = kindOf(i);
        QCOMPARE(textsOf(cells.at(i, 0)), QStringList{rows[i][0]});
        if (first[k] < 0) {
            first[k] = i;
            continue;
        }
        const int f = first[k];
        for (int c = 1; c < 3; ++c) {
            const QVector<DrawnText> mine = cells.at(i, c);
            const QVector<DrawnText> theirs = cells.at(f, c);
            QCOMPARE(textsOf(mine), textsOf(theirs));
            for (int n = 0; n < mine.size(); ++n) {
                QCOMPARE(mine[n].rect.left(), theirs[n].rect.left());
                QCOMPARE(mine[n].rect.width(), theirs[n].rect.width());
                QCOMPARE(mine[n].rect.top() - topOf(i), theirs[n].rect.top() - topOf(f));
            }
        }
        // As tall: the next record starts as far below it, where both are followed on their page.
        if (i + 1 < rows.size() && f + 1 < rows.size() && r.pageOf(0, i) == r.pageOf(0, i + 1) &&
            r.pageOf(0, f) == r.pageOf(0, f + 1))
            QCOMPARE(topOf(i + 1) - topOf(i), topOf(f + 1) - topOf(f));
    }
    // The long remark wraps, the short one does not.
    QCOMPARE(cells.at(first[0], 2).size(), 1);
    QVERIFY(cells.at(first[1], 2).size() >= 2);
    QVERIFY(cells.at(first[2], 2).size() >= 2);
}

void tst_pagerenderer::findMatchesAValueWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("found");      // the page, or -1
    QTest::addColumn<bool>("spansLines"); // no single drawn line holds the text
    const PageRenderer r(wrappedValuesDocument());
    const int remarkPage = r.pageOf(0, 70);
    const int namePage = r.pageOf(0, 71);
    QVERIFY(remarkPage > 0 && remarkPage + 1 < r.pageCount());
    // The last word of the remark's first line and the first of its second.
    const QStringList lines = textsOf(drawnCell(r, 70, 1));
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(u'|')));
    const QString acrossTheWrap =
        lines[0].split(u' ', Qt::SkipEmptyParts).last() + u' ' + lines[1].split(u' ', Qt::SkipEmptyParts).first();
    const QString brokenWord = QStringLiteral("VERYLONGSURNAME-") + QString(120, QLatin1Char('X'));
    QTest::newRow("across the wrap") << acrossTheWrap << 0 << remarkPage << true;
    QTest::newRow("in small letters, blanks doubled")
        << acrossTheWrap.toLower().replace(u' ', QStringLiteral("  ")) << 0 << remarkPage << true;
    QTest::newRow("a word broken inside its column") << brokenWord << 0 << namePage << true;
    QTest::newRow("from a later page, round to the first") << acrossTheWrap << remarkPage + 1 << remarkPage << true;
    QTest::newRow("on one line") << admission(41) << 0 << r.pageOf(0, 1 + 2 * 40 + 3) << false;
    QTest::newRow("nowhere") << QStringLiteral("remark30") << 0 << -1 << false;
    QTest::newRow("blank") << QStringLiteral("  ") << 0 << -1 << false;
}

void tst_pagerenderer::findMatchesAValueWhole()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, found);
    QFETCH(bool, spansLines);
    const PageRenderer r(wrappedValuesDocument());
    if (spansLines)
        for (int p = 0; p < r.pageCount(); ++p)
            for (const QString& drawn : r.pageTexts(p))
                QVERIFY2(!drawn.contains(text.simplified(), Qt::CaseInsensitive), qPrintable(drawn));
    QCOMPARE(r.findText(text, from), found);
}

void tst_pagerenderer::barcodeAndPictureArePainted()
{
    Document doc = admissionsDocument(0, 0);
    doc.blocks.clear();
    Block code;
    code.kind = Block::Barcode;
    code.symbology = QStringLiteral("code128");
    code.barcodeData = QStringLiteral("ADM-000123");
    code.sizeIn = QSizeF(2, 0.5);
    Block qr = code;
    qr.symbology = QStringLiteral("qr");
    qr.humanReadable = false;
    qr.sizeIn = QSizeF(1, 1);
    qr.align = Align::Right;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&buffer, "PNG"));
    Block picture;
    picture.kind = Block::Picture;
    picture.picture = png;
    picture.sizeIn = QSizeF(2, 2); // a 2:1 image fills 2 in by 1 in of it
    doc.blocks << code << qr << picture;

    const PageRenderer r(doc);
    QCOMPARE(r.pageCount(), 1);
    const QStringList body = bodyTexts(r, 0);
    QCOMPARE(body, QStringList{QStringLiteral("ADM-000123")}); // the QR code prints no text

    const double s = 2; // pixels per point
    const QImage page = paintedPage(r, 0, s);
    auto points = [&](const QRect& pixels) {
        return QRectF(pixels.left() / s, pixels.top() / s, pixels.width() / s, pixels.height() / s);
    };
    auto near = [](double a, double b) { return qAbs(a - b) <= 1.5; };
    // The header is centred: the left and right thirds of the page hold the blocks only.
    const QRectF bars = points(bounds(page, QRect(0, 0, int(200 * s), int(300 * s)), isDark));
    // The bars keep a quiet zone of more than ten modules on each side inside the 2 in given them.
    const int modules = testsupport::code128Modules(code.barcodeData);
    const double module = bars.width() / modules;
    QVERIFY2(module >= 72.0 / 300, qPrintable(QString::number(module)));
    QVERIFY2((bars.left() - 36) / module >= 10 && (180 - bars.right()) / module >= 10,
             qPrintable(QStringLiteral("%1 %2 %3").arg(bars.left()).arg(bars.right()).arg(module)));
    QVERIFY2(near(bars.left() - 36, 180 - bars.right()), qPrintable(QStringLiteral("%1 %2").arg(bars.left()).arg(bars.right())));
    QVERIFY2(bars.height() > 36 && bars.height() < 50, qPrintable(QString::number(bars.height()))); // the bars and the text under them
    const QRectF qrCode = points(bounds(page, QRect(int(420 * s), 0, int(192 * s), int(300 * s)), isDark));
    QVERIFY2(near(qrCode.right(), 612 - 36) && near(qrCode.width(), 72) && near(qrCode.height(), 72),
             qPrintable(QStringLiteral("%1 %2 %3").arg(qrCode.right()).arg(qrCode.width()).arg(qrCode.height())));
    QVERIFY(qrCode.top() >= bars.bottom());
    // The picture keeps its proportions: 2 in by 1 in of the 2 in square it was given.
    const QRectF image = points(bounds(page, page.rect(), isRed));
    QVERIFY(near(image.left(), 36) && near(image.width(), 144) && near(image.height(), 72));
    QVERIFY(image.top() >= qrCode.bottom());
}

void tst_pagerenderer::aBarcodeZintRefusesPrintsItsData()
{
    Document doc = admissionsDocument(0, 0);
    doc.blocks.clear();
    Block code;
    code.kind = Block::Barcode;
    code.symbology = QStringLiteral("no-such-symbology");
    code.barcodeData = QStringLiteral("ADM-000123");
    Block tooLong = code;
    tooLong.symbology = QStringLiteral("code39");
    tooLong.barcodeData = QString(200, QLatin1Char('9')); // more than Code 39 holds
    // 277 modules with the quiet zones in half an inch: narrower than a dot at 300 dpi.
    Block tooNarrow = code;
    tooNarrow.symbology = QStringLiteral("code128");
    tooNarrow.barcodeData = QStringLiteral("A1B2C3D4E5F6G7H8J9K0");
    tooNarrow.sizeIn = QSizeF(0.5, 0.3);
    tooNarrow.humanReadable = false; // the data printed is the fallback's, not the text under bars
    doc.blocks << code << tooLong << tooNarrow;
    const PageRenderer r(doc);
    const QStringList body = bodyTexts(r, 0);
    QVERIFY(body.size() > 3);
    QCOMPARE(body[0], QStringLiteral("ADM-000123"));
    // The data Code 39 does not take, then the data of the barcode too narrow to scan, each printed
    // whole as text over as many lines as it needs.
    QCOMPARE(body.mid(1).join(QString()), tooLong.barcodeData + tooNarrow.barcodeData);
    verifyNothingCut(r);
    paintedPage(r, 0, 1); // and painting it is harmless
}

void tst_pagerenderer::textIsTheSameSizeOnEveryDevice()
{
    // The same page painted at the same scale onto devices of different resolutions: the type is
    // as large on each, and the page's texts where the layout put them.
    Document doc = admissionsDocument(2, 0);
    doc.page.marginIn = 1;
    const PageRenderer r(doc);
    QRect first;
    for (int dpi : {72, 96, 300, 1200}) {
        const QImage page = paintedPage(r, 0, 2, dpi);
        const QRect ink = bounds(page, page.rect(), isDark);
        QVERIFY(!ink.isEmpty());
        // Inside the 1 in margins (twice 72 pixels at 2 pixels a point).
        QVERIFY2(page.rect().adjusted(144, 144, -144, -144).contains(ink), qPrintable(QString::number(dpi)));
        if (first.isNull())
            first = ink;
        QVERIFY2(qAbs(ink.top() - first.top()) <= 2 && qAbs(ink.bottom() - first.bottom()) <= 2
                     && qAbs(ink.left() - first.left()) <= 2 && qAbs(ink.right() - first.right()) <= 2,
                 qPrintable(QString::number(dpi)));
    }
}

void tst_pagerenderer::printsEveryPageToADevice()
{
    // The same pages at the PDF writer's resolution and at a screen's: one layout for both.
    const Document doc = admissionsDocument();
    const PageRenderer r(doc);
    for (int dpi : {72, 600}) {
        QByteArray pdf;
        QBuffer out(&pdf);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(dpi);
        QString error;
        QVERIFY2(renderToDevice(doc, writer, &error), qPrintable(error));
        QCOMPARE(writer.pageLayout().fullRectPoints().size(), QSize(612, 792));
        QCOMPARE(writer.pageLayout().margins(), QMarginsF());
        out.close();
        QCOMPARE(int(pdf.count("/Type /Page")) - int(pdf.count("/Type /Pages")), r.pageCount());
    }
}

namespace {

// A PDF of the pages, without the moment it was made; *sheet: its page as it lies, in points.
QByteArray pdfOf(const std::function<bool(QPdfWriter&, QString*)>& render, QSize* sheet)
{
    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(300);
        QString error;
        if (!render(writer, &error))
            return QByteArray("failed: ") + error.toUtf8();
        *sheet = writer.pageLayout().fullRectPoints().size();
    }
    static const QRegularExpression made(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(made).toLatin1();
}

} // namespace

void tst_pagerenderer::printsTheLaidOutPagesAsTheDocument_data()
{
    QTest::addColumn<Document>("doc");
    QTest::addColumn<bool>("readFirst");
    Document landscape = admissionsDocument(30, 12);
    landscape.page.landscape = true;
    landscape.page.sizeIn = QSizeF(8.5, 14);
    QTest::newRow("letter, portrait") << admissionsDocument() << false;
    QTest::newRow("legal, landscape") << landscape << false;
    // The lines of a wrapped cell, made as the pages were read, print as the printer makes them.
    QTest::newRow("wrapped cells, read first") << wrappedValuesDocument() << true;
}

void tst_pagerenderer::printsTheLaidOutPagesAsTheDocument()
{
    // Print and Export PDF of the viewer print the pages it laid out: the same file as a new layout.
    QFETCH(Document, doc);
    QFETCH(bool, readFirst);
    const PageRenderer pages(doc);
    if (readFirst)
        for (int p = 0; p < pages.pageCount(); ++p)
            pages.drawnTexts(p);
    QSize ownSheet, laidOutSheet;
    const QByteArray own = pdfOf([&](QPdfWriter& w, QString* e) { return renderToDevice(doc, w, e); }, &ownSheet);
    const QByteArray laidOut =
        pdfOf([&](QPdfWriter& w, QString* e) { return renderToDevice(pages, w, e); }, &laidOutSheet);
    QVERIFY(own.startsWith("%PDF"));
    QCOMPARE(laidOutSheet, (doc.page.pageIn() * 72).toSize());
    QCOMPARE(ownSheet, laidOutSheet);
    QCOMPARE(int(laidOut.count("/Type /Page")) - int(laidOut.count("/Type /Pages")), pages.pageCount());
    QVERIFY(laidOut == own);
}

void tst_pagerenderer::writesAPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    const Document doc = admissionsDocument();
    QString error;
    QVERIFY2(writePdf(doc, path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(int(pdf.count("/Type /Page")) - int(pdf.count("/Type /Pages")), PageRenderer(doc).pageCount());
    // Nothing is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.pdf")});
}

void tst_pagerenderer::aPdfInAMissingFolderIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/list.pdf"));
    QString error;
    QVERIFY(!writePdf(admissionsDocument(1, 1), path, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("does not exist")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(tst_pagerenderer)
#include "tst_pagerenderer.moc"
