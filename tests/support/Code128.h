#pragma once
// What zint makes of a value as Code 128, for the tests that measure printed barcodes: the width of
// its bars in modules, quiet zones left out.

#include <QByteArray>
#include <QString>
#include <zint.h>

namespace testsupport {

inline int code128Modules(const QString& value)
{
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = value.toUtf8();
    ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    const int modules = symbol->width;
    ZBarcode_Delete(symbol);
    return modules;
}

} // namespace testsupport
