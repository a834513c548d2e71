// The Report menu's items that open the year, user statistics and religion report dialogs, through
// the window-opener registry. "Yearly Patient by Area", "New and Returning Patient" and "Occupancy
// Rate Report" write the year dialog's report code into a new dialog, which the registry shows
// modally; "Statistics By User" writes the integer 1 as the user statistics dialog's ReportType and
// shows it modally; "Patient By Religion" shows the religion dialog without blocking the main window
// and writes nothing.
#include "mainwindow/frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"

#include <QAction>
#include <QVariant>

namespace {

const QString kYearDialog = QStringLiteral("frmReportYear");
const QString kRangeDialog = QStringLiteral("frmReportRange");
const QString kReligionDialog = QStringLiteral("frmSelectReligion");

struct YearReportDialogItem {
    const char* item;
    const QString& dialog;
    QVariant reportType; // written as the dialog's ReportType; invalid: nothing is written
};

const YearReportDialogItem kYearReportDialogItems[] = {
    {"mnuYearlyPxByArea", kYearDialog, QStringLiteral("A")},
    {"mnuNewAndReturtingPx", kYearDialog, QStringLiteral("NewAndReturning")},
    {"mnuOccupancyRateReport", kYearDialog, QStringLiteral("OccupancyRate")},
    {"mnuStatisticByShifting", kRangeDialog, QVariant(int(1))}, // the integer, not a text
    {"mnuPatientByReligion", kReligionDialog, QVariant()},
};

} // namespace

QString frmMainNew::YearReportDialogOf(const QString& actionName)
{
    for (const YearReportDialogItem& i : kYearReportDialogItems)
        if (actionName == QLatin1String(i.item))
            return i.dialog;
    return {};
}

void frmMainNew::connectYearReportDialogCommands()
{
    for (const YearReportDialogItem& i : kYearReportDialogItems) {
        auto* a = findChild<QAction*>(QString::fromLatin1(i.item));
        if (!a)
            continue;
        connect(a, &QAction::triggered, this, [&i] {
            ui::guarded(kWindow, QString::fromLatin1(i.item) + QStringLiteral("_Click"), 1, [&i] {
                if (i.reportType.isValid())
                    ui::openWindow(i.dialog, {{QByteArrayLiteral("ReportType"), i.reportType}});
                else
                    ui::openWindow(i.dialog);
            });
        });
    }
}
