// Every report the program prints, on the demo, drawn as pages: the reports of the date, period and
// month dialogs (a day of the demo's history, the month that ends on it, the calendar month before
// the demo's day), the year dialog's over the demo's year, the statistics by user and the patients by
// religion over the month, the reports the main window runs at once, the one-patient printouts, and
// the grids printed as they stand (the room reservation list, the statistics window's grids). Each
// prints rows of the demo, and every text the renderer draws is the whole of the value it shows:
// joined over the lines a long value wraps onto, it equals the value, nothing ends in "…", nothing
// stands wider than its space, and every value of every record is drawn.
#include "SourcePaths.h"
#include "DemoReportCodes.h"
#include "DrawnWhole.h"
#include "ReportRows.h"
#include "TestDb.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/user/clsWenlocke.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/PeriodReports.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"
#include "reports/windows/frmMonthlyReport.h"
#include "reservations/frmPendingRoomReservation.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

using namespace reportrows;
using namespace testsupport;

class tst_demoreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyPrintDrawsItsValuesWhole_data();
    void everyPrintDrawsItsValuesWhole();
    void everyDefinitionIsPrinted();
    void theDailyCensusMatricesPrintAtSevenPoints_data();
    void theDailyCensusMatricesPrintAtSevenPoints();
    void theDailyCensusTotalsStandUnderTheirDays_data();
    void theDailyCensusTotalsStandUnderTheirDays();

private:
    // What a row of the table prints: a report prepared from its definition, or a grid as printed.
    report::Document printed(const QString& kind, const QString& code, const QString& caseType);
    // A report prepared from its definition, from another source than its own when source is given;
    // whole: every table printed whole, none stretched over tables for its page.
    report::Document prepared(const reports::ReportCall& call, const QString& source = QString(), bool whole = false);
    report::Document gridPrinted(const QString& window, int option, bool age);

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QString m_idNum;   // the printouts' admission: the demo's longest name
    QString m_hospNum;
    int m_checked = 0; // drawn texts checked, over every row
};

namespace {

const reports::HospitalTexts kDemoHospital{QStringLiteral("DEMO"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"),
                                           QStringLiteral("1450 Rizal Avenue")};
const QDate kDay = demo::Today.addDays(-10); // a day of the history with every kind of movement
const QStringList kPrintouts{"DataSheet.rpt", "WristBand.rpt", "RoomBarcode.rpt", "PatientCard.rpt",
                             "rptNameTag.rpt", "PatientDischargeSummary.rpt", "Certification.rpt",
                             "ConsentForm.rpt"};

// The calls of every report of the dialogs and of the main window: {kind, code, case type}.
QVector<QStringList> reportRows()
{
    QVector<QStringList> rows;
    // The codes of the Report menu's items: the date dialog's, then the period dialog's.
    for (const char* code : demoreports::kDateCodes)
        rows.append({"date", code, ""});
    for (const char* caseType : {"H", "P", "S"})
        rows.append({"date", "M", caseType});
    for (const char* code : demoreports::kPeriodCodes)
        rows.append({"period", code, ""});
    // The month dialog's names as the menus write them.
    for (const char* name : demoreports::kMonthNames)
        rows.append({"month", name, ""});
    for (const char* caseType : {"H", "P", "S", "W"})
        rows.append({"month", demoreports::kMonthPatientType, caseType});
    // The year dialog's codes, on the demo's year.
    for (const char* code : demoreports::kYearCodes)
        rows.append({"year", code, ""});
    // The statistics by user for every user and for one clerk, and the patients of one religion.
    rows.append({"range", "", ""});
    rows.append({"range", "1002", ""});
    rows.append({"religion", "RC", ""});
    for (const QString& item : directreports::items())
        rows.append({"direct", item, ""});
    // The user log (every log-in) and the unpaid confinements of the demo's patient with a balance.
    rows.append({"file", "listuserlogs.rpt", ""});
    rows.append({"file", "ConfinementBalances.rpt", ""});
    return rows;
}

std::optional<reports::ReportCall> callOf(const QString& kind, const QString& code, const QString& caseType)
{
    const reports::HospitalTexts& hospital = kDemoHospital;
    if (kind == u"date")
        return reports::dateReportCall(code, caseType, kDay, hospital);
    if (kind == u"period")
        return reports::periodReportCall(code, kDay.addDays(-29), kDay, hospital);
    // The month dialog takes the whole month before the demo's day's month, within its history.
    if (kind == u"month")
        return reports::monthReportCall(code, caseType, demo::Today.addMonths(-1), hospital);
    if (kind == u"year")
        return reports::yearReportCall(code, kDay, hospital);
    if (kind == u"range")
        return reports::userStatisticsReportCall(1, kDay.addDays(-29), kDay, reports::userParameter(true, code));
    if (kind == u"religion")
        return reports::religionReportCall(code, hospital, QStringLiteral("SANTOS, MARIA"), kDay.addDays(-29), kDay);
    return std::nullopt;
}

// The month of the daily census matrices at its widest: up to 31 days, a census of three digits at
// every midnight of every category and of four at the totals', long category names (a service's name
// at the 50 characters its column holds, an HMO's at its 100), and the month's largest sums. Its days
// are those from pFrom to pTo, as the month dialog passes them (a month cut short passes an earlier
// last day), at most 31.
report::SourceResult widestMatrixMonth(const report::SourceContext& ctx)
{
    const QDate from = QDate::fromString(ctx.text(QStringLiteral("pFrom")), QStringLiteral("MM/dd/yyyy"));
    const QDate to = QDate::fromString(ctx.text(QStringLiteral("pTo")), QStringLiteral("MM/dd/yyyy"));
    const int days = int(std::clamp<qint64>(from.daysTo(to) + 1, 1, 31));
    QStringList columns{"Category", "CategoryID", "SortKey", "IsNewborn"};
    for (int d = 1; d <= 31; ++d)
        columns << QStringLiteral("D%1").arg(d);
    columns << "Admissions" << "PatientDays" << "ADC" << "Style";
    const auto line = [days](const QString& name, const QString& key, int census, const QString& style) {
        QVariantList v{name, QString(), key, false};
        for (int d = 1; d <= 31; ++d)
            v << (d <= days ? QVariant(census) : QVariant());
        v << 9999 << qint64(census) * days << QVariant(census * 1.0) << style;
        return v;
    };
    report::RowSet rows;
    rows.columns = columns;
    rows.rows << line(QStringLiteral("PHILIPPINE HEALTH INSURANCE CORPORATION INTERNATIONAL HEALTHCARE MANAGED CARE "
                                     "AND WELLNESS PROVIDERS"),
                      "0A", 999, {})
              << line(QStringLiteral("OTORHINOLARYNGOLOGY HEAD AND NECK SURGERY SERVICES"), "0B", 999, {})
              << line(QStringLiteral("OBSTETRICS AND GYNECOLOGY"), "0C", 999, {})
              << line(QStringLiteral("(none)"), "1", 999, {});
    report::RowSet totals;
    totals.columns = columns;
    totals.rows << line(QStringLiteral("Total excluding newborns"), {}, 4 * 999, QStringLiteral("total"))
                << line(QStringLiteral("Total"), {}, 4 * 999, QStringLiteral("total"));
    report::SourceResult r;
    r.sets.insert(QStringLiteral("rows"), rows);
    r.sets.insert(QStringLiteral("totals"), totals);
    r.values.insert(QStringLiteral("HeaderLine"), QStringLiteral("For the Month of October 2026"));
    r.values.insert(QStringLiteral("Days"), days);
    r.values.insert(QStringLiteral("Categories"), 4);
    return r;
}

} // namespace

void tst_demoreports::initTestCase()
{
    initTestEnvironment();
    reports::registerSources();
    report::registerSource(QStringLiteral("test_widest_matrix_month"), widestMatrixMonth);
    report::setProgramFolder(sourcepaths::sourceFolder());
    if (!engineAvailable())
        return;
    // One demo hospital for every row: the reports only read it (the procedures some run first fill
    // their own tables).
    m_db = std::make_unique<TestDb>(TestDb::Demo);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    db::setClockOverride([] { return QDateTime(demo::Today, QTime(8, 0)); });
    const db::RowRead longest = db::readRow(m_db->db(), QStringLiteral(
        "SELECT P.IDNum, P.HospNum FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
        "ORDER BY LENGTH(M.LastName) + LENGTH(M.FirstName) + LENGTH(COALESCE(M.MiddleName, '')) DESC, P.IDNum LIMIT 1"));
    QVERIFY(longest.found);
    m_idNum = longest.record.value(0).toString();
    m_hospNum = longest.record.value(1).toString();
}

void tst_demoreports::cleanupTestCase()
{
    qInfo("%d drawn texts checked", m_checked);
    db::setClockOverride({});
    modAdmitPatient::ActiveUser.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_demoreports::everyPrintDrawsItsValuesWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caseType");
    for (const QStringList& r : reportRows())
        QTest::addRow("%s %s%s%s", qPrintable(r[0]), qPrintable(r[1]), r[2].isEmpty() ? "" : ", case ",
                      qPrintable(r[2]))
            << r[0] << r[1] << r[2];
    for (const QString& file : kPrintouts)
        QTest::addRow("printout %s", qPrintable(file)) << QStringLiteral("printout") << file << QString();
    // The grids: the room reservation list, and each of the statistics window's grids, with and
    // without the ages.
    QTest::newRow("grid reservations") << "grid" << "reservations" << QString();
    for (const char* option : {"0", "1", "2", "3"})
        for (const char* age : {"", "age"})
            QTest::addRow("grid statistics %s %s", option, age) << "grid" << QString::fromLatin1(option)
                                                                << QString::fromLatin1(age);
}

void tst_demoreports::everyPrintDrawsItsValuesWhole()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, caseType);
    const report::Document doc = printed(kind, code, caseType);
    if (QTest::currentTestFailed())
        return;
    // Not the one line of a date it could not read, and rows of the demo printed.
    QStringList notes;
    int records = 0;
    for (const report::Block& b : doc.blocks) {
        for (const report::TableLine& l : b.lines) {
            records += l.kind == report::TableLine::Detail ? 1 : 0;
            if (l.kind == report::TableLine::Note)
                notes << l.text;
        }
        records += int(b.fields.size() + b.paragraphs.size()) + (b.kind == report::Block::Barcode ? 1 : 0);
    }
    QVERIFY2(!notes.contains(QStringLiteral("Invalid report date")), qPrintable(notes.join(u'|')));
    QVERIFY2(records > 0, qPrintable(doc.reportName + QStringLiteral(" prints no row: ") + notes.join(u'|')));

    int checked = 0;
    const QStringList faults = faultsOfDrawing(doc, &checked);
    m_checked += checked;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 drawn texts:\n").arg(faults.size()).arg(checked)
                                          + faults.mid(0, 20).join(u'\n')));
}

void tst_demoreports::everyDefinitionIsPrinted()
{
    // Every definition of the reports folder is among the table's: a report of a dialog, of the
    // main window, or a printout (with the sub-reports they print).
    QSet<QString> reached;
    const auto add = [&](const QString& file) { reached << QFileInfo(file).completeBaseName().toLower(); };
    for (const QString& file : kPrintouts)
        add(file);
    for (const QStringList& r : reportRows()) {
        std::optional<reports::ReportCall> call = callOf(r[0], r[1], r[2]);
        if (r[0] == u"file") {
            add(r[1]);
            continue;
        }
        if (r[0] == u"direct") {
            const auto direct = directreports::directReport(r[1], {});
            QVERIFY(direct);
            add(direct->reportFile);
            continue;
        }
        QVERIFY2(call, qPrintable(r.join(u' ')));
        add(call->reportFile);
    }
    QStringList missing;
    for (const QString& file :
         QDir(sourcepaths::sourceFolder() + QStringLiteral("/reports")).entryList({QStringLiteral("*.json")}, QDir::Files))
        if (!reached.contains(QFileInfo(file).completeBaseName().toLower()))
            missing << file;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

report::Document tst_demoreports::printed(const QString& kind, const QString& code, const QString& caseType)
{
    if (kind == u"grid")
        return code == u"reservations" ? gridPrinted(code, 0, false) : gridPrinted(QStringLiteral("statistics"), code.toInt(), !caseType.isEmpty());
    reports::ReportCall call;
    if (kind == u"direct") {
        // On the demo's day; the summary of room transfers on a confined patient who was moved once.
        const std::optional<directreports::DirectReport> r = directreports::directReport(
            code, {kDemoHospital.company, kDemoHospital.address, QDateTime(demo::Today, QTime(8, 0)),
                   QStringLiteral("00026101")});
        if (!r)
            return {};
        if (!r->procedure.isEmpty())
            directreports::runProcedure(m_db->db(), r->procedure, r->procedureArguments);
        call.reportFile = r->reportFile;
        call.params = r->params;
    } else if (kind == u"file") {
        call.reportFile = code;
        if (code == u"listuserlogs.rpt") {
            // A clerk's shifts of the demo's last days, the remarks naming the patients admitted.
            qint64 sequence =
                db::scalar(m_db->db(), QStringLiteral("SELECT COALESCE(MAX(LogSequence), 0) FROM Patient_Data.tbAdm_UserLogin"))
                    .toLongLong();
            for (int day = 1; day <= 3; ++day) {
                const QDateTime in(demo::Today.addDays(-day), QTime(6, 0));
                db::execute(m_db->db(),
                            QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                           "LogOutDate, Remarks, Workstation) VALUES (?, '1001', ?, ?, ?, 'WS-01')"),
                            {++sequence, db::toDb(in), db::toDb(in.addSecs(8 * 3600 + 300)),
                             QStringLiteral("LogIn: 000575 Admitted; 000576 Admitted; 000577 Admitted; 000578 Admitted; ")});
            }
            call.params = {QStringLiteral("3"), QString(), QString()};
        } else {
            const QString hospNum =
                db::scalar(m_db->db(), QStringLiteral("SELECT MIN(HospNum) FROM Patient_Data.tbMaster WHERE LastName = 'ONG'"))
                    .toString();
            [&] { QVERIFY(!hospNum.isEmpty()); }();
            call.params = {hospNum, QString(), QStringLiteral("false"), QStringLiteral("ONG, RAYMOND"),
                           QStringLiteral("Quezon City")};
        }
    } else if (kind == u"printout") {
        call.reportFile = code;
        call.params = code == u"DataSheet.rpt" || code == u"ConsentForm.rpt" ? QVariantList{m_idNum, m_hospNum}
                      : code == u"WristBand.rpt"   ? QVariantList{m_hospNum, m_idNum}
                      : code == u"RoomBarcode.rpt" ? QVariantList{m_hospNum, m_idNum, m_idNum}
                      : code == u"PatientCard.rpt" ? QVariantList{m_hospNum}
                                                   : QVariantList{m_idNum};
    } else {
        const std::optional<reports::ReportCall> c = callOf(kind, code, caseType);
        if (!c)
            return {};
        call = *c;
        // The year dialog runs its source procedure first.
        if (kind == u"year")
            reports::runSourceProcedures(m_db->db(), call);
    }
    return prepared(call);
}

void tst_demoreports::theDailyCensusMatricesPrintAtSevenPoints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("widest");
    QTest::addColumn<int>("days");             // December cut at that day; 0: as it runs, to the demo's day
    QTest::addColumn<QList<int>>("stretches"); // the days of each table the page prints, one under the other
    for (const char* name : {"DAILY CENCUS TOTAL HMO", "DAILY CENCUS BY SERVICE", "DAILY CENCUS BY PATIENT TYPE"}) {
        QTest::addRow("%s, the demo's December", name) << QString::fromLatin1(name) << false << 0
                                                       << QList<int>{demo::Today.day()};
        QTest::addRow("%s, the widest month", name) << QString::fromLatin1(name) << true << 31 << QList<int>{16, 15};
        // A month cut short prints whole while its days fit the page: 24 of them at the widest.
        for (const int days : {1, 16, 17, 24})
            QTest::addRow("%s, the widest month cut at %d days", name, days)
                << QString::fromLatin1(name) << true << days << QList<int>{days};
        QTest::addRow("%s, the widest month cut at 25 days", name) << QString::fromLatin1(name) << true << 25
                                                                    << QList<int>{16, 9};
    }
}

void tst_demoreports::theDailyCensusMatricesPrintAtSevenPoints()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, name);
    QFETCH(bool, widest);
    QFETCH(int, days);
    QFETCH(QList<int>, stretches);
    // December has 31 days: a column for each on Letter landscape.
    std::optional<reports::ReportCall> call =
        reports::monthReportCall(name, QString(), QDate(demo::Today.year(), 12, 1), kDemoHospital);
    QVERIFY(call);
    if (days > 0)
        call->params[1] = QDate(demo::Today.year(), 12, days).toString(QStringLiteral("MM/dd/yyyy"));
    const QString source = widest ? QStringLiteral("test_widest_matrix_month") : QString();
    const report::Document doc = prepared(*call, source);
    QCOMPARE(doc.page.pageIn(), QSizeF(11.0, 8.5));
    // The days in one table with the month's admissions, patient-days and ADC after them while they
    // fit the page; else in stretches, each matrix with its totals under it: days 1 to 16, then days
    // 17 to the month's last with the month's sums.
    QCOMPARE(doc.blocks.size(), 2 * stretches.size() + 1);
    for (int k = 0; k < stretches.size(); ++k) {
        const int sums = k == stretches.size() - 1 ? 3 : 0;
        QCOMPARE(doc.blocks[2 * k].layout.value(0).size(), 1 + stretches[k] + sums);
        QCOMPARE(doc.blocks[2 * k + 1].layout.value(0).size(), 1 + stretches[k] + sums);
    }

    const report::PageRenderer pages(doc);
    double smallest = 1e9;
    bool wrapped = false;
    for (int p = 0; p < pages.pageCount(); ++p)
        for (const report::DrawnText& t : pages.drawnTexts(p)) {
            smallest = std::min(smallest, t.pointSize);
            // A long category name runs on over more lines of its row.
            const QString whole = t.part == report::DrawnText::Cell && t.block % 2 == 0 && t.column == 0
                                      ? doc.blocks[t.block].lines.value(t.line).cells.value(0)
                                      : QString();
            wrapped = wrapped || (!whole.isEmpty() && t.text != whole);
        }
    QVERIFY2(smallest >= 7, qPrintable(QString::number(smallest)));
    // The widest names run on over more lines wherever the days leave their column narrow.
    if (widest && days >= 16)
        QVERIFY(wrapped);
    int checked = 0;
    const QStringList faults = faultsOfDrawing(doc, &checked);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
    // No name, figure, total or heading broken inside a word: a name runs on only at its blanks.
    const QStringList broken = wordsBrokenInCells(doc) + wordsBrokenInHeadings(doc);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 20).join(u'\n')));
    // The page splits the days only when they do not fit it in one table: at the widest, that table
    // would break its words.
    if (widest && stretches.size() > 1) {
        const report::Document whole = prepared(*call, source, true);
        QCOMPARE(whole.blocks.value(0).layout.value(0).size(), 1 + days + 3);
        QVERIFY(!(wordsBrokenInCells(whole) + wordsBrokenInHeadings(whole)).isEmpty());
    }
}

void tst_demoreports::theDailyCensusTotalsStandUnderTheirDays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("last");           // the last day the month dialog passes
    QTest::addColumn<int>("days");             // the days counted
    QTest::addColumn<bool>("widest");
    QTest::addColumn<QList<int>>("stretches"); // the days of each table the page prints, one under the other
    const int year = demo::Today.year();
    for (const char* name : {"DAILY CENCUS TOTAL HMO", "DAILY CENCUS BY SERVICE", "DAILY CENCUS BY PATIENT TYPE"}) {
        const QString n = QString::fromLatin1(name);
        QTest::addRow("%s, November: 30 days", name)
            << n << QDate(year, 11, 1) << QDate(year, 11, 30) << 30 << false << QList<int>{16, 14};
        QTest::addRow("%s, October: 31 days", name)
            << n << QDate(year, 10, 1) << QDate(year, 10, 31) << 31 << false << QList<int>{16, 15};
        // The month in progress counts its days up to the demo's day.
        QTest::addRow("%s, December cut at the demo's day", name)
            << n << QDate(year, 12, 1) << QDate(year, 12, 31) << demo::Today.day() << false
            << QList<int>{demo::Today.day()};
        // A month cut short (the demo's history starts in October): one table while its days fit the
        // page (24 of them).
        for (const int days : {1, 16, 17})
            QTest::addRow("%s, November cut at %d days", name, days)
                << n << QDate(year, 11, 1) << QDate(year, 11, days) << days << false << QList<int>{days};
        QTest::addRow("%s, November cut at 25 days", name)
            << n << QDate(year, 11, 1) << QDate(year, 11, 25) << 25 << false << QList<int>{16, 9};
        QTest::addRow("%s, the widest month", name)
            << n << QDate(year, 10, 1) << QDate(year, 10, 31) << 31 << true << QList<int>{16, 15};
        QTest::addRow("%s, the widest month cut at 17 days", name)
            << n << QDate(year, 10, 1) << QDate(year, 10, 17) << 17 << true << QList<int>{17};
    }
}

// The totals lines ("Total excluding newborns", "Total") are a table of their own under the matrix,
// or under each stretch of its days when they do not fit the page in one (1 to 16, then 17 to the
// month's last): each day's total stands in the column of its day, where the day's heading and the
// categories' census of the day stand, on every page; Adm, PD and ADC close the last stretch's rows.
void tst_demoreports::theDailyCensusTotalsStandUnderTheirDays()
{
    QUORVANDE_REQUIRE_ENGINE();
    QFETCH(QString, name);
    QFETCH(QDate, month);
    QFETCH(QDate, last);
    QFETCH(int, days);
    QFETCH(bool, widest);
    QFETCH(QList<int>, stretches);
    std::optional<reports::ReportCall> call = reports::monthReportCall(name, QString(), month, kDemoHospital);
    QVERIFY(call);
    call->params[1] = last.toString(QStringLiteral("MM/dd/yyyy"));
    const report::Document doc = prepared(*call, widest ? QStringLiteral("test_widest_matrix_month") : QString());
    // Each stretch: its matrix block, the first day it shows and how many; the tables and the note.
    struct Stretch {
        int matrix, firstDay, days;
    };
    QVector<Stretch> parts;
    for (int k = 0, firstDay = 1; k < stretches.size(); firstDay += stretches[k], ++k)
        parts.append({2 * k, firstDay, stretches[k]});
    QCOMPARE(parts.last().firstDay + parts.last().days - 1, days);
    QCOMPARE(doc.blocks.size(), 2 * parts.size() + 1);
    int categoryCells = 0;
    int totalCells = 0;
    const report::PageRenderer pages(doc);
    for (const Stretch& stretch : parts) {
        const report::Block& matrix = doc.blocks[stretch.matrix];
        const report::Block& totals = doc.blocks[stretch.matrix + 1];
        const bool lastStretch = stretch.matrix == parts.last().matrix;
        const int extra = lastStretch ? 3 : 0; // Adm, PD, ADC close the last stretch
        QCOMPARE(matrix.layout.value(0).size(), 1 + stretch.days + extra);
        QCOMPARE(totals.layout.value(0).size(), 1 + stretch.days + extra);
        QCOMPARE(totals.lines.size(), 2);

        // Where each column of the matrix stands: its heading's space, the same on every page.
        QHash<int, QPair<double, double>> columnAt;
        QHash<int, QString> headingOf;
        const auto within = [](const report::DrawnText& t, const QPair<double, double>& column) {
            // Its space, and the text as it stands there (the day columns align left).
            return t.rect.left() >= column.first - 0.01 && t.rect.right() <= column.second + 0.01 &&
                   t.rect.left() + t.width <= column.second + 0.01;
        };
        for (int p = 0; p < pages.pageCount(); ++p) {
            for (const report::DrawnText& t : pages.drawnTexts(p)) {
                if (t.part != report::DrawnText::ColumnHeading || t.block != stretch.matrix)
                    continue;
                const QPair<double, double> at{t.rect.left(), t.rect.right()};
                QVERIFY2(!columnAt.contains(t.column) || columnAt.value(t.column) == at,
                         qPrintable(QStringLiteral("column %1 moves on page %2").arg(t.column).arg(p + 1)));
                columnAt.insert(t.column, at);
                headingOf.insert(t.column, t.text);
            }
        }
        QCOMPARE(columnAt.size(), 1 + stretch.days + extra);
        // The month's sums stand at the end of the last stretch's rows, after its last day.
        if (lastStretch) {
            QCOMPARE((QStringList{headingOf.value(stretch.days + 1), headingOf.value(stretch.days + 2),
                                  headingOf.value(stretch.days + 3)}),
                     (QStringList{"Adm", "PD", "ADC"}));
            QVERIFY(columnAt.value(stretch.days + 1).first >= columnAt.value(stretch.days).second - 0.01);
        }
        for (int p = 0; p < pages.pageCount(); ++p) {
            for (const report::DrawnText& t : pages.drawnTexts(p)) {
                if ((t.block != stretch.matrix && t.block != stretch.matrix + 1) || t.column < 1 || t.column > stretch.days)
                    continue;
                const bool cell = t.part == report::DrawnText::Cell;
                if (!cell && !(t.part == report::DrawnText::ColumnHeading && t.block == stretch.matrix + 1))
                    continue;
                // The heading of each day column is its day of the month.
                QCOMPARE(matrix.layout[0][t.column].heading, QString::number(stretch.firstDay + t.column - 1));
                const QPair<double, double> day = columnAt.value(t.column);
                const QString what = QStringLiteral("%1 \"%2\" of day %3 (block %4, line %5) at %6..%7 on page %8, "
                                                    "the day's column at %9..%10")
                                         .arg(cell ? QStringLiteral("cell") : QStringLiteral("heading"), t.text)
                                         .arg(stretch.firstDay + t.column - 1)
                                         .arg(t.block)
                                         .arg(t.line)
                                         .arg(t.rect.left())
                                         .arg(t.rect.left() + t.width)
                                         .arg(p + 1)
                                         .arg(day.first)
                                         .arg(day.second);
                QVERIFY2(within(t, day), qPrintable(what));
                if (cell)
                    ++(t.block == stretch.matrix ? categoryCells : totalCells);
            }
        }
    }
    // Every day's two totals are drawn, each under its day.
    QCOMPARE(totalCells, 2 * days);
    QVERIFY(categoryCells > 0 || name == u"DAILY CENCUS TOTAL HMO");
}

report::Document tst_demoreports::prepared(const reports::ReportCall& call, const QString& source, bool whole)
{
    report::PrepareInput input;
    input.db = m_db->db();
    input.reportName = call.reportFile;
    input.params = call.params;
    input.hospitalName = kDemoHospital.company;
    input.hospitalAddress = kDemoHospital.address;
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(demo::Today, QTime(8, 0));
    report::Definition def = report::Definition::load(report::findReportFile(call.reportFile));
    if (!source.isEmpty())
        def.source = source;
    if (whole) {
        // Every table whole, however many copies its repeated columns come to.
        QJsonArray sections = def.json.value(QStringLiteral("sections")).toArray();
        for (QJsonValueRef section : sections) {
            QJsonObject s = section.toObject();
            QJsonArray columns = s.value(QStringLiteral("columns")).toArray();
            for (QJsonValueRef column : columns) {
                QJsonObject c = column.toObject();
                c.remove(QStringLiteral("fits"));
                c.remove(QStringLiteral("stretch"));
                column = c;
            }
            if (s.contains(QStringLiteral("columns")))
                s.insert(QStringLiteral("columns"), columns);
            section = s;
        }
        def.json.insert(QStringLiteral("sections"), sections);
    }
    report::Document doc = report::prepare(def, input);
    for (const reports::SubreportCall& sub : call.subreports)
        report::prepareSubreport(doc, def, sub.name, sub.params, input);
    return doc;
}

report::Document tst_demoreports::gridPrinted(const QString& window, int option, bool age)
{
    if (!modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser = signIn(*m_db);
    QList<report::Document> printed;
    classlib::TAVRENClasses::setGridPrinter([&printed](const report::Document& doc) { printed << doc; });
    if (window == u"reservations") {
        frmPendingRoomReservation::registerAsOpener();
        const std::unique_ptr<QWidget> w(ui::openWindow(QStringLiteral("frmPendingRoomReservation")));
        if (w)
            w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    } else {
        // The month of the demo's day ten days before, as a clerk would choose it.
        frmMonthlyReport w;
        w.Form_Load();
        w.show();
        w.optAdmissions[option]->click();
        w.chkType->setChecked(age);
        w.dtpPeriod[0]->setDate(kDay.addDays(-29));
        w.dtpPeriod[1]->setDate(kDay);
        w.cmdOK->click();
        w.cmdPrint->click();
    }
    classlib::TAVRENClasses::setGridPrinter({});
    [&] { QCOMPARE(printed.size(), 1); }();
    return printed.value(0);
}

QTEST_MAIN(tst_demoreports)
#include "tst_demoreports.moc"
