/*
 * Turns the results of two database procedures into plain texts for the order list and the status
 * board, and holds the column widths of both. Headers, widths and row cells are matched by
 * position alone, so a change to one column has to be made in each of them.
 */
#include "discharge/rules/DischargeOrders.h"

namespace discharge {

namespace {
QString shown(const QVariant& v)
{
    // A null becomes an empty cell instead of being left out, which keeps the later cells under
    // their own headers.
    return v.isNull() ? QString() : v.toString();
}
} // namespace

const QStringList& OrderColumnHeaders()
{
    static const QStringList headers = {QStringLiteral("PATIENT NAME"), QStringLiteral("ADM #"),
                                        QStringLiteral("DISC. DATE"),   QStringLiteral("ROOM #"),
                                        QStringLiteral("NOTICE DATE"),  QStringLiteral("NOTICE TIME"),
                                        QStringLiteral("BILLING DATE")};
    return headers;
}

const QList<int>& OrderColumnWidths()
{
    static const QList<int> widths = {3500, 1200, 1400, 1200, 1400, 1400, 1400};
    return widths;
}

QList<QStringList> LoadDischargeOrders(const QSqlDatabase& db)
{
    QList<QStringList> rows;
    // The cells follow the OrderColumn enum; the Reserve button reads the room by colRoomID, so
    // moving a cell here would hand over the wrong text.
    for (const Patient_Data::DischargeNoticeRow& n : Patient_Data::sp_Adm_LoadDischargeNotice(db))
        rows.append({n.PatientName, n.IdNum.trimmed(), shown(n.DischargeDate), n.RoomID.trimmed(), shown(n.NoticeDate),
                     shown(n.NoticeTime), shown(n.BillingDate)});
    return rows;
}

const QList<int>& StatusColumnWidths()
{
    static const QList<int> widths = {200, 700, 3000, 1600, 1600, 1600, 1600, 1600, 1600, 1500};
    return widths;
}

StatusTable LoadDischargeStatus(const QSqlDatabase& db)
{
    const Patient_Data::ResultTable result = Patient_Data::sp_Adm_CheckDischargeStatus(db);
    StatusTable t;
    t.headers = result.columns;
    for (const QVariantList& r : result.rows) {
        QStringList texts;
        for (const QVariant& v : r)
            texts.append(shown(v));
        t.rows.append(texts);
    }
    return t;
}

} // namespace discharge
