#pragma once
// Printing the admission data sheet, and the main window's list as the admission form reaches it.
//
// The data sheet is printed by the report engine, which registers its printer at program start
// (SetDataSheetPrinter). Until it is there, the windows keep their data-sheet commands switched off
// (HasDataSheetPrinter) and PrintAdmissionDataSheet refuses.

#include <QString>
#include <functional>

namespace modAdmitPatient {

// Prints the data sheet of the admission idNum of the patient hospNum.
using DataSheetPrinter = std::function<void(const QString& idNum, const QString& hospNum)>;
void SetDataSheetPrinter(DataSheetPrinter printer);
bool HasDataSheetPrinter();

// Prints the admission's data sheet through the registered printer; the age and the output type
// ("P": the printer) are the callers' and not used. Throws std::runtime_error without a printer;
// the printer's own failures reach the caller.
void PrintAdmissionDataSheet(const QString& idNum, const QString& age, const QString& outputType,
                             const QString& hospNum);

// The main window's LoadPatientList (movement, second, third), set by the main window while it is
// open; the admission form calls it with "ADD", "N", "1" after a new admission is saved.
using PatientListLoader = std::function<void(const QString& movement, const QString& second, const QString& third)>;
inline PatientListLoader LoadPatientListHook;

} // namespace modAdmitPatient
