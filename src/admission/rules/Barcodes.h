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

// The barcode of the value as it stands (blanks around it removed), two pixels a module and the
// bars from edge to edge, for a window to paint; a null bitmap when there is nothing to draw or zint
// cannot encode it.
BarcodeBitmap RenderBarcode(const QString& value);

// The modules of white a printed barcode has on each side of its bars, inside its picture: the ten
// of Code 128's quiet zone, and one to spare for the rounding of the picture's edges to the
// printer's dots.
inline constexpr int PrintedQuietZone = 11;

// The barcode of the number (blanks around it removed) as the bytes of a BMP picture, four pixels a
// module, bars 25 modules high, with PrintedQuietZone modules of white on each side, for a printout.
// The printout fits the picture into the space its layout gives the barcode, keeping its
// proportions, so the quiet zone always lies inside that space; the numbers the program prints
// (at most 20 characters) keep a module of at least 0.44 pt (1.8 dots at 300 dpi) in the narrowest
// space, the patient card's 1.7 inches. Throws std::runtime_error (zint's reason) when there is no
// number or zint cannot encode it.
QByteArray BarcodePicture(const QString& number);

} // namespace admission
