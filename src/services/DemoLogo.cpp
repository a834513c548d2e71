// The demo hospital's logo, drawn here and written as a PNG file by hand: the services link no
// image library, and the demo needs no picture file of its own.
#include "services/DemoDatabase.h"

#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr int kSize = 96;   // pixels each way
constexpr int kSamples = 4; // samples each way inside a pixel, for smooth edges

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The emblem at a point of the picture (0..kSize each way): a teal disc with a white ring inside
// its edge and a white cross in the middle; transparent outside the disc.
Rgba emblemAt(double x, double y)
{
    const double c = kSize / 2.0;
    const double dx = x - c;
    const double dy = y - c;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 46.0)
        return {};
    const Rgba white{255, 255, 255, 255};
    const Rgba teal{14, 124, 123, 255};
    if (r >= 38.5 && r <= 41.5)
        return white;
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    if ((ax <= 8.5 && ay <= 27.0) || (ay <= 8.5 && ax <= 27.0))
        return white;
    return teal;
}

quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ static_cast<quint8>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    appendBigEndian(png, static_cast<quint32>(data.size()));
    QByteArray typed(type, 4);
    typed += data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

} // namespace

QByteArray hospitalLogo()
{
    // The rows of 8-bit RGBA pixels, each after its filter byte (0: none).
    QByteArray raw;
    raw.reserve(kSize * (1 + 4 * kSize));
    for (int y = 0; y < kSize; ++y) {
        raw.append('\0');
        for (int x = 0; x < kSize; ++x) {
            Rgba sum; // colours weighted by their coverage
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba p = emblemAt(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    const double w = p.a / 255.0;
                    sum.r += p.r * w;
                    sum.g += p.g * w;
                    sum.b += p.b * w;
                    sum.a += p.a;
                }
            const double n = kSamples * kSamples;
            const double coverage = sum.a / 255.0;
            auto channel = [&](double weighted) {
                return static_cast<char>(coverage > 0 ? std::lround(weighted / coverage) : 0);
            };
            raw.append(channel(sum.r));
            raw.append(channel(sum.g));
            raw.append(channel(sum.b));
            raw.append(static_cast<char>(std::lround(sum.a / n)));
        }
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, kSize);
    appendBigEndian(header, kSize);
    header.append(char(8)); // bits per channel
    header.append(char(6)); // RGBA
    header.append(char(0)); // deflate
    header.append(char(0)); // the one filter method
    header.append(char(0)); // not interlaced
    appendChunk(png, "IHDR", header);
    // qCompress gives a zlib stream after four bytes of its own (the uncompressed length).
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace demo
