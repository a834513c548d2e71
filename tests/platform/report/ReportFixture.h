#pragma once
// A prepared admission list built in code: two stations as groups, each record printed on two lines
// (the patient, then the address), a footer and a total line per group, the report's total and a
// closing note. With enough records it runs over several Letter pages.

#include "platform/report/Document.h"

#include <QLocale>

namespace reportfixture {

inline const QString Hospital = QStringLiteral("St. Brigid General Hospital");
inline const QString Address = QStringLiteral("12 Rizal Avenue, Manila");
inline const QString Title = QStringLiteral("DAILY ADMISSION LIST");
inline const QString HeaderLine = QStringLiteral("Date: 03/14/2026");
inline const QString Clerk = QStringLiteral("DELA CRUZ, JUAN");
inline const QStringList Headings{QStringLiteral("Adm.#"), QStringLiteral("Patient Name"), QStringLiteral("Room"),
                                  QStringLiteral("Charges"), QStringLiteral("Address")};
constexpr double Charge = 1500;

inline QString admission(int n) { return QStringLiteral("A-%1").arg(n, 4, 10, QLatin1Char('0')); }

inline report::Block admissionsTable(const QList<QPair<QString, int>>& stations)
{
    using report::TableLine;
    report::Block b;
    b.kind = report::Block::Table;
    b.layout = {{{Headings[0], 1}, {Headings[1], 3}, {Headings[2], 1}, {Headings[3], 1.2, report::Align::Right}},
                {{QString(), 1}, {Headings[4], 5.2}}};
    int n = 0;
    double grand = 0;
    for (const auto& [station, records] : stations) {
        TableLine header;
        header.kind = TableLine::GroupHeader;
        header.bold = true;
        header.text = QStringLiteral("Station: ") + station;
        b.lines << header;
        for (int r = 0; r < records; ++r) {
            ++n;
            TableLine first;
            first.cells = {admission(n), QStringLiteral("PATIENT %1, JUAN").arg(n), QStringLiteral("%1-%2").arg(station.left(1)).arg(100 + r),
                           QLocale(QLocale::English).toString(Charge, 'f', 2)};
            first.values = {QVariant(), QVariant(), QVariant(), Charge};
            TableLine second;
            second.printLine = 1;
            second.cells = {QString(), QStringLiteral("%1 Mabini Street, Quezon City").arg(n)};
            b.lines << first << second;
        }
        TableLine footer;
        footer.kind = TableLine::GroupFooter;
        footer.text = QStringLiteral("Patients in %1: %2").arg(station).arg(records);
        TableLine total;
        total.kind = TableLine::Total;
        total.cells = {QString(), QStringLiteral("Total ") + station, QString(),
                       QLocale(QLocale::English).toString(records * Charge, 'f', 2)};
        total.values = {QVariant(), QVariant(), QVariant(), records * Charge};
        b.lines << footer << total;
        grand += records * Charge;
    }
    TableLine total;
    total.kind = TableLine::Total;
    total.cells = {QString(), QStringLiteral("Grand total"), QString(), QLocale(QLocale::English).toString(grand, 'f', 2)};
    total.values = {QVariant(), QVariant(), QVariant(), grand};
    TableLine note;
    note.kind = TableLine::Note;
    note.text = QStringLiteral("End of report");
    b.lines << total << note;
    return b;
}

inline report::Document admissionsDocument(int north = 40, int south = 30)
{
    report::Document doc;
    doc.reportName = QStringLiteral("DailyAdmissionList.rpt");
    doc.hospitalName = Hospital;
    doc.hospitalAddress = Address;
    doc.title = Title;
    doc.headerLines = {HeaderLine};
    doc.printedBy = Clerk;
    doc.printedAt = QDateTime(QDate(2026, 3, 14), QTime(15, 5));
    doc.blocks << admissionsTable({{QStringLiteral("NORTH WING"), north}, {QStringLiteral("SOUTH WING"), south}});
    return doc;
}

// A report of several pages with, on a later page, a remark that wraps over lines of its record
// (table line 70, column 1) and a name broken inside its one long word (line 71, column 1).
inline report::Document wrappedValuesDocument()
{
    report::Document doc = admissionsDocument(40, 30);
    report::Block& table = doc.blocks[0];
    table.layout[1][1].wrap = true;
    QString remark;
    for (int i = 0; i < 30; ++i)
        remark += QStringLiteral("remark%1 ").arg(i);
    table.lines[70].cells[1] = remark.trimmed();
    table.lines[71].cells[1] = QStringLiteral("VERYLONGSURNAME-") + QString(120, QLatin1Char('X')) + QStringLiteral(", JUAN");
    return doc;
}

} // namespace reportfixture
