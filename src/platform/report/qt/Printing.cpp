#include "platform/report/qt/Printing.h"

#include "platform/report/ExportFile.h"
#include "platform/report/qt/PageRenderer.h"
#include "platform/ui/qt/WindowOwner.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

namespace report {

namespace {

PrinterChoice& printerChoice()
{
    static PrinterChoice c;
    return c;
}

SaveFileChoice& saveFileChoice()
{
    static SaveFileChoice c;
    return c;
}

// The document's name as the print dialog offers it for a file: a title's dates ("11/30/2026") and
// other path characters would make it name folders.
QString documentName(const Document& doc)
{
    return withoutPathCharacters(!doc.title.isEmpty()       ? doc.title
                                 : !doc.fileTitle.isEmpty() ? doc.fileTitle
                                                            : doc.reportName);
}

// Asks for the printer over the window given; the dialog's "Print to File" offers offeredFile.
bool askPrinter(QPrinter& printer, QWidget* over, const QString& offeredFile)
{
    if (printerChoice())
        return printerChoice()(printer, over);
    ui::ModalDialog<QPrintDialog> dialog(ui::Over{over}, &printer);
    // The dialog would offer the name in the current folder (the program's); its file entry is the
    // line edit its form names "filename".
    if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")); file && !offeredFile.isEmpty())
        file->setText(offeredFile);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void setPrinterChoice(PrinterChoice choice)
{
    printerChoice() = std::move(choice);
}

void setSaveFileChoice(SaveFileChoice choice)
{
    saveFileChoice() = std::move(choice);
}

bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    return askPrinter(printer, parent, QString());
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)
{
    if (saveFileChoice())
        return saveFileChoice()(parent, caption, startPath, filter);
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
}

PrintOutcome printDocument(const Document& doc, QWidget* parent, QString* error, QString* printedFile,
                           const PageRenderer* pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName(doc));
    printer.setPageOrientation(doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!askPrinter(printer, parent, offeredExportFile(doc, QStringLiteral(".pdf"))))
        return PrintOutcome::Cancelled;
    if (!(pages ? renderToDevice(*pages, printer, error) : renderToDevice(doc, printer, error)))
        return PrintOutcome::Failed;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        rememberExportFolder(printer.outputFileName());
        if (printedFile)
            *printedFile = printer.outputFileName();
    }
    return PrintOutcome::Printed;
}

QVector<int> gridColumnWidths(const QTableView* view)
{
    QVector<int> widths;
    if (!view || !view->model())
        return widths;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        widths << (view->isColumnHidden(c) ? 0 : view->columnWidth(c));
    return widths;
}

} // namespace report
