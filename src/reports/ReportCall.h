#pragma once
// What a report dialog's OK produces, before anything runs: the source procedures of the report, the
// report file with its parameter list, the sub-reports with theirs, and how the viewer shows it. The
// dialogs' catalogues (DateReports.h, PeriodReports.h) build one from the dialog's code and dates; the
// dialog window hands it to the report engine (reports/windows/ReportRun.h).
//
// Parameter values are texts, except the few the catalogues give as integers (a day count, the
// daily statistics' 1). Dates are in the forms the reports read: "mm/dd/yyyy", "yyyy/mm/dd" where an
// entry says so, and a period "mm/dd/yyyy-mm/dd/yyyy" (census::dateText, yearFirstDateText,
// periodText).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace reports {

// A source procedure of the hospital's database with its arguments in order (texts).
struct ProcedureCall {
    QString database; // "Patient_Data"
    QString name;     // "sp_Adm_DailyAdmission": the name of the report source that gives its rows
    QStringList arguments;

    // The call in the hospital's own notation, "Patient_Data..sp_Adm_CensusByStation '12/14/2026',''":
    // for logs and tests only, never run as SQL.
    QString commandText() const;
    bool operator==(const ProcedureCall&) const = default;
};

struct SubreportCall {
    QString name; // as named inside the report file, letter for letter
    QVariantList params;
    bool operator==(const SubreportCall&) const = default;
};

struct ReportCall {
    QList<ProcedureCall> procedures; // in the order they run
    QString reportFile;              // "DailyAdmissionList.rpt", without a folder
    QVariantList params;             // element i fills the report's parameter field i
    QList<SubreportCall> subreports; // in the order they are opened
    QString viewerCaption;
    bool groupTree = false; // the viewer shows the report's group tree

    // The engine waits with the viewer until the sub-reports are added.
    bool showViewerLater() const { return !subreports.isEmpty(); }
};

// What the catalogues read of the hospital: its client code (the site rules key on it), its name and
// the first line of its address, as start-up read them.
struct HospitalTexts {
    QString clientName;
    QString company;
    QString address;
};

} // namespace reports
