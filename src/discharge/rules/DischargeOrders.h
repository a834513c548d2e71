#pragma once
// The list of discharge orders and the discharge status board: their columns, texts and rows, from
// the two procedures of the nursing stations' discharge notices.

#include "platform/db/procedures/Patient_Data_DischargeNotices.h"

#include <QStringList>

namespace discharge {

namespace OrderText {
inline const QString ListCaption = QStringLiteral("List of Discharge Orders");
inline const QString StatusCaption = QStringLiteral("Discharge Status");
inline const QString ConfirmReserve = QStringLiteral("Are you sure you want to reserve this room to other patient?");
} // namespace OrderText

// The list's columns: headers and widths in twips, in order.
enum OrderColumn {
    colPatientName,
    colIdNum,
    colDischargeDate,
    colRoomID,
    colNoticeDate,
    colNoticeTime,
    colBillingDate
};
inline constexpr int OrderColumnCount = 7;
const QStringList& OrderColumnHeaders();
const QList<int>& OrderColumnWidths();

// The texts of the list's rows, one per notice, in the procedure's order (a null date: empty).
QList<QStringList> LoadDischargeOrders(const QSqlDatabase& db);

// The status board's column widths in twips: the fixed first column, then the result's nine.
const QList<int>& StatusColumnWidths();
// The status board's rows as texts, under the result's column names.
struct StatusTable {
    QStringList headers;
    QList<QStringList> rows;
};
StatusTable LoadDischargeStatus(const QSqlDatabase& db);

} // namespace discharge
