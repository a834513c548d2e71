#include "platform/report/Prepare.h"

namespace report {

PrepareError::PrepareError(const QString& what) : std::runtime_error(what.toStdString()) { }

Document prepare(const Definition&, const PrepareInput& input)
{
    Document doc;
    doc.reportName = input.reportName;
    return doc;
}

void prepareSubreport(Document&, const Definition&, const QString& name, const QVariantList&, const PrepareInput&)
{
    throw PrepareError(QStringLiteral("No sub-report named %1.").arg(name));
}

} // namespace report
