#pragma once
// The class library's report caller: a report asked for by its file name and named parameters, as
// the other desk programs of the hospital call reports. Here it is another name for the program's own
// report engine and viewer: the library collects what its callers give it (the named parameters, the
// parameter list by position, the sub-reports) and hands the whole call to the runner the program
// registers, which prepares the report and shows it in the viewer. The library itself shows nothing.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>

class QAbstractItemModel;

namespace report {
struct Document;
}

namespace classlib {

struct ReportCall {
    QString fileName;                                 // the bare file name ("DailyAdmissionList.rpt")
    QVector<QPair<QString, QVariant>> named;          // ParamAdd, in order
    QVariantList params;                              // the caller's list: element i fills parameter field i
    QVector<QPair<QString, QVariantList>> subreports; // OpenSubReportbyarray, in order

    // The named parameter (the first of that name, any case); a null QVariant when none was added.
    QVariant namedValue(const QString& name) const;
};

// Prepares and shows the report; returns what failed (empty when it was shown).
using ReportCallRunner = std::function<QString(const ReportCall& call)>;

// Prints a prepared grid (PrintGrid): asks for the printer and prints; failures are the printer's
// to tell.
using GridPrinter = std::function<void(const report::Document& doc)>;

} // namespace classlib
