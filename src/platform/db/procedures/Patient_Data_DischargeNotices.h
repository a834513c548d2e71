#pragma once
// Patient_Data procedures of the nursing stations' discharge notices (Station.tbNurseDischargeNotice):
// the list of discharge orders the admitting clerk reserves rooms from, and the discharge status
// board of the day. Both only read. A notice's names are masked where its admission is marked
// confidential or its patient is confidential now (MaskedRowExpression), for every clerk.

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace Patient_Data {

// One discharge notice of the list of discharge orders. The dates are texts ("MM/dd/yyyy", the time
// "hh:mm AP"); a missing date is a null QVariant.
struct DischargeNoticeRow {
    QString PatientName; // "LAST, FIRST MIDDLE" (a missing middle name leaves "LAST, FIRST")
    QString IdNum;
    QVariant DischargeDate; // the admission's discharge date (null while confined)
    QString RoomID;
    QVariant NoticeDate;
    QVariant NoticeTime;
    QVariant BillingDate; // the day billing closed the account (null: not billed yet)
};

// The standing discharge notices: every notice that is not recalled (RecordStatus "R") of an
// admission still confined or discharged on or after the notice's day, one row per notice, the
// oldest notice first (undated notices last).
QList<DischargeNoticeRow> sp_Adm_LoadDischargeNotice(const QSqlDatabase& db);

// A result with named columns, as a grid binds it.
struct ResultTable {
    QStringList columns;
    QList<QVariantList> rows;
};

// The discharge status board: today's (server clock) standing notices, one row per notice in room
// order, with nine columns: "Room", "Patient Name", "Adm #", "Notice Date", "Billed", "Paid",
// "Bill Up To", "Discharged", "Status". Dates are "MM/dd/yyyy hh:mm AP" texts, empty when missing;
// Status is "DISCHARGED", "PAID", "BILLED" or "FOR BILLING", the furthest step reached.
ResultTable sp_Adm_CheckDischargeStatus(const QSqlDatabase& db);

} // namespace Patient_Data
