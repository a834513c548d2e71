#pragma once
// Preparing a report: its definition, its parameter lists and its source rows become a Document.
// Groups, sorts, totals and sub-report sections are computed here, once.

#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/Sources.h"

#include <QPair>
#include <QSqlDatabase>
#include <QVariantList>
#include <QVector>
#include <stdexcept>

namespace report {

struct PrepareInput {
    QSqlDatabase db;
    QString database = QStringLiteral("Patient_Data");
    QString reportName;     // as the caller named it ("DailyAdmissionList.rpt")
    QVariantList params;    // the main report's list: element i fills parameter field i
    QString hospitalName;   // the report texts
    QString hospitalAddress;
    QString userName;
    QDateTime now;
    QByteArray logo;        // the hospital's logo (picture sections with "logo": true)
    ProgressCheck progress; // may be empty
    // What was read for this run before the preparation (a dialog's source procedure, run first so
    // that its failure stops the dialog): the document's reads start from it, so its source uses the
    // rows again instead of reading them twice. Empty: the reads start empty.
    std::shared_ptr<ReadCache> reads;
};

// A source or computation that failed: what failed, for the clerk.
struct PrepareError : std::runtime_error {
    explicit PrepareError(const QString& what);
};

// Runs the main report's source and computes its sections. Throws PrepareError, DefinitionError or
// Cancelled.
Document prepare(const Definition& def, const PrepareInput& input);

// Runs the sub-report of that name with its own list and appends its sections to the document.
// Throws PrepareError when the definition has no such sub-report.
void prepareSubreport(Document& doc, const Definition& def, const QString& name, const QVariantList& params,
                      const PrepareInput& input);

} // namespace report
