// The daily admission list of a busy day on a large database.
//
//   reports [FOLDER] [--runs N]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions, adds
// 2,000 admissions on 12/12/2026 (from the ER, the OPD and walk-ins, every plan, newborns, confidential
// patients, transfers), and prints the median of the runs of: the source procedure alone
// (Patient_Data::sp_Adm_DailyAdmission), the preparation of DailyAdmissionList (its source
// included), the pages laid out and painted (PageRenderer, offscreen at 96 dpi), and the Excel
// export of the prepared report. Then the grand census and the daily statistics of the same day:
// each source procedure alone (sp_Adm_GrandCensus, sp_Adm_Statistics) beside the preparation of its
// report, and the figures they give; and the joined statement that describes the admissions of the
// date reports' lists (census::describeAdmissions), for the day's admissions and its midnight census.
// Then the financial status of the day with its five sections. Then the period statistics of a
// month (the 30 days that end on that day): the hospital's
// (sp_Adm_Statistics beside Statistics.rpt with its death counts) and StatisticsByStation (its
// source's stays, census::readStays, beside the preparation). Then the month dialog's "MONTHLY
// STATISTICAL REPORT" of the calendar month before that day's, as the dialog asks for it
// (Statistics.rpt with the "Report Month" heading and its "DeathCounts"), beside its source queries
// (sp_Adm_Statistics of the month and the death counts' query). Last, the yearly patients by area of
// the year of that day (the year dialog's "A"): its source procedure (sp_adm_YearlyPatientPerArea)
// beside the preparation of YearlyPatientPerArea, and the dialog's whole OK (the procedure, then the
// report); the patients are given addresses first (datagen::addAddresses) when the database has none.

#include "BenchSupport.h"
#include "datagen.h"

#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Xlsx.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/report/Template.h"
#include "reports/AdmissionRows.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/CensusFigures.h"
#include "reports/Patient_Data_DateReports.h"
#include "reports/Patient_Data_Reports.h"
#include "reports/Patient_Data_YearReports.h"
#include "reports/PeriodReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

using namespace benchsupport;

namespace {

const QDate kDay(2026, 12, 12);
constexpr int kDayAdmissions = 2000;

// ---- The period statistics of a month ----

// StatisticsByStation for the 30 days ending on `last`: the median of the runs of its source's
// stays (census::readStays) and of the report's preparation, its source included.
void statisticsOfAMonth(const QSqlDatabase& d, const QDate& last, int runs, QTextStream& out)
{
    const census::Period month{last.addDays(-29), last};
    const report::Definition def =
        report::Definition::load(report::findReportFile(QStringLiteral("StatisticsByStation.rpt")));
    report::PrepareInput input;
    input.db = d;
    input.reportName = QStringLiteral("StatisticsByStation.rpt");
    input.params = {census::dateText(month.from), census::dateText(month.to)};
    input.hospitalName = QStringLiteral("BENCH HOSPITAL");
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(last.addDays(1), QTime(8, 0));

    int stays = 0;
    const double query = medianMs([&] { stays = int(census::readStays(d, month).size()); }, runs);
    report::Document doc;
    const double prepare = medianMs([&] { doc = report::prepare(def, input); }, runs);
    int stations = 0;
    for (const report::Block& b : doc.blocks)
        for (const report::TableLine& l : b.lines)
            stations += l.kind == report::TableLine::Detail ? 1 : 0;
    out << "StatisticsByStation " << input.params.at(0).toString() << " to " << input.params.at(1).toString() << ": "
        << stays << " stays, " << stations << " lines (stations and newborns)" << Qt::endl;
    out << QStringLiteral("census::readStays (the source's stays)").leftJustified(48)
        << QString::number(query, 'f', 1).rightJustified(9) << " ms" << Qt::endl;
    out << QStringLiteral("prepare StatisticsByStation (source included)").leftJustified(48)
        << QString::number(prepare, 'f', 1).rightJustified(9)
        << " ms   aim < 1000 ms: " << (prepare < 1000 ? "met" : "MISSED") << Qt::endl;
}

// ---- The month dialog's monthly statistics ----

// "MONTHLY STATISTICAL REPORT" of the calendar month that holds `day`, as the month dialog builds it
// (at a site with the death counts): the median of the runs of its source queries, the statistics
// (Patient_Data::sp_Adm_Statistics) and the deaths the "DeathCounts" part lists (the same
// census::describeAdmissions its source runs), and of the whole preparation, both parts included.
void monthlyStatistics(const QSqlDatabase& d, const QDate& day, int runs, QTextStream& out)
{
    const reports::ReportMonth month = reports::reportMonthOf(day);
    const std::optional<reports::ReportCall> call = reports::monthReportCall(
        QStringLiteral("MONTHLY STATISTICAL REPORT"), {}, day,
        {QStringLiteral("BENCH"), QStringLiteral("BENCH HOSPITAL"), QStringLiteral("1450 Rizal Avenue")});
    const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
    report::PrepareInput input;
    input.db = d;
    input.reportName = call->reportFile;
    input.params = call->params;
    input.hospitalName = QStringLiteral("BENCH HOSPITAL");
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(day.addDays(1), QTime(8, 0));

    report::RowSet stats;
    const double statisticsQuery =
        medianMs([&] { stats = Patient_Data::sp_Adm_Statistics(d, month.first, month.last, month.days); }, runs);
    int deaths = 0;
    const double deathsQuery = medianMs(
        [&] {
            const census::Clause discharged = census::dischargedIn(month.period());
            deaths = int(census::describeAdmissions(d,
                                                    {discharged.sql + QStringLiteral(" AND ") + census::isDeath(),
                                                     discharged.params},
                                                    census::roomAsStored())
                             .rows.size());
        },
        runs);
    report::Document doc;
    const double prepare = medianMs(
        [&] {
            doc = report::prepare(def, input);
            for (const reports::SubreportCall& sub : call->subreports)
                report::prepareSubreport(doc, def, sub.name, sub.params, input);
        },
        runs);
    const double queries = statisticsQuery + deathsQuery;
    out << "Monthly statistics (month dialog) " << call->params.at(0).toString() << ", " << month.days
        << " days, title \"" << call->params.at(1).toString() << "\", " << stats.rows.size() << " figures, " << deaths
        << " deaths listed" << Qt::endl;
    out << QStringLiteral("sp_Adm_Statistics of the month (source query)").leftJustified(48)
        << QString::number(statisticsQuery, 'f', 1).rightJustified(9) << " ms" << Qt::endl;
    out << QStringLiteral("the month's deaths (DeathCounts' query)").leftJustified(48)
        << QString::number(deathsQuery, 'f', 1).rightJustified(9) << " ms" << Qt::endl;
    out << QStringLiteral("the source queries together").leftJustified(48)
        << QString::number(queries, 'f', 1).rightJustified(9) << " ms" << Qt::endl;
    out << QStringLiteral("prepare Statistics, the month, death counts too").leftJustified(48)
        << QString::number(prepare, 'f', 1).rightJustified(9)
        << " ms   aim < 1000 ms: " << (prepare < 1000 ? "met" : "MISSED") << Qt::endl;
    for (int r = 0; r < stats.rows.size(); ++r)
        out << "  " << stats.value(r, QStringLiteral("Section")).toString() << " / "
            << stats.value(r, QStringLiteral("Label")).toString() << ": "
            << stats.value(r, QStringLiteral("ValueText")).toString() << Qt::endl;
}

// ---- The yearly patients by area ----

// YearlyPatientPerArea for the year of `day`, as the year dialog's "A" asks for it: the median of the
// runs of its source procedure alone, of the report's preparation (its source included) and of the
// dialog's whole OK (the procedure, then the report).
void yearlyPatientsByArea(const QSqlDatabase& d, const datagen::Sizes& sizes, const QDate& day, int runs,
                          QTextStream& out)
{
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Build_File.tbCoAddress LIMIT 1")).isValid()) {
        const qint64 ms = datagen::addAddresses(d, sizes);
        out << "  addresses given to the patients: " << ms << " ms" << Qt::endl;
    }
    const std::optional<reports::ReportCall> call = reports::yearReportCall(
        QStringLiteral("A"), day, {{}, QStringLiteral("BENCH HOSPITAL"), QStringLiteral("1450 Rizal Avenue")});
    const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
    report::PrepareInput input;
    input.db = d;
    input.reportName = call->reportFile;
    input.params = call->params;
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(day.addDays(1), QTime(8, 0));
    const reports::YearBounds year = reports::yearBounds(day);

    qint64 admissions = 0;
    int rows = 0;
    const double query = medianMs(
        [&] {
            const report::RowSet r = Patient_Data::sp_adm_YearlyPatientPerArea(d, year.first, year.last);
            rows = int(r.rows.size());
            admissions = 0;
            for (int i = 0; i < r.rows.size(); ++i)
                admissions += r.value(i, QStringLiteral("Admissions")).toLongLong();
        },
        runs);
    report::Document doc;
    const double prepare = medianMs([&] { doc = report::prepare(def, input); }, runs);
    const double wholeOk = medianMs(
        [&] {
            reports::runSourceProcedures(d, *call);
            doc = report::prepare(def, input);
        },
        runs);
    int towns = 0;
    for (const report::Block& b : doc.blocks)
        for (const report::TableLine& l : b.lines)
            towns += l.kind == report::TableLine::Detail ? 1 : 0;
    out << "YearlyPatientPerArea " << year.firstText << " to " << year.lastText << ": " << admissions << " admissions, "
        << rows << " rows of area and month, " << towns << " towns printed" << Qt::endl;
    out << QStringLiteral("sp_adm_YearlyPatientPerArea (the source query)").leftJustified(48)
        << QString::number(query, 'f', 1).rightJustified(9) << " ms" << Qt::endl;
    out << QStringLiteral("prepare YearlyPatientPerArea (source included)").leftJustified(48)
        << QString::number(prepare, 'f', 1).rightJustified(9)
        << " ms   aim < 1000 ms: " << (prepare < 1000 ? "met" : "MISSED") << Qt::endl;
    out << QStringLiteral("the year dialog's OK (procedure, then report)").leftJustified(48)
        << QString::number(wholeOk, 'f', 1).rightJustified(9)
        << " ms   aim < 1000 ms: " << (wholeOk < 1000 ? "met" : "MISSED") << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pages are painted offscreen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CommandLine args;
    const int runs = args.takeRuns(kRuns);
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    try {
        const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        const QString lastIdNum = QStringLiteral("%1").arg(sizes.admissions + kDayAdmissions, 8, 10, QLatin1Char('0'));
        if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {lastIdNum})
                 .isValid()) {
            const qint64 ms = datagen::addDayOfAdmissions(d, sizes, kDay, kDayAdmissions);
            out << "  " << kDayAdmissions << " admissions added on " << kDay.toString(QStringLiteral("MM/dd/yyyy"))
                << ": " << ms << " ms" << Qt::endl;
        }

        reports::registerSources();
        report::setProgramFolder(QStringLiteral(QUORVANDE_SOURCE_DIR));
        const report::Definition def =
            report::Definition::load(report::findReportFile(QStringLiteral("DailyAdmissionList.rpt")));
        report::PrepareInput input;
        input.db = d;
        input.reportName = QStringLiteral("DailyAdmissionList.rpt");
        input.params = {kDay.toString(QStringLiteral("MM/dd/yyyy"))};
        input.hospitalName = QStringLiteral("BENCH HOSPITAL");
        input.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
        input.userName = QStringLiteral("SANTOS, MARIA");
        input.now = QDateTime(kDay.addDays(1), QTime(8, 0));

        int rows = 0;
        const double query =
            medianMs([&] { rows = int(Patient_Data::sp_Adm_DailyAdmission(d, kDay, kDay).rows.size()); }, runs);
        report::Document doc;
        const double prepare = medianMs([&] { doc = report::prepare(def, input); }, runs);

        // Every page laid out and painted, as the viewer and the printer do.
        int pages = 0;
        const double paint = medianMs(
            [&] {
                const report::PageRenderer renderer(doc);
                pages = renderer.pageCount();
                const QSizeF size = renderer.pageSizePoints() * (96.0 / 72.0);
                QImage image(size.toSize(), QImage::Format_RGB32);
                for (int p = 0; p < pages; ++p) {
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    renderer.paintPage(painter, p, QRectF(QPointF(0, 0), size));
                }
            },
            std::max(2, runs / 4));
        // The first page of a prepared report, to look at beside the figures.
        const auto saveFirstPage = [&](const report::Document& document, const QString& name) {
            const report::PageRenderer renderer(document);
            const QSizeF size = renderer.pageSizePoints() * (150.0 / 72.0);
            QImage image(size.toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.paintPage(painter, 0, QRectF(QPointF(0, 0), size));
            painter.end();
            const QString png = QDir(scratch.folder).filePath(name + QStringLiteral("-page1.png"));
            if (image.save(png))
                out << "  first page: " << png << Qt::endl;
        };
        saveFirstPage(doc, QStringLiteral("DailyAdmissionList"));
        const QString xlsxPath = QDir(scratch.folder).filePath(QStringLiteral("DailyAdmissionList.xlsx"));
        const double xlsx = medianMs(
            [&] {
                QString error;
                if (!report::writeXlsx(doc, xlsxPath, &error))
                    throw std::runtime_error(error.toStdString());
            },
            std::max(2, runs / 4));

        auto line = [&](const char* what, double ms, const QString& target, bool met) {
            out << QString::fromLatin1(what).leftJustified(48) << QString::number(ms, 'f', 1).rightJustified(9) << " ms"
                << (target.isEmpty() ? QString()
                                     : QStringLiteral("   aim %1: %2")
                                           .arg(target, met ? QStringLiteral("met") : QStringLiteral("MISSED")))
                << Qt::endl;
        };
        out << "median of " << runs << " runs (" << std::max(2, runs / 4) << " for pages and Excel); database "
            << sizes.patients << " patients, " << sizes.admissions + kDayAdmissions << " admissions; "
            << kDay.toString(QStringLiteral("MM/dd/yyyy")) << ": " << rows << " admissions, " << pages << " pages"
            << Qt::endl;
        line("sp_Adm_DailyAdmission (the source query)", query, {}, true);
        line("prepare DailyAdmissionList (source included)", prepare,
             QStringLiteral("< 3 x query = %1 ms").arg(3 * query, 0, 'f', 1), prepare < 3 * query);
        line("every page laid out and painted (96 dpi)", paint, QStringLiteral("< 1000 ms"), paint < 1000);
        line("Excel export (writeXlsx)", xlsx, QStringLiteral("< 1000 ms"), xlsx < 1000);

        // The grand census and the daily statistics of the same day, each beside its source procedure.
        const auto prepareInput = [&](const QString& reportName, const QVariantList& params) {
            report::PrepareInput in = input;
            in.reportName = reportName;
            in.params = params;
            return in;
        };
        const QString dayText = kDay.toString(QStringLiteral("MM/dd/yyyy"));
        const report::Definition grandDef =
            report::Definition::load(report::findReportFile(QStringLiteral("GrandCensus.rpt")));
        const report::PrepareInput grandInput = prepareInput(QStringLiteral("GrandCensus.rpt"), {dayText});
        Patient_Data::GrandCensusRows grand;
        const double grandQuery = medianMs(
            [&] { grand = Patient_Data::sp_Adm_GrandCensus(d, kDay.toString(QStringLiteral("yyyy/MM/dd"))); }, runs);
        report::Document grandDoc;
        const double grandPrepare = medianMs([&] { grandDoc = report::prepare(grandDef, grandInput); }, runs);

        const report::Definition statsDef =
            report::Definition::load(report::findReportFile(QStringLiteral("Statistics.rpt")));
        const report::PrepareInput statsInput = prepareInput(
            QStringLiteral("Statistics.rpt"),
            {QStringLiteral("Report Date: ") + dayText, QStringLiteral("Daily  Hospital Statistics"), 1});
        report::RowSet stats;
        const double statsQuery = medianMs([&] { stats = Patient_Data::sp_Adm_Statistics(d, kDay, kDay, 1); }, runs);
        report::Document statsDoc;
        const double statsPrepare = medianMs([&] { statsDoc = report::prepare(statsDef, statsInput); }, runs);

        // The lists of the date reports describe their admissions in one joined statement: the day's
        // admissions in their admission rooms, and the census of the day's midnight in its rooms.
        const census::Period day = census::Period::day(kDay);
        int described = 0;
        const double describeAdmitted = medianMs(
            [&] {
                described = int(
                    census::describeAdmissions(d, census::admittedIn(day), {census::admissionRoom(), {}}).rows.size());
            },
            runs);
        int confined = 0;
        const QDateTime midnight = QDateTime(kDay.addDays(1), QTime(0, 0)).addSecs(-1);
        const double describeConfined = medianMs(
            [&] {
                confined = int(
                    census::describeAdmissions(d, census::confinedAtEndOf(kDay), census::roomAt(midnight)).rows.size());
            },
            runs);

        // The period statistics of the month (30 days) that ends on the day, as the period dialog's
        // "A" asks for it.
        const QDate monthStart = kDay.addDays(-29);
        const std::optional<reports::ReportCall> monthCall =
            reports::periodReportCall(QStringLiteral("A"), monthStart, kDay, {});
        const report::PrepareInput monthInput = prepareInput(monthCall->reportFile, monthCall->params);
        report::RowSet monthStats;
        const double monthQuery =
            medianMs([&] { monthStats = Patient_Data::sp_Adm_Statistics(d, monthStart, kDay); }, runs);
        report::Document monthDoc;
        const double monthPrepare = medianMs(
            [&] {
                monthDoc = report::prepare(statsDef, monthInput);
                for (const reports::SubreportCall& sub : monthCall->subreports)
                    report::prepareSubreport(monthDoc, statsDef, sub.name, sub.params, monthInput);
            },
            runs);

        // The financial status of the day's census, with its five sections.
        const std::optional<reports::ReportCall> financialCall =
            reports::dateReportCall(QStringLiteral("K"), {}, kDay, {});
        const report::Definition financialDef =
            report::Definition::load(report::findReportFile(financialCall->reportFile));
        const report::PrepareInput financialInput = prepareInput(financialCall->reportFile, financialCall->params);
        report::Document financialDoc;
        const double financialPrepare = medianMs(
            [&] {
                financialDoc = report::prepare(financialDef, financialInput);
                for (const reports::SubreportCall& sub : financialCall->subreports)
                    report::prepareSubreport(financialDoc, financialDef, sub.name, sub.params, financialInput);
            },
            std::max(2, runs / 4));

        saveFirstPage(grandDoc, QStringLiteral("GrandCensus"));
        saveFirstPage(financialDoc, QStringLiteral("FinancialStatus"));
        saveFirstPage(statsDoc, QStringLiteral("Statistics"));
        saveFirstPage(monthDoc, QStringLiteral("StatisticsOfAMonth"));
        line("sp_Adm_GrandCensus (the source query)", grandQuery, QStringLiteral("< 1000 ms"), grandQuery < 1000);
        line("prepare GrandCensus (source included)", grandPrepare, QStringLiteral("< 1000 ms"), grandPrepare < 1000);
        line(qPrintable(QStringLiteral("describeAdmissions, %1 admitted").arg(described)), describeAdmitted, {}, true);
        line(qPrintable(QStringLiteral("describeAdmissions, %1 at midnight").arg(confined)), describeConfined, {},
             true);
        line("sp_Adm_Statistics (the source query)", statsQuery, QStringLiteral("< 1000 ms"), statsQuery < 1000);
        line("prepare Statistics, daily (source included)", statsPrepare, QStringLiteral("< 1000 ms"),
             statsPrepare < 1000);
        line("prepare FinancialStatus, its five sections too", financialPrepare, QStringLiteral("< 1000 ms"),
             financialPrepare < 1000);
        line("sp_Adm_Statistics, 30 days (the source query)", monthQuery, QStringLiteral("< 1000 ms"), monthQuery < 1000);
        line("prepare Statistics, 30 days, death counts too", monthPrepare, QStringLiteral("< 1000 ms"),
             monthPrepare < 1000);

        out << "Grand census of " << dayText << ": Service | Previous | Admitted | Discharged | Died | Present"
            << Qt::endl;
        for (int r = 0; r < grand.services.rows.size(); ++r) {
            QStringList cells;
            for (const char* c : {"Service", "Previous", "Admitted", "DischargedAlive", "Died", "Present"})
                cells << grand.services.value(r, QLatin1String(c)).toString();
            out << "  " << cells.join(QStringLiteral(" | ")) << Qt::endl;
        }
        for (const QString& c : grand.beds.columns)
            out << "  " << c << ": "
                << report::formatValue(grand.beds.value(0, c),
                                       c == u"Occupancy" ? report::Format::Percent : report::Format::Count)
                << Qt::endl;
        out << "Daily statistics of " << dayText << ":" << Qt::endl;
        for (int r = 0; r < stats.rows.size(); ++r)
            out << "  " << stats.value(r, QStringLiteral("Section")).toString() << " / "
                << stats.value(r, QStringLiteral("Label")).toString() << ": "
                << stats.value(r, QStringLiteral("ValueText")).toString() << Qt::endl;

        statisticsOfAMonth(d, kDay, runs, out);
        // The last whole month before that day (the generated history ends on it).
        monthlyStatistics(d, kDay.addMonths(-1), runs, out);
        yearlyPatientsByArea(d, sizes, kDay, runs, out);
    } catch (const db::DbError& e) {
        out << "The benchmark failed: " << e.message() << " " << e.statement() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "The benchmark failed: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
