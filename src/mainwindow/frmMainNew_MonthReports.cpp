// The Report menu's items that open the month report dialog: each writes the dialog's report name
// (and, for the patient-type items, the case letter after it) through the window-opener registry,
// which shows the dialog modally; "List of Direct to Room Admission" and "Membership" show it without
// blocking. The names are written as the menus have always written them (mixed case, "CENCUS"): the
// dialog upper-cases them for its catalogue and shows them as its caption.
#include "mainwindow/frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"

#include <QAction>

namespace {

const QString kMonthDialog = QStringLiteral("frmReportMonth");

struct MonthReportItem {
    const char* item;
    const char* reportType;
    const char* caseType; // nullptr: none is written
    bool withoutBlocking;
};

const MonthReportItem kMonthReportItems[] = {
    // Daily Reports: the daily "Walk In Case" is the monthly one.
    {"mnuDailyRepWalkInCase", "Monthly Report of Patient Type", "W", false},
    // Statistical Reports.
    {"mnuDailyCensusTotalHMO", "DAILY CENCUS TOTAL HMO", nullptr, false},
    {"mnuReportStatisticsMonthly", "MONTHLY STATISTICAL REPORT", nullptr, false},
    {"mnuAdmissionByCompany", "ADMISSION BY COMPANY", nullptr, false},
    {"mnuMonthlyAdmissionAndReAdmission", "Monthly Admission And Re-Admission", nullptr, false},
    {"mnuMonSumHospStat", "MONTHLY SUMMARY OF HOSPITAL STATISTICS", nullptr, false},
    {"mnuMonthlyMonitoringPhicMember", "MONTHLY PHIC REPORT", nullptr, false},
    {"mnuReportHMOCompany", "MONTHLY HMO & COMPANY", nullptr, false},
    {"mnuMonthlyAdmLogbook", "Monthly Admission Logbook", nullptr, false},
    {"mnuMonthlySummaryAdmLogbook", "Monthly Summary Admission Logbook", nullptr, false},
    {"mnuMonthlyRepHouseCase", "Monthly Report of Patient Type", "H", false},
    {"mnuMonthlyRepPrivateCase", "Monthly Report of Patient Type", "P", false},
    {"mnuMonthlyRepServiceCase", "Monthly Report of Patient Type", "S", false},
    {"mnuMonthlyWalkInCase", "Monthly Report of Patient Type", "W", false},
    {"mnuDailyCensusByPatientType", "DAILY CENCUS BY PATIENT TYPE", nullptr, false},
    {"MnuDailyCensusByService", "DAILY CENCUS BY SERVICE", nullptr, false},
    // Other Reports.
    {"mnuHMOAdmission", "HMOAdm", nullptr, false},
    {"mnuDirectToRoomAdm", "DirectToRoomAdm", nullptr, true},
    {"mnuMembership", "Membership", nullptr, true},
    {"mnuMonthlyDoctorsInvolvement", "MONTHLY DOCTOR'S INVOLVEMENT REPORT", nullptr, false},
    {"mnuMonthlyOccupancy", "MONTHLY OCCUPANCY REPORT", nullptr, false},
    {"mnuTotalAdmBasedOnAdm", "ListOfAdmBasedOnAdm", nullptr, false},
};

} // namespace

bool frmMainNew::OpensMonthReportDialog(const QString& actionName)
{
    for (const MonthReportItem& i : kMonthReportItems)
        if (actionName == QLatin1String(i.item))
            return true;
    return false;
}

void frmMainNew::connectMonthReportCommands()
{
    for (const MonthReportItem& i : kMonthReportItems) {
        auto* a = findChild<QAction*>(QString::fromLatin1(i.item));
        if (!a)
            continue;
        connect(a, &QAction::triggered, this, [&i] {
            ui::guarded(kWindow, QString::fromLatin1(i.item) + QStringLiteral("_Click"), 1, [&i] {
                // ReportType first, CaseType after it: the dialog reads both as it loads.
                ui::WindowProperties properties{
                    {QByteArrayLiteral("ReportType"), QString::fromLatin1(i.reportType)}};
                if (i.caseType)
                    properties.append(
                        ui::WindowProperty(QByteArrayLiteral("CaseType"), QString::fromLatin1(i.caseType)));
                if (i.withoutBlocking)
                    properties.append(ui::WindowProperty(ui::ShowWithoutBlocking, true));
                ui::openWindow(kMonthDialog, properties);
            });
        });
    }
}
