#pragma once
// The codes of the master record's option groups, both ways: the option a stored code selects when
// the form loads the record, and the code a chosen option stores. Options are numbered as the form's
// control arrays (-1: none chosen).

#include <QString>

namespace admission {

// HospPlan: "C" Company (1), "I" Insurance/HMO (2), "O" Others (3); blank or Null none (-1: the form
// shows no plan where none was stored); anything else reads as Self-Pay (0).
int HospPlanOption(const QString& HospPlan);
// The plan code of the chosen option: (0) "P", (1) "C", (2) "I", (3) "O", none "".
QString SetHospPlanCode(int optHospPlan);

// Sex: "M" (0) or "F" (1) in any letter case; anything else selects neither.
int SexOption(const QString& Sex);
QString SexCode(int optSex);

// isBDayEstimated: Null or "N" reads as Estimate (0), "Y" as Correct (1); any other value, "" included,
// selects neither.
int BdayEstimateOption(const QString& isBDayEstimated);
QString BdayEstimateCode(int OptBdayEstimate);

// PatientFindUs: "W" (0), "H" (1), "P" (2), "O" (3); anything else selects nothing.
int FindUsOption(const QString& PatientFindUs);
QString FindUsCode(int optHowFindUs);

// The information text with one line "Created by: " and the creator's code at its end: a line that an
// earlier load added is replaced, so loading the record again (or its version) does not repeat it.
QString InformationWithCreatedBy(const QString& information, const QString& createdBy);

} // namespace admission
