#include "platform/report/qt/Printing.h"

#include "platform/report/qt/PageRenderer.h"

#include <QFileDialog>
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
    QString name = doc.title.isEmpty() ? doc.reportName : doc.title;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'-';
    return name;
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
    if (printerChoice())
        return printerChoice()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)
{
    if (saveFileChoice())
        return saveFileChoice()(parent, caption, startPath, filter);
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
}

PrintOutcome printDocument(const Document& doc, QWidget* parent, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName(doc));
    printer.setPageOrientation(doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!choosePrinter(printer, parent))
        return PrintOutcome::Cancelled;
    return renderToDevice(doc, printer, error) ? PrintOutcome::Printed : PrintOutcome::Failed;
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
