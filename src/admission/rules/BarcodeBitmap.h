#pragma once
// A number drawn as a Code 128 barcode (zint) in memory, for a window to paint: the picture's pixels
// as rows of RGB bytes. Nothing is written to a file.

#include <QByteArray>
#include <QString>

namespace admission {

struct BarcodeBitmap {
    int width = 0;
    int height = 0;
    QByteArray rgb; // height rows of width pixels, three bytes (red, green, blue) each
    bool isNull() const { return width <= 0 || height <= 0; }
};

// The barcode of the value as it stands (blanks around it removed); a null bitmap when there is
// nothing to draw or zint cannot encode it.
BarcodeBitmap RenderBarcode(const QString& value);

} // namespace admission
