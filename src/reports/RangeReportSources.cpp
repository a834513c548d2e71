/*
 * Builds the data of two reports that take a date range. The shift statistics run three statements
 * of the same form, count their events in memory by user, kind and shift, and then flatten the
 * counts into rows and totals. The religion report lets the database select the admissions and
 * only sorts them afterwards. Both fill their heading line before they give up on an unreadable
 * period, so the heading still names the user or the religion. Both also test for cancellation
 * around their reads.
 */
#include "reports/RangeReportSources.h"

#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/ReportSources.h"
#include "reports/Shifts.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <array>

namespace reports {

namespace {

// A user's name as the reports print it (Password.tbPasswordMain), the code when not on file.
QString rangeUserName(const QSqlDatabase& db, const QString& code)
{
    // An event without a code is still counted, and this gives it a printable name without a read
    // of the password table.
    if (code.isEmpty())
        return RangeText::NoUser;
    const db::RowRead u = db::readRow(
        db, QStringLiteral("SELECT LastName, FirstName FROM Password.tbPasswordMain WHERE EmployeeID = ?"), {code});
    return census::userName(code, u.found, db::textOf(u.record.value(0)), db::textOf(u.record.value(1)));
}

// The events of one kind: who and when, read by one statement.
struct UserEventRead {
    // One loop reads every kind, so each statement must select the user's code first and the time
    // second. The parameters follow the order of the question marks.
    QString sql;
    QVariantList params;
};

} // namespace

void registerRangeReportSources()
{
    report::registerSource(RangeSourceName::StatisticByShifting, statisticByShifting);
    report::registerSource(RangeSourceName::PatientByReligion, patientsByReligion);
}

// ---- StatisticByShifting.rpt ----

report::SourceResult statisticByShifting(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const std::optional<census::Period> p = readPeriod(ctx, r);
    const QString user = ctx.text(QStringLiteral("pUser")).trimmed();
    // Set before the period is tested, so the line is there even when the dates cannot be read.
    r.values.insert(QStringLiteral("UserLine"),
                    user.isEmpty()
                        ? RangeText::AllUsers
                        : QStringLiteral("User: ") + user + QStringLiteral(" - ") + rangeUserName(ctx.db, user));
    if (!p)
        return r;

    // The kinds of event, in the order they print.
    const QString kinds[] = {RangeText::Admissions, RangeText::Discharges, RangeText::RoomTransfers};
    using Counts = std::array<std::array<int, 3>, 3>; // [kind][shift]
    // The kind index must mean the same in kinds, in reads and here. A user enters the map at the
    // first counted event, which is why users without one do not appear.
    QMap<QString, Counts> byUser;                     // by code
    // A period without days skips the reads, but the code below still runs: no user rows, three
    // total rows of zeros, and all values zero.
    if (!p->isEmpty()) {
        const census::Clause admitted = census::admittedIn(*p);
        const census::Clause discharged = census::dischargedIn(*p);
        // DischargeClerk takes over when userid is null, as it also is when no discharge record
        // joins. Transfers use a half-open range, so one at the exact end moment is left out.
        // EXISTS only tests for the admission, so a transfer is counted once, and transfers whose
        // admission is not in tbPatient fall away.
        const UserEventRead reads[] = {
            {QStringLiteral("SELECT P.AdmittingClerk, P.AdmDate FROM Patient_Data.tbPatient P WHERE ") + admitted.sql,
             admitted.params},
            {QStringLiteral("SELECT COALESCE(DR.userid, P.DischargeClerk), P.DcrDate FROM Patient_Data.tbPatient P "
                            "LEFT OUTER JOIN Patient_Data.tbAdmDischarge DR ON DR.DischargeID = ") +
                 census::dischargeRecordId() + QStringLiteral(" WHERE ") + discharged.sql,
             discharged.params},
            {QStringLiteral("SELECT T.AdmitClerk, T.TransferDate FROM Patient_Data.tbAdmRoomTransfer T "
                            "WHERE T.TransferDate >= ? AND T.TransferDate < ? AND EXISTS (SELECT 1 FROM "
                            "Patient_Data.tbPatient P WHERE P.IDNum = T.IDNum)"),
             {db::toDb(p->start()), db::toDb(p->end())}},
        };
        for (int kind = 0; kind < 3; ++kind) {
            // Asked once before each statement, so a cancelled run does not start the next read.
            stopIfCancelled(ctx);
            db::Rows q = db::read(ctx.db, reads[kind].sql, reads[kind].params);
            while (q.next()) {
                const QString code = db::trimmedText(q.value(0));
                // Filtered here instead of in the SQL, so a single comparison of trimmed codes
                // serves all three statements, whichever column holds the user. It is exact,
                // including upper and lower case.
                if (!user.isEmpty() && code != user)
                    continue;
                const QDateTime when = db::fromDb(q.value(1));
                auto it = byUser.find(code);
                // Counts{} sets all nine counters to zero, so the increment below starts from a
                // known value.
                if (it == byUser.end())
                    it = byUser.insert(code, Counts{});
                // The shift's number is used as the index, and the output below relies on 0 being
                // night, 1 AM and 2 PM. A discharge in shift 1 raises [1][1], which prints in the
                // "Discharges" row under AM.
                ++(*it)[kind][int(census::shiftOf(when.time()))];
            }
        }
    }

    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("UserCode"), QStringLiteral("UserName"), QStringLiteral("UserLabel"),
                               QStringLiteral("SortKey"),  QStringLiteral("Kind"),     QStringLiteral("KindOrder"),
                               QStringLiteral("Night"),    QStringLiteral("AM"),       QStringLiteral("PM"),
                               QStringLiteral("Total")};
    Counts all{};
    for (auto it = byUser.cbegin(); it != byUser.cend(); ++it) {
        // Read once per user, outside the loop over kinds, to avoid three lookups of the same
        // name.
        const QString name = rangeUserName(ctx.db, it.key());
        // Without a code the label is just "(none)", not a dash with nothing in front of it.
        const QString label = it.key().isEmpty() ? name : it.key() + QStringLiteral(" - ") + name;
        for (int kind = 0; kind < 3; ++kind) {
            const std::array<int, 3>& c = (*it)[kind];
            // The key sorts by name regardless of case, with the code keeping users of the same
            // name apart. The separator has a lower character code than a space, so, compared by
            // character code, "LEE" comes before "LEE ANN" whatever their user codes are.
            rows.rows.append(QVariantList{it.key(), name, label, name.toUpper() + QChar(0x1f) + it.key(), kinds[kind],
                                          kind + 1, c[0], c[1], c[2], c[0] + c[1] + c[2]});
            // Added up from the same counters as the rows, so under a user filter the totals cover
            // that user alone.
            for (int s = 0; s < 3; ++s)
                all[kind][s] += c[s];
        }
    }
    report::RowSet totals;
    totals.columns = QStringList{QStringLiteral("Kind"), QStringLiteral("Night"), QStringLiteral("AM"),
                                 QStringLiteral("PM"), QStringLiteral("Total")};
    int night = 0, am = 0, pm = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const std::array<int, 3>& c = all[kind];
        // A kind without events still gets its row, with zeros.
        totals.rows.append(QVariantList{kinds[kind], c[0], c[1], c[2], c[0] + c[1] + c[2]});
        night += c[0];
        am += c[1];
        pm += c[2];
    }
    r.values.insert(QStringLiteral("Users"), int(byUser.size()));
    r.values.insert(QStringLiteral("TotalNight"), night);
    r.values.insert(QStringLiteral("TotalAM"), am);
    r.values.insert(QStringLiteral("TotalPM"), pm);
    // Equals the sum of the Total column of the totals set: 2 at night, 5 AM and 3 PM give 10.
    r.values.insert(QStringLiteral("TotalEvents"), night + am + pm);
    r.sets.insert(QStringLiteral("rows"), rows);
    r.sets.insert(QStringLiteral("totals"), totals);
    return r;
}

// ---- Patient_By_Religion.rpt ----

report::SourceResult patientsByReligion(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QString code = ctx.text(QStringLiteral("pReligionID")).trimmed();
    // A code that is not on file leaves the name empty but does not end the report; the line then
    // shows the code alone.
    const QVariant religion =
        db::scalar(ctx.db, QStringLiteral("SELECT Religion FROM Build_File.tbCoReligion WHERE ReligionID = ?"), {code});
    const QString name = db::trimmedText(religion);
    r.values.insert(QStringLiteral("ReligionLine"),
                    QStringLiteral("Religion: ") + code + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name));
    const std::optional<census::Period> p = readPeriod(ctx, r);
    if (!p)
        return r;
    // The added condition goes last and so does its parameter, since placeholders are filled in
    // order and the period's come first. The stored code is trimmed to match the trimmed input,
    // and EXISTS keeps an admission from being listed twice.
    census::Clause where = census::admittedIn(*p);
    where.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Patient_Data.tbMaster2 RM WHERE RM.HospNum = P.HospNum "
                                "AND TRIM(RM.ReligionID) = ?)");
    where.params << code;
    stopIfCancelled(ctx);
    report::RowSet rows = census::admissionsInOrder(ctx.db, where, census::Detail::Common);
    // Asked again after the read, so a run cancelled meanwhile skips the sorting.
    stopIfCancelled(ctx);
    // Date and admission number settle equal names, so several admissions of one patient come out
    // oldest first and in a fixed order.
    census::sortRows(rows, {QStringLiteral("PatientName"), QStringLiteral("AdmDate"), QStringLiteral("IDNum")});
    r.values.insert(QStringLiteral("Patients"), int(rows.rows.size()));
    r.sets.insert(QStringLiteral("rows"), rows);
    return r;
}

} // namespace reports
