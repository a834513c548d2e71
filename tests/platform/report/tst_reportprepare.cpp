// Report definitions: what a broken file says, and how rows become groups, totals and sections.
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// Admissions of two days: a group per day, a count and a money total.
SourceResult admissions(const SourceContext& ctx)
{
    // The figures here are traced by hand in the tests below: two rows on 12/01 charging 1,000.00
    // and 2,500.25, one on 12/02 charging 150.50, and two rows with IsNew set. A change to a row
    // changes the totals, counts, sort orders and typed values expected there.
    SourceResult r;
    RowSet set;
    set.columns = {QStringLiteral("Day"), QStringLiteral("IDNum"), QStringLiteral("Name"), QStringLiteral("Charges"),
                   QStringLiteral("IsNew")};
    // The later day comes first here, so the printed order A1, A2, A3 can come only from a table's
    // sort keys.
    set.rows = {
        {QStringLiteral("2026-12-02"), QStringLiteral("A3"), QStringLiteral("CRUZ, ANA"), 150.5, 1},
        {QStringLiteral("2026-12-01"), QStringLiteral("A1"), QStringLiteral("REYES, JO"), 1000.0, 0},
        {QStringLiteral("2026-12-01"), QStringLiteral("A2"), QStringLiteral("SANTOS, LI"), 2500.25, 1},
    };
    // A table without a "rows" entry reads the set named "rows"; a table may name another set, as
    // the stretched report does with "totals".
    r.sets.insert(QStringLiteral("rows"), set);
    // The line is built from the parameters by name, so it shows which value reached which name; a
    // parameter that was not given adds an empty text.
    r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("Period: ") + ctx.text(QStringLiteral("pFrom")) +
                                                       QStringLiteral(" to ") + ctx.text(QStringLiteral("pTo")));
    // A single value beside the rows. It sets the number of copies of the column that repeats by
    // "Days", and prints through {Days} like a field.
    r.values.insert(QStringLiteral("Days"), 3);
    return r;
}

// Two tests edit this text by replacing pieces of it, and a piece that is not found changes
// nothing and reports nothing. Keep the spacing and line break between "source" and "headerLines",
// and the name test_admissions in both places, in step with those tests.
const char* kGood = R"({
  "title": "DAILY TEST LIST",
  "page": {"orientation": "landscape"},
  "params": ["pFrom", "pTo", "pNote"],
  "source": "test_admissions",
  "headerLines": ["{HeaderLine}", {"text": "Note: {pNote}", "when": "pNote"}],
  "sections": [{
    "type": "table",
    "columns": [
      {"id": "id", "heading": "Adm.#", "value": "{IDNum}", "width": 2},
      {"id": "name", "heading": "Patient Name", "value": "{Name}", "width": 5},
      {"id": "charges", "heading": "Charges", "value": "{Charges|money}"},
      {"id": "d{i}", "heading": "{i}", "value": "{IDNum}-{i}", "repeat": "Days"}
    ],
    "sort": ["Day", "IDNum"],
    "groups": [{"by": "{Day|date}", "header": "{Day|date} {Day|dayname}", "footer": ["Admissions: {count}"],
                "totals": "Day total", "tree": true}],
    "totals": {"label": "Grand total", "cells": {"charges": "{sum:Charges|money}"}},
    "footer": ["Admissions: {count}", "New: {count:IsNew}"],
    "empty": "No admissions."
  }],
  "subreports": {
    "Summary": {"params": ["pDate"], "source": "test_admissions", "heading": "Summary of {pDate}",
                "sections": [{"type": "fields", "items": [{"label": "Days", "value": "{Days|count}"}]}]}
  }
})";

// Parses the text anew at each call. The source test_admissions must be registered by then,
// because an unknown source is refused while the definition is read.
Definition good()
{
    return Definition::fromJson(kGood, QStringLiteral("Test.json"));
}

// The values go to the definition's "params" by position: the first is pFrom, the second pTo, the
// third pNote. The clock time is fixed, so nothing in a prepared document depends on the day the
// tests run.
PrepareInput input(const QVariantList& params)
{
    PrepareInput in;
    in.reportName = QStringLiteral("Test.rpt");
    in.params = params;
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("Rizal Avenue");
    in.userName = QStringLiteral("DELA CRUZ, MARIA");
    in.now = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    return in;
}

// Gives the lines of one kind in printed order. A line with a whole text gives that text;
// otherwise its cells are joined by bars, and an empty cell leaves two bars together, as in "Day
// total||3,500.25|||" for six cells.
QStringList texts(const Block& b, TableLine::Kind kind)
{
    QStringList out;
    for (const TableLine& l : b.lines)
        if (l.kind == kind)
            out << (l.text.isEmpty() ? l.cells.join(QLatin1Char('|')) : l.text);
    return out;
}

} // namespace

// The tests feed small JSON definitions and sources registered under test names to prepare(), then
// read the blocks and lines of the document it returns. Sources stay registered from one test to
// the next, so each test uses a name of its own, except those that share test_admissions.
class tst_reportprepare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The broken definitions need no source, but kGood is refused
    // unless this name is known.
    void initTestCase() { registerSource(QStringLiteral("test_admissions"), admissions); }

    void brokenDefinitions_data();
    void brokenDefinitions();
    void missingAndUnreadableFiles();
    void groupsTotalsAndFooters();
    void shortParameterListLeavesFieldsEmpty();
    void noRowsPrintsTheEmptyLine();
    void sourceMessageIsTheWholeBody();
    void subreportsAppendTheirSections();
    void subreportsUseTheRunsReads();
    void aSourceKnowsTheNamesItsDefinitionUses();
    void failingSourceAndCancel();
    void customizedCopyComesFirst();
    void formats_data();
    void formats();
    void aCellTakesEachFieldFromWhereItIs_data();
    void aCellTakesEachFieldFromWhereItIs();
    void labelsAndFiguresComeInPieces_data();
    void labelsAndFiguresComeInPieces();
    void aTextIsReadAsTheMomentItPrints_data();
    void aTextIsReadAsTheMomentItPrints();
    void datesPrintAsTheirPatternsWrite_data();
    void datesPrintAsTheirPatternsWrite();
    void aTableSortsByItsKeys_data();
    void aTableSortsByItsKeys();
    void aTableTooWideForItsPagePrintsInStretches_data();
    void aTableTooWideForItsPagePrintsInStretches();
};

void tst_reportprepare::brokenDefinitions_data()
{
    QTest::addColumn<QByteArray>("json");
    // Holds just a part of the expected message, enough to show that the right rule refused the
    // definition and, where sections are counted, that it named the right place.
    QTest::addColumn<QString>("fault");
    QTest::newRow("not json") << QByteArray("{\"title\": \"X\",\n \"params\": [}") << "it is not valid JSON";
    // Valid JSON, so the parser lets it through; it is refused because its outermost value is a
    // list.
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "it must hold one JSON object";
    // A misspelt key is an error and not an entry to pass over, so a typing mistake can't quietly
    // drop part of a report.
    QTest::newRow("unknown key") << QByteArray(R"({"titel": "X"})") << "unknown entry \"titel\"";
    QTest::newRow("unknown source") << QByteArray(R"({"source": "sp_Nothing"})") << "the source \"sp_Nothing\" is not known";
    QTest::newRow("params not texts") << QByteArray(R"({"params": [1]})") << "\"params\" must be a list of texts";
    QTest::newRow("section type") << QByteArray(R"({"sections": [{"type": "tabel"}]})")
                                  << "section 1 has an unknown type \"tabel\"";
    QTest::newRow("section without type") << QByteArray(R"({"sections": [{"columns": []}]})") << "section 1 has no \"type\"";
    QTest::newRow("table without columns")
        << QByteArray(R"({"sections": [{"type": "table"}]})") << "needs either \"columns\" or \"lines\"";
    QTest::newRow("column without value")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"heading": "A"}]}]})")
        << "section 1, column 1 has no \"value\"";
    // Format names are checked while the definition is read, before there is a row to print.
    QTest::newRow("unknown format")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{AdmDate|tme}"}]}]})")
        << "unknown format \"tme\"";
    QTest::newRow("unclosed brace")
        << QByteArray(R"({"sections": [{"type": "text", "paragraphs": ["Dear {Name"]}]})") << "is not closed";
    // Zero is the nearest value outside the range, which is open at 0.
    QTest::newRow("bad width")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "width": 0}]}]})")
        << "the width must be a number above 0";
    // Without "repeat" a column has no copies to number, so a first copy to start from means
    // nothing.
    QTest::newRow("a stretch of a column that does not repeat")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "from": 17}]}]})")
        << "section 1, column 1: \"from\" is only for a column that repeats";
    // The column repeats here, so the fault can be only the number: 16.5 is not a copy's position.
    QTest::newRow("a stretch that ends at no whole number")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "repeat": "Days", "to": 16.5}]}]})")
        << "section 1, column 1: \"to\" must be a whole number from 1";
    QTest::newRow("the copies that fit of a column that does not repeat")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "fits": 24}]}]})")
        << "section 1, column 1: \"fits\" is only for a column that repeats";
    // "stretch" says how many copies go in a part once the table has more than "fits"; alone it
    // has no limit to act on.
    QTest::newRow("a stretch of copies without the copies that fit")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "repeat": "Days",
                                                                      "stretch": 16}]}]})")
        << "section 1, column 1: \"stretch\" goes with \"fits\"";
    // Stretches of 5 on a page that holds 4 copies would be too wide again.
    QTest::newRow("a stretch longer than the copies that fit")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "repeat": "Days", "fits": 4,
                                                                      "stretch": 5}]}]})")
        << "section 1, column 1: a \"stretch\" holds no more copies than the page \"fits\"";
    // "from" and "to" pick some copies and leave out the rest, while "fits" prints them all over
    // several stretches, so the two can't be combined.
    QTest::newRow("the copies that fit, and a stretch of them")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "repeat": "Days", "fits": 24,
                                                                      "to": 16}]}]})")
        << "section 1, column 1: \"fits\" keeps every copy; it goes without \"from\" and \"to\"";
    // The second column repeats without "fits" and is enough to break the rule: a stretch is cut
    // along a single repeated column.
    QTest::newRow("the copies that fit beside another column that repeats")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}", "repeat": "Days", "fits": 24},
                                                                     {"value": "{B}", "repeat": "Days"}]}]})")
        << "section 1: a table that stretches (\"fits\") has one column that repeats";
    // Here the column stands in "lines", where a record has several print lines of its own; the
    // message then counts the print line as well as the column.
    QTest::newRow("the copies that fit on a record's print line")
        << QByteArray(R"({"sections": [{"type": "table", "lines": [[{"value": "{A}", "repeat": "Days",
                                                                     "fits": 24}]]}]})")
        << "section 1, print line 1, column 1: \"fits\" is only for a table of \"columns\"";
    QTest::newRow("group without by")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}"}], "groups": [{"header": "x"}]}]})")
        << "group 1 has no \"by\"";
    // The first section has nothing above it, which gives the same fault as a section above that
    // is not a table.
    QTest::newRow("columns of a table above none")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}"}], "columnsAsAbove": true}]})")
        << "section 1 takes the columns of the section above, which is not a table";
    // Sections are counted from 1 in messages, so the table under the text is section 2.
    QTest::newRow("columns of a text above")
        << QByteArray(R"({"sections": [{"type": "text", "paragraphs": ["x"]},
                                        {"type": "table", "columns": [{"value": "{A}"}], "columnsAsAbove": true}]})")
        << "section 2 takes the columns of the section above, which is not a table";
    // The section above is a table this time, so only the type of the entry is wrong: 1 is a
    // number in JSON, not a true.
    QTest::newRow("columns of the table above, not a yes or no")
        << QByteArray(R"({"sections": [{"type": "table", "columns": [{"value": "{A}"}]},
                                        {"type": "table", "columns": [{"value": "{A}"}], "columnsAsAbove": 1}]})")
        << "section 2: \"columnsAsAbove\" must be true or false";
    QTest::newRow("page size") << QByteArray(R"({"page": {"size": "Tabloid"}})") << "unknown page size \"Tabloid\"";
    QTest::newRow("orientation") << QByteArray(R"({"page": {"orientation": "sideways"}})") << "unknown orientation";
    QTest::newRow("barcode symbology")
        << QByteArray(R"({"sections": [{"type": "barcode", "value": "{IDNum}", "symbology": "ean99"}]})")
        << "unknown symbology \"ean99\"";
    // Sub-reports are checked along with the report that holds them, before one is opened. Their
    // sections are counted from 1 again, so the message adds the sub-report's name.
    QTest::newRow("subreport section")
        << QByteArray(R"({"subreports": {"Summary": {"sections": [{"type": "chart"}]}}})")
        << "section 1 of sub-report \"Summary\" has an unknown type \"chart\"";
}

// Each row must end in a DefinitionError that carries the name given to fromJson and the expected
// fault.
void tst_reportprepare::brokenDefinitions()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, fault);
    try {
        Definition::fromJson(json, QStringLiteral("/reports/Broken.json"));
        // QFAIL marks the test as failed and leaves the function, so a definition that is read
        // without an error can't pass.
        QFAIL("a broken definition was accepted");
    } catch (const DefinitionError& e) {
        QCOMPARE(e.file, QStringLiteral("/reports/Broken.json"));
        // The whole fault is shown when the part is not found in it, which tells what the reader
        // said instead.
        QVERIFY2(e.fault.contains(fault), qPrintable(e.fault));
        // what() puts the file's name before the fault, so a message shown alone still says which
        // file to mend.
        QVERIFY(QString::fromUtf8(e.what()).startsWith(QStringLiteral("/reports/Broken.json: ")));
    }
}

void tst_reportprepare::missingAndUnreadableFiles()
{
    QTemporaryDir dir;
    try {
        // Neither the file nor its folder "reports" exists in the new temporary folder.
        Definition::load(dir.filePath(QStringLiteral("reports/Missing.json")));
        QFAIL("a missing file was accepted");
    } catch (const DefinitionError& e) {
        QVERIFY(e.fault.contains(QStringLiteral("does not exist")));
    }
    QFile f(dir.filePath(QStringLiteral("Good.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kGood);
    // Closing writes out what QFile still holds in its buffer; load() opens the file by name and
    // would otherwise find it short or empty.
    f.close();
    // The names keep the order they have in the file, which matters because values are matched to
    // them by position.
    QCOMPARE(Definition::load(f.fileName()).params, (QStringList{"pFrom", "pTo", "pNote"}));
}

// Follows one report from its rows to its finished block: header lines, column layout, lines of
// each kind, typed values behind the cells, and the tree. The sections below check the same block
// from these sides, so a change to kGood or to admissions() touches several of them.
void tst_reportprepare::groupsTotalsAndFooters()
{
    // The third value, pNote, is an empty text, and the "when" of the second header line treats
    // that as no note.
    const Document doc = prepare(good(), input({QStringLiteral("12/01/2026"), QStringLiteral("12/02/2026"), QString()}));
    QCOMPARE(doc.title, QStringLiteral("DAILY TEST LIST"));
    QVERIFY(doc.page.landscape);
    QCOMPARE(doc.headerLines, QStringList{QStringLiteral("Period: 12/01/2026 to 12/02/2026")}); // the empty note drops
    QCOMPARE(doc.printedBy, QStringLiteral("DELA CRUZ, MARIA"));
    QCOMPARE(doc.blocks.size(), 1);
    const Block& b = doc.blocks.first();
    // Three fixed columns and one per day of the source's count.
    QCOMPARE(b.layout.size(), 1);
    // The source's Days is 3, so the column "d{i}" becomes three, headed 1, 2 and 3: 3 + 3 = 6.
    QCOMPARE(b.layout.first().size(), 6);
    QCOMPARE(b.layout.first().at(3).heading, QStringLiteral("1"));
    // The definition gives the charges column no alignment, so Right is what prepare() chose for
    // it.
    QCOMPARE(b.layout.first().at(2).align, Align::Right);
    // The header is made from the group's own rows: the stored 2026-12-01 prints once through the
    // date format and once as the name of its day.
    QCOMPARE(texts(b, TableLine::GroupHeader),
             (QStringList{"12/01/2026 Tuesday", "12/02/2026 Wednesday"}));
    QCOMPARE(texts(b, TableLine::Detail),
             (QStringList{"A1|REYES, JO|1,000.00|A1-1|A1-2|A1-3", "A2|SANTOS, LI|2,500.25|A2-1|A2-2|A2-3",
                          "A3|CRUZ, ANA|150.50|A3-1|A3-2|A3-3"}));
    // 1,000.00 + 2,500.25 = 3,500.25 for the first day, and with 150.50 the grand total is
    // 3,650.75. A group gives only its label; the cells it totals are those of the table's
    // "totals".
    QCOMPARE(texts(b, TableLine::Total),
             (QStringList{"Day total||3,500.25|||", "Day total||150.50|||", "Grand total||3,650.75|||"}));
    // {count} counts the rows of the part it closes: 2 and 1 in the groups, and 3 in the table's
    // own footer.
    QCOMPARE(texts(b, TableLine::GroupFooter), (QStringList{"Admissions: 2", "Admissions: 1"}));
    // {count:IsNew} leaves out the row whose IsNew is 0, so it gives 2 of the 3 rows.
    QCOMPARE(texts(b, TableLine::Note), (QStringList{"Admissions: 3", "New: 2"}));
    // Print order: header, rows, totals, footer per group; the grand total and notes last.
    QCOMPARE(b.lines.at(0).kind, TableLine::GroupHeader);
    QCOMPARE(b.lines.at(3).kind, TableLine::Total);
    QCOMPARE(b.lines.at(4).kind, TableLine::GroupFooter);
    // The Excel export gets the number behind a money cell.
    QCOMPARE(b.lines.at(1).values.at(2).toDouble(), 1000.0);
    // A text cell has no typed value. Its place in the list stays, as a null, so that values and
    // cells keep the same positions.
    QVERIFY(b.lines.at(1).values.at(0).isNull());
    QCOMPARE(doc.tree.size(), 2);
    QCOMPARE(doc.tree.at(1).label, QStringLiteral("12/02/2026 Wednesday"));
    // A tree entry holds the position of its group's header among the block's lines; a line added
    // or moved after the tree is made would leave it pointing elsewhere.
    QCOMPARE(b.lines.at(doc.tree.at(1).line).text, doc.tree.at(1).label);
}

void tst_reportprepare::shortParameterListLeavesFieldsEmpty()
{
    // Only the first field filled: the others stay empty and nothing fails; extra values are not used.
    Document doc = prepare(good(), input({QStringLiteral("12/01/2026")}));
    // pTo has no value and prints as nothing, so the line ends after "to "; the note's line drops
    // just as it does for an empty pNote.
    QCOMPARE(doc.headerLines, QStringList{QStringLiteral("Period: 12/01/2026 to ")});
    // The parameters are plain texts here: "a" and "b" are not dates and still print. The fourth
    // value has no name to go to.
    doc = prepare(good(), input({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("urgent"), QStringLiteral("extra")}));
    QCOMPARE(doc.headerLines, (QStringList{"Period: a to b", "Note: urgent"}));
}

void tst_reportprepare::noRowsPrintsTheEmptyLine()
{
    // The set has its columns but no rows. The name is registered before the definition is read,
    // since reading refuses a source it does not know.
    registerSource(QStringLiteral("test_none"), [](const SourceContext&) {
        SourceResult r;
        RowSet set;
        set.columns = {QStringLiteral("Day"), QStringLiteral("IDNum"), QStringLiteral("Name"), QStringLiteral("Charges"),
                       QStringLiteral("IsNew")};
        r.sets.insert(QStringLiteral("rows"), set);
        return r;
    });
    QByteArray json(kGood);
    // The piece reaches as far as "headerLines" so that only the report's own source is replaced;
    // in the sub-report another entry follows the source's name.
    json.replace("\"source\": \"test_admissions\",\n  \"headerLines\"", "\"source\": \"test_none\",\n  \"headerLines\"");
    const Document doc = prepare(Definition::fromJson(json, QStringLiteral("T.json")), input({}));
    // The empty line stands in place of everything else: no grand total of zero and no footer
    // counting 0 admissions.
    QCOMPARE(doc.blocks.first().lines.size(), 1);
    QCOMPARE(doc.blocks.first().lines.first().kind, TableLine::Note);
    QCOMPARE(doc.blocks.first().lines.first().text, QStringLiteral("No admissions."));
    QVERIFY(doc.tree.isEmpty());
}

void tst_reportprepare::sourceMessageIsTheWholeBody()
{
    // A message alone, with no set of rows, is a complete answer from a source.
    registerSource(QStringLiteral("test_invalid"), [](const SourceContext&) {
        SourceResult r;
        r.message = QStringLiteral("Invalid report date");
        return r;
    });
    const Definition def = Definition::fromJson(
        R"({"title": "T", "source": "test_invalid", "sections": [{"type": "table", "columns": [{"value": "{A}"}]}]})",
        QStringLiteral("T.json"));
    const Document doc = prepare(def, input({}));
    // The definition's table is not printed, not even its headings; a single text block takes its
    // place.
    QCOMPARE(doc.blocks.size(), 1);
    QCOMPARE(doc.blocks.first().kind, Block::Text);
    QCOMPARE(doc.blocks.first().paragraphs.first().text, QStringLiteral("Invalid report date"));
}

// prepareSubreport() adds to a document that prepare() has already filled, so the report's own
// block stays first and the sub-report's comes second.
void tst_reportprepare::subreportsAppendTheirSections()
{
    const Definition def = good();
    const PrepareInput in = input({QStringLiteral("12/01/2026"), QStringLiteral("12/02/2026")});
    Document doc = prepare(def, in);
    // The sub-report has its own list of names: the one value here is its pDate, apart from the
    // report's pFrom and pTo.
    prepareSubreport(doc, def, QStringLiteral("Summary"), {QStringLiteral("12/02/2026")}, in);
    QCOMPARE(doc.blocks.size(), 2);
    QCOMPARE(doc.blocks.at(1).kind, Block::Fields);
    QCOMPARE(doc.blocks.at(1).heading, QStringLiteral("Summary of 12/02/2026"));
    // A "fields" section gives pairs of label and printed value, so the number 3 is the text "3"
    // here.
    QCOMPARE(doc.blocks.at(1).fields.first(), qMakePair(QStringLiteral("Days"), QStringLiteral("3")));
    // Names of sub-reports are compared with regard to case, and an unknown one is an error, not
    // an empty part.
    QVERIFY_THROWS_EXCEPTION(PrepareError, prepareSubreport(doc, def, QStringLiteral("summary"), {}, in));
}

void tst_reportprepare::subreportsUseTheRunsReads()
{
    // A report and its sub-reports read a thing once; the next run reads it again.
    int reads = 0;
    const auto source = [&reads](const SourceContext& ctx) {
        // The parameter's value is part of the key, so the same date shares a read and another
        // date gets a new one. The inner function runs only when the key has no result yet, and
        // counts each run.
        const int read = ctx.readOnce<int>(QStringLiteral("census ") + ctx.text(QStringLiteral("pFrom")), [&] { return ++reads; });
        SourceResult r;
        r.values.insert(QStringLiteral("Read"), read);
        return r;
    };
    registerSource(QStringLiteral("test_reads"), source);
    const QByteArray json = R"({"source": "test_reads", "params": ["pFrom"], "headerLines": ["Read {Read}"],
        "subreports": {"Again": {"source": "test_reads", "params": ["pFrom"],
                                 "sections": [{"type": "text", "paragraphs": ["Read {Read}"]}]}}})";
    const Definition def = Definition::fromJson(json, QStringLiteral("Reads.json"));
    const PrepareInput in = input({QStringLiteral("12/01/2026")});
    Document doc = prepare(def, in);
    // The same date as the report's own pFrom gives the same key, so the source is called again
    // but the inner function is not.
    prepareSubreport(doc, def, QStringLiteral("Again"), {QStringLiteral("12/01/2026")}, in);
    prepareSubreport(doc, def, QStringLiteral("Again"), {QStringLiteral("12/02/2026")}, in);
    QCOMPARE(doc.headerLines, QStringList{QStringLiteral("Read 1")});
    QCOMPARE(doc.blocks.at(0).paragraphs.first().text, QStringLiteral("Read 1")); // the same read
    QCOMPARE(doc.blocks.at(1).paragraphs.first().text, QStringLiteral("Read 2")); // another key
    // The same input is used once more, and still the read is new: what was read belongs to one
    // run and does not stay with the input or the definition.
    const Document next = prepare(def, in);
    QCOMPARE(next.headerLines, QStringList{QStringLiteral("Read 3")});
    // Without a run's reads, a source reads every time.
    SourceContext bare;
    // Values and names are two lists matched by position, so both must be filled for ctx.text() to
    // find pFrom.
    bare.params = {QStringLiteral("12/01/2026")};
    bare.paramNames = {QStringLiteral("pFrom")};
    source(bare);
    source(bare);
    // Three reads by the runs above and one for each of the two bare calls, although both ask for
    // the same key.
    QCOMPARE(reads, 5);
}

void tst_reportprepare::aSourceKnowsTheNamesItsDefinitionUses()
{
    // The report's source is told every name of its definition (fields, sort, group, totals, repeats);
    // a sub-report's, those of its own part; a source run outside a definition, none (it makes all).
    QList<std::optional<QSet<QString>>> told;
    // Notes the names it is told and then answers with the usual rows, so the report can be
    // compared with one made by the plain source.
    registerSource(QStringLiteral("test_names"), [&told](const SourceContext& ctx) {
        told.append(ctx.namesUsed);
        return admissions(ctx);
    });
    QByteArray json = kGood;
    // This short piece stands twice in kGood, and replace() changes both, so the report and its
    // sub-report Summary both call the noting source.
    json.replace("\"test_admissions\"", "\"test_names\"");
    const Definition def = Definition::fromJson(json, QStringLiteral("Names.json"));
    const PrepareInput in = input({QStringLiteral("12/01/2026"), QStringLiteral("12/02/2026")});
    Document doc = prepare(def, in);
    prepareSubreport(doc, def, QStringLiteral("Summary"), {QStringLiteral("12/02/2026")}, in);
    QCOMPARE(told.size(), 2);
    // An empty optional means "not told", which is different from a set with no names in it. The
    // checks below look inside the sets, so both must be there first.
    QVERIFY(told.at(0).has_value() && told.at(1).has_value());
    // The names come from different places: Day from the sort and the group, IsNew from the
    // footer's count, Days from the "repeat", pNote from a header line and its "when".
    for (const char* name : {"IDNum", "Name", "Charges", "Day", "IsNew", "Days", "HeaderLine", "pNote"})
        QVERIFY2(told.at(0)->contains(QLatin1String(name)), name);
    // A name that the definition never uses is not in the set, so a source can tell what it may
    // leave out.
    QVERIFY(!told.at(0)->contains(QStringLiteral("Address")));
    QVERIFY(told.at(1)->contains(QStringLiteral("Days")));
    // The sub-report prints only its count of days; the columns of the report around it are not
    // added to its names.
    QVERIFY(!told.at(1)->contains(QStringLiteral("IDNum")));
    QVERIFY(!SourceContext().namesUsed.has_value());
    // What the report prints is what it printed before.
    QCOMPARE(texts(doc.blocks.first(), TableLine::Detail), texts(prepare(good(), in).blocks.first(), TableLine::Detail));
}

void tst_reportprepare::failingSourceAndCancel()
{
    // A source may throw a plain standard exception. prepare() turns it into a PrepareError that
    // adds the source's name and keeps the original words.
    registerSource(QStringLiteral("test_fails"),
                   [](const SourceContext&) -> SourceResult { throw std::runtime_error("no such table: tbPatient"); });
    const Definition def = Definition::fromJson(R"({"source": "test_fails"})", QStringLiteral("T.json"));
    try {
        prepare(def, input({}));
        QFAIL("a failing source was not reported");
    } catch (const PrepareError& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("\"test_fails\" failed: no such table: tbPatient")));
    }
    PrepareInput in = input({});
    // The function is asked while the report is prepared, and false means stop. The source works
    // and has just three rows, so prepare() must ask even in a short report.
    in.progress = [] { return false; };
    QVERIFY_THROWS_EXCEPTION(Cancelled, prepare(good(), in));
}

// Looks the same report up twice, before and after a file of its name appears in the folder
// "customized".
void tst_reportprepare::customizedCopyComesFirst()
{
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    // The report's name ends in .rpt while its definition ends in .json. The path under "reports"
    // is returned although no such file exists here, so finding a name says nothing about the file
    // being there.
    QCOMPARE(findReportFile(QStringLiteral("Statistics.rpt")), dir.path() + QStringLiteral("/reports/Statistics.json"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("customized")));
    QFile f(dir.filePath(QStringLiteral("customized/Statistics.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is left empty: being there is enough for it to be chosen, and its content is not
    // read at this point.
    f.close();
    QCOMPARE(findReportFile(QStringLiteral("Statistics.rpt")), dir.path() + QStringLiteral("/customized/Statistics.json"));
    // The program folder is a setting outside this object, and the temporary folder is deleted
    // when the test ends, so the setting is cleared.
    setProgramFolder(QString());
}

void tst_reportprepare::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    // Rounded to two places, .456 becomes .46; the sign stands before the grouped digits.
    QTest::newRow("money") << QVariant(-1234567.456) << "money" << "-1,234,567.46";
    // The value rounds to zero, and the minus sign goes with it, so "-0.00" is not printed.
    QTest::newRow("money zero") << QVariant(-0.001) << "money" << "0.00";
    // A text that is no number passes through as it is, where turning it into a number would print
    // 0.00.
    QTest::newRow("money text") << QVariant(QStringLiteral("n/a")) << "money" << "n/a";
    QTest::newRow("count") << QVariant(12345) << "count" << "12,345";
    // The value is already in percent and is not multiplied by 100.
    QTest::newRow("percent") << QVariant(85.5) << "percent" << "85.50%";
    QTest::newRow("dec2") << QVariant(3.14159) << "dec2" << "3.14";
    QTest::newRow("stored date") << QVariant(QStringLiteral("2026-02-03 14:05:00")) << "date" << "02/03/2026";
    QTest::newRow("datetime") << QVariant(QStringLiteral("2026-02-03 14:05:00")) << "datetime" << "02/03/2026 02:05 PM";
    // Midnight's hour is written 12 on the twelve-hour clock, so 00:05 is 12:05 AM.
    QTest::newRow("time") << QVariant(QDateTime(QDate(2026, 2, 3), QTime(0, 5))) << "time" << "12:05 AM";
    // The printed form is read month first: 02/03/2026 is February 3, a Tuesday, while March 2
    // would be a Monday.
    QTest::newRow("dayname") << QVariant(QStringLiteral("02/03/2026")) << "dayname" << "Tuesday";
    QTest::newRow("monthyear") << QVariant(QDate(2024, 2, 29)) << "monthyear" << "February 2024";
    // A null prints as nothing whatever the format, here money, so a missing amount does not look
    // like a zero.
    QTest::newRow("null") << QVariant() << "money" << "";
    QTest::newRow("yesno") << QVariant(QStringLiteral("1")) << "yesno" << "Y";
}

void tst_reportprepare::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    // A definition names its format by a word; formatFromName() turns that word into the value
    // formatValue() works with.
    QCOMPARE(formatValue(value, formatFromName(format)), printed);
}

void tst_reportprepare::aCellTakesEachFieldFromWhereItIs_data()
{
    QTest::addColumn<QString>("value");
    // Empty means that the column has no "typed" entry, and the typed value must then come from
    // "value" itself.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cells"); // by IDNum
    // The typed value behind the cell of A1, the first row by IDNum; null where the cell is only
    // text.
    QTest::addColumn<QVariant>("firstTyped");
    const QVariant none;
    QTest::newRow("a column") << "{Name}" << "" << QStringList{"REYES, JO", "SANTOS, LI", "CRUZ, ANA"} << none;
    QTest::newRow("columns and text") << "#{IDNum} {Name}." << ""
                                      << QStringList{"#A1 REYES, JO.", "#A2 SANTOS, LI.", "#A3 CRUZ, ANA."} << none;
    // Days is no column of the rows, so the source's single value is used, the same in each row.
    // The cell is made of two fields and so has no typed value.
    QTest::newRow("a value of the source") << "{IDNum}/{Days|count}" << "" << QStringList{"A1/3", "A2/3", "A3/3"}
                                           << none;
    QTest::newRow("a parameter") << "{pNote} {IDNum}" << "" << QStringList{"VIP A1", "VIP A2", "VIP A3"} << none;
    // An unknown name adds nothing to the cell; it is not an error and its braces are not printed.
    QTest::newRow("a name found nowhere") << "{IDNum}{NoSuchName}" << "" << QStringList{"A1", "A2", "A3"} << none;
    QTest::newRow("text alone") << "Adm." << "" << QStringList{"Adm.", "Adm.", "Adm."} << none;
    QTest::newRow("a money column") << "{Charges|money}" << ""
                                    << QStringList{"1,000.00", "2,500.25", "150.50"} << QVariant(1000.0);
    // The column holds the text 2026-12-01; the date format makes a real date of it, not just
    // another text.
    QTest::newRow("a day column") << "{Day|date}" << ""
                                  << QStringList{"12/01/2026", "12/01/2026", "12/02/2026"}
                                  << QVariant(QDate(2026, 12, 1));
    // The cell prints the name and carries the amount, so the number behind a cell need not be the
    // one it shows.
    QTest::newRow("typed from another column") << "{Name}" << "{Charges|money}"
                                               << QStringList{"REYES, JO", "SANTOS, LI", "CRUZ, ANA"}
                                               << QVariant(1000.0);
    QTest::newRow("typed from a value") << "{Name}" << "{Days|count}"
                                        << QStringList{"REYES, JO", "SANTOS, LI", "CRUZ, ANA"} << QVariant(3);
    QTest::newRow("typed from a parameter") << "{IDNum}" << "{pTo|date}" << QStringList{"A1", "A2", "A3"}
                                            << QVariant(QDate(2026, 12, 2));
    // The printed value alone would give a number, but the "typed" entry goes first, and with a
    // word after its field it gives none.
    QTest::newRow("typed of more than a field") << "{Charges|money}" << "{Charges|money} each" << QStringList{"1,000.00", "2,500.25", "150.50"} << none;
}

// A detail cell's field is a column of the rows, else a value of the source, a parameter or nothing;
// its typed value too.
void tst_reportprepare::aCellTakesEachFieldFromWhereItIs()
{
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(QStringList, cells);
    QFETCH(QVariant, firstTyped);
    QJsonObject column{{"id", "c"}, {"value", value}};
    // The entry is left out, not set to an empty text, so these rows try a column that has no
    // "typed" at all.
    if (!typed.isEmpty())
        column.insert(QStringLiteral("typed"), typed);
    // Sorted by IDNum, so the lines come as A1, A2, A3 and the first typed value belongs to A1.
    const QJsonObject table{{"type", "table"}, {"columns", QJsonArray{column}}, {"sort", QJsonArray{"IDNum"}}};
    const QJsonObject json{{"params", QJsonArray{"pFrom", "pTo", "pNote"}}, {"source", "test_admissions"},
                           {"sections", QJsonArray{table}}};
    const Definition def = Definition::fromJson(QJsonDocument(json).toJson(), QStringLiteral("Cells.json"));
    const Document doc = prepare(def, input({u"12/01/2026"_qs, u"12/02/2026"_qs, u"VIP"_qs}));
    QStringList printed;
    QVariantList values;
    for (const TableLine& l : doc.blocks.first().lines)
        if (l.kind == TableLine::Detail) {
            printed << l.cells.join(u'|');
            // value(0) gives a null when the line has no typed values at all, so the test accepts
            // a missing list as well as a null in it.
            values << l.values.value(0);
        }
    // Checked first because a failure leaves the function: three printed cells mean that the list
    // of values has a first entry.
    QCOMPARE(printed, cells);
    QCOMPARE(values.first(), firstTyped);
}

void tst_reportprepare::labelsAndFiguresComeInPieces_data()
{
    // A footer line (over the three rows: 3 admissions, 2 new, 3,650.75 charged) or a detail cell's
    // typed line (of the first row: A1, 1,000.00, not new), and the pieces the sheet gets; a typed
    // piece is written "=value".
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");
    // In {count|count} the first word is the number of rows and the second the format. The colon
    // stays with its label and the space between the pieces is dropped.
    QTest::newRow("a label with its colon") << "footer" << "Admissions: {count|count}"
                                            << QStringList{"Admissions:", "=3"};
    // Here "ICU total:" is followed by another label, so it is a heading and becomes a piece apart
    // from "beds". The wide spaces between the pairs are not kept.
    QTest::newRow("labels of a list apart from its heading")
        << "footer" << "ICU total: beds {count|count}    new {count:IsNew|count}    charged {sum:Charges|money}"
        << QStringList{"ICU total:", "beds", "=3", "new", "=2", "charged", "=3650.75"};
    // The comma only separates the pairs and goes into no piece.
    QTest::newRow("pairs after a comma") << "footer" << "ICU: patients {count|count}, days {Days|count}"
                                         << QStringList{"ICU:", "patients", "=3", "days", "=3"};
    // The parentheses and the slash separate pairs as the comma does, and are dropped too.
    QTest::newRow("pairs in parentheses after a slash")
        << "footer" << "Patients: {count|count} (new {count:IsNew|count} / days {Days|count})"
        << QStringList{"Patients:", "=3", "new", "=2", "days", "=3"};
    // These parentheses belong to the heading and stay in it, and the hyphen does not split
    // "patient-days".
    QTest::newRow("a heading with parentheses and hyphenated labels")
        << "footer" << "New (not counted above): admissions {count:IsNew|count}, patient-days {Days|count}"
        << QStringList{"New (not counted above):", "admissions", "=2", "patient-days", "=3"};
    // "old" is filled from Days, so it shows 3 and not the 1 that counting the rows would give.
    QTest::newRow("labels with colons inside parentheses")
        << "footer" << "Admissions: {count|count} (new: {count:IsNew|count}, old: {Days|count})"
        << QStringList{"Admissions:", "=3", "new:", "=2", "old:", "=3"};
    // Words follow the last figure, so the line is no list of labels with their figures. No pieces
    // are made and only the whole text remains.
    QTest::newRow("figures inside a sentence stay in it")
        << "footer" << "There were {count|count} admissions in {Days|count} days." << QStringList{};
    QTest::newRow("a figure before its noun stays in the text")
        << "footer" << "Of which {count:IsNew|count} new" << QStringList{};
    // The row of A1 has IsNew 0. A zero is still a figure and gets its typed piece, unlike a
    // missing value.
    QTest::newRow("a cell's typed line") << "cell" << "Charges {Charges|money} / new {IsNew|count}"
                                         << QStringList{"Charges", "=1000", "new", "=0"};
    // The field is found nowhere and prints nothing, so there is no figure, and the label alone
    // makes no piece.
    QTest::newRow("a cell's typed line with nothing to type") << "cell" << "Adult {NoSuchName|count}"
                                                              << QStringList{};
    // The cell prints A1 while its typed line would read "Charges 1,000.00 / new 0". Pieces are
    // made only when they say the same as the printed cell.
    QTest::newRow("a typed line that is not what the cell prints")
        << "other cell" << "Charges {Charges|money} / new {IsNew|count}" << QStringList{};
}

// What the sheet gets of a line of labels and figures: each label and each figure a piece of its own,
// the figures typed; a sentence stays whole.
void tst_reportprepare::labelsAndFiguresComeInPieces()
{
    QFETCH(QString, where);
    QFETCH(QString, line);
    // True for both "cell" and "other cell"; they differ only in what the column prints, set on
    // the next line.
    QFETCH(QStringList, pieces);
    // A cell prints its typed line, or (the other cell) the admission's number.
    const bool cell = where != u"footer";
    QJsonObject column{{"id", "c"}, {"value", where == u"cell" ? line : u"{IDNum}"_qs}};
    QJsonObject table{{"type", "table"}, {"sort", QJsonArray{"IDNum"}}};
    // The line under test goes either to the column's "typed" entry or to the table's footer,
    // never to both.
    if (cell)
        column.insert(QStringLiteral("typed"), line);
    else
        table.insert(QStringLiteral("footer"), QJsonArray{line});
    table.insert(QStringLiteral("columns"), QJsonArray{column});
    const QJsonObject json{{"params", QJsonArray{"pFrom", "pTo", "pNote"}}, {"source", "test_admissions"},
                           {"sections", QJsonArray{table}}};
    const Document doc = prepare(Definition::fromJson(QJsonDocument(json).toJson(), QStringLiteral("Pieces.json")),
                                 input({}));
    const QVector<TableLine>& lines = doc.blocks.first().lines;
    // With the sort by IDNum the first line is the row of A1, and the footer comes after the rows
    // as the last line.
    const TableLine& l = cell ? lines.first() : lines.last();
    QCOMPARE(l.kind, cell ? TableLine::Detail : TableLine::Note);
    // The pieces are kept in different places: a detail line has a list for each of its cells,
    // while a footer line puts them in its own cells and values and keeps the whole line in its
    // text.
    QStringList cells = cell ? l.cellPieces.value(0) : l.cells;
    const QVariantList values = cell ? l.cellPieceValues.value(0) : l.values;
    // Labels have a null value, so the two lists have equal length and the loop below can read
    // both by one position.
    QCOMPARE(values.size(), cells.size());
    // Writes a figure as "=" and up to 12 digits without trailing zeros: 1000.0 becomes "=1000"
    // and 3650.75 stays "=3650.75". A null marks a label, which is left as it is.
    for (int i = 0; i < cells.size(); ++i)
        if (!values.at(i).isNull())
            cells[i] = u'=' + QString::number(values.at(i).toDouble(), 'g', 12);
    QCOMPARE(cells, pieces);
    // The page prints the line whole.
    if (where == u"other cell")
        QCOMPARE(l.cells.first(), QStringLiteral("A1"));
    else if (cell)
        QCOMPARE(l.cells.first().trimmed(), pieces.isEmpty() ? QStringLiteral("Adult") : QStringLiteral("Charges 1,000.00 / new 0"));
    else
        QVERIFY(!l.text.isEmpty());
}

void tst_reportprepare::aTextIsReadAsTheMomentItPrints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment"); // invalid: no moment
    const QDateTime none;
    // A day without a time is read as its midnight.
    QTest::newRow("a printed day") << "12/05/2026" << QDateTime(QDate(2026, 12, 5), QTime(0, 0));
    QTest::newRow("a printed day among spaces") << " 02/29/2024 " << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    // February has no 30th; the text is refused and not carried over to March 2.
    QTest::newRow("a printed day that does not exist") << "02/30/2026" << none;
    // There is no second try with the day first, which would make it January 13.
    QTest::newRow("a month that does not exist") << "13/01/2026" << none;
    QTest::newRow("a printed day with a letter") << "12/0x/2026" << none;
    QTest::newRow("a printed day and time") << "12/05/2026 10:11 PM" << QDateTime(QDate(2026, 12, 5), QTime(22, 11));
    QTest::newRow("a printed day and time with seconds")
        << "12/05/2026 10:11:12 AM" << QDateTime(QDate(2026, 12, 5), QTime(10, 11, 12));
    QTest::newRow("a stored moment") << "2026-12-05 23:04:05" << QDateTime(QDate(2026, 12, 5), QTime(23, 4, 5));
    QTest::newRow("a stored day") << "2026-12-05" << QDateTime(QDate(2026, 12, 5), QTime(0, 0));
    QTest::newRow("a word") << "CONFINED" << none;
    // The text must be a moment from end to end, apart from spaces around it; a date inside other
    // words is not picked out.
    QTest::newRow("a word before a day") << "Discharged 12/05/2026" << none;
}

// The typed value of a text a source printed (the discharge day of a list, "CONFINED" while the
// patient stays): the moment it writes in any of the forms the program prints or stores, else none.
void tst_reportprepare::aTextIsReadAsTheMomentItPrints()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    QCOMPARE(toDateTime(text), moment);
    // The column's type is a date, so a text with a time keeps just its day: 12/05/2026 10:11 PM
    // gives 12/05/2026. A text that is no moment gives a null.
    const QVariant typedDay = moment.isValid() ? QVariant(moment.date()) : QVariant();
    const QJsonObject column{{"id", "c"}, {"value", "{pNote}"}, {"typed", "{pNote|date}"}};
    const QJsonObject table{{"type", "table"}, {"columns", QJsonArray{column}}, {"sort", QJsonArray{"IDNum"}}};
    const QJsonObject json{{"params", QJsonArray{"pFrom", "pTo", "pNote"}}, {"source", "test_admissions"},
                           {"sections", QJsonArray{table}}};
    const Definition def = Definition::fromJson(QJsonDocument(json).toJson(), QStringLiteral("Typed.json"));
    // The text goes in as pNote, a parameter, so the same typed value stands behind the cell of
    // each row.
    const Document doc = prepare(def, input({u"12/01/2026"_qs, u"12/02/2026"_qs, text}));
    for (const TableLine& l : doc.blocks.first().lines)
        if (l.kind == TableLine::Detail)
            QCOMPARE(l.values.value(0), typedDay);
}

void tst_reportprepare::datesPrintAsTheirPatternsWrite_data()
{
    QTest::addColumn<QDateTime>("at");
    const QDate day(2026, 2, 3);
    QTest::newRow("midnight") << QDateTime(day, QTime(0, 0));
    // The patterns have no seconds, and 59 of them do not round the minute up: this prints as
    // 12:05 AM.
    QTest::newRow("past midnight") << QDateTime(day, QTime(0, 5, 59));
    QTest::newRow("before noon") << QDateTime(day, QTime(11, 59));
    QTest::newRow("noon") << QDateTime(day, QTime(12, 0));
    QTest::newRow("after noon") << QDateTime(day, QTime(13, 7));
    QTest::newRow("last minute") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    QTest::newRow("a leap day") << QDateTime(QDate(2024, 2, 29), QTime(9, 30));
    // 1000 and 9999 are the ends of the range in which the stored form yyyy-MM-dd has a year of
    // exactly four digits.
    QTest::newRow("first year of four digits") << QDateTime(QDate(1000, 1, 1), QTime(1, 0));
    QTest::newRow("last year of four digits") << QDateTime(QDate(9999, 12, 31), QTime(22, 0));
    // This year and the next one fall outside that range; the value expected is still what Qt
    // itself writes.
    QTest::newRow("a year of three digits") << QDateTime(QDate(999, 10, 4), QTime(14, 0));
    QTest::newRow("a year of five digits") << QDateTime(QDate(10000, 1, 2), QTime(3, 0));
}

// A day and time print as Qt writes their patterns, whether the value is a date, a date and time, or
// the stored text of one.
void tst_reportprepare::datesPrintAsTheirPatternsWrite()
{
    QFETCH(QDateTime, at);
    // The locale is fixed so that the wanted AM and PM do not change with the machine the test
    // runs on.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString day = at.toString(QStringLiteral("MM/dd/yyyy"));
    const QString dayAndTime = english.toString(at, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // Without a format the type of the value decides: a date and time prints both, and the plain
    // date on the next line prints no time.
    QCOMPARE(formatValue(at, Format::None), at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
    QCOMPARE(formatValue(at.date(), Format::None), at.date().toString(QStringLiteral("MM/dd/yyyy")));
    QCOMPARE(formatValue(at, Format::Date), day);
    QCOMPARE(formatValue(at, Format::DateTime), dayAndTime);
    QCOMPARE(formatValue(at.date(), Format::Date), day);
    // Outside these years the stored text is not tried, since its year would not have four plain
    // digits.
    if (at.date().year() >= 1000 && at.date().year() <= 9999) {
        const QString stored = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(formatValue(stored, Format::Date), day);
        QCOMPARE(formatValue(stored, Format::DateTime), dayAndTime);
    }
}

void tst_reportprepare::aTableSortsByItsKeys_data()
{
    // Each row: the value V, the value W and its number; the numbers in the order printed.
    QTest::addColumn<QStringList>("keys");
    // Each row is a list in the order V, W, Id, the columns that the test's source declares.
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("expected");
    const auto row = [](const QVariant& v, const QVariant& w, int id) { return QVariantList{v, w, id}; };
    const QVariant none;
    const QDate d(2026, 11, 4);
    // "A" and "a" are equal once case is set aside, so rows 2 and 3 keep their order, and so do 1
    // and 4. The sort must be stable for this.
    QTest::newRow("texts without regard to case, equal ones as they came")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(u"b"_qs, none, 1), row(u"A"_qs, none, 2), row(u"a"_qs, none, 3), row(u"B"_qs, none, 4)}
        << u"2 3 1 4"_qs;
    // Folded, the texts are ñ, n, ñ, o and na. They compare by character code, and ñ comes after o
    // there, so the rows with ñ go last and not beside n.
    QTest::newRow("texts with letters beyond ASCII, by their folded letters")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(u"ñ"_qs, none, 1), row(u"N"_qs, none, 2), row(u"Ñ"_qs, none, 3), row(u"o"_qs, none, 4),
                               row(u"NA"_qs, none, 5)}
        << u"2 5 4 1 3"_qs;
    QTest::newRow("NULL first") << QStringList{u"V"_qs}
                                << QList<QVariantList>{row(3, none, 1), row(none, none, 2), row(1, none, 3)}
                                << u"2 3 1"_qs;
    // The four rows hold an int, a 64-bit integer, a double and an unsigned number; by value they
    // are 1, 2, 2.5 and 10, whatever their types.
    QTest::newRow("numbers of every kind by their value")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(10, none, 1), row(qlonglong(2), none, 2), row(2.5, none, 3), row(uint(1), none, 4)}
        << u"4 2 3 1"_qs;
    // As texts "10" comes before "9", because "1" is less than "9"; by value the order would be
    // the other way round.
    QTest::newRow("a number beside a text: both as texts")
        << QStringList{u"V"_qs} << QList<QVariantList>{row(10, none, 1), row(u"9"_qs, none, 2)} << u"1 2"_qs;
    // A plain date counts as its midnight, so row 2 falls between 23:00 of the day before and
    // 08:00 of its own day.
    QTest::newRow("days and moments together, by the moment")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(QDateTime(d, QTime(8, 0)), none, 1), row(d, none, 2),
                               row(QDateTime(d.addDays(-1), QTime(23, 0)), none, 3), row(d.addDays(1), none, 4)}
        << u"3 2 1 4"_qs;
    // 09:00 at an offset of one hour is 08:00 UTC, which is earlier than 08:30 UTC although its
    // clock time is later.
    QTest::newRow("moments in another time's offset")
        << QStringList{u"V"_qs}
        << QList<QVariantList>{row(QDateTime(d, QTime(9, 0), Qt::OffsetFromUTC, 3600), none, 1),
                               row(QDateTime(d, QTime(8, 30), Qt::UTC), none, 2)}
        << u"1 2"_qs;
    // The minus belongs to V alone: rows with V 2 come first, and within equal V the W still
    // ascends, y before z and a before b.
    QTest::newRow("descending, then by the second key")
        << QStringList{u"-V"_qs, u"W"_qs}
        << QList<QVariantList>{row(1, u"b"_qs, 1), row(2, u"z"_qs, 2), row(1, u"a"_qs, 3), row(2, u"y"_qs, 4)}
        << u"4 2 3 1"_qs;
    // The middle row has only its V. Its missing W sorts first like a null, and its missing Id
    // prints as an empty cell, which is why the expected text begins with a space.
    QTest::newRow("a short row") << QStringList{u"W"_qs}
                                 << QList<QVariantList>{row(1, u"b"_qs, 1), QVariantList{2}, row(3, u"a"_qs, 3)}
                                 << u" 3 1"_qs;
}

// A table's sort keys order its lines, whatever order the source gave.
void tst_reportprepare::aTableSortsByItsKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, expected);
    // The rows are captured by copy because the registered source outlives this call. The name is
    // registered again for each data row, and the newest source is the one that must answer.
    registerSource(QStringLiteral("test_sorted"), [rows](const SourceContext&) {
        SourceResult r;
        RowSet set;
        set.columns = {QStringLiteral("V"), QStringLiteral("W"), QStringLiteral("Id")};
        set.rows = rows;
        r.sets.insert(QStringLiteral("rows"), set);
        return r;
    });
    const QJsonObject table{{"type", "table"},
                            {"columns", QJsonArray{QJsonObject{{"id", "id"}, {"value", "{Id}"}}}},
                            {"sort", QJsonArray::fromStringList(keys)}};
    const QJsonObject json{{"source", "test_sorted"}, {"sections", QJsonArray{table}}};
    const Document doc =
        prepare(Definition::fromJson(QJsonDocument(json).toJson(), QStringLiteral("Sorted.json")), input({}));
    // The table has one column, so each line's text is just its Id, and joining them shows the
    // order.
    QCOMPARE(texts(doc.blocks.first(), TableLine::Detail).join(u' '), expected);
}

void tst_reportprepare::aTableTooWideForItsPagePrintsInStretches_data()
{
    // A matrix of days with a table of totals under it, its days at most 4 to a page, by 2 when they
    // are more. Each block: its headings; the block of its table's first stretch (-1: none); the
    // table above whose columns it takes (-1: none).
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<int>>("stretchOf");
    QTest::addColumn<QList<int>>("columnsOf");
    // Three sections give three blocks. The text prints as "-", and block 1, the totals, takes its
    // columns from block 0.
    QTest::newRow("one day: whole") << 1 << QStringList{"Name 1 Sum", "Name 1 Sum", "-"} << QList<int>{-1, -1, -1}
                                    << QList<int>{-1, 0, -1};
    // Four copies against a "fits" of 4: the limit itself still fits, so nothing is split.
    QTest::newRow("as many days as fit: whole")
        << 4 << QStringList{"Name 1 2 3 4 Sum", "Name 1 2 3 4 Sum", "-"} << QList<int>{-1, -1, -1}
        << QList<int>{-1, 0, -1};
    // Five days are cut as 1-2, 3-4 and 5, each followed by its part of the totals. Blocks 2 and 4
    // are therefore later stretches of 0, blocks 3 and 5 of 1, and each totals block takes the
    // columns of the block just above it.
    QTest::newRow("a day more: stretches of 2, the sum after the last")
        << 5 << QStringList{"Name 1 2", "Name 1 2", "Name 3 4", "Name 3 4", "Name 5 Sum", "Name 5 Sum", "-"}
        << QList<int>{-1, -1, 0, 1, 0, 1, -1} << QList<int>{-1, 0, -1, 2, -1, 4, -1};
    // The sum does not count against the stretch: the last one holds its two days and the sum as
    // well.
    QTest::newRow("an even count: the last stretch full")
        << 6 << QStringList{"Name 1 2", "Name 1 2", "Name 3 4", "Name 3 4", "Name 5 6 Sum", "Name 5 6 Sum", "-"}
        << QList<int>{-1, -1, 0, 1, 0, 1, -1} << QList<int>{-1, 0, -1, 2, -1, 4, -1};
}

// A table whose repeated column has more copies than its page fits prints as stretches one under the
// other, the table under it that takes its columns stretched with it; the heading, the viewer's tree
// and the empty line go with the first stretch, and each later stretch names the first.
void tst_reportprepare::aTableTooWideForItsPagePrintsInStretches()
{
    QFETCH(int, days);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, stretchOf);
    QFETCH(QList<int>, columnsOf);
    registerSource(QStringLiteral("test_days"), [days](const SourceContext&) {
        SourceResult r;
        RowSet set;
        // The rows have six day columns whatever Days says, so the number of printed columns
        // follows from Days and not from the set. Six is also the most days a data row may ask for
        // with values behind them.
        set.columns = {QStringLiteral("Name"), QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"),
                       QStringLiteral("D4"),   QStringLiteral("D5"), QStringLiteral("D6"), QStringLiteral("Sum")};
        set.rows = {{QStringLiteral("MEDICINE"), 1, 2, 3, 4, 5, 6, 21},
                    {QStringLiteral("SURGERY"), 6, 5, 4, 3, 2, 1, 21}};
        // A copy of the first set keeps the same columns, and only its rows are changed. The
        // figures are the sums of the two rows above: 1 + 6 = 7 for each day and 21 + 21 = 42.
        RowSet totals = set;
        totals.rows = {{QStringLiteral("Total"), 7, 7, 7, 7, 7, 7, 42}};
        r.sets.insert(QStringLiteral("rows"), set);
        r.sets.insert(QStringLiteral("totals"), totals);
        r.values.insert(QStringLiteral("Days"), days);
        return r;
    });
    // One text serves both tables, so their columns agree. In "{D{i}|count}" the copy's number is
    // put in first, so copy 3 reads the column D3.
    const QByteArray columns = R"([{"id": "name", "heading": "Name", "value": "{Name}"},
        {"id": "d{i}", "heading": "{i}", "value": "{D{i}|count}", "repeat": "Days", "fits": 4, "stretch": 2},
        {"id": "sum", "heading": "Sum", "value": "{Sum|count}"}])";
    // The first table reads "rows", the second the set "totals". The text after them shows that a
    // section below the stretches is printed once, after the last of them.
    const QByteArray json = R"({"source": "test_days", "sections": [
        {"type": "table", "heading": "Census", "columns": )" + columns + R"(,
         "groups": [{"by": "{Name}", "header": "{Name}", "tree": true}], "empty": "No patient."},
        {"type": "table", "rows": "totals", "columnsAsAbove": true, "columns": )" + columns + R"(},
        {"type": "text", "paragraphs": ["Census at each midnight."]}]})";
    const Document doc = prepare(Definition::fromJson(json, QStringLiteral("Stretched.json")), input({}));

    QStringList printed;
    QList<int> stretches, shares;
    for (const Block& b : doc.blocks) {
        QStringList line;
        // value(0) gives an empty layout for the text block, which has no columns.
        for (const ColumnLayout& c : b.layout.value(0))
            line << c.heading;
        printed << (b.kind == Block::Table ? line.join(u' ') : QStringLiteral("-"));
        stretches << b.stretchOf;
        shares << b.columnsOf;
    }
    QCOMPARE(printed, headings);
    QCOMPARE(stretches, stretchOf);
    QCOMPARE(shares, columnsOf);
    for (int b = 0; b < doc.blocks.size(); ++b) {
        const Block& block = doc.blocks[b];
        // The heading over the first stretch alone; each stretch prints the rows whole, its name first.
        QCOMPARE(block.heading, b == 0 ? QStringLiteral("Census") : QString());
        // Unsplit tables, first stretches and the text block hold -1 and have no earlier block to
        // be compared with.
        if (block.stretchOf < 0)
            continue;
        // One column, the name, stands before the repeated one and is printed again at the start
        // of each stretch, so the rows can still be told apart.
        QCOMPARE(block.stretchLead, 1);
        // Stretches cut the columns and not the rows, so each has as many lines as the first,
        // group headers included. Line l means the same record in both, which the loop below
        // relies on.
        QCOMPARE(block.lines.size(), doc.blocks[block.stretchOf].lines.size());
        for (int l = 0; l < block.lines.size(); ++l) {
            QCOMPARE(block.lines[l].kind, doc.blocks[block.stretchOf].lines[l].kind);
            QCOMPARE(block.lines[l].cells.value(0), doc.blocks[block.stretchOf].lines[l].cells.value(0));
        }
    }
    // The last stretch's records end in their sum; the tree holds each category once.
    QCOMPARE(texts(doc.blocks[doc.blocks.size() - 3], TableLine::Detail).value(0).section(u'|', -1),
             QStringLiteral("21"));
    // One entry for each of the two rows, even when the table is printed in three stretches.
    QCOMPARE(doc.tree.size(), 2);
    QCOMPARE(doc.tree.at(1).label, QStringLiteral("SURGERY"));
    // The entry leads to the first stretch, so the positions of the later blocks have no effect on
    // the tree.
    QCOMPARE(doc.tree.at(1).block, 0);
}

// No window is made in these tests, so the guiless main is enough: it sets up a QCoreApplication
// and needs no display.
QTEST_GUILESS_MAIN(tst_reportprepare)
#include "tst_reportprepare.moc"
