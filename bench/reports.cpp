// Every report of the admitting desk on a large database, from the clerk's OK to the viewer.
//
//   reports [FOLDER] [--runs N] [--only TEXT] [--statements] [--steps] [--pg] [--cpu] [--dump FILE]
//           [--patients N] [--after-write]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and 300,000 admissions (with
// --pg: the PostgreSQL database quorvande_bench_reports on the server QUORVANDE_PG_* point at); with
// --patients, one of N patients and 1.5 admissions each (on PostgreSQL quorvande_bench_reports_N; a
// FOLDER given must hold one generated with the same sizes, `datagen FOLDER --patients N --admissions
// 1.5N`). The history's days grow with the admissions while about 1,000 stay confined, so the 30 days
// before the day hold about as many admissions and discharges at any size: the figures of two sizes
// compare the same work over a longer history. Then it adds
// 2,000 admissions on 12/12/2026 (from the ER, the OPD and walk-ins, every plan, newborns, confidential
// patients, transfers) and gives the patients addresses when they have none. Then, for every report
// code of the date dialog (on that day), the period dialog (the 30 days that end on it), the month
// dialog (the calendar month before it), the year dialog (its year), the statistics by user and the
// patients by religion (the 30 days), the reports the main window runs at once, and the four kinds of
// the statistics window (the month), one line:
//
//   prepare  the report's preparation, its sub-reports and sources included (min and median of the
//            runs, milliseconds);
//   viewer   from OK to the viewer: the dialog's own source procedure where it runs one, the
//            preparation, the pages laid out and the first page painted (96 dpi, offscreen);
//   bare     the statements the report ran (each distinct statement once, with its values) run again
//            bare, every value of every row read, on a connection of the program's session settings
//            (printed with the figures): on SQLite recorded as sqlite ran them and run through sqlite
//            itself, on PostgreSQL recorded as the database layer sent them and run on the program's
//            connection, the reads through libpq as the reports read;
//   ratio    viewer / bare.
//
// A line whose viewer time is over 1 s, or over 3 times its bare statements, is flagged. "--only"
// keeps the lines whose name holds the text; "--statements" prints under each line the statements it
// ran, in order, each with the times it ran; "--steps" prints under each line the viewer's time before
// the preparation (the dialog's procedures, the report file read), the layout and the first page's
// painting; "--cpu" measures every time as the process's CPU time; "--after-write" (SQLite) has another
// connection commit a write to every hospital file before each timed run, viewer and bare alike (it sets
// each file's user_version to what it holds, as another workstation's save changes the files): SQLite
// then drops what the program's connection kept of them, so each run is a clerk's first run after
// another save (it writes into FOLDER: give it a copy);
// "--dump" writes to FILE every text each report draws on every page, where and how, as its first run
// laid it out (to compare the output of two builds).
// Last, every page of the period's admission logbook is written to a PDF, and the daily admission
// list to Excel.

#include "SourcePaths.h"
#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "mainwindow/rules/DirectReports.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Xlsx.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/MonthlyStatistics.h"
#include "reports/PeriodReports.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <ctime>
#include <functional>

using namespace benchsupport;

namespace {

const QDate kDay(2026, 12, 12);
constexpr int kDayAdmissions = 2000;
const reports::HospitalTexts kHospital{QStringLiteral("BENCH"), QStringLiteral("BENCH HOSPITAL"),
                                       QStringLiteral("1450 Rizal Avenue")};

// One run from the clerk's OK: the preparation's share and the whole, in milliseconds.
struct Steps {
    double prepare = 0;
    double viewer = 0;
    // With --steps, the parts of the viewer's time (zero where a run has none): the dialog's procedures
    // and the report file read, the pages laid out, the first page painted.
    double before = 0;
    double layout = 0;
    double paint = 0;
};
using Run = std::function<Steps()>;

struct Case {
    QString name;
    Run run;
};

// With --cpu every time is the process's CPU time (user and system) instead of the time on the clock:
// on a loaded machine the clock counts the other programs' turns too.
bool g_cpuTime = false;

// With --dump, the stream every text drawn by the next run's pages is written to (null: none).
QTextStream* g_dump = nullptr;

class Stopwatch {
public:
    Stopwatch() : m_start(now()) {}
    double ms() const { return now() - m_start; }

private:
    static double now()
    {
        if (!g_cpuTime)
            return double(clockNs(CLOCK_MONOTONIC)) / 1e6;
        return double(clockNs(CLOCK_PROCESS_CPUTIME_ID)) / 1e6;
    }
    static qint64 clockNs(clockid_t clock)
    {
        timespec ts{};
        clock_gettime(clock, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    double m_start;
};

report::PrepareInput inputFor(const QSqlDatabase& d, const QString& file, const QVariantList& params)
{
    report::PrepareInput input;
    input.db = d;
    input.reportName = file;
    input.params = params;
    input.hospitalName = kHospital.company;
    input.hospitalAddress = kHospital.address;
    input.userName = QStringLiteral("SANTOS, MARIA");
    input.now = QDateTime(kDay.addDays(1), QTime(8, 0));
    return input;
}

// The pages laid out and the first one painted, as the viewer opens; the layout's and the painting's
// milliseconds are added to those of steps.
int showFirstPage(const report::Document& doc, Steps& steps)
{
    const Stopwatch t;
    const report::PageRenderer renderer(doc);
    const double laidOut = t.ms();
    if (g_dump) {
        *g_dump << "pages " << renderer.pageCount() << '\n';
        for (int page = 0; page < renderer.pageCount(); ++page)
            for (const report::DrawnText& t : renderer.drawnTexts(page))
                *g_dump << page << '\t' << int(t.part) << '\t' << t.block << '\t' << t.line << '\t' << t.column
                        << '\t' << t.text << '\t' << t.rect.x() << ',' << t.rect.y() << ',' << t.rect.width() << ','
                        << t.rect.height() << '\t' << t.pointSize << '\t' << t.bold << '\t' << t.width << '\n';
    }
    const QSizeF size = renderer.pageSizePoints() * (96.0 / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (renderer.pageCount() > 0)
        renderer.paintPage(painter, 0, QRectF(QPointF(0, 0), size));
    painter.end();
    steps.layout += laidOut;
    steps.paint += t.ms() - laidOut;
    return renderer.pageCount();
}

// A dialog's report: its source procedures where the dialog runs them before the report opens (the
// year dialog), the main report and its sub-reports prepared, the viewer's first page.
Run dialogReport(const QSqlDatabase& d, const reports::ReportCall& call, bool runsProcedures)
{
    return [d, call, runsProcedures] {
        const Stopwatch t;
        report::PrepareInput input = inputFor(d, call.reportFile, call.params);
        if (runsProcedures)
            input.reads = reports::runSourceProcedures(d, call);
        const report::Definition def = report::Definition::load(report::findReportFile(call.reportFile));
        const double before = t.ms();
        report::Document doc = report::prepare(def, input);
        for (const reports::SubreportCall& sub : call.subreports)
            report::prepareSubreport(doc, def, sub.name, sub.params, input);
        const double prepared = t.ms();
        Steps steps{prepared - before, 0, before};
        showFirstPage(doc, steps);
        steps.viewer = t.ms();
        return steps;
    };
}

// A report the main window runs at once: its procedure, then the report on the procedure's rows.
Run directReport(const QSqlDatabase& d, const directreports::DirectReport& r)
{
    return [d, r] {
        const Stopwatch t;
        report::PrepareInput input = inputFor(d, r.reportFile, r.params);
        if (!r.procedure.isEmpty())
            input.reads = directreports::runProcedure(d, r.procedure, r.procedureArguments);
        const report::Definition def = report::Definition::load(report::findReportFile(r.reportFile));
        const double before = t.ms();
        const report::Document doc = report::prepare(def, input);
        const double prepared = t.ms();
        Steps steps{prepared - before, 0, before};
        showFirstPage(doc, steps);
        steps.viewer = t.ms();
        return steps;
    };
}

// A kind of the statistics window: its run is the whole (the grid shows what it returns).
Run windowRun(std::function<void()> work)
{
    return [work] {
        const Stopwatch t;
        work();
        const double ms = t.ms();
        return Steps{ms, ms};
    };
}

QVector<Case> everyReport(const QSqlDatabase& d, const QString& idNum)
{
    QVector<Case> cases;
    const auto add = [&](const QString& name, const std::optional<reports::ReportCall>& call) {
        if (call)
            cases.append({name, dialogReport(d, *call, name.startsWith(u"year "))});
    };
    for (const char* code : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "N", "O", "P", "PP", "Q"})
        add(QStringLiteral("date ") + QLatin1String(code), reports::dateReportCall(QLatin1String(code), {}, kDay, kHospital));
    for (const char* caseType : {"H", "P", "S"})
        add(QStringLiteral("date M, case ") + QLatin1String(caseType),
            reports::dateReportCall(QStringLiteral("M"), QLatin1String(caseType), kDay, kHospital));
    const QDate first = kDay.addDays(-29);
    for (const char* code : {"A", "B", "C", "D", "E", "H", "I", "K", "L", "M", "N", "P", "T", "U", "W", "AG", "AH",
                             "AdmPatientLoad", "NewOldCensusbyService"})
        add(QStringLiteral("period ") + QLatin1String(code),
            reports::periodReportCall(QLatin1String(code), first, kDay, kHospital));
    const QDate month = kDay.addMonths(-1);
    for (const char* name : {"MONTHLY STATISTICAL REPORT", "DAILY CENCUS TOTAL HMO", "DAILY CENCUS BY SERVICE",
                             "DAILY CENCUS BY PATIENT TYPE", "MONTHLY SUMMARY OF HOSPITAL STATISTICS", "Membership",
                             "ADMISSION BY COMPANY", "Monthly Admission And Re-Admission", "Monthly Admission Logbook",
                             "Monthly Summary Admission Logbook", "MONTHLY DOCTOR'S INVOLVEMENT REPORT",
                             "MONTHLY OCCUPANCY REPORT", "MONTHLY PHIC REPORT", "MONTHLY HMO & COMPANY",
                             "DirectToRoomAdm", "ListOfAdmBasedOnAdm", "HMOAdm"})
        add(QStringLiteral("month ") + QLatin1String(name), reports::monthReportCall(QLatin1String(name), {}, month, kHospital));
    for (const char* caseType : {"H", "P", "S", "W"})
        add(QStringLiteral("month patient type, case ") + QLatin1String(caseType),
            reports::monthReportCall(QStringLiteral("Monthly Report of Patient Type"), QLatin1String(caseType), month,
                                     kHospital));
    for (const char* code : {"A", "NewAndReturning", "OccupancyRate"})
        add(QStringLiteral("year ") + QLatin1String(code), reports::yearReportCall(QLatin1String(code), kDay, kHospital));
    add(QStringLiteral("statistics by user, all"),
        reports::userStatisticsReportCall(1, first, kDay, reports::userParameter(false, {})));
    add(QStringLiteral("statistics by user, one clerk"),
        reports::userStatisticsReportCall(1, first, kDay, reports::userParameter(true, kClerk)));
    add(QStringLiteral("patients by religion"),
        reports::religionReportCall(QStringLiteral("RC"), kHospital, QStringLiteral("SANTOS, MARIA"), first, kDay));
    for (const QString& item : directreports::items()) {
        const std::optional<directreports::DirectReport> r = directreports::directReport(
            item, {kHospital.company, kHospital.address, QDateTime(kDay, QTime(8, 0)), idNum});
        if (r)
            cases.append({QStringLiteral("direct ") + item, directReport(d, *r)});
    }
    const census::Period calendarMonth{QDate(month.year(), month.month(), 1),
                                       QDate(month.year(), month.month(), month.daysInMonth())};
    using statistics::Kind;
    cases.append({QStringLiteral("statistics window, admissions"), windowRun([d, calendarMonth] {
                      statistics::dayStatistics(d, {Kind::Admissions, true, calendarMonth, {}});
                  })});
    cases.append({QStringLiteral("statistics window, discharges"), windowRun([d, calendarMonth] {
                      statistics::dayStatistics(d, {Kind::Discharges, false, calendarMonth, {}});
                  })});
    cases.append({QStringLiteral("statistics window, activity report"),
                  windowRun([d, calendarMonth] { statistics::activitySummary(d, calendarMonth); })});
    cases.append({QStringLiteral("statistics window, patient list"), windowRun([d, calendarMonth] {
                      statistics::patientList(d, {Kind::PatientList, false, calendarMonth, {}});
                  })});
    return cases;
}

struct Spread {
    double min = 0;
    double median = 0;
};
Spread spreadOf(std::vector<double> ms)
{
    return {*std::min_element(ms.begin(), ms.end()), median(ms)};
}

QString cell(const Spread& s)
{
    return (QString::number(s.min, 'f', 0) + u'/' + QString::number(s.median, 'f', 0)).rightJustified(12);
}

// The same to a hundredth of a millisecond, for the parts of a run.
QString fineCell(const Spread& s)
{
    return QString::number(s.min, 'f', 2) + u'/' + QString::number(s.median, 'f', 2);
}

} // namespace

int main(int argc, char* argv[])
{
    // Pages are painted offscreen: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(3);
    const QString only = args.take(QStringLiteral("--only")).value_or(QString());
    const bool listStatements = args.takeFlag(QStringLiteral("--statements"));
    const bool listSteps = args.takeFlag(QStringLiteral("--steps"));
    const bool onPostgres = args.takeFlag(QStringLiteral("--pg"));
    g_cpuTime = args.takeFlag(QStringLiteral("--cpu"));
    const QString dumpPath = args.take(QStringLiteral("--dump")).value_or(QString());
    const std::optional<QString> patientsArg = args.take(QStringLiteral("--patients"));
    const bool afterWrite = args.takeFlag(QStringLiteral("--after-write"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    QFile dumpFile(dumpPath);
    QTextStream dump(&dumpFile);
    if (!dumpPath.isEmpty() && !dumpFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream(stderr) << "--dump: cannot write " << dumpPath << Qt::endl;
        return 1;
    }
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    QString pgDatabase = QStringLiteral("quorvande_bench_reports");
    if (patientsArg) {
        sizes.patients = std::max(1, patientsArg->toInt());
        sizes.admissions = sizes.patients * 3 / 2;
        sizes.confined = std::min(1000, sizes.admissions);
        pgDatabase += QStringLiteral("_%1").arg(sizes.patients);
    }
    try {
        if (onPostgres && qEnvironmentVariableIsEmpty("QUORVANDE_PG_PORT"))
            throw std::runtime_error("--pg: QUORVANDE_PG_PORT is not set");
        if (onPostgres && afterWrite)
            throw std::runtime_error("--after-write: SQLite only (a server keeps its cache over another's save)");
        const db::ConnectionSettings settings =
            onPostgres ? generatedPostgres(pgDatabase, sizes, true, out)
                       : generatedDatabase(scratch.folder, sizes, out);
        auto conn = db::Connection::open(settings);
        const QSqlDatabase d = conn->database();
        const QString lastIdNum = QStringLiteral("%1").arg(sizes.admissions + kDayAdmissions, 8, 10, QLatin1Char('0'));
        if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?"), {lastIdNum})
                 .isValid()) {
            const qint64 ms = datagen::addDayOfAdmissions(d, sizes, kDay, kDayAdmissions);
            out << "  " << kDayAdmissions << " admissions added on " << census::dateText(kDay) << ": " << ms << " ms"
                << Qt::endl;
        }
        if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Build_File.tbCoAddress LIMIT 1")).isValid()) {
            const qint64 ms = datagen::addAddresses(d, sizes);
            out << "  addresses given to the patients: " << ms << " ms" << Qt::endl;
        }
        // The server's statistics brought up to date after the rows just added.
        if (onPostgres)
            db::exec(d, QStringLiteral("ANALYZE"));
        reports::registerSources();
        report::setProgramFolder(sourcepaths::sourceFolder());

        // The admission the summary of room transfers reports on: one of the day's that was moved.
        const QVariant moved = db::scalar(
            d, QStringLiteral("SELECT T.IDNum FROM Patient_Data.tbAdmRoomTransfer T ORDER BY T.TransferID DESC LIMIT 1"));
        const QString idNum = moved.isValid() ? db::trimmedText(moved) : lastIdNum;

        // --after-write: another workstation's connection, which saves before each timed run.
        std::shared_ptr<db::Connection> other;
        if (afterWrite)
            other = db::Connection::open(settings);
        const auto anotherSave = [&other] {
            if (!other)
                return;
            const QSqlDatabase o = other->database();
            for (const QString& hdb : db::hospitalDatabases()) {
                const QString version = QStringLiteral("PRAGMA ") + hdb + QStringLiteral(".user_version");
                db::exec(o, version + QStringLiteral(" = ") + QString::number(db::scalar(o, version).toLongLong()));
            }
        };

        StatementTrace trace(d);
        Bare bare(d, scratch.folder, false, PgReads::Read);
        out << "min/median of " << runs << (g_cpuTime ? " runs, CPU milliseconds" : " runs, milliseconds")
            << (afterWrite ? ", each after another connection's write to every file" : "") << "; bare"
            << ": the report's statements through "
            << bare.how() << "; database " << sizes.patients << " patients, " << sizes.admissions + kDayAdmissions
            << " admissions; day " << census::dateText(kDay) << "; " << (onPostgres ? "PostgreSQL" : "SQLite")
            << Qt::endl;
        out << QStringLiteral("report").leftJustified(46) << QStringLiteral("prepare").rightJustified(12)
            << QStringLiteral("viewer").rightJustified(12) << QStringLiteral("bare").rightJustified(12)
            << QStringLiteral("ratio").rightJustified(7) << "  statements" << Qt::endl;
        int flagged = 0;
        for (const Case& c : everyReport(d, idNum)) {
            if (!only.isEmpty() && !c.name.contains(only, Qt::CaseInsensitive))
                continue;
            // The first run warms the caches and records the statements.
            trace.start();
            if (dumpFile.isOpen()) {
                dump << "== " << c.name << '\n';
                g_dump = &dump;
            }
            c.run();
            g_dump = nullptr;
            trace.stop();
            const QList<Statement> distinct = trace.distinct();
            std::vector<double> prepare, viewer, bareMs, before, layout, paint;
            for (int i = 0; i < runs; ++i) {
                anotherSave();
                const Steps s = c.run();
                prepare.push_back(s.prepare);
                viewer.push_back(s.viewer);
                before.push_back(s.before);
                layout.push_back(s.layout);
                paint.push_back(s.paint);
            }
            for (int i = 0; i < runs; ++i) {
                anotherSave();
                const Stopwatch t;
                for (const Statement& st : distinct)
                    bare.run(st);
                bareMs.push_back(t.ms());
            }
            const Spread p = spreadOf(prepare), v = spreadOf(viewer), b = spreadOf(bareMs);
            const bool honest = bare.refusal().isEmpty();
            const double ratio = honest && b.median > 0 ? v.median / b.median : 0;
            QString flags;
            if (v.median > 1000)
                flags += QStringLiteral("  OVER 1 s");
            if (ratio > 3)
                flags += QStringLiteral("  OVER 3x");
            if (!honest)
                flags += QStringLiteral("  ") + bare.noRatio();
            if (trace.available() && distinct.size() < trace.statements.size())
                flags += QStringLiteral("  (%1 statements ran again)").arg(trace.statements.size() - distinct.size());
            flagged += flags.contains(u"OVER") ? 1 : 0;
            out << c.name.left(46).leftJustified(46) << cell(p) << cell(v) << cell(b)
                << (honest ? QString::number(ratio, 'f', 1) : QStringLiteral("-")).rightJustified(7)
                << QString::number(distinct.size()).rightJustified(12) << flags << Qt::endl;
            if (listSteps)
                out << "    before the preparation " << fineCell(spreadOf(before)) << ", preparation " << fineCell(p)
                    << ", layout " << fineCell(spreadOf(layout)) << ", first page painted " << fineCell(spreadOf(paint))
                    << ", bare " << fineCell(b) << Qt::endl;
            if (listStatements)
                for (const Statement& st : distinct) {
                    QStringList values;
                    for (const QVariant& v : st.params)
                        values << v.toString();
                    out << "    " << trace.statements.count(st) << "x  " << st.sql.simplified().left(400)
                        << (values.isEmpty() ? QString() : QStringLiteral("  [") + values.join(u", ") + u']')
                        << Qt::endl;
                }
        }
        out << flagged << " lines flagged" << Qt::endl;

        if (only.isEmpty()) {
            // Every page of the admission logbook of the 30 days written to a PDF, and the Excel export
            // of the day's admission list, into the folder (on PostgreSQL one the database does not make).
            QDir().mkpath(scratch.folder);
            const auto pdfAndExcel = [&](const QString& code, const QDate& from, bool pdf) {
                const std::optional<reports::ReportCall> call = reports::periodReportCall(code, from, kDay, kHospital);
                const report::Definition def = report::Definition::load(report::findReportFile(call->reportFile));
                report::PrepareInput input = inputFor(d, call->reportFile, call->params);
                report::Document doc = report::prepare(def, input);
                for (const reports::SubreportCall& sub : call->subreports)
                    report::prepareSubreport(doc, def, sub.name, sub.params, input);
                const QString path = QDir(scratch.folder).filePath(call->reportFile + (pdf ? u".pdf"_qs : u".xlsx"_qs));
                std::vector<double> ms;
                for (int i = 0; i < runs; ++i) {
                    const Stopwatch t;
                    QString error;
                    if (!(pdf ? report::writePdf(doc, path, &error) : report::writeXlsx(doc, path, &error)))
                        throw std::runtime_error(error.toStdString());
                    ms.push_back(t.ms());
                }
                const report::PageRenderer pages(doc);
                out << (QStringLiteral("%1 %2, %3 pages").arg(pdf ? u"PDF of"_qs : u"Excel of"_qs, call->reportFile)
                            .arg(pages.pageCount()))
                           .leftJustified(46)
                    << cell(spreadOf(ms)) << Qt::endl;
            };
            pdfAndExcel(QStringLiteral("I"), kDay.addDays(-29), true);
            pdfAndExcel(QStringLiteral("M"), kDay, false);
        }
    } catch (const db::DbError& e) {
        out << "The benchmark failed: " << e.message() << " " << e.statement() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "The benchmark failed: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
