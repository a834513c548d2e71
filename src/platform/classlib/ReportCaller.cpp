/*
 * Gathers a report call in m_call piece by piece and passes it to the runner registered for the
 * whole process. Parameters are added first, then OpenMainReport names the file and either runs
 * the call at once or, with showviewerlater set, leaves it open for sub-reports until ShowViewer.
 * PrintGrid stands apart from this and uses its own registered printer.
 */
#include "platform/classlib/ReportCaller.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/report/GridDocument.h"

#include <stdexcept>

namespace classlib {

namespace {

ReportCallRunner& reportCallRunner()
{
    static ReportCallRunner r;
    return r;
}

GridPrinter& gridPrinter()
{
    static GridPrinter p;
    return p;
}

} // namespace

QVariant ReportCall::namedValue(const QString& name) const
{
    // The comparison ignores case and stops at the first hit, so after adding "From" and then
    // "FROM" the first value is returned.
    for (const auto& [n, value] : named)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

void TAVRENClasses::setReportCaller(ReportCallRunner runner)
{
    reportCallRunner() = std::move(runner);
}

bool TAVRENClasses::hasReportCaller()
{
    return static_cast<bool>(reportCallRunner());
}

void TAVRENClasses::paramclear()
{
    m_call.named.clear();
    m_call.params.clear();
}

void TAVRENClasses::ParamAdd(const QString& name, const QVariant& value)
{
    m_call.named.append({name, value});
}

void TAVRENClasses::setPositionalParams(const QVariantList& params)
{
    m_call.params = params;
}

void TAVRENClasses::OpenMainReport(const QString& fileName, const QString&, const QString&)
{
    m_call.fileName = fileName;
    // Sub-reports belong to one opening and are dropped here, while parameters stay until
    // paramclear and would go along with the next report too.
    m_call.subreports.clear();
    m_reportOpen = true;
    // Without showviewerlater the report has already run and closed on return, so a sub-report
    // added afterwards is refused.
    if (!showviewerlater)
        runPendingReport();
}

void TAVRENClasses::OpenSubReportbyarray(const QString& name, const QVariantList& params)
{
    if (!m_reportOpen)
        throw std::runtime_error("No report is open to add the sub-report " + name.toStdString() + " to.");
    m_call.subreports.append({name, params});
}

void TAVRENClasses::ShowViewer()
{
    if (m_reportOpen)
        runPendingReport();
}

void TAVRENClasses::runPendingReport()
{
    // The call is copied and the state reset before the runner starts, so a failure, or a runner
    // that comes back into this object, finds no report still open.
    const ReportCall call = m_call;
    m_reportOpen = false;
    m_call.subreports.clear();
    if (!reportCallRunner())
        throw std::runtime_error("The report viewer is not available.");
    const QString failed = reportCallRunner()(call);
    if (!failed.isEmpty())
        throw std::runtime_error(failed.toStdString());
}

// ---- Printing a grid ----

void TAVRENClasses::setGridPrinter(GridPrinter printer)
{
    gridPrinter() = std::move(printer);
}

bool TAVRENClasses::hasGridPrinter()
{
    return static_cast<bool>(gridPrinter());
}

void TAVRENClasses::PrintGrid(const QString& title, const QAbstractItemModel& grid, const QVector<int>& columnWidths)
{
    if (!gridPrinter())
        throw std::runtime_error("Printing is not available.");
    gridPrinter()(report::gridDocument(title, grid, columnWidths));
}

} // namespace classlib
