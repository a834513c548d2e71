/*
 * Reads the pending room-transfer requests as rows of display text and revokes a single request.
 * The column names, the column widths and the cells built in LoadRequestList are three parallel
 * lists of 22 entries in one order, so a column added, moved or removed in one must change in the
 * others too. The last cell, TransID, identifies the request and is the value RevokeRequest takes
 * as text. Both the list and the revoke go by RecordStatus 'P', so a revoked request is gone from
 * the next reading of the list.
 */
#include "rooms/rules/TransferRequests.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "rooms/rules/TransferRules.h"

#include <QSqlQuery>

namespace rooms {

const QStringList& requestColumnNames()
{
    static const QStringList names{QStringLiteral("IDNum"),
                                   QStringLiteral("PatientName"),
                                   QStringLiteral("OldRoomID"),
                                   QStringLiteral("OldStationID"),
                                   QStringLiteral("RequestingNurse"),
                                   QStringLiteral("NewRoomID"),
                                   QStringLiteral("Station"),
                                   QStringLiteral("RequestDate"),
                                   QStringLiteral("RequestBy"),
                                   QStringLiteral("ProcessBy"),
                                   QStringLiteral("ProcessDate"),
                                   QStringLiteral("RevokeBy"),
                                   QStringLiteral("RevokeDate"),
                                   QStringLiteral("OldRoomRate"),
                                   QStringLiteral("Reason"),
                                   QStringLiteral("RecordStatus"),
                                   QStringLiteral("Age"),
                                   QStringLiteral("AdmDate"),
                                   QStringLiteral("RoomRate"),
                                   QStringLiteral("Accomodation"),
                                   QStringLiteral("BirthDate"),
                                   QStringLiteral("TransID")};
    return names;
}

// One width for each name in requestColumnNames, by position. The first nine columns are readable;
// the other thirteen, from ProcessBy to TransID, get width 1, so their values are carried in the
// row without being noticeable to the clerk.
const QList<int>& requestColumnWidths()
{
    static const QList<int> widths{1050, 2500, 1050, 1050, 2500, 1050, 1200, 1500, 1600, 1, 1,
                                   1,    1,    1,    1,    1,    1,    1,    1,    1,    1, 1};
    return widths;
}

namespace {
QString cell(const QVariant& v, bool date = false, bool rate = false)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (date) {
        // 2:30 in the afternoon of 5 December 2026 becomes "12/05/2026 02:30 PM". A value that
        // does not convert to a date is shown as its raw text, not dropped.
        const QDateTime at = db::fromDb(v);
        return at.isValid() ? at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : v.toString();
    }
    if (rate)
        return rateText(v);
    return v.toString();
}

QString name(const QVariant& last, const QVariant& first, const QVariant& middle, bool confidential = false,
             bool mayView = true)
{
    // Without this a request whose joined person row is missing would show a bare comma. When only
    // some parts are null, the separators stay.
    if (last.isNull() && first.isNull() && middle.isNull())
        return {};
    const auto part = [&](const QVariant& v) { return confidential::ShownName(v.toString(), confidential, mayView); };
    return part(last) + QStringLiteral(", ") + part(first) + QStringLiteral(" ") + part(middle);
}
} // namespace

// The SELECT yields 27 values, 0 to 26, for 22 cells: each of the two names takes three values,
// and value 26 only decides the masking. The positions below are fixed numbers, so a change to the
// SELECT list shifts all that follow it.
QList<QStringList> LoadRequestList(const QSqlDatabase& db, bool mayViewConfidential)
{
    // The outer joins keep a request listed when its patient, nurse, room or station row is
    // missing; those cells are then empty. Station is that of the requested new room, while
    // OldStationID comes from the request itself. A patient without a tbPatient2 row counts as not
    // confidential in the COALESCE.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral("SELECT a.IDNum, c.LastName, c.FirstName, c.MiddleName, a.OldRoomID, a.OldStationID, "
                       "d.LastName, d.FirstName, d.MiddleInitial, a.NewRoomID, f.Station, a.RequestDate, a.RequestBy, "
                       "a.ProcessBy, a.ProcessDate, a.RevokeBy, a.RevokeDate, a.OldRoomRate, a.Reason, a.RecordStatus, "
                       "b.Age, b.AdmDate, e.RoomRate, g.Accomodation, c.BirthDate, a.TransID, ") +
            Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(p2.Confidential, 0)"),
                                              QStringLiteral("b.HospNum")) +
            QStringLiteral(" FROM Station.tbRoomTransferRequest a "
                           "LEFT OUTER JOIN Patient_Data.tbPatient b ON b.IDNum = a.IDNum "
                           "LEFT OUTER JOIN Patient_Data.tbMaster c ON c.HospNum = b.HospNum "
                           "LEFT OUTER JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = a.IDNum "
                           "LEFT OUTER JOIN Password.tbPasswordMain d ON d.EmployeeID = a.RequestBy "
                           "LEFT OUTER JOIN Build_File.tbCoRoom e ON e.RoomID = a.NewRoomID "
                           "LEFT OUTER JOIN Build_File.tbCoStation f ON f.StationID = e.StationID "
                           "LEFT OUTER JOIN Build_File.tbCoAccomodation g ON g.AccomodationID = e.AccomodationID "
                           "WHERE a.RecordStatus = 'P' ORDER BY a.TransID"));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList r;
        const bool confidential = q.value(26).toInt() == 1;
        // Only the patient's name is passed the confidential flag; the nurse's name below uses the
        // defaults and is shown in full.
        r << cell(q.value(0)) << name(q.value(1), q.value(2), q.value(3), confidential, mayViewConfidential)
          << cell(q.value(4)) << cell(q.value(5))
          << name(q.value(6), q.value(7), q.value(8)) << cell(q.value(9)) << cell(q.value(10))
          << cell(q.value(11), true) << cell(q.value(12)) << cell(q.value(13)) << cell(q.value(14), true)
          << cell(q.value(15)) << cell(q.value(16), true) << cell(q.value(17), false, true) << cell(q.value(18))
          << cell(q.value(19)) << cell(q.value(20)) << cell(q.value(21), true) << cell(q.value(22), false, true)
          << cell(q.value(23));
        // The birth date is formatted here because cell would add a time of day. Unlike there, a
        // date that does not convert leaves the cell empty.
        const QDateTime birth = db::fromDb(q.value(24));
        r << (birth.isValid() ? birth.date().toString(QStringLiteral("MM/dd/yyyy")) : QString());
        r << cell(q.value(25));
        rows << r;
    }
    return rows;
}

bool RevokeRequest(const QSqlDatabase& db, const QString& transID, const QString& employeeCode)
{
    db::Transaction tx(db);
    // The status test sits in the UPDATE itself, so of two workstations revoking the same request
    // only the first changes a row; the second changes none and gets false. The date is the
    // server's, not the workstation's clock. A transID that is not a number converts to 0.
    const int changed =
        db::execute(db,
                    QStringLiteral("UPDATE Station.tbRoomTransferRequest SET RecordStatus = 'R', "
                                   "RevokeBy = ?, RevokeDate = ? WHERE TransID = ? AND RecordStatus = 'P'"),
                    {employeeCode, db::toDb(db::serverNow(db)), transID.trimmed().toLongLong()});
    // Anything but exactly one changed row leaves without the commit, and the transaction is
    // rolled back.
    if (changed != 1)
        return false;
    tx.commit();
    return true;
}

} // namespace rooms
