#pragma once
// The Excel export of a prepared report (.xlsx, libxlsxwriter): the header lines (the title as the
// page prints it), then every block in print order: a table's column headings, group headers, detail
// lines, group and report totals; label and value pairs; paragraphs. A table the page prints in
// stretches one under the other (Block::stretchOf) is written whole, in the one shape its
// definition gives it: each row with every column side by side. What the document types is
// written typed: figures as numbers in the format they print with, days and times as Excel dates in
// the report's format (mm/dd/yyyy, hh:mm AM/PM), with a mark the page prints after a date (an
// expired day's " *") kept in the cell's format; a header line that is only a day is that day. A
// group header, footer or summary line of labels and figures is written in pieces side by side, each
// label apart from its figure ("beds" 4, "occupied" 3); so is a detail cell the document holds in
// pieces ("Adult" 23, "Pedia" 0), from its own column on. Texts stay texts, codes among them.

#include "platform/report/Document.h"

#include <QString>

namespace report {

// The blocks in the order and shape the sheet writes them: the document's, with the stretches of a
// table too wide for its page (Block::stretchOf) joined again, so that each row holds the table's
// every column side by side as its definition lists them (the daily census's category, each day of
// the month, then the month's admissions, patient-days and ADC), however the pages split it.
QVector<Block> sheetBlocks(const Document& doc);

// The name the file is written to: ".xlsx" added unless the name already ends in it (any case).
QString xlsxFileName(const QString& chosen);

// Writes the document; false with a message that says what failed (the file is open in another
// program, the folder cannot be written, the disk is full).
// The file is written beside path under a temporary name and renamed over path once complete, so a
// failed export leaves an existing file as it was.
bool writeXlsx(const Document& doc, const QString& path, QString* error);

// The message for a failed close of the workbook: libxlsxwriter's error code (lxw_error) and the
// system's error number seen with it, mapped to what failed (see ExportFile.h).
QString xlsxErrorText(int lxwError, int sysErrno, const QString& path);

} // namespace report
