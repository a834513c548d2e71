#pragma once
// The nursing stations' room-transfer requests as the admitting desk sees them: the list of pending
// requests and the revoke, which changes a request only while it is still pending. (The open nurse
// log-book requests that keep a request's Accept waiting are Patient_Data::pendingRequestStation's.)

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>

namespace rooms {

// The list's columns, in the grid's order.
enum RequestColumn {
    colIDNum = 0,
    colPatientName,
    colOldRoomID,
    colOldStationID,
    colRequestingNurse,
    colNewRoomID,
    colStation,
    colRequestDate,
    colRequestBy,
    colProcessBy,
    colProcessDate,
    colRevokeBy,
    colRevokeDate,
    colOldRoomRate,
    colReason,
    colRecordStatus,
    colAge,
    colAdmDate,
    colRoomRate,
    colAccommodation,
    colBirthDate,
    colTransID,
    RequestColumnCount
};
// The column names (headings) and their widths in twips (1: hidden).
const QStringList& requestColumnNames();
const QList<int>& requestColumnWidths();

// The pending requests ('P'), one row of display texts per request, in the columns above; the name of
// a confidential admission or patient (Patient_Data::MaskedRowExpression) masked unless the clerk may
// see it (confidential::ShownName).
QList<QStringList> LoadRequestList(const QSqlDatabase& db, bool mayViewConfidential);

// Revokes a pending request: 'R' with the clerk and the server's time. False when the request was not
// pending any more (served or revoked at another workstation) and nothing was changed.
bool RevokeRequest(const QSqlDatabase& db, const QString& transID, const QString& employeeCode);

} // namespace rooms
