#pragma once
// The two dialogs of report printing and export: choosing the printer (the print dialog) and choosing
// the file to write (the save dialog). Both can be replaced, so that tests answer them without a
// dialog on screen; an empty replacement puts the real dialog back. The print dialog stands over the
// window given without being its child (ui::ModalDialog): that window may go while the clerk chooses.

#include "platform/report/Document.h"

#include <QString>
#include <QVector>
#include <functional>

class QPrinter;
class QTableView;
class QWidget;

namespace report {

class PageRenderer;

// Sets the printer up; false when the clerk cancelled.
using PrinterChoice = std::function<bool(QPrinter& printer, QWidget* parent)>;
// The file to write, or empty when the clerk cancelled. startPath is the folder, and the name first
// offered when there is one.
using SaveFileChoice =
    std::function<QString(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)>;

void setPrinterChoice(PrinterChoice choice);
void setSaveFileChoice(SaveFileChoice choice);
bool choosePrinter(QPrinter& printer, QWidget* parent);
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter);

enum class PrintOutcome { Printed, Cancelled, Failed };
// Asks for the printer and prints every page of the document on it; Failed with what failed in error.
// The dialog's "Print to File" offers the report's own name in the folder of report files
// (ExportFile.h); printed to a file, that folder is remembered and printedFile names the file. pages,
// when given, are the document's pages as already laid out (the viewer's), printed as they are.
PrintOutcome printDocument(const Document& doc, QWidget* parent, QString* error, QString* printedFile = nullptr,
                           const PageRenderer* pages = nullptr);

// The width of each of the view's model columns as it shows them, 0 for a hidden one (what the class
// library's PrintGrid takes).
QVector<int> gridColumnWidths(const QTableView* view);

} // namespace report
