/*
 * Sends each printout to one LayoutPrinter shared by the whole process, which setLayoutPrinter has
 * to fill before anything is printed. The classes only check and order the values; print does the
 * handing over and throws when no printer is registered.
 */
#include "platform/classlib/Printouts.h"

#include <stdexcept>

namespace classlib {

namespace {

LayoutPrinter& layoutPrinter()
{
    // Built on first use, so a printer can be registered even while other static objects are being
    // set up.
    static LayoutPrinter p;
    return p;
}

void print(const QString& fileName, const QVariantList& params)
{
    if (!layoutPrinter())
        throw std::runtime_error("Printing is not available.");
    layoutPrinter()(fileName, params);
}

} // namespace

void setLayoutPrinter(LayoutPrinter printer)
{
    layoutPrinter() = std::move(printer);
}

bool hasLayoutPrinter()
{
    return static_cast<bool>(layoutPrinter());
}

void clsAdmissionPrintouts::PrintDataSheet(const QString& idNum, const QString& hospNum)
{
    print(PrintoutFile::DataSheet, {idNum, hospNum});
}

void clsBarcode::PrintBarcode(const QString& hospNum, const QString& idNum)
{
    print(PrintoutFile::WristBand, {hospNum, idNum});
}

void clsBarcode::AutoGetPatientDetails(const QString& hospNum, const QString& idNum)
{
    m_hospNum = hospNum;
    m_idNum = idNum;
}

void clsBarcode::PrintBarcodeValue(const QString& value)
{
    // AutoGetPatientDetails has to come first. The patient stays set afterwards, so several values
    // can be printed in a row.
    if (m_idNum.trimmed().isEmpty())
        throw std::runtime_error("No patient is selected for the room barcode.");
    print(PrintoutFile::RoomBarcode, {m_hospNum, m_idNum, value});
}

void clsCardPrinter::PrintPatientCard(const QString& hospNum)
{
    if (hospNum.trimmed().isEmpty())
        throw std::runtime_error("The patient's hospital number was not found: no card was printed.");
    print(PrintoutFile::PatientCard, {hospNum});
}

} // namespace classlib
