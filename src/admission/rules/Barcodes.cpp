#include "admission/rules/Barcodes.h"

#include "platform/user/PrivateFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QtEndian>
#include <memory>
#include <stdexcept>
#include <zint.h>

namespace admission {

namespace {

using Symbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

// The value encoded as a bitmap at the given bar height and scale, with quietZone modules of white
// on each side of the bars (none: the bars fill the bitmap); *error gets zint's reason when it
// cannot be. Without error text the symbol is null.
Symbol encode(const QByteArray& data, float height, float scale, int quietZone, QString* error)
{
    Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        *error = QStringLiteral("Out of memory while making a barcode.");
        return Symbol(nullptr, ZBarcode_Delete);
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->height = height;
    symbol->scale = scale;
    symbol->show_hrt = 0; // the printouts and the form write the number themselves
    symbol->whitespace_width = quietZone;
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                  int(data.size()), 0);
    if (result >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0) {
        *error = QString::fromUtf8(symbol->errtxt);
        return Symbol(nullptr, ZBarcode_Delete);
    }
    return symbol;
}

// A 24-bit BMP of zint's bitmap (rows of RGB from the top): rows from the bottom, BGR, each row
// padded to four bytes.
QByteArray bmpOf(const zint_symbol& s)
{
    const int w = s.bitmap_width;
    const int h = s.bitmap_height;
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 pixels = quint32(rowBytes) * quint32(h);
    QByteArray out(54 + qsizetype(pixels), '\0');
    uchar* p = reinterpret_cast<uchar*>(out.data());
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
    p[0] = 'B';
    p[1] = 'M';
    put32(2, quint32(out.size()));
    put32(10, 54);     // where the pixels start
    put32(14, 40);     // the size of the info header
    put32(18, quint32(w));
    put32(22, quint32(h));
    put16(26, 1);      // planes
    put16(28, 24);     // bits a pixel
    put32(34, pixels);
    put32(38, 2835);   // 72 dots an inch, in dots a metre
    put32(42, 2835);
    const uchar* rgb = reinterpret_cast<const uchar*>(s.bitmap);
    for (int y = 0; y < h; ++y) {
        const uchar* from = rgb + qsizetype(y) * w * 3;
        uchar* to = p + 54 + qsizetype(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    return out;
}

} // namespace

QString BarcodeFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        throw std::runtime_error("The user has no cache folder for the pictures.");
    const QString folder = QDir(cache).filePath(QStringLiteral("temp"));
    if (!user::makePrivateFolder(folder))
        throw std::runtime_error(QStringLiteral("The folder %1 cannot be made.").arg(folder).toStdString());
    return folder;
}

BarcodeBitmap RenderBarcode(const QString& value)
{
    const QByteArray data = value.trimmed().toUtf8();
    if (data.isEmpty())
        return {};
    QString error;
    const Symbol symbol = encode(data, 30, 1, 0, &error);
    if (!symbol)
        return {};
    BarcodeBitmap b;
    b.width = symbol->bitmap_width;
    b.height = symbol->bitmap_height;
    b.rgb = QByteArray(reinterpret_cast<const char*>(symbol->bitmap), qsizetype(b.width) * b.height * 3);
    return b;
}

QByteArray BarcodePicture(const QString& number)
{
    const QByteArray data = number.trimmed().toUtf8();
    if (data.isEmpty())
        throw std::runtime_error("There is no number to put in a barcode.");
    QString error;
    const Symbol symbol = encode(data, 25, 2, PrintedQuietZone, &error);
    if (!symbol)
        throw std::runtime_error(
            QStringLiteral("The barcode of %1 cannot be made: %2").arg(number.trimmed(), error).toStdString());
    return bmpOf(*symbol);
}

} // namespace admission
