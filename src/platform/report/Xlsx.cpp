#include "platform/report/Xlsx.h"

namespace report {

QString xlsxFileName(const QString& chosen)
{
    return chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".xlsx");
}

bool writeXlsx(const Document&, const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("The Excel export is not built yet.");
    return false;
}

} // namespace report
