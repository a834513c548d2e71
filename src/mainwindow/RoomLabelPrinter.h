#pragma once
// Printing the room label on the label printer. The label gets a printer of its own, set to landscape
// and used for this one label: the printer the reports use is neither turned nor replaced.
//
// Two seams let a test print without printers: the list of installed printers (the system's order,
// QPrinterInfo's by default) and the device the label is painted on (the printer itself by default).
// An empty function puts the system's back.

#include <QString>
#include <QStringList>
#include <functional>

class QPaintDevice;
class QPrinter;

namespace printcommands {

using PrinterNames = std::function<QStringList()>;
// Given the label's printer, already named and turned to landscape, and the name it was given:
// the device to paint on (it may throw std::runtime_error when the printer cannot be used).
using LabelDevice = std::function<QPaintDevice*(QPrinter& printer, const QString& printerName)>;

void setPrinterNames(PrinterNames names);
void setLabelDevice(LabelDevice device);

// The installed printers' names, in the system's order.
QStringList installedPrinters();

// Prints the line on the named printer: LabelPointSize points, LabelTopTwips below the top of its
// printable area, one page, sent when the page ends. Throws std::runtime_error naming what failed.
void PrintLabel(const QString& printerName, const QString& line);

} // namespace printcommands
