/*
 * Paints one line of text as a print job of its own and looks up the names of the installed
 * printers. Both tasks first ask a replaceable function held in a static and turn to Qt's printer
 * classes when it is empty. PrintLabel goes from choosing the device through painting to ending
 * the page, and each step that fails throws.
 */
#include "mainwindow/RoomLabelPrinter.h"

#include "mainwindow/rules/PrintCommands.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace printcommands {

namespace {

// Built on first use, so it can be set at any point of the program's start.
PrinterNames& printerNames()
{
    static PrinterNames names;
    return names;
}

LabelDevice& labelDevice()
{
    static LabelDevice device;
    return device;
}

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

} // namespace

void setPrinterNames(PrinterNames names)
{
    printerNames() = std::move(names);
}

void setLabelDevice(LabelDevice device)
{
    labelDevice() = std::move(device);
}

QStringList installedPrinters()
{
    if (printerNames())
        return printerNames()();
    return QPrinterInfo::availablePrinterNames();
}

void PrintLabel(const QString& printerName, const QString& line)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Room Label"));
    QPaintDevice* device = nullptr;
    if (labelDevice()) {
        device = labelDevice()(printer, printerName);
    } else {
        // Comparing the name catches a printer that did not take it, so the label cannot come out
        // elsewhere. A device function has to do its own checking.
        if (!printer.isValid() || printer.printerName() != printerName)
            fail(QStringLiteral("The printer \"%1\" cannot be used.").arg(printerName));
        device = &printer;
    }
    if (!device)
        fail(QStringLiteral("The printer \"%1\" cannot be used.").arg(printerName));

    QPainter painter;
    if (!painter.begin(device))
        fail(QStringLiteral("The printer \"%1\" cannot print.").arg(printerName));
    QFont font = painter.font();
    font.setPointSizeF(LabelPointSize);
    painter.setFont(font);
    // The position is the top of the line, as the label has always been laid out: the base line
    // lies one ascent below it.
    const double top = device->logicalDpiY() * LabelTopTwips / 1440.0;
    // The metrics are made for the device, which puts the ascent in the same units as top.
    painter.drawText(QPointF(0, top + QFontMetricsF(painter.font(), device).ascent()), line);
    // Ending the page sends the label.
    if (!painter.end())
        fail(QStringLiteral("The label could not be sent to the printer \"%1\".").arg(printerName));
}

} // namespace printcommands
