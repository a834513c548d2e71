/*
 * Picks the label printer by its name and builds the label's line, both from their arguments
 * alone, keeping no state.
 */
#include "mainwindow/rules/PrintCommands.h"

namespace printcommands {

QString LabelPrinterOf(const QStringList& printerNames)
{
    for (const QString& name : printerNames)
        if (name.toUpper().contains(QLatin1String("LABEL")))
            return name;
    return {};
}

QString LabelLine(const QString& attendingDoctor)
{
    return QStringLiteral("ATND DR: ") + attendingDoctor;
}

} // namespace printcommands
