#pragma once
// The program's barcodes: a number drawn as a Code 128 barcode by zint, in memory. The admission
// form paints the hospital and admission numbers with them (RenderBarcode), and every printout that
// carries a barcode (the data sheet, the wrist band, the room barcode, the patient card, the name
// tag) makes its own picture of its own patient's number as it prints (BarcodePicture); no picture
// is kept in a file between two prints.
//
// BarcodeFolder is the user's own folder for the pictures the admission form takes (the camera's).

#include <QByteArray>
#include <QString>

namespace admission {

// The user's own folder ("temp" in the user's cache folder, open to the user only), made when
// missing. Throws std::runtime_error when it cannot be made.
QString BarcodeFolder();

struct BarcodeBitmap {
    int width = 0;
    int height = 0;
    QByteArray rgb; // height rows of width pixels, three bytes (red, green, blue) each
    bool isNull() const { return width <= 0 || height <= 0; }
};

// The barcode of the value as it stands (blanks around it removed), one module a pixel, for a window
// to paint; a null bitmap when there is nothing to draw or zint cannot encode it.
BarcodeBitmap RenderBarcode(const QString& value);

// The barcode of the number (blanks around it removed) as the bytes of a BMP picture, two pixels a
// module, for a printout. Throws std::runtime_error (zint's reason) when there is no number or zint
// cannot encode it.
QByteArray BarcodePicture(const QString& number);

} // namespace admission
