// Every report of the date, period, month and year dialogs, the statistics by user, the patients by
// religion and the reports the main window runs at once, prepared on the demo and exported to Excel,
// then read back from the .xlsx: the title as the page prints it; under every column and field whose
// definition prints a date, a time, a count, money, a percentage or a figure, a number cell holding
// that value in a format of its kind (a date format for dates, two decimals for money, none for
// counts); and below the header nowhere a date, a time or a formatted figure left as text (footers,
// group headers and label-value blocks included). One demo database serves every row.
#include "SourcePaths.h"
#include "DemoReportCodes.h"
#include "TestDb.h"
#include "XlsxRead.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Template.h"
#include "platform/report/Xlsx.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/PeriodReports.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"
#include "services/DemoDatabase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

const reports::HospitalTexts kDemoHospital{QStringLiteral("DEMO"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"),
                                           QStringLiteral("1450 Rizal Avenue")};

// What a definition prints in a column or field, as far as the sheet's cell type goes.
enum class Kind { Text, Date, DateTime, Time, Count, Money, Percent, Decimal };

Kind kindOf(const QJsonObject& column)
{
    // A text the source made ready is typed as the field behind it.
    const report::Template t(column.value(column.contains(QStringLiteral("typed")) ? QStringLiteral("typed")
                                                                                  : QStringLiteral("value"))
                                 .toString());
    const report::Template::Part* sole = t.soleField();
    if (!sole)
        return Kind::Text;
    switch (sole->format) {
    case report::Format::Date: return Kind::Date;
    case report::Format::DateTime: return Kind::DateTime;
    case report::Format::Time: return Kind::Time;
    case report::Format::Count: return Kind::Count;
    case report::Format::Money: return Kind::Money;
    case report::Format::Percent: return Kind::Percent;
    case report::Format::Dec1:
    case report::Format::Dec2: return Kind::Decimal;
    default: return Kind::Text;
    }
}

// The kinds of a definition's tables (by their headings, line by line) and fields (by label), over
// the report and its sub-reports. Headings and labels that are templates are left out.
struct DefinitionKinds {
    QVector<QPair<QStringList, QHash<QString, Kind>>> tables; // headings of line 0 -> heading -> kind
    QHash<QString, Kind> fields;
};

void readSections(const QJsonArray& sections, DefinitionKinds& out)
{
    for (const QJsonValue& v : sections) {
        const QJsonObject s = v.toObject();
        const QString type = s.value(QStringLiteral("type")).toString();
        if (type == u"fields") {
            for (const QJsonValue& item : s.value(QStringLiteral("items")).toArray())
                out.fields.insert(item.toObject().value(QStringLiteral("label")).toString(),
                                  kindOf(item.toObject()));
            continue;
        }
        if (type != u"table")
            continue;
        QVector<QJsonArray> lines;
        if (s.contains(QStringLiteral("columns")))
            lines << s.value(QStringLiteral("columns")).toArray();
        for (const QJsonValue& l : s.value(QStringLiteral("lines")).toArray())
            lines << (l.isObject() ? l.toObject().value(QStringLiteral("columns")).toArray() : l.toArray());
        QStringList firstHeadings;
        QHash<QString, Kind> kinds;
        for (int i = 0; i < lines.size(); ++i)
            for (const QJsonValue& c : lines[i]) {
                const QString heading = c.toObject().value(QStringLiteral("heading")).toString();
                if (i == 0)
                    firstHeadings << heading;
                if (!heading.contains(u'{'))
                    kinds.insert(QString::number(i) + u'|' + heading, kindOf(c.toObject()));
            }
        out.tables.append({firstHeadings, kinds});
    }
}

DefinitionKinds kindsOf(const report::Definition& def)
{
    DefinitionKinds out;
    readSections(def.json.value(QStringLiteral("sections")).toArray(), out);
    for (const report::SubreportDefinition& sub : def.subreports)
        readSections(sub.json.value(QStringLiteral("sections")).toArray(), out);
    return out;
}

const QHash<QString, Kind>* tableKinds(const DefinitionKinds& kinds, const report::Block& b)
{
    if (b.layout.isEmpty())
        return nullptr;
    QStringList headings;
    for (const report::ColumnLayout& c : b.layout.first())
        headings << c.heading;
    for (const auto& [first, byHeading] : kinds.tables)
        if (first == headings)
            return &byHeading;
    return nullptr;
}

// A cell's reference as its column (0 for A) and row.
QPair<int, int> cellPosition(const QString& ref)
{
    int col = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].unicode() - u'A' + 1);
    return {col - 1, ref.mid(i).toInt()};
}

QString columnName(int c)
{
    QString name;
    for (++c; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

struct Checked {
    int dates = 0, counts = 0, money = 0, others = 0, textsScanned = 0;
    int numberCells = 0, cellsWritten = 0;
};

} // namespace

class tst_demoexports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyReportExportsItsValuesTyped_data();
    void everyReportExportsItsValuesTyped();
    void labelledFiguresHaveCellsOfTheirOwn_data();
    void labelledFiguresHaveCellsOfTheirOwn();
    void theDailyCensusMatricesKeepTheirShapeInTheSheet_data();
    void theDailyCensusMatricesKeepTheirShapeInTheSheet();

private:
    struct Exported {
        report::Definition def;
        report::Document doc;
        QString path;
        std::optional<reports::ReportCall> call;
    };
    // monthLast: a month report of the daily census cut at that day (its last parameter).
    std::optional<Exported> exportDemoReport(const QString& dialog, const QString& code, const QString& caseType,
                                             const QDate& monthLast = QDate());

    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_folder;
    Checked m_checked;
};

void tst_demoexports::initTestCase()
{
    initTestEnvironment();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
    if (engineAvailable())
        m_db = std::make_unique<TestDb>(TestDb::Demo);
}

void tst_demoexports::cleanupTestCase()
{
    qInfo("cells checked: %d dates and times, %d counts, %d money, %d other figures; %d text cells scanned",
          m_checked.dates, m_checked.counts, m_checked.money, m_checked.others, m_checked.textsScanned);
    qInfo("cells written: %d, of which %d number cells", m_checked.cellsWritten, m_checked.numberCells);
}

// A report of the demo, prepared as its dialog or menu item runs it and exported to Excel: ten days
// before the demo's day, the month that ends on it, the calendar month before the demo's day's
// month, the demo's year. Nothing when the report is not known or its export fails.
std::optional<tst_demoexports::Exported> tst_demoexports::exportDemoReport(const QString& dialog, const QString& code,
                                                                           const QString& caseType,
                                                                           const QDate& monthLast)
{
    const QDate day = demo::Today.addDays(-10);
    const QSqlDatabase db = m_db->db();
    std::optional<reports::ReportCall> call;
    if (dialog == u"date") {
        call = reports::dateReportCall(code, caseType, day, kDemoHospital);
    } else if (dialog == u"period") {
        call = reports::periodReportCall(code, day.addDays(-29), day, kDemoHospital);
    } else if (dialog == u"month") {
        call = reports::monthReportCall(code, caseType, monthLast.isValid() ? monthLast : demo::Today.addMonths(-1),
                                        kDemoHospital);
        if (call && monthLast.isValid())
            call->params[1] = monthLast.toString(QStringLiteral("MM/dd/yyyy"));
    } else if (dialog == u"year") {
        call = reports::yearReportCall(code, day, kDemoHospital);
        if (call)
            reports::runSourceProcedures(db, *call);
    } else if (dialog == u"range") {
        call = reports::userStatisticsReportCall(1, day.addDays(-29), day, reports::userParameter(true, QString()));
    } else if (dialog == u"religion") {
        call = reports::religionReportCall(code, kDemoHospital, QStringLiteral("SANTOS, MARIA"), day.addDays(-29), day);
    } else {
        const std::optional<directreports::DirectReport> r = directreports::directReport(
            code, {kDemoHospital.company, kDemoHospital.address, QDateTime(demo::Today, QTime(8, 0)),
                   QStringLiteral("00026101")});
        if (!r)
            return {};
        if (!r->procedure.isEmpty())
            directreports::runProcedure(db, r->procedure, r->procedureArguments);
        call = reports::ReportCall{};
        call->reportFile = r->reportFile;
        call->params = r->params;
    }
    if (!call)
        return {};

    report::PrepareInput input;
    input.db = db;
    input.reportName = call->reportFile;
    input.params = call->params;
    input.hospitalName = kDemoHospital.company;
    input.hospitalAddress = kDemoHospital.address;
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(demo::Today, QTime(8, 0));
    Exported out{report::Definition::load(report::findReportFile(call->reportFile)), {}, {}, call};
    out.doc = report::prepare(out.def, input);
    for (const reports::SubreportCall& sub : call->subreports)
        report::prepareSubreport(out.doc, out.def, sub.name, sub.params, input);

    out.path = m_folder.filePath(QFileInfo(call->reportFile).completeBaseName() + QStringLiteral(".xlsx"));
    QString error;
    if (!report::writeXlsx(out.doc, out.path, &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return out;
}

void tst_demoexports::everyReportExportsItsValuesTyped_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caseType");
    for (const char* code : demoreports::kDateCodes)
        QTest::addRow("date %s", code) << "date" << QString::fromLatin1(code) << QString();
    QTest::addRow("date M") << "date" << QStringLiteral("M") << QStringLiteral("H");
    for (const char* code : demoreports::kPeriodCodes)
        QTest::addRow("period %s", code) << "period" << QString::fromLatin1(code) << QString();
    for (const char* name : demoreports::kMonthNames)
        QTest::addRow("month %s", name) << "month" << QString::fromLatin1(name) << QString();
    QTest::addRow("month patient type") << "month" << QString::fromLatin1(demoreports::kMonthPatientType)
                                        << QStringLiteral("H");
    for (const char* code : demoreports::kYearCodes)
        QTest::addRow("year %s", code) << "year" << QString::fromLatin1(code) << QString();
    QTest::newRow("statistics by user") << "range" << QString() << QString();
    QTest::newRow("patients by religion") << "religion" << QStringLiteral("RC") << QString();
    for (const QString& item : directreports::items())
        QTest::newRow(qPrintable(QStringLiteral("direct ") + item)) << "direct" << item << QString();
}

void tst_demoexports::everyReportExportsItsValuesTyped()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    QFETCH(QString, caseType);
    const std::optional<Exported> exported = exportDemoReport(dialog, code, caseType);
    QVERIFY2(exported, qPrintable(dialog + u' ' + code + QStringLiteral(" does not export")));
    const report::Definition& def = exported->def;
    const report::Document& doc = exported->doc;
    const QString& path = exported->path;
    const std::optional<reports::ReportCall>& call = exported->call;
    const auto members = unzip(path);
    const QHash<QString, XlsxCell> cells = xlsxCells(members);
    const QStringList formats = xlsxNumberFormats(members);
    QVERIFY2(!cells.isEmpty(), qPrintable(path));
    const QString report = call->reportFile + QStringLiteral(": ");
    m_checked.cellsWritten += int(cells.size());
    for (const XlsxCell& c : cells)
        m_checked.numberCells += c.number ? 1 : 0;

    // The header as the page prints it, the title not put in capitals; a line that is only the day
    // ("12/13/2026") is that day in the report's date format, a line with more ("Date: 12/13/2026")
    // the text printed.
    int row = 0;
    for (const QString& line : {doc.hospitalName, doc.hospitalAddress, doc.title})
        if (!line.isEmpty())
            QCOMPARE(cells.value(QStringLiteral("A%1").arg(++row)).text, line);
    for (const QString& line : doc.headerLines) {
        const XlsxCell cell = cells.value(QStringLiteral("A%1").arg(++row));
        const QDate day = QDate::fromString(line, QStringLiteral("MM/dd/yyyy"));
        if (!day.isValid()) {
            QCOMPARE(cell.text, line);
            continue;
        }
        QVERIFY2(cell.number, qPrintable(report + line + " is not a date cell"));
        QCOMPARE(formats.value(cell.style), QStringLiteral("mm/dd/yyyy"));
        QCOMPARE(xlsxDateTime(cell.text.toDouble()).date(), day);
        ++m_checked.dates;
    }
    const int headerRows = row;

    // No date, time or formatted figure anywhere below the header as text, nor a date with the mark
    // the page prints after it ("11/30/2026 *", an expired licence).
    static const QRegularExpression dateText(
        QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}( \\d{1,2}:\\d\\d( [AP]M)?)?( \\*)?$|^\\d{1,2}:\\d\\d [AP]M$"));
    static const QRegularExpression figureText(
        QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?%?$|^-?\\d+\\.\\d+%?$|^-?\\d+%$"));
    // A label and its figure in one cell ("Total admissions: 9").
    static const QRegularExpression labelledFigure(QStringLiteral("^[^:]*:\\s*-?\\d[\\d,]*(\\.\\d+)?%?$"));
    static const QRegularExpression rowOf(QStringLiteral("\\d+$"));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (it->number || rowOf.match(it.key()).captured(0).toInt() <= headerRows)
            continue;
        ++m_checked.textsScanned;
        QVERIFY2(!dateText.match(it->text).hasMatch(), qPrintable(report + it.key() + " holds a date as text: " + it->text));
        QVERIFY2(!figureText.match(it->text).hasMatch() && !labelledFigure.match(it->text).hasMatch(),
                 qPrintable(report + it.key() + " holds a figure as text: " + it->text));
    }

    // Every value the definition prints as a date, a time or a figure is a number cell of its kind,
    // holding what the page prints. The rows follow the export's order (Xlsx.h).
    const DefinitionKinds kinds = kindsOf(def);
    const auto expectTyped = [&](const QString& ref, const QString& printed, Kind kind) {
        if (kind == Kind::Text || printed.trimmed().isEmpty())
            return;
        // A text where a figure or date would stand ("n/a") stays a text.
        QString digits = printed.trimmed();
        digits.remove(u',');
        digits.remove(u'%');
        bool isFigure = false;
        digits.toDouble(&isFigure);
        if ((kind == Kind::Date || kind == Kind::DateTime) ? !dateText.match(printed).hasMatch()
            : kind == Kind::Time                          ? !dateText.match(printed).hasMatch()
                                                          : !isFigure)
            return;
        const XlsxCell cell = cells.value(ref);
        const QString where = report + ref + QStringLiteral(" \"") + printed + QStringLiteral("\"");
        QVERIFY2(cell.number, qPrintable(where + " is not a number cell"));
        const QString format = formats.value(cell.style);
        const bool isDateFormat = format.contains(QStringLiteral("yy"));
        const bool hasTime = format.contains(QStringLiteral("h"));
        const double value = cell.text.toDouble();
        switch (kind) {
        case Kind::Date:
        case Kind::DateTime:
        case Kind::Time: {
            QVERIFY2(isDateFormat == (kind != Kind::Time) && hasTime == (kind != Kind::Date),
                     qPrintable(where + " has the format " + format));
            const QDateTime when = xlsxDateTime(value);
            const QString back = kind == Kind::Date ? when.date().toString(QStringLiteral("MM/dd/yyyy"))
                                 : kind == Kind::Time
                                     ? QLocale(QLocale::English).toString(when.time(), QStringLiteral("hh:mm AP"))
                                     : QLocale(QLocale::English).toString(when, QStringLiteral("MM/dd/yyyy hh:mm AP"));
            // A mark printed after the date is a literal of the format, so the sheet shows it too.
            const QString mark = printed.trimmed().mid(back.size());
            QVERIFY2(printed.trimmed().startsWith(back), qPrintable(where + " holds " + back));
            QVERIFY2(mark.isEmpty() || format.endsWith(u'"' + mark + u'"'),
                     qPrintable(where + " has the format " + format));
            ++m_checked.dates;
            return;
        }
        default:
            break;
        }
        QVERIFY2(!isDateFormat, qPrintable(where + " has a date format"));
        QVERIFY2(qAbs(value - digits.toDouble()) < 0.006, qPrintable(where + " holds " + cell.text));
        if (kind == Kind::Count) {
            QVERIFY2(!format.contains(u'.'), qPrintable(where + " has the format " + format));
            ++m_checked.counts;
        } else if (kind == Kind::Money) {
            QVERIFY2(format.endsWith(QStringLiteral(".00")), qPrintable(where + " has the format " + format));
            ++m_checked.money;
        } else {
            ++m_checked.others;
        }
    };
    for (const report::Block& b : report::sheetBlocks(doc)) {
        if (row > 0)
            ++row;
        if (!b.heading.isEmpty())
            ++row;
        switch (b.kind) {
        case report::Block::Table: {
            const QHash<QString, Kind>* byHeading = tableKinds(kinds, b);
            row += int(b.layout.size());
            for (const report::TableLine& l : b.lines) {
                ++row;
                if (!byHeading || (l.kind != report::TableLine::Detail && l.kind != report::TableLine::Total))
                    continue;
                const int p = l.kind == report::TableLine::Total ? 0 : l.printLine;
                // A total line's first cell may hold its label.
                for (int c = l.kind == report::TableLine::Total ? 1 : 0; c < l.cells.size() && c < b.layout.value(p).size();
                     ++c) {
                    const Kind k = byHeading->value(QString::number(p) + u'|' + b.layout[p][c].heading, Kind::Text);
                    expectTyped(columnName(c) + QString::number(row), l.cells[c], k);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
            break;
        }
        case report::Block::Fields:
            for (const auto& [label, value] : b.fields) {
                ++row;
                QCOMPARE(cells.value(QStringLiteral("A%1").arg(row)).text, label);
                expectTyped(QStringLiteral("B%1").arg(row), value, kinds.fields.value(label, Kind::Text));
                if (QTest::currentTestFailed())
                    return;
            }
            break;
        case report::Block::Text:
            row += int(b.paragraphs.size());
            break;
        case report::Block::Barcode:
            ++row;
            break;
        case report::Block::Picture:
            break;
        }
    }
}

void tst_demoexports::labelledFiguresHaveCellsOfTheirOwn_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("code");
    // Labels of footers and lines that print their figures beside them: in the sheet, every cell
    // holding such a label has its figure in a number cell on its right.
    QTest::addColumn<QStringList>("labels");
    // Headings of columns of running numbers: every cell under them is a number cell.
    QTest::addColumn<QStringList>("numbered");
    QTest::newRow("room availability") << "direct" << "mnuReportAvailability"
                                       << QStringList{"beds", "occupied", "add'l", "available"} << QStringList{};
    QTest::newRow("monthly HMO and company") << "month" << "MONTHLY HMO & COMPANY"
                                             << QStringList{"patients", "days"} << QStringList{};
    QTest::newRow("membership") << "month" << "Membership" << QStringList{"admissions", "patient-days"}
                                << QStringList{};
    QTest::newRow("nursing statistics") << "date" << "P" << QStringList{"Adult", "Pedia", "Newborn"} << QStringList{};
    QTest::newRow("census by station") << "date" << "C" << QStringList{"Patients:", "adult", "pedia", "newborn"}
                                       << QStringList{};
    QTest::newRow("daily admission logbook") << "date" << "I" << QStringList{} << QStringList{"No."};
    QTest::newRow("daily discharge logbook") << "date" << "PP" << QStringList{} << QStringList{"No."};
    QTest::newRow("admission logbook by period") << "period" << "I" << QStringList{} << QStringList{"No."};
    QTest::newRow("monthly admission logbook") << "month" << "Monthly Admission Logbook" << QStringList{}
                                               << QStringList{"No."};
}

void tst_demoexports::labelledFiguresHaveCellsOfTheirOwn()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, numbered);
    const std::optional<Exported> exported = exportDemoReport(dialog, code, QString());
    QVERIFY2(exported, qPrintable(dialog + u' ' + code + QStringLiteral(" does not export")));
    const QHash<QString, XlsxCell> cells = xlsxCells(unzip(exported->path));
    QHash<QPair<int, int>, XlsxCell> at;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        at.insert(cellPosition(it.key()), *it);

    for (const QString& label : labels) {
        int found = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            if (it->number || it->text != label)
                continue;
            const auto [col, row] = cellPosition(it.key());
            const XlsxCell figure = at.value({col + 1, row});
            QVERIFY2(figure.number, qPrintable(it.key() + u' ' + label + QStringLiteral(" is followed by \"") +
                                               figure.text + u'"'));
            ++found;
        }
        QVERIFY2(found > 0, qPrintable(label + QStringLiteral(" stands in no cell of its own")));
    }
    for (const QString& heading : numbered) {
        int numbers = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            if (it->number || it->text != heading)
                continue;
            const auto [col, row] = cellPosition(it.key());
            static const QRegularExpression whole(QStringLiteral("^\\d+$"));
            for (auto below = cells.cbegin(); below != cells.cend(); ++below) {
                const auto [c, r] = cellPosition(below.key());
                if (c != col || r <= row)
                    continue;
                QVERIFY2(below->number || !whole.match(below->text).hasMatch(),
                         qPrintable(heading + u' ' + below.key() + QStringLiteral(" holds a number as text: ") + below->text));
                numbers += below->number ? 1 : 0;
            }
        }
        QVERIFY2(numbers > 0, qPrintable(heading + QStringLiteral(" has no number under it")));
    }
}

void tst_demoexports::theDailyCensusMatricesKeepTheirShapeInTheSheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading"); // the category's
    QTest::addColumn<int>("days");        // November (30 days) cut at that day
    const QVector<QPair<const char*, const char*>> reports{{"DAILY CENCUS TOTAL HMO", "HMO"},
                                                           {"DAILY CENCUS BY SERVICE", "Service"},
                                                           {"DAILY CENCUS BY PATIENT TYPE", "Patient Class"}};
    for (const auto& [name, heading] : reports) {
        // One table on the page, then (25 days and the whole month) two stretches of days.
        for (const int days : {1, 16, 17, 25})
            QTest::addRow("%s, November cut at %d days", name, days)
                << QString::fromLatin1(name) << QString::fromLatin1(heading) << days;
        QTest::addRow("%s, November", name) << QString::fromLatin1(name) << QString::fromLatin1(heading) << 30;
    }
}

// The sheet of a daily census matrix has the matrix's one shape however the page prints it: a row
// per category and total with the category in column A, day 1 in column B and each day after it,
// then the month's Adm, PD and ADC at the row's end; the figures those the page prints, in
// number cells.
void tst_demoexports::theDailyCensusMatricesKeepTheirShapeInTheSheet()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(int, days);
    const std::optional<Exported> exported =
        exportDemoReport(QStringLiteral("month"), name, QString(), QDate(demo::Today.year(), 11, days));
    QVERIFY2(exported, qPrintable(name + QStringLiteral(" does not export")));
    const report::Document& doc = exported->doc;
    const QHash<QString, XlsxCell> cells = xlsxCells(unzip(exported->path));
    QHash<QPair<int, int>, XlsxCell> at;
    int rows = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        at.insert(cellPosition(it.key()), *it);
        rows = std::max(rows, cellPosition(it.key()).second);
    }

    // The headings: the category, the days 1 to the month's last, Adm, PD and ADC, once over the
    // categories and once over the totals under them.
    QStringList shape{heading};
    for (int d = 1; d <= days; ++d)
        shape << QString::number(d);
    shape << "Adm" << "PD" << "ADC";
    QList<int> headingRows;
    for (int row = 1; row <= rows; ++row)
        if (at.value({0, row}).text == heading)
            headingRows << row;
    QCOMPARE(headingRows.size(), 2);
    for (const int row : headingRows) {
        QStringList written;
        for (int c = 0; c <= shape.size(); ++c)
            written << at.value({c, row}).text;
        QCOMPARE(written, shape + QStringList{QString()});
    }

    // What the page prints: the matrix and its totals, whole or in stretches (the matrix of each
    // stretch, the totals under it); each record's and total's figures joined over the stretches.
    const int stretches = int(doc.blocks.size() - 1) / 2;
    QCOMPARE(stretches, days > 24 ? 2 : 1);
    for (int table = 0; table < 2; ++table) {
        QVector<QStringList> printed;
        for (int k = 0; k < stretches; ++k) {
            int line = 0;
            for (const report::TableLine& l : doc.blocks[2 * k + table].lines) {
                if (l.kind != report::TableLine::Detail && l.kind != report::TableLine::Total)
                    continue;
                if (k == 0)
                    printed.append(l.cells);
                else
                    printed[line] += l.cells.mid(1);
                ++line;
            }
        }
        QVERIFY(table == 1 ? printed.size() == 2 : (!printed.isEmpty() || name == u"DAILY CENCUS TOTAL HMO"));
        // Each in the sheet's rows under its headings, in print order.
        int row = headingRows[table];
        for (const QStringList& line : printed) {
            QCOMPARE(line.size(), shape.size());
            do
                ++row;
            while (row <= rows && !(at.value({0, row}).text == line[0] && at.contains({1, row})));
            QVERIFY2(row <= rows, qPrintable(line[0] + QStringLiteral(" has no row of figures")));
            for (int c = 1; c < line.size(); ++c) {
                const XlsxCell cell = at.value({c, row});
                const QString where =
                    QStringLiteral("%1 %2 of %3").arg(shape[c], columnName(c) + QString::number(row), line[0]);
                if (line[c].trimmed().isEmpty()) {
                    QVERIFY2(cell.text.isEmpty(), qPrintable(where + QStringLiteral(" holds ") + cell.text));
                    continue;
                }
                QVERIFY2(cell.number, qPrintable(where + QStringLiteral(" is not a number cell: ") + cell.text));
                QVERIFY2(qAbs(cell.text.toDouble() - QString(line[c]).remove(u',').toDouble()) < 0.006,
                         qPrintable(where + QStringLiteral(" holds ") + cell.text + QStringLiteral(" for ") + line[c]));
            }
            QVERIFY2(!at.contains({int(line.size()), row}), qPrintable(line[0] + QStringLiteral(" runs past ADC")));
        }
    }
}

QTEST_MAIN(tst_demoexports)
#include "tst_demoexports.moc"
