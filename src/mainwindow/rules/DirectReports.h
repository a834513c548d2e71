#pragma once
// The reports that the main window's menus run at once, without a dialog: for each menu item, the
// procedure run first on the clerk's connection (if any), the report file with its parameter list,
// how the viewer shows it and what the mouse pointer does meanwhile. The window runs the steps in
// their one order (frmMainNew_DirectReports.cpp):
//
//   1. "Summary Of Room Transfer/Patient" only: the selected row goes into the header boxes, and a
//      confidential admission is refused to a clerk without View Patient Info (it prints the whole name).
//   2. The pointer as the item says (the hourglass, the arrow, or left as it is).
//   3. The procedure, with its arguments, on the clerk's connection; what it returns is kept for the
//      report (the engine's SourceReads), which takes its rows from it instead of running it again.
//   4. ReportFileName and OpenMainReport with the parameter list.
//   5. The pointer back to the default, then ShowReportViewer with the group tree and the caption,
//      no direct print, the normal viewer.
//
//   item                           file                          procedure                       parameters
//   mnuListOfActiveDoctors         ListDoctors.rpt               -                               -
//   mnuCompanyList                 CompanyList.rpt               sp_Adm_CompanyList              -
//   mnuDailyGuarantorsList         GuarantorsList.rpt            -                               address
//   mnuWatchersList                WatchersList.rpt              -                               address
//   MnuPatientWithBirthDate        Patient_WithBirthDays.rpt     -                               name, address
//   mnuReportDoctorPxList          DoctorPxList.rpt              -                               "", the time
//   mnuReportAvailability          RoomAvailability.rpt          sp_Adm_RoomAvailability         -
//   mnuRoomStatus                  rptRoomStatus.rpt             -                               -
//   mnuSummaryRoomTransferPatient  SummaryOfRoomTransfer.rpt     sp_Adm_SummaryOfRoomTransfer    the admission number
//
// The procedures are the report sources of the same name (the reports library registers them): the
// window runs the function the report takes its rows from, with the same arguments, so that a
// procedure that fails stops the report before anything is opened; the report then uses its rows.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace report {
class ReadCache;
}

namespace directreports {

// What the pointer shows from the start of the report until the viewer opens.
enum class Pointer { Unchanged, Busy, Arrow };

// What a direct report is given besides its file: the hospital's name and address as start-up read
// them, the workstation's clock at the click, the admission number of the header box.
struct Inputs {
    QString company;
    QString address;
    QDateTime now;
    QString idNum;
};

struct DirectReport {
    QString item;           // the menu action
    QString reportFile;     // "ListDoctors.rpt"
    QString procedure;      // "sp_Adm_CompanyList"; empty: none runs first
    QVariantList procedureArguments;
    QVariantList params;    // element i fills the report's parameter field i
    QString viewerCaption;
    bool groupTree = false; // the viewer shows the report's group tree
    Pointer pointer = Pointer::Unchanged;

    // The procedure in the hospital's notation, "Patient_Data..sp_Adm_SummaryOfRoomTransfer '00026101'":
    // for reading and tests only, never run as SQL. Empty without a procedure.
    QString commandText() const;
};

// The menu actions that run a direct report, in the order of the table above.
QStringList items();
// True for the item that reports on the selected patient: the header boxes are filled from the
// selected row before anything else.
bool readsSelectedRow(const QString& item);
// True for the item the program gives every clerk (the Admission menu's summary of one patient's
// room transfers); the Report menu's items ask its right (Reports) at every run.
bool givenEveryClerk(const QString& item);
// The report an item runs with these inputs; std::nullopt for any other item.
std::optional<DirectReport> directReport(const QString& item, const Inputs& inputs);

// "Monday, December 14, 2026, 04:05 PM": the time the doctors' patient list is headed with.
QString doctorListTime(const QDateTime& dt);

// True when the report library has registered the procedure (the program registers them at start).
bool procedureAvailable(const QString& procedure);
// Runs the procedure on the connection with its arguments and answers what it returned as the reads
// of the report's run (report::PrepareInput::reads, or the engine's SourceReads): the report takes
// its rows from the same procedure with the same arguments, so its preparation uses them instead of
// running the procedure again. A procedure that is not registered throws std::invalid_argument; a
// database failure reaches the caller.
std::shared_ptr<report::ReadCache> runProcedure(const QSqlDatabase& db, const QString& procedure,
                                                const QVariantList& arguments);

} // namespace directreports
