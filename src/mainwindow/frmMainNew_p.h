#pragma once
// What the files of the main window share (frmMainNew.cpp and its command files). Not for other windows.

#include "platform/ui/DatabaseErrors.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"

#include <QSqlDatabase>
#include <exception>

namespace frmMainNew_detail {

// The connection of the user logged in now.
inline QSqlDatabase connection()
{
    return modAdmitPatient::ActiveUser ? modAdmitPatient::ActiveUser->sqlconnection() : QSqlDatabase();
}

inline void techLog(const QString& text)
{
    if (modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser->addlog(text);
}

inline QString errorText(const std::exception& e)
{
    return ui::errorDescription(e); // db::describe's words for a database failure
}

// Tool-bar buttons 0 to 8 run these menu commands.
inline const char* const kToolBarActions[] = {
    "mnuFileNew",           "mnuAdmissionEdit",      "mnuAdmissionDataSheet", "mnuAdmissionDischarge",
    "mnuAdmissionTransfer", "mnuAdmissionRevokeAdm", "mnuAdmissionRevokeDcr", "mnuRoomUpdate",
    "mnuViewRefresh"};

// Tool-bar buttons 9 to 14 open these windows without blocking.
inline const char* const kToolBarWindows[] = {"frmER_Communication",    "frmNicuAdmittingCommunication",
                                              "frmRoomClean",           "frmDischargeInfo",
                                              "frmRoomTransferRequest", "frmPendingRoomReservation"};

// The work of each tool-bar button (0 to 14): the button asks its right, as its menu item and its
// window do (the reservation list's commands ask their own).
inline const workrights::Work kToolBarWork[] = {
    workrights::Work::NewAdmission,     workrights::Work::EditAdmission,    workrights::Work::PrintDataSheet,
    workrights::Work::Discharge,        workrights::Work::RoomTransfer,     workrights::Work::RevokeAdmission,
    workrights::Work::RevokeDischarge,  workrights::Work::UpdateRoomStatus, workrights::Work::View,
    workrights::Work::AdmitFromRequest, workrights::Work::AdmitFromRequest, workrights::Work::ViewRoomInfo,
    workrights::Work::Discharge,        workrights::Work::RoomTransfer,     workrights::Work::ReservationList};
// The commands a right switches on, by right number (index 0 unused). Rights 16 and 18 guard whole menus.
inline const char* const kRightCommands[] = {nullptr,
                                             "mnuFileNew",
                                             "mnuDischargeNonPatient",
                                             "mnuAdmissionEdit",
                                             "mnuAdmissionDischarge",
                                             "mnuAdmissionTransfer",
                                             "mnuAdmissionRevokeAdm",
                                             "mnuAdmissionRevokeDcr",
                                             "mnuAdmissionViewPxInfo",
                                             "mnuAdmissionDataSheet",
                                             "mnuPatientsOldAccounts",
                                             "mnuBirthCertificate",
                                             "mnuNewReservation",
                                             "mnuEditReservation",
                                             "mnuCancelReservation",
                                             "mnuRoomUpdate",
                                             "mnuReport",
                                             "mnuAdmitNonPatient",
                                             "mnuView",
                                             "mnuRoomViewInfo"};
// The report items and the report-setup flag that shows each, in the report menu's order.
struct ReportItem {
    const char* item;
    const char* flag;
};
inline const ReportItem kReportItems[] = {
    {"mnuDailyLogbook", "DailyAdmLogBook"},
    {"mnuReportAdmissionList", "DailyAdmList"},
    {"mnuReportDischargeList", "DailyDcrList"},
    {"mnuDailySummaryofRoomTransfer", "DailySummaryOfRoomTransfer"},
    {"mnuNarrativeReport", "DailynarrativeReport"},
    {"mnuDailyPatientType", "DailyReportOfPatientType"},
    {"mnuDailySummary", "DailyAdmSummary"},
    {"mnuWatchersList", "DailyWatchersList"},
    {"mnuReportCensusAllPatient", "CensusReportAllpatient"},
    {"mnuReportCensusByStation", "CenusReportByStation"},
    {"mnuReportCensusByDeposits", "CensusReportbyDeposit"},
    {"mnuReportGrandCensus", "CensusGrandCensusReport"},
    {"mnuFinancialReport", "CensusFinancialStatusReport"},
    {"mnuPackageCensusReport", "CensusReportPackage"},
    {"mnuSummaryHMOLOA", "CensusSummaryOfHMOLOA"},
    {"mnuReportHMOCompany", "CensusReportHMOandCompany"},
    {"mnuReportStatisticsDaily", "StatDailyHospitalStatistics"},
    {"mnuStatisticsByStation", "StatMonthlyStatisticsByStation"},
    {"mnuReportStatisticsMonthly", "StatMonthlyStatisticalReport"},
    {"mnuReportStatisticsPeriod", "StatReportByPeriod"},
    {"mnuAdmissionByCompany", "StatMonthlyAdmissionbyCompany"},
    {"mnuMonthlyAdmissionAndReAdmission", "StatMonthlyAdmissionAndReadmission"},
    {"mnuMonSumHospStat", "StatMonthlySummaryOfHospital"},
    {"mnuAdmLogbook", "StatAdmissionLogBook"},
    {"mnuMonthlyRepPatientType", "StatMonthlyReportOfPatientType"},
    {"mnuStatisticByShifting", "StatByUser"},
    {"mnuDailyCensusByPatientType", "StatDailyCensusByPatientType"},
    {"MnuDailyCensusByService", "StatDailyCensusByService"},
    {"mnuDailyCensusTotalHMO", "StatDailyCensusTotalHMO"},
    {"mnuDoctorsPatientLoad", "DoctorsPatientLoad"},
    {"mnuReportAvailability", "OtherRoomAvailabilityReport"},
    {"mnuReportDoctorPxList", "OtherDoctorsPatientList"},
    {"mnuCompanyList", "OtherCompanyList"},
    {"mnuListOfReservations", "OtherListofReservation"},
    {"mnuListOfDischargeOrders", "OtherTypeOfAdmissionSummaryReport"},
    {"mnuTypeOfAdmission", "OtherTypeOfAdmissionSummaryReport2"},
    {"mnuWalkIn", "OtherWalkInOPDFAdmission"},
    {"mnuListOfRevokeDischarges", "OtherListOfRevokeDischarges"},
    {"mnuAbsconded", "OtherAbscondedPatients"},
    {"mnuMembership", "OtherMembership"},
    {"mnu_Transferred", "OtherTransferedToOtherHospital"},
    {"mnuRoomStatus", "OtherRoomStatusReport"},
    {"mnuWellBabyAdmList", "OtherWellBabyAdmissionList"},
    {"MnuPatientWithBirthDate", "OtherPatientWithBirthdays"},
    {"mnuYearlyPxByArea", "OtherYearlyPatientByArea"},
    {"mnuPatientByReligion", "OtherPatientByReligion"},
    {"mnuMonthlyDoctorsInvolvement", "OtherMonthlyDoctorsInvolvement"},
    {"mnuMonthlyOccupancy", "OthermnuMonthlyOccupancy"},
    {"mnublnDefectiveRooms", "OtherDefectiveRooms"},
    {"NursingDeptStatistics", "OtherNursingStatistics"},
    // The item of the hidden "Reports" menu: it follows its flag, unseen while its menu is hidden.
    {"mnuPhilhealthMemberMonitoring", "StatMonthlySummaryOfActivities"},
};

} // namespace frmMainNew_detail
