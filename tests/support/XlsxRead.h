#pragma once
// Reading back what an Excel export wrote: the members of the .xlsx zip (through its central
// directory, deflated members inflated with zlib) and the cells of a sheet with the shared strings
// resolved. Enough for tests to assert on; not a general zip or Excel reader.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

#include <cmath>

namespace testsupport {

// The members of a zip file by name; empty when the file is not a zip this reader understands.
inline QHash<QString, QByteArray> unzip(const QString& path)
{
    QHash<QString, QByteArray> members;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return members;
    const QByteArray zip = f.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };

    // The end of central directory record: the last "PK\5\6" (a comment may follow it).
    qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return members;
    const int entries = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int e = 0; e < entries; ++e) {
        if (at + 46 > zip.size() || u32(at) != 0x02014b50)
            return {};
        const int method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLen = u16(at + 28);
        const int extraLen = u16(at + 30);
        const int commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;

        if (local + 30 > quint32(zip.size()) || u32(local) != 0x04034b50)
            return {};
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0) {
            members.insert(name, raw);
            continue;
        }
        if (method != 8)
            return {};
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            return {};
        members.insert(name, out);
    }
    return members;
}

// One cell of a sheet: its text (shared strings resolved), whether Excel holds it as a number, and
// its style index (to tell bold cells from plain ones through the styles).
struct XlsxCell {
    QString text;
    bool number = false;
    int style = 0;
};

// The cells of xl/worksheets/sheet<n>.xml by reference ("A1"), or empty when it is missing.
inline QHash<QString, XlsxCell> xlsxCells(const QHash<QString, QByteArray>& members, int sheet = 1)
{
    QStringList shared;
    {
        QXmlStreamReader xml(members.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                shared << current;
                inItem = false;
            }
        }
    }
    QHash<QString, XlsxCell> cells;
    QXmlStreamReader xml(members.value(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref;
    QString type;
    int style = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            const QString v = xml.readElementText();
            XlsxCell cell;
            cell.style = style;
            if (type == QLatin1String("s"))
                cell.text = shared.value(v.toInt());
            else if (type == QLatin1String("inlineStr") || type == QLatin1String("str"))
                cell.text = v;
            else {
                cell.text = v;
                cell.number = true;
            }
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// The style indexes whose font is bold, from xl/styles.xml (cellXfs entries whose fontId names a
// font with <b/>).
inline QList<int> xlsxBoldStyles(const QHash<QString, QByteArray>& members)
{
    const QString styles = QString::fromUtf8(members.value(QStringLiteral("xl/styles.xml")));
    QList<bool> boldFonts;
    const QString fonts = styles.section(QStringLiteral("<fonts"), 1).section(QStringLiteral("</fonts>"), 0, 0);
    static const QRegularExpression font(QStringLiteral("<font>(.*?)</font>|<font/>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = font.globalMatch(fonts); it.hasNext();)
        boldFonts << it.next().captured(1).contains(QStringLiteral("<b/>"));
    QList<int> bold;
    const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    static const QRegularExpression xf(QStringLiteral("<xf [^>]*fontId=\"(\\d+)\""));
    int index = 0;
    for (auto it = xf.globalMatch(xfs); it.hasNext(); ++index)
        if (boldFonts.value(it.next().captured(1).toInt()))
            bold << index;
    return bold;
}

// The number format of each style index (cellXfs entry), from xl/styles.xml: the workbook's own
// formats by their id, Excel's built-in ones by theirs ("General" for 0 and those not listed).
inline QStringList xlsxNumberFormats(const QHash<QString, QByteArray>& members)
{
    QHash<int, QString> byId{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                             {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                             {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
                             {10, QStringLiteral("0.00%")},   {14, QStringLiteral("m/d/yy")},
                             {18, QStringLiteral("h:mm AM/PM")}, {22, QStringLiteral("m/d/yy h:mm")}};
    QXmlStreamReader xml(members.value(QStringLiteral("xl/styles.xml")));
    QStringList formats;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            byId.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                        xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            formats << byId.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(), QStringLiteral("General"));
        }
    }
    return formats;
}

// An Excel date serial (days since 12/30/1899, the time of day as the fraction) as a date and time.
inline QDateTime xlsxDateTime(double serial)
{
    const qint64 days = qint64(std::floor(serial));
    const qint64 seconds = qRound64((serial - double(days)) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(0, 0)).addSecs(seconds);
}

} // namespace testsupport
