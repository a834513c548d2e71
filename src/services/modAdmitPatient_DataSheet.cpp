/*
 * Keeps one replaceable print function for the whole program and forwards admission data sheets to
 * it.
 */
#include "services/modAdmitPatient_DataSheet.h"

#include <stdexcept>

namespace modAdmitPatient {

static DataSheetPrinter& printer()
{
    // Created at the first call, so a printer can be registered even while other static objects
    // are still being set up.
    static DataSheetPrinter p;
    return p;
}

void SetDataSheetPrinter(DataSheetPrinter p)
{
    printer() = std::move(p);
}

bool HasDataSheetPrinter()
{
    return static_cast<bool>(printer());
}

void PrintAdmissionDataSheet(const QString& idNum, const QString& age, const QString& outputType,
                             const QString& hospNum)
{
    Q_UNUSED(age)
    Q_UNUSED(outputType)
    if (!printer())
        throw std::runtime_error("The data sheet cannot be printed yet.");
    printer()(idNum, hospNum);
}

} // namespace modAdmitPatient
