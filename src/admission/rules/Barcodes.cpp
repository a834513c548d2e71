#include "admission/rules/Barcodes.h"

#include "platform/user/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <zint.h>

namespace admission {

QString BarcodeFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        throw std::runtime_error("The user has no cache folder for the barcode pictures.");
    const QString folder = QDir(cache).filePath(QStringLiteral("temp"));
    if (!user::makePrivateFolder(folder))
        throw std::runtime_error(QStringLiteral("The folder %1 cannot be made.").arg(folder).toStdString());
    return folder;
}

QString BarcodePath(const QString& fileName)
{
    return QDir(BarcodeFolder()).filePath(fileName);
}

void WriteBarcodePicture(const QString& number, const QString& path)
{
    const QByteArray data = number.trimmed().toUtf8();
    if (data.isEmpty())
        throw std::runtime_error("There is no number to put in a barcode.");
    const QByteArray file = QFile::encodeName(path);
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw std::runtime_error("Out of memory while making a barcode.");
    if (size_t(file.size()) >= sizeof symbol->outfile)
        throw std::runtime_error("The path of the barcode picture is too long.");
    symbol->symbology = BARCODE_CODE128;
    symbol->height = 50;
    symbol->scale = 2;
    std::memcpy(symbol->outfile, file.constData(), size_t(file.size()) + 1);
    const int result = ZBarcode_Encode_and_Print(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                 int(data.size()), 0);
    if (result >= ZINT_ERROR)
        throw std::runtime_error(QStringLiteral("The barcode of %1 cannot be made: %2")
                                     .arg(number.trimmed(), QString::fromUtf8(symbol->errtxt))
                                     .toStdString());
}

} // namespace admission
