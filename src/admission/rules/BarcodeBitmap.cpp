/*
 * Encodes a trimmed text with zint and hands back a copy of its pixels, or a null bitmap at the
 * first step that fails.
 */
#include "admission/rules/BarcodeBitmap.h"

#include <memory>
#include <zint.h>

namespace admission {

BarcodeBitmap RenderBarcode(const QString& value)
{
    const QByteArray data = value.trimmed().toUtf8();
    if (data.isEmpty())
        return {};
    // The deleter frees the symbol, and its bitmap with it, on every return below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->height = 30;
    symbol->scale = 1;
    symbol->show_hrt = 0;
    // Results below ZINT_ERROR are warnings, with which the picture is still usable.
    if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                   int(data.size()), 0) >= ZINT_ERROR ||
        !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return {};
    BarcodeBitmap b;
    b.width = symbol->bitmap_width;
    b.height = symbol->bitmap_height;
    // The bytes are copied because zint's buffer goes when the symbol does.
    b.rgb = QByteArray(reinterpret_cast<const char*>(symbol->bitmap), qsizetype(b.width) * b.height * 3);
    return b;
}

} // namespace admission
