#pragma once
// The waiting work of each poll dealt with, as the inbox windows and the other desk programs deal
// with it: the poll's question then finds nothing. For the poll tests, which link mainwindow_rules.

#include "mainwindow/rules/Polls.h"
#include "platform/db/Database.h"

namespace testsupport {

inline void settleWork(const QSqlDatabase& db, polls::Poll p)
{
    using polls::Poll;
    switch (p) {
    case Poll::Communication:
        db::exec(db, QStringLiteral("UPDATE Patient_Data.tbEr_Admitting_Communication SET RecordStatus = 'S'"));
        break;
    case Poll::NicuRevisions:
        db::exec(db, QStringLiteral("UPDATE Station.tbNewBornRegistration SET Status = 'O'"));
        break;
    case Poll::DischargeNotice:
        db::exec(db, QStringLiteral("UPDATE Station.tbNurseDischargeNotice SET BilledDate = NULL, PaidDate = NULL"));
        break;
    case Poll::RoomTransfer:
        db::exec(db, QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = 'S'"));
        break;
    }
}

} // namespace testsupport
