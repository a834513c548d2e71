#include "reports/Patient_Data_YearReports.h"

#include "platform/db/Dialect.h"
#include "platform/db/Rows.h"
#include "platform/report/Progress.h"
#include "reports/Census.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace Patient_Data {

namespace {

// Where the patient's address puts an admission; the order the areas print in.
enum AreaKind { AreaKnown = 0, AreaForeign = 1, AreaUnknown = 2 };

} // namespace

report::RowSet sp_adm_YearlyPatientPerArea(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("Province"), QStringLiteral("Town"),  QStringLiteral("SortKey"),
                               QStringLiteral("Year"),     QStringLiteral("Month"), QStringLiteral("Admissions")};
    const db::Dialect dialect(db);
    const QString select =
        QStringLiteral("SELECT A.Province, A.Town, CASE WHEN A.ZipCode IS NOT NULL THEN 0 "
                       "WHEN TRIM(COALESCE(M.ZipCode, '')) = '' AND TRIM(COALESCE(M.ForeignAddress, '')) <> '' "
                       "THEN 1 ELSE 2 END, SUBSTR(") +
        dialect.dayOf(QStringLiteral("P.AdmDate")) +
        QStringLiteral(", 1, 7), COUNT(*) FROM Patient_Data.tbPatient P "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                       "LEFT OUTER JOIN Build_File.tbCoAddress A ON A.ZipCode = TRIM(M.ZipCode) WHERE ");

    // (sort key, town in capitals, year, month) -> province, town, admissions.
    struct Area {
        QString province;
        QString town;
        qint64 admissions = 0;
    };
    QMap<std::tuple<QString, QString, int, int>, Area> areas;
    // The period's admissions (found by their admission date) a month at a time, counted in the
    // database by area and month; the texts are trimmed and merged below. Between the months the
    // report under way is asked whether it goes on, so a year's count leaves the window answering.
    for (QDate first = from; first <= to;) {
        report::checkProgress();
        const QDate last = std::min(to, QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1));
        const census::Clause admitted = census::admittedIn(census::Period{first, last});
        first = last.addDays(1);
        db::Rows q = db::read(db, select + admitted.sql + QStringLiteral(" GROUP BY 1, 2, 3, 4"), admitted.params);
        while (q.next()) {
            const int kind = q.value(2).toInt();
            QString province;
            QString town;
            switch (kind) {
            case AreaKnown:
                province = db::trimmedText(q.value(0));
                town = db::trimmedText(q.value(1));
                if (province.isEmpty())
                    province = YearText::NoProvince;
                break;
            case AreaForeign: province = town = YearText::Foreign; break;
            default: province = town = YearText::NoAddress; break;
            }
            const QString month = q.value(3).toString(); // "yyyy-MM"
            const int year = month.left(4).toInt();
            const int monthNo = month.mid(5, 2).toInt();
            const QString sortKey = QString::number(kind) + province.toUpper();
            Area& a = areas[{sortKey, town.toUpper(), year, monthNo}];
            a.province = province;
            a.town = town;
            a.admissions += q.value(4).toLongLong();
        }
    }
    for (auto it = areas.cbegin(); it != areas.cend(); ++it)
        rows.rows.append(QVariantList{it->province, it->town, std::get<0>(it.key()), std::get<2>(it.key()),
                                      std::get<3>(it.key()), it->admissions});
    return rows;
}

report::RowSet sp_adm_YearlyPatientPerArea(report::ReadCache* reads, const QSqlDatabase& db, const QDate& from,
                                           const QDate& to)
{
    const auto read = [&] { return sp_adm_YearlyPatientPerArea(db, from, to); };
    if (!reads)
        return read();
    return reads->get<report::RowSet>(
        QStringLiteral("sp_adm_YearlyPatientPerArea ") + from.toString(Qt::ISODate) + u' ' + to.toString(Qt::ISODate),
        read);
}

} // namespace Patient_Data
