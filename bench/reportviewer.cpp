// The report viewer's own cost, apart from the report: from a prepared report to its first page on
// screen, for a report of a few lines (what the main window's short lists are) and one of a few pages.
//
//   reportviewer [--runs N] [--ahead]
//
// For each: the first opening in the process (after a window of labels and buttons was shown, as the
// main window is before any report: what is left is the report's own fonts and the viewer's pictures)
// and the later ones (min and median of the runs); with --ahead, the first opening comes after
// frmReportViewer::prepareAhead did its steps, as the program has them done once the main window
// shows, split into the window built and its showing (the
// pages laid out and the window painted with the first page); milliseconds on the clock, and CPU
// milliseconds of the process for the whole.

#include "BenchUsage.h"
#include "CommandLine.h"
#include "GuiTurns.h"
#include "platform/report/Document.h"
#include "platform/report/qt/frmReportViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double clockMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Times {
    double built = 0, shown = 0, cpu = 0;
    double whole() const { return built + shown; }
};

std::shared_ptr<const report::Document> documentOf(int rows)
{
    auto doc = std::make_shared<report::Document>();
    doc->reportName = QStringLiteral("Bench.rpt");
    doc->hospitalName = QStringLiteral("BENCH HOSPITAL");
    doc->hospitalAddress = QStringLiteral("1450 Rizal Avenue");
    doc->title = QStringLiteral("LIST OF ROOMS");
    doc->printedBy = QStringLiteral("SANTOS, MARIA");
    doc->printedAt = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
    report::Block table;
    table.layout = {{{QStringLiteral("Room"), 1}, {QStringLiteral("Station"), 2}, {QStringLiteral("Patient"), 3},
                     {QStringLiteral("Admitted"), 1.5}}};
    for (int i = 0; i < rows; ++i) {
        report::TableLine line;
        line.cells = {QStringLiteral("R-%1").arg(100 + i), QStringLiteral("STATION %1").arg(i % 7),
                      QStringLiteral("DELA CRUZ, JUAN %1 SANTOS").arg(i), QStringLiteral("12/%1/2026").arg(1 + i % 28)};
        table.lines << line;
    }
    doc->blocks << table;
    return doc;
}

// One opening: the window built, and shown (the pages laid out as it shows, and painted).
Times openOnce(const std::shared_ptr<const report::Document>& doc)
{
    Times t;
    const double cpu0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    double at = clockMs(CLOCK_MONOTONIC);
    const auto lap = [&at] {
        const double now = clockMs(CLOCK_MONOTONIC);
        const double ms = now - at;
        at = now;
        return ms;
    };
    {
        frmReportViewer viewer;
        viewer.setReport(doc);
        viewer.resize(1366, 700);
        t.built = lap();
        viewer.show();
        QApplication::processEvents();
        t.shown = lap();
        viewer.close();
    }
    t.cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    return t;
}

QString spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1/%2").arg(v.front(), 0, 'f', 1).arg(v[v.size() / 2], 0, 'f', 1).rightJustified(12);
}

} // namespace

int main(int argc, char* argv[])
{
    benchsupport::TimedApplication app(argc, argv);
    benchsupport::CommandLine args(kBenchUsage, benchsupport::CommandLine::Folder::None);
    const std::optional<QString> runsArg = args.take(QStringLiteral("--runs"));
    const bool ahead = args.takeFlag(QStringLiteral("--ahead"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    const int runs = runsArg ? std::max(1, runsArg->toInt()) : 9;
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    {
        // The program's windows have shown text in the application's font before the first report.
        QWidget before;
        auto* layout = new QVBoxLayout(&before);
        layout->addWidget(new QLabel(QStringLiteral("Admitting")));
        layout->addWidget(new QPushButton(QStringLiteral("OK")));
        before.show();
        QApplication::processEvents();
        QImage image(before.size(), QImage::Format_RGB32);
        before.render(&image);
    }
    QTextStream out(stdout);
    if (ahead) {
        // Each step of the making ahead is a turn of the GUI thread of its own: each against the
        // window's 100 ms.
        app.record();
        frmReportViewer::prepareAhead(0);
        const auto& steps = app.runFor(2000);
        out << "made ahead, the GUI thread's turns of 1 ms or more (clock / thread CPU, ms):" << Qt::endl;
        for (const benchsupport::Turn& s : steps)
            out << "  at " << QString::number(s.startMs, 'f', 1).rightJustified(7) << ": "
                << QString::number(s.wallMs, 'f', 1).rightJustified(6) << " / "
                << QString::number(s.cpuMs, 'f', 1).rightJustified(6) << Qt::endl;
        out << "  longest " << QString::number(app.longestMs(), 'f', 1) << " ms against 100 ms: "
            << (app.longestMs() <= 100 ? "within" : "OVER") << Qt::endl;
    }
    out << "milliseconds (first opening of the process; later: min/median of " << runs << ")" << Qt::endl;
    out << QStringLiteral("report").leftJustified(22) << QStringLiteral("built").rightJustified(12)
        << QStringLiteral("shown").rightJustified(12)
        << QStringLiteral("whole").rightJustified(12) << QStringLiteral("CPU").rightJustified(12) << Qt::endl;
    for (const int rows : {5, 200}) {
        const auto doc = documentOf(rows);
        const auto line = [&](const QString& name, const std::vector<Times>& ts) {
            std::vector<double> b, s, w, c;
            for (const Times& t : ts) {
                b.push_back(t.built);
                s.push_back(t.shown);
                w.push_back(t.whole());
                c.push_back(t.cpu);
            }
            out << name.leftJustified(22) << spread(b) << spread(s) << spread(w) << spread(c) << Qt::endl;
        };
        const QString name = QStringLiteral("%1 lines").arg(rows);
        if (rows == 5)
            line(name + QStringLiteral(", first"), {openOnce(doc)});
        std::vector<Times> later;
        for (int i = 0; i < runs; ++i)
            later.push_back(openOnce(doc));
        line(name, later);
    }
    return 0;
}
