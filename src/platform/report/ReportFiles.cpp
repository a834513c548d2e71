/*
 * Turns a report's file name into the path of its JSON definition, looking on disk at each call,
 * so a customized copy added while the program runs is found next time.
 */
#include "platform/report/ReportFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace report {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    // An empty override counts as unset, so setting an empty folder restores the application's
    // own.
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString definitionName(const QString& reportFileName)
{
    QString name = reportFileName.trimmed();
    // "List.RPT " gives "List.json"; a name without the ending just gains ".json".
    if (name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".json");
}

QString findReportFile(const QString& reportFileName)
{
    const QString name = definitionName(reportFileName);
    const QString customized = programFolder() + QStringLiteral("/customized/") + name;
    if (QFileInfo::exists(customized))
        return customized;
    return programFolder() + QStringLiteral("/reports/") + name;
}

} // namespace report
