/*
 * Builds two read-only lists from one shared FROM and WHERE text, so both apply the same test for
 * a notice that still stands. Each query adds its own columns, the mask expression as the last
 * one, and its own ordering. The rows are then read by column position: names pass through the
 * masking helper and dates through the formatting helpers. A change to a SELECT list therefore has
 * to be matched in the q.value indexes below it.
 */
#include "platform/db/procedures/Patient_Data_DischargeNotices.h"

#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"

#include <QDateTime>
#include <QSqlQuery>

namespace Patient_Data {

namespace {

// The patient's name as the lists show it; masked as in the other lists where confidential reads 1
// (noticeMasked).
QString fullName(const QVariant& last, const QVariant& first, const QVariant& middle, const QVariant& confidential)
{
    // A NULL flag converts to 0 and leaves the name readable, so the queries must supply a real 1
    // for a masked row.
    const bool masked = confidential.toInt() == 1;
    const auto part = [masked](const QVariant& v) {
        return masked ? ReplaceCharsAsterisks(db::trimmedText(v)) : db::trimmedText(v);
    };
    QString name = part(last);
    const QString f = part(first);
    const QString m = part(middle);
    // The comma depends on the first or middle name being there: "CRUZ" alone stays "CRUZ", while
    // "CRUZ" and "ANA" give "CRUZ, ANA".
    if (!f.isEmpty() || !m.isEmpty())
        name += QStringLiteral(", ") + f;
    if (!m.isEmpty())
        name += QLatin1Char(' ') + m;
    return name.trimmed();
}

// Gives a null QVariant, not an empty text, for a value that does not read as a valid date, so
// callers can tell a missing date.
QVariant formatted(const QVariant& stored, const QString& format)
{
    const QDateTime dt = db::fromDb(stored);
    if (!dt.isValid())
        return {};
    return dt.toString(format);
}

// Turns the null result into an empty string, which the status board shows as a blank cell.
QString formattedText(const QVariant& stored)
{
    return formatted(stored, QStringLiteral("MM/dd/yyyy hh:mm AP")).toString();
}

// Whether a notice's names are masked: its admission is marked confidential, or its patient is
// confidential now.
QString noticeMasked()
{
    // The COALESCE covers an admission without a tbPatient2 row, which the outer join returns as
    // NULL.
    return MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("P.HospNum"));
}

// The standing notices: not recalled, of an admission that has not left before the notice's day.
const QString kStandingNotices =
    QStringLiteral("FROM Station.tbNurseDischargeNotice N "
                   "INNER JOIN Patient_Data.tbPatient P ON P.IDNum = N.IDNum "
                   "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                   "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                   "WHERE (N.RecordStatus IS NULL OR N.RecordStatus <> 'R') "
                   "AND (P.DcrDate IS NULL OR N.NoticeDate IS NULL OR P.DcrDate >= N.NoticeDate) ");

} // namespace

QList<DischargeNoticeRow> sp_Adm_LoadDischargeNotice(const QSqlDatabase& db)
{
    // The CASE puts undated notices last without relying on how the engine sorts NULL, and
    // NoticeID keeps notices of the same moment in a fixed order.
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, P.IDNum, P.DcrDate, "
                                              "P.RoomID, N.NoticeDate, N.BilledDate, ") +
                                   noticeMasked() + QLatin1Char(' ') + kStandingNotices +
                                   QStringLiteral("ORDER BY CASE WHEN N.NoticeDate IS NULL THEN 1 ELSE 0 END, "
                                                  "N.NoticeDate, N.NoticeID"));
    QList<DischargeNoticeRow> rows;
    while (q.next()) {
        DischargeNoticeRow r;
        r.PatientName = fullName(q.value(0), q.value(1), q.value(2), q.value(8));
        r.IdNum = db::trimmedText(q.value(3));
        r.DischargeDate = formatted(q.value(4), QStringLiteral("MM/dd/yyyy"));
        r.RoomID = db::trimmedText(q.value(5));
        r.NoticeDate = formatted(q.value(6), QStringLiteral("MM/dd/yyyy"));
        // Date and time come from the same stored column, split into two texts.
        r.NoticeTime = formatted(q.value(6), QStringLiteral("hh:mm AP"));
        r.BillingDate = formatted(q.value(7), QStringLiteral("MM/dd/yyyy"));
        rows.append(r);
    }
    return rows;
}

ResultTable sp_Adm_CheckDischargeStatus(const QSqlDatabase& db)
{
    ResultTable t;
    t.columns = {QStringLiteral("Room"),        QStringLiteral("Patient Name"), QStringLiteral("Adm #"),
                 QStringLiteral("Notice Date"), QStringLiteral("Billed"),       QStringLiteral("Paid"),
                 QStringLiteral("Bill Up To"),  QStringLiteral("Discharged"),   QStringLiteral("Status")};
    const QDate today = db::serverNow(db).date();
    // The shared text ends inside its WHERE clause with a trailing space, so a further AND can
    // follow directly. The bound is midnight of the server's day; an undated notice fails the
    // comparison and stays off the board.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT P.RoomID, M.LastName, M.FirstName, M.MiddleName, P.IDNum, "
                                          "N.NoticeDate, N.BilledDate, N.PaidDate, N.BillUpTo, P.DcrDate, ") +
                               noticeMasked() + QLatin1Char(' ') + kStandingNotices +
                               QStringLiteral("AND N.NoticeDate >= ? ORDER BY P.RoomID, N.NoticeDate, N.NoticeID"),
                           {db::toDb(QDateTime(today, QTime(0, 0)))});
    while (q.next()) {
        const bool discharged = !q.value(9).isNull() && db::fromDb(q.value(9)).isValid();
        const bool paid = db::fromDb(q.value(7)).isValid();
        const bool billed = db::fromDb(q.value(6)).isValid();
        // Tested from the last step back to the first: a row with both a billed and a paid date
        // but no discharge date reads "PAID".
        const QString status = discharged ? QStringLiteral("DISCHARGED")
                               : paid     ? QStringLiteral("PAID")
                               : billed   ? QStringLiteral("BILLED")
                                          : QStringLiteral("FOR BILLING");
        t.rows.append({db::trimmedText(q.value(0)), fullName(q.value(1), q.value(2), q.value(3), q.value(10)),
                       db::trimmedText(q.value(4)), formattedText(q.value(5)), formattedText(q.value(6)),
                       formattedText(q.value(7)), formattedText(q.value(8)), formattedText(q.value(9)), status});
    }
    return t;
}

} // namespace Patient_Data
