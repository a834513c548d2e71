// The Excel export: the sheet read back from the .xlsx (header lines, headings, group rows, numbers
// as numbers, dates as dates, bold totals, the title as printed), the file's name and the name first
// offered for it, and the messages when the file cannot be written.
#include "platform/report/ExportFile.h"
#include "platform/report/Xlsx.h"

#include "ReportFixture.h"
#include "XlsxRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

#include <cerrno>
#include <unistd.h>

using namespace report;
using namespace reportfixture;
using testsupport::XlsxCell;

// Writes report documents to .xlsx files through writeXlsx, unzips the result and checks its
// cells, styles and number formats by cell reference. Most tests start from admissionsDocument,
// replace the header lines or blocks they are about, save into a temporary folder of their own and
// read the sheet back through Sheet. The tests of file names and of error texts call xlsxFileName,
// exportBaseName and xlsxErrorText directly and write nothing. No state passes from one test to
// another, so the order of the slots does not matter.
class tst_xlsx : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot
    // without the ending runs once for each of its rows. Renaming one of a pair means renaming the
    // other.
    void fileName_data();
    void fileName();
    void writesTheReportInPrintOrder();
    void fieldsAndParagraphs();
    void typedValuesAreTypedCells_data();
    void typedValuesAreTypedCells();
    void aCellInPiecesTakesTheColumnsBesideIt();
    void aTableInStretchesIsOneTableInTheSheet_data();
    void aTableInStretchesIsOneTableInTheSheet();
    void headerLineOfADayIsADate_data();
    void headerLineOfADayIsADate();
    void offeredName_data();
    void offeredName();
    void replacesAnExistingFile();
    void refusals_data();
    void refusals();
    void aReadOnlyFolderIsRefused();
    void closeErrors_data();
    void closeErrors();
};

namespace {

// The parts of a written workbook that the tests ask about, keyed by cell reference such as "B7".
// A reference with no cell gives a default XlsxCell, so a check for a text fails there rather than
// crashing.
struct Sheet {
    QHash<QString, XlsxCell> cells;
    // Style numbers whose font is bold; a cell is bold when its own style number is in this list.
    QList<int> boldStyles;
    // The raw styles.xml, for checks that look for a format code in the text itself.
    QByteArray styles;

    // The reference of the cell holding text ("" when none).
    QString find(const QString& text) const
    {
        // QHash has no fixed order, so a text standing in several cells may give any of them. Look
        // up texts that occur once, or walk the cells and choose, as the test of stretches does
        // for "Name".
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it->text == text)
                return it.key();
        // The empty reference becomes row 0 in rowOf, and no sheet has a row 0. That is why the
        // tests check that a found row is above 0 or above 4 before they count on from it.
        return {};
    }
    // Cuts at the first digit: "D12" has it at index 1, leaving "12" and so row 12. Column letters
    // of any length are skipped.
    static int rowOf(const QString& ref) { return ref.mid(ref.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt(); }
    XlsxCell at(const QString& ref) const { return cells.value(ref); }
    bool bold(const QString& ref) const { return boldStyles.contains(cells.value(ref).style); }
};

// Unzips the file at path once and takes the cells, the bold styles and the raw style sheet from
// the same set of members.
Sheet readBack(const QString& path)
{
    const auto members = testsupport::unzip(path);
    return Sheet{testsupport::xlsxCells(members), testsupport::xlsxBoldStyles(members),
                 members.value(QStringLiteral("xl/styles.xml"))};
}

// A failed open marks the running test as failed but returns from this helper alone, so the caller
// goes on. The file is closed when f goes out of scope, so the content is on disk before the
// caller uses the path.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, which differs from the content the callers expect,
// so a lost file fails the comparison too.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The rule in the table: a name ending in .xlsx in whatever case is left alone, and all others get
// .xlsx added at the end.
void tst_xlsx::fileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "report" << "report.xlsx";
    QTest::newRow("already .xlsx") << "report.xlsx" << "report.xlsx";
    QTest::newRow("capital extension kept") << "REPORT.XLSX" << "REPORT.XLSX";
    QTest::newRow("mixed case kept") << "Census.XlSx" << "Census.XlSx";
    // The other extension is kept and not replaced, so the user's name stays whole in front of the
    // new ending.
    QTest::newRow("another extension") << "report.xls" << "report.xls.xlsx";
    // The "14" after the last dot is part of a date and must survive; cutting at the last dot
    // would give "census.03.xlsx".
    QTest::newRow("dot in the name") << "/tmp/census.03.14" << "/tmp/census.03.14.xlsx";
}

void tst_xlsx::fileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(xlsxFileName(chosen), written);
}

// Follows the sheet from top to bottom, with rows counted from the row of headings. With headings
// in row h, the group header is in h+2, the three records in h+3 to h+8, the footer in h+9, its
// total in h+10 and the next group in h+11.
void tst_xlsx::writesTheReportInPrintOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    QString error;
    // Three patients in the north wing and two in the south, at 1,500 each: the totals checked
    // below are 3 x 1,500 = 4,500 and 5 x 1,500 = 7,500.
    QVERIFY2(writeXlsx(admissionsDocument(3, 2), path, &error), qPrintable(error));
    const Sheet sheet = readBack(path);
    QVERIFY(!sheet.cells.isEmpty());

    // The standard header on top.
    QCOMPARE(sheet.at(QStringLiteral("A1")).text, Hospital);
    QVERIFY(sheet.bold(QStringLiteral("A1")));
    QCOMPARE(sheet.at(QStringLiteral("A2")).text, Address);
    QCOMPARE(sheet.at(QStringLiteral("A3")).text, QStringLiteral("DAILY ADMISSION LIST"));
    QCOMPARE(sheet.at(QStringLiteral("A4")).text, HeaderLine);

    // The headings of both print lines, then the group, its records, its footer and total.
    const int headings = Sheet::rowOf(sheet.find(QStringLiteral("Adm.#")));
    // Rows 1 to 4 hold the standard header, so the headings must come below them. A heading that
    // was not found gives row 0 and fails here as well.
    QVERIFY(headings > 4);
    QCOMPARE(sheet.find(QStringLiteral("Adm.#")), QStringLiteral("A%1").arg(headings));
    QCOMPARE(sheet.find(QStringLiteral("Charges")), QStringLiteral("D%1").arg(headings));
    // A record prints on two lines, so there are two rows of headings; "Address" heads column B of
    // the second one.
    QCOMPARE(sheet.find(QStringLiteral("Address")), QStringLiteral("B%1").arg(headings + 1));
    QVERIFY(sheet.bold(QStringLiteral("D%1").arg(headings)));
    QCOMPARE(sheet.find(QStringLiteral("Station: NORTH WING")), QStringLiteral("A%1").arg(headings + 2));

    // Past the two rows of headings and the row of the group header.
    const int first = headings + 3;
    QCOMPARE(sheet.at(QStringLiteral("A%1").arg(first)).text, QStringLiteral("A-0001"));
    QCOMPARE(sheet.at(QStringLiteral("B%1").arg(first)).text, QStringLiteral("PATIENT 1, JUAN"));
    const XlsxCell charge = sheet.at(QStringLiteral("D%1").arg(first));
    QVERIFY(charge.number);
    // Compared as a number, since the file stores the bare value and not the printed "1,500.00".
    QCOMPARE(charge.text.toDouble(), 1500.0);
    QVERIFY(!sheet.bold(QStringLiteral("D%1").arg(first)));
    QCOMPARE(sheet.at(QStringLiteral("B%1").arg(first + 1)).text, QStringLiteral("1 Mabini Street, Quezon City"));
    QVERIFY(!sheet.at(QStringLiteral("A%1").arg(first)).number); // "A-0001" has no number behind it

    // Three records of two rows each lie between the first record and the footer.
    const int footer = first + 6;
    QCOMPARE(sheet.at(QStringLiteral("A%1").arg(footer)).text, QStringLiteral("Patients in NORTH WING: 3"));
    QCOMPARE(sheet.at(QStringLiteral("B%1").arg(footer + 1)).text, QStringLiteral("Total NORTH WING"));
    const XlsxCell total = sheet.at(QStringLiteral("D%1").arg(footer + 1));
    QVERIFY(total.number);
    QCOMPARE(total.text.toDouble(), 4500.0);
    QVERIFY(sheet.bold(QStringLiteral("D%1").arg(footer + 1)));
    QCOMPARE(sheet.at(QStringLiteral("A%1").arg(footer + 2)).text, QStringLiteral("Station: SOUTH WING"));

    const QString grand = sheet.find(QStringLiteral("Grand total"));
    // The grand total is found by its text, not counted, and must lie below the start of the
    // second group.
    QVERIFY(Sheet::rowOf(grand) > footer + 2);
    QCOMPARE(sheet.at(QStringLiteral("D%1").arg(Sheet::rowOf(grand))).text.toDouble(), 7500.0);
    QCOMPARE(Sheet::rowOf(sheet.find(QStringLiteral("End of report"))), Sheet::rowOf(grand) + 1);
    // Numbers show as printed: thousands separators and two decimals.
    QVERIFY(sheet.styles.contains("formatCode=\"#,##0.00\""));
}

// A block of fields gives one row per field, label in column A and value in column B, under its
// heading. Each paragraph of a text block gets a row of its own in column A.
void tst_xlsx::fieldsAndParagraphs()
{
    Document doc = admissionsDocument(0, 0);
    // Drops the fixture's own body but keeps its title and header lines, so the content still
    // starts below row 4.
    doc.blocks.clear();
    Block fields;
    fields.kind = Block::Fields;
    fields.heading = QStringLiteral("Patient");
    fields.fields = {{QStringLiteral("Name:"), QStringLiteral("SANTOS, MARIA")}, {QStringLiteral("Room:"), QStringLiteral("N-101")}};
    Block text;
    text.kind = Block::Text;
    text.paragraphs = {{QStringLiteral("First paragraph."), Align::Left, 10, false},
                       {QStringLiteral("Second paragraph."), Align::Left, 10, false}};
    doc.blocks << fields << text;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fields.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(doc, path, &error), qPrintable(error));
    const Sheet sheet = readBack(path);
    const int heading = Sheet::rowOf(sheet.find(QStringLiteral("Patient")));
    QVERIFY(heading > 4);
    QCOMPARE(sheet.find(QStringLiteral("Name:")), QStringLiteral("A%1").arg(heading + 1));
    QCOMPARE(sheet.find(QStringLiteral("SANTOS, MARIA")), QStringLiteral("B%1").arg(heading + 1));
    QCOMPARE(sheet.find(QStringLiteral("N-101")), QStringLiteral("B%1").arg(heading + 2));
    const int para = Sheet::rowOf(sheet.find(QStringLiteral("First paragraph.")));
    // The heading and two fields take heading to heading + 2. The text must come after them, but
    // the size of the gap is left open.
    QVERIFY(para > heading + 2);
    QCOMPARE(sheet.find(QStringLiteral("Second paragraph.")), QStringLiteral("A%1").arg(para + 1));
}

void tst_xlsx::typedValuesAreTypedCells_data()
{
    // Where the document holds a typed value, the cell is a number in the report's format; beside
    // it the same printed text with nothing behind it stays a text.
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QVariant>("value");
    // Dates count in days and times in fractions of a day, as in Excel: 11/20/2026 is day 46346,
    // and 06:30 PM is 18.5 of 24 hours, about 0.770833. Both together give 46346.770833.
    QTest::addColumn<double>("serial"); // what the cell holds
    QTest::addColumn<QString>("format");
    QTest::newRow("date") << "11/20/2026" << QVariant(QDate(2026, 11, 20)) << 46346.0 << "mm/dd/yyyy";
    QTest::newRow("date and time") << "11/20/2026 06:30 PM" << QVariant(QDateTime(QDate(2026, 11, 20), QTime(18, 30)))
                                   << 46346.0 + 18.5 / 24 << "mm/dd/yyyy hh:mm AM/PM";
    QTest::newRow("time") << "06:30 PM" << QVariant(QTime(18, 30)) << 18.5 / 24 << "hh:mm AM/PM";
    // The page's mark after an expired day shows in the sheet through the cell's format.
    QTest::newRow("date with a mark after it") << "11/20/2026 *" << QVariant(QDate(2026, 11, 20)) << 46346.0
                                               << "mm/dd/yyyy\" *\"";
    QTest::newRow("count") << "1,250" << QVariant(1250) << 1250.0 << "#,##0";
    QTest::newRow("money") << "1,043,010.50" << QVariant(1043010.5) << 1043010.5 << "#,##0.00";
    // The percent sign is quoted in the format on purpose: a bare % makes Excel show the value
    // times 100, and 33.33 would read 3333.00%.
    QTest::newRow("percent") << "33.33%" << QVariant(33.33) << 33.33 << "#,##0.00\"%\"";
}

// Puts the same typed value in four places: a table cell, a note line, a field and a paragraph.
// All four must come out as number cells with the same value and format.
void tst_xlsx::typedValuesAreTypedCells()
{
    QFETCH(QString, printed);
    QFETCH(QVariant, value);
    QFETCH(double, serial);
    QFETCH(QString, format);
    Document doc = admissionsDocument(0, 0);
    doc.title = QStringLiteral("Daily Hospital Statistics"); // printed as passed, not in capitals
    doc.blocks.clear();
    Block table;
    table.layout = {{{QStringLiteral("Typed"), 1}, {QStringLiteral("Text"), 1}}};
    TableLine line;
    line.cells = {printed, printed};
    // Values run parallel to the cells. The second one is an invalid QVariant, so the same printed
    // text beside the typed cell has to stay a text.
    line.values = {value, QVariant()};
    TableLine note;
    note.kind = TableLine::Note;
    // The whole line as the page prints it; the cells and values below hold the same line in
    // pieces, and the sheet is expected to take those, label in A and figure in B.
    note.text = QStringLiteral("Total: ") + printed;
    note.cells = {QStringLiteral("Total:"), printed};
    note.values = {QVariant(), value};
    table.lines << line << note;
    Block fields;
    fields.kind = Block::Fields;
    fields.fields = {{QStringLiteral("Figure"), printed}};
    fields.fieldValues = {value};
    Block text;
    text.kind = Block::Text;
    // As with the note, the paragraph carries its full text for the page and its pieces with their
    // values for the sheet.
    Paragraph summary{QStringLiteral("Summary: ") + printed};
    summary.pieces = {QStringLiteral("Summary:"), printed};
    summary.values = {QVariant(), value};
    text.paragraphs = {summary};
    doc.blocks << table << fields << text;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(doc, path, &error), qPrintable(error));
    const auto members = testsupport::unzip(path);
    const Sheet sheet = readBack(path);
    const QStringList formats = testsupport::xlsxNumberFormats(members);
    QCOMPARE(sheet.at(QStringLiteral("A3")).text, QStringLiteral("Daily Hospital Statistics"));

    // The detail line is the row right under the headings, and the note is the row after it.
    const int row = Sheet::rowOf(sheet.find(QStringLiteral("Typed"))) + 1;
    const int fieldRow = Sheet::rowOf(sheet.find(QStringLiteral("Figure")));
    const int summaryRow = Sheet::rowOf(sheet.find(QStringLiteral("Summary:")));
    // Guards the row numbers before they are used: a "Typed" not found would make row 0 + 1 = 1,
    // and a missing "Figure" or "Summary:" would give 0.
    QVERIFY(row > 4 && fieldRow > row && summaryRow > fieldRow);
    for (const QString& ref : {QStringLiteral("A%1").arg(row), QStringLiteral("B%1").arg(row + 1),
                               QStringLiteral("B%1").arg(fieldRow), QStringLiteral("B%1").arg(summaryRow)}) {
        const XlsxCell cell = sheet.at(ref);
        QVERIFY2(cell.number, qPrintable(ref));
        // Fractions such as 18.5 / 24 have no exact decimal form in the file. A millionth of a day
        // is less than a tenth of a second, well below the minute that is printed.
        QVERIFY2(qAbs(cell.text.toDouble() - serial) < 1e-6, qPrintable(ref + QLatin1Char(' ') + cell.text));
        // The formats are looked up by the cell's style number, so this checks the format this
        // very cell uses, not just that the workbook has it somewhere.
        QCOMPARE(formats.value(cell.style), format);
    }
    QCOMPARE(sheet.at(QStringLiteral("B%1").arg(row)).text, printed);
    QVERIFY(!sheet.at(QStringLiteral("B%1").arg(row)).number);
    QCOMPARE(sheet.at(QStringLiteral("A%1").arg(row + 1)).text, QStringLiteral("Total:"));
}

// A detail cell whose text the document holds in pieces ("Adult 23 / Pedia 0") writes them side by
// side from its own column on, each figure a number cell; a cell after it stands in its own column
// or after the pieces when they reach that far.
void tst_xlsx::aCellInPiecesTakesTheColumnsBesideIt()
{
    Document doc = admissionsDocument(0, 0);
    doc.blocks.clear();
    Block table;
    table.layout = {{{QStringLiteral("Item"), 1}, {QStringLiteral("Patients"), 1}, {QStringLiteral("Room"), 1},
                     {QStringLiteral("Time"), 1}, {QStringLiteral("Note"), 1}}};
    TableLine remaining;
    // Five columns, with the two after the pieces empty. The four pieces take B to E, which
    // reaches the note's own column E, so "closing" has to move on to F.
    remaining.cells = {QStringLiteral("Remaining"), QStringLiteral("Adult 23 / Pedia 0"), QString(), QString(),
                       QStringLiteral("closing")};
    remaining.values = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    // One entry per column from the left; the empty first entry means "Remaining" is not in
    // pieces. The list may end early: the last three columns have no entry here and are written
    // whole.
    remaining.cellPieces = {{}, {QStringLiteral("Adult"), QStringLiteral("23"), QStringLiteral("Pedia"), QStringLiteral("0")}};
    remaining.cellPieceValues = {{}, {QVariant(), QVariant(23), QVariant(), QVariant(0)}};
    TableLine patient;
    // A line without pieces, to show that the shift of "closing" to F holds for its own row alone:
    // "x" must stay in E.
    patient.cells = {QString(), QStringLiteral("CRUZ, ANA"), QStringLiteral("101"), QString(), QStringLiteral("x")};
    patient.values = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    table.lines << remaining << patient;
    doc.blocks << table;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(doc, path, &error), qPrintable(error));
    const Sheet sheet = readBack(path);
    const int row = Sheet::rowOf(sheet.find(QStringLiteral("Remaining")));
    QVERIFY(row > 0);
    // The column letter, then "=" for a text or "#" for a number, then the content: "C#23" is the
    // number 23 in column C.
    const QStringList expected{"A=Remaining", "B=Adult", "C#23", "D=Pedia", "E#0", "F=closing"};
    for (const QString& e : expected) {
        const XlsxCell cell = sheet.at(e.left(1) + QString::number(row));
        QCOMPARE(QString(cell.number ? u'#' : u'=') + cell.text, e.mid(1));
    }
    // The next line keeps its columns: the room code a text under "Room".
    QCOMPARE(sheet.at(QStringLiteral("B%1").arg(row + 1)).text, QStringLiteral("CRUZ, ANA"));
    QCOMPARE(sheet.at(QStringLiteral("C%1").arg(row + 1)).text, QStringLiteral("101"));
    QVERIFY(!sheet.at(QStringLiteral("C%1").arg(row + 1)).number);
    QCOMPARE(sheet.at(QStringLiteral("E%1").arg(row + 1)).text, QStringLiteral("x"));
}

void tst_xlsx::aTableInStretchesIsOneTableInTheSheet_data()
{
    QTest::addColumn<bool>("sameLines"); // the stretch prints the first stretch's lines
    // A row is its filled cells from left to right, joined by blanks; an empty string is a row
    // with nothing in it.
    QTest::addColumn<QStringList>("rows"); // the sheet's rows from the first heading on: "=" text, "#" number
    QTest::newRow("a stretch of the same lines: its cells go on to the right of the first's")
        << true
        << QStringList{"=Name =1 =2 =3 =Sum", "=MEDICINE", "=MEDICINE #1 #2 #5 #8", "=Total #3 #4 #7 #14", "", "=End."};
    // Its lines are not the first's one for one: it is not joined, but written as the page prints it.
    QTest::newRow("a stretch of other lines: under the first, as printed")
        << false
        << QStringList{"=Name =1 =2", "=MEDICINE", "=MEDICINE #1 #2", "=Total #3 #4", "", "=Name =3 =Sum",
                       "=MEDICINE #5 #8", "=Total #7 #14", "", "=End."};
}

// A table the page prints in stretches, days 1 and 2 then day 3 with the sum, is one table in the
// sheet: each row holds its name, every day and the sum side by side.
void tst_xlsx::aTableInStretchesIsOneTableInTheSheet()
{
    QFETCH(bool, sameLines);
    QFETCH(QStringList, rows);
    Document doc = admissionsDocument(0, 0);
    doc.blocks.clear();
    // Builds a line with cells and values side by side; totals are made bold, which the check at
    // the end of the test relies on.
    const auto line = [](TableLine::Kind kind, const QStringList& cells, const QVariantList& values) {
        TableLine l;
        l.kind = kind;
        l.cells = cells;
        l.values = values;
        l.bold = kind == TableLine::Total;
        return l;
    };
    TableLine header;
    header.kind = TableLine::GroupHeader;
    header.text = QStringLiteral("MEDICINE");
    Block first;
    first.layout = {{{QStringLiteral("Name"), 1}, {QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}}};
    first.lines << header << line(TableLine::Detail, {"MEDICINE", "1", "2"}, {QVariant(), 1, 2})
                << line(TableLine::Total, {"Total", "3", "4"}, {QVariant(), 3, 4});
    Block stretch;
    stretch.layout = {{{QStringLiteral("Name"), 1}, {QStringLiteral("3"), 1}, {QStringLiteral("Sum"), 1}}};
    // Without the group header the stretch has two lines against the first block's three, so the
    // lines no longer match and the two must not be joined.
    if (sameLines)
        stretch.lines << header;
    stretch.lines << line(TableLine::Detail, {"MEDICINE", "5", "8"}, {QVariant(), 5, 8})
                  << line(TableLine::Total, {"Total", "7", "14"}, {QVariant(), 7, 14});
    // The index in doc.blocks of the block this one continues, so the first table has to be added
    // to the document first.
    stretch.stretchOf = 0;
    // The one leading column, "Name", repeats the first block's. When joined it is not written
    // again: "5" and "8" land in D and E, right after "1" and "2" in B and C.
    stretch.stretchLead = 1;
    Block text;
    text.kind = Block::Text;
    text.paragraphs = {Paragraph{QStringLiteral("End.")}};
    doc.blocks << first << stretch << text;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stretches.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(doc, path, &error), qPrintable(error));
    const Sheet sheet = readBack(path);
    // The first row of headings.
    int top = 0;
    // When the stretch is not joined, "Name" heads both tables. The cells come in no fixed order,
    // so the smallest row is taken to get the upper one.
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it->text == u"Name" && (top == 0 || Sheet::rowOf(it.key()) < top))
            top = Sheet::rowOf(it.key());
    QVERIFY(top > 0);
    QStringList written;
    for (int row = top; row < top + rows.size(); ++row) {
        QStringList cells;
        // The joined table ends at column E; F is read as well so that a cell written too far to
        // the right shows up in the comparison.
        for (const QChar column : QStringLiteral("ABCDEF")) {
            const XlsxCell cell = sheet.at(column + QString::number(row));
            if (!cell.text.isEmpty())
                cells << QString(cell.number ? u'#' : u'=') + cell.text;
        }
        written << cells.join(u' ');
    }
    QCOMPARE(written, rows);
    // A total's figures from the stretch bold as the total's.
    if (sameLines)
        QVERIFY(sheet.bold(QStringLiteral("E%1").arg(top + 3)));
}

void tst_xlsx::headerLineOfADayIsADate_data()
{
    // A header line that is only the report's day is that day (0: a text as printed).
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("serial");
    // The same serial as in typedValuesAreTypedCells_data, where its day is counted.
    QTest::newRow("the day alone") << "11/20/2026" << 46346.0;
    QTest::newRow("a label before it") << "Date: 11/20/2026" << 0.0;
    QTest::newRow("a period") << "11/01/2026 to 11/20/2026" << 0.0;
    QTest::newRow("a two-digit year") << "11/20/26" << 0.0;
    // It has the shape of a date but is not in the calendar, so it must stay as printed and not
    // roll over into March.
    QTest::newRow("no such day") << "02/30/2026" << 0.0;
}

void tst_xlsx::headerLineOfADayIsADate()
{
    QFETCH(QString, line);
    QFETCH(double, serial);
    Document doc = admissionsDocument(1, 1);
    // The name, address and title take A1 to A3, so the first header line is A4 and the second A5.
    // The second shows that the lines after a date keep their places.
    doc.headerLines = {line, QStringLiteral("Station: ALL")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("header.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(doc, path, &error), qPrintable(error));
    const auto members = testsupport::unzip(path);
    const Sheet sheet = readBack(path);
    const XlsxCell cell = sheet.at(QStringLiteral("A4"));
    // A serial of 0 in the table stands for a line that stays a text.
    QCOMPARE(cell.number, serial > 0);
    if (serial > 0) {
        QCOMPARE(cell.text.toDouble(), serial);
        QCOMPARE(testsupport::xlsxNumberFormats(members).value(cell.style), QStringLiteral("mm/dd/yyyy"));
    } else {
        QCOMPARE(cell.text, line);
    }
    QCOMPARE(sheet.at(QStringLiteral("A5")).text, QStringLiteral("Station: ALL"));
}

// The name offered is the title followed by the day, period, month or year found in the header
// lines, with the slashes of dates turned into dashes, since a file name cannot hold them.
void tst_xlsx::offeredName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headerLines");
    QTest::addColumn<QString>("name");
    QTest::newRow("a day") << "GRAND CENSUS REPORT" << QStringList{"Date: 11/20/2026"}
                           << "GRAND CENSUS REPORT 11-20-2026";
    QTest::newRow("a period") << "ADMISSION LOGBOOK" << QStringList{"From 11/01/2026 to 11/30/2026"}
                              << "ADMISSION LOGBOOK 11-01-2026 to 11-30-2026";
    // The station line holds no day and is passed over; the clock time in the second line must not
    // be taken for part of the date.
    QTest::newRow("the day on a later line") << "CENSUS REPORT - ALL PATIENTS"
                                             << QStringList{"Station: NS1", "For the 24 hours ending 12:00 midnight, 11/20/2026"}
                                             << "CENSUS REPORT - ALL PATIENTS 11-20-2026";
    // Two days in one line are not a period unless "to" or a dash joins them. Here the first one
    // counts and the later 12/15/2026 is left out.
    QTest::newRow("a day read on a later day") << "FINANCIAL STATUS REPORT (DAILY CENSUS)"
                                               << QStringList{"As of 12:00 midnight, 12/10/2026; amounts as of 12/15/2026 02:05 PM"}
                                               << "FINANCIAL STATUS REPORT (DAILY CENSUS) 12-10-2026";
    QTest::newRow("a period with a dash") << "ADMISSION LOGBOOK" << QStringList{"11/01/2026 - 11/30/2026"}
                                          << "ADMISSION LOGBOOK 11-01-2026 to 11-30-2026";
    QTest::newRow("a month") << "MOTHLY STATISTICAL REPORT" << QStringList{"Report Month: November, 2026"}
                             << "MOTHLY STATISTICAL REPORT November 2026";
    QTest::newRow("a year") << "OCCUPANCY RATE REPORT" << QStringList{"For the year 2026"}
                            << "OCCUPANCY RATE REPORT 2026";
    // With no day, month or year in the header lines, the name falls back on the day of printing,
    // which is 03/14/2026 in the fixture.
    QTest::newRow("no day printed: the day printed") << "ROOM STATUS REPORT" << QStringList{"Station: ALL"}
                                                     << "ROOM STATUS REPORT 03-14-2026";
    // Slash, backslash and colon each become one dash and the blank after the colon stays, hence
    // "C- D".
    QTest::newRow("path characters in the title") << "A/B\\C: D" << QStringList{"Date: 11/20/2026"}
                                                  << "A-B-C- D 11-20-2026";
    // The period is already in the title, so nothing is added after it, not even the day of
    // printing.
    QTest::newRow("a title that holds its period") << "Admission Report for 11/01/2026 to 11/30/2026" << QStringList{}
                                                   << "Admission Report for 11-01-2026 to 11-30-2026";
    QTest::newRow("no title: the report's file") << "" << QStringList{"Date: 11/20/2026"}
                                                 << "DailyAdmissionList 11-20-2026";
}

void tst_xlsx::offeredName()
{
    QFETCH(QString, title);
    QFETCH(QStringList, headerLines);
    QFETCH(QString, name);
    Document doc = admissionsDocument(0, 0);
    doc.title = title;
    doc.headerLines = headerLines;
    QCOMPARE(exportBaseName(doc), name);
}

// Writing over an older file must replace its content, keep its permissions and leave nothing else
// in the folder.
void tst_xlsx::replacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    writeFile(path, "an older export");
    // Group read without read for others is an uncommon mix. A new file would seldom get it by
    // default, so finding it afterwards shows that it was carried over.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QString error;
    QVERIFY2(writeXlsx(admissionsDocument(1, 1), path, &error), qPrintable(error));
    QCOMPARE(readBack(path).at(QStringLiteral("A1")).text, Hospital);
    // Qt reports the rights of the current user as separate flags. The test owns the file, so
    // ReadUser and WriteUser come back along with the owner's flags that were set.
    QCOMPARE(QFile::permissions(path),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadUser
                 | QFileDevice::WriteUser);
    // The temporary file is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
}

// Each row makes writeXlsx fail before anything is replaced. The "%1" in a message stands for the
// temporary folder, whose name is known only when the test runs.
void tst_xlsx::refusals_data()
{
    QTest::addColumn<QString>("target");  // relative to a fresh folder
    QTest::addColumn<QString>("blocker"); // a file made first (relative), or ""
    QTest::addColumn<QString>("says");
    QTest::newRow("missing folder") << "gone/list.xlsx" << "" << "the folder \"%1/gone\" does not exist";
    QTest::newRow("folder is a file") << "plain/list.xlsx" << "plain" << "the folder \"%1/plain\" does not exist";
    // LibreOffice marks an open document with a lock file of this name beside it; Excel uses "~$"
    // before the name. The file's presence alone must cause the refusal.
    QTest::newRow("open in LibreOffice") << "list.xlsx" << ".~lock.list.xlsx#" << "is open in another program";
    QTest::newRow("open in Excel") << "list.xlsx" << "~$list.xlsx" << "is open in another program";
}

void tst_xlsx::refusals()
{
    QFETCH(QString, target);
    QFETCH(QString, blocker);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    // The blocker comes first: in "folder is a file" it takes the place of the folder, and the
    // check below then finds no folder to put an older export in.
    if (!blocker.isEmpty())
        writeFile(dir.filePath(blocker), "x");
    if (QFileInfo(path).absoluteDir().exists())
        writeFile(path, "an older export");
    QString error;
    QVERIFY(!writeXlsx(admissionsDocument(1, 1), path, &error));
    // The user must see which file failed, so the full path has to be in the message, in quotes
    // and with the platform's separators.
    QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path))), qPrintable(error));
    // Only the folder messages have a place for the path; calling arg() on a text without one
    // makes Qt print a warning.
    if (says.contains(QLatin1String("%1")))
        says = says.arg(QDir::toNativeSeparators(dir.path()));
    QVERIFY2(error.contains(says), qPrintable(error));
    // An older file stays as it was.
    if (QFileInfo(path).absoluteDir().exists())
        QCOMPARE(contentOf(path), QByteArray("an older export"));
}

void tst_xlsx::aReadOnlyFolderIsRefused()
{
    if (::geteuid() == 0)
        QSKIP("root writes into a read-only folder; closeErrors covers the message");
    QTemporaryDir dir;
    // The folder can be listed and entered but takes no new files, so writing must fail even
    // though the folder exists.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    QString error;
    const bool written = writeXlsx(admissionsDocument(1, 1), path, &error);
    // Given back before the checks: a failing QVERIFY leaves the function at once, and
    // QTemporaryDir needs write access to clear the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(error.contains(QStringLiteral("is not writable")), qPrintable(error));
}

// Pairs an error of libxlsxwriter with the errno left by the system. Where errno is set it decides
// the reason given; where it is 0 the library's error has to supply it.
void tst_xlsx::closeErrors_data()
{
    QTest::addColumn<int>("lxwError");
    QTest::addColumn<int>("sysErrno");
    QTest::addColumn<QString>("says");
    QTest::newRow("file not created, no permission") << int(LXW_ERROR_CREATING_XLSX_FILE) << EACCES
                                                      << "cannot be written: the folder \"/reports\" is not writable.";
    QTest::newRow("file not created, read-only disk") << int(LXW_ERROR_CREATING_XLSX_FILE) << EROFS
                                                       << "the folder \"/reports\" is not writable.";
    QTest::newRow("file not created, folder gone") << int(LXW_ERROR_CREATING_XLSX_FILE) << ENOENT
                                                    << "the folder \"/reports\" does not exist.";
    QTest::newRow("zip write, disk full") << int(LXW_ERROR_ZIP_FILE_OPERATION) << ENOSPC << "cannot be written: the disk is full.";
    QTest::newRow("adding a part, disk full") << int(LXW_ERROR_ZIP_FILE_ADD) << ENOSPC << "the disk is full.";
    // A used-up quota is told to the user as a full disk, the same as ENOSPC.
    QTest::newRow("closing the zip, quota") << int(LXW_ERROR_ZIP_CLOSE) << EDQUOT << "the disk is full.";
    QTest::newRow("temporary file, disk full") << int(LXW_ERROR_CREATING_TMPFILE) << ENOSPC << "the disk is full.";
    QTest::newRow("out of memory") << int(LXW_ERROR_MEMORY_MALLOC_FAILED) << 0 << "there is not enough memory.";
    QTest::newRow("file busy") << int(LXW_ERROR_CREATING_XLSX_FILE) << ETXTBSY << "is open in another program";
    // With errno 0 there is no system reason to give, so the message goes on with the library's
    // own text, which starts with "Zip ".
    QTest::newRow("zip error, no system error") << int(LXW_ERROR_ZIP_FILE_OPERATION) << 0
                                                << "cannot be written: Zip ";
    // An errno without a wording of its own is shown in parentheses as the system's text for it.
    QTest::newRow("other system error") << int(LXW_ERROR_ZIP_FILE_ADD) << EIO << "(Input/output error).";
}

// The codes are passed in, so failures such as a full disk can be checked without causing them.
void tst_xlsx::closeErrors()
{
    QFETCH(int, lxwError);
    QFETCH(int, sysErrno);
    QFETCH(QString, says);
    const QString path = QStringLiteral("/reports/census.xlsx");
    const QString error = xlsxErrorText(lxwError, sysErrno, path);
    QVERIFY2(error.startsWith(QStringLiteral("The file \"/reports/census.xlsx\" ")), qPrintable(error));
    QVERIFY2(error.contains(says), qPrintable(error));
    // Success gives an empty text, so a caller can tell from the text alone whether there was an
    // error.
    QCOMPARE(xlsxErrorText(LXW_NO_ERROR, 0, path), QString());
}

// Supplies main() and runs the slots. The class is declared in this .cpp with Q_OBJECT, so the moc
// output has to be included after it or the program will not link.
QTEST_MAIN(tst_xlsx)
#include "tst_xlsx.moc"
