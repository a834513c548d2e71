#pragma once
// The barcode pictures of a saved admission: the hospital number and the admission number rendered
// as Code 128 barcodes (zint) and written as BMP files for the data sheet to print.
//
// They go to one folder of the user's own ("temp" in the user's cache folder, open to the user only),
// under the two fixed names below; no part of a path comes from an entry.

#include <QString>

namespace admission {

inline const QString kCardBarcodeFile = QStringLiteral("Barcode1.bmp");     // the hospital number (barCardNo)
inline const QString kAdmissionBarcodeFile = QStringLiteral("Barcode.bmp"); // the admission number (barIDNum)

// The folder, made when missing. Throws std::runtime_error when it cannot be made.
QString BarcodeFolder();
// The full path of one of the two pictures (kCardBarcodeFile or kAdmissionBarcodeFile) in the folder.
QString BarcodePath(const QString& fileName);

// Renders the number and writes the picture to path, replacing the file that is there. Throws
// std::runtime_error (zint's reason) when the number cannot be encoded or the file not written.
void WriteBarcodePicture(const QString& number, const QString& path);

} // namespace admission
