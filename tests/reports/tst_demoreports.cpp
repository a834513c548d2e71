// Every report of the date, period and month dialogs, built as the dialogs build it, prepares on the
// demo for a day of its history, the month that ends on it, or the calendar month before the demo's
// day, and prints what the demo holds; on paper no column heading is cut inside a word and no date or
// time is shortened. The same for the year dialog's reports over the demo's year, the statistics by
// user and the patients by religion over the month, and the reports the main window runs at once.
#include "DemoReportCodes.h"
#include "ReportRows.h"
#include "TestDb.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/PeriodReports.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"
#include "services/DemoDatabase.h"

#include <QRegularExpression>
#include <QtTest>

using namespace reportrows;
using namespace testsupport;

class tst_demoreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyDialogReportPrintsTheDemo_data();
    void everyDialogReportPrintsTheDemo();
    void everyYearAndRangeReportPrintsTheDemo_data();
    void everyYearAndRangeReportPrintsTheDemo();
    void everyDirectReportPrintsTheDemo_data();
    void everyDirectReportPrintsTheDemo();

private:
    // Prepares the report of the call on the demo and checks what it prints.
    void printsTheDemo(const TestDb& t, const reports::ReportCall& call, const reports::HospitalTexts& hospital);
};

namespace {

const reports::HospitalTexts kDemoHospital{QStringLiteral("DEMO"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"),
                                           QStringLiteral("1450 Rizal Avenue")};

} // namespace

void tst_demoreports::initTestCase()
{
    initTestEnvironment();
    reports::registerSources();
    report::setProgramFolder(QStringLiteral(QUORVANDE_SOURCE_DIR));
}

void tst_demoreports::everyDialogReportPrintsTheDemo_data()
{
    QTest::addColumn<QString>("dialog"); // "date", "period" or "month"
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caseType");
    // The codes of the Report menu's items: the date dialog's, then the period dialog's.
    for (const char* code : demoreports::kDateCodes)
        QTest::addRow("date %s", code) << "date" << QString::fromLatin1(code) << QString();
    for (const char* caseType : {"H", "P", "S"})
        QTest::addRow("date M, case %s", caseType) << "date" << QStringLiteral("M") << QString::fromLatin1(caseType);
    for (const char* code : demoreports::kPeriodCodes)
        QTest::addRow("period %s", code) << "period" << QString::fromLatin1(code) << QString();
    // The month dialog's names as the menus write them.
    for (const char* name : demoreports::kMonthNames)
        QTest::addRow("month %s", name) << "month" << QString::fromLatin1(name) << QString();
    for (const char* caseType : {"H", "P", "S", "W"})
        QTest::addRow("month patient type, case %s", caseType)
            << "month" << QString::fromLatin1(demoreports::kMonthPatientType) << QString::fromLatin1(caseType);
}

void tst_demoreports::everyDialogReportPrintsTheDemo()
{
    // A day of the history with every kind of movement (ten days before the demo's day: admissions
    // of each case type, moves between rooms, discharges and deaths), and the month that ends on it.
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    QFETCH(QString, caseType);
    TestDb t(TestDb::Demo);
    const QDate day = demo::Today.addDays(-10);
    const reports::HospitalTexts hospital = kDemoHospital;
    // The month dialog takes the whole month before the demo's day's month, within its history.
    const std::optional<reports::ReportCall> call =
        dialog == u"period" ? reports::periodReportCall(code, day.addDays(-29), day, hospital)
        : dialog == u"month" ? reports::monthReportCall(code, caseType, demo::Today.addMonths(-1), hospital)
                             : reports::dateReportCall(code, caseType, day, hospital);
    QVERIFY(call);
    printsTheDemo(t, *call, hospital);
}

void tst_demoreports::everyYearAndRangeReportPrintsTheDemo_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("code");
    // The year dialog's codes, on the demo's year.
    for (const char* code : demoreports::kYearCodes)
        QTest::addRow("year %s", code) << QStringLiteral("year") << QString::fromLatin1(code);
    // The statistics by user for every user and for one clerk, and the patients of one religion, over
    // the month that ends ten days before the demo's day.
    QTest::newRow("statistics by user, all") << QStringLiteral("range") << QString();
    QTest::newRow("statistics by user, one clerk") << QStringLiteral("range") << QStringLiteral("1002");
    QTest::newRow("patients by religion") << QStringLiteral("religion") << QStringLiteral("RC");
}

void tst_demoreports::everyYearAndRangeReportPrintsTheDemo()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    TestDb t(TestDb::Demo);
    const QDate day = demo::Today.addDays(-10);
    std::optional<reports::ReportCall> call;
    if (dialog == u"year")
        call = reports::yearReportCall(code, day, kDemoHospital);
    else if (dialog == u"range")
        call = reports::userStatisticsReportCall(1, day.addDays(-29), day, reports::userParameter(true, code));
    else
        call = reports::religionReportCall(code, kDemoHospital, QStringLiteral("SANTOS, MARIA"), day.addDays(-29), day);
    QVERIFY(call);
    // The year dialog runs its source procedure first.
    reports::runSourceProcedures(t.db(), *call);
    printsTheDemo(t, *call, kDemoHospital);
}

void tst_demoreports::everyDirectReportPrintsTheDemo_data()
{
    QTest::addColumn<QString>("item");
    for (const QString& item : directreports::items())
        QTest::newRow(qPrintable(item)) << item;
}

void tst_demoreports::everyDirectReportPrintsTheDemo()
{
    // On the demo's day; the summary of room transfers on a confined patient who was moved once.
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, item);
    TestDb t(TestDb::Demo);
    const std::optional<directreports::DirectReport> r = directreports::directReport(
        item, {kDemoHospital.company, kDemoHospital.address, QDateTime(demo::Today, QTime(8, 0)),
               QStringLiteral("00026101")});
    QVERIFY(r);
    if (!r->procedure.isEmpty())
        directreports::runProcedure(t.db(), r->procedure, r->procedureArguments);
    reports::ReportCall call;
    call.reportFile = r->reportFile;
    call.params = r->params;
    printsTheDemo(t, call, kDemoHospital);
}

void tst_demoreports::printsTheDemo(const TestDb& t, const reports::ReportCall& call,
                                    const reports::HospitalTexts& hospital)
{
    report::PrepareInput input;
    input.db = t.db();
    input.reportName = call.reportFile;
    input.params = call.params;
    input.hospitalName = hospital.company;
    input.hospitalAddress = hospital.address;
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(demo::Today, QTime(8, 0));
    const report::Definition def = report::Definition::load(report::findReportFile(call.reportFile));
    report::Document doc = report::prepare(def, input);
    for (const reports::SubreportCall& sub : call.subreports)
        report::prepareSubreport(doc, def, sub.name, sub.params, input);
    // Not the one line of a date it could not read, and rows of the demo printed.
    QStringList notes;
    int records = 0;
    for (const report::Block& b : doc.blocks) {
        for (const report::TableLine& l : b.lines) {
            records += l.kind == report::TableLine::Detail ? 1 : 0;
            if (l.kind == report::TableLine::Note)
                notes << l.text;
        }
        records += int(b.fields.size());
    }
    QVERIFY2(!notes.contains(QStringLiteral("Invalid report date")), qPrintable(notes.join(u'|')));
    QVERIFY2(records > 0, qPrintable(call.reportFile + QStringLiteral(" prints no row")));

    // On paper no column heading is broken inside a word or shortened: each word of a heading is
    // printed whole ("Age/Sex" may stand as "Age/" over "Sex").
    const report::PageRenderer pages(doc);
    static const QRegularExpression pieces(QStringLiteral("[^/\\-]+[/\\-]?"));
    const auto piecesOf = [](const QString& text) {
        QStringList out;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (auto it = pieces.globalMatch(word); it.hasNext();)
                out << it.next().captured(0);
        return out;
    };
    QStringList printed;
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const QString& text : pages.pageTexts(page))
            printed << piecesOf(text);
    // Nor is a date or a time shortened.
    static const QRegularExpression shortenedDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}.*\u2026$|^\\d\\d?:\\d\\d.*\u2026$"));
    for (int page = 0; page < pages.pageCount(); ++page)
        for (const QString& text : pages.pageTexts(page))
            QVERIFY2(!shortenedDate.match(text).hasMatch(),
                     qPrintable(call.reportFile + QStringLiteral(": a date is cut: ") + text));
    for (const report::Block& b : doc.blocks)
        for (const QVector<report::ColumnLayout>& line : b.layout)
            for (const report::ColumnLayout& c : line)
                for (const QString& piece : piecesOf(c.heading))
                    QVERIFY2(printed.contains(piece), qPrintable(call.reportFile + QStringLiteral(": the heading \"") +
                                                                 c.heading + QStringLiteral("\" is cut at ") + piece));
}

QTEST_MAIN(tst_demoreports)
#include "tst_demoreports.moc"
