#pragma once
// A report definition: the file of ours that stands for one report file of the hospital
// ("DailyAdmissionList.rpt" is reports/DailyAdmissionList.json). It is declarative JSON:
//
//   {
//     "title": "DAILY ADMISSION LIST",            fixed text, or a template: "{pTitle}"
//     "fileTitle": "Name Tag",                    a printout without a title: the name its file is offered under
//     "page": {"size": "Letter", "orientation": "landscape"}      or {"widthIn": 4, "heightIn": 2.5}
//     "header": "standard" | "none",  "footer": "standard" | "none"
//     "hospitalName": "{pCompany}",  "hospitalAddress": "{pAddress}",  "printedBy": "{pUserName}"
//     "params": ["pDate"],                        parameter fields by position
//     "source": "sp_Adm_DailyAdmission",          a registered source (Sources.h)
//     "headerLines": ["{HeaderLine}"],            lines 4 and below of the header
//     "sections": [ ... ],                        the body, in print order
//     "subreports": {"Summary": {"params": [...], "source": "...", "heading": "...", "sections": [...]}}
//   }
//
// Templates: "{name}" or "{name|format}". A name is looked up in the current row, then among the
// group's or report's aggregates ("count", "sum:Field", "count:Field" counts rows where Field is
// true), then the source's values, then the parameters, then the report texts ("HospitalCompany",
// "HospitalAddress", "UserName", "Now"). Formats: date, datetime, time, money, count, percent, dec2,
// dec1, upper, dayname, monthyear, yesno. "{{" prints a brace.
//
// Sections ("type"), each with optional "heading", "when" (a name: the section prints only when that
// value is true or non-empty) and "newPage":
//   table:    "rows" (row set, default "rows"), "columns" [{"id","heading","value","width","align",
//             "repeat","wrap","typed"}] or "lines" (several print lines per record, each a list of columns, each
//             line with an optional "when" given as {"when": name, "columns": [...]}),
//             "sort" ["Field", "-Field"], "groups" [{"by","header","footer":[...],"totals","tree","newPage"}],
//             "totals" {"label": "...", "cells": {"columnId": template}}, "footer" [...],
//             "empty" (the line printed when there are no rows), "styleField" (a row field: "total"
//             or "bold" prints the row bold), "size" (points), "columnsAsAbove" (true: the table
//             stands under the table of the section above, of the same columns, and shares their
//             places and widths with it: a table of totals stands under the columns it totals).
//             A column with "repeat": "N" (a source value or parameter holding a count) stands for
//             N columns; "{i}" in its id, heading and value becomes 1..N. "from" and "to" (whole
//             numbers) keep the copies from..to of them. "fits" (a whole number) is the most copies
//             the table holds on its page: up to it the table prints whole, above it as stretches,
//             tables one under the other of "stretch" copies each (of "fits" when it gives none), the
//             last one the rest; each stretch has the columns before the repeated one, the last one
//             those after it too (31 days where 24 fit, by 16: days 1 to 16, then 17 to 31 and the
//             month's sums). The tables under it that take its columns ("columnsAsAbove") and repeat
//             the same count stretch with it, each stretch under its own. The section's heading, its
//             "empty" line and the viewer's tree go with the first stretch, its "footer" with the
//             last. The Excel export joins the stretches again into the table's one shape
//             (Block::stretchOf).
//             A column whose value is a text the source made ready ("{ValueText}", "{DcrText}")
//             gives in "typed" the field behind it with the kind it is ("{Value|dec2}",
//             "{DcrText|date}"): where that is a figure or a date, the Excel export writes it typed
//             (in the format the printed text shows); elsewhere the printed text.
//   fields:   "rows" (first row; default the source's values), "columns" (how many side by side),
//             "items" [{"label", "value", "when", "typed"}] ("typed" as a column's)
//   text:     "paragraphs" [text, or {"text","align","size","bold","when"}]
//   barcode:  "value", "symbology" (default "code128"), "widthIn", "heightIn", "humanReadable", "align"
//   picture:  "value" (a field holding image bytes) or "logo": true, "widthIn", "heightIn", "align"
// A table or fields section with "rows" reads that row set; any section may also use the values.

#include "platform/report/Document.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace report {

// A definition that cannot be used: names the file and the fault.
struct DefinitionError : std::runtime_error {
    DefinitionError(const QString& file, const QString& fault);
    QString file;
    QString fault;
};

struct SubreportDefinition {
    QString name;
    QStringList params;
    QString source;
    QJsonObject json; // heading, sections
};

class Definition {
public:
    // Reads and checks the file: JSON syntax, known section types and formats, a registered source,
    // templates that close. Throws DefinitionError.
    static Definition load(const QString& path);
    static Definition fromJson(const QByteArray& text, const QString& fileName);

    QString fileName; // the path it was read from
    QStringList params;
    QString source;   // may be empty: a report whose body needs no rows
    PageSetup page;
    QJsonObject json;  // the checked definition
    QVector<SubreportDefinition> subreports;

    const SubreportDefinition* subreport(const QString& name) const;
};

} // namespace report
