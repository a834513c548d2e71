// The Report menu's items that open the date or the period report dialog: each writes the dialog's
// report code (and, for the patient case items, the case letter after it) into a new dialog through
// the window-opener registry, which shows it modally. The four daily items that have a period code
// too open the period dialog with it while the admitting setup's IsAllowByPeriodReport is set.
#include "mainwindow/frmMainNew.h"

#include "platform/ui/Guarded.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "services/modAdmitPatient.h"

#include <QAction>

namespace {

const QString kDateDialog = QStringLiteral("frmReportDate");
const QString kPeriodDialog = QStringLiteral("frmReportPeriod");

struct ReportDialogItem {
    const char* item;
    const char* dateType;   // the date dialog's ReportType; nullptr: the item opens the period dialog
    const char* caseType;   // the date dialog's CaseType; nullptr: none is written
    const char* periodType; // the period dialog's ReportType; nullptr: the item opens the date dialog
};

const ReportDialogItem kReportDialogItems[] = {
    // Daily Reports.
    {"mnuDailyLogbook", "I", nullptr, "I"},
    {"mnuReportAdmissionList", "A", nullptr, "M"},
    {"mnuReportDischargeList", "B", nullptr, "N"},
    {"mnuDailySummaryofRoomTransfer", "G", nullptr, "AG"},
    {"mnuDailyRepHouseCase", "M", "H", nullptr},
    {"mnuDailyRepPrivateCase", "M", "P", nullptr},
    {"mnuDailyRepServiceCase", "M", "S", nullptr},
    {"mnuDailySummary", "O", nullptr, nullptr},
    {"mnuNarrativeReport", "J", nullptr, nullptr},
    {"mnuDailyDischargeLogbook", "PP", nullptr, nullptr},
    // Census Reports.
    {"mnuReportCensusAllPatient", "D", nullptr, nullptr},
    {"mnuReportCensusByStation", "C", nullptr, nullptr},
    {"mnuCensusRoomStatus", "Q", nullptr, nullptr},
    {"mnuReportCensusByDeposits", "N", nullptr, nullptr},
    {"mnuFinancialReport", "K", nullptr, nullptr},
    {"mnuReportGrandCensus", "E", nullptr, nullptr},
    {"mnuPackageCensusReport", nullptr, nullptr, "W"},
    {"mNewOldCensusbyService", nullptr, nullptr, "NewOldCensusbyService"},
    // Statistical Reports.
    {"mnuReportStatisticsDaily", "F", nullptr, nullptr},
    {"mnuDoctorsPatientLoad", nullptr, nullptr, "T"},
    {"mnuReportStatisticsPeriod", nullptr, nullptr, "A"},
    {"mnuStatisticsByStation", nullptr, nullptr, "P"},
    {"mnuAdmLogbookbyRange", nullptr, nullptr, "I"},
    {"mnuSummaryHMOLOA", nullptr, nullptr, "L"},
    {"mnuSummaryAdmission", nullptr, nullptr, "AH"},
    // Other Reports.
    {"mnuAbsconded", nullptr, nullptr, "E"},
    {"mnuAdmPatientLoad", nullptr, nullptr, "AdmPatientLoad"},
    {"mnuListOfReservations", "H", nullptr, nullptr},
    {"mnuListOfRevokeAdmission", nullptr, nullptr, "U"},
    {"mnuListOfRevokeDischarges", nullptr, nullptr, "D"},
    {"NursingDeptStatistics", "P", nullptr, nullptr},
    {"mnuTypeOfAdmission", nullptr, nullptr, "B"},
    {"mnu_Transferred", nullptr, nullptr, "H"},
    {"mnuWalkIn", nullptr, nullptr, "C"},
    {"mnuWellBabyAdmList", nullptr, nullptr, "K"},
};

const ReportDialogItem* reportDialogItem(const QString& actionName)
{
    for (const ReportDialogItem& i : kReportDialogItems)
        if (actionName == QLatin1String(i.item))
            return &i;
    return nullptr;
}

// The period dialog for a period-only item, and for a daily item with two codes while the setup
// asks for periods.
bool opensThePeriodDialog(const ReportDialogItem& i)
{
    return i.periodType && (!i.dateType || modAdmitPatient::IsAllowByPeriodReport);
}

} // namespace

QString frmMainNew::ReportDialogOf(const QString& actionName)
{
    const ReportDialogItem* i = reportDialogItem(actionName);
    if (!i)
        return {};
    return opensThePeriodDialog(*i) ? kPeriodDialog : kDateDialog;
}

void frmMainNew::connectReportDialogCommands()
{
    for (const ReportDialogItem& i : kReportDialogItems) {
        auto* a = findChild<QAction*>(QString::fromLatin1(i.item));
        if (!a)
            continue;
        connect(a, &QAction::triggered, this, [&i] {
            ui::guarded(kWindow, QString::fromLatin1(i.item) + QStringLiteral("_Click"), 1, [&i] {
                // ReportType first, CaseType after it: the dialog reads both as it loads.
                const bool byPeriod = opensThePeriodDialog(i);
                ui::WindowProperties properties{
                    {QByteArrayLiteral("ReportType"), QString::fromLatin1(byPeriod ? i.periodType : i.dateType)}};
                if (!byPeriod && i.caseType)
                    properties.append(
                        ui::WindowProperty(QByteArrayLiteral("CaseType"), QString::fromLatin1(i.caseType)));
                ui::openWindow(byPeriod ? kPeriodDialog : kDateDialog, properties);
            });
        });
    }
}
