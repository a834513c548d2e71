#pragma once
// The reports the demo is run through, by the codes and names their dialogs pass: every item of the
// date and period dialogs, every report of the month dialog as the menus write it, every report of
// the year dialog.

namespace demoreports {

inline const char* const kDateCodes[] = {"A", "B", "C", "D", "E", "F", "G", "H",
                                         "I", "J", "K", "N", "O", "P", "PP", "Q"};
inline const char* const kPeriodCodes[] = {"A", "B", "C", "D", "E", "H", "I", "K", "L", "M",
                                           "N", "P", "T", "U", "W", "AG", "AH", "AdmPatientLoad",
                                           "NewOldCensusbyService"};
inline const char* const kMonthNames[] = {"MONTHLY STATISTICAL REPORT", "DAILY CENCUS TOTAL HMO",
                                          "DAILY CENCUS BY SERVICE", "DAILY CENCUS BY PATIENT TYPE",
                                          "MONTHLY SUMMARY OF HOSPITAL STATISTICS", "Membership",
                                          "ADMISSION BY COMPANY", "Monthly Admission And Re-Admission",
                                          "Monthly Admission Logbook", "Monthly Summary Admission Logbook",
                                          "MONTHLY DOCTOR'S INVOLVEMENT REPORT", "MONTHLY OCCUPANCY REPORT",
                                          "MONTHLY PHIC REPORT", "MONTHLY HMO & COMPANY", "DirectToRoomAdm",
                                          "ListOfAdmBasedOnAdm", "HMOAdm"};
// The month dialog's report that takes a patient type.
inline const char* const kMonthPatientType = "Monthly Report of Patient Type";
inline const char* const kYearCodes[] = {"A", "NewAndReturning", "OccupancyRate"};

} // namespace demoreports
