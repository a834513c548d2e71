#pragma once
// The class library's printouts for one patient: the admission data sheet (clsAdmission), the wrist
// band and the room barcode (objBarcode), and the patient card (the card printer). Each prints one of
// the program's report files at once, through the layout printer the program registers (the report
// engine prepares the file and the clerk picks the printer); a printer choice the clerk cancels
// prints nothing and is no failure. Failures throw std::runtime_error with what failed.
//
//   the data sheet    "DataSheet.rpt"   (admission number, hospital number)
//   the wrist band    "WristBand.rpt"   (hospital number, admission number)
//   the room barcode  "RoomBarcode.rpt" (hospital number, admission number, the barcode's value)
//   the patient card  "PatientCard.rpt" (hospital number)

#include <QString>
#include <QVariantList>
#include <functional>

namespace classlib {

// Prints the report file (its bare name) with its parameter list; throws what failed.
using LayoutPrinter = std::function<void(const QString& fileName, const QVariantList& params)>;
void setLayoutPrinter(LayoutPrinter printer);
bool hasLayoutPrinter();

namespace PrintoutFile {
inline const QString DataSheet = QStringLiteral("DataSheet.rpt");
inline const QString WristBand = QStringLiteral("WristBand.rpt");
inline const QString RoomBarcode = QStringLiteral("RoomBarcode.rpt");
inline const QString PatientCard = QStringLiteral("PatientCard.rpt");
} // namespace PrintoutFile

// The admission object's printing.
class clsAdmissionPrintouts {
public:
    void PrintDataSheet(const QString& idNum, const QString& hospNum);
};

// The barcode object: the wrist band at once (PrintBarcode), or the room barcode in steps: the user
// the label is printed by, the kind of barcode ("I": the admission number), the patient, then the
// value to print.
class clsBarcode {
public:
    void PrintBarcode(const QString& hospNum, const QString& idNum);

    void SetTavrenUser(const QString& userName) { m_user = userName; }
    QString SetBarcodeType;
    // Takes the patient whose details the label shows (read when it prints).
    void AutoGetPatientDetails(const QString& hospNum, const QString& idNum);
    // Prints the room barcode of the patient taken, with value as its barcode. Throws when no
    // patient was taken.
    void PrintBarcodeValue(const QString& value);

    const QString& user() const { return m_user; }

private:
    QString m_user;
    QString m_hospNum;
    QString m_idNum;
};

// The patient-card printer: made for one card, told the user, then asked for the card of a hospital
// number. An empty number (a patient not found) is refused with a message of its own.
class clsCardPrinter {
public:
    void SetTavrenUser(const QString& userName) { m_user = userName; }
    void PrintPatientCard(const QString& hospNum);

private:
    QString m_user;
};

} // namespace classlib
