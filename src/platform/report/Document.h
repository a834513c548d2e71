#pragma once
// A prepared report: what every renderer draws (the pages of the viewer, the printer and PDF) and
// what the Excel export writes. It is computed once from the report's definition and its source
// rows; nothing re-reads the database to print or export it.

#include <QByteArray>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace report {

class ReadCache; // Sources.h

enum class Align : quint8 { Left, Center, Right };

// Paper: the size in inches as the sheet stands (portrait), turned when landscape.
struct PageSetup {
    QSizeF sizeIn{8.5, 11.0};
    bool landscape = false;
    double marginIn = 0.5;
    // The page as it lies, in inches.
    QSizeF pageIn() const { return landscape ? QSizeF(sizeIn.height(), sizeIn.width()) : sizeIn; }
};

// One column of a table's print line. Widths are relative: the line's columns share the page's width
// in proportion to them.
struct ColumnLayout {
    QString heading;
    double width = 1;
    Align align = Align::Left;
    bool wrap = false; // long text runs on over more lines of the record instead of being cut short
};

struct TableLine {
    enum Kind : quint8 {
        Detail,      // a record's print line (printLine picks the layout line)
        GroupHeader, // text: the group's label, across the whole width
        GroupFooter, // text: the group's footer line, across the whole width
        Total,       // cells under the columns of layout line 0 (a group's or the report's totals)
        Note         // text across the whole width (a table's closing lines, "No unpaid balance.")
    };
    Kind kind = Detail;
    quint8 level = 0;     // group level (0 the outermost) of headers, footers and group totals
    quint8 printLine = 0; // Detail: which line of the layout
    bool bold = false;
    QStringList cells;    // Detail, Total: as printed, one per column of the layout line
    // Detail, Total: the typed value behind each cell, for Excel: a number (count, money, percent,
    // decimals), a QDate (date), a QDateTime (date and time) or a QTime (time); null for a text.
    QVariantList values;
    QString text;         // GroupHeader, GroupFooter, Note
    // GroupHeader, GroupFooter, Note holding figures or dates: the text in pieces (cells), each
    // piece's typed value or null (values), for Excel to write side by side; else both empty.
    // Detail: a cell whose text holds labels and figures ("Adult 23 / Pedia 0 / Newborn 0") in
    // pieces, by column, with their typed values, for Excel to write side by side from that column
    // on; empty when no cell of the line is in pieces.
    QVector<QStringList> cellPieces;
    QVector<QVariantList> cellPieceValues;
};

struct Paragraph {
    QString text;
    Align align = Align::Left;
    double pointSize = 10;
    bool bold = false;
    QStringList pieces;  // a line of labels and figures in pieces, as TableLine's, for Excel
    QVariantList values; // the typed value of each piece, or null
};

struct Block {
    enum Kind : quint8 { Table, Fields, Text, Barcode, Picture };
    Kind kind = Table;
    QString heading;      // printed above the block (sub-report and section headings); may be empty
    bool newPage = false; // the block starts on a new page

    // Table: the print lines of one record (most tables have one), and the lines in print order.
    QVector<QVector<ColumnLayout>> layout;
    QVector<TableLine> lines;
    double pointSize = 8; // Table and Fields: the type size of the body
    // Table: the first of the tables this one shares its columns with (an earlier block of the same
    // print lines and columns), or -1. Tables that share their columns are laid out as one: every
    // column stands at the same place and width in each, so that a table of totals printed under
    // another stands under the columns it totals.
    int columnsOf = -1;
    // Table: a stretch of a table too wide for its page, printed as tables one under the other (a
    // repeated column's copies shared out among them, Definition.h "fits"): the block of the table's
    // first stretch, whose lines this one's go on to the right, or -1 (a table whole, or its first
    // stretch). Its records, group lines and totals are the first stretch's, one for one (its
    // closing lines may differ: the empty line goes with the first stretch, the footer with the
    // last), and its first stretchLead columns repeat the first stretch's (the row's name).
    int stretchOf = -1;
    int stretchLead = 0;

    // Fields: label and value pairs, laid out in fieldColumns columns.
    QVector<QPair<QString, QString>> fields;
    QVariantList fieldValues; // the typed value behind each field's value, as TableLine::values
    int fieldColumns = 1;

    // Text: paragraphs (certificates, letters, generated narratives).
    QVector<Paragraph> paragraphs;

    // Barcode: the data and the zint symbology name ("code128"); printed with its text below when
    // humanReadable. Picture: the image file's bytes (PNG, JPEG, BMP).
    QString barcodeData;
    QString symbology;
    bool humanReadable = true;
    QByteArray picture;
    QSizeF sizeIn; // Barcode, Picture: the size on paper
    Align align = Align::Left;
};

// An entry of the viewer's group tree: a first-level group and where its header stands.
struct TreeNode {
    QString label;
    int block = 0;
    int line = 0;
};

struct Document {
    QString reportName; // the report file's name as the caller gave it ("DailyAdmissionList.rpt")
    PageSetup page;
    bool standardHeader = true; // hospital name, address, title and header lines on every page
    bool standardFooter = true; // printed by, date printed, page n of m
    QString hospitalName;
    QString hospitalAddress;
    QString title;
    // The name a file of a printout without a printed title is offered under ("Name Tag"); not printed.
    QString fileTitle;
    QStringList headerLines;
    QString printedBy;
    QDateTime printedAt;
    QVector<Block> blocks;
    QVector<TreeNode> tree;
    // What the report's sources read while it was prepared, for its sub-reports; not printed.
    std::shared_ptr<ReadCache> reads;
};

} // namespace report
