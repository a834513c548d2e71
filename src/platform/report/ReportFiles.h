#pragma once
// Where report definitions are found: the program's data folder, "customized/" (the hospital's own
// versions) before "reports/" (the standard ones, installed with the program).

#include <QString>

namespace report {

// The folder that holds "customized/" and "reports/": the program's folder unless set (tests, the
// benchmark, a workstation setting).
QString programFolder();
void setProgramFolder(const QString& folder);

// "Name.rpt" -> "Name.json" (the definition that stands for that report file).
QString definitionName(const QString& reportFileName);

// The customized copy when it exists, else the standard path, whether or not a file is there.
QString findReportFile(const QString& reportFileName);

} // namespace report
